#pragma once
#include "core/SmtpVersand.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace domv {

class Database;
class Dataset;

// What the CRM's mail window does without its widgets: spreading the given
// recipients over its two entry lines and its table, composing the body of a new
// message, reply or forward, the type-ahead search over tenants, owners,
// contacts and accounts, and sending: one SMTP transaction for every To, Cc and
// Bcc, the message filed in "Gesendet" with its index line.
namespace MailEntwurf {

enum Art { An = 0, Cc = 1, Bcc = 2 };

struct Empfaenger {
    int art = An;
    QString email; // as typed or chosen: bare, or "Name <address>"
    bool operator==(const Empfaenger&) const = default;
};

// The window's header heights: with the recipient table, and only the two lines.
inline constexpr int kKopfMitTabelle = 184;
inline constexpr int kKopfOhneTabelle = 100;

// The given addresses spread in the order To, Cc, Bcc: a To address into the
// empty first line, else into the empty second line (with its kind), else into
// the table.
struct Verteilung {
    QString zeile1;
    QString zeile2;
    int zeile2Art = Cc;
    QList<Empfaenger> tabelle;
    int kopfHoehe = kKopfOhneTabelle;
};
Verteilung verteilen(const QStringList& an, const QStringList& cc, const QStringList& bcc);

// "  An:", "  Cc:", "  Bcc:" of the table's kind column.
QString artText(int art);

// The body the editor starts with. kopf: the quote header ("Am …" a reply,
// "Original-Nachricht …" a forward, empty a new message); html and text the
// quoted message's bodies; signatur the account's (HTML); schrift the e-mail font.
struct KoerperOptionen {
    QString schrift = QStringLiteral("Calibri");
    QString signatur;
    bool autoSignatur = true;
    bool zitieren = true; // quote a plain-text message in a reply
};
QString koerper(const QString& kopf, const QString& html, const QString& text, const KoerperOptionen& o);
// The signature block "<div><font face="F">S</font></div>"; a quick text goes
// in the same way.
QString signaturBlock(const QString& schrift, const QString& inhalt);

// ---- Type-ahead ------------------------------------------------------------------
// The pattern of a typed text: its first 28 characters, upper-cased; longer than
// two characters "%text%", else "text%".
QString suchMuster(const QString& text);
struct Treffer {
    QString name, vorname, email, strOrt;
    int typ = 0; // 1 tenant, 2 owner, 3 contact, 4 account
    QString text; // "Vorname Name <address>", trimmed
};
// Tenants, owners and contacts whose address, or whose name (with an address),
// matches the pattern of text, and the accounts whose address does; by name.
QList<Treffer> adressenSuchen(Database& db, const QString& text);
// " Bew.", " Eig.", " Kontakt" or empty.
QString typText(int typ);

// ---- Sending ---------------------------------------------------------------------
struct Auftrag {
    SmtpKonto konto;          // the chosen account; its absender is ignored
    QString absenderText;     // the sender choice's text ("Name <address>")
    QList<Empfaenger> empfaenger;
    QString betreff;
    QString html;
    QString text;             // the editor's plain text, sent beside the HTML
    QStringList anhaenge;
    QString antwortAuf;       // a reply: the answered message's ID and References
    QStringList referenzen;
    QString mailOrdner;       // the staff member's mail root
    int mitarbeiterId = 0;
    int vorgangId = -1;
};

// The account row of the staff member's account table as the connection's settings
// (the password opened for the connection).
SmtpKonto kontoAusZeile(const Dataset& konten);

// "wh", the staff ID, "yyMMdd_HHmmsszzz" and the fixed domain part.
QString messageId(int mitarbeiterId, const QDateTime& jetzt);

struct Ergebnis {
    bool gesendet = false;
    QStringList fehler;
    QString datei;    // the file in "Gesendet" (kept only when sent)
    QString msgId;
    bool abgebrochen = false;
};
// Hooks of the transfer: beginn gets the size of the filed message before the
// connection is made; fortschritt the bytes written, false breaks off.
struct Rueckmeldung {
    std::function<void(qint64 gesamt)> beginn;
    std::function<bool(qint64 geschrieben)> fortschritt;
};
// Checks the sender and the attachments, files the message in "Gesendet" and sends
// it in one transaction to all recipients; the index line follows only a
// successful transfer, and a failed transfer takes its file away again.
Ergebnis senden(const Auftrag& a, const Rueckmeldung& r = {}, const QDateTime& jetzt = QDateTime::currentDateTime());

inline const QString kMsgKeinAbsender = QStringLiteral("Die E-Mail-Adresse des Absenders ist nicht angegeben!");
inline const QString kMsgAbbruch = QStringLiteral("Abbruch durch Anwender.");
inline const QString kKeinBetreff = QStringLiteral("<kein Betreff>");
QString anhangFehltText(const QString& pfad);

}
}
