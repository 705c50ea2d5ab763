#!/usr/bin/env python3
"""Runs two builds of colqd over generated column input files and compares what they write.

usage: compare_builds.py OLD_COLQD NEW_COLQD [--files N] [--members M] [--seed S] [--work DIR]

Each generated file holds M columns (the record of one member is reused by the next, so the
members follow one another as in a story's file): rectangular and winged sections, models S, F
and M in either case, axial loads from tension to near the squash load and none, no cover, bars
listed from either face, biaxial bending on and off. Both builds run in the dialogue on a copy of
each file; the console text, the check log and the member curve file must be byte for byte the
same. A run that stops may differ only as a stop now ends: no member curve file is written (an
earlier one stays) and the check log goes on with the stop's message after what the old build
wrote. Standard error is compared only with --stderr (new warnings go there).
"""
import argparse
import os
import random
import shutil
import subprocess
import sys


def column(rng, i):
    model = rng.choice("SFMSFMsfm")
    T = rng.random() < 0.25
    sec = rng.choice("Tt") if T else rng.choice("RRRr")
    fcp = rng.choice([150, 180, 210, 240, 270, 300])
    fy = rng.choice([2400, 3000, 3500, 4200])
    fu = round(fy * rng.uniform(1.2, 1.5))
    fyh = rng.choice([0, 2400, 2800, 3500]) if rng.random() < 0.1 else rng.choice([2400, 2800])
    b = rng.choice([25, 30, 35, 40, 45, 50, 60])
    h = rng.choice([25, 30, 35, 40, 45, 50, 60, 70])
    dp = rng.choice([0, 3, 4, 5, 5, 6]) if rng.random() < 0.1 else rng.choice([4, 5, 6])
    H = rng.choice([150, 200, 240, 260, 280, 290, 300, 320, 360])
    Ag = b * h
    r = rng.random()
    if r < 0.08:
        N = 0
    elif r < 0.16:
        N = -round(rng.uniform(0.005, 0.05) * Ag * fcp)
    else:
        N = round(rng.uniform(0.01, 0.6) * Ag * fcp, -2)
    nh = rng.choice([0, 2, 3, 3, 4]) if rng.random() < 0.05 else rng.choice([3, 4, 4])
    She = rng.choice([7.5, 10, 10, 10, 15, 15, 20, 30])
    Shm = rng.choice([She, She, 1.5 * She, 2 * She])
    legs_b = rng.choice([2, 2, 3])
    legs_h = rng.choice([2, 2, 3, 4])
    bar = rng.choice([5, 6, 7, 8, 9, 10])
    depths = [dp if dp > 0 else 0, h - dp]
    if rng.random() < 0.5:
        depths.insert(1, h / 2)
    counts = [rng.choice([2, 3, 4, 5]) for _ in depths]
    if len(depths) == 3:
        counts[1] = 2
    if rng.random() < 0.15:
        depths.reverse()
        counts.reverse()
    lines = ["%d:%c:%c  C%d generated %s %dx%d N=%g" % (1 + i % 7, model, sec, i + 1, model, b, h, N)]
    if T:
        wl, ww = rng.choice([50, 80, 100]), rng.choice([12, 15, 18])
        lines.append(" %d %d %d %d %d" % (fcp, fy, fu, fyh, fyh))
        lines.append(" %d %d %g %d %g %d %d" % (b, h, dp, H, N, wl, ww))
        lines.append(" %d %g %g %d %d %g %d" % (nh, She, Shm, legs_b, legs_h, 25, 3))
    else:
        lines.append(" %d %d %d %d" % (fcp, fy, fu, fyh))
        lines.append(" %d %d %g %d %g" % (b, h, dp, H, N))
        lines.append(" %d %g %g %d %d" % (nh, She, Shm, legs_b, legs_h))
    lines.append(" *%d" % len(depths))
    for d, k in zip(depths, counts):
        lines.append(" %g %d) %s" % (d, k, " ".join([str(bar)] * k)))
    return "\n".join(lines) + "\n\n"


def run(exe, folder, name, biaxial):
    p = subprocess.run([os.path.abspath(exe)], input="%s\n%s\n" % (name, biaxial), cwd=folder, text=True,
                       capture_output=True, errors="surrogateescape")
    def read(ext):
        path = os.path.join(folder, name + ext)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()
    return p.returncode, p.stdout, p.stderr, read(".cin"), read(".cck")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--files", type=int, default=1000)
    ap.add_argument("--members", type=int, default=5)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default="/tmp/colqd_compare")
    ap.add_argument("--stderr", action="store_true")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    shutil.rmtree(a.work, ignore_errors=True)
    compared = members = computed = stopped = 0
    failures = []
    for n in range(a.files):
        text = "C %d:\n\n" % a.members + "".join(column(rng, i) for i in range(a.members))
        biaxial = "Y" if rng.random() < 0.2 else "N"
        runs = []
        for which in ("old", "new"):
            folder = os.path.join(a.work, which)
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "g.col"), "w") as f:
                f.write(text)
            for ext in (".cin", ".cck"):
                if os.path.exists(os.path.join(folder, "g" + ext)):
                    os.remove(os.path.join(folder, "g" + ext))
            runs.append(run(a.old if which == "old" else a.new, folder, "g", biaxial))
        (os_, oout, oerr, ocin, occk), (ns, nout, nerr, ncin, ncck) = runs
        why = []
        if os_ != ns:
            why.append("status %d against %d" % (os_, ns))
        if oout != nout:
            why.append("console")
        if a.stderr and oerr != nerr:
            why.append("standard error")
        if os_ == 0:
            if ocin != ncin:
                why.append("NAME.cin")
            if occk != ncck:
                why.append("NAME.cck")
        else:
            stopped += 1
            if ncin is not None:
                why.append("NAME.cin written by a stopped run")
            if ncck is None or not ncck.startswith(occk) or len(ncck) == len(occk):
                why.append("NAME.cck does not go on with the stop's message")
        compared += 1
        members += text.count("generated")
        computed += nout.count("  > Failing \n")
        if why:
            failures.append(n)
            keep = os.path.join(a.work, "differs_%d.col" % n)
            with open(keep, "w") as f:
                f.write(text)
            print("file %d (biaxial %s): %s; kept as %s" % (n, biaxial, ", ".join(why), keep))
    print("compared %d files of %d members (%d columns, %d of them computed to the end), "
          "%d files stopped: %d differ" % (compared, a.members, members, computed, stopped,
                                             len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
