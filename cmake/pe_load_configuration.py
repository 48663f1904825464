#!/usr/bin/python3
"""Points a linked PE program's load configuration directory at its
_load_config_used object (src/app/load_configuration.cpp). MSVC's linker and
newer GNU ld do this themselves; Debian's GNU ld 2.40 leaves the directory
empty, and Windows then never reads the object.

Usage: pe_load_configuration.py PROGRAM MAP
  MAP  the linker's map of PROGRAM (-Wl,-Map): the program may be stripped"""

import re
import struct
import sys

LOAD_CONFIG = 10  # the directory's index


def symbol_address(link_map):
    """The address the map gives the object (its symbol has one leading
    underscore more on i686)."""
    with open(link_map, encoding="latin-1") as f:
        for line in f:
            found = re.fullmatch(r"\s*0x([0-9a-fA-F]+)\s+_?_load_config_used\s*", line)
            if found:
                return int(found.group(1), 16)
    raise SystemExit(f"pe_load_configuration: no _load_config_used in {link_map}")


def main(program, link_map):
    address = symbol_address(link_map)
    with open(program, "r+b") as f:
        exe = bytearray(f.read())
        pe = struct.unpack_from("<I", exe, 0x3C)[0]
        if exe[pe:pe + 4] != b"PE\0\0":
            raise SystemExit(f"pe_load_configuration: {program} is not a PE file")
        _, sections, _, _, _, optional_size = struct.unpack_from("<HHIIIH", exe, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", exe, optional)[0]
        image_base = struct.unpack_from("<Q", exe, optional + 24)[0] if magic == 0x20B else \
            struct.unpack_from("<I", exe, optional + 28)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        if struct.unpack_from("<I", exe, directories - 4)[0] <= LOAD_CONFIG:
            raise SystemExit(f"pe_load_configuration: {program} has no room for the directory")
        rva = address - image_base
        table = optional + optional_size
        for i in range(sections):
            virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from("<IIII", exe, table + 40 * i + 8)
            if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
                size = struct.unpack_from("<I", exe, raw_pointer + rva - virtual_address)[0]
                break
        else:
            raise SystemExit(f"pe_load_configuration: _load_config_used lies in no section of {program}")
        struct.pack_into("<II", exe, directories + 8 * LOAD_CONFIG, rva, size)
        f.seek(0)
        f.write(exe)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
