// The spreadsheet export: one chart of all paths, sampled at equal steps of the x axis.
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"
#include "app/Prompt.h"
#include "platform/spreadsheet/SpreadsheetSink.h"
#include "views/GuiHelpers.h"

#include <QFileInfo>

#include <cmath>

namespace {

// A column name in brackets; a "]" in it is doubled so that no name can end the bracket early.
QString bracketed(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char(']'), QStringLiteral("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

} // namespace

// Gives the x range that all paths showing this chart need: the longest duration in minutes or the
// longest length in kilometres, 0 if no path shows it.
double WinProfile::longestExtent(ProfileChartSet chart, bool overTime) const
{
    double extent = 0;
    for (WinProfileSelektor* s : selectors) {
        if (!s->showsChart(chart, overTime))
            continue;
        extent = std::max(extent, overTime ? s->series()->duration() / 60 : s->series()->length2D() / 1000);
    }
    return extent;
}

// Builds one CREATE TABLE followed by one INSERT per x step. The chart must be a single bit: an
// empty or combined set matches no kind and gives an empty list.
QList<QByteArray> WinProfile::spreadsheetStatements(ProfileChartSet chart) const
{
    static const char* const titles[6] = { "Hoehe (m)", "Steigung (%)", "Geschwindigkeit (km/h)", "Puls (1/Min)",
        "Leistung (Watt)", "Trittfrequenz (1/Min)" };
    int kind = 0;
    while (kind < profileChartCount && chartBit(kind) != chart)
        ++kind;
    if (kind == profileChartCount)
        return {};
    const QString valueTitle = kind == ChartSpeed && paceMode ? tr("Geschwindigkeit (Min/km)") : tr(titles[kind]);
    const QString xTitle = xAxisIsTime ? tr("Dauer (Min)") : tr("Strecke (km)");
    const double step = xAxisIsTime ? static_cast<double>(0.05f) : static_cast<double>(0.03f);
    const QString table = tr("Werte");
    // Index of the last row, counted from 0. A longest path of 1 km at steps of 0.03 km gives 33,
    // so 34 rows from 0 to 0.99; an extent of 0 still gives one row.
    const int N = static_cast<int>(std::floor(longestExtent(chart, xAxisIsTime) / step));

    QList<WinProfileSelektor*> exported;
    QStringList columns;
    // Holds the x title from the start, so that no path column can take its name.
    QStringList taken { xTitle };
    for (WinProfileSelektor* s : selectors) {
        if (!s->showsChart(chart, xAxisIsTime))
            continue;
        // Two paths of one name get columns of their own.
        const QString base = s->series()->pathName() + QStringLiteral(": ") + valueTitle;
        QString name = base;
        // Counts up until the name is free: the second path with the same name gets " (2)", the
        // third " (3)".
        for (int n = 2; taken.contains(name); ++n)
            name = base + QStringLiteral(" (%1)").arg(n);
        taken << name;
        exported << s;
        // Grows in step with exported; the row loop relies on columns[i] belonging to exported[i].
        columns << bracketed(name);
    }

    QList<QByteArray> statements;
    QString create = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + bracketed(xTitle)
        + QStringLiteral(" NUMBER");
    for (const QString& c : columns)
        create += QStringLiteral(", ") + c + QStringLiteral(" NUMBER");
    statements << (create + QStringLiteral(")")).toUtf8();
    const double kmh = static_cast<double>(3.6f);
    for (int l = 0; l <= N; ++l) {
        const double x = l * step;
        QString names = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + bracketed(xTitle);
        // asprintf writes a decimal point whatever the user's locale. A decimal comma would split
        // the number in the value list.
        QString values = QStringLiteral(") VALUES (") + QString::asprintf("%.2f", x);
        for (int i = 0; i < exported.size(); ++i) {
            ProfileSeries* series = exported[i]->series();
            // The axis runs in minutes or kilometres, the series in seconds or metres, hence the
            // factors 60 and 1000. Past its end a shorter path is left out of both lists, so its
            // cell stays empty.
            const bool inside = xAxisIsTime ? x * 60 <= series->duration() : x * 1000 <= series->length2D();
            if (!inside)
                continue;
            double v = series->valueAt(xAxisIsTime ? x * 60 : x * 1000, xAxisIsTime, chart, false);
            if (kind == ChartGradient) {
                // The series gives the gradient as a fraction: 0.05 becomes 5 %.
                v *= 100;
            } else if (kind == ChartSpeed) {
                // A standstill has no pace: its cell stays empty.
                if (paceMode && v <= 0)
                    continue;
                // From m/s: 2.5 gives 1000 / 150, written as 6.7 min/km, or 9.0 km/h.
                v = paceMode ? 1000 / (v * 60) : v * kmh;
            }
            names += QLatin1Char(',') + columns[i];
            values += QLatin1Char(',') + QString::asprintf("%.1f", v);
        }
        statements << (names + values + QStringLiteral(")")).toUtf8();
    }
    return statements;
}

void WinProfile::slotSaveExcel()
{
    bringChartsUpToDate();
    const ProfileChartSet chart = chooseVisibleChart();
    if (!chart)
        return;
    QString name = promptSaveFileName(nullptr, tr("Wählen Sie einen Dateinamen"),
        sheetFolder + QStringLiteral("/") + sheetName, tr("MS Excel Dateien (*.xlsx);;Alle Dateien (*.*)"));
    if (name.isNull())
        return;
    ensureFileSuffix(name, QStringLiteral(".xlsx"));
    const QFileInfo info(name);
    // Remembered before anything is written, so the next dialog starts here even if this export
    // fails. The suffix is already part of the name.
    sheetFolder = info.absolutePath();
    sheetName = info.fileName();
    const QList<QByteArray> statements = spreadsheetStatements(chart);
    SpreadsheetSink sink;
    if (!sink.open(name))
        return;
    bool ok = true;
    // Stops at the first statement that fails, as the INSERTs need the table made by the first
    // one.
    for (const QByteArray& statement : statements)
        if (!(ok = sink.execute(statement)))
            break;
    // close stands first in the condition so that it runs even after a failed statement; either
    // failure brings up the message.
    if (!sink.close() || !ok)
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Datei konnte nicht gespeichert werden!"));
}
