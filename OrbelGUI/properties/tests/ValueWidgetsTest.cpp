/*
 * Checks the value widgets of the property pages on their own, without a page or a geo object.
 * Each test builds its widgets locally, changes them through a setter, a child control or a raised
 * signal, and compares their state, often with the number of signals a QSignalSpy caught. Widgets
 * that can be mixed are put into that state and then given a first choice, which has to end it and
 * be kept. The colour field's modal dialog is answered by a helper from inside the dialog's own
 * event loop.
 */
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinComboBox.h"
#include "OrbelGUI/properties/widgets/WinSliderEx.h"
#include "OrbelGUI/properties/widgets/WinSpinBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// 150 is stored as 99 and -5 as 0, which makes two changes; the third call asks for the 0 already
// held. sliderPressed is counted as well because setValue raises the whole series of press, move,
// change and release for a change, not only a drag.
TEST(SliderExTest, ValuesStayInTheRangeAndOnlyChangesAreAnnounced)
{
    WinSliderEx slider;
    QSignalSpy values(&slider, &WinSliderEx::valueChanged);
    QSignalSpy pressed(&slider, &WinSliderEx::sliderPressed);
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 99);
    slider.setValue(150);
    EXPECT_EQ(slider.value(), 99) << "outside the range: the nearest end";
    slider.setValue(-5);
    EXPECT_EQ(slider.value(), 0);
    ASSERT_EQ(values.count(), 2);
    slider.setValue(0);
    EXPECT_EQ(values.count(), 2) << "the current value emits nothing";
    EXPECT_EQ(pressed.count(), 2);
    // Linear 0..99: value and position are one number, whichever side moves.
    for (int v : { 1, 17, 50, 98 }) {
        slider.setValue(v);
        EXPECT_EQ(slider.slider->value(), v);
        EXPECT_EQ(slider.spinBox->value(), v);
    }
    slider.slider->setValue(33);
    EXPECT_EQ(slider.value(), 33);
    slider.spinBox->setValue(44);
    EXPECT_EQ(slider.slider->value(), 44);
}

TEST(SliderExTest, RangesAndFormProperties)
{
    WinSliderEx empty;
    // A maximum below the minimum is raised to it, so 10 to 5 becomes 10 to 10, and every position
    // has to give 10.
    empty.setRange(10, 5);
    EXPECT_EQ(empty.minimum(), 10);
    EXPECT_EQ(empty.maximum(), 10);
    EXPECT_EQ(empty.value(), 10);
    for (int p : { 0, 40, 99 })
        EXPECT_EQ(empty.positionToValue(p), 10);

    WinSliderEx slider;
    // WinSliderEx has a setProperty of its own that hides QObject's, so the call has to go through
    // the concrete type. The result tells whether the name is known.
    EXPECT_TRUE(slider.setProperty("max", 5000));
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 5000);
    EXPECT_TRUE(slider.setProperty("min", 1));
    EXPECT_EQ(slider.minimum(), 1);
    EXPECT_EQ(slider.value(), 1) << "the value 0 is raised into the new range";
    EXPECT_TRUE(slider.setProperty("ival", 250));
    EXPECT_EQ(slider.value(), 250);
    EXPECT_FALSE(slider.setProperty("foo", 7));
    EXPECT_FALSE(slider.setProperty("Max", 7)) << "names are case-sensitive";
    EXPECT_EQ(slider.maximum(), 5000);
    EXPECT_TRUE(slider.setProperty("logScale", true));
    EXPECT_TRUE(slider.logScale());
}

TEST(SliderExTest, LogScaleIsFineAtTheLowEndAndInvertible)
{
    WinSliderEx slider;
    slider.resize(200, 22);
    slider.setRange(0, 10000);
    slider.setLogScale(true);
    // Width 200 over range 10000 gives the ratio 0.02. Position 1 is then value 3, while position
    // 98 is 9800, still 200 short of the end.
    const int low = slider.positionToValue(1);
    const int high = slider.maximum() - slider.positionToValue(98);
    EXPECT_LT(low, high) << "steps grow with the position";
    // Both directions cut off fractions, so a round trip can lose one position: 8 gives the value
    // 80, and 80 maps back to 7.
    for (int p = 1; p < 99; p += 7) {
        const int v = slider.positionToValue(p);
        EXPECT_NEAR(slider.valueToPosition(v), p, 1) << p;
    }
    // The width equal to the range: the mapping stays defined (linear).
    WinSliderEx square;
    // The ratio 100 / 100 = 1 would make the curve's divisor 2 - 2 * 1 zero. Mapped linearly, 50 *
    // 99 / 100 = 49.5 is cut to 49.
    square.resize(100, 22);
    square.setRange(0, 100);
    square.setLogScale(true);
    EXPECT_EQ(square.valueToPosition(50), 49);
    EXPECT_EQ(square.positionToValue(49), 49);
}

