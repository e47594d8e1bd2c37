#pragma once

#include <QString>

#include <functional>

class QErrorMessage;

// One coordinate as written into and read from pictures: the magnitude in decimal degrees and the
// letter N or S, E or W; 'I' for no coordinate.
struct GpsCoordValue {
    double value = 0.0;
    char ref = 'I';
};

// Writes the position into the EXIF GPS data of a JPEG or TIFF picture: the new file is written to a
// fresh temporary beside the picture (beside a link's target) and then renamed over it in one step,
// keeping its mode, owner and link; no other file of the folder is touched. True only when the
// picture was replaced. An invalid coordinate ('I')
// writes nothing and reports nothing; every failure is reported to the error messages below.
bool writePicPosition(const QString& path, GpsCoordValue longitude, GpsCoordValue latitude);
// The same, asking first ("Frage") when the file already holds GPS data; false when declined.
bool writePicPositionAsking(const QString& path, GpsCoordValue longitude, GpsCoordValue latitude);
// The text of an EXIF writer's error code ("Kein Fehler" ... "Korrupte GPS Information").
QString exifWriterErrorText(int code);

// Where failures of picture writing go: one error-message dialog for the whole program, which stays
// open until the user closes it. Tests install a sink instead.
class PicPositionMessages {
public:
    static void show(const QString& text);
    // Replaces the dialog; an empty function brings it back.
    static void setSink(std::function<void(const QString&)> sink);
};
