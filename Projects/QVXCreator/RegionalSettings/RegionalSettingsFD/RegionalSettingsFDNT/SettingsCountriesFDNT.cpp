#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/SettingsCountriesFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

namespace {

// The hierarchy tests of an administrative area that the Australian names depend on.
bool IsAlternativeAdministrative(const DbAdministrative& area)
{
    return area.m_alternativeAdministrative.getOid() != 0;
}

// Whether the parent of an area that is neither country nor order 8 is an order-8 area.
bool HasOrder8Parent(const DbAdministrative& area)
{
    if (area.m_country.getOid() != 0 || area.m_order8.getOid() != 0 || area.m_parent.getOid() == 0)
        return false;
    dbCursor<DbAdministrative> cursor;
    return cursor.at(area.m_parent)->m_order8.getOid() != 0;
}

// The last ';'-separated element of the official code hierarchy, read as the C library reads a
// number (leading blanks, a sign, digits; 0 without digits).
int64_t GetOfficialCode(const DbAdministrative& area)
{
    const std::u16string hierarchy = DbTextOf(area.m_officialCodeHierarchy);
    const size_t separator = hierarchy.rfind(u';');
    size_t i = separator == std::u16string::npos ? 0 : separator + 1;
    while (i < hierarchy.size() && (hierarchy[i] == u' ' || (hierarchy[i] >= u'\t' && hierarchy[i] <= u'\r')))
        i++;
    bool negative = false;
    if (i < hierarchy.size() && (hierarchy[i] == u'-' || hierarchy[i] == u'+'))
        negative = hierarchy[i++] == u'-';
    int64_t value = 0;
    for (; i < hierarchy.size() && hierarchy[i] >= u'0' && hierarchy[i] <= u'9' && value < (int64_t(1) << 40); i++)
        value = value * 10 + (hierarchy[i] - u'0');
    return negative ? -value : value;
}

bool HasNegativeOfficialCode(const DbAdministrative& area)
{
    return GetOfficialCode(area) < 0 && !IsAlternativeAdministrative(area);
}

} // namespace

bool SettingsAustraliaFDNT::GetNameEntries(const DbAdministrative& record, WkArrayExtL<NameTextEntry>* entries) const
{
    const bool result = CountrySettingsFDNT<SettingsAustraliaFI>::GetNameEntries(record, entries);
    if (entries == nullptr)
        return result;
    if (IsAlternativeAdministrative(record)) {
        for (int32_t i = 0; i < entries->GetSize(); i++) {
            ZtString& text = (*entries)[i].m_text;
            if (text.GetLength() >= 9 && text.StartsWith("GREATER "))
                text.Remove(0, 8);
        }
    } else if (HasOrder8Parent(record) && !HasNegativeOfficialCode(record)) {
        for (int32_t i = 0; i < entries->GetSize(); i++) {
            ZtString& text = (*entries)[i].m_text;
            if (text.GetLength() >= 5 && text.EndsWith(" CBD"))
                text.Chop(4);
        }
    }
    return result;
}

bool SettingsCanadaFDNT::AcceptsGCAreas() const
{
    return false;
}

bool SettingsChinaFDNT::GetFlag4() const
{
    return false;
}

int32_t SettingsChinaFDNT::GetPopulation(int32_t populationClass) const
{
    return populationClass == 1 ? 2000 : 0;
}
