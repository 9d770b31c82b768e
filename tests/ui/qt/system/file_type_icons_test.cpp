#include "support/mime_folders.h"
#include "support/temporary_directory.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <string>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

// Long enough for a loaded machine; the lookup takes a fraction of a second.
constexpr int deadline_ms = 30'000;

// The bar's type icon lookup (file_type_icons_probe) for a document of each type of the test
// package, with the user's MIME folder as the test makes it and a sound system one, each in a
// process of its own: QMimeDatabase keeps the folders it has read for the life of a process.
class FileTypeIcons : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testing::make_mime_folder(dir_.path() / "system" / "mime")); }

    std::filesystem::path user_folder() const { return dir_.path() / "home" / "mime"; }

    // What the probe printed, or why it printed nothing useful.
    std::string lookup() const {
        const std::string notes = dir_.write("documents/notes.tvn", "notes\n");
        const std::string image = dir_.write("documents/image", "TVIMG\x01\x02");
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", QString::fromStdString((dir_.path() / "home").string()));
        environment.insert("XDG_DATA_DIRS", QString::fromStdString((dir_.path() / "system").string()));
        probe.setProcessEnvironment(environment);
        probe.start(FILE_TYPE_ICONS_PROBE, {QString::fromStdString(notes), QString::fromStdString(image)});
        if (!probe.waitForFinished(deadline_ms)) {
            probe.kill();
            probe.waitForFinished();
            return "still running after " + std::to_string(deadline_ms) + " ms";
        }
        if (probe.exitStatus() != QProcess::NormalExit) return "crashed with signal " + std::to_string(probe.exitCode());
        return probe.readAllStandardOutput().toStdString();
    }

    TemporaryDirectory dir_;
};

TEST_F(FileTypeIcons, ASoundDatabaseTellsEachTypesIcons) {
    ASSERT_TRUE(testing::make_mime_folder(user_folder()));
    EXPECT_EQ(lookup(), "tavilune-notes text-x-generic\napplication-x-tavilune-image image-x-generic\n");
}

// No folder is read while one is unsafe: documents show the generic icon, at once.
TEST_F(FileTypeIcons, ABrokenUserDatabaseTellsNoTypeAndNeitherCrashesNorWaits) {
    for (const testing::MimeFolderCase& c : testing::broken_mime_folders()) {
        std::filesystem::remove_all(user_folder());
        c.make(user_folder());
        EXPECT_EQ(lookup(), "\n\n") << c.what;
    }
}

}  // namespace
}  // namespace tavilune
