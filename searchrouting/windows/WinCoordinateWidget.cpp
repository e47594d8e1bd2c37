/*
 * Shows one geographic position and lets the user edit it in the format that CoordManager
 * currently displays. The pair x, y in degrees is the state that counts; the fields are only a
 * rounded view of it. coordSystemChanged writes the pair into the page for the format, and
 * slotTextChanged reads an edited page back and then emits sigReturnPressed. The page numbers in
 * coordSystemChanged depend on the order in which buildForm creates the pages. The widget is
 * registered with the manager from its constructor to its destructor.
 */
#include "searchrouting/windows/WinCoordinateWidget.h"

#include "geoobjects/coords/CoordManager.h"
#include "searchrouting/windows/QValidatorNumbersAndSpaces.h"

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <cmath>

namespace {

// The geographic formats by the coordinate manager's display variant.
enum CoordinateWidgetVariant { SecondsVariant = 0, MinutesVariant = 1, DegreesVariant = 2 };

double coordinateFieldValue(const QLineEdit* field)
{
    return field->text().toDouble(); // a text that is no number counts as 0
}

} // namespace

// buildForm has to run before the validators are assigned, because it creates the fields that the
// member pointers refer to. The validators belong to the widget and are shared among the fields.
WinCoordinateWidget::WinCoordinateWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    intValidator = new QIntValidator(this);
    doubleValidator = new QDoubleValidator(this);
    textValidator = new QValidatorNumbersAndSpaces(this);
    buildForm();
    // Qt holds back editingFinished while a validator does not accept the text, so the choice of
    // validator also decides when slotTextChanged runs.
    txtX->setValidator(textValidator);
    txtY->setValidator(textValidator);
    for (QLineEdit* degrees : { xDegreeLineEdit_3, yDegreeLineEdit_3 })
        degrees->setValidator(doubleValidator);
    // On these pages a smaller unit follows, so the degrees, and the minutes before seconds, are
    // whole numbers; only the last field of a row takes a fraction.
    for (QLineEdit* degrees :
        { xDegreeLineEdit_2, yDegreeLineEdit_2, xDegreeLineEdit, yDegreeLineEdit, xMinutesLineEdit, yMinutesLineEdit })
        degrees->setValidator(intValidator);
    for (QLineEdit* fraction : { xMinutesLineEdit_2, yMinutesLineEdit_2, xSecondsLineEdit, ySecondsLineEdit })
        fraction->setValidator(doubleValidator);
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::editingFinished, this, &WinCoordinateWidget::slotTextChanged);
        field->clear();
    }
    CoordManager* coords = CoordManager::instance();
    coords->addListener(this);
    // The labels are set here as well, because coordSystemChanged returns before it reaches them
    // while the pair is 0, 0.
    lblX->setText(coords->firstAxisLabel());
    lblY->setText(coords->secondAxisLabel());
    coordSystemChanged();
}

WinCoordinateWidget::~WinCoordinateWidget()
{
    // Otherwise the manager would keep a pointer to a destroyed widget.
    CoordManager::instance()->removeListener(this);
}

