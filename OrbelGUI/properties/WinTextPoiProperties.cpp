/*
 * Builds the page for text points out of shared form sections and ties its two size sliders to the
 * shared size setter. Filling the fields and storing defaults go through helpers of the base
 * class; this class supplies the sliders and the list of config entries. Labels gathered during
 * construction stay in lockedLabels, so that setLocked can switch them together with their fields.
 */
#include "OrbelGUI/properties/WinTextPoiProperties.h"

#include "OrbelGUI/properties/PointPageForm.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinSliderEx.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POI.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

WinTextPoiProperties::WinTextPoiProperties(QWidget* parent, Qt::WindowFlags flags)
    : PointPropertiesPage(parent, flags)
{
    using namespace PointPageForm;
    setObjectName(QStringLiteral("GUI_TextPoiProperties"));
    setWindowTitle(QStringLiteral("TextPoiProperties"));
    PointPageWidgets& w = widgets;
    buildGeneralTab(
        this, w, "textPOITab", tr("Textpunkt"), "pushButton4", tr("Choose a new position for this text point."));
    QGridLayout* grid = addAppearanceTab(w.tab);
    QWidget* tab = grid->parentWidget();
    addTextSection(grid, w, tr("Text:"));
    addBackgroundSection(grid, w, true);
    addBorderSection(grid, w);
    // Only the arrow and size labels are gathered; those of the text, background and border
    // sections do not enter lockedLabels here.
    lockedLabels << addArrowSection(grid, w, tr("Pfeil:"));
    addSection(grid, tr("Objektgröße:"));
    textPointSize2DSlider = sliderField(tab, "textPointSize2DSlider", 10, 200, false);
    lockedLabels << addField(grid, tr("2D:"), textPointSize2DSlider);
    textPointSize3DSlider = sliderField(tab, "textPointSize3DSlider", 1, 10000, true);
    lockedLabels << addField(grid, tr("3D:"), textPointSize3DSlider);
    addDefaultsRow(grid, w);
    w.firstAppearanceField = w.textLineEdit;

    // Runs once the sections exist, since connecting needs the finished widgets. The two size
    // sliders belong to this class and get their connections separately.
    connectFields();
    connect(textPointSize2DSlider, &WinSliderEx::valueChanged, this, &WinTextPoiProperties::slotTextPointSize2DChanged);
    connect(textPointSize3DSlider, &WinSliderEx::valueChanged, this, &WinTextPoiProperties::slotTextPointSize3DChanged);
    w.tab->setCurrentIndex(1);
}

void WinTextPoiProperties::fillAppearanceTab()
{
    // Filling can be asked for while no point is shown; the fields then keep their contents.
    if (!poi)
        return;
    fillTextLook(Sign3D);
    fillSignLook(textPointSize2DSlider, textPointSize3DSlider);
}

void WinTextPoiProperties::setLocked(bool locked)
{
    // A control missing from this list is not touched by the call, so a new field that the lock
    // should cover has to be added here, and its label to lockedLabels.
    enableUnlessLocked(
        QList<QWidget*> { widgets.linkLineEdit, widgets.linkPushButton, widgets.choosePositionButton,
            widgets.textLineEdit, widgets.textColorPickFrame, widgets.transparencySpinBox, widgets.backColorPickFrame,
            widgets.borderTypeComboBox, widgets.borderColorPickFrame, widgets.arrowTypeComboBox,
            widgets.arrowColorPickFrame, widgets.sliderArrowLength, textPointSize2DSlider, textPointSize3DSlider }
            + lockedLabels,
        locked);
}

void WinTextPoiProperties::storeDefaults()
{
    ConfigManager* config = ConfigManager::instance();
    bool ok = false;
    // The background of a text point is held as its frame colour, so frameColor supplies
    // textPoiBackColor.
    config->textPoiBackColor = poi->frameColor(Sign2D, ok);
    config->textPoiTextColor = poi->textColor(Sign2D, ok);
    // The entries are matched by position: the 3D size stands before the 2D size, the reverse of
    // the slider order in fillSignLook.
    storeSignDefaults({ config->textPoiArrow, config->textPoiBorder, config->textPoiSize3D, config->textPoiSize2D,
        config->textPoiDistance, config->textPoiAlpha, config->textPoiBorderColor, config->textPoiArrowColor });
}

void WinTextPoiProperties::slotTextPointSize2DChanged(int value)
{
    applySize(Sign2D, value);
}

void WinTextPoiProperties::slotTextPointSize3DChanged(int value)
{
    applySize(Sign3D, value);
}
