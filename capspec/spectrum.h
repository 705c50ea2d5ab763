// Period of a capacity-spectrum point and the demand spectrum coefficient at that period.
#pragma once

#include <vector>

namespace capspec {

// One pair of a supplied demand spectrum: period T (s) and coefficient C (g per g of PGA).
struct SpectrumPair {
  float T = 0;
  float C = 0;
};

// T = 2*pi*sqrt(SD/1000 / (9.8*SA)), 2*pi taken as 6.2831852; 0 at the first point (j = 1).
float period(int j, float SA, float SD);

// The corners of a built-in spectrum shape (s): C is 1 up to 0.03 s, rises linearly to the plateau
// of 2.5 at `rise_end`, stays there to `plateau_end`, falls as 1/T^(2/3) (shapes 1, 2, 3) or as 1/T
// (any other nonzero index) to `fall_end` and is 1 beyond.
struct BuiltinShape {
  double rise_end, plateau_end, fall_end;
};
BuiltinShape builtin_shape(int spectra_index);

// Coefficient of the built-in spectrum shapes 1, 2, 3 and of any other nonzero index.
float builtin_C(int spectra_index, float T);

// The coefficient of a supplied table at T, linear between its pairs, as the evaluation reads the
// table (a segment holds the periods from its lower pair up to, not including, its upper pair);
// false when no segment holds T. For drawing: it keeps no search state.
bool table_C(const std::vector<SpectrumPair>& pairs, float T, float& C);

// The periods where the demand spectrum has a corner (0.03 s, the shape's corners or the table's
// periods), for drawing it with sharp corners.
std::vector<double> corner_periods(int spectra_index, const std::vector<SpectrumPair>& pairs);

// The demand spectrum of a run: a built-in shape or a supplied table (spectra index 0), with the
// table search state that carries from one point to the next.
class DemandSpectrum {
 public:
  DemandSpectrum(int spectra_index, std::vector<SpectrumPair> pairs);

  // Sets T and C of point j from its SA (g) and SD (mm).
  void find_T_and_C(int j, float SA, float SD);

  float T = 0;  // period of the current point, s
  float C = 0;  // keeps its value when a supplied table gives no new one

 private:
  // Linear interpolation on the supplied table, resuming at the segment last matched while the
  // period grows; C is left alone when T lies outside every segment.
  void search_table();

  int spectra_index_;
  std::vector<SpectrumPair> pairs_;
  float lastT_ = 0;  // lower period of the segment last matched
  int lastK_ = 1;    // that segment's number (1-based)
};

}  // namespace capspec
