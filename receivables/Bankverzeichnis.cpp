/*
 * Loads the bank directory from a text file into ONLBBLZ and uses it to fill in missing BICs and
 * IBANs in the tables that hold bank connections. For the import, the file is decoded, split into
 * lines and reduced to loadable, distinct entries; their number, compared with the rows in the
 * table, decides whether an import is needed. The completion reads the directory into memory once
 * and then walks each table in its own unit of work. Both runs report through the optional
 * callbacks of Fortschritt.
 */
#include "receivables/Bankverzeichnis.h"
#include "core/BankIdent.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <vector>

Q_LOGGING_CATEGORY(lcBankverzeichnis, "domv.bankverzeichnis")

static void mitgeliefertesVerzeichnis()
{
    // The macro declares a function of the resource system and therefore has to be used outside
    // any namespace, which is why this helper stands before the namespace opens.
    Q_INIT_RESOURCE(Bankverzeichnis);
}

namespace domv::Bankverzeichnis {

// A file in the user's data folder takes precedence over the built-in one. The name is appended to
// the path as it is, without adding a separator. An empty path is excluded, since the bare name
// would be looked for in the working directory.
QString datei(const QString& userDatenPfad)
{
    const QString eigene = userDatenPfad + kDateiName;
    if (!userDatenPfad.isEmpty() && QFileInfo::exists(eigene))
        return eigene;
    // The resource has to be registered before its path is handed out, or the file may not be
    // found under it.
    mitgeliefertesVerzeichnis();
    return kMitgeliefert;
}

namespace {

// Identifies an entry by country and bank code, for example "1;12345678"; the same bank code in
// two countries gives two entries.
QString schluessel(const Eintrag& e) { return QString::number(e.land) + u';' + e.blz; }

// Calls beenden() when the run ends, also by an exception.
struct Abschluss {
    // Only a reference: the Fortschritt has to outlive this object, as the parameter of both
    // callers does.
    const Fortschritt& f;
    ~Abschluss()
    {
        if (f.beenden)
            f.beenden();
    }
};

void schritt(const Fortschritt& f)
{
    if (f.schritt)
        f.schritt();
}

// The bank connections of one table as the completion walks them. All names are
// fixed texts of this file.
struct Tabelle {
    const char* name;
    const char* bic;
    const char* blz;
    const char* schluessel1;
    const char* schluessel2; // empty: one key column
    const char* konto;       // empty: no account and no IBAN
    const char* iban;
};

const std::vector<Tabelle>& tabellen()
{
    // AUFTRAG stands here twice because each order holds two bank connections, and BANKORT has no
    // account. Columns that do not exist are empty texts and not null pointers, since the code
    // tests their first character.
    static const std::vector<Tabelle> t = {
        {"BANKEN", "BIC", "BLZ", "NR", "", "KONTO", "IBAN"},
        {"BEWOHNER", "BBIC", "BBLZ", "ONR", "KNR", "BKONTO", "BIBAN"},
        {"EIGADR", "EBIC", "EBLZ", "EIGNR", "", "EKONTO", "EIBAN"},
        {"LIEFERAN", "BIC", "BLZ", "KNR", "", "KONTO", "IBAN"},
        {"AUFTRAG", "EMPFBIC", "EMPFBLZ", "ANR", "", "EMPFKONTO", "EMPFIBAN"},
        {"AUFTRAG", "AGEBERBIC", "AGEBERBLZ", "ANR", "", "AGEBERKONTO", "AGEBERIBAN"},
        {"VERWALTER", "BIC", "BLZ", "NR", "", "KONTO", "IBAN"},
        {"BANKORT", "BIC", "BLZ", "BANK", "", "", ""},
    };
    return t;
}

// The directory in memory for a run over many rows: BIC and country by the
// number of the bank code, as the look-up by bank code compares them, and the
// country by BIC. The first row of the lowest country wins, as in the look-ups.
struct Verzeichnis {
    struct Bank {
        QString bic;
        int land = 0;
    };
    QHash<qint64, Bank> nachBlz;
    QHash<QString, int> landNachBic;

