// The samples of the example school against its deterministic evaluation: 1,000 samples with the
// default dispersions on one thread, one sample, and one deterministic evaluation without plots or
// report (the programs writing their files in a scratch copy of the example). The CPU time of one
// sample over that of one evaluation is reported as the counter "sample_over_evaluation" of
// BM_OneSample (aim: at most 0.3).
#include <benchmark/benchmark.h>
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
