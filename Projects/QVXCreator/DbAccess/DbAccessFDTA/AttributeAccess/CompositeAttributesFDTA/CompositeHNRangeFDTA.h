#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CompositeHNPartFDTA.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// A house number range: the "HS" scheme, the "4L" and "4R" values, the four parts of the regional
// settings opened by "RS", "LS", "RE" and "LE" (each collects until it finishes), and any number of "LI"
// and "RI" names.
class CompositeHNRangeFDTA : public CompositeAttribute {
public:
    CompositeHNRangeFDTA();
    ~CompositeHNRangeFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    // Copies of the parts and name lists that the range building reads, side by side.
    CompositeHNPartLSFDTA GetLeftStart() const { return m_partLS; }
    CompositeHNPartLEFDTA GetLeftEnd() const { return m_partLE; }
    CompositeHNPartRSFDTA GetRightStart() const { return m_partRS; }
    CompositeHNPartREFDTA GetRightEnd() const { return m_partRE; }
    WkArrayExtL<GDFName> GetLeftIntermediates() const { return m_namesLI; }
    WkArrayExtL<GDFName> GetRightIntermediates() const { return m_namesRI; }

    OptionalInt m_valueHS;
    OptionalInt m_value4L;
    OptionalInt m_value4R;
    CompositeHNPartRSFDTA m_partRS;
    CompositeHNPartLSFDTA m_partLS;
    CompositeHNPartREFDTA m_partRE;
    CompositeHNPartLEFDTA m_partLE;
    WkArrayExtL<GDFName> m_namesRI;
    WkArrayExtL<GDFName> m_namesLI;
};
