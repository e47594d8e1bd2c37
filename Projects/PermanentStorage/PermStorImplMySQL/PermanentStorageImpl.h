#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageConfig.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>

class MySQLDatabase;
class PSTBorderAgentImpl;
class PSTClusterAgentImpl;
class PSTCountryAgentImpl;

// The permanent store on a database server. It reads its connection settings from the XML file
// given at construction (Init), connects on the first Open (creating the database and its tables
// when the server has none) and hands its connection to the three agents.
//
// Errors: Init returns false for a configuration it cannot read; every other failure is a
// PSTException (PermanentStorage lists them).
class PermanentStorageImpl : public PermanentStorage {
public:
    explicit PermanentStorageImpl(const ZtString& configurationFile);
    // Shuts down and deletes the agents when the caller has not.
    ~PermanentStorageImpl() override;

    bool Init() override;
    void Shutdown() override;
    void Open() override;
    void Close() override;
    void DeleteAgents() override;
    PSTBorderAgent* GetBorderAgent() override;
    PSTCountryAgent* GetCountryAgent() override;
    PSTClusterAgent* GetClusterAgent() override;

    const PermanentStorageConfig& GetConfig() const { return m_config; }
    uint32_t GetOpenCount() const { return m_openCount; }
    // The connection object; null before Init and after Shutdown.
    MySQLDatabase* GetDatabase() const { return m_database.get(); }

private:
    // Points every agent that still exists at database (null: at none).
    void GiveAgents(MySQLDatabase* database);

    ZtString m_configurationFile;
    PermanentStorageConfig m_config;
    std::unique_ptr<MySQLDatabase> m_database;
    uint32_t m_openCount = 0;
    std::unique_ptr<PSTBorderAgentImpl> m_borderAgent;
    std::unique_ptr<PSTCountryAgentImpl> m_countryAgent;
    std::unique_ptr<PSTClusterAgentImpl> m_clusterAgent;
    // This store holds one use of the process-wide client library (from Init to Shutdown).
    bool m_usesLibrary = false;
};

// A new store, not yet initialised, that reads its settings from configurationFile. The caller owns
// it.
PermanentStorage* CreatePermanentStorage(const ZtString& configurationFile);
