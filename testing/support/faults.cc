/*
 * Drives a program through every failure its folder can produce. A first run with no fault fixes
 * what to expect: the number of folder operations, the file names and the console text. One run
 * then follows per operation, each on a new in-memory folder filled the same way, with that single
 * operation failing. The results are seeded with known text beforehand, so a replaced file shows
 * up.
 */
#include "testing/support/faults.h"

#include <gtest/gtest.h>

#include "common/stop.h"
#include "testing/support/support.h"

namespace test_support {
namespace fs = std::filesystem;

void put_inputs(common::MemoryFolder& folder, const fs::path& fixture) {
  for (const fs::directory_entry& e : fs::directory_iterator(fixture)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name != "args" && name != "stdin")
      folder.put(name, read_file(e.path()));
  }
}

namespace {

struct Outcome {
  std::string stop, console;
};

Outcome run_in(common::FaultyFolder& folder, const std::string& program,
               const std::vector<std::string>& answers,
               const std::function<void(common::Console&, common::Folder&)>& run) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Outcome o;
  {
    // The console lives in an inner block so that it is gone before its output stream is read back
    // and both streams are closed.
    common::Console console(answers, out);
    console.set_program(program);
    console.set_err(err);
    try {
      run(console, folder);
    } catch (const common::Stop& e) {
      o.stop = e.what();
    }
  }
  o.console = read_stream(out);
  std::fclose(out);
  std::fclose(err);
  return o;
}

}  // namespace

void expect_every_fault_stops(const std::string& program, const fs::path& fixture,
                              const std::vector<std::string>& answers,
                              const std::vector<std::string>& results,
                              const std::function<void(common::Console&, common::Folder&)>& run,
                              const std::string& finished) {
  const std::string earlier = "an earlier run's result\n";
  auto prepare = [&](common::FaultyFolder& f) {
    put_inputs(f, fixture);
    for (const std::string& r : results) f.put(r, earlier);
  };
  // Faults are numbered from 1 in the loop below, so 0 asks for none.
  common::FaultyFolder clean(0);
  prepare(clean);
  const Outcome ok = run_in(clean, program, answers, run);
  ASSERT_EQ(ok.stop, "") << program << " does not run to its end without faults";
  for (const std::string& r : results) ASSERT_NE(*clean.find(r), earlier) << r << " not written";
  if (!finished.empty()) {
    ASSERT_NE(ok.console.find(finished), std::string::npos);
  }
  const long operations = clean.operations();
  // Keeps the loop below from passing with nothing to fail: one result file calls for at least 3
  // operations.
  ASSERT_GT(operations, long(2 * results.size()));
  for (long n = 1; n <= operations; ++n) {
    common::FaultyFolder f(n);
    prepare(f);
    const Outcome o = run_in(f, program, answers, run);
    // Set up after the run because the failed operation is only known then.
    SCOPED_TRACE(program + ": operation " + std::to_string(n) + " of " +
                 std::to_string(operations) + " fails: " + f.failed());
    EXPECT_FALSE(f.failed().empty());
    EXPECT_NE(o.stop, "") << "the run did not stop";
    // the stop names a file of the run
    bool names_file = false;
    for (const std::string& name : clean.names())
      names_file = names_file || o.stop.find(name) != std::string::npos;
    EXPECT_TRUE(names_file) << o.stop;
    for (const std::string& r : results) EXPECT_EQ(*f.find(r), earlier) << r << " replaced";
    // The failing run's text must be a prefix of the clean one: against "abc", "ab" passes but
    // "abcd" does not.
    EXPECT_EQ(ok.console.compare(0, o.console.size(), o.console), 0)
        << "console text not the clean run's";
    if (!finished.empty()) {
      EXPECT_EQ(o.console.find(finished), std::string::npos);
    }
    for (const std::string& name : f.names()) EXPECT_TRUE(clean.exists(name)) << name;
  }
}

}  // namespace test_support
