#pragma once
#include <QByteArray>
#include <QString>

// The database speaks WIN1252; the program holds UTF-16. Characters without a
// WIN1252 code become '?', as the client library would do on its own.
namespace domv::win1252 {
QByteArray encode(QStringView text);
// Reuses the buffer of out (for hot loops).
void encodeInto(QStringView text, QByteArray& out);
QString decode(const char* data, qsizetype size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }
}
