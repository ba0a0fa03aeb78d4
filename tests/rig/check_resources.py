#!/usr/bin/env python3
"""The Windows programs' resources, read from the files as Explorer and the loader read them:
the application icon (one icon group, id 1, 16/24/32/48/256 px, each image the one of the
committed .ico) and the version information with the company and copyright a file's
properties show.

    check_resources.py ICO EXE...
"""
import struct
import sys

import pefile

SIZES = {16, 24, 32, 48, 256}
NEEDED = ("CompanyName", "LegalCopyright", "FileDescription", "FileVersion", "ProductName",
          "OriginalFilename")


def ico_images(path):
    data = open(path, "rb").read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    assert kind == 1, f"{path}: not an icon file"
    images = {}
    for i in range(count):
        w, _, _, _, _, bpp, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images[w or 256] = (bpp, data[offset:offset + size])
    return images


def resources(pe, kind):
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == kind:
            for name in entry.directory.entries:
                for lang in name.directory.entries:
                    rva, size = lang.data.struct.OffsetToData, lang.data.struct.Size
                    yield name.id, pe.get_memory_mapped_image()[rva:rva + size]


def check(exe, expected):
    problems = []
    pe = pefile.PE(exe)
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return [f"{exe}: no resources"]
    icons = dict(resources(pe, pefile.RESOURCE_TYPE["RT_ICON"]))
    groups = list(resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"]))
    if not groups:
        problems.append(f"{exe}: no icon group")
    else:
        gid, group = min(groups)
        if gid != 1:
            problems.append(f"{exe}: the first icon group is {gid}, not 1")
        _, _, count = struct.unpack_from("<HHH", group, 0)
        found = {}
        for i in range(count):
            w, _, _, _, _, bpp, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            found[w or 256] = (bpp, icons.get(icon_id))
        if set(found) != SIZES:
            problems.append(f"{exe}: icon sizes {sorted(found)}, expected {sorted(SIZES)}")
        for size, (bpp, image) in found.items():
            if image is None:
                problems.append(f"{exe}: the {size} px image is missing")
            elif (bpp, image) != expected.get(size):
                problems.append(f"{exe}: the {size} px image is not the one of the icon file")
        big = found.get(256, (0, None))[1]
        if big is not None and not big.startswith(b"\x89PNG"):
            problems.append(f"{exe}: the 256 px image is not PNG")
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    for key in NEEDED:
        if not strings.get(key, "").strip():
            problems.append(f"{exe}: no version value {key}")
    if "Ratewright" not in strings.get("LegalCopyright", "") or "Copyright" not in strings.get(
            "LegalCopyright", ""):
        problems.append(f"{exe}: LegalCopyright is {strings.get('LegalCopyright')!r}")
    if not pe.VS_FIXEDFILEINFO:
        problems.append(f"{exe}: no fixed version information")
    return problems


def main():
    expected = ico_images(sys.argv[1])
    problems = [p for exe in sys.argv[2:] for p in check(exe, expected)]
    for p in problems:
        print(p)
    if not problems:
        print(f"{len(sys.argv) - 2} programs: icon and version resources as expected")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
