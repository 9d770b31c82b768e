/*
 * Tests IconPickerDialog by reaching its child widgets through their object names. A fixture
 * builds a temporary folder of files, gives two of them icon counts in FakeIconExtractor, and
 * makes the icons folder the current directory, which is where the picker opens. Tests click
 * files, page through the strip of eight cells and press cells. They then read strip pixels to see
 * which icon colours and which red frame were drawn, and compare choice() and the OK button's
 * state. QuickPickerTest adds the typed path field, and PickerFromPropertiesTest opens the picker
 * from PropertiesDialog inside answer_next_modal. The last tests query QAccessible interfaces.
 */
#include "core/dialogs/properties_editor.h"
#include "fakes.h"
#include "next_modal.h"
#include "support/icon_fixtures/icon_fixtures.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"
#include "ui/qt/dialogs/folder_list.h"
#include "ui/qt/dialogs/icon_picker_dialog.h"
#include "ui/qt/dialogs/picture_box.h"
#include "ui/qt/dialogs/properties_dialog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavilune {
namespace {

using testing::FakeIconExtractor;
using testing::TemporaryDirectory;
using testing::answer_next_modal;

// Background colour the strip shows where no icon or frame is drawn; nothing_shown expects it in
// every cell.
constexpr QRgb strip_grey = 0xFFC0C0C0;
// Colour of the frame drawn around the selected cell.
constexpr QRgb red = 0xFFFF0000;

class IconPickerDialogTest : public ::testing::Test {
protected:
    // previous_directory is declared first, so it captures the working directory before the
    // temporary folder is made. readme.txt and sub are created so that the file list can be shown
    // to leave them out. Only three.dll and twenty.exe get icon counts from the fake, 3 and 20.
    IconPickerDialogTest() : previous_directory(std::filesystem::current_path()) {
        icons_folder = folder.make_folder("icons");
        for (const char* name : {"three.dll", "twenty.exe", "readme.txt", "Logo.PNG", "app.desktop", "b.svg"})
            folder.write(std::string("icons/") + name);
        folder.write("icons/sub/inner.ico");
        folder.write("other/elsewhere.ico");
        icons.add_file(icons_folder + "/three.dll", 3);
        icons.add_file(icons_folder + "/twenty.exe", 20);
        std::filesystem::current_path(icons_folder);
    }
    // The destructor body runs before the members are destroyed, so the working directory leaves
    // the temporary folder before that folder is removed.
    ~IconPickerDialogTest() override { std::filesystem::current_path(previous_directory); }

    // Shown before it is returned, since the tests check geometry, visibility and key handling on
    // a visible dialog.
    std::unique_ptr<IconPickerDialog> open(std::vector<Volume> volumes) {
        auto picker = std::make_unique<IconPickerDialog>(icons, std::move(volumes));
        picker->show();
        return picker;
    }
    // One volume, the fixture root labelled FIXTURE; the drive list then reads "<root> [FIXTURE]".
    std::unique_ptr<IconPickerDialog> open() { return open({{folder.path().string(), "FIXTURE"}}); }

    static PictureBox& strip(IconPickerDialog& picker) { return *picker.findChild<PictureBox*>("icon_strip"); }
    static QListWidget& files(IconPickerDialog& picker) { return *picker.findChild<QListWidget*>("file_list"); }
    static FolderList& folders(IconPickerDialog& picker) { return *picker.findChild<FolderList*>("folder_list"); }
    static QComboBox& drives(IconPickerDialog& picker) { return *picker.findChild<QComboBox*>("drive_list"); }
    static QPushButton& button(IconPickerDialog& picker, const char* name) { return *picker.findChild<QPushButton*>(name); }
    static bool ok_enabled(IconPickerDialog& picker) { return button(picker, "ok_button").isEnabled(); }
    static void click(IconPickerDialog& picker, const char* name) { QTest::mouseClick(&button(picker, name), Qt::LeftButton); }

