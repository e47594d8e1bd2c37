#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// The number given to a pair of source dataset and section: the upper half of every combined id.
class DbDatasetSectionID {
public:
    int32_t m_datasetID = 0; // dataset id of the source
    int32_t m_sectionID = 0; // section id within the dataset
    int32_t m_datasetSectionID = 0; // the number of the pair

    // The number of a dataset and section pair: true with the number when one record holds the pair;
    // false when none does, and false with a report when several do.
    static bool Lookup(int32_t datasetID, int32_t sectionID, int32_t& datasetSectionID);
    // Whether a record's section id lies in [low, high], compared as unsigned numbers.
    static bool HasSectionInRange(uint32_t low, uint32_t high);

    DB_RECORD_CLASS();
};
