#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"
#include "app/config/ConfigManager.h"
#include "photos/ExifData.h"
#include "photos/ExifWriter.h"
#include "photos/WinLocr.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>

namespace {

class PicturePrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        boxes << title + ": " + text;
        return QMessageBox::Ok;
    }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString& filter) override
    {
        filters << filter;
        return files;
    }
    int execDialog(QDialog* dialog) override
    {
        if (auto* portal = qobject_cast<WinLocr*>(dialog))
            boxes << "Portal " + portal->lineEditLocrUsername->text()
                    + (portal->lineEditLocrPass->echoMode() == QLineEdit::Password ? " masked" : " plain");
        return QDialog::Rejected;
    }
    QStringList boxes;
    QStringList filters;
    QStringList files;
};

class PictureImportTest : public ObjectWindowFixture {
protected:
    void SetUp() override
    {
        ObjectWindowFixture::SetUp();
        setPrompter(&pictures);
    }
    TiffTag* ascii(int id, char letter)
    {
        TiffTag* tag = TiffTag::create(2, 2, id);
        tag->setByte(0, static_cast<uint8_t>(letter));
        return tag;
    }
    TiffTag* dms(int id, uint32_t d, uint32_t m, uint32_t s)
    {
        TiffTag* tag = TiffTag::create(5, 3, id);
        tag->setRational(0, d, 1);
        tag->setRational(1, m, 1);
        tag->setRational(2, s, 1);
        return tag;
    }
    // A camera picture (an EXIF directory) with or without a GPS position 48 30' 36", 9 3' 0".
    QString picture(const char* name, char latRef, char lonRef, bool gps = true)
    {
        const QString plain = QString::fromStdString(folder.file("plain.jpg"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        image.save(plain, "JPEG");
        ExifData data;
        TiffTag* date = TiffTag::create(2, 20, 0x9003);
        const char* text = "2008:07:14 10:22:05";
        for (int i = 0; i < 19; ++i)
            date->setByte(i, static_cast<uint8_t>(text[i]));
        data.add(ExifData::Exif, date);
        if (gps) {
            data.add(ExifData::Gps, ascii(1, latRef));
            data.add(ExifData::Gps, dms(2, 48, 30, 36));
            data.add(ExifData::Gps, ascii(3, lonRef));
            data.add(ExifData::Gps, dms(4, 9, 3, 0));
        }
        const QString path = QString::fromStdString(folder.file(name));
        ExifWriter writer;
        EXPECT_TRUE(writer.write(QFile::encodeName(plain).toStdString(), QFile::encodeName(path).toStdString(), data));
        return path;
    }
    TempFolder folder;
    PicturePrompter pictures;
};

TEST_F(PictureImportTest, GeotaggedPicturesBecomePicturePointsAndTheSummarySaysHowMany)
{
    const QString north = picture("nord.jpg", 'N', 'E');
    const QString south = picture("sued.jpg", 'S', 'W');
    const QString plain = picture("ohne.jpg", 'N', 'E', false);
    addPoint("Start");
    announce();
    selectRows({ manager->findByName("Start") });
    pictures.files = QStringList({ north, plain, south });
    window->slotImportGeoRef();
    EXPECT_EQ(pictures.filters, QStringList({ "GeoRef-Bilder (*.jpg *.jpeg *.tif *.tiff)" }));
    EXPECT_EQ(projectText(), "Start nord.jpg sued.jpg");
    EXPECT_EQ(pictures.boxes,
        QStringList({ "Import von georeferenzierten Bildern: Nur 2 Bilder konnten erfolgreich importiert werden." }));
    auto* n = static_cast<POI*>(manager->findByName("nord.jpg"));
    auto* s = static_cast<POI*>(manager->findByName("sued.jpg"));
    EXPECT_EQ(n->drawType2D(), 0);
    EXPECT_NEAR(n->geoPosition().y, 48.51, 1e-9);
    EXPECT_NEAR(n->geoPosition().x, 9.05, 1e-9);
    EXPECT_NEAR(s->geoPosition().y, -48.51, 1e-9);
    EXPECT_NEAR(s->geoPosition().x, -9.05, 1e-9);
    EXPECT_EQ(n->link(), north);
    EXPECT_EQ(undoTexts(), "Objekt erstellt|Objekt erstellt");

    struct Case {
        QStringList files;
        const char* text;
    };
    const Case cases[] = {
        { { plain }, "Datei konnte nicht importiert werden." },
        { { plain, QString::fromStdString(folder.file("fehlt.jpg")) }, "Die Dateien konnten nicht importiert werden." },
        { { north }, "Das Bild wurde erfolgreich importiert." },
        { { north, south }, "Die 2 Bilder wurden erfolgreich importiert." },
        { { north, plain }, "Nur ein Bild konnte erfolgreich importiert werden." },
    };
    for (const Case& c : cases) {
        pictures.boxes.clear();
        pictures.files = c.files;
        window->slotImportGeoRef();
        EXPECT_EQ(pictures.boxes, QStringList({ QString("Import von georeferenzierten Bildern: ") + c.text }));
    }
    pictures.boxes.clear();
    pictures.files.clear();
    window->slotImportGeoRef();
    EXPECT_TRUE(pictures.boxes.isEmpty()) << "a cancelled dialog says nothing";
}

TEST_F(PictureImportTest, ThePortalOpensOnlyForSelectedPicturePoints)
{
    POI* text = addPoint("Text");
    Path* line = addLine("Linie");
    POI* photo = addPoint("Foto", nullptr, 0, 0);
    announce();
    select({ text, line });
    window->slotShowLocr();
    EXPECT_EQ(pictures.boxes,
        QStringList({ "Fehler: Es ist kein Bildpunkt ausgewählt. Bitte selektieren Sie mindestens "
                      "einen Bildpunkt im Objektmanager." }));
    pictures.boxes.clear();
    ConfigManager::instance()->setLocrData1("wanderer");
    select({ text, photo });
    window->slotShowLocr();
    EXPECT_EQ(pictures.boxes, QStringList({ "Portal wanderer masked" }));
    ConfigManager::instance()->setLocrData1(QString());
}

} // namespace
