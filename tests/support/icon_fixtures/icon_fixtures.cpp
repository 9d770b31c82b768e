/*
 * Builds icon, image and executable files in memory for tests. An ImageSpec becomes a PNG stream
 * or an icon DIB through image_bytes; ico_bytes puts those behind an ICONDIR, and pe_bytes files
 * them as RT_ICON and RT_GROUP_ICON resources in a PE file with one section. expected_pixel and
 * expected_bmp_pixel give the pixel each generated image holds, so a test can check decoded output
 * against the same rule the writers used. Every multi-byte field is little-endian except PNG's,
 * which go through put32_big_endian. The write_* functions put these bytes, a desktop entry or a
 * small icon theme on disk, and throw when a write fails.
 */
#include "support/icon_fixtures/icon_fixtures.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <zlib.h>

namespace tavilune::fixtures {
namespace {

// Little-endian, low byte first, so 0x1234 comes out as 34 12; only the low 16 bits of value are
// written.
void put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Two little-endian halves, low half first, which gives the four bytes in ascending order.
void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// PNG's network order, most significant byte first, so 0x0100 comes out as 00 00 01 00.
void put32_big_endian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The set* helpers overwrite bytes that are already there instead of appending, so out must
// already reach at+1 (at+3 for set32, at+7 for set64); callers size the buffer before patching.
void set16(Bytes& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void set32(Bytes& out, std::size_t at, std::uint32_t value) {
    set16(out, at, value & 0xFFFF);
    set16(out, at + 2, value >> 16);
}

void set64(Bytes& out, std::size_t at, std::uint64_t value) {
    set32(out, at, static_cast<std::uint32_t>(value));
    set32(out, at + 4, static_cast<std::uint32_t>(value >> 32));
}

// Appends zeros until the size is a multiple of alignment, and adds nothing when it already is; a
// size of 10 with alignment 4 gains two bytes.
void pad_to(Bytes& out, std::size_t alignment) {
    while (out.size() % alignment != 0) out.push_back(0);
}

// Deflates what is added, in pieces, so that a stream of many MiB never sits in memory whole.
class Deflater {
public:
    // Highest compression level; stream_ is zero-initialised before deflateInit sees it.
    Deflater() { deflateInit(&stream_, Z_BEST_COMPRESSION); }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void add(const Bytes& data) { run(data, Z_NO_FLUSH); }
    // Flushes and ends the stream, then moves the collected bytes out, so one Deflater yields one
    // stream.
    Bytes finish() {
        run({}, Z_FINISH);
        return std::move(out_);
    }

private:
    // Feeds data and drains the output through a 64 KiB buffer. A buffer filled to the end means
    // deflate may hold more, so the loop calls again until one call leaves space unused; under
    // Z_FINISH this also drains the stream's end.
    void run(const Bytes& data, int flush) {
        stream_.next_in = const_cast<Bytef*>(data.data());  // zlib only reads it
        stream_.avail_in = static_cast<uInt>(data.size());
        std::array<std::uint8_t, 1 << 16> buffer;
        do {
            stream_.next_out = buffer.data();
            stream_.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream_, flush);
            // Keeps only what deflate wrote: the buffer size minus the space it left.
            out_.insert(out_.end(), buffer.data(), buffer.data() + (buffer.size() - stream_.avail_out));
        } while (stream_.avail_out == 0);
    }

    z_stream stream_{};
    Bytes out_;
};

// A PNG chunk: the big-endian length of the data alone, the four-letter type, the data, then a
// CRC-32 over type and data but not the length. IEND has no data, so it gets length 0 and the CRC
// of its four type bytes.
void put_png_chunk(Bytes& out, const char* type, const Bytes& data) {
    put32_big_endian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t type_at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // type_at marks where the type starts, so the CRC skips the length just written and any
    // earlier chunks in out.
    const auto crc = crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
    put32_big_endian(out, static_cast<std::uint32_t>(crc));
}

// The parts' header, palette and transparency, and the compressed image data split across
// two IDAT chunks: the stream continues from one to the next.
Bytes png_file(const PngParts& parts, const Bytes& compressed) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32_big_endian(header, static_cast<std::uint32_t>(parts.width));
    put32_big_endian(header, static_cast<std::uint32_t>(parts.height));
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    // After width and height come bit depth, colour type, compression and filter methods (both 0),
    // and the interlace method.
    header.insert(header.end(), {byte(parts.depth), byte(parts.colour_type), 0, 0, byte(parts.interlace)});
    put_png_chunk(out, "IHDR", header);
    if (!parts.palette.empty()) put_png_chunk(out, "PLTE", parts.palette);
    if (!parts.transparency.empty()) put_png_chunk(out, "tRNS", parts.transparency);
    // For 11 compressed bytes half is 5, so the first IDAT holds 5 bytes and the second 6; a
    // decoder must join both before it can inflate them.
    const auto half = static_cast<std::ptrdiff_t>(compressed.size() / 2);
    put_png_chunk(out, "IDAT", Bytes(compressed.begin(), compressed.begin() + half));
    put_png_chunk(out, "IDAT", Bytes(compressed.begin() + half, compressed.end()));
    put_png_chunk(out, "IEND", {});
    return out;
}

// Byte extractors for 0xAARRGGBB values, the form ImageSpec colours take; red(0xFF804020) is 0x80.
std::uint8_t red(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 16); }
std::uint8_t green(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 8); }
std::uint8_t blue(std::uint32_t argb) { return static_cast<std::uint8_t>(argb); }
std::uint8_t alpha(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }

