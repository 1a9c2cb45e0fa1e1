#include "receivables/Ueberweisung.h"
#include "core/BankIdent.h"
#include "core/db/Dataset.h"

namespace domv::Ueberweisung {

namespace {

QString feld(const Dataset& ds, const char* name)
{
    const QVariant v = ds.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString().trimmed();
}

void setzen(Dataset& ds, const char* name, const QString& text, int breite)
{
    const QString t = text.trimmed().left(breite);
    ds.setValue(QLatin1String(name), t.isEmpty() ? QVariant() : QVariant(t));
}

QString t(const Query& q, int i) { return q.value(i).toString().trimmed(); }

} // namespace

Daten daten(const Dataset& a)
{
    return {feld(a, "EMPF"), feld(a, "EMPFBANK"), feld(a, "EMPFBLZ"), feld(a, "EMPFKONTO"),
            feld(a, "EMPFBIC"), feld(a, "EMPFIBAN"), a.value(QStringLiteral("BETRAG")).toDouble()};
}

Ergebnis pruefen(const Daten& d, bool sepa)
{
    const bool betragOk = d.betrag > 0.0;
    if (sepa) {
        if (d.empf.isEmpty() || d.empfBic.isEmpty() || d.empfIban.isEmpty() || !betragOk)
            return {Pruefung::Unvollstaendig, kMsgUnvollstaendigSEPA};
        if (BankIdent::IBANPruefen(d.empfIban) != 1)
            return {Pruefung::IBANUngueltig, kMsgIBANUngueltig};
        return {};
    }
    if (d.empf.isEmpty() || d.empfBank.isEmpty() || d.empfBlz.isEmpty() || d.empfKonto.isEmpty() || !betragOk)
        return {Pruefung::Unvollstaendig, kMsgUnvollstaendig};
    return {};
}

QString AuftraggeberLaden(Dataset& a, int bankNr, bool ohneAuftraggeber)
{
    if (ohneAuftraggeber) {
        for (const char* f : {"AGEBER", "AGEBERBANK", "AGEBERBLZ", "AGEBERKONTO", "AGEBERBIC", "AGEBERIBAN"})
            a.setValue(QLatin1String(f), QVariant());
        return {};
    }
    if (feld(a, "AGEBERKONTO").isEmpty()) {
        Query q(a.database(), QStringLiteral("select INHABER, BEZEICHNUNG, BLZ, KONTO, STR, PLZORT, BIC, IBAN "
                                             "from BANKEN where NR=:NR"));
        q.bind(QStringLiteral("NR"), bankNr);
        q.exec();
        if (q.next()) {
            a.setValue(QStringLiteral("BANKNR"), bankNr);
            setzen(a, "AGEBER", t(q, 0), 50);
            setzen(a, "AGEBERBANK", t(q, 1), 50);
            setzen(a, "AGEBERBLZ", t(q, 2), 10);
            setzen(a, "AGEBERKONTO", t(q, 3), 16);
            setzen(a, "AGEBERSTR", t(q, 4), 50);
            setzen(a, "AGEBERORT", t(q, 5), 50);
            setzen(a, "AGEBERBIC", t(q, 6), 11);
            setzen(a, "AGEBERIBAN", t(q, 7), 34);
        }
    }
    return feld(a, "AGEBER") + QStringLiteral(", ") + feld(a, "AGEBERBANK") + QStringLiteral(", Konto ")
        + feld(a, "AGEBERKONTO");
}

QString ZuordnungText(Database& db, const QVariant& onr, const QVariant& knr)
{
    if (onr.isNull() || !onr.isValid() || knr.isNull() || !knr.isValid())
        return kNichtZugeordnet;
    QString knrStr, kbez;
    Query q(db, QStringLiteral("select KNRSTR, KBEZ from konten where ONR=:IONR and KNR=:IKNR"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IKNR"), knr);
    q.exec();
    if (q.next()) {
        knrStr = t(q, 0);
        kbez = t(q, 1);
    }
    return QStringLiteral("Haus ") + QStringLiteral("%1").arg(onr.toInt(), 3, 10, QLatin1Char('0')) + QStringLiteral(" - ")
        + knrStr + u' ' + kbez;
}

Empfaenger personEmpfaenger(Database& db, int onr, int knr)
{
    const QString sql = knr > 199999
        ? QStringLiteral("select EKONTOINH as INHABER, EBLZ AS BLZ, EBANK as BANK, EKONTO as KONTO, ENAME as NAME, "
                         "EVNAME AS VORNAME, EIBAN as IBAN, EBIC as BIC from eigentuemer, eigadr where ONR=:ONR and "
                         "KNR=:KNR and eigentuemer.eignr=eigadr.eignr")
        : QStringLiteral("select BKONTOINH as INHABER, BNAME as NAME, BVNAME as VORNAME, BKONTO as KONTO, BBLZ as BLZ, "
                         "BBANK as BANK, BIBAN as IBAN, BBIC as BIC from bewohner where ONR=:ONR and KNR=:KNR");
    Query q(db, sql);
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    Empfaenger e;
    if (!q.next())
        return e;
    auto v = [&q](const char* n) { return q.value(QLatin1String(n)).toString().trimmed(); };
    e.empf = v("INHABER");
    if (e.empf.isEmpty())
        e.empf = (v("NAME") + u' ' + v("VORNAME")).trimmed();
    e.bank = v("BANK");
    e.konto = v("KONTO");
    e.blz = v("BLZ");
    e.bic = v("BIC");
    e.iban = v("IBAN");
    return e;
}

Empfaenger kontaktEmpfaenger(Database& db, int kontakt)
{
    Query q(db, QStringLiteral("select NAME, BANK, KONTO, BLZ, BIC, IBAN from LIEFERAN where KNR=:KNR"));
    q.bind(QStringLiteral("KNR"), kontakt);
    q.exec();
    Empfaenger e;
    if (q.next())
        e = {t(q, 0), t(q, 1), t(q, 2), t(q, 3), t(q, 4), t(q, 5)};
    return e;
}

void empfaengerSetzen(Dataset& a, const Empfaenger& e)
{
    setzen(a, "EMPF", e.empf, 50);
    setzen(a, "EMPFBANK", e.bank, 50);
    setzen(a, "EMPFKONTO", e.konto, 16);
    setzen(a, "EMPFBLZ", e.blz, 10);
    setzen(a, "EMPFBIC", e.bic, 11);
    setzen(a, "EMPFIBAN", e.iban, 34);
}

QList<QPair<int, int>> kontaktZuordnungen(Database& db, int kontakt)
{
    QList<QPair<int, int>> out;
    Query q(db, QStringLiteral("select ONR, KNR from liefonrknr where LNR=:LNR order by ONR, KNR"));
    q.bind(QStringLiteral("LNR"), kontakt);
    q.exec();
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt()});
    return out;
}

int speichern(Dataset& a, bool neu, const QString& geldsymbol)
{
    for (const char* f : {"VZWECK1", "VZWECK2"})
        if (!a.isNull(QLatin1String(f)))
            a.setValue(QLatin1String(f), a.value(QLatin1String(f)).toString().left(kZweckBreite));
    a.setValue(QStringLiteral("WSYMBOL"), geldsymbol.left(5));
    a.setValue(QStringLiteral("DRUCKEN"), QStringLiteral("J"));
    if (neu && a.isNull(QStringLiteral("ANR")))
        a.setValue(QStringLiteral("ANR"), a.database().genId(QStringLiteral("AUFTRAG_ANR_GEN"), 1));
    a.post();
    return a.value(QStringLiteral("ANR")).toInt();
}

}
