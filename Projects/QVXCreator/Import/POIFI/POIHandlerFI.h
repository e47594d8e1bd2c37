#pragma once

#include "Projects/QVXCreator/Configuration/FilePathEntry.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"

#include <cstdint>

class ClusterDbConfig;
class NameWriterFI;

// The POI stage: imports the POIs of the GDF source and of the POI input files into the cluster
// database.
class POIHandlerFI {
public:
    POIHandlerFI() = default;
    virtual ~POIHandlerFI();

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }
    // Replaces the input files by a copy of the list.
    void SetInputFiles(const WkArray<FilePathEntry>& files);

    ClusterDbConfig* GetConfig() const { return m_config; }
    NameWriterFI* GetNameWriter() const { return m_nameWriter; }
    const WkArray<FilePathEntry>& GetInputFiles() const { return m_inputFiles; }

    // 0 on success, else the error code that ends the create step.
    virtual int32_t Run();

private:
    ClusterDbConfig* m_config = nullptr;
    NameWriterFI* m_nameWriter = nullptr;
    WkArray<FilePathEntry> m_inputFiles;
};
