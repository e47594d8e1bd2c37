#pragma once

#include <QPixmap>
#include <QString>

class BBox2D;
class P2D;
class P3D;

// Small helpers that windows all over the program share: file name suffixes, the data notice on
// saved and copied view images, and short moves of the 2D and 3D views. They reach the views through
// the process-wide 2D view (Viewer2D::instance) and the main window's services (MainWindowServices);
// a move whose view does not exist does nothing. The wait cursor is app/ShellUtilities'
// beginWaitCursor and endWaitCursor. GUI thread only; none of them reports a failure.

// Appends the suffix (with its dot) unless the name already ends with it, compared without regard to
// case; an empty suffix changes nothing.
void ensureFileSuffix(QString& fileName, const QString& suffix);

// The copyright notice in the lower left corner: white text with a one-pixel black outline, its
// baseline 10 pixels above the bottom, at 1.4 times the painter's font size. source: 0 the product's
// text (CLVA), 1 the current 2D data set's COPYRIGHT, 2 the current 3D data set's; the product's text
// where there is no current data set of that kind.
QPixmap stampCopyright(QPixmap image, int source);

// The 2D view shows the square of plus and minus 2000 map units around the position (with the
// view's own margin and distance limits), then repaints. Always true.
bool zoom2DAroundPosition(const P2D& position);
// The 2D view centres on the position cut toward zero to whole map units, keeping its height.
void center2DOnPosition(const P2D& position);
// The 3D camera goes 500 scene units toward -y and 750 up from the target and looks at it; the main
// window learns the camera and the 3D view updates. Always true.
bool look3DAtPosition(const P3D& target);
// The 3D camera moves over the 2D view's eye (map -> geographic -> scene), keeping its height cut
// toward zero to whole units and its view direction; the 3D view updates its scene and reports the
// camera. Nothing without either view.
void place3DCameraOver2DView();
// The 2D view shows the rectangle (with its margin and distance limits) and repaints.
void zoom2DToRectangle(int x1, int y1, int x2, int y2);
// The map position of a scene position (scene -> geographic -> map).
P2D sceneToMapPosition(const P2D& scene);
// x and y of the 3D camera's eye; (0, 0) without a 3D view.
P2D camera3DGroundPosition();
// The map rectangle the 2D view shows; an empty box without a 2D view.
BBox2D visible2DMapExtent();
