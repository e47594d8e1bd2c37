#pragma once

#include "resources/base/CBaseObject.h"
#include "resources/base/CHandle.h"
#include "resources/base/CHandleManager.h"
#include "resources/gl/COGLCTextureResource.h"
#include "resources/gl/COGLEcwTextureResource.h"
#include "resources/gl/COGLTextureResource.h"
#include "resources/textures/CActTexArea.h"
#include "resources/textures/TextureDesc.h"

#include <cstdint>
#include <map>
#include <string>

// The one process-wide owner of the textures of the views. A caller describes a texture by a request
// (TextureDesc); the manager names it (buildTextureName), keeps one texture per name and hands out
// texture handles: kind 0 standard textures, kind 1 MPF texture sets, kind 2 ECW and JPEG 2000
// images (top byte of the handle). Names compare without regard to ASCII letter case; a name whose
// creation failed stays known with the null handle, so later requests answer it at once.
//
// Errors: createTexture answers the null handle and leaves the reason in this object's error text
// (getError). Every per-handle operation answers its nothing value (0, false, the value named at the
// operation) for the null handle, a stale handle (its slot was released) and a handle of a kind the
// operation does not serve, and changes nothing.
//
// Memory: the frame-by-frame swap-out pass (evict) sends every texture that was neither locked nor
// asked for a level since the last pass out of memory. The budget is recorded only.
//
// Threads: createTexture runs under one process-wide texture-creation lock that the holding thread may
// take again (setting up a texture set creates its tiles through createTexture). Every other
// operation, and creation too, runs on the thread whose OpenGL context is current (the drawing
// thread), since textures upload when they are set up and asked for levels.
class CTextureManager : public CBaseObject {
public:
    using Handle = CHandle<tagTexture>;
    using FileHandle = CHandle<tagFile>;

    CTextureManager();
    // Releases every named texture, then deletes every texture object.
    ~CTextureManager() override;
    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    // The process-wide manager, created on first use under ACE's recursive thread mutex and destroyed
    // at exit by ACE's object manager; null (errno ENOMEM) when it cannot be created.
    static CTextureManager* instance();

    // Each of the three handle managers records the whole value.
    void setMemoryBudget(std::uint32_t bytes);

    // The texture's name: for a file (source 0) the request's name, else its file name; a region
    // texture (type 1) larger than a point appends "_c0_r0_c1_r1", or its eight region values when
    // words 9 and 10 differ from words 7 and 8. A map-server request (source 1) is the file name,
    // "_", its two request texts and, when both halves of word 5 are at least 0, "_w_h". Any other
    // source: the empty text.
    static std::string buildTextureName(const TextureDesc& request);
    // The handle of the texture the request names, created (and uploaded) when the name is new. A
    // request without type gets it from the file name (written back into the request). The null
    // handle when the creation fails now or failed before under that name ("unknown texture type",
    // "Out Of Memory", or the texture's own message).
    Handle createTexture(TextureDesc& request);

    // Kinds 0 to 2: one more use; a swapped-out texture is loaded again.
    void lockTexture(Handle handle);
    // Kinds 0 to 2: one use less; the remaining count (0 for other kinds).
    std::uint32_t unlockTexture(Handle handle);
    bool isTextureLocked(Handle handle);
    // Swaps the texture out, locked or not.
    void unloadTexture(Handle handle);
    // Forgets the texture's name and releases its handle; a locked texture keeps its slot (and lives
    // on through its handle) but loses its name, so a later createTexture makes a new one.
    void releaseTexture(Handle handle);

