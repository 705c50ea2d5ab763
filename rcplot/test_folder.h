// The scratch folder of a test process: made fresh under the system's temporary folder (mkdtemp),
// so that test processes running side by side, of this build or of another checkout on the
// machine, never write into each other's files; removed with everything in it when the process
// ends.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace rcplot {

inline const std::filesystem::path& test_folder() {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      std::string name = (std::filesystem::temp_directory_path() / "rcplot_tests_XXXXXX").string();
      if (::mkdtemp(name.data()) == nullptr)
        throw std::filesystem::filesystem_error("cannot make the tests' scratch folder", name,
                                                std::error_code(errno, std::generic_category()));
      path = name;
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

}  // namespace rcplot
