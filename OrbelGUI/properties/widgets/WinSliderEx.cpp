/*
 * Joins a slider and a spin box into one integer value with an adjustable range. The slider keeps
 * its positions 0 to 99, and two conversions, linear or curved, link positions to values. Changes
 * from either control or from the owner meet in setValue, which brings both controls in line and
 * then emits the signals. It stores the new value and position before touching a control, so the
 * control's own signal finds nothing new and stops there.
 */
#include "OrbelGUI/properties/widgets/WinSliderEx.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {
constexpr int sliderExTopPosition = 99;
}

void Ui_GUI_SliderEx::setupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("GUI_SliderEx"));
    widget->resize(116, 22);
    widget->setWindowTitle(QStringLiteral("SliderEx"));
    hboxLayout = new QHBoxLayout(widget);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(0);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    slider = new QSlider(Qt::Horizontal, widget);
    slider->setObjectName(QStringLiteral("slider"));
    hboxLayout->addWidget(slider);
    spacer = new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    hboxLayout->addItem(spacer);
    spinBox = new QSpinBox(widget);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    spinBox->setMaximumHeight(20);
    hboxLayout->addWidget(spinBox);
}

WinSliderEx::WinSliderEx(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setupUi(this);
    connect(slider, &QSlider::valueChanged, this, &WinSliderEx::slotValueChangedSlider);
    connect(slider, &QSlider::sliderPressed, this, &WinSliderEx::slotSliderPressed);
    connect(slider, &QSlider::sliderMoved, this, &WinSliderEx::slotSliderMoved);
    connect(slider, &QSlider::sliderReleased, this, &WinSliderEx::slotSliderReleased);
    connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &WinSliderEx::slotValueChangedSpinbox);
    spinBox->setRange(0, 99);
    spinBox->setValue(0);
    slider->setValue(0);
}

// Width 200 over range 10000 gives 0.02, the factor that bends the curved mapping. An empty range
// gives 0.0 instead of a division by zero.
double WinSliderEx::widthOverRange() const
{
    const int range = maxValue - minValue;
    return range == 0 ? 0.0 : static_cast<double>(width()) / range;
}

int WinSliderEx::valueToPosition(int v) const
{
    if (v <= minValue)
        return 0;
    if (v >= maxValue)
        return sliderExTopPosition;
    const int range = maxValue - minValue;
    int p = 0;
    const double d = widthOverRange();
    // With the widget as wide as the range the quadratic degenerates to a line: map linearly.
    if (!log || d == 1.0) {
        // Computed in 64 bits, as 99 times an offset above about 21.7 million would overflow an
        // int.
        p = static_cast<int>(static_cast<long long>(v - minValue) * sliderExTopPosition / range);
    } else {
        // Solves s * s + d * (s - s * s) = t for s, the inverse of the curve in positionToValue.
        const double t = static_cast<double>(v - minValue) / range;
        p = static_cast<int>((std::sqrt(d * d + 4 * t * (1 - d) + 1e-7) - d) / (2 - 2 * d) * sliderExTopPosition);
    }
    return std::clamp(p, 0, sliderExTopPosition);
}

int WinSliderEx::positionToValue(int p) const
{
    if (p <= 0)
        return minValue;
    if (p >= sliderExTopPosition)
        return maxValue;
    const int range = maxValue - minValue;
    long long v = 0;
    if (!log) {
        v = minValue + static_cast<long long>(range) * p / sliderExTopPosition;
    } else {
        const double s = static_cast<double>(p) / sliderExTopPosition;
        const double d = widthOverRange();
        v = static_cast<long long>(minValue + range * (s * s + d * (s - s * s)));
    }
    // With a width above twice the range the curve overshoots: width 116 over 0 to 10 gives 31 at
    // position 50, which is cut to 10.
    return static_cast<int>(std::clamp<long long>(v, minValue, maxValue));
}

void WinSliderEx::setValue(int v)
{
    v = std::clamp(v, minValue, maxValue);
    if (v == ival)
        return;
    ival = v;
    if (spinBox->value() != v)
        spinBox->setValue(v);
    const int p = valueToPosition(v);
    if (p != position) {
        position = p;
        slider->setValue(p);
    }
    emit sliderPressed();
    emit sliderMoved(v);
    emit valueChanged(v);
    emit sliderReleased();
}

void WinSliderEx::slotValueChangedSlider(int p)
{
    if (p == position)
        return;
    position = p;
    setValue(positionToValue(p));
}

void WinSliderEx::slotSliderMoved(int p)
{
    slotValueChangedSlider(p);
}

// Empty because setValue emits the widget's own sliderPressed: pressing the handle without moving
// it announces nothing.
void WinSliderEx::slotSliderPressed()
{
}

void WinSliderEx::slotSliderReleased()
{
}

void WinSliderEx::slotValueChangedSpinbox(int v)
{
    setValue(v);
}

void WinSliderEx::setRange(int min, int max)
{
    if (max < min)
        max = min;
    if (min == minValue && max == maxValue)
        return;
    const int current = std::max(ival, min);
    minValue = min;
    maxValue = max;
    // The new limits are stored first, because the spin box may clamp its number here and call
    // setValue in turn.
    spinBox->setRange(min, max);
    const int v = std::min(current, max);
    slider->setValue(valueToPosition(v));
    // The slider's signal may just have stored a rounded value: 50 in 0 to 99, widened to 0 to
    // 5000, falls to position 0 and value 0. This call puts the 50 back.
    setValue(v);
}

void WinSliderEx::setLogScale(bool on)
{
    if (on == log)
        return;
    log = on;
    slider->setValue(valueToPosition(ival));
}

bool WinSliderEx::setProperty(const char* name, const QVariant& value)
{
    // A value is clamped to the range in force, so the limits have to come before it: "ival" 250
    // on 0 to 99 is stored as 99.
    const QByteArray key(name);
    if (key == "max")
        setRange(minValue, value.toInt());
    else if (key == "min")
        setRange(value.toInt(), maxValue);
    else if (key == "ival")
        setValue(value.toInt());
    else if (key == "logScale")
        setLogScale(value.toBool());
    else
        return false;
    return true;
}
