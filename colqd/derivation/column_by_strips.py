#!/usr/bin/env python3
"""A column's skeleton curve worked outside the program.

The column program integrates the concrete stresses in closed form over a few blocks and finds its
neutral-axis depths and top strains by stepping searches that stop at a tolerance. This script takes
another road to the same mechanics: the section is cut into thin strips, every strip's stress is
read off the material laws, and each depth or strain is found by bisection to full precision. The
displacement formulas (effective stiffness, shear line and drift capacity, bar slip, plastic hinge,
axial-failure drift) are then worked from those section states in double precision.

What it checks is the chain from the section to the displacements of the curve (Dcr, Dy, Du, Df
and the shears after P-delta), which no capture of the program can: the numbers here do not come
from it. They agree with the program's to within what its search tolerances allow (the moment of
the top-strain search to 0.5 %, the axial balance to 0.1 to 0.2 %).

Usage: column_by_strips.py NAME  prints `Dcr Dy Du Df` (mm) and `Qcr Qy Qu Qf` (kN) of the named
member, one per line.
"""

import math
import sys

STRIPS = 1000  # strips over the depth: the forces to about 1e-5

E_S = 2040000.0  # steel modulus, kgf/cm2
E0 = 0.002  # concrete strain at peak stress
ECU = 0.003  # ultimate concrete compressive strain


def bar_area(number):
    """Area of a bar given by its number (eighths of an inch), cm2."""
    return number * number * 0.079173


