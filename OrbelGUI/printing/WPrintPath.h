#pragma once

#include <QWidget>

class QPrinter;

// The window that prints along a line. Its page series come with the printing dialogs; so far it
// checks for the line and shows itself.
class WPrintPath : public QWidget {
    Q_OBJECT
public:
    WPrintPath(QWidget* mainWindow, const char* name, Qt::WindowFlags flags);

    void setup(QPrinter* printer, QWidget* view3D, QWidget* mainWindow);
    // "Bitte wählen Sie ein Linienobjekt aus." (title "Fehler") when no line is selected.
    void printAlongSelectedLine();

private:
    QPrinter* sharedPrinter = nullptr;  // not owned
    QWidget* view = nullptr;
    QWidget* owner = nullptr;
};
