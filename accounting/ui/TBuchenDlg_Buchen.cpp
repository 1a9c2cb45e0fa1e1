// "&Buchen" of the booking dialog: the rules of the pair of accounts, the
// right-hand panels they choose, and the posting of the entry.
#include "accounting/Buchungsregeln.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/Splitzeileneingabe.h"
#include "accounting/ui/Zahlungsarteneingabe.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace domv {

namespace {

// Parses the text before reading the value, so the number matches what stands in the field even if
// no exit handler has run since the last keystroke. Every amount and the receipt number in this
// code are read this way.
double eingabeBetrag(TNumberEdit* e)
{
    e->ParseText();
    return e->Value();
}

QString betragText(double betrag)
{
    return formatFloat(QStringLiteral("#,##0.00"), betrag);
}

// Classes 60 to 64, both ends included. KontoOPLaden uses the answer to decide which side of the
// pair carries the open items, and splitzeileZeigen to pick the account it proposes for the first
// split row.
bool istDebitor(int klasse)
{
    return klasse >= 60 && klasse <= 64;
}

// Pages of the right-hand notebooks.
enum { RO_Leer = 0, RO_Assist = 1, RO_Banking = 2 };
// The values are passed straight to setCurrentIndex, so they must keep the order of the pages in
// the right-hand notebooks.
enum { RU_Leer = 0, RU_OP = 1, RU_Zahlung = 2 };

const QString kManuellerOP = QStringLiteral(
    "Wichtiger Hinweis:\n\nSie buchen eine Sollstellung (OP) für Bewohner/Eigentümer manuell.\n"
    "Sollstellungen (OP) werden in Domvira einfacher erzeugt über:\n\n"
    "Register Buchhaltung -> Gruppe Sollstellungen -> Automatische Sollstellung\n"
    "Register Buchhaltung -> Gruppe Sollstellungen -> Manuelle Sollstellung\n\nFortfahren?");

const QString kRuecklagenFrage = QStringLiteral(
    "Sie haben ein Rücklagenkonto ausgewählt. Möchten Sie in den Assistenten zum Buchen/Umbuchen von Rücklagen wechseln?");

const QString kRuecklagenFrageOnline = QStringLiteral(
    "Sie haben ein Rücklagenkonto ausgewählt. Es wird in den Assistenten zum Buchen/Umbuchen von Rücklagen gewechselt. "
    "Fortfahren?");

const QString kRuecklagen = QStringLiteral(
    "Sie haben ein Rücklage-Konto ausgewählt. Um mögliche Unstimmigkeiten beim Buchen der Rücklagekonten\n"
    " zu vermeiden, werden Rücklagekonten im Assistenten für Rücklagen gebucht/umgebucht.\n\n"
    "Hinweis: Zinsen, Soli, ZASt. etc. können unter Register Abrechnungen -> WEG-Abrechnung -> 3. "
    "Rücklagen-Abrechnung automatisch gebucht werden.\n\n"
    "Wenn Sie Rücklagenkonten buchen/umbuchen möchten, klicken Sie auf den Schalter \"Rücklagen\".");

const QString kOPSplit = QStringLiteral(
    "Buchung nicht möglich. Der Zahlungsbetrag ist ungleich dem OP-Betrag (OP Split).\n"
    "Wenn Sie einen OP mit Unter- oder Überzahlung buchen möchten, wechseln Sie zu \"Sollstellung (OP) buchen.");

}

// ---- Rules of the pair ----

