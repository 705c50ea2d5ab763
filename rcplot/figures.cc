#include "rcplot/figures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/stop.h"
#include "rcplot/demand.h"

namespace rcplot {
namespace {

const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};
const char* const kShearRed = "#c0392b";
const char* const kOtherOrange = "#e67e22";

// Line style of curve i (0-based): ten colours, then the same colours dashed.
std::string curve_style(size_t i) {
  return common::format("lc rgb '%s' dt %zu", kPalette[i % 10], (i / 10) % 5 + 1);
}

// Picture height: the plot itself and one line of key below it per entry.
int height_for(size_t entries) { return std::min(8000, 720 + 20 * static_cast<int>(entries)); }

// The key below the plot, one entry a line, so that long member names never narrow the plot.
const char* const kKeyBelow = "set key below left Left reverse maxcols 1 samplen 3 spacing 1.2 height 1\n";

std::string column_position_words(char position) {
  if (position == 'E') return ", at the end";
  if (position == 'M') return ", at mid-height";
  return position == 0 ? "" : common::format(", position %c", position);
}

// A group of failures listed at one point of a curve, numbered in file order.
struct MarkedPoint {
  double x = 0, y = 0;
  int first = 0, last = 0;  // event numbers, from 1
  bool shear = false;       // one of them is a shear failure
};

// Adds the numbered failure markers and one key entry per failure. `xy` gives the plot coordinates
// of a curve point; the key names the member, its mode and the displacement (mm) of the point.
void add_failure_events(const std::vector<FailureEvent>& events,
                        const std::function<std::pair<double, double>(size_t)>& xy, Figure& f) {
  if (events.empty()) return;
  f.settings += "set style textbox opaque noborder margins 1,1\n";
  std::vector<MarkedPoint> marked;
  std::vector<std::string> keys;
  for (size_t k = 0; k < events.size(); ++k) {
    const FailureEvent& e = events[k];
    int number = static_cast<int>(k) + 1;
    auto [x, y] = xy(e.point);
    bool same_point = k > 0 && events[k - 1].point == e.point;
    if (!same_point) marked.push_back({x, y, number, number, false});
    marked.back().last = number;
    if (e.mode == 's') marked.back().shear = true;
    std::string member = e.member.empty() ? "(no name)" : e.member;
    keys.push_back(common::format("keyentry with points pt 7 ps 1 lc rgb '%s' title %s",
                           e.mode == 's' ? kShearRed : kOtherOrange,
                           quoted(common::format("%d  %s: %s at %.3f mm", number, member.c_str(),
                                                 mode_words(e.mode).c_str(), x)).c_str()));
  }
  std::vector<std::vector<double>> shear_rows, other_rows;
  for (const MarkedPoint& m : marked)
    (m.shear ? shear_rows : other_rows).push_back({m.x, m.y, double(m.first), double(m.last)});
  const char* number_label = "(($4>$3) ? sprintf('%d-%d',$3,$4) : sprintf('%d',$3))";
  auto markers = [&](const char* block, const char* colour) {
    f.plots.push_back(common::format("$%s using 1:2 with points pt 7 ps 1.4 lc rgb '%s' notitle", block, colour));
    f.plots.push_back(common::format(
        "$%s using 1:2:%s with labels boxed offset char 1.2,1 font ',10' tc rgb '%s' notitle", block,
        number_label, colour));
  };
  if (!shear_rows.empty()) {
    f.data += datablock("shear_failures", shear_rows);
    markers("shear_failures", kShearRed);
  }
  if (!other_rows.empty()) {
    f.data += datablock("other_failures", other_rows);
    markers("other_failures", kOtherOrange);
  }
  f.plots.insert(f.plots.end(), keys.begin(), keys.end());
}

std::string kind_words(MemberKind kind) {
  switch (kind) {
    case MemberKind::column: return "RC columns";
    case MemberKind::rc_wall: return "RC walls";
    case MemberKind::brick_wall: return "brick walls";
  }
  return "";
}

// Curves of the result rows show their points while there are few enough to tell apart.
const char* curve_with(size_t points) { return points <= 80 ? "linespoints pt 7 ps 0.5" : "lines"; }

// Axis range from 0 unless a value lies below it.
std::string range_from_zero(double min_value) { return min_value < 0 ? "[*:*]" : "[0:*]"; }

}  // namespace

std::string mode_words(char mode) {
  switch (mode) {
    case 's': return "shear failure (s)";
    case 'f': return "flexural failure (f)";
    case 'm': return "flexure, then shear failure (m)";
    default: return common::format("failure mark %c", mode);
  }
}

