/*
 * Checks the command-line parser. Each argument list, with the program name put in front as argv
 * would have it, maps to one CommandLineRequest: run the bar, show help or version, set autostart,
 * or a usage error. A fixed folder lookup makes the settings-dir outcomes predictable. Two front
 * ends show which options depend on the front end: a plain one, and one that offers autostart and
 * lets toolkit options through. Further tests check that bar_arguments survives a parse unchanged,
 * and that help_text lists only the options the front end offers.
 */
#include "core/session/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune {
namespace {

// A file system with one folder, "settings", and one plain file, "file".
FolderFound find_folder(const std::string& named) {
    // All three spellings resolve to the one canonical "C:\\settings\\". A folder given with or
    // without a drive or a trailing backslash must therefore reach the request in a single form.
    if (named == "settings" || named == "C:\\settings" || named == "C:\\settings\\")
        return {FolderFound::Kind::folder, "C:\\settings\\"};
    // A name that exists but is no folder gets no path, and the parser must answer with its "not a
    // directory" error.
    if (named == "file") return {FolderFound::Kind::not_a_folder, {}};
    // Every other name counts as missing, which must give the "no such directory" error.
    return {FolderFound::Kind::missing, {}};
}

const FrontEndOptions plain_front_end{};
// Offers autostart and names the toolkit's own options without a dash; the tests pass them as
// "-platform" and "-reverse".
const FrontEndOptions toolkit_front_end{AutostartOption::offered, {"platform"}, {"reverse"}};

// Takes the options by value so the program name can go first; the parser is expected to skip that
// element.
CommandLineRequest parsed(std::vector<std::string> options, const FrontEndOptions& front_end = plain_front_end) {
    options.insert(options.begin(), "tavilune");
    return parse_command_line(options, front_end, find_folder);
}

// Puts a space before each option, so {"-v", "--keep-above"} prints as " -v --keep-above" next to
// a failing case.
std::string printed(const std::vector<std::string>& options) {
    std::string line;
    for (const std::string& option : options) line += " " + option;
    return line;
}

TEST(CommandLineTest, WhatEachArgumentListAsksFor) {
    const RunBar plain;
    const RunBar above{std::nullopt, Stacking::keep_above};
    const RunBar in_settings{"C:\\settings\\", Stacking::normal};
    // Help beats version in either order, and version ignores other flags. A settings-dir given
    // before --help is carried into ShowHelp. A missing folder after --help does not stop the
    // help.
    const struct {
        std::vector<std::string> options;
        CommandLineRequest expected;
    } cases[] = {
        {{}, plain},
        {{"--keep-above"}, above},
        {{"-keep-above"}, above},
        {{"--settings-dir", "settings"}, in_settings},
        {{"--settings-dir=settings"}, in_settings},
        {{"--settings-dir", "C:\\settings"}, in_settings},
        {{"--settings-dir", "missing", "--settings-dir", "settings"}, in_settings},  // the last one counts
        {{"--help"}, ShowHelp{}},
        {{"-h"}, ShowHelp{}},
        {{"--version", "--help"}, ShowHelp{}},
        {{"--settings-dir", "settings", "--help"}, ShowHelp{"C:\\settings\\"}},
        {{"--help", "--settings-dir", "missing"}, ShowHelp{}},  // the help still comes
        {{"--version"}, ShowVersion{}},
        {{"-v", "--keep-above"}, ShowVersion{}},
    };
    // Compares whole variants, so the kind of request, its folder and its stacking must all match.
    for (const auto& c : cases) EXPECT_EQ(parsed(c.options), c.expected) << printed(c.options);
}

TEST(CommandLineTest, AFrontEndAddsTheLoginEntryAndLetsItsToolkitsOptionsThrough) {
    const struct {
        std::vector<std::string> options;
        CommandLineRequest expected;
    } cases[] = {
        {{"--autostart", "on"}, SetAutostart{Autostart::on, RunBar{}}},
        {{"--autostart=off", "--keep-above"}, SetAutostart{Autostart::off, RunBar{std::nullopt, Stacking::keep_above}}},
        {{"--autostart", "on", "--help"}, ShowHelp{}},
        {{"-platform", "xcb", "-reverse"}, RunBar{}},
    };
    // Autostart carries the RunBar that the rest of the line asks for, and help still wins over
    // it. The toolkit's options and their values, such as "xcb", are passed over and leave a plain
    // RunBar.
    for (const auto& c : cases) EXPECT_EQ(parsed(c.options, toolkit_front_end), c.expected) << printed(c.options);
    // Where they are not offered, they are mistakes.
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--autostart", "on"}, {"-platform", "xcb"}})
        EXPECT_TRUE(std::holds_alternative<UsageError>(parsed(options))) << printed(options);
}

TEST(CommandLineTest, MistakesGiveOneLineThatNamesThem) {
    // A mistake wins even over --help. After "--" every argument is stray, "--help" included. A
    // value attached to a flag is an error. An empty value for settings-dir or autostart is
    // reported under the option's name.
    const struct {
        std::vector<std::string> options;
        std::string named;
    } cases[] = {
        {{"--frobnicate"}, "'frobnicate'"},
        {{"--keep-above", "-x"}, "'x'"},
        {{"--help", "--frobnicate"}, "frobnicate"},  // a mistake is not passed over
        {{"stray"}, "'stray'"},
        {{"-"}, "'-'"},
        {{"--", "--help"}, "'--help'"},
        {{"--keep-above=yes"}, "keep-above"},
        {{"--settings-dir"}, "settings-dir"},
        {{"--settings-dir", ""}, "settings-dir"},
        {{"--settings-dir", "missing"}, "no such directory: 'missing'"},
        {{"--settings-dir", "file"}, "not a directory: 'file'"},
        {{"--autostart", "maybe"}, "'maybe'"},
        {{"--autostart", ""}, "autostart"},
        {{"--autostart"}, "autostart"},
    };
    for (const auto& c : cases) {
        // Uses the toolkit front end so that --autostart is accepted and its value errors can be
        // reached.
        const CommandLineRequest request = parsed(c.options, toolkit_front_end);
        const auto* error = std::get_if<UsageError>(&request);
        ASSERT_NE(error, nullptr) << printed(c.options);
        // Only the named part is checked, so the wording around it may change.
        EXPECT_NE(error->message.find(c.named), std::string::npos) << printed(c.options) << ": " << error->message;
        EXPECT_EQ(error->message.find('\n'), std::string::npos) << error->message;
    }
}

TEST(CommandLineTest, BarArgumentsGiveTheBarBack) {
    for (const RunBar& bar : {RunBar{}, RunBar{"C:\\settings\\", Stacking::normal},
                              RunBar{std::nullopt, Stacking::keep_above}, RunBar{"C:\\settings\\", Stacking::keep_above}}) {
        // bar_arguments writes a RunBar back out as options. Parsing them must give the same bar,
        // so every field has to be both written and read. The four bars cover each mix of folder
        // set or not and stacking.
        std::vector<std::string> line = bar_arguments(bar);
        line.insert(line.begin(), "tavilune");
        EXPECT_EQ(parse_command_line(line, plain_front_end, find_folder), CommandLineRequest(bar));
    }
}

TEST(CommandLineTest, HelpNamesTheOptionsOfTheFrontEndAndTheSettingsFile) {
    // The settings file and the app-data folder are passed in rather than looked up, so the
    // expected text can be matched exactly.
    const std::string plain = help_text(plain_front_end, "C:\\settings\\Tavilune.ini", "%APPDATA%\\Tavilune\\");
    // rfind from position 0 checks that the text begins with the usage line.
    EXPECT_EQ(plain.rfind(usage_line(), 0), 0u) << plain;
    for (const char* shown : {"--help", "--version", "--settings-dir <dir>", "--keep-above",
                              "Settings: C:\\settings\\Tavilune.ini\n  An installed program keeps them in %APPDATA%\\Tavilune\\.\n",
                              "  A portable copy keeps them in its own folder"})
        EXPECT_NE(plain.find(shown), std::string::npos) << shown;
    // The plain front end offers no autostart, so help must not mention it.
    EXPECT_EQ(plain.find("--autostart"), std::string::npos);
    const std::string toolkit = help_text(toolkit_front_end, "x", "");
    EXPECT_NE(toolkit.find("--autostart <on|off>"), std::string::npos);
    // Toolkit options that are let through stay out of the help.
    EXPECT_EQ(toolkit.find("platform"), std::string::npos);
}

}  // namespace
}  // namespace tavilune
