// MeshDraw: a mesh with projected pictures, blended over each other triangle by triangle.
#include "engine3d/core/DispManager.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/MeshDraw.h"
#include "engine3d/gl/MeshDrawShared.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/ProjTexMesh.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One projection of one corner of the triangle being drawn.
struct Projection {
    int corner; // 0, 1 or 2
    int picture;
    double s, t, q;
};

// The projections of the triangle's corners, by picture (ascending), each picture's in corner order.
std::vector<Projection> projectionsOf(const std::vector<std::vector<int>>& byVertex, ProjTexMesh& mesh, const int v[3])
{
    // The indices in v must lie inside the vertex array, which triangle() ensures. In a record,
    // coords[0] is the picture number and coords[1] to coords[3] are s, t and q.
    std::vector<Projection> list;
    for (int k = 0; k < 3; ++k)
        for (int index : byVertex[static_cast<std::size_t>(v[k])]) {
            const TexCoordRecord* r = mesh.getTexCoord(index);
            list.push_back({ k, static_cast<int>(r->coords[0]), r->coords[1], r->coords[2], r->coords[3] });
        }
    // The list is filled corner by corner, so the sort must be stable to keep corners 0, 1, 2 in
    // that order within one picture.
    std::stable_sort(
        list.begin(), list.end(), [](const Projection& a, const Projection& b) { return a.picture < b.picture; });
    return list;
}

// Takes the first remaining projection of each corner, in list order, as long as all three have one.
std::vector<std::array<Projection, 3>> triplesOf(std::vector<Projection> list)
{
    std::vector<std::array<Projection, 3>> triples;
    // Each round removes one projection per corner. With 4, 1 and 1 projections the first round
    // leaves three of corner 0; the second finds none for corner 1, and the break ends a loop that
    // would otherwise never finish.
    while (list.size() >= 3) {
        std::array<Projection, 3> triple;
        std::array<std::size_t, 3> at {};
        bool complete = true;
        for (int k = 0; k < 3 && complete; ++k) {
            const auto found
                = std::find_if(list.begin(), list.end(), [k](const Projection& p) { return p.corner == k; });
            complete = found != list.end();
            if (complete) {
                triple[static_cast<std::size_t>(k)] = *found;
                at[static_cast<std::size_t>(k)] = static_cast<std::size_t>(found - list.begin());
            }
        }
        if (!complete)
            break;
        // Erasing from the highest position down keeps the smaller positions valid.
        std::sort(at.begin(), at.end());
        for (int k = 2; k >= 0; --k)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at[static_cast<std::size_t>(k)]));
        triples.push_back(triple);
    }
    return triples;
}

} // namespace

