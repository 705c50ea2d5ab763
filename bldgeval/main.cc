// bldgeval: evaluates whole buildings, member input to PGA capacity, in one command.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bldgeval/evaluate.h"
#include "bldgeval/html.h"
#include "bldgeval/index_html.h"
#include "bldgeval/outcome.h"
#include "bldgeval/summary.h"
#include "common/cli.h"
#include "common/stop.h"

namespace {

const char* kUsage =
    "bldgeval [--biaxial=Y|N] [--jobs=N] [--summary=FILE.csv] [--demand=PGA] [--no-plots]\n"
    "                [--no-report] [--verbose] BUILDING...";

struct UsageError {
  std::string message;
};

struct Command {
  bldgeval::Options options;
  std::vector<std::string> buildings;
  int jobs = 1;
  std::string summary;  // CSV file; empty: only for several buildings, bldgeval-summary.csv
  bool verbose = false;
};

void print_help() {
  std::printf(
      "Usage: %s\n"
      "Evaluates each building whose building file is BUILDING.idx: for every floor whose\n"
      "story curve file is X.sum and for which X.col, X.wal or X.bwl exist, runs colqd,\n"
      "wallqd and brickqd on those that exist and then storysum; then bldgpga. Writes exactly\n"
      "the files the programs write, and a short summary. BUILDING may name a folder\n"
      "(schools/b12/b12): the evaluation runs inside it.\n"
      "Beside each building's results it writes the report BUILDING.html (summary, floors,\n"
      "failure sequence, plots, members), one page that needs nothing else to be read. For\n"
      "several buildings, index.html beside the summary table ranks them by PGA(max).\n"
      "\nOptions:\n"
      "  --biaxial=Y|N         the column program's biaxial-bending answer (default N)\n"
      "  -j N, --jobs=N        evaluate up to N buildings at the same time (default 1)\n"
      "  --summary=FILE.csv    write the summary table (default bldgeval-summary.csv when several\n"
      "                        buildings are given)\n"
      "  --demand=PGA          the site's design PGA in g: each PGA(max) is compared with it\n"
      "                        (capacity / demand, \"below demand\")\n"
      "  --no-plots            do not draw the building's plots\n"
      "  --no-report           do not write the report pages (BUILDING.html, index.html)\n"
      "  --verbose             show the programs' own console text (with one job only)\n"
      "  -h, --help            show this help and exit\n"
      "  --version             show the version and exit\n"
      "\nExit status: 0 when every building was evaluated, 1 when a program stopped, 2 for a\n"
      "usage error.\n",
      kUsage);
}

double to_demand(const std::string& v) {
  char* end = nullptr;
  double g = std::strtod(v.c_str(), &end);
  if (v.empty() || *end != '\0' || !(g > 0) || g > 10)
    throw UsageError{"--demand takes a design PGA in g above 0 (at most 10), not '" + v + "'"};
  return g;
}

int to_jobs(const std::string& v) {
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || n < 1 || n > 256)
    throw UsageError{"--jobs takes a whole number from 1 to 256, not '" + v + "'"};
  return static_cast<int>(n);
}

// Returns false when --help or --version was answered.
bool parse(int argc, char** argv, Command& cmd) {
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value_of = [&](const std::string& name) -> std::string {
      if (a.size() > name.size() && a[name.size()] == '=') return a.substr(name.size() + 1);
      if (a == name && i + 1 < argc) return argv[++i];
      throw UsageError{"option '" + name + "' needs a value"};
    };
    if (options_done || a.empty() || a[0] != '-' || a == "-") {
      cmd.buildings.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (a == "-h" || a == "--help") {
      print_help();
      return false;
    } else if (a == "--version") {
      std::printf("bldgeval %s\n", common::suite_version());
      return false;
    } else if (a.rfind("--biaxial", 0) == 0) {
      std::string v = value_of("--biaxial");
      if (v != "Y" && v != "y" && v != "N" && v != "n")
        throw UsageError{"--biaxial takes Y or N, not '" + v + "'"};
      cmd.options.biaxial = v[0];
    } else if (a.rfind("--jobs", 0) == 0) {
      cmd.jobs = to_jobs(value_of("--jobs"));
    } else if (a == "-j") {
      cmd.jobs = to_jobs(value_of("-j"));
    } else if (a.rfind("--summary", 0) == 0) {
      cmd.summary = value_of("--summary");
    } else if (a.rfind("--demand", 0) == 0) {
      cmd.options.demand = to_demand(value_of("--demand"));
    } else if (a == "--no-plots") {
      cmd.options.plots = false;
    } else if (a == "--no-report") {
      cmd.options.report = false;
    } else if (a == "--verbose") {
      cmd.verbose = true;
    } else {
      throw UsageError{"unknown option '" + a + "'"};
    }
  }
  if (cmd.buildings.empty()) throw UsageError{"no building given"};
  return true;
}

using bldgeval::Outcome;
using bldgeval::outcome_of;

