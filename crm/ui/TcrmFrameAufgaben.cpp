#include "crm/ui/TcrmFrameAufgaben.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "crm/CrmSeitenEinstellungen.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/CrmListenMenu.h"
#include "crm/ui/CrmListenSpalten.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TcrmFormMain.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QTreeView>

namespace domv {

namespace {

CrmFilterSeite::Aufbau aufbau()
{
    CrmFilterSeite::Aufbau a;
    a.laufendText = QStringLiteral("Laufend");
    a.laufendHinweis = QStringLiteral("Laufende und/oder erledigte Aufgaben anzeigen");
    return a;
}

}

TcrmFrameAufgaben::TcrmFrameAufgaben(TcrmFormMain& crm, Database& db, QWidget* parent)
    : CrmFilterSeite(crm, db, CrmVars::Aufgabe, aufbau(), parent)
{
    setObjectName(QStringLiteral("crmFrameAufgaben"));
    QToolBar* w = werkzeug();
    w->setObjectName(QStringLiteral("dxBarAufgaben"));
    zeilenBefehleBauen(QStringLiteral(" Aufgabe:"), {}, {}, [this] { bearbeiten(); }, [this] { loeschen(); }, [this] { neu(); });

    CrmListenSymbole::Felder spalten;
    spalten.datum = QStringLiteral("ENDET_AM");
    listeBauen(liste(), CrmListenSymbole::listenSpalten(spalten), spalten.datum, QStringLiteral("cxGridAufgaben"), true);
    connect(m_baum, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (m_gl->zeile(i) >= 0)
            bearbeiten();
    });
    CrmListenMenu::anhaengen(m_baum);
}

TcrmFrameAufgaben::~TcrmFrameAufgaben()
{
    if (m_eingerichtet)
        einstellungenSpeichern();
}

Dataset& TcrmFrameAufgaben::liste() const
{
    return crm_DM->AufgabeIBDataSet;
}

void TcrmFrameAufgaben::einrichten()
{
    const CrmSeitenEinstellungen e = CrmSeitenEinstellungen::lesen(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")));
    CrmFilterSeite::einrichten(e.aufgabenErlUnerl);
    {
        const QSignalBlocker b(m_gruppieren);
        m_gruppieren->setChecked(e.aufgabenGruppieren);
    }
    groessenSetzen(e.splitterAufgaben, e.aufgabenObjekteHoehe, e.aufgabenMitarbeiterHoehe);
    m_eingerichtet = true;
    RefreshListe(-1, -1);
}

void TcrmFrameAufgaben::einstellungenSpeichern()
{
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    CrmSeitenEinstellungen e = CrmSeitenEinstellungen::lesen(ini);
    e.aufgabenErlUnerl = laufendWert();
    e.aufgabenGruppieren = m_gruppieren->isChecked();
    groessenLesen(e.splitterAufgaben, e.aufgabenObjekteHoehe, e.aufgabenMitarbeiterHoehe);
    e.aufgabenSchreiben(ini);
}

void TcrmFrameAufgaben::andereSeitenMarkieren()
{
    CrmVars& v = crmVars();
    v.UeberblickNeuLaden = true;
    v.SeitenlisteNeuLaden = true;
    v.VorgaengeNeuLaden = true;
}

void TcrmFrameAufgaben::listeUmbauen()
{
    const int id = fokusId();
    m_gl->setGruppiert(m_gruppieren->isChecked());
    m_gl->neuAufbauen();
    anzeigen(id);
}

int TcrmFrameAufgaben::fokusId() const
{
    const int z = m_gl->zeile(m_baum->currentIndex());
    return z >= 0 ? liste().value(z, QStringLiteral("ID")).toInt() : -1;
}

bool TcrmFrameAufgaben::fokusSetzen(int id)
{
    const QModelIndex i = m_gl->suchen(QStringLiteral("ID"), {id});
    if (!i.isValid())
        return false;
    m_baum->setCurrentIndex(i);
    m_baum->scrollTo(i);
    return true;
}

QStringList TcrmFrameAufgaben::gruppen() const
{
    return m_gl->gruppenTexte();
}

CrmListe TcrmFrameAufgaben::crmListe()
{
    CrmListe l;
    l.ds = &liste();
    l.ansicht = m_baum;
    l.gruppen = m_gl;
    l.tabelle = true;
    l.neuLaden = [this](int typ, int id, int) { RefreshListe(typ, id); };
    return l;
}

void TcrmFrameAufgaben::RefreshListe(int typ, int id)
{
    Q_UNUSED(typ);
    if (!m_crm.ListenBereit || !m_eingerichtet || !crm_DM)
        return;
    const CrmListeNeuAufbau aufbau([] { crmVars().AufgabenNeuLaden = false; });
    Dataset& ds = liste();
    const int fokus = id == -1 && ds.isOpen() ? fokusId() : id;
    vorgangBetreffeLaden(QStringLiteral("select ID, BETREFF from VORGANG"));
    listenAbfrageOeffnen(ds);
    m_gl->setGruppiert(m_gruppieren->isChecked());
    m_gl->gruppierenNach(QStringLiteral("VORGANG_ID"));
    filterAuswahlWiederherstellen();
    anzeigen(fokus);
}

void TcrmFrameAufgaben::anzeigen(int id)
{
    m_gl->zeigenIn(m_baum);
    spaltenBreiten(QStringLiteral("ENDET_AM"));
    if (!(id > 0 && fokusSetzen(id)))
        m_baum->setCurrentIndex(ersteZeile());
    if (istAktiveSeite())
        m_baum->setFocus();
}

void TcrmFrameAufgaben::bearbeiten()
{
    zeileBearbeiten(liste(), m_gl->zeile(m_baum->currentIndex()), [this] { return TcrmAufgabeEditForm::EditAufgabe(-1, this); });
}

void TcrmFrameAufgaben::neu()
{
    // The CRM window shows the saved item in this list.
    m_crm.dxBarButtonNeueAufgabeClick();
}

void TcrmFrameAufgaben::loeschen()
{
    // The neighbour keeps the focus.
    const CrmListe l = crmListe();
    zeileLoeschen(liste(), l.zeile(), l.nachbarZeile());
}

}
