// The topology block of the mesh files, text and binary.
#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/ByteOrder.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshEl4.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/meshes/MeshKeywordLine.h"
#include "geometry/meshes/PolygonalMesh.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Longest index list accepted from one text line. A mesh element line with more integers is
// reported and ends the reading of its list.
const int maxIntsPerLine = 50000;
const int lineBufferSize = 100000;
// Shared by the writer's buffer and the reader's chunks. It affects buffering but not the file
// layout, so files written with another value still read the same.
const int binaryRun = 1000;

// Bytes from the current position to the end of the file; -1 when that cannot be told.
long long remainingBytes(FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    // The end offset is found by seeking there, so the next step must put the position back: the
    // callers go on reading from where they were.
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end < here ? 0 : static_cast<long long>(end) - here;
}

// The list readers' lines: leading blanks removed, empty and comment lines skipped; the integers
// at the start of the line, one after the other, as C_Str::extractInt takes them (saturating).
class IntLineReader {
public:
    IntLineReader()
        : buffer(lineBufferSize)
    {
    }

    // false at the end of the file.
    bool next(FILE* file)
    {
        // The loop returns with cursor at the first non-blank character of a usable line. cursor
        // points into buffer, so the next call overwrites the text it refers to.
        for (;;) {
            if (!std::fgets(buffer.data(), lineBufferSize, file))
                return false;
            const char* s = buffer.data();
            while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')
                ++s;
            if (*s && *s != '#') {
                cursor = s;
                return true;
            }
        }
    }
    // Needs a preceding next() that returned true, since cursor is null before that. On failure
    // neither value nor cursor changes, so text after the last integer of a line is simply left
    // unread.
    bool nextInt(int& value)
    {
        const char* s = cursor;
        while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')
            ++s;
        const bool negative = *s == '-';
        if (*s == '-' || *s == '+')
            ++s;
        const char* digits = s;
        long long v = 0;
        while (*s >= '0' && *s <= '9') {
            // Digits stop being added once v has passed INT_MAX, but they are still consumed. For
            // 99999999999, v reaches 9999999999 after ten digits, the eleventh is skipped, and the
            // result is INT_MAX. v therefore cannot overflow however long the number is.
            if (v <= INT_MAX)
                v = v * 10 + (*s - '0');
            ++s;
        }
        // A lone sign or a word has no digits and ends the integers of the line.
        if (s == digits)
            return false;
        if (negative)
            v = -v;
        value = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
        cursor = s;
        return true;
    }
    // Up to max integers of the line; false when there were more.
    bool ints(std::vector<int>& out, int max)
    {
        out.clear();
        int v = 0;
        while (nextInt(v)) {
            // The test comes after an integer has been extracted, so exactly max integers still
            // succeed. On false, out holds the first max of them.
            if (static_cast<int>(out.size()) == max)
                return false;
            out.push_back(v);
        }
        return true;
    }

private:
    std::vector<char> buffer;
    const char* cursor = nullptr;
};

// Reads 32-bit ints of the block, reversing their bytes when the block came from the other byte
// order.
class IntBlockReader {
public:
    IntBlockReader(FILE* file_)
        : file(file_)
    {
    }
    bool read(int32_t* values, size_t n)
    {
        // Empty vectors reach this point, for example the sizes of a mesh without border elements.
        // Reading nothing counts as success.
        if (n == 0)
            return true;
        if (std::fread(values, sizeof(int32_t), n, file) != n)
            return false;
        if (swap)
            swapBytesArray(values, sizeof(int32_t), static_cast<int>(n));
        return true;
    }
    // Goes through the array form and so gets the same byte reversal. value keeps its old content
    // when the read fails.
    bool read(int& value)
    {
        int32_t v = 0;
        if (!read(&v, 1))
            return false;
        value = v;
        return true;
    }

    FILE* file;
    // Set by readBinary once the first magic number is known. It then applies to the rest of the
    // block, including the closing magic number.
    bool swap = false;
};

void writeInts(FILE* file, const std::vector<int32_t>& run, bool& ok)
{
    // The run is empty when the number of ints put so far is a multiple of the run length, so a
    // final flush may have nothing to write.
    if (!run.empty() && std::fwrite(run.data(), sizeof(int32_t), run.size(), file) != run.size())
        ok = false;
}

