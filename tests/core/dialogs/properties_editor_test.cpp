/*
 * Tests PropertiesEditor, which holds the field texts, icon file, icon number and icon preview for
 * one slot while its properties dialog is open. It also tests store_edited_slot, which writes an
 * EditedSlot back into the slot table and repaints the bar. HandleExtractor stands in for
 * IconExtractor. It has fixed icon counts per file and keeps one handle per file and number, so
 * tests compare previews by identity. The empty file name gives the fallback. Every editor here
 * edits slot 7 and uses the same own_executable path.
 */
#include "core/dialogs/properties_editor.h"
#include "core/dialogs/store_edited_slot.h"
#include "support/recording_bar.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavilune {

namespace {

// Every known file has a few icons, each one handle of its own; the empty file name gives the
// fallback; anything else gives nothing.
class HandleExtractor final : public IconExtractor {
public:
    // Any non-empty name counts as an icon source.
    bool names_icon_source(const std::string& file) override { return !file.empty(); }

    // Records each request so a test can check that none was made.
    IconHandle extract(const std::string& file, int icon_number) override {
        requests.emplace_back(file, icon_number);
        // The empty file gives the fallback for number 0 and nothing for any other number.
        if (file.empty()) return icon_number == 0 ? fallback() : nullptr;
        // An unknown file, or a number outside 0 to count - 1, gives nullptr.
        if (!icon_counts.contains(file) || icon_number < 0 || icon_number >= icon_counts.at(file)) return nullptr;
        return handle_of(file, icon_number);
    }

    // The map entry is created on first use and its handle made once, so the same file and number
    // always give the same handle. Expected handles can therefore be taken before or after the
    // editor asks for them.
    IconHandle handle_of(const std::string& file, int icon_number) {
        IconHandle& icon = handles_[{file, icon_number}];
        if (!icon) icon = std::make_shared<const IconImage>();
        return icon;
    }
    IconHandle fallback() { return handle_of("", 0); }

    // /apps/tool has icon 0 only, /icons/set.ico has icons 0 to 4, and /new/run has icons 0 and 1.
    // Any other file has none.
    std::map<std::string, int> icon_counts{{"/apps/tool", 1}, {"/icons/set.ico", 5}, {"/new/run", 2}};
    std::vector<std::pair<std::string, int>> requests;

private:
    std::map<std::pair<std::string, int>, IconHandle> handles_;
};

const std::string own_executable = "/opt/tavilune/tavilune";
// Slot fields in order: command, name, icon file, icon number, start-in folder, argument, icon
// handle.
const Slot filled{"/apps/tool", "Tool", "/icons/set.ico", 3, "/work", "-v", nullptr};
// FieldTexts order differs from Slot: name, command, argument, start-in folder.
const FieldTexts filled_texts{"Tool", "/apps/tool", "-v", "/work"};

class PropertiesEditorTest : public ::testing::Test {
protected:
    // The 7 is the slot index that ok() carries into every EditedSlot.
    PropertiesEditor open(const Slot& slot) { return PropertiesEditor(7, slot, icons, own_executable); }

