/*
 * Builds the tree of map feature rows and carries their ticks into the feature manager, into one
 * settings string and back out of it. Each row holds a kind and, for layers and POI categories, a
 * number; the walks over the tree switch on that kind. A tick arrives at slotItemChanged, which
 * applies the row, then saves the whole string and repaints. While busy is set, fillTree and
 * restoreState change rows without saving or repainting.
 */
#include "OrbelGUI/printing/WinVectorSelector.h"

#include "OrbelGUI/printing/rows/TreeWidgetItemVectorElement.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/search/POICategoryTree.h"
#include "views/Viewer2D.h"

#include <QTreeWidgetItemIterator>

namespace {

using Element = TreeWidgetItemVectorElement;

// The cast is unchecked: it holds because fillTree clears the list and then adds Element rows
// only. A plain QTreeWidgetItem here would be undefined behaviour.
Element* element(QTreeWidgetItem* item)
{
    return static_cast<Element*>(item);
}

// Pushes one element's state into the feature manager.
void applyElement(Element* e)
{
    // A partly ticked row counts as off. Group rows fall to the default branch, since their
    // children carry the visibility.
    const bool ticked = e->checkState(0) == Qt::Checked;
    FeatureManager* features = FeatureManager::instance();
    switch (e->kind) {
    case Element::POICategoryKind:
        features->setPOICategoryVisible(e->poiCategoryId, ticked);
        break;
    case Element::StreetNamesKind:
        features->setStreetNamesVisible(ticked);
        break;
    case Element::LayerKind:
        features->setStreetClassVisible(e->layerNumber, ticked);
        break;
    case Element::CityNamesKind:
        features->setPlacesVisible(ticked);
        break;
    default:
        break;
    }
}

void refreshMap()
{
    if (Viewer2D* view = Viewer2D::instance())
        view->refresh();
}

} // namespace

WinVectorSelector::WinVectorSelector(QWidget* page)
    : QWidget(page)
{
    setupUi(this);
    setObjectName(QStringLiteral("WinVectorSelector"));
    connect(twSelectorList, &QTreeWidget::itemChanged, this, &WinVectorSelector::slotItemChanged);
    fillTree();
}

void WinVectorSelector::fillTree()
{
    busy = true;
    twSelectorList->clear();
    // The category list is read once from the feature database and kept: not before the product's
    // features are there.
    static const POICategoryTree noCategories;
    const POICategoryTree* categories
        = VersionControl::instance()->hasFeatures() ? FeatureManager::instance()->getPOICategories() : &noCategories;
    // The list is already cleared, so without categories the panel stays empty. busy must be
    // released here too, or later ticks would no longer be saved.
    if (!categories) {
        busy = false;
        return;
    }
    // Assigning kind and number raises no itemChanged, so a freshly filled tree needs applyAll to
    // send its ticks. Kinds without a number pass 0, which is dropped.
    auto add = [](Element* e, const QString& label, const QString& icon, int kind, int id) {
        e->setText(0, label);
        e->setIcon(0, QIcon(icon));
        e->kind = kind;
        if (kind == Element::LayerKind)
            e->layerNumber = id;
        else if (kind == Element::POICategoryKind)
            e->poiCategoryId = id;
        return e;
    };
    // Auto-tristate makes Qt derive the row's tick from its children and pass a click on it down
    // to them.
    auto group = [](Element* e) {
        e->setFlags(e->flags() | Qt::ItemIsAutoTristate);
        return e;
    };
    auto tr = [](const char* text) { return QCoreApplication::translate("WinVectorSelector", text); };
    const VersionControl* product = VersionControl::instance();

    const QString ownName = product->routingNetName();
    QString cycleLabel;
    bool subNetworks = false;
    if (!ownName.isEmpty()) {
        cycleLabel = ownName;
    } else if (product->cycleNetworkName()) {
        cycleLabel = tr("Cyvent Radwegenetz");
        subNetworks = true;
    } else {
        cycleLabel = tr("Radwegenetz");
    }
    // This row can have children but stays out of group(): it is a layer itself, and its tick must
    // stand for layer 9 alone, not for the rows below.
    Element* cycle = add(new Element(twSelectorList, true), cycleLabel, QStringLiteral("Features/Icons/cyvent.png"),
        Element::LayerKind, 9);
    if (subNetworks) {
        add(new Element(cycle, true), tr("Rennrad"), QStringLiteral("Features/Icons/cyvent_rennrad.png"),
            Element::LayerKind, 11);
        add(new Element(cycle, true), tr("MTB"), QStringLiteral("Features/Icons/cyvent_mtb.png"), Element::LayerKind,
            12);
    }

    Element* roads = group(add(new Element(twSelectorList, true), tr("Straßen"),
        QStringLiteral("Features/Icons/Strassen.png"), Element::GroupKind, 0));
    struct Road {
        const char* label;
        const char* icon;
        int layer;
    };
    // The layer numbers also go into the saved string, so changing one gives existing settings
    // another meaning. The order of the table can change freely, as a restore looks rows up by
    // number.
    for (const Road& r : { Road { "Autobahnen", "Autobahn.png", 2 }, Road { "Europastraßen", "europastrasse.png", 1 },
             Road { "Bundesstraßen", "Bundesstrasse.png", 3 }, Road { "Landstraßen", "landstrasse.png", 4 },
             Road { "Kreisstraßen, sonstige Straßen", "sonsige-layer.png", 5 },
             Road { "Straßen (innerorts), Feld- und Waldwege", "Strassen.png", 10 } })
        add(new Element(roads, true), tr(r.label), QStringLiteral("Features/Icons/") + QString::fromLatin1(r.icon),
            Element::LayerKind, r.layer);

    Element* pois = group(add(
        new Element(twSelectorList, true), tr("POI"), QStringLiteral("Features/Icons/poi.png"), Element::GroupKind, 0));
    for (const POICategoryGroup& g : categories->groups()) {
        Element* groupRow = group(add(new Element(pois, true), QString::fromUtf8(g.group.name.c_str()),
            QStringLiteral("Features/Icons/") + QString::fromUtf8(g.group.image.c_str()), Element::GroupKind, 0));
        for (const POICategory& c : g.categories)
            add(new Element(groupRow, true), QString::fromUtf8(c.name.c_str()),
                QStringLiteral("Features/Icons/") + QString::fromUtf8(c.image.c_str()), Element::POICategoryKind, c.id);
    }

    Element* borders = group(add(new Element(twSelectorList, true), tr("Grenzen"),
        QStringLiteral("Features/Icons/oberkategorie-grenzen.png"), Element::GroupKind, 0));
    add(new Element(borders, true), tr("Ländergrenzen"), QStringLiteral("Features/Icons/laendergrenzen.png"),
        Element::LayerKind, 7);
    add(new Element(borders, true), tr("Kreisgrenzen"), QStringLiteral("Features/Icons/kreisgrenzen.png"),
        Element::LayerKind, 8);

    Element* labels = group(add(new Element(twSelectorList, true), tr("Textschilder"),
        QStringLiteral("Features/Icons/oberkategorie-textschild.png"), Element::GroupKind, 0));
    add(new Element(labels, true), tr("Städtenamen"), QStringLiteral("Features/Icons/textschild-stadt.png"),
        Element::CityNamesKind, 0);
    add(new Element(labels, true), tr("Straßennamen"), QStringLiteral("Features/Icons/textschild-strassen.png"),
        Element::StreetNamesKind, 0);
    busy = false;
}

