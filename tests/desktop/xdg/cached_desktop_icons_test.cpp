// The cache over the real icon service: what the theme lookup, the desktop entries and the
// application entries consulted is what the cache checks.
#include "cache_test_support.h"
#include "desktop/xdg/cached_icon_extractor.h"
#include "desktop/xdg/desktop_icon_extractor.h"
#include "desktop/xdg/desktop_search.h"
#include "core/icons/generic_file_icons.h"
#include "support/icon_fixtures/icon_fixtures.h"
#include "support/mime_folders.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"
#include "ui/qt/system/file_type_icons.h"
#include "ui/qt/system/image_file_icon.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using testing::clock_an_hour_ahead;
using testing::CountingSource;

// Opaque colours as 0xAARRGGBB values, the form that pixel() and argb are compared in.
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t green = 0xFF00FF00;
constexpr std::uint32_t blue = 0xFF0000FF;

// A user's icon folder and a system one, where the theme "Chosen" (the desktop's, empty at
// first) comes before "Base", which has "app-icon" in red; a desktop entry with that icon, a
// program, and an icon name only the loose pixmaps could have.
class Desktop {
public:
    // Base gets app-icon in red while Chosen stays empty, so a lookup through Chosen first falls
    // through to Base. The pixmaps and applications folders exist but start empty.
    Desktop() {
        fixtures::write_icon_theme(system_share(), "Base", {{"app-icon", red}});
        fixtures::write_icon_theme(system_share(), "Chosen", {});
        fs::create_directories(dir.path() / "home" / "icons");
        fs::create_directories(dir.path() / "system" / "pixmaps");
        entry = write("entries/app.desktop", fixtures::desktop_entry_text("app-icon", "true"));
        pixmap_entry = write("entries/loose.desktop", fixtures::desktop_entry_text("loose-icon", "true"));
        program = write("bin/tool", "#!/bin/sh\n");
        // Replacing the permissions with owner_all leaves the script readable, writable and
        // executable by its owner alone.
        fs::permissions(program, fs::perms::owner_all);
        fs::create_directories(dir.path() / "system" / "applications");
    }

    std::string system_share() const { return (dir.path() / "system").string(); }
    std::string write(const std::string& relative, const std::string& text) const {
        fs::create_directories((dir.path() / relative).parent_path());
        fixtures::write_file((dir.path() / relative).string(), text);
        return (dir.path() / relative).string();
    }
    void write_png(const std::string& relative, std::uint32_t colour) const {
        fs::create_directories((dir.path() / relative).parent_path());
        fixtures::write_file((dir.path() / relative).string(),
                             fixtures::png_bytes({32, 32, 32, colour, fixtures::Pattern::solid, fixtures::Encoding::png}));
    }

    // Icon folders are searched user before system, and themes first_theme before Base. The mime
    // folder under system is the only type database.
    DesktopSearch search(const std::string& first_theme = "Chosen") const {
        return {{dir.path() / "home" / "icons", dir.path() / "system" / "icons"},
                {dir.path() / "system" / "pixmaps"},
                {dir.path() / "system" / "applications"},
                {first_theme, "Base"},
                {dir.path() / "system" / "mime"}};
    }
    std::vector<std::string> sources() const { return {entry, pixmap_entry, program}; }

    testing::TemporaryDirectory dir;
    std::string entry;
    std::string pixmap_entry;
    std::string program;
    // This initializer reads dir, which is declared above it and so is already constructed.
    std::string cache_file = (dir.path() / "cache" / "icons.cache").string();
    // Passed as the service's own path. Nothing is ever written there.
    std::string own = "/opt/tavilune/tavilune";
};

// Every source's icon through the cache, with how many the service had to make.
struct Outcome {
    std::vector<IconHandle> icons;
    int made = 0;
};
// Each call builds a new service and cache over the same cache file, as a new start of the program
// would, so what one run saves is what the next reads. made counts only the requests that got past
// the cache.
Outcome run(const Desktop& desktop, const std::string& first_theme = "Chosen") {
    DesktopIconExtractor service(desktop.own, desktop.search(first_theme), IconImage::logical_size, image_file_icon, file_type_icon_names);
    CountingSource counted(service);
    // first_theme serves as the cache's context as well as the search's first theme. The clock an
    // hour ahead lets files written just now count as settled.
    CachedIconExtractor cache(counted, desktop.cache_file, first_theme, clock_an_hour_ahead);
    Outcome outcome;
    for (const std::string& source : desktop.sources()) outcome.icons.push_back(cache.extract(source, 0));
    cache.save();
    outcome.made = counted.calls;
    return outcome;
}

