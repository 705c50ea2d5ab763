#!/usr/bin/python3
"""Bar slip of the published column VSPD224 at ultimate, where the slip follows the yield bar's
strain instead of the moment ratio: an independent check of the figures in run_test.cc
(SoundMembers.SlipFromTheBarsStrain), from the member's input and the section values its check
log prints (kdQu, ecQu, the yield bar's depth and area)."""
import math

fy = 4551.02                      # kgf/cm2
ey = fy / 2040000                 # yield strain
As = 0.079173 * 5.039 ** 2        # the yield bar: the last bar of the deepest group, bar number 5.039
dbar, d, H = 26.495, 26.495, 400.0
kdQu, ecQu = 18.205, 3.000e-03    # the section at MQu (check log)

es = (dbar - kdQu) * ecQu / kdQu  # the yield bar's strain
m = min(1.0, es / ey)             # MQu = My here: the moment ratio is 1
ep = max(0.0, es - ey)
db = math.sqrt(4 * As / math.pi) / 2.54  # inches
c1, c2, c3 = 0.04 * db + 1.83, 0.72 * db + 1.14, 0.12 * db + 0.79
q = c3 * m * m - c2 * m + c1
D = 4 * c1 * c3 - c2 * c2
r, t = c2 / math.sqrt(D), (2 * c3 * m - c2) / math.sqrt(D)
da = 0.041 * db * (math.log(q) / (2 * c3) - math.log(c1) / (2 * c3) +
                   (math.atan(t) + math.atan(r)) * r / c3) + 16.56 * db * (m - 1) * ep
Dau = 4.5 * da / (d - kdQu) * H
print(f"es={es:.3e}  m={m:.3f}  ep={ep:.3e}  da={da:.4f}  Dau={Dau:.3f} cm")