void WinVectorSelector::slotSwitchProduct()
{
    // The rows depend on the product, so they are rebuilt before the saved ticks are looked up.
    // applyAll then sends every row, including those whose tick the restore left unchanged.
    fillTree();
    restoreState(ConfigManager::instance()->vectorSettings());
    applyAll();
}

void WinVectorSelector::slotItemChanged(QTreeWidgetItem* item, int column)
{
    if (!item || column != 0)
        return;
    // Applied even while busy, so a restore reaches the feature manager row by row; just the
    // saving and repainting are skipped.
    applyElement(element(item));
    if (busy)
        return;
    // Runs for each changed row: a click on a group saves and repaints for every child that
    // changes with it.
    ConfigManager::instance()->setVectorSettings(stateString());
    refreshMap();
}

void WinVectorSelector::applyAll()
{
    for (QTreeWidgetItemIterator it(twSelectorList); *it; ++it)
        applyElement(element(*it));
    refreshMap();
}

// Lists ticked rows in tree order. With POI categories 3 and 7, layers 9 and 2 and the city names
// ticked, the result is "3,7;9,2;1;0;"; with nothing ticked it is ";;0;0;".
QString WinVectorSelector::stateString() const
{
    QString categories, layers;
    bool cities = false, streets = false;
    auto append = [](QString& part, int number) {
        part += part.isEmpty() ? QString::number(number) : QStringLiteral(",%1").arg(number);
    };
    for (QTreeWidgetItemIterator it(twSelectorList); *it; ++it) {
        const Element* e = element(*it);
        if (e->checkState(0) != Qt::Checked)
            continue;
        switch (e->kind) {
        case Element::POICategoryKind:
            append(categories, e->poiCategoryId);
            break;
        case Element::LayerKind:
            append(layers, e->layerNumber);
            break;
        case Element::CityNamesKind:
            cities = true;
            break;
        case Element::StreetNamesKind:
            streets = true;
            break;
        default:
            break;
        }
    }
    return categories + QLatin1Char(';') + layers + QLatin1Char(';')
        + (cities ? QStringLiteral("1;") : QStringLiteral("0;"))
        + (streets ? QStringLiteral("1;") : QStringLiteral("0;"));
}

void WinVectorSelector::restoreState(const QString& state)
{
    // Held over the loop because setCheckState can call slotItemChanged at once; otherwise the
    // first changed row would save a half-restored string over the settings.
    busy = true;
    // Empty parts are kept so that positions hold: ";9;1;0;" still has the layers at index 1. The
    // closing semicolon yields a fifth, empty part, hence the test for at least four.
    const QStringList parts = state.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (parts.size() >= 4) {
        // An empty part splits into one empty text, which equals no number, so all rows of that
        // kind are unticked. Whole texts are compared: 1 does not match 10.
        const QStringList categories = parts[0].split(QLatin1Char(','), Qt::KeepEmptyParts);
        const QStringList layers = parts[1].split(QLatin1Char(','), Qt::KeepEmptyParts);
        for (QTreeWidgetItemIterator it(twSelectorList); *it; ++it) {
            Element* e = element(*it);
            bool ticked;
            switch (e->kind) {
            case Element::POICategoryKind:
                ticked = categories.contains(QString::number(e->poiCategoryId));
                break;
            case Element::LayerKind:
                ticked = layers.contains(QString::number(e->layerNumber));
                break;
            case Element::CityNamesKind:
                ticked = parts[2] == QLatin1String("1");
                break;
            case Element::StreetNamesKind:
                ticked = parts[3] == QLatin1String("1");
                break;
            // Group rows are passed over: setting one would overwrite the ticks of its children.
            default:
                continue;
            }
            e->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    busy = false;
}