    // The item is scrolled into view first so that its visual rect lies inside the viewport, and
    // the click lands on its centre. The ASSERT ends only this helper, not the calling test.
    static void click_file(IconPickerDialog& picker, const QString& name) {
        QListWidget& list = files(picker);
        const auto found = list.findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list.scrollToItem(found.front());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
    }
    // Sends a press and a release at y=20, which is the same row the pixel helpers sample.
    static void press_strip(IconPickerDialog& picker, int x, Qt::MouseButton mouse_button = Qt::LeftButton) {
        QTest::mousePress(&strip(picker), mouse_button, {}, QPoint(x, 20));
        QTest::mouseRelease(&strip(picker), mouse_button, {}, QPoint(x, 20));
    }
    // Each folder entry keeps its full path in Qt::UserRole. The matching row is made current and
    // Return opens it; no match fails the test.
    static void open_folder(IconPickerDialog& picker, const std::string& path) {
        FolderList& list = folders(picker);
        for (int row = 0; row < list.count(); ++row) {
            if (list.item(row)->data(Qt::UserRole).toString().toStdString() != path) continue;
            list.setCurrentRow(row);
            QTest::keyClick(&list, Qt::Key_Return);
            return;
        }
        FAIL() << "no folder entry " << path;
    }

    // Cells are 40 pixels wide. For cell 2 the icon is sampled at x=100 and the frame at x=82,
    // both at y=20.
    static QRgb icon_in_cell(IconPickerDialog& picker, int cell) { return strip(picker).surface().pixel(4 + 40 * cell + 16, 20); }
    static QRgb frame_of_cell(IconPickerDialog& picker, int cell) { return strip(picker).surface().pixel(2 + 40 * cell, 20); }
    static std::vector<QRgb> icons_shown(IconPickerDialog& picker) {
        std::vector<QRgb> shown;
        for (int cell = 0; cell < 8; ++cell) shown.push_back(icon_in_cell(picker, cell));
        return shown;
    }
    // Builds the eight expected cell colours: the listed icons' colours, then the given number of
    // fallbacks. For example, page({0, 1, 2}, 5) is what three.dll shows.
    static std::vector<QRgb> page(std::initializer_list<int> numbers, int fallbacks) {
        std::vector<QRgb> expected;
        for (int number : numbers) expected.push_back(fixtures::icon_colour(number));
        expected.insert(expected.end(), static_cast<std::size_t>(fallbacks), FakeIconExtractor::fallback_colour);
        return expected;
    }
    static std::vector<QRgb> nothing_shown() { return std::vector<QRgb>(8, strip_grey); }
    // Counts the cells whose frame pixel is red; a single selection gives 1.
    static int framed_cells(IconPickerDialog& picker) {
        int framed = 0;
        for (int cell = 0; cell < 8; ++cell) framed += frame_of_cell(picker, cell) == red;
        return framed;
    }
    static QStringList listed(const QListWidget& list) {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
        return texts;
    }

