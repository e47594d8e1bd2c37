// The four point pages on point objects of the test area: filling without undo steps, each edit as
// its undo step and redraw, position entry and picking, copies, the picture file and geotagging.
#include "OrbelGUI/properties/tests/PropertyPagesTestSupport.h"

#include "OrbelGUI/pathtools/PicPositionWriter.h"
#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/properties/WinAnnotationsProperties.h"
#include "OrbelGUI/properties/WinMarkerProperties.h"
#include "OrbelGUI/properties/WinPicPoiProperties.h"
#include "OrbelGUI/properties/WinTextPoiProperties.h"
#include "OrbelGUI/properties/widgets/WinSliderEx.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POI.h"
#include "photos/ExifData.h"
#include "photos/ExifReader.h"
#include "searchrouting/windows/WinCoordinateWidget.h"
#include "testsupport/TempFolder.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Puts every point into the manager's object list, so that the renaming and copying tests meet
// names that are already taken there.
class PointPagesTest : public PagesFixture {
protected:
    // dx shifts the point within the test area, which keeps two points of one test apart (0 and 50
    // in the picking test). The name is read as UTF-8, so umlauts in the literals survive.
    POI* addPoint(int type2D, int type3D, const char* name, double dx = 0)
    {
        auto* poi = new POI(type2D, type3D);
        poi->setMapPosition(at(dx, 0));
        manager->addObjectNamed(poi, QString::fromUtf8(name));
        return poi;
    }
    // Writes a real JPEG of 8 by 8 pixels and returns its path: the geotag test writes into the
    // file and reads it back, so a bare name would not do.
    QString picture(const TempFolder& folder, const char* name)
    {
        const QString file = QString::fromStdString(folder.file(name));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(file, "JPEG");
        return file;
    }
};

// The values are set first and the stack is cleared just before setObject, so any step counted
// afterwards comes from the filling. The spy exists before setObject too: a control that took
// being filled for an edit would show up in one of the two counts.
TEST_F(PointPagesTest, FillingPushesNothingAndShowsTheObjectsValues)
{
    WinTextPoiProperties page;
    QSignalSpy updates(&page, &PointPropertiesPage::sigUpdate);
    POI* poi = addPoint(1, 1, "Gipfel");
    poi->setText(2, QStringLiteral("Hütte"));
    // The object stores opacity and the page shows transparency in percent: 0.25 gives (1 - 0.25)
    // * 100 = 75 in the spin box. The scale factor 0.6 becomes 60 on the size slider.
    poi->setBackAlpha(2, 0.25f);
    poi->setScaleFactor(0, 0.6);
    page.fields().tab->setCurrentIndex(0);
    stack->clear();
    page.setObject(poi);
    EXPECT_EQ(stack->count(), 0);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(page.fields().nameLineEdit->text(), "Gipfel");
    EXPECT_EQ(page.fields().textLineEdit->text(), QStringLiteral("Hütte"));
    EXPECT_EQ(page.fields().transparencySpinBox->value(), 75);
    EXPECT_EQ(page.textPointSize2DSlider->value(), 60);
    EXPECT_TRUE(page.fields().nameLineEdit->isEnabled());

    // Locked: the look is shut, the name stays open; the lock itself is no undo step.
    page.fields().lockButton->setChecked(true);
    EXPECT_TRUE(poi->isLocked());
    EXPECT_FALSE(page.fields().textLineEdit->isEnabled());
    EXPECT_FALSE(page.textPointSize3DSlider->isEnabled());
    EXPECT_FALSE(page.fields().choosePositionButton->isEnabled());
    EXPECT_TRUE(page.fields().nameLineEdit->isEnabled());
    EXPECT_EQ(stack->count(), 0);
}

