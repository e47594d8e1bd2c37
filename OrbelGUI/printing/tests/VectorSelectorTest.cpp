// The road and POI layer selector: the tree, the state string stored on every tick, restoring.
#include "OrbelGUI/printing/WinVectorSelector.h"
#include "OrbelGUI/printing/rows/TreeWidgetItemVectorElement.h"
#include "app/config/ConfigManager.h"

#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

// Walks the whole tree, nested rows included, and returns the first one whose label in column 0
// matches, or null if there is none.
QTreeWidgetItem* row(WinVectorSelector& selector, const QString& label)
{
    for (QTreeWidgetItemIterator it(selector.twSelectorList); *it; ++it)
        if ((*it)->text(0) == label)
            return *it;
    return nullptr;
}

TEST(VectorSelector, TicksAreStoredAsTheStateStringAndRestored)
{
    // The ConfigManager is one shared instance, so settings left by earlier code are cleared
    // first.
    ConfigManager::instance()->setVectorSettings(QString());
    WinVectorSelector selector(nullptr);
    EXPECT_EQ(selector.stateString(), QStringLiteral(";;0;0;"));
    for (const char* label : { "Autobahnen", "Bundesstraßen", "Städtenamen" }) {
        QTreeWidgetItem* item = row(selector, QString::fromUtf8(label));
        ASSERT_NE(item, nullptr) << label;
        // Changing the check state is enough to store the string; no save call follows.
        item->setCheckState(0, Qt::Checked);
    }
    // The second part lists road numbers, here 2 for Autobahnen and 3 for Bundesstraßen; the third
    // part is the flag of the town names.
    EXPECT_EQ(ConfigManager::instance()->vectorSettings(), QStringLiteral(";2,3;1;0;"));
    EXPECT_TRUE(ConfigManager::instance()->isChanged());

    // The fourth part is the flag of the street names. Rows that the string does not mention lose
    // their tick.
    selector.restoreState(QStringLiteral(";;0;1;"));
    EXPECT_EQ(selector.stateString(), QStringLiteral(";;0;1;"));
    EXPECT_EQ(row(selector, QStringLiteral("Autobahnen"))->checkState(0), Qt::Unchecked);
    EXPECT_EQ(row(selector, QStringLiteral("Straßennamen"))->checkState(0), Qt::Checked);
    // A restore saves nothing; too few parts change nothing.
    EXPECT_EQ(ConfigManager::instance()->vectorSettings(), QStringLiteral(";2,3;1;0;"));
    selector.restoreState(QStringLiteral("1;2"));
    EXPECT_EQ(selector.stateString(), QStringLiteral(";;0;1;"));
}

TEST(VectorSelector, AGroupTicksItsRoadsInTreeOrderButTheCycleNetworkNotItsSubNetworks)
{
    WinVectorSelector selector(nullptr);
    row(selector, QStringLiteral("Straßen"))->setCheckState(0, Qt::Checked);
    // The numbers follow the rows of the tree, not their value, which is why 2 stands before 1.
    EXPECT_EQ(selector.stateString(), QStringLiteral(";2,1,3,4,5,10;0;0;"));
    QTreeWidgetItem* cycle = selector.twSelectorList->topLevelItem(0);
    ASSERT_EQ(cycle->childCount(), 2) << "Cyvent with road bike and MTB";
    EXPECT_EQ(cycle->text(0), QStringLiteral("Cyvent Radwegenetz"));
    cycle->setCheckState(0, Qt::Checked);
    EXPECT_EQ(cycle->child(0)->checkState(0), Qt::Unchecked);
    // The cycle network adds its own number 9, in front because it is the first row of the tree.
    EXPECT_EQ(selector.stateString(), QStringLiteral(";9,2,1,3,4,5,10;0;0;"));
    // Partly ticked groups count as not ticked.
    row(selector, QStringLiteral("Autobahnen"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(row(selector, QStringLiteral("Straßen"))->checkState(0), Qt::PartiallyChecked);
    // Only the 2 of the Autobahnen disappears; the other roads of the group keep their ticks.
    EXPECT_EQ(selector.stateString(), QStringLiteral(";9,1,3,4,5,10;0;0;"));
}

} // namespace
