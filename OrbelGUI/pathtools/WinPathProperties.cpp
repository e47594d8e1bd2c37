/*
 * Drives the property page of one line: it fills the tabs from the path, writes edits back, takes
 * points picked in the map and starts the line tools. setPath binds the line and fills the page; a
 * tab change fills it again. While updating is set, the look handlers write nothing and the point
 * handlers use the calls without undo. Point changes reach the page through PathEditLogic and
 * GeoObjectManager, whose signals refresh the lengths. The point table is a separate window owned
 * by the page; it listens to the manager itself, and some tools rebuild it when they are done.
 */
#include "OrbelGUI/pathtools/WinPathProperties.h"

#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/PathMapperDialog.h"
#include "OrbelGUI/pathtools/PathPageValues.h"
#include "OrbelGUI/pathtools/PropertyPageFields.h"
#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/pathtools/WinPathFilter.h"
#include "OrbelGUI/pathtools/WinPathPointEdit.h"
#include "OrbelGUI/pathtools/WinPathReduction.h"
#include "OrbelGUI/pathtools/WinPathSplit.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/SpecialFolders.h"
#include "app/config/ConfigManager.h"
#include "devices/WinCicloHac.h"
#include "engine3d/core/ElevationModel.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "views/MainWindowServices.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

namespace {

// Both drawables of a path (selector 0 is the 2D one, 1 the 3D one).
constexpr int bothDrawables = 2;

} // namespace

