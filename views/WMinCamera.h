#pragma once

#include "engine3d/core/Camera.h"
#include "geometry/base/P3D.h"
#include "views/GuiCamera.h"

#include <QDialog>

class QEvent;

// The small non-modal dialog that shows where the 3D camera is and lets the user type or dial a new
// one: the eye as two coordinates in the user's format with its height above the ground, the
// compass direction (0 north, 90 east) and the tilt above the horizontal (limited to -89 .. 89).
// The dials hold thousandths of a degree: the direction dial shows the heading plus 180, the tilt
// dial 270 minus the tilt. A camera changed in the dialog goes out as sigCameraChanged; the main
// window passes every camera change of the 3D view in (setCamera). It also marks the shown position
// with a text point (an undoable change of the object list). Texts that are no numbers read as 0;
// positions that do not parse are used as the parse gives them. GUI thread only.
class WMinCamera : public QDialog, public Ui::GuiCamera {
    Q_OBJECT
public:
    // modal: not 0 makes a modal dialog (the main window passes 0).
    WMinCamera(QWidget* parent, const char* name, int modal);

    void setCamera(const Camera& camera);
    // The fields from the camera (with updating set).
    void showCamera();
    // The camera from the fields.
    void applyFields();
    const Camera& currentCamera() const { return camera; }

signals:
    void sigCameraChanged(Camera camera);
    void sigAccelEvent(QEvent* event);
    void sigKeyEvent(QEvent* event);
    void sigPositionMarked(QString text);

public slots:
    // One wheel step of the 3D view turns the direction dial by delta x 5.
    void slotRotDecl(int delta);
    void slotControlChanged();
    void slotSliderChanged();
    void slotMarkPosButton();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The terrain height at an absolute map position; 0 without a terrain.
    static double groundHeight(double x, double y);
    void anglesFromCamera();
    void directionFromAngles();

    Camera camera;
    bool updating = false;
    P3D direction;
    double tilt = 0;
    double heading = 0;
};
