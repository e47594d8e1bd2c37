#pragma once

#include "geoobjects/tests/GeoTestSupport.h"

#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/ObjectListViewItem.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <QStringList>
#include <QTreeWidgetItemIterator>

// A project of named objects for the object manager's tests: GeoFixture's managers and undo stack
// with helpers that add points, lines and folders and read the object list and tree back as text.
class ObjectManagerFixture : public GeoFixture {
protected:
    POI* addPoint(const QString& name, ObjectContainer* parent = nullptr, int type2D = 1, int type3D = 1)
    {
        auto* point = new POI(type2D, type3D);
        point->setName(name);
        point->setMapPosition(at(0, 0));
        manager->addObject(point, parent);
        return point;
    }
    Path* addLine(const QString& name, int points = 2, ObjectContainer* parent = nullptr, int type = Path::lineType)
    {
        auto* path = new Path(type);
        path->setName(name);
        manager->addObject(path, parent);
        for (int i = 0; i < points; ++i) {
            PathPoint p;
            p.setPosition(at(10 * i, 5 * i));
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        return path;
    }
    ObjectContainer* addFolder(const QString& name, ObjectContainer* parent = nullptr)
    {
        auto* folder = new ObjectContainer;
        folder->setName(name);
        manager->addObject(folder, parent);
        return folder;
    }

    // The object list as "A B [C D] E": containers with their children in brackets.
    static QString listText(const QList<KtGeoObject*>& objects)
    {
        QStringList parts;
        for (KtGeoObject* object : objects) {
            if (object->type() == GEO_CONTAINER)
                parts << object->name() + " [" + listText(static_cast<ObjectContainer*>(object)->children()) + "]";
            else
                parts << object->name();
        }
        return parts.join(' ');
    }
    std::string projectText() const { return listText(manager->topLevelObjects()).toStdString(); }

    // The tree the same way, from the rows' texts; a row whose object is not the one its text names
    // shows as "?".
    static QString rowsText(QTreeWidgetItem* parent, const QTreeWidget& tree)
    {
        QStringList parts;
        const int count = parent ? parent->childCount() : tree.topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem* row = parent ? parent->child(i) : tree.topLevelItem(i);
            KtGeoObject* object = ObjectListView::objectOfItem(row);
            QString text = object && object->name() == row->text(0) ? row->text(0) : QStringLiteral("?");
            if (row->childCount() > 0 || (object && object->type() == GEO_CONTAINER))
                text += " [" + rowsText(row, tree) + "]";
            parts << text;
        }
        return parts.join(' ');
    }
    static std::string treeText(const QTreeWidget& tree) { return rowsText(nullptr, tree).toStdString(); }

    static QTreeWidgetItem* rowNamed(const QTreeWidget& tree, const QString& name)
    {
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
            if ((*it)->text(0) == name)
                return *it;
        return nullptr;
    }
};
