#pragma once

#include "geoobjects/xml/XmlSource.h"

#include <QDate>
#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>

class BBox2D;
class P2D;
class P3D;
struct RGBAColor;

// The XML reader and writer of the application. A root view owns a DOM document and opens it for
// saving (to a file or a text) or for loading; every other view stands for one element of it, is
// obtained from a view and handed around by value. Named values are child elements of a view's
// element. Nothing throws or shows anything: a failing operation keeps a German text in the view's
// error text and answers false, an invalid view or the caller's default.
class XML_File {
public:
    // How a named value read: whole; present with a part that is no stored number (no number, "nan",
    // "inf", beyond float range, empty, one of a point's two coordinates missing); or not there at
    // all (a point element without either coordinate counts as not there).
    enum class ValueState { Read, Damaged, Missing };

    XML_File();
    XML_File(const XML_File& other);
    XML_File& operator=(const XML_File& other);
    virtual ~XML_File();

    bool isValid() const { return valid; }
    void setChecking(bool on) { checking = on; }
    void setIndexedLists(bool on) { indexedLists = on; }
    // The most bytes a file opened for loading may hold (maxXmlDocumentBytes unless set): a larger
    // one is refused before it is read.
    void setLoadLimit(qint64 bytes) { loadLimit = bytes; }
    QString errorText() const { return error; }
    // Why the last opening for loading failed: the file system's or the XML parser's reason (with
    // line and column); empty after a successful opening.
    QString loadFailureReason() const { return loadReason; }
    QString path() const { return elementPath; }

    // Opening and closing (root view only). Loading fails for text that is not well-formed and for a
    // document the XML gate refuses or nested deeper than maxXmlNesting (XmlNesting.h).
    bool openForSaving(const QString& fileName, const QString& formatName);
    bool openStringForSaving(const QString& formatName);
    bool openForLoading(const QString& fileName, const QString& documentName);
    bool openStringForLoading(const QString& text, const QString& documentName);
    // Writes a document opened for saving through a temporary file that replaces the target only
    // when everything was written; false on any error.
    bool close();
    QString closeToString();

    // Navigation.
    XML_File addElement(const QString& name);
    // The first element of that name below this view's element, at any depth, in document order.
    XML_File element(const QString& name);
    XML_File addListElement(const QString& name, int index);
    XML_File listElement(const QString& name, int index);
    QString fileName() const;

    bool isValidElementName(const QString& name) const;

    // Named values. Reads look at the direct children of the view's element only.
    void writeString(const QString& key, const QString& text);
    void writeCData(const QString& key, const QString& text);
    void writeInt(const QString& key, int value);
    void writeInt64(const QString& key, qint64 value);
    void writeBool(const QString& key, bool value);
    void writeDouble(const QString& key, double value);
    void writePoint(const QString& key, const P2D& point);
    void writePoint3D(const QString& key, const P3D& point);
    // Red, green and blue; the alpha is not stored.
    void writeColor(const QString& key, const RGBAColor& color);
    void writeDate(const QString& key, const QDate& date);
    void writeTime(const QString& key, const QTime& time);
    void writeDateTime(const QString& key, const QDateTime& dateTime);

    QString readString(const QString& key, const QString& defaultValue);
    QString readText(const QString& key, const QString& defaultValue);
    int readInt(const QString& key, int defaultValue);
    qint64 readInt64(const QString& key, qint64 defaultValue);
    bool readBool(const QString& key, bool defaultValue);
    double readDouble(const QString& key, double defaultValue);
    P2D readPoint(const QString& key, const P2D& defaultValue);
    P3D readPoint3D(const QString& key, const P3D& defaultValue);
    // A complete colour reads with alpha 1; an incomplete one gives the whole default.
    RGBAColor readColor(const QString& key, const RGBAColor& defaultValue);
    // The forms that tell how the value read, for the objects of a file, which leave out what they
    // cannot read rather than put a default in its place. `point` and `value` change only when the
    // value reads whole; `damaged`, where given, gets the stored parts that did not read, as
    // `X="nan"`. A colour reads channel by channel: a channel that does not read keeps the colour's.
    ValueState readPointValue(const QString& key, P2D& point, QString* damaged = nullptr);
    // A point value that is a geographic position in degrees: as readPointValue, and Damaged also
    // where X lies beyond +-180 or Y beyond +-90 (each such part in `damaged`, as `X="500"`).
    ValueState readGeoPositionValue(const QString& key, P2D& point, QString* damaged = nullptr);
    ValueState readDoubleValue(const QString& key, double& value, QString* damaged = nullptr);
    ValueState readColorChannels(const QString& key, RGBAColor& color, QString* damaged = nullptr);
    // The box spanned by the point values "MIN" and "MAX"; a missing corner counts as (0, 0).
    BBox2D readBBox2D(const QString& key, const BBox2D& defaultValue);
    QDate readDate(const QString& key, const QDate& defaultValue);
    QTime readTime(const QString& key, const QTime& defaultValue);
    QDateTime readDateTime(const QString& key, const QDateTime& defaultValue);
    // The text of the first element of that name at any depth below this view's element, in document
    // order; the default when there is none or the view is not open for loading. Reports nothing.
    QString readAttribute(const QString& name, const QString& defaultValue);
    // A leading "*RELATIVE*" (any case) marks a path relative to the folder of the document's file.
    QString readFilePath(const QString& key, const QString& defaultValue);

private:
    static XML_File invalidView();
    void setError(const char* text, const QString& arg1 = QString(), const QString& arg2 = QString());
    void releaseDocument();
    bool checkOpenForLoading();
    XML_File childView(const QDomElement& element, const QString& childPath);
    XML_File createChild(const QString& name, bool checkName);
    // The direct child element that holds the named value; null when missing or not readable.
    QDomElement valueElement(const QString& key, bool reportMissing);
    void appendText(const QString& key, const QString& text);

    bool isRoot = true;
    bool openedForSaving = false;
    bool openedForLoading = false;
    bool valid = true;
    bool stringMode = false;
    bool checking = true;
    bool indexedLists = false;
    qint64 loadLimit = maxXmlDocumentBytes;
    QString error;
    QString loadReason;
    QString openedFileName;
    QString elementPath;
    QStringList childNames;
    QDomDocument document;
    QDomElement elementHandle;
    QHash<QString, QMap<int, QDomElement>> listCache;
};
