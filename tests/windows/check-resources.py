#!/usr/bin/env python3
"""Reads back the resources of a Windows program file and checks them.

  check-resources.py program PROGRAM.exe ICON.ico MANIFEST VERSION COMPANY DESCRIPTION PRODUCT
      the program: one icon group, MAINICON, holding every image of ICON.ico; the manifest as resource number 1; a version resource in Russian and Unicode with
      the version, the maker's, the program's and the product's names
  check-resources.py installer INSTALLER.exe ICON.ico VERSION COMPANY PRODUCT
      the installer: a version resource in Russian with those names, and the icon at every size
      of ICON.ico

Prints what it read: the icon's sizes and the version resource's fields.
"""

import sys

# Run from the source tree by its tests, which leave the tree as they found it.
sys.dont_write_bytecode = True

from pe_resources import RT_GROUP_ICON, RT_MANIFEST, RT_VERSION, group_icons, ico_images, resources, version_info


class Problems(list):
    def check(self, condition, text):
        if not condition:
            self.append(text)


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
