/*
 * Tests CachedIconExtractor against a FolderSource whose colours come from a file's bytes, the
 * icon number and the names in a theme folder, so any change to those changes the expected icon. A
 * Scene sets up the files and builds runs. Each run is a fresh source, CountingSource and cache
 * over the same cache file, so one run's save is the next run's starting point. The count of
 * source calls shows what the cache served. Cases cover reuse, invalidation, changes during a run,
 * damaged files, the settle clock, unusable or unsafe folders, leftover temporary files, one file
 * per context and when the file is rewritten.
 */
#include "cache_test_support.h"
#include "desktop/xdg/cached_icon_extractor.h"
#include "desktop/xdg/icon_cache_location.h"
#include "os/posix/posix_file_stamp.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using testing::clock_an_hour_ahead;
using testing::CountingSource;
using testing::read_bytes;
using testing::TemporaryDirectory;
using testing::write_bytes;

// A source whose icon is a colour drawn from the file's bytes, the icon number and the names
// in the folders every icon also depends on; a missing file has no icon.
class FolderSource : public ConsultingIconExtractor {
public:
    explicit FolderSource(std::vector<fs::path> folders) : folders_(std::move(folders)) {}

    bool names_icon_source(const std::string&) override { return true; }

    IconHandle extract_consulting(const std::string& file, int icon_number, ConsultedFiles& consulted) override {
        // Lists the file and every folder as consulted before checking that the file exists. So
        // even a missing file's empty result depends on them and is made again if the file
        // appears.
        consulted.push_back(file);
        consulted.insert(consulted.end(), folders_.begin(), folders_.end());
        std::error_code error;
        if (!fs::is_regular_file(file, error)) return {};
        // The colour's input joins the file's bytes, a '#', the icon number and each folder's
        // entry names.
        std::string seen = read_bytes(file) + '#' + std::to_string(icon_number);
        for (const auto& folder : folders_)
            for (const auto& entry : fs::directory_iterator(folder, error)) seen += entry.path().filename().string();
        auto icon = std::make_shared<IconImage>(4);
        // Only the hash's low 24 bits go into the colour, under full alpha. A change to any input
        // therefore changes the colour unless the hash collides.
        icon->fill(0, 0, 4, 4, 0xFF000000 | static_cast<std::uint32_t>(std::hash<std::string>{}(seen) & 0xFFFFFF));
        return icon;
    }

private:
    std::vector<fs::path> folders_;
};

// An icon file and a folder of a theme in a scratch directory, and a cache beside them.
class Scene {
public:
    // The icon file holds three bytes. The cache sits two folders below the scratch directory, so
    // the creation of both folders and their modes can be checked.
    Scene() {
        icon = dir.write("icons/app.ico", "red");
        folder = dir.make_folder("theme/32x32");
        dir.write("theme/32x32/a.png");
        cache_file = (dir.path() / "cache" / "tavilune" / "icons.cache").string();
    }

    // One run of the bar: the cache over a counting source, in `context`.
    struct Run {
        // Members are built in declaration order: counted wraps source and cache wraps counted.
        // Reordering them would hand out references to objects not yet built.
        Run(const Scene& scene, const std::string& context, CachedIconExtractor::Clock clock)
            : source({scene.folder}), counted(source), cache(counted, scene.cache_file, context, std::move(clock)) {}
        FolderSource source;
        CountingSource counted;
        CachedIconExtractor cache;
    };
    // Returned through unique_ptr because Run's members refer to one another and must not be
    // copied or moved.
    std::unique_ptr<Run> run(const std::string& context = "context",
                             CachedIconExtractor::Clock clock = clock_an_hour_ahead) const {
        return std::make_unique<Run>(*this, context, std::move(clock));
    }

    // The icon as the source makes it now, without any cache.
    IconHandle fresh(const std::string& file, int icon_number = 0) const {
        // A new FolderSource over the same folder, with no cache, gives the reference icon.
        return FolderSource({folder}).extract(file, icon_number);
    }

    // A run that extracts the icon file's icons 0 and 1 and a missing file's, then saves.
    void fill_cache() const {
        const auto first = run();
        first->cache.extract(icon, 0);
        first->cache.extract(icon, 1);
        // This file is never created, so the cache also holds a no-icon result.
        first->cache.extract(missing(), 0);
        first->cache.save();
    }
    std::string missing() const { return (dir.path() / "icons" / "gone.png").string(); }

    TemporaryDirectory dir;
    std::string icon;
    fs::path folder;
    std::string cache_file;
};

