/*
 * Tests DesktopIconExtractor on files laid out under a temporary folder of its own for each
 * process: Windows icon files and executables, image files, desktop entries, programs, and the
 * type icons resolve_icon falls back on. The DesktopIcons fixture builds that tree and a small
 * icon theme in SetUp, deletes it in TearDown, and gives each extractor a DesktopSearch confined
 * to the tree. The machine's own settings are used only where desktop_search_from_environment is
 * called. Derived fixtures add themes: ThemeIconSize writes one per parameter to see which size
 * folder wins, TypeIcons writes two for type icons, and EnvironmentThemes reaches three through
 * XDG variables. Helpers near the end build gzip, PNG and captured standard error by hand.
 */
#include "core/icons/generic_file_icons.h"
#include "core/icons/generic_program_icon.h"
#include "core/icons/program_icon.h"
#include "core/icons/resolve_icon.h"
#include "desktop/xdg/desktop_icon_extractor.h"
#include "support/icon_fixtures/icon_fixtures.h"
#include "ui/qt/system/file_type_icons.h"
#include "ui/qt/system/image_file_icon.h"

#include "support/scoped_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using fixtures::Encoding;
using fixtures::ImageSpec;
using fixtures::Pattern;

constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t green = 0xFF00FF00;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t yellow = 0xFFFFFF00;

using testing::ScopedEnvironment;

// Every test here builds its extractor from test_search(), or from a search derived from it, so
// lookups stay inside dir_.
class DesktopIcons : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes running at once from sharing a
        // tree. remove_all clears anything left behind by a run that did not reach TearDown.
        dir_ = fs::temp_directory_path() / ("tavilune_icons_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "share" / "applications");
        fs::create_directories(dir_ / "bin");
        fixtures::write_icon_theme(share(), "TestTheme",
                                   {{"test-app", red}, {"mytool", green}, {"application-x-executable", blue}});
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string share() const { return (dir_ / "share").string(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // The lists are icon folders, pixmap folders, application folders, theme names and MIME data,
    // all under dir_/share.
    DesktopSearch test_search() const {
        return {{dir_ / "share" / "icons"}, {dir_ / "share" / "pixmaps"}, {dir_ / "share" / "applications"},
                {"TestTheme"}, {dir_ / "share" / "mime"}};
    }

    std::string write(const std::string& name, const fixtures::Bytes& bytes) const {
        fixtures::write_file(path(name), bytes);
        return path(name);
    }
    std::string write(const std::string& name, const std::string& text) const {
        fixtures::write_file(path(name), text);
        return path(name);
    }
    std::string write_executable(const std::string& name) const {
        const std::string file = write(name, std::string("#!/bin/sh\n"));
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }

    fs::path dir_;
    std::string own_ = "/opt/Tavilune/tavilune";
};

// Three pixels from corner to corner stand in for the whole image. This needs a side of at least
// 32.
void expect_solid(const IconHandle& icon, std::uint32_t colour) {
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixel(0, 0), colour);
    EXPECT_EQ(icon->pixel(16, 16), colour);
    EXPECT_EQ(icon->pixel(31, 31), colour);
}

// A file's type is matched without regard to case, so ".ICO" and ".DLL" are read like lower-case
// names. Index 3 of a file with three icon groups gives nothing, while -10 is still expected to
// give group 1.
TEST_F(DesktopIcons, WindowsFilesAreReadWhateverTheCaseOfTheirExtension) {
    DesktopIconExtractor extractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    fs::create_directories(dir_ / "Icons");
    const std::string ico = path("Icons/App.ICO");
    fixtures::write_ico_with_icons(ico, {{32, 32, 32, red, Pattern::solid}});
    expect_solid(extractor.extract(ico, 0), red);
    EXPECT_FALSE(extractor.extract(ico, 1));

    const std::string dll = path("Shell.DLL");
    fixtures::write_pe_with_icon_groups(dll, 3);
    expect_solid(extractor.extract(dll, 2), fixtures::icon_colour(2));
    expect_solid(extractor.extract(dll, -10), fixtures::icon_colour(1));
    EXPECT_FALSE(extractor.extract(dll, 3));

    const std::string exe = path("tool.exe");
    // PE32+ layout, with the last of twenty groups, checks that an index goes past the first few
    // groups and past the 32-bit layout.
    fixtures::write_pe_with_icon_groups(exe, 20, fixtures::PeFormat::pe32_plus);
    expect_solid(extractor.extract(exe, 19), fixtures::icon_colour(19));

    const std::string bmp = write("picture.bmp", fixtures::bmp_bytes(64, 64, 24, blue));
    EXPECT_EQ(extractor.extract(bmp, 0)->pixel(31, 31), blue);
}

// The 64-pixel PNG is scaled down and keeps its alpha, read as the top byte of each ARGB pixel.
TEST_F(DesktopIcons, ImageFilesAreFittedWithTheirTransparency) {
    DesktopIconExtractor extractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    const ImageSpec large{64, 64, 32, green, Pattern::transparent_corner, Encoding::png};
    const std::string png = write("Logo.PNG", fixtures::png_bytes(large));
    const IconHandle icon = extractor.extract(png, 0);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixel(2, 2) >> 24, 0u);
    EXPECT_EQ(icon->pixel(24, 24), green);
    EXPECT_FALSE(extractor.extract(png, 1));

    // The right half of the 16-pixel SVG is red. Once it is drawn larger, x=24 lies in that half
    // and x=4 in the empty left half, which stays transparent.
    const std::string svg = write("half.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                                                          R"(<rect x="8" y="0" width="8" height="16" fill="#ff0000"/></svg>)"));
    const IconHandle drawn = extractor.extract(svg, 0);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->pixel(24, 16), red);
    EXPECT_EQ(drawn->pixel(4, 16) >> 24, 0u);

    // In the 2x2 XPM, ' ' is None and 'b' is blue, on the diagonal. Scaled up, pixel (0,0) comes
    // from source (0,0), which is blue. Pixel (31,0) comes from source (1,0), which is
    // transparent.
    const std::string xpm = write("dot.xpm", std::string("/* XPM */\nstatic const char* dot[] = {\n\"2 2 2 1\",\n"
                                                         "\"  c None\",\n\"b c #0000FF\",\n\"b \",\n\" b\"};\n"));
    const IconHandle pixmap = extractor.extract(xpm, 0);
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->pixel(0, 0), blue);
    EXPECT_EQ(pixmap->pixel(31, 0) >> 24, 0u);
}

