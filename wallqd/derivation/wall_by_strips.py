#!/usr/bin/env python3
"""An RC wall's skeleton curve worked outside the program.

The wall program integrates the concrete in closed form over one block per panel and three per
boundary column and finds the neutral axis by a stepping search that stops at 0.2 % of the axial
load. Here the wall's length is cut into thin strips, each strip's stress is read off the material
laws (the core of a boundary column confined, the rest not), and the neutral axis is found by
bisection to full precision. From those section states the strut-and-tie strength, the tie strains
and the displacements (elastic flexure, plastic hinge, anchorage at yield, shear from the tie
strains, the falling branch) are worked in double precision.

Usage: wall_by_strips.py NAME  prints `Dcr Dy Du Df` (mm) and `Qcr Qy Qu Qf` (kN).
"""

import math
import sys

E_S = 2040000.0  # steel modulus, kgf/cm2
ECU = 0.003  # strain of the compression end at the limit states
STRIP = 0.1  # strip width along the wall, cm


def bar_area(number):
    return number * number * 0.079173


class Column:
    """A boundary column: width b across the wall, depth h along it, cover dp, hoops, bar groups."""

    def __init__(self, b, h, dp, nh, Sh, numh, groups):
        self.kind = "C"
        self.b, self.h, self.dp, self.nh, self.Sh = b, h, dp, nh, Sh
        self.groups = groups


class Panel:
    """A wall panel: thickness b, length h, horizontal and vertical bars."""

    def __init__(self, b, h, numhw, nhw, Ssh, numvw, nvw, Ssv, d1v):
        self.kind = "W"
        self.b, self.h = b, h
        self.Ash = bar_area(nhw) * numhw
        self.Ssh = Ssh
        self.Asv = bar_area(nvw) * numvw
        self.Ssv, self.d1v = Ssv, d1v


