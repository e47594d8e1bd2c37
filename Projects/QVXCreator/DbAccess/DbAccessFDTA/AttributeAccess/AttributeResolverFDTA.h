#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeType.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

// The numeric ids of the TeleAtlas attribute codes ("ON" 30, "LS" 12, "2L" 226, ...), by which the
// TeleAtlas proxies and composites dispatch. One process-wide table, built on first use; no lock
// (the TeleAtlas readers run on one thread).
class AttributeResolverFDTA {
public:
    static AttributeResolverFDTA& GetInstance();

    // Copies the entry of the code (exact, case-sensitive comparison) into out. A code outside the
    // table is logged once and from then on resolves to id 0.
    void GetAttribute(const ZtString& code, GDFAttributeType& out);

    virtual ~AttributeResolverFDTA();

private:
    AttributeResolverFDTA();

    WkMapExtL<ZtString, const ZtString&, GDFAttributeType, const GDFAttributeType&> m_table;
};
