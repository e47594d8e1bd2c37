#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"

#include "Projects/QVXCreator/Import/TmcFI/ExitEntranceHandlerFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <new>

TMCHandlerFI::TMCHandlerFI()
    : m_exitEntranceHandler(new (std::nothrow) ExitEntranceHandlerFI())
{
}

TMCHandlerFI::~TMCHandlerFI()
{
    delete m_exitEntranceHandler;
}

void TMCHandlerFI::SetProxyFactory(FeatureProxyFactoryFI* factory)
{
    m_proxyFactory = factory;
    if (m_exitEntranceHandler == nullptr) {
        AssertionFailed("TMCHandlerFI", 126);
        return;
    }
    m_exitEntranceHandler->SetProxyFactory(factory);
}

void TMCHandlerFI::Run()
{
}
