#pragma once

#include "mobileexport/QtDirectoryBrowserItem.h"

struct CeFindData;

// The Windows CE device at the top level of the browser, listed through the remote API when first
// opened. Without a device connection opening, closing and merging do nothing. A display name
// beginning with '\' or '/' is also the folder the item starts from.
class QtDirectoryBrowserItemRapiDevice final : public QtDirectoryBrowserItem {
public:
    QtDirectoryBrowserItemRapiDevice(QtDirectoryBrowser* browser, const QString& displayName);

    QString path() const override;
    // Merges the device's current entries into the children (when listed).
    void refresh() override;
    QString sizeText() const override { return QString(); }
    QString typeText() const override { return QStringLiteral("Gerät"); }
    QString createdText() const override { return QString(); }
    QString modifiedText() const override { return QString(); }
    QString lastReadText() const override { return QString(); }
    QString ownerText() const override { return QString(); }
    QString groupText() const override { return QString(); }
    QString flagsText() const override { return QString(); }
    void setOpen(bool open) override;

    bool isListed() const { return listed; }

private:
    bool listed = false;
};

// A folder on the device; its texts are made from its find record.
class QtDirectoryBrowserItemRapiDirectory final : public QtDirectoryBrowserItem {
public:
    QtDirectoryBrowserItemRapiDirectory(QtDirectoryBrowserItem* parent, const QString& devicePath, const QString& name,
        const QString& created, const QString& modified, const QString& lastRead, const QString& attributes);

    QString path() const override { return devicePath; }
    void refresh() override;
    QString sizeText() const override { return QString(); }
    QString typeText() const override { return QStringLiteral("Verzeichnis"); }
    QString createdText() const override { return createdDeviceText; }
    QString modifiedText() const override { return modifiedDeviceText; }
    QString lastReadText() const override { return lastReadDeviceText; }
    QString ownerText() const override { return QString(); }
    QString groupText() const override { return QString(); }
    QString flagsText() const override { return attributeText; }
    void setOpen(bool open) override;
    QString key(int viewColumn, bool ascending) const override;
    // Takes over the texts of a newer record of the same entry.
    void update(const CeFindData& record);

    bool isListed() const { return listed; }

private:
    bool listed = false;
};

// A file on the device (sizes kept in 64 bits).
class QtDirectoryBrowserItemRapiFile final : public QtDirectoryBrowserItem {
public:
    QtDirectoryBrowserItemRapiFile(QtDirectoryBrowserItem* parent, const QString& devicePath, const QString& name,
        quint64 size, const QString& created, const QString& modified, const QString& lastRead,
        const QString& attributes);

    QString path() const override { return devicePath; }
    QString sizeText() const override;
    QString typeText() const override { return QStringLiteral("Datei"); }
    QString createdText() const override { return createdDeviceText; }
    QString modifiedText() const override { return modifiedDeviceText; }
    QString lastReadText() const override { return lastReadDeviceText; }
    QString ownerText() const override { return QString(); }
    QString groupText() const override { return QString(); }
    QString flagsText() const override { return attributeText; }
    QString key(int viewColumn, bool ascending) const override;

    // Takes over the texts and size of a newer record of the same entry.
    void update(const CeFindData& record);
};
