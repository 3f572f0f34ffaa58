#!/usr/bin/env python3
"""Reads back the resources of a Windows program file and checks them.

  check-resources.py program PROGRAM.exe ICON.ico MANIFEST VERSION COMPANY DESCRIPTION PRODUCT
      the program: one icon group, MAINICON, holding every image of ICON.ico, the 256-pixel one
      as PNG; the manifest as resource number 1; a version resource in Russian and Unicode with
      the version, the maker's, the program's and the product's names
  check-resources.py installer INSTALLER.exe ICON.ico VERSION COMPANY PRODUCT
      the installer: a version resource in Russian with those names, and the icon at every size
      of ICON.ico

Prints what it read: the icon's sizes and the version resource's fields.
"""

import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class Problems(list):
    def check(self, condition, text):
        if not condition:
            self.append(text)


def resources(path):
    """{(type, name): data} of a PE file, names as numbers or upper-case strings, first language."""
    with open(path, "rb") as f:
        image = f.read()
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise SystemExit("%s is not a PE file" % path)
    sections, optional_size = struct.unpack_from("<2xH12xH", image, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva, rsrc_size = struct.unpack_from("<II", image, directories + 2 * 8)
    table = optional + optional_size
    spans = []
    for i in range(sections):
        virtual_size, rva, raw_size, raw = struct.unpack_from("<8xIIII", image, table + 40 * i)
        spans.append((rva, max(virtual_size, raw_size), raw))

    def offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return rva - start + raw
        raise SystemExit("%s: address %#x is in no section" % (path, rva))

    base = offset(rsrc_rva) if rsrc_size else None
    found = {}
    if base is None:
        return found

    def entries(at):
        named, numbered = struct.unpack_from("<12xHH", image, at)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", image, at + 16 + 8 * i)
            if name & 0x80000000:
                length = struct.unpack_from("<H", image, base + (name & 0x7FFFFFFF))[0]
                start = base + (name & 0x7FFFFFFF) + 2
                name = image[start:start + 2 * length].decode("utf-16-le")
            yield name, target

    for kind, names in entries(base):
        for name, languages in entries(base + (names & 0x7FFFFFFF)):
            for _, leaf in entries(base + (languages & 0x7FFFFFFF)):
                rva, size = struct.unpack_from("<II", image, base + leaf)
                found.setdefault((kind, name), image[offset(rva):offset(rva) + size])
    return found


def ico_images(path):
    """(width, height, bits, data) of each image of an ICO file; 0 in the directory means 256."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        raise SystemExit("%s is not an icon file" % path)
    images = []
    for i in range(count):
        width, height, _, _, _, bits, size, at = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append((width or 256, height or 256, bits, data[at:at + size]))
    return images


def group_icons(found, group):
    """(width, height, bits, data) of each image of an icon group resource."""
    data = found[(RT_GROUP_ICON, group)]
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for i in range(count):
        width, height, _, _, _, bits, _, number = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        images.append((width or 256, height or 256, bits, found.get((RT_ICON, number), b"")))
    return images


def version_info(data):
    """The fixed file and product versions and the string fields of a VS_VERSIONINFO resource."""

    def block(at):
        length, value_length, text = struct.unpack_from("<HHH", data, at)
        end = data.index(b"\0\0", at + 6)
        while (end - at - 6) % 2:
            end = data.index(b"\0\0", end + 1)
        key = data[at + 6:end].decode("utf-16-le")
        value = (end + 2 + 3) & ~3
        children = value + (value_length * 2 if text else value_length)
        return key, value, value_length, text, (children + 3) & ~3, at + length

    key, value, _, _, child, end = block(0)
    if key != "VS_VERSION_INFO":
        raise SystemExit("not a version resource: %r" % key)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", data, value)
    if signature != 0xFEEF04BD:
        raise SystemExit("the version resource has no fixed part")

    def dotted(ms, ls):
        return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    strings, translations = {}, []
    while child < end:
        name, _, _, _, inner, inner_end = block(child)
        while inner < inner_end:
            table, value_at, value_length, text, entry, table_end = block(inner)
            if name == "StringFileInfo":
                while entry < table_end:
                    field, value_at, value_length, _, _, entry_end = block(entry)
                    text = data[value_at:value_at + 2 * value_length].decode("utf-16-le").rstrip("\0")
                    strings[(table, field)] = text
                    entry = (entry_end + 3) & ~3
            elif name == "VarFileInfo" and table == "Translation":
                translations = list(struct.unpack_from("<%dH" % (value_length // 2), data, value_at))
            inner = (table_end + 3) & ~3
        child = (inner_end + 3) & ~3
    return dotted(file_ms, file_ls), dotted(product_ms, product_ls), strings, translations


def show_icons(label, images):
    print("%s: %s" % (label, ", ".join("%d×%d %d-bit %s" % (w, h, bits, "PNG" if data[:4] == b"\x89PNG" else "BMP")
                                         for w, h, bits, data in images)))


def check_version(problems, found, version, expected, codepage=None):
    """Russian strings, in the code page given or else in the one the file names."""
    if (RT_VERSION, 1) not in found:
        problems.append("no version resource")
        return
    file_version, product_version, strings, translations = version_info(found[(RT_VERSION, 1)])
    print("version resource: file %s, product %s, translation %s" %
          (file_version, product_version, " ".join("%04x" % t for t in translations)))
    for (table, field), text in sorted(strings.items()):
        print("  %s %s: %s" % (table, field, text))
    numbers = version + ".0"
    problems.check(file_version == numbers, "file version %s, expected %s" % (file_version, numbers))
    problems.check(product_version == numbers, "product version %s, expected %s" % (product_version, numbers))
    problems.check(translations[:1] == [0x0419] and (codepage is None or translations[1:] == [codepage]),
                   "translation %s, expected Russian%s" % (translations, "" if codepage is None else
                                                           " in code page %d" % codepage))
    table = "%04x%04x" % tuple(translations[:2]) if len(translations) >= 2 else ""
    fields = {field: text for (name, field), text in strings.items() if name.lower() == table}
    for field, text in expected.items():
        problems.check(fields.get(field) == text, "%s is %r, expected %r" % (field, fields.get(field), text))


def main(argv):
    problems = Problems()
    if len(argv) == 9 and argv[1] == "program":
        program, icon, manifest, version, company, description, product = argv[2:]
        found = resources(program)
        groups = [name for kind, name in found if kind == RT_GROUP_ICON]
        problems.check(groups == ["MAINICON"], "icon groups %s, expected MAINICON alone" % groups)
        expected_images = ico_images(icon)
        show_icons(icon, expected_images)
        if "MAINICON" in groups:
            images = group_icons(found, "MAINICON")
            show_icons("MAINICON", images)
            problems.check(images == expected_images, "MAINICON does not hold the images of %s" % icon)
        with open(manifest, "rb") as f:
            problems.check(found.get((RT_MANIFEST, 1)) == f.read(), "manifest 1 differs from %s" % manifest)
        check_version(problems, found, version, {
            "CompanyName": company, "FileDescription": description, "ProductName": product,
            "FileVersion": version, "ProductVersion": version, "OriginalFilename": "pipecalc.exe",
            "InternalName": "pipecalc"}, codepage=1200)
    elif len(argv) == 7 and argv[1] == "installer":
        installer, icon, version, company, product = argv[2:]
        found = resources(installer)
        groups = [name for kind, name in found if kind == RT_GROUP_ICON]
        expected_sizes = [image[:3] for image in ico_images(icon)]
        sizes = [image[:3] for group in groups for image in group_icons(found, group)]
        show_icons("installer's icon", [image for group in groups for image in group_icons(found, group)])
        problems.check(sorted(sizes) == sorted(expected_sizes), "the installer's icon has %s, expected %s" %
                       (sizes, expected_sizes))
        check_version(problems, found, version, {"CompanyName": company, "ProductName": product,
                                                  "FileVersion": version, "ProductVersion": version})
    else:
        sys.stderr.write(__doc__)
        return 2
    for problem in problems:
        sys.stderr.write("%s: %s\n" % (argv[2], problem))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
