/*
 * Creates the labels of the statistics grid, gives them captions, and fills the values from a
 * series' last rebuild. The label pointers are the shared state: setupGrid sets them and must run
 * first, because retranslate and showStatistics dereference them unchecked. retranslate also puts
 * placeholders back into the value labels, so showStatistics has to follow it for the real numbers
 * to reappear.
 */
#include "OrbelGUI/profile/ProfileStatisticsLabels.h"

#include "OrbelGUI/profile/ProfileSeries.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QSpacerItem>

#include <cmath>

namespace {

// The context is a run-time argument, so each form showing the grid can have its own translations.
// Without a matching entry the source text itself comes back.
QString tr(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

} // namespace

// The labels belong to parent and the spacers to the grid; this struct only keeps pointers, which
// are valid no longer than parent's children live.
void ProfileStatisticsLabels::setupGrid(QWidget* parent, QGridLayout* grid)
{
    // Addresses of this object's members, so the table is built per call. It must keep the same
    // order as names below: both are read with the same index, and a shift would give a label
    // another one's object name.
    QLabel** cells[3][8] = { { &textLabel2, &textLength, &textLabel13, &textNumPoints, &textDur, &textDuration,
                                 &textSpeed1, &textMidKMH },
        { &textHeight1, &textMaxHeight, &textIncline3, &textSteigMax, &textIncline1, &textSummeSteig, &textSpeed2,
            &textMaxKMH },
        { &textHeight2, &textMinHeight, &textIncline4, &textSteigMin, &textIncline2, &textSummeFall, &textSpeed3,
            &textMinKMH } };
    static const char* names[3][8] = { { "textLabel2", "textLength", "textLabel13", "textNumPoints", "textDur",
                                           "textDuration", "textSpeed1", "textMidKMH" },
        { "textHeight1", "textMaxHeight", "textIncline3", "textSteigMax", "textIncline1", "textSummeSteig",
            "textSpeed2", "textMaxKMH" },
        { "textHeight2", "textMinHeight", "textIncline4", "textSteigMin", "textIncline2", "textSummeFall", "textSpeed3",
            "textMinKMH" } };
    for (int row = 0; row < 3; ++row) {
        for (int pair = 0; pair < 4; ++pair) {
            for (int k = 0; k < 2; ++k) {
                QLabel* label = new QLabel(parent);
                label->setObjectName(QString::fromLatin1(names[row][2 * pair + k]));
                label->setWordWrap(false);
                if (k == 1)
                    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                *cells[row][2 * pair + k] = label;
                // Each pair takes three grid columns: caption, value, spacer. Row 1, pair 2 reads
                // entries 4 and 5, so textIncline1 lands in column 6 and textSummeSteig in column
                // 7.
                grid->addWidget(label, row, 3 * pair + k);
            }
            // The last pair gets no spacer, so the grid ends at column 10; spare width goes into
            // the gaps between the pairs.
            if (pair < 3)
                grid->addItem(
                    new QSpacerItem(10, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum), row, 3 * pair + 2);
        }
    }
    // Has to come after the loop, which right-aligned this label like the other values.
    textMaxKMH->setAlignment(Qt::AlignCenter);
}

void ProfileStatisticsLabels::retranslate(const char* c)
{
    const struct {
        QLabel* label;
        const char* text;
        const char* tip;
    } texts[] = {
        { textLabel2, "Länge : ", nullptr },
        { textLength, "000.0 km", "Gesamtlänge der Strecke" },
        { textLabel13, "Anzahl Kontrollpunkte : ", "" },
        { textNumPoints, "000  ", "Anzahl der Kontrollpunkte / Meßwerte entlang der Strecke" },
        { textDur, "Tourdauer : ", nullptr },
        { textDuration, "00 : 00", "Tourdauer auf dieser Strecke Stunden : Minuten : Sekunden" },
        { textSpeed1, "Durchschnittsgeschw. : ", nullptr },
        { textMidKMH, "00.0 km/h", "Durchschnittsgeschwindigkeit entlang der Strecke in Kilometer pro Stunde" },
        { textHeight1, "Höchster Punkt : ", nullptr },
        { textMaxHeight, "000 m ", "Höchster Punkt der Strecke in Meter über Normal Null" },
        { textIncline3, "Maximale Steigung : ", nullptr },
        { textSteigMax, "00 % ", "Maximale Steigung in Steigungsprozenten" },
        { textIncline1, "Summe Steigungen : ", nullptr },
        { textSummeSteig, "000 m ", "Summe der Steigungen / positive Höhenmeter in Meter" },
        { textSpeed2, "Maximale Geschw. : ", nullptr },
        { textMaxKMH, "00.0 km/h", "Maximale Geschwindigkeit entlang der Strecke in Kilometer pro Stunde" },
        { textHeight2, "Tiefster Punkt : ", nullptr },
        { textMinHeight, "000 m ", "Tiefster Punkt der Strecke in Meter über Normal Null" },
        { textIncline4, "Stärkstes Gefälle : ", nullptr },
        { textSteigMin, "00 % ", "Minimale Steigung in Steigungsprozenten" },
        { textIncline2, "Summe Gefälle : ", nullptr },
        { textSummeFall, "000 m ", "Summe Gefälle / negative Höhenmeter in Meter" },
        { textSpeed3, "Minimale Geschw. : ", nullptr },
        { textMinKMH, "00.0 km/h", "Minimale Geschwindigkeit entlang der Strecke in Kilometer pro Stunde" },
    };
    for (const auto& t : texts) {
        t.label->setText(tr(c, t.text));
        // A null tip leaves the label's tool tip as it is, while an empty one clears it without a
        // translation lookup.
        if (t.tip)
            t.label->setToolTip(*t.tip ? tr(c, t.tip) : QString());
    }
}

QString profileDurationText(double t)
{
    // Whole seconds first, so that 3599.6 s reads 1 : 0 : 0 rather than 0 : 59 : 60.
    const double whole = std::floor(t + 0.5);
    // With 3725.4 s, whole is 3725, h is 1, m is floor(62.08 - 60) = 2 and s is 3725 - 120 - 3600
    // = 5, giving "1 : 2 : 5" without zero padding. Hours don't roll over into days: 90000 s gives
    // 25 hours.
    const double h = std::floor(whole / 3600);
    const double m = std::floor(whole / 60 - 60 * h);
    const double s = whole - 60 * m - 3600 * h;
    return QString::asprintf("%.0f : %.0f : %.0f", h, m, s);
}

// Texts are written even when heights or speeds are absent; the labels concerned are then only
// disabled.
void ProfileStatisticsLabels::showStatistics(const ProfileSeries& series, const char* c)
{
    const QLocale locale;
    const QString km = tr(c, " km"), m = tr(c, " m"), kmh = tr(c, " km/h");
    // Decimals shrink as the length grows: 1234 m shows two, 12345 m one (12.3 km), 123456 m none.
    // The limits are exclusive, so exactly 1000 m is still given in metres.
    const double length = series.length3D();
    if (length > 100000)
        textLength->setText(locale.toString(length / 1000, 'f', 0) + km);
    else if (length > 10000)
        textLength->setText(locale.toString(length / 1000, 'f', 1) + km);
    else if (length > 1000)
        textLength->setText(locale.toString(length / 1000, 'f', 2) + km);
    else
        textLength->setText(locale.toString(length, 'f', 0) + QStringLiteral(" m"));
    textNumPoints->setText(locale.toString(series.pathPointCount()));
    textMaxHeight->setText(locale.toString(series.maxHeight(), 'f', 1) + m);
    textMinHeight->setText(locale.toString(series.minHeight(), 'f', 1) + m);
    textSteigMax->setText(locale.toString(series.maxClimb() * 100, 'f', 1) + QStringLiteral(" %"));
    textSteigMin->setText(locale.toString(series.maxDescent() * 100, 'f', 1) + QStringLiteral(" %"));
    textSummeSteig->setText(locale.toString(series.totalAscent(), 'f', 0) + m);
    textSummeFall->setText(locale.toString(series.totalDescent(), 'f', 0) + m);
    // The float constant widened to double lies slightly below 3.6, which decides ties in the last
    // digit: 0.125 m/s gives 0.44999999 and shows 0.4, where a double 3.6 would show 0.5.
    const double factor = static_cast<double>(3.6f);
    textMaxKMH->setText(locale.toString(series.maxSpeed() * factor, 'f', 1) + kmh);
    textMinKMH->setText(locale.toString(series.minSpeed() * factor, 'f', 1) + kmh);
    textMidKMH->setText(locale.toString(series.meanSpeed() * factor, 'f', 1) + kmh);
    textDuration->setText(profileDurationText(series.duration()));

    // Gradient labels follow the heights flag too, not hasGradients. Captions are switched
    // together with their values; length, point count and duration keep their enabled state.
    const bool heights = series.hasHeights();
    for (QLabel* label : { textMaxHeight, textMinHeight, textSteigMax, textSteigMin, textSummeSteig, textSummeFall,
             textHeight1, textHeight2, textIncline1, textIncline2, textIncline3, textIncline4 })
        label->setEnabled(heights);
    const bool speeds = series.hasSpeeds();
    for (QLabel* label : { textMaxKMH, textMinKMH, textMidKMH, textSpeed1, textSpeed2, textSpeed3 })
        label->setEnabled(speeds);
}
