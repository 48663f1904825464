"""Hotkeys that belong to the game: with "只在魔兽争霸窗口中喊话" chosen, the
combinations are Brelvox's only while the game's window is in front. The
stand-in game takes the game's window class; another stand-in plays a chat
program. Whether a combination is registered is told by the key itself: a
registered one never reaches the window in front as a key.

Wine 8 raises no event when the foreground moves between two other programs'
windows (no EVENT_SYSTEM_FOREGROUND at all, and EVENT_OBJECT_FOCUS only
inside a thread that had the focus already); Brelvox hears of a switch away
from or back to its own window, and of any other at the press itself: a
registered combination pressed in the chat program is let go before the key
goes on, and one let go pressed in the game is caught on its way there."""

import bvset
from facts import ui_text
from scenarios import CTRL_F1, exit_by_button, expect, switch_on
from waits import wait_until

TEXT = "集合推塔"
GAME_CLASSES = (("Warcraft III", "Warcraft III"), ("OsWindow", "Warcraft III"))


def keys_reached(program):
    return program.trace().count("key 112 ctrl")


def bring_forward(ctx, title):
    """The window manager raises the window, as a click on its taskbar button
    does; the stand-ins may cover the switch."""
    ctx.screen.bring_forward(title)


def switch_quickly(ctx, titles, count):
    """count activations alternating between the two windows, as fast as the
    window manager takes them; returns the title left in front."""
    ids = [ctx.screen.x_window(t) for t in titles]
    ctx.screen.desktop.run(["xdotool"] + sum((["windowactivate", "--sync", str(ids[i % 2])] for i in range(count)), []))
    last = titles[(count - 1) % 2]
    ctx.screen.bring_forward(last, activate=False)
    return last


def click_switch(ctx, app, button=1):
    bring_forward(ctx, ui_text("kCaption"))
    ctx.screen.click_window(app.view().switch, button=button)


