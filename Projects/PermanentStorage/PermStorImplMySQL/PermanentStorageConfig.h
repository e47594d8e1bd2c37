#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// The connection settings of the permanent store, from the "Config" element of its XML file.
struct PermanentStorageConfig {
    uint16_t m_port = 0;
    ZtString m_user;
    ZtString m_password;
    ZtString m_server;
    ZtString m_database;
    // "passwordFile": a file that holds the password, readable by its owner only.
    ZtString m_passwordFile;
};

// The environment variable that, when set and not empty, gives the store's password.
extern const char* const kPermanentStoragePasswordVariable;

// The password to connect with, from the first source that has one: the environment variable,
// the password file, the "password" attribute (accepted as configurations have always had it).
// False, with a logged error that names the file but never a password, when a password file is
// configured but cannot be read or is not a regular file of this user that no one else may read
// or write.
bool ResolvePermanentStoragePassword(const PermanentStorageConfig& config, ZtString& password);
