// The story curve of a story with secondary members: their shear failures marked x, nothing else
// changed; the list's entries checked against the story; the warning on a large secondary member.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/stop.h"
#include "storysum/storysum.h"
#include "testing/support/support.h"

namespace storysum {
namespace {
namespace fs = std::filesystem;

using test_support::read_file;
using test_support::write_file;

// The mixed story of the fixtures: columns C1 (s), C2 (m), C3 (f), C4 (s); RC walls W1 (f), W2 (s),
// W3 (f); brick walls BW1, BW2, BW3.
class Secondary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::fresh_folder("storysum_secondary");
    for (const char* f : {"S4.cin", "S4.win", "S4.bin"})
      fs::copy_file(fs::path(RCQD_STORYSUM_FIXTURES) / "mixed_story" / f, dir_ / f);
  }
  test_support::ProgramRun run_with_list(const std::string& list,
                                         const std::vector<std::string>& answers = {"S4", "Y", "Y",
                                                                                    "Y"}) {
    write_file(dir_ / "b.sec", list);
    test_support::TextInMemory text(list, "b.sec");
    const SecondaryList l = read_secondary_list(text.in);
    return test_support::run_program(
        "storysum", dir_, answers,
        [&](common::Console& c, common::Folder& f) { members_ = run_with(c, f, l); });
  }
  test_support::ProgramRun run_without_list() {
    return test_support::run_program("storysum", dir_, {"S4", "Y", "Y", "Y"}, storysum::run);
  }
  std::string sum() const { return read_file(dir_ / "S4.sum"); }
  fs::path dir_;
  std::vector<SecondaryMember> members_;
};

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// `text` with the mark (column 29) of the failure line of each member in `members` made x.
std::string marked_x(const std::string& text, const std::vector<std::string>& members) {
  std::istringstream in(text);
  std::string out, line;
  int marked = 0;
  while (std::getline(in, line)) {
    for (const std::string& m : members)
      if (ends_with(line, " " + m)) {
        line[28] = 'x';
        ++marked;
      }
    out += line + "\n";
  }
  EXPECT_EQ(marked, int(members.size()));
  return out;
}

// The mark of the failure line that ends with `member`; '?' when there is none.
char mark_of(const std::string& text, const std::string& member) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (ends_with(line, " " + member) && line.size() > 28) return line[28];
  return '?';
}

TEST_F(Secondary, ShearFailuresOfSecondaryMembersMarkedXAndNothingElseChanges) {
  ASSERT_EQ(run_without_list().stop, "");
  const std::string plain = sum(), log = read_file(dir_ / "S4.sck");
  // C3 fails in flexure: marked secondary, it keeps its f; C1 is not marked and keeps its s; the
  // entries of another story are not this story's.
  const test_support::ProgramRun r = run_with_list(
      "# the story's minor members\nS4 column 3-4\nS4 wall 2\nS4 brick 2  # stiff\nS9 wall all\n");
  ASSERT_EQ(r.stop, "");
  EXPECT_EQ(r.warnings, "");
  EXPECT_EQ(sum(), marked_x(plain, {"C4", "W2 shear only", "BW2 very stiff"}));
  EXPECT_EQ(mark_of(sum(), "C3 three like"), 'f');
  EXPECT_EQ(mark_of(sum(), "C1 very stiff"), 's');
  EXPECT_EQ(read_file(dir_ / "S4.sck"), log) << "the check log is the same";
  ASSERT_EQ(members_.size(), 4u);
  EXPECT_EQ(members_[0].kind, MemberKind::column);
  EXPECT_EQ(members_[0].position, 3);
  EXPECT_EQ(members_[0].title, "C3 three like");
  EXPECT_FLOAT_EQ(members_[0].peak, 90) << "3 like columns of 30 kN";
  EXPECT_EQ(members_[2].kind, MemberKind::wall);
  EXPECT_EQ(members_[2].title, "---  W2 shear only");
  EXPECT_EQ(members_[3].kind, MemberKind::brick);
  EXPECT_EQ(members_[3].position, 2);

  // a list without an entry of this story: every byte as without it
  ASSERT_EQ(run_with_list("S9 wall all\n").stop, "");
  EXPECT_EQ(sum(), plain);

  // every brick wall secondary: BW1's and BW3's failures are marked too
  ASSERT_EQ(run_with_list("S4 brick all\n").stop, "");
  EXPECT_EQ(sum(), marked_x(plain, {"BW1", "BW2 very stiff", "BW3 two like"}));
}

TEST_F(Secondary, EntriesThatDoNotFitTheStoryStopAndLeaveTheEarlierStoryCurve) {
  ASSERT_EQ(run_without_list().stop, "");
  const std::string earlier = sum();
  struct Case {
    const char* list;
    std::vector<std::string> answers;
    const char* stop;
  } cases[] = {
      {"S4 wall 4\n",
       {"S4", "Y", "Y", "Y"},
       "\nb.sec:1: members: '4' names no member of the story: S4 has 3 RC walls"},
      {"#\nS4 column 2-5\n",
       {"S4", "Y", "Y", "Y"},
       "\nb.sec:2: members: '2-5' names no member of the story: S4 has 4 columns"},
      {"S4 wall 1\nS4 brick 1\n",
       {"S4", "Y", "Y", "N"},
       "\nb.sec:2: kind: story S4 is summed without brick walls"},
      {"S4 column all\nS4 wall 1-3\nS4 brick all\n",
       {"S4", "Y", "Y", "Y"},
       "\nError! b.sec marks every member of story S4 secondary: at least one member must "
       "govern the building's calculation."},
      {"S4 column all\nS4 wall all\n",
       {"S4", "Y", "Y", "N"},
       "\nError! b.sec marks every member of story S4 secondary: at least one member must "
       "govern the building's calculation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(run_with_list(c.list, c.answers).stop, c.stop);
    EXPECT_EQ(sum(), earlier);
  }
}

// The story's Qu is 1066.632 kN (its largest story shear, at 1.400 mm in the story curve); a
// quarter of it is 266.66 kN. W3 rises to 360 kN (34 %); C2 to 80 kN stays below.
TEST_F(Secondary, ASecondaryMemberAboveAQuarterOfTheStoryQuIsWarned) {
  const test_support::ProgramRun r = run_with_list("S4 wall 3\nS4 column 2\n");
  ASSERT_EQ(r.stop, "");
  EXPECT_EQ(r.warnings,
            "storysum: warning: S4.win: member 3 (O-O  W3 longest) is marked secondary in b.sec "
            "but carries up to 360.0 kN, 34 % of the story's Qu of 1066.6 kN: a member that large "
            "is rarely secondary\n");
}

}  // namespace
}  // namespace storysum
