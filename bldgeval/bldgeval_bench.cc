// The whole chain in one process on a generated building of seven stories, each of 200 columns,
// 100 RC walls and 100 brick walls: the member programs, the story sums, the building program, with
// the plots off (and the report off, then on).
//
//   bldgeval_bench [benchmark options]   runs the benchmark
//   bldgeval_bench --write-building DIR [STORIES COLUMNS WALLS BRICKS]
//                                        writes the generated building to DIR (bench.idx and the
//                                        member files), to time the programs on it from outside;
//                                        with the four numbers, a building of that many stories
//                                        and members of each kind a story (the default 7 200 100
//                                        100); scripts/bench-default-run uses it
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>

#include "bldgeval/evaluate.h"

namespace {
namespace fs = std::filesystem;

constexpr int kStories = 7, kColumns = 200, kWalls = 100, kBricks = 100;

// The size of a generated building: stories, and members of each kind a story.
struct Shape {
  int stories = kStories, columns = kColumns, walls = kWalls, bricks = kBricks;
};

// The members of a story vary those of the example school: the same section families and
// reinforcement, sizes and axial loads growing towards the base (story 1 carries seven floors).
class StoryWriter {
 public:
  StoryWriter(const fs::path& dir, int story, const Shape& shape)
      : dir_(dir), story_(story), shape_(shape), rnd_(1000u + story) {}

  void write() {
    const std::string base = "S" + std::to_string(story_);
    columns((dir_ / (base + ".col")).string());
    walls((dir_ / (base + ".wal")).string());
    bricks((dir_ / (base + ".bwl")).string());
  }

 private:
  double pick(std::initializer_list<double> v) {
    return *(v.begin() + std::uniform_int_distribution<size_t>(0, v.size() - 1)(rnd_));
  }
  // Floors carried, over the three of the example's first story.
  double load_factor() const { return (shape_.stories + 1 - story_) / 3.0; }
  // 0 at the top stories, 2 at the base: larger sections below.
  int size_step() const { return (shape_.stories - story_) / 3; }

  void columns(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "C %d:\n\n", shape_.columns);
    const double N_example[] = {51000, 28500, 72000, 39000, 25500};
    for (int i = 0; i < shape_.columns; ++i) {
      int kind = i % 5;  // exterior, corner, winged corridor side, end, corridor edge
      double b = (kind == 4 ? 35 : 40) + 5 * size_step(), h = 50 + 5 * size_step();
      double N = N_example[kind] * load_factor() * pick({0.85, 1.0, 1.1});
      double H = pick({270, 280, 290});
      char model = i % 17 == 0 ? 'F' : 'M';
      std::fprintf(f, "%d:%c:%c  C%d generated from the example's C%d\n", 1 + i % 3, model,
                   kind == 2 ? 'T' : 'R', i + 1, kind + 1);
      if (kind == 2)
        std::fprintf(f, " 210 4200 5460 2800 2800\n %g %g 5 %g %.0f 80 15\n 3 %g 25 2 2 25 3\n", b,
                     h, H, N, pick({15, 20}));
      else
        std::fprintf(f, " %g 4200 5460 2800\n %g %g 5 %g %.0f\n 3 %g 25 2 2\n", pick({210, 240}), b,
                     h, H, N, pick({10, 15, 20}));
      if (story_ > 4)
        std::fprintf(f, " *2\n 5 3) 7 7 7\n %g 3) 7 7 7\n\n", h - 5);
      else
        std::fprintf(f, " *3\n 5 3) 8 8 8\n %g 2) 8 8\n %g 3) 8 8 8\n\n", h / 2, h - 5);
    }
    std::fclose(f);
  }

