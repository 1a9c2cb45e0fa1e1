// The line actions of the booking page: setting a line aside and back, changing
// the posting of a handled line, deleting an unbooked line, printing the handled
// lines, and the learning that the booking dialog's "Lernen" asks for.
#include "receivables/ui/TOnlineBDlg.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/WindowRegistry.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Umsatzzeilen.h"
#include "receivables/ui/TOnlBONRKNRZuDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace domv {

// Creates m_zeilen first because the click handlers connected below call through it without a null
// check. The buttons are looked up by object name under m_seiten, except m_drucken, which is a
// member already.
void TOnlineBDlg::zeilenaktionenVerbinden()
{
    m_zeilen = std::make_unique<Umsatzzeilen>(*m_ob);
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    const auto verbinden = [this](QPushButton* b, void (TOnlineBDlg::*aktion)()) {
        if (!b)
            return;
        // The member pointer is captured by value, since the connection outlives this call and the
        // local parameters.
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, aktion] { (this->*aktion)(); }));
    };
    QWidget* seite = m_seiten;
    // findChild searches all levels below m_seiten and returns null for a name that isn't there;
    // verbinden then simply connects nothing.
    const auto knopf = [seite](const char* name) { return seite->findChild<QPushButton*>(QLatin1String(name)); };
    verbinden(knopf("SpaeterBitBtn"), &TOnlineBDlg::SpaeterBitBtnClick);
    verbinden(knopf("BuchEdBitBtn"), &TOnlineBDlg::BuchEdBitBtnClick);
    verbinden(knopf("DelUmsatzSButton"), &TOnlineBDlg::DelUmsatzSButtonClick);
    verbinden(m_drucken, &TOnlineBDlg::PrintBtnClick);
    if (QPushButton* b = knopf("DelUmsatzSButton"))
        b->setToolTip(QStringLiteral("Umsatz aus Liste oben löschen"));
    connect(m_bearbeitet, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { BuchEdBitBtnClick(); }));
    // The registered function holds a bare this pointer, so zeilenaktionenLoesen has to take it
    // out again before the dialog is gone.
    WindowRegistry::instance().add(TBuchenDlg::kOnlineLernen, [this](QVariantMap& f) { return lernenAusBuchung(f); });
}

void TOnlineBDlg::zeilenaktionenLoesen()
{
    WindowRegistry::instance().remove(TBuchenDlg::kOnlineLernen);
}

void TOnlineBDlg::SpaeterBitBtnClick()
{
    // An empty string means the line was set aside; any other text is the reason for refusal and
    // leaves the counts as they are.
    const QString fehler = m_zeilen->zurueckstellen();
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    AnzahlZeigen();
}

