/*
 * Compares the bank details of a statement line with the stored ones of a contact, tenant or owner
 * and writes them into that record on request. laden() chooses the table, reads the record and
 * keeps both the keys and the comparison in the object; uebernehmen() builds its update from
 * exactly this state, so laden() has to run first. The SEPA switch decides whether IBAN and BIC or
 * account and bank code are shown and compared.
 */
#include "receivables/BankdatenUebernahme.h"
#include "core/BankIdent.h"
#include "core/db/Database.h"
#include "receivables/Zuordnung.h"

namespace domv {

const QString BankdatenUebernahme::kMsgNichtGefunden = QStringLiteral(
    "Der Kontakt bzw. die Person dieses Kontos wurde in den Stammdaten nicht gefunden. Die übermittelte "
    "Bankverbindung kann nicht übernommen werden.");

namespace {

// The same facts under the names each table uses, so that one select and one update serve all
// three tables. The key clause names its parameters K1 and K2, and the callers must bind just
// those it contains.
struct Spalten {
    const char* tabelle;
    const char* schluessel; // where clause
    const char* bank;
    const char* konto;
    const char* blz;
    const char* bic;
    const char* iban;
};

const Spalten kLieferant{"LIEFERAN", "KNR = :K1", "BANK", "KONTO", "BLZ", "BIC", "IBAN"};
const Spalten kBewohner{"BEWOHNER", "ONR = :K1 and KNR = :K2", "BBANK", "BKONTO", "BBLZ", "BBIC", "BIBAN"};
const Spalten kEigentuemer{"EIGADR", "EIGNR = :K1", "EBANK", "EKONTO", "EBLZ", "EBIC", "EIBAN"};

// Any modus other than 'L' is decided by the account number: 101200 leads to BEWOHNER, 201200 to
// EIGADR. laden() and uebernehmen() test the same limit of 200000 when they bind the keys, so the
// three places must agree.
const Spalten& spalten(QChar modus, int knr)
{
    if (modus == u'L')
        return kLieferant;
    return knr < 200000 ? kBewohner : kEigentuemer;
}

QString s(const QVariant& v)
{
    return v.toString().trimmed();
}

// IBANs and bank codes are stored in groups; compared without blanks.
QString kompakt(const QString& t)
{
    // Case is levelled as well: "de12 3456" and "DE123456" count as equal.
    QString k = t;
    k.remove(u' ');
    return k.toUpper();
}

// An empty value writes nothing: the column keeps what it holds.
QVariant wert(const QString& t)
{
    // The null keeps the column only because the update wraps the parameter in coalesce(:X,
    // column). A text of blanks counts as empty too.
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t);
}

}

BankdatenUebernahme::BankdatenUebernahme(Database& db, bool sepa)
    : m_db(db)
    , m_sepa(sepa)
{
}

BankdatenUebernahme::Anzeige BankdatenUebernahme::laden(QChar modus, int lnr, int onr, int knr, const QString& konto,
                                                        const QString& code)
{
    m_modus = modus;
    m_lnr = lnr;
    m_onr = onr;
    m_knr = knr;
    // Reset, so that no owner number of an earlier call is left when this one finds none.
    m_eignr = 0;
    Anzeige a;
    a.kontoLabel = m_sepa ? QStringLiteral("IBAN") : QStringLiteral("Konto");
    a.codeLabel = m_sepa ? QStringLiteral("BIC") : QStringLiteral("BLZ");
    a.neuKonto = konto.trimmed();
    // a BIC of eight characters stays as given
    a.neuCode = m_sepa ? code.trimmed() : Zuordnung::blzMitLeerzeichen(code.trimmed());
    QString bic;
    // Only the bank name is used here; the BIC that comes back is dropped.
    BankIdent::BICZuBLZ(code.trimmed(), bic, a.neuBank, m_db);

    const Spalten& sp = spalten(modus, knr);
    SqlParams p;
    QString name;
    if (modus == u'L') {
        a.art = QStringLiteral("Lieferant");
        name = QStringLiteral("NAME || ', ' || coalesce(BRANCHE, '') || ', ' || coalesce(ORT, '')");
        p.insert(QStringLiteral("K1"), lnr);
    } else if (knr < 200000) {
        a.art = QStringLiteral("Bewohner");
        name = QStringLiteral("coalesce(BNAME, '') || ' ' || coalesce(BVNAME, '') || ', ' || coalesce(BSTR, '') || ', ' || "
                              "coalesce(BPLZORT, '')");
        p.insert(QStringLiteral("K1"), onr);
        p.insert(QStringLiteral("K2"), knr);
    } else {
        a.art = QStringLiteral("Eigentümer");
        name = QStringLiteral("coalesce(ENAME, '') || ' ' || coalesce(EVNAME, '') || ', ' || coalesce(ESTR, '') || ', ' || "
                              "coalesce(EPLZORT, '')");
        // An owner's bank details belong to the person in EIGADR, not to the account, so the
        // account is first resolved to its EIGNR. Accounts with the same EIGNR therefore share one
        // set of bank details.
        const QVariant eignr = m_db.scalar(QStringLiteral("select EIGNR from EIGENTUEMER where ONR = :IONR and KNR = :IKNR"),
                                           {{QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), knr}});
        if (eignr.isNull()) {
            // Kept although nothing was found: gefunden is false, and uebernehmen() refuses
            // instead of writing with the result of an earlier call.
            m_a = a;
            return a;
        }
        m_eignr = eignr.toInt();
        p.insert(QStringLiteral("K1"), m_eignr);
    }
    // Table and column names cannot be SQL parameters and are put in as text from the fixed tables
    // above; the key values are bound.
    Query q(m_db, QStringLiteral("select %1, %2, %3, %4 from %5 where %6")
                      .arg(name, QLatin1String(sp.bank), QLatin1String(m_sepa ? sp.iban : sp.konto),
                           QLatin1String(m_sepa ? sp.bic : sp.blz), QLatin1String(sp.tabelle), QLatin1String(sp.schluessel)));
    q.bind(p);
    q.exec();
    if (q.next()) {
        a.gefunden = true;
        a.name = s(q.value(0));
        a.bank = s(q.value(1));
        a.konto = s(q.value(2));
        a.code = s(q.value(3));
        // Only what the statement carries can be new: a line without BIC
        // (or bank code) offers nothing for that column.
        a.gleich = (a.neuKonto.isEmpty() || kompakt(a.konto) == kompakt(a.neuKonto))
                   && (a.neuCode.isEmpty() || kompakt(a.code) == kompakt(a.neuCode));
    }
    m_a = a;
    return a;
}

