#pragma once

#include "core/ports/storage.h"

#include <string>

namespace tavilune {

// The files of one folder on a Windows file system, replaced through replace_file.
class WindowsFolderStorage final : public Storage {
public:
    // `folder` is UTF-8 and ends in a separator.
    explicit WindowsFolderStorage(std::string folder);

    FileContents read(const std::string& name, std::size_t limit) override;
    FileOutcome replace(const std::string& name, std::string_view contents, const std::string& like) override;
    FileOutcome copy(const std::string& from, const std::string& to) override;
    FileOutcome rename(const std::string& from, const std::string& to) override;
    FileOutcome remove(const std::string& name) override;
    void remove_leftovers(const std::vector<std::string>& names) override;
    std::string path_of(const std::string& name) const override;

private:
    std::wstring wide_path_of(const std::string& name) const;

    std::string folder_;
};

}  // namespace tavilune
