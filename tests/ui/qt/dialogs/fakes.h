#pragma once

#include "core/icons/file_kinds.h"
#include "core/ports/choosers.h"
#include "core/ports/icon_extractor.h"
#include "support/icon_fixtures/icon_fixtures.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavilune::testing {

// A file chooser that answers what it is told and records where it was opened.
class RecordingFileChooser final : public FileChooser {
public:
    std::optional<std::string> choose_file(const std::string&, const std::vector<FileFilter>&,
                                           const std::string& start_folder) override {
        start_folders.push_back(start_folder);
        return answer;
    }

    std::optional<std::string> answer;
    std::vector<std::string> start_folders;
};



// Icon n of a known file is solid fixtures::icon_colour(n); the empty file name gives a
// solid fallback colour of its own; anything else gives no icon.
class FakeIconExtractor : public IconExtractor {
public:
    static constexpr std::uint32_t fallback_colour = 0xFF123456;

    void add_file(const std::string& file, int icon_count) { icon_counts_[file] = icon_count; }

    bool names_icon_source(const std::string& file) override { return has_icon_source_extension(file); }

    IconHandle extract(const std::string& file, int icon_number) override {
        requests.push_back({file, icon_number});
        if (file.empty()) return icon_number == 0 ? solid(fallback_colour) : nullptr;
        const auto known = icon_counts_.find(file);
        if (known == icon_counts_.end() || icon_number < 0 || icon_number >= known->second) return nullptr;
        return solid(fixtures::icon_colour(icon_number));
    }

    struct Request {
        std::string file;
        int icon_number;
    };
    std::vector<Request> requests;

private:
    static IconHandle solid(std::uint32_t colour) {
        auto icon = std::make_shared<IconImage>();
        std::fill(icon->argb.begin(), icon->argb.end(), colour);
        return icon;
    }

    std::map<std::string, int> icon_counts_;
};

}  // namespace tavilune::testing
