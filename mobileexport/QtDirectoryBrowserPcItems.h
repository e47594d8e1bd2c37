#pragma once

#include "mobileexport/QtDirectoryBrowserItem.h"

// A drive of the PC at the top level of the browser: one per start path. Its path is its title.
class QtDirectoryBrowserItemDevice final : public QtDirectoryBrowserItem {
public:
    QtDirectoryBrowserItemDevice(QtDirectoryBrowser* browser, const QString& startPath);

    QString path() const override;
    // Merges the drive's current entries into its children (when listed).
    void refresh() override;
    QString sizeText() const override { return QString(); }
    QString typeText() const override;
    QString nameText() const override;
    QString createdText() const override { return QString(); }
    QString modifiedText() const override { return QString(); }
    QString lastReadText() const override { return QString(); }
    QString ownerText() const override;
    QString groupText() const override;
    QString flagsText() const override { return QString(); }
    void setOpen(bool open) override;
    QString key(int viewColumn, bool ascending) const override;

    bool isListed() const { return listed; }

private:
    QString root;
    bool listed = false;
};

// A folder of the PC, listed when first opened.
class QtDirectoryBrowserItemDirectory final : public QtDirectoryBrowserItem {
public:
    QtDirectoryBrowserItemDirectory(QtDirectoryBrowserItem* parent, const QString& absolutePath);

    QString path() const override;
    void refresh() override;
    QString sizeText() const override { return QString(); }
    QString typeText() const override;
    QString createdText() const override;
    QString modifiedText() const override;
    QString lastReadText() const override;
    QString ownerText() const override;
    QString groupText() const override;
    void setOpen(bool open) override;

    bool isListed() const { return listed; }

private:
    bool listed = false;
};

// A file (or a link) of the PC.
class QtDirectoryBrowserItemFile final : public QtDirectoryBrowserItem {
public:
    QtDirectoryBrowserItemFile(QtDirectoryBrowserItem* parent, const QString& absolutePath);

    QString path() const override;
    QString sizeText() const override;
    QString typeText() const override;
    QString createdText() const override;
    QString modifiedText() const override;
    QString lastReadText() const override;
    QString ownerText() const override;
    QString groupText() const override;
};
