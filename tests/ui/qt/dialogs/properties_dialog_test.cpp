/*
 * These tests drive PropertiesDialog over a PropertiesEditor for one slot of an AppState. Icons
 * come from a fake extractor that knows a few files and their icon counts. File browsing goes
 * through a recording chooser, and the icon picker and the application chooser are lambdas that
 * return whatever the fixture holds when clicked. When the dialog is accepted, the edited slot is
 * written back with store_edited_slot, and the fake bar records the redraw calls. Each test finds
 * controls by object name, clicks or types, then checks the fields, one preview pixel, or the
 * stored slot. The last two tests run the real QtFileChooser, answering its modal dialog from
 * inside its own event loop.
 */
#include "core/dialogs/properties_editor.h"
#include "core/dialogs/store_edited_slot.h"
#include "core/model/app_state.h"
#include "fakes.h"
#include "next_modal.h"
#include "support/icon_fixtures/icon_fixtures.h"
#include "support/recording_bar.h"
#include "support/temporary_directory.h"
#include "ui/qt/dialogs/picture_box.h"
#include "desktop/xdg/linux_browse.h"
#include "ui/qt/dialogs/properties_dialog.h"

#include <QAccessible>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavilune {
namespace {

using testing::FakeIconExtractor;
using testing::RecordingBar;
using testing::TemporaryDirectory;

// The slot index that most tests open; other slots are used only to check that they stay
// untouched.
constexpr int edited = 3;

class PropertiesDialogTest : public ::testing::Test {
protected:
    // The second argument is how many icons the fake gives for that path. For example,
    // /icons/three.ico has icons 0–2, so icon 5 of it is out of range. Slot 3 starts with icon 2
    // of /old/icons.ico, which is why its preview shows icon_colour(2).
    PropertiesDialogTest() {
        icons.add_file("/old/app.exe", 1);
        icons.add_file("/old/icons.ico", 3);
        icons.add_file("/icons/set.ico", 5);
        icons.add_file("/icons/three.ico", 3);
        icons.add_file("/usr/X/NOTEPAD.EXE", 2);
        state.slot_table[edited] = Slot{"/old/app.exe", "Old Name", "/old/icons.ico", 2, "/old", "-v", nullptr};
    }

    // What OK gives is stored, as the program stores it.
    std::unique_ptr<PropertiesDialog> open(int slot = edited) {
        // picked_icon and picked_application are read only when their buttons are clicked, so a
        // test can set them after open(). The slot is handed to the editor as it is at this
        // moment.
        auto dialog = std::make_unique<PropertiesDialog>(
            PropertiesEditor(slot, state.slot_table[static_cast<std::size_t>(slot)], icons, own_executable), chooser,
            [this](QWidget*) { return picked_icon; }, [this](QWidget*) { return picked_application; });
        // Storing happens only on accepted, so Cancel and Escape write nothing. The raw dialog
        // pointer is safe here because the connection dies with the dialog.
        QObject::connect(dialog.get(), &QDialog::accepted, [this, shown = dialog.get()] {
            store_edited_slot(state.slot_table, *shown->edited(), icons, own_executable, bar);
        });
        dialog->show();
        return dialog;
    }

    static QLineEdit* field(PropertiesDialog& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }
    static std::string text(PropertiesDialog& dialog, const char* name) { return field(dialog, name)->text().toStdString(); }
    static void click(PropertiesDialog& dialog, const char* name) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // (16, 16) is the centre of the 32 by 32 preview, so it shows the icon's own colour.
    static QRgb preview_pixel(PropertiesDialog& dialog) {
        return dialog.findChild<PictureBox*>("icon_preview")->surface().pixel(16, 16);
    }
    // An empty preview is filled with the dialog's window colour, so that colour stands for "no
    // icon".
    static QRgb blank(PropertiesDialog& dialog) { return dialog.palette().color(QPalette::Window).rgba(); }
    // A null handle maps to 0, which keeps a missing icon distinguishable from any icon colour.
    static std::uint32_t colour_of(const IconHandle& icon) { return icon ? icon->pixel(16, 16) : 0; }

