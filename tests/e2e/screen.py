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
        self.desktop = 0
        self.windows = []
        for line in dump.splitlines():
            fields = line.split("\t")
            if fields[0] == "F" and len(fields) == 4:
                self.foreground, self.focus, self.desktop = (int(f, 16) for f in fields[1:])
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

    def x_window(self, title, timeout=10):
        """The shown X window of that name. A search that meets a window
        going away meanwhile finds nothing: it is made again, for a while."""
        def search():
            ids = self.desktop.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"]).split()
            return int(ids[0]) if ids else None
        try:
            return wait_until(search, timeout, f'a shown X window named "{title}"', interval=0.1)
        except Failure as failure:
            raise Failure(f"{failure}: {self.where_focus_is()}") from None

    def x_focus(self):
        out = self.desktop.run(["xdotool", "getwindowfocus"]).strip()
        return int(out) if out.isdigit() else None

    def where_focus_is(self):
        """Wine's foreground and focus windows and the X focus, for a failure message."""
        s = self.snapshot()

        def name(hwnd):
            w = s.get(hwnd)
            if w is None and hwnd and hwnd == s.desktop:
                return f"{hwnd:x} (the desktop window)"
            return f'{hwnd:x} "{w.text}" ({w.cls})' if w else f"{hwnd:x}"
        return f"Wine's foreground {name(s.foreground)}, focus {name(s.focus)}; X focus on \"{self.x_focus_name()}\""

    def bring_forward(self, title, activate=True):
        """Brings the window in front the way the window manager, the X
        server and Wine all agree on (docs/testing.md says why each step is
        there): the window manager activates it, as a click on its taskbar
        button does (activate=False: the caller's switches already did);
        then the probe has every program act on its notes of earlier
        switches and makes the window Wine's foreground where it is not; the
        X focus, which a program that set it from a late note may have taken
        while the window manager counts the window as active already, is
        given back to the window directly, once more followed by the probe.
        Returns the window's handle."""
        return self._bring_forward(self.x_window(title), ["front", title], f'"{title}"', activate)

    def bring_window_forward(self, window):
        """bring_forward for a window found in a snapshot, whatever its
        caption (a message box over which another program's box came up)."""
        front = self._front(["front-window", f"{window.hwnd:x}"], f'"{window.text}"')
        return self._bring_forward(front["x_window"], ["front-window", f"{window.hwnd:x}"], f'"{window.text}"')

    def _bring_forward(self, xid, probe_args, name, activate=True):
        if activate:
            self.desktop.run(["xdotool", "windowactivate", str(xid)])
        try:
            wait_until(lambda: self.x_active_window() == xid, 10, f"the window manager to activate {name}")
        except Failure as failure:
            raise Failure(f"{failure}: {self.where_focus_is()}") from None
        front = self._front(probe_args, name)
        if self.x_focus() != xid:
            print(f'the window manager has {name} active and the X focus is on "{self.x_focus_name()}":'
                  f" given to {name} directly")
            self.desktop.run(["xdotool", "windowfocus", str(xid)])
            try:
                wait_until(lambda: self.x_focus() == xid, 10, f"the X focus on {name}")
            except Failure as failure:
                raise Failure(f"{failure}: {self.where_focus_is()}") from None
            front = self._front(probe_args, name)
        if front["foreground"] != front["window"] or self.x_focus() != xid:
            raise Failure(f"{name} is not in front after the switch: {self.where_focus_is()}{front['unanswered']}")
        return front["window"]

    def _front(self, probe_args, name):
        """The probe's front command: every program's thread has handled what
        it was sent before, and the window is Wine's foreground."""
        out = self.desktop.run([WINE64, self.probe_exe] + probe_args)
        fields = {line.split("\t")[0]: line.split("\t")[1:] for line in out.splitlines() if line}
        if len(fields.get("T", [])) != 2 or "F" not in fields:
            raise Failure(f"no shown Wine window {name} to bring forward: the probe said {out!r}")
        if "R" in fields:
            before, cls, caption = (fields["R"] + ["", ""])[:3]
            print(f"{name} is active and Wine's foreground was {before} \"{caption}\" ({cls}): made {name} through Wine")
        threads, unanswered = (fields.get("U", ["?", "0"]) + ["0"])[:2]
        return {"window": int(fields["T"][0], 16), "x_window": int(fields["T"][1]),
                "foreground": int(fields["F"][0], 16),
                "unanswered": f"; {unanswered} of {threads} threads did not answer" if unanswered != "0" else ""}

    def x_active_window(self):
        """The window the window manager counts as active (_NET_ACTIVE_WINDOW)."""
        out = self.desktop.run(["xdotool", "getactivewindow"]).strip()
        return int(out) if out.isdigit() else None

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
        """Brings the window in front, then clicks where a person clicks to
        give it (or one of its controls) the keyboard focus, and waits until
        it has it, so no typed key is lost."""
        self.bring_forward(top_title)
        if click_at is None:
            click_at = (control or self.snapshot().top_level(top_title)).center
        self.click(*click_at)

        def focused(s):
            now = s.top_level(top_title)
            return (now is not None and s.foreground == now.hwnd
                    and (control is None or s.focus == control.hwnd))
        try:
            self.wait_for(focused, f'the keyboard focus in "{top_title}"')
        except Failure as failure:
            raise Failure(f"{failure}: {self.where_focus_is()}") from None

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