// An Icon value that is a path is loaded as a file. Otherwise it is a theme name, and an ".png"
// ending is stripped before the theme is searched.
TEST_F(DesktopIcons, DesktopEntryGivesItsIconByPathOrThemeName) {
    DesktopIconExtractor extractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    const std::string png = write("yellow.png", fixtures::png_bytes({32, 32, 32, yellow, Pattern::solid, Encoding::png}));
    expect_solid(extractor.extract(write("by_path.desktop", fixtures::desktop_entry_text(png, "x")), 0), yellow);
    expect_solid(extractor.extract(write("by_name.desktop", fixtures::desktop_entry_text("test-app", "x")), 0), red);
    expect_solid(extractor.extract(write("legacy.desktop", fixtures::desktop_entry_text("test-app.png", "x")), 0), red);
    EXPECT_FALSE(extractor.extract(write("unknown.desktop", fixtures::desktop_entry_text("no-such-icon", "x")), 0));
    // An entry without an Icon key gives no icon, not a fallback.
    EXPECT_FALSE(extractor.extract(write("empty.desktop", std::string("[Desktop Entry]\n")), 0));
}

// mytool.sh would match the theme's green "mytool" by its name, so getting blue shows that the
// entry running it wins.
TEST_F(DesktopIcons, ProgramGivesTheIconOfAnEntryRunningItElseItsThemeIcon) {
    DesktopIconExtractor extractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    // An entry that runs the program outranks the theme's icon of its name.
    fs::create_directories(dir_ / "bin" / "dotted");
    const std::string entry_first = write_executable("bin/mytool.sh");
    write("share/applications/run.desktop",
          fixtures::desktop_entry_text("application-x-executable", "\"" + entry_first + "\""));
    const std::string by_theme = write_executable("bin/dotted/test-app");
    write("share/applications/lost.desktop", fixtures::desktop_entry_text("no-such-icon", "\"" + by_theme + "\""));

    // The theme's "test-app" is red and reached only through the file name, since lost.desktop's
    // icon does not exist.
    expect_solid(extractor.extract(entry_first, 0), blue);
    // An entry whose icon is nowhere to be found leaves the theme to speak.
    expect_solid(extractor.extract(by_theme, 0), red);
    expect_solid(extractor.extract(write_executable("bin/mytool"), 0), green);
    // With a dot in its name too: the theme has "mytool" for "mytool.AppImage".
    expect_solid(extractor.extract(write_executable("bin/mytool.AppImage"), 0), green);
    // A program has a single icon, so index 1 gives nothing.
    EXPECT_FALSE(extractor.extract(write_executable("bin/mytool.AppImage"), 1));
}

