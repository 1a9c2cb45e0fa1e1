// The open-items page of the booking dialog: the list of a bank's open items
// with its lock, deleting an item, paying one item through the payment dialog
// and paying or deleting a batch.
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/TStapBuDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TStartUpForm.h"
#include "accounting/ui/Zahlungseingabe.h"
#include "core/Banksperren.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/TVarsRoutines.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QMenu>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>

#include <cmath>

namespace domv {

namespace {

const QString kKeineSollstellungen =
    QStringLiteral("Es sind keine Sollstellungen vorhanden. Bitte automatische Sollstellung durchführen.");

QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

QString betragText(double b)
{
    return formatFloat(QStringLiteral("#,##0.00 "), b) + geld();
}

// The hourglass for the length of a step, restored on every way out.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

}

OffenePosten& TBuchenDlg::op()
{
    if (!m_op) {
        m_routinen = std::make_unique<Buchungsroutinen>(m_main.mainDatabase, *Vars);
        m_op = std::make_unique<OffenePosten>(m_main.mainDatabase, *Vars, *m_routinen, Z, buchungswerte());
    }
    return *m_op;
}

OPFilter TBuchenDlg::opFilter() const
{
    OPFilter f;
    f.BankNr = sBankDesItems(m_sBank->currentIndex());
    f.Von = Z.OPVon;
    f.Bis = Z.OPBis;
    auto an = [this](const char* name) {
        auto* r = findChild<QRadioButton*>(QString::fromLatin1(name));
        return r && r->isChecked();
    };
    f.Lastschrift = an("LEVRButton") ? 1 : an("KeinLEVRButton") ? 2 : 0;
    f.Sicht = m_opSicht->currentIndex();
    f.Sortierung = m_sortHaus->isChecked() ? 2 : m_sortBetrag->isChecked() ? 3 : 1;
    f.Suche = m_suchCaption->text() != QLatin1String("Alle Sollstellungen");
    auto feld = [this](const char* name) {
        auto* e = findChild<QLineEdit*>(QString::fromLatin1(name));
        return e ? e->text() : QString();
    };
    f.Whg = feld("SuchWhgEdit");
    f.Text = feld("SuchTextEdit");
    f.Haus = feld("SuchHausEdit");
    f.Betrag = feld("SuchBetragEdit");
    f.Name = feld("SuchNameEdit");
    f.Str = feld("SuchStrEdit");
    f.Ort = feld("SuchOrtEdit");
    f.Datum = BuchenRegeln::DatumLesen(m_suchDatum->text()); // empty: no condition
    return f;
}

// ---- The lock ----

const QString TBuchenDlg::kMsgBankGesperrt = QStringLiteral(
    "Ein anderer Benutzer bucht gerade das von Ihnen ausgewählten Bankkonto. Wechseln Sie das Bankkonto oder warten Sie, "
    "bis der andere Benutzer fertig gebucht hat.");

bool TBuchenDlg::BankSperren(int bankNr)
{
    if (Z.GesperrteBankNr != -1) {
        BankFreigeben();
        Z.GesperrteBankNr = -1;
    }
    if (!m_sperren)
        m_sperren = std::make_unique<Banksperren>(m_main.mainDatabase);
    switch (m_sperren->sperren({bankNr})) {
    case Banksperren::Ergebnis::Gesperrt:
        Z.GesperrteBankNr = bankNr;
        return true;
    case Banksperren::Ergebnis::Allein:
        // A row nobody else can hold (this program alone on the database) is left.
        return true;
    case Banksperren::Ergebnis::Belegt:
        break;
    }
    m_opGrid->setProperty("leerText", QStringLiteral("Ein anderer Benutzer bucht diese Bank!"));
    opListeZeigen(-1);
    MsgDlg(kMsgBankGesperrt, MsgKind::Information);
    Z.GesperrteBankNr = -1;
    return false;
}

bool TBuchenDlg::ZahlungsbankHalten(int bankNr)
{
    // The online-banking window holds the locks of its lines itself.
    if (Z.OnlineModus || bankNr < 0)
        return true;
    if (!m_sperren)
        m_sperren = std::make_unique<Banksperren>(m_main.mainDatabase);
    if (m_sperren->sperren({bankNr}) != Banksperren::Ergebnis::Belegt)
        return true;
    MsgDlg(kMsgBankGesperrt, MsgKind::Information);
    return false;
}

void TBuchenDlg::BankFreigeben()
{
    if (Z.GesperrteBankNr != -1 && m_sperren)
        m_sperren->freigeben({Z.GesperrteBankNr});
}

// ---- The list ----

namespace {
// The rows read before the list shows: a screen and more. The rest follow on the
// window's event loop; a bank of a large firm has thousands of open items.
constexpr int kOPErsteZeilen = 60;
}

bool TBuchenDlg::OffeneSollstellungenLaden()
{
    if (Z.Aktualisierung)
        return false;
    m_opGrid->setProperty("leerText", QStringLiteral("<Keine Sollstellungen>"));
    m_opDaten.reset();
    m_opListe.clear();
    m_opGeladen = false;
    m_opModell->removeRows(0, m_opModell->rowCount());
    const OPFilter f = opFilter();
    if (f.BankNr == -1 || !Vars) {
        Z.OPSumme = 0.0;
        opSummeZeigen();
        return false;
    }
    if (f.BankNr != Z.GesperrteBankNr && !BankSperren(f.BankNr)) {
        Z.OPSumme = 0.0;
        opSummeZeigen();
        return false;
    }
    try {
        Sanduhr s;
        opDatenOeffnen(f);
    } catch (const OPFilterFehler& e) {
        MsgDlg(e.text, MsgKind::Error);
        return false;
    }
    m_opFilterGeladen = f;
    m_opGeladen = true;
    opListeZeigen(m_opListe.isEmpty() ? -1 : m_opListe.first().BNR);
    opSummeZeigen();
    return true;
}

void TBuchenDlg::opDatenOeffnen(const OPFilter& f)
{
    SqlParams p;
    const QString sql = OffenePosten::abfrage(f, p);
    m_opDaten = std::make_unique<Dataset>(m_main.mainDatabase, QStringLiteral("OffenePostenQuery"), sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        m_opDaten->setParam(it.key(), it.value());
    m_opDaten->setFetchInPages(kOPErsteZeilen);
    connect(m_opDaten.get(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int von, int bis) { opZeilenDazu(von, bis); });
    connect(m_opDaten.get(), &Dataset::fetchFinished, this, [this] {
        Z.OPSumme = OffenePosten::summe(m_opListe);
        opSummeZeigen();
    });
    m_opDaten->open();
    m_opListe = OffenePosten::zeilenLesen(*m_opDaten, 0, m_opDaten->recordCount() - 1);
    Z.OPSumme = OffenePosten::summe(m_opListe);
}

bool TBuchenDlg::opListeLaedtNoch() const
{
    return m_opDaten && m_opDaten->isFetching();
}

void TBuchenDlg::opRestLaden()
{
    if (!opListeLaedtNoch())
        return;
    Sanduhr s;
    m_opDaten->fetchAll();
}

void TBuchenDlg::opZeilenDazu(int von, int bis)
{
    // The rows of the first screen are taken when the list is opened.
    if (von < m_opListe.size())
        return;
    const QList<OffenerPosten> neu = OffenePosten::zeilenLesen(*m_opDaten, von, bis);
    for (const OffenerPosten& p : neu) {
        m_opListe << p;
        opZeileAnhaengen(p);
    }
}

void TBuchenDlg::opZeileAnhaengen(const OffenerPosten& p)
{
    QList<QStandardItem*> zeile;
    auto zelle = [&](const QString& text, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* it = new QStandardItem(text);
        it->setEditable(false);
        it->setTextAlignment(a);
        zeile << it;
        return it;
    };
    zelle(p.ONR > 0 ? QString::number(p.ONR) : QString(), Qt::AlignCenter);
    zelle(p.DATUM.toString(QStringLiteral("dd.MM.yyyy")), Qt::AlignCenter);
    zelle(p.KNRSTR);
    zelle(p.TEXT);
    zelle(p.MWST == 0.0 ? QString() : formatFloat(QStringLiteral("#.##%"), p.MWST / 100.0), Qt::AlignRight | Qt::AlignVCenter);
    QStandardItem* betrag = zelle(formatFloat(QStringLiteral("#,##0.00 EUR"), p.OPBETRAG), Qt::AlignRight | Qt::AlignVCenter);
    // What the house owes stands out: supplier invoices and tenants' credits.
    if ((p.ISDEBITOR == 2 && p.OPBETRAG > 0.0) || (p.ISDEBITOR == 1 && p.OPBETRAG < 0.0))
        betrag->setForeground(QColor(Qt::red));
    zelle(QString::number(p.ISDEBITOR));
    m_opModell->appendRow(zeile);
}

void TBuchenDlg::opListeZeigen(int bnr)
{
    m_opModell->removeRows(0, m_opModell->rowCount());
    int ziel = 0;
    for (int i = 0; i < m_opListe.size(); ++i) {
        opZeileAnhaengen(m_opListe[i]);
        if (m_opListe[i].BNR == bnr)
            ziel = i;
    }
    if (!m_opListe.isEmpty()) {
        m_opGrid->selectRow(ziel);
    } else {
        // The empty list says why it is empty.
        auto* leer = new QStandardItem(m_opGrid->property("leerText").toString());
        leer->setEditable(false);
        leer->setSelectable(false);
        leer->setForeground(QColor(Qt::gray));
        QList<QStandardItem*> zeile;
        for (int c = 0; c < m_opModell->columnCount(); ++c)
            zeile << (c == 3 ? leer : new QStandardItem);
        m_opModell->appendRow(zeile);
    }
    // Items of a direct-debit collection are paid by the collection's statement
    // line: the list says which collection holds them (as the payment receipt does).
    const QString sammler = OffenePosten::sammlerHinweis(m_main.mainDatabase, m_opListe, geld());
    m_sammlerHinweis->setText(QString(sammler).replace(u'\r', u'\n'));
    m_sammlerHinweis->setVisible(!sammler.isEmpty());
    opVerrechnenPruefen();
}

void TBuchenDlg::opSummeZeigen()
{
    // The total counts the whole list: while its rest is still read it is not shown.
    m_opSumme->setText(opListeLaedtNoch() ? QStringLiteral("wird geladen...") : betragText(Z.OPSumme));
}

void TBuchenDlg::opVerrechnenPruefen()
{
    if (Z.OnlineModus)
        return;
    const int r = opZeile();
    const bool guthaben = r >= 0 && m_opListe[r].OPBETRAG < 0.0 && m_opListe[r].ARTSOLL >= 60 && m_opListe[r].ARTSOLL <= 62;
    m_verrechnen->setEnabled(guthaben);
}

int TBuchenDlg::opZeile() const
{
    const int r = m_opGrid->currentIndex().isValid() ? m_opGrid->currentIndex().row() : (m_opListe.isEmpty() ? -1 : 0);
    return r >= 0 && r < m_opListe.size() ? r : -1;
}

void TBuchenDlg::SollListeAktualisieren(int bnr)
{
    if (Z.Aktualisierung || !m_opGeladen)
        return;
    Sanduhr s;
    if (bnr == -1) {
        const int r = opZeile();
        if (r >= 0 && r + 1 < m_opListe.size())
            bnr = m_opListe[r + 1].BNR;
        else if (r >= 0)
            bnr = m_opListe[r].BNR;
    }
    m_opGrid->hide();
    m_opSumme->setText(QStringLiteral("Sollstellungsliste wird aktualisiert..."));
    m_opSumme->repaint();
    if (Z.OnlineModus && onlineOPLader) {
        m_opDaten.reset();
        m_opListe = onlineOPLader();
        Z.OPSumme = OffenePosten::summe(m_opListe);
    } else {
        opDatenOeffnen(m_opFilterGeladen);
        // The item to stand on may lie beyond the first screen.
        if (bnr != -1 && m_opDaten->isFetching())
            m_opDaten->locate(QStringLiteral("BNR"), bnr);
    }
    opSummeZeigen();
    opListeZeigen(bnr);
    m_opGrid->show();
    if (seite() == 1)
        m_opGrid->setFocus();
}

// In online banking a payment is dated by its statement line.
void TBuchenDlg::umsatzDatumUebernehmen()
{
    if (!Z.OnlineModus)
        return;
    const Dataset& ds = m_dm2.MT940IBDataSet;
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0)
        return;
    const QDate d = ds.value(QStringLiteral("DATUM")).toDate();
    if (d.isValid())
        m_zahlDatum->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
}

// ---- Deleting ----

void TBuchenDlg::SollDelBitBtnClick()
{
    opRestLaden();
    const int r = opZeile();
    if (r < 0) {
        MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
        return;
    }
    const OffenerPosten p = m_opListe[r];
    bool geloescht = false;
    {
        UnitOfWork uow(m_main.mainDatabase);
        geloescht = op().postenLoeschen(p, true, false);
        uow.commit();
    }
    if (!geloescht)
        return;
    Z.OPSumme -= p.ISDEBITOR == 1 ? p.OPBETRAG : -p.OPBETRAG;
    opSummeZeigen();
    SollListeAktualisieren(r + 1 < m_opListe.size() ? m_opListe[r + 1].BNR : -1);
    Letzte20Anzeigen();
    BankStandAnzeigen(2, 1);
}

// ---- One item ----

void TBuchenDlg::opLetzte20(int bnr)
{
    if (bnr >= 0)
        Letzte20Eintragen(bnr, Z.AktHausNr);
}

void TBuchenDlg::BitBtnEinzelnClick()
{
    opRestLaden();
    const int r = opZeile();
    if (r < 0) {
        MsgDlg(kKeineSollstellungen, MsgKind::Information);
        return;
    }
    const OffenerPosten& p = m_opListe[r];
    if (!p.sammler() && !op().SEVSollstellungErlaubt(p.ONR, p.KNR, p.ISGN)
        && MsgDlg(QStringLiteral("Der Eigentümer dieser Wohnung hat einen SE-Vertrag. Die Sollstellung\r"
                                 "wird unter \"Module - SE-Verwaltung (Sondereigentumsverwaltung)\" im Rahmen\r"
                                 "der mtl. Verarbeitung gebucht, denn nicht der Eigentümer bezahlt das Hausgeld\r"
                                 "sondern der Sondereigentumsverwalter.\r\r"
                                 "Wollen Sie dennoch diese Sollstellung manuell verbuchen?"),
                  MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
               != mrYes)
        return;
    m_opEinzelModus = 1;
    const bool gebucht = SollstellungEinzelnBuchen();
    if (!gebucht)
        return;
    if (Z.OnlineModus) {
        done(QDialog::Accepted);
        return;
    }
    if (Z.BelegNrHausNr > 0)
        SaveBelegNr(Z.BelegNrHausNr);
    BankStandAnzeigen(3, 1);
}

bool TBuchenDlg::SollstellungEinzelnBuchen()
{
    opRestLaden();
    const int r = opZeile();
    if (r < 0) {
        MsgDlg(kKeineSollstellungen, MsgKind::Information);
        return false;
    }
    const OffenerPosten p = m_opListe[r];
    Buchungswerte& w = buchungswerte();
    if (p.sammler())
        return sammlerBuchen(p);
    auto* dialog = dynamic_cast<Zahlungseingabe*>(begleiter(QStringLiteral("TBASollEinzDlg")));
    if (!dialog && m_opEinzelModus != 3) {
        spaeter(QStringLiteral("Zahlungseingang buchen"));
        return false;
    }

    w.Split.VZBetraege.fill(0.0);
    const int bankNr = sBankDesItems(m_sBank->currentIndex());
    if (p.ONR != Z.BelegNrHausNr) {
        if (Z.BelegNrHausNr > 0)
            SaveBelegNr(Z.BelegNrHausNr);
        w.LfdBelegNr = GetBelegNr(p.ONR);
        Z.BelegNrHausNr = p.ONR;
        Vars->LoadVZArten(p.ONR, m_main.mainDatabase);
        Z.BankKontoNr = op().bankKonto(p.ONR, bankNr);
    }
    if (m_opBelegNr->isVisible() && !m_opBelegNr->text().trimmed().isEmpty())
        w.LfdBelegNr = qRound(m_opBelegNr->text().toDouble());
    const int belegVorher = w.LfdBelegNr;
    Vars->CopyVZArrays(p.KNR);

    Zahlungswerte z;
    z.Haus = p.ONR;
    z.Funktion = m_opEinzelModus;
    z.Titel = QStringLiteral(", Konto ") + p.KNRSTR + u' ' + p.TEXT;
    z.Text = p.TEXT;
    for (int i = 0; i < m_sBank->count(); ++i)
        z.Banken << m_sBank->itemText(i);
    z.BankItem = m_sBank->currentIndex();
    z.BankKontoNr = Z.BankKontoNr;
    z.BankNummern = QList<int>(Z.SBankNrListe.begin(), Z.SBankNrListe.end());
    z.BNR = p.BNR;
    z.SplitNr = p.SPLITNR;
    z.LastBank = p.LASTBANK;
    z.KNR = p.KNR;
    z.Online = Z.OnlineModus;
    z.OnlineBetrag = Z.OnlineBetrag;
    z.OnlineAnzahl = Z.OnlineAnzahl;
    double offen = p.OPBETRAG;
    if (p.ISDEBITOR == 2 || p.ARTSOLL == 1) {
        z.Modus = 2;
        w.Split.VZBetraege[1] = p.OPBETRAG;
    } else {
        z.Modus = 1;
        z.Abrechnung = p.ISGN == 1;
        if (!p.split()) {
            w.OPTeilHaus[1] = p.ONR;
            w.Split.VZBetraege[1] = p.OPBETRAG;
            w.OPTeilBetrag[1] = p.OPBETRAG;
            if (!z.Abrechnung) {
                w.OPTeilKonto[1] = p.KHABEN;
                w.OPTeilBNR[1] = p.BNR;
            }
        }
    }
    if (p.split())
        offen = op().LoadOPSplit(p.SPLITNR, w.Split.VZBetraege);
    z.OPBetrag = offen;
    z.Zahlung = offen;
    z.VZBetraege = w.Split.VZBetraege;
    z.OPTeilBetrag = w.OPTeilBetrag;
    z.ZahlungGesamt = offen;
    z.Seite = m_opEinzelModus == 3 ? 3 : m_opEinzelModus == 2 ? 2 : 0;
    z.BankItemGewaehlt = m_sBank->currentIndex();
    z.BankKontoGewaehlt = Z.BankKontoNr;
    // The conversion needs no entry.
    if (m_opEinzelModus != 3 && !dialog->zahlungErfassen(z))
        return false;
    repaint();
    w.Split.VZBetraege = z.VZBetraege;
    if (m_opEinzelModus != 3 && z.Seite == 3)
        return false;
    const int zahlBank = z.BankItemGewaehlt >= 0 ? sBankDesItems(z.BankItemGewaehlt) : bankNr;
    int zahlKonto = z.BankKontoGewaehlt != 0 ? z.BankKontoGewaehlt : op().bankKonto(p.ONR, zahlBank);
    umsatzDatumUebernehmen();
    const QDate datum = BuchenRegeln::DatumLesen(m_zahlDatum->text());
    if (!datum.isValid()) {
        MsgDlg(Vars->MsgDatumUngueltig, MsgKind::Information);
        return false;
    }
    if (!ZahlungsbankHalten(zahlBank))
        return false;
    {
        Sanduhr s;
        // One item, one unit of work: a failure takes back everything of it.
        try {
            UnitOfWork uow(m_main.mainDatabase);
            int zaehler = 0;
            if (m_opEinzelModus == 3) {
                op().GuthabenUmwandeln(p, datum);
            } else if (z.Seite == 0) {
                op().OPZahlungBuchen(p, zahlBank, zahlKonto, datum, z.ZahlungGesamt, z.Text, 1, zaehler, 2);
            } else if (z.Seite == 1) {
                QList<OffenerPosten> markiert;
                for (int bnr : z.Markiert)
                    if (const auto m = op().direkt(bnr))
                        markiert << *m;
                OffenePosten::MehrereHooks hooks;
                hooks.ueberzahlung = [this](double ueber, const QList<int>& arten) { return ueberzahlungFragen(ueber, arten); };
                hooks.gebucht = [this](int bnr) { opLetzte20(bnr); };
                Z.OPMehrfachLaeuft = true;
                struct Ende {
                    BuchenZustand& z;
                    ~Ende() { z.OPMehrfachLaeuft = false; }
                } ende{Z};
                // A cancelled overpayment question books nothing: the unit ends unwritten.
                if (!op().MehrereOPBuchen(markiert, zahlBank, zahlKonto, datum, z.ZahlungGesamt, z.OPBetragMarkiert,
                                          z.Verbleiben, {}, hooks))
                    return false;
            } else {
                const auto g = op().direkt(z.GuthabenBNR > 0 ? z.GuthabenBNR : p.BNR);
                QList<std::pair<OffenerPosten, double>> markiert;
                for (int i = 0; i < z.Markiert.size(); ++i)
                    if (const auto m = op().direkt(z.Markiert[i]))
                        markiert.push_back({*m, z.MarkiertBetraege.value(i, m->OPBETRAG)});
                if (g)
                    op().Verrechnen(*g, markiert, datum);
            }
            // The counter moves on with the payment that used it (in online banking the
            // banking window counts and writes it with the line).
            if (!Z.OnlineModus && m_opEinzelModus != 3) {
                const bool weiter = voreinstellungen().BuchAutoBel && w.LfdBelegNr == belegVorher;
                m_daten.SaveBelegNr(Z.BelegNrHausNr, w.LfdBelegNr + (weiter ? 1 : 0));
            }
            uow.commit();
        } catch (const OPFilterFehler& e) {
            // The offsetting did not add up: nothing of it stays.
            SollListeAktualisieren(p.BNR);
            MsgDlg(e.text, MsgKind::Information);
            return false;
        } catch (...) {
            SollListeAktualisieren(p.BNR);
            throw;
        }
    }
    Z.OPSumme -= p.ISDEBITOR == 1 ? z.ZahlungGesamt : -z.ZahlungGesamt;
    if (z.Seite == 0 || m_opEinzelModus == 3)
        opLetzte20(Z.LetzteBNR);
    if (!Z.OnlineModus && voreinstellungen().BuchAutoBel && m_opEinzelModus != 3 && w.LfdBelegNr == belegVorher)
        ++w.LfdBelegNr;
    if (!Z.OnlineModus) {
        opSummeZeigen();
        BankStandAnzeigen(2, 1);
        Letzte20Anzeigen();
        SollListeAktualisieren(-1);
    }
    return true;
}

bool TBuchenDlg::sammlerBuchen(const OffenerPosten& p)
{
    // The collective is shown and confirmed in the viewer of the payments
    // subsystem ("TSLEVZeigForm": LBNR, OPNR -1, Modus "buchen"; back: the
    // statement number and sheet).
    Buchungswerte& w = buchungswerte();
    QVariantMap felder{{QStringLiteral("LBNR"), p.LBNR},
                       {QStringLiteral("OPNR"), -1},
                       {QStringLiteral("Modus"), QStringLiteral("buchen")},
                       {QStringLiteral("KAuszugNr"), w.LfdKAuszugNr},
                       {QStringLiteral("KAuszugBlatt"), w.LfdKAuszugBlatt}};
    if (!WindowRegistry::instance().open(QStringLiteral("TSLEVZeigForm"), felder,
                                         QStringLiteral("Sammel Lastschriftsbuchung anzeigen")))
        return false;
    w.LfdKAuszugNr = felder.value(QStringLiteral("KAuszugNr"), w.LfdKAuszugNr).toInt();
    w.LfdKAuszugBlatt = felder.value(QStringLiteral("KAuszugBlatt"), w.LfdKAuszugBlatt).toInt();
    umsatzDatumUebernehmen();
    const QDate datum = BuchenRegeln::DatumLesen(m_zahlDatum->text());
    if (!datum.isValid()) {
        MsgDlg(Vars->MsgDatumUngueltig, MsgKind::Information);
        return false;
    }
    if (!ZahlungsbankHalten(sBankDesItems(m_sBank->currentIndex())))
        return false;
    {
        Sanduhr s;
        std::unique_ptr<TStartUpForm> form;
        if (!Z.OnlineModus) {
            form = std::make_unique<TStartUpForm>(this);
            form->setSchritte1(1);
            form->show();
        }
        m_fortschritt = form.get();
        struct Ende {
            TStartUpForm*& f;
            ~Ende() { f = nullptr; }
        } ende{m_fortschritt};
        const OffenePosten::Fortschritt f = fortschrittAnzeige();
        try {
            UnitOfWork uow(m_main.mainDatabase);
            int zaehler = 0;
            int konto = Z.BankKontoNr;
            op().OPZahlungBuchen(p, sBankDesItems(m_sBank->currentIndex()), konto, datum, p.OPBETRAG, p.TEXT, 1, zaehler, 2, &f);
            Z.BankKontoNr = konto;
            uow.commit();
        } catch (...) {
            SollListeAktualisieren(p.BNR);
            throw;
        }
    }
    Z.OPSumme -= p.OPBETRAG;
    opLetzte20(Z.LetzteBNR);
    if (!Z.OnlineModus) {
        opSummeZeigen();
        BankStandAnzeigen(2, 1);
        Letzte20Anzeigen();
        SollListeAktualisieren(-1);
    }
    return true;
}

std::optional<int> TBuchenDlg::ueberzahlungFragen(double ueber, const QList<int>& arten)
{
    if (ueberzahlungFrage)
        return ueberzahlungFrage(ueber, arten);
    QDialog frage(this);
    frage.setObjectName(QStringLiteral("FragUEZSplitDlg"));
    frage.setWindowTitle(QStringLiteral("Überzahlung"));
    auto* g = new QGridLayout(&frage);
    g->addWidget(new QLabel(QStringLiteral("Überzahlung:"), &frage), 0, 0);
    auto* betrag = new QLabel(betragText(ueber), &frage);
    betrag->setObjectName(QStringLiteral("BetragLabel"));
    g->addWidget(betrag, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Buchen auf:"), &frage), 1, 0);
    auto* wahl = new QComboBox(&frage);
    wahl->setObjectName(QStringLiteral("UezCBox"));
    for (int slot : arten)
        wahl->addItem(Vars->VZAktiv.Bezeichnung[size_t(slot)].trimmed().isEmpty()
                          ? QStringLiteral("Zahlungsart %1").arg(slot)
                          : Vars->VZAktiv.Bezeichnung[size_t(slot)].trimmed());
    g->addWidget(wahl, 1, 1);
    auto* buchen = new QPushButton(QStringLiteral("&Buchen"), &frage);
    auto* abbruch = new QPushButton(QStringLiteral("&Abbruch"), &frage);
    g->addWidget(buchen, 2, 0);
    g->addWidget(abbruch, 2, 1);
    connect(buchen, &QPushButton::clicked, &frage, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, &frage, &QDialog::reject);
    if (frage.exec() != QDialog::Accepted || wahl->currentIndex() < 0)
        return std::nullopt;
    return arten.value(wahl->currentIndex());
}

void TBuchenDlg::BitBtnVerrechnenClick()
{
    opRestLaden();
    const int r = opZeile();
    if (r >= 0 && m_opListe[r].KNR >= 100000 && m_opListe[r].KNR <= 199999 && m_opListe[r].OPBETRAG < 0.0) {
        for (QAction* a : m_verrechnenMenu->actions())
            a->setEnabled(true);
        m_verrechnenMenu->popup(m_verrechnen->mapToGlobal(QPoint(0, 24)));
        return;
    }
    Sollstellungenverrechnen1Click();
}

void TBuchenDlg::Sollstellungenverrechnen1Click()
{
    m_opEinzelModus = 2;
    SollstellungEinzelnBuchen();
}

void TBuchenDlg::GuthabeninZahlungenumwandeln1Click()
{
    m_opEinzelModus = 3;
    SollstellungEinzelnBuchen();
}

// ---- The batch ----

OffenePosten::Fortschritt TBuchenDlg::fortschrittAnzeige()
{
    // The members of a collective in the upper group of the progress window, while it exists.
    OffenePosten::Fortschritt f;
    f.sammlerBeginn = [this](const QString& zaehler, const QString& text, int n) {
        if (!m_fortschritt)
            return;
        m_fortschritt->unten(zaehler, text);
        m_fortschritt->setSchritte2(n);
        m_fortschritt->obenZeigen(true);
    };
    f.sammlerSchritt = [this](int nr, int n, const QString& text) {
        if (!m_fortschritt)
            return;
        m_fortschritt->oben(QStringLiteral("%1 von %2").arg(nr).arg(n), text);
        m_fortschritt->StepIt2();
    };
    f.sammlerEnde = [this] {
        if (m_fortschritt)
            m_fortschritt->obenZeigen(false);
    };
    return f;
}

void TBuchenDlg::SollAlleBitBtnClick()
{
    opRestLaden();
    if (m_opListe.isEmpty()) {
        MsgDlg(kKeineSollstellungen, MsgKind::Information);
        return;
    }
    if (Z.OnlineModus) {
        BitBtnEinzelnClick();
        return;
    }
    Buchungswerte& w = buchungswerte();
    TStapBuDlg dlg(m_opListe, [this](int haus) { return GetBelegNr(haus); }, this);
    dlg.setBank(m_sBank->currentText(), m_sBankSaldo->text(), Z.OPBankSaldo);
    if (stapelVorbereitet)
        stapelVorbereitet(dlg);
    const int ergebnis = dlg.exec();
    if (ergebnis != QDialog::Accepted && ergebnis != mrYes)
        return;
    if (ergebnis == QDialog::Accepted && dlg.belegNr() >= 0) {
        w.LfdBelegNr = dlg.belegNr();
        SaveBelegNr(dlg.StapelHaus());
    }
    const bool buchen = ergebnis == QDialog::Accepted;
    const int anzahl = dlg.anzahlImStapel();
    const int bankNr = sBankDesItems(m_sBank->currentIndex());
    const QDate datum = BuchenRegeln::DatumLesen(m_zahlDatum->text());
    if (buchen && !datum.isValid()) {
        MsgDlg(Vars->MsgDatumUngueltig, MsgKind::Information);
        return;
    }
    if (buchen && !ZahlungsbankHalten(bankNr))
        return;
    const QList<OffenerPosten> posten = m_opListe;
    const int merkHaus = Z.Letzte20HausNr;

    // Whatever happens, the window is tidied: progress closed, cursor and list back.
    struct Lauf {
        TBuchenDlg& d;
        Sanduhr s;
        std::unique_ptr<TStartUpForm> form;
        explicit Lauf(TBuchenDlg& dlg) : d(dlg) { d.Z.StapelLaeuft = true; }
        ~Lauf()
        {
            d.m_fortschritt = nullptr;
            d.Z.StapelLaeuft = false;
            form.reset();
            try {
                d.SollListeAktualisieren(-1);
            } catch (const std::exception&) {
                // the list shows what it had; the error of the run is reported
            }
        }
    } lauf(*this);
    lauf.form = std::make_unique<TStartUpForm>(this);
    m_fortschritt = lauf.form.get();
    if (!buchen)
        lauf.form->setWindowTitle(QStringLiteral("Bitte warten, Sollstellungen werden gelöscht"));
    lauf.form->setSchritte1(anzahl);
    lauf.form->show();

    const OffenePosten::Fortschritt f = fortschrittAnzeige();

    int n = 0;
    int sev = 0;
    int zaehler = 0;
    for (const OffenerPosten& p : posten) {
        if (!dlg.ImStapel(p.BNR))
            continue;
        if (buchen && !p.sammler()
            && !op().SEVSollstellungErlaubt(p.ONR, p.KNR, p.ISGN)) {
            ++sev;
            continue;
        }
        ++n;
        lauf.form->unten(QStringLiteral("%1 von %2").arg(n).arg(anzahl),
                         QStringLiteral("Haus %1  %2  %3").arg(p.ONR).arg(p.KNRSTR.left(8), betragText(p.OPBETRAG)));
        lauf.form->StepIt1();
        UnitOfWork uow(m_main.mainDatabase);
        if (!buchen) {
            op().postenLoeschen(p, false, true);
            uow.commit();
            continue;
        }
        const int belegVorher = w.LfdBelegNr;
        if (p.split() && !p.sammler())
            op().LoadOPSplit(p.SPLITNR, w.Split.VZBetraege);
        int konto = Z.BankKontoNr;
        op().OPZahlungBuchen(p, bankNr, konto, datum, p.OPBETRAG, p.TEXT, anzahl, zaehler, 2, &f);
        Z.BankKontoNr = konto;
        uow.commit();
        opLetzte20(Z.LetzteBNR);
        if (voreinstellungen().BuchAutoBel && w.LfdBelegNr == belegVorher)
            ++w.LfdBelegNr;
    }
    if (!buchen)
        return;
    if (Z.Letzte20HausNr != merkHaus && merkHaus != -1) {
        Letzte20Speichern();
        Z.Letzte20HausNr = merkHaus;
        Letzte20Laden(merkHaus);
    }
    lauf.form->hide();
    Letzte20Anzeigen();
    MsgDlg(n == 1 ? QStringLiteral("Es wurde 1 Sollstellung (OP) gebucht.")
                  : QStringLiteral("Es wurden %1 von %2 Sollstellungen (OP) gebucht.").arg(n).arg(anzahl),
           MsgKind::Information);
    if (sev > 0)
        MsgDlg(QStringLiteral("Die Eigentümer einiger Wohnungen haben einen SE-Vertrag. Die Sollstellungen\r"
                              "werden unter \"Module - SE-Verwaltung (Sondereigentumsverwaltung)\" im Rahmen\r"
                              "der mtl. Verarbeitung gebucht, denn nicht der Eigentümer bezahlt das Hausgeld\r"
                              "sondern der Sondereigentumsverwalter.\r\r"
                              "Nur in Ausnahmefällen können Sie diese Sollstellungen unter \"Sollstellungen buchen\" "
                              "verbuchen!"),
               MsgKind::Information);
    BankStandAnzeigen(2, 1);
    // The counter belongs to the house whose number the run kept last.
    if (Z.BelegNrHausNr > 0)
        SaveBelegNr(Z.BelegNrHausNr);
}

int TBuchenDlg::LevBankIndex(bool mieterseite) const
{
    return BuchenRegeln::BankItem(Z.BankNrListe, mieterseite ? Z.LevBankNr : Z.LevBankNr2);
}

void TBuchenDlg::SeitenGroesseSetzen(int seite)
{
    if (Z.Aenderungsmodus)
        return;
    if (seite == 1) {
        TVars::LoadFormSize(QStringLiteral("TBuchenDlg"), this);
        return;
    }
    TVars::SaveFormPos(QStringLiteral("TBuchenDlg"), this);
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    resize(998, 728);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

// ---- The supplier invoice assistant ----

void TBuchenDlg::OPLieferantBitBtnClick()
{
    if (Z.Ansicht == 0) {
        {
            const QSignalBlocker b(m_ansicht);
            m_ansicht->setCurrentIndex(1);
        }
        AnsichtSetzen(1);
        Z.ZurueckZuEinfach = true;
    } else {
        Z.ZurueckZuEinfach = false;
    }
    MsgDlg(QStringLiteral("Wählen Sie bitte jetzt das Kostenkonto aus. Konto (S)."), MsgKind::Information);
    if (!KtoAuswDlg) {
        spaeter(QStringLiteral("Konto auswählen"));
        return;
    }
    TKtoAuswDlg& d = *KtoAuswDlg;
    d.AktONR = Z.AktHausNr;
    d.AktKNR = -1;
    d.Auswahlart = 1;
    const bool kosten = kontoPicker(d, Z.ObjektArt);
    d.Auswahlart = 0;
    if (!kosten)
        return;
    m_ktoS->setText(TVars::KNRToStr(d.AktKNR));
    MsgDlg(QStringLiteral("Wählen Sie bitte jetzt den Lieferanten aus. Konto (H)."), MsgKind::Information);
    d.AktKNR = -1;
    d.Auswahlart = 14;
    const bool lieferant = kontoPicker(d, Z.ObjektArt);
    d.Auswahlart = 0;
    const QString lieferantKonto = lieferant ? TVars::KNRToStr(d.AktKNR) : QString();
    KtoSMaskEditOnExit();
    if (!lieferant)
        return;
    m_ktoH->setText(lieferantKonto);
    KtoHMaskEditExit();
    MsgDlg(QStringLiteral("Vervollständigen Sie jetzt noch den Buchungstext und Rechnungsbetrag und buchen Sie den OP."),
           MsgKind::Information);
    m_ausgabe->setChecked(true);
}

// ---- For other windows ----

double TBuchenDlg::LoadOPSplit(int splitNr, std::array<double, 9>& betraege)
{
    return op().LoadOPSplit(splitNr, betraege);
}

bool TBuchenDlg::OPZahlungBuchen(const OffenerPosten& satz, int bankNr, int& bankKontoNr, const QDate& datum, double betrag,
                                 const QString& text, int anzahl, int& zaehler, int modus)
{
    return op().OPZahlungBuchen(satz, bankNr, bankKontoNr, datum, betrag, text, anzahl, zaehler, modus);
}

}
