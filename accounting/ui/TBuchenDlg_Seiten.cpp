// Views and pages of the booking dialog, the voucher and statement counters,
// the bank balance, the statement line of the online-banking mode and the
// field handlers of dates and amount.
#include "accounting/ui/LetzteBuchungenModell.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBelNrDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/TNumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <cmath>

namespace domv {

namespace {

const QString kLesefarbe = QStringLiteral("background-color: rgb(240, 251, 255);");

QString kurzDatum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

void zahlZeigen(TNumberEdit* e, double wert)
{
    e->setText(formatFloat(e->DisplayFormat(), wert));
    e->ParseText();
}

int gerundet(TNumberEdit* e)
{
    if (e->text().trimmed().isEmpty())
        return 0;
    e->ParseText();
    return int(std::lround(e->Value()));
}

}

// ---- Views and pages ----

void TBuchenDlg::historieBeschriften(int ansicht)
{
    m_historieModell->beschriften(
        {QStringLiteral("Haus"), QStringLiteral("Datum"), QStringLiteral("Wert-Datum"),
         ansicht == 1 ? QStringLiteral("Konto (S)") : QStringLiteral("Konto"),
         ansicht == 1 ? QStringLiteral("Konto (H)") : QStringLiteral("B-Konto"), QStringLiteral("Bel.-Nr."),
         QStringLiteral("Bem."), QStringLiteral("Text"), QStringLiteral("MwSt."),
         QStringLiteral("Betrag"), QStringLiteral("BNR"), QStringLiteral("OPBETRAG"), QStringLiteral("LBNR")});
    for (int spalte = 10; spalte <= 12; ++spalte)
        m_historie->setColumnHidden(spalte, true);
    m_historie->setProperty("Ansicht", ansicht);
}

bool TBuchenDlg::AnsichtSetzen(int ansicht)
{
    Z.Ansicht = ansicht;
    if (Z.Aenderungsmodus) {
        m_bankSaldoDopp->hide();
        m_bKontoLabel->hide();
        return true;
    }
    m_kontoNotebook->setCurrentIndex(ansicht == 1 ? 1 : 0);
    Z.DoppeltSeite = ansicht == 1;
    m_richtungPanel->setVisible(ansicht == 0);
    m_split->hide();
    const bool bankDoppelt = ansicht == 1 && !Z.OnlineModus;
    m_bankSaldoDopp->setVisible(bankDoppelt);
    m_bKontoLabel->setVisible(bankDoppelt);
    if (ansicht == 1) {
        m_ktoSLabel->setText(QStringLiteral("Konto (S):"));
        m_ktoSAusw->setText(QStringLiteral("&S"));
        m_ktoSAusw->setToolTip(QStringLiteral("Konto Soll auswählen"));
        m_statusHinweis->setText(QStringLiteral("(F5 - Bank buchen)"));
    } else {
        m_ktoSLabel->setText(QStringLiteral("Konto:"));
        m_ktoSAusw->setText(QStringLiteral("&K"));
        m_ktoSAusw->setToolTip(QStringLiteral("Konto auswählen"));
        m_statusHinweis->setText(QStringLiteral("(F6 - Doppelte Buchführung)"));
        if (!Z.OnlineModus) {
            m_ausgabe->setChecked(true);
            BankStandAnzeigen(2, 0);
        }
    }
    if (Z.OnlineModus) {
        MT940UmsatzUebernehmen();
        if (seite() == 0)
            m_text->setFocus();
        return true;
    }
    KontoLeeren(3);
    if (m_historie->property("Ansicht").toInt() != ansicht) {
        historieBeschriften(ansicht);
        Letzte20Anzeigen();
    }
    if (seite() == 0)
        m_ktoS->setFocus();
    return true;
}

void TBuchenDlg::Notebook1PageChanged()
{
    Z.Seite = seite();
    if (Z.Aktualisierung)
        return;
    SplitAnsichtSetzen();
    if (Z.Seite == 1) {
        m_panelHistory->show();
        m_zahlDatum->setText(kurzDatum(Z.BuchDatum));
        captionSetzen(QStringLiteral("Sollstellungen (OP) buchen"));
        SaveBelegNr(Z.AktHausNr);
        Z.BelegNrHausNr = -1;
        BankStandAnzeigen(3, 0);
        if (sBankDesItems(m_sBank->currentIndex()) != Z.AktBankNr) {
            // The whole list is searched: a firm may have far more banks than 256.
            const int item = BuchenRegeln::BankItem(Z.SBankNrListe, Z.AktBankNr);
            if (item >= 0) {
                const auto [lev1, lev2] = m_daten.levBanken(Z.AktHausNr);
                if (Z.AktBankNr == lev1 || Z.AktBankNr == lev2) {
                    const QSignalBlocker b(m_sBank);
                    m_sBank->setCurrentIndex(item);
                }
            }
        }
        Z.AktBankNr = sBankDesItems(m_sBank->currentIndex());
        BankStandAnzeigen(1, 1);
        m_manuell->setFocus();
        return;
    }

    if (auto* grid = findChild<QTableView*>(QStringLiteral("KontoOPGrid")))
        if (auto* m = qobject_cast<QStandardItemModel*>(grid->model()))
            m->removeRows(0, m->rowCount());
    Z.AktBankNr = bankDesItems(m_bank->currentIndex());
    BankStandAnzeigen(1, 0);
    Z.AktHausNr = hausDesItems(m_haus->currentIndex());
    if (Z.BelegNrHausNr != Z.AktHausNr) {
        SaveBelegNr(Z.BelegNrHausNr);
        buchungswerte().LfdBelegNr = GetBelegNr(Z.AktHausNr);
        if (Vars)
            Vars->LoadVZArten(Z.AktHausNr, m_main.mainDatabase);
        Z.BelegNrHausNr = Z.AktHausNr;
    }
    if (Z.Letzte20HausNr != Z.AktHausNr) {
        if (Z.Letzte20Geaendert)
            Letzte20Speichern();
        Z.Letzte20Geaendert = false;
        Z.Letzte20HausNr = Z.AktHausNr;
        Letzte20Laden(Z.AktHausNr);
        if (m_histHaus->isChecked())
            Letzte20Anzeigen();
    }
    Z.BankKontoNr = m_dm2.GetBankKontoKNR(Z.AktHausNr, Z.AktBankNr);
    zahlZeigen(m_belegNr, buchungswerte().LfdBelegNr);
    const QDate zahlung = BuchenRegeln::DatumLesen(m_zahlDatum->text());
    if (zahlung.isValid())
        Z.BuchDatum = zahlung;
    m_datum->setText(kurzDatum(Z.BuchDatum));
    captionSetzen(QStringLiteral("Buchen"));
    KtoSMaskEditOnExit();
    if (Z.Ansicht == 1) {
        KtoHMaskEditExit();
        KontoLeeren(3);
    } else {
        KontoLeeren(1);
    }
    if (m_datum->isEnabled()) {
        m_datum->setFocus();
        m_datum->setSelection(0, 1);
    }
    if (Z.GesperrteBankNr != -1) {
        BankFreigeben();
        Z.GesperrteBankNr = -1;
    }
}

// ---- House data, counters and the bank balance ----

void TBuchenDlg::HausDatenLaden()
{
    const Hausdaten h = m_daten.haus(Z.AktHausNr);
    Z.AbrVon = h.BKVON;
    Z.AbrBis = h.BKBIS;
    Z.ObjektArt = h.BSONST;
    buchungswerte().LfdBelegNr = h.BELNR;
    Z.AktBankNr = h.LEVBANKNR;
    Z.LevBankNr = h.LEVBANKNR;
    Z.LevBankNr2 = h.LEVBANKNR2;
    Z.BelegNrHausNr = Z.AktHausNr;
    if (Vars)
        Vars->LoadUmlageschluessel(Z.AktHausNr, false, m_main.mainDatabase);
    zahlZeigen(m_belegNr, buchungswerte().LfdBelegNr);
}

int TBuchenDlg::GetBelegNr(int haus)
{
    return m_daten.GetBelegNr(haus);
}

void TBuchenDlg::SaveBelegNr(int haus)
{
    if (haus < 1 || Z.Aenderungsmodus)
        return;
    m_daten.SaveBelegNr(haus, buchungswerte().LfdBelegNr);
}

void TBuchenDlg::BelegNrDialog(int haus)
{
    TBelNrDlg dlg(m_main.mainDatabase, this);
    dlg.HausNr = haus;
    if (dlg.Execute())
        buchungswerte().LfdBelegNr = dlg.NeueBelNr;
}

void TBuchenDlg::LaufendeBelegNr1Click()
{
    if (seite() == 0) {
        BelegNrDialog(Z.AktHausNr);
        zahlZeigen(m_belegNr, buchungswerte().LfdBelegNr);
        return;
    }
    int haus = Z.AktHausNr;
    const QModelIndex i = m_opGrid->currentIndex();
    if (i.isValid()) {
        const int onr = m_opModell->index(i.row(), 0).data().toInt();
        if (onr != 0)
            haus = onr;
    }
    BelegNrDialog(haus);
}

void TBuchenDlg::belegNrVerlassen()
{
    buchungswerte().LfdBelegNr = gerundet(m_belegNr);
}

void TBuchenDlg::belegNrSchritt(bool auf)
{
    const int wert = BuchenRegeln::Schritt(gerundet(m_belegNr), auf);
    zahlZeigen(m_belegNr, wert);
    buchungswerte().LfdBelegNr = wert;
}

void TBuchenDlg::kauszugVerlassen(bool nummer)
{
    Buchungswerte& w = buchungswerte();
    if (nummer) {
        w.LfdKAuszugNr = gerundet(m_kauszugNr);
        w.LfdKAuszugBlatt = 1;
        zahlZeigen(m_kauszugBlatt, 1);
    } else {
        w.LfdKAuszugBlatt = gerundet(m_kauszugBlatt);
    }
}

void TBuchenDlg::kauszugSchritt(bool nummer, bool auf)
{
    Buchungswerte& w = buchungswerte();
    TNumberEdit* feld = nummer ? m_kauszugNr : m_kauszugBlatt;
    const int wert = BuchenRegeln::Schritt(gerundet(feld), auf);
    zahlZeigen(feld, wert);
    if (nummer) {
        w.LfdKAuszugNr = wert;
        w.LfdKAuszugBlatt = 1;
        zahlZeigen(m_kauszugBlatt, 1);
    } else {
        w.LfdKAuszugBlatt = wert;
    }
}

QString TBuchenDlg::BankStandAnzeigen(int modus, int seite)
{
    Buchungswerte& w = buchungswerte();
    if (modus == 3) {
        if (w.KAuszugNrAktiv && Z.KAuszugSichtbar && Z.AktBankNr != -1)
            m_daten.KAuszugSchreiben(Z.AktBankNr, w.LfdKAuszugNr, w.LfdKAuszugBlatt);
        return {};
    }
    const Bankdaten b = m_daten.bank(Z.AktBankNr);
    const QString text = b.gefunden ? BuchenRegeln::SaldoText(b.KSTAND, Vars ? Vars->Geldsymbol : QString()) : QString();
    if (seite == 1) {
        saldoLabelSetzen(m_sBankSaldo, text);
        Z.OPBankSaldo = b.KSTAND;
        if (modus == 1) {
            w.LfdKAuszugNr = b.KAUSZUGNR;
            w.LfdKAuszugBlatt = b.KAUSZUGBLATT;
            OffeneSollstellungenLaden();
        }
        return {};
    }
    if (modus == 1 && !Z.Aenderungsmodus) {
        w.LfdKAuszugNr = b.KAUSZUGNR;
        w.LfdKAuszugBlatt = b.KAUSZUGBLATT;
        zahlZeigen(m_kauszugNr, w.LfdKAuszugNr);
        zahlZeigen(m_kauszugBlatt, w.LfdKAuszugBlatt);
    }
    saldoLabelSetzen(m_bankSaldo, text);
    saldoLabelSetzen(m_bankSaldoDopp, text);
    Z.KAuszugSichtbar = b.gefunden && BuchenRegeln::KAuszugSichtbar(b.ART, w.KAuszugNrAktiv);
    m_panelKAuszug->setVisible(Z.KAuszugSichtbar);
    return text;
}

// ---- The statement line of the online-banking mode ----

Umsatzzeile TBuchenDlg::umsatzLesen() const
{
    Umsatzzeile z;
    const Dataset& ds = m_dm2.MT940IBDataSet;
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0)
        return m_umsatz;
    z.Betrag = ds.value(QStringLiteral("BETRAG")).toDouble();
    z.SH = ds.value(QStringLiteral("SH")).toString().trimmed();
    z.KNR = ds.value(QStringLiteral("KNR")).toInt();
    z.ART = ds.value(QStringLiteral("ART")).toInt();
    return z;
}

