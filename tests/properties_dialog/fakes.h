#pragma once

#include "bar/bar_painting.h"
#include "icon_fixtures.h"
#include "icons/icon_extractor.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavilune::testing {

// Icon n of a known file is solid fixtures::icon_colour(n); the empty file name gives a
// solid fallback colour of its own; anything else gives no icon.
class FakeIconExtractor : public IconExtractor {
public:
    static constexpr std::uint32_t fallback_colour = 0xFF123456;

    void add_file(const std::string& file, int icon_count) { icon_counts_[file] = icon_count; }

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
        icon->argb.fill(colour);
        return icon;
    }

    std::map<std::string, int> icon_counts_;
};

// Records which drawing procedures the dialogs call, in order.
class RecordingBar : public BarPainting {
public:
    void draw_buttons() override { calls.push_back("draw_buttons"); }
    void draw_interior() override { calls.push_back("draw_interior"); }
    void show_icons() override { calls.push_back("show_icons"); }
    void resize_form() override { calls.push_back("resize_form"); }
    void set_background_colour(ColourValue) override { calls.push_back("set_background_colour"); }
    ColourValue background_colour() const override { return {}; }

    std::vector<std::string> calls;
};

}  // namespace tavilune::testing
