#include "bldgeval/report.h"

#include "common/stop.h"

namespace bldgeval {
namespace {

std::string joined(const std::vector<std::string>& items) {
  std::string s;
  for (const std::string& i : items) s += (s.empty() ? "" : " ") + i;
  return s;
}

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

std::string summary_text(const BuildingResult& r) {
  using common::format;
  if (!r.ok) {
    // The stopping program's own message, then which program and file it concerns.
    return r.message + "\n" +
           format("bldgeval: %s stopped in %s on %s\n", r.building.c_str(),
                  r.failed_step.program.c_str(), r.failed_step.file.c_str());
  }
  const bldgpga::Summary& m = r.summary;
  std::string s =
      format("\n%s: %d floor%s, control floor %d, %d roof curve points\n", r.building.c_str(),
             m.floors, m.floors == 1 ? "" : "s", m.control_floor, m.points);
  s += format("  PGA(max)       %.4f g\n", double(m.PGA_max));
  s += format("  Q(max)         %.4f kN   SA(max) %.4f g   T(max) %.3f s   damping(max) %.4f %%\n",
              double(m.Q_max), double(m.SA_max), double(m.T_max), double(m.damping_max) * 100);
  s += format("  closing        %s\n", r.closing.c_str());
  if (m.first_event.empty())
    s += "  first failure  none\n";
  else
    s += format("  first failure  floor %d, mode %c, %s, at roof displacement %.3f mm\n",
                m.first_event_floor, m.first_event_mode, m.first_event.c_str(),
                double(m.first_event_disp));
  if (!r.story_files.empty()) s += "  story curves   " + joined(r.story_files) + "\n";
  s += "  results        " + joined(r.result_files) + "\n";
  for (const std::string& n : r.notes) s += "  note           " + n + "\n";
  return s;
}

std::string csv_heading() {
  return "building,status,floors,control_floor,points,PGA_max_g,Q_max_kN,SA_max_g,T_max_s,"
         "damping_max_percent,stop_code,closing,first_event_floor,first_event_mode,"
         "first_event_member,first_event_roof_disp_mm,message\n";
}

std::string csv_row(const BuildingResult& r) {
  using common::format;
  const bldgpga::Summary& m = r.summary;
  std::string row = csv_field(r.building) + (r.ok ? ",ok," : ",error,");
  if (r.ok) {
    row += format("%d,%d,%d,%.4f,%.4f,%.4f,%.3f,%.4f,%c,", m.floors, m.control_floor, m.points,
                  double(m.PGA_max), double(m.Q_max), double(m.SA_max), double(m.T_max),
                  double(m.damping_max) * 100, m.stop_code);
    row += csv_field(r.closing) + ",";
    if (m.first_event.empty())
      row += ",,,,";
    else
      row += format("%d,%c,", m.first_event_floor, m.first_event_mode) + csv_field(m.first_event) +
             format(",%.3f,", double(m.first_event_disp));
  } else {
    row += ",,,,,,,,,,,,,,";
    row +=
        csv_field(r.failed_step.program + " on " + r.failed_step.file + ": " + trimmed(r.message));
  }
  return row + "\n";
}

}  // namespace bldgeval
