#!/usr/bin/env python3
"""The wall program's curve points against the same walls worked by strips and bisection.

Usage: deformations_test.py WALLQD EXAMPLE_FOLDER. Runs WALLQD on the example's first-story walls
in a scratch folder and compares each point with wall_by_strips.py. Shears agree to 0.1 % (the
program's neutral-axis search stops at 0.2 % of the axial load; the strut depth and lever arm
follow it). Displacements agree to 1 %: the plastic-hinge rotation is the difference of the
ultimate and yield curvatures that the stepping search leaves (measured: 0.7 % at most).
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wall_by_strips  # noqa: E402


def curves(win):
    """The point lists of an RC-wall curve file, by member title."""
    out = {}
    lines = open(win).read().splitlines()
    for i, line in enumerate(lines):
        if line[:1].isdigit() and line.count(":") >= 2:
            title = line.split(None, 1)[1].strip()
            out[title] = [tuple(map(float, lines[i + k].split())) for k in range(2, 6)]
    return out


def main():
    wallqd, example = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copy(os.path.join(example, "S1.wal"), scratch)
        subprocess.run([wallqd, "S1"], cwd=scratch, check=True, stdout=subprocess.DEVNULL)
        program = curves(os.path.join(scratch, "S1.win"))
    failures = 0
    cases = [("S1-W1", "W1 stair core 8/B-B'"), ("S1-W2", "W2 stair core 9/B-B' (end)")]
    for name, title in cases:
        worked, _ = wall_by_strips.MEMBERS[name].curve()
        for point, ((D, Q), (pD, pQ)) in enumerate(zip(worked, program[title]), start=1):
            ok = abs(pD - D) <= 0.01 * D + 0.002 and abs(pQ - Q) <= 0.001 * abs(Q) + 0.002
            print("%-6s point %d: program %8.3f mm %9.3f kN  worked %9.4f mm %9.4f kN  %s"
                  % (name, point, pD, pQ, D, Q, "ok" if ok else "DIFFERS"))
            failures += not ok
    print("%d passed, %d failed" % (2 * 4 - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
