#pragma once

#include "OrbelGUI/mainwindow/GUI_SearchV5.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class BBox2D;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class SearchPanelHost;
class SearchHistoryEntry;
class StreetShape;
class TreeWidgetItemSearchResultV5;
class WinFastSearchPopup;
class WinFastSearchLineEdit;

// The search panel: address, POI and coordinate searches as requests to the search engine, whose
// answers (posted events) become the rows of the result list; the place and street fields offer
// type-ahead candidates in a popup. One request identifier serves all requests: a new one makes the
// answer of the one before stale. The rows are marked on the maps as they are selected, shown one
// at a time (then remembered in the product's search history of the user database), made into text
// points and lines of the project, or into route points.
//
// The panel reaches the main window and the views through its host (owned; null: nothing outside the
// panel, its marks, its history and the project moves). Failures are told through the prompt layer.
class WinSearchV5 : public QWidget, public Ui_GUI_SearchV5 {
    Q_OBJECT
public:
    explicit WinSearchV5(QWidget* page, SearchPanelHost* host = nullptr);
    ~WinSearchV5() override;

    std::int32_t currentRequest() const { return requestId; }
    bool isBusy() const { return busy; }
    int chosenCity() const { return cityId; }
    int chosenStreet() const { return streetId; }
    WinFastSearchPopup* popup() const { return fastPopup; }
    QTreeWidget* categoryTree() const { return categoryView; }
    QMenu* resultMenu() const { return contextMenu; }
    // The remembered results in the order of cbLastResults (its item i + 1 shows entry i).
    const std::vector<std::unique_ptr<SearchHistoryEntry>>& searchHistory() const { return history; }
    // The category filter of a POI search: the selected category, or every category below the
    // selected group, joined by ","; empty when nothing is selected.
    QString selectedCategoryIds() const;
    // The text under which a row is remembered and by which text points are named.
    static QString resultLabel(const QTreeWidgetItem* row);

signals:
    void sigNeedRefreshRoutingItems();

public slots:
    void slotLastResultsActivated(int index);
    void slotSearchCity();
    void slotShowResult();
    void slotShowSelection();
    void slotResultDoubleClicked(QTreeWidgetItem* item, int column);
    void slotSearchHouse();
    void slotShowCoord();
    void slotPageChanged(int page);
    void slotShowMarker(bool visible);
    void refreshResultList();
    void slotSwitchProduct();
    void slotStreetNameChanged(const QString& text);
    void slotCityNameChanged(const QString& text);
    void slotPOISearchCityChanged(const QString& text);
    void slotPOICatCurrentIndexChanged(int index);
    void slotCreatePOI();
    void slotCreatePath();
    void slotSetRouteStart();
    void slotSetRouteEnd();
    void slotSetRouteBetween();
    void slotFocusChanged(QWidget* old, QWidget* now);

protected:
    void customEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool takePopupChoice();
    void cancelSearch(QPushButton* button, bool addressPage);
    void finishSearch(bool addressPage);
    void showMessageRow(const QString& text);
    void showAnswer(int kind, void* answer);
    void typeAheadChanged(WinFastSearchLineEdit* field, const QString& text, bool street);
    void showCandidates(int kind, std::int32_t id);
    void hideMarker();
    BBox2D searchArea(bool restricted) const;
    void fillCategoryTree();

    std::vector<TreeWidgetItemSearchResultV5*> selectedRows() const;
    void markSelection(BBox2D* box, int* count);
    void showPosition(const QString& label, double longitude, double latitude);
    void addToHistory(int kind, int houseNumber, const QString& label, double longitude, double latitude, int id);
    void createTextPoint(const QString& label, double longitude, double latitude);
    void createLineFromShape(const StreetShape& shape, const QString& label);
    void setRoutePoint(int which);

    std::int32_t requestId = 0;
    bool busy = false;
    std::vector<std::unique_ptr<SearchHistoryEntry>> history;
    QMenu* contextMenu = nullptr; // a child of lvSearchResult
    WinFastSearchPopup* fastPopup = nullptr; // no parent; kept to the end of the program
    bool applyingChoice = false;
    int cityId = -1;
    int streetId = -1;
    WinFastSearchLineEdit* popupField = nullptr;
    QTreeWidget* categoryView = nullptr; // the drop-down of cbPOIKategorie, owned by the box
    std::unique_ptr<SearchPanelHost> host;
};
