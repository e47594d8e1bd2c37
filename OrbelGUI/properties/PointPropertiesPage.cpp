/*
 * Shows one POI in the form's widgets and writes the user's changes back to it. setObject stores
 * the object and fills the tab; the widgets' signals run the slots, which change the object and
 * call emitUpdate. Filling sets off some of the same signals, so the flag filling tells the two
 * cases apart: while it is true, many slots use the plain setter instead of the undoable one, and
 * emitUpdate stays silent. Position picking has its own flag, picking, tied to the checked state
 * of its button.
 */
#include "OrbelGUI/properties/PointPropertiesPage.h"

#include "OrbelGUI/pathtools/PathPageValues.h"
#include "OrbelGUI/pathtools/PropertyPageFields.h"
#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinSliderEx.h"
#include "app/SpecialFolders.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "searchrouting/windows/WinCoordinateWidget.h"
#include "views/MainWindowServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

PointPropertiesPage::PointPropertiesPage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , linkFolder(localFolderPath(documentsPath()))
{
}

// Call it once, after the form is built: a second call would connect each slot twice. The widgets
// connected without a test must exist on each page; those tested for null belong to sections that
// a page may leave out.
void PointPropertiesPage::connectFields()
{
    PointPageWidgets& w = widgets;
    connect(w.tab, &QTabWidget::currentChanged, this,
        [this](int index) { slotFillCurrentTab(widgets.tab->widget(index)); });
    connect(w.coordWidget, &WinCoordinateWidget::sigReturnPressed, this, &PointPropertiesPage::slotReturnPressed);
    connect(w.linkPushButton, &QPushButton::clicked, this, &PointPropertiesPage::slotLinkPushButton);
    connect(w.linkLineEdit, &QLineEdit::returnPressed, this, &PointPropertiesPage::slotLinkChanged);
    // Return emits returnPressed and also editingFinished, which a loss of focus emits too, so the
    // slot can run twice for one entry and has to cope with an unchanged value.
    connect(w.linkLineEdit, &QLineEdit::editingFinished, this, &PointPropertiesPage::slotLinkChanged);
    connect(w.nameLineEdit, &QLineEdit::returnPressed, this, &PointPropertiesPage::slotObjectNameChanged);
    connect(w.nameLineEdit, &QLineEdit::editingFinished, this, &PointPropertiesPage::slotObjectNameChanged);
    connect(w.choosePositionButton, &QPushButton::toggled, this, &PointPropertiesPage::slotChoosePosition);
    connect(w.openLinkButton, &QPushButton::clicked, this, &PointPropertiesPage::slotOpenLink);
    connect(w.transparencySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &PointPropertiesPage::slotTransparencyChanged);
    connect(w.lockButton, &WinLockButton::toggled, this, &PointPropertiesPage::slotLockButtonToggled);
    connect(w.bDefStandard, &QPushButton::clicked, this, &PointPropertiesPage::slotDefine);
    // The type lists apply an entry as soon as the user highlights it in the open list.
    if (w.borderTypeComboBox)
        connect(w.borderTypeComboBox, QOverload<int>::of(&QComboBox::highlighted), this,
            &PointPropertiesPage::slotBorderTypeChanged);
    if (w.borderColorPickFrame)
        connect(w.borderColorPickFrame, &QColorPickFrame::sigColorChanged, this,
            &PointPropertiesPage::slotBorderColorChanged);
    if (w.arrowTypeComboBox)
        connect(w.arrowTypeComboBox, QOverload<int>::of(&QComboBox::highlighted), this,
            &PointPropertiesPage::slotArrowTypeChanged);
    if (w.arrowColorPickFrame)
        connect(w.arrowColorPickFrame, &QColorPickFrame::sigColorChanged, this,
            &PointPropertiesPage::slotArrowColorChanged);
    if (w.sliderArrowLength)
        connect(w.sliderArrowLength, &WinSliderEx::valueChanged, this, &PointPropertiesPage::slotArrowLengthChanged);
    if (w.textColorPickFrame)
        connect(
            w.textColorPickFrame, &QColorPickFrame::sigColorChanged, this, &PointPropertiesPage::slotTextColorChanged);
    if (w.backColorPickFrame)
        connect(
            w.backColorPickFrame, &QColorPickFrame::sigColorChanged, this, &PointPropertiesPage::slotBackColorChanged);
    if (w.textLineEdit) {
        connect(
            w.textLineEdit, &QLineEdit::editingFinished, this, QOverload<>::of(&PointPropertiesPage::slotTextChanged));
        connect(
            w.textLineEdit, &QLineEdit::returnPressed, this, QOverload<>::of(&PointPropertiesPage::slotTextChanged));
        // Applies the text at each keystroke and also fires when the program calls setText, which
        // is one reason why filling must be set while the page is filled.
        connect(w.textLineEdit, &QLineEdit::textChanged, this,
            QOverload<const QString&>::of(&PointPropertiesPage::slotTextChanged));
    }
}

