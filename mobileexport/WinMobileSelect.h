#pragma once

#include <QDialog>

// The chooser of the mobile target. Its targets come with the mobile device link; so far it tells
// the main window when it is shown or closed.
class WinMobileSelect : public QDialog {
    Q_OBJECT
public:
    WinMobileSelect(QWidget* mainWindow, Qt::WindowFlags flags);

    // Prepares the chooser before it is shown.
    void prepare() {}

signals:
    void sigClose(bool shown);
    void sigShow(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
