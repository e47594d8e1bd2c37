/*
 * Collects skipped line ranges and turns them into a message for the user. Texts are looked up in
 * the translation context "ReadReport".
 */
#include "formats/ReadReport.h"

#include <QCoreApplication>

namespace {

QString readReportText(const char* text)
{
    return QCoreApplication::translate("ReadReport", text);
}

} // namespace

void ReadReport::skipped(int line, const QString& reason)
{
    // Only the line noted last is compared; count > 0 keeps the initial lastLine of 0 from
    // matching.
    if (count > 0 && line == lastLine)
        return;
    skippedLines(line, line, reason);
}

void ReadReport::skippedLines(int first, int last, const QString& reason)
{
    count += last - first + 1;
    lastLine = last;
    if (kept.size() < keptEntries)
        kept.append(Entry { first, last, reason });
}

QString ReadReport::text() const
{
    if (count == 0)
        return QString();
    QString text = readReportText("Gelesen: %1.").arg(readText) + QLatin1Char('\n') + readReportText("Nicht gelesen:");
    int listed = 0;
    for (const Entry& entry : kept) {
        text += QLatin1Char('\n');
        // The reason is filled in last, so that a "%1" inside it is not taken for a placeholder.
        text += entry.first == entry.last
            ? readReportText("Zeile %1: %2").arg(entry.first).arg(entry.reason)
            : readReportText("Zeilen %1 bis %2: %3").arg(entry.first).arg(entry.last).arg(entry.reason);
        listed += entry.last - entry.first + 1;
    }
    // Counts lines, not entries: seven single lines list five and leave 2.
    const int more = count - listed;
    if (more == 1)
        text += QLatin1Char('\n') + readReportText("und eine weitere Zeile.");
    else if (more > 1)
        text += QLatin1Char('\n') + readReportText("und %1 weitere Zeilen.").arg(more);
    return text;
}
