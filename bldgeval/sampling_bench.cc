// The samples of the example school against its deterministic evaluation: 1,000 samples with the
// default dispersions on one thread, one sample, and one deterministic evaluation without plots or
// report (the programs writing their files in a scratch copy of the example). BM_OneSample reports
// the CPU time of one sample over that of one evaluation in this process ("sample_over_evaluation")
// and over that of a whole `bldgeval --no-plots --no-report` run of the school, the program
// started as a user starts it ("sample_over_bldgeval_run"; aim: at most 0.3).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "bldgeval/evaluate.h"
#include "bldgeval/sampling.h"

namespace {
namespace fs = std::filesystem;

// A scratch copy of the example, removed at the end.
struct School {
  fs::path dir;
  School() {
    dir = fs::temp_directory_path() / ("rcqd_sampling_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(RCQD_EXAMPLE)) fs::copy(e.path(), dir);
  }
  ~School() { fs::remove_all(dir); }
  std::string building() const { return (dir / "school").string(); }
};

const School& school() {
  static const School s;
  return s;
}

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The CPU time (user and system) of one `bldgeval --no-plots --no-report` run of the school, the
// program beside this benchmark started as a process of its own; the mean of `runs`; 0 when it
// cannot be run.
double bldgeval_run_seconds(int runs) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "bldgeval";
  const std::string building = school().building();
  auto children = [] {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
  };
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const double start = children();
  for (int i = 0; i < runs; ++i) {
    std::string a0 = program.string(), a1 = "--no-plots", a2 = "--no-report", a3 = building;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      posix_spawn_file_actions_destroy(&quiet);
      return 0;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
  return (children() - start) / runs;
}

bldgeval::Options deterministic() {
  bldgeval::Options o;
  o.plots = false;
  o.report = false;
  return o;
}

void BM_DeterministicEvaluation(benchmark::State& state) {
  for (auto _ : state) {
    bldgeval::BuildingResult r = bldgeval::evaluate(school().building(), deterministic());
    if (!r.ok) state.SkipWithError(r.message.c_str());
  }
}
BENCHMARK(BM_DeterministicEvaluation)->Unit(benchmark::kMillisecond);

void BM_OneSample(benchmark::State& state) {
  // the evaluation's CPU time, for the ratio
  const int runs = 20;
  double t0 = cpu_seconds();
  for (int i = 0; i < runs; ++i) bldgeval::evaluate(school().building(), deterministic());
  const double evaluation = (cpu_seconds() - t0) / runs;
  const double run = bldgeval_run_seconds(runs);
  bldgeval::SamplingOptions o;
  o.samples = 1;
  const bldgeval::Sampler sampler(bldgeval::locate_building(school().building()), o);
  long i = 0;
  double cpu = 0;
  for (auto _ : state) {
    double start = cpu_seconds();
    bldgeval::SampleRow r = sampler.sample(i++);
    cpu += cpu_seconds() - start;
    if (!r.ok) state.SkipWithError(r.stop.c_str());
  }
  state.counters["sample_over_evaluation"] = cpu / double(state.iterations()) / evaluation;
  if (run > 0) state.counters["sample_over_bldgeval_run"] = cpu / double(state.iterations()) / run;
}
BENCHMARK(BM_OneSample)->Unit(benchmark::kMillisecond);

void BM_ThousandSamples(benchmark::State& state) {
  bldgeval::SamplingOptions o;
  o.samples = 1000;
  o.threads = int(state.range(0));
  for (auto _ : state) {
    bldgeval::Fragility f = bldgeval::sample_building(school().building(), o);
    benchmark::DoNotOptimize(f.capacity.theta);
  }
}
BENCHMARK(BM_ThousandSamples)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
