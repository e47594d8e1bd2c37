#pragma once

#include <QWidget>

// The search panel of search version 5. Its requests and results come with the search panel.
class WinSearchV5 : public QWidget {
    Q_OBJECT
public:
    explicit WinSearchV5(QWidget* page);

public slots:
    void slotSwitchProduct() {}
};
