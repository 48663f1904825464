"""Start-up, memory, settings load and idle of the real brelvox.exe under
Wine, each beside the floor: a plain Win32 program that shows the same
window (bench/startup/floor_window.cpp), and, for scale, a program that shows
one empty window (bench/startup/minimal_window.cpp). All run on a private X
desktop (Xvfb, IceWM, a fresh Wine prefix) made by tests/e2e/desktop.py.

Usage: bench/run-startup NATIVE_BUILD WIN64_BUILD I686_BUILD [--explain] [PART...]
  PART         startup, footprint (with idle), settings; all when none given
  --explain    also one traced start of brelvox.exe and of the floor (where
               the time goes) and brelvox.exe's memory beside the floor's by
               mapping (where the memory goes)
  WIN64_BUILD  brelvox.exe, bench_floor_window.exe, bench_minimal_window.exe,
               startup_probe.exe, chat_game.exe and e2e_probe.exe
  I686_BUILD   the release brelvox.exe (size and imported DLLs)

Everything is kept under WIN64_BUILD/bench-startup/; the summary table is
also written to WIN64_BUILD/bench-startup/summary.txt.

  1. start-up: from just before CreateProcess to the main window shown with
     its scheme list filled and answering messages (polled from inside Wine
     by startup_probe), alternating runs, medians; goal: at most 1.1 times
     the floor. First the two windows' trees are compared: the floor must
     show the same windows.
  2. footprint: private memory after start, settled (goal: at most 1.1 times
     the floor's) and after 1,000 shouts (goal: no growth); the i686
     program's size and its imported DLLs.
  3. settings: start-up with 1000 schemes of eight 500-character texts
     against the same with 5 schemes (and, for scale, 5 of short texts).
  4. idle: context switches of the Linux processes over 10 s, brelvox.exe
     shown with shouting on beside the floor shown."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "scripts", "lib"))
sys.path.insert(0, HERE)

import builds  # noqa: E402
import bvset  # noqa: E402
import explain  # noqa: E402
from desktop import WINE64, Desktop  # noqa: E402
from screen import Screen  # noqa: E402
from waits import Failure  # noqa: E402

RUNS = 11                  # per program, after one warm-up start each
START_GOAL = 1.1           # brelvox / floor start-up
MEMORY_GOAL = 1.1          # brelvox / floor private memory after start
SHOUTS = 1000
WARM_SHOUTS = 100          # first allocations (clipboard, key buffers) happen here
IDLE_SECONDS = 10
IDLE_TOLERANCE = 20        # context switches over the window: Wine's own threads' stray wake-ups
MEMORY_NOISE = 64 * 1024   # bytes: a floor for noise; readings at rest agree to the page, and a leak of
                           # 73 bytes a shout would pass it over 900 shouts
# A control counts one press until a quiet pause longer than the keyboard
# repeat delay (250 ms with KeyboardDelay 0, plus one 30 ms poll) tells it the
# key was let go; 0 lets the probe press a slot again after twice that.
SLOT_GAP_MS = 0

TITLE = "Brelvox"          # brelvox.exe's and the floor's
MIN_TITLE = "Minimal Window"
GAME_TITLE = "Chat Game"
SCHEMES = 5                # the floor shows these settings' texts
PROGRAMS = {"brelvox": "brelvox.exe", "floor": "bench_floor_window.exe", "minimal": "bench_minimal_window.exe",
            "probe": "startup_probe.exe", "game": "chat_game.exe", "screen": "e2e_probe.exe"}


def fields(line):
    return dict(item.split("=", 1) for item in line.split() if "=" in item)


def median(values):
    return statistics.median(values) if values else float("nan")


def control_tree(text):
    """The lines of startup_probe's tree without what a web-browser control
    makes inside its host (it comes and goes with the page)."""
    kept, inside = [], None
    for line in text.splitlines():
        if "|" not in line:
            continue
        depth = int(line.split("|", 1)[0])
        if inside is not None and depth > inside:
            continue
        inside = depth if line.split("|")[1].lower() == "static" else None
        kept.append(line)
    return kept


class Bench:
    def __init__(self, win64, i686, explaining):
        self.win64 = win64
        self.explaining = explaining
        self.root = os.path.join(win64, "bench-startup")
        self.apps = os.path.join(self.root, "apps")
        self.exes = builds.find_all(win64, PROGRAMS)
        self.i686_exe = builds.find(i686, "brelvox.exe") if i686 and os.path.isdir(i686) else None
        self.desktop = Desktop(self.root)
        self.summary = []  # (figure, value, goal, verdict)

    # --- plumbing ---------------------------------------------------------

    def wine_path(self, path):
        return Desktop.windows_path(path)

    def probe(self, *args, env=None, stderr=None, timeout=180):
        """Runs startup_probe; returns its fields. Its output goes through a
        file: a program it leaves running inherits the descriptor, and a pipe
        would then not end."""
        out = os.path.join(self.root, "probe.out")
        with open(out, "w") as f:
            subprocess.run([WINE64, self.exes["probe"]] + [str(a) for a in args], env=env or self.desktop.env,
                           stdout=f, stderr=stderr or subprocess.DEVNULL, timeout=timeout)
        with open(out) as f:
            text = f.read().strip()
        values = fields(text.splitlines()[-1]) if text else {}
        if "error" in values or not values:
            raise Failure(f"startup_probe {' '.join(map(str, args))}: {text or 'no output'}")
        return values

    def app(self, name, exe_key, settings=None):
        folder = os.path.join(self.apps, name)
        os.makedirs(folder, exist_ok=True)
        exe = os.path.join(folder, os.path.basename(self.exes[exe_key]))
        shutil.copy2(self.exes[exe_key], exe)
        if settings is not None:
            bvset.write(os.path.join(folder, "bvset.ini"), settings)
        return exe

    def start(self, exe, title, items, keep=False, **kwargs):
        args = ["start", self.wine_path(exe), title, items] + (["keep"] if keep else [])
        values = self.probe(*args, **kwargs)
        if float(values.get("ready_ms", -1)) < 0:
            raise Failure(f"{os.path.basename(exe)} was not ready within the probe's limit: {values}")
        return values

    def prefix_processes(self, suffix):
        """Linux processes of our prefix whose program path ends with suffix."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    cmd = f.read().split(b"\0")[0].decode("utf-8", "replace").replace("\\", "/").lower()
                with open(f"/proc/{pid}/environ", "rb") as f:
                    env = f.read().split(b"\0")
            except OSError:
                continue
            if cmd.endswith(suffix.lower()) and f"WINEPREFIX={self.desktop.prefix}".encode() in env:
                found.append(int(pid))
        return found

    def linux_pid(self, exe):
        """The Linux process running the Windows program at exe in our prefix."""
        found = self.prefix_processes(f"/{os.path.basename(os.path.dirname(exe))}/{os.path.basename(exe)}")
        return found[0] if found else None

    @staticmethod
    def context_switches(pid):
        """{thread id: (name, voluntary + involuntary)} over the process's threads."""
        threads = {}
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/status") as f:
                    status = dict(line.split(":", 1) for line in f if ":" in line)
            except OSError:
                continue
            threads[tid] = (status["Name"].strip(), int(status["voluntary_ctxt_switches"])
                            + int(status["nonvoluntary_ctxt_switches"]))
        return threads

    def verdict(self, figure, value, goal, met):
        self.summary.append((figure, value, goal, "met" if met is True else ("NOT met" if met is False else "-")))

    # --- set-up -------------------------------------------------------------

    def set_up(self):
        missing = builds.missing(self.exes)
        if missing:
            raise Failure(f"not built in {self.win64}: {', '.join(PROGRAMS[k] for k in missing)}")
        shutil.rmtree(self.apps, ignore_errors=True)
        t0 = time.monotonic()
        self.desktop.start()
        # The shortest repeat delay: a hotkey control takes its next press sooner.
        self.desktop.run([WINE64, "reg", "add", "HKCU\\Control Panel\\Keyboard", "/v", "KeyboardDelay", "/t",
                          "REG_SZ", "/d", "0", "/f"])
        self.screen = Screen(self.desktop, self.exes["screen"])
        # The chat-line stand-in runs throughout, as a player's desktop has
        # programs open: with none, Wine ends its desktop process after a few
        # seconds and the next program to start would pay for a new one.
        game_folder = os.path.join(self.apps, "game")
        os.makedirs(game_folder)
        self.chat_log = os.path.join(game_folder, "chat.log")
        self.game = self.desktop.launch(self.exes["game"], [self.wine_path(self.chat_log)], cwd=game_folder)
        self.screen.wait_for_window(GAME_TITLE)
        managers = self.prefix_processes("services.exe")
        print(f"desktop {self.desktop.display} with a fresh prefix ready in {time.monotonic() - t0:.0f} s; "
              f"load average {os.getloadavg()[0]:.2f}; service managers in the prefix: {len(managers)}", flush=True)
        if len(managers) != 1:
            # Seen with "wineboot -i" on a new prefix: RpcSs then fails to start
            # and every program's first COM calls stall for seconds.
            print("  WARNING: the prefix should have one service manager; start-up figures will be off")

        hotkeys = {}
        for k in range(1, 9):
            hotkeys.update(bvset.hotkey(k, f"Ctrl + F{k}", 111 + k, 2))
        settings = {
            "喊话": bvset.schemes(SCHEMES),
            "HH1": {f"N{k}": f"第{k}句 shout {k}" for k in range(1, 9)},
            "VKCFG": hotkeys,
        }
        self.brelvox = self.app("brelvox", "brelvox", settings)
        self.floor = self.app("floor", "floor")
        self.minimal = self.app("minimal", "minimal")

    # --- 1. start-up ------------------------------------------------------------

    def alternate(self, programs, runs=RUNS, limit_s=None):
        """Starts the programs (each (label, exe, title, items)) in turn, the
        order reversed every round; one warm-up start each is not counted."""
        results = {p[0]: [] for p in programs}
        t0 = time.monotonic()
        for _, exe, title, items in programs:
            self.start(exe, title, items)
        for run in range(runs):
            for label, exe, title, items in (programs if run % 2 == 0 else programs[::-1]):
                results[label].append(self.start(exe, title, items))
            if limit_s is not None and time.monotonic() - t0 > limit_s and run >= 2:
                print(f"  (stopped after {run + 1} rounds: {limit_s} s spent)")
                break
        starts = sum(len(r) for r in results.values()) + len(programs)
        print(f"  ({starts} starts, each closed again, in {time.monotonic() - t0:.0f} s)")
        return results

    def tree(self, exe):
        """The window tree of the program, started and settled, and a picture
        of its client area."""
        run = self.start(exe, TITLE, SCHEMES, keep=True)
        self.settled_memory(run["pid"])
        name = os.path.basename(exe)
        out = os.path.join(self.root, f"tree-{name}.txt")
        with open(out, "w") as f:
            subprocess.run([WINE64, self.exes["probe"], "tree", run["pid"], TITLE], env=self.desktop.env, stdout=f,
                           stderr=subprocess.DEVNULL, timeout=60)
        with open(out, encoding="utf-8", errors="replace") as f:
            text = f.read()
        picture = os.path.join(self.root, f"client-{name}.png")
        client = fields(text.splitlines()[0]).get("client", "") if text else ""
        if client.count(",") == 3:
            left, top, width, height = client.split(",")
            self.desktop.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                              picture])
        self.probe("close", run["pid"], TITLE)
        return control_tree(text), out, picture

    def differing_pixels(self, a, b):
        """How many pixels of two pictures differ; None when they cannot be compared."""
        if not (os.path.exists(a) and os.path.exists(b)):
            return None
        result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True, timeout=60)
        try:
            return int(float(result.stderr.split()[0]))
        except (IndexError, ValueError):
            return None

    def same_window(self):
        """The floor is a floor only while it shows what brelvox.exe shows."""
        ours, our_file, our_picture = self.tree(self.brelvox)
        floors, floor_file, floor_picture = self.tree(self.floor)
        differ = [(a, b) for a, b in zip(ours, floors) if a != b]
        if len(ours) != len(floors):
            differ.append((f"{len(ours)} windows", f"{len(floors)} windows"))
        print(f"  the floor's window tree against brelvox.exe's ({len(ours)} windows, class, styles, place, shown, "
              f"text): {'the same' if not differ else 'DIFFERENT'}")
        for a, b in differ[:8]:
            print(f"    brelvox: {a}\n    floor:   {b}")
        if differ:
            print(f"    (whole trees: {our_file}, {floor_file})")
        # Fonts, colours and what the panels draw show only in the pictures.
        pixels = self.differing_pixels(our_picture, floor_picture)
        print(f"  the two client areas' pictures: {'not compared' if pixels is None else f'{pixels} pixels differ'} "
              f"({our_picture}, {floor_picture})")
        same = not differ and pixels == 0
        self.verdict("the floor shows brelvox.exe's window (tree, picture)",
                     f"{len(differ)} windows, {pixels} pixels differ", "none", same)

    def startup(self):
        print("\n== 1. start-up: process start to the main window shown, list filled, answering messages")
        self.same_window()
        print(f"  load average before: {os.getloadavg()[0]:.2f} on {os.cpu_count()} CPUs")
        results = self.alternate([("brelvox", self.brelvox, TITLE, SCHEMES), ("floor", self.floor, TITLE, SCHEMES),
                                  ("minimal", self.minimal, MIN_TITLE, -1)])
        print(f"  load average after: {os.getloadavg()[0]:.2f}")
        rows = {}
        print(f"  {'program':<10}{'ready ms':>10}{'min':>8}{'max':>8}{'shown ms':>10}")
        for label, runs in results.items():
            ready = [float(r["ready_ms"]) for r in runs]
            rows[label] = median(ready)
            print(f"  {label:<10}{median(ready):>10.0f}{min(ready):>8.0f}{max(ready):>8.0f}"
                  f"{median([float(r['shown_ms']) for r in runs]):>10.0f}")
        ratio = rows["brelvox"] / rows["floor"]
        met = ratio <= START_GOAL
        print(f"  brelvox / floor (medians of {RUNS} runs each): {ratio:.2f}; goal at most {START_GOAL}: "
              f"{'met' if met else 'NOT met'}; brelvox / minimal, for scale: {rows['brelvox'] / rows['minimal']:.2f}")
        self.verdict("start-up brelvox / floor (median ms)",
                     f"{rows['brelvox']:.0f} / {rows['floor']:.0f} = {ratio:.2f}", f"<= {START_GOAL}", met)
        self.verdict("start-up brelvox / minimal, for scale",
                     f"{rows['brelvox']:.0f} / {rows['minimal']:.0f} = {rows['brelvox'] / rows['minimal']:.2f}", "-",
                     None)
        if self.explaining:
            explain.startup(self, [("brelvox", self.brelvox, TITLE, SCHEMES), ("floor", self.floor, TITLE, SCHEMES)])

    # --- 2. footprint ---------------------------------------------------------------

    def memory(self, pid):
        """PrivateUsage; where Wine leaves it 0 (Wine 8 does), PagefileUsage:
        Windows fills both with the process's commit charge, Wine the latter
        with the Linux process's anonymous resident and swapped memory."""
        values = self.probe("memory", pid)
        private = int(values["private"])
        if private == 0:
            self.memory_field = "PagefileUsage (PrivateUsage reads 0 under this Wine)"
            return int(values["pagefile"])
        self.memory_field = "PrivateUsage"
        return private

    def settled_memory(self, pid, limit_s=5):
        """The reading once two in a row, 200 ms apart, agree: what a
        program does right after its window is shown (brelvox.exe's tray icon
        and banner) is counted."""
        last, end = self.memory(pid), time.monotonic() + limit_s
        while time.monotonic() < end:
            time.sleep(0.2)
            now = self.memory(pid)
            if now == last:
                return now
            last = now
        return last

    def chat_lines(self):
        if not os.path.exists(self.chat_log):
            return 0
        with open(self.chat_log, "rb") as f:
            return f.read().count(b"\n")

    def footprint(self):
        print("\n== 2. footprint: private memory (PROCESS_MEMORY_COUNTERS_EX.PrivateUsage) under Wine")
        minimal_run = self.start(self.minimal, MIN_TITLE, -1, keep=True)
        minimal_private = self.settled_memory(minimal_run["pid"])
        self.probe("close", minimal_run["pid"], MIN_TITLE)
        self.floor_run = self.start(self.floor, TITLE, SCHEMES, keep=True)
        floor_private = self.settled_memory(self.floor_run["pid"])

        run = self.start(self.brelvox, TITLE, SCHEMES, keep=True)
        self.brelvox_pid = run["pid"]
        started = self.settled_memory(self.brelvox_pid)
        linux = (self.linux_pid(self.brelvox), self.linux_pid(self.floor))
        if self.explaining and None not in linux:
            explain.memory(*linux)
        # Once: a second click would turn it off again.
        if self.probe("switch-on", self.brelvox_pid, TITLE)["checked"] != "1":
            raise Failure("the shouting switch did not turn on")
        self.screen.focus(GAME_TITLE)
        idle_a = self.memory(self.brelvox_pid)
        idle_b = self.memory(self.brelvox_pid)
        before = self.chat_lines()
        warm = self.probe("shout", self.brelvox_pid, self.wine_path(self.chat_log), WARM_SHOUTS, SLOT_GAP_MS)
        after_warm = self.memory(self.brelvox_pid)
        rest = self.probe("shout", self.brelvox_pid, self.wine_path(self.chat_log), SHOUTS - WARM_SHOUTS, SLOT_GAP_MS,
                          timeout=600)
        after = self.memory(self.brelvox_pid)
        logged = self.chat_lines() - before
        shouts_ms = float(warm["elapsed_ms"]) + float(rest["elapsed_ms"])
        missed = int(warm["missed"]) + int(rest["missed"])

        kib = lambda b: f"{b / 1024:,.0f} KiB"  # noqa: E731
        print(f"  figure: {self.memory_field}")
        noise = max(MEMORY_NOISE, abs(idle_b - idle_a))
        growth = after - after_warm
        print(f"  minimal program after start, for scale      {kib(minimal_private):>12}")
        print(f"  the floor after start                       {kib(floor_private):>12}")
        print(f"  brelvox.exe after start                     {kib(started):>12}   "
              f"({started / floor_private:.2f} x the floor, {started / minimal_private:.2f} x the minimal program)")
        print(f"  brelvox.exe with shouting on, idle          {kib(idle_a):>12}, {kib(idle_b)} a moment later")
        print(f"  brelvox.exe after {WARM_SHOUTS} shouts                  {kib(after_warm):>12}")
        print(f"  brelvox.exe after {SHOUTS} shouts                 {kib(after):>12}")
        print(f"  shouts: {logged} chat messages logged by the stand-in for {SHOUTS} shouts asked "
              f"({missed} presses ignored) in {shouts_ms / 1000:.1f} s, over {rest['slots']} slots of one hotkey window, "
              f"each pressed again after {rest['gap_ms']} ms (repeat delay {rest['repeat_delay_ms']} ms)")
        print(f"  growth over the last {SHOUTS - WARM_SHOUTS} shouts: {growth / 1024:+,.0f} KiB "
              f"({growth / (SHOUTS - WARM_SHOUTS):+.0f} bytes a shout); since the start: "
              f"{(after - started) / 1024:+,.0f} KiB; noise taken as {noise / 1024:.0f} KiB")
        grew_ok = growth <= noise and logged == SHOUTS
        print(f"  goal, no growth beyond noise: {'met' if grew_ok else 'NOT met'}"
              + ("" if logged == SHOUTS else f" (only {logged} of {SHOUTS} shouts arrived)"))
        self.verdict("private memory after start: brelvox / floor",
                     f"{kib(started)} / {kib(floor_private)} = {started / floor_private:.2f}",
                     f"<= {MEMORY_GOAL}", started / floor_private <= MEMORY_GOAL)
        self.verdict("private memory after start: brelvox / minimal, for scale",
                     f"{kib(started)} / {kib(minimal_private)} = {started / minimal_private:.2f}", "-", None)
        self.verdict(f"private memory growth over shouts {WARM_SHOUTS + 1}..{SHOUTS} ({logged} logged)",
                     f"{growth / 1024:+,.0f} KiB", f"<= noise ({noise / 1024:.0f} KiB)", grew_ok)
        self.release_facts()

    def release_facts(self):
        if self.i686_exe is None:
            print("  i686 release brelvox.exe: not found in I686_BUILD")
            self.verdict("i686 brelvox.exe", "not built", "-", None)
            return
        size = os.path.getsize(self.i686_exe)
        dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", self.i686_exe], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout
        dlls = sorted({m.strip() for m in re.findall(r"DLL Name:\s*(\S+)", dump)}, key=str.lower)
        # Windows' own libraries; the C runtime is linked in, so no MinGW or
        # MSVC runtime DLL may appear.
        system = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "ole32.dll",
                  "oleaut32.dll", "comctl32.dll", "msvcrt.dll", "comdlg32.dll", "shlwapi.dll", "uuid.dll",
                  "version.dll", "imm32.dll", "winmm.dll", "ws2_32.dll", "uxtheme.dll", "psapi.dll", "ntdll.dll",
                  "api-ms-win-crt-runtime-l1-1-0.dll"}
        foreign = [d for d in dlls if d.lower() not in system]
        print(f"  i686 release brelvox.exe: {size:,} bytes ({size / 1024:.0f} KiB), {self.i686_exe}")
        print(f"  imports: {', '.join(dlls)}")
        print(f"  all of them the system's own: {'yes' if not foreign else 'NO: ' + ', '.join(foreign)}")
        self.verdict("i686 brelvox.exe size", f"{size / 1024:.0f} KiB", "-", None)
        self.verdict("i686 imports only system DLLs", f"{len(dlls)} DLLs" + (f", not: {' '.join(foreign)}"
                     if foreign else ""), "all system", not foreign)

    # --- 4. idle ------------------------------------------------------------------------

    def idle(self):
        print(f"\n== 4. idle: context switches of the Linux process over {IDLE_SECONDS} s, window shown")
        pids = {"brelvox": self.linux_pid(self.brelvox), "floor": self.linux_pid(self.floor)}
        if None in pids.values():
            raise Failure(f"Linux processes not found: {pids}")
        # The hotkey controls' release checks end a quiet pause after the last press.
        time.sleep(1)
        before = {k: self.context_switches(p) for k, p in pids.items()}
        time.sleep(IDLE_SECONDS)
        after = {k: self.context_switches(p) for k, p in pids.items()}
        totals = {}
        for label in pids:
            per_thread = []
            for tid, (name, count) in after[label].items():
                was = before[label].get(tid, (name, 0))[1]
                per_thread.append((count - was, tid, name))
            per_thread.sort(reverse=True)
            totals[label] = sum(d for d, _, _ in per_thread)
            busy = ", ".join(f"{name or tid} {d}" for d, tid, name in per_thread if d > 0) or "none"
            print(f"  {label:<8} pid {pids[label]:>6}, {len(per_thread)} threads: {totals[label]:>5} switches "
                  f"({totals[label] / IDLE_SECONDS:.1f}/s); threads that woke: {busy}")
        met = totals["brelvox"] <= totals["floor"] + IDLE_TOLERANCE
        print(f"  brelvox (shouting on) wakes no more than the floor (tolerance {IDLE_TOLERANCE} "
              f"for Wine's own threads): {'yes, met' if met else 'NO, not met'}")
        self.verdict(f"idle context switches over {IDLE_SECONDS} s: brelvox / floor",
                     f"{totals['brelvox']} / {totals['floor']}", f"<= floor + {IDLE_TOLERANCE}", met)
        self.probe("close", self.floor_run["pid"], TITLE)
        self.probe("close", self.brelvox_pid, TITLE)

    # --- 3. settings ----------------------------------------------------------------

    @staticmethod
    def long_text(scheme, slot, length=500):
        piece = f"方案{scheme}第{slot}句：集合 rally at base {scheme}-{slot}，注意补给 supply! "
        return (piece * (length // len(piece) + 1))[:length]

    def settings_file(self, count):
        sections = {"喊话": bvset.schemes(count)}
        for n in range(1, count + 1):
            sections[f"HH{n}"] = {f"N{k}": self.long_text(n, k) for k in range(1, 9)}
        return sections

    def settings(self):
        print("\n== 3. settings: start-up with 1000 schemes of eight 500-character texts against 5 such schemes")
        large = self.app("settings-1000", "brelvox", self.settings_file(1000))
        small = self.app("settings-5", "brelvox", self.settings_file(5))
        size = os.path.getsize(os.path.join(os.path.dirname(large), "bvset.ini"))
        print(f"  bvset.ini of 1000 schemes: {size / 1e6:.1f} MB; beside them, for scale, 5 schemes with short "
              "texts (test 1's file)")
        try:
            results = self.alternate([("1000", large, TITLE, 1000), ("5", small, TITLE, 5),
                                      ("5 short", self.brelvox, TITLE, SCHEMES)], limit_s=200)
        except Failure as error:
            # A settings layer that reads the file once per value takes minutes here.
            print(f"  {error}")
            self.verdict("start-up 1000 big schemes / 5", "not ready within 60 s", "none set", None)
            return
        medians = {label: median([float(r["ready_ms"]) for r in runs]) for label, runs in results.items()}
        n = min(len(runs) for runs in results.values())
        big, few, short = medians["1000"], medians["5"], medians["5 short"]
        print(f"  1000 schemes: {big:.0f} ms, 5 schemes: {few:.0f} ms, 5 schemes with short texts: {short:.0f} ms "
              f"(medians of {n} runs each)")
        print(f"  ratio 1000 / 5: {big / few:.2f} ({big - few:+.0f} ms); the first scheme's eight long texts "
              f"against short ones: {few - short:+.0f} ms")
        self.verdict("start-up 1000 big schemes / 5 (median ms)", f"{big:.0f} / {few:.0f} = {big / few:.2f}",
                     "none set", None)

    # --- the whole run -----------------------------------------------------------

    def report(self):
        widths = [max(len(row[i]) for row in self.summary + [("figure", "value", "goal", "verdict")])
                  for i in range(4)]
        version = subprocess.run([WINE64, "--version"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 text=True).stdout.strip() or "Wine"
        lines = [f"Start-up benchmarks (brelvox.exe under {version}, private Xvfb desktop) - summary"]
        for row in [("figure", "value", "goal", "verdict")] + self.summary:
            lines.append("  ".join(cell.ljust(w) for cell, w in zip(row, widths)).rstrip())
        text = "\n".join(lines) + "\n"
        print("\n" + text, end="")
        with open(os.path.join(self.root, "summary.txt"), "w") as f:
            f.write(text)

    def run(self, parts):
        t0 = time.monotonic()
        try:
            self.set_up()
            if "startup" in parts:
                self.startup()
            if "footprint" in parts:
                self.footprint()
                self.idle()
            if "settings" in parts:
                self.settings()
        finally:
            self.desktop.stop()
        print(f"\n(total {time.monotonic() - t0:.0f} s; load average at the end {os.getloadavg()[0]:.2f})")
        self.report()


def main(argv):
    explaining = "--explain" in argv
    args = [a for a in argv[1:] if a != "--explain"]
    if len(args) < 2:
        print(__doc__)
        return 2
    win64 = os.path.abspath(args[1])
    i686 = os.path.abspath(args[2]) if len(args) > 2 else None
    parts = args[3:] or ["startup", "footprint", "settings"]
    bench = Bench(win64, i686, explaining)
    try:
        bench.run(parts)
    except Failure as error:
        print(f"run-startup: {error}")
        if bench.summary:
            bench.report()
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
