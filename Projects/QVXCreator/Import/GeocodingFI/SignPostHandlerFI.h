#pragma once

#include "Projects/Database/ObjectDb/dbCursor.h"

class DbRoutingEdge;
class NameWriterFI;

// The signpost handlers of the geocoding stage store the signposts of the routing edges in their road
// names; one class per supplier family derives from this base. The stage hands every routing edge
// whose guidance edges list line features to ProcessRoutingEdge, after its road name is written.
class SignPostHandlerFI {
public:
    SignPostHandlerFI() = default;
    virtual ~SignPostHandlerFI();
    SignPostHandlerFI(const SignPostHandlerFI&) = delete;
    SignPostHandlerFI& operator=(const SignPostHandlerFI&) = delete;

    // routingEdge is an update cursor on the edge; the caller writes the edge back. The base stores
    // nothing.
    virtual void ProcessRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge);

    // Not owned: the stage's name writer.
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }
    NameWriterFI* GetNameWriter() const { return m_nameWriter; }

private:
    NameWriterFI* m_nameWriter = nullptr;
};
