// The change of tenant ("Bewohn&erwechsel") and of owner ("Eigentümerwechsel")
// of the unit dialog. The outgoing row is posted and committed first; the change
// itself, from the renumbering to the meters, is one unit of work.
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/BewEigAuswahl.h"
#include "masterdata/Beteiligtenwechsel.h"
#include "masterdata/Bewohnerstatus.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBewEigAusDlg.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TWechsInfDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace domv {

namespace BW = Beteiligtenwechsel;

bool TEStammDlg::ZaehlerstaendePruefen(bool bewohner)
{
    const QString fehlend =
        BW::FehlendeZaehlerstaende(BW::zaehlerzeilen(m_db, Vars->AktONR, bewohner ? BewKonto : EigKonto));
    if (fehlend.isEmpty())
        return true;
    if (MsgDlg(BW::zaehlerFrage(fehlend, bewohner), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return true;
    m_pages->setCurrentIndex(bewohner ? SeiteBewohner : SeiteEigentuemer);
    if (bewohner)
        m_bewNotebook->setCurrentIndex(BewAnteile);
    else
        m_eigNotebook->setCurrentIndex(EigAnteile);
    MsgDlg(BW::zaehlerAbbruch(bewohner), MsgKind::Information);
    return false;
}

void TEStammDlg::hausanteileAktualisieren()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_dm.RepairKeys();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    MsgDlg(BW::kMsgHausanteile, MsgKind::Information);
    hausLaden();
}

void TEStammDlg::NeuMieterBtnClick()
{
    if (NeueEinheitModus) {
        MsgDlg(BW::kMsgBewNeueEinheit, MsgKind::Warning);
        return;
    }
    if (!m_eigennutzerPanel->isHidden()) {
        MsgDlg(BW::kMsgBewEigennutzer, MsgKind::Warning);
        return;
    }
    TWechsInfDlg info(this);
    if (info.exec() != QDialog::Accepted)
        return;
    uebernehmen(m_bewohner);
    auto datum = [this](const char* spalte) {
        const QVariant v = m_bewohner.value(QString::fromLatin1(spalte));
        return v.isNull() ? QDate() : v.toDate();
    };
    BW::Bewohner b;
    b.onr = Vars->AktONR;
    b.enr = Einheit;
    b.beginn = datum("VBEGINN");
    b.ende = datum("VENDE");
    auto zumVertrag = [this](const char* spalte) {
        m_pages->setCurrentIndex(SeiteBewohner);
        m_bewNotebook->setCurrentIndex(BewVertrag);
        if (QWidget* w = gebunden(m_bewohner, QString::fromLatin1(spalte)))
            w->setFocus();
    };
    if (!b.beginn.isValid() || !b.ende.isValid()) {
        MsgDlg(BW::kMsgBewDatumFehlt, MsgKind::Warning);
        zumVertrag(b.beginn.isValid() ? "VENDE" : "VBEGINN");
        return;
    }
    if (b.ende <= b.beginn) {
        MsgDlg(BW::kMsgBewDatumFolge, MsgKind::Warning);
        zumVertrag("VBEGINN");
        return;
    }
    if (!ZaehlerstaendePruefen(true))
        return;
    if (!BW::fruehereNummer(m_db, b.onr, BewKonto)) {
        MsgDlg(BW::kMsgBewZuViele, MsgKind::Warning);
        return;
    }

    b.strasse = Fensterteile::feld(m_bewohner, QStringLiteral("BSTR"));
    b.ort = Fensterteile::feld(m_bewohner, QStringLiteral("BPLZORT"));
    const bool warte = Fensterteile::feld(m_bewohner, QStringLiteral("BEWWARTE")) == u"J";
    const QVariant warteNr = m_bewohner.value(QStringLiteral("BEWWARTENR"));
    m_bewohner.post();
    m_bewohner.close();
    m_db.commitRetaining();

    try {
        UnitOfWork uow(m_db);
        BW::bewohnerWechseln(m_db, b);
        uow.commit();
    } catch (...) {
        bewohnerLaden();
        sicherungspunkt();
        throw;
    }
    BeteiligterGewechselt = true;
    hausanteileAktualisieren();
    m_laden = true;
    bewohnerLaden();
    m_laden = false;

    // A tenant waiting for the unit moves in.
    if (warte && !warteNr.isNull() && m_eigennutzerPanel->isHidden()) {
        Query q(m_db, QStringLiteral("select * from lieferan where KNR=:INR"));
        q.bind(QStringLiteral("INR"), warteNr);
        q.exec();
        if (q.next()) {
            const QString name = q.value(QStringLiteral("NAME")).toString().trimmed();
            const QString vorname = q.value(QStringLiteral("VORNAME")).toString().trimmed();
            if (MsgDlg(QStringLiteral("Möchten Sie die Daten des Bewohners ") + name + u' ' + vorname
                           + QStringLiteral(" in Wartestellung übernehmen?"),
                       MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
                == mrYes) {
                static const std::pair<const char*, const char*> kopie[] = {
                    {"NAME", "BNAME"},   {"VORNAME", "BVNAME"},     {"ANREDE", "BANREDE"}, {"TITEL", "BTITEL"},
                    {"EMAIL", "BEMAIL"}, {"TEL1", "BTEL"},          {"TEL2", "BTEL2"},     {"MOBIL", "BHANDY"},
                    {"FAX", "BFAX"},     {"ZUSATZ", "BZUSATZ"},     {"BRIEFAN", "BBRIEFAN"}, {"INTERNET", "BINTERNET"},
                    {"BANK", "BBANK"},   {"BLZ", "BBLZ"},           {"KONTO", "BKONTO"},   {"KONTOINH", "BKONTOINH"},
                    {"NOTIZ", "VNOTIZ"}};
                for (const auto& [von, nach] : kopie)
                    if (q.columnIndex(QString::fromLatin1(von)) >= 0)
                        m_bewohner.setValue(QString::fromLatin1(nach), q.value(QString::fromLatin1(von)));
                m_laden = true;
                laden(m_bewohner);
                m_laden = false;
                m_warteLabel->setText(name + u' ' + vorname);
                MsgDlg(BW::kMsgWartendeUebernommen, MsgKind::Information);
            }
        }
    }
    statusSetzen(Bewohnerstatus::Vermietet);
    MsgDlg(BW::kMsgBewFertig, MsgKind::Information);
    m_bewKopf->clear();
    saldoAnzeigen(true);
    ZahlungSummeAnzeigen(true);
    sicherungspunkt();
}

void TEStammDlg::EigWechselBtnClick()
{
    if (NeueEinheitModus) {
        MsgDlg(BW::kMsgEigNeueEinheit, MsgKind::Warning);
        return;
    }
    if (MsgDlg(BW::kFrageEigWechsel, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    uebernehmen(m_eigentuemer);
    auto datum = [this](const char* spalte) {
        const QVariant v = m_eigentuemer.value(QString::fromLatin1(spalte));
        return v.isNull() ? QDate() : v.toDate();
    };
    BW::Eigentuemer e;
    e.onr = Vars->AktONR;
    e.enr = Einheit;
    e.beginn = datum("EZBEGINN");
    e.ende = datum("EZENDE");
    auto zuZahlungen = [this](const char* spalte) {
        m_pages->setCurrentIndex(SeiteEigentuemer);
        m_eigNotebook->setCurrentIndex(EigZahlungen);
        if (QWidget* w = gebunden(m_eigentuemer, QString::fromLatin1(spalte)))
            w->setFocus();
    };
    if (!e.beginn.isValid() || !e.ende.isValid()) {
        MsgDlg(BW::kMsgEigDatumFehlt, MsgKind::Warning);
        zuZahlungen(e.beginn.isValid() ? "EZENDE" : "EZBEGINN");
        return;
    }
    if (e.ende <= e.beginn) {
        MsgDlg(BW::kMsgEigDatumFolge, MsgKind::Warning);
        zuZahlungen("EZBEGINN");
        return;
    }
    if (!ZaehlerstaendePruefen(false))
        return;
    if (!BW::fruehereNummer(m_db, e.onr, EigKonto)) {
        MsgDlg(BW::kMsgEigZuViele, MsgKind::Warning);
        return;
    }

    m_leerlauf = false;
    const bool eigennutzer = Fensterteile::feld(m_eigentuemer, QStringLiteral("EIGENNUTZER")) == u"J";
    m_eigentuemer.post();
    m_eigentuemer.close();
    m_db.commitRetaining();
    try {
        UnitOfWork uow(m_db);
        BW::eigentuemerWechseln(m_db, e);
        uow.commit();
    } catch (...) {
        eigentuemerLaden();
        sicherungspunkt();
        m_leerlauf = true;
        throw;
    }
    BeteiligterGewechselt = true;
    hausanteileAktualisieren();
    m_laden = true;
    eigentuemerLaden();
    // The buyer is still to be chosen: saving asks for him until then.
    m_eigentuemer.setValue(QStringLiteral("EIGNR"), QVariant());
    eigentuemerPersonAnzeigen();
    m_laden = false;
    MsgDlg(AktObjektArt == 1 ? BW::kMsgEigFertigWeg : BW::kMsgEigFertig, MsgKind::Information);
    m_sev->hide();
    saldoAnzeigen(false);
    ZahlungSummeAnzeigen(false);
    m_leerlauf = true;
    if (eigennutzer)
        EigennutzerCBoxClick();
    sicherungspunkt();
}

void TEStammDlg::GeheZuBtnClick()
{
    for (bool bewohner : {true, false})
        if (staffelSeiteOffen(bewohner)) {
            StaffelZurueckClick(bewohner);
            if (staffelSeiteOffen(bewohner))
                return;
        }
    TBewEigAusDlg picker(m_db, this);
    picker.setGeometry(geometry());
    picker.Haus = Vars->AktONR;
    picker.Konto = aktiveSeite() == SeiteEigentuemer ? EigKonto : BewKonto;
    if (picker.exec() != QDialog::Accepted)
        return;
    m_leerlauf = false;
    m_navigieren = true;
    if (!DatenSpeichern()) {
        m_leerlauf = true;
        return;
    }
    m_db.commitRetaining();
    sicherungspunkt();
    const BewEigAuswahl::Ziel z = BewEigAuswahl::ziel(picker.Konto);
    Einheit = z.einheit;
    BewKonto = z.bewKonto;
    EigKonto = z.eigKonto;
    EinheitLaden();
    Geblaettert = true;
    m_leerlauf = true;
}

}
