// Runs a fuzz target over every file of the folders or files named on the command line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

// Defined by whichever fuzz target is linked with this file; this main drives it instead of
// libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int replay_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file reads as no bytes, and the target is still called with an empty input.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Every call counts as one replay, whatever the target returned.
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            // Descends into subfolders and skips anything that is not a regular file.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) count += replay_file(entry.path());
        } else {
            count += replay_file(path);
        }
    }
    // Fails when nothing was replayed, for instance when only empty folders were named.
    if (count == 0) {
        std::cerr << "no input files found\n";
        return 1;
    }
    std::cout << "replayed " << count << " inputs\n";
    return 0;
}
