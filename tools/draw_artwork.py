#!/usr/bin/python3
"""Draws the program's artwork into res/images/.

Run with Debian's Python and its PIL (package python3-pil):

    /usr/bin/python3 tools/draw_artwork.py [--preview build/artwork-preview.png]

The output is committed, so building needs no image tools. Every picture is
drawn from code: anti-aliased shapes are drawn eight times larger and reduced
with premultiplied alpha; the frame bitmaps are laid out pixel by pixel
because the skins cut and stretch them at fixed rows and columns.

Every picture is also drawn twice as large, for screens at 125 % to 200 %
(NAME@2x.png or NAME@2x.bmp; the program picks it by the resource name
X2_<id>): the anti-aliased ones from their shapes at twice the size, the
pixel-laid frames with every pixel doubled, so that their lines, cuts and
corner steps fall where the skins and the window region put them at 200 %.
The icon file holds the icon at the usual Windows sizes from 16 to 256
pixels (256 as PNG).

--preview also renders both windows (main window and notice) the way the
skins put the pieces together, with the buttons' hover and pressed looks and
the icon sizes, into one PNG for checking by eye.
"""

import argparse
import math
import pathlib
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
IMAGES = ROOT / "res" / "images"
SS = 8  # supersampling factor of the anti-aliased pictures
ZOOM = 1  # how much larger than its nominal size an anti-aliased picture is drawn


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def gradient(stops, t):
    """Colour at t (0..1) along a list of (position, colour) stops."""
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, 0 if p1 == p0 else max(0.0, (t - p0) / (p1 - p0)))
    return stops[-1][1]


# The window's palette: title text and accents, the panel's frame lines, the
# panel's background, and the frame's centre colour named by the skin table.
ACCENT = rgb("137ECC")
LINE_MID = rgb("82B4D5")
LINE_LIGHT = rgb("C2D9E7")
PANEL = rgb("EDF6FB")
CENTRE = rgb("DEEFFF")
WHITE = (255, 255, 255)
MAGENTA = (255, 0, 255)  # transparent colour of the mask-mode bitmaps

BORDER = rgb("4A87BE")      # outer line of the window frame
HIGHLIGHT = rgb("F8FCFF")   # inner light line of the window frame
INK = rgb("1E4A73")         # clock hands and ticks
CLOCK_RIM = [(0.0, rgb("6CBDF2")), (0.5, rgb("2D93DA")), (1.0, rgb("0E63A8"))]


# ---------------------------------------------------------------- drawing kit

