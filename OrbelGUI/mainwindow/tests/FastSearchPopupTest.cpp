/*
 * Checks the suggestion popup of the fast search: which candidates it lists, how it bolds the
 * typed part, how high it gets, and how keys and mouse move the choice. A batch runs in a fixed
 * order: the search text is set, the old entries are cleared, the candidates are added and
 * filtered one by one, and fitToEntries closes the batch and makes the first entry current.
 * Entries keep the order in which they were added, whichever way the list is laid out on screen.
 */
#include "OrbelGUI/mainwindow/WinFastSearchLabel.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopupList.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace fast_search_popup_test {

namespace {

// The number is a postal code, shown with leading zeros up to five digits (1067 becomes "01067");
// 0 means none and shows the name alone.
struct Candidate {
    const char* text;
    int number;
    const char* second = nullptr;
};

// The order matters: fill hands out the position as the entry's data, so Dreieich has 4 wherever
// it ends up in the list.
const Candidate places[] = {
    { "Dresden", 1067 },
    { "Dresden-Neustadt", 1099 },
    { "Berlin", 10115 },
    { "Berlin & Umland", 0 },
    { "Dreieich", 63303 },
};

// The fragment inside the label's paragraph.
QString fragmentOf(const WinFastSearchLabel* label)
{
    const QString text = label->text();
    // 18 is the length of the marker searched for, so start lies just behind it.
    const int start = text.indexOf(QStringLiteral("text-indent:0px;\">")) + 18;
    return text.mid(start, text.lastIndexOf(QStringLiteral("</p>")) - start);
}

// The text must be set before the candidates are added, since each is filtered as it comes in. The
// data counts rejected candidates too: "dre" leaves three entries with the data 0, 1 and 4.
void fill(WinFastSearchPopup& popup, const QString& typed)
{
    popup.setSearchText(typed);
    popup.clearEntries();
    int data = 0;
    for (const Candidate& c : places)
        popup.addEntry(data++, c.text, c.number);
}

// plain and fragments run in parallel, one pair for each entry expected.
struct FilterCase {
    const char* typed;
    std::vector<const char*> plain;
    std::vector<const char*> fragments;
};

// Postal code length 5 (the feature configuration's default).
TEST(FastSearchPopup, ListsTheCandidatesTheTypedTextBeginsAndBoldsIt)
{
    // Typed digits drop no candidate; they only bold as many leading digits as were typed, so
    // "0106" turns 01099 into "<b>0109</b>9" and leaves an empty bold part where there is no
    // number. Typed letters do filter, at the start of the name and regardless of case, while the
    // name keeps its own spelling. A mix such as "12a" in front of a name matches nothing. The
    // fragments are HTML, hence "&amp;" there and "&" in the plain text.
    const FilterCase cases[] = {
        { "0106", { "01067 Dresden", "01099 Dresden-Neustadt", "10115 Berlin", "Berlin & Umland", "63303 Dreieich" },
            { "<b>0106</b>7 Dresden", "<b>0109</b>9 Dresden-Neustadt", "<b>1011</b>5 Berlin",
                "<b></b>Berlin &amp; Umland", "<b>6330</b>3 Dreieich" } },
        { "01067 dre", { "01067 Dresden", "01099 Dresden-Neustadt", "63303 Dreieich" },
            { "<b>01067</b> <b>Dre</b>sden", "<b>01099</b> <b>Dre</b>sden-Neustadt", "<b>63303</b> <b>Dre</b>ieich" } },
        { "BERLIN", { "10115 Berlin", "Berlin & Umland" }, { "10115 <b>Berlin</b>", "<b>Berlin</b> &amp; Umland" } },
        { "12a Berlin", {}, {} },
    };
    WinFastSearchPopup popup;
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.typed);
        fill(popup, QString::fromUtf8(c.typed));
        ASSERT_EQ(popup.entries().size(), c.plain.size());
        for (size_t i = 0; i < c.plain.size(); ++i) {
            EXPECT_EQ(popup.entries()[i]->plainText(), QString::fromUtf8(c.plain[i]));
            EXPECT_EQ(fragmentOf(popup.entries()[i]), QString::fromUtf8(c.fragments[i]));
        }
    }
}

// The typed text splits into town, street and house number. Berlin is dropped although its street
// fits, and the 12 is taken over from the typed text without being bolded.
TEST(FastSearchPopup, AnAddressBoldsTheStreetPartAndAddsTheHouseNumber)
{
    WinFastSearchPopup popup;
    popup.setSearchText(QStringLiteral("Dresden, Haupt 12"));
    popup.addEntry(7, "Dresden", 0, "Hauptstraße");
    popup.addEntry(8, "Berlin", 0, "Hauptstraße");
    ASSERT_EQ(popup.entries().size(), 1u);
    EXPECT_EQ(fragmentOf(popup.entries()[0]), QStringLiteral("<b>Dresden</b>, <b>Haupt</b>straße 12"));
    EXPECT_EQ(popup.entries()[0]->plainText(), QStringLiteral("Dresden, Hauptstraße 12"));
    popup.fitToEntries();
    EXPECT_EQ(popup.selectedData(), 7);
}

