#include "tools/boxwright/BoxSetWriter.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace {

// The name and the four bounds of a nameStr, read from the right.
bool splitNameStr(const QString& text, BoxRecord& record)
{
    int end = text.size();
    for (int k = 3; k >= 0; --k) {
        const int cut = text.lastIndexOf(QLatin1Char(';'), end - 1);
        if (cut < 0)
            return false;
        bool ok = false;
        record.bounds[k] = text.mid(cut + 1, end - cut - 1).toInt(&ok);
        if (!ok)
            return false;
        end = cut;
    }
    record.fileName = text.left(end);
    return true;
}

}  // namespace

bool BoxSetWriter::read(const QString& documentPath, QVector<BoxRecord>& records, QString& error) const
{
    QFile file(documentPath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = documentPath + ":0: cannot be opened";
        return false;
    }
    QXmlStreamReader xml(&file);
    BoxRecord current;
    QString currentName;
    QString lastName;
    bool inElement = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef tag = xml.name();
            if (tag == QLatin1String("POIElement")) {
                inElement = true;
                current = BoxRecord();
                currentName.clear();
            } else if (inElement && tag == QLatin1String("type")) {
                current.type = xml.readElementText().toInt();
            } else if (inElement && tag == QLatin1String("upperVisibilityLimit")) {
                current.upperLimit = xml.readElementText().toInt();
            } else if (inElement && tag == QLatin1String("lowerVisibilityLimit")) {
                current.lowerLimit = xml.readElementText().toInt();
            } else if (inElement && tag == QLatin1String("name")) {
                currentName = xml.attributes().value(QLatin1String("nameStr")).toString();
                if (!splitNameStr(currentName, current)) {
                    error = documentPath + ':' + QString::number(xml.lineNumber()) +
                            ": nameStr without four bounds: " + currentName;
                    return false;
                }
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("POIElement")) {
            inElement = false;
            if (currentName.isEmpty()) {
                error = documentPath + ':' + QString::number(xml.lineNumber()) + ": POIElement without a name";
                return false;
            }
            // Four elements (one per corner) make one map part.
            if (currentName != lastName)
                records.push_back(current);
            lastName = currentName;
        }
    }
    if (xml.hasError()) {
        error = documentPath + ':' + QString::number(xml.lineNumber()) + ": " + xml.errorString();
        return false;
    }
    return true;
}

bool BoxSetWriter::write(const QString& targetPath, const QVector<BoxRecord>& records, QString& error) const
{
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly)) {
        error = targetPath + ":0: cannot be written";
        return false;
    }
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("KBBS", 4);
    out << qint32(1) << qint32(records.size());
    for (const BoxRecord& r : records) {
        const QByteArray name = r.fileName.toUtf8().left(65535);
        out << r.type << r.upperLimit << r.lowerLimit << r.bounds[0] << r.bounds[1] << r.bounds[2] << r.bounds[3]
            << quint16(name.size());
        out.writeRawData(name.constData(), name.size());
    }
    if (out.status() != QDataStream::Ok || !file.commit()) {
        error = targetPath + ":0: cannot be written";
        return false;
    }
    return true;
}

bool BoxSetWriter::convert(const QString& documentPath, const QString& targetPath, QString& error) const
{
    QVector<BoxRecord> records;
    return read(documentPath, records, error) && write(targetPath, records, error);
}
