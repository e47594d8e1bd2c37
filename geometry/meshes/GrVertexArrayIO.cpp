// Text and binary blocks of GrVertexArray.
#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/ByteOrder.h"
#include "geometry/containers/CNumberText.h"
#include "geometry/containers/C_Str.h"
#include "geometry/meshes/GrVertexArray.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

const char* const asciiWhere = "GrVertexArray::readAscii()";
const char* const binaryWhere = "GrVertexArray::readBinary()";

// Bytes between the read position and the end of the file; -1 when the file cannot seek.
long long remainingBytes(FILE* file)
{
    // The read position is saved and restored around the jump to the end, so the caller can go on
    // reading where it was. Callers take -1 as unknown and skip their size test.
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return -1;
    return end - here;
}

// The first word of a line as written.
C_Str firstWord(const C_Str& line)
{
    return line.getWord();
}

// Reads one vertex line of stride numbers into v; false when a number is missing.
bool parseVertexLine(const C_Str& line, int stride, float* v)
{
    // Both ways stop after stride numbers, so further text on the line is ignored.
    if (stride == 2 || stride == 6) {
        // As sscanf with "%f %f ...": each number after optional blanks.
        const char* p = line.c_str();
        for (int k = 0; k < stride; ++k) {
            p = scanCFloat(p, v[k]);
            if (!p)
                return false;
        }
        return true;
    }
    // Extracting takes each number off the front of the string, hence the copy of the constant
    // line.
    C_Str rest(line);
    for (int k = 0; k < stride; ++k) {
        bool ok = false;
        const double d = rest.extractDouble(ok);
        if (!ok)
            return false;
        v[k] = static_cast<float>(d);
    }
    return true;
}

bool writeInt(FILE* file, int32_t value)
{
    // The bytes go out in the machine's own order; readBinary finds out from the magic number
    // whether they need reversing.
    return std::fwrite(&value, sizeof value, 1, file) == 1;
}

// Reads an int32, byte-reversed when swapped; reports the end of the file when it is missing.
bool readInt(FILE* file, bool swapped, int32_t& value)
{
    if (std::fread(&value, sizeof value, 1, file) != 1) {
        reportError(4, binaryWhere, "Read error: end of file");
        return false;
    }
    if (swapped)
        swapBytes(&value, sizeof value);
    return true;
}

} // namespace

int GrVertexArray::writeAscii(FILE* file) const
{
    if (!file)
        return 0;
    // The header lines come in the order readAscii expects: count, info, dimension, mode. The
    // reader skips the info line, so the mode number alone decides which attributes a row has.
    std::fprintf(file, "  VERTICES %d\n", count);
    std::fputs("    VERTEXINFO ", file);
    static const struct {
        int bit;
        const char* word;
    } words[] = { { GRV_INTENSITY, "intensity " }, { GRV_COLOR, "color " }, { GRV_NORMAL, "normal " },
        { GRV_TEXTURE, "textur " }, { GRV_ALPHA, "alpha " }, { GRV_MD, "md " } };
    for (const auto& w : words) {
        if (layout.mode & w.bit)
            std::fputs(w.word, file);
    }
    std::fputs("\n", file);
    std::fprintf(file, "    VERTEXDIM %d\n", layout.dimension);
    std::fprintf(file, "    VERTEXMODE %d\n", layout.mode);
    // The longest float in fixed notation has a sign, 39 digits, a point and 6 decimals, 47
    // characters in all, and so fits.
    char number[64];
    for (int i = 0; i < count; ++i) {
        std::fputs("    ", file);
        const float* v = vertex(i);
        for (int k = 0; k < layout.stride; ++k) {
            formatCFixed(number, sizeof number - 2, v[k], 6);
            std::fputs(number, file);
            std::fputs("  ", file);
        }
        std::fputs("\n", file);
    }
    std::fputs("  ENDVERTICES\n", file);
    // The stream's error flag stays set once a write has failed, so one test at the end covers all
    // the calls above.
    return std::ferror(file) ? 0 : 1;
}

