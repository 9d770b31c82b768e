/*
 * Tests two word splitters. split_shell_words follows shell quoting only: single quotes keep
 * everything literally, double quotes let a backslash escape only $, `, ", a backslash and a
 * newline, an unquoted backslash escapes any character, a backslash before a newline drops both,
 * and unclosed text gives nullopt. split_argument uses the same quoting when the text splits that
 * way and otherwise splits on blanks, keeping quotes and backslashes as written.
 */
#include "core/formats/shell_words.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
    const char* text;
    Words words;
};

TEST(SplitShellWords, QuotingGroupsWordsAndNothingElseIsInterpreted) {
    // No expansion, substitution, globbing, comment or operator handling happens: $, `, ~, *, ?,
    // #, ; and | stay plain characters, only blanks and quotes decide where words end.
    const SplitCase cases[] = {
        {"", {}},
        {" \t\n ", {}},
        {"a b\tc\nd", {"a", "b", "c", "d"}},
        {"  a   b  ", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"'a b' c", {"a b", "c"}},
        {"a\\ b", {"a b"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"'' x", {"", "x"}},
        {"'a\\b'", {"a\\b"}},
        {"'\"'", {"\""}},
        {"\"'\"", {"'"}},
        {"\"a\\\"b\"", {"a\"b"}},
        {"\"a\\\\b\"", {"a\\b"}},
        {"\"a\\xb\"", {"a\\xb"}},
        {"\"\\$HOME \\`x\\`\"", {"$HOME `x`"}},
        {"\\\\", {"\\"}},
        {"a\\\nb", {"ab"}},
        {"\"a\\\nb\"", {"ab"}},
        {"'a\nb'", {"a\nb"}},
        {"; rm -rf x", {";", "rm", "-rf", "x"}},
        {"a;b|c&&d>e<f", {"a;b|c&&d>e<f"}},
        {"$(touch pwned)", {"$(touch", "pwned)"}},
        {"\"$(touch pwned)\"", {"$(touch pwned)"}},
        {"`touch pwned`", {"`touch", "pwned`"}},
        {"$HOME ~ * ?.txt #x", {"$HOME", "~", "*", "?.txt", "#x"}},
    };
    for (const SplitCase& c : cases) {
        // Optional(c.words) needs a value, and that value must equal the words exactly.
        EXPECT_THAT(split_shell_words(c.text), ::testing::Optional(c.words)) << "text: [" << c.text << "]";
    }
}

TEST(SplitShellWords, UnclosedQuoteOrLoneTrailingBackslashIsMalformed) {
    // In "a \"b\\\"" the last quote is escaped, so the double quote stays open; in "abc\\" the
    // backslash has nothing to escape.
    for (const char* text : {"\"abc", "'abc", "it's", "a \"b\\\"", "abc\\", "\"a\" '"}) {
        EXPECT_EQ(split_shell_words(text), std::nullopt) << "text: [" << text << "]";
    }
}

TEST(SplitArgument, QuotesAsAShellWhereTheTextSplitsElseOnBlanksKeepingEveryCharacter) {
    // Text with an unclosed quote or a lone trailing backslash falls to blank splitting as a
    // whole, so in "'a b' it's" the closed pair is not taken as quotes either.
    const SplitCase cases[] = {
        {"--name \"a b\" 'c'", {"--name", "a b", "c"}},
        {"\"it's\"", {"it's"}},
        {"It's here", {"It's", "here"}},
        {"--name=O'Brien", {"--name=O'Brien"}},
        {"say \"hi", {"say", "\"hi"}},
        {"'a b' it's", {"'a", "b'", "it's"}},
        {"C:\\dir\\", {"C:\\dir\\"}},
        {"trailing\\", {"trailing\\"}},
        {"  a\t b\n", {"a", "b"}},
        {"\"", {"\""}},
    };
    // split_argument always returns words, so there is no nullopt to check.
    for (const SplitCase& c : cases) EXPECT_EQ(split_argument(c.text), c.words) << "text: [" << c.text << "]";
}

}  // namespace
}  // namespace tavilune
