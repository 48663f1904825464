"""Brelvox in use, as a player uses it: each function is one scenario."""

import os
import shutil

import bvset
import faults
import lifecycle
from facts import line_pause_ms, ui_text
from programs import IDNO, IDOK, IDYES, Brelvox, ChatGame
from steps import assign_hotkey, exit_by_button, shout_in_game, switch_on, type_text
from waits import Failure, Skip, wait_until

CTRL_F1 = bvset.hotkey(1, "Ctrl + F1", 112, 2)


class Context:
    """One scenario's folder, programs and screenshots; whatever it started is
    ended by close()."""

    def __init__(self, name, screen, exes, work_root, shots_dir):
        self.name = name
        self.screen = screen
        self.exes = exes
        self.folder = os.path.join(work_root, name)
        self.shots_dir = shots_dir
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self._programs = []
        self._at_close = []

    def brelvox(self):
        program = Brelvox(self.screen, self.exes["brelvox"], self.folder)
        self._programs.append(program)
        return program

    def game(self, title=ChatGame.TITLE, wine=None, exe=None, window_class=None, name=None):
        """The stand-in game; `exe`: a copy of it under another file name."""
        game = ChatGame(self.screen, exe or self.exes["game"], os.path.dirname(exe) if exe else self.folder, title, wine,
                        window_class, name)
        self._programs.append(game)
        game.start()
        return game

    def write_settings(self, sections):
        bvset.write(os.path.join(self.folder, "bvset.ini"), sections)

    def screenshot(self, label=""):
        name = self.name + (f"-{label}" if label else "") + ".png"
        self.screen.desktop.screenshot(os.path.join(self.shots_dir, name))

    def at_close(self, action):
        """Runs action in close(), once the programs are ended."""
        self._at_close.append(action)

    def close(self):
        for program in reversed(self._programs):
            program.kill()
        for action in self._at_close:
            action()


def expect(condition, message):
    if not condition:
        raise Failure(message)


# --- the scenarios ------------------------------------------------------------


def first_start(ctx):
    """First start in an empty folder writes the five default schemes and an
    empty first scheme; closing at once asks nothing."""
    app = ctx.brelvox()
    view = app.start()
    ini = wait_until(lambda: bvset.read(app.settings_path).get("HH1"), 5, "section HH1 in bvset.ini")
    settings = bvset.read(app.settings_path)
    expect(settings.get("喊话") == bvset.schemes(5), f"schemes in bvset.ini: {settings.get('喊话')}")
    expect(ini == {f"N{k}": "" for k in range(1, 9)}, f"HH1 in bvset.ini: {ini}")
    expect(all(s.text == ui_text("kNoKey") and t.text == "" for s, t in view.slots), "a slot that is not empty at first start")
    expect(view.switch.text == ui_text("kSwitchOff") and view.switch.checked == 0, "shouting is on at start")
    ctx.screenshot()
    exit_by_button(app)


def assign_save_and_restart(ctx):
    """A hotkey assigned by pressing it and a text saved into the scheme are
    both in bvset.ini after exit and both shown at the next start."""
    app = ctx.brelvox()
    view = app.start()
    assign_hotkey(ctx, app, view, 1, "ctrl+F1", "Ctrl + F1")
    type_text(ctx, app, view, 1, "gg wp 2")
    ctx.screen.click_window(app.view().require(ui_text("kSaveAs")))
    app.wait_view(lambda v: v.button(ui_text("kSaveDone")) is not None, f'the save button to read "{ui_text("kSaveDone")}"')
    ctx.screenshot("saved")
    exit_by_button(app)

    settings = bvset.read(app.settings_path)
    expect(settings.get("HH1", {}).get("N1") == "gg wp 2", f"HH1 in bvset.ini: {settings.get('HH1')}")
    stored = {k: v for k, v in settings.get("VKCFG", {}).items() if k.startswith("S1")}
    expect(stored == CTRL_F1, f"S1 in VKCFG: {stored}")

    view = app.start()
    expect(view.hotkey_box(1).text == "Ctrl + F1", f"S1 after restart: {view.hotkey_box(1).text!r}")
    expect(view.text_box(1).text == "gg wp 2", f"T1 after restart: {view.text_box(1).text!r}")
    ctx.screenshot()
    exit_by_button(app)


