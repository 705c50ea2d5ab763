/*
 * Turns an argument list into a Command, evaluates its buildings in this process or through
 * run_workers, and writes the summary table, the index page and the tally. main_of has command_of
 * check the options first, so a wrong command line ends with status 2 before a building is
 * evaluated. Run then takes the Command through its stages. They share the outcomes that show
 * gathers, so evaluation has to come before the table, the index, the tally and the final status.
 * A table or index that fails to be written sets the status to 1 and the later stages still run.
 */
#include "bldgeval/command.h"

#include <algorithm>
#include <cerrno>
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
#include "common/text.h"

namespace bldgeval {
namespace {

// The end of the help text. It repeats names and rules that the code below fixes, such as
// index.html beside the table, so a change there has to be made here too.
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
    "draws them) and the report NAME.html, one page that needs nothing else. A\n"
    "building file that gives the pushover curve itself (curvepga's) is evaluated\n"
    "by curvepga, drawn and reported in the same way.\n"
    "\n"
    "A list of secondary members NAME.sec beside NAME.idx (lines STORY KIND\n"
    "MEMBERS, e.g. \"S1 wall 1-2\") goes to storysum: their shear failures are\n"
    "listed and passed over, and the summary, table and report give PGA(max) so\n"
    "and PGA(max) with every member governing side by side.\n"
    "\n"
    "bldgeval writes and removes files only in the building's folder: a story curve\n"
    "named outside it (/x/S1.sum, ../common/S1.sum) is read as it stands, with a\n"
    "warning, unless --shared-stories is given. An input that is not a regular file\n"
    "(a FIFO) is refused before anything runs. While a building is evaluated its\n"
    "folder holds the lock .bldgeval.lock: a second run on it waits, and buildings\n"
    "of one folder or sharing a story file are evaluated one after the other.\n"
    "\n"
    "Before the new roof result is written, the earlier report and plots of the\n"
    "building are removed; those this run does not write again (--no-report,\n"
    "--no-plots) are named in its summary. A building that stops leaves no result\n"
    "that looks current: the NAME.rpd and NAME.ack of an earlier run go too (a\n"
    "NAME.ack that bldgpga wrote before it stopped stays and tells why); the member\n"
    "and story files keep what their programs left. The error goes to standard\n"
    "error as \"bldgeval: BUILDING: PROGRAM stopped on FILE: MESSAGE\", each warning\n"
    "of the programs as \"bldgeval: BUILDING: PROGRAM: warning: TEXT\", and the next\n"
    "building is evaluated.\n"
    "\n"
    "For several buildings (or with --summary) the summary table has a row for each,\n"
    "and index.html beside it (or --index=FILE) ranks them by PGA(max) and links\n"
    "their reports; an index.html there that bldgeval did not write is not\n"
    "replaced. A batch ends with a tally (\"12 evaluated, 1 stopped, 2 below\n"
    "demand\"). Killing bldgeval ends its workers and the gnuplots they started.\n"
    "\n"
    "With --samples=N each evaluated building is evaluated N more times in memory,\n"
    "its strengths and floor masses times lognormal factors of median 1 drawn from\n"
    "the seed, the building's name and the sample's number (the same whatever\n"
    "--jobs): NAME-samples.csv has a row for each, and the summary, the table, the\n"
    "report and the index give the median PGA(max), its dispersion and, with\n"
    "--demand, the probability of failure, by which the index then ranks.\n";

// Status 2 comes from the UsageError handler of main_of; status 1 comes from Run, from
// finish_stdout or from an exception that leaves Run.
const char* const kExitStatus =
    "  0  every building was evaluated and every file written\n"
    "  1  a building stopped (the others were evaluated) or a file could not be\n"
    "     written\n"
    "  2  the command line is wrong\n";

// strtod has to consume the whole text: "0.4" passes, "0.4g" leaves "g" behind and is refused.
// Empty text needs its own test because there the end pointer also stands on the terminator. !(g >
// 0) is written so that a NaN is refused as well, which g <= 0 would let through.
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
  // strtol sets errno on overflow but does not clear it on success, so an old value would make a
  // good number look wrong.
  errno = 0;
  long n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || errno != 0 || n < 1 || n > 256)
    throw common::UsageError("--jobs takes a whole number from 1 to 256, not '" + v + "'");
  // The range check above has limited n to 256, so the narrowing loses nothing.
  return static_cast<int>(n);
}

