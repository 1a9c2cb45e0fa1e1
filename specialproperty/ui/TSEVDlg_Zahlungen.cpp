// The payment runs of TSEVDlg: files, forms and the edit of one item of a list.
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Ueberweisungsformulare.h"
#include "receivables/ui/SofortDrucken.h"
#include "receivables/ui/TLastLiFragForm.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/SEVZahlungsdruck.h"
#include "specialproperty/SEVZahlungslauf.h"
#include "specialproperty/ui/TSEVDlg.h"
#include "specialproperty/ui/TSEVUebLastEditDlg.h"

#include "core/TVarsRoutines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace domv {

void TSEVDlg::zahlungenEinrichten()
{
    // The counterparty band of the payment lists asks the item's master data.
    sevDruckStand().Gegenpartei = SEVZahlungsdruck::gegenpartei(m_db);
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    sofortDrucken = [](const QString& typ, const report::ReportBinder& binder) { domv::sofortDrucken(typ, binder); };
    listeFragen = [this](bool ueberweisung) {
        TLastLiFragForm f(this);
        f.setObjectName(QStringLiteral("LastLiFragForm"));
        return f.Execute(ueberweisung);
    };
    dialogZeigen = [](QDialog& d) { return d.exec(); };
    auswahlZeigen = [](QDialog& d) { return d.exec(); };
    // The sub-page of transfers and direct debits takes the window's settings.
    m_uebLastArt->setCurrentIndex(m_einstellungen.UEBLASTBLZ == 1 ? 1 : 0);
    m_kontoUeb->setCurrentIndex(std::clamp(m_einstellungen.UEBART, 0, 2));
    m_dtaPapier->setCurrentIndex(m_einstellungen.UEBLASTDTA == 1 ? 1 : 0);
    m_ort->setText(m_einstellungen.LASTSCHORT);
    BankUebLastCBoxChange();
    PageControlUebLastChange();
}

QString TSEVDlg::BankverbindungText(int bankNr)
{
    const SEVZahlungslauf::Zahlerbank b = SEVZahlungslauf::zahlerbank(m_db, bankNr);
    return b.bezeichnung + QStringLiteral(", BLZ ") + b.blz + QStringLiteral(", Kto. ") + b.konto + QStringLiteral(", ") + b.inhaber;
}

namespace {

SEVZahlungslauf::Aufrufe aufrufe(TSEVDlg& dlg, Dataset& liste)
{
    SEVZahlungslauf::Aufrufe a;
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    a.begleitzettel = [&dlg, geld](const Ueberweisungsformulare::Begleitzettel& b) {
        dlg.sofortDrucken(Ueberweisungsformulare::kBegleitzettel, Ueberweisungsformulare::begleitzettelBinder(b, geld));
    };
    a.liste = [&dlg, &liste](bool ueberweisung) {
        if (!dlg.listeFragen || !dlg.listeFragen(ueberweisung))
            return;
        report::Berichtstexte.BerichtErg1 = dlg.BankUebLastText;
        dlg.berichtDrucken(ueberweisung ? SEVZahlungsdruck::kUebListe : SEVZahlungsdruck::kLastListe,
                           SEVZahlungsdruck::listenBinder(SEVZahlungsdruck::zeilen(liste)));
    };
    return a;
}

}

bool TSEVDlg::DTADateiErstellen(Dataset& liste, bool ueberweisung, const QString& zusatz, const QDate& ausfuehrung)
{
    SEVZahlungslauf::Optionen o;
    o.ordner = m_einstellungen.SEVPfad;
    o.lastschriftSchluessel = LSTextschluessel;
    const SEVZahlungslauf::Ergebnis e =
        SEVZahlungslauf::DTADateiErstellen(m_db, liste, ueberweisung, zusatz, ausfuehrung, o, aufrufe(*this, liste));
    if (e.erstellt && !SEPAFormat)
        HausONR = e.hausONR;
    return e.erstellt;
}

bool TSEVDlg::FormulareDrucken(Dataset& liste, bool ueberweisung, const QString& datumText)
{
    SEVZahlungslauf::Aufrufe a = aufrufe(*this, liste);
    a.formulare = [this, &liste, datumText](bool ue) {
        const Voreinstellungen& v = voreinstellungen();
        sofortDrucken(ue ? SEVZahlungsdruck::kUebFormular : SEVZahlungsdruck::kLastFormular,
                      SEVZahlungsdruck::formularBinder(m_db, SEVZahlungsdruck::zeilen(liste), ue, datumText,
                                                       {v.Druckrand, v.DruckrandLinks}, v.LastschKey,
                                                       Vars ? Vars->Geldsymbol : QString()));
    };
    return SEVZahlungslauf::FormulareDrucken(m_db, liste, ueberweisung, a);
}

void TSEVDlg::UebLastBearbeiten(bool ueberweisung, Dataset& liste)
{
    if (!liste.isOpen() || liste.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const bool negativ = liste.value(QStringLiteral("BETRAG")).toDouble() < 0;
    TSEVUebLastEditDlg dlg(m_db, this);
    dlg.richtungSetzen(ueberweisung);
    dlg.setBetrag(std::fabs(liste.value(QStringLiteral("BETRAG")).toDouble()));
    dlg.setZweck(liste.value(QStringLiteral("TEXT")).toString());
    dlg.auftraggeberSetzen(BankverbindungText(liste.value(QStringLiteral("SEVBANKNR")).toInt()));
    dlg.gegenparteiSetzen(SEVZahlungslauf::GetBankverbindungen(m_db, liste.value(QStringLiteral("ONR")).toInt(),
                                                               liste.value(QStringLiteral("SEVKNR")).toInt(),
                                                               liste.value(QStringLiteral("KNR")).toInt(),
                                                               liste.value(QStringLiteral("LIEFKNR"))));
    if (dialogZeigen(dlg) != QDialog::Accepted)
        return;
    try {
        UnitOfWork uow(m_db);
        liste.edit();
        // The item keeps its direction: a negative amount stays negative.
        liste.setValue(QStringLiteral("BETRAG"), negativ ? -dlg.betrag() : dlg.betrag());
        liste.setValue(QStringLiteral("TEXT"), dlg.zweck());
        if (dlg.PartnerArt == 4)
            liste.setValue(QStringLiteral("LIEFKNR"), dlg.PartnerNr);
        liste.post();
        uow.commit();
    } catch (...) {
        if (liste.isEditing())
            liste.cancel();
        throw;
    }
}

}
