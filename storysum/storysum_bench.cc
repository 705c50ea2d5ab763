// A full story: 200 columns, 100 RC walls and 100 brick walls, the largest failure displacement at
// 500 mm, so 10,000 displacement steps; reading, stepping and writing the story curve.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "storysum/storysum.h"

namespace {
namespace fs = std::filesystem;

void write_story(const fs::path& dir) {
  std::FILE* f = std::fopen((dir / "B.cin").c_str(), "w");
  std::fprintf(f, "C 200:\n\n");
  for (int m = 0; m < 200; ++m) {
    double Df = 20 + m * 2.4;  // 20 .. 497.6 mm
    std::fprintf(f, "1:M:R  C%d\n   0.000       0.000\n", m + 1);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 0.4, 50.0 + m, 3.0, 120.0 + m);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 9.0, 140.0 + m, Df, 40.0);
    std::fprintf(f, "Failmode: f   Fail position: E\n\n");
  }
  std::fclose(f);
  f = std::fopen((dir / "B.win").c_str(), "w");
  std::fprintf(f, "W 100:R\n\n");
  for (int m = 0; m < 100; ++m) {
    double Df = m == 99 ? 500.0 : 15 + m * 3.1;
    std::fprintf(f, "2:M:O-O   W%d\n   0.000       0.000\n", m + 1);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 0.2, 300.0, 2.0, 800.0);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 6.0, 900.0, Df, 200.0);
    std::fprintf(f, "Failmode: s\n\n");
  }
  std::fclose(f);
  f = std::fopen((dir / "B.bin").c_str(), "w");
  std::fprintf(f, "B 100:\n\n");
  for (int m = 0; m < 100; ++m) {
    std::fprintf(f, "1:F:%d  BW%d\n   0.000       0.000\n", m % 2 == 0 ? 4 : 1, m + 1);
    std::fprintf(f, "%8.3f  %10.3f\n%8.3f  %10.3f\n", 2.0, 80.0, 8.0, 30.0);
    std::fprintf(f, "%8.3f  %10.3f\n\n", 10.0 + m * 4.5, 30.0);
  }
  std::fclose(f);
}

void BM_FullStory(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("storysum_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path old = fs::current_path();
  fs::current_path(dir);
  write_story(dir);
  std::FILE* out = std::tmpfile();
  for (auto _ : state) {
    common::Console console({"B", "Y", "Y", "Y"}, out);
    storysum::run(console);
  }
  std::fclose(out);
  fs::current_path(old);
  fs::remove_all(dir);
}
BENCHMARK(BM_FullStory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
