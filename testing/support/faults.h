// A program run against a folder that fails each of its reads and writes in turn.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/folder.h"

namespace test_support {

// The input files of a fixture folder (every regular file but its command line and standard input)
// put into `folder`.
void put_inputs(common::MemoryFolder& folder, const std::filesystem::path& fixture);

// Runs `run` with the scripted `answers` on the inputs of `fixture` in a folder in memory, once
// without a fault, counting the folder's operations, then once for every one of them failing.
// Each failing run must stop (a common::Stop, its message naming the file), leave every file of
// `results` with the text it had before (an earlier run's), present nothing as a result (its
// console text a part of the clean run's, without `finished`, the line that announces the result,
// when given) and leave no file but those of the clean run. Failures are the test's.
void expect_every_fault_stops(const std::string& program, const std::filesystem::path& fixture,
                              const std::vector<std::string>& answers,
                              const std::vector<std::string>& results,
                              const std::function<void(common::Console&, common::Folder&)>& run,
                              const std::string& finished = "");

}  // namespace test_support
