#include "photos/Locr.h"

#include <QFile>

Locr* Locr::instance()
{
    static Locr client;
    return &client;
}

int Locr::availableSizes(const std::string& base, const std::string& extension, const std::string& container) const
{
    if (!container.empty())
        return 0;
    const char* suffixes[] = { "_S.", "_M.", "_L.", "." };
    int sizes = 0;
    for (int i = 0; i < 4; ++i)
        if (QFile::exists(QFile::decodeName((base + suffixes[i] + extension).c_str())))
            sizes |= 1 << i;
    return sizes;
}

QByteArray Locr::readImage(const std::string& fileName, const std::string& container) const
{
    if (!container.empty())
        return QByteArray();
    QFile file(QFile::decodeName(fileName.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
