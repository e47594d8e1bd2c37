#pragma once

#include "OrbelGUI/properties/PointPropertiesPage.h"

// The property page of annotations (2D draw type 3): text, text and background colour,
// transparency and the 2D size, all read from the 2D sign. A copy announces a changed selection.
class WinAnnotationsProperties : public PointPropertiesPage {
    Q_OBJECT
public:
    explicit WinAnnotationsProperties(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    WinSliderEx* annotationsSize2DSlider = nullptr;

public slots:
    void slotAnnotationsSize2DChanged(int value);

protected:
    void fillAppearanceTab() override;
    void setLocked(bool locked) override;
    void storeDefaults() override;
    bool nameChangeUpdates() const override { return true; }
    bool copyAnnouncesSelection() const override { return true; }
};
