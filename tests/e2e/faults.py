"""Brelvox with settings files that no run of it wrote, and in a folder it may
not write to. Each time it has to start, show what the file does hold, and
leave every line it had no reason to touch byte for byte as it was."""

import os
import random
import re
import shutil
import subprocess
from dataclasses import dataclass, field

import bvset
from facts import ui_text
from programs import IDNO, IDYES
from waits import Failure, Skip

SCHEMES = "喊话"
SLOTS = range(1, 9)
BLANKS = " \t\n\v\f\r\x1a"  # what the program's reader trims around names and values


def expect(condition, message):
    if not condition:
        raise Failure(message)


# --- bvset.ini line by line, as the program's reader splits it ------------------


@dataclass
class Line:
    text: bytes  # as in the file, without its line end
    end: bytes   # the line end as in the file; empty on a last line without one
    section: str = ""  # the section it lies in ("" before the first), lower case
    key: str = None    # lower case, when the line is an entry
    value: str = None
    header: str = None  # lower case, when the line opens a section


@dataclass
class Layout:
    bom: bytes
    lines: list
    tail: bytes  # an odd last byte of a UTF-16 file


def _encoding(raw):
    if raw.startswith(b"\xef\xbb\xbf"):
        return "utf-8", 3
    if raw.startswith(b"\xff\xfe"):
        return "utf-16-le", 2
    # Valid UTF-8 throughout with a multi-byte sequence, as Notepad saves it.
    try:
        if not raw.isascii() and raw.decode("utf-8"):
            return "utf-8", 0
    except UnicodeDecodeError:
        pass
    return "gbk", 0


def layout(raw):
    """Lines end at CR, LF or CRLF, counted in UTF-16 code units in a UTF-16
    file; a line holding "[...]" opens a section, one holding "=" is an entry."""
    encoding, start = _encoding(raw)
    body = raw[start:]
    tail = b""
    if encoding == "utf-16-le":
        if len(body) % 2:
            body, tail = body[:-1], body[-1:]
        pieces = [p.encode("utf-16-le", "surrogatepass")
                  for p in re.split("(\r\n|\r|\n)", body.decode("utf-16-le", "surrogatepass"))]
    else:
        pieces = re.split(b"(\r\n|\r|\n)", body)
    pairs = list(zip(pieces[0::2], pieces[1::2]))
    if pieces[-1]:
        pairs.append((pieces[-1], b""))
    lines, section = [], ""
    for text, end in pairs:
        line = Line(text, end)
        decoded = text.decode(encoding, "surrogatepass" if encoding == "utf-16-le" else "replace").strip(BLANKS)
        if decoded.startswith("[") and "]" in decoded:
            section = line.header = decoded[1:decoded.rindex("]")].strip(BLANKS).lower()
        elif "=" in decoded:
            key, value = decoded.split("=", 1)
            line.key, line.value = key.strip(BLANKS).lower(), _unquote(value.strip(BLANKS))
        line.section = section
        lines.append(line)
    return Layout(raw[:start], lines, tail)


def _unquote(value):
    if len(value) >= 2 and value[0] in "\"'" and value[-1] == value[0]:
        return value[1:-1]
    return value


def values(lay):
    """{(section, key): value} as the program reads them: the first section
    of a name and the first key of a name in it count."""
    found, seen_sections, current = {}, set(), None
    for line in lay.lines:
        if line.header is not None:
            current = None if line.header in seen_sections else line.header
            seen_sections.add(line.header)
        elif current is not None and line.key is not None:
            found.setdefault((current, line.key), line.value)
    return found


def _show(line):
    return repr(line.text[:120] + line.end) + (" ..." if len(line.text) > 120 else "")