// Three entries shrink the popup to 80. From 14 on it keeps the height it had, and so does an
// empty list.
TEST(FastSearchPopup, FitsFewEntriesAndKeepsTheHeightForMany)
{
    const struct {
        int entries;
        int height;
    } cases[] = { { 3, 80 }, { 14, 300 }, { 15, 300 }, { 40, 300 }, { 0, 300 } };
    WinFastSearchPopup popup;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        popup.setSearchText(QString());
        popup.clearEntries();
        for (int i = 0; i < c.entries; ++i)
            popup.addEntry(i, "Ort", 0);
        // Needed in every round, because fitToEntries may have changed the height: after the first
        // case it would still be 80.
        popup.resize(400, 300);
        popup.fitToEntries();
        EXPECT_EQ(popup.height(), c.height);
        EXPECT_EQ(popup.width(), 400);
    }
}

// With the list below the field, three steps down go 0, 1, 2, 2 and three up go 2, 1, 0, 0. With
// the list above it, index 0 is already the lowest row, so down stays at 0 and up goes 1, 2, 2.
TEST(FastSearchPopup, ArrowKeysStopAtTheEndsAndFollowTheScreenOrder)
{
    for (bool atTop : { false, true }) {
        SCOPED_TRACE(atTop);
        WinFastSearchPopup popup;
        // Set before filling, because it decides where each new label goes in the layout.
        popup.insertAtTop = atTop;
        fill(popup, QStringLiteral("dre"));
        ASSERT_EQ(popup.entries().size(), 3u);
        popup.fitToEntries();
        EXPECT_EQ(popup.selectedText(), QStringLiteral("01067 Dresden"));
        // Down goes away from the field: index up when listed below it, down when above it.
        popup.selectNext();
        EXPECT_EQ(popup.getCurrentIndex(), atTop ? 0 : 1);
        popup.selectNext();
        popup.selectNext();
        EXPECT_EQ(popup.getCurrentIndex(), atTop ? 0 : 2);
        popup.selectPrevious();
        popup.selectPrevious();
        popup.selectPrevious();
        EXPECT_EQ(popup.getCurrentIndex(), atTop ? 2 : 0);
        int lit = 0;
        for (WinFastSearchLabel* label : popup.entries())
            lit += label->isSelected() ? 1 : 0;
        // Each move has to unlight the label it leaves.
        EXPECT_EQ(lit, 1);
        // The first added lies next to the field: at the bottom of the list when it opens above.
        QVBoxLayout* layout = qobject_cast<QVBoxLayout*>(popup.listWidget()->layout());
        EXPECT_EQ(layout->indexOf(popup.entries()[0]), atTop ? 2 : 0);
    }
}

// A long list has labels only for the rows in view; scrolling and the arrow keys bring the others,
// each at its row's place, with its own text, lit only while current.
TEST(FastSearchPopup, ALongListShowsEveryEntryWhereItBelongs)
{
    constexpr int count = 200;
    for (bool atTop : { false, true }) {
        SCOPED_TRACE(atTop);
        WinFastSearchPopup popup;
        popup.insertAtTop = atTop;
        popup.setSearchText(QStringLiteral("ort"));
        popup.clearEntries();
        for (int i = 0; i < count; ++i)
            popup.addEntry(1000 + i, ("Ort " + std::to_string(i)).c_str(), 0);
        popup.resize(400, 300);
        popup.show();
        popup.fitToEntries();
        // Lets pending layout and scroll events run, so the rows have their places and the labels
        // in view exist before they are checked.
        QApplication::processEvents();
        ASSERT_EQ(popup.entries().size(), size_t(count));
        QVBoxLayout* layout = qobject_cast<QVBoxLayout*>(popup.listWidget()->layout());
        QScrollArea* area = popup.saResults;

        // Every label made sits at its row's place in the list; every row in view has one; the rows
        // keep one pitch whether they hold a label or wait for it.
        const auto checkRows = [&] {
            // The visible part in the list's own coordinates. Scrolling moves the list to a
            // negative position: at y = -500 the view starts at row coordinate 500.
            const QRect seen(-popup.listWidget()->pos(), area->viewport()->size());
            int made = 0;
            for (int i = 0; i < count; ++i) {
                // There is an entry for each candidate, but it is null until its label has been
                // made.
                const WinFastSearchLabel* label = popup.entries()[i];
                if (!label)
                    continue;
                ++made;
                EXPECT_EQ(layout->indexOf(const_cast<WinFastSearchLabel*>(label)), atTop ? count - 1 - i : i);
                EXPECT_EQ(label->plainText(), QString::fromStdString("Ort " + std::to_string(i)));
                EXPECT_EQ(label->data(), 1000 + i);
            }
            // If every row had a label, nothing would have been saved by making them on demand.
            EXPECT_LT(made, count);
            // Rows without a label still have a layout item, so the count is full and positions
            // can be compared for all of them.
            ASSERT_EQ(layout->count(), count);
            const int first = layout->itemAt(0)->geometry().top();
            // The distance between the first two rows is the measure for the rest: row k must
            // start at first + k * pitch. A row of another height would shift everything below it
            // and make the list jump while scrolling.
            const int pitch = layout->itemAt(1)->geometry().top() - first;
            EXPECT_GT(pitch, 3);
            for (int k = 0; k < count; ++k) {
                QLayoutItem* row = layout->itemAt(k);
                EXPECT_EQ(row->geometry().top(), first + k * pitch) << k;
                if (row->geometry().intersects(seen)) {
                    EXPECT_NE(row->widget(), nullptr) << "row " << k << " in view without its label";
                }
            }
        };
        checkRows();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2);
        QApplication::processEvents();
        checkRows();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QApplication::processEvents();
        checkRows();

        // The arrow keys walk the whole list from the first entry, away from the field.
        popup.fitToEntries();
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(popup.getCurrentIndex(), i);
            EXPECT_EQ(popup.selectedText(), QString::fromStdString("Ort " + std::to_string(i)));
            EXPECT_EQ(popup.selectedData(), 1000 + i);
            const WinFastSearchLabel* current = popup.entries()[i];
            // Holds for entry 0 as well, although with the list below the field the view is still
            // scrolled to the far end: the current entry has a label even when out of view.
            ASSERT_NE(current, nullptr);
            EXPECT_TRUE(current->isLit() && current->isSelected());
            int lit = 0;
            for (const WinFastSearchLabel* label : popup.entries())
                lit += label && label->isLit() ? 1 : 0;
            EXPECT_EQ(lit, 1);
            // fitToEntries leaves the scrolling alone; an arrow key scrolls its entry into view.
            const QRect seen(-popup.listWidget()->pos(), area->viewport()->size());
            // Entry 0 is left out because no arrow key has brought it into view yet.
            if (i > 0) {
                EXPECT_TRUE(seen.contains(current->geometry())) << i;
            }
            // Away from the field means up the screen when the list lies above it, so there
            // selectPrevious raises the index.
            if (atTop)
                popup.selectPrevious();
            else
                popup.selectNext();
        }
    }
}

