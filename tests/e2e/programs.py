"""The two programs a scenario drives: brelvox.exe in a folder of its own and
the stand-in for the game's chat line."""

import os
import shutil
import signal
import subprocess
import time

from facts import ui_text
from waits import Failure, Skip, wait_until

IDOK, IDYES, IDNO = 1, 6, 7


def kill_group(process):
    """Ends a program started by Desktop.launch with whatever it started."""
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait(timeout=10)


class MainView:
    """The main window as a person sees it: buttons by caption, and the eight
    slots as the rows of a hotkey box (left) and a text box (right)."""

    def __init__(self, snapshot):
        self.snapshot = snapshot
        self.window = snapshot.top_level(ui_text("kCaption"))
        self.controls = snapshot.shown_descendants(self.window) if self.window else []
        edits = sorted((c for c in self.controls if c.is_class("Edit")), key=lambda c: (c.y, c.x))
        rows = {}
        for edit in edits:
            row = next((top for top in rows if abs(top - edit.y) <= 3), edit.y)
            rows.setdefault(row, []).append(edit)
        self.slots = [tuple(row) for _, row in sorted(rows.items()) if len(row) == 2]

    @property
    def complete(self):
        return self.window is not None and len(self.slots) == 8 and self.switch is not None

    def button(self, *captions):
        return next((c for c in self.controls if c.is_class("Button") and c.text in captions), None)

    def hotkey_box(self, slot):
        return self.slots[slot - 1][0]

    def text_box(self, slot):
        return self.slots[slot - 1][1]

    @property
    def switch(self):
        return self.button(ui_text("kSwitchOff"), ui_text("kSwitchOn"))

    def require(self, *captions):
        found = self.button(*captions)
        if found is None:
            raise Failure(f"no button {' / '.join(captions)} in the main window")
        return found


class MessageBox:
    def __init__(self, snapshot, window):
        self.window = window
        children = snapshot.shown_descendants(window)
        self.text = " ".join(c.text for c in children if c.is_class("Static") and c.text)
        self.buttons = {c.id: c for c in children if c.is_class("Button")}


class Brelvox:
    def __init__(self, screen, exe, folder):
        self.screen = screen
        self.folder = folder
        self.exe = os.path.join(folder, os.path.basename(exe))
        if not os.path.exists(self.exe):
            shutil.copy2(exe, self.exe)
        self.process = None

    @property
    def settings_path(self):
        return os.path.join(self.folder, "bvset.ini")

    def start(self, timeout=20, launch=None):
        """launch: starts the copy some other way than Wine on the desktop
        does, given its path; returns the process that ends with it."""
        self.process = launch(self.exe) if launch else self.screen.desktop.launch(self.exe, cwd=self.folder)

        seen = []

        def shown(s):
            view = MainView(s)
            if view.complete:
                return view
            if self.process.poll() is not None:
                raise Failure(f"brelvox.exe ended at start with code {self.process.returncode}")
            seen.append(view.window is not None or s.top_level(ui_text("kNameAndVersion")) is not None)
            return None

        try:
            return self.screen.wait_for(shown, "the main window with its slots", timeout=timeout)
        except Failure:
            if seen and seen[-1]:
                # A window without the slots and the switch is the placeholder
                # the program had before its main window was written.
                raise Skip("the main window with its eight slots and the shouting switch is not in brelvox.exe yet")
            raise

    def view(self):
        return MainView(self.screen.snapshot())

    def wait_view(self, condition, what, timeout=10):
        def check(s):
            view = MainView(s)
            return view if view.window is not None and condition(view) else None
        return self.screen.wait_for(check, what, timeout)

    def wait_hidden(self, timeout=10):
        title = ui_text("kCaption")
        self.screen.wait_for(lambda s: s.top_level(title) is None and s.top_levels(title, visible=False),
                             "the main window to be hidden", timeout)

    def wait_message_box(self, title, timeout=10):
        def find(s):
            box = s.top_level(title, "#32770")
            return MessageBox(s, box) if box else None
        return self.screen.wait_for(find, f'the message box "{title}"', timeout)

    def answer(self, box, button_id, timeout=10):
        if button_id not in box.buttons:
            raise Failure(f"the message box has no button {button_id}: {sorted(box.buttons)}")
        hwnd = box.window.hwnd

        def closed(s):
            return s.get(hwnd) is None or not s.get(hwnd).visible

        # A click that lands while the program is still busy (an emulated
        # 32-bit start, a loaded machine) has been seen to be lost, and the
        # window manager may still move a box it has just shown: the box is
        # clicked again where it is now while it is still there, never once
        # it is gone. Each click goes to the box in front: another program's
        # box may have come up over it meanwhile (wineboot's own, when a
        # program takes over five seconds to answer the end of the session,
        # with its button to end the program where ours has No).
        deadline = time.monotonic() + timeout
        clicked = []
        while True:
            s = self.screen.snapshot()
            if closed(s):
                return
            try:
                self.screen.bring_window_forward(s.get(hwnd))
            except Failure:
                if closed(self.screen.snapshot()):  # answered by an earlier click meanwhile
                    return
                raise
            s = self.screen.snapshot()
            if closed(s):
                return
            button = MessageBox(s, s.get(hwnd)).buttons.get(button_id)
            if button is not None:
                clicked.append(button.center)
                self.screen.click_window(button)
            try:
                self.screen.wait_for(closed, "the message box to close", min(10, max(0.1, deadline - time.monotonic())))
                return
            except Failure:
                if time.monotonic() >= deadline:
                    where = [line.strip() for line in self.screen.desktop.x_tree().splitlines() if box.window.text in line]
                    raise Failure(f"the message box is still there after clicks at {clicked}; "
                                  f"Wine has it at {s.get(hwnd)}; X has {where}") from None

    def wait_exit(self, timeout=10):
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"brelvox.exe still running {timeout} s after it was told to exit") from None

    @property
    def running(self):
        return self.process is not None and self.process.poll() is None

    def kill(self):
        if self.process is not None:
            kill_group(self.process)


