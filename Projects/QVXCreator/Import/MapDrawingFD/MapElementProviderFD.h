#pragma once

class ClusterDbConfig;
class FeatureProxyFactoryFI;

// Provides the map elements (lines, areas, points) of one supplier family to the map drawing stage.
class MapElementProviderFD {
public:
    virtual ~MapElementProviderFD() { }
    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    ClusterDbConfig* GetConfig() const { return m_config; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }

private:
    ClusterDbConfig* m_config = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
