#pragma once

#include "geometry/base/BBox2D.h"

#include <QDialog>
#include <QImage>

class QLabel;

// The print dialog with its preview, made on first use. So far it takes the image and the page
// proportion and runs modally (through the prompt layer) with the image as preview; its layout and
// printing come with the printing dialogs.
class WinPrintDialog : public QDialog {
    Q_OBJECT
public:
    static WinPrintDialog* instance();

    // mode 1: a view image; the page proportion is the area's width over its height.
    void printImage(const QImage& image, int mode, const BBox2D& area);

    const QImage& image() const { return printed; }
    int mode() const { return printMode; }
    double proportion() const { return pageProportion; }

private:
    WinPrintDialog();
    QImage printed;
    int printMode = 0;
    double pageProportion = 1.0;
    QLabel* preview = nullptr;
};