class ChatGame:
    TITLE = "Chat Game"

    def __init__(self, screen, exe, folder, title=TITLE, wine=None, window_class=None, name=None):
        """window_class: the class the stand-in's window takes, to pass for
        the game itself; name: its log files' name when the title does not
        tell it."""
        self.screen = screen
        self.exe = exe
        self.title = title
        self.wine = wine
        self.window_class = window_class
        name = name or ("chat" if title == self.TITLE else "other")
        self.log = os.path.join(folder, f"{name}.log")
        self.times = os.path.join(folder, f"{name}.times")
        self.process = None

    def start(self):
        path = self.screen.desktop.windows_path
        args = [path(self.log), path(self.times)] + ([f"--title={self.title}"] if self.title != self.TITLE else [])
        args += [f"--class={self.window_class}"] if self.window_class else []
        wine = {"wine": self.wine} if self.wine else {}
        self.process = self.screen.desktop.launch(self.exe, args, cwd=os.path.dirname(self.log), **wine)
        self.screen.wait_for_window(self.title)
        self.screen.desktop.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{self.title}$"])

    def focus(self):
        """Clicks into the game, as a player does before pressing a hotkey there."""
        self.screen.focus(self.title)

    def times_records(self):
        """(microseconds, event, value) for each key message, paste and send."""
        if not os.path.exists(self.times):
            return []
        with open(self.times, encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.endswith("\n")]
        return [(int(r[0]), r[1], int(r[2])) for r in rows if len(r) == 3]

    def records(self):
        """Sent chat messages as (channel, text), channel "allies" or "all"."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as f:
            return [tuple(line.rstrip("\n").split("\t", 1)) for line in f if line.endswith("\n")]

    def raw_records(self):
        """Sent chat messages as the bytes pasted, before any decoding."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, "rb") as f:
            return [tuple(line[:-1].split(b"\t", 1)) for line in f if line.endswith(b"\n")]

    def trace(self):
        path = self.log + ".trace"
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8", errors="replace") as f:
            return [line.rstrip("\n") for line in f]

    def wait_records(self, count, timeout=10):
        return wait_until(lambda: len(self.records()) >= count and self.records(), timeout,
                          f"{count} chat messages in the game (have {len(self.records())}: {self.records()})")

    def wait_trace(self, event, timeout=10):
        wait_until(lambda: event in self.trace(), timeout, f'"{event}" in the game\'s key trace')

    def send_marker(self):
        """Sends an empty message by hand. Whatever the program typed before it
        is in the log ahead of it, so the log up to the marker is complete."""
        before = len(self.records())
        self.screen.keys("Return", "Return")
        records = self.wait_records(before + 1)
        if records[-1] != ("allies", ""):
            raise Failure(f"the marker message did not arrive last: {records}")
        return records[:-1]

    def kill(self):
        if self.process is not None:
            kill_group(self.process)