void expect_same_icon(const IconHandle& actual, const IconHandle& expected) {
    ASSERT_EQ(bool(actual), bool(expected));
    if (expected) {
        EXPECT_EQ(actual->argb, expected->argb);
    }
}

void set_modified_time(const std::string& path, std::int64_t seconds) {
    // Sets both access and modification times to whole seconds, with nanoseconds zero.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(IconCache, ALaterRunTakesEveryIconFromTheFileWithoutAskingTheSource) {
    const Scene scene;
    scene.fill_cache();
    const auto second = scene.run();
    expect_same_icon(second->cache.extract(scene.icon, 0), scene.fresh(scene.icon, 0));
    expect_same_icon(second->cache.extract(scene.icon, 1), scene.fresh(scene.icon, 1));
    // "No icon" is kept too: the file without one is not looked at again.
    EXPECT_FALSE(second->cache.extract(scene.missing(), 0));
    // Neither the two icons nor the no-icon result reached the source.
    EXPECT_EQ(second->counted.calls, 0);
    // An icon it never made is made once, then shared.
    const IconHandle other = second->cache.extract(scene.icon, 2);
    // The very same handle comes back for the second request, not just equal pixels.
    EXPECT_EQ(second->cache.extract(scene.icon, 2), other);
    EXPECT_EQ(second->counted.calls, 1);
}

TEST(IconCache, AnyChangeToWhatAnIconDependsOnMakesItAgain) {
    struct Case {
        const char* what;
        std::function<void(const Scene&)> change;
        std::string context = "context";
    };
    const std::vector<Case> cases = {
        {"the file grows", [](const Scene& s) { write_bytes(s.icon, "red, then blue"); }},
        {"the file's time moves, bytes alike", [](const Scene& s) { set_modified_time(s.icon, 1'000'000'000); }},
        {"the file is removed", [](const Scene& s) { fs::remove(s.icon); }},
        {"another file of the same size and time is renamed over it",
         [](const Scene& s) {
             // This file has the same size as "red" and is given the original's modification
             // second before being renamed over it.
             const std::string other = s.dir.write("icons/other.ico", "blu");
             struct stat status {};
             ::stat(s.icon.c_str(), &status);
             set_modified_time(other, status.st_mtim.tv_sec);
             fs::rename(other, s.icon);
         }},
        {"an icon is added to a folder it depends on", [](const Scene& s) { s.dir.write("theme/32x32/b.png"); }},
        {"a folder it depends on is removed", [](const Scene& s) { fs::remove_all(s.folder); }},
        {"the context differs (another theme, another side)", [](const Scene&) {}, "another context"},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.what);
        const Scene scene;
        scene.fill_cache();
        const IconHandle before = scene.fresh(scene.icon);
        change.change(scene);
        const auto second = scene.run(change.context);
        const IconHandle after = second->cache.extract(scene.icon, 0);
        // Only icon 0 is asked for, so exactly one request reaches the source.
        EXPECT_EQ(second->counted.calls, 1);
        expect_same_icon(after, scene.fresh(scene.icon));
        // The new outcome is what the next run finds.
        second->cache.save();
        // The third run, after the save, must get the icon made again from the file.
        const auto third = scene.run(change.context);
        expect_same_icon(third->cache.extract(scene.icon, 0), after);
        EXPECT_EQ(third->counted.calls, 0);
    }
}

TEST(IconCache, AFileChangedWhileTheBarRunsIsReadAgainAndNotKept) {
    const Scene scene;
    scene.fill_cache();
    const auto running = scene.run();
    const IconHandle before = running->cache.extract(scene.icon, 0);
    // Within a run, a second request returns the same handle without calling the source.
    EXPECT_EQ(running->cache.extract(scene.icon, 0), before);
    EXPECT_EQ(running->counted.calls, 0);

    write_bytes(scene.icon, "redrawn in blue");
    // After the file changes mid-run, each request goes to the source again: two requests make two
    // calls.
    expect_same_icon(running->cache.extract(scene.icon, 0), scene.fresh(scene.icon));
    expect_same_icon(running->cache.extract(scene.icon, 0), scene.fresh(scene.icon));
    EXPECT_EQ(running->counted.calls, 2);
    running->cache.save();

    // The next run sees the redrawn file, made once and kept again.
    const auto next = scene.run();
    expect_same_icon(next->cache.extract(scene.icon, 0), scene.fresh(scene.icon));
    // The save above did not keep the redrawn icon, so the next run makes it once.
    EXPECT_EQ(next->counted.calls, 1);
}

TEST(IconCache, ADamagedOrForeignCacheFileIsRebuiltAndNeverTrusted) {
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
    };
    const std::vector<Case> cases = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut in half", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"cut short by one byte", [](std::string bytes) { return bytes.substr(0, bytes.size() - 1); }},
        {"one byte longer", [](std::string bytes) { return bytes + 'x'; }},
        {"random bytes",
         [](std::string bytes) {
             // A fixed seed makes the random bytes the same on every run of the test.
             std::mt19937 random(15);
             for (char& byte : bytes) byte = static_cast<char>(random());
             return bytes;
         }},
        {"another magic", [](std::string bytes) { return bytes.replace(0, 4, "\x89PNG"); }},
        {"another version", [](std::string bytes) { return bytes[8] ^= 0x01, bytes; }},
        {"a wrong checksum", [](std::string bytes) { return bytes[12] ^= 0x01, bytes; }},
        {"a byte near the end changed", [](std::string bytes) { return bytes[bytes.size() - 2] ^= 0x01, bytes; }},
    };
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.what);
        const Scene scene;
        scene.fill_cache();
        // The damage is applied to the saved file before a new run opens it.
        write_bytes(scene.cache_file, damage.damage(read_bytes(scene.cache_file)));
        const auto second = scene.run();
        expect_same_icon(second->cache.extract(scene.icon, 0), scene.fresh(scene.icon));
        // One call here means no icon was taken from the damaged file.
        EXPECT_EQ(second->counted.calls, 1);
        second->cache.save();
        const auto third = scene.run();
        expect_same_icon(third->cache.extract(scene.icon, 0), scene.fresh(scene.icon));
        // The rebuilt file saved by the second run serves the third with no calls.
        EXPECT_EQ(third->counted.calls, 0);
    }
}