// The value of an option that names a file bldgeval writes (--summary): never a building, a
// folder or a file of the suite's kinds, which is what an option given without its value takes
// from the arguments after it ("--summary $EMPTY b1/school.idx").
std::string written_file_of(const std::string& option, const std::string& v) {
  // With an error code the file tests answer false for a path that cannot be examined, where the
  // other overloads would throw a filesystem error.
  std::error_code ec;
  // Always throws, so the tests below run in order and the first that matches chooses the message.
  auto refuse = [&](const std::string& what) {
    throw common::UsageError("--" + option + " takes the name of a file to write, not " + what +
                             " '" + v + "' (give the value right after '--" + option + "=')");
  };
  if (std::filesystem::is_directory(v, ec)) refuse("the folder");
  static const char* const kInputs[] = {".idx", ".sum", ".col", ".wal", ".bwl", ".sec",
                                        ".cin", ".win", ".bin", ".rpd", ".ack"};
  // Goes by the ending alone, in lower case, whether or not such a file exists.
  for (const char* ext : kInputs)
    if (v.ends_with(ext)) refuse("the building or curve file");
  // Catches a building given without its extension: "b12/school" is refused when b12/school.idx is
  // a regular file.
  if (std::filesystem::is_regular_file(v + ".idx", ec)) refuse("the building");
  return v;
}

// A coefficient of variation or a dispersion: from 0 to 1.
double dispersion_of(const common::Arguments& a, const std::string& name, double fallback) {
  // An option that was not given keeps the default of SamplingOptions, which the caller passes in.
  if (!a.has(name)) return fallback;
  const std::string v = a.value(name, "");
  char* end = nullptr;
  double x = std::strtod(v.c_str(), &end);
  // Both ends are accepted, so 0 is a valid value; !(x >= 0) also refuses a NaN.
  if (v.empty() || *end != '\0' || !(x >= 0) || x > 1)
    throw common::UsageError("--" + name + " takes a value from 0 to 1, not '" + v + "'");
  return x;
}

// Collects the sampling options and refuses those that would have no effect. Each value is checked
// before the test for --samples at the end, so a malformed --seed is reported as such even when
// --samples is absent.
SamplingOptions sampling_of(const common::Arguments& a) {
  SamplingOptions s;
  if (a.has("samples")) {
    const std::string v = a.value("samples", "");
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno != 0 || n < 1 || n > 10000000)
      throw common::UsageError("--samples takes a whole number from 1 to 10000000, not '" + v +
                               "'");
    // At least 1 here, so a count of 0 further down means that --samples was not given.
    s.samples = n;
  }
  if (a.has("seed")) {
    const std::string v = a.value("seed", "");
    char* end = nullptr;
    errno = 0;
    unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps the number round, so "-1" would become
    // 18446744073709551615; hence the test of the first character. A number too large for the type
    // is caught by errno.
    if (v.empty() || v[0] == '-' || *end != '\0' || errno != 0)
      throw common::UsageError("--seed takes a whole number from 0 to 18446744073709551615, not '" +
                               v + "'");
    s.seed = seed;
  }
  s.cov_concrete = dispersion_of(a, "cov-concrete", s.cov_concrete);
  s.cov_steel = dispersion_of(a, "cov-steel", s.cov_steel);
  s.cov_masonry = dispersion_of(a, "cov-masonry", s.cov_masonry);
  s.cov_mass = dispersion_of(a, "cov-mass", s.cov_mass);
  s.beta_model = dispersion_of(a, "beta-model", s.beta_model);
  s.per_member = a.has("factor-per-member");
  // Without samples these options would be ignored without a word, so the first one found in this
  // order is refused instead.
  if (s.samples == 0)
    for (const char* o : {"seed", "cov-concrete", "cov-steel", "cov-masonry", "cov-mass",
                          "beta-model", "factor-per-member"})
      if (a.has(o)) throw common::UsageError(std::string("--") + o + " needs --samples");
  return s;
}

std::string help() { return common::help_text(program_info()); }

