"""What bench/run-startup --explain adds to the figures: where the start-up
time goes (Wine's relay trace of a few calls, one start of each program) and
where the private memory goes (the Linux process's anonymous memory by
mapping)."""

import os
import re

from desktop import WINE64

TRACED_CALLS = ("user32.CreateWindowExW;user32.ShowWindow;user32.GetMessageW;shell32.Shell_NotifyIconW;"
                "ole32.OleInitialize;ole32.CoCreateInstance;kernel32.CreateFileW;gdi32.CreateFontIndirectW")


def startup(bench, programs):
    """One start of each of programs ((label, exe, title, items)) under
    Wine's relay trace of a few calls, made by the program itself: where
    its start-up time goes. Tracing slows every traced call, so the parts
    matter more than the sum."""
    print("  where the time goes (one traced start each: one run, so it strays as far as the runs above):")
    reg = "HKCU\\Software\\Wine\\Debug"
    bench.desktop.run([WINE64, "reg", "add", reg, "/v", "RelayInclude", "/t", "REG_SZ", "/d", TRACED_CALLS, "/f"])
    bench.desktop.run([WINE64, "reg", "add", reg, "/v", "RelayFromInclude", "/t", "REG_SZ", "/d",
                      ";".join(os.path.basename(p[1]) for p in programs), "/f"])
    env = dict(bench.desktop.env, WINEDEBUG="+timestamp,+pid,+relay")
    try:
        for label, exe, title, items in programs:
            log = os.path.join(bench.root, f"trace-{label}.log")
            with open(log, "w") as f:
                run = bench.start(exe, title, items, env=env, stderr=f)
            print(f"    {label} (ready at {float(run['ready_ms']):.0f} ms traced; log {log}):")
            for name, ms in phases(log):
                print(f"      {ms:>7.0f} ms  {name}")
    finally:
        bench.desktop.run([WINE64, "reg", "delete", reg, "/v", "RelayInclude", "/f"])
        bench.desktop.run([WINE64, "reg", "delete", reg, "/v", "RelayFromInclude", "/f"])


def phases(log):
    line_re = re.compile(r"^(\d+\.\d+):([0-9a-f]+):([0-9a-f]+):(Call|Ret) +(\S+?)\((.*)$")
    calls = []
    with open(log, errors="replace") as f:
        for line in f:
            m = line_re.match(line)
            if m and not m.group(5).startswith(("PE", "TLS", "window")):
                calls.append((float(m.group(1)), m.group(2), m.group(3), m.group(4), m.group(5), m.group(6)))
    if not calls:
        return [("no traced calls in the log", 0)]
    pid = next(c[1] for c in calls if c[4].endswith("CreateWindowExW"))
    with open(log, errors="replace") as f:
        first = next(float(line.split(":", 1)[0]) for line in f if re.match(rf"^\d+\.\d+:{pid}:", line))
    calls = [c for c in calls if c[1] == pid]

    def at(name, kind="Call", tid=None, after=0.0, args=None):
        for t, _, th, k, fn, rest in calls:
            if k == kind and fn.endswith(name) and t >= after and (tid is None or th == tid) \
                    and (args is None or args in rest):
                return t
        return None

    # The first ShowWindow that shows (its second argument is not SW_HIDE).
    show = next(((t, th) for t, _, th, k, fn, rest in calls if k == "Call" and fn.endswith("ShowWindow")
                 and rest.split(")")[0].split(",")[-1].strip("0") != ""), None)
    first_window = at("CreateWindowExW")
    ole = at("OleInitialize")
    tray = at("Shell_NotifyIconW")
    tray_ret = at("Shell_NotifyIconW", "Ret", after=tray or 0.0)
    show_t, main = show if show else (None, None)
    show_ret = at("ShowWindow", "Ret", tid=main, after=show_t or 0.0)
    loop = at("GetMessageW", tid=main, after=show_ret or 0.0)
    windows = sum(1 for c in calls if c[3] == "Call" and c[4].endswith("CreateWindowExW")
                  and (show_t is None or c[0] < show_t))
    opens = sum(1 for c in calls if c[3] == "Call" and c[4].endswith("CreateFileW") and "bvset.ini" in c[5]
                and (loop is None or c[0] < loop))

    def span(a, b):
        return (b - a) * 1000 if a is not None and b is not None else float("nan")

    def inside(name, start, end):
        """Calls of name between start and end on the main thread, and the
        milliseconds spent in them (outermost calls only: they nest)."""
        depth, since, total, count = 0, 0.0, 0.0, 0
        for t, _, th, k, fn, _ in calls:
            if th != main or not fn.endswith(name) or start is None or end is None or not start <= t <= end:
                continue
            if k == "Call":
                count += 1
                if depth == 0:
                    since = t
                depth += 1
            elif depth > 0:
                depth -= 1
                if depth == 0:
                    total += t - since
        return count, total * 1000

    created, in_create = inside("CreateWindowExW", first_window, show_t)
    fonts, in_fonts = inside("CreateFontIndirectW", first_window, show_t)
    web_end = at("CoCreateInstance", "Ret", tid=main, after=ole) if ole is not None else None
    parts = [("process start (first trace line) to its first window: loader, DLLs", span(first, first_window)),
             (f"first window to ShowWindow: the window and its controls ({windows} windows created before the "
              f"show, bvset.ini opened {opens} times)", span(first_window, show_t)),
             (f"  of which inside CreateWindowExW ({created} calls on the window's thread)", in_create),
             (f"  of which inside CreateFontIndirectW ({fonts} fonts)", in_fonts)]
    for name, start, end in (("the tray icon (Shell_NotifyIconW)", tray, tray_ret),
                             ("the web panel (OleInitialize to the control made)", ole, web_end)):
        if start is not None and show_t is not None:
            when = "before the show" if start < show_t else "after the show"
            if end is None:
                when += " (unfinished when the program was closed)"
            parts.append((f"  {name}, {when}" if start < show_t else f"{name}, {when}", span(start, end)))
    parts.append(("ShowWindow itself", span(show_t, show_ret)))
    parts.append(("ShowWindow's return to the message loop's first GetMessageW", span(show_ret, loop)))
    parts.append(("total: process start to the message loop", span(first, loop)))
    return parts