int GrVertexArray::readAscii(FILE* file)
{
    C_Str line;
    if (!file || !readNextLine(file, line)) {
        reportError(4, asciiWhere, "Read error: end of file");
        return 4;
    }
    C_Str word = line.extractWord();
    // Only this keyword is accepted in any case; the later ones are compared as written.
    word.toUpper();
    if (word != "VERTICES") {
        reportError(4, asciiWhere, "Start of vertex block not found");
        return 64;
    }
    bool ok = false;
    // An unreadable count is taken as 0, so the block must then close directly after its header.
    int n = line.extractInt(ok);
    if (!ok)
        n = 0;

    // The VERTEXINFO line says nothing that the mode does not.
    if (!readNextLine(file, line) || !readNextLine(file, line)) {
        reportError(4, asciiWhere, "Read error: end of file");
        return 4;
    }
    // Without a VERTEXDIM line the array's present dimension is used. That is reported, but
    // reading goes on with the same line as the mode line.
    int dim = layout.dimension;
    if (firstWord(line) == "VERTEXDIM") {
        line.extractWord();
        dim = line.extractInt(ok);
        if (!readNextLine(file, line)) {
            reportError(4, asciiWhere, "Read error: end of file");
            return 4;
        }
    } else {
        reportError(1, asciiWhere, "Read error: no dimension found");
    }
    if (firstWord(line) != "VERTEXMODE") {
        reportError(4, asciiWhere, "Read error: no vertex mode found");
        return 64;
    }
    line.extractWord();
    bool hasMode = false;
    const int mode = line.extractInt(hasMode);

    // The count must fit the data that follows (each vertex line holds at least one character and
    // a separator per number) before anything is allocated.
    const VertexLayout newLayout = VertexLayout::make(dim, VertexLayout::arrayMode(mode));
    // For 100 vertices of stride 3 this is 300 floats, so at least 600 bytes must follow. A
    // damaged count is thus refused before it can cause a huge allocation, provided the file can
    // seek.
    const long long floats = floatCountOf(n, newLayout.stride);
    const long long remaining = remainingBytes(file);
    if (dim < 1 || dim > 4 || floats < 0 || (remaining >= 0 && 2 * floats > remaining)) {
        reportError(4, asciiWhere, "Read error");
        return 256;
    }

    // Failures before this point leave the array as it was. The new layout has to be assigned
    // after the reset, which sets its own.
    reset();
    layout = newLayout;
    if (n > 0) {
        values = allocateZeroed(floats);
        if (!values) {
            reportError(4, asciiWhere, "Out of memory");
            reset();
            return 8;
        }
        count = capacity = n;
    }

    // Without a readable mode number no vertex lines are read: the n vertices stay zero and the
    // closing keyword must come next.
    if (hasMode) {
        for (int i = 0; i < n; ++i) {
            if (!readNextLine(file, line)) {
                // The vertices not read stay zero.
                reportError(4, asciiWhere, "Read error: end of file");
                // The array keeps its n vertices in this case, whereas the failures further down
                // empty it.
                return 4;
            }
            if (!parseVertexLine(line, layout.stride, vertex(i))) {
                reportError(4, asciiWhere, "Read error");
                reset();
                return 256;
            }
        }
    }

    if (!readNextLine(file, line)) {
        reportError(4, asciiWhere, "Read error: end of file");
        reset();
        return 4;
    }
    if (firstWord(line) != "ENDVERTICES") {
        reportError(4, asciiWhere, "Read error: no end of vertex list found");
        reset();
        return 64;
    }
    return 0;
}

int GrVertexArray::writeBinary(FILE* file) const
{
    if (!file)
        return 0;
    // Five integers precede the floats and the magic number is repeated behind them. Two vertices
    // of stride 3 take 20 + 24 + 4 = 48 bytes.
    if (!writeInt(file, binaryMagic) || !writeInt(file, binaryVersion) || !writeInt(file, count)
        || !writeInt(file, layout.dimension) || !writeInt(file, layout.mode))
        return 0;
    const size_t floats = static_cast<size_t>(count) * layout.stride;
    // An empty array may have no block, so nothing is written for it; its header and closing
    // number still are.
    if (floats > 0 && std::fwrite(values, sizeof(float), floats, file) != floats)
        return 0;
    return writeInt(file, binaryMagic) ? 1 : 0;
}

int GrVertexArray::readBinary(FILE* file)
{
    if (!file) {
        reportError(4, binaryWhere, "Read error: end of file");
        return 4;
    }
    int32_t magic = 0;
    readInt(file, false, magic);
    bool swapped = false;
    // The magic number doubles as a test of the byte order. Written on a machine of the other
    // order, 2011969 reads as 1102257664; reversing it gives 2011969 again, and the integers and
    // floats that follow are then reversed too.
    if (magic != binaryMagic) {
        swapBytes(&magic, sizeof magic);
        if (magic != binaryMagic) {
            reportError(4, binaryWhere, "Read error: bad magic number");
            return 1;
        }
        swapped = true;
    }
    int32_t version = 0;
    readInt(file, swapped, version);
    if (version != binaryVersion) {
        reportError(4, binaryWhere, "Read error: unknown version");
        return 2;
    }
    int32_t n = 0, dim = 0, mode = 0;
    // The three reads must keep the order in which writeBinary stores them; the first that fails
    // ends the chain and has already been reported by readInt.
    if (!readInt(file, swapped, n) || !readInt(file, swapped, dim) || !readInt(file, swapped, mode))
        return 4;

    const VertexLayout newLayout = VertexLayout::make(dim, VertexLayout::arrayMode(mode));
    const long long floats = floatCountOf(n, newLayout.stride);
    if (dim < 1 || dim > 4 || floats < 0) {
        reportError(4, binaryWhere, "Read error");
        return 256;
    }

    // Up to here a failure leaves the old contents in place; from here on it leaves an empty
    // array.
    reset();
    layout = newLayout;
    // A block longer than the file is cut short: nothing is allocated for it.
    const long long remaining = remainingBytes(file);
    // Ten vertices of stride 3 need 120 bytes. The closing number is not counted here, as its own
    // read below tests for it. When the file cannot seek, the fread below finds a short block
    // instead.
    if (remaining >= 0 && floats * static_cast<long long>(sizeof(float)) > remaining) {
        reportError(4, binaryWhere, "Read error: end of file");
        reset();
        return 4;
    }
    if (n > 0) {
        values = allocateZeroed(floats);
        if (!values) {
            reportError(4, binaryWhere, "Out of memory");
            reset();
            return 8;
        }
        count = capacity = n;
        if (std::fread(values, sizeof(float), static_cast<size_t>(floats), file) != static_cast<size_t>(floats)) {
            reportError(4, binaryWhere, "Read error: end of file");
            reset();
            return 4;
        }
        // The cast to int loses nothing, because floatCountOf has refused totals above INT_MAX.
        if (swapped)
            swapBytesArray(values, sizeof(float), static_cast<int>(floats));
    }

    int32_t closing = 0;
    readInt(file, swapped, closing);
    // The repeated number shows that the header's count and layout matched the length of the data.
    // If it is not found, the floats just read are discarded.
    if (closing != binaryMagic) {
        reportError(4, binaryWhere, "Read error: bad magic number");
        reset();
        return 1;
    }
    return 0;
}
