// The object manager's picture commands: georeferenced pictures become picture points, and the
// selected picture points go to the photo portal dialog.
#include "OrbelGUI/objectmanager/WinObject.h"
#include "app/Prompt.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "photos/ExifData.h"
#include "photos/ExifReader.h"
#include "photos/WinLocr.h"
#include "views/Viewer2D.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The picture's signed position from its GPS directory; false without latitude or longitude.
bool picturePosition(const QString& path, P2D& geo)
{
    ExifData exif;
    ExifReader reader;
    // Both directories must be present: a picture with a Gps directory but no Exif directory is
    // turned down as well. geo is left untouched on a false return.
    if (!reader.read(QFile::encodeName(path).toStdString(), exif) || exif.count(ExifData::Exif) == 0
        || exif.count(ExifData::Gps) == 0)
        return false;
    GpsCoordinate latitude;
    GpsCoordinate longitude;
    // In the EXIF standard GPS tag 2 is the latitude and tag 4 the longitude; the hemisphere
    // letter arrives in ref.
    if (!exif.gpsCoordinate(ExifData::Gps, 2, latitude) || !exif.gpsCoordinate(ExifData::Gps, 4, longitude))
        return false;
    // x takes the longitude and y the latitude, west and south being negative: 8.5 degrees with
    // ref 'W' gives x = -8.5. Any other letter leaves the value positive.
    geo = P2D(longitude.ref == 'W' ? -longitude.degrees : longitude.degrees,
        latitude.ref == 'S' ? -latitude.degrees : latitude.degrees);
    return true;
}

} // namespace

void WinObject::slotImportGeoRef()
{
    const QStringList paths = promptOpenFileNames(this, tr("Georeferenzierte Bilder als Bildpunkte einladen..."),
        QString(), tr("GeoRef-Bilder") + " (*.jpg *.jpeg *.tif *.tiff)");
    const int n = paths.size();
    int k = 0;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        P2D geo;
        // The cheap file checks come first, so a picture is parsed only when it is a readable
        // file. A failing picture is skipped without a box of its own and shows up just in the
        // counts of the closing message.
        if (path.isEmpty() || !info.exists() || !info.isFile() || !info.isReadable() || !picturePosition(path, geo))
            continue;
        ++k;
        auto* point = new POI(0, 0);
        point->setGeoPosition(geo);
        point->setName(info.fileName());
        point->setPicFileName(2, path);
        point->setLink(path);
        editOnShow = true;
        insertNewObject(point);
    }
    if (n == 0)
        return;
    // n is above zero here, so k == n means at least one picture came in. With three chosen, k = 3
    // names the number, k = 1 says that just one worked, and k = 0 reports failure. A translation
    // of the counted texts must keep its single %d, as it is used as the format string.
    QString text;
    if (k == n)
        text = k == 1 ? tr("Das Bild wurde erfolgreich importiert.")
                      : QString::asprintf(tr("Die %d Bilder wurden erfolgreich importiert.").toUtf8().constData(), k);
    else if (k == 0)
        text
            = n == 1 ? tr("Datei konnte nicht importiert werden.") : tr("Die Dateien konnten nicht importiert werden.");
    else
        text = k == 1
            ? tr("Nur ein Bild konnte erfolgreich importiert werden.")
            : QString::asprintf(tr("Nur %d Bilder konnten erfolgreich importiert werden.").toUtf8().constData(), k);
    promptMessage(PromptIcon::Information, this, tr("Import von georeferenzierten Bildern"), text, QMessageBox::Ok);
}

void WinObject::slotShowLocr()
{
    WinLocr portal(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    // The portal lives on the stack, so this connection ends with it when the method returns.
    if (Viewer2D* viewer = Viewer2D::instance())
        connect(
            &portal, &WinLocr::sigUpdatePhotolayerRequestCache, viewer, &Viewer2D::slotUpdatePhotolayerRequestCache);
    int pictures = 0;
    // The type is tested before the cast, since the selection can mix object kinds. Other objects
    // are passed over, and one picture point is enough to open the dialog.
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects())
        if (object->type() == GEO_POI && static_cast<POI*>(object)->drawType2D() == 0)
            ++pictures;
    if (pictures > 0)
        portal.showSettings();
    else
        promptMessage(PromptIcon::Warning, nullptr, tr("Fehler"),
            tr("Es ist kein Bildpunkt ausgewählt. Bitte selektieren Sie mindestens einen Bildpunkt im "
               "Objektmanager."),
            QMessageBox::Ok);
}
