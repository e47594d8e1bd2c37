/*
 * Turns the border junctions of the open GDF database into heap-allocated points on the caller's
 * list. CollectBorderPoints runs the query and hands over one record after another to
 * AddBorderPoint, which applies the supplier's rule and copies position, level and zone. For
 * NAVTEQ it also follows the references from line to segmented attribute to name. These references
 * go through readers that turn a failed read into null, so one bad record does not end the
 * collection.
 */
#include "Projects/QVXCreator/OverallGDFConnector/GDFConnectorHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <memory>
#include <string_view>

namespace {

// Reads records by reference; a null reference or one the table does not hold gives null.
template<class T> class RecordReader {
public:
    // The result points to the record held by this reader's cursor, so it is good only until the
    // next Read on the same reader.
    T* Read(dbReference<T> reference)
    {
        if (reference.isNull())
            return nullptr;
        try {
            return m_cursor.at(reference);
        } catch (const dbException&) {
            return nullptr;
        }
    }

private:
    dbCursor<T> m_cursor;
};

bool IsCode(const char16_t* type, std::u16string_view code)
{
    // The null test comes first because a comparison with a null pointer would read through it.
    // The whole text must match, not just its beginning.
    return type != nullptr && code == type;
}

// The TeleAtlas line proxy for its road test alone: the connection run opens no cluster database,
// whose country rules the names and route numbers of a loaded line would need, so they are not
// derived.
class RoadTestProxy : public LineFeatureProxyFDTA {
public:
    void OnLoaded() override { }
};

} // namespace

void GDFConnectorHandlerFI::CollectBorderPoints(int32_t database, int32_t supplier, WkArrayExtL<GDFBorderPoint*>& list)
{
    dbCursor<DbPointFeature> junctions;
    // The loop below uses the current record before it advances, so it needs at least one match.
    if (junctions.select("m_onDatabaseBorder=true and m_featureClassCode=4120") == 0)
        return;
    do {
        AddBorderPoint(junctions.get(), database, supplier, list);
    } while (junctions.next() != nullptr);
}

void GDFConnectorHandlerFI::AddBorderPoint(
    const DbPointFeature* junction, int32_t database, int32_t supplier, WkArrayExtL<GDFBorderPoint*>& list)
{
    if (junction == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    RecordReader<DbLineFeature> lines;
    RecordReader<DbSegmentedAttribute> attributes;
    if (supplier == SupplierTeleAtlas) {
        // The family's road test of the line proxy; a line that cannot be read is no road.
        RoadTestProxy roads;
        bool road = false;
        for (size_t i = 0; i < junction->m_usedInLineFeature.size() && !road; i++) {
            // A reference without a readable line is passed over before the proxy moves to it. An
            // exception from the proxy counts as no road as well, and the loop goes on to the next
            // line.
            if (lines.Read(junction->m_usedInLineFeature[i]) == nullptr)
                continue;
            try {
                roads.MoveTo(junction->m_usedInLineFeature[i]);
                road = roads.CheckRoadAttributes();
            } catch (const dbException&) {
                road = false;
            }
        }
        // A junction without any line also ends here, since road is still false.
        if (!road)
            return;
    }

    // The point is owned here until it is handed to the list, so an exception while the names are
    // read still deletes it.
    std::unique_ptr<GDFBorderPoint> point(new GDFBorderPoint());
    point->m_x = junction->m_rect.boundary[dbRectangle::minX];
    point->m_y = junction->m_rect.boundary[dbRectangle::minY];
    point->m_level = junction->m_zLevel;
    point->m_exportZone = static_cast<int32_t>(junction->m_exportZone);
    point->m_database = database;

    // Lines, attributes and names each need a reader of their own, because line and attribute stay
    // in use while the inner loops read further records.
    if (supplier == SupplierNavteq) {
        RecordReader<DbName> names;
        for (size_t i = 0; i < junction->m_usedInLineFeature.size(); i++) {
            const DbLineFeature* line = lines.Read(junction->m_usedInLineFeature[i]);
            if (line == nullptr)
                continue;
            for (size_t j = 0; j < line->m_segAttributeList.size(); j++) {
                const DbSegmentedAttribute* attribute = attributes.Read(line->m_segAttributeList[j]);
                if (attribute == nullptr)
                    continue;
                for (size_t k = 0; k < attribute->m_fieldList.size(); k++) {
                    const DbFieldEntry& entry = attribute->m_fieldList[k];
                    if (!IsCode(entry.m_type, u"&R"))
                        continue;
                    const DbName* name = names.Read(entry.m_name);
                    if (name != nullptr && name->m_text != nullptr)
                        point->m_names.Add(ZtString(name->m_text));
                }
            }
        }
    }
    list.Add(point.release());
}
