#pragma once

#include "engine3d/core/Camera.h"
#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"
#include "views/DataIndicators.h"
#include "views/GUI_3D.h"

#include <QImage>
#include <QMainWindow>
#include <QString>

class BBox2D;
struct DataBasis3D;
class DispOpenGL;
class P2D;
class QMenu;
class WVentora;

// The 3D map window around the 3D view (WVentora, its central widget): the camera commands (start,
// top and level view, 90 degree turns, the exchange of positions with the 2D view), the keyboard
// navigation, the wheel signal, the context menu, the status bar with the camera position and two
// data indicators, fog, the reaction to changed settings, the image commands (copy, save, print)
// and the rebuild of the scene on a product or data basis switch, keeping the user's place. One per
// process, made while the main window is built; the display manager it keeps is the 3D view's.
//
// Failures: the image commands report theirs (no render target, no clipboard, a file that can't be
// written); a data basis whose settings file does not read (the view's box) or that the product
// refuses leaves the window on its data basis, camera and scene. GUI thread only.
class Win3D : public QMainWindow, public Ui_GUI_3D {
    Q_OBJECT
public:
    // settingsFile and dataFolder: the scene's settings file and its folder when the product has no
    // 3D data basis at the configured index (START_DATA); the name is not used.
    Win3D(const QString& settingsFile, const QString& dataFolder, QWidget* parent, const char* name,
        Qt::WindowFlags flags);
    ~Win3D() override;

    WVentora* view() const { return ventora; }
    DispOpenGL* displayManager() const { return display; }

    void setInputEnabled(bool on);
    bool isInputEnabled() const { return inputEnabled; }
    void setPointPicking(bool on);
    void setSelectionPicking(bool on) { selectionPicking = on; }
    bool isSelectionPicking() const { return selectionPicking; }
    void showStatusBar();
    // The indicators and the camera position text.
    void updateStatusBar();
    QString positionText() const { return statusText; }
    // The 3D camera's eye in the product's map coordinates.
    P2D cameraMapPosition() const;
    // The 3D view rendered off screen at the viewport's size, without the rose and the inset; a null
    // image after a failure already reported.
    QImage grabImage();
    // The settings file and folder of the current 3D data basis (the fallbacks without one).
    void currentDataBasis(QByteArray& settingsFile, QString& folder) const;
    int dataBasisIndex() const { return dataBasis; }
    QString imageFolderPath() const { return imageDir; }
    QString imageName() const { return imageFile; }
    QMenu* contextMenu() const { return popupMenu; }

    // The terrain's height scale from SCALEZ (percent): 0.001 for 0, which would flatten it.
    static double heightScale();
    // The eye after a switch of the data basis (scene origins before and after, the new terrain's
    // box in map units): the same map position when the box holds it (edges included), else the
    // box's centre; the height stays.
    static P3D eyeAfterBasisSwitch(const P3D& eye, const P2D& oldOrigin, const P2D& newOrigin, const BBox2D& box);

    // Set by the main window while the placeholder stands in for this window.
    bool replacedByPlaceholder = false;
    // Set by the main window while it hides itself: no visibility changes are reported meanwhile.
    void setMainWindowHidden(bool hidden) { mainWindowHidden = hidden; }

signals:
    void visibilityChanged(bool visible);
    void sigElevationChanged();
    void sigRotDecl(int delta);

public slots:
    void slotPreSwitchProduct();
    void slotSwitchProduct();
    void slot2D3D();
    void slotUpdate();
    void slot3D2D();
    void slotBirdView();
    void slotClose();
    void slotCopy();
    void slotFog(bool on);
    void slotGreen();
    void slotLeft();
    void slotMap();
    void slotPrint();
    void slotPrinterSetup();
    void slotRight();
    void slotSave();
    void slotStraight();
    void slotViewAll();
    void slotAktPosition(Camera camera);
    void slotSelectDatabasis(int index);
    void slotCamWin(bool on);
    void slotLight(bool on);
    void slotPathActive(bool active);
    void slotApplyOptions();
    void slotOpenPopupMenu();
    // One simulated drag of d.x, d.y pixels with the button mask d.z through the fly viewer; m1, m2,
    // m3 its Shift, Alt and Control flags.
    void slotMoveCam(P3D d, int m1, int m2, int m3);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void connectActions();
    // The product's 3D data basis of START_DATA made current.
    void takeStartDataBasis();
    // The scene rebuilt for the data basis (settings, terrain, heights, the scene box); false when
    // the view keeps its old scene.
    bool reloadScene(const DataBasis3D& basis);
    // Every point object and path placed anew on the terrain.
    void replaceObjects();
    // The camera reported: to the position text (with the scene update when asked), then to the
    // followers of the view.
    void notifyCamera(bool update);
    // The configured start view (START_EYE, START_POI, START_UP) on the 3D camera; without one the
    // fly viewer's place over the terrain.
    void setStartView();
    // Turns the view direction by 90 degrees (left or right).
    void turn(bool left);
    void attachOverlays();

    bool inputEnabled = true;
    QString imageDir;
    QString imageFile = QStringLiteral("Karte3D");
    int dataBasisCount = 0;
    int dataBasis = 0;
    QString fallbackSettingsFile;
    QString fallbackDataFolder;
    QMenu* popupMenu = nullptr; // a child
    QString statusText;
    DataIndicators indicators;
    double savedLongitude = 0;
    double savedLatitude = 0;
    double savedHeight = 0;
    V3D savedDirection;
    bool selectionPicking = false;
    bool mainWindowHidden = false;

    WVentora* ventora = nullptr; // owned by the widget tree
    DispOpenGL* display = nullptr;
};