void MeshDraw::drawProjTexMesh()
{
    auto* projected = dynamic_cast<ProjTexMesh*>(mesh);
    if (!projected || !fetchVertexArray() || vertexArray->getDimension() != 3 || renderState().preset == 15)
        return;
    Session session;
    beginSession(session);
    const RenderState& state = session.state;

    // The pictures' textures, made once; a picture that cannot be read keeps its place empty.
    auto* gl = dynamic_cast<DispOpenGL*>(session.display);
    const RGBAColor border(1, 1, 1, 0);
    // Starts after the textures already made, so later draws load nothing unless names were added.
    // Appending null as well keeps a texture's position equal to its picture number, and a failed
    // picture is not tried again.
    for (int i = projected->textures.getCount(); i < static_cast<int>(projected->pictureNames.size()); ++i) {
        OGTexData* texture = gl
            ? gl->setupTextureFile(projected->pictureNames[static_cast<std::size_t>(i)].c_str(), 15, &border)
            : nullptr;
        if (texture)
            texture->wrapMode = GL_CLAMP;
        projected->textures.append(texture);
    }
    MaterialManager* materials = MaterialManager::instance();
    if (material()) {
        static const GLint envModes[3] = { GL_DECAL, GL_MODULATE, GL_BLEND };
        const int mode = materials->textureEnvMode(material());
        // Any other mode leaves the texture environment as it is.
        if (mode >= 0 && mode <= 2)
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envModes[mode]);
    }
    setUpPass(session, false, false);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // The tracked material is chosen before enabling, because enabling copies the current colour
    // into it at once. Tracking diffuse also lets the alpha of glColor4d reach blending under
    // lighting, as a lit vertex takes its alpha from the diffuse material.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);

    RGBAColor base(1, 1, 1, 1);
    RGBAColor diffuse;
    if (material() && materials->diffuseColor(material(), diffuse))
        base = diffuse;

    // The records of each vertex, in table order.
    std::vector<std::vector<int>> byVertex(static_cast<std::size_t>(vertexArray->getCount()));
    // Grouping once lets each triangle look up its own corners instead of searching the whole
    // table. Records naming a vertex outside the array are left out.
    for (int i = 0; i < projected->getTexCoordCount(); ++i) {
        const TexCoordRecord* r = projected->getTexCoord(i);
        if (r->vertex >= 0 && r->vertex < vertexArray->getCount())
            byVertex[static_cast<std::size_t>(r->vertex)].push_back(i);
    }

    const int textureCount = projected->textures.getCount();
    int bound = -1;
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < mesh->getNumElements(); ++i) {
        int v[3];
        const MeshEl* element = triangle(i, v);
        if (!element || !passesFilter(*element))
            continue;
        const std::vector<std::array<Projection, 3>> triples = triplesOf(projectionsOf(byVertex, *projected, v));
        if (triples.empty()) {
            // No picture reaches it.
            glEnd();
            // GL allows no such switch between glBegin and glEnd, so the open batch is closed
            // first and reopened afterwards. The binding is not touched, so bound stays right.
            glDisable(GL_TEXTURE_2D);
            glBegin(GL_TRIANGLES);
            if (!state.smoothShading)
                sendFaceNormal(v);
            glColor4d(base.r, base.g, base.b, 1.0);
            for (int k = 0; k < 3; ++k)
                glArrayElement(v[k]);
            glEnd();
            if (state.textured)
                glEnable(GL_TEXTURE_2D);
            glBegin(GL_TRIANGLES);
            continue;
        }
        bool first = true;
        for (std::size_t k = 1; k <= triples.size(); ++k) {
            const std::array<Projection, 3>& triple = triples[k - 1];
            const int picture = triple[0].picture;
            if (picture < 0 || picture >= textureCount)
                continue;
            auto* texture = static_cast<OGTexData*>(projected->textures.at(picture));
            if (picture != bound) {
                glEnd();
                if (state.textured && texture)
                    texture->bind(-1);
                bound = picture;
                glBegin(GL_TRIANGLES);
            }
            const bool outside = std::any_of(
                triple.begin(), triple.end(), [](const Projection& p) { return p.s / p.q < 0.0 || p.t / p.q > 1.0; });
            // Blending layer k with 1 / k gives every layer an equal share: values 0.9, 0.3 and
            // 0.6 build up as 0.9, 0.6, 0.6, their mean. This needs every triple drawn and no
            // other source of alpha.
            double weight = 1.0 / static_cast<double>(k);
            if (outside) {
                glEnd();
                glEnable(GL_ALPHA_TEST);
                glAlphaFunc(GL_GREATER, 0.001f);
                glBegin(GL_TRIANGLES);
                weight = 1.0;
            }
            // The first layer drawn is sent with alpha 1. Later ones use the texture's own alpha,
            // or the weight when that is -1.
            double alpha = 1.0;
            if (!first)
                alpha = texture && texture->alpha != -1.0 ? texture->alpha : weight;
            first = false;
            if (!state.smoothShading)
                sendFaceNormal(v);
            for (const Projection& p : triple) {
                // Sending q makes GL divide per fragment; dividing at the corners would distort
                // the picture inside the triangle.
                if (state.textured)
                    glTexCoord4d(p.s, p.t, 0.0, p.q);
                glColor4d(base.r, base.g, base.b, alpha);
                // This emits the vertex, so normal, texture coordinate and colour have to be set
                // before it.
                glArrayElement(v[p.corner]);
            }
            if (outside) {
                glEnd();
                glDisable(GL_ALPHA_TEST);
                glBegin(GL_TRIANGLES);
            }
        }
    }
    glEnd();
    glDisable(GL_COLOR_MATERIAL);
    // Colour material is already off and no texture matrix was loaded here, so neither is left for
    // endSession to undo.
    session.colourMaterial = false;
    session.textureMatrixSet = false;
    endSession(session);
    glDisable(GL_TEXTURE_2D);
}