bool TBuchenDlg::BuchungsregelnPruefen(bool vollstaendig, bool sollSeite)
{
    // The rules are worked out on the state Z, and the result says what the dialog has to do: show
    // a message, empty accounts, set the focus, swap the sides or ask. On a refusal the method
    // returns before Z.Buchungsart is assigned, so the former kind of posting stays in place.
    const Buchungsregeln::Pruefung p = Buchungsregeln::Pruefen(Z, vollstaendig, sollSeite);
    if (!p.meldung.isEmpty())
        MsgDlg(p.meldung, MsgKind::Information);
    if (!p.zulaessig) {
        // A result other than Accepted is what OKBtnClick looks for when it puts the cursor back
        // into the date field.
        setResult(0);
        if (p.leeren)
            KontoLeeren(p.leeren);
        if (p.fokus == Buchungsregeln::Fokus::Soll)
            m_ktoSAusw->setFocus();
        else if (p.fokus == Buchungsregeln::Fokus::Haben)
            m_ktoHAusw->setFocus();
        return false;
    }
    // The swap comes before the new kind is stored, because the kind belongs to the pair as it
    // stands after the swap.
    if (p.tauschen)
        KontenTauschen();
    Z.Buchungsart = p.buchungsart;
    if (p.hinweisFragen) {
        // Set before the question is asked, so a No also counts as shown. NeueBuchungSpeichern
        // clears the flag after a completed posting, and the next entry can be asked again.
        Z.OPHinweisGezeigt = true;
        if (MsgDlg(kManuellerOP, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
            setResult(0);
            return false;
        }
    }
    return true;
}

// Chooses the right-hand pages from Z.Buchungsart: 7 shows a new open item, 5 a payment with the
// list of open items, and any other kind shows the assistant or, in online mode, the banking page.
// Z.Buchungsart must therefore be up to date before the call.
void TBuchenDlg::OPAnsichtSetzen()
{
    // Hidden first in all cases. OPStatusAnzeigen shows the box again only for a new open item
    // that allows a transfer, and neuerOPBank and the posting both take a hidden box as "no
    // transfer".
    m_ueberweisung->hide();
    if (Z.Buchungsart == 7) {
        m_notebookRO->setCurrentIndex(RO_Leer);
        m_statusRO->setText(QStringLiteral("Neuer OP"));
        m_notebookRU->setCurrentIndex(RU_OP);
        // Marks the list of open items as not loaded, so that markierungPruefen fetches it again
        // if the kind later becomes a payment.
        m_kontoOPOffen = false;
        OPStatusAnzeigen();
    } else if (Z.Buchungsart == 5) {
        m_notebookRO->setCurrentIndex(RO_Leer);
        m_statusRO->setText(QStringLiteral("Zahlung"));
        m_notebookRU->setCurrentIndex(RU_Zahlung);
        // While an existing entry is being changed, the list is neither loaded nor evaluated here.
        if (!Z.Aenderungsmodus) {
            KontoOPLaden();
            OPStatusAnzeigen();
        }
    } else {
        m_kontoOPOffen = false;
        m_notebookRO->setCurrentIndex(Z.OnlineModus ? RO_Banking : RO_Assist);
        m_notebookRU->setCurrentIndex(RU_Leer);
    }
    if (Z.Ansicht == 1) {
        const bool bank = Z.KlasseSoll == 20 || Z.KlasseHaben == 20;
        Z.KAuszugSichtbar = bank && buchungswerte().KAuszugNrAktiv;
        m_panelKAuszug->setVisible(Z.KAuszugSichtbar);
    }
}

// Refreshes the status texts from the current amount and the marked item. For kind 5 it also
// writes Z.OPAuswahlBetrag and Z.OPRestBetrag, which the posting checks rely on, so it has to run
// again after each change of amount or marking. For kinds other than 5 and 7 it changes nothing on
// screen.
void TBuchenDlg::OPStatusAnzeigen()
{
    const double betrag = eingabeBetrag(m_betrag);
    const int s = Z.KlasseSoll;
    const int h = Z.KlasseHaben;
    auto setzen = [this](const char* name, const QString& text) {
        if (auto* l = findChild<QLabel*>(QLatin1String(name)))
            l->setText(text);
    };
    if (Z.Buchungsart == 7) {
        setzen("UebDatumLabel", Z.BuchDatum.toString(QStringLiteral("dd.MM.yyyy")));
        setzen("UebBetragLabel",
               formatFloat(QStringLiteral("#,##0.00 "), std::abs(betrag)) + (Vars ? Vars->Geldsymbol : QString()) + u' ');
        const Buchungsregeln::OPStatus o = Buchungsregeln::NeuerOPStatus(s, h, betrag);
        setzen("UebEmpfLabel", (o.lieferant ? m_ktoHBez : m_ktoSBez)->text());
        m_statusRO->setText(o.status);
        m_statusTextRO->setText(o.art);
        // Without a transfer the box is unticked as well as hidden, so that an earlier tick cannot
        // come back when the box is shown for another pair.
        if (!o.ueberweisung) {
            m_notebookRU->setCurrentIndex(RU_Leer);
            m_ueberweisung->setChecked(false);
            m_ueberweisung->hide();
        } else if (!Z.Aenderungsmodus) {
            m_notebookRU->setCurrentIndex(RU_OP);
            m_ueberweisung->show();
            // Preselects the bank on file for the account. BankItem yields a position in
            // Z.BankNrListe, not a bank number, so the combo box must list the banks in the same
            // order; neuerOPBank relies on that too when it turns the position back into a number.
            if (!o.lieferant)
                m_uebBank->setCurrentIndex(
                    BuchenRegeln::BankItem(Z.BankNrListe, Z.KontoMieterseite ? Z.LevBankNr : Z.LevBankNr2));
        }
        return;
    }
    if (Z.Buchungsart != 5)
        return;
    // Starts at zero, so with no current row the remainder is computed against an item amount of
    // 0.00 and not against the item marked before.
    Z.OPAuswahlBetrag = 0.0;
    const QModelIndex i = m_kontoOPGrid->currentIndex();
    if (i.isValid() && i.row() < m_kontoOPListe.size())
        Z.OPAuswahlBetrag = m_kontoOPListe[i.row()].OPBETRAG;
    setzen("AuswOPLabel", betragText(Z.OPAuswahlBetrag));
    const Buchungsregeln::Zahlstatus st = Buchungsregeln::ZahlstatusBerechnen(s, h, Z.OPAuswahlBetrag, betrag);
    // zahlungBuchen refuses or accepts the payment on this stored remainder and does not compute
    // it again.
    Z.OPRestBetrag = st.rest;
    setzen("RestOPLabel", betragText(st.rest));
    setzen("ZahlungLabel", betragText(betrag));
    m_statusTextRO->setText(st.status);
    if (s != 71)
        setzen("VorhOPLabelCaption", m_ktoHBez->text());
    setzen("UeberzahlungLabel", st.ueberzahlung ? QStringLiteral("Überzahlung") : QString());
    setzen("RestOPLabelCaption", st.restCaption);
}

// Loads the open items of the account that is not the bank. For a debit class of 20 and a credit
// class of 60 the debit side is no debtor, so the credit account is used. The list is left without
// a marked row, so the user has to choose an item.
void TBuchenDlg::KontoOPLaden()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out, also when the query throws; otherwise
    // the wait cursor would stay for the whole application.
    struct Ende {
        ~Ende() { QApplication::restoreOverrideCursor(); }
    } ende;
    const double betrag = eingabeBetrag(m_betrag);
    const int s = Z.KlasseSoll;
    const int h = Z.KlasseHaben;
    Z.OPIstSoll = Buchungsregeln::OPIstSoll(s, h, betrag);
    int onr = Z.AktHausNr;
    int knr = istDebitor(s) ? Z.KontoSoll : Z.KontoHaben;
    int bank = -1;
    // Class 71 on either side is looked up with house 0 and the current bank instead of the house.
    // For the other classes the house counts and the bank is passed as -1.
    if (s == 71 || h == 71) {
        onr = 0;
        knr = s == 71 ? Z.KontoSoll : Z.KontoHaben;
        bank = Z.AktBankNr;
    }
    m_kontoOPListe = op().konto(onr, knr, Z.OPIstSoll, bank);
    m_kontoOPOffen = true;
    const bool textliste = Z.TextlisteAktiv;
    // KontoOPMarkieren returns at once while this flag is off, so filling and clearing the list
    // does not overwrite amount and text. The former value is put back afterwards, since the
    // caller may have switched it off already.
    Z.TextlisteAktiv = false;
    // Model and m_kontoOPListe are filled in the same order. A row number of the grid is used
    // directly as an index into the list, so the grid must not be sorted on its own.
    m_kontoOPModell->removeRows(0, m_kontoOPModell->rowCount());
    for (const OffenerPosten& p : m_kontoOPListe)
        m_kontoOPModell->appendRow({new QStandardItem(p.DATUM.toString(QStringLiteral("dd.MM.yy"))),
                                    new QStandardItem(p.TEXT.trimmed()), new QStandardItem(betragText(p.OPBETRAG))});
    m_kontoOPGrid->setCurrentIndex({});
    m_kontoOPGrid->clearSelection();
    Z.TextlisteAktiv = textliste;
    if (auto* l = findChild<QLabel*>(QStringLiteral("AuswOPLabelCaption")))
        l->setText(QStringLiteral("OP:"));
}

// Reacts to a newly marked open item: it refuses what cannot be paid here, otherwise takes amount
// and text from the item into the entry and recalculates the remainder. neu holds the rows just
// selected, alt those just deselected.
void TBuchenDlg::KontoOPMarkieren(const QItemSelection& neu, const QItemSelection& alt)
{
    // The program fills the list, or a refusal clears it: nothing to check.
    if (!Z.TextlisteAktiv || m_kontoOPMarkierung || neu.isEmpty())
        return;
    // Clearing the selection below raises the selection signal again. The flag makes that nested
    // call return, and the destructor resets it on each return path.
    struct Sperre {
        bool& b;
        Sperre(bool& x) : b(x) { b = true; }
        ~Sperre() { b = false; }
    } sperre{m_kontoOPMarkierung};
    auto ablehnen = [this](const QString& meldung) {
        // Selection and current index are both cleared before the message appears. The status call
        // at the end then finds no current row and sets the item amount back to zero.
        m_kontoOPGrid->clearSelection();
        m_kontoOPGrid->setCurrentIndex({});
        if (!meldung.isEmpty())
            MsgDlg(meldung, MsgKind::Information);
        OPStatusAnzeigen();
    };
    // A change that also deselects rows is refused. As the refusal leaves nothing marked, the next
    // click arrives with an empty alt and is accepted.
    if (!alt.isEmpty()) {
        ablehnen(QStringLiteral("Wenn Sie mehrere OP im Stapel buchen möchten, dann wechseln Sie bitte zu \"Sollstellung (OP) "
                                "buchen.\""));
        return;
    }
    const int zeile = neu.indexes().first().row();
    if (zeile < 0 || zeile >= m_kontoOPListe.size())
        return;
    const OffenerPosten& p = m_kontoOPListe[zeile];
    // Column 2 holds the amount as formatted by KontoOPLaden. The displayed text is read and
    // converted back below, so the amount entered equals the one shown, to the cent.
    const QString opText = m_kontoOPModell->index(zeile, 2).data().toString().trimmed();
    if (p.TEXT.startsWith(QLatin1String("[S]"))) {
        ablehnen(QStringLiteral("Dieser OP ist Teil eines DTA-Sammlers und kann hier nicht gebucht werden.\r"
                                "Wechseln Sie zu \"Sollstellungen (OP) buchen\" und buchen Sie den Sammler."));
        return;
    }
    if (opText.isEmpty()) {
        ablehnen({});
        return;
    }
    // In online mode the amount field is left as it is, and only the text is taken from the item.
    if (!Z.OnlineModus) {
        double betrag = TVarsRoutines::StrToAmount(opText);
        // The item's amount keeps its sign when the debit class is 71 or the credit class is 60 to
        // 64. In other pairs it is turned round: an item of 350.00 with debit class 60 and credit
        // class 20 is entered as -350.00.
        if (!(Z.KlasseSoll == 71 || (Z.KlasseHaben >= 60 && Z.KlasseHaben <= 64)))
            betrag = -betrag;
        m_betrag->setText(formatFloat(m_betrag->DisplayFormat(), betrag));
        m_betrag->ParseText();
    }
    m_text->setEditText(p.TEXT.trimmed());
    if (auto* l = findChild<QLabel*>(QStringLiteral("AuswOPLabelCaption")))
        l->setText(p.OPKONTO.isEmpty() ? QStringLiteral("Ausgewählt:") : QStringLiteral("(Kostenkonto: ") + p.OPKONTO + u')');
    // Must come after the amount has been set, because the remainder is the result of the marked
    // item and the parsed amount together.
    OPStatusAnzeigen();
}

