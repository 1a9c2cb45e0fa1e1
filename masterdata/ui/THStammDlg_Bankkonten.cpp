// The tabs "Bankkonten" and "Zahlungen" of the house dialog: bank accounts and
// payment kinds, written and committed at once.
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/Bestandskonten.h"
#include "masterdata/HausBankkonten.h"
#include "masterdata/Zahlungsarten.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankKNRInputDlg.h"
#include "masterdata/ui/TBankListDlg.h"
#include "masterdata/ui/THStammDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableView>

namespace domv {

// ---- Direct-debit banks ----------------------------------------------------------

void THStammDlg::BankenLaden()
{
    const bool alt = m_laden;
    m_laden = true;
    m_bank1->clear();
    m_bank2->clear();
    BankNummern.clear();
    for (const HausBankkonten::Lastschriftbank& b : HausBankkonten::lastschriftBanken(m_db, HausNr)) {
        m_bank1->addItem(b.text);
        m_bank2->addItem(b.text);
        BankNummern << b.bankNr;
    }
    auto index = [this](const char* spalte) {
        const QVariant v = m_objekte.value(QString::fromLatin1(spalte));
        return v.isNull() ? -1 : int(BankNummern.indexOf(v.toInt()));
    };
    m_bank1->setCurrentIndex(index("LEVBANKNR"));
    m_bank2->setCurrentIndex(index("LEVBANKNR2"));
    bankenNeuLesen();
    m_laden = alt;
}

void THStammDlg::bankenNeuLesen()
{
    const int knr = m_banken->isOpen() && !m_banken->isEmpty() ? m_banken->value(QStringLiteral("KNR")).toInt() : -1;
    m_banken->close();
    m_banken->setParam(QStringLiteral("IONR"), HausNr);
    m_banken->open();
    Fensterteile::spaltenSetzen(m_bankGrid, *m_banken,
                                {{QStringLiteral("KURZBEZ"), QStringLiteral("Kurzbezeichnung")},
                                 {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")},
                                 {QStringLiteral("BLZ"), QStringLiteral("BLZ")},
                                 {QStringLiteral("KONTO"), QStringLiteral("Konto")}});
    m_bankGrid->resizeColumnsToContents();
    if ((knr < 0 || !m_banken->locate(QStringLiteral("KNR"), knr)) && !m_banken->isEmpty())
        m_banken->first();
}

void THStammDlg::bankGewaehlt(bool zweite, int index)
{
    if (m_laden || index < 0 || index >= BankNummern.size() || !m_objekte.isEditing())
        return;
    const int bank = BankNummern[index];
    if (zweite) {
        m_objekte.setValue(QStringLiteral("LEVBANKNR2"), bank);
        return;
    }
    m_objekte.setValue(QStringLiteral("LEVBANKNR"), bank);
    if (AktObjektArt == 1)
        m_objekte.setValue(QStringLiteral("LEVBANKNR2"), bank);
}

void THStammDlg::BankHinzufuegenClick()
{
    globaleWerteSetzen(false);
    TBankListDlg liste(DM_2->BankIBDataSet, this);
    liste.setBestaetigen(QStringLiteral("&Auswahl"), true);
    if (liste.exec() != Accepted)
        return;
    if (liste.BankNr < 0) {
        MsgDlg(HausBankkonten::kMsgKeinBestandskonto, MsgKind::Information);
        return;
    }
    if (HausBankkonten::zugeordnet(m_db, HausNr, liste.BankNr)) {
        BankenLaden();
        return;
    }
    TBankKNRInputDlg nummer(this);
    nummer.IstKasse = liste.IstKasse;
    nummer.Text = liste.AnzeigeText;
    nummer.BelegteKNR = Bestandskonten::belegteKNR(m_db, HausNr);
    if (nummer.exec() != Accepted)
        return;
    if (HausBankkonten::zuordnen(m_db, HausNr, nummer.BankKNR, liste.IstKasse, liste.GewaehlteKurzBez, liste.BankNr)
        == HausBankkonten::Zuordnung::KontoVorhanden)
        MsgDlg(HausBankkonten::kontoVorhandenText(nummer.BankKNR), MsgKind::Information);
    BankenLaden();
}

void THStammDlg::BankEntfernenClick()
{
    if (!m_banken->isOpen() || m_banken->isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int knr = m_banken->value(QStringLiteral("KNR")).toInt();
    const int bank = m_banken->value(QStringLiteral("BANKNR")).toInt();
    if (HausBankkonten::buchungen(m_db, HausNr, knr, bank) > 0) {
        MsgDlg(HausBankkonten::kMsgGebucht, MsgKind::Information);
        return;
    }
    HausBankkonten::entfernen(m_db, HausNr, knr);
    BankenLaden();
}

// ---- Payment kinds ---------------------------------------------------------------

Dataset& THStammDlg::arten(bool bewohner)
{
    return bewohner ? m_dm.VorauszIBDataSet : m_dm.EVorauszIBDataSet;
}

bool THStammDlg::zahlungsartEditor(bool bewohner, int nr)
{
    const WindowHooks::ZahlungsartEditor& editor = WindowHooks::zahlungsartEditor();
    if (!editor) {
        spaeter(QStringLiteral("Zahlung"));
        return false;
    }
    Dataset& ds = arten(bewohner);
    WindowHooks::ZahlungsartAufruf a;
    a.vorausz = &ds;
    a.bewohner = bewohner;
    a.ersteZeile = ds.currentRow() == 0;
    a.haus = HausNr;
    a.nr = nr;
    a.anzahl = ds.recordCount();
    return editor(a, this);
}

void THStammDlg::ZahlungsartNeu(bool bewohner)
{
    Dataset& ds = arten(bewohner);
    if (ds.recordCount() > Zahlungsarten::kMaxArten - 1) {
        MsgDlg(Zahlungsarten::kMsgMax, MsgKind::Information);
        return;
    }
    if (!zahlungsartEditor(bewohner, -1))
        return;
    PrioritaetenPruefen(ds);
    if (bewohner)
        VZCheckBoxenFuellen();
}

void THStammDlg::ZahlungsartBearbeiten(bool bewohner)
{
    Dataset& ds = arten(bewohner);
    if (!ds.isOpen() || ds.isEmpty()) {
        MsgDlg(Zahlungsarten::kMsgLeer, MsgKind::Information);
        return;
    }
    const bool ersteZeile = ds.currentRow() == 0;
    const bool gespeichert = zahlungsartEditor(bewohner, ds.value(QStringLiteral("NR")).toInt());
    if (gespeichert && bewohner)
        VZCheckBoxenFuellen();
    if (ersteZeile && !ds.isEmpty())
        ds.first();
}

void THStammDlg::ZahlungsartLoeschen()
{
    Dataset& ds = m_dm.VorauszIBDataSet;
    const int anzahl = ds.isOpen() ? ds.recordCount() : 0;
    const int knr = anzahl > 0 ? ds.value(QStringLiteral("KNR")).toInt() : 0;
    switch (Zahlungsarten::loeschenPruefen(anzahl, anzahl > 0 ? ds.currentRow() : -1, knr)) {
    case Zahlungsarten::Loeschen::Leer:
        Fensterteile::listeLeer();
        return;
    case Zahlungsarten::Loeschen::ErsteReserviert:
        MsgDlg(Zahlungsarten::kMsgErste, MsgKind::Information);
        return;
    case Zahlungsarten::Loeschen::NichtLetzte:
        MsgDlg(Zahlungsarten::kMsgNichtLetzte, MsgKind::Information);
        return;
    case Zahlungsarten::Loeschen::Erlaubt:
        break;
    }
    if (MsgDlg(Zahlungsarten::loeschenFrage(ds.value(QStringLiteral("BEZ")).toString()), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    if (Zahlungsarten::buchungenAb(m_db, HausNr, knr) > 0) {
        MsgDlg(Zahlungsarten::kMsgGebucht, MsgKind::Information);
        return;
    }
    Zahlungsarten::loeschen(m_db, ds.value(QStringLiteral("NR")).toInt(), HausNr, Zahlungsarten::position(knr));
    ds.refresh();
    VZCheckBoxenFuellen();
}

bool THStammDlg::PrioritaetenPruefen(Dataset& ds)
{
    QList<int> prioritaeten;
    for (int row = 0; row < ds.recordCount(); ++row)
        prioritaeten << ds.value(row, QStringLiteral("PRIOR")).toInt();
    if (!Zahlungsarten::prioritaetDoppelt(prioritaeten))
        return true;
    TaskMsgDlg(Zahlungsarten::kPrioritaetAnweisung, Zahlungsarten::kPrioritaetText, TaskOK, MsgKind::Information,
               Zahlungsarten::kPrioritaetTitel);
    return false;
}

void THStammDlg::VZCheckBoxenFuellen()
{
    for (QCheckBox* b : m_vzBoxen)
        b->hide();
    Dataset& ds = m_dm.VorauszIBDataSet;
    if (!ds.isOpen())
        return;
    for (int row = 0; row < ds.recordCount() && row < 8; ++row) {
        m_vzBoxen[row]->setText(
            Zahlungsarten::vzBoxText(ds.value(row, QStringLiteral("BEZ")).toString(), ds.value(row, QStringLiteral("KNR")).toInt()));
        m_vzBoxen[row]->show();
    }
    if (!ds.isEmpty())
        ds.first();
}

}
