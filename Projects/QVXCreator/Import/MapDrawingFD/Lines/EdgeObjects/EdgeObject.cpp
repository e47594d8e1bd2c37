/*
 * Walks the line network on behalf of one growing edge. The position is a pair, m_currentFeature
 * and m_endNode, and the next step is looked for at the end node. m_assignment holds the state of
 * the group: a key means that the line belongs to it, a null value that it is not merged yet.
 * AppendFeature replaces that null with the edge, so GetCandidates stops offering a line once its
 * points are added. The static helpers read the database only and take no account of group or
 * merging.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/EdgeObject.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool EdgeObject::IsUnmerged(uint32_t feature) const
{
    MapEdge* edge = nullptr;
    return m_assignment != nullptr && m_assignment->Lookup(feature, edge) && edge == nullptr;
}

int32_t EdgeObject::GetCandidates(MapFeatureIdList& candidates, int32_t* met)
{
    if (m_currentFeature == 0)
        WK_ASSERTION_FAILED();
    if (met != nullptr)
        *met = 0;
    if (m_endNode == 0 || m_assignment == nullptr)
        return candidates.GetSize();
    dbCursor<DbPointFeature> node(dbCursorViewOnly);
    const DbPointFeature* point = node.at(dbReference<DbPointFeature>(m_endNode));
    for (size_t i = 0; point != nullptr && i < point->m_usedInLineFeature.length(); i++) {
        const uint32_t line = static_cast<uint32_t>(point->m_usedInLineFeature[i].getOid());
        MapEdge* edge = nullptr;
        if (!m_assignment->Lookup(line, edge))
            continue;
        if (met != nullptr)
            (*met)++;
        if (edge == nullptr)
            candidates.Add(line);
    }
    return candidates.GetSize();
}

void EdgeObject::AdvanceTo(uint32_t feature, bool crossFeature)
{
    // Crossing is for steps that add no points. A feature about to be appended is entered without
    // it, because AppendFeature moves the end node itself and needs it at the entry side.
    if (crossFeature) {
        dbCursor<DbLineFeature> cursor(dbCursorViewOnly);
        const DbLineFeature* line = cursor.at(dbReference<DbLineFeature>(feature));
        if (line != nullptr && line->m_fromPoint.getOid() == m_endNode)
            m_endNode = static_cast<uint32_t>(line->m_toPoint.getOid());
        else if (line != nullptr && line->m_toPoint.getOid() == m_endNode)
            m_endNode = static_cast<uint32_t>(line->m_fromPoint.getOid());
        else
            WK_ASSERTION_FAILED();
    }
    m_currentFeature = feature;
}

void EdgeObject::AppendFeature(uint32_t feature, bool front)
{
    dbCursor<DbLineFeature> cursor(dbCursorViewOnly);
    const DbLineFeature* line = cursor.at(dbReference<DbLineFeature>(feature));
    if (line == nullptr)
        return;
    // The end node must already be the node where the line is entered; if it is not the from
    // point, the line is taken as entered at its to point.
    const bool enteredAtFrom = line->m_fromPoint.getOid() == m_endNode;
    // The points run away from the edge's existing points through the end node.
    if (m_edge != nullptr) {
        // The flag flips between the two calls because the point at the end node must lie next to
        // the edge: last among the points put in front, first among those put behind. A line
        // entered at its from point therefore passes true in front and false behind.
        if (front)
            m_edge->PrependPoints(line->m_coordList, enteredAtFrom);
        else
            m_edge->AppendPoints(line->m_coordList, !enteredAtFrom);
    }
    m_endNode = static_cast<uint32_t>(enteredAtFrom ? line->m_toPoint.getOid() : line->m_fromPoint.getOid());
    if (m_assignment != nullptr)
        (*m_assignment)[feature] = m_edge;
}

void PlainEdgeObject::Start(bool toSide)
{
    m_currentFeature = m_firstFeature;
    dbCursor<DbLineFeature> cursor(dbCursorViewOnly);
    const DbLineFeature* line = cursor.at(dbReference<DbLineFeature>(m_firstFeature));
    if (line != nullptr)
        m_endNode = static_cast<uint32_t>(toSide ? line->m_toPoint.getOid() : line->m_fromPoint.getOid());
}

void PlainEdgeObject::AppendGeometry(bool front)
{
    AppendFeature(m_currentFeature, front);
}

int32_t EdgeObject::CollectComplexFeatureIds(uint32_t line, int32_t featureClass, MapFeatureIdList& out)
{
    out.RemoveAll();
    dbCursor<DbLineFeature> cursor(dbCursorViewOnly);
    const DbLineFeature* record = line != 0 ? cursor.at(dbReference<DbLineFeature>(line)) : nullptr;
    // The class is compared in its low 16 bits, as the usages store it.
    for (size_t i = 0; record != nullptr && i < record->m_usedInComplexFeature.length(); i++) {
        const DbComplexFeatureUsage& usage = record->m_usedInComplexFeature[i];
        if ((usage.m_featureClassCode & 0xFFFF) == (featureClass & 0xFFFF))
            out.Add(static_cast<uint32_t>(usage.m_complexFeature.getOid()));
    }
    return out.GetSize();
}

void EdgeObject::CollectLineParts(uint32_t complex, MapFeatureIdList& out)
{
    out.RemoveAll();
    dbCursor<DbComplexFeature> cursor(dbCursorViewOnly);
    const DbComplexFeature* record = complex != 0 ? cursor.at(dbReference<DbComplexFeature>(complex)) : nullptr;
    for (size_t i = 0; record != nullptr && i < record->m_partList.length(); i++) {
        // m_line is read for entries of this category only; the others are passed over.
        if (record->m_partList[i].m_featureCategory == 2)
            out.Add(static_cast<uint32_t>(record->m_partList[i].m_line.getOid()));
    }
}

uint32_t EdgeObject::OtherEnd(uint32_t line, uint32_t node)
{
    dbCursor<DbLineFeature> cursor(dbCursorViewOnly);
    const DbLineFeature* record = line != 0 ? cursor.at(dbReference<DbLineFeature>(line)) : nullptr;
    if (record == nullptr)
        return 0;
    // A line that starts and ends at the same node returns that node, so 0 is left for a missing
    // line or a node that is not one of its ends.
    if (record->m_fromPoint.getOid() == node)
        return static_cast<uint32_t>(record->m_toPoint.getOid());
    if (record->m_toPoint.getOid() == node)
        return static_cast<uint32_t>(record->m_fromPoint.getOid());
    return 0;
}

void EdgeObject::LinesAtNode(uint32_t node, MapFeatureIdList& out)
{
    out.RemoveAll();
    dbCursor<DbPointFeature> cursor(dbCursorViewOnly);
    const DbPointFeature* point = node != 0 ? cursor.at(dbReference<DbPointFeature>(node)) : nullptr;
    // Unlike GetCandidates, this also lists merged lines and lines outside the group, which lets
    // callers recognise a junction that the group alone does not show.
    for (size_t i = 0; point != nullptr && i < point->m_usedInLineFeature.length(); i++)
        out.Add(static_cast<uint32_t>(point->m_usedInLineFeature[i].getOid()));
}

bool EdgeObject::Contains(const MapFeatureIdList& list, uint32_t id)
{
    for (int32_t i = 0; i < list.GetSize(); i++) {
        if (list[i] == id)
            return true;
    }
    return false;
}
