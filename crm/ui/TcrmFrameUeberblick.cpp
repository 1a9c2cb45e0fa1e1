#include "crm/ui/TcrmFrameUeberblick.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/GridSetupMenu.h"
#include "crm/ui/CrmFilterSeite.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListenMenu.h"
#include "crm/ui/CrmListenSpalten.h"
#include "core/ui/GruppierteListe.h"
#include "crm/CrmSeitenEinstellungen.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/TcrmFormMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

namespace {

using Z = CrmUeberblick::Zaehlung;

// The band colours of the count columns.
class BandDelegate : public QStyledItemDelegate {
public:
    BandDelegate(Dataset& ds, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_ds(ds)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        const QString feld = m_ds.fieldNames().value(i.column());
        if (feld == QLatin1String("ANZ_ROT"))
            o->backgroundBrush = QColor(255, 231, 231);
        else if (feld == QLatin1String("ANZ_GELB"))
            o->backgroundBrush = QColor(255, 255, 225);
        else if (feld == QLatin1String("ANZ_GRUEN"))
            o->backgroundBrush = QColor(192, 220, 192);
        else if (feld == QLatin1String("BEZ")) {
            o->font.setUnderline(true);
            o->palette.setColor(QPalette::Text, o->palette.color(QPalette::Link));
            if (m_ds.value(i.row(), QStringLiteral("ISSUM")).toInt() == 1)
                o->font.setBold(true);
        }
        if (feld != QLatin1String("BEZ"))
            o->displayAlignment = Qt::AlignCenter;
    }

private:
    Dataset& m_ds;
};

QString zahlText(Dataset&, int, const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

CrmFilterSeite::Aufbau detailAufbau()
{
    CrmFilterSeite::Aufbau a;
    a.laufendText = QStringLiteral("Vorgänge:");
    a.mitLetzten20 = false;
    a.ersteKategorieFiltert = true;
    a.hausLoeschtPerson = false;
    return a;
}

}

// "Detail": the filter column, the filter bar and the command bar of the list
// pages, with the overview's activity list.
class UeberblickDetail : public CrmFilterSeite {
public:
    UeberblickDetail(TcrmFrameUeberblick& frame, TcrmFormMain& crm, Database& db, QWidget* parent)
        : CrmFilterSeite(crm, db, 0, detailAufbau(), parent)
        , m_frame(frame)
    {
    }
    void RefreshListe(int typ, int id) override { m_frame.RefreshListe(typ, id); }
    using CrmFilterSeite::befehl;
    using CrmFilterSeite::ersteZeile;
    using CrmFilterSeite::spaltenBreiten;
    using CrmFilterSeite::filterAuswahlWiederherstellen;
    using CrmFilterSeite::groessenLesen;
    using CrmFilterSeite::groessenSetzen;
    using CrmFilterSeite::kategorienAbgleichen;
    using CrmFilterSeite::listeBauen;
    using CrmFilterSeite::listenStil;
    using CrmFilterSeite::vorgangBetreffeLaden;
    using CrmFilterSeite::werkzeug;
    using CrmFilterSeite::m_baum;
    using CrmFilterSeite::m_eingerichtet;
    using CrmFilterSeite::m_gl;

protected:
    void andereSeitenMarkieren() override
    {
        // The tasks and cases pages use the same filters.
        crmVars().AufgabenNeuLaden = true;
        crmVars().VorgaengeNeuLaden = true;
    }
    void listeUmbauen() override
    {
        const auto [id, typ] = m_frame.fokus();
        m_gl->setGruppiert(m_gruppieren->isChecked());
        m_gl->neuAufbauen();
        m_frame.anzeigen(id, typ, -1);
    }

private:
    TcrmFrameUeberblick& m_frame;
};

TcrmFrameUeberblick::TcrmFrameUeberblick(TcrmFormMain& crm, Database& db, QWidget* parent)
    : QWidget(parent)
    , m_crm(crm)
    , m_db(db)
    , m_liste(db, QStringLiteral("IBQueryListeDetail"))
{
    setObjectName(QStringLiteral("crmFrameUeberblick"));
    // The icon columns of the activity list.
    if (crm_DM)
        crm_DM->ListenSpaltenRechnen(m_liste, QStringLiteral("DATUM"));
    const char* namen[] = {"IBQueryGesO", "IBQueryGesM", "IBQueryGesF"};
    for (int n = 0; n < 3; ++n) {
        m_zaehlungen[n] = std::make_unique<Dataset>(db, QString::fromLatin1(namen[n]));
        m_zaehlungen[n]->addCalculatedField(QStringLiteral("BEZ"));
        for (const char* f : {"ANZ_ROT", "ANZ_GELB", "ANZ_GRUEN", "ANZ_VORGAENGE"})
            m_zaehlungen[n]->setTextHandler(QString::fromLatin1(f), zahlText);
    }
    m_zaehlungen[0]->setTextHandler(QStringLiteral("ID"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() || !v.isValid() || v.toInt() <= 0 ? QString() : QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0'));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControlueberblick"));
    layout->addWidget(m_seiten);

    // ---- "Gesamt" ----
    auto* gesamt = new QWidget(m_seiten);
    gesamt->setObjectName(QStringLiteral("cxTabSheetGesamt"));
    auto* gl = new QVBoxLayout(gesamt);
    auto* kopf = new QHBoxLayout;
    m_datum = new QLabel(gesamt);
    m_datum->setObjectName(QStringLiteral("cxLabelDatum"));
    QFont f = m_datum->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_datum->setFont(f);
    kopf->addWidget(m_datum, 1);
    auto* aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"), gesamt);
    aktualisieren->setObjectName(QStringLiteral("cxButtonAktualisieren"));
    connect(aktualisieren, &QPushButton::clicked, this, &TcrmFrameUeberblick::RefreshBaum);
    kopf->addWidget(aktualisieren);
    gl->addLayout(kopf);
    const char* titel[] = {"Objekte", "Mitarbeiter", "Firmen"};
    const char* grids[] = {"cxGridObjekteGes", "cxGridMitarbeiterGes", "cxGridGesF"};
    auto* unten = new QHBoxLayout;
    for (int n = 0; n < 3; ++n) {
        auto* box = new QVBoxLayout;
        auto* beschriftung = new QHBoxLayout;
        auto* t = new QLabel(QString::fromLatin1(titel[n]), gesamt);
        t->setFont(f);
        beschriftung->addWidget(t, 1);
        beschriftung->addWidget(new QLabel(QStringLiteral("Aufgaben"), gesamt));
        beschriftung->addWidget(new QLabel(QStringLiteral("Vorgänge"), gesamt));
        box->addLayout(beschriftung);
        auto* v = new QTableView(gesamt);
        v->setObjectName(QString::fromLatin1(grids[n]));
        v->setModel(m_zaehlungen[n].get());
        v->setItemDelegate(new BandDelegate(*m_zaehlungen[n], v));
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setShowGrid(false);
        v->viewport()->setCursor(Qt::PointingHandCursor);
        connect(v, &QTableView::clicked, this, [this, n](const QModelIndex& i) { zaehlungGeklickt(n, i.row()); });
        box->addWidget(v);
        m_gesamt[n] = v;
        if (n == 0)
            gl->addLayout(box, 6);
        else
            unten->addLayout(box);
    }
    gl->addLayout(unten, 4);
    m_seiten->addTab(gesamt, QStringLiteral("Gesamt"));

    // ---- "Detail" ----
    m_detail = new UeberblickDetail(*this, crm, db, m_seiten);
    m_detail->setObjectName(QStringLiteral("cxTabSheetDetail"));
    QToolBar* werkzeug = m_detail->werkzeug();
    werkzeug->setObjectName(QStringLiteral("dxBarUeberblickAktivitaet"));
    werkzeug->addWidget(new QLabel(QStringLiteral("Aktivität: "), werkzeug));
    connect(m_detail->befehl("dxBarButtonPoupBearbeiten", QStringLiteral("&Bearbeiten"), QStringLiteral("Bearbeiten (Doppelklick oder Alt+B)")),
            &QAction::triggered, this, [this] { CrmListenAktionen::OpenCRMEntry(crmListe(), false, this); });
    QAction* loeschen = m_detail->befehl("dxBarButtonPoupLoeschen", QStringLiteral("&Löschen"));
    loeschen->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    connect(loeschen, &QAction::triggered, this, &TcrmFrameUeberblick::EintragLoeschen);
    werkzeug->addSeparator();
    werkzeug->addWidget(new QLabel(QStringLiteral("Neu:"), werkzeug));
    const struct {
        const char* text;
        void (TcrmFormMain::*befehl)();
    } neu[] = {{"Vorgang", &TcrmFormMain::dxBarButtonVorgangNeuClick}, {"Aufgabe", &TcrmFormMain::dxBarButtonNeueAufgabeClick},
               {"Termin", &TcrmFormMain::dxBarButtonAddTerminClick},   {"Anruf", &TcrmFormMain::dxBarButtonAnrufNeuClick},
               {"E-Mail", &TcrmFormMain::dxBarButtonEMailNeuClick}};
    for (const auto& n : neu)
        connect(werkzeug->addAction(QString::fromLatin1(n.text)), &QAction::triggered, &m_crm, n.befehl);

    // Every kind in one list: the kind's text and the category too.
    CrmListenSymbole::Felder spalten;
    spalten.datum = QStringLiteral("DATUM");
    spalten.mitarbeiter = QStringLiteral("MITARBEITER");
    spalten.firmen = QStringLiteral("FIRMEN");
    spalten.art = true;
    spalten.dazu = {{QStringLiteral("KATEGORIE_ID"), QStringLiteral("Kategorie")}};
    m_detail->listeBauen(m_liste, CrmListenSymbole::listenSpalten(spalten), spalten.datum, QStringLiteral("cxGridUeberblickDetail"), true);
    m_baum = m_detail->m_baum;
    m_gl = m_detail->m_gl;
    m_gl->zellText = [this](int zeile, const QString& feld) { return zellText(zeile, feld); };
    m_gl->zellStil = [this](int zeile, const QString& feld, int rolle) { return zellStil(zeile, feld, rolle); };
    m_baum->setAlternatingRowColors(true);
    m_seiten->addTab(m_detail, QStringLiteral("Detail"));
    m_seiten->setCurrentIndex(1);
    // Items come and go while "Detail" is in front, from this window and others:
    // "Gesamt" counts anew each time it is opened.
    connect(m_seiten, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == 0)
            RefreshBaum();
    });

    // "Gruppieren" of the grid popup and the check box go together.
    AktGruppierteListe = m_gl;
    connect(m_gl, &GruppierteListe::gruppierungGeaendert, m_detail->gruppieren(), &QCheckBox::setChecked);
    connect(m_baum, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (m_gl->zeile(i) >= 0)
            CrmListenAktionen::OpenCRMEntry(crmListe(), false, this);
    });
    CrmListenMenu::anhaengen(m_baum);
}

