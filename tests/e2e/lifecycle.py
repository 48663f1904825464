"""Brelvox's life beside the rest of the desktop: started twice, ended by
the session, closed while it asks something."""

import os
import subprocess

import bvset
from facts import ui_text
from programs import IDNO, IDOK, IDYES, kill_group
from steps import assign_hotkey, exit_by_button, shout_in_game, switch_on, type_text
from waits import Failure, wait_until

MINIMIZED_X = -30000  # where Wine places a minimized window


def expect(condition, message):
    if not condition:
        raise Failure(message)


def _file_state(path):
    with open(path, "rb") as f:
        return f.read(), os.stat(path).st_mtime_ns


def second_start_shows_the_first(ctx):
    """Starting Brelvox while it runs brings the running copy's window to the
    front, shown from the tray and restored from the taskbar; the second copy
    ends at once and leaves bvset.ini as it was."""
    ctx.write_settings({"喊话": bvset.schemes(5), "HH1": {"N1": "first copy"},
                        "VKCFG": bvset.hotkey(1, "Ctrl + F1", 112, 2)})
    first = ctx.brelvox()
    view = first.start()

    def start_again(what):
        before = _file_state(first.settings_path)
        second = ctx.brelvox()
        second.process = ctx.screen.desktop.launch(second.exe, cwd=ctx.folder)
        second.wait_exit()
        expect(second.process.returncode == 0, f"the second copy ended with code {second.process.returncode}")
        shown = first.wait_view(lambda v: v.complete and v.window.x > MINIMIZED_X
                                and v.snapshot.foreground == v.window.hwnd,
                                f"the first copy's window in front again, {what}")
        expect(len(shown.snapshot.top_levels(ui_text("kCaption"))) == 1, "a second main window")
        expect(_file_state(first.settings_path) == before, "bvset.ini changed by the second start")
        return shown

    ctx.screen.click_window(view.require(ui_text("kToTrayButtonCaption")))
    first.wait_hidden()
    start_again("from the tray")
    ctx.screenshot("from-tray")

    ctx.screen.desktop.run(["xdotool", "windowminimize", str(ctx.screen.x_window(ui_text("kCaption")))])
    first.wait_view(lambda v: v.window.x <= MINIMIZED_X, "the main window minimized")
    view = start_again("restored from the taskbar")
    expect(view.text_box(1).text == "first copy", f"T1 in the first copy: {view.text_box(1).text!r}")
    expect(first.running, "the first copy ended")


def _hotkeys(path):
    return {k: v for k, v in bvset.read(path).get("VKCFG", {}).items() if k.startswith(("S1", "S2"))}


def end_session(ctx):
    """Windows ending the session with an unsaved text asks the close
    guard's question: No keeps Brelvox and the session; Yes lets it end, the
    hotkey assigned in this run stored and the text not. The probe ends the
    session as Windows does: wineboot --end-session, after five seconds
    without an answer, could end it without waiting for the answer, as
    happened on a busy machine."""
    app = ctx.brelvox()
    view = app.start()
    assign_hotkey(ctx, app, view, 1, "ctrl+F2", "Ctrl + F2")
    type_text(ctx, app, view, 1, "unsaved")

    def end(answer):
        ender = ctx.screen.desktop.launch(ctx.exes["probe"], ["end-session"], cwd=ctx.folder)
        try:
            box = app.wait_message_box(ui_text("kCloseTitle"))
            expect(box.text == ui_text("kCloseQuestion"), f"question at the end of the session: {box.text!r}")
            ctx.screenshot("asked" if answer == IDNO else "asked-again")
            app.answer(box, answer)
            ender.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("the end of the session did not finish") from None
        finally:
            if ender.poll() is None:
                ender.kill()

    end(IDNO)
    view = app.wait_view(lambda v: v.complete, "the main window to stay after No")
    expect(app.running, "Brelvox ended although the session's end was refused")
    expect(view.text_box(1).text == "unsaved", f"T1 after No: {view.text_box(1).text!r}")

    end(IDYES)
    app.wait_exit()
    stored = _hotkeys(app.settings_path)
    expect(stored.get("S1Text") == "Ctrl + F2" and stored.get("S1KeyCode") == "113" and stored.get("S1ModKeyCode") == "2",
           f"S1 in VKCFG after the session ended: {stored}")
    expect(bvset.read(app.settings_path).get("HH1", {}).get("N1") == "", "the unsaved text was written")


