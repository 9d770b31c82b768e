#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace tavilune::testing {

// Runs `answer` on the next modal window to appear, from inside that window's own event
// loop, so that a test can drive a dialog that the code under test shows with exec().
inline void answer_next_modal(std::function<void(QWidget&)> answer) {
    QTimer::singleShot(0, [answer = std::move(answer)]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) answer(*modal);
        else answer_next_modal(std::move(answer));
    });
}

}  // namespace tavilune::testing