// Asks m_zeilen what may be done with the current handled line. The answer is a refusal, a reset
// after confirmation, or an edit in BuchenDlg whose result is written back to the same line
// through p.nr.
void TOnlineBDlg::BuchEdBitBtnClick()
{
    const Umsatzzeilen::Pruefung p = m_zeilen->aenderungPruefen();
    switch (p.art) {
    case Umsatzzeilen::Aenderung::Leer:
    case Umsatzzeilen::Aenderung::Abgelehnt:
        MsgDlg(p.text, MsgKind::Information);
        return;
    case Umsatzzeilen::Aenderung::Zuruecksetzen:
        if (MsgDlg(p.text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return;
        m_zeilen->zuruecksetzen(p.nr);
        AnzahlZeigen();
        return;
    case Umsatzzeilen::Aenderung::Bearbeiten:
        break;
    }
    if (!BuchenDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Buchung ändern")), MsgKind::Information);
        return;
    }
    TBuchenDlg& d = *BuchenDlg;
    // Remembered so that BuchenDlg goes back to the same view on both ways out, after an exception
    // as well as after a normal return.
    const int ansicht = d.ansicht();
    // what the change leaves behind, not what an earlier booking did
    d.Z.LetztesGegenkonto = -1;
    d.Z.LetzteMwst = 0.0;
    int neu = -1;
    try {
        neu = d.BuchungBearbeiten(p.bnr);
    } catch (...) {
        // The shared booking dialog must not stay in the state of a broken edit, so its mode is
        // reset before the exception goes on to the caller.
        d.NeueBuchungModus(ansicht);
        throw;
    }
    // -1 means that no new booking number came back, and the line then keeps its old posting data.
    // Otherwise the values are collected from d.Z before NeueBuchungModus runs.
    if (neu != -1) {
        Umsatzzeilen::Buchung b;
        b.bnr = neu;
        b.text = d.Z.LetzterText;
        b.belNr = buchungswerte().LfdBelegNr;
        b.knr = d.Z.LetztesGegenkonto;
        b.onr = d.Z.AktHausNr;
        b.mwst = d.Z.LetzteMwst;
        m_zeilen->aenderungUebernehmen(p.nr, b);
    }
    d.NeueBuchungModus(ansicht);
}

void TOnlineBDlg::DelUmsatzSButtonClick()
{
    // The question doubles as the test for a current line: when it is empty there is nothing to
    // delete and no confirmation appears.
    const QString frage = m_zeilen->loeschFrage();
    if (frage.isEmpty()) {
        MsgDlg(Umsatzzeilen::kMsgKeineUmsaetze, MsgKind::Information);
        return;
    }
    if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    if (m_zeilen->loeschen())
        AnzahlZeigen();
}

void TOnlineBDlg::PrintBtnClick()
{
    const Dataset& bearbeitet = m_ob->bearbeitet();
    if (!bearbeitet.isOpen() || bearbeitet.isEmpty()) {
        MsgDlg(Umsatzzeilen::kMsgNichtsGebucht, MsgKind::Information);
        return;
    }
    // These texts are copied out of the dialog now, so the binder below needs no access to the
    // labels when it runs.
    const QString summe = m_zeilen->druckSummeText();
    const QString kstand = m_kstand->text();
    const QString bank = m_bankKopf->text();
    auto zeilen = m_zeilen->druckZeilen();
    // Berichtstexte is shared between reports, so each of these fields is set here, and the period
    // is cleared to keep one from an earlier report from being printed.
    report::Berichtstexte.BerichtTitel = QStringLiteral("Verbuchte Umsätze");
    report::Berichtstexte.BerichtHaus = bank;
    report::Berichtstexte.BerichtZeitraum.clear();
    report::Berichtstexte.BerichtErg1 = summe;
    report::Berichtstexte.BerichtErg2 = kstand;
    // The report receives a bare pointer to the rows; the copy of zeilen captured in the binder
    // keeps them alive as long as the binder exists.
    berichtDrucken(Umsatzzeilen::kBerichtTyp, [zeilen, summe, kstand, bank](report::Report& r) {
        r.setDataSource(Umsatzzeilen::kDatenquelle, zeilen.get());
        // A layout without one of these elements is accepted, and the text for it is dropped.
        for (const auto& [name, text] : {std::pair{QStringLiteral("Summe"), summe}, std::pair{QStringLiteral("KSTAND"), kstand},
                                         std::pair{QStringLiteral("Bank"), bank}})
            if (report::ReportElement* e = r.layout().element(name))
                e->text = text;
    });
}

// Called through the window registry with the line number and the account just booked. It returns
// true when the user accepts the assignment dialog, and false on cancel or when the line no longer
// exists.
bool TOnlineBDlg::lernenAusBuchung(QVariantMap& f)
{
    const int nr = f.value(QStringLiteral("NR")).toInt();
    const int onr = f.value(QStringLiteral("ONR")).toInt();
    const int knr = f.value(QStringLiteral("KNR")).toInt();
    // Done before the select, so that the row read below reflects whatever this call has stored
    // for the line.
    m_zeilen->lernKontoSetzen(nr, onr, knr, f.value(QStringLiteral("KNRSTR")).toString(), f.value(QStringLiteral("KBEZ")).toString());
    Query q(m_db, QStringLiteral("select * from BAUSZUG940 where NR = :NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (!q.next())
        return false;
    TOnlBONRKNRZuDlg::Zeile z;
    z.nr = nr;
    z.datum = q.value(QStringLiteral("DATUM")).toDate();
    z.betrag = q.value(QStringLiteral("BETRAG")).toDouble();
    z.sh = q.value(QStringLiteral("SH")).toString().trimmed();
    z.nameKunde = q.value(QStringLiteral("NAMEKUNDE")).toString();
    z.umsinfo = q.value(QStringLiteral("UMSINFO")).toString();
    z.vzweck = q.value(QStringLiteral("VZWECK1")).toString();
    z.kundeKonto = q.value(QStringLiteral("KUNDEKONTO")).toString();
    z.kundeBlz = q.value(QStringLiteral("KUNDEBLZ")).toString();
    z.bank = q.value(QStringLiteral("BKONTOC")).toInt();
    // House and account come from the caller's map, while KNRSTR and KBEZ are taken from the row.
    z.onr = onr;
    z.knr = knr;
    z.knrstr = q.value(QStringLiteral("KNRSTR")).toString().trimmed();
    z.kbez = q.value(QStringLiteral("KBEZ")).toString().trimmed();
    // Closed before exec, so the query isn't held open while the user thinks.
    q.close();
    TOnlBONRKNRZuDlg& d = *m_zuordnung;
    d.ONR = onr;
    d.KNR = knr;
    d.setZeile(z);
    d.setSeite(TOnlBONRKNRZuDlg::Lernprog);
    return d.exec() == QDialog::Accepted;
}

}
