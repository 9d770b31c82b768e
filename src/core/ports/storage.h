#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {

// What became of an operation on a file: done, or why not, in the system's own words.
struct FileOutcome {
    bool done = false;
    std::string reason;  // empty when done
};

// A file's bytes, as far as they were read.
struct FileContents {
    enum class State { read, missing, unreadable };
    State state = State::missing;
    std::string bytes;
    bool whole = true;   // false when the file goes on past the bytes read
    std::string reason;  // why it is unreadable
};

// The files of one folder, the settings folder, by name. A file is only ever replaced as a
// whole: its new contents go to a temporary file beside it that is flushed to the disk and
// then takes its place, so a crash or a full disk leaves the old contents or the new, never a
// part. Only plain files are read, copied or replaced; a link or anything else that stands at
// a name is never written through to something else.
class Storage {
public:
    virtual ~Storage() = default;

    // Up to `limit` bytes from the start of the file. Anything but a plain file is unreadable.
    virtual FileContents read(const std::string& name, std::size_t limit) = 0;

    // Makes the folder, closed to others, when it is missing, then replaces the file. An
    // existing file keeps its own permissions; a new one takes those of the file `like`
    // when that exists, but is always its owner's to read and write. A file this program
    // may not read is left as it is.
    virtual FileOutcome replace(const std::string& name, std::string_view contents, const std::string& like) = 0;

    // Replaces `to` in the same way with a byte-for-byte copy of `from`, with the permissions
    // of `from`.
    virtual FileOutcome copy(const std::string& from, const std::string& to) = 0;

    // Puts `from` aside under the name `to`, replacing what `to` held.
    virtual FileOutcome rename(const std::string& from, const std::string& to) = 0;

    // Done also when there was no such file.
    virtual FileOutcome remove(const std::string& name) = 0;

    // Removes what replacing these files left behind when it was cut short, whatever stands
    // at the temporary names.
    virtual void remove_leftovers(const std::vector<std::string>& names) = 0;

    // The file's full path, as a message names it.
    virtual std::string path_of(const std::string& name) const = 0;
};

}  // namespace tavilune