def check_only_allowed_changes(before, after, writes):
    """Every line of before is in after, in order and byte for byte; the only
    lines that may be new or changed are the entries in writes {(section, key):
    value}, with those values, where the file lacked the key or held another
    value, and the headers of their sections. A last line without a line end
    may gain one, when something is added after it."""
    old, new = layout(before), layout(after)
    expect(new.bom == old.bom, f"the byte-order mark changed: {old.bom!r} -> {new.bom!r}")
    expect(new.tail == old.tail, f"the odd last byte changed: {old.tail!r} -> {new.tail!r}")
    wanted = {(s.lower(), k.lower()): v for (s, k), v in writes.items()}
    sections = {s for s, _ in wanted}
    before_values = values(old)
    last = len(old.lines) - 1
    i = 0
    for j, line in enumerate(new.lines):
        if i <= last:
            kept = old.lines[i]
            if line.text == kept.text and (line.end == kept.end or (i == last and kept.end == b"")):
                i += 1
                continue
        if line.key is not None and wanted.get((line.section, line.key)) == line.value:
            was = old.lines[i] if i <= last else None
            if was is not None and (was.section, was.key) == (line.section, line.key):
                if was.value != line.value:  # the program's value over one it had to replace
                    i += 1
                    continue
            elif (line.section, line.key) not in before_values:  # a key the file lacked
                continue
        if line.header is not None and line.header in sections:
            continue
        raise Failure(f"line {j + 1} of bvset.ini is new or changed: {_show(line)}"
                      + (f" (was line {i + 1}: {_show(old.lines[i])})" if i <= last else ""))
    if i <= last:
        raise Failure(f"line {i + 1} of the original bvset.ini is gone or changed: {_show(old.lines[i])}")
    have = values(new)
    wrong = {k: (v, have.get(k)) for k, v in wanted.items() if have.get(k) != v}
    expect(not wrong, "entries not written as expected ((section, key): (expected, found)): "
           + ", ".join(f"{k}: {v}" for k, v in list(wrong.items())[:10]))


# --- what a file makes the program show and write -----------------------------


# Main keys the box never takes: mouse buttons, modifier keys, the
# Applications key, characters from outside the layout, the mask key.
NEVER_THE_KEY = (1, 2, 4, 5, 6, 0x10, 0x11, 0x12, 0x5B, 0x5D, *range(0xA0, 0xA6), 0xE7, 0xE8)


def usable_hotkey(text, key, mod):
    """Whether a stored combination loads: one the box would have taken, a
    key from 1 to 254 with Alt, Ctrl, Shift and Windows bits only, none of
    Enter, Escape, Ctrl+V or the keys the box never takes. Any other loads as
    none. (A usable one shows the text of its codes; the files here store the
    text that matches them.)"""
    def number(value):
        return int(value) if re.fullmatch(r"\s*[+-]?\d+\s*", value) else 0
    key, mod = number(key), number(mod)
    return (text != ui_text("kNoKey") and 1 <= key <= 254 and 0 <= mod <= 15 and key not in (13, 27)
            and key not in NEVER_THE_KEY and not (key == ord("V") and mod & 2))


def shown_hotkeys(stored):
    """{slot: hotkey box text} for what the file holds {slot: (text, key code, modifier mask)}."""
    return {slot: text for slot, (text, key, mod) in stored.items() if usable_hotkey(text, key, mod)}


def vkcfg_written(stored):
    """The 24 VKCFG entries the eight hotkey boxes write at exit, given what
    the file holds for them {slot: (text, key code, modifier mask)} as texts:
    a usable combination as shown with its codes as numbers, any other as none."""
    out = {}
    for slot in SLOTS:
        text, key, mod = stored.get(slot, (ui_text("kNoKey"), "0", "0"))
        if not usable_hotkey(text, key, mod):
            text, key, mod = ui_text("kNoKey"), "0", "0"
        out.update({("VKCFG", f"S{slot}Text"): text, ("VKCFG", f"S{slot}KeyCode"): str(int(key)),
                    ("VKCFG", f"S{slot}ModKeyCode"): str(int(mod))})
    return out


