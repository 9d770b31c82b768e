#pragma once

#include "core/model/app_state.h"
#include "core/model/layout.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune::testing {

// A first row whose every field differs from slot to slot, so a shifted line shows.
inline AppState filled_state() {
    AppState state;
    for (int k = 0; k < 10; ++k) {
        Slot& slot = state.slot_table[static_cast<std::size_t>(k)];
        const std::string n = std::to_string(k);
        slot.command = "/usr/bin/program" + n;
        slot.name = " Name " + n + " ";  // blanks at either end belong to the text
        slot.icon_file = "/usr/share/icons/icon" + n + ".ico";
        slot.icon_number = static_cast<std::int16_t>(k * 3 - 5);
        slot.start_in = "/home/user/dir " + n;
        slot.argument = "--option=" + n;
    }
    state.slot_table[3].name = "Caf\xC3\xA9 \xE2\x82\xAC";
    state.slot_table[4].icon_number = -32768;
    state.slot_table[5].icon_number = 32767;
    state.slot_table[6].argument = "";
    state.layout.button_size = 41;
    state.layout.button_spacing = 0;
    state.layout.vertical_border = 120;
    state.layout.horizontal_border = 200;
    state.layout.bar_color_text = "&HC0C0C0";
    return state;
}

inline const BarPosition moved_position{-150, 30000};

// Every stored field of slots first ... last - 1 reads back as written.
inline void expect_same_slots(const AppState& read, const AppState& written, int first, int last) {
    for (int k = first; k < last; ++k) {
        const Slot& a = read.slot_table[static_cast<std::size_t>(k)];
        const Slot& b = written.slot_table[static_cast<std::size_t>(k)];
        EXPECT_EQ(a.command, b.command) << k;
        EXPECT_EQ(a.name, b.name) << k;
        EXPECT_EQ(a.icon_file, b.icon_file) << k;
        EXPECT_EQ(a.icon_number, b.icon_number) << k;
        EXPECT_EQ(a.start_in, b.start_in) << k;
        EXPECT_EQ(a.argument, b.argument) << k;
    }
}

inline std::vector<std::string> split_lines(std::string_view text, std::string_view end = "\r\n") {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto at = text.find(end);
        lines.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + end.size());
    }
    return lines;
}

inline std::string join_lines(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// The file of a bar at the default place with the default colour and layout and an empty
// first row.
inline std::string default_file_bytes() {
    std::string text;
    for (int k = 0; k < 10; ++k) text += "\r\n\r\n\r\n0\r\n\r\n\r\n";
    return text + "135\r\n2400\r\n&H8000000F\r\n53\r\n6\r\n12\r\n18\r\n";
}

// A program directory for the settings files, and the state of a bar that lives there.
struct SettingsDirectory {
    std::filesystem::path settings_path() const { return dir.path() / "Tavilune.ini"; }
    std::filesystem::path backup_path() const { return dir.path() / "Tavilune.bak"; }

    std::set<std::string> files_in_dir() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    TemporaryDirectory dir;
    AppState state;
};

}  // namespace tavilune::testing
