#pragma once

#include <QMainWindow>

class DispOpenGL;
class QLabel;
class WVentora;

// The 3D map window: it creates the 3D view as its central widget, sets up its scene and keeps
// the display manager. Its status bar tells "Lade Daten" while the view owes a repaint.
class Win3D : public QMainWindow {
    Q_OBJECT
public:
    // settingsFile: the 3D view settings file of the first 3D data basis; dataPath its folder.
    Win3D(QWidget* parent, const char* settingsFile, const QString& dataPath);
    ~Win3D() override;

    WVentora* view() const { return ventora; }
    DispOpenGL* displayManager() const { return display; }

    // Refreshes the status texts.
    void updateStatusBar();

public slots:
    // After a data or product switch the view rebuilds its scene and takes the settings again.
    void slotSwitchProduct();

private:
    WVentora* ventora = nullptr; // owned by the widget tree
    DispOpenGL* display = nullptr;
    QLabel* loadingLabel = nullptr;
    QByteArray settingsFileName;
    QString dataFolder;
};