// other.desktop names its program by a bare name and third.desktop by a quoted full path followed
// by arguments, and both are matched.
TEST_F(DesktopIcons, ProgramIsFoundByTheEntryThatRunsIt) {
    DesktopIconExtractor extractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    const std::string by_name = write_executable("bin/othertool");
    const std::string by_path = write_executable("bin/thirdtool");
    write("share/applications/other.desktop", fixtures::desktop_entry_text("test-app", "othertool %U"));
    write("share/applications/third.desktop",
          fixtures::desktop_entry_text("application-x-executable", "\"" + by_path + "\" --new-window"));
    // Entries are read in name order; one whose Exec line is malformed names no program.
    const std::string checked = write_executable("bin/checkedtool");
    // The ';' makes this Exec line malformed, so a-broken, though read first, names no program.
    // checkedtool gets b-sound's blue, not this entry's red.
    write("share/applications/a-broken.desktop", fixtures::desktop_entry_text("test-app", "checkedtool ; rm x"));
    write("share/applications/b-sound.desktop",
          fixtures::desktop_entry_text("application-x-executable", "checkedtool --name=\"a b\" %F"));
    const std::string unclosed = write_executable("bin/unclosedtool");
    write("share/applications/c-unclosed.desktop", fixtures::desktop_entry_text("test-app", "unclosedtool \"x"));

    expect_solid(extractor.extract(by_name, 0), red);
    expect_solid(extractor.extract(by_path, 0), blue);
    expect_solid(extractor.extract(checked, 0), blue);
    // The only entry for unclosedtool is malformed and the theme has no icon of that name, so
    // nothing is found.
    EXPECT_FALSE(extractor.extract(unclosed, 0));

    EXPECT_FALSE(extractor.extract(write_executable("bin/unknowntool"), 0));
    // A file that is no program is a document, whatever its name.
    const IconHandle document = extractor.extract(write("bin/mytool-data", std::string("not a program")), 0);
    // The name starts with "mytool", yet the generic document picture is expected, not the green
    // theme icon: a file that is not executable is never looked up as a program.
    ASSERT_TRUE(document);
    EXPECT_EQ(document->argb, generic_document_icon(IconImage::logical_size).argb);
}

// A theme holding the icon "sized" in some of the folders below, each folder's file a solid
// colour of its own, the image as large as the folder says (a Scale=2 folder's twice that).
struct ThemeFolder {
    const char* name;
    const char* properties;
    int pixels;  // 0: a vector image
    std::uint32_t colour;
};

// Each colour tells which folder the icon came from. The SVG ones are written as a solid fill, so
// any pixel shows it.
constexpr std::array<ThemeFolder, 8> theme_folders{{
    {"16x16/apps", "Size=16\nType=Fixed", 16, 0xFF000010},
    {"24x24/apps", "Size=24\nType=Threshold\nThreshold=4", 24, 0xFF000024},
    {"32x32/apps", "Size=32\nType=Fixed", 32, 0xFF000032},
    {"48x48/apps", "Size=48\nType=Fixed", 48, 0xFF000048},
    {"256x256/apps", "Size=256\nType=Fixed", 256, 0xFF000256},
    {"scalable/apps", "Size=16\nMinSize=8\nMaxSize=512\nType=Scalable", 0, 0xFF0000AA},
    {"small-scalable/apps", "Size=16\nMinSize=8\nMaxSize=24\nType=Scalable", 0, 0xFF0000BB},
    {"20x20@2/apps", "Size=20\nScale=2\nType=Fixed", 40, 0xFF000040},
}};

// Only names that are in theme_folders are passed, so the iterator is never end().
const ThemeFolder& folder_named(const std::string& name) {
    return *std::find_if(theme_folders.begin(), theme_folders.end(),
                         [&](const ThemeFolder& folder) { return folder.name == name; });
}

struct SizeChoice {
    std::vector<std::string> folders;
    double device_pixel_ratio;
    std::string chosen;
};

void PrintTo(const SizeChoice& choice, std::ostream* out) {
    *out << choice.device_pixel_ratio << "x of";
    for (const auto& folder : choice.folders) *out << ' ' << folder;
}

class ThemeIconSize : public DesktopIcons, public ::testing::WithParamInterface<SizeChoice> {};