void TBuchenDlg::MT940UmsatzUebernehmen()
{
    const Dataset& ds = m_dm2.MT940IBDataSet;
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0)
        return;
    m_umsatzDatum->setText(ds.text(QStringLiteral("DATUM")));
    m_umsatzBetrag->setText(ds.text(QStringLiteral("BETRAG")));
    m_umsatzSH->setText(ds.text(QStringLiteral("SH")));
    m_umsatzName->setText(ds.text(QStringLiteral("NAMEKUNDE")));
    m_umsatzInfo->setText(ds.text(QStringLiteral("UMSINFO")));
    m_umsatzZweck->setText(ds.text(QStringLiteral("VZWECK1")));
    MT940UmsatzUebernehmen(umsatzLesen());
}

void TBuchenDlg::MT940UmsatzUebernehmen(const Umsatzzeile& zeile)
{
    auto lesbar = [](QLineEdit* e, bool frei) {
        e->setReadOnly(!frei);
        e->setStyleSheet(frei ? QString() : kLesefarbe);
    };
    m_umsatz = zeile;
    m_text->setFocus();
    Z.SplitSeite = -1;
    m_betrag->setText(formatFloat(m_betrag->DisplayFormat(), zeile.Betrag));
    m_betrag->ParseText();
    if (Z.Ansicht == 1) {
        m_kontoNotebook->setCurrentIndex(1);
        Z.DoppeltSeite = true;
        m_haus->setEnabled(false);
    } else {
        m_kontoNotebook->setCurrentIndex(0);
        Z.DoppeltSeite = false;
    }
    const bool eingang = zeile.SH != QLatin1String("S");
    if (Z.Ansicht == 1) {
        // The bank is the side the money moves on; the line's account the other.
        QLineEdit* bankFeld = eingang ? m_ktoS : m_ktoH;
        QLineEdit* kontoFeld = eingang ? m_ktoH : m_ktoS;
        if (eingang) {
            Z.KontoHaben = zeile.KNR;
            Z.KlasseHaben = zeile.ART;
            Z.KontoSoll = Z.OnlineBankKonto;
            Z.BankNrSoll = Z.AktBankNr;
            Z.KlasseSoll = 20;
        } else {
            Z.KontoHaben = Z.OnlineBankKonto;
            Z.KlasseHaben = 20;
            Z.BankNrHaben = Z.AktBankNr;
        }
        saldoLabelSetzen(eingang ? m_ktoSSaldo : m_ktoHSaldo, m_bankSaldo->text());
        (eingang ? m_ktoSBez : m_ktoHBez)->setText(m_bank->currentText());
        m_ktoSAusw->setEnabled(!eingang);
        m_ktoHAusw->setEnabled(eingang);
        Z.SollFeldFrei = !eingang;
        lesbar(bankFeld, false);
        lesbar(kontoFeld, true);
        bankFeld->setText(BuchenRegeln::KontoNrText(eingang ? Z.BankKontoNr : Z.KontoHaben));
        kontoFeld->setText(BuchenRegeln::KontoNrText(zeile.KNR));
        if (eingang)
            KtoHMaskEditExit();
        else
            KtoSMaskEditOnExit();
        return;
    }
    lesbar(m_ktoS, true);
    m_ktoS->setText(BuchenRegeln::KontoNrText(zeile.KNR));
    richtungSetzen(eingang);
    // The statement line decides direction and sign once the account is known.
    Z.TextlisteAktiv = false;
    KtoSMaskEditOnExit();
    Z.TextlisteAktiv = true;
}

