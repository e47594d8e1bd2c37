#pragma once

#include <QDialog>

// The settings dialog, run modally by the main window. Its pages come with the settings dialog;
// sigApplyOptions tells the main window to apply the settings.
class WinOptions : public QDialog {
    Q_OBJECT
public:
    explicit WinOptions(QWidget* mainWindow);

    // Refreshes the two pages that depend on other settings.
    void refreshDependentPages() {}

signals:
    void sigApplyOptions();
};
