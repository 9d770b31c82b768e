#pragma once

#include <QLabel>

namespace tavilune {

// The hint label: sizes itself to its caption inside a thin single border in the window frame
// colour, whatever colour its text has.
class HintLabel : public QLabel {
public:
    explicit HintLabel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavilune
