#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SQLConnection;

// One row of the POI category table: a group (sub-type 0) or a category of a group's type.
struct POICategory {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t subType = 0;
    std::string name; // empty when the tree was read without names
    std::string image;
};

struct POICategoryGroup {
    POICategory group;
    std::vector<POICategory> categories;
    // The category at the index; null out of range.
    const POICategory* category(int index) const
    {
        return index >= 0 && index < static_cast<int>(categories.size()) ? &categories[index] : nullptr;
    }
};

// The POI category groups and their categories, read from the POICategory table of the feature
// database: for a language id above 0 with names only the rows of that language. A missing
// connection or table gives an empty tree; nothing is reported.
class POICategoryTree {
public:
    void build(SQLConnection* connection, std::int32_t languageId, bool withNames);

    const std::vector<POICategoryGroup>& groups() const { return groupList; }
    // The first category (group by group, in the order read) of the sub-type; null when none.
    const POICategory* findSubType(std::int32_t subType) const;
    int count() const { return static_cast<int>(groupList.size()); }
    // The group at the index; null out of range.
    const POICategoryGroup* group(int index) const
    {
        return index >= 0 && index < count() ? &groupList[index] : nullptr;
    }
    // The name of the first category of the sub-type; empty when there is none.
    std::string nameOfSubType(std::int32_t subType) const
    {
        const POICategory* found = findSubType(subType);
        return found ? found->name : std::string();
    }

private:
    std::vector<POICategoryGroup> groupList;
};