    static constexpr const char* own_executable = "/opt/tavilune/tavilune";
    AppState state;
    FakeIconExtractor icons;
    RecordingBar bar;
    testing::RecordingFileChooser chooser;
    // These references bind to members of chooser, which is declared before them, so it already
    // exists when they are initialised.
    std::optional<std::string>& chosen_file = chooser.answer;
    std::optional<IconChoice> picked_icon;
    std::optional<std::filesystem::path> picked_application;
    std::vector<std::string>& chooser_folders = chooser.start_folders;
};

TEST_F(PropertiesDialogTest, OpensOnTheSlotWithItsResolvedIcon) {
    auto dialog = open();
    EXPECT_EQ(text(*dialog, "name_field"), "Old Name");
    EXPECT_EQ(text(*dialog, "command_field"), "/old/app.exe");
    EXPECT_EQ(text(*dialog, "start_in_field"), "/old");
    EXPECT_EQ(text(*dialog, "argument_field"), "-v");
    EXPECT_EQ(preview_pixel(*dialog), fixtures::icon_colour(2));
    // The preview keeps its icon on screen, not just on the surface.
    EXPECT_EQ(dialog->findChild<PictureBox*>("icon_preview")->grab().toImage().pixel(16, 16), fixtures::icon_colour(2));
}

// With an empty command, nothing is previewed even though an icon file and number are set. The
// fake receives no icon request at all.
TEST_F(PropertiesDialogTest, OpensOnAnEmptySlotWithoutPreview) {
    state.slot_table[edited] = Slot{"", "Only a name", "/old/icons.ico", 7, "/x", "", nullptr};
    auto dialog = open();
    EXPECT_EQ(text(*dialog, "name_field"), "Only a name");
    EXPECT_EQ(text(*dialog, "command_field"), "");
    EXPECT_EQ(preview_pixel(*dialog), blank(*dialog));
    EXPECT_TRUE(icons.requests.empty());
}

// Equal minimum and maximum sizes fix the window at 410 by 295. Only the title hint survives, so
// no system menu, close, minimise or maximise button is asked for.
TEST_F(PropertiesDialogTest, IsAFixedModalWindowWithCaptionOnly) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Application Property");
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->minimumSize(), QSize(410, 295));
    EXPECT_EQ(dialog->maximumSize(), QSize(410, 295));
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(field(*dialog, "command_field")->geometry(), QRect(105, 118, 208, 25));
    EXPECT_EQ(dialog->findChild<PictureBox*>("icon_preview")->geometry(), QRect(135, 24, 32, 32));
    EXPECT_TRUE(dialog->findChild<QPushButton*>("ok_button")->font().bold());
    EXPECT_FALSE(dialog->findChild<QPushButton*>("browse_button")->font().bold());
}

TEST_F(PropertiesDialogTest, ControlsCarryTheirCaptions) {
    auto dialog = open();
    const std::pair<const char*, const char*> buttons[] = {
        {"change_icon_button", "Change Icon..."}, {"browse_button", "Browse..."}, {"applications_button", "Applications..."},
        {"ok_button", "OK"}, {"cancel_button", "Cancel"}};
    for (const auto& [name, caption] : buttons) EXPECT_EQ(dialog->findChild<QPushButton*>(name)->text(), caption);
    const std::pair<const char*, const char*> labels[] = {
        {"name_label", "&Name:"}, {"command_label", "&Command:"}, {"argument_label", "Optional &Argument:"},
        {"start_in_label", "&Start in:"}};
    for (const auto& [name, caption] : labels) {
        const QLabel* label = dialog->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption);
        EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight)) << name;
    }
}

