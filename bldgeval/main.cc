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
#include "bldgeval/report.h"
#include "common/cli.h"

namespace {

const char* kUsage =
    "bldgeval [--biaxial=Y|N] [--jobs=N] [--summary=FILE.csv] [--no-plots] [--verbose] BUILDING...";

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
      "Evaluates each building whose building file is BUILDING.idx: for every floor whose story curve\n"
      "file is X.sum and for which X.col, X.wal or X.bwl exist, runs colqd, wallqd and brickqd on those\n"
      "that exist and then storysum; then bldgpga. Writes exactly the files the programs write, and a\n"
      "short summary. BUILDING may name a folder (schools/b12/b12): the evaluation runs inside it.\n"
      "\nOptions:\n"
      "  --biaxial=Y|N         the column program's biaxial-bending answer (default N)\n"
      "  -j N, --jobs=N        evaluate up to N buildings at the same time (default 1)\n"
      "  --summary=FILE.csv    write the summary table (default bldgeval-summary.csv when several\n"
      "                        buildings are given)\n"
      "  --no-plots            do not draw the building's plots\n"
      "  --verbose             show the programs' own console text (with one job only)\n"
      "  -h, --help            show this help and exit\n"
      "  --version             show the version and exit\n"
      "\nExit status: 0 when every building was evaluated, 1 when a program stopped, 2 for a usage error.\n",
      kUsage);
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
    } else if (a == "--no-plots") {
      cmd.options.plots = false;
    } else if (a == "--verbose") {
      cmd.verbose = true;
    } else {
      throw UsageError{"unknown option '" + a + "'"};
    }
  }
  if (cmd.buildings.empty()) throw UsageError{"no building given"};
  return true;
}

// One evaluated building as the parent shows it: its summary and its table row.
struct Outcome {
  bool ok = false;
  std::string summary, row;
};

Outcome outcome_of(const bldgeval::BuildingResult& r) {
  return {r.ok, bldgeval::summary_text(r), bldgeval::csv_row(r)};
}

// Several buildings at a time: one worker process per building (each evaluates in its own folder),
// at most `jobs` at once; the parent reports in the order the buildings were given.
std::vector<Outcome> evaluate_in_workers(const Command& cmd) {
  namespace fs = std::filesystem;
  std::vector<Outcome> outcomes(cmd.buildings.size());
  char tmpl[] = "/tmp/bldgeval-XXXXXX";
  const char* tmp = ::mkdtemp(tmpl);
  if (tmp == nullptr) {
    std::perror("bldgeval: cannot make a scratch folder");
    std::exit(1);
  }
  std::map<pid_t, size_t> running;
  auto collect = [&] {
    int status = 0;
    pid_t pid = ::wait(&status);
    if (pid <= 0) return;
    size_t i = running[pid];
    running.erase(pid);
    std::ifstream in(fs::path(tmp) / std::to_string(i), std::ios::binary);
    std::string flag, summary_len;
    Outcome& o = outcomes[i];
    if (std::getline(in, flag) && std::getline(in, summary_len)) {
      o.ok = flag == "ok";
      o.summary.resize(std::stoul(summary_len));
      in.read(o.summary.data(), static_cast<std::streamsize>(o.summary.size()));
      std::ostringstream rest;
      rest << in.rdbuf();
      o.row = rest.str();
    } else {
      bldgeval::BuildingResult r;
      r.building = cmd.buildings[i];
      r.message = "\nbldgeval: the evaluation ended abnormally.";
      r.failed_step = {"bldgeval", cmd.buildings[i], cmd.buildings[i] + ".idx"};
      o = outcome_of(r);
    }
  };
  for (size_t i = 0; i < cmd.buildings.size(); ++i) {
    while (static_cast<int>(running.size()) >= cmd.jobs) collect();
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
      Outcome o = outcome_of(bldgeval::evaluate(cmd.buildings[i], cmd.options));
      std::ofstream out(fs::path(tmp) / std::to_string(i), std::ios::binary);
      out << (o.ok ? "ok" : "error") << "\n" << o.summary.size() << "\n" << o.summary << o.row;
      out.close();
      std::_Exit(0);
    }
    if (pid < 0) {
      std::perror("bldgeval: cannot start a worker");
      std::exit(1);
    }
    running[pid] = i;
  }
  while (!running.empty()) collect();
  fs::remove_all(tmp);
  return outcomes;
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
  for (const Outcome& o : outcomes)
    if (!o.ok) return 1;
  return 0;
}
