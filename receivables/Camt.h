#pragma once
#include "receivables/MT940.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

// Reading of the bank statements that banks send in place of MT940, the ISO
// 20022 cash-management messages camt.053 (day statement), camt.052 (intraday
// report) and camt.054 (the items of a booking), in the versions 02, 04 and 08;
// the kind and version come from the document's namespace, never from the
// file's name; the XML is read through the format library (libxml2). Bank
// files often break their schema (elements out of order, a
// balance without its direction, an entry without a status): elements are found
// by name wherever they stand, and only what cannot be read at all is refused
// (damaged XML, an unknown message, an amount that is none or has more than two
// decimals), with a German text naming the file and the entry (MT940Fehler).
namespace Camt {

enum class Art {
    Bericht,   // camt.052, intraday
    Auszug,    // camt.053, the day statement
    Mitteilung // camt.054, the items of bookings
};

struct Fassung {
    Art art = Art::Auszug;
    int version = 0; // 2, 4, 8
    QString text() const; // "camt.053.001.08"
};
// The message of a namespace ("urn:iso:std:iso:20022:tech:xsd:camt.053.001.08");
// nothing for any other.
std::optional<Fassung> fassung(const QString& namensraum);
// The namespace of the document's root element, read only as far as that
// element; empty when the bytes are no XML up to there or it has none.
QString namensraum(const QByteArray& xml);

// An amount as camt writes it: digits with at most one decimal point, nothing
// else but blanks at the ends; decimals beyond the second only as zeros (8.850),
// at most 15 digits in all.
enum class Betrag { Gelesen, Fehlt, Ungueltig, ZuVieleStellen };
Betrag betragLesen(const QString& text, double& wert);

// The other party of a transaction (the debtor or the creditor, whichever is not
// the administered account).
struct Partei {
    QString name;
    QString iban;  // without blanks
    QString konto; // another account id (Othr/Id)
    QString bic;
    bool leer() const { return name.isEmpty() && iban.isEmpty() && konto.isEmpty(); }
};

// One transaction of an entry (TxDtls): what the MT940 ":86:" subfields give.
struct Posten {
    int zeile = 0;
    double betrag = 0.0;
    bool mitBetrag = false;
    QString sh;               // "S" or "H"
    QString endToEndId;       // without "NOTPROVIDED"
    QString mandat;           // MndtId
    QString glaeubigerId;     // the creditor's identifier
    QString bankReferenz;     // AcctSvcrRef
    Partei gegenseite;
    QString abwAuftraggeber;  // ultimate debtor
    QString abwEmpfaenger;    // ultimate creditor
    QStringList verwendungszweck; // every Ustrd, then the structured creditor references
    QString zusatz;           // AddtlTxInf
    QString prtryCode;        // BkTxCd/Prtry/Cd
    QString isoCode;          // domain/family/sub-family, "PMNT/RCDT/ESCT"
    QString rueckgabegrund;   // RtrInf/Rsn (AC01, MD06, ...)
    // The purpose as German banks write it into MT940: "EREF+... MREF+... CRED+...
    // SVWZ+text ABWA+..." when a reference is given, else the text.
    QString zweck() const;
};

// One entry (Ntry): one statement line.
struct Eintrag {
    int zeile = 0;       // of <Ntry> in the file
    int nummer = 0;      // in its statement, from 1
    double betrag = 0.0;
    QString sh;          // "S" money left the account, "H" money came in
    bool storno = false; // RvslInd: the reversal of an earlier entry, in the direction it has
    QString status;      // BOOK, PDNG, INFO; empty when the bank left it out
    QDate datum;         // booking date, else value date, else the statement's day
    QString bankReferenz;
    QString prtryCode, isoCode;
    QString zusatz;      // AddtlNtryInf
    int anzahl = 0;      // Btch/NbOfTxs
    QString sammlerReferenz; // Btch/PmtInfId, else Btch/MsgId
    QList<Posten> posten;
    // Booked as one entry for several transactions (a collection).
    bool sammelbuchung() const { return posten.size() > 1 || anzahl > 1; }
    // Booked, not only announced.
    bool gebucht() const { return status.isEmpty() || status == QLatin1String("BOOK"); }
    // The code of the MT940 ":86:" field: the German form "NTRF+166+..." of the
    // entry's or its first transaction's proprietary code; else the ISO code by
    // the German banks' table; else, for a return, 109 (debit) or 159 (credit); else 0.
    int gvc() const;
    // The posting text: AddtlNtryInf, else a single transaction's AddtlTxInf.
    QString buchungstext() const;
    // The return reason of the entry (its first transaction's).
    QString rueckgabegrund() const;
};

struct Saldo {
    QString art; // OPBD, PRCD, CLBD, ...
    double betrag = 0.0; // negative for a debit balance
    QDate datum;
};

// A statement (Stmt), report (Rpt) or notification (Ntfctn).
struct Auszug {
    int zeile = 0;
    QString id;
    QString nummer;     // ElctrncSeqNb, else LglSeqNb, else the id
    MT940::Konto konto; // from <Acct><Id><IBAN> (or Othr/Id)
    QList<Saldo> salden;
    QList<Eintrag> eintraege;
    // Opening (OPBD, else PRCD) and closing balance (CLBD).
    std::optional<Saldo> anfang() const;
    std::optional<Saldo> schluss() const;
};

struct Nachricht {
    Fassung fassung;
    QString name; // the file (and the member of an archive) for messages
    QList<Auszug> auszuege;
};

// Reads one document; name: the file for the messages. Throws MT940Fehler.
Nachricht lesen(const QByteArray& xml, const QString& name, int land);

// The ":86:" details of an entry for its statement line: code, posting text,
// purpose, name and account of the other party of a single transaction; a
// collective entry keeps no other party and its collection's reference. An empty
// purpose takes the posting text and the account as an MT940 field does.
MT940::Details details(const Eintrag& e, const Auszug& a, int land);

// The code the German banks give an ISO code (domain/family/sub-family), for a
// single and a collective entry and its direction; 0 when the table has none.
int gvcAusIso(const QString& isoCode, bool sammel, const QString& sh);

}
}