class Column:
    def __init__(self, fcp, fy, fu, fyh, b, h, dp, H, N, nh, She, Shm, numh_b, numh_h, groups,
                 SMindex="M"):
        self.fcp, self.fy, self.fu, self.fyh = fcp, fy, fu, fyh
        self.b, self.h, self.dp, self.H, self.N = b, h, dp, H, N
        self.She, self.Shm = She, Shm
        self.SMindex = SMindex
        self.d = h - dp
        self.bars = [(pos, bar_area(num)) for pos, nums in groups for num in nums]
        # materials
        self.Ec = 15000 * math.sqrt(fcp)
        self.fr = 2 * math.sqrt(fcp)
        core_b, core_h = b - 2 * dp, h - 2 * dp
        self.lo_h = 2 * (core_b + core_h) * bar_area(nh) / (core_b * core_h * She)
        e50h = 0.75 * self.lo_h * math.sqrt((min(b, h) - 2 * dp) / She)
        self.Kf = 1 + self.lo_h * fyh / fcp
        e50c = (self.Kf * E0 * self.Kf * fcp + 0.211) / (self.Kf * fcp - 70.37)
        self.Zc = 0.5 / (e50c + e50h - self.Kf * E0)
        e50u = (E0 * fcp + 0.211) / (fcp - 70.37)
        self.Z = 0.5 / (e50u - E0)
        self.ey = fy / E_S
        self.eyy, self.eu = 6 * self.ey, 56 * self.ey
        self.Aw = bar_area(nh) * numh_h
        # the yield bar: the deepest one listed last among equals
        self.dbar = max(pos for pos, _ in self.bars)
        self.As_y = [a for pos, a in self.bars if pos == self.dbar][-1]
        # section properties
        totalAs = sum(a for _, a in self.bars)
        self.lo = totalAs / b / self.d
        self.n = E_S / self.Ec
        self.Ag = b * h
        self.Ig = b * h**3 / 12
        Agt = self.Ag + sum((self.n - 1) * a for _, a in self.bars)
        S = b * h * h / 2 + sum((self.n - 1) * a * pos for pos, a in self.bars)
        centroid = S / Agt
        self.Agt = Agt
        self.Igt = (centroid - h / 2) ** 2 * self.Ag + self.Ig + sum(
            (self.n - 1) * a * (pos - centroid) ** 2 for pos, a in self.bars)
        self.pc = sum(a * pos for pos, a in self.bars) / totalAs

    # material laws -----------------------------------------------------------------------------
    def concrete(self, e, confined):
        """Compressive stress (positive) at a compressive strain e >= 0; nothing in tension."""
        if e <= 0:
            return 0.0
        p = self.Kf * self.fcp if confined else self.fcp
        peak = self.Kf * E0 if confined else E0
        slope = self.Zc if confined else self.Z
        if e <= peak:
            return p * (2 * e / peak - (e / peak) ** 2)
        return p * (1 - slope * (e - peak))

    def steel(self, e):
        a = abs(e)
        if a <= self.ey:
            s = a * E_S
        elif a <= self.eyy:
            s = self.fy
        else:
            s = self.fy + (min(a, self.eu) - self.eyy) * (self.fu - self.fy) / (self.eu - self.eyy)
        return math.copysign(s, e)

    # the section at a neutral-axis depth kd and curvature k (strain per cm) ---------------------
    def forces(self, kd, k):
        """(axial residual N + T - C, moment about the bars' centroid), kgf and kgf-cm."""
        C = 0.0
        Cy = 0.0
        dz = self.h / STRIPS
        for i in range(STRIPS):
            z = (i + 0.5) * dz
            e = k * (kd - z)  # compression positive
            if e <= 0:
                break
            in_core = self.dp <= z <= self.h - self.dp
            width_core = self.b - 2 * self.dp if in_core else 0.0
            f = (self.b - width_core) * self.concrete(e, False) + width_core * self.concrete(e, True)
            C += f * dz
            Cy += f * dz * z
        T = 0.0
        M = (self.pc * C - Cy)  # concrete resultant about the bars' centroid
        for pos, a in self.bars:
            e = k * (pos - kd)  # tension positive
            s = self.steel(e)
            if pos <= kd:
                s += self.concrete(-e, False)  # the bar displaces concrete that the strips count
            T += a * s
            M += a * s * (pos - self.pc)
        return self.N + T - C, M

    def balance(self, curvature_of):
        """The depth kd at which the axial load balances, the curvature given as a function of kd."""
        lo, hi = 1e-6 * self.h, 3 * self.h
        r_lo = self.forces(lo, curvature_of(lo))[0]
        for _ in range(200):
            mid = 0.5 * (lo + hi)
            r = self.forces(mid, curvature_of(mid))[0]
            if (r > 0) == (r_lo > 0):
                lo, r_lo = mid, r
            else:
                hi = mid
            if hi - lo < 1e-7 * self.h:
                break
        kd = 0.5 * (lo + hi)
        return kd, curvature_of(kd), self.forces(kd, curvature_of(kd))[1]

    def limit_state(self, bar_strain):
        """Compression face at ecu or the yield bar at bar_strain, whichever comes first."""
        kd_limit = ECU / (ECU + bar_strain) * self.dbar

        def curvature(kd):
            return ECU / kd if kd >= kd_limit else bar_strain / (self.dbar - kd)

        return self.balance(curvature)

    def at_top_strain(self, et):
        return self.balance(lambda kd: et / kd)

    def at_moment(self, M):
        """Top strain, kd and curvature where the section carries M: the crossing nearest below ecu."""
        def residual(et):
            return M - self.at_top_strain(et)[2]

        hi = ECU
        r_hi = residual(hi)
        step = ECU / 60
        lo = hi - step
        while lo > 0 and (residual(lo) > 0) == (r_hi > 0):
            hi, lo = lo, lo - step
        lo = max(lo, 1e-9)
        r_lo = residual(lo)
        for _ in range(30):
            mid = 0.5 * (lo + hi)
            r = residual(mid)
            if (r > 0) == (r_lo > 0):
                lo, r_lo = mid, r
            else:
                hi = mid
        et = 0.5 * (lo + hi)
        kd, k, _ = self.at_top_strain(et)
        return et, kd, k

    # the curve -------------------------------------------------------------------------------
    def hoop_shear(self, s):
        d = self.d
        if s <= d:
            return self.Aw * self.fyh * d / s
        if s <= 2 * d:
            return (2 * d - s) * self.Aw * self.fyh / d
        return 0.0

    def slip(self, M, My, kd, et, c):
        c1, c2, c3, db = c
        m = M / My
        ep = max((self.dbar - kd) * et / kd - self.ey, 0.0)
        q = c3 * m * m - c2 * m + c1
        D = 4 * c1 * c3 - c2 * c2
        r = c2 / math.sqrt(D)
        t = (2 * c3 * m - c2) / math.sqrt(D)
        return 0.041 * db * (math.log(q) / (2 * c3) - math.log(c1) / (2 * c3)
                             + (math.atan(t) + math.atan(r)) * r / c3) + 16.56 * db * (m - 1) * ep

    def cracked_inertia(self, kd):
        A = self.b * kd
        S = self.b * kd * kd / 2
        for pos, a in self.bars:
            w = (self.n - 1) if pos <= kd else self.n
            A += w * a
            S += w * a * pos
        c = S / A
        I = self.b * kd**3 / 12 + (c - kd / 2) ** 2 * self.b * kd
        for pos, a in self.bars:
            w = (self.n - 1) if pos <= kd else self.n
            I += w * a * (pos - c) ** 2
        return I

    def curve(self):
        b, h, d, H, N, Ag = self.b, self.h, self.d, self.H, self.N, self.Ag
        # cracking
        Mcr = 2 * self.Ig * (N / Ag + self.fr) / h
        Qfc = 2 * Mcr / H
        a = H / 2
        bp = math.sqrt(100 * self.lo) - 1
        bd = (100 / d) ** 0.25 - 1
        bn = 0.748 * (1 + N / (35 * Ag)) ** 0.3333
        Qsc = 0.94 * self.fcp**0.3333 * (0.75 + 1.4 * d / a) * (1 + bp + bd) * b * d * bn
        Qcr = Qfc if self.SMindex == "F" else min(Qfc, Qsc)
        _, kdQcr, _ = self.at_moment(Mcr)
        Icr = self.cracked_inertia(kdQcr)
        G = 0.5 * self.Ec / 1.2
        Dsc0 = 1.2 * Qsc * H / 0.4 / G / self.Agt
        Dcr = Qcr * H**3 / 12 / 0.7 / self.Ec / self.Igt
        if self.SMindex != "F":
            Dcr += 1.2 * Qcr * H / 0.4 / G / self.Agt
        # strengths
        _, _, Mu = self.limit_state(self.eu)
        Qfu = 2 * Mu / H
        flexure_only = self.SMindex == "F"
        Qsu = -999.0 if flexure_only else Qsc + self.hoop_shear(self.She)
        failpos = "E"
        if flexure_only:
            Qu, failmode = Qfu, "f"
        else:
            Qu = min(Qfu, Qsu)
            failmode = "s" if 1.15 * Qsu < Qfu else ("f" if 1.15 * Qfu < Qsu else "m")
            if Qu > Qsc + self.hoop_shear(self.Shm):
                failmode, failpos = "s", "M"
        Qy = 0.85 * Qu

        def effective(Q):
            r3 = (Qfc / Q) ** 3
            return (r3 * self.Igt + (1 - r3) * Icr) / self.Igt

        Dsu0 = max(H * (0.03 + 4 * self.lo_h - 0.025 * (Qsu / Ag / math.sqrt(self.fcp)
                                                        + N / Ag / self.fcp)), 0.01 * H)

        def shear_displacement(Q):
            if flexure_only:
                return 0.0
            if Q <= Qsc:
                return Q * Dsc0 / Qsc
            return (Q - Qsc) * (Dsu0 - Dsc0) / (Qsu - Qsc) + Dsc0

        # yield
        Cfy = min(effective(Qy), 0.7)
        Dfy = Qy * H**3 / 12 / Cfy / self.Ec / self.Igt
        MQy = Qy * H / 2
        ecQy, kdQy, ky = self.at_moment(MQy)
        _, _, My = self.limit_state(self.ey)
        db = math.sqrt(4 * self.As_y / math.pi) / 2.54
        c = (0.04 * db + 1.83, 0.72 * db + 1.14, 0.12 * db + 0.79, db)
        Day = 2.5 * self.slip(MQy, My, kdQy, ecQy, c) * 2.54 / (d - kdQy) * H
        Dy = Dfy + shear_displacement(Qy) + Day
        # ultimate
        MQu = Qu * H / 2
        ecQu, kdQu, ku = self.at_moment(MQu)
        Cfu = min(effective(Qu), Cfy)
        Dph = (math.atan(ku) - math.atan(ky)) * 2 * (h / 2) * (H / 2 - h / 4)
        Dfu = Qu * H**3 / 12 / Cfu / self.Ec / self.Igt + Dph
        Dau = max(4.5 * self.slip(MQu, My, kdQu, ecQu, c) / (d - kdQu) * H, Day)
        Du = Dfu + shear_displacement(Qu) + Dau
        # failure: loss of axial capacity of a shear failure
        if failmode == "s":  # loss of axial capacity
            s = self.She if failpos == "E" else self.Shm
            t = math.tan(1.1344666)
            Df = 0.04 * H * (1 + t * t) / (t + s * N / (self.Aw * self.fyh * (d - self.dp) * t))
            Qf = 0.0
            Dcut = Df
        else:  # a falling branch from the ultimate point
            Qf = (Qcr + Qy) / 2
            Cff, Csf = (-0.0026, -0.0004) if failmode == "f" else (-0.03, -1 / 280)
            Df = Du + (Qf - Qu) * H**3 / 12 / Cff / self.Ec / self.Igt
            if self.SMindex != "F":
                Df += 1.2 * (Qf - Qu) * H / Csf / (0.5 * self.Ec / 1.5) / self.Agt
            Dcut = max(1.5 * Du, (0.03 if failmode == "f" else 0.02) * H)
        if Df > Dcut:
            Qf = (Qf - Qu) * (Dcut - Du) / (Df - Du) + Qu
            Df = Dcut
        if Df <= Du:
            Df, Qf = Du, Qu
        # P-delta: every point of a falling branch, the first three of a shear failure
        points = [(Dcr, Qcr), (Dy, Qy), (Du, Qu), (Df, Qf)]
        reduced = [(D, Q - N * D / H) if i < 3 or failmode != "s" else (D, Q)
                   for i, (D, Q) in enumerate(points)]
        return [(D * 10, Q * 0.0098) for D, Q in reduced]  # mm, kN


