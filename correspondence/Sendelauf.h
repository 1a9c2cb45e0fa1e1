#pragma once
#include "core/report/ReportOutput.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace domv {

class Database;
class TSerienBrForm;
class TxDokument;

// The loop that sends a document or settlements to the chosen recipients, one
// message per recipient through TVars::SendEMail, with an evidence record per
// message sent. It stops at the first failure or when the user stops the
// progress window; the records of the messages sent before stay and are
// committed once after the loop.
namespace Sendelauf {

constexpr int kEMail = 18;
constexpr int kFax = 44;

// The merge cell a placeholder of the covering e-mail reads: its number less
// one (the placeholders carry merge position + 1), number 77 reading cell 77.
int platzhalterPosition(int nummer);
// The main text of a document as plain text, every merge field showing the text
// `wert` gives for its number.
QString textMitFeldern(const TxDokument& doc, const std::function<QString(int nummer)>& wert);

// The account of a recipients entry: from characters 6 to 13 of an entry
// "H001 B.001.00 …", else from characters 1 to 8 ("B.001.00 …"); 'B' gives
// tenant accounts 1xxxxx, another letter owner accounts 2xxxxx. 0 when unreadable.
int kontoAusEintrag(const QString& eintrag);
// The house of an entry "H001 …"; 0 for other entries.
int hausAusEintrag(const QString& eintrag);
// The (house, account) pairs of the entries "H001 B.001.00 …" that name both.
QVariantList kontenDerEintraege(const QStringList& eintraege);

// The links of a document's record by recipient kind: tenants and owners the
// entry's house and account; contacts the contact (the number beside the merge
// row) and the row's house when above 0; owner persons the person.
void verknuepfen(report::EvidenceRecord& r, int empfaengerArt, const QString& eintrag, const TSerienBrForm* form, int zeile);

// What goes to recipient i.
struct Posten {
    QString eintrag;
    QString adresse;
    QString betreff;
    QString text;
    QStringList anhaenge;
    report::EvidenceRecord nachweis;
};
using Versender = std::function<bool(const QString& betreff, const QString& text, const QStringList& an,
                                     const QStringList& anhaenge, int index, int anzahl)>;
struct Lauf {
    int ausgabeArt = kEMail;
    int anzahl = 0;
    bool nachweis = false;
    // Builds recipient i (0-based) just before it is sent.
    std::function<Posten(int i)> posten;
    // Default: TVars::SendEMail of the global state.
    Versender versender;
    // The progress text before "Empfänger i von n" ("E-Mail an ", "Fax an ");
    // empty: "Sende Empfänger", for faxes with "i von n".
    QString statusPraefix;
    // After each send, before its record: ok tells whether it went out (the
    // word processor writes the record's copy and removes the recipient's PDF).
    std::function<void(int i, bool ok, Posten& p)> nachSenden;
};
struct Ergebnis {
    bool ok = false;          // the last send succeeded
    int gesendet = 0;
    QStringList gesendete;    // the entries sent, in order
    bool abgebrochen = false; // stopped by the user
};
// Runs the loop with the progress window ("Sende Empfänger", for faxes
// "Sende Empfänger i von n"). The error texts are in TVars::MailFehlerListe.
Ergebnis ausfuehren(Database& db, const Lauf& lauf);

// A letter's covering text with the account's stored signature below it (once).
QString mitSignatur(const QString& text, const QString& signatur);

// After the loop: the fax success (only the recipients actually sent) or the
// failure with the mail server's texts.
QString faxErfolgText(const QStringList& gesendete, const QString& absender);
QString fehlerText(const QStringList& fehler);
void meldungZeigen(int ausgabeArt, const Ergebnis& e, const QString& absender);

}

}
