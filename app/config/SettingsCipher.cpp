#include "app/config/SettingsCipher.h"

#include <QCryptographicHash>

#include <cstdlib>

namespace {

const char defaultKey[] = "Ventora user data 2.0";

} // namespace

QByteArray locrDataKey()
{
    const char* set = std::getenv("VENTORA_LOCRDATA_KEY");
    return QByteArray(set && *set ? set : defaultKey);
}

QByteArray applyLocrCipher(const QByteArray& bytes, const QByteArray& key)
{
    QByteArray out = bytes;
    QByteArray block;
    for (int i = 0; i < out.size(); ++i) {
        const int inBlock = i % 32;
        if (inBlock == 0) {
            const quint32 counter = static_cast<quint32>(i / 32);
            QByteArray seed = key;
            for (int shift = 24; shift >= 0; shift -= 8)
                seed.append(static_cast<char>((counter >> shift) & 0xff));
            block = QCryptographicHash::hash(seed, QCryptographicHash::Sha256);
        }
        out[i] = static_cast<char>(out[i] ^ block[inBlock]);
    }
    return out;
}
