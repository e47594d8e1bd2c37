#include "Projects/QVXCreator/Configuration/BaseSubExportConfig.h"

#include "Projects/QVXCreator/Configuration/ConfigData.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/RegistrySettings.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include <cstring>

namespace {

const uint32_t kExportConfigCode = 0x10000800;

uint16_t ParseIdCell(const ConfigData& cell)
{
    signed char ok = 0;
    const uint32_t value = cell.m_value.ParseToUInt(&ok, 10);
    if (!ok)
        AssertionFailed("ConfigData", 179);
    return SecureCast<uint16_t>(value);
}

} // namespace

void BaseSubExportConfig::AddSwitch(const ZtString& name)
{
    m_switches.Add(ModularConfigData(name));
}

int32_t BaseSubExportConfig::FindSwitch(const ZtString& name) const
{
    for (int32_t i = 0; i < m_switches.GetSize(); i++) {
        if (m_switches[i].m_name == name)
            return i;
    }
    return -1;
}

ModularConfigData& BaseSubExportConfig::GetSwitch(const ZtString& name)
{
    int32_t index = FindSwitch(name);
    if (index < 0) {
        AssertionFailed("BaseSubExportConfig", 245);
        index = 0;
    }
    return m_switches.ElementAt(index);
}

const ModularConfigData& BaseSubExportConfig::GetSwitch(const ZtString& name) const
{
    int32_t index = FindSwitch(name);
    if (index < 0) {
        AssertionFailed("BaseSubExportConfig", 245);
        index = 0;
    }
    return m_switches.GetAt(index);
}

void BaseSubExportConfig::SetSwitch(const ZtString& name, bool flag)
{
    const int32_t index = FindSwitch(name);
    if (index < 0) {
        AssertionFailed("BaseSubExportConfig", 231);
        return;
    }
    m_switches.ElementAt(index).m_export = flag;
}

bool BaseSubExportConfig::SwitchesOff() const
{
    for (int32_t i = 0; i < m_switches.GetSize(); i++) {
        if (m_switches[i].m_export)
            return false;
    }
    return true;
}

void BaseSubExportConfig::WriteToRegistry(RegistrySettings& store) const
{
    for (int32_t i = 0; i < m_switches.GetSize(); i++)
        m_switches[i].WriteToRegistry(store);
}

void BaseSubExportConfig::ReadFromRegistry(RegistrySettings& store)
{
    for (int32_t i = 0; i < m_switches.GetSize(); i++)
        m_switches.ElementAt(i).ReadFromRegistry(store);
}

void BaseSubExportConfig::WriteMainSwitch(RegistrySettings& store, const char* valueName) const
{
    store.Write(ZtString("Export"), ZtString(valueName), m_export ? 1 : 0);
}

void BaseSubExportConfig::ReadMainSwitch(RegistrySettings& store, const char* valueName)
{
    uint32_t value = 1;
    store.Read(ZtString("Export"), ZtString(valueName), value, 1);
    m_export = value != 0;
}

int32_t BaseSubExportConfig::OwnedColumns() const
{
    int32_t columns = 0;
    if (m_exportColumnMode != ColumnAbsent)
        columns++;
    if (m_subIdColumnMode != ColumnAbsent)
        columns += 2;
    return columns;
}

int32_t BaseSubExportConfig::WriteToTable(ConfigDataTable& table, int32_t start, int32_t extra) const
{
    const int32_t owned = OwnedColumns();
    table.Resize(start + owned + extra, m_switches.GetSize());
    int32_t column = start;
    const int32_t flagColumn = m_exportColumnMode != ColumnAbsent ? column++ : -1;
    const int32_t subIdColumn = m_subIdColumnMode != ColumnAbsent ? column : -1;
    if (flagColumn >= 0)
        table.m_columnNames.SetAt(flagColumn, ZtString("Export"));
    if (subIdColumn >= 0) {
        table.m_columnNames.SetAt(subIdColumn, ZtString("SubId"));
        table.m_columnNames.SetAt(subIdColumn + 1, ZtString("ParentSubId"));
    }
    for (int32_t row = 0; row < m_switches.GetSize(); row++) {
        const ModularConfigData& entry = m_switches[row];
        if (flagColumn >= 0) {
            ConfigData& cell = table.GetCell(flagColumn, row);
            cell.m_type = ConfigData::Flag;
            cell.m_value = ZtString(entry.m_export ? "TRUE" : "FALSE");
            cell.m_name = entry.m_name;
            cell.m_readOnly = m_exportColumnMode == ColumnReadOnly;
        }
        if (subIdColumn >= 0) {
            const uint16_t ids[2] = { entry.m_subId, entry.m_parentSubId };
            const char* suffixes[2] = { "SubID", "ParentSubID" };
            for (int32_t k = 0; k < 2; k++) {
                ConfigData& cell = table.GetCell(subIdColumn + k, row);
                cell.m_type = ConfigData::UnsignedNumber;
                cell.m_value = ZtString::FromNumber(static_cast<uint32_t>(ids[k]));
                cell.m_name = entry.m_name + suffixes[k];
                cell.m_readOnly = m_subIdColumnMode == ColumnReadOnly;
            }
        }
        table.m_rowNames.SetAt(row, entry.m_name);
    }
    return start + owned;
}

