#!/usr/bin/env python3
"""Writes the small documents and images that skin_core_tests carries as resources.

Run it from anywhere; it rewrites the files beside itself. The output is
committed, so a build needs neither Python nor image tools.
"""
import os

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


if __name__ == "__main__":
    documents()
