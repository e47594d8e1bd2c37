#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"

class NameWriterFI;

// The administrative post-processing of the TeleAtlas family; it writes names through the stage's
// name writer.
class AdministrativePostProcessorFDTA : public AdministrativePostProcessorFI {
public:
    explicit AdministrativePostProcessorFDTA(NameWriterFI* nameWriter);
    ~AdministrativePostProcessorFDTA() override;

    NameWriterFI* GetNameWriter() const { return m_nameWriter; }

private:
    NameWriterFI* m_nameWriter; // not owned
};
