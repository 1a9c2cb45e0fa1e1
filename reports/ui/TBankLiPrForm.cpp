#include "reports/ui/TBankLiPrForm.h"
#include "core/IniFile.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/report/Report.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "reports/Stammlistendruck.h"

#include <QDate>
#include <memory>

namespace domv {

namespace {

std::array<QString, 8> namen(const TVorauszArten& a)
{
    std::array<QString, 8> r;
    for (int i = 0; i < 8; ++i)
        r[size_t(i)] = a.Bezeichnung[size_t(i + 1)];
    return r;
}

}

TBankLiPrForm::TBankLiPrForm(Database& db, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("TBankLiPrForm"));
    setWindowFlags(Qt::Window);
    berichtAusfuehren = [](const QString& typ, const report::ReportBinder& binder) {
        if (!QRDPrWasDlg) {
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
            return 0;
        }
        return QRDPrWasDlg->ExecuteBerichtTyp(typ, &binder);
    };
}

bool TBankLiPrForm::IsSelected(const QVariant& onr, const QVariant& knr) const
{
    return Listendruck::gewaehlt(AuswahlListe, onr, knr);
}

void TBankLiPrForm::ListeDrucken()
{
    const int osort = Modus == 20 ? IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("SORTMAIN"), QStringLiteral("OSORT"), 0) : 0;
    const Stammlistendruck::Abfrage a = Stammlistendruck::abfrage(Modus, Sortierung, HausNr, osort, Vars && Vars->AlleObjekte != 0,
                                                                  Vars ? Vars->AktVerwNr : 0);
    auto zeilen = std::make_shared<report::ReportRows>();
    try {
        if (Main_DM && Modus != 20)
            Main_DM->UpdateCurrentVZ(HausNr, QDate::currentDate());
        if (Vars)
            Vars->LoadVZArten(HausNr, m_db);
        Query q(m_db, a.sql);
        for (auto it = a.parameter.begin(); it != a.parameter.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        *zeilen = report::ReportRows::fromQuery(q);
    } catch (const DbError& e) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Drucken"), e.message()), MsgKind::Error);
        return;
    }
    const QString typ = Stammlistendruck::berichtTyp(Modus, SortierungText == QLatin1String("Eig.-Nr. u. Whg.-Nr."), MitBewohner);
    if (typ.isEmpty())
        return;
    RunReport(typ, [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("ListenIBQuery"), zeilen.get()); });
}

void TBankLiPrForm::RunReport(const QString& typ, const report::ReportBinder& daten)
{
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    const Berichtsvariablen v = Stammlistendruck::variablen(Modus, Titel, geld, Vars ? namen(Vars->VZMieter) : std::array<QString, 8>{},
                                                            Vars ? namen(Vars->VZEigentuemer) : std::array<QString, 8>{});
    const int modus = Modus;
    const bool filtern = !MitBewohner && modus != 20;
    const QStringList auswahl = AuswahlListe;
    const report::ReportBinder binder = [daten, v, filtern, auswahl](report::Report& r) {
        daten(r);
        v.anwenden(r.layout());
        // Only the rows of the selection print.
        if (filtern)
            for (const char* band : {"BAND2", "BAND7"})
                r.onBeforePrint(QString::fromLatin1(band), [auswahl](report::BandPrint& p) {
                    p.print = Listendruck::gewaehlt(auswahl, p.report.value(QStringLiteral("ONR")), p.report.value(QStringLiteral("KNR")));
                });
    };
    berichtAusfuehren(typ, binder);
}

}
