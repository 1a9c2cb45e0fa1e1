#include "receivables/Personenbank.h"
#include "core/db/Database.h"

namespace domv {

namespace {

// The select of each kind and its columns: holder, name (when there is no
// holder), account, bank code, bank name, BIC, IBAN.
struct Quelle {
    const char* sql;
    const char* spalten[7];
};
const Quelle kQuellen[] = {
    {"select EName, EKontoInh, EKonto, EBLZ, EBANK,ebic,eiban from EIGADR "
     "where EIGNR IN (select EIGNR from eigentuemer where eigentuemer.onr=:onr and eigentuemer.knr=:knr)",
     {"EKONTOINH", "ENAME", "EKONTO", "EBLZ", "EBANK", "EBIC", "EIBAN"}},
    {"select Name, KontoInh,Konto,BLZ,Bank,bic,iban from LIEFERAN where LIEFKNR=:knr",
     {"KONTOINH", "NAME", "KONTO", "BLZ", "BANK", "BIC", "IBAN"}},
    {"select BKontoInh, BName,BKonto,BBLZ,BBank,bbic,biban from bewohner where ONR=:onr and KNR=:knr",
     {"BKONTOINH", "BNAME", "BKONTO", "BBLZ", "BBANK", "BBIC", "BIBAN"}},
    // The reserve account's bank; its description only where no bank name is kept.
    {"select * from RUECKBKT where ONR=:onr and KNR=:knr", {"", "", "KONTO", "BLZ", "BANK", "BIC", "IBAN"}},
};

QString text(const Query& q, const char* spalte)
{
    return *spalte ? q.value(QLatin1String(spalte)).toString().trimmed() : QString();
}

}

void LoadPersonBank(Database& db, int Art, int ONR, int Nummer, Personenbank& bank)
{
    if (Art < 1 || Art > 4 || (Art == 4 && Nummer == -1))
        return;
    bank = {};
    if (Art == 4)
        bank.inhaber = QStringLiteral("Hausverwaltung");
    const Quelle& quelle = kQuellen[Art - 1];
    Query q(db, QString::fromLatin1(quelle.sql));
    if (q.hasParameter(QStringLiteral("onr")))
        q.bind(QStringLiteral("onr"), ONR);
    q.bind(QStringLiteral("knr"), Nummer);
    q.exec();
    if (!q.next())
        return;
    const auto& s = quelle.spalten;
    if (Art != 4) {
        bank.inhaber = text(q, s[0]);
        if (bank.inhaber.isEmpty())
            bank.inhaber = text(q, s[1]);
    }
    bank.konto = text(q, s[2]);
    bank.blz = text(q, s[3]);
    bank.bank = text(q, s[4]);
    if (Art == 4 && bank.bank.isEmpty())
        bank.bank = text(q, "BEZ");
    bank.bic = text(q, s[5]);
    bank.iban = text(q, s[6]);
}

}
