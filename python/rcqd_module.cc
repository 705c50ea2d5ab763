// The rcqd Python module's C++ side (rcqd._rcqd): bldgeval's evaluation of a building, what it
// found (from the building program's summary and the result files it wrote), and bldgeval's own
// summary table, index page and tally for the batches evaluated from Python. The evaluation runs
// with the GIL released, so that threads of one process evaluate buildings side by side.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bldgeval/batch.h"
#include "bldgeval/command.h"
#include "bldgeval/evaluate.h"
#include "bldgeval/outcome.h"
#include "bldgeval/report_data.h"
#include "bldgeval/sampling.h"
#include "bldgeval/secondary.h"
#include "bldgeval/summary.h"
#include "common/cli.h"
#include "common/stop.h"
#include "rcplot/demand.h"

namespace py = pybind11;

namespace {

// What one evaluation leaves for Python: the result as bldgeval keeps it and, for an evaluated
// building, what its files hold (the floors, the story curves, the roof curve).
struct Evaluated {
  bldgeval::BuildingResult result;
  // Set only after gather_report has returned. While it is false, report holds its defaults, and
  // result_dict gives empty tables in its place.
  bool has_report = false;
  bldgeval::ReportData report;
  // Empty when the building stopped, when the roof curve has no rows or when the files could not
  // be read; result_dict then gives three empty lists.
  std::vector<rcplot::DemandPoint> demand;  // the reduced demand spectrum at PGA(max)
  std::string files_note;                   // why the files could not be read back
  std::string console;                      // the programs' own console text, when kept
};

// The options of a building's evaluation from bldgeval's own option arguments ("--biaxial=Y",
// "--demand=0.35", "--strict", "--no-plots"...), read by bldgeval's command line: whatever option
// bldgeval takes for a building's evaluation is taken here the same way. Options of the batch
// (--jobs, --summary, --verbose) are not evaluation options and are refused. Raises ValueError
// with bldgeval's message for a wrong one.
bldgeval::Options options_of(const std::vector<std::string>& args, int threads = 1) {
  // The caller's arguments name no building, so a placeholder operand is added after the
  // end-of-options mark to complete the command line. Only the options of the parsed command are
  // used, so the placeholder goes no further.
  std::vector<std::string> line = args;
  line.insert(line.end(), {"--", "BUILDING"});
  common::Arguments a = common::parse_arguments(bldgeval::program_info(), line);
  // The parser accepts these because it knows bldgeval's whole command line, so they have to be
  // refused by hand. The UsageError reaches Python as a ValueError through the translator
  // registered at the end of the module.
  for (const char* batch : {"jobs", "summary", "verbose", "help", "version"})
    if (a.has(batch))
      throw common::UsageError(std::string("--") + batch +
                               " is an option of the batch, not of a building's evaluation");
  bldgeval::Options o = bldgeval::command_of(a).options;
  // A thread count of 0 or less counts as 1.
  o.sampling.threads = std::max(1, threads);  // the samples of the building evaluated side by side
  return o;
}

// Calls `body(console)` with a stream that keeps the programs' console text when `keep` is set
// (null otherwise), and returns that text.
template <typename Body>
std::string with_console(bool keep, Body body) {
  // open_memstream allocates the buffer and updates both variables as the stream grows. They are
  // dependable only after a flush or a close, so neither is read while body runs.
  char* text = nullptr;
  size_t size = 0;
  std::FILE* console = keep ? ::open_memstream(&text, &size) : nullptr;
  body(console);
  std::string kept;
  if (console != nullptr) {
    // Closing comes first: it writes out what is still buffered and fixes text and size. Taking
    // the length from size also keeps any zero byte the programs printed.
    std::fclose(console);
    kept.assign(text, size);
    // The buffer of open_memstream belongs to the caller and outlives the stream, so it is
    // released here once the text has been copied.
    std::free(text);
  }
  return kept;
}

// Called with the GIL released, so nothing in here may create or touch a Python object;
// result_dict builds the Python values afterwards. The options come by value because the console
// stream is written into this function's own copy.
Evaluated evaluated(const std::string& building, bldgeval::Options o, bool keep_console) {
  Evaluated e;
  e.console = with_console(keep_console, [&](std::FILE* console) {
    // The stream lives only as long as this lambda runs, since with_console closes it right after.
    // Nothing may use o.programs_console later on.
    o.programs_console = console;
    e.result = bldgeval::evaluate(building, o);
  });
  // A stopped building has no curves to gather. Its console text is already in e and still reaches
  // Python.
  if (!e.result.ok) return e;
  // The evaluation has succeeded by now, so trouble in reading its files back must not lose the
  // result. An exception here becomes a note, and the building stays ok.
  try {
    bldgeval::BuildingPath b = bldgeval::locate_building(e.result.building);
    e.report = bldgeval::gather_report(b.folder, b.name, e.result);
    // Set before the demand curve is computed, so that a failure there costs only the spectrum and
    // leaves the floors and stories in the result.
    e.has_report = true;
    const bldgpga::Summary& s = e.result.summary;
    if (!e.report.rows.rows.empty()) {
      // The demand curve is asked for up to 20 percent past the largest spectral displacement of
      // the roof curve. With rows of 40, 100 and 80 mm, SD_end is 100 and the limit passed is 120.
      // The maximum is searched over all rows because the last need not be the largest.
      double SD_end = 0;
      for (const rcplot::ResultRow& r : e.report.rows.rows) SD_end = std::max(SD_end, double(r.SD));
      e.demand = rcplot::demand_curve(e.report.demand_input, s.PGA_max, s.at_PGA_max.damping,
                                      SD_end * 1.2);
    }
  } catch (const std::exception& x) {
    e.files_note = "the result files could not be read back: " + bldgeval::stop_text(x);
  }
  return e;
}

// Python floats are doubles, and widening a float to a double is exact, so no digit is lost. The
// value shows its 32-bit rounding, though: 0.1f arrives as 0.10000000149011612.
py::list floats(const std::vector<float>& v) {
  py::list l;
  for (float f : v) l.append(double(f));
  return l;
}

// A zero character stands for no code and becomes an empty string, so Python never receives a
// string holding a NUL. A set code such as 'Y' becomes "Y".
std::string one_char(char c) { return c == '\0' ? std::string() : std::string(1, c); }

py::dict floor_dict(const bldgeval::FloorReport& f) {
  py::dict d;
  d["floor"] = f.number;
  d["story_file"] = f.story_file;
  d["mass_t"] = double(f.m);
  d["level_m"] = double(f.H);
  d["story_height_m"] = f.story_height;
  d["Qu_kN"] = double(f.Qu);
  d["W_above_kN"] = f.W_above;
  d["Qu_over_W"] = f.Qu_over_W;
  d["failed"] = f.failed;
  // The key first_failure is present either way. The numbers of first_failure are passed on only
  // for a floor marked as failed; otherwise the value is None, so that defaults cannot be taken
  // for a real event.
  if (f.failed) {
    py::dict ff;
    ff["D_mm"] = double(f.first_failure.D);
    ff["Q_kN"] = double(f.first_failure.Q);
    ff["mode"] = one_char(f.first_failure.mode);
    ff["member"] = f.first_failure.member;
    d["first_failure"] = ff;
  } else {
    d["first_failure"] = py::none();
  }
  return d;
}

py::dict story_dict(const bldgeval::StoryReport& s) {
  py::dict d;
  d["file"] = s.file;
  d["floors"] = s.floors;
  // The points are split into two parallel lists: entry i of D_mm and entry i of Q_kN belong to
  // the same point of the curve.
  std::vector<float> D, Q;
  for (const rcplot::Point& p : s.curve.points) {
    D.push_back(p.D);
    Q.push_back(p.Q);
  }
  d["D_mm"] = floats(D);
  d["Q_kN"] = floats(Q);
  py::list events;
  for (const rcplot::FailureEvent& ev : s.curve.events) {
    py::dict e;
    e["point"] = ev.point;
    e["mode"] = one_char(ev.mode);
    e["member"] = ev.member;
    events.append(e);
  }
  d["events"] = events;
  d["member_files"] = s.members.files;
  return d;
}

// The roof curve: one list per column of the result file's rows.
py::dict roof_curve_dict(const rcplot::ResultFile& rf) {
  // The rows are turned into nine columns of equal length, where index i is the same row in each.
  // A file without rows gives the same nine keys with empty lists, which result_dict relies on for
  // a building without a report.
  std::vector<float> disp, Q, SD, SA, T, C, damping, CD, PGA;
  for (const rcplot::ResultRow& r : rf.rows) {
    disp.push_back(r.disp);
    Q.push_back(r.Q);
    SD.push_back(r.SD);
    SA.push_back(r.SA);
    T.push_back(r.T);
    C.push_back(r.C);
    damping.push_back(r.damping);
    CD.push_back(r.CD);
    PGA.push_back(r.PGA);
  }
  py::dict d;
  d["disp_mm"] = floats(disp);
  d["Q_kN"] = floats(Q);
  d["SD_mm"] = floats(SD);
  d["SA_g"] = floats(SA);
  d["T_s"] = floats(T);
  d["C"] = floats(C);
  d["damping_percent"] = floats(damping);
  d["CD"] = floats(CD);
  d["PGA_g"] = floats(PGA);
  return d;
}

// The building's list of secondary members and the answer with every member governing; None
// without a list.
py::object secondary_dict(const bldgeval::SecondaryResult& sr) {
  // None means that no list was given, which differs from a dict whose members list is empty.
  if (!sr.given()) return py::none();
  py::dict d;
  d["file"] = sr.file;
  std::vector<std::string> members;
  for (const storysum::SecondaryMember& m : sr.members) members.push_back(bldgeval::member_name(m));
  d["members"] = members;
  d["passed_over"] = sr.passed_over;
  d["PGA_max_governing_g"] = double(sr.PGA_max_governing);
  // The ending is filled in only when passed_over is set; the key stays present with None
  // otherwise.
  if (sr.passed_over) {
    py::dict e;
    e["point"] = sr.ending.point;
    e["floor"] = sr.ending.floor;
    e["mode"] = one_char(sr.ending.mode);
    e["member"] = sr.ending.member;
    e["roof_disp_mm"] = double(sr.ending.disp);
    d["ending"] = e;
  } else {
    d["ending"] = py::none();
  }
  return d;
}

// Used for the state at PGA(max) and for the state at the demand, so both have the same keys. The
// numbers are passed as they are held.
py::dict roof_state_dict(const bldgeval::RoofState& st) {
  py::dict d;
  d["point"] = st.point;
  d["disp_mm"] = st.disp;
  d["drift"] = st.drift;
  d["Q_kN"] = st.Q;
  d["SA_g"] = st.SA;
  d["SD_mm"] = st.SD;
  d["T_s"] = st.T;
  // Passed on without scaling, unlike damping_percent in result_dict's own at_PGA_max, which is
  // multiplied by 100. The two keys are not interchangeable.
  d["damping"] = st.damping;
  d["PGA_g"] = st.PGA;
  py::list stories;
  for (const bldgeval::StoryState& s : st.stories) {
    py::dict x;
    x["floor"] = s.floor;
    x["disp_mm"] = s.disp;
    x["drift"] = s.drift;
    x["shear_kN"] = s.shear;
    x["shear_over_Qu"] = s.shear_over_Qu;
    x["failed"] = s.failed;
    stories.append(x);
  }
  d["stories"] = stories;
  return d;
}

// What decided the result, the flags and the stories (bldgeval's answer); None for a building
// that was not assessed.
py::object answer_dict(const bldgeval::Answer& a) {
  if (!a.assessed) return py::none();
  py::dict d;
  py::list flags;
  for (const bldgeval::Flag& f : a.flags) {
    py::dict x;
    x["code"] = f.code;
    x["text"] = f.text;
    x["advice"] = f.advice;
    flags.append(x);
  }
  d["flags"] = flags;
  const bldgeval::Settings& st = a.settings;
  py::dict settings;
  settings["kappa"] = double(st.kappa);
  settings["damping_percent"] = double(st.damping_percent);
  settings["spectra_index"] = st.spectra_index;
  // The spectrum table becomes a list of (T, C) tuples in the order in which the settings hold it.
  py::list table;
  for (const capspec::SpectrumPair& p : st.table)
    table.append(py::make_tuple(double(p.T), double(p.C)));
  settings["table"] = table;
  settings["biaxial"] = one_char(st.biaxial);
  settings["secondary"] = st.secondary;
  settings["version"] = st.version;
  settings["run_time"] = st.run_time;
  py::list inputs;
  for (const bldgeval::InputFile& f : st.inputs) {
    py::dict x;
    x["name"] = f.name;
    x["size"] = f.size;
    x["sha256"] = f.sha256;
    inputs.append(x);
  }
  settings["inputs"] = inputs;
  d["settings"] = settings;
  d["event_names"] = a.event_names;
  d["at_PGA_max"] = roof_state_dict(a.at_PGA_max);
  d["Q_max_point"] = a.Q_max_point;
  d["PGA_to_Q_max_g"] = a.PGA_to_Q_max;
  d["damping_limit"] = a.damping_limit;
  d["PGA_at_damping_limit_g"] = a.PGA_at_damping_limit;
  d["story_disp_used_mm"] = a.story_disp_used;
  d["weakest_story"] = a.weakest_story;
  d["demand_given"] = a.demand_given;
  d["demand_reached"] = a.demand_reached;
  // None covers two cases, no demand given and a demand that was not reached; demand_given and
  // demand_reached tell them apart. Both branches are cast to py::object because the conditional
  // operator needs one common type.
  d["at_demand"] = a.demand_given && a.demand_reached ? py::object(roof_state_dict(a.at_demand))
                                                      : py::object(py::none());
  d["ending_member"] = a.ending_member;
  d["ending_member_share"] = a.ending_member_share;
  return d;
}

// What the samples of the building gave; None without samples.
py::object fragility_dict(const std::optional<bldgeval::Fragility>& f) {
  if (!f) return py::none();
  py::dict d;
  d["samples"] = f->samples;
  d["evaluated"] = f->evaluated;
  d["stopped"] = f->stopped;
  d["theta_g"] = f->capacity.theta;
  d["beta_cap"] = f->capacity.beta;
  d["beta_model"] = f->beta_model;
  d["beta"] = f->beta;
  py::dict percentiles;
  // The two arrays are matched by position: entry i of percentiles is the value for
  // kPercentiles[i], which becomes the key as a Python float. The loop runs over the size of
  // percentiles, so that must not exceed the size of kPercentiles.
  for (size_t i = 0; i < f->percentiles.size(); ++i)
    percentiles[py::float_(bldgeval::Fragility::kPercentiles[i])] = f->percentiles[i];
  d["percentiles_g"] = percentiles;
  d["demand_g"] = f->demand;
  d["p_fail_empirical"] = f->p_fail_empirical;
  d["p_fail_fitted"] = f->p_fail_fitted;
  d["sorted_PGA_g"] = f->sorted_PGA;
  d["samples_file"] = f->samples_file;
  return d;
}

// Everything an evaluation found, as Python values (the rcqd package wraps it in its Result).
py::dict result_dict(const Evaluated& e) {
  // Needs the GIL, since each step creates Python objects. The top-level keys are the same for an
  // evaluated and a stopped building; only their values differ, so a caller can read any key
  // without testing for it and should look at ok first.
  const bldgeval::BuildingResult& r = e.result;
  const bldgpga::Summary& s = r.summary;
  py::dict d;
  d["building"] = r.building;
  d["ok"] = r.ok;
  d["complete"] = r.complete;
  d["message"] = r.message;
  d["stop"] = r.ok ? std::string() : bldgeval::stop_line(r);
  d["failed_program"] = r.failed_step.program;
  d["failed_file"] = r.failed_step.file;
  d["floors"] = s.floors;
  d["control_floor"] = s.control_floor;
  d["points"] = s.points;
  d["PGA_max_g"] = double(s.PGA_max);
  d["Q_max_kN"] = double(s.Q_max);
  d["SA_max_g"] = double(s.SA_max);
  d["T_max_s"] = double(s.T_max);
  // The summary holds damping as a fraction and the key promises percent: 0.05 becomes 5. The same
  // holds for at_PGA_max below.
  d["damping_max_percent"] = double(s.damping_max) * 100;
  d["stop_code"] = one_char(s.stop_code);
  d["closing"] = r.closing;
  // An empty member name means that no failure event was recorded. A stopped building gives None
  // even if its summary carries a name.
  if (r.ok && !s.first_event.empty()) {
    py::dict f;
    f["floor"] = s.first_event_floor;
    f["mode"] = one_char(s.first_event_mode);
    f["member"] = s.first_event;
    f["roof_disp_mm"] = double(s.first_event_disp);
    d["first_failure"] = f;
  } else {
    d["first_failure"] = py::none();
  }
  py::dict at;
  at["point"] = s.at_PGA_max.point;
  at["disp_mm"] = double(s.at_PGA_max.disp);
  at["Q_kN"] = double(s.at_PGA_max.Q);
  at["SD_mm"] = double(s.at_PGA_max.SD);
  at["SA_g"] = double(s.at_PGA_max.SA);
  at["T_s"] = double(s.at_PGA_max.T);
  at["damping_percent"] = double(s.at_PGA_max.damping) * 100;
  at["CD"] = double(s.at_PGA_max.CD);
  d["at_PGA_max"] = at;
  py::list events;
  for (const bldgpga::EventSummary& ev : s.events) {
    py::dict x;
    x["point"] = ev.point;
    x["floor"] = ev.floor;
    x["mode"] = one_char(ev.mode);
    x["member"] = ev.member;
    x["roof_disp_mm"] = double(ev.disp);
    x["PGA_g"] = double(ev.PGA);
    events.append(x);
  }
  d["events"] = events;
  d["secondary"] = secondary_dict(r.secondary);
  d["samples_asked"] = r.samples;
  d["fragility"] = fragility_dict(r.fragility);
  d["answer"] = answer_dict(r.answer);
  d["biaxial_columns"] = r.biaxial;
  py::list groups;
  for (const bldgeval::WarningGroup& g : r.warning_groups) {
    py::dict x;
    x["program"] = g.program;
    x["file"] = g.file;
    x["lines"] = g.lines;
    groups.append(x);
  }
  d["warning_groups"] = groups;
  d["demand_g"] = r.demand;
  // False for a stopped building too, so False alone does not mean that the demand is met.
  d["below_demand"] = r.ok && bldgeval::below_demand(s.PGA_max, r.demand);
  d["warnings"] = r.warnings;
  d["warning_lines"] = r.warning_lines;
  // Copied because the result is const here. The note about unreadable files goes last, after the
  // notes of the evaluation itself.
  std::vector<std::string> notes = r.notes;
  if (!e.files_note.empty()) notes.push_back(e.files_note);
  d["notes"] = notes;
  d["story_files"] = r.story_files;
  d["result_files"] = r.result_files;
  d["story_plots"] = r.story_plots;
  d["report_file"] = r.report_file;
  d["removed"] = r.removed;
  d["summary_text"] = bldgeval::summary_text(r);
  d["csv_row"] = bldgeval::csv_row(r);
  d["console"] = e.console;
  py::list floors, stories;
  // The two tables are created empty before this test and stored after it, so floor_table and
  // story_table are lists in both cases.
  if (e.has_report) {
    for (const bldgeval::FloorReport& f : e.report.floors) floors.append(floor_dict(f));
    for (const bldgeval::StoryReport& st : e.report.stories) stories.append(story_dict(st));
    d["roof_curve"] = roof_curve_dict(e.report.rows);
    d["drift_ratio_at_PGA_max"] = e.report.drift_at_PGA_max;
    d["min_Qu_over_W_floor"] = e.report.min_Qu_over_W_floor;
  } else {
    // An empty result file gives the curve's usual keys with empty lists, so code that plots the
    // columns needs no special case.
    d["roof_curve"] = roof_curve_dict({});
    d["drift_ratio_at_PGA_max"] = 0.0;
    d["min_Qu_over_W_floor"] = 0;
  }
  d["floor_table"] = floors;
  d["story_table"] = stories;
  std::vector<double> T, SD, SA;
  for (const rcplot::DemandPoint& p : e.demand) {
    T.push_back(p.T);
    SD.push_back(p.SD);
    SA.push_back(p.SA);
  }
  py::dict demand;
  demand["T_s"] = T;
  demand["SD_mm"] = SD;
  demand["SA_g"] = SA;
  d["demand_spectrum"] = demand;
  return d;
}

// A sample's row as a tuple that passes between processes unchanged (its PGA(max), a float, is
// exact as a Python float): (index, factors, ok, PGA_max, closing, first failure's floor and
// member, stop).
using RowTuple =
    std::tuple<long, std::vector<double>, bool, double, std::string, int, std::string, std::string>;

// The order here, in RowTuple and in row_of must stay the same. Swapping two fields of like type
// in one place would still compile and would silently mix up their values.
RowTuple row_tuple(const bldgeval::SampleRow& r) {
  return {r.index,
          r.factors,
          r.ok,
          double(r.PGA_max),
          r.closing,
          r.first_failure_floor,
          r.first_failure_member,
          r.stop};
}

bldgeval::SampleRow row_of(const RowTuple& t) {
  bldgeval::SampleRow r;
  // The PGA is skipped here because the tuple holds it as a double while the row holds a float. It
  // is narrowed explicitly below, which gives back the original float exactly, since row_tuple
  // only widened it.
  std::tie(r.index, r.factors, r.ok, std::ignore, r.closing, r.first_failure_floor,
           r.first_failure_member, r.stop) = t;
  r.PGA_max = float(std::get<3>(t));
  return r;
}

// Python bytes rather than str, because the serialized form is not to be decoded as text. Creating
// the object needs the GIL.
py::bytes outcome_bytes(const bldgeval::Outcome& o) { return py::bytes(bldgeval::serialized(o)); }

bldgeval::Outcome outcome_from(const py::bytes& b) {
  // An empty optional means that the bytes did not parse; Python sees this as a ValueError.
  std::optional<bldgeval::Outcome> o = bldgeval::deserialized(std::string(b));
  if (!o) throw py::value_error("not the bytes of a building's outcome");
  return *o;
}

std::vector<bldgeval::Outcome> outcomes_from(const std::vector<py::bytes>& list) {
  std::vector<bldgeval::Outcome> out;
  // The order of the list is kept. One entry that does not parse raises and discards the whole
  // list, so a caller never gets a partial batch.
  for (const py::bytes& b : list) out.push_back(outcome_from(b));
  return out;
}

// The outcome's fields a caller shows: its console text, standard error lines, summary and row.
py::dict outcome_dict(const bldgeval::Outcome& o) {
  py::dict d;
  d["ok"] = o.ok;
  d["complete"] = o.complete;
  d["console"] = o.console;
  d["errors"] = o.errors;
  d["summary"] = o.summary;
  d["row"] = o.row;
  d["building"] = o.entry.building;
  return d;
}

// bldgeval's command line with one more option, --scheduler ADDRESS, for the inventory command.
common::ProgramInfo inventory_info() {
  // A copy of bldgeval's own description is altered, so options added to bldgeval appear here by
  // themselves. parse_inventory_command and finish_inventory both parse with it, and therefore
  // read the same arguments alike.
  common::ProgramInfo info = bldgeval::program_info();
  info.name = "python3 -m rcqd.inventory";
  info.usage = "python3 -m rcqd.inventory [OPTION]... BUILDING...";
  info.summary =
      "Evaluates an inventory of buildings as bldgeval does, on the workers of a Dask cluster "
      "(or in this process without --scheduler): the same summary table, index page and tally.";
  info.options.insert(info.options.begin(),
                      {"scheduler", "ADDRESS",
                       "the Dask scheduler to evaluate on (tcp://HOST:PORT); without it the "
                       "buildings are evaluated in this process, --jobs at a time"});
  return info;
}

// The parsed command line: {"help": text} / {"version": text} / the command's fields; a usage
// error raises ValueError with the message bldgeval gives.
py::dict parse_inventory_command(const std::vector<std::string>& args) {
  const common::ProgramInfo info = inventory_info();
  common::Arguments a = common::parse_arguments(info, args);
  py::dict d;
  // Help is tested before version, so it wins when both are given. Either one returns before
  // command_of is called, and the dict then holds that single key.
  if (a.has("help")) {
    d["help"] = common::help_text(info);
    return d;
  }
  if (a.has("version")) {
    d["version"] = std::string("rcqd.inventory ") + common::suite_version();
    return d;
  }
  bldgeval::Command cmd = bldgeval::command_of(a);
  // the evaluation's options as arguments, for the workers; the batch's own stay here
  std::vector<std::string> options;
  // Each option is written back in the form options_of takes: demand with the value 0.35 becomes
  // --demand=0.35, and strict without a value becomes --strict. The four skipped names must stay
  // out, since options_of refuses the batch's options and bldgeval itself has no --scheduler.
  for (const auto& [name, value] : a.options) {
    if (name == "scheduler" || name == "jobs" || name == "summary" || name == "verbose") continue;
    options.push_back("--" + name + (value.empty() ? "" : "=" + value));
  }
  d["options"] = options;
  d["scheduler"] = a.value("scheduler", "");
  d["buildings"] = cmd.buildings;
  d["jobs"] = cmd.jobs;
  d["summary"] = cmd.summary;
  d["verbose"] = cmd.verbose;
  return d;
}

// The end of the inventory command (its whole command line, `args`) for the outcomes of its
// buildings: bldgeval's summary table, index page and tally; the exit status.
int finish_inventory(const std::vector<std::string>& args, const std::vector<py::bytes>& list) {
  // The outcomes are decoded before the batch is finished, so bytes that do not parse raise before
  // a table or page is written.
  std::vector<bldgeval::Outcome> outcomes = outcomes_from(list);
  // The command line is parsed afresh from the arguments, so no state has to be kept in the module
  // between parse_inventory_command and this call.
  bldgeval::Command cmd = bldgeval::command_of(common::parse_arguments(inventory_info(), args));
  int status = bldgeval::finish_batch(std::move(cmd), std::move(outcomes));
  // C's output buffers are separate from those of Python's sys.stdout and sys.stderr. Flushing
  // them here puts the tally out before anything Python prints after the call.
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

}  // namespace

// The name must match the file name of the extension, because Python looks up the module's init
// function by it.
PYBIND11_MODULE(_rcqd, m) {
  m.doc() =
      "The C++ side of the rcqd package: bldgeval's evaluation, its outcome for a batch and the "
      "batch's summary table and index page. Use the rcqd package, not this module.";

  m.attr("__version__") = common::suite_version();

  m.def(
      "evaluate",
      [](const std::string& building, const std::vector<std::string>& options, bool keep_console,
         int threads) {
        // The options are read while the GIL is still held, so a wrong one raises ValueError
        // before any evaluation starts.
        bldgeval::Options o = options_of(options, threads);
        Evaluated e;
        {
          // The arguments are already C++ values, so the evaluation needs no Python object. The
          // inner block ends before result_dict, which must hold the GIL again; if an exception
          // leaves the block, the guard's destructor takes the GIL back as well.
          py::gil_scoped_release release;
          e = evaluated(building, o, keep_console);
        }
        return result_dict(e);
      },
      py::arg("building"), py::arg("options"), py::arg("keep_console") = false,
      py::arg("threads") = 1,
      "Evaluates BUILDING as bldgeval does and returns what it found as a dict; never raises for "
      "a building that stops (its 'ok' is False and 'stop' says why).");

  m.def(
      "evaluation_options",
      [](const std::vector<std::string>& options) {
        bldgeval::Options o = options_of(options);
        py::dict d;
        d["biaxial"] = o.biaxial == 'Y';
        d["demand"] = o.demand;
        d["plots"] = o.plots;
        d["report"] = o.report;
        d["strict"] = o.strict;
        d["samples"] = o.sampling.samples;
        return d;
      },
      py::arg("options"),
      "The evaluation options that bldgeval's option arguments give (ValueError for a wrong "
      "one).");

  m.def(
      "sample_rows",
      [](const std::string& building, const std::vector<std::string>& options, long first,
         long count, int threads) {
        const bldgeval::Options opt = options_of(options, threads);
        std::vector<bldgeval::SampleRow> rows;
        {
          py::gil_scoped_release release;
          // One sampler serves the whole range, so the building is located and its inputs are set
          // up once per call, not once per sample. A failure in doing so ends the call without any
          // rows.
          const bldgeval::Sampler sampler(bldgeval::locate_building(building),
                                          bldgeval::sampling_options(opt));
          rows = bldgeval::sample_rows(sampler, first, count);
        }
        std::vector<RowTuple> out;
        for (const bldgeval::SampleRow& r : rows) out.push_back(row_tuple(r));
        return out;
      },
      py::arg("building"), py::arg("options"), py::arg("first"), py::arg("count"),
      py::arg("threads") = 1,
      "Samples FIRST ... FIRST + COUNT - 1 of BUILDING (those the options ask for) as bldgeval "
      "evaluates them, as tuples for evaluate_outcome's SAMPLED_ROWS; RuntimeError when the "
      "building's inputs cannot be read.");

  m.def(
      "evaluate_outcome",
      [](const std::string& building, const std::vector<std::string>& options, bool keep_console,
         int threads, const std::optional<std::vector<RowTuple>>& sampled_rows) {
        bldgeval::Options opt = options_of(options, threads);
        bldgeval::Outcome o;
        // Declared outside the GIL block because opt.sampled_rows keeps only a pointer to it; the
        // vector must outlive the call of evaluate.
        std::vector<bldgeval::SampleRow> rows;
        // None leaves the pointer unset, and the evaluation samples for itself. An empty list is
        // not None: it sets the pointer to an empty vector.
        if (sampled_rows) {
          for (const RowTuple& t : *sampled_rows) rows.push_back(row_of(t));
          opt.sampled_rows = &rows;
        }
        {
          py::gil_scoped_release release;
          std::string console = with_console(keep_console, [&](std::FILE* c) {
            opt.programs_console = c;
            o = bldgeval::outcome_of(bldgeval::evaluate(building, opt));
          });
          // Stored after with_console has returned, because the text is complete only once the
          // stream is closed. Without keep_console it is an empty string.
          o.console = console;
        }
        return outcome_bytes(o);
      },
      py::arg("building"), py::arg("options"), py::arg("keep_console") = false,
      py::arg("threads") = 1, py::arg("sampled_rows") = py::none(),
      "Evaluates BUILDING and returns bldgeval's outcome of it (console summary, summary table "
      "row, index entry) as bytes that pass between processes unchanged. SAMPLED_ROWS: the rows "
      "of every sample from sample_rows, in index order, for the samples file instead of "
      "sampling here.");

  m.def(
      "lost_outcome",
      [](const std::string& building, const std::string& why,
         const std::vector<std::string>& options) {
        bldgeval::Options opt = options_of(options);
        bldgeval::Outcome o;
        {
          // Removing the earlier run's files is disk work, so other Python threads may run
          // meanwhile.
          py::gil_scoped_release release;
          o = bldgeval::outcome_of(bldgeval::lost(building, why, opt));
        }
        return outcome_bytes(o);
      },
      py::arg("building"), py::arg("why"), py::arg("options"),
      "The outcome of a building whose evaluation was lost: stopped with WHY, the files of an "
      "earlier run removed as after a stop.");

  m.def(
      "outcome_fields", [](const py::bytes& b) { return outcome_dict(outcome_from(b)); },
      py::arg("outcome"), "The fields of an outcome's bytes: console, errors, summary, row.");

  m.def("csv_heading", &bldgeval::table_heading, py::arg("sampled") = false,
        "The heading line of bldgeval's summary table; with SAMPLED with the samples' columns.");

  m.def("building_keys", &bldgeval::building_keys, py::arg("building"),
        "The keys that keep a building with the others it must not be evaluated beside: its "
        "folder and each story curve file it names.");

  m.def("parse_inventory_command", &parse_inventory_command, py::arg("args"),
        "The inventory command line (bldgeval's options and --scheduler).");

  m.def("finish_inventory", &finish_inventory, py::arg("args"), py::arg("outcomes"),
        "After the buildings of the inventory command ARGS: the summary table, the index page "
        "and the tally as bldgeval writes them (on the process's standard output and error); "
        "returns bldgeval's exit status.");

  // The program's stops and usage errors as Python exceptions with its message.
  py::register_exception_translator([](std::exception_ptr p) {
    // pybind11 hands over the exception in flight, and rethrowing it is the way to learn its type.
    // A type not caught here leaves the lambda, and pybind11 passes it to the next translator,
    // ending with its own for the standard exceptions.
    try {
      if (p) std::rethrow_exception(p);
    } catch (const common::UsageError& e) {
      PyErr_SetString(PyExc_ValueError, e.what());
    } catch (const common::Stop& e) {
      // The message comes from stop_text, which evaluated also uses for its note on unreadable
      // files, so a stop reads the same in both places.
      PyErr_SetString(PyExc_RuntimeError, bldgeval::stop_text(e).c_str());
    }
  });
}
