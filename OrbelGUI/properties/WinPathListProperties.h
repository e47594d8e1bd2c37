#pragma once

#include "OrbelGUI/properties/ListPageUndo.h"

#include <QList>
#include <QWidget>

class Path;
class QColorPickFrame;
class QLabel;
class WinLockButton;
class WinSpinBox;

// Several lines, areas and routing lines at once: each value they share is shown, a value in which
// they differ shows blank (mixed), and a value the user sets goes to every listed line. The first
// change of a property in a row records the whole object list as one undo step ("... in Linienliste
// geändert."), further changes of the same property join it. GUI thread only.
class WinPathListProperties : public QWidget {
    Q_OBJECT
public:
    explicit WinPathListProperties(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setObjects(const QList<Path*>& lines);
    const QList<Path*>& objects() const { return list; }

    // The width field's percent and a line's width factor, by the line's draw type.
    static double widthFactorOf(int percent, int drawType);
    static double widthPercentOf(double widthFactor, int drawType);

    QLabel* typeValueLabel = nullptr;
    WinLockButton* lockButton = nullptr;
    WinSpinBox* transparencySpinBox = nullptr;
    QColorPickFrame* pathColorPickFrame = nullptr;
    WinSpinBox* spinWidth = nullptr;
    QColorPickFrame* waypointColorPickFrame = nullptr;
    QColorPickFrame* markingColorPickFrame = nullptr;

signals:
    void sigUpdate();

public slots:
    void slotButtonLocked(bool locked);
    void slotSpinAlpha(int percent);
    void slotColorBack();
    void slotSpinWidth(int percent);
    void slotColorPoints();
    void slotColorMarker();

private:
    // False while filling or while the widget is mixed; else records the undo step of the property.
    bool beginChange(int property, const char* name, bool mixed);

    QList<Path*> list; // not owned
    bool filling = false;
    ListPageUndo undo { " in Linienliste geändert." };
};
