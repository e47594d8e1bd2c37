#pragma once

#include <QString>

class ProfileSeries;
class QGridLayout;
class QLabel;
class QWidget;

// The statistics grid of one path that both the curve selector and the window's path data page
// show: three rows of four caption and value pairs (length, points, duration, mean speed; highest
// point, steepest climb, ascents, top speed; lowest point, steepest descent, descents, lowest
// speed), spacers in columns 2, 5 and 8.
//
// The members keep the form's object names, by which the labels are found and tested. Each value
// label follows its caption.
struct ProfileStatisticsLabels {
    // Row 0.
    QLabel* textLabel2 = nullptr; // caption "Länge : "
    QLabel* textLength = nullptr;
    QLabel* textLabel13 = nullptr; // caption "Anzahl Kontrollpunkte : "
    QLabel* textNumPoints = nullptr;
    QLabel* textDur = nullptr; // caption "Tourdauer : "
    QLabel* textDuration = nullptr;
    QLabel* textSpeed1 = nullptr; // caption "Durchschnittsgeschw. : "
    QLabel* textMidKMH = nullptr; // mean speed
    // Row 1.
    QLabel* textHeight1 = nullptr; // caption "Höchster Punkt : "
    QLabel* textMaxHeight = nullptr;
    QLabel* textIncline3 = nullptr; // caption "Maximale Steigung : "
    QLabel* textSteigMax = nullptr; // steepest climb
    QLabel* textIncline1 = nullptr; // caption "Summe Steigungen : "
    QLabel* textSummeSteig = nullptr; // sum of the ascents
    QLabel* textSpeed2 = nullptr; // caption "Maximale Geschw. : "
    QLabel* textMaxKMH = nullptr; // top speed
    // Row 2.
    QLabel* textHeight2 = nullptr; // caption "Tiefster Punkt : "
    QLabel* textMinHeight = nullptr;
    QLabel* textIncline4 = nullptr; // caption "Stärkstes Gefälle : "
    QLabel* textSteigMin = nullptr; // steepest descent
    QLabel* textIncline2 = nullptr; // caption "Summe Gefälle : "
    QLabel* textSummeFall = nullptr; // sum of the descents
    QLabel* textSpeed3 = nullptr; // caption "Minimale Geschw. : "
    QLabel* textMinKMH = nullptr; // lowest speed

    // Creates the labels as children of parent, named after their members, into the grid.
    void setupGrid(QWidget* parent, QGridLayout* grid);
    // Placeholder texts and tool tips, translated in the form's context.
    void retranslate(const char* context);
    // The series' statistics: length along the slope, heights, gradients, sums and speeds enabled
    // by the presence of heights and speeds; units translated in the given context.
    void showStatistics(const ProfileSeries& series, const char* context);
};

// "h : m : s" of a duration in seconds: hours and minutes floored, the seconds rounded, except that
// a rest of 59.5 s or more carries into the minutes (and hours), so that no "60" is shown.
QString profileDurationText(double seconds);