Figure member_figure(const MemberCurves& curves, const std::string& source, const std::string& stem) {
  Figure f;
  f.stem = stem;
  f.source = source;
  size_t n = curves.members.size();
  f.title = {common::format("Member skeleton curves: %s (%s, %zu member%s)", source.c_str(),
                            kind_words(curves.kind).c_str(), n, n == 1 ? "" : "s"),
             "shear of one member against its displacement; the circle marks the failure point"};
  f.xlabel = "Lateral displacement (mm)";
  f.ylabel = "Lateral shear (kN)";
  double min_D = 0, min_Q = 0;
  for (size_t i = 0; i < n; ++i) {
    const Member& m = curves.members[i];
    std::vector<std::vector<double>> rows;
    for (const Point& p : m.points) {
      rows.push_back({p.D, p.Q});
      min_D = std::min(min_D, double(p.D));
      min_Q = std::min(min_Q, double(p.Q));
    }
    std::string block = common::format("member%zu", i + 1);
    f.data += datablock(block, rows);
    std::string name = m.title.empty() ? m.fields : m.title;
    if (m.num != 1) name += common::format(" (x%d)", m.num);
    std::string mode = mode_words(m.Failmode);
    if (curves.kind == MemberKind::column) mode += column_position_words(m.Fail_position);
    std::string style = curve_style(i);
    size_t last = m.points.size() - 1;
    f.plots.push_back(common::format("$%s using 1:2 with linespoints lw 2 pt 7 ps 0.6 %s title %s", block.c_str(),
                                     style.c_str(), quoted(name + ": " + mode).c_str()));
    f.plots.push_back(common::format("$%s every ::%zu::%zu using 1:2 with points pt 6 ps 2.2 lw 2 %s notitle",
                                     block.c_str(), last, last, style.c_str()));
    const Point& fp = m.points[last];
    f.settings += common::format("set label %zu %s at %.6g,%.6g offset char 0.9,0.9 font ',10' tc rgb '%s'\n",
                                 i + 1, quoted(std::string(1, m.Failmode)).c_str(), double(fp.D),
                                 double(fp.Q), kPalette[i % 10]);
  }
  if (n == 0) {
    f.plots = {"NaN notitle"};
    f.settings += "set label 1 'the file lists no members' at graph 0.5,0.5 center font ',14'\n";
    f.settings += "set xrange [0:10]\nset yrange [0:100]\n";
  } else {
    f.settings += "set xrange " + range_from_zero(min_D) + "\nset yrange " + range_from_zero(min_Q) + "\n";
  }
  f.settings += "set offsets 0, graph 0.06, graph 0.08, 0\n";
  f.settings += kKeyBelow;
  f.width = 1200;
  f.height = height_for(n);
  return f;
}

Figure story_figure(const StoryCurve& story, const std::string& source, const std::string& stem) {
  Figure f;
  f.stem = stem;
  f.source = source;
  f.title = {"Story curve: " + source,
             common::format("story shear against story displacement; %zu failure%s, numbered in order",
                            story.events.size(), story.events.size() == 1 ? "" : "s")};
  f.xlabel = "Story displacement (mm)";
  f.ylabel = "Story shear (kN)";
  std::vector<std::vector<double>> rows;
  double min_D = 0, min_Q = 0;
  for (const Point& p : story.points) {
    rows.push_back({p.D, p.Q});
    min_D = std::min(min_D, double(p.D));
    min_Q = std::min(min_Q, double(p.Q));
  }
  f.data = datablock("story", rows);
  f.plots = {"$story using 1:2 with lines lw 2 lc rgb '#1f4e9c' title 'story curve'"};
  add_failure_events(story.events, [&](size_t i) {
    return std::make_pair(double(story.points[i].D), double(story.points[i].Q));
  }, f);
  f.settings += "set xrange " + range_from_zero(min_D) + "\nset yrange " + range_from_zero(min_Q) + "\n";
  f.settings += "set offsets 0, graph 0.04, graph 0.1, 0\n";
  f.settings += kKeyBelow;
  f.width = 1200;
  f.height = height_for(story.events.size() + 1);
  return f;
}

size_t PGA_max_row(const ResultFile& result) {
  size_t best = 0;
  for (size_t i = 1; i < result.rows.size(); ++i)
    if (result.rows[i].PGA > result.rows[best].PGA) best = i;
  return best;
}

