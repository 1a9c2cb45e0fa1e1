#include "accounting/ui/TBuchenDlg.h"

#include "accounting/Buchungswerte.h"
#include "accounting/ui/Ruecklagenbuchungseingabe.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/db/Database.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/TNumberEdit.h"

#include <QComboBox>
#include <cmath>
#include <QLabel>
#include <QLineEdit>

namespace domv {

Hook<bool(Ruecklagenbuchungswerte& w)>& ruecklagenAssistentHook()
{
    static Hook<bool(Ruecklagenbuchungswerte& w)> h("ruecklagenAssistent");
    return h;
}

void TBuchenDlg::RuecklBitBtnClick()
{
    int konto = -1;
    if (Z.Ansicht == 1) {
        if (Z.RLPosSoll)
            konto = Z.KontoSoll;
        else if (Z.RLPosHaben)
            konto = Z.KontoHaben;
    } else if (!Z.Einnahme && Z.RLPosSoll) {
        konto = Z.KontoSoll;
    } else if (Z.Einnahme && Z.RLPosSoll) {
        konto = Z.KontoHaben;
    }
    if (konto == -1) {
        const QVariant kzuf = Main_DM->mainDatabase.scalar(
            QStringLiteral("select first 1 KZUF from RUECKPOS where ONR = :ONR order by KONTO_VZ"), {{QStringLiteral("ONR"), Z.AktHausNr}});
        konto = kzuf.isValid() && !kzuf.isNull() && kzuf.toInt() >= 1 ? kzuf.toInt() : 30000;
    }
    if (!RuecklagenAssistent(konto))
        return;
    BankStandAnzeigen(1, 0);
    KontoLeeren(Z.Ansicht == 1 ? 3 : 1);
}

bool TBuchenDlg::RuecklagenAssistent(int konto)
{
    auto* assistent = dynamic_cast<Ruecklagenbuchungseingabe*>(begleiter(QStringLiteral("TRLBuchenDlg")));
    if (!assistent) {
        spaeter(QStringLiteral("Rücklagen"));
        return false;
    }
    Ruecklagenbuchungswerte w;
    w.Haus = Z.AktHausNr;
    w.HausText = m_haus->currentText();
    w.Konto = konto;
    m_belegNr->ParseText();
    w.BelegNr = qRound(m_belegNr->Value());
    m_betrag->ParseText();
    w.Betrag = m_betrag->Value();
    w.Datum = Z.BuchDatum.isValid() ? Z.BuchDatum : QDate::currentDate();
    w.WDatum = Z.WertDatum.isValid() ? Z.WertDatum : w.Datum;
    w.Geldsymbol = m_waehrung->text().trimmed().isEmpty() ? (Vars ? Vars->Geldsymbol : QStringLiteral("EUR")) : m_waehrung->text().trimmed();
    for (int i = 0; i < m_bank->count(); ++i) {
        w.Banken << m_bank->itemText(i);
        w.BankNrn << bankDesItems(i);
    }
    // The owners' direct-debit bank when the list has it, else the bank chosen.
    w.BankIndex = std::max(0, m_bank->currentIndex());
    const int lev = w.BankNrn.indexOf(Z.LevBankNr2);
    if (lev >= 0)
        w.BankIndex = lev;
    w.KAuszugSichtbar = Z.KAuszugSichtbar;
    w.Text = m_text->currentText().trimmed();
    w.WJVon = Z.AbrVon;
    w.WJBis = Z.AbrBis;
    w.RueckPos = Z.RLPos;
    if (Z.KlasseSoll == 22 || Z.KlasseSoll == 1) {
        w.Zufuehrung = true;
        w.Buchung1 = Z.KlasseSoll == 1;
        w.Buchung2 = true;
        w.Klasse = Z.KlasseSoll;
        w.Konto = Z.KontoSoll;
    } else if (Z.KlasseHaben == 22 || Z.KlasseHaben == 19) {
        w.Zufuehrung = false;
        w.Buchung1 = Z.KlasseHaben == 19;
        w.Buchung2 = true;
        w.Klasse = Z.KlasseHaben;
        w.Konto = Z.KontoHaben;
    } else {
        w.Klasse = -1;
    }
    if (!assistent->ruecklagenBuchen(w))
        return false;

    Buchungswerte& bw = buchungswerte();
    if (voreinstellungen().BuchAutoBel) {
        bw.LfdBelegNr = w.BelegNrAus + 1;
        m_belegNr->setText(QString::number(bw.LfdBelegNr));
    }
    if (w.BNR > 0)
        Letzte20Eintragen(w.BNR, Z.AktHausNr);
    Letzte20Anzeigen();
    if (Z.Ansicht == 0 || Z.KlasseSoll == 20 || Z.KlasseHaben == 20)
        BankStandAnzeigen(2, 0);
    return true;
}

bool TBuchenDlg::RuecklagenAssistentOnline()
{
    auto* assistent = dynamic_cast<Ruecklagenbuchungseingabe*>(begleiter(QStringLiteral("TRLBuchenDlg")));
    if (!assistent) {
        spaeter(QStringLiteral("Rücklagen"));
        return false;
    }
    Buchungswerte& bw = buchungswerte();
    Ruecklagenbuchungswerte w;
    w.Online = true;
    w.Haus = Z.AktHausNr;
    w.HausText = m_haus->currentText();
    w.BelegNr = bw.LfdBelegNr;
    m_betrag->ParseText();
    // The line's amount; its side says the direction.
    w.Betrag = std::abs(m_betrag->Value());
    w.Datum = Z.BuchDatum.isValid() ? Z.BuchDatum : QDate::currentDate();
    w.WDatum = w.Datum;
    if (m_bank->count() > 0)
        w.Banken << m_bank->itemText(0);
    w.BankNrn << Z.AktBankNr;
    w.RueckPos = Z.RLPos;
    // The reserve account is the side that is not the bank (the view "Bank buchen"
    // moves an income account to the credit side).
    int klasse = Z.RLPosSoll ? Z.KlasseSoll : Z.KlasseHaben;
    w.Konto = Z.RLPosSoll ? Z.KontoSoll : Z.KontoHaben;
    if (Z.KlasseSoll == 20 && Z.KlasseHaben != 20) {
        w.Konto = Z.KontoHaben;
        klasse = Z.KlasseHaben;
    } else if (Z.KlasseHaben == 20 && Z.KlasseSoll != 20) {
        w.Konto = Z.KontoSoll;
        klasse = Z.KlasseSoll;
    }
    w.KAuszugSichtbar = bw.KAuszugNrAktiv;
    w.KAuszugNr = bw.LfdKAuszugNr;
    w.KAuszugBlatt = bw.LfdKAuszugBlatt;
    // A debit line moves money to the reserve, unless it is booked on the
    // withdrawal account: then it pays an expense out of the reserve.
    const bool soll = m_umsatzSH->text() == QLatin1String("S");
    w.Ausgabe = soll && klasse == 19;
    w.Zufuehrung = soll && !w.Ausgabe;
    w.Text = m_text->currentText().trimmed();
    w.Geldsymbol = Vars ? Vars->Geldsymbol : QStringLiteral("EUR");
    if (!assistent->ruecklagenBuchen(w))
        return false;
    bw.LfdBelegNr = w.BelegNrAus;
    Z.LetzterText = w.TextAus;
    Z.LetzteBNR = w.BNR;
    Z.LetztesGegenkonto = w.RlbKnr;
    return true;
}

}
