#pragma once

#include "OrbelGUI/mainwindow/GUI_FastSearchPopup.h"

#include <QString>
#include <QWidget>

#include <vector>

class QMouseEvent;
class QVBoxLayout;
class WinFastSearchLabel;
class WinFastSearchPopupList;

// The type-ahead list under (or above) a text field. Its panel hands it the candidates of each
// search answer (setSearchText, clearEntries, addEntry per candidate, show, fitToEntries); the popup
// lists those that the typed text begins, marks the typed part in bold, keeps a current entry that
// the arrow keys move, and signals onSelect() when the user chooses one. It does no searching and no
// timing. Made once by each panel, without a parent, and kept to the end of the program. A press of
// a mouse button anywhere outside it hides it, as a popup menu goes: the map takes clicks without
// a change of the focus, which the panels hide it on.
//
// A one-letter query lists thousands of candidates, and a rich-text label costs about 0.1 ms to
// make, lay out and show: only the labels that can be seen are made. The first entries of a batch
// get their labels at once; every later entry holds its place in the list's layout with a spacer
// of one row's height and gets its label when it scrolls into view or becomes current.
class WinFastSearchPopup : public QWidget, public Ui_GUI_FastSearchPopup {
    Q_OBJECT
public:
    WinFastSearchPopup();
    ~WinFastSearchPopup() override;

    // The panel sets it when the popup opens above its field, so that the first candidate lies
    // next to the field.
    bool insertAtTop = false;

    void setSearchText(const QString& text);
    QString getSearchText() const { return searchText; }
    // Deletes every entry; the current index stays as it was.
    void clearEntries();
    // Lists the candidate when it matches the typed text. The texts are the search engines' 8-bit
    // texts; number is the postal code, shown in front when above 0. The form with a second text
    // reads the typed text as an address ("place, street number").
    void addEntry(int data, const char* text, int number);
    void addEntry(int data, const char* text, int number, const char* secondText);
    // Shrinks the popup to few entries (20 pixels each) and makes the first one current.
    void fitToEntries();

    // The current entry's text without markup and its panel value; "" and -1 without one.
    QString selectedText() const;
    int selectedData() const;

    int getCurrentIndex() const { return currentIndex; }
    // One per entry, in the order added; null for an entry whose label has not been made yet.
    const std::vector<WinFastSearchLabel*>& entries() const { return labels; }
    WinFastSearchPopupList* listWidget() const { return list; }

signals:
    void onSelect();

public slots:
    void selectNext();
    void selectPrevious();
    void slotLabelSelected(WinFastSearchLabel* label);
    void slotLabelHardSelected(WinFastSearchLabel* label);

protected:
    // Makes the labels of the rows that the list's moves and resizes bring into view; while shown,
    // hides the popup on a press outside it. The popup lies over what follows its field (the next
    // field of the panel, say): a press on it beside its entries hides it and goes to the widget
    // beneath, so that the user's click there is not lost.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class RowPlaceholder;
    bool onEntryOrScrollBar(const QWidget* widget) const;
    bool passOnPress(QMouseEvent* event);
    // What an entry shows and hands back; the placeholder holds its row until its label is made.
    struct Row {
        int data = 0;
        QString fragment;
        QString plain;
        RowPlaceholder* placeholder = nullptr; // owned by listLayout
    };

    void add(int data, const QString& text, int number, const QString* secondText);
    // Makes the label of entry i in place of its placeholder; answers it.
    WinFastSearchLabel* realise(int i);
    void realiseVisibleRows();
    void moveCurrent(int step);
    void markOnly(WinFastSearchLabel* label);

    QString searchText; // lower case
    QVBoxLayout* listLayout = nullptr;
    std::vector<WinFastSearchLabel*> labels; // in the order added; owned by the list widget
    WinFastSearchPopupList* list = nullptr;
    int currentIndex = -1;
    std::vector<Row> rows; // parallel to labels
    int placeholderHeight = 0; // a made label's height, taken when the first placeholder is needed
    bool realising = false; // while labels are made or the rows cleared: no labels made for the view
};