class Canvas:
    """An RGBA picture drawn SS times larger, in pixel coordinates of the result."""

    def __init__(self, width, height):
        self.size = (width * ZOOM, height * ZOOM)
        self.image = Image.new("RGBA", (width * SS * ZOOM, height * SS * ZOOM), (0, 0, 0, 0))

    def mask(self):
        return Image.new("L", self.image.size, 0)

    def paint(self, mask, fill, alpha=255):
        """Lays fill (a colour or a function y -> colour) over the mask's area."""
        if callable(fill):
            layer = Image.new("RGBA", self.image.size)
            rows = self.image.size[1]
            draw = ImageDraw.Draw(layer)
            for y in range(rows):
                draw.line([(0, y), (self.image.size[0], y)], fill=tuple(fill((y + 0.5) / (SS * ZOOM))) + (255,))
        else:
            layer = Image.new("RGBA", self.image.size, tuple(fill) + (255,))
        if alpha != 255:
            mask = mask.point(lambda v: v * alpha // 255)
        layer.putalpha(mask)
        self.image = Image.alpha_composite(self.image, layer)

    def result(self):
        return self.image.convert("RGBa").reduce(SS).convert("RGBA")


def s(v):
    return round(v * SS * ZOOM)


def disc(mask, cx, cy, r, value=255):
    ImageDraw.Draw(mask).ellipse([s(cx - r), s(cy - r), s(cx + r) - 1, s(cy + r) - 1], fill=value)
    return mask


def stroke(mask, points, width, value=255):
    """A polyline of the given width with round ends."""
    draw = ImageDraw.Draw(mask)
    draw.line([(s(x), s(y)) for x, y in points], fill=value, width=s(width), joint="curve")
    for x, y in (points[0], points[-1]):
        disc(mask, x, y, width / 2, value)
    return mask


def polygon(mask, points, value=255):
    ImageDraw.Draw(mask).polygon([(s(x), s(y)) for x, y in points], fill=value)
    return mask


def rounded_rect(mask, box, radius, value=255):
    x0, y0, x1, y1 = box
    ImageDraw.Draw(mask).rounded_rectangle([s(x0), s(y0), s(x1) - 1, s(y1) - 1], radius=s(radius),
                                           fill=value)
    return mask


def subtract(a, b):
    return ImageChops.subtract(a, b)


def vertical(top, height, stops):
    return lambda y: gradient(stops, min(1.0, max(0.0, (y - top) / height)))


# ---------------------------------------------------------------- the clock

def clock(canvas, cx, cy, r, detail):
    """A wall clock showing ten past ten: blue rim, white dial, dark hands.

    detail 2: ticks for every hour and a second hand; 1: four ticks; 0: none.
    """
    # Soft shadow under the rim.
    shadow = canvas.mask()
    disc(shadow, cx, cy + r * 0.06, r)
    canvas.paint(shadow, rgb("0A3A66"), alpha=70)
    # Rim, lit from above, and its light inner edge.
    rim = disc(canvas.mask(), cx, cy, r * 0.97)
    canvas.paint(rim, vertical(cy - r, 2 * r, CLOCK_RIM))
    bevel = disc(canvas.mask(), cx, cy, r * 0.80)
    canvas.paint(bevel, vertical(cy - r, 2 * r, [(0.0, rgb("0F5C9E")), (1.0, rgb("8FD0FA"))]))
    dial = disc(canvas.mask(), cx, cy, r * 0.74)
    canvas.paint(dial, vertical(cy - r * 0.74, 1.48 * r,
                                [(0.0, rgb("F2F8FD")), (0.45, WHITE), (1.0, rgb("E4F0FA"))]))

    def at(angle_deg, dist):
        a = math.radians(angle_deg - 90)
        return (cx + math.cos(a) * dist, cy + math.sin(a) * dist)

    if detail > 0:
        ticks = canvas.mask()
        minor = canvas.mask()
        for hour in range(12):
            quarter = hour % 3 == 0
            if not quarter and detail < 2:
                continue
            outer = r * 0.66
            inner = r * (0.50 if quarter else 0.58)
            target = ticks if quarter else minor
            stroke(target, [at(hour * 30, inner), at(hour * 30, outer)],
                   max(r * (0.085 if quarter else 0.06), 0.9))
        canvas.paint(minor, rgb("7FA9CF"))
        canvas.paint(ticks, INK)

    hands = canvas.mask()
    if detail > 0:
        stroke(hands, [(cx, cy), at(-60, r * 0.36)], r * 0.12)   # hour hand at ten
        stroke(hands, [(cx, cy), at(60, r * 0.55)], r * 0.085)   # minute hand at two
    else:
        # Too small for slanted hands: a crisp right angle, two pixels wide.
        rounded_rect(hands, (cx - 1, cy - r * 0.62, cx + 1, cy + 1), 0)
        rounded_rect(hands, (cx - 1, cy - 1, cx + r * 0.55, cy + 1), 0)
    canvas.paint(hands, INK)
    if detail > 1:
        second = stroke(canvas.mask(), [at(205, r * 0.14), at(25, r * 0.60)], max(r * 0.035, 0.6))
        canvas.paint(second, rgb("E0452F"))
    if detail > 0:
        hub = disc(canvas.mask(), cx, cy, r * 0.09)
        canvas.paint(hub, ACCENT if detail > 1 else INK)
    # Glass: a faint light arc over the upper half of the dial.
    glass = disc(canvas.mask(), cx, cy - r * 0.30, r * 0.62)
    glass = subtract(glass, disc(canvas.mask(), cx, cy + r * 0.05, r * 0.78))
    dial_only = disc(canvas.mask(), cx, cy, r * 0.74)
    canvas.paint(ImageChops.multiply(glass, dial_only), WHITE, alpha=110)


def sync_badge(canvas, cx, cy, r):
    """A green disc with a white circular arrow: the clock is being set right."""
    ring = canvas.mask()
    disc(ring, cx, cy + r * 0.08, r)
    canvas.paint(ring, rgb("0D4D1E"), alpha=80)
    body = disc(canvas.mask(), cx, cy, r)
    canvas.paint(body, vertical(cy - r, 2 * r, [(0.0, rgb("8EDB5E")), (1.0, rgb("2C9A2C"))]))
    edge = subtract(disc(canvas.mask(), cx, cy, r), disc(canvas.mask(), cx, cy, r - max(0.5, r * 0.1)))
    canvas.paint(edge, rgb("237A24"), alpha=200)
    arc = canvas.mask()
    rr = r * 0.52
    points = [(cx + rr * math.cos(math.radians(a)), cy + rr * math.sin(math.radians(a)))
              for a in range(-200, 71, 6)]
    stroke(arc, points, r * 0.24)
    # Arrow head at the end of the arc, pointing along it (clockwise).
    end = math.radians(70)
    ex, ey = cx + rr * math.cos(end), cy + rr * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)       # direction of travel
    nx, ny = math.cos(end), math.sin(end)        # outward normal
    h = r * 0.42
    polygon(arc, [(ex + tx * h * 0.9, ey + ty * h * 0.9),
                  (ex + nx * h * 0.75, ey + ny * h * 0.75),
                  (ex - nx * h * 0.75, ey - ny * h * 0.75)])
    canvas.paint(arc, WHITE)


