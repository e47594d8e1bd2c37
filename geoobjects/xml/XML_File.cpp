/*
 * Holds a DOM document and hands out views of its elements for either writing or reading. The root
 * view opens a file or string, creates or finds elements through child views, and ends with
 * close() or closeToString(). Views are copies with their own flags, error text and name list, but
 * their QDom handles refer to the same nodes, so what a child view writes lands in the root's
 * document. A failed call returns an invalid view or false and leaves its message in the view that
 * was asked, not in the one returned.
 */
#include "geoobjects/xml/XML_File.h"

#include "geoobjects/xml/FileReplace.h"
#include "geoobjects/xml/XmlNesting.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const char* const xmlDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
const char* const notOpenForLoadingText = "In eine zum Lesen geöffnete Datei kann nicht geschrieben werden!";

// First element named name below parent in document order (parents before children).
QDomElement firstDescendant(const QDomElement& parent, const QString& name)
{
    // Depth first: a child's whole subtree is searched before its next sibling. In <A><V/></A><V/>
    // the V inside A is found, not the direct child after it.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == name)
            return child;
        QDomElement found = firstDescendant(child, name);
        if (!found.isNull())
            return found;
    }
    return QDomElement();
}

} // namespace

XML_File::XML_File() = default;

// The list cache starts empty in a copy. It is keyed by name alone, so once childView() points the
// copy at another element, inherited entries would return that other parent's children.
XML_File::XML_File(const XML_File& other)
    : isRoot(other.isRoot)
    , openedForSaving(other.openedForSaving)
    , openedForLoading(other.openedForLoading)
    , valid(other.valid)
    , stringMode(other.stringMode)
    , checking(other.checking)
    , indexedLists(other.indexedLists)
    , error(other.error)
    , openedFileName(other.openedFileName)
    , elementPath(other.elementPath)
    , childNames(other.childNames)
    , document(other.document)
    , elementHandle(other.elementHandle)
{
}

XML_File& XML_File::operator=(const XML_File& other)
{
    if (this == &other)
        return *this;
    isRoot = other.isRoot;
    openedForSaving = other.openedForSaving;
    openedForLoading = other.openedForLoading;
    valid = other.valid;
    stringMode = other.stringMode;
    checking = other.checking;
    indexedLists = other.indexedLists;
    error = other.error;
    openedFileName = other.openedFileName;
    elementPath = other.elementPath;
    childNames = other.childNames;
    document = other.document;
    elementHandle = other.elementHandle;
    // The cached entries belong to the element this view showed before.
    listCache.clear();
    return *this;
}

XML_File::~XML_File() = default;

XML_File XML_File::invalidView()
{
    XML_File view;
    view.valid = false;
    return view;
}

void XML_File::setError(const char* text, const QString& arg1, const QString& arg2)
{
    // Without an application object there is no translation and no text is kept.
    if (!QCoreApplication::instance())
        return;
    QString message = QCoreApplication::translate("XML_File", text);
    const QString args[2] = { arg1, arg2 };
    int from = 0;
    // Fills the %s marks from left to right. The search goes on behind the inserted text, so a %s
    // inside a file or element name is not taken for the next mark. With /Root and None, "%s/%s"
    // becomes "/Root/None".
    for (const QString& arg : args) {
        const int at = message.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        message.replace(at, 2, arg);
        from = at + arg.size();
    }
    error = message;
}

// Drops this view's handles only. Child views made earlier keep their own handles and flags and do
// not notice that the root was closed.
void XML_File::releaseDocument()
{
    listCache.clear();
    elementHandle = QDomElement();
    document = QDomDocument();
    valid = false;
}

bool XML_File::openForSaving(const QString& fileName, const QString& formatName)
{
    // The checks come before any change, so a refused call leaves an open document as it was.
    if (!isRoot) {
        setError("Nur der Root der XML-Struktur kann gespeichert werden!");
        return false;
    }
    if (openedForLoading) {
        setError("Datei bereits zum Laden geöffnet!");
        return false;
    }
    if (openedForSaving) {
        setError("Datei bereits zum Speichern geöffnet!");
        return false;
    }
    listCache.clear();
    elementHandle = QDomElement();
    document = QDomDocument();

    // Nothing touches the disk yet; the file name is only remembered, and close() does the
    // writing.
    openedForSaving = true;
    QDomElement root = document.createElement(QStringLiteral("Root"));
    root.setAttribute(QStringLiteral("FileFormat"), formatName);
    document.appendChild(root);
    elementHandle = root;
    elementPath = QStringLiteral("/Root");
    openedFileName = fileName;
    childNames.clear();
    valid = true;
    return true;
}

bool XML_File::openStringForSaving(const QString& formatName)
{
    if (!openForSaving(QString(), formatName))
        return false;
    // Set only after the opening succeeded; otherwise a refused call would switch a document that
    // is open for a file to string mode.
    stringMode = true;
    return true;
}