// The service alone, with no cache, gives the icons that a correct cache must match.
std::vector<IconHandle> uncached(const Desktop& desktop, const std::string& first_theme = "Chosen") {
    DesktopIconExtractor service(desktop.own, desktop.search(first_theme), IconImage::logical_size, image_file_icon, file_type_icon_names);
    std::vector<IconHandle> icons;
    for (const std::string& source : desktop.sources()) icons.push_back(service.extract(source, 0));
    return icons;
}

void expect_same_icons(const std::vector<IconHandle>& actual, const std::vector<IconHandle>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Presence must match before pixels are compared, and the index is reported on failure.
        ASSERT_EQ(bool(actual[i]), bool(expected[i])) << i;
        if (expected[i]) {
            EXPECT_EQ(actual[i]->argb, expected[i]->argb) << i;
        }
    }
}

TEST(CachedDesktopIcons, AnUnchangedDesktopGivesEveryIconFromTheCache) {
    const Desktop desktop;
    const Outcome first = run(desktop);
    // There are three sources, so a run over an empty cache asks the service three times.
    EXPECT_EQ(first.made, 3);
    ASSERT_TRUE(first.icons[0]);
    EXPECT_EQ(first.icons[0]->pixel(16, 16), red);
    const Outcome second = run(desktop);
    // Nothing changed on disk, so every icon comes from the file saved by the first run.
    EXPECT_EQ(second.made, 0);
    expect_same_icons(second.icons, uncached(desktop));
}

TEST(CachedDesktopIcons, WhateverTheLookupConsultedChangingGivesTheNewIcon) {
    struct Case {
        const char* what;
        std::function<void(const Desktop&)> change;
        std::string first_theme = "Chosen";
    };
    const std::vector<Case> cases = {
        {"the icon is added to the theme searched first",
         [](const Desktop& d) { d.write_png("system/icons/Chosen/32x32/apps/app-icon.png", green); }},
        {"the theme appears in the user's icon folder, searched before the system's",
         [](const Desktop& d) { d.write_png("home/icons/Base/32x32/apps/app-icon.png", blue); }},
        {"the theme's image is redrawn", [](const Desktop& d) { d.write_png("system/icons/Base/32x32/apps/app-icon.png", blue); }},
        {"the theme's index no longer lists the folder",
         [](const Desktop& d) { d.write("system/icons/Base/index.theme", "[Icon Theme]\nName=Base\nDirectories=\n"); }},
        {"the entry names another icon",
         [](const Desktop& d) { d.write("entries/app.desktop", fixtures::desktop_entry_text("loose-icon", "true")); }},
        {"a loose pixmap appears for a name no theme has",
         [](const Desktop& d) { d.write_png("system/pixmaps/loose-icon.png", green); }},
        {"an application entry that runs the program appears",
         [](const Desktop& d) {
             d.write("system/applications/tool.desktop", fixtures::desktop_entry_text("app-icon", d.program));
         }},
        {"the desktop names another theme", [](const Desktop& d) { fixtures::write_icon_theme(d.system_share(), "Other", {{"app-icon", green}}); },
         "Other"},
    };
    // Each case starts from a new desktop and a cache filled before the change, so only that one
    // change can force a remake.
    for (const Case& change : cases) {
        SCOPED_TRACE(change.what);
        const Desktop desktop;
        const Outcome before = run(desktop);
        change.change(desktop);
        // For the theme case first_theme is Other, so both the expected icons and the rerun use
        // the new theme and the new context.
        const std::vector<IconHandle> expected = uncached(desktop, change.first_theme);
        // A change that left every icon as it was would let a stale cache pass unnoticed. So each
        // case must first be shown to alter at least one icon.
        bool differs = false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            differs |= bool(expected[i]) != bool(before.icons[i]) ||
                       (expected[i] && expected[i]->argb != before.icons[i]->argb);
        ASSERT_TRUE(differs) << "the change must change an icon";
        // At least one request must reach the service, and the result must equal the uncached
        // icons after the change.
        const Outcome after = run(desktop, change.first_theme);
        EXPECT_GT(after.made, 0);
        expect_same_icons(after.icons, expected);
    }
}

