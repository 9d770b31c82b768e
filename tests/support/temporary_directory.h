#pragma once

#include <random>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace tavilune::testing {

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A fresh directory under the system's temporary directory, removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::random_device random;
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        // A name nobody has taken: create_directory makes it only when it is not there yet.
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto candidate = base / ("tavilune-test-" + std::to_string(random()) + std::to_string(random()));
            // Without links in the way, so that a path the system reports back compares equal.
            if (std::filesystem::create_directory(candidate, error)) path_ = std::filesystem::canonical(candidate, error);
        }
    }
    ~TemporaryDirectory() {
        if (path_.empty()) return;
        std::error_code error;
        // Permissions a test took away must not keep the tree from going.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error))
            if (entry.is_directory(error)) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path_, error);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory as the program holds its own: ending in '/'.
    std::string with_slash() const { return path_.string() + "/"; }

    // Writes `content` to `relative` (folders made on the way) and gives the full path.
    std::string write(const std::string& relative, const std::string& content = "") const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        write_bytes(file, content);
        return file.string();
    }

    std::string make_folder(const std::string& relative) const {
        const std::filesystem::path folder = path_ / relative;
        std::filesystem::create_directories(folder);
        return folder.string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace tavilune::testing
