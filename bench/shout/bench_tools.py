"""What the shout benchmarks share: real key presses through XTest, the
spread of a set of timings, and the folders and programs they run."""

import os
import shutil
import subprocess

import builds
from waits import Failure


def stats(values):
    values = sorted(values)
    if not values:
        return None

    def q(p):
        at = p * (len(values) - 1)
        lo = int(at)
        hi = min(lo + 1, len(values) - 1)
        return values[lo] * (1 - (at - lo)) + values[hi] * (at - lo)
    return {"n": len(values), "median": q(0.5), "p10": q(0.1), "p90": q(0.9), "p99": q(0.99), "min": values[0],
            "max": values[-1]}


def require(build, name):
    path = builds.find(build, name)
    if path is None:
        raise Failure(f"{name} is not built in {build}")
    return path


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


class Presser:
    """Real key presses through XTest, each with the host time just before it."""

    def __init__(self, exe, env):
        self.process = subprocess.Popen([exe], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)
        if self.process.stdout.readline().strip() != "ready":
            raise Failure("the XTest presser did not start")

    def key(self, action, name):
        self.process.stdin.write(f"{action} {name}\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().split()
        if len(answer) != 2 or not answer[0].isdigit():
            raise Failure(f"the XTest presser refused {action} {name}: {answer}")
        return int(answer[0])

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
