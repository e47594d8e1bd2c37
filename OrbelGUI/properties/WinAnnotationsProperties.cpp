/*
 * Builds the annotation page and moves values between its widgets and the 2D sign of the current
 * object. The constructor lets the form helpers create the widgets and then connects them; the
 * overrides fill the appearance tab, lock the fields and store the defaults for the base class. A
 * slider move goes the other way, through applySize() to the object.
 */
#include "OrbelGUI/properties/WinAnnotationsProperties.h"

#include "OrbelGUI/properties/PointPageForm.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinSliderEx.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POI.h"
#include "searchrouting/windows/WinCoordinateWidget.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

WinAnnotationsProperties::WinAnnotationsProperties(QWidget* parent, Qt::WindowFlags flags)
    : PointPropertiesPage(parent, flags)
{
    using namespace PointPageForm;
    setObjectName(QStringLiteral("GUI_AnnotationsProperties"));
    setWindowTitle(QStringLiteral("AnnotationsProperties"));
    PointPageWidgets& w = widgets;
    buildGeneralTab(
        this, w, "annotationsPOITab", tr("Beschriftung"), "pushButton4", tr("Die Fläche in der 2D-Karte fokusieren"));
    w.tab->setToolTip(tr("Verknüpfung öffnen."));
    w.coordWidget->setMinimumHeight(40);
    QGridLayout* grid = addAppearanceTab(w.tab);
    QWidget* tab = grid->parentWidget();
    addTextSection(grid, w, tr("Beschriftung:"));
    addBackgroundSection(grid, w, true);
    addSection(grid, tr("Objektgröße:"));
    annotationsSize2DSlider = sliderField(tab, "annotationsSize2DSlider", 1, 5000, true);
    addField(grid, tr("2D:"), annotationsSize2DSlider);
    addDefaultsRow(grid, w);
    w.firstAppearanceField = w.textLineEdit;

    // Runs after the form calls because connectFields() works on the pointers they have put into
    // widgets; a shared field made later would stay unconnected.
    connectFields();
    connect(annotationsSize2DSlider, &WinSliderEx::valueChanged, this,
        &WinAnnotationsProperties::slotAnnotationsSize2DChanged);
    w.tab->setCurrentIndex(0);
}

void WinAnnotationsProperties::fillAppearanceTab()
{
    if (!poi)
        return;
    fillTextLook(Sign2D);
    bool ok = false;
    const double size = poi->scaleFactor(Sign2D, ok);
    // Scale 1.0 is slider value 100. Adding 0.5 before the cast rounds to the nearest step: 0.29 *
    // 100 comes out just below 29 in floating point and would otherwise show as 28.
    annotationsSize2DSlider->setValue(ok ? static_cast<int>(size * 100 + 0.5) : 0);
}

void WinAnnotationsProperties::setLocked(bool locked)
{
    enableUnlessLocked({ widgets.linkLineEdit, widgets.linkPushButton, widgets.textLineEdit, widgets.textColorPickFrame,
                           widgets.transparencySpinBox, widgets.backColorPickFrame, annotationsSize2DSlider },
        locked);
}

void WinAnnotationsProperties::storeDefaults()
{
    ConfigManager* config = ConfigManager::instance();
    bool ok = false;
    // Needs a current object. The getters' ok is not looked at, so whatever they return becomes
    // the default.
    config->annotationsColor = poi->textColor(Sign2D, ok);
    config->annotationsBackColor = poi->frameColor(Sign2D, ok);
    config->annotationsAlpha = poi->backAlpha(Sign2D, ok);
    // The default holds twice the sign's scale: an annotation at scale 0.5 is stored as 1.0.
    config->annotationsSize = 2 * poi->scaleFactor(Sign2D, ok);
    config->setChanged(true);
    config->saveUserSettings(false);
}

void WinAnnotationsProperties::slotAnnotationsSize2DChanged(int value)
{
    applySize(Sign2D, value);
}