def scheme_texts_written(scheme, texts):
    """Reading a scheme writes each text the file lacks (or holds empty) as empty."""
    return {(f"HH{scheme}", f"N{k}"): texts.get(k, "") for k in SLOTS}


def default_scheme_name(n):
    """The name the program gives scheme n when the file gives it none."""
    return ui_text("kDefaultSchemeNameLead") + str(n)


def scheme_names_written(count, names):
    """Reading the names writes each name the file lacks (or holds empty) as its default."""
    return {(SCHEMES, f"xm{n}"): names.get(n) or default_scheme_name(n) for n in range(1, count + 1)}


@dataclass
class BadFile:
    content: bytes
    schemes: list           # the list's entries, in order
    texts: dict             # slot -> text shown (others empty)
    hotkeys: dict           # slot -> hotkey box text (others the no-key text)
    writes: dict = field(default_factory=dict)  # (section, key) -> value the program must leave


def lines_of(sections, end="\r\n"):
    """Text of a file from [(section, [(key, value) or a raw line])]."""
    out = []
    for name, entries in sections:
        out.append(f"[{name}]")
        out += [e if isinstance(e, str) else f"{e[0]}={e[1]}" for e in entries]
    return end.join(out) + end


def garbage(rng, size):
    """Random bytes, NUL, CR, LF and ^Z among them; no "[", so that no piece
    of it opens a section."""
    return bytes(b if b != ord("[") else 0 for b in rng.randbytes(size))


def binary_garbage_file():
    """An image renamed to bvset.ini, with one scheme's section somewhere in
    its middle: the count, the names and section VKCFG are missing."""
    rng = random.Random(20261213)
    texts = {1: "垃圾之后", 2: "SY|still here"}
    middle = ("\r\n" + lines_of([("HH1", [("N1", texts[1]), ("N2", texts[2])])])).encode("gbk")
    content = b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR" + garbage(rng, 48_000) + middle + garbage(rng, 48_000)
    slot_keys = [line for line in layout(content).lines if line.key in {f"n{k}" for k in SLOTS}]
    expect(len(slot_keys) == len(texts), "the garbage happens to hold a slot key; pick another seed")
    return BadFile(content, [default_scheme_name(n) for n in range(1, 6)], texts, {},
                   {(SCHEMES, "Num"): "5", **scheme_names_written(5, {}), **scheme_texts_written(1, texts),
                    **vkcfg_written({})})


def lf_only_file(padding=False):
    """LF line ends only (as a Unix editor saves it): an empty scheme name,
    slot texts missing, and a key code that is not a number. With padding,
    the same sections around some 10 MB of notes, one value of 2 MB among
    them, that the program has no use for."""
    names = {1: "团战", 3: "推进"}
    texts = {1: "大家好/kq/集合", 2: "SY|gg", 5: ""}
    stored = {1: ("Ctrl + F1", "112", "2"), 2: ("Alt + F2", "F2", "1")}
    notes = []
    if padding:
        notes = [(f"note{n:06}", f"{n:06} 这一行只是填充 filler text to make the file large") for n in range(150_000)]
        notes.append(("blob", "x" * 2_000_000))
    text = lines_of([
        (SCHEMES, [("Num", "3"), ("xm1", names[1]), ("xm2", ""), ("xm3", names[3])]),
        ("Notes", ["; not the program's"] + notes),
        ("HH1", [(f"N{k}", t) for k, t in texts.items()]),
        ("VKCFG", [(f"S{s}{part}", v) for s, (t, k, m) in stored.items()
                   for part, v in (("Text", t), ("KeyCode", k), ("ModKeyCode", m))]),
    ], end="\n")
    content = text.encode("gbk")
    expect(not padding or len(content) > 10_000_000, f"the large file has only {len(content)} bytes")
    return BadFile(content, ["团战", default_scheme_name(2), "推进"], texts, shown_hotkeys(stored),
                   {(SCHEMES, "xm2"): default_scheme_name(2), **scheme_texts_written(1, texts), **vkcfg_written(stored)})