// The spies are created after setObject, so the counted redraws belong to the edits and not to the
// filling. The spin box and the text field act as soon as their value is set; the name is applied
// by calling slotObjectNameChanged.
TEST_F(PointPagesTest, EditsAreNamedUndoStepsFollowedByARedraw)
{
    WinTextPoiProperties page;
    POI* poi = addPoint(1, 1, "Gipfel");
    // Takes the name "Hütte", so that the renaming below runs into a duplicate and gets " (1)"
    // appended.
    addPoint(1, 1, "Hütte");
    page.setObject(poi);
    stack->clear();
    QSignalSpy updates(&page, &PointPropertiesPage::sigUpdate);
    QSignalSpy changed(&page, &PointPropertiesPage::sigObjectChanged);

    page.fields().transparencySpinBox->setValue(25);
    bool ok = false;
    EXPECT_FLOAT_EQ(poi->backAlpha(0, ok), 0.75f);
    page.fields().textLineEdit->setText(QStringLiteral("Alm"));
    EXPECT_EQ(poi->text(0, ok), "Alm");
    EXPECT_EQ(poi->text(1, ok), "Alm");
    page.fields().nameLineEdit->setText(QStringLiteral("Hütte"));
    page.slotObjectNameChanged();
    EXPECT_EQ(poi->name(), QStringLiteral("Hütte (1)"));
    EXPECT_EQ(page.fields().nameLineEdit->text(), QStringLiteral("Hütte (1)"));
    // The slot runs again with the name already in place and pushes no further step. A step's text
    // starts with the name the object had before the edit, hence "Gipfel" even for the renaming.
    page.slotObjectNameChanged();
    EXPECT_EQ(undoTexts(),
        (QStringList { "Gipfel: Transparenz verändert", "Gipfel: Text geändert", "Gipfel: Name geändert" }));
    EXPECT_EQ(updates.count(), 3) << "the name change redraws on the text page";
    EXPECT_EQ(changed.count(), 1);

    // Type choices store at once and are no undo steps: "Rand" is 2 here, 1 on markers.
    page.fields().borderTypeComboBox->highlighted(1);
    // The signal is raised directly, without opening the list: highlighting an entry is enough to
    // store it.
    page.fields().arrowTypeComboBox->highlighted(2);
    EXPECT_EQ(poi->borderType(1, ok), 2);
    EXPECT_EQ(poi->arrowType(ok), 2);
    WinMarkerProperties markerPage;
    POI* marker = addPoint(2, 2, "Markierung");
    markerPage.setObject(marker);
    markerPage.fields().borderTypeComboBox->highlighted(1);
    markerPage.markerTypeComboBox->highlighted(2);
    EXPECT_EQ(marker->borderType(0, ok), 1);
    EXPECT_EQ(marker->markerType(ok), 2);
    EXPECT_EQ(stack->count(), 3);
}

// Two pages are filled at once because a picked point is handed to both, and only the one whose
// button started the picking takes it. The points lie 50 apart, so a move of the wrong one would
// show.
TEST_F(PointPagesTest, PositionsAreEnteredOrPickedByThePageThatAsked)
{
    WinTextPoiProperties textPage;
    WinMarkerProperties markerPage;
    POI* text = addPoint(1, 1, "Text");
    POI* marker = addPoint(2, 2, "Marke", 50);
    textPage.setObject(text);
    markerPage.setObject(marker);
    stack->clear();

    // Return without a change moves nothing, though the fields show the position rounded.
    auto* field = textPage.fields().coordWidget->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // Stands for Return in an untouched field. Taking the rounded text for a new position would
    // push a step, which the empty stack rules out.
    emit field->editingFinished();
    EXPECT_EQ(stack->count(), 0);

    QSignalSpy resets(&markerPage, &PointPropertiesPage::sigResetPickMode);
    // Checking the button emits sigResetPickMode once and switches the main window's picking on,
    // recorded as true; the accepted pick later adds the false.
    markerPage.fields().choosePositionButton->setChecked(true);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(services.picking, std::vector<bool> { true });
    const P2D target = at(300, 400);
    textPage.slotProcess2DPickPoint(target);
    markerPage.slotProcess2DPickPoint(target);
    EXPECT_NEAR(marker->mapPosition().x, target.x, 0.01);
    EXPECT_NEAR(text->mapPosition().x, at(0, 0).x, 0.01) << "the text page did not ask";
    EXPECT_FALSE(markerPage.fields().choosePositionButton->isChecked());
    EXPECT_FALSE(markerPage.isPicking());
    EXPECT_EQ(services.picking, (std::vector<bool> { true, false }));
    EXPECT_EQ(undoTexts(), QStringList { "Marke: Position verändert" });
    EXPECT_DOUBLE_EQ(markerPage.fields().coordWidget->longitude(), marker->geoPosition().x);

    // A typed position: one step; a second pick does nothing once picking ended.
    const P2D geo = text->geoPosition();
    // Setting the coordinates stands for typing, and slotReturnPressed applies them. The step's
    // text says "geändert" where a pick says "verändert", so the list also tells which way each
    // move was made.
    textPage.fields().coordWidget->setCoordinates(geo.x + 0.001, geo.y);
    textPage.slotReturnPressed();
    EXPECT_DOUBLE_EQ(text->geoPosition().x, geo.x + 0.001);
    markerPage.slotProcess2DPickPoint(at(0, 0));
    EXPECT_EQ(undoTexts(), (QStringList { "Marke: Position verändert", "Text: Position geändert" }));
}

