#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The SVG canvas's document of a small drawing (svg_canvas_sample), read back
# with Python's XML parser: the elements, their paint, the clip, the text
# with its escapes, and the text's widths measured from the font's own file.
#   svg_canvas_test.py SAMPLE FONT_WIDTHS_SCRIPT DEJAVU_SANS_TTF DEJAVU_SANS_BOLD_TTF
import importlib.util
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
XML_SPACE = "{http://www.w3.org/XML/1998/namespace}space"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def main():
    sample, widths_script, regular_file, bold_file = sys.argv[1:5]
    for font in (regular_file, bold_file):
        if not os.path.isfile(font):
            sys.exit("the font file %s is missing (Debian: fonts-dejavu-core)" % font)
    spec = importlib.util.spec_from_file_location("font_widths", widths_script)
    font_widths = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(font_widths)

    document = subprocess.run([sample], check=True, capture_output=True).stdout
    root = ET.fromstring(document)
    check(root.tag == SVG + "svg", "root " + root.tag)
    check((root.get("width"), root.get("height"), root.get("viewBox")) == ("200", "100", "0 0 200 100"), "size")
    check(root.find(SVG + "title").text == "A & B", "title")

    # Drawn in order: the background, the dashed polyline, the clip's group
    # with the dot, the rectangle, the dotted line, the texts.
    shapes = [e for e in root if e.tag in (SVG + "rect", SVG + "polyline", SVG + "g", SVG + "line")]
    tags = [e.tag[len(SVG):] for e in shapes]
    check(tags[:3] == ["rect", "polyline", "g"], "order %s" % tags)
    background, polyline, group = shapes[:3]
    check(background.get("fill") == "#ffffff" and background.get("stroke") is None, "background")
    check(polyline.get("points") == "10,10 50,20.25 90,10", "points " + str(polyline.get("points")))
    check((polyline.get("stroke"), polyline.get("stroke-width"), polyline.get("stroke-dasharray"),
           polyline.get("fill")) == ("#dc1e1e", "2", "8,4", "none"), "dashed pen")

    clip_id = group.get("clip-path")[len("url(#"):-1]
    clip = root.find(".//%sclipPath[@id='%s']/%srect" % (SVG, clip_id, SVG))
    check(clip is not None and [clip.get(k) for k in ("x", "y", "width", "height")] == ["5", "5", "100", "50"],
          "clip rectangle")
    dots = list(group)
    check(len(dots) == 1 and dots[0].tag == SVG + "circle", "one dot in the clip")
    check([dots[0].get(k) for k in ("cx", "cy", "r", "fill", "stroke")] == ["22.5", "22.5", "2.5", "#282828", None],
          "dot")

    frame = shapes[3]
    check(frame.tag == SVG + "rect" and frame.get("fill") == "none" and frame.get("stroke") == "#000000" and
          frame.get("stroke-width") == "1.5", "outlined rectangle")
    dotted = root.findall(SVG + "polyline")[-1]
    check(dotted.get("points") == "0,99 200,99" and dotted.get("stroke-dasharray") == "1.5,3", "dotted line")

    texts = root.findall(SVG + "text")
    check(len(texts) == 5, "%d texts" % len(texts))
    plain, escaped, bold, after_bold, turned = texts
    check(plain.text == "R1 = 694.8 nm  \u03c7\u00b2 \u2026" and plain.get(XML_SPACE) == "preserve", "plain text")
    check(escaped.text == "<&>\"", "escaped text " + repr(escaped.text))
    check((plain.get("font-family"), plain.get("font-size"), plain.get("fill")) == ("DejaVu Sans", "15", "#464646"),
          "plain font")
    check(bold.get("font-weight") == "bold" and bold.get("font-size") == "20", "bold font")
    check(turned.text == "bad \ufffd\ufffd bytes", "malformed text " + repr(turned.text))

    # Each text after the first starts where the face's own widths end it.
    for face_file, first, second, em in ((regular_file, plain, escaped, 15), (bold_file, bold, after_bold, 20)):
        units, ascent, _, advance = font_widths.read_face(face_file)
        width = sum(advance(ord(c)) for c in first.text) * em / units
        check(abs(float(second.get("x")) - (10 + width)) < 0.01,
              "%s ends at %s, not %.2f" % (first.text, second.get("x"), 10 + width))
    units, ascent, _, _ = font_widths.read_face(regular_file)
    y = 90 + ascent * 15 / units
    check(turned.get("transform") == "rotate(-90 30 %s)" % turned.get("y") and abs(float(turned.get("y")) - y) < 0.01,
          "turned text %s at %s" % (turned.get("transform"), turned.get("y")))

    for failure in failures:
        print("FAILED:", failure)
    print(document.decode("utf-8") if failures else "the SVG canvas's document reads back as drawn")
    return 1 if failures else 0


sys.exit(main())
