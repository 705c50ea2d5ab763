// Throughput of the whole program over a generated file of realistic walls of every shape.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "common/console.h"
#include "wallqd/wallqd.h"

namespace {

// Writes NAME.wal with `count` walls: the five shapes, shear-only and flexural walls, squat and
// slender, light and heavy axial loads.
void write_walls(const std::string& path, int count) {
  // The fixed seed repeats the same sequence of draws, so runs of one build time the same walls.
  std::mt19937 rnd(7);
  auto pick = [&](std::initializer_list<double> v) {
    return *(v.begin() + std::uniform_int_distribution<size_t>(0, v.size() - 1)(rnd));
  };
  // Kept in step with kTypes by index, and with the pairs in WallRun::decode_shape(), since the
  // blocks written must match the shape code.
  static const char* kShapes[] = {"---", "O--", "--O", "O-O", "-O-"};
  static const char* kTypes[] = {"W", "CW", "WC", "CWC", "WCW"};
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fprintf(f, "W %d:N\n\n", count);
  for (int i = 0; i < count; ++i) {
    int s = i % 5;
    // Every fourth wall gets S. With five shapes the pattern repeats after 20 walls, so counts of
    // 200 and 2000 hold the same mix.
    char mix = i % 4 == 3 ? 'S' : 'M';
    std::fprintf(f, "1:%c:%s  W%d generated wall\n", mix, kShapes[s], i + 1);
    double fcp = pick({175, 210, 240, 280}), wfy = pick({2800, 4200});
    // Shape "---" takes no column strengths, as read_member_lines() expects.
    if (s == 0)
      std::fprintf(f, " %g %g %g\n", fcp, wfy, wfy * 1.3);
    else
      std::fprintf(f, " %g %g %g 4200 5460 2800\n", fcp, wfy, wfy * 1.3);
    double Hn = pick({250, 280, 300, 350, 600});
    std::fprintf(f, " %g %g %g %g\n", Hn, Hn, pick({0, 20000, 50000}), pick({0.8, 1.0, 1.5, 2.0}));
    for (const char* t = kTypes[s]; *t != '\0'; ++t) {
      if (*t == 'C') {
        double h = pick({40, 50});
        // The *3 must equal the number of bar groups that follow; for h = 40 they lie at 5, 20 and
        // 35 cm.
        std::fprintf(f, "C: 40 %g 5\n 3 %g 2\n *3\n 5 3) 8 8 8\n %g 2) 8 8\n %g 3) 8 8 8\n", h,
                     pick({10, 20}), h / 2, h - 5);
      } else {
        std::fprintf(f, "W: 15 %g\n 1 3 20\n 1 %g 20 10\n", pick({200, 300, 400}), pick({3, 4}));
      }
    }
    std::fprintf(f, "\n");
  }
  std::fclose(f);
}

void BM_Walls(benchmark::State& state) {
  const int count = int(state.range(0));
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "wallqd_bench";
  std::filesystem::create_directories(dir);
  std::string base = (dir / "BENCH").string();
  // The input is written once, outside the timed loop; reading it and writing the results are
  // inside.
  write_walls(base + ".wal", count);
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    common::Console console(std::vector<std::string>{base}, sink);
    console.set_err(nullptr);  // warnings of the generated walls are counted, not printed
    common::DiskFolder here;
    wallqd::run(console, here);
  }
  std::fclose(sink);
  // Walls handled over all iterations, which kIsRate divides by the measured time: 50 passes over
  // 200 walls count as 10000.
  state.counters["walls/s"] =
      benchmark::Counter(double(count) * state.iterations(), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Walls)->Arg(2000)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
