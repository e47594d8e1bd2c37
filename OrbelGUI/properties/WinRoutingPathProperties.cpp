/*
 * Turns the base line page into one for routing lines without building a form of its own: the
 * constructor relabels the selection length row, and fillLengths writes the stored route point
 * count into it. Point adding is handed on to an installed callback. slotDefine writes the look of
 * the current line to the user settings as defaults for routing lines.
 */
#include "OrbelGUI/properties/WinRoutingPathProperties.h"

#include "OrbelGUI/pathtools/PathPageValues.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/path/Path.h"

#include <QLabel>

WinRoutingPathProperties::WinRoutingPathProperties(QWidget* parent)
    : WinPathProperties(parent)
{
    setObjectName(QStringLiteral("winRoutingPathProperties"));
    ui.typeValueLabel->setText(tr("Routing"));
    ui.label->setText(tr("Anzahl der Routing Punkte:"));
    // An alias of the base form's label, not a second widget: whatever writes selectionLengthValue
    // overwrites the count.
    routingPointsCount = ui.selectionLengthValue;
    routingPointsCount->setObjectName(QStringLiteral("routingPointsCount"));
    routingPointsCount->setText(QStringLiteral("0"));
    ui.selectionLengthUnit->hide();
}

void WinRoutingPathProperties::fillLengths()
{
    Path* line = currentPath();
    if (!line)
        return;
    showPathLength(line->length(), ui.pathLengthValue, ui.pathLengthUnit);
    routingPointsCount->setText(QString::number(line->routingPointCount()));
}

void WinRoutingPathProperties::activatePathCreation(bool on)
{
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (routePointAdding)
        routePointAdding(on);
}

void WinRoutingPathProperties::slotDefine()
{
    Path* line = currentPath();
    if (!line)
        return;
    ConfigManager* config = ConfigManager::instance();
    // The three colours come from the page's fields, while alpha and width below are read from the
    // line itself.
    config->routingPathColor1 = colourOfField(ui.pathColorPickFrame);
    config->routingPathColor2 = colourOfField(ui.waypointColorPickFrame);
    config->routingPathColor3 = colourOfField(ui.markingColorPickFrame);
    bool ok = false;
    config->routingPathAlpha = line->alpha(0, ok);
    config->routingPathWidth = line->widthFactor();
    config->setChanged(true);
    config->saveUserSettings(false);
}
