#pragma once

#include <qwt_plot_zoomer.h>

#include <memory>

class ScrollBar;

// A chart's rubber-band zoomer that, while the view is zoomed in, shows scroll bars on the canvas
// to pan the zoomed view along either axis. Scrolling moves the zoom rectangle (keeping its size)
// and emits zoomed. The bars and the corner filler are children of the canvas; the zoomer forgets
// them when the canvas removes them first.
class ScrollZoomer : public QwtPlotZoomer {
    Q_OBJECT
public:
    enum ScrollBarSide { AxisSide = 0, OppositeSide = 1 };

    ScrollZoomer(QWidget* canvas, bool doReplot = true);
    ~ScrollZoomer() override;

    ScrollBar* horizontalBar() const;
    ScrollBar* verticalBar() const;
    void setHBarPolicy(Qt::ScrollBarPolicy policy);
    void setVBarPolicy(Qt::ScrollBarPolicy policy);
    Qt::ScrollBarPolicy hBarPolicy() const;
    Qt::ScrollBarPolicy vBarPolicy() const;
    void setHBarSide(ScrollBarSide side);
    void setVBarSide(ScrollBarSide side);
    ScrollBarSide hBarSide() const;
    ScrollBarSide vBarSide() const;
    virtual void setCornerFiller(QWidget* filler);
    QWidget* cornerFiller() const { return filler; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void rescale() override;

protected:
    virtual ScrollBar* barFor(Qt::Orientation orientation);
    virtual void updateBars();
    virtual void layoutBars(const QRect& rect);

private slots:
    void scrollBarMoved(Qt::Orientation o, double min, double max);

private:
    struct ScrollBarState {
        ScrollBar* bar = nullptr;
        ScrollBarSide side = OppositeSide;
        Qt::ScrollBarPolicy policy = Qt::ScrollBarAsNeeded;
    };

    bool needsBar(Qt::Orientation orientation) const;
    int mirroredAxis(int axis) const;
    int barAxis(Qt::Orientation orientation) const;
    bool barVisible(const ScrollBar* bar) const;

    QWidget* filler = nullptr; // owned by the canvas
    std::unique_ptr<ScrollBarState> horizontalState;
    std::unique_ptr<ScrollBarState> verticalState;
};
