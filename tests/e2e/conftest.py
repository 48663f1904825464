"""The end-to-end suite under pytest: every scenario registered in a
module's SCENARIOS list, as (name, function), is one test named by its name
and collected under the module that defines it. All of them share one
desktop (Xvfb, IceWM, a Wine prefix) for the session.

    /usr/bin/python3 -m pytest tests/e2e [--build DIR] [--helpers DIR] [-k NAME]

An x86_64 brelvox.exe runs every scenario but those of release_i686.py; an
i686 one runs only those, in a prefix kept in BUILD/e2e/prefix."""

import functools
import importlib
import os
import shutil
import signal
import sys
import time

import pytest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "scripts", "lib"))

import builds  # noqa: E402
import facts  # noqa: E402

from desktop import WINE64, Desktop  # noqa: E402
from faults import unlock_leftovers  # noqa: E402
from scenarios import Context  # noqa: E402
from screen import Screen  # noqa: E402
from waits import Failure, Skip  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
I686_MODULE = "release_i686"
BUILD = pytest.StashKey["Build"]()
SCENARIOS = pytest.StashKey[dict]()
ORDER = pytest.StashKey[list]()
OUTCOME = pytest.StashKey[pytest.TestReport]()


def pytest_addoption(parser):
    group = parser.getgroup("brelvox", "Brelvox end-to-end tests")
    group.addoption("--build", default=os.path.join(ROOT, "build", "win64"),
                    help="the build folder of the brelvox.exe to test: x86_64 (win64 preset) or i686 "
                         "(release-i686); default build/win64")
    group.addoption("--helpers", default=None,
                    help="where chat_game.exe and e2e_probe.exe are (x86_64); default the build folder")


def is_i686(exe):
    """Whether a PE file is for 32-bit x86 (machine 0x14c)."""
    with open(exe, "rb") as f:
        header = f.read(4096)
    pe = int.from_bytes(header[0x3C:0x40], "little")
    return header[pe:pe + 4] == b"PE\0\0" and int.from_bytes(header[pe + 4:pe + 6], "little") == 0x14C


class Build:
    """The programs under test, found once per session."""

    def __init__(self, config):
        self.folder = os.path.abspath(config.getoption("--build"))
        helpers = os.path.abspath(config.getoption("--helpers") or self.folder)
        self.exes = {"brelvox": builds.find(self.folder, "brelvox.exe"), "game": builds.find(helpers, "chat_game.exe"),
                     "probe": builds.find(helpers, "e2e_probe.exe")}
        self.i686 = self.exes["brelvox"] is not None and is_i686(self.exes["brelvox"])
        self.work = os.path.join(self.folder, "e2e")
        self.shots = os.path.join(self.folder, "e2e-screenshots")

    def missing(self):
        """What is not built: programs, and the facts the build writes beside them."""
        facts_file = [] if os.path.isfile(os.path.join(self.folder, facts.FILE)) else [facts.FILE]
        return builds.missing(self.exes) + facts_file


def registered_scenarios(i686):
    """{module name: [(name, function)]}: each scenario under the module that
    defines it, wherever it is registered, or else the module listing it.
    The dictionaries keep the order of registration, scenarios.py's list
    (which takes in others) first: the order the suite runs in."""
    modules = {}
    for file in sorted(os.listdir(HERE), key=lambda file: (file != "scenarios.py", file)):
        if file.endswith(".py") and file != "conftest.py":
            module = importlib.import_module(file[:-3])
            if isinstance(getattr(module, "SCENARIOS", None), list):
                modules[module.__name__] = module.SCENARIOS
    placed, owner = {}, {}
    for lister, scenarios in modules.items():
        for name, function in scenarios:
            home = function.__module__ if function.__module__ in modules else lister
            if name in owner and owner[name] != (home, function):
                raise pytest.UsageError(f"two scenarios are named {name!r}; each needs a folder of its own")
            if name not in owner:
                owner[name] = (home, function)
                placed.setdefault(home, []).append((name, function))
    return {home: scenarios for home, scenarios in placed.items() if (home == I686_MODULE) == i686}, list(owner)


def interrupted(*_):
    raise KeyboardInterrupt