    // Kind 0: asks a standard texture for a resolution level and resets its age. False for level -1
    // or INT_MAX, for other kinds, and when the level cannot be served.
    bool loadTextureLevel(Handle handle, std::int32_t level);
    // Kinds 1 and 2: asks a grid texture for a level of one tile. A failed request of an ECW tile
    // swaps every ECW image out.
    bool loadTextureTileLevel(Handle handle, std::int32_t column, std::int32_t row, std::int32_t level);
    // Kinds 1 and 2: locks, respectively unlocks, the tile in a cell (the null handle outside the
    // grid); the unlock answers the tile's remaining use count.
    void lockTextureTile(Handle handle, std::int32_t column, std::int32_t row);
    std::uint32_t unlockTextureTile(Handle handle, std::int32_t column, std::int32_t row);

    void setTexturePriority(Handle handle, std::int32_t priority);
    void setTileTexturePriority(Handle handle, std::int32_t column, std::int32_t row, std::int32_t priority);
    // A texture that holds all its levels only changes its flag; one that does not is swapped out when
    // switched on, so that the next lock loads it with all levels.
    void setTextureMipmapped(Handle handle, bool on);
    // setTextureMipmapped for every named texture, in name order.
    void setAllTexturesMipmapped(bool on);
    void setTextureAsync(Handle handle, bool on);
    bool isTextureAsync(Handle handle);
    // Seconds since 1970 of the texture's last level request; 0 without texture.
    std::int64_t getTextureRequestTime(Handle handle);
    // A standard texture's valid flag (false after a failed read); true for everything else.
    bool isTextureValid(Handle handle);
    bool isTextureEmpty(Handle handle);
    // The texture's pixel format; 4 without texture.
    std::int32_t getTexturePixelFormat(Handle handle);
    bool isMpfTexture(Handle handle);
    bool isEcwTexture(Handle handle);
    // The file handle of an MPF texture set's descriptor; the null handle otherwise.
    FileHandle getMpfDescriptorHandle(Handle handle);
    std::int32_t getTextureGridColumns(Handle handle);
    std::int32_t getTextureGridRows(Handle handle);
    // An MPF texture set's area; for every other handle one shared default area.
    const CActTexArea& getTextureArea(Handle handle);
    // The size the texture reports (a grid is loaded first); 0 without texture.
    std::int32_t getTextureWidth(Handle handle);
    std::int32_t getTextureHeight(Handle handle);

    // The swap-out pass of one frame over the three kinds, in order, for group 0: with limit 1 a
    // texture that was neither locked nor asked for a level in a frame leaves memory in the next.
    void evict(std::uint32_t ageLimit);

    CHandleManager<COGLTextureResource, Handle>& standardTextures() { return standard; }
    CHandleManager<COGLCTextureResource, Handle>& mpfTextures() { return mpf; }
    CHandleManager<COGLEcwTextureResource, Handle>& ecwTextures() { return ecw; }

private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    // The texture of a live handle of kinds 0 to 2 (getResource, or getLoadedResource with loaded).
    CTextureResource* textureOf(Handle handle, bool loaded = false);
    // Kinds 1 and 2: the grid texture, locked; null for other kinds and dead handles.
    CTextureResource* lockGrid(Handle handle);
    // textureOf, loading a grid, when the texture's type belongs to the handle's kind; else null.
    CTextureResource* textureOfMatchingType(Handle handle);
    // The tile handle of a cell of a grid texture; the null handle for other textures.
    static Handle gridCell(CTextureResource* grid, std::int32_t column, std::int32_t row);

    CHandleManager<COGLTextureResource, Handle> standard;
    CHandleManager<COGLCTextureResource, Handle> mpf;
    CHandleManager<COGLEcwTextureResource, Handle> ecw;
    std::map<std::string, Handle, CaseInsensitiveLess> names;

    // Calls fn with the handle manager of the handle's kind and answers what it answers; a
    // value-initialised answer (nothing, 0, false, null) for a handle of no kind.
    template<class Fn> auto withManagerOf(Handle handle, Fn fn) -> decltype(fn(standard));
};

// Called once at start-up with 60 % of the machine's physical memory: each texture handle manager
// records floor(0.7 x bytes) (in double precision), the file manager 16 MiB. Answers true.
bool setResourceBudgets(std::uint32_t bytes);