class Wall:
    def __init__(self, fcp, wfy, wfu, cfy, cfu, cfyh, Hn, H, N, ss, segments, hcode="N"):
        self.fcp, self.Hn, self.H, self.N, self.ss = fcp, Hn, H, N, ss
        self.hcode = hcode
        self.segments = segments
        self.Ec = 15000 * math.sqrt(fcp)
        self.fr = 2 * math.sqrt(fcp)
        self.Z = 0.5 / ((0.002 * fcp + 0.211) / (fcp - 70.37) - 0.002)
        self.u = 12 * math.sqrt(14.21 * fcp)
        self.steel_of = {"C": (cfy, cfu), "W": (wfy, wfu)}
        self.wfy = wfy
        # place the segments and their bars: (position, area, kind)
        self.bars = []
        at = 0.0
        for seg in segments:
            seg.h0, seg.h1 = at, at + seg.h
            seg.bars = []
            if seg.kind == "C":
                for xg, nums in seg.groups:
                    seg.bars += [(at + xg, bar_area(n)) for n in nums]
                core_b, core_h = seg.b - 2 * seg.dp, seg.h - 2 * seg.dp
                rho = (2 * core_b + 2 * core_h) * bar_area(seg.nh) / (core_b * core_h * seg.Sh)
                seg.Kf = 1 + cfyh / fcp * rho
                e50h = 0.75 * rho * math.sqrt((min(seg.b, seg.h) - 2 * seg.dp) / seg.Sh)
                e50c = (0.002 * seg.Kf**2 * fcp + 0.211) / (seg.Kf * fcp - 70.37)
                seg.Zc = 0.5 / (e50c + e50h - 0.002 * seg.Kf)
            else:
                nv = int((seg.h - seg.d1v) / seg.Ssv) + 1
                seg.bars = [(at + seg.d1v + i * seg.Ssv, seg.Asv) for i in range(nv)]
                self.tw = seg.b
            self.bars += [(x, a, seg.kind) for x, a in seg.bars]
            at += seg.h
        self.Lw = at
        self.Ag = sum(s.b * s.h for s in segments)
        centroid = sum(s.b * s.h * (s.h0 + s.h1) / 2 for s in segments) / self.Ag
        self.Ig = sum(s.b * s.h * ((s.h0 + s.h1) / 2 - centroid) ** 2 + s.b * s.h**3 / 12
                      for s in segments)
        totalAs = sum(a for _, a, _ in self.bars)
        self.pc = sum(a * x for x, a, _ in self.bars) / totalAs
        n = E_S / self.Ec
        self.kd_elastic = ((n - 1) * sum(a * x for x, a, _ in self.bars) + self.Ag * centroid) / (
            (n - 1) * totalAs + self.Ag)
        # the strips: (centre, width, confined column or None)
        self.strips = []
        count = int(round(self.Lw / STRIP))
        for i in range(count):
            x = (i + 0.5) * STRIP
            seg = next(s for s in segments if s.h0 <= x < s.h1)
            if seg.kind == "C" and seg.h0 + seg.dp <= x <= seg.h1 - seg.dp:
                core = seg.b - 2 * seg.dp
                self.strips.append((x, seg.b - core, None))
                self.strips.append((x, core, seg))
            else:
                self.strips.append((x, seg.b, None))

    def concrete(self, e, column):
        if e <= 0:
            return 0.0
        if column is None:
            p, peak, slope = self.fcp, 0.002, self.Z
        else:
            p, peak, slope = column.Kf * self.fcp, 0.002 * column.Kf, column.Zc
        if e <= peak:
            return p * (2 * e / peak - (e / peak) ** 2)
        return p * (1 - slope * (e - peak))

    def steel(self, e, kind):
        fy, fu = self.steel_of[kind]
        ey = fy / E_S
        esh, esu = 6 * ey, 56 * ey
        a = abs(e)
        if a <= ey:
            s = a * E_S
        elif a <= esh:
            s = fy
        else:
            s = fy + (min(a, esu) - esh) * (fu - fy) / (esu - esh)
        return math.copysign(s, e)

    def state(self, kd, k):
        """Forces of the section at neutral axis kd (from the compression end) and curvature k."""
        C = Cx = 0.0
        for x, w, column in self.strips:
            e = k * (kd - x)
            if e <= 0:
                break
            f = w * STRIP * self.concrete(e, column)
            C += f
            Cx += f * x
        T = Tx = Cs = Csx = 0.0
        for x, a, kind in self.bars:
            e = k * (x - kd)
            s = self.steel(e, kind)
            if x <= kd:
                s += self.concrete(-e, None)
            if s >= 0:
                T += a * s
                Tx += a * s * x
            else:
                Cs += a * s
                Csx += a * s * x
        # moments about the bars' centroid, where the axial load acts
        M = (self.pc * C - Cx) + (Tx - self.pc * T) + (Csx - self.pc * Cs)
        return {"r": self.N + T + Cs - C, "C": C, "xC": Cx / C if C else kd,
                "T": T, "xT": Tx / T if T else 0.0, "Cs": Cs, "xCs": Csx / Cs if Cs else 0.0,
                "M": M, "kd": kd, "k": k}

    def limit(self, ultimate):
        """The yield (or ultimate) state: the reference bar at its limit or the end at 0.003."""
        last, before = self.segments[-1], self.segments[-2]
        fy_last = self.steel_of[last.kind][0] / E_S
        fy_before = self.steel_of[before.kind][0] / E_S
        e_last = 56 * fy_last if ultimate else fy_last
        e_before = 56 * fy_before if ultimate else fy_before
        x_last = last.bars[-1][0]
        x_ref = before.bars[-1][0]
        eref = e_before if (e_before + ECU) < (e_last + ECU) * x_ref / x_last else e_last
        kd_b = ECU / (ECU + eref) * x_ref

        def curvature(kd):
            return ECU / kd if kd >= kd_b else eref / (x_ref - kd)

        lo, hi = 1e-3, self.Lw
        r_lo = self.state(lo, curvature(lo))["r"]
        while hi - lo > 1e-6:
            mid = 0.5 * (lo + hi)
            r = self.state(mid, curvature(mid))["r"]
            if (r > 0) == (r_lo > 0):
                lo, r_lo = mid, r
            else:
                hi = mid
        kd = 0.5 * (lo + hi)
        st = self.state(kd, curvature(kd))
        st["db_ref"] = math.sqrt(4 * before.bars[-1][1] / math.pi)
        return st

    def curve(self):
        fcp, Hn, H, N, ss, Lw, tw = self.fcp, self.Hn, self.H, self.N, self.ss, self.Lw, self.tw
        Ec, Ig, Ag = self.Ec, self.Ig, self.Ag
        # cracking
        Mcr = (N / Ag + self.fr) * Ig / (Lw - self.kd_elastic)
        Qfc = 2 * Mcr / Hn
        d, s = 0.8 * Lw, math.sqrt(fcp)
        Qc1 = 0.87 * s * tw * d + N * d / (4 * Lw)
        span = ss * Hn - Lw / 2
        Qc2 = (0.16 * s + Lw * (0.33 * s + 0.2 * N / (Lw * tw)) / span) * tw * d
        Qcr = min(Qc1, Qc2) if span > 0 else Qc1
        Qcr = min(Qcr, Qfc)
        Dsc = Qcr * Hn * 1.2 / (Ec * 0.5 / 1.17) / Ag
        Dcr = Qcr * Hn**3 / 12 / 0.7 / Ec / Ig + Dsc
        # strengths
        y = self.limit(False)
        xC = (y["C"] * y["xC"] + abs(y["Cs"]) * y["xCs"]) / (y["C"] + abs(y["Cs"]))
        jd = y["xT"] - xC
        Qfy = y["M"] / (ss * Hn)
        u = self.limit(True)
        Qfu = u["M"] / (ss * Hn)
        first = self.segments[0]
        panel = next(seg for seg in self.segments if seg.kind == "W")
        hb, bb = (first.h, first.b) if first.kind == "C" else (0.0, 0.0)
        ab = min((0.5 if self.hcode == "R" else 0.2) * hb * (7 * hb * bb + Lw * tw) / Hn / tw,
                 0.5 * Hn)
        Astr = math.sqrt(y["kd"] ** 2 + ab**2) * tw
        th = math.atan((Hn - ab / 3) / jd)
        psi = min(10.7 / math.sqrt(fcp), 0.52)
        Ath = int(Hn / panel.Ssh) * panel.Ash * 0.75
        Atv = int(panel.h / panel.Ssv) * panel.Asv * 0.75
        t = math.tan(th)
        P = psi * fcp * Astr
        assert 0.5 < t <= 2, "the two-tie branch is worked here"
        rh, rv = (2 * t - 1) / 3, (2 / t - 1) / 3
        K_h, K_v = 1 / (1 - 0.2 * (rh + rh * rh)), 1 / (1 - 0.2 * (rv + rv * rv))
        F_h, F_v = math.cos(th) * rh * K_h * P, math.sin(th) * rv * K_v * P
        Kh = min((K_h - 1) * Ath * self.wfy / F_h + 1, K_h)
        Kv = min((K_v - 1) * Atv * self.wfy / F_v + 1, K_v)
        Qsu = math.cos(th) * (Kh + Kv - 1) * P
        Qu, mode = (Qsu, "s") if Qfu > Qsu else (Qfu, "f")
        # displacements
        flex = Hn**3 / 12 / Ec * (20 / 7) / Ig
        Dfy = Qfy * flex
        # the plastic hinge: 0.15 ss times the distance between the end columns' centres
        lp = 0.15 * ss * (Lw - first.h / 2 - self.segments[-1].h / 2)
        if Qu <= Qfy:
            Dfu = Qu * flex
        else:
            Dfuf = Qfu * flex + (math.atan(u["k"]) - math.atan(y["k"])) * 2 * lp * (0.5 * H - 0.5 * lp)
            Dfu = Dfy + (Qu - Qfy) * (Dfuf - Dfy) / (Qfu - Qfy) if Qfu > Qfy else Dfy
        g = 1 - rh * rv
        Rh, Rv = rh * (1 - rv) / g, rv * (1 - rh) / g
        eh = Rh * Qu / Ath / E_S
        ev = (t * Rv * Qu - 0.75 * N) / Atv / E_S
        Dsu = math.cos(th) * math.sin(th) * (eh + ev) * 2 * H
        Du = max(Dfu + Dsu, Dcr)
        if Qfy < Qu:
            fy_last = self.steel_of[self.segments[-1].kind][0]
            Day = fy_last * 14.21 * y["db_ref"] * math.atan(y["k"]) * 0.125 / self.u * Hn
            if Qfy <= Qcr:
                Dsy = Qfy * Dsc / Qcr
            elif Qsu <= Qcr:
                Dsy = Dsc
            else:
                Dsy = Dsc + (Dsu - Dsc) * (Qfy - Qcr) / (Qsu - Qcr)
            Dy, Qy = Dfy + Dsy + Day, Qfy
        else:
            Dy, Qy = Du, Qu
        # the falling branch to 0.8 Qu, cut at 2.5 % of Hn
        Qf = 0.8 * Qu
        Df = Du + (Qf - Qu) * flex * 0.35 * (-50 / 3) + (Qf - Qu) * Hn * (-100 / 3) / (
            Ec * 0.5 / 1.2) / Ag
        Dc = 0.025 * Hn
        if Dc <= Du:
            Qf, Df = Qu, Du
        elif Dc <= Df:
            Qf, Df = Qu + (Dc - Du) * (Qf - Qu) / (Df - Du), Dc
        points = [(Dcr, Qcr), (Dy, Qy), (Du, Qu), (Df, Qf)]
        return [(D * 10, Q * 0.0098) for D, Q in points], mode