def toggle_from_switch_menu(ctx, app):
    """The switch's own menu holds the one check item."""
    click_switch(ctx, app, button=3)
    menu = ctx.screen.wait_for(lambda s: s.top_level(cls="#32768"), "the shouting switch's menu")
    ctx.screen.click(menu.x + menu.w // 2, menu.y + menu.h // 2)
    ctx.screen.wait_for(lambda s: s.top_level(cls="#32768") is None, "the menu to close")


def toggle_from_tray_menu(ctx, icon_center, shot=None):
    """The tray menu's second item of five."""
    ctx.screen.click(*icon_center, button=3)
    menu = ctx.screen.wait_for(lambda s: s.top_level(cls="#32768"), "the tray menu")
    if shot:
        ctx.screenshot(shot)
    ctx.screen.click(menu.x + menu.w // 2, menu.y + menu.h * 3 // 10)
    ctx.screen.wait_for(lambda s: s.top_level(cls="#32768") is None, "the menu to close")


def stored_option(app):
    return bvset.read(app.settings_path).get("Brelvox", {}).get("OnlyInGame")


def press_in_other(ctx, other, game, focus=True):
    """Ctrl+F1 in the chat program reaches it as a key; nothing is shouted anywhere."""
    if focus:
        bring_forward(ctx, ui_text("kCaption"))
        other.focus()
    before, shouts = keys_reached(other), len(game.records())
    ctx.screen.keys("ctrl+F1")
    wait_until(lambda: keys_reached(other) > before, 10, "Ctrl+F1 to reach the chat program as a key")
    expect(all(r == ("allies", "") for r in other.send_marker()), f"shouted into the chat program: {other.records()}")
    expect(len(game.records()) == shouts, f"shouted into the game from another program: {game.records()}")


def press_in_game(ctx, game, shouts, focus=True):
    """Ctrl+F1 in the game shouts there and never reaches it as a key."""
    if focus:
        bring_forward(ctx, ui_text("kCaption"))
        game.focus()
    ctx.screen.keys("ctrl+F1")
    records = game.wait_records(shouts)
    expect(records == [("allies", TEXT)] * shouts, f"messages in the game: {records}")
    expect(keys_reached(game) == 0, "Ctrl+F1 reached the game as a key")


def game_only_scenario(window_class, title):
    def scenario(ctx):
        """Chosen from the tray menu and stored at once; Ctrl+F1 in the
        chat program is its own key, in the game it shouts; ten quick
        switches leave it following the window in front; after a restart the
        option holds; turned off, Ctrl+F1 shouts in every program again."""
        ctx.write_settings({"喊话": bvset.schemes(5), "HH1": {"N1": TEXT}, "VKCFG": CTRL_F1})
        app = ctx.brelvox()
        before = set(ctx.screen.tray_icons())
        app.start()
        icon = wait_until(lambda: [i for i in ctx.screen.tray_icons() if i not in before], 10, "the tray icon")[0]
        game = ctx.game(title=title, window_class=window_class, name="game")
        other = ctx.game(title="QQ", name="other")

        toggle_from_tray_menu(ctx, (icon[0] + icon[2] // 2, icon[1] + icon[3] // 2), shot="tray-menu")
        wait_until(lambda: stored_option(app) == "1", 5, "OnlyInGame=1 in bvset.ini")
        bring_forward(ctx, ui_text("kCaption"))
        switch_on(app)

        press_in_other(ctx, other, game)
        press_in_game(ctx, game, 1)
        press_in_other(ctx, other, game)

        # Quick switches: the registration follows whichever window they
        # leave in front, found without another click.
        brelvox = ui_text("kCaption")
        expect(switch_quickly(ctx, (title, brelvox), 10) == brelvox, "the switches left Brelvox in front")
        expect(switch_quickly(ctx, (title, ui_text("kCaption")), 11) == title, "the switches left the game in front")
        press_in_game(ctx, game, 2, focus=False)
        switch_quickly(ctx, (title, ui_text("kCaption")), 10)
        press_in_other(ctx, other, game)

        # Straight from the game to the chat program: the press is the chat
        # program's key, never a shout; and straight back, it shouts.
        press_in_game(ctx, game, 3)
        other.focus()
        press_in_other(ctx, other, game, focus=False)
        game.focus()
        press_in_game(ctx, game, 4, focus=False)
        # Quick switches straight between the two, of which Wine tells
        # Brelvox nothing: the press is decided where it lands.
        expect(switch_quickly(ctx, (title, "QQ"), 10) == "QQ", "the switches left the chat program in front")
        press_in_other(ctx, other, game, focus=False)
        expect(switch_quickly(ctx, (title, "QQ"), 11) == title, "the switches left the game in front")
        press_in_game(ctx, game, 5, focus=False)
        ctx.screenshot("following")

        # The option survives a restart.
        bring_forward(ctx, ui_text("kCaption"))
        exit_by_button(app)
        app.start()
        expect(stored_option(app) == "1", f"OnlyInGame after the restart: {stored_option(app)!r}")
        bring_forward(ctx, ui_text("kCaption"))
        switch_on(app)
        press_in_other(ctx, other, game)
        press_in_game(ctx, game, 6)

        # Turned off from the switch's own menu while shouting is on: every
        # program again, as before.
        toggle_from_switch_menu(ctx, app)
        wait_until(lambda: stored_option(app) == "0", 5, "OnlyInGame=0 in bvset.ini")
        view = app.wait_view(lambda v: v.switch.text == ui_text("kSwitchOn"), "shouting still on")
        bring_forward(ctx, ui_text("kCaption"))
        other.focus()
        before, sent = keys_reached(other), len(other.records())
        ctx.screen.keys("ctrl+F1")
        records = other.wait_records(sent + 1)[sent:]
        expect(records == [("allies", TEXT)], f"the chat program after the option went off: {records}")
        expect(keys_reached(other) == before, "Ctrl+F1 reached the chat program as a key with the option off")
        expect(view.switch.checked == 1, "the switch went off")
        bring_forward(ctx, ui_text("kCaption"))
        exit_by_button(app)
    return scenario


SCENARIOS = [(f"game-only-{cls.lower().replace(' ', '-')}", game_only_scenario(cls, title))
             for cls, title in GAME_CLASSES]
