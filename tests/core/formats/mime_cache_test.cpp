/*
 * Checks is_sound_mime_cache, which decides whether a binary shared MIME-info cache can be read
 * without going out of bounds or looping. Tests start from a seed cache written by
 * update-mime-database and use the Cache helper to read and overwrite big-endian 32-bit words or
 * append new data. Each case breaks one thing and expects refusal. Further tests cover a real
 * system cache, every truncation, every header offset, and the largest size allowed.
 */
#include "core/formats/mime_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace tavilune {
namespace {

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A cache written by update-mime-database from a package with every kind of entry: an alias,
// a parent, literal, suffix and full globs, magic rules with nested matchlets and a mask, an
// XML namespace, an icon and generic icons.
class Cache {
public:
    // The seed path is set at build time.
    Cache() : bytes(read_file(TAVILUNE_MIME_CACHE_SEED)) {}

    // Reads a big-endian word; `at` throws on an offset past the end rather than reading outside
    // the buffer.
    std::uint32_t u32(std::size_t at) const {
        return std::uint32_t{bytes.at(at)} << 24 | std::uint32_t{bytes.at(at + 1)} << 16 |
               std::uint32_t{bytes.at(at + 2)} << 8 | bytes.at(at + 3);
    }
    void set(std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
    // Adds the numbers at the end and gives where they start.
    std::uint32_t append(const std::vector<std::uint32_t>& values) {
        // The new words start at the old end, so the returned offset can be written into the cache
        // to point at them.
        const auto at = static_cast<std::uint32_t>(bytes.size());
        bytes.resize(bytes.size() + 4 * values.size());
        for (std::size_t i = 0; i < values.size(); ++i) set(at + 4 * i, values[i]);
        return at;
    }

    // Where the header's lists start.
    std::uint32_t aliases() const { return u32(4); }
    std::uint32_t parents() const { return u32(8); }
    std::uint32_t suffix_tree() const { return u32(16); }
    std::uint32_t magic() const { return u32(24); }
    // A list starts with its count; the suffix tree's first root follows at +4 and the magic
    // list's first match at +8. The match's first matchlet is at +12 within it.
    std::uint32_t first_root() const { return u32(suffix_tree() + 4); }
    std::uint32_t first_match() const { return u32(magic() + 8); }
    std::uint32_t first_matchlet() const { return u32(first_match() + 12); }

    bool sound() const { return is_sound_mime_cache(ByteView({bytes.data(), bytes.size()})); }

    std::vector<std::uint8_t> bytes;
};

TEST(MimeCache, TakesCachesAsUpdateMimeDatabaseWritesThem) {
    EXPECT_TRUE(Cache().sound());
    const std::string system_cache = "/usr/share/mime/mime.cache";
    if (!std::filesystem::exists(system_cache)) GTEST_SKIP() << "no shared MIME-info database here";
    const std::vector<std::uint8_t> bytes = read_file(system_cache);
    EXPECT_TRUE(is_sound_mime_cache(ByteView({bytes.data(), bytes.size()})));
}

// Everything up to the end of the nine lists is needed; the tenth, the names of all types,
// which newer writers add and no reader here uses, may go.
TEST(MimeCache, RefusesEveryTruncation) {
    const Cache cache;
    // Word 40 is the offset of the tenth list, the type names; every shorter prefix must be
    // refused.
    const std::uint32_t type_names = cache.u32(40);
    ASSERT_LT(type_names, cache.bytes.size());
    for (std::size_t size = 0; size < type_names; ++size)
        EXPECT_FALSE(is_sound_mime_cache(ByteView({cache.bytes.data(), size}))) << size;
}

TEST(MimeCache, RefusesEveryOffsetOutOfTheFileAndEveryLoop) {
    struct Case {
        const char* what;
        std::function<void(Cache&)> break_it;
    };
    const Case cases[] = {
        {"version 1.0", [](Cache& c) { c.set(0, 0x00010000); }},
        {"version 2.2", [](Cache& c) { c.set(0, 0x00020002); }},
        {"an alias list of more entries than the file holds", [](Cache& c) { c.set(c.aliases(), 0x10000000); }},
        {"an alias past the end", [](Cache& c) { c.set(c.aliases() + 4, static_cast<std::uint32_t>(c.bytes.size())); }},
        {"a type name that runs to the end without its NUL",
         [](Cache& c) {
             // Four nonzero bytes at the very end, so a string read from there finds no
             // terminating zero.
             const std::uint32_t text = c.append({0x41414141});
             c.set(c.aliases() + 8, text);
         }},
        {"a parents list past the end", [](Cache& c) { c.set(c.parents() + 8, 0xFFFFFFF0); }},
        {"a suffix node's children past the end", [](Cache& c) { c.set(c.first_root() + 8, 0x7FFFFFF0); }},
        {"a suffix node of more children than the file holds", [](Cache& c) { c.set(c.first_root() + 4, 0x40000000); }},
        {"a suffix node that is its own child", [](Cache& c) { c.set(c.first_root() + 8, c.first_root()); }},
        {"a magic match list past the end", [](Cache& c) { c.set(c.magic() + 8, 0xFFFFFF00); }},
        {"a matchlet's value past the end", [](Cache& c) { c.set(c.first_matchlet() + 16, 0x7FFFFFFF); }},
        {"a matchlet's value longer than the file", [](Cache& c) { c.set(c.first_matchlet() + 12, 0x00100000); }},
        {"a matchlet's mask past the end", [](Cache& c) { c.set(c.first_matchlet() + 20, 0xFFFFFFFC); }},
        {"a range that starts below zero as a signed number", [](Cache& c) { c.set(c.first_matchlet(), 0x80000000); }},
        {"a range whose end is beyond a signed number",
         [](Cache& c) {
             // A start of 0x7FFFFFF0 plus a length of 0x20 gives 0x80000010, past the largest
             // signed 32-bit value.
             c.set(c.first_matchlet(), 0x7FFFFFF0);
             c.set(c.first_matchlet() + 4, 0x20);
         }},
        {"a matchlet that is its own child", [](Cache& c) { c.set(c.first_matchlet() + 28, c.first_matchlet()); }},
        {"matchlets shared level after level, which a walk would visit 2^40 times",
         [](Cache& c) {
             // Each level is two matchlets whose children are both the next level.
             std::uint32_t next = c.append({0, 1, 1, 1, c.u32(c.first_matchlet() + 16), 0, 0, 0});
             for (int level = 0; level < 40; ++level) {
                 // Words 6 and 7 of a matchlet are its child count and child offset, here two
                 // children at the level below.
                 const std::vector<std::uint32_t> one{0, 1, 1, 1, c.u32(c.first_matchlet() + 16), 0, 2, next};
                 std::vector<std::uint32_t> two(one);
                 two.insert(two.end(), one.begin(), one.end());
                 next = c.append(two);
             }
             // The first match now holds two matchlets at the top level. Forty levels of two
             // shared children give 2^40 paths, and the cache must be refused rather than walked.
             c.set(c.first_match() + 8, 2);
             c.set(c.first_match() + 12, next);
         }},
        {"an icon list past the end", [](Cache& c) { c.set(32, static_cast<std::uint32_t>(c.bytes.size()) - 2); }},
    };
    for (const Case& c : cases) {
        Cache cache;
        c.break_it(cache);
        EXPECT_FALSE(cache.sound()) << c.what;
    }
}

TEST(MimeCache, RefusesEveryHeaderOffsetPastTheEnd) {
    for (std::size_t list = 0; list < 9; ++list) {
        Cache cache;
        // The nine offsets at 4 to 36, each in turn set one past the last byte.
        cache.set(4 + 4 * list, static_cast<std::uint32_t>(cache.bytes.size()));
        EXPECT_FALSE(cache.sound()) << "list " << list;
    }
}

TEST(MimeCache, TakesFilesUpToTheLargestSize) {
    Cache cache;
    // Padding the seed with zero bytes to exactly the limit is accepted, and one byte more is
    // refused.
    cache.bytes.resize(largest_mime_cache);
    EXPECT_TRUE(cache.sound());
    cache.bytes.push_back(0);
    EXPECT_FALSE(cache.sound());
}

}  // namespace
}  // namespace tavilune
