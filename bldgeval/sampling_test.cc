// Samples of a building's strengths and masses: what they equal without scatter, that the threads
// do not change them, that a percentile of the capacity is the building at that percentile of a
// governing strength, the probability of failure, stopped samples, and the command line, table,
// report and index they feed.
#include "bldgeval/sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "bldgeval/command.h"
#include "bldgeval/index_html.h"
#include "bldgeval/test_helpers.h"
#include "bldgpga/bldgpga.h"
#include "brickqd/brickqd.h"
#include "colqd/colqd.h"
#include "common/stop.h"
#include "storysum/storysum.h"
#include "testing/support/faults.h"
#include "testing/support/support.h"
#include "wallqd/wallqd.h"

namespace fs = std::filesystem;

namespace bldgeval {
namespace {

using test_helpers::copy_example;
using test_helpers::quiet;

using test_support::fresh_folder;
using test_support::read_file;
using test_support::write_file;

SamplingOptions no_scatter(long n) {
  SamplingOptions s;
  s.samples = n;
  s.cov_concrete = s.cov_steel = s.cov_masonry = s.cov_mass = 0;
  return s;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The whole chain on a folder in memory writes every file, check logs included, byte for byte as
// the chain on the disk does (the school fixture's expected files).
TEST(Sampling, ChainInMemoryWritesTheFilesOfTheChainOnTheDisk) {
  const fs::path fixture = fs::path(BLDGEVAL_FIXTURES) / "school";
  common::MemoryFolder m;
  test_support::put_inputs(m, fixture);
  const size_t inputs = m.names().size();
  std::FILE* sink = std::fopen("/dev/null", "w");
  auto run = [&](const char* p, std::vector<std::string> answers,
                 const std::function<void(common::Console&, common::Folder&)>& r) {
    common::Console c(std::move(answers), sink);
    c.set_program(p);
    c.set_err(sink);
    r(c, m);
  };
  for (const std::string s : {"S1", "S2", "S3"}) {
    run("colqd", {s, "N"}, colqd::run);
    run("wallqd", {s}, wallqd::run);
    run("brickqd", {s}, brickqd::run);
    run("storysum", {s, "Y", "Y", "Y"}, storysum::run);
  }
  run("bldgpga", {"school"}, [](common::Console& c, common::Folder& f) { bldgpga::run(c, f); });
  std::fclose(sink);
  size_t compared = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(fixture / "expected")) {
    const std::string name = e.path().filename().string();
    if (name == "console" || name == "status") continue;
    ASSERT_TRUE(m.exists(name)) << name;
    EXPECT_EQ(*m.find(name), read_file(e.path())) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 26u);
  EXPECT_EQ(m.names().size(), inputs + compared);
}

// Without scatter every sample is the deterministic evaluation exactly, also with a list of
// secondary members whose shear failures the calculation passes over and with a list of the
// columns computed with biaxial bending (each answer then another).
TEST(Sampling, WithoutScatterEverySampleIsTheDeterministicEvaluation) {
  float answers[3] = {};
  for (int list = 0; list < 3; ++list) {
    SCOPED_TRACE(list);
    const fs::path dir = fresh_folder("sampling_no_scatter");
    copy_example(dir);
    if (list == 1) write_file(dir / "school.sec", "S1 wall 1\n");
    if (list == 2) write_file(dir / "S1.biax", "1-5\n");
    const BuildingResult r = evaluate((dir / "school").string(), quiet());
    ASSERT_TRUE(r.ok) << r.message;
    answers[list] = r.summary.PGA_max;
    std::vector<SampleRow> rows;
    const Fragility f = sample_building((dir / "school").string(), no_scatter(3), &rows);
    ASSERT_EQ(rows.size(), 3u);
    for (const SampleRow& s : rows) {
      EXPECT_TRUE(s.ok) << s.stop;
      EXPECT_EQ(s.PGA_max, r.summary.PGA_max);  // exactly
      EXPECT_EQ(s.closing, r.closing);
      EXPECT_EQ(s.first_failure_floor, r.summary.first_event_floor);
      EXPECT_EQ(s.first_failure_member, r.summary.first_event);
      for (double x : s.factors) EXPECT_EQ(x, 1.0);
    }
    EXPECT_DOUBLE_EQ(f.capacity.theta, double(r.summary.PGA_max));
    EXPECT_EQ(f.capacity.beta, 0);
    EXPECT_DOUBLE_EQ(f.beta, 0.15);  // the model's alone
  }
  EXPECT_NE(answers[1], answers[0]);
  EXPECT_NE(answers[2], answers[0]);
}

// The rows of a seed are the same CSV bytes on one thread and on eight, and differ for another
// seed; one factor per member draws other factors than one per story. The same with --jobs=1 and
// --jobs=8 on the command line.
TEST(Sampling, SameRowsWhateverTheThreads) {
  const fs::path dir = fresh_folder("sampling_threads");
  copy_example(dir);
  const BuildingPath b = locate_building((dir / "school").string());
  SamplingOptions s;
  s.samples = 24;
  s.seed = 7;
  auto csv = [&](const SamplingOptions& o) {
    write_samples(b, o);
    return read_file(dir / "school-samples.csv");
  };
  s.threads = 1;
  const std::string one = csv(s);
  s.threads = 8;
  EXPECT_EQ(csv(s), one);
  EXPECT_EQ(lines_of(one).size(), 25u);
  EXPECT_EQ(lines_of(one)[0],
            "sample,status,S1.concrete,S1.steel,S1.masonry,S2.concrete,S2.steel,S2.masonry,"
            "S3.concrete,S3.steel,S3.masonry,mass.1,mass.2,mass.3,PGA_max_g,closing,"
            "first_failure_floor,first_failure_member,message");
  s.seed = 8;
  EXPECT_NE(csv(s), one);
  s.seed = 7;
  s.per_member = true;
  const std::string members = csv(s);
  EXPECT_NE(members, one);
  s.threads = 1;
  EXPECT_EQ(csv(s), members);
  // the command line's --jobs spreads the same samples
  const std::string building = (dir / "school").string();
  for (const char* jobs : {"--jobs=1", "--jobs=8"}) {
    std::vector<const char*> argv = {"bldgeval", jobs,           "--no-plots",    "--no-report",
                                     "--seed=7", "--samples=24", building.c_str()};
    testing::internal::CaptureStdout();
    EXPECT_EQ(main_of(int(argv.size()), const_cast<char**>(argv.data())), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(read_file(dir / "school-samples.csv"), one) << jobs;
  }
}

// The PGA(max) of the school's first story alone as a building, the programs run on the disk with
// the concrete strength of every column and wall times `factor`.
float one_story_at(const fs::path& dir, double factor) {
  auto concrete = [factor](int) {
    common::StrengthFactors f;
    f.concrete = factor;
    return f;
  };
  using test_support::run_program;
  auto run = [&](const char* p, std::vector<std::string> answers,
                 const std::function<void(common::Console&, common::Folder&)>& r) {
    EXPECT_EQ(run_program(p, dir, answers, r).stop, "") << p;
  };
  run("colqd", {"S1", "N"},
      [&](common::Console& c, common::Folder& f) { colqd::run_scaled(c, f, concrete); });
  run("wallqd", {"S1"},
      [&](common::Console& c, common::Folder& f) { wallqd::run_scaled(c, f, concrete); });
  run("brickqd", {"S1"}, brickqd::run);
  run("storysum", {"S1", "Y", "Y", "Y"}, storysum::run);
  float PGA = 0;
  run("bldgpga", {"one"},
      [&](common::Console& c, common::Folder& f) { PGA = bldgpga::run(c, f).PGA_max; });
  return PGA;
}

// A one-story building whose PGA(max) rises with the concrete strength, sampled with that scatter
// alone: each percentile of PGA(max) is the building evaluated on the disk with the concrete at
// the same percentile of the sampled factors. PGA(max) rises with fcp only up to the steps of the
// capacity-spectrum walk (two neighbouring factors may swap their PGA(max) by up to 0.2 %), so the
// percentile is that evaluation within 0.5 %, and the sample drawn at the factor's percentile is it
// exactly.
// Blocks of samples evaluated apart and gathered in order make the same file and fragility as the
// samples evaluated together; rows that are not every sample in order are refused.
TEST(Sampling, BlocksGatheredInOrderAreTheSamplesEvaluatedTogether) {
  const fs::path dir = fresh_folder("sampling_blocks");
  copy_example(dir);
  const BuildingPath b = locate_building((dir / "school").string());
  SamplingOptions s;
  s.samples = 24;
  s.seed = 7;
  s.demand = 0.35;
  const Fragility together = write_samples(b, s);
  const std::string csv = read_file(dir / "school-samples.csv");
  fs::remove(dir / "school-samples.csv");

  const Sampler sampler(b, s);
  std::vector<SampleRow> rows;
  for (long first = 0; first < 24; first += 7) {  // 7, 7, 7 and the 3 left
    std::vector<SampleRow> block = sample_rows(sampler, first, 7);
    EXPECT_EQ(block.size(), first < 21 ? 7u : 3u);
    rows.insert(rows.end(), block.begin(), block.end());
  }
  EXPECT_TRUE(sample_rows(sampler, 24, 5).empty());
  const Fragility gathered = write_samples(b, s, rows);
  EXPECT_EQ(read_file(dir / "school-samples.csv"), csv);
  EXPECT_EQ(gathered.sorted_PGA, together.sorted_PGA);
  EXPECT_EQ(gathered.evaluated, together.evaluated);
  EXPECT_EQ(gathered.stopped, together.stopped);
  EXPECT_EQ(gathered.capacity.theta, together.capacity.theta);
  EXPECT_EQ(gathered.capacity.beta, together.capacity.beta);
  EXPECT_EQ(gathered.percentiles, together.percentiles);
  EXPECT_EQ(gathered.p_fail_fitted, together.p_fail_fitted);
  EXPECT_EQ(gathered.p_fail_empirical, together.p_fail_empirical);

  std::vector<SampleRow> swapped = rows;
  std::swap(swapped[3], swapped[4]);
  std::vector<SampleRow> short_of_one(rows.begin(), rows.end() - 1);
  for (const std::vector<SampleRow>* wrong : {&swapped, &short_of_one})
    EXPECT_THROW(fragility_of(s, *wrong), common::Stop);
}

TEST(Sampling, PercentilesOfTheCapacityAreTheBuildingAtTheGoverningFactorsPercentiles) {
  const fs::path dir = fresh_folder("sampling_one_story");
  copy_example(dir);
  write_file(dir / "one.idx", "1\n S1.sum  390.0  3.4\n 0.67  5  1\n");
  SamplingOptions s = no_scatter(60);
  s.cov_concrete = 0.2;
  s.threads = 4;
  std::vector<SampleRow> rows;
  const Fragility f = sample_building((dir / "one").string(), s, &rows);
  ASSERT_EQ(f.evaluated, 60);
  std::vector<double> factors;
  for (const SampleRow& r : rows) factors.push_back(r.factors[0]);
  std::sort(factors.begin(), factors.end());
  EXPECT_LT(f.percentiles[0], f.percentiles[4]);
  for (size_t k = 0; k < Fragility::kPercentiles.size(); ++k) {
    const double p = Fragility::kPercentiles[k];
    const double factor = nearest_rank(factors, p);
    const float on_disk = one_story_at(dir, factor);
    EXPECT_NEAR(f.percentiles[k] / on_disk, 1.0, 0.005) << p;
    for (const SampleRow& r : rows)
      if (r.factors[0] == factor) {
        EXPECT_EQ(r.PGA_max, on_disk) << p;
      }
  }
  // the median factor near 1, the 84 % one near exp(sigma) = 1.2 within the sampling error
  EXPECT_NEAR(nearest_rank(factors, 0.5), 1.0, 0.05);
  EXPECT_NEAR(nearest_rank(factors, 0.84), std::exp(std::sqrt(std::log(1.04))), 0.08);
}

// A design PGA far below every sample: no failure; far above: every sample fails.
TEST(Sampling, ProbabilityOfFailureFarAboveAndFarBelowTheDemand) {
  const fs::path dir = fresh_folder("sampling_p_fail");
  copy_example(dir);
  SamplingOptions s;
  s.samples = 12;
  s.threads = 4;
  for (const auto& [demand, p] : {std::pair{0.02, 0.0}, std::pair{3.0, 1.0}}) {
    s.demand = demand;
    const Fragility f = sample_building((dir / "school").string(), s);
    EXPECT_EQ(f.p_fail_empirical, p) << demand;
    EXPECT_NEAR(f.p_fail_fitted, p, 1e-6) << demand;
    EXPECT_GT(f.capacity.theta, 0.1);
    EXPECT_LT(f.capacity.theta, 1.0);
    EXPECT_GT(f.capacity.beta, 0);
  }
}

// A chain that stops in every sample (a story file no program makes and none is there): each
// sample is counted as stopped with the program, the file and the reason, none dropped.
TEST(Sampling, StoppedSamplesAreCountedWithTheirReason) {
  const fs::path dir = fresh_folder("sampling_stopped");
  copy_example(dir);
  write_file(dir / "gap.idx", "2\n S1.sum  390.0  3.4\n X9.sum  390.0  6.8\n 0.67  5  1\n");
  std::vector<SampleRow> rows;
  const Fragility f = sample_building((dir / "gap").string(), no_scatter(5), &rows);
  EXPECT_EQ(f.samples, 5);
  EXPECT_EQ(f.stopped, 5);
  EXPECT_EQ(f.evaluated, 0);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[4].stop,
            "bldgpga stopped on gap.idx: File <X9.sum> open failed: No such file or directory");
  EXPECT_EQ(samples_csv_row(rows[4]),
            "5,stopped,1.000000,1.000000,1.000000,1.000000,1.000000,,,,,bldgpga stopped on "
            "gap.idx: File <X9.sum> open failed: No such file or directory\n");
  // with scatter the row shows the factors drawn, the masses' too, though the chain stopped
  SamplingOptions scatter;
  scatter.samples = 2;
  rows.clear();
  sample_building((dir / "gap").string(), scatter, &rows);
  ASSERT_EQ(rows.size(), 2u);
  for (double x : rows[1].factors) EXPECT_NE(x, 1.0);
}

// A factor on a strength gives the same files as the input with that strength written in it: the
// concrete of the school's first column 210 times 1.1 (231 as a float) and the first floor's mass
// 390 times 1.25.
TEST(Sampling, AFactorIsTheInputWithTheScaledValue) {
  const fs::path dir = fresh_folder("sampling_hook");
  copy_example(dir);
  using test_support::run_program;
  run_program("colqd", dir, {"S1", "N"}, [](common::Console& c, common::Folder& f) {
    colqd::run_scaled(c, f, [](int member) {
      common::StrengthFactors s;
      if (member == 1) s.concrete = 1.1;
      return s;
    });
  });
  const std::string scaled = read_file(dir / "S1.cin");
  test_support::replace_in_file(dir / "S1.col", "\n 210 4200 5460 2800\n",
                                "\n 231 4200 5460 2800\n");
  run_program("colqd", dir, {"S1", "N"}, colqd::run);
  EXPECT_EQ(read_file(dir / "S1.cin"), scaled);
  EXPECT_NE(read_file(dir / "S1.cin").find("C1 exterior"), std::string::npos);

  float by_factor = 0, by_file = 0;
  run_program("bldgpga", dir, {"school"}, [&](common::Console& c, common::Folder& f) {
    by_factor =
        bldgpga::run_scaled(c, f, [](int floor) { return floor == 1 ? 1.25 : 1.0; }).PGA_max;
  });
  const std::string rpd = read_file(dir / "school.rpd");
  test_support::replace_in_file(dir / "school.idx", " S1.sum  390.0", " S1.sum  487.5");
  run_program("bldgpga", dir, {"school"},
              [&](common::Console& c, common::Folder& f) { by_file = bldgpga::run(c, f).PGA_max; });
  EXPECT_EQ(by_factor, by_file);
  EXPECT_EQ(read_file(dir / "school.rpd"), rpd);
}

// A building that stops takes an earlier run's samples with its other results: they would pass
// for those of the inputs as they are now.
TEST(Sampling, AStopRemovesTheSamplesOfAnEarlierRun) {
  const fs::path dir = fresh_folder("sampling_stale");
  copy_example(dir);
  Options o = quiet();
  o.sampling.samples = 2;
  ASSERT_TRUE(evaluate((dir / "school").string(), o).ok);
  ASSERT_EQ(lines_of(read_file(dir / "school-samples.csv")).size(), 3u);
  write_file(dir / "S2.col", "C 1:\n\n");  // the column program stops: no member
  const BuildingResult r = evaluate((dir / "school").string(), o);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(fs::exists(dir / "school-samples.csv"));
  EXPECT_NE(std::find(r.removed.begin(), r.removed.end(), (dir / "school-samples.csv").string()),
            r.removed.end());
}

common::Arguments args(std::vector<std::string> a) {
  return common::parse_arguments(program_info(), a);
}

TEST(Sampling, CommandLineOptionsAndWrongValues) {
  Command c = command_of(args({"--samples=500", "--seed", "42", "--cov-concrete=0.25",
                               "--cov-steel=0", "--cov-masonry=0.3", "--cov-mass=0.05",
                               "--beta-model=0.2", "--factor-per-member", "b"}));
  const SamplingOptions& s = c.options.sampling;
  EXPECT_EQ(s.samples, 500);
  EXPECT_EQ(s.seed, 42u);
  EXPECT_EQ(s.cov_concrete, 0.25);
  EXPECT_EQ(s.cov_steel, 0);
  EXPECT_EQ(s.cov_masonry, 0.3);
  EXPECT_EQ(s.cov_mass, 0.05);
  EXPECT_EQ(s.beta_model, 0.2);
  EXPECT_TRUE(s.per_member);
  const SamplingOptions d = command_of(args({"--samples=1", "b"})).options.sampling;
  EXPECT_EQ(d.cov_concrete, 0.20);
  EXPECT_EQ(d.cov_steel, 0.08);
  EXPECT_EQ(d.cov_masonry, 0.25);
  EXPECT_EQ(d.cov_mass, 0.10);
  EXPECT_EQ(d.beta_model, 0.15);
  EXPECT_EQ(command_of(args({"b"})).options.sampling.samples, 0);
  for (const std::vector<std::string>& w :
       std::vector<std::vector<std::string>>{{"--samples=0", "b"},
                                             {"--samples=x", "b"},
                                             {"--samples=10000001", "b"},
                                             {"--samples=5", "--seed=-1", "b"},
                                             {"--samples=5", "--cov-steel=1.5", "b"},
                                             {"--samples=5", "--cov-mass=-0.1", "b"},
                                             {"--samples=5", "--beta-model=nan", "b"},
                                             {"--cov-concrete=0.2", "b"},  // without samples
                                             {"--seed=3", "b"}})
    EXPECT_THROW(command_of(args(w)), common::UsageError) << w[0] << " " << w[1];
}

// Two buildings with samples and a demand: the samples files, the fragility in the console
// summary, the batch table's columns, the report's section, the index ranked by the probability
// of failure.
TEST(Sampling, TableReportAndIndexOfABatch) {
  const fs::path dir = fresh_folder("sampling_batch");
  copy_example(dir / "a");
  copy_example(dir / "b");
  // b's first story weaker: it fails more often
  test_support::replace_in_file(dir / "b" / "school.idx", " S1.sum  390.0", " S1.sum  900.0");
  const std::string table = "--summary=" + (dir / "t.csv").string();
  const std::string a = (dir / "a/").string(), b = (dir / "b/").string();
  std::vector<const char*> argv = {"bldgeval",     "--jobs=2",    "--no-plots", "--samples=6",
                                   "--demand=0.3", table.c_str(), a.c_str(),    b.c_str()};
  testing::internal::CaptureStdout();
  int status = main_of(int(argv.size()), const_cast<char**>(argv.data()));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(lines_of(read_file(dir / "a" / "school-samples.csv")).size(), 7u);
  EXPECT_NE(out.find("  samples        6 evaluated, 0 stopped\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  fragility      median "), std::string::npos) << out;
  const std::vector<std::string> rows = lines_of(read_file(dir / "t.csv"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(
      rows[0].ends_with(",samples_evaluated,samples_stopped,median_PGA_g,beta_cap,beta,"
                        "p_fail_empirical,p_fail_fitted"))
      << rows[0];
  auto fields = [](const std::string& r) { return std::count(r.begin(), r.end(), ','); };
  EXPECT_EQ(fields(rows[1]), fields(rows[0]));
  EXPECT_NE(rows[1].find(",6,0,0."), std::string::npos) << rows[1];
  const std::string report = read_file(dir / "a" / "school.html");
  EXPECT_NE(report.find("<h2>Fragility</h2>"), std::string::npos);
  EXPECT_NE(report.find("Probability of failure at the design PGA, fitted"), std::string::npos);
  EXPECT_NE(report.find("<svg"), std::string::npos);
  EXPECT_NE(report.find("Fragility: probability that PGA(max) is below a PGA"), std::string::npos);
  const std::string index = read_file(dir / "index.html");
  EXPECT_NE(index.find("ranked by the probability of failure"), std::string::npos);
  EXPECT_LT(index.find("b/school"), index.find("a/school")) << "b fails more often, ranked first";
}

TEST(Sampling, IndexRanksByTheProbabilityOfFailureWhenSampled) {
  auto entry = [](const char* name, bool ok, float PGA, double p_fail) {
    IndexEntry x;
    x.building = name;
    x.ok = ok;
    x.PGA_max = PGA;
    x.p_fail = p_fail;
    return x;
  };
  std::vector<IndexEntry> e = {entry("low PGA, rarely fails", true, 0.20f, 0.10),
                               entry("high PGA, often fails", true, 0.50f, 0.60),
                               entry("stopped", false, 0, -1),
                               entry("same p_fail, lower PGA", true, 0.15f, 0.10)};
  EXPECT_EQ(ranking(e), (std::vector<size_t>{1, 3, 0, 2}));
  for (IndexEntry& x : e) x.p_fail = -1;  // not sampled: by PGA(max)
  EXPECT_EQ(ranking(e), (std::vector<size_t>{3, 0, 1, 2}));
}

}  // namespace
}  // namespace bldgeval
