#pragma once

#include "app/EnhWidget.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>

class DispManager;
class QLineEdit;
class QScrollBar;
class WVentora;

// The sun position window: the user picks a date and a time of day, and the 3D scene's sun light
// (the display manager's, see Light.h) moves to where the sun stands at that moment, by a fixed
// formula; then the 3D view repaints. Four edits (month, day, hour, minute), a slider for the day
// of the year and one for the minute of the day, and buttons for today, now and the standard date
// (21 June) and time (12:00). Edits that do not give a valid date or time change nothing (a number
// out of range is selected in its edit). The sun moves only while the 3D view's settings file gave a
// light block and the display manager has a sun light. GUI thread only.
class WSunlight : public EnhWidget {
    Q_OBJECT
public:
    WSunlight(QWidget* parent, const char* name, Qt::WindowFlags flags);

    // Keeps the three (none owned), builds the controls, sets the date-time to the standard date
    // and time and refreshes without repainting.
    void setup(DispManager* displayManager, WVentora* view, QDateTime* dateTime);

    // The sun's position for the moment, in scene units: at noon far up and to the south (negative
    // y), at 6 in the morning far to the east.
    static void sunPositionAt(const QDateTime& moment, double& x, double& y, double& z);
    // sunPositionAt of the dialog's date-time into the sun position.
    void computeSunPosition();
    // The sun light's position becomes the sun position (w = 1).
    void applySunPosition();
    // Computes, writes the controls, applies; with repaint the 3D view repaints.
    void refresh(bool repaint);

    double sunX = 0;
    double sunY = 0;
    double sunZ = 0;
    QDate standardDate;
    QTime standardTime;

    QLineEdit* monthEdit = nullptr;
    QLineEdit* dayEdit = nullptr;
    QLineEdit* hourEdit = nullptr;
    QLineEdit* minuteEdit = nullptr;
    QScrollBar* dateSlider = nullptr;
    QScrollBar* timeSlider = nullptr;

public slots:
    void slotEditMonth();
    void slotEditDay();
    void slotScrollDate(int value);
    void slotEditHour();
    void slotEditMin();
    void slotScrollTime(int value);
    void slotCurTime();
    void slotCurDate();
    void slotNrmTime();
    void slotNrmDate();

private:
    // A number of the edit within low..high: true with the value; otherwise the edit's text is
    // selected when it is no number or lies outside.
    bool editValue(QLineEdit* edit, int low, int high, int& value);
    // An edit's number, when it lies in low..high, becomes the date (a valid one) or the time.
    void editDate(QLineEdit* edit, int low, int high, const std::function<QDate(int)>& make);
    void editTime(QLineEdit* edit, int low, int high, const std::function<QTime(int)>& make);
    void setDate(const QDate& date);
    void setTime(const QTime& time);

    DispManager* display = nullptr; // not owned
    WVentora* ventora = nullptr; // not owned
    QDateTime* moment = nullptr; // the creator's
    bool updating = false; // the dialog writes its own controls
};
