/*
 * Builds the property page of picture points on top of PointPropertiesPage and carries the picture
 * name between field, POI and file chooser. Typed text, the chooser and the "x" button all end in
 * applyPictureFile, which compares the name, sets it for both signs and puts the field right
 * again. The inherited poi may be null, so the methods here that read it check it first, and the
 * inherited filling flag chooses between plain and undoable setters. Geotagging, and opening a
 * point that has no link, work on the picture name of the 3D sign.
 */
#include "OrbelGUI/properties/WinPicPoiProperties.h"

#include "OrbelGUI/pathtools/PicPositionWriter.h"
#include "OrbelGUI/pathtools/PropertyPageFields.h"
#include "OrbelGUI/properties/PointPageForm.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinSliderEx.h"
#include "app/Prompt.h"
#include "app/SpecialFolders.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POI.h"
#include "platform/paths/FilePath.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The placeholder picture in the program's working folder, as the page sets it.
const char* const picPagePlaceholder = "./default.jpg";
} // namespace

WinPicPoiProperties::WinPicPoiProperties(QWidget* parent, Qt::WindowFlags flags)
    : PointPropertiesPage(parent, flags)
    , picFolder(localFolderPath(documentsPath()))
{
    using namespace PointPageForm;
    setObjectName(QStringLiteral("GUI_PicPoiProperties"));
    setWindowTitle(QStringLiteral("PicPoiProperties"));
    PointPageWidgets& w = widgets;
    buildGeneralTab(this, w, "picPOITab", tr("Bildpunkt"), "pushButton5", QString());
    w.openLinkButton->setToolTip(tr("Verknüpfung öffnen."));
    w.linkLabel->setObjectName(QStringLiteral("linkTextLabel"));
    QGridLayout* grid = addAppearanceTab(w.tab);
    QWidget* tab = grid->parentWidget();
    addSection(grid, tr("Bildpunkt:"));
    picLineEdit = new QLineEdit(tab);
    picLineEdit->setObjectName(QStringLiteral("picLineEdit"));
    addField(grid, tr("Bild:"), picLineEdit)->setObjectName(QStringLiteral("picLabel"));
    picPushButton = new QPushButton(QStringLiteral("..."), tab);
    picPushButton->setObjectName(QStringLiteral("picPushButton"));
    bDelPicFileName = new QPushButton(QStringLiteral("x"), tab);
    bDelPicFileName->setObjectName(QStringLiteral("bDelPicFileName"));
    // The picture field's row is the last one at this moment, so both buttons land beside it in
    // columns 2 and 3. A section added before this line would move them to a wrong row.
    const int row = grid->rowCount() - 1;
    grid->addWidget(picPushButton, row, 2);
    grid->addWidget(bDelPicFileName, row, 3);
    addBackgroundSection(grid, w, false);
    addBorderSection(grid, w);
    // The captions gathered in lockedLabels are handed on by setLocked together with the fields
    // they describe.
    lockedLabels << addArrowSection(grid, w, tr("Pfeil :"));
    addSection(grid, tr("Objektgröße:"));
    picPointSize2DSlider = sliderField(tab, "picPointSize2DSlider", 10, 200, false);
    lockedLabels << addField(grid, tr("2D:"), picPointSize2DSlider);
    picPointSize3DSlider = sliderField(tab, "picPointSize3DSlider", 1, 5000, true);
    lockedLabels << addField(grid, tr("3D:"), picPointSize3DSlider);
    addDefaultsRow(grid, w);
    w.firstAppearanceField = picLineEdit;

    auto* edit = new QWidget(w.tab);
    edit->setObjectName(QStringLiteral("Edit"));
    auto* editLayout = new QVBoxLayout(edit);
    auto* line = new QFrame(edit);
    line->setFrameShape(QFrame::HLine);
    editLayout->addWidget(line);
    buttonExportGeotag = new QPushButton(tr("Verknüpfte Bilddatei geotaggen"), edit);
    buttonExportGeotag->setObjectName(QStringLiteral("buttonExportGeotag"));
    editLayout->addWidget(buttonExportGeotag);
    editLayout->addStretch(1);
    w.tab->addTab(edit, tr("Bearbeiten"));

    // Connecting comes last because every sender must exist by then, and values the widgets took
    // on while being built have not run this page's slots.
    connectFields();
    connect(picPushButton, &QPushButton::clicked, this, &WinPicPoiProperties::slotPicPushButton);
    connect(bDelPicFileName, &QPushButton::clicked, this, &WinPicPoiProperties::slotDelPicFileName);
    connect(picLineEdit, &QLineEdit::editingFinished, this, &WinPicPoiProperties::slotPictureChanged);
    // Return emits returnPressed as well as editingFinished, so slotPictureChanged runs twice. The
    // second run normally finds the field equal to the POI's name and ends without another undo
    // step.
    connect(picLineEdit, &QLineEdit::returnPressed, this, &WinPicPoiProperties::slotPictureChanged);
    connect(picPointSize2DSlider, &WinSliderEx::valueChanged, this, &WinPicPoiProperties::slotPicPointSize2DChanged);
    connect(picPointSize3DSlider, &WinSliderEx::valueChanged, this, &WinPicPoiProperties::slotPicPointSize3DChanged);
    connect(buttonExportGeotag, &QPushButton::clicked, this, &WinPicPoiProperties::slotExportGeotag);
    w.tab->setCurrentIndex(0);
}

