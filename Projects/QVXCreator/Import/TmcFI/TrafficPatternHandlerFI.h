#pragma once

class ClusterDbConfig;

// Imports the traffic patterns of one pattern source.
class TrafficPatternHandlerFI {
public:
    virtual ~TrafficPatternHandlerFI() { }
    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    ClusterDbConfig* GetConfig() const { return m_config; }

private:
    ClusterDbConfig* m_config = nullptr;
};
