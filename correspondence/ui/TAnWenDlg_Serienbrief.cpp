// The recipients step of letters written in an external word processor, with
// the dunning run's steps after the data-source file.
#include "correspondence/Mahngebuehrkonten.h"
#include "correspondence/Sendelauf.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/WindowRegistry.h"
#include "core/db/Database.h"
#include "core/ui/TQRDPrWasDlg.h"

#include <QDate>

namespace domv {

namespace {

using Sendelauf::kontenDerEintraege;

int uebersichtImChooser()
{
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Zahlungsübersicht")), MsgKind::Information);
        return mrCancel;
    }
    TQRDPrWasDlg& c = *QRDPrWasDlg;
    c.RueckgabeModus() = true;
    c.setWindowTitle(QStringLiteral("Zahlungsübersicht zum Mahnbrief"));
    const int r = c.ExecuteBerichtTyp(QStringLiteral("TKZUeberDlg"));
    c.RueckgabeModus() = false;
    c.setWindowTitle(QStringLiteral("Bericht auswählen"));
    return r;
}

}

int TAnWenDlg::zahlungsuebersichtWaehlen()
{
    return uebersichtWaehlen ? uebersichtWaehlen() : uebersichtImChooser();
}

void TAnWenDlg::zahlungsuebersichtDrucken(int onr, int knr)
{
    const int tage = zahlungsuebersichtTage();
    const QDate von = QDate::currentDate().addDays(-tage);
    if (uebersichtDrucken)
        uebersichtDrucken(onr, knr, tage, von);
    else if (QRDPrWasDlg)
        QRDPrWasDlg->PrintZahlungsuebersicht(onr, knr, tage, von);
}

bool TAnWenDlg::AusfuehrenSerienbrief()
{
    Briefkontext& k = kontext();
    NurAuswahl = false;
    k.ausgabeArt = Briefkontext::kDruck;
    if (!Ausfuehren())
        return false;
    if (!form().WriteDatenquelle())
        return false;
    if (!k.mahnlauf)
        return true;

    const QStringList eintraege = ausgewaehlt();
    const QVariantList konten = kontenDerEintraege(eintraege);
    QVariantMap erhoehen{{QStringLiteral("Konten"), konten}};
    WindowRegistry::instance().open(QStringLiteral("MahnstufeErhoehen"), erhoehen, QStringLiteral("Mahnstufen erhöhen"));

    // The layout of the payment overviews, chosen once for the run.
    const bool uebersicht = mitZahlungsuebersicht();
    int gewaehlt = mrCancel;
    if (uebersicht)
        gewaehlt = zahlungsuebersichtWaehlen();

    const QString fenster = QStringLiteral("TMahnGebStatusDlg");
    QVariantMap gebuehren{{QStringLiteral("Konten"), konten}, {QStringLiteral("NurDialog"), true}};
    if (!WindowRegistry::instance().open(fenster, gebuehren, QStringLiteral("Mahngebühren")))
        return false;
    bool ok = true;
    if (!gebuehren.value(QStringLiteral("Keine")).toBool()) {
        // Fixed-amount fees need every house's fee account: each house without
        // one is named and no fee is posted.
        QStringList fehlt;
        if (gebuehren.value(QStringLiteral("Festbetrag")).toBool())
            fehlt = Mahngebuehrkonten::CheckMahnKonten(m_db, eintraege);
        for (const QString& m : fehlt)
            MsgDlg(m, MsgKind::Information);
        if (fehlt.isEmpty()) {
            gebuehren.remove(QStringLiteral("NurDialog"));
            gebuehren.insert(QStringLiteral("Vorgegeben"), true);
            ok = WindowRegistry::instance().open(fenster, gebuehren, QStringLiteral("Mahngebühren"));
        } else {
            ok = false;
        }
    }

    if (uebersicht && gewaehlt == mrYes) {
        // One overview beside each letter.
        for (const QString& e : eintraege) {
            const int konto = Sendelauf::kontoAusEintrag(e);
            if (konto > 0)
                zahlungsuebersichtDrucken(Sendelauf::hausAusEintrag(e), konto);
        }
    }
    return ok;
}

}
