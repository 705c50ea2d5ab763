// The chain's table against the programs themselves: each program, run in its dialogue on the
// example in a scratch folder with the answers the table gives, reads the input the table names and
// writes exactly the result and the check log it names; rcplot writes the figures it names.
#include "chain/chain.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testing/support/support.h"

namespace {
namespace fs = std::filesystem;
using chain::Id;

std::set<std::string> names(const fs::path& folder) {
  std::vector<std::string> n = test_support::names_in(folder);
  return {n.begin(), n.end()};
}

// The files that `command`, run in `folder`, adds there; a failure of the test when it does not
// end with status 0.
std::set<std::string> files_added(const fs::path& folder, const std::string& command) {
  const std::set<std::string> before = names(folder);
  const std::string line = "cd '" + folder.string() + "' && " + command + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(line.c_str()), 0) << line;
  std::set<std::string> added;
  for (const std::string& n : names(folder))
    if (!before.contains(n)) added.insert(n);
  return added;
}

// Runs `p` on `base` in `folder` with the table's answers typed into its dialogue (the story having
// the curves of the member programs `members` says) and checks that its input was there and that it
// added its result and its check log, nothing else.
void run_checked(const fs::path& folder, const chain::Program& p, const std::string& base,
                 const std::array<bool, 3>& members = {true, true, true}) {
  SCOPED_TRACE(std::string(p.name) + " " + base);
  std::string answers;
  for (const std::string& a : chain::answers(p, base, 'N', members)) answers += a + "\n";
  const fs::path typed = folder.parent_path() / (std::string(p.name) + "-" + base + ".answers");
  test_support::write_file(typed, answers);
  if (!p.input.empty()) {
    EXPECT_TRUE(fs::is_regular_file(folder / p.input_of(base)));
  }
  const std::set<std::string> added =
      files_added(folder, "'" RCQD_BIN "/" + std::string(p.name) + "' < '" + typed.string() + "'");
  EXPECT_EQ(added, (std::set<std::string>{p.result_of(base), p.check_log_of(base)}));
}

// The example building in `name`, its chain run program by program as bldgeval runs it, and a
// building of curvepga's beside it: the table's every program run once at least.
fs::path chain_run(const std::string& name) {
  const fs::path dir = test_support::fresh_folder(name);
  fs::copy(RCQD_EXAMPLE, dir);
  fs::copy_file(RCQD_CURVE_BUILDING, dir / chain::program(Id::curvepga).input_of("supplied"));
  for (const char* story : {"S1", "S2", "S3"}) {
    for (Id m : chain::kMemberPrograms) run_checked(dir, chain::program(m), story);
    run_checked(dir, chain::program(Id::storysum), story);
    EXPECT_EQ(std::string(story) + std::string(chain::kStoryFile),
              chain::program(Id::storysum).result_of(story));
  }
  run_checked(dir, chain::program(Id::bldgpga), "school");
  run_checked(dir, chain::program(Id::curvepga), "supplied");
  return dir;
}

TEST(ChainTable, EachProgramReadsAndWritesTheFilesItNames) { chain_run("programs"); }

// A story of one member kind: the summation's answers say which, in the order it asks them (told of
// a kind it lacks it would stop on the missing curve file).
TEST(ChainTable, StorySumAnswersNameTheMemberKindsTheStoryHas) {
  for (size_t k = 0; k < chain::kMemberPrograms.size(); ++k) {
    const chain::Program& member = chain::program(chain::kMemberPrograms[k]);
    SCOPED_TRACE(member.name);
    const fs::path dir = test_support::fresh_folder("one-kind-" + std::string(member.name));
    fs::copy_file(fs::path(RCQD_EXAMPLE) / member.input_of("S1"), dir / member.input_of("S1"));
    run_checked(dir, member, "S1");
    std::array<bool, 3> members{};
    members[k] = true;
    run_checked(dir, chain::program(Id::storysum), "S1", members);
  }
}

TEST(ChainTable, RcplotDrawsTheFiguresItNamesOfEveryResult) {
  if (std::system("command -v gnuplot > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "gnuplot is not on PATH (rcplot/install-deps.sh installs it)";
  const fs::path dir = chain_run("figures");
  for (const std::string result :
       {"S1.cin", "S1.win", "S1.bin", "S1.sum", "school.rpd", "supplied.rpd"}) {
    SCOPED_TRACE(result);
    std::set<std::string> expected;
    for (const std::string& stem : chain::figure_stems(result))
      for (const char* ext : {".png", ".svg", ".gp"}) expected.insert(stem + ext);
    EXPECT_EQ(expected.size(), result.ends_with(".rpd") ? 9u : 3u);
    EXPECT_EQ(files_added(dir, "'" RCQD_BIN "/rcplot' '" + result + "'"), expected);
  }
}

}  // namespace
