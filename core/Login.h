#pragma once
#include <QList>
#include <QString>

namespace domv {

class Database;
class IniFile;

// Rules of the log-in, the password prompts and the administrator password,
// kept apart from the dialogs.
namespace Login {

inline const QString kMsgFalschesKennwort = QStringLiteral("Falsches Kennwort eingegeben. Bitte wiederholen.");
inline const QString kMsgFuenfMalFalsch =
    QStringLiteral("Sie haben das Kennwort 5x falsch eingegeben. Der Programmstart wird abgebrochen.");
inline const QString kMsgDreiMalFalsch = QStringLiteral("Kennwort 3x falsch eingegeben.");
inline const QString kMsgKeineVerwaltung = QStringLiteral(
    "Dieser Mitarbeiter ist noch keiner Verwaltung zugeordnet. Bitte wählen Sie einen anderen Mitarbeiter aus. "
    "Anmeldung nicht möglich.");
inline const QString kMsgKennwortLaenge =
    QStringLiteral("Bitte ein Kennwort von mindestens 4 und maximal 25 Zeichen eingeben.");
inline const QString kMsgKennwortUngleich =
    QStringLiteral("Eingaben stimmen nicht überein. Bitte beide Eingaben wiederholen.");
inline constexpr int kMaxKennwortLaenge = 25;

// One entry of the staff or administrator list.
struct Eintrag {
    int id = 0;
    QString text;
    QString kennwort; // stored value (verifier, or plain from an earlier version)
};

// "NAME VORNAME <LOGINNAME>" of every staff member, by name.
QList<Eintrag> mitarbeiterListe(Database& db);
// "VERWNAME <LOGINNAME>" of every administrator, by name.
QList<Eintrag> verwalterListe(Database& db);
// "VERWNAME VERWFIRMA" of the administrations a staff member may log in to.
QList<Eintrag> verwaltungenFuer(Database& db, int mitarbeiterId);
// Houses of an administrator (the house 0 not counted).
int objekteZaehlen(Database& db, int verwNr);
// The select objekteZaehlen runs, for a count on another thread.
QByteArray objekteZaehlenText(int verwNr);

// The lowest administrator number used by a house; stored as AKTVERWALTER.
int standardVerwalter(Database& db, IniFile& ini);
// The lowest staff id (-1 when there is none); stored as AKTMITARBEITER.
int standardMitarbeiter(Database& db, IniFile& ini);
// AKTVERWALTER of this PC when that administrator exists, else the standard one.
int letzterVerwalter(Database& db, IniFile& ini);
// AKTMITARBEITER of this PC when that staff member exists, else the standard one.
int letzterMitarbeiter(Database& db, IniFile& ini);

// Index of the entry with the id, else 0 (the first); -1 for an empty list.
int indexVon(const QList<Eintrag>& liste, int id);

// The wrong-password counter of the log-in dialog (five tries) and the
// password prompt (three tries).
class Versuche {
public:
    enum Ergebnis { Angenommen, Falsch, Abbruch };
    explicit Versuche(int grenze) : m_grenze(grenze) {}
    Ergebnis pruefen(const QString& eingabe, const QString& gespeichert);
    // The same count for a check made elsewhere (the key derivation on a thread).
    Ergebnis werten(bool passt);
    void zuruecksetzen() { m_falsch = 0; }
    int falsch() const { return m_falsch; }

private:
    int m_grenze;
    int m_falsch = 0;
};

// Check of a new password and its repetition.
enum class NeuesKennwort { Ok, Laenge, Ungleich };
NeuesKennwort neuesKennwortPruefen(const QString& erste, const QString& zweite);

// After a successful log-in with a plain password of an earlier version, the
// column is replaced by the protected form (table VERWALTER by NR or
// MITARBEITER by ID). Commits retaining.
void kennwortUmstellen(Database& db, bool mitarbeiter, int id, const QString& eingabe, const QString& gespeichert);
// Stores the protected form of a password (empty: none) for an administrator or
// a staff member. Commits retaining.
void kennwortSpeichern(Database& db, bool mitarbeiter, int id, const QString& kennwort);

// The administrator password of the installation (STATUS.CPPW), blanks removed.
QString adminKennwort(Database& db);
// Stores its protected form (blanks at both ends removed) and commits retaining.
void adminKennwortSpeichern(Database& db, const QString& kennwort);

}
}
