// MeshDraw: the triangles in immediate mode under the render state, the outline pass and the names
// and colours of the picking passes; the set-up and clean-up steps the tiled routines share.
#include "engine3d/core/DispManager.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/MeshDraw.h"
#include "engine3d/gl/MeshDrawShared.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/PolygonalMesh.h"

#include <cmath>

// Starts a drawing session and notes in it what was switched off, so that endSession turns back on
// no more than that. The render state is fetched here once; setUpPass and the drawing loops read
// it from the session.
void MeshDraw::beginSession(Session& session)
{
    session.state = renderState();
    session.display = displayManager();
    if (!fogEnabled) {
        glDisable(GL_FOG);
        session.fogOff = true;
    }
    if (session.state.lightingMode == 4) {
        glDisable(GL_LIGHTING);
        session.lightingOff = true;
    }
    glFrontFace(frontFace);
}

// Brings GL in line with the session's state for one pass. It may run several times in a session,
// as it does for the outline pass: the notes for endSession are only ever set here, not cleared,
// so what the first pass changed is still undone at the end.
void MeshDraw::setUpPass(Session& session, bool picking, bool textureMatrix)
{
    const RenderState& state = session.state;
    glShadeModel(state.smoothShading ? GL_SMOOTH : GL_FLAT);
    switch (state.polygonMode) {
    case 0:
        glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
        break;
    case 1:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        break;
    case 2:
        glPolygonMode(GL_FRONT, GL_FILL);
        glPolygonMode(GL_BACK, GL_FILL);
        if (twoSidedLighting)
            glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        break;
    case 3:
        glPolygonMode(GL_FRONT, GL_FILL);
        break;
    case 4:
        glPolygonMode(GL_BACK, GL_FILL);
        break;
    default:
        break;
    }
    if (state.textured && !picking) {
        glEnable(GL_TEXTURE_2D);
        if (session.display)
            session.display->texturingOn = true;
        if (textureMatrix) {
            // v runs upwards, the rows of the pictures downwards.
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glTranslated(0, 1, 0);
            glScaled(1, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            session.textureMatrixSet = true;
        }
    } else {
        glDisable(GL_TEXTURE_2D);
        if (session.display)
            session.display->texturingOn = false;
    }
    if (state.lightingMode == 4 || state.lightingMode == 5) {
        // Chosen before the enable, because enabling colour material at once copies the current
        // colour into the properties it tracks; in the other order the ambient colour could be
        // overwritten as well.
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        session.colourMaterial = true;
    }
    // The diffuse alpha decides: it is the alpha that lighting gives the fragments.
    RGBAColor diffuse;
    // A diffuse alpha of 0.5 blends, 1.0 does not. Without a material the look-up is skipped.
    if (material() && MaterialManager::instance()->diffuseColor(material(), diffuse) && diffuse.a < 1.0f) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        GLboolean writes = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
        // Translucent triangles must not write depth, or they would hide what is drawn behind them
        // later. The note is made only if writing was on, so a mask that the caller had already
        // closed stays closed. In a second pass the mask is off already and the first note still
        // stands.
        if (writes) {
            glDepthMask(GL_FALSE);
            session.depthWritesOff = true;
        }
    }
}

