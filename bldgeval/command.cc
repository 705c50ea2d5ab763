#include "bldgeval/command.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bldgeval/batch.h"
#include "bldgeval/html.h"
#include "bldgeval/index_html.h"
#include "bldgeval/outcome.h"
#include "bldgeval/summary.h"
#include "common/stop.h"

namespace bldgeval {
namespace {

const char* const kDetails =
    "BUILDING names a building file NAME.idx: as NAME or NAME.idx, with its folder\n"
    "in front (schools/b12/b12), or as the folder holding it (schools/b12 or\n"
    "schools/b12/) when that folder holds one building file. The programs run as\n"
    "if in the building's folder: the names in the files and in the programs'\n"
    "messages are those inside it, the names on the console are valid from the\n"
    "current folder.\n"
    "\n"
    "For every floor whose story curve file is X.sum, colqd, wallqd and brickqd run\n"
    "on those of X.col, X.wal and X.bwl that exist, then storysum; a story curve\n"
    "file without member files is used as it stands. Beside the building's files go\n"
    "the files the programs write, the plots (NAME.rpd.pushover.png, .spectrum.png,\n"
    ".pga.png and X.sum.png, each with its .svg and its gnuplot script .gp; gnuplot\n"
    "draws them) and the report NAME.html, one page that needs nothing else.\n"
    "\n"
    "A list of secondary members NAME.sec beside NAME.idx (lines STORY KIND\n"
    "MEMBERS, e.g. \"S1 wall 1-2\") goes to storysum: their shear failures are\n"
    "listed and passed over, and the summary, table and report give PGA(max) so\n"
    "and PGA(max) with every member governing side by side.\n"
    "\n"
    "A building that stops leaves no result that looks current: the NAME.rpd,\n"
    "NAME.ack, plots and report of an earlier run are removed (a NAME.ack that\n"
    "bldgpga wrote before it stopped stays and tells why); the member and story\n"
    "files keep what their programs left. The error goes to standard error as\n"
    "\"bldgeval: BUILDING: PROGRAM stopped on FILE: MESSAGE\", each warning of the\n"
    "programs as \"bldgeval: BUILDING: PROGRAM: warning: TEXT\", and the next\n"
    "building is evaluated.\n"
    "\n"
    "For several buildings (or with --summary) the summary table has a row for each,\n"
    "and index.html beside it ranks them by PGA(max) and links their reports; a\n"
    "batch ends with a tally (\"12 evaluated, 1 stopped, 2 below demand\").\n";

const char* const kExitStatus =
    "  0  every building was evaluated and every file written\n"
    "  1  a building stopped (the others were evaluated) or a file could not be\n"
    "     written\n"
    "  2  the command line is wrong\n";

double demand_of(const std::string& v) {
  char* end = nullptr;
  double g = std::strtod(v.c_str(), &end);
  if (v.empty() || *end != '\0' || !(g > 0) || g > 10)
    throw common::UsageError("--demand takes a design PGA in g above 0 (at most 10), not '" + v +
                             "'");
  return g;
}

int jobs_of(const std::string& v) {
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || errno != 0 || n < 1 || n > 256)
    throw common::UsageError("--jobs takes a whole number from 1 to 256, not '" + v + "'");
  return static_cast<int>(n);
}

std::string help() { return common::help_text(program_info()); }

// The run of one command: its stages are the evaluation of every building, the summary table
// and the end of a batch.
class Run {
 public:
  explicit Run(Command cmd) : cmd_(std::move(cmd)) {}

  int run() {
    if (cmd_.jobs == 1 || cmd_.buildings.size() == 1)
      evaluate_here();
    else
      evaluate_in_workers();
    std::string table = cmd_.summary;
    if (table.empty() && cmd_.buildings.size() > 1) table = "bldgeval-summary.csv";
    if (!table.empty()) write_summary_table(table);
    if (cmd_.buildings.size() > 1) finish_batch(table);
    for (const Outcome& o : outcomes_)
      if (!o.ok || !o.complete) status_ = 1;
    return status_;
  }

 private:
  // One building after the other in this process; the programs' console text, with --verbose,
  // as they write it.
  void evaluate_here() {
    Options o = cmd_.options;
    if (cmd_.verbose) o.programs_console = stdout;
    for (const std::string& b : cmd_.buildings) show(outcome_of(evaluate(b, o)));
  }

  void evaluate_in_workers() {
    std::vector<std::string> keys;
    for (const std::string& b : cmd_.buildings) keys.push_back(folder_key(b));
    auto work = [&](size_t i) {
      Options o = cmd_.options;
      char* text = nullptr;
      size_t size = 0;
      std::FILE* console = cmd_.verbose ? ::open_memstream(&text, &size) : nullptr;
      o.programs_console = console;
      Outcome out = outcome_of(evaluate(cmd_.buildings[i], o));
      if (console != nullptr) {
        std::fclose(console);
        out.console.assign(text, size);
        std::free(text);
      }
      return out;
    };
    auto lost_one = [&](size_t i, const std::string& why) {
      return outcome_of(lost(cmd_.buildings[i], why, cmd_.options));
    };
    outcomes_.reserve(cmd_.buildings.size());
    run_workers(keys, cmd_.jobs, work, lost_one, [&](size_t, const Outcome& o) { show(o); });
  }