TEST(IconCache, AnIconThatDependsOnAFileChangedJustBeforeIsNotKept) {
    const Scene scene;
    // By the real clock the scene was written a moment ago: it may still be changing.
    const auto first = scene.run("context", CachedIconExtractor::wall_clock_ns);
    first->cache.extract(scene.icon, 0);
    first->cache.save();
    const auto second = scene.run();
    second->cache.extract(scene.icon, 0);
    EXPECT_EQ(second->counted.calls, 1);
}

TEST(IconCache, WithoutAUsableCacheFolderEveryIconStillComes) {
    const Scene scene;
    const std::string plain_file = scene.dir.write("plain");
    // An empty path and a path below a regular file both leave no usable cache folder.
    for (const std::string& cache_file : {std::string(), plain_file + "/tavilune/icons.cache"}) {
        SCOPED_TRACE(cache_file);
        for (int run = 0; run < 2; ++run) {
            FolderSource source({scene.folder});
            CountingSource counted(source);
            CachedIconExtractor cache(counted, cache_file, "context", clock_an_hour_ahead);
            expect_same_icon(cache.extract(scene.icon, 0), scene.fresh(scene.icon));
            cache.save();
            // Each of the two runs asks the source once, so nothing survives from one run to the
            // next.
            EXPECT_EQ(counted.calls, 1);
        }
    }
    // The regular file was neither turned into a folder nor written to.
    EXPECT_EQ(read_bytes(plain_file), "");
}

// Whoever else could put a file into the folder could give this user's bar any icon: a
// folder open to others, or a link to a folder, is neither read nor written.
TEST(IconCache, AFolderOpenToOthersOrALinkToOneIsNeverUsed) {
    const Scene scene;
    const std::string elsewhere = scene.dir.make_folder("elsewhere");
    // The link's target is private, so only its being a link keeps it from use.
    fs::permissions(elsewhere, fs::perms::owner_all);
    const struct {
        const char* what;
        std::function<std::string()> make;  // gives the cache folder
    } cases[] = {
        {"open to all",
         [&] {
             const std::string folder = scene.dir.make_folder("open");
             // perms::all opens the folder to group and others for reading, writing and search.
             fs::permissions(folder, fs::perms::all);
             return folder;
         }},
        {"a link to a private folder",
         [&] {
             fs::create_directory_symlink(elsewhere, scene.dir.path() / "link");
             return (scene.dir.path() / "link").string();
         }},
    };
    for (const auto& c : cases) {
        const std::string cache_file = c.make() + "/icons.cache";
        // What the other one left there, made from what this user's files held before.
        {
            FolderSource source({scene.folder});
            CountingSource counted(source);
            // A valid cache for the current files is made at a private path and then copied in. So
            // only the folder can be the reason to refuse it.
            CachedIconExtractor honest(counted, (scene.dir.path() / "own" / "icons.cache").string(), "context",
                                       clock_an_hour_ahead);
            honest.extract(scene.icon, 0);
            honest.save();
            fs::copy_file(scene.dir.path() / "own" / "icons.cache", cache_file);
        }
        const auto planted = read_bytes(cache_file);
        FolderSource source({scene.folder});
        CountingSource counted(source);
        CachedIconExtractor cache(counted, cache_file, "context", clock_an_hour_ahead);
        cache.extract(scene.icon, 0);
        cache.extract(scene.icon, 1);
        cache.save();
        // Both requests reach the source, including icon 0, which the planted file holds.
        EXPECT_EQ(counted.calls, 2) << c.what << ": nothing is taken from the file";
        // The planted bytes are left exactly as they were.
        EXPECT_EQ(read_bytes(cache_file), planted) << c.what << ": nothing is written";
        // Removes the private cache so the next case makes its own.
        fs::remove_all(scene.dir.path() / "own");
    }
}

