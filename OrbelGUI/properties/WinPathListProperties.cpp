/*
 * Builds a form for the shared look of several lines and areas, fills it from a list and writes
 * edits back to every listed line. setObjects compares all lines with the first and shows a common
 * value or a mixed field. User edits arrive through the slots, which pass beginChange before they
 * change the lines and, except for the lock, emit sigUpdate. While fields are being filled the
 * flag filling is true, so the signals this causes can be told from user input. The width field
 * works in percent and is converted by each line's draw type in both directions.
 */
#include "OrbelGUI/properties/WinPathListProperties.h"

#include "OrbelGUI/pathtools/PathPageValues.h"
#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/properties/ListPageLock.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinSpinBox.h"
#include "geoobjects/path/Path.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QScopedValueRollback>

#include <cmath>

namespace {
// Index for both views, given to the getters as well as the setters here.
constexpr int lineListBoth = 2;

// Includes alpha, so lines whose colours differ in alpha alone show a mixed field.
bool sameLineColour(const RGBAColor& a, const RGBAColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The label belongs to the parent widget, which deletes it, so callers need not keep the pointer.
QLabel* lineListLabel(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}
} // namespace

WinPathListProperties::WinPathListProperties(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(QStringLiteral("GUI_PathListProperties"));
    setWindowTitle(tr("Linienliste"));
    setMaximumWidth(330);
    auto* grid = new QGridLayout(this);
    typeValueLabel = lineListLabel(tr("Liste von Linien / Flächen"), this, true);
    typeValueLabel->setObjectName(QStringLiteral("typeValueLabel"));
    grid->addWidget(typeValueLabel, 0, 0, 1, 2);
    lockButton = new WinLockButton(this);
    lockButton->setObjectName(QStringLiteral("lockButton"));
    lockButton->setCheckable(true);
    lockButton->setFixedSize(25, 25);
    lockButton->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/unlocked.png")));
    lockButton->setToolTip(tr("Vor Verschieben schützen."));
    grid->addWidget(lockButton, 0, 2);
    grid->addWidget(lineListLabel(tr("Linienzüge bzw. Fläche:"), this, true), 1, 0, 1, 3);
    grid->addWidget(lineListLabel(tr("Transparenz:"), this), 2, 0);
    transparencySpinBox = new WinSpinBox(this);
    transparencySpinBox->setObjectName(QStringLiteral("transparencySpinBox"));
    transparencySpinBox->setAlignment(Qt::AlignRight);
    transparencySpinBox->setRange(0, 100);
    transparencySpinBox->setSuffix(QStringLiteral(" %"));
    grid->addWidget(transparencySpinBox, 2, 1);
    grid->addWidget(lineListLabel(tr("Farbe:"), this), 3, 0);
    pathColorPickFrame = new QColorPickFrame(this, "pathColorPickFrame");
    pathColorPickFrame->setFixedSize(20, 20);
    grid->addWidget(pathColorPickFrame, 3, 1);
    grid->addWidget(lineListLabel(tr("Breite:"), this), 4, 0);
    spinWidth = new WinSpinBox(this);
    spinWidth->setObjectName(QStringLiteral("spinWidth"));
    spinWidth->setAlignment(Qt::AlignRight);
    // These limits match the constants 20 and 230 in widthFactorOf and widthPercentOf; changing
    // one side alone would shift the factors at the ends of the range.
    spinWidth->setRange(20, 250);
    spinWidth->setSingleStep(10);
    spinWidth->setSuffix(QStringLiteral(" % "));
    spinWidth->setValue(100);
    grid->addWidget(spinWidth, 4, 1);
    grid->addWidget(lineListLabel(tr("(20%-250%)"), this), 4, 2);
    grid->addWidget(lineListLabel(tr("Punkte:"), this, true), 5, 0, 1, 3);
    grid->addWidget(lineListLabel(tr("Punktfarbe:"), this), 6, 0);
    waypointColorPickFrame = new QColorPickFrame(this, "waypointColorPickFrame");
    waypointColorPickFrame->setFixedSize(20, 20);
    grid->addWidget(waypointColorPickFrame, 6, 1);
    grid->addWidget(lineListLabel(tr("Markierungsfarbe:"), this), 7, 0);
    markingColorPickFrame = new QColorPickFrame(this, "markingColorPickFrame");
    markingColorPickFrame->setFixedSize(20, 20);
    grid->addWidget(markingColorPickFrame, 7, 1);
    // The empty row below the last field takes the spare height.
    grid->setRowStretch(8, 1);

    // Connected last, so that the range and the starting value of 100 set above do not run
    // slotSpinWidth.
    connect(lockButton, &WinLockButton::clicked, this, &WinPathListProperties::slotButtonLocked);
    connect(transparencySpinBox, QOverload<int>::of(&WinSpinBox::valueChanged), this,
        &WinPathListProperties::slotSpinAlpha);
    connect(pathColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPathListProperties::slotColorBack);
    connect(spinWidth, QOverload<int>::of(&WinSpinBox::valueChanged), this, &WinPathListProperties::slotSpinWidth);
    connect(waypointColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPathListProperties::slotColorPoints);
    connect(markingColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPathListProperties::slotColorMarker);
}

// Maps 20 to 250 % onto t from 0 to 1 and then onto the draw type's range: 0.2 to 2.5 for type 5,
// 0.5 to 2.5 for the others. For type 5 the percentage is the factor itself, 100 % being 1.0; for
// the others 100 % is about 1.196.
double WinPathListProperties::widthFactorOf(int percent, int drawType)
{
    const float t = static_cast<float>(percent - 20) / 230.0f;
    return drawType == 5 ? t * 2.3f + 0.2f : t * 2.0 + 0.5;
}

// Inverse of widthFactorOf, not rounded or limited: outside type 5, factor 1.5 gives t = 0.5 and
// 135 %, while factor 0.3 gives t = -0.1 and -3 %.
double WinPathListProperties::widthPercentOf(double widthFactor, int drawType)
{
    const double t = drawType == 5 ? (widthFactor - 0.2) / 2.3 : (widthFactor - 0.5) * 0.5;
    return t * 230 + 20;
}

void WinPathListProperties::setObjects(const QList<Path*>& lines)
{
    list = lines;
    // Ends the current row of changes, so the first edit of the new list is recorded separately.
    // An empty list then returns with the fields unchanged.
    undo.reset();
    if (list.isEmpty())
        return;
    Path* first = list.first();
    bool ok = false;
    const bool locked = first->isLocked();
    const float alpha = first->alpha(lineListBoth, ok);
    const RGBAColor colour = first->pathColor(lineListBoth, ok);
    // Widths are compared in percent, not as factors, so a type 5 line at 1.0 and another at about
    // 1.196 both count as 100 %.
    const double width = widthPercentOf(first->widthFactor(), first->drawType());
    const RGBAColor points = first->pointColor(lineListBoth, ok);
    const RGBAColor marking = first->markingColor(lineListBoth, ok);
    bool sameLock = true, sameAlpha = true, sameColour = true, sameWidth = true, samePoints = true, sameMarking = true;
    for (Path* line : list) {
        sameLock = sameLock && line->isLocked() == locked;
        sameAlpha = sameAlpha && line->alpha(lineListBoth, ok) == alpha;
        sameColour = sameColour && sameLineColour(line->pathColor(lineListBoth, ok), colour);
        // Widths compare by their share of the draw type's range (t, 0.001 apart).
        sameWidth = sameWidth && std::abs(widthPercentOf(line->widthFactor(), line->drawType()) - width) / 230 <= 0.001;
        samePoints = samePoints && sameLineColour(line->pointColor(lineListBoth, ok), points);
        sameMarking = sameMarking && sameLineColour(line->markingColor(lineListBoth, ok), marking);
    }
    // Needed from here on, since the code above only reads the lines. Without it the setValue
    // calls would look like user edits and write rounded values back.
    QScopedValueRollback<bool> guard(filling, true);
    showListLock(lockButton, sameLock, locked);
    if (sameAlpha)
        transparencySpinBox->setValue(static_cast<int>(std::lround(100 - 100 * alpha)));
    else
        transparencySpinBox->setMixed();
    if (sameColour)
        showPathColour(pathColorPickFrame, colour, true);
    else
        pathColorPickFrame->setMixed();
    if (sameWidth)
        spinWidth->setValue(static_cast<int>(std::lround(width)));
    else
        spinWidth->setMixed();
    if (samePoints)
        showPathColour(waypointColorPickFrame, points, true);
    else
        waypointColorPickFrame->setMixed();
    if (sameMarking)
        showPathColour(markingColorPickFrame, marking, true);
    else
        markingColorPickFrame->setMixed();
}

bool WinPathListProperties::beginChange(int property, const char* name, bool mixed)
{
    // The property numbers differ from slot to slot, so that repeated changes of one property can
    // share an undo step. A false result means the slot must not touch the lines.
    return undo.begin(filling, mixed, property, tr(name));
}

void WinPathListProperties::slotButtonLocked(bool locked)
{
    if (!beginChange(1, "Geschützt-Status", lockButton->isMixed()))
        return;
    for (Path* line : list)
        line->setLocked(locked);
}

void WinPathListProperties::slotSpinAlpha(int percent)
{
    if (!beginChange(2, "Transparenz", transparencySpinBox->isMixed()))
        return;
    // Reverses the display: 25 % becomes alpha 0.75, the same for every line.
    const float alpha = static_cast<float>(100 - percent) / 100.0f;
    for (Path* line : list)
        line->setAlpha(lineListBoth, alpha);
    emit sigUpdate();
}

void WinPathListProperties::slotColorBack()
{
    if (!beginChange(3, "Hintergrundfarbe", pathColorPickFrame->isMixed()))
        return;
    for (Path* line : list)
        line->setPathColor(lineListBoth, colourOfField(pathColorPickFrame));
    emit sigUpdate();
}

void WinPathListProperties::slotSpinWidth(int percent)
{
    if (!beginChange(4, "Breite", spinWidth->isMixed()))
        return;
    // The factor is worked out per line, so a mixed list gets one percentage but different
    // factors: 20 % is 0.2 for type 5 and 0.5 for the others.
    for (Path* line : list)
        line->setWidthFactor(widthFactorOf(percent, line->drawType()));
    emit sigUpdate();
}

void WinPathListProperties::slotColorPoints()
{
    if (!beginChange(5, "Punktfarbe", waypointColorPickFrame->isMixed()))
        return;
    for (Path* line : list)
        line->setPointColor(lineListBoth, colourOfField(waypointColorPickFrame));
    emit sigUpdate();
}

void WinPathListProperties::slotColorMarker()
{
    // The field's mixed state is read before the lines are changed and passed on with the property
    // number.
    if (!beginChange(6, "Markierungsfarbe", markingColorPickFrame->isMixed()))
        return;
    for (Path* line : list)
        line->setMarkingColor(lineListBoth, colourOfField(markingColorPickFrame));
    emit sigUpdate();
}
