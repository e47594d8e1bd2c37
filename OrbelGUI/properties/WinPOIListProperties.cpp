/*
 * Builds a form for the shared properties of several point objects, fills it from a list and
 * writes edits back to the whole list. setObjects keeps the pointers, sorts the objects into kinds
 * to enable the fitting fields, and shows either the common value or a mixed field. A field's
 * signal runs its slot, which first asks beginChange, then converts the value where needed, sets
 * it on the objects and, except for the lock, emits sigUpdate. While setObjects runs, filling is
 * true, so signals set off by the filling reach beginChange with that flag. The static size
 * conversions have to stay inverse pairs, or a size would jump when the list is shown again.
 */
#include "OrbelGUI/properties/WinPOIListProperties.h"

#include "OrbelGUI/pathtools/PathPageValues.h"
#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/properties/ListPageLock.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinComboBox.h"
#include "OrbelGUI/properties/widgets/WinSpinBox.h"
#include "geoobjects/poi/POI.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QScopedValueRollback>

#include <cmath>

namespace {
// Index given to setters that write both views at once; single views use 0 for 2D and 1 for 3D, as
// in the scale factor calls.
constexpr int pointListBoth = 2;
// Each kind is a bit of its own, so setObjects can OR the kinds of a list together: a picture and
// a marker give 1 | 4 = 5. NoPointListKind adds no bit and leaves the result as it was.
enum PointListKind {
    NoPointListKind = 0,
    PicturePointListKind = 1,
    TextPointListKind = 2,
    MarkerPointListKind = 4,
    AnnotationPointListKind = 8
};

// The order of the tests decides. Draw type 0 or 1 in either view settles picture or text before
// the 2D type is tested for 2 and 3: 2D type 2 with 3D type 1 is a text, with 3D type 4 a marker.
int pointListKindOf(const POI* poi)
{
    const int u = poi->drawType2D();
    const int v = poi->drawType3D();
    return u == 0 || v == 0 ? PicturePointListKind
        : u == 1 || v == 1  ? TextPointListKind
        : u == 2            ? MarkerPointListKind
        : u == 3            ? AnnotationPointListKind
                            : NoPointListKind;
}

// Alpha counts as well: colours that differ in alpha alone leave the field mixed.
bool samePointColour(const RGBAColor& a, const RGBAColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Distance as a percentage of the height, both read for 3D: distance 50 at height 200 gives 25.
// The floor of 0.0001 keeps a height of zero from dividing by zero.
double pointListHeightValue(const POI* poi)
{
    bool ok = false;
    const double h = std::max(static_cast<double>(poi->height(1, ok)), 0.0001);
    return poi->distance(1, ok) / h * 100;
}

// The shared list position, or mixed; a list still mixed from before loses its blank entry first.
void showPointListType(WinComboBox* list, bool shared, int type)
{
    if (shared) {
        if (list->isMixed())
            list->slotValueChanged(1);
        // The count is read after the blank entry has gone, so it covers real entries alone. A
        // type past the end shows as the last entry: type 5 in the list of four markers selects
        // index 3.
        list->setCurrentIndex(std::min(type, list->count() - 1));
    } else {
        list->setMixed();
    }
}
} // namespace

WinPOIListProperties::WinPOIListProperties(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(QStringLiteral("GUI_POIListProperties"));
    setWindowTitle(tr("Punktliste"));
    setMaximumWidth(330);
    auto* grid = new QGridLayout(this);
    const auto label = [this](const char* name, const QString& text, bool bold = false) {
        auto* made = new QLabel(text, this);
        made->setObjectName(QString::fromLatin1(name));
        if (bold) {
            QFont font = made->font();
            font.setBold(true);
            made->setFont(font);
        }
        return made;
    };
    // The row number is read once, before the first addWidget raises the count, so up to three
    // widgets land in the same new row. A fresh QGridLayout already reports one row, which makes 1
    // the first index used. A null widget leaves its column empty.
    const auto row = [grid](QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        const int r = grid->rowCount();
        grid->addWidget(a, r, 0);
        if (b)
            grid->addWidget(b, r, 1);
        if (c)
            grid->addWidget(c, r, 2);
    };
    const auto spin = [this](const char* name, int min, int max, int step) {
        auto* box = new WinSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(min, max);
        box->setSingleStep(step);
        return box;
    };
    const auto colour = [this](const char* name) {
        auto* field = new QColorPickFrame(this, name);
        field->setFixedSize(20, 20);
        return field;
    };
    const auto types = [this](const char* name, const QStringList& items) {
        auto* list = new WinComboBox(this);
        list->setObjectName(QString::fromLatin1(name));
        list->addItems(items);
        return list;
    };
    lockButton = new WinLockButton(this);
    lockButton->setObjectName(QStringLiteral("lockButton"));
    lockButton->setCheckable(true);
    lockButton->setFixedSize(25, 25);
    lockButton->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/unlocked.png")));
    lockButton->setToolTip(tr("Vor Verschieben schützen."));
    row(label("txtBildpunkt", tr("Liste von Punktobjekten"), true), nullptr, lockButton);

    QLabel* back = label("txtHintergrund", tr("Hintergrund:"), true);
    row(back);
    transparencySpinBox = spin("transparencySpinBox", 0, 100, 1);
    transparencySpinBox->setSuffix(QStringLiteral(" %"));
    row(label("transparencyLabel", tr("Transparenz:")), transparencySpinBox);
    QLabel* backLabel = label("backcolorLabel", tr("Farbe:"));
    backColorPickFrame = colour("backColorPickFrame");
    row(backLabel, backColorPickFrame);
    // setObjects enables and disables such a list as a group. The heading and the transparency
    // field stay out of this one, so transparency remains editable whatever kinds are listed.
    backgroundFields = { backLabel, backColorPickFrame };

    QLabel* border = label("txtRand", tr("Rand:"), true);
    row(border);
    QLabel* borderTypeLabel = label("borderTypeLabel", tr("Typ:"));
    borderTypeComboBox = types("borderTypeComboBox", { tr("kein Rand"), tr("Rand") });
    row(borderTypeLabel, borderTypeComboBox);
    QLabel* borderColourLabel = label("lBorderColor", tr("Farbe:"));
    borderColorPickFrame = colour("borderColorPickFrame");
    row(borderColourLabel, borderColorPickFrame);
    borderFields = { border, borderTypeLabel, borderTypeComboBox, borderColourLabel, borderColorPickFrame };

    QLabel* marker = label("txtMarker", tr("Marker:"), true);
    row(marker);
    QLabel* markerTypeLabel = label("markerTypeLabel", tr("Typ:"));
    // An entry's position is the type number that slotComboMarker stores and setObjects selects,
    // so the order of the texts must not change: the third entry is type 2.
    markerTypeComboBox = types("markerTypeComboBox", { tr("Rechteck"), tr("Plus"), tr("Kreis"), tr("Dreieck") });
    row(markerTypeLabel, markerTypeComboBox);
    markerFields = { marker, markerTypeLabel, markerTypeComboBox };

    QLabel* arrow = label("txtPfeil", tr("Pfeil :"), true);
    row(arrow);
    QLabel* arrowTypeLabel = label("arrowTypeLabel", tr("Typ:"));
    arrowTypeComboBox = types("arrowTypeComboBox", { tr("kein Pfeil"), tr("Kugel"), tr("Pfeilspitze") });
    row(arrowTypeLabel, arrowTypeComboBox);
    QLabel* arrowColourLabel = label("arrowColorLabel", tr("Farbe:"));
    arrowColorPickFrame = colour("arrowColorPickFrame");
    row(arrowColourLabel, arrowColorPickFrame);
    QLabel* heightLabel = label("arrowLengthLabel", tr("Höhe:"));
    // The scale is quadratic: 1000 stands for a distance of 500 % of the height, 2000 for 2000 %.
    // This gives finer steps near the ground.
    spinBoxHeight = spin("spinBoxHeight", 0, 2000, 50);
    QLabel* heightRange = label("labelHeight", QStringLiteral("(0-2000)"));
    row(heightLabel, spinBoxHeight, heightRange);
    arrowFields = { arrow, arrowTypeLabel, arrowTypeComboBox, arrowColourLabel, arrowColorPickFrame, heightLabel,
        spinBoxHeight, heightRange };

    row(label("txtObjektgroesse", tr("Objektgröße:"), true));
    QLabel* size2DLabel = label("size2DTextLabel", tr("2D:"));
    // A provisional range: setObjects replaces it, and the text of label2D, to suit the first
    // object's 2D draw type. The 3D range below stays fixed.
    spinBox2D = spin("spinBox2D", 0, 1000, 10);
    label2D = label("label2D", QStringLiteral("(0-1000)"));
    row(size2DLabel, spinBox2D, label2D);
    size2DFields = { size2DLabel, spinBox2D, label2D };
    QLabel* size3DLabel = label("size3DTextLabel", tr("3D:"));
    spinBox3D = spin("spinBox3D", 0, 1000, 50);
    QLabel* label3D = label("label3D", QStringLiteral("(0-1000)"));
    row(size3DLabel, spinBox3D, label3D);
    size3DFields = { size3DLabel, spinBox3D, label3D };
    // rowCount is one past the last row used, so this empty row takes the spare height and the
    // fields stay together at the top.
    grid->setRowStretch(grid->rowCount(), 1);

    connect(lockButton, &WinLockButton::clicked, this, &WinPOIListProperties::slotButtonLocked);
    connect(
        transparencySpinBox, QOverload<int>::of(&WinSpinBox::valueChanged), this, &WinPOIListProperties::slotSpinAlpha);
    connect(backColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPOIListProperties::slotColorBack);
    // Qt sends activated when the user picks an entry, even the current one, but not for
    // setCurrentIndex. A spin box's valueChanged also fires for changes made in code, which is
    // what the filling flag is for.
    connect(
        borderTypeComboBox, QOverload<int>::of(&WinComboBox::activated), this, &WinPOIListProperties::slotComboBorder);
    connect(borderColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPOIListProperties::slotColorBorder);
    connect(
        markerTypeComboBox, QOverload<int>::of(&WinComboBox::activated), this, &WinPOIListProperties::slotComboMarker);
    connect(
        arrowTypeComboBox, QOverload<int>::of(&WinComboBox::activated), this, &WinPOIListProperties::slotComboArrow);
    connect(arrowColorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinPOIListProperties::slotColorArrow);
    connect(spinBoxHeight, QOverload<int>::of(&WinSpinBox::valueChanged), this, &WinPOIListProperties::slotSpinHeight);
    connect(spinBox2D, QOverload<int>::of(&WinSpinBox::valueChanged), this, &WinPOIListProperties::slotSpin2D);
    connect(spinBox3D, QOverload<int>::of(&WinSpinBox::valueChanged), this, &WinPOIListProperties::slotSpin3D);
}

// --- Conversions ---

double WinPOIListProperties::size2DOf(int value, int drawType2D)
{
    // Draw type 3 is compressed by a logarithm, the others are linear: 5000 becomes c = 50 and a
    // factor of 50 * ln 2, about 34.66, while 150 in a linear type becomes 1.5. The + 1 makes 0
    // map to 0.
    const float c = static_cast<float>(value) / 100.0f;
    return drawType2D == 3 ? 50 * std::log(c / 50 + 1) : c;
}

// Inverse of size2DOf: a type 3 factor of 34.66 gives (e^0.693 - 1) * 50 = 50, hence 5000. The
// result is not rounded, so setObjects can compare it with a tolerance before rounding for
// display.
double WinPOIListProperties::size2DValue(double scaleFactor, int drawType2D)
{
    const double s = drawType2D == 3 ? (std::exp(scaleFactor / 50) - 1) * 50 : scaleFactor;
    return s * 100;
}

// The fourth power spreads small sizes over most of the field. Type 0 runs from 1 to 50, type 1
// from 0.01 to 100, others from 0 to 1. At 500, v is 0.0625, which gives 4.0625 for type 0 and
// about 6.26 for type 1.
double WinPOIListProperties::size3DOf(int value, int drawType3D)
{
    const float b = static_cast<float>(value) / 1000.0f;
    const float v = b * b * b * b;
    return drawType3D == 0 ? v * 49.0f + 1.0f : drawType3D == 1 ? v * 99.99f + 0.01f : v;
}

double WinPOIListProperties::size3DValue(double scaleFactor, int drawType3D)
{
    const double y = drawType3D == 0 ? (scaleFactor - 1) / 49
        : drawType3D == 1            ? (scaleFactor - 0.01) / 99.99
                                     : scaleFactor;
    // A factor below its type's minimum makes y negative, and the fractional power of that would
    // be NaN; max turns it into 0. For type 0, factor 4.0625 gives y = 0.0625 and so 500 again.
    return std::pow(std::max(y, 0.0), 0.25) * 1000;
}

// --- Filling ---

void WinPOIListProperties::setObjects(const QList<POI*>& points)
{
    // Stays true until the function returns, on the early return too, so that values set here are
    // not taken for user input and written back to the objects.
    QScopedValueRollback<bool> guard(filling, true);
    // A new list ends the current row of changes, so its first edit gets an undo step of its own
    // even for the same property.
    undo.reset();
    list = points;
    if (list.isEmpty())
        return;
    int kinds = 0;
    for (POI* poi : list)
        kinds |= pointListKindOf(poi);
    POI* first = list.first();
    bool ok = false;

    // The first object is the yardstick for the comparisons below; one differing object is enough
    // to make a field mixed. The field shows the opposite of alpha: 0.75 appears as 25 %.
    const float alpha = first->backAlpha(0, ok);
    bool shared = true;
    for (POI* poi : list)
        shared = shared && poi->backAlpha(0, ok) == alpha;
    if (shared)
        transparencySpinBox->setValue(static_cast<int>(std::lround(100 - 100 * alpha)));
    else
        transparencySpinBox->setMixed();

    shared = true;
    for (POI* poi : list)
        shared = shared && poi->isLocked() == first->isLocked();
    showListLock(lockButton, shared, first->isLocked());

    // A single picture in the list switches the background colour off for all.
    const bool background = !(kinds & PicturePointListKind);
    for (QWidget* widget : backgroundFields)
        widget->setEnabled(background);
    // Starting from background rather than true makes a disabled field end up mixed instead of
    // showing a colour. The marker, border and arrow groups do the same.
    shared = background;
    for (POI* poi : list)
        shared = shared && samePointColour(poi->frameColor(0, ok), first->frameColor(0, ok));
    if (shared)
        showPathColour(backColorPickFrame, first->frameColor(0, ok), true);
    else
        backColorPickFrame->setMixed();

    // Markers need a list of nothing else: with a text among them kinds is 2 | 4 = 6 and the group
    // is disabled.
    const bool markers = kinds == MarkerPointListKind;
    for (QWidget* widget : markerFields)
        widget->setEnabled(markers);
    shared = markers;
    for (POI* poi : list)
        shared = shared && poi->markerType(ok) == first->markerType(ok);
    showPointListType(markerTypeComboBox, shared, first->markerType(ok));

    const bool borders = !(kinds & AnnotationPointListKind);
    for (QWidget* widget : borderFields)
        widget->setEnabled(borders);
    bool sharedType = borders, sharedColour = borders;
    for (POI* poi : list) {
        // Border types are compared as stored, before 1 and 2 are merged into one entry, so a list
        // holding both shows as mixed.
        sharedType = sharedType && poi->borderType(0, ok) == first->borderType(0, ok);
        sharedColour = sharedColour && samePointColour(poi->borderColor(0, ok), first->borderColor(0, ok));
    }
    // A shared border type 2 (the pages' "Rand") shows as the border entry.
    showPointListType(borderTypeComboBox, sharedType, first->borderType(0, ok) != 0 ? 1 : 0);
    if (sharedColour)
        showPathColour(borderColorPickFrame, first->borderColor(0, ok), true);
    else
        borderColorPickFrame->setMixed();

    // At least one text or picture is needed and no marker or annotation may be present. If no
    // object has a known kind, kinds is 0 and the group is off.
    const bool arrows = (kinds & (TextPointListKind | PicturePointListKind))
        && !(kinds & (MarkerPointListKind | AnnotationPointListKind));
    for (QWidget* widget : arrowFields + size3DFields)
        widget->setEnabled(arrows);
    bool sharedArrow = arrows, sharedArrowColour = arrows, sharedHeight = arrows, shared3D = arrows;
    const double height = pointListHeightValue(first);
    // Sizes are compared on the field's scale, each converted by its own draw type. A picture with
    // factor 4.0625 and a text with about 6.26 both stand at 500 and count as equal.
    const double size3D = size3DValue(first->scaleFactor(1, ok), first->drawType3D());
    for (POI* poi : list) {
        sharedArrow = sharedArrow && poi->arrowType(ok) == first->arrowType(ok);
        sharedArrowColour = sharedArrowColour && samePointColour(poi->arrowColor(ok), first->arrowColor(ok));
        sharedHeight = sharedHeight && pointListHeightValue(poi) == height;
        shared3D = shared3D && std::abs(size3DValue(poi->scaleFactor(1, ok), poi->drawType3D()) - size3D) <= 0.0001;
    }
    showPointListType(arrowTypeComboBox, sharedArrow, first->arrowType(ok));
    if (sharedArrowColour)
        showPathColour(arrowColorPickFrame, first->arrowColor(ok), true);
    else
        arrowColorPickFrame->setMixed();
    if (sharedHeight)
        spinBoxHeight->setValue(static_cast<int>(std::lround(std::sqrt(height * 2000))));
    else
        spinBoxHeight->setMixed();
    if (shared3D)
        spinBox3D->setValue(static_cast<int>(std::lround(size3D)));
    else
        spinBox3D->setMixed();

    // True when exactly one bit is set, since one 2D range cannot serve different kinds.
    const bool oneKind = kinds == PicturePointListKind || kinds == TextPointListKind || kinds == MarkerPointListKind
        || kinds == AnnotationPointListKind;
    for (QWidget* widget : size2DFields)
        widget->setEnabled(oneKind);
    // The range of the first object's kind; a blank field first leaves its mixed state.
    const int type2D = first->drawType2D();
    if (type2D >= 0 && type2D <= 3) {
        if (spinBox2D->isMixed())
            spinBox2D->slotValueChanged(spinBox2D->minimum() + 1);
        const bool annotation = type2D == 3;
        // The range has to be set before the value further down, as a Qt spin box bounds setValue
        // to its range: an annotation's 5000 would be cut to 200 under the limits left by a
        // marker.
        spinBox2D->setRange(annotation ? 1 : 10, annotation ? 5000 : 200);
        label2D->setText(annotation ? QStringLiteral("(1-5000)") : QStringLiteral("(10-200)"));
    }
    const double size2D = size2DValue(first->scaleFactor(0, ok), type2D);
    // This starts from true, not from oneKind, so a disabled 2D field can still show a shared
    // value.
    bool shared2D = true;
    for (POI* poi : list)
        shared2D = shared2D && std::abs(size2DValue(poi->scaleFactor(0, ok), poi->drawType2D()) - size2D) <= 0.0001;
    if (shared2D)
        spinBox2D->setValue(static_cast<int>(std::lround(size2D)));
    else
        spinBox2D->setMixed();
}

// --- Applying ---

bool WinPOIListProperties::beginChange(int property, const char* name, bool mixed)
{
    // Each slot passes its own property number, which lets the undo helper tell a further change
    // of one property from the start of another. Slots call this before they touch the objects,
    // because the undo step must hold the old values; on false they leave the list alone.
    return undo.begin(filling, mixed, property, tr(name));
}

// Locking emits no sigUpdate, unlike the other slots.
void WinPOIListProperties::slotButtonLocked(bool locked)
{
    if (!beginChange(1, "Gesperrt-Zustand", lockButton->isMixed()))
        return;
    for (POI* poi : list)
        poi->setLocked(locked);
}

void WinPOIListProperties::slotSpinAlpha(int percent)
{
    if (!beginChange(2, "Transparenz", transparencySpinBox->isMixed()))
        return;
    for (POI* poi : list)
        poi->setBackAlpha(pointListBoth, static_cast<float>(100 - percent) / 100.0f);
    emit sigUpdate();
}

void WinPOIListProperties::slotColorBack()
{
    if (!beginChange(3, "Hintergrundfarbe", backColorPickFrame->isMixed()))
        return;
    for (POI* poi : list)
        poi->setFrameColor(pointListBoth, colourOfField(backColorPickFrame));
    emit sigUpdate();
}

void WinPOIListProperties::slotComboBorder(int)
{
    // The blank entry of a mixed list applies nothing.
    const int type = borderTypeComboBox->chosenEntry();
    // The entry is tested first, so choosing the blank one does not even reach the undo helper.
    if (type < 0 || !beginChange(4, "Randtyp", borderTypeComboBox->isMixed()))
        return;
    for (POI* poi : list)
        poi->setBorderType(pointListBoth, type);
    emit sigUpdate();
}

void WinPOIListProperties::slotColorBorder()
{
    if (!beginChange(5, "Randfarbe", borderColorPickFrame->isMixed()))
        return;
    for (POI* poi : list)
        poi->setBorderColor(pointListBoth, colourOfField(borderColorPickFrame));
    emit sigUpdate();
}

void WinPOIListProperties::slotComboMarker(int)
{
    const int type = markerTypeComboBox->chosenEntry();
    if (type < 0 || !beginChange(6, "Markertyp", markerTypeComboBox->isMixed()))
        return;
    for (POI* poi : list)
        poi->setMarkerType(type);
    emit sigUpdate();
}

void WinPOIListProperties::slotComboArrow(int)
{
    const int type = arrowTypeComboBox->chosenEntry();
    if (type < 0 || !beginChange(7, "Pfeiltyp", arrowTypeComboBox->isMixed()))
        return;
    // The entry number is stored directly as the arrow type, from 0 for no arrow to 2 for the
    // arrowhead.
    for (POI* poi : list)
        poi->setArrowType(type);
    emit sigUpdate();
}

void WinPOIListProperties::slotColorArrow()
{
    if (!beginChange(8, "Pfeilfarbe", arrowColorPickFrame->isMixed()))
        return;
    for (POI* poi : list)
        poi->setArrowColor(colourOfField(arrowColorPickFrame));
    emit sigUpdate();
}

void WinPOIListProperties::slotSpinHeight(int value)
{
    if (!beginChange(9, "Höhe über Grund", spinBoxHeight->isMixed()))
        return;
    // Percentage of the height, growing with the square: 1000 gives 500, so an object at height
    // 200 gets distance 1000. Each object uses its own height, hence equal percentages but
    // different distances; at height 0 the distance is 0.
    const float v = static_cast<float>(value) * (static_cast<float>(value) / 2000.0f);
    for (POI* poi : list) {
        bool ok = false;
        const double h = poi->height(1, ok);
        poi->setDistance(1, v / 100.0 * h);
    }
    emit sigUpdate();
}

void WinPOIListProperties::slotSpin2D(int value)
{
    if (!beginChange(10, "2D Größe", spinBox2D->isMixed()))
        return;
    // Converted per object, because one field value means different factors: 100 is 1.0 for a
    // linear type but about 0.99 for type 3.
    for (POI* poi : list)
        poi->setScaleFactor(0, size2DOf(value, poi->drawType2D()));
    emit sigUpdate();
}

void WinPOIListProperties::slotSpin3D(int value)
{
    if (!beginChange(11, "3D Größe", spinBox3D->isMixed()))
        return;
    // Also converted per object: 0 yields factor 1 for type 0, 0.01 for type 1 and 0 for the
    // others.
    for (POI* poi : list)
        poi->setScaleFactor(1, size3DOf(value, poi->drawType3D()));
    emit sigUpdate();
}
