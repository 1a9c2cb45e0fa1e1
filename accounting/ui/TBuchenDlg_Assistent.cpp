// The assistant commands of the booking dialog: the entry as a template, the
// transfer between banks, the re-booking of an account, the printout of the
// open items, the bank list of the open-items page, the house search and the
// general booking texts.
#include "accounting/ui/TBuchenDlg.h"

#include "accounting/BuchenRegeln.h"
#include "accounting/Buchungsvorlagen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/Umbuchung.h"
#include "accounting/ui/TAusUmbuDlg.h"
#include "accounting/ui/THDBetragEditDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TUmbuchDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "masterdata/ui/TBankListDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

namespace domv {

const QString TBuchenDlg::kMsgBankOhneHaus =
    QStringLiteral("Die ausgewählte Bank ist noch keinem Haus zugeordnet und kann nicht eingestellt werden.");

// Collects the entry, lets Buchungsvorlagen decide whether it can be kept, and writes it as a
// template. The entry itself is not posted, and its fields stay filled.
void TBuchenDlg::HinzBitBtnClick()
{
    VorlageEintrag e;
    e.Text = m_text->currentText();
    e.KontoStr = m_ktoS->text();
    e.KontoStrH = m_ktoH->text();
    e.KontoSoll = Z.KontoSoll;
    e.KontoHaben = Z.KontoHaben;
    // View 1 is the page with both accounts.
    e.Doppelt = Z.Ansicht == 1;
    e.Mwst = m_mwst->currentIndex() >= 0 ? BuchenRegeln::SatzAusText(m_mwst->currentText()) : 0.0;
    m_betrag->ParseText();
    e.Betrag = m_betrag->Value();
    e.Einnahme = m_einnahme->isChecked();
    e.Haus = Z.AktHausNr;
    if (!Buchungsvorlagen::speicherbar(e)) {
        MsgDlg(Buchungsvorlagen::kMsgNichtSpeicherbar, MsgKind::Information);
    } else {
        // The shares entered for this entry (not those of the posting before).
        HDAnteile anteile;
        if (auto* hd = qobject_cast<THDBetragEditDlg*>(begleiter(QStringLiteral("THDBetragEditDlg"))); hd && Z.HDAnteilOffen)
            anteile = hd->anteile();
        // Without shares the question is skipped. It is asked before the unit of work opens, so no
        // transaction waits for the user.
        const bool mitAnteilen =
            !anteile.leer() && MsgDlg(Buchungsvorlagen::kFrageHD, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
        Database& db = m_main.mainDatabase;
        Dataset& vorlagen = m_main.BuchVorlIBDataSet;
        {
            // Template and shares belong together: commit is reached when both have been written.
            UnitOfWork uow(db);
            const int nr = Buchungsvorlagen::anlegen(vorlagen, e);
            if (mitAnteilen)
                Buchungsvorlagen::hdAnlegen(db, nr, anteile);
            uow.commit();
        }
        vorlagen.close();
        MsgDlg(Buchungsvorlagen::gespeichertMeldung(), MsgKind::Information);
    }
    // Selects the first character of the date, ready to be overtyped.
    if (m_datum->isEnabled()) {
        m_datum->setFocus();
        m_datum->setSelection(0, 1);
    }
}

void TBuchenDlg::UmbuchBitBtnClick()
{
    auto* dlg = qobject_cast<TUmbuchDlg*>(begleiter(QStringLiteral("TUmbuchDlg")));
    if (!dlg) {
        spaeter(QStringLiteral("Bank umbuchen"));
        return;
    }
    // The entry's amount and date stay as they are.
    const QString betragText = m_betrag->text();
    const QDate datum = Z.BuchDatum.isValid() ? Z.BuchDatum : QDate::currentDate();
    QStringList texte;
    QList<int> nummern;
    // Both lists are filled in the same pass, so an index in the transfer dialog stands for the
    // same bank in each.
    for (int i = 0; i < m_bank->count(); ++i) {
        texte << m_bank->itemText(i);
        nummern << bankDesItems(i);
    }
    dlg->setBanken(texte, nummern);
    dlg->setVonIndex(m_bank->currentIndex());
    BankStandAnzeigen(3, 0);

    Buchungswerte& w = buchungswerte();
    Dataset& buchung = m_dm2.BuchIBDataSet;
    struct Schliessen {
        Dataset& ds;
        ~Schliessen()
        {
            // A cancelled or failed transfer leaves nothing behind.
            if (ds.isEditing())
                ds.cancel();
            ds.close();
        }
    } schliessen{buchung};
    // The guard above exists before the row is begun, so the early return after a cancel discards
    // the row as well.
    Umbuchung::zeileAnlegen(buchung, Z.AktHausNr, datum, w.LfdBelegNr);
    if (dlg->exec() != QDialog::Accepted)
        return;

    Umbuchung::Bankumbuchung u;
    u.VonBank = dlg->vonBank();
    // The bank's account depends on the house, so the lookup takes both numbers.
    u.VonKonto = m_dm2.GetBankKontoKNR(Z.AktHausNr, u.VonBank);
    u.AufBank = dlg->aufBank();
    u.AufKonto = m_dm2.GetBankKontoKNR(Z.AktHausNr, u.AufBank);
    u.Text = dlg->text();
    u.MitKAuszug = w.KAuszugNrAktiv;
    u.KAuszugNr = dlg->kauszugNr();
    u.KAuszugBlatt = dlg->kauszugBlatt();
    const bool autoBel = voreinstellungen().BuchAutoBel;
    int bnr = -1;
    {
        // Posting and stored voucher counter share one commit, so neither is kept without the
        // other. While a booking is being changed the stored counter is left alone.
        UnitOfWork uow(m_main.mainDatabase);
        bnr = Umbuchung::zeileBuchen(buchung, u);
        // The counter moves on with the posting that used it.
        if (!Z.Aenderungsmodus)
            m_daten.SaveBelegNr(Z.AktHausNr, w.LfdBelegNr + (autoBel ? 1 : 0));
        uow.commit();
    }
    Z.LetzteBNR = bnr;
    // The counter in memory follows after the commit, so a failed posting does not use up a
    // number. With 57 and automatic numbering, 58 is shown next; without it 57 stays.
    if (autoBel)
        ++w.LfdBelegNr;
    m_betrag->setText(betragText);
    m_betrag->ParseText();
    m_belegNr->setText(QString::number(w.LfdBelegNr));
    Z.BuchDatum = datum;
    Letzte20Eintragen(bnr, Z.AktHausNr);
    Letzte20Anzeigen();
    Z.AktBankNr = bankDesItems(m_bank->currentIndex());
    BankStandAnzeigen(1, 0);
    // Bank accounts in the entry show their new balances.
    if (Z.Ansicht == 1) {
        // Running the leave handler again refreshes the account's balance; it is done for bank
        // accounts because the transfer moved their balances.
        if (Z.KlasseSoll == 20)
            KtoSMaskEditOnExit();
        if (Z.KlasseHaben == 20)
            KtoHMaskEditExit();
    }
}

void TBuchenDlg::KtoUmbBtnClick()
{
    // The account in the entry is used if it is of class 1 or 19; an empty field or any other
    // class opens the account picker first.
    if (m_ktoS->text().trimmed().isEmpty() || (Z.KlasseSoll != 1 && Z.KlasseSoll != 19)) {
        if (!KtoAuswDlg) {
            spaeter(QStringLiteral("Konto auswählen"));
            return;
        }
        TKtoAuswDlg& d = *KtoAuswDlg;
        d.AktONR = Z.AktHausNr;
        d.AktKNR = -1;
        // 26 income and stock accounts, 25 expense and stock accounts and 99990.
        if (Z.KlasseSoll == 19)
            d.Auswahlart = 26;
        else if (Z.Ansicht == 1)
            d.Auswahlart = 25;
        else
            d.Auswahlart = m_einnahme->isChecked() ? 26 : 25;
        const bool ok = kontoPicker(d, Z.ObjektArt);
        // The picker is shared with other callers, so the filter is reset before the result is
        // looked at, also after a cancel.
        d.Auswahlart = 0;
        if (!ok)
            return;
        // The choice becomes the account of the entry itself, and the code below reads it from
        // there.
        Z.KontoSoll = d.AktKNR;
        Z.KlasseSoll = d.KontoKlasse;
        m_ktoS->setText(BuchenRegeln::KontoNrText(d.AktKNR));
        m_ktoSBez->setText(d.KontoBez);
    }
    TAusUmbuDlg dlg(m_main.mainDatabase, m_dm2, this);
    dlg.Haus = Z.AktHausNr;
    dlg.Datum = Z.BuchDatum.isValid() ? Z.BuchDatum : QDate::currentDate();
    // Class 19 counts as income in either view; for other accounts the income button decides, and
    // just in the single-account view.
    dlg.Einnahme = Z.KlasseSoll == 19 || (Z.Ansicht == 0 && m_einnahme->isChecked());
    dlg.setHauptKonto(m_ktoS->text() + u' ' + m_ktoSBez->text());
    dlg.VonKonto = Z.KontoSoll;
    dlg.brennstoffFrage = brennstoffFrage;
    // Queued so that it runs once the dialog has its event loop. With dlg as the context object
    // the call is dropped if the dialog is gone first.
    if (umbuchungVorbereitet)
        QMetaObject::invokeMethod(&dlg, [this, &dlg] { umbuchungVorbereitet(dlg); }, Qt::QueuedConnection);
    if (!dlg.Execute())
        return;
    update();
    // One re-booking can produce several postings; each goes into the list before it is redrawn.
    for (int bnr : dlg.Buchungen)
        Letzte20Eintragen(bnr, Z.AktHausNr);
    Letzte20Anzeigen();
    m_belegNr->setText(QString::number(buchungswerte().LfdBelegNr));
    KontoLeeren(1);
}

void TBuchenDlg::PrintBitBtnClick()
{
    // Comes before the empty check and the row loop, which both rely on the list being loaded.
    opRestLaden();
    if (m_opListe.isEmpty()) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QString(), MsgKind::Information);
        return;
    }
    // These texts are shared by the reports, so the period is cleared explicitly; otherwise one
    // from an earlier report could appear.
    report::Berichtstexte.BerichtTitel = QStringLiteral("Liste der Sollstellungen (") + m_zeit->currentText() + u')';
    report::Berichtstexte.BerichtHaus = m_sBank->currentText();
    report::Berichtstexte.BerichtZeitraum.clear();
    report::Berichtstexte.BerichtErg1 = m_opSumme->text();
    // The rows in the order the grid shows them.
    auto zeilen = std::make_shared<report::ReportRows>(QStringList{QStringLiteral("HAUS"), QStringLiteral("DATUM"),
                                                                   QStringLiteral("KONTO"), QStringLiteral("TEXT"),
                                                                   QStringLiteral("MWST"), QStringLiteral("BETRAG")});
    for (int r = 0; r < m_opModell->rowCount(); ++r) {
        const auto zelle = [this, r](int c) { return m_opModell->index(r, c).data().toString(); };
        zeilen->append({zelle(0), zelle(1), zelle(2), zelle(3), zelle(4), zelle(5)});
    }
    // The report receives a raw pointer. The captured shared_ptr keeps the rows alive for as long
    // as a copy of the binder exists.
    const report::ReportBinder binder = [zeilen](report::Report& rep) { rep.setDataSource(QStringLiteral("SOLLBU"), zeilen.get()); };
    // A hook that is set takes the place of the print dialog.
    if (berichtDrucken) {
        berichtDrucken(QStringLiteral("TSollBuDlg"), binder);
        return;
    }
    if (!QRDPrWasDlg) {
        spaeter(m_drucken->text());
        return;
    }
    QRDPrWasDlg->SetBerichtTyp(QStringLiteral("TSollBuDlg"), binder);
    QRDPrWasDlg->exec();
}

