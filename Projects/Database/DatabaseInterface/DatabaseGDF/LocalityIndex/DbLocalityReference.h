#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbLocality;

// The reference from one side of a line feature to a locality; also the element of
// DbLineFeature::m_localityReferences.
class DbLocalityReference {
public:
    int8_t m_side = 0; // side of the line
    uint64_t m_nameId = 0; // id of the name
    int16_t m_priority = 0; // priority among the references of the side
    uint32_t m_sourceBitMask = 0; // sources of the reference (bit mask)
    dbReference<DbLocality> m_locality; // the locality

    DB_RECORD_CLASS();
};
