// bldgpga: PGA capacity of a building of up to seven floors from its story curves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "capspec/damping_input.h"
#include "capspec/pga.h"
#include "common/cli.h"
#include "common/console.h"
#include "common/folder.h"
#include "formats/story_file.h"

namespace bldgpga {

// A floor of the building file with the largest shear of its story curve.
struct FloorSummary {
  std::string file;  // story curve file, as written in the building file
  float m = 0;       // floor mass, t
  float H = 0;       // floor height (level above the base) as written in the building file
  float Qu = 0;      // largest story shear of the story curve, kN
  float Fi = 0;      // the story's shear over the base shear in the mode
};

// A failure event row of NAME.rpd.
struct EventSummary {
  int point = 0;       // roof curve point (1-based) where it is listed
  int floor = 0;       // 1-based
  char mode = '-';     // its failure mark
  std::string member;  // the member text, leading blank and line end trimmed
  float disp = 0;      // roof displacement, mm
  float PGA = 0;       // PGA(max) so far, this point's included, as its row shows it
};

// The roof curve point that reaches PGA(max): the first point whose own PGA is the largest (the
// later points hold that value). Its values as the result row prints them, unrounded.
struct PGAmaxPoint {
  int point = 0;   // 1-based; 0 when the run reached no point
  float disp = 0;  // roof displacement, mm
  float Q = 0;     // base shear, kN
  float SD = 0, SA = 0;
  float T = 0;        // period, s
  float damping = 0;  // equivalent damping ratio heq (a ratio; the row prints it x 100)
  float CD = 0;
};

// A roof curve point that the PGA walk reached: its capacity point, the walk's values as the
// result row prints them (unrounded), and each floor's story displacement that the roof curve
// construction held there (their sum is the roof displacement).
struct WalkPoint {
  capspec::CapacityPoint p;
  float T = 0, heq = 0, CD = 0;
  float PGA = 0;                  // as the row prints it: the largest PGA so far
  std::vector<float> story_disp;  // mm, floor 1 first
};

// What a run found, for a one-line summary of the building.
struct Summary {
  int floors = 0;
  int control_floor = 0;  // 1-based
  int points = 0;         // points of the roof curve
  float Q_max = 0, SA_max = 0, PGA_max = 0, T_max = 0;
  float damping_max = 0;  // a ratio (NAME.rpd prints it x 100)
  char stop_code = 'N';   // how the walk ended: the character of formats::StopCode
  // The first event row of NAME.rpd: the member text (leading blank and line end trimmed), its
  // floor (1-based), its mark and the roof displacement (mm). Empty text, floor 0, mark '\0' if
  // none.
  std::string first_event;
  int first_event_floor = 0;
  char first_event_mode = '\0';
  float first_event_disp = 0;
  std::string rpd_file, ack_file;
  std::vector<FloorSummary> floor_table;  // floor 1 (lowest) first
  std::vector<EventSummary> events;       // every event row, in file order
  PGAmaxPoint at_PGA_max;
  std::vector<WalkPoint> walk;    // every roof point the PGA walk reached, in order
  capspec::DampingInput damping;  // the damping and spectrum inputs of the building file
  // Each story curve file as read, once however many floors use it: its count line's number and
  // every point line (the mark and member columns only of those that list a failure; no lines when
  // the file could not be read to its end), so that the plots and the report need not read it
  // again.
  struct StoryFileLines {
    std::string file;  // as named in the building file
    int count = 0;
    std::vector<formats::StoryLine> lines;
  };
  std::vector<StoryFileLines> story_files_read;
};

common::ProgramInfo program_info();

// The whole program: dialogue, NAME.idx and the story curve files, NAME.rpd and NAME.ack
// (in `folder`).
// The floors' masses (t) and levels above the base (m), the lowest floor first.
inline std::vector<float> floor_masses(const Summary& s) {
  std::vector<float> m;
  for (const FloorSummary& f : s.floor_table) m.push_back(f.m);
  return m;
}
inline std::vector<float> floor_levels(const Summary& s) {
  std::vector<float> H;
  for (const FloorSummary& f : s.floor_table) H.push_back(f.H);
  return H;
}

// Throws common::Stop on an error stop.
Summary run(common::Console& console, common::Folder& folder);
// The factor on the mass of floor i (1-based, the lowest first).
using MassFactors = std::function<double(int floor)>;
// The same with every floor's mass times its factor (applied after the building file is read and
// checked).
Summary run_scaled(common::Console& console, common::Folder& folder, const MassFactors& masses);
// The same with the story curves handed over in `h` taken in place of their files (see
// formats::StoryCurveHandOver); the summary then keeps no story file lines.
Summary run_scaled(common::Console& console, common::Folder& folder, const MassFactors& masses,
                   formats::StoryCurveHandOver& h);

}  // namespace bldgpga
