#pragma once

#include <QWidget>

class Path;
class QHBoxLayout;
class QTableWidget;
class QTableWidgetItem;

// The form of "Linienpunkte editieren".
class Ui_PathPointEdit {
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QTableWidget* tableWidget = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};

// The points of one path as a table, one row per point: the two coordinates in the display system,
// then height, time, gradient, speed, pulse, power and cadence where some point has them ("---" for
// a point without). Typed coordinates move the point as an undo step that merges runs of edits of
// one point; a text that is no coordinate restores the row. Rows selected in the table select the
// path's points; points selected elsewhere mark their rows. Unbound (all slots inert) until setPath
// and again once its path is deleted. Owned by the line panel, shown and hidden, never deleted on
// close.
class WinPathPointEdit : public QWidget, public Ui_PathPointEdit {
    Q_OBJECT
public:
    explicit WinPathPointEdit(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Binds the editor to the path and rebuilds the table; the shown path again only with force.
    // Null unbinds and keeps the table.
    void setPath(Path* path, bool force);
    Path* path() const { return currentPath; }
    // The coordinate cells follow the path's Locked flag.
    void updateLockState();

    // Set while the editor writes the table's selection into the path, and by the owner around a bulk
    // rewrite of the points: slotUpdatePath does nothing meanwhile.
    bool selecting = false;

public slots:
    // -1: every row.
    void slotUpdatePath(int index);
    void slotItemChanged(QTableWidgetItem* item);
    void slotOptionsChanged();
    void slotSelectionChanged();
    void slotDeletingPath(Path* path);

signals:
    void sigWidgetClosed();
    void sigUpdateView();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the table as it closes a dialog (an edit in a cell takes its Escape first).
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum ColumnKind { FirstCoord, SecondCoord, Height, Time, Gradient, Speed, Pulse, Power, Cadence };
    static constexpr int optionalKinds = 7;

    QString optionalText(int kind, int row) const;
    void setCoordinateFlags(QTableWidgetItem* item) const;
    void updateRow(int row);
    void updateAllRows();
    void updateRowSelection(int row);
    void updateSelection(int first, int last);

    Path* currentPath = nullptr; // not owned
    int columnIndex[16];
    bool present[optionalKinds] = {};
    bool updating = false;
    int columnCount = 2;
    QString placeholder;
};
