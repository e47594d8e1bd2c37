#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A time domain of the source: the period in which an attribute applies.
class DbTimeDomain {
public:
    uint64_t m_combinedTimeDomainId = 0; // combined id
    const char16_t* m_timeDomain = nullptr; // the time domain text

    DB_RECORD_CLASS();
};