// --- Conversions ---

void PointPropertiesPage::emitUpdate()
{
    // Showing an object changes widgets whose slots end here; without the test, each fill would
    // report changes nobody made.
    if (!filling)
        emit sigUpdate();
}

// --- Filling ---

void PointPropertiesPage::setObject(POI* object)
{
    // Null is ignored, so the page keeps showing the earlier object. The page holds a bare
    // pointer, and the object must live as long as the page may use it.
    if (!object)
        return;
    poi = object;
    fillByTab(widgets.tab->currentIndex());
}

void PointPropertiesPage::fillByTab(int index)
{
    if (!poi || !fillsTab(index))
        return;
    // Puts the old value back on leaving the function, so a fill that runs inside another one does
    // not end the outer one's protection.
    QScopedValueRollback<bool> guard(filling, true);
    if (index == 0)
        fillGeneralTab();
    // Runs for tab 0 as well, so that the appearance values are filled together with the general
    // ones.
    fillAppearanceTab();
}

void PointPropertiesPage::slotFillCurrentTab(QWidget* tab)
{
    if (tab)
        fillByTab(widgets.tab->indexOf(tab));
}

void PointPropertiesPage::fillGeneralTab()
{
    if (!poi)
        return;
    widgets.nameLineEdit->setText(poi->name());
    widgets.linkLineEdit->setText(poi->link());
    const P2D geo = poi->geoPosition();
    widgets.coordWidget->setCoordinates(geo.x, geo.y);
    const bool locked = poi->isLocked();
    widgets.coordWidget->setFieldsEnabled(!locked);
    widgets.choosePositionButton->setEnabled(!locked);
    // A changed state emits toggled and so calls slotLockButtonToggled, which returns at once
    // because the object already has this state. The general fill can therefore also run outside
    // fillByTab without going round in circles.
    widgets.lockButton->setChecked(locked);
    setLocked(locked);
}

void PointPropertiesPage::fillArrowHeight()
{
    bool ok = false;
    const double h = poi->height(Sign3D, ok);
    bool known = false;
    const double distance = poi->distance(Sign3D, known);
    // The slider shows the distance in percent of the sign's height: distance 7 and height 2 give
    // 7 / 2 * 100 = 350, and slotArrowLengthChanged turns 350 back into 7. A height of 0 is left
    // out because it is the divisor; the slider then keeps its value.
    if (ok && h != 0)
        widgets.sliderArrowLength->setValue(static_cast<int>(std::trunc(distance) / h * 100));
}

// QWidget::setEnabled is not virtual, so this version runs only for calls through this class; a
// call through a QWidget pointer enables the page without moving to the appearance tab.
void PointPropertiesPage::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    if (enabled && isVisible())
        activateWidget();
}

void PointPropertiesPage::activateWidget()
{
    // Index 1 is the appearance tab, added after the general one.
    widgets.tab->setCurrentIndex(1);
    if (widgets.firstAppearanceField)
        widgets.firstAppearanceField->setFocus(Qt::OtherFocusReason);
}

void PointPropertiesPage::resetPickButton()
{
    // Unchecking a pressed button emits toggled, and slotChoosePosition(false) then ends the
    // picking; nothing more is needed here.
    widgets.choosePositionButton->setChecked(false);
}

void PointPropertiesPage::refreshPosition()
{
    if (!poi)
        return;
    const P2D geo = poi->geoPosition();
    widgets.coordWidget->setCoordinates(geo.x, geo.y);
}

// --- Name, link, lock, defaults ---

