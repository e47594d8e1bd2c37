/*
 * Translates between a chart's axis values and the integer ticks of a QScrollBar. moveSlider turns
 * a visible interval into slider position and page size; rangeAt reverses this, and the two catch
 * slots use it to re-emit the bar's own signals as axis intervals. The slider value marks the
 * middle of the interval, not its start.
 */
#include "OrbelGUI/profile/scrollbar.h"

#include <QStyle>
#include <QStyleOption>

#include <cmath>

ScrollBar::ScrollBar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    init();
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    init();
}

ScrollBar::ScrollBar(double minBase, double maxBase, Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    init();
    // Sets the base before the slider, since moveSlider measures the interval against it.
    setBase(minBase, maxBase);
    moveSlider(minBase, maxBase);
}

void ScrollBar::init()
{
    inverted = orientation() == Qt::Vertical;
    baseMin = 0.0;
    baseMax = 1.0;
    moveSlider(baseMin, baseMax);
    connect(this, &QAbstractSlider::sliderMoved, this, &ScrollBar::catchSliderMoved);
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBar::catchValueChanged);
}

void ScrollBar::setInverted(bool on)
{
    if (inverted == on)
        return;
    inverted = on;
    moveSlider(visibleMinimum(), visibleMaximum());
}

void ScrollBar::setBase(double min, double max)
{
    if (min == baseMin && max == baseMax)
        return;
    baseMin = min;
    baseMax = max;
    // The interval is read with the new base already in force, so the slider keeps its relative
    // place while the axis values behind it change.
    moveSlider(visibleMinimum(), visibleMaximum());
}

void ScrollBar::moveSlider(double min, double max)
{
    // Size of the interval in ticks; the base must not have zero length. For base 0 to 10 and
    // interval 2 to 4 this is 200000, the range 100000 to 900000 and the centre 300000, or 700000
    // when inverted.
    const int s = static_cast<int>(std::floor((max - min) / (baseMax - baseMin) * baseTicks + 0.5));
    // Keeps setRange and setValue from reporting the move back to the caller through
    // catchValueChanged.
    const bool blocked = blockSignals(true);
    setRange(s / 2, baseTicks - s / 2);
    const int step = s / 200;
    setSingleStep(step <= 0 ? 1 : step);
    setPageStep(s);
    int v = toTick(min + (max - min) / 2);
    if (inverted)
        v = baseTicks - v;
    setValue(v);
    blockSignals(blocked);
    sliderChange(QAbstractSlider::SliderValueChange);
}

int ScrollBar::toTick(double value) const
{
    return static_cast<int>((value - baseMin) / (baseMax - baseMin) * baseTicks);
}

double ScrollBar::fromTick(int tick) const
{
    return baseMin + (baseMax - baseMin) * tick / baseTicks;
}

void ScrollBar::rangeAt(int value, double& min, double& max) const
{
    const int v = inverted ? baseTicks - value : value;
    // The page step holds the interval's size as set by moveSlider: inverted value 700000 with
    // page 200000 gives ticks 200000 to 400000, so 2 to 4 again.
    const int half = pageStep() / 2;
    min = fromTick(v - half);
    max = fromTick(v + half);
}

double ScrollBar::visibleMinimum() const
{
    double min, max;
    rangeAt(value(), min, max);
    return min;
}

double ScrollBar::visibleMaximum() const
{
    double min, max;
    rangeAt(value(), min, max);
    return max;
}

void ScrollBar::catchValueChanged(int value)
{
    double min, max;
    rangeAt(value, min, max);
    emit valueChanged(orientation(), min, max);
}

void ScrollBar::catchSliderMoved(int value)
{
    double min, max;
    rangeAt(value, min, max);
    emit sliderMoved(orientation(), min, max);
}

int ScrollBar::thickness() const
{
    QStyleOptionSlider option;
    option.initFrom(this);
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, &option, this);
}