    explicit Verzeichnis(Database& db)
    {
        // The order decides which entry wins: the maps keep the first row they meet, so with the
        // same bank code in countries 1 and 2 the one of country 1 stays.
        Query q(db, QStringLiteral("select LAND, BLZ, BIC from ONLBBLZ order by LAND, BLZ"));
        q.exec();
        while (q.next()) {
            const int land = q.value(0).toInt();
            const QString bic = q.value(2).toString().trimmed();
            bool ok = false;
            // Compared as a number, so "00123" and "123" meet in one entry. A code that gives no
            // number is left out here, but its BIC can still tell the country below.
            const qint64 nr = BankIdent::Ziffern(q.value(1).toString()).toLongLong(&ok);
            if (ok && !nachBlz.contains(nr))
                nachBlz.insert(nr, {bic, land});
            if (!bic.isEmpty() && !landNachBic.contains(bic))
                landNachBic.insert(bic, land);
        }
    }

    // Null for a code without a number or one not in the directory. The pointer leads into the
    // hash and stays valid because the hash is not changed after construction.
    const Bank* finden(const QString& blz) const
    {
        bool ok = false;
        const qint64 nr = BankIdent::Ziffern(blz).toLongLong(&ok);
        if (!ok)
            return nullptr;
        auto it = nachBlz.constFind(nr);
        return it == nachBlz.constEnd() ? nullptr : &*it;
    }

    // The BIC decides first, the bank code only when the BIC is empty or unknown; 0 means that
    // neither gave a country.
    int land(const QString& bic, const QString& blz) const
    {
        if (!bic.isEmpty()) {
            auto it = landNachBic.constFind(bic);
            if (it != landNachBic.constEnd())
                return *it;
        }
        const Bank* b = finden(blz);
        return b ? b->land : 0;
    }
};

// The order of the columns is fixed: keys, bank code, BIC, then account and IBAN if the table has
// them. BankverbindungenErgaenzen() reads them by position, so both have to change together.
QString spalten(const Tabelle& t)
{
    QString s = QLatin1String(t.schluessel1);
    if (*t.schluessel2)
        s += QStringLiteral(", ") + QLatin1String(t.schluessel2);
    s += QStringLiteral(", ") + QLatin1String(t.blz) + QStringLiteral(", ") + QLatin1String(t.bic);
    if (*t.konto)
        s += QStringLiteral(", ") + QLatin1String(t.konto) + QStringLiteral(", ") + QLatin1String(t.iban);
    return s;
}

// The two passes of one table in one walk: an empty BIC from the directory, then
// an empty IBAN from bank code, BIC and account. Rows are read first and written
// afterwards, so that no cursor is open while the table changes.
void BankverbindungenErgaenzen(Database& db, const Tabelle& t, const Verzeichnis& v, const Fortschritt& f)
{
    struct Aenderung {
        QVariant key1, key2;
        QString bic, iban;
    };
    std::vector<Aenderung> aenderungen;
    {
        Query q(db, QStringLiteral("select %1 from %2 where %3 is not null")
                        .arg(spalten(t), QLatin1String(t.name), QLatin1String(t.blz)));
        q.exec();
        // Position of the bank code, right after the keys. BEWOHNER has two keys and so reads bank
        // code, BIC, account and IBAN at 2, 3, 4 and 5; BANKEN reads them at 1 to 4.
        const int k = *t.schluessel2 ? 2 : 1;
        while (q.next()) {
            const QString blz = q.value(k).toString().trimmed();
            const QString bicAlt = q.value(k + 1).toString().trimmed();
            const QString konto = *t.konto ? q.value(k + 2).toString().trimmed() : QString();
            const QString ibanAlt = *t.konto ? q.value(k + 3).toString().trimmed() : QString();
            // One step for the bank code and one more for a filled account, taken before the empty
            // bank code is skipped, so that such rows move the progress too.
            schritt(f);
            if (!konto.isEmpty())
                schritt(f);
            if (blz.isEmpty())
                continue;
            QString bic = bicAlt;
            if (bic.isEmpty())
                if (const Verzeichnis::Bank* b = v.finden(blz))
                    bic = b->bic;
            // Comes after the BIC because a BIC just found helps to determine the country. An IBAN
            // already stored is not recalculated.
            QString iban = ibanAlt;
            if (*t.konto && iban.isEmpty() && !konto.isEmpty())
                BankIdent::IBANAusLand(v.land(bic, blz), blz, konto, iban);
            // Only rows that gained something are written later; a second run over completed data
            // has nothing to update.
            if (bic != bicAlt || iban != ibanAlt)
                aenderungen.push_back({q.value(0), k == 2 ? q.value(1) : QVariant(), bic, iban});
        }
    }
    if (aenderungen.empty())
        return;
    QString sql = QStringLiteral("update %1 set %2 =:BIC").arg(QLatin1String(t.name), QLatin1String(t.bic));
    if (*t.konto)
        sql += QStringLiteral(", %1 =:IBAN").arg(QLatin1String(t.iban));
    sql += QStringLiteral(" where %1 =:SKEY1").arg(QLatin1String(t.schluessel1));
    if (*t.schluessel2)
        sql += QStringLiteral(" and %1 = :SKEY2").arg(QLatin1String(t.schluessel2));
    Query u(db, sql);
    for (const Aenderung& a : aenderungen) {
        // Both columns are written even if only one was filled in; the other gets back the value
        // read, trimmed, and an empty one becomes null.
        u.bind(QStringLiteral("BIC"), a.bic.isEmpty() ? QVariant() : QVariant(a.bic));
        if (*t.konto)
            u.bind(QStringLiteral("IBAN"), a.iban.isEmpty() ? QVariant() : QVariant(a.iban));
        u.bind(QStringLiteral("SKEY1"), a.key1);
        // The conditions for binding mirror those that built the statement, so only parameters it
        // contains are bound.
        if (*t.schluessel2)
            u.bind(QStringLiteral("SKEY2"), a.key2);
        u.exec();
    }
}

} // namespace

bool zeileLesen(const QString& zeile, Eintrag& e)
{
    // Expects bank code, country, BIC and name. In "12345678;1;ABCDDEFF;Bank; Nord" the separators
    // are found at 8, 10 and 19, and the rest, "Bank; Nord", is the name: further semicolons
    // belong to it. The entry is filled only after all checks, so a refused line leaves it
    // unchanged.
    const int s1 = zeile.indexOf(u';');
    const int s2 = s1 < 0 ? -1 : zeile.indexOf(u';', s1 + 1);
    const int s3 = s2 < 0 ? -1 : zeile.indexOf(u';', s2 + 1);
    if (s3 < 0)
        return false;
    bool ok = false;
    const int land = zeile.mid(s1 + 1, s2 - s1 - 1).trimmed().toInt(&ok);
    if (!ok)
        return false;
    e.blz = zeile.left(s1).trimmed();
    e.land = land;
    e.bic = zeile.mid(s2 + 1, s3 - s2 - 1).trimmed();
    e.bank = zeile.mid(s3 + 1).trimmed().left(kBankBreite);
    return true;
}

// The one rule for what enters the table; counting and import both use it, so that their numbers
// can be compared.
bool ladbar(const Eintrag& e)
{
    return e.land >= 1 && e.land <= 3 && !e.blz.isEmpty() && !e.bic.isEmpty();
}

bool dateiLesen(const QString& datei, QStringList& zeilen)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray daten = f.readAll();
    // Bytes that are not valid UTF-8 turn into the replacement character, and the whole file is
    // then decoded as Windows-1252. A lone byte FC, for example, becomes "ü" that way.
    QString text = QString::fromUtf8(daten);
    if (text.contains(QChar::ReplacementCharacter))
        text = win1252::decode(daten);
    // Accepts all three kinds of line end and drops empty lines, so they count neither for the
    // progress nor for the entries.
    zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    return true;
}