TEST(MixedWidgetsTest, SpinBoxLeavesTheBlankOnTheFirstStep)
{
    WinSpinBox box;
    box.setRange(0, 100);
    box.setValue(40);
    box.setMixed();
    EXPECT_TRUE(box.isMixed());
    EXPECT_EQ(box.minimum(), -1);
    EXPECT_EQ(box.text(), QStringLiteral(" "));
    box.setMixed();
    EXPECT_EQ(box.minimum(), -1) << "mixed once";
    // The blank sits one below the range, at -1, so the first step up lands on 0 and not on 41:
    // the earlier 40 is not kept.
    box.stepUp();
    EXPECT_FALSE(box.isMixed());
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(box.minimum(), 0);
    EXPECT_EQ(box.text(), QStringLiteral("0")) << "the blank text goes with the mixed state";
}

TEST(MixedWidgetsTest, ComboBoxKeepsTheChosenEntry)
{
    WinComboBox list;
    list.addItems({ "kein Pfeil", "Kugel", "Pfeilspitze", "vier" });
    list.setMixed();
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.currentText(), QStringLiteral(" "));
    // Index 3 counts the blank, so it means "Pfeilspitze", entry 2 without it. Raising the signal
    // does not move the current entry; the slot does.
    emit list.activated(3);
    EXPECT_FALSE(list.isMixed());
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.currentIndex(), 2);
    EXPECT_EQ(list.currentText(), QStringLiteral("Pfeilspitze"));
    EXPECT_EQ(list.chosenEntry(), 2) << "owners apply the entry without the blank";
    list.setMixed();
    emit list.activated(0);
    EXPECT_EQ(list.chosenEntry(), -1) << "the blank entry itself";
    emit list.activated(1);
    EXPECT_EQ(list.chosenEntry(), 1);
}

TEST(MixedWidgetsTest, ColourFieldAnnouncesEveryColourSetAndLeavesTheMixedState)
{
    QColorPickFrame field;
    QSignalSpy changed(&field, &QColorPickFrame::sigColorChanged);
    EXPECT_FALSE(field.color().isValid());
    field.setColor(QColor(200, 10, 10));
    // The setter announces an equal colour too, unlike a choice in the dialog.
    field.setColor(QColor(200, 10, 10));
    EXPECT_EQ(changed.count(), 2);
    field.setMixed();
    EXPECT_TRUE(field.isMixed());
    field.setColor(QColor(1, 2, 3));
    EXPECT_FALSE(field.isMixed());
    EXPECT_EQ(field.color(), QColor(1, 2, 3));
}

// Clicks the field; the colour dialog that opens is answered with the colour, or cancelled when
// the colour is invalid.
void chooseInField(QColorPickFrame& field, const QColor& answer)
{
    // The dialog blocks inside the press event, so its answer is scheduled beforehand; the timer
    // fires in the dialog's event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (!answer.isValid()) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(answer);
        dialog->accept();
    });
    // sendEvent delivers at once and returns only after the dialog has closed, so callers can
    // check the field straight away.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &press);
}

TEST(MixedWidgetsTest, ColourChoicesAnnounceOnlyANewColourOrTheEndOfTheMixedState)
{
    QColorPickFrame field;
    field.resize(20, 20);
    field.setColor(QColor(10, 20, 30));
    QSignalSpy changed(&field, &QColorPickFrame::sigColorChanged);
    chooseInField(field, QColor());
    EXPECT_EQ(changed.count(), 0) << "cancelled";
    EXPECT_EQ(field.color(), QColor(10, 20, 30));
    chooseInField(field, QColor(10, 20, 30));
    EXPECT_EQ(changed.count(), 0) << "the colour already shown";
    chooseInField(field, QColor(200, 0, 0));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(field.color(), QColor(200, 0, 0));
    field.setMixed();
    chooseInField(field, QColor(200, 0, 0));
    EXPECT_EQ(changed.count(), 2) << "mixed: the same colour is taken";
    EXPECT_FALSE(field.isMixed());
}

} // namespace
