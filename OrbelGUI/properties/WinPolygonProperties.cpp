/*
 * Shows one area on two tabs and writes edits of its look, name, link, lock and corner points back
 * to it. setPath stores the area and fills the current tab; while that runs, filling is true and
 * the slots the fields trigger use plain setters without sigUpdate. Outside filling, changes of
 * the look go through undoable setters and then emit sigUpdate so that listeners can react. Points
 * picked on the map arrive in slotProcess2DPickPoint, where the shared PathEditLogic says whether
 * they go after or before the current point. That object's signalUpdate also refreshes the
 * displayed area and perimeter.
 */
#include "OrbelGUI/properties/WinPolygonProperties.h"

#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/PathPageValues.h"
#include "OrbelGUI/pathtools/PropertyPageFields.h"
#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "app/SpecialFolders.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "views/MainWindowServices.h"

#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Passed as the drawable index to the setters of colours and transparency, so one change reaches
// both drawables. The fields are filled from index 0 alone.
constexpr int areaBothDrawables = 2;

void areaPageMapPicking(bool on)
{
    // Without main window services the request is dropped, so the page also works where no map is
    // present.
    if (MainWindowServices* services = mainWindowServices())
        services->slotActivatePicking(on);
}
} // namespace

WinPolygonProperties::WinPolygonProperties(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , linkFolder(localFolderPath(documentsPath()))
{
    // The form must stand before the connections: they need its widgets as senders. Signals sent
    // during building, such as currentChanged for the first tab or valueChanged when a range lifts
    // a value, also find no slot yet.
    buildForm();
    // The signal brings an index and the slot takes the page widget. For index -1
    // QTabWidget::widget returns null, which slotFillCurrentTab tolerates.
    connect(
        polyTab, &QTabWidget::currentChanged, this, [this](int index) { slotFillCurrentTab(polyTab->widget(index)); });
    connect(polyColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPolygonProperties::slotPolyColorChanged);
    connect(
        waypointColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPolygonProperties::slotPointColorChanged);
    connect(
        markingColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPolygonProperties::slotMarkingColorChanged);
    connect(linkLineEdit, &QLineEdit::editingFinished, this, &WinPolygonProperties::slotLinkChanged);
    // Return emits both signals, so the slot runs twice for one edit and has to bear being called
    // again with unchanged text. The name field below is connected in the same way.
    connect(linkLineEdit, &QLineEdit::returnPressed, this, &WinPolygonProperties::slotLinkChanged);
    connect(linkPushButton, &QPushButton::clicked, this, &WinPolygonProperties::slotLinkPushButton);
    connect(lockButton, &WinLockButton::toggled, this, &WinPolygonProperties::slotLockButtonToggled);
    connect(nameLineEdit, &QLineEdit::editingFinished, this, &WinPolygonProperties::slotObjectNameChanged);
    connect(nameLineEdit, &QLineEdit::returnPressed, this, &WinPolygonProperties::slotObjectNameChanged);
    connect(pushButton6, &QPushButton::clicked, this, &WinPolygonProperties::slotOpenLink);
    connect(sliderPolyBorderWidth, &QSlider::valueChanged, this, &WinPolygonProperties::slotPolyWidthChanged);
    connect(transparencySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &WinPolygonProperties::slotPolyTransparencyChanged);
    connect(bDefStandard, &QPushButton::clicked, this, &WinPolygonProperties::slotDefine);
    // The edit logic is one shared object, so this page is told about its updates even when they
    // were not started here. Qt drops the connection when the page is destroyed.
    connect(PathEditLogic::instance(), &PathEditLogic::signalUpdate, this, &WinPolygonProperties::slotPathLogicUpdate);
}

// Creates the widgets and lays them out without reading an area. The order of the two addTab calls
// is binding: fillByTab takes index 0 for the general tab and index 1 for the appearance tab.
void WinPolygonProperties::buildForm()
{
    setObjectName(QStringLiteral("GUI_PolygonProperties"));
    setWindowTitle(QStringLiteral("PolygonProperties"));
    setMaximumWidth(330);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    polyTab = new QTabWidget(this);
    polyTab->setObjectName(QStringLiteral("polyTab"));
    layout->addWidget(polyTab);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line98"));
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);

    auto* general = new QWidget(polyTab);
    auto* grid = new QGridLayout(general);
    const auto label = [](const QString& text, QWidget* parent, const char* name = nullptr) {
        auto* made = new QLabel(text, parent);
        if (name)
            made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    grid->addWidget(label(tr("Objekt:"), general, "txtObjekt"), 0, 0);
    grid->addWidget(label(tr("Typ:"), general, "typeLabel"), 1, 0);
    typeValueLabel = label(tr("Fläche"), general, "typeValueLabel");
    grid->addWidget(typeValueLabel, 1, 1);
    lockButton = new WinLockButton(general);
    lockButton->setObjectName(QStringLiteral("lockButton"));
    lockButton->setCheckable(true);
    lockButton->setFixedSize(25, 25);
    lockButton->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/unlocked.png")));
    lockButton->setIconSize(QSize(20, 20));
    lockButton->setToolTip(tr("Vor verschieben schützen."));
    grid->addWidget(lockButton, 1, 3);
    grid->addWidget(label(tr("Name:"), general, "nameLabel"), 2, 0);
    nameLineEdit = new QLineEdit(general);
    nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    grid->addWidget(nameLineEdit, 2, 1, 1, 3);
    grid->addWidget(label(tr("Verknüpfung:"), general, "linkLabel"), 3, 0);
    linkLineEdit = new QLineEdit(general);
    linkLineEdit->setObjectName(QStringLiteral("linkLineEdit"));
    grid->addWidget(linkLineEdit, 3, 1);
    linkPushButton = new QPushButton(QStringLiteral("..."), general);
    linkPushButton->setObjectName(QStringLiteral("linkPushButton"));
    linkPushButton->setFixedSize(25, 25);
    linkPushButton->setToolTip(tr("Verknüpfung auswählen."));
    grid->addWidget(linkPushButton, 3, 2);
    pushButton6 = new QPushButton(general);
    pushButton6->setObjectName(QStringLiteral("pushButton6"));
    pushButton6->setFixedSize(25, 25);
    pushButton6->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/Link.png")));
    pushButton6->setToolTip(tr("Verknüpfung öffnen."));
    grid->addWidget(pushButton6, 3, 3);
    grid->addWidget(label(tr("Werte :"), general, "txtWerte"), 4, 0);
    grid->addWidget(label(tr("Flächeninhalt:"), general, "polyAreaLabel"), 5, 0);
    polyAreaValue = label(QStringLiteral("0"), general, "polyAreaValue");
    polyAreaValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(polyAreaValue, 5, 1);
    polyAreaUnit = label(QStringLiteral("km²"), general, "polyAreaUnit");
    grid->addWidget(polyAreaUnit, 5, 2);
    grid->addWidget(label(tr("Umfang:"), general, "polyPerimeterLabel"), 6, 0);
    polyPerimeterValue = label(QStringLiteral("0"), general, "polyPerimeterValue");
    polyPerimeterValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(polyPerimeterValue, 6, 1);
    polyPerimeterUnit = label(QStringLiteral("km"), general, "polyPerimeterUnit");
    grid->addWidget(polyPerimeterUnit, 6, 2);
    grid->setRowStretch(7, 1);
    polyTab->addTab(general, tr("Allgemeines"));

    auto* appearance = new QWidget(polyTab);
    auto* look = new QGridLayout(appearance);
    look->addWidget(label(tr("Fläche:"), appearance, "txtHintergrund"), 0, 0);
    look->addWidget(label(tr("Transparenz:"), appearance, "polyTransparencyLabel"), 1, 0);
    transparencySpinBox = new QSpinBox(appearance);
    transparencySpinBox->setObjectName(QStringLiteral("transparencySpinBox"));
    // Percent of transparency, the opposite of alpha: 0 is opaque and 100 is invisible.
    // slotPolyTransparencyChanged relies on this range to keep alpha between 0 and 1.
    transparencySpinBox->setRange(0, 100);
    transparencySpinBox->setSuffix(QStringLiteral(" %"));
    look->addWidget(transparencySpinBox, 1, 1);
    const auto colourField = [appearance](const char* name) {
        auto* field = new QColorPickFrame(appearance, name);
        field->setFixedSize(20, 20);
        return field;
    };
    look->addWidget(label(tr("Farbe:"), appearance, "polyColorLabel"), 2, 0);
    polyColorPickFrame = colourField("polyColorPickFrame");
    look->addWidget(polyColorPickFrame, 2, 1);
    look->addWidget(label(tr("Punkte:"), appearance, "txtPunkte"), 3, 0);
    look->addWidget(label(tr("Punktfarbe:"), appearance, "waypointColorLabel"), 4, 0);
    waypointColorPickFrame = colourField("waypointColorPickFrame");
    look->addWidget(waypointColorPickFrame, 4, 1);
    look->addWidget(label(tr("Markierungsfarbe:"), appearance, "markingColorLabel"), 5, 0);
    markingColorPickFrame = colourField("markingColorPickFrame");
    look->addWidget(markingColorPickFrame, 5, 1);
    look->addWidget(label(tr("Punktgröße:"), appearance, "lPathWidth"), 6, 0);
    sliderPolyBorderWidth = new QSlider(Qt::Horizontal, appearance);
    sliderPolyBorderWidth->setObjectName(QStringLiteral("sliderPolyBorderWidth"));
    // The slider holds hundredths of the width factor, so 50 to 250 stands for 0.5 to 2.5.
    // fillAppearanceTab checks against the same limits, so change both together.
    sliderPolyBorderWidth->setRange(50, 250);
    look->addWidget(sliderPolyBorderWidth, 6, 1);
    look->addWidget(label(tr("Obige Einstellungen als Standard "), appearance, "textLabel1_2"), 7, 0);
    bDefStandard = new QPushButton(tr("übernehmen"), appearance);
    bDefStandard->setObjectName(QStringLiteral("bDefStandard"));
    look->addWidget(bDefStandard, 7, 1);
    look->setRowStretch(8, 1);
    polyTab->addTab(appearance, tr("Darstellung"));
    polyTab->setCurrentIndex(0);
}

// --- Filling ---

void WinPolygonProperties::setPath(Path* area)
{
    // A null area is ignored and the page goes on showing the one it had.
    if (!area)
        return;
    // Picking on the map is switched off before the area changes, so a pick begun for the former
    // area does not carry on into the new one.
    areaPageMapPicking(false);
    path = area;
    fillByTab(polyTab->currentIndex());
    // Lets slotProcess2DPickPoint take points for this area; it returns at once while the flag is
    // off.
    picking = true;
}

void WinPolygonProperties::fillByTab(int index)
{
    if (!path)
        return;
    // Setting a field emits the same signals as a user's edit. With filling true the slots make no
    // undo step and send no sigUpdate, and the rollback restores the former value on leaving, even
    // when calls are nested.
    QScopedValueRollback<bool> guard(filling, true);
    if (index == 0)
        fillGeneralTab();
    // Index 0 fills both tabs, which slotLockButtonToggled uses to bring all fields in line with
    // the lock. Index 1 fills the appearance tab alone, and -1 fills nothing.
    if (index == 0 || index == 1)
        fillAppearanceTab();
}

void WinPolygonProperties::slotFillCurrentTab(QWidget* tab)
{
    // Changing the tab also ends picking on the map, even when there is no tab widget to fill.
    areaPageMapPicking(false);
    if (tab)
        fillByTab(polyTab->indexOf(tab));
}

void WinPolygonProperties::fillGeneralTab()
{
    // Uses path unchecked, as fillAppearanceTab does: both rely on fillByTab having tested it and
    // set filling.
    nameLineEdit->setText(path->name());
    linkLineEdit->setText(path->link());
    const bool locked = path->isLocked();
    // May emit toggled, but slotLockButtonToggled then sees that the area already has this state
    // and returns, so filling does not start over.
    lockButton->setChecked(locked);
    PathEditLogic* logic = PathEditLogic::instance();
    // A locked area must not gain points, so a running add mode ends here.
    if (locked)
        logic->resetAddModes();
    logic->update();
    updateAreaValues();
    // The lock button is left out of this list on purpose of use: it has to stay clickable to
    // unlock the area again.
    for (QWidget* widget : std::initializer_list<QWidget*> { linkLineEdit, linkPushButton, nameLineEdit })
        widget->setEnabled(!locked);
}

void WinPolygonProperties::updateAreaValues()
{
    if (!path)
        return;
    const double area = path->area();
    // Small areas get more decimals: 0.25 shows as "0.250" and 12.34 as "12.3". The unit label
    // keeps the km² given in buildForm, whereas the perimeter's unit label is passed on with its
    // value.
    polyAreaValue->setText(QString::asprintf(area < 1 ? "%.3f" : "%.1f", area));
    showPathLength(path->perimeter(), polyPerimeterValue, polyPerimeterUnit);
}

void WinPolygonProperties::fillAppearanceTab()
{
    bool ok = false;
    showPathColour(polyColorPickFrame, path->pathColor(0, ok), ok);
    const double alpha = path->alpha(0, ok);
    transparencySpinBox->setValue(percentOfPathAlpha(alpha, ok));
    const double width = path->widthFactor();
    // A factor of 1.5 puts the slider at 150. One outside 0.5 to 2.5, such as 3.0, is shown as 100
    // and not as the nearest end of the range.
    sliderPolyBorderWidth->setValue(width >= 0.5 && width <= 2.5 ? static_cast<int>(width * 100) : 100);
    showPathColour(waypointColorPickFrame, path->pointColor(0, ok), ok);
    showPathColour(markingColorPickFrame, path->markingColor(0, ok), ok);
    const bool enabled = !path->isLocked();
    for (QWidget* widget : std::initializer_list<QWidget*> { transparencySpinBox, polyColorPickFrame,
             waypointColorPickFrame, markingColorPickFrame, sliderPolyBorderWidth })
        widget->setEnabled(enabled);
}

// --- Look ---

void WinPolygonProperties::slotPolyColorChanged()
{
    if (!path)
        return;
    const RGBAColor colour = colourOfField(polyColorPickFrame);
    // The five look slots share this pattern: during filling the plain setter and nothing more,
    // otherwise the undoable setter followed by sigUpdate. Without the branch, merely showing an
    // area could add undo steps.
    if (filling) {
        path->setPathColor(areaBothDrawables, colour);
        return;
    }
    path->setPathColorUndoable(areaBothDrawables, colour);
    emit sigUpdate();
}

void WinPolygonProperties::slotPointColorChanged()
{
    if (!path)
        return;
    const RGBAColor colour = colourOfField(waypointColorPickFrame);
    if (filling) {
        path->setPointColor(areaBothDrawables, colour);
        return;
    }
    path->setPointColorUndoable(areaBothDrawables, colour);
    emit sigUpdate();
}

void WinPolygonProperties::slotMarkingColorChanged()
{
    if (!path)
        return;
    const RGBAColor colour = colourOfField(markingColorPickFrame);
    if (filling) {
        path->setMarkingColor(areaBothDrawables, colour);
        return;
    }
    path->setMarkingColorUndoable(areaBothDrawables, colour);
    emit sigUpdate();
}

void WinPolygonProperties::slotPolyTransparencyChanged(int percent)
{
    if (!path)
        return;
    // Turns transparency into alpha: 30 percent gives 0.7 and 100 percent gives 0. Dividing by
    // 100.0 keeps the fraction that an integer division would cut off.
    const float alpha = static_cast<float>((100 - percent) / 100.0);
    if (filling) {
        path->setAlpha(areaBothDrawables, alpha);
        return;
    }
    path->setAlphaUndoable(areaBothDrawables, alpha);
    emit sigUpdate();
}

void WinPolygonProperties::slotPolyWidthChanged(int value)
{
    if (!path)
        return;
    if (filling) {
        // The reverse of the fill: slider value 150 becomes the factor 1.5.
        path->setWidthFactor(value / 100.0);
        return;
    }
    path->setWidthFactorUndoable(value / 100.0);
    emit sigUpdate();
}

// Takes the defaults from the area itself, drawable 0, and not from the fields. They are written
// to the config members first, then the config is marked as changed and saved at once.
void WinPolygonProperties::slotDefine()
{
    if (!path)
        return;
    ConfigManager* config = ConfigManager::instance();
    bool ok = false;
    config->areaColor = path->pathColor(0, ok);
    config->areaPointColor = path->pointColor(0, ok);
    config->areaMarkerColor = path->markingColor(0, ok);
    config->areaPointSize = path->widthFactor();
    config->areaAlpha = path->alpha(0, ok);
    config->setChanged(true);
    config->saveUserSettings(false);
}

// --- Name, link, lock ---

void WinPolygonProperties::slotObjectNameChanged()
{
    // An area's name is never an undo step.
    if (applyNameField(path, nameLineEdit, true))
        emit sigObjectChanged(path->id);
}

void WinPolygonProperties::slotLinkChanged()
{
    applyLinkField(path, linkLineEdit, filling);
}

void WinPolygonProperties::slotLinkPushButton()
{
    chooseLinkFile(this, linkFolder, linkLineEdit, path, filling);
}

void WinPolygonProperties::slotOpenLink()
{
    if (!path)
        return;
    // The text in the field is applied first, because the link opened is the one read back from
    // the area, not the one in the field.
    slotLinkChanged();
    openObjectLink(this, path->link());
}

void WinPolygonProperties::slotLockButtonToggled(bool locked)
{
    // Equal states occur when fillGeneralTab sets the button; stopping here keeps that from
    // counting as a user's change.
    if (!path || path->isLocked() == locked)
        return;
    path->setLocked(locked);
    // The lock is stored before this call because filling reads it back. Index 0 is used whatever
    // tab is open, so the fields of both tabs are enabled or disabled together.
    fillByTab(0);
    emit sigObjectChanged(path->id);
}

// --- Points ---

void WinPolygonProperties::activatePolyCreation(bool on)
{
    // Switches the mode in the shared edit logic alone; points are added later, when
    // slotProcess2DPickPoint receives them and finds the mode on.
    PathEditLogic::instance()->slotAddPointAfterCurrent(on);
}

void WinPolygonProperties::resetAddModes()
{
    PathEditLogic::instance()->resetAddModes();
}

void WinPolygonProperties::stopPointAdding()
{
    // Ends picking on the map but leaves the add mode of the edit logic as it is; resetAddModes is
    // the separate call for that.
    areaPageMapPicking(false);
}

void WinPolygonProperties::slotProcess2DPickPoint(P2D point)
{
    if (!path || !picking)
        return;
    PathPoint added;
    added.setPosition(point);
    PathEditLogic* logic = PathEditLogic::instance();
    // Read once and used for the whole pick. If both modes were on, adding after the current point
    // would win.
    const bool after = logic->isAddAfterCurrent();
    if (after || logic->isAddBeforeCurrent()) {
        if (after && path->pointCount() == 0) {
            // The first corner of a new area: no redraw, no values yet.
            if (filling)
                path->appendPoint(added, false);
            else
                path->appendPointUndoable(added);
            // The new corner has index 0 here. Selecting it gives the next pick a point to be
            // inserted after.
            path->selectPoint(path->pointCount() - 1, true);
            return;
        }
        const int current = path->currentPointIndex();
        // Without a current point there is no place to insert at, so the pick is dropped and the
        // values stay as they were.
        if (current < 0)
            return;
        if (after) {
            if (filling)
                path->insertPointAfter(current, added);
            else
                path->insertPointAfterUndoable(current, added);
        } else if (filling) {
            // Inserting at the current index puts the new point in front and moves the former
            // current point up by one.
            path->insertPoint(current, added);
        } else {
            path->insertPointUndoable(current, added);
        }
        // Selects the point just added: with current 2 that is index 3 when adding after and index
        // 2 when adding before. Further picks in the after mode therefore continue the outline in
        // the order they were made.
        path->selectPoint(after ? current + 1 : current, true);
        if (!filling)
            emit sigUpdate();
    }
    // Also reached when neither add mode is on; the pick then adds nothing and the values are just
    // read anew.
    updateAreaValues();
}

void WinPolygonProperties::slotPathLogicUpdate()
{
    // Without an area the page shows nothing the map would have to draw again.
    if (!path)
        return;
    // The numbers are refreshed in any case, but sigUpdate is held back during filling, because
    // fillGeneralTab itself calls the edit logic's update.
    updateAreaValues();
    if (!filling)
        emit sigUpdate();
}
