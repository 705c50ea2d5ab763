#include "bldgeval/report_figures.h"

#include <algorithm>

#include "common/stop.h"
#include "rcplot/demand.h"
#include "rcplot/figures.h"
#include "rcplot/measures.h"
#include "rcplot/result_curve.h"

namespace bldgeval {
namespace {

using common::format;
using rcplot::Chart;
using rcplot::ChartLine;
using rcplot::ChartMark;
using rcplot::ChartPoint;
using rcplot::Dash;
using rcplot::MarkShape;
using rcplot::ResultRow;

constexpr const char* kBlue = "#1f4e9c";
constexpr const char* kRed = "#c0392b";
constexpr const char* kOrange = "#d35400";
constexpr const char* kGrey = "#555555";

// A failure to be marked: where, its number in the sequence and its key text.
struct Failure {
  ChartPoint at;
  char mode = 's';
  std::string text;
};

// Marks the failures, those at one point under one mark numbered "first-last", and lists each in
// the legend with its number.
void add_failures(const std::vector<Failure>& failures, Chart& c) {
  for (size_t k = 0; k < failures.size(); ++k) {
    const Failure& f = failures[k];
    const char* colour = f.mode == 's' ? kRed : kOrange;
    bool same = k > 0 && failures[k - 1].at.x == f.at.x && failures[k - 1].at.y == f.at.y;
    if (same) {
      std::string& t = c.marks.back().text;
      t = t.substr(0, t.find('-')) + format("-%zu", k + 1);
      if (f.mode == 's') c.marks.back().colour = kRed;
    } else {
      c.marks.push_back({f.at, format("%zu", k + 1), colour, MarkShape::dot});
    }
    c.mark_legend.push_back({format("[%zu] %s", k + 1, f.text.c_str()), colour, MarkShape::dot});
  }
}

std::string member_text(const std::string& member) { return member.empty() ? "(no name)" : member; }

// The failures of the failure sequence at their points of a result curve.
std::vector<Failure> sequence_failures(const ReportData& d, ChartPoint (*xy)(const ResultRow&)) {
  std::vector<Failure> out;
  for (const bldgpga::EventSummary& e : d.result.summary.events) {
    size_t row = size_t(e.point) - 1;
    if (e.point < 1 || row >= d.rows.rows.size()) continue;
    out.push_back({xy(d.rows.rows[row]), e.mode,
                   format("floor %d: %s: %s at roof displacement %.3f mm", e.floor,
                          rcplot::label_text(member_text(e.member)).c_str(),
                          rcplot::mode_words(e.mode).c_str(), double(e.disp))});
  }
  return out;
}

// The result rows as lines: the stretches between failures solid, the drops at a failure dashed;
// each kind with one legend entry.
void add_result_lines(const ReportData& d, ChartPoint (*xy)(const ResultRow&),
                      const std::string& title, Chart& c) {
  bool curve_named = false, drop_named = false;
  for (const rcplot::Stretch& s : rcplot::stretches(rcplot::failure_drops(d.rows))) {
    ChartLine l;
    for (size_t i = s.from; i <= s.to; ++i) l.points.push_back(xy(d.rows.rows[i]));
    l.colour = kBlue;
    l.width = s.flag ? 2 : 2.5;
    l.dash = s.flag ? Dash::dashed : Dash::solid;
    bool& named = s.flag ? drop_named : curve_named;
    if (!named)
      l.label = s.flag ? "after a failure: the strength drops, the curve runs back to the "
                         "failure point (dashed)"
                       : title;
    named = true;
    c.lines.push_back(l);
  }
}

ChartPoint disp_Q(const ResultRow& r) { return {r.disp, r.Q}; }
ChartPoint SD_SA(const ResultRow& r) { return {r.SD, r.SA}; }
ChartPoint disp_PGA(const ResultRow& r) { return {r.disp, r.PGA}; }

const bldgpga::PGAmaxPoint& reach(const ReportData& d) { return d.result.summary.at_PGA_max; }

void add_reach_mark(ChartPoint at, const std::string& label, Chart& c) {
  c.marks.push_back({at, "", "#000000", MarkShape::diamond});
  c.mark_legend.push_back({label, "#000000", MarkShape::diamond});
}

std::string closing_of(const ReportData& d) { return rcplot::label_text(d.result.closing); }

}  // namespace

Chart pushover_chart(const ReportData& d) {
  Chart c;
  c.id = "pushover";
  c.title = "Pushover curve: " + rcplot::label_text(d.rpd_file);
  c.subtitle = closing_of(d);
  c.x.title = "Roof displacement (mm)";
  c.y.title = "Base shear (kN)";
  const std::vector<bldgpga::FloorSummary>& floors = d.result.summary.floor_table;
  double H_roof = floors.empty() ? 0 : floors.back().H;
  if (H_roof > 0)
    c.top = {
        format("Drift ratio (%%) = roof displacement / roof level %.3f m above the base", H_roof),
        rcplot::drift_ratio(1.0, H_roof) * 100};
  add_result_lines(d, disp_Q, "pushover curve: base shear against roof displacement", c);
  const bldgpga::PGAmaxPoint& p = reach(d);
  add_reach_mark({p.disp, p.Q},
                 format("point reaching PGA(max) = %.4f g: roof displacement %.3f mm, drift ratio "
                        "%.4f %%, base shear %.3f kN",
                        double(d.result.summary.PGA_max), double(p.disp), d.drift_at_PGA_max * 100,
                        double(p.Q)),
                 c);
  add_failures(sequence_failures(d, disp_Q), c);
  return c;
}

Chart spectrum_chart(const ReportData& d) {
  Chart c;
  c.id = "spectrum";
  c.title = "Capacity spectrum and demand at PGA(max): " + rcplot::label_text(d.rpd_file);
  const double PGA = d.result.summary.PGA_max;
  const bldgpga::PGAmaxPoint& p = reach(d);
  c.subtitle = format(
      "ADRS: spectral acceleration against spectral displacement; PGA(max) = "
      "%.4f g",
      PGA);
  c.x.title = "Spectral displacement SD (mm)";
  c.y.title = "Spectral acceleration SA (g)";
  double SD_top = 0, SA_top = 0;
  for (const ResultRow& r : d.rows.rows) {
    SD_top = std::max(SD_top, double(r.SD));
    SA_top = std::max(SA_top, double(r.SA));
  }
  const double x_max = SD_top > 0 ? SD_top * 1.25 : 1.0;
  add_result_lines(d, SD_SA, "capacity spectrum", c);
  auto add_demand = [&](double heq, const std::string& label, const char* colour, Dash dash) {
    ChartLine l;
    for (const rcplot::DemandPoint& q : rcplot::demand_curve(d.demand_input, PGA, heq, x_max)) {
      l.points.push_back({q.SD, q.SA});
      if (q.SD <= x_max) SA_top = std::max(SA_top, q.SA);
    }
    l.label = label;
    l.colour = colour;
    l.dash = dash;
    l.width = 2;
    if (!l.points.empty()) c.lines.push_back(l);
  };
  if (PGA > 0) {
    add_demand(-1, format("demand at PGA(max) = %.4f g, elastic (CD = 1)", PGA), kGrey,
               Dash::dashed);
    add_demand(p.damping,
               format("demand at PGA(max), reduced for the damping %.2f %% of the point reaching "
                      "it (CD = %.3f at T = %.4f s)",
                      double(p.damping) * 100, double(p.CD), double(p.T)),
               kRed, Dash::solid);
  }
  add_reach_mark({p.SD, p.SA},
                 format("point reaching PGA(max): SD = %.3f mm, SA = %.4f g, T = %.4f s",
                        double(p.SD), double(p.SA), double(p.T)),
                 c);
  c.x.min = 0;
  c.x.max = x_max;
  c.y.min = 0;
  c.y.max = SA_top > 0 ? SA_top * 1.1 : 1;
  return c;
}

Chart pga_chart(const ReportData& d) {
  Chart c;
  c.id = "pga";
  c.title = "PGA against roof displacement: " + rcplot::label_text(d.rpd_file);
  c.subtitle = closing_of(d);
  c.x.title = "Roof displacement (mm)";
  c.y.title = "PGA (g)";
  ChartLine own;
  for (const ResultRow& r : d.rows.rows) own.points.push_back({r.disp, rcplot::own_PGA(r)});
  own.label = "the point's own PGA, SA / (C CD), from the row's values";
  own.colour = kGrey;
  own.width = 1.5;
  own.dash = Dash::dotted;
  c.lines.push_back(own);
  bool rising_named = false, held_named = false;
  for (const rcplot::Stretch& s : rcplot::stretches(rcplot::held_PGA(d.rows))) {
    ChartLine l;
    for (size_t i = s.from; i <= s.to; ++i) l.points.push_back(disp_PGA(d.rows.rows[i]));
    l.colour = kBlue;
    l.dash = s.flag ? Dash::dashed : Dash::solid;
    bool& named = s.flag ? held_named : rising_named;
    if (!named)
      l.label = s.flag ? "PGA held at the largest so far (the point's own PGA is lower), as the "
                         "result file gives it"
                       : "PGA of the point, where it is its own";
    named = true;
    c.lines.push_back(l);
  }
  const bldgpga::PGAmaxPoint& p = reach(d);
  add_reach_mark({p.disp, d.result.summary.PGA_max},
                 format("PGA(max) = %.4f g at roof displacement %.3f mm (roof curve point %d)",
                        double(d.result.summary.PGA_max), double(p.disp), p.point),
                 c);
  add_failures(sequence_failures(d, disp_PGA), c);
  c.y.from_zero = true;
  return c;
}

Chart story_chart(const ReportData& d, size_t i) {
  const StoryReport& st = d.stories[i];
  Chart c;
  c.id = format("story%zu", i + 1);
  std::string floors;
  for (int f : st.floors) floors += (floors.empty() ? "" : ", ") + std::to_string(f);
  c.title = format("Story curve: %s (floor%s %s)", rcplot::label_text(st.file).c_str(),
                   st.floors.size() == 1 ? "" : "s", floors.c_str());
  const FloorReport& fr = d.floors[size_t(st.floors.front()) - 1];
  c.subtitle = format(
      "Qu = %.3f kN, W above = %.1f kN, Qu / W = %.3f; %zu failure%s, numbered "
      "in order",
      double(fr.Qu), fr.W_above, fr.Qu_over_W, st.curve.events.size(),
      st.curve.events.size() == 1 ? "" : "s");
  c.x.title = "Story displacement (mm)";
  c.y.title = "Story shear (kN)";
  ChartLine l;
  for (const rcplot::Point& p : st.curve.points) l.points.push_back({p.D, p.Q});
  l.label = "story curve: story shear against story displacement";
  l.colour = kBlue;
  c.lines.push_back(l);
  std::vector<Failure> failures;
  for (const rcplot::FailureEvent& e : st.curve.events) {
    const rcplot::Point& p = st.curve.points[e.point];
    failures.push_back(
        {{p.D, p.Q},
         e.mode,
         format("%s: %s at story displacement %.3f mm", member_text(e.member).c_str(),
                rcplot::mode_words(e.mode).c_str(), double(p.D))});
  }
  add_failures(failures, c);
  return c;
}

}  // namespace bldgeval
