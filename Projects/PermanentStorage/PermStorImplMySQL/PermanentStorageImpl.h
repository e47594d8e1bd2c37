#pragma once

#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The connection settings of the permanent store, from its XML configuration file.
struct PermanentStorageConfig {
    uint16_t m_port = 0;
    ZtString m_user;
    ZtString m_password;
    ZtString m_server;
    ZtString m_database;
};

// The permanent store on a database server. It reads its connection settings from the XML file
// given at construction; the connection and the store's agents come with the store's tables.
class PermanentStorageImpl : public PermanentStorage {
public:
    explicit PermanentStorageImpl(const ZtString& configurationFile);
    ~PermanentStorageImpl() override;

    bool Init() override;
    void Shutdown() override;
    void Open() override;
    void Close() override;
    void DeleteAgents() override;
    PSTBorderAgent* GetBorderAgent() override { return nullptr; }
    PSTCountryAgent* GetCountryAgent() override { return nullptr; }
    PSTClusterAgent* GetClusterAgent() override { return nullptr; }

    const PermanentStorageConfig& GetConfig() const { return m_config; }
    uint32_t GetOpenCount() const { return m_openCount; }

private:
    ZtString m_configurationFile;
    PermanentStorageConfig m_config;
    bool m_initialised = false;
    uint32_t m_openCount = 0;
};

// A new store, not yet initialised, that reads its settings from configurationFile. The caller owns
// it.
PermanentStorage* CreatePermanentStorage(const ZtString& configurationFile);
