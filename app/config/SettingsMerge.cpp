#include "app/config/SettingsMerge.h"

#include "geoobjects/xml/XmlNesting.h"

#include <QDomDocument>
#include <QString>
#include <QTextStream>

namespace {

const char* const kSettingsMergeDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";

// The document without its XML declaration, which the writer puts in front itself.
bool parseSettings(const QByteArray& bytes, QDomDocument& document)
{
    if (!setDomContent(document, bytes, false) || document.documentElement().tagName() != QLatin1String("Root"))
        return false;
    const QDomNode first = document.firstChild();
    if (first.isProcessingInstruction() && first.toProcessingInstruction().target() == QLatin1String("xml"))
        document.removeChild(first);
    return true;
}

QString textOf(const QDomElement& element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 0);
    return text;
}

QByteArray written(const QDomDocument& document)
{
    return QByteArray(kSettingsMergeDeclaration) + document.toString(1).toUtf8();
}

// Mine's children of the section, each one this instance left as it was taken from theirs; and
// theirs' children that this instance never had (nor took away), after them.
void takeUnchanged(QDomDocument& into, QDomElement mine, const QDomElement& base, const QDomElement& theirs)
{
    for (QDomElement child = mine.firstChildElement(); !child.isNull();) {
        const QDomElement next = child.nextSiblingElement();
        const QDomElement was = base.firstChildElement(child.tagName());
        const QDomElement other = theirs.firstChildElement(child.tagName());
        if (!was.isNull() && !other.isNull() && textOf(was) == textOf(child))
            mine.replaceChild(into.importNode(other, true), child);
        child = next;
    }
    for (QDomElement other = theirs.firstChildElement(); !other.isNull(); other = other.nextSiblingElement())
        if (mine.firstChildElement(other.tagName()).isNull() && base.firstChildElement(other.tagName()).isNull())
            mine.appendChild(into.importNode(other, true));
}

} // namespace

QByteArray mergeSettings(const QByteArray& base, const QByteArray& mine, const QByteArray& theirs)
{
    QDomDocument baseDocument, mineDocument, theirsDocument;
    if (!parseSettings(mine, mineDocument) || !parseSettings(theirs, theirsDocument))
        return QByteArray();
    parseSettings(base, baseDocument);
    const QString global = QStringLiteral("GLOBAL_SETTINGS");
    const QString window = QStringLiteral("WINDOW_SETTINGS");
    QDomElement root = mineDocument.documentElement();
    const QDomElement baseRoot = baseDocument.documentElement();
    const QDomElement theirsRoot = theirsDocument.documentElement();
    takeUnchanged(mineDocument, root.firstChildElement(global), baseRoot.firstChildElement(global),
        theirsRoot.firstChildElement(global));
    const QDomElement mineWindow = root.firstChildElement(window);
    if (!mineWindow.isNull())
        takeUnchanged(
            mineDocument, mineWindow, baseRoot.firstChildElement(window), theirsRoot.firstChildElement(window));
    else if (!theirsRoot.firstChildElement(window).isNull())
        root.appendChild(mineDocument.importNode(theirsRoot.firstChildElement(window), true));
    return written(mineDocument);
}

QByteArray settingsAfterWrite(const QByteArray& base, const QByteArray& mine)
{
    QDomDocument baseDocument, mineDocument;
    if (!parseSettings(mine, mineDocument))
        return QByteArray();
    const QString window = QStringLiteral("WINDOW_SETTINGS");
    QDomElement root = mineDocument.documentElement();
    if (root.firstChildElement(window).isNull() && parseSettings(base, baseDocument)) {
        const QDomElement kept = baseDocument.documentElement().firstChildElement(window);
        if (!kept.isNull())
            root.appendChild(mineDocument.importNode(kept, true));
    }
    return written(mineDocument);
}
