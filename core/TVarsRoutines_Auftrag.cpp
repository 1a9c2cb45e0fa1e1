#include "core/TVarsRoutines.h"
#include "core/db/Database.h"

namespace domv {

namespace {

struct Recipient {
    QString holder, name, firstName, bank, blz, konto, bic, iban;
};

// The recipient's bank data from the master data of the account; an account
// without a row leaves everything empty.
Recipient readRecipient(Database& db, int house, int knr)
{
    Recipient r;
    auto fill = [&r](Query& q, bool withFirstName) {
        int i = 0;
        r.holder = q.value(i++).toString().trimmed();
        r.name = q.value(i++).toString().trimmed();
        if (withFirstName)
            r.firstName = q.value(i++).toString().trimmed();
        r.bank = q.value(i++).toString().trimmed();
        r.blz = q.value(i++).toString().trimmed();
        r.konto = q.value(i++).toString().trimmed();
        r.bic = q.value(i++).toString().trimmed();
        r.iban = q.value(i++).toString().trimmed();
    };
    if (knr >= 200000) {
        const QVariant eignr = db.scalar(QStringLiteral("select EIGNR from eigentuemer where ONR=:IONR and KNR=:IKNR"),
                                         { { QStringLiteral("IONR"), house }, { QStringLiteral("IKNR"), knr } });
        if (eignr.isNull() || !eignr.isValid())
            return r;
        Query q(db, QStringLiteral("select EKontoInh, EName, EVName, EBank, EBLZ, EKonto, EBIC, EIBAN "
                                   "from eigadr where EIGNR=:EIGNR"));
        q.bind(QStringLiteral("EIGNR"), eignr);
        q.exec();
        if (q.next())
            fill(q, true);
    } else if (knr >= 100000) {
        Query q(db, QStringLiteral("select BKontoInh, BName, BVName, BBank, BBLZ, BKonto, BBIC, BIBAN "
                                   "from bewohner where ONR=:IONR and KNR=:IKNR"));
        q.bind(QStringLiteral("IONR"), house);
        q.bind(QStringLiteral("IKNR"), knr);
        q.exec();
        if (q.next())
            fill(q, true);
    } else {
        Query q(db, QStringLiteral("select KontoInh, Name, Bank, BLZ, Konto, BIC, IBAN from lieferan where LIEFKNR=:IKNR"));
        q.bind(QStringLiteral("IKNR"), knr);
        q.exec();
        if (q.next())
            fill(q, false);
    }
    return r;
}

// The order table's text widths; longer master data is cut as the order
// dataset would cut it.
QString fit(const QString& s, int width) { return s.left(width); }

} // namespace

bool TVarsRoutines::AuftragAnlegen(int house, int knr, double amount, const QString& purpose, int openItem,
                                   const QString& geldsymbol, bool sepaFormat, Database& db, QDate today)
{
    const QString noBank = QStringLiteral("Für das Haus %1 ist kein Bankkonto für Überweisungen eingetragen.").arg(house);
    QVariant bankNr;
    {
        Query q(db, QStringLiteral("select LEVBANKNR, LEVBANKNR2, BSONST from objekte where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), house);
        q.exec();
        if (!q.next())
            throw DbError(noBank);
        // A house of both kinds pays owners from its second account.
        bankNr = q.value(2).toInt() == 2 && knr > 199999 ? q.value(1) : q.value(0);
    }
    if (bankNr.isNull() || !bankNr.isValid())
        throw DbError(noBank);
    {
        Query bank(db, QStringLiteral("select NR from banken where NR=:NR"));
        bank.bind(QStringLiteral("NR"), bankNr);
        bank.exec();
        if (!bank.next())
            throw DbError(noBank);
    }
    return AuftragAnlegen(house, knr, amount, purpose, openItem, bankNr.toInt(), knr, geldsymbol, sepaFormat, db, today);
}

bool TVarsRoutines::AuftragAnlegen(int house, int knr, double amount, const QString& purpose, int openItem, int payerBank,
                                   int payeeKnr, const QString& geldsymbol, bool sepaFormat, Database& db, QDate today)
{
    if (!today.isValid())
        today = QDate::currentDate();

    Query bank(db, QStringLiteral("select NR, INHABER, KONTO, BLZ, BEZEICHNUNG, BIC, IBAN from banken where NR=:NR"));
    bank.bind(QStringLiteral("NR"), payerBank);
    bank.exec();
    if (!bank.next())
        return false;

    const Recipient r = readRecipient(db, house, payeeKnr);
    QString empf = r.holder;
    if (empf.isEmpty()) {
        // Name and first name as one payee name, separated by a blank.
        empf = r.name;
        if (!empf.isEmpty() && !r.firstName.isEmpty())
            empf += u' ';
        empf += r.firstName;
    }
    empf = fit(empf, 50);
    const QString empfBank = fit(r.bank, 50), empfBlz = fit(r.blz, 10), empfKonto = fit(r.konto, 16),
                  empfBic = fit(r.bic, 11), empfIban = fit(r.iban, 34);

    const bool complete = sepaFormat
        ? !empf.isEmpty() && !empfBic.isEmpty() && !empfIban.isEmpty() && !empfBank.isEmpty()
        : !empf.isEmpty() && !empfKonto.isEmpty() && !empfBlz.isEmpty() && !empfBank.isEmpty();
    if (!complete)
        return false;

    const qint64 anr = db.genId(QStringLiteral("AUFTRAG_ANR_GEN"), 1);
    db.execute(QStringLiteral(
                   "insert into AUFTRAG (ANR, DATUM, AGEBER, AGEBERKONTO, AGEBERBLZ, AGEBERBANK, AGEBERBIC, AGEBERIBAN, "
                   "BANKNR, WSYMBOL, EMPF, EMPFBANK, EMPFBLZ, EMPFKONTO, EMPFBIC, EMPFIBAN, BETRAG, VZWECK1, AART, "
                   "ONR, KNR, OP, DRUCKEN) values (:ANR, :DATUM, :AGEBER, :AGEBERKONTO, :AGEBERBLZ, :AGEBERBANK, "
                   ":AGEBERBIC, :AGEBERIBAN, :BANKNR, :WSYMBOL, :EMPF, :EMPFBANK, :EMPFBLZ, :EMPFKONTO, :EMPFBIC, "
                   ":EMPFIBAN, :BETRAG, :VZWECK1, 1, :ONR, :KNR, :OP, 'J')"),
               {
                   { QStringLiteral("ANR"), anr },
                   { QStringLiteral("DATUM"), today },
                   { QStringLiteral("AGEBER"), fit(bank.value(1).toString(), 50) },
                   { QStringLiteral("AGEBERKONTO"), fit(bank.value(2).toString(), 16) },
                   { QStringLiteral("AGEBERBLZ"), fit(bank.value(3).toString(), 10) },
                   { QStringLiteral("AGEBERBANK"), fit(bank.value(4).toString(), 50) },
                   { QStringLiteral("AGEBERBIC"), fit(bank.value(5).toString(), 11) },
                   { QStringLiteral("AGEBERIBAN"), fit(bank.value(6).toString(), 34) },
                   { QStringLiteral("BANKNR"), bank.value(0) },
                   { QStringLiteral("WSYMBOL"), fit(geldsymbol, 5) },
                   { QStringLiteral("EMPF"), empf },
                   { QStringLiteral("EMPFBANK"), empfBank },
                   { QStringLiteral("EMPFBLZ"), empfBlz },
                   { QStringLiteral("EMPFKONTO"), empfKonto },
                   { QStringLiteral("EMPFBIC"), empfBic },
                   { QStringLiteral("EMPFIBAN"), empfIban },
                   { QStringLiteral("BETRAG"), amount },
                   { QStringLiteral("VZWECK1"), fit(purpose, 27) },
                   { QStringLiteral("ONR"), house },
                   { QStringLiteral("KNR"), knr },
                   { QStringLiteral("OP"), openItem > 0 ? QVariant(openItem) : QVariant() },
               });
    return true;
}

}
