"""Playing on Linux: Brelvox started by scripts/run in the prefix of a game
that runs under Wine, as a player does it. The prefix's Wine server is run
as on a player's machine, started by the first program and shared by both;
closing Brelvox must leave the game, and the server it uses, running."""

import os
import shutil
import signal
import stat
import subprocess

import bvset
from desktop import SCRIPTS, WINE64
from facts import ui_text
from scenarios import CTRL_F1, exit_by_button, expect, switch_on
from steps import assign_hotkey
from waits import wait_until

TEXT = "SY|Linux 上一起上"
# When the player lets go of Ctrl after pressing F1: the shout's Ctrl+V
# follows F1 by a few milliseconds.
LET_GO_AFTER_MS = (0.5, 1, 1.5, 2, 2.5, 3, 4, 6)


def launcher_wine(folder):
    """A launcher's own Wine build: the system's Wine behind a path of its own
    that notes every program started through it."""
    path = os.path.join(folder, "runner", "bin", "wine")
    os.makedirs(os.path.dirname(path))
    with open(path, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >>"$(dirname "$0")/started"\nexec "{WINE64}" "$@"\n')
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


def started_through(wine):
    path = os.path.join(os.path.dirname(wine), "started")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [os.path.basename(line.strip()) for line in f]


def as_in_a_terminal():
    """Ctrl-C's signal as a player's terminal delivers it: a test run started
    in the background of a script inherits it ignored, and a shell cannot
    trap a signal ignored when it started."""
    signal.signal(signal.SIGINT, signal.SIG_DFL)


def interrupt(app):
    """Ctrl-C in the terminal that runs scripts/run."""
    os.killpg(app.process.pid, signal.SIGINT)
    app.wait_exit()


def bystander(ctx):
    """Another program of the prefix that happens to be called brelvox.exe:
    the stand-in game under that file name, with a title of its own."""
    folder = os.path.join(ctx.folder, "bystander")
    os.makedirs(folder)
    exe = os.path.join(folder, "brelvox.exe")
    shutil.copyfile(ctx.exes["game"], exe)
    return ctx.game(title="Bystander", exe=exe)


def game_prefix_scenario(game_first, own_wine, end, beside_another_brelvox_exe=False):
    def scenario(ctx):
        """The game and Brelvox (through scripts/run --prefix) in one prefix:
        a hotkey assigned in the window and pressed in the game shouts there;
        ending Brelvox leaves the game, the prefix's Wine server and any other
        program named brelvox.exe running."""
        desktop = ctx.screen.desktop
        ctx.write_settings({"喊话": bvset.schemes(5), "HH1": {"N1": TEXT}})
        wine = launcher_wine(ctx.folder) if own_wine else None
        # Only --prefix names the prefix: a player's shell need not set one.
        env = {k: v for k, v in desktop.env.items() if k != "WINEPREFIX"}

        def run(exe):
            command = [os.path.join(SCRIPTS, "run"), "--prefix", desktop.prefix, "--exe", exe]
            with open(os.path.join(ctx.folder, "run.log"), "w") as log:
                process = subprocess.Popen(command + (["--wine", wine] if wine else []), env=env, cwd=ctx.folder,
                                           stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                                           preexec_fn=as_in_a_terminal)
            # Started first, Brelvox's Wine starts the server: nothing else
            # may reach the prefix before it does.
            wait_until(lambda: desktop.server_pid() or process.poll() is not None, 20, "a Wine server in the prefix")
            return process

        ctx.at_close(desktop.test_server)
        desktop.server_of_programs()
        game = ctx.game(wine=wine) if game_first else None
        other = bystander(ctx) if beside_another_brelvox_exe else None
        app = ctx.brelvox()
        view = app.start(launch=run)
        assign_hotkey(ctx, app, view, 1, "ctrl+F1", "Ctrl + F1")
        switch_on(app)
        game = game or ctx.game(wine=wine)
        game.focus()
        # Ctrl let go within milliseconds of F1, as a player in a hurry does,
        # at moments spread over the shout's first keys: under Wine a release
        # can land between the shout's own Ctrl and V, which must still reach
        # the game as Ctrl+V. Pressed a second apart, the player's pace.
        for number, after_ms in enumerate(LET_GO_AFTER_MS, start=1):
            ctx.screen.chord_let_go_quickly("ctrl", "F1", after_ms, pause_ms=1000)
            game.wait_records(number)
        records = game.send_marker()
        ctx.screenshot()
        expect(records == [("all", "Linux 上一起上")] * len(LET_GO_AFTER_MS), f"messages in the game: {records}")
        if own_wine:
            started = started_through(wine)
            expect({"brelvox.exe", "chat_game.exe"} <= set(started),
                   f"programs started through the launcher's Wine: {started}")

        server = desktop.server_pid()
        end(app)
        ctx.screen.wait_for_no_window(ui_text("kCaption"))
        expect(game.process.poll() is None, "the game ended with Brelvox")
        expect(other is None or other.process.poll() is None, "another program named brelvox.exe ended with Brelvox")
        expect(desktop.server_pid() == server, f"the Wine server {server} did not outlive Brelvox")
        # Closed as by its close box, whichever way it was ended: the hotkey
        # assigned in this run is stored.
        stored = {k: v for k, v in bvset.read(app.settings_path).get("VKCFG", {}).items() if k.startswith("S1")}
        expect(stored == CTRL_F1, f"S1 in VKCFG after Brelvox ended: {stored}")
        game.focus()
        after = game.send_marker()
        expect(after == records + [("allies", "")], f"messages in the game after Brelvox ended: {after}")
    return scenario


SCENARIOS = [
    ("game-prefix-game-first-shouts", game_prefix_scenario(game_first=True, own_wine=False, end=exit_by_button)),
    ("game-prefix-brelvox-first-launcher-wine-ctrl-c-shouts",
     game_prefix_scenario(game_first=False, own_wine=True, end=interrupt)),
    ("game-prefix-ctrl-c-beside-another-brelvox-exe",
     game_prefix_scenario(game_first=True, own_wine=False, end=interrupt, beside_another_brelvox_exe=True)),
]
