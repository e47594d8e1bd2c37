#pragma once

#include <QFont>

// The font of the windows whose geometry is laid out in pixels: the ribbon, the side panel and the
// dialogs of a fixed size. DejaVu Sans Condensed (Debian's fonts-dejavu-extra), 11 pixels: sized in
// pixels as the geometry around it is, so that a text takes the same room whatever the screen's
// resolution and the desktop's font; in the desktop's default font (DejaVu Sans, 9 points) the
// texts of those windows need more room than their design gives them.
QFont compactFont();
