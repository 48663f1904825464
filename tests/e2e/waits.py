"""Outcomes of a scenario and the one way to wait: on a condition, bounded."""

import time


class Failure(Exception):
    """The program did not behave as a player would expect."""


class Skip(Exception):
    """The feature a scenario drives is not in the program yet."""


def wait_until(condition, timeout, what, interval=0.05):
    """Polls condition until it returns something true, which is returned.
    Fails with a message naming what was awaited when timeout seconds pass."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)
