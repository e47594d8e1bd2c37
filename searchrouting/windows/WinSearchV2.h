#pragma once

#include <QWidget>

#include <initializer_list>
#include <memory>
#include <vector>

class PoiSearchResult;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class SearchFilter;
class SearchHistoryEntry;
class StreetSearchResult;
class TreeWidgetItemSearchResult;
class WinCoordinateWidget;
class WinExtSearchWidget;
class WinSearchOptions;
class XML_File;

// The older search panel of the main window: places and POIs, street addresses or a coordinate are
// searched through the older search engine, one request at a time. While a request runs its page's
// inputs are disabled and its search button cancels; the engine's event (1101) brings the result
// into the list. A shown hit goes to the 2D map, the 3D view and the search mark, and into the
// product's history; hits become text points or route points. GUI thread only.
class WinSearchV2 : public QWidget {
    Q_OBJECT
public:
    explicit WinSearchV2(QWidget* parent);
    ~WinSearchV2() override;

    // A missing EventDisplay keeps the start state and the rest is read all the same.
    bool readSettings(XML_File& section);
    void writeSettings(XML_File& section);
    // A new filter from the result kind, the checked categories and the region options.
    SearchFilter* buildFilter() const;

    void showPosition(double x, double y, const QString& name);
    void addLastResult(int kind, int itemId, int houseNumber, const QString& name, double x, double y);
    void createTextPoint(double x, double y, const QString& name);
    // The name of a hit from its row's columns; empty for the information row.
    static QString resultName(const QTreeWidgetItem* row);
    // A four-digit postal code gets its leading zero back where postal codes have five digits.
    static QString postalCodeText(const QString& text, int postalCodeLength);
    bool isRunning() const { return running; }

    QToolBox* SearchBoxes = nullptr;
    QLineEdit* leSearchText = nullptr;
    QComboBox* cbSearchIn = nullptr;
    QPushButton* pbSearchCity = nullptr;
    QToolButton* tbExtSearch = nullptr;
    QToolButton* tbSearchOptions = nullptr;
    QLineEdit* leStreetname = nullptr;
    QLineEdit* leHouseNumber = nullptr;
    QLineEdit* leCity = nullptr;
    QPushButton* pbSearchHouses = nullptr;
    QPushButton* pbClearHouses = nullptr;
    QToolButton* tbSearchOptions_2 = nullptr;
    WinCoordinateWidget* coordWidget = nullptr;
    QCheckBox* cbCoordMarker = nullptr;
    QPushButton* pbShowCoord = nullptr;
    QLabel* lbResultcount = nullptr;
    QTreeWidget* lvSearchResult = nullptr;
    QPushButton* pbShowResult = nullptr;
    QCheckBox* pbShowMarker = nullptr;
    QComboBox* cbLastResults = nullptr;
    QAction* actionTextpunkt_erstellen = nullptr;
    QAction* actionStartRoute = nullptr;
    QAction* actionZwischenpunktRoute = nullptr;
    QAction* actionEndeRoute = nullptr;
    WinSearchOptions* optionsPanel = nullptr;
    WinExtSearchWidget* categoryPanel = nullptr;
    QMenu* contextMenu = nullptr;

signals:
    void sigNeedRefreshRoutingItems();

public slots:
    void slotLastResultsActivated(int index);
    void slotSearchCity();
    void slotShowResult();
    void slotResultDoubleClicked(QTreeWidgetItem* item, int column);
    void slotSearchHouse();
    void slotShowCoord();
    void slotPageChanged(int index);
    void slotShowMarker(bool on);
    void refreshResultList();
    void slotExtShowSearchOptions(bool on);
    void slotShowSearchOptions(bool on);
    void slotSwitchProduct();
    void slotCreatePOI();
    void slotSetRouteStart();
    void slotSetRouteEnd();
    void slotSetRouteBetween();

protected:
    void customEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildForm();
    void fitSearchBoxes();
    void setPlacePageBusy(bool busy);
    void setAddressPageBusy(bool busy);
    void listPlaces(PoiSearchResult* result);
    void listStreets(StreetSearchResult* result);
    void listMessage(const QString& text);
    // The information row for an empty or cancelled result (false), else the columns and the count.
    bool beginResultList(int count, bool cancelled, std::initializer_list<const char*> headers);
    void endResultList();
    // which: 0 start, 1 destination, 2 via point.
    void setRoutePoint(int which);
    void placePanel(QWidget* panel, QWidget* button);

    int requestId = 0;
    bool running = false;
    std::vector<std::unique_ptr<SearchHistoryEntry>> lastResults;
};
