/*
 * Derives a label's place, collision box and payload from its anchor, direction, alignment and
 * text size. Nothing here measures text: setTextSize has to be called before alignment, boxes or
 * overflow mean anything, also after deserialize, as the payload holds no size. draw and
 * computeBox both shift by alignmentOffset, which keeps the drawn text and its collision box
 * together. The box is cached until a setter or deserialize clears boxComputed.
 */
#include "mapdata/labels/SimpleNamePosition.h"

#include "mapdata/blob/LittleEndian.h"
#include "mapdata/labels/FeatureText.h"
#include "mapdata/manager/FeatureManager.h"

#include <cstring>

namespace {

float readFloat(const std::uint8_t* p)
{
    const std::uint32_t bits = LittleEndian::u32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void appendFloat(std::vector<std::uint8_t>& out, double value)
{
    // Narrowed to float: beyond 16,777,216 not every whole number survives being stored and read
    // back.
    const float f = static_cast<float>(value);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    LittleEndian::append32(out, bits);
}

} // namespace

double streetLabelSize()
{
    const double viewport = FeatureManager::getViewportHeight2D();
    // Written as a negation so that NaN gives 0 too, like zero and negative heights.
    if (!(viewport > 0))
        return 0.0;
    // An eye height of 470 and a viewport of 1000 give 10 x 1000 / 1000 = 10 map units.
    return (FeatureManager::getEyeHeight2D() / 47.0 * 1000.0) / viewport;
}

V2D SimpleNamePosition::alignmentOffset(const V2D& along, std::int32_t align) const
{
    const double length = along.length();
    if (length < 0.001 || streetLabelSize() < 0.0001)
        return V2D();
    const V2D u = along / length;
    const V2D n(-u.y, u.x);
    // g is the share of the text width to move along the direction, f the share of the height to
    // move across it. Alignment 6 (2 + 4 x 1) gives -1 and -0.5: a text of 40 by 10 moves back by
    // 40 and down by 5. Values without a case, such as 0 or 3, move nothing.
    double g = 0.0;
    double f = 0.0;
    switch (align) {
    case 1:
        g = -0.5;
        break;
    case 2:
        g = -1.0;
        break;
    case 4:
        f = -0.5;
        break;
    case 5:
        g = -0.5;
        f = -0.5;
        break;
    case 6:
        g = -1.0;
        f = -0.5;
        break;
    case 8:
        f = -1.0;
        break;
    case 9:
        g = -0.5;
        f = -1.0;
        break;
    case 10:
        g = -1.0;
        f = -1.0;
        break;
    default:
        break;
    }
    return u * (g * textWidth) + n * (f * textHeight);
}

bool SimpleNamePosition::draw(const char* text)
{
    if (!text || direction.length() < 0.001)
        return false;
    const P2D at = anchor + alignmentOffset(direction, alignment);
    FeatureText::instance()->drawText2D(at.x, at.y, direction.x, direction.y, streetLabelSize(), text, 0);
    return true;
}

BBox2D SimpleNamePosition::getBoundingBox(const char* text) const
{
    const double length = direction.length();
    if (!text || length < 0.0001)
        return BBox2D();
    const V2D u = direction / length;
    const V2D n(-u.y, u.x);
    BBox2D box(anchor, anchor + u * textWidth);
    box.extend(anchor + u * textWidth + n * textHeight);
    box.extend(anchor + n * textHeight);
    return box;
}

double SimpleNamePosition::overflow(const char* text) const
{
    const double length = direction.length();
    if (!text || length < 0.001 || textWidth < 0.001)
        return 1000.0;
    // A ratio, not a distance: a text 30 wide on a direction 20 long gives 0.5.
    const double over = textWidth / length - 1.0;
    return over > 0.0 ? over : 0.0;
}

void SimpleNamePosition::computeBox()
{
    if (boxComputed)
        return;
    const double length = direction.length();
    // A direction too short to divide by is multiplied instead; a zero direction then makes all
    // four corners coincide.
    const V2D u = length < 0.0001 ? direction * 1000.0 : direction / length;
    const V2D n(-u.y, u.x);
    const P2D origin = anchor + alignmentOffset(u, alignment);
    corners[0] = origin;
    corners[1] = corners[0] + u * textWidth;
    corners[2] = corners[1] + n * textHeight;
    corners[3] = corners[0] + n * textHeight;
    // Normal i points out of the edge that starts at corner i; separates relies on this pairing,
    // so corners and normals must keep the same order.
    edgeNormals[0] = V2D(u.y, -u.x);
    edgeNormals[1] = u;
    edgeNormals[2] = n;
    edgeNormals[3] = u * -1.0;
    // Taken before the loop, which overwrites the corners it is computed from. Each corner then
    // moves out by a tenth, so a width of 40 becomes 44.
    const P2D centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    for (P2D& c : corners)
        c = c + (c - centre) * 0.1;
    boxComputed = true;
}

const P2D* SimpleNamePosition::boxCorners()
{
    computeBox();
    return corners;
}

bool SimpleNamePosition::overlaps(const char* text, NamePosition* other, const char* otherText)
{
    // Only type 1 gets past this test, which the cast below depends on.
    if (!other || other->type() != 1 || !text || !otherText)
        return true;
    auto* that = static_cast<SimpleNamePosition*>(other);
    computeBox();
    that->computeBox();
    // Two convex boxes are apart when an edge of either has all corners of the other outside.
    const auto separates = [](const SimpleNamePosition& a, const SimpleNamePosition& b) {
        for (int e = 0; e < 4; ++e) {
            bool allOutside = true;
            // A corner exactly on the edge line counts as outside, so boxes that merely touch do
            // not overlap.
            for (int c = 0; c < 4 && allOutside; ++c)
                allOutside = dot(b.corners[c] - a.corners[e], a.edgeNormals[e]) >= 0.0;
            if (allOutside)
                return true;
        }
        return false;
    };
    // Both directions are needed: the only separating edge may belong to either box.
    return !separates(*this, *that) && !separates(*that, *this);
}

std::vector<std::uint8_t> SimpleNamePosition::serialize() const
{
    std::vector<std::uint8_t> out;
    out.reserve(18);
    out.push_back(0);
    appendFloat(out, anchor.x);
    appendFloat(out, anchor.y);
    appendFloat(out, direction.x);
    appendFloat(out, direction.y);
    // Only the low byte is kept, so alignments from 0 to 255 come back unchanged.
    out.push_back(static_cast<std::uint8_t>(alignment));
    return out;
}

void SimpleNamePosition::deserialize(const std::uint8_t* bytes, int length)
{
    // Returns before the first assignment, so a rejected payload leaves the position with the
    // values it had.
    if (!bytes || length != 18 || bytes[0] != 0)
        return;
    anchor = P2D(readFloat(bytes + 1), readFloat(bytes + 5));
    direction = V2D(readFloat(bytes + 9), readFloat(bytes + 13));
    alignment = bytes[17];
    boxComputed = false;
}
