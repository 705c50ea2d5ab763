#include "bldgeval/evaluate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <new>
#include <optional>
#include <set>
#include <sstream>

#include "bldgeval/assessment.h"
#include "bldgeval/biaxial.h"
#include "bldgeval/report.h"
#include "bldgeval/report_data.h"
#include "bldgeval/report_figures.h"
#include "bldgeval/sampling.h"
#include "bldgpga/bldgpga.h"
#include "brickqd/brickqd.h"
#include "colqd/colqd.h"
#include "common/cli.h"
#include "common/console.h"
#include "common/files.h"
#include "common/reader.h"
#include "common/stop.h"
#include "common/text.h"
#include "curvepga/curvepga.h"
#include "formats/building_file.h"
#include "formats/pushover_file.h"
#include "formats/result_file.h"
#include "rcplot/rcplot.h"
#include "storysum/storysum.h"
#include "wallqd/wallqd.h"

namespace bldgeval {
namespace fs = std::filesystem;
namespace {

// The pictures of the roof result: PNG and SVG of the pushover curve, the spectrum and the PGA.
constexpr size_t kResultPictures = 6;

using chain::Id;
using chain::program;

// The building file NAME.idx of the building NAME.
std::string building_file(const std::string& name) { return program(Id::bldgpga).input_of(name); }

// The run function of each program of the chain; bldgpga's gives the building's summary besides
// and is called as it stands.
using RunFunction = void (*)(common::Console&, common::Folder&);
RunFunction run_function(Id id) {
  switch (id) {
    case Id::colqd:
      return colqd::run;
    case Id::wallqd:
      return wallqd::run;
    case Id::brickqd:
      return brickqd::run;
    case Id::storysum:
      return storysum::run;
    case Id::curvepga:
      return curvepga::run;
    case Id::bldgpga:
      break;
  }
  return nullptr;
}

// A file named as a program inside `folder` names it (an absolute name stands as it is).
std::string in_folder(const std::string& folder, const std::string& name) {
  return folder.empty() || (!name.empty() && name[0] == '/') ? name : folder + name;
}

bool is_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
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

// The lock that one evaluation at a time holds on a building's folder: an flock on the file
// .bldgeval.lock in it, made when taken and removed when let go (a run that finds the file it
// locked removed or replaced by the time it holds it takes the new one). A second run on the
// folder waits, saying so on standard error.
class FolderLock {
 public:
  FolderLock(const std::string& folder, const std::string& shown) {
    const std::string path = in_folder(folder, kLockFile);
    bool said = false;
    for (;;) {
      fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
      if (fd_ < 0)
        throw common::Stop("\nthe lock file <" + path + "> cannot be made.", std::strerror(errno));
      if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (!said)
          std::fprintf(stderr,
                       "bldgeval: %s: waiting for another run that evaluates a building in its "
                       "folder (%s is locked)\n",
                       shown.c_str(), path.c_str());
        said = true;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
      }
      struct stat held, now;
      if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &now) == 0 &&
          held.st_dev == now.st_dev && held.st_ino == now.st_ino) {
        path_ = path;
        return;
      }
      ::close(fd_);  // let go by a run that removed it: take the one there now
    }
  }
  ~FolderLock() {
    ::unlink(path_.c_str());
    ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  static constexpr const char* kLockFile = ".bldgeval.lock";

 private:
  int fd_ = -1;
  std::string path_;
};

