#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

// The local mail store of a staff member: below the mail root one folder per
// mailbox, each with its messages as "<id>.msg" and the index "email_index.dbi";
// "Posteingang/email_gesindex.dbi" lists the ids of every message ever fetched.
namespace MailStore {

inline const QString kIndexDatei = QStringLiteral("email_index.dbi");
inline const QString kGesIndexDatei = QStringLiteral("email_gesindex.dbi");
inline const QString kPosteingang = QStringLiteral("Posteingang");
inline const QString kGesendet = QStringLiteral("Gesendet");
inline const QString kPapierkorb = QStringLiteral("Papierkorb");

// The folder's index: a TAB-separated WIN1252 text file with CR LF line ends, a
// header line of column names and one line per message. Values are kept as the
// text the file holds; an empty text is NULL.
class Index {
public:
    // The columns in file order.
    static const QStringList& spalten();

    // A missing file gives an empty index. Header names are matched without
    // regard to case; an unknown name's values are ignored; a short line leaves
    // the missing columns empty.
    void laden(const QString& datei);
    // Writes the header and every row, replacing the file; false when it cannot be written.
    bool speichern(const QString& datei) const;

    int anzahl() const { return int(m_zeilen.size()); }
    // The header line, and one row as its line, as the file holds them.
    static QString kopfzeile();
    QString zeilenText(int zeile) const;
    QString wert(int zeile, const QString& spalte) const;
    void setzen(int zeile, const QString& spalte, const QString& wert);
    // Appends an empty row; its index.
    int anfuegen();
    void entfernen(int zeile);

private:
    QList<QStringList> m_zeilen; // one value per column of spalten()
};

// The fetched-id list: one id per line.
QStringList gesIndexLaden(const QString& datei);
bool gesIndexSpeichern(const QString& datei, const QStringList& ids);

// Appends index lines (TAB-separated, in the column order of spalten()) to the
// index file of a folder that is not loaded; a missing file starts with the
// header line. A line already present (compared without regard to case) is not
// added again. False when the file cannot be written.
bool IndexZeilenAnfuegen(const QString& indexDatei, const QStringList& zeilen);
// One row of an index as its line: TAB replaced by a blank, texts cut to 255.
QString indexZeile(const QStringList& werte);

// The index line of a message just sent (filed in "Gesendet"): sent now
// ("dd.mm.yyyy hh:nn"), read, sender and recipients as given, size in KB, flag
// 1, the staff member, the id, no category, the case (none for -1).
QString gesendetZeile(const QString& betreff, const QString& von, const QStringList& an, qint64 groesseKB,
                      int anhaenge, const QString& msgId, int mitarbeiterId, int vorgangId,
                      const QDateTime& jetzt = QDateTime::currentDateTime());

// Date-times of an index: "dd.mm.yyyy hh:nn:ss", the time left out at midnight.
// Reading also takes the form without seconds and a bare date.
QString datumText(const QDateTime& d);
QDateTime datumLesen(const QString& text);

// GROESSE of a message file: its bytes in KB, rounded to the nearest, halves to even.
qint64 groesseKB(qint64 bytes);

// The file name (without ".msg") of a Message-ID: "<", ">", "/", "\", ":",
// "*", the double quote and "|" removed, nothing else changed. Empty when the
// result is no usable file name (empty, "." or "..", a control character, or
// longer than 200 bytes); the caller then takes ersatzId().
QString MsgIdToFileName(const QString& messageId);
// A stable id for a message without usable Message-ID: made from a hash of its
// header block, so that the same message on the server gets the same id.
QString ersatzId(const QByteArray& nachricht);

// Message files "<id>.msg": the message with CR LF line ends, every line that
// starts with "." doubled, and a final line holding a single ".". Written under a
// temporary name, flushed and renamed, owner-only. Reading takes files with and
// without the end line: with it, doubled dots are undone; without it, the file
// is taken as it is.
bool nachrichtSpeichern(const QString& datei, const QByteArray& nachricht);
QByteArray nachrichtLaden(const QString& datei, bool* ok = nullptr);

// The CRM header lines "X-DOMVIRA-CRM-<name>" of a message (name matched without
// regard to case). Setting replaces an existing line with a value as
// "<full name>: <value>", else appends "<full name>:<value>" to the header block.
inline const QByteArray kCrmHeader = QByteArrayLiteral("X-DOMVIRA-CRM-");
void crmHeaderSetzen(QByteArray& nachricht, const QString& name, int wert);
// The trimmed text after the first colon; empty when the header is missing.
QString crmHeaderLesen(const QByteArray& nachricht, const QString& name);
// Removes every CRM header line (a fetched message must not bring its own).
void crmHeaderEntfernen(QByteArray& nachricht);

// What the index needs of a message, read with GMime: the Date header, the
// decoded subject, the sender as display text and as bare address, the To
// addresses joined with ", ", the Message-ID and the number of attachments.
struct Kopf {
    QDateTime datum;
    QString betreff;
    QString von;
    QString vonAdresse;
    QString an;
    QString messageId;
    int anhaenge = 0;
    bool gelesen = false; // false when the text is no message at all
};
Kopf kopfLesen(const QByteArray& nachricht);

// A message for reading: its header texts, the first plain and the first HTML
// text part (decoded to text), and the attachments with their decoded bytes.
struct Anhang {
    QString name;
    QByteArray daten;
};
struct Inhalt {
    QString von, an, cc, bcc, betreff;
    // The single addresses as display texts, and the sender's display name.
    QStringList vonListe, anListe, ccListe, bccListe;
    QString vonName;
    QDateTime datum;
    // Its Message-ID and References (without angle brackets), which a reply continues.
    QString messageId;
    QStringList referenzen;
    QString text, html;
    QList<Anhang> anhaenge;
    bool gelesen = false; // false when the text is no message at all
};
Inhalt inhaltLesen(const QByteArray& nachricht);

// The folder of a relative path below the mail root, ending in "/". Both may
// use "\\" or "/" as separator (an EMAILPFAD stored with a final backslash).
QString ordnerPfad(const QString& wurzel, const QString& relativ = {});

// A folder of the store: its name, its relative path ("Posteingang/Mieter")
// and its level (0 top, 1 and 2 below; deeper folders are not part of the tree).
struct Ordner {
    QString name;
    QString pfad;
    int ebene = 0;
};
// The folder name behind a caption of the folder tree: a top-level caption that
// begins with "Posteingang" or "Papierkorb" (they carry a count, "Posteingang (3)")
// stands for that folder; every other caption is the folder's name.
QString ordnerName(const QString& beschriftung, int ebene);

// The folder tree: "Posteingang", "Entwürfe", "Gesendet", "Papierkorb",
// "Postausgang" where they exist, then the other top-level folders by name;
// each followed by its subfolders.
QList<Ordner> ordnerBaum(const QString& wurzel);

// Creates "Posteingang", "Gesendet" and "Papierkorb" below an existing mail root
// where they are missing; throws std::runtime_error with the folder's path when
// one cannot be created. An empty or missing root is left alone.
void standardOrdnerAnlegen(const QString& wurzel);

}
}
