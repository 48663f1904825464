"""Brelvox's life beside the rest of the desktop: started twice, ended by
the session, closed while it asks something."""

import os

import bvset
from programs import TITLE, TO_TRAY
from waits import Failure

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
        expect(len(shown.snapshot.top_levels(TITLE)) == 1, "a second main window")
        expect(_file_state(first.settings_path) == before, "bvset.ini changed by the second start")
        return shown

    ctx.screen.click_window(view.require(TO_TRAY))
    first.wait_hidden()
    start_again("from the tray")
    ctx.screenshot("from-tray")

    ctx.screen.desktop.run(["xdotool", "windowminimize", str(ctx.screen.x_window(TITLE))])
    first.wait_view(lambda v: v.window.x <= MINIMIZED_X, "the main window minimized")
    view = start_again("restored from the taskbar")
    expect(view.text_box(1).text == "first copy", f"T1 in the first copy: {view.text_box(1).text!r}")
    expect(first.running, "the first copy ended")


SCENARIOS = [
    ("9-second-start-shows-the-first", second_start_shows_the_first),
]
