#pragma once

#include "support/temporary_directory.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavilune::testing {

// MIME folders (a data directory's "mime") built by update-mime-database, the database's own
// writer, from a package with every kind of entry. Built from this package alone, the cache
// is fuzz/corpus/mime_cache/seed_every_list.cache.
inline const std::string mime_package_start = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-tavilune-notes">
    <comment>Notes</comment>
    <sub-class-of type="text/plain"/>
    <alias type="text/x-tavilune-notes"/>
    <icon name="tavilune-notes"/>
    <generic-icon name="text-x-generic"/>
    <glob pattern="*.tvn"/>
    <glob pattern="NOTES" case-sensitive="true"/>
    <glob pattern="notes[0-9]*.log"/>
  </mime-type>
  <mime-type type="application/x-tavilune-image">
    <comment>Image</comment>
    <generic-icon name="image-x-generic"/>
    <magic priority="60">
      <match type="string" value="TVIMG" offset="0">
        <match type="big16" value="0x0102" offset="5:8"/>
        <match type="string" value="\x10\x20" mask="0xF0F0" offset="6"/>
      </match>
    </magic>
    <glob pattern="*.tvi"/>
  </mime-type>
  <mime-type type="application/x-tavilune-markup">
    <comment>Markup</comment>
    <root-XML namespaceURI="http://example.org/tavilune" localName="bar"/>
    <glob pattern="*.tvx" weight="60"/>
  </mime-type>
)";
inline const std::string mime_package_end = "</mime-info>\n";

// The package, with `fillers` more types of a suffix glob each: they make the cache longer.
inline std::string mime_package(int fillers = 0) {
    std::string package = mime_package_start;
    for (int i = 0; i < fillers; ++i) {
        const std::string n = std::to_string(i);
        package += "  <mime-type type=\"application/x-tavilune-filler-" + n + "\"><glob pattern=\"*.tvf" + n +
                   "\"/></mime-type>\n";
    }
    return package + mime_package_end;
}

// A package of `types` types whose globs are the kind QMimeDatabase parses slowest: it keeps
// each such pattern in a list that it searches for the pattern before adding it.
inline std::string slow_mime_package(int types) {
    std::string package = mime_package_start;
    for (int i = 0; i < types; ++i) {
        const std::string n = std::to_string(i);
        package += "<mime-type type=\"application/x-slow-" + n + "\"><glob pattern=\"slow" + n + "*\"/></mime-type>\n";
    }
    return package + mime_package_end;
}

// Writes the package into `folder`/packages and builds the database beside it; false when
// update-mime-database fails.
inline bool make_mime_folder(const std::filesystem::path& folder, int fillers = 0) {
    std::filesystem::create_directories(folder / "packages");
    write_bytes(folder / "packages" / "tavilune-test.xml", mime_package(fillers));
    const std::string command = "update-mime-database '" + folder.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

struct MimeFolderCase {
    const char* what;
    std::function<void(const std::filesystem::path& folder)> make;
};

// Damaged databases, among them those that crash QMimeDatabase or keep it waiting, for ever
// or for minutes.
inline std::vector<MimeFolderCase> broken_mime_folders() {
    namespace fs = std::filesystem;
    const auto cache_of = [](const fs::path& f, int fillers) {
        make_mime_folder(f, fillers);
        return read_bytes(f / "mime.cache");
    };
    const auto with_u32 = [](std::string bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
        return bytes;
    };
    const auto replace_with_pipe = [](const fs::path& file) {
        fs::remove(file);
        ::mkfifo(file.c_str(), 0600);
    };
    return {
        {"a truncated cache", [=](const fs::path& f) { write_bytes(f / "mime.cache", cache_of(f, 300).substr(0, 2000)); }},
        {"a cache with a bit flipped in its glob list's offset",
         [=](const fs::path& f) {
             std::string cache = cache_of(f, 0);
             cache[20] = static_cast<char>(cache[20] ^ 0x80);
             write_bytes(f / "mime.cache", cache);
         }},
        {"a cache whose glob list lies far beyond its end",
         [=](const fs::path& f) { write_bytes(f / "mime.cache", with_u32(cache_of(f, 0), 20, 0x7FFFFFF0)); }},
        {"an empty cache",
         [=](const fs::path& f) {
             cache_of(f, 0);
             write_bytes(f / "mime.cache", "");
         }},
        {"a pipe at mime.cache",
         [=](const fs::path& f) {
             cache_of(f, 0);
             replace_with_pipe(f / "mime.cache");
         }},
        {"a folder at mime.cache",
         [=](const fs::path& f) {
             cache_of(f, 0);
             fs::remove(f / "mime.cache");
             fs::create_directories(f / "mime.cache");
         }},
        {"a pipe at the list of types beside a sound cache",
         [=](const fs::path& f) {
             cache_of(f, 0);
             replace_with_pipe(f / "types");
         }},
        {"a list of types too long to read at once",
         [=](const fs::path& f) {
             cache_of(f, 0);
             write_bytes(f / "types", std::string(1024 * 1024 + 1, '\n'));
         }},
        {"a 200,000-type package without a cache",
         [](const fs::path& f) {
             fs::create_directories(f / "packages");
             write_bytes(f / "packages" / "huge.xml", slow_mime_package(200'000));
         }},
        {"a link to a pipe among the packages",
         [=](const fs::path& f) {
             fs::create_directories(f / "packages");
             write_bytes(f / "packages" / "mine.xml", mime_package());
             replace_with_pipe(f.parent_path() / "pipe");
             fs::create_symlink(f.parent_path() / "pipe", f / "packages" / "linked.xml");
         }},
    };
}

}  // namespace tavilune::testing
