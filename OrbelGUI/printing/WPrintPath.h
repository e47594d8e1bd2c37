#pragma once

#include "OrbelGUI/printing/WPrintPages.h"
#include "engine3d/core/Camera.h"

class Path;

// Prints the map along the selected line at a chosen scale: a chain of pages that holds every part
// of the line, in the line's order, each with the 2D data's copyright line and its page number.
class WPrintPath : public WPrintPages {
    Q_OBJECT
public:
    WPrintPath(QWidget* mainWindow, const char* name, Qt::WindowFlags flags);

    // The entry: takes the first selected line, shows its surroundings and its pages. "Bitte wählen
    // Sie ein Linienobjekt aus." without a line, "Das Linienobjekt enthält weniger als 2 Punkte."
    // for a shorter one (both titled "Fehler"); the window then stays hidden.
    void printPath();
    // The main window's name for the entry.
    void printAlongSelectedLine() { printPath(); }

public slots:
    void slotCancel() override { close(); }

protected:
    void layPages() override;
    ViewSwitches pageSwitches() const override;
    CopyrightKind copyrightKind() const override { return CopyrightKind::Data2D; }
    void beforeRun() override;
    void beforePage(int page) override;
    void afterRun() override;

private:
    Path* line = nullptr; // the selected line of the last entry; the object manager's
    bool lineWasSelected = false;
    Camera savedCamera;
};
