/*
 * Runs the print_program_directory helper from elsewhere, through a symbolic link and by a
 * relative path. Each time, the directory it prints must be the canonical folder of the real
 * executable, ending in '/'.
 */
#include "os/posix/program_directory.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

std::string output_of(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    // A failed popen gives an empty string, which then fails the comparison.
    if (pipe == nullptr) return output;
    std::array<char, 4096> buffer;
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), count);
    ::pclose(pipe);
    return output;
}

const std::filesystem::path printer = PRINT_PROGRAM_DIRECTORY;

std::string expected_directory() {
    // canonical resolves links and '..', so the link case must also print the real file's folder.
    return std::filesystem::canonical(printer).parent_path().string() + "/";
}

TEST(ProgramDirectory, IsTheExecutablesDirectoryFromAnyCurrentDirectory) {
    TemporaryDirectory elsewhere;
    const std::string output = output_of("cd '" + elsewhere.path().string() + "' && '" + printer.string() + "'");
    EXPECT_EQ(output, expected_directory());
}

TEST(ProgramDirectory, StartedThroughASymbolicLink) {
    TemporaryDirectory elsewhere;
    const auto link = elsewhere.path() / "tavilune";
    std::filesystem::create_symlink(printer, link);
    // Started from '/' through a link in another folder: the answer is where the link points, not
    // where the link lies.
    const std::string output = output_of("cd / && '" + link.string() + "'");
    EXPECT_EQ(output, expected_directory());
}

TEST(ProgramDirectory, StartedByARelativePath) {
    const std::string output =
        output_of("cd '" + printer.parent_path().string() + "' && ./" + printer.filename().string());
    EXPECT_EQ(output, expected_directory());
}

}  // namespace
}  // namespace tavilune
