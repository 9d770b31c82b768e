#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavilune {

// The order and the search of the chooser "Applications" opens, on every desktop, over the
// applications' names (UTF-8).
//
// Names are compared letter by letter without regard to case or to the accents of the
// Latin-1 letters ("Éditeur" among the E's), Greek and Cyrillic capitals as their small
// letters, and a run of digits by its number ("Terminal 9" before "Terminal 10"). Names
// that compare alike so are ordered by their bytes, so that the order is total.
bool comes_before(std::string_view name, std::string_view other);

// The positions in `names`, which are in the chooser's order, of the names that hold `typed`
// compared as above, digits as characters: first those that start with it, then those that
// hold it elsewhere, each group in the order of `names`. Nothing typed keeps every name.
std::vector<std::size_t> names_holding(const std::vector<std::string_view>& names, std::string_view typed);

}  // namespace tavilune