// The icon is taken from the smallest fixed folder at least as large as the side. Failing that, a
// vector folder is used, and then the largest. For example, small_and_vector at ratio 1 finds 16
// and 24 too small and falls to scalable/apps, while around_32 at ratio 1 skips 24 and takes 48.
TEST_P(ThemeIconSize, SmallestLargeEnoughThenVectorThenLargest) {
    const SizeChoice& choice = GetParam();
    const fs::path theme = dir_ / "share" / "icons" / "SizedTheme";
    // Directories ends with a trailing comma. The group for each folder follows, with the
    // properties from theme_folders.
    std::string index = "[Icon Theme]\nName=SizedTheme\nDirectories=";
    for (const auto& name : choice.folders) index += name + ",";
    for (const auto& name : choice.folders) {
        const ThemeFolder& folder = folder_named(name);
        index += "\n\n[" + name + "]\n" + folder.properties;
        fs::create_directories(theme / name);
        if (folder.pixels == 0) {
            // Eight bytes hold '#', six hex digits and the terminating NUL. The mask drops the
            // alpha byte, which a CSS colour does not take.
            char fill[8];
            std::snprintf(fill, sizeof fill, "#%06x", static_cast<unsigned>(folder.colour & 0xFFFFFF));
            write("share/icons/SizedTheme/" + name + "/sized.svg",
                  std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)") +
                      "<rect width=\"16\" height=\"16\" fill=\"" + fill + "\"/></svg>");
        } else {
            fixtures::write_file((theme / name / "sized.png").string(),
                                 fixtures::png_bytes({folder.pixels, folder.pixels, 32, folder.colour, Pattern::solid,
                                                      Encoding::png}));
        }
    }
    fixtures::write_file((theme / "index.theme").string(), index + "\n");
    DesktopSearch search = test_search();
    search.themes = {"SizedTheme"};
    // The side depends only on the device pixel ratio. The chosen folder shows which side it asks
    // for: at 1.25 the 32-pixel folder is passed over while the 40-pixel images of the Scale=2
    // folder are taken instead of 48, so that side is above 32 and at most 40.
    const int side = icon_side_for(choice.device_pixel_ratio);
    DesktopIconExtractor extractor(own_, search, side, image_file_icon, file_type_icon_names);
    const IconHandle icon = extractor.extract(write("sized.desktop", fixtures::desktop_entry_text("sized", "x")), 0);
    ASSERT_TRUE(icon);
    // Whatever size the source has, the icon comes back drawn at exactly the requested side.
    EXPECT_EQ(icon->side, side);
    EXPECT_EQ(icon->pixel(side / 2, side / 2), folder_named(choice.chosen).colour);
}

// Every fixed size, from 16 to 256, plus a scalable folder.
const std::vector<std::string> every_size{"16x16/apps", "24x24/apps", "32x32/apps", "48x48/apps", "256x256/apps",
                                          "scalable/apps"};
const std::vector<std::string> small_and_vector{"16x16/apps", "24x24/apps", "scalable/apps"};
const std::vector<std::string> around_32{"24x24/apps", "48x48/apps"};
const std::vector<std::string> small_only{"16x16/apps", "24x24/apps"};

INSTANTIATE_TEST_SUITE_P(
    ByDevicePixelRatio, ThemeIconSize,
    ::testing::Values(SizeChoice{every_size, 1, "32x32/apps"}, SizeChoice{every_size, 1.25, "48x48/apps"},
                    SizeChoice{every_size, 1.5, "48x48/apps"}, SizeChoice{every_size, 2, "256x256/apps"},
                    SizeChoice{small_and_vector, 1, "scalable/apps"}, SizeChoice{small_and_vector, 2, "scalable/apps"},
                    SizeChoice{around_32, 1, "48x48/apps"}, SizeChoice{around_32, 1.25, "48x48/apps"},
                    SizeChoice{around_32, 2, "48x48/apps"}, SizeChoice{small_only, 1, "24x24/apps"},
                    SizeChoice{small_only, 1.5, "24x24/apps"},
                    // A folder of small vector images counts as its largest size beyond its range.
                    SizeChoice{{"16x16/apps", "small-scalable/apps"}, 1, "small-scalable/apps"},
                    SizeChoice{{"small-scalable/apps", "48x48/apps"}, 1, "48x48/apps"},
                    // A Scale=2 folder of 20-pixel icons holds 40-pixel images.
                    SizeChoice{{"32x32/apps", "20x20@2/apps", "48x48/apps"}, 1.25, "20x20@2/apps"},
                    SizeChoice{{"32x32/apps", "20x20@2/apps"}, 1, "32x32/apps"}));

