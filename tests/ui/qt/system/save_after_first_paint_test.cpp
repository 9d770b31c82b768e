#include "ui/qt/system/save_after_first_paint.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavilune {
namespace {

// A child that covers its window and paints it whole, as the bar's surface does: the window
// itself may never get a paint event of its own.
class CoveringChild : public QWidget {
public:
    explicit CoveringChild(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::darkCyan);
    }
};

TEST(SaveAfterFirstPaint, SavesOnceAfterTheWindowOrAChildFirstPaintedAndNeverBefore) {
    QWidget window;
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.resize(120, 40);
    auto* child = new CoveringChild(&window);
    child->setGeometry(0, 0, 120, 40);
    int saves = 0;
    int paints_by_the_save = -1;
    const SaveAfterFirstPaint save(window, [&] {
        ++saves;
        paints_by_the_save = child->paints;
    });
    QWidget other;
    other.resize(40, 40);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QCoreApplication::processEvents();
    EXPECT_EQ(saves, 0) << "another window's paint";

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saves == 1; }));
    EXPECT_GE(paints_by_the_save, 1);
    child->repaint();
    child->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return child->paints > paints_by_the_save + 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace tavilune
