#pragma once

class PSTBorderAgent;
class PSTClusterAgent;
class PSTCountryAgent;

// The permanent store: the database that outlives a compiler run and holds what separately compiled
// export zones share. Callers create it, Init it, bracket their work with Open and Close, and at the
// end Shutdown, DeleteAgents and delete it. The agents exist from creation to DeleteAgents; their
// operations need an open store.
//
// Errors: Init returns false for a configuration it cannot read; everything else throws
// PSTException (LibraryInitError from Init; DatabaseOpenError, OutOfMemoryError or QueryError from
// the first Open; ConnectionError from an agent of a store that is not open).
class PermanentStorage {
public:
    virtual ~PermanentStorage() { }
    // Reads the store's configuration; false when it cannot be read.
    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    // Counted: the first Open connects (creating the database and its tables when the server has
    // none), the Close that matches it disconnects.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void DeleteAgents() = 0;
    virtual PSTBorderAgent* GetBorderAgent() = 0;
    virtual PSTCountryAgent* GetCountryAgent() = 0;
    virtual PSTClusterAgent* GetClusterAgent() = 0;
};