WinPathProperties::WinPathProperties(QWidget* parent)
    : QWidget(parent)
    , linkFolder(localFolderPath(documentsPath()))
{
    ui.setupUi(this);
    setObjectName(QStringLiteral("winPathProperties"));
    // A child of the page, so it is deleted with it, but the Qt::Dialog flag makes it a window of
    // its own.
    pointEditor = new WinPathPointEdit(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    connect(ui.pathColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPathProperties::slotPathColorChanged);
    connect(
        ui.waypointColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPathProperties::slotPointColorChanged);
    connect(
        ui.markingColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPathProperties::slotMarkingColorChanged);
    connect(PathEditLogic::instance(), &PathEditLogic::signalUpdate, this, &WinPathProperties::slotPathLogicUpdate);
    connect(ui.linkPushButton, &QPushButton::clicked, this, &WinPathProperties::slotLinkPushButton);
    connect(ui.nameLineEdit, &QLineEdit::returnPressed, this, &WinPathProperties::slotObjectNameChanged);
    connect(ui.nameLineEdit, &QLineEdit::editingFinished, this, &WinPathProperties::slotObjectNameChanged);
    connect(ui.linkLineEdit, &QLineEdit::returnPressed, this, &WinPathProperties::slotLinkChanged);
    connect(ui.linkLineEdit, &QLineEdit::editingFinished, this, &WinPathProperties::slotLinkChanged);
    connect(ui.sliderPathWidth, &QSlider::valueChanged, this, &WinPathProperties::slotPathWidthChanged);
    connect(ui.pushButton12, &QPushButton::clicked, this, &WinPathProperties::slotOpenLink);
    connect(ui.transparencySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &WinPathProperties::slotPathTransparencyChanged);
    connect(ui.lockButton, &WinLockButton::toggled, this, &WinPathProperties::slotLockButtonToggled);
    connect(ui.bDefStandard, &QPushButton::clicked, this, &WinPathProperties::slotDefine);
    connect(ui.actionPOIonLine, &QAction::triggered, this, QOverload<>::of(&WinPathProperties::slotTextAtPoint));
    GeoObjectManager* manager = GeoObjectManager::instance();
    connect(manager, &GeoObjectManager::sigPathPointChanged, this, &WinPathProperties::slotPathPointChanged);
    connect(ui.pathTab, &QTabWidget::currentChanged, this,
        [this](int index) { slotFillCurrentTab(ui.pathTab->widget(index)); });

    // The manager's point signal serves both the page and the table. The table also needs the
    // deletion signal, as it keeps a bare pointer to its path.
    connect(manager, &GeoObjectManager::sigPathPointChanged, pointEditor, &WinPathPointEdit::slotUpdatePath);
    connect(pointEditor, &WinPathPointEdit::sigWidgetClosed, this, &WinPathProperties::slotPathPointEditClosed);
    connect(manager, &GeoObjectManager::sigDeletingPath, pointEditor, &WinPathPointEdit::slotDeletingPath);
}

WinPathProperties::~WinPathProperties() = default;

void WinPathProperties::switchAddModesOff()
{
    // Only the modes that are on: switching one off announces it to every page and view, and each
    // page asks the map to repaint at once (a tab switch repainted a 200,000-point line nine times).
    PathEditLogic* logic = PathEditLogic::instance();
    if (logic->isAddAtBegin())
        logic->slotAddPointAtBegin(false);
    if (logic->isAddBeforeCurrent())
        logic->slotAddPointBeforeCurrent(false);
    if (logic->isAddAfterCurrent())
        logic->slotAddPointAfterCurrent(false);
    if (logic->isAddAtEnd())
        logic->slotAddPointAtEnd(false);
    if (MainWindowServices* services = mainWindowServices())
        services->slotActivatePicking(false);
}

void WinPathProperties::fillAll()
{
    QScopedValueRollback<bool> guard(updating, true);
    fillGeneralTab();
    fillAppearanceTab();
}

void WinPathProperties::setPath(Path* line)
{
    if (!line) {
        // Only the pointer is dropped: the widgets keep what they show, and the point table keeps
        // its path.
        path = nullptr;
        return;
    }
    switchAddModesOff();
    path = line;
    if (ui.pathTab->currentIndex() >= 0)
        fillAll();
    picking = true;
    // An open point table follows the highlighted line.
    if (pointEditor->isVisible())
        pointEditor->setPath(line, false);
    // Needed even for an open table, because its setPath returns at once when the line is already
    // bound and would leave old cell flags. A hidden table updates the line it still holds.
    pointEditor->updateLockState();
}

void WinPathProperties::slotFillCurrentTab(QWidget* tab)
{
    switchAddModesOff();
    if (tab && path && ui.pathTab->indexOf(tab) >= 0)
        fillAll();
}

void WinPathProperties::fillGeneralTab()
{
    if (!path)
        return;
    ui.nameLineEdit->setText(path->name());
    ui.linkLineEdit->setText(path->link());
    ui.countWaypointValue->setText(QString::number(path->pointCount()));
    const bool locked = path->isLocked();
    // Flipping the button comes back through slotLockButtonToggled, which returns because the line
    // already has this state.
    ui.lockButton->setChecked(locked);
    ui.linkLineEdit->setEnabled(!locked);
    ui.linkPushButton->setEnabled(!locked);
    PathEditLogic* logic = PathEditLogic::instance();
    {
        // resetAddModes and update can come back through slotPathLogicUpdate, which would measure
        // the line as well. The flag leaves measuring to the single call below.
        QScopedValueRollback<bool> later(lengthsFollow, true);
        if (locked)
            logic->resetAddModes();
        logic->update();
    }
    fillLengths();
}

void WinPathProperties::fillLengths()
{
    if (!path)
        return;
    double total = 0, selected = 0;
    path->measureLengths(total, selected);
    showPathLength(total, ui.pathLengthValue, ui.pathLengthUnit);
    showPathLength(selected, ui.selectionLengthValue, ui.selectionLengthUnit);
}

void WinPathProperties::fillAppearanceTab()
{
    if (!path)
        return;
    bool ok = false;
    // Selector 0 reads the 2D drawable, although edits are written to both. ok is used again by
    // the next call, so it is handed on before that.
    RGBAColor colour = path->pathColor(0, ok);
    showPathColour(ui.pathColorPickFrame, colour, ok);
    colour = path->pointColor(0, ok);
    showPathColour(ui.waypointColorPickFrame, colour, ok);
    colour = path->markingColor(0, ok);
    showPathColour(ui.markingColorPickFrame, colour, ok);
    const double alpha = path->alpha(0, ok);
    ui.transparencySpinBox->setValue(percentOfPathAlpha(alpha, ok));
    // Rounded, not truncated: a factor such as 0.57 is 56.99... times 100.
    const double width = path->widthFactor();
    // 20 to 250 stand for factors 0.2 to 2.5: a factor of 1.5 puts the slider at 150. For a factor
    // outside that range, such as 3.0, the slider is set to 100 while the line keeps its own,
    // since updating blocks slotPathWidthChanged.
    ui.sliderPathWidth->setValue(width >= 0.2 && width <= 2.5 ? static_cast<int>(std::lround(width * 100)) : 100);
    const bool enabled = !path->isLocked();
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.pathColorPickFrame, ui.waypointColorPickFrame,
             ui.markingColorPickFrame, ui.transparencySpinBox, ui.sliderPathWidth })
        widget->setEnabled(enabled);
}

