/*
 * Turns a date and a time of day into a light position for the 3D scene and keeps controls,
 * date-time and light in step. The creator's date-time holds the chosen moment: edits, sliders and
 * buttons go through setDate or setTime, which store the new value and call refresh. refresh
 * recomputes the position, rewrites the controls, moves the light and then repaints the view, in
 * that order. setup must run first, since it supplies the pointers and builds the controls.
 */
#include "engine3d/sunlight/WSunlight.h"

#include "app/CompactFont.h"
#include "engine3d/core/DispManager.h"
#include "views/WVentora.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double pi = 3.141592654; // the formula's own value

} // namespace

// The year of the standard date is fixed when the window is made and does not follow a later
// change of year.
WSunlight::WSunlight(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : EnhWidget(parent, name, flags)
    , standardDate(QDate::currentDate().year(), 6, 21)
    , standardTime(12, 0, 0, 0)
{
}

void WSunlight::sunPositionAt(const QDateTime& moment, double& x, double& y, double& z)
{
    const QTime time = moment.time();
    const double m = time.hour() * 60 + time.minute();
    // The time of day as an angle, shifted so that it reaches half a turn, where x is 0 and z
    // peaks, at 753.6 minutes, between 12:33 and 12:34. Less a full turn it is 171.6 degrees at
    // 12:00 and 81.6 degrees at 06:00. Seconds are ignored.
    const double t = 2 * pi * (m / 1440 + 1.0 - 0.023333333333333334);
    const QDate date = moment.date();
    // The count starts at the last 21 March not after the date, so January counts from the year
    // before. On 21 March before noon the difference is negative, and truncation makes it 0 days.
    QDateTime equinox(QDate(date.year(), 3, 21), QTime(12, 0, 0), Qt::LocalTime);
    if (equinox.date() > date)
        equinox = QDateTime(QDate(date.year() - 1, 3, 21), QTime(12, 0, 0), Qt::LocalTime);
    // Whole days since the equinox noon, each division truncating toward zero.
    const qint64 days = equinox.secsTo(moment) / 60 / 60 / 24;
    const double yearDays = date.daysInYear();
    // An angle between 17.5 and 64.5 degrees: the sine moves the inner sum between 25.5 and 72.5,
    // and at 0 days the sum is 49, which gives 41 degrees. The smaller the angle, the higher z
    // rises at midday.
    const double a
        = (90 - (23.5 * std::sin(2 * pi * static_cast<double>(days) / (yearDays + 0.25)) + 49)) / 360 * 2 * pi;
    x = std::sin(t) * 1e13;
    y = std::sin(a) * std::cos(t) * 1e13 - 423908435.77787197;
    z = -std::cos(a) * std::cos(t) * 1e13;
}

void WSunlight::setup(DispManager* displayManager, WVentora* view, QDateTime* dateTime)
{
    display = displayManager;
    ventora = view;
    moment = dateTime;
    // Overwrites what the creator's date-time held. Without one the controls still start at the
    // standard moment, but the slots change nothing.
    if (moment) {
        moment->setDate(standardDate);
        moment->setTime(standardTime);
    }
    const QDateTime shown = moment ? *moment : QDateTime(standardDate, standardTime);

    // A fixed size in pixels: the texts are sized in pixels too, so that they stand whole on every screen.
    setFont(compactFont());
    setFixedSize(400, 180);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(1);
    auto* groups = new QHBoxLayout();
    groups->setContentsMargins(4, 4, 4, 4);
    groups->setSpacing(1);
    outer->addLayout(groups);
    outer->addSpacing(10);

    // A framed group of two labelled edits over a slider.
    auto group = [&](const QString& title, const QString& first, QLineEdit*& firstEdit, const QString& second,
                     QLineEdit*& secondEdit, QScrollBar*& slider) {
        auto* box = new QGroupBox(title, this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(5, 5, 5, 5);
        column->setSpacing(0);
        column->addSpacing(12);
        auto* grid = new QGridLayout();
        grid->setSpacing(2);
        firstEdit = new QLineEdit(box);
        secondEdit = new QLineEdit(box);
        grid->addWidget(new QLabel(first + QStringLiteral("   "), box), 0, 0);
        grid->addWidget(firstEdit, 0, 1);
        grid->addWidget(new QLabel(second + QStringLiteral("   "), box), 1, 0);
        grid->addWidget(secondEdit, 1, 1);
        column->addLayout(grid);
        slider = new QScrollBar(Qt::Horizontal, box);
        column->addWidget(slider);
        return box;
    };
    QGroupBox* dateBox = group(tr("Datum"), tr("Monat:"), monthEdit, tr("Tag:"), dayEdit, dateSlider);
    QGroupBox* timeBox = group(tr("Uhrzeit"), tr("Stunde:"), hourEdit, tr("Minute:"), minuteEdit, timeSlider);
    groups->addWidget(dateBox, 2);
    groups->addSpacing(10);
    groups->addWidget(timeBox, 2);

    // Ranges and values are set before the signals are connected below, so that they do not come
    // back as user input.
    dateSlider->setRange(1, shown.date().daysInYear());
    dateSlider->setSingleStep(1);
    dateSlider->setPageStep(7);
    dateSlider->setValue(shown.date().dayOfYear());
    timeSlider->setRange(0, 1439);
    timeSlider->setSingleStep(1);
    timeSlider->setPageStep(60);
    timeSlider->setValue(shown.time().hour() * 60 + shown.time().minute());

    auto* buttons = new QGridLayout();
    buttons->setSpacing(2);
    auto button = [&](const QString& text, int row, int column, void (WSunlight::*slot)()) {
        auto* b = new QPushButton(text, this);
        buttons->addWidget(b, row, column);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button(tr("Mit heutigem Datum darstellen"), 0, 0, &WSunlight::slotCurDate);
    button(tr("Mit jetziger Uhrzeit darstellen"), 0, 1, &WSunlight::slotCurTime);
    button(tr("Standarddatum setzen"), 1, 0, &WSunlight::slotNrmDate);
    button(tr("Standarduhrzeit setzen"), 1, 1, &WSunlight::slotNrmTime);
    outer->addLayout(buttons);

    connect(monthEdit, &QLineEdit::returnPressed, this, &WSunlight::slotEditMonth);
    connect(dayEdit, &QLineEdit::returnPressed, this, &WSunlight::slotEditDay);
    connect(hourEdit, &QLineEdit::returnPressed, this, &WSunlight::slotEditHour);
    connect(minuteEdit, &QLineEdit::returnPressed, this, &WSunlight::slotEditMin);
    connect(dateSlider, &QScrollBar::valueChanged, this, &WSunlight::slotScrollDate);
    connect(timeSlider, &QScrollBar::valueChanged, this, &WSunlight::slotScrollTime);

    refresh(false);
}

void WSunlight::computeSunPosition()
{
    if (moment)
        sunPositionAt(*moment, sunX, sunY, sunZ);
}

void WSunlight::applySunPosition()
{
    if (!ventora || ventora->lightRecords().empty() || !display || !display->headlight)
        return;
    float* p = display->headlight->position;
    p[0] = static_cast<float>(sunX);
    p[1] = static_cast<float>(sunY);
    p[2] = static_cast<float>(sunZ);
    p[3] = 1.0f;
}

void WSunlight::refresh(bool repaint)
{
    computeSunPosition();
    if (moment && monthEdit) {
        // setValue emits valueChanged at once. Without the flag the scroll slots would answer by
        // starting another refresh, and slotScrollTime would cut the seconds from the stored time.
        updating = true;
        const QDate date = moment->date();
        const QTime time = moment->time();
        monthEdit->setText(QString::number(date.month()));
        dayEdit->setText(QString::number(date.day()));
        hourEdit->setText(QString::number(time.hour()));
        minuteEdit->setText(QString::number(time.minute()));
        dateSlider->setValue(date.dayOfYear());
        timeSlider->setValue(time.hour() * 60 + time.minute());
        updating = false;
    }
    applySunPosition();
    if (repaint && ventora)
        ventora->updateScene();
}

// Text that is no number leaves 0 in value, and a number out of range is stored as well, so
// callers must go by the result.
bool WSunlight::editValue(QLineEdit* edit, int low, int high, int& value)
{
    bool ok = false;
    value = edit->text().toInt(&ok, 10);
    if (ok && value >= low && value <= high)
        return true;
    edit->selectAll();
    return false;
}

void WSunlight::setDate(const QDate& date)
{
    if (!moment || !date.isValid())
        return;
    moment->setDate(date);
    refresh(true);
}

void WSunlight::setTime(const QTime& time)
{
    if (!moment || !time.isValid())
        return;
    moment->setTime(time);
    refresh(true);
}

void WSunlight::slotEditMonth()
{
    editDate(monthEdit, 1, 12, [&](int n) { return QDate(moment->date().year(), n, moment->date().day()); });
}

void WSunlight::slotEditDay()
{
    editDate(dayEdit, 1, 31, [&](int n) { return QDate(moment->date().year(), moment->date().month(), n); });
}

void WSunlight::slotEditHour()
{
    editTime(hourEdit, 0, 23, [&](int n) { return QTime(n, moment->time().minute(), 0, 0); });
}

void WSunlight::slotEditMin()
{
    editTime(minuteEdit, 0, 59, [&](int n) { return QTime(moment->time().hour(), n, 0, 0); });
}

// A number within the range can still give no date, such as day 31 in April or month 6 on 31 May;
// focus and date then stay as they are, and the day is not adjusted. moment is tested first
// because make reads it.
void WSunlight::editDate(QLineEdit* edit, int low, int high, const std::function<QDate(int)>& make)
{
    int n = 0;
    if (!moment || !editValue(edit, low, high, n))
        return;
    const QDate date = make(n);
    if (!date.isValid())
        return;
    setFocus();
    setDate(date);
}

// Leaves out the validity test of editDate, as setTime makes it; the focus has moved by then.
void WSunlight::editTime(QLineEdit* edit, int low, int high, const std::function<QTime(int)>& make)
{
    int n = 0;
    if (!moment || !editValue(edit, low, high, n))
        return;
    setFocus();
    setTime(make(n));
}

void WSunlight::slotScrollDate(int value)
{
    if (updating || !moment)
        return;
    // Value 1 is 1 January: 172 adds 171 days, which is 21 June in a common year and 20 June in a
    // leap year.
    setDate(QDate(moment->date().year(), 1, 1).addDays(value - 1));
}

void WSunlight::slotScrollTime(int value)
{
    if (updating)
        return;
    // 754 gives 12:34, and the slider's last value, 1439, gives 23:59.
    setTime(QTime(value / 60, value % 60, 0, 0));
}

void WSunlight::slotCurDate()
{
    // The test for a missing date-time is in setDate and setTime, so the four buttons need none of
    // their own.
    setDate(QDate::currentDate());
}

void WSunlight::slotCurTime()
{
    // The stored time keeps the clock's seconds, though the controls and the sun's daily angle use
    // hours and minutes only.
    setTime(QTime::currentTime());
}

void WSunlight::slotNrmDate()
{
    setDate(standardDate);
}

void WSunlight::slotNrmTime()
{
    setTime(standardTime);
}
