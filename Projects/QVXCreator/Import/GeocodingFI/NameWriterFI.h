#pragma once

// Writes the names of the source features into the cluster database; handed to the geocoding, map
// drawing and POI stages before they run.
class NameWriterFI {
public:
    virtual ~NameWriterFI() { }
};
