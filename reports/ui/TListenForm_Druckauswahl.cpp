// The print selection of the tenant and owner lists that are only printed (page
// "BELISTE") and the master data of a person list's row.
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/db/Database.h"
#include "reports/Listendaten.h"
#include "reports/Druckauswahl.h"
#include "reports/Listenkatalog.h"
#include "reports/Personenlisten.h"
#include "masterdata/ui/Kontaktaktionen.h"
#include "core/report/ReportTexts.h"
#include "reports/ui/ListenSteuerung.h"
#include "reports/ui/TListenForm.h"
#include "reports/ui/ZweiListenAuswahl.h"
#include "shell/ui/TZeitraumDlg.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>

namespace domv {

namespace {

int& gespeicherteSortierung(TListenForm& f)
{
    if (f.ListGroup == 1)
        return f.AllHouses ? f.SortBewAll : f.SortBew;
    return f.AllHouses ? f.SortEigAll : f.SortEig;
}

}

void TListenForm::PrepareSelection()
{
    seiteBauen(Listenkatalog::SeiteBEListe);
    if (SelectionResetOn) {
        const QSignalBlocker b1(m_auswCBox), b2(m_sortBECBox), b3(m_mitBewohner);
        AllHouses = m_st.alleObjekte && m_st.alleObjekte->isChecked();
        m_sortLabel->show();
        m_sortBECBox->show();
        m_auswCBox->clear();
        m_auswCBox->addItems(Druckauswahl::kriterien(ListGroup, ListType));
        m_auswCBox->setCurrentIndex(0);
        const QStringList sort = Druckauswahl::sortierungen(ListGroup == 1, AllHouses);
        m_sortBECBox->clear();
        m_sortBECBox->addItems(sort);
        m_sortBECBox->setCurrentIndex(std::clamp(gespeicherteSortierung(*this), 0, int(sort.size()) - 1));
        const bool belegung = (ListGroup == 1 && ListType == 5) || (ListGroup == 2 && ListType == 4);
        m_lblZeitraum->setVisible(false);
        m_lblZeitraum->setProperty("belegung", belegung);
        m_mitBewohner->setVisible(ListGroup == 2 && ListType == 4 && HouseKind == 2);
    }
    FillSelectionLists();
}

void TListenForm::FillSelectionLists()
{
    seiteBauen(Listenkatalog::SeiteBEListe);
    m_druckauswahl->setListen({}, {});
    m_lblZeitraum->clear();
    WohnhaftVon = QDate(1900, 1, 1);
    const QString kriterium = m_auswCBox->currentText();
    const bool wohnhaft = kriterium == QLatin1String("Wohnhaft im Zeitraum");
    m_lblZeitraum->setVisible(wohnhaft || !m_lblZeitraum->property("belegung").toBool());
    if (wohnhaft && Vars) {
        TZeitraumDlg dlg(this);
        dlg.setWindowTitle(QStringLiteral("Auswahl Zeitraum"));
        dlg.setHaus(HouseNr);
        if (dlg.exec() == QDialog::Accepted) {
            const QDate von = QDate::fromString(dlg.von(), QStringLiteral("dd.MM.yyyy"));
            const QDate bis = QDate::fromString(dlg.bis(), QStringLiteral("dd.MM.yyyy"));
            if (von.isValid() && bis.isValid()) {
                Vars->DatumVon = von;
                Vars->DatumBis = bis;
                WohnhaftVon = von;
            }
        }
        // A cancelled dialog keeps the global period; the label shows its choice.
        m_lblZeitraum->setText(dlg.zeitraum() == 8 ? QStringLiteral("Zeitraum: Alle Anzeigen")
                                                   : QStringLiteral("Zeitraum: ") + dlg.zeitraumText() + QStringLiteral(" von ")
                                   + dlg.von() + QStringLiteral(" bis ") + dlg.bis());
    }
    Druckauswahl::Abfrage a;
    a.bewohner = ListGroup == 1;
    a.alleHaeuser = AllHouses;
    a.onr = HouseNr;
    a.sortierung = std::max(0, m_sortBECBox->currentIndex());
    a.kriterium = kriterium.isEmpty() ? QStringLiteral("Alle") : kriterium;
    a.alleVerwalter = !Vars || Vars->AlleObjekte != 0;
    a.verwNr = Vars ? Vars->AktVerwNr : 0;
    a.von = Vars ? Vars->DatumVon : QDate();
    a.bis = Vars ? Vars->DatumBis : QDate();
    const Druckauswahl::Eintraege e = Druckauswahl::eintraege(m_db, a);
    m_druckauswahl->setListen(e.nichtDrucken, e.drucken);
}

void TListenForm::SortBECBoxPropertiesChange()
{
    if (!EventsOn)
        return;
    seiteBauen(Listenkatalog::SeiteBEListe);
    gespeicherteSortierung(*this) = std::max(0, m_sortBECBox->currentIndex());
    SelectionResetOn = false;
    SelectList();
    SelectionResetOn = true;
}

}