int ladbareZeilen(const QStringList& zeilen)
{
    // Counts distinct keys, as the import inserts them: of five lines with one duplicate and one
    // of country 7, three remain.
    QSet<QString> gesehen;
    for (const QString& z : zeilen) {
        Eintrag e;
        if (zeileLesen(z, e) && ladbar(e))
            gesehen.insert(schluessel(e));
    }
    return int(gesehen.size());
}

bool aktuell(Database& db, const QString& datei)
{
    const int anz = db.scalar(QStringLiteral("select count(*) as anz from ONLBBLZ")).toInt();
    QStringList zeilen;
    // Without a readable file there is nothing to compare with, and a table that holds any rows
    // counts as current.
    if (!QFileInfo::exists(datei) || !dateiLesen(datei, zeilen))
        return anz > 0;
    return anz == ladbareZeilen(zeilen);
}

bool ImportBankDirectory(Database& db, const QString& datei, const Fortschritt& f)
{
    QStringList zeilen;
    if (!QFileInfo::exists(datei) || !dateiLesen(datei, zeilen))
        return false;
    const int anz = db.scalar(QStringLiteral("select count(*) as anz from ONLBBLZ")).toInt();
    // Equal numbers mean that the table is left alone. False therefore stands for "nothing done",
    // be it for a missing file or a current directory.
    if (anz == ladbareZeilen(zeilen))
        return false;

    // Stands after the early returns, so beenden() is called only for a run that really starts.
    Abschluss abschluss{f};
    // An older schema kept shorter names; the server cannot narrow a column, so a
    // wider one stays.
    const QVariant breite = db.scalar(
        QStringLiteral("select fs.rdb$field_length from rdb$relation_fields f left join rdb$fields fs on "
                       "fs.rdb$field_name = f.rdb$field_source where f.rdb$relation_name = :TBLNAME and "
                       "f.rdb$field_name = :FLDNAME"),
        {{QStringLiteral("TBLNAME"), QStringLiteral("ONLBBLZ")}, {QStringLiteral("FLDNAME"), QStringLiteral("BANK")}});
    // A null width means that the column was not found, and nothing is altered. The change is
    // committed before the inserts, which need the wider column for names up to kBankBreite.
    if (breite.isValid() && !breite.isNull() && breite.toInt() < kBankBreite) {
        db.execute(QStringLiteral("ALTER TABLE ONLBBLZ ALTER COLUMN BANK TYPE VARCHAR (27) CHARACTER SET WIN1252"));
        db.commitRetaining();
    }

    // The total is the number of lines, because the loop takes a step for each one, also for those
    // it skips.
    if (f.beginnen)
        f.beginnen(kUeberschriftImport, int(zeilen.size()));
    db.execute(QStringLiteral("delete from ONLBBLZ"));
    db.commitRetaining();

    Query ins(db, QStringLiteral("insert into ONLBBLZ (BLZ, LAND, BIC, BANK) values  (:BLZ, :LAND, :BIC, :BANK)"));
    QSet<QString> gesehen;
    int eingefuegt = 0;
    for (const QString& z : zeilen) {
        schritt(f);
        Eintrag e;
        if (!zeileLesen(z, e) || !ladbar(e))
            continue;
        const QString key = schluessel(e);
        // The first line of a key wins; later ones are dropped.
        if (gesehen.contains(key))
            continue;
        gesehen.insert(key);
        ins.bind(QStringLiteral("BLZ"), e.blz);
        ins.bind(QStringLiteral("LAND"), e.land);
        ins.bind(QStringLiteral("BIC"), e.bic);
        ins.bind(QStringLiteral("BANK"), e.bank);
        try {
            ins.exec();
        } catch (const DbError& ex) {
            // The server undid the one statement; the line is skipped as unloadable.
            qCInfo(lcBankverzeichnis).noquote() << "Zeile übersprungen:" << z << ex.message();
            continue;
        }
        // Commits after each full block of inserted rows; the commit after the loop takes the
        // remainder.
        if (++eingefuegt % kCommitBlock == 0)
            db.commitRetaining();
    }
    db.commitRetaining();
    qCInfo(lcBankverzeichnis).noquote() << QStringLiteral("Bankverzeichnis geladen: %1 Banken aus %2").arg(eingefuegt).arg(datei);
    return true;
}