def count_too_large_utf8_file():
    """A count of 999999999 in a UTF-8 file with a byte-order mark: the list
    stops at 1000 entries, names the file lacks are written as defaults."""
    names = {1: "团战", 2: "推进", 3: "撤退", 1000: "最后一个"}
    texts = {k: f"方案一的第{k}句" for k in SLOTS}
    texts[2] = "SY|所有人/kq/第二行"
    text = lines_of([
        (SCHEMES, [("Num", "999999999")] + [(f"xm{n}", v) for n, v in names.items()]),
        ("HH1", [(f"N{k}", t) for k, t in texts.items()]),
    ])
    return BadFile(b"\xef\xbb\xbf" + text.encode("utf-8"),
                   [names.get(n, default_scheme_name(n)) for n in range(1, 1001)], texts, {},
                   {**scheme_names_written(1000, names), **vkcfg_written({})})


def utf16_file():
    """A file saved by an editor as UTF-16 (little endian, with its mark):
    read as such, and what the program adds is in UTF-16 too."""
    names = {1: "中路推进", 2: "甲", 3: "乙", 4: "丙"}
    texts = {k: f"第{k}句话" for k in range(1, 8)}
    stored = {1: ("Ctrl + F1", "112", "2")}
    text = lines_of([
        (SCHEMES, [("Num", "4")] + [(f"xm{n}", v) for n, v in names.items()]),
        ("HH1", [(f"N{k}", t) for k, t in texts.items()]),
        ("VKCFG", [("S1Text", "Ctrl + F1"), ("S1KeyCode", "112"), ("S1ModKeyCode", "2")]),
    ])
    return BadFile(b"\xff\xfe" + text.encode("utf-16-le"), list(names.values()), texts,
                   {1: "Ctrl + F1"}, {**scheme_texts_written(1, texts), **vkcfg_written(stored)})


def utf8_without_mark_file():
    """A file the player edited in Notepad, which saves UTF-8 without a mark:
    the renamed schemes show as typed, and what the program adds (the
    missing name, the hotkeys) is UTF-8 too, still without a mark."""
    names = {1: "中路推进", 2: "团战", 4: "撤退"}
    texts = {1: "大家好/kq/集合", 2: "SY|所有人"}
    stored = {1: ("Ctrl + F1", "112", "2")}
    text = lines_of([
        (SCHEMES, [("Num", "4")] + [(f"xm{n}", v) for n, v in names.items()]),
        ("HH1", [(f"N{k}", t) for k, t in texts.items()]),
        ("VKCFG", [("S1Text", "Ctrl + F1"), ("S1KeyCode", "112"), ("S1ModKeyCode", "2")]),
    ])
    return BadFile(text.encode("utf-8"), [names.get(n, default_scheme_name(n)) for n in range(1, 5)], texts, {1: "Ctrl + F1"},
                   {**scheme_names_written(4, names), **scheme_texts_written(1, texts), **vkcfg_written(stored)})


def count_file(count):
    """A count that is not a positive number: no scheme is listed or loaded,
    and neither the count nor the texts of scheme 1 are touched."""
    stored = {1: ("Ctrl + F1", "112", "2"), 3: ("Shift + F3", "114", "4")}
    text = lines_of([
        (SCHEMES, ["; edited by hand", ("  Num ", f" {count}"), ("xm1", "不应显示")]),
        ("HH1", [("N1", "不应载入"), ("N2", "也不应载入")]),
        ("VKCFG", [(f"S{s}{part}", v) for s, (t, k, m) in stored.items()
                   for part, v in (("Text", t), ("KeyCode", k), ("ModKeyCode", m))]),
    ])
    return BadFile(text.encode("gbk"), [], {}, shown_hotkeys(stored),
                   vkcfg_written(stored))


