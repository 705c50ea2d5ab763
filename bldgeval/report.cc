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
  std::string page = report_page(gather_report(folder, name, r, encoding));
  write_page((std::filesystem::path(folder) / report_file_name(name)).string(), page, force);
}

}  // namespace bldgeval
