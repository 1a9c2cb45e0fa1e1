#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace domv::test {

// A stored message as a mail server delivers it: the header lines given, a
// plain text (or an HTML text) and attachments as base64 parts.
struct TestNachricht {
    QString von = QStringLiteral("Hans Meier <hans@example.org>");
    QString an = QStringLiteral("ich@example.org");
    QString cc, bcc;
    QString referenzen; // the References header, when set
    QString betreff = QStringLiteral("Ablesung");
    QDateTime datum = QDateTime(QDate(2011, 5, 10), QTime(9, 15));
    QString text = QStringLiteral("Guten Tag,\r\nanbei die Werte.");
    QString html;
    QList<std::pair<QString, QByteArray>> anhaenge;

    QByteArray roh() const
    {
        QByteArray k;
        k += "From: " + von.toUtf8() + "\r\nTo: " + an.toUtf8() + "\r\n";
        if (!cc.isEmpty())
            k += "Cc: " + cc.toUtf8() + "\r\n";
        if (!bcc.isEmpty())
            k += "Bcc: " + bcc.toUtf8() + "\r\n";
        if (!referenzen.isEmpty())
            k += "References: " + referenzen.toUtf8() + "\r\n";
        k += "Subject: " + betreff.toUtf8() + "\r\nDate: " + datum.toString(Qt::RFC2822Date).toUtf8()
            + "\r\nMessage-ID: <t1@example.org>\r\nMIME-Version: 1.0\r\n";
        const QByteArray typ = html.isEmpty() ? "text/plain" : "text/html";
        const QByteArray inhalt = (html.isEmpty() ? text : html).toUtf8();
        if (anhaenge.isEmpty())
            return k + "Content-Type: " + typ + "; charset=utf-8\r\n\r\n" + inhalt + "\r\n";
        k += "Content-Type: multipart/mixed; boundary=\"GRENZE\"\r\n\r\n--GRENZE\r\nContent-Type: " + typ
            + "; charset=utf-8\r\n\r\n" + inhalt + "\r\n";
        for (const auto& [name, daten] : anhaenge)
            k += "--GRENZE\r\nContent-Type: application/octet-stream; name=\"" + name.toUtf8()
                + "\"\r\nContent-Disposition: attachment; filename=\"" + name.toUtf8()
                + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + daten.toBase64() + "\r\n";
        return k + "--GRENZE--\r\n";
    }
};

}