def clock_picture():
    """501: 48 x 48; the layout shows its left 47 columns, so the face stays inside them."""
    canvas = Canvas(48, 48)
    clock(canvas, 23.5, 23.5, 23.4, detail=2)
    return canvas.result()


def icon_image(size):
    canvas = Canvas(size, size)
    if size >= 32:
        r = size * 0.45
        clock(canvas, size * 0.47, size * 0.47, r, detail=2 if size >= 48 else 1)
        sync_badge(canvas, size * 0.76, size * 0.76, size * 0.22)
    else:
        clock(canvas, size / 2, size / 2, size / 2 - 0.2, detail=0)
    return canvas.result()


# ---------------------------------------------------------------- small pictures

def green_arrow():
    """510: 7 x 13, a small green triangle pointing right."""
    canvas = Canvas(7, 13)
    shape = polygon(canvas.mask(), [(0, 0.5), (7, 6.5), (0, 12.5)])
    canvas.paint(shape, vertical(0.5, 12, [(0.0, rgb("86D65A")), (1.0, rgb("2A962E"))]))
    return canvas.result()


def caption_strip(width, glyph, hover, pressed):
    """A strip of three caption buttons: normal, hover, pressed.

    The buttons hang below the window's top border line: the lit faces fill
    rows 1..16 and round their lower corners.
    """
    canvas = Canvas(width * 3, 17)
    for state in range(3):
        x0 = width * state
        shift = 1 if state == 2 else 0
        if state > 0:
            stops = hover if state == 1 else pressed
            face = rounded_rect(canvas.mask(), (x0, -4, x0 + width, 17), 3.5)
            top = rounded_rect(canvas.mask(), (x0, -4, x0 + width, 1), 0)
            face = subtract(face, top)
            canvas.paint(face, vertical(1, 16, stops[1:]))
            inner = rounded_rect(canvas.mask(), (x0 + 1, -4, x0 + width - 1, 16), 2.5)
            edge = subtract(face, inner)
            canvas.paint(edge, stops[0])
            shine = rounded_rect(canvas.mask(), (x0 + 1, 1, x0 + width - 1, 8), 0)
            canvas.paint(subtract(shine, edge), WHITE, alpha=40 if state == 1 else 15)
            ink = WHITE
        else:
            ink = rgb("2F6EA8")
        mark = glyph(canvas.mask(), x0 + width / 2, 8.5 + shift)
        if state == 0:
            # A light rim under the glyph keeps it crisp on the gradient band.
            glow = glyph(canvas.mask(), x0 + width / 2, 9.5)
            canvas.paint(glow, WHITE, alpha=150)
        canvas.paint(mark, ink)
    return canvas.result()


def cross(mask, cx, cy):
    d = 3.6
    stroke(mask, [(cx - d, cy - d), (cx + d, cy + d)], 1.9)
    stroke(mask, [(cx - d, cy + d), (cx + d, cy - d)], 1.9)
    return mask


def dash(mask, cx, cy):
    return rounded_rect(mask, (cx - 4.5, cy + 2, cx + 4.5, cy + 4), 0.5)


