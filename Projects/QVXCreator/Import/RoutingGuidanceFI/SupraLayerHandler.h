#pragma once

class FeatureProxyFactoryFI;
class PermanentStorage;

// Builds the supra layer over routing layer 0: supra edges of the chains of mergeable layer-0 edges,
// supra nodes at their ends, complex supra nodes of intersections, the border supra elements numbered
// through the permanent store, with their clusters and connection matrices.
//
// For now Start builds nothing.
class SupraLayerHandler {
public:
    SupraLayerHandler();
    virtual ~SupraLayerHandler();
    SupraLayerHandler(const SupraLayerHandler&) = delete;
    SupraLayerHandler& operator=(const SupraLayerHandler&) = delete;

    // Neither is owned.
    void SetProxyFactory(FeatureProxyFactoryFI* proxyFactory) { m_proxyFactory = proxyFactory; }
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStorage = store; }

    void Start();

private:
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    PermanentStorage* m_permanentStorage = nullptr;
};
