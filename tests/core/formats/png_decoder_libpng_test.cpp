// The PNG decoder against libpng, on real files of every kind (png_files/make_png_files.sh
// makes them): the same pixels, exactly. Where the decoder deliberately differs from libpng,
// each difference is a named decision with its case.
#include "core/formats/png_decoder.h"
#include "support/icon_fixtures/icon_fixtures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tavilune {
namespace {

using fixtures::Bytes;

const std::filesystem::path png_files = TAVILUNE_PNG_FILES;

Bytes file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct LibpngInput {
    const Bytes* bytes;
    std::size_t at;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t count) {
    auto* input = static_cast<LibpngInput*>(png_get_io_ptr(png));
    if (count > input->bytes->size() - input->at) png_error(png, "read past the end");
    std::memcpy(out, input->bytes->data() + input->at, count);
    input->at += count;
}

// Quiet: a refusal shows in the test's result.
[[noreturn]] void give_up(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void no_warning(png_structp, png_const_charp) {}

// libpng's reading as 8-bit RGBA: palettes and low depths expanded, tRNS made alpha, 16 bits
// cut to their high byte (as the decoder does), interlacing undone; then 0xAARRGGBB.
std::optional<Pixels> decode_with_libpng(const Bytes& bytes) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, give_up, no_warning);
    png_infop info = png_create_info_struct(png);
    LibpngInput input{&bytes, 0};
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &input, read_from_memory);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const auto width = png_get_image_width(png, info);
    const auto height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != width * 4) png_error(png, "not RGBA");
    rgba.resize(std::size_t{width} * height * 4);
    for (std::size_t y = 0; y < height; ++y) rows.push_back(rgba.data() + y * width * 4);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);

    Pixels image{static_cast<int>(width), static_cast<int>(height), {}};
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        image.argb.push_back(std::uint32_t{rgba[i + 3]} << 24 | std::uint32_t{rgba[i]} << 16 |
                             std::uint32_t{rgba[i + 1]} << 8 | rgba[i + 2]);
    return image;
}

std::vector<std::filesystem::path> all_png_files() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(png_files))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(PngDecoderAgainstLibpng, EveryFileDecodesToLibpngsPixels) {
    std::set<std::tuple<int, int, bool>> kinds;  // colour type, depth, interlaced
    std::set<int> keyed_colour_types;            // those with tRNS
    for (const auto& file : all_png_files()) {
        SCOPED_TRACE(file.filename().string());
        const Bytes bytes = file_bytes(file);
        const auto header = read_png_header(ByteView(bytes));
        const auto ours = decode_png(ByteView(bytes));
        const auto reference = decode_with_libpng(bytes);
        ASSERT_TRUE(header && ours && reference);
        EXPECT_EQ(ours->width, reference->width);
        EXPECT_EQ(ours->height, reference->height);
        EXPECT_EQ(ours->argb, reference->argb);
        kinds.emplace(header->colour_type, header->bit_depth, header->interlaced);
        if (file.filename().string().find("_trns") != std::string::npos) keyed_colour_types.insert(header->colour_type);
    }
    // Every colour type at every depth it allows, plain and interlaced.
    std::set<std::tuple<int, int, bool>> every_kind;
    for (const bool interlaced : {false, true}) {
        for (const int depth : {1, 2, 4, 8, 16}) every_kind.emplace(0, depth, interlaced);
        for (const int depth : {1, 2, 4, 8}) every_kind.emplace(3, depth, interlaced);
        for (const int colour_type : {2, 4, 6})
            for (const int depth : {8, 16}) every_kind.emplace(colour_type, depth, interlaced);
    }
    EXPECT_EQ(kinds, every_kind);
    EXPECT_EQ(keyed_colour_types, (std::set<int>{0, 2, 3}));
}

Bytes real_file() { return file_bytes(png_files / "rgba_8.png"); }

// The decoder's own rules where libpng decides otherwise.
struct Decision {
    const char* name;
    Bytes bytes;
    bool libpng_decodes;
    bool decoder_decodes;
};

void PrintTo(const Decision& decision, std::ostream* out) { *out << decision.name; }

std::vector<Decision> decisions() {
    Bytes without_end = real_file();
    without_end.resize(without_end.size() - 12);
    Bytes wrong_checksum = real_file();
    wrong_checksum[wrong_checksum.size() - 12 - 1] ^= 0xFF;  // the last byte of the IDAT chunk's CRC
    Bytes row(1 + 1025, 0x80);
    row[0] = 0;
    return {
        // A file that stops before IEND may have been cut short anywhere: refused whole.
        {"a_missing_IEND_is_refused", without_end, true, false},
        // Checksums are left to the file system: the image's own bounds keep a damaged file
        // from doing harm.
        {"chunk_checksums_are_not_checked", wrong_checksum, false, true},
        // No icon is that large, and the bound keeps what a file can make the reader allocate small.
        {"wider_than_the_largest_icon_is_refused", fixtures::png_from_parts({1025, 1, 8, 0, row}), true, false},
    };
}

class PngDecoderDecision : public testing::TestWithParam<Decision> {};

TEST_P(PngDecoderDecision, DiffersFromLibpngAsDecided) {
    const Decision& decision = GetParam();
    EXPECT_EQ(decode_with_libpng(decision.bytes).has_value(), decision.libpng_decodes);
    EXPECT_EQ(decode_png(ByteView(decision.bytes)).has_value(), decision.decoder_decodes);
}

INSTANTIATE_TEST_SUITE_P(Decisions, PngDecoderDecision, testing::ValuesIn(decisions()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngDecoderDecision, AChecksumLeftUncheckedChangesNoPixel) {
    Bytes bytes = real_file();
    const auto whole = decode_png(ByteView(bytes));
    bytes[bytes.size() - 12 - 1] ^= 0xFF;
    EXPECT_EQ(decode_png(ByteView(bytes))->argb, whole->argb);
}

// Where libpng agrees, the decoder's pixels are libpng's: an index past the palette is
// opaque black in both.
TEST(PngDecoderAgainstLibpng, AnIndexPastThePaletteIsOpaqueBlack) {
    const Bytes bytes = fixtures::png_from_parts({2, 1, 8, 3, {0, 0, 5}, {255, 255, 255}});
    const auto ours = decode_png(ByteView(bytes));
    ASSERT_TRUE(ours);
    EXPECT_EQ(ours->argb, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF000000}));
    const auto reference = decode_with_libpng(bytes);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->argb, ours->argb);
}

}  // namespace
}  // namespace tavilune
