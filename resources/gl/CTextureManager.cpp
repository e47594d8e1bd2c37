/*
 * Gives each texture a name and a handle, and routes calls on a handle to one of three resource
 * managers chosen by the handle's kind. createTexture builds the name, answers from the names map
 * if it is known, and otherwise has the fitting manager set the texture up; releaseTexture undoes
 * both. Both hold the creation lock while they use the map. The level requests lock the resource,
 * let it read and upload, report a changed memory size to its manager and unlock it again. Tiles
 * of a grid are reached through the grid, by column and row.
 */
#include "resources/gl/CTextureManager.h"

#include "resources/files/CFileManager.h"
#include "resources/files/FileKind.h"

#include <ace/Recursive_Thread_Mutex.h>
#include <ace/Singleton.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <strings.h>

namespace {

// Each value is given to one manager in the constructor and selects that manager again in
// withManagerOf, so the two places must agree.
enum Kind : std::uint32_t { standardKind = 0, mpfKind = 1, ecwKind = 2 };

COGLTextureResource* makeStandard(const TextureDesc&)
{
    return new COGLTextureResource();
}

COGLCTextureResource* makeMpf(const TextureDesc&)
{
    return new COGLCTextureResource();
}

COGLEcwTextureResource* makeEcw(const TextureDesc&)
{
    return new COGLEcwTextureResource();
}

// The process-wide texture-creation lock; recursive, since setting up a grid creates its tiles.
std::recursive_mutex& creationLock()
{
    static std::recursive_mutex lock;
    return lock;
}

bool isStandardType(int type)
{
    // 2 is COGLTextureResource and 9 is its base class, so either may be cast to
    // CStandardTextureResource.
    return type == 9 || type == 2;
}

bool isMpfType(int type)
{
    return type == 10 || type == 3;
}

bool isEcwType(int type)
{
    return type == 11 || type == 4;
}

std::string formatInt(const char* format, std::int32_t value)
{
    // Long enough for the patterns used here: "_%d" with the smallest 32-bit value takes 12
    // characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

bool CTextureManager::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    // As an ordering for keys this makes "Map.tif" and "map.TIF" equal, so both spellings lead to
    // one texture.
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

// fn must accept any of the three managers and give the same result type for each. A handle of
// another kind calls nothing and yields that type's zero value: null, 0 or false.
template<class Fn> auto CTextureManager::withManagerOf(Handle handle, Fn fn) -> decltype(fn(standard))
{
    switch (handle.kind()) {
    case standardKind:
        return fn(standard);
    case mpfKind:
        return fn(mpf);
    case ecwKind:
        return fn(ecw);
    default:
        return decltype(fn(standard))();
    }
}

CTextureManager::CTextureManager()
    : standard(&makeStandard, standardKind)
    , mpf(&makeMpf, mpfKind)
    , ecw(&makeEcw, ecwKind)
{
}

CTextureManager::~CTextureManager()
{
    // The managers are called directly, not through releaseTexture, which erases from names and
    // would disturb this loop.
    for (const auto& entry : names) {
        const Handle handle = entry.second;
        withManagerOf(handle, [&](auto& manager) { manager.releaseResource(handle); });
    }
    names.clear();
}

CTextureManager* CTextureManager::instance()
{
    CTextureManager* manager = ACE_Singleton<CTextureManager, ACE_Recursive_Thread_Mutex>::instance();
    if (!manager)
        errno = ENOMEM;
    return manager;
}

void CTextureManager::setMemoryBudget(std::uint32_t bytes)
{
    // The amount is not divided: each manager may use the whole of it.
    standard.setMemoryBudget(bytes);
    mpf.setMemoryBudget(bytes);
    ecw.setMemoryBudget(bytes);
}

bool setResourceBudgets(std::uint32_t bytes)
{
    // Textures get 70 percent of the amount, rounded down. The file manager's budget below is a
    // fixed 16 MiB whatever the argument.
    const auto textureBudget = static_cast<std::uint32_t>(std::floor(0.7 * static_cast<double>(bytes)));
    if (CTextureManager* textures = CTextureManager::instance())
        textures->setMemoryBudget(textureBudget);
    if (CFileManager* files = CFileManager::instance())
        files->setMemoryBudget(16777216u);
    return true;
}

std::string CTextureManager::buildTextureName(const TextureDesc& request)
{
    const std::string fileName = request.fileName ? request.fileName : "";
    switch (request.source) {
    case 0: {
        std::string name = request.name ? request.name : fileName;
        if (request.textureType != 1)
            return name;
        const std::int32_t* w = request.words;
        // A source rectangle with equal corners means no region, and the name stays as it is.
        if (w[2] == w[0] && w[3] == w[1])
            return name;
        // The destination is added only when it is not empty. Source 0, 0, 256, 256 of a.tif gives
        // "a.tif_0_0_256_256", and a real destination appends four more numbers. The wanted size
        // in words 4 and 5 takes no part, so requests that differ only there share a texture.
        const bool plain = w[8] == w[6] && w[9] == w[7];
        const int count = plain ? 4 : 8;
        const std::int32_t values[8] = { w[0], w[1], w[2], w[3], w[6], w[7], w[8], w[9] };
        for (int i = 0; i < count; ++i)
            name += formatInt("_%d", values[i]);
        return name;
    }
    case 1: {
        std::string name = fileName + "_" + (request.texts[0] ? request.texts[0] : "") + "_"
            + (request.texts[1] ? request.texts[1] : "");
        // One word packs two signed 16-bit sizes, the first in the low half: 0x01000200 gives
        // "_512_256". If either is negative, as with -1 for the whole word, no size is added.
        const auto sizeWord = static_cast<std::uint32_t>(request.words[4]);
        const auto first = static_cast<std::int16_t>(sizeWord & 0xffffu);
        const auto second = static_cast<std::int16_t>(sizeWord >> 16);
        if (first >= 0 && second >= 0)
            name += formatInt("_%d", first) + formatInt("_%d", second);
        return name;
    }
    default:
        return std::string();
    }
}

CTextureManager::Handle CTextureManager::createTexture(TextureDesc& request)
{
    // Held through the whole set-up, so two threads asking for the same name cannot both create
    // it.
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    const std::string name = buildTextureName(request);
    // The name is entered with a null handle before the texture exists. A nested call for the same
    // name therefore returns at once instead of recursing, and a name whose creation failed goes
    // on answering null without a new attempt.
    auto inserted = names.emplace(name, Handle());
    if (!inserted.second)
        return inserted.first->second;

    // This comes after the name was built, so a request that arrives with type 0 never gets region
    // numbers in its name.
    if (request.textureType == 0)
        textureTypeFromName(request);
    // The texture is set up under the map's key.
    TextureDesc named = request;
    // releaseTexture erases the entry by the texture's own name, so the texture has to carry
    // exactly this key, including any region suffix.
    named.name = inserted.first->first.c_str();

    Handle handle;
    bool created = false;
    const char* message = nullptr;
    switch (request.textureType) {
    case 1:
    case 2:
        created = standard.createResource(handle, named) != nullptr;
        if (!created)
            message = standard.getError();
        break;
    case 3:
        created = mpf.createResource(handle, named) != nullptr;
        if (!created)
            message = mpf.getError();
        break;
    case 4:
        created = ecw.createResource(handle, named) != nullptr;
        if (!created)
            message = ecw.getError();
        break;
    default:
        message = "unknown texture type";
        break;
    }
    // Set-up may have created further names (the tiles of a grid): look the entry up again.
    Handle& entry = names[name];
    if (!created) {
        setError("%s", message ? message : "unknown texture type");
        // The entry stays in the map with a null handle; setAllTexturesMipmapped skips such
        // entries.
        entry = Handle();
        return entry;
    }
    entry = handle;
    return entry;
}

CTextureResource* CTextureManager::textureOf(Handle handle, bool loaded)
{
    // The managers return pointers to different classes; the stated return type converts them to
    // their common base, so every branch of withManagerOf agrees.
    return withManagerOf(handle, [&](auto& manager) -> CTextureResource* {
        return loaded ? manager.getLoadedResource(handle) : manager.getResource(handle);
    });
}

CTextureManager::Handle CTextureManager::gridCell(CTextureResource* grid, std::int32_t column, std::int32_t row)
{
    if (!grid)
        return Handle();
    // The type is checked before the cast, because the caller passes only the base class. A
    // texture that is not a grid has no tiles and gives the null handle.
    if (isMpfType(grid->type()))
        return static_cast<CMpfTextureResource*>(grid)->tileHandle(column, row);
    if (isEcwType(grid->type()))
        return static_cast<CEcwTextureResource*>(grid)->tileHandle(column, row);
    return Handle();
}

void CTextureManager::lockTexture(Handle handle)
{
    withManagerOf(handle, [&](auto& manager) { manager.lockResource(handle); });
}

std::uint32_t CTextureManager::unlockTexture(Handle handle)
{
    return withManagerOf(handle, [&](auto& manager) { return manager.unlockResource(handle); });
}

bool CTextureManager::isTextureLocked(Handle handle)
{
    return withManagerOf(handle, [&](auto& manager) { return manager.isResourceLocked(handle); });
}

void CTextureManager::unloadTexture(Handle handle)
{
    withManagerOf(handle, [&](auto& manager) { manager.unloadResource(handle); });
}

void CTextureManager::releaseTexture(Handle handle)
{
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    // Grids are looked up only among loaded resources here, standard textures through getResource.
    CTextureResource* texture = textureOf(handle, handle.kind() != standardKind);
    if (!texture)
        return;
    // The name is read from the texture, so this must happen before the manager releases it.
    names.erase(texture->getName());
    switch (handle.kind()) {
    case standardKind:
        standard.releaseResource(handle);
        break;
    case mpfKind:
        mpf.releaseResource(handle);
        break;
    default:
        ecw.releaseResource(handle);
        break;
    }
}

bool CTextureManager::loadTextureLevel(Handle handle, std::int32_t level)
{
    // INT_MAX and -1 stand for "no level" and are turned away before anything is locked.
    if (level == INT_MAX || level == -1 || handle.kind() != standardKind)
        return false;
    COGLTextureResource* texture = standard.lockResource(handle);
    if (!texture)
        return false;
    // Taken before the request, since the manager needs the old size to correct its total once an
    // upload has changed it.
    const std::uint32_t oldSize = texture->memorySize();
    const bool answer = texture->requestLevel(level);
    // A request counts as use even when it fails, so the age starts again either way.
    texture->age = 0;
    if (texture->memorySize() != oldSize)
        standard.updateMemorySize(handle, oldSize);
    standard.unlockResource(handle);
    return answer;
}

namespace {

template<class Manager, class Handle>
bool requestTile(Manager& manager, Handle handle, std::int32_t column, std::int32_t row, std::int32_t level)
{
    // Follows the same steps as loadTextureLevel. The size compared is that of the grid as a
    // whole, and once the lock is obtained each path reaches the unlock at the end.
    auto* grid = manager.lockResource(handle);
    if (!grid)
        return false;
    const std::uint32_t oldSize = grid->memorySize();
    const bool answer = grid->requestTileLevel(column, row, level);
    grid->age = 0;
    if (grid->memorySize() != oldSize)
        manager.updateMemorySize(handle, oldSize);
    manager.unlockResource(handle);
    return answer;
}

} // namespace

bool CTextureManager::loadTextureTileLevel(Handle handle, std::int32_t column, std::int32_t row, std::int32_t level)
{
    if (level == INT_MAX || level == -1)
        return false;
    switch (handle.kind()) {
    case mpfKind:
        return requestTile(mpf, handle, column, row, level);
    case ecwKind: {
        const bool answer = requestTile(ecw, handle, column, row, level);
        // requestTile has already unlocked the grid when this runs. The failure is still returned,
        // so the tile is not tried again until the caller asks.
        if (!answer)
            ecw.swapOutAll();
        return answer;
    }
    default:
        return false;
    }
}

CTextureResource* CTextureManager::lockGrid(Handle handle)
{
    // Whoever gets a non-null result holds a lock and must give it back with unlockTexture.
    if (handle.kind() == mpfKind)
        return mpf.lockResource(handle);
    if (handle.kind() == ecwKind)
        return ecw.lockResource(handle);
    return nullptr;
}

void CTextureManager::lockTextureTile(Handle handle, std::int32_t column, std::int32_t row)
{
    CTextureResource* grid = lockGrid(handle);
    if (!grid)
        return;
    // The grid is locked only while the tile's handle is fetched. The lock on the tile itself
    // remains after the return, until unlockTextureTile.
    const Handle tile = gridCell(grid, column, row);
    if (!tile.isNull())
        lockTexture(tile);
    unlockTexture(handle);
}

std::uint32_t CTextureManager::unlockTextureTile(Handle handle, std::int32_t column, std::int32_t row)
{
    CTextureResource* grid = lockGrid(handle);
    if (!grid)
        return 0;
    const Handle tile = gridCell(grid, column, row);
    // The answer is the tile's remaining count, not the grid's; it is 0 as well when there is no
    // such grid or tile.
    const std::uint32_t remaining = tile.isNull() ? 0 : unlockTexture(tile);
    unlockTexture(handle);
    return remaining;
}

void CTextureManager::setTexturePriority(Handle handle, std::int32_t priority)
{
    if (handle.kind() != standardKind)
        return;
    if (COGLTextureResource* texture = standard.getResource(handle))
        texture->priority = priority;
}

void CTextureManager::setTileTexturePriority(
    Handle handle, std::int32_t column, std::int32_t row, std::int32_t priority)
{
    if (handle.kind() == mpfKind) {
        if (COGLCTextureResource* grid = mpf.getResource(handle))
            grid->setTilePriority(column, row, priority);
    } else if (handle.kind() == ecwKind) {
        if (COGLEcwTextureResource* grid = ecw.getResource(handle))
            grid->setTilePriority(column, row, priority);
    }
}

void CTextureManager::setTextureMipmapped(Handle handle, bool on)
{
    CTextureResource* texture = textureOf(handle);
    if (!texture)
        return;
    // With the coarsest level in memory, changing the setting is enough. Otherwise turning mipmaps
    // on also unloads the texture, so that the next request builds it with a chain; turning them
    // off leaves the loaded data in use. A standard texture whose buffers were freed after the
    // upload holds no level and takes one of the latter two paths.
    if (texture->hasAllLevels()) {
        texture->setMipmapped(on);
    } else if (on) {
        texture->setMipmapped(true);
        unloadTexture(handle);
    } else {
        texture->setMipmapped(false);
    }
}

void CTextureManager::setAllTexturesMipmapped(bool on)
{
    // A copy: nothing here changes the names, but the texture calls must not depend on that.
    const auto entries = names;
    for (const auto& entry : entries)
        if (!entry.second.isNull())
            setTextureMipmapped(entry.second, on);
}

void CTextureManager::setTextureAsync(Handle handle, bool on)
{
    if (CTextureResource* texture = textureOf(handle))
        texture->async = on;
}

bool CTextureManager::isTextureAsync(Handle handle)
{
    CTextureResource* texture = textureOf(handle);
    return texture && texture->async;
}

std::int64_t CTextureManager::getTextureRequestTime(Handle handle)
{
    CTextureResource* texture = textureOf(handle);
    return texture ? texture->lastRequestTime : 0;
}

bool CTextureManager::isTextureValid(Handle handle)
{
    CTextureResource* texture = textureOf(handle);
    // Only standard textures record failed reads, so grids and handles without a texture count as
    // valid.
    if (!texture || !isStandardType(texture->type()))
        return true;
    return static_cast<CStandardTextureResource*>(texture)->isValid();
}

bool CTextureManager::isTextureEmpty(Handle handle)
{
    CTextureResource* texture = textureOf(handle);
    // A handle without a texture answers false, so false does not prove that there is anything to
    // draw.
    return texture && texture->isEmpty();
}

std::int32_t CTextureManager::getTexturePixelFormat(Handle handle)
{
    CTextureResource* texture = textureOf(handle);
    // 4 is the undecided format, the same value a texture has before its file settles it.
    return texture ? texture->pixelFormat : 4;
}

bool CTextureManager::isMpfTexture(Handle handle)
{
    if (handle.kind() != mpfKind)
        return false;
    CTextureResource* texture = textureOf(handle);
    return texture && isMpfType(texture->type());
}

bool CTextureManager::isEcwTexture(Handle handle)
{
    if (handle.kind() != ecwKind)
        return false;
    CTextureResource* texture = textureOf(handle);
    return texture && isEcwType(texture->type());
}

CTextureManager::FileHandle CTextureManager::getMpfDescriptorHandle(Handle handle)
{
    if (handle.kind() != mpfKind)
        return FileHandle();
    COGLCTextureResource* texture = mpf.getResource(handle);
    return texture ? texture->descriptor : FileHandle();
}

std::int32_t CTextureManager::getTextureGridColumns(Handle handle)
{
    // The two grid classes keep the count in differently named fields; a standard texture has no
    // grid and gives 0.
    if (handle.kind() == mpfKind) {
        COGLCTextureResource* texture = mpf.getResource(handle);
        return texture ? texture->columns : 0;
    }
    if (handle.kind() == ecwKind) {
        COGLEcwTextureResource* texture = ecw.getResource(handle);
        return texture ? texture->tileColumns : 0;
    }
    return 0;
}

std::int32_t CTextureManager::getTextureGridRows(Handle handle)
{
    if (handle.kind() == mpfKind) {
        COGLCTextureResource* texture = mpf.getResource(handle);
        return texture ? texture->rows : 0;
    }
    if (handle.kind() == ecwKind) {
        COGLEcwTextureResource* texture = ecw.getResource(handle);
        return texture ? texture->tileRows : 0;
    }
    return 0;
}

const CActTexArea& CTextureManager::getTextureArea(Handle handle)
{
    // The result is a reference, so the fallback must outlive the call. A reference to a grid's
    // own area is good only as long as that grid exists.
    static const CActTexArea defaultArea;
    if (handle.kind() == mpfKind)
        if (COGLCTextureResource* texture = mpf.getResource(handle))
            return texture->area;
    return defaultArea;
}

CTextureResource* CTextureManager::textureOfMatchingType(Handle handle)
{
    CTextureResource* texture = textureOf(handle, handle.kind() != standardKind);
    if (!texture)
        return nullptr;
    const int type = texture->type();
    // The handle's kind and the object's type must agree before a size is reported; a mismatch is
    // treated like a missing texture, and width and height become 0.
    const bool matches = (handle.kind() == standardKind && isStandardType(type))
        || (handle.kind() == mpfKind && isMpfType(type)) || (handle.kind() == ecwKind && isEcwType(type));
    return matches ? texture : nullptr;
}

std::int32_t CTextureManager::getTextureWidth(Handle handle)
{
    CTextureResource* texture = textureOfMatchingType(handle);
    return texture ? texture->widthWithoutBorder() : 0;
}

std::int32_t CTextureManager::getTextureHeight(Handle handle)
{
    CTextureResource* texture = textureOfMatchingType(handle);
    return texture ? texture->heightWithoutBorder() : 0;
}

void CTextureManager::evict(std::uint32_t ageLimit)
{
    // Each manager applies the same age limit to its own textures, and the names map is not
    // touched here.
    standard.swapOutUnused(ageLimit, 0);
    mpf.swapOutUnused(ageLimit, 0);
    ecw.swapOutUnused(ageLimit, 0);
}
