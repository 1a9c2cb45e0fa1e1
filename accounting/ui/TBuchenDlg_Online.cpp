#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/EntryCombo.h"
#include "core/ui/TNumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

namespace domv {

namespace {

QString datumText(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString saldoText(double b)
{
    return formatFloat(QStringLiteral("#,##0.00 "), b) + (Vars ? Vars->Geldsymbol : QString());
}

void zahlZeigenOnline(TNumberEdit* e, double wert)
{
    e->setText(formatFloat(e->DisplayFormat(), wert));
    e->ParseText();
}

// Handlers stay passive while the line is taken into the dialog.
struct Passiv {
    BuchenZustand& z;
    bool alt;
    explicit Passiv(BuchenZustand& zustand) : z(zustand), alt(zustand.Aktualisierung) { z.Aktualisierung = true; }
    ~Passiv() { z.Aktualisierung = alt; }
};

}

// The statement line above both pages.
void TBuchenDlg::onlineUmsatzZeigen(const OnlineUmsatz& u)
{
    m_umsatzDatum->setText(datumText(u.Datum));
    m_umsatzBetrag->setText(formatFloat(QStringLiteral("#,##0.00"), u.Betrag));
    m_umsatzSH->setText(u.SH);
    m_umsatzName->setText(u.NameKunde.trimmed());
    m_umsatzInfo->setText(u.UmsInfo.trimmed());
    m_umsatzZweck->setText(u.VZweck1.trimmed());
}

void TBuchenDlg::OnlineBankSetzen(const OnlineBankVorgabe& bank)
{
    Z.AktBankNr = bank.Nr;
    Z.OnlineBankKonto = bank.Konto;
    Z.BankKontoNr = bank.Konto;
    Z.BankNrListe = {bank.Nr};
    Z.SBankNrListe = {bank.Nr};
    for (QComboBox* c : {m_bank, m_sBank, m_uebBank}) {
        // A batch sets the same bank line after line: the boxes are filled once.
        if (c->count() == 1 && c->currentIndex() == 0 && c->itemData(0) == QVariant(bank.Nr) && c->itemText(0) == bank.Text)
            continue;
        const QSignalBlocker b(c);
        c->clear();
        c->addItem(bank.Text, bank.Nr);
        c->setCurrentIndex(0);
    }
}

void TBuchenDlg::OnlineHausWechseln(int haus, int bankNr)
{
    if (haus == 0 || haus == Z.AktHausNr)
        return;
    SaveBelegNr(Z.AktHausNr);
    Z.AktHausNr = haus;
    HausDatenLaden();
    if (Vars) {
        Vars->LoadVZArten(haus, m_main.mainDatabase);
        Vars->AktONR = haus;
    }
    Z.AktBankNr = bankNr;
    Z.BankKontoNr = m_dm2.GetBankKontoKNR(haus, bankNr);
    Z.OnlineBankKonto = Z.BankKontoNr;
}

std::optional<double> TBuchenDlg::gespeicherteMwst(int BNR) const
{
    return m_routinen ? m_routinen->gespeicherteMwst(BNR) : std::nullopt;
}

bool TBuchenDlg::OnlineFreiBuchen(const OnlineUmsatz& u, const OnlineBankVorgabe& bank, bool automatisch)
{
    Buchungswerte& w = buchungswerte();
    {
        Passiv passiv(Z);
        Z.KontoSoll = BuchenZustand::kKeinKonto;
        Z.KontoHaben = BuchenZustand::kKeinKonto;
        for (QLineEdit* e : {m_ktoS, m_ktoH}) {
            e->clear();
            e->setReadOnly(false);
        }
        m_panelKAuszug->setVisible(w.KAuszugNrAktiv);
        m_tabSet->setTabText(0, QStringLiteral("Buchen"));
        m_tabSet->setTabText(1, QString());
        m_notebook1->setCurrentIndex(0);
        Z.Seite = 0;
        saldoLabelSetzen(m_bankSaldo, saldoText(bank.Saldo));
        if (w.KAuszugNrAktiv) {
            w.LfdKAuszugNr = bank.KAuszugNr;
            w.LfdKAuszugBlatt = bank.KAuszugBlatt;
            zahlZeigenOnline(m_kauszugNr, bank.KAuszugNr);
            zahlZeigenOnline(m_kauszugBlatt, bank.KAuszugBlatt);
        }
        if (m_onlineHausBank != bank.Nr) {
            const QSignalBlocker b(m_haus);
            EntryList haeuser;
            int haus = Z.AktHausNr;
            const int index = m_dm2.FillHausCombo(bank.Nr, haus, haeuser, nullptr);
            FillEntryCombo(*m_haus, haeuser, index);
            m_onlineHausBank = bank.Nr;
        } else if (m_haus->count() > 1) {
            const QSignalBlocker b(m_haus);
            const int i = m_haus->findData(u.ONR);
            if (i >= 0)
                m_haus->setCurrentIndex(i);
        }
        m_text->setFocus();
        {
            const QSignalBlocker b(m_ansicht);
            m_ansicht->setCurrentIndex(u.Status == 9999 ? 1 : 0);
        }
        AnsichtSetzen(m_ansicht->currentIndex());
        MT940UmsatzUebernehmen(Umsatzzeile{u.Betrag, u.SH, u.KNR, u.ART});
        onlineUmsatzZeigen(u);
        if (u.KNR <= 0) {
            // A line without account: the user chooses it.
            const bool eingang = u.SH != QLatin1String("S");
            if (Z.Ansicht == 1 && eingang) {
                m_ktoH->clear();
                Z.KontoHaben = BuchenZustand::kKeinKonto;
            } else {
                m_ktoS->clear();
                Z.KontoSoll = BuchenZustand::kKeinKonto;
            }
        }
        Z.BuchDatum = u.Datum;
        Z.WertDatum = u.Datum;
        m_datum->setText(datumText(u.Datum));
        m_zahlDatum->setText(datumText(u.Datum));
        zahlZeigenOnline(m_belegNr, w.LfdBelegNr);
        {
            const QSignalBlocker b(m_split);
            m_split->setChecked(false);
            Z.Split = false;
        }
        SplitAnsichtSetzen();
        const QString text = !u.Text.trimmed().isEmpty()
                                 ? u.Text.trimmed()
                                 : u.NameKunde.trimmed() + u' ' + u.VZweck1.trimmed();
        m_text->setEditText(text);
        MwstCBoxOnChange();
        m_richtungPanel->setVisible(Z.Ansicht == 0);
    }
    Z.LetzteBNR = -1;
    if (automatisch) {
        OKBtnClick();
        return Z.LetzteBNR != -1;
    }
    if (width() != 998) {
        resize(998, 728);
        m_umsatzZweck->setFixedWidth(377);
    }
    CenterOnScreen();
    const bool ok = exec() == QDialog::Accepted && Z.LetzteBNR != -1;
    return ok;
}

bool TBuchenDlg::OnlineOPZeigen(const QList<OffenerPosten>& liste, const OnlineUmsatz& u, const OnlineBankVorgabe& bank)
{
    Buchungswerte& w = buchungswerte();
    {
        Passiv passiv(Z);
        m_tabSet->setTabText(0, QString());
        m_tabSet->setTabText(1, QStringLiteral("Sollstellungen buchen (Zahlung)"));
        m_notebook1->setCurrentIndex(1);
        Z.Seite = 1;
        captionSetzen(QStringLiteral("Sollstellungen (OP) buchen"));
        m_zahlDatum->setText(datumText(u.Datum));
        Z.BuchDatum = u.Datum;
        onlineUmsatzZeigen(u);
        m_sBankSaldo->setText(saldoText(bank.Saldo));
        saldoLabelSetzen(m_bankSaldo, saldoText(bank.Saldo));

        m_opDaten.reset();
        m_opListe = liste;
        m_opGeladen = true;
        double summe = 0.0;
        for (const OffenerPosten& p : liste)
            summe += p.OPBETRAG;
        Z.OPSumme = summe;
        Z.OnlineAnzahl = int(liste.size());
        const bool debitor = !liste.isEmpty() && liste.first().ISDEBITOR == 1;
        const bool positiv = debitor ? u.SH == QLatin1String("H") : u.SH == QLatin1String("S");
        Z.OnlineBetrag = positiv ? u.Betrag : -u.Betrag;
        m_opSumme->setText(saldoText(summe));
        opListeZeigen(liste.isEmpty() ? -1 : liste.first().BNR);
        if (!liste.isEmpty() && liste.first().ONR >= 1 && liste.first().ONR != Z.AktHausNr) {
            OnlineHausWechseln(liste.first().ONR, bank.Nr);
            w.LfdBelegNr = GetBelegNr(Z.AktHausNr);
        }
        m_opBelegNr->setText(QString::number(w.LfdBelegNr));
        m_opGrid->setFocus();
    }
    if (width() != 716) {
        resize(716, 540);
        m_umsatzZweck->setFixedWidth(209);
    }
    CenterOnScreen();
    Z.LetzteBNR = -1;
    return exec() == QDialog::Accepted && Z.LetzteBNR != -1;
}

}
