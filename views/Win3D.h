#pragma once

#include <QMainWindow>

class DispOpenGL;
class QLabel;
class WVentora;

// The 3D map window: it creates the 3D view as its central widget, sets up its scene and keeps
// the display manager. The scene comes from the product's current 3D data basis (its folder and
// settings file); without one, from the two strings the window was made with. After a product or
// data switch the view rebuilds its scene for the new basis; when that fails the old scene stays.
// Its status bar tells "Lade Daten" while the view owes a repaint.
class Win3D : public QMainWindow {
    Q_OBJECT
public:
    // settingsFile and dataPath: the settings file and its folder when the product has no current 3D
    // data basis.
    Win3D(QWidget* parent, const char* settingsFile, const QString& dataPath);
    ~Win3D() override;

    WVentora* view() const { return ventora; }
    DispOpenGL* displayManager() const { return display; }

    // Refreshes the status texts.
    void updateStatusBar();

    // The settings file and folder of the current 3D data basis (the fallbacks without one).
    void currentDataBasis(QByteArray& settingsFile, QString& folder) const;

public slots:
    // After a data or product switch the view rebuilds its scene for the current 3D data basis and
    // takes the detail level 4, the coordinate systems, the height scale and the minimum clearance.
    void slotSwitchProduct();

private:
    WVentora* ventora = nullptr; // owned by the widget tree
    DispOpenGL* display = nullptr;
    QLabel* loadingLabel = nullptr;
    QByteArray settingsFileName;
    QString dataFolder;
};
