#pragma once

/* The C interface of the Windows CE remote API: file access on a handheld or navigation device
   connected to the PC. The library is not part of this system: the program loads it at run time
   from the path that $VENTORA_CE_LIBRARY names. Device paths are NUL-ended UTF-16 texts with '\'
   between folders ("\Storage Card\Tracks\Tour.gpx"). */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CE_INVALID_ATTRIBUTES 0xFFFFFFFFu
#define CE_ATTRIBUTE_READONLY 0x01u
#define CE_ATTRIBUTE_HIDDEN 0x02u
#define CE_ATTRIBUTE_DIRECTORY 0x10u
#define CE_ATTRIBUTE_NORMAL 0x80u
#define CE_INVALID_HANDLE ((void*)(intptr_t)-1)

/* Open modes of ce_create_file. */
#define CE_OPEN_READ 1
#define CE_CREATE_ALWAYS 2

/* Connects to the device; 0 when one answered, negative otherwise. Takes as long as the device
   does: the program calls it on a thread of its own and waits for it at most 2 s. */
typedef int32_t (*CeRapiInitFunction)(void);
typedef int32_t (*CeRapiUninitFunction)(void);
/* The attribute word of a device file or folder; CE_INVALID_ATTRIBUTES when it is missing. */
typedef uint32_t (*CeGetFileAttributesFunction)(const uint16_t* path);
/* Nonzero on success. */
typedef int32_t (*CeCreateDirectoryFunction)(const uint16_t* path);
typedef int32_t (*CeDeleteFileFunction)(const uint16_t* path);
/* Opens a device file for reading (CE_OPEN_READ) or creates it anew for writing (CE_CREATE_ALWAYS);
   CE_INVALID_HANDLE on failure. */
typedef void* (*CeCreateFileFunction)(const uint16_t* path, int32_t mode);
/* Nonzero on success; *done tells the bytes read (0 at the end) or written. */
typedef int32_t (*CeReadFileFunction)(void* file, void* buffer, uint32_t size, uint32_t* done);
typedef int32_t (*CeWriteFileFunction)(void* file, const void* buffer, uint32_t size, uint32_t* done);
typedef uint32_t (*CeGetFileSizeFunction)(void* file);
typedef int32_t (*CeCloseHandleFunction)(void* file);
/* Renames a device file to a name where nothing is; a file already at the new name makes it fail
   (nothing is replaced). Nonzero on success. An older library has no such function. */
typedef int32_t (*CeMoveFileFunction)(const uint16_t* existing, const uint16_t* newName);
/* 0 while the connection works; a failure code once it broke (the device was pulled or reset):
   every call fails from then on until the next connection. Tells a cut link from a refusal of the
   device (a full card, a read-only file). */
typedef int32_t (*CeRapiGetErrorFunction)(void);
/* The folder of the storage card that the device's storage profile names (as "Storage Card"), copied
   NUL-ended into folder; nonzero when the profile has one that fits. */
typedef int32_t (*CeStorageFolderFunction)(const uint16_t* profile, uint16_t* folder, uint32_t size);

/* The names of the files (not folders) in a device folder, each NUL-ended, the list ended by an
   empty name, written into names; the number of names, or -1 when the folder can't be read or the
   list does not fit. */
typedef int32_t (*CeListFilesFunction)(const uint16_t* folder, uint16_t* names, uint32_t size);

/* Calls a function of a library on the device: input bytes in, an answer buffer out (allocated by
   the library, released with the free-buffer function). 0 on success. The device export asks the
   device library "Kt2GRapi" for "GetFreeBytesAvailToCaller", "GetTotalNumberOfBytes" and
   "GetTotalNumberOfFreeBytes" of a path (its 8-bit characters); each answers a decimal byte count
   as a NUL-ended text. */
typedef int32_t (*CeRapiInvokeFunction)(const char* library, const char* function, uint32_t inputSize,
    const uint8_t* input, uint32_t* outputSize, uint8_t** output);
typedef void (*CeRapiFreeBufferFunction)(void* buffer);
/* The folders of all storage profiles of the device, in registry order, as the list of
   CeListFiles; the number of folders, or -1. */
typedef int32_t (*CeStorageFoldersFunction)(uint16_t* folders, uint32_t size);

/* Fields of a find request (CeFindAllFiles): which fields of the records to fill, and whether to
   list folders only. */
#define CE_FAF_ATTRIBUTES 0x0001u
#define CE_FAF_CREATION_TIME 0x0002u
#define CE_FAF_LASTACCESS_TIME 0x0004u
#define CE_FAF_LASTWRITE_TIME 0x0008u
#define CE_FAF_SIZE_HIGH 0x0010u
#define CE_FAF_SIZE_LOW 0x0020u
#define CE_FAF_NAME 0x0080u
#define CE_FAF_FOLDERS_ONLY 0x4000u

/* One entry of a folder as the find request returns it. Times are counts of 100 ns since
   1 January 1601 as the device stores them (no time zone applied). */
typedef struct CeFindData {
    uint32_t attributes;
    uint64_t creationTime;
    uint64_t lastAccessTime;
    uint64_t lastWriteTime;
    uint32_t sizeHigh;
    uint32_t sizeLow;
    uint32_t objectId;
    uint16_t name[260];
} CeFindData;

/* The entries of the folder that pattern names ("\Folder\*"; "." and ".." never listed): their count
   in *count and a buffer of records in *data, allocated by the library and released with the
   free-buffer function. Nonzero on success. */
typedef int32_t (*CeFindAllFilesFunction)(const uint16_t* pattern, uint32_t flags, uint32_t* count, CeFindData** data);

#define CE_FIND_ALL_FILES_SYMBOL "CeFindAllFiles"
#define CE_RAPI_INVOKE_SYMBOL "CeRapiInvoke"
#define CE_RAPI_FREE_BUFFER_SYMBOL "CeRapiFreeBuffer"
#define CE_STORAGE_FOLDERS_SYMBOL "CeStorageFolders"
#define CE_RAPI_INIT_SYMBOL "CeRapiInit"
#define CE_RAPI_UNINIT_SYMBOL "CeRapiUninit"
#define CE_GET_FILE_ATTRIBUTES_SYMBOL "CeGetFileAttributes"
#define CE_CREATE_DIRECTORY_SYMBOL "CeCreateDirectory"
#define CE_DELETE_FILE_SYMBOL "CeDeleteFile"
#define CE_CREATE_FILE_SYMBOL "CeCreateFile"
#define CE_READ_FILE_SYMBOL "CeReadFile"
#define CE_WRITE_FILE_SYMBOL "CeWriteFile"
#define CE_GET_FILE_SIZE_SYMBOL "CeGetFileSize"
#define CE_CLOSE_HANDLE_SYMBOL "CeCloseHandle"
#define CE_MOVE_FILE_SYMBOL "CeMoveFile"
#define CE_RAPI_GET_ERROR_SYMBOL "CeRapiGetError"
#define CE_STORAGE_FOLDER_SYMBOL "CeStorageFolder"
#define CE_LIST_FILES_SYMBOL "CeListFiles"

#ifdef __cplusplus
}
#endif
