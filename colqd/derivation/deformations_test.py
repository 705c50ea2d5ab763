#!/usr/bin/env python3
"""The column program's curve points against the same columns worked by strips and bisection.

Usage: deformations_test.py COLQD EXAMPLE_FOLDER. Runs COLQD on the example's first-story columns
(and on one of them taken as failing in flexure alone) in a scratch folder and compares each
point with column_by_strips.py. Displacements agree to 1 %: the program's top-strain search stops
once the moment is within 0.5 % and the yield and ultimate displacements follow the strain and
curvature found there (measured: 0.4 % at most). Shears agree to 0.1 %, failure drifts to 0.01 mm.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import column_by_strips  # noqa: E402

FLEXURE_ONLY = """C 1:

2:F:R  C1a corner, flexure alone
 210 4200 5460 2800
 40 50 5 290 28500
 3 20 25 2 2
 *3
 5 3) 8 8 8
 25 2) 8 8
 45 3) 8 8 8
"""


def curves(cin):
    """The point lists of a member curve file, by member title."""
    out = {}
    lines = open(cin).read().splitlines()
    i = 0
    while i < len(lines):
        if ":" in lines[i] and lines[i][:1].isdigit():
            title = lines[i].split(None, 1)[1] if " " in lines[i] else lines[i]
            out[title.strip()] = [tuple(map(float, lines[i + k].split())) for k in range(2, 6)]
            i += 6
        else:
            i += 1
    return out


def main():
    colqd, example = sys.argv[1], sys.argv[2]
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copy(os.path.join(example, "S1.col"), scratch)
        with open(os.path.join(scratch, "F.col"), "w") as f:
            f.write(FLEXURE_ONLY)
        for base in ("S1", "F"):
            subprocess.run([colqd, base, "--biaxial=N"], cwd=scratch, check=True,
                           stdout=subprocess.DEVNULL)
        program = curves(os.path.join(scratch, "S1.cin"))
        program.update(curves(os.path.join(scratch, "F.cin")))
    cases = [("S1-C1", "C1 exterior A-2~A-8"), ("S1-C1a", "C1a corner A-1, A-9"),
             ("S1-C1a-F", "C1a corner, flexure alone")]
    for name, title in cases:
        worked = column_by_strips.MEMBERS[name].curve()
        got = program[title]
        for point, ((D, Q), (pD, pQ)) in enumerate(zip(worked, got), start=1):
            d_tol = 0.01 if point == 4 else 0.01 * D + 0.002
            q_tol = 0.001 * abs(Q) + 0.002
            ok = abs(pD - D) <= d_tol and abs(pQ - Q) <= q_tol
            print("%-9s point %d: program %9.3f mm %9.3f kN  worked %9.4f mm %9.4f kN  %s"
                  % (name, point, pD, pQ, D, Q, "ok" if ok else "DIFFERS"))
            failures += not ok
    print("%d passed, %d failed" % (3 * 4 - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