// Exactly four labels exist. Each one's drawn width, measured with TextShowMnemonic so the "&"
// takes no room, must fit, and every right edge lines up at x = 102.
TEST_F(PropertiesDialogTest, EveryLabelShowsItsWholeCaptionEndingAtItsPlace) {
    auto dialog = open();
    const auto labels = dialog->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4);
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        // As drawn: the access key's "&" takes no room.
        EXPECT_LE(label->fontMetrics().size(Qt::TextShowMnemonic, label->text()).width(), label->width());
        EXPECT_GE(label->x(), 0);
        EXPECT_EQ(label->geometry().right(), 102);
    }
}

// One browse scenario. chosen is the chooser's answer, with nullopt meaning dismissed. The
// remaining fields are what the fields and preview should show, and what the slot should store
// after OK.
struct BrowseCase {
    const char* label;
    std::optional<std::string> chosen;
    std::string command;
    std::string start_in;
    std::string name;
    std::uint32_t preview;
    std::int16_t icon_number;
    std::string stored_icon_file;
};

// Each case resets the slot and opens a fresh dialog. Start in becomes the chosen file's folder
// ("/" for a file in the root), but stays empty for /usr/bin and for a desktop entry. The name
// drops the extension, so README.HTML becomes README, unless a desktop entry supplies Name=. Only
// NOTEPAD.EXE is known to the fake, so the other files preview the fallback. After a browse, OK
// stores no icon file and number 0. The dismissed case keeps the old slot whole.
TEST_F(PropertiesDialogTest, BrowseFillsTheFieldsStepByStep) {
    TemporaryDirectory folder;
    const std::string entry = folder.write("firefox.desktop", "[Desktop Entry]\nName=Firefox\nExec=firefox\n");
    const std::uint32_t old_icon = fixtures::icon_colour(2);
    const std::uint32_t fallback = FakeIconExtractor::fallback_colour;
    const BrowseCase cases[] = {
        {"case kept", "/usr/X/NOTEPAD.EXE", "/usr/X/NOTEPAD.EXE", "/usr/X", "NOTEPAD", fixtures::icon_colour(0), 0, ""},
        {"file in the root", "/AUTOEXEC.BAT", "/AUTOEXEC.BAT", "/", "AUTOEXEC", fallback, 0, ""},
        {"long extension", "/docs/README.HTML", "/docs/README.HTML", "/docs", "README", fallback, 0, ""},
        {"short name", "/x/ab", "/x/ab", "/x", "ab", fallback, 0, ""},
        {"system program", "/usr/bin/vlc", "/usr/bin/vlc", "", "vlc", fallback, 0, ""},
        {"dismissed", std::nullopt, "/old/app.exe", "/old", "Old Name", old_icon, 2, "/old/icons.ico"},
        {"desktop entry", entry, entry, "", "Firefox", fallback, 0, ""},
    };
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(c.label);
        state.slot_table[edited] = Slot{"/old/app.exe", "Old Name", "/old/icons.ico", 2, "/old", "-v", nullptr};
        chosen_file = c.chosen;
        auto dialog = open();
        click(*dialog, "browse_button");
        EXPECT_EQ(text(*dialog, "command_field"), c.command);
        EXPECT_EQ(text(*dialog, "start_in_field"), c.start_in);
        EXPECT_EQ(text(*dialog, "name_field"), c.name);
        EXPECT_EQ(text(*dialog, "argument_field"), "-v");
        EXPECT_EQ(preview_pixel(*dialog), c.preview);

        click(*dialog, "ok_button");
        EXPECT_EQ(state.slot_table[edited].icon_file, c.stored_icon_file);
        EXPECT_EQ(state.slot_table[edited].icon_number, c.icon_number);
        EXPECT_EQ(state.slot_table[edited].command, c.command);
    }
}

