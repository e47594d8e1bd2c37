#pragma once

#include <QDialog>

class QPrinter;

// The poster print dialog. Its layout and output come with printing.
class WPrintPoster : public QDialog {
    Q_OBJECT
public:
    WPrintPoster(QWidget* mainWindow, const char* name, Qt::WindowFlags flags);

    // The shared high-resolution printer, the 3D view widget and the main window (none owned).
    void setup(QPrinter* printer, QWidget* view3D, QWidget* mainWindow);
    // Resets the dialog and shows it.
    void showDialog();
    QPrinter* sharedPrinter() const { return printer; }

private:
    QPrinter* printer = nullptr;
    QWidget* view3D = nullptr;
    QWidget* main = nullptr;
};
