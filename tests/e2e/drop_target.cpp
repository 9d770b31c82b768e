// A window that takes the files and URLs dropped on it, as a file manager does, and prints
// on standard output "over" for each move of a drag it would take, and each drop: "drop
// ACTION" (copy or link), then its URLs, one a line.
//     drop_target LEFT TOP
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class DropTarget final : public QWidget {
protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!event->mimeData()->hasUrls()) return;
        event->acceptProposedAction();
        std::printf("over\n");
        std::fflush(stdout);
    }
    void dropEvent(QDropEvent* event) override {
        event->acceptProposedAction();
        std::printf("drop %s\n", event->dropAction() == Qt::LinkAction ? "link" : "copy");
        for (const QUrl& url : event->mimeData()->urls()) std::printf("%s\n", url.toString().toUtf8().constData());
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: drop_target LEFT TOP\n");
        return 2;
    }
    QApplication app(argc, argv);
    DropTarget target;
    target.setWindowTitle("drop target");
    target.setAcceptDrops(true);
    target.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), 300, 200);
    target.show();
    return QApplication::exec();
}
