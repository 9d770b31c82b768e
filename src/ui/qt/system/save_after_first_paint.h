#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tavilune {

// Calls `save` once, as soon as `window` or a widget in it has finished its first paint, so
// that what it does never holds up what the window first shows.
class SaveAfterFirstPaint : public QObject {
public:
    SaveAfterFirstPaint(QWidget& window, std::function<void()> save);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> save_;
};

}  // namespace tavilune
