/*
 * Feeds short texts through the list reader and compares the entries, the rewritten text, the
 * member flags or the stop message that result. Messages are compared whole, so a change of
 * wording in the reader or in marked_members has to be repeated here. They also carry line
 * numbers, so adding or removing a line in a test's text can shift the expected ones.
 */
#include "storysum/secondary_list.h"

#include <gtest/gtest.h>

#include "common/stop.h"
#include "testing/support/support.h"

namespace storysum {
namespace {

SecondaryList read_text(const std::string& text) {
  test_support::TextInMemory t(text, "school.sec");
  return read_secondary_list(t.in);
}

// Returns an empty string when f ends without a stop; an exception other than common::Stop passes
// through and fails the test.
std::string stop_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const common::Stop& e) {
    return e.what();
  }
  return "";
}

TEST(SecondaryList, EntriesCommentsAndBlankLinesAndTheTextReadBack) {
  const SecondaryList l = read_text(
      "# stair core of every story\n"
      "\n"
      "S1  wall\tall   # both walls\n"
      "   S2 column 3\n"
      "S3 brick 2-4\r\n"
      "#S4 wall 1\n");
  // Six lines give three entries: the comment, the empty line and the commented-out S4 add none.
  ASSERT_EQ(l.entries.size(), 3u);
  EXPECT_EQ(l.file, "school.sec");
  const SecondaryEntry& a = l.entries[0];
  EXPECT_EQ(a.story, "S1");
  EXPECT_EQ(a.kind, MemberKind::wall);
  EXPECT_TRUE(a.all);
  EXPECT_EQ(a.line, 3);
  const SecondaryEntry& b = l.entries[1];
  EXPECT_EQ(b.kind, MemberKind::column);
  EXPECT_FALSE(b.all);
  EXPECT_EQ(b.first, 3);
  EXPECT_EQ(b.last, 3);
  EXPECT_EQ(b.line, 4);
  const SecondaryEntry& c = l.entries[2];
  EXPECT_EQ(c.kind, MemberKind::brick);
  EXPECT_EQ(c.first, 2);
  // The carriage return before this entry's line end counts as a blank and does not become part of
  // 2-4.
  EXPECT_EQ(c.last, 4);
  EXPECT_EQ(c.line, 5);

  const std::string text = secondary_list_text(l);
  EXPECT_EQ(text, "S1 wall all\nS2 column 3\nS3 brick 2-4\n");
  // The written text has single blanks and no comments, so a second pass must leave it unchanged.
  EXPECT_EQ(secondary_list_text(read_text(text)), text);
  EXPECT_TRUE(read_text("# nothing marked\n\n").entries.empty());
}

TEST(SecondaryList, ALineThatIsNoEntryStopsWithFileLineAndField) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"S1", "school.sec:2: kind: expected column, wall or brick, found the line end"},
      {"S1 walls 1", "school.sec:2: kind: expected column, wall or brick, found 'walls'"},
      {"S1 Wall 1", "school.sec:2: kind: expected column, wall or brick, found 'Wall'"},
      {"S1 wall",
       "school.sec:2: members: expected a position from 1, a range such as 2-4, or all, "
       "found the line end"},
      {"S1 wall 0",
       "school.sec:2: members: expected a position from 1, a range such as 2-4, or "
       "all, found '0'"},
      {"S1 wall -2",
       "school.sec:2: members: expected a position from 1, a range such as 2-4, or "
       "all, found '-2'"},
      {"S1 wall 2-",
       "school.sec:2: members: expected a position from 1, a range such as 2-4, or "
       "all, found '2-'"},
      {"S1 wall 1.5",
       "school.sec:2: members: expected a position from 1, a range such as 2-4, or "
       "all, found '1.5'"},
      {"S1 wall 1,2",
       "school.sec:2: members: expected a position from 1, a range such as 2-4, or "
       "all, found '1,2'"},
      {"S1 wall 4-2",
       "school.sec:2: members: the range '4-2' names no member: its end lies before its start"},
      {"S1 wall 1 2",
       "school.sec:2: members: expected the line end after '1', found '2' (a "
       "comment starts with #)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(stop_of([&] { read_text(std::string("# list\n") + c.line + "\n"); }),
              std::string("\n") + c.message);
  }
}

TEST(SecondaryList, MarkedMembersOfAStoryAndKindAndAPositionBeyondTheStory) {
  const SecondaryList l = read_text("S1 wall 2\nS2 wall all\nS1 column 2-3\nS1 column 5\n");
  EXPECT_EQ(marked_members(l, "S1", MemberKind::wall, 3), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(marked_members(l, "S2", MemberKind::wall, 2), (std::vector<bool>{true, true}));
  EXPECT_EQ(marked_members(l, "S3", MemberKind::wall, 2), (std::vector<bool>{false, false}));
  EXPECT_EQ(marked_members(l, "S1", MemberKind::brick, 1), (std::vector<bool>{false}));
  // Two entries join: 2-3 sets indexes 1 and 2, and 5 sets index 4.
  EXPECT_EQ(marked_members(l, "S1", MemberKind::column, 5),
            (std::vector<bool>{false, true, true, false, true}));
  EXPECT_TRUE(names_story(l, "S2"));
  EXPECT_FALSE(names_story(l, "S3"));

  EXPECT_EQ(stop_of([&] { marked_members(l, "S1", MemberKind::column, 4); }),
            "\nschool.sec:4: members: '5' names no member of the story: S1 has 4 columns");
  EXPECT_EQ(stop_of([&] { marked_members(l, "S1", MemberKind::column, 2); }),
            "\nschool.sec:3: members: '2-3' names no member of the story: S1 has 2 columns");
  // An entry for all is refused when there are zero members, not taken as marking nothing.
  EXPECT_EQ(stop_of([&] { marked_members(l, "S2", MemberKind::wall, 0); }),
            "\nschool.sec:2: members: 'all' names no member of the story: S2 has 0 RC walls");
}

}  // namespace
}  // namespace storysum
