// The result file NAME.rpd: its writer (bldgpga, and curvepga, whose rows carry no failure
// columns) and its reader (the programs that draw or report a result). The file:
//   "%d:\n"                               the number of roof curve points
//   the column heading                    ( disp.(mm)  Base Shear(kN) ...)
//   rows " %8.3f %10.3f       %8.3f %8.4f %8.4f %8.3f %9.4f %9.3f %8.4f" + the failure columns:
//        "       -        -----\n" on a plain row, "       %c        %s\n" with the mark and the
//        member text on an event row (bldgpga); "\n" (curvepga)
//   "====================\n", the maxima heading and the maxima line
//   the closing message (bldgpga)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capspec/pga.h"
#include "common/files.h"

namespace formats {

// How the building's walk along the capacity spectrum ended. The value is the character the
// summaries print for it.
enum class StopCode : char {
  shear_failure = 'S',      // a floor's first shear failure
  strength_degraded = 'F',  // the strength fell to 80 % of its maximum
  natural_end = 'N',        // after the last point
};

// The closing message of a result file for how the calculation ended, with its line end.
const char* closing_message(StopCode code);
// The same without the leading blank and the line end, for summaries.
std::string closing_reason(StopCode code);

// A row of the result file, the values as printed.
struct ResultRow {
  float disp = 0;     // roof displacement, mm
  float Q = 0;        // base shear, kN
  float SD = 0;       // mm
  float SA = 0;       // g
  float T = 0;        // s
  float C = 0;        // g per g of PGA
  float damping = 0;  // heq in percent
  float CD = 0;
  float PGA = 0;  // g
};

// An event row: a floor's failure listed at a roof point.
struct ResultEvent {
  size_t row = 0;  // index into rows of the plain row it follows
  char mode = 's';
  std::string member;  // the member text as written (leading blank and line end kept)
};

struct ResultFile {
  int count = 0;                    // the count line's number
  bool with_events = true;          // rows carry the failure columns (bldgpga); false: curvepga
  std::vector<ResultRow> rows;      // plain rows, one per point reached
  std::vector<ResultEvent> events;  // in file order
  float Q_max = 0, SA_max = 0, PGA_max = 0, T_max = 0, damping_max = 0;  // damping in percent
  std::optional<StopCode> stop_code;  // from the closing message; none in curvepga's file
};

// Writing, in file order. The values are printed as the calculation holds them: a float passed
// here as a double prints the same digits.
// The count line "%d:\n" and the column heading.
void write_result_heading(common::OutputFile& f, int count);
// The nine columns of a row (disp, Q, SD, SA, T, C, damping %, CD, PGA), no line end.
struct RowValues {
  double disp = 0, Q = 0, SD = 0, SA = 0, T = 0, C = 0, damping_percent = 0, CD = 0, PGA = 0;
};
void write_row_values(common::OutputFile& f, const RowValues& v);
// The row of point p as the capacity-spectrum walk leaves it, the damping ratio in percent.
RowValues result_row(const capspec::CapacityPoint& p, const capspec::PgaWalk& w);
// The failure columns of a plain row with its line end (bldgpga): "       -        -----\n".
void write_plain_columns(common::OutputFile& f);
// The failure columns of an event row: the mark and the member text, then the line end.
void write_event_columns(common::OutputFile& f, char mode, const std::string& member);
// The separator, the maxima heading and the maxima line, the latter without its line end.
struct MaximaValues {
  double Q = 0, SA = 0, PGA = 0, T = 0, damping_percent = 0;
};
void write_maxima(common::OutputFile& f, const MaximaValues& m);
MaximaValues result_maxima(const capspec::Maxima& m);
// The line end after the maxima line and the closing message for the stop code (bldgpga).
void write_closing(common::OutputFile& f, StopCode code);

// Reads NAME.rpd; stops with the reader's message (file, line, what was expected) on a file that
// does not have this layout, or on a number that is not finite.
ResultFile read_result_file(const std::string& path);

}  // namespace formats