void WinPicPoiProperties::fillAppearanceTab()
{
    if (!poi)
        return;
    bool ok = false;
    if (poi->drawable3D())
        picLineEdit->setText(poi->picFileName(Sign3D, ok));
    fillSignLook(picPointSize2DSlider, picPointSize3DSlider);
}

void WinPicPoiProperties::setLocked(bool locked)
{
    // Fields and captions go on as one list, so both change their state in the same call.
    enableUnlessLocked(QList<QWidget*> { widgets.linkLineEdit, widgets.linkPushButton, picLineEdit, picPushButton,
                           widgets.transparencySpinBox, widgets.borderTypeComboBox, widgets.borderColorPickFrame,
                           widgets.arrowTypeComboBox, widgets.arrowColorPickFrame, widgets.sliderArrowLength,
                           picPointSize2DSlider, picPointSize3DSlider }
            + lockedLabels,
        locked);
}

void WinPicPoiProperties::storeDefaults()
{
    ConfigManager* config = ConfigManager::instance();
    // The braces fill the argument by position, so the order of the eight config members counts:
    // the 3D size stands before the 2D size.
    storeSignDefaults({ config->picPoiArrow, config->picPoiBorder, config->picPoiSize3D, config->picPoiSize2D,
        config->picPoiDistance, config->picPoiAlpha, config->picPoiBorderColor, config->picPoiArrowColor });
}

void WinPicPoiProperties::slotPicPointSize2DChanged(int value)
{
    applySize(Sign2D, value);
}

void WinPicPoiProperties::slotPicPointSize3DChanged(int value)
{
    applySize(Sign3D, value);
}

// --- Picture file ---

void WinPicPoiProperties::applyPictureFile(const QString& fileName)
{
    // Null means that no name was chosen. A string that is empty but not null passes this test and
    // goes on to the comparison and the setter.
    if (!poi || fileName.isNull())
        return;
    bool ok = false;
    const QString current = poi->picFileName(Sign3D, ok);
    // An unchanged name ends here, so leaving the field without an edit makes no undo step and no
    // update.
    if (fileName == current) {
        picLineEdit->setText(current);
        return;
    }
    const bool set
        = filling ? poi->setPicFileName(BothSigns, fileName) : poi->setPicFileNameUndoable(BothSigns, fileName);
    if (set) {
        picLineEdit->setText(fileName);
        // The chooser next opens beside this picture: "D:/pics/a.jpg" gives "D:/pics", and the
        // placeholder "./default.jpg" gives ".", the working folder.
        picFolder = QFileInfo(fileName).path();
        emitUpdate();
        return;
    }
    // The field is reset before the box opens. The box takes the focus, which can emit
    // editingFinished again, and that run must find the current name instead of the rejected one.
    picLineEdit->setText(poi->picFileName(Sign3D, ok));
    promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Datei kann nicht gelesen werden."));
}

