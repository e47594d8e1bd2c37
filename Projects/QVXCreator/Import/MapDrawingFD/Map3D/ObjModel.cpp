/*
 * Reads a Wavefront OBJ file into memory and turns its faces into a vertex buffer. readObjFile
 * completes the path and calls load, which runs Reader over the same text twice: the first pass
 * counts elements and face groups, the second fills arrays sized by those counts. The counters are
 * shared, first as totals and then, after a reset, as the next free slots, so the passes must keep
 * this order. buildVertexBuffer then checks the indices and copies the corners, after which the
 * loose arrays are emptied.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/ObjModel.h"

#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/PlatformServices.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <unistd.h>

// The two passes over the file's characters, in the manner of a C stream: words and numbers skip
// leading white space, lines of other statements are skipped whole.
class ObjModel::Reader {
public:
    Reader(ObjModel& model, const std::string& text, bool counting)
        : m_model(model)
        , m_text(text)
        , m_counting(counting)
    {
    }

    // A face group is a run of f statements without a v, vt or vn between them; other lines, such
    // as comments or material names, are skipped and do not end it. The group is opened before
    // Face reads its references, because relative indices are resolved with the counts up to this
    // group.
    void Run()
    {
        bool inFaceGroup = false;
        for (;;) {
            SkipSpace();
            if (AtEnd())
                return;
            const char c = Take();
            if (c == 'f') {
                if (!inFaceGroup)
                    OpenFaceGroup();
                inFaceGroup = true;
                Face();
            } else if (c == 'v') {
                inFaceGroup = false;
                Vertex();
            } else {
                SkipLine();
            }
        }
    }

private:
    bool AtEnd() const { return m_at >= m_text.size(); }
    // The end of the text answers '\0', which is no digit, slash or letter, so tests on the next
    // character fail there without a check of their own.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }
    char Take() { return AtEnd() ? '\0' : m_text[m_at++]; }
    void SkipSpace()
    {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            m_at++;
    }
    void SkipLine()
    {
        while (!AtEnd() && m_text[m_at] != '\n')
            m_at++;
    }
    std::string Word()
    {
        SkipSpace();
        const size_t start = m_at;
        while (!AtEnd() && !std::isspace(static_cast<unsigned char>(m_text[m_at])))
            m_at++;
        return m_text.substr(start, m_at - start);
    }
    // A decimal integer after white space; false (nothing taken but the blanks) when there is none
    // or it does not fit 32 bits.
    bool Integer(int64_t& value)
    {
        SkipSpace();
        size_t end = m_at;
        if (end < m_text.size() && (m_text[end] == '-' || m_text[end] == '+'))
            end++;
        const size_t digits = end;
        while (end < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[end])))
            end++;
        if (end == digits)
            return false;
        // strtoll sets errno on overflow but does not clear it, so an older error would make a
        // good number look bad.
        errno = 0;
        const long long parsed = std::strtoll(m_text.c_str() + m_at, nullptr, 10);
        // The digits are passed even when the number does not fit, so reading goes on behind them;
        // value is then left as it was.
        m_at = end;
        if (errno != 0 || parsed < std::numeric_limits<int32_t>::min() || parsed > std::numeric_limits<int32_t>::max())
            return false;
        value = parsed;
        return true;
    }

    // The counting pass notes how many of each kind were declared since the group before; the
    // reading pass only moves on to the next of these entries.
    void OpenFaceGroup()
    {
        if (m_counting) {
            Append(m_model.m_positionGroupCounts, m_model.m_positionCount);
            Append(m_model.m_normalGroupCounts, m_model.m_normalCount);
            Append(m_model.m_texCoordGroupCounts, m_model.m_texCoordCount);
            m_model.m_groupsCounted++;
        } else {
            m_model.m_groupsRead++;
        }
    }
    static void Append(std::vector<int64_t>& counts, int64_t total)
    {
        int64_t before = 0;
        for (const int64_t count : counts)
            before += count;
        // With 4 positions before the first group and 3 more before the second, the totals 4 and 7
        // are stored as 4 and 3.
        counts.push_back(total - before);
    }

    void Vertex()
    {
        const char kind = Peek();
        if (m_counting) {
            // The rest of the line is skipped by the next steps of the loop.
            if (kind == 't')
                m_model.m_texCoordCount++;
            else if (kind == 'n')
                m_model.m_normalCount++;
            else
                m_model.m_positionCount++;
            return;
        }
        if (kind == 't') {
            Take();
            const float u = parseFloat(Word());
            const float v = parseFloat(Word());
            // Takes the blank behind the second value; a digit or minus sign after it starts a
            // third coordinate, which is read and dropped.
            Take();
            if (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '-')
                Word();
            if (static_cast<size_t>(m_model.m_texCoordCount) < m_model.m_texCoords.size())
                m_model.m_texCoords[static_cast<size_t>(m_model.m_texCoordCount)] = { { u, v } };
            m_model.m_texCoordCount++;
        } else if (kind == 'n') {
            Take();
            const float x = parseFloat(Word());
            const float y = parseFloat(Word());
            const float z = parseFloat(Word());
            if (static_cast<size_t>(m_model.m_normalCount) < m_model.m_normals.size())
                m_model.m_normals[static_cast<size_t>(m_model.m_normalCount)] = { { x, y, z } };
            m_model.m_normalCount++;
        } else {
            const float x = parseFloat(Word());
            const float y = parseFloat(Word());
            const float z = parseFloat(Word());
            m_model.addVertex(x, y, z);
        }
    }

    // Declared before the current face group's first face statement, of one kind.
    int64_t DeclaredBefore(const std::vector<int64_t>& counts) const
    {
        // A v statement ends the group, so no declaration lies between its faces and one sum
        // serves them all. In the counting pass m_groupsRead is 0 and so is the sum, which does
        // not matter because no triangle is stored then.
        int64_t sum = 0;
        for (size_t g = 0; g < m_model.m_groupsRead && g < counts.size(); g++)
            sum += counts[g];
        return sum;
    }
    // An index as stored, counting from 0; a relative one resolved against the group. -1 marks an
    // index that could not be read.
    int32_t Resolve(bool read, int64_t index, const std::vector<int64_t>& counts) const
    {
        if (!read)
            return -1;
        // With 7 declared, -1 becomes 7 and is stored as 6, the last one; a plain 1 is stored as
        // 0. Index 0 gives -1, which the range check in buildVertexBuffer refuses.
        if (index < 0)
            index += 1 + DeclaredBefore(counts);
        const int64_t stored = index - 1;
        return stored < std::numeric_limits<int32_t>::min() ? -1 : static_cast<int32_t>(stored);
    }
    struct Reference {
        int32_t position, texCoord, normal;
    };
    Reference ReadReference()
    {
        // A texCoord or normal left out keeps 1 and so points to the first entry: "5//3" gives
        // position 4, texCoord 0 and normal 2. When the file has no vt or vn at all,
        // buildVertexBuffer does not look at that index.
        int64_t position = 0, texCoord = 1, normal = 1;
        const bool positionRead = Integer(position);
        bool texCoordRead = true, normalRead = true;
        if (Peek() == '/') {
            Take();
            if (Peek() != '/')
                texCoordRead = Integer(texCoord);
        }
        if (Peek() == '/') {
            Take();
            normalRead = Integer(normal);
        }
        return { Resolve(positionRead, position, m_model.m_positionGroupCounts),
            Resolve(texCoordRead, texCoord, m_model.m_texCoordGroupCounts),
            Resolve(normalRead, normal, m_model.m_normalGroupCounts) };
    }
    void StoreTriangle(const Reference& a, const Reference& b, const Reference& c)
    {
        if (!m_counting && static_cast<size_t>(m_model.m_triangleCount) < m_model.m_triangles.size())
            m_model.m_triangles[static_cast<size_t>(m_model.m_triangleCount)]
                = { { a.position, b.position, c.position }, { a.texCoord, b.texCoord, c.texCoord },
                      { a.normal, b.normal, c.normal } };
        m_model.m_triangleCount++;
    }
    // Splits a polygon into a fan around its first corner: "f 1 2 3 4" gives the triangles 1 2 3
    // and 1 3 4. Both passes read faces through here, so that the count of the first fits what the
    // second stores.
    void Face()
    {
        const Reference first = ReadReference();
        Reference previous = ReadReference();
        Reference next = ReadReference();
        StoreTriangle(first, previous, next);
        for (;;) {
            previous = next;
            // Steps over the one character behind the reference; a digit next means a further
            // corner, and anything else ends the face.
            Take();
            if (!std::isdigit(static_cast<unsigned char>(Peek())))
                return;
            next = ReadReference();
            StoreTriangle(first, previous, next);
        }
    }

    ObjModel& m_model;
    const std::string& m_text;
    const bool m_counting;
    size_t m_at = 0;
};

ObjModel::ObjModel(const std::string& path)
    : m_fileName(path)
{
}

ObjModel::~ObjModel() = default;

void ObjModel::addVertex(float x, float y, float z)
{
    // The lower and upper limits are tested separately because the first vertex must set both;
    // load starts them at the opposite extremes.
    const float values[3] = { x, y, z };
    for (int k = 0; k < 3; k++) {
        if (values[k] < m_minimum[static_cast<size_t>(k)])
            m_minimum[static_cast<size_t>(k)] = values[k];
        if (values[k] > m_maximum[static_cast<size_t>(k)])
            m_maximum[static_cast<size_t>(k)] = values[k];
    }
    if (static_cast<size_t>(m_positionCount) < m_positions.size())
        m_positions[static_cast<size_t>(m_positionCount)] = { { x, y, z } };
    m_positionCount++;
}

float ObjModel::parseFloat(const std::string& word)
{
    // A word with other characters, such as "nan", is reported and counts as 0. An empty word, as
    // at the end of the text, passes this test and gives 0 too, because the extraction below
    // fails.
    for (const char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != 'f' && c != 'F' && c != 'E'
            && c != 'e') {
            std::cout << "Invalid Floating Point Value: " << word << std::endl;
            return 0.0f;
        }
    }
    // strtod in the C locale's form: the compiler runs with LC_NUMERIC "C".
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    return static_cast<float>(value);
}

bool ObjModel::load()
{
    const float largest = std::numeric_limits<float>::max();
    m_minimum = { { largest, largest, largest } };
    m_maximum = { { -largest, -largest, -largest } };
    m_centre = { { 0, 0, 0 } };
    m_triangleCount = m_positionCount = m_normalCount = m_texCoordCount = m_vertexCount = 0;
    m_positionGroupCounts.clear();
    m_normalGroupCounts.clear();
    m_texCoordGroupCounts.clear();
    m_groupsRead = m_groupsCounted = 0;

    // A folder, FIFO or device in the model's place is not read.
    const int file = OpenRegularFile(ZtString::FromLatin1(m_fileName.c_str()), O_RDONLY);
    if (file < 0)
        return false;
    std::string text;
    char buffer[1 << 16];
    ssize_t count = 0;
    // An interrupted read is tried again and adds nothing. The loop ends with 0 at the end of the
    // file or with a negative count for a real error, which is tested after the close.
    while ((count = read(file, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR))
        text.append(buffer, static_cast<size_t>(count > 0 ? count : 0));
    close(file);
    if (count < 0)
        return false;
    Reader(*this, text, true).Run();
    m_positions.assign(static_cast<size_t>(m_positionCount), {});
    m_normals.assign(static_cast<size_t>(m_normalCount), {});
    m_texCoords.assign(static_cast<size_t>(m_texCoordCount), {});
    m_triangles.assign(static_cast<size_t>(m_triangleCount), {});
    // The second pass uses the counters as write positions and must start at 0 again. The group
    // counts stay, since relative indices are resolved with them.
    m_triangleCount = m_positionCount = m_normalCount = m_texCoordCount = 0;
    Reader(*this, text, false).Run();
    // An x range from -2 to 6 gives 2; without a vertex the start values cancel out and the centre
    // is 0.
    for (size_t k = 0; k < 3; k++)
        m_centre[k] = (m_minimum[k] + m_maximum[k]) / 2;
    const bool built = buildVertexBuffer();
    m_positions = {};
    m_normals = {};
    m_texCoords = {};
    m_triangles = {};
    return built;
}

namespace {

// Writes the index message of one kind and answers false when a corner's index is out of range.
bool CheckIndices(const int32_t (&index)[3], int32_t count, const char* what, const char* requested, const char* number)
{
    for (const int32_t i : index) {
        if (i < 0 || i >= count) {
            std::cout << "Invalid " << what << " index. Requested " << requested << " of the triangle = (" << index[0]
                      << ", " << index[1] << ", " << index[2] << "); Number of " << number << ": " << count
                      << std::endl;
            return false;
        }
    }
    return true;
}

} // namespace

bool ObjModel::buildVertexBuffer()
{
    m_vertexBuffer.reset(new VertexBuffer);
    int32_t flags = VertexBuffer::kPosition;
    if (m_texCoordCount > 0)
        flags |= VertexBuffer::kTexCoord;
    if (m_normalCount > 0)
        flags |= VertexBuffer::kNormal;
    // More corners than 16-bit indices can number: refused (the buffer writes its message).
    const int64_t corners = 3 * static_cast<int64_t>(m_triangleCount);
    if (corners > VertexBuffer::kMaxRecords) {
        m_vertexBuffer->create(flags, static_cast<int32_t>(std::min<int64_t>(corners, INT32_MAX)));
        return false;
    }
    m_vertexBuffer->create(flags, static_cast<int32_t>(corners));
    for (int32_t t = 0; t < m_triangleCount; t++) {
        const Triangle& triangle = m_triangles[static_cast<size_t>(t)];
        // Writes the triangle's number once, ahead of the message from CheckIndices, which shows
        // the indices but not which triangle they belong to.
        for (const int32_t i : triangle.position) {
            if (i < 0 || i >= m_positionCount) {
                std::cout << t << std::endl;
                break;
            }
        }
        if (!CheckIndices(triangle.position, m_positionCount, "vertex", "Vertices", "Vertices"))
            return false;
        // Each corner gets a record of its own, triangle 2 the records 6, 7 and 8; its normal and
        // texture coordinate must go to the same record.
        for (int32_t k = 0; k < 3; k++) {
            const std::array<float, 3>& p = m_positions[static_cast<size_t>(triangle.position[k])];
            m_vertexBuffer->setPosition(3 * t + k, p[0], p[1], p[2]);
        }
        if (flags & VertexBuffer::kNormal) {
            if (!CheckIndices(triangle.normal, m_normalCount, "normal", "Normal Vectors", "Normals"))
                return false;
            for (int32_t k = 0; k < 3; k++) {
                const std::array<float, 3>& n = m_normals[static_cast<size_t>(triangle.normal[k])];
                m_vertexBuffer->setNormal(3 * t + k, n[0], n[1], n[2]);
            }
        }
        if (flags & VertexBuffer::kTexCoord) {
            if (!CheckIndices(
                    triangle.texCoord, m_texCoordCount, "texcoord", "Texture Coordinates", "Texture Coordinates"))
                return false;
            for (int32_t k = 0; k < 3; k++) {
                const std::array<float, 2>& c = m_texCoords[static_cast<size_t>(triangle.texCoord[k])];
                m_vertexBuffer->setTexCoord(3 * t + k, c[0], c[1]);
            }
        }
    }
    // Corners that 16-bit indices can number make at most 21845 triangles, so the narrowing keeps
    // the value.
    m_vertexBuffer->m_triangleCount = static_cast<uint16_t>(m_triangleCount);
    m_vertexBuffer->buildIndexedArrays();
    m_vertexCount = m_vertexBuffer->getUniqueCount();
    m_bufferPositions = m_vertexBuffer->getPositions();
    // Null tells that the file declared no texture coordinates; the normals below follow the same
    // rule.
    m_bufferTexCoords = (flags & VertexBuffer::kTexCoord) ? m_vertexBuffer->getTexCoords() : nullptr;
    m_bufferNormals = (flags & VertexBuffer::kNormal) ? m_vertexBuffer->getNormals() : nullptr;
    m_bufferIndices = m_vertexBuffer->getIndices();
    m_bufferRecords = m_vertexBuffer->getInterleaved();
    return true;
}

std::unique_ptr<ObjModel> readObjFile(const std::string& path)
{
    // A drive letter or a leading slash or backslash marks a path to use as it stands; other paths
    // get the program folder put directly in front. The length is tested before a character is
    // read, so an empty path can be passed.
    const bool asGiven = (path.size() > 1 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
    const std::string fullPath = asGiven ? path : std::string(GetProgramFolder().ToLatin1().GetConstData()) + path;
    std::unique_ptr<ObjModel> model(new ObjModel(fullPath));
    if (!model->load()) {
        std::cout << "Error reading OBJ file: " << path << std::endl;
        return nullptr;
    }
    return model;
}