// Buffers the index data in runs of 1000 ints.
class IntBlockWriter {
public:
    explicit IntBlockWriter(FILE* file_)
        : file(file_)
    {
        run.reserve(binaryRun);
    }
    void put(int value)
    {
        run.push_back(value);
        // Flushing at the exact run length keeps the vector within its reserved space. 2500 ints
        // leave as two runs of 1000, and the last 500 wait for an explicit flush.
        if (static_cast<int>(run.size()) == binaryRun)
            flush();
    }
    // Must follow the last put: no destructor does it, and up to 999 ints would otherwise stay in
    // memory.
    void flush()
    {
        writeInts(file, run, ok);
        run.clear();
    }
    FILE* file;
    std::vector<int32_t> run;
    bool ok = true;
};

// Packs the edge number and the constrained flag into one int. Edge 2 is written as 2 when free
// and as -3 when constrained; the added 1 lets a constrained edge 0 become -1 instead of an
// ambiguous 0. decodeNeighbour reverses this.
int edgeValue(const NeighbourInfo& info)
{
    return info.constrained == 1 ? -(info.edge + 1) : info.edge;
}

} // namespace

// Gives live elements the numbers 0 to m-1 and live border elements -1 to -b, so that the sign
// tells which list a neighbour is in. Deleted and null entries take no number, so with the second
// of three elements deleted, the third gets 1. The writers must walk the lists in the same order
// with the same filter, because the readers take the position in the file as the number.
void PolygonalMesh::numberForWriting(int& m, int& b)
{
    m = 0;
    b = 0;
    for (int i = 0; i < elements.getCount(); ++i) {
        MeshEl* e = getElement(i);
        if (e && !e->deleted)
            e->index = m++;
    }
    for (int i = 0; i < borderElements.getCount(); ++i) {
        MeshEl* e = getBorderElement(i);
        if (e && !e->deleted)
            e->index = -(++b);
    }
}

// A value of binary other than 1 selects text. The flag is not stored here, so readTopology has to
// be given the matching one.
int PolygonalMesh::writeTopology(FILE* file, int binary)
{
    return binary == 1 ? writeBinary(file) : writeAscii(file);
}

int PolygonalMesh::readTopology(FILE* file, int binary)
{
    return binary == 1 ? readBinary(file) : readAscii(file);
}

// Writes four sections: elements, border elements, then the neighbours of both. The numbering has
// to run first, because a neighbour may stand later in its list than the element that refers to
// it.
int PolygonalMesh::writeAscii(FILE* file)
{
    int m = 0;
    int b = 0;
    numberForWriting(m, b);
    // A missing neighbour gets -(b + 1), the first number that no border element has. With two
    // border elements these are -1 and -2, so -3 means none.
    auto neighbourNumber = [b](const NeighbourInfo& info) { return info.element ? info.element->index : -(b + 1); };

    std::fprintf(file, "\n\n  MESHELEMENTS %d\n", m);
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        if (!e || e->deleted)
            continue;
        std::fputs("   ", file);
        for (int j = 0; j < e->getNumVertices(); ++j)
            std::fprintf(file, " %d ", e->getVertexIndex(j));
        e->writeInfo(file);
        std::fputs("\n", file);
    }
    std::fputs("  ENDMESHELEMENTS\n", file);

    std::fprintf(file, "\n  BORDERELEMENTS %d\n", b);
    for (int i = 0; i < borderElements.getCount(); ++i) {
        const MeshEl* e = getBorderElement(i);
        if (!e || e->deleted)
            continue;
        std::fputs("   ", file);
        for (int j = 0; j < e->getNumVertices(); ++j)
            std::fprintf(file, " %d ", e->getVertexIndex(j));
        std::fputs("\n", file);
    }
    std::fputs("  ENDBORDER\n", file);

    // Line k of a neighbour section belongs to line k of the matching element section, which holds
    // because both skip the same entries.
    auto writeNeighbours = [&](const PtrArray& list) {
        for (int i = 0; i < list.getCount(); ++i) {
            const MeshEl* e = static_cast<const MeshEl*>(list.at(i));
            if (!e || e->deleted)
                continue;
            std::fputs("    ", file);
            for (int j = 0; j < e->getNumVertices(); ++j) {
                NeighbourInfo info;
                e->getNeighbourInfo(info, j);
                // The pair is the neighbour's number and the edge within that neighbour. Element 4
                // across its constrained edge 1 gives "4 -2".
                std::fprintf(file, "%d %d  ", neighbourNumber(info), edgeValue(info));
            }
            e->writeInfo(file);
            std::fputs("\n", file);
        }
    };
    // The neighbour sections repeat the counts m and b, and readAscii refuses a file in which they
    // differ from the element sections.
    std::fprintf(file, "\n  NEIGHBOURINFOS %d\n", m);
    writeNeighbours(elements);
    std::fputs("  ENDNEIGHBOURINFOS\n", file);
    std::fprintf(file, "\n  BORDERNEIGHBOURINFOS %d\n", b);
    writeNeighbours(borderElements);
    std::fputs("  ENDBORDER\n", file);
    return 1;
}

