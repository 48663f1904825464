#!/usr/bin/python3
"""Shout benchmarks: what a shout costs beyond its fixed pauses (on the fake
desktop, and under Wine with the real shout thread, clipboard and SendInput,
side by side with a plain Win32 floor doing the same work for a line), and how long a
hotkey pressed in the game, its Ctrl still held, takes to reach the game's
first key and to send the message; and what Brelvox costs every key the
player types (an X key press to the game's WM_KEYDOWN).

Usage: run_shout.py NATIVE_BUILD WIN64_BUILD [I686_BUILD [PART...]]
  PART: fake, wine, hotkey or typing (all four when none is named)
The Wine parts run on a private X display with a fresh prefix in
WIN64_BUILD/bench-shout/; the closing table is also written to
WIN64_BUILD/bench-shout/summary.txt."""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "scripts", "lib"))

import builds  # noqa: E402

import bvset  # noqa: E402
from desktop import WINE64, Desktop  # noqa: E402
from programs import Brelvox, ChatGame  # noqa: E402
from scenarios import CTRL_F1, switch_on  # noqa: E402
from bench_tools import Presser, fresh_folder, require, stats  # noqa: E402
from typing_cost import typing_cost  # noqa: E402
from screen import Screen  # noqa: E402
from waits import Failure, wait_until  # noqa: E402

PRESSES = 25
WARM_UP_PRESSES = 3
FIRST_KEY_GOAL_MS = 10.0
SENT_GOAL_MS = 15.0
HOTKEY_TEXT = "大家好，集合！准备推塔 gg 1"
# The prefix's keyboard repeat delay setting (0: 250 ms). The hotkey control
# takes a press as let go only after a quiet pause longer than that delay.
KEYBOARD_DELAY = 0
CTRL_KEYS = {17, 162, 163}
ENTER = 13

summary = []  # (figure, value, goal, verdict)


def run_and_collect(args, env=None, timeout=600):
    """Runs a benchmark program, shows its report and keeps its SUMMARY lines."""
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    text = result.stdout.decode("utf-8", "replace")
    for line in text.splitlines():
        if line.startswith("SUMMARY|"):
            summary.append(tuple(line.split("|")[1:5]))
        else:
            print(line)
    sys.stdout.flush()
    return result.returncode


def key_events(game, with_pastes=False):
    """[(unix microseconds, "down"/"up"/"send", virtual key)] at the stand-in; with
    pastes, also ("paste", microseconds the clipboard took to answer)."""
    return [e for e in game.times_records() if with_pastes or e[1] != "paste"]


def describe(kind):
    what, vk = kind
    name = "Ctrl" if vk in CTRL_KEYS else "Enter" if vk == ENTER else chr(vk) if 65 <= vk <= 90 else f"VK {vk}"
    return f"{name} key-{what}"


# --- 1 (a): the fake desktop ---------------------------------------------------

def shout_cost_fake(native):
    print("== 1 (a) Shout cost on the fake desktop (native, pauses cost nothing)")
    exe = builds.find(native, "shout_cost_fake")
    if exe is None:
        print(f"not built in {native}: shout_cost_fake")
        summary.append(("shout cost/line, fake desktop", "not measured", "reference", "-"))
        return
    run_and_collect([exe])


# --- 1 (b): under Wine ------------------------------------------------------------

def shout_cost_wine(desktop, screen, win64, work):
    print("\n== 1 (b) Shout cost under Wine (real shout thread, clipboard and SendInput, keys to the stand-in's "
          "window), against a floor doing a line's same work")
    bench = require(win64, "shout_cost_wine.exe")
    folder = fresh_folder(os.path.join(work, "cost"))
    game = ChatGame(screen, require(win64, "chat_game.exe"), folder)
    try:
        game.start()
        game.focus()
        code = run_and_collect([WINE64, bench, desktop.windows_path(game.log)], env=desktop.env, timeout=400)
        if code != 0:
            summary.append(("shout cost/line, Wine", "failed", "< 1 ms", "not measured"))
    finally:
        game.kill()


# --- 2: hotkey to chat ------------------------------------------------------------