// Palette: 2 entries for 1 bit, 16 for 4, 256 for 8; the image's colour sits at a
// depth-specific index among grey fillers so a wrong lookup shows.
int colour_index(int bits_per_pixel) {
    // 8 bits, and any depth not named here, use index 200; 1 bit uses the last entry and 4 bits
    // index 9.
    switch (bits_per_pixel) {
    case 1: return 1;
    case 4: return 9;
    default: return 200;
    }
}

// An icon DIB: a 40-byte BITMAPINFOHEADER, the palette, the colour (XOR) rows, then a 1-bit AND
// mask, both sets of rows stored bottom-up.
Bytes dib_bytes(const ImageSpec& image) {
    const int w = image.width;
    const int h = image.height;
    const int bpp = image.bits_per_pixel;
    // Only depths up to 8 carry a palette, with 2, 16 or 256 entries; 24 and 32 bits have none.
    const int palette_size = bpp <= 8 ? 1 << bpp : 0;
    Bytes out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(w));
    // The height is doubled because the header counts the colour rows and the mask rows together:
    // a 32x32 icon states 64.
    put32(out, static_cast<std::uint32_t>(h * 2));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bpp));
    // Six zero fields: no compression, and no image size, resolution or colour counts.
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int i = 0; i < palette_size; ++i) {
        // Index colour_index(bpp) holds the image's colour, index 0 black, and the others greys of
        // 0x111111 times i mod 15; at 4 bits index 3 is 0x333333 and index 15 wraps back to black.
        const std::uint32_t entry = i == colour_index(bpp) ? image.colour : i == 0 ? 0u : 0x00111111u * (i % 15);
        // Palette entries are stored as blue, green, red, then a reserved zero byte.
        out.push_back(blue(entry));
        out.push_back(green(entry));
        out.push_back(red(entry));
        out.push_back(0);
    }
    // Rows are padded to whole 32-bit words: 16 pixels at 4 bits need 64 bits, giving (64+31)/32*4
    // = 8 bytes, and 32 pixels at 24 bits give 96 bytes.
    const std::size_t xor_stride = static_cast<std::size_t>((w * bpp + 31) / 32 * 4);
    // The bottom row is written first, while y stays the top-down coordinate that expected_pixel
    // uses.
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(xor_stride, 0);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t pixel = expected_pixel(image, x, y);
            const bool visible = alpha(pixel) != 0;
            // Only 32 bits keep the alpha byte; 24 bits drop it and depend on the AND mask alone.
            if (bpp == 32) {
                row[x * 4] = blue(pixel);
                row[x * 4 + 1] = green(pixel);
                row[x * 4 + 2] = red(pixel);
                row[x * 4 + 3] = alpha(pixel);
            } else if (bpp == 24) {
                row[x * 3] = blue(pixel);
                row[x * 3 + 1] = green(pixel);
                row[x * 3 + 2] = red(pixel);
            } else if (visible) {
                const int index = colour_index(bpp);
                const int bit = x * bpp;
                const int shift = 8 - bpp - bit % 8;
                row[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(index << shift);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The AND mask has one bit per pixel, also word-padded, so a 16-pixel row takes (16+31)/32*4 =
    // 4 bytes.
    const std::size_t and_stride = static_cast<std::size_t>((w + 31) / 32 * 4);
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(and_stride, 0);
        // A set bit marks a fully transparent pixel, with the leftmost pixel in bit 0x80; at 32
        // bits the mask repeats what alpha already says.
        for (int x = 0; x < w; ++x)
            if (alpha(expected_pixel(image, x, y)) == 0) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}


// The fields that an ICONDIRENTRY and a GRPICONDIRENTRY share before the image's byte size.
struct EntryFields {
    std::uint8_t width = 0;  // 0 also stands for 256
    std::uint8_t height = 0;
    // Nonzero only for bitmaps under 8 bits, since 256 colours would not fit the byte.
    std::uint8_t colour_count = 0;
    std::uint16_t planes = 1;  // a cursor's hot spot x
    std::uint16_t bits = 32;   // a cursor's hot spot y
};

// Sides of 256 or more become 0. A 4-bit bitmap gets colour_count 16 and bits 4, a PNG keeps the
// default bits of 32, and a cursor entry states hot spot (3, 5) whatever the image.
EntryFields entry_fields(const ImageSpec& image, IcoKind kind) {
    const auto side = [](int size) { return static_cast<std::uint8_t>(size >= 256 ? 0 : size); };
    EntryFields fields{side(image.width), side(image.height)};
    if (image.encoding == Encoding::bitmap && image.bits_per_pixel < 8)
        fields.colour_count = static_cast<std::uint8_t>(1 << image.bits_per_pixel);
    if (kind == IcoKind::cursor) {
        fields.planes = 3;
        fields.bits = 5;
    } else if (image.encoding == Encoding::bitmap) {
        fields.bits = static_cast<std::uint16_t>(image.bits_per_pixel);
    }
    return fields;
}

// Writes the 12 shared bytes: width, height, colour count, a reserved zero, planes, bits and the
// image's byte size. Callers then append a 4-byte offset for an ICONDIRENTRY or a 2-byte ID for a
// GRPICONDIRENTRY.
void put_entry(Bytes& out, const EntryFields& fields, std::size_t image_size) {
    out.insert(out.end(), {fields.width, fields.height, fields.colour_count, 0});
    put16(out, fields.planes);
    put16(out, fields.bits);
    put32(out, static_cast<std::uint32_t>(image_size));
}

// ICONDIR and its entries, then the images; entry i states `fields[i]` and points at
// images[entry_images[i]], so that entries may share an image.
Bytes ico_file(IcoKind kind, const std::vector<EntryFields>& fields, const std::vector<std::size_t>& entry_images,
               const std::vector<Bytes>& images) {
    Bytes out;
    put16(out, 0);
    // A reserved zero, then type 1 for icons or 2 for cursors, then the entry count.
    put16(out, kind == IcoKind::icon ? 1 : 2);
    put16(out, static_cast<std::uint32_t>(entry_images.size()));
    std::vector<std::uint32_t> offsets;
    // Images start right after the 6-byte header and the 16-byte entries: with 9 entries the first
    // image sits at 150, and the next at 150 plus the first image's size.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entry_images.size());
    // Offsets follow the order of images, not of entries, and each image is written once even when
    // no entry or several entries point at it.
    for (const Bytes& image : images) {
        offsets.push_back(offset);
        offset += static_cast<std::uint32_t>(image.size());
    }
    // fields needs at least as many items as entry_images, and each index must be below
    // images.size().
    for (std::size_t i = 0; i < entry_images.size(); ++i) {
        put_entry(out, fields[i], images[entry_images[i]].size());
        put32(out, offsets[entry_images[i]]);
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

// GRPICONDIR: reserved, type 1, count; each entry names its RT_ICON resource by ID where
// an ICONDIRENTRY holds the offset.
struct GroupEntry {
    EntryFields fields;
    std::size_t image_size;
    std::uint16_t icon_id;
};

// A 6-byte header, then 14-byte entries; a reader finds an image only through an RT_ICON resource
// whose ID equals icon_id.
Bytes group_directory(const std::vector<GroupEntry>& entries) {
    Bytes out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    for (const GroupEntry& entry : entries) {
        put_entry(out, entry.fields, entry.image_size);
        put16(out, entry.icon_id);
    }
    return out;
}

// The two resource type IDs, and the one language every resource is filed under.
constexpr std::uint32_t rt_icon = 3;
constexpr std::uint32_t rt_group_icon = 14;
constexpr std::uint32_t english_us = 1033;
// section_rva is where the section is mapped in memory and raw_data_at where its bytes start in
// the file. Offsets inside the section are relative to its start, and only the data entries add
// section_rva.
constexpr std::uint32_t section_rva = 0x1000;
constexpr std::uint32_t raw_data_at = 0x200;

struct ResourceDirectoryEntry {
    std::u16string name;  // empty: numbered
    std::uint32_t id = 0;
    Bytes data;
};

// Named entries sort before numbered ones, names by UTF-16 code units and IDs by value, so
// "APPICON" precedes ID 10, and ID 10 precedes ID 20. The type directories below count named and
// numbered entries separately, in this order.
bool directory_order(const ResourceDirectoryEntry& a, const ResourceDirectoryEntry& b) {
    if (a.name.empty() != b.name.empty()) return !a.name.empty();
    if (!a.name.empty()) return a.name < b.name;
    return a.id < b.id;
}

// The .rsrc section: root -> type -> name -> language (one each) -> data entry.
Bytes resource_section(std::vector<ResourceDirectoryEntry> icons, std::vector<ResourceDirectoryEntry> groups) {
    // Sorting first lets the name, data and directory loops below all walk the entries in the
    // order they take in their type directory.
    std::sort(icons.begin(), icons.end(), directory_order);
    std::sort(groups.begin(), groups.end(), directory_order);
    // RT_ICON comes before RT_GROUP_ICON, in ascending type ID; the running resource index covers
    // the icons first, then the groups.
    const std::array<std::pair<std::uint32_t, const std::vector<ResourceDirectoryEntry>*>, 2> types{
        {{rt_icon, &icons}, {rt_group_icon, &groups}}};
    const std::size_t resource_count = icons.size() + groups.size();

    // Layout by offset in the section: a root directory (16-byte header and two 8-byte entries),
    // one type directory per type (16 bytes plus 8 per entry), one 24-byte language directory and
    // one 16-byte data entry per resource, then the name strings and the data. With 4 icons and 2
    // groups, the type directories start at 32, the language directories at 112, the data entries
    // at 256 and the strings at 352.
    const std::uint32_t root_size = 16 + 2 * 8;
    const std::uint32_t type_dirs_at = root_size;
    const std::uint32_t type_dirs_size = static_cast<std::uint32_t>(2 * 16 + resource_count * 8);
    const std::uint32_t language_dirs_at = type_dirs_at + type_dirs_size;
    const std::uint32_t data_entries_at = language_dirs_at + static_cast<std::uint32_t>(resource_count * 24);
    const std::uint32_t strings_at = data_entries_at + static_cast<std::uint32_t>(resource_count * 16);

    // All directory bytes start as zeros and are patched in place once the data offsets are known.
    Bytes out(strings_at, 0);
    std::vector<std::uint32_t> name_offsets;
    for (const auto& [type, entries] : types)
        for (const auto& entry : *entries) {
            // Every resource gets a slot so that name_offsets lines up with the resource index;
            // numbered ones write nothing. A name is its 16-bit length followed by its UTF-16
            // units, with no terminator.
            name_offsets.push_back(static_cast<std::uint32_t>(out.size()));
            if (entry.name.empty()) continue;
            put16(out, static_cast<std::uint32_t>(entry.name.size()));
            for (char16_t c : entry.name) put16(out, c);
        }
    // The group directories come first, so that a file cut short loses images before it
    // loses the groups that list them.
    std::vector<std::uint32_t> data_offsets(resource_count);
    // Each blob starts on a 4-byte boundary. data_offsets is indexed by resource, with icons from
    // 0 and groups after them, whatever order the bytes are laid out in.
    const auto put_data = [&](const std::vector<ResourceDirectoryEntry>& entries, std::size_t first_resource) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            pad_to(out, 4);
            data_offsets[first_resource + i] = static_cast<std::uint32_t>(out.size());
            out.insert(out.end(), entries[i].data.begin(), entries[i].data.end());
        }
    };
    put_data(groups, icons.size());
    put_data(icons, 0);

    // Root header: 0 named and 2 numbered entries, their counts at bytes 12 and 14.
    set16(out, 14, 2);
    std::uint32_t type_dir_at = type_dirs_at;
    std::size_t resource = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        const auto& [type, entries] = types[t];
        set32(out, 16 + t * 8, type);
        // The high bit marks an entry that points at a subdirectory rather than a data entry.
        set32(out, 16 + t * 8 + 4, 0x80000000 | type_dir_at);
        const auto named = std::count_if(entries->begin(), entries->end(), [](const auto& e) { return !e.name.empty(); });
        // The named and numbered counts of this type directory, in the order the sort produced.
        set16(out, type_dir_at + 12, static_cast<std::uint32_t>(named));
        set16(out, type_dir_at + 14, static_cast<std::uint32_t>(entries->size() - static_cast<std::size_t>(named)));
        for (std::size_t i = 0; i < entries->size(); ++i, ++resource) {
            const auto& entry = (*entries)[i];
            const std::size_t entry_at = type_dir_at + 16 + i * 8;
            // A named entry holds the high bit plus its string's offset; a numbered one holds the
            // bare ID.
            set32(out, entry_at, entry.name.empty() ? entry.id : 0x80000000 | name_offsets[resource]);
            const std::uint32_t language_dir_at = language_dirs_at + static_cast<std::uint32_t>(resource * 24);
            set32(out, entry_at + 4, 0x80000000 | language_dir_at);
            // Each language directory has one numbered entry, English (US); its offset lacks the
            // high bit, so it leads to a data entry.
            set16(out, language_dir_at + 14, 1);
            const std::uint32_t data_entry_at = data_entries_at + static_cast<std::uint32_t>(resource * 16);
            set32(out, language_dir_at + 16, english_us);
            set32(out, language_dir_at + 20, data_entry_at);
            // A data entry holds an address relative to the mapped image, so section_rva is added
            // to the offset within the section; codepage and reserved stay zero.
            set32(out, data_entry_at, section_rva + data_offsets[resource]);
            set32(out, data_entry_at + 4, static_cast<std::uint32_t>(entry.data.size()));
        }
        // The next type directory follows this one's header and entries.
        type_dir_at += static_cast<std::uint32_t>(16 + entries->size() * 8);
    }
    return out;
}

