/*
 * Walks along the line once, closes a piece at each gap wider than the threshold and announces the
 * object list once after the pieces are added.
 */
#include "OrbelGUI/pathtools/PathGapSplit.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"

namespace {
void addPiece(const Path& line, int first, int last, int number)
{
    Path* piece = line.createSubPath(first, last);
    piece->setName(line.name() + QLatin1Char('_') + QString::number(number));
    GeoObjectManager::instance()->addObject(piece);
}
} // namespace

int splitPathAtGaps(const Path& line, double threshold)
{
    const int n = line.pointCount();
    int start = 0;
    int count = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if ((line.pointPosition(i + 1) - line.pointPosition(i)).length() <= threshold)
            continue;
        if (i > start)
            addPiece(line, start, i, ++count);
        start = i + 1;
    }
    // A line without a gap yields no piece, and a single point left after the last gap is dropped.
    if (start != 0 && start != n - 1)
        addPiece(line, start, n - 1, ++count);
    GeoObjectManager::instance()->sendSigObjectListChanged();
    return count;
}
