#pragma once

#include <QWidget>

class QAction;
class XML_File;

// The older search panel (search version 2). Its searches come with search and routing; so far it
// owns its part of the settings file ("SEARCH") and the route actions the routing panel steers.
class WinSearchV2 : public QWidget {
    Q_OBJECT
public:
    explicit WinSearchV2(QWidget* page);

    // False when the section can't be read.
    bool readSettings(XML_File& section);
    void writeSettings(XML_File& section);

    QAction* actionStartRoute = nullptr; // children
    QAction* actionEndeRoute = nullptr;
    QAction* actionZwischenpunktRoute = nullptr;

signals:
    // A route point was set from a result.
    void sigNeedRefreshRoutingItems();

public slots:
    void slotSwitchProduct() {}
};
