#pragma once

#include "OrbelGUI/properties/PointPropertiesPage.h"

class QComboBox;
class QColorPickFrame;

// The property page of markers (2D draw type 2): marker type, colour, transparency, border and 2D
// size, read from and written to the 2D sign (markers have no 3D sign). A highlighted marker or
// border type is stored at once, without an undo step; "Rand" is border type 1 here.
class WinMarkerProperties : public PointPropertiesPage {
    Q_OBJECT
public:
    explicit WinMarkerProperties(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    QComboBox* markerTypeComboBox = nullptr;
    QColorPickFrame* frameColorPickFrame = nullptr;
    WinSliderEx* markerPointSize2DSlider = nullptr;

public slots:
    void slotMarkerTypeChanged(int index);
    void slotFrameColorChanged();
    void slotMarkerPointSize2DChanged(int value);

protected:
    void fillAppearanceTab() override;
    void setLocked(bool locked) override;
    void storeDefaults() override;
    int borderTypeOfRand() const override { return 1; }
};
