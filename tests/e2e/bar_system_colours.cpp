// Prints the system colours the Linux bar draws with, as it sees them on this display, one
// "INDEX RED GREEN BLUE" a line: the Windows bar under Wine is given the same ones to be
// compared with it pixel for pixel.
#include "ui/qt/system/qt_system_colours.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const tavilune::QtSystemColours colours;
    for (const int index : {6, 15, 16, 20, 21, 22, 24}) {
        const tavilune::Rgb rgb = colours.system_colour(index);
        std::printf("%d %d %d %d\n", index, rgb.red, rgb.green, rgb.blue);
    }
    return 0;
}