def anonymous_by_mapping(pid):
    """{mapping: bytes} of the Linux process's anonymous memory, resident
    and swapped (what PagefileUsage counts under Wine), by what it is mapped
    for: a DLL or program (its written data and relocated pages), or memory
    that belongs to no file (heaps, stacks, Wine's own structures)."""
    found, name = {}, None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                path = line.split(None, 5)[5].strip() if len(head) > 5 else ""
                name = os.path.basename(path) if path.startswith("/") else (path or "no file: heaps, stacks, Wine")
            elif head and head[0] in ("Anonymous:", "Swap:"):
                found[name] = found.get(name, 0) + int(head[1]) * 1024
    return found

def memory(brelvox_pid, floor_pid):
    """Where brelvox.exe's private memory goes, beside the floor's, by
    mapping: the largest differences first."""
    ours, theirs = anonymous_by_mapping(brelvox_pid), anonymous_by_mapping(floor_pid)
    rows = sorted(set(ours) | set(theirs), key=lambda k: ours.get(k, 0) - theirs.get(k, 0), reverse=True)
    print(f"  where it goes (Linux anonymous memory by mapping, KiB: brelvox, floor, difference; "
          f"totals {sum(ours.values()) // 1024:,} / {sum(theirs.values()) // 1024:,}):")
    for key in rows[:12]:
        a, b = ours.get(key, 0), theirs.get(key, 0)
        if a - b < 16 * 1024:
            break
        print(f"    {a // 1024:>7,} {b // 1024:>7,} {(a - b) // 1024:>+7,}  {key}")
    only = sorted(k for k in ours if k not in theirs and k.endswith((".dll", ".so", ".drv")))
    print(f"  libraries mapped by brelvox.exe and not by the floor: {', '.join(only) or 'none'}")
    # Under Wine every thread has about 1 MB of its stack region resident
    # as soon as it runs, whatever the stack reservation asked for.
    threads = [thread_names(pid) for pid in (brelvox_pid, floor_pid)]
    print(f"  threads (about 1 MB each under Wine): brelvox {len(threads[0])} ({', '.join(threads[0])}), "
          f"floor {len(threads[1])} ({', '.join(threads[1])})")

def thread_names(pid):
    names = []
    for tid in sorted(os.listdir(f"/proc/{pid}/task"), key=int):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                names.append(f.read().strip())
        except OSError:
            continue
    return names