def exit_answering_yes(app):
    """Exits by the exit button as a player does, saying Yes if it asks."""
    app.screen.click_window(app.view().require(ui_text("kExitButtonCaption")))

    def gone_or_asking(s):
        if not app.running:
            return "gone"
        return s.top_level(ui_text("kCloseTitle"), "#32770") and "asking"

    if app.screen.wait_for(gone_or_asking, "brelvox.exe to exit or ask") == "asking":
        app.answer(app.wait_message_box(ui_text("kCloseTitle")), IDYES)
    app.wait_exit()


def _shown(ctx, view, bad):
    combo = next((c for c in view.controls if c.is_class("ComboBox")), None)
    expect(combo is not None, "no scheme list in the main window")
    expected = bad.schemes
    # A long list is read at its ends and middle: each entry is a round trip.
    positions = None if len(expected) <= 20 else sorted(
        {*range(5), len(expected) // 2, *range(len(expected) - 3, len(expected))})
    count, selected, entries = ctx.screen.list_entries(combo, positions)
    expect(count == len(expected), f"the scheme list has {count} entries, expected {len(expected)}")
    wrong = {p: (t, expected[p]) for p, t in entries.items() if t != expected[p]}
    expect(not wrong, f"scheme list entries (position: (shown, expected)): {wrong}")
    expect(selected == (0 if expected else -1), f"selected position {selected}")
    texts = [view.text_box(k).text for k in SLOTS]
    expect(texts == [bad.texts.get(k, "") for k in SLOTS], f"slot texts: {texts}")
    keys = [view.hotkey_box(k).text for k in SLOTS]
    expect(keys == [bad.hotkeys.get(k, ui_text("kNoKey")) for k in SLOTS], f"hotkey boxes: {keys}")


def bad_file_scenario(make):
    def scenario(ctx):
        bad = make()
        with open(os.path.join(ctx.folder, "bvset.ini"), "wb") as f:
            f.write(bad.content)
        app = ctx.brelvox()
        view = app.start()
        _shown(ctx, view, bad)
        exit_answering_yes(app)
        with open(app.settings_path, "rb") as f:
            after = f.read()
        check_only_allowed_changes(bad.content, after, bad.writes)
        leftovers = sorted(set(os.listdir(ctx.folder)) - {"bvset.ini", os.path.basename(app.exe)})
        expect(not leftovers, f"files left in the program's folder: {leftovers}")
    scenario.__doc__ = make.__doc__
    return scenario


# --- a folder the program may not write to --------------------------------------


def _chattr(flag, path):
    return subprocess.run(["chattr", flag, path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def _immutable(path):
    out = subprocess.run(["lsattr", "-d", path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    return bool(out) and "i" in out.split()[0]


def unlock_leftovers(root):
    """A run that was stopped inside the read-only scenario leaves its folder
    immutable, and then nobody can delete it: free every folder in root."""
    if not os.path.isdir(root) or not shutil.which("lsattr") or not shutil.which("chattr"):
        return
    for name in os.listdir(root):
        path = os.path.join(root, name)
        if os.path.isdir(path) and not os.path.islink(path) and _immutable(path):
            _chattr("-i", path)


class ReadOnlyFolder:
    """The folder made immutable: no file can be created, renamed or removed
    in it, whoever asks (root ignores permission bits, not this attribute)."""

    def __init__(self, path):
        self.path = path

    def __enter__(self):
        if not shutil.which("chattr"):
            raise Skip("the folder cannot be made read-only here: no chattr")
        result = _chattr("+i", self.path)
        if result.returncode != 0:
            raise Skip(f"the folder cannot be made read-only here (chattr +i: {result.stdout.strip()})")
        try:
            with open(os.path.join(self.path, "probe.tmp"), "w"):
                pass
        except OSError:
            return self
        os.remove(os.path.join(self.path, "probe.tmp"))
        _chattr("-i", self.path)
        raise Skip("the file system ignores the immutable attribute: the folder stays writable")

    def __exit__(self, *exc):
        result = _chattr("-i", self.path)
        if result.returncode != 0:
            raise Failure(f"the folder {self.path} is still read-only: {result.stdout.strip()}")
        return False


def read_only_folder(ctx):
    """In a folder that cannot be written, the stored texts show; a save says
    it failed and keeps the typed text unsaved, closing asks about it, and
    the file is left byte for byte as it was."""
    texts = {1: "旧的第一句", 2: "SY|旧的第二句", 3: "third"}
    # Texts 4 to 8 and section VKCFG missing: the start and the exit try to
    # write them, and must fail without a word.
    ctx.write_settings({SCHEMES: bvset.schemes(5), "HH1": {f"N{k}": t for k, t in texts.items()}})
    app = ctx.brelvox()
    with open(app.settings_path, "rb") as f:
        before = f.read()
    listing = sorted(os.listdir(ctx.folder))
    typed = texts[1] + " 2nd try"
    with ReadOnlyFolder(ctx.folder):
        view = app.start()
        shown = [view.text_box(k).text for k in SLOTS]
        expect(shown == [texts.get(k, "") for k in SLOTS], f"slot texts: {shown}")

        ctx.screen.focus(ui_text("kCaption"), view.text_box(1))
        ctx.screen.keys("End")
        ctx.screen.type(" 2nd try")
        app.wait_view(lambda v: v.text_box(1).text == typed, f"T1 to hold {typed!r}")
        ctx.screen.click_window(app.view().require(ui_text("kSaveAs")))
        view = app.wait_view(lambda v: v.button(ui_text("kSaveFailed"), ui_text("kSaveDone")) is not None,
                             f'the save button to read "{ui_text("kSaveFailed")}"')
        ctx.screenshot("save-failed")
        expect(view.button(ui_text("kSaveFailed")) is not None,
               f'the save button reads "{ui_text("kSaveDone")}" though nothing was written')
        expect(view.text_box(1).text == typed, f"T1 after the failed save: {view.text_box(1).text!r}")

        ctx.screen.click_window(view.require(ui_text("kExitButtonCaption")))
        box = app.wait_message_box(ui_text("kCloseTitle"))
        expect(box.text == ui_text("kCloseQuestion"), f"question: {box.text!r}")
        app.answer(box, IDNO)
        view = app.wait_view(lambda v: v.complete, "the main window to stay after No")
        expect(view.text_box(1).text == typed, f"T1 after No: {view.text_box(1).text!r}")

        ctx.screen.click_window(view.require(ui_text("kExitButtonCaption")))
        app.answer(app.wait_message_box(ui_text("kCloseTitle")), IDYES)
        app.wait_exit()
        with open(app.settings_path, "rb") as f:
            after = f.read()
        expect(after == before, f"bvset.ini changed in the read-only folder:\n{after.decode('gbk', 'replace')}")
        expect(sorted(os.listdir(ctx.folder)) == listing, f"folder now holds {sorted(os.listdir(ctx.folder))}")


SCENARIOS = [
    ("bad-file-binary-garbage", bad_file_scenario(binary_garbage_file)),
    ("bad-file-lf-only", bad_file_scenario(lf_only_file)),
    ("bad-file-10mb", bad_file_scenario(lambda: lf_only_file(padding=True))),
    ("bad-file-count-999999999-utf8-bom", bad_file_scenario(count_too_large_utf8_file)),
    ("bad-file-utf16le-bom", bad_file_scenario(utf16_file)),
    ("bad-file-utf8-without-mark", bad_file_scenario(utf8_without_mark_file)),
    ("bad-file-count-negative", bad_file_scenario(lambda: count_file("-3"))),
    ("bad-file-count-not-a-number", bad_file_scenario(lambda: count_file("many"))),
    ("read-only-folder-save-fails-file-kept", read_only_folder),
]
