#include "crm/ui/TcrmFrameAufgaben.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/GruppierteListe.h"
#include "crm/CrmListenBefehle.h"
#include "crm/CrmSeitenEinstellungen.h"
#include "crm/CrmUeberblick.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListenMenu.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TcrmFormMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

TcrmFrameAufgaben::TcrmFrameAufgaben(TcrmFormMain& crm, Database& db, QWidget* parent)
    : CrmFilterSeite(crm, db, CrmVars::Aufgabe, parent)
{
    setObjectName(QStringLiteral("crmFrameAufgaben"));
    QToolBar* w = werkzeug();
    w->setObjectName(QStringLiteral("dxBarAufgaben"));
    w->addWidget(new QLabel(QStringLiteral(" Aufgabe:"), w));
    QAction* bearbeitenAktion = w->addAction(QStringLiteral("&Bearbeiten"));
    bearbeitenAktion->setObjectName(QStringLiteral("dxBarButtonBearbeiten"));
    bearbeitenAktion->setToolTip(QStringLiteral("Bearbeiten (Doppelklick oder Alt+B)"));
    connect(bearbeitenAktion, &QAction::triggered, this, &TcrmFrameAufgaben::bearbeiten);
    QAction* loeschenAktion = w->addAction(QStringLiteral("&Löschen"));
    loeschenAktion->setObjectName(QStringLiteral("dxBarButtonLoeschen"));
    loeschenAktion->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    connect(loeschenAktion, &QAction::triggered, this, &TcrmFrameAufgaben::loeschen);
    QAction* neuAktion = w->addAction(QStringLiteral("&Neu"));
    neuAktion->setObjectName(QStringLiteral("dxBarButtonNeu"));
    connect(neuAktion, &QAction::triggered, this, &TcrmFrameAufgaben::neu);

    m_baum = new QTreeView(this);
    m_baum->setObjectName(QStringLiteral("cxGridAufgaben"));
    m_gl = new GruppierteListe(this);
    m_gl->gruppenFarbe = QColor(0, 0, 128);
    Dataset& ds = liste();
    m_gl->zellText = [this](int zeile, const QString& feld) {
        if (feld == QLatin1String("ENDET_AM"))
            return datumText(liste(), zeile, feld);
        if (feld == QLatin1String("ANZ_DOC")) {
            const int n = liste().value(zeile, feld).toInt();
            return n > 0 ? QString::number(n) : QString();
        }
        return liste().value(zeile, feld).toString();
    };
    m_gl->zellStil = [this](int zeile, const QString& feld, int rolle) {
        return listenStil(liste(), zeile, feld, QStringLiteral("ENDET_AM"), rolle, m_baum->font());
    };
    m_gl->gruppenText = [this](const QVariant& wert, int) {
        const int id = wert.isNull() || wert.toInt() < 1 ? -1 : wert.toInt();
        return CrmUeberblick::gruppenText(id, m_vorgangBetreffe.value(id));
    };
    m_gl->setQuelle(&ds, {{QStringLiteral("BETREFF"), QStringLiteral("Betreff")},
                          {QStringLiteral("ENDET_AM"), QStringLiteral("Datum")},
                          {QStringLiteral("ANZ_DOC"), QStringLiteral("Dok.")},
                          {QStringLiteral("OBJ_INFO"), QStringLiteral("Objekt")},
                          {QStringLiteral("MITARBEITER_ID"), QStringLiteral("Mitarbeiter")},
                          {QStringLiteral("FIRMEN_ID"), QStringLiteral("Firmen")}});
    m_baum->setModel(m_gl);
    m_baum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_baum->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_baum->setUniformRowHeights(true);
    listenPlatz()->addWidget(m_baum, 1);
    // The row commands of the shared menu act on the dataset's current row.
    connect(m_baum->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        const int z = m_gl->zeile(i);
        if (z >= 0 && liste().isOpen() && !liste().isEditing() && z != liste().currentRow())
            liste().setCurrentRow(z);
    });
    connect(m_baum, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (m_gl->zeile(i) >= 0)
            bearbeiten();
    });
    CrmListenMenu::anhaengen(m_baum);

    m_gruppieren = new QCheckBox(QStringLiteral("Gruppieren"), this);
    m_gruppieren->setObjectName(QStringLiteral("dxBarCheckGruppieren"));
    if (auto* leiste = qobject_cast<QBoxLayout*>(filterLeiste()))
        leiste->insertWidget(0, m_gruppieren);
    connect(m_gruppieren, &QCheckBox::toggled, this, [this] {
        if (!m_eingerichtet)
            return;
        const int id = fokusId();
        m_gl->setGruppiert(m_gruppieren->isChecked());
        anzeigen(id);
        m_baum->setFocus();
    });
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
    QTimer::singleShot(0, this, [this, breite = e.splitterAufgaben] {
        splitter()->setSizes({breite, std::max(1, splitter()->width() - breite)});
    });
    if (e.aufgabenObjekteHoehe >= 0 && e.aufgabenMitarbeiterHoehe >= 0)
        listenSplitter()->setSizes({e.aufgabenObjekteHoehe, e.aufgabenMitarbeiterHoehe,
                                    std::max(40, listenSplitter()->height() - e.aufgabenObjekteHoehe - e.aufgabenMitarbeiterHoehe)});
    m_eingerichtet = true;
    RefreshListe(-1, -1);
}

