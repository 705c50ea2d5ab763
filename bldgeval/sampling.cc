/*
 * Runs a building's whole calculation many times with random strengths and masses and turns the
 * resulting PGA(max) values into a lognormal fragility. A Sampler loads the input files into
 * memory once, and each sample then runs the member programs, the story summation and the building
 * program on its own folder object. The draws depend on the seed, the building name and the
 * sample's index and not on earlier draws, so samples can be computed on several threads or in
 * separate ranges. for_samples puts finished rows back in index order before handing them on to be
 * counted or written as CSV.
 */
#include "bldgeval/sampling.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "bldgeval/draws.h"
#include "bldgeval/secondary.h"
#include "bldgeval/summary.h"
#include "bldgpga/bldgpga.h"
#include "brickqd/brickqd.h"
#include "chain/chain.h"
#include "colqd/colqd.h"
#include "common/console.h"
#include "common/files.h"
#include "common/folder.h"
#include "common/stop.h"
#include "common/text.h"
#include "formats/building_file.h"
#include "formats/result_file.h"
#include "storysum/storysum.h"
#include "wallqd/wallqd.h"

namespace bldgeval {
namespace {

// A story whose curve the programs make, and where its factors stand in a row.
struct Story {
  std::string base;
  // Counts every floor plan, including those whose curve file is used as given, so numbers may
  // have gaps. It selects the story's random streams, so changing it changes the draws.
  int number = 0;  // 1-based, in the order the building file first names the stories
  bool columns = false, walls = false, bricks = false;
  // Each stays -1 when the story has no members of that kind. Columns and walls share the concrete
  // and steel positions.
  int concrete_at = -1, steel_at = -1, masonry_at = -1;  // positions in the row's factors
};

// The whole file at `path`; nothing when it cannot be read.
std::optional<std::string> whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

// A stream that takes everything and keeps nothing: the programs' console and warnings.
std::FILE* discarding_stream() {
  // The write callback reports every byte as taken, so stdio sees no short write. A null result is
  // left for the caller to check.
  cookie_io_functions_t io{nullptr, [](void*, const char*, size_t size) { return ssize_t(size); },
                           nullptr, nullptr};
  return ::fopencookie(nullptr, "w", io);
}

}  // namespace

// Filled by the Sampler's constructor and only read afterwards, which lets threads share it
// without a lock. The unique_ptr does not pass on constness, so the compiler would not stop
// sample() from writing here.
struct Sampler::Inputs {
  BuildingPath building;
  SamplingOptions options;
  common::MemoryFolder files;
  std::vector<Story> stories;
  std::optional<storysum::SecondaryList> secondary;  // the building's list, when it has one
  int floors = 0;
  // Also the number of strength factors, since those come first in a row; sample() uses it as that
  // boundary.
  int mass_at = 0;  // position of the first floor's mass factor in a row
  std::vector<std::string> names;
};

Sampler::Sampler(const BuildingPath& b, const SamplingOptions& o)
    : in_(std::make_unique<Inputs>()) {
  in_->building = b;
  in_->options = o;
  common::DiskFolder disk(b.folder);
  auto load = [&](const std::string& name) {
    // a file that cannot be read is left out: the program that needs it stops on it
    if (std::optional<std::string> text = whole_file(disk.path(name)))
      in_->files.put(name, std::move(*text));
  };
  const std::string idx = chain::program(chain::Id::bldgpga).input_of(b.name);
  // Must be in memory before the floor count is read from it at the end of the constructor.
  load(idx);
  const std::vector<FloorPlan> plans = plan_floors(b);
  in_->secondary = read_building_list(b.folder, b.name, plans);
  for (size_t i = 0; i < plans.size(); ++i) {
    const FloorPlan& p = plans[i];
    // A story that runs no programs contributes its curve file unchanged and gets no strength
    // factors in the row.
    if (!p.runs()) {
      load(p.story_file);
      continue;
    }
    Story s{p.base, int(i + 1), p.columns, p.walls, p.bricks};
    // each member input, and the columns computed with biaxial bending when listed
    for (chain::Id m : chain::kMemberPrograms) {
      if (!p.member_input(m)) continue;
      load(chain::program(m).input_of(s.base));
      if (!chain::program(m).side_input.empty()) load(chain::program(m).side_input_of(s.base));
    }
    // The order of these pushes fixes the order of the CSV columns. With S1 of columns and bricks,
    // S2 of columns only and two floors, the names are S1.concrete, S1.steel, S1.masonry,
    // S2.concrete, S2.steel, mass.1, mass.2, and mass_at is 5.
    if (s.columns || s.walls) {
      s.concrete_at = int(in_->names.size());
      in_->names.push_back(s.base + ".concrete");
      s.steel_at = int(in_->names.size());
      in_->names.push_back(s.base + ".steel");
    }
    if (s.bricks) {
      s.masonry_at = int(in_->names.size());
      in_->names.push_back(s.base + ".masonry");
    }
    in_->stories.push_back(s);
  }
  in_->floors = formats::read_floor_count(*in_->files.open(idx));
  in_->mass_at = int(in_->names.size());
  for (int f = 1; f <= in_->floors; ++f) in_->names.push_back("mass." + std::to_string(f));
}

Sampler::~Sampler() = default;

const std::vector<std::string>& Sampler::factor_names() const { return in_->names; }

SampleRow Sampler::sample(long index) const {
  const SamplingOptions& o = in_->options;
  // Every draw below takes this key and a stream made from variable, story, kind and member.
  // Asking again for the same draw therefore gives the same factor, which the code relies on when
  // it fills the row first and draws again for the programs.
  const std::uint64_t key = sample_key(o.seed, in_->building.name, std::uint64_t(index));
  auto factor = [&](Variable v, double cov, int story, MemberKind kind, int member) {
    // A variable without scatter is exactly 1 and draws nothing; as draws are keyed, not
    // sequential, skipping one leaves the others unchanged.
    if (cov == 0) return 1.0;
    return lognormal_factor(cov, inverse_normal(uniform(key, stream_of(v, story, kind, member))));
  };
  SampleRow r;
  r.index = index;
  r.factors.assign(in_->names.size(), 1.0);

  // With one factor per member a story's factor in the row is the geometric mean of its members'.
  struct Mean {
    double logs = 0;
    int n = 0;
    void add(double f) {
      logs += std::log(f);
      ++n;
    }
  };
  std::vector<Mean> means(in_->names.size());
  // one factor per story: every one drawn first, so that a row shows them all also when its chain
  // stops before their story
  auto story_factors = [&](const Story& s) {
    common::StrengthFactors f;
    // Member 0 of kind story stands for the story as a whole. Masonry is drawn even for a story
    // without bricks; the row then has no place for it.
    f.concrete = factor(Variable::concrete, o.cov_concrete, s.number, MemberKind::story, 0);
    f.steel = factor(Variable::steel, o.cov_steel, s.number, MemberKind::story, 0);
    f.masonry = factor(Variable::masonry, o.cov_masonry, s.number, MemberKind::story, 0);
    return f;
  };
  if (!o.per_member)
    for (const Story& s : in_->stories) {
      const common::StrengthFactors f = story_factors(s);
      if (s.concrete_at >= 0) r.factors[size_t(s.concrete_at)] = f.concrete;
      if (s.steel_at >= 0) r.factors[size_t(s.steel_at)] = f.steel;
      if (s.masonry_at >= 0) r.factors[size_t(s.masonry_at)] = f.masonry;
    }
  // Masses are drawn per floor in both modes, so per-member sampling leaves these positions alone
  // at the end.
  for (int floor = 1; floor <= in_->floors; ++floor)
    r.factors[size_t(in_->mass_at + floor - 1)] =
        factor(Variable::mass, o.cov_mass, floor, MemberKind::story, 0);
  auto strengths = [&](const Story& s, MemberKind kind) -> common::MemberFactors {
    if (!o.per_member) return [f = story_factors(s)](int) { return f; };
    // `s` and `kind` are captured by value because they end with the call to `strengths`; the rest
    // is by reference, so the returned function must not outlive this sample. Each call also adds
    // to the story's means, so a chain that stops early leaves means over the members asked for
    // until then.
    return [&, s, kind](int m) {
      common::StrengthFactors f;
      if (kind == MemberKind::brick) {
        f.masonry = factor(Variable::masonry, o.cov_masonry, s.number, kind, m);
        // The position is valid because the brick program runs only for stories with bricks, and
        // the other two only for stories with columns or walls. A position of -1 would become a
        // huge index here.
        means[size_t(s.masonry_at)].add(f.masonry);
      } else {
        f.concrete = factor(Variable::concrete, o.cov_concrete, s.number, kind, m);
        f.steel = factor(Variable::steel, o.cov_steel, s.number, kind, m);
        means[size_t(s.concrete_at)].add(f.concrete);
        means[size_t(s.steel_at)].add(f.steel);
      }
      return f;
    };
  };
  auto mass = [&](int floor) {
    return factor(Variable::mass, o.cov_mass, floor, MemberKind::story, 0);
  };

  // The programs write into this sample's own folder object, not the one shared between threads.
  common::MemoryFolder files = in_->files;
  files.drop_logs(true);
  std::FILE* sink = discarding_stream();
  if (sink == nullptr) {
    r.stop = "bldgeval: no stream for the programs' console text";
    return r;
  }
  // Declared outside the try and updated by `step` before each run, so that the handlers can name
  // the program and file that stopped.
  std::string program = "bldgeval",
              file = chain::program(chain::Id::bldgpga).input_of(in_->building.name);
  // one program of the chain on the files `base` (of story `s`, for the story summation's answers)
  auto step = [&](chain::Id id, const std::string& base, const Story* s,
                  const std::function<void(common::Console&)>& run) {
    const chain::Program& p = chain::program(id);
    program = p.name;
    file = p.stop_file_of(base);
    // All false for the building program, which belongs to no single story.
    std::array<bool, 3> members{};
    if (s != nullptr) members = {s->columns, s->walls, s->bricks};
    common::Console c(chain::answers(p, base, o.biaxial, members), sink);
    c.set_program(program);
    c.set_err(sink);
    run(c);
  };
  formats::StoryCurveHandOver curves;  // the story curves, from storysum to bldgpga in memory
  try {
    // Order matters: the member programs come before their story's summation, and every summation
    // adds to `curves` before the building program reads them.
    for (const Story& s : in_->stories) {
      const std::string& b = s.base;
      if (s.columns)
        step(chain::Id::colqd, b, &s, [&](common::Console& c) {
          colqd::run_scaled(c, files, strengths(s, MemberKind::column));
        });
      if (s.walls)
        step(chain::Id::wallqd, b, &s, [&](common::Console& c) {
          wallqd::run_scaled(c, files, strengths(s, MemberKind::wall));
        });
      if (s.bricks)
        step(chain::Id::brickqd, b, &s, [&](common::Console& c) {
          brickqd::run_scaled(c, files, strengths(s, MemberKind::brick));
        });
      step(chain::Id::storysum, b, &s, [&](common::Console& c) {
        storysum::run_handing_over(c, files, in_->secondary ? &*in_->secondary : nullptr, curves);
      });
    }
    const std::string& name = in_->building.name;
    bldgpga::Summary m;
    step(chain::Id::bldgpga, name, nullptr,
         [&](common::Console& c) { m = bldgpga::run_scaled(c, files, mass, curves); });
    // Set only once the last program has returned, so a row is ok only when the whole chain ran
    // through.
    r.ok = true;
    r.PGA_max = m.PGA_max;
    r.closing = formats::closing_reason(formats::StopCode(m.stop_code));
    std::string first = common::trimmed(m.first_event);
    // With no failure on the curve, floor and member keep their defaults, and the CSV leaves the
    // floor blank when it is not above 0.
    if (!first.empty()) {
      r.first_failure_floor = m.first_event_floor;
      r.first_failure_member = first;
    }
  } catch (const std::exception& e) {
    r.ok = false;
    r.stop = program + " stopped on " + file + ": " + stop_text(e);
  } catch (...) {
    r.ok = false;
    r.stop = program + " stopped on " + file + ": unexpected error";
  }
  std::fclose(sink);
  // Geometric mean: member factors 0.9 and 1.2 give exp((-0.1054 + 0.1823) / 2) = 1.039. A story
  // whose members were never reached gets NaN, which the CSV shows as an empty field.
  if (o.per_member)
    for (size_t i = 0; i < means.size(); ++i)
      if (int(i) < in_->mass_at)
        r.factors[i] = means[i].n > 0 ? std::exp(means[i].logs / means[i].n) : std::nan("");
  return r;
}

const SamplingOptions& Sampler::options() const { return in_->options; }

namespace {

// Evaluates samples [first, end) over the options' threads; `row` is called with each row in the
// order of the samples, from one thread at a time. Throws what `row` throws.
void for_samples(const Sampler& sampler, long first, long end,
                 const std::function<void(const SampleRow&)>& row) {
  // Each thread takes the next sample; finished rows wait until every row before them is out.
  std::atomic<long> next{first};
  // Guards `waiting`, `next_out` and `failure`, and is held while `row` runs, which is what keeps
  // `row` to one thread at a time.
  std::mutex m;
  std::map<long, SampleRow> waiting;
  long next_out = first;
  std::exception_ptr failure;
  auto work = [&] {
    for (long i; (i = next++) < end;) {
      // Computed before taking the lock, so the samples themselves run in parallel.
      SampleRow r = sampler.sample(i);
      std::lock_guard<std::mutex> lock(m);
      if (failure) return;
      waiting.emplace(i, std::move(r));
      try {
        // If sample 1 finishes before sample 0, it waits in the map; when 0 arrives both go out
        // and next_out becomes 2.
        for (auto it = waiting.begin(); it != waiting.end() && it->first == next_out;
             it = waiting.erase(it), ++next_out)
          row(it->second);
      } catch (...) {
        failure = std::current_exception();
        // Keeps the threads from taking further samples; those already under way finish, see
        // `failure` and are dropped.
        next = end;
        return;
      }
    }
  };
  const long count = std::max(0L, end - first);
  // Never more threads than samples: 8 threads for 3 samples become 3, and 0 becomes 1. The inner
  // max keeps the upper bound from falling below the lower, which std::clamp requires.
  const int threads = int(std::clamp<long>(sampler.options().threads, 1, std::max(1L, count)));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread does a share of the work itself.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // All threads must be joined before rethrowing, since they use this function's locals and
  // destroying a joinable std::thread terminates the process.
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

// What the samples gave from the PGA(max) of the evaluated ones (any order) and the count of the
// stopped ones.
Fragility fragility_from(const SamplingOptions& options, std::vector<double> PGA, long stopped) {
  Fragility fr;
  fr.samples = std::max(0L, options.samples);
  fr.beta_model = options.beta_model;
  fr.demand = options.demand;
  fr.stopped = stopped;
  fr.sorted_PGA = std::move(PGA);
  // The percentiles are taken by rank, so the values must be sorted first; this also makes the
  // result independent of the order they came in.
  std::sort(fr.sorted_PGA.begin(), fr.sorted_PGA.end());
  fr.evaluated = long(fr.sorted_PGA.size());
  fr.capacity = fit_lognormal(fr.sorted_PGA);
  fr.beta = total_beta(fr.capacity.beta, fr.beta_model);
  for (size_t k = 0; k < Fragility::kPercentiles.size(); ++k)
    fr.percentiles[k] = nearest_rank(fr.sorted_PGA, Fragility::kPercentiles[k]);
  // Without a demand or an evaluated sample the probabilities keep their defaults, which also
  // avoids dividing by zero.
  if (fr.demand > 0 && fr.evaluated > 0) {
    long below = 0;
    for (double p : fr.sorted_PGA) below += below_demand(p, fr.demand) ? 1 : 0;
    // Stopped samples are not in the divisor: of 20 samples with 2 stopped and 3 below demand,
    // this is 3 / 18 = 0.167.
    fr.p_fail_empirical = double(below) / double(fr.evaluated);
    // Uses the fitted median with the total beta, so model uncertainty enters here but not in the
    // empirical share.
    fr.p_fail_fitted = lognormal_cdf(fr.demand, {fr.capacity.theta, fr.beta});
  }
  return fr;
}

// Throws common::Stop unless `rows` are samples 0 ... options.samples - 1 in order.
void check_gathered(const SamplingOptions& options, const std::vector<SampleRow>& rows) {
  // Catches missing, repeated and swapped rows alike. Indices count from 0, while the message
  // counts from 1 as the CSV does.
  bool in_order = long(rows.size()) == std::max(0L, options.samples);
  for (size_t i = 0; in_order && i < rows.size(); ++i) in_order = rows[i].index == long(i);
  if (!in_order)
    throw common::Stop("the samples gathered are not samples 1 to " +
                       std::to_string(options.samples) + " in order");
}

}  // namespace

Fragility sample_building(const Sampler& sampler,
                          const std::function<void(const SampleRow&)>& row) {
  // Needs no lock of its own, since for_samples calls the function below from one thread at a
  // time.
  std::vector<double> PGA;
  long stopped = 0;
  for_samples(sampler, 0, std::max(0L, sampler.options().samples), [&](const SampleRow& r) {
    if (r.ok)
      PGA.push_back(double(r.PGA_max));
    else
      ++stopped;
    row(r);
  });
  return fragility_from(sampler.options(), std::move(PGA), stopped);
}

std::vector<SampleRow> sample_rows(const Sampler& sampler, long first, long count) {
  std::vector<SampleRow> rows;
  // The range is cut to the options' samples: with 100 samples, first 90 and count 20 give rows 90
  // to 99. A negative first shortens the range, so -5 with count 10 gives rows 0 to 4.
  const long end = std::min(std::max(0L, sampler.options().samples), first + std::max(0L, count));
  for_samples(sampler, std::max(0L, first), end, [&](const SampleRow& r) { rows.push_back(r); });
  return rows;
}

// Gives the same figures as sampling in one go, provided the rows were sampled with these options;
// it throws when they are not complete and in order.
Fragility fragility_of(const SamplingOptions& options, const std::vector<SampleRow>& rows) {
  check_gathered(options, rows);
  std::vector<double> PGA;
  long stopped = 0;
  for (const SampleRow& r : rows) {
    if (r.ok)
      PGA.push_back(double(r.PGA_max));
    else
      ++stopped;
  }
  return fragility_from(options, std::move(PGA), stopped);
}

Fragility sample_building(const BuildingPath& building, const SamplingOptions& options,
                          const std::function<void(const SampleRow&)>& row) {
  return sample_building(Sampler(building, options), row);
}

Fragility sample_building(const std::string& building, const SamplingOptions& options,
                          std::vector<SampleRow>* rows) {
  return sample_building(locate_building(building), options, [&](const SampleRow& r) {
    // Rows are appended, so whatever the caller's vector already holds stays in front.
    if (rows != nullptr) rows->push_back(r);
  });
}

std::string samples_csv_heading(const std::vector<std::string>& factor_names) {
  std::string h = "sample,status";
  for (const std::string& n : factor_names) h += "," + csv_field(n);
  return h + ",PGA_max_g,closing,first_failure_floor,first_failure_member,message\n";
}

std::string samples_csv_row(const SampleRow& r) {
  // Index 0 is written as sample 1.
  std::string s = std::to_string(r.index + 1) + (r.ok ? ",ok" : ",stopped");
  for (double f : r.factors) s += std::isnan(f) ? std::string(",") : common::format(",%.6f", f);
  // Both branches must fill the heading's last five columns: an ok row leaves the message empty,
  // and a stopped row leaves the four before it empty.
  if (r.ok)
    s += common::format(",%.4f,", double(r.PGA_max)) + csv_field(r.closing) + "," +
         (r.first_failure_floor > 0 ? std::to_string(r.first_failure_floor) : "") + "," +
         csv_field(r.first_failure_member) + ",";
  else
    s += ",,,,," + csv_field(r.stop);
  return s + "\n";
}

std::string samples_file_name(const std::string& name) { return name + "-samples.csv"; }

Fragility write_samples(const BuildingPath& building, const SamplingOptions& options) {
  const std::string name = samples_file_name(building.name);
  const std::string path = common::DiskFolder(building.folder).path(name);
  const Sampler sampler(building, options);
  common::OutputFile f(path, common::OutputFile::result, name);
  f.write(samples_csv_heading(sampler.factor_names()));
  // Rows are written as they become due, and the commit follows only after the last one; an
  // exception from sampling passes it by.
  Fragility fr = sample_building(sampler, [&](const SampleRow& r) { f.write(samples_csv_row(r)); });
  f.commit();
  fr.samples_file = path;
  return fr;
}

Fragility write_samples(const BuildingPath& building, const SamplingOptions& options,
                        const std::vector<SampleRow>& rows) {
  // Comes first so that rows out of order throw before the output file is opened.
  Fragility fr = fragility_of(options, rows);
  const std::string name = samples_file_name(building.name);
  const std::string path = common::DiskFolder(building.folder).path(name);
  // Needed only for the heading's factor names; nothing is sampled. The rows must come from the
  // same building, or their factors would not match the columns.
  const Sampler sampler(building, options);
  common::OutputFile f(path, common::OutputFile::result, name);
  f.write(samples_csv_heading(sampler.factor_names()));
  for (const SampleRow& r : rows) f.write(samples_csv_row(r));
  f.commit();
  fr.samples_file = path;
  return fr;
}

}  // namespace bldgeval
