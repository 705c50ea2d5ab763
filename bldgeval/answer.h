// What an engineer needs beside PGA(max) to act on it: what decided the result, the flags that
// say where the number may mislead, the stories at PGA(max) and at the design PGA, and the
// performance point. Computed once per evaluated building, kept with its result; the summary, the
// table, the report (its text and its figures) and the index show it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bldgpga/bldgpga.h"
#include "capspec/spectrum.h"
#include "rcplot/curves.h"

namespace bldgeval {

// An input file of the evaluation as it was read: its name inside the building's folder, its
// size in bytes and its SHA-256 (64 lower-case hexadecimal digits).
struct InputFile {
  std::string name;
  std::int64_t size = 0;
  std::string sha256;
};

// What decided the result besides the numbers of the member files.
struct Settings {
  float kappa = 0;                           // damping modification input
  float damping_percent = 0;                 // initial damping, %
  int spectra_index = 0;                     // 0: the supplied table
  std::vector<capspec::SpectrumPair> table;  // the supplied table (index 0)
  char biaxial = 'N';                        // the column program's biaxial-bending answer
  std::vector<std::string> secondary;  // members marked secondary, one entry each; empty: none
  std::string version;                 // the suite's version
  std::string run_time;           // local date and time of the run, "2027-01-02 05:40:12 +0000"
  std::vector<InputFile> inputs;  // building file, member or story inputs, NAME.sec
};

// One story at a roof point: the story displacement that the roof curve construction held there,
// its drift ratio over the story height, the story shear Q Fi and its share of the story's Qu, and
// the members of the floor that the result file lists as failed up to that point.
struct StoryState {
  int floor = 0;     // 1 = lowest
  double disp = 0;   // mm
  double drift = 0;  // ratio
  double shear = 0;  // kN
  double shear_over_Qu = 0;
  std::vector<std::string> failed;  // member texts, in the order they are listed
};

// A point of the roof curve: one the walk reached, or one between two such points (the
// performance point at the design PGA).
struct RoofState {
  double point = 0;                 // roof curve point, 1-based; fractional between two points
  double disp = 0;                  // roof displacement, mm
  double drift = 0;                 // roof drift ratio
  double Q = 0;                     // base shear, kN
  double SA = 0, SD = 0;            // g, mm
  double T = 0;                     // period, s
  double damping = 0;               // equivalent damping, a ratio
  double PGA = 0;                   // the result row's PGA there, g
  std::vector<StoryState> stories;  // floor 1 first
};

// A flag: what to look at before acting on PGA(max). `code` is a short fixed word for the table
// and the index, `text` gives its figures, `advice` what to do about it.
struct Flag {
  std::string code;
  std::string text;
  std::string advice;
};

// The codes of the flags.
inline constexpr const char* kPastPeak = "past-peak";
inline constexpr const char* kDampingBeyondLimit = "damping-beyond-limit";
inline constexpr const char* kMinorMember = "minor-member";
inline constexpr const char* kImplausibleWeight = "implausible-weight";
inline constexpr const char* kImplausibleLevels = "implausible-levels";
inline constexpr const char* kMissingMemberKind = "missing-member-kind";

struct Answer {
  bool assessed = false;  // false for a building that stopped
  Settings settings;
  std::vector<Flag> flags;
  std::vector<std::string> event_names;  // each failure event's member as the pages name it
  // Per floor (floor 1 first), each RC wall's text as a story curve lists it (blanks collapsed)
  // and its name with the section-shape code apart.
  std::vector<std::vector<std::pair<std::string, std::string>>> wall_names;
  RoofState at_PGA_max;             // the point reaching PGA(max), with its stories
  int Q_max_point = 0;              // 1-based: the first walked point of the largest base shear
  double PGA_to_Q_max = 0;          // the PGA reached up to that point, g
  double damping_limit = 0;         // the guideline's largest equivalent damping for kappa, a ratio
  double PGA_at_damping_limit = 0;  // PGA(max) of the same curve, damping held at the limit, g
  // Per floor (floor 1 first), the largest story displacement that the roof curve used up to where
  // the calculation ended, mm: how far each story curve was followed.
  std::vector<double> story_disp_used;
  int weakest_story = 0;  // 1-based floor of the largest drift ratio at PGA(max); 0: none
  // At the design PGA (a demand given): the first roof point whose PGA reaches it, linear between
  // the points; demand_reached false when PGA(max) stays below the demand.
  bool demand_given = false;
  bool demand_reached = false;
  RoofState at_demand;
  // The ending failure: a member whose ultimate shear times its count is below 10 % of its
  // story's Qu marks the minor-member flag.
  std::string ending_member;       // as the report names it: "W2 stair partition (---)"; "" if none
  double ending_member_share = 0;  // its Qu x count over the story's Qu
};

// A floor's member input that the run used: its member curve files (STORY.cin, .win, .bin) name a
// failed member and give its strength.
struct FloorMembers {
  std::string story_base;                               // "S1"
  bool columns = false, walls = false, bricks = false;  // member input the run used
};

// A member curve file as read, titles in UTF-8 (the files' own), by its path.
struct MemberFileRead {
  std::string path;
  rcplot::MemberCurves curves;
};
using MemberFilesRead = std::vector<MemberFileRead>;

// The answer of an evaluated building from its summary, the folder holding its files ("" for the
// current folder), the floors' member inputs, the demand (0: none) and the settings gathered for
// it. Reads the member curve files to weigh the ending failure; never throws for a file it cannot
// read (that flag is then not raised). Appends to `warnings` the text of each flag that is also a
// warning, one line each without the program's name. The member curve files it read are handed
// to `read` when given, for the report.
Answer assess(const bldgpga::Summary& s, const std::string& folder,
              const std::vector<FloorMembers>& floors, double demand, Settings settings,
              std::vector<std::string>& warnings, MemberFilesRead* read = nullptr);

// The roof state at walked point j (0-based) of the summary.
RoofState state_at(const bldgpga::Summary& s, size_t j);

// The member text `raw` of a failure on `floor` (1-based) as the pages name it: an RC wall of the
// floor's member files with its section-shape code apart, else `raw` with its blanks collapsed.
std::string shown_member(const Answer& a, int floor, const std::string& raw);

// The flags' codes joined by ';' ("past-peak;damping-beyond-limit"), for the table and the index.
std::string flag_codes(const Answer& a);

// The closing message as bldgeval's own texts write it ("Calculation", not the result file's
// "Caculation").
std::string closing_text(const std::string& closing);

}  // namespace bldgeval
