#include "reports/Zahlungsuebersichtsdaten.h"

#include "core/TVars.h"
#include "core/db/Database.h"

namespace domv {

report::PaymentOverviewSource zahlungsuebersichtQuelle(Database& db, int onr, int knr, const QString& bdatum)
{
    report::PaymentOverviewSource s;
    Database* d = &db;
    s.rows = [d, onr, knr, bdatum](const QDate& von, const QDate& bis) {
        Query q(*d, QStringLiteral("select * from ZAHLUNGSUEBERSICHT(:ONR, :KNR, :DTVON, :DTBIS, :BDATUM)"));
        q.bind({{QStringLiteral("ONR"), onr},
                {QStringLiteral("KNR"), knr},
                {QStringLiteral("DTVON"), von},
                {QStringLiteral("DTBIS"), bis},
                {QStringLiteral("BDATUM"), bdatum}});
        q.exec();
        return report::ReportRows::fromQuery(q);
    };
    s.balance = [d, onr, knr](const QDate& bis) {
        return d->scalar(QStringLiteral("select SALDO from KONTOSALDO_ALT(:ONR, :KNR, :DTBIS, 'J', 'N')"),
                         {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("DTBIS"), bis}})
            .toDouble();
    };
    return s;
}

void zahlungsuebersichtEinrichten(std::function<Database*()> datenbank)
{
    report::PaymentOverviewServices& s = report::paymentOverviewServices();
    s.objektText = [datenbank](int onr) {
        Database* db = datenbank();
        return db ? TVars::ObjektText(onr, false, *db) : QString();
    };
    s.kontoBez = [datenbank](int onr, int knr) {
        Database* db = datenbank();
        return db ? TVars::GetKontoBez(onr, knr, *db) : QString();
    };
    s.source = [datenbank](int onr, int knr) {
        Database* db = datenbank();
        return db ? zahlungsuebersichtQuelle(*db, onr, knr) : report::PaymentOverviewSource{};
    };
}

}
