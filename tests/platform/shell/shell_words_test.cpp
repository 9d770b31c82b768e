/*
 * Tests split_shell_words, which splits a command line into words by shell-style quoting and
 * backslashes but expands nothing: no variables, globs, tilde, comments, command substitution or
 * operators. Malformed text gives no value at all instead of words.
 */
#include "platform/shell/shell_words.h"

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
    // Single quotes keep backslashes literal; inside double quotes a backslash escapes only a
    // quote, backslash, dollar, backquote or newline and stays before anything else, as "a\xb"
    // shows; a backslash before a newline joins the two lines.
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
        EXPECT_THAT(split_shell_words(c.text), ::testing::Optional(c.words)) << "text: [" << c.text << "]";
    }
}

TEST(SplitShellWords, UnclosedQuoteOrLoneTrailingBackslashIsMalformed) {
    // In the fourth case the last double quote is escaped by the backslash before it, so the
    // quoted word never closes.
    for (const char* text : {"\"abc", "'abc", "it's", "a \"b\\\"", "abc\\", "\"a\" '"}) {
        EXPECT_EQ(split_shell_words(text), std::nullopt) << "text: [" << text << "]";
    }
}

}  // namespace
}  // namespace tavilune