void TBuchenDlg::SpeedButton9Click()
{
    TBankListDlg liste(m_dm2.BankIBDataSet, this);
    liste.setBestaetigen(QStringLiteral("&Auswahl"), true);
    liste.BankNr = sBankDesItems(m_sBank->currentIndex());
    // Queued for the same reason as in KtoUmbBtnClick: the hook is to see the dialog while it is
    // open.
    if (bankListeGeoeffnet)
        QMetaObject::invokeMethod(&liste, [this, &liste] { bankListeGeoeffnet(liste); }, Qt::QueuedConnection);
    if (liste.exec() != QDialog::Accepted)
        return;
    // The position in the number list is also the combo item. With banks 4, 9 and 12 in the list,
    // choosing 9 selects item 1; a bank outside the list is refused.
    const auto it = std::find(Z.SBankNrListe.begin(), Z.SBankNrListe.end(), liste.BankNr);
    if (liste.BankNr < 0 || it == Z.SBankNrListe.end()) {
        MsgDlg(kMsgBankOhneHaus, MsgKind::Information);
        return;
    }
    {
        const QSignalBlocker b(m_sBank);
        m_sBank->setCurrentIndex(int(it - Z.SBankNrListe.begin()));
    }
    // Called by hand, since the signal was blocked while the item was set.
    SBankCBoxChange();
}

void TBuchenDlg::HausSpeedButtonClick()
{
    bool gewaehlt = false;
    {
        // Blocked during the choice, so the change handler runs once, and just when a house was
        // really chosen.
        const QSignalBlocker b(m_haus);
        gewaehlt = TVars::HausComboSelect(m_haus);
    }
    if (gewaehlt)
        HausCBoxOnChange();
}

void TBuchenDlg::Buchungstexte1Click()
{
    VoreinstellungenBearbeiten(VoreinstellungenSeite::Buchhaltung, VoreinstellungenSeite::TabBuchungstexte);
    // The account is read again so that the defaults set next rest on its current data; -1 stands
    // for no account.
    m_konto = Z.KontoSoll != -1 ? m_daten.konto(Z.AktHausNr, Z.KontoSoll) : std::nullopt;
    KontoVorgabenSetzen(m_einnahme->isChecked(), Z.KontoSoll != -1);
}

}