// Whether the file at `path` is an index page that bldgeval wrote: an HTML page whose title
// begins as the titles of bldgeval's index pages begin (the part that does not change with the
// buildings listed), whatever the style of the version that wrote it.
bool index_page_of_bldgeval(const std::string& path) {
  // The fixed part of the title is not written down here but found by building two pages, with one
  // and with two entries, and comparing them. A change to the title in index_page is therefore
  // followed automatically, but pages written with the earlier title are then no longer
  // recognised.
  const std::string one = index_page({IndexEntry{}}, 0, ""),
                    two = index_page({IndexEntry{}, IndexEntry{}}, 0, "");
  const size_t title = one.find("<title>");
  if (title == std::string::npos) return false;
  // If the titles were "Buildings: 1" and "Buildings: 2", n would stop at the digit and the mark
  // would be "<title>Buildings: ". The test for '<' keeps the closing tag out when the titles are
  // equal.
  size_t n = title + 7;  // past "<title>", to where the titles differ or end
  while (n < one.size() && n < two.size() && one[n] == two[n] && one[n] != '<') ++n;
  const std::string mark = one.substr(title, n - title);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened counts as foreign, so write_index leaves it alone.
  if (f == nullptr) return false;
  char buffer[8192];
  // Only the first 8192 bytes are examined, so the title has to lie within them to be found.
  size_t got = std::fread(buffer, 1, sizeof buffer, f);
  std::fclose(f);
  std::string head(buffer, got);
  // Cuts the text at the end of the head, so a page that merely quotes the mark in its body does
  // not match. When "</head>" is not in the buffer, find gives npos and substr keeps everything.
  head = head.substr(0, head.find("</head>"));
  return head.starts_with("<!DOCTYPE html>") && head.find(mark) != std::string::npos;
}

// The run of one command: its stages are the evaluation of every building, the summary table
// and the end of a batch.
class Run {
 public:
  explicit Run(Command cmd) : cmd_(std::move(cmd)) {}

  // Runs the stages in order and returns the exit status. With a single building the worker path
  // is skipped even for --jobs=8, and evaluate_here gives all 8 jobs to the sampling.
  int run() {
    if (cmd_.jobs == 1 || cmd_.buildings.size() == 1)
      evaluate_here();
    else
      evaluate_in_workers();
    std::string table = cmd_.summary;
    // A single building gets a table only when --summary names one; several get this default in
    // the current folder.
    if (table.empty() && cmd_.buildings.size() > 1) table = "bldgeval-summary.csv";
    if (!table.empty()) write_summary_table(table);
    // The table name can be empty here only for one building with --index, and then write_index
    // does not use it.
    if (cmd_.options.report && (cmd_.buildings.size() > 1 || !cmd_.index.empty()))
      write_index(table);
    if (cmd_.buildings.size() > 1) write_tally();
    // Only ever raises the status, so a 1 set by a failed table or index stays.
    for (const Outcome& o : outcomes_)
      if (!o.ok || !o.complete) status_ = 1;
    return status_;
  }

 private:
  // One building after the other in this process; the programs' console text, with --verbose,
  // as they write it.
  void evaluate_here() {
    Options o = cmd_.options;
    // The buildings run one at a time here, so each may use all the jobs for its samples.
    o.sampling.threads = cmd_.jobs;
    if (cmd_.verbose) o.programs_console = stdout;
    for (const std::string& b : cmd_.buildings) show(outcome_of(evaluate(b, o)));
  }

