/*
 * Builds a launch's argument vector: the command or a desktop entry's Exec line first, then the
 * slot argument's words appended. The result can be wrapped in a terminal.
 */
#include "core/launch/launch_words.h"

#include "core/formats/shell_words.h"

#include <iterator>
#include <utility>

namespace tavilune {
namespace {

std::vector<std::string> with_argument_words(std::vector<std::string> words, std::string_view argument) {
    std::vector<std::string> extra = split_argument(argument);
    // The argument's words are moved, not copied, onto the end.
    words.insert(words.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
    return words;
}

}  // namespace

std::vector<std::string> program_words(const std::string& command, std::string_view argument) {
    return with_argument_words({command}, argument);
}

std::optional<std::vector<std::string>> desktop_entry_words(std::string_view exec, const ExecFieldValues& values,
                                                            std::string_view argument) {
    auto words = split_exec_line(exec, values);
    // A malformed Exec line gives no words at all, not even the argument's.
    if (!words) return std::nullopt;
    return with_argument_words(std::move(*words), argument);
}

std::vector<std::string> terminal_words(const std::string& terminal, const std::string& program,
                                        std::vector<std::string> words) {
    // words must not be empty, since its first word is replaced in place. With terminal "term" and
    // program "/usr/bin/vi", {"vi", "a"} becomes {"term", "-e", "/usr/bin/vi", "a"}.
    words.front() = program;
    words.insert(words.begin(), {terminal, "-e"});
    return words;
}

}  // namespace tavilune