// A program or library holding nothing but the resource section.
Bytes pe_file(PeFormat format, const Bytes& section) {
    // A PE32 or PE32+ file: a DOS header with the PE offset at 0x3C, the signature, the file
    // header, the optional header and one section header, then the section at raw_data_at.
    const bool plus = format == PeFormat::pe32_plus;
    const std::size_t pe_at = 0x40;
    const std::size_t optional_at = pe_at + 24;
    const std::size_t optional_size = plus ? 240 : 224;
    const std::size_t section_header_at = optional_at + optional_size;
    // The section bytes are padded up to the 0x200 file alignment, so 1000 bytes become 1024.
    const auto raw_size = static_cast<std::uint32_t>((section.size() + 0x1FF) / 0x200 * 0x200);
    Bytes out(raw_data_at, 0);
    out[0] = 'M';
    out[1] = 'Z';
    set32(out, 0x3C, pe_at);
    out[pe_at] = 'P';
    out[pe_at + 1] = 'E';
    // Machine, section count, optional header size and characteristics; only the section count is
    // the same for both formats.
    set16(out, pe_at + 4, plus ? 0x8664 : 0x14C);
    set16(out, pe_at + 6, 1);
    set16(out, pe_at + 20, static_cast<std::uint32_t>(optional_size));
    set16(out, pe_at + 22, plus ? 0x0022 : 0x2102);
    // The optional header's magic tells the formats apart. PE32 has a 4-byte image base at +28,
    // since +24 holds a field PE32+ lacks; PE32+ uses 8 bytes at +24.
    set16(out, optional_at, plus ? 0x20B : 0x10B);
    if (plus)
        set64(out, optional_at + 24, 0x140000000);
    else
        set32(out, optional_at + 28, 0x10000000);
    // A section alignment of 0x1000 and a file alignment of 0x200, matching section_rva and
    // raw_data_at.
    set32(out, optional_at + 32, 0x1000);
    set32(out, optional_at + 36, 0x200);
    // Size of image: the section address plus the raw size rounded up to 0x1000, so 1024 raw bytes
    // give 0x2000.
    set32(out, optional_at + 56, section_rva + (raw_size + 0xFFF) / 0x1000 * 0x1000);
    // Size of headers: everything before raw_data_at. The headers end 352 bytes in for PE32 and
    // 368 for PE32+, both inside it.
    set32(out, optional_at + 60, raw_data_at);
    set16(out, optional_at + 68, 2);
    // The data directories follow the fixed fields (96 bytes in PE32, 112 in PE32+), with their
    // count, 16, just before them; directory 2, the resource table, points at the section.
    const std::size_t directories_at = optional_at + (plus ? 112 : 96);
    set32(out, directories_at - 4, 16);
    set32(out, directories_at + 2 * 8, section_rva);
    set32(out, directories_at + 2 * 8 + 4, static_cast<std::uint32_t>(section.size()));
    const char name[] = ".rsrc";
    // Five name bytes are copied; the other three bytes of the eight-byte field stay zero.
    std::copy(name, name + 5, out.begin() + static_cast<std::ptrdiff_t>(section_header_at));
    set32(out, section_header_at + 8, static_cast<std::uint32_t>(section.size()));
    set32(out, section_header_at + 12, section_rva);
    set32(out, section_header_at + 16, raw_size);
    set32(out, section_header_at + 20, raw_data_at);
    set32(out, section_header_at + 36, 0x40000040);
    out.insert(out.end(), section.begin(), section.end());
    // Zero padding up to raw_size, so the file holds every raw byte that the section header
    // states.
    out.resize(raw_data_at + raw_size, 0);
    return out;
}

}  // namespace

