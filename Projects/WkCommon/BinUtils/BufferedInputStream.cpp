/*
 * Serves reads from a ring buffer and turns to the source only when the ring is empty. Each refill
 * asks the source for as much as the free span holds, then the caller's request is met from the
 * ring. A call may therefore return fewer bytes than requested.
 */
#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"

#include "Projects/WkCommon/UtilProcs/Stopwatch.h"

BufferedInputStream::BufferedInputStream(InputStream* source, uint32_t ringBufferSize)
    : m_source(source)
    , m_ring(ringBufferSize)
{
}

int32_t BufferedInputStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (buffer == nullptr || bytesRead == nullptr)
        return WK_STREAM_ERROR;
    *bytesRead = m_ring.Read(buffer, count);
    if (*bytesRead > 0 || count == 0)
        return WK_STREAM_OK;
    if (m_source == nullptr)
        return WK_STREAM_ERROR;

    Stopwatch watch;
    for (;;) {
        uint8_t* span = nullptr;
        uint32_t length = 0;
        m_ring.GetWriteSpan(span, length);
        if (length == 0)
            break;
        uint32_t got = 0;
        int32_t status = m_source->Read(span, length, &got);
        // Commit must not be told of more bytes than the span could take.
        if (got > length)
            got = length;
        m_ring.Commit(got);
        if (status != WK_STREAM_OK) {
            if (got == 0)
                return status;
            break; // deliver what came with the end of input; the source reports it again
        }
        // A successful but empty read is retried until the timeout passes; the call then returns
        // OK with zero bytes.
        if (got > 0 || watch.GetElapsed() > m_timeout)
            break;
    }
    *bytesRead = m_ring.Read(buffer, count);
    return WK_STREAM_OK;
}

int32_t BufferedInputStream::Flush()
{
    m_ring.Reset();
    return m_source ? m_source->Flush() : WK_STREAM_OK;
}

void BufferedInputStream::SetTimeout(uint32_t milliseconds)
{
    m_timeout = milliseconds;
    if (m_source != nullptr)
        m_source->SetTimeout(50);
}
