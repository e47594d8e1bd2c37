#pragma once

class ClusterDbConfig;
class FeatureProxyFactoryFI;
class ManoeuvreBuilderFD;
class PermanentStorage;
class RoutingGuidanceHandlerFD;

// The routing and guidance stage: builds the routing and guidance tables of the cluster database
// from the GDF database. The supplier handler and the manoeuvre builder are handed in and deleted by
// whoever made them.
class RoutingGuidanceHandlerFI {
public:
    RoutingGuidanceHandlerFI() = default;
    virtual ~RoutingGuidanceHandlerFI();

    void SetSupplierHandler(RoutingGuidanceHandlerFD* handler) { m_supplierHandler = handler; }
    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetManoeuvreBuilder(ManoeuvreBuilderFD* builder) { m_manoeuvreBuilder = builder; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStore = store; }

    RoutingGuidanceHandlerFD* GetSupplierHandler() const { return m_supplierHandler; }
    ManoeuvreBuilderFD* GetManoeuvreBuilder() const { return m_manoeuvreBuilder; }
    ClusterDbConfig* GetConfig() const { return m_config; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    PermanentStorage* GetPermanentStorage() const { return m_permanentStore; }

    virtual void Run();

private:
    RoutingGuidanceHandlerFD* m_supplierHandler = nullptr;
    ClusterDbConfig* m_config = nullptr;
    ManoeuvreBuilderFD* m_manoeuvreBuilder = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    PermanentStorage* m_permanentStore = nullptr;
};