// transparent_corner makes pixels with x and y below a quarter of the sides fully transparent (0):
// a 64x64 image has 16x16 of them, and a side under 4 has none. Every other pixel is the spec's
// colour.
std::uint32_t expected_pixel(const ImageSpec& image, int x, int y) {
    if (image.pattern == Pattern::transparent_corner && x < image.width / 4 && y < image.height / 4) return 0;
    return image.colour;
}

// filtered_rows must already carry each row's filter byte; they are compressed as one stream and
// split over two IDATs.
Bytes png_from_parts(const PngParts& parts) {
    Deflater deflater;
    deflater.add(parts.filtered_rows);
    return png_file(parts, deflater.finish());
}

// Each row is a filter byte of 0 followed by four RGBA bytes per pixel (1 + 4w bytes), at depth 8
// and colour type 6; bits_per_pixel is not used.
Bytes png_bytes(const ImageSpec& image) {
    Bytes rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = expected_pixel(image, x, y);
            rows.insert(rows.end(), {red(pixel), green(pixel), blue(pixel), alpha(pixel)});
        }
    }
    return png_from_parts({image.width, image.height, 8, 6, rows});
}

Bytes image_bytes(const ImageSpec& image) {
    return image.encoding == Encoding::png ? png_bytes(image) : dib_bytes(image);
}

