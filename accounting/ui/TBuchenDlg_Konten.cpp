// The account fields of the entry page: typed and picked accounts, the
// direction, the text list, VAT, templates and the transfer order.
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/Buchungsvorlagen.h"
#include "accounting/ui/THDBetragEditDlg.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

namespace domv {

namespace {

double zahl(TNumberEdit* e)
{
    e->ParseText();
    return e->Value();
}

}

void TBuchenDlg::saldoLabelSetzen(QLabel* label, const QString& text)
{
    label->setText(text);
    // a style sheet set again repolishes the label even when it is the same
    const QString stil = BuchenRegeln::IstRot(text) ? QStringLiteral("color: red;") : QString();
    if (label->styleSheet() != stil)
        label->setStyleSheet(stil);
}

void TBuchenDlg::kontoAnzeigen(bool sollSeite, int knr, const QString& bez, const QString& saldo)
{
    (sollSeite ? m_ktoS : m_ktoH)->setText(BuchenRegeln::KontoNrText(knr));
    (sollSeite ? m_ktoSBez : m_ktoHBez)->setText(bez);
    saldoLabelSetzen(sollSeite ? m_ktoSSaldo : m_ktoHSaldo, saldo);
}

QString TBuchenDlg::kontoSaldoText(const Kontodaten& k)
{
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    if (k.KNR == 99990 || k.KNR == 98000)
        return BuchenRegeln::SaldoText(m_dm2.GetKontoSaldoAlt(0, k.KNR, QDate(9000, 1, 1), false, false), geld);
    if (k.KKLASSE == 20) {
        Z.AktBankNr = k.BANKNR;
        return BankStandAnzeigen(2, 0);
    }
    return BuchenRegeln::SaldoText(k.KBRUTTOWJ, geld);
}

void TBuchenDlg::hdRegel()
{
    if (!m_ktoS->isReadOnly())
        m_hd->setEnabled(BuchenRegeln::HDFreigabe(Z));
}

void TBuchenDlg::richtungSetzen(bool einnahme)
{
    // A guard around the click: a caller that switched the text list off keeps it off.
    const bool aktiv = Z.TextlisteAktiv;
    Z.TextlisteAktiv = false;
    (einnahme ? m_einnahme : m_ausgabe)->setChecked(true);
    Z.TextlisteAktiv = aktiv;
    Z.Einnahme = einnahme;
}

void TBuchenDlg::textlisteSetzen(const QStringList& liste)
{
    const QString text = m_text->currentText();
    m_text->clear();
    m_text->addItems(liste);
    m_text->setEditText(text);
}

void TBuchenDlg::KontoLeeren(int art)
{
    BuchenRegeln::KontoLeeren(Z, art);
    if (art == 1 || art == 4 || art == 3) {
        m_ktoS->clear();
        m_ktoSBez->clear();
        saldoLabelSetzen(m_ktoSSaldo, {});
    }
    if (art == 2 || art == 5 || art == 3) {
        m_ktoH->clear();
        m_ktoHBez->clear();
        saldoLabelSetzen(m_ktoHSaldo, {});
    }
    m_panelUst->show();
    m_mwstText->clear();
    if (art == 1 || art == 3)
        m_ktoS->setFocus();
    else if (art == 2)
        m_ktoH->setFocus();
}

// An emptied account field: its side, name and balance go, the VAT panel shows.
void TBuchenDlg::seiteLeeren(bool sollSeite)
{
    BuchenRegeln::KontoLeeren(Z, sollSeite ? 4 : 5);
    (sollSeite ? m_ktoSBez : m_ktoHBez)->clear();
    saldoLabelSetzen(sollSeite ? m_ktoSSaldo : m_ktoHSaldo, {});
    m_panelUst->show();
    m_mwstText->clear();
    hdRegel();
}

void TBuchenDlg::KtoSMaskEditOnExit()
{
    if (m_ktoS->text().trimmed().isEmpty()) {
        seiteLeeren(true);
        return;
    }
    QWidget* ziel = QApplication::focusWidget();
    if (m_ktoS->isReadOnly() || ziel == m_ansicht || ziel == m_ausgabe || ziel == m_einnahme || ziel == m_tabSet)
        return;

    const bool einnahmeVorher = Z.Einnahme;
    const BuchenRegeln::Uebernahme u =
        BuchenRegeln::SollKontoUebernehmen(Z, m_ktoS->text(), [this](int onr, int knr) { return m_daten.konto(onr, knr); });
    if (Z.Einnahme != einnahmeVorher)
        richtungSetzen(Z.Einnahme);
    if (u.ergebnis == BuchenRegeln::Ergebnis::Auswahl) {
        if (!u.meldung.isEmpty())
            MsgDlg(u.meldung, MsgKind::Information);
        KontoAuswaehlen(true);
        return;
    }
    const Kontodaten& k = *u.konto;
    m_konto = k;
    kontoAnzeigen(true, k.KNR, k.KBEZ, kontoSaldoText(k));
    KontoVorgabenSetzen(Z.Einnahme, true);
    if (Z.Ansicht == 0 || Z.Split || Z.OnlineModus)
        m_text->setFocus();
    else if (m_ktoH->isEnabled() && !m_ktoH->isReadOnly())
        m_ktoH->setFocus();
    if (Z.Ansicht == 0) {
        BuchenRegeln::BankSeiteSetzen(Z, bankDesItems(m_bank->currentIndex()));
        if (Z.OnlineModus && !Z.Aenderungsmodus)
            UmsatzRichtungSetzen();
    }
    KontenGeaendert(true);
    hdRegel();
}

void TBuchenDlg::KtoHMaskEditExit()
{
    if (m_ktoH->text().trimmed().isEmpty()) {
        seiteLeeren(false);
        return;
    }
    QWidget* ziel = QApplication::focusWidget();
    if (m_ktoH->isReadOnly() || ziel == m_ansicht || ziel == m_ausgabe || ziel == m_einnahme || ziel == m_tabSet)
        return;

    const BuchenRegeln::Uebernahme u =
        BuchenRegeln::HabenKontoUebernehmen(Z, m_ktoH->text(), [this](int onr, int knr) { return m_daten.konto(onr, knr); });
    if (u.ergebnis == BuchenRegeln::Ergebnis::Auswahl) {
        if (!u.meldung.isEmpty())
            MsgDlg(u.meldung, MsgKind::Information);
        KontoAuswaehlen(false);
        return;
    }
    richtungSetzen(Z.Einnahme);
    const Kontodaten& k = *u.konto;
    kontoAnzeigen(false, k.KNR, k.KBEZ, kontoSaldoText(k));
    m_text->setFocus();
    KontenGeaendert(false);
    hdRegel();
}

bool TBuchenDlg::KontoAuswaehlen(bool sollSeite)
{
    if (!KtoAuswDlg) {
        spaeter(QStringLiteral("Konto auswählen"));
        return false;
    }
    TKtoAuswDlg& d = *KtoAuswDlg;
    d.AktONR = Z.AktHausNr;
    const int art = BuchenRegeln::Auswahlart(Z, sollSeite, m_letzteAuswahlart);
    m_letzteAuswahlart = art;
    d.Auswahlart = art;
    d.AktKNR = Z.Ansicht == 1 ? (sollSeite ? Z.KontoSoll : Z.KontoHaben) : -1;
    const bool ok = kontoPicker(d, Z.ObjektArt);
    d.Auswahlart = 0;

    bool ergebnis = false;
    if (ok) {
        if (m_text->isEnabled())
            m_text->setFocus();
        if (Z.Ansicht == 1 && sollSeite && !Z.Split && !Z.OnlineModus && m_ktoH->isEnabled())
            m_ktoH->setFocus();
        if (d.KontoKlasse != 20 && d.KontoKlasse != 71)
            Z.HDRelevant = d.HDMoeglich;
        if (sollSeite) {
            Z.KontoSoll = d.AktKNR;
            Z.KlasseSoll = d.KontoKlasse;
            Z.BankNrSoll = d.BankNr;
            if (d.KontoKlasse == 1)
                Z.KontoMieterseite = d.BewohnerSeite;
            if (!Z.OnlineModus && Vars) {
                const bool ausgabe = d.KontoKlasse == 1 || d.KontoKlasse == 71;
                const QStringList liste = BuchenRegeln::Textliste(d.Buchungstexte, true, !ausgabe, Vars->EBuTexteListe,
                                                                  Vars->ABuTexteListe);
                textlisteSetzen(liste);
                if (!Z.Aenderungsmodus && voreinstellungen().BuchText && !liste.isEmpty())
                    m_text->setEditText(liste.first());
            }
            Z.RLPosSoll = d.RLPos != -1;
            Z.RLPos = d.RLPos;
            double satz = 0.0;
            if (d.KontoKlasse == 1 || d.KontoKlasse == 19)
                satz = d.UstVor;
            else if (Z.KontoSoll > 100000)
                satz = BuchenRegeln::SlotSatz(m_daten.artMwstSlot(Z.AktHausNr, Z.KontoSoll), Vars->MwStSatz);
            mwstSetzen(satz, true);
            if (Z.Ansicht == 0)
                BuchenRegeln::BankSeiteSetzen(Z, bankDesItems(m_bank->currentIndex()));
        } else {
            Z.KontoHaben = d.AktKNR;
            Z.KlasseHaben = d.KontoKlasse;
            Z.BankNrHaben = d.BankNr;
            Z.RLPosHaben = d.RLPos != -1;
            Z.RLPos = d.RLPos;
            if (d.KontoKlasse >= 60 && d.KontoKlasse <= 64)
                Z.KontoMieterseite = d.BewohnerSeite;
        }
        kontoAnzeigen(sollSeite, d.AktKNR, d.KontoBez, d.SaldoText);
        KontenGeaendert(sollSeite);
        ergebnis = true;
    } else if (!Z.Aenderungsmodus) {
        BuchenRegeln::KontoLeeren(Z, sollSeite ? 4 : 5);
        QLineEdit* edit = sollSeite ? m_ktoS : m_ktoH;
        edit->clear();
        (sollSeite ? m_ktoSBez : m_ktoHBez)->clear();
        saldoLabelSetzen(sollSeite ? m_ktoSSaldo : m_ktoHSaldo, {});
        KontenGeaendert(sollSeite);
    }
    hdRegel();
    return ergebnis;
}

void TBuchenDlg::mwstSetzen(double prozent, bool labelImmer)
{
    const int item = Vars ? BuchenRegeln::MwstItem(prozent, Vars->MwStSatz) : -1;
    {
        const QSignalBlocker b(m_mwst);
        m_mwst->setCurrentIndex(item >= 0 ? item : 0);
    }
    if (item >= 0 || labelImmer)
        MwstCBoxOnChange();
}

void TBuchenDlg::KontoVorgabenSetzen(bool einnahme, bool mitKonto)
{
    const QString merk = m_text->currentText();
    const QStringList kontoTexte = mitKonto && m_konto ? m_konto->BUTEXT : QStringList();
    const QStringList liste = BuchenRegeln::Textliste(kontoTexte, Z.Ansicht == 0, einnahme,
                                                      Vars ? Vars->EBuTexteListe : QStringList(),
                                                      Vars ? Vars->ABuTexteListe : QStringList());
    textlisteSetzen(liste);
    if (!Z.Aenderungsmodus)
        m_text->setEditText(voreinstellungen().BuchText && !liste.isEmpty() ? liste.first() : merk);
    double satz = 0.0;
    if (Z.KontoSoll < 100000 && mitKonto && m_konto)
        satz = m_konto->USTVOR;
    else if (Vars)
        satz = BuchenRegeln::SlotSatz(m_daten.artMwstSlot(Z.AktHausNr, Z.KontoSoll), Vars->MwStSatz);
    mwstSetzen(satz, false);
}

void TBuchenDlg::KontenGeaendert(bool sollSeite)
{
    m_panelUst->show();
    const BuchenRegeln::Kontensicht s = BuchenRegeln::KontenSicht(Z);
    m_split->setVisible(s.splitSichtbar);
    m_panelUst->setVisible(s.ustSichtbar);
    m_mwstText->setText(s.ustText);
    if (m_split->isChecked() && !s.splitSichtbar)
        m_split->setChecked(false);
    if (BuchungsregelnPruefen(false, sollSeite))
        OPAnsichtSetzen();
    else
        (sollSeite ? m_ktoS : m_ktoH)->setFocus();
    m_nichtUmlegen->setVisible(s.nichtUmlegenSichtbar);
}

void TBuchenDlg::MwstCBoxOnChange()
{
    const int i = m_mwst->currentIndex();
    std::optional<double> satz;
    if (i >= 0)
        satz = BuchenRegeln::SatzAusText(m_mwst->itemText(i));
    const std::optional<QString> text =
        BuchenRegeln::MwstBetragText(zahl(m_betrag), satz, Land, Vars ? Vars->Geldsymbol : QString());
    if (text)
        m_mwstBetrag->setText(*text);
}

void TBuchenDlg::AusgEinClick(bool einnahme)
{
    if (Z.Aktualisierung || !Z.TextlisteAktiv)
        return;
    if (Vars)
        textlisteSetzen(einnahme ? Vars->EBuTexteListe : Vars->ABuTexteListe);
    KontoLeeren(4);
    if (Z.OnlineModus) {
        double betrag = std::abs(zahl(m_betrag));
        const QString sh = umsatzLesen().SH;
        if ((!einnahme && sh == QLatin1String("H")) || (einnahme && sh == QLatin1String("S")))
            betrag = -betrag;
        m_betrag->setText(formatFloat(m_betrag->DisplayFormat(), betrag));
        m_betrag->ParseText();
    }
    m_ktoSAusw->setFocus();
}

void TBuchenDlg::KontenTauschen()
{
    BuchenRegeln::KontenTauschen(Z);
    const QString s = m_ktoS->text();
    m_ktoS->setText(m_ktoH->text());
    m_ktoH->setText(s);
    const QString b = m_ktoSBez->text();
    m_ktoSBez->setText(m_ktoHBez->text());
    m_ktoHBez->setText(b);
    const QString saldo = m_ktoSSaldo->text();
    saldoLabelSetzen(m_ktoSSaldo, m_ktoHSaldo->text());
    saldoLabelSetzen(m_ktoHSaldo, saldo);
}

void TBuchenDlg::VorlageUebernehmen(const Buchungsvorlage& v)
{
    m_ktoS->setText(v.KontoStr);
    if (Z.Ansicht == 1)
        m_ktoH->setText(v.KontoStrH);
    KtoSMaskEditOnExit();
    m_betrag->setText(formatFloat(m_betrag->DisplayFormat(), v.Betrag));
    m_betrag->ParseText();
    // The template's shares replace whatever the household-services dialog held.
    if (Land == 1 && m_hd->isEnabled()) {
        auto* hd = qobject_cast<THDBetragEditDlg*>(begleiter(QStringLiteral("THDBetragEditDlg")));
        if (hd)
            hd->betraegeLeeren();
        if (v.BetragHD != 0.0) {
            if (hd)
                hd->setAnteile(Buchungsvorlagen::hdLaden(m_main.mainDatabase, v.NR));
            Z.HDAnteilOffen = true;
            Z.HDAnteilGespeichert = false;
        }
    }
    if (Z.Ansicht == 1)
        KtoHMaskEditExit();
    const int item = m_mwst->findText(BuchenRegeln::SatzText(v.Mwst));
    if (item >= 0) {
        const QSignalBlocker b(m_mwst);
        m_mwst->setCurrentIndex(item);
    }
    MwstCBoxOnChange();
    m_text->setEditText(v.Text.trimmed());
    m_text->setFocus();
}

bool TBuchenDlg::UeberweisungErstellen(int bnr, int bankNr)
{
    const BuchenRegeln::Empfaenger e = BuchenRegeln::AuftragEmpfaenger(Z);
    QVariantMap f{
        {QStringLiteral("Modus"), 4},
        {QStringLiteral("Neu"), true},
        {QStringLiteral("BankNr"), bankNr},
        {QStringLiteral("AuswahlVerborgen"), true},
        {QStringLiteral("Werte"), BuchenRegeln::AuftragWerte(Z.AktHausNr, Z.KontoSoll, zahl(m_betrag), m_text->currentText(), bnr)},
        {QStringLiteral("Empfaenger"),
         QVariantMap{{QStringLiteral("Art"), e.Art}, {QStringLiteral("ONR"), e.ONR}, {QStringLiteral("Nummer"), e.Nummer}}},
    };
    const bool registriert = WindowRegistry::instance().has(QStringLiteral("TUebDlg"));
    // The transfer editor pays from the bank passed, for the time of the call.
    const int alteBank = Vars ? Vars->AktBankNr : 0;
    const bool ok = WindowRegistry::instance().open(QStringLiteral("TUebDlg"), f, QStringLiteral("Überweisung"));
    if (Vars)
        Vars->AktBankNr = alteBank;
    if (!ok && registriert)
        MsgDlg(BuchenRegeln::kOhneUeberweisung, MsgKind::Information);
    return ok;
}

}