def shouting_in_game(ctx):
    """Each hotkey pressed in the game sends its slot's text: prefix, several
    lines and an empty piece, Chinese included, in order and on its channel."""
    ctx.write_settings({
        "喊话": bvset.schemes(5),
        "HH1": {"N1": "SY|大家好，集合！", "N2": "第一行/kq/second line/kq/第三行 3", "N3": "MY|前/kq//kq/后",
                "N4": "SY|全体/kq/第二"},
        "VKCFG": {**CTRL_F1, **bvset.hotkey(2, "Ctrl + F2", 113, 2), **bvset.hotkey(3, "Ctrl + F3", 114, 2),
                  **bvset.hotkey(4, "Ctrl + Shift + F4", 115, 6)},
    })
    expected = [
        ("ctrl+F1", [("all", "大家好，集合！")]),
        ("ctrl+F2", [("allies", "第一行"), ("allies", "second line"), ("allies", "第三行 3")]),
        ("ctrl+F3", [("allies", "前"), ("allies", "后")]),
        ("ctrl+shift+F4", [("all", "全体"), ("all", "第二")]),
    ]
    app = ctx.brelvox()
    app.start()
    switch_on(app)
    game = ctx.game()
    game.focus()
    sent = []
    for keys, messages in expected:
        ctx.screen.keys(keys)
        sent += messages
        game.wait_records(len(sent))
    app.wait_view(lambda v: True, "brelvox.exe to finish shouting")
    records = game.send_marker()
    ctx.screenshot()
    expect(records == sent, f"messages in the game:\n  got      {records}\n  expected {sent}")
    exit_by_button(app)


def conflict_on_switch(ctx):
    """Two slots with one combination: ticking the switch shows the conflict
    once, the later slot keeps its combination unregistered, and shouting is
    on with the earlier one."""
    ctx.write_settings({
        "喊话": bvset.schemes(5),
        "HH1": {"N1": "first", "N2": "second"},
        "VKCFG": {**CTRL_F1, **bvset.hotkey(2, "Ctrl + F1", 112, 2)},
    })
    app = ctx.brelvox()
    view = app.start()
    ctx.screen.click_window(view.switch)
    box = app.wait_message_box(ui_text("kErrorTitle"))
    expect(box.text == ui_text("kHotkeyConflict"), f"conflict message: {box.text!r}")
    ctx.screenshot()
    app.answer(box, IDOK)
    view = app.wait_view(lambda v: v.switch.text == ui_text("kSwitchOn") and v.switch.checked == 1,
                         f'the switch to read "{ui_text("kSwitchOn")}" and be ticked')
    keys = [view.hotkey_box(n).text for n in (1, 2)]
    expect(keys == ["Ctrl + F1", "Ctrl + F1"], f"S1 and S2 after the conflict: {keys}")
    expect(view.snapshot.top_level(ui_text("kErrorTitle"), "#32770") is None, "a second conflict message")
    records = shout_in_game(ctx, "ctrl+F1")
    expect(records == [("allies", "first")], f"messages in the game: {records}")
    exit_by_button(app)