def close_strip():
    """502: 93 x 17, three 31-pixel close buttons."""
    return caption_strip(31, cross,
                         hover=[rgb("B8362A"), (0.0, rgb("F58B7B")), (0.5, rgb("E5533F")), (1.0, rgb("C73A28"))],
                         pressed=[rgb("8E2418"), (0.0, rgb("C6412F")), (1.0, rgb("A02C1D"))])


def minimise_strip():
    """503: 72 x 17, three 24-pixel minimise buttons."""
    return caption_strip(24, dash,
                         hover=[rgb("1565A8"), (0.0, rgb("7CC4F4")), (0.5, rgb("3A9BE0")), (1.0, rgb("1678C4"))],
                         pressed=[rgb("0D4E86"), (0.0, rgb("2A86CC")), (1.0, rgb("0F5E9F"))])


# ---------------------------------------------------------------- frame bitmaps

def paletted(pixels):
    """An 8-bit bitmap with exactly the colours of the pixel grid."""
    height, width = len(pixels), len(pixels[0])
    colours = sorted({c for row in pixels for c in row})
    assert len(colours) <= 256
    image = Image.new("P", (width, height))
    palette = [v for c in colours for v in c]
    image.putpalette(palette + [0] * (768 - len(palette)))
    index = {c: i for i, c in enumerate(colours)}
    image.putdata([index[c] for row in pixels for c in row])
    return image


def truecolour(pixels):
    height, width = len(pixels), len(pixels[0])
    image = Image.new("RGB", (width, height))
    image.putdata([c for row in pixels for c in row])
    return image


TITLE_BAND = [(0.0, rgb("B7D9F6")), (0.55, rgb("CFE6FB")), (1.0, CENTRE)]
FOOTER_BAND = [(0.0, CENTRE), (1.0, rgb("D0E6FA"))]


def window_frame():
    """106: 7 x 29, 8 bits. The skins cut it at column 3 and row 14: rows 0..13
    are the top with the title band, row 14 the sides, rows 15..28 the bottom.
    The corners follow the window's rounded region (three pixels cut at each)."""
    width, height = 7, 29
    rows = []
    for y in range(height):
        if y < 14:
            inside = gradient(TITLE_BAND, max(0, y - 2) / 11) if y >= 2 else HIGHLIGHT
        elif y == 14:
            inside = CENTRE
        else:
            inside = gradient(FOOTER_BAND, (y - 15) / 11) if y <= 26 else rgb("C3DCF2")
        row = [inside] * width
        row[1] = row[5] = HIGHLIGHT if 2 <= y <= 26 else inside
        row[0] = row[6] = BORDER
        rows.append(row)
    rows[0] = [BORDER] * width
    rows[-1] = [BORDER] * width
    # Rounded corners: the outer line steps in by one pixel at (1,1) and (1,27).
    for y in (1, height - 2):
        rows[y][1] = rows[y][5] = BORDER
        rows[y][0] = rows[y][6] = BORDER
    return paletted(rows)


def panel_frame():
    """107: 5 x 5, 8 bits: a thin light-blue line with a white inner edge around
    the panel colour F0F4FA, corners softened."""
    line, soft, inner, fill = rgb("A7C4DF"), rgb("D3E2F0"), WHITE, rgb("F0F4FA")
    rows = [
        [soft, line, line, line, soft],
        [line, inner, inner, inner, line],
        [line, inner, fill, inner, line],
        [line, inner, inner, inner, line],
        [soft, line, line, line, soft],
    ]
    return paletted(rows)


def rounded_bar(width, height, body, edge):
    """A horizontal bar whose rounded ends are cut out with the mask colour.

    body(y) gives the colour of row y; columns 0 and width-1 and rows 0 and
    height-1 are the edge line; the outermost corner pixels are transparent.
    """
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            outer_x = x == 0 or x == width - 1
            outer_y = y == 0 or y == height - 1
            row.append(edge if outer_x or outer_y else body(y))
        rows.append(row)
    for y, x in ((0, 0), (0, width - 1), (height - 1, 0), (height - 1, width - 1)):
        rows[y][x] = MAGENTA
    for y, x in ((0, 1), (1, 0), (0, width - 2), (1, width - 1),
                 (height - 1, 1), (height - 2, 0), (height - 1, width - 2), (height - 2, width - 1)):
        rows[y][x] = mix(edge, body(y), 0.5)
    return rows


