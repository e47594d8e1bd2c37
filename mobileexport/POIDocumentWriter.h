#pragma once

#include <QString>

// The POI document writer of the device map export. So far its error keeping and its conversion of
// degrees into whole metres; writing the document comes with the export issue.
class POIDocumentWriter {
public:
    // Keeps the text as the last error (replacing the one before), sets the error flag and prints
    // the text in its 8-bit form with a line end on the standard output.
    void setLastError(const QString& text);
    QString lastError() const { return lastErrorText; }
    bool hasError() const { return errorFlag; }

    // The whole metres of arc of an angle on a sphere of radius 6371000 m (one degree is 111194.93
    // m): angle x 20015086.79602057 / 180 + 0.5, cut toward zero, as a signed 32-bit decimal
    // ("2.5" gives 3, "-2.7" gives -2). Values beyond 32 bits are held at its limits.
    static QString degreesToMetresText(double degrees);

private:
    QString lastErrorText;
    bool errorFlag = false;
};
