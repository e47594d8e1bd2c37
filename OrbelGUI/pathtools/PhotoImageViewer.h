#pragma once

// Makes the image viewer (WinImageviewer) the window that the 2D view's photo layer opens on a
// clicked photo. The main window installs it once at start-up.
void installPhotoImageViewer();