def stair_core_column(Sh, groups):
    return Column(40, 50, 5, 3, Sh, 2, groups)


# The example school's first-story stair core walls (examples/school/S1.wal).
MEMBERS = {
    # W1: columns with 8 D25, a 300 cm panel of 15 cm with D10 at 20 cm; 75 t: no yield point
    "S1-W1": Wall(210, 2800, 3640, 4200, 5460, 2800, 290, 290, 75000, 1.5, [
        stair_core_column(20, [(5, [8, 8, 8]), (25, [8, 8]), (45, [8, 8, 8])]),
        Panel(15, 300, 1, 3, 20, 1, 3, 20, 10),
        stair_core_column(20, [(5, [8, 8, 8]), (25, [8, 8]), (45, [8, 8, 8])])]),
    # W2: columns with 6 D22, D13 at 25 cm in the panel; 54 t: it yields before its shear strength
    "S1-W2": Wall(210, 2800, 3640, 4200, 5460, 2800, 290, 290, 54000, 1.5, [
        stair_core_column(25, [(5, [7, 7, 7]), (45, [7, 7, 7])]),
        Panel(15, 300, 1, 4, 25, 1, 4, 25, 12.5),
        stair_core_column(25, [(5, [7, 7, 7]), (45, [7, 7, 7])])]),
}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in MEMBERS:
        print("usage: wall_by_strips.py " + "|".join(MEMBERS), file=sys.stderr)
        return 2
    points, _ = MEMBERS[sys.argv[1]].curve()
    print(" ".join("%.4f" % D for D, _ in points))
    print(" ".join("%.4f" % Q for _, Q in points))
    return 0


if __name__ == "__main__":
    sys.exit(main())