// Documents, folders and web addresses are kept by their name like every other source, and
// made anew when their file, the type database or the theme's icon of their type changes.
TEST(CachedDesktopIcons, TypeIconsAreKeptUntilTheFileTheTypesOrTheThemeChange) {
    const Desktop desktop;
    fixtures::write_icon_theme(desktop.system_share(), "Base",
                               {{"text-x-generic", red}, {"application-x-generic", green}, {"folder", blue},
                                {"web-browser", red}});
    const std::string notes = desktop.write("documents/notes", "plain words\n");
    // A plain text file, a folder and a web address: three kinds of source that get type icons
    // rather than named ones.
    const std::vector<std::string> sources{notes, (desktop.dir.path() / "documents").string(), "https://example.org/"};
    const DesktopSearch search = desktop.search();
    const auto run_types = [&] {
        DesktopIconExtractor service(desktop.own, search, IconImage::logical_size, image_file_icon, file_type_icon_names);
        CountingSource counted(service);
        CachedIconExtractor cache(counted, desktop.cache_file, "Chosen", clock_an_hour_ahead);
        Outcome outcome;
        for (const std::string& source : sources) outcome.icons.push_back(cache.extract(source, 0));
        cache.save();
        outcome.made = counted.calls;
        return outcome;
    };
    // A missing icon reads as 0, which differs from every opaque colour above.
    const auto colour_of = [](const IconHandle& icon) { return icon ? icon->pixel(16, 16) : 0u; };

    Outcome outcome = run_types();
    // Each source is made once. By the colours assigned above, the document shows red, the folder
    // blue and the web address red.
    EXPECT_EQ(outcome.made, 3);
    EXPECT_EQ(colour_of(outcome.icons[0]), red);
    EXPECT_EQ(colour_of(outcome.icons[1]), blue);
    EXPECT_EQ(colour_of(outcome.icons[2]), red);
    // A run with nothing changed makes no icon.
    EXPECT_EQ(run_types().made, 0);

    // Binary bytes change the document's detected type to the one drawn in green. Only one icon is
    // made again, the document's.
    desktop.write("documents/notes", std::string("\0\1\2\xff", 4));
    outcome = run_types();
    EXPECT_EQ(outcome.made, 1) << "the document alone";
    EXPECT_EQ(colour_of(outcome.icons[0]), green);

    // Adding a glob rule to the type database makes exactly one of the three icons again.
    desktop.write("system/mime/globs2", "50:text/plain:notes\n");
    EXPECT_EQ(run_types().made, 1);

    // A web-browser icon in Chosen, searched before Base, makes all three icons again, and the
    // address now shows green.
    desktop.write_png("system/icons/Chosen/32x32/apps/web-browser.png", green);
    outcome = run_types();
    EXPECT_EQ(outcome.made, 3);
    EXPECT_EQ(colour_of(outcome.icons[2]), green);
}


// A type database repaired in place, its folder untouched, as a copy over the damaged cache
// leaves it: the document shows its type's icon again.
TEST(CachedDesktopIcons, ADocumentShowsItsTypeAgainOnceTheDamagedCacheIsRepaired) {
    const Desktop desktop;
    fixtures::write_icon_theme(desktop.system_share(), "Base", {{"tavilune-notes", red}});
    const fs::path home = desktop.dir.path() / "home";
    // Points the user data folder at home for this test only, so the type database is built and
    // read there.
    const testing::ScopedEnvironment data_home("XDG_DATA_HOME", home.string());
    ASSERT_TRUE(testing::make_mime_folder(home / "mime"));
    // Keeps the intact cache bytes so they can be restored in place later.
    const std::string sound_cache = testing::read_bytes(home / "mime" / "mime.cache");
    // Cutting the cache to its first 100 bytes damages it without adding or removing any file in
    // its folder.
    testing::write_bytes(home / "mime" / "mime.cache", sound_cache.substr(0, 100));
    const std::string notes = desktop.write("documents/notes.tvn", "notes\n");
    DesktopSearch search = desktop.search();
    // The search reads types from the user's folder alone.
    search.mime_dirs = {home / "mime"};
    const auto icon_of_notes = [&] {
        DesktopIconExtractor service(desktop.own, search, IconImage::logical_size, image_file_icon, file_type_icon_names);
        CachedIconExtractor cache(service, desktop.cache_file, "Chosen", clock_an_hour_ahead);
        const IconHandle icon = cache.extract(notes, 0);
        cache.save();
        return icon;
    };

    // With the damaged database, the document falls back to the generic document icon.
    const IconHandle damaged = icon_of_notes();
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->argb, generic_document_icon(IconImage::logical_size).argb);
    // Only the file's bytes change, not the folder's entries, so the cache must notice the file
    // itself to make the icon again.
    testing::write_bytes(home / "mime" / "mime.cache", sound_cache);
    const IconHandle repaired = icon_of_notes();
    ASSERT_TRUE(repaired);
    // Red is the theme's tavilune-notes icon written above, so the document's type was found
    // again.
    EXPECT_EQ(repaired->pixel(16, 16), red);
}

}  // namespace
}  // namespace tavilune
