// The data overview: the statistics of every shown path side by side, headings slanted at 60 degrees.
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// "h:mm:ss", or "mm:ss" under an hour.
QString overviewDuration(double s)
{
    // Fractions of a second are cut off, not rounded: 3725.9 s gives 1 hour, 2 minutes and 5
    // seconds, printed as "1:02:05".
    const double hours = std::floor(s / 3600);
    const double minutes = std::floor(s / 60) - 60 * hours;
    const double seconds = std::floor(s) - 60 * std::floor(s / 60);
    auto two = [](double v) {
        QString t = QString::asprintf("%.0f", v);
        return t.size() < 2 ? QStringLiteral("0") + t : t;
    };
    QString text = hours > 0.5 ? QString::asprintf("%.0f:", hours) : QString();
    return text + two(minutes) + QStringLiteral(":") + two(seconds);
}

// The overview's columns, left to right.
enum OverviewColumn {
    // The values index the headings, the cells and the column widths alike, so a new column needs
    // its heading at the same place in kOverviewHeadings.
    LengthColumn,
    DurationColumn,
    HighestColumn,
    LowestColumn,
    MeanHeightColumn,
    AscentColumn,
    DescentColumn,
    SteepestClimbColumn,
    SteepestDescentColumn,
    MeanSpeedColumn,
    TopSpeedColumn,
    LowestSpeedColumn,
    // Lowest, highest and mean of each sensor, in that order.
    PulseColumns,
    // Each sensor takes three places: pulse starts at 12, power at 15 and cadence at 18, which
    // makes 21 columns.
    PowerColumns = PulseColumns + 3,
    CadenceColumns = PowerColumns + 3,
    OverviewColumnCount = CadenceColumns + 3
};

// The headings of the columns; those of the speeds end with the unit of the pace mode.
const char* const kOverviewHeadings[OverviewColumnCount] = {
    "Länge der Strecke in km",
    "Dauer der Tour in Stunden : Minuten : Sekunden",
    "Höchster Punkt der Strecke in Meter über NN",
    "Tiefster Punkt der Strecke in Meter über NN",
    "Mittlere Höhe der Strecke in Meter über NN",
    "Summe Steigungen in Meter",
    "Summe Gefälle in Meter",
    "Maximale Steigung in Prozent",
    "Maximales Gefälle in Prozent",
    "Durchschnittsgeschwindigkeit in ",
    "Maximale Geschwindigkeit in ",
    "Minimale Geschwindigkeit in ",
    "Minimaler Puls in Schläge pro Minute",
    "Maximaler Puls in Schläge pro Minute",
    "Mittlerer Puls in Schläge pro Minute",
    "Minimale Leistung in Watt",
    "Maximale Leistung in Watt",
    "Mittlere Leistung in Watt",
    "Minimale Trittfrequenz in 1/Minute",
    "Maximale Trittfrequenz in 1/Minute",
    "Mittlere Trittfrequenz in 1/Minute",
};

bool isSpeedColumn(int column)
{
    // Relies on the three speed columns standing next to each other in the enum.
    return column >= MeanSpeedColumn && column <= LowestSpeedColumn;
}

} // namespace

