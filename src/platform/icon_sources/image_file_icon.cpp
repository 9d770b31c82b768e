#include "platform/icon_sources/image_file_icon.h"

#include "platform/icon_qimage.h"

#include <QFile>
#include <QImageReader>

#include <system_error>

namespace tavilune {

IconHandle image_file_icon(const std::filesystem::path& file) {
    // Anything but a plain file (a pipe above all) could keep the reader waiting for ever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    QImageReader reader(QFile::decodeName(file.c_str()));
    const QByteArray format = reader.format();
    if (format == "svg" || format == "svgz") reader.setScaledSize(QSize(IconImage::size, IconImage::size));
    return icon_from_qimage(reader.read());
}

}  // namespace tavilune
