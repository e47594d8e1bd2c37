#pragma once

#include "OrbelGUI/printing/capture/CaptureView.h"

#include <QImage>

#include <functional>

class Action;
class DispManager;
class OffscreenAction;
class QPainter;
class QProgressDialog;
class QWidget;

// One off-screen drawing of a display manager's scene through an action: a target of the display
// manager's viewport size is made (the caller's GL context current: the target shares its textures
// and display lists; a size of 0 x 0 takes the viewport's), beforeDraw runs, the action is
// registered for one redraw inside the target and removed again, and the target goes. False, with
// nothing drawn and beforeDraw not run, when no target can be made; also false when the target
// cannot begin or end the capture (the action has then still been removed).
bool captureScene(DispManager* display, Action& action, const std::function<void()>& beforeDraw, int targetWidth = 0,
    int targetHeight = 0);

// The message of a missing render target ("Nicht genug Grafikkartenspeicher ...", title "Fehler").
void reportNoRenderTarget(QWidget* parent);

// The capture of the 2D view into a picture of width x height (larger than the display in tiles):
// the action is started on the view's display manager, the view refreshed, the switches turned off,
// the scene rendered, the switches turned back on. A null image, after the message of a missing
// render target, when none can be made. The camera is the display manager's own again afterwards.
QImage captureView(
    CaptureView& view, OffscreenAction& action, int width, int height, ViewSwitches switches, QWidget* messageParent);

// The print job of one map picture: the 2D view's map at the display manager's camera rendered in
// tiles into the painter at (x, y), width x height device pixels, counted on the progress dialog.
// While it renders the view's textures are released, the print-job flag is set and the switches
// are off. False when no render target can be made (after the message), when the capture cannot
// begin or end, or when the user cancelled; the view is as before on every way out.
bool renderMapJob(CaptureView& view, QPainter& painter, int x, int y, int width, int height, QProgressDialog* progress,
    ViewSwitches switches, QWidget* messageParent);
