/*
 * Collects the project's lines for a combo box and later turns a chosen index back into a line.
 * List and combo box are filled together, so an index means the same entry in both.
 */
#include "OrbelGUI/pathtools/PathLineList.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {
Path* asLine(KtGeoObject* object)
{
    // The type is checked first because the static cast is valid only for a path.
    if (!object || object->type() != GEO_PATH)
        return nullptr;
    auto* path = static_cast<Path*>(object);
    return path->drawType() == Path::lineType ? path : nullptr;
}
} // namespace

int fillLineList(std::vector<PathListEntry>& lines, QComboBox* combo)
{
    const QSignalBlocker blocker(combo);
    lines.clear();
    combo->clear();
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (KtGeoObject* object : manager->allObjects())
        if (Path* line = asLine(object)) {
            lines.push_back({ line->name(), line });
            combo->addItem(line->name());
        }
    if (lines.empty())
        return -1;
    int chosen = 0;
    // The first line in the selection decides; selected objects of other kinds are passed over.
    for (KtGeoObject* object : manager->selectedObjects())
        if (Path* line = asLine(object)) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].path == line)
                    chosen = static_cast<int>(i);
            break;
        }
    combo->setCurrentIndex(chosen);
    return chosen;
}

Path* lineAt(const std::vector<PathListEntry>& lines, int index)
{
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return nullptr;
    Path* line = lines[static_cast<std::size_t>(index)].path;
    // The stored pointer is compared, not followed, as the line may have been deleted since the
    // list was filled.
    return GeoObjectManager::instance()->allObjects().contains(line) ? line : nullptr;
}
