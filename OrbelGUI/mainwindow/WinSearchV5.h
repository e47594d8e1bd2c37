#pragma once

#include "OrbelGUI/mainwindow/GUI_SearchV5.h"

#include <QWidget>

#include <cstdint>

class QTreeWidgetItem;
class WinFastSearchPopup;
class WinFastSearchLineEdit;

// The search panel: address, POI and coordinate searches as requests to the search engine, whose
// answers (posted events) become the rows of the result list; the place and street fields offer
// type-ahead candidates in a popup. One request identifier serves all requests: a new one makes the
// answer of the one before stale.
class WinSearchV5 : public QWidget, public Ui_GUI_SearchV5 {
    Q_OBJECT
public:
    explicit WinSearchV5(QWidget* page);
    ~WinSearchV5() override;

    std::int32_t currentRequest() const { return requestId; }
    bool isBusy() const { return busy; }
    int chosenCity() const { return cityId; }
    int chosenStreet() const { return streetId; }
    WinFastSearchPopup* popup() const { return fastPopup; }

signals:
    void sigNeedRefreshRoutingItems();

public slots:
    void slotSearchCity();
    void slotSearchHouse();
    void slotSwitchProduct() {}
    void slotStreetNameChanged(const QString& text);
    void slotCityNameChanged(const QString& text);
    void slotPOISearchCityChanged(const QString& text);

protected:
    void customEvent(QEvent* event) override;

private:
    bool takePopupChoice();
    void cancelSearch(QPushButton* button, bool addressPage);
    void finishSearch(bool addressPage);
    void showMessageRow(const QString& text);
    void typeAheadChanged(WinFastSearchLineEdit* field, const QString& text, bool street);
    void showCandidates(int kind, std::int32_t id);

    std::int32_t requestId = 0;
    bool busy = false;
    WinFastSearchPopup* fastPopup = nullptr;
    bool applyingChoice = false;
    int cityId = -1;
    int streetId = -1;
    WinFastSearchLineEdit* popupField = nullptr;
};