// --- Look ---
// While the panel fills its widgets the values come from the line: nothing is written back.

void WinPathProperties::slotPathColorChanged()
{
    if (!path || updating)
        return;
    path->setPathColorUndoable(bothDrawables, colourOfField(ui.pathColorPickFrame));
    emit sigUpdate();
}

void WinPathProperties::slotPointColorChanged()
{
    if (!path || updating)
        return;
    path->setPointColorUndoable(bothDrawables, colourOfField(ui.waypointColorPickFrame));
    emit sigUpdate();
}

void WinPathProperties::slotMarkingColorChanged()
{
    if (!path || updating)
        return;
    path->setMarkingColorUndoable(bothDrawables, colourOfField(ui.markingColorPickFrame));
    emit sigUpdate();
}

void WinPathProperties::slotPathTransparencyChanged(int percent)
{
    if (!path || updating)
        return;
    // The box shows transparency, the line stores opacity: 30 percent becomes an alpha of 0.7.
    path->setAlphaUndoable(bothDrawables, static_cast<float>((100 - percent) / 100.0));
    emit sigUpdate();
}

void WinPathProperties::slotPathWidthChanged(int value)
{
    if (!path || updating)
        return;
    path->setWidthFactorUndoable(value / 100.0);
    emit sigUpdate();
}

void WinPathProperties::slotDefine()
{
    if (!path)
        return;
    ConfigManager* config = ConfigManager::instance();
    // The colours are taken from the fields, opacity and width from the line. An opacity the line
    // cannot report leaves the configured one as it is.
    config->pathColor1 = colourOfField(ui.pathColorPickFrame);
    config->pathColor2 = colourOfField(ui.waypointColorPickFrame);
    config->pathColor3 = colourOfField(ui.markingColorPickFrame);
    bool ok = false;
    const double alpha = path->alpha(0, ok);
    if (ok)
        config->pathAlpha = alpha;
    config->pathWidth = path->widthFactor();
    config->setChanged(true);
    config->saveUserSettings(true);
}

// --- Name, link, lock ---

void WinPathProperties::slotObjectNameChanged()
{
    // path->id is read only after a true result, so applyNameField has to answer false when there
    // is no line.
    if (applyNameField(path, ui.nameLineEdit, updating))
        emit sigObjectChanged(path->id);
}

void WinPathProperties::slotLinkChanged()
{
    applyLinkField(path, ui.linkLineEdit, updating);
}

void WinPathProperties::slotLinkPushButton()
{
    chooseLinkFile(this, linkFolder, ui.linkLineEdit, path, updating);
}

void WinPathProperties::slotOpenLink()
{
    if (!path)
        return;
    // Applies the field first, so a link just typed is the one opened.
    slotLinkChanged();
    openObjectLink(this, path->link());
}

