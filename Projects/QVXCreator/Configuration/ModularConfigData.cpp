/*
 * Moves one export switch, a flag with two ids, between memory, the registry and XML attributes.
 * The names are derived from the switch name, and the separators differ: a switch "A" has the id
 * "ASubID" in the registry but "A_SubID" in XML.
 */
#include "Projects/QVXCreator/Configuration/ModularConfigData.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/RegistrySettings.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include <cstring>

namespace {

const char kExportKey[] = "Export";

// Reads a decimal signed id attribute into id when the element has it.
void ReadIdAttribute(const XmlAttributes& attributes, const ZtString& name, uint16_t& id, int32_t line)
{
    const ZtByteArray utf8 = name.ToUtf8();
    // The byte array is a named local so that its characters outlive the lookup.
    const char* value = attributes.GetValue(utf8.GetConstData());
    if (value == nullptr)
        return;
    signed char ok = 0;
    const int32_t number = ZtString::FromUtf8(value).ParseToInt(&ok, 10);
    if (!ok)
        AssertionFailed("ModularConfigData", line);
    id = SecureCast<uint16_t>(number);
}

} // namespace

void ModularConfigData::WriteToRegistry(RegistrySettings& store) const
{
    store.Write(ZtString(kExportKey), m_name, m_export ? 1 : 0);
    store.Write(ZtString(kExportKey), m_name + "SubID", m_subId);
    store.Write(ZtString(kExportKey), m_name + "ParentSubID", m_parentSubId);
}

void ModularConfigData::ReadFromRegistry(RegistrySettings& store)
{
    uint32_t value = 0;
    store.Read(ZtString(kExportKey), m_name, value, 0);
    // Only the low byte decides: 1 reads as on, 256 as off.
    m_export = (value & 0xFF) != 0;
    store.Read(ZtString(kExportKey), m_name + "SubID", value, 0);
    m_subId = SecureCast<uint16_t>(static_cast<int32_t>(value));
    store.Read(ZtString(kExportKey), m_name + "ParentSubID", value, 0);
    m_parentSubId = SecureCast<uint16_t>(static_cast<int32_t>(value));
}

void ModularConfigData::ReadFromXml(const XmlAttributes& attributes)
{
    const ZtByteArray utf8 = m_name.ToUtf8();
    const char* flag = attributes.GetValue(utf8.GetConstData());
    // The comparison is exact, so "Yes" or "1" means off. A missing attribute also turns the flag
    // off, whereas a missing id attribute leaves the id as it was.
    m_export = flag != nullptr && std::strcmp(flag, "yes") == 0;
    ReadIdAttribute(attributes, m_name + "_SubID", m_subId, 87);
    ReadIdAttribute(attributes, m_name + "_ParentSubID", m_parentSubId, 95);
}
