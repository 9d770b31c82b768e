// Writes the seed corpus of the icon reader fuzzers from the test fixtures:
//   icon_fuzz_seeds FUZZ_CORPUS_DIR
// Seeds are kept small so that the fuzzers mutate quickly.
#include "support/icon_fixtures/icon_fixtures.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

using namespace tavilune::fixtures;

void write_seed(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(dir);
    write_file((dir / name).string(), bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icon_fuzz_seeds FUZZ_CORPUS_DIR\n";
        return 2;
    }
    const std::filesystem::path corpus(argv[1]);
    const auto ico = corpus / "ico_reader";
    for (int bits : {1, 4, 8, 24, 32})
        write_seed(ico, "seed_16px_" + std::to_string(bits) + "bit.ico", ico_bytes({{16, 16, bits, 0xFF2080C0}}));
    write_seed(ico, "seed_png_entry.ico", ico_bytes({{8, 8, 32, 0xFF10E010, Pattern::transparent_corner, Encoding::png}}));
    write_seed(ico, "seed_three_sizes.ico", ico_bytes({{8, 8, 4, 0xFF800000}, {16, 16, 8, 0xFF008000}, {32, 32, 1, 0xFF000080}}));
    write_seed(ico, "seed_cursor.cur", ico_bytes({{16, 16, 8, 0xFF808000}}, IcoKind::cursor));

    const auto pe = corpus / "pe_reader";
    const auto small_groups = [](int count) {
        std::vector<IconGroupSpec> groups;
        for (int n = 0; n < count; ++n)
            groups.push_back({n == 0 ? "APPICON" : "", static_cast<std::uint16_t>(n),
                              {{8, 8, 4, icon_colour(n)}, {16, 16, 32, icon_colour(n)}}});
        return groups;
    };
    write_seed(pe, "seed_pe32.dll", pe_bytes(PeFormat::pe32, small_groups(3)));
    write_seed(pe, "seed_pe32_plus.exe", pe_bytes(PeFormat::pe32_plus, small_groups(2)));
    write_seed(pe, "seed_png_group.dll",
               pe_bytes(PeFormat::pe32, {{"", 1, {{8, 8, 32, 0xFF123456, Pattern::solid, Encoding::png}}}}));

    const auto bmp = corpus / "bmp_reader";
    for (int bits : {1, 4, 8, 24, 32})
        write_seed(bmp, "seed_12px_" + std::to_string(bits) + "bit.bmp", bmp_bytes(12, 12, bits, 0xFF3060C0));
    return 0;
}
