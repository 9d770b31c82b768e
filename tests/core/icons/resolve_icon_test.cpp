/*
 * Tests resolve_icon's chain of fallbacks and resolve_all_icons over a slot table, with an
 * extractor that records every question. The cases show the order: the icon file with its number
 * if it names an icon source, then the command itself with icon 0 if it names one, then
 * winver.exe, the own executable and the empty name, each with icon 0. The first non-empty handle
 * ends the chain, and when all fail the result is what the empty name gives.
 */
#include "core/icons/resolve_icon.h"

#include "core/icons/file_kinds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace tavilune {
namespace {

using Call = std::pair<std::string, int>;
using testing::ElementsAre;
using testing::IsEmpty;

// Knows how many icons each file holds and records every question it is asked; names an
// icon source by its extension.
class RecordingExtractor : public IconExtractor {
public:
    // Maps each file to how many icons it holds; a file not in the map holds none.
    explicit RecordingExtractor(std::map<std::string, int> icon_counts) : icon_counts_(std::move(icon_counts)) {}

    // Uses the real extension rule, so the cases also pin which endings count as sources.
    bool names_icon_source(const std::string& file) override { return has_icon_source_extension(file); }

    IconHandle extract(const std::string& file, int icon_number) override {
        // The question is recorded before it is checked, so failing questions appear in calls too.
        calls.emplace_back(file, icon_number);
        const auto found = icon_counts_.find(file);
        // A negative number or one at or past the count fails like a missing file.
        if (found == icon_counts_.end() || icon_number < 0 || icon_number >= found->second) return {};
        auto& icon = handles_[{file, icon_number}];
        // Each (file, number) gets one handle made once and kept, so handle_of can compare the
        // returned pointer by identity.
        if (!icon) icon = std::make_shared<const IconImage>();
        return icon;
    }

    // operator[] gives an empty handle for a pair never extracted, which matches what a failed
    // extract returned.
    IconHandle handle_of(const std::string& file, int icon_number) { return handles_[{file, icon_number}]; }

