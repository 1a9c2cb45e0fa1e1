#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;

// The contacts import from the staff member's address book (CardDAV) or a vCard
// file into LIEFERAN (no widgets): one row per card with the fields the import
// takes, marked new or already a contact by LIEFERAN.ENTRYID, the number kept for
// the card's UID.
class KontakteImport {
public:
    // One property of a card: name (upper case, group dropped), its parameters
    // (TYPE values upper case, also vCard 2.1's bare ones) and its value unescaped.
    struct Eigenschaft {
        QString name;
        QStringList typen;
        bool bevorzugt = false;
        QStringList teile; // the value split at ";" (N, ADR, ORG), each unescaped
        QString wert;      // the whole value unescaped
    };
    using Karte = QList<Eigenschaft>;
    // The cards of a vCard text (2.1, 3.0, 4.0): lines unfolded, quoted-printable and
    // the CHARSET of 2.1 read, escapes resolved.
    static QList<Karte> kartenLesen(const QByteArray& vcf);

    // The working row (widths as LIEFERAN takes them).
    struct Zeile {
        int status = 1; // 1 new, 0 already a contact
        QString name, vorname, firma, kategorie, strasse, plz, ort, tel1, tel2, mobil, email, zusatz, land, internet,
            anrede, fax;
        int entryId = 0;
    };
    static Zeile zeile(const Karte& karte);
    // The number kept for a card's UID: its last eight hexadecimal digits read as a
    // 32-bit number; a UID that does not end so (or is missing) gets a number made
    // from the whole text, never 0.
    static int entryId(const QString& uid);
    static int HexToInt(const QString& text);

    // The rows of the cards with their STATUS.
    static QList<Zeile> laden(Database& db, const QList<Karte>& karten);
    static bool IstVorhanden(Database& db, int entryId);
    // Updates the contact of each row's ENTRYID or adds one (new KNR), with the
    // values that are not empty; a contact that cannot be written is skipped. One
    // commit at the end; the number written. With telephony on the phone numbers
    // reach TAPITEL as the contact editor writes them.
    static int importieren(Database& db, const QList<Zeile>& zeilen, bool telefonie);

    static const QString kMsgFertig;
    static const QString kMsgNichtsMarkiert;
};

}