// Block order: magic number, five header ints, element sizes if they are mixed, element indices,
// border sizes, border indices, neighbour pairs of elements and then of border elements, magic
// number again. readBinary takes the parts in this order, so a change here needs the same change
// there.
int PolygonalMesh::writeBinary(FILE* file)
{
    int m = 0;
    int b = 0;
    numberForWriting(m, b);
    int uniformSize = -1;
    long long elementTotal = 0;
    long long borderTotal = 0;
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        if (!e || e->deleted)
            continue;
        const int n = e->getNumVertices();
        // Stays at the common vertex count while the elements agree and falls to 0 at the first
        // difference. Sizes 3, 3, 3 give 3; sizes 3, 4, 3 give 0, and the later 3 does not bring
        // it back.
        uniformSize = uniformSize == -1 ? n : (uniformSize == n ? n : 0);
        elementTotal += n;
    }
    // Without live elements the start value -1 is left over, and readBinary rejects negative
    // header values.
    if (uniformSize < 0)
        uniformSize = 0;
    for (int i = 0; i < borderElements.getCount(); ++i) {
        const MeshEl* e = getBorderElement(i);
        if (e && !e->deleted)
            borderTotal += e->getNumVertices();
    }

    IntBlockWriter out(file);
    // Written in the machine's own byte order, from which the reader learns whether to reverse
    // bytes.
    out.put(TOPOLOGY_MAGIC);
    out.put(m);
    out.put(b);
    out.put(uniformSize);
    out.put(static_cast<int>(elementTotal));
    out.put(static_cast<int>(borderTotal));
    // Applies the filter of numberForWriting, so the blocks hold exactly the m and b entries
    // announced in the header.
    auto forLive = [](const PtrArray& list, auto&& f) {
        for (int i = 0; i < list.getCount(); ++i) {
            const MeshEl* e = static_cast<const MeshEl*>(list.at(i));
            if (e && !e->deleted)
                f(e);
        }
    };
    // A size table is needed just for mixed sizes; otherwise the header value stands for every
    // element. Border sizes are written in either case.
    if (uniformSize == 0)
        forLive(elements, [&](const MeshEl* e) { out.put(e->getNumVertices()); });
    forLive(elements, [&](const MeshEl* e) {
        for (int j = 0; j < e->getNumVertices(); ++j)
            out.put(e->getVertexIndex(j));
    });
    forLive(borderElements, [&](const MeshEl* e) { out.put(e->getNumVertices()); });
    forLive(borderElements, [&](const MeshEl* e) {
        for (int j = 0; j < e->getNumVertices(); ++j)
            out.put(e->getVertexIndex(j));
    });
    auto neighbours = [&](const MeshEl* e) {
        for (int j = 0; j < e->getNumVertices(); ++j) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, j);
            // Uses the same number for a missing neighbour as the text form, so decodeNeighbour
            // serves both readers.
            out.put(info.element ? info.element->index : -(b + 1));
            out.put(edgeValue(info));
        }
    };
    forLive(elements, neighbours);
    forLive(borderElements, neighbours);
    // Lets the reader notice that it has lost its place somewhere in the block.
    out.put(TOPOLOGY_MAGIC);
    out.flush();
    return 1;
}