bool XML_File::openForLoading(const QString& fileName, const QString& documentName)
{
    if (!isRoot) {
        setError("Nur der Root der XML-Struktur kann Datei zum Laden öffnen!");
        return false;
    }
    if (openedForLoading) {
        setError("Datei bereits zum Laden geöffnet!");
        return false;
    }
    if (openedForSaving) {
        setError("Datei bereits zum Speichern geöffnet!");
        return false;
    }
    listCache.clear();
    elementHandle = QDomElement();
    document = QDomDocument(documentName);

    QFile file(fileName);
    // Keeps the detailed cause, such as line and column of a syntax error, while the error text
    // set below names just the file. Cleared first so that no cause of an earlier attempt remains.
    loadReason.clear();
    XmlReadFailure failure;
    bool read = false;
    if (!file.open(QIODevice::ReadOnly))
        loadReason = file.errorString();
    else if (XmlSource source(file, loadLimit); !setDomContent(document, source, false, &failure))
        loadReason = failure.line > 0
            ? QStringLiteral("Zeile %1, Spalte %2: %3").arg(failure.line).arg(failure.column).arg(failure.message)
            : failure.message;
    else
        read = true;
    // The open flags are still unset here, so after a failure the same object can try another
    // file.
    if (!read) {
        document = QDomDocument();
        setError("Datei %s kann nicht gelesen werden!", fileName);
        return false;
    }
    file.close();
    openedForLoading = true;
    elementHandle = document.documentElement();
    // The path begins with /Root whatever the document's root element is called; it serves the
    // error messages.
    elementPath = QStringLiteral("/Root");
    valid = true;
    openedFileName = fileName;
    return true;
}

bool XML_File::openStringForLoading(const QString& text, const QString& documentName)
{
    if (!isRoot) {
        setError("Nur der Root der XML-Struktur kann String zum Laden öffnen!");
        return false;
    }
    if (openedForLoading) {
        setError("Bereits eine Datei zum Laden geöffnet!");
        return false;
    }
    if (openedForSaving) {
        setError("Bereits eine Datei zum Speichern geöffnet!");
        return false;
    }
    listCache.clear();
    elementHandle = QDomElement();
    document = QDomDocument(documentName);
    // Works like openForLoading(), but keeps no detailed cause of a failure.
    if (!setDomContent(document, text, false)) {
        document = QDomDocument();
        setError("String kann nicht gelesen werden!");
        return false;
    }
    openedForLoading = true;
    elementHandle = document.documentElement();
    elementPath = QStringLiteral("/Root");
    valid = true;
    return true;
}

bool XML_File::close()
{
    if (!isRoot) {
        setError("Nur der Root der XML-Struktur kann Datei wieder schließen!");
        return false;
    }
    // Ending a loaded document only releases it; nothing is written.
    if (openedForLoading) {
        openedForLoading = false;
        releaseDocument();
        return true;
    }
    if (!openedForSaving) {
        setError("Datei nicht geöffnet!");
        return false;
    }

    // Written through replaceFileContents(), so a failure leaves the old file in place. A document
    // opened with openStringForSaving() has no file name and therefore gets false here;
    // closeToString() is its proper end.
    const QByteArray body = document.toString(1).toUtf8();
    bool written = false;
    if (!openedFileName.isEmpty()) {
        QByteArray bytes(xmlDeclaration);
        bytes.append('\n');
        bytes.append(body);
        written = replaceFileContents(openedFileName, bytes) == FileReplaceResult::Done;
    }
    if (!written)
        setError("Datei %s konnte nicht geschrieben werden.", openedFileName);
    // The document is closed and released even when writing failed, so a second close() reports
    // that no file is open.
    openedForSaving = false;
    stringMode = false;
    releaseDocument();
    return written;
}

QString XML_File::closeToString()
{
    if (!isRoot) {
        setError("Nur der Root der XML-Struktur kann Datei wieder schließen!");
        return QString();
    }
    if (!openedForSaving || !stringMode) {
        setError("Datei wurde nicht zum Speichern als String geöffnet!");
        return QString();
    }
    // One character per byte of the UTF-8 form; the caller turns it back into bytes.
    const QString text = QString::fromLatin1(document.toString(1).toUtf8());
    openedForSaving = false;
    stringMode = false;
    releaseDocument();
    return text;
}

QString XML_File::fileName() const
{
    if (stringMode)
        return QString();
    return openedFileName;
}

bool XML_File::isValidElementName(const QString& name) const
{
    // Only ASCII letters, digits and underscores pass, so a name with an umlaut is refused, and so
    // is one this view has already used. The caller reports both cases with the same message.
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            return false;
    }
    return !childNames.contains(name);
}

XML_File XML_File::childView(const QDomElement& element, const QString& childPath)
{
    XML_File view(*this);
    view.isRoot = false;
    // The names already used belong to the parent; the new element starts with none.
    view.childNames.clear();
    view.elementHandle = element;
    view.elementPath = childPath;
    return view;
}

