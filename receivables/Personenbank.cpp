#include "receivables/Personenbank.h"
#include "core/db/Database.h"

namespace domv {

namespace {
QString text(const Query& q, const char* spalte) { return q.value(QLatin1String(spalte)).toString().trimmed(); }
}

void LoadPersonBank(Database& db, int Art, int ONR, int Nummer, Personenbank& bank)
{
    if (Art < 1 || Art > 4 || (Art == 4 && Nummer == -1))
        return;
    bank = {};
    if (Art == 4)
        bank.inhaber = QStringLiteral("Hausverwaltung");

    QString sql;
    switch (Art) {
    case 1:
        sql = QStringLiteral("select EName, EKontoInh, EKonto, EBLZ, EBANK,ebic,eiban from EIGADR "
                             "where EIGNR IN (select EIGNR from eigentuemer where eigentuemer.onr=:onr and eigentuemer.knr=:knr)");
        break;
    case 2:
        sql = QStringLiteral("select Name, KontoInh,Konto,BLZ,Bank,bic,iban from LIEFERAN where LIEFKNR=:knr");
        break;
    case 3:
        sql = QStringLiteral("select BKontoInh, BName,BKonto,BBLZ,BBank,bbic,biban from bewohner where ONR=:onr and KNR=:knr");
        break;
    default:
        sql = QStringLiteral("select * from RUECKBKT where ONR=:onr and KNR=:knr");
    }
    Query q(db, sql);
    if (q.hasParameter(QStringLiteral("onr")))
        q.bind(QStringLiteral("onr"), ONR);
    q.bind(QStringLiteral("knr"), Nummer);
    q.exec();
    if (!q.next())
        return;
    switch (Art) {
    case 1:
        bank.inhaber = text(q, "EKONTOINH");
        if (bank.inhaber.isEmpty())
            bank.inhaber = text(q, "ENAME");
        bank = {bank.inhaber, text(q, "EKONTO"), text(q, "EBLZ"), text(q, "EBANK"), text(q, "EBIC"), text(q, "EIBAN")};
        break;
    case 2:
        bank.inhaber = text(q, "KONTOINH");
        if (bank.inhaber.isEmpty())
            bank.inhaber = text(q, "NAME");
        bank = {bank.inhaber, text(q, "KONTO"), text(q, "BLZ"), text(q, "BANK"), text(q, "BIC"), text(q, "IBAN")};
        break;
    case 3:
        bank.inhaber = text(q, "BKONTOINH");
        if (bank.inhaber.isEmpty())
            bank.inhaber = text(q, "BNAME");
        bank = {bank.inhaber, text(q, "BKONTO"), text(q, "BBLZ"), text(q, "BBANK"), text(q, "BBIC"), text(q, "BIBAN")};
        break;
    default: {
        // The reserve account's bank; its description only where no bank name is kept.
        QString name = text(q, "BANK");
        if (name.isEmpty())
            name = text(q, "BEZ");
        bank = {bank.inhaber, text(q, "KONTO"), text(q, "BLZ"), name, text(q, "BIC"), text(q, "IBAN")};
    }
    }
}

}
