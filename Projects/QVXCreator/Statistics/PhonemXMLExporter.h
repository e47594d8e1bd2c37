#pragma once

// Writes the phoneme XML files from the open cluster database.
class PhonemXMLExporter {
public:
    PhonemXMLExporter() = default;
    virtual ~PhonemXMLExporter() { }
    // True on success.
    bool Run();
};
