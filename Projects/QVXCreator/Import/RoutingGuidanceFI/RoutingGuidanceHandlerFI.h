#pragma once

#include <memory>

class ClusterDbConfig;
class FeatureProxyFactoryFI;
class ManoeuvreBuilderFD;
class NodeMemberships;
class PermanentStorage;
class RoutingGraphFacts;
class RoutingGuidanceHandlerFD;

// The routing and guidance stage: builds the routing graph and its guidance data in the cluster
// database from the road and ferry line features of the GDF database, in the fixed order of Start's
// steps. The supplier handler and the manoeuvre builder are owned by the stage's handler factory
// (which deletes them with the stage); the settings, the proxy factory and the permanent store are
// the run's.
//
// Database errors (dbException) and the permanent store's (PSTException) are not caught here: they
// end the stage and reach the pipeline driver. Failed checks go to the assertion handler.
class RoutingGuidanceHandlerFI {
public:
    RoutingGuidanceHandlerFI() = default;
    virtual ~RoutingGuidanceHandlerFI();
    RoutingGuidanceHandlerFI(const RoutingGuidanceHandlerFI&) = delete;
    RoutingGuidanceHandlerFI& operator=(const RoutingGuidanceHandlerFI&) = delete;

    void SetSupplierHandler(RoutingGuidanceHandlerFD* handler) { m_handler = handler; }
    void SetConfig(ClusterDbConfig* settings) { m_settings = settings; }
    void SetManoeuvreBuilder(ManoeuvreBuilderFD* builder) { m_manoeuvreBuilder = builder; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStorage = store; }
    // Whether the geocoding stage's walk of the routing clusters runs after the stage: it rewrites
    // the edges it walks, and writes their clusters with them (EdgeMemberships). Off: the stage
    // writes them.
    void SetEdgeClustersWrittenLater(bool later) { m_edgeClustersWrittenLater = later; }

    RoutingGuidanceHandlerFD* GetSupplierHandler() const { return m_handler; }
    ManoeuvreBuilderFD* GetManoeuvreBuilder() const { return m_manoeuvreBuilder; }
    ClusterDbConfig* GetConfig() const { return m_settings; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    PermanentStorage* GetPermanentStorage() const { return m_permanentStorage; }

    // The whole stage, every step logged: road import, node splitting, opposite lanes, the guidance
    // builders, indexes, border connection, connection matrices around the clustering, manoeuvres,
    // edge order, supra layer, ferry checks, post-processing and the commit. Always true.
    bool Start();
    // The routing clusters, with a connection of the permanent store of their own.
    void BuildClusters();
    // The fixed corrections; logs how many applied.
    void PostProcess();
    // Links the two carriageways of each complex road (class 4140) at the nodes where exactly two of
    // its routing edges end.
    void ConnectOppositeLanes();

private:
    // BuildClusters; gathered, when not null, takes the routing graph facts that the clusterer gathers,
    // and memberships, when not null, the clusters of the nodes, which are then not written.
    void BuildClusters(std::unique_ptr<RoutingGraphFacts>* gathered, NodeMemberships* memberships = nullptr);

    RoutingGuidanceHandlerFD* m_handler = nullptr;
    ClusterDbConfig* m_settings = nullptr;
    ManoeuvreBuilderFD* m_manoeuvreBuilder = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    PermanentStorage* m_permanentStorage = nullptr;
    bool m_edgeClustersWrittenLater = false;
};
