/*
 * An in-memory Storage for tests. files maps names to bytes, and unreadable and failing let a test
 * make a read or a write fail by name. done logs each operation as a line of text, which tests
 * compare exactly. Every operation works only on these members, and rename and remove always
 * succeed.
 */
#pragma once

#include "core/ports/storage.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune::testing {

// A settings folder in memory: each file's bytes, the files that cannot be read, the
// operations that fail, and a record of what was done.
class MemoryStorage final : public Storage {
public:
    // The size argument is ignored. A name in unreadable fails with "Permission denied" even when
    // it has bytes. A name in neither set returns a default-built FileContents.
    FileContents read(const std::string& name, std::size_t) override {
        FileContents contents;
        if (unreadable.contains(name)) {
            contents.state = FileContents::State::unreadable;
            contents.reason = "Permission denied";
        } else if (const auto file = files.find(name); file != files.end()) {
            contents.state = FileContents::State::read;
            contents.bytes = file->second;
        }
        return contents;
    }
    FileOutcome replace(const std::string& name, std::string_view contents, const std::string& like) override {
        // The operation is logged before the failure check, so a failed replace still shows in
        // done. The "like" name is logged only when one is given.
        done.push_back("replace " + name + (like.empty() ? "" : " like " + like));
        if (failing.contains(name)) return {false, "No space left on device"};
        files[name] = std::string(contents);
        return {true, {}};
    }
    FileOutcome copy(const std::string& from, const std::string& to) override {
        // Copying a file that does not exist succeeds and logs nothing.
        if (!files.contains(from)) return {true, {}};
        done.push_back("copy " + from + " to " + to);
        // The check is on the target, so a failing name makes a backup copy onto it fail.
        if (failing.contains(to)) return {false, "No space left on device"};
        files[to] = files[from];
        return {true, {}};
    }
    FileOutcome rename(const std::string& from, const std::string& to) override {
        done.push_back("rename " + from + " to " + to);
        files[to] = files[from];
        files.erase(from);
        // The source also leaves unreadable, so a file set aside under a new name, such as
        // "Tavilune.recover.unreadable", reads normally there.
        unreadable.erase(from);
        return {true, {}};
    }
    FileOutcome remove(const std::string& name) override {
        done.push_back("remove " + name);
        files.erase(name);
        return {true, {}};
    }
    // Only logs one line naming every file; nothing is removed.
    void remove_leftovers(const std::vector<std::string>& names) override {
        std::string all = "remove leftovers of";
        for (const std::string& name : names) all += " " + name;
        done.push_back(all);
    }
    // These are the paths that appear in the expected notices and messages.
    std::string path_of(const std::string& name) const override { return "/settings/" + name; }

    // File name to its bytes; tests set and inspect this directly.
    std::map<std::string, std::string> files;
    std::set<std::string> unreadable;
    // Names whose replace, or whose copy onto them, fails with "No space left on device".
    std::set<std::string> failing;
    // One line per logged operation, in call order.
    std::vector<std::string> done;
};

}  // namespace tavilune::testing