  // Evaluates the buildings through run_workers, which gets one callback to evaluate a building,
  // one to make the outcome of a lost one and one to show a result. The callbacks refer to local
  // variables of this function, so they must not be called after it returns.
  void evaluate_in_workers() {
    std::vector<std::vector<std::string>> keys;
    // One set of keys for each building, in the order of cmd_.buildings, because the callbacks
    // find their building by the same index.
    for (const std::string& b : cmd_.buildings) keys.push_back(building_keys(b));
    // the samples of a building share the workers the buildings leave free
    const size_t side_by_side = std::min<size_t>(size_t(cmd_.jobs), cmd_.buildings.size());
    auto work = [&](size_t i) {
      Options o = cmd_.options;
      // With 8 jobs and 3 buildings each building gets 8 / 3 = 2 sampling threads; with 2 jobs and
      // 5 buildings two run side by side with 1 thread each.
      o.sampling.threads = std::max(1, cmd_.jobs / int(side_by_side));
      char* text = nullptr;
      size_t size = 0;
      // Collects the programs' text in memory, so that show can print it in one piece with the
      // building's summary and not mixed with that of other buildings.
      std::FILE* console = cmd_.verbose ? ::open_memstream(&text, &size) : nullptr;
      o.programs_console = console;
      Outcome out = outcome_of(evaluate(cmd_.buildings[i], o));
      if (console != nullptr) {
        // The stream has to be closed before text and size are read, since open_memstream brings
        // them up to date only on a flush or close. The buffer then belongs to the caller, so it
        // is copied and freed.
        std::fclose(console);
        out.console.assign(text, size);
        std::free(text);
      }
      return out;
    };
    // Gives a lost building an outcome of its own with the reason, so that it goes through show
    // like the others.
    auto lost_one = [&](size_t i, const std::string& why) {
      return outcome_of(lost(cmd_.buildings[i], why, cmd_.options));
    };
    outcomes_.reserve(cmd_.buildings.size());
    // The index is not used: outcomes_ grows in the order in which the results are handed over,
    // and the table and index page receive that order.
    run_workers(keys, cmd_.jobs, work, lost_one, [&](size_t, const Outcome& o) { show(o); });
  }

  // A building's text: the programs' (--verbose), its errors and warnings on standard error, its
  // summary, together.
  void show(const Outcome& o) {
    // The only place that fills outcomes_; a building that is not shown would be missing from the
    // table, the index, the tally and the exit status.
    outcomes_.push_back(o);
    std::fputs(common::escaped_controls(o.console).c_str(), stdout);
    // The flushes between the two streams keep the order console, errors, summary when both go to
    // the same terminal or file.
    std::fflush(stdout);
    std::fputs(common::escaped_controls(o.errors).c_str(), stderr);
    std::fflush(stderr);
    std::fputs(common::escaped_controls(o.summary).c_str(), stdout);
    std::fflush(stdout);
  }

  void write_summary_table(const std::string& table) {
    // The exception ends here so that the index and the tally still follow; the failure is kept in
    // status_.
    try {
      write_table(table, outcomes_, cmd_.options.sampling.samples > 0, cmd_.options.force);
      // Printed after write_table has returned, so the line does not appear for a table that
      // failed.
      std::printf("\nsummary table: %s\n", table.c_str());
    } catch (const std::exception& e) {
      std::fflush(stdout);
      std::fputs(common::error_line("bldgeval", e).c_str(), stderr);
      status_ = 1;
    }
  }

  // The index page: --index=FILE, or index.html beside the summary table; a file there that is
  // not an index page bldgeval wrote is not replaced.
  void write_index(const std::string& table) {
    // A page named with --index skips the test for a foreign file below; for it only write_page
    // and --force decide.
    std::string index = cmd_.index;
    if (index.empty()) {
      // "out/table.csv" gives "out/index.html"; a bare "table.csv" has an empty parent and gives
      // "index.html" in the current folder.
      index = (std::filesystem::path(table).parent_path() / "index.html").string();
      std::error_code ec;
      // symlink_status does not follow links, so a link whose target is missing counts as
      // existing. It cannot be opened, is taken as foreign and is left in place.
      if (std::filesystem::exists(std::filesystem::symlink_status(index, ec)) &&
          !index_page_of_bldgeval(index)) {
        std::fflush(stdout);
        std::fprintf(stderr,
                     "bldgeval: %s: not replaced: it is not an index page that bldgeval wrote "
                     "(name the index with --index=FILE)\n",
                     index.c_str());
        // The evaluations stand, but a page that was due was not written, so the command ends with
        // 1.
        status_ = 1;
        return;
      }
    }
    std::vector<IndexEntry> entries;
    for (const Outcome& o : outcomes_) entries.push_back(o.entry);
    std::string folder = std::filesystem::path(index).parent_path().string();
    try {
      write_page(index, index_page(entries, cmd_.options.demand, folder), cmd_.options.force);
      std::printf("index: %s\n", index.c_str());
    } catch (const std::exception& e) {
      std::fflush(stdout);
      std::fputs(common::error_line("bldgeval", e).c_str(), stderr);
      status_ = 1;
    }
  }

