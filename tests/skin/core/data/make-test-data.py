#!/usr/bin/env python3
"""Writes the small documents and images that skin_core_tests carries as resources.

Run it from anywhere; it rewrites the files beside itself. The output is
committed, so a build needs neither Python nor image tools.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BOM = b"\xef\xbb\xbf"


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def documents():
    write("strings.xml", BOM + """<string>
  <s id="1">first</s>
  <s id="5">older five</s>
  <s id="5">newer five</s>
  <s id="x">not a number</s>
  <s>no id</s>
  <s id="7"></s>
  <s id="-2">minus two</s>
  <t id="8">other tag</t>
  <s id="9">时间同步</s>
</string>
""".encode("utf-8"))
    write("strings-wrong-root.xml", b'<strings><s id="3">three</s></strings>')
    # A style table the way layouts are stored: no byte-order mark, unquoted
    # attribute values, zero bytes after the root element.
    write("styles-padded.xml", b"<style>\r\n"
          b"  <class name=panel skin=panel margin=2/>\r\n"
          b"  <class name=linktext crtext=3064A5 cursor=hand/>\r\n"
          b"</style>\r\n" + b"\0" * 37)
    write("empty.xml", b"")


def bmp(name, width, height, pixel, bits):
    """A bottom-up BMP file; pixel(x, y) gives (r, g, b) with y counted from the top.
    8-bit files get a palette of the colours they use."""
    rows = [[pixel(x, y) for x in range(width)] for y in range(height)]
    palette = []
    if bits == 8:
        for row in rows:
            for color in row:
                if color not in palette:
                    palette.append(color)
        assert len(palette) <= 256
    stride = (width * bits // 8 + 3) & ~3
    body = b""
    for row in reversed(rows):
        if bits == 8:
            line = bytes(palette.index(c) for c in row)
        else:
            line = b"".join(bytes((b, g, r)) for r, g, b in row)
        body += line + b"\0" * (stride - len(line))
    colors = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(colors)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(body), 2835, 2835,
                       len(palette), 0)
    write(name, struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset) + info + colors + body)


def png(name, width, height, pixel):
    """An 8-bit RGBA PNG file; pixel(x, y) gives (r, g, b, a)."""
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))
                   for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    write(name, b"\x89PNG\r\n\x1a\n"
          + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
          + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


MAGENTA = (255, 0, 255)


def frame_pixel(x, y):
    """7 x 29 frame cut at left 3 and top 14: one colour per part, and two
    marked corner pixels that show the image's orientation."""
    if (x, y) == (0, 0):
        return (1, 2, 3)
    if (x, y) == (6, 28):
        return (4, 5, 6)
    column = 0 if x < 3 else 1 if x == 3 else 2
    row = 0 if y < 14 else 1 if y == 14 else 2
    return ((10, 20, 30), (40, 50, 60), (70, 80, 90),
            (100, 110, 120), (130, 140, 150), (160, 170, 180),
            (190, 200, 210), (220, 230, 240), (250, 240, 230))[row * 3 + column]


def strip_pixel(x, y):
    """Three 4 x 3 images; each has one magenta pixel at (1, 1)."""
    if (x % 4, y) == (1, 1):
        return MAGENTA
    return ((200, 30, 30), (30, 200, 30), (30, 30, 200))[x // 4]


def bar_pixel(x, y):
    """Four 7 x 3 state images cut at left 3: red counts the state, green
    tells left part, stretched column and right part apart."""
    state, column = divmod(x, 7)
    part = 0 if column < 3 else 1 if column == 3 else 2
    return (10 + state, (50, 100, 150)[part], y)


def png_pixel(x, y):
    """Three 4 x 3 images; pixel (2, 1) of each is half transparent, pixel
    (3, 2) fully transparent."""
    r, g, b = ((250, 0, 0), (0, 250, 0), (0, 0, 250))[x // 4]
    alpha = {(2, 1): 128, (3, 2): 0}.get((x % 4, y), 255)
    return (r, g, b, alpha)


def images():
    bmp("frame.bmp", 7, 29, frame_pixel, 8)
    bmp("strip.bmp", 12, 3, strip_pixel, 24)
    bmp("bar.bmp", 28, 3, bar_pixel, 24)
    png("strip.png", 12, 3, png_pixel)


if __name__ == "__main__":
    documents()
    images()
