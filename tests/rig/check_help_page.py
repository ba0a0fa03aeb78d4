#!/usr/bin/env python3
"""The guide as a player's browser shows it: HowToUse_MI.mht from the unpacked download, opened
by Chromium (headless; the engine of the browser that opens .mht files on today's Windows).

    check_help_page.py ZIP SOURCE.html PICTURE.png...

- the page's text (--dump-dom) holds every sentence of the source page, words apart as written
  (no "every6 minutes"), and each <pre> sample keeps its lines;
- the page's picture (--screenshot) shows every picture: each is found in it, framed by the
  page's image border, and matches the picture file scaled to the size it is shown at.
"""
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

BORDER = (0x80, 0x90, 0xA0)  # img { border: 1px solid #8090a0 } of the page
WIDTH = 1000


class Text(html.parser.HTMLParser):
    """The text of a page: its sentences (blank-normalised) and its <pre> blocks."""

    BLOCKS = {"p", "li", "td", "th", "h1", "h2", "h3", "pre", "dt", "dd", "caption"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.skip = 0
        self.blocks, self.pre, self.current, self.in_pre = [], [], [], 0

    def handle_starttag(self, tag, attrs):
        if tag in ("style", "script", "title"):
            self.skip += 1
        if tag in self.BLOCKS:
            self.flush()
        if tag == "pre":
            self.in_pre += 1
            self.pre.append("")

    def handle_endtag(self, tag):
        if tag in ("style", "script", "title"):
            self.skip -= 1
        if tag in self.BLOCKS:
            self.flush()
        if tag == "pre":
            self.in_pre -= 1

    def handle_data(self, data):
        if self.skip:
            return
        self.current.append(data)
        if self.in_pre:
            self.pre[-1] += data

    def flush(self):
        text = " ".join("".join(self.current).split())
        if text:
            self.blocks.append(text)
        self.current = []


def text_of(page):
    t = Text()
    t.feed(page)
    t.flush()
    return t


def sentences(blocks):
    for block in blocks:
        if "@" in block:  # a placeholder the packing fills in
            continue
        for s in re.split(r"(?<=[.!?:])\s+", block):
            if len(s) >= 12:
                yield s


def chromium(args):
    if shutil.which("chromium") is None:
        sys.exit("no chromium (Debian package chromium: scripts/install-deps.sh)")
    command = ["chromium", "--headless", "--disable-gpu", "--hide-scrollbars",
               "--no-first-run", "--user-data-dir=" + args.pop(0)]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium refuses to run as root in its sandbox
    return subprocess.run(command + args, capture_output=True, timeout=120, check=False)


def rgb(png, size=None):
    """A PNG's pixels through ImageMagick: (width, height, bytes RGB)."""
    resize = ["-resize", f"{size[0]}x{size[1]}!"] if size else []
    out = subprocess.run(["convert", png, "-alpha", "off", *resize, "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    if size:
        return size[0], size[1], out
    w, h = map(int, subprocess.run(["identify", "-format", "%w %h", png], capture_output=True,
                                   check=True, text=True).stdout.split())
    return w, h, out


def framed_rectangles(w, h, px):
    """Rectangles drawn in the border colour (one pixel wide), as (x, y, inner w, inner h)."""
    def at(x, y):
        i = 3 * (y * w + x)
        return tuple(px[i:i + 3])

    found = []
    for y in range(h):
        x = 0
        while x < w:
            if at(x, y) != BORDER:
                x += 1
                continue
            run = x
            while run < w and at(run, y) == BORDER:
                run += 1
            if run - x >= 100 and (y == 0 or at(x + 1, y - 1) != BORDER):
                # a top edge: follow the left edge down to the bottom one
                bottom = y + 1
                while bottom < h and at(x, bottom) == BORDER and at(x + 1, bottom) != BORDER:
                    bottom += 1
                if bottom < h and at(x + 1, bottom) == BORDER and bottom - y >= 50:
                    found.append((x + 1, y + 1, run - x - 2, bottom - y - 1))
            x = run
    return found


def mean_difference(w, h, px, rect, picture):
    x0, y0, rw, rh = rect
    _, _, want = rgb(picture, (rw, rh))
    total = 0
    for y in range(rh):
        row = 3 * ((y0 + y) * w + x0)
        shown = px[row:row + 3 * rw]
        expected = want[3 * y * rw:3 * (y + 1) * rw]
        total += sum(abs(a - b) for a, b in zip(shown, expected))
    return total / (3 * rw * rh)


def main():
    zip_path, source, pictures = sys.argv[1], sys.argv[2], sys.argv[3:]
    problems = []
    work = tempfile.mkdtemp(prefix="rw-help-")
    try:
        with zipfile.ZipFile(zip_path) as z:
            z.extractall(work)
        page = os.path.join(work, "HowToUse_MI.mht")
        url = "file://" + page
        dom = chromium([os.path.join(work, "profile-dom"), "--dump-dom", url])
        shown = text_of(dom.stdout.decode("utf-8", "replace"))
        want = text_of(open(source, encoding="utf-8").read())
        text = " ".join(" ".join(shown.blocks).split())
        missing = [s for s in sentences(want.blocks) if s not in text]
        if not shown.blocks:
            problems.append("Chromium shows no text: " + dom.stderr.decode()[-500:])
        for s in missing[:5]:
            problems.append("not on the page as written: " + s)
        if len(missing) > 5:
            problems.append(f"... and {len(missing) - 5} more sentences")
        pre_lines = [p.count("\n") for p in want.pre]
        shown_lines = [p.count("\n") for p in shown.pre]
        if len(shown_lines) != len(pre_lines) or any(
                s < w for s, w in zip(shown_lines, pre_lines)):
            problems.append(f"<pre> samples' line ends: {shown_lines}, source {pre_lines}")

        shot = os.path.join(work, "page.png")
        chromium([os.path.join(work, "profile-shot"), f"--window-size={WIDTH},7000",
                  "--screenshot=" + shot, url])
        if not os.path.exists(shot):
            problems.append("Chromium wrote no picture of the page")
        else:
            w, h, px = rgb(shot)
            frames = framed_rectangles(w, h, px)
            for picture in pictures:
                scores = [(mean_difference(w, h, px, r, picture), r) for r in frames]
                best = min(scores, default=(None, None))
                if best[0] is None or best[0] > 12:
                    problems.append(f"{os.path.basename(picture)} is not shown "
                                    f"(frames {frames}, best difference {best[0]})")
                else:
                    print(f"{os.path.basename(picture)}: shown at {best[1]}, "
                          f"mean difference {best[0]:.1f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for p in problems:
        print(p)
    if not problems:
        print(f"{len(list(sentences(want.blocks)))} sentences and {len(pictures)} pictures "
              "shown as written")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
