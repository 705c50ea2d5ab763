#include "bldgeval/evaluate.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "bldgeval/report.h"
#include "bldgpga/bldgpga.h"
#include "brickqd/brickqd.h"
#include "colqd/colqd.h"
#include "common/console.h"
#include "common/reader.h"
#include "common/stop.h"
#include "rcplot/rcplot.h"
#include "storysum/storysum.h"
#include "wallqd/wallqd.h"

namespace bldgeval {
namespace fs = std::filesystem;
namespace {

// Runs the evaluation inside the building's folder and returns to the caller's folder after it.
class FolderGuard {
 public:
  explicit FolderGuard(const fs::path& dir) {
    if (dir.empty()) return;
    back_ = ::open(".", O_RDONLY | O_DIRECTORY);
    if (::chdir(dir.c_str()) != 0) {
      ::close(back_);
      back_ = -1;
      common::stop("\n Folder <%s> open failed.", dir.c_str());
    }
  }
  ~FolderGuard() {
    if (back_ >= 0) {
      if (::fchdir(back_) != 0) std::perror("bldgeval: cannot return to the starting folder");
      ::close(back_);
    }
  }
  FolderGuard(const FolderGuard&) = delete;
  FolderGuard& operator=(const FolderGuard&) = delete;

 private:
  int back_ = -1;
};

bool exists(const std::string& name) { return fs::is_regular_file(name); }

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

const char* closing_of(char stop_code) {
  switch (stop_code) {
    case 'S':
      return "Caculation terminated by Shear Failure.";
    case 'F':
      return "Caculation terminated by Strength Degrading to 80% of Maximum.";
    default:
      return "Caculation terminated Naturally.";
  }
}

// Runs one program of the chain with its dialogue answers; a stop names the program and its file.
// The program's warnings, also those before a stop, are added to `warnings`.
template <typename Run>
auto run_step(const Step& step, std::vector<std::string> answers, std::FILE* console, Run run,
              Step& current, int& warnings) {
  current = step;
  common::Console c(std::move(answers), console);
  c.set_program(step.program);
  struct Count {
    const common::Console& c;
    int& warnings;
    ~Count() { warnings += c.warnings(); }
  } count{c, warnings};
  return run(c);
}

// Draws the roof result's pictures and those of the story curves made in this run; a picture that
// cannot be drawn leaves a note.
void draw_plots(const fs::path& dir, const bldgpga::Summary& s,
                const std::vector<std::string>& story_files, BuildingResult& r) {
  try {
    for (const std::string& f : rcplot::plot_file(s.rpd_file))
      r.result_files.push_back((dir / f).string());
    for (const std::string& story : story_files)
      for (const std::string& f : rcplot::plot_file(story))
        r.story_plots.push_back((dir / f).string());
  } catch (const common::Stop& e) {
    r.notes.push_back("plots not drawn: " + trimmed(e.what()));
  }
}

// Writes the report page; a page that cannot be written leaves a note, the result stands.
void write_report_of(const fs::path& dir, const std::string& name, BuildingResult& r) {
  try {
    write_report("", name, r);
    r.report_file = (dir / report_file_name(name)).string();
  } catch (const common::Stop& e) {
    r.notes.push_back("report not written: " + trimmed(e.what()));
  }
}

}  // namespace

std::vector<FloorPlan> plan_floors(const std::string& idx_file) {
  std::vector<FloorPlan> plans;
  common::TextReader idx(idx_file);
  int n = idx.read_int("the number of floors");
  std::set<std::string> seen;
  for (int i = 1; i <= n; ++i) {
    idx.set_context("floor " + std::to_string(i));
    FloorPlan p;
    p.story_file = idx.read_word("the story curve file name");
    idx.read_float("the floor mass");
    idx.read_float("the floor height");
    if (!seen.insert(p.story_file).second) continue;  // a story used for several floors runs once
    const std::string ext = ".sum";
    if (p.story_file.size() > ext.size() &&
        p.story_file.compare(p.story_file.size() - ext.size(), ext.size(), ext) == 0) {
      p.base = p.story_file.substr(0, p.story_file.size() - ext.size());
      p.columns = exists(p.base + ".col");
      p.walls = exists(p.base + ".wal");
      p.bricks = exists(p.base + ".bwl");
    }
    plans.push_back(p);
  }
  return plans;
}

BuildingResult evaluate(const std::string& building, const Options& options) {
  BuildingResult r;
  r.building = building;
  r.demand = options.demand;
  fs::path path(building);
  std::string name = path.filename().string();
  fs::path dir = path.parent_path();
  Step current{"bldgeval", name, name + ".idx"};
  std::FILE* console = options.programs_console;
  std::FILE* null_console = nullptr;
  if (console == nullptr) console = null_console = std::fopen("/dev/null", "w");
  try {
    FolderGuard folder(dir);
    std::vector<FloorPlan> plans;
    std::vector<std::string> made_here;  // story curve files made in this run, as named in B.idx
    try {
      plans = plan_floors(name + ".idx");
    } catch (const common::Stop&) {
      // A building file the floor list cannot be read from: the building program reports it.
    }
    for (const FloorPlan& p : plans) {
      if (!p.runs()) continue;
      const std::string& b = p.base;
      int& w = r.warnings;
      if (p.columns)
        run_step({"colqd", b, b + ".col"}, {b, std::string(1, options.biaxial)}, console,
                 colqd::run, current, w);
      if (p.walls) run_step({"wallqd", b, b + ".wal"}, {b}, console, wallqd::run, current, w);
      if (p.bricks) run_step({"brickqd", b, b + ".bwl"}, {b}, console, brickqd::run, current, w);
      auto yn = [](bool y) { return std::string(y ? "Y" : "N"); };
      run_step({"storysum", b, b + ".sum"}, {b, yn(p.columns), yn(p.walls), yn(p.bricks)}, console,
               storysum::run, current, w);
      r.story_files.push_back((dir / p.story_file).string());
      made_here.push_back(p.story_file);
    }
    bldgpga::Summary s = run_step({"bldgpga", name, name + ".idx"}, {name}, console, bldgpga::run,
                                  current, r.warnings);
    r.summary = s;
    r.summary.first_event = trimmed(s.first_event);
    r.closing = closing_of(s.stop_code);
    r.result_files = {(dir / s.rpd_file).string(), (dir / s.ack_file).string()};
    r.ok = true;
    current = {"rcplot", name, name + ".rpd"};
    if (options.plots) draw_plots(dir, s, made_here, r);
    if (options.report) write_report_of(dir, name, r);
  } catch (const common::Stop& e) {
    r.ok = false;
    r.message = e.what();
    r.failed_step = current;
  }
  if (null_console != nullptr) std::fclose(null_console);
  return r;
}

}  // namespace bldgeval
