#pragma once

#include <QLineEdit>

class WinFastSearchPopup;

// A text field served by a type-ahead popup: Up, Down and Escape go to the popup; typing and Return
// stay the field's own, for its panel to connect to.
class WinFastSearchLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit WinFastSearchLineEdit(QWidget* parent = nullptr)
        : QLineEdit(parent)
    {
    }

    WinFastSearchPopup* popup = nullptr; // the panel's; several fields may share one

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};
