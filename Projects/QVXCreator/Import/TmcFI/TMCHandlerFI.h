#pragma once

class ClusterDbConfig;
class ExitEntranceHandlerFI;
class FeatureProxyFactoryFI;

// The TMC stage: builds the TMC location tables of the cluster database.
class TMCHandlerFI {
public:
    TMCHandlerFI();
    virtual ~TMCHandlerFI();
    TMCHandlerFI(const TMCHandlerFI&) = delete;
    TMCHandlerFI& operator=(const TMCHandlerFI&) = delete;

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    // Stores the factory and hands it to the exit and entrance handler.
    void SetProxyFactory(FeatureProxyFactoryFI* factory);

    ClusterDbConfig* GetConfig() const { return m_config; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    ExitEntranceHandlerFI* GetExitEntranceHandler() const { return m_exitEntranceHandler; }

    virtual void Run();

private:
    ClusterDbConfig* m_config = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    ExitEntranceHandlerFI* m_exitEntranceHandler = nullptr;
};
