#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QVBoxLayout;
class WinFastSearchPopup;
class WinRouting;
class WinRoutingItem;
struct FastCityAndStreetResult;

// The list of route point rows of the routing panel: one row per route point and an empty one
// below. Typing in a row's name field asks the search engine for places and streets (kind 9); only
// the answer of the last request fills the shared type-ahead popup, and the chosen candidate moves
// or adds the row's route point.
class WinRoutingItems : public QWidget {
    Q_OBJECT
public:
    WinRoutingItems(QWidget* parent, WinRouting* panel);
    ~WinRoutingItems() override;

    // n route points: n + 1 rows, 64 pixels each; the last one cleared.
    void setPointCount(int n);
    void uncheckAllAddPoint();
    void checkAddPointOnly(int row);
    void uncheckAllAddContinuous();
    void checkAddContinuousOnly(int row);

    int rowCount() const { return static_cast<int>(rows.size()); }
    WinRoutingItem* row(int index) const { return rows.at(static_cast<std::size_t>(index)); }
    WinFastSearchPopup* fastSearchPopup() const { return popup.get(); }
    int getActiveRow() const { return activeRow; }
    std::int32_t requestId() const { return searchRequest; }

signals:
    void sigRefreshView();
    void sigNameSelected();

public slots:
    void slotNameChanged(int row, const QString& text);
    void slotSelectName();
    void slotFocusChanged(QWidget* old, QWidget* now);

protected:
    void customEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    WinRouting* panel;
    QVBoxLayout* layout = nullptr;
    int activeRow = -1;
    std::int32_t searchRequest = 0;
    std::vector<WinRoutingItem*> rows; // children of the list
    std::unique_ptr<FastCityAndStreetResult> results;
    std::unique_ptr<WinFastSearchPopup> popup; // a window of its own, kept with the list
};