def close_during_conflict(ctx):
    """Another program closing the window while the hotkey conflict message
    is open (it is modal to the window) is refused: Brelvox stays, the box
    is answered, shouting is on, and a later exit stores both slots."""
    ctx.write_settings({"喊话": bvset.schemes(5),
                        "VKCFG": {**bvset.hotkey(1, "Ctrl + F1", 112, 2), **bvset.hotkey(2, "Ctrl + F1", 112, 2)}})
    app = ctx.brelvox()
    view = app.start()
    ctx.screen.click_window(view.switch)
    box = app.wait_message_box(ui_text("kErrorTitle"))
    expect(box.text == ui_text("kHotkeyConflict"), f"conflict message: {box.text!r}")
    view = app.view()
    expect(not view.window.enabled, "the main window takes input while the conflict message is open")

    # Posted before the click below, the closes reach the window (through
    # the box's own message loop) before the click reaches the box.
    ctx.screen.post_close(view.window)
    ctx.screen.post_close(view.window)
    ctx.screenshot()
    app.answer(box, IDOK)
    view = app.wait_view(lambda v: v.complete and v.switch.text == ui_text("kSwitchOn"), "the window back with shouting on")
    expect(view.window.enabled, "the main window stays disabled after the answer")
    expect(app.running, "Brelvox ended after the conflict message")
    ctx.screen.click_window(view.require(ui_text("kExitButtonCaption")))
    app.wait_exit()
    stored = _hotkeys(app.settings_path)
    expect(stored.get("S2Text") == "Ctrl + F1" and stored.get("S1Text") == "Ctrl + F1", f"S1 and S2 in VKCFG: {stored}")


MOD_CONTROL = 2
VK_F1 = 112


class HeldHotkey:
    """Another program (the probe) holding a system-wide hotkey until it lets go."""

    def __init__(self, ctx, modifiers, key):
        self.ctx = ctx
        self.flag = os.path.join(ctx.folder, "held.flag")
        desktop = ctx.screen.desktop
        self.process = desktop.launch(ctx.exes["probe"], ["hold-hotkey", str(modifiers), str(key),
                                                          desktop.windows_path(self.flag)], cwd=ctx.folder)
        ctx.at_close(lambda: kill_group(self.process))
        wait_until(lambda: os.path.exists(self.flag) or self.process.poll() is not None, 20,
                   "the other program to hold its hotkey")
        expect(os.path.exists(self.flag), f"the other program could not hold its hotkey (code {self.process.poll()})")

    def let_go(self):
        os.remove(self.flag)
        try:
            code = self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the other program did not let go of its hotkey") from None
        expect(code == 0, f"the other program ended with code {code}")


def hotkey_held_by_another_program(ctx):
    """Another program holds Ctrl+F1 (a chat program's screenshot key) when
    shouting is switched on: the conflict is told and slot 1 keeps its
    combination, shown and in bvset.ini after exit. Once the other program
    has let go, the next start shouts on it."""
    ctx.write_settings({"喊话": bvset.schemes(5), "HH1": {"N1": "held, then free"},
                        "VKCFG": bvset.hotkey(1, "Ctrl + F1", VK_F1, MOD_CONTROL)})
    holder = HeldHotkey(ctx, MOD_CONTROL, VK_F1)
    app = ctx.brelvox()
    view = app.start()
    ctx.screen.click_window(view.switch)
    box = app.wait_message_box(ui_text("kErrorTitle"))
    expect(box.text == ui_text("kHotkeyConflict"), f"conflict message: {box.text!r}")
    app.answer(box, IDOK)
    view = app.wait_view(lambda v: v.switch.text == ui_text("kSwitchOn"), "shouting on after the conflict")
    expect(view.hotkey_box(1).text == "Ctrl + F1", f"S1 after the conflict: {view.hotkey_box(1).text!r}")
    ctx.screenshot("conflict")
    exit_by_button(app)
    holder.let_go()

    stored = _hotkeys(app.settings_path)
    expect(stored == bvset.hotkey(1, "Ctrl + F1", VK_F1, MOD_CONTROL) | bvset.hotkey(2, "无", 0, 0),
           f"S1 and S2 in VKCFG after exit: {stored}")
    view = app.start()
    expect(view.hotkey_box(1).text == "Ctrl + F1", f"S1 at the next start: {view.hotkey_box(1).text!r}")
    switch_on(app)
    records = shout_in_game(ctx, "ctrl+F1")
    expect(records == [("allies", "held, then free")], f"messages in the game: {records}")
    exit_by_button(app)


def killed_after_assigning(ctx):
    """A hotkey assigned in the box is in bvset.ini at once: Brelvox killed
    right after (a shutdown that does not wait, a task manager) keeps it."""
    app = ctx.brelvox()
    view = app.start()
    assign_hotkey(ctx, app, view, 2, "ctrl+shift+F5", "Ctrl + Shift + F5")
    want = bvset.hotkey(2, "Ctrl + Shift + F5", 116, 6)
    wait_until(lambda: {k: v for k, v in _hotkeys(app.settings_path).items() if k.startswith("S2")} == want, 5,
               f"S2 in bvset.ini while Brelvox runs (have {_hotkeys(app.settings_path)})")
    app.kill()
    view = app.start()
    expect(view.hotkey_box(2).text == "Ctrl + Shift + F5", f"S2 after the kill: {view.hotkey_box(2).text!r}")
    exit_by_button(app)


SCENARIOS = [
    ("second-start-shows-the-first", second_start_shows_the_first),
    ("end-of-session-asks-and-stores-hotkey", end_session),
    ("close-refused-during-conflict-message", close_during_conflict),
    ("hotkey-held-by-another-program-is-kept-and-shouts-once-let-go", hotkey_held_by_another_program),
    ("hotkey-assigned-then-killed-is-kept", killed_after_assigning),
]
