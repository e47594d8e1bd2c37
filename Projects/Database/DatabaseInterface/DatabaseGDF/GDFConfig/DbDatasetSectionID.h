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

    DB_RECORD_CLASS();
};
