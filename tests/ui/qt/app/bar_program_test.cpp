/*
 * Tests the bar program's whole life: the files it starts from, the saves and exit statuses its
 * endings produce, the files dropped on its buttons, and the undo and redo of those changes.
 * BarProgramTest builds a Session over a FolderStorage in a temporary directory and a BarProgram
 * over that session, with a shell that starts nothing and callbacks that record exits, failures
 * and start notices instead of acting on them. Each call of start() throws away the previous
 * program and session and starts afresh from whatever files the test has left in the directory.
 * DropTest starts the bar in SetUp. UndoTest starts it only through start_with, which also
 * replaces the drag loop with a stub the test controls.
 */
#include "ui/qt/app/bar_program.h"

#include "core/model/app_state.h"
#include "core/ports/shell.h"
#include "core/model/recovery_text.h"
#include "core/model/settings_text.h"
#include "core/session/session.h"
#include "os/posix/folder_storage.h"
#include "support/settings_fixture.h"
#include "support/temporary_directory.h"
#include "ui/qt/bar/bar_window_fixture.h"
#include "ui/qt/system/qt_screens.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::read_bytes;
using testing::rgb;
using testing::SolidIconExtractor;
using testing::TemporaryDirectory;

// A shell that never beeps or changes directory, and only records what it was asked to open, so a
// test can check that a drop or a carried-off button started nothing.
class SilentShell final : public Shell {
public:
    void beep() override {}
    void change_directory(const std::string&) override {}
    void open(const std::string& command, const std::string&, const std::string&) override { opened.push_back(command); }

    // Each command passed to open, in call order.
    std::vector<std::string> opened;
};

// The program in a temporary program directory; its ending is recorded, not carried out.
class BarProgramTest : public ::testing::Test {
protected:
    // The old program is destroyed before the session it was built on is replaced, and a new
    // session and program are made over the same state and storage. A test may therefore call
    // start() several times, as the loops below do.
    BarProgram& start() {
        program.reset();
        session = std::make_unique<Session>(state, storage);
        // The program's own path lies in the same temporary directory the storage writes to, so
        // the program's settings, backup and recovery files all land there.
        program = std::make_unique<BarProgram>(state, *session, icons, shell, screens, directory.with_slash() + "tavilune");
        // The program's ending is pushed here rather than carried out, so the test process goes on
        // and a test can count how many endings happened and with which status.
        program->exit_program = [this](int status) { exits.push_back(status); };
        program->show_failure = [this](const std::string& message) { failures.push_back(message); };
        program->show_start_notice = [this](const std::string& notice) { start_notices.push_back(notice); };
        // Always answers yes, so a right-click on the exit hint ends the program without a dialog
        // waiting for the user.
        program->bar().seams().confirm_exit_without_save = [] { return true; };
        program->start_up();
        return *program;
    }

    // These names match the names the storage helpers below write to inside the same directory.
    std::filesystem::path settings_path() const { return directory.path() / "Tavilune.ini"; }
    std::filesystem::path backup_path() const { return directory.path() / "Tavilune.bak"; }
    std::filesystem::path recovery_path() const { return directory.path() / "Tavilune.recover"; }

    // An ASSERT inside a void helper only returns from the helper, so a failed write is reported
    // but the calling test goes on.
    void write_settings(const AppState& written, BarPosition position) {
        ASSERT_TRUE(storage.replace("Tavilune.ini", settings_text(written, position), "").done);
    }
    void write_recovery(const AppState& written, BarPosition position) {
        ASSERT_TRUE(storage.replace("Tavilune.recover", recovery_text(written, position), "").done);
    }

    // Parses the settings file as it now lies on disk. The parse result is ignored, so a missing
    // file gives a default state.
    AppState reread() const {
        AppState read;
        BarPosition position;
        read_settings_text(read_bytes(settings_path()), read, position);
        return read;
    }
    // Reads the same file as reread but keeps the position instead of the state.
    BarPosition saved_position() const {
        AppState read;
        BarPosition position;
        read_settings_text(read_bytes(settings_path()), read, position);
        return position;
    }