void PointPropertiesPage::slotObjectNameChanged()
{
    // False ends the slot before poi->id is read, so applyNameField has to return false when there
    // is no object.
    if (!applyNameField(poi, widgets.nameLineEdit, filling))
        return;
    if (nameChangeUpdates())
        emitUpdate();
    emit sigObjectChanged(poi->id);
}

void PointPropertiesPage::slotLinkChanged()
{
    applyLinkField(poi, widgets.linkLineEdit, filling);
}

void PointPropertiesPage::slotLinkPushButton()
{
    chooseLinkFile(this, linkFolder, widgets.linkLineEdit, poi, filling);
}

void PointPropertiesPage::slotOpenLink()
{
    if (!poi)
        return;
    // Takes over what still stands in the field, so that the link opened is the one the user sees.
    slotLinkChanged();
    openObjectLink(this, poi->link());
}

void PointPropertiesPage::slotLockButtonToggled(bool locked)
{
    // The equality test ends the loop with fillGeneralTab, which sets the button again, and keeps
    // an unchanged state from being reported.
    if (!poi || poi->isLocked() == locked)
        return;
    poi->setLocked(locked);
    fillGeneralTab();
    emit sigObjectChanged(poi->id);
}

void PointPropertiesPage::slotDefine()
{
    if (!poi)
        return;
    storeDefaults();
}

// --- Copy ---

void PointPropertiesPage::slotCopy()
{
    if (!poi)
        return;
    KtGeoObject* copy = poi->clone();
    copy->setName(tr("Kopie von ") + poi->name());
    copy->setSelected(true);
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->addObject(copy, nullptr);
    // The kind of page decides which signal announces the copy: a changed selection or just a
    // changed object list.
    if (copyAnnouncesSelection())
        manager->sendSigSelectionChanged();
    else
        manager->sendSigObjectListChanged();
    emitUpdate();
}

// --- Position ---

void PointPropertiesPage::slotReturnPressed()
{
    // Positions of the program's regions are east and north: a value of 0 or less is no entry.
    if (widgets.coordWidget->longitude() > 0 && widgets.coordWidget->latitude() > 0)
        slotCoordinatesChanged();
}

void PointPropertiesPage::slotCoordinatesChanged()
{
    if (!poi)
        return;
    const P2D entered(widgets.coordWidget->longitude(), widgets.coordWidget->latitude());
    const P2D geo = poi->geoPosition();
    // Pressing Return on unchanged coordinates stops here, so it leaves no empty undo step. The
    // exact comparison is between the widget's values and the object's own.
    if (entered.x == geo.x && entered.y == geo.y)
        return;
    if (filling)
        poi->setGeoPosition(entered);
    else
        poi->setGeoPositionUndoable(entered);
    emit sigUpdate();
}

void PointPropertiesPage::slotChoosePosition(bool on)
{
    if (!poi)
        return;
    MainWindowServices* services = mainWindowServices();
    if (on) {
        // Sent before picking is switched on: a receiver that ends a running pick would otherwise
        // cancel the one that starts here.
        emit sigResetPickMode();
        if (services)
            services->slotActivatePicking(true);
        picking = true;
    } else {
        if (services)
            services->slotActivatePicking(false);
        picking = false;
    }
}

void PointPropertiesPage::slotProcess2DPickPoint(P2D point)
{
    // Points arriving while this page is not picking are ignored. One press of the button gives
    // one position, since unchecking it below runs slotChoosePosition(false), which clears
    // picking.
    if (!poi || !picking)
        return;
    poi->setMapPositionUndoable(point);
    widgets.choosePositionButton->setChecked(false);
    // The object was given a map position, while the fields show geographic coordinates; they are
    // read back from the object. The 3D case does the same with a local position.
    refreshPosition();
    emitUpdate();
}

void PointPropertiesPage::slotProcess3DPickPoint(P3D point)
{
    if (!poi || !picking)
        return;
    poi->setLocalPositionUndoable(point);
    widgets.choosePositionButton->setChecked(false);
    refreshPosition();
    emitUpdate();
}

// --- Appearance ---

