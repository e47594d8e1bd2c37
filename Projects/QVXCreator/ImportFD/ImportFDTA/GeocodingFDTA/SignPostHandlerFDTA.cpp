#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/SignPostHandlerFDTA.h"

SignPostHandlerFDTA::SignPostHandlerFDTA(const ZtString& folder)
    : m_folder(folder)
{
}

SignPostHandlerFDTA::~SignPostHandlerFDTA() = default;

int SignPostHandlerFDTA::CompareByKey16(const SignPostItemFDTA* first, const SignPostItemFDTA* second)
{
    if (first->m_key < second->m_key)
        return -1;
    return first->m_key > second->m_key ? 1 : 0;
}
