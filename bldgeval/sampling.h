// The PGA capacity of a building as a distribution: N evaluations of the whole chain in memory with
// the material strengths and the floor masses drawn at random (lognormal factors of median 1), the
// lognormal fit of the sampled PGA(max), its percentiles and the probability of failure at a design
// PGA. Sample i of a building is the same whatever the threads, the order of the buildings or the
// machine (see draws.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bldgeval/evaluate.h"
#include "bldgeval/fragility.h"
#include "bldgeval/sampling_options.h"

namespace bldgeval {

// One sample: its factors, what the building program found, or why the chain stopped.
struct SampleRow {
  long index = 0;               // 0-based
  std::vector<double> factors;  // in the order of Sampler::factor_names()
  bool ok = false;
  float PGA_max = 0;            // g
  std::string closing;          // the closing message of the result file
  int first_failure_floor = 0;  // 0: no member failed
  std::string first_failure_member;
  std::string stop;  // for a stopped sample: "PROGRAM stopped on FILE: MESSAGE"
};

// The samples of one building: its inputs read once into memory, each sample evaluated on a copy.
class Sampler {
 public:
  // Reads the building's input files (its building file, the member files of every story the
  // programs make, the story files used as they stand). Throws common::Stop when they cannot be
  // read.
  Sampler(const BuildingPath& building, const SamplingOptions& options);
  ~Sampler();
  Sampler(const Sampler&) = delete;
  Sampler& operator=(const Sampler&) = delete;

  // The factors of a row: "S1.concrete", "S1.steel", "S1.masonry" for each story the programs
  // make (the kinds its members have), then "mass.1" ... for each floor. With one factor per
  // member, a story's factor is the geometric mean of its members'.
  const std::vector<std::string>& factor_names() const;
  // Sample `index`; may be called from several threads at once. Never throws for a stop of the
  // chain: the row says why.
  SampleRow sample(long index) const;
  const SamplingOptions& options() const;

 private:
  struct Inputs;
  std::unique_ptr<Inputs> in_;
};

// Evaluates the sampler's options.samples samples over options.threads threads; `row` is called
// with each row in the order of the samples (from one thread at a time), as soon as it and every
// row before it are done. Returns the fit, percentiles and probabilities (samples_file empty).
// Throws what `row` throws.
Fragility sample_building(const Sampler& sampler, const std::function<void(const SampleRow&)>& row);

// The same for a building and options; `row` is called
// with each row in the order of the samples (from one thread at a time), as soon as it and every
// row before it are done. Returns the fit, percentiles and probabilities (samples_file empty).
// Throws common::Stop when the inputs cannot be read, or what `row` throws.
Fragility sample_building(const BuildingPath& building, const SamplingOptions& options,
                          const std::function<void(const SampleRow&)>& row);

// The same, for a building as bldgeval names it (see locate_building), with every row kept in
// `rows` when it is not null: for callers of the library (the Python module).
Fragility sample_building(const std::string& building, const SamplingOptions& options,
                          std::vector<SampleRow>* rows = nullptr);

// Samples [first, first + count) of the sampler's options.samples (those that exist), evaluated
// over options.threads threads, in index order: a block of a building's samples evaluated
// elsewhere (on a worker of a cluster).
std::vector<SampleRow> sample_rows(const Sampler& sampler, long first, long count);

// What the rows of every sample of a building give, gathered from blocks in index order (samples
// 0 ... options.samples - 1): the same as sample_building (samples_file empty). Throws
// common::Stop for rows that are not those samples in order.
Fragility fragility_of(const SamplingOptions& options, const std::vector<SampleRow>& rows);

// The CSV file of the samples: its heading for the factor names, and a row.
std::string samples_csv_heading(const std::vector<std::string>& factor_names);
std::string samples_csv_row(const SampleRow& row);

// The samples file of a building, NAME-samples.csv.
std::string samples_file_name(const std::string& name);

// Samples the building and streams the rows into NAME-samples.csv beside its files (whole or not at
// all). Throws common::Stop when the inputs cannot be read or the file cannot be written.
Fragility write_samples(const BuildingPath& building, const SamplingOptions& options);

// The same from rows gathered elsewhere (see fragility_of): the same file, byte for byte.
Fragility write_samples(const BuildingPath& building, const SamplingOptions& options,
                        const std::vector<SampleRow>& rows);

}  // namespace bldgeval