// Several buildings at a time: worker processes, at most `jobs` at once, each evaluating the
// buildings of one folder in turn (buildings of one folder may share story files, which must not be
// written by two evaluations at once). The parent reports in the order the buildings were given.
std::vector<Outcome> evaluate_in_workers(const Command& cmd) {
  namespace fs = std::filesystem;
  std::vector<Outcome> outcomes(cmd.buildings.size());
  std::map<std::string, std::vector<size_t>> by_folder;
  std::vector<std::string> folders;  // in the order first given
  for (size_t i = 0; i < cmd.buildings.size(); ++i) {
    std::error_code ec;
    fs::path dir = fs::path(cmd.buildings[i]).parent_path();
    fs::path key = fs::weakly_canonical(dir.empty() ? fs::path(".") : dir, ec);
    std::string k = ec ? dir.string() : key.string();
    if (!by_folder.count(k)) folders.push_back(k);
    by_folder[k].push_back(i);
  }
  char tmpl[] = "/tmp/bldgeval-XXXXXX";
  const char* tmp = ::mkdtemp(tmpl);
  if (tmp == nullptr) {
    std::perror("bldgeval: cannot make a scratch folder");
    std::exit(1);
  }
  auto result_file = [&](size_t i) { return fs::path(tmp) / std::to_string(i); };
  auto read_outcome = [&](size_t i) {
    std::ifstream in(result_file(i), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (std::optional<Outcome> o = bldgeval::deserialized(bytes.str())) return *o;
    bldgeval::BuildingResult r;
    r.building = cmd.buildings[i];
    r.message = "\nbldgeval: the evaluation ended abnormally.";
    r.failed_step = {"bldgeval", cmd.buildings[i], cmd.buildings[i] + ".idx"};
    return outcome_of(r);
  };
  int running = 0;
  auto wait_one = [&] {
    int status = 0;
    if (::wait(&status) > 0) --running;
  };
  for (const std::string& folder : folders) {
    while (running >= cmd.jobs) wait_one();
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
      for (size_t i : by_folder[folder]) {
        Outcome o = outcome_of(bldgeval::evaluate(cmd.buildings[i], cmd.options));
        std::ofstream out(result_file(i), std::ios::binary);
        out << bldgeval::serialized(o);
      }
      std::_Exit(0);
    }
    if (pid < 0) {
      std::perror("bldgeval: cannot start a worker");
      std::exit(1);
    }
    ++running;
  }
  while (running > 0) wait_one();
  for (size_t i = 0; i < cmd.buildings.size(); ++i) outcomes[i] = read_outcome(i);
  fs::remove_all(tmp);
  return outcomes;
}

// The end of a batch: the index page beside the summary table, and the tally.
void finish_batch(const Command& cmd, const std::string& csv,
                  const std::vector<Outcome>& outcomes) {
  std::vector<bldgeval::IndexEntry> entries;
  int evaluated = 0, below = 0;
  for (const Outcome& o : outcomes) {
    entries.push_back(o.entry);
    evaluated += o.ok;
    below += o.ok && bldgeval::below_demand(o.entry.PGA_max, cmd.options.demand);
  }
  if (cmd.options.report) {
    std::string folder = std::filesystem::path(csv).parent_path().string();
    std::string index = (std::filesystem::path(folder) / "index.html").string();
    try {
      bldgeval::write_page(index, bldgeval::index_page(entries, cmd.options.demand, folder));
      std::printf("index: %s\n", index.c_str());
    } catch (const common::Stop& e) {
      std::printf("%s\n", e.what());
    }
  }
  std::fputs(bldgeval::tally_text(evaluated, int(outcomes.size()) - evaluated, below,
                                  cmd.options.demand > 0)
                 .c_str(),
             stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Command cmd;
  try {
    if (!parse(argc, argv, cmd)) return 0;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "bldgeval: %s\nUsage: %s\nTry 'bldgeval --help' for more information.\n",
                 e.message.c_str(), kUsage);
    return 2;
  }
  if (cmd.verbose && cmd.jobs == 1) cmd.options.programs_console = stdout;

  std::vector<Outcome> outcomes;
  if (cmd.jobs == 1 || cmd.buildings.size() == 1) {
    for (const std::string& b : cmd.buildings) {
      outcomes.push_back(outcome_of(bldgeval::evaluate(b, cmd.options)));
      std::fputs(outcomes.back().summary.c_str(), stdout);
      std::fflush(stdout);
    }
  } else {
    outcomes = evaluate_in_workers(cmd);
    for (const Outcome& o : outcomes) std::fputs(o.summary.c_str(), stdout);
  }

  std::string csv = cmd.summary;
  if (csv.empty() && cmd.buildings.size() > 1) csv = "bldgeval-summary.csv";
  if (!csv.empty()) {
    std::FILE* f = std::fopen(csv.c_str(), "w");
    if (f == nullptr) {
      std::printf("\n File <%s> open failed.", csv.c_str());
      return 1;
    }
    std::fputs(bldgeval::csv_heading().c_str(), f);
    for (const Outcome& o : outcomes) std::fputs(o.row.c_str(), f);
    std::fclose(f);
    std::printf("\nsummary table: %s\n", csv.c_str());
  }
  if (cmd.buildings.size() > 1) finish_batch(cmd, csv, outcomes);
  for (const Outcome& o : outcomes)
    if (!o.ok) return 1;
  return 0;
}
