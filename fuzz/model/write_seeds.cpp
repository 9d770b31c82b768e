// Writes the seed corpus of the rows and recovery file fuzzers:
//   model_fuzz_seeds FUZZ_CORPUS_DIR
// A few slots are filled, each field of them differing, so that every kind of line is there.
#include "core/model/recovery_text.h"
#include "core/model/settings_text.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace tavilune;

void write_seed(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}

AppState some_slots_filled() {
    AppState state;
    for (const int k : {0, 9, 10, 57, 99}) {
        Slot& slot = state.slot_table[static_cast<std::size_t>(k)];
        const std::string n = std::to_string(k);
        slot.command = "/usr/bin/program" + n;
        slot.name = " Caf\xC3\xA9 " + n;
        slot.icon_file = "/usr/share/icons/icon" + n + ".ico";
        slot.icon_number = static_cast<std::int16_t>(k == 57 ? -32768 : k);
        slot.start_in = "/home/user/dir " + n;
        slot.argument = "--option=\"" + n + "\"";
    }
    state.layout.button_size = 41;
    state.layout.bar_color_text = "&H8000000F";
    return state;
}

// CR LF line ends made LF, as an editor may save them.
std::string with_lf_line_ends(std::string text) {
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: model_fuzz_seeds FUZZ_CORPUS_DIR\n";
        return 2;
    }
    const std::filesystem::path corpus(argv[1]);
    const AppState filled = some_slots_filled();
    const std::string rows = rows_text(filled);
    write_seed(corpus / "rows_reader", "seed_empty_slots", rows_text(AppState{}));
    write_seed(corpus / "rows_reader", "seed_filled", rows);
    write_seed(corpus / "rows_reader", "seed_filled_lf", with_lf_line_ends(rows));
    write_seed(corpus / "rows_reader", "seed_cut_short", rows.substr(0, rows.size() / 2));
    const BarPosition position{-150, 30000.5f};
    write_seed(corpus / "recovery_reader", "seed_default", recovery_text(AppState{}, BarPosition{}));
    write_seed(corpus / "recovery_reader", "seed_filled", recovery_text(filled, position));
    return 0;
}