    std::vector<Call> calls;

private:
    std::map<std::string, int> icon_counts_;
    std::map<Call, IconHandle> handles_;
};

// The last named source in the chain before the empty name.
const std::string own_executable = "/opt/Tavilune/tavilune";

struct ResolveCase {
    const char* name;
    std::string icon_file;
    std::string command;
    std::int16_t icon_number;
    std::map<std::string, int> icon_counts;
    std::vector<Call> expected_calls;
};

void PrintTo(const ResolveCase& c, std::ostream* out) { *out << c.name; }

class ResolveIcon : public testing::TestWithParam<ResolveCase> {};

// Needs at least one recorded call, which every case has since the empty name is always reachable.
TEST_P(ResolveIcon, AsksInOrderAndKeepsTheFirstIcon) {
    const ResolveCase& c = GetParam();
    RecordingExtractor extractor(c.icon_counts);
    const IconHandle icon = resolve_icon(extractor, c.icon_file, c.command, c.icon_number, own_executable);
    EXPECT_EQ(extractor.calls, c.expected_calls);
    const Call& last = extractor.calls.back();
    // The result must be the last call's handle: on success that shows nothing was asked after it,
    // and on total failure both are empty.
    EXPECT_EQ(icon, extractor.handle_of(last.first, last.second));
}

const std::map<std::string, int> everything_fails{};
const std::map<std::string, int> winver_works{{"winver.exe", 1}};

// The command is tried only when the whole text is one path with a source ending, so arguments,
// quotes or a trailing blank send it straight to winver.exe; the configured number applies to the
// icon file only, the command always gets 0.
INSTANTIATE_TEST_SUITE_P(
    Chain, ResolveIcon,
    testing::Values(
        ResolveCase{"upper_case_extension_counts", "/icons/APP.ICO", "/bin/tool.exe", 2,
                    {{"/icons/APP.ICO", 3}}, {{"/icons/APP.ICO", 2}}},
        ResolveCase{"capitals_in_the_path_are_handed_on_unchanged", "/home/Ann/Icons/App.ico", "", 0,
                    {{"/home/Ann/Icons/App.ico", 1}}, {{"/home/Ann/Icons/App.ico", 0}}},
        ResolveCase{"negative_number_passed_with_its_sign", "/lib/Shell.DLL", "", -7,
                    {{"/lib/Shell.DLL", 1}, {"winver.exe", 1}},
                    {{"/lib/Shell.DLL", -7}, {"winver.exe", 0}}},
        ResolveCase{"empty_icon_file_uses_the_command_icon_zero", "", "/home/Ann/Tool.EXE", 4,
                    {{"/home/Ann/Tool.EXE", 5}}, {{"/home/Ann/Tool.EXE", 0}}},
        ResolveCase{"document_command_falls_to_winver", "", "/home/ann/notes.txt", 0, winver_works,
                    {{"winver.exe", 0}}},
        ResolveCase{"missing_icon_file_falls_to_the_command", "/gone/app.ico", "/apps/tool.exe", 3,
                    {{"/apps/tool.exe", 1}}, {{"/gone/app.ico", 3}, {"/apps/tool.exe", 0}}},
        ResolveCase{"number_beyond_the_last_icon_falls_to_winver", "/lib/icons.dll", "/docs/a.doc", 5,
                    {{"/lib/icons.dll", 2}, {"winver.exe", 1}}, {{"/lib/icons.dll", 5}, {"winver.exe", 0}}},
        ResolveCase{"command_with_an_argument_is_not_tried", "", "/apps/tool.exe -x", 0, winver_works,
                    {{"winver.exe", 0}}},
        ResolveCase{"quoted_command_is_not_tried", "", "\"/apps/tool.exe\"", 0, winver_works, {{"winver.exe", 0}}},
        ResolveCase{"trailing_blank_is_not_tried", "/icons/a.ico ", "/apps/tool.exe ", 0, winver_works,
                    {{"winver.exe", 0}}},
        ResolveCase{"other_kinds_of_icon_file_are_not_tried", "/icons/readme.txt", "/apps/go.lnk", 1, winver_works,
                    {{"winver.exe", 0}}},
        ResolveCase{"linux_image_and_desktop_sources_count", "/share/Logo.SVG", "", 0, {{"/share/Logo.SVG", 1}},
                    {{"/share/Logo.SVG", 0}}},
        ResolveCase{"desktop_entry_command_counts", "", "/usr/share/applications/Editor.desktop", 0,
                    {{"/usr/share/applications/Editor.desktop", 1}},
                    {{"/usr/share/applications/Editor.desktop", 0}}},
        ResolveCase{"desktop_entry_ending_in_any_case_counts", "", "/apps/Editor.DeskTop", 0,
                    {{"/apps/Editor.DeskTop", 1}}, {{"/apps/Editor.DeskTop", 0}}},
        ResolveCase{"hidden_file_named_only_desktop_is_no_entry", "", "/home/ann/.desktop", 0, winver_works,
                    {{"winver.exe", 0}}},
        ResolveCase{"winver_failing_gives_the_own_icon", "", "/apps/tool.exe", 0, {{own_executable, 1}},
                    {{"/apps/tool.exe", 0}, {"winver.exe", 0}, {own_executable, 0}}},
        ResolveCase{"everything_failing_gives_what_the_empty_name_gives", "/a.ico", "/b.png", 1, everything_fails,
                    {{"/a.ico", 1}, {"/b.png", 0}, {"winver.exe", 0}, {own_executable, 0}, {"", 0}}},
        ResolveCase{"short_texts_never_count", "ico", "exe", 0, {{"", 1}},
                    {{"winver.exe", 0}, {own_executable, 0}, {"", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Slot 57 shows the table has at least 58 slots and that the slot's number 3 is not used for its
// command.
TEST(GetAllX, ResolvesConfiguredSlotsInOrderAndSkipsEmptyOnes) {
    RecordingExtractor extractor({{"/a/first.ico", 1}, {"/a/later.exe", 1}});
    SlotTable slot_table;
    slot_table[0].command = "/a/first.exe";
    slot_table[0].icon_file = "/a/first.ico";
    // A slot without a command is passed over even though its icon file names a source.
    slot_table[1].icon_file = "/a/unused.ico";  // no command: never looked at
    const auto kept = std::make_shared<const IconImage>();
    // Slot 2 has a handle and no command; it must come out with that same handle.
    slot_table[2].icon_handle = kept;
    slot_table[57].command = "/a/later.exe";
    slot_table[57].icon_number = 3;

    resolve_all_icons(extractor, slot_table, own_executable);

    EXPECT_THAT(extractor.calls, ElementsAre(Call("/a/first.ico", 0), Call("/a/later.exe", 0)));
    EXPECT_EQ(slot_table[0].icon_handle, extractor.handle_of("/a/first.ico", 0));
    EXPECT_FALSE(slot_table[1].icon_handle);
    EXPECT_EQ(slot_table[2].icon_handle, kept);
    EXPECT_EQ(slot_table[57].icon_handle, extractor.handle_of("/a/later.exe", 0));
}

// A fresh table has no command in any slot, so nothing is asked.
TEST(GetAllX, EmptyTableAsksNothing) {
    RecordingExtractor extractor({});
    SlotTable slot_table;
    resolve_all_icons(extractor, slot_table, own_executable);
    EXPECT_THAT(extractor.calls, IsEmpty());
}

TEST(OwnExecutablePath, IsTheProgramFileInTheProgramDirectory) {
    // The directory is given with its trailing slash, and the file name is appended without
    // another.
    EXPECT_EQ(own_executable_path("/opt/Tavilune/", "tavilune"), "/opt/Tavilune/tavilune");
}

}  // namespace
}  // namespace tavilune
