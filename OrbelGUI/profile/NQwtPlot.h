#pragma once

#include <qwt_plot.h>

class QMouseEvent;

// One chart of the profile window. Presses, moves and releases on the chart widget go on to the
// window as signals carrying a copy of the event; they stay accepted and do not reach the parent.
class NQwtPlot : public QwtPlot {
    Q_OBJECT
public:
    NQwtPlot(const QwtText& title, QWidget* parent);

signals:
    void mouseReleased(const QMouseEvent& event);
    void mousePressed(const QMouseEvent& event);
    void mouseMoved(const QMouseEvent& event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
