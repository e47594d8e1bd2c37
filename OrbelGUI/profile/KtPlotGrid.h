#pragma once

#include <QColor>

#include <qwt_plot_grid.h>

// The grid of the gradient chart: under its lines the canvas is painted in horizontal bands of 4
// pixels, each coloured by the gradient (percent) its row stands for.
class KtPlotGrid : public QwtPlotGrid {
public:
    KtPlotGrid() = default;

    void draw(
        QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect) const override;
    // Green on the flat, yellow at 5 %, red at 20 %, black from 50 %; rising and falling alike.
    static QColor gradientColor(double value);
};
