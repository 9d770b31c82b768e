/*
 * Serializes IconCacheContents, the stamped files and the decoded icons, into one byte string and
 * reads it back. encode_icon_cache builds the body with Writer through body_of and puts the header
 * in front of it. decode_icon_cache checks the magic, version, length and CRC-32 before it parses
 * anything. It then reads the body with Reader in the same field order that body_of writes, so the
 * two orders have to change together.
 */
#include "core/formats/icon_cache_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

// The file: an 8-byte magic, the format version, the CRC-32 of the body and the body's
// length, then the body. All numbers are little-endian; a string is its length (u32) and
// its bytes.
//   body    := context:string  file_count:u32 file*  icon_count:u32 icon*
//   file    := path:string  mode:u32 device:u64 inode:u64 size:i64 modified_ns:i64 changed_ns:i64
//   icon    := file:string  icon_number:i32  dependency_count:u32 file_index:u32*
//              side:u32 (0 for no icon)  side * side pixels:u32 (0xAARRGGBB)

namespace tavilune {
namespace {

constexpr std::string_view magic = "TVLICONS";
constexpr std::uint32_t version = 1;
// 24 bytes: the 8-byte magic, the version, the checksum and the 64-bit body length.
constexpr std::size_t header_size = magic.size() + 4 + 4 + 8;
constexpr std::uint32_t largest_string = 64 * 1024;
// Bounding the side keeps side * side, and the byte count of those pixels, within 32 bits: 1024 *
// 1024 * 4 is 4 MiB.
constexpr std::uint32_t largest_side = 1024;

class Writer {
public:
    void u32(std::uint32_t value) { bytes(value, 4); }
    void u64(std::uint64_t value) { bytes(value, 8); }
    void text(std::string_view value) {
        u32(static_cast<std::uint32_t>(value.size()));
        out_.append(value);
    }
    std::string& out() { return out_; }

private:
    // Low byte first, so the numbers come out little-endian whatever the host's byte order.
    void bytes(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    std::string out_;
};

// Reads within its bytes only; once a read fails, every later one fails too.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    std::uint32_t u32() { return static_cast<std::uint32_t>(bytes(4)); }
    std::uint64_t u64() { return bytes(8); }
    std::string text() {
        const std::uint32_t length = u32();
        // Strings longer than 64 KiB are refused even when the bytes are there.
        if (length > largest_string || !has(length)) return fail(), std::string();
        std::string value(in_.substr(0, length));
        in_.remove_prefix(length);
        return value;
    }
    // A count of items of at least `item_size` bytes each that the rest could hold.
    std::uint32_t count(std::size_t item_size) {
        const std::uint32_t value = u32();
        // A count that the remaining bytes could not hold fails at once, so a wrong count cannot
        // drive long loops. With 100 bytes left and 48-byte items, at most 2 pass.
        if (in_.size() / item_size < value) fail();
        return ok_ ? value : 0;
    }
    // Whether `size` more bytes are there; when not, the reading fails.
    bool holds(std::size_t size) {
        if (!has(size)) fail();
        return ok_;
    }
    bool ok() const { return ok_; }
    bool at_end() const { return in_.empty(); }
    void fail() {
        ok_ = false;
        // Emptying the input is what makes every later read fail, because has() then sees no bytes
        // left. Callers can therefore read on and check ok() once at the end.
        in_ = {};
    }

private:
    bool has(std::size_t size) const { return in_.size() >= size; }
    std::uint64_t bytes(int count) {
        if (!has(static_cast<std::size_t>(count))) return fail(), 0;
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) value |= std::uint64_t{static_cast<unsigned char>(in_[i])} << (8 * i);
        in_.remove_prefix(static_cast<std::size_t>(count));
        return value;
    }