  void write_tally() {
    Tally t = tally_of(outcomes_, cmd_.options.demand);
    // demand_of accepts only values above 0, so a demand of 0 stands for none and the last
    // argument is then false.
    std::fputs(tally_text(t.evaluated, t.stopped, t.below_demand, cmd_.options.demand > 0).c_str(),
               stdout);
  }

  Command cmd_;
  // One outcome for each building shown so far.
  std::vector<Outcome> outcomes_;
  // Starts at 0 and is only ever set to 1.
  int status_ = 0;
};

// Standard output, written whole: a full disk or a closed pipe is an error, not a normal end.
int finish_stdout(int status) {
  // ferror also catches a write that failed earlier, when the buffer was emptied during the run
  // and this last flush has nothing left to fail on.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    // Saved at once, since the fprintf below may change errno. It can be 0 when the failure was an
    // earlier one, and the message then falls back to EIO.
    int err = errno;
    std::fprintf(stderr, "bldgeval: standard output: cannot write: %s\n",
                 std::strerror(err != 0 ? err : EIO));
    // Replaces the status of the run, even one of 0, because the reader did not get the whole
    // text.
    return 1;
  }
  return status;
}

}  // namespace

// Describes the command line once for both uses: parse_arguments reads the options from it and
// help prints it.
common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "bldgeval";
  info.summary =
      "Evaluates whole buildings in one command: the member programs (colqd, wallqd, brickqd) "
      "and storysum for every story that has member files, then bldgpga, the plots and the "
      "report.";
  info.usage = "bldgeval [OPTION]... BUILDING...";
  // The names have to match those that command_of and sampling_of ask for. The defaults quoted in
  // these texts are only text: those of the sampling come from SamplingOptions and have to be kept
  // in step by hand.
  info.options = {
      {"biaxial", "Y|N", "the column program's biaxial-bending answer (default N)"},
      {"jobs", "N",
       "evaluate up to N buildings at the same time (1 to 256, default 1); the buildings of one "
       "folder one after the other",
       'j'},
      {"summary", "FILE.csv",
       "write the summary table to FILE.csv (default bldgeval-summary.csv for several "
       "buildings)"},
      {"index", "FILE.html",
       "write the index page of the buildings to FILE.html (default index.html beside the "
       "summary table for several buildings, replaced only when bldgeval wrote it)"},
      {"demand", "PGA",
       "the site's design PGA in g: each PGA(max) is compared with it (capacity / demand, "
       "\"below demand\")"},
      {"encoding", "NAME",
       "the member files' text encoding (SHIFT_JIS, CP932, BIG5, GB18030, ... as iconv names "
       "them): their titles are converted to UTF-8 for the report and plots; the files keep their "
       "bytes"},
      common::force_option(),
      {"shared-stories", "",
       "make the story curves that the building file names outside the building's folder from "
       "their member files there too (without it they are only read)"},
      {"strict", "",
       "treat every warning as an error: a building with a warning stops (\"warning treated as "
       "an error: ...\"), the others are evaluated"},
      {"no-plots", "", "do not draw the plots"},
      {"no-report", "", "do not write the report pages (NAME.html, index.html)"},
      {"samples", "N",
       "then evaluate each building N more times with its material strengths and floor masses "
       "drawn at random (NAME-samples.csv, the fragility in the report and the table)"},
      {"seed", "S", "the seed of the samples (a whole number, default 1)"},
      {"cov-concrete", "COV", "coefficient of variation of the concrete strength (default 0.20)"},
      {"cov-steel", "COV", "coefficient of variation of the steel strengths (default 0.08)"},
      {"cov-masonry", "COV", "coefficient of variation of brick and mortar (default 0.25)"},
      {"cov-mass", "COV", "coefficient of variation of the floor masses (default 0.10)"},
      {"beta-model", "BETA", "dispersion of the model itself (default 0.15)"},
      {"factor-per-member", "", "draw the strengths member by member, not story by story"},
      {"verbose", "",
       "show the programs' own console text, each building's together before its summary"},
  };
  // Checked by command_of, with its own message.
  info.min_positional = 0;
  // No upper limit, since a batch may name any number of buildings.
  info.max_positional = -1;
  info.positional_name = "BUILDING";
  info.details = kDetails;
  info.dialogue = false;
  info.exit_status = kExitStatus;
  return info;
}

