/*
 * Builds the parts of a gnuplot script that several figures share, by appending text to the Figure
 * passed in: settings, inline datablocks and plot clauses. Failure events and result rows are
 * first split into two blocks, since one plot clause draws its whole block in one style. The
 * callers supply an `xy` function that turns a point or row into plot coordinates, so the same
 * code serves different axes.
 */
#include "rcplot/figure_parts.h"

#include <algorithm>

#include "common/stop.h"
#include "rcplot/figures.h"
#include "rcplot/result_curve.h"

namespace rcplot {

const char* const kPalette[10] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                  "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};

std::string curve_style(size_t i) {
  // Curve 12 gets the third colour, #2ca02c, with dash type 2; after 50 curves the styles repeat.
  return common::format("lc rgb '%s' dt %zu", kPalette[i % 10], (i / 10) % 5 + 1);
}

void key_below(Figure& f, size_t entries) {
  f.settings += "set key below left Left reverse maxcols 1 samplen 3 spacing 1.2 height 1\n";
  f.width = 1200;
  // Each key line adds 20 pixels to 720; the cap of 8000 is reached at 364 entries.
  f.height = std::min(8000, 720 + 20 * static_cast<int>(entries));
}

namespace {

// A group of failures listed at one point of a curve, numbered in file order.
struct MarkedPoint {
  double x = 0, y = 0;
  int first = 0, last = 0;  // event numbers, from 1
  bool shear = false;       // one of them is a shear failure
};

}  // namespace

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
    // Only the previous event is compared, so events share a marker when they follow each other in
    // the list at the same point. The first event always opens a marker, which keeps marked.back()
    // valid.
    bool same_point = k > 0 && events[k - 1].point == e.point;
    if (!same_point) marked.push_back({x, y, number, number, false});
    marked.back().last = number;
    if (e.mode == 's') marked.back().shear = true;
    std::string member = e.member.empty() ? "(no name)" : e.member;
    keys.push_back(
        common::format("keyentry with points pt 7 ps 1 lc rgb '%s' title %s",
                       e.mode == 's' ? kShearRed : kOtherOrange,
                       quoted(common::format("%d  %s: %s at %.3f mm", number, member.c_str(),
                                             mode_words(e.mode).c_str(), x))
                           .c_str()));
  }
  std::vector<std::vector<double>> shear_rows, other_rows;
  // One shear failure turns the whole marker red, while each key entry keeps the colour of its own
  // mode.
  for (const MarkedPoint& m : marked)
    (m.shear ? shear_rows : other_rows).push_back({m.x, m.y, double(m.first), double(m.last)});
  // gnuplot evaluates this for each row: events 2 to 4 at one point are labelled 2-4, a single
  // event 5 just 5. It goes into the format as an argument, so its percent signs are left alone.
  const char* number_label = "(($4>$3) ? sprintf('%d-%d',$3,$4) : sprintf('%d',$3))";
  auto markers = [&](const char* block, const char* colour) {
    f.plots.push_back(
        common::format("$%s using 1:2 with points pt 7 ps 1.4 lc rgb '%s' notitle", block, colour));
    f.plots.push_back(common::format(
        "$%s using 1:2:%s with labels boxed offset char 1.2,1 font ',10' tc rgb '%s' notitle",
        block, number_label, colour));
  };
  if (!shear_rows.empty()) {
    f.data += datablock("shear_failures", shear_rows);
    markers("shear_failures", kShearRed);
  }
  if (!other_rows.empty()) {
    f.data += datablock("other_failures", other_rows);
    markers("other_failures", kOtherOrange);
  }
  // Added after the markers so that the key lists failures in event order, not shear failures
  // first.
  f.plots.insert(f.plots.end(), keys.begin(), keys.end());
}

std::string range_from_zero(double min_value) { return min_value < 0 ? "[*:*]" : "[0:*]"; }

const char* curve_with(size_t points) { return points <= 80 ? "linespoints pt 7 ps 0.5" : "lines"; }

void add_result_curve(const ResultFile& result,
                      const std::function<std::pair<double, double>(const ResultRow&)>& xy,
                      const std::string& name, const std::string& title, Figure& f) {
  std::string curve, drops;
  for (const Stretch& s : stretches(failure_drops(result))) {
    // The row where a drop begins is written to both blocks, so the dashed line starts where the
    // solid one stops.
    std::string& block = s.flag ? drops : curve;
    for (size_t i = s.from; i <= s.to; ++i) {
      auto [x, y] = xy(result.rows[i]);
      block += common::format("%.6g %.6g\n", x, y);
    }
    block += "\n";  // a blank line ends a stretch: gnuplot does not join it to the next
  }
  f.data += "$" + name + " << EOD\n" + curve + "EOD\n";
  f.plots.push_back(common::format("$%s using 1:2 with %s lw 2.5 lc rgb '%s' title %s",
                                   name.c_str(), curve_with(result.rows.size()), kCurveBlue,
                                   quoted(title).c_str()));
  if (drops.empty()) return;
  f.data += "$" + name + "_drops << EOD\n" + drops + "EOD\n";
  f.plots.push_back(common::format(
      "$%s_drops using 1:2 with lines lw 2 dt (8,5) lc rgb '%s' title %s", name.c_str(), kCurveBlue,
      quoted("after a failure: the strength drops, the curve runs back to the "
             "failure point (dashed)")
          .c_str()));
}

}  // namespace rcplot
