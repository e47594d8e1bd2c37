#pragma once

#include "OrbelGUI/properties/ListPageUndo.h"

#include <QList>
#include <QWidget>

class POI;
class QColorPickFrame;
class QLabel;
class WinComboBox;
class WinLockButton;
class WinSpinBox;

// Several point objects at once, like the line list: shared values shown, differing ones blank, a
// value set goes to every listed object; the first change of a property in a row records the object
// list as one undo step ("... in Punktliste geändert."). Only the fields that suit every kind in the
// list are enabled. GUI thread only.
class WinPOIListProperties : public QWidget {
    Q_OBJECT
public:
    explicit WinPOIListProperties(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setObjects(const QList<POI*>& points);

    // The fields' values and the objects' sizes and heights, by the object's draw types.
    static double size2DOf(int value, int drawType2D);
    static double size2DValue(double scaleFactor, int drawType2D);
    static double size3DOf(int value, int drawType3D);
    static double size3DValue(double scaleFactor, int drawType3D);

    WinLockButton* lockButton = nullptr;
    WinSpinBox* transparencySpinBox = nullptr;
    QColorPickFrame* backColorPickFrame = nullptr;
    WinComboBox* borderTypeComboBox = nullptr;
    QColorPickFrame* borderColorPickFrame = nullptr;
    WinComboBox* markerTypeComboBox = nullptr;
    WinComboBox* arrowTypeComboBox = nullptr;
    QColorPickFrame* arrowColorPickFrame = nullptr;
    WinSpinBox* spinBoxHeight = nullptr;
    WinSpinBox* spinBox2D = nullptr;
    WinSpinBox* spinBox3D = nullptr;
    QLabel* label2D = nullptr;

signals:
    void sigUpdate();

public slots:
    void slotButtonLocked(bool locked);
    void slotSpinAlpha(int percent);
    void slotColorBack();
    // The type slots apply the entry chosen, counted without a mixed list's blank entry.
    void slotComboBorder(int index);
    void slotColorBorder();
    void slotComboMarker(int index);
    void slotComboArrow(int index);
    void slotColorArrow();
    void slotSpinHeight(int value);
    void slotSpin2D(int value);
    void slotSpin3D(int value);

private:
    bool beginChange(int property, const char* name, bool mixed);

    QList<POI*> list; // not owned
    bool filling = false;
    ListPageUndo undo { " in Punktliste geändert." };
    QList<QWidget*> backgroundFields, markerFields, borderFields, arrowFields, size3DFields, size2DFields;
};