void TcrmFrameAufgaben::einstellungenSpeichern()
{
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    const CrmSeitenEinstellungen bisher = CrmSeitenEinstellungen::lesen(ini);
    CrmSeitenEinstellungen e = bisher;
    e.aufgabenErlUnerl = laufendWert();
    e.aufgabenGruppieren = m_gruppieren->isChecked();
    const QList<int> breiten = splitter()->sizes(), hoehen = listenSplitter()->sizes();
    if (breiten.value(0) > 0)
        e.splitterAufgaben = breiten.value(0);
    if (hoehen.value(0) > 0 && hoehen.value(1) > 0) {
        e.aufgabenObjekteHoehe = hoehen.value(0);
        e.aufgabenMitarbeiterHoehe = hoehen.value(1);
    }
    e.aufgabenSchreiben(ini);
}

void TcrmFrameAufgaben::andereSeitenMarkieren()
{
    crmVars().VorgaengeNeuLaden = true;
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
    CrmVars& v = crmVars();
    v.ListeLaedt = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Ende {
        CrmVars& v;
        ~Ende()
        {
            v.ListeLaedt = false;
            v.AufgabenNeuLaden = false;
            QApplication::restoreOverrideCursor();
        }
    } ende{v};
    Dataset& ds = liste();
    int fokus = id;
    if (id == -1 && ds.isOpen())
        fokus = fokusId();
    if (ds.isEditing())
        ds.cancel();
    ds.close();
    ds.clearParams();
    const CrmListenAbfragen::Abfrage a = CrmListenAbfragen::ListenAbfrage(filter(), CrmVars::Aufgabe);
    ds.setSelectSql(a.sql);
    for (auto it = a.params.begin(); it != a.params.end(); ++it)
        ds.setParam(it.key(), it.value());
    m_vorgangBetreffe.clear();
    {
        Query q(m_db, QStringLiteral("select ID, BETREFF from VORGANG"));
        q.exec();
        while (q.next())
            m_vorgangBetreffe.insert(q.value(0).toInt() < 1 ? -1 : q.value(0).toInt(), q.value(1).toString());
    }
    ds.open();
    m_gl->setGruppiert(m_gruppieren->isChecked());
    m_gl->gruppierenNach(QStringLiteral("VORGANG_ID"));
    filterAuswahlWiederherstellen();
    anzeigen(fokus);
}

void TcrmFrameAufgaben::anzeigen(int id)
{
    m_gl->zeigenIn(m_baum);
    m_baum->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_baum->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    if (!(id > 0 && fokusSetzen(id)) && liste().recordCount() > 0)
        m_baum->setCurrentIndex(m_gl->indexVonZeile(0));
    if (istAktiveSeite())
        m_baum->setFocus();
}

void TcrmFrameAufgaben::bearbeiten()
{
    Dataset& ds = liste();
    const int z = m_gl->zeile(m_baum->currentIndex());
    if (!ds.isOpen() || z < 0)
        return;
    ds.setCurrentRow(z);
    const int id = ds.value(QStringLiteral("ID")).toInt();
    if (TcrmAufgabeEditForm::EditAufgabe(-1, this)) {
        crmVars().AufgabenNeuLaden = true;
        crmVars().UeberblickNeuLaden = true;
        RefreshListe(CrmVars::Aufgabe, id);
    }
}

void TcrmFrameAufgaben::neu()
{
    m_crm.dxBarButtonNeueAufgabeClick();
    Dataset& ds = liste();
    const int id = ds.isOpen() && ds.currentRow() >= 0 ? ds.value(QStringLiteral("ID")).toInt() : -1;
    RefreshListe(CrmVars::Aufgabe, id);
}

void TcrmFrameAufgaben::loeschen()
{
    Dataset& ds = liste();
    const int z = m_gl->zeile(m_baum->currentIndex());
    if (!ds.isOpen() || ds.isEmpty() || z < 0) {
        MsgDlg(CrmUeberblick::kMsgKeinEintrag, MsgKind::Information);
        return;
    }
    const int id = ds.value(z, QStringLiteral("ID")).toInt();
    const int anzDoc = ds.value(z, QStringLiteral("ANZ_DOC")).toInt();
    if (MsgDlg(CrmListenAbfragen::LoeschFrage(CrmVars::Aufgabe, id, ds.value(z, QStringLiteral("BETREFF")).toString(), anzDoc),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    // The neighbour keeps the focus.
    const QModelIndex nach = m_baum->indexBelow(m_baum->currentIndex()).isValid() ? m_baum->indexBelow(m_baum->currentIndex())
                                                                                    : m_baum->indexAbove(m_baum->currentIndex());
    const int nachZeile = m_gl->zeile(nach);
    const int naechste = nachZeile >= 0 ? ds.value(nachZeile, QStringLiteral("ID")).toInt() : -1;
    {
        UnitOfWork uow(m_db);
        CrmListenBefehle::loeschen(m_db, CrmVars::Aufgabe, id);
        uow.commit();
    }
    // The folder goes only once the row is gone for good.
    if (anzDoc > 0)
        CrmListenAktionen::CRMDokumentOrdnerLoeschen(CrmVars::Aufgabe, id);
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
    RefreshListe(CrmVars::Aufgabe, naechste);
}

}
