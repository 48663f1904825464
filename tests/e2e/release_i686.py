"""The i686 release program, the one players download, in a WoW64 prefix.
Where the kernel cannot run 32-bit code, every start of it is emulated and
takes about a minute, and code it runs for the first time is slow: so one
start carries all the checks, and every wait allows for emulation. The waits
are conditions and end as soon as the program is there."""

import os

import bvset
from facts import line_pause_ms, ui_text
from programs import IDOK
from scenarios import CTRL_F1, expect
from waits import wait_until

START = 360      # seconds: an emulated start is about one minute, more on a loaded machine
REACTION = 120   # seconds: a first click or hotkey runs code not yet translated
BLANK_LINES = 3 * 1024 * 1024  # 6 MB of CRLF lines
LARGE_FORMAT_MIB = 80  # beyond the 64 MiB that a format may take in the copy of the clipboard
PLAYERS_TEXT = "the player's own text 686"  # the probe takes its arguments in the ANSI code page

CTRL_F2 = bvset.hotkey(2, "Ctrl + F2", 113, 2)
TEXTS = {"N1": "SY|集合/kq/go go", "N2": "gg wp", "N3": "第三条"}
HOTKEYS = {**CTRL_F1, **CTRL_F2, **bvset.hotkey(3, "Ctrl + F1", 112, 2)}  # slot 3 repeats slot 1


def wait_ctrl_given_back(game):
    def given_back():
        times = game.times_records()
        last_send = max(i for i, (_, event, _) in enumerate(times) if event == "send")
        return any(event == "down" and vk == 17 for _, event, vk in times[last_send:])
    wait_until(given_back, REACTION, "Ctrl pressed again after the shout")


def release_program(ctx):
    """One start from a prepared file behind 6 MB of blank lines: the texts and
    hotkeys shown; the switch reports the repeated hotkey once, the later slot
    keeps it, and shouting is on with the others; with Ctrl still held, Ctrl+F1 shouts a two-line "SY|" text
    and Ctrl+F2 a one-line text into the game, and Ctrl+F1 once more over a
    clipboard with a very large format; the exit stores the hotkeys."""
    ctx.write_settings({"喊话": bvset.schemes(5), "HH1": TEXTS, "VKCFG": HOTKEYS})
    # Megabytes of blank lines ahead of the sections once ended the 32-bit
    # program at every start, out of memory.
    path = os.path.join(ctx.folder, "bvset.ini")
    with open(path, "rb") as f:
        sections = f.read()
    with open(path, "wb") as f:
        f.write(b"\r\n" * BLANK_LINES + sections)
    app = ctx.brelvox()
    view = app.start(timeout=START)
    shown = [(view.hotkey_box(n).text, view.text_box(n).text) for n in (1, 2, 3)]
    expect(shown == [("Ctrl + F1", TEXTS["N1"]), ("Ctrl + F2", TEXTS["N2"]), ("Ctrl + F1", TEXTS["N3"])],
           f"slots 1 to 3 at start: {shown}")
    expect(view.switch.text == ui_text("kSwitchOff") and view.switch.checked == 0, "shouting is on at start")

    # The repeated combination: told once, the later slot keeps it unregistered,
    # and shouting is on with the others.
    ctx.screen.click_window(view.switch)
    box = app.wait_message_box(ui_text("kErrorTitle"), timeout=REACTION)
    expect(box.text == ui_text("kHotkeyConflict"), f"conflict message: {box.text!r}")
    ctx.screenshot("conflict")
    app.answer(box, IDOK, timeout=REACTION)
    view = app.wait_view(lambda v: v.switch.text == ui_text("kSwitchOn") and v.switch.checked == 1,
                         f'the switch to read "{ui_text("kSwitchOn")}" and be ticked', timeout=REACTION)
    keys = [view.hotkey_box(n).text for n in (1, 3)]
    expect(keys == ["Ctrl + F1", "Ctrl + F1"], f"S1 and S3 after the conflict: {keys}")
    expect(view.snapshot.top_level(ui_text("kErrorTitle"), "#32770") is None, "a second conflict message")

    # A player keeps Ctrl down between the two hotkeys. The program lets go of
    # it for the shout and presses it again once done: only then is the next
    # press Ctrl+F2 again.
    game = ctx.game()
    game.focus()
    ctx.screen.press("ctrl")
    try:
        ctx.screen.keys("F1")
        game.wait_records(2, timeout=REACTION)
        wait_ctrl_given_back(game)
        ctx.screen.keys("F2")
        game.wait_records(3, timeout=REACTION)
        wait_ctrl_given_back(game)
    finally:
        ctx.screen.release("ctrl")

    # The player's clipboard holds a format beyond the copy's limit beside
    # the text (a copied picture, say): the 32-bit program leaves it out,
    # shouts, lives on and gives the text back.
    # Ctrl+F1, not Ctrl+F2 again: under Wine a key that fired a hotkey shows
    # as up until its first auto-repeat, so a press of the same combination
    # within the repeat delay (0.5 s) is taken as that key still held, and a
    # fast machine gets here sooner than that.
    ctx.screen.set_clipboard_text(PLAYERS_TEXT, large_mebibytes=LARGE_FORMAT_MIB)
    ctx.screen.keys("ctrl+F1")
    game.wait_records(5, timeout=REACTION)
    wait_until(lambda: ctx.screen.clipboard_text() == PLAYERS_TEXT, REACTION,
               "the player's clipboard text back after a shout over a very large clipboard")
    expect(app.running, "brelvox.exe ended after a shout over a very large clipboard")

    records = game.send_marker()
    ctx.screenshot("shouted")
    expected = [("all", "集合"), ("all", "go go"), ("allies", "gg wp"), ("all", "集合"), ("all", "go go")]
    expect(records == expected, f"messages in the game:\n  got      {records}\n  expected {expected}")
    # What was pasted, byte for byte: the clipboard's CF_TEXT holds UTF-8.
    pasted = game.raw_records()[0]
    expect(pasted == (b"all", "集合".encode("utf-8")), f"bytes of the first message: {pasted}")

    # The next line waits for the game to take the line before, then pauses.
    times = game.times_records()
    first_send = next(t for t, event, _ in times if event == "send")
    next_open = next(t for t, event, vk in times if t > first_send and event == "down" and vk == 13)
    gap_ms = (next_open - first_send) / 1000
    least_ms = line_pause_ms() - 20  # the engine's pause, less 20 ms for the timers' granularity
    expect(gap_ms >= least_ms,
           f"{gap_ms:.0f} ms from the first line sent to the second line opened, not {least_ms} or more")

    ctx.screen.click_window(app.view().require(ui_text("kExitButtonCaption")))
    app.wait_exit(timeout=REACTION)
    stored = bvset.read(app.settings_path).get("VKCFG", {})
    want = {**CTRL_F1, **CTRL_F2, **bvset.hotkey(3, "Ctrl + F1", 112, 2)}
    got = {k: stored.get(k) for k in want}
    expect(got == want, f"VKCFG after exit: {got}\n  expected {want}")


SCENARIOS = [("release-i686-program-shows-shouts-stores", release_program)]