TcrmFrameUeberblick::~TcrmFrameUeberblick() = default;

QListWidget* TcrmFrameUeberblick::filterListe(int n) const
{
    return m_detail->filterListe(n);
}

int TcrmFrameUeberblick::spalte(const QString& feld) const
{
    return m_detail->spalte(feld);
}

QCheckBox* TcrmFrameUeberblick::gruppieren() const { return m_detail->gruppieren(); }
QCheckBox* TcrmFrameUeberblick::laufende() const { return m_detail->laufende(); }
QCheckBox* TcrmFrameUeberblick::erledigte() const { return m_detail->erledigte(); }
QCheckBox* TcrmFrameUeberblick::kategorie() const { return m_detail->kategorie(); }
QCheckBox* TcrmFrameUeberblick::zeitraum() const { return m_detail->zeitraum(); }

void TcrmFrameUeberblick::einrichten()
{
    const bool bereit = m_crm.ListenBereit;
    m_crm.ListenBereit = false;
    const QLocale de;
    m_datum->setText(de.toString(QDate::currentDate(), QStringLiteral("dddd, d. MMMM yyyy")));
    const CrmSeitenEinstellungen e = CrmSeitenEinstellungen::lesen(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")));
    m_detail->einrichten(e.ueberblickErlUnerl);
    m_detail->gruppieren()->setChecked(e.ueberblickGruppieren);
    m_detail->groessenSetzen(e.splitterUeberblick, e.ueberblickObjekteHoehe, e.ueberblickMitarbeiterHoehe);
    m_detail->m_eingerichtet = true;
    m_crm.ListenBereit = bereit;
}

void TcrmFrameUeberblick::einstellungenSpeichern()
{
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    // Sizes of a page never laid out stay as they were.
    CrmSeitenEinstellungen e = CrmSeitenEinstellungen::lesen(ini);
    e.ueberblickErlUnerl = m_detail->laufendWert();
    e.ueberblickGruppieren = m_detail->gruppieren()->isChecked();
    m_detail->groessenLesen(e.splitterUeberblick, e.ueberblickObjekteHoehe, e.ueberblickMitarbeiterHoehe);
    e.ueberblickSchreiben(ini);
}

void TcrmFrameUeberblick::RefreshBaum()
{
    if (!m_crm.ListenBereit)
        return;
    const CrmVars& v = crmVars();
    const Z arten[] = {Z::Objekte, Z::Mitarbeiter, Z::Firmen};
    for (int n = 0; n < 3; ++n) {
        Dataset& ds = *m_zaehlungen[n];
        if (ds.isOpen()) {
            // The thresholds stay those of the first opening.
            ds.close();
        } else {
            ds.setSelectSql(CrmUeberblick::zaehlungSql(arten[n], m_crm.ObjSort()));
            const SqlParams p = CrmUeberblick::zaehlungParams(arten[n], v.DatumRot.date(), v.DatumGelb.date(), v.DatumGruen.date(),
                                                             Vars->AktMitarbeiterID);
            for (auto it = p.begin(); it != p.end(); ++it)
                ds.setParam(it.key(), it.value());
        }
        ds.open();
        CrmUeberblick::bezeichnungenSetzen(ds, arten[n], m_crm.ObjSort());
        QTableView* view = m_gesamt[n];
        for (int c = 0; c < ds.columnCount(); ++c) {
            const QString f = ds.fieldNames().value(c);
            const bool sichtbar = f == QLatin1String("BEZ") || f.startsWith(QLatin1String("ANZ_")) || (n == 0 && f == QLatin1String("ID"));
            view->setColumnHidden(c, !sichtbar);
        }
        const int bez = ds.fieldIndex(QStringLiteral("BEZ"));
        if (bez >= 0) {
            // Number first, then the description, then the counts.
            view->horizontalHeader()->moveSection(view->horizontalHeader()->visualIndex(bez), n == 0 ? 1 : 0);
            view->horizontalHeader()->setSectionResizeMode(bez, QHeaderView::Stretch);
        }
    }
    crmVars().UeberblickNeuLaden = false;
}

void TcrmFrameUeberblick::zaehlungenAktualisieren()
{
    if (m_seiten->currentIndex() == 0)
        RefreshBaum();
}

void TcrmFrameUeberblick::zaehlungGeklickt(int liste, int zeile)
{
    Dataset& ds = *m_zaehlungen[liste];
    if (zeile < 0 || zeile >= ds.recordCount())
        return;
    m_crm.ListenBereit = false;
    m_seiten->setCurrentIndex(1);
    m_detail->laufende()->setChecked(true);
    m_detail->erledigte()->setChecked(false);
    m_detail->kategorie()->setChecked(false);
    m_detail->zeitraum()->setChecked(false);
    m_crm.setSuchText(QString());
    const QVariant id = ds.value(zeile, QStringLiteral("ID"));
    const int wert = id.isNull() || ds.value(zeile, QStringLiteral("ISSUM")).toInt() == 2 ? -1 : id.toInt();
    CrmVars& v = crmVars();
    (liste == 0 ? v.CRMFilterONR : liste == 1 ? v.CRMFilterMitarbeiterID : v.CRMFilterFirmaKNR) = wert;
    m_crm.ListenBereit = true;
    RefreshListe(-1, -1);
}

void TcrmFrameUeberblick::zeigeDetail()
{
    m_seiten->setCurrentIndex(1);
}

void TcrmFrameUeberblick::zeigeGesamt()
{
    m_seiten->setCurrentIndex(0);
}

CrmUeberblick::Filter TcrmFrameUeberblick::filter() const
{
    const CrmListenAbfragen::Filter l = m_detail->filter();
    CrmUeberblick::Filter f;
    f.onr = l.onr;
    f.mitarbeiterId = l.mitarbeiterId;
    f.firmaKnr = l.firmaKnr;
    f.status = l.laufend;
    f.kategorieAktiv = l.kategorieAktiv;
    f.kategorieId = l.kategorieId;
    f.zeitraumAktiv = l.zeitraumAktiv;
    f.zeitraum = l.zeitraum;
    f.monat = l.monat;
    f.jahr = l.jahr;
    f.suche = l.suche;
    f.tageGruen = l.tageGruen;
    return f;
}

std::pair<int, int> TcrmFrameUeberblick::fokus() const
{
    const int z = m_gl->zeile(m_baum->currentIndex());
    if (z < 0)
        return {0, 0};
    return {m_liste.value(z, QStringLiteral("ID")).toInt(), m_liste.value(z, QStringLiteral("TYP")).toInt()};
}

bool TcrmFrameUeberblick::fokusSetzen(int id, int typ)
{
    // The entry may lie in the rows still to come.
    if (m_liste.isFetching() && !m_gl->suchen(QStringLiteral("ID;TYP"), {id, typ}).isValid())
        m_liste.locate(QStringLiteral("ID;TYP"), QVariantList{id, typ});
    const QModelIndex i = m_gl->suchen(QStringLiteral("ID;TYP"), {id, typ});
    if (!i.isValid())
        return false;
    m_baum->setCurrentIndex(i);
    m_baum->scrollTo(i);
    return true;
}

QStringList TcrmFrameUeberblick::gruppen() const
{
    return m_gl->gruppenTexte();
}

CrmListe TcrmFrameUeberblick::crmListe()
{
    CrmListe l;
    l.ds = &m_liste;
    l.ansicht = m_baum;
    l.gruppen = m_gl;
    l.neuLaden = [this](int typ, int id, int zeile) {
        RefreshListe(typ, id, zeile);
        zaehlungenAktualisieren();
    };
    return l;
}

void TcrmFrameUeberblick::RefreshListe(int typ, int id, int zeile)
{
    if (!m_crm.ListenBereit)
        return;
    const CrmListeNeuAufbau aufbau;
    int focusId = id, focusTyp = typ, focusZeile = id == -1 ? -1 : zeile;
    if (id == -1 && m_liste.isOpen()) {
        std::tie(focusId, focusTyp) = fokus();
        focusZeile = m_gl->zeile(m_baum->currentIndex());
    }
    m_liste.close();
    m_liste.clearParams();
    m_detail->kategorienAbgleichen();
    const CrmUeberblick::Abfrage a = CrmUeberblick::detailAbfrage(filter());
    m_liste.setSelectSql(a.sql);
    for (auto it = a.params.begin(); it != a.params.end(); ++it)
        m_liste.setParam(it.key(), it.value());
    m_detail->vorgangBetreffeLaden(QStringLiteral("select ID, BETREFF from VORGANG where ISVORLAGE = 0 or ID = -1"));
    // Tasks, calls, mails and appointments pile up over the years: the first
    // screen shows at once, the rest joins the groups on the event loop.
    m_liste.setFetchInPages(kErsteZeilen);
    m_liste.open();
    m_gl->setGruppiert(m_detail->gruppieren()->isChecked());
    m_gl->gruppierenNach(QStringLiteral("VORGANG_ID"));
    // The filter lists show the filters in force.
    m_detail->filterAuswahlWiederherstellen();
    anzeigen(focusId, focusTyp, focusZeile);
}

QString TcrmFrameUeberblick::zellText(int zeile, const QString& feld) const
{
    if (CrmListenSymbole::istSymbol(feld))
        return {};
    if (feld == QLatin1String("ANZ_DOC")) {
        const int n = m_liste.value(zeile, feld).toInt();
        return n > 0 ? QString::number(n) : QString();
    }
    if (feld == QLatin1String("DATUM")) {
        const QVariant d = m_liste.value(zeile, feld);
        return d.isNull() ? QString() : CrmVars::CRMDateText(d.toDateTime());
    }
    if (feld == QLatin1String("TYP")) {
        switch (m_liste.value(zeile, feld).toInt()) {
        case CrmVars::Aufgabe: return QStringLiteral(" Aufgabe");
        case CrmVars::Anruf: return QStringLiteral(" Anruf");
        case CrmVars::EMail: return QStringLiteral(" E-Mail");
        case CrmVars::Termin: return QStringLiteral(" Termin");
        case CrmVars::Vorgang: return QStringLiteral(" Vorgang");
        default: return {};
        }
    }
    if (feld == QLatin1String("MITARBEITER") || feld == QLatin1String("FIRMEN")) {
        if (!crm_DM)
            return {};
        const bool mitarbeiter = feld == QLatin1String("MITARBEITER");
        QVariantList ids;
        for (int n = 1; n <= (mitarbeiter ? 12 : 5); ++n)
            ids << m_liste.value(zeile, (mitarbeiter ? QStringLiteral("IDM%1") : QStringLiteral("IDF%1")).arg(n));
        return mitarbeiter ? crm_DM->MitarbeiterText(ids) : crm_DM->FirmenText(ids);
    }
    if (feld == QLatin1String("KATEGORIE_ID"))
        return crmVars().KategorieBezeichnung(m_liste.value(zeile, feld).toInt());
    return m_liste.value(zeile, feld).toString();
}

QVariant TcrmFrameUeberblick::zellStil(int zeile, const QString& feld, int rolle) const
{
    return UeberblickDetail::listenStil(m_liste, zeile, feld, QStringLiteral("DATUM"), rolle, m_baum->font(),
                                        {QStringLiteral("TYP"), QStringLiteral("KATEGORIE_ID")});
}

void TcrmFrameUeberblick::anzeigen(int focusId, int focusTyp, int focusZeile)
{
    m_gl->zeigenIn(m_baum);
    m_detail->spaltenBreiten(QStringLiteral("DATUM"));

    // The remembered row, else the row at the same place, else the first item.
    bool gefunden = focusId > 0 && fokusSetzen(focusId, focusTyp);
    while (!gefunden && m_liste.isFetching() && focusZeile >= m_liste.recordCount())
        m_liste.fetchMore({});
    if (!gefunden && focusZeile >= 0 && focusZeile < m_liste.recordCount()) {
        m_baum->setCurrentIndex(m_gl->indexVonZeile(focusZeile));
        gefunden = true;
    }
    if (!gefunden)
        m_baum->setCurrentIndex(m_detail->ersteZeile());
    if (m_crm.isVisible() && m_crm.aktiveSeite() == TcrmFormMain::Ueberblick && m_seiten->currentIndex() == 1)
        m_baum->setFocus();
}

void TcrmFrameUeberblick::EintragLoeschen()
{
    CrmListenAktionen::ListeEintragLoeschen(crmListe());
}

}