// Every row is zero pixels under filter 0 except the last, whose filter byte names no filter, so
// decoding fails only after all other rows. Rows go to the deflater one at a time, so only the
// compressed stream is held whole.
Bytes png_failing_on_last_row(int width, int height) {
    const Bytes row(1 + 4 * static_cast<std::size_t>(width), 0);
    Bytes last_row = row;
    last_row[0] = 5;  // no such filter type
    Deflater deflater;
    for (int y = 0; y + 1 < height; ++y) deflater.add(row);
    deflater.add(last_row);
    // The rows field is left empty because the compressed stream is passed in directly.
    return png_file({width, height, 8, 6, {}}, deflater.finish());
}

// One entry and one image per spec, in the order given.
Bytes ico_bytes(const std::vector<ImageSpec>& images, IcoKind kind) {
    std::vector<EntryFields> fields;
    std::vector<std::size_t> entry_images;
    std::vector<Bytes> data;
    for (const ImageSpec& image : images) {
        fields.push_back(entry_fields(image, kind));
        entry_images.push_back(data.size());
        data.push_back(image_bytes(image));
    }
    return ico_file(kind, fields, entry_images, data);
}

Bytes ico_bytes_sharing_images(const std::vector<Bytes>& images, const std::vector<std::size_t>& entry_images) {
    // Entry fields keep their defaults (width and height 0, bits 32) whatever the images are, so
    // entries differ only by the image they point at.
    return ico_file(IcoKind::icon, std::vector<EntryFields>(entry_images.size()), entry_images, images);
}