def progress_background():
    """108: 9 x 18, 24 bits, mask mode: a sunken rounded trough."""
    stops = [(0.0, rgb("DCE6F0")), (0.35, rgb("EEF3F8")), (1.0, WHITE)]
    return truecolour(rounded_bar(9, 18, lambda y: gradient(stops, (y - 1) / 15), rgb("98B4CE")))


def progress_position():
    """109: 27 x 102, 24 bits, mask mode: a glossy blue bar 14 rows high in the
    middle of a transparent column, so that it stays centred in the 18-pixel
    trough (and in any element height) when the bar is laid out around it."""
    bar_top, bar_height = 44, 14
    stops = [(0.0, rgb("A9DAFA")), (0.45, rgb("4FA9E8")), (0.5, rgb("2D93DA")), (1.0, rgb("137ECC"))]
    bar = rounded_bar(27, bar_height, lambda y: gradient(stops, (y - 1) / (bar_height - 3)),
                      rgb("0F66A8"))
    rows = [[MAGENTA] * 27 for _ in range(102)]
    rows[bar_top:bar_top + bar_height] = bar
    return truecolour(rows)


def button_face(width, height, up, down, border):
    rows = []
    for y in range(height):
        t = (y - 2) / max(1, height - 5)
        face = mix(up, down, min(1, max(0, t)))
        row = [face] * width
        row[0] = row[-1] = border
        rows.append(row)
    rows[0] = [border] * width
    rows[-1] = [border] * width
    for y, x in ((0, 0), (0, width - 1), (height - 1, 0), (height - 1, width - 1)):
        rows[y][x] = mix(border, WHITE, 0.55)
    return rows


def wide_button_strip():
    """101: 129 x 18, 8 bits: three 43-pixel push-button faces (normal, hover, pressed)."""
    border = rgb("7D9EBC")
    faces = [button_face(43, 18, rgb("FEFEFE"), rgb("C6E2FD"), border),
             button_face(43, 18, rgb("FEFEFE"), rgb("DBEDFE"), border),
             button_face(43, 18, rgb("C6E2FD"), rgb("FEFEFE"), border)]
    return paletted([sum((face[y] for face in faces), []) for y in range(18)])


def small_button_strip():
    """104: 100 x 18, 8 bits: four 25-pixel drop-down buttons (normal, hover,
    pressed, disabled) with a small chevron."""
    looks = [(rgb("FEFEFE"), rgb("C6E2FD"), rgb("7D9EBC"), rgb("2F6EA8")),
             (rgb("FEFEFE"), rgb("DBEDFE"), rgb("5C8DBA"), ACCENT),
             (rgb("C6E2FD"), rgb("FEFEFE"), rgb("5C8DBA"), rgb("1E5C94")),
             (rgb("F4F4F4"), rgb("E4E4E4"), rgb("B4B4B4"), rgb("A2A2A2"))]
    strip = [[] for _ in range(18)]
    for state, (up, down, border, ink) in enumerate(looks):
        face = button_face(25, 18, up, down, border)
        shift = 1 if state == 2 else 0
        for i, half in enumerate((4, 3, 2, 1)):
            y = 7 + i + shift
            for x in range(12 - half, 13 + half):
                face[y][x] = ink
        for y in range(18):
            strip[y] += face[y]
    return paletted(strip)


# ---------------------------------------------------------------- icon file

def png_bytes(image):
    import io
    data = io.BytesIO()
    image.save(data, "PNG", optimize=True)
    return data.getvalue()


