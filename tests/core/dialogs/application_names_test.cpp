/*
 * Checks the ordering of application names, which ignores case and accents, compares runs of
 * digits by value and must be a strict order for std::sort. It also checks how typed text filters
 * a sorted list into the indices of the matching names.
 */
#include "core/dialogs/application_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {
namespace {

// The views point into names, which must outlive the returned vector; here the sorted list lives
// through every lookup.
std::vector<std::string_view> views(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

// Writer and writer, equal but for case, are still ordered with the capital first, and both come
// before Writer Pro.
TEST(ApplicationNames, SortIgnoringCaseAndAccentsWithNumbersByValue) {
    const struct {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> sorted;
    } cases[] = {
        {"case and Latin-1 accents", {"xterm", "Firefox ESR", "Éditeur", "Terminal 10", "Terminal 9", "Files"},
         {"Éditeur", "Files", "Firefox ESR", "Terminal 9", "Terminal 10", "xterm"}},
        {"numbers by value, leading zeros too", {"App 100", "App 20", "App 003", "App 3a"},
         {"App 003", "App 3a", "App 20", "App 100"}},
        {"a name before its longer names", {"Writer Pro", "Writer", "writer"}, {"Writer", "writer", "Writer Pro"}},
        {"Cyrillic without case", {"ярлык", "Браузер", "Архив"}, {"Архив", "Браузер", "ярлык"}},
        {"broken UTF-8 takes its place without harm", {"b\xff", "B", "a\xc3"}, {"a\xc3", "B", "b\xff"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names = c.names;
        std::sort(names.begin(), names.end(), comes_before);
        EXPECT_EQ(names, c.sorted);
    }
}

TEST(ApplicationNames, TheOrderIsTotal) {
    const std::string a = "Écrire", b = "ecrire", c = "Ecrire";
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}}) {
        // Names equal but for case and accents must still be ordered one way round, and no name
        // comes before itself, as std::sort requires of its comparison.
        EXPECT_NE(comes_before(x, y), comes_before(y, x)) << x << " / " << y;
        EXPECT_FALSE(comes_before(x, x));
    }
}

TEST(ApplicationNames, TypingKeepsTheNamesHoldingItThoseStartingWithItFirst) {
    const std::vector<std::string> sorted{"Éditeur", "Files", "Firefox ESR", "Terminal 9", "Terminal 10",
                                          "UXTerm", "XTerm"};
    const struct {
        const char* typed;
        std::vector<std::size_t> shown;
    } cases[] = {
        {"", {0, 1, 2, 3, 4, 5, 6}},
        {"TERM", {3, 4, 5, 6}},
        {"xterm", {6, 5}},
        {"x", {6, 2, 5}},
        {"edit", {0}},
        {"FI", {1, 2}},
        {"l 1", {4}},
        {"termx", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Matches ignore case; names starting with the text come first, then names holding it
        // elsewhere, each group in list order. For "x", XTerm (6) starts with it, then come
        // Firefox ESR (2) and UXTerm (5).
        EXPECT_EQ(names_holding(views(sorted), c.typed), c.shown);
    }
}

}  // namespace
}  // namespace tavilune
