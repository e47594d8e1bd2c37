#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/PolygonLabelerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/GeneticPolyLabelingAlgorithm.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/RiverOrientedPolyLabelingAlgorithm.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>

namespace {

const uint32_t kHashSize = 99991;

std::string Utf8Of(const char16_t* text)
{
    if (text == nullptr)
        return std::string();
    const ZtByteArray bytes
        = ZtString::FromUtf16(text, static_cast<int32_t>(std::char_traits<char16_t>::length(text))).ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

} // namespace

PolygonLabelerFI::PolygonLabelerFI()
    : m_current(nullptr, 10, kHashSize)
    , m_previous(nullptr, 10, kHashSize)
{
}

PolygonLabelerFI::~PolygonLabelerFI()
{
}

PolygonLabelerFI::AlgorithmKind PolygonLabelerFI::ChooseAlgorithm(double fill)
{
    if (fill > 1.0)
        return kNoAlgorithm;
    return fill > 0.05 ? kGenetic : kRiverOriented;
}

IterativePolyLabelingAlgorithm* PolygonLabelerFI::CreateAlgorithm(AlgorithmKind kind, const MapMercatorPolyLine& points)
{
    switch (kind) {
    case kGenetic:
        return new GeneticPolyLabelingAlgorithm(points);
    case kRiverOriented:
        return new RiverOrientedPolyLabelingAlgorithm(points);
    default:
        return nullptr;
    }
}

void PolygonLabelerFI::LookupReuse(MapPolygon& polygon)
{
    m_hasCandidate = m_previous.Lookup(polygon.m_id, m_candidate);
}

dbArray<dbReference<DbString>> PolygonLabelerFI::WriteNames(uint32_t feature)
{
    WkArrayExtL<GDFName> names;
    if (m_proxyFactory != nullptr) {
        std::unique_ptr<AreaFeatureProxyFI> proxy(m_proxyFactory->CreateAreaFeatureProxy());
        if (FeatureProxyFD<DbAreaFeature>* holder = AsFeatureProxy<DbAreaFeature>(proxy.get())) {
            holder->MoveTo(dbReference<DbAreaFeature>(feature));
            for (const WkArrayExtL<GDFName>* list : { holder->GetOfficialNames(), holder->GetAlternateNames() }) {
                for (int32_t i = 0; list != nullptr && i < list->GetSize(); i++)
                    names.Add((*list)[i]);
            }
        }
    }
    if (m_nameWriter == nullptr) {
        WK_ASSERTION_FAILED();
        return dbArray<dbReference<DbString>>();
    }
    return m_nameWriter->WriteNameList(names, 0);
}

void PolygonLabelerFI::CheckCandidateNames(const MapPolygon& polygon, const dbArray<dbReference<DbString>>& names) const
{
    if (static_cast<int32_t>(names.size()) != m_candidate.m_names.GetSize())
        WK_ASSERTION_FAILED();
    dbCursor<DbString> strings;
    for (int32_t i = 0; i < m_candidate.m_names.GetSize() && i < static_cast<int32_t>(names.size()); i++) {
        if (names[static_cast<size_t>(i)] == m_candidate.m_names[i])
            continue;
        const std::string now = Utf8Of(strings.at(names[static_cast<size_t>(i)])->m_text);
        const std::string before = Utf8Of(strings.at(m_candidate.m_names[i])->m_text);
        if (now != before) {
            GetLogger()->Print(0x10000080,
                "Mismatching Label with ID=%d, String Index=%d, StringOne='%s', StringTwo='%s'",
                static_cast<int32_t>(polygon.m_id), i, now.c_str(), before.c_str());
            return;
        }
    }
}

void PolygonLabelerFI::Attach(MapPolygon& polygon, const PolygonLabel& label)
{
    polygon.m_labelPoints.RemoveAll();
    for (int32_t i = 0; i < label.m_points.GetSize(); i++) {
        MapLabelPoint point;
        point.m_coordinate = label.m_points[i].m_coordinate;
        point.m_circleRadius = label.m_points[i].m_circleRadius;
        point.m_angle = label.m_points[i].m_angle;
        polygon.m_labelPoints.Add(point);
    }
    polygon.m_labelNames.Copy(label.m_names);
    polygon.m_labelArea = label.m_area;
    m_current[polygon.m_id] = label;
}

void PolygonLabelerFI::Label(MapPolygon& polygon, const MapFeatureIdList& features, bool allPoints)
{
    if (features.GetSize() == 0 || polygon.GetNumPoints() <= 2)
        return;
    const dbArray<dbReference<DbString>> names = WriteNames(features[0]);
    if (names.empty())
        return;
    m_named++;
    PolygonLabel label;
    for (const dbReference<DbString>& name : names)
        label.m_names.Add(name);

    if (m_hasCandidate) {
        CheckCandidateNames(polygon, names);
        if (m_candidate.m_points.GetSize() == 0) {
            WK_ASSERTION_FAILED();
        } else if (polygon.Contains(IntPoint(m_candidate.m_points[0].m_coordinate), false)) {
            label.m_points.Add(m_candidate.m_points[0]);
            m_reused++;
        }
        label.m_area = m_candidate.m_area;
    }
    if (label.m_points.GetSize() > 0) {
        Attach(polygon, label);
        return;
    }

    m_calculated++;
    MapMercatorPolyLine points;
    for (int32_t i = 0; i < polygon.m_geometry.GetSize(); i++) {
        WkPolygonPoint point = polygon.m_geometry[i];
        point.m_x &= ~WkPolygonPoint::kFlagBit;
        if (point.m_x < 0)
            point.m_x |= WkPolygonPoint::kFlagBit; // a negative coordinate keeps its sign bits
        points.Add(point);
    }
    label.m_area = IterativePolyLabelingAlgorithm::PolygonArea(points);
    WkRect box;
    polygon.GetBoundingRect(box);
    const double boxArea
        = (static_cast<double>(box.right) - box.left + 1) * (static_cast<double>(box.top) - box.bottom + 1);
    std::unique_ptr<IterativePolyLabelingAlgorithm> algorithm(
        CreateAlgorithm(ChooseAlgorithm(static_cast<double>(label.m_area) / boxArea), points));
    if (!algorithm) {
        m_notLabelled++;
        return;
    }
    algorithm->Init();
    while (algorithm->Step()) { }
    PolyLabelPointList result;
    if (!algorithm->GetResult(result)) {
        m_notLabelled++;
        return;
    }
    for (int32_t i = 0; i < result.GetSize() && (allPoints || i < 1); i++)
        label.m_points.Add(result[i]);
    if (label.m_points.GetSize() > 0)
        Attach(polygon, label);
}

void PolygonLabelerFI::FinishLevel()
{
    m_previous.RemoveAll();
    for (LabelMap::Position position = m_current.GetStartPosition(); position != nullptr;) {
        uint32_t id = 0;
        PolygonLabel label;
        m_current.GetNextAssoc(position, id, label);
        m_previous[id] = label;
    }
    m_current.RemoveAll();
    m_hasCandidate = false;
    GetLogger()->Print(
        0x10000200, "Polygons with name= %d, Polygons with name not labeled=%d!", m_named, m_notLabelled);
    GetLogger()->Print(0x10000200, "Reused Labels=%d! New calculated Labels=%d", m_reused, m_calculated);
    m_named = m_notLabelled = m_reused = m_calculated = 0;
}

void PolygonLabelerFI::Clear()
{
    m_current.RemoveAll();
    m_previous.RemoveAll();
    m_hasCandidate = false;
}
