#pragma once

#include "platform/files/FileReplacement.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>

class File;

// A file of the compiler written as one step, through platform::FileReplacement: the bytes go to a
// fresh temporary beside the target ("<target><suffix>.XXXXXX", made with O_CREAT|O_EXCL, so neither
// a planted link nor a user's file of that name is ever written into), and Commit moves it onto the
// target (the file a link names, for a link) with the old file's permissions. While it exists the
// temporary is registered with InterruptCleanup under its real name, so SIGINT, SIGTERM and SIGHUP
// remove it. A target that exists and is not a regular file (a device, FIFO, socket or folder) is
// refused by Open and never written into, renamed or removed. Until Commit the old file stays as it
// was; destroyed without Commit, the temporary is removed.
//
// Error channel: false from Open and Commit, GetFailure says why in words.
class ReplacementFile {
public:
    explicit ReplacementFile(const ZtString& path, const char* suffix = ".part");
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Makes the temporary and hands it to file (a closed File of any name), open for reading and
    // writing at offset 0; file owns its descriptor and closes it as usual.
    bool Open(File& file);
    // Flushes the temporary and moves it onto the target. The caller's File should be closed first:
    // what it writes after Commit lands in the target.
    bool Commit();
    // Removes the temporary; the old file stays.
    void Discard();
    // The whole file in one call: Open, the bytes, Commit. False when a step failed; failure, when
    // given, then says why as GetFailure does (empty when the bytes could not be written).
    static bool WriteWhole(const ZtString& path, const std::string& bytes, ZtString* failure = nullptr);

    // The temporary's path while open (empty otherwise).
    std::string GetTemporaryPath() const { return m_replacement.temporaryPath(); }
    platform::FileReplacement::Status GetStatus() const { return m_replacement.status(); }
    // Why Open or Commit failed: "it is not a regular file", "its folder does not exist", the
    // system's text of the step that failed (for a file the user may not write, "Permission
    // denied"), or, for a Commit that put the file in place but could not flush its folder, that.
    ZtString GetFailure() const;

private:
    void Unregister();

    platform::FileReplacement m_replacement;
    int32_t m_interruptSlot = -1;
};
