#pragma once

#include <QMap>
#include <QString>

// The description of the current product: its values under their keys.
class Product {
public:
    QString value(const QString& key) const { return values.value(key); }
    void setValue(const QString& key, const QString& text) { values.insert(key, text); }

    // The coordinate system id of "COORDSYSTEM"; -1 when it is not one of the known system names.
    int coordSystem() const;
    // The zone of "GK_ZONE"; 0 when absent or not a number.
    int gkZone() const;

private:
    QMap<QString, QString> values;
};
