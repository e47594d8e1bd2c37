/*
 * Turns a plain or compressed file into a sequence of lines without their line ends, and cuts
 * lines into fields. Bytes pass from the file object through a buffered stream into a 64 KiB
 * chunk, from which lines are assembled byte by byte, so a line may span several chunks. Open must
 * succeed before lines can be read; it may be called again for another file, while splitting needs
 * no open file.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/TextLineReader.h"

#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/Compression/GzipFile.h"

namespace {

const uint32_t kBufferSize = 10u * 1024u * 1024u;
const size_t kChunkSize = 65536;

} // namespace

TextLineReader::TextLineReader() = default;

TextLineReader::~TextLineReader() = default;

bool TextLineReader::Open(const ZtString& path, bool gzip)
{
    // The stream was built on a raw pointer to m_file, so it goes before the file is replaced.
    // After a failed open it stays null, which makes ReadLine return false.
    m_stream.reset();
    m_position = m_filled = 0;
    m_end = false;
    if (gzip) {
        std::unique_ptr<GzipFile> file(new GzipFile(path, GENERIC_READ, OPEN_EXISTING));
        if (file->Open() != WK_STREAM_OK)
            return false;
        m_file = std::move(file);
    } else {
        std::unique_ptr<File> file(new File(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
        if (file->Open() != WK_STREAM_OK)
            return false;
        m_file = std::move(file);
    }
    m_stream.reset(new BufferedInputStream(m_file.get(), kBufferSize));
    m_chunk.resize(kChunkSize);
    return true;
}

bool TextLineReader::ReadLine(std::string& line)
{
    line.clear();
    if (!m_stream)
        return false;
    for (;;) {
        if (m_position == m_filled) {
            if (m_end)
                break;
            uint32_t got = 0;
            const int32_t status = m_stream->Read(m_chunk.data(), static_cast<uint32_t>(m_chunk.size()), &got);
            m_position = 0;
            m_filled = got;
            if (status != WK_STREAM_OK || got == 0) {
                // Bytes that arrive together with a failing status are still handed out; the flag
                // only prevents another refill.
                m_end = true;
                if (got == 0)
                    break;
            }
        }
        const char c = m_chunk[m_position++];
        line.push_back(c);
        if (c == '\n')
            break;
    }
    if (line.empty())
        return false;
    // "ab\r\n" becomes "ab" and "\r\n" becomes an empty line, but a lone "\n" is returned
    // unchanged.
    if (line.size() >= 2 && line.back() == '\n') {
        line.pop_back();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    }
    return true;
}

std::vector<ZtString> TextLineReader::Split(const ZtString& line, char16_t separator, bool skipEmpty)
{
    std::vector<ZtString> parts;
    const int32_t length = line.GetLength();
    int32_t start = 0;
    // The index runs one past the last character so that the end closes the final part: "a;" gives
    // "a" and an empty part, and an empty line gives one empty part unless skipEmpty is set.
    for (int32_t i = 0; i <= length; i++) {
        if (i < length && line.GetAt(i).Unicode() != separator)
            continue;
        ZtString part = line.Mid(start, i - start);
        start = i + 1;
        if (skipEmpty) {
            part = part.Trimmed();
            if (part.IsEmpty())
                continue;
        }
        parts.push_back(part);
    }
    return parts;
}
