"""The resources of a 64-bit Windows program, read from its file.

resources(path) gives {(type, name): bytes}, type and name each a number
or a text (as the resource tree names them), the first language of each;
resources(path, every_language=True) gives {(type, name): [bytes, ...]},
one for each language.
"""
import struct


def resources(path, every_language=False):
    data = open(path, "rb").read()

    def u16(at): return struct.unpack_from("<H", data, at)[0]
    def u32(at): return struct.unpack_from("<I", data, at)[0]

    pe = u32(0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path}: not a PE program")
    sections, optional_size = u16(pe + 6), u16(pe + 20)
    optional = pe + 24
    if u16(optional) != 0x20B:
        raise ValueError(f"{path}: not a 64-bit program")
    table = optional + optional_size

    def offset(rva):
        for i in range(sections):
            s = table + 40 * i
            size, address, raw = max(u32(s + 8), u32(s + 16)), u32(s + 12), u32(s + 20)
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError(f"{path}: address {rva:#x} in no section")

    base = offset(u32(optional + 112 + 2 * 8))   # data directory 2: the resources

    def entries(directory):
        for i in range(u16(directory + 12) + u16(directory + 14)):
            e = directory + 16 + 8 * i
            key, target = u32(e), u32(e + 4)
            if key & 0x80000000:   # a name: its length, then UTF-16
                at = base + (key & 0x7FFFFFFF)
                key = data[at + 2:at + 2 + 2 * u16(at)].decode("utf-16-le")
            yield key, target

    out = {}
    for kind, names in entries(base):
        for name, languages in entries(base + (names & 0x7FFFFFFF)):
            blobs = []
            for _, leaf in entries(base + (languages & 0x7FFFFFFF)):
                entry = base + leaf
                at = offset(u32(entry))
                blobs.append(data[at:at + u32(entry + 4)])
            out[(kind, name)] = blobs if every_language else blobs[0]
    return out