// Nine images: each bitmap depth at 16 or 32 pixels, a 48-pixel image, and a 64-pixel PNG with a
// transparent corner, each in its own colour.
std::vector<ImageSpec> sample_ico_images() {
    return {
        {16, 16, 4, 0xFF800000},
        {16, 16, 32, 0xFF808000},
        {32, 32, 1, 0xFF00FF00},
        {32, 32, 4, 0xFF0000FF},
        {32, 32, 32, 0xFFFF8000},
        {32, 32, 8, 0xFFFF00FF},
        {32, 32, 24, 0xFF00FFFF},
        {48, 48, 32, 0xFF008080},
        {64, 64, 32, 0xFF404040, Pattern::transparent_corner, Encoding::png},
    };
}

Bytes sample_ico_bytes() { return ico_bytes(sample_ico_images()); }

// The eight base colours repeat, and each later round of eight is scaled by 8/(8+round): numbers 0
// to 7 keep their base colour, while number 9 gets green 0xC0*8/9 = 0xAA, giving 0xFF00AA00.
std::uint32_t icon_colour(int icon_number) {
    constexpr std::array<std::uint32_t, 8> base{0xFFE00000, 0xFF00C000, 0xFF0000E0, 0xFFE0E000,
                                                0xFFE000E0, 0xFF00E0E0, 0xFF804000, 0xFF4080FF};
    const auto n = static_cast<std::uint32_t>(icon_number);
    // Darker shades for every further round of eight keep all numbers apart.
    const std::uint32_t round = n / base.size();
    const std::uint32_t colour = base[n % base.size()];
    const auto shade = [&](int shift) { return (((colour >> shift) & 0xFF) * 8 / (8 + round)) << shift; };
    return 0xFF000000 | shade(16) | shade(8) | shade(0);
}

