#pragma once

#include <QWidget>

// The widget inside the type-ahead popup's scroll area that holds the entries.
class WinFastSearchPopupList : public QWidget {
    Q_OBJECT
public:
    explicit WinFastSearchPopupList(QWidget* parent = nullptr);
};