  // A building's text: the programs' (--verbose), its errors and warnings on standard error, its
  // summary, together.
  void show(const Outcome& o) {
    outcomes_.push_back(o);
    std::fputs(o.console.c_str(), stdout);
    std::fflush(stdout);
    std::fputs(o.errors.c_str(), stderr);
    std::fflush(stderr);
    std::fputs(o.summary.c_str(), stdout);
    std::fflush(stdout);
  }

  void write_summary_table(const std::string& table) {
    try {
      write_table(table, outcomes_);
      std::printf("\nsummary table: %s\n", table.c_str());
    } catch (const std::exception& e) {
      std::fflush(stdout);
      std::fputs(common::error_line("bldgeval", e).c_str(), stderr);
      status_ = 1;
    }
  }

  // The index page beside the summary table, and the tally.
  void finish_batch(const std::string& table) {
    if (cmd_.options.report) {
      std::vector<IndexEntry> entries;
      for (const Outcome& o : outcomes_) entries.push_back(o.entry);
      std::string folder = std::filesystem::path(table).parent_path().string();
      std::string index = (std::filesystem::path(folder) / "index.html").string();
      try {
        write_page(index, index_page(entries, cmd_.options.demand, folder));
        std::printf("index: %s\n", index.c_str());
      } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fputs(common::error_line("bldgeval", e).c_str(), stderr);
        status_ = 1;
      }
    }
    Tally t = tally_of(outcomes_, cmd_.options.demand);
    std::fputs(tally_text(t.evaluated, t.stopped, t.below_demand, cmd_.options.demand > 0).c_str(),
               stdout);
  }

  Command cmd_;
  std::vector<Outcome> outcomes_;
  int status_ = 0;
};

// Standard output, written whole: a full disk or a closed pipe is an error, not a normal end.
int finish_stdout(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    int err = errno;
    std::fprintf(stderr, "bldgeval: standard output: cannot write: %s\n",
                 std::strerror(err != 0 ? err : EIO));
    return 1;
  }
  return status;
}

}  // namespace

common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "bldgeval";
  info.summary =
      "Evaluates whole buildings in one command: the member programs (colqd, wallqd, brickqd) "
      "and storysum for every story that has member files, then bldgpga, the plots and the "
      "report.";
  info.usage = "bldgeval [OPTION]... BUILDING...";
  info.options = {
      {"biaxial", "Y|N", "the column program's biaxial-bending answer (default N)"},
      {"jobs", "N",
       "evaluate up to N buildings at the same time (1 to 256, default 1); the buildings of one "
       "folder one after the other",
       'j'},
      {"summary", "FILE.csv",
       "write the summary table to FILE.csv (default bldgeval-summary.csv for several "
       "buildings)"},
      {"demand", "PGA",
       "the site's design PGA in g: each PGA(max) is compared with it (capacity / demand, "
       "\"below demand\")"},
      {"strict", "",
       "treat every warning as an error: a building with a warning stops (\"warning treated as "
       "an error: ...\"), the others are evaluated"},
      {"no-plots", "", "do not draw the plots"},
      {"no-report", "", "do not write the report pages (NAME.html, index.html)"},
      {"verbose", "",
       "show the programs' own console text, each building's together before its summary"},
  };
  // Checked by command_of, with its own message.
  info.min_positional = 0;
  info.max_positional = -1;
  info.positional_name = "BUILDING";
  info.details = kDetails;
  info.dialogue = false;
  info.exit_status = kExitStatus;
  return info;
}

Command command_of(const common::Arguments& a) {
  Command cmd;
  cmd.options.biaxial = common::yes_no_option(a, "biaxial", 'N');
  if (a.has("jobs")) cmd.jobs = jobs_of(a.value("jobs", ""));
  cmd.summary = a.value("summary", "");
  if (a.has("demand")) cmd.options.demand = demand_of(a.value("demand", ""));
  cmd.options.strict = a.has("strict");
  cmd.options.plots = !a.has("no-plots");
  cmd.options.report = !a.has("no-report");
  cmd.verbose = a.has("verbose");
  cmd.buildings = a.positional;
  if (cmd.buildings.empty()) throw common::UsageError("no building given");
  return cmd;
}

int main_of(int argc, char** argv) {
  // Past a file-size limit a write fails with EFBIG and is reported, instead of the process being
  // killed with half a file.
  std::signal(SIGXFSZ, SIG_IGN);
  const common::ProgramInfo info = program_info();
  Command cmd;
  try {
    common::Arguments a = common::parse_arguments(info, {argv + 1, argv + argc});
    if (a.has("help")) {
      std::fputs(help().c_str(), stdout);
      return finish_stdout(0);
    }
    if (a.has("version")) {
      std::printf("bldgeval %s\n", common::suite_version());
      return finish_stdout(0);
    }
    cmd = command_of(a);
  } catch (const common::UsageError& e) {
    std::fprintf(stderr, "bldgeval: %s\nUsage: %s\nTry 'bldgeval --help' for more information.\n",
                 e.what(), info.usage.c_str());
    return 2;
  }
  try {
    return finish_stdout(Run(std::move(cmd)).run());
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fputs(common::error_line("bldgeval", e).c_str(), stderr);
    return 1;
  }
}

}  // namespace bldgeval