namespace domv {

void TListenForm::BEStammdaten()
{
    const QString leer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
    Dataset* ds = nullptr;
    if (ListGroup == 1 && ListType == 8)
        ds = &m_daten->StaffMietIBQuery;
    else if ((ListGroup == 1 && ListType == 12) || (ListGroup == 2 && ListType == 9))
        ds = &m_daten->IBQueryGeburtstagsListe;
    else if ((ListGroup == 1 && (ListType == 9 || ListType == 11)) || (ListGroup == 2 && ListType == 7))
        ds = &m_daten->BEAusEinzugQuery;
    if (!ds)
        return;
    const int zeile = m_grid->model() == ds && m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    if (!ds->isOpen() || ds->isEmpty() || zeile >= ds->recordCount()) {
        MsgDlg(leer, MsgKind::Information);
        return;
    }
    if (ListGroup == 2 && ListType == 9) {
        QVariantMap f{{QStringLiteral("EIGNR"), ds->value(zeile, QStringLiteral("EIGNR"))}};
        WindowRegistry::instance().open(QStringLiteral("TEigEditDlg"), f, QStringLiteral("Stammdaten Eigentümer"));
        return;
    }
    if (!Vars)
        return;
    const int altOnr = Vars->AktONR;
    const QString altText = Vars->AktHausText;
    Vars->AktHausText = TVars::ObjektText(Vars->AktONR, false, m_db);
    Vars->AktionsCode = 14;
    Vars->AktONR = ds->value(zeile, QStringLiteral("ONR")).toInt();
    Vars->GewaehltKNR = ds->value(zeile, QStringLiteral("KNR")).toInt();
    CommandRegistry::instance().run(QStringLiteral("KontextAktion"), QStringLiteral("Stammdaten"));
    Vars->AktONR = altOnr;
    Vars->AktHausText = altText;
}

void TListenForm::Serienbrief()
{
    const int zeile = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    auto gewaehlt = [zeile](const Dataset& ds, const char* feld) {
        return ds.isOpen() && zeile < ds.recordCount() ? ds.value(zeile, QLatin1String(feld)).toInt() : -1;
    };
    const int aktEnr = Vars ? Vars->AktENR : 0;
    if (ListGroup == 2 && ListType == 9) {
        // The owner persons marked for letters, whatever row is selected; the row
        // gives the person the letter is opened for.
        Dataset& ds = m_daten->IBQueryGeburtstagsListe;
        if (!ds.isOpen() || ds.isEmpty()) {
            MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
            return;
        }
        QVariantList personen;
        Query q(m_db, QStringLiteral("select EIGNR from eigadr where DRUCKWAS>=1 order by ENAME"));
        q.exec();
        while (q.next())
            personen << q.value(0);
        QVariantMap k{{QStringLiteral("ONR"), Vars ? Vars->AktONR : -1},
                      {QStringLiteral("ENR"), aktEnr},
                      {QStringLiteral("EigNr"), gewaehlt(ds, "EIGNR")},
                      {QStringLiteral("Vorlage"), -1},
                      {QStringLiteral("Empfaenger"), personen}};
        Kontaktaktionen::brief(report::kEmpfEigentuemerliste, k, QStringLiteral("Serienbrief"));
        return;
    }
    QStringList eintraege;
    int konto = 0;
    if (ListGroup == 1 && ListType == 8) {
        Dataset& ds = m_daten->StaffMietIBQuery;
        Personenlisten::staffelmietenSchreiben(m_db, ds);
        eintraege = Personenlisten::empfaengerEintraege(ds, QStringLiteral("BEWSTR"));
        if (ds.isOpen() && !ds.isEmpty())
            konto = ds.value(ds.recordCount() - 1, QStringLiteral("KNR")).toInt();
    } else if ((ListGroup == 1 && ListType == 9) || (ListGroup == 2 && ListType == 7)) {
        Dataset& ds = m_daten->BEAusEinzugQuery;
        eintraege = Personenlisten::empfaengerEintraege(ds, QStringLiteral("BESTR"));
        konto = std::max(0, gewaehlt(ds, "KNR"));
    } else if (ListGroup == 1 && ListType == 12) {
        Dataset& ds = m_daten->IBQueryGeburtstagsListe;
        if (!ds.isOpen() || ds.isEmpty()) {
            MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
            return;
        }
        eintraege = Personenlisten::empfaengerEintraege(ds, QStringLiteral("NAME"));
        konto = std::max(0, gewaehlt(ds, "KNR"));
    } else if (!(ListGroup == 1 && ListType == 11)) {
        return;
    }
    // The terminated units start the letter with an empty choice.
    QVariantMap k{{QStringLiteral("ONR"), AllHouses ? -1 : HouseNr},
                  {QStringLiteral("ENR"), aktEnr},
                  {QStringLiteral("BewKNR"), konto},
                  {QStringLiteral("EigKNR"), konto},
                  {QStringLiteral("Vorlage"), -1},
                  {QStringLiteral("ListenVorgegeben"), eintraege}};
    Kontaktaktionen::brief(ListGroup == 1 ? 1 : 2, k, QStringLiteral("Serienbrief"));
}

}
