/*
 * Prepares and puts out the certificates for household services from settlement results already
 * stored in nkmaster. The first method takes over the period of that settlement, reloads the keys
 * and heating total into shared state and calls the second. The second asks for the amounts in a
 * modal dialog, opens the matching results in m_ergebnisse, fills the target list and hands over
 * to the distribution window. The kind travels in Vars->AbrAuswArt: it has to hold the base kind
 * when the second method starts, and gets it back when that method ends.
 */
#include "settlements/ui/TAbrAuswDlg.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportTexts.h"
#include "settlements/ui/THDGesBetragDlg.h"

#include <QListWidget>

namespace domv {

bool TAbrAuswDlg::HDBescheinigungslauf()
{
    const int onr = Vars->AktONR;
    AbrTitel = QStringLiteral("Bescheinigung Haushaltsnahe Dienstleistungen");
    // The period of the house's last settlement of the side.
    {
        // Account numbers tell the sides apart: base kind 1 looks below 200000, the other kinds
        // above. Without a row there is no period, so the run ends before anything is changed.
        Query q(m_db, HDBasisArt == 1 ? QStringLiteral("select ABRVON, ABRBIS from nkmaster where ONR=:ONR and KNR<200000")
                                      : QStringLiteral("select ABRVON, ABRBIS from nkmaster where ONR=:ONR and KNR>200000"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        if (!q.next()) {
            MsgDlg(HDBasisArt == 1 ? QStringLiteral("Bitte zuerst \"1. Nebenkostenabrechnung\" durchführen. Bescheinigung kann nicht erstellt werden.")
                                   : QStringLiteral("Bitte zuerst \"1. WEG-Abrechnung\" durchführen. Bescheinigung kann nicht erstellt werden."),
                   MsgKind::Information);
            return false;
        }
        AbrVon = q.value(0).toDate();
        AbrBis = q.value(1).toDate();
    }
    {
        UnitOfWork uow(m_db);
        // Accounts with the mark 2 go back to 1. This is committed on its own and stays even if
        // the amounts dialog is cancelled later.
        m_db.execute(QStringLiteral("update konten set kabrechnen=1 where kabrechnen=2 and ONR=:IONR"), {{QStringLiteral("IONR"), onr}});
        uow.commit();
    }
    Vars->AbrAuswArt = HDBasisArt;
    Vars->LoadUmlageschluessel(onr, false, m_db);
    Vars->LoadHeizKeys(onr, m_db);
    if (Main_DM)
        Main_DM->SumShares(onr, AbrBis);
    // Stays 0 unless HEIZEXTERN is "N". Then the three costs are added and rounded, so 1200.50 +
    // 300.25 + 99.25 gives 1600.00.
    HeizGesamt = 0;
    {
        Query q(m_db, QStringLiteral("select HEIZEXTERN, GESHEIZK, GESWWK, GESKWKOSTEN from OBJEKTE where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        if (q.next() && q.value(0).toString().trimmed() == QLatin1String("N"))
            HeizGesamt = TVars::Round2(q.value(1).toDouble() + q.value(2).toDouble() + q.value(3).toDouble());
    }
    m_onr = onr;
    m_objektArt = TVars::GetObjektArt(onr, m_db);
    PrintHDCertificates();
    return false;
}

void TAbrAuswDlg::PrintHDCertificates()
{
    const int onr = Vars->AktONR;
    {
        // A missing second key is marked so that the certificates' key texts leave it out.
        UnitOfWork uow(m_db);
        // A second key with a share of 0 counts as missing too: key 5 with KUSCHLPROZ2=0 becomes
        // -1.
        m_db.execute(QStringLiteral("update konten set kuschlnr2=-1 where (kuschlnr2 is null or kuschlnr2=0 or KUSCHLPROZ2=0) and onr=:ionr"),
                     {{QStringLiteral("ionr"), onr}});
        uow.commit();
    }
    const int hdAbrArt = Vars->AbrAuswArt;
    // Restores the base kind on each way out, including a cancelled dialog and the early returns
    // below.
    struct Zurueck {
        int art;
        ~Zurueck() { Vars->AbrAuswArt = art; }
    } zurueck{hdAbrArt};
    // While this value is set, the distribution window takes its general branch through
    // PrintSettlements, since it treats only kinds 10 and 11 differently.
    Vars->AbrAuswArt = 200;
    THDGesBetragDlg dlg(m_db, Vars->Schluessel, this);
    dlg.parameter.onr = onr;
    dlg.parameter.abrVon = AbrVon;
    dlg.parameter.abrBis = AbrBis;
    dlg.parameter.basisArt = hdAbrArt;
    dlg.parameter.heizGesamt = HeizGesamt;
    dlg.setWindowTitle(QStringLiteral("Bescheinigungen haushaltsnahe Dienstleistungen lt. §35a - Objekt ") + Vars->AktHausText);
    if (dlg.exec() != QDialog::Accepted)
        return;

    m_hdAbrArt = hdAbrArt;
    // The certificates' opening and closing texts.
    report::Berichtstexte.BerichtErg6 = m_db.scalar(QStringLiteral("select first 1 HD_EINLTEXT from STATUS")).toString();
    report::Berichtstexte.BerichtErg7 = m_db.scalar(QStringLiteral("select first 1 HD_ABSCHLTEXT from STATUS")).toString();
    const int hausArt = TVars::GetObjektArt(onr, m_db);
    auto ergebnisseOeffnen = [this, onr](const QString& sql) {
        m_ergebnisse.close();
        m_ergebnisse.setSelectSql(sql);
        m_ergebnisse.setParam(QStringLiteral("IONR"), onr);
        m_ergebnisse.open();
    };
    // The results must stay open while the modal distribution window works on them, so they are
    // closed only when the method is left.
    struct Schliessen {
        Dataset& ds;
        ~Schliessen() { ds.close(); }
    } schliessen{m_ergebnisse};
    // Base kind 3 in a house of kind 1 makes two passes: all results with rule 3, then, if
    // confirmed, the results of owners with eigennutzer='N' with rule 2.
    if (hdAbrArt == 3 && hausArt == 1) {
        ergebnisseOeffnen(QStringLiteral("select * from nkmaster where onr=:ionr order by knr"));
        m_hdFuerBewohner = false;
        m_hdRegel = 3;
        if (m_ziel->count() == 0)
            FillTargetListFromNKMaster();
        ShowSendDialog(QStringLiteral("HDBescheinigungEig"));
        if (MsgDlg(QStringLiteral("Wollen Sie jetzt die Bescheinigung für die Bewohner erstellen?"), MsgKind::Confirmation,
                   MsgButton::Yes | MsgButton::No)
            != buttonResult(MsgButton::Yes))
            return;
        // The tenants' certificates are made out from the owners who let their unit.
        ergebnisseOeffnen(QStringLiteral("select nkmaster.* from nkmaster, eigentuemer where nkmaster.onr=:ionr and eigentuemer.onr=nkmaster.onr "
                                         "and eigentuemer.knr=nkmaster.knr and eigentuemer.eigennutzer='N' order by nkmaster.knr"));
        // The list still holds the recipients of the first pass, so here it is rebuilt
        // unconditionally.
        m_ziel->clear();
        FillTargetListFromNKMaster();
        m_hdFuerBewohner = true;
        m_hdRegel = 2;
        ShowSendDialog(QStringLiteral("HDBescheinigungBew"));
        return;
    }
    m_hdFuerBewohner = hdAbrArt != 2 && hdAbrArt != 3;
    m_hdRegel = 1;
    ergebnisseOeffnen(hdAbrArt == 1   ? QStringLiteral("select * from nkmaster where onr=:ionr and knr<200000 order by knr")
                      : hdAbrArt == 3 ? QStringLiteral("select * from nkmaster where onr=:ionr and knr>200000 order by knr")
                                      : QStringLiteral("select * from nkmaster where onr=:ionr order by knr"));
    // A list that already has entries is kept as the user's choice, except for base kind 2 in a
    // house of kind 2, where it is made anew from the results just opened.
    if (m_ziel->count() == 0 || (hdAbrArt == 2 && hausArt == 2)) {
        m_ziel->clear();
        FillTargetListFromNKMaster();
    }
    ShowSendDialog(QStringLiteral("HDBescheinigung"));
}

}
