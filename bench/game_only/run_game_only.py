#!/usr/bin/python3
"""Runs game_only_latency_wine.exe on a private X display with a fresh
prefix in WIN64_BUILD/bench-game-only/.

Usage: run_game_only.py NATIVE_BUILD WIN64_BUILD [I686_BUILD] [ROUNDS]"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

from desktop import WINE64, Desktop  # noqa: E402


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    win64 = os.path.abspath(argv[2])
    rounds = argv[4] if len(argv) > 4 else "50"
    bench = os.path.join(win64, "bench", "game_only_latency_wine.exe")
    if not os.path.exists(bench):
        print(f"game_only_latency_wine.exe is not built: {bench}")
        return 1
    desktop = Desktop(os.path.join(win64, "bench-game-only", "desktop"))
    try:
        desktop.start()
        return subprocess.run([WINE64, bench, rounds], env=desktop.env, timeout=600).returncode
    finally:
        desktop.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