void WinPathProperties::slotLockButtonToggled(bool locked)
{
    if (!path || path->isLocked() == locked)
        return;
    path->setLocked(locked);
    // Like the lock commands of the object manager, so that the change is saved.
    path->setModified(true);
    // Refills the tab after the change, so that the link widgets follow the lock and a locked line
    // drops its add modes. The table's coordinate cells are switched separately.
    fillGeneralTab();
    pointEditor->updateLockState();
    emit sigObjectChanged(path->id);
}

// --- Points ---

void WinPathProperties::pointsChanged()
{
    fillLengths();
    ui.countWaypointValue->setText(QString::number(path->pointCount()));
    emit sigNumWaypointsChanged();
    fillLengths();
}

void WinPathProperties::slotProcess2DPickPoint(P2D point)
{
    if (!path || !picking)
        return;
    PathPoint added;
    added.setPosition(point);
    PathEditLogic* logic = PathEditLogic::instance();
    // Read before the insertion, which shifts the indexes behind it. made is the index of the new
    // point: with current 4, inserting before gives 4 and moves the old point to 5, inserting
    // after gives 5.
    const int current = path->currentPointIndex();
    int made = -1;
    // The modes are tested in this order, and only the first one that is on counts. With none on,
    // made stays -1 and only the displays are refreshed.
    if (logic->isAddAtEnd()) {
        if (updating)
            path->appendPoint(added, false);
        else
            path->appendPointUndoable(added);
        made = path->pointCount() - 1;
    } else if (logic->isAddAtBegin()) {
        if (updating)
            path->insertPoint(0, added);
        else
            path->insertPointUndoable(0, added);
        made = 0;
    } else if (logic->isAddBeforeCurrent()) {
        if (current < 0)
            return;
        if (updating)
            path->insertPoint(current, added);
        else
            path->insertPointUndoable(current, added);
        made = current;
    } else if (logic->isAddAfterCurrent()) {
        if (current < 0)
            return;
        if (updating)
            path->insertPointAfter(current, added);
        else
            path->insertPointAfterUndoable(current, added);
        made = current + 1;
    }
    if (made >= 0) {
        path->selectPoint(made, true);
        if (!updating)
            emit sigUpdate();
    }
    pointsChanged();
}

void WinPathProperties::slotPathLogicUpdate()
{
    if (!path)
        return;
    ui.countWaypointValue->setText(QString::number(path->pointCount()));
    emit sigNumWaypointsChanged();
    if (!lengthsFollow)
        fillLengths();
    if (!updating)
        emit sigUpdate();
}

void WinPathProperties::slotPathPointChanged(int)
{
    // The index is not needed: moving one point can change the length of the whole line, so it is
    // measured again.
    fillLengths();
}

void WinPathProperties::slotDeleteSelectedWaypoint()
{
    if (!path)
        return;
    if (updating)
        path->removeSelectedPoints();
    else
        path->removeSelectedPointsUndoable();
    ui.countWaypointValue->setText(QString::number(path->pointCount()));
    emit sigNumWaypointsChanged();
    fillLengths();
    if (!updating)
        emit sigUpdate();
}

void WinPathProperties::slotTextAtPoint()
{
    slotLabelSelectedWaypoint();
}

void WinPathProperties::slotTextAtPoint(bool)
{
    slotLabelSelectedWaypoint();
}