// Builds the Command from the parsed arguments and throws UsageError at the first option that is
// wrong, so a Command that is returned has passed all the checks here.
Command command_of(const common::Arguments& a) {
  Command cmd;
  // "--biaxial $EMPTY yard/" would take the building for a yes
  if (a.has("biaxial")) {
    // Tested before yes_no_option, so that a building swallowed as the value is named in the
    // message. A folder, a name with an .idx file beside it and a name ending in .idx all count as
    // a building.
    const std::string v = a.value("biaxial", "");
    std::error_code ec;
    if (std::filesystem::is_directory(v, ec) || std::filesystem::exists(v + ".idx", ec) ||
        v.ends_with(".idx"))
      throw common::UsageError("option '--biaxial' takes Y or N, not the building '" + v + "'");
  }
  cmd.options.biaxial = common::yes_no_option(a, "biaxial", 'N');
  if (a.has("jobs")) cmd.jobs = jobs_of(a.value("jobs", ""));
  if (a.has("summary")) cmd.summary = written_file_of("summary", a.value("summary", ""));
  if (a.has("index")) cmd.index = written_file_of("index", a.value("index", ""));
  if (a.has("demand")) cmd.options.demand = demand_of(a.value("demand", ""));
  if (a.has("encoding")) {
    cmd.options.encoding = a.value("encoding", "");
    // Checked here so that an unknown name stops the command once, before a building is evaluated.
    if (!common::known_encoding(cmd.options.encoding))
      throw common::UsageError(
          "--encoding takes a text encoding that iconv knows (SHIFT_JIS, "
          "BIG5, ...), not '" +
          cmd.options.encoding + "'");
  }
  cmd.options.force = a.has("force");
  cmd.options.shared_stories = a.has("shared-stories");
  cmd.options.strict = a.has("strict");
  cmd.options.plots = !a.has("no-plots");
  cmd.options.report = !a.has("no-report");
  cmd.verbose = a.has("verbose");
  if (!cmd.index.empty() && !cmd.options.report)
    throw common::UsageError("--index and --no-report: the index is a report page");
  // Compares the names as text after making them absolute, so "out.csv" and "./out.csv" count as
  // one file. Links are not resolved, and the default index name is not part of the test.
  if (!cmd.index.empty() && !cmd.summary.empty() &&
      std::filesystem::absolute(cmd.index).lexically_normal() ==
          std::filesystem::absolute(cmd.summary).lexically_normal())
    throw common::UsageError("--index and --summary name one file: '" + cmd.index + "'");
  cmd.options.sampling = sampling_of(a);
  cmd.buildings = a.positional;
  // Comes last, so a wrong option is reported before a missing building.
  if (cmd.buildings.empty()) throw common::UsageError("no building given");
  return cmd;
}

int main_of(int argc, char** argv) {
  // Past a file-size limit a write fails with EFBIG and is reported, instead of the process being
  // killed with half a file.
  std::signal(SIGXFSZ, SIG_IGN);
  // The programs bldgeval starts (gnuplot) are waited for: started with SIGCHLD ignored, the
  // system would reap them first and their exit status would be lost.
  std::signal(SIGCHLD, SIG_DFL);
  // Declared outside the try block because the handler prints its usage line.
  const common::ProgramInfo info = program_info();
  Command cmd;
  // Two try blocks separate the exit statuses: a UsageError from here ends with 2, an exception
  // from the run below with 1.
  try {
    common::Arguments a = common::parse_arguments(info, {argv + 1, argv + argc});
    // Answered before command_of, which would otherwise refuse "bldgeval --help" for having no
    // building.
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
    // The status passes through finish_stdout, so output that could not be written turns a
    // successful run into a 1.
    return finish_stdout(Run(std::move(cmd)).run());
  } catch (const std::exception& e) {
    // Sends out the text already printed before the error line, so that the error follows it.
    std::fflush(stdout);
    std::fputs(common::error_line("bldgeval", e).c_str(), stderr);
    return 1;
  }
}

}  // namespace bldgeval
