#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;

// The map legend as a picture: a window of its own with the product's legend bitmap in a scroll
// area. Made by the main window at the first picture-legend command and kept; every command reloads
// the picture and shows the window again. The window never grows beyond the picture (plus 20 pixels
// across for the scroll bar).
class WLegend : public QWidget {
    Q_OBJECT
public:
    // file: the legend bitmap, relative to the working folder. Hidden until showImage.
    WLegend(QWidget* parent, const QString& title, const QString& file);

    // Loads the picture (BMP) and shows the window at its top-left corner. A file that does not
    // load leaves the window empty and without a size limit.
    void showImage();

    const QPixmap& picture() const { return image; }
    QScrollArea* scrollView() const { return view; }

private:
    QString imageFile;
    QScrollArea* view = nullptr;
    QLabel* canvas = nullptr; // the picture inside the scroll area
    QPixmap image;
};
