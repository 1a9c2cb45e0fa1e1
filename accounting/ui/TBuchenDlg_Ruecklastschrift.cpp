#include "accounting/ui/TBuchenDlg.h"

#include "accounting/Buchungswerte.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/Ruecklastschrifteingabe.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/Voreinstellungen.h"
#include "core/ui/TNumberEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace domv {

namespace {
int ganzzahl(TNumberEdit* e)
{
    e->ParseText();
    return qRound(e->Value());
}
}

void TBuchenDlg::BitBtn4Click()
{
    // Made for each use: its inputs come from the entry as it stands now.
    std::unique_ptr<QDialog> d(Begleitdialoge::instance().erzeugen(QStringLiteral("TRueckLastDlg"), this));
    auto* dialog = dynamic_cast<Ruecklastschrifteingabe*>(d.get());
    if (!dialog) {
        spaeter(QStringLiteral("&Rücklastschrift"));
        return;
    }
    Ruecklastschriftwerte w;
    w.Haus = Z.AktHausNr;
    w.HausText = m_haus->currentText();
    if (Z.Ansicht == 1) {
        if (!KtoAuswDlg) {
            spaeter(QStringLiteral("Konto auswählen"));
            return;
        }
        TKtoAuswDlg& k = *KtoAuswDlg;
        k.AktONR = Z.AktHausNr;
        k.Auswahlart = 12;
        k.AktKNR = -1;
        const bool ok = kontoPicker(k, Z.ObjektArt);
        k.Auswahlart = 0;
        if (!ok)
            return;
        w.BankNr = k.BankNr;
        w.BankKontoNr = k.AktKNR;
        w.BankText = k.KontoText;
    } else {
        w.BankNr = bankDesItems(m_bank->currentIndex());
        w.BankKontoNr = op().bankKonto(Z.AktHausNr, w.BankNr);
        w.BankText = m_bank->currentText();
    }
    const QDate datum = BuchenRegeln::DatumLesen(m_datum->text());
    w.Datum = datum.isValid() ? datum : QDate::currentDate();
    w.BelegNr = ganzzahl(m_belegNr);
    if (Z.KAuszugSichtbar) {
        w.KAuszugNr = ganzzahl(m_kauszugNr);
        w.KAuszugBlatt = ganzzahl(m_kauszugBlatt);
    }
    if (!dialog->ruecklastschriftErfassen(w))
        return;

    Buchungswerte& bw = buchungswerte();
    bw.LfdBelegNr = w.BelegNr;
    if (voreinstellungen().BuchAutoBel) {
        ++bw.LfdBelegNr;
        m_belegNr->setText(QString::number(bw.LfdBelegNr));
    }
    if (w.BNR > 0)
        Letzte20Eintragen(w.BNR, Z.AktHausNr);
    BankStandAnzeigen(2, 0);
    Letzte20Anzeigen();
}

}
