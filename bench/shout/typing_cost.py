"""What Brelvox costs every key the player types: from an X key press
(XTest) to the stand-in game's WM_KEYDOWN, with the stand-in in front,

  - without Brelvox,
  - with a program that holds an empty low-level keyboard hook (the floor of
    any hook: every key on the desktop waits for every such hook),
  - with Brelvox, shouting on (no shout running),
  - with Brelvox, shouting on with the game-only option,

on a quiet machine and with every processor kept busy by a process that only
spins. The setups take turns in rounds, so that a drift of the machine
falls on all of them alike."""

import multiprocessing
import os
import time

import bvset
from bench_tools import Presser, fresh_folder, require, stats
from programs import Brelvox, ChatGame, kill_group
from scenarios import CTRL_F1, switch_on
from waits import Failure, wait_until

PRESSES = 300  # measured per setup and load
ROUNDS = 3
WARM_UP = 5  # per round, not measured
KEY, VK = "a", 0x41
# Goals: with shouting on and no shout running, nothing added; with the
# game-only option where a hook is needed, at most the empty hook's cost.
NOTHING_ADDED = 1.05
AT_MOST_A_HOOK = 1.10

NONE, EMPTY_HOOK, SHOUTING, GAME_ONLY = ("without Brelvox", "an empty hook", "Brelvox, shouting on",
                                         "Brelvox, game-only")