    // A click on one of the bottom edge's hints, as the user makes it.
    void click_exit_hint(Qt::MouseButton button) {
        // A point 10 pixels above the client area's bottom edge. Moving the mouse there is what
        // makes the hint label show, which the ASSERT below checks before clicking.
        QWidget* client = program->bar().client_area();
        const QPointF at(40, client->height() - 10);
        QMouseEvent move(QEvent::MouseMove, at, client->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(client, &move);
        QLabel* label = program->bar().hint_label();
        ASSERT_TRUE(label->isVisibleTo(&program->bar()));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press carries the button as held and the release carries none, as a real click
            // would.
            QMouseEvent event(type, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)), button,
                              type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(label, &event);
        }
    }

    // Members are built in declaration order, so directory exists before storage takes its path.
    // They are destroyed in reverse, so program goes before session and the directory is removed
    // last.
    TemporaryDirectory directory;
    AppState state;
    FolderStorage storage{directory.with_slash()};
    SolidIconExtractor icons;
    SilentShell shell;
    QtScreens screens;
    std::unique_ptr<Session> session;
    std::unique_ptr<BarProgram> program;
    std::vector<int> exits;
    std::vector<std::string> failures;
    std::vector<std::string> start_notices;
};

// Holds one named button, a layout other than the default, and a colour text that the test below
// expects to paint as pure blue, qRgb(0, 0, 255).
AppState file_state() {
    AppState written;
    written.slot_table[0].command = "/usr/bin/editor";
    written.slot_table[0].name = "Editor";
    written.layout.button_size = 41;
    written.layout.button_spacing = 2;
    written.layout.bar_color_text = "&H00FF0000";
    return written;
}

TEST_F(BarProgramTest, WithoutAFileTheDefaultBarStarts) {
    BarWindow& bar = start().bar();
    // The default place and size when no file exists. Starting must not create a settings file.
    EXPECT_EQ(bar.pos(), QPoint(9, 160));
    EXPECT_EQ(bar.size(), QSize(624, 96));
    EXPECT_EQ(bar.background_colour(), button_face);
    EXPECT_FALSE(std::filesystem::exists(settings_path()));
}

TEST_F(BarProgramTest, TheFileShapesColoursAndPlacesTheBar) {
    write_settings(file_state(), BarPosition{450, 600});
    BarWindow& bar = start().bar();
    EXPECT_EQ(state.slot_table[0].name, "Editor");
    EXPECT_EQ(state.layout.button_size, 41);
    // The file holds the position in units of 15 per pixel: 450 / 15 = 30 and 600 / 15 = 40.
    EXPECT_EQ(bar.pos(), QPoint(30, 40));
    EXPECT_EQ(bar.surface().pixel(0, 0), qRgb(0, 0, 255));
}

// One bad value costs that value only: the bar shows the default colour, keeps every other
// value from the file, and writes the colour text back as it was read.
TEST_F(BarProgramTest, AColourLineThatIsNoColourShowsTheDefaultColourAndKeepsTheRest) {
    AppState written = file_state();
    written.layout.bar_color_text = "garbage";
    write_settings(written, BarPosition{450, 600});
    BarWindow& bar = start().bar();
    EXPECT_EQ(bar.pos(), QPoint(30, 40));
    EXPECT_EQ(state.layout.bar_color_text, "garbage");
    EXPECT_EQ(state.layout.button_size, 41);
    EXPECT_EQ(state.slot_table[0].command, "/usr/bin/editor");
    EXPECT_EQ(bar.surface().pixel(0, 0), rgb(button_face));
    // The bad file is kept aside under this name as well as being read.
    EXPECT_TRUE(std::filesystem::exists(directory.path() / "Tavilune.damaged"));
}

