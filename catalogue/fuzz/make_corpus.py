#!/usr/bin/env python3
"""Writes the seed corpus of the catalogue fuzzer into catalogue/fuzz/corpus/.

The seeds are what a mutating fuzzer is slow to find by itself: the packed
sample catalogue, every stored type at its extreme values, texts at their
length limits and in every corner of GBK, a record count at its limits, and
files one rule away from valid (truncated, trailing bytes, a bad tag, a bad
GBK byte, a real that is not a number, a wrong version). The layout is that
of docs/catalogue-format.md. Every file is rebuilt from scratch, so the
corpus is exactly what this script writes. The one seed longer than the
bounded run's input limit (the 65,535-byte text) comes in cut to that limit,
a text running past the end; it is kept for runs with a larger -max_len.

Usage: catalogue/fuzz/make_corpus.py [NATIVE_CATTOOL [OUT_DIR]]
  NATIVE_CATTOOL packs catalogue/sample/games.csv (default build/native/bin/cattool)
  OUT_DIR defaults to catalogue/fuzz/corpus
"""
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def header(count, section_size, version=1, reserved=0, magic=b"VCAT"):
    return magic + struct.pack("<HHII", version, reserved, count, section_size)


def catalogue(records, **header_fields):
    section = b"".join(records)
    return header(len(records), len(section), **header_fields) + section


def record(*fields):
    return bytes([len(fields)]) + b"".join(fields)


def u8(v):
    return b"\x01" + struct.pack("<B", v)


def i16(v):
    return b"\x02" + struct.pack("<h", v)


def i32(v):
    return b"\x03" + struct.pack("<i", v)


def i64(v):
    return b"\x04" + struct.pack("<q", v)


def f32(v):
    return b"\x05" + struct.pack("<f", v)


def f32_bits(bits):
    return b"\x05" + struct.pack("<I", bits)


def f64(v):
    return b"\x06" + struct.pack("<d", v)


def f64_bits(bits):
    return b"\x06" + struct.pack("<Q", bits)


def text(raw):
    return b"\x07" + struct.pack("<H", len(raw)) + raw


def gbk(s):
    return s.encode("gbk")


def game(name, kind, cpu, memory, video, disk):
    return record(text(name), text(kind), i32(cpu), i32(memory), i32(video), i32(disk))


def packed_sample(cattool):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "database.dat")
        subprocess.run([cattool, "pack", os.path.join(ROOT, "catalogue/sample/games.csv"), out],
                       check=True)
        with open(out, "rb") as f:
            return f.read()