namespace {

// Decodes one neighbour pair of the file against the lists read so far. Border elements name only
// elements. false: the pair names no valid element (or edge), and the record stays as it is.
bool decodeNeighbour(
    int number, int edgeCode, const PtrArray& elements, const PtrArray& border, bool allowBorder, NeighbourInfo& info)
{
    MeshEl* target = nullptr;
    if (number >= 0) {
        target = static_cast<MeshEl*>(elements.at(number));
    } else if (allowBorder && number != INT_MIN) {
        // Maps -1 to position 0 and -3 to position 2. The number written for a missing neighbour,
        // -(b + 1), thus lands on position b, one past the last border element. INT_MIN is kept
        // out because negating it would overflow.
        target = static_cast<MeshEl*>(border.at(-number - 1));
    }
    if (!target)
        return false;
    short constrained = 0;
    int edge = edgeCode;
    if (edgeCode < 0) {
        // Undoes edgeValue: -3 becomes edge 2, constrained. INT_MIN is turned into -1, which the
        // range test below refuses.
        edge = edgeCode == INT_MIN ? -1 : -(edgeCode + 1);
        constrained = 1;
    }
    // An edge that the named element does not have would send later walks out of its records.
    if (edge < 0 || edge >= target->getNumVertices())
        return false;
    // Reached after the checks have passed, so a refused pair cannot leave info half changed.
    info.set(edge, target, constrained);
    return true;
}

} // namespace

