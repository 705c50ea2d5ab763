// Segment blocks of the wall input file: boundary columns and wall panels, placed end to end from
// the compression end of the wall.
#include <cmath>

#include "common/stop.h"
#include "mechanics/factors.h"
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
  ColumnBlock& in = column_in_[p];
  // "%c: %f %f %f\n"
  in.type = in_.read_char("segment type");
  in_.expect(':', "':' after the segment type");
  in.b.value = in_.read_float("b", in.b.line);
  in.h.value = in_.read_float("h", in.h.line);
  in.dp.value = in_.read_float("dp", in.dp.line);
  in_.skip_ws();
  // " %f %f %f\n"
  in.nh.value = in_.read_float("nh", in.nh.line);
  in.Sh.value = in_.read_float("Sh", in.Sh.line);
  in.numh.value = in_.read_float("numh", in.numh.line);
  in_.skip_ws();
  // " *%d\n"
  in_.skip_ws();
  in_.expect('*', "'*' before the number of bar groups");
  int groups = in_.read_int("number of bar groups");
  in_.skip_ws();
  if (in.type != 'C')
    throw common::Stop(common::format("\nSection Type ERROR!! section[%d] of ", p + 1) + w_.title);

  // bar groups " %f %d)" then the bar numbers " %f", each group ending its line
  in.groups.clear();
  for (int g = 0; g < groups; ++g) {
    ColumnBlock::Group group;
    group.xg = in_.read_float("bar group position");
    int k = in_.read_int("bar count of the group");
    in_.expect(')', "')' after the bar count");
    for (int j = 0; j < k; ++j) group.n.push_back(in_.read_float("bar number"));
    in.groups.push_back(std::move(group));
    in_.skip_ws();
  }
  in_.skip_ws();

  check_column(p);
  place_column(p);
  write_column(p);
}

// The column's bars along the wall, its place from the running position, and its core.
void WallRun::place_column(int p) {
  const ColumnBlock& in = column_in_[p];
  BoundaryColumn& c = sec_.column[p];
  c.bar.clear();
  for (const ColumnBlock::Group& group : in.groups) {
    for (float n : group.n) {
      Bar bar;
      bar.As = float(double(n) * n * kBarArea);
      bar.x = float(double(group.xg) + position_);
      c.bar.push_back(bar);
    }
  }
  c.nbar = int(c.bar.size());

  const float h = in.h.value;
  c.h0 = position_;
  c.h1 = float(double(position_) + h);
  position_ = float(double(position_) + h);
  c.b = in.b.value;
  c.dp = in.dp.value;
  c.Sh = in.Sh.value;
  const float nh = in.nh.value;
  c.Ah = float(double(nh) * nh * kBarArea * in.numh.value);
  mechanics::CoreConfinement core =
      mechanics::core_confinement(c.b, h, c.dp, nh, c.Sh, w_.cfyh, w_.fcp, Variant::kWall);
  c.Kf = core.Kf;
  c.Zc = core.Zc;
}

void WallRun::write_column(int p) {
  const ColumnBlock& in = column_in_[p];
  const BoundaryColumn& c = sec_.column[p];
  wck_.print(" Member[%d]:%c\n", p + 1, in.type);
  wck_.print(" b=%.1f  h=%.1f  dp=%.1f  h0=%.1f  h1=%.2f\n", double(c.b), double(in.h.value),
             double(c.dp), double(c.h0), double(c.h1));
  wck_.print(" nh=%.2f  Sh=%.1f  numh=%.0f  Ah=%.2f  Kf=%.2f\n", double(in.nh.value), double(c.Sh),
             double(in.numh.value), double(c.Ah), double(c.Kf));
  wck_.print(" total number of rebars:%d\n", c.nbar);
  write_bars(wck_, "As", c.bar);
}

void WallRun::wall_panel(int p) {
  PanelBlock& in = panel_in_[p];
  // "%c: %f %f\n"
  in.type = in_.read_char("segment type");
  in_.expect(':', "':' after the segment type");
  in.b.value = in_.read_float("b", in.b.line);
  in.h.value = in_.read_float("h", in.h.line);
  in_.skip_ws();
  // " %f %f %f\n"
  in.numhw.value = in_.read_float("numhw", in.numhw.line);
  in.nhw.value = in_.read_float("nhw", in.nhw.line);
  in.Ssh.value = in_.read_float("Ssh", in.Ssh.line);
  in_.skip_ws();
  // " %f %f %f %f\n"
  in.numvw.value = in_.read_float("numvw", in.numvw.line);
  in.nvw.value = in_.read_float("nvw", in.nvw.line);
  in.Ssv.value = in_.read_float("Ssv", in.Ssv.line);
  in.d1v.value = in_.read_float("d1v", in.d1v.line);
  in_.skip_ws();
  if (in.type != 'W')
    throw common::Stop(common::format("\nSection Type ERROR!! section[%d] of ", p + 1) + w_.title);

  check_panel(p);
  place_panel(p);
  write_panel(p);
}

// The panel's place from the running position and its vertical bars at their spacing.
void WallRun::place_panel(int p) {
  const PanelBlock& in = panel_in_[p];
  WallPanel& w = sec_.panel[p];
  const float h = in.h.value, Ssv = in.Ssv.value, d1v = in.d1v.value;
  w.b = in.b.value;
  w.Ssh = in.Ssh.value;
  w.h0 = position_;
  w.h1 = float(double(position_) + h);
  position_ = float(double(position_) + h);
  const float nhw = in.nhw.value, nvw = in.nvw.value;
  w.Ash = float(double(nhw) * nhw * kBarArea * in.numhw.value);
  w.Ssv = Ssv;
  if (!vertical_bar_count(h, d1v, Ssv, &w.nv))
    common::stop_report(
        "\nVertical Bar Spacing ERROR!! Ssv=%g d1v=%g gives no bar count. section[%d] of %s",
        double(Ssv), double(d1v), p + 1, w_.title.c_str());
  w.bar.clear();
  const float As = float(double(nvw) * nvw * kBarArea * in.numvw.value);
  for (int i = 0; i < w.nv; ++i) {
    Bar bar;
    bar.As = As;
    bar.x = float((double(w.h0) + d1v) + double(i) * Ssv);
    w.bar.push_back(bar);
  }
  w_.tw = w.b;  // the wall's thickness is that of its last panel
}

void WallRun::write_panel(int p) {
  const PanelBlock& in = panel_in_[p];
  const WallPanel& w = sec_.panel[p];
  wck_.print(" Member[%d]:%c\n", p + 1, in.type);
  wck_.print(" b=%.1f  h=%.1f  h0=%.1f  h1=%.2f\n", double(w.b), double(in.h.value), double(w.h0),
             double(w.h1));
  wck_.print(" Ash=%.2f  Ssh=%.1f   total number of vertical rebars:%d\n", double(w.Ash),
             double(w.Ssh), w.nv);
  write_bars(wck_, "Asv", w.bar);
}

}  // namespace wallqd