    HandleExtractor icons;
};

TEST_F(PropertiesEditorTest, StartsFromTheSlot) {
    const struct {
        const char* what;
        Slot slot;
        FieldTexts texts;
        PropertiesField first_field;
        IconHandle preview;
    } cases[] = {
        {"a filled slot shows its icon and takes a new name first", filled, filled_texts, PropertiesField::name,
         icons.handle_of("/icons/set.ico", 3)},
        {"an icon its file lacks falls back to the command's first", Slot{"/apps/tool", "", "/icons/set.ico", 9, "", "", nullptr},
         FieldTexts{"", "/apps/tool", "", ""}, PropertiesField::name, icons.handle_of("/apps/tool", 0)},
        {"an empty slot shows no icon and takes a command first", Slot{"", "Only a name", "/icons/set.ico", 4, "/x", "", nullptr},
         FieldTexts{"Only a name", "", "", "/x"}, PropertiesField::command, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PropertiesEditor editor = open(c.slot);
        EXPECT_EQ(editor.texts(), c.texts);
        EXPECT_EQ(editor.icon_file(), c.slot.icon_file);
        EXPECT_EQ(editor.icon_number(), c.slot.icon_number);
        EXPECT_EQ(editor.preview(), c.preview);
        EXPECT_EQ(editor.first_field(), c.first_field);
    }
}

TEST_F(PropertiesEditorTest, AnEmptySlotAsksForNoIcon) {
    // With an empty command, opening extracts no icon at all, not even the fallback.
    open(Slot{"", "Only a name", "/icons/set.ico", 4, "", "", nullptr});
    EXPECT_TRUE(icons.requests.empty());
}

TEST_F(PropertiesEditorTest, APickedIconChangesFileNumberAndPreviewButNoText) {
    const struct {
        const char* what;
        IconChoice choice;
        IconHandle preview;
    } cases[] = {
        {"an icon of the file", IconChoice{"/new/run", 1}, icons.handle_of("/new/run", 1)},
        // The slot would still show the command's icon for it, but the preview says it has none.
        {"beyond the file's last icon", IconChoice{"/new/run", 5}, icons.fallback()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropertiesEditor editor = open(filled);
        editor.pick_icon(c.choice);
        EXPECT_EQ(editor.icon_file(), c.choice.file);
        EXPECT_EQ(editor.icon_number(), c.choice.icon_number);
        EXPECT_EQ(editor.preview(), c.preview);
        EXPECT_EQ(editor.texts(), filled_texts);
        const EditedSlot edited = editor.ok(filled_texts);
        EXPECT_EQ(edited.fields.icon_file, c.choice.file);
        EXPECT_EQ(edited.icon_number, c.choice.icon_number);
    }
}

// The fields as typed, before "Browse..." writes what it gives; what it does not give stays
// as typed.
TEST_F(PropertiesEditorTest, ABrowsedFileFillsTheFieldsItGivesAndDropsThePickedIcon) {
    // Texts as typed before browsing. Fields the browse does not give must come out as these.
    const FieldTexts typed{"Typed name", "typed command", "--typed", "/typed"};
    const struct {
        const char* what;
        BrowsedFields browsed;
        FieldTexts texts;
        std::int16_t icon_number;
        IconHandle preview;
    } cases[] = {
        {"every field", BrowsedFields{"/new/run", "/new", "run"}, FieldTexts{"run", "/new/run", "--typed", "/new"}, 0,
         icons.handle_of("/new/run", 0)},
        {"no name: the icon stays", BrowsedFields{"/new/ab", "/new", std::nullopt},
         FieldTexts{"Typed name", "/new/ab", "--typed", "/new"}, 1, icons.handle_of("/new/run", 1)},
        {"no start-in folder: only the command", BrowsedFields{"ab.exe", std::nullopt, std::nullopt},
         FieldTexts{"Typed name", "ab.exe", "--typed", "/typed"}, 1, icons.handle_of("/new/run", 1)},
        {"a command without an icon shows the fallback", BrowsedFields{"/new/none", "/new", "none"},
         FieldTexts{"none", "/new/none", "--typed", "/new"}, 0, icons.fallback()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropertiesEditor editor = open(filled);
        // Picks an icon first so each case shows what browsing keeps or drops.
        editor.pick_icon(IconChoice{"/new/run", 1});
        editor.browse(typed, c.browsed);
        EXPECT_EQ(editor.texts(), c.texts);
        EXPECT_EQ(editor.icon_file(), "");
        EXPECT_EQ(editor.icon_number(), c.icon_number);
        EXPECT_EQ(editor.preview(), c.preview);
    }
}

// "Applications..." takes every field from the shortcut and shows the icon the bar would.
TEST_F(PropertiesEditorTest, AShortcutTakenFillsEveryFieldAndItsIcon) {
    const struct {
        const char* what;
        ShortcutFields shortcut;
        std::int16_t icon_number;
        IconHandle preview;
    } cases[] = {
        {"its icon file", ShortcutFields{"/new/run", "-x", "/new", "/icons/set.ico", 4}, 4,
         icons.handle_of("/icons/set.ico", 4)},
        {"no icon file: the target's", ShortcutFields{"/new/run", "", "", "", 0}, 0, icons.handle_of("/new/run", 0)},
        {"an icon its file lacks: the target's first", ShortcutFields{"/new/run", "", "", "/icons/set.ico", 9}, 9,
         icons.handle_of("/new/run", 0)},
        {"a number no slot holds is 0", ShortcutFields{"/new/run", "", "", "/icons/set.ico", 70000}, 0,
         icons.handle_of("/icons/set.ico", 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropertiesEditor editor = open(filled);
        editor.take_shortcut("Runner", c.shortcut);
        EXPECT_EQ(editor.texts(),
                  (FieldTexts{"Runner", c.shortcut.target, c.shortcut.arguments, c.shortcut.working_folder}));
        EXPECT_EQ(editor.icon_file(), c.shortcut.icon_file);
        EXPECT_EQ(editor.icon_number(), c.icon_number);
        EXPECT_EQ(editor.preview(), c.preview);
        // ok() takes the texts back from the editor, so the EditedSlot must match what the
        // shortcut filled in.
        EXPECT_EQ(editor.ok(editor.texts()),
                  (EditedSlot{7, EditedFields{c.shortcut.icon_file, "Runner", "/new/run", c.shortcut.working_folder,
                                              c.shortcut.arguments},
                              c.icon_number}));
    }
}

TEST_F(PropertiesEditorTest, OkGivesTheTextsAsTypedWithTheChosenIcon) {
    const PropertiesEditor editor = open(filled);
    // ok() keeps spaces, case and quotes exactly as typed, and an empty start-in stays empty. The
    // icon file and number come from the slot.
    const FieldTexts typed{"  My Tool ", "/Opt/My Tool/Run.EXE", "--Mode \"A B\"", ""};
    EXPECT_EQ(editor.ok(typed),
              (EditedSlot{7, EditedFields{"/icons/set.ico", "  My Tool ", "/Opt/My Tool/Run.EXE", "", "--Mode \"A B\""}, 3}));
}

// Each case stores fields for slot 7 with icon number 2. An empty name takes the command. An empty
// icon file previews the command's icon 0, though the number stays 2. An empty command resets the
// whole slot, whose handle becomes the fallback.
TEST(StoreEditedSlot, StoresTheEditInItsSlotAndRepaintsTheBar) {
    const struct {
        const char* what;
        EditedFields fields;
        Slot stored;
        // Builds the expected handle from each case's own extractor, since handles made by another
        // extractor would never compare equal.
        IconHandle (*icon)(HandleExtractor&);
    } cases[] = {
        {"texts as typed, the icon of the icon file", EditedFields{"/icons/set.ico", " N ", "/new/run", "/s", "-a"},
         Slot{"/new/run", " N ", "/icons/set.ico", 2, "/s", "-a", nullptr},
         [](HandleExtractor& icons) { return icons.handle_of("/icons/set.ico", 2); }},
        {"an empty name takes the command", EditedFields{"", "", "/new/run", "", ""},
         Slot{"/new/run", "/new/run", "", 2, "", "", nullptr},
         [](HandleExtractor& icons) { return icons.handle_of("/new/run", 0); }},
        {"an empty command empties the slot", EditedFields{"/icons/set.ico", "kept?", "", "/s", "-a"}, Slot{},
         [](HandleExtractor& icons) { return icons.fallback(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HandleExtractor icons;
        testing::RecordingBar bar;
        SlotTable slots;
        slots[7] = filled;
        store_edited_slot(slots, EditedSlot{7, c.fields, 2}, icons, own_executable, bar);
        const Slot& slot = slots[7];
        EXPECT_EQ(slot.command, c.stored.command);
        EXPECT_EQ(slot.name, c.stored.name);
        EXPECT_EQ(slot.icon_file, c.stored.icon_file);
        EXPECT_EQ(slot.icon_number, c.stored.icon_number);
        EXPECT_EQ(slot.start_in, c.stored.start_in);
        EXPECT_EQ(slot.argument, c.stored.argument);
        EXPECT_EQ(slot.icon_handle, c.icon(icons));
        // The neighbouring slot 6 stays empty.
        EXPECT_EQ(slots[6].command, "");
        // The bar must redraw its interior before showing the icons.
        EXPECT_EQ(bar.calls, (std::vector<std::string>{"draw_interior", "show_icons"}));
    }
}

}  // namespace

}  // namespace tavilune
