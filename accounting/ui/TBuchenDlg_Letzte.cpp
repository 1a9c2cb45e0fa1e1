// The booking dialog's list of the last bookings, its "§&35a" button, the booking
// date field and the direction of a statement line.
#include "accounting/HDBuch.h"
#include "accounting/LetzteBuchungen.h"
#include "accounting/ui/LetzteBuchungenModell.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/THDBetragEditDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/ui/TNumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

namespace domv {

namespace {
QString datei() { return TVars::BuchLetzt20IniFileName(); }
}

void TBuchenDlg::letzteVerbinden()
{
    for (QPushButton* b : {m_histHaus, m_opHistHaus})
        b->setToolTip(QStringLiteral("Zuletzt eingegebene Buchungen für aktuelles Objekt in Liste oben anzeigen (max. 20)"));
    m_histAlle->setToolTip(QStringLiteral("Zuletzt eingegebene Buchungen für alle Objekte in Liste oben anzeigen (max. 20)"));
    m_opHistAlle->setToolTip(QStringLiteral("Zuetzt eingegebene Buchungen für alle Objekte in Liste oben anzeigen (max. 20)"));
    auto waehlen = [this](bool einHaus) { return [this, einHaus] { fehlerbehandelt([this, einHaus] { Letzte20HausWaehlen(einHaus); }); }; };
    connect(m_histHaus, &QPushButton::clicked, this, waehlen(true));
    connect(m_opHistHaus, &QPushButton::clicked, this, waehlen(true));
    // Enter in "Split" and "Nicht umlegen" moves on like in the entry fields.
    m_split->installEventFilter(this);
    m_nichtUmlegen->installEventFilter(this);
    connect(m_histAlle, &QPushButton::clicked, this, waehlen(false));
    connect(m_opHistAlle, &QPushButton::clicked, this, waehlen(false));
}

void TBuchenDlg::Letzte20HausWaehlen(bool einHaus)
{
    if (Vars)
        Vars->BuchAnsichtEinHaus = einHaus;
    m_histHaus->setChecked(einHaus);
    m_opHistHaus->setChecked(einHaus);
    m_histAlle->setChecked(!einHaus);
    m_opHistAlle->setChecked(!einHaus);
    Letzte20Anzeigen();
}

void TBuchenDlg::Letzte20Anzeigen()
{
    if (Z.OnlineModus || Z.Aenderungsmodus)
        return;
    const bool einHaus = !Vars || Vars->BuchAnsichtEinHaus;
    QList<int>& liste = einHaus ? Z.BuchListeHaus : Z.BuchListeAlle;
    const auto b = LetzteBuchungen::parameter(liste);
    m_historieModell->setzen(LetzteBuchungen::lesen(m_main.mainDatabase, einHaus ? Z.AktHausNr : 0,
                                                    m_ansicht->currentIndex() == 1 ? 1 : 0, b, waehrungsText()));
}

void TBuchenDlg::Letzte20Speichern()
{
    TVars::SaveBuchLetzt20(datei(), Z.Letzte20HausNr, Z.BuchListeHaus);
    TVars::SaveBuchLetzt20(datei(), 0, Z.BuchListeAlle);
}

void TBuchenDlg::Letzte20Eintragen(int bnr, int haus)
{
    if (Z.OnlineModus || Z.Aenderungsmodus)
        return;
    LetzteBuchungen::vorne(Z.BuchListeAlle, bnr);
    if (haus != Z.Letzte20HausNr) {
        if (Z.Letzte20Geaendert)
            TVars::SaveBuchLetzt20(datei(), Z.Letzte20HausNr, Z.BuchListeHaus);
        Z.Letzte20HausNr = haus;
        Letzte20Laden(haus);
    }
    LetzteBuchungen::vorne(Z.BuchListeHaus, bnr);
    Z.Letzte20Geaendert = true;
}

// ---- §35a ----

void TBuchenDlg::HDBitBtnClick()
{
    auto* hd = qobject_cast<THDBetragEditDlg*>(begleiter(QStringLiteral("THDBetragEditDlg")));
    if (!hd) {
        spaeter(m_hd->text());
        return;
    }
    struct Ende {
        TBuchenDlg& d;
        ~Ende()
        {
            if (d.m_panelUst->isVisible() && d.m_mwst->isVisible() && d.m_mwst->isEnabled())
                d.m_mwst->setFocus();
        }
    } ende{*this};
    Database& db = m_main.mainDatabase;
    const int kostenKonto = Z.KlasseSoll == 1 ? Z.KontoSoll : Z.KlasseHaben == 1 ? Z.KontoHaben : -1;
    if (kostenKonto != -1) {
        const bool umlage = U1_DM ? U1_DM->IstUmlageKonto(Z.AktHausNr, kostenKonto) : TU1_DM(db).IstUmlageKonto(Z.AktHausNr, kostenKonto);
        if (!umlage) {
            MsgDlg(HDBuch::nurUmlagefaehigMeldung(), MsgKind::Information);
            return;
        }
    }
    if (Z.HDAnteilGespeichert) {
        hd->betraegeLeeren();
        Z.HDAnteilGespeichert = false;
    }
    m_betrag->ParseText();
    const double betrag = m_betrag->Value();
    if (!Z.Aenderungsmodus) {
        if (betrag == 0.0) {
            MsgDlg(QStringLiteral("Bitte zuerst den Buchungsbetrag eingeben."), MsgKind::Information);
            if (m_betrag->isVisible() && m_betrag->isEnabled())
                m_betrag->setFocus();
            return;
        }
        // The next opening starts empty again unless this one is confirmed and stored.
        Z.HDAnteilGespeichert = true;
    } else if (!Z.HDAnteilGespeichert) {
        hd->setAnteile(HDBuch::laden(db, Z.AendernBNR));
        Z.HDAnteilGespeichert = true;
    }
    const bool soll = Z.KlasseSoll == 1;
    hd->HausNr = Z.AktHausNr;
    hd->HausArt = Z.ObjektArt;
    hd->KontoNr = soll ? Z.KontoSoll : Z.KontoHaben;
    hd->BuchBetrag = betrag;
    hd->setKopf(m_datum->text(),
                soll ? m_ktoS->text() + u' ' + m_ktoSBez->text() : m_ktoH->text() + u' ' + m_ktoHBez->text(),
                m_text->currentText(), formatFloat(QStringLiteral("#,##0.00 "), betrag) + waehrungsText());
    if (hd->exec() == QDialog::Accepted)
        Z.HDAnteilOffen = true;
}

void TBuchenDlg::HDBuchSpeichern(int bnr)
{
    auto* hd = qobject_cast<THDBetragEditDlg*>(begleiter(QStringLiteral("THDBetragEditDlg")));
    if (!hd)
        return;
    HDBuch::speichern(m_main.mainDatabase, bnr, hd->anteile());
}

// ---- Date field and statement line ----

bool TBuchenDlg::DatumBuchEditExit()
{
    const QString text = m_datum->text();
    QDate datum;
    const BuchenRegeln::Datumspruefung p = BuchenRegeln::ZahlungsdatumPruefen(text, &datum);
    if (p == BuchenRegeln::Datumspruefung::Gueltig) {
        Z.BuchDatum = datum;
        Z.WertDatum = datum;
        return true;
    }
    MsgDlg(p == BuchenRegeln::Datumspruefung::Ausserhalb
               ? BuchenRegeln::ZahlungsdatumMeldung(p, text)
               : QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJJJ\" ein."),
           MsgKind::Information);
    m_datum->setFocus();
    m_datum->setSelection(0, 1);
    return false;
}

void TBuchenDlg::UmsatzRichtungSetzen()
{
    if (Z.TextlisteAktiv)
        return;
    const Umsatzzeile zeile = umsatzLesen();
    const LetzteBuchungen::Richtung r =
        LetzteBuchungen::umsatzRichtung(zeile.SH, zeile.Betrag, Z.KlasseSoll, Z.KlasseHaben, m_einnahme->isChecked());
    if (r.aendern) {
        {
            const QSignalBlocker a(m_ausgabe);
            const QSignalBlocker e(m_einnahme);
            (r.einnahme ? m_einnahme : m_ausgabe)->setChecked(true);
        }
        m_betrag->setValue(r.betrag);
        m_betrag->ShowValue();
    }
    Z.Einnahme = m_einnahme->isChecked();
    Z.TextlisteAktiv = true;
}

}
