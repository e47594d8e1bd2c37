/*
 * Turns one table of kinds into a small choice dialog. setUpForKind fills the combo box and, in
 * step with it, the list of target kinds; chosenKind and slotChooseDestination lead a combo index
 * back through that list. convert wraps this for one object, from reading its kind to the answer
 * of the modal dialog, and leaves the object itself unchanged.
 */
#include "app/WinConvertDialog.h"

#include "app/Prompt.h"

#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include <memory>

namespace {

struct Kind {
    int kind;
    const char* sourceLabel;
    const char* targetLabel; // null: never a target
    const char* icon;
    int targets[3];
    int targetCount;
};

// A kind named among the targets needs a row with a target label of its own, because setUpForKind
// uses the result of kindOf for it unchecked. Kinds index the icon array too, so they must stay
// below 8.
const Kind kinds[] = {
    { 0, "Bildpunkt", "Bildpunkt", ":/Zenova_Icons/ZenovaGUI/Icon/bildpunkt_32.png", { 1, 2, 3 }, 3 },
    { 1, "Textpunkt", "Textpunkt", ":/Zenova_Icons/ZenovaGUI/Icon/textpunkt_32.png", { 0, 2, 3 }, 3 },
    { 2, "Marker", "Markierung", ":/Zenova_Icons/ZenovaGUI/Icon/markierung_32.png", { 0, 1, 3 }, 3 },
    { 3, "Annotation", "Beschriftung", ":/Zenova_Icons/ZenovaGUI/Icon/beschriftung_32.png", { 0, 1, 2 }, 3 },
    { 5, "Linie", "Linie", ":/Zenova_Icons/ZenovaGUI/Icon/linie_32.png", { 6 }, 1 },
    { 6, "Fläche", "Fläche", ":/Zenova_Icons/ZenovaGUI/Icon/flaeche_zeichnen.png", { 5 }, 1 },
    { 7, "Routing", nullptr, ":/Zenova_Icons/ZenovaGUI/Icon/routing_32.png", { 5 }, 1 },
};

const Kind* kindOf(int kind)
{
    for (const Kind& k : kinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

QString label(const char* text)
{
    return QCoreApplication::translate("WinConvertDialog", text);
}

} // namespace

WinConvertDialog::WinConvertDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : ConvertDialog(parent, name, modal, flags)
{
    for (const Kind& k : kinds)
        icons[k.kind] = QPixmap(QString::fromLatin1(k.icon));
}

QPixmap WinConvertDialog::kindIcon(int kind) const
{
    return kind >= 0 && kind < 8 ? icons[kind] : QPixmap();
}

void WinConvertDialog::setUpForKind(int kind)
{
    targets.clear();
    destinationComboBox->clear();
    const Kind* source = kindOf(kind);
    if (!source)
        return;
    srcLabel->setText(label(source->sourceLabel));
    srcPicLabel->setPixmap(icons[kind]);
    for (int i = 0; i < source->targetCount; ++i) {
        const int target = source->targets[i];
        // The first entry becomes current as soon as it is added. A slot call for index 0 at that
        // moment finds targets still empty and returns.
        destinationComboBox->addItem(label(kindOf(target)->targetLabel));
        targets.append(target);
    }
}

int WinConvertDialog::chosenKind() const
{
    // For a line (5) the only entry has index 0, and targets[0] is 6, the area.
    const int index = destinationComboBox->currentIndex();
    return index >= 0 && index < targets.size() ? targets[index] : -1;
}

void WinConvertDialog::slotChooseDestination(int index)
{
    if (index < 0 || index >= targets.size())
        return;
    const int kind = targets[index];
    if (kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6)
        destPicLabel->setPixmap(icons[kind]);
}

int WinConvertDialog::convert(KtGeoObject* object, QWidget* parent, const char* name, bool modal)
{
    const auto* point = dynamic_cast<const POI*>(object);
    const auto* path = dynamic_cast<const Path*>(object);
    if (!point && !path)
        return -1;
    int kind = point ? point->drawType2D() : path->drawType();
    if (point && kind == 4)
        return 4;
    auto dialog = std::make_unique<WinConvertDialog>(
        parent, name, modal, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setUpForKind(kind);
    // The choice is read while the dialog still exists; the unique_ptr destroys it on return.
    return promptExecDialog(dialog.get()) == QDialog::Accepted ? dialog->chosenKind() : -1;
}