// The bar comes first; the message about its files follows once it runs.
TEST_F(BarProgramTest, AMissingSettingsFileStartsFromTheBackupAndSaysSoOnceTheBarRuns) {
    // Only the backup exists, so the start must fall back to it.
    ASSERT_TRUE(storage.replace("Tavilune.bak", settings_text(file_state(), BarPosition{450, 600}), "")
                    .done);
    BarWindow& bar = start().bar();
    EXPECT_EQ(state.slot_table[0].name, "Editor");
    EXPECT_EQ(bar.pos(), QPoint(30, 40));
    // The notice is queued rather than shown during start_up, so it is still empty here and
    // arrives once the event loop runs.
    EXPECT_THAT(start_notices, IsEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(start_notices.size(), 1u);
    EXPECT_EQ(start_notices.front(), "\"" + settings_path().string() + "\" was missing, so the bar started from its "
                                     "backup \"" + backup_path().string() + "\".");
}

TEST_F(BarProgramTest, AWholeStartSaysNothing) {
    write_settings(file_state(), BarPosition{450, 600});
    start();
    QCoreApplication::processEvents();
    EXPECT_THAT(start_notices, IsEmpty());
}

TEST_F(BarProgramTest, APositionOffEveryScreenStartsAtTheDefaultPlace) {
    const std::vector<PixelRect> areas = screens.available_areas();
    ASSERT_FALSE(areas.empty());
    const PixelRect& screen = areas.front();
    const struct {
        const char* what;
        BarPosition from_file;
        QPoint shown;
    } cases[] = {
        {"far off", {300000, 300000}, {9, 160}},
        {"far off the other way", {-300000, -300000}, {9, 160}},
        {"partly off the left edge", {15.0f * (screen.left - 600), 15.0f * (screen.top + 10)},
         {screen.left - 600, screen.top + 10}},
    };
    // Each pass writes a fresh file and calls start(), which replaces the previous program.
    for (const auto& c : cases) {
        AppState written;
        write_settings(written, c.from_file);
        EXPECT_EQ(start().bar().pos(), c.shown) << c.what;
    }
}

TEST_F(BarProgramTest, TheExitHintsLeftClickSavesWhereTheBarIsNowAndEnds) {
    write_settings(file_state(), BarPosition{450, 600});
    const std::string earlier_file = read_bytes(settings_path());
    start();
    // Changed behind the program's back. The save at the ending must still pick it up.
    state.layout.button_spacing = 9;
    // Moved by the window manager, not by the bar's own handle.
    program->bar().move(70, 80);

    click_exit_hint(Qt::LeftButton);
    EXPECT_THAT(exits, ElementsAre(0));
    // Saving moves the earlier settings file to the backup byte for byte before writing the new
    // one.
    EXPECT_EQ(read_bytes(backup_path()), earlier_file);
    EXPECT_EQ(reread().layout.button_spacing, 9);
    // Pixels 70 and 80 are saved as 15 times as much: 1050 and 1200.
    EXPECT_FLOAT_EQ(saved_position().bar_left, 15 * 70);
    EXPECT_FLOAT_EQ(saved_position().bar_top, 15 * 80);
}

TEST_F(BarProgramTest, TheDraggedPositionIsSaved) {
    QWidget* handle = start().bar().drag_handle();
    const auto send = [handle](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(-4, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(-4, 20), Qt::LeftButton, Qt::NoButton);
    // The save-and-end event sent directly, without clicking the hint.
    program->handle(LifeEvent::exit_hint_save);
    // The bar starts at the default file position 135, 2400. A drag of -4 and 20 pixels adds -4 ×
    // 15 = -60 and 20 × 15 = 300.
    EXPECT_FLOAT_EQ(saved_position().bar_left, 135 - 60);
    EXPECT_FLOAT_EQ(saved_position().bar_top, 2400 + 300);
}

TEST_F(BarProgramTest, EndingWithoutSavingWritesNothingWhateverComesAfter) {
    start();
    // A right-click is the ending without a save. The termination signal and the window close that
    // follow add no second exit and write no file.
    click_exit_hint(Qt::RightButton);
    EXPECT_THAT(exits, ElementsAre(0));
    program->handle(LifeEvent::termination_signal);
    program->bar().close();
    EXPECT_THAT(exits, ElementsAre(0));
    EXPECT_FALSE(std::filesystem::exists(settings_path()));
}

TEST_F(BarProgramTest, TheWindowManagersCloseSavesOnceAndEnds) {
    start().bar().show();
    // close() returns false: the window refuses to close itself, and the program ends through the
    // exit callback after saving.
    EXPECT_FALSE(program->bar().close());
    EXPECT_THAT(exits, ElementsAre(0));
    ASSERT_TRUE(std::filesystem::exists(settings_path()));
    // With no earlier file there is nothing to back up. A second save after the signal would move
    // the first file to the backup, so the missing backup shows that only one save happened.
    EXPECT_FALSE(std::filesystem::exists(backup_path()));
    program->handle(LifeEvent::termination_signal);
    EXPECT_THAT(exits, ElementsAre(0));
    EXPECT_FALSE(std::filesystem::exists(backup_path()));
}

TEST_F(BarProgramTest, ACheckpointSavesWithoutEndingAndTheLogoutAfterItSavesNothingNew) {
    start();
    program->handle(LifeEvent::session_checkpoint);
    EXPECT_THAT(exits, IsEmpty());
    ASSERT_TRUE(std::filesystem::exists(settings_path()));
    const std::string checkpoint = read_bytes(settings_path());

    // The platform's quit at the end of the session.
    QEvent quit(QEvent::Quit);
    // The application-wide quit event, sent as the platform sends it at logout.
    QApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_THAT(exits, ElementsAre(0));
    // Nothing changed since the checkpoint, so the ending writes nothing. The missing backup and
    // the unchanged bytes both show this.
    EXPECT_FALSE(std::filesystem::exists(backup_path()));
    EXPECT_EQ(read_bytes(settings_path()), checkpoint);
}

TEST_F(BarProgramTest, AChangeAfterACheckpointIsSavedAtTheEnd) {
    start();
    program->handle(LifeEvent::session_checkpoint);
    state.slot_table[4].name = "Later";
    program->handle(LifeEvent::termination_signal);
    EXPECT_THAT(exits, ElementsAre(0));
    EXPECT_EQ(reread().slot_table[4].name, "Later");
    // This time the ending saves again, so the checkpoint's file becomes the backup.
    EXPECT_TRUE(std::filesystem::exists(backup_path()));
}

TEST_F(BarProgramTest, AMessageBoxClosingEndsNothing) {
    start().bar().show();
    {
        // A dialog box that is shown and closed must not count as the bar's window closing.
        QMessageBox box(QMessageBox::Warning, "Tavilune", "\"x\" cannot be started.", QMessageBox::Ok);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.close();
    }
    QCoreApplication::processEvents();
    EXPECT_THAT(exits, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(settings_path()));
    EXPECT_TRUE(program->bar().isVisible());
}

TEST_F(BarProgramTest, RowThreeSurvivesAnExitHintSaveAndARestart) {
    start();
    // Slot 25 lies in row three when there are ten slots a row, as the row offset of 30 for slot
    // 32 below also shows.
    state.slot_table[25].command = "/usr/bin/gimp";
    state.slot_table[25].name = "GIMP";
    program->handle(LifeEvent::exit_hint_save);
    program.reset();
    session.reset();

    // The state is cleared so that whatever comes back after the restart can only have come from
    // the files.
    state = AppState{};
    start();
    EXPECT_EQ(state.slot_table[25].command, "/usr/bin/gimp");
    EXPECT_EQ(state.slot_table[25].name, "GIMP");
    // Ten slots of six lines plus seven layout lines make 67, the same count as
    // default_file_bytes, so row three does not lengthen the settings file.
    EXPECT_EQ(testing::split_lines(read_bytes(settings_path())).size(), 67u);
}

// The user who asked for the ending is told that the save failed; nobody is there to read it
// at a signal's ending. Either way the status says so and the changes stay for the next start.
TEST_F(BarProgramTest, AFailedSaveAtTheEndIsToldAndEndsWithAFailure) {
    // A directory standing at the settings file's name makes every replace of that file fail.
    std::filesystem::create_directory(settings_path());  // no file can be put there
    for (const bool by_the_user : {true, false}) {
        // Both passes share the fixture, so the records are cleared before each start.
        exits.clear();
        failures.clear();
        start();
        state.slot_table[1].command = "/usr/bin/editor";
        // Reports the change to the program. As the recovery test below shows, this is what writes
        // the recovery file.
        program->bar().seams().dragged();
        if (by_the_user)
            click_exit_hint(Qt::LeftButton);
        else
            program->handle(LifeEvent::termination_signal);
        EXPECT_THAT(exits, ElementsAre(1));
        // Only the user's ending shows a failure message. The signal's ending is silent but still
        // ends with status 1.
        ASSERT_EQ(failures.size(), by_the_user ? 1u : 0u);
        if (by_the_user) {
            EXPECT_NE(failures.front().find(settings_path().string()), std::string::npos);
        }
        // The unsaved change survives in the recovery file for the next start.
        EXPECT_TRUE(std::filesystem::exists(recovery_path()));
    }
}

// Files dropped on the bar, from a file manager or another dock.
class DropTest : public BarProgramTest {
protected:
    void SetUp() override { start(); }

    // The centre area of button `column` in client coordinates, x = 12 + 60 × column + 20 (column
    // 2 gives 152, 40), mapped into the bar's coordinates because the events go to the bar.
    QPointF over(int column) const {
        const QWidget* client = program->bar().client_area();
        return client->mapTo(&program->bar(), QPointF(12 + 60 * column + 20, 40));
    }
    bool drop_accepted_at(QPointF at, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program->bar(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first so that isAccepted reports only what the bar's handler decided. The leave
        // event then ends the drag without a drop.
        move.ignore();
        QApplication::sendEvent(&program->bar(), &move);
        QDragLeaveEvent leave;
        QApplication::sendEvent(&program->bar(), &leave);
        return move.isAccepted();
    }
    void drop(QPointF at, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // Qt hands a drop to the widget that took the drag when it entered.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program->bar(), &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program->bar(), &event);
    }
    // Creates the file under "dropped" in the temporary directory, by default a one-line shell
    // script, and returns its file URL.
    QUrl file(const std::string& name, const std::string& contents = "#!/bin/sh\n") {
        const std::filesystem::path path = directory.path() / "dropped" / name;
        std::filesystem::create_directories(path.parent_path());
        testing::write_bytes(path, contents);
        return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    }
    std::string dropped_dir() const { return (directory.path() / "dropped").string(); }
};

TEST_F(DropTest, AFileBecomesTheButtonAsBrowseWouldSetItAndNothingStarts) {
    state.slot_table[2].argument = "--old";
    state.slot_table[2].icon_file = "/old.ico";
    drop(over(2), {file("notes.txt")});
    const Slot& slot = state.slot_table[2];
    // The command is the full path, the start folder is the file's folder, and the icon file and
    // argument are cleared even though the slot held others before.
    EXPECT_EQ(slot.command, dropped_dir() + "/notes.txt");
    EXPECT_EQ(slot.start_in, dropped_dir());
    EXPECT_FALSE(slot.name.empty());
    EXPECT_TRUE(slot.icon_file.empty());
    EXPECT_TRUE(slot.argument.empty());
    EXPECT_TRUE(slot.icon_handle);
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(std::filesystem::exists(recovery_path()));
}

TEST_F(DropTest, DesktopEntriesAndUrlsAreNamedByWhatTheyAre) {
    drop(over(0), {file("editor.desktop", "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=gedit\n")});
    EXPECT_EQ(state.slot_table[0].name, "Text Editor");
    // A web URL is named by its host and has no start folder. The mailto URL below keeps its whole
    // text as the name.
    drop(over(1), {QUrl("https://example.org/docs/page.html")});
    EXPECT_EQ(state.slot_table[1].command, "https://example.org/docs/page.html");
    EXPECT_EQ(state.slot_table[1].name, "example.org");
    EXPECT_TRUE(state.slot_table[1].start_in.empty());
    drop(over(2), {QUrl("mailto:someone@example.org")});
    EXPECT_EQ(state.slot_table[2].name, "mailto:someone@example.org");
}

TEST_F(DropTest, SeveralFilesFillThatButtonAndTheFollowingEmptyOnesUpToTheRowsEnd) {
    state.slot_table[8].command = "/usr/bin/kept";
    // File a goes to slot 7. Slot 8 is taken and skipped, and b goes to slot 9. c and d are
    // dropped because slot 9 ends the first row, so slot 10 stays empty.
    drop(over(7), {file("a"), file("b"), file("c"), file("d")});
    EXPECT_EQ(state.slot_table[7].command, dropped_dir() + "/a");
    EXPECT_EQ(state.slot_table[8].command, "/usr/bin/kept");
    EXPECT_EQ(state.slot_table[9].command, dropped_dir() + "/b");
    EXPECT_TRUE(state.slot_table[10].command.empty());
}

TEST_F(DropTest, OnlyAButtonTakesADrop) {
    const QList<QUrl> urls{file("a")};
    EXPECT_TRUE(drop_accepted_at(over(3), urls));
    // Points 35 pixels right of button 3's centre, in the gap between buttons, and 28 pixels left
    // of button 0's centre, in the margin at x = 4 of the client area.
    const QPointF gap = over(3) + QPointF(35, 0);
    const QPointF margin = over(0) - QPointF(28, 0);
    for (const QPointF at : {gap, margin}) {
        EXPECT_FALSE(drop_accepted_at(at, urls));
        drop(at, urls);
    }
    for (const Slot& slot : state.slot_table) EXPECT_TRUE(slot.command.empty());
    // A drop that fell nowhere changes nothing, so no recovery file appears.
    EXPECT_FALSE(std::filesystem::exists(recovery_path()));
}

TEST_F(BarProgramTest, AChangeGoesToTheRecoveryFileWhichEveryNormalEndingRemoves) {
    for (const LifeEvent ending : {LifeEvent::exit_hint_discard, LifeEvent::exit_hint_save}) {
        start();
        EXPECT_FALSE(std::filesystem::exists(recovery_path()));
        state.slot_table[0].command = "/usr/bin/editor";
        program->bar().seams().dragged();
        ASSERT_TRUE(std::filesystem::exists(recovery_path()));
        program->handle(ending);
        EXPECT_FALSE(std::filesystem::exists(recovery_path()));
        EXPECT_EQ(std::filesystem::exists(settings_path()), ending == LifeEvent::exit_hint_save);
        // Destroyed at the end of each pass so the next start() begins from the files alone.
        program.reset();
    }
}

TEST_F(BarProgramTest, ASessionCutShortIsTakenUpFromItsRecoveryFile) {
    AppState crashed;
    crashed.slot_table[42].command = "/usr/bin/editor";
    crashed.slot_table[3].name = "Edited";
    write_recovery(crashed, BarPosition{450, 600});

    // The recovery file wins over the missing settings file, its position included (450, 600 gives
    // 30, 40), and it is kept until a normal ending.
    BarWindow& bar = start().bar();
    EXPECT_EQ(state.slot_table[42].command, "/usr/bin/editor");
    EXPECT_EQ(state.slot_table[3].name, "Edited");
    EXPECT_EQ(bar.pos(), QPoint(30, 40));
    EXPECT_TRUE(std::filesystem::exists(recovery_path()));

    program->handle(LifeEvent::exit_hint_save);
    EXPECT_FALSE(std::filesystem::exists(recovery_path()));
    EXPECT_EQ(reread().slot_table[3].name, "Edited");
}

// Changes undone and redone with the bar's keys, and buttons carried off and moved.
class UndoTest : public DropTest {
protected:
    // Left empty so that each test starts the bar itself through start_with.
    void SetUp() override {}

    // Starts the bar from a settings file whose first row holds these buttons.
    void start_with(const std::vector<std::pair<int, std::string>>& buttons) {
        AppState initial;
        for (const auto& [slot, name] : buttons) {
            initial.slot_table[static_cast<std::size_t>(slot)].command = "/usr/bin/" + name;
            initial.slot_table[static_cast<std::size_t>(slot)].name = name;
        }
        // A default position and layout, so the button size starts at the default 53.
        write_settings(initial, BarPosition{});
        start();
        // Replaces the real drag loop. It runs the test's own action, if any, while the drag is
        // "under way" and ends with whatever result the test chose.
        program->bar().seams().run_drag = [this](QDrag& drag, Qt::DropAction) {
            if (during_the_drag) during_the_drag(drag);
            return drag_ends_with;
        };
    }

    // Ctrl+Z undoes and Ctrl+Shift+Z redoes.
    void key(Qt::KeyboardModifiers modifiers) { QTest::keyClick(&program->bar(), Qt::Key_Z, modifiers); }
    void undo() { key(Qt::ControlModifier); }
    void redo() { key(Qt::ControlModifier | Qt::ShiftModifier); }

    void send_to_client(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* client = program->bar().client_area();
        QMouseEvent event(type, at, client->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(client, &event);
    }
    // Presses button `column` and leaves the bar with the left button held.
    void carry_off(int column) {
        // Press on the button's centre, a move in place, then a move to y = -40, above the client
        // area, with the left button still held.
        const QPointF button(12 + 60 * column + 20, 40);
        send_to_client(QEvent::MouseButtonPress, button, Qt::LeftButton, Qt::LeftButton);
        send_to_client(QEvent::MouseMove, button, Qt::NoButton, Qt::LeftButton);
        send_to_client(QEvent::MouseMove, QPointF(button.x(), -40), Qt::NoButton, Qt::LeftButton);
    }
    void drop_carried_on(QDrag& drag, int column) {
        // Sends the drag's own data back to the bar over column `column`, as if the user had let
        // go there. It is meant to run inside the run_drag stub.
        QDragEnterEvent enter(over(column).toPoint(), Qt::CopyAction | Qt::LinkAction, drag.mimeData(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&program->bar(), &enter);
        QDropEvent drop(over(column), Qt::CopyAction | Qt::LinkAction, drag.mimeData(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&program->bar(), &drop);
    }
    std::string name_of(int slot) const { return state.slot_table[static_cast<std::size_t>(slot)].name; }
    std::string recovered_name(int slot) const {
        AppState recovered;
        BarPosition position;
        // An EXPECT inside the helper reports a recovery file that fails to parse without stopping
        // the test.
        EXPECT_TRUE(read_recovery_text(read_bytes(recovery_path()), recovered, position));
        return recovered.slot_table[static_cast<std::size_t>(slot)].name;
    }
    QString label_text() { return program->bar().hint_label()->text(); }
    bool label_shown() { return program->bar().hint_label()->isVisibleTo(&program->bar()); }

    // Empty unless a test sets it, so by default the carried-off button is let go without landing
    // anywhere.
    std::function<void(QDrag&)> during_the_drag;
    DragRun drag_ends_with;
};

TEST_F(UndoTest, ADropThatReplacedAButtonSaysSoAndCtrlZBringsItBackAsTheRecoveryFileRecords) {
    start_with({{4, "Editor"}});
    drop(over(4), {file("notes.txt")});
    ASSERT_NE(name_of(4), "Editor");
    EXPECT_TRUE(label_shown());
    EXPECT_EQ(label_text(), "Replaced \"Editor\" (Ctrl+Z to undo)");

    undo();
    EXPECT_EQ(name_of(4), "Editor");
    EXPECT_EQ(recovered_name(4), "Editor");
    EXPECT_FALSE(label_shown()) << "the notice no longer holds";

    redo();
    EXPECT_EQ(state.slot_table[4].command, dropped_dir() + "/notes.txt");
    EXPECT_EQ(recovered_name(4), name_of(4));
}

TEST_F(UndoTest, ADropOnAnEmptyButtonSaysNothing) {
    start_with({});
    drop(over(4), {file("notes.txt")});
    EXPECT_FALSE(label_shown());
}

TEST_F(UndoTest, AButtonLetGoAwayFromTheBarIsRemovedWithANoticeAndComesBackWithCtrlZ) {
    start_with({{3, "Editor"}});
    carry_off(3);
    EXPECT_TRUE(is_empty(state.slot_table[3]));
    EXPECT_EQ(recovered_name(3), "");
    EXPECT_TRUE(label_shown());
    EXPECT_EQ(label_text(), "Removed \"Editor\" (Ctrl+Z to undo)");
    EXPECT_THAT(shell.opened, IsEmpty());

    undo();
    EXPECT_EQ(name_of(3), "Editor");
    EXPECT_EQ(state.slot_table[3].command, "/usr/bin/Editor");
    EXPECT_TRUE(state.slot_table[3].icon_handle) << "its icon comes back with it";
    redo();
    EXPECT_TRUE(is_empty(state.slot_table[3]));
}

TEST_F(UndoTest, AButtonTakenByAnotherProgramOrGivenUpStays) {
    start_with({{3, "Editor"}});
    // A link taken by another program with the button released, and a drag given up while the left
    // button is still held. The button stays in both cases, and nothing is written or shown.
    for (const DragRun run : {DragRun{Qt::LinkAction, Qt::NoButton}, DragRun{Qt::IgnoreAction, Qt::LeftButton}}) {
        drag_ends_with = run;
        carry_off(3);
        EXPECT_EQ(name_of(3), "Editor");
    }
    EXPECT_FALSE(std::filesystem::exists(recovery_path()));
    EXPECT_FALSE(label_shown());
}

TEST_F(UndoTest, AButtonDroppedOnAnotherSwapsWithItAndCtrlZSwapsThemBack) {
    start_with({{1, "Editor"}, {6, "Browser"}});
    during_the_drag = [this](QDrag& drag) { drop_carried_on(drag, 6); };
    // A copy ending with the button released. Combined with the drop on column 6 during the drag,
    // this swaps the two buttons.
    drag_ends_with = {Qt::CopyAction, Qt::NoButton};
    carry_off(1);
    EXPECT_EQ(name_of(1), "Browser");
    EXPECT_EQ(name_of(6), "Editor");
    EXPECT_EQ(recovered_name(6), "Editor");
    EXPECT_FALSE(label_shown()) << "nothing was lost";

    undo();
    EXPECT_EQ(name_of(1), "Editor");
    EXPECT_EQ(name_of(6), "Browser");
}

TEST_F(UndoTest, UndoGoesStepByStepToTheSessionsStartAndNoFurther) {
    start_with({});
    // Two changes, then three undos and three redos. The extra undo and the extra redo find
    // nothing left and change nothing.
    drop(over(0), {file("a")});
    drop(over(1), {file("b")});
    undo();
    EXPECT_TRUE(is_empty(state.slot_table[1]));
    EXPECT_FALSE(is_empty(state.slot_table[0]));
    undo();
    undo();
    EXPECT_TRUE(is_empty(state.slot_table[0]));
    redo();
    redo();
    redo();
    EXPECT_FALSE(is_empty(state.slot_table[1]));
}

TEST_F(UndoTest, UndoingAChangeInAnotherRowShowsThatRow) {
    start_with({});
    drop(over(2), {file("a")});
    // Slot 32 lies in row four, which starts at offset 30.
    state.slot_table[32].command = "/usr/bin/later";
    program->bar().seams().dragged();  // recorded like any change
    undo();
    EXPECT_EQ(program->bar().window_state().row_offset, 30);
    EXPECT_EQ(label_text(), "Row No. 4");
    undo();
    EXPECT_EQ(program->bar().window_state().row_offset, 0);
    EXPECT_TRUE(is_empty(state.slot_table[2]));
}

TEST_F(UndoTest, UndoingTheBarSettingsGivesTheBarItsSizeAndColourBack) {
    start_with({});
    const QSize size_before = program->bar().size();
    // Runs once the modal dialog's own event loop is running. It sets the size scroll bar to 35
    // and presses OK, so show_bar_settings_dialog below returns.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QScrollBar*>(QStringLiteral("size_scroll"))->setValue(35);
        dialog->findChild<QPushButton*>(QStringLiteral("ok_button"))->click();
    });
    program->bar().seams().show_bar_settings_dialog();
    ASSERT_NE(program->bar().size(), size_before);

    undo();
    // 53 is the default button size written by start_with.
    EXPECT_EQ(state.layout.button_size, 53);
    EXPECT_EQ(program->bar().size(), size_before);
    redo();
    EXPECT_EQ(state.layout.button_size, 35);
    EXPECT_NE(program->bar().size(), size_before);
}

}  // namespace
}  // namespace tavilune
