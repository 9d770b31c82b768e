// Prints how many different colours a rectangle of the X screen shows:
//     screen_colours X Y WIDTH HEIGHT
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: screen_colours X Y WIDTH HEIGHT\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const QImage shot = app.primaryScreen()->grabWindow(0, x, y, width, height).toImage();
    std::set<QRgb> colours;
    for (int row = 0; row < shot.height(); ++row)
        for (int column = 0; column < shot.width(); ++column) colours.insert(shot.pixel(column, row));
    std::printf("%zu\n", colours.size());
    return 0;
}
