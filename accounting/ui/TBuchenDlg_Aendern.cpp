// Changing a posted booking in the booking dialog: the change layout, its
// fields by kind, "&Speichern" and the way back to new entries. What may be
// changed and how it is written is BuchungAendern's.
#include "accounting/Buchungswerte.h"
#include "accounting/ui/LetzteBuchungenModell.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/Zahlungsarteneingabe.h"
#include "accounting/ui/Zahlungseingabe.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/DbError.h"
#include "core/ui/EntryCombo.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace domv {

namespace {

// The read-only colour of the amount ($FFFBF0) and of locked account fields (cl3DLight).
const QString kLeseFarbe = QStringLiteral("background-color: rgb(240, 251, 255);");
const QString kGesperrtFarbe = QStringLiteral("background-color: rgb(227, 227, 227);");
// Page of m_notebookHistory that is shown while a posted booking is edited; NeueBuchungModus goes
// back to page 0.
constexpr int kSeiteBuchEdit = 2;

// Parses first, so the number returned belongs to the text now in the field, also right after a
// setText().
double zahlWert(TNumberEdit* e)
{
    e->ParseText();
    return e->Value();
}

// An invalid date gives an empty string, so an unset date leaves its field or cell blank.
QString datumText(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

}

// Reparses the field on each call, so callers need not care whether the amount was typed or set by
// code.
double TBuchenDlg::betragFeld() const
{
    m_betrag->ParseText();
    return m_betrag->Value();
}

// Goes through the display format and parses the text back, so the stored number is the one the
// user sees.
void TBuchenDlg::betragFeldSetzen(double betrag)
{
    m_betrag->setText(formatFloat(m_betrag->DisplayFormat(), betrag));
    m_betrag->ParseText();
}

// Replaces the whole style sheet of the field. Another colour therefore has to be set after this
// call, as aendernFuellen does for the "?" kinds. The enabled state is a separate matter and stays
// as it is.
void TBuchenDlg::betragSperren(bool gesperrt)
{
    m_betrag->setReadOnly(gesperrt);
    m_betrag->setStyleSheet(gesperrt ? kLeseFarbe : QString());
}

// Decided by the two account kinds of the loaded row, not by what the fields show; false while no
// change is loaded.
bool TBuchenDlg::IstBankBuchung() const
{
    return m_aendern && BuchungAendern::IstBankBuchung(m_aendern->satz().ARTSOLL, m_aendern->satz().ARTHABEN);
}

// Uses the current window size, so it belongs after resize(). Adding the left and top of the
// available area keeps it right on a second screen. A 660 by 536 window on a 1920 by 1040 area at
// 0,0 goes to x = 630 and y = 252.
void TBuchenDlg::CenterOnScreen()
{
    const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    if (!s)
        return;
    const QRect r = s->availableGeometry();
    move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
}

// Equal minimum and maximum fix the size in change mode. Set Z.Aenderungsmodus before the call and
// resize() after it: under the old maximum of 660 by 536 a resize to 998 by 728 would be cut down.
void TBuchenDlg::FensterGroesseBegrenzen()
{
    if (Z.Aenderungsmodus) {
        setMinimumSize(660, 536);
        setMaximumSize(660, 536);
    } else {
        setMinimumSize(998, 728);
        setMaximumSize(2048, 2048);
    }
}

void TBuchenDlg::FormResize()
{
    // The layouts place the labels of the open-items page; nothing is moved by hand.
}

// ---- Loading ----

int TBuchenDlg::BuchungBearbeiten(int bnr)
{
    // Preparation.
    m_ktoS->setReadOnly(false);
    m_ktoH->setReadOnly(false);
    m_bKontoLabel->hide();
    m_bankSaldoDopp->hide();
    m_text->setEnabled(true);
    m_ok->setText(QStringLiteral("&Speichern"));
    // The mode stays set when BuchungBearbeiten returns; NeueBuchungModus is what clears it.
    Z.Aenderungsmodus = true;
    // A bank held for the open-items page is given free before it is forgotten.
    BankFreigeben();
    Z.GesperrteBankNr = -1;
    Z.AendernBNR = bnr;
    m_mwstBetrag->clear();
    if (KtoAuswDlg)
        KtoAuswDlg->setBaumansicht(false);
    {
        // The blocker silences the tab bar, and Z.Aktualisierung marks the page switch as made by
        // the program, not by the user.
        const QSignalBlocker b(m_tabSet);
        Z.Aktualisierung = true;
        m_notebook1->setCurrentIndex(0);
        m_tabSet->setCurrentIndex(0);
        Z.Aktualisierung = false;
    }

    // Has to come before the next line, which dereferences m_routinen and m_op.
    op();
    m_aendern = std::make_unique<BuchungAendern>(m_main.mainDatabase, *Vars, *m_routinen, *m_op, Z, buchungswerte());
    // Through these callbacks the change object reaches back into the dialog. They capture this,
    // which is sound because the dialog owns m_aendern.
    m_aendern->hdSpeichern = [this](int nr) { HDBuchSpeichern(nr); };
    // The fuel question is handed on before the check runs, so the check can use it. The quantity
    // is a reference, so a changed value gets back to the caller.
    m_aendern->heizung = [this](int onr, int nr, double& menge) {
        m_routinen->Brennstoffmenge = brennstoffFrage;
        return m_routinen->HeizungPruefenGeaendert(onr, nr, menge);
    };
    // LetzteBNR is set to -1 first. If NeueBuchungSpeichern posts nothing, the result is then -1
    // and not the number of some earlier booking.
    m_aendern->neuBuchen = [this] {
        Z.LetzteBNR = -1;
        NeueBuchungSpeichern();
        return Z.LetzteBNR;
    };
    // Loading sorts out the cases that never reach this dialog: a collective booking is shown in
    // its own window and a refusal is reported, both with -1 as the result. In the remaining case
    // m_aenderung drives the layout and the fields.
    m_aenderung = m_aendern->laden(bnr);
    if (m_aenderung.ergebnis == BuchungAendern::Ergebnis::Sammler) {
        const int lbnr = m_aenderung.satz.LBNR.value_or(0);
        if (sammlerZeigen) {
            sammlerZeigen(lbnr);
        } else {
            // View only: no member marked, no booking panel.
            QVariantMap f{{QStringLiteral("LBNR"), lbnr}, {QStringLiteral("OPNR"), -1}, {QStringLiteral("Modus"), QString()}};
            if (!WindowRegistry::instance().open(QStringLiteral("TSLEVZeigForm"), f, QStringLiteral("Sammler anzeigen")))
                spaeter(QStringLiteral("Sammler anzeigen"));
        }
        return -1;
    }
    if (m_aenderung.ergebnis == BuchungAendern::Ergebnis::Abgelehnt) {
        MsgDlg(m_aenderung.meldung, MsgKind::Information);
        return -1;
    }

    // The layout comes first because aendernFuellen shows, hides and locks single controls on top
    // of it.
    aendernLayout();
    aendernFuellen();
    // Cleared before exec() and set by BuchungAendernSpeichern on success. This is how the return
    // value tells a saved change from a cancelled one.
    m_aenderungGespeichert = false;
    if (m_datum->isEnabled())
        m_datum->setFocus();
    exec();
    m_opZahlHinweis->hide();
    // The "?" button may have given this dialog the title for open amounts, so the usual title is
    // put back for its next use.
    if (QDialog* d = begleiter(QStringLiteral("TManSollBDlg")))
        d->setWindowTitle(QStringLiteral("Betrag enthält folgende Zahlungsarten:"));
    // After a cancel the result is -1, even if Z.LetzteBNR still holds a number.
    return m_aenderungGespeichert ? Z.LetzteBNR : -1;
}

// NeueBuchungModus undoes this control by control. Whoever hides or disables something more here
// has to think of the way back there too.
void TBuchenDlg::aendernLayout()
{
    m_rechts->hide();
    m_tabSet->hide();
    m_hausGruppe->hide();
    m_statusHinweis->hide();
    m_ueberweisung->hide();
    m_vorlageLabel->hide();
    m_vorlageWaehlen->hide();
    m_vorlageHinzu->hide();
    m_ausgabe->setEnabled(false);
    m_einnahme->setEnabled(false);
    // setFixedHeight sets minimum and maximum alike, which is why NeueBuchungModus resets both.
    m_panelHistory->setFixedHeight(36);
    m_notebookHistory->setCurrentIndex(kSeiteBuchEdit);
    m_buchGruppe->setTitle(m_aenderung.gruppe);
    setWindowTitle(QStringLiteral("Buchen"));
    FensterGroesseBegrenzen();
    resize(660, 536);
    CenterOnScreen();
}

// Fills in passes: first what every kind shares, then the differences by kind, then the finishing
// locks. Later passes override earlier ones, for example the amount lock, so the order of the
// blocks must be kept.
void TBuchenDlg::aendernFuellen()
{
    const BuchungAendern::Ansicht& a = m_aenderung;
    const Aenderungssatz& s = a.satz;
    Database& db = m_main.mainDatabase;
    BuchungAendern& aend = *m_aendern;
    Buchungswerte& w = buchungswerte();
    Z.Aktualisierung = true;
    // Clears the flag on leaving the method, also when a database call throws, so it cannot stay
    // set.
    struct Ende {
        BuchenZustand& z;
        ~Ende() { z.Aktualisierung = false; }
    } ende{Z};

    // House, dates, voucher, statement and amount.
    HausDatenLaden();
    m_buchEdLabel->setText(TVarsRoutines::ObjektText(Z.AktHausNr, false, db));
    m_datum->setText(datumText(Z.BuchDatum));
    // A missing voucher number leaves the field empty instead of showing 0; saving reads an empty
    // field as "no number" again.
    m_belegNr->setText(s.BELEGNR ? QString::number(*s.BELEGNR) : QString());
    m_belegNr->ParseText();
    if (w.KAuszugNrAktiv) {
        m_kauszugNr->setText(QString::number(s.KAUSZUGNR.value_or(0)));
        m_kauszugNr->ParseText();
        m_kauszugBlatt->setText(QString::number(s.KAUSZUGBLATT.value_or(0)));
        m_kauszugBlatt->ParseText();
    }
    // The statement fields need the setting, a kind that does not hide them, and a bank on at
    // least one side of the row.
    m_panelKAuszug->setVisible(w.KAuszugNrAktiv && !a.kauszugVersteckt && (s.BANKNRSOLL || s.BANKNRHABEN));
    m_wertDatumBtn->setVisible(true);
    betragFeldSetzen(s.BETRAG);
    // Reloading the bank list may change the current bank. A bank booking gets its remembered bank
    // back; otherwise the bank set by the list stays.
    const int aktBank = Z.AktBankNr;
    {
        const QSignalBlocker b(m_bank);
        m_bank->clear();
    }
    BankListeLaden(Z.AktHausNr);
    Z.AktBankNr = a.bankBuchung ? aktBank : Z.AktBankNr;
    {
        const QSignalBlocker b(m_haus);
        EntryList haeuser;
        // The call gets a copy, so Z.AktHausNr keeps its value whatever happens to the argument.
        int haus = Z.AktHausNr;
        const int index = m_dm2.FillHausList(haeuser, haus, -1);
        FillEntryCombo(*m_haus, haeuser, index);
    }
    // The accounts were set from the row; the fields show them with name and balance.
    auto zeigen = [&](bool sollSeite, int onr, int knr) {
        // An account that is not found is shown with its number alone and has no say in
        // Z.HDRelevant.
        const auto k = m_daten.konto(onr, knr);
        if (!k) {
            kontoAnzeigen(sollSeite, knr, {}, {});
            return;
        }
        // Accounts of class 20 or 71 do not decide Z.HDRelevant, nor does a side whose class in Z
        // is 20. If both sides qualify, the one shown last wins, which is the credit side.
        if (k->KKLASSE != 20 && k->KKLASSE != 71 && (sollSeite ? Z.KlasseSoll : Z.KlasseHaben) != 20)
            Z.HDRelevant = BuchenRegeln::HDRelevant(*k);
        // Showing an account may move the current bank, so the bank is saved before and put back
        // after.
        const int bank = Z.AktBankNr;
        kontoAnzeigen(sollSeite, knr, k->KBEZ, kontoSaldoText(*k));
        Z.AktBankNr = bank;
    };
    // Starts at false because zeigen() sets it for qualifying accounts and otherwise leaves it
    // alone.
    Z.HDRelevant = false;
    if (a.bankBuchung) {
        {
            const QSignalBlocker b(m_ansicht);
            m_ansicht->setCurrentIndex(0);
        }
        Z.Ansicht = 0;
        m_kontoNotebook->setCurrentIndex(0);
        Z.DoppeltSeite = false;
        m_richtungPanel->show();
        // The one visible account field shows the counter account of the bank. With ARTHABEN 20
        // the bank is on the credit side, so the debit account is shown, otherwise the credit
        // account; both go into the first field.
        if (s.ARTHABEN == 20)
            zeigen(true, s.ONRSOLL, s.KSOLL);
        else
            zeigen(true, s.ONRHABEN, s.KHABEN);
        richtungSetzen(a.einnahme);
        // A negative item means the bank is not in the house's list; the selection then stays as
        // it is.
        if (const int item = BuchenRegeln::BankItem(Z.BankNrListe, Z.AktBankNr); item >= 0) {
            const QSignalBlocker b(m_bank);
            m_bank->setCurrentIndex(item);
        }
        BankStandAnzeigen(2, 0);
    } else {
        {
            const QSignalBlocker b(m_ansicht);
            m_ansicht->setCurrentIndex(1);
        }
        Z.Ansicht = 1;
        m_kontoNotebook->setCurrentIndex(1);
        Z.DoppeltSeite = true;
        m_richtungPanel->hide();
        zeigen(true, s.ONRSOLL, s.KSOLL);
        zeigen(false, s.ONRHABEN, s.KHABEN);
        if (s.BANKNRSOLL || s.BANKNRHABEN) {
            // The debit bank takes precedence, then the credit bank.
            if (const int item = BuchenRegeln::BankItem(Z.BankNrListe, s.BANKNRSOLL.value_or(s.BANKNRHABEN.value_or(-1)));
                item >= 0) {
                const QSignalBlocker b(m_bank);
                m_bank->setCurrentIndex(item);
            }
        }
    }
    m_text->setEditText(s.TEXT);
    // VAT: the first slot of the row's rate, else the first.
    {
        const QSignalBlocker b(m_mwst);
        m_mwst->clear();
        // Slots count from 1 and items from 0, so slot 3 becomes item 2. The result of MwstItem is
        // used directly as an item index, so the list must keep the order of the slots.
        for (int slot = 1; slot <= 8; ++slot)
            m_mwst->addItem(BuchenRegeln::SatzText(BuchenRegeln::SlotSatz(slot, Vars->MwStSatz)));
        const int item = BuchenRegeln::MwstItem(s.MWST, Vars->MwStSatz);
        m_mwst->setCurrentIndex(item >= 0 ? item : 0);
    }
    // The handler is called by hand because the signals were blocked while the list was rebuilt.
    MwstCBoxOnChange();
    m_panelUst->show();
    if (Z.OnlineModus)
        m_bank->setEnabled(false);
    m_split->hide();
    m_panelSplit->hide();
    // Account numbers cannot be typed during a change. The picker buttons stay usable unless a
    // kind below locks them.
    for (QLineEdit* e : {m_ktoS, m_ktoH}) {
        e->setReadOnly(true);
        e->setStyleSheet(kGesperrtFarbe);
    }
    m_ktoSAusw->setEnabled(true);
    m_ktoHAusw->setEnabled(true);
    m_ktoH->setEnabled(true);

    // By kind.
    m_splitBetragBtn->setVisible(a.fragezeichen);
    m_waehrung->setVisible(a.waehrung);
    // The debit side gives way to the table of split parts. The split box is shown, checked and
    // disabled, so saving reads the entry as a split and the user cannot undo that.
    if (a.anderSplit) {
        m_ktoSBez->setText(QStringLiteral("Weitere Konten s. Split"));
        saldoLabelSetzen(m_ktoSSaldo, {});
        m_ktoS->setStyleSheet(QString());
        m_ktoS->setEnabled(false);
        m_ktoSAusw->setEnabled(false);
        m_split->show();
        m_split->setChecked(true);
        m_split->setEnabled(false);
        Z.Split = true;
        m_panelSplit->show();
        // Dereferenced without a test: a row of this kind must carry an OPNR.
        SplitTeileLaden(*s.OPNR);
        m_panelUst->hide();
        m_belegNr->setEnabled(false);
        m_text->setEnabled(false);
        betragSperren(false);
        m_ktoHAusw->setEnabled(true);
        resize(660, 540);
    } else if (a.habenGesperrt) {
        // The row holds just a part of the payment, so the field shows the total, and the credit
        // account is replaced by a pointer to the "?" button.
        m_hd->setEnabled(false);
        betragFeldSetzen(a.zahlungGesamt);
        m_ktoHAusw->setEnabled(false);
        m_ktoH->setEnabled(false);
        m_ktoH->setStyleSheet(QString());
        saldoLabelSetzen(m_ktoHSaldo, {});
        m_ktoHBez->setText(QStringLiteral("Miete + Nebenkosten siehe \"?\""));
    } else if (aend.AendernArt == BuchungAendern::kZahlung && a.fragezeichen) {
        betragFeldSetzen(a.zahlungGesamt);
    }
    // Overrides the amount lock of the branches above. The colour for "?" has to follow it,
    // because betragSperren replaces the style sheet.
    betragSperren(!a.betragSchreibbar);
    if (a.fragezeichen)
        m_betrag->setStyleSheet(kGesperrtFarbe);
    if (!a.fragezeichen && !a.anderSplit) {
        // The button needs two different kinds, a debit kind outside 60 to 64, and Z.HDRelevant.
        // ARTSOLL 62 against ARTHABEN 20 disables it; ARTSOLL 1 against 20 leaves the decision to
        // Z.HDRelevant.
        const bool gleich = s.ARTSOLL == s.ARTHABEN || (s.ARTSOLL >= 60 && s.ARTSOLL <= 64);
        m_hd->setEnabled(!gleich && Z.HDRelevant);
    }

    // Finishing.
    m_buchGruppe->setTitle(a.gruppe);
    m_nichtUmlegen->setChecked(s.NICHTUMLEGEN);
    m_opBetragLabel->setVisible(a.opLabels);
    m_bezahltLabel->setVisible(a.hinweis);
    m_opZahlHinweis->setVisible(a.hinweis);
    // Accounts and amount are closed to direct input here. Read-only stops typing but not
    // betragFeldSetzen, so the "?" button can still change the amount.
    if (a.opLabels) {
        m_ktoSAusw->setEnabled(false);
        m_ktoHAusw->setEnabled(false);
        betragSperren(true);
        m_opZahlHinweis->setText(a.hinweisText);
        m_opBetragLabel->setText(a.opBetragText);
        m_bezahltLabel->setText(a.bezahltText);
    }
    if (Z.OnlineModus) {
        // The statement line fixes date and amount.
        m_datum->setEnabled(false);
        betragSperren(true);
        m_splitBetragBtn->hide();
        // Replaces the state chosen by kind further up; in online mode Z.HDRelevant alone decides.
        m_hd->setEnabled(Z.HDRelevant);
    } else {
        m_datum->setEnabled(!SplitTeilSperre);
        m_bank->setEnabled(!SplitTeilSperre);
    }
}

// The texts are worked out into m_aenderung and copied from there, so the loaded view and the
// labels stay in step.
void TBuchenDlg::aendernLabels(double betrag)
{
    m_aendern->labelsSetzen(m_aenderung, betrag);
    m_opBetragLabel->setText(m_aenderung.opBetragText);
    m_bezahltLabel->setText(m_aenderung.bezahltText);
}

// Empties the table first, so it can be called again, and recomputes the sum once all rows are in.
void TBuchenDlg::SplitTeileLaden(int splitNr)
{
    Database& db = m_main.mainDatabase;
    m_splitGrid->setRowCount(0);
    for (const Splitteil& t : BuchungAendern::SplitTeileLaden(db, splitNr)) {
        const int zeile = m_splitGrid->rowCount();
        m_splitGrid->insertRow(zeile);
        // The order is that of the table columns. House 7 reads "007", a voucher number of 0 stays
        // blank, and every row shows the value date from Z.
        const QStringList werte{QString::number(t.Haus).rightJustified(3, u'0'),
                                BuchenRegeln::KontoNrText(t.Konto),
                                TVarsRoutines::GetKontoBez(t.Haus, t.Konto, db),
                                t.BelegNr ? QString::number(t.BelegNr) : QString(),
                                t.Text,
                                formatFloat(QStringLiteral("#,##0.00"), t.Mwst) + u'%',
                                formatFloat(QStringLiteral("#,##0.00"), t.Betrag),
                                datumText(Z.WertDatum)};
        // The table takes ownership of the items.
        for (int spalte = 0; spalte < werte.size(); ++spalte)
            m_splitGrid->setItem(zeile, spalte, new QTableWidgetItem(werte[spalte]));
    }
    SplitSummeBerechnen();
}

// ---- "?" ----

void TBuchenDlg::SplitBetragSButtonClick()
{
    if (!m_aendern)
        return;
    BuchungAendern& aend = *m_aendern;
    Buchungswerte& w = buchungswerte();
    const QString kontoText = m_ktoS->text() + u' ' + m_ktoSBez->text();
    // The two split kinds edit the shares of the amount; the other kinds go through the payment
    // entry further down. Both work on a copy of the values and write back after the user
    // confirms.
    if (aend.AendernArt == BuchungAendern::kSplitBezahlt || aend.AendernArt == BuchungAendern::kSplitOffen) {
        auto* d = dynamic_cast<Zahlungsarteneingabe*>(begleiter(QStringLiteral("TManSollBDlg")));
        if (!d) {
            spaeter(QStringLiteral("Betrag enthält folgende Zahlungsarten"));
            return;
        }
        // Open and paid splits share one dialog; this flag picks title and label and allows zero
        // amounts for open ones.
        const bool offen = aend.AendernArt == BuchungAendern::kSplitOffen;
        Zahlungsartenwerte z;
        z.Kontotext = kontoText;
        z.Haus = Z.AktHausNr;
        z.KNR = Z.KontoSoll;
        z.Mieter = Z.KontoSoll < 200000;
        z.Betrag = betragFeld();
        z.VZBetraege = w.Split.VZBetraege;
        z.Aenderung = true;
        z.Titel = offen ? QStringLiteral("Sollstellung enthält noch folgende nicht bezahlte Beträge (OP):")
                        : QStringLiteral("Betrag enthält folgende Zahlungsarten:");
        z.BetragLabel = offen ? QStringLiteral("OP:") : QStringLiteral("Betrag:");
        z.Frei = aend.felderFrei(m_opZahlHinweis->isVisible());
        z.NullErlaubt = offen;
        z.AktZahlungenSichtbar = !m_opZahlHinweis->isVisible();
        double vorher = 0.0;
        // The shares occupy indexes 1 to 8; index 0 is left out, here and in the sum after the
        // dialog.
        for (size_t k = 1; k <= 8; ++k)
            vorher += w.Split.VZBetraege[k];
        if (!d->zahlungsartenErfassen(z))
            return;
        w.Split.VZBetraege = z.VZBetraege;
        double nachher = 0.0;
        for (size_t k = 1; k <= 8; ++k)
            nachher += z.VZBetraege[k];
        // Sums of doubles carry tiny remainders. Rounding both to two decimals keeps these from
        // looking like a changed amount.
        const double betrag = aend.betragNachZahlungsarten(betragFeld(), Money::Round2(vorher), Money::Round2(nachher));
        betragFeldSetzen(betrag);
        if (offen)
            aendernLabels(betrag);
        return;
    }
    auto* d = dynamic_cast<Zahlungseingabe*>(begleiter(QStringLiteral("TBASollEinzDlg")));
    if (!d) {
        spaeter(QStringLiteral("Zahlungseingang buchen"));
        return;
    }
    Zahlungswerte z;
    z.Haus = Z.AktHausNr;
    z.Modus = m_aenderung.zahlungsModus;
    z.Funktion = 1;
    z.OPBetrag = m_aenderung.opGesamt;
    z.Zahlung = betragFeld();
    z.Titel = QStringLiteral(", Konto ") + kontoText;
    z.Text = m_text->currentText();
    for (int i = 0; i < m_bank->count(); ++i)
        z.Banken << m_bank->itemText(i);
    z.BankItem = m_bank->currentIndex();
    z.BankKontoNr = Z.BankKontoNr;
    // With a credit class from 60 to 64 the credit account is passed, otherwise the debit account.
    z.KNR = Z.KlasseHaben >= 60 && Z.KlasseHaben <= 64 ? Z.KontoHaben : Z.KontoSoll;
    z.VZBetraege = w.Split.VZBetraege;
    z.OPTeilBetrag = w.OPTeilBetrag;
    z.ZahlungGesamt = betragFeld();
    if (!d->zahlungErfassen(z))
        return;
    w.Split.VZBetraege = z.VZBetraege;
    betragFeldSetzen(z.ZahlungGesamt);
    // An index outside the list, such as a negative one, leaves the bank as it was.
    if (z.BankItemGewaehlt >= 0 && z.BankItemGewaehlt < m_bank->count()) {
        const QSignalBlocker b(m_bank);
        m_bank->setCurrentIndex(z.BankItemGewaehlt);
    }
}

// ---- Saving ----

bool TBuchenDlg::BuchungAendernSpeichern()
{
    if (!m_aendern)
        return false;
    BuchungAendern& aend = *m_aendern;
    Buchungswerte& w = buchungswerte();
    BuchungAendern::Eingabe e;
    e.text = m_text->currentText();
    // A checked but hidden box does not count. isHidden() looks at the widget's own state, whereas
    // isVisible() would also depend on its parents.
    e.split = m_split->isChecked() && !m_split->isHidden();
    e.betrag = betragFeld();
    e.betragFrei = m_betrag->isEnabled();
    e.betragSchreibbar = m_betrag->isEnabled() && !m_betrag->isReadOnly();
    // The check runs before anything in Z or the database is touched; on an objection the cursor
    // goes to the field concerned and the dialog stays open.
    if (const auto p = BuchungAendern::pruefen(e)) {
        MsgDlg(p->meldung, MsgKind::Information);
        if (p->fokusText)
            m_text->setFocus();
        else if (m_betrag->isEnabled())
            m_betrag->setFocus();
        return false;
    }
    const QDate datum = BuchenRegeln::DatumLesen(m_datum->text());
    if (!datum.isValid()) {
        MsgDlg(Vars->MsgDatumUngueltig, MsgKind::Information);
        m_datum->setFocus();
        return false;
    }
    // Taken over after the validity check, so an unreadable date leaves the former one in Z.
    Z.BuchDatum = datum;
    // An empty field leaves the number unset, which is different from 0.
    if (!m_belegNr->text().trimmed().isEmpty())
        e.belegNr = qRound(zahlWert(m_belegNr));
    e.mwst = m_mwst->currentIndex() >= 0 ? BuchenRegeln::SatzAusText(m_mwst->currentText()) : 0.0;
    e.gewerblichMwst = m_mwst->currentText();
    e.kauszug = w.KAuszugNrAktiv && !m_panelKAuszug->isHidden();
    e.kauszugNr = qRound(zahlWert(m_kauszugNr));
    e.kauszugBlatt = qRound(zahlWert(m_kauszugBlatt));
    e.nichtUmlegen = m_nichtUmlegen->isChecked() && !m_nichtUmlegen->isHidden();
    e.bankNr = bankDesItems(m_bank->currentIndex());

    // A payment booked again takes its new number into the last-bookings lists,
    // also when the dialog was opened only for this change.
    const bool neueNummer = aend.satz().zahlung() && !aend.hinweis();
    // The lists are read when both are empty; lists already filled are not overwritten. Entries of
    // -1 are dropped from the overall list.
    if (neueNummer && Z.BuchListeAlle.isEmpty() && Z.BuchListeHaus.isEmpty()) {
        Z.Letzte20HausNr = Z.AktHausNr;
        Letzte20Laden(Z.AktHausNr);
        for (int nr : TVarsRoutines::LoadBuchLetzt20(TVarsRoutines::BuchLetzt20IniFileName(), -1))
            if (nr != -1)
                Z.BuchListeAlle << nr;
    }
    try {
        // Two failures keep the dialog open with its input: an abort, which ends without a message
        // here, and a database error, which is reported. Any other exception passes on to the
        // caller.
        aend.speichern(e);
    } catch (const AenderungAbgebrochen&) {
        return false;
    } catch (const DbError& fehler) {
        // A lock conflict is the record-in-use text alone; other failures add the reason.
        MsgDlg(fehler.isLockConflict() ? Vars->MsgDatensatzGesperrt
                                       : Vars->MsgDatensatzGesperrt + QStringLiteral("\n\n") + fehler.message(),
               MsgKind::Error);
        return false;
    }
    // Stored when the number has really changed: if booking 1200 was posted again as 1350 the
    // lists are written, otherwise they are left alone.
    if (neueNummer && Z.LetzteBNR != aend.satz().BNR) {
        Letzte20Speichern();
        Z.Letzte20Geaendert = false;
    }
    // Finish.
    if (!m_panelUst->isHidden())
        Z.LetzteMwst = e.mwst;
    // From here on the values serve as defaults for the next entry, which is why they are set
    // after a successful save. A missing voucher number becomes 0.
    Z.LetzterText = e.text.trimmed();
    w.LfdBelegNr = e.belegNr.value_or(0);
    w.LfdKAuszugNr = e.kauszugNr;
    w.LfdKAuszugBlatt = e.kauszugBlatt;
    // BuchungBearbeiten reads this once exec() has returned, which done() brings about.
    m_aenderungGespeichert = true;
    done(QDialog::Accepted);
    return true;
}

// ---- The list of last bookings ----

void TBuchenDlg::aendernVerbinden()
{
    // Parented to the table, so the raw pointer captured below lives as long as the table whose
    // signal uses it.
    auto* menue = new QMenu(m_historie);
    menue->setObjectName(QStringLiteral("Akt20PopupMenu"));
    QAction* loeschen = menue->addAction(QStringLiteral("Buchung löschen"));
    loeschen->setObjectName(QStringLiteral("MenuItemBuchDel"));
    QAction* aendern = menue->addAction(QStringLiteral("Buchung ändern"));
    aendern->setObjectName(QStringLiteral("MenuItemBuchEd"));
    // The handlers run inside fehlerbehandelt, because an exception must not escape from a slot
    // into Qt's event loop.
    connect(loeschen, &QAction::triggered, this, [this] { fehlerbehandelt([this] { MenuItemBuchDelClick(); }); });
    connect(aendern, &QAction::triggered, this, [this] { fehlerbehandelt([this] { MenuItemBuchEdClick(); }); });
    m_historie->setContextMenuPolicy(Qt::CustomContextMenu);
    // Scroll areas report the position in viewport coordinates, so the viewport has to do the
    // mapping.
    connect(m_historie, &QWidget::customContextMenuRequested, this,
            [this, menue](const QPoint& p) { menue->popup(m_historie->viewport()->mapToGlobal(p)); });
    connect(m_historie, &QAbstractItemView::doubleClicked, this, [this] { fehlerbehandelt([this] { MenuItemBuchEdClick(); }); });
}

// Gives -1 for an empty list and the first row when no row is current, so a menu command has a row
// to act on whenever the list has one.
int TBuchenDlg::historieZeile() const
{
    if (m_historieModell->rowCount() == 0)
        return -1;
    const int zeile = m_historie->currentIndex().row();
    return zeile >= 0 ? zeile : 0;
}

void TBuchenDlg::MenuItemBuchEdClick()
{
    const int zeile = historieZeile();
    if (zeile < 0) {
        MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
        return;
    }
    const int bnr = m_historieModell->zeile(zeile).bnr;
    // A collective booking is not edited here; its window opens with the running statement number
    // and sheet, and this dialog stays open.
    if (m_historieModell->zeile(zeile).bemerkung == QLatin1String("SLE")) {
        const Buchungswerte& w = buchungswerte();
        QVariantMap f{{QStringLiteral("LBNR"), m_historieModell->zeile(zeile).lbnr},
                      {QStringLiteral("OPNR"), -1},
                      {QStringLiteral("Modus"), QString()},
                      {QStringLiteral("KAuszugNr"), w.LfdKAuszugNr},
                      {QStringLiteral("KAuszugBlatt"), w.LfdKAuszugBlatt}};
        if (!WindowRegistry::instance().open(QStringLiteral("TSLEVZeigForm"), f, QStringLiteral("Sammler anzeigen")))
            spaeter(QStringLiteral("Sammler anzeigen"));
        return;
    }
    // The main window's booking command reopens the dialog on it (marker 8888).
    Vars->AktionsCode = 8888;
    // Carries the number of the chosen booking out of this dialog, which closes before the change
    // begins.
    Z.LetzteBNR = bnr;
    KontoLeeren(3);
    SeitenGroesseSetzen(0);
    done(QDialog::Rejected);
}

void TBuchenDlg::MenuItemBuchDelClick()
{
    const int zeile = historieZeile();
    if (zeile < 0) {
        MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
        return;
    }
    const int bnr = m_historieModell->zeile(zeile).bnr;
    const int lbnr = m_historieModell->zeile(zeile).lbnr;
    // Read from the database rather than from the list; if the row is gone the amount is 0.
    const double betrag = m_main.mainDatabase.scalar(QStringLiteral("select BETRAG from BUCHUNG where BNR=:B"),
                                                     {{QStringLiteral("B"), bnr}})
                              .toDouble();
    op();
    // A positive LBNR deletes the whole collective booking under that number. With LBNR 45 and BNR
    // 1203 the call gets 45 and true; with LBNR 0 it gets 1203 and false.
    if (!m_routinen->BuchungLoeschen(lbnr > 0 ? lbnr : bnr, lbnr > 0, betrag, false, false))
        return;
    // Moves to the following row before the list is shown anew; on the last row the selection
    // stays.
    if (zeile + 1 < m_historieModell->rowCount())
        m_historie->setCurrentIndex(m_historieModell->index(zeile + 1, 0));
    Letzte20Anzeigen();
}

// Text that is not a number counts as 0 before the step is applied.
void TBuchenDlg::UpDownSBelNrChangingEx(bool auf)
{
    m_opBelegNr->setText(QString::number(BuchenRegeln::Schritt(m_opBelegNr->text().toInt(), auf)));
}

// ---- Back to new entries ----

void TBuchenDlg::NeueBuchungModus(int ansicht)
{
    // Cleared first because FensterGroesseBegrenzen reads it. Dropping m_aendern makes
    // IstBankBuchung false and the "?" button without effect.
    Z.Aenderungsmodus = false;
    m_aendern.reset();
    FensterGroesseBegrenzen();
    resize(998, 728);
    CenterOnScreen();
    m_ok->setText(QStringLiteral("&Buchen"));
    m_rechts->show();
    m_notebookRU->setCurrentIndex(0);
    m_notebookRO->setCurrentIndex(0);
    m_hausGruppe->show();
    m_tabSet->setVisible(!Z.OnlineModus);
    // Lifts the fixed height that aendernLayout gave the panel.
    m_panelHistory->setMinimumHeight(0);
    m_panelHistory->setMaximumHeight(QWIDGETSIZE_MAX);
    if (!Z.OnlineModus)
        m_notebookHistory->setCurrentIndex(0);
    m_statusHinweis->setVisible(!Z.OnlineModus);
    m_buchGruppe->setTitle(QStringLiteral("Neue Buchung erfassen:"));
    m_splitBetragBtn->hide();
    m_opZahlHinweis->hide();
    m_opBetragLabel->hide();
    m_bezahltLabel->hide();
    // Which kind was edited before is not known here, so the locks of every kind are lifted.
    m_betrag->setEnabled(true);
    betragSperren(false);
    m_text->setEnabled(true);
    m_belegNr->setEnabled(true);
    m_datum->setEnabled(true);
    m_bank->setEnabled(true);
    m_split->setEnabled(true);
    for (QLineEdit* e : {m_ktoS, m_ktoH}) {
        e->setReadOnly(false);
        e->setEnabled(true);
        e->setStyleSheet(QString());
    }
    m_waehrung->show();
    m_richtungPanel->show();
    m_ausgabe->setEnabled(true);
    m_einnahme->setEnabled(true);
    m_ansicht->show();
    m_vorlageWaehlen->show();
    m_vorlageHinzu->show();
    m_vorlageLabel->hide();
    m_ktoSAusw->setEnabled(true);
    m_ktoHAusw->setEnabled(true);
    m_belegNr->setText(QString::number(buchungswerte().LfdBelegNr));
    m_belegNr->ParseText();
    KontoLeeren(3);
    {
        // With the signal blocked, the explicit AnsichtSetzen does the switch once, also when the
        // index was already the wanted one and no signal would have come.
        const QSignalBlocker b(m_ansicht);
        m_ansicht->setCurrentIndex(ansicht);
    }
    AnsichtSetzen(ansicht);
    // Has to stay last, since the general unlocking above would undo these locks.
    if (Z.OnlineModus) {
        m_datum->setEnabled(false);
        m_betrag->setReadOnly(true);
        m_betrag->setStyleSheet(kLeseFarbe);
        Z.GesperrteBankNr = -1;
    }
}

}