    std::filesystem::path previous_directory;
    TemporaryDirectory folder;
    std::string icons_folder;
    FakeIconExtractor icons;
};

TEST_F(IconPickerDialogTest, OpensOnTheCurrentDirectoryWithNothingChosen) {
    // The "/" volume comes first, but the picker starts on the fixture volume because the current
    // directory lies inside it.
    auto picker = open({{"/", ""}, {folder.path().string(), "FIXTURE"}});
    EXPECT_EQ(picker->windowTitle(), "Select Icon Path");
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(picker->minimumSize(), QSize(419, 298));
    EXPECT_EQ(picker->maximumSize(), QSize(419, 298));
    EXPECT_EQ(strip(*picker).geometry(), QRect(50, 12, 323, 43));
    // Every label's text must fit within the label's width.
    for (const QLabel* label : picker->findChildren<QLabel*>())
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
    EXPECT_FALSE(ok_enabled(*picker));
    EXPECT_EQ(icons_shown(*picker), nothing_shown());
    EXPECT_EQ(drives(*picker).currentText().toStdString(), folder.path().string() + " [FIXTURE]");
    EXPECT_EQ(folders(*picker).path().toStdString(), icons_folder);
    // The list is sorted without regard to case, and it leaves out readme.txt and the sub folder.
    EXPECT_EQ(listed(files(*picker)), (QStringList{"app.desktop", "b.svg", "Logo.PNG", "three.dll", "twenty.exe"}));
    // The folder list runs from the volume's top down to the open folder, then its subfolders.
    EXPECT_EQ(folders(*picker).currentItem()->data(Qt::UserRole).toString().toStdString(), icons_folder);
    EXPECT_EQ(folders(*picker).item(0)->data(Qt::UserRole).toString().toStdString(), folder.path().string());
    EXPECT_EQ(folders(*picker).item(folders(*picker).count() - 1)->data(Qt::UserRole).toString().toStdString(),
              icons_folder + "/sub");
}

TEST_F(IconPickerDialogTest, ControlsCarryTheirCaptions) {
    auto picker = open();
    const std::pair<const char*, const char*> captions[] = {
        {"previous_page_button", "<"}, {"next_page_button", ">"}, {"ok_button", "OK"}, {"cancel_button", "Cancel"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(button(*picker, name).text(), caption);
    const std::pair<const char*, const char*> labels[] = {{"file_label", "File:"}, {"drive_label", "Drive:"},
                                                          {"folder_label", "Folder:"}};
    for (const auto& [name, caption] : labels) {
        const QLabel* label = picker->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption);
    }
    for (const char* name : {"previous_page_button", "next_page_button"}) {
        EXPECT_TRUE(button(*picker, name).font().bold()) << name;
        EXPECT_DOUBLE_EQ(button(*picker, name).font().pointSizeF(), 9.75) << name;
    }
}

TEST_F(IconPickerDialogTest, AFileWithThreeIconsFillsThreeCellsAndFallsBackInTheRest) {
    auto picker = open();
    click_file(*picker, "three.dll");
    EXPECT_EQ(icons_shown(*picker), page({0, 1, 2}, 5));
    EXPECT_FALSE(ok_enabled(*picker));
    EXPECT_EQ(framed_cells(*picker), 0);

    // x=210 falls in cell 5, which shows a fallback because three.dll has only three icons. It is
    // still selectable, and it gives icon number 5.
    press_strip(*picker, 5 * 40 + 10);
    EXPECT_TRUE(ok_enabled(*picker));
    EXPECT_EQ(frame_of_cell(*picker, 5), red);
    EXPECT_EQ(framed_cells(*picker), 1);
    ASSERT_TRUE(picker->choice().has_value());
    EXPECT_EQ(picker->choice()->file, icons_folder + "/three.dll");
    EXPECT_EQ(picker->choice()->icon_number, 5);
}

// Also a click on the file already selected, which changes no selection.
TEST_F(IconPickerDialogTest, EveryClickOnAFileGoesBackToItsFirstPage) {
    auto picker = open();
    click_file(*picker, "twenty.exe");
    click(*picker, "next_page_button");
    // On the second page cell 0 is icon 8.
    press_strip(*picker, 10);
    ASSERT_TRUE(ok_enabled(*picker));
    ASSERT_EQ(icon_in_cell(*picker, 0), fixtures::icon_colour(8));

    click_file(*picker, "twenty.exe");
    EXPECT_EQ(icons_shown(*picker), page({0, 1, 2, 3, 4, 5, 6, 7}, 0));
    EXPECT_FALSE(ok_enabled(*picker));
    EXPECT_EQ(framed_cells(*picker), 0);
    EXPECT_EQ(picker->choice(), std::nullopt);
}

TEST_F(IconPickerDialogTest, TheKeyboardChoosesAFileToo) {
    auto picker = open();
    click_file(*picker, "three.dll");
    QTest::keyClick(&files(*picker), Qt::Key_Down);
    EXPECT_EQ(files(*picker).currentItem()->text(), "twenty.exe");
    EXPECT_EQ(icons_shown(*picker), page({0, 1, 2, 3, 4, 5, 6, 7}, 0));
    press_strip(*picker, 45);
    ASSERT_TRUE(picker->choice().has_value());
    EXPECT_EQ(picker->choice()->file, icons_folder + "/twenty.exe");
}

TEST_F(IconPickerDialogTest, TitleBarShowsTheCaptionAndNoButtons) {
    auto picker = open();
    const Qt::WindowFlags flags = picker->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint,
                                      Qt::WindowContextHelpButtonHint, Qt::FramelessWindowHint})
        EXPECT_FALSE(flags.testFlag(hint)) << hint;
}

