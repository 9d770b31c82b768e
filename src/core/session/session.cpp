#include "core/session/session.h"

#include "core/model/recovery_text.h"
#include "core/model/settings_text.h"
#include "core/session/settings_files.h"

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
    const auto last_end = bytes.find_last_of("\r\n");
    return last_end == std::string_view::npos ? std::string_view{} : bytes.substr(0, last_end + 1);
}

void empty_command_and_icon_file(Slot& slot) {
    slot.command.clear();
    slot.icon_file.clear();
    slot.icon_handle.reset();
}

void empty_rows_not_stored(AppState& state) {
    for (int slot = stored_slot_count; slot < slot_count; ++slot)
        empty_command_and_icon_file(state.slot_table[static_cast<std::size_t>(slot)]);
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
    if (take_up_recovery(opened)) return opened;
    opened.source = read_settings(opened);
    read_rows();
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
    settings_.rename(recovery_file_name, recovery_set_aside_file_name);
    return false;
}

StartSource Session::read_settings(Opened& opened) {
    FileContents read = settings_.read(settings_file_name, settings_read_limit);
    const bool from_seed = read.state == FileContents::State::missing && seed_ != nullptr;
    if (from_seed) read = seed_->read(settings_file_name, settings_read_limit);
    if (read.state == FileContents::State::unreadable && !from_seed) settings_unreadable_ = read.reason;

    const SettingsReading reading = read.state == FileContents::State::read
                                        ? read_settings_text(whole_lines(read), state_, opened.position)
                                        : SettingsReading::empty;
    const bool nothing_to_keep = read.state != FileContents::State::read || (read.whole && read.bytes.empty());
    // Kept before anything else happens, so no later save can lose what the user wrote. A
    // seed is never written, so nothing of it can be lost.
    if (!nothing_to_keep && !from_seed && (reading != SettingsReading::whole || !read.whole))
        settings_.copy(settings_file_name, damaged_file_name);
    if (reading == SettingsReading::empty) {
        opened.position = apply_defaults(state_);
        return StartSource::defaults;
    }
    empty_rows_not_stored(state_);
    return StartSource::files;
}

void Session::read_rows() {
    const FileContents read = settings_.read(rows_file_name, rows_read_limit);
    if (read.state == FileContents::State::missing) return;
    if (read.state == FileContents::State::read && read.whole &&
        read_rows_text(read.bytes, state_) != SettingsReading::salvaged)
        return;
    // What could be read stays in the rows; the file itself is kept aside for the user, and
    // the next save writes a whole one.
    settings_.rename(rows_file_name, rows_set_aside_file_name);
}

BarPosition Session::fall_back_to_defaults() {
    SlotTable later_rows = state_.slot_table;
    const BarPosition position = apply_defaults(state_);
    for (int slot = stored_slot_count; slot < slot_count; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        state_.slot_table[i] = std::move(later_rows[i]);
    }
    return position;
}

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
    if (!settings_.replace(recovery_file_name, text, settings_file_name).done) return;
    recorded_text_ = std::move(text);
    recovery_holds_recorded_ = true;
}

std::optional<SaveFailure> Session::save(BarPosition position) {
    std::optional<SaveFailure> failure;
    const auto note = [&](const char* name, const FileOutcome& outcome) {
        if (!outcome.done && !failure) failure = SaveFailure{settings_.path_of(name), outcome.reason};
    };
    if (settings_unreadable_) {
        note(settings_file_name,
             {false, "the file cannot be read (" + *settings_unreadable_ + "), so it is not replaced"});
    } else {
        // With no settings file nothing is copied, and an earlier backup stays as it was.
        settings_.copy(settings_file_name, backup_file_name);
        note(settings_file_name, settings_.replace(settings_file_name, settings_text(state_, position), ""));
    }
    settings_.copy(rows_file_name, rows_backup_file_name);
    note(rows_file_name, settings_.replace(rows_file_name, rows_text(state_), settings_file_name));
    if (!failure) saved_text_ = recovery_text(state_, position);
    return failure;
}

LifeOutcome Session::handle(LifeEvent event, BarPosition position) {
    if (ending_) return {};
    const bool saved_is_current = saved_text_ && *saved_text_ == recovery_text(state_, position);
    const LifeReaction reaction = reaction_to(event, saved_is_current);
    std::optional<SaveFailure> failure;
    if (reaction.save) failure = save(position);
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
    if (recorded_text_ != recovery_text(state_, position))
        return message + "\nThe changes of this session could not be kept in \"" + recovery + "\" either.";
    if (!recovery_holds_recorded_) return message + "\nNothing had changed since the start, so nothing is lost.";
    return message + "\nYour changes are kept in \"" + recovery + "\" and come back at the next start.";
}

}  // namespace tavilune
