/*
 * Builds the charts of a building from its ReportData for two uses: drawn into the page, and as
 * picture files beside the data. Both go through result_context and story_context, so they mark
 * the same performance point and story facts. They differ in the number of failures listed in the
 * legend: page charts pass 0, since tables on the page name the failures, and building_figures
 * passes kFailuresListed. Page charts also get an id each.
 */
#include "bldgeval/report_figures.h"

#include <algorithm>

#include "bldgeval/html.h"
#include "common/stop.h"
#include "rcplot/figure_parts.h"
#include "rcplot/rcplot.h"

namespace bldgeval {
namespace {

using common::format;
using rcplot::Chart;

// The building file as the figures take it: floors with their levels, and the demand.
rcplot::BuildingInput building_of(const ReportData& d) {
  rcplot::BuildingInput b;
  for (const bldgpga::FloorSummary& f : d.result.summary.floor_table)
    b.floors.push_back({f.file, f.m, f.H});
  b.demand = d.demand_input;
  return b;
}

rcplot::ResultContext result_context(const ReportData& d, size_t listed) {
  rcplot::ResultContext c;
  c.demand = d.result.demand;
  const Answer& a = d.result.answer;
  // The performance point is set only when a design PGA is given and the roof curve reaches it;
  // otherwise the optional stays empty. Damping is held as a ratio and handed on in percent, 0.12
  // as 12.
  if (c.demand > 0 && a.demand_reached)
    c.at_demand =
        rcplot::PerformancePoint{a.at_demand.disp, a.at_demand.Q, a.at_demand.SD,
                                 a.at_demand.SA,   a.at_demand.T, a.at_demand.damping * 100};
  c.failures_listed = listed;
  return c;
}

rcplot::StoryContext story_context(const ReportData& d, size_t i, size_t listed) {
  const StoryReport& st = d.stories[i];
  rcplot::StoryContext c;
  std::string floors;
  // Floors {1, 3} become "1, 3", and the label reads "floors 1, 3".
  for (int f : st.floors) floors += (floors.empty() ? "" : ", ") + std::to_string(f);
  c.floors = format("floor%s %s", st.floors.size() == 1 ? "" : "s", floors.c_str());
  // Needs at least one floor in st.floors, and d.floors filled for it; floor numbers count from 1,
  // hence the subtraction.
  const FloorReport& fr = d.floors[size_t(st.floors.front()) - 1];
  c.subtitle = format(
      "Qu = %.3f kN, W above = %.1f kN, Qu / W = %.3f; %zu failure%s, numbered "
      "in order",
      double(fr.Qu), fr.W_above, fr.Qu_over_W, st.curve.events.size(),
      st.curve.events.size() == 1 ? "" : "s");
  // a story used by several floors has one curve; its drift scale is that of its lowest floor
  c.height = fr.story_height;
  // how far along the curve the roof curve went: the farthest of the floors that use it
  const std::vector<double>& reached = d.result.answer.story_disp_used;
  // The bounds test lets the list be shorter than the floor count, or empty, in which case
  // used_disp keeps its starting value. With 12 mm at floor 1 and 20 mm at floor 3, a shared curve
  // gets at least 20.
  for (int f : st.floors)
    if (size_t(f) <= reached.size()) c.used_disp = std::max(c.used_disp, reached[f - 1]);
  c.failures_listed = listed;
  return c;
}

std::string file_text(const std::string& f) { return rcplot::label_text(f); }

}  // namespace

Chart pushover_chart(const ReportData& d) {
  Chart c =
      rcplot::pushover_chart(d.rows, building_of(d), file_text(d.rpd_file), result_context(d, 0));
  c.id = "pushover";
  return c;
}

Chart spectrum_chart(const ReportData& d) {
  Chart c =
      rcplot::spectrum_chart(d.rows, d.demand_input, file_text(d.rpd_file), result_context(d, 0));
  c.id = "spectrum";
  return c;
}

Chart pga_chart(const ReportData& d) {
  Chart c = rcplot::pga_chart(d.rows, file_text(d.rpd_file), result_context(d, 0));
  c.id = "pga";
  return c;
}

Chart story_chart(const ReportData& d, size_t i) {
  Chart c =
      rcplot::story_chart(d.stories[i].curve, file_text(d.stories[i].file), story_context(d, i, 0));
  // The id counts from 1, so index 0 gives story1, and differs for each story on the page.
  c.id = format("story%zu", i + 1);
  return c;
}

std::string story_failure_table(const ReportData& d, size_t i) {
  const rcplot::StoryCurve& curve = d.stories[i].curve;
  if (curve.events.empty()) return "";
  std::string t =
      "<table class=\"failures\">\n<caption>" +
      h(format("Failures of %s, numbered as on the curve", file_text(d.stories[i].file).c_str())) +
      "</caption>\n";
  t +=
      row({{"No."}, {"Story displacement (mm)"}, {"Story shear (kN)"}, {"Member"}, {"Mode"}}, true);
  // Rows follow the order of curve.events, the list the chart is drawn from, so number k + 1 means
  // the same failure in both. Names are looked up for the lowest floor that uses the file.
  for (size_t k = 0; k < curve.events.size(); ++k) {
    const rcplot::FailureEvent& e = curve.events[k];
    const rcplot::Point& p = curve.points[e.point];
    t += row({num("%.0f", double(k + 1)),
              num("%.3f", p.D),
              num("%.3f", p.Q),
              {h(e.member.empty()
                     ? "(no name)"
                     : shown_member(d.result.answer, d.stories[i].floors.front(), e.member))},
              {h(rcplot::mode_words(e.mode))}});
  }
  return t + "</table>\n";
}

std::vector<rcplot::Figure> building_figures(const ReportData& d, const std::string& folder,
                                             const std::vector<std::string>& stories) {
  std::vector<rcplot::Figure> figures = rcplot::result_figures(
      d.rows, building_of(d), folder, d.rpd_file, result_context(d, rcplot::kFailuresListed));
  // Pictures come in the order the names were requested; a name that matches no story, or one
  // whose curve has no points, adds nothing.
  for (const std::string& story : stories)
    for (size_t i = 0; i < d.stories.size(); ++i) {
      if (d.stories[i].file != story || d.stories[i].curve.points.empty()) continue;
      // the pictures go beside the story file, wherever the building file names it
      size_t slash = story.find_last_of('/');
      std::string dir = slash == std::string::npos ? "" : story.substr(0, slash + 1);
      // For "sub/A.sum" dir is "sub/", the prefix is folder + "sub/" and the name passed on is
      // "A.sum"; "/x/A.sum" keeps "/x/" and ignores folder. The strings are joined without a
      // separator, so folder must be empty or end in a slash.
      std::string prefix = !dir.empty() && dir[0] == '/' ? dir : folder + dir;
      figures.push_back(rcplot::story_figure(d.stories[i].curve, prefix, story.substr(dir.size()),
                                             story_context(d, i, rcplot::kFailuresListed)));
    }
  return figures;
}

}  // namespace bldgeval