// Only tools is made as a real folder, holding the slot's command. The chooser must be asked
// twice: first in tools, then in /usr/share/applications. That second folder is used even though
// the command field by then holds "typed-name".
TEST_F(PropertiesDialogTest, BrowseAsksTheChooserEachTimeInTheFolderOfTheCommandOnShow) {
    TemporaryDirectory folder;
    const std::string tools = folder.make_folder("tools");
    state.slot_table[edited].command = tools + "/old-tool";
    auto dialog = open();
    chosen_file = "/usr/X/NOTEPAD.EXE";
    click(*dialog, "browse_button");
    field(*dialog, "command_field")->setText("typed-name");
    chosen_file = "/AUTOEXEC.BAT";
    click(*dialog, "browse_button");
    EXPECT_EQ(chooser_folders, (std::vector<std::string>{tools, "/usr/share/applications"}));
    EXPECT_EQ(text(*dialog, "name_field"), "AUTOEXEC");
}

// Browsing replaces a picked icon. The slot stores an empty icon file and number 0, and its handle
// resolves to icon 0 of the new command.
TEST_F(PropertiesDialogTest, BrowseDropsAPickedIcon) {
    auto dialog = open();
    picked_icon = IconChoice{"/icons/set.ico", 4};
    click(*dialog, "change_icon_button");
    chosen_file = "/usr/X/NOTEPAD.EXE";
    click(*dialog, "browse_button");
    click(*dialog, "ok_button");
    EXPECT_EQ(state.slot_table[edited].icon_file, "");
    EXPECT_EQ(state.slot_table[edited].icon_number, 0);
    EXPECT_EQ(colour_of(state.slot_table[edited].icon_handle), fixtures::icon_colour(0));
}

// The entry's Path= fills Start in and its Name= fills the name, while the argument is kept. The
// preview shows the entry's icon 0 and focus moves to OK. A picked icon is dropped, just as with
// Browse.
TEST_F(PropertiesDialogTest, ApplicationsFillsTheFieldsAsBrowseDoesForTheChosenEntry) {
    TemporaryDirectory folder;
    const std::string entry =
        folder.write("org.example.Editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\nPath=/srv\n");
    icons.add_file(entry, 1);
    auto dialog = open();
    picked_icon = IconChoice{"/icons/set.ico", 4};
    click(*dialog, "change_icon_button");

    picked_application = entry;
    click(*dialog, "applications_button");
    EXPECT_EQ(text(*dialog, "command_field"), entry);
    EXPECT_EQ(text(*dialog, "name_field"), "Editor");
    EXPECT_EQ(text(*dialog, "start_in_field"), "/srv");
    EXPECT_EQ(text(*dialog, "argument_field"), "-v");
    EXPECT_EQ(preview_pixel(*dialog), fixtures::icon_colour(0));
    EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QPushButton*>("ok_button"));

    // Cancelling the chooser leaves every field as it was.
    field(*dialog, "name_field")->setText("Renamed");
    // A cancelled application chooser returns nullopt; the typed "Renamed" must survive it and
    // reach the slot.
    picked_application.reset();
    click(*dialog, "applications_button");
    EXPECT_EQ(text(*dialog, "name_field"), "Renamed");

    click(*dialog, "ok_button");
    const Slot& slot = state.slot_table[edited];
    EXPECT_EQ(slot.command, entry);
    EXPECT_EQ(slot.name, "Renamed");
    EXPECT_EQ(slot.icon_file, "");
    EXPECT_EQ(slot.icon_number, 0);
    EXPECT_EQ(colour_of(slot.icon_handle), fixtures::icon_colour(0));
}

