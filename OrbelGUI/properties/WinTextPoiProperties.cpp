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

WinTextPoiProperties::WinTextPoiProperties(QWidget* parent, Qt::WindowFlags flags) : PointPropertiesPage(parent, flags)
{
    using namespace PointPageForm;
    setObjectName(QStringLiteral("GUI_TextPoiProperties"));
    setWindowTitle(QStringLiteral("TextPoiProperties"));
    PointPageWidgets& w = widgets;
    buildGeneralTab(this, w, "textPOITab", tr("Textpunkt"), "pushButton4",
                    tr("Choose a new position for this text point."));
    QGridLayout* grid = addAppearanceTab(w.tab);
    QWidget* tab = grid->parentWidget();
    addSection(grid, tr("Text:"));
    w.textLineEdit = new QLineEdit(tab);
    w.textLineEdit->setObjectName(QStringLiteral("textLineEdit"));
    addField(grid, tr("Text:"), w.textLineEdit);
    w.textColorPickFrame = colourField(tab, "textColorPickFrame");
    addField(grid, tr("Farbe:"), w.textColorPickFrame);
    addSection(grid, tr("Hintergrund:"));
    w.transparencySpinBox = transparencyField(tab);
    addField(grid, tr("Transparenz:"), w.transparencySpinBox);
    w.backColorPickFrame = colourField(tab, "backColorPickFrame");
    addField(grid, tr("Farbe:"), w.backColorPickFrame);
    addSection(grid, tr("Rand:"));
    w.borderTypeComboBox = borderList(tab);
    addField(grid, tr("Typ:"), w.borderTypeComboBox);
    w.borderColorPickFrame = colourField(tab, "borderColorPickFrame");
    addField(grid, tr("Farbe:"), w.borderColorPickFrame);
    addSection(grid, tr("Pfeil:"));
    w.arrowTypeComboBox = arrowList(tab);
    addField(grid, tr("Typ:"), w.arrowTypeComboBox);
    w.arrowColorPickFrame = colourField(tab, "arrowColorPickFrame");
    addField(grid, tr("Farbe:"), w.arrowColorPickFrame);
    w.sliderArrowLength = sliderField(tab, "sliderArrowLength", 0, 10000, true);
    lockedLabels << addField(grid, tr("Höhe:"), w.sliderArrowLength);
    addSection(grid, tr("Objektgröße:"));
    textPointSize2DSlider = sliderField(tab, "textPointSize2DSlider", 10, 200, false);
    lockedLabels << addField(grid, tr("2D:"), textPointSize2DSlider);
    textPointSize3DSlider = sliderField(tab, "textPointSize3DSlider", 1, 10000, true);
    lockedLabels << addField(grid, tr("3D:"), textPointSize3DSlider);
    addDefaultsRow(grid, w);
    w.firstAppearanceField = w.textLineEdit;

    connectFields();
    connect(textPointSize2DSlider, &WinSliderEx::valueChanged, this, &WinTextPoiProperties::slotTextPointSize2DChanged);
    connect(textPointSize3DSlider, &WinSliderEx::valueChanged, this, &WinTextPoiProperties::slotTextPointSize3DChanged);
    w.tab->setCurrentIndex(1);
}

void WinTextPoiProperties::fillAppearanceTab()
{
    if (!poi)
        return;
    bool ok = false;
    const QString text = poi->text(Sign3D, ok);
    if (ok)
        widgets.textLineEdit->setText(text);
    RGBAColor colour = poi->textColor(Sign3D, ok);
    showColour(widgets.textColorPickFrame, colour, ok);
    colour = poi->frameColor(Sign3D, ok);
    showColour(widgets.backColorPickFrame, colour, ok);
    const float alpha = poi->backAlpha(Sign3D, ok);
    widgets.transparencySpinBox->setValue(percentOfAlpha(alpha, ok));
    const int border = poi->borderType(Sign3D, ok);
    if (ok)
        widgets.borderTypeComboBox->setCurrentIndex(border != 0 ? 1 : 0);
    colour = poi->borderColor(Sign3D, ok);
    showColour(widgets.borderColorPickFrame, colour, ok);
    const int arrow = poi->arrowType(ok);
    if (ok)
        widgets.arrowTypeComboBox->setCurrentIndex(arrow == 0 || arrow == 1 ? arrow : 2);
    colour = poi->arrowColor(ok);
    showColour(widgets.arrowColorPickFrame, colour, ok);
    fillArrowHeight();
    double size = poi->scaleFactor(Sign2D, ok);
    textPointSize2DSlider->setValue(ok ? static_cast<int>(size * 100) : 0);
    size = poi->scaleFactor(Sign3D, ok);
    textPointSize3DSlider->setValue(ok ? static_cast<int>(size * 100) : 0);
}

void WinTextPoiProperties::setLocked(bool locked)
{
    QList<QWidget*> list{widgets.linkLineEdit, widgets.linkPushButton, widgets.choosePositionButton,
                         widgets.textLineEdit, widgets.textColorPickFrame, widgets.transparencySpinBox,
                         widgets.backColorPickFrame, widgets.borderTypeComboBox, widgets.borderColorPickFrame,
                         widgets.arrowTypeComboBox, widgets.arrowColorPickFrame, widgets.sliderArrowLength,
                         textPointSize2DSlider, textPointSize3DSlider};
    list += lockedLabels;
    for (QWidget* widget : list)
        widget->setEnabled(!locked);
}

void WinTextPoiProperties::storeDefaults()
{
    ConfigManager* config = ConfigManager::instance();
    bool ok = false;
    config->textPoiArrow = poi->arrowType(ok);
    config->textPoiBorder = poi->borderType(Sign2D, ok);
    config->textPoiSize3D = poi->scaleFactor(Sign3D, ok);
    config->textPoiSize2D = 2 * poi->scaleFactor(Sign2D, ok);
    config->textPoiDistance = poi->distance(Sign3D, ok);
    config->textPoiAlpha = poi->backAlpha(Sign2D, ok);
    config->textPoiBorderColor = poi->borderColor(Sign2D, ok);
    config->textPoiArrowColor = poi->arrowColor(ok);
    config->textPoiBackColor = poi->frameColor(Sign2D, ok);
    config->textPoiTextColor = poi->textColor(Sign2D, ok);
    config->setChanged(true);
    config->saveUserSettings(false);
}

void WinTextPoiProperties::slotTextPointSize2DChanged(int value)
{
    applySize(Sign2D, value);
}

void WinTextPoiProperties::slotTextPointSize3DChanged(int value)
{
    applySize(Sign3D, value);
}
