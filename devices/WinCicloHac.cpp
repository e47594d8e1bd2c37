/*
 * Transfers the values of a recorded training to the points of a line that the caller has set
 * beforehand. run() shows the dialog; while it is open the load slot creates the reader and fills
 * the list, and after OK the select slot maps each path point to a distance or a time in the
 * training. The reader lives only until run() returns, so the transfer has to happen inside it.
 */
#include "devices/WinCicloHac.h"

#include "app/Prompt.h"
#include "devices/files/CicloHac.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QListWidget>
#include <QPushButton>

#include <vector>

namespace {

// The distance of each point along the path from its first point, in map units (metres).
std::vector<double> distancesAlong(const Path& path)
{
    std::vector<double> along;
    double sum = 0;
    for (int i = 0; i < path.pointCount(); ++i) {
        // The first point has no predecessor and stays at 0; legs of 30 and 40 m give 0, 30, 70,
        // one entry per point, so callers can index by point number.
        if (i > 0)
            sum += distance(path.pointAt(i - 1)->position(), path.pointAt(i)->position());
        along.push_back(sum);
    }
    return along;
}

} // namespace

WinCicloHac::WinCicloHac()
{
    setupUi(this);
    setObjectName(QStringLiteral("WinCicloHac"));
    connect(pushButtonCicloLoad, &QPushButton::clicked, this, &WinCicloHac::slotCicloLoad);
}

// Defined here because the header only forward-declares CicloHac and the unique_ptr needs the
// complete type to delete it.
WinCicloHac::~WinCicloHac() = default;

int WinCicloHac::run()
{
    const int result = promptExecDialog(this);
    // Must come before the reset below: slotCicloSelect returns at once without a reader.
    if (result == QDialog::Accepted && listWidgetCicloSelect->currentItem())
        slotCicloSelect(listWidgetCicloSelect->currentItem());
    reader.reset();
    return result;
}

void WinCicloHac::slotCicloLoad()
{
    const QStringList files
        = promptOpenFileNames(nullptr, tr("Ciclosport Dateiimport"), QString(), tr("Ciclosport Rohdatendatei (*.dat)"));
    // Cancelling, or choosing several files, keeps the previous reader and list.
    if (files.size() != 1)
        return;
    reader = std::make_unique<CicloHac>(files.first());
    listWidgetCicloSelect->clear();
    for (int i = 0; i < reader->trainingCount(); ++i)
        listWidgetCicloSelect->addItem(reader->trainingLabel(i));
    if (listWidgetCicloSelect->count() > 0)
        listWidgetCicloSelect->setCurrentRow(0);
}

void WinCicloHac::slotCicloSelect(QListWidgetItem* item)
{
    if (!target || !reader || !item)
        return;
    Path& path = *target;
    const std::vector<double> along = distancesAlong(path);
    for (int index = 0; index < reader->trainingCount(); ++index) {
        if (reader->trainingLabel(index) != item->text())
            continue;
        const TrainingData training = reader->training(index);
        // -1 is "no value here": the point's value stays as it was.
        auto value = [this, index](int kind, bool byDistance, int x, auto set) {
            const int v = reader->trainingValueAt(index, kind, byDistance, x);
            if (v != -1)
                set(v);
        };
        if (training.distance > 0) {
            for (int i = 0; i < path.pointCount(); ++i) {
                PathPoint* p = path.pointAt(i);
                const int d = static_cast<int>(along[static_cast<std::size_t>(i)]);
                value(CicloHac::pulseKind, true, d, [p](int v) { p->setPulse(v); });
                value(CicloHac::cadenceKind, true, d, [p](int v) { p->setRpm(v); });
                // Heights below 1 are dropped, so 0 as well as -1 leaves the point's height alone.
                const int height = reader->trainingValueAt(index, CicloHac::heightKind, true, d);
                if (height >= 1)
                    p->setHeight(height);
            }
        } else if (path.allPointsTimed()) {
            const QDateTime first = path.pointCount() > 0 ? path.pointAt(0)->dateTime() : QDateTime();
            for (int i = 0; i < path.pointCount(); ++i) {
                PathPoint* p = path.pointAt(i);
                const int t = static_cast<int>(first.secsTo(p->dateTime()));
                value(CicloHac::pulseKind, false, t, [p](int v) { p->setPulse(v); });
            }
        } else {
            const double length = along.empty() ? 0 : along.back();
            for (int i = 0; i < path.pointCount(); ++i) {
                PathPoint* p = path.pointAt(i);
                // A path of length 0 puts every point at the training's start.
                const int t = length > 0
                    ? static_cast<int>(along[static_cast<std::size_t>(i)] / length * training.duration)
                    : 0;
                // Overwrites times that single points may already have, so the whole line follows
                // one scale: a point at 250 of 1000 m in a 600 s training gets start + 150 s.
                p->setDateTime(training.start.addSecs(t));
                value(CicloHac::pulseKind, false, t, [p](int v) { p->setPulse(v); });
            }
        }
    }
}