    std::string_view in_;
    bool ok_ = true;
};

std::uint32_t checksum(std::string_view bytes) {
    // crc32(0, nullptr, 0) is zlib's initial value, and the result is the standard CRC-32 of the
    // bytes.
    return static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string body_of(const IconCacheContents& contents) {
    Writer body;
    body.text(contents.context);
    body.u32(static_cast<std::uint32_t>(contents.files.size()));
    for (const auto& [path, stamp] : contents.files) {
        body.text(path);
        body.u32(stamp.mode);
        body.u64(stamp.device);
        body.u64(stamp.inode);
        // Signed fields are written as their unsigned bit patterns and cast back on decode, so
        // negative values come back unchanged.
        body.u64(static_cast<std::uint64_t>(stamp.size));
        body.u64(static_cast<std::uint64_t>(stamp.modified_ns));
        body.u64(static_cast<std::uint64_t>(stamp.changed_ns));
    }
    body.u32(static_cast<std::uint32_t>(contents.icons.size()));
    for (const CachedIcon& icon : contents.icons) {
        body.text(icon.file);
        body.u32(static_cast<std::uint32_t>(icon.icon_number));
        body.u32(static_cast<std::uint32_t>(icon.dependencies.size()));
        for (const std::uint32_t index : icon.dependencies) body.u32(index);
        // A missing icon writes side 0 and no pixels. read_icon_image reads that back as no icon
        // rather than as a failure.
        body.u32(icon.icon ? static_cast<std::uint32_t>(icon.icon->side) : 0);
        if (icon.icon)
            for (const std::uint32_t pixel : icon.icon->argb) body.u32(pixel);
    }
    return std::move(body.out());
}

IconHandle read_icon_image(Reader& in) {
    const std::uint32_t side = in.u32();
    if (side == 0) return {};
    if (side > largest_side) return in.fail(), IconHandle{};
    const std::uint32_t pixels = side * side;
    // All the pixel bytes are checked before the image is made, so a cut-short file fails without
    // allocating.
    if (!in.holds(std::size_t{pixels} * 4)) return {};
    auto image = std::make_shared<IconImage>(static_cast<int>(side));
    for (std::uint32_t i = 0; i < pixels && in.ok(); ++i) image->argb[i] = in.u32();
    return in.ok() ? IconHandle(std::move(image)) : IconHandle{};
}

}  // namespace

std::string encode_icon_cache(const IconCacheContents& contents) {
    const std::string body = body_of(contents);
    Writer file;
    file.out().append(magic);
    file.u32(version);
    file.u32(checksum(body));
    file.u64(body.size());
    file.out().append(body);
    return std::move(file.out());
}

std::optional<IconCacheContents> decode_icon_cache(std::string_view bytes) {
    // The size bound is checked before the checksum, so an oversized input is refused without
    // hashing it.
    if (bytes.size() < header_size || bytes.size() > largest_icon_cache_file || !bytes.starts_with(magic))
        return std::nullopt;
    Reader header(bytes.substr(magic.size(), header_size - magic.size()));
    const std::uint32_t file_version = header.u32();
    const std::uint32_t body_checksum = header.u32();
    const std::uint64_t body_size = header.u64();
    const std::string_view body = bytes.substr(header_size);
    // Any other version, or a body whose length or CRC differs from the header, is refused before
    // any of the body is parsed.
    if (file_version != version || body_size != body.size() || body_checksum != checksum(body)) return std::nullopt;

    Reader in(body);
    IconCacheContents contents;
    contents.context = in.text();
    // 48 is the smallest file record: an empty path's length, the mode and five 64-bit fields. The
    // 16 for an icon is its file length, number, dependency count and side.
    const std::uint32_t files = in.count(4 + 4 + 5 * 8);
    for (std::uint32_t i = 0; i < files && in.ok(); ++i) {
        std::string path = in.text();
        FileStamp stamp;
        stamp.mode = in.u32();
        stamp.device = in.u64();
        stamp.inode = in.u64();
        stamp.size = static_cast<std::int64_t>(in.u64());
        stamp.modified_ns = static_cast<std::int64_t>(in.u64());
        stamp.changed_ns = static_cast<std::int64_t>(in.u64());
        contents.files.emplace_back(std::move(path), stamp);
    }
    const std::uint32_t icons = in.count(4 + 4 + 4 + 4);
    for (std::uint32_t i = 0; i < icons && in.ok(); ++i) {
        CachedIcon icon;
        icon.file = in.text();
        icon.icon_number = static_cast<std::int32_t>(in.u32());
        const std::uint32_t dependencies = in.count(4);
        for (std::uint32_t d = 0; d < dependencies && in.ok(); ++d) {
            const std::uint32_t index = in.u32();
            // Dependencies index into files, and all files are read before any icon, so this bound
            // is already final.
            if (index >= contents.files.size()) in.fail();
            icon.dependencies.push_back(index);
        }
        icon.icon = read_icon_image(in);
        contents.icons.push_back(std::move(icon));
    }
    // Bytes left over after the last icon refuse the file, just as a failed read does.
    if (!in.ok() || !in.at_end()) return std::nullopt;
    return contents;
}

}  // namespace tavilune
