// Throughput of colqd over a generated file of realistic columns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "colqd/colqd.h"

namespace {

// Writes NAME.col with `count` columns in the shapes of a school's columns: 40x50 and 35x50
// rectangular and 40x50 winged sections, models M, F and S, axial loads from 1 to 90 t. As in a
// building, sections recur (one in some 240 members is new); with `distinct` every member's axial
// load differs from every other's by some kgf, so that no two members share a section.
void write_columns(const std::string& path, int count, bool distinct) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fprintf(f, "C %d:\n\n", count);
  const char models[] = {'M', 'F', 'S', 'M'};
  for (int i = 0; i < count; ++i) {
    char model = models[i % 4];
    int kind = (i / 4) % 3;
    float N = 1000.0f * float(10 + (i * 7) % 80) + (distinct ? float(i) : 0.0f);
    int H = 260 + 10 * (i % 5);
    std::fprintf(f, "%d:%c:%c  C%d generated\n", 1 + i % 9, model, kind == 2 ? 'T' : 'R', i + 1);
    if (kind == 2)
      std::fprintf(f, " 210 4200 5460 2800 2800\n 40 50 5 %d %.0f 80 15\n 3 20 25 2 2 25 3\n", H,
                   N);
    else
      std::fprintf(f, " 210 4200 5460 2800\n %d 50 5 %d %.0f\n 3 %d 25 2 2\n", kind == 0 ? 40 : 35,
                   H, N, 10 + 5 * (i % 3));
    if (kind == 1)
      std::fprintf(f, " *2\n 5 3) 7 7 7\n 45 3) 7 7 7\n\n");
    else
      std::fprintf(f, " *3\n 5 3) 8 8 8\n 25 2) 8 8\n 45 3) 8 8 8\n\n");
  }
  std::fclose(f);
}

void BM_colqd_members(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "colqd_bench";
  std::filesystem::create_directories(dir);
  std::string base = (dir / "gen").string();
  write_columns(base + ".col", count, state.range(1) != 0);
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    common::Console console({base, "N"}, sink);
    common::DiskFolder here;
    colqd::run(console, here);
  }
  std::fclose(sink);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["members/s"] =
      benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_colqd_members)
    ->ArgNames({"members", "distinct"})
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
