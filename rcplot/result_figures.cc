// The figures of a result file: pushover curve, capacity spectrum with the demand, PGA.
#include <algorithm>
#include <cmath>

#include "common/stop.h"
#include "rcplot/demand.h"
#include "rcplot/figure_parts.h"
#include "rcplot/figures.h"
#include "rcplot/measures.h"
#include "rcplot/result_curve.h"
#include "rcplot/svg_chart.h"

namespace rcplot {
namespace {

using common::format;

// The second line of a result figure's title: the closing reason.
std::string closing_line(const ResultFile& result) {
  return result.closing.empty() ? format("%zu points, no closing message", result.rows.size())
                                : result.closing;
}

// The mark of the point reaching PGA(max), drawn from a datablock of its one point.
void add_reach_point(double x, double y, const std::string& title, Figure& f) {
  // The block name is fixed, so a figure takes one such mark: a second block of that name would
  // replace the first before anything is plotted.
  f.data += datablock("reach_point", {{x, y}});
  f.plots.push_back(
      format("$reach_point using 1:2 with points pt 8 ps 2.6 lw 2 lc rgb '#000000' title %s",
             quoted(title).c_str()));
}

}  // namespace

// Fills a Figure that script_text later turns into a script. The result needs at least one row,
// because the row reaching PGA(max) is indexed without a test for an empty table.
Figure pushover_figure(const ResultFile& result, const BuildingInput& building,
                       const std::string& source, const std::string& stem) {
  Figure f;
  f.stem = stem;
  f.source = source;
  f.title = {"Pushover curve: " + source, closing_line(result)};
  f.xlabel = "Roof displacement (mm)";
  f.ylabel = "Base shear (kN)";
  add_result_curve(
      result, [](const ResultRow& r) { return std::make_pair(double(r.disp), double(r.Q)); },
      "pushover", "pushover curve: base shear against roof displacement", f);
  const ResultRow& reach = result.rows[PGA_max_row(result)];
  add_reach_point(reach.disp, reach.Q,
                  format("point reaching PGA(max) = %.4f g: roof displacement %.3f mm, base "
                         "shear %.3f kN",
                         double(result.PGA_max), double(reach.disp), double(reach.Q)),
                  f);
  // Each event's row number is used directly as an index into the rows, so it must be below their
  // count. Reading the same two fields as the curve puts the marks on it.
  add_failure_events(
      result.events,
      [&](size_t i) {
        return std::make_pair(double(result.rows[i].disp), double(result.rows[i].Q));
      },
      f);
  // Starting at 0 keeps both minima at or below 0: displacements of 2 to 40 mm give 0, while a
  // lowest value of -3 gives -3.
  double min_D = 0, min_Q = 0;
  for (const ResultRow& r : result.rows) {
    min_D = std::min(min_D, double(r.disp));
    min_Q = std::min(min_Q, double(r.Q));
  }
  f.settings +=
      "set xrange " + range_from_zero(min_D) + "\nset yrange " + range_from_zero(min_Q) + "\n";
  // The drift-ratio scale along the top, where the floor heights are levels (bldgpga's file).
  double H_roof = building.floors.empty() ? 0 : building.floors.back().H;
  if (result.with_events && H_roof > 0) {
    // The ratio for 1 mm serves as the factor of the whole axis. The test above keeps a zero roof
    // level out of the division.
    double percent_per_mm = drift_ratio(1.0, H_roof) * 100;
    // Gnuplot needs both directions of the link; printing the same number in each keeps them
    // inverse to each other.
    f.settings += format("set link x2 via x*%.9g inverse x/%.9g\n", percent_per_mm, percent_per_mm);
    double max_D = 0;
    for (const ResultRow& r : result.rows) max_D = std::max(max_D, double(r.disp));
    // At 0.01 % per mm, 300 mm gives a range of 0 to 3 %: the raw step 0.6 becomes 0.5, shown with
    // one decimal. If no displacement is above 0, nice_ticks falls back to a range of 0 to 1.
    Ticks t = nice_ticks(0, max_D * percent_per_mm, 6);
    // The doubled percent sign leaves a format such as '%.1f' for gnuplot to read. The lower ticks
    // are not mirrored, since the top edge now carries its own scale.
    f.settings +=
        format("set x2tics out %.9g format '%%.%df'\nset xtics nomirror\n", t.step, t.decimals);
    f.settings += "set x2label " +
                  quoted(format("Drift ratio (%%): roof displacement / roof level %.3f m above "
                                "the base",
                                double(H_roof))) +
                  " font ',12'\n";
  }
  // Gnuplot's order is left, right, top, bottom: 4 % of the graph is kept free on the right and 10
  // % above.
  f.settings += "set offsets 0, graph 0.04, graph 0.1, 0\n";
  key_below(f, result.events.size() + 3);
  return f;
}

// Draws the capacity curve first, then the demand curves, and sets the y range last, because the
// demand points can still raise SA_top. Like the pushover figure, it needs at least one row.
Figure spectrum_figure(const ResultFile& result, const DemandInput& demand,
                       const std::string& source, const std::string& stem) {
  Figure f;
  f.stem = stem;
  f.source = source;
  const ResultRow& reach = result.rows[PGA_max_row(result)];
  const double PGA = result.PGA_max;
  f.title = {
      "Capacity spectrum and demand spectrum at PGA(max): " + source,
      format("PGA(max) = %.4f g; demand reduced by the damping of the point that reaches it", PGA)};
  f.xlabel = "Spectral displacement SD (mm)";
  f.ylabel = "Spectral acceleration SA (g)";

  double SD_top = 0, SA_top = 0;
  for (const ResultRow& r : result.rows) {
    SD_top = std::max(SD_top, double(r.SD));
    SA_top = std::max(SA_top, double(r.SA));
  }
  // A quarter more than the largest SD, so 80 mm gives an axis to 100 mm; the 1.0 avoids an empty
  // range when no SD is above 0. The demand curves are asked for up to the same limit.
  const double x_max = SD_top > 0 ? SD_top * 1.25 : 1.0;
  add_result_curve(
      result, [](const ResultRow& r) { return std::make_pair(double(r.SD), double(r.SA)); },
      "capacity", "capacity spectrum", f);

  // The row holds the damping in percent, the demand curve takes a fraction: 5 becomes 0.05.
  const double heq = double(reach.damping) * 0.01;
  if (PGA > 0) {
    // Adds one demand curve as a block and its plot element. `h` is a damping fraction; the
    // elastic curve passes -1 instead.
    auto add_demand = [&](const char* block, double h, const std::string& title,
                          const char* style) {
      std::vector<std::vector<double>> pts;
      for (const DemandPoint& p : demand_curve(demand, PGA, h, x_max)) {
        pts.push_back({p.SD, p.SA, p.T});
        // Points beyond the x axis stay in the block but must not stretch the y axis for something
        // out of view.
        if (p.SD <= x_max) SA_top = std::max(SA_top, p.SA);
      }
      // Leaves out block and plot element together, so that no element refers to a block without
      // points.
      if (pts.empty()) return;
      f.data += datablock(block, pts);
      f.plots.push_back(
          format("$%s using 1:2 with lines %s title %s", block, style, quoted(title).c_str()));
    };
    add_demand("elastic_demand", -1,
               format("demand spectrum at PGA(max) = %.4f g, elastic (CD = 1)", PGA),
               "lw 1.5 dt 2 lc rgb '#555555'");
    add_demand(
        "reduced_demand", heq,
        format("demand spectrum at PGA(max), reduced for damping %.2f %% (CD = %.3f at T = %.4f s)",
               double(reach.damping), double(reach.CD), double(reach.T)),
        "lw 2 lc rgb '#c0392b'");
  }
  add_reach_point(reach.SD, reach.SA,
                  format("point reaching PGA(max): SD = %.3f mm, SA = %.4f g, T = %.4f s, "
                         "roof displacement %.3f mm",
                         double(reach.SD), double(reach.SA), double(reach.T), double(reach.disp)),
                  f);
  // Written as the exact opposite of the test above, so a PGA that is not a number also gets the
  // label.
  if (!(PGA > 0))
    f.settings += "set label 1 'PGA(max) is 0: no demand spectrum drawn' at graph 0.5,0.9 center\n";
  f.settings += format("set xrange [0:%.6g]\n", x_max);
  // Adds 12 % above the highest curve; when nothing lies above 0, gnuplot picks the upper end
  // itself.
  f.settings += SA_top > 0 ? format("set yrange [0:%.6g]\n", SA_top * 1.12) : "set yrange [0:*]\n";
  key_below(f, 5);
  return f;
}

// Builds up to three curves over the roof displacement: each point's own PGA, and the printed PGA
// split into its rising and held parts. At least one row is needed here too.
Figure pga_figure(const ResultFile& result, const std::string& source, const std::string& stem) {
  Figure f;
  f.stem = stem;
  f.source = source;
  f.title = {"PGA against roof displacement: " + source, closing_line(result)};
  f.xlabel = "Roof displacement (mm)";
  f.ylabel = "PGA (g)";
  // The PGA of the rows is the largest so far: where a point's own PGA is lower the row holds the
  // earlier value. Rising and held stretches are drawn apart, the point's own PGA thin beneath.
  std::vector<bool> held = held_PGA(result);
  std::string rising, held_rows, own;
  // With flags false, false, false, true, false, rows 0-2 and 3-4 go to `rising` and rows 2-3 to
  // `held_rows`. The shared end rows are written to both, which closes the gaps between the two
  // line styles.
  for (const Stretch& s : stretches(held)) {
    std::string& block = s.flag ? held_rows : rising;
    for (size_t i = s.from; i <= s.to; ++i)
      block += format("%.6g %.6g\n", double(result.rows[i].disp), double(result.rows[i].PGA));
    // A blank line makes gnuplot break the line, so two rising stretches are not joined straight
    // across the held one between them.
    block += "\n";
  }
  for (const ResultRow& r : result.rows) own += format("%.6g %.6g\n", double(r.disp), own_PGA(r));
  f.data += "$own_pga << EOD\n" + own + "EOD\n";
  f.data += "$pga << EOD\n" + rising + "EOD\n";
  f.plots = {
      "$own_pga using 1:2 with lines lw 1.5 dt (2,3) lc rgb '#555555' title "
      "'the point''s own PGA, SA / (C CD)'",
      std::string("$pga using 1:2 with ") + curve_with(result.rows.size()) +
          " lw 2 lc rgb '#1f4e9c' title 'PGA of the point, where it is its own'"};
  // Without a held row there is neither a block nor a key entry for it.
  if (!held_rows.empty()) {
    f.data += "$pga_held << EOD\n" + held_rows + "EOD\n";
    f.plots.push_back(
        "$pga_held using 1:2 with lines lw 2 dt (8,5) lc rgb '#1f4e9c' title "
        "'PGA held at the largest so far (the point''s own PGA is lower), as the "
        "result file gives it'");
  }
  const ResultRow& reach = result.rows[PGA_max_row(result)];
  add_reach_point(
      reach.disp, reach.PGA,
      format("PGA(max) = %.4f g at %.3f mm", double(result.PGA_max), double(reach.disp)), f);
  // Failures sit at the printed PGA, so one in a held stretch lies on the held line, not on the
  // thin curve beneath.
  add_failure_events(
      result.events,
      [&](size_t i) {
        return std::make_pair(double(result.rows[i].disp), double(result.rows[i].PGA));
      },
      f);
  double min_D = 0;
  for (const ResultRow& r : result.rows) min_D = std::min(min_D, double(r.disp));
  f.settings += "set xrange " + range_from_zero(min_D) + "\nset yrange [0:*]\n";
  f.settings += "set offsets 0, graph 0.04, graph 0.1, 0\n";
  key_below(f, result.events.size() + 4);
  return f;
}

}  // namespace rcplot