// The index stays at 1 from the earlier batch, and the arrow keys don't move it while the list is
// empty. Whether there is a choice is therefore told by selectedData (-1) or the empty text, not
// by the index.
TEST(FastSearchPopup, ABatchWithoutMatchesLeavesNoChoice)
{
    WinFastSearchPopup popup;
    fill(popup, QStringLiteral("dre"));
    popup.fitToEntries();
    popup.selectNext();
    fill(popup, QStringLiteral("xyz"));
    popup.fitToEntries();
    EXPECT_EQ(popup.selectedText(), QString());
    EXPECT_EQ(popup.selectedData(), -1);
    popup.selectNext();
    popup.selectPrevious();
    EXPECT_EQ(popup.getCurrentIndex(), 1);
}

TEST(FastSearchPopup, MouseAndKeysOnEntriesChooseAndEscapeHides)
{
    WinFastSearchPopup popup;
    fill(popup, QStringLiteral("dre"));
    popup.resize(400, 300);
    popup.show();
    popup.fitToEntries();
    QSignalSpy chosen(&popup, &WinFastSearchPopup::onSelect);
    WinFastSearchLabel* second = popup.entries()[1];
    // A single click only moves the choice; the signal is left to the double click and the Return
    // key.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(popup.getCurrentIndex(), 1);
    EXPECT_FALSE(popup.entries()[0]->isSelected());
    EXPECT_EQ(chosen.count(), 0);
    QTest::mouseDClick(popup.entries()[2], Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 1);
    // Dreieich's position among the candidates, not its row, which is 2.
    EXPECT_EQ(popup.selectedData(), 4);
    // The labels handle keys themselves and act on the release, so a release alone is enough here.
    QTest::keyRelease(popup.entries()[2], Qt::Key_Up);
    EXPECT_EQ(popup.getCurrentIndex(), 1);
    QTest::keyRelease(popup.entries()[1], Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_EQ(popup.selectedText(), QStringLiteral("01099 Dresden-Neustadt"));
    QTest::keyRelease(popup.entries()[1], Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
}

// The field keeps the focus while typing and passes these keys on through its popup pointer, which
// may be null. Two steps down reach the last of three entries; the single step up to 1 shows that
// one key click moves by one.
TEST(FastSearchPopup, TheFieldSendsArrowsAndEscapeToItsPopup)
{
    WinFastSearchPopup popup;
    WinFastSearchLineEdit field;
    QTest::keyClick(&field, Qt::Key_Down); // no popup yet: nothing happens
    field.popup = &popup;
    fill(popup, QStringLiteral("dre"));
    popup.show();
    popup.fitToEntries();
    QTest::keyClick(&field, Qt::Key_Down);
    QTest::keyClick(&field, Qt::Key_Down);
    EXPECT_EQ(popup.getCurrentIndex(), 2);
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(popup.getCurrentIndex(), 1);
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
}

} // namespace

} // namespace fast_search_popup_test