  // The example's stair-core walls, 300 cm panels between two boundary columns: the panels
  // thicker and the axial loads larger towards the base.
  void walls(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "W %d:N\n\n", shape_.walls);
    for (int i = 0; i < shape_.walls; ++i) {
      double H = pick({270, 280, 290});
      double N = 75000 * (0.6 + 0.15 * (shape_.stories - story_)) * pick({0.9, 1.0});
      std::fprintf(f, "1:M:O-O  W%d generated from the example's W1\n", i + 1);
      std::fprintf(f, " 210 2800 3640 4200 5460 2800\n %g %g %.0f %g\n", H, H, N, pick({1.2, 1.5}));
      const double She = pick({20, 25});
      auto column = [&] {
        std::fprintf(f, "C: 40 50 5\n 3 %g 2\n *3\n 5 3) 8 8 8\n 25 2) 8 8\n 45 3) 8 8 8\n", She);
      };
      column();
      std::fprintf(f, "W: %d 300\n 1 3 20\n 1 3 20 10\n", size_step() > 0 ? 18 : 15);
      column();
      std::fprintf(f, "\n");
    }
    std::fclose(f);
  }

  void bricks(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "B %d:\n\n", shape_.bricks);
    for (int i = 0; i < shape_.bricks; ++i) {
      bool end_wall = i % 3 == 2;
      std::fprintf(f, "%d:%c:%d  B%d generated brick wall\n", 1 + i % 2, end_wall ? 'E' : 'F',
                   end_wall ? 3 : 4, i + 1);
      std::fprintf(f, " 80 150\n %g %g %g %g 0\n 23 11 6 1 1\n\n", end_wall ? 20.0 : 24.0,
                   end_wall ? pick({350, 400}) : pick({500, 600, 700}), pick({270, 280, 290}),
                   pick({1500, 3000}) * load_factor());
    }
    std::fclose(f);
  }

  fs::path dir_;
  int story_;
  Shape shape_;
  std::mt19937 rnd_;
};

// The building file: floors of 6000 t (the roof 5000 t) at levels 3.4 m apart, for the default
// size; the masses in proportion to the members of a story for another.
void write_building(const fs::path& dir, const Shape& shape = {}) {
  fs::create_directories(dir);
  std::FILE* f = std::fopen((dir / "bench.idx").c_str(), "w");
  std::fprintf(f, "%d\n", shape.stories);
  double scale = double(shape.columns + shape.walls + shape.bricks) / (kColumns + kWalls + kBricks);
  for (int s = 1; s <= shape.stories; ++s)
    std::fprintf(f, " S%d.sum  %.1f  %.1f\n", s, (s == shape.stories ? 5000.0 : 6000.0) * scale,
                 3.4 * s);
  std::fprintf(f, " 0.67  5  1\n");
  std::fclose(f);
  for (int s = 1; s <= shape.stories; ++s) StoryWriter(dir, s, shape).write();
}

void BM_WholeChain(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("bldgeval_bench_" + std::to_string(::getpid()));
  write_building(dir);
  bldgeval::Options options;
  options.plots = false;
  options.report = state.range(0) != 0;
  for (auto _ : state) {
    bldgeval::BuildingResult r = bldgeval::evaluate((dir / "bench").string(), options);
    if (!r.ok) {
      state.SkipWithError(("the generated building stopped: " + r.message).c_str());
      break;
    }
  }
  state.counters["members"] = kStories * (kColumns + kWalls + kBricks);
  fs::remove_all(dir);
}
BENCHMARK(BM_WholeChain)->ArgName("report")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The default run: the chain, the plots (every figure of the building in one gnuplot) and the
// report. Its time is mostly gnuplot's, a child process that the CPU column does not count: the
// real time is the one to read.
void BM_DefaultRun(benchmark::State& state) {
  const char* path = std::getenv("PATH");
  bool gnuplot = false;
  for (std::string p = path == nullptr ? "" : path; !gnuplot && !p.empty();) {
    size_t colon = p.find(':');
    std::string dir = p.substr(0, colon);
    gnuplot = ::access(((dir.empty() ? "." : dir) + "/gnuplot").c_str(), X_OK) == 0;
    p = colon == std::string::npos ? "" : p.substr(colon + 1);
  }
  if (!gnuplot) {
    state.SkipWithError("gnuplot is not on PATH: the default run draws its plots with it");
    return;
  }
  fs::path dir = fs::temp_directory_path() / ("bldgeval_bench_plots_" + std::to_string(::getpid()));
  write_building(dir);
  bldgeval::Options options;
  for (auto _ : state) {
    bldgeval::BuildingResult r = bldgeval::evaluate((dir / "bench").string(), options);
    if (!r.ok || !r.notes.empty()) {
      state.SkipWithError(("the generated building: " + (r.ok ? r.notes[0] : r.message)).c_str());
      break;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_DefaultRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 7) && std::strcmp(argv[1], "--write-building") == 0) {
    Shape shape;
    if (argc == 7) {
      shape = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
      if (shape.stories < 1 || shape.columns < 0 || shape.walls < 0 || shape.bricks < 0) {
        std::fprintf(stderr, "bldgeval_bench: stories of 1 or more, member counts of 0 or more\n");
        return 2;
      }
    }
    write_building(argv[2], shape);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