// Counts bank codes and accounts separately, so ten rows with a bank code, six of them with an
// account, give 16. The names are put into the statement as text and must be fixed identifiers,
// not input.
int BankverbindungenZaehlen(Database& db, const QString& tabelle, const QString& blzSpalte, const QString& kontoSpalte)
{
    int anz = db.scalar(QStringLiteral("select count(*) as anz from %1 where %2 IS NOT NULL").arg(tabelle, blzSpalte)).toInt();
    if (!kontoSpalte.isEmpty())
        anz += db.scalar(QStringLiteral("select count(*) as anz from %1 where %2 IS NOT NULL").arg(tabelle, kontoSpalte)).toInt();
    return anz;
}

void CompleteIBANBIC(Database& db, const Fortschritt& f)
{
    Abschluss abschluss{f};
    if (f.beginnen) {
        // Counted only when someone listens, since it costs up to two queries per table.
        int gesamt = 0;
        for (const Tabelle& t : tabellen())
            gesamt += BankverbindungenZaehlen(db, QLatin1String(t.name), QLatin1String(t.blz), QLatin1String(t.konto));
        f.beginnen(kUeberschriftErgaenzen, gesamt);
    }
    const Verzeichnis v(db);
    for (const Tabelle& t : tabellen()) {
        // One unit of work per entry of the list: if a later table fails, the earlier ones stay
        // completed.
        UnitOfWork uow(db);
        BankverbindungenErgaenzen(db, t, v, f);
        uow.commit();
    }
}

}
