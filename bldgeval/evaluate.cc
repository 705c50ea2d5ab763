#include "bldgeval/evaluate.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <set>

#include "bldgeval/assessment.h"
#include "bldgeval/report.h"
#include "bldgeval/report_data.h"
#include "bldgeval/report_figures.h"
#include "bldgpga/bldgpga.h"
#include "bldgpga/result_file.h"
#include "brickqd/brickqd.h"
#include "colqd/colqd.h"
#include "common/cli.h"
#include "common/console.h"
#include "common/files.h"
#include "common/reader.h"
#include "common/stop.h"
#include "common/text.h"
#include "rcplot/rcplot.h"
#include "storysum/storysum.h"
#include "wallqd/wallqd.h"

namespace bldgeval {
namespace fs = std::filesystem;
namespace {

// The pictures of the roof result: PNG and SVG of the pushover curve, the spectrum and the PGA.
constexpr size_t kResultPictures = 6;

// A file named as a program inside `folder` names it (an absolute name stands as it is).
std::string in_folder(const std::string& folder, const std::string& name) {
  return folder.empty() || (!name.empty() && name[0] == '/') ? name : folder + name;
}

bool is_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

using common::trimmed;

// What a file was before a step ran, to tell whether the step wrote it.
struct Stamp {
  bool exists = false;
  ino_t inode = 0;
  long long size = 0, seconds = 0, nanoseconds = 0;
  bool operator==(const Stamp&) const = default;
};

Stamp stamp_of(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, st.st_ino, (long long)st.st_size, (long long)st.st_mtim.tv_sec,
          (long long)st.st_mtim.tv_nsec};
}

// The text a program's warnings were written into, as "PROG: warning: TEXT\n" lines; the
// program's own error stream while it runs.
class WarningText {
 public:
  WarningText() : f_(::open_memstream(&buffer_, &size_)) {}
  ~WarningText() {
    if (f_ != nullptr) std::fclose(f_);
    std::free(buffer_);
  }
  WarningText(const WarningText&) = delete;
  WarningText& operator=(const WarningText&) = delete;
  // Without memory for the text the warnings go to standard error as they come.
  std::FILE* stream() const { return f_ != nullptr ? f_ : stderr; }
  std::string text() {
    if (f_ == nullptr) return "";
    std::fflush(f_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  std::FILE* f_;
};

// The evaluation of one located building: its stages, and what a stop leaves.
class Evaluation {
 public:
  Evaluation(const BuildingPath& b, const Options& o, BuildingResult& r)
      : b_(b), o_(o), r_(r), current_{"bldgeval", b.name, b.name + ".idx"} {
    console_ = o.programs_console;
    if (console_ == nullptr) {
      console_ = null_ = std::fopen("/dev/null", "w");
      if (null_ == nullptr) common::stop("\ncannot open /dev/null for the programs' console text");
    }
  }
  ~Evaluation() {
    if (null_ != nullptr) std::fclose(null_);
  }
  Evaluation(const Evaluation&) = delete;
  Evaluation& operator=(const Evaluation&) = delete;

  const Step& current() const { return current_; }
  // Reads the building file for the floors' story files and looks for their member files.
  void plan();
  void run();
  // The summation of one story, with the building's list of secondary members when it has one.
  void sum_story(const FloorPlan& p);
  // After a stop: removes what an earlier run left that would present its result as current.
  void remove_earlier_results();

 private:
  template <typename Run>
  auto step(const Step& s, std::vector<std::string> answers, Run run);
  void stop_on_warning() const;
  void draw_plots_and_report(const std::vector<std::string>& story_files,
                             const StoryFilesRead& read);
  std::string file(const std::string& name) const { return in_folder(b_.folder, name); }

  BuildingPath b_;
  const Options& o_;
  BuildingResult& r_;
  Step current_;
  std::vector<FloorPlan> plans_;
  bool planned_ = false;  // the floors' plans were read
  std::optional<storysum::SecondaryList> secondary_;
  std::FILE* console_ = nullptr;
  std::FILE* null_ = nullptr;
  Stamp ack_before_;  // the building program's check log before it ran
};

// Runs one program of the chain with its dialogue answers, in the building's folder; a stop names
// the program and its file. The program's warnings, also those before a stop, are kept.
template <typename Run>
auto Evaluation::step(const Step& s, std::vector<std::string> answers, Run run) {
  current_ = s;
  common::Console c(std::move(answers), console_);
  c.set_program(s.program);
  c.set_folder(b_.folder);
  WarningText warnings;
  c.set_err(warnings.stream());
  struct Keep {
    const common::Console& c;
    WarningText& text;
    BuildingResult& r;
    const Step& s;
    ~Keep() {
      r.warnings += c.warnings();
      std::string lines = text.text();
      r.warning_lines += lines;
      if (!lines.empty()) r.warning_groups.push_back({s.program, s.file, lines});
    }
  } keep{c, warnings, r_, s};
  return run(c);
}

// With --strict the first warning stops the building, as the step that gave it.
void Evaluation::stop_on_warning() const {
  if (!o_.strict || r_.warnings == 0) return;
  std::string first = r_.warning_lines.substr(0, r_.warning_lines.find('\n'));
  size_t lead = first.find(": warning: ");
  if (lead != std::string::npos) first = first.substr(lead + 11);
  throw common::Stop("\nwarning treated as an error: " + first);
}

void Evaluation::plan() {
  try {
    plans_ = plan_floors(b_);
    planned_ = true;
  } catch (const common::Stop&) {
    // A building file the floor list cannot be read from: the building program reports it.
  }
}

void Evaluation::sum_story(const FloorPlan& p) {
  const std::string& b = p.base;
  auto yn = [](bool y) { return std::string(y ? "Y" : "N"); };
  const Step s{"storysum", b, b + ".sum"};
  std::vector<std::string> answers = {b, yn(p.columns), yn(p.walls), yn(p.bricks)};
  if (!secondary_) return step(s, answers, storysum::run);
  const std::vector<storysum::SecondaryMember> marked =
      step(s, answers, [&](common::Console& c) { return storysum::run_with(c, *secondary_); });
  r_.secondary.members.insert(r_.secondary.members.end(), marked.begin(), marked.end());
}

void Evaluation::run() {
  plan();
  if (planned_) {
    current_ = {"bldgeval", b_.name, b_.name + ".sec"};
    secondary_ = read_building_list(b_.folder, b_.name, plans_);
    if (secondary_) r_.secondary.file = file(b_.name + ".sec");
  }
  std::vector<std::string> made_here;  // story curve files made in this run, as named in B.idx
  for (const FloorPlan& p : plans_) {
    if (!p.runs()) continue;
    const std::string& b = p.base;
    if (p.columns) step({"colqd", b, b + ".col"}, {b, std::string(1, o_.biaxial)}, colqd::run);
    stop_on_warning();
    if (p.walls) step({"wallqd", b, b + ".wal"}, {b}, wallqd::run);
    stop_on_warning();
    if (p.bricks) step({"brickqd", b, b + ".bwl"}, {b}, brickqd::run);
    stop_on_warning();
    sum_story(p);
    stop_on_warning();
    r_.story_files.push_back(file(p.story_file));
    made_here.push_back(p.story_file);
  }
  const std::string& name = b_.name;
  ack_before_ = stamp_of(file(name + ".ack"));
  bldgpga::Summary s = step({"bldgpga", name, name + ".idx"}, {name}, bldgpga::run);
  stop_on_warning();
  // the story curves as the building program read them, for the plots and the report
  StoryFilesRead read = std::move(s.story_files_read);
  s.story_files_read.clear();
  r_.summary = s;
  r_.summary.first_event = trimmed(s.first_event);
  find_governing_answer(s, r_.secondary);
  r_.closing = bldgpga::closing_reason(s.stop_code);
  r_.result_files = {file(s.rpd_file), file(s.ack_file)};
  current_ = {"bldgeval", name, name + ".idx"};
  assess_building(b_, plans_, o_, r_);
  stop_on_warning();
  r_.ok = true;
  current_ = {"rcplot", name, name + ".rpd"};
  if (o_.plots || o_.report) draw_plots_and_report(made_here, read);
}

// Reads the result and the files it was made from once, for the plots and the report; then draws
// the roof result's pictures and those of the story curves made in this run, and writes the report
// page. A picture that cannot be drawn leaves a note, the result stands; a page that cannot be
// written leaves a note, the result stands and the run ends with exit status 1.
void Evaluation::draw_plots_and_report(const std::vector<std::string>& stories,
                                       const StoryFilesRead& read) {
  std::optional<ReportData> d;
  std::string unread;
  try {
    d = gather_report(b_.folder, b_.name, r_, o_.report, read);
  } catch (const std::exception& e) {
    unread = stop_text(e);
  }
  if (o_.plots) {
    try {
      if (!d) throw common::Stop("\n" + unread);
      std::vector<std::string> pictures =
          rcplot::draw_figures(building_figures(*d, b_.folder, stories));
      for (size_t i = 0; i < pictures.size(); ++i)
        (i < kResultPictures ? r_.result_files : r_.story_plots).push_back(pictures[i]);
    } catch (const std::exception& e) {
      r_.notes.push_back("plots not drawn: " + stop_text(e));
    }
  }
  if (o_.report) {
    try {
      if (!d) throw common::Stop("\n" + unread);
      d->result = r_;
      write_report(b_.folder, b_.name, *d);
      r_.report_file = file(report_file_name(b_.name));
    } catch (const std::exception& e) {
      r_.notes.push_back("report not written: " + stop_text(e));
      r_.complete = false;
    }
  }
}

void Evaluation::remove_earlier_results() {
  const std::string& name = b_.name;
  std::vector<std::string> stale = {name + ".rpd"};
  // the building program's check log, when this run wrote it, tells of the stop
  if (current_.program != "bldgpga" || stamp_of(file(name + ".ack")) == ack_before_)
    stale.push_back(name + ".ack");
  for (const std::string& f : rcplot::output_files(name + ".rpd")) stale.push_back(f);
  for (const std::string& f : report_files(name)) stale.push_back(f);
  for (const FloorPlan& p : plans_)
    if (p.runs())
      for (const std::string& f : rcplot::output_files(p.story_file)) stale.push_back(f);
  std::set<std::string> seen;
  for (const std::string& f : stale) {
    std::error_code ec;
    if (seen.insert(f).second && fs::remove(file(f), ec)) r_.removed.push_back(file(f));
  }
}

// The message of whatever ended the evaluation.
std::string message_of(const std::exception& e) {
  if (dynamic_cast<const common::Stop*>(&e) != nullptr) return stop_text(e);
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "not enough memory";
  return "unexpected error: " + stop_text(e);
}

// Runs `body` on a building that is to end stopped or evaluated; whatever it throws becomes the
// stop of the step it was in, and the files of an earlier run are removed after a stop.
template <typename Body>
BuildingResult evaluation_of(const std::string& building, const Options& options, Body body) {
  BuildingResult r;
  r.building = building;
  r.demand = options.demand;
  std::optional<Evaluation> e;
  r.failed_step = {"bldgeval", building, building};
  try {
    BuildingPath b = locate_building(building);
    r.building = b.shown();
    r.failed_step = {"bldgeval", b.name, b.name + ".idx"};
    e.emplace(b, options, r);
    body(*e, r);
  } catch (const std::exception& x) {
    r.ok = false;
    r.message = message_of(x);
  } catch (...) {
    r.ok = false;
    r.message = "unexpected error";
  }
  if (!r.ok && e) {
    r.failed_step = e->current();
    try {
      e->remove_earlier_results();
    } catch (...) {
      r.notes.push_back("the files of an earlier run could not all be removed");
    }
  }
  return r;
}

}  // namespace

std::string stop_text(const std::exception& e) {
  // error_line's form for standard error, without a program in front and the line end
  std::string line = common::error_line("", e);
  return trimmed(line.substr(std::min<size_t>(2, line.size())));
}

BuildingPath locate_building(const std::string& given) {
  if (given.empty()) throw common::Stop("\nthe building's name is empty");
  std::error_code ec;
  bool folder_named = given.back() == '/';
  if (!folder_named && !is_file(given + ".idx") && fs::is_directory(given, ec)) folder_named = true;
  if (!folder_named) {
    std::string base = common::base_name(given, {".idx"});
    size_t slash = base.find_last_of('/');
    if (slash == std::string::npos) return {"", base};
    return {base.substr(0, slash + 1), base.substr(slash + 1)};
  }
  std::string folder = given.back() == '/' ? given : given + "/";
  std::vector<std::string> found;
  fs::directory_iterator it(folder, ec);
  if (ec) throw common::Stop("\n Folder <" + folder + "> open failed.", ec.message());
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    const std::string f = it->path().filename().string();
    if (f.size() > 4 && ends_with(f, ".idx") && is_file(folder + f)) found.push_back(f);
  }
  if (ec) throw common::Stop("\n Folder <" + folder + "> open failed.", ec.message());
  std::sort(found.begin(), found.end());
  if (found.empty())
    throw common::Stop("\nfolder <" + folder + "> holds no building file (NAME.idx)");
  if (found.size() > 1) {
    std::string list;
    for (const std::string& f : found) list += (list.empty() ? "" : ", ") + f;
    throw common::Stop("\nfolder <" + folder + "> holds several building files (" + list +
                       "): name one, e.g. " + folder + found[0].substr(0, found[0].size() - 4));
  }
  return {folder, found[0].substr(0, found[0].size() - 4)};
}

std::vector<FloorPlan> plan_floors(const BuildingPath& b) {
  std::vector<FloorPlan> plans;
  const std::string idx_name = b.name + ".idx";
  common::TextReader idx(in_folder(b.folder, idx_name), idx_name);
  int n = idx.read_int("the number of floors");
  std::set<std::string> seen;
  for (int i = 1; i <= n; ++i) {
    idx.set_context("floor " + std::to_string(i));
    FloorPlan p;
    p.story_file = idx.read_word("the story curve file name");
    idx.read_float("the floor mass");
    idx.read_float("the floor height");
    if (!seen.insert(p.story_file).second) continue;  // a story used for several floors runs once
    if (p.story_file.size() > 4 && ends_with(p.story_file, ".sum")) {
      p.base = p.story_file.substr(0, p.story_file.size() - 4);
      p.columns = is_file(in_folder(b.folder, p.base + ".col"));
      p.walls = is_file(in_folder(b.folder, p.base + ".wal"));
      p.bricks = is_file(in_folder(b.folder, p.base + ".bwl"));
    }
    plans.push_back(p);
  }
  return plans;
}

BuildingResult evaluate(const std::string& building, const Options& options) {
  return evaluation_of(building, options, [](Evaluation& e, BuildingResult&) { e.run(); });
}

BuildingResult lost(const std::string& building, const std::string& why, const Options& options) {
  return evaluation_of(building, options, [&](Evaluation& e, BuildingResult&) {
    e.plan();
    throw common::Stop("\n" + why);
  });
}

}  // namespace bldgeval
