#!/usr/bin/python3
"""Checks a release package: exactly the expected files, a stripped Windows
program for the package's machine whose imports' dependencies Windows loads
from the system folder only, the guide as UTF-8 with a byte-order mark, and
SHA256SUMS that match the other files.

Usage: check_package.py ZIP win64|win32"""

import hashlib
import struct
import sys
import zipfile

MACHINES = {"win64": 0x8664, "win32": 0x14C}


def pe_facts(exe):
    """(machine, symbol table pointer, section names) from the PE headers."""
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    if exe[pe:pe + 4] != b"PE\0\0":
        raise ValueError("brelvox.exe is not a PE file")
    machine, sections, _, symbols, _, optional_size = struct.unpack_from("<HHIIIH", exe, pe + 4)
    table = pe + 24 + optional_size
    names = [exe[table + 40 * i:table + 40 * i + 8].rstrip(b"\0").decode("latin-1") for i in range(sections)]
    return machine, symbols, names


LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800
# Where DependentLoadFlags lies in the load configuration directory.
DEPENDENT_LOAD_FLAGS_AT = {0x8664: 78, 0x14C: 54}


def dependent_load_flags(exe):
    """The load configuration's DependentLoadFlags, or None without one that
    reaches it."""
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    machine, sections, _, _, _, optional_size = struct.unpack_from("<HHIIIH", exe, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", exe, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    count = struct.unpack_from("<I", exe, directories - 4)[0]
    if count <= 10:
        return None
    rva, size = struct.unpack_from("<II", exe, directories + 8 * 10)
    at = DEPENDENT_LOAD_FLAGS_AT[machine]
    if rva == 0 or size < at + 2:
        return None
    table = optional + optional_size
    for i in range(sections):
        virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from("<IIII", exe, table + 40 * i + 8)
        if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
            start = raw_pointer + rva - virtual_address
            if struct.unpack_from("<I", exe, start)[0] < at + 2:  # the directory's own size
                return None
            return struct.unpack_from("<H", exe, start + at)[0]
    return None


def check(path, kind):
    problems = []
    with zipfile.ZipFile(path) as z:
        names = sorted(z.namelist())
        expected = sorted(["brelvox.exe", "使用说明.txt", "LICENSE.txt", "SHA256SUMS"])
        if names != expected:
            problems.append(f"files {names}, expected {expected}")
        files = {n: z.read(n) for n in names}
    exe = files.get("brelvox.exe", b"")
    if exe:
        machine, symbols, sections = pe_facts(exe)
        if machine != MACHINES[kind]:
            problems.append(f"brelvox.exe is for machine {machine:#x}, not {kind}")
        if symbols != 0 or any(s.startswith((".debug", "/")) for s in sections):
            problems.append(f"brelvox.exe is not stripped: sections {sections}")
        flags = dependent_load_flags(exe)
        if flags is None or flags & LOAD_LIBRARY_SEARCH_SYSTEM32 == 0:
            problems.append(f"brelvox.exe lets Windows load its imports' dependencies from outside the system folder"
                            f" (DependentLoadFlags {flags})")
    guide = files.get("使用说明.txt", b"")
    if not guide.startswith(b"\xef\xbb\xbf") or "Brelvox" not in guide.decode("utf-8", "replace"):
        problems.append("使用说明.txt is not the guide in UTF-8 with a byte-order mark")
    licence = files.get("LICENSE.txt", b"").decode("utf-8", "replace")
    if not licence.startswith("MIT License\r\n") or "Copyright (c) 2026 The Brelvox authors\r\n" not in licence:
        problems.append("LICENSE.txt is not the MIT licence with Windows line ends")
    sums = {}
    for line in files.get("SHA256SUMS", b"").decode("utf-8").splitlines():
        digest, name = line.split(None, 1)
        sums[name.lstrip("*")] = digest
    for name, data in files.items():
        if name != "SHA256SUMS" and sums.get(name) != hashlib.sha256(data).hexdigest():
            problems.append(f"SHA256SUMS does not match {name}")
    return problems


if __name__ == "__main__":
    found = check(sys.argv[1], sys.argv[2])
    for problem in found:
        print(f"{sys.argv[1]}: {problem}")
    sys.exit(1 if found else 0)
