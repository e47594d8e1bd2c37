#pragma once

#include <QString>

class QWidget;

// The tool tips of the 2D map window over its view: a text at a pixel of the view, valid while the
// mouse stays in the square of half size r around that pixel. Holds the view, not owned.
class MapToolTip {
public:
    explicit MapToolTip(QWidget* view)
        : mapView(view)
    {
    }

    void showPoiTip(int x, int y, const QString& text, int r);
    // The text shown last (also an empty one), for the tests.
    QString lastText() const { return shownText; }

private:
    QWidget* mapView;
    QString shownText;
};