def tray(ctx):
    """Hiding to the tray and back by the icon; the tray menu's exit asks
    about unsaved texts."""
    app = ctx.brelvox()
    before = set(ctx.screen.tray_icons())
    view = app.start()
    icons = wait_until(lambda: [i for i in ctx.screen.tray_icons() if i not in before], 10,
                       "the program's icon in the tray")
    icon = icons[0]
    icon_center = (icon[0] + icon[2] // 2, icon[1] + icon[3] // 2)

    ctx.screen.click_window(view.require(ui_text("kToTrayButtonCaption")))
    app.wait_hidden()
    ctx.screen.click(*icon_center)
    app.wait_view(lambda v: v.complete, "the main window back from the tray")

    # An unsaved text makes exiting ask first.
    view = app.view()
    ctx.screen.focus(ui_text("kCaption"), view.text_box(1))
    ctx.screen.type("x")
    app.wait_view(lambda v: v.text_box(1).text == "x", 'T1 to hold "x"')

    def exit_from_tray_menu():
        ctx.screen.click(*icon_center, button=3)
        menu = ctx.screen.wait_for(lambda s: s.top_level(cls="#32768"), "the tray menu")
        # Items cannot be read from another process: "退出程序" is the last of five.
        ctx.screen.click(menu.x + menu.w // 2, menu.y + menu.h * 9 // 10)
        return app.wait_message_box(ui_text("kCloseTitle"))

    box = exit_from_tray_menu()
    expect(box.text == ui_text("kCloseQuestion"), f"question: {box.text!r}")
    ctx.screenshot()
    app.answer(box, IDNO)
    view = app.wait_view(lambda v: v.complete, "the main window to stay after No")
    expect(view.text_box(1).text == "x", "the unsaved text was lost after No")

    app.answer(exit_from_tray_menu(), IDYES)
    app.wait_exit()
    wait_until(lambda: icon not in ctx.screen.tray_icons(), 10, "the tray icon to go")


def hotkey_while_switch_off(ctx):
    """An assigned hotkey does nothing while shouting is off."""
    ctx.write_settings({"喊话": bvset.schemes(5), "HH1": {"N1": "should stay unsent"}, "VKCFG": CTRL_F1})
    app = ctx.brelvox()
    view = app.start()
    expect(view.hotkey_box(1).text == "Ctrl + F1" and view.switch.checked == 0, "slot 1 or the switch as stored")
    game = ctx.game()
    game.focus()
    ctx.screen.keys("ctrl+F1")
    game.wait_trace("key 112 ctrl")
    records = game.send_marker()
    ctx.screenshot()
    expect(records == [], f"messages sent while shouting is off: {records}")
    exit_by_button(app)


VK_SHIFT = 16


def lone_shift_presses(times):
    """Each Shift press in the game's key stream released with no other key
    pressed in between, as (press, release) microseconds: on such a press a
    Chinese input method switches between Chinese and English."""
    lone, pressed_at, other = [], None, False
    for when, event, value in times:
        if event == "down" and value == VK_SHIFT:
            if pressed_at is None:
                pressed_at, other = when, False
        elif event == "down":
            other = True
        elif event == "up" and value == VK_SHIFT and pressed_at is not None:
            if not other:
                lone.append((pressed_at, when))
            pressed_at = None
    return lone


def shift_hotkeys_and_input_methods(ctx):
    """Shift hotkeys, with Shift held through a two-line shout and let go in
    the middle of an all-players one: both shouted, and in the game's key
    stream every Shift press, the player's and ours, has another key's
    press before its release (the hotkey's own key never reaches the game)."""
    ctx.write_settings({
        "喊话": bvset.schemes(5),
        "HH1": {"N3": "第一/kq/second", "N4": "SY|全体"},
        "VKCFG": {**bvset.hotkey(3, "Shift + F3", 114, 4), **bvset.hotkey(4, "Shift + F4", 115, 4)},
    })
    app = ctx.brelvox()
    app.start()
    switch_on(app)
    game = ctx.game()
    game.focus()

    ctx.screen.press("shift")
    ctx.screen.keys("F3")
    game.wait_records(2)
    ctx.screen.release("shift")
    ctx.screen.press("shift")
    ctx.screen.keys("F4")
    game.wait_trace("open all")
    ctx.screen.release("shift")
    game.wait_records(3)

    def shift_let_go():
        shifts = [event for _, event, value in game.times_records() if value == VK_SHIFT]
        return shifts and shifts[-1] == "up" and game.times_records()
    times = wait_until(shift_let_go, 5, "the player's last Shift release in the game")
    records = game.send_marker()
    expect(records == [("allies", "第一"), ("allies", "second"), ("all", "全体")], f"messages in the game: {records}")
    lone = lone_shift_presses(times)
    expect(not lone, f"Shift pressed and released with no other key between (microseconds): {lone}")
    exit_by_button(app)


TEN_LINES = "/kq/".join(f"第{k}行 line {k}" for k in range(1, 11))
PLAYERS_TEXT = "the player's own text 42"
VK_RETURN = 13


def gaps_between_lines_ms(times):
    """For each line sent but the last of a run: the time from its sending
    Enter to the next line's opening key, in milliseconds."""
    gaps, sent_at = [], None
    for when, event, value in times:
        if event == "send":
            sent_at = when
        elif event == "down" and value == VK_RETURN and sent_at is not None:
            gaps.append((when - sent_at) / 1000)
            sent_at = None
    return gaps


def shout_pacing_and_clipboard(ctx):
    """Shouts of one, three and ten lines: at the game at least 180 ms from a
    line's Enter to the next line's opening key, every paste answered at once,
    the player's clipboard text back after each shout, and the main window
    answering while the ten lines go out."""
    ctx.write_settings({
        "喊话": bvset.schemes(5),
        "HH1": {"N1": "一", "N2": "第一/kq/second/kq/第三", "N3": TEN_LINES},
        "VKCFG": {**CTRL_F1, **bvset.hotkey(2, "Ctrl + F2", 113, 2), **bvset.hotkey(3, "Ctrl + F3", 114, 2)},
    })
    app = ctx.brelvox()
    app.start()
    switch_on(app)
    main_window = app.view().snapshot.top_level(ui_text("kCaption"))
    game = ctx.game()
    game.focus()
    ctx.screen.set_clipboard_text(PLAYERS_TEXT)

    sent = []
    for keys, lines in (("ctrl+F1", ["一"]), ("ctrl+F2", ["第一", "second", "第三"])):
        ctx.screen.keys(keys)
        sent += [("allies", line) for line in lines]
        game.wait_records(len(sent))
        clip = wait_until(lambda: ctx.screen.clipboard_text() == PLAYERS_TEXT and PLAYERS_TEXT, 5,
                          f"the player's clipboard text back after {keys} (have {ctx.screen.clipboard_text()!r})")
        expect(clip == PLAYERS_TEXT, "the player's clipboard text")

    ctx.screen.keys("ctrl+F3")
    # Measured while the ten lines (two seconds of pauses) go out.
    slowest = ctx.screen.slowest_answer_ms(main_window, 20, 50)
    sent += [("allies", line) for line in TEN_LINES.split("/kq/")]
    game.wait_records(len(sent))
    expect(slowest < 100, f"the main window took {slowest:.0f} ms to answer during a ten-line shout")

    times = game.times_records()  # before the marker typed by hand
    records = game.send_marker()
    expect(records == sent, f"messages in the game:\n  got      {records}\n  expected {sent}")
    gaps = gaps_between_lines_ms(times)
    # Every gap, those between the shouts included: the next hotkey is
    # pressed as soon as the last line is seen, and the game would drop a
    # line that came sooner than the pause after the one before.
    # (The engine's pause, less 20 ms for the timers' granularity.)
    expect(len(gaps) == 13 and min(gaps) >= line_pause_ms() - 20, f"gaps between lines at the game (ms): {gaps}")
    pastes = [value / 1000 for _, event, value in times if event == "paste"]
    expect(len(pastes) == 14 and max(pastes) < 20, f"paste answer times at the game (ms): {pastes}")
    exit_by_button(app)


def window_switch_mid_shout(ctx):
    """The player clicks another program while an eight-line shout goes out:
    no line reaches it, and a press made there afterwards is shouted there."""
    ctx.write_settings({
        "喊话": bvset.schemes(5),
        "HH1": {"N1": "/kq/".join(f"line {k}" for k in range(1, 9)), "N2": "after"},
        "VKCFG": {**CTRL_F1, **bvset.hotkey(2, "Ctrl + F2", 113, 2)},
    })
    app = ctx.brelvox()
    app.start()
    switch_on(app)
    other = ctx.game("Other Program")
    game = ctx.game()
    game.focus()
    ctx.screen.keys("ctrl+F1")
    game.wait_records(2)
    other.focus()
    # Queued behind the shout that was running, aimed at the window in front
    # at its press: once it arrives there, the first shout is over.
    ctx.screen.keys("ctrl+F2")
    other.wait_records(1)
    records = other.send_marker()
    expect(records == [("allies", "after")], f"messages in the other program: {records}")
    got = game.records()
    expect(2 <= len(got) < 8 and got == [("allies", f"line {k}") for k in range(1, len(got) + 1)],
           f"messages in the game: {got}")
    ctx.screenshot()
    exit_by_button(app)


def two_quick_presses(ctx):
    """A hotkey pressed twice 150 ms apart shouts twice."""
    ctx.write_settings({"喊话": bvset.schemes(5), "HH1": {"N1": "twice"}, "VKCFG": CTRL_F1})
    app = ctx.brelvox()
    app.start()
    switch_on(app)
    game = ctx.game()
    game.focus()
    ctx.screen.desktop.run(["xdotool", "key", "--delay", "150", "ctrl+F1", "ctrl+F1"])
    game.wait_records(2)
    records = game.send_marker()
    expect(records == [("allies", "twice")] * 2, f"messages in the game: {records}")
    exit_by_button(app)


def scheme_menu(ctx):
    """New, rename and delete through the scheme list's context menu, its name
    dialog and its question box; each leaves bvset.ini and the list agreeing."""
    ctx.write_settings({"喊话": {"Num": "3", "xm1": "进攻", "xm2": "防守", "xm3": "收尾"},
                        "HH1": {"N1": "one"}, "HH2": {"N1": "two"}, "HH3": {"N1": "three"}})
    app = ctx.brelvox()
    view = app.start()
    combo = next(c for c in view.controls if c.is_class("ComboBox"))

    def choose(position):
        """Opens the menu on the list and clicks its item at position 0, 1 or 2
        of five; items cannot be read from another process, their order is fixed."""
        ctx.screen.click_window(combo, button=3)
        menu = ctx.screen.wait_for(lambda s: s.top_level(cls="#32768"), "the scheme menu")
        ctx.screen.click(menu.x + menu.w // 2, menu.y + menu.h * (2 * position + 1) // 10)

    def name_dialog(title, typed):
        dialog = ctx.screen.wait_for_window(title, "#32770")
        edit = next(c for c in ctx.screen.snapshot().descendants(dialog) if c.is_class("Edit"))
        # The dialog comes up with the focus in its edit box, the proposed name selected.
        ctx.screen.wait_for(lambda s: s.focus == edit.hwnd and ctx.screen.x_focus_name() == title,
                            f'the keyboard focus in "{title}"', timeout=5)
        ctx.screen.type(typed)
        ctx.screenshot(title)
        ctx.screen.keys("Return")
        ctx.screen.wait_for_no_window(title, "#32770")

    def schemes():
        return bvset.read(app.settings_path).get("喊话", {})

    choose(0)
    name_dialog(ui_text("kNewScheme"), "push")
    wait_until(lambda: schemes().get("Num") == "4", 5, "Num=4 in bvset.ini")
    expect(schemes().get("xm4") == "push", f"the new scheme in bvset.ini: {schemes()}")
    count, selected, entries = ctx.screen.list_entries(combo)
    expect((count, selected, entries.get(3)) == (4, 3, "push"), f"the list after new: {count}, {selected}, {entries}")
    expect(all(t.text == "" for _, t in app.view().slots), "the new scheme shows texts")

    choose(1)
    name_dialog(ui_text("kRenameScheme"), "rush")
    wait_until(lambda: schemes().get("xm4") == "rush", 5, "xm4=rush in bvset.ini")
    count, selected, entries = ctx.screen.list_entries(combo)
    expect((count, selected, entries.get(3)) == (4, 3, "rush"), f"the list after rename: {count}, {selected}, {entries}")

    ctx.screen.focus(ui_text("kCaption"), combo)  # opens the list; two steps up is 防守
    ctx.screen.keys("Up", "Up", "Return")
    app.wait_view(lambda v: v.text_box(1).text == "two", "the second scheme's texts")
    ctx.screen.click_window(app.view().require(ui_text("kSaveAs")))  # saved texts: deleting asks only about the scheme
    app.wait_view(lambda v: v.button(ui_text("kSaveDone")) is not None, f'the save button to read "{ui_text("kSaveDone")}"')
    choose(2)
    box = app.wait_message_box(ui_text("kDeleteScheme"))
    expect(box.text == ui_text("DeleteSchemeQuestion", "防守"), f"delete question: {box.text!r}")
    ctx.screenshot("删除方案")
    app.answer(box, IDYES)
    wait_until(lambda: schemes().get("Num") == "3", 5, "Num=3 in bvset.ini")
    settings = bvset.read(app.settings_path)
    expect(settings["喊话"] == {"Num": "3", "xm1": "进攻", "xm2": "收尾", "xm3": "rush"}, f"schemes: {settings['喊话']}")
    expect(settings.get("HH2", {}).get("N1") == "three", f"HH2 after delete: {settings.get('HH2')}")
    count, selected, entries = ctx.screen.list_entries(combo)
    expect((count, selected, entries.get(1)) == (3, 1, "收尾"), f"the list after delete: {count}, {selected}, {entries}")
    app.wait_view(lambda v: v.text_box(1).text == "three", "the next scheme's texts after delete")
    exit_by_button(app)


def command_reference(ctx):
    """Under Wine without an HTML engine: the banner is drawn by the window
    itself (no control over it) and the command reference shows the built-in
    commands as text the player can select; no error page and no window of
    the browser control's own (an engine installer) appears. The exit button
    closes both windows."""
    app = ctx.brelvox()
    view = app.start()
    before = {w.hwnd for w in ctx.screen.snapshot().top_levels()}
    ctx.screen.click_window(view.require(ui_text("kCommandsButtonCaption")))
    title = ui_text("kCommandReferenceCaptionLead") + "https://www.brelvox.example"
    window = ctx.screen.wait_for_window(title)

    def reference_text(snapshot):
        return [w for w in snapshot.shown_descendants(window) if w.is_class("Edit") and "/w 名字 消息\t悄悄话" in w.text]
    text = ctx.screen.wait_for(reference_text, "the built-in commands as text in the reference window")[0]
    snapshot = ctx.screen.snapshot()
    others = [w for w in snapshot.top_levels() if w.hwnd not in before and w.hwnd != window.hwnd]
    expect(not others, f"windows besides the reference window: {[(w.text, w.cls) for w in others]}")
    holders, parent = set(), text.parent
    while parent:
        holders.add(parent)
        parent = snapshot.get(parent).parent if snapshot.get(parent) else 0
    covering = [w for w in snapshot.shown_descendants(window)
                if w.hwnd != text.hwnd and w.hwnd not in holders and w.w * w.h > text.w * text.h // 4]
    expect(not covering, f"something over the reference text: {[(w.text, w.cls) for w in covering]}")
    ctx.screenshot()
    exit_by_button(app)
    ctx.screen.wait_for_no_window(title)


SCENARIOS = [
    ("first-start-writes-default-schemes", first_start),
    ("hotkey-and-text-kept-after-restart", assign_save_and_restart),
    ("hotkeys-shout-their-texts-in-game", shouting_in_game),
    ("shift-hotkeys-leave-input-method-alone", shift_hotkeys_and_input_methods),
    ("switch-reports-hotkey-conflict-once", conflict_on_switch),
    ("tray-hides-restores-and-exit-asks", tray),
    ("hotkey-does-nothing-while-switch-off", hotkey_while_switch_off),
    ("shout-paced-and-clipboard-given-back", shout_pacing_and_clipboard),
    ("no-line-reaches-window-switched-to-mid-shout", window_switch_mid_shout),
    ("two-quick-presses-shout-twice", two_quick_presses),
    ("scheme-menu-new-rename-delete", scheme_menu),
    ("command-reference-shown-without-html-engine", command_reference),
]
SCENARIOS += faults.SCENARIOS
SCENARIOS += lifecycle.SCENARIOS
