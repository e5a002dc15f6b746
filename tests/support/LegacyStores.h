#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace varnhold::test {

// An old shop's Access store from tests/data/legacy (see the README there).
inline QString LegacyStore(const QString& name) {
    return QStringLiteral(VARNHOLD_TEST_DATA_DIR "/legacy/") + name;
}

// Every table of data1-small.mdb with its records in the file's order, NULL as "∅" (as
// QueryFile shows it).
inline std::map<QString, std::vector<QStringList>> ExpectedSmallStore() {
    QFile file(LegacyStore(QStringLiteral("expected-small.json")));
    file.open(QIODevice::ReadOnly);
    std::map<QString, std::vector<QStringList>> tables;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto table = object.begin(); table != object.end(); ++table) {
        std::vector<QStringList>& rows = tables[table.key()];
        for (const QJsonValue& record : table.value().toArray()) {
            QStringList row;
            for (const QJsonValue& value : record.toArray()) {
                row << (value.isNull() ? QStringLiteral("∅") : value.toString());
            }
            rows.push_back(row);
        }
    }
    return tables;
}

inline QByteArray FileDigest(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

}  // namespace varnhold::test
