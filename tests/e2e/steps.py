"""Steps a player takes in the main window, shared by the scenarios."""

from facts import ui_text


def assign_hotkey(ctx, app, view, slot, keys, shown):
    """Presses keys in slot's hotkey box and waits until it shows them."""
    ctx.screen.focus(ui_text("kCaption"), view.hotkey_box(slot))
    ctx.screen.keys(keys)
    app.wait_view(lambda v: v.hotkey_box(slot).text == shown, f'S{slot} to show "{shown}"')


def type_text(ctx, app, view, slot, text):
    """Types text into slot's text box and waits until it holds it."""
    ctx.screen.focus(ui_text("kCaption"), view.text_box(slot))
    ctx.screen.type(text)
    app.wait_view(lambda v: v.text_box(slot).text == text, f'T{slot} to hold "{text}"')


def exit_by_button(app):
    app.screen.click_window(app.view().require(ui_text("kExitButtonCaption")))
    app.wait_exit()


def switch_on(app):
    app.screen.click_window(app.view().switch)
    return app.wait_view(lambda v: v.switch is not None and v.switch.text == ui_text("kSwitchOn") and v.switch.checked == 1,
                         f'the switch to read "{ui_text("kSwitchOn")}" and be ticked')


def shout_in_game(ctx, keys, count=1):
    """Starts the stand-in game, presses keys in it, and returns the messages
    it got once count of them have arrived."""
    game = ctx.game()
    game.focus()
    ctx.screen.keys(keys)
    game.wait_records(count)
    return game.send_marker()