// A run killed while it wrote left its temporary file: the next run removes it.
TEST(IconCache, WhatAKilledWriterLeftIsRemoved) {
    const Scene scene;
    scene.fill_cache();
    // The leftover is named with a dot, the cache file's name, a suffix and .tmp, and sits beside
    // the cache file.
    const fs::path leftover = fs::path(scene.cache_file).parent_path() / ".icons.cache.Ab12Cd.tmp";
    write_bytes(leftover, "half of a cache");
    // A run that extracts nothing and never saves is enough to remove it.
    scene.run();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(scene.cache_file));
}

// Two copies of the program of other builds keep their caches side by side: starting one
// after the other rewrites neither.
TEST(IconCache, EachContextKeepsAFileOfItsOwn) {
    const Scene scene;
    // Both contexts' files live in this one folder.
    const std::string folder = (scene.dir.path() / "cache" / "tavilune").string() + "/";
    const auto start = [&](const std::string& context) {
        FolderSource source({scene.folder});
        CountingSource counted(source);
        CachedIconExtractor cache(counted, icon_cache_file(folder, context), context, clock_an_hour_ahead);
        cache.extract(scene.icon, 0);
        cache.save();
        return counted.calls;
    };
    EXPECT_EQ(start("installed build"), 1);
    EXPECT_EQ(start("portable build"), 1);
    // Stamps are taken after each context has saved once.
    const auto installed = stamp_of(icon_cache_file(folder, "installed build"));
    const auto portable = stamp_of(icon_cache_file(folder, "portable build"));
    // Started alternately twice, each context finds its own icon, and neither file's stamp
    // changes.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(start("installed build"), 0);
        EXPECT_EQ(start("portable build"), 0);
    }
    EXPECT_EQ(stamp_of(icon_cache_file(folder, "installed build")), installed);
    EXPECT_EQ(stamp_of(icon_cache_file(folder, "portable build")), portable);
}

TEST(IconCache, TheFileIsPrivateAndRewrittenOnlyWhenWhatWasUsedChanged) {
    const Scene scene;
    scene.fill_cache();
    for (const fs::path& folder : {fs::path(scene.cache_file).parent_path(), fs::path(scene.cache_file).parent_path().parent_path()})
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
    // The file itself is owner read and write only (0600).
    EXPECT_EQ(fs::status(scene.cache_file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const std::optional<FileStamp> written = stamp_of(scene.cache_file);
    const auto all_used = scene.run();
    all_used->cache.extract(scene.icon, 0);
    all_used->cache.extract(scene.icon, 1);
    all_used->cache.extract(scene.missing(), 0);
    all_used->cache.save();
    // Using exactly the stored icons leaves the file unwritten.
    EXPECT_EQ(stamp_of(scene.cache_file), written);

    // A run that used one icon only keeps that one.
    const auto one_used = scene.run();
    one_used->cache.extract(scene.icon, 0);
    one_used->cache.save();
    // Using fewer icons than were stored rewrites the file.
    EXPECT_NE(stamp_of(scene.cache_file), written);
    const auto next = scene.run();
    next->cache.extract(scene.icon, 0);
    next->cache.extract(scene.icon, 1);
    // Icon 1 was dropped from the file, so only its request reaches the source.
    EXPECT_EQ(next->counted.calls, 1);
    // Only the cache file remains in its folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(scene.cache_file).parent_path()), fs::directory_iterator()),
              1)
        << "no temporary file left";
}

}  // namespace
}  // namespace tavilune
