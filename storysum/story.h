// The run of storysum: one story, its member tables, its files and the displacement stepping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/files.h"
#include "common/folder.h"
#include "common/reader.h"
#include "formats/story_file.h"
#include "storysum/curve.h"
#include "storysum/secondary_list.h"

namespace storysum {

// Table capacities: the member counts a member curve file may announce.
constexpr int kMaxColumns = 200;
constexpr int kMaxRCWalls = 100;
constexpr int kMaxBrickWalls = 100;
// The most displacement steps a story curve is given: 500 m in steps of 0.05 mm, far beyond any
// real story. The count line (steps plus pairs of members failed together) stays well within its
// %d.
constexpr std::int64_t kMaxSteps = 10'000'000;

// The members of a table that still carry load, by their positions, in table order. A member
// once failed stays failed (the story displacement only grows), so the passes visit only these and
// drop a member in the step that detects its failure.
using Carrying = std::vector<std::uint32_t>;

class StorySum {
 public:
  // With `secondary` (the building's list of secondary members; null for none) the failures of the
  // story's secondary members are marked as such.
  StorySum(common::Console& console, common::Folder& folder,
           const SecondaryList* secondary = nullptr)
      : console_(console), folder_(folder), secondary_(secondary) {}
  // The story curve goes to `h` in place of its file NAME.sum (the check log is written as ever).
  void hand_over_to(formats::StoryCurveHandOver& h) { hand_over_ = &h; }
  // Dialogue, files, reading, stepping, closing: the whole program.
  void run();
  // The story's members that the secondary list marks, in table order, columns first.
  const std::vector<SecondaryMember>& secondary_members() const { return marked_; }

 private:
  void dialogue();
  void open_inputs();
  void write_log_header();
  // Readers: each reads its member curve file whole into its table and echoes it to the check log.
  void read_columns();
  void read_RC_walls();
  void read_brick_walls();
  // Pairs of members (all kinds together) whose failure displacements are exactly equal.
  void count_nsame();
  // The story's secondary members marked in the tables; the warning on those that carry much.
  void mark_secondary();
  void warn_large_secondary();
  // Largest failure displacement of all members, and the number of steps that reach it.
  void find_Dmax();
  void write_sum_header();
  // One displacement step: the story shear at the new delta, failures, the story curve line(s).
  void step();
  // Passes: add the shears the members of one kind carry at delta to Qsum, detect failures.
  void sum_columns();
  void sum_RC_walls();
  void sum_brick_walls();
  void write_step();
  void close_files();

  bool with_columns() const { return yes(RC_column_); }
  bool with_RC_walls() const { return yes(RC_wall_); }
  bool with_brick_walls() const { return yes(Brick_wall_); }
  static bool yes(char answer) { return answer == 'Y' || answer == 'y'; }
  static bool no(char answer) { return answer == 'N' || answer == 'n'; }

  common::Console& console_;
  common::Folder& folder_;
  const SecondaryList* secondary_;
  std::vector<SecondaryMember> marked_;
  std::string name_;
  char RC_column_ = 0, RC_wall_ = 0, Brick_wall_ = 0;  // the answers as typed
  std::unique_ptr<common::TextReader> cin_, win_, bin_;
  std::unique_ptr<common::OutputFile> sum_, sck_;
  formats::StoryCurveHandOver* hand_over_ = nullptr;
  formats::StoryCurveRecord* record_ = nullptr;  // the curve handed over, in place of sum_

  std::vector<ColumnRecord> columns_;
  std::vector<RCWallRecord> RC_walls_;
  std::vector<BrickWallRecord> brick_walls_;
  // The members still carrying load during the stepping, per kind (see Carrying).
  Carrying carrying_C_, carrying_RCW_, carrying_BW_;

  float delta = 0;         // story displacement, mm
  float Qsum = 0;          // story shear at delta, kN
  float Dmax = 0;          // largest member failure displacement, mm
  float Qu = 0;            // largest story shear so far, kN
  std::int64_t nstep = 0;  // counted in 64 bits: they grow with the input
  std::int64_t nsame = 0;
  int nfail_C = 0, nfail_RCW = 0, nfail_BW = 0;  // failures detected in this step, per kind
};

}  // namespace storysum
