/*
 * Lists the project's paths and fills a combo box with their names. The search by name and the box
 * filling both go through projectLines, so they see the same paths in the same order. Nothing is
 * cached: each call walks the object manager's list again.
 */
#include "OrbelGUI/mainwindow/ProjectLines.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"

#include <QComboBox>

std::vector<Path*> projectLines(const Path* except)
{
    std::vector<Path*> lines;
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects())
        if (object && object->type() == GEO_PATH && object != except)
            lines.push_back(static_cast<Path*>(object));
    return lines;
}

Path* lastLineNamed(const QString& name, const Path* except)
{
    Path* found = nullptr;
    for (Path* line : projectLines(except))
        if (line->name() == name)
            found = line;
    return found;
}

QString fillLineBox(QComboBox* box, bool preferSelection, const QString& keep, const Path* except)
{
    box->clear();
    for (Path* line : projectLines(except))
        box->addItem(line->name());
    if (box->count() == 0)
        return QString();
    // The first entry is the fallback. The branches below move the index only when they find their
    // name in the box, so a line left out by except keeps entry 0 shown.
    box->setCurrentIndex(0);
    if (preferSelection) {
        const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
        if (selected.size() == 1 && selected.first()->type() == GEO_PATH) {
            const int entry = box->findText(selected.first()->name(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (entry >= 0)
                box->setCurrentIndex(entry);
        }
    } else if (!keep.isEmpty()) {
        const int entry = box->findText(keep, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (entry >= 0)
            box->setCurrentIndex(entry);
    }
    return box->currentText();
}
