#pragma once

#include "OrbelGUI/printing/GUI_VectorSelector.h"

#include <QString>
#include <QWidget>

class QTreeWidgetItem;

// The panel "Straßen und POI Anzeige": ticks which vector features the 2D map draws (the cycle
// network, six road classes, the POI categories by group, borders, city and street names). Every
// tick goes to the feature manager at once, into the user settings (VECTORSETTINGS) and repaints
// the 2D view. The state string has four ";"-ended parts: ticked POI category ids and layer numbers
// (each ","-separated), then "1" or "0" for city names and for street names.
class WinVectorSelector : public QWidget, public Ui_GUI_VectorSelector {
    Q_OBJECT
public:
    explicit WinVectorSelector(QWidget* page);

    // Every element's state to the feature manager, then one repaint.
    void applyAll();
    // Ticks the elements as the string says (a string of fewer than four parts changes nothing);
    // the feature manager follows, nothing is saved or repainted.
    void restoreState(const QString& state);
    QString stateString() const;
    void fillTree();

    // The main window's names: the settings' string and a restore with it.
    void setVectorSettings(const QString& state) { restoreState(state); }
    QString vectorSettings() const { return stateString(); }

public slots:
    void slotSwitchProduct();
    void slotItemChanged(QTreeWidgetItem* item, int column);

private:
    bool busy = false;
};
