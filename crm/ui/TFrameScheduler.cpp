#include "crm/ui/TFrameScheduler.h"

#include "core/TVars.h"
#include "core/ui/GruppierteListe.h"
#include "crm/CrmVars.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListenMenu.h"
#include "crm/ui/DatumsNavigator.h"
#include "crm/ui/Seitenlistenbereich.h"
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
    m_seitenliste = new Seitenlistenbereich(db, true, rechts);
    m_seitenliste->listenBereit = [this] { return bereit(); };
    rl->addWidget(m_seitenliste, 1);
    rechts->setFixedWidth(m_navigator->sizeHint().width());
    layout->addWidget(rechts, 0);
    connect(m_seitenliste, &Seitenlistenbereich::mitarbeiterGewaehlt, this, [this] { RefreshListe(gewaehlterMitarbeiter()); });
}

QTreeView* TFrameScheduler::seitenAnsicht() const
{
    return m_seitenliste->ansicht();
}

GruppierteListe* TFrameScheduler::seitenModell() const
{
    return m_seitenliste->modell();
}

CrmSeitenliste& TFrameScheduler::seitenliste()
{
    return m_seitenliste->seitenliste();
}

QComboBox* TFrameScheduler::mitarbeiterAuswahl() const
{
    return m_seitenliste->mitarbeiterAuswahl();
}

void TFrameScheduler::mitarbeiterFuellen()
{
    m_seitenliste->mitarbeiterFuellen();
}

int TFrameScheduler::gewaehlterMitarbeiter() const
{
    return m_seitenliste->gewaehlterMitarbeiter();
}

void TFrameScheduler::RefreshListe(int mitarbeiterId)
{
    m_seitenliste->heute = heute;
    m_seitenliste->RefreshListe(mitarbeiterId);
}

void TFrameScheduler::eintragZeigen(int typ, int id)
{
    m_seitenliste->heute = heute;
    m_seitenliste->eintragZeigen(typ, id);
}

CrmListe TFrameScheduler::crmListe()
{
    return m_seitenliste->crmListe();
}

}
