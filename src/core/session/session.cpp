/*
 * Opens, records, saves and ends the settings of one folder through the Storage port. open()
 * prefers a recovery file left by a session cut short. Otherwise it reads the settings and rows
 * files, falling back to their backups when they are missing or empty, and sets damaged files
 * aside with a notice. After started(), each change goes into the undo history and through
 * write_recovery, which writes the whole state only when it differs from recorded_text_. save()
 * backs up only files that read whole, and handle() uses reaction_to to decide whether to save and
 * end, removing the recovery file only on an ending whose save did not fail.
 */
#include "core/session/session.h"

#include "core/model/recovery_text.h"
#include "core/model/settings_text.h"
#include "core/session/settings_files.h"

#include <string_view>
#include <utility>

namespace tavilune {

namespace {

// Far more than any real file holds; keeps a huge file from being read whole.
constexpr std::size_t settings_read_limit = 16 * 1024 * 1024;
constexpr std::size_t rows_read_limit = 64 * 1024 * 1024;
constexpr std::size_t recovery_read_limit = 80 * 1024 * 1024;

// A line cut off by the read limit must not pass for a whole line.
std::string_view whole_lines(const FileContents& read) {
    const std::string_view bytes = read.bytes;
    if (read.whole) return bytes;
    // For example, the cut-off bytes "a=1\nb=2\nc=" keep "a=1\nb=2\n"; with no line end at all,
    // nothing is kept.
    const auto last_end = bytes.find_last_of("\r\n");
    return last_end == std::string_view::npos ? std::string_view{} : bytes.substr(0, last_end + 1);
}

void empty_command_and_icon_file(Slot& slot) {
    slot.command.clear();
    slot.icon_file.clear();
    slot.icon_handle.reset();
}

// Leaves the slots from stored_slot_count up for read_rows to fill from the rows file, so a
// missing or empty rows file leaves them empty.
void empty_rows_not_stored(AppState& state) {
    for (int slot = stored_slot_count; slot < slot_count; ++slot)
        empty_command_and_icon_file(state.slot_table[static_cast<std::size_t>(slot)]);
}

// Only a file read to its end with no bytes counts; a missing, unreadable or cut-off file is not
// empty.
bool is_empty(const FileContents& read) {
    return read.state == FileContents::State::read && read.whole && read.bytes.empty();
}

void add_notice(Opened& opened, const std::string& line) {
    if (!opened.notice.empty()) opened.notice += '\n';
    opened.notice += line;
}

// An unreadable file gives its own reason. A file read whole failed to parse, and one cut at the
// read limit is too large.
std::string why_not_taken(const FileContents& read) {
    if (read.state == FileContents::State::unreadable) return read.reason;
    return read.whole ? "it is incomplete or damaged" : "it is larger than any such file";
}

std::string kept_as(const Storage& settings, const FileOutcome& set_aside, const char* name) {
    if (!set_aside.done) return "It could not be set aside either (" + set_aside.reason + ").";
    return "It is kept as \"" + settings.path_of(name) + "\".";
}

// A file to start from, or its backup when the file holds nothing: a save cut short or a
// full disk must not cost the buttons the backup still holds.
struct StartingFile {
    FileContents read;
    bool from_backup = false;
};

// A file that stands and holds anything is taken as it is, even if unreadable or damaged. The
// backup replaces only a missing or empty file, and only when it was read and holds bytes;
// otherwise the file's own read comes back. A backup cut at the limit is still taken.
StartingFile read_or_backup(Storage& settings, const char* name, const char* backup, std::size_t limit,
                            Opened& opened) {
    FileContents read = settings.read(name, limit);
    const bool missing = read.state == FileContents::State::missing;
    if (!missing && !is_empty(read)) return {std::move(read)};
    FileContents backed_up = settings.read(backup, limit);
    if (backed_up.state != FileContents::State::read || is_empty(backed_up)) return {std::move(read)};
    add_notice(opened, "\"" + settings.path_of(name) + "\" was " + (missing ? "missing" : "empty") +
                           ", so the bar started from its backup \"" + settings.path_of(backup) + "\".");
    return {std::move(backed_up), true};
}

using TextReader = SettingsReading (*)(std::string_view bytes, AppState& into);

// Used only for the check in reads_whole, so the position read is dropped.
SettingsReading read_settings_values(std::string_view bytes, AppState& into) {
    BarPosition position;
    return read_settings_text(bytes, into, position);
}

// Whether the file stands and every value in it reads: only such a file may become the backup.
bool reads_whole(Storage& settings, const char* name, std::size_t limit, TextReader read_text) {
    const FileContents read = settings.read(name, limit);
    if (read.state != FileContents::State::read || !read.whole) return false;
    // A scratch state, so the check never touches the state the bar shows.
    AppState scratch;
    return read_text(read.bytes, scratch) == SettingsReading::whole;
}

}  // namespace

BarPosition apply_defaults(AppState& state) {
    for (Slot& slot : state.slot_table) empty_command_and_icon_file(slot);
    state.layout = BarLayout{};
    return BarPosition{};
}

Session::Session(AppState& state, Storage& settings, Storage* seed) : state_(state), settings_(settings), seed_(seed) {}

Opened Session::open() {
    // Always first: a leftover would make every save of this session fail.
    settings_.remove_leftovers({replaced_file_names.begin(), replaced_file_names.end()});
    Opened opened;
    // A recovery file taken up holds the whole state, so the settings and rows files are not read
    // at all.
    if (take_up_recovery(opened)) return opened;
    opened.source = read_settings(opened);
    read_rows(opened);
    return opened;
}

bool Session::take_up_recovery(Opened& opened) {
    const FileContents read = settings_.read(recovery_file_name, recovery_read_limit);
    if (read.state == FileContents::State::missing) return false;
    if (read.state == FileContents::State::read && read.whole &&
        read_recovery_text(read.bytes, state_, opened.position)) {
        opened.source = StartSource::recovery;
        recovery_holds_recorded_ = true;
        return true;
    }
    // The user was told the changes would come back: they must hear that they did not.
    const FileOutcome set_aside = settings_.rename(recovery_file_name, recovery_set_aside_file_name);
    add_notice(opened, "The changes of the last session could not be taken up from \"" +
                           settings_.path_of(recovery_file_name) + "\": " + why_not_taken(read) + ". " +
                           kept_as(settings_, set_aside, recovery_set_aside_file_name));
    // Returning false makes open() read the settings files, so the start goes on from the last
    // save.
    return false;
}

StartSource Session::read_settings(Opened& opened) {
    auto [read, from_backup] = read_or_backup(settings_, settings_file_name, backup_file_name, settings_read_limit, opened);
    // The seed is read only when the folder's own file is missing and its backup held nothing; an
    // empty own file never brings in the seed.
    const bool from_seed = read.state == FileContents::State::missing && seed_ != nullptr;
    if (from_seed) read = seed_->read(settings_file_name, settings_read_limit);
    const bool from_elsewhere = from_seed || from_backup;
    // Only an unreadable file of this folder blocks later saves; a seed or backup that cannot be
    // read just leads to the defaults.
    if (read.state == FileContents::State::unreadable && !from_elsewhere) settings_unreadable_ = read.reason;

    const SettingsReading reading = read.state == FileContents::State::read
                                        ? read_settings_text(whole_lines(read), state_, opened.position)
                                        : SettingsReading::empty;
    // Kept before anything else happens, so no later save can lose what the user wrote. A
    // seed or a backup is never written by the session, so nothing of it can be lost.
    const bool holds_something = read.state == FileContents::State::read && !is_empty(read);
    // The 16 MiB limit shows here: a 20 MiB settings file is read only in part, so it is copied to
    // the damaged name even when every line kept parses.
    if (holds_something && !from_elsewhere && (reading != SettingsReading::whole || !read.whole))
        settings_.copy(settings_file_name, damaged_file_name);
    if (reading == SettingsReading::empty) {
        opened.position = apply_defaults(state_);
        return StartSource::defaults;
    }
    empty_rows_not_stored(state_);
    return StartSource::files;
}

void Session::read_rows(Opened& opened) {
    const auto [read, from_backup] = read_or_backup(settings_, rows_file_name, rows_backup_file_name, rows_read_limit, opened);
    if (read.state == FileContents::State::missing || is_empty(read)) return;
    // A rows file read whole stops here unless read_rows_text had to salvage. A file cut at the
    // limit, or unreadable, is not parsed at all and is set aside.
    if (read.state == FileContents::State::read && read.whole &&
        read_rows_text(read.bytes, state_) != SettingsReading::salvaged)
        return;
    // A salvaged backup is left in place, with only the notice read_or_backup gave.
    if (from_backup) return;
    // What could be read stays in the rows; the file itself is kept aside for the user, and
    // the next save writes a whole one.
    const FileOutcome set_aside = settings_.rename(rows_file_name, rows_set_aside_file_name);
    add_notice(opened, "Rows 2 to 10 could not all be read from \"" + settings_.path_of(rows_file_name) +
                           "\": " + why_not_taken(read) + ". " +
                           kept_as(settings_, set_aside, rows_set_aside_file_name));
}

BarPosition Session::fall_back_to_defaults() {
    // Rows from stored_slot_count up are copied out before apply_defaults empties every slot, then
    // moved back.
    SlotTable later_rows = state_.slot_table;
    const BarPosition position = apply_defaults(state_);
    for (int slot = stored_slot_count; slot < slot_count; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        state_.slot_table[i] = std::move(later_rows[i]);
    }
    return position;
}

// recorded_text_ becomes the baseline write_recovery compares against. The history exists only
// from here, so record_change before this writes only the recovery file.
void Session::started(BarPosition shown_at) {
    recorded_text_ = recovery_text(state_, shown_at);
    history_.emplace(state_);
}

void Session::record_change(BarPosition position) {
    if (history_) history_->record(state_);
    write_recovery(position);
}

std::optional<StateChange> Session::undo(BarPosition position) {
    if (!history_) return std::nullopt;
    std::optional<StateChange> change = history_->undo(state_);
    if (change) write_recovery(position);
    return change;
}

std::optional<StateChange> Session::redo(BarPosition position) {
    if (!history_) return std::nullopt;
    std::optional<StateChange> change = history_->redo(state_);
    if (change) write_recovery(position);
    return change;
}

void Session::write_recovery(BarPosition position) {
    std::string text = recovery_text(state_, position);
    if (text == recorded_text_) return;
    // After a failed replace, recorded_text_ keeps the old text. The next call then tries again,
    // and failure_message can tell that the write failed.
    if (!settings_.replace(recovery_file_name, text, settings_file_name).done) return;
    recorded_text_ = std::move(text);
    recovery_holds_recorded_ = true;
}

std::optional<SaveFailure> Session::save(BarPosition position) {
    std::optional<SaveFailure> failure;
    const auto note = [&](const char* name, const FileOutcome& outcome) {
        // Only the first failure is reported; the later files are still written.
        if (!outcome.done && !failure) failure = SaveFailure{settings_.path_of(name), outcome.reason};
    };
    // The rows file is still backed up and written below.
    if (settings_unreadable_) {
        note(settings_file_name,
             {false, "the file cannot be read (" + *settings_unreadable_ + "), so it is not replaced"});
    } else {
        // A missing or damaged settings file leaves an earlier backup as it was.
        if (reads_whole(settings_, settings_file_name, settings_read_limit, read_settings_values))
            note(backup_file_name, settings_.copy(settings_file_name, backup_file_name));
        note(settings_file_name, settings_.replace(settings_file_name, settings_text(state_, position), ""));
    }
    if (reads_whole(settings_, rows_file_name, rows_read_limit, read_rows_text))
        note(rows_backup_file_name, settings_.copy(rows_file_name, rows_backup_file_name));
    note(rows_file_name, settings_.replace(rows_file_name, rows_text(state_), settings_file_name));
    // Only a save with no failure lets handle() treat the state as saved.
    if (!failure) saved_text_ = recovery_text(state_, position);
    return failure;
}

LifeOutcome Session::handle(LifeEvent event, BarPosition position) {
    if (ending_) return {};
    // Example: a checkpoint saves and nothing changes after it; the logout then finds
    // saved_is_current true, saves nothing, and still removes the recovery file.
    const bool saved_is_current = saved_text_ && *saved_text_ == recovery_text(state_, position);
    const LifeReaction reaction = reaction_to(event, saved_is_current);
    std::optional<SaveFailure> failure;
    if (reaction.save) failure = save(position);
    // A checkpoint whose save failed goes on and carries the message.
    if (!reaction.end) return {false, 0, failure ? failure_message(*failure, position) : std::string()};
    ending_ = true;
    if (failure) return {true, 1, failure_message(*failure, position)};
    settings_.remove(recovery_file_name);
    return {true, 0, {}};
}

std::string Session::failure_message(const SaveFailure& failure, BarPosition position) {
    std::string message = "The settings could not be saved to \"" + failure.file + "\": " + failure.reason + ".";
    // The recovery file must hold this very state for the changes to come back.
    write_recovery(position);
    const std::string recovery = settings_.path_of(recovery_file_name);
    // If write_recovery failed, recorded_text_ still differs from the current state.
    if (recorded_text_ != recovery_text(state_, position))
        return message + "\nThe changes of this session could not be kept in \"" + recovery + "\" either.";
    // The recovery file was never taken up or written, and the state equals the baseline from
    // started().
    if (!recovery_holds_recorded_) return message + "\nNothing had changed since the start, so nothing is lost.";
    return message + "\nYour changes are kept in \"" + recovery + "\" and come back at the next start.";
}

}  // namespace tavilune
