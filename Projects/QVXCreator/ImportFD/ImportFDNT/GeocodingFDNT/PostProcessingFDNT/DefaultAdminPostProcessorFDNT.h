#pragma once

#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/CountrySpecificAdminPostProcessorFDNT.h"

// The NAVTEQ rules of every country without rules of its own: order-8 areas and their built-up areas
// merge into merged twins of a run before, order-8 areas of equal code and names merge into one
// merged area (when exactly one of them has a valid city centre), and the alternative areas get their
// populations.
class DefaultAdminPostProcessorFDNT : public CountrySpecificAdminPostProcessorFDNT {
public:
    using CountrySpecificAdminPostProcessorFDNT::CountrySpecificAdminPostProcessorFDNT;
    ~DefaultAdminPostProcessorFDNT() override;

    void Process(dbCursor<DbAdministrative>& country) override;

    // The merged twin of the area at level 0 (one level up) or 1: the area whose hierarchy is the
    // area's without its last 1 + level elements, then its marked code, and whose first name is the
    // area's. Null when there is none (a negative code of the area is reported and gives none).
    static dbReference<DbAdministrative> FindMergedTwin(dbReference<DbAdministrative> area, int32_t level);
    // Merges the order-8 area into its merged twin, and its built-up areas into theirs.
    void MergeIntoMergedTwins(dbReference<DbAdministrative> order8);
    // Merges the areas of the list of equal official code and equal names into one merged area.
    void MergeEqualOrder8s(const dbArray<dbReference<DbAdministrative>>& order8s);

private:
    static void MergeOrder8Into(dbReference<DbAdministrative> order8, dbReference<DbAdministrative> twin);
};