TEST_F(IconPickerDialogTest, PagesThroughAFileWithTwentyIcons) {
    auto picker = open();
    click_file(*picker, "twenty.exe");
    EXPECT_EQ(icons_shown(*picker), page({0, 1, 2, 3, 4, 5, 6, 7}, 0));
    click(*picker, "next_page_button");
    click(*picker, "next_page_button");
    // Twenty icons fill two pages; the third page holds icons 16 to 19 and four fallbacks.
    EXPECT_EQ(icons_shown(*picker), page({16, 17, 18, 19}, 4));
    click(*picker, "previous_page_button");
    EXPECT_EQ(icons_shown(*picker), page({8, 9, 10, 11, 12, 13, 14, 15}, 0));
    click(*picker, "previous_page_button");
    EXPECT_EQ(icons_shown(*picker), page({0, 1, 2, 3, 4, 5, 6, 7}, 0));

    // On the first page "<" does nothing, not even to the selection.
    press_strip(*picker, 85);
    // The request count shows that "<" on the first page asks the extractor for nothing. The press
    // at x=85 selected cell 2, which must stay framed.
    const auto requests_before = icons.requests.size();
    click(*picker, "previous_page_button");
    EXPECT_EQ(icons.requests.size(), requests_before);
    EXPECT_TRUE(ok_enabled(*picker));
    EXPECT_EQ(frame_of_cell(*picker, 2), red);
}

TEST_F(IconPickerDialogTest, PagingDropsTheSelection) {
    auto picker = open();
    click_file(*picker, "twenty.exe");
    press_strip(*picker, 10);
    click(*picker, "next_page_button");
    EXPECT_FALSE(ok_enabled(*picker));
    EXPECT_EQ(framed_cells(*picker), 0);
    EXPECT_EQ(picker->choice(), std::nullopt);

    press_strip(*picker, 10);
    click(*picker, "previous_page_button");
    EXPECT_FALSE(ok_enabled(*picker));
    EXPECT_EQ(framed_cells(*picker), 0);
}

TEST_F(IconPickerDialogTest, PressesPickTheCellUnderThePointer) {
    struct Case {
        int x;
        int cell;
    };
    // A press maps to cell x / 40, so 39 gives cell 0 and 40 gives cell 1. x=320 and x=322 lie
    // past 8 * 40 but still count as cell 7 on this 323-pixel-wide strip. On the second page, cell
    // c is icon 8 + c.
    for (const Case c : {Case{39, 0}, Case{40, 1}, Case{320, 7}, Case{322, 7}}) {
        SCOPED_TRACE(c.x);
        auto picker = open();
        click_file(*picker, "twenty.exe");
        click(*picker, "next_page_button");
        press_strip(*picker, c.x);
        EXPECT_EQ(picker->choice()->icon_number, 8 + c.cell);
        EXPECT_EQ(frame_of_cell(*picker, c.cell), red);
        EXPECT_EQ(framed_cells(*picker), 1);
    }
}

TEST_F(IconPickerDialogTest, ANewPressMovesTheRedFrame) {
    auto picker = open();
    click_file(*picker, "twenty.exe");
    press_strip(*picker, 10);
    // x=300 falls in cell 7.
    press_strip(*picker, 300);
    EXPECT_EQ(frame_of_cell(*picker, 0), strip_grey);
    EXPECT_EQ(frame_of_cell(*picker, 7), red);
    EXPECT_EQ(picker->choice()->icon_number, 7);
    // The frame leaves the icon and the pixel between them alone.
    EXPECT_EQ(icon_in_cell(*picker, 7), fixtures::icon_colour(7));
    // x=283 lies between cell 7's frame pixel at 282 and its icon area.
    EXPECT_EQ(strip(*picker).surface().pixel(3 + 40 * 7, 20), strip_grey);
}

TEST_F(IconPickerDialogTest, OtherButtonsAndPressesWithoutAFileSelectNothing) {
    auto picker = open();
    // x=50 is cell 1, but with no file shown it selects nothing. With a file shown, only the left
    // button selects.
    press_strip(*picker, 50);
    EXPECT_FALSE(ok_enabled(*picker));
    EXPECT_EQ(framed_cells(*picker), 0);

    click_file(*picker, "three.dll");
    press_strip(*picker, 50, Qt::RightButton);
    press_strip(*picker, 50, Qt::MiddleButton);
    EXPECT_FALSE(ok_enabled(*picker));
    EXPECT_EQ(framed_cells(*picker), 0);
    EXPECT_EQ(picker->choice(), std::nullopt);
}

