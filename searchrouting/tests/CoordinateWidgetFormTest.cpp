/*
 * Drives the coordinate widget through its child fields and checks which page it shows, what it
 * writes there and which pair it reads back. The display format belongs to the shared coordinate
 * manager, so the tests set it through CoordinateFormat before they call setCoordinates. Reading
 * back goes through slotTextChanged: a field marked as modified makes it parse the texts, and
 * without one it keeps the stored pair.
 */
#include "geoobjects/coords/CoordManager.h"
#include "searchrouting/windows/QValidatorNumbersAndSpaces.h"
#include "searchrouting/windows/WinCoordinateWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// Puts the coordinate manager's display format back when the case ends.
struct CoordinateFormat {
    // The member initializers run before the constructor's body, so they still see the old format
    // and variant.
    int format = CoordManager::instance()->displayFormat();
    int variant = CoordManager::instance()->displayVariant();
    CoordinateFormat(int newFormat, int newVariant)
    {
        CoordManager::instance()->setDisplayFormat(newFormat, newVariant);
    }
    ~CoordinateFormat() { CoordManager::instance()->setDisplayFormat(format, variant); }
};

// The lookup goes by object name, so a field renamed in the form has to be renamed in the case
// tables too.
QString fieldText(const WinCoordinateWidget& widget, const char* name)
{
    return widget.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

} // namespace

// Each geographic format has its page; negative values split with whole degrees rounded down and
// read back as they were.
TEST(CoordinateWidgetForm, GeographicFormatsShowAndReadBack)
{
    WinCoordinateWidget widget(nullptr);
    EXPECT_EQ(widget.stackedWidget->currentIndex(), 0) << "page 0 until a pair is set";
    EXPECT_TRUE(widget.txtX->text().isEmpty());
    // Seven fields for each of the two axes: one on the metric page, one for decimal degrees, two
    // for degrees and minutes, three with seconds.
    EXPECT_EQ(widget.findChildren<QLineEdit*>().size(), 14);
    // The degrees are rounded down and the rest is shown as positive minutes: -6.5 is -7 degrees
    // plus 0.5 * 60 = 30 minutes. For 13.999999 the rest is 59.99994 minutes, so 59 minutes and
    // 59.9964 seconds, which two decimals show as 60.00 without a carry into the minutes.
    const struct {
        int variant;
        double value;
        int page;
        std::vector<std::pair<const char*, const char*>> shown;
    } cases[] = {
        { 2, 8.5125, 1, { { "xDegreeLineEdit_3", "8.512500" } } },
        { 1, 8.5125, 2, { { "xDegreeLineEdit_2", "8" }, { "xMinutesLineEdit_2", "30.7500" } } },
        { 0, 8.5125, 3, { { "xDegreeLineEdit", "8" }, { "xMinutesLineEdit", "30" }, { "xSecondsLineEdit", "45.00" } } },
        { 1, -6.5, 2, { { "xDegreeLineEdit_2", "-7" }, { "xMinutesLineEdit_2", "30.0000" } } },
        { 0, -6.5, 3, { { "xDegreeLineEdit", "-7" }, { "xMinutesLineEdit", "30" }, { "xSecondsLineEdit", "0.00" } } },
        { 0, 13.999999, 3,
            { { "xDegreeLineEdit", "13" }, { "xMinutesLineEdit", "59" }, { "xSecondsLineEdit", "60.00" } } },
    };
    for (const auto& c : cases) {
        // Set before setCoordinates, which picks the page and the texts by it, and put back at the
        // end of each pass.
        CoordinateFormat format(csGEO, c.variant);
        widget.setCoordinates(c.value, 51.25);
        EXPECT_EQ(widget.stackedWidget->currentIndex(), c.page) << c.value;
        for (const auto& [name, text] : c.shown)
            EXPECT_EQ(fieldText(widget, name), QString::fromUtf8(text)) << c.value << " " << name;
        // Created anew in each pass, so the count starts at 0.
        QSignalSpy returned(&widget, &WinCoordinateWidget::sigReturnPressed);
        for (QLineEdit* field : widget.findChildren<QLineEdit*>())
            field->setModified(true); // as if the user had typed them
        widget.slotTextChanged();
        EXPECT_EQ(returned.count(), 1);
        // The tolerance covers the rounding of the shown text: 13 59 60.00 reads back as 14, which
        // is 0.000001 off.
        EXPECT_NEAR(widget.longitude(), c.value, 1e-5) << "read back from the fields";
        EXPECT_NEAR(widget.latitude(), 51.25, 1e-5);
    }

    // (0, 0) leaves the display as it was; a change of format switches the page at once.
    CoordinateFormat format(csGEO, 2);
    widget.setCoordinates(10.5, 50.5);
    widget.setCoordinates(0, 0);
    EXPECT_EQ(fieldText(widget, "xDegreeLineEdit_3"), QStringLiteral("10.500000"));
    widget.setCoordinates(10.5, 50.5);
    CoordManager::instance()->setDisplayFormat(csGEO, 1);
    CoordManager::instance()->notifyListeners();
    EXPECT_EQ(widget.stackedWidget->currentIndex(), 2);
    widget.setFieldsEnabled(false);
    EXPECT_FALSE(widget.xDegreeLineEdit_2->isEnabled());
    EXPECT_FALSE(widget.lblX->isEnabled());
}

// The metric page: the coordinate manager's two texts; zone letters and blanks are admitted, a
// comma or a minus sign not.
TEST(CoordinateWidgetForm, MetricTextsAndTheirValidator)
{
    CoordinateFormat format(csGK, 0);
    WinCoordinateWidget widget(nullptr);
    widget.setCoordinates(13.7373, 51.0504);
    EXPECT_EQ(widget.stackedWidget->currentIndex(), 0);
    EXPECT_EQ(widget.txtX->text(), widget.firstCoordinateText());
    EXPECT_EQ(widget.txtY->text(), widget.secondCoordinateText());
    widget.slotTextChanged();
    EXPECT_EQ(widget.longitude(), 13.7373) << "a Return without an edit keeps the stored pair, not its rounded text";
    // One modified field is enough to have the pair read from the texts, now only as exact as
    // their rounding.
    widget.txtX->setModified(true);
    widget.slotTextChanged();
    EXPECT_NEAR(widget.longitude(), 13.7373, 1e-4);
    widget.txtX->setText(QStringLiteral("no number"));
    // QLineEdit::setText clears the modified flag, so it has to be set after the text.
    widget.txtX->setModified(true);
    widget.slotTextChanged();
    EXPECT_EQ(widget.longitude(), 0) << "a pair that does not parse becomes (0, 0)";

    QValidatorNumbersAndSpaces validator(nullptr);
    const struct {
        const char* text;
        QValidator::State state;
    } cases[] = { { "33U 412345.5", QValidator::Acceptable }, { "", QValidator::Acceptable },
        { "4,5", QValidator::Invalid }, { "-12", QValidator::Invalid } };
    for (const auto& c : cases) {
        // QValidator::validate takes the text and the cursor position by non-const reference, so
        // both need to be variables.
        QString text = QString::fromLatin1(c.text);
        int position = 0;
        EXPECT_EQ(validator.validate(text, position), c.state) << c.text;
    }
}
