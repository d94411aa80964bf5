#!/usr/bin/env python3
"""check_windows_resources.py EXE VERSION: the Windows program carries its icon and its version.

Reads the PE file's resource directory: an icon group whose icons include a 16 px and a 256 px
one, and a version resource whose FileVersion and ProductVersion are VERSION. Exits 1 with the
reason otherwise. Needs only Python's standard library.
"""

import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16


def fail(message):
    print(f"check_windows_resources: {message}", file=sys.stderr)
    sys.exit(1)


def resources(data):
    """{type: [bytes of each resource of that type]} from the .rsrc section."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        fail("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    table = pe + 24 + optional_size
    for i in range(sections):
        name, _, virtual, _, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
        if name.rstrip(b"\0") == b".rsrc":
            break
    else:
        fail("no .rsrc section: the program has no resources")

    def entries(offset):
        named, numbered = struct.unpack_from("<12xHH", data, raw + offset)
        for k in range(named + numbered):
            ident, target = struct.unpack_from("<II", data, raw + offset + 16 + 8 * k)
            yield ident, target

    def leaves(offset):
        for _, target in entries(offset):
            if target & 0x80000000:
                yield from leaves(target & 0x7FFFFFFF)
            else:
                rva, size = struct.unpack_from("<II", data, raw + target)
                yield data[raw + rva - virtual:raw + rva - virtual + size]

    found = {}
    for ident, target in entries(0):
        if target & 0x80000000:
            found[ident] = list(leaves(target & 0x7FFFFFFF))
    return found


def main():
    if len(sys.argv) != 3:
        fail("usage: check_windows_resources.py EXE VERSION")
    data = open(sys.argv[1], "rb").read()
    version = sys.argv[2]
    found = resources(data)
    if not found.get(RT_GROUP_ICON) or not found.get(RT_ICON):
        fail("no icon")
    group = found[RT_GROUP_ICON][0]
    count = struct.unpack_from("<H", group, 4)[0]
    sides = {group[6 + 14 * i] or 256 for i in range(count)}
    if not {16, 256} <= sides:
        fail(f"the icon has sizes {sorted(sides)}, not 16 and 256 px")
    if not found.get(RT_VERSION):
        fail("no version resource")
    text = found[RT_VERSION][0].decode("utf-16-le", errors="replace")
    for key in ("FileVersion", "ProductVersion"):
        at = text.find(key)
        if at < 0 or not text[at + len(key):].lstrip("\0").startswith(version + "\0"):
            fail(f"{key} is not {version}")
    print(f"check_windows_resources: icon at {sorted(sides)} px, version {version}")


if __name__ == "__main__":
    main()