TEST_F(IconPickerDialogTest, PagingWithoutAFileShowsEightFallbacks) {
    auto picker = open();
    // With no file, paging still redraws, with fallbacks in all eight cells, and presses still
    // select nothing.
    click(*picker, "next_page_button");
    EXPECT_EQ(icons_shown(*picker), page({}, 8));
    click(*picker, "previous_page_button");
    EXPECT_EQ(icons_shown(*picker), page({}, 8));
    press_strip(*picker, 50);
    EXPECT_FALSE(ok_enabled(*picker));
}

TEST_F(IconPickerDialogTest, OpeningAFolderEmptiesTheStripAndTheFileListFollows) {
    auto picker = open();
    click_file(*picker, "three.dll");
    press_strip(*picker, 10);
    open_folder(*picker, icons_folder + "/sub");
    EXPECT_EQ(folders(*picker).path().toStdString(), icons_folder + "/sub");
    EXPECT_EQ(listed(files(*picker)), QStringList{"inner.ico"});
    EXPECT_EQ(icons_shown(*picker), nothing_shown());
    EXPECT_EQ(framed_cells(*picker), 0);
    EXPECT_FALSE(ok_enabled(*picker));

    // The fixture root holds only the icons and other folders, so its file list is empty.
    open_folder(*picker, folder.path().string());
    EXPECT_EQ(listed(files(*picker)), QStringList{});
    open_folder(*picker, folder.path().string() + "/other");
    click_file(*picker, "elsewhere.ico");
    press_strip(*picker, 10);
    EXPECT_EQ(picker->choice()->file, folder.path().string() + "/other/elsewhere.ico");
}

TEST_F(IconPickerDialogTest, ChoosingAnotherVolumeShowsItsTopFolder) {
    TemporaryDirectory second;
    second.write("stick.ico");
    auto picker = open({{folder.path().string(), ""}, {second.path().string(), "STICK"}});
    click_file(*picker, "three.dll");
    press_strip(*picker, 10);
    drives(*picker).setCurrentIndex(1);
    EXPECT_EQ(folders(*picker).path().toStdString(), second.path().string());
    EXPECT_EQ(listed(files(*picker)), QStringList{"stick.ico"});
    EXPECT_EQ(icons_shown(*picker), nothing_shown());
    EXPECT_FALSE(ok_enabled(*picker));

    // Back on the volume of the current directory, the folder list shows that directory.
    drives(*picker).setCurrentIndex(0);
    EXPECT_EQ(folders(*picker).path().toStdString(), icons_folder);
}

