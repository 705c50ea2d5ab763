// The figures of a result file: pushover curve, capacity spectrum with the demand, PGA.
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/stop.h"
#include "rcplot/demand.h"
#include "rcplot/figure_parts.h"
#include "rcplot/figures.h"
#include "rcplot/measures.h"
#include "rcplot/result_curve.h"

namespace rcplot {
namespace {

using common::format;

// Each chart places its rows through one of these functions, for the curve as well as for the
// marks, so that a mark falls on the curve at its row.
ChartPoint disp_Q(const ResultRow& r) { return {r.disp, r.Q}; }
ChartPoint SD_SA(const ResultRow& r) { return {r.SD, r.SA}; }
ChartPoint disp_PGA(const ResultRow& r) { return {r.disp, r.PGA}; }

// The mark of the point reaching PGA(max): a large open diamond.
void add_reach_point(ChartPoint at, const std::string& label, Chart& c) {
  // The mark itself has an empty text, so the label is shown in the legend and not beside the
  // point.
  c.marks.push_back({at, "", kBlack, MarkShape::diamond, false, true});
  c.mark_legend.push_back({label, kBlack, MarkShape::diamond, false});
}

// The mark of the performance point at the design PGA: a large open square.
void add_performance_point(ChartPoint at, const std::string& label, Chart& c) {
  c.marks.push_back({at, "", kBlack, MarkShape::square, false, true});
  c.mark_legend.push_back({label, kBlack, MarkShape::square, false});
}

// The failures of the result file at their rows, as `xy` places a row.
void add_result_failures(const ResultFile& result, ChartPoint (*xy)(const ResultRow&),
                         size_t listed, Chart& c) {
  // The callback gets a row index and looks it up in result.rows without a range check, so the
  // events must belong to these same rows.
  add_failures(
      result.events, [&](size_t i) { return xy(result.rows[i]); }, listed, c);
}

}  // namespace

// Needs at least one row, because the row that reaches PGA(max) is taken by index. The drift texts
// and the top scale depend on the building's floors; without usable levels the chart is drawn with
// displacements alone.
Chart pushover_chart(const ResultFile& result, const BuildingInput& building,
                     const std::string& source, const ResultContext& context) {
  Chart c;
  c.title = "Pushover curve: " + source;
  c.subtitle = closing_line(result);
  c.x.title = "Roof displacement (mm)";
  c.y.title = "Base shear (kN)";
  // The drift-ratio scale along the top, where the floor heights are levels (bldgpga's file).
  double H_roof = building.floors.empty() ? 0 : building.floors.back().H;
  // The last floor's H is taken as the roof level. Requiring it to be above 0 also keeps a zero
  // height out of the drift ratios below.
  bool levels = result.with_events && H_roof > 0;
  // The factor is the drift in percent for a displacement of 1, and the script multiplies x by it.
  // The top scale is therefore right only while drift_ratio is proportional to the displacement.
  if (levels)
    c.top = {
        format("Drift ratio (%%): roof displacement / roof level %.3f m above the base", H_roof),
        drift_ratio(1.0, H_roof) * 100};
  add_result_curve(result, disp_Q, "pushover curve: base shear against roof displacement", c);
  const ResultRow& reach = result.rows[PGA_max_row(result)];
  std::string drift =
      levels ? format(", drift ratio %.4f %%", drift_ratio(reach.disp, H_roof) * 100) : "";
  add_reach_point(
      disp_Q(reach),
      format("point reaching PGA(max) = %.4f g: roof displacement %.3f mm, base "
             "shear %.3f kN%s",
             double(result.PGA_max), double(reach.disp), double(reach.Q), drift.c_str()),
      c);
  // A design PGA of 0 means that none was given, so neither mark nor note is added. With a design
  // PGA, an empty at_demand is taken to mean that the curve does not reach it, and the note says
  // so.
  if (const std::optional<PerformancePoint>& p = context.at_demand; p && context.demand > 0) {
    std::string d =
        levels ? format(", drift ratio %.4f %%", drift_ratio(p->disp, H_roof) * 100) : "";
    add_performance_point({p->disp, p->Q},
                          format("performance point at the design PGA %.4f g: roof displacement "
                                 "%.3f mm, base shear %.3f kN%s",
                                 context.demand, p->disp, p->Q, d.c_str()),
                          c);
  } else if (context.demand > 0) {
    c.notes.push_back(format("PGA(max) %.4f g is below the design PGA %.4f g: no performance point",
                             double(result.PGA_max), context.demand));
  }
  add_result_failures(result, disp_Q, context.failures_listed, c);
  return c;
}

// The order of the steps matters: x_max comes from the rows and limits the demand curves, these
// may raise SA_top, y_max follows from it, and the period lines need both limits to find where
// they leave the plot. Needs at least one row.
Chart spectrum_chart(const ResultFile& result, const DemandInput& demand, const std::string& source,
                     const ResultContext& context) {
  Chart c;
  const ResultRow& reach = result.rows[PGA_max_row(result)];
  const double PGA = result.PGA_max;
  c.title = "Capacity spectrum and demand spectrum at PGA(max): " + source;
  c.subtitle = format(
      "ADRS; PGA(max) = %.4f g; demand reduced by the damping of the point that reaches it", PGA);
  c.x.title = "Spectral displacement SD (mm)";
  c.y.title = "Spectral acceleration SA (g)";

  double SD_top = 0, SA_top = 0;
  for (const ResultRow& r : result.rows) {
    SD_top = std::max(SD_top, double(r.SD));
    SA_top = std::max(SA_top, double(r.SA));
  }
  // A quarter of the width is left free to the right: a largest SD of 80 mm gives 100 mm. The
  // fallback of 1 keeps the axis range from being empty when no SD is above 0.
  const double x_max = SD_top > 0 ? SD_top * 1.25 : 1.0;
  add_result_curve(result, SD_SA, "capacity spectrum", c);

  if (PGA > 0) {
    // Adds one demand curve for the damping ratio h and raises SA_top, held by reference, to make
    // room for it. It must therefore run before y_max is computed.
    auto add_demand = [&](double h, const std::string& label, const char* colour, Dash dash,
                          double width) {
      ChartLine l;
      for (const DemandPoint& p : demand_curve(demand, PGA, h, x_max)) {
        l.points.push_back({p.SD, p.SA});
        // Points beyond the right edge stay in the line but do not count for the height, which
        // would otherwise be set by a part that is not seen.
        if (p.SD <= x_max) SA_top = std::max(SA_top, p.SA);
      }
      l.label = label;
      l.colour = colour;
      l.dash = dash;
      l.width = width;
      if (!l.points.empty()) c.lines.push_back(std::move(l));
    };
    // The -1 is not a damping value: it asks for the curve without reduction, the one labelled CD
    // = 1.
    add_demand(-1, format("demand spectrum at PGA(max) = %.4f g, elastic (CD = 1)", PGA), kGrey,
               Dash::dashed, 1.5);
    // The rows give damping in percent and demand_curve takes a ratio, so 12 % is passed as 0.12.
    add_demand(double(reach.damping) * 0.01,
               format("demand spectrum at PGA(max), reduced for damping %.2f %% (CD = %.3f at "
                      "T = %.4f s)",
                      double(reach.damping), double(reach.CD), double(reach.T)),
               kVermillion, Dash::solid, 2);
  } else {
    c.notes.push_back("PGA(max) is 0: no demand spectrum drawn");
  }
  // SA_top now covers the capacity curve and the visible demand curves; 0.5 g gives an axis up to
  // 0.56 g.
  const double y_max = SA_top > 0 ? SA_top * 1.12 : 1.0;
  // Lines of constant period from the origin, SA = SD (2 pi / T)^2 / g, each named where it
  // leaves the plot.
  bool first = true;
  for (double T : {0.1, 0.2, 0.5, 1.0}) {
    // SD_of(1.0, T) is the SD at 1 g, so dividing x_max by it gives the SA at the right edge. For
    // x_max = 100 mm and T = 1 s that is 100 / 248.4 = 0.40 g.
    double SA_end = x_max / SD_of(1.0, T);  // SA at SD = x_max
    // With y_max = 0.56 g the line for T = 1 s ends at the right edge. For T = 0.5 s, SA_end is
    // 1.61 g, so the line is cut at the top, at SD = 100 * 0.56 / 1.61 = 34.8 mm.
    ChartPoint end =
        SA_end <= y_max ? ChartPoint{x_max, SA_end} : ChartPoint{x_max * y_max / SA_end, y_max};
    ChartLine l;
    l.points = {{0, 0}, end};
    l.colour = "#999999";
    l.width = 1;
    l.dash = Dash::dotted;
    // One label stands for the whole set, so the legend gets a single entry.
    if (first) l.label = "lines of constant period T = 0.1, 0.2, 0.5 and 1.0 s";
    first = false;
    c.lines.push_back(std::move(l));
    // Scaling both coordinates by 0.97 moves the text back towards the origin along the line, so
    // it stays on the line and inside the plot.
    ChartPoint text_at{end.x * 0.97, end.y * 0.97};
    c.marks.push_back({text_at, format("%.1f s", T), kGrey, MarkShape::none});
  }
  add_reach_point(SD_SA(reach),
                  format("point reaching PGA(max): SD = %.3f mm, SA = %.4f g, T = %.4f s, "
                         "roof displacement %.3f mm",
                         double(reach.SD), double(reach.SA), double(reach.T), double(reach.disp)),
                  c);
  if (const std::optional<PerformancePoint>& p = context.at_demand; p && context.demand > 0)
    add_performance_point({p->SD, p->SA},
                          format("performance point at the design PGA %.4f g: SD = %.3f mm, SA = "
                                 "%.4f g, T = %.4f s, damping %.2f %%",
                                 context.demand, p->SD, p->SA, p->T, p->damping),
                          c);
  // Both ranges are fixed, because the period lines and their texts were placed for exactly these
  // limits.
  c.x.min = 0;
  c.x.max = x_max;
  c.y.min = 0;
  c.y.max = y_max;
  return c;
}

Chart pga_chart(const ResultFile& result, const std::string& source, const ResultContext& context) {
  Chart c;
  c.title = "PGA against roof displacement: " + source;
  c.subtitle = closing_line(result);
  c.x.title = "Roof displacement (mm)";
  c.y.title = "PGA (g)";
  // Added before the other lines so that it lies beneath them; it shows through where a row's PGA
  // is held.
  ChartLine own;
  for (const ResultRow& r : result.rows) own.points.push_back({r.disp, own_PGA(r)});
  own.label = "the point's own PGA, SA / (C CD)";
  own.colour = kGrey;
  own.width = 1.5;
  own.dash = Dash::dotted;
  c.lines.push_back(std::move(own));
  // The PGA of the rows is the largest so far: where a point's own PGA is lower the row holds the
  // earlier value. Rising and held stretches are drawn apart, the point's own PGA thin beneath.
  bool rising_named = false, held_named = false;
  // A segment takes the flag of the row it leads to. Flags false, false, false, true, false give
  // rows 0-2 solid, 2-3 dashed and 3-4 solid, with rows 2 and 3 in two stretches each so that no
  // gap appears.
  for (const Stretch& s : stretches(held_PGA(result))) {
    ChartLine l;
    for (size_t i = s.from; i <= s.to; ++i) l.points.push_back(disp_PGA(result.rows[i]));
    l.colour = kCurveBlue;
    l.dash = s.flag ? Dash::dashed : Dash::solid;
    l.dots = !s.flag && dots_for(result.rows.size());
    // The reference picks the counter of this kind of stretch, so the first rising and the first
    // held stretch are each named once and later ones stay out of the legend.
    bool& named = s.flag ? held_named : rising_named;
    if (!named)
      l.label = s.flag ? "PGA held at the largest so far (the point's own PGA is lower), as the "
                         "result file gives it"
                       : "PGA of the point, where it is its own";
    named = true;
    c.lines.push_back(std::move(l));
  }
  if (context.demand > 0 && !result.rows.empty()) {
    // Starting from 0 and taking the largest displacement, not the last, keeps the line as long as
    // the curve even where the curve runs back at a failure.
    double x_end = 0;
    for (const ResultRow& r : result.rows) x_end = std::max(x_end, double(r.disp));
    ChartLine d;
    d.points = {{0, context.demand}, {x_end, context.demand}};
    d.label = format("design PGA %.4f g", context.demand);
    d.colour = kOrange;
    d.width = 1.5;
    d.dash = Dash::dashed;
    c.lines.push_back(std::move(d));
  }
  const ResultRow& reach = result.rows[PGA_max_row(result)];
  add_reach_point(
      disp_PGA(reach),
      format("PGA(max) = %.4f g at %.3f mm", double(result.PGA_max), double(reach.disp)), c);
  add_result_failures(result, disp_PGA, context.failures_listed, c);
  return c;
}

}  // namespace rcplot
