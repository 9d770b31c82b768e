/*
 * Tests parse_command_line by building the argument list an application would receive (the program
 * name, then the options) and comparing the returned CommandLineRequest variant with the expected
 * RunBar, ShowHelp, ShowVersion, SetAutostart or UsageError. The fixture makes a fresh temporary
 * directory for each test. Its slash-terminated path is the form the parser must give back for a
 * valid settings directory, and a plain file inside it serves the error cases. Further tests check
 * that bar_arguments parses back to the same RunBar, and that the help, version and autostart
 * texts say what the user needs.
 */
#include "ui/qt/app/qt_command_line.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <QDir>

#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

// The program name goes first because parse_command_line takes the whole argument list, whose
// first entry is not an option.
QStringList arguments(const std::vector<std::string>& options) {
    QStringList list{QStringLiteral("tavilune")};
    for (const std::string& option : options) list << QString::fromStdString(option);
    return list;
}

// Gives each option a leading space, so a failing row prints as e.g. " --settings-dir /tmp/x/". It
// is used only in failure messages.
std::string printed(const std::vector<std::string>& options) {
    std::string line;
    for (const std::string& option : options) line += " " + option;
    return line;
}

// Members are initialised in declaration order, so root exists before dir and file are taken from
// it.
class CommandLine : public ::testing::Test {
protected:
    TemporaryDirectory root;
    // The parser normalises a settings directory to end in one slash. The rows given root.path()
    // without a slash, or dir + "./", must both come back as this string.
    const std::string dir = root.with_slash();
    const std::string file = root.write("plain-file");
};

// The rows show the precedence the parser keeps: --help beats --version, --autostart and
// --settings-dir, and --version beats --keep-above. Single-dash long options are accepted. A
// directory given after --help is not checked, and Qt's own options such as -platform, -session
// and -reverse pass through unreported.
TEST_F(CommandLine, WhatEachArgumentListAsksFor) {
    const RunBar plain;
    const RunBar above{std::nullopt, Stacking::keep_above};
    const RunBar in_dir{dir, Stacking::normal};
    struct Case {
        std::vector<std::string> options;
        CommandLineRequest expected;
    };
    const Case cases[] = {
        {{}, plain},
        {{"--keep-above"}, above},
        {{"-keep-above"}, above},
        {{"--settings-dir", dir}, in_dir},
        {{"--settings-dir=" + dir}, in_dir},
        {{"--settings-dir", root.path().string()}, in_dir},  // the '/' is added
        {{"--settings-dir", dir + "./"}, in_dir},
        {{"--keep-above", "--settings-dir", dir}, RunBar{dir, Stacking::keep_above}},
        {{"--help"}, ShowHelp{}},
        {{"-h"}, ShowHelp{}},
        {{"--version", "--help"}, ShowHelp{}},
        {{"--autostart", "on", "--help"}, ShowHelp{}},
        {{"--settings-dir", dir, "--help"}, ShowHelp{dir}},
        {{"--help", "--settings-dir", "/no/such/folder"}, ShowHelp{}},  // the help still comes
        {{"--version"}, ShowVersion{}},
        {{"-v", "--keep-above"}, ShowVersion{}},
        {{"--autostart", "on"}, SetAutostart{Autostart::on, plain}},
        {{"--autostart=off"}, SetAutostart{Autostart::off, plain}},
        {{"--autostart", "on", "--keep-above", "--settings-dir", dir},
         SetAutostart{Autostart::on, RunBar{dir, Stacking::keep_above}}},
        // Qt's own options belong to the application object.
        {{"-platform", "xcb"}, plain},
        {{"-session", "1234_5678", "--keep-above"}, above},
        {{"-reverse"}, plain},
    };
    // The printed options go into the failure message, because inside the loop a failing row would
    // otherwise be unidentified.
    for (const Case& c : cases) EXPECT_EQ(parse_command_line(arguments(c.options)), c.expected) << printed(c.options);
}