// Icon IDs run from 1 across all groups in order; each image becomes its own RT_ICON resource, and
// each group's directory names those IDs. A group with a non-empty name is filed under that name,
// widened byte by byte to UTF-16, and otherwise under its id.
Bytes pe_bytes(PeFormat format, const std::vector<IconGroupSpec>& groups) {
    std::vector<ResourceDirectoryEntry> icons;
    std::vector<ResourceDirectoryEntry> group_resources;
    std::uint16_t next_icon_id = 1;
    for (const auto& group : groups) {
        std::vector<GroupEntry> entries;
        for (const auto& image : group.images) {
            Bytes data = image_bytes(image);
            entries.push_back({entry_fields(image, IcoKind::icon), data.size(), next_icon_id});
            icons.push_back({u"", next_icon_id++, std::move(data)});
        }
        const std::u16string name(group.name.begin(), group.name.end());
        group_resources.push_back({name, group.id, group_directory(entries)});
    }
    return pe_file(format, resource_section(std::move(icons), std::move(group_resources)));
}

// Icon resource i gets ID i+1; one numbered group with ID 1 lists entry_images by those IDs with
// default fields, so several entries may name the same image.
Bytes pe_bytes_sharing_images(PeFormat format, const std::vector<Bytes>& images,
                              const std::vector<std::size_t>& entry_images) {
    std::vector<ResourceDirectoryEntry> icons;
    for (std::size_t i = 0; i < images.size(); ++i)
        icons.push_back({u"", static_cast<std::uint32_t>(i + 1), images[i]});
    std::vector<GroupEntry> entries;
    for (std::size_t index : entry_images)
        entries.push_back({EntryFields{}, images[index].size(), static_cast<std::uint16_t>(index + 1)});
    return pe_file(format, resource_section(std::move(icons), {{u"", 1, group_directory(entries)}}));
}

// Group 0 is named APPICON, and group n>0 gets ID 10n (10, 20, ...). Each has a 16-pixel 4-bit
// image of one colour for all groups and a 32-pixel 32-bit image in icon_colour(n), so groups
// differ in their larger image.
std::vector<IconGroupSpec> numbered_icon_groups(int count) {
    std::vector<IconGroupSpec> groups;
    for (int n = 0; n < count; ++n) {
        IconGroupSpec group;
        if (n == 0)
            group.name = "APPICON";
        else
            group.id = static_cast<std::uint16_t>(10 * n);
        group.images = {{16, 16, 4, 0xFF000080, Pattern::solid}, {32, 32, 32, icon_colour(n), Pattern::solid}};
        groups.push_back(std::move(group));
    }
    return groups;
}

