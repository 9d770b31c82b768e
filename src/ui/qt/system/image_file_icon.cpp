#include "ui/qt/system/image_file_icon.h"

#include "core/formats/png_decoder.h"
#include "os/posix/file_access.h"
#include "ui/qt/system/icon_qimage.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <zlib.h>

namespace tavilune {

namespace {

// Bounds of the work one icon may cost, far above any real icon: the file's bytes, an SVG
// once inflated, and the pixels of an image before it is decoded.
constexpr std::size_t largest_source = 4 * 1024 * 1024;
constexpr int largest_side = 1024;

bool is_gzip(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == '\x1F' && bytes[1] == '\x8B'; }

// The gzip stream inflated, or nothing when it is broken or would inflate past the limit; a
// bomb costs no more than the limit.
std::optional<QByteArray> inflated(std::string_view compressed, std::size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    QByteArray out(static_cast<qsizetype>(limit) + 1, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END || produced > limit) return std::nullopt;
    out.truncate(static_cast<qsizetype>(produced));
    return out;
}

}  // namespace

IconHandle image_file_icon(const std::filesystem::path& file, int side) {
    // Anything but a plain file (a pipe above all) could keep the reader waiting for ever.
    const auto start = read_file_start(file.string(), largest_source);
    if (!start || !start->whole) return {};
    std::optional<QByteArray> bytes = is_gzip(start->bytes) ? inflated(start->bytes, largest_source)
                                                            : QByteArray::fromStdString(start->bytes);
    if (!bytes) return {};
    // PNGs through the core's reader, which refuses a broken one quietly: the image library
    // would print its complaint on standard error at every start.
    const ByteView view(
        {reinterpret_cast<const std::uint8_t*>(bytes->constData()), static_cast<std::size_t>(bytes->size())});
    if (is_png(view)) {
        const auto pixels = decode_png(view);
        return pixels ? std::make_shared<const IconImage>(scale_to_icon(*pixels, side)) : IconHandle{};
    }
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format == "svg" || format == "svgz") {
        reader.setScaledSize(QSize(side, side));
    } else {
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > largest_side || size.height() > largest_side) return {};
    }
    return icon_from_qimage(reader.read(), side);
}

}  // namespace tavilune
