#pragma once

#include <QAction>

// A checkable entry of the browser's column menu, standing for one column: its toggles come out as
// dbToggled(column, checked).
class QtDirectoryBrowserAction : public QAction {
    Q_OBJECT
public:
    QtDirectoryBrowserAction(const QString& title, QObject* parent, int column);

    int column() const { return columnIndex; }

signals:
    void dbToggled(int column, bool checked);

private slots:
    void actionToggled(bool checked);

private:
    int columnIndex;
};
