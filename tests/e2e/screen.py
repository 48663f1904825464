"""What is on the screen (read through the probe program) and the person in
front of it (real X key presses and clicks through xdotool)."""

import time
from dataclasses import dataclass

from desktop import WINE64
from waits import Failure, wait_until


@dataclass
class Window:
    hwnd: int
    parent: int
    id: int
    cls: str
    text: str
    x: int
    y: int
    w: int
    h: int
    visible: bool
    enabled: bool
    checked: int

    @property
    def center(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def is_class(self, name):
        return self.cls.lower() == name.lower()


def _unescape(field):
    out, i = [], 0
    while i < len(field):
        if field[i] == "\\" and i + 1 < len(field):
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}.get(field[i + 1], field[i + 1]))
            i += 2
        else:
            out.append(field[i])
            i += 1
    return "".join(out)


class Snapshot:
    """All windows of the Wine desktop at one moment, with Wine's foreground
    window and keyboard focus."""

    def __init__(self, dump):
        self.foreground = 0
        self.focus = 0
        self.windows = []
        for line in dump.splitlines():
            fields = line.split("\t")
            if fields[0] == "F" and len(fields) == 3:
                self.foreground, self.focus = int(fields[1], 16), int(fields[2], 16)
            elif fields[0] == "W" and len(fields) == 13:
                f = fields
                self.windows.append(Window(int(f[1], 16), int(f[2], 16), int(f[3]), _unescape(f[4]),
                                           _unescape(f[5]), int(f[6]), int(f[7]), int(f[8]), int(f[9]),
                                           f[10] == "1", f[11] == "1", int(f[12])))
        self._by_hwnd = {w.hwnd: w for w in self.windows}

    def top_levels(self, text=None, cls=None, visible=True):
        return [w for w in self.windows if w.parent == 0 and (text is None or w.text == text)
                and (cls is None or w.is_class(cls)) and (not visible or w.visible)]

    def top_level(self, text=None, cls=None):
        found = self.top_levels(text, cls)
        return found[0] if found else None

    def descendants(self, top):
        def inside(w):
            p = w.parent
            while p:
                if p == top.hwnd:
                    return True
                p = self._by_hwnd[p].parent if p in self._by_hwnd else 0
            return False
        return [w for w in self.windows if inside(w)]

    def shown_descendants(self, top):
        """Descendants that are visible and lie on the window (not moved off its edge)."""
        return [w for w in self.descendants(top) if w.visible and w.x < top.x + top.w and w.y < top.y + top.h]

    def get(self, hwnd):
        return self._by_hwnd.get(hwnd)


