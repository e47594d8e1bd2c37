#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"

#include <string_view>

AreaNameProxyFDNT::AreaNameProxyFDNT() = default;

AreaNameProxyFDNT::~AreaNameProxyFDNT() = default;

bool AreaNameProxyFDNT::GetUnitOfMeasurement(GDFName& out)
{
    Load();
    out = m_unitName;
    return !m_unitName.GetText().IsEmpty();
}

bool AreaNameProxyFDNT::IsFlaggedClass4145()
{
    Load();
    return m_cursor->m_featureClassCode == 4145 && m_valueIT.m_present && m_valueIT.m_value == 1;
}

void AreaNameProxyFDNT::Reset()
{
    FeatureProxyFDNT<DbComplexFeature>::Reset();
    m_unitName = GDFName();
}

void AreaNameProxyFDNT::HandleAttribute(const DbFieldEntry* entry)
{
    if (entry->m_type != nullptr && std::u16string_view(entry->m_type) == u"+U")
        m_unitName = GDFName(DbTextToZt(entry->m_valueString));
}