// The Applications button sits below Browse and right of the argument field, inside the window.
// Its caption must fit, with 4 pixels spare.
TEST_F(PropertiesDialogTest, ApplicationsSitsUnderBrowseWithItsWholeCaption) {
    auto dialog = open();
    const QPushButton* browse = dialog->findChild<QPushButton*>("browse_button");
    const QPushButton* applications = dialog->findChild<QPushButton*>("applications_button");
    EXPECT_GT(applications->y(), browse->geometry().bottom());
    EXPECT_GT(applications->x(), field(*dialog, "argument_field")->geometry().right());
    EXPECT_LT(applications->geometry().right(), dialog->width());
    EXPECT_LE(applications->fontMetrics().horizontalAdvance(applications->text()), applications->width() - 4);
}

// An empty command clears the whole slot, including the typed name. The handle resolves to the
// fallback icon, and the bar is redrawn with draw_interior followed by show_icons.
TEST_F(PropertiesDialogTest, OkWithoutCommandEmptiesTheSlot) {
    auto dialog = open();
    field(*dialog, "command_field")->clear();
    field(*dialog, "name_field")->setText("kept?");
    click(*dialog, "ok_button");
    const Slot& slot = state.slot_table[edited];
    EXPECT_EQ(slot.command, "");
    EXPECT_EQ(slot.name, "");
    EXPECT_EQ(slot.icon_file, "");
    EXPECT_EQ(slot.start_in, "");
    EXPECT_EQ(slot.argument, "");
    EXPECT_EQ(slot.icon_number, 0);
    EXPECT_EQ(colour_of(slot.icon_handle), FakeIconExtractor::fallback_colour);
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"draw_interior", "show_icons"}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

// With an empty name, the slot is named by the whole command text.
TEST_F(PropertiesDialogTest, OkWithoutNameNamesTheButtonByItsCommand) {
    auto dialog = open();
    field(*dialog, "name_field")->clear();
    field(*dialog, "command_field")->setText("/tools/calc.exe");
    click(*dialog, "ok_button");
    EXPECT_EQ(state.slot_table[edited].name, "/tools/calc.exe");
    EXPECT_EQ(state.slot_table[edited].command, "/tools/calc.exe");
}

// Slot 57 is opened instead of slot 3. Leading and trailing spaces, case and quotes are all stored
// as typed. Slot 3 keeps its command, proving only the opened slot is written.
TEST_F(PropertiesDialogTest, OkStoresTextsAsTypedAndThePickedIcon) {
    auto dialog = open(57);
    picked_icon = IconChoice{"/icons/set.ico", 4};
    click(*dialog, "change_icon_button");
    for (const char* name : {"name_field", "command_field", "start_in_field", "argument_field"}) field(*dialog, name)->clear();
    QTest::keyClicks(field(*dialog, "name_field"), "  My Tool ");
    QTest::keyClicks(field(*dialog, "command_field"), "/Opt/My Tool/Run.EXE");
    QTest::keyClicks(field(*dialog, "start_in_field"), "/Opt/My Tool ");
    QTest::keyClicks(field(*dialog, "argument_field"), "--Mode \"A B\"");
    click(*dialog, "ok_button");

    const Slot& slot = state.slot_table[57];
    EXPECT_EQ(slot.name, "  My Tool ");
    EXPECT_EQ(slot.command, "/Opt/My Tool/Run.EXE");
    EXPECT_EQ(slot.start_in, "/Opt/My Tool ");
    EXPECT_EQ(slot.argument, "--Mode \"A B\"");
    EXPECT_EQ(slot.icon_file, "/icons/set.ico");
    EXPECT_EQ(slot.icon_number, 4);
    EXPECT_EQ(colour_of(slot.icon_handle), fixtures::icon_colour(4));
    EXPECT_EQ(state.slot_table[edited].command, "/old/app.exe");
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"draw_interior", "show_icons"}));
}