class GameKeys:
    """The stand-in's key messages as they come, read on from where the last
    look ended: (unix microseconds, "down"/"up", virtual key)."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.rest = ""
        self.events = []

    def read(self):
        if os.path.exists(self.path):
            with open(self.path, encoding="utf-8") as f:
                f.seek(self.offset)
                text = self.rest + f.read()
                self.offset = f.tell()
            *lines, self.rest = text.split("\n")
            for line in lines:
                row = line.split("\t")
                if len(row) == 3 and row[1] in ("down", "up"):
                    self.events.append((int(row[0]), row[1], int(row[2])))
        return self.events

    def wait(self, kind, since, timeout=5):
        deadline = time.monotonic() + timeout
        while True:
            for event in self.read()[since:]:
                if event[1] == kind and event[2] == VK:
                    return event
            if time.monotonic() > deadline:
                raise Failure(f"the stand-in did not see {KEY} {kind} within {timeout} s")
            time.sleep(0.001)


def spin():
    while True:
        pass


def measure(presser, keys, count):
    samples = []
    for press in range(WARM_UP + count):
        since = len(keys.read())
        pressed = presser.key("down", KEY)
        down = keys.wait("down", since)
        presser.key("up", KEY)
        keys.wait("up", since)
        if press >= WARM_UP:
            samples.append((down[0] - pressed) / 1000)
    return samples


class Setups:
    """Starts each setup beside the stand-in; each start returns its stop."""

    def __init__(self, desktop, screen, win64, work):
        self.desktop, self.screen, self.work = desktop, screen, work
        self.brelvox = require(win64, "brelvox.exe")
        self.empty_hook = require(win64, "empty_hook.exe")

    def start(self, name):
        if name == NONE:
            return lambda: None
        if name == EMPTY_HOOK:
            return self.start_empty_hook()
        return self.start_brelvox(game_only=name == GAME_ONLY)

    def start_empty_hook(self):
        folder = fresh_folder(os.path.join(self.work, "empty-hook"))
        ready = os.path.join(folder, "hook.ready")
        process = self.desktop.launch(self.empty_hook, [self.desktop.windows_path(ready)], cwd=folder)
        wait_until(lambda: os.path.exists(ready) or process.poll() is not None, 20, "the empty hook in place")
        if process.poll() is not None:
            raise Failure(f"empty_hook.exe ended with code {process.returncode}")
        return lambda: kill_group(process)

    def start_brelvox(self, game_only):
        folder = fresh_folder(os.path.join(self.work, "game-only" if game_only else "shouting"))
        settings = {"喊话": bvset.schemes(5), "HH1": {"N1": "gg"}, "VKCFG": CTRL_F1}
        if game_only:
            settings["Brelvox"] = {"OnlyInGame": "1"}
        bvset.write(os.path.join(folder, "bvset.ini"), settings)
        app = Brelvox(self.screen, self.brelvox, folder)
        app.start()
        switch_on(app)
        return app.kill


def run_load(setups, game, presser, keys, busy):
    spinners = [multiprocessing.Process(target=spin, daemon=True) for _ in range(os.cpu_count() if busy else 0)]
    for spinner in spinners:
        spinner.start()
    samples = {name: [] for name in (NONE, EMPTY_HOOK, SHOUTING, GAME_ONLY)}
    try:
        for _ in range(ROUNDS):
            for name in samples:
                stop = setups.start(name)
                try:
                    game.focus()
                    samples[name] += measure(presser, keys, PRESSES // ROUNDS)
                finally:
                    stop()
    finally:
        for spinner in spinners:
            spinner.terminate()
    return {name: stats(values) for name, values in samples.items()}


def report(load, figures):
    none, hook = figures[NONE], figures[EMPTY_HOOK]
    print(f"\n  {load}: from the X key press to the game's WM_KEYDOWN (ms)")
    print(f"  {'':22} {'n':>4} {'median':>8} {'p90':>8} {'p99':>8} {'max':>8}   "
          f"{'median, p90 / without':>22}   {'/ empty hook':>13}")
    for name, s in figures.items():
        print(f"  {name:22} {s['n']:4} {s['median']:8.3f} {s['p90']:8.3f} {s['p99']:8.3f} {s['max']:8.3f}   "
              f"{s['median'] / none['median']:10.2f} {s['p90'] / none['p90']:10.2f}   "
              f"{s['median'] / hook['median']:6.2f} {s['p90'] / hook['p90']:6.2f}")


def verdicts(load, figures, judged):
    """The goals hold on a quiet machine; on a busy one the rows are context."""
    none, hook = figures[NONE], figures[EMPTY_HOOK]
    shouting, game_only = figures[SHOUTING], figures[GAME_ONLY]
    added = max(shouting["median"] / none["median"], shouting["p90"] / none["p90"])
    over_hook = game_only["median"] / hook["median"]
    return [
        (f"typing, {load}: shouting on against no Brelvox (median {shouting['median']:.2f} / "
         f"{none['median']:.2f} ms, p90 {shouting['p90']:.2f} / {none['p90']:.2f} ms)",
         f"{added:.2f}", f"<= {NOTHING_ADDED:g}" if judged else "-",
         ("met" if added <= NOTHING_ADDED else "not met") if judged else "-"),
        (f"typing, {load}: game-only against an empty hook (median {game_only['median']:.2f} / "
         f"{hook['median']:.2f} ms)", f"{over_hook:.2f}", f"<= {AT_MOST_A_HOOK:g}" if judged else "-",
         ("met" if over_hook <= AT_MOST_A_HOOK else "not met") if judged else "-"),
    ]


def typing_cost(desktop, screen, native, win64, work):
    """Prints the figures; returns the summary's rows."""
    print(f"\n== 4 Typing under Wine: what each key the player types costs, {PRESSES} presses of {KEY!r} per "
          f"setup and load, in {ROUNDS} rounds")
    presser_exe = require(native, "shout_xtest_press")
    folder = fresh_folder(os.path.join(work, "typing"))
    setups = Setups(desktop, screen, win64, work)
    game = ChatGame(screen, require(win64, "chat_game.exe"), folder)
    keys = GameKeys(game.times)
    presser = None
    rows = []
    try:
        game.start()
        presser = Presser(presser_exe, desktop.env)
        for load, busy in (("quiet", False), (f"{os.cpu_count()} processors busy", True)):
            figures = run_load(setups, game, presser, keys, busy)
            report(load, figures)
            rows += verdicts(load, figures, judged=not busy)
    finally:
        if presser is not None:
            presser.close()
        game.kill()
    return rows
