#pragma once

#include "support/temporary_directory.h"

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace tavilune::testing
