/*
 * Checks the application chooser dialog: how it sorts and filters installed applications, how the
 * keyboard and mouse choose one, how it closes, and how it loads icons lazily through the callback
 * it is given. The fixture's open builds the dialog with a callback that records each desktop
 * entry asked for and returns the fake extractor's fallback icon. The helpers find the list, the
 * find field and the OK button by object name. The last test runs choose_application against real
 * desktop entries and an icon theme in a temporary XDG data directory, and answers its modal
 * dialog through answer_next_modal.
 */
#include "fakes.h"
#include "next_modal.h"
#include "support/icon_fixtures/icon_fixtures.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"
#include "ui/qt/dialogs/application_chooser.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace tavilune {
namespace {

using testing::ScopedEnvironment;
using testing::TemporaryDirectory;

// Fixture that owns the fake extractor and the record of icon requests that open's callback
// appends to.
class ApplicationChooserTest : public ::testing::Test {
protected:
    std::unique_ptr<ApplicationChooser> open(std::vector<InstalledApplication> applications) {
        auto chooser = std::make_unique<ApplicationChooser>(
            std::move(applications),
            [this](const std::filesystem::path& entry) {
                // Each entry whose icon the chooser asks for is appended here, in order, which
                // lets the tests count how many icons were made.
                asked.push_back(entry.string());
                // Every request gets the fake extractor's fallback icon, whatever the entry.
                return fake_icons.extract("", 0);
            });
        chooser->show();
        return chooser;
    }
    // Lookups by object name return null if the dialog has no child with that name.
    static QListView* list(ApplicationChooser& chooser) { return chooser.findChild<QListView*>("application_list"); }
    static QLineEdit* find_field(ApplicationChooser& chooser) { return chooser.findChild<QLineEdit*>("find_field"); }
    static bool ok_enabled(ApplicationChooser& chooser) { return chooser.findChild<QPushButton*>("ok_button")->isEnabled(); }
    // Reads the display text of every row the list model holds now, so filtered-out rows are not
    // included.
    static std::vector<std::string> shown(ApplicationChooser& chooser) {
        std::vector<std::string> names;
        const QAbstractItemModel* model = list(chooser)->model();
        for (int row = 0; row < model->rowCount(); ++row) names.push_back(model->index(row, 0).data().toString().toStdString());
        return names;
    }

