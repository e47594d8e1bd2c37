#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class ExportConfig;

// Re-brands QVX files: copies a file, or a folder tree of files, from the input location to the
// output location and rewrites in each copy the brand name (metadata key 2) and the header fields
// that locate the metadata block. The input is never changed.
//
// Every problem is logged (channel 1, 0x10000001) and the walk goes on with the next file, except
// after a failed copy, which ends the folder. Run's result tells whether every file was branded.
class QVXBranding {
public:
    enum { ResultOk = 0, ResultFailed = -9 };

    // Takes the locations (every backslash turned into "/") and the brand name (may be empty) of
    // the export configuration.
    explicit QVXBranding(const ExportConfig& config);

    // ResultOk when both locations are of one kind and every file found was copied and branded;
    // otherwise ResultFailed (a location missing or of the wrong kind, the output inside the input,
    // a file that could not be copied, opened, read, understood or written).
    int32_t Run();

    // Re-brands the file in place: the metadata block is read, given the brand name and written
    // back, replacing the old block where it ends the file and after the file's last byte otherwise,
    // so that no block is ever cut away; the header then locates the new block. Files of another
    // format version, with a metadata block the file cannot hold or that does not parse, or whose
    // new block would lie beyond the reach of the header's 32-bit fields, are left unchanged.
    // True when the file was branded.
    bool BrandFile(const ZtString& path);

    // Copies and brands the files of input/relativeFolder into output/relativeFolder, creating the
    // folders on the way, and descends into its folders.
    void ProcessDirectory(const ZtString& relativeFolder);

    // True when the output folder does not lie inside the input folder, by their texts or as the
    // folders they name.
    bool CheckLocations() const;

private:
    void Log(const char* format, const ZtString& path) const;
    void Log(const char* format, const ZtString& first, const ZtString& second) const;

    ZtString m_inputLocation;
    ZtString m_outputLocation;
    ZtString m_brandName;
    bool m_failed = false;
};
