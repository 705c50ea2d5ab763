// The report an engineer hands on: one page per evaluated building, beside its result file.
#pragma once

#include <string>
#include <vector>

#include "bldgeval/evaluate.h"

namespace bldgeval {

// Every file the report of building NAME consists of, relative to the building's folder: the page
// NAME.html (everything else is inside it). A run that leaves no current result removes these.
std::vector<std::string> report_files(const std::string& name);
inline std::string report_file_name(const std::string& name) { return report_files(name).front(); }

// Writes the report of the evaluated building `r` (ok), named `name`, whose files lie in `folder`
// ("" for the current folder): NAME.html, written to a temporary file beside it and renamed over
// the old page only when complete. Throws common::Stop when a file the page needs cannot be read
// or the page cannot be written. The member titles are read as written in `encoding` ("" for
// UTF-8).
void write_report(const std::string& folder, const std::string& name, const BuildingResult& r,
                  const std::string& encoding = "", bool force = false);
// The same from what was gathered of it (gather_report).
struct ReportData;
void write_report(const std::string& folder, const std::string& name, const ReportData& d,
                  bool force = false);

}  // namespace bldgeval
