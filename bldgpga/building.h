// The building model of one bldgpga run and its steps.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bldgpga/bldgpga.h"
#include "bldgpga/roof_curve.h"
#include "bldgpga/story_curve.h"
#include "capspec/damping_input.h"
#include "capspec/modal.h"
#include "capspec/pga.h"
#include "common/console.h"
#include "common/files.h"
#include "common/folder.h"
#include "common/reader.h"
#include "formats/result_file.h"

namespace bldgpga {

// True when the shear has fallen to 80% of the largest so far (0.8 Q(max) formed in double).
bool strength_degraded(float Q, float Q_max);

// One floor of the building file with its story curve.
struct Floor {
  std::string file;  // story curve file, as written in the building file
  float m = 0;       // floor mass, t
  float H = 0;       // floor height
  std::vector<StoryPoint> curve;
  float Qu = 0;  // largest story shear, kN
  float fi = 0;  // initial story shear distribution
  float Fi = 0;  // story shear over base shear in the mode
  float QB = 0;  // base shear at which the floor reaches Qu
  SegmentState search;
};

// A point of the roof curve with every floor's failure mark and member text at it.
struct RoofPoint {
  capspec::CapacityPoint p;
  std::vector<char> fail_mode;
  std::vector<std::string> failed_member;
  std::vector<float> story_disp;  // each floor's story displacement held at this point, mm
};

class Building {
 public:
  Building(common::Console& console, common::Folder& folder) : console_(console), folder_(folder) {}
  // Factors on the floors' masses (none: the masses as read).
  void set_mass_factors(MassFactors masses) { masses_ = std::move(masses); }
  // Story curves handed over in memory, taken in place of the files they stand for (the figures'
  // lines of the story files are then not kept).
  void take_story_curves(formats::StoryCurveHandOver& h) { handed_ = &h; }
  Summary run();

 private:
  void read_building_file();
  void check_floor(int i, int line) const;
  void read_story_curves();
  void write_input_echo();
  void find_mode_shape();
  void roof_QD_curve();
  void SA_SD_curve();
  formats::StopCode calculate_PGA();
  void write_result_end(formats::StopCode stop_code);
  void progress(const char* text);

  common::Console& console_;
  common::Folder& folder_;
  MassFactors masses_;
  formats::StoryCurveHandOver* handed_ = nullptr;
  std::string name_;
  std::unique_ptr<common::TextReader> idx_;
  std::unique_ptr<common::OutputFile> rpd_, ack_;

  int N = 0;
  std::vector<Floor> floors_;
  capspec::DampingInput damping_;
  capspec::ModalFactors modal_;
  float m_H = 0;  // sum of m(i)*H(i)
  int c = 0;      // control floor, 0-based
  float Minimum_Base_Qu = 0;
  int descent_flag = 0;
  std::vector<RoofPoint> roof_;
  capspec::Maxima max_;
  Summary summary_;
};

}  // namespace bldgpga
