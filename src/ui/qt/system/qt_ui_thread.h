#pragma once

#include "core/ports/ui_thread.h"

#include <QObject>

namespace tavilune {

// Qt's event loop as the user-interface thread: each task is a queued call. Made on that
// thread; tasks still queued when it goes are dropped unrun.
class QtUiThread final : public UiThread {
public:
    void post(std::function<void()> task) override;

private:
    QObject receiver_;
};

}  // namespace tavilune
