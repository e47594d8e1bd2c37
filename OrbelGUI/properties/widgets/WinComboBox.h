#pragma once

#include <QComboBox>

// The type list of the list pages: it can show a blank first entry when the listed objects differ
// (mixed). Choosing an entry while mixed removes the blank entry and keeps the chosen one current;
// the index that activated(int) hands to owners still counts the blank entry.
class WinComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit WinComboBox(QWidget* parent = nullptr);

    bool isMixed() const { return mixed; }
    void setMixed();
    // The entry the user chose last, counted without the blank entry; -1 for the blank entry itself.
    int chosenEntry() const { return chosen; }

public slots:
    void slotValueChanged(int index);

private:
    bool mixed = false;
    int chosen = -1;
};
