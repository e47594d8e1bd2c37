#pragma once

#include <QList>
#include <QString>

class XML_File;

// A named set of the five speeds (metres per second) that give a path without time stamps or
// speeds its speeds: on the flat, 5 % and 10 % uphill, 5 % and 10 % downhill.
class SpeedProfile {
public:
    SpeedProfile()
        : profileName(QStringLiteral(""))
    {
    }
    SpeedProfile(const QString& name, double speed0, double speed5, double speed10, double speedM5, double speedM10)
        : profileName(name)
        , v0(speed0)
        , v5(speed5)
        , v10(speed10)
        , vM5(speedM5)
        , vM10(speedM10)
    {
    }

    QString name() const { return profileName; }
    double speed0() const { return v0; }
    double speed5() const { return v5; }
    double speed10() const { return v10; }
    double speedM5() const { return vM5; }
    double speedM10() const { return vM10; }

    // "Name", then "Speed0", "Speed5", "Speed10", "SpeedM5", "SpeedM10"; missing speeds read as 0.
    void readXML(XML_File element);
    void writeXML(XML_File element) const;

private:
    QString profileName;
    double v0 = 0, v5 = 0, v10 = 0, vM5 = 0, vM10 = 0;
};

// Reads a speed profiles file ("SpeedProfiles.xml"): the five current speeds from "Current" (each
// kept where the file has none) and the profiles "Profile_0" ... below "count", skipping a missing
// one, an empty name, "-" and a name taken already. A count beyond what the file can hold is cut
// there. False, with nothing changed, when the file does not open as XML.
bool readSpeedProfiles(const QString& fileName, double speeds[5], QList<SpeedProfile>& profiles);
// Writes them in the same form through the checked whole-file writer; false (with the reason in
// error) when the file could not be written.
bool writeSpeedProfiles(
    const QString& fileName, const double speeds[5], const QList<SpeedProfile>& profiles, QString& error);
