#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A temporary path of this test's own: tests run in parallel processes, so a shared name would race.
inline std::filesystem::path UniqueTempPath(const std::string& stem) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "-" + test->name() : "none";
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + "-" + name);
}
