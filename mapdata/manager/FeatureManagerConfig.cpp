/*
 * Reads the configuration as pairs of lines, a key and then its value, and stores each recognised
 * pair in the manager's fields. Unknown keys are skipped together with their value. A key that
 * does not occur leaves its field alone, so a repeated read needs resetToDefaults first; only the
 * 3D view distances are cleared here.
 */
#include "mapdata/manager/FeatureManager.h"

#include "platform/paths/FilePath.h"
#include "resources/files/TextScanner.h"

#include <cstdio>
#include <cstring>

namespace {

// The result starts as `unreadable` and keeps that value when the scanner stores no number.
int readInt(const char* value, int unreadable, int base)
{
    int result = unreadable;
    TextScanner(value).readInt(result, base);
    return result;
}

} // namespace

bool FeatureManager::readConfig(const char* path)
{
    // Cleared before the file is opened, so a failed read leaves no view distances either.
    viewDistances3D.clear();
    std::FILE* file = path ? std::fopen(platform::resolveFilePath(path).c_str(), "rb") : nullptr;
    if (!file)
        return false;
    char key[200];
    char value[200];
    for (;;) {
        if (!readTextLine(file, key))
            break;
        // An empty key is passed over alone, whereas an empty value ends the reading, still with
        // true as the result.
        if (key[0] == '\0')
            continue;
        if (!readTextLine(file, value) || value[0] == '\0')
            break;
        // Keys are compared including their line end, so a key with trailing blanks does not
        // match.
        if (std::strcmp(key, "BBOX\n") == 0) {
            double c[4] = { 0, 0, 0, 0 };
            TextScanner scan(value);
            for (double& v : c)
                scan.readDouble(v);
            // A value of "1 2 3 4" gives the corners (1, 2) and (3, 4).
            dataBox = BBox2D(P2D(c[0], c[1]), P2D(c[2], c[3]));
        } else if (std::strcmp(key, "MAXCACHED\n") == 0) {
            maxCachedConfigured = readInt(value, 0, 10);
            maxCached = maxCachedConfigured;
        } else if (std::strcmp(key, "VIEWDIST3D\n") == 0) {
            int level = 0;
            double distance = 0.0;
            TextScanner scan(value);
            if (scan.readInt(level))
                scan.readDouble(distance);
            // emplace keeps the first distance when a level is listed twice.
            viewDistances3D.emplace(level, distance);
        } else if (std::strcmp(key, "POI3D\n") == 0 || std::strcmp(key, "CITY3D\n") == 0) {
            double* target = key[0] == 'P' ? poi3D : city3D;
            // Numbers that cannot be read stay -1 and overwrite earlier values too: "5 2" stores
            // 5, 2, -1.
            double v[3] = { -1.0, -1.0, -1.0 };
            TextScanner scan(value);
            for (double& x : v)
                scan.readDouble(x);
            for (int i = 0; i < 3; ++i)
                target[i] = v[i];
        } else if (std::strcmp(key, "DATABASEWITHZCOORDS\n") == 0) {
            databaseWithZ = readInt(value, 0, 0) == 1;
        } else if (std::strcmp(key, "DEFLEVEL\n") == 0) {
            defLevel = readInt(value, 12, 0);
        } else if (std::strcmp(key, "PLZLEN\n") == 0) {
            postalCodeLength = readInt(value, 5, 0);
        } else if (std::strcmp(key, "STREETNAMELEVEL\n") == 0) {
            streetNameLevel = readInt(value, 10, 0);
        } else if (std::strcmp(key, "COLLATIONSUPPORT\n") == 0) {
            collationSupport = readInt(value, 0, 0) == 1;
        } else if (std::strcmp(key, "CITYMAXLEVEL\n") == 0) {
            cityMaxLevel = readInt(value, 7, 0);
        } else if (std::strcmp(key, "POIMINLEVEL\n") == 0) {
            poiMinLevel = readInt(value, 8, 0);
        } else if (std::strcmp(key, "CITYLEVELS\n") == 0) {
            if (std::strcmp(value, "BEGIN\n") == 0) {
                cityLevels.clear();
                char line[200];
                // The lines up to END become levels 0, 1, 2 and so on. An unreadable line still
                // adds a 0, so the levels after it keep their index.
                while (readTextLine(file, line) && std::strcmp(line, "END\n") != 0)
                    cityLevels.push_back(readInt(line, 0, 0));
            }
        }
    }
    std::fclose(file);
    return true;
}