void WinPicPoiProperties::slotPictureChanged()
{
    applyPictureFile(picLineEdit->text());
}

void WinPicPoiProperties::slotPicPushButton()
{
    if (!poi)
        return;
    const QString file = promptOpenFileName(
        this, tr("Wähle ein Bild"), picFolder, QStringLiteral("Images (*.png *.bmp *.jpg *.tiff *.tif)"));
    // A cancelled chooser returns an empty name; turned into a null string, it makes
    // applyPictureFile leave the picture as it is.
    applyPictureFile(file.isEmpty() ? QString() : file);
}

void WinPicPoiProperties::slotDelPicFileName()
{
    applyPictureFile(QString::fromLatin1(picPagePlaceholder));
}

bool WinPicPoiProperties::isPlaceholderPicture(const QString& fileName)
{
    // The quick test by text comes first, with slashes unified and case ignored, so
    // "./DEFAULT.JPG" already counts as the placeholder without a look at the disk.
    const QString name = QString::fromStdString(platform::toSlashes(fileName.toStdString()));
    if (name.compare(QLatin1String(picPagePlaceholder), Qt::CaseInsensitive) == 0)
        return true;
    // Any other name of the same file: compared as canonical paths where both exist.
    const QFileInfo file(QString::fromStdString(platform::resolveFilePath(fileName.toStdString())));
    const QFileInfo placeholder(QString::fromStdString(platform::resolveFilePath(picPagePlaceholder)));
    // canonicalFilePath is empty for a file that does not exist; absolute paths are compared then.
    // If the picture exists and the placeholder does not, the comparison is with an empty string
    // and yields false.
    const QString a = file.canonicalFilePath();
    return !a.isEmpty() ? a == placeholder.canonicalFilePath()
                        : file.absoluteFilePath() == placeholder.absoluteFilePath();
}

void WinPicPoiProperties::slotExportGeotag()
{
    if (!poi)
        return;
    const P2D geo = poi->geoPosition();
    // The sign becomes a hemisphere letter and the value stays positive: y = -33.5 gives 33.5 and
    // 'S', while 0 counts as 'N' or 'E'.
    const GpsCoordValue latitude { geo.y >= 0 ? geo.y : -geo.y, geo.y >= 0 ? 'N' : 'S' };
    const GpsCoordValue longitude { geo.x >= 0 ? geo.x : -geo.x, geo.x >= 0 ? 'E' : 'W' };
    bool ok = false;
    const QString picture = poi->picFileName(Sign3D, ok);
    const QString title = tr("Bild georeferenzieren");
    // Never into the placeholder that all picture points without a picture share.
    if (isPlaceholderPicture(picture)) {
        promptMessage(PromptIcon::Warning, this, title, tr("Diesem Bild-POI ist noch kein Bild zugewiesen!"));
        return;
    }
    const QString file = QString::fromStdString(platform::resolveFilePath(picture.toStdString()));
    // Longitude is passed before latitude. Both have the same type, so the compiler would not
    // notice a swap.
    if (writePicPositionAsking(file, longitude, latitude))
        promptMessage(
            PromptIcon::Information, this, title, tr("Die verknüpfte Bilddatei wurde auf diese Koordinaten gesetzt."));
    else
        promptMessage(PromptIcon::Warning, this, title, tr("Die verknüpfte Bilddatei konnte nicht umgesetzt werden!"));
}

void WinPicPoiProperties::slotOpenLink()
{
    if (!poi)
        return;
    // The link field is handled first, so that link() is read after an edit still open in the
    // field.
    slotLinkChanged();
    QString link = poi->link().trimmed();
    // The link is trimmed, so one made of blanks counts as empty too and the picture's name takes
    // its place.
    if (link.isEmpty()) {
        bool ok = false;
        link = poi->picFileName(Sign3D, ok);
    }
    openObjectLink(this, link);
}