// The page keeps showing the original after a copy. That is why the second copy is again named
// after "A" and only gets a number, instead of becoming a copy of the copy.
TEST_F(PointPagesTest, CopiesAreNamedSelectedAndNoUndoStep)
{
    WinTextPoiProperties textPage;
    WinAnnotationsProperties annotationPage;
    POI* poi = addPoint(1, 1, "A");
    textPage.setObject(poi);
    stack->clear();
    QSignalSpy lists(manager, &GeoObjectManager::sigObjectListChanged);
    QSignalSpy selections(manager, &GeoObjectManager::sigSelectionChanged);
    textPage.slotCopy();
    textPage.slotCopy();
    QStringList names;
    // A star marks selected objects, so one comparison covers order, names and selection: both
    // copies are selected, the original is not.
    for (KtGeoObject* object : manager->topLevelObjects())
        names << object->name() + (object->isSelected() ? "*" : "");
    EXPECT_EQ(names, (QStringList { "A", "Kopie von A*", "Kopie von A (1)*" }));
    EXPECT_EQ(textPage.currentObject(), poi);
    EXPECT_EQ(stack->count(), 0);
    EXPECT_EQ(lists.count(), 2);

    POI* annotation = addPoint(3, 2, "Notiz");
    annotationPage.setObject(annotation);
    // Cleared here so that only the annotation's copy is counted, not what the steps before it may
    // have announced.
    selections.clear();
    annotationPage.slotCopy();
    EXPECT_EQ(selections.count(), 1) << "an annotation's copy announces the selection";
}

// Scale factors and slider values differ by the factor 100: 0.125 is 12.5 and shows as 13, and 250
// on the slider is stored as 2.5.
TEST_F(PointPagesTest, SizesAndArrowHeightsConvert)
{
    WinAnnotationsProperties annotationPage;
    POI* annotation = addPoint(3, 2, "Notiz");
    annotation->setScaleFactor(0, 0.125);
    annotationPage.setObject(annotation);
    EXPECT_EQ(annotationPage.annotationsSize2DSlider->value(), 13) << "12.5 rounded half up";
    annotationPage.annotationsSize2DSlider->setValue(250);
    bool ok = false;
    EXPECT_DOUBLE_EQ(annotation->scaleFactor(0, ok), 2.5);

    // A marker has no 3D sign: the arrow height changes nothing and the slider goes back to 0.
    WinPicPoiProperties page;
    // The 3D type 2 sets this point apart from the picture points created with (0, 0) in other
    // tests. The slider has to be back at 0 before setValue returns, since the value is read
    // straight afterwards with no event loop in between.
    POI* flat = addPoint(0, 2, "Bild");
    page.setObject(flat);
    stack->clear();
    page.fields().sliderArrowLength->setValue(500);
    EXPECT_EQ(page.fields().sliderArrowLength->value(), 0);
    EXPECT_EQ(stack->count(), 0);
}

// Works on real files in three stages: the file name is set through the page, the position is
// written into the picture, and the placeholder is tried under several spellings and has to keep
// its bytes.
TEST_F(PointPagesTest, PictureFilesAreCheckedAndTheirGeotagNeverHitsThePlaceholder)
{
    TempFolder folder("geotag");
    const QString photo = picture(folder, "foto.jpg");
    WinPicPoiProperties page;
    POI* poi = addPoint(0, 0, "Bild");
    page.setObject(poi);
    stack->clear();

    page.picLineEdit->setText(photo);
    page.slotPictureChanged();
    bool ok = false;
    EXPECT_EQ(poi->picFileName(1, ok), photo);
    EXPECT_EQ(undoTexts(), QStringList { "Bild: Bilddateiname verändert" });
    page.slotPictureChanged();
    EXPECT_EQ(stack->count(), 1) << "the same name again changes nothing";
    // An unreadable file is answered with a message and the field returns to the last accepted
    // name, so field and object agree again.
    page.picLineEdit->setText(QString::fromStdString(folder.file("fehlt.jpg")));
    page.slotPictureChanged();
    EXPECT_EQ(prompter.texts.last(), "Datei kann nicht gelesen werden.");
    EXPECT_EQ(page.picLineEdit->text(), photo);

    // Geotagging: 12.5 west, 47 north into the picture, read back.
    std::vector<QString> errors;
    // The lambda refers to the local vector, so the sink belongs to this test and is replaced by
    // an empty one at its end.
    PicPositionMessages::setSink([&errors](const QString& text) { errors.push_back(text); });
    // Longitude comes first. Exif stores coordinates without a sign, so the minus of -12.5
    // survives only as the reference letter W, which the check below looks at.
    poi->setGeoPosition(P2D(-12.5, 47.0));
    page.slotExportGeotag();
    EXPECT_EQ(prompter.texts.last(), "Die verknüpfte Bilddatei wurde auf diese Koordinaten gesetzt.");
    ExifData data;
    ExifReader reader;
    reader.read(QFile::encodeName(photo).toStdString(), data);
    GpsCoordinate longitude;
    ASSERT_TRUE(data.gpsCoordinate(ExifData::Gps, 4, longitude));
    EXPECT_EQ(longitude.ref, 'W');

    // The placeholder, by any of its names: refused, and the file stays as it was.
    const QString previous = QDir::currentPath();
    // The placeholder's short names are relative, so the working directory, which the whole
    // process shares, moves to the test folder; "./default.jpg" then means the file created next.
    QDir::setCurrent(QString::fromStdString(folder.path().string()));
    const QString placeholder = picture(folder, "default.jpg");
    QFile original(placeholder);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Kept from before the attempts, because the message alone would not prove that nothing was
    // written.
    const QByteArray before = original.readAll();
    original.close();
    for (const char* name : { "./default.jpg", ".\\default.jpg", ".\\DEFAULT.JPG" }) {
        // Sets the name on the object directly, so the page's own check in slotPictureChanged
        // plays no part in the refusal.
        poi->setPicFileNameUnchecked(QString::fromLatin1(name));
        page.slotExportGeotag();
        EXPECT_EQ(prompter.texts.last(), "Diesem Bild-POI ist noch kein Bild zugewiesen!") << name;
    }
    poi->setPicFileNameUnchecked(placeholder);
    page.slotExportGeotag();
    EXPECT_EQ(prompter.texts.last(), "Diesem Bild-POI ist noch kein Bild zugewiesen!") << "its full path";
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    // Deleting the picture name does not leave it empty: the object falls back to the placeholder
    // under its relative name.
    page.slotDelPicFileName();
    EXPECT_EQ(poi->picFileName(1, ok), "./default.jpg");
    QDir::setCurrent(previous);
    PicPositionMessages::setSink({});
}

