#pragma once

#include "geometry/base/P2D.h"
#include "geoobjects/KtGUID.h"

#include <QString>
#include <QWidget>

class Path;
class QColorPickFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class WinLockButton;

// The property page of areas (lines of draw type 6): name, link, lock, enclosed area and perimeter
// on "Allgemeines"; fill, point and marking colour, transparency and point size on "Darstellung".
// Points picked on the 2D map go after or before the current point while that add mode is on. The
// name is applied without an undo step; every change of the look is one. Filling the widgets runs
// under `filling` and writes the shown values back plainly. Every slot does nothing without an
// area. GUI thread only.
class WinPolygonProperties : public QWidget {
    Q_OBJECT
public:
    explicit WinPolygonProperties(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Shows the area (null: nothing changes); picks are taken from now on.
    void setPath(Path* area);
    Path* currentPath() const { return path; }
    void clearObject() { path = nullptr; }
    void stopPicking() { picking = false; }
    bool isPicking() const { return picking; }
    void resetAddModes();
    void stopPointAdding();

    QTabWidget* polyTab = nullptr;
    QLabel* typeValueLabel = nullptr;
    WinLockButton* lockButton = nullptr;
    QLineEdit* nameLineEdit = nullptr;
    QLineEdit* linkLineEdit = nullptr;
    QPushButton* linkPushButton = nullptr;
    QPushButton* pushButton6 = nullptr;
    QLabel* polyAreaValue = nullptr;
    QLabel* polyAreaUnit = nullptr;
    QLabel* polyPerimeterValue = nullptr;
    QLabel* polyPerimeterUnit = nullptr;
    QSpinBox* transparencySpinBox = nullptr;
    QColorPickFrame* polyColorPickFrame = nullptr;
    QColorPickFrame* waypointColorPickFrame = nullptr;
    QColorPickFrame* markingColorPickFrame = nullptr;
    QSlider* sliderPolyBorderWidth = nullptr;
    QPushButton* bDefStandard = nullptr;
    // The folder the link chooser opens in.
    QString linkFolder;

signals:
    void sigObjectChanged(KtGUID id);
    void sigUpdate();
    void sigResetPickMode();

public slots:
    void slotFillCurrentTab(QWidget* tab);
    void activatePolyCreation(bool on);
    void slotDeleteSelectedWaypoint() { }
    void slotLabelSelectedWaypoint() { }
    void slotLinkPushButton();
    void slotObjectNameChanged();
    void slotLinkChanged();
    void slotPolyTransparencyChanged(int percent);
    void slotInsertBeforeSelected() { }
    void slotInsertAfterSelected() { }
    void slotMarkingColorChanged();
    void slotPolyColorChanged();
    void slotPointColorChanged();
    void slotPolyWidthChanged(int value);
    void slotProcess2DPickPoint(P2D point);
    void slotOpenLink();
    void slotLockButtonToggled(bool locked);
    void slotDefine();
    void slotPathLogicUpdate();

private:
    void buildForm();
    void fillByTab(int index);
    void fillGeneralTab();
    void fillAppearanceTab();
    void updateAreaValues();

    Path* path = nullptr; // not owned
    bool filling = false;
    bool picking = false;
};
