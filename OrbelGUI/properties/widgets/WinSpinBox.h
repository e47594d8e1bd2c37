#pragma once

#include <QSpinBox>

// The spin box of the list pages: it can show blank when the listed objects differ (mixed). The
// blank is one step below the minimum; the first value change leaves the mixed state, restores the
// minimum and drops the blank text, so that a user stepping up from blank lands on the minimum and
// the owner's slot (connected later) already sees a normal box.
class WinSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit WinSpinBox(QWidget* parent = nullptr);

    bool isMixed() const { return mixed; }
    // The value change it makes comes while still not mixed: owners ignore it by their filling flag.
    void setMixed();

public slots:
    void slotValueChanged(int value);

private:
    bool mixed = false;
};
