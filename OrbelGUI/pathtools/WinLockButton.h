#pragma once

#include <QPushButton>

// The lock toggle of the property panels: a closed padlock while checked, an open one while not,
// also when the owner checks it from code. The owner's form makes it checkable. Mixed (the list
// pages' objects differ) it shows a third padlock until it is toggled.
class WinLockButton : public QPushButton {
    Q_OBJECT
public:
    explicit WinLockButton(QWidget* parent = nullptr);

    bool isMixed() const { return mixed; }
    void setMixed();

public slots:
    void slotToggled(bool checked);

private:
    bool mixed = false;
};
