#pragma once

#include "Projects/QVXCreator/Configuration/ModularConfigData.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"

#include <cstdint>

class ConfigDataTable;
class RegistrySettings;
class XmlAttributes;

// The export switches of one content family: a main switch and a list of finer switches, each of
// which can send its content to an output file of its own.
class BaseSubExportConfig {
public:
    // How a column group appears in a configuration table.
    enum ColumnMode { ColumnEditable = 0, ColumnAbsent = 1, ColumnReadOnly = 2 };
    // ResetAllSwitches: what happens to the flags.
    enum ResetMode { ResetFlagsOff = 0, ResetKeepFlags = 1, ResetFlagsOn = 2 };

    BaseSubExportConfig() = default;
    BaseSubExportConfig(const BaseSubExportConfig&) = default;
    BaseSubExportConfig& operator=(const BaseSubExportConfig&) = default;
    virtual ~BaseSubExportConfig() { }

    // Every switch writes its values, then the family its main switch.
    virtual void WriteToRegistry(RegistrySettings& store) const;
    // Every switch reads its values, then the family its main switch (default on).
    virtual void ReadFromRegistry(RegistrySettings& store);
    // Reads the editable cells of the family's columns from column start; returns the column after them.
    virtual int32_t ReadFromTable(ConfigDataTable& table, int32_t start);
    // Sizes the table for the family's columns from column start plus extra columns, one row per
    // switch, and fills them; returns the column after the family's ones.
    virtual int32_t WriteToTable(ConfigDataTable& table, int32_t start, int32_t extra) const;
    // The main switch and every flag off.
    virtual bool IsEmpty() const = 0;
    // Every flag off (ids kept), the main switch on.
    virtual void SetDefaults();
    // One line per switch, then one for the main switch.
    virtual void LogSettings() const;
    virtual void ResetAllSwitches(int32_t mode);
    // Every switch on, with consecutive sub-ids from firstId and no parent; returns the next free id.
    virtual int32_t NumberSwitches(int32_t firstId);
    // Every switch off without ids, and the main switch off.
    virtual void DisableAll();
    virtual BaseSubExportConfig* Clone() const = 0;
    // Every switch reads its attributes, then the main switch; returns the main switch.
    virtual bool ReadFromXml(const XmlAttributes& attributes) = 0;

    void AddSwitch(const ZtString& name);
    // The switch of that name (exact comparison); an unknown name is reported and gives the first one.
    ModularConfigData& GetSwitch(const ZtString& name);
    const ModularConfigData& GetSwitch(const ZtString& name) const;
    // An unknown name is reported and changes nothing.
    void SetSwitch(const ZtString& name, bool flag);

    int32_t m_exportColumnMode = ColumnEditable;
    int32_t m_subIdColumnMode = ColumnEditable;
    WkArray<ModularConfigData> m_switches;
    bool m_export = false;

protected:
    // The flags of the switches are all off.
    bool SwitchesOff() const;
    // The main switch's line and attribute handling shared by the families.
    void LogMainSwitch(const char* label) const;
    bool ReadMainSwitch(const XmlAttributes& attributes, const char* attribute);
    void WriteMainSwitch(RegistrySettings& store, const char* valueName) const;
    void ReadMainSwitch(RegistrySettings& store, const char* valueName);

private:
    int32_t FindSwitch(const ZtString& name) const;
    int32_t OwnedColumns() const;
};
