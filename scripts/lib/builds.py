"""Where a build folder holds each program the tests and benchmarks run.

One way for every runner: the program where CMake puts it, and elsewhere in
the build only when it is not there (a build laid out by hand, an MSVC
multi-configuration folder). Never the copies that test and benchmark runs
keep in their own folders (e2e/, bench-*/) nor anything inside a Wine
prefix: those may be older than the build."""

import os

# Where CMake puts each program, relative to the build folder.
HOMES = {
    "brelvox.exe": "src/app",
    "chat_game.exe": "tests/e2e",
    "e2e_probe.exe": "tests/e2e",
    "bench_minimal_window.exe": "bench",
    "bench_floor_window.exe": "bench",
    "startup_probe.exe": "bench",
    "shout_cost_wine.exe": "bench",
    "shout_cost_fake": "bench",
    "shout_xtest_press": "bench",
    "scheme_list_bench": "bench",
}

# Folders that hold copies or other builds' files, never the build's own.
SKIPPED = ("wineprefix", "prefix", "googletest", "CMakeFiles")


def _run_copies(build, folder, name):
    return folder == build and (name == "e2e" or name.startswith("bench-"))


def find(build, name):
    """The path of the program `name` in the build folder, or None."""
    build = os.path.abspath(build)
    home = os.path.join(build, HOMES.get(name, ""), name)
    if os.path.isfile(home):
        return home
    for folder, dirs, files in os.walk(build):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED and not _run_copies(build, folder, d))
        if name in files:
            return os.path.join(folder, name)
    return None


def find_all(build, names):
    """{key: path or None} for {key: program name}."""
    return {key: find(build, name) for key, name in names.items()}


def missing(found):
    """The keys of find_all's answer that were not built."""
    return [key for key, path in found.items() if path is None]