// Each text is 40000 characters or more, past QLineEdit's default maxLength of 32767, and must
// still be stored whole.
TEST_F(PropertiesDialogTest, OkKeepsTextsOfAnyLength) {
    // Longer than a line edit holds by default (32767 characters).
    const std::string long_text(40000, 'x');
    const std::string command = "/old/" + long_text + ".exe";
    state.slot_table[edited] =
        Slot{command, "N" + long_text, "/old/icons.ico", 1, "/S" + long_text, "-A" + long_text, nullptr};
    auto dialog = open();
    click(*dialog, "ok_button");

    const Slot& slot = state.slot_table[edited];
    EXPECT_EQ(slot.command, command);
    EXPECT_EQ(slot.name, "N" + long_text);
    EXPECT_EQ(slot.start_in, "/S" + long_text);
    EXPECT_EQ(slot.argument, "-A" + long_text);
}

// A text of any length shows only its start, so the field lays it out at once; a field left
// alone stores the whole text, an edited one what the user made of it.
TEST_F(PropertiesDialogTest, AHugeTextShowsItsStartAndIsStoredWholeUnlessEdited) {
    // The text is 10 MiB plus a 5-character prefix, while the field shows at most 4096 characters.
    // The untouched name field stores the full text. In the argument field, one Backspace at the
    // end of the shown text turns it into the shown start minus its last character, and that is
    // what gets stored.
    const std::string huge = "Huge " + std::string(10u * 1024 * 1024, 'h');
    state.slot_table[edited].name = huge;
    state.slot_table[edited].argument = huge;
    auto dialog = open();
    const QString shown = field(*dialog, "name_field")->text();
    EXPECT_TRUE(shown.startsWith("Huge h"));
    EXPECT_LE(shown.size(), 4096);
    QTest::keyClick(field(*dialog, "argument_field"), Qt::Key_Backspace);
    click(*dialog, "ok_button");

    const Slot& slot = state.slot_table[edited];
    EXPECT_EQ(slot.name, huge);
    EXPECT_EQ(slot.argument, shown.chopped(1).toStdString());
}

// A picked icon, a browse and an edit all happen, then Cancel. The slot keeps every old value and
// its null handle, the bar gets no call, and edited() is nullopt.
TEST_F(PropertiesDialogTest, CancelStoresNothing) {
    auto dialog = open();
    picked_icon = IconChoice{"/icons/set.ico", 4};
    click(*dialog, "change_icon_button");
    chosen_file = "/usr/X/NOTEPAD.EXE";
    click(*dialog, "browse_button");
    field(*dialog, "argument_field")->setText("changed");
    click(*dialog, "cancel_button");

    const Slot& slot = state.slot_table[edited];
    EXPECT_EQ(slot.command, "/old/app.exe");
    EXPECT_EQ(slot.name, "Old Name");
    EXPECT_EQ(slot.icon_file, "/old/icons.ico");
    EXPECT_EQ(slot.icon_number, 2);
    EXPECT_EQ(slot.argument, "-v");
    EXPECT_EQ(slot.icon_handle, nullptr);
    EXPECT_TRUE(bar.calls.empty());
    EXPECT_EQ(dialog->edited(), std::nullopt);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
}