void BankdatenUebernahme::uebernehmen()
{
    // Also met when laden() was never called, since gefunden starts as false.
    if (!m_a.gefunden)
        throw std::logic_error("bank details: no master record");
    const Spalten& sp = spalten(m_modus, m_knr);
    // A stored value is never replaced by an empty one (a statement without
    // BIC, a bank code the directory does not know).
    SqlParams p{{QStringLiteral("BANK"), wert(m_a.neuBank)}};
    if (m_modus == u'L')
        p.insert(QStringLiteral("K1"), m_lnr);
    else if (m_knr < 200000) {
        p.insert(QStringLiteral("K1"), m_onr);
        p.insert(QStringLiteral("K2"), m_knr);
    } else
        p.insert(QStringLiteral("K1"), m_eignr);
    QString set;
    if (m_sepa) {
        // %1 and %2 occur twice each, so a column falls back to its own value when the parameter
        // is null.
        set = QStringLiteral("%1 = coalesce(:IBAN, %1), %2 = coalesce(:BIC, %2)").arg(QLatin1String(sp.iban), QLatin1String(sp.bic));
        p.insert(QStringLiteral("IBAN"), wert(m_a.neuKonto));
        p.insert(QStringLiteral("BIC"), wert(m_a.neuCode));
    } else {
        set = QStringLiteral("%1 = coalesce(:KONTO, %1), %2 = coalesce(:BLZ, %2), %3 = coalesce(:BIC, %3)")
                  .arg(QLatin1String(sp.konto), QLatin1String(sp.blz), QLatin1String(sp.bic));
        p.insert(QStringLiteral("KONTO"), wert(m_a.neuKonto));
        p.insert(QStringLiteral("BLZ"), wert(m_a.neuCode));
        QString bic, bank;
        // The line carries no BIC in this mode, so it is looked up from the bank code. If none is
        // found, wert() turns it into null and the stored BIC stays.
        BankIdent::BICZuBLZ(m_a.neuCode, bic, bank, m_db);
        p.insert(QStringLiteral("BIC"), wert(bic));
        QString blz = m_a.neuCode, iban;
        // The IBAN joins the update only when a BIC is known and the calculation succeeds; it then
        // replaces the stored one without coalesce, so that it fits the new account. Otherwise the
        // column is not touched.
        if (!bic.isEmpty() && BankIdent::IBANBerechnen(blz, bic, iban, m_a.neuKonto, m_db)) {
            set += QStringLiteral(", %1 = :IBAN").arg(QLatin1String(sp.iban));
            p.insert(QStringLiteral("IBAN"), iban);
        }
    }
    // The key clause is the one laden() selected with, so the update meets the record that was
    // shown. No unit of work is opened here.
    m_db.execute(QStringLiteral("update %1 set %2 = coalesce(:BANK, %2), %3 where %4")
                     .arg(QLatin1String(sp.tabelle), QLatin1String(sp.bank), set, QLatin1String(sp.schluessel)),
                 p);
}

}
