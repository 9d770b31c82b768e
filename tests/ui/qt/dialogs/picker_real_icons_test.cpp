// The icon picker over the desktop's own icon service and real program files.
#include "desktop/xdg/desktop_icon_extractor.h"
#include "support/icon_fixtures/icon_fixtures.h"
#include "support/temporary_directory.h"
#include "ui/qt/dialogs/icon_picker_dialog.h"
#include "ui/qt/dialogs/picture_box.h"
#include "ui/qt/system/file_type_icons.h"
#include "ui/qt/system/image_file_icon.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

// The colour a strip cell keeps when it has no icon; page() fills unused expected cells with it,
// so blank cells compare equal to this value.
constexpr QRgb strip_grey = 0xFFC0C0C0;

std::string as_text(const fixtures::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

class PickerRealIconsTest : public ::testing::Test {
protected:
    // Both program files are written before the picker is built, so its file list can show them.
    // They are built by the fixtures with 3 and 20 numbered icon groups, one in each format. The
    // working directory moves into the folder first, and the folder is the picker's only Volume.
    PickerRealIconsTest() : previous_directory(std::filesystem::current_path()) {
        folder.write("three.dll", as_text(fixtures::pe_bytes(fixtures::PeFormat::pe32,
                                                             fixtures::numbered_icon_groups(3))));
        folder.write("twenty.exe", as_text(fixtures::pe_bytes(fixtures::PeFormat::pe32_plus,
                                                              fixtures::numbered_icon_groups(20))));
        std::filesystem::current_path(folder.path());
        picker = std::make_unique<IconPickerDialog>(icons, std::vector<Volume>{{folder.path().string(), ""}});
        picker->show();
    }
    // The body runs before the members are destroyed, so the working directory is restored while
    // the temporary folder still exists. Because members are destroyed in reverse order, the
    // picker goes before the folder.
    ~PickerRealIconsTest() override { std::filesystem::current_path(previous_directory); }

    // The name must match exactly one list item. The click lands on the centre of that item's
    // rectangle in the viewport. A failed ASSERT_EQ only returns from this helper, not from the
    // test.
    void click_file(const QString& name) {
        auto* list = picker->findChild<QListWidget*>("file_list");
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    }
    void click(const char* name) { QTest::mouseClick(picker->findChild<QPushButton*>(name), Qt::LeftButton); }

    // Takes one pixel per cell at x = 4 + 40 * cell + 16 and y = 20. For example, cell 5 is read
    // at x = 220. Only the first eight cells are checked.
    std::vector<QRgb> icons_shown() const {
        const QImage& strip = picker->findChild<PictureBox*>("icon_strip")->surface();
        std::vector<QRgb> shown;
        for (int cell = 0; cell < 8; ++cell) shown.push_back(strip.pixel(4 + 40 * cell + 16, 20));
        return shown;
    }
    // The desktop's service has no icon for the empty file name: those cells stay blank.
    static std::vector<QRgb> page(int first, int count) {
        std::vector<QRgb> expected(8, strip_grey);
        for (int i = 0; i < count; ++i) expected[static_cast<std::size_t>(i)] = fixtures::icon_colour(first + i);
        return expected;
    }

    std::filesystem::path previous_directory;
    TemporaryDirectory folder;
    DesktopIconExtractor icons{"/opt/tavilune/tavilune", DesktopSearch{}, IconImage::logical_size, image_file_icon, file_type_icon_names};
    std::unique_ptr<IconPickerDialog> picker;
};

// x = 210 falls in the sixth cell, which starts at 4 + 40 * 5 = 204. That is past the three icons
// shown, yet the choice still records icon number 5.
TEST_F(PickerRealIconsTest, ALibraryWithThreeIcons) {
    click_file("three.dll");
    EXPECT_EQ(icons_shown(), page(0, 3));
    QTest::mousePress(picker->findChild<PictureBox*>("icon_strip"), Qt::LeftButton, {}, QPoint(210, 20));
    ASSERT_TRUE(picker->choice().has_value());
    EXPECT_EQ(picker->choice()->icon_number, 5);
}

// Pages hold eight icons: 0–7, 8–15, then 16–19. So two next clicks show four icons and four blank
// cells, and two previous clicks return to the first full page.
TEST_F(PickerRealIconsTest, AProgramWithTwentyIcons) {
    click_file("twenty.exe");
    EXPECT_EQ(icons_shown(), page(0, 8));
    click("next_page_button");
    click("next_page_button");
    EXPECT_EQ(icons_shown(), page(16, 4));
    click("previous_page_button");
    click("previous_page_button");
    EXPECT_EQ(icons_shown(), page(0, 8));
}

}  // namespace
}  // namespace tavilune