// Creates the labels and a stack of four pages. The order of the page calls fixes their indices: 0
// plain, 1 degrees, 2 degrees and minutes, 3 degrees, minutes and seconds.
void WinCoordinateWidget::buildForm()
{
    setObjectName(QStringLiteral("GUI_CoordinateWidget"));
    setWindowTitle(QStringLiteral("WinCoordinateWidget"));
    resize(239, 50);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    lblX = new QLabel(QStringLiteral("textLabel1"), this);
    lblX->setObjectName(QStringLiteral("lblX"));
    lblY = new QLabel(QStringLiteral("textLabel2"), this);
    lblY->setObjectName(QStringLiteral("lblY"));
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    grid->addWidget(lblX, 0, 0);
    grid->addWidget(lblY, 1, 0);
    grid->addWidget(stackedWidget, 0, 1, 2, 1);

    const auto unit = [](const char* text, QWidget* page) {
        return new QLabel(QCoreApplication::translate("GUI_CoordinateWidget", text), page);
    };
    // One page: per row the named fields, each followed by its unit.
    const auto page = [&](const char* name, const std::vector<std::pair<QLineEdit**, const char*>>& rowX,
                          const std::vector<std::pair<QLineEdit**, const char*>>& rowY) {
        auto* widget = new QWidget(stackedWidget);
        widget->setObjectName(QString::fromLatin1(name));
        auto* rows = new QGridLayout(widget);
        rows->setSpacing(2);
        rows->setContentsMargins(0, 0, 0, 0);
        int row = 0;
        for (const auto* fields : { &rowX, &rowY }) {
            int column = 0;
            for (const auto& [field, text] : *fields) {
                *field = new QLineEdit(widget);
                rows->addWidget(*field, row, column++);
                if (text)
                    rows->addWidget(unit(text, widget), row, column++);
            }
            ++row;
        }
        stackedWidget->addWidget(widget);
    };
    page("StandardFormatPage", { { &txtX, nullptr } }, { { &txtY, nullptr } });
    page("GeoDecimalDegreeFormatPage", { { &xDegreeLineEdit_3, "°" } }, { { &yDegreeLineEdit_3, "°" } });
    page("GeoDecimalMinutesFormatPage", { { &xDegreeLineEdit_2, "°" }, { &xMinutesLineEdit_2, "'" } },
        { { &yDegreeLineEdit_2, "°" }, { &yMinutesLineEdit_2, "'" } });
    page("GeoDecimalSecondsFormatPage",
        { { &xDegreeLineEdit, "°" }, { &xMinutesLineEdit, "'" }, { &xSecondsLineEdit, "''" } },
        { { &yDegreeLineEdit, "°" }, { &yMinutesLineEdit, "'" }, { &ySecondsLineEdit, "''" } });
    // This table copies the pointers, so it must come after the pages have been created.
    const std::pair<QLineEdit*, const char*> names[] = { { txtX, "txtX" }, { txtY, "txtY" },
        { xDegreeLineEdit_3, "xDegreeLineEdit_3" }, { yDegreeLineEdit_3, "yDegreeLineEdit_3" },
        { xDegreeLineEdit_2, "xDegreeLineEdit_2" }, { xMinutesLineEdit_2, "xMinutesLineEdit_2" },
        { yDegreeLineEdit_2, "yDegreeLineEdit_2" }, { yMinutesLineEdit_2, "yMinutesLineEdit_2" },
        { xDegreeLineEdit, "xDegreeLineEdit" }, { xMinutesLineEdit, "xMinutesLineEdit" },
        { xSecondsLineEdit, "xSecondsLineEdit" }, { yDegreeLineEdit, "yDegreeLineEdit" },
        { yMinutesLineEdit, "yMinutesLineEdit" }, { ySecondsLineEdit, "ySecondsLineEdit" } };
    for (const auto& [field, name] : names)
        field->setObjectName(QString::fromLatin1(name));
    setTabOrder(txtX, txtY);
    stackedWidget->setCurrentIndex(0);
}

// The index must be that of an existing page, since the stack answers null for others.
QList<QLineEdit*> WinCoordinateWidget::fieldsOfPage(int index) const
{
    return stackedWidget->widget(index)->findChildren<QLineEdit*>();
}

// The pair 0, 0 counts as no position and leaves the fields as they are. QLineEdit's setText
// clears the modified mark, so values shown this way are not taken for user input later.
void WinCoordinateWidget::setCoordinates(double longitude, double latitude)
{
    x = longitude;
    y = latitude;
    coordSystemChanged();
}

void WinCoordinateWidget::setFieldsEnabled(bool on)
{
    enabled = on;
    coordSystemChanged();
}

// Formats the stored pair and not the field texts. The manager delivers both coordinates together,
// and the other one is dropped.
QString WinCoordinateWidget::firstCoordinateText() const
{
    QString first, second;
    CoordManager::instance()->formatPosition(x, y, first, second, false);
    return first;
}

QString WinCoordinateWidget::secondCoordinateText() const
{
    QString first, second;
    CoordManager::instance()->formatPosition(x, y, first, second, false);
    return second;
}

