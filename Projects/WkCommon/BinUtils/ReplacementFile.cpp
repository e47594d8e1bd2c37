/*
 * Writes a file through a temporary that replaces the target only on Commit. Open creates the
 * temporary, registers it for removal on an interrupt and gives the caller's File a descriptor of
 * its own; the caller writes, closes the File and calls Commit. Discard, which the destructor also
 * calls, drops a temporary that was not committed. The status inside m_replacement drives both
 * Discard and GetFailure.
 */
#include "Projects/WkCommon/BinUtils/ReplacementFile.h"

#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/InterruptCleanup.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

ReplacementFile::ReplacementFile(const ZtString& path, const char* suffix)
    : m_replacement(NativePath(path), suffix != nullptr ? suffix : "")
{
}

ReplacementFile::~ReplacementFile()
{
    Discard();
}

bool ReplacementFile::Open(File& file)
{
    // The signals that remove temporaries wait until the new one is registered: an interrupt in
    // between would leave it behind.
    sigset_t blocked;
    sigset_t previous;
    sigemptyset(&blocked);
    for (const int signalNumber : InterruptCleanup::kSignals)
        sigaddset(&blocked, signalNumber);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    bool ok = m_replacement.open();
    if (ok)
        m_interruptSlot = InterruptCleanup::Add(m_replacement.temporaryPath(), false);
    // Restores the caller's mask instead of unblocking, so signals that were blocked before stay
    // blocked. A signal held back meanwhile is delivered from here on, when the temporary is
    // already registered.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (!ok)
        return false;
    // A duplicate, so that File can close its descriptor while m_replacement still holds its own.
    const int handle = dup(m_replacement.fd());
    if (handle < 0 || file.Attach(handle) != 0) {
        // The File did not take the descriptor over, so it is still ours to close.
        if (handle >= 0)
            close(handle);
        Discard();
        return false;
    }
    return true;
}

bool ReplacementFile::Commit()
{
    // Commit runs before the name is unregistered, so an interrupt before the move still removes
    // the temporary.
    const bool committed = m_replacement.commit();
    // Renamed or removed: the name is no longer this run's to remove.
    Unregister();
    return committed;
}

void ReplacementFile::Discard()
{
    // Discards only while open, so a status left by a failed step remains for GetFailure to
    // explain.
    if (m_replacement.status() == platform::FileReplacement::Status::Open)
        m_replacement.discard();
    Unregister();
}

bool ReplacementFile::WriteWhole(const ZtString& path, const std::string& bytes, ZtString* failure)
{
    ReplacementFile replacement(path);
    File file;
    uint32_t written = 0;
    // The length is cast to 32 bits, and the comparison with the full size catches a wrap: of 2^32
    // + 5 bytes only 5 would be written, and the call fails without a Commit.
    const bool ok = replacement.Open(file)
        && file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written) == 0 && written == bytes.size();
    file.Close();
    if (ok && replacement.Commit())
        return true;
    if (failure != nullptr)
        *failure = replacement.GetFailure();
    return false;
}

void ReplacementFile::Unregister()
{
    // Also reached with -1, as when the destructor runs after Commit, so Remove has to accept that
    // value.
    InterruptCleanup::Remove(m_interruptSlot);
    m_interruptSlot = -1;
}

ZtString ReplacementFile::GetFailure() const
{
    using Status = platform::FileReplacement::Status;
    switch (m_replacement.status()) {
    case Status::NotRegular:
        return ZtString("it is not a regular file");
    case Status::NoFolder:
        return ZtString("its folder does not exist");
    case Status::CannotResolve:
        return ZtString("its path cannot be followed");
    case Status::NotWritable:
    case Status::CannotCreate:
    case Status::CannotWrite:
        return ZtString::FromUtf8(std::strerror(m_replacement.error()));
    // Commit returns false here although the target has been replaced, so false does not prove
    // that the old file is still there.
    case Status::FolderNotFlushed:
        return ZtString("the new file is in place, but its folder could not be flushed to the disk (")
            + ZtString::FromUtf8(std::strerror(m_replacement.error()))
            + "), so a power loss may bring back the old file";
    default:
        return ZtString("");
    }
}