// With tab 2 in front the fields stay as they were, yet the page has to remember the new object:
// going back to tab 0 shows "Zwei" without another setObject.
TEST_F(PointPagesTest, ThePictureTabsFillAndTheEditTabWaits)
{
    WinPicPoiProperties page;
    POI* first = addPoint(0, 0, "Eins");
    POI* second = addPoint(0, 0, "Zwei");
    page.setObject(first);
    EXPECT_EQ(page.fields().nameLineEdit->text(), "Eins");
    page.fields().tab->setCurrentIndex(2);
    page.setObject(second);
    EXPECT_EQ(page.fields().nameLineEdit->text(), "Eins") << "\"Bearbeiten\" fills nothing";
    page.fields().tab->setCurrentIndex(0);
    EXPECT_EQ(page.fields().nameLineEdit->text(), "Zwei");
}

// One recording script plays both programs: the environment variable makes it the opener, and the
// viewer setting later makes it the picture viewer. recordedLink returns what it was given.
TEST_F(PointPagesTest, LinksAndPicturesReachTheOpener)
{
    TempFolder folder("links");
    const std::string script = linkRecorder(folder);
    ::setenv("VENTORA_OPEN_PROGRAM", script.c_str(), 1);
    const QString photo = picture(folder, "foto.jpg");
    WinPicPoiProperties page;
    POI* poi = addPoint(0, 0, "Bild");
    poi->setPicFileName(2, photo);
    page.setObject(poi);

    // No link: the picture itself; a web link as it stands.
    page.slotOpenLink();
    EXPECT_EQ(recordedLink(folder), photo);
    page.fields().linkLineEdit->setText("https://example.org/gipfel");
    page.slotOpenLink();
    EXPECT_EQ(poi->link(), "https://example.org/gipfel") << "the field is applied first";
    EXPECT_EQ(recordedLink(folder), "https://example.org/gipfel");

    // A configured viewer gets the link as its one argument.
    ConfigManager* config = ConfigManager::instance();
    // The configuration is one shared instance, so the entry is cleared again below; otherwise it
    // would stay in force for later tests.
    config->picViewerValue = QString::fromStdString(script);
    // A shell would split this text at the spaces and the semicolon. Its arrival in one piece
    // shows that it is handed over as a single argument.
    page.fields().linkLineEdit->setText("Gipfel; rm x");
    page.slotOpenLink();
    EXPECT_EQ(recordedLink(folder), "Gipfel; rm x");
    config->picViewerValue.clear();
    ::unsetenv("VENTORA_OPEN_PROGRAM");

    // Neither link nor picture: the warning.
    WinTextPoiProperties textPage;
    POI* text = addPoint(1, 1, "Text");
    textPage.setObject(text);
    // A text point has no picture to fall back on, unlike the picture point above, so an empty
    // link leaves nothing to open.
    textPage.slotOpenLink();
    EXPECT_EQ(prompter.texts.last(), "Die Verknüpfung konnte nicht geöffnet werden!");
}

} // namespace