void PointPropertiesPage::slotTransparencyChanged(int percent)
{
    if (!poi)
        return;
    // Turns transparency into opacity: 30 percent gives (100 - 30) / 100 = 0.7, and 100 percent
    // gives 0, fully transparent.
    const float alpha = static_cast<float>((100 - percent) / 100.0);
    if (filling)
        poi->setBackAlpha(BothSigns, alpha);
    else
        poi->setBackAlphaUndoable(BothSigns, alpha);
    emitUpdate();
}

void PointPropertiesPage::slotBorderTypeChanged(int index)
{
    if (!poi)
        return;
    // Entry 0 stores type 0, no border; for any other entry borderTypeOfRand() supplies the
    // number, so the list index is not the stored type.
    poi->setBorderType(BothSigns, index == 0 ? 0 : borderTypeOfRand());
    emitUpdate();
}

void PointPropertiesPage::slotBorderColorChanged()
{
    if (!poi)
        return;
    const RGBAColor colour = colourOf(widgets.borderColorPickFrame);
    if (filling)
        poi->setBorderColor(BothSigns, colour);
    else
        poi->setBorderColorUndoable(BothSigns, colour);
    emitUpdate();
}

void PointPropertiesPage::slotBackColorChanged()
{
    if (!poi)
        return;
    const RGBAColor colour = colourOf(widgets.backColorPickFrame);
    if (filling)
        poi->setFrameColor(BothSigns, colour);
    else
        poi->setFrameColorUndoable(BothSigns, colour);
    emitUpdate();
}

void PointPropertiesPage::slotTextColorChanged()
{
    if (!poi)
        return;
    const RGBAColor colour = colourOf(widgets.textColorPickFrame);
    if (filling)
        poi->setTextColor(BothSigns, colour);
    else
        poi->setTextColorUndoable(BothSigns, colour);
    emitUpdate();
}

void PointPropertiesPage::slotArrowTypeChanged(int index)
{
    if (!poi)
        return;
    poi->setArrowType(index == 0 ? 0 : index == 1 ? 1 : 2);
    emitUpdate();
}

void PointPropertiesPage::slotArrowColorChanged()
{
    if (!poi)
        return;
    const RGBAColor colour = colourOf(widgets.arrowColorPickFrame);
    if (filling)
        poi->setArrowColor(colour);
    else
        poi->setArrowColorUndoable(colour);
    emitUpdate();
}

void PointPropertiesPage::slotArrowLengthChanged(int value)
{
    if (!poi)
        return;
    bool ok = false;
    const double h = poi->height(Sign3D, ok);
    if (!ok) {
        // No 3D sign: nothing to raise; the slider shows the (absent) height again.
        bool known = false;
        widgets.sliderArrowLength->setValue(static_cast<int>(100 * poi->distance(Sign3D, known)));
        return;
    }
    // The reverse of fillArrowHeight: a slider value of 250 on a sign 4 high gives 250 / 100 * 4 =
    // 10.
    const double distance = value / 100.0 * h;
    if (filling)
        poi->setDistance(Sign3D, distance);
    else
        poi->setDistanceUndoable(Sign3D, distance);
    emitUpdate();
}

// Shared by the size sliders: selector names the sign, and value is in percent, so 150 sets the
// factor 1.5.
void PointPropertiesPage::applySize(int selector, int value)
{
    if (!poi)
        return;
    if (filling)
        poi->setScaleFactor(selector, value / 100.0);
    else
        poi->setScaleFactorUndoable(selector, value / 100.0);
    emitUpdate();
}

// --- Text ---

void PointPropertiesPage::slotTextChanged(const QString& text)
{
    if (!poi)
        return;
    // A null string is not the same as an empty one: empty text is stored, while null asks for the
    // field to be filled again from the object.
    if (text.isNull()) {
        bool ok = false;
        widgets.textLineEdit->setText(poi->text(nullTextSource(), ok));
        return;
    }
    if (filling)
        poi->setText(BothSigns, text);
    else
        poi->setTextUndoable(BothSigns, text);
    emitUpdate();
}

void PointPropertiesPage::slotTextChanged()
{
    if (!poi)
        return;
    bool ok = false;
    const QString shown = widgets.textLineEdit->text();
    // Typing has usually stored the text already through textChanged, so the comparison keeps the
    // end of editing from adding another undo step.
    if (shown != poi->text(BothSigns, ok))
        slotTextChanged(shown);
}

