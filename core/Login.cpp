/*
 * Supplies the login with its lists of employees and administrators, the preselected entry, the
 * check of passwords and their storage. The lists come from the database through lesen, while the
 * last choice is kept in the settings file and verified against the database before it is used.
 * Passwords are compared and protected by Kennwort; a stored one that is still plain text can be
 * replaced by its protected form once the user has typed it correctly.
 */
#include "core/Login.h"
#include "core/IniFile.h"
#include "core/Passwords.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv::Login {
namespace {
const QString kV = QStringLiteral("Voreinstellungen");

// Runs one select and turns each row into an entry through zeile, keeping the order of the SQL. No
// rows give an empty list.
QList<Eintrag> lesen(Database& db, const QString& sql, const SqlParams& params,
                     const std::function<Eintrag(Query&)>& zeile)
{
    QList<Eintrag> out;
    Query q(db, sql);
    q.bind(params);
    q.exec();
    while (q.next())
        out << zeile(q);
    return out;
}

QString txt(Query& q, const char* f)
{
    return q.value(QString::fromLatin1(f)).toString();
}
}

QList<Eintrag> mitarbeiterListe(Database& db)
{
    // The stored password travels with the entry, trimmed of surrounding blanks, so it can be
    // checked without another query.
    return lesen(db, QStringLiteral("select ID, NAME, VORNAME, CPPW, LOGINNAME from mitarbeiter order by NAME"), {},
                 [](Query& q) {
                     return Eintrag{q.value(QStringLiteral("ID")).toInt(),
                                    txt(q, "NAME") + u' ' + txt(q, "VORNAME") + QStringLiteral(" <") + txt(q, "LOGINNAME")
                                        + u'>',
                                    txt(q, "CPPW").trimmed()};
                 });
}

QList<Eintrag> verwalterListe(Database& db)
{
    return lesen(db, QStringLiteral("select NR, VERWNAME, CPPW, LOGINNAME from verwalter order by VERWNAME"), {},
                 [](Query& q) {
                     return Eintrag{q.value(QStringLiteral("NR")).toInt(),
                                    txt(q, "VERWNAME") + QStringLiteral(" <") + txt(q, "LOGINNAME") + u'>',
                                    txt(q, "CPPW").trimmed()};
                 });
}

QList<Eintrag> verwaltungenFuer(Database& db, int mitarbeiterId)
{
    // Only the administrators linked to this employee in verw_mitarbeiter; the third field stays
    // empty, as no password is selected here.
    return lesen(db,
                 QStringLiteral("select NR, VERWNAME, VERWFIRMA from verwalter where NR in (select verw_id from "
                                "verw_mitarbeiter where mitarbeiter_id=:mid) order by verwname"),
                 {{QStringLiteral("mid"), mitarbeiterId}}, [](Query& q) {
                     return Eintrag{q.value(QStringLiteral("NR")).toInt(), txt(q, "VERWNAME") + u' ' + txt(q, "VERWFIRMA"),
                                    {}};
                 });
}

QByteArray objekteZaehlenText(int verwNr)
{
    // The number is written into the text: a whole number, nothing else.
    return QByteArrayLiteral("select count(onr) as anz from objekte where verwnr=") + QByteArray::number(verwNr)
        + QByteArrayLiteral(" and ONR<>0");
}

int objekteZaehlen(Database& db, int verwNr)
{
    return db.scalar(QString::fromLatin1(objekteZaehlenText(verwNr))).toInt();
}

// Chooses from objekte and not from verwalter, so the result is a number that objects refer to. It
// is written to the settings at once, where letzterVerwalter finds it next time.
int standardVerwalter(Database& db, IniFile& ini)
{
    const int nr = db.scalar(QStringLiteral("select min(verwnr) as verwnr from objekte")).toInt();
    ini.writeInteger(kV, QStringLiteral("AKTVERWALTER"), nr);
    return nr;
}

int standardMitarbeiter(Database& db, IniFile& ini)
{
    Query q(db, QStringLiteral("select min(id) as id, count(*) as anz from mitarbeiter"));
    q.exec();
    int id = -1;
    // An aggregate without grouping returns one row even for an empty table, so the count and not
    // next() tells whether there are employees. Without one, -1 is stored and returned.
    if (q.next() && q.value(QStringLiteral("anz")).toInt() > 0)
        id = q.value(QStringLiteral("id")).toInt();
    ini.writeInteger(kV, QStringLiteral("AKTMITARBEITER"), id);
    return id;
}

