#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace tavilune::testing {

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavilune-properties-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

    // Writes `content` to `relative` (folders made on the way) and gives the full path.
    std::string write(const std::string& relative, const std::string& content = "") const {
        const std::filesystem::path file = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

    std::string make_folder(const std::string& relative) const {
        const std::filesystem::path folder = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(folder);
        return folder.string();
    }

private:
    std::string path_;
};

}  // namespace tavilune::testing
