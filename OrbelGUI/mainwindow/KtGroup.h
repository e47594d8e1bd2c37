#pragma once

#include <QGroupBox>

// A titled group of ribbon buttons. It is flat while the mouse is over it, which the ribbon's style
// sheet draws as the highlighted group (white border, midlight lower band).
class KtGroup : public QGroupBox {
public:
    explicit KtGroup(QWidget* parent);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
