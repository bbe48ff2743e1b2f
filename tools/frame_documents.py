#!/usr/bin/python3
"""Gives the XML documents in res/xml/ the exact byte framing the program ships.

The skin table, the style table and the main window's layout start with a UTF-8
byte-order mark; the notice's layout has none. Both layouts end with zero bytes
after the root element, up to the next 16-byte boundary and at least four. The
script rewrites the files in place and is idempotent: run it after editing a
document. It prints the files it changed.
"""

import pathlib
import sys

BOM = b"\xef\xbb\xbf"
MIN_PADDING = 4
ALIGNMENT = 16

# file name -> (has byte-order mark, padded with zero bytes)
DOCUMENTS = {
    "skins.xml": (True, False),
    "styles.xml": (True, False),
    "main.layer.xml": (True, True),
    "notice.layer.xml": (False, True),
}


def framed(text: bytes, bom: bool, padded: bool) -> bytes:
    body = text[len(BOM):] if text.startswith(BOM) else text
    body = body.rstrip(b"\0")
    if not body.endswith(b"\n"):
        body += b"\n"
    out = (BOM if bom else b"") + body
    if padded:
        zeros = MIN_PADDING + (-(len(out) + MIN_PADDING) % ALIGNMENT)
        out += b"\0" * zeros
    return out


def main() -> int:
    folder = pathlib.Path(__file__).resolve().parent.parent / "res" / "xml"
    for name, (bom, padded) in DOCUMENTS.items():
        path = folder / name
        text = path.read_bytes()
        text.decode("utf-8-sig")  # refuse anything that is not UTF-8
        out = framed(text, bom, padded)
        if out != text:
            path.write_bytes(out)
            print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
