// The installed SVG icon is the program's own icon: rendered at 32 pixels it shows the very
// pixels that program_icon() draws for the bar's window.
#include "core/icons/program_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace tavilune {
namespace {

TEST(ProgramIconSvg, RendersAsTheProgramIcon) {
    QSvgRenderer renderer(QStringLiteral(PROGRAM_ICON_SVG));
    ASSERT_TRUE(renderer.isValid());
    QImage rendered(IconImage::logical_size, IconImage::logical_size, QImage::Format_ARGB32);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();

    const IconImage drawn = program_icon(IconImage::logical_size);
    int different = 0;
    for (int y = 0; y < IconImage::logical_size; ++y)
        for (int x = 0; x < IconImage::logical_size; ++x)
            if (rendered.pixel(x, y) != drawn.pixel(x, y) && ++different <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): the SVG shows " << std::hex << rendered.pixel(x, y)
                              << ", the program " << drawn.pixel(x, y);
    EXPECT_EQ(different, 0);
}

}  // namespace
}  // namespace tavilune