// Works through the sections by keyword. Without the elements section the read fails; each of the
// other three may be absent, which is reported while the read goes on. The mesh is cleared first,
// so a failed read leaves it empty or partly filled.
int PolygonalMesh::readAscii(FILE* file)
{
    const char* where = "PolygonalMesh::read()";
    clear();
    const GrVertexArray* array = getVertexArray();
    const long long vertexCount = array ? array->getCount() : -1;
    // With 8 vertices the indices 0 to 7 pass. Without a vertex array there is no upper limit to
    // test, and negative indices alone are refused.
    auto badVertex = [vertexCount](int v) { return v < 0 || (vertexCount >= 0 && v >= vertexCount); };

    MeshKeywordLine line;
    auto nextLine = [&]() {
        if (line.next(file))
            return true;
        reportError(4, "PolygonalMesh::readAscii()", "Read error: end of file");
        return false;
    };
    if (!nextLine())
        return MESH_READ_END_OF_FILE;
    bool ok = false;
    int m = 0;
    // The comma expression stores the count before ok is tested, and runs only if the keyword
    // matches.
    if (line.keyword != "MESHELEMENTS" || (m = line.rest.extractInt(ok), !ok)) {
        reportError(4, where, "Mesh elements not found!");
        return MESH_READ_STRUCTURE;
    }
    // Every element takes a line of its own, so the count cannot exceed what is left of the file.
    const long long left = remainingBytes(file);
    // Stops a corrupt count before it is used to size a list: 1000 elements cannot fit in 200
    // remaining bytes. The test is skipped when the remaining length is unknown.
    if (m < 0 || (left >= 0 && m > left)) {
        reportError(4, "PolygonalMesh::readAscii()", "Read error: end of file");
        return MESH_READ_END_OF_FILE;
    }

    IntLineReader reader;
    std::vector<int> ints;
    // The list readers below return nothing and put failures that end the whole read here. Where
    // they return with it still at MESH_READ_OK, reading continues with the next section.
    int status = MESH_READ_OK;

    // readMeshElList / readBorderElList
    auto readElementList = [&](PtrArray& list, int count, bool borderList) {
        list = PtrArray(count);
        // A list that did not reach the requested size is taken as a failed allocation.
        if (list.getCount() != count) {
            status = MESH_READ_OUT_OF_MEMORY;
            return;
        }
        for (int k = 0;; ++k) {
            if (!reader.next(file))
                return;
            // Tested after a line has been fetched, so the closing keyword line is consumed as
            // well and the next section's keyword comes next.
            if (k == count)
                return;
            if (!reader.ints(ints, maxIntsPerLine)) {
                reportError(
                    4, "PolygonalMesh::readMeshElList()", "More than %d vertices in mesh element", maxIntsPerLine);
                return;
            }
            // A line without a leading integer, such as the closing keyword, ends a list that has
            // fewer lines than announced. The slots after it get no element.
            if (ints.empty())
                return;
            for (int v : ints) {
                if (badVertex(v)) {
                    reportError(4, where, "Vertex index %d out of range", v);
                    status = MESH_READ_STRUCTURE;
                    return;
                }
            }
            const int n = static_cast<int>(ints.size());
            MeshEl* e = nullptr;
            // Triangles and quadrilaterals of the element list have their own types. Border
            // elements take the general type whatever their size.
            if (!borderList && n == 3)
                e = createMeshEl3(ints[0], ints[1], ints[2]);
            else if (!borderList && n == 4)
                e = createMeshEl4(ints[0], ints[1], ints[2], ints[3]);
            else if (MeshElN* en = createMeshElN(n)) {
                for (int j = 0; j < n; ++j)
                    en->setVertex(j, ints[static_cast<size_t>(j)]);
                e = en;
            }
            if (!e) {
                reportError(4, "PolygonalMesh::readBinary()", "Out of memory");
                status = MESH_READ_OUT_OF_MEMORY;
                return;
            }
            e->index = k;
            if (borderList)
                e->border = 1;
            // Element k must sit in slot k, because decodeNeighbour uses the numbers in the file
            // as positions in the list.
            list.set(k, e);
        }
    };
    // readNeighbourInfos / readBorderNeighbourInfos
    auto readNeighbourList = [&](PtrArray& list, int count, bool borderList) {
        for (int k = 0;; ++k) {
            if (!reader.next(file))
                return;
            if (k == count)
                return;
            reader.ints(ints, maxIntsPerLine);
            if (ints.empty())
                return;
            // A slot left unfilled by a short element list still uses up its neighbour line, which
            // keeps later lines matched to their elements.
            MeshEl* e = static_cast<MeshEl*>(list.at(k));
            if (!e)
                continue;
            // An odd last integer is dropped, and the loop ignores pairs beyond the vertex count.
            // Seven integers on a triangle's line give three pairs.
            const int pairs = static_cast<int>(ints.size()) / 2;
            for (int j = 0; j < pairs && j < e->getNumVertices(); ++j) {
                NeighbourInfo info;
                // A pair that names no neighbour leaves the element's record as it was created;
                // that is the normal case at an open edge.
                if (decodeNeighbour(ints[static_cast<size_t>(2 * j)], ints[static_cast<size_t>(2 * j + 1)], elements,
                        borderElements, !borderList, info))
                    e->setNeighbourInfo(j, info);
            }
        }
    };

    readElementList(elements, m, false);
    if (status != MESH_READ_OK)
        return status;

    // Remembers where the next keyword line starts, so that a line which turns out not to belong
    // to this block can be given back at the end.
    long position = std::ftell(file);
    if (!nextLine())
        return MESH_READ_END_OF_FILE;
    int b = 0;
    if (line.keyword == "BORDERELEMENTS" && (b = line.rest.extractInt(ok), ok)) {
        const long long rest = remainingBytes(file);
        if (b < 0 || (rest >= 0 && b > rest)) {
            reportError(4, "PolygonalMesh::readAscii()", "Read error: end of file");
            return MESH_READ_END_OF_FILE;
        }
        readElementList(borderElements, b, true);
        if (status != MESH_READ_OK)
            return status;
        position = std::ftell(file);
        if (!nextLine())
            return MESH_READ_END_OF_FILE;
    } else {
        // The line already read is kept and tried as the next section's keyword. b is set back to
        // 0 because the failed extraction may have changed it, and the border neighbour count is
        // compared with it later.
        reportError(4, where, "Border elements not found!");
        b = 0;
    }

    if (line.keyword == "NEIGHBOURINFOS") {
        const int n = line.rest.extractInt(ok);
        if (!ok || n != m) {
            reportError(4, where, "Illegal number of neighbour infos");
            return MESH_READ_STRUCTURE;
        }
        readNeighbourList(elements, m, false);
        position = std::ftell(file);
        if (!nextLine())
            return MESH_READ_END_OF_FILE;
    } else {
        reportError(4, where, "NeighbourInfos of elements not found!");
    }

    if (line.keyword == "BORDERNEIGHBOURINFOS") {
        const int n = line.rest.extractInt(ok);
        if (!ok || n != b) {
            reportError(4, where, "Illegal number of neighbour infos");
            return MESH_READ_STRUCTURE;
        }
        readNeighbourList(borderElements, b, true);
    } else {
        reportError(4, where, "NeighbourInfos of border elements not found!");
        // Returns to the start of the unrecognised line, so the caller can read it as its own.
        std::fseek(file, position, SEEK_SET);
    }
    return MESH_READ_OK;
}

