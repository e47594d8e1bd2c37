#pragma once

#include <atomic>
#include <cstdint>

// The two handle families: textures and files. A handle of one family means nothing to the
// managers of the other.
struct tagTexture { };
struct tagFile { };

// A 32-bit resource handle, passed and stored by value: slot index in bits 0-15, generation 1-255
// in bits 16-23, the kind of the handle manager that made it in bits 24-31. 0 is the null handle;
// every handle handed out is non-zero, since its generation is at least 1.
template<class Tag> struct CHandle {
    std::uint32_t value = 0;

    constexpr CHandle() = default;
    constexpr explicit CHandle(std::uint32_t v)
        : value(v)
    {
    }
    static constexpr CHandle make(std::uint32_t index, std::uint32_t generation, std::uint32_t kind)
    {
        return CHandle((index & 0xffffu) | (generation & 0xffu) << 16 | (kind & 0xffu) << 24);
    }

    constexpr std::uint32_t index() const { return value & 0xffffu; }
    constexpr std::uint32_t generation() const { return (value >> 16) & 0xffu; }
    constexpr std::uint32_t kind() const { return value >> 24; }
    constexpr bool isNull() const { return value == 0; }
    constexpr bool operator==(const CHandle& other) const { return value == other.value; }
    constexpr bool operator!=(const CHandle& other) const { return value != other.value; }
};

// The generation counter of a family, shared by all its handle managers: 0 at start; each creation
// advances it, and after 255 it starts again at 1, so 0 never appears in a handle.
template<class Tag> class HandleGenerations {
public:
    static std::uint32_t next()
    {
        std::uint32_t current = counter.load();
        std::uint32_t following;
        do {
            following = current >= 255 ? 1 : current + 1;
        } while (!counter.compare_exchange_weak(current, following));
        return following;
    }

private:
    static inline std::atomic<std::uint32_t> counter { 0 };
};