// "winver.exe" names no file. It maps to the theme's application-x-executable (blue), and without
// any theme to the built-in generic program picture.
TEST_F(DesktopIcons, WinverIsTheGenericProgramIcon) {
    expect_solid(DesktopIconExtractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names).extract("winver.exe", 0), blue);
    const IconHandle built_in = DesktopIconExtractor(own_, DesktopSearch{}, IconImage::logical_size, image_file_icon, file_type_icon_names).extract("winver.exe", 0);
    ASSERT_TRUE(built_in);
    EXPECT_EQ(built_in->argb, generic_program_icon(IconImage::logical_size).argb);
}

// The real environment's search is used here, with whatever themes the machine has, and an icon is
// still expected.
TEST_F(DesktopIcons, WinverNeverFailsWithTheMachinesOwnSettings) {
    EXPECT_TRUE(DesktopIconExtractor(own_, desktop_search_from_environment(""), IconImage::logical_size, image_file_icon, file_type_icon_names).extract("winver.exe", 0));
}

// The extractor's own executable gives the program's built-in icon, not a theme or type icon, and
// it has only index 0.
TEST_F(DesktopIcons, OwnExecutableGivesTheProgramIcon) {
    const std::string own = write_executable("Tavilune");
    DesktopIconExtractor extractor(own, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    const IconHandle icon = extractor.extract(own, 0);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->argb, program_icon(IconImage::logical_size).argb);
    EXPECT_FALSE(extractor.extract(own, 1));
    // Not there yet, as before installation: still the program's own icon.
    EXPECT_EQ(DesktopIconExtractor(own_, DesktopSearch{}, IconImage::logical_size, image_file_icon, file_type_icon_names).extract(own_, 0)->argb, program_icon(IconImage::logical_size).argb);
}

// A window size of 15 + 16 makes zlib write a gzip wrapper, as an .svgz file holds. deflateBound
// sizes the buffer so that one Z_FINISH call completes the stream, and the result is cut to
// total_out.
std::string gzipped(const std::string& text) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Decompression bombs and oversized images, generated small: each is refused at once, before
// it is inflated or decoded, while a real compressed SVG still draws.
TEST_F(DesktopIcons, ImageBombsGiveNoIcon) {
    DesktopIconExtractor extractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    const std::string svg_start = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><!--)";
    const std::string svg_end = R"(--><rect width="16" height="16" fill="#ff0000"/></svg>)";
    const std::string small_svgz = write("small.svgz", gzipped(svg_start + std::string(1000, ' ') + svg_end));
    ASSERT_TRUE(extractor.extract(small_svgz, 0));
    EXPECT_EQ(extractor.extract(small_svgz, 0)->pixel(16, 16), red);

    // 64 MiB of blanks inside an SVG comment compress to under 100 KiB, which the ASSERT checks so
    // that the case stays a real bomb.
    const std::string bomb = gzipped(svg_start + std::string(64u * 1024 * 1024, ' ') + svg_end);
    ASSERT_LT(bomb.size(), 100u * 1024);
    EXPECT_FALSE(extractor.extract(write("bomb.svgz", bomb), 0));
    // The same bomb behind a .svg name, as a theme may hold it.
    EXPECT_FALSE(extractor.extract(write("bomb.svg", bomb), 0));
    // Half a gzip stream is truncated input and must give no icon, not a partial image.
    EXPECT_FALSE(extractor.extract(write("cut.svgz", bomb.substr(0, bomb.size() / 2)), 0));
    // Five MiB of uncompressed SVG is refused as well, so the size limit holds without
    // compression.
    EXPECT_FALSE(extractor.extract(write("huge.svg", svg_start + std::string(5u * 1024 * 1024, ' ') + svg_end), 0));

    // A PNG 1025 pixels wide is refused and one 1024 pixels wide is accepted, which puts the
    // dimension limit between the two.
    const ImageSpec wide{1025, 1, 32, green, Pattern::transparent_corner, Encoding::png};
    EXPECT_FALSE(extractor.extract(write("wide.png", fixtures::png_bytes(wide)), 0));
    const ImageSpec largest{1024, 4, 32, green, Pattern::transparent_corner, Encoding::png};
    EXPECT_TRUE(extractor.extract(write("largest.png", fixtures::png_bytes(largest)), 0));
}

