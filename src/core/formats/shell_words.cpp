/*
 * Turns command-line text into words. split_shell_words walks the text once, building one word at
 * a time and tracking whether a word is open, and fails on an unclosed quote or a trailing lone
 * backslash. split_argument tries it first and, when it fails, splits on blanks instead.
 */
#include "core/formats/shell_words.h"

namespace tavilune {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool escapable_in_double_quotes(char c) {
    return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n';
}

}  // namespace

std::optional<std::vector<std::string>> split_shell_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // A quoted empty string is a word of its own, so "being in a word" is not word.empty().
    bool in_word = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (is_blank(c)) {
            // A word ends only at an unquoted blank; further blanks add nothing because in_word is
            // already false.
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
            ++i;
        } else if (c == '\\') {
            // A lone backslash at the very end fails the whole split, and split_argument then
            // falls back to its blank split.
            if (i + 1 >= text.size()) return std::nullopt;
            if (text[i + 1] != '\n') {
                word += text[i + 1];
                in_word = true;
            }
            i += 2;
        } else if (c == '\'') {
            // Nothing is special inside single quotes, so everything up to the next apostrophe is
            // taken as it is.
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            word.append(text.substr(i + 1, close - i - 1));
            in_word = true;
            i = close + 1;
        } else if (c == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) return std::nullopt;
                const char q = text[i];
                if (q == '"') break;
                // A backslash before any other character stays in the word, together with that
                // character.
                if (q == '\\' && i + 1 < text.size() && escapable_in_double_quotes(text[i + 1])) {
                    if (text[i + 1] != '\n') word += text[i + 1];
                    i += 2;
                } else {
                    word += q;
                    ++i;
                }
            }
            in_word = true;
            ++i;
        } else {
            word += c;
            in_word = true;
            ++i;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

std::vector<std::string> split_argument(std::string_view text) {
    if (auto words = split_shell_words(text)) return *std::move(words);
    // Fallback: each run of non-blank characters is one word, quotes and backslashes included, so
    // It's here gives It's and here.
    std::vector<std::string> words;
    std::size_t begin = 0;
    while (begin < text.size()) {
        if (is_blank(text[begin])) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        while (end < text.size() && !is_blank(text[end])) ++end;
        words.emplace_back(text.substr(begin, end - begin));
        begin = end;
    }
    return words;
}

}  // namespace tavilune