int letzterVerwalter(Database& db, IniFile& ini)
{
    const int nr = ini.readInteger(kV, QStringLiteral("AKTVERWALTER"), -1);
    // -1 stands for no stored choice. A stored number is looked up first because its row may have
    // been deleted since; then the default takes its place and overwrites the setting.
    if (nr != -1
        && !db.scalar(QStringLiteral("select NR from verwalter where nr=:inr"), {{QStringLiteral("inr"), nr}}).isNull())
        return nr;
    return standardVerwalter(db, ini);
}

int letzterMitarbeiter(Database& db, IniFile& ini)
{
    const int id = ini.readInteger(kV, QStringLiteral("AKTMITARBEITER"), -1);
    if (id != -1
        && !db.scalar(QStringLiteral("select ID from mitarbeiter where ID=:id"), {{QStringLiteral("id"), id}}).isNull())
        return id;
    return standardMitarbeiter(db, ini);
}

// An id that is not in the list gives the first entry, so a filled list has a selection; -1 is
// returned only for an empty one.
int indexVon(const QList<Eintrag>& liste, int id)
{
    if (liste.isEmpty())
        return -1;
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i].id == id)
            return i;
    return 0;
}

Versuche::Ergebnis Versuche::pruefen(const QString& eingabe, const QString& gespeichert)
{
    return werten(Kennwort::pruefen(eingabe, gespeichert));
}

// Counts wrong entries over the life of the object, and a correct one does not reset the count.
// With m_grenze at 3, the first two misses give Falsch and the third gives Abbruch.
Versuche::Ergebnis Versuche::werten(bool passt)
{
    if (passt)
        return Angenommen;
    ++m_falsch;
    return m_falsch >= m_grenze ? Abbruch : Falsch;
}

// Length is tested before equality, so "abc" typed twice reports Laenge. Testing the first input
// is enough, since the second must equal it to pass.
NeuesKennwort neuesKennwortPruefen(const QString& erste, const QString& zweite)
{
    if (erste.size() < 4 || erste.size() > kMaxKennwortLaenge)
        return NeuesKennwort::Laenge;
    if (erste != zweite)
        return NeuesKennwort::Ungleich;
    return NeuesKennwort::Ok;
}

void kennwortSpeichern(Database& db, bool mitarbeiter, int id, const QString& kennwort)
{
    // An empty password bypasses schuetzen and is stored as empty text, which kennwortUmstellen
    // recognises as nothing to convert.
    const QVariant wert = kennwort.isEmpty() ? QVariant(QString()) : QVariant(Kennwort::schuetzen(kennwort));
    UnitOfWork uow(db);
    // The two tables name their key column differently, ID and NR; both statements bind it as :ID
    // and so share one parameter list.
    db.execute(mitarbeiter ? QStringLiteral("update mitarbeiter set CPPW=:PW where ID=:ID")
                           : QStringLiteral("update verwalter set CPPW=:PW where NR=:ID"),
               {{QStringLiteral("PW"), wert}, {QStringLiteral("ID"), id}});
    uow.commit();
}

// Converts a plain stored password and does nothing if it is empty, already protected or different
// from the input. The comparison is exact, including case, so a mistyped input does not replace
// the stored value.
void kennwortUmstellen(Database& db, bool mitarbeiter, int id, const QString& eingabe, const QString& gespeichert)
{
    if (gespeichert.isEmpty() || Kennwort::istGeschuetzt(gespeichert) || eingabe != gespeichert)
        return;
    kennwortSpeichern(db, mitarbeiter, id, eingabe);
}

QString adminKennwort(Database& db)
{
    return db.scalar(QStringLiteral("select CPPW from status where NR=1")).toString().trimmed();
}

// Trims before protecting, because blanks can no longer be taken off the plain text afterwards.
// The update touches the row NR=1 that adminKennwort reads.
void adminKennwortSpeichern(Database& db, const QString& kennwort)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update status set CPPW=:PW where NR=1"),
               {{QStringLiteral("PW"), Kennwort::schuetzen(kennwort.trimmed())}});
    uow.commit();
}

}
