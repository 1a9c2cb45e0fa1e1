#include "crm/ui/Seitenlistenbereich.h"

#include "core/TVars.h"
#include "crm/CrmVars.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListenMenu.h"
#include "crm/ui/SeitenlistenModell.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

Seitenlistenbereich::Seitenlistenbereich(Database& db, bool kalender, QWidget* parent)
    : QWidget(parent)
    , m_kalender(kalender)
    , m_seitenliste(db)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* titel = new QLabel(QStringLiteral("Offene Vorgänge, Aufgaben und Anrufe:"), this);
    titel->setObjectName(QStringLiteral("LabelSeitenliste"));
    l->addWidget(titel);
    m_ansicht = new QTreeView(this);
    m_ansicht->setObjectName(QStringLiteral("cxGridSchedulerListe"));
    m_ansicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_modell = new SeitenlistenModell(m_seitenliste, m_ansicht, this);
    m_ansicht->header()->resizeSection(0, kalender ? 200 : 170);
    connect(m_ansicht, &QTreeView::doubleClicked, this, [this] {
        if (m_modell->zeile(m_ansicht->currentIndex()) >= 0)
            CrmListenAktionen::OpenCRMEntry(crmListe(), false, this);
    });
    // The calendar's list brings its rows to the shared menu; the mail page's
    // list is the page's own list there.
    if (kalender)
        CrmListenMenu::anhaengen(m_ansicht, [this] { return crmListe(); });
    else
        CrmListenMenu::anhaengen(m_ansicht);
    l->addWidget(m_ansicht, 1);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Mitarbeiter"), this));
    m_mitarbeiter = new QComboBox(this);
    m_mitarbeiter->setObjectName(QStringLiteral("dxBarICBMitarbeiter"));
    if (kalender)
        m_mitarbeiter->setMinimumWidth(145);
    leiste->addWidget(m_mitarbeiter, 1);
    l->addLayout(leiste);
    connect(m_mitarbeiter, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_fuellen && i >= 0)
            emit mitarbeiterGewaehlt();
    });
    mitarbeiterFuellen();
}

GruppierteListe* Seitenlistenbereich::modell() const
{
    return m_modell;
}

void Seitenlistenbereich::mitarbeiterFuellen()
{
    m_fuellen = true;
    m_mitarbeiter->clear();
    m_mitarbeiter->addItem(QStringLiteral("Meine"));
    m_mitarbeiter->addItem(QStringLiteral("[alle]"));
    // The logged-in member stands first in the names as "Ich": "Meine" stands for them.
    const QStringList& namen = crmVars().MitarbeiterNamen;
    for (int i = 1; i < namen.size(); ++i)
        m_mitarbeiter->addItem(namen.at(i));
    m_mitarbeiter->setCurrentIndex(0);
    m_fuellen = false;
}

int Seitenlistenbereich::gewaehlterMitarbeiter() const
{
    const int i = m_mitarbeiter->currentIndex();
    return CrmSeitenliste::MitarbeiterDerAuswahl(i < 0 ? 0 : i, m_mitarbeiter->currentText(),
                                                 Vars ? Vars->AktMitarbeiterID : crmVars().AktMitarbeiterID);
}

void Seitenlistenbereich::RefreshListe(int mitarbeiterId)
{
    if (!bereit())
        return;
    const QDate heute = this->heute.isValid() ? this->heute : QDate::currentDate();
    if (m_mitarbeiter->currentIndex() == 1)
        mitarbeiterId = -1;
    using G = GridDatumsbereich;
    if (m_kalender) {
        QDateTime von, bis;
        TerminKalenderRegeln::seitenlisteZeitraum(heute, von, bis);
        m_seitenliste.RefreshTerminListe(mitarbeiterId, von, bis);
        m_modell->gruppierenNachDatum(QStringLiteral("DATUM"), {G::Gestern, G::Heute, G::Morgen, G::RestDerWoche, G::Letzten14Tage, G::Naechsten14Tage},
                                      heute);
    } else {
        m_seitenliste.RefreshTerminListe(mitarbeiterId, heute);
        m_modell->gruppierenNachDatum(QStringLiteral("DATUM"), {G::Gestern, G::Heute, G::Morgen, G::RestDerWoche, G::Letzten14Tage,
                                                                G::Naechsten14Tage, G::AelterAls14Tage},
                                      heute);
    }
    m_modell->neuAufbauen();
    m_modell->zeigenIn(m_ansicht);
    m_ansicht->setCurrentIndex(m_modell->indexVonZeile(0));
}

void Seitenlistenbereich::eintragZeigen(int typ, int id, int zeile)
{
    RefreshListe(gewaehlterMitarbeiter());
    Dataset& d = m_seitenliste.IBQuerySchedulerListe;
    if (d.isOpen() && d.locate(QStringLiteral("ID;TYP"), QVariantList{id, typ}))
        zeile = d.currentRow();
    CrmListe eigen;
    eigen.ds = &d;
    eigen.ansicht = m_ansicht;
    eigen.gruppen = m_modell;
    eigen.fokusAufZeile(zeile);
}

CrmListe Seitenlistenbereich::crmListe()
{
    CrmListe l;
    l.ds = &m_seitenliste.IBQuerySchedulerListe;
    l.ansicht = m_ansicht;
    l.gruppen = m_modell;
    l.neuLaden = [this](int typ, int id, int zeile) { eintragZeigen(typ, id, zeile); };
    return l;
}

}