// close() returning false shows that a close request from outside is refused. Escape rejects
// without storing, while Return accepts, so the typed name reaches the slot.
TEST_F(PropertiesDialogTest, EscapeCancelsEnterStoresAndTheWindowManagerCannotClose) {
    auto dialog = open();
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());

    field(*dialog, "name_field")->setText("Typed");
    QTest::keyClick(field(*dialog, "name_field"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(state.slot_table[edited].name, "Old Name");

    auto again = open();
    field(*again, "name_field")->setText("Typed");
    QTest::keyClick(field(*again, "name_field"), Qt::Key_Return);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(state.slot_table[edited].name, "Typed");
}

// Typing goes into a field from the start: into the Name field over the slot's name, or into
// the Command field of an empty slot; a space types a space and closes nothing.
TEST_F(PropertiesDialogTest, OpensWithTheFocusInAFieldWhoseTextTypingReplaces) {
    // Slot 5 has a name but no command, so focus starts in the Command field and the name stays
    // "Only a name". In slot 3, focus is on the Name field. Either way the focused text is fully
    // selected, so the first key replaces it. The space in "Digital clock" must not press a
    // button. Each field's accessible name is its label's caption without the "&".
    state.slot_table[5] = Slot{"", "Only a name", "", 0, "", "", nullptr};
    const struct {
        int slot;
        const char* focused;
        const char* typed_name;
    } cases[] = {{edited, "name_field", "Digital clock"}, {5, "command_field", "Only a name"}};
    for (const auto& c : cases) {
        auto dialog = open(c.slot);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QLineEdit* focused = field(*dialog, c.focused);
        EXPECT_EQ(dialog->focusWidget(), focused) << c.focused;
        EXPECT_EQ(focused->selectedText(), focused->text()) << c.focused;
        for (const QChar character : QStringLiteral("Digital clock"))
            QTest::keyClick(dialog->windowHandle(), character.toLatin1());
        EXPECT_TRUE(dialog->isVisible()) << c.focused;
        EXPECT_EQ(text(*dialog, c.focused), "Digital clock");
        EXPECT_EQ(text(*dialog, "name_field"), c.typed_name);
        EXPECT_EQ(focused->accessibleName(),
                  dialog->findChild<QLabel*>(QString(c.focused).replace("field", "label"))->text().remove('&'));
    }
}

// Alt and a label's access key move the keyboard to the field the label names, from wherever
// it is, with the field's text selected.
TEST_F(PropertiesDialogTest, AltAndALabelsAccessKeyMoveToItsField) {
    // The order C, A, S, N moves focus away from wherever it was each time. qWaitFor allows for
    // the focus change arriving after the key event.
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_C, "command_field"},
                                                    {Qt::Key_A, "argument_field"},
                                                    {Qt::Key_S, "start_in_field"},
                                                    {Qt::Key_N, "name_field"}};
    auto dialog = open();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    for (const auto& [key, name] : keys) {
        QTest::keyClick(dialog->windowHandle(), key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->focusWidget() == field(*dialog, name); })) << name;
        EXPECT_TRUE(dialog->isVisible()) << name;
    }
}

// Labels are skipped; every other widget needs a non-empty accessible name. The preview is exposed
// as a Graphic named "Icon".
TEST_F(PropertiesDialogTest, EveryControlHasANameForAScreenReader) {
    auto dialog = open();
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(control) != nullptr) continue;
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(access, nullptr);
        EXPECT_FALSE(access->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
    }
    const std::pair<const char*, const char*> fields[] = {
        {"name_field", "Name:"}, {"command_field", "Command:"}, {"argument_field", "Optional Argument:"}, {"start_in_field", "Start in:"}};
    for (const auto& [name, label] : fields)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(field(*dialog, name))->text(QAccessible::Name), label);
    QAccessibleInterface* preview = QAccessible::queryAccessibleInterface(dialog->findChild<PictureBox*>("icon_preview"));
    EXPECT_EQ(preview->role(), QAccessible::Graphic);
    EXPECT_EQ(preview->text(QAccessible::Name), "Icon");
}

// A window manager that draws a minimize button anyway cannot hide the modal dialog.
TEST_F(PropertiesDialogTest, AMinimizedDialogComesBackAtOnce) {
    // setWindowState only requests minimising. The dialog must leave that state on its own within
    // the wait and stay visible.
    auto dialog = open();
    dialog->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isMinimized(); }));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PropertiesDialogTest, PickedIconShowsInThePreviewAndReachesTheSlotOnOk) {
    auto dialog = open();
    picked_icon = IconChoice{"/icons/three.ico", 1};
    click(*dialog, "change_icon_button");
    EXPECT_EQ(preview_pixel(*dialog), fixtures::icon_colour(1));
    click(*dialog, "ok_button");
    EXPECT_EQ(state.slot_table[edited].icon_file, "/icons/three.ico");
    EXPECT_EQ(state.slot_table[edited].icon_number, 1);
    EXPECT_EQ(colour_of(state.slot_table[edited].icon_handle), fixtures::icon_colour(1));
}

