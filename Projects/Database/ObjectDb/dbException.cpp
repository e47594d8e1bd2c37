/*
 * Puts the whole report text together in the constructor, so that what() only returns a pointer
 * and cannot throw.
 */
#include "Projects/Database/ObjectDb/dbException.h"

dbException::dbException(int errCode, const std::string& msg, int arg)
    : m_errCode(errCode)
    , m_msg(msg)
    , m_arg(arg)
{
    m_text = "GigaBase error " + std::to_string(errCode) + ", msg=" + msg + ", param=" + std::to_string(arg);
}

const char* dbException::what() const noexcept
{
    return m_text.c_str();
}
