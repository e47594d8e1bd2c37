/*
 * Walks object trees for picture points whose picture file cannot be read, and words a single
 * German notice about the result. The list and the text are made by separate functions, so a
 * caller can keep the names of a load and word the notice later.
 */
#include "formats/project/MissingPictures.h"

#include "geoobjects/ObjectContainer.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "platform/paths/FilePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <functional>

namespace {

// The names the notice lists; the rest it counts.
constexpr int kMissingPicturesListed = 5;

QString missingPicturesTr(const char* text)
{
    // The context is ProjectManager's, so these free functions find their translations among that
    // class's texts.
    return QCoreApplication::translate("ProjectManager", text);
}

} // namespace

QStringList missingPictureFiles(const QList<KtGeoObject*>& objects)
{
    QStringList missing;
    QSet<QString> seen;
    const QString defaultPicture = QString::fromLatin1(POIDrawable2D::defaultPicture);
    const std::function<void(KtGeoObject*)> visit = [&](KtGeoObject* object) {
        if (auto* container = dynamic_cast<ObjectContainer*>(object)) {
            // A container is only walked through, to any depth; the return below keeps it from
            // being looked at as a point itself.
            for (KtGeoObject* child : container->children())
                visit(child);
            return;
        }
        auto* point = dynamic_cast<POI*>(object);
        if (!point || point->drawType2D() != 0)
            return;
        bool ok = false;
        const QString name = point->picFileName(0, ok);
        if (!ok || name == defaultPicture || seen.contains(name))
            return;
        // Marked before the file is tested, so a picture shared by many points is looked up once
        // even when it is readable.
        seen.insert(name);
        // The path is resolved for the test alone; the list gets the name as the point stores it.
        const QFileInfo file(QString::fromStdString(platform::resolveFilePath(name.toStdString())));
        if (!file.isFile() || !file.isReadable())
            missing << name;
    };
    for (KtGeoObject* object : objects)
        visit(object);
    return missing;
}

QString missingPicturesText(const QStringList& files)
{
    if (files.isEmpty())
        return QString();
    QString text = files.size() == 1
        ? missingPicturesTr("Eine Bilddatei des Projekts wurde nicht gefunden. Der Bildpunkt zeigt an ihrer "
                            "Stelle das Ersatzbild:")
        : missingPicturesTr("%1 Bilddateien des Projekts wurden nicht gefunden. Die Bildpunkte zeigen an ihrer "
                            "Stelle das Ersatzbild:")
              .arg(files.size());
    // Seven files give five names and "... und 2 weitere"; exactly five give no closing line.
    for (int i = 0; i < files.size() && i < kMissingPicturesListed; ++i)
        text += QStringLiteral("\n") + files.at(i);
    if (files.size() > kMissingPicturesListed)
        text += QStringLiteral("\n")
            + missingPicturesTr("... und %1 weitere").arg(files.size() - kMissingPicturesListed);
    return text;
}
