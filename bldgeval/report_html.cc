/*
 * Renders a ReportData as the complete text of one HTML page. report_page calls the section
 * builders in page order, and each returns its markup as a string that is appended between
 * page_start and page_end. The builders read the gathered data and keep no state between calls, so
 * their order matters only to the reader and to texts that point to another section. Parts that
 * need the assessed answer return an empty string, or leave out rows, when there is none. Titles
 * and file names go through label before they join the markup.
 */
#include "bldgeval/report_html.h"

#include <cmath>

#include "bldgeval/answer.h"
#include "bldgeval/biaxial.h"
#include "bldgeval/fragility_text.h"
#include "bldgeval/html.h"
#include "bldgeval/report_figures.h"
#include "bldgeval/secondary.h"
#include "bldgeval/summary.h"
#include "common/cli.h"
#include "common/stop.h"
#include "rcplot/figures.h"

namespace bldgeval {
namespace {

using common::format;

// Works on raw text and returns a string ready to be joined to markup, so its result is added
// directly and not passed through h a second time.
std::string label(const std::string& raw) { return h(rcplot::label_text(raw)); }

std::string member_text(const std::string& m) { return m.empty() ? "(no name)" : m; }

// Divides by demand, so callers must pass a value above zero: 0.3 g against 0.25 g prints 1.200.
// The wording follows below_demand, not the rounded ratio shown beside it. The result contains
// markup and is appended as it is.
std::string demand_words(double PGA_max, double demand) {
  double ratio = PGA_max / demand;
  bool below = below_demand(PGA_max, demand);
  return format("%.4f g: capacity / demand = %.3f, ", demand, ratio) +
         (below ? "<span class=\"below\">below demand</span>"
                : "<span class=\"meets\">meets the demand</span>");
}

// The flags, each with its figures and what to do about it; beside the answer.
std::string flags_list(const Answer& a) {
  // No assessment gives no text at all, which differs from an assessment that raised no flag: that
  // one is stated on the page.
  if (!a.assessed) return "";
  if (a.flags.empty())
    return "<p class=\"meets\">No flag: nothing in this run marks PGA(max) as doubtful.</p>\n";
  std::string t = "<ul class=\"flags\">\n";
  for (const Flag& f : a.flags)
    t += "<li><span class=\"below\">" + label(f.text) + "</span><br>" + label(f.advice) + "</li>\n";
  return t + "</ul>\n";
}

// What decided the result: the settings, the program's version, when it ran, and every input
// file with its size and SHA-256.
std::string settings_section(const ReportData& d) {
  const Answer& a = d.result.answer;
  if (!a.assessed) return "";
  const Settings& st = a.settings;
  std::string t = "<section id=\"settings\">\n<h2>What decided the result</h2>\n<table>\n";
  // The second argument goes into the row as it stands, so each caller prepares its text with h or
  // label first.
  auto fact = [&](const char* what, const std::string& html) { t += row({{what}, {html}}); };
  fact("kappa (damping modification)", h(format("%.2f", double(st.kappa))));
  // This setting is already a percentage, while damping_limit further down is a ratio and needs
  // the factor 100: 0.285 prints as 28.5 %.
  fact("Initial damping", h(format("%.2f %%", double(st.damping_percent))));
  // Index 0 means the spectrum came as a table, so its pairs are written out, as in "0.100 s:
  // 1.000; 0.500 s: 2.500"; another index is named by its number alone.
  if (st.spectra_index == 0) {
    std::string pairs;
    for (const capspec::SpectrumPair& p : st.table)
      pairs += (pairs.empty() ? "" : "; ") + format("%.3f s: %.3f", double(p.T), double(p.C));
    fact("Demand spectrum", h("index 0, the table of the building file (" + pairs + ")"));
  } else {
    fact("Demand spectrum", h(format("index %d (built-in shape)", st.spectra_index)));
  }
  fact("Biaxial bending of columns", h(st.biaxial == 'Y' ? "Y (yes)" : "N (no)"));
  if (!st.secondary.empty()) {
    std::string list;
    for (const std::string& m : st.secondary) list += (list.empty() ? "" : "; ") + m;
    fact("Secondary members", label(list));
  } else {
    fact("Secondary members", "none marked");
  }
  fact("Damping limit of the guideline",
       h(format("%.1f %% for kappa %.2f", a.damping_limit * 100, double(st.kappa))));
  fact("Programs", h("rcqd " + st.version));
  fact("Run", h(st.run_time));
  t += "</table>\n<table>\n<caption>Input files</caption>\n";
  t += row({{"File"}, {"Size (bytes)"}, {"SHA-256"}}, true);
  // A negative size stands for a file that could not be read and prints words instead of a number;
  // the row is kept so that the input is still listed.
  for (const InputFile& in : st.inputs)
    t += row({{label(in.name)},
              in.size >= 0 ? num("%.0f", double(in.size)) : Cell{"not readable"},
              {"<code>" + h(in.sha256) + "</code>"}});
  return t + "</table>\n</section>\n";
}

// Every warning's text, grouped by program and the file it ran on.
std::string warnings_section(const ReportData& d) {
  const BuildingResult& r = d.result;
  std::string t = "<section id=\"warnings\">\n<h2>Warnings</h2>\n";
  // The section is closed here too, since this return skips the one at the end.
  if (r.warning_groups.empty()) return t + "<p>No program gave a warning.</p>\n</section>\n";
  t += format("<p>%lld warning%s.</p>\n", (long long)r.warnings, r.warnings == 1 ? "" : "s");
  for (const WarningGroup& g : r.warning_groups) {
    t += "<h3>" + h(g.program) + " on " + label(g.file) + "</h3>\n<ul>\n";
    // Cuts the group's text at line breaks. For "a\nb" the first pass takes "a" and moves to index
    // 2; the second finds no break, takes the rest and sets at beyond the size, which ends the
    // loop. A final line break therefore adds no empty item.
    for (size_t at = 0; at < g.lines.size();) {
      size_t end = g.lines.find('\n', at);
      if (end == std::string::npos) end = g.lines.size();
      std::string line = g.lines.substr(at, end - at);
      // Drops everything up to and including ": warning: ", since the heading already names
      // program and file. The 11 is the length of that marker and must change with it; a line
      // without the marker is shown whole.
      size_t lead = line.find(": warning: ");
      if (lead != std::string::npos) line = line.substr(lead + 11);
      t += "<li>" + label(line) + "</li>\n";
      at = end + 1;
    }
    t += "</ul>\n";
  }
  return t + "</section>\n";
}

// Serves both the state at PGA(max) and the one at the design PGA, so the two tables have the same
// columns and can be compared line by line.
std::string story_table(const RoofState& p) {
  std::string t = "<table>\n";
  t += row({{"Story"},
            {"Story displacement (mm)"},
            {"Drift ratio (%)"},
            {"Drift ratio (1/x)"},
            {"Story shear (kN)"},
            {"Shear / Qu"},
            {"Members failed so far"}},
           true);
  for (const StoryState& st : p.stories) {
    std::string failed;
    for (const std::string& m : st.failed) failed += (failed.empty() ? "" : "; ") + m;
    // Drift is a ratio: 0.004 prints as 0.4000 in percent and as 1/250. The reciprocal is taken
    // only for a drift above zero, and a dash stands in otherwise, which avoids a division by
    // zero.
    t += row({num("%.0f", st.floor),
              num("%.3f", st.disp),
              num("%.4f", st.drift * 100),
              st.drift > 0 ? num("1/%.0f", std::round(1 / st.drift)) : Cell{"&ndash;", true},
              num("%.1f", st.shear),
              num("%.3f", st.shear_over_Qu),
              {failed.empty() ? "none" : label(failed)}});
  }
  return t + "</table>\n";
}

std::string point_facts(const RoofState& p) {
  // The point number has decimals because a performance point may lie between two points of the
  // roof curve. Damping is a ratio here and is printed in percent.
  return h(
      format("roof curve point %.2f: roof displacement %.3f mm, drift ratio %s, base shear "
             "%.1f kN, SA %.4f g, SD %.3f mm, period %.4f s, damping %.2f %%",
             p.point, p.disp, drift_text(p.drift).c_str(), p.Q, p.SA, p.SD, p.T, p.damping * 100));
}

// The stories at PGA(max) and at the design PGA, with the performance point.
std::string stories_section(const ReportData& d) {
  const Answer& a = d.result.answer;
  // Without an assessment or story states there is nothing to tabulate, and the whole section,
  // heading included, is left out.
  if (!a.assessed || a.at_PGA_max.stories.empty()) return "";
  std::string t = "<section id=\"stories\">\n<h2>Stories</h2>\n";
  t += "<h3>At PGA(max)</h3>\n<p>" + point_facts(a.at_PGA_max) + "</p>\n";
  t += story_table(a.at_PGA_max);
  // Three outcomes: no design PGA adds nothing, one that is not reached adds a sentence with both
  // values, and one that is reached adds the point's figures and its own story table. The state
  // at_demand is used only in the last case.
  if (a.demand_given) {
    t += "<h3>At the design PGA: the performance point</h3>\n";
    if (!a.demand_reached) {
      t += format(
          "<p><span class=\"below\">PGA(max) %.4f g is below the design PGA %.4f g</span>: the "
          "building does not reach a performance point at the demand.</p>\n",
          double(d.result.summary.PGA_max), d.result.demand);
    } else {
      t += format(
               "<p>The first roof curve point whose PGA reaches %.4f g (linear between the "
               "points): ",
               d.result.demand) +
           point_facts(a.at_demand) + ".</p>\n";
      t += story_table(a.at_demand);
    }
  }
  t += "<p class=\"note\">Story displacements are those the roof curve holds at the point (their "
       "sum is the roof displacement); the drift ratio is the story displacement over the story "
       "height; the story shear is the base shear times the story's share Fi.</p>\n";
  return t + "</section>\n";
}

std::string summary_section(const ReportData& d) {
  const BuildingResult& r = d.result;
  const bldgpga::Summary& s = r.summary;
  const bldgpga::PGAmaxPoint& p = s.at_PGA_max;
  std::string t = "<section id=\"summary\">\n<h2>Summary</h2>\n";
  t += format("<p class=\"answer\">PGA(max) <strong>%.4f g</strong>", double(s.PGA_max));
  // A demand of zero means none was given; the test also keeps demand_words from dividing by zero.
  // The paragraph opened above stays open until after this optional part.
  if (r.demand > 0) t += " &mdash; design PGA " + demand_words(s.PGA_max, r.demand);
  t += "</p>\n";
  t += flags_list(r.answer);
  t += "<table>\n";
  auto fact = [&](const char* what, const std::string& html) { t += row({{what}, {html}}); };
  fact("PGA(max) reached at", format("roof curve point %d of %d", p.point, s.points));
  fact("Roof displacement", h(format("%.3f mm", double(p.disp))));
  fact("Drift ratio", h(drift_text(d.drift_at_PGA_max)));
  fact("Base shear", h(format("%.3f kN", double(p.Q))));
  fact("Period T", h(format("%.4f s", double(p.T))));
  fact("Equivalent damping", h(format("%.4f %%", double(p.damping) * 100)));
  const Answer& a = r.answer;
  // These rows come from the answer, so a building without an assessment shows only what the
  // summary holds.
  if (a.assessed) {
    fact("PGA(max) with the damping held at the guideline limit",
         h(format("%.4f g (damping at most %.1f %% for kappa %.2f); a second figure, PGA(max) "
                  "stands as the result file gives it",
                  a.PGA_at_damping_limit, a.damping_limit * 100, double(a.settings.kappa))));
    fact("PGA reached up to the largest base shear",
         h(format("%.4f g (roof curve point %d)", a.PGA_to_Q_max, a.Q_max_point)));
    // Stories count from 1 and 0 means there is no weakest one, so story 3 is read from index 2.
    // Without the test, 0 would index far outside the vector.
    if (a.weakest_story > 0) {
      const StoryState& st = a.at_PGA_max.stories[size_t(a.weakest_story) - 1];
      fact("Weakest story", h(format("story %d: drift ratio %s at PGA(max)", st.floor,
                                     drift_text(st.drift).c_str())));
    }
  }
  fact("Closing reason", label(closing_text(r.closing)));
  // An empty text means no failure was listed, and the floor, mode and displacement that go with
  // it are then not printed.
  if (s.first_event.empty())
    fact("First failure", "none listed");
  else
    fact("First failure",
         h(format("floor %d: ", s.first_event_floor)) + label(first_failure_member(r)) +
             h(format(", %s, at roof displacement %.3f mm",
                      rcplot::mode_words(s.first_event_mode).c_str(), double(s.first_event_disp))));
  fact("Control floor", format("%d", s.control_floor));
  // The floor number is 0 when the building has no floors; the test protects the subtraction in
  // the index.
  if (d.min_Qu_over_W_floor > 0)
    fact("Smallest Qu / W",
         h(format("%.3f, story %d", d.floors[size_t(d.min_Qu_over_W_floor) - 1].Qu_over_W,
                  d.min_Qu_over_W_floor)));
  fact("Maxima of the result file",
       h(format("Q(max) %.4f kN, SA(max) %.4f g, T(max) %.3f s (the largest period on the curve), "
                "damping(max) %.4f %%",
                double(s.Q_max), double(s.SA_max), double(s.T_max), double(s.damping_max) * 100)));
  fact("Warnings", format("%lld (each in Warnings below)", (long long)r.warnings));
  t += "</table>\n";
  t += biaxial_paragraph(r);
  // Story and member curve files that could not be read while gathering are named here, so a
  // missing chart or table has its explanation on the page.
  for (const std::string& n : d.notes) t += "<p class=\"note\">" + label(n) + "</p>\n";
  return t + "</section>\n";
}

// Joins two separate findings: the first failure listed in the floor's story curve, with a story
// displacement, and the first roof curve event on that floor, with a roof displacement. Either
// displacement is labelled, as the two are not comparable.
std::string first_failure_cell(const ReportData& d, const FloorReport& f) {
  if (!f.failed) return "none listed";
  const StoryFailure& ff = f.first_failure;
  std::string s = label(member_text(shown_member(d.result.answer, f.number, ff.member))) +
                  h(format(", %s, at story displacement %.3f mm",
                           rcplot::mode_words(ff.mode).c_str(), double(ff.D)));
  // roof_event is a 0-based index and -1 means none. It is printed plus one, so index 0 reads
  // "event 1", the number it has in the failure sequence table.
  if (f.roof_event >= 0) {
    const bldgpga::EventSummary& e = d.result.summary.events[size_t(f.roof_event)];
    s += h(format("; in the roof curve: event %d, at roof displacement %.3f mm", f.roof_event + 1,
                  double(e.disp)));
  } else {
    s += "; not reached before the calculation ended";
  }
  return s;
}

std::string floors_section(const ReportData& d) {
  std::string t = "<section id=\"floors\">\n<h2>Floors</h2>\n<table>\n";
  t += row({{"Floor"},
            {"Story curve"},
            {"Mass m (t)"},
            {"Level H (m)"},
            {"Story height (m)"},
            {"Qu (kN)"},
            {"W above (kN)"},
            {"Qu / W"},
            {"First failure of the floor"}},
           true);
  for (const FloorReport& f : d.floors)
    t += row({num("%.0f", f.number),
              {label(f.story_file)},
              num("%.3f", f.m),
              num("%.3f", f.H),
              num("%.3f", f.story_height),
              num("%.3f", f.Qu),
              num("%.1f", f.W_above),
              num("%.3f", f.Qu_over_W),
              {first_failure_cell(d, f)}});
  t += "</table>\n";
  t += format(
      "<p class=\"note\">Control floor %d: the floor that reaches its Qu at the smallest "
      "base shear.</p>\n",
      d.result.summary.control_floor);
  return t + "</section>\n";
}

std::string sequence_section(const ReportData& d) {
  std::string t = "<section id=\"failures\">\n<h2>Failure sequence</h2>\n";
  const std::vector<bldgpga::EventSummary>& events = d.result.summary.events;
  // Returns early with its own closing tag, so that no empty table appears.
  if (events.empty()) return t + "<p>No failure is listed in the result file.</p>\n</section>\n";
  t += "<table>\n";
  t += row({{"No."},
            {"Roof curve point"},
            {"Roof displacement (mm)"},
            {"Base shear (kN)"},
            {"PGA (g)"},
            {"Floor"},
            {"Member"},
            {"Mode"}},
           true);
  for (size_t k = 0; k < events.size(); ++k) {
    const bldgpga::EventSummary& e = events[k];
    // Points count from 1 and rows from 0. Point 0 would wrap to a huge index here, so has_row
    // also tests e.point; an event without a matching row leaves its shear and PGA cells blank
    // instead of reading out of range.
    size_t i = size_t(e.point) - 1;
    bool has_row = e.point >= 1 && i < d.rows.rows.size();
    // The name from the answer is preferred where its list reaches index k; otherwise the
    // summary's own member text is used, and an empty one shows as "(no name)".
    t += row(
        {num("%.0f", double(k + 1)),
         num("%.0f", e.point),
         num("%.3f", e.disp),
         has_row ? num("%.3f", d.rows.rows[i].Q) : Cell{},
         has_row ? num("%.4f", d.rows.rows[i].PGA) : Cell{},
         num("%.0f", e.floor),
         {label(member_text(k < d.result.answer.event_names.size() ? d.result.answer.event_names[k]
                                                                   : e.member))},
         {h(rcplot::mode_words(e.mode))}});
  }
  return t + "</table>\n</section>\n";
}

// The chart is already markup and is inserted as it stands, while the caption is plain text and
// goes through h.
std::string figure(const rcplot::Chart& c, const std::string& caption) {
  return "<figure>\n" + rcplot::svg_of(c) + "<figcaption class=\"note\">" + h(caption) +
         "</figcaption>\n</figure>\n";
}

std::string plots_section(const ReportData& d) {
  std::string t = "<section id=\"plots\">\n<h2>Plots</h2>\n";
  t += figure(pushover_chart(d),
              "Base shear against roof displacement, with the drift ratio along the top. Failures "
              "are numbered as in the failure sequence.");
  t += figure(spectrum_chart(d),
              "The capacity spectrum and the demand spectrum at PGA(max) in the same coordinates "
              "(ADRS); the reduced demand passes through the point reaching PGA(max).");
  t += figure(pga_chart(d),
              "The PGA of each point of the roof curve. The result file holds the largest PGA so "
              "far: where a point's own PGA is lower, the value is held (dashed).");
  // A story whose curve has no points, such as one whose file could not be read, gets neither
  // chart nor table. Index i still counts it, so with the second story empty the charts keep the
  // ids story1 and story3.
  for (size_t i = 0; i < d.stories.size(); ++i)
    if (!d.stories[i].curve.points.empty())
      t += figure(story_chart(d, i),
                  "Story shear against story displacement; failures numbered "
                  "in the order the story curve lists them.") +
           story_failure_table(d, i);
  return t + "</section>\n";
}

std::string point_cell(const rcplot::Member& m, size_t k) {
  // A member with fewer points than asked for gives an empty cell text rather than a read past the
  // end.
  if (k >= m.points.size()) return "";
  return h(format("%.3f / %.3f", double(m.points[k].D), double(m.points[k].Q)));
}

std::string members_table(const std::string& file, const rcplot::MemberCurves& mc) {
  // The kind decides the columns: a brick wall has three point columns and the other kinds four.
  // With the five fixed columns that makes eight or nine heads.
  bool brick = mc.kind == rcplot::MemberKind::brick_wall;
  const char* kinds = mc.kind == rcplot::MemberKind::column    ? "RC columns"
                      : mc.kind == rcplot::MemberKind::rc_wall ? "RC walls"
                                                               : "Brick walls";
  const char* kind = mc.kind == rcplot::MemberKind::column    ? "RC column"
                     : mc.kind == rcplot::MemberKind::rc_wall ? "RC wall"
                                                              : "brick wall";
  std::string t =
      "<table>\n<caption>" + h(format("%s: ", kinds)) + label(file) +
      h(format(" (%zu member line%s)", mc.members.size(), mc.members.size() == 1 ? "" : "s")) +
      "</caption>\n";
  std::vector<Cell> head = {{"Member"}, {"Fields"}, {"Count"}, {"Kind"}, {"Failure mode"}};
  for (const char* p :
       brick ? std::vector<const char*>{"Ultimate", "Residual", "Failure"}
             : std::vector<const char*>{"Cracking", "Yielding", "Ultimate", "Failure"})
    head.push_back({h(p) + "<br>D (mm) / Q (kN)"});
  t += row(head, true);
  for (const rcplot::Member& m : mc.members) {
    std::string mode = rcplot::mode_words(m.Failmode);
    // Only 'E' and 'M' add a place to the failure mode; with another value the mode stands alone.
    if (m.Fail_position == 'E') mode += ", at the end";
    if (m.Fail_position == 'M') mode += ", at mid-height";
    std::vector<Cell> cells = {{label(member_text(m.title))},
                               {label(m.fields), true},
                               num("%.0f", m.num),
                               {h(kind)},
                               {h(mode)}};
    // Starts at 1, so points[0] is not shown and points[1] falls under the first point column. The
    // cells line up with the heads only while the order of the points matches the head list above,
    // and a member with fewer points gives a shorter row.
    for (size_t k = 1; k < m.points.size(); ++k) cells.push_back({point_cell(m, k), true});
    t += row(cells);
  }
  return t + "</table>\n";
}

std::string members_section(const ReportData& d) {
  std::string t = "<section id=\"members\">\n<h2>Members</h2>\n";
  t += "<p class=\"note\">One member's curve each; Count is the number of like members the line "
       "stands for (the story curve adds their shears that many times).</p>\n";
  for (const StoryReport& st : d.stories) {
    std::string floors;
    for (int f : st.floors) floors += (floors.empty() ? "" : ", ") + std::to_string(f);
    t += "<h3>" + h(format("Floor%s %s: ", st.floors.size() == 1 ? "" : "s", floors.c_str())) +
         label(st.file) + "</h3>\n";
    if (st.members.curves.empty())
      t += "<p>No member input for this story in its folder: the story curve was used as it "
           "stands.</p>\n";
    // Pairs files and curves by index, which relies on read_members adding to both lists or to
    // neither.
    for (size_t k = 0; k < st.members.curves.size(); ++k)
      t += members_table(st.members.files[k], st.members.curves[k]);
  }
  return t + "</section>\n";
}

// Fixed text that takes nothing from the data: g = 9.8, the damping limits and the formulas are
// written out by hand. A change in how one of these figures is calculated has to be repeated here,
// or the page will explain a different calculation from the one it shows.
std::string definitions_section() {
  return "<section id=\"definitions\">\n<h2>Definitions</h2>\n<dl>\n"
         "<dt>PGA(max)</dt><dd>The largest peak ground acceleration that a point of the roof "
         "curve stands, as the result file gives it. It is reached at the first point whose own "
         "PGA is that large; the roof displacement, period and damping shown are those of that "
         "point (not the largest period on the curve, T(max)).</dd>\n"
         "<dt>Drift ratio</dt><dd>Roof displacement divided by the height of the roof above the "
         "base: the level H of the top floor in the building file, in m (H &times; 1000 mm).</dd>\n"
         "<dt>Story height</dt><dd>The floor's level H less the level of the floor below (the "
         "base for floor 1).</dd>\n"
         "<dt>Qu</dt><dd>The largest story shear of the floor's story curve, kN.</dd>\n"
         "<dt>W above</dt><dd>The weight the story carries: the sum of the masses m of the floor "
         "and of every floor above it, in t, times g = 9.8 m/s&sup2;, in kN.</dd>\n"
         "<dt>Qu / W</dt><dd>Qu over W above: the story's strength as a share of the weight above "
         "it.</dd>\n"
         "<dt>Held PGA</dt><dd>A point whose own PGA, SA / (C CD), is below the largest of the "
         "earlier points keeps that larger value in the result file.</dd>\n"
         "<dt>Story displacement, story drift</dt><dd>The displacement of a story that the roof "
         "curve holds at a point (the stories' displacements add up to the roof displacement), "
         "and that displacement over the story height.</dd>\n"
         "<dt>Weakest story</dt><dd>The story of the largest drift ratio at PGA(max).</dd>\n"
         "<dt>Performance point</dt><dd>With a design PGA: the first point of the roof curve "
         "whose PGA reaches it, linear between the points of the curve.</dd>\n"
         "<dt>Damping limit</dt><dd>The largest equivalent damping that ATC-40's smallest "
         "spectral reduction accepts: 40 % at kappa 1.0, 28.5 % at 0.67, 19.6 % at 0.33, "
         "linear between.</dd>\n"
         "</dl>\n</section>\n";
}

}  // namespace

std::string report_page(const ReportData& d) {
  // The title is passed as text from label_text alone, unlike the heading below, which goes
  // through label because it is joined to markup here.
  std::string t = page_start(format("%s: PGA(max) %.4f g", rcplot::label_text(d.name).c_str(),
                                    double(d.result.summary.PGA_max)));
  t += "<header>\n<h1>Seismic capacity evaluation: " + label(d.name) + "</h1>\n";
  t += "<p class=\"files\">Building file " + label(d.idx_file) + " &middot; result " +
       label(d.rpd_file) + " &middot; check log " + label(d.ack_file) + " &middot; rcqd " +
       h(common::suite_version());
  // The run time is part of the assessment's settings, so it appears only when the answer was
  // assessed.
  if (d.result.answer.assessed) t += " &middot; run " + h(d.result.answer.settings.run_time);
  t += "</p>\n</header>\n";
  // The summary comes first and refers to "Warnings below", so the warnings section has to stay
  // after it. Sections with nothing to show may return an empty string and then leave no gap in
  // the markup.
  t += summary_section(d);
  t += secondary_report_section(d.result);
  t += fragility_section(d.result);
  t += stories_section(d);
  t += floors_section(d);
  t += sequence_section(d);
  t += plots_section(d);
  t += members_section(d);
  t += warnings_section(d);
  t += settings_section(d);
  t += definitions_section();
  return t + page_end();
}

}  // namespace bldgeval