void WinPathProperties::slotLabelSelectedWaypoint()
{
    if (!path || path->selectedPointCount() != 1 || path->currentPointIndex() == -1)
        return;
    PathPoint* point = path->pointAt(path->currentPointIndex());
    if (!point)
        return;
    GeoObjectManager* manager = GeoObjectManager::instance();
    POI* linked = nullptr;
    QString text;
    if (point->isLinked()) {
        // A link whose object is not found leaves linked null, and the point is then given a new
        // label. A linked object that is not a POI, or whose 2D draw type is neither 1 nor 3, ends
        // the call without a prompt.
        if (KtGeoObject* object = manager->findObject(KtGUID::fromUInt64(point->linkID()))) {
            linked = dynamic_cast<POI*>(object);
            if (!linked || (linked->drawType2D() != 1 && linked->drawType2D() != 3))
                return;
            bool ok = false;
            text = linked->text(0, ok);
            if (!ok)
                return;
        }
    }
    // Cancelling and an empty text both stop here, so a label cannot be emptied this way.
    if (!promptTextInput(this,
            linked ? tr("Verknüpften Textpunkt bearbeiten") : tr("Schnellverknüpfung mit Textpunkt für Linienpunkt"),
            tr("Text an diesem Linienpunkt"), text)
        || text.isEmpty())
        return;
    if (linked) {
        linked->setTextUndoable(0, text);
        linked->setTextUndoable(1, text);
        return;
    }
    MainWindowServices* services = mainWindowServices();
    ObjectWindowLink* objects = services ? services->objectWindow() : nullptr;
    // Checked before the POI is created, because nothing would take it over afterwards.
    if (!objects)
        return;
    auto* label = new POI(1, 1);
    // A new object: its text needs no undo step of its own, "Objekt erstellt" takes it out again.
    label->setText(0, text);
    label->setText(1, text);
    label->setMapPosition(point->position());
    objects->addNewObject(label);
    // The link is stored on both sides: the point holds the label's id and the label the line's.
    // The line's list of linked points is refreshed last, when both are in place.
    point->setLinkID(label->id.toUInt64());
    label->addLinkedId(path->id);
    path->updateLinkedPointList();
}

void WinPathProperties::slotCreateBridge()
{
    if (!path)
        return;
    path->markSelectedSection();
    emit sigUpdate();
}

void WinPathProperties::slotDeleteBridge()
{
    if (!path)
        return;
    path->unmarkSelectedSections();
    emit sigUpdate();
}

// --- Tools ---

void WinPathProperties::slotEditPoints(bool on)
{
    if (on)
        showPointEditor(path);
    else
        pointEditor->hide();
}

void WinPathProperties::showPointEditor(Path* shown)
{
    // setPath on the page skips a hidden table, so opening forces a rebuild; an open one is
    // rebuilt only for another line. This has to precede show, which changes the answer of
    // isVisible.
    pointEditor->setPath(shown, !pointEditor->isVisible());
    pointEditor->show();
}

void WinPathProperties::hidePointEditor()
{
    pointEditor->hide();
}

void WinPathProperties::refreshPointEditor()
{
    // The line is the same but its points may have changed, and only force makes the table read
    // them again. Without a line the table is unbound.
    pointEditor->setPath(path, true);
}

void WinPathProperties::slotSimplify()
{
    {
        WinPathReduction dialog(this);
        dialog.fillLines();
        promptExecDialog(&dialog);
    }
    fillGeneralTab();
    refreshPointEditor();
}

void WinPathProperties::slotFilter()
{
    {
        // An empty list is no obstacle: the dialog still opens and its OK changes nothing. The
        // page is refreshed after a cancel too, and with its own line, whichever one was filtered.
        WinPathFilter dialog(this);
        dialog.fillLines();
        promptExecDialog(&dialog);
    }
    fillGeneralTab();
    refreshPointEditor();
}

void WinPathProperties::slotSplit()
{
    {
        WinPathSplit dialog(this);
        promptExecDialog(&dialog);
    }
    fillGeneralTab();
}

