// bldgpga: PGA capacity of a building of up to seven floors from its story curves.
#pragma once

#include <string>

#include "common/cli.h"
#include "common/console.h"

namespace bldgpga {

// What a run found, for a one-line summary of the building.
struct Summary {
  int floors = 0;
  int control_floor = 0;  // 1-based
  int points = 0;         // points of the roof curve
  float Q_max = 0, SA_max = 0, PGA_max = 0, T_max = 0;
  float damping_max = 0;  // a ratio (NAME.rpd prints it x 100)
  char stop_code = 'N';   // 'S' shear failure, 'F' strength degrading, 'N' natural end
  // The first event row of NAME.rpd: the member text (leading blank and line end trimmed), its
  // floor (1-based), its mark and the roof displacement (mm). Empty text, floor 0, mark '\0' if
  // none.
  std::string first_event;
  int first_event_floor = 0;
  char first_event_mode = '\0';
  float first_event_disp = 0;
  std::string rpd_file, ack_file;
};

common::ProgramInfo program_info();

// The whole program: dialogue, NAME.idx and the story curve files, NAME.rpd and NAME.ack.
// Throws common::Stop on an error stop.
Summary run(common::Console& console);

}  // namespace bldgpga
