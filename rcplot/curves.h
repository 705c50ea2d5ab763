// The suite's curve and result files as rcplot draws them: member curve files (.cin, .win, .bin),
// the story curve file (.sum), the building file (.idx) and the result file (.rpd). Each is read
// by its reader in formats/, the one the programs use; this layer turns their records into the
// curves and labels of the figures and refuses a number that cannot be drawn (inf, nan).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "capspec/damping_input.h"
#include "capspec/spectrum.h"
#include "chain/chain.h"
#include "formats/result_file.h"
#include "formats/story_file.h"

namespace rcplot {

// A curve point: displacement in mm, shear in kN, as the curve files hold them.
struct Point {
  float D = 0;
  float Q = 0;
};

enum class MemberKind { column, rc_wall, brick_wall };

// The kind of the member curve file that the member program `writer` writes (colqd: columns).
constexpr MemberKind member_kind(chain::Id writer) {
  return writer == chain::Id::wallqd    ? MemberKind::rc_wall
         : writer == chain::Id::brickqd ? MemberKind::brick_wall
                                        : MemberKind::column;
}

// One member of a member curve file.
struct Member {
  float num = 1;              // like members that the line stands for
  std::string fields;         // the leading fields ("1:S:R", "2:M:O-O", "1:F:2")
  std::string title;          // the member's name text, made fit for a label
  std::vector<Point> points;  // from the origin: 5 for columns and RC walls, 4 for brick walls
  char Failmode = 's';        // brick walls always fail in shear
  char Fail_position = 0;     // columns only: "E" end, "M" mid-height
};

struct MemberCurves {
  MemberKind kind = MemberKind::column;
  std::vector<Member> members;
};

// The readers below take the titles of the file as written in `encoding` (an iconv name such as
// SHIFT_JIS; "" for UTF-8, the files' own) and give them in UTF-8.

// Reads NAME.cin, NAME.win or NAME.bin; `kind` is the one its extension names.
MemberCurves read_member_curves(const std::string& path, MemberKind kind,
                                const std::string& encoding = "");

// A failure listed in a story curve or result file: the mode mark and the member's name text.
struct FailureEvent {
  size_t point = 0;  // index of the curve point (story curve) or result row where it is listed
  char mode = 's';
  std::string member;  // name text, made fit for a label
};

struct StoryCurve {
  int count = 0;              // the count line's number
  std::vector<Point> points;  // one per step, the origin and the closing zero-shear line included
  std::vector<FailureEvent> events;  // in file order
};

// Reads NAME.sum for its figure (through the story curve file's reader).
StoryCurve read_story_for_plot(const std::string& path, const std::string& encoding = "");

// The story curve of the point lines of a story curve file as its reader gives them (`count` its
// count line's number), for a file already read; `name` names it in messages, its texts written
// in `encoding` ("" for UTF-8 as they stand).
StoryCurve story_curve_of(const std::string& name, int count,
                          const std::vector<formats::StoryLine>& lines,
                          const std::string& encoding = "");

// A row of the result file, the values as printed.
using ResultRow = formats::ResultRow;

struct ResultFile {
  int count = 0;
  bool with_events = true;      // rows carry the mark and member columns (bldgpga); false: curvepga
  std::vector<ResultRow> rows;  // plain rows, one per point reached
  std::vector<FailureEvent> events;  // event rows, `point` = index into rows
  float Q_max = 0, SA_max = 0, PGA_max = 0, T_max = 0, damping_max = 0;  // damping in percent
  std::string closing;  // the closing message, without its leading blank; empty when none
};

// Reads NAME.rpd.
ResultFile read_result(const std::string& path, const std::string& encoding = "");

// One pair of a supplied demand spectrum.
using SpectrumPair = capspec::SpectrumPair;

// What the building file says about the demand: damping inputs and the spectrum.
using DemandInput = capspec::DampingInput;

// A floor line of a building file.
struct FloorInput {
  std::string file;  // story curve file as written (bldgpga's building file); empty for curvepga's
  float m = 0;       // floor mass, t
  float H = 0;       // bldgpga: the floor's level above the base, m; curvepga: its shape value
};

struct BuildingInput {
  std::vector<FloorInput> floors;  // floor 1 (lowest) first
  DemandInput demand;
};

// Reads NAME.idx. `story_files`: bldgpga's building file, whose floor lines name a story curve
// file before mass and level; otherwise curvepga's, whose floor lines hold mass and shape value
// and which carries the pushover curve after the spectrum.
BuildingInput read_building_input(const std::string& path, bool story_files);
inline DemandInput read_demand_input(const std::string& path, bool story_files) {
  return read_building_input(path, story_files).demand;
}

// Text of a file made fit for a plot label: trimmed, control characters as blanks, bytes that are
// not UTF-8 as "?".
std::string label_text(std::string_view raw);
// `raw` written in `encoding` as UTF-8; `raw` itself for "".
std::string in_utf8(const std::string& raw, const std::string& encoding);

// The length in bytes of the UTF-8 character at t[i] (i < t.size()); 0 when the bytes there are
// not a valid UTF-8 character (a stray byte, an overlong form, a surrogate).
size_t utf8_length(const std::string& t, size_t i);

}  // namespace rcplot
