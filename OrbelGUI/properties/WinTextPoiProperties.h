#pragma once

#include "OrbelGUI/properties/PointPropertiesPage.h"

// The property page of text points (a draw type 1): the sign's text and colours, transparency,
// border, the 3D arrow and both sizes. The fields show the 3D sign; changes reach both signs where
// the setter takes both. Every change of the text field is one undoable change of the text.
class WinTextPoiProperties : public PointPropertiesPage {
    Q_OBJECT
public:
    explicit WinTextPoiProperties(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    WinSliderEx* textPointSize2DSlider = nullptr;
    WinSliderEx* textPointSize3DSlider = nullptr;

public slots:
    void slotTextPointSize2DChanged(int value);
    void slotTextPointSize3DChanged(int value);

protected:
    void fillAppearanceTab() override;
    void setLocked(bool locked) override;
    void storeDefaults() override;
    bool nameChangeUpdates() const override { return true; }

private:
    QList<QWidget*> lockedLabels;
};