// Brings the page, the fields and the axis labels in line with the stored pair and the manager's
// current format. It reads x and y but does not change them, so switching between formats loses no
// precision.
void WinCoordinateWidget::coordSystemChanged()
{
    if (x == 0 && y == 0)
        return;
    CoordManager* coords = CoordManager::instance();
    // Stays -1 for an unknown display variant; then page and labels remain unchanged.
    int shown = -1;
    if (coords->displayFormat() == csGEO) {
        // Whole degrees rounded down, so that a negative value reads back as it was shown.
        const auto split = [](double value, double& degrees, double& minutes, double& seconds) {
            degrees = std::floor(value);
            const double rest = (value - degrees) * 60;
            minutes = std::floor(rest);
            seconds = (rest - minutes) * 60;
        };
        double xd, xm, xs, yd, ym, ys;
        switch (coords->displayVariant()) {
        case DegreesVariant:
            shown = 1;
            xDegreeLineEdit_3->setText(QString::asprintf("%.6f", x));
            yDegreeLineEdit_3->setText(QString::asprintf("%.6f", y));
            break;
        case MinutesVariant:
            shown = 2;
            split(x, xd, xm, xs);
            split(y, yd, ym, ys);
            xDegreeLineEdit_2->setText(QString::asprintf("%.0f", xd));
            // The minutes are computed with their fraction here, as this page has no seconds:
            // 13.7525 shows as 13 and 45.1500.
            xMinutesLineEdit_2->setText(QString::asprintf("%.4f", (x - xd) * 60));
            yDegreeLineEdit_2->setText(QString::asprintf("%.0f", yd));
            yMinutesLineEdit_2->setText(QString::asprintf("%.4f", (y - yd) * 60));
            break;
        case SecondsVariant:
            shown = 3;
            // 51.0525 becomes 51, 3 and 9.00: 0.0525 * 60 = 3.15, and 0.15 * 60 = 9.
            split(x, xd, xm, xs);
            split(y, yd, ym, ys);
            xDegreeLineEdit->setText(QString::asprintf("%.0f", xd));
            xMinutesLineEdit->setText(QString::asprintf("%.0f", xm));
            xSecondsLineEdit->setText(QString::asprintf("%.2f", xs));
            yDegreeLineEdit->setText(QString::asprintf("%.0f", yd));
            yMinutesLineEdit->setText(QString::asprintf("%.0f", ym));
            ySecondsLineEdit->setText(QString::asprintf("%.2f", ys));
            break;
        default:
            break;
        }
    } else {
        shown = 0;
        QString first, second;
        coords->formatPosition(x, y, first, second, false);
        txtX->setText(first);
        txtY->setText(second);
    }
    if (shown < 0)
        return;
    stackedWidget->setCurrentIndex(shown);
    // Only the visible page is updated; another page gets the stored state when it is shown.
    for (QLineEdit* field : fieldsOfPage(shown))
        field->setEnabled(enabled);
    lblX->setEnabled(enabled);
    lblY->setEnabled(enabled);
    lblX->setText(coords->firstAxisLabel());
    lblY->setText(coords->secondAxisLabel());
}

// Runs on Return and also when a field loses the focus, so often without any change.
void WinCoordinateWidget::slotTextChanged()
{
    // Fields the user did not edit keep the stored pair: their texts are rounded for display.
    bool edited = false;
    // The marks are cleared on all pages, so that the next run sees only edits made after this
    // one.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        edited = edited || field->isModified();
        field->setModified(false);
    }
    // The signal is sent even without an edit, so Return on an untouched field still reaches the
    // receiver.
    if (!edited) {
        emit sigReturnPressed();
        return;
    }
    CoordManager* coords = CoordManager::instance();
    if (coords->displayFormat() == csGEO) {
        // One edited field makes the whole page count: the other coordinate is read back from its
        // text too, in the degrees format with six decimals.
        switch (coords->displayVariant()) {
        case DegreesVariant:
            x = coordinateFieldValue(xDegreeLineEdit_3);
            y = coordinateFieldValue(yDegreeLineEdit_3);
            break;
        case MinutesVariant:
            x = coordinateFieldValue(xDegreeLineEdit_2) + coordinateFieldValue(xMinutesLineEdit_2) / 60;
            y = coordinateFieldValue(yDegreeLineEdit_2) + coordinateFieldValue(yMinutesLineEdit_2) / 60;
            break;
        case SecondsVariant:
            x = coordinateFieldValue(xDegreeLineEdit) + coordinateFieldValue(xMinutesLineEdit) / 60
                + coordinateFieldValue(xSecondsLineEdit) / 3600;
            y = coordinateFieldValue(yDegreeLineEdit) + coordinateFieldValue(yMinutesLineEdit) / 60
                + coordinateFieldValue(ySecondsLineEdit) / 3600;
            break;
        default:
            break;
        }
    } else if (!coords->parseCoordinates(txtX->text(), txtY->text(), x, y)) {
        // Texts that cannot be parsed give the pair 0, 0, which coordSystemChanged treats as no
        // position, so the typed text stays visible.
        x = 0;
        y = 0;
    }
    // Sent after x and y are set, so a receiver that asks for the coordinate texts gets the new
    // position.
    emit sigReturnPressed();
}