void WinPathProperties::slotDelHeight()
{
    if (!path)
        return;
    if (promptMessage(PromptIcon::Warning, this, tr("GPS-Höhen entfernen."),
            tr("Die GPS-Höhen werden aus der Linie entfernt. Das Höhenprofil wird für diese Linie aus den "
               "Höhendaten der Software errechnet."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        != QMessageBox::Ok)
        return;
    // Reached only after OK. The table is rebuilt afterwards, because its height column may no
    // longer be needed.
    path->clearHeightsUndoable();
    refreshPointEditor();
}

void WinPathProperties::slotRaster()
{
    if (!path || path->pointCount() < 2)
        return;
    const double length = path->length();
    if (length > 50000) {
        // The estimate counts 50 points per kilometre, one every 20 metres. A length of 72400
        // gives 72 km and 3600 points.
        const int km = static_cast<int>(length / 1000);
        // Both %d are filled by asprintf in this order, so a translation has to keep both and
        // their order.
        const QString question = tr("Die Linie ist ca. %d km lang, so daß sie nach dem Aufrastern rund %d Punkte "
                                    "enthalten wird. Dies kann sehr lange dauern und die Stabilität der Software "
                                    "gefährden. Soll die Aktion dennoch gestartet werden?");
        if (promptMessage(PromptIcon::Warning, this, tr("Linie mit Höhenwerten aufrastern"),
                QString::asprintf(question.toUtf8().constData(), km, 50 * km), QMessageBox::Ok | QMessageBox::Cancel,
                QMessageBox::NoButton)
            != QMessageBox::Ok)
            return;
    }
    path->pushChangeCommand(tr("Linie aufrastern"));
    // Stops the table from following the point signals until it is rebuilt at the end.
    pointEditor->selecting = true;
    beginWaitCursor();
    // Runs from the last section to the first: points inserted after k shift only indexes above k,
    // and those sections are done.
    for (int k = path->pointCount() - 2; k >= 0; --k) {
        const PathPoint* from = path->pointAt(k);
        const PathPoint* to = path->pointAt(k + 1);
        const double s = std::hypot(to->position().x - from->position().x, to->position().y - from->position().y);
        if (s <= 30)
            continue;
        // Sections up to 30 stay whole. s = 100 gives m = 4 and five pieces of 20; s = 31 gives m
        // = 1 and two pieces of 15.5.
        const int m = static_cast<int>((s - 10) / 20);
        // Copies, so the end points stay usable while insertions change the line's points.
        const PathPoint start = *from;
        const PathPoint end = *to;
        // Each goes right after point k: the last made, nearest to k, ends up first.
        for (int i = 1; i <= m; ++i) {
            PathPoint between;
            // Fractions run from end towards start: with m = 4 they are 0.2, 0.4, 0.6 and 0.8.
            between.interpolate(end, start, static_cast<double>(i) / (m + 1));
            path->insertPointAfter(k, between);
        }
    }
    const ElevationModel* elevation = ElevationModel::instance();
    // Every point gets a height from the elevation model, the original points included, so
    // recorded heights are replaced.
    for (int i = 0; i < path->pointCount(); ++i) {
        PathPoint* point = path->pointAt(i);
        point->setHeight(elevation->heightAt(point->position()));
    }
    path->setModified(true);
    path->updateGeometry(false);
    // -1 stands for all points. The table ignores it, as selecting is still set; the forced
    // rebuild below also creates the height column if it was absent.
    path->notifyPointChanged(-1);
    endWaitCursor();
    pointEditor->selecting = false;
    refreshPointEditor();
    emit sigObjectChanged(path->id);
}

void WinPathProperties::activatePathCreation(bool on)
{
    PathEditLogic::instance()->slotAddPointAtEnd(on);
}

void WinPathProperties::slotShowHeightProfil()
{
    if (!path || path->pointCount() < 2)
        return;
    if (MainWindowServices* services = mainWindowServices())
        services->showProfile(nullptr);
}

void WinPathProperties::slotCicloHacImport()
{
    if (!path)
        return;
    WinCicloHac dialog;
    dialog.setPath(path);
    dialog.run();
}

void WinPathProperties::slotGeotagging()
{
    // The panel keeps the mapper it opened last and deletes it when it opens a new one.
    static QPointer<PathMapperDialog> opened;
    // QPointer turns null when the dialog is destroyed elsewhere, for instance with the page as
    // its parent, and deleting null does nothing. Being static, the pointer is shared by all
    // instances of the page.
    delete opened;
    opened = new PathMapperDialog(this, nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    opened->setPath(path);
    if (QWidget* main = window())
        opened->setWindowIcon(main->windowIcon());
    promptExecDialog(opened);
}

void WinPathProperties::slotPathPointEditClosed()
{
}
