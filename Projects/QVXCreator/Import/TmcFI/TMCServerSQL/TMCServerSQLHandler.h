#pragma once

#include "ZtString/ZtString.h"

class ClusterDbConfig;

// Writes the SQL script of a TMC server database from the open cluster database.
class TMCServerSQLHandler {
public:
    TMCServerSQLHandler() = default;
    virtual ~TMCServerSQLHandler() { }

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetScriptFileName(const ZtString& fileName) { m_scriptFileName = fileName; }

    // True when the script was written; a script file that cannot be created is logged.
    bool Write();

private:
    ClusterDbConfig* m_config = nullptr;
    ZtString m_scriptFileName;
};
