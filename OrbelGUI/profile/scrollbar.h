#pragma once

#include <QScrollBar>

// A scroll bar that works on a fixed range of 1000000 ticks inside but speaks to its zoomer in the
// axis values of a chart: the base range it stands for and the visible minimum and maximum. A
// vertical bar is inverted (high values at the top). Moving the slider from the program emits
// nothing.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget* parent = nullptr);
    ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ScrollBar(double minBase, double maxBase, Qt::Orientation orientation, QWidget* parent = nullptr);

    void setInverted(bool inverted);
    bool isInverted() const { return inverted; }
    double baseMinimum() const { return baseMin; }
    double baseMaximum() const { return baseMax; }
    double visibleMinimum() const;
    double visibleMaximum() const;
    // The style's scroll-bar extent for this bar.
    int thickness() const;

signals:
    void sliderMoved(Qt::Orientation orientation, double min, double max);
    void valueChanged(Qt::Orientation orientation, double min, double max);

public slots:
    virtual void setBase(double min, double max);
    virtual void moveSlider(double min, double max);

private slots:
    void catchValueChanged(int value);
    void catchSliderMoved(int value);

private:
    void init();
    void rangeAt(int value, double& min, double& max) const;
    int toTick(double value) const;
    double fromTick(int tick) const;

    bool inverted = false;
    double baseMin = 0.0;
    double baseMax = 1.0;
    int baseTicks = 1000000;
};