// Every row must give a UsageError. "--" ends the options, so a following "--help" is a stray
// argument. Autostart values are case-sensitive. An empty value names the option, not the value.
TEST_F(CommandLine, MistakesGiveOneLineThatNamesThem) {
    struct Case {
        std::vector<std::string> options;
        std::string named;  // what the message must name
    };
    const Case cases[] = {
        {{"--frobnicate"}, "frobnicate"},
        {{"--keep-above", "-x"}, "'x'"},
        {{"--help", "--frobnicate"}, "frobnicate"},  // a mistake is not passed over
        {{"stray"}, "stray"},
        {{"--", "--help"}, "--help"},
        {{"--settings-dir"}, "settings-dir"},
        {{"--autostart"}, "autostart"},
        {{"--autostart", "maybe"}, "maybe"},
        {{"--autostart", "ON"}, "ON"},
        {{"--autostart", ""}, "autostart"},
        {{"--settings-dir", dir + "missing"}, dir + "missing"},
        {{"--settings-dir", file}, file},
        {{"--settings-dir", ""}, "settings-dir"},
        {{"--autostart", "on", "--settings-dir", file}, file},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = parse_command_line(arguments(c.options));
        // get_if yields null unless the request is a UsageError. The ASSERT then ends the test
        // before the message is read.
        const auto* error = std::get_if<UsageError>(&request);
        ASSERT_NE(error, nullptr) << printed(c.options);
        EXPECT_NE(error->message.find(c.named), std::string::npos) << printed(c.options) << ": " << error->message;
        // The message must fit on one line, with no newline anywhere in it.
        EXPECT_EQ(error->message.find('\n'), std::string::npos) << error->message;
    }
}

// A missing path and a path to a regular file must give different wording.
TEST_F(CommandLine, SaysWhetherASettingsDirectoryIsMissingOrAFile) {
    const auto message = [](const std::string& value) {
        return std::get<UsageError>(parse_command_line(arguments({"--settings-dir", value}))).message;
    };
    EXPECT_NE(message(dir + "missing").find("no such directory"), std::string::npos);
    EXPECT_NE(message(file).find("not a directory"), std::string::npos);
}

// The current directory is set back before the expectation runs, so a failure does not leave later
// tests in root. A relative "settings" must come back as the absolute dir + "settings/".
TEST_F(CommandLine, ARelativeSettingsDirectoryIsTakenFromTheCurrentDirectory) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(root.path().string())));
    std::filesystem::create_directory(root.path() / "settings");
    const CommandLineRequest request = parse_command_line(arguments({"--settings-dir", "settings"}));
    QDir::setCurrent(before);
    EXPECT_EQ(request, CommandLineRequest(RunBar{dir + "settings/", Stacking::normal}));
}

// For each pairing of settings directory and stacking, the options from bar_arguments must parse
// back to the identical RunBar.
TEST_F(CommandLine, BarArgumentsGiveTheBarBack) {
    for (const RunBar& bar : {RunBar{}, RunBar{dir, Stacking::normal}, RunBar{std::nullopt, Stacking::keep_above},
                              RunBar{dir, Stacking::keep_above}}) {
        QStringList line{QStringLiteral("tavilune")};
        for (const std::string& argument : bar_arguments(bar)) line << QString::fromStdString(argument);
        EXPECT_EQ(parse_command_line(line), CommandLineRequest(bar)) << line.join(' ').toStdString();
    }
}

// Help must start with the usage line, name each option and the settings file path it was given,
// and hide Qt's platform and session options.
TEST(CommandLineTexts, HelpNamesEveryOptionAndTheSettingsFile) {
    const std::string help = help_text("/home/ann/.config/tavilune/Tavilune.ini");
    // rfind with position 0 can only match at the start, so it returns 0 exactly when help begins
    // with usage_line().
    EXPECT_EQ(help.rfind(usage_line(), 0), 0u) << help;
    for (const char* shown : {"--help", "--version", "--settings-dir <dir>", "--autostart <on|off>", "--keep-above",
                              "/home/ann/.config/tavilune/Tavilune.ini"})
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
    for (const char* hidden : {"platform", "session"}) EXPECT_EQ(help.find(hidden), std::string::npos) << hidden;
}

// Each AutostartDone outcome has its own exact sentence ending in one newline. Only the written
// case shows the command the entry runs.
TEST(CommandLineTexts, AutostartSaysWhatItDid) {
    const std::string entry = "/home/u/.config/autostart/tavilune.desktop";
    EXPECT_EQ(autostart_done_text(AutostartDone::written, entry, "/usr/bin/tavilune --keep-above"),
              "The bar will start at login: " + entry + " runs /usr/bin/tavilune --keep-above\n");
    EXPECT_EQ(autostart_done_text(AutostartDone::removed, entry, ""),
              "The bar will no longer start at login: removed " + entry + "\n");
    EXPECT_EQ(autostart_done_text(AutostartDone::none_to_remove, entry, ""),
              "The bar was not set to start at login: there is no " + entry + "\n");
}

TEST(CommandLineTexts, VersionNamesTheProgram) {
    // This is a prefix check, so any later part of the version text may change.
    EXPECT_EQ(version_text().rfind("Tavilune 2.", 0), 0u) << version_text();
}

}  // namespace
}  // namespace tavilune
