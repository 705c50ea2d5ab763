// Segment blocks of the wall input file: boundary columns and wall panels, placed end to end from
// the compression end of the wall.
#include <cmath>

#include "common/stop.h"
#include "wallqd/factors.h"
#include "wallqd/wall.h"

namespace wallqd {
namespace {

// "  As1(5.07,5.0)  As2(...)" five to a line; the last line ends when the list does.
void write_bars(common::OutputFile& log, const char* label, const std::vector<Bar>& bars) {
  for (size_t i = 0; i < bars.size(); ++i) {
    log.print("  %s%zu(%.2f,%.1f)", label, i + 1, double(bars[i].As), double(bars[i].x));
    if ((i + 1) % 5 == 0) log.write("\n");
  }
  if (bars.size() % 5 != 0) log.write("\n");
}

}  // namespace

void WallRun::boundary_column(int p) {
  BoundaryColumn& c = sec_.column[p];
  // "%c: %f %f %f\n"
  char type = in_.read_char("segment type");
  in_.expect(':', "':' after the segment type");
  float b = in_.read_float("b");
  float h = in_.read_float("h");
  float dp = in_.read_float("dp");
  in_.skip_ws();
  // " %f %f %f\n"
  float nh = in_.read_float("nh");
  float Sh = in_.read_float("Sh");
  float numh = in_.read_float("numh");
  in_.skip_ws();
  // " *%d\n"
  in_.skip_ws();
  in_.expect('*', "'*' before the number of bar groups");
  int groups = in_.read_int("number of bar groups");
  in_.skip_ws();
  if (type != 'C')
    common::stop("\nSection Type ERROR!! section[%d] of %s", p + 1, w_.title.c_str());

  // bar groups " %f %d)" then the bar numbers " %f", each group ending its line
  c.bar.clear();
  for (int g = 0; g < groups; ++g) {
    float xg = in_.read_float("bar group position");
    int k = in_.read_int("bar count of the group");
    in_.expect(')', "')' after the bar count");
    for (int j = 0; j < k; ++j) {
      float n = in_.read_float("bar number");
      Bar bar;
      bar.As = float(double(n) * n * kBarArea);
      bar.x = float(double(xg) + position_);
      c.bar.push_back(bar);
    }
    in_.skip_ws();
  }
  in_.skip_ws();
  c.nbar = int(c.bar.size());

  c.h0 = position_;
  c.h1 = float(double(position_) + h);
  position_ = float(double(position_) + h);
  c.b = b;
  c.dp = dp;
  c.Sh = Sh;
  c.Ah = float(double(nh) * nh * kBarArea * numh);
  CoreConfinement core = core_confinement(b, h, dp, nh, Sh, w_.cfyh, w_.fcp);
  c.Kf = core.Kf;
  c.Zc = core.Zc;

  wck_.print(" Member[%d]:%c\n", p + 1, type);
  wck_.print(" b=%.1f  h=%.1f  dp=%.1f  h0=%.1f  h1=%.2f\n", double(c.b), double(h), double(c.dp),
             double(c.h0), double(c.h1));
  wck_.print(" nh=%.2f  Sh=%.1f  numh=%.0f  Ah=%.2f  Kf=%.2f\n", double(nh), double(c.Sh),
             double(numh), double(c.Ah), double(c.Kf));
  wck_.print(" total number of rebars:%d\n", c.nbar);
  write_bars(wck_, "As", c.bar);
}

void WallRun::wall_panel(int p) {
  WallPanel& w = sec_.panel[p];
  // "%c: %f %f\n"
  char type = in_.read_char("segment type");
  in_.expect(':', "':' after the segment type");
  w.b = in_.read_float("b");
  float h = in_.read_float("h");
  in_.skip_ws();
  // " %f %f %f\n"
  float numhw = in_.read_float("numhw");
  float nhw = in_.read_float("nhw");
  w.Ssh = in_.read_float("Ssh");
  in_.skip_ws();
  // " %f %f %f %f\n"
  float numvw = in_.read_float("numvw");
  float nvw = in_.read_float("nvw");
  float Ssv = in_.read_float("Ssv");
  float d1v = in_.read_float("d1v");
  in_.skip_ws();
  if (type != 'W')
    common::stop("\nSection Type ERROR!! section[%d] of %s", p + 1, w_.title.c_str());

  w.h0 = position_;
  w.h1 = float(double(position_) + h);
  position_ = float(double(position_) + h);
  w.Ash = float(double(nhw) * nhw * kBarArea * numhw);
  w.Ssv = Ssv;
  if (!vertical_bar_count(h, d1v, Ssv, &w.nv))
    common::stop(
        "\nVertical Bar Spacing ERROR!! Ssv=%g d1v=%g gives no bar count. section[%d] of %s",
        double(Ssv), double(d1v), p + 1, w_.title.c_str());
  w.bar.clear();
  const float As = float(double(nvw) * nvw * kBarArea * numvw);
  for (int i = 0; i < w.nv; ++i) {
    Bar bar;
    bar.As = As;
    bar.x = float((double(w.h0) + d1v) + double(i) * Ssv);
    w.bar.push_back(bar);
  }
  w_.tw = w.b;

  wck_.print(" Member[%d]:%c\n", p + 1, type);
  wck_.print(" b=%.1f  h=%.1f  h0=%.1f  h1=%.2f\n", double(w.b), double(h), double(w.h0),
             double(w.h1));
  wck_.print(" Ash=%.2f  Ssh=%.1f   total number of vertical rebars:%d\n", double(w.Ash),
             double(w.Ssh), w.nv);
  write_bars(wck_, "Asv", w.bar);
}

}  // namespace wallqd
