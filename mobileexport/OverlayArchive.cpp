#include "mobileexport/OverlayArchive.h"

#include <unistd.h>

// minizip's file access on the replacement's descriptor: the archive never opens a file by name.
struct OverlayArchiveIo {
    static voidpf open(voidpf opaque, const void*, int) { return opaque; }
    static uLong read(voidpf, voidpf stream, void* buffer, uLong size)
    {
        const ssize_t n = ::read(static_cast<OverlayArchive*>(stream)->file.fd(), buffer, size);
        return n < 0 ? 0 : uLong(n);
    }
    // Every byte or none: a write that fails spoils the replacement (its temporary goes), which
    // error() and the archive's later steps then see.
    static uLong write(voidpf, voidpf stream, const void* buffer, uLong size)
    {
        return static_cast<OverlayArchive*>(stream)->file.write(buffer, size) ? size : 0;
    }
    static ZPOS64_T tell(voidpf, voidpf stream)
    {
        const off_t at = ::lseek(static_cast<OverlayArchive*>(stream)->file.fd(), 0, SEEK_CUR);
        return at < 0 ? ZPOS64_T(-1) : ZPOS64_T(at);
    }
    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
    {
        const int whence = origin == ZLIB_FILEFUNC_SEEK_CUR ? SEEK_CUR
            : origin == ZLIB_FILEFUNC_SEEK_END              ? SEEK_END
                                                            : SEEK_SET;
        return ::lseek(static_cast<OverlayArchive*>(stream)->file.fd(), off_t(offset), whence) < 0 ? -1 : 0;
    }
    // The replacement closes the descriptor as it commits or discards.
    static int close(voidpf, voidpf) { return 0; }
    static int error(voidpf, voidpf stream) { return static_cast<OverlayArchive*>(stream)->writing() ? 0 : 1; }
};

OverlayArchive::OverlayArchive(const std::string& path)
    : file(path)
{
}

OverlayArchive::~OverlayArchive()
{
    discard();
}

bool OverlayArchive::open(const QDateTime& time)
{
    if (zip || !file.open())
        return false;
    info = zip_fileinfo {};
    info.tmz_date.tm_year = uInt(time.date().year());
    info.tmz_date.tm_mon = uInt(time.date().month() - 1);
    info.tmz_date.tm_mday = uInt(time.date().day());
    info.tmz_date.tm_hour = uInt(time.time().hour());
    info.tmz_date.tm_min = uInt(time.time().minute());
    info.tmz_date.tm_sec = uInt(time.time().second());
    zlib_filefunc64_def io {};
    io.zopen64_file = &OverlayArchiveIo::open;
    io.zread_file = &OverlayArchiveIo::read;
    io.zwrite_file = &OverlayArchiveIo::write;
    io.ztell64_file = &OverlayArchiveIo::tell;
    io.zseek64_file = &OverlayArchiveIo::seek;
    io.zclose_file = &OverlayArchiveIo::close;
    io.zerror_file = &OverlayArchiveIo::error;
    io.opaque = this;
    zip = zipOpen2_64(file.temporaryPath().c_str(), APPEND_STATUS_CREATE, nullptr, &io);
    if (!zip) {
        file.discard();
        return false;
    }
    return true;
}

bool OverlayArchive::add(const char* name, const void* bytes, std::size_t length)
{
    if (!zip || !writing())
        return false;
    if (zipOpenNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION)
        != ZIP_OK)
        return false;
    const bool written = zipWriteInFileInZip(zip, bytes, unsigned(length)) == ZIP_OK;
    return zipCloseFileInZip(zip) == ZIP_OK && written && writing();
}

bool OverlayArchive::commit()
{
    if (!zip)
        return false;
    const bool closed = zipClose(zip, nullptr) == ZIP_OK;
    zip = nullptr;
    // A spoilt replacement commits nothing either.
    if (!closed) {
        file.discard();
        return false;
    }
    return platform::commitInPlace(file);
}

void OverlayArchive::discard()
{
    if (zip)
        zipClose(zip, nullptr);
    zip = nullptr;
    file.discard();
}
