#include "ui/qt/dialogs/dialog_placement.h"

#include "ui/qt/system/qt_screens.h"
#include "ui/qt/system/x11_window_state.h"

#include <QEvent>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace tavilune {

namespace {

// What the window manager put around the last dialog shown with a title bar, and around
// the last without one: the best guess for the next one's frame before it has one.
QMargins& remembered_frame_margins(const QWidget& dialog) {
    static QMargins titled;
    static QMargins frameless;
    return dialog.windowFlags().testFlag(Qt::FramelessWindowHint) ? frameless : titled;
}

// What the window manager put around a shown window, as the window system has it: nothing
// before it has framed the window, nor without a window manager.
QMargins frame_margins_of(const QWidget& window) {
    const PixelRect frame = frame_on_screen(window);
    const PixelPoint origin = window_origin_on_screen(window);
    return {origin.x - frame.left, origin.y - frame.top, frame.left + frame.width - origin.x - window.width(),
            frame.top + frame.height - origin.y - window.height()};
}

// Places the dialog while it is being shown and until the window manager has framed it.
class BesidePlacement final : public QObject {
public:
    BesidePlacement(QWidget& dialog, const QWidget& anchor, Beside beside)
        : QObject(&dialog), dialog_(dialog), anchor_(&anchor), beside_(beside) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &dialog_) return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
            // The size a message box takes while it is shown, before the window appears.
            if (dialog_.isVisible()) place(expected_margins());
            break;
        case QEvent::Paint: settle(); break;
        default: break;
        }
        return false;
    }

private:
    QMargins expected_margins() const {
        const QMargins own = frame_margins_of(dialog_);
        return own.isNull() ? remembered_frame_margins(dialog_) : own;
    }

    void place(QMargins margins) {
        if (!anchor_) return;
        const QSize size = dialog_.size().grownBy(margins);
        const PixelRect anchor = frame_on_screen(*anchor_);
        const PixelRect area = screen_area_for(anchor, QtScreens().available_areas());
        const PixelPoint at = dialog_position(anchor, {size.width(), size.height()}, area, beside_);
        placed_at_ = QPoint(at.x, at.y);
        // The dialog's own corner goes where it lies inside that frame: Qt has the window
        // manager keep a window's own corner where the program puts it (StaticGravity), before
        // it frames the window as after. QWidget::move would go by Qt's own idea of the frame,
        // which lags behind the window manager's: none yet as the dialog is shown, and now and
        // then still none at its first paint, when the frame has come.
        dialog_.setGeometry(QRect(placed_at_ + QPoint(margins.left(), margins.top()), dialog_.size()));
    }

    // On show, the window manager has framed the dialog: its frame is known now. A frame
    // other than expected, which moves the dialog's edges, places it once more.
    void settle() {
        const QMargins margins = frame_margins_of(dialog_);
        remembered_frame_margins(dialog_) = margins;
        const PixelRect frame = frame_on_screen(dialog_);
        const QSize expected = dialog_.size().grownBy(margins);
        if (QPoint(frame.left, frame.top) != placed_at_ || QSize(frame.width, frame.height) != expected)
            place(margins);
        dialog_.removeEventFilter(this);
        deleteLater();
    }

    QWidget& dialog_;
    QPointer<const QWidget> anchor_;
    Beside beside_;
    QPoint placed_at_;
};

}  // namespace

void open_beside(QWidget& dialog, const QWidget& anchor, Beside beside) { new BesidePlacement(dialog, anchor, beside); }

}  // namespace tavilune
