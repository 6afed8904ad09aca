// A fresh folder of the running test's own under the system's temporary folder, named
// after the test: where tests of the report and of the built programs write their files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace mxa::test {

inline std::filesystem::path fresh_test_dir(const std::string& prefix) {
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (prefix + std::to_string(unit->random_seed()) + "_" +
                                       unit->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace mxa::test
