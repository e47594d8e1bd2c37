#include "resources/files/CCfgFileResource.h"

#include <string>

bool CCfgFileResource::open(const FileOpenParams& params)
{
    return openByName(params.fileName.c_str());
}

bool CCfgFileResource::openByName(const char* fileName)
{
    return setFileName(fileName);
}

bool CCfgFileResource::load()
{
    const std::string name = fileName() ? fileName() : "";
    return openByName(name.c_str());
}
