#pragma once

class ClusterDbConfig;
class FeatureProxyFactoryFI;
class NameWriterFI;
class PermanentStorage;

// The geocoding stage: builds the geocoding tables of the cluster database.
class GeocodingHandlerFI {
public:
    GeocodingHandlerFI() = default;
    virtual ~GeocodingHandlerFI();

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStore = store; }
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }

    ClusterDbConfig* GetConfig() const { return m_config; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    PermanentStorage* GetPermanentStorage() const { return m_permanentStore; }
    NameWriterFI* GetNameWriter() const { return m_nameWriter; }

    virtual void Run();

private:
    ClusterDbConfig* m_config = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    PermanentStorage* m_permanentStore = nullptr;
    NameWriterFI* m_nameWriter = nullptr;
};
