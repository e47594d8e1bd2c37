#pragma once

#include <QWidget>

// The panel that flies the 3D camera along a line. Its flight comes with the panel; so far it tells
// the main window when it is closed.
class WinPathFlight : public QWidget {
    Q_OBJECT
public:
    explicit WinPathFlight(QWidget* parent);

signals:
    void sigClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
};