// A standalone BMP: a 14-byte file header, a 40-byte info header, the palette, then bottom-up rows
// padded to 4 bytes; at 4 bits the pixels start at 14+40+16*4 = 118.
Bytes bmp_bytes(int width, int height, int bits_per_pixel, std::uint32_t colour) {
    const int palette_size = bits_per_pixel <= 8 ? 1 << bits_per_pixel : 0;
    const std::size_t stride = static_cast<std::size_t>((width * bits_per_pixel + 31) / 32 * 4);
    const std::uint32_t pixels_at = 14 + 40 + static_cast<std::uint32_t>(palette_size) * 4;
    Bytes out{'B', 'M'};
    put32(out, pixels_at + static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
    put32(out, 0);
    put32(out, pixels_at);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bits_per_pixel));
    for (int i = 0; i < 6; ++i) put32(out, 0);
    // Palette index 0 is white, the last index the colour.
    for (int i = 0; i < palette_size; ++i) {
        const std::uint32_t entry = i == palette_size - 1 ? colour : i == 0 ? 0xFFFFFFFF : 0;
        out.insert(out.end(), {blue(entry), green(entry), red(entry), 0});
    }
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = expected_bmp_pixel(width, height, colour, x, y);
            // 24 and 32 bits write blue, green and red; at 32 bits the fourth byte stays 0.
            if (bits_per_pixel >= 24) {
                const std::size_t at = static_cast<std::size_t>(x * bits_per_pixel / 8);
                row[at] = blue(pixel);
                row[at + 1] = green(pixel);
                row[at + 2] = red(pixel);
                if (bits_per_pixel == 32) row[at + 3] = 0;
            } else {
                // Indexed pixels take the last palette index for the colour and index 0, white,
                // otherwise, packed high bits first as in dib_bytes.
                const int index = pixel == (colour | 0xFF000000) ? palette_size - 1 : 0;
                const int bit = x * bits_per_pixel;
                row[static_cast<std::size_t>(bit / 8)] |=
                    static_cast<std::uint8_t>(index << (8 - bits_per_pixel - bit % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The top-left quarter is white and the rest is the colour made opaque, as bmp_bytes draws it.
std::uint32_t expected_bmp_pixel(int width, int height, std::uint32_t colour, int x, int y) {
    return x < width / 4 && y < height / 4 ? 0xFFFFFFFF : (colour | 0xFF000000);
}

std::string desktop_entry_text(const std::string& icon, const std::string& exec) {
    return "[Desktop Entry]\nType=Application\nName=Fixture\nExec=" + exec + "\nIcon=" + icon + "\n";
}

// Opened binary and truncating; a failed open or write leaves the stream bad and throws.
void write_file(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void write_file(const std::string& path, const std::string& text) { write_file(path, Bytes(text.begin(), text.end())); }

void write_ico_with_icons(const std::string& path, const std::vector<ImageSpec>& images) {
    write_file(path, ico_bytes(images));
}

void write_pe_with_icon_groups(const std::string& path, int count, PeFormat format) {
    write_file(path, pe_bytes(format, numbered_icon_groups(count)));
}

// Creates icons/<theme>/32x32/apps under data_dir, reusing directories that exist, with an
// index.theme listing that one fixed-size directory and one solid 32x32 PNG per name in its
// colour.
void write_icon_theme(const std::string& data_dir, const std::string& theme,
                      const std::vector<std::pair<std::string, std::uint32_t>>& icons) {
    const std::filesystem::path theme_dir = std::filesystem::path(data_dir) / "icons" / theme;
    std::filesystem::create_directories(theme_dir / "32x32" / "apps");
    write_file((theme_dir / "index.theme").string(),
               "[Icon Theme]\nName=" + theme + "\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
    for (const auto& [name, colour] : icons)
        write_file((theme_dir / "32x32" / "apps" / (name + ".png")).string(),
                   png_bytes({32, 32, 32, colour, Pattern::solid, Encoding::png}));
}

}  // namespace tavilune::fixtures
