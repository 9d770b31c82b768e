// Entry point of the in-process GUI tests: Qt's offscreen platform unless a platform is
// named, and a private runtime directory so that no test meets a user's running bar.
#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string runtime_dir = "/tmp/tavilune-test-XXXXXX";
    if (mkdtemp(runtime_dir.data()) != nullptr) qputenv("XDG_RUNTIME_DIR", QByteArray(runtime_dir.c_str()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(runtime_dir, ignored);
    return result;
}
