#!/usr/bin/env python3
"""Points a 64-bit PE image's load configuration directory at its .lcfg section.

GNU ld 2.40 (Debian 12's mingw-w64) leaves the directory empty even when the image holds a
`_load_config_used` structure, so the loader would never read it. A directory the linker already set is left as it
is, provided it points at the same structure. The size written is the structure's own, its first
32-bit field. Usage: point_at_load_config.py IMAGE
"""

import struct
import sys

LOAD_CONFIG = 10


def main(path):
    with open(path, "rb") as image:
        data = bytearray(image.read())
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe : pe + 4] != b"PE\0\0":
        sys.exit(f"{path}: not a PE image")
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        sys.exit(f"{path}: not a 64-bit image")
    entry = optional + 112 + 8 * LOAD_CONFIG
    for index in range(sections):
        header = optional + optional_size + 40 * index
        if data[header : header + 8].rstrip(b"\0") != b".lcfg":
            continue
        address = struct.unpack_from("<I", data, header + 12)[0]
        raw = struct.unpack_from("<I", data, header + 20)[0]
        size = struct.unpack_from("<I", data, raw)[0]
        present = struct.unpack_from("<II", data, entry)
        if present == (0, 0):
            struct.pack_into("<II", data, entry, address, size)
            with open(path, "r+b") as image:
                image.write(data)
        elif present[0] != address:
            sys.exit(f"{path}: the load configuration directory points elsewhere")
        return
    sys.exit(f"{path}: no .lcfg section")


if __name__ == "__main__":
    main(sys.argv[1])
