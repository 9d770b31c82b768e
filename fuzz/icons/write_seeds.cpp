// Writes the seed corpus of the icon reader fuzzers from the test fixtures:
//   icon_fuzz_seeds FUZZ_CORPUS_DIR
// Seeds are kept small so that the fuzzers mutate quickly.
#include "core/formats/icon_cache_file.h"
#include "support/icon_fixtures/icon_fixtures.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

using namespace tavilune::fixtures;

// Creates the fuzzer's folder on each call, so every fuzzer's subfolder under the corpus needs no
// set-up before its first seed.
void write_seed(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(dir);
    write_file((dir / name).string(), bytes);
}

// Two files, an icon that depends on both and one that has none.
tavilune::IconCacheContents small_icon_cache() {
    using namespace tavilune;
    // The four pixels mix opaque, half-transparent and fully transparent values, so the encoded
    // cache carries each kind of alpha.
    auto image = std::make_shared<IconImage>(2);
    image->argb = {0xFF102030, 0x80FFFFFF, 0x00000000, 0xFFFF0000};
    // The first icon depends on both file records (indexes 0 and 1); the second has a negative
    // icon number, no image and no dependencies, and the second file record holds a negative
    // field, so signed and empty fields both reach the reader.
    return {"side 32; /usr/share/icons; hicolor",
            {{"/usr/bin/a", {0100755, 2049, 17, 1024, 1700000000000000000, 1700000000000000001}},
             {"/usr/share/icons/hicolor", {040755, 2049, 18, 4096, -1, 0}}},
            {{"/usr/bin/a", 0, std::move(image), {0, 1}}, {"/usr/bin/b", -3, {}, {}}}};
}

}  // namespace

int main(int argc, char** argv) {
    // Exits with 2 on a wrong argument count, apart from the 1 a failing step could give.
    if (argc != 2) {
        std::cerr << "usage: icon_fuzz_seeds FUZZ_CORPUS_DIR\n";
        return 2;
    }
    const std::filesystem::path corpus(argv[1]);
    const auto ico = corpus / "ico_reader";
    // One 16-pixel single-colour icon for each bit depth, so each pixel format of the reader gets
    // its own seed.
    for (int bits : {1, 4, 8, 24, 32})
        write_seed(ico, "seed_16px_" + std::to_string(bits) + "bit.ico", ico_bytes({{16, 16, bits, 0xFF2080C0}}));
    // A PNG-encoded entry with a transparent corner, beside the three-size file and a cursor file,
    // covers the other entry kinds.
    write_seed(ico, "seed_png_entry.ico", ico_bytes({{8, 8, 32, 0xFF10E010, Pattern::transparent_corner, Encoding::png}}));
    write_seed(ico, "seed_three_sizes.ico", ico_bytes({{8, 8, 4, 0xFF800000}, {16, 16, 8, 0xFF008000}, {32, 32, 1, 0xFF000080}}));
    write_seed(ico, "seed_cursor.cur", ico_bytes({{16, 16, 8, 0xFF808000}}, IcoKind::cursor));

    const auto pe = corpus / "pe_reader";
    // Group 0 is named "APPICON" and the others have only their number; each group holds an
    // 8-pixel 4-bit and a 16-pixel 32-bit image, coloured by icon_colour of the group's number.
    const auto small_groups = [](int count) {
        std::vector<IconGroupSpec> groups;
        for (int n = 0; n < count; ++n)
            groups.push_back({n == 0 ? "APPICON" : "", static_cast<std::uint16_t>(n),
                              {{8, 8, 4, icon_colour(n)}, {16, 16, 32, icon_colour(n)}}});
        return groups;
    };
    // Three groups in the PE32 file and two in the PE32+ file give both header formats more than
    // one group.
    write_seed(pe, "seed_pe32.dll", pe_bytes(PeFormat::pe32, small_groups(3)));
    write_seed(pe, "seed_pe32_plus.exe", pe_bytes(PeFormat::pe32_plus, small_groups(2)));
    write_seed(pe, "seed_png_group.dll",
               pe_bytes(PeFormat::pe32, {{"", 1, {{8, 8, 32, 0xFF123456, Pattern::solid, Encoding::png}}}}));

    const auto bmp = corpus / "bmp_reader";
    // Same five bit depths as the ICO seeds, as bare BMP files of 12 pixels.
    for (int bits : {1, 4, 8, 24, 32})
        write_seed(bmp, "seed_12px_" + std::to_string(bits) + "bit.bmp", bmp_bytes(12, 12, bits, 0xFF3060C0));

    // The fuzzer reads each input as a whole file and as a body under a matching header.
    const auto icon_cache = corpus / "icon_cache";
    const std::string cache_file = tavilune::encode_icon_cache(small_icon_cache());
    write_seed(icon_cache, "seed_file", Bytes(cache_file.begin(), cache_file.end()));
    // The same encoding with its first 24 bytes cut off.
    write_seed(icon_cache, "seed_body", Bytes(cache_file.begin() + 24, cache_file.end()));
    // Contents built from {} give an empty cache, so the smallest valid file is a seed too.
    const std::string empty_file = tavilune::encode_icon_cache({});
    write_seed(icon_cache, "seed_empty_file", Bytes(empty_file.begin(), empty_file.end()));
    return 0;
}
