#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class RegistrySettings;
class XmlAttributes;

// One export switch: a flag, and the sub-id and parent sub-id of the output file of its own that the
// content goes into when the switch is set.
class ModularConfigData {
public:
    ModularConfigData() = default;
    explicit ModularConfigData(const ZtString& name)
        : m_name(name)
    {
    }
    virtual ~ModularConfigData() { }

    // Under the key path "Export": value name = flag (0 or 1), name + "SubID", name + "ParentSubID".
    void WriteToRegistry(RegistrySettings& store) const;
    void ReadFromRegistry(RegistrySettings& store);
    // Flag: the attribute named like the switch equals "yes". The ids come from the attributes
    // name + "_SubID" and name + "_ParentSubID" when the element has them.
    void ReadFromXml(const XmlAttributes& attributes);

    // On, with an output file of its own.
    bool IsSet() const { return m_export && m_subId != 0; }

    bool m_export = false;
    uint16_t m_subId = 0;
    uint16_t m_parentSubId = 0;
    ZtString m_name;
};
