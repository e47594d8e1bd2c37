#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/IterativePolyLabelingAlgorithm.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>

class DbString;
class FeatureProxyFactoryFI;
class NameWriterFI;

// The label of a polygon: its label points, the DbString references of its names and the polygon's
// area in square map units when the label was made.
struct PolygonLabel {
    WkArrayExtL<PolyLabelPoint> m_points;
    WkArrayExtL<dbReference<DbString>> m_names;
    uint64_t m_area = 0;
};

// Places the names of the map polygons of one zoom level after the other, from the most detailed to
// the coarsest: a polygon named by its first source feature gets the DbString references of its
// official and alternative names and label points. A label of the previous level is reused (its
// first point) while the simplified polygon still contains that point; otherwise an algorithm
// places it: GeneticPolyLabelingAlgorithm for a polygon that fills more than 5 % of its bounding
// box, RiverOrientedPolyLabelingAlgorithm for thinner ones, none for a fill above 1.
//
// Error channel: a missing name writer or polygon and a reused label without points are reported to
// the assertion handler; a changed name between two levels is logged; database errors raise
// dbException.
class PolygonLabelerFI {
public:
    // The algorithm chosen for a fill of the bounding box.
    enum AlgorithmKind { kNoAlgorithm = 0, kGenetic, kRiverOriented };

    PolygonLabelerFI();
    PolygonLabelerFI(const PolygonLabelerFI&) = delete;
    PolygonLabelerFI& operator=(const PolygonLabelerFI&) = delete;
    virtual ~PolygonLabelerFI();

    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }

    // Takes the previous level's label of the polygon's identifier as the reuse candidate.
    void LookupReuse(MapPolygon& polygon);
    // Labels the polygon with the names of the first of its source area features; allPoints on the
    // most detailed level (else one label point at most).
    void Label(MapPolygon& polygon, const MapFeatureIdList& features, bool allPoints);
    // The level is done: its labels become the previous level's; logs and resets the counters.
    void FinishLevel();
    // Forgets every kept label.
    void Clear();

    // kNoAlgorithm above 1, kGenetic above 0.05, else kRiverOriented.
    static AlgorithmKind ChooseAlgorithm(double fill);

    int32_t GetNamedCount() const { return m_named; }
    int32_t GetNotLabelledCount() const { return m_notLabelled; }
    int32_t GetReusedCount() const { return m_reused; }
    int32_t GetCalculatedCount() const { return m_calculated; }

protected:
    // A new algorithm of the kind over the polygon's points; the caller owns it.
    virtual IterativePolyLabelingAlgorithm* CreateAlgorithm(AlgorithmKind kind, const MapMercatorPolyLine& points);

private:
    typedef WkMapExtL<uint32_t, uint32_t, PolygonLabel, const PolygonLabel&> LabelMap;

    // The DbString references of the feature's official and alternative names, in that order.
    dbArray<dbReference<DbString>> WriteNames(uint32_t feature);
    // Logs the first position where the names differ from the candidate's.
    void CheckCandidateNames(const MapPolygon& polygon, const dbArray<dbReference<DbString>>& names) const;
    void Attach(MapPolygon& polygon, const PolygonLabel& label);

    LabelMap m_current;
    LabelMap m_previous;
    bool m_hasCandidate = false;
    PolygonLabel m_candidate;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr; // not owned
    NameWriterFI* m_nameWriter = nullptr; // not owned
    int32_t m_named = 0;
    int32_t m_notLabelled = 0;
    int32_t m_reused = 0;
    int32_t m_calculated = 0;
};
