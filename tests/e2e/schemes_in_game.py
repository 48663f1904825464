"""Schemes switched without leaving the game: the next scheme's hotkey
pressed in the stand-in game, then a slot's hotkey, shouts the new scheme's
text; the tray menu's 切换方案 does the same from the tray."""

import bvset
from programs import TITLE
from scenarios import CTRL_F1, expect
from steps import exit_by_button, switch_on
from waits import wait_until

NEXT_CTRL_F10 = {"NextSchemeText": "Ctrl + F10", "NextSchemeKeyCode": "121", "NextSchemeModKeyCode": "2"}
TWO_SCHEMES = {
    "喊话": {"Num": "2", "xm1": "进攻", "xm2": "防守"},
    "HH1": {"N1": "一号方案冲啊"},
    "HH2": {"N1": "SY|二号方案守家"},
    "VKCFG": CTRL_F1,
    "Brelvox": NEXT_CTRL_F10,
}


def selected_scheme(ctx, app):
    combo = next(c for c in app.view().controls if c.is_class("ComboBox"))
    return ctx.screen.list_entries(combo, [])[1]


def hotkey_switches_then_shouts(ctx):
    """Ctrl+F10 then Ctrl+F1 in one quick run of keys: the shout has the new
    scheme's text, so the switch was done before the next press was handled;
    the switch itself types nothing into the game, and wraps at the end."""
    ctx.write_settings(TWO_SCHEMES)
    app = ctx.brelvox()
    app.start()
    switch_on(app)
    game = ctx.game()
    game.focus()

    ctx.screen.desktop.run(["xdotool", "key", "--delay", "30", "ctrl+F10", "ctrl+F1"])
    game.wait_records(1)
    ctx.screen.desktop.run(["xdotool", "key", "--delay", "30", "ctrl+F10", "ctrl+F1"])
    game.wait_records(2)
    app.wait_view(lambda v: True, "brelvox.exe to finish shouting")
    records = game.send_marker()
    ctx.screenshot()
    expect(records == [("all", "二号方案守家"), ("allies", "一号方案冲啊")], f"messages in the game: {records}")
    expect(not [line for line in game.trace() if line.startswith("key 121")],
           f"the scheme key reached the game: {game.trace()}")
    expect(selected_scheme(ctx, app) == 0, "the scheme list does not show the scheme switched to")
    exit_by_button(app)


def tray_menu_switches(ctx):
    """The tray menu's 切换方案 (its third entry of five) opens the list of
    schemes; the second is picked, and its texts are in the window."""
    ctx.write_settings(TWO_SCHEMES)
    app = ctx.brelvox()
    before = set(ctx.screen.tray_icons())
    app.start()
    icon = wait_until(lambda: [i for i in ctx.screen.tray_icons() if i not in before], 10,
                      "the program's icon in the tray")[0]
    ctx.screen.click(icon[0] + icon[2] // 2, icon[1] + icon[3] // 2, button=3)
    menu = ctx.screen.wait_for(lambda s: s.top_level(cls="#32768"), "the tray menu")
    # Items cannot be read from another process: their order is fixed.
    ctx.screen.click(menu.x + menu.w // 2, menu.y + menu.h * 5 // 10)

    def submenu(snapshot):
        menus = [w for w in snapshot.top_levels() if w.is_class("#32768") and w.hwnd != menu.hwnd]
        return menus[0] if menus else None
    schemes = ctx.screen.wait_for(submenu, "the schemes' submenu")
    ctx.screenshot("menu")
    ctx.screen.click(schemes.x + schemes.w // 2, schemes.y + schemes.h * 3 // 4)
    app.wait_view(lambda v: v.text_box(1).text == "SY|二号方案守家", "the second scheme's texts in the window")
    expect(selected_scheme(ctx, app) == 1, "the scheme list does not show the scheme picked in the tray")
    exit_by_button(app)


SCENARIOS = [
    ("scheme-hotkey-switches-then-the-slot-shouts-the-new-text", hotkey_switches_then_shouts),
    ("tray-menu-switches-scheme", tray_menu_switches),
]