// PNG stores its lengths, sizes and CRCs with the most significant byte first.
std::string big_endian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A chunk is its data length, its type, its data, and a CRC-32 over type and data together, with
// the length left out of the CRC.
std::string png_chunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return big_endian(static_cast<std::uint32_t>(data.size())) + typed + big_endian(static_cast<std::uint32_t>(crc));
}

// A PNG of 8-bit RGBA pixels, whatever its rows and its image data hold: each row is its filter
// byte and its pixels.
std::string png_file(std::uint32_t width, std::uint32_t height, const std::string& image_data) {
    // The signature is followed by one IHDR, a single IDAT holding all the image data, and IEND.
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           png_chunk("IHDR", big_endian(width) + big_endian(height) + std::string("\x08\x06\0\0\0", 5)) +
           png_chunk("IDAT", image_data) + png_chunk("IEND", "");
}

// compress() writes a zlib-wrapped stream, which is the form IDAT data takes.
std::string zlib_stream(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                       static_cast<uLong>(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

// What `action` writes on standard error: the descriptor itself, which libraries write to directly.
std::string standard_error_of(const std::function<void()>& action) {
    // Text already in the stdio buffer is flushed first so that it does not land in the capture.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    // The saved copy of descriptor 2 lets the real standard error be restored after the action.
    // dup2 then points descriptor 2 at the temporary file.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    action();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The redirected descriptor shares the temporary file's offset, so ftell gives the number of
    // bytes written. The text is then read back from the start.
    std::string text(static_cast<std::size_t>(std::ftell(capture)), '\0');
    std::rewind(capture);
    text.resize(std::fread(text.data(), 1, text.size(), capture));
    std::fclose(capture);
    return text;
}

// A button's broken icon file shows no icon, and says nothing at every start.
TEST_F(DesktopIcons, BrokenPngsGiveNoIconAndPrintNothing) {
    // One row of the 2x2 image is a zero filter byte followed by eight bytes, two pixels of four
    // bytes each. sound uses the row twice.
    const std::string red_row = std::string(1, '\0') + std::string("\xff\0\0\xff\xff\0\0\xff", 8);
    const std::string sound = png_file(2, 2, zlib_stream(red_row + red_row));
    struct Case {
        const char* what;
        std::string bytes;
        bool gives_icon;
    };
    // Cutting 20 bytes drops the 12-byte IEND chunk and the last 8 bytes of IDAT. A row with
    // filter byte 7 uses a value outside PNG's filter types.
    const Case cases[] = {
        {"a sound image", sound, true},
        {"an image cut short", sound.substr(0, sound.size() - 20), false},
        {"a row of an unknown filter", png_file(2, 2, zlib_stream(red_row + "\x07" + red_row.substr(1))), false},
        {"image data that is no zlib stream", png_file(2, 2, "not deflated at all"), false},
        {"an image of no width", png_file(0, 2, zlib_stream(red_row + red_row)), false},
    };
    DesktopIconExtractor extractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    for (const Case& c : cases) {
        const std::string file = write("icon.png", c.bytes);
        IconHandle icon;
        // Each failure must pass silently as well: decoder warnings written straight to descriptor
        // 2 would make the captured text non-empty.
        EXPECT_EQ(standard_error_of([&] { icon = extractor.extract(file, 0); }), "") << c.what;
        EXPECT_EQ(bool(icon), c.gives_icon) << c.what;
        if (icon) expect_solid(icon, red);
    }
}

// The empty name, corrupt icon and image files, and missing files all give nothing. Only index 0
// exists for a document, a folder or a URL.
TEST_F(DesktopIcons, NothingForTheEmptyNameBrokenIconSourcesMissingFilesAndPipes) {
    DesktopIconExtractor extractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    EXPECT_FALSE(extractor.extract("", 0));
    EXPECT_FALSE(extractor.extract(write("broken.ico", std::string("\0\0\1\0garbage", 11)), 0));
    EXPECT_FALSE(extractor.extract(write("broken.png", std::string("not a png")), 0));
    EXPECT_FALSE(extractor.extract(path("missing.exe"), 0));
    EXPECT_FALSE(extractor.extract(path("missing.txt"), 0));
    // A document, a folder or a URL has one icon only.
    EXPECT_FALSE(extractor.extract(write("notes.txt", std::string("hello")), 1));
    EXPECT_FALSE(extractor.extract(dir_.string(), 1));
    EXPECT_FALSE(extractor.extract("https://example.org/", 1));
    // Opening a pipe for reading would wait for a writer that never comes.
    for (const char* name : {"pipe.ico", "pipe.png", "pipe.svg", "pipe.desktop"}) {
        // Each extension sends the pipe to a different reader, and none of them may open it. A
        // pipe with no extension is checked after the loop.
        const std::string pipe = path(name);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        EXPECT_FALSE(extractor.extract(pipe, 0)) << name;
    }
    const std::string plain_pipe = path("pipe");
    ASSERT_EQ(::mkfifo(plain_pipe.c_str(), 0600), 0);
    EXPECT_FALSE(extractor.extract(plain_pipe, 0));
}

// What a button shows for a document, a folder, a web address or a program without an icon
// of its own, through a theme that has some type icons and the generic ones.
class TypeIcons : public DesktopIcons {
protected:
    // "Types" has an icon for each name in names, coloured by its index. "Bare" has no icons,
    // which leaves only the built-in pictures.
    void SetUp() override {
        DesktopIcons::SetUp();
        std::vector<std::pair<std::string, std::uint32_t>> icons;
        for (std::size_t i = 0; i < names.size(); ++i) icons.emplace_back(names[i], colour(i));
        fixtures::write_icon_theme(share(), "Types", icons);
        fixtures::write_icon_theme(share(), "Bare", {});
    }

    // The colour of the theme's icon of that name.
    static std::uint32_t colour(std::size_t index) { return fixtures::icon_colour(static_cast<int>(index)); }
    // A name not in names gives index names.size(), so only names from the list are asked for.
    std::uint32_t colour(const std::string& name) const {
        return colour(static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin()));
    }
    // The extractor goes through resolve_icon with no icon given and index 0. What shows is the
    // button's fallback chain, not extract alone.
    IconHandle shown(const std::string& theme, const std::string& command) const {
        DesktopSearch search = test_search();
        search.themes = {theme};
        DesktopIconExtractor extractor(own_, search, IconImage::logical_size, image_file_icon, file_type_icon_names);
        return resolve_icon(extractor, "", command, 0, own_);
    }

    const std::vector<std::string> names{"text-plain",        "application-pdf",      "text-x-generic",
                                         "image-x-generic",   "x-office-document",    "application-x-generic",
                                         "package-x-generic", "folder",               "web-browser",
                                         "application-x-executable"};
};

// A file's type comes from its name, or from its content when the name says nothing. An icon the
// theme lacks falls back to a generic one: Markdown gets text-x-generic. A missing file and a
// pipe, which is never opened, both get the program icon.
TEST_F(TypeIcons, EachKindShowsTheThemesIconOfItsTypeElseTheGenericOne) {
    const std::string executable = write_executable("bin/no-icon-of-its-own");
    const std::string pipe = path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string command;
        std::string icon;
    };
    const Case cases[] = {
        {"a text file", write("notes.txt", std::string("hello\n")), "text-plain"},
        {"a PDF", write("report.pdf", std::string("%PDF-1.4\n")), "application-pdf"},
        {"Markdown, which the theme has no icon for", write("readme.md", std::string("# Title\n")), "text-x-generic"},
        {"a JPEG photo", write("photo.jpg", std::string("\xff\xd8\xff\xe0", 4)), "image-x-generic"},
        {"an OpenDocument text", write("letter.odt", std::string("PK")), "x-office-document"},
        {"a compressed archive", write("backup.tar.gz", std::string("\x1f\x8b", 2)), "package-x-generic"},
        {"text whose name says nothing", write("notes", std::string("plain words\n")), "text-plain"},
        {"bytes whose name says nothing", write("blob", std::string("\0\1\2\3\xff", 5)), "application-x-generic"},
        {"a folder", path("bin"), "folder"},
        {"a web address", "https://example.org/docs/", "web-browser"},
        {"a mail address", "mailto:someone@example.org", "web-browser"},
        {"a program without an icon of its own", executable, "application-x-executable"},
        {"a file that is not there", path("gone.txt"), "application-x-executable"},
        {"a pipe, never opened", pipe, "application-x-executable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_solid(shown("Types", c.command), colour(c.icon));
    }
}

// Without theme icons, resolve_icon still gives the built-in picture for each of the three kinds.
TEST_F(TypeIcons, WithoutThemeIconsADocumentAFolderAndAUrlShowPicturesOfTheirOwn) {
    const std::pair<std::string, IconImage> cases[] = {
        {write("notes.txt", std::string("hello\n")), generic_document_icon(IconImage::logical_size)},
        {path("bin"), generic_folder_icon(IconImage::logical_size)},
        {"https://example.org/", generic_web_icon(IconImage::logical_size)},
    };
    for (const auto& [command, picture] : cases) {
        const IconHandle icon = shown("Bare", command);
        ASSERT_TRUE(icon) << command;
        EXPECT_EQ(icon->argb, picture.argb) << command;
    }
    // A file of a URL's name is a file.
    fs::create_directories(dir_ / "cwd");
    // "https:notes" exists as a relative file only in dir_/cwd, so the working directory is
    // switched there. It is put back before the check because it is shared by the whole process.
    const std::string here = fs::current_path().string();
    fs::current_path(dir_ / "cwd");
    write("cwd/https:notes", std::string("hello\n"));
    const IconHandle file = shown("Types", "https:notes");
    fs::current_path(here);
    expect_solid(file, colour("text-plain"));
}

// names_icon_source says whether a command can name an icon: anything that exists, any URL, and an
// icon-file name even when the file is missing.
TEST_F(TypeIcons, EverythingThatExistsOrIsAUrlNamesAnIconSource) {
    DesktopIconExtractor extractor(own_, test_search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    EXPECT_TRUE(extractor.names_icon_source(write("notes.txt", std::string("hello"))));
    EXPECT_TRUE(extractor.names_icon_source(dir_.string()));
    EXPECT_TRUE(extractor.names_icon_source("https://example.org"));
    EXPECT_TRUE(extractor.names_icon_source(path("missing.ico")));
    EXPECT_FALSE(extractor.names_icon_source(path("missing.txt")));
    // A Windows drive path is neither a URL nor an existing file.
    EXPECT_FALSE(extractor.names_icon_source("C:\\notes.txt"));
    EXPECT_FALSE(extractor.names_icon_source(""));
}

// Three themes share the icon "shared" in different colours, so its colour tells which theme was
// searched first.
class EnvironmentThemes : public DesktopIcons {
protected:
    void SetUp() override {
        DesktopIcons::SetUp();
        fixtures::write_icon_theme(share(), "Adwaita", {{"shared", red}});
        fixtures::write_icon_theme(share(), "hicolor", {{"shared", green}, {"only-hicolor", blue}});
        fixtures::write_icon_theme(share(), "MyTheme", {{"shared", yellow}});
    }

    IconHandle theme_icon(const std::string& desktop_theme, const std::string& name) {
        // XDG_DATA_DIRS points at the test's share folder alone. XDG_DATA_HOME and HOME point at
        // folders that do not exist, which keeps the user's own themes out of the search.
        const ScopedEnvironment data_dirs("XDG_DATA_DIRS", share());
        const ScopedEnvironment data_home("XDG_DATA_HOME", path("home-data"));
        const ScopedEnvironment home("HOME", path("home"));
        DesktopIconExtractor extractor(own_, desktop_search_from_environment(desktop_theme), IconImage::logical_size, image_file_icon, file_type_icon_names);
        return extractor.extract(write("look.desktop", fixtures::desktop_entry_text(name, "x")), 0);
    }
};

TEST_F(EnvironmentThemes, WithoutADesktopThemeAdwaitaComesBeforeHicolor) {
    expect_solid(theme_icon("", "shared"), red);
    expect_solid(theme_icon("", "only-hicolor"), blue);
    // Naming hicolor as the desktop theme does not move it ahead of Adwaita.
    expect_solid(theme_icon("hicolor", "shared"), red);
}

// The desktop theme is searched first, and hicolor still supplies what it lacks.
TEST_F(EnvironmentThemes, TheDesktopsThemeComesFirst) {
    expect_solid(theme_icon("MyTheme", "shared"), yellow);
    expect_solid(theme_icon("MyTheme", "only-hicolor"), blue);
}

// Child lists hicolor in Inherits, so hicolor is searched right after Child and ahead of Adwaita.
// "shared" therefore comes out green, not red.
TEST_F(EnvironmentThemes, InheritedThemesComeRightAfterTheirChild) {
    fixtures::write_icon_theme(share(), "Child", {{"child-only", yellow}});
    fixtures::write_file(path("share/icons/Child/index.theme"),
                         std::string("[Icon Theme]\nName=Child\nInherits=hicolor\nDirectories=32x32/apps\n\n"
                                     "[32x32/apps]\nSize=32\nType=Fixed\n"));
    expect_solid(theme_icon("Child", "child-only"), yellow);
    expect_solid(theme_icon("Child", "shared"), green);
}

}  // namespace
}  // namespace tavilune