# Members worked here: the example school's first-story columns (examples/school/S1.col).
MEMBERS = {
    # C1 exterior: 40 x 50 cm, 290 cm, N = 51 t, 8 bars D25 at depths 5, 25, 45
    "S1-C1": Column(210, 4200, 5460, 2800, 40, 50, 5, 290, 51000, 3, 20, 25, 2, 2,
                    [(5, [8, 8, 8]), (25, [8, 8]), (45, [8, 8, 8])]),
    # C1a corner: the same section under a lighter load, N = 28.5 t
    "S1-C1a": Column(210, 4200, 5460, 2800, 40, 50, 5, 290, 28500, 3, 20, 25, 2, 2,
                     [(5, [8, 8, 8]), (25, [8, 8]), (45, [8, 8, 8])]),
    # C1a again, taken as failing in flexure alone: the falling branch, cut at 3 % of H
    "S1-C1a-F": Column(210, 4200, 5460, 2800, 40, 50, 5, 290, 28500, 3, 20, 25, 2, 2,
                       [(5, [8, 8, 8]), (25, [8, 8]), (45, [8, 8, 8])], SMindex="F"),
}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in MEMBERS:
        print("usage: column_by_strips.py " + "|".join(MEMBERS), file=sys.stderr)
        return 2
    points = MEMBERS[sys.argv[1]].curve()
    print(" ".join("%.4f" % D for D, _ in points))
    print(" ".join("%.4f" % Q for _, Q in points))
    return 0


if __name__ == "__main__":
    sys.exit(main())
