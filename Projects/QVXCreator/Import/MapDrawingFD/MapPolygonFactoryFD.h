#pragma once

class FeatureProxyFactoryFI;

// Makes the map drawing polygons of one supplier family.
class MapPolygonFactoryFD {
public:
    virtual ~MapPolygonFactoryFD() { }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }

private:
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
