"""What the program shows and the figures the scenarios hold it to, as its
build wrote them: program_facts.json in the build folder of the brelvox.exe
under test, printed by tests/facts from the text catalogue
(src/texts/interface_texts.h), the project's version and the shout engine.
Read once per session (conftest.py), before the first scenario; the
scenarios ask for each by name, as the catalogue names it."""

import json
import os

FILE = "program_facts.json"


class _Facts:
    def __init__(self):
        self.data = None

    def load(self, build):
        with open(os.path.join(build, FILE), encoding="utf-8") as f:
            self.data = json.load(f)

    def get(self, key):
        if self.data is None:
            raise RuntimeError(f"{FILE} is read when the session starts, not when a module is imported")
        return self.data[key]


_FACTS = _Facts()
load = _FACTS.load


def ui_text(name, scheme=None):
    """The catalogue's text `name`; one built from a scheme's name (its "{}")
    with `scheme` in its place."""
    found = _FACTS.get("texts")[name]
    return found if scheme is None else found.replace("{}", scheme)


def version():
    return _FACTS.get("version")


def line_pause_ms():
    """No chat line is opened sooner than this after the game took the last."""
    return _FACTS.get("linePauseMs")
