#pragma once

#include "OrbelGUI/printing/WPrintPages.h"

// Prints what the 2D view shows as a poster: a grid of pages at a chosen scale from the view's
// south-west corner, each with the product's copyright line and its page number. The scale bar
// prints on the west page of the northern row only, the grid's labels on the poster's west and
// south edges only.
class WPrintPoster : public WPrintPages {
    Q_OBJECT
public:
    WPrintPoster(QWidget* mainWindow, const char* name, Qt::WindowFlags flags);

    // The entry: captures the view, shows the window with the page grid. The window stays hidden
    // when no render target can be made.
    void printPoster();
    // The main window's name for the entry.
    void showDialog() { printPoster(); }

    int columns() const { return gridColumns; }
    int rows() const { return gridRows; }

public slots:
    void slotCancel() override { hide(); }

protected:
    void layPages() override;
    ViewSwitches pageSwitches() const override;
    CopyrightKind copyrightKind() const override { return CopyrightKind::Product; }
    void beforeRender() override;
    void beforePage(int page) override;
    void afterRun() override;

private:
    int gridColumns = 0;
    int gridRows = 0;
    int scaleBarSetting = 0;
};
