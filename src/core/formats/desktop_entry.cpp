/*
 * Turns the [Desktop Entry] group of a parsed key file into a DesktopEntry, and splits an Exec
 * value into program words. Keys are read through raw_value, which keeps the text as stored, or
 * through string_value, which undoes string escapes; list keys then go on through list_value.
 * split_exec_line is a small state machine: a quoted flag, the word being built and whether that
 * word holds anything, with finish_word closing a word at each blank outside quotes and at the end
 * of the line.
 */
#include "core/formats/desktop_entry.h"

#include "core/formats/key_file.h"

#include <algorithm>
#include <cctype>

namespace tavilune {
namespace {

std::optional<std::string> raw_value(const KeyFileGroup& group, const std::string& key) {
    const auto found = group.find(key);
    if (found == group.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> string_value(const KeyFileGroup& group, const std::string& key) {
    const auto value = raw_value(group, key);
    if (!value) return std::nullopt;
    return unescaped_string_value(*value);
}

// A list value: ';'-separated, each ';' ending an item ("GNOME;XFCE;").
std::vector<std::string> list_value(const KeyFileGroup& group, const std::string& key) {
    std::vector<std::string> items;
    const std::string text = string_value(group, key).value_or("");
    std::size_t start = 0;
    while (start < text.size()) {
        // When no ';' follows, find gives npos and min turns it into the end, so a last item
        // without its ';' is still taken. Empty items are skipped, so "A;;B" gives A and B.
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start) items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

bool is_reserved(char c) {
    static constexpr std::string_view reserved = "\t\n\"'\\><~|&;$*?#()`";
    return reserved.find(c) != std::string_view::npos;
}

bool escapable_in_quotes(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

bool is_dropped_field_code(char c) {
    static constexpr std::string_view codes = "fFuUdDnNvm";
    return codes.find(c) != std::string_view::npos;
}

// What a field code other than %i puts into its word: "" for one dropped, nothing for an
// unknown code.
std::optional<std::string> field_code_value(char code, const ExecFieldValues& values) {
    if (code == '%') return "%";
    if (code == 'c') return values.name;
    if (code == 'k') return values.file;
    if (is_dropped_field_code(code)) return "";
    return std::nullopt;
}

// Whether the field code whose '%' is at `percent` is a whole unquoted word.
bool is_word_of_its_own(std::string_view line, std::size_t percent) {
    // `percent` is the '%' and percent + 1 is the code, so the word ends at percent + 2. In "app
    // %i", percent is 4 and after is 6, the line's end, so %i stands alone.
    const std::size_t after = percent + 2;
    return (percent == 0 || line[percent - 1] == ' ') && (after == line.size() || line[after] == ' ');
}

}  // namespace

DesktopEntry desktop_entry_of(const KeyFile& file, std::string_view messages_locale) {
    const auto group = file.find("Desktop Entry");
    if (group == file.end()) return {};
    const KeyFileGroup& keys = group->second;
    DesktopEntry entry;
    // Name is looked up for the locale before its escapes are undone. Exec is kept raw because
    // split_exec_line undoes the escapes itself.
    if (const auto name = localized_value(keys, "Name", messages_locale)) entry.name = unescaped_string_value(*name);
    entry.exec = raw_value(keys, "Exec");
    entry.path = string_value(keys, "Path").value_or("");
    // Boolean keys compare the raw text with "true" exactly, so an absent key or any other
    // spelling gives false.
    entry.terminal = raw_value(keys, "Terminal") == "true";
    entry.icon = string_value(keys, "Icon").value_or("");
    entry.type = string_value(keys, "Type").value_or("");
    entry.hidden = raw_value(keys, "Hidden") == "true";
    entry.no_display = raw_value(keys, "NoDisplay") == "true";
    entry.try_exec = string_value(keys, "TryExec").value_or("");
    entry.only_show_in = list_value(keys, "OnlyShowIn");
    entry.not_show_in = list_value(keys, "NotShowIn");
    return entry;
}

DesktopEntry parse_desktop_entry(std::string_view text, std::string_view messages_locale) {
    return desktop_entry_of(parse_key_file(text), messages_locale);
}

std::string name_on_one_line(std::string name) {
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return name;
}

std::optional<std::vector<std::string>> split_exec_line(std::string_view exec, const ExecFieldValues& values) {
    // Escapes are undone before quotes are read, so a \s becomes a blank that splits words outside
    // quotes.
    const std::string line = unescaped_string_value(exec);
    std::vector<std::string> words;
    std::string word;
    // Whether the word holds anything besides field codes with nothing to put in; a quoted
    // "" counts.
    bool has_content = false;
    const auto finish_word = [&] {
        if (has_content) words.push_back(std::move(word));
        word.clear();
        has_content = false;
    };
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '%') {
            // Field codes are checked before the quoted state, so they expand inside quotes as
            // well. A '%' that ends the line has no code and refuses the line.
            if (i + 1 >= line.size()) return std::nullopt;
            const char code = line[++i];
            if (code == 'i') {
                // Two words, so only a word of its own can take them; inside another word or
                // quotes it stands for nothing, as it always did, rather than refuse the entry.
                if (!quoted && is_word_of_its_own(line, i - 1) && !values.icon.empty())
                    words.insert(words.end(), {"--icon", values.icon});
                continue;
            }
            const auto value = field_code_value(code, values);
            if (!value) return std::nullopt;
            word += *value;
            // A dropped code adds "" and leaves has_content as it was. A word made only of %f
            // therefore disappears at finish_word, while "--x%f" keeps "--x".
            has_content = has_content || !value->empty();
        } else if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\') {
                if (i + 1 >= line.size() || !escapable_in_quotes(line[i + 1])) return std::nullopt;
                word += line[++i];
            } else {
                word += c;
            }
        } else if (c == ' ') {
            finish_word();
        } else if (c == '"') {
            quoted = true;
            // An opening quote counts as content by itself, so "" yields an empty word rather than
            // none.
            has_content = true;
        } else if (is_reserved(c)) {
            return std::nullopt;
        } else {
            word += c;
            has_content = true;
        }
    }
    if (quoted) return std::nullopt;
    finish_word();
    // A line of blanks, or of codes that all vanished, leaves no program; a first word holding '='
    // is refused too.
    if (words.empty() || words.front().find('=') != std::string::npos) return std::nullopt;
    return words;
}

}  // namespace tavilune