void PointPropertiesPage::showColour(QColorPickFrame* field, const RGBAColor& colour, bool ok)
{
    showPathColour(field, colour, ok);
}

int PointPropertiesPage::percentOfAlpha(double alpha, bool ok)
{
    return percentOfPathAlpha(alpha, ok);
}

RGBAColor PointPropertiesPage::colourOf(const QColorPickFrame* field)
{
    return colourOfField(field);
}

// Needs an object, as poi is not tested, and filling must be true: the setters below fire the
// change slots, which would otherwise record undo steps for values merely shown.
void PointPropertiesPage::fillTextLook(int selector)
{
    bool ok = false;
    const QString text = poi->text(selector, ok);
    // Without a value for this selector the field keeps its text. Each getter overwrites ok, so it
    // has to be used before the next one is called.
    if (ok)
        widgets.textLineEdit->setText(text);
    RGBAColor colour = poi->textColor(selector, ok);
    showColour(widgets.textColorPickFrame, colour, ok);
    colour = poi->frameColor(selector, ok);
    showColour(widgets.backColorPickFrame, colour, ok);
    const float alpha = poi->backAlpha(selector, ok);
    widgets.transparencySpinBox->setValue(percentOfAlpha(alpha, ok));
}

// Has the same preconditions as fillTextLook. The look is read from the 3D sign alone, although
// the page's slots write it to both signs; only the sizes are read from each sign.
void PointPropertiesPage::fillSignLook(WinSliderEx* size2D, WinSliderEx* size3D)
{
    bool ok = false;
    const float alpha = poi->backAlpha(Sign3D, ok);
    widgets.transparencySpinBox->setValue(percentOfAlpha(alpha, ok));
    const int border = poi->borderType(Sign3D, ok);
    // setCurrentIndex does not emit highlighted, so filling the two type lists does not run their
    // slots. Any border type other than 0 shows as entry 1.
    if (ok)
        widgets.borderTypeComboBox->setCurrentIndex(border != 0 ? 1 : 0);
    RGBAColor colour = poi->borderColor(Sign3D, ok);
    showColour(widgets.borderColorPickFrame, colour, ok);
    const int arrow = poi->arrowType(ok);
    // Types 0 and 1 are their own index, and any other value, such as 5, shows as entry 2, so the
    // index stays within the list.
    if (ok)
        widgets.arrowTypeComboBox->setCurrentIndex(arrow == 0 || arrow == 1 ? arrow : 2);
    colour = poi->arrowColor(ok);
    showColour(widgets.arrowColorPickFrame, colour, ok);
    fillArrowHeight();
    double size = poi->scaleFactor(Sign2D, ok);
    // A factor of 1.5 shows as 150; a missing sign shows as 0. applySize divides by 100 again.
    size2D->setValue(ok ? static_cast<int>(size * 100) : 0);
    size = poi->scaleFactor(Sign3D, ok);
    size3D->setValue(ok ? static_cast<int>(size * 100) : 0);
}

void PointPropertiesPage::storeSignDefaults(const SignDefaults& keys)
{
    ConfigManager* config = ConfigManager::instance();
    bool ok = false;
    // The members are written although the struct is const, so they must lead to storage outside
    // it, as references do; the caller sets them up to point at the settings of its kind of sign.
    keys.arrow = poi->arrowType(ok);
    keys.border = poi->borderType(Sign2D, ok);
    keys.size3D = poi->scaleFactor(Sign3D, ok);
    // The 2D sign stores twice the size it reports.
    keys.size2D = 2 * poi->scaleFactor(Sign2D, ok);
    keys.distance = poi->distance(Sign3D, ok);
    keys.alpha = poi->backAlpha(Sign2D, ok);
    keys.borderColor = poi->borderColor(Sign2D, ok);
    keys.arrowColor = poi->arrowColor(ok);
    config->setChanged(true);
    config->saveUserSettings(false);
}

void PointPropertiesPage::enableUnlessLocked(const QList<QWidget*>& list, bool locked)
{
    // Works both ways: false enables the whole list again, including widgets disabled for another
    // reason. The entries must not be null, so optional widgets belong in the list only if the
    // page has them.
    for (QWidget* widget : list)
        widget->setEnabled(!locked);
}