// Works in three passes: fill the cells with text, measure them to fix the layout, then paint. W
// only caps the name column and H only sets the vertical position; nothing is scaled to fit.
void WinProfile::paintDataOverview(QPainter* painter, int W, int H)
{
    QList<WinProfileSelektor*> rows;
    for (WinProfileSelektor* s : selectors)
        if (s->isShown())
            rows.append(s);
    const int n = rows.size();
    QFont font(QStringLiteral("Times"));
    font.setPointSize(10);
    // Set before any measuring, because the widths below are taken with the painter's current
    // font.
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QString unit = paceMode ? tr("Min/km") : tr("km/h");
    QString headings[OverviewColumnCount];
    for (int j = 0; j < OverviewColumnCount; ++j)
        headings[j] = tr(kOverviewHeadings[j]) + (isSpeedColumn(j) ? unit : QString());

    const QLocale locale;
    // Every cell starts as a dash, so data that a path lacks needs no further handling.
    std::vector<std::vector<QString>> cells(
        static_cast<std::size_t>(n), std::vector<QString>(OverviewColumnCount, QStringLiteral("-")));
    // 4 m/s becomes 14.4 km/h, or 1000 / 4 / 60 = 4.2 min/km.
    auto speedText = [&](double v) {
        if (!paceMode)
            return locale.toString(v * static_cast<double>(3.6f), 'f', 1);
        // A standstill has no pace.
        return v > 0 ? locale.toString(1000 / v / 60, 'f', 1) : QStringLiteral("<<");
    };
    for (int i = 0; i < n; ++i) {
        const ProfileSeries& s = *rows[i]->series();
        std::vector<QString>& c = cells[static_cast<std::size_t>(i)];
        // This is the 3D length; the read-out at the marker works with the 2D length, so the two
        // can differ for the same path.
        c[LengthColumn] = locale.toString(s.length3D() / 1000, 'f', 3);
        if (s.hasTimes())
            c[DurationColumn] = overviewDuration(s.duration());
        if (s.hasHeights()) {
            c[HighestColumn] = locale.toString(s.maxHeight(), 'f', 1);
            c[LowestColumn] = locale.toString(s.minHeight(), 'f', 1);
            c[MeanHeightColumn] = locale.toString(s.meanHeight(), 'f', 1);
            c[AscentColumn] = locale.toString(s.totalAscent(), 'f', 0);
            c[DescentColumn] = locale.toString(s.totalDescent(), 'f', 0);
            c[SteepestClimbColumn] = locale.toString(s.maxClimb() * 100, 'f', 1);
            c[SteepestDescentColumn] = locale.toString(s.maxDescent() * 100, 'f', 1);
        }
        if (s.hasSpeeds()) {
            c[MeanSpeedColumn] = speedText(s.meanSpeed());
            // In pace mode the top speed gives the smallest number, as minutes per kilometre fall
            // with rising speed.
            c[TopSpeedColumn] = speedText(s.maxSpeed());
            c[LowestSpeedColumn] = speedText(s.minSpeed());
        }
        // One entry per sensor with the first of its three columns; the loop writes lowest,
        // highest and mean to column, column + 1 and column + 2, matching the enum.
        const struct {
            bool present;
            double low, high, mean;
            int column;
        } others[] = { { s.hasPulse(), s.minPulse(), s.maxPulse(), s.meanPulse(), PulseColumns },
            { s.hasPower(), s.minPower(), s.maxPower(), s.meanPower(), PowerColumns },
            { s.hasCadence(), s.minCadence(), s.maxCadence(), s.meanCadence(), CadenceColumns } };
        for (const auto& o : others) {
            if (!o.present)
                continue;
            c[static_cast<std::size_t>(o.column)] = locale.toString(o.low, 'f', 0);
            c[static_cast<std::size_t>(o.column + 1)] = locale.toString(o.high, 'f', 0);
            c[static_cast<std::size_t>(o.column + 2)] = locale.toString(o.mean, 'f', 0);
        }
    }

    // p is the padding around a text and l the room for a line. All positions below are built from
    // these two, so the measuring and painting parts must use the same sums.
    const int p = 3, l = 1;
    const double angle = 60 * M_PI / 180;
    auto width = [&](const QString& text) {
        // The huge rectangle keeps the text from being wrapped or cut, and as it starts at 0 its
        // right edge serves as the width.
        return painter->boundingRect(QRect(0, 0, 1000000, 1000000), Qt::AlignLeft | Qt::AlignBottom, text).right();
    };
    const int fh = QFontMetrics(painter->font()).height();
    int hw = 0;
    for (const QString& h : headings)
        hw = std::max(hw, width(h));
    // s is the longest heading plus the extra length caused by the slant, and hh the height of the
    // slanted block. A heading 200 wide in a font 16 high gives s = 209 and hh = 190.
    const int s = static_cast<int>(fh / std::tan(angle) + hw);
    const int hh
        = static_cast<int>(std::floor(std::sin(angle) * hw + std::cos(angle) * fh + std::sin(M_PI / 6) * fh + 1));
    int nw = 0;
    for (WinProfileSelektor* r : rows)
        nw = std::max(nw, width(r->series()->pathName()));
    // A long path name cannot push the columns further right than 15 percent of W allows.
    nw = std::min(nw, static_cast<int>(0.15 * W));
    int cw[OverviewColumnCount];
    for (int j = 0; j < OverviewColumnCount; ++j) {
        // Slanted headings stand side by side, and at 60 degrees a line of height fh takes about
        // 1.15 fh across. The minimum of 1.5 fh keeps neighbours apart even over narrow numbers.
        cw[j] = static_cast<int>(1.5 * fh);
        for (int i = 0; i < n; ++i)
            cw[j] = std::max(cw[j], width(cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]));
    }
    for (int& c : cw)
        c += p / 2;
    const int rowHeight = fh + 2 * p + l;
    const int T = hh + 2 * p + 4 * l + n * rowHeight;
    // A tenth of the free height goes above the table, the rest below.
    const int top = static_cast<int>((H - T) * 0.1);
    // The left edge of the first data column. With a name column of 100 it is 120, and xL, the
    // outer frame, comes out at the margin of 10.
    const int x0 = 10 + 4 * l + nw + 2 * p;
    const int y0 = top + 4 * l + hh + 2 * p;
    // Adds up the same step per column, l + 2 * p + width, by which the painting loops advance x;
    // if one changes, all must.
    int x1 = x0;
    for (int c : cw)
        x1 += l + 2 * p + c;
    const int y1 = y0 + n * rowHeight;
    const int xL = x0 - 4 * l - 2 * p - nw;
    const int yT = y0 - 2 * l;

    // The grey bands of every second row come first, so that text and lines lie on top of them.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(210, 210, 210));
    for (int i = 1; i < n; i += 2)
        painter->drawRect(x0 - 2 * l - 2 * p - nw, y0 + i * rowHeight, nw + 2 * p + (x1 - x0), fh + 2 * p);
    painter->setBrush(Qt::NoBrush);
    // Width 0 makes a cosmetic pen, one pixel wide under any transformation.
    painter->setPen(QPen(Qt::black, 0));
    for (int i = 0; i < n; ++i) {
        const int textTop = y0 + i * rowHeight + p;
        painter->drawText(QRect(x0 - 2 * l - p - nw, textTop, nw, fh), Qt::AlignLeft | Qt::AlignBottom,
            rows[i]->series()->pathName());
        int x = x0;
        for (int j = 0; j < OverviewColumnCount; ++j) {
            // Numbers are right-aligned so that equal decimals line up; the names above are
            // left-aligned.
            painter->drawText(QRect(x + p + l, textTop, cw[j], fh), Qt::AlignRight | Qt::AlignBottom,
                cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
            x += l + 2 * p + cw[j];
        }
    }
    int x = x0;
    for (int j = 0; j < OverviewColumnCount; ++j) {
        // Moves the origin to the foot of the heading and then turns it; in the other order the
        // shift would run along the slant. The restore keeps the transformations of the columns
        // from adding up.
        painter->save();
        painter->translate(x + 2 * p + l + cw[j], y0 - 3 * l - p);
        painter->rotate(-60);
        painter->drawText(QRect(0, -fh, hw, fh), Qt::AlignLeft | Qt::AlignBottom, headings[j]);
        painter->restore();
        x += l + 2 * p + cw[j];
    }
    // Three frames: the data cells, the name column and an outer one around both, two pixels
    // further out.
    painter->drawRect(x0, y0, x1 - x0, y1 - y0);
    painter->drawRect(xL + 2 * l, y0, x0 - xL - 2 * l, y1 - y0);
    painter->drawRect(xL, yT, x1 + 2 * l - xL, y1 + 4 * l - y0);
    // The slanted lines are a little longer than the headings. With s = 209, L is 216, which gives
    // dx = 108 and dy = 187.
    const int L = s + 2 * p + l;
    const int dx = static_cast<int>(std::cos(angle) * L), dy = static_cast<int>(std::sin(angle) * L);
    x = x0;
    for (int j = 0; j < OverviewColumnCount; ++j) {
        const int right = x + dx + l + 2 * p + cw[j];
        // The first column needs no divider, as the frame already draws its left edge.
        if (j > 0)
            painter->drawLine(x, y1 - 1, x, y0);
        painter->drawLine(x, yT, x + dx, yT - dy);
        painter->drawLine(x + dx, yT - dy, right, yT - dy);
        // The right slant of a column is the left slant of the next one, so only the last column
        // has to close its own.
        if (j == OverviewColumnCount - 1)
            painter->drawLine(right, yT - dy, x + 2 * p + l + cw[j], yT);
        x += l + 2 * p + cw[j];
    }
}