def seeds(sample):
    valid_game = game(gbk("英雄联盟"), gbk("竞技"), 6000, 4096, 1024, 16)
    one_game = catalogue([valid_game])
    return {
        # Accepted files.
        "sample.dat": sample,
        "empty.dat": catalogue([]),
        "one-game.dat": one_game,
        "each-stored-type.dat": catalogue([
            record(text(b"Integers"), text(b"u8 i16 i32 i64"), u8(0), i16(-32768), i32(-2**31),
                   i64(-2**63)),
            record(text(b"Integers"), text(b"max"), u8(255), i16(32767), i32(2**31 - 1),
                   i64(2**63 - 1)),
            record(text(b"Reals"), text(b"f32"), f32_bits(0x7F7FFFFF), f32_bits(0x00000001),
                   f32_bits(0x80000000), f32(-1.5)),
            record(text(b"Reals"), text(b"f64"), f64_bits(0x7FEFFFFFFFFFFFFF),
                   f64_bits(0x0000000000000001), f64_bits(0x8000000000000000), f64(2.9)),
            # Any field may hold any type: numbers as names, text as numbers.
            record(i32(7), u8(1), text(b"fast"), text(b""), f32(3000.0), f64(-0.5)),
        ]),
        # What a game recommends, in fields 7 to 10: all four, some left
        # out as empty texts, text where a value belongs, fields past them.
        "recommended-values.dat": catalogue([
            record(text(gbk("英雄联盟")), text(gbk("竞技")), i32(6000), i32(4096), i32(1024),
                   i32(16), i32(12000), i16(8192), u8(200), f64(16.5)),
            record(text(b"Partial"), text(b"x"), u8(1), u8(2), u8(3), u8(4), text(b""),
                   text(b""), i64(3)),
            record(text(b"Noted"), text(b"x"), u8(1), u8(2), u8(3), u8(4), text(b"fast"),
                   f32(-1.5), text(b""), i32(-7), text(b"beyond")),
        ]),
        "empty-names.dat": catalogue([game(b"", b"", 0, 0, 0, 0)]),
        "text-255-bytes.dat": catalogue([game(b"N" * 255, b"T", 1, 1, 1, 1)]),
        "text-max-length.dat": catalogue([record(text(b"\x81\x40" * 32767 + b"A"))]),
        "fields-none.dat": catalogue([record()]),
        "fields-255.dat": catalogue([record(*([u8(1)] * 255))]),
        "short-records.dat": catalogue([record(text(b"AB"), u8(5)), record(), record(i32(-7))]),
        # Every record takes at least a byte, so the count may equal the
        # section's size: a thousand records without fields.
        "count-equals-section.dat": catalogue([record()] * 1000),
        "gbk-texts.dat": catalogue([
            game(gbk("使命召唤：现代战争 II"), gbk("射击"), 14000, 12288, 4096, 125),
            # Lead bytes 0x81 and 0xFE, trail bytes 0x40, 0x7E, 0x80 and 0xFE,
            # mixed with ASCII.
            game(b"\x81\x40\x81\x7e\x81\x80\x81\xfeA\xfe\x40\xfe\xfe", b"\xb0\xa1 1", 1, 2, 3, 4),
        ]),
        # Refused files.
        "truncated.dat": one_game[:-3],
        "truncated-header.dat": one_game[:10],
        "trailing-bytes.dat": one_game + b"\x00\x01",
        "count-above-section.dat": header(5, 4) + record() * 4,
        "count-at-limit.dat": header(2**31 - 1, 3) + record() * 3,
        "count-above-limit.dat": header(2**31, 3) + record() * 3,
        "section-size-lies.dat": header(1, 0xFFFFFFF0) + valid_game,
        "version-2.dat": catalogue([valid_game], version=2),
        "reserved-set.dat": catalogue([valid_game], reserved=1),
        "bad-magic.dat": catalogue([valid_game], magic=b"VCAt"),
        "bad-tag-0.dat": catalogue([record(b"\x00\x00")]),
        "bad-tag-8.dat": catalogue([record(b"\x08\x00")]),
        "field-cut-short.dat": catalogue([record(text(b"AB"))[:-1]]),
        "text-length-past-end.dat": catalogue([b"\x01\x07\xff\xff" + b"A" * 8]),
        "real-infinite.dat": catalogue([record(f32_bits(0x7F800000))]),
        "real-nan.dat": catalogue([record(f64_bits(0x7FF8000000000001))]),
        "gbk-nul.dat": catalogue([record(text(b"A\x00B"))]),
        "gbk-lone-80.dat": catalogue([record(text(b"A\x80"))]),
        "gbk-lone-ff.dat": catalogue([record(text(b"\xffA"))]),
        "gbk-lead-at-end.dat": catalogue([record(text(b"AB\xb0"))]),
        "gbk-bad-trail.dat": catalogue([record(text(b"\xb0\x3f"))]),
    }


def main():
    cattool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/native/bin/cattool")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "catalogue/fuzz/corpus")
    corpus = seeds(packed_sample(cattool))
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        if name.endswith(".dat"):
            os.remove(os.path.join(out, name))
    for name, data in sorted(corpus.items()):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    print(f"{len(corpus)} seeds in {out}")


if __name__ == "__main__":
    main()
