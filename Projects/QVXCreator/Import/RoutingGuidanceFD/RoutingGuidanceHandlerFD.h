#pragma once

class ClusterDbConfig;
class FeatureProxyFactoryFI;

// The supplier family's part of the routing and guidance stage.
class RoutingGuidanceHandlerFD {
public:
    virtual ~RoutingGuidanceHandlerFD() { }

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }

protected:
    ClusterDbConfig* m_config = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
