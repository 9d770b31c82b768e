#include "os/posix/settings_file.h"

#include "core/model/settings_text.h"
#include "os/posix/file_access.h"
#include "os/posix/private_folder.h"
#include "os/posix/replace_file.h"

#include <string_view>

namespace tavilune {

namespace {

// Far more than 67 lines of any real settings; keeps a huge file from being read whole.
constexpr std::size_t settings_read_limit = 16 * 1024 * 1024;

// A line cut off by the read limit must not pass for a whole line.
std::string_view whole_lines(const FileStart& start) {
    const std::string_view bytes = start.bytes;
    if (start.whole) return bytes;
    const auto last_end = bytes.find_last_of("\r\n");
    return last_end == std::string_view::npos ? std::string_view{} : bytes.substr(0, last_end + 1);
}

void empty_command_and_icon_file(Slot& slot) {
    slot.command.clear();
    slot.icon_file.clear();
    slot.icon_handle.reset();
}

}  // namespace

LoadedSettings load_settings(AppState& state) {
    const std::string settings = state.app_dir + settings_file_name;
    for (const char* name : {settings_file_name, backup_file_name, damaged_file_name})
        remove_leftover_temporary(state.app_dir + name);

    LoadedSettings loaded;
    const auto start = read_file_start(settings, settings_read_limit);
    const SettingsReading reading =
        start ? read_settings_text(whole_lines(*start), state, loaded.position) : SettingsReading::empty;
    const bool nothing_to_keep = !start || (start->whole && start->bytes.empty());
    // Kept before anything else happens, so no later save can lose what the user wrote.
    if (!nothing_to_keep && (reading != SettingsReading::whole || !start->whole))
        copy_file_replacing(settings, state.app_dir + damaged_file_name);
    if (reading == SettingsReading::empty) {
        loaded.position = apply_defaults(state);
        return loaded;
    }
    for (int slot = stored_slot_count; slot < slot_count; ++slot)
        empty_command_and_icon_file(state.slot_table[static_cast<std::size_t>(slot)]);
    loaded.source = SettingsSource::file;
    return loaded;
}

BarPosition apply_defaults(AppState& state) {
    for (Slot& slot : state.slot_table) empty_command_and_icon_file(slot);
    state.layout = BarLayout{};
    return BarPosition{};
}

bool save_settings(const AppState& state, BarPosition position) {
    // The settings directory of an installed program is made on its first save.
    make_private_directories(state.app_dir);
    const std::string settings = state.app_dir + settings_file_name;
    // With no settings file nothing is copied, and an earlier backup stays as it was.
    copy_file_replacing(settings, state.app_dir + backup_file_name);
    return replace_file(settings, settings_text(state, position));
}

}  // namespace tavilune