// ---- Field handlers ----

void TBuchenDlg::BetragNumberEditExit()
{
    m_betrag->ParseText();
    const double betrag = m_betrag->Value();
    const int i = m_mwst->currentIndex();
    if (i >= 0) {
        const double satz = BuchenRegeln::SatzAusText(m_mwst->itemText(i));
        const QString maske = Land == 1 || Land == 2 ? QStringLiteral(",0.00 €")
                                                     : QStringLiteral(",0.00 ") + (Vars ? Vars->Geldsymbol : QString());
        m_mwstBetrag->setText(u' ' + formatFloat(maske, BuchenRegeln::MwstAnteil(betrag, satz)));
    }
    if (Z.Buchungsart == 5 || Z.Buchungsart == 7)
        OPStatusAnzeigen();
    if (Z.HDRelevant && m_hd->isEnabled() && m_hd->isVisible())
        m_hd->setFocus();
}

bool TBuchenDlg::DatumMaskEditExit()
{
    const QString text = m_zahlDatum->text();
    const BuchenRegeln::Datumspruefung p = BuchenRegeln::ZahlungsdatumPruefen(text);
    if (p == BuchenRegeln::Datumspruefung::Gueltig)
        return true;
    MsgDlg(BuchenRegeln::ZahlungsdatumMeldung(p, text), MsgKind::Information);
    if (p == BuchenRegeln::Datumspruefung::Ausserhalb)
        m_zahlDatum->setText(kurzDatum(QDate::currentDate()));
    else
        m_zahlDatum->setFocus();
    return false;
}

bool TBuchenDlg::DatumMEditExit()
{
    if (BuchenRegeln::SuchdatumGueltig(m_suchDatum->text()))
        return true;
    MsgDlg(QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJ\" ein."), MsgKind::Information);
    m_suchDatum->setFocus();
    return false;
}

}
