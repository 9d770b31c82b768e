#include "core/formats/mime_cache.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

// The shared MIME-info cache: a header, then lists that point into the file by offset. Every
// number is a big-endian u32 but the version's two u16; a string is the offset of a
// NUL-terminated string.
//   header      := major minor  and the offsets of nine lists, in this order:
//                  aliases parents literals suffix_tree globs magic namespaces icons generic_icons
//                  (newer writers add a tenth, the names of all types, which no reader here uses)
//   aliases     := count (alias:string type:string)*
//   parents     := count (type:string list:offset)*,   list := count parent:string*
//   literals, globs := count (pattern:string type:string weight_and_flags)*
//   suffix_tree := root_count first_root:offset
//   node        := character child_count first_child:offset   (children lie side by side), or,
//                  when the character is 0, a leaf: 0 type:string weight_and_flags
//   magic       := match_count max_extent first_match:offset
//   match       := priority type:string matchlet_count first_matchlet:offset
//   matchlet    := range_start range_length word_size value_length value:offset mask:offset
//                  (0: no mask, else value_length bytes) child_count first_child:offset
//   namespaces  := count (uri:string local_name:string type:string)*
//   icons, generic_icons := count (type:string icon:string)*

namespace tavilune {
namespace {

constexpr std::uint64_t aliases_at = 4;
constexpr std::uint64_t parents_at = 8;
constexpr std::uint64_t literals_at = 12;
constexpr std::uint64_t suffix_tree_at = 16;
constexpr std::uint64_t globs_at = 20;
constexpr std::uint64_t magic_at = 24;
constexpr std::uint64_t namespaces_at = 28;
constexpr std::uint64_t icons_at = 32;
constexpr std::uint64_t generic_icons_at = 36;
constexpr std::uint64_t header_size = 40;

constexpr std::uint64_t node_size = 12;
constexpr std::uint64_t match_size = 16;
constexpr std::uint64_t matchlet_size = 32;

// Readers recurse once a level. Real caches nest magic rules a few levels deep and hold
// suffixes of a few dozen characters; no file name is longer than 255 bytes.
constexpr int deepest_magic = 64;
constexpr int deepest_suffix = 256;

// Readers do the arithmetic of magic ranges in 32-bit signed numbers.
constexpr std::uint64_t largest_range_end = std::numeric_limits<std::int32_t>::max();

class CacheCheck {
public:
    explicit CacheCheck(ByteView file) : file_(file), nodes_left_(file.size() / node_size) {
        for (std::uint64_t at = file.size(); at > 0 && !strings_end_; --at)
            if (file.data()[at - 1] == 0) strings_end_ = at;
    }

    bool sound() {
        if (file_.size() > largest_mime_cache || file_.size() < header_size) return false;
        // The major and minor version together: 1.1 and 1.2 are what readers take.
        const std::uint32_t version = u32(0);
        if (version != 0x00010001 && version != 0x00010002) return false;
        return table(aliases_at, 8, {0, 4}) && parents() && table(literals_at, 12, {0, 4}) && suffix_tree() &&
               table(globs_at, 12, {0, 4}) && magic() && table(namespaces_at, 12, {0, 4, 8}) &&
               table(icons_at, 8, {0, 4}) && table(generic_icons_at, 8, {0, 4});
    }

private:
    std::uint32_t u32(std::uint64_t at) const { return file_.u32_big_endian(at).value_or(0); }

    // Whether the u32 at `at` is the offset of a string that ends inside the file: there is
    // a NUL at or after it. The caller has made sure the u32 itself is there.
    bool string(std::uint64_t at) const { return u32(at) < strings_end_; }

    // `count` entries of `size` bytes from `first`, inside the file.
    bool entries(std::uint64_t first, std::uint64_t count, std::uint64_t size) const {
        return file_.contains(first, count * size);
    }

    // A list whose header offset is at `list_at`: a count, then the entries, each `size` bytes
    // with strings at `strings` within it.
    bool table(std::uint64_t list_at, std::uint64_t size, std::initializer_list<std::uint64_t> strings) const {
        return list(u32(list_at), size, strings);
    }

    bool list(std::uint64_t at, std::uint64_t size, std::initializer_list<std::uint64_t> strings) const {
        if (!file_.contains(at, 4)) return false;
        const std::uint64_t end = at + 4 + u32(at) * size;
        if (!entries(at + 4, u32(at), size)) return false;
        for (std::uint64_t entry = at + 4; entry < end; entry += size)
            for (const std::uint64_t field : strings)
                if (!string(entry + field)) return false;
        return true;
    }

    // Each entry's second field leads to a list of parent types.
    bool parents() const {
        if (!table(parents_at, 8, {0})) return false;
        const std::uint64_t at = u32(parents_at);
        for (std::uint64_t entry = at + 4; entry < at + 4 + u32(at) * 8; entry += 8)
            if (!list(u32(entry + 4), 4, {0})) return false;
        return true;
    }

    // Every node counts against a budget of as many as the file could hold: nodes that a
    // broken file shares, or that lead back to their own, use it up instead of being walked
    // again and again.
    bool take_nodes(std::uint64_t count) {
        if (count > nodes_left_) return false;
        nodes_left_ -= count;
        return true;
    }

    bool suffix_tree() {
        const std::uint64_t at = u32(suffix_tree_at);
        return file_.contains(at, 8) && nodes(u32(at + 4), u32(at), 0);
    }

    bool nodes(std::uint64_t first, std::uint64_t count, int depth) {
        if (depth > deepest_suffix || !entries(first, count, node_size) || !take_nodes(count)) return false;
        for (std::uint64_t node = first; node < first + count * node_size; node += node_size) {
            const bool leaf = u32(node) == 0;
            if (leaf ? !string(node + 4) : !nodes(u32(node + 8), u32(node + 4), depth + 1)) return false;
        }
        return true;
    }

    bool magic() {
        const std::uint64_t at = u32(magic_at);
        if (!file_.contains(at, 12)) return false;
        const std::uint64_t first = u32(at + 8);
        if (!entries(first, u32(at), match_size)) return false;
        for (std::uint64_t match = first; match < first + u32(at) * match_size; match += match_size)
            if (!string(match + 4) || !matchlets(u32(match + 12), u32(match + 8), 0)) return false;
        return true;
    }

    bool matchlets(std::uint64_t first, std::uint64_t count, int depth) {
        if (depth > deepest_magic || !entries(first, count, matchlet_size) || !take_nodes(count)) return false;
        for (std::uint64_t matchlet = first; matchlet < first + count * matchlet_size; matchlet += matchlet_size) {
            const std::uint64_t value_length = u32(matchlet + 12);
            const std::uint64_t mask = u32(matchlet + 20);
            if (std::uint64_t{u32(matchlet)} + u32(matchlet + 4) + value_length > largest_range_end) return false;
            if (!file_.contains(u32(matchlet + 16), value_length)) return false;
            if (mask != 0 && !file_.contains(mask, value_length)) return false;
            if (!matchlets(u32(matchlet + 28), u32(matchlet + 24), depth + 1)) return false;
        }
        return true;
    }

    ByteView file_;
    std::uint64_t nodes_left_;
    // Just past the last NUL: every string must start before it.
    std::uint64_t strings_end_ = 0;
};

}  // namespace

bool is_sound_mime_cache(ByteView file) { return CacheCheck(file).sound(); }

}  // namespace tavilune