int32_t BaseSubExportConfig::ReadFromTable(ConfigDataTable& table, int32_t start)
{
    int32_t column = start;
    const int32_t flagColumn = m_exportColumnMode != ColumnAbsent ? column++ : -1;
    const int32_t subIdColumn = m_subIdColumnMode != ColumnAbsent ? column : -1;
    for (int32_t row = 0; row < m_switches.GetSize(); row++) {
        ModularConfigData& entry = m_switches.ElementAt(row);
        if (flagColumn >= 0) {
            const ConfigData& cell = table.GetCell(flagColumn, row);
            if (!cell.m_readOnly)
                entry.m_export = cell.m_value == "TRUE";
        }
        if (subIdColumn >= 0) {
            const ConfigData& subId = table.GetCell(subIdColumn, row);
            if (!subId.m_readOnly)
                entry.m_subId = ParseIdCell(subId);
            const ConfigData& parent = table.GetCell(subIdColumn + 1, row);
            if (!parent.m_readOnly)
                entry.m_parentSubId = ParseIdCell(parent);
        }
    }
    return start + OwnedColumns();
}

void BaseSubExportConfig::SetDefaults()
{
    for (int32_t i = 0; i < m_switches.GetSize(); i++)
        m_switches.ElementAt(i).m_export = false;
    m_export = true;
}

void BaseSubExportConfig::LogSettings() const
{
    for (int32_t i = 0; i < m_switches.GetSize(); i++) {
        const ZtByteArray name = m_switches[i].m_name.ToLatin1();
        GetLogger()->Print(
            kExportConfigCode, "Exporting %s: %s", name.GetConstData(), m_switches[i].m_export ? "yes" : "no");
    }
}

void BaseSubExportConfig::LogMainSwitch(const char* label) const
{
    GetLogger()->Print(kExportConfigCode, label, m_export ? "yes" : "no");
}

void BaseSubExportConfig::ResetAllSwitches(int32_t mode)
{
    for (int32_t i = 0; i < m_switches.GetSize(); i++) {
        ModularConfigData& entry = m_switches.ElementAt(i);
        entry.m_subId = 0;
        entry.m_parentSubId = 0;
        if (mode == ResetFlagsOff)
            entry.m_export = false;
        else if (mode == ResetFlagsOn)
            entry.m_export = true;
    }
}

int32_t BaseSubExportConfig::NumberSwitches(int32_t firstId)
{
    int32_t id = firstId;
    for (int32_t i = 0; i < m_switches.GetSize(); i++, id++) {
        ModularConfigData& entry = m_switches.ElementAt(i);
        entry.m_export = true;
        entry.m_parentSubId = 0;
        entry.m_subId = SecureCast<uint16_t>(id);
    }
    return id;
}

void BaseSubExportConfig::DisableAll()
{
    ResetAllSwitches(ResetFlagsOff);
    m_export = false;
}

bool BaseSubExportConfig::ReadMainSwitch(const XmlAttributes& attributes, const char* attribute)
{
    for (int32_t i = 0; i < m_switches.GetSize(); i++)
        m_switches.ElementAt(i).ReadFromXml(attributes);
    const char* value = attributes.GetValue(attribute);
    m_export = value != nullptr && std::strcmp(value, "yes") == 0;
    return m_export;
}