// Reads what writeBinary wrote, in either byte order. The header is checked before clear(), so a
// bad header leaves the present mesh untouched; a later failure leaves a partly read one.
int PolygonalMesh::readBinary(FILE* file)
{
    const char* where = "PolygonalMesh::readBinary()";
    IntBlockReader in(file);
    auto endOfFile = [where]() {
        reportError(4, where, "Read error: end of file");
        return MESH_READ_END_OF_FILE;
    };

    int magic = 0;
    if (!in.read(magic))
        return endOfFile();
    if (magic != TOPOLOGY_MAGIC) {
        // The first number is read unswapped. If it matches after reversal, the file comes from a
        // machine of the other byte order and later reads reverse their ints.
        int32_t swapped = magic;
        swapBytes(&swapped, sizeof swapped);
        if (swapped != TOPOLOGY_MAGIC) {
            reportError(4, where, "Read error: bad magic number");
            return MESH_READ_BAD_MAGIC;
        }
        in.swap = true;
    }
    int m = 0, b = 0, uniformSize = 0, elementTotal = 0, borderTotal = 0;
    if (!in.read(m) || !in.read(b) || !in.read(uniformSize) || !in.read(elementTotal) || !in.read(borderTotal))
        return endOfFile();

    // Check the header against itself and against what is left of the file before anything is
    // allocated.
    auto badData = [where](const char* what) {
        reportError(4, where, "Read error: %s", what);
        return MESH_READ_STRUCTURE;
    };
    if (m < 0 || b < 0 || uniformSize < 0 || elementTotal < 0 || borderTotal < 0)
        return badData("negative count");
    // The product is formed in 64 bits: 65536 times 65536 would not fit in an int.
    if (uniformSize > 0 && static_cast<long long>(uniformSize) * m != elementTotal)
        return badData("element sizes do not match the index total");
    // Counts the ints that must still follow: sizes, indices, two per neighbour pair, and the
    // closing magic number. Two triangles and one border element of 2 vertices need 0 + 6 + 1 + 2
    // + 12 + 4 + 1 = 26 ints, or 104 bytes.
    const long long needed
        = (uniformSize > 0 ? 0LL : m) + elementTotal + b + borderTotal + 2LL * elementTotal + 2LL * borderTotal + 1;
    const long long left = remainingBytes(file);
    if (left >= 0 && needed * 4 > left)
        return endOfFile();

    clear();
    elements.setGrowthStep(m);
    borderElements.setGrowthStep(b);
    const GrVertexArray* array = getVertexArray();
    const long long vertexCount = array ? array->getCount() : -1;
    auto badVertex = [vertexCount](int v) { return v < 0 || (vertexCount >= 0 && v >= vertexCount); };

    // Starts with the uniform size in each entry. For mixed sizes the entries are 0 and get
    // replaced by the table from the file.
    std::vector<int32_t> sizes(static_cast<size_t>(m), uniformSize);
    if (uniformSize == 0 && !in.read(sizes.data(), sizes.size()))
        return endOfFile();
    long long sum = 0;
    for (int32_t s : sizes) {
        // Tested per entry, since a negative size could be hidden by a larger one and still give
        // the right sum.
        if (s < 0)
            return badData("negative element size");
        sum += s;
    }
    if (sum != elementTotal)
        return badData("element sizes do not match the index total");

    // Scratch space shared by the index runs and, afterwards, the neighbour pairs.
    std::vector<int32_t> data;
    auto readElements = [&](PtrArray& list, const std::vector<int32_t>& sizeList, bool borderList) -> int {
        data.resize(static_cast<size_t>(binaryRun));
        size_t used = 0;
        size_t available = 0;
        long long remaining = 0;
        for (int32_t s : sizeList)
            remaining += s;
        auto nextValue = [&](int& v) {
            if (used == available) {
                // The last run is cut to what remains, so the file position ends exactly behind
                // the indices, where the next part begins. 2500 indices are read as 1000, 1000 and
                // 500.
                const size_t n = static_cast<size_t>(remaining < binaryRun ? remaining : binaryRun);
                if (!in.read(data.data(), n))
                    return false;
                remaining -= static_cast<long long>(n);
                used = 0;
                available = n;
            }
            v = data[used++];
            return true;
        };
        for (size_t i = 0; i < sizeList.size(); ++i) {
            const int n = sizeList[i];
            MeshEl* e = nullptr;
            // The zeros are placeholders that setVertex replaces below, after the element has
            // joined the list.
            if (!borderList && n == 3)
                e = createMeshEl3(0, 0, 0);
            else if (!borderList && n == 4)
                e = createMeshEl4(0, 0, 0, 0);
            else
                e = createMeshElN(n);
            if (!e) {
                reportError(4, where, "Out of memory");
                return MESH_READ_OUT_OF_MEMORY;
            }
            e->index = static_cast<int>(i);
            if (borderList)
                e->border = 1;
            // Appended before its indices are read, so an early return leaves the element in the
            // list instead of losing it.
            list.append(e);
            for (int j = 0; j < n; ++j) {
                int v = 0;
                if (!nextValue(v))
                    return endOfFile();
                if (badVertex(v)) {
                    reportError(4, where, "Read error: vertex index %d out of range", v);
                    return MESH_READ_STRUCTURE;
                }
                e->setVertex(j, v);
            }
        }
        return MESH_READ_OK;
    };

    int status = readElements(elements, sizes, false);
    if (status != MESH_READ_OK)
        return status;
    std::vector<int32_t> borderSizes(static_cast<size_t>(b));
    if (!in.read(borderSizes.data(), borderSizes.size()))
        return endOfFile();
    sum = 0;
    for (int32_t s : borderSizes) {
        if (s < 0)
            return badData("negative element size");
        sum += s;
    }
    if (sum != borderTotal)
        return badData("border sizes do not match the index total");
    // Continues at the right place because the first call consumed precisely its own indices.
    status = readElements(borderElements, borderSizes, true);
    if (status != MESH_READ_OK)
        return status;

    auto readNeighbours = [&](PtrArray& list, bool borderList) {
        for (int i = 0; i < list.getCount(); ++i) {
            MeshEl* e = static_cast<MeshEl*>(list.at(i));
            // Entries cannot be null here, since readElements returns before appending an element
            // that could not be created.
            const int n = e->getNumVertices();
            data.resize(static_cast<size_t>(2 * n));
            if (!in.read(data.data(), data.size()))
                return false;
            for (int j = 0; j < n; ++j) {
                NeighbourInfo info;
                if (decodeNeighbour(data[static_cast<size_t>(2 * j)], data[static_cast<size_t>(2 * j + 1)], elements,
                        borderElements, !borderList, info))
                    e->setNeighbourInfo(j, info);
            }
        }
        return true;
    };
    // Runs after both lists are complete, because a pair may name an element or border element
    // from anywhere in them. The order of the two calls is the order in the file.
    if (!readNeighbours(elements, false) || !readNeighbours(borderElements, true))
        return endOfFile();

    int closing = 0;
    if (!in.read(closing))
        return endOfFile();
    // Compared directly even for a file of the other byte order, since the reader has already
    // reversed it.
    if (closing != TOPOLOGY_MAGIC) {
        reportError(4, where, "Read error: bad magic number");
        return MESH_READ_BAD_MAGIC;
    }
    return MESH_READ_OK;
}
