#include "settlements/ui/TGesWiplPrForm.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "settlements/Gesamtwirtschaftsplan.h"

#include <QApplication>

namespace domv {

TGesWiplPrForm::TGesWiplPrForm(Database& db)
    : m_db(db)
{
}

TGesWiplPrForm::Ausgabe& TGesWiplPrForm::ausgabe()
{
    static Ausgabe a = [](const QString& typ, const report::ReportBinder& binder) {
        if (!QRDPrWasDlg) {
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
            return;
        }
        QRDPrWasDlg->SetBerichtTyp(typ, binder);
        QRDPrWasDlg->exec();
    };
    return a;
}

void TGesWiplPrForm::PrintPlan(bool nullWerte, bool nichtUmlZuerst, int sortierung, bool nullWGKosten)
{
    const int onr = Vars ? Vars->AktONR : 0;
    Gesamtwirtschaftsplan::Eingaben e;
    e.datenAlt = WiDatenAlt;
    e.neuVon = WiplVon;
    e.neuBis = WiplBis;
    e.altVon = AltVon;
    e.altBis = AltBis;
    e.heizIntern = HeizIntern;
    e.nurEigentuemer = NurEigentuemer;
    e.wertstellung = Wertstellung;
    // The plan gives the heating account back when it goes out of scope, also
    // when the chooser or the print fails.
    Gesamtwirtschaftsplan plan(m_db, onr, e);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        plan.vorbereiten({nullWerte, nichtUmlZuerst, sortierung, nullWGKosten});
    }
    const Gesamtwirtschaftsplan::Kopf kopf = Vars ? plan.kopf(Vars->VerwName, Vars->VerwFirma, Vars->VerwStr, Vars->VerwOrt)
                                                  : plan.kopf({}, {}, {}, {});
    report::Berichtstexte.BerichtTitel = kopf.titel1;
    report::Berichtstexte.BerichtHaus = kopf.titel2;
    ausgabe()(QStringLiteral("TGesWipl"), plan.binder(kopf));
    plan.wiederherstellen();
}

}
