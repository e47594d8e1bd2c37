#pragma once

class CaptureView;

// The 2D map view that the print windows print from: the installed one, else the program's 2D view
// (null when there is none). Tests install a view of their own; null brings the program's back.
CaptureView* printMapView();
void setPrintMapView(CaptureView* view);
