#include "wallqd/wallqd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/stop.h"

namespace wallqd {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* kWall =
    "W 1:N\n\n"
    "1:M:O--  W1 end column and panel\n"
    " 210 2800 3640 4200 5460 2800\n"
    " 280 280 30000 1.2\n"
    "C: 40 40 5\n 3 10 2\n *2\n 5 3) 8 8 8\n 35 3) 8 8 8\n"
    "W: 15 260\n 1 3 20\n 1 3 20 10\n";

const char* kOther =
    "W 1:R\n\n"
    "1:S:---  W2 plain panel\n"
    " 175 2800 3640\n"
    " 300 300 10000 1.0\n"
    "W: 12 200\n 1 3 25\n 1 3 25 12.5\n";

// Runs the program on `text` saved as DIR/NAME.wal; returns NAME.win + NAME.wck + console.
std::string run_on(const fs::path& dir, const char* name, const char* text) {
  std::ofstream(dir / (std::string(name) + ".wal")) << text;
  std::string base = (dir / name).string();
  std::FILE* console = std::tmpfile();
  common::Console c(std::vector<std::string>{base}, console);
  run(c);
  std::fflush(console);
  std::rewind(console);
  std::string out;
  for (int ch; (ch = std::fgetc(console)) != EOF;) out += char(ch);
  std::fclose(console);
  return slurp(base + ".win") + slurp(base + ".wck") + out;
}

TEST(Run, RepeatsIdenticallyInOneProcess) {
  fs::path dir = fs::path(testing::TempDir()) / "wallqd_run_test";
  fs::create_directories(dir);
  std::string first = run_on(dir, "A", kWall);
  std::string other = run_on(dir, "B", kOther);
  std::string again = run_on(dir, "A", kWall);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_NE(first.find("Failmode: "), std::string::npos);
  fs::remove_all(dir);
}

TEST(Run, StopCarriesTheConsoleMessage) {
  fs::path dir = fs::path(testing::TempDir()) / "wallqd_stop_test";
  fs::create_directories(dir);
  try {
    run_on(dir, "C", "X 1:N\n\n");
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\nMember Type ERROR!!");
  }
  EXPECT_EQ(slurp(dir / "C.win"), "X 1:N\n\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace wallqd
