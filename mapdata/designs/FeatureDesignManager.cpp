/*
 * Parses the design file in pairs of lines into two tables and answers lookups from them.
 * instance() builds the one shared manager on first use and calls readConfig, which collects one
 * block at a time in local objects and stores it only when its END record comes. POI designs go
 * into a vector reached through designIndex, which holds a position per sub-type or -1; street
 * designs sit in an array at their class number. The lookups hand out pointers into these tables,
 * so another readConfig call can invalidate them.
 */
#include "mapdata/designs/FeatureDesignManager.h"

#include "mapdata/manager/FeatureManager.h"
#include "mapdata/search/POICategoryTree.h"
#include "platform/paths/FilePath.h"
#include "resources/files/TextScanner.h"

#include <cstdio>
#include <cstring>

FeatureDesignManager::FeatureDesignManager()
    : designIndex(poiSubTypeCount, -1)
{
}

FeatureDesignManager* FeatureDesignManager::instance()
{
    // Never destroyed: the feature loader thread may still attach designs while the process ends.
    static FeatureDesignManager* manager = [] {
        // This runs once, and other threads calling instance() wait until it is done. Nothing
        // called from here may call instance() again, since re-entering the initialisation of a
        // static is undefined.
        auto* made = new FeatureDesignManager();
        const char* configured = nullptr;
        if (FeatureManager* features = FeatureManager::instance())
            configured = features->getDesignConfigName();
        // The result is not checked: after a failed read the manager stays in use, and the lookups
        // give null for whatever was not stored.
        made->readConfig(configured ? configured : defaultConfigName);
        return made;
    }();
    return manager;
}

bool FeatureDesignManager::readConfig(const char* path)
{
    std::FILE* file = path ? std::fopen(platform::resolveFilePath(path).c_str(), "rb") : nullptr;
    bool ok = false;
    if (file) {
        enum class Block { none, poi, street };
        Block block = Block::none;
        bool dropBlock = false; // a block whose sub-type or class has no place in the tables
        bool dropped = false; // such a block was read: the reading fails at the end
        int subType = -1;
        int roadClass = 0;
        FeaturePOIDesign poi;
        std::unique_ptr<StreetDesign> street;
        char key[200];
        char value[200];
        for (;;) {
            if (!readTextLine(file, key))
                break;
            // The length counts the line feed, so a lone character is skipped too. Only one line
            // is skipped here; a comment standing between a keyword and its value is read as the
            // value.
            if (std::strlen(key) <= 2 || key[0] == '#')
                continue;
            if (!readTextLine(file, value))
                break;
            const size_t valueLength = std::strlen(value);
            bool fail = false;
            // Keys match only as the whole line with its line feed. An unknown key matches no
            // branch and is passed over together with its value line.
            if (std::strcmp(key, "POI\n") == 0) {
                if (block != Block::none) {
                    fail = true;
                } else {
                    block = Block::poi;
                    subType = -1;
                    TextScanner(value).readInt(subType);
                    // The block is still read up to its END, so its inner records find an open
                    // block and do not count as out of place.
                    dropBlock = subType < 0 || subType >= poiSubTypeCount;
                    poi = FeaturePOIDesign();
                }
            } else if (std::strcmp(key, "STREET\n") == 0) {
                roadClass = 0;
                TextScanner(value).readInt(roadClass);
                if (block != Block::none || roadClass < 1) {
                    fail = true;
                } else {
                    block = Block::street;
                    dropBlock = roadClass > streetClassCount;
                    street = std::make_unique<StreetDesign>();
                }
            } else if (std::strcmp(key, "WIDTH\n") == 0) {
                if (block != Block::street) {
                    fail = true;
                } else {
                    int level = 0;
                    double width = 0.0;
                    TextScanner scan(value);
                    if (scan.readInt(level))
                        scan.readDouble(width);
                    street->setWidth(level, width);
                }
            } else if (std::strcmp(key, "ICONFILE\n") == 0) {
                // An empty value, just the line feed, is ignored even outside a block; the design
                // keeps the icon path it had.
                if (valueLength > 1) {
                    if (block != Block::poi) {
                        fail = true;
                    } else {
                        value[valueLength - 1] = '\0';
                        poi.setIconFile(value);
                    }
                }
            } else if (std::strcmp(key, "BACKCOLOR\n") == 0 || std::strcmp(key, "BORDERCOLOR\n") == 0) {
                if (block == Block::none) {
                    fail = true;
                } else {
                    double c[3] = { 0, 0, 0 };
                    TextScanner scan(value);
                    for (double& channel : c)
                        scan.readDouble(channel);
                    const float r = static_cast<float>(c[0]);
                    const float g = static_cast<float>(c[1]);
                    const float b = static_cast<float>(c[2]);
                    // The second letter tells the two keywords apart: A in BACKCOLOR, O in
                    // BORDERCOLOR.
                    const bool back = key[1] == 'A';
                    if (block == Block::poi)
                        back ? poi.setBackColor(r, g, b, 1.0f) : poi.setBorderColor(r, g, b, 1.0f);
                    else
                        back ? street->setBackColor(r, g, b, 1.0f) : street->setBorderColor(r, g, b, 1.0f);
                }
            } else if (std::strcmp(key, "END\n") == 0) {
                if (block == Block::none) {
                    fail = true;
                } else {
                    if (dropBlock) {
                        dropped = true;
                    } else if (block == Block::poi) {
                        poiDesigns.push_back(poi);
                        // If the first stored block is for sub-type 500, designIndex[500] becomes
                        // 0. A second block for 500 gets a new position and takes over the entry;
                        // the earlier design stays in the vector, counted by poiDesignCount but no
                        // longer reachable.
                        designIndex[static_cast<size_t>(subType)] = static_cast<std::int16_t>(poiDesigns.size() - 1);
                    } else {
                        streetDesigns[roadClass] = std::move(street);
                    }
                    street.reset();
                    block = Block::none;
                    dropBlock = false;
                }
            }
            if (fail)
                break;
            if (std::feof(file)) {
                ok = !dropped;
                for (int c = 1; c <= streetClassCount; ++c)
                    ok = ok && streetDesigns[c] != nullptr;
                break;
            }
        }
        std::fclose(file);
    }
    if (!ok)
        std::fprintf(stderr, "Lesefehler beim Einlesen des Design-Configs!\n");
    return ok;
}

FeaturePOIDesign* FeatureDesignManager::getDesign(std::uint32_t code)
{
    if (code >= static_cast<std::uint32_t>(poiSubTypeCount))
        return nullptr;
    const int index = designIndex[code];
    if (index < 0 || index >= static_cast<int>(poiDesigns.size()))
        return nullptr;
    return &poiDesigns[static_cast<size_t>(index)];
}

StreetDesign* FeatureDesignManager::getStreetDesign(int roadClass)
{
    // Slot 0 of the array is there so that the class number can serve as the index; it is refused
    // here and never filled.
    if (roadClass < 1 || roadClass > streetClassCount)
        return nullptr;
    return streetDesigns[roadClass].get();
}

std::optional<std::string> FeatureDesignManager::subTypeName(int poiSubType)
{
    FeatureManager* features = FeatureManager::instance();
    const POICategoryTree* tree = features ? features->getPOICategories() : nullptr;
    const POICategory* found = tree ? tree->findSubType(poiSubType) : nullptr;
    if (!found)
        return std::nullopt;
    return found->name;
}
