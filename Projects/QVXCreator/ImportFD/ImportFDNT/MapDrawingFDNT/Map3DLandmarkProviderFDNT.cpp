/*
 * Builds 3D landmarks from grouped structures in the database and then lets the layer's
 * configuration add more from XML. The object ids are collected first; each structure is then
 * loaded and passes through footprint analysis and file name analysis, in that order. Both steps
 * write into the same Map3DLandmark, which joins the list only when both succeed. A failure
 * affects just its own structure, and the loop goes on with the next.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Map3DLandmarkProviderFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFace.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DProviderHelper.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration3D.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtStringArray.h"

#include <memory>

namespace {

const char* const kCreate = "Map3DLandmarkProviderFDNT::CreateLandmarkObjects:";

} // namespace

bool Map3DLandmarkProviderFDNT::CreateLandmarkObjects(
    const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks)
{
    std::vector<uint32_t> oids;
    QueryLandmarkFeatures(oids);
    int32_t failures = 0;
    // One proxy serves all structures, and each MoveTo puts it on another record, so pointers into
    // a record must not be kept beyond their iteration.
    AreaNameProxyFDNT feature;
    for (const uint32_t oid : oids) {
        // The object is released to the list only on success; a rejected one is destroyed at the
        // end of its iteration.
        std::unique_ptr<Map3DLandmark> landmark(new Map3DLandmark);
        feature.MoveTo(dbReference<DbComplexFeature>(oid));
        if (FillLandmarkObject(layer, feature, *landmark))
            landmarks.Add(landmark.release());
        else
            failures++;
    }
    const ConfigurationPool& pool = layer.GetContentPool();
    // The value is read only once the key is known to be boolean and to have a value. This step
    // runs even when structures failed above.
    if (pool.IsBooleanKey(1) && pool.HasBooleanValue(1) && pool.GetBooleanValue(1) != 0)
        CreateLandmarkObjectsFromXML(layer, landmarks);
    else
        GetLogger()->Print(
            0x10000100, "WARNING %s :no xml-file is supported in layer config, could not create landmarks.", kCreate);
    if (failures == 0)
        return true;
    GetLogger()->Print(0x10000080, "%s", kCreate);
    GetLogger()->Print(
        0x10000080, "  could not fill %d of %d landmark objects", failures, failures + landmarks.GetSize());
    GetLogger()->Print(0x10000080, "  number of remaining landmarks: %d", landmarks.GetSize());
    // False means incomplete, not empty: the landmarks that could be filled stay in the list.
    return false;
}

bool Map3DLandmarkProviderFDNT::QueryLandmarkFeatures(std::vector<uint32_t>& oids)
{
    dbQuery query;
    // Both conditions use the same i and j, so one field must be of type 'AT' and hold 'OBJ'. The
    // file name is not tested here, so a structure found by this query can still fail in
    // SetFileNameBase.
    query = "m_featureClassCode = ", 9062,
    " and exists i: (exists j: (m_segAttributeList[i].m_fieldList[j].m_type = 'AT' and "
    "m_segAttributeList[i].m_fieldList[j].m_valueString = 'OBJ'))";
    dbCursor<DbComplexFeature> cursor(dbCursorViewOnly);
    // A successful select already stands on the first record, so its id is taken before next is
    // called.
    if (cursor.select(query) > 0) {
        do {
            oids.push_back(static_cast<uint32_t>(cursor.currentOid()));
        } while (cursor.next() != nullptr);
    }
    return true;
}

// Fills a cleared landmark, or logs the reason, clears it again and returns false. The layer is
// not used.
bool Map3DLandmarkProviderFDNT::FillLandmarkObject(
    const MapLayerConfiguration3D&, AreaNameProxyFDNT& feature, Map3DLandmark& landmark)
{
    landmark.Clear();
    // The footprint must come first: it sets the landmark's name, which SetFileNameBase prints in
    // its messages.
    if (AnalyseFootprint(feature, landmark) && SetFileNameBase(feature, landmark)) {
        landmark.m_exportZone = static_cast<int32_t>(feature.m_cursor.get()->m_exportZone);
        return true;
    }
    GetLogger()->Print(0x10000080, "%s", "Map3DLandmarkProviderFDNT::FillLandmarkObject:");
    GetLogger()->Print(0x10000080, "  could not create landmark from GROUPED STRUCTURE with OID %u:",
        static_cast<uint32_t>(feature.m_cursor.currentOid()));
    // Printed before Clear, so that the log shows how far the filling got.
    landmark.Print(0x10000080);
    LogIndentedLine(0x10000080, u'-', 0, 50);
    landmark.Clear();
    return false;
}

// Gathers name, bounding box and position from the faces of all area parts. The landmark is
// written only at the end, so a false result leaves it as it was.
bool Map3DLandmarkProviderFDNT::AnalyseFootprint(AreaNameProxyFDNT& feature, Map3DLandmark& landmark)
{
    const DbComplexFeature* record = feature.m_cursor.get();
    const uint32_t oid = static_cast<uint32_t>(feature.m_cursor.currentOid());
    if (record->m_partList.size() == 0) {
        GetLogger()->Print(0x10000080, "ERROR: %s", "Map3DLandmarkProviderFDNT::AnalyseFootprint:");
        GetLogger()->Print(0x10000080, "  empty part list in complex feature (oid %u).", oid);
        return false;
    }
    ZtString name;
    bool anyPoint = false;
    WkRect box;
    // Starting at the largest coordinate lets the points of the footprint replace it.
    int32_t positionX = WkPolygonPoint::kMaxCoordinate;
    int32_t positionY = WkPolygonPoint::kMaxCoordinate;
    MapPolygonFactoryFD faces;
    // The parts are copied: loading the areas moves other cursors of the database.
    std::vector<dbReference<DbAreaFeature>> areas;
    for (const DbFeaturePart& part : record->m_partList)
        if (part.m_featureCategory == 3)
            areas.push_back(part.m_area);
    for (const dbReference<DbAreaFeature>& reference : areas) {
        AreaFeatureProxyFDNT area;
        const DbAreaFeature* areaRecord = area.MoveTo(reference);
        if (areaRecord == nullptr)
            continue;
        ZtStringArray names;
        area.GetAllNameTexts(names);
        // Only the first name of each area counts. The first non-empty one is kept for the
        // landmark, and a later area with a different name causes a warning but still adds its
        // geometry.
        if (names.GetSize() > 0) {
            const ZtString text = names[0];
            if (name.IsEmpty()) {
                name = text;
            } else if (text != name) {
                GetLogger()->Print(0x10000080, "WARNING: %s", "Map3DLandmarkProviderFDNT::AnalyseFootprint:");
                GetLogger()->Print(0x10000080, "  different names in complex feature (oid %u)", oid);
                GetLogger()->PrintW(0x10000080, u"   o keeping '%s'", name.ToUtf16());
                GetLogger()->PrintW(0x10000080, u"   o skipping '%s'", text.ToUtf16());
            }
        }
        const std::vector<dbReference<DbFace>> faceList(areaRecord->m_faceList.begin(), areaRecord->m_faceList.end());
        for (const dbReference<DbFace>& face : faceList) {
            WkArrayExtL<WkPolygonPoint> points;
            faces.AppendFaceGeometry(static_cast<uint32_t>(face.getOid()), points);
            for (int32_t i = 0; i < points.GetSize(); i++) {
                const int32_t x = points[i].GetX();
                const int32_t y = points[i].GetY();
                if (!anyPoint) {
                    box = WkRect(x, y, x, y);
                    anyPoint = true;
                } else {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    // Y grows upwards here: top holds the largest y and bottom the smallest.
                    box.top = std::max(box.top, y);
                    box.bottom = std::min(box.bottom, y);
                }
                // Lowest y wins, and on equal y the lowest x: of (5,2), (3,2) and (4,7) the
                // position is (3,2). The result therefore doesn't depend on the order of areas,
                // faces or points.
                if (y < positionY || (y == positionY && x < positionX)) {
                    positionX = x;
                    positionY = y;
                }
            }
        }
    }
    // Reached when no area part could be loaded or none of the faces gave a point; box and
    // position mean nothing then.
    if (!anyPoint) {
        GetLogger()->Print(0x10000080, "ERROR: %s", "Map3DLandmarkProviderFDNT::AnalyseFootprint:");
        GetLogger()->Print(0x10000080, "  no footprint in complex feature (oid %u).", oid);
        return false;
    }
    landmark.m_name = name;
    landmark.m_absoluteRect = box;
    WkPolygonPoint position;
    position.SetX(positionX);
    position.SetY(positionY);
    landmark.m_position = position;
    // The box relative to the position. Points (5,2), (3,4) and (9,7) give position (5,2) and left
    // -2, top 5, right 4, bottom 0. Bottom is 0 because the position has the smallest y, while
    // left can be negative.
    landmark.m_relativeRect
        = WkRect(box.left - positionX, box.top - positionY, box.right - positionX, box.bottom - positionY);
    return true;
}

bool Map3DLandmarkProviderFDNT::SetFileNameBase(AreaNameProxyFDNT& feature, Map3DLandmark& landmark)
{
    std::vector<ZtString> names;
    // A false result only adds the landmark's name to the log; the file names that were found are
    // still used.
    if (!GetMultimediaFileNames(feature, ZtString("OBJ"), names))
        GetLogger()->PrintW(0x10000200, u"  in landmark '%s'", landmark.m_name.ToUtf16());
    if (!names.empty()) {
        ZtString base;
        // The base is extracted into a local, so a failure leaves the landmark's file name base
        // unchanged.
        if (!ExtractFileNameBase(names, base))
            return false;
        landmark.m_fileNameBase = base;
        return true;
    }
    GetLogger()->Print(0x10000080, "%s", "Map3DLandmarkProviderFDNT::SetFileNameBase:");
    GetLogger()->PrintW(0x10000080, u"  no valid Wavefront references in landmark '%s'", landmark.m_name.ToUtf16());
    return false;
}

bool Map3DLandmarkProviderFDNT::GetMultimediaFileNames(
    AreaNameProxyFDNT& feature, const ZtString& value, std::vector<ZtString>& names)
{
    bool result = true;
    const std::vector<dbReference<DbSegmentedAttribute>> attributes(
        feature.m_cursor.get()->m_segAttributeList.begin(), feature.m_cursor.get()->m_segAttributeList.end());
    for (size_t i = 0; i < attributes.size(); i++) {
        dbCursor<DbSegmentedAttribute> cursor(dbCursorViewOnly);
        const DbSegmentedAttribute* attribute = cursor.at(attributes[i]);
        if (attribute == nullptr)
            continue;
        ZtString text;
        // The fields may come in any order, so the whole list is read before the attribute is
        // judged. If several "MN" fields refer to a name, the last one counts.
        bool matches = false;
        for (const DbFieldEntry& field : attribute->m_fieldList) {
            const ZtString type = ZtString::FromUtf16(field.m_type != nullptr ? field.m_type : u"");
            if (type == ZtString("AT")
                && ZtString::FromUtf16(field.m_valueString != nullptr ? field.m_valueString : u"") == value)
                matches = true;
            if (type == ZtString("MN") && !field.m_name.isNull()) {
                dbCursor<DbName> nameCursor(dbCursorViewOnly);
                const DbName* name = nameCursor.at(field.m_name);
                text = name != nullptr && name->m_text != nullptr ? ZtString::FromUtf16(name->m_text) : ZtString();
            }
        }
        if (!matches)
            continue;
        // The text is empty when there is no "MN" field, when its name can't be loaded or when the
        // name has no text. The attribute is then skipped, and the remaining ones are still read.
        if (text.IsEmpty()) {
            GetLogger()->Print(0x10000200, "%s", "Map3DLandmarkProviderFDNT::GetMultimediaFileNames:");
            GetLogger()->Print(0x10000200, "  empty field 'MN' in attribute [%d]", static_cast<int32_t>(i));
            result = false;
        } else {
            names.push_back(text);
        }
    }
    return result;
}

bool Map3DLandmarkProviderFDNT::ExtractFileNameBase(const std::vector<ZtString>& names, ZtString& base)
{
    if (!Map3DProviderHelper::ChopAfterLastOccurence(names, u'_', base))
        return false;
    // The empty test must precede GetAt, which would otherwise be asked for index -1. A base of
    // "tower_" passes and becomes "tower" once its last character is cut off; a base not ending in
    // '_' is refused.
    if (base.IsEmpty() || base.GetAt(base.GetLength() - 1).Unicode() != u'_')
        return false;
    base.Chop(1);
    return true;
}
