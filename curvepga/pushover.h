// The run of curvepga: floor masses and shape values, damping and spectrum inputs, and the supplied
// pushover curve (roof displacement, base shear) evaluated point by point.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capspec/damping_input.h"
#include "capspec/modal.h"
#include "capspec/pga.h"
#include "common/console.h"
#include "common/files.h"
#include "common/folder.h"
#include "common/reader.h"

namespace curvepga {

class Pushover {
 public:
  Pushover(common::Console& console, common::Folder& folder) : console_(console), folder_(folder) {}
  void run();

 private:
  void read_building_file();
  void write_input_echo();
  void modal_factor();
  void SA_SD_curve();
  void calculate_PGA();

  common::Console& console_;
  common::Folder& folder_;
  std::unique_ptr<common::TextReader> idx_;
  std::unique_ptr<common::OutputFile> rpd_, ack_;

  int N = 0;
  std::vector<float> m;  // floor masses, t (floor 1 lowest)
  std::vector<float> H;  // shape values: only H(i)/H(N) is used
  capspec::DampingInput damping_;
  std::vector<capspec::CapacityPoint> curve_;
  capspec::ModalFactors modal_;
};

}  // namespace curvepga
