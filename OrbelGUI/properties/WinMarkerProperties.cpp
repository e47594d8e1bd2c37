/*
 * Builds the marker page and translates between its widgets and the 2D sign of the current object.
 * The constructor creates the fields and connects them, fillAppearanceTab() reads the object into
 * them, and the slots write user changes back. Marker types and combo box indexes are the same
 * numbers, 0 to 3, and both directions rely on that.
 */
#include "OrbelGUI/properties/WinMarkerProperties.h"

#include "OrbelGUI/properties/PointPageForm.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinSliderEx.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POI.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

WinMarkerProperties::WinMarkerProperties(QWidget* parent, Qt::WindowFlags flags)
    : PointPropertiesPage(parent, flags)
{
    using namespace PointPageForm;
    setObjectName(QStringLiteral("GUI_MarkerProperties"));
    setWindowTitle(QStringLiteral("MarkerProperties"));
    PointPageWidgets& w = widgets;
    buildGeneralTab(this, w, "markerPOITab", tr("Markierung"), "pushButton4", QString());
    w.openLinkButton->setToolTip(tr("Verknüpfung öffnen."));
    w.linkLabel->setObjectName(QStringLiteral("linkTextLabel"));
    QGridLayout* grid = addAppearanceTab(w.tab);
    QWidget* tab = grid->parentWidget();
    addSection(grid, tr("Marker:"))->setObjectName(QStringLiteral("txtMarker"));
    markerTypeComboBox = new QComboBox(tab);
    markerTypeComboBox->setObjectName(QStringLiteral("markerTypeComboBox"));
    // Both arrays are read with the same index, and that index is also the marker type: "Kreis" is
    // entry 2 and is stored as type 2. Reordering the entries would change what existing objects
    // show.
    const char* const icons[] = { "MarkerRectangle", "MarkerPlus", "MarkerCircle", "MarkerTriangle" };
    const QString names[] = { tr("Rechteck"), tr("Plus"), tr("Kreis"), tr("Dreieck") };
    for (int i = 0; i < 4; ++i)
        markerTypeComboBox->addItem(
            QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/%1.png").arg(QLatin1String(icons[i]))), names[i]);
    addField(grid, tr("Typ:"), markerTypeComboBox);
    w.transparencySpinBox = transparencyField(tab);
    addField(grid, tr("Transparenz:"), w.transparencySpinBox);
    frameColorPickFrame = colourField(tab, "frameColorPickFrame");
    // The marker's colour is the background colour of its sign.
    w.backColorPickFrame = frameColorPickFrame;
    addField(grid, tr("Farbe:"), frameColorPickFrame)->setObjectName(QStringLiteral("markerColorTextLabel"));
    addBorderSection(grid, w);
    addSection(grid, tr("Objektgröße:"));
    markerPointSize2DSlider = sliderField(tab, "markerPointSize2DSlider", 10, 200, false);
    addField(grid, tr("2D:"), markerPointSize2DSlider);
    addDefaultsRow(grid, w);
    w.firstAppearanceField = markerTypeComboBox;

    connectFields();
    // Qt emits highlighted() when the user moves over an entry in the open list, not on
    // setCurrentIndex(). So filling the page does not write the type back, and
    // slotMarkerTypeChanged() needs no test of filling.
    connect(markerTypeComboBox, QOverload<int>::of(&QComboBox::highlighted), this,
        &WinMarkerProperties::slotMarkerTypeChanged);
    connect(
        markerPointSize2DSlider, &WinSliderEx::valueChanged, this, &WinMarkerProperties::slotMarkerPointSize2DChanged);
    w.tab->setCurrentIndex(0);
}

void WinMarkerProperties::fillAppearanceTab()
{
    if (!poi)
        return;
    bool ok = false;
    const int type = poi->markerType(ok);
    // A type outside 1 to 3 shows as entry 0, "Rechteck"; type 5 does, for example. If the object
    // reports no type, the combo box keeps its previous entry.
    if (ok)
        markerTypeComboBox->setCurrentIndex(type >= 1 && type <= 3 ? type : 0);
    // ok is shared by the getters below and holds the result of the latest call only, so each
    // value has to reach its widget before the next getter runs.
    RGBAColor colour = poi->frameColor(Sign2D, ok);
    showColour(frameColorPickFrame, colour, ok);
    const float alpha = poi->backAlpha(Sign2D, ok);
    widgets.transparencySpinBox->setValue(percentOfAlpha(alpha, ok));
    const int border = poi->borderType(Sign2D, ok);
    // The page tells only border from no border: types 1 and 2 both select entry 1.
    if (ok)
        widgets.borderTypeComboBox->setCurrentIndex(border != 0 ? 1 : 0);
    colour = poi->borderColor(Sign2D, ok);
    showColour(widgets.borderColorPickFrame, colour, ok);
    const double size = poi->scaleFactor(Sign2D, ok);
    // The cast drops the fraction, so scale 0.756 shows as 75. A size that is not reported sets
    // the slider to 0.
    markerPointSize2DSlider->setValue(ok ? static_cast<int>(size * 100) : 0);
}

void WinMarkerProperties::setLocked(bool locked)
{
    enableUnlessLocked(
        { widgets.linkLineEdit, widgets.linkPushButton, markerTypeComboBox, widgets.transparencySpinBox,
            frameColorPickFrame, widgets.borderTypeComboBox, widgets.borderColorPickFrame, markerPointSize2DSlider },
        locked);
}

void WinMarkerProperties::storeDefaults()
{
    ConfigManager* config = ConfigManager::instance();
    bool ok = false;
    // Needs a current object. Values are stored whether or not the getters report them through ok.
    config->markerBorderColor = poi->borderColor(Sign2D, ok);
    config->markerBackColor = poi->frameColor(Sign2D, ok);
    // Twice the sign's scale is stored: scale 0.75 becomes a default of 1.5.
    config->markerSize = 2 * poi->scaleFactor(Sign2D, ok);
    config->markerAlpha = poi->backAlpha(Sign2D, ok);
    config->markerType = poi->markerType(ok);
    config->markerBorder = poi->borderType(Sign2D, ok);
    config->setChanged(true);
    config->saveUserSettings(false);
}

void WinMarkerProperties::slotMarkerTypeChanged(int index)
{
    if (!poi)
        return;
    // Indexes outside 1 to 3, such as the -1 of an empty selection, are stored as type 0.
    poi->setMarkerType(index >= 1 && index <= 3 ? index : 0);
    emitUpdate();
}

void WinMarkerProperties::slotFrameColorChanged()
{
    // The shared slot serves here because the constructor has made backColorPickFrame and
    // frameColorPickFrame the same widget.
    slotBackColorChanged();
}

void WinMarkerProperties::slotMarkerPointSize2DChanged(int value)
{
    applySize(Sign2D, value);
}