class Screen:
    def __init__(self, desktop, probe_exe):
        self.desktop = desktop
        self.probe_exe = probe_exe
        self._last_click = (None, 0.0)

    # --- looking ----------------------------------------------------------

    def snapshot(self):
        return Snapshot(self.desktop.run([WINE64, self.probe_exe, "dump"]))

    def slowest_answer_ms(self, window, count, interval_ms):
        """Sends the window a message count times, one every interval_ms, and
        returns how long the slowest took to be answered."""
        out = self.desktop.run([WINE64, self.probe_exe, "answers", f"{window.hwnd:x}", str(count), str(interval_ms)],
                               timeout=count * (interval_ms + 5000) / 1000 + 30)
        for line in out.splitlines():
            fields = line.split("\t")
            if fields[0] == "A" and len(fields) == 2:
                return float(fields[1])
        raise Failure(f"the probe measured no answer: {out!r}")

    def set_clipboard_text(self, text, large_mebibytes=0):
        """The clipboard holds the text and, with a size, a registered format
        of that many mebibytes beside it."""
        extra = [str(large_mebibytes)] if large_mebibytes else []
        self.desktop.run([WINE64, self.probe_exe, "clipboard-set", text] + extra, timeout=120)

    def clipboard_text(self):
        for line in self.desktop.run([WINE64, self.probe_exe, "clipboard-get"]).splitlines():
            if line.startswith("T\t"):
                return line[2:]
        return None

    def list_entries(self, combo, positions=None):
        """(count, selected position or -1, {position: text}) of a combo box:
        the entries at the given positions, or all of them. Fails when the
        list did not answer for each of them."""
        args = [f"{combo.hwnd:x}"] + [str(p) for p in positions or []]
        out = self.desktop.run([WINE64, self.probe_exe, "items"] + args)
        count, selected, entries = None, None, {}
        for line in out.splitlines():
            fields = line.split("\t")
            if fields[0] == "N" and len(fields) == 3:
                count, selected = int(fields[1]), int(fields[2])
            elif fields[0] == "I" and len(fields) == 3:
                entries[int(fields[1])] = _unescape(fields[2])
        asked = len(positions) if positions else count
        if count is None or len(entries) != asked:
            raise Failure(f"the list {combo.hwnd:x} gave {len(entries)} of {asked} entries")
        return count, selected, entries

    def post_close(self, window):
        """Posts WM_CLOSE to the window, as a task manager does."""
        self.desktop.run([WINE64, self.probe_exe, "close", f"{window.hwnd:x}"])

    def wait_for(self, condition, what, timeout=10):
        """Waits until condition(snapshot) is true; returns its value."""
        return wait_until(lambda: condition(self.snapshot()), timeout, what, interval=0.1)

    def wait_for_window(self, title, cls=None, timeout=15):
        return self.wait_for(lambda s: s.top_level(title, cls), f'a window titled "{title}"', timeout)

    def wait_for_no_window(self, title, cls=None, timeout=10):
        self.wait_for(lambda s: s.top_level(title, cls) is None, f'the window "{title}" to go', timeout)

    def x_window(self, title):
        ids = self.desktop.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"]).split()
        return int(ids[0]) if ids else None

    def x_focus(self):
        out = self.desktop.run(["xdotool", "getwindowfocus"]).strip()
        return int(out) if out.isdigit() else None

    def where_focus_is(self):
        """Wine's foreground and focus windows and the X focus, for a failure message."""
        s = self.snapshot()

        def name(hwnd):
            w = s.get(hwnd)
            return f'{hwnd:x} "{w.text}" ({w.cls})' if w else f"{hwnd:x}"
        return f"Wine's foreground {name(s.foreground)}, focus {name(s.focus)}; X focus on \"{self.x_focus_name()}\""

    def wait_for_focus(self, condition, what, title, timeout=20):
        """wait_for, for a window given the focus. Wine can lose the window
        it was to give the foreground to: after quick switches between
        programs, the X focus is on the window and Wine's foreground is
        nobody's, and stays so (a click into the window does not mend it,
        its thread still holds it active); after a program starts, its tray
        icon's window may keep Wine's foreground the same way. As a player
        would, the focus goes to another window and back, once. A failure
        says where the focus was and whether the window's thread answers."""
        try:
            return self.wait_for(condition, what, timeout / 4)
        except Failure:
            s = self.snapshot()
            top = s.top_level(title)
            if (top is None or s.foreground != top.hwnd) and self.x_focus() == self.x_window(title):
                self.focus_away_and_back(s, title)
        try:
            return self.wait_for(condition, what, timeout)
        except Failure as failure:
            top = self.snapshot().top_level(title)
            try:
                answer = f"{self.slowest_answer_ms(top, 1, 0):.0f} ms" if top else "no window"
            except Failure as no_answer:
                answer = str(no_answer)
            raise Failure(f"{failure}: {self.where_focus_is()}; the window answers a message in {answer}") from None

    def focus_away_and_back(self, snapshot, title):
        others = [w.text for w in snapshot.top_levels() if w.text and w.text != title and self.x_window(w.text)]
        if not others:
            return
        print(f'Wine lost the foreground with the X focus on "{title}": to "{others[0]}" and back')
        self.desktop.run(["xdotool", "windowactivate", "--sync", str(self.x_window(others[0])),
                          "windowactivate", "--sync", str(self.x_window(title))])

    def x_focus_name(self):
        """The name of the X window with the focus: xdotool's search by name
        does not match names outside Latin-1."""
        return self.desktop.run(["xdotool", "getwindowfocus", "getwindowname"]).strip()

    # --- acting -----------------------------------------------------------

    def click(self, x, y, button=1):
        # Two clicks on one spot within the double-click time make a double-click.
        spot, when = self._last_click
        if spot == (x, y, button):
            wait_until(lambda: time.monotonic() - when > 0.6, 1, "the double-click time to pass")
        # No --sync: it waits for a pointer motion that never comes when the
        # pointer is already there. The server applies the move before the click.
        self.desktop.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)])
        self._last_click = ((x, y, button), time.monotonic())

    def click_window(self, window, button=1):
        self.click(*window.center, button=button)

    def keys(self, *keys):
        self.desktop.run(["xdotool", "key", "--delay", "30"] + list(keys))

    def chord_let_go_quickly(self, modifier, key, after_ms, pause_ms=0):
        """modifier+key as a player presses it in a hurry: the modifier let go
        after_ms after the key went down, the key after it; the whole in one
        xdotool run so the gap is kept. pause_ms: the player's pace before it."""
        self.desktop.run(["xdotool", "sleep", str(pause_ms / 1000), "keydown", modifier, "keydown", "--delay", "0", key,
                          "sleep", str(after_ms / 1000), "keyup", "--delay", "0", modifier, "keyup", key])

    def press(self, key):
        """Holds a key down until release()."""
        self.desktop.run(["xdotool", "keydown", key])

    def release(self, key):
        self.desktop.run(["xdotool", "keyup", key])

    def type(self, text):
        self.desktop.run(["xdotool", "type", "--delay", "30", text])

    def focus(self, top_title, control=None, click_at=None):
        """Clicks the way a person gives a window the keyboard focus, then
        waits until both Wine and the X server agree that it has it, so no
        typed key is lost."""
        if click_at is None:
            target = control or self.snapshot().top_level(top_title)
            if target is None:
                raise Failure(f'no window "{top_title}" to focus')
            click_at = target.center
        self.click(*click_at)

        def focused(s):
            top = s.top_level(top_title)
            if top is None or s.foreground != top.hwnd:
                return False
            if control is not None and s.focus != control.hwnd:
                return False
            return self.x_focus() == self.x_window(top_title)

        # Wine moves its foreground only once the program that gets the
        # focus, and the one that loses it, have read the X server's notes:
        # on a machine busy with other builds that took over five seconds.
        self.wait_for_focus(focused, f'the keyboard focus in "{top_title}"', top_title)

    # --- the tray -----------------------------------------------------------

    def tray_icons(self):
        """Screen rectangles (x, y, w, h) of the icons docked in the window
        manager's tray."""
        icons, embedder_indent = [], None
        for line in self.desktop.x_tree().splitlines():
            indent = len(line) - len(line.lstrip())
            if '"YXTrayEmbedder"' in line:
                embedder_indent = indent
            elif embedder_indent is not None and "0x" in line:
                if indent > embedder_indent:
                    # ... (has no name): ("explorer.exe" "explorer.exe")  24x24+0+0  +1095+999
                    size, absolute = line.split()[-2:]
                    w, h = (int(v) for v in size.split("+")[0].split("x"))
                    x, y = (int(v) for v in absolute.lstrip("+").split("+"))
                    icons.append((x, y, w, h))
                embedder_indent = None
        return icons
