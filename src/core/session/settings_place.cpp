/*
 * Picks the settings folder from the start-up facts, in this order: a chosen folder, then the
 * program's own folder for a portable copy, then the user's folder.
 */
#include "core/session/settings_place.h"

namespace tavilune {

std::optional<SettingsPlace> settings_place(const SettingsPlaceFacts& facts) {
    if (facts.chosen_folder) return SettingsPlace{*facts.chosen_folder, std::nullopt};
    const bool beside_the_program =
        !facts.installed && (facts.program_folder_holds_settings || facts.program_folder_writable);
    if (beside_the_program) return SettingsPlace{facts.program_folder, std::nullopt};
    if (facts.user_folder.empty()) return std::nullopt;
    SettingsPlace place{facts.user_folder, std::nullopt};
    // Only an installed copy is seeded here, since a portable copy with settings beside it already
    // returned above.
    if (facts.installed && facts.program_folder_holds_settings) place.seed_folder = facts.program_folder;
    return place;
}

}  // namespace tavilune
