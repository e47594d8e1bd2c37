#pragma once

#include <QByteArray>

#include <string>

// The photo portal client, one per process. So far its photo store: the stored sizes of a photo and
// the bytes of its files.
class Locr {
public:
    static Locr* instance();

    // Bits of the stored sizes of base (folder and base name): 1 base + "_S." + extension, 2 "_M.",
    // 4 "_L.", 8 "." (the original). The default store (empty container) is the file system; other
    // containers hold nothing yet.
    int availableSizes(const std::string& base, const std::string& extension, const std::string& container) const;
    // The file's bytes; empty when it is absent.
    QByteArray readImage(const std::string& fileName, const std::string& container) const;

private:
    Locr() = default;
};
