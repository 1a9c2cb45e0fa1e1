// The settings actions that act at once, without waiting for the save.
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TelefonieHooks.h"
#include "core/Telephony.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Dataset.h"
#include "core/ui/TEnterEdit.h"
#include "shell/SettingsRules.h"
#include "shell/ui/TAntZuDlg.h"
#include "shell/ui/TFileCtrls.h"
#include "shell/ui/TListenEdDlg.h"
#include "shell/ui/TWaehrEditForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcListenEd)

namespace domv {

namespace {
namespace R = SettingsRules;

Database& db()
{
    return Main_DM->mainDatabase;
}

// The hourglass for a scope.
class Sanduhr {
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};
}

// ---- DATEV chart ------------------------------------------------------------------

void TListenEdDlg::DatevKRCBoxChange()
{
    if (!m_bereit)
        return;
    const bool skr03 = m_datevKR->currentIndex() == 1;
    aktion(QStringLiteral("DATEV-Kontenrahmen"), [&] {
        bool aufheben = false;
        if (R::datevZuordnungen(db()) > 0) {
            if (MsgDlg(R::kMsgDatevFrage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
                m_bereit = false;
                m_datevKR->setCurrentIndex(skr03 ? 0 : 1);
                m_bereit = true;
                return;
            }
            aufheben = true;
        }
        m_datevImp->show();
        Sanduhr sanduhr;
        struct Verbergen {
            QLabel* l;
            ~Verbergen() { l->hide(); }
        } verbergen{m_datevImp};
        R::datevKontenrahmenWechseln(db(), DM_2->DatevIBDataSet, skr03, aufheben, [this](const QString& t) {
            m_datevImp->setText(t);
            m_datevImp->repaint();
        });
        MsgDlg(R::kMsgDatevGewechselt, MsgKind::Information);
    });
}

// ---- Currency and country ----------------------------------------------------------

void TListenEdDlg::WBitBtnClick()
{
    WaehrungAendern(Land);
}

bool TListenEdDlg::WaehrungAendern(int land)
{
    TWaehrEditForm form(this);
    form.setWaehrungen(R::waehrungFuerLand(land), Vars->Geldsymbol);
    if (form.exec() != QDialog::Accepted)
        return false;
    const QString neu = form.neueWaehrung();
    const QString frueher = form.aktuelleWaehrung();
    m_waehrung->setText(neu);
    Dataset& ds = Main_DM->StatusTableIBDataSet;
    if (neu != Vars->Geldsymbol) {
        repaint();
        // The layouts follow as far as they can; the symbol is taken over in any case.
        try {
            m_waehrungFortschritt->show();
            TVars::UpdateReportCurrency(
                Vars->Geldsymbol, neu,
                [this](const QString& t) {
                    m_waehrungFortschritt->setText(t.isEmpty() ? QString() : QStringLiteral("Aktualisiere Währungssymbol in Berichten..."));
                    m_waehrungFortschritt->repaint();
                },
                Main_DM->berichte());
        } catch (const std::exception& e) {
            qCWarning(lcListenEd) << "currency of the report layouts not changed:" << e.what();
        }
        m_waehrungFortschritt->hide();
        Vars->Geldsymbol = neu;
        try {
            if (ds.isOpen()) {
                if (!ds.isEditing())
                    ds.edit();
                ds.setValue(QStringLiteral("GELDSYMBOL"), neu);
                ds.setValue(QStringLiteral("LAND"), land);
                ds.post();
                db().commitRetaining();
                ds.edit();
            }
        } catch (const std::exception& e) {
            qCWarning(lcListenEd) << "currency of the settings row not stored at once:" << e.what();
        }
    }
    Vars->Geldsymbol = neu;
    Vars->WarGeldsymbol = frueher;
    if (ds.isOpen()) {
        if (!ds.isEditing())
            ds.edit();
        ds.setValue(QStringLiteral("GELDSYMBOL"), neu);
        ds.setValue(QStringLiteral("WARGELDSYMBOL"), frueher);
    }
    return true;
}

void TListenEdDlg::landGeklickt(int land)
{
    if (!m_bereit)
        return;
    LandAendern(R::landName(land), land);
}

void TListenEdDlg::landZuruecksetzen()
{
    m_bereit = false;
    m_land[std::size_t(Land >= 1 && Land <= 3 ? Land : 1)]->setChecked(true);
    m_bereit = true;
}

void TListenEdDlg::LandAendern(const QString& landname, int land)
{
    if (land == Land)
        return;
    if (Land != 3 && land != 3) {
        Land = land;
        m_landImDialog = land;
        MsgDlg(R::mwstHinweisText(landname), MsgKind::Information);
        return;
    }
    if (MsgDlg(R::landWechselFrage(landname, land, Vars->Geldsymbol), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
            == mrYes
        && WaehrungAendern(land)) {
        Land = land;
        m_landImDialog = land;
        // The main window shows the commands of the country.
        if (hauptfensterDienste().landGeaendert)
            hauptfensterDienste().landGeaendert();
        return;
    }
    landZuruecksetzen();
}

// ---- Telephony ------------------------------------------------------------------------

void TListenEdDlg::tapiStarten(bool melden)
{
    QString fehler;
    if (!Vars->TapiRestart(false, &fehler) && melden)
        MsgDlg(fehler, MsgKind::Information);
    m_tapiTreiber->clear();
    m_tapiTreiber->addItems(Vars->TapiGeraeteNamen());
    m_tapiTreiber->setCurrentIndex(Vars->TAPITreiber < m_tapiTreiber->count() ? Vars->TAPITreiber : -1);
    if (Vars->TapiGeraete > 0)
        Vars->TapiLeitungOeffnen(); // OffeneTapiLeitung only when it opened
    m_amtskennziffer->setChecked(Vars->TAPIAmtsvorwahl);
    m_amtsNummer->setText(QString::number(Vars->TAPIAmtsvorwahlNR));
    m_steuerport->setText(QString::number(Vars->TAPISteuerport));
}

void TListenEdDlg::cbTapiAktivClick()
{
    if (!m_tapiBereit)
        return;
    if (m_tapiAktiv->isChecked()) {
        m_tapiBereit = false;
        m_tapiPanel->show();
        Vars->TapiAktiv = true;
        if (hauptfensterDienste().verpassteAnrufeZeigen)
            hauptfensterDienste().verpassteAnrufeZeigen(true);
        tapiStarten(true);
        {
            Sanduhr sanduhr;
            aktion(m_tapiAktiv->text(), [this] {
                R::telefonIndexAufbauen(db());
                // With the CRM the missed calls come in as at start, so the exit
                // writes them back in their order.
                if (TelefonieHooks::telefonieStarten())
                    TelefonieHooks::telefonieStarten()(nullptr); // the windows keep the main window as parent
                else if (U1_DM)
                    R::verpassteAnrufeLaden(U1_DM->TAPILetzt20MemData, IniFile(TVars::DomvIniFileName()));
            });
        }
        m_tapiBereit = true;
        return;
    }
    m_tapiPanel->hide();
    Vars->TapiAktiv = false;
    Vars->TapiRestart(true);
    OffeneTapiLeitung = -1;
    aktion(m_tapiAktiv->text(), [] { R::telefonIndexLeeren(db()); });
    if (hauptfensterDienste().verpassteAnrufeZeigen)
        hauptfensterDienste().verpassteAnrufeZeigen(false);
}

void TListenEdDlg::cxCBTAPITreiberChange()
{
    if (!m_tapiBereit || m_tapiTreiber->currentIndex() < 0)
        return;
    Vars->TAPITreiber = m_tapiTreiber->currentIndex();
    Vars->TapiRestart(false);
    Vars->TapiLeitungOeffnen();
}

void TListenEdDlg::edAmtskennzifferExit()
{
    int nr = 0;
    if (R::ganzzahlLesen(m_amtsNummer->text(), nr)) {
        Vars->TAPIAmtsvorwahlNR = nr;
        return;
    }
    Vars->TAPIAmtsvorwahlNR = 0;
    m_amtsNummer->setText(QStringLiteral("0"));
    MsgDlg(R::kMsgAmtskennziffer, MsgKind::Information);
    m_amtsNummer->setFocus();
}

void TListenEdDlg::edSteuerportExit()
{
    int port = 0;
    if (!R::ganzzahlLesen(m_steuerport->text(), port) || port < 1 || port > 65535) {
        m_steuerport->setText(QString::number(Vars->TAPISteuerport));
        MsgDlg(R::kMsgSteuerport, MsgKind::Information);
        m_steuerport->setFocus();
        return;
    }
    if (port == Vars->TAPISteuerport || !m_tapiBereit)
        return;
    Vars->TAPISteuerport = port;
    // The lines of the softphone at the new port.
    m_tapiBereit = false;
    tapiStarten(true);
    m_tapiBereit = true;
}

// ---- Portal, merge fields, shares --------------------------------------------------------

void TListenEdDlg::cxButtonPortlgestartetClick()
{
    if (MsgDlg(R::kMsgPortalFrage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    aktion(m_portal->text(), [] {
        R::portalKennungZuruecksetzen(db());
        MsgDlg(R::kMsgPortalZurueckgesetzt, MsgKind::Information);
    });
}

void TListenEdDlg::HefelderButtonClick()
{
    aktion(m_hefelder->text(), [this] {
        if (R::feldzuordnungAktualisieren(db(), Vars->BasisPfad))
            MsgDlg(R::kMsgFeldzuordnung, MsgKind::Information);
        m_hefelder->hide();
    });
}

void TListenEdDlg::AnteileZuordnen(bool bewohner)
{
    aktion(bewohner ? m_bewAnt->text() : m_eigAnt->text(), [this, bewohner] {
        QStringList felder;
        Vars->LoadStatusMemo(felder, QStringLiteral("HEFELDER"), db());
        TAntZuDlg dlg(this);
        dlg.setMieter(bewohner);
        if (dlg.exec() != QDialog::Accepted)
            return;
        std::array<QString, 5> schluessel;
        for (int i = 0; i < 5; ++i)
            schluessel[std::size_t(i)] = dlg.schluessel(i);
        // Committed with the dialog's save.
        Vars->SaveStatusMemo(R::anteileZuordnen(felder, bewohner, schluessel), QStringLiteral("HEFELDER"), db());
    });
}

// ---- Switches that act at once --------------------------------------------------------------

void TListenEdDlg::CheckBoxTermineOutlookClick()
{
    if (!m_bereit || !m_termineOutlook->isChecked())
        return;
    // Appointments cannot be kept in Outlook on this system.
    MsgDlg(R::kMsgOutlookFehlt, MsgKind::Information);
    m_bereit = false;
    m_termineOutlook->setChecked(false);
    m_bereit = true;
}

void TListenEdDlg::cxButtonAltNeuPDFClick()
{
    const QString datei = Vars->BasisPfad + QStringLiteral("handbuch/alte_neue_oberflaeche.pdf");
    if (!QFileInfo::exists(datei)) {
        MsgDlg(QStringLiteral("Das PDF-Dokument \"alte_neue_oberflaeche.pdf\" wurde auf der lokalen Festplatte nicht "
                              "gefunden. Sie können es im Servicebereich unserer Internetseite herunterladen."),
               MsgKind::Information);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(datei)))
        MsgDlg(QStringLiteral("Es ist kein Programm eingerichtet, das PDF-Dokumente öffnen kann."), MsgKind::Information);
}

void TListenEdDlg::ordnerWaehlen(QLineEdit* ziel)
{
    QString ordner;
    if (TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), ziel->text(), false, ordner))
        ziel->setText(ordner);
}

void TListenEdDlg::programmWaehlen(QLineEdit* ziel)
{
    QString datei = ziel->text();
    int filter = 1;
    if (TVars::OpenFileDlg(datei, filter, QStringLiteral("Programme (*.exe);;Alle Dateien (*)"), {}, this))
        ziel->setText(datei);
}

void TListenEdDlg::SpeedButton8Click()
{
    QString ordner;
    if (TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), NachweisPfad, false, ordner)) {
        m_nachweis->setText(ordner);
        NachweisPfad = ordner;
    }
}

void TListenEdDlg::SpeedButton9Click()
{
    TFileCtrls f(this);
    f.setFilter(QStringLiteral("Programme (*.exe)|*.exe|Alle Dateien (*.*)|*.*"));
    if (f.exec() != QDialog::Accepted)
        return;
    QString ordner = f.ordner();
    if (!ordner.endsWith(u'/'))
        ordner += u'/';
    m_txtvPfad->setText(ordner + f.dateiName());
}

void TListenEdDlg::SpeedButton10Click()
{
    QString pfad;
    const bool gefunden = TVars::FindWinWord(false, pfad);
    m_txtvPfad->setText(pfad);
    if (gefunden)
        m_txtvExtern->setChecked(true);
}

}
