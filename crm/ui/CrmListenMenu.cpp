#include "crm/ui/CrmListenMenu.h"
#include "core/Messages.h"
#include "core/db/Dataset.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/TFrameMail.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "crm/ui/TcrmVorgangEditForm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidgetAction>

namespace domv {

namespace {

constexpr int kSeparator = 0;

// The kind of the rows of a table page.
int artDerSeite(int seite)
{
    switch (seite) {
    case TcrmFormMain::Aufgaben: return CrmVars::Aufgabe;
    case TcrmFormMain::Anrufe: return CrmVars::Anruf;
    case TcrmFormMain::Vorgang: return CrmVars::Vorgang;
    default: return 0;
    }
}

}

CrmListenMenu& CrmListenMenu::instanz()
{
    static QPointer<CrmListenMenu> menu;
    if (!menu)
        menu = new CrmListenMenu;
    return *menu;
}

CrmListenMenu::CrmListenMenu()
{
    setObjectName(QStringLiteral("dxRibbonPopupMenuEditDelNeu"));
    const auto befehl = [this](const char* name, const QString& text) {
        QAction* a = addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    connect(befehl("dxBarButtonEditListe", QStringLiteral("Bearbeiten (Doppelklick)")), &QAction::triggered, this, [this] { bearbeiten(false); });
    QAction* del = befehl("dxBarButtonDel_aus_Liste", QStringLiteral("Löschen"));
    del->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(del, &QAction::triggered, this, &CrmListenMenu::loeschen);

    m_neu = addMenu(QStringLiteral("Neu"));
    m_neu->setObjectName(QStringLiteral("dxBarSubItemNeu"));
    const struct {
        int art;
        const char* name;
        const char* text;
        void (TcrmFormMain::*befehl)();
    } neu[] = {{CrmVars::Vorgang, "dxBarButtonPopupVorgangNeu", "Vorgang", &TcrmFormMain::dxBarButtonVorgangNeuClick},
               {CrmVars::Aufgabe, "dxBarButtonPopupAufgabeNeu", "Aufgabe", &TcrmFormMain::dxBarButtonNeueAufgabeClick},
               {CrmVars::Termin, "dxBarButtonPopupTerminNeu", "Termin", &TcrmFormMain::dxBarButtonAddTerminClick},
               {CrmVars::Anruf, "dxBarButtonPopupAnrufNeu", "Anruf", &TcrmFormMain::dxBarButtonAnrufNeuClick},
               {CrmVars::EMail, "dxBarButtonPopupEmailNeu", "E-Mail", &TcrmFormMain::dxBarButtonEMailNeuClick}};
    for (const auto& n : neu) {
        auto* a = new QAction(QString::fromLatin1(n.text), m_neu);
        a->setObjectName(QString::fromLatin1(n.name));
        connect(a, &QAction::triggered, this, [f = n.befehl] {
            if (TcrmFormMain* crm = TcrmFormMain::instanz())
                (crm->*f)();
        });
        m_neuAktionen.insert(n.art, a);
    }
    m_sepNeu = new QAction(m_neu);
    m_sepNeu->setObjectName(QStringLiteral("dxBarSeparatorNeu"));
    m_sepNeu->setSeparator(true);
    neuOrdnen({CrmVars::Vorgang, kSeparator, CrmVars::Aufgabe, CrmVars::Termin, CrmVars::Anruf, CrmVars::EMail});

    m_sepKopie = addSeparator();
    m_sepKopie->setObjectName(QStringLiteral("dxBarSeparator3"));
    connect(befehl("dxBarButtonKopieren", QStringLiteral("Kopieren (=Wiedervorlegen)")), &QAction::triggered, this, [this] { bearbeiten(true); });
    addSeparator();
    connect(befehl("dxBarButtonListeErledigtKennzeichnen", QStringLiteral("Als erledigt kennzeichnen")), &QAction::triggered, this,
            &CrmListenMenu::erledigt);
    connect(befehl("dxBarButtonPopupPrioritaet", QStringLiteral("Hohe Priorität setzen")), &QAction::triggered, this, &CrmListenMenu::prioritaet);
    m_sepUmwandeln = addSeparator();
    m_sepUmwandeln->setObjectName(QStringLiteral("dxBarSeparatorUmwandeln"));
    connect(befehl("dxBarButtonUmwandelnInTermin", QStringLiteral("Umwandeln in Termin")), &QAction::triggered, this,
            [this] { umwandeln(CrmVars::Termin); });
    connect(befehl("dxBarButtonUmwandelnInAufgabe", QStringLiteral("Umwandeln in Aufgabe")), &QAction::triggered, this,
            [this] { umwandeln(CrmVars::Aufgabe); });
    m_sepKategorie = addSeparator();
    m_sepKategorie->setObjectName(QStringLiteral("dxBarSeparatorKategorie"));

    auto* kat = new QWidget(this);
    auto* kl = new QHBoxLayout(kat);
    kl->setContentsMargins(8, 2, 8, 2);
    kl->addWidget(new QLabel(QStringLiteral("Kategorie:"), kat));
    m_kategorien = new QComboBox(kat);
    m_kategorien->setObjectName(QStringLiteral("dxBarImageComboKategorie"));
    m_kategorien->setToolTip(QStringLiteral("Kategorie zuordnen"));
    kl->addWidget(m_kategorien, 1);
    auto* wa = new QWidgetAction(this);
    wa->setObjectName(QStringLiteral("dxBarImageComboKategorieAktion"));
    wa->setDefaultWidget(kat);
    addAction(wa);
    m_kategorieAktion = wa;
    connect(m_kategorien, &QComboBox::activated, this, &CrmListenMenu::kategorieGewaehlt);

    connect(this, &QMenu::aboutToShow, this, &CrmListenMenu::vorbereiten);
}

void CrmListenMenu::anhaengen(QAbstractItemView* ansicht, std::function<CrmListe()> eigeneListe)
{
    ansicht->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ansicht, &QWidget::customContextMenuRequested, ansicht, [ansicht, eigeneListe](const QPoint& p) {
        CrmListenMenu& m = instanz();
        m.m_eigeneListe = eigeneListe;
        m.exec(ansicht->viewport()->mapToGlobal(p));
        m.m_eigeneListe = {};
    });
}

QAction* CrmListenMenu::aktion(const QString& name) const
{
    return findChild<QAction*>(name);
}

QStringList CrmListenMenu::neuReihenfolge() const
{
    QStringList r;
    for (QAction* a : m_neu->actions())
        r << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return r;
}

void CrmListenMenu::neuOrdnen(const QList<int>& arten)
{
    for (QAction* a : m_neu->actions())
        m_neu->removeAction(a);
    for (int art : arten)
        m_neu->addAction(art == kSeparator ? m_sepNeu : m_neuAktionen.value(art));
}

CrmListenMenu::Ziel CrmListenMenu::ziel() const
{
    Ziel z;
    if (m_eigeneListe) {
        z.liste = m_eigeneListe();
        z.art = z.liste.gueltig() ? (z.liste.tabelle ? Art::Tabelle : Art::Union) : Art::Keine;
        return z;
    }
    if (crmVars().VorgangEditOffen) {
        if (TcrmVorgangEditForm* v = TcrmVorgangEditForm::offen()) {
            z.art = Art::VorgangEditor;
            z.liste = v->crmListe();
        }
        return z;
    }
    TcrmFormMain* crm = TcrmFormMain::instanz();
    if (!crm)
        return z;
    z.seite = crm->aktiveSeite();
    z.frame = crm->seitenFrame(z.seite);
    switch (z.seite) {
    case TcrmFormMain::Ueberblick:
        if (TcrmFrameUeberblick* u = crm->ueberblick()) {
            z.art = Art::Union;
            z.liste = u->crmListe();
        }
        break;
    case TcrmFormMain::EMail:
        if (auto* mail = qobject_cast<TFrameMail*>(z.frame)) {
            z.art = Art::Union;
            z.liste = mail->crmListe();
        }
        break;
    case TcrmFormMain::Termine:
        break; // the appointments page brings its side list with it
    default: {
        const TcrmFormMain::SeitenListe& s = TcrmFormMain::registrierteSeitenListe(z.seite);
        if (z.frame && s.tabelle) {
            z.art = Art::Tabelle;
            z.liste.ds = s.tabelle(z.frame);
            z.liste.tabelle = true;
        }
        break;
    }
    }
    return z;
}

void CrmListenMenu::vorbereiten()
{
    m_fuellen = true;
    m_neuAktionen.value(CrmVars::Vorgang)->setVisible(true);
    m_sepNeu->setVisible(true);
    const Ziel z = ziel();
    int zeile = -1;
    if (z.liste.ds && z.liste.ds->isOpen() && !z.liste.ds->isEmpty())
        zeile = z.art == Art::Tabelle ? z.liste.ds->currentRow() : z.liste.zeile();
    const auto feld = [&](const char* f) {
        const QString n = QString::fromLatin1(f);
        return zeile >= 0 && z.liste.ds->hasField(n) ? z.liste.ds->value(zeile, n).toInt() : 0;
    };
    const int typ = z.art == Art::Tabelle ? artDerSeite(z.seite) : feld("TYP");
    const int status = feld("STATUS");
    const int prio = feld("PRIORITAET");

    bool kopie = true, kategorie = false;
    if (z.art == Art::VorgangEditor) {
        m_neuAktionen.value(CrmVars::Vorgang)->setVisible(false);
        m_sepNeu->setVisible(false);
        kopie = false;
    } else {
        switch (z.seite) {
        case TcrmFormMain::Ueberblick:
            neuOrdnen({CrmVars::Vorgang, kSeparator, CrmVars::Aufgabe, CrmVars::Termin, CrmVars::Anruf, CrmVars::EMail});
            kopie = typ == CrmVars::Aufgabe || typ == CrmVars::Termin || typ == CrmVars::Vorgang;
            kategorie = typ != CrmVars::Termin;
            break;
        case TcrmFormMain::Aufgaben:
            neuOrdnen({CrmVars::Aufgabe, kSeparator, CrmVars::Vorgang, CrmVars::Termin, CrmVars::Anruf, CrmVars::EMail});
            kategorie = true;
            break;
        case TcrmFormMain::Anrufe:
            neuOrdnen({CrmVars::Anruf, kSeparator, CrmVars::Vorgang, CrmVars::Aufgabe, CrmVars::Termin, CrmVars::EMail});
            kopie = false;
            break;
        case TcrmFormMain::Vorgang:
            neuOrdnen({CrmVars::Vorgang, kSeparator, CrmVars::Aufgabe, CrmVars::Termin, CrmVars::Anruf, CrmVars::EMail});
            break;
        case TcrmFormMain::EMail:
            kopie = false;
            break;
        default: // "Termine" and a window's own list
            break;
        }
    }
    aktion(QStringLiteral("dxBarButtonKopieren"))->setVisible(kopie);
    m_sepKopie->setVisible(kopie);
    m_kategorieAktion->setVisible(kategorie);
    m_sepKategorie->setVisible(kategorie);
    if (kategorie) {
        m_kategorien->clear();
        for (const CrmVars::Kategorie& k : crmVars().CRMKategorien)
            m_kategorien->addItem(k.BEZEICHNUNG, k.ID);
        m_kategorien->setCurrentIndex(m_kategorien->findData(feld("KATEGORIE_ID")));
    }
    aktion(QStringLiteral("dxBarButtonListeErledigtKennzeichnen"))
        ->setText(status != CrmVars::kErledigt ? QStringLiteral("Als erledigt kennzeichnen") : QStringLiteral("Als unerledigt kennzeichnen"));
    QAction* p = aktion(QStringLiteral("dxBarButtonPopupPrioritaet"));
    p->setEnabled(status != CrmVars::kErledigt);
    p->setText(prio != 0 ? QStringLiteral("Normale Priorität setzen") : QStringLiteral("Hohe Priorität setzen"));
    const bool umw = z.art != Art::VorgangEditor && !m_eigeneListe && z.seite == TcrmFormMain::Anrufe;
    m_sepUmwandeln->setVisible(umw);
    aktion(QStringLiteral("dxBarButtonUmwandelnInTermin"))->setVisible(umw);
    aktion(QStringLiteral("dxBarButtonUmwandelnInAufgabe"))->setVisible(umw);
    m_fuellen = false;
}

void CrmListenMenu::bearbeiten(bool kopie)
{
    const Ziel z = ziel();
    if (z.art == Art::Union || z.art == Art::VorgangEditor) {
        CrmListenAktionen::OpenCRMEntry(z.liste, kopie, parentWidget());
        return;
    }
    if (z.art != Art::Tabelle)
        return;
    const TcrmFormMain::SeitenListe& s = TcrmFormMain::registrierteSeitenListe(z.seite);
    const int typ = artDerSeite(z.seite);
    if (kopie && (typ == CrmVars::Aufgabe || typ == CrmVars::Vorgang) && CrmListenAktionen::DatensatzKopieren(*z.liste.ds, typ) < 0)
        return;
    if (s.bearbeiten)
        s.bearbeiten(z.frame);
}

void CrmListenMenu::loeschen()
{
    const Ziel z = ziel();
    if (z.art == Art::Union || z.art == Art::VorgangEditor) {
        CrmListenAktionen::ListeEintragLoeschen(z.liste);
    } else if (z.art == Art::Tabelle) {
        const TcrmFormMain::SeitenListe& s = TcrmFormMain::registrierteSeitenListe(z.seite);
        if (s.loeschen)
            s.loeschen(z.frame);
    }
}

void CrmListenMenu::erledigt()
{
    const Ziel z = ziel();
    if (z.art == Art::Tabelle)
        CrmListenAktionen::DatensatzErledigtUmschalten(*z.liste.ds);
    else if (z.art != Art::Keine)
        CrmListenAktionen::ListeErledigtUmschalten(z.liste);
}

void CrmListenMenu::prioritaet()
{
    const Ziel z = ziel();
    if (z.art == Art::Tabelle)
        CrmListenAktionen::DatensatzPrioritaetUmschalten(*z.liste.ds);
    else if (z.art != Art::Keine)
        CrmListenAktionen::ListePrioritaetUmschalten(
            z.liste, aktion(QStringLiteral("dxBarButtonPopupPrioritaet"))->text().contains(QLatin1String("Hohe")) ? 1 : 0);
}

void CrmListenMenu::kategorieGewaehlt(int index)
{
    TcrmFormMain* crm = TcrmFormMain::instanz();
    if (m_fuellen || index < 0 || !crm || !crm->ListenBereit)
        return;
    const int kat = m_kategorien->itemData(index).toInt();
    const Ziel z = ziel();
    close();
    if (z.art == Art::Union && z.seite == TcrmFormMain::Ueberblick)
        CrmListenAktionen::ListeKategorieSetzen(z.liste, kat);
    else if (z.art == Art::Tabelle && z.seite == TcrmFormMain::Aufgaben)
        CrmListenAktionen::DatensatzKategorieSetzen(*z.liste.ds, kat);
}

void CrmListenMenu::umwandeln(int art)
{
    const Ziel z = ziel();
    if (z.seite != TcrmFormMain::Anrufe || !z.frame)
        return;
    const TcrmFormMain::SeitenListe& s = TcrmFormMain::registrierteSeitenListe(z.seite);
    if (s.umwandeln)
        s.umwandeln(z.frame, art);
}

}
