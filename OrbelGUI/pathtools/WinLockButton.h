#pragma once

#include <QPushButton>

// The lock toggle of the property panels: a closed padlock while checked, an open one while not,
// also when the owner checks it from code. The owner's form makes it checkable.
class WinLockButton : public QPushButton {
    Q_OBJECT
public:
    explicit WinLockButton(QWidget* parent = nullptr);

public slots:
    void slotToggled(bool checked);
};
