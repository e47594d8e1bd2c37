#pragma once

#include "OrbelGUI/printing/capture/TrAction.h"

class QPainter;
class QProgressDialog;

// Paints the tiles of a large off-screen image through a painter (a pixmap's for previews and view
// images, a printer's for prints), each at its place, and counts them on an optional progress
// dialog, whose cancel button stops the display manager's tile loop after the tile in hand.
class OffscreenAction : public TrAction {
public:
    // init and set-up for an image of width x height whose top-left corner lies at (x, y) of the
    // painter; the dialog (if any) gets the tile count as its total. Answers the tile count, 0 (and
    // nothing set up) without a display manager or painter. Painter and dialog stay the caller's.
    int start(DispManager* manager, QPainter* painter, int width, int height, int x, int y, QProgressDialog* progress);
    // start with the target's display manager after setTarget: the target is the 2D view's tile tree.
    int startWithTarget(class QuadTreeMediator* target, QPainter* painter, int width, int height, int x, int y,
        QProgressDialog* progress);

    void end() override { }
    bool isCancelled() const { return cancelled; }
    // A series of pages rendered one after the other with the same tiles: the dialog's total becomes
    // the tiles of all pages, and the tiles of page k count on from those of the pages before, each
    // when it is done, so that the bar moves with the pages (one tile a page included).
    void countPages(int pageCount);
    void beginPage(int page);
    // True once the user cancelled in the dialog: the action then counts as cancelled. Asked before a
    // page is begun, so that no tile of it is rendered.
    bool cancelRequested();
    int columnCount() const { return columns; }
    int rowCount() const { return rows; }

protected:
    void storeTile(int column, int row, int width, int height, unsigned char* pixels) override;

    QPainter* painter = nullptr; // not owned
    QProgressDialog* progressDialog = nullptr; // not owned
    int actionTileWidth = 0;
    int actionTileHeight = 0;
    int columns = 0;
    int rows = 0;
    int xOffset = 0;
    int yOffset = 0;
    bool cancelled = false;
    // Set by countPages: the tiles done before the current page (-1: no series, the tiles of this
    // image alone count from 0).
    int tilesBefore = -1;
};