TEST_F(IconPickerDialogTest, AnUnreadableVolumeIsRefusedWithAMessage) {
    // The second volume's path does not exist. The warning box that appears is answered through
    // answer_next_modal before setCurrentIndex returns.
    auto picker = open({{folder.path().string(), ""}, {folder.path().string() + "/not-mounted", "GONE"}});
    click_file(*picker, "three.dll");
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answer_next_modal([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        EXPECT_EQ(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    drives(*picker).setCurrentIndex(1);
    EXPECT_EQ(title, "Tavilune v2.0");
    EXPECT_EQ(text, "Drive is not available!");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(drives(*picker).currentIndex(), 0);
    EXPECT_EQ(folders(*picker).path().toStdString(), icons_folder);
    // Going back counts as choosing the folder list's volume again.
    EXPECT_EQ(icons_shown(*picker), nothing_shown());
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(IconPickerDialogTest, OkAndEnterHandTheChoiceBackOnlyOnceACellIsSelected) {
    auto picker = open();
    // Return without a selected cell leaves the dialog open, and close() is refused.
    QTest::keyClick(picker.get(), Qt::Key_Return);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(picker->close());

    click_file(*picker, "three.dll");
    // x=90 is cell 2, so the accepted choice is icon 2.
    press_strip(*picker, 90);
    QTest::keyClick(picker.get(), Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(picker->choice()->icon_number, 2);
}

TEST_F(IconPickerDialogTest, EscapeCancels) {
    auto picker = open();
    click_file(*picker, "three.dll");
    press_strip(*picker, 90);
    QTest::keyClick(picker.get(), Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), QDialog::Rejected);
}

// The quicker ways: a typed path, typing in the file list, a double click on a cell.
class QuickPickerTest : public IconPickerDialogTest {
protected:
    // The typed path field; Return in it applies the text.
    static QLineEdit& path_field(IconPickerDialog& picker) { return *picker.findChild<QLineEdit*>("path_field"); }
    static void type_path(IconPickerDialog& picker, const std::string& path) {
        path_field(picker).clear();
        QTest::keyClicks(&path_field(picker), QString::fromStdString(path));
        QTest::keyClick(&path_field(picker), Qt::Key_Return);
    }
    static std::string shown_path(IconPickerDialog& picker) { return path_field(picker).text().toStdString(); }
};

TEST_F(QuickPickerTest, ThePathFieldSitsOverTheFileListAndShowsTheFolderOrFileOnShow) {
    auto picker = open();
    const QRect field = path_field(*picker).geometry();
    const QRect list = files(*picker).geometry();
    EXPECT_EQ(field.left(), list.left());
    EXPECT_EQ(field.width(), list.width());
    EXPECT_LT(field.bottom(), list.top());
    // QRect(18, 82, 177, 147) has a bottom of 82 + 147 - 1 = 228.
    EXPECT_EQ(list.bottom(), QRect(18, 82, 177, 147).bottom());
    EXPECT_EQ(shown_path(*picker), icons_folder);
    click_file(*picker, "three.dll");
    EXPECT_EQ(shown_path(*picker), icons_folder + "/three.dll");
    open_folder(*picker, icons_folder + "/sub");
    EXPECT_EQ(shown_path(*picker), icons_folder + "/sub");
}

TEST_F(QuickPickerTest, ATypedFolderMovesTheDriveFolderAndFileListsThere) {
    TemporaryDirectory second;
    second.write("deep/down/stick.ico");
    auto picker = open({{folder.path().string(), ""}, {second.path().string(), "STICK"}});
    click_file(*picker, "three.dll");
    press_strip(*picker, 10);

    // A trailing slash is accepted; the folder list shows the path without it. A typed folder on
    // another volume switches the drive list.
    type_path(*picker, second.path().string() + "/deep/down/");
    EXPECT_EQ(drives(*picker).currentIndex(), 1);
    EXPECT_EQ(folders(*picker).path().toStdString(), second.path().string() + "/deep/down");
    EXPECT_EQ(listed(files(*picker)), QStringList{"stick.ico"});
    EXPECT_EQ(icons_shown(*picker), nothing_shown());
    EXPECT_FALSE(ok_enabled(*picker));
    EXPECT_TRUE(picker->isVisible());

    // Relative to the folder on show, and back on the first volume.
    type_path(*picker, "..");
    EXPECT_EQ(folders(*picker).path().toStdString(), second.path().string() + "/deep");
    type_path(*picker, icons_folder + "/sub");
    EXPECT_EQ(drives(*picker).currentIndex(), 0);
    EXPECT_EQ(listed(files(*picker)), QStringList{"inner.ico"});
}

TEST_F(QuickPickerTest, ATypedFileShowsItsIconsAsAClickOnItWouldAndOkWaitsForACell) {
    auto picker = open();
    open_folder(*picker, icons_folder + "/sub");
    type_path(*picker, icons_folder + "/twenty.exe");
    EXPECT_EQ(folders(*picker).path().toStdString(), icons_folder);
    EXPECT_EQ(files(*picker).currentItem()->text(), "twenty.exe");
    EXPECT_EQ(icons_shown(*picker), page({0, 1, 2, 3, 4, 5, 6, 7}, 0));
    EXPECT_FALSE(ok_enabled(*picker));
    press_strip(*picker, 45);
    EXPECT_EQ(picker->choice(), (IconChoice{icons_folder + "/twenty.exe", 1}));

    // A file the list does not offer is taken all the same.
    const std::string text_file = icons_folder + "/readme.txt";
    // readme.txt is given an icon only now. It is typed by name alone, resolves inside
    // icons_folder and shows one icon and seven fallbacks, although the file list offers no item
    // for it.
    icons.add_file(text_file, 1);
    type_path(*picker, "readme.txt");
    EXPECT_EQ(files(*picker).currentItem(), nullptr);
    EXPECT_EQ(icons_shown(*picker), page({0}, 7));
    EXPECT_EQ(shown_path(*picker), text_file);
    EXPECT_FALSE(ok_enabled(*picker));
}

TEST_F(QuickPickerTest, APathThatNamesNothingMovesNothingAndEnterThereNeverPressesOk) {
    auto picker = open();
    click_file(*picker, "three.dll");
    press_strip(*picker, 10);
    ASSERT_TRUE(ok_enabled(*picker));
    // A missing file, an empty string and a path through a file all leave the folder, the
    // selection and OK as they were. The field keeps the typed text.
    for (const std::string& typed : {icons_folder + "/missing", std::string(""), std::string("three.dll/x")}) {
        SCOPED_TRACE(typed);
        type_path(*picker, typed);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(folders(*picker).path().toStdString(), icons_folder);
        EXPECT_TRUE(ok_enabled(*picker));
        EXPECT_EQ(shown_path(*picker), typed);
    }
    EXPECT_EQ(picker->choice(), (IconChoice{icons_folder + "/three.dll", 0}));
}

TEST_F(QuickPickerTest, TildeIsTheHomeFolder) {
    // HOME points at the other folder for the length of this test, so "~" opens it.
    const testing::ScopedEnvironment home("HOME", folder.path().string() + "/other");
    auto picker = open();
    type_path(*picker, "~");
    EXPECT_EQ(folders(*picker).path().toStdString(), folder.path().string() + "/other");
    type_path(*picker, "~/elsewhere.ico");
    EXPECT_EQ(files(*picker).currentItem()->text(), "elsewhere.ico");
}

TEST_F(QuickPickerTest, TypingInTheFileListJumpsToAName) {
    auto picker = open();
    files(*picker).setFocus();
    // Typing "tw" moves to twenty.exe and shows its icons, as a click would, but it selects no
    // cell.
    QTest::keyClicks(&files(*picker), "tw");
    ASSERT_NE(files(*picker).currentItem(), nullptr);
    EXPECT_EQ(files(*picker).currentItem()->text(), "twenty.exe");
    EXPECT_EQ(icons_shown(*picker), page({0, 1, 2, 3, 4, 5, 6, 7}, 0));
    EXPECT_FALSE(ok_enabled(*picker));
}

TEST_F(QuickPickerTest, ADoubleClickOnACellPicksItAndPressesOk) {
    auto picker = open();
    // x=90 is cell 2. Without a file shown, and with the right button, a double click neither
    // selects a cell nor closes the dialog.
    QTest::mouseDClick(&strip(*picker), Qt::LeftButton, {}, QPoint(90, 20));
    EXPECT_TRUE(picker->isVisible()) << "no file, no cell";

    click_file(*picker, "twenty.exe");
    QTest::mouseDClick(&strip(*picker), Qt::RightButton, {}, QPoint(90, 20));
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(ok_enabled(*picker));

    QTest::mouseDClick(&strip(*picker), Qt::LeftButton, {}, QPoint(90, 20));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(picker->choice(), (IconChoice{icons_folder + "/twenty.exe", 2}));
}

// The picker as the properties dialog opens it, driven from inside its own event loop.
class PickerFromPropertiesTest : public IconPickerDialogTest {
protected:
    PickerFromPropertiesTest() {
        // Gives the slot's old icon file one icon in the fake.
        icons.add_file("/old/app.exe", 1);
    }

    std::unique_ptr<PropertiesDialog> open_properties() {
        // The third argument opens the picker through pick_icon with the given parent, so
        // change_icon runs the picker as a modal that answer_next_modal drives. The fourth
        // argument always answers std::nullopt.
        auto dialog = std::make_unique<PropertiesDialog>(
            PropertiesEditor(4, Slot{"/old/app.exe", "App", "", 6, "/old", "", nullptr}, icons, "/opt/tavilune/tavilune"),
            no_file, [this](QWidget* parent) { return pick_icon(icons, parent); },
            [](QWidget*) { return std::nullopt; });
        dialog->show();
        return dialog;
    }
    static void change_icon(PropertiesDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("change_icon_button"), Qt::LeftButton);
    }
    static QRgb preview_pixel(PropertiesDialog& dialog) {
        return dialog.findChild<PictureBox*>("icon_preview")->surface().pixel(16, 16);
    }

    testing::RecordingFileChooser no_file;
};

TEST_F(PickerFromPropertiesTest, OkHandsFileAndNumberToThePropertiesDialog) {
    auto dialog = open_properties();
    answer_next_modal([](QWidget& modal) {
        auto* picker = dynamic_cast<IconPickerDialog*>(&modal);
        ASSERT_NE(picker, nullptr);
        click_file(*picker, "twenty.exe");
        click(*picker, "next_page_button");
        // On the second page x=130 is cell 3, which is icon 11, so the preview then shows colour
        // 11.
        press_strip(*picker, 130);
        click(*picker, "ok_button");
    });
    change_icon(*dialog);
    EXPECT_EQ(preview_pixel(*dialog), fixtures::icon_colour(11));
    QTest::mouseClick(dialog->findChild<QPushButton*>("ok_button"), Qt::LeftButton);
    ASSERT_TRUE(dialog->edited());
    EXPECT_EQ(dialog->edited()->fields.icon_file, icons_folder + "/twenty.exe");
    EXPECT_EQ(dialog->edited()->icon_number, 11);
}

TEST_F(PickerFromPropertiesTest, CancelRestoresTheIconNumberAndLeavesThePreview) {
    auto dialog = open_properties();
    answer_next_modal([](QWidget& modal) {
        auto* picker = dynamic_cast<IconPickerDialog*>(&modal);
        ASSERT_NE(picker, nullptr);
        click_file(*picker, "three.dll");
        // The selection made here is dropped by Cancel; the edited values below keep icon number
        // 6.
        press_strip(*picker, 50);
        click(*picker, "cancel_button");
    });
    change_icon(*dialog);
    EXPECT_EQ(preview_pixel(*dialog), fixtures::icon_colour(0));
    QTest::mouseClick(dialog->findChild<QPushButton*>("ok_button"), Qt::LeftButton);
    ASSERT_TRUE(dialog->edited());
    EXPECT_EQ(dialog->edited()->fields.icon_file, "");
    EXPECT_EQ(dialog->edited()->icon_number, 6);
}

TEST_F(IconPickerDialogTest, TheStripIsAListOfItsEightIconsWithTheSelectedOne) {
    auto picker = open();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&strip(*picker));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Icons");
    // The strip always has eight accessible children, one per cell. Before any file is shown, none
    // of them is selectable.
    ASSERT_EQ(list->childCount(), 8);
    EXPECT_EQ(list->child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(list->child(0)->parent(), list);
    EXPECT_FALSE(list->child(0)->state().selectable);

    click_file(*picker, "twenty.exe");
    click(*picker, "next_page_button");
    // Cell 0 on the second page holds icon number 8, and its accessible name counts from one.
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Icon 9");
    EXPECT_TRUE(list->child(0)->state().selectable);
    // x=90 is cell 2; exactly that child must report itself as selected.
    press_strip(*picker, 2 * 40 + 10);
    for (int cell = 0; cell < 8; ++cell) EXPECT_EQ(list->child(cell)->state().selected, cell == 2) << cell;
    const QRect cell_3 = list->child(3)->rect();
    EXPECT_EQ(list->childAt(cell_3.center().x(), cell_3.center().y()), list->child(3));

    // Its press action selects an icon as a left press on it does.
    list->child(5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(list->child(5)->state().selected);
    EXPECT_FALSE(list->child(2)->state().selected);
    EXPECT_EQ(framed_cells(*picker), 1);
    EXPECT_EQ(frame_of_cell(*picker, 5), red);
    ASSERT_TRUE(picker->choice());
    EXPECT_EQ(picker->choice()->icon_number, 13);
}

TEST_F(IconPickerDialogTest, EveryControlHasANameForAScreenReader) {
    auto picker = open();
    const std::pair<const char*, const char*> named[] = {
        {"previous_page_button", "Previous icons"}, {"next_page_button", "Next icons"}, {"file_list", "File:"},
        {"folder_list", "Folder:"}, {"ok_button", "OK"}, {"cancel_button", "Cancel"}};
    // Each control's accessible name is checked against its visible caption or its label.
    for (const auto& [name, spoken] : named)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(picker->findChild<QWidget*>(name))->text(QAccessible::Name), spoken)
            << name;
    // Qt names a combo box on Linux by its text; its label comes as the relation.
    QAccessibleInterface* drive_list = QAccessible::queryAccessibleInterface(&drives(*picker));
    const auto labels = drive_list->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Drive:");
}

}  // namespace
}  // namespace tavilune
