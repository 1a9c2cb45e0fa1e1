#include "crm/ui/TFrameScheduler.h"

#include "core/TVars.h"
#include "core/ui/GruppierteListe.h"
#include "crm/CrmVars.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListenMenu.h"
#include "crm/ui/DatumsNavigator.h"
#include "crm/ui/SeitenlistenModell.h"
#include "crm/ui/TerminPlaner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

TFrameScheduler::TFrameScheduler(Database& db, QWidget* parent)
    : QWidget(parent)
    , m_seitenliste(db)
{
    setObjectName(QStringLiteral("TFrameScheduler"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_planer = new TerminPlaner(this);
    layout->addWidget(m_planer, 1);

    auto* rechts = new QWidget(this);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    m_navigator = new DatumsNavigator(rechts);
    rl->addWidget(m_navigator);
    auto* titel = new QLabel(QStringLiteral("Offene Vorgänge, Aufgaben und Anrufe:"), rechts);
    titel->setObjectName(QStringLiteral("LabelSeitenliste"));
    rl->addWidget(titel);
    m_seitenAnsicht = new QTreeView(rechts);
    m_seitenAnsicht->setObjectName(QStringLiteral("cxGridSchedulerListe"));
    m_seitenAnsicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_seitenModell = new SeitenlistenModell(m_seitenliste, m_seitenAnsicht, this);
    m_seitenAnsicht->header()->resizeSection(0, 200);
    connect(m_seitenAnsicht, &QTreeView::doubleClicked, this, [this] {
        if (m_seitenModell->zeile(m_seitenAnsicht->currentIndex()) >= 0)
            CrmListenAktionen::OpenCRMEntry(crmListe(), false, this);
    });
    CrmListenMenu::anhaengen(m_seitenAnsicht, [this] { return crmListe(); });
    rl->addWidget(m_seitenAnsicht, 1);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Mitarbeiter"), rechts));
    m_mitarbeiter = new QComboBox(rechts);
    m_mitarbeiter->setObjectName(QStringLiteral("dxBarICBMitarbeiter"));
    m_mitarbeiter->setMinimumWidth(145);
    leiste->addWidget(m_mitarbeiter, 1);
    rl->addLayout(leiste);
    rechts->setFixedWidth(m_navigator->sizeHint().width());
    layout->addWidget(rechts, 0);

    connect(m_mitarbeiter, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_mitarbeiterFuellen || i < 0)
            return;
        RefreshListe(gewaehlterMitarbeiter());
    });
    mitarbeiterFuellen();
}

void TFrameScheduler::mitarbeiterFuellen()
{
    m_mitarbeiterFuellen = true;
    m_mitarbeiter->clear();
    const QStringList& namen = crmVars().MitarbeiterNamen;
    // The logged-in member stands first in the names as "Ich": "Meine" stands for them.
    m_mitarbeiter->addItem(QStringLiteral("Meine"));
    m_mitarbeiter->addItem(QStringLiteral("[alle]"));
    for (int i = 1; i < namen.size(); ++i)
        m_mitarbeiter->addItem(namen.at(i));
    m_mitarbeiter->setCurrentIndex(0);
    m_mitarbeiterFuellen = false;
}

int TFrameScheduler::gewaehlterMitarbeiter() const
{
    const int i = m_mitarbeiter->currentIndex();
    return CrmSeitenliste::MitarbeiterDerAuswahl(i < 0 ? 0 : i, m_mitarbeiter->currentText(),
                                                 Vars ? Vars->AktMitarbeiterID : crmVars().AktMitarbeiterID);
}

void TFrameScheduler::RefreshListe(int mitarbeiterId)
{
    if (!bereit())
        return;
    if (m_mitarbeiter->currentIndex() == 1)
        mitarbeiterId = -1;
    QDateTime von, bis;
    TerminKalenderRegeln::seitenlisteZeitraum(heute, von, bis);
    m_seitenliste.RefreshTerminListe(mitarbeiterId, von, bis);
    using G = GridDatumsbereich;
    m_seitenModell->gruppierenNachDatum(QStringLiteral("DATUM"),
                                        {G::Gestern, G::Heute, G::Morgen, G::RestDerWoche, G::Letzten14Tage, G::Naechsten14Tage}, heute);
    m_seitenModell->neuAufbauen();
    m_seitenModell->zeigenIn(m_seitenAnsicht);
    m_seitenAnsicht->setCurrentIndex(m_seitenModell->indexVonZeile(0));
}

CrmListe TFrameScheduler::crmListe()
{
    CrmListe l;
    l.ds = &m_seitenliste.IBQuerySchedulerListe;
    l.ansicht = m_seitenAnsicht;
    l.gruppen = m_seitenModell;
    l.neuLaden = [this](int typ, int id, int zeile) {
        RefreshListe(gewaehlterMitarbeiter());
        Dataset& d = m_seitenliste.IBQuerySchedulerListe;
        if (d.locate(QStringLiteral("ID;TYP"), QVariantList{id, typ}))
            zeile = d.currentRow();
        CrmListe eigen;
        eigen.ds = &d;
        eigen.ansicht = m_seitenAnsicht;
        eigen.gruppen = m_seitenModell;
        eigen.fokusAufZeile(zeile);
    };
    return l;
}

}
