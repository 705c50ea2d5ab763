// Whole runs of storysum on generated stories of 200 columns, 100 RC walls and 100 brick walls:
// reading the three member curve files, stepping the story displacement and writing the story
// curve and its check log.
//   BM_FullStory  the largest failure displacement at 500 mm: 10,000 displacement steps;
//   BM_LongStory  failure displacements spread evenly up to 12,000 mm: 240,001 steps, about half
//                 of the members still carrying at an average step.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "storysum/storysum.h"

namespace {
namespace fs = std::filesystem;

// Failure displacement of member m (from 0) of a kind, mm.
using FailureAt = std::function<double(int m)>;

void write_story(const fs::path& dir, const char* base, const FailureAt& column_Df,
                 const FailureAt& wall_Df, const FailureAt& brick_Df) {
  std::FILE* f = std::fopen((dir / (std::string(base) + ".cin")).c_str(), "w");
  std::fprintf(f, "C 200:\n\n");
  for (int m = 0; m < 200; ++m) {
    std::fprintf(f, "1:M:R  C%d\n   0.000       0.000\n", m + 1);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 0.4, 50.0 + m, 3.0, 120.0 + m);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 9.0, 140.0 + m, column_Df(m), 40.0);
    std::fprintf(f, "Failmode: f   Fail position: E\n\n");
  }
  std::fclose(f);
  f = std::fopen((dir / (std::string(base) + ".win")).c_str(), "w");
  std::fprintf(f, "W 100:R\n\n");
  for (int m = 0; m < 100; ++m) {
    std::fprintf(f, "2:M:O-O   W%d\n   0.000       0.000\n", m + 1);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 0.2, 300.0, 2.0, 800.0);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 6.0, 900.0, wall_Df(m), 200.0);
    std::fprintf(f, "Failmode: s\n\n");
  }
  std::fclose(f);
  f = std::fopen((dir / (std::string(base) + ".bin")).c_str(), "w");
  std::fprintf(f, "B 100:\n\n");
  for (int m = 0; m < 100; ++m) {
    std::fprintf(f, "1:F:%d  BW%d\n   0.000       0.000\n", m % 2 == 0 ? 4 : 1, m + 1);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 2.0, 80.0, 8.0, 30.0);
    std::fprintf(f, "%8.3f  %10.3f\n\n", brick_Df(m), 30.0);
  }
  std::fclose(f);
}

// Runs storysum on BASE in a scratch folder of its own, once per iteration.
void run_story(benchmark::State& state, const char* base, const FailureAt& column_Df,
               const FailureAt& wall_Df, const FailureAt& brick_Df) {
  fs::path dir = fs::temp_directory_path() /
                 ("storysum_bench_" + std::string(base) + "_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path old = fs::current_path();
  fs::current_path(dir);
  write_story(dir, base, column_Df, wall_Df, brick_Df);
  std::FILE* out = std::tmpfile();
  for (auto _ : state) {
    common::Console console({base, "Y", "Y", "Y"}, out);
    common::DiskFolder here;
    storysum::run(console, here);
  }
  std::fclose(out);
  fs::current_path(old);
  fs::remove_all(dir);
}

void BM_FullStory(benchmark::State& state) {
  run_story(
      state, "B", [](int m) { return 20 + m * 2.4; },  // 20 .. 497.6 mm
      [](int m) { return m == 99 ? 500.0 : 15 + m * 3.1; }, [](int m) { return 10 + m * 4.5; });
}
BENCHMARK(BM_FullStory)->Unit(benchmark::kMillisecond);

void BM_LongStory(benchmark::State& state) {
  run_story(
      state, "L", [](int m) { return 60.0 * (m + 1); },  // 60 .. 12000 mm
      [](int m) { return 100 + m * 119.0; },             // 100 .. 11881 mm
      [](int m) { return 70 + m * 119.0; });             // 70 .. 11851 mm
}
BENCHMARK(BM_LongStory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
