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
struct ProfileStatisticsLabels {
    QLabel* textLabel2 = nullptr;
    QLabel* textLength = nullptr;
    QLabel* textLabel13 = nullptr;
    QLabel* textNumPoints = nullptr;
    QLabel* textDur = nullptr;
    QLabel* textDuration = nullptr;
    QLabel* textSpeed1 = nullptr;
    QLabel* textMidKMH = nullptr;
    QLabel* textHeight1 = nullptr;
    QLabel* textMaxHeight = nullptr;
    QLabel* textIncline3 = nullptr;
    QLabel* textSteigMax = nullptr;
    QLabel* textIncline1 = nullptr;
    QLabel* textSummeSteig = nullptr;
    QLabel* textSpeed2 = nullptr;
    QLabel* textMaxKMH = nullptr;
    QLabel* textHeight2 = nullptr;
    QLabel* textMinHeight = nullptr;
    QLabel* textIncline4 = nullptr;
    QLabel* textSteigMin = nullptr;
    QLabel* textIncline2 = nullptr;
    QLabel* textSummeFall = nullptr;
    QLabel* textSpeed3 = nullptr;
    QLabel* textMinKMH = nullptr;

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