// ---- Posting ----

void TBuchenDlg::OKBtnClick()
{
    if (!Z.OnlineModus) {
        focusNextChild();
        // The exit handlers of the fields run queued: they take the typed account
        // first. Only they are run here; painting waits for the event loop, which
        // draws the dialog once when the posting is done.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    // Changing an existing entry has its own way of saving and takes none of the steps below,
    // which prepare the dialog for a next entry.
    if (Z.Aenderungsmodus) {
        BuchungAendernSpeichern();
        return;
    }
    NeueBuchungSpeichern();
    if (Z.ZurueckZuEinfach) {
        Z.ZurueckZuEinfach = false;
        {
            // Signals are blocked while the index is set, so that the change is not handled
            // through the combo box as well; AnsichtSetzen is called directly afterwards.
            const QSignalBlocker b(m_ansicht);
            m_ansicht->setCurrentIndex(0);
        }
        AnsichtSetzen(0);
        m_split->setChecked(false);
    }
    if (m_datum->isEnabled() && result() != QDialog::Accepted) {
        m_datum->setFocus();
        m_datum->setSelection(0, 1);
    }
    // Unticked after each attempt, so that the choice does not slip into the next entry.
    m_nichtUmlegen->setChecked(false);
}

// An empty question means the date raises no objection. On a No the cursor goes to the date and
// the posting stops; this runs before the unit of work is opened, so nothing has to be taken back.
bool TBuchenDlg::abrechnungszeitraumPruefen()
{
    if (!voreinstellungen().BuchWarnDatum || Z.OnlineModus || Z.Aenderungsmodus)
        return true;
    const QString frage = Buchungsregeln::AbrechnungszeitraumFrage(Z.BuchDatum, Z.AbrVon, Z.AbrBis);
    if (frage.isEmpty() || MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
        return true;
    if (m_datum->isEnabled()) {
        m_datum->setFocus();
        m_datum->setSelection(0, 1);
    }
    return false;
}

// Concerns payments only. It makes sure that the list is loaded and the remainder is fresh, then
// lets the rules decide; the lambda lets them ask the user without knowing the dialog. The kind
// they return is stored even if the posting does not go on, and it may differ from 5, so the
// caller must read Z.Buchungsart again afterwards.
bool TBuchenDlg::markierungPruefen()
{
    if (Z.Buchungsart != 5)
        return true;
    if (!m_kontoOPOffen)
        KontoOPLaden();
    OPStatusAnzeigen();
    const Buchungsregeln::Zahlpruefung p =
        Buchungsregeln::MarkierungPruefen(Z, !m_kontoOPListe.isEmpty(), [](const QString& frage) {
            return MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
        });
    Z.Buchungsart = p.buchungsart;
    if (!p.meldung.isEmpty())
        MsgDlg(p.meldung, MsgKind::Information);
    return p.weiter;
}

// Picks the bank for a new open item in a fixed order: the choice in the transfer box if it is
// shown, the first bank of the list for credit class 71, then the bank on file if the list
// contains it, else the first one. An empty list gives -1, except where a bank on file would be
// found, which an empty list rules out.
int TBuchenDlg::neuerOPBank() const
{
    auto erste = [this] { return Z.BankNrListe.empty() ? -1 : Z.BankNrListe.front(); };
    // isHidden asks only whether the box itself was hidden. isVisible would also be false while a
    // parent or its notebook page is not on screen, and the choice made there would be ignored.
    if (!m_ueberweisung->isHidden()) {
        const int i = m_uebBank->currentIndex();
        return i >= 0 && i < int(Z.BankNrListe.size()) ? Z.BankNrListe[i] : erste();
    }
    if (Z.KlasseHaben == 71)
        return erste();
    const int lev = Z.KontoMieterseite ? Z.LevBankNr : Z.LevBankNr2;
    return BuchenRegeln::BankItem(Z.BankNrListe, lev) >= 0 ? lev : erste();
}

// Fills the fields common to single and split postings from the state, the running numbers and the
// text field. The callers still have to set amount, tax rate, the three OP fields, NichtUmlegen
// and GN; splitBuchen also overwrites house, accounts, value date, receipt number and text.
void TBuchenDlg::buchungVorbereiten(Buchungszeile& z, int bankNr, int opNr)
{
    const Buchungswerte& w = buchungswerte();
    z.ONR = Z.AktHausNr;
    z.KSoll = Z.KontoSoll;
    z.KHaben = Z.KontoHaben;
    z.KlasseSoll = Z.KlasseSoll;
    z.KlasseHaben = Z.KlasseHaben;
    z.BankNrSoll = Z.BankNrSoll;
    z.BankNrHaben = Z.BankNrHaben;
    z.Datum = Z.BuchDatum;
    // Without a valid value date the posting date is used.
    z.WDatum = Z.WertDatum.isValid() ? Z.WertDatum : Z.BuchDatum;
    z.BelegNr = w.LfdBelegNr;
    z.KAuszugNr = w.LfdKAuszugNr;
    z.KAuszugBlatt = w.LfdKAuszugBlatt;
    z.Text = m_text->currentText();
    z.LastBank = bankNr;
    z.OPNR = opNr;
    z.LBNR = -1;
    z.Art = Z.Buchungsart;
}

// Pays the marked open item in one go. It returns false both when a check refuses and when
// OPZahlungBuchen leaves no posting number behind; the caller then leaves without a commit.
bool TBuchenDlg::zahlungBuchen()
{
    const QModelIndex i = m_kontoOPGrid->currentIndex();
    // A row can be the current one without being selected, for instance after the selection has
    // been cleared. Only a row that is both counts as the user's choice.
    const bool gefunden = i.isValid() && i.row() < m_kontoOPListe.size()
        && m_kontoOPGrid->selectionModel()->isRowSelected(i.row(), {});
    // A negative remainder is refused for every item. A positive one is refused only for a split
    // item, which has to be paid exactly: with 50.00 left over, a split item stops here while an
    // undivided one goes on.
    if (Z.OPRestBetrag < 0 || (gefunden && m_kontoOPListe[i.row()].split() && Z.OPRestBetrag != 0.0)) {
        MsgDlg(kOPSplit, MsgKind::Information);
        return false;
    }
    if (!gefunden) {
        MsgDlg(QStringLiteral("Buchung nicht möglich. Kein OP ausgewählt."), MsgKind::Information);
        return false;
    }
    // Taken as a copy, so it stays valid even if the list is loaded again while the payment is
    // being written.
    const OffenerPosten p = m_kontoOPListe[i.row()];
    Buchungswerte& w = buchungswerte();
    // A split item brings its amounts by kind; they are loaded into the shared split buffer before
    // the payment is posted.
    if (p.split())
        LoadOPSplit(p.SPLITNR, w.Split.VZBetraege);
    // -1 stands for "no bank on this side", so the bank is taken from the debit side if there is
    // one and else from the credit side.
    const int bank = Z.BankNrSoll != -1 ? Z.BankNrSoll : Z.BankNrHaben;
    if (!ZahlungsbankHalten(bank))
        return false;
    int bankKonto = Z.KlasseSoll == 20 ? Z.KontoSoll : Z.KontoHaben;
    int zaehler = 0;
    // Z.LetzteBNR doubles as the result of OPZahlungBuchen: it is set to -1 before the call, and
    // if it is still -1 afterwards nothing was posted. The former number is then put back, so that
    // it still points to the last real posting.
    const int letzteVorher = Z.LetzteBNR;
    Z.LetzteBNR = -1;
    OPZahlungBuchen(p, bank, bankKonto, Z.BuchDatum, eingabeBetrag(m_betrag), m_text->currentText(), 1, zaehler, 1);
    if (Z.LetzteBNR == -1) {
        Z.LetzteBNR = letzteVorher;
        return false;
    }
    return true;
}

void TBuchenDlg::nachDemBuchen(int bnr)
{
    Z.LetzteBNR = bnr;
    Letzte20Eintragen(bnr, Z.AktHausNr);
}

// Finds out how a payment without an open item divides into kinds and stores the amounts in slots
// 1 to 8 of the split buffer. It may change the amount, gn and Z.Buchungsart. It returns false
// when the input dialog is not available or was cancelled; at that point nothing has been written.
bool TBuchenDlg::zahlungsartenFragen(double& betrag, int& gn)
{
    Buchungswerte& w = buchungswerte();
    const int k = Z.KontoHaben;
    w.Split.VZBetraege.fill(0.0);
    // The whole amount is proposed in slot 1, and this is also the final division for accounts
    // below 100000, for which no dialog opens.
    w.Split.VZBetraege[1] = betrag;
    // Called with kind 2, such an account leaves with kind 1. The caller takes that as the sign to
    // keep the amounts and pay exactly their sum.
    if (k < 100000) {
        if (Z.Buchungsart != 5 && Z.Buchungsart != 7)
            Z.Buchungsart = 1;
        return true;
    }
    auto* dialog = dynamic_cast<Zahlungsarteneingabe*>(begleiter(QStringLiteral("TManSollBDlg")));
    if (!dialog) {
        spaeter(QStringLiteral("Betrag enthält folgende Zahlungsarten"));
        return false;
    }
    if (Vars) {
        Vars->LoadVZArten(Z.AktHausNr, m_main.mainDatabase);
        Vars->CopyVZArrays(k);
    }
    Zahlungsartenwerte v;
    v.Kontotext = m_ktoH->text() + u' ' + m_ktoHBez->text();
    v.Haus = Z.AktHausNr;
    v.KNR = k;
    // Numbers from 100000 to 199999 are treated as tenants, those from 200000 up are not; smaller
    // ones have already left above.
    v.Mieter = k < 200000;
    v.Online = Z.OnlineModus;
    v.Betrag = betrag;
    v.GuthabenSichtbar = k > 100000;
    v.VZBetraege = w.Split.VZBetraege;
    if (!dialog->zahlungsartenErfassen(v))
        return false;
    betrag = v.Summe;
    Z.Buchungsart = v.Ueberzahlung ? 4 : 2;
    // The choice of GuthabenNachzahlung overrides an overpayment: the kind goes back from 4 to 2,
    // and gn marks the debit position that is created next.
    if (v.GuthabenSichtbar && v.GuthabenNachzahlung) {
        gn = 1;
        Z.Buchungsart = 2;
    }
    for (int i = 1; i <= 8; ++i)
        w.Split.VZBetraege[size_t(i)] = v.VZBetraege[size_t(i)];
    return true;
}

// Creates the debit position for the payment, reads it back as an open item and pays it at once.
// Both steps have to run in the same unit of work, which the caller opens or, in online mode, the
// window holds; a failed payment must not leave the open item behind.
void TBuchenDlg::ohneOPBuchen(double total, const std::array<double, 9>& gemerkt, int gn)
{
    Buchungswerte& w = buchungswerte();
    const QString text = m_text->currentText();
    Sollstellung s;
    s.ONR = Z.AktHausNr;
    s.KNR = Z.KontoHaben;
    s.Art = Z.Buchungsart;
    s.SEVKNR = op().SEVKontoZuEigentuemer(Z.AktHausNr, Z.KontoHaben, Z.BuchDatum);
    s.GN = gn != 0;
    s.Betraege = w.Split.VZBetraege;
    if (Vars)
        s.VZArten = Vars->VZAktiv;
    s.LastBank = Z.BankNrSoll;
    s.Text = text;
    s.IsLastschr = QStringLiteral("N");
    s.Total = total;
    s.MwstIndex = 0;
    s.Datum = Z.BuchDatum;
    const int sollNr = m_routinen->SollstellungBuchen(s);
    // OPZahlungBuchen needs the item as stored, including its split number. If it cannot be read,
    // the exception ends the posting before the commit.
    const std::optional<OffenerPosten> p = op().direkt(sollNr);
    if (!p)
        throw std::runtime_error("Die Sollstellung der Zahlung konnte nicht gelesen werden.");
    // The former kind is kept, because it is overwritten with 5 for the payment but still decides
    // below which amount is paid.
    const int art = Z.Buchungsart;
    Z.Buchungsart = 5;
    if (p->split())
        LoadOPSplit(p->SPLITNR, w.Split.VZBetraege);
    double betrag = total;
    // With kind 7 the payment equals the debit position. Otherwise the kinds remembered before the
    // posting are put back over what LoadOPSplit may have loaded, and their sum is paid: 300.00
    // and 120.00 give 420.00. Rounding removes the residue of adding doubles.
    if (art != 7) {
        betrag = 0.0;
        for (int i = 1; i <= 8; ++i) {
            w.Split.VZBetraege[size_t(i)] = gemerkt[size_t(i)];
            betrag += gemerkt[size_t(i)];
        }
        betrag = Money::Round2(betrag);
    }
    int bankKonto = Z.KontoSoll;
    int zaehler = 0;
    OPZahlungBuchen(*p, Z.BankNrSoll, bankKonto, Z.BuchDatum, betrag, text, 1, zaehler, 1);
}

// Posts each row of the split table as an entry of its own and returns the number that stands for
// the whole, or -1 as soon as one row is cancelled. Rows already written are then taken back,
// because the caller leaves without a commit.
int TBuchenDlg::splitBuchen(int bankNr)
{
    Buchungswerte& w = buchungswerte();
    w.Split.SplitStatus = 1;
    w.Split.VZBetraege[0] = eingabeBetrag(m_betrag);
    // Resets the split status on every exit, including the early return and exceptions, so that
    // the next single posting is not taken for a part.
    struct Ende {
        SplitZustand& s;
        ~Ende() { s.SplitStatus = 0; }
    } ende{w.Split};
    // Decides which side receives the account of the row; the other keeps the account of the
    // dialog. A SplitSeite of 0 means debit, 1 credit, and -1 leaves it to the class: an expense
    // of class 1 against bank class 20 has its debit account replaced in each row.
    const bool sollErsetzen = Z.SplitSeite == 0 || (Z.SplitSeite == -1 && (Z.KlasseSoll == 1 || Z.KlasseSoll == 71));
    const bool mitUst = !m_panelUst->isHidden();
    auto zelle = [this](int zeile, int spalte) {
        const QTableWidgetItem* i = m_splitGrid->item(zeile, spalte);
        return i ? i->text().trimmed() : QString();
    };
    QList<int> teile;
    int vorherHaus = -1;
    int vorherBeleg = 0;
    for (int zeile = 0; zeile < m_splitGrid->rowCount(); ++zeile) {
        const int haus = zelle(zeile, 0).toInt();
        const int beleg = zelle(zeile, 3).isEmpty() ? 0 : zelle(zeile, 3).toInt();
        // When the house changes, the counter of the house just finished is moved on. If the last
        // row of house 3 had receipt 41 and the next row belongs to house 5, then 42 is stored for
        // house 3.
        if (zeile > 0 && haus != vorherHaus && voreinstellungen().BuchAutoBel) {
            w.LfdBelegNr = vorherBeleg + 1;
            op().belegNrSchreiben(vorherHaus, w.LfdBelegNr);
        }
        const int konto = BuchenRegeln::KontoNrLesen(zelle(zeile, 1)).value_or(0);
        (sollErsetzen ? Z.KontoSoll : Z.KontoHaben) = konto;
        // The bank account number depends on the house, so it is looked up again for each row.
        // This comes after the row's account was assigned and replaces it if that side is the
        // bank.
        if (Z.KlasseSoll == 20)
            Z.KontoSoll = op().bankKonto(haus, Z.BankNrSoll);
        else if (Z.KlasseHaben == 20)
            Z.KontoHaben = op().bankKonto(haus, Z.BankNrHaben);
        Buchungszeile z;
        buchungVorbereiten(z, bankNr, -1);
        // These assignments must follow buchungVorbereiten, which fills in the house, text and
        // receipt number of the dialog and not those of the row.
        z.ONR = haus;
        z.KSoll = Z.KontoSoll;
        z.KHaben = Z.KontoHaben;
        const QDate wdatum = BuchenRegeln::DatumLesen(zelle(zeile, 7));
        // A row without a readable value date falls back to the posting date, not to the value
        // date of the dialog.
        z.WDatum = wdatum.isValid() ? wdatum : z.Datum;
        QString ust = zelle(zeile, 5);
        ust.remove(u'%');
        z.Mwst = mitUst && !ust.isEmpty() ? BuchenRegeln::SatzAusText(ust) : 0.0;
        z.Betrag = TVarsRoutines::StrToAmount(zelle(zeile, 6));
        z.BelegNr = beleg;
        z.Text = zelle(zeile, 4);
        z.ArtOP = 0;
        z.KnrOP = 0;
        z.MwstOP = 0;
        z.NichtUmlegen = false;
        z.GN = 0;
        const int bnr = m_routinen->InsertBuchung(z, &w.Split);
        if (bnr == -1)
            return -1;
        teile << bnr;
        if (Z.HDAnteilOffen && zeile == 1) {
            HDBuchSpeichern(bnr);
            Z.HDAnteilOffen = false;
            Z.HDAnteilGespeichert = true;
            m_hd->setEnabled(false);
        }
        nachDemBuchen(bnr);
        vorherHaus = haus;
        vorherBeleg = beleg;
    }
    // The rows may have moved the counter for other houses. It is set back to the number in the
    // dialog, because the caller goes on to store it for the current house.
    w.LfdBelegNr = qRound(eingabeBetrag(m_belegNr));
    if (m_ueberweisung->isChecked() && !m_ueberweisung->isHidden()) {
        UeberweisungErstellen(Z.LetzteBNR, bankNr);
        m_ueberweisung->setChecked(false);
    }
    m_split->setChecked(false);
    m_splitGrid->setRowCount(0);
    // The parts of an expense paid from the bank are one payment.
    if (Z.KlasseSoll == 1 && Z.KlasseHaben == 20 && teile.size() > 1) {
        // The number of the first part is written into every part, its own included. Postings 501,
        // 502 and 503 all get ARTOP 501, and 501 is also what the caller receives as the number of
        // the whole.
        for (int t : teile)
            m_main.mainDatabase.execute(QStringLiteral("update buchung set ARTOP=:ARTOP where BNR=:BNR"),
                                        {{QStringLiteral("ARTOP"), teile.first()}, {QStringLiteral("BNR"), t}});
        Z.LetzteBNR = teile.first();
    }
    return Z.LetzteBNR;
}

// Adds up the amount column and keeps the rounded sum in Z.SplitSumme. For a new entry the amount
// is given and the label shows what is missing: with 100.00 entered and rows of 60.00 and 25.00 it
// reads 85.00 and 15.00. When an entry is changed, the sum itself becomes the amount.
double TBuchenDlg::SplitSummeBerechnen()
{
    double summe = 0.0;
    for (int zeile = 0; zeile < m_splitGrid->rowCount(); ++zeile)
        if (const QTableWidgetItem* i = m_splitGrid->item(zeile, 6); i && !i->text().trimmed().isEmpty())
            summe += TVarsRoutines::StrToAmount(i->text());
    Z.SplitSumme = Money::Round2(summe);
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    if (Z.Aenderungsmodus) {
        m_betrag->setText(formatFloat(m_betrag->DisplayFormat(), Z.SplitSumme));
        m_betrag->ParseText();
        m_splitSumme->setText(formatFloat(QStringLiteral(",0.00"), Z.SplitSumme) + u' ' + geld);
    } else {
        m_splitSumme->setText(QStringLiteral("Summe: ") + formatFloat(QStringLiteral(",0.00"), Z.SplitSumme) + u' ' + geld
                              + QStringLiteral(" Noch hinzufügen: ")
                              + formatFloat(QStringLiteral("#,##0.00 "), eingabeBetrag(m_betrag) - Z.SplitSumme) + geld);
    }
    return Z.SplitSumme;
}

// Runs in three stages: all checks and questions, then the writing inside one unit of work, then
// clearing the fields for the next entry. A return in the first two stages skips the clearing, so
// the user can correct the entry and try again.
void TBuchenDlg::NeueBuchungSpeichern()
{
    const QString text = m_text->currentText();
    const bool split = m_split->isChecked();
    // 1. Text.
    if (text.trimmed().isEmpty() && !split) {
        MsgDlg(QStringLiteral("Bitte geben Sie einen Buchungstext ein."), MsgKind::Information);
        m_text->setFocus();
        return;
    }
    // 2. Reserve accounts belong to the reserves assistant.
    if ((Z.RLPosSoll || Z.RLPosHaben) && !(Z.KlasseSoll == 22 && Z.KlasseHaben == 22)) {
        // The online branch always ends here. The dialog is accepted only after a Yes and a
        // completed assistant.
        if (Z.OnlineModus) {
            // The statement line goes to the assistant; a No keeps the entry open.
            if (MsgDlg(kRuecklagenFrageOnline, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes
                && RuecklagenAssistentOnline())
                accept();
            return;
        }
        // Both a No and an assistant that was not completed lead on to the hint below; in neither
        // case is the entry posted.
        if (MsgDlg(kRuecklagenFrage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes
            && RuecklagenAssistent(Z.KontoSoll)) {
            BankStandAnzeigen(1, 0);
            KontoLeeren(Z.Ansicht == 1 ? 3 : 1);
            return;
        }
        MsgDlg(kRuecklagen, MsgKind::Information);
        return;
    }
    // 3. Amount.
    double betrag = eingabeBetrag(m_betrag);
    // Zero is let through only in view 0 with a credit account above 100000, where the dialog for
    // the payment kinds can still supply the amounts.
    if (betrag == 0.0 && !(Z.Ansicht == 0 && Z.KontoHaben > 100000)) {
        // SplitCheckBoxClick disables the amount field during a split, so a disabled field calls
        // for split rows and not for an amount.
        if (m_betrag->isEnabled()) {
            MsgDlg(QStringLiteral("Bitte geben Sie einen Buchungsbetrag ein."), MsgKind::Information);
            m_betrag->setFocus();
        } else {
            MsgDlg(QStringLiteral("Bitte fügen Sie eine Splitbuchung hinzu."), MsgKind::Information);
        }
        return;
    }
    // 4. Rules, settlement period, marked open item.
    if (!BuchungsregelnPruefen(true, true) || !abrechnungszeitraumPruefen() || !markierungPruefen())
        return;

    Buchungswerte& w = buchungswerte();
    w.Split.SplitStatus = 0;
    w.LfdBelegNr = qRound(eingabeBetrag(m_belegNr));
    double mwst = 0.0;
    if (!m_panelUst->isHidden() && m_mwst->currentIndex() >= 0)
        mwst = BuchenRegeln::SatzAusText(m_mwst->currentText());
    // An account number of 0 with class 20 means that the bank is known but its account for this
    // house is not; it is looked up before anything is posted.
    if (Z.KontoHaben == 0 && Z.KlasseHaben == 20)
        Z.KontoHaben = op().bankKonto(Z.AktHausNr, Z.BankNrHaben);

    // The tolerance of 0.001 absorbs the inaccuracy of doubles but still catches a difference of
    // one cent. The call also renews Z.SplitSumme and the label.
    if (split && std::abs(betrag - SplitSummeBerechnen()) > 0.001) {
        MsgDlg(QStringLiteral("Splitbuchung nicht möglich. Die Summe der Splitbeträge muss gleich dem eingegebenen Betrag sein. "
                              "Bitte Splitbuchungen hinzufügen oder bearbeiten."),
               MsgKind::Information);
        return;
    }
    // A payment without an open item: its kinds are asked before anything is written.
    const bool ohneOP = Z.Buchungsart == 2;
    int gn = 0;
    double total = 0.0;
    std::array<double, 9> gemerkt{};
    if (ohneOP) {
        // A credit is turned round so that the bank stands on the debit side, as ohneOPBuchen
        // expects: it takes the bank from the debit side and the person from the credit side. An
        // entry of 80.00 against the bank becomes -80.00 with swapped accounts, which leaves its
        // effect unchanged.
        if (Z.KlasseHaben == 20) {
            KontenTauschen();
            betrag = -betrag;
            m_betrag->setText(formatFloat(m_betrag->DisplayFormat(), betrag));
            m_betrag->ParseText();
            MsgDlg(QStringLiteral("Sie buchen eine Gutschrift. Konten wurden getauscht. Bitte geben Sie den Betrag mit "
                                  "Minusvorzeichen ein."),
                   MsgKind::Information);
        }
        if (!zahlungsartenFragen(betrag, gn))
            return;
        // If the kind is still 2, the debit position is posted as kind 7 with the sum of all kinds
        // as its total. With kind 1 or 4 the total stays 0 and the amounts are remembered, because
        // the posting reuses the split buffer before the payment needs them.
        if (Z.Buchungsart == 2) {
            Z.Buchungsart = 7;
            for (int i = 1; i <= 8; ++i)
                total += w.Split.VZBetraege[size_t(i)];
            total = Money::Round2(total);
        } else {
            gemerkt = w.Split.VZBetraege;
        }
    }

    op();
    m_routinen->Brennstoffmenge = brennstoffFrage;
    int bnr = -1;
    int bankNr = -1;
    {
        // One posting, one unit of work; in online banking the window's own.
        std::optional<UnitOfWork> uow;
        if (!Z.OnlineModus)
            uow.emplace(m_main.mainDatabase);
        // The earlier decision is used and not Z.Buchungsart, which by now holds 7, 1 or 4 for a
        // payment without an open item and would lead into the wrong branch.
        switch (ohneOP ? 2 : Z.Buchungsart) {
        case 2:
            // The debit position and its payment are one unit: no open item is left behind alone.
            op();
            // As in zahlungBuchen, -1 is set beforehand so that a missing posting can be
            // recognised afterwards.
            Z.LetzteBNR = -1;
            ohneOPBuchen(total, gemerkt, gn);
            bnr = Z.LetzteBNR;
            if (bnr == -1)
                return;
            nachDemBuchen(bnr);
            break;
        case 1:
        case 7: {
            // Only a new open item is given a bank; for kind 1 the number stays -1.
            if (Z.Buchungsart == 7)
                bankNr = neuerOPBank();
            if (split) {
                // The parts are one unit: a cancelled one takes back those before it.
                bnr = splitBuchen(bankNr);
                if (bnr == -1)
                    return;
                break;
            }
            Buchungszeile z;
            buchungVorbereiten(z, bankNr, -1);
            z.Mwst = mwst;
            z.Betrag = betrag;
            z.ArtOP = -1;
            z.KnrOP = -1;
            z.MwstOP = -1;
            // A ticked but hidden box does not count, since it may keep its tick from a pair for
            // which it was shown.
            z.NichtUmlegen = !m_nichtUmlegen->isHidden() && m_nichtUmlegen->isChecked();
            z.GN = 0;
            op();
            bnr = m_routinen->InsertBuchung(z, &w.Split);
            // A cancelled fuel question wrote nothing: the entry stays as it is.
            if (bnr == -1)
                return;
            nachDemBuchen(bnr);
            if (m_ueberweisung->isChecked() && !m_ueberweisung->isHidden()) {
                UeberweisungErstellen(bnr, bankNr);
                m_ueberweisung->setChecked(false);
            }
            break;
        }
        case 5:
            if (!zahlungBuchen())
                return;
            bnr = Z.LetzteBNR;
            nachDemBuchen(bnr);
            break;
        default:
            MsgDlg(QStringLiteral("Buchung nicht möglich. Ein Fehler ist aufgetreten. Bitte Buchen-Fenster schliessen und neu "
                                  "öffnen."),
                   MsgKind::Information);
            return;
        }
        // 9. Household-services shares.
        if (Z.HDAnteilOffen) {
            // Needed only if splitBuchen has not saved the shares already; it clears the flag when
            // it does, so they are not stored twice.
            HDBuchSpeichern(bnr);
            Z.HDAnteilOffen = false;
            Z.HDAnteilGespeichert = true;
            m_hd->setEnabled(false);
        }
        // The counter moves on with the posting that used it, so that no restart
        // hands the number out again.
        if (uow && !Z.Aenderungsmodus)
            m_daten.SaveBelegNr(Z.AktHausNr, w.LfdBelegNr + (voreinstellungen().BuchAutoBel ? 1 : 0));
        // The commit comes last, so that the entry, the shares and the receipt counter are stored
        // together or not at all. Without a unit of work here, in online mode, the window decides.
        if (uow)
            uow->commit();
    }
    // 10. to 12. Ready for the next entry.
    m_mwstBetrag->clear();
    m_betrag->clear();
    m_betrag->ParseText();
    // Read before the kind is reset to 1 below. It is also true after a payment without an open
    // item, because ohneOPBuchen leaves kind 5 behind.
    const bool zahlung = Z.Buchungsart == 5;
    if (!Z.OnlineModus && !Z.Aenderungsmodus) {
        if (voreinstellungen().BuchAutoBel) {
            // Follows the value stored above: if receipt 41 was used, 42 has been saved and is now
            // shown. Counting up only after the commit keeps the number in place when a posting
            // fails.
            ++w.LfdBelegNr;
            m_belegNr->setText(QString::number(w.LfdBelegNr));
        }
        if (Z.Ansicht == 0 || Z.KlasseSoll == 20 || Z.KlasseHaben == 20)
            BankStandAnzeigen(2, 0);
        if (Z.Ansicht == 1) {
            KontoLeeren(3);
        } else if (!voreinstellungen().ClearBuchMask) {
            BuchenRegeln::KontoLeeren(Z, 3);
            m_ktoS->clear();
            m_ktoSBez->clear();
            saldoLabelSetzen(m_ktoSSaldo, {});
        }
        Letzte20Anzeigen();
        if (m_datum->isEnabled()) {
            m_datum->setFocus();
            m_datum->setSelection(0, 1);
        }
    }
    // The item just paid has changed or gone, so the list is fetched again, provided that the
    // debit account is still set.
    if (zahlung && m_kontoOPOffen && Z.KontoSoll != BuchenZustand::kKeinKonto)
        KontoOPLaden();
    Z.WertDatum = Z.BuchDatum;
    Z.OPHinweisGezeigt = false;
    Z.Buchungsart = 1;
    // The kind has just been set to 1, so this clears the lower right page and goes back to the
    // assistant or banking page.
    if (Z.KontoSoll == BuchenZustand::kKeinKonto || Z.KontoHaben == BuchenZustand::kKeinKonto)
        OPAnsichtSetzen();
    // 13. The online-banking window reads what was posted.
    if (Z.OnlineModus) {
        // The accounts are still filled here, because the clearing above is skipped in online
        // mode. The contra account is the side that is not the bank; the text was read at the
        // start of the method.
        Z.LetzterText = text;
        Z.LetztesGegenkonto = Z.KlasseSoll == 20 ? Z.KontoHaben : Z.KontoSoll;
        Z.LetzteMwst = mwst;
        accept();
    }
}

}

namespace domv {

namespace {

const QString kSplitLesefarbe = QStringLiteral("background-color: rgb(240, 251, 255);");

// Locks by read-only and colour instead of disabling. SplitAddBitBtnClick relies on this: it asks
// isReadOnly to tell whether an account must be entered on that side.
void splitLesbar(QLineEdit* e, bool frei)
{
    e->setReadOnly(!frei);
    e->setStyleSheet(frei ? QString() : kSplitLesefarbe);
}

bool bestandKlasse(int k)
{
    return k == 20 || k == 24 || k == 27;
}

}

// ---- The split panel ----

void TBuchenDlg::SplitCheckBoxClick()
{
    // The rows are dropped on ticking as well as on unticking, so parts of an earlier split never
    // end up in a new one.
    m_splitGrid->setRowCount(0);
    if (m_split->isChecked() && eingabeBetrag(m_betrag) == 0.0) {
        MsgDlg(QStringLiteral("Bitte zuerst den Betrag eingeben, den Sie splitten möchten."), MsgKind::Information);
        m_split->setChecked(false);
        m_betrag->setFocus();
        return;
    }
    // The amount is frozen during the split, because the rows are measured against it.
    m_betrag->setEnabled(!m_split->isChecked());
    SplitAnsichtSetzen();
}

// Returns 0 for the debit side, 1 for the credit side and nothing on cancel. These are the values
// that Z.SplitSeite takes over.
std::optional<int> TBuchenDlg::bestandSplitFragen()
{
    // If a callback is set, it gives the answer and no window opens.
    if (bestandSplitFrage)
        return bestandSplitFrage();
    // "Bestandskonto Split": made for the question, released after it.
    QDialog frage(this);
    frage.setObjectName(QStringLiteral("TBuchenBestandSplitSHFrageDlg"));
    frage.setWindowTitle(QStringLiteral("Bestandskonto Split"));
    auto* v = new QVBoxLayout(&frage);
    auto* soll = new QRadioButton(QStringLiteral("Soll Konto splitten auf mehrere Bestandskonten"), &frage);
    auto* haben = new QRadioButton(QStringLiteral("Haben Konto splitten auf mehrere Bestandskonten"), &frage);
    soll->setChecked(true);
    v->addWidget(soll);
    v->addWidget(haben);
    auto* knoepfe = new QHBoxLayout;
    auto* weiter = new QPushButton(QStringLiteral("Weiter"), &frage);
    auto* abbruch = new QPushButton(QStringLiteral("Abbruch"), &frage);
    knoepfe->addStretch(1);
    knoepfe->addWidget(weiter);
    knoepfe->addWidget(abbruch);
    v->addLayout(knoepfe);
    connect(weiter, &QPushButton::clicked, &frage, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, &frage, &QDialog::reject);
    // The size is fixed only after all widgets are in the layout, since sizeHint depends on them.
    frage.setFixedSize(frage.sizeHint());
    if (frage.exec() != QDialog::Accepted)
        return std::nullopt;
    return soll->isChecked() ? 0 : 1;
}

// Locks or releases the fields around the split table and settles Z.SplitSeite. The side to be
// split stays editable while the opposite account is locked; -1 means that the account classes
// decide, as splitBuchen does later.
void TBuchenDlg::SplitAnsichtSetzen()
{
    const bool split = m_split->isChecked();
    m_panelSplit->setVisible(split);
    m_ausgabe->setEnabled(!split);
    m_einnahme->setEnabled(!split);
    const bool onlineHaben = Z.OnlineModus && Z.DoppeltSeite;
    m_haus->setEnabled(!split && !onlineHaben);
    m_hausSuche->setEnabled(!split && !onlineHaben);
    m_ansicht->setEnabled(!Z.OnlineModus);
    if (split) {
        Z.SplitSeite = -1;
        SplitSummeBerechnen();
        if (Z.Ansicht == 0) {
            m_bank->setEnabled(false);
            splitLesbar(m_ktoH, false);
            m_ktoHAusw->setEnabled(false);
        } else if (!(bestandKlasse(Z.KlasseSoll) && bestandKlasse(Z.KlasseHaben))) {
            if (onlineHaben) {
                Z.SplitSeite = m_ktoSAusw->isEnabled() ? 0 : 1;
            } else if (Z.KlasseHaben != 71) {
                splitLesbar(m_ktoS, false);
                m_ktoSAusw->setEnabled(false);
            }
        } else if (Z.OnlineModus) {
            Z.SplitSeite = m_ktoSAusw->isEnabled() ? 0 : 1;
        } else {
            // On cancel the tick, the side and the amount field are put back, and the method
            // leaves before the last line.
            const std::optional<int> seite = bestandSplitFragen();
            if (!seite) {
                Z.SplitSeite = -1;
                m_split->setChecked(false);
                m_betrag->setEnabled(true);
                return;
            }
            Z.SplitSeite = *seite;
            splitLesbar(*seite == 0 ? m_ktoH : m_ktoS, false);
            (*seite == 0 ? m_ktoHAusw : m_ktoSAusw)->setEnabled(false);
        }
    } else {
        m_bank->setEnabled(true);
        Z.SplitSeite = -1;
        // In online mode the account fields are not released here, because which side is
        // selectable carries meaning: it decides above which side is split.
        if (!Z.OnlineModus) {
            splitLesbar(m_ktoS, true);
            splitLesbar(m_ktoH, true);
            m_ktoSAusw->setEnabled(true);
            m_ktoHAusw->setEnabled(true);
        }
    }
    m_nichtUmlegen->setVisible(Z.ObjektArt == 0 && (Z.KlasseSoll == 1 || Z.KlasseHaben == 1) && !split);
}

// The order matters: an explicitly chosen side wins over the classes, and credit class 71 wins
// over debit class 60. With no side chosen, debit class 60 gives 10 if the credit class is not 71.
int TBuchenDlg::splitAuswahlart() const
{
    if (Z.SplitSeite >= 0)
        return 28;
    if (Z.KlasseHaben == 71 || Z.KlasseSoll == 1)
        return 1;
    return Z.KlasseSoll == 60 ? 10 : 4;
}

// Edits one row, or creates one if zeile is negative. The editor works on a copy of the data, and
// the table is touched only after it confirms, so a cancel leaves neither an empty row nor a
// changed sum.
void TBuchenDlg::splitzeileZeigen(int zeile)
{
    auto* editor = dynamic_cast<Splitzeileneingabe*>(begleiter(QStringLiteral("TOnlSplitEdDlg")));
    if (!editor) {
        spaeter(QStringLiteral("Splitbuchung bearbeiten"));
        return;
    }
    const bool neu = zeile < 0;
    auto zelle = [this](int z, int s) {
        const QTableWidgetItem* i = m_splitGrid->item(z, s);
        return i ? i->text() : QString();
    };
    const double gesamt = eingabeBetrag(m_betrag);
    Splitzeile t;
    for (int i = 0; i < m_text->count(); ++i)
        t.Texte << m_text->itemText(i);
    for (int i = 0; i < m_mwst->count(); ++i)
        t.MwstListe << m_mwst->itemText(i);
    t.Auswahlart = splitAuswahlart();
    t.Neu = neu;
    t.Gesamt = gesamt;
    t.Bisher = Z.SplitSumme;
    // Z.SplitSumme contains all rows, so when an existing row is edited its own amount is already
    // counted in the remainder.
    t.Verbleiben = gesamt - Z.SplitSumme;
    t.BankNr = Z.AktBankNr;
    t.HausEintrag = Z.AktHausNr;
    t.Gegenkonto = m_ktoSAusw->isEnabled() ? Z.KontoHaben : Z.KontoSoll;
    if (neu) {
        // Only the first row proposes the account from the dialog; later rows start without one,
        // and the user has to select it.
        if (m_splitGrid->rowCount() == 0) {
            const bool haben = Z.SplitSeite == 1 || (istDebitor(Z.KlasseSoll) && Z.KlasseHaben >= 10 && Z.KlasseHaben <= 19);
            t.KontoText = (haben ? m_ktoH : m_ktoS)->text();
            t.Name = (haben ? m_ktoHBez : m_ktoSBez)->text();
        } else {
            t.Name = QStringLiteral("Bitte Konto auswählen...");
        }
        t.WertDatum = Z.WertDatum;
        t.Text = m_text->currentText();
        t.MwstText = m_mwst->currentText();
        t.BelegNr = m_belegNr->text();
        t.Haus = Z.AktHausNr;
    } else {
        t.Haus = zelle(zeile, 0).toInt();
        t.KontoText = zelle(zeile, 1);
        t.Name = zelle(zeile, 2);
        t.BelegNr = zelle(zeile, 3);
        t.Text = zelle(zeile, 4);
        // Removes the trailing percent sign that is added when the row is written. An empty cell
        // is shortened by 0, because chopped must not be given more characters than the text has.
        t.MwstText = zelle(zeile, 5).chopped(zelle(zeile, 5).isEmpty() ? 0 : 1);
        t.Betrag = TVarsRoutines::StrToAmount(zelle(zeile, 6));
        t.WertDatum = BuchenRegeln::DatumLesen(zelle(zeile, 7));
    }
    if (!editor->splitzeileBearbeiten(t))
        return;
    if (neu) {
        zeile = m_splitGrid->rowCount();
        m_splitGrid->insertRow(zeile);
    }
    const QString ust = neu ? t.MwstText + u'%'
                            : formatFloat(QStringLiteral("#,##0.00"), BuchenRegeln::SatzAusText(t.MwstText.isEmpty()
                                                                                                     ? QStringLiteral("0")
                                                                                                     : t.MwstText))
            + u'%';
    // The order is the column order that splitBuchen reads: house, account, name, receipt, text,
    // tax rate, amount, value date. SplitSummeBerechnen relies on the amount being in column 6. A
    // change here has to be made in all these places.
    const QStringList werte = {t.HausItem.left(3), t.KontoText, t.Name, t.BelegNr, t.Text, ust,
                               formatFloat(QStringLiteral("#,##0.00"), t.Betrag),
                               t.WertDatum.toString(QStringLiteral("dd.MM.yyyy"))};
    for (int s = 0; s < werte.size(); ++s)
        m_splitGrid->setItem(zeile, s, new QTableWidgetItem(werte[s]));
    SplitSummeBerechnen();
}

void TBuchenDlg::SplitAddBitBtnClick()
{
    if (!m_ktoS->isReadOnly() && m_ktoS->text().trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte geben Sie eine Kontonummer ein."), MsgKind::Information);
        m_ktoSAusw->setFocus();
        return;
    }
    if (Z.Ansicht == 1 && !m_ktoH->isReadOnly() && m_ktoH->text().trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte geben Sie eine Kontonummer ein."), MsgKind::Information);
        m_ktoHAusw->setFocus();
        return;
    }
    if (m_text->currentText().trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte geben Sie einen Buchungstext ein."), MsgKind::Information);
        m_text->setFocus();
        return;
    }
    // Tested before the row is added: with seven rows an eighth is still allowed, with eight the
    // next is refused.
    if (m_splitGrid->rowCount() > 7) {
        MsgDlg(QStringLiteral("Es dürfen nicht mehr als 8 Splitbuchungen angegeben werden."), MsgKind::Information);
        return;
    }
    splitzeileZeigen(-1);
}

void TBuchenDlg::SplitEditBitBtnClick()
{
    if (m_splitGrid->rowCount() == 0) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    // Without a current row the table reports -1, so the first row is taken. A negative number
    // must not get through, as splitzeileZeigen would create a new row.
    splitzeileZeigen(std::max(0, m_splitGrid->currentRow()));
}

void TBuchenDlg::SplitDelSpeedButtonClick()
{
    if (m_splitGrid->rowCount() == 0) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    // The sum is renewed right after the removal, since the label and the next row's proposed
    // remainder are built on it.
    m_splitGrid->removeRow(std::max(0, m_splitGrid->currentRow()));
    SplitSummeBerechnen();
}

}
