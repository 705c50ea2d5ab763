#include "common/folder.h"

#include <gtest/gtest.h>

#include <string>

#include "common/stop.h"

namespace common {
namespace {

// A result in memory replaces the earlier text only when committed; a check log is there from its
// creation, emptied, and keeps what was written when the run stops.
TEST(MemoryFolder, ResultAtCommitLogAsItGoes) {
  MemoryFolder m;
  m.put("S1.cin", "old curve");
  m.put("S1.cck", "old log");
  {
    auto cin = m.create("S1.cin", OutputFile::result);
    auto cck = m.create("S1.cck", OutputFile::log);
    EXPECT_EQ(*m.find("S1.cck"), "");
    cin->print("%d points\n", 3);
    cck->write("member 1\n");
    cck->flush();
    EXPECT_EQ(*m.find("S1.cck"), "member 1\n");
    EXPECT_EQ(*m.find("S1.cin"), "old curve");
    // given up: the run stopped
  }
  EXPECT_EQ(*m.find("S1.cin"), "old curve");
  EXPECT_EQ(*m.find("S1.cck"), "member 1\n");
  auto cin = m.create("S1.cin", OutputFile::result);
  cin->write(std::string(10000, 'x'));  // more than one block
  cin->commit();
  EXPECT_EQ(*m.find("S1.cin"), std::string(10000, 'x'));
  EXPECT_EQ(m.names(), (std::vector<std::string>{"S1.cck", "S1.cin"}));
}

TEST(MemoryFolder, ReadsItsTextsAndNamesThemInMessages) {
  MemoryFolder m;
  std::string big = "3\n" + std::string(9000, ' ') + "4.5 word";
  m.put("b.idx", big);
  auto in = m.open("b.idx");
  EXPECT_EQ(in->read_int("n"), 3);
  EXPECT_EQ(in->read_float("x"), 4.5f);
  EXPECT_EQ(in->read_word("w"), "word");
  EXPECT_TRUE(in->at_end());
  EXPECT_TRUE(m.exists("b.idx"));
  EXPECT_FALSE(m.exists("c.idx"));
  try {
    m.open("c.idx");
    FAIL() << "no such file";
  } catch (const Stop& e) {
    EXPECT_EQ(std::string(e.what()), "\n File <c.idx> open failed.");
    EXPECT_EQ(e.reason(), "No such file or directory");
  }
  // a base name looks for the doubled extension in the folder
  m.put("S1.col.col", "");
  EXPECT_EQ(base_name(m, "S1.col", {".col"}), "S1.col");
  EXPECT_EQ(base_name(m, "S2.col", {".col"}), "S2");
}

TEST(MemoryFolder, DroppedLogsTakeNothing) {
  MemoryFolder m;
  m.drop_logs(true);
  auto log = m.create("S1.cck", OutputFile::log);
  log->print("%s\n", "never formatted");
  log->commit();
  EXPECT_FALSE(m.exists("S1.cck"));
}

// Each operation in turn fails: opening, reading a block, creating, writing a block, committing.
TEST(FaultyFolder, FailsTheNthOperationOnly) {
  const std::string text = std::string(5000, 'a') + " 7";
  auto run = [&](FaultyFolder& f) {
    f.put("in.txt", text);
    auto in = f.open("in.txt");
    EXPECT_EQ(in->read_word("a").size(), 5000u);
    int n = in->read_int("n");
    auto out = f.create("out.txt", OutputFile::result);
    out->print("%d\n", n);
    out->commit();
  };
  FaultyFolder counting(0);
  run(counting);
  EXPECT_EQ(*counting.find("out.txt"), "7\n");
  // open, two blocks read, create, one write, commit
  ASSERT_EQ(counting.operations(), 6);
  const char* expected[] = {"",
                            "\n File <in.txt> open failed.",
                            "\nin.txt: cannot read: Input/output error",
                            "\nin.txt: cannot read: Input/output error",
                            "\n File <out.txt> open failed.",
                            "\nout.txt: cannot write: Input/output error",
                            "\nout.txt: cannot write: Input/output error"};
  for (long n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    FaultyFolder f(n);
    try {
      run(f);
      ADD_FAILURE() << "no stop";
    } catch (const Stop& e) {
      EXPECT_EQ(std::string(e.what()), expected[n]);
    }
    EXPECT_FALSE(f.exists("out.txt"));
    EXPECT_FALSE(f.failed().empty());
  }
}

TEST(DiskFolder, NamesRelativeToItsRoot) {
  EXPECT_EQ(DiskFolder("b12").path("S1.col"), "b12/S1.col");
  EXPECT_EQ(DiskFolder("b12/").path("/abs/S1.col"), "/abs/S1.col");
  EXPECT_EQ(DiskFolder().path("S1.col"), "S1.col");
}

}  // namespace
}  // namespace common
