"""Reading the resources of a PE file back: the resource tree, icon groups and the version resource."""

import struct

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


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
