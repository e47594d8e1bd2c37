/*
 * Keeps a replaceable capture view and falls back to the Viewer2D instance without one.
 */
#include "OrbelGUI/printing/PrintView.h"

#include "views/Viewer2D.h"

namespace {
CaptureView* installed = nullptr;
}

CaptureView* printMapView()
{
    if (installed)
        return installed;
    return Viewer2D::instance();
}

void setPrintMapView(CaptureView* view)
{
    installed = view;
}
