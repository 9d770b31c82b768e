/*
 * Checks how carried_item sorts a slot's command by kind. A regular file ending in .desktop is a
 * desktop entry. Any other absolute path that exists is a file, even a folder whose name ends in
 * .desktop. An address with a scheme is a URL. A missing path, a bare name, a relative path, the
 * empty command and a command holding a NUL all give nothing.
 */
#include "desktop/xdg/carried_item.h"

#include "core/model/slot_table.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;
using Kind = CarriedItem::Kind;

// A relative "notes.txt" names nothing here even though the directory holds that file, so only an
// absolute command is looked up.
TEST(CarriedItem, ADesktopEntryIsCopiedAFileOrFolderLinkedAndAUrlGivenAsItIs) {
    TemporaryDirectory directory;
    const std::string entry = directory.write("editor.desktop", "[Desktop Entry]\nType=Application\nExec=gedit\n");
    const std::string document = directory.write("notes.txt", "notes");
    const std::string folder = directory.make_folder("projects");
    const std::string folder_named_like_an_entry = directory.make_folder("odd.desktop");
    // what labels a failure, and an empty kind means carried_item must give nothing for that
    // command.
    const struct {
        const char* what;
        std::string command;
        std::optional<Kind> kind;
    } cases[] = {
        {"desktop entry", entry, Kind::desktop_entry},
        {"document", document, Kind::file},
        {"folder", folder, Kind::file},
        {"folder named like an entry", folder_named_like_an_entry, Kind::file},
        {"program", "/bin/sh", Kind::file},
        {"web page", "https://example.org/docs", Kind::url},
        {"missing file", directory.with_slash() + "gone.txt", std::nullopt},
        {"bare program name", "sh", std::nullopt},
        {"relative path", "notes.txt", std::nullopt},
        {"empty", "", std::nullopt},
        {"NUL inside", std::string("/bin/sh\0x", 9), std::nullopt},
    };
    for (const auto& c : cases) {
        Slot slot;
        slot.command = c.command;
        const std::optional<CarriedItem> item = carried_item(slot);
        // The ASSERT ends the test on a mismatch, so after the continue below both optionals hold
        // a value and *c.kind is never read from an empty one.
        ASSERT_EQ(item.has_value(), c.kind.has_value()) << c.what;
        if (!item) continue;
        EXPECT_EQ(item->kind, *c.kind) << c.what;
        // The location is the command exactly as written, with no resolving, so "/bin/sh" stays
        // "/bin/sh".
        EXPECT_EQ(item->location, c.command) << c.what;
    }
}

}  // namespace
}  // namespace tavilune
