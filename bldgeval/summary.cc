/*
 * Turns a finished BuildingResult into text: the console summary, the lines for standard error,
 * and the heading and rows of the batch table. Each form looks at r.ok to tell a completed
 * building from a stopped one, whose figures are replaced by the reason for the stop. The summary
 * and the table take their derived values from the same helpers, such as Qu_over_W, below_demand
 * and drift_at_PGA_max, so the two agree. Heading and row are built by separate functions and must
 * be changed together, column by column.
 */
#include "bldgeval/summary.h"

#include <cmath>

#include "bldgeval/biaxial.h"
#include "bldgeval/fragility_text.h"
#include "bldgeval/secondary.h"
#include "common/stop.h"
#include "common/text.h"
#include "rcplot/measures.h"

namespace bldgeval {
namespace {

std::string joined(const std::vector<std::string>& items) {
  std::string s;
  for (const std::string& i : items) s += (s.empty() ? "" : " ") + i;
  return s;
}

}  // namespace

// Text without a comma, quote or line break goes out bare. Otherwise it is wrapped in quotes and
// each inner quote is doubled: 6" wall, A becomes "6"" wall, A". The control characters are
// escaped first, so the test for quoting sees the text that is really written.
std::string csv_field(const std::string& text) {
  const std::string s = common::escaped_controls(text);  // a table is read on a terminal too
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

namespace {

// The drift ratio at PGA(max), from the roof level of the building file.
double drift_at_PGA_max(const bldgpga::Summary& m) {
  // The last row of the floor table is taken as the roof, so the table must run from the bottom
  // up.
  double H_roof = m.floor_table.empty() ? 0 : m.floor_table.back().H;
  return rcplot::drift_ratio(m.at_PGA_max.disp, H_roof);
}

// The lines that say where PGA(max) is reached and what the stories and programs add.
std::string detail_lines(const BuildingResult& r) {
  using common::format;
  const bldgpga::Summary& m = r.summary;
  // Damping is held as a fraction and printed in percent: 1.025215 gives 102.5215 %.
  const bldgpga::PGAmaxPoint& p = m.at_PGA_max;
  return format(
      "  at PGA(max)    roof displacement %.3f mm, drift ratio %s, T %.4f s, damping "
      "%.4f %%\n",
      double(p.disp), drift_text(drift_at_PGA_max(m)).c_str(), double(p.T),
      double(p.damping) * 100);
}

// The flags, the weakest story and the performance point at the design PGA.
std::string answer_lines(const BuildingResult& r) {
  using common::format;
  const Answer& a = r.answer;
  // Without an assessment the other fields of the answer are not read; story_lines still adds its
  // own lines.
  if (!a.assessed) return "";
  std::string s;
  for (const Flag& f : a.flags) s += "  flag           " + f.text + "\n";
  // weakest_story counts from 1 and 0 means none, hence the subtraction for the index into
  // stories.
  if (a.weakest_story > 0) {
    const StoryState& st = a.at_PGA_max.stories[size_t(a.weakest_story) - 1];
    s += format("  weakest story  %d: story drift %s at PGA(max), story displacement %.3f mm\n",
                st.floor, drift_text(st.drift).c_str(), st.disp);
  }
  // Three cases: no design PGA prints nothing, one out of reach prints this sentence, and one that
  // is reached prints the point. at_demand is read in the last case alone.
  if (a.demand_given && !a.demand_reached)
    s += "  at demand      PGA(max) is below the design PGA: the building does not reach it\n";
  if (a.demand_given && a.demand_reached) {
    const RoofState& p = a.at_demand;
    s += format(
        "  at demand      roof displacement %.3f mm, drift ratio %s, SA %.4f g, SD %.3f mm, "
        "T %.4f s, damping %.4f %%\n",
        p.disp, drift_text(p.drift).c_str(), p.SA, p.SD, p.T, p.damping * 100);
  }
  return s;
}

std::string story_lines(const BuildingResult& r) {
  using common::format;
  const bldgpga::Summary& m = r.summary;
  std::string s = answer_lines(r);
  int story = min_Qu_over_W_floor(m);
  if (story > 0)
    s += format("  Qu / W         %.3f smallest, story %d (Qu over the weight at and above it)\n",
                Qu_over_W(m, size_t(story - 1)), story);
  s += format("  warnings       %lld\n", (long long)r.warnings);
  // The verdict comes from below_demand, not from the rounded ratio. A PGA(max) of 0.3999 g
  // against 0.4 g prints 1.000 and still says "below demand".
  if (r.demand > 0)
    s += format("  demand         %.4f g design PGA: capacity / demand %.3f, %s\n", r.demand,
                double(m.PGA_max) / r.demand,
                below_demand(m.PGA_max, r.demand) ? "below demand" : "meets the demand");
  return s;
}

}  // namespace

std::string first_warning(const BuildingResult& r) {
  // Without a line break find gives npos and substr takes the whole text; no warnings give an
  // empty string.
  return r.warning_lines.substr(0, r.warning_lines.find('\n'));
}

std::string first_failure_member(const BuildingResult& r) {
  // The assessed names take precedence over the summary's. The front one is used as the first
  // failure, so event_names must keep the order of the events.
  if (!r.answer.event_names.empty()) return r.answer.event_names.front();
  return r.summary.first_event;
}

// The index i counts from 0 and must lie within the floor table, as it is not checked. A weight
// that is not positive gives 0 instead of a division by zero.
double Qu_over_W(const bldgpga::Summary& s, size_t i) {
  std::vector<float> m;
  for (const bldgpga::FloorSummary& f : s.floor_table) m.push_back(f.m);
  double W = rcplot::weight_above(m, i);
  return W > 0 ? s.floor_table[i].Qu / W : 0;
}

// Gives a number counted from 1, or 0 for an empty table; callers subtract 1 before indexing. The
// test for 0 comes first so that best - 1 is not used as an index before a floor is chosen. The
// strict comparison keeps the lower floor on a tie: ratios 0.9, 0.5, 0.5 give 2.
int min_Qu_over_W_floor(const bldgpga::Summary& s) {
  int best = 0;
  for (size_t i = 0; i < s.floor_table.size(); ++i)
    if (best == 0 || Qu_over_W(s, i) < Qu_over_W(s, size_t(best - 1))) best = int(i) + 1;
  return best;
}

std::string drift_text(double ratio) {
  // Written as a negation so that NaN lands here too, along with zero and negative ratios, for
  // which "1 in N" has no meaning. A ratio of 0.005 passes on and prints as 0.5000 % (1/200).
  if (!(ratio > 0)) return common::format("%.4f %%", ratio * 100);
  return common::format("%.4f %% (1/%.0f)", ratio * 100, std::round(1 / ratio));
}

// A demand of 0 or less stands for no design PGA, and no building is below it. Equal values count
// as met.
bool below_demand(double PGA_max, double demand) {
  // compared as the 32-bit values the result holds: a demand typed as the PGA(max) printed is met
  return demand > 0 && float(PGA_max) < float(demand);
}

// The third count depends on with_demand, not on its value, so a batch with a demand also reports
// 0 below. The casts match %lld on platforms where std::int64_t is long.
std::string tally_text(std::int64_t evaluated, std::int64_t stopped, std::int64_t below,
                       bool with_demand) {
  std::string s =
      common::format("%lld evaluated, %lld stopped", (long long)evaluated, (long long)stopped);
  if (with_demand) s += common::format(", %lld below demand", (long long)below);
  return s + "\n";
}

// A stop in bldgeval itself, or with no program recorded, has a message that stands alone. For
// another program the message needs its name and file in front, as in "storysum stopped on S1.sum:
// ...".
std::string stop_line(const BuildingResult& r) {
  if (r.failed_step.program == "bldgeval" || r.failed_step.program.empty()) return r.message;
  return r.failed_step.program + " stopped on " + r.failed_step.file + ": " + r.message;
}

std::string error_lines(const BuildingResult& r) {
  const std::string lead = "bldgeval: " + r.building + ": ";
  std::string s;
  // Each warning line gets the building's name, so that lines stay attributable when many
  // buildings are run. A last line without a line break is still taken, and one that ends in a
  // break adds no empty line, since at then equals the size.
  for (size_t at = 0; at < r.warning_lines.size();) {
    size_t end = r.warning_lines.find('\n', at);
    if (end == std::string::npos) end = r.warning_lines.size();
    s += lead + r.warning_lines.substr(at, end - at) + "\n";
    at = end + 1;
  }
  if (!r.ok) s += lead + stop_line(r) + "\n";
  return s;
}

std::string summary_text(const BuildingResult& r) {
  using common::format;
  // A stopped building returns from this branch, so none of the figures in r.summary are printed
  // for it.
  if (!r.ok) {
    // Which program stopped on which file (the message is on standard error), and what of an
    // earlier run was removed so that nothing presents it as this run's result.
    std::string s = r.failed_step.program == "bldgeval" || r.failed_step.program.empty()
                        ? format("\n%s: stopped: %s\n", r.building.c_str(), r.message.c_str())
                        : format("\n%s: stopped in %s on %s\n", r.building.c_str(),
                                 r.failed_step.program.c_str(), r.failed_step.file.c_str());
    if (!r.removed.empty())
      s += "  removed        " + joined(r.removed) + " (an earlier run's results)\n";
    s += format("  warnings       %lld\n", (long long)r.warnings);
    for (const std::string& n : r.notes) s += "  note           " + n + "\n";
    return s;
  }
  const bldgpga::Summary& m = r.summary;
  std::string s =
      format("\n%s: %d floor%s, control floor %d, %d roof curve points\n", r.building.c_str(),
             m.floors, m.floors == 1 ? "" : "s", m.control_floor, m.points);
  s += format("  PGA(max)       %.4f g\n", double(m.PGA_max));
  s += detail_lines(r);
  // Placed close under PGA(max) so that both answers are read together; the text is empty for a
  // building without a list.
  s += secondary_summary_lines(r);
  s += format("  Q(max)         %.4f kN   SA(max) %.4f g   T(max) %.3f s   damping(max) %.4f %%\n",
              double(m.Q_max), double(m.SA_max), double(m.T_max), double(m.damping_max) * 100);
  s += format("  closing        %s\n", r.closing.c_str());
  // The summary's first_event decides whether there was a failure, while the name printed may come
  // from the assessed names through first_failure_member.
  if (m.first_event.empty())
    s += "  first failure  none\n";
  else
    s += format("  first failure  floor %d, mode %c, %s, at roof displacement %.3f mm\n",
                m.first_event_floor, m.first_event_mode, first_failure_member(r).c_str(),
                double(m.first_event_disp));
  s += story_lines(r);
  if (!r.biaxial.empty()) s += "  biaxial        " + biaxial_text(r) + "\n";
  if (!r.story_files.empty()) s += "  story curves   " + joined(r.story_files) + "\n";
  s += "  results        " + joined(r.result_files) + "\n";
  if (!r.story_plots.empty()) s += "  story plots    " + joined(r.story_plots) + "\n";
  if (!r.report_file.empty()) s += "  report         " + r.report_file + "\n";
  s += fragility_lines(r);
  for (const std::string& n : r.notes) s += "  note           " + n + "\n";
  return s;
}

// The order here is the order in which csv_row, csv_added_fields and answer_fields write. A new
// column needs a value in each of their branches, including the ones that write bare commas.
std::string csv_heading() {
  std::string heading =
      "building,status,floors,control_floor,points,PGA_max_g,Q_max_kN,SA_max_g,T_max_s,"
      "damping_max_percent,stop_code,closing,first_event_floor,first_event_mode,"
      "first_event_member,first_event_roof_disp_mm,message,"
      "roof_disp_at_PGA_max_mm,drift_ratio_at_PGA_max_percent,T_at_PGA_max_s,"
      "damping_at_PGA_max_percent,min_Qu_over_W,min_Qu_over_W_story,warnings,first_warning,"
      "flags,PGA_at_damping_limit_g,damping_limit_percent,PGA_to_Q_max_g,weakest_story,"
      "weakest_story_drift_percent,roof_disp_at_demand_mm,drift_ratio_at_demand_percent,"
      "SA_at_demand_g,SD_at_demand_mm,T_at_demand_s,damping_at_demand_percent,kappa,"
      "initial_damping_percent,spectra_index,biaxial,version,run_time,input_files,"
      "demand_PGA_g,capacity_demand_ratio,below_demand,report";
  for (const std::string& column : secondary_csv_columns()) heading += "," + column;
  return heading + ",biaxial_columns\n";
}

namespace {

// The fields of the answer: flags, the second PGA figures, the weakest story, the performance
// point at the design PGA, and what decided the result.
std::string answer_fields(const BuildingResult& r) {
  using common::format;
  const Answer& a = r.answer;
  // One comma for each of the 19 columns from flags to input_files, every one of which ends in its
  // own comma.
  if (!a.assessed) return std::string(19, ',');
  std::string f = csv_field(flag_codes(a)) + ",";
  f += format("%.4f,%.1f,%.4f,", a.PGA_at_damping_limit, a.damping_limit * 100, a.PGA_to_Q_max);
  if (a.weakest_story > 0)
    f += format("%d,%.4f,", a.weakest_story,
                a.at_PGA_max.stories[size_t(a.weakest_story) - 1].drift * 100);
  else
    f += ",,";
  // Six values or six commas, so the settings that follow stay under their headings.
  if (a.demand_reached) {
    const RoofState& p = a.at_demand;
    f += format("%.3f,%.4f,%.4f,%.3f,%.4f,%.4f,", p.disp, p.drift * 100, p.SA, p.SD, p.T,
                p.damping * 100);
  } else {
    f += ",,,,,,";
  }
  const Settings& st = a.settings;
  f += format("%.2f,%.2f,%d,%c,", double(st.kappa), double(st.damping_percent), st.spectra_index,
              st.biaxial);
  f += csv_field(st.version) + "," + csv_field(st.run_time) + ",";
  // The inputs share one field as name:size:sha256, separated by blanks, so a row records exactly
  // which files gave its result.
  std::string files;
  for (const InputFile& in : st.inputs)
    files += (files.empty() ? "" : " ") + in.name + ":" + std::to_string(in.size) + ":" + in.sha256;
  return f + csv_field(files) + ",";
}

// The fields after the message: where PGA(max) is reached, the stories, the warnings, the demand
// and the report.
std::string csv_added_fields(const BuildingResult& r) {
  using common::format;
  const bldgpga::Summary& m = r.summary;
  std::string f;
  // A stopped building leaves six columns empty: four for the point at PGA(max) and two for the
  // smallest Qu / W.
  if (r.ok) {
    const bldgpga::PGAmaxPoint& p = m.at_PGA_max;
    f += format("%.3f,%.4f,%.4f,%.4f,", double(p.disp), drift_at_PGA_max(m) * 100, double(p.T),
                double(p.damping) * 100);
    int story = min_Qu_over_W_floor(m);
    f += story > 0 ? format("%.3f,%d,", Qu_over_W(m, size_t(story - 1)), story) : ",,";
  } else {
    f += ",,,,,,";
  }
  f += format("%lld,", (long long)r.warnings);
  f += csv_field(first_warning(r)) + ",";
  f += answer_fields(r);
  f += r.demand > 0 ? format("%.4f,", r.demand) : ",";
  // The design PGA itself is written even for a stopped building, but the ratio and the verdict
  // need a PGA(max).
  if (r.ok && r.demand > 0)
    f += format("%.3f,%s,", double(m.PGA_max) / r.demand,
                below_demand(m.PGA_max, r.demand) ? "yes" : "no");
  else
    f += ",,";
  // From here the separator goes in front of each field instead of behind it, so the text ends
  // without a comma and csv_row adds the next one. The secondary fields arrive unquoted and are
  // quoted here.
  f += csv_field(r.report_file);
  for (const std::string& field : secondary_csv_fields(r)) f += "," + csv_field(field);
  return f;
}

}  // namespace

std::string csv_row(const BuildingResult& r) {
  using common::format;
  const bldgpga::Summary& m = r.summary;
  std::string row = csv_field(r.building) + (r.ok ? ",ok," : ",error,");
  if (r.ok) {
    row += format("%d,%d,%d,%.4f,%.4f,%.4f,%.3f,%.4f,%c,", m.floors, m.control_floor, m.points,
                  double(m.PGA_max), double(m.Q_max), double(m.SA_max), double(m.T_max),
                  double(m.damping_max) * 100, m.stop_code);
    row += csv_field(closing_text(r.closing)) + ",";
    // Four empty columns stand for no failure: floor, mode, member and roof displacement. The
    // message column after them is left empty by the comma that csv_row adds at the end.
    if (m.first_event.empty())
      row += ",,,,";
    else
      row += format("%d,%c,", m.first_event_floor, m.first_event_mode) +
             csv_field(first_failure_member(r)) + format(",%.3f,", double(m.first_event_disp));
  } else {
    // Leaves every column from floors to first_event_roof_disp_mm empty, so the reason for the
    // stop lands under message.
    row += ",,,,,,,,,,,,,,";
    row += csv_field(stop_line(r));
  }
  return row + "," + csv_added_fields(r) + "," + csv_field(biaxial_text(r)) +
         (r.samples > 0 ? fragility_csv_fields(r) : "") + "\n";
}

}  // namespace bldgeval
