#pragma once

class FeatureProxyFactoryFI;

// Finds the exits and entrances of the TMC point locations on the routing graph.
class ExitEntranceHandlerFI {
public:
    virtual ~ExitEntranceHandlerFI() { }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }

private:
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
