// The house dialog's linked records: the administrator and his data, the
// reassignment to another administrator, the technical contact, the owner of a
// rented house, and the ribbon group "Informationen".
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/Dataset.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/HausVerknuepfungen.h"
#include "masterdata/Kontakte.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"
#include "masterdata/ui/TLiegListDlg.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/TVerwListDlg.h"
#include "masterdata/ui/TcrmVerwDatenDlg.h"

#include <QGroupBox>
#include <QLineEdit>

namespace domv {

void THStammDlg::verwalterBearbeiten()
{
    if (!Mitarbeiter_DM || !m_verwalter.isOpen() || m_verwalter.isEmpty())
        return;
    m_verwalter.edit();
    TcrmVerwDatenDlg dlg(m_verwalter, *Mitarbeiter_DM, this);
    dlg.exec();
    if (m_verwalter.isEditing())
        m_verwalter.cancel();
    verwalterOeffnen();
}

void THStammDlg::verwalterNeuZuordnen()
{
    if (!Mitarbeiter_DM || !AdminKennwortPruefen(m_db, this))
        return;
    m_verwalter.close();
    m_verwalter.setSelectSql(QStringLiteral("select * from verwalter"));
    m_verwalter.clearParams();
    m_verwalter.open();
    m_verwalter.fetchAll();
    const int bisher = m_objekte.value(QStringLiteral("VERWNR")).toInt();
    if (m_verwalter.recordCount() == 1) {
        MsgDlg(HausVerknuepfungen::kMsgNurEinVerwalter, MsgKind::Information);
    } else {
        TVerwListDlg liste(m_verwalter, *Mitarbeiter_DM, this);
        liste.setBestaetigen(QStringLiteral("&Auswahl"), true);
        liste.VerwNr = bisher;
        liste.StartVerwNr = bisher;
        if (liste.exec() == QDialog::Accepted && liste.VerwNr > 0) {
            if (liste.VerwNr != bisher) {
                m_objekte.setValue(QStringLiteral("VERWNR"), liste.VerwNr);
                VerwalterGewechselt = true;
            }
            // the empty tax fields of the house from the chosen administration
            Query v(m_db, QStringLiteral("select USTID, FINANZAMT, STEUERNUMMER from VERWALTER where NR = :NR"));
            v.bind(QStringLiteral("NR"), liste.VerwNr);
            v.exec();
            if (v.next()) {
                HausVerknuepfungen::steuerdatenUebernehmen(m_objekte, {v.value(0), v.value(1), v.value(2)});
                // the dialog's fields show (and save) what the house now has
                for (const auto& [spalte, edit] : m_felder)
                    if (spalte == u"USTID" || spalte == u"FINANZAMT" || spalte == u"STEUERNUMMER")
                        edit->setText(Fensterteile::feld(m_objekte, spalte));
            }
        }
    }
    verwalterOeffnen();
}

void THStammDlg::betreuerWaehlen()
{
    const QVariant bisher = m_objekte.value(QStringLiteral("BETREUER_NR1"));
    QVariantMap f{{QStringLiteral("VorgabeONR"), -1},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")},
                  {QStringLiteral("Ansicht"), Kontakte::KontakteUndLieferanten},
                  {QStringLiteral("KNR"), !bisher.isNull() && bisher.toInt() > 0 ? bisher.toInt() : -1}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Aus Kontaktliste übernehmen")))
        return;
    const int knr = f.value(QStringLiteral("KNR"), -1).toInt();
    if (knr < 1)
        return;
    m_objekte.setValue(QStringLiteral("BETREUER_NR1"), knr);
    betreuerAnzeigen();
}

void THStammDlg::betreuerLoeschen()
{
    m_objekte.setValue(QStringLiteral("BETREUER_NR1"), QVariant());
    betreuerAnzeigen();
}

void THStammDlg::eigentuemerWaehlen()
{
    QVariantMap f{{QStringLiteral("AuswahlEigNr"), m_objekte.value(QStringLiteral("EIGNR")).isNull() ? -1 : m_objekte.value(QStringLiteral("EIGNR")).toInt()},
                  {QStringLiteral("ONR"), HausNr}};
    if (!WindowRegistry::instance().open(QStringLiteral("TEigListDlg"), f, QStringLiteral("Eigentümerverwaltung")))
        return;
    const int eignr = f.value(QStringLiteral("AuswahlEigNr"), -1).toInt();
    if (eignr < 1)
        return;
    m_objekte.setValue(QStringLiteral("EIGNR"), eignr);
    VerwaltungsartAnzeigen();
}

void THStammDlg::informationen(const QString& knopf)
{
    // the current house: while a copy is completed, still the source house
    const int onr = Vars->AktONR;
    if (knopf == u"NachweiseBtn") {
        Kontaktaktionen::nachweise({{QStringLiteral("ONR"), onr},
                                    {QStringLiteral("ENR"), -1},
                                    {QStringLiteral("KNR"), -1},
                                    {QStringLiteral("EigNr"), -1},
                                    {QStringLiteral("KontaktNr"), -1}});
    } else if (knopf == u"TermineBtn") {
        Kontaktaktionen::termine({{QStringLiteral("ONR"), onr}});
    } else if (knopf == u"KontakteBtn") {
        QVariantMap f{{QStringLiteral("VorgabeONR"), onr},
                      {QStringLiteral("OKCaption"), QStringLiteral("&Zurück")},
                      {QStringLiteral("GruppenSichtbar"), true},
                      {QStringLiteral("Ansicht"), Kontakte::KontakteUndLieferanten}};
        WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Kontakte & Lieferanten"));
    } else if (knopf == u"GeraeteBtn") {
        TLiegListDlg::zeigen(onr, -1, this);
    }
}

}
