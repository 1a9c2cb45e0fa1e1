#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

// The files of the heating-cost exchange: their names, the dialogs that choose them
// and the writing of an export file. The edition (2.1 or 3.02) is read from the
// settings each time a name, title or filter is asked for, never kept.
class ArgeDatei {
public:
    using Uhr = std::function<QDateTime()>;

    static inline const QString kMsgErsetzen = QStringLiteral("Datei ist schon vorhanden ! Ersetzen ?");
    static inline const QString kTitelBK = QStringLiteral("B/K-Satz speichern unter :");
    static inline const QString kTitelML = QStringLiteral("M/L-Satz speichern unter :");
    static inline const QString kMsgGespeichert = QStringLiteral("Daten erfolgreich gespeichert.");

    // `uhr` gives the local time of the file stamps (the system clock when empty).
    explicit ArgeDatei(Uhr uhr = {});

    // The edition of the installation at this moment: true 3.02, false 2.1.
    static bool neuStd();

    // "yyyymmddhhnn" of the clock's present minute.
    QString zeitstempel() const;
    // Proposed names of the two export files: "ZAVORO" / "DTK302_" + stamp + ".DAT"
    // and "DTTECE" / "DTM302_" + stamp + ".DAT".
    QString nameBK() const;
    QString nameML() const;
    // The folder the save dialogs start in: the per-user folder + "Export".
    static QString exportOrdner();

    // Title and filter (Qt form) of the open dialogs of the import side.
    struct Dialog {
        QString titel;
        QString filter;
    };
    static Dialog aSaetzeOeffnen();
    static Dialog dSaetzeOeffnen();
    static Dialog wSaetzeOeffnen();

    // The bytes of a file: every line in Windows-1252 followed by CR LF, the last too.
    static QByteArray inhalt(const QStringList& zeilen);

    enum class Ergebnis { Geschrieben, NichtErsetzt, Fehler };
    // Writes the file in one piece. An existing file is replaced only after "Ja" to
    // the replace question; any other answer writes nothing. A failed write leaves
    // an old file as it was (Fehler, German text in *fehler).
    static Ergebnis schreiben(const QString& pfad, const QStringList& zeilen, QString* fehler = nullptr);

private:
    Uhr m_uhr;
};

}
