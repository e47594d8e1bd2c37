#pragma once

#include <QDialog>

class QPrinter;

// The print dialog of the shown view. Its preview and tiled output come with printing; so far it
// keeps what the main window hands it.
class WPrinter : public QDialog {
    Q_OBJECT
public:
    WPrinter(QWidget* mainWindow, const char* name, Qt::WindowFlags flags);
    ~WPrinter() override;

    // The shared high-resolution printer, the 3D view widget and the main window (none owned).
    void setup(QPrinter* printer, QWidget* view3D, QWidget* mainWindow);
    QPrinter* sharedPrinter() const { return printer; }
    // The window the main window set up last (it holds the process's printer); null before.
    static WPrinter* instance();

private:
    QPrinter* printer = nullptr;
    QWidget* view3D = nullptr;
    QWidget* main = nullptr;
};
