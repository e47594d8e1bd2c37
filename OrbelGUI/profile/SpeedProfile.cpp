/*
 * Loads and saves the five current speeds and the list of named speed profiles as one XML file.
 * The free functions handle the file, the "Current" element and the numbering of the profiles, and
 * hand each list element to SpeedProfile for its own attributes. Reading and writing share the
 * format name and the speed keys, so a change to either affects files already saved.
 */
#include "OrbelGUI/profile/SpeedProfile.h"

#include "geoobjects/xml/XML_File.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString formatName = QStringLiteral("Kartello_SpeedProfile_Data");
// The position in this table is the index in the callers' speeds array, so the order must stay
// flat, 5 % up, 10 % up, 5 % down, 10 % down.
const char* const speedKeys[5] = { "Speed0", "Speed5", "Speed10", "SpeedM5", "SpeedM10" };

} // namespace

void SpeedProfile::readXML(XML_File element)
{
    profileName = element.readAttribute(QStringLiteral("Name"), QStringLiteral(""));
    v0 = element.readDouble(QStringLiteral("Speed0"), 0);
    v5 = element.readDouble(QStringLiteral("Speed5"), 0);
    v10 = element.readDouble(QStringLiteral("Speed10"), 0);
    vM5 = element.readDouble(QStringLiteral("SpeedM5"), 0);
    vM10 = element.readDouble(QStringLiteral("SpeedM10"), 0);
}

void SpeedProfile::writeXML(XML_File element) const
{
    element.writeString(QStringLiteral("Name"), profileName);
    element.writeDouble(QStringLiteral("Speed0"), v0);
    element.writeDouble(QStringLiteral("Speed5"), v5);
    element.writeDouble(QStringLiteral("Speed10"), v10);
    element.writeDouble(QStringLiteral("SpeedM5"), vM5);
    element.writeDouble(QStringLiteral("SpeedM10"), vM10);
}

bool readSpeedProfiles(const QString& fileName, double speeds[5], QList<SpeedProfile>& profiles)
{
    XML_File file;
    if (!file.openForLoading(fileName, formatName))
        return false;
    // Cleared only once the file is open, so a failed open leaves the caller's list as it was.
    profiles.clear();
    XML_File current = file.element(QStringLiteral("Current"));
    if (current.isValid())
        for (int i = 0; i < 5; ++i)
            speeds[i] = current.readDouble(QString::fromLatin1(speedKeys[i]), speeds[i]);
    // Each profile element takes more than 12 bytes of the file: a hostile count ends there.
    const qint64 room = QFileInfo(fileName).size() / 12;
    // A file of 1200 bytes gives a room of 100, so a count of 5000 ends at 100. A negative count
    // passes the minimum and the loop does not run.
    const int count = static_cast<int>(std::min<qint64>(file.readInt(QStringLiteral("count"), 0), room));
    for (int i = 0; i < count; ++i) {
        // A gap uses up its number: with a count of 3 and no element 1, elements 0 and 2 are still
        // read.
        XML_File element = file.listElement(QStringLiteral("Profile"), i);
        if (!element.isValid())
            continue;
        SpeedProfile profile;
        profile.readXML(element);
        bool taken = profile.name().isEmpty() || profile.name() == QStringLiteral("-");
        // Of two profiles with the same name the earlier one stays. The comparison is
        // case-sensitive.
        for (const SpeedProfile& p : profiles)
            taken = taken || p.name() == profile.name();
        if (!taken)
            profiles.append(profile);
    }
    file.close();
    return true;
}

bool writeSpeedProfiles(
    const QString& fileName, const double speeds[5], const QList<SpeedProfile>& profiles, QString& error)
{
    XML_File file;
    if (!file.openForSaving(fileName, formatName)) {
        error = file.errorText();
        return false;
    }
    XML_File current = file.addElement(QStringLiteral("Current"));
    for (int i = 0; i < 5; ++i)
        current.writeDouble(QString::fromLatin1(speedKeys[i]), speeds[i]);
    file.writeInt(QStringLiteral("count"), profiles.size());
    for (int i = 0; i < profiles.size(); ++i)
        profiles[i].writeXML(file.addListElement(QStringLiteral("Profile"), i));
    // The save counts as done only when close() succeeds, so the error text is fetched here as
    // well as after a failed open.
    if (file.close())
        return true;
    error = file.errorText();
    return false;
}