    testing::FakeIconExtractor fake_icons;
    std::vector<std::string> asked;
    // The names mix case, an accented first letter and numbers of different lengths, so that the
    // sort order is tested on each of these.
    const std::vector<InstalledApplication> applications{
        {"xterm", "/apps/xterm.desktop"},       {"Firefox ESR", "/apps/firefox.desktop"},
        {"Éditeur", "/apps/editor.desktop"},    {"Terminal 10", "/apps/t10.desktop"},
        {"Terminal 9", "/apps/t9.desktop"},     {"Files", "/apps/files.desktop"},
    };
};

TEST_F(ApplicationChooserTest, ShowsTheApplicationsInLanguageOrderWithTheFirstChosen) {
    const QLocale machine;
    // The default locale is set to C only while the chooser is built, and the machine's locale is
    // restored right after it.
    QLocale::setDefault(QLocale::c());
    auto chooser = open(applications);
    QLocale::setDefault(machine);
    EXPECT_EQ(chooser->windowTitle(), "Applications");
    // Expected order: É sorts with E, case is ignored so xterm is last, and 9 comes before 10.
    EXPECT_EQ(shown(*chooser),
              (std::vector<std::string>{"Éditeur", "Files", "Firefox ESR", "Terminal 9", "Terminal 10", "xterm"}));
    EXPECT_EQ(chooser->chosen(), std::filesystem::path("/apps/editor.desktop"));
    EXPECT_TRUE(ok_enabled(*chooser));
    EXPECT_EQ(chooser->focusWidget(), find_field(*chooser));
    const QIcon icon = list(*chooser)->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    EXPECT_EQ(icon.pixmap(32, 32).toImage().pixel(16, 16), testing::FakeIconExtractor::fallback_colour);
}

// Filtering ignores case and matches anywhere in the name, so "TERM" keeps both Terminals and
// xterm.
TEST_F(ApplicationChooserTest, TypingKeepsTheNamesHoldingItAndChoosesTheFirst) {
    auto chooser = open(applications);
    QTest::keyClicks(find_field(*chooser), "TERM");
    EXPECT_EQ(shown(*chooser), (std::vector<std::string>{"Terminal 9", "Terminal 10", "xterm"}));
    EXPECT_EQ(chooser->chosen(), std::filesystem::path("/apps/t9.desktop"));

    // Arrow keys move the choice through the filtered list while the focus and the text stay in
    // the find field.
    QTest::keyClick(find_field(*chooser), Qt::Key_Down);
    QTest::keyClick(find_field(*chooser), Qt::Key_Down);
    EXPECT_EQ(chooser->chosen(), std::filesystem::path("/apps/xterm.desktop"));
    QTest::keyClick(find_field(*chooser), Qt::Key_Up);
    EXPECT_EQ(chooser->chosen(), std::filesystem::path("/apps/t10.desktop"));
    EXPECT_EQ(find_field(*chooser)->text(), "TERM");

    // "TERMx" matches nothing, so nothing is chosen, OK is disabled, and Return leaves the dialog
    // open.
    QTest::keyClicks(find_field(*chooser), "x");
    EXPECT_TRUE(shown(*chooser).empty());
    EXPECT_EQ(chooser->chosen(), std::nullopt);
    EXPECT_FALSE(ok_enabled(*chooser));
    QTest::keyClick(find_field(*chooser), Qt::Key_Return);
    EXPECT_TRUE(chooser->isVisible());

    // Deleting the x brings back the three matches with the first one chosen, and Return then
    // accepts.
    QTest::keyClick(find_field(*chooser), Qt::Key_Backspace);
    QTest::keyClick(find_field(*chooser), Qt::Key_Return);
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
    EXPECT_EQ(chooser->chosen(), std::filesystem::path("/apps/t9.desktop"));
}

TEST_F(ApplicationChooserTest, ADoubleClickTakesThatApplication) {
    auto chooser = open(applications);
    QListView* view = list(*chooser);
    const QRect files = view->visualRect(view->model()->index(1, 0));
    // A single click first selects the Files row (row 1 in sorted order); the double click then
    // accepts it and hides the dialog.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, files.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, files.center());
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(chooser->chosen(), std::filesystem::path("/apps/files.desktop"));
}

// Escape rejects. With no applications the list is empty, OK is disabled, and only Cancel is left,
// which rejects.
TEST_F(ApplicationChooserTest, CancelAndEscapeTakeNothingAndNoListIsEmptyButOk) {
    auto chooser = open(applications);
    QTest::keyClick(find_field(*chooser), Qt::Key_Escape);
    EXPECT_EQ(chooser->result(), QDialog::Rejected);

    auto empty = open({});
    EXPECT_TRUE(shown(*empty).empty());
    EXPECT_FALSE(ok_enabled(*empty));
    QTest::mouseClick(empty->findChild<QPushButton*>("cancel_button"), Qt::LeftButton);
    EXPECT_EQ(empty->result(), QDialog::Rejected);
}

TEST_F(ApplicationChooserTest, MakesOnlyTheIconsOnShow) {
    std::vector<InstalledApplication> many;
    // Five hundred entries are far more than the list can show at once.
    for (int i = 0; i < 500; ++i) many.push_back({"Application " + std::to_string(1000 + i), "/apps/" + std::to_string(i) + ".desktop"});
    auto chooser = open(many);
    QApplication::processEvents();
    EXPECT_FALSE(asked.empty());
    // Only the icons of the rows that are drawn are requested, so fewer than 50 of the 500.
    EXPECT_LT(asked.size(), 50u);
}

// The chooser as "Applications..." opens it: the entries of XDG_DATA_HOME and XDG_DATA_DIRS
// with their theme icons.
TEST(ChooseApplication, OffersTheInstalledEntriesWithTheirIconsAndGivesTheChosenOne) {
    // Builds a data tree with one visible entry, one entry with NoDisplay=true, and a hicolor
    // theme that holds a 32-pixel red icon for the visible one.
    TemporaryDirectory data;
    const std::string entry = data.write("share/applications/viewer.desktop",
                                         "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer\nIcon=viewer\n");
    data.write("share/applications/helper.desktop", "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\n");
    data.write("share/icons/hicolor/index.theme",
               "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n[32x32/apps]\nSize=32\nType=Fixed\n");
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    data.make_folder("share/icons/hicolor/32x32/apps");
    red.save(QString::fromStdString((data.path() / "share/icons/hicolor/32x32/apps/viewer.png").string()));
    // XDG_DATA_HOME points at a folder that is never created, so every entry comes from
    // XDG_DATA_DIRS, and XDG_CURRENT_DESKTOP is unset.
    ScopedEnvironment home("XDG_DATA_HOME", (data.path() / "home").string());
    ScopedEnvironment dirs("XDG_DATA_DIRS", (data.path() / "share").string());
    ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", std::nullopt);

    std::vector<std::string> names;
    QRgb icon_pixel = 0;
    // Runs while choose_application's modal dialog is open: it reads every row and then accepts
    // with Return.
    testing::answer_next_modal([&](QWidget& modal) {
        auto* view = modal.findChild<QListView*>("application_list");
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            names.push_back(index.data().toString().toStdString());
            // Overwritten for each row; with a single row it is Viewer's icon.
            icon_pixel = index.data(Qt::DecorationRole).value<QIcon>().pixmap(32, 32).toImage().pixel(16, 16);
        }
        QTest::keyClick(modal.findChild<QLineEdit*>("find_field"), Qt::Key_Return);
    });
    // The result is the path of the accepted entry, and the NoDisplay entry is not offered.
    EXPECT_EQ(choose_application(nullptr), std::filesystem::path(entry));
    EXPECT_EQ(names, std::vector<std::string>{"Viewer"});
    EXPECT_EQ(icon_pixel, qRgb(255, 0, 0));

    // Escape on the modal makes choose_application return no path.
    testing::answer_next_modal([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    EXPECT_EQ(choose_application(nullptr), std::nullopt);
}

}  // namespace
}  // namespace tavilune
