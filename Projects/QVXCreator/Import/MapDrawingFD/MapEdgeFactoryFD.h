#pragma once

class FeatureProxyFactoryFI;

// Makes the map drawing lines of one supplier family.
class MapEdgeFactoryFD {
public:
    virtual ~MapEdgeFactoryFD() { }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }

private:
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