// Undoes what beginSession and setUpPass did. Fog and lighting come back only if this session
// switched them off and the display manager wants them on. Blending, two-sided lighting and the
// front face are not remembered but set to fixed values, so a caller that needs others must set
// them again.
void MeshDraw::endSession(Session& session)
{
    if (session.colourMaterial) {
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glDisable(GL_COLOR_MATERIAL);
    }
    if (session.fogOff && session.display && session.display->fogOn)
        glEnable(GL_FOG);
    if (session.lightingOff && session.display && session.display->lightingOn)
        glEnable(GL_LIGHTING);
    if (session.depthWritesOff)
        glDepthMask(GL_TRUE);
    if (session.textureMatrixSet) {
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    glDisable(GL_BLEND);
    if (twoSidedLighting)
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    glFrontFace(GL_CCW);
}

namespace {

// The stride counts floats. The product is formed in 64 bits: vertex 300,000,000 with a stride of
// 8 gives 2,400,000,000, more than an int holds.
const float* vertexFloats(const GrVertexArray& vertices, int i)
{
    return vertices.getValues() + static_cast<long long>(i) * vertices.getStride();
}

} // namespace

// Unlike the senders for texture coordinates and colours, this one does not check that the array
// has the values; callers test hasNormals first.
void MeshDraw::sendNormal(int vertex) const
{
    if (directFloatAccess) {
        glNormal3fv(vertexFloats(*vertexArray, vertex) + normalOffset);
        return;
    }
    const V3D n = vertexArray->getNormal(vertex);
    glNormal3d(n.x, n.y, n.z);
}

// Reads the array at the moment of the call, which cutElement relies on when it sends a triangle
// with converted coordinates.
void MeshDraw::sendTexCoord(int vertex) const
{
    if (directFloatAccess && (vertexArray->getMode() & GRV_TEXTURE)) {
        glTexCoord2fv(vertexFloats(*vertexArray, vertex) + texCoordOffset);
        return;
    }
    const P2D t = vertexArray->getTexCoord(vertex);
    glTexCoord2d(t.x, t.y);
}

// Only three components are sent, so GL sets the current alpha to 1 and a vertex's own alpha has
// no effect.
void MeshDraw::sendColour(int vertex) const
{
    if (directFloatAccess && (vertexArray->getMode() & GRV_COLOR)) {
        glColor3fv(vertexFloats(*vertexArray, vertex) + colourOffset);
        return;
    }
    const RGBAColor c = vertexArray->getColor(vertex);
    glColor3d(c.r, c.g, c.b);
}

void MeshDraw::sendPosition(int vertex, double displacement) const
{
    // The exact comparison is intended: the displacement is the constant 0.0 until the outline
    // pass sets it. The position stands first among a vertex's floats and needs no offset.
    if (displacement == 0.0) {
        if (directFloatAccess) {
            glVertex3fv(vertexFloats(*vertexArray, vertex));
            return;
        }
        const P3D p = vertexArray->getPoint(vertex);
        glVertex3d(p.x, p.y, p.z);
        return;
    }
    const P3D p = vertexArray->getPoint(vertex) + displacement * vertexArray->getNormal(vertex);
    glVertex3d(p.x, p.y, p.z);
}

void MeshDraw::sendFaceNormal(const int indices[3]) const
{
    double n[3];
    meshdraw::faceNormal(*vertexArray, indices, (vertexArray->getMode() & GRV_NORMAL) != 0, n);
    glNormal3dv(n);
}

void MeshDraw::drawTriangles(bool picking)
{
    if (!mesh || !fetchVertexArray() || vertexArray->getDimension() != 3)
        return;
    Session session;
    beginSession(session);
    session.hasNormals = (vertexArray->getMode() & GRV_NORMAL) != 0;
    copyOffsets();
    const std::uint32_t materialHandle = material();
    // Filled triangles (polygon mode 2) with lighting model 3 get a second pass that draws the
    // outline over them.
    const int passes = session.state.polygonMode == 2 && session.state.lightingMode == 3 ? 2 : 1;
    double displacement = 0.0; // the outline pass's, along the normals

    for (int p = 0; p < passes; ++p) {
        setUpPass(session, picking, true);
        const RenderState& state = session.state;
        const bool names = p == 0 && picking && isPickable();
        GLuint counter = 0;
        if (names) {
            clearReferencePoint();
            // An entry for the loop to replace: each element pops one name and pushes its own, so
            // the stack's depth stays the same. The glPopName after the loop removes the last one.
            glPushName(0);
        }
        glBegin(GL_TRIANGLES);
        const int elements = mesh->getNumElements();
        for (int i = 0; i < elements; ++i) {
            if (names) {
                // The name stack cannot change inside a primitive.
                glEnd();
                glPopName();
                // The counter moves on before elements are skipped, so the name equals the
                // element's index even when others are missing or filtered out.
                glPushName(counter++);
                glBegin(GL_TRIANGLES);
            }
            int v[3];
            const MeshEl* element = triangle(i, v);
            if (!element)
                continue;
            faceDrawn = passesFilter(*element);
            if (!faceDrawn)
                continue;
            currentFace[0] = v[0];
            currentFace[1] = v[1];
            currentFace[2] = v[2];
            // Element 70000 becomes 1, 17 and 112 out of 255, and 1 * 65536 + 17 * 256 + 112 gives
            // 70000 again. The first channel passes 255 from element 16,777,216 on, so the codes
            // are distinct only below that.
            if (state.preset == 100) {
                // Colour-coded picking: the element index in the three channels.
                glColor3f(static_cast<float>(i / 65536) / 255.0f, static_cast<float>((i / 256) % 256) / 255.0f,
                    static_cast<float>(i % 256) / 255.0f);
                for (int k = 0; k < 3; ++k)
                    glArrayElement(v[k]);
                continue;
            }
            switch (state.lightingMode) {
            case 0:
            case 3: {
                // With a material no colour is sent here and the material's own settings decide.
                if (!materialHandle) {
                    const RGBAColor& c = state.lightingMode == 0 ? state.primaryColor : state.secondaryColor;
                    glColor3f(c.r, c.g, c.b);
                }
                for (int k = 0; k < 3; ++k) {
                    if (state.smoothShading && session.hasNormals)
                        sendNormal(v[k]);
                    sendPosition(v[k], displacement);
                }
                break;
            }
            case 1:
                if (!state.smoothShading)
                    sendFaceNormal(v);
                // Texture coordinate and normal go first, because the call that sends the position
                // completes the vertex with whatever is current by then.
                for (int k = 0; k < 3; ++k) {
                    if (state.textured)
                        sendTexCoord(v[k]);
                    if (state.smoothShading && session.hasNormals)
                        sendNormal(v[k]);
                    if (displacement != 0.0)
                        sendPosition(v[k], displacement);
                    else
                        glArrayElement(v[k]);
                }
                break;
            case 4:
            case 5:
                if (!state.smoothShading) {
                    if (!materialHandle) {
                        // The flat colour is the mean of the corners: reds of 1, 0.5 and 0 give
                        // 0.5.
                        RGBAColor sum(0, 0, 0, 1);
                        for (int k = 0; k < 3; ++k) {
                            const RGBAColor c = vertexArray->getColor(v[k]);
                            sum.r += c.r;
                            sum.g += c.g;
                            sum.b += c.b;
                        }
                        glColor3d(sum.r / 3.0, sum.g / 3.0, sum.b / 3.0);
                    }
                    // Model 4 needs no normals, since beginSession has switched lighting off for
                    // it.
                    if (state.lightingMode == 5)
                        sendFaceNormal(v);
                }
                for (int k = 0; k < 3; ++k) {
                    if (state.textured)
                        sendTexCoord(v[k]);
                    if (state.smoothShading) {
                        sendColour(v[k]);
                        if (state.lightingMode == 5 && session.hasNormals)
                            sendNormal(v[k]);
                    }
                    sendPosition(v[k], displacement);
                }
                break;
            default:
                break; // model 2 and unknown models draw nothing
            }
        }
        // The primitive has to be closed before the name is popped, as GL does not allow name
        // stack calls inside it.
        glEnd();
        if (names)
            glPopName();

        if (p + 1 < passes) {
            // The outline pass: the edges as lines in the second colour, pushed out along the normals.
            session.state.polygonMode = 1;
            session.state.lightingMode = 3;
            session.state.smoothShading = false;
            session.state.textured = false;
            const RGBAColor& b = session.state.secondaryColor;
            // The lines take their colour from emission, which does not depend on the lights;
            // diffuse and specular are set to black so that the lights add nothing through them.
            const GLfloat emission[4] = { b.r, b.g, b.b, 0.0f };
            const GLfloat none[4] = { 0, 0, 0, 0 };
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, none);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
            // The offset follows the size of the mesh: a box of 3 by 4 by 12 has a diagonal of 13,
            // and a factor of 0.001 pushes the lines out by 0.013. Without vertices the diagonal
            // is taken as 0, since the box was never extended.
            BBox3D all;
            for (int i = 0; i < vertexArray->getCount(); ++i)
                all.extend(vertexArray->getPoint(i));
            const double diagonal = vertexArray->getCount() > 0 ? (all.max - all.min).length() : 0.0;
            displacement = diagonal * outlineFactor;
        }
    }
    endSession(session);
}
