"""bvset.ini as a player's file: read it the way the program may have written
it, and prepare one the way a player would edit it by hand (code page 936)."""

import os


def read(path):
    """{section: {key: value}}; {} when there is no file."""
    if not os.path.exists(path):
        return {}
    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xff\xfe"):
        text = raw[2:].decode("utf-16-le")
    elif raw.startswith(b"\xef\xbb\xbf"):
        text = raw[3:].decode("utf-8")
    else:
        text = raw.decode("gbk", "replace")
    sections, current = {}, None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current[key.strip()] = value.strip()
    return sections


def write(path, sections):
    lines = []
    for name, values in sections.items():
        lines.append(f"[{name}]")
        lines += [f"{key}={value}" for key, value in values.items()]
        lines.append("")
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("gbk"))


def hotkey(slot, text, key_code, mod_code):
    """The three VKCFG entries of one slot's stored combination."""
    return {f"S{slot}Text": text, f"S{slot}KeyCode": str(key_code), f"S{slot}ModKeyCode": str(mod_code)}


def schemes(count=5):
    values = {"Num": str(count)}
    values.update({f"xm{n}": f"喊话方案{n}" for n in range(1, count + 1)})
    return values