// Icon 5 of a three-icon file previews the fallback, yet number 5 is stored. The slot's handle
// then falls through to icon 0 of /old/app.exe.
TEST_F(PropertiesDialogTest, IconBeyondTheFilesLastShowsTheFallbackButStoresTheResolvedIcon) {
    auto dialog = open();
    picked_icon = IconChoice{"/icons/three.ico", 5};
    click(*dialog, "change_icon_button");
    EXPECT_EQ(preview_pixel(*dialog), FakeIconExtractor::fallback_colour);
    click(*dialog, "ok_button");
    EXPECT_EQ(state.slot_table[edited].icon_number, 5);
    // The slot's own chain goes on to the command's first icon.
    EXPECT_EQ(colour_of(state.slot_table[edited].icon_handle), fixtures::icon_colour(0));
}

// A cancelled picker returns nullopt, so the preview and the stored icon file and number keep
// their old values.
TEST_F(PropertiesDialogTest, CancelledPickerChangesNothing) {
    auto dialog = open();
    picked_icon = std::nullopt;
    click(*dialog, "change_icon_button");
    EXPECT_EQ(preview_pixel(*dialog), fixtures::icon_colour(2));
    click(*dialog, "ok_button");
    EXPECT_EQ(state.slot_table[edited].icon_file, "/old/icons.ico");
    EXPECT_EQ(state.slot_table[edited].icon_number, 2);
}

// The answer is queued before choose_file runs its modal dialog, and it runs inside that dialog's
// event loop. It records the title, filters, selected filter and folder, then picks the file and
// accepts. There are thirteen filters: "All Files", which is selected, eleven extensions, and
// Applications (*.desktop).
TEST(FileChooser, OpensInTheStartFolderWithTheTwelveFiltersAndApplications) {
    TemporaryDirectory folder;
    const std::string chosen = folder.write("tools/Some Tool.EXE");
    QString title;
    QStringList filters;
    QString selected_filter;
    QString directory;
    testing::answer_next_modal([&](QWidget& modal) {
        auto* chooser = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(chooser, nullptr);
        title = chooser->windowTitle();
        filters = chooser->nameFilters();
        selected_filter = chooser->selectedNameFilter();
        directory = chooser->directory().absolutePath();
        chooser->selectFile(QString::fromStdString(chosen));
        static_cast<QDialog*>(chooser)->accept();
    });
    QtFileChooser file_chooser;
    EXPECT_EQ(file_chooser.choose_file("Select Application", browse_filters(), folder.path().string() + "/tools"), chosen);
    EXPECT_EQ(title, "Select Application");
    EXPECT_EQ(directory.toStdString(), folder.path().string() + "/tools");
    EXPECT_EQ(filters, (QStringList{"All Files (*)", "*.exe (*.exe)", "*.lnk (*.lnk)", "*.pif (*.pif)",
                                    "*.bat (*.bat)", "*.txt (*.txt)", "*.doc (*.doc)", "*.bmp (*.bmp)",
                                    "*.wav (*.wav)", "*.avi (*.avi)", "*.jpg (*.jpg)", "*.ico (*.ico)",
                                    "Applications (*.desktop)"}));
    EXPECT_EQ(selected_filter, "All Files (*)");
}

// Rejecting the dialog must make choose_file return nullopt.
TEST(FileChooser, DismissedGivesNothing) {
    testing::answer_next_modal([](QWidget& modal) {
        auto* chooser = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(chooser, nullptr);
        chooser->reject();
    });
    QtFileChooser file_chooser;
    EXPECT_EQ(file_chooser.choose_file("Select Application", browse_filters(), "/"), std::nullopt);
}

}  // namespace
}  // namespace tavilune
