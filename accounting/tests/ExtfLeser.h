#pragma once
// Reads a file of the DATEV format the way an importer must take it, and says
// what breaks the format: lines ended by CR LF, Windows-1252, ";" between the
// fields, texts in double quotes with inner quotes doubled and no control
// characters, numbers of digits with a decimal comma, a header of 31 fields
// starting "EXTF", a line of column names and records of as many fields. The
// same reader parses the shared sample files and the program's own output.
#include "core/db/Win1252.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace domv::test {

struct ExtfDatei {
    struct Feld {
        QString wert;
        bool text = false; // written in quotes
    };
    using Zeile = QList<Feld>;
    Zeile kopf;
    QStringList spalten;
    QList<Zeile> saetze;
    QString fehler; // the first fault; empty when the file keeps the format

    // Header field nr (from 1).
    QString kopfwert(int nr) const { return kopf.value(nr - 1).wert; }
    // The field of the record in the column of that name.
    const Feld& feld(int satz, const QString& spalte) const
    {
        static const Feld leer;
        const qsizetype i = spalten.indexOf(spalte);
        return i < 0 ? leer : saetze.at(satz).at(i);
    }
    QString wert(int satz, const QString& spalte) const { return feld(satz, spalte).wert; }
};

inline ExtfDatei extfLesen(const QByteArray& bytes)
{
    ExtfDatei d;
    auto fehler = [&d](const QString& f) {
        if (d.fehler.isEmpty())
            d.fehler = f;
    };
    // Windows-1252 leaves five bytes without a character.
    for (const char c : bytes)
        if (QByteArrayView("\x81\x8D\x8F\x90\x9D").contains(c))
            fehler(QStringLiteral("Byte ohne Zeichen in Windows-1252"));
    if (!bytes.endsWith("\r\n"))
        fehler(QStringLiteral("letzte Zeile ohne CR LF"));
    QList<QByteArray> zeilen = bytes.split('\n');
    zeilen.removeLast();
    static const QRegularExpression zahl(QStringLiteral("^-?\\d*(,\\d+)?$"));
    QList<ExtfDatei::Zeile> alle;
    for (int nr = 0; nr < zeilen.size(); ++nr) {
        QByteArray z = zeilen[nr];
        if (!z.endsWith('\r') || z.chopped(1).contains('\r'))
            fehler(QStringLiteral("Zeile %1 endet nicht mit CR LF").arg(nr + 1));
        z.chop(1);
        const QString text = win1252::decode(z);
        ExtfDatei::Zeile felder;
        ExtfDatei::Feld f;
        bool inText = false, warText = false;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const QChar c = i < text.size() ? text[i] : QChar(u';');
            if (inText) {
                if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                    f.wert += c;
                    ++i;
                } else if (c == u'"') {
                    inText = false;
                    warText = true;
                } else if (i == text.size()) {
                    fehler(QStringLiteral("Zeile %1: Text ohne schließendes Anführungszeichen").arg(nr + 1));
                } else {
                    if (c.category() == QChar::Other_Control)
                        fehler(QStringLiteral("Zeile %1: Steuerzeichen in einem Text").arg(nr + 1));
                    f.wert += c;
                }
            } else if (c == u';') {
                f.text = warText;
                if (!f.text && nr != 1 && !zahl.match(f.wert).hasMatch())
                    fehler(QStringLiteral("Zeile %1: \"%2\" ist weder Text noch Zahl").arg(nr + 1).arg(f.wert));
                felder << f;
                f = {};
                warText = false;
            } else if (c == u'"' && f.wert.isEmpty() && !warText) {
                inText = true;
            } else if (warText || c == u'"') {
                fehler(QStringLiteral("Zeile %1: Anführungszeichen mitten im Feld").arg(nr + 1));
            } else {
                f.wert += c;
            }
        }
        alle << felder;
    }
    if (alle.size() < 2) {
        fehler(QStringLiteral("Kopf oder Spaltennamen fehlen"));
        return d;
    }
    d.kopf = alle[0];
    if (d.kopf.size() != 31)
        fehler(QStringLiteral("Kopf mit %1 Feldern").arg(d.kopf.size()));
    if (d.kopfwert(1) != QLatin1String("EXTF") || !d.kopf[0].text)
        fehler(QStringLiteral("Kopf beginnt nicht mit \"EXTF\""));
    for (const auto& s : alle[1])
        d.spalten << s.wert;
    for (int i = 2; i < alle.size(); ++i) {
        if (alle[i].size() != d.spalten.size())
            fehler(QStringLiteral("Zeile %1 hat %2 statt %3 Felder").arg(i + 1).arg(alle[i].size()).arg(d.spalten.size()));
        d.saetze << alle[i];
    }
    return d;
}

}
