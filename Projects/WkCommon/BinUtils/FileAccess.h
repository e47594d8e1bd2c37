#pragma once

#include <cstdint>

// Access rights, share modes, creation dispositions and attributes of File and GzipFile, with the
// values of the Windows file interface that the callers pass.
constexpr uint32_t GENERIC_READ = 0x80000000u;
constexpr uint32_t GENERIC_WRITE = 0x40000000u;

constexpr uint32_t FILE_SHARE_READ = 0x1;
constexpr uint32_t FILE_SHARE_WRITE = 0x2;
constexpr uint32_t FILE_SHARE_DELETE = 0x4;

constexpr uint32_t CREATE_NEW = 1;
constexpr uint32_t CREATE_ALWAYS = 2;
constexpr uint32_t OPEN_EXISTING = 3;
constexpr uint32_t OPEN_ALWAYS = 4;
constexpr uint32_t TRUNCATE_EXISTING = 5;

constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr uint32_t FILE_FLAG_NO_BUFFERING = 0x20000000u;

// Seek origins.
constexpr uint32_t FILE_BEGIN = 0;
constexpr uint32_t FILE_CURRENT = 1;
constexpr uint32_t FILE_END = 2;

// Stream status codes.
enum : int32_t {
    WK_STREAM_OK = 0,
    WK_STREAM_OPEN_FAILED = 1, // the system refused to open a File; a write without memory or buffer
    WK_STREAM_GZIP_NOT_OPEN = 3, // gzip file not open, mode not valid for opening, or gzip open failed
    WK_STREAM_ERROR = 4, // any other error, also "not supported"
    WK_STREAM_ALREADY_OPEN = 5,
    WK_STREAM_END_OF_INPUT = 7,
};