XML_File XML_File::createChild(const QString& name, bool checkName)
{
    // With checking off, neither the state nor the name is tested and the element is appended
    // directly.
    if (checking) {
        if (openedForLoading) {
            setError(notOpenForLoadingText);
            return invalidView();
        }
        if (!openedForSaving) {
            setError("Datei wurde nicht zum Schreiben geöffnet!");
            return invalidView();
        }
        if (!valid) {
            setError("Das Element %s ist fehlerhaft erzeugt worden!", elementPath);
            return invalidView();
        }
        if (checkName && !isValidElementName(name)) {
            setError("In Element %s ist der Elementname %s nicht eindeutig!", elementPath, name);
            return invalidView();
        }
    }
    QDomElement element = document.createElement(name);
    elementHandle.appendChild(element);
    XML_File view = childView(element, elementPath + QLatin1Char('/') + name);
    // Recorded even when checkName is false. Indexed list elements may thus repeat their name, but
    // a later addElement() with that name is refused.
    childNames.append(name);
    return view;
}

XML_File XML_File::addElement(const QString& name)
{
    return createChild(name, true);
}

XML_File XML_File::addListElement(const QString& name, int index)
{
    // Without indexed lists the number is part of the tag: Item with index 3 becomes Item_3, which
    // is unique. Otherwise the tag stays Item and the number goes into an INDEX child.
    if (!indexedLists)
        return createChild(name + QLatin1Char('_') + QString::number(index), true);
    XML_File view = createChild(name, false);
    // INDEX is written before the caller adds anything, so listElement() meets it first when it
    // searches the element in document order.
    if (view.isValid())
        view.writeInt(QStringLiteral("INDEX"), index);
    return view;
}

bool XML_File::checkOpenForLoading()
{
    if (openedForSaving) {
        setError("Datei wurde zum Schreiben geöffnet!");
        return false;
    }
    if (!openedForLoading) {
        setError(notOpenForLoadingText);
        return false;
    }
    if (!valid) {
        setError("Das Element %s ist fehlerhaft erzeugt worden!", elementPath);
        return false;
    }
    return true;
}

XML_File XML_File::element(const QString& name)
{
    if (!checkOpenForLoading())
        return invalidView();
    // Finds the element at any depth, but the path of the view gets just the name: Obj/L2 found
    // from the root is called /Root/L2.
    const QDomElement found = firstDescendant(elementHandle, name);
    if (found.isNull()) {
        setError("Das Element %s/%s wurde nicht gefunden!", elementPath, name);
        return invalidView();
    }
    return childView(found, elementPath + QLatin1Char('/') + name);
}

QString XML_File::readAttribute(const QString& name, const QString& defaultValue)
{
    if (openedForSaving || !openedForLoading || !valid)
        return defaultValue;
    // Returns the text of the first element with this name at any depth; XML attributes are not
    // looked at. Neither a missing element nor a wrong state sets an error, both give the default.
    const QDomElement found = firstDescendant(elementHandle, name);
    return found.isNull() ? defaultValue : found.text();
}

XML_File XML_File::listElement(const QString& name, int index)
{
    if (!checkOpenForLoading())
        return invalidView();
    if (index < 0) {
        setError("Fehlerhafter Index bei Listenelement %s.", name);
        return invalidView();
    }
    // The first call for a name scans the direct children once and keeps them by index; later
    // calls just look up. Finding none is an error and is not cached.
    auto entry = listCache.find(name);
    if (entry == listCache.end()) {
        // Indexes are kept in a map: an index read from the file never sizes an allocation.
        QMap<int, QDomElement> found;
        const QString prefix = name + QLatin1Char('_');
        for (QDomElement child = elementHandle.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            bool ok = false;
            int i = -1;
            if (!indexedLists) {
                if (!child.tagName().startsWith(prefix))
                    continue;
                // For Item the prefix is Item_, so Item_3 gives 3, while Item_x fails to convert
                // and is skipped below.
                i = child.tagName().mid(prefix.size()).toInt(&ok, 10);
            } else {
                if (child.tagName() != name)
                    continue;
                // Elements without an INDEX are passed over, not numbered by their position.
                const QDomElement indexElement = firstDescendant(child, QStringLiteral("INDEX"));
                if (indexElement.isNull())
                    continue;
                i = indexElement.text().toInt(&ok, 10);
            }
            if (!ok || i < 0)
                continue;
            // When two elements carry the same index, the later one in the document replaces the
            // earlier.
            found.insert(i, child);
        }
        if (found.isEmpty()) {
            setError("Das Element %s/%s wurde nicht gefunden!", elementPath, name);
            return invalidView();
        }
        entry = listCache.insert(name, found);
    }
    // Gaps are allowed: with 0 and 5 stored, asking for 3 is an error and 5 still works.
    const auto slot = entry->constFind(index);
    if (slot == entry->constEnd()) {
        setError("Fehlerhafter Index bei Listenelement %s.", name);
        return invalidView();
    }
    return childView(*slot, elementPath + QLatin1Char('/') + name + QLatin1Char('_') + QString::number(index));
}