def hotkey_to_chat(desktop, screen, native, win64, work):
    print("\n== 2 Hotkey to chat under Wine: Ctrl+F1 pressed through X with the stand-in in front, "
          "brelvox.exe shouting a one-line text")
    presser_exe = builds.find(native, "shout_xtest_press")
    if presser_exe is None:
        print(f"not built in {native} (libXtst missing?): shout_xtest_press")
        summary.append(("hotkey to first key", "not measured", f"< {FIRST_KEY_GOAL_MS:g} ms", "not measured"))
        return
    folder = fresh_folder(os.path.join(work, "hotkey"))
    bvset.write(os.path.join(folder, "bvset.ini"), {
        "喊话": bvset.schemes(5),
        "HH1": {"N1": HOTKEY_TEXT},
        "VKCFG": CTRL_F1,
    })
    app = Brelvox(screen, require(win64, "brelvox.exe"), folder)
    game = ChatGame(screen, require(win64, "chat_game.exe"), folder)
    presser = None
    try:
        app.start()
        switch_on(app)
        game.start()
        game.focus()
        presser = Presser(presser_exe, desktop.env)
        # The hotkey control counts a press once until its key is seen up, or,
        # where the key never reads down (Wine), until it has been quiet for
        # longer than the repeat delay, polled every 30 ms. The next press
        # waits for that after the message, plus a margin for the timer.
        quiet_s = (250 * (KEYBOARD_DELAY + 1) + 30 + 30 + 150) / 1000
        samples, ignored, messages = [], 0, 0
        for press in range(WARM_UP_PRESSES + PRESSES):
            before = len(key_events(game))
            presser.key("down", "Control_L")
            wait_until(lambda: any(k == "down" and vk in CTRL_KEYS for _, k, vk in key_events(game)[before:]), 5,
                       "the game to see Ctrl down")
            ours = len(key_events(game))
            t0 = presser.key("down", "F1")
            try:
                wait_until(lambda: len(game.records()) > messages, 5, "the shout's message in the game",
                           interval=0.01)
                messages += 1
            except Failure:
                ignored += 1
            presser.key("up", "F1")
            presser.key("up", "Control_L")
            # Wait until the game saw our F1 release: everything of the shout is logged before it.
            wait_until(lambda: any(k == "up" and vk == 112 for _, k, vk in key_events(game)[before:]), 5,
                       "the game to see F1 up")
            # The shout's keys: after our Ctrl press, before our F1 release.
            events = key_events(game)[ours:]
            events = events[:next(i for i, e in enumerate(events) if e[1:] == ("up", 112))]
            sent = next((e for e in events if e[1] == "send"), None)
            if sent is not None:
                wait_until(lambda: time.time() * 1e6 - sent[0] > quiet_s * 1e6, quiet_s + 1,
                           "the hotkey control's quiet pause")
            if press < WARM_UP_PRESSES or sent is None:
                continue
            first = next(e for e in events if e[1] != "send")
            enter = next((e for e in events if e[1] == "down" and e[2] == ENTER), None)
            paste = next((e for e in key_events(game, with_pastes=True)[ours:] if e[1] == "paste"), None)
            samples.append({"first": (first[0] - t0) / 1000, "first_kind": first[1:],
                            "enter": (enter[0] - t0) / 1000 if enter else None,
                            "sent": (sent[0] - t0) / 1000,
                            "steps": [(describe(e[1:]) if e[1] != "send" else "message sent", (e[0] - t0) / 1000)
                                      for e in events[:events.index(sent) + 1]],
                            "paste": paste[2] / 1000 if paste else None})
        records = game.records()
        wrong = [r for r in records if r != ("allies", HOTKEY_TEXT)]
    finally:
        if presser is not None:
            presser.close()
        game.kill()
        app.kill()

    kinds = {}
    for s in samples:
        kinds[describe(s["first_kind"])] = kinds.get(describe(s["first_kind"]), 0) + 1
    first = stats([s["first"] for s in samples])
    enter = stats([s["enter"] for s in samples if s["enter"] is not None])
    sent = stats([s["sent"] for s in samples])
    print(f"  presses measured: {len(samples)} (after {WARM_UP_PRESSES} warm-up); presses without a message: "
          f"{ignored}; messages not as typed: {len(wrong)}")
    print(f"  first key the game received: {', '.join(f'{k} ({n}x)' for k, n in kinds.items())}")
    early = [s for s in samples if s["first"] <= 0]
    if early:
        print(f"  WARNING: {len(early)} presses reached the game before they were made: the two clocks differ")
    print(f"  {'from the X key press to':34} {'n':>4} {'median':>8} {'p10':>8} {'p90':>8} {'min':>8} {'max':>8}  "
          f"{'/goal':>6}   (ms)")
    for name, s in (("the first key in the game", first), ("the first Enter in the game", enter),
                    ("the message sent", sent)):
        if s is None:
            print(f"  {name:34} no samples")
            continue
        print(f"  {name:34} {s['n']:4} {s['median']:8.2f} {s['p10']:8.2f} {s['p90']:8.2f} {s['min']:8.2f} "
              f"{s['max']:8.2f}  {s['median'] / FIRST_KEY_GOAL_MS:5.2f}x")
    # Where the time goes: each event at the game, for the presses whose
    # events came in the usual order.
    orders = {}
    for s in samples:
        orders.setdefault(tuple(name for name, _ in s["steps"]), []).append(s)
    if orders:
        order, usual = max(orders.items(), key=lambda item: len(item[1]))
        print(f"  at the game, from the X key press (medians of the {len(usual)} presses in this order, ms):")
        previous = 0.0
        for i, name in enumerate(order):
            at = stats([s["steps"][i][1] for s in usual])["median"]
            print(f"    {name:20} {at:8.2f}   +{at - previous:6.2f}")
            previous = at
        pastes = stats([s["paste"] for s in usual if s["paste"] is not None])
        if pastes:
            print(f"    (the game's paste: the clipboard answered in {pastes['median']:.2f} ms, p90 {pastes['p90']:.2f})")
    if first is None:
        summary.append(("hotkey to first key", "no samples", f"< {FIRST_KEY_GOAL_MS:g} ms", "not measured"))
        return
    met = first["median"] < FIRST_KEY_GOAL_MS
    print(f"  Goal: the first key within {FIRST_KEY_GOAL_MS:g} ms of the press: {'met' if met else 'NOT met'} "
          f"(median {first['median']:.2f} ms, p90 {first['p90']:.2f} ms)")
    summary.append((f"hotkey to first key (median of {first['n']}, p90 {first['p90']:.2f} ms)",
                    f"{first['median']:.2f} ms", f"< {FIRST_KEY_GOAL_MS:g} ms", "met" if met else "not met"))
    if sent is not None:
        sent_met = sent["median"] <= SENT_GOAL_MS
        print(f"  Goal: the message sent within {SENT_GOAL_MS:g} ms of the press: {'met' if sent_met else 'NOT met'} "
              f"(median {sent['median']:.2f} ms, p90 {sent['p90']:.2f} ms)")
        summary.append((f"hotkey to message sent (median of {sent['n']}, p90 {sent['p90']:.2f} ms)",
                        f"{sent['median']:.2f} ms", f"<= {SENT_GOAL_MS:g} ms", "met" if sent_met else "not met"))


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    native, win64 = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    parts = set(argv[4:]) or {"fake", "wine", "hotkey", "typing"}
    work = os.path.join(win64, "bench-shout")
    os.makedirs(work, exist_ok=True)
    started = time.monotonic()

    if "fake" in parts:
        shout_cost_fake(native)

    desktop = Desktop(os.path.join(work, "desktop"))
    try:
        desktop.start()
        subprocess.run([WINE64, "reg", "add", "HKCU\\Control Panel\\Keyboard", "/v", "KeyboardDelay", "/t", "REG_SZ",
                        "/d", str(KEYBOARD_DELAY), "/f"], env=desktop.env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        print(f"\n(private display {desktop.display}, fresh prefix ready in {time.monotonic() - started:.0f} s)")
        screen = Screen(desktop, require(win64, "e2e_probe.exe"))
        wine_parts = {"wine": lambda: shout_cost_wine(desktop, screen, win64, work),
                      "hotkey": lambda: hotkey_to_chat(desktop, screen, native, win64, work),
                      "typing": lambda: summary.extend(typing_cost(desktop, screen, native, win64, work))}
        for name, part in wine_parts.items():
            if name not in parts:
                continue
            try:
                part()
            except Failure as error:
                print(f"  FAILED: {error}")
                summary.append(("(a part failed)", str(error)[:60], "-", "not measured"))
    finally:
        desktop.stop()

    rows = [("figure", "value", "goal", "met")] + summary
    widths = [max(len(r[i]) for r in rows) for i in range(4)]
    table = "\n".join("  ".join(cell.ljust(w) for cell, w in zip(row, widths)).rstrip() for row in rows)
    print(f"\n== Summary (shout benchmarks, {time.monotonic() - started:.0f} s)\n{table}")
    with open(os.path.join(work, "summary.txt"), "w") as f:
        f.write(table + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
