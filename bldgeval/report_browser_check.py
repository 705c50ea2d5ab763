#!/usr/bin/env python3
"""Checks a building report as headless Chromium loaded it (standard library only).

report_browser_check.py PAGE DOM LOG SHOT WIDTHS
  PAGE    the report as bldgeval wrote it
  DOM     the page's document as Chromium built it (--dump-dom)
  LOG     Chromium's log while it loaded the page (--enable-logging=stderr)
  SHOT    a screenshot of the page (PNG)
  WIDTHS  the document of the width-measuring page (data-widths="cjk tofu em")
Prints one line per failed check and exits 1 if any failed.
"""
import html.parser
import re
import struct
import sys
import xml.dom.minidom
import zlib

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)


class Document(html.parser.HTMLParser):
    """The text of a document (blanks collapsed) and the elements in it."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts, self.tags, self.skip = [], [], 0

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        if tag in ("style", "title"):
            self.skip += 1

    def handle_endtag(self, tag):
        if tag in ("style", "title"):
            self.skip -= 1
        if tag in ("td", "th", "p", "tr", "li", "dt", "dd", "h1", "h2", "h3", "text"):
            self.parts.append(" ")

    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)

    def text(self):
        return re.sub(r"\s+", " ", "".join(self.parts))


def png_pixels(path):
    """Width, height and the RGB(A) rows of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return 0, 0, []
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}.get(colour, 0) if depth == 8 else 0
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if not channels:
        return width, height, []
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, [(bytes(r), channels) for r in rows]


def main(page_file, dom_file, log_file, shot_file, widths_file):
    page = open(page_file, encoding="utf-8").read()
    dom = open(dom_file, encoding="utf-8").read()
    log = open(log_file, encoding="utf-8", errors="replace").read()

    # It loads without errors: no console message (a script error, a blocked load, a policy
    # violation) and no failed request.
    for line in log.splitlines():
        check(":CONSOLE" not in line and "ERR_" not in line, "the browser logged: " + line[:200])
    check(len(dom) > 10000 and "</html>" in dom, "the browser gave no document")

    doc = Document()
    doc.feed(dom)
    text = doc.text()
    for t in ["PGA(max) 0.3604 g", "Roof displacement 10.823 mm", "Drift ratio 0.1061 % (1/942)",
              "Period T 0.2412 s",
              "First failure floor 1: W1 楼梯 stair core 8/B-B' (O-O), shear failure (s), "
              "at roof displacement 9.019 mm",
              "Closing reason Calculation terminated by Shear Failure.",
              "No flag", "Stories At PGA(max)", "What decided the result",
              "kappa (damping modification) 0.67", "Initial damping 5.00 %",
              "Demand spectrum index 1 (built-in shape)", "school.idx 75"]:
        check(t in text, "the page's text lacks: " + t)
    for floor, story in [(1, "S1.sum"), (2, "S2.sum"), (3, "S3.sum")]:
        check(re.search(r"\b%d %s \d+\.\d{3} " % (floor, re.escape(story)), text) is not None,
              "the floor table lacks floor %d (%s)" % (floor, story))
    # Names from the input files are text, not elements.
    for name in ["<img src=x onerror=alert(1)>", "<script>alert(1)</script>"]:
        check(name in text, "the page does not show the name as text: " + name)
    for tag in ["img", "script", "iframe", "object", "embed", "link", "a"]:
        check(tag not in doc.tags, "the page holds a <%s> element" % tag)

    # Each plot is well-formed SVG with its axis titles and units.
    wanted = {
        "pushover": ["Roof displacement (mm)", "Base shear (kN)", "Drift ratio (%)"],
        "spectrum": ["Spectral displacement SD (mm)", "Spectral acceleration SA (g)"],
        "pga": ["Roof displacement (mm)", "PGA (g)"],
        "story1": ["Story displacement (mm)", "Story shear (kN)"],
        "story2": ["Story displacement (mm)", "Story shear (kN)"],
        "story3": ["Story displacement (mm)", "Story shear (kN)"],
    }
    svgs = re.findall(r"<svg .*?</svg>", page, re.S)
    check(len(svgs) == len(wanted), "%d plots in the page, not %d" % (len(svgs), len(wanted)))
    for svg in svgs:
        try:
            root = xml.dom.minidom.parseString(svg.encode("utf-8")).documentElement
        except Exception as e:  # noqa: BLE001 - any parse error is the finding
            check(False, "a plot is not well-formed SVG: %s" % e)
            continue
        texts = ["".join(n.data for n in t.childNodes if n.nodeType == n.TEXT_NODE)
                 for t in root.getElementsByTagName("text")]
        for title in wanted.get(root.getAttribute("id"), ["?"]):
            check(any(t.startswith(title) for t in texts),
                  "plot %s lacks the axis title %s" % (root.getAttribute("id"), title))

    # The screenshot is not blank: many pixels that are not background, in several colours.
    width, height, rows = png_pixels(shot_file)
    inked, colours = 0, set()
    for row, channels in rows:
        for i in range(0, len(row), channels * 3):
            px = row[i:i + 3]
            if px != b"\xff\xff\xff":
                inked += 1
                colours.add(px)
    sampled = max(1, width * height // 3)
    check(width > 0 and inked > sampled * 0.02, "the screenshot is blank (%d of %d sampled pixels "
          "inked)" % (inked, sampled))
    check(len(colours) >= 8, "the screenshot has %d colours" % len(colours))

    # 楼梯 in the page's fonts: two full-width glyphs (2 em), not two boxes of the missing glyph.
    m = re.search(r'data-widths="([\d.]+) ([\d.]+) ([\d.]+)"', open(widths_file, encoding="utf-8").read())
    check(m is not None, "the width page gave no widths")
    if m:
        cjk, tofu, em = (float(v) for v in m.groups())
        check(abs(cjk - 2 * em) < 0.05 * em and abs(cjk - tofu) > 0.1 * em,
              "楼梯 is %.1f px wide at %.0f px (boxes: %.1f px): no font with its glyphs"
              % (cjk, em, tofu))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:6]))
