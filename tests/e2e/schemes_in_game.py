"""Schemes switched without leaving the game: a scheme hotkey pressed in the
stand-in game, then a slot's hotkey, shouts the new scheme's text; the tray
menu's 切换方案 does the same from the tray."""

import bvset
from scenarios import CTRL_F1, expect
from steps import exit_by_button, switch_on
from waits import wait_until

SCHEME_KEYS = {"PrevSchemeText": "Ctrl + F7", "PrevSchemeKeyCode": "118", "PrevSchemeModKeyCode": "2",
               "NextSchemeText": "Ctrl + F8", "NextSchemeKeyCode": "119", "NextSchemeModKeyCode": "2"}
TWO_SCHEMES = {
    "喊话": {"Num": "2", "xm1": "进攻", "xm2": "防守"},
    "HH1": {"N1": "一号方案冲啊", "N2": "一号第二句"},
    "HH2": {"N1": "SY|二号方案守家", "N2": "SY|二号第二句"},
    "VKCFG": {**CTRL_F1, **bvset.hotkey(2, "Ctrl + F2", 113, 2)},
    "Brelvox": SCHEME_KEYS,
}


def selected_scheme(ctx, app):
    combo = next(c for c in app.view().controls if c.is_class("ComboBox"))
    return ctx.screen.list_entries(combo)[1]


def hotkey_switches_then_shouts(ctx):
    """A scheme key then a slot's key in one quick run of keys: the shout has
    the new scheme's text, so the switch was done before the next press was
    handled. The list wraps at both ends, and the scheme keys type nothing
    into the game. Each key is pressed once: under Wine a second press of a
    combination within the keyboard's repeat delay counts as the same press."""
    ctx.write_settings(TWO_SCHEMES)
    app = ctx.brelvox()
    app.start()
    switch_on(app)
    game = ctx.game()
    game.focus()

    ctx.screen.desktop.run(["xdotool", "key", "--delay", "30", "ctrl+F7", "ctrl+F1"])  # 进攻 back to the last, 防守
    game.wait_records(1)
    ctx.screen.desktop.run(["xdotool", "key", "--delay", "30", "ctrl+F8", "ctrl+F2"])  # 防守 on to the first, 进攻
    game.wait_records(2)
    app.wait_view(lambda v: True, "brelvox.exe to finish shouting")
    records = game.send_marker()
    ctx.screenshot()
    expect(records == [("all", "二号方案守家"), ("allies", "一号第二句")], f"messages in the game: {records}")
    keys = [line for line in game.trace() if line.startswith(("key 118", "key 119"))]
    expect(not keys, f"a scheme key reached the game: {keys}")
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
