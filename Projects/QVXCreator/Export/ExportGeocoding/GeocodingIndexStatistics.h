#pragma once

#include "Projects/QVXCreator/Export/Common/IndexItemCollectorBase.h"

#include <cstdint>

// The name index figures of the geocoding export's closing report: sizes summed over every index of
// a kind, node counts of the last index of the kind. Process-wide and never reset, like the tree
// builders' node counters that the report prints with them.
struct GeocodingIndexStatistics {
    struct Kind {
        uint64_t m_size = 0;
        int32_t m_internalNodes = 0; // nodes written inside their parent's cluster
        int32_t m_externalNodes = 0; // clusters
        int32_t m_dataNodes = 0;
        // Adds an index's compressed size and takes its node counts.
        void Add(const IndexItemCollectorBase::Statistics& statistics)
        {
            m_size += statistics.m_compressedSize;
            m_internalNodes = statistics.m_inlineNodes;
            m_externalNodes = statistics.m_clusters;
            m_dataNodes = statistics.m_dataNodes;
        }
    };

    Kind m_cityNames;
    Kind m_zips;
    Kind m_streetNames;
    Kind m_fullStreetReferences;
    Kind m_streetFirst;

    static GeocodingIndexStatistics& Get()
    {
        static GeocodingIndexStatistics statistics;
        return statistics;
    }
};