def icon_file(images):
    """A .ico with 32-bit images (with their AND masks), largest first; the
    256-pixel image as PNG, as the system's own icons keep it."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for image in images:
        w, h = image.size
        if w >= 256:
            blob = png_bytes(image)
            entries.append(struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(blob), offset))
            blobs.append(blob)
            offset += len(blob)
            continue
        rows = []
        for y in range(h - 1, -1, -1):
            rows.append(b"".join(struct.pack("<BBBB", b, g, r, a) for r, g, b, a in
                                 (image.getpixel((x, y)) for x in range(w))))
        mask_stride = ((w + 31) // 32) * 4
        mask = bytearray()
        for y in range(h - 1, -1, -1):
            bits = bytearray(mask_stride)
            for x in range(w):
                if image.getpixel((x, y))[3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(rows) * w * 4 + len(mask),
                             0, 0, 0, 0)
        blob = header + b"".join(rows) + bytes(mask)
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs)


# ---------------------------------------------------------------- preview

class Window:
    """Puts the pieces together the way the skins draw them, for looking at."""

    def __init__(self, width, height, frame):
        self.image = Image.new("RGBA", (width, height), (0, 0, 0, 255))
        self.frame = frame.convert("RGB")

    def fill(self, box, colour):
        x0, y0, x1, y1 = box
        if x1 > x0 and y1 > y0:
            self.image.paste(tuple(colour) + (255,), (x0, y0, x1, y1))

    def blit(self, dest, src_box):
        x0, y0, x1, y1 = src_box
        if x1 > x0 and y1 > y0:
            self.image.paste(self.frame.crop(src_box), dest)

    def stretch(self, dest_box, src_box):
        x0, y0, x1, y1 = dest_box
        if x1 > x0 and y1 > y0 and src_box[2] > src_box[0] and src_box[3] > src_box[1]:
            self.image.paste(self.frame.crop(src_box).resize((x1 - x0, y1 - y0), Image.NEAREST),
                             (x0, y0))

    def frame_part(self, rect, parts, left=3, top=14, crbg=CENTRE):
        w, h = self.frame.size
        L, T, R, B = left, top, w - left - 1, h - top - 1
        x0, y0, x1, y1 = rect
        cl = x0 + (L if "left" in parts else 0)
        ct = y0 + (T if "top" in parts else 0)
        cr = x1 - (R if "right" in parts else 0)
        cb = y1 - (B if "bottom" in parts else 0)
        if "top" in parts and "left" in parts:
            self.blit((x0, y0), (0, 0, L, T))
        if "top" in parts and "right" in parts:
            self.blit((cr, y0), (L + 1, 0, L + 1 + R, T))
        if "bottom" in parts and "left" in parts:
            self.blit((x0, cb), (0, T + 1, L, T + 1 + B))
        if "bottom" in parts and "right" in parts:
            self.blit((cr, cb), (L + 1, T + 1, L + 1 + R, T + 1 + B))
        if "top" in parts:
            self.stretch((cl, y0, cr, y0 + T), (L, 0, L + 1, T))
        if "left" in parts:
            self.stretch((x0, ct, x0 + L, cb), (0, T, L, T + 1))
        if "bottom" in parts:
            self.stretch((cl, cb, cr, cb + B), (L, T + 1, L + 1, T + 1 + B))
        if "right" in parts:
            self.stretch((cr, ct, cr + R, cb), (L + 1, T, L + 1 + R, T + 1))
        self.fill((cl, ct, cr, cb), crbg)

    def picture(self, image, pos, sub=None, subwidth=0):
        if sub is not None and subwidth:
            image = image.crop((sub * subwidth, 0, sub * subwidth + subwidth, image.size[1]))
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(image, pos)
        self.image = Image.alpha_composite(self.image, layer)

    def button(self, box, state):
        top = {0: "FEFEFE", 1: "FEFEFE", 2: "C6E2FD"}[state]
        bottom = {0: "C6E2FD", 1: "DBEDFE", 2: "FEFEFE"}[state]
        x0, y0, x1, y1 = box
        self.fill(box, rgb("FBFCFD"))
        for y in range(y0 + 2, y1 - 2):
            self.fill((x0 + 2, y, x1 - 2, y + 1), mix(rgb(top), rgb(bottom), (y - y0 - 2) / (y1 - y0 - 4)))
        ImageDraw.Draw(self.image).rectangle([x0, y0, x1 - 1, y1 - 1], outline=rgb("7D9EBC"))

    def text(self, pos, text, colour, font, size=12, bold=False):
        draw = ImageDraw.Draw(self.image)
        face = font.font_variant(size=size)
        draw.text(pos, text, fill=colour, font=face)
        if bold:  # the preview's stand-in for a bold face
            draw.text((pos[0] + 1, pos[1]), text, fill=colour, font=face)

    def rounded(self):
        w, h = self.image.size
        out = self.image.copy()
        for x, y in ((0, 0), (1, 0), (0, 1)):
            for px, py in ((x, y), (w - 1 - x, y), (x, h - 1 - y), (w - 1 - x, h - 1 - y)):
                out.putpixel((px, py), (60, 60, 60, 255))
        return out


def preview(path, pictures, icons):
    font_path = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
    font = ImageFont.truetype(font_path, 12)
    title = "\u65f6\u95f4\u540c\u6b65"
    sheet = Image.new("RGBA", (760, 640), (60, 60, 60, 255))

    # Main window, 490 x 310: header 25, footer 13.
    main = Window(490, 310, pictures["106"])
    main.frame_part((0, 0, 490, 25), ("top", "left", "right"))
    main.frame_part((0, 25, 490, 297), ("left", "right"))
    x0, y0, x1, y1 = 10, 25, 480, 297
    main.fill((x0, y0, x1, y1), LINE_LIGHT)
    main.fill((x0 + 1, y0 + 1, x1 - 1, y1 - 1), LINE_MID)
    ix0, iy0, ix1, iy1 = x0 + 2, y0 + 2, x1 - 2, y1 - 2
    main.fill((ix0, iy0, ix1, iy1), PANEL)
    main.picture(pictures["501"], (ix0 + 10, iy0 + 10), sub=0, subwidth=47)
    main.fill((ix0, iy0 + 61, ix1, iy0 + 62), WHITE)
    main.fill((ix0, iy0 + 62, ix1, iy1 - 47), PANEL)
    wx0, wy0 = ix0, iy0 + 63
    main.fill((wx0, wy0, ix1, iy1 - 48), WHITE)
    for y, label, value in ((20, "\u4e2d\u56fd\u4e92\u8054\u7f51\u6388\u65f6\u4e2d\u5fc3\uff1a",
                             "2024\u5e7403\u670805\u65e5 14:07:32"),
                            (80, "\u672c\u673a\u65f6\u95f4\uff1a", "2024\u5e7403\u670805\u65e5 14:07:31")):
        main.picture(pictures["510"], (wx0 + 70, wy0 + y + 8))
        main.text((wx0 + 80, wy0 + y + 6), label, (0, 0, 0), font, 12, True)
        main.text((wx0 + 80, wy0 + y + 30), value, ACCENT, font, 15, True)
    main.fill((ix0, iy1 - 45, ix1, iy1), PANEL)
    main.button((ix1 - 100, iy1 - 35, ix1 - 20, iy1 - 10), 0)
    main.text((ix1 - 84, iy1 - 30), "\u7acb\u5373\u540c\u6b65", (0, 0, 0), font)
    main.frame_part((0, 297, 490, 310), ("bottom", "left", "right"))
    main.picture(icons[16], (5, 5))
    main.text((25, 6), title, ACCENT, font, 12, True)
    main.picture(pictures["503"], (424, 0), sub=0, subwidth=24)
    main.picture(pictures["502"], (448, 0), sub=0, subwidth=31)
    sheet.paste(main.rounded(), (10, 10))

    # Notice, 240 x 145: header 25, footer 1.
    note = Window(240, 145, pictures["106"])
    note.frame_part((0, 0, 240, 25), ("top", "left", "right"))
    note.frame_part((0, 25, 240, 144), ("left", "right"))
    note.fill((1, 25, 239, 144), WHITE)
    note.text((41, 50), "\u65f6\u95f4\u540c\u6b65\u5b8c\u6bd5", (0, 0, 0), font)
    note.button((140, 89, 220, 114), 1)
    note.text((168, 94), "\u786e\u5b9a", (0, 0, 0), font)
    note.frame_part((0, 144, 240, 145), ("bottom", "left", "right"))
    note.picture(icons[16], (5, 5))
    note.picture(pictures["502"], (198, 0), sub=1, subwidth=31)
    sheet.paste(note.rounded(), (510, 10))

    # Caption buttons in every state, twice as large, on the title band.
    strip = Window(240, 17, pictures["106"])
    strip.frame_part((0, 0, 240, 17), ("top", "left", "right"))
    for state in range(3):
        strip.picture(pictures["503"], (8 + state * 78, 0), sub=state, subwidth=24)
        strip.picture(pictures["502"], (32 + state * 78, 0), sub=state, subwidth=31)
    sheet.paste(strip.image.resize((480, 34), Image.NEAREST), (10, 340))

    # Progress bar: trough with the bar laid out at 60%.
    bar = Window(240, 18, pictures["106"])
    bar.fill((0, 0, 240, 18), WHITE)
    trough = pictures["108"].convert("RGBA")
    position = pictures["109"].convert("RGBA")

    def masked(img):
        data = [(r, g, b, 0) if (r, g, b) == MAGENTA else (r, g, b, 255) for r, g, b, _ in img.getdata()]
        out = Image.new("RGBA", img.size)
        out.putdata(data)
        return out

    def horz(img, width, left):
        w, h = img.size
        out = Image.new("RGBA", (width, h))
        out.paste(img.crop((0, 0, left, h)), (0, 0))
        out.paste(img.crop((left + 1, 0, w, h)), (width - (w - left - 1), 0))
        out.paste(img.crop((left, 0, left + 1, h)).resize((width - w + 1, h)), (left, 0))
        return out

    bar.picture(horz(masked(trough), 240, 3), (0, 0))
    pos = horz(masked(position), int(236 * 0.6), 3)
    bar.picture(pos, (2, (18 - pos.size[1]) // 2))  # centred, as the bar lays it out
    sheet.paste(bar.image.resize((480, 36), Image.NEAREST), (10, 390))

    # Icons twice as large and at their size; the unnamed bitmaps and the frames enlarged.
    x = 10
    for size in (48, 32, 16):
        tile = Image.new("RGBA", (size, size), (237, 246, 251, 255))
        tile = Image.alpha_composite(tile, icons[size])
        sheet.paste(tile.resize((size * 2, size * 2), Image.NEAREST), (x, 440))
        sheet.paste(tile, (x, 440 + size * 2 + 4))
        x += size * 2 + 12
    x, y = 10, 590
    for key in ("101", "104"):
        img = pictures[key].convert("RGBA")
        sheet.paste(img.resize((img.size[0] * 2, img.size[1] * 2), Image.NEAREST), (x, y))
        x += img.size[0] * 2 + 12
    sheet.paste(pictures["107"].convert("RGBA").resize((40, 40), Image.NEAREST), (x, y))
    sheet.paste(pictures["106"].convert("RGBA").resize((42, 174), Image.NEAREST), (x + 60, 440))
    clock_tile = Image.alpha_composite(Image.new("RGBA", (48, 48), (237, 246, 251, 255)), pictures["501"])
    sheet.paste(clock_tile.resize((144, 144), Image.NEAREST), (600, 200))
    sheet.save(path)


# ---------------------------------------------------------------- main

# The icon's images, largest first: the sizes Windows asks for at 100 % to 200 %
# (title bar, taskbar, Alt+Tab, Explorer's views).
ICON_SIZES = (256, 64, 48, 40, 32, 24, 20, 16)


def at_zoom(zoom, draw):
    """The anti-aliased picture draw() makes, drawn zoom times larger."""
    global ZOOM
    ZOOM = zoom
    try:
        return draw()
    finally:
        ZOOM = 1


def save(image, path):
    if path.suffix == ".png":
        image.save(path, optimize=True)
    else:
        image.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", type=pathlib.Path, help="also write a preview PNG here")
    args = parser.parse_args()

    IMAGES.mkdir(parents=True, exist_ok=True)
    drawings = {"501": clock_picture, "502": close_strip, "503": minimise_strip,
                "510": green_arrow}
    pictures = {
        "501": clock_picture(),
        "502": close_strip(),
        "503": minimise_strip(),
        "510": green_arrow(),
        "106": window_frame(),
        "107": panel_frame(),
        "108": progress_background(),
        "109": progress_position(),
        "101": wide_button_strip(),
        "104": small_button_strip(),
    }
    names = {
        "501": "clock.png", "502": "close_button.png", "503": "minimise_button.png",
        "510": "green_arrow.png", "106": "window_frame.bmp", "107": "panel_frame.bmp",
        "108": "progress_background.bmp", "109": "progress_position.bmp",
        "101": "push_button.bmp", "104": "dropdown_button.bmp",
    }
    for key, image in pictures.items():
        path = IMAGES / names[key]
        save(image, path)
        if path.suffix == ".png":
            larger = at_zoom(2, drawings[key])
        else:
            larger = image.resize((image.width * 2, image.height * 2), Image.NEAREST)
        save(larger, path.with_name(path.stem + "@2x" + path.suffix))
    icons = {size: icon_image(size) for size in ICON_SIZES}
    (IMAGES / "timesync.ico").write_bytes(icon_file([icons[size] for size in ICON_SIZES]))

    if args.preview:
        args.preview.parent.mkdir(parents=True, exist_ok=True)
        preview(args.preview, pictures, icons)
    return 0


if __name__ == "__main__":
    sys.exit(main())
