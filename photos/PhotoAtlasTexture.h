#pragma once

// The texture behind the thumbnail atlas: one RGB texture whose cells are replaced one at a time.
// The atlas keeps its slot bookkeeping apart from these calls so that it runs without a GL context;
// the OpenGL one needs the view's context to be current.
class PhotoAtlasTexture {
public:
    virtual ~PhotoAtlasTexture() = default;
    // Makes an empty RGB texture of unsigned bytes (linear filters, edges clamped) and answers its
    // name; 0 when none could be made.
    virtual unsigned create(int width, int height) = 0;
    virtual void bind(unsigned texture) = 0;
    // Replaces the rectangle of the bound texture with tightly packed RGB rows.
    virtual void replace(unsigned texture, int x, int y, int width, int height, const unsigned char* rgb) = 0;
    virtual void destroy(unsigned texture) = 0;
    // The largest texture side the current context takes; 0 when it cannot tell.
    virtual int maxSize() = 0;

    // The OpenGL texture of the current context (process-wide, stateless).
    static PhotoAtlasTexture* openGL();
};
