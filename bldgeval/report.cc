/*
 * Gathers, renders and writes one building's page: the overload taking a result builds a
 * ReportData first, and both end in write_page with the whole page text.
 */
#include "bldgeval/report.h"

#include <filesystem>

#include "bldgeval/html.h"
#include "bldgeval/report_data.h"
#include "bldgeval/report_html.h"
#include "common/stop.h"

namespace bldgeval {

std::vector<std::string> report_files(const std::string& name) { return {name + ".html"}; }

void write_report(const std::string& folder, const std::string& name, const BuildingResult& r,
                  const std::string& encoding, bool force) {
  write_report(folder, name, gather_report(folder, name, r, encoding), force);
}

void write_report(const std::string& folder, const std::string& name, const ReportData& d,
                  bool force) {
  // An empty folder leaves the bare file name, a path in the current folder.
  write_page((std::filesystem::path(folder) / report_file_name(name)).string(), report_page(d),
             force);
}

}  // namespace bldgeval