Figure spectrum_figure(const ResultFile& result, const DemandInput& demand, const std::string& source,
                       const std::string& stem) {
  Figure f;
  f.stem = stem;
  f.source = source;
  const ResultRow& reach = result.rows[PGA_max_row(result)];
  const double PGA = result.PGA_max;
  f.title = {"Capacity spectrum and demand spectrum at PGA(max): " + source,
             common::format("PGA(max) = %.4f g; demand reduced by the damping of the point that reaches it",
                            PGA)};
  f.xlabel = "Spectral displacement SD (mm)";
  f.ylabel = "Spectral acceleration SA (g)";

  double SD_top = 0, SA_top = 0;
  std::vector<std::vector<double>> rows;
  for (const ResultRow& r : result.rows) {
    rows.push_back({r.SD, r.SA});
    SD_top = std::max(SD_top, double(r.SD));
    SA_top = std::max(SA_top, double(r.SA));
  }
  const double x_max = SD_top > 0 ? SD_top * 1.25 : 1.0;
  f.data = datablock("capacity", rows);
  f.plots = {std::string("$capacity using 1:2 with ") + curve_with(result.rows.size()) +
             " lw 2.5 lc rgb '#1f4e9c' title 'capacity spectrum'"};

  const double heq = double(reach.damping) * 0.01;
  if (PGA > 0) {
    auto add_demand = [&](const char* block, double h, const std::string& title, const char* style) {
      std::vector<std::vector<double>> pts;
      for (const DemandPoint& p : demand_curve(demand, PGA, h, x_max)) {
        pts.push_back({p.SD, p.SA, p.T});
        if (p.SD <= x_max) SA_top = std::max(SA_top, p.SA);
      }
      if (pts.empty()) return;
      f.data += datablock(block, pts);
      f.plots.push_back(common::format("$%s using 1:2 with lines %s title %s", block, style, quoted(title).c_str()));
    };
    add_demand("elastic_demand", -1, common::format("demand spectrum at PGA(max) = %.4f g, elastic (CD = 1)", PGA),
               "lw 1.5 dt 2 lc rgb '#555555'");
    add_demand("reduced_demand", heq,
               common::format("demand spectrum at PGA(max), reduced for damping %.2f %% (CD = %.3f at T = %.4f s)",
                              double(reach.damping), double(reach.CD), double(reach.T)),
               "lw 2 lc rgb '#c0392b'");
  }
  f.data += datablock("reach_point", {{reach.SD, reach.SA}});
  f.plots.push_back(common::format("$reach_point using 1:2 with points pt 8 ps 2.6 lw 2 lc rgb '#000000' title %s",
                           quoted(common::format("point reaching PGA(max): SD = %.3f mm, SA = %.4f g, T = %.4f s, "
                                                 "roof displacement %.3f mm",
                                                 double(reach.SD), double(reach.SA), double(reach.T),
                                                 double(reach.disp))).c_str()));
  if (!(PGA > 0)) f.settings += "set label 1 'PGA(max) is 0: no demand spectrum drawn' at graph 0.5,0.9 center\n";
  f.settings += common::format("set xrange [0:%.6g]\n", x_max);
  f.settings += SA_top > 0 ? common::format("set yrange [0:%.6g]\n", SA_top * 1.12) : "set yrange [0:*]\n";
  f.settings += kKeyBelow;
  f.width = 1200;
  f.height = height_for(4);
  return f;
}

Figure pga_figure(const ResultFile& result, const std::string& source, const std::string& stem) {
  Figure f;
  f.stem = stem;
  f.source = source;
  f.title = {"PGA against roof displacement: " + source};
  f.title.push_back(result.closing.empty() ? common::format("%zu points, no closing message", result.rows.size())
                                           : result.closing);
  f.xlabel = "Roof displacement (mm)";
  f.ylabel = "PGA (g)";
  std::vector<std::vector<double>> rows;
  double min_D = 0;
  for (const ResultRow& r : result.rows) {
    rows.push_back({r.disp, r.PGA});
    min_D = std::min(min_D, double(r.disp));
  }
  f.data = datablock("pga", rows);
  const ResultRow& reach = result.rows[PGA_max_row(result)];
  f.data += datablock("pga_max", {{reach.disp, reach.PGA}});
  f.plots = {std::string("$pga using 1:2 with ") + curve_with(result.rows.size()) +
             " lw 2 lc rgb '#1f4e9c' title 'PGA of each point'"};
  f.plots.push_back(common::format("$pga_max using 1:2 with points pt 8 ps 2.6 lw 2 lc rgb '#000000' title %s",
                           quoted(common::format("PGA(max) = %.4f g at %.3f mm", double(result.PGA_max),
                                                 double(reach.disp))).c_str()));
  add_failure_events(result.events, [&](size_t i) {
    return std::make_pair(double(result.rows[i].disp), double(result.rows[i].PGA));
  }, f);
  f.settings += "set xrange " + range_from_zero(min_D) + "\nset yrange [0:*]\n";
  f.settings += "set offsets 0, graph 0.04, graph 0.1, 0\n";
  f.settings += kKeyBelow;
  f.width = 1200;
  f.height = height_for(result.events.size() + 2);
  return f;
}

}  // namespace rcplot
