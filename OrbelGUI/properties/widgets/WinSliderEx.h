#pragma once

#include <QVariant>
#include <QWidget>

class QHBoxLayout;
class QSlider;
class QSpacerItem;
class QSpinBox;

// The form of the slider field: the slider's fixed position scale 0..99 beside a number field.
class Ui_GUI_SliderEx {
public:
    QHBoxLayout* hboxLayout = nullptr;
    QSlider* slider = nullptr;
    QSpacerItem* spacer = nullptr;
    QSpinBox* spinBox = nullptr;

    void setupUi(QWidget* widget);
};

// A slider coupled with a number field. The value lives in [minimum, maximum]; the slider only
// knows positions 0..99, mapped linearly or, with logScale, so that the value grows with the square
// of the position (fine steps at the low end). Every change, whether dragged, typed or set by the
// owner, comes out of setValue as sliderPressed, sliderMoved, valueChanged, sliderReleased; setting
// the value it already has emits nothing. GUI thread only.
class WinSliderEx : public QWidget, public Ui_GUI_SliderEx {
    Q_OBJECT
public:
    explicit WinSliderEx(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    int minimum() const { return minValue; }
    int maximum() const { return maxValue; }
    int value() const { return ival; }
    int sliderPosition() const { return position; }
    bool logScale() const { return log; }

    // A maximum below the minimum becomes the minimum; the value is clamped into the new range.
    void setRange(int min, int max);
    void setLogScale(bool on);
    // The form's property names "max", "min", "ival" and "logScale" (case-sensitive); true for
    // these, false (nothing changed) for any other name.
    bool setProperty(const char* name, const QVariant& value);

    int valueToPosition(int v) const;
    int positionToValue(int p) const;

signals:
    void valueChanged(int value);
    void sliderPressed();
    void sliderMoved(int value);
    void sliderReleased();

public slots:
    virtual void setValue(int v);
    void slotValueChangedSlider(int p);
    void slotSliderPressed();
    void slotSliderMoved(int p);
    void slotSliderReleased();
    void slotValueChangedSpinbox(int v);

private:
    // The position scale's factor: the widget's width over the value range.
    double widthOverRange() const;

    int minValue = 0;
    int maxValue = 99;
    int ival = 0;
    int position = 0;
    bool log = false;
};
