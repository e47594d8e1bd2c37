/*
 * Turns lengths, colours and alphas of objects into the text, colour and percentage that the pages
 * show, and a field's colour back into an object colour.
 */
#include "OrbelGUI/pathtools/PathPageValues.h"

#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "geometry/meshes/RGBAColor.h"

#include <QLabel>

#include <cmath>

void showPathLength(double length, QLabel* value, QLabel* unit)
{
    if (length < 1000) {
        value->setText(QString::asprintf("%.3f", length));
        unit->setText(QStringLiteral("m"));
    } else {
        value->setText(QString::asprintf("%.1f", length / 1000));
        unit->setText(QStringLiteral("km"));
    }
}

void showPathColour(QColorPickFrame* field, const RGBAColor& colour, bool ok)
{
    if (!ok || !field)
        return;
    const auto channel = [](float c) { return static_cast<int>(c * 255 + 0.5); };
    field->setColor(QColor(channel(colour.r), channel(colour.g), channel(colour.b), 255));
}

int percentOfPathAlpha(double alpha, bool ok)
{
    // An alpha of 0.25 gives 75. A fully opaque object gives 0, as does an unreported alpha or one
    // outside the range, so 0 does not tell these cases apart.
    return ok && alpha >= 0 && alpha <= 1 ? static_cast<int>(std::floor((1 - alpha) * 100 + 0.5)) : 0;
}

RGBAColor colourOfField(const QColorPickFrame* field)
{
    const QColor colour = field->color();
    return makeRGBAColor(colour.red(), colour.green(), colour.blue());
}
