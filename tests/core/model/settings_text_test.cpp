/*
 * Tests the text form of the settings file. settings_text writes an AppState and a bar position as
 * 67 lines, and read_settings_text parses bytes back into a state and a position, returning
 * whether the file was read whole, salvaged or empty. Most tests start from the reference lines of
 * filled_state at moved_position, change a few lines, and read them through read_text. They then
 * either compare the stored fields or write the result again and compare it line by line. Writing
 * it again puts each value that took its default at the same index as the default file's line, so
 * one vector comparison checks every line at once.
 */
#include "core/model/settings_text.h"

#include "support/settings_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavilune {
namespace {

using testing::default_file_bytes;
using testing::filled_state;
using testing::join_lines;
using testing::moved_position;
using testing::split_lines;

// Compares only what the file stores: the first stored_slot_count slots and the four layout
// numbers and colour text written after them. The bar position lives outside AppState, so each
// test checks it itself.
void expect_same_stored_fields(const AppState& read, const AppState& written) {
    testing::expect_same_slots(read, written, 0, stored_slot_count);
    EXPECT_EQ(read.layout.button_size, written.layout.button_size);
    EXPECT_EQ(read.layout.button_spacing, written.layout.button_spacing);
    EXPECT_EQ(read.layout.vertical_border, written.layout.vertical_border);
    EXPECT_EQ(read.layout.horizontal_border, written.layout.horizontal_border);
    EXPECT_EQ(read.layout.bar_color_text, written.layout.bar_color_text);
}

// What reading a file leaves behind, starting from a program that has just started.
struct Reading {
    SettingsReading source;
    AppState state;
    // Starts at -1, -1, a value no test expects back. The re-saved texts below show that a read
    // sets both coordinates, taking the default line's value for a bad or missing line.
    BarPosition position{-1, -1};
};

// Returns the kind of reading together with the state and position it filled, so one case can
// check all three.
Reading read_text(std::string_view bytes) {
    Reading reading;
    reading.source = read_settings_text(bytes, reading.state, reading.position);
    return reading;
}

// The reference file: 67 lines from the filled state at the moved position, split without their
// line ends, so a test can replace one line by index.
std::vector<std::string> good_lines() { return split_lines(settings_text(filled_state(), moved_position)); }

TEST(SettingsText, DefaultFileBytes) {
    EXPECT_EQ(settings_text(AppState{}, BarPosition{}), default_file_bytes());
}

// Ten slots of six lines each fill indices 0 to 59: command, name, icon file, icon number,
// start-in folder and options. Then come the bar's left and top, the colour text, button size,
// spacing, vertical border and horizontal border. Texts are written exactly as held, blanks
// included, as " Name 0 " shows.
TEST(SettingsText, WrittenFileHas67LinesInOrder) {
    const std::vector<std::string> lines = good_lines();
    ASSERT_EQ(lines.size(), 67u);
    EXPECT_EQ(lines[0], "/usr/bin/program0");
    EXPECT_EQ(lines[1], " Name 0 ");
    EXPECT_EQ(lines[2], "/usr/share/icons/icon0.ico");
    EXPECT_EQ(lines[3], "-5");
    EXPECT_EQ(lines[4], "/home/user/dir 0");
    EXPECT_EQ(lines[5], "--option=0");
    EXPECT_EQ(lines[54], "/usr/bin/program9");
    EXPECT_EQ(lines[60], "-150");
    EXPECT_EQ(lines[61], "30000");
    EXPECT_EQ(lines[62], "&HC0C0C0");
    EXPECT_EQ(lines[63], "41");
    EXPECT_EQ(lines[64], "0");
    EXPECT_EQ(lines[65], "120");
    EXPECT_EQ(lines[66], "200");
}

TEST(SettingsText, RoundTrip) {
    const AppState written = filled_state();
    // A round trip of the reference state must read as whole and give back the same stored fields
    // and position.
    const Reading reading = read_text(settings_text(written, moved_position));
    EXPECT_EQ(reading.source, SettingsReading::whole);
    expect_same_stored_fields(reading.state, written);
    EXPECT_FLOAT_EQ(reading.position.bar_left, moved_position.bar_left);
    EXPECT_FLOAT_EQ(reading.position.bar_top, moved_position.bar_top);
}

TEST(SettingsText, ColourTextWrittenBackUnchanged) {
    struct Case {
        const char* colour;
        SettingsReading reading;
    };
    // The colour line is kept as text. Hex after &H in either case, with blanks around it, and
    // signed decimal parse and read as whole. Anything else marks the reading salvaged, but the
    // text is still stored exactly as it came.
    const std::vector<Case> cases{
        {"&HC0C0C0", SettingsReading::whole},
        {"&H8000000F", SettingsReading::whole},
        {"-2147483633", SettingsReading::whole},
        {" &h80000005 ", SettingsReading::whole},
        // Names no colour: the bar shows the default, but the text goes back as it came.
        {"not a colour", SettingsReading::salvaged},
        {"", SettingsReading::salvaged},
        {"#C0C0C0", SettingsReading::salvaged},
    };
    for (const Case& c : cases) {
        AppState state;
        state.layout.bar_color_text = c.colour;
        const Reading reading = read_text(settings_text(state, BarPosition{}));
        EXPECT_EQ(reading.source, c.reading) << c.colour;
        EXPECT_EQ(reading.state.layout.bar_color_text, c.colour);
        // Writing the read state again must give the very bytes first written, for a colour that
        // failed to parse as much as for one that parsed.
        EXPECT_EQ(settings_text(reading.state, reading.position), settings_text(state, BarPosition{}));
    }
}

TEST(SettingsText, LineEnds) {
    const std::vector<std::string> lines = good_lines();
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string mixed;
    for (std::size_t i = 0; i < lines.size(); ++i) mixed += lines[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    std::string no_last_end = join_lines(lines);
    no_last_end.resize(no_last_end.size() - 2);
    // Every form must read as whole. CR LF, a lone LF and a lone CR each end a line, the last line
    // needs no end, and a leading UTF-8 byte order mark is skipped.
    const std::vector<Case> cases{
        {"CR LF", join_lines(lines)},
        {"LF only", join_lines(lines, "\n")},
        {"CR only", join_lines(lines, "\r")},
        {"mixed", mixed},
        {"last line without its end", no_last_end},
        {"byte order mark", "\xEF\xBB\xBF" + join_lines(lines)},
    };
    for (const Case& c : cases) {
        const Reading reading = read_text(c.bytes);
        EXPECT_EQ(reading.source, SettingsReading::whole) << c.name;
        expect_same_stored_fields(reading.state, filled_state());
    }
}

TEST(SettingsText, LinesAfter67AreIgnored) {
    std::vector<std::string> lines = good_lines();
    // Lines after the 67th are not read, even an empty one or one that is not UTF-8, and saving
    // again writes only 67.
    lines.push_back("extra");
    lines.push_back("");
    lines.push_back("\xFF\xFE junk");
    const Reading reading = read_text(join_lines(lines));
    EXPECT_EQ(reading.source, SettingsReading::whole);
    expect_same_stored_fields(reading.state, filled_state());
    EXPECT_EQ(split_lines(settings_text(reading.state, reading.position)).size(), 67u);
}

TEST(SettingsText, Windows1252LinesReadAsUtf8) {
    std::vector<std::string> lines = split_lines(default_file_bytes());
    lines[1] = "Caf\xE9";                          // name of slot 0, written by the Windows version
    lines[4] = "C:\\Documents and Settings\\J\xFCrgen";  // start_in of slot 0
    lines[7] = "Caf\xC3\xA9";                      // name of slot 1, already UTF-8
    const Reading reading = read_text(join_lines(lines));
    ASSERT_EQ(reading.source, SettingsReading::whole);
    EXPECT_EQ(reading.state.slot_table[0].name, "Caf\xC3\xA9");
    EXPECT_EQ(reading.state.slot_table[0].start_in, "C:\\Documents and Settings\\J\xC3\xBCrgen");
    EXPECT_EQ(reading.state.slot_table[1].name, "Caf\xC3\xA9");
    // Saved again in UTF-8.
    EXPECT_EQ(split_lines(settings_text(reading.state, reading.position))[1], "Caf\xC3\xA9");
}

// Spaces and tabs around a number are dropped before it is parsed, and a position may carry a
// fraction, as -30.5 shows.
TEST(SettingsText, BlanksAroundNumbersAreIgnored) {
    std::vector<std::string> lines = split_lines(default_file_bytes());
    lines[3] = "  7 ";
    lines[60] = " 150 ";
    lines[61] = "\t-30.5\t";
    lines[63] = " 53 ";
    lines[64] = "\t6";
    const Reading reading = read_text(join_lines(lines));
    ASSERT_EQ(reading.source, SettingsReading::whole);
    EXPECT_EQ(reading.state.slot_table[0].icon_number, 7);
    EXPECT_FLOAT_EQ(reading.position.bar_left, 150);
    EXPECT_FLOAT_EQ(reading.position.bar_top, -30.5f);
    EXPECT_EQ(reading.state.layout.button_size, 53);
    EXPECT_EQ(reading.state.layout.button_spacing, 6);
}

TEST(SettingsText, LayoutClampedIntoDialogRanges) {
    struct Case {
        const char* size;
        const char* spacing;
        const char* vertical;
        const char* horizontal;
        BarLayout expected;
    };
    // Builds the expected layout. Fields it does not set keep BarLayout's defaults, which the
    // checks below never compare.
    auto layout = [](std::int16_t s, std::int16_t p, std::int16_t v, std::int16_t h) {
        BarLayout l;
        l.button_size = s, l.button_spacing = p, l.vertical_border = v, l.horizontal_border = h;
        return l;
    };
    // The cases bound the ranges: size 35 to 61, spacing 0 to 30, vertical border 0 to 120 and
    // horizontal border 0 to 200. A value past either end takes the nearer end, so 34 becomes 35
    // and 201 becomes 200, and the reading still counts as whole.
    const std::vector<Case> cases{
        {"35", "0", "0", "0", layout(35, 0, 0, 0)},
        {"61", "30", "120", "200", layout(61, 30, 120, 200)},
        {"40", "6", "12", "18", layout(40, 6, 12, 18)},  // even, inside the range: kept
        {"34", "-1", "-1", "-1", layout(35, 0, 0, 0)},
        {"62", "31", "121", "201", layout(61, 30, 120, 200)},
        {"-32768", "32767", "-32768", "32767", layout(35, 30, 0, 200)},
        {"0", "0", "0", "0", layout(35, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = split_lines(default_file_bytes());
        lines[63] = c.size;
        lines[64] = c.spacing;
        lines[65] = c.vertical;
        lines[66] = c.horizontal;
        const Reading reading = read_text(join_lines(lines));
        ASSERT_EQ(reading.source, SettingsReading::whole) << c.size;
        EXPECT_EQ(reading.state.layout.button_size, c.expected.button_size) << c.size;
        EXPECT_EQ(reading.state.layout.button_spacing, c.expected.button_spacing) << c.spacing;
        EXPECT_EQ(reading.state.layout.vertical_border, c.expected.vertical_border) << c.vertical;
        EXPECT_EQ(reading.state.layout.horizontal_border, c.expected.horizontal_border) << c.horizontal;
    }
}

// Lines are numbered from 1, as in the file. The value of the bad line takes its default;
// every other line of the file stands.
TEST(SettingsText, ABadValueCostsOnlyItself) {
    struct Case {
        const char* name;
        int line;
        const char* text;
    };
    // A slot's icon number and the four layout numbers must be plain 16-bit integers. Letters, a
    // fraction, an empty line, &H hex, a comma or a value past 16 bits (40000, 99999, 70000) is
    // bad. A position rejects letters, "nan", exponent notation and an empty line.
    const std::vector<Case> cases{
        {"letters in the icon number of slot 0", 4, "abc"},
        {"icon number beyond 16 bits", 4, "40000"},
        {"icon number with a fraction", 16, "1.5"},
        {"empty icon number", 58, ""},
        {"position of letters", 61, "left"},
        {"position not a number", 61, "nan"},
        {"position in another notation", 62, "1e5"},
        {"empty position", 62, ""},
        {"size beyond 16 bits", 64, "99999"},
        {"size with a fraction", 64, "53.0"},
        {"spacing with a thousands separator", 65, "1,0"},
        {"border in hexadecimal", 66, "&H10"},
        {"border beyond 16 bits", 67, "70000"},
    };
    const AppState file = filled_state();
    const std::vector<std::string> good = good_lines();
    const std::vector<std::string> defaults = split_lines(default_file_bytes());
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        const auto bad = static_cast<std::size_t>(c.line - 1);
        lines[bad] = c.text;
        const Reading reading = read_text(join_lines(lines));
        EXPECT_EQ(reading.source, SettingsReading::salvaged) << c.name;
        std::vector<std::string> expected = good;
        // Only the spoiled line may differ from the reference, and there it must equal the default
        // file's line, so one bad value costs nothing but itself.
        expected[bad] = defaults[bad];
        EXPECT_EQ(split_lines(settings_text(reading.state, reading.position)), expected) << c.name;
    }
}

TEST(SettingsText, MissingLinesAtTheEndTakeTheirDefaults) {
    const std::vector<std::string> lines = good_lines();
    const std::vector<std::string> defaults = split_lines(default_file_bytes());
    // count is how many leading lines survive. For example, 4 keeps slot 0's command, name, icon
    // file and icon number, and indices 4 to 66 must come back as the defaults.
    for (std::size_t count : {1u, 3u, 4u, 60u, 62u, 66u}) {
        const std::vector<std::string> kept(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
        std::vector<std::string> expected = kept;
        expected.insert(expected.end(), defaults.begin() + static_cast<std::ptrdiff_t>(count), defaults.end());
        // Both line ends are tried, and each time the last kept line ends with its line end.
        for (const char* end : {"\r\n", "\n"}) {
            const Reading reading = read_text(join_lines(kept, end));
            EXPECT_EQ(reading.source, SettingsReading::salvaged) << count;
            EXPECT_EQ(split_lines(settings_text(reading.state, reading.position)), expected) << count;
        }
    }
    // A line end after line 66 does not make an empty line 67 a number.
    const std::string sixty_six = join_lines(std::vector<std::string>(lines.begin(), lines.begin() + 66));
    EXPECT_EQ(read_text(sixty_six + "\r\n").source, SettingsReading::salvaged);
}

TEST(SettingsText, NoLineAtAllIsEmpty) {
    // Neither an empty file nor one holding only the byte order mark has a line, so both read as
    // empty rather than salvaged.
    for (const char* bytes : {"", "\xEF\xBB\xBF"}) EXPECT_EQ(read_text(bytes).source, SettingsReading::empty);
    // One line, even an empty one, is a file that was cut short.
    EXPECT_EQ(read_text("\r\n").source, SettingsReading::salvaged);
}

// Slots that a short file does not reach are emptied, whatever they held before.
TEST(SettingsText, MissingSlotsAreEmptied) {
    // The state starts filled rather than default, so the test sees that slots 1 to 9 are cleared
    // instead of keeping what they held.
    Reading reading;
    reading.state = filled_state();
    const std::vector<std::string> lines = good_lines();
    reading.source = read_settings_text(join_lines({lines.begin(), lines.begin() + 6}), reading.state, reading.position);
    EXPECT_EQ(reading.state.slot_table[0].command, "/usr/bin/program0");
    EXPECT_EQ(reading.state.slot_table[1].command, "");
    EXPECT_EQ(reading.state.slot_table[9].name, "");
    EXPECT_EQ(reading.state.slot_table[9].icon_number, 0);
    // With only six lines read, the colour text also falls back, to "&H8000000F", instead of
    // keeping the filled state's "&HC0C0C0".
    EXPECT_EQ(reading.state.layout.bar_color_text, "&H8000000F");
}

TEST(SettingsText, LineEndInsideATextDoesNotShiftLaterLines) {
    AppState state = filled_state();
    // Written as they are, the CR and LF in this name would split its line and move every later
    // line down, so the writer must still produce exactly 67 lines.
    state.slot_table[2].name = "two\r\nlines\nhere\r";
    const std::string text = settings_text(state, moved_position);
    EXPECT_EQ(split_lines(text).size(), 67u);
    const Reading reading = read_text(text);
    ASSERT_EQ(reading.source, SettingsReading::whole);
    // Each CR and each LF becomes one space, so "\r\n" gives two, and "two\r\nlines\nhere\r" reads
    // back as "two  lines here ".
    EXPECT_EQ(reading.state.slot_table[2].name, "two  lines here ");
    // The lines after the name still line up: the icon file of the same slot and the colour text
    // near the end come back unchanged.
    EXPECT_EQ(reading.state.slot_table[2].icon_file, state.slot_table[2].icon_file);
    EXPECT_EQ(reading.state.layout.bar_color_text, "&HC0C0C0");
}

}  // namespace
}  // namespace tavilune
