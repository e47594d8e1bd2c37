#pragma once

#include "OrbelGUI/properties/PointPropertiesPage.h"

class QLineEdit;
class QPushButton;

// The property page of picture points (a draw type 0): the picture file with its chooser and the
// placeholder button, transparency, border, the 3D arrow and both sizes (the fields show the 3D
// sign), and on "Bearbeiten" the geotagging of the picture file with the object's position.
class WinPicPoiProperties : public PointPropertiesPage {
    Q_OBJECT
public:
    explicit WinPicPoiProperties(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Sets the picture file of both signs (undoably unless filling); a file that does not read is
    // reported in a box and the field shows the current picture again. Null: nothing.
    void applyPictureFile(const QString& fileName);
    // The placeholder picture, which geotagging never writes to.
    static bool isPlaceholderPicture(const QString& fileName);

    QLineEdit* picLineEdit = nullptr;
    QPushButton* picPushButton = nullptr;
    QPushButton* bDelPicFileName = nullptr;
    QPushButton* buttonExportGeotag = nullptr;
    WinSliderEx* picPointSize2DSlider = nullptr;
    WinSliderEx* picPointSize3DSlider = nullptr;
    // The folder the picture chooser opens in: the documents folder, then that of the last picture set.
    QString picFolder;

public slots:
    void slotPicPushButton();
    void slotPictureChanged();
    void slotDelPicFileName();
    void slotExportGeotag();
    void slotPicPointSize2DChanged(int value);
    void slotPicPointSize3DChanged(int value);
    // An empty link opens the picture itself.
    void slotOpenLink() override;

protected:
    void fillAppearanceTab() override;
    void setLocked(bool locked) override;
    void storeDefaults() override;

private:
    QList<QWidget*> lockedLabels;
};
