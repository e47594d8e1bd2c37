#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"

POIHandlerFI::~POIHandlerFI()
{
}

void POIHandlerFI::SetInputFiles(const WkArray<FilePathEntry>& files)
{
    m_inputFiles.RemoveAll();
    for (int32_t i = 0; i < files.GetSize(); i++)
        m_inputFiles.Add(files[i]);
}

int32_t POIHandlerFI::Run()
{
    return 0;
}