def pytest_configure(config):
    # Stopped from outside as by Ctrl-C: pytest still tears the desktop down
    # and writes its report.
    signal.signal(signal.SIGTERM, interrupted)
    config.stash[BUILD] = build = Build(config)
    config.stash[SCENARIOS], config.stash[ORDER] = registered_scenarios(build.i686)


def pytest_collection_modifyitems(config, items):
    # In order of registration, not of file names: whatever one scenario
    # leaves in the shared prefix, the next meets it as before.
    order = {name: index for index, name in enumerate(config.stash[ORDER])}
    items.sort(key=lambda item: order.get(item.name, len(order)))


def pytest_collect_file(file_path, parent):
    if file_path.parent == type(file_path)(HERE) and file_path.stem in parent.config.stash[SCENARIOS]:
        return ScenarioModule.from_parent(parent, path=file_path)
    return None


class ScenarioModule(pytest.Module):
    def _getobj(self):
        return importlib.import_module(self.path.stem)

    def collect(self):
        for name, scenario in self.config.stash[SCENARIOS][self.path.stem]:
            yield pytest.Function.from_parent(self, name=name, callobj=as_test(scenario))


def as_test(scenario):
    @functools.wraps(scenario)
    def test(ctx):
        try:
            scenario(ctx)
        except Skip as skip:
            pytest.skip(str(skip))
    return test


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.when == "call":
        item.stash[OUTCOME] = report


@pytest.fixture(scope="session")
def screen(pytestconfig):
    build = pytestconfig.stash[BUILD]
    missing = build.missing()
    if missing:
        raise Failure(f"{', '.join(missing)} not built in {build.folder}")
    facts.load(build.folder)
    unlock_leftovers(build.work)  # or its scenario folders could not be cleaned
    forget_failures(failures_folder(pytestconfig, build))
    started = time.monotonic()
    desktop = Desktop(build.work, keep_prefix=build.i686)
    try:
        desktop.start()
        terminal = pytestconfig.pluginmanager.get_plugin("terminalreporter")
        if terminal:
            terminal.write_line(f"e2e: desktop {desktop.display} ready in {time.monotonic() - started:.1f} s")
        yield Screen(desktop, build.exes["probe"])
    finally:
        desktop.stop()


def failures_folder(config, build):
    """Where a failed scenario's state is kept: beside the JUnit file when
    there is one (scripts/test keeps them in build/results), else in the
    build folder."""
    junit = getattr(config.option, "xmlpath", None)
    if junit:
        return os.path.splitext(os.path.abspath(junit))[0] + "-failures"
    return os.path.join(build.folder, "e2e-failures")


FAILURES_MARK = ".bv-failures"


def forget_failures(folder):
    """Removes an earlier run's failure states: only a folder this suite made
    (it holds the mark), never one that merely has the name."""
    if os.path.isfile(os.path.join(folder, FAILURES_MARK)):
        shutil.rmtree(folder, ignore_errors=True)


def keep_failure_state(screen, folder):
    """The desktop at the moment a scenario failed, its programs still
    running: a screenshot, every Wine window with Wine's foreground and
    focus, where the X focus is, and the X server's window tree."""
    os.makedirs(folder, exist_ok=True)
    screen.desktop.screenshot(os.path.join(folder, "screen.png"))
    parts = {"wine-windows.txt": lambda: screen.desktop.run([WINE64, screen.probe_exe, "dump"]),
             "focus.txt": lambda: screen.where_focus_is() + "\n",
             "x-windows.txt": screen.desktop.x_tree}
    for name, read in parts.items():
        try:
            text = read()
        except Exception as error:  # a desktop that no longer answers is itself the finding
            text = f"could not be read: {error!r}\n"
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)


@pytest.fixture
def ctx(request, screen):
    """The scenario's folder and programs; the desktop's state kept if it failed."""
    build = request.config.stash[BUILD]
    context = Context(request.node.name, screen, build.exes, build.work, build.shots)
    try:
        yield context
    finally:
        report = request.node.stash.get(OUTCOME, None)
        if report is not None and report.failed:
            failures = failures_folder(request.config, build)
            os.makedirs(failures, exist_ok=True)
            open(os.path.join(failures, FAILURES_MARK), "a").close()
            folder = os.path.join(failures, request.node.name)
            keep_failure_state(screen, folder)
            request.node.user_properties.append(("failure-state", folder))
            print(f"the desktop at the failure: {folder}")
            context.screenshot("failure")
        context.close()