// The evaluation of one located building: its stages, and what a stop leaves.
class Evaluation {
 public:
  Evaluation(const BuildingPath& b, const Options& o, BuildingResult& r)
      : b_(b), o_(o), r_(r), current_{"bldgeval", b.name, building_file(b.name)} {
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
  void note_biaxial_columns(const std::string& base);
  void run();
  // The summation of one story, with the building's list of secondary members when it has one.
  void sum_story(const FloorPlan& p);
  // After a stop: removes what an earlier run left that would present its result as current.
  void remove_earlier_results();
  // The message of a stop as the summary, the table and the index show it: the bytes a reader
  // quotes from a story file named outside the building's folder (it may be any file: /etc/passwd)
  // are left out.
  std::string shown(const std::string& message) const;

 private:
  // The program's dialogue answers, as its entry in the chain's table lists them, for the files
  // `base` (of the floor `p`, for the story summation's).
  std::vector<std::string> answers(const chain::Program& prog, const std::string& base,
                                   const FloorPlan* p) const;
  template <typename Run>
  auto step(const chain::Program& prog, const std::string& base, const FloorPlan* p, Run run);
  // The roof program of the building: bldgpga, or curvepga for a supplied pushover curve.
  const chain::Program& roof() const { return program(supplied_ ? Id::curvepga : Id::bldgpga); }
  // Removes the earlier report page and pictures of the building (the page first); stops when one
  // cannot be removed, as it would then stand beside the new result.
  void remove_presentation();
  void run_supplied_curve();
  void finish(bldgpga::Summary& s, const std::vector<std::string>& made_here);
  // Removes those of `names` (in the folder) that are there and not folders, in that order, each
  // listed in r_.removed; then stops when one could not be removed.
  void remove_files(const std::vector<std::string>& names);
  void stop_on_warning() const;
  void draw_plots_and_report(const std::vector<std::string>& story_files,
                             const StoryFilesRead& read);
  void sample();
  std::string file(const std::string& name) const { return in_folder(b_.folder, name); }

  BuildingPath b_;
  const Options& o_;
  BuildingResult& r_;
  Step current_;
  std::vector<FloorPlan> plans_;
  MemberFilesRead members_read_;  // the member curve files the answer read, for the report
  bool planned_ = false;          // the floors' plans were read
  std::optional<storysum::SecondaryList> secondary_;
  std::FILE* console_ = nullptr;
  std::FILE* null_ = nullptr;
  Stamp ack_before_;       // the building program's check log before it ran
  bool supplied_ = false;  // the building file gives the pushover curve (curvepga's)
};

std::vector<std::string> Evaluation::answers(const chain::Program& prog, const std::string& base,
                                             const FloorPlan* p) const {
  std::array<bool, 3> members{};
  if (p != nullptr)
    for (size_t i = 0; i < members.size(); ++i)
      members[i] = p->member_input(chain::kMemberPrograms[i]);
  return chain::answers(prog, base, o_.biaxial, members);
}

// Runs one program of the chain with its dialogue answers, in the building's folder; a stop names
// the program and its file. The program's warnings, also those before a stop, are kept.
template <typename Run>
auto Evaluation::step(const chain::Program& prog, const std::string& base, const FloorPlan* p,
                      Run run) {
  current_ = {std::string(prog.name), base, prog.stop_file_of(base)};
  const Step& s = current_;
  common::Console c(answers(prog, base, p), console_);
  c.set_program(s.program);
  common::DiskFolder folder(b_.folder, o_.force);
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
  return run(c, folder);
}

// The story's columns computed with biaxial bending, from its check log.
void Evaluation::note_biaxial_columns(const std::string& base) {
  std::ifstream in(file(program(Id::colqd).check_log_of(base)), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string columns = biaxial_columns(text.str());
  if (!columns.empty()) r_.biaxial.push_back(base + ": " + columns);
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
  // what is not a regular file would block a reader (a FIFO) or is no input: refused before
  // anything runs
  for (const std::string& f : {building_file(b_.name), b_.name + ".sec"})
    refuse_irregular(file(f), f);
  supplied_ = gives_pushover_curve(b_);
  if (supplied_) return;
  try {
    plans_ = plan_floors(b_, o_.shared_stories);
    planned_ = true;
  } catch (const common::Stop&) {
    // A building file the floor list cannot be read from: the building program reports it.
  }
  for (const FloorPlan& p : plans_) {
    refuse_irregular(file(p.story_file), p.story_file);
    if (!p.base.empty()) {
      std::vector<std::string> inputs;
      for (Id m : chain::kMemberPrograms) inputs.push_back(program(m).input_of(p.base));
      for (Id m : chain::kMemberPrograms)
        if (!program(m).side_input.empty()) inputs.push_back(program(m).side_input_of(p.base));
      for (const std::string& f : inputs) refuse_irregular(file(f), f);
    }
    if (p.outside && !o_.shared_stories) {
      r_.warning_lines += "warning: story curve " + p.story_file +
                          " lies outside the building's folder: read as it stands; no program "
                          "runs for it and nothing is drawn or removed there "
                          "(--shared-stories allows it)\n";
      ++r_.warnings;
    }
  }
}

void Evaluation::sum_story(const FloorPlan& p) {
  const chain::Program& sum = program(Id::storysum);
  if (!secondary_) return step(sum, p.base, &p, run_function(Id::storysum));
  const std::vector<storysum::SecondaryMember> marked = step(
      sum, p.base, &p,
      [&](common::Console& c, common::Folder& f) { return storysum::run_with(c, f, *secondary_); });
  r_.secondary.members.insert(r_.secondary.members.end(), marked.begin(), marked.end());
}

void Evaluation::run() {
  plan();
  if (supplied_) return run_supplied_curve();
  if (planned_) {
    current_ = {"bldgeval", b_.name, b_.name + ".sec"};
    secondary_ = read_building_list(b_.folder, b_.name, plans_);
    if (secondary_) r_.secondary.file = file(b_.name + ".sec");
  }
  std::vector<std::string> made_here;  // story curve files made in this run, as named in B.idx
  for (const FloorPlan& p : plans_) {
    if (!p.runs()) continue;
    for (Id m : chain::kMemberPrograms) {
      if (p.member_input(m)) {
        step(program(m), p.base, &p, run_function(m));
        if (m == Id::colqd) note_biaxial_columns(p.base);
      }
      stop_on_warning();
    }
    sum_story(p);
    stop_on_warning();
    r_.story_files.push_back(file(p.story_file));
    made_here.push_back(p.story_file);
  }
  const std::string& name = b_.name;
  // An interrupted run never shows an earlier page or picture beside the new roof result.
  remove_presentation();
  ack_before_ = stamp_of(file(roof().check_log_of(name)));
  bldgpga::Summary s = step(roof(), name, nullptr, bldgpga::run);
  stop_on_warning();
  finish(s, made_here);
}

// The roof result made: kept in the result, drawn and reported.
void Evaluation::finish(bldgpga::Summary& s, const std::vector<std::string>& made_here) {
  const std::string& name = b_.name;
  // the story curves as the building program read them, for the plots and the report
  StoryFilesRead read = std::move(s.story_files_read);
  s.story_files_read.clear();
  r_.summary = s;
  r_.summary.first_event = trimmed(s.first_event);
  find_governing_answer(s, r_.secondary);
  r_.closing = r_.supplied_curve ? "the supplied pushover curve evaluated to its last point"
                                 : formats::closing_reason(formats::StopCode(s.stop_code));
  r_.result_files = {file(s.rpd_file), file(s.ack_file)};
  current_ = {"bldgeval", name, building_file(name)};
  assess_building(b_, plans_, o_, r_, &members_read_);
  stop_on_warning();
  r_.ok = true;
  if (o_.sampling.samples > 0) sample();
  current_ = {"rcplot", name, roof().result_of(name)};
  if (o_.plots || o_.report) draw_plots_and_report(made_here, read);
  // what of the earlier presentation this run did not write again (--no-report, --no-plots, a
  // picture or page that could not be written) is said
  std::vector<std::string> gone;
  for (const std::string& f : r_.removed)
    if (std::error_code ec; !fs::exists(fs::symlink_status(f, ec))) gone.push_back(f);
  r_.removed = gone;
  if (!gone.empty()) {
    std::string list;
    for (const std::string& f : gone) list += (list.empty() ? "" : " ") + f;
    r_.notes.push_back("removed " + list + " (an earlier run's, not written again)");
  }
}

// A building file that gives the pushover curve: curvepga makes the result, drawn and reported
// as the building program's.
void Evaluation::run_supplied_curve() {
  const std::string& name = b_.name;
  r_.supplied_curve = true;
  remove_presentation();
  const chain::Program& supplied = roof();
  ack_before_ = stamp_of(file(supplied.check_log_of(name)));
  step(supplied, name, nullptr, run_function(Id::curvepga));
  current_ = {"bldgeval", name, supplied.result_of(name)};
  common::TextReader idx(file(supplied.input_of(name)), supplied.input_of(name));
  const formats::PushoverInput input = formats::read_pushover_file(idx);
  bldgpga::Summary s = supplied_curve_summary(file(supplied.result_of(name)), int(input.m.size()));
  s.damping = input.damping;
  s.rpd_file = supplied.result_of(name);
  s.ack_file = supplied.check_log_of(name);
  finish(s, {});
}

void Evaluation::remove_presentation() {
  const std::string& name = b_.name;
  std::vector<std::string> stale = report_files(name);
  for (const std::string& f : rcplot::output_files(roof().result_of(name))) stale.push_back(f);
  for (const FloorPlan& p : plans_)
    if (p.runs())
      for (const std::string& f : rcplot::output_files(p.story_file)) stale.push_back(f);
  remove_files(stale);
}

void Evaluation::remove_files(const std::vector<std::string>& names) {
  std::set<std::string> seen(r_.removed.begin(), r_.removed.end());
  std::optional<common::Stop> failed;
  for (const std::string& f : names) {
    std::error_code ec;
    if (!seen.insert(file(f)).second || fs::is_directory(fs::symlink_status(file(f), ec))) continue;
    if (fs::remove(file(f), ec)) r_.removed.push_back(file(f));
    if (ec && !failed)
      failed.emplace("\n" + file(f) + ": cannot remove the earlier file.", ec.message());
  }
  if (failed) throw *failed;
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
    d = gather_report(b_.folder, b_.name, r_, o_.encoding, o_.report, read, members_read_);
  } catch (const std::exception& e) {
    unread = stop_text(e);
  }
  if (o_.plots) {
    try {
      if (!d) throw common::Stop("\n" + unread);
      std::vector<std::string> pictures =
          rcplot::draw_figures(building_figures(*d, b_.folder, stories), o_.force);
      for (size_t i = 0; i < pictures.size(); ++i)
        (i < kResultPictures ? r_.result_files : r_.story_plots).push_back(pictures[i]);
    } catch (const std::exception& e) {
      r_.notes.push_back("plots not drawn: " + stop_text(e));
    }
  }
  if (o_.report) {
    try {
      if (!d) throw common::Stop("\n" + unread);
      // what the run added since the gathering
      d->result.result_files = r_.result_files;
      d->result.story_plots = r_.story_plots;
      d->result.notes = r_.notes;
      write_report(b_.folder, b_.name, *d, o_.force);
      r_.report_file = file(report_file_name(b_.name));
    } catch (const std::exception& e) {
      r_.notes.push_back("report not written: " + stop_text(e));
      r_.complete = false;
    }
  }
}

// Samples the strengths and masses after the evaluation, which stands as it is; samples that
// cannot be written leave a note and the run ends with exit status 1.
void Evaluation::sample() {
  const SamplingOptions s = sampling_options(o_);
  try {
    r_.fragility =
        o_.sampled_rows != nullptr ? write_samples(b_, s, *o_.sampled_rows) : write_samples(b_, s);
    r_.result_files.push_back(r_.fragility->samples_file);
  } catch (const std::exception& e) {
    r_.notes.push_back("samples not written: " + stop_text(e));
    r_.complete = false;
  }
}

void Evaluation::remove_earlier_results() {
  const std::string& name = b_.name;
  std::vector<std::string> stale = {roof().result_of(name), samples_file_name(name)};
  // the building program's check log, when this run wrote it, tells of the stop
  if ((current_.program != program(Id::bldgpga).name &&
       current_.program != program(Id::curvepga).name) ||
      stamp_of(file(roof().check_log_of(name))) == ack_before_)
    stale.push_back(roof().check_log_of(name));
  for (const std::string& f : rcplot::output_files(roof().result_of(name))) stale.push_back(f);
  for (const std::string& f : report_files(name)) stale.push_back(f);
  for (const FloorPlan& p : plans_)
    if (p.runs())
      for (const std::string& f : rcplot::output_files(p.story_file)) stale.push_back(f);
  remove_files(stale);
}

// The folders an evaluation of `b` writes in, each once and in one order for every run (so that
// two runs never wait for each other): the building's, and with shared stories those of the story
// curves named outside it.
std::vector<std::string> folders_written(const BuildingPath& b, const Options& o) {
  std::error_code ec;
  auto normal = [&](const std::string& f) {
    fs::path p = fs::weakly_canonical(fs::absolute(f.empty() ? "." : f, ec), ec);
    return (ec ? fs::path(f) : p).string() + "/";
  };
  std::set<std::string> folders = {normal(b.folder)};
  if (o.shared_stories) {
    std::vector<FloorPlan> plans;
    try {
      plans = plan_floors(b, true);
    } catch (const common::Stop&) {
      // the evaluation says why
    }
    for (const FloorPlan& p : plans)
      if (p.outside && p.runs())
        folders.insert(normal(fs::path(in_folder(b.folder, p.story_file)).parent_path().string()));
  }
  return {folders.begin(), folders.end()};
}

std::string Evaluation::shown(const std::string& message) const {
  for (const FloorPlan& p : plans_) {
    if (!p.outside || !message.starts_with(p.story_file + ":")) continue;
    std::string m = message.substr(0, p.story_file.size());
    bool quoted = false;
    for (size_t i = p.story_file.size(); i < message.size(); ++i) {
      if (message[i] == '\'') {
        m += quoted ? "...'" : "'";
        quoted = !quoted;
      } else if (!quoted) {
        m += message[i];
      }
    }
    return m;
  }
  return message;
}

// The message of whatever ended the evaluation.
std::string message_of(const std::exception& e) {
  if (dynamic_cast<const common::Stop*>(&e) != nullptr) return stop_text(e);
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "not enough memory";
  return "unexpected error: " + stop_text(e);
}

// Runs `body` on a building that is to end stopped or evaluated; whatever it throws becomes the
// stop of the step it was in, and the files of an earlier run are removed after a stop. With
// `lock`, the folders it writes in are locked while it runs.
template <typename Body>
BuildingResult evaluation_of(const std::string& building, const Options& options, bool lock,
                             Body body) {
  BuildingResult r;
  r.building = building;
  r.demand = options.demand;
  r.samples = options.sampling.samples;
  std::list<FolderLock> locks;
  std::optional<Evaluation> e;
  r.failed_step = {"bldgeval", building, building};
  try {
    BuildingPath b = locate_building(building);
    r.building = b.shown();
    r.failed_step = {"bldgeval", b.name, building_file(b.name)};
    // Nothing there to evaluate: no program runs and nothing of the name is removed.
    std::error_code ec;
    if (!fs::exists(in_folder(b.folder, building_file(b.name)), ec) && !ec)
      throw common::Stop("\nno building file " + building_file(b.shown()));
    if (lock)
      for (const std::string& folder : folders_written(b, options))
        locks.emplace_back(folder, b.shown());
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
    r.message = e->shown(r.message);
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

SamplingOptions sampling_options(const Options& options) {
  SamplingOptions s = options.sampling;
  s.biaxial = options.biaxial;
  s.demand = options.demand;
  return s;
}

BuildingPath locate_building(const std::string& given) {
  if (given.empty()) throw common::Stop("\nthe building's name is empty");
  std::error_code ec;
  bool folder_named = given.back() == '/';
  if (!folder_named && !is_file(building_file(given)) && fs::is_directory(given, ec))
    folder_named = true;
  if (!folder_named) {
    std::string base = common::base_name(given, {chain::kBuildingFile.data()});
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
    if (!chain::base_of(f, chain::kBuildingFile).empty() && is_file(folder + f)) found.push_back(f);
  }
  if (ec) throw common::Stop("\n Folder <" + folder + "> open failed.", ec.message());
  std::sort(found.begin(), found.end());
  if (found.empty())
    throw common::Stop("\nfolder <" + folder + "> holds no building file (NAME.idx)");
  if (found.size() > 1) {
    std::string list;
    for (const std::string& f : found) list += (list.empty() ? "" : ", ") + f;
    throw common::Stop("\nfolder <" + folder + "> holds several building files (" + list +
                       "): name one, e.g. " + folder +
                       chain::base_of(found[0], chain::kBuildingFile));
  }
  return {folder, chain::base_of(found[0], chain::kBuildingFile)};
}

bool gives_pushover_curve(const BuildingPath& b) {
  const std::string idx_name = building_file(b.name);
  const std::string path = in_folder(b.folder, idx_name);
  if (!is_file(path)) return false;
  try {
    common::TextReader idx(path, idx_name);
    return formats::holds_pushover_curve(idx);
  } catch (const common::Stop&) {
    return false;
  }
}

bldgpga::Summary supplied_curve_summary(const std::string& rpd, int floors) {
  formats::ResultFile f = formats::read_result_file(rpd);
  bldgpga::Summary s;
  s.floors = floors;
  s.points = int(f.rows.size());
  s.Q_max = f.Q_max;
  s.SA_max = f.SA_max;
  s.PGA_max = f.PGA_max;
  s.T_max = f.T_max;
  s.damping_max = float(double(f.damping_max) / 100);
  s.stop_code = 'N';  // every point of the supplied curve is evaluated
  for (size_t i = 0; i < f.rows.size(); ++i) {
    const formats::ResultRow& row = f.rows[i];
    if (row.PGA != f.PGA_max) continue;
    s.at_PGA_max = {
        int(i) + 1, row.disp, row.Q, row.SD, row.SA, row.T, float(double(row.damping) / 100),
        row.CD};
    break;
  }
  return s;
}

bool inside_folder(const std::string& folder, const std::string& name) {
  std::error_code ec;
  fs::path top = fs::absolute(folder.empty() ? "." : folder, ec).lexically_normal();
  if (ec) return false;
  if (!top.has_filename()) top = top.parent_path();  // "/a/b/" as "/a/b"
  fs::path target = (name.starts_with('/') ? fs::path(name) : top / name).lexically_normal();
  fs::path rel = target.lexically_relative(top);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

void refuse_irregular(const std::string& path, const std::string& name) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    throw common::Stop("\n" + name + ": not a regular file");
}

std::vector<FloorPlan> plan_floors(const BuildingPath& b, bool shared_stories) {
  std::vector<FloorPlan> plans;
  const std::string idx_name = building_file(b.name);
  refuse_irregular(in_folder(b.folder, idx_name), idx_name);
  if (gives_pushover_curve(b)) return plans;
  common::TextReader idx(in_folder(b.folder, idx_name), idx_name);
  std::set<std::string> seen;
  for (const formats::FloorLine& floor : formats::read_building_floors(idx)) {
    FloorPlan p;
    p.story_file = floor.file;
    if (!seen.insert(p.story_file).second) continue;  // a story used for several floors runs once
    p.outside = !inside_folder(b.folder, p.story_file);
    const std::string base = chain::base_of(p.story_file, chain::kStoryFile);
    if (!base.empty() && (!p.outside || shared_stories)) {
      p.base = base;
      auto given = [&](Id m) { return is_file(in_folder(b.folder, program(m).input_of(base))); };
      p.columns = given(Id::colqd);
      p.walls = given(Id::wallqd);
      p.bricks = given(Id::brickqd);
    }
    plans.push_back(p);
  }
  return plans;
}

BuildingResult evaluate(const std::string& building, const Options& options) {
  return evaluation_of(building, options, true, [](Evaluation& e, BuildingResult&) { e.run(); });
}

BuildingResult lost(const std::string& building, const std::string& why, const Options& options) {
  // Not locked: the batch that calls this must not wait while its other workers write to it (the
  // building's folder is no other worker's; the lock of its dead worker went with it).
  return evaluation_of(building, options, false, [&](Evaluation& e, BuildingResult&) {
    try {
      e.plan();
    } catch (const common::Stop&) {
      // the files of the floors it could plan are removed; the reason stays the worker's
    }
    throw common::Stop("\n" + why);
  });
}

}  // namespace bldgeval
