"""A private desktop for the end-to-end tests: a virtual X display, a window
manager with a system tray, and a fresh Wine prefix (a copy of the test
template), or a kept one for the emulated 32-bit program, whose first start
in a new prefix is slow.

A window manager is there on purpose: focus, activation and docked tray icons
behave as on a player's desktop only with one."""

import os
import shutil
import subprocess

from waits import Failure, wait_until

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
# The 64-bit loader itself: where wine32 is installed, "wine" first tries the
# 32-bit loader for every program, about a minute under emulation.
WINE64 = os.environ.get("BV_WINE64", "/usr/lib/wine/wine64")
# Where 32-bit code runs under qemu-i386: an address space of 2 GiB and 128 MiB,
# as much as a program that is not large-address-aware gets on Windows. With
# the default 4 GiB, Wine's reservation of the upper half fails piece by piece
# (qemu 7.2 places each try elsewhere) and a start takes minutes, not seconds.
QEMU_RESERVED_VA = "0x88000000"

class Desktop:
    def __init__(self, root, keep_prefix=False):
        self.root = root
        self.prefix = os.path.join(root, "prefix")
        self.keep_prefix = keep_prefix
        self.display = None
        self._xvfb = None
        self._wm = None
        self.env = dict(os.environ)

    # --- start and stop -------------------------------------------------

    def start(self):
        os.makedirs(self.root, exist_ok=True)
        self._start_display()
        # The prefix is made before the window manager comes: while one is
        # there, Wine waits for it to confirm every hidden window wineboot makes.
        self._make_prefix()
        self._start_window_manager()

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for process in (self._wm, self._xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()

    # --- the prefix's Wine server --------------------------------------------

    def server_pid(self):
        """The process id of the prefix's Wine server, None while none runs. A
        server works in a folder named after the prefix's device and inode."""
        info = os.stat(self.prefix)
        folder = f"server-{info.st_dev:x}-{info.st_ino:x}"
        for entry in os.listdir("/proc"):
            try:
                if (entry.isdigit() and os.path.basename(os.readlink(f"/proc/{entry}/cwd")) == folder
                        and os.path.basename(os.readlink(f"/proc/{entry}/exe")).startswith("wineserver")):
                    return int(entry)
            except OSError:  # gone meanwhile, or not ours to look at
                pass
        return None

    def server_of_programs(self):
        """The prefix as on a player's machine until test_server(): no server
        until a program starts one, which ends after the last program."""
        self._end_server()

    def test_server(self):
        """The test's persistent server again, the programs' session ended."""
        self._end_server()
        subprocess.run(["wineserver", "-p"], env=self.env, check=True)

    def _end_server(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self.server_pid() is None, 20, "the prefix's Wine server to end")

    def _start_display(self):
        # Other builds run displays of their own on this machine, and Xvfb's
        # -displayfd has been seen to report a display before it accepted
        # clients: take a number whose socket is free and wait until the
        # display answers. -noreset keeps it alive when its last client leaves.
        for number in range(60, 100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            xvfb = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
            env = dict(os.environ, DISPLAY=f":{number}")
            answers = lambda: xvfb.poll() is not None or subprocess.run(  # noqa: E731
                ["xdpyinfo"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
            try:
                wait_until(answers, 20, f"the display :{number}")
            except Failure:
                xvfb.kill()
                raise
            if xvfb.poll() is None:
                self._xvfb = xvfb
                self.display = f":{number}"
                break
        else:
            raise Failure("no free X display for Xvfb")
        self.env.update({
            "DISPLAY": self.display,
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            # No Mono or Gecko: their install prompts would block a headless run.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=",
            # The ANSI code page of the systems the interface is written for (936).
            "LC_ALL": "zh_CN.UTF-8",
            "QEMU_RESERVED_VA": QEMU_RESERVED_VA,
        })
        self.env.pop("XAUTHORITY", None)

    def _start_window_manager(self):
        config = os.path.join(self.root, "icewm")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "preferences"), "w") as f:
            # Only the tray next to the task list: no monitors whose tooltips
            # would cover it in screenshots.
            f.write("TaskBarShowCPUStatus=0\nTaskBarShowMEMStatus=0\nTaskBarShowNetStatus=0\n"
                    "TaskBarShowClock=0\nTaskBarShowMailboxStatus=0\n")
        # A locale the C library has, so that Chinese titles are drawn.
        env = dict(self.env, ICEWM_PRIVCFG=config, LC_ALL="C.UTF-8")
        self._wm = subprocess.Popen(["icewm"], env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.root, "icewm.log"), "w"),
                                    start_new_session=True)
        wait_until(lambda: "SystemTray" in self.x_tree(), 20, "the window manager's system tray")

    def _make_prefix(self):
        # A persistent server keeps every later start of a program quick. It
        # starts once the prefix's files are in place: a server reads the
        # registry when it starts and writes it back when it ends.
        persistent_server = ["wineserver", "-p"]
        ready = os.path.join(self.prefix, ".bv-ready")
        if self.keep_prefix and os.path.exists(ready):
            subprocess.run(persistent_server, env=self.env, check=True)
            return
        shutil.rmtree(self.prefix, ignore_errors=True)
        os.makedirs(self.prefix)
        # A copy of the test template, made once and shared with the Windows
        # tests, with the test prefix's settings, Chinese fonts included.
        subprocess.run([os.path.join(SCRIPTS, "wine-prefix-copy"), self.prefix], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900)
        if not self.keep_prefix:
            subprocess.run(persistent_server, env=self.env, check=True)
            self._let_window_manager_manage()
            return
        self._let_window_manager_manage()
        # A kept prefix counts as made once its server has written everything out.
        subprocess.run(["wineserver", "-w"], env=self.env, check=True)
        open(ready, "w").close()
        subprocess.run(persistent_server, env=self.env, check=True)

    def _let_window_manager_manage(self):
        # With a window manager present, Wine must let it manage the windows.
        self._wine(["reg", "delete", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/f"], check=False)

    def _wine(self, args, check=True):
        # The first program in a prefix starts its Wine server and services:
        # a minute or more where 32-bit code is emulated.
        subprocess.run([WINE64] + args, env=self.env, check=check, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=900)

    # --- programs -------------------------------------------------------

    @staticmethod
    def windows_path(path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def launch(self, exe, args=(), cwd=None, wine=WINE64):
        """A program in a process group of its own: a 32-bit one runs in a
        second process, which a kill of the group reaches even before it has
        reported to the Wine server (minutes under emulation)."""
        return subprocess.Popen([wine, exe] + list(args), env=self.env, cwd=cwd or os.path.dirname(exe),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)

    def run(self, args, timeout=30):
        """Runs a command on this display; returns its standard output."""
        result = subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                timeout=timeout)
        return result.stdout.decode("utf-8", "replace")

    def x_tree(self):
        return self.run(["xwininfo", "-root", "-tree"])

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["import", "-window", "root", path], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
