#include "crm/ui/TcrmFrameUeberblick.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/GridSetupMenu.h"
#include "crm/ui/CrmFilterSeite.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListenMenu.h"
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

constexpr int kRolleTag = Qt::UserRole + 3;

QColor farbeAusBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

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

}

TcrmFrameUeberblick::TcrmFrameUeberblick(TcrmFormMain& crm, Database& db, QWidget* parent)
    : QWidget(parent)
    , m_crm(crm)
    , m_db(db)
    , m_liste(db, QStringLiteral("IBQueryListeDetail"))
{
    setObjectName(QStringLiteral("crmFrameUeberblick"));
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
    auto* detail = new QWidget(m_seiten);
    detail->setObjectName(QStringLiteral("cxTabSheetDetail"));
    auto* dl = new QHBoxLayout(detail);
    auto* split = new QSplitter(detail);
    split->setObjectName(QStringLiteral("cxSplitterUeberblickBaum"));
    m_split = split;
    auto* filterSpalte = new QWidget(split);
    auto* fl = new QVBoxLayout(filterSpalte);
    fl->setContentsMargins(0, 0, 0, 0);
    m_listenSplit = new QSplitter(Qt::Vertical, filterSpalte);
    m_listenSplit->setObjectName(QStringLiteral("cxSplitterUeberblickListen"));
    fl->addWidget(m_listenSplit, 1);
    const char* listen[] = {"cxCheckListBoxO", "cxCheckListBoxM", "cxCheckListBoxF"};
    const char* listenTitel[] = {"Objekte: [alle]", "Mitarbeiter:", "Firmen:"};
    for (int n = 0; n < 3; ++n) {
        auto* box = new QWidget(m_listenSplit);
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        m_filterTitel[n] = new QLabel(QString::fromLatin1(listenTitel[n]), box);
        bl->addWidget(m_filterTitel[n]);
        m_filter[n] = new QListWidget(box);
        m_filter[n]->setObjectName(QString::fromLatin1(listen[n]));
        connect(m_filter[n], &QListWidget::itemClicked, this, [this, n] { filterListeGeklickt(n); });
        bl->addWidget(m_filter[n], 1);
        m_listenSplit->addWidget(box);
        m_listenSplit->setStretchFactor(n, n == 0 ? 3 : 2);
    }
    auto* firmenKnoepfe = new QHBoxLayout;
    auto* plus = new QToolButton(filterSpalte);
    plus->setObjectName(QStringLiteral("cxButtonFirmaPlus"));
    plus->setText(QStringLiteral("+"));
    plus->setToolTip(QStringLiteral("Eine Firma zur Auswahl in die Liste hinzufügen"));
    connect(plus, &QToolButton::clicked, this, [this] {
        int knr = -1;
        QString name;
        if (!CrmFilterSeite::firmaWaehlen()(this, knr, name))
            return;
        const int pos = crmVars().FirmaFilterHinzufuegen(name, knr);
        CrmFilterSeite::firmenListeAbgleichen(m_filter[2]);
        m_filter[2]->setCurrentRow(pos);
        filterListeGeklickt(2);
    });
    auto* minus = new QToolButton(filterSpalte);
    minus->setObjectName(QStringLiteral("cxButtonFirmaMinus"));
    minus->setText(QStringLiteral("−"));
    minus->setToolTip(QStringLiteral("Eine Firma aus der Auswahlliste entfernen"));
    connect(minus, &QToolButton::clicked, this, [this] {
        const int zeile = m_filter[2]->currentRow();
        if (!crmVars().RemoveFilterItem(zeile))
            return;
        delete m_filter[2]->takeItem(zeile);
        m_filter[2]->setCurrentRow(0);
        filterListeGeklickt(2);
    });
    firmenKnoepfe->addWidget(plus);
    firmenKnoepfe->addWidget(minus);
    firmenKnoepfe->addStretch();
    fl->addLayout(firmenKnoepfe);

    auto* rechts = new QWidget(split);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    auto* werkzeug = new QToolBar(rechts);
    werkzeug->setObjectName(QStringLiteral("dxBarUeberblickAktivitaet"));
    werkzeug->addWidget(new QLabel(QStringLiteral("Aktivität: "), werkzeug));
    QAction* bearbeiten = werkzeug->addAction(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("dxBarButtonPoupBearbeiten"));
    bearbeiten->setToolTip(QStringLiteral("Bearbeiten (Doppelklick oder Alt+B)"));
    connect(bearbeiten, &QAction::triggered, this, [this] { CrmListenAktionen::OpenCRMEntry(crmListe(), false, this); });
    QAction* loeschen = werkzeug->addAction(QStringLiteral("&Löschen"));
    loeschen->setObjectName(QStringLiteral("dxBarButtonPoupLoeschen"));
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
    rl->addWidget(werkzeug);

    m_baum = new QTreeView(rechts);
    m_baum->setObjectName(QStringLiteral("cxGridUeberblickDetail"));
    m_gl = new GruppierteListe(this);
    m_gl->gruppenFarbe = QColor(0, 0, 128);
    m_gl->zellText = [this](int zeile, const QString& feld) { return zellText(zeile, feld); };
    m_gl->zellStil = [this](int zeile, const QString& feld, int rolle) { return zellStil(zeile, feld, rolle); };
    m_gl->gruppenText = [this](const QVariant& wert, int) {
        const int id = wert.isNull() ? -1 : wert.toInt();
        return CrmUeberblick::gruppenText(id, m_vorgangBetreffe.value(id));
    };
    m_gl->setQuelle(&m_liste, {{QStringLiteral("BETREFF"), QStringLiteral("Betreff")},
                               {QStringLiteral("TYP"), QStringLiteral("Art")},
                               {QStringLiteral("DATUM"), QStringLiteral("Datum")},
                               {QStringLiteral("OBJ_INFO"), QStringLiteral("Objekt")},
                               {QStringLiteral("MITARBEITER"), QStringLiteral("Mitarbeiter")},
                               {QStringLiteral("FIRMEN"), QStringLiteral("Firmen")},
                               {QStringLiteral("KATEGORIE_ID"), QStringLiteral("Kategorie")}});
    m_baum->setModel(m_gl);
    m_baum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_baum->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_baum->setAlternatingRowColors(true);
    m_baum->setUniformRowHeights(true);
    rl->addWidget(m_baum, 1);

    auto* filterLeiste = new QHBoxLayout;
    m_gruppieren = new QCheckBox(QStringLiteral("Gruppieren"), rechts);
    m_gruppieren->setObjectName(QStringLiteral("dxBarCheckGruppieren"));
    m_laufende = new QCheckBox(QStringLiteral("laufende"), rechts);
    m_laufende->setObjectName(QStringLiteral("cxCheckLaufende"));
    m_erledigte = new QCheckBox(QStringLiteral("erledigte"), rechts);
    m_erledigte->setObjectName(QStringLiteral("cxCheckErledigte"));
    m_kategorie = new QCheckBox(QStringLiteral("Kategorie"), rechts);
    m_kategorie->setObjectName(QStringLiteral("dxBarCheckKategorie"));
    m_kategorien = new QComboBox(rechts);
    m_kategorien->setObjectName(QStringLiteral("cxBarKategorie"));
    m_kategorien->setVisible(false);
    m_zeitraum = new QCheckBox(QStringLiteral("Zeitraum"), rechts);
    m_zeitraum->setObjectName(QStringLiteral("dxBarCheckZeitraum"));
    m_zeitraumWahl = new QComboBox(rechts);
    m_zeitraumWahl->setObjectName(QStringLiteral("cxBarZeitraum"));
    m_zeitraumWahl->addItems({QStringLiteral("Monat"), QStringLiteral("Jahr"), QStringLiteral("Letzten 7 Tage"),
                              QStringLiteral("Letzten 14 Tage"), QStringLiteral("Letzten 30 Tage")});
    m_monat = new QComboBox(rechts);
    m_monat->setObjectName(QStringLiteral("cxBarMonat"));
    m_jahr = new QComboBox(rechts);
    m_jahr->setObjectName(QStringLiteral("cxBarJahr"));
    m_monat->setVisible(false);
    m_jahr->setVisible(false);
    filterLeiste->addWidget(m_gruppieren);
    filterLeiste->addWidget(new QLabel(QStringLiteral("Vorgänge:"), rechts));
    filterLeiste->addWidget(m_laufende);
    filterLeiste->addWidget(m_erledigte);
    filterLeiste->addWidget(m_kategorie);
    filterLeiste->addWidget(m_kategorien);
    filterLeiste->addWidget(m_zeitraum);
    filterLeiste->addWidget(m_zeitraumWahl);
    filterLeiste->addWidget(m_monat);
    filterLeiste->addWidget(m_jahr);
    filterLeiste->addStretch();
    rl->addLayout(filterLeiste);
    split->addWidget(filterSpalte);
    split->addWidget(rechts);
    split->setStretchFactor(1, 1);
    dl->addWidget(split);
    m_seiten->addTab(detail, QStringLiteral("Detail"));
    m_seiten->setCurrentIndex(1);

    const auto neuLaden = [this] { RefreshListe(-1, -1); };
    connect(m_laufende, &QCheckBox::toggled, this, neuLaden);
    connect(m_erledigte, &QCheckBox::toggled, this, neuLaden);
    connect(m_monat, &QComboBox::currentIndexChanged, this, neuLaden);
    connect(m_jahr, &QComboBox::currentIndexChanged, this, neuLaden);
    connect(m_kategorie, &QCheckBox::toggled, this, [this, neuLaden](bool an) {
        m_kategorien->setVisible(an);
        neuLaden();
    });
    connect(m_kategorien, &QComboBox::activated, this, [this, neuLaden] {
        const bool bereit = m_crm.ListenBereit;
        m_crm.ListenBereit = false;
        m_kategorie->setChecked(true);
        m_crm.ListenBereit = bereit;
        neuLaden();
    });
    const auto zeitraumCombos = [this] {
        const bool an = m_zeitraum->isChecked();
        const int w = m_zeitraumWahl->currentIndex();
        m_monat->setVisible(an && w == CrmUeberblick::Monat);
        m_jahr->setVisible(an && (w == CrmUeberblick::Monat || w == CrmUeberblick::Jahr));
    };
    connect(m_zeitraum, &QCheckBox::toggled, this, [zeitraumCombos, neuLaden] {
        zeitraumCombos();
        neuLaden();
    });
    connect(m_zeitraumWahl, &QComboBox::activated, this, [this, zeitraumCombos, neuLaden] {
        const bool bereit = m_crm.ListenBereit;
        m_crm.ListenBereit = false;
        m_zeitraum->setChecked(true);
        m_crm.ListenBereit = bereit;
        zeitraumCombos();
        neuLaden();
    });
    // "Gruppieren" of the grid popup and the check box go together.
    AktGruppierteListe = m_gl;
    connect(m_gl, &GruppierteListe::gruppierungGeaendert, m_gruppieren, &QCheckBox::setChecked);
    connect(m_gruppieren, &QCheckBox::toggled, this, [this] {
        if (!m_crm.ListenBereit)
            return;
        const auto [id, typ] = fokus();
        m_gl->setGruppiert(m_gruppieren->isChecked());
        anzeigen(id, typ, -1);
        m_baum->setFocus();
    });
    connect(m_baum, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (m_gl->zeile(i) >= 0)
            CrmListenAktionen::OpenCRMEntry(crmListe(), false, this);
    });
    CrmListenMenu::anhaengen(m_baum);
}

TcrmFrameUeberblick::~TcrmFrameUeberblick() = default;

QListWidget* TcrmFrameUeberblick::filterListe(int n) const
{
    return m_filter[n];
}

void TcrmFrameUeberblick::einrichten()
{
    const bool bereit = m_crm.ListenBereit;
    m_crm.ListenBereit = false;
    const QLocale de(QLocale::German, QLocale::Germany);
    const QDate heute = QDate::currentDate();
    m_datum->setText(de.toString(heute, QStringLiteral("dddd, d. MMMM yyyy")));
    for (int m = 1; m <= 12; ++m)
        m_monat->addItem(de.standaloneMonthName(m));
    m_monat->setCurrentIndex(heute.month() - 1);
    for (int j = heute.year() - 10; j <= heute.year() + 1; ++j)
        m_jahr->addItem(QString::number(j));
    m_jahr->setCurrentIndex(10);
    for (const CrmVars::Kategorie& k : crmVars().CRMKategorien)
        m_kategorien->addItem(k.BEZEICHNUNG, k.ID);
    m_kategorien->setCurrentIndex(0);

    // Properties: "[alle]", then by the chosen order.
    const int objSort = m_crm.ObjSort();
    const auto eintrag = [](QListWidget* l, const QString& text, int tag) {
        auto* i = new QListWidgetItem(text, l);
        i->setData(kRolleTag, tag);
    };
    eintrag(m_filter[0], QStringLiteral("[alle]"), -1);
    {
        const QString ordnung = objSort == 1 ? QStringLiteral("OSTRASSE")
            : objSort == 2                   ? QStringLiteral("OPLZORT, OSTRASSE")
            : objSort == 3                   ? QStringLiteral("OBEZ, OSTRASSE")
                                             : QStringLiteral("ONR");
        QString sql = QStringLiteral("select ONR, OBEZ, OSTRASSE from OBJEKTE where ONR > 0");
        SqlParams p;
        if (Vars->AlleObjekte != 1) {
            sql += QStringLiteral(" and VERWNR = :V");
            p.insert(QStringLiteral("V"), Vars->AktVerwNr);
        }
        Query q(m_db, sql + QStringLiteral(" order by ") + ordnung);
        q.bind(p);
        q.exec();
        while (q.next()) {
            const QString nr = QStringLiteral("%1").arg(q.value(0).toInt(), 3, 10, QLatin1Char('0'));
            const QString name = q.value(1).toString().trimmed(), strasse = q.value(2).toString().trimmed();
            const QString text = (objSort == 1 || objSort == 2) ? strasse + QStringLiteral(", ") + name : name + QStringLiteral(", ") + strasse;
            eintrag(m_filter[0], nr + u' ' + text, q.value(0).toInt());
        }
    }
    // Staff: the CRM lists with "[alle]" second.
    const CrmVars& v = crmVars();
    for (int i = 0; i < v.MitarbeiterNamen.size(); ++i) {
        eintrag(m_filter[1], v.MitarbeiterNamen[i], v.MitarbeiterIDs.value(i).toInt());
        if (i == 0)
            eintrag(m_filter[1], QStringLiteral("[alle]"), -1);
    }
    if (v.MitarbeiterNamen.isEmpty())
        eintrag(m_filter[1], QStringLiteral("[alle]"), -1);
    // Companies: the shared list, read from DOMV.INI when nothing is in it yet.
    CrmVars& cv = crmVars();
    if (cv.FirmenFilter.size() <= 1) {
        const IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
        for (const QString& knr : ini.keys(QStringLiteral("BETEILIGTEFIRMEN"))) {
            bool ok = false;
            const int k = knr.toInt(&ok);
            if (ok && k != -1)
                cv.FirmenFilter.append({ini.readString(QStringLiteral("BETEILIGTEFIRMEN"), knr), k});
        }
    }
    for (const CrmVars::FirmaFilter& f : cv.FirmenFilter)
        eintrag(m_filter[2], f.name, f.knr);

    const CrmSeitenEinstellungen e = CrmSeitenEinstellungen::lesen(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")));
    m_laufende->setChecked(e.ueberblickErlUnerl & 1);
    m_erledigte->setChecked(e.ueberblickErlUnerl & 2);
    m_gruppieren->setChecked(e.ueberblickGruppieren);
    // The filter column's width once the page has its size.
    QTimer::singleShot(0, this, [this, breite = e.splitterUeberblick] {
        m_split->setSizes({breite, std::max(1, m_split->width() - breite)});
    });
    if (e.ueberblickObjekteHoehe >= 0 && e.ueberblickMitarbeiterHoehe >= 0)
        m_listenSplit->setSizes({e.ueberblickObjekteHoehe, e.ueberblickMitarbeiterHoehe,
                                 std::max(40, m_listenSplit->height() - e.ueberblickObjekteHoehe - e.ueberblickMitarbeiterHoehe)});
    m_crm.ListenBereit = bereit;
}

void TcrmFrameUeberblick::einstellungenSpeichern()
{
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    CrmSeitenEinstellungen e;
    e.ueberblickErlUnerl = (m_laufende->isChecked() ? 1 : 0) | (m_erledigte->isChecked() ? 2 : 0);
    e.ueberblickGruppieren = m_gruppieren->isChecked();
    // Sizes of a page never laid out stay as they were.
    const CrmSeitenEinstellungen bisher = CrmSeitenEinstellungen::lesen(ini);
    const QList<int> breiten = m_split->sizes(), hoehen = m_listenSplit->sizes();
    e.splitterUeberblick = breiten.value(0) > 0 ? breiten.value(0) : bisher.splitterUeberblick;
    const bool hoehenDa = hoehen.value(0) > 0 && hoehen.value(1) > 0;
    e.ueberblickObjekteHoehe = hoehenDa ? hoehen.value(0) : bisher.ueberblickObjekteHoehe;
    e.ueberblickMitarbeiterHoehe = hoehenDa ? hoehen.value(1) : bisher.ueberblickMitarbeiterHoehe;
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

void TcrmFrameUeberblick::zaehlungGeklickt(int liste, int zeile)
{
    Dataset& ds = *m_zaehlungen[liste];
    if (zeile < 0 || zeile >= ds.recordCount())
        return;
    m_crm.ListenBereit = false;
    m_seiten->setCurrentIndex(1);
    m_laufende->setChecked(true);
    m_erledigte->setChecked(false);
    m_kategorie->setChecked(false);
    m_zeitraum->setChecked(false);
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

void TcrmFrameUeberblick::filterListeGeklickt(int n)
{
    if (!m_crm.ListenBereit || m_filter[n]->count() == 0 || !m_filter[n]->currentItem())
        return;
    const int tag = m_filter[n]->currentItem()->data(kRolleTag).toInt();
    CrmVars& v = crmVars();
    (n == 0 ? v.CRMFilterONR : n == 1 ? v.CRMFilterMitarbeiterID : v.CRMFilterFirmaKNR) = tag;
    v.AufgabenNeuLaden = true;
    v.VorgaengeNeuLaden = true;
    RefreshListe(-1, -1);
}

CrmUeberblick::Filter TcrmFrameUeberblick::filter() const
{
    const CrmVars& v = crmVars();
    CrmUeberblick::Filter f;
    f.onr = v.CRMFilterONR;
    f.mitarbeiterId = v.CRMFilterMitarbeiterID;
    f.firmaKnr = v.CRMFilterFirmaKNR;
    f.status = (m_laufende->isChecked() ? 1 : 0) | (m_erledigte->isChecked() ? 2 : 0);
    f.kategorieAktiv = m_kategorie->isChecked() && m_kategorien->currentIndex() >= 0;
    f.kategorieId = v.KategorieID(m_kategorien->currentText());
    f.zeitraumAktiv = m_zeitraum->isChecked();
    f.zeitraum = m_zeitraumWahl->currentIndex();
    f.monat = m_monat->currentIndex() + 1;
    f.jahr = m_jahr->currentText().toInt();
    f.suche = m_crm.SuchText();
    f.tageGruen = v.TageGruen;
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
    l.neuLaden = [this](int typ, int id, int zeile) { RefreshListe(typ, id, zeile); };
    return l;
}

void TcrmFrameUeberblick::RefreshListe(int typ, int id, int zeile)
{
    if (!m_crm.ListenBereit)
        return;
    CrmVars& v = crmVars();
    v.ListeLaedt = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Ende {
        CrmVars& v;
        ~Ende()
        {
            v.ListeLaedt = false;
            QApplication::restoreOverrideCursor();
        }
    } ende{v};

    int focusId = id, focusTyp = typ, focusZeile = id == -1 ? -1 : zeile;
    if (id == -1 && m_liste.isOpen()) {
        std::tie(focusId, focusTyp) = fokus();
        focusZeile = m_gl->zeile(m_baum->currentIndex());
    }
    m_liste.close();
    m_liste.clearParams();
    const CrmUeberblick::Abfrage a = CrmUeberblick::detailAbfrage(filter());
    m_liste.setSelectSql(a.sql);
    for (auto it = a.params.begin(); it != a.params.end(); ++it)
        m_liste.setParam(it.key(), it.value());
    m_vorgangBetreffe.clear();
    {
        Query q(m_db, QStringLiteral("select ID, BETREFF from VORGANG where ISVORLAGE = 0 or ID = -1"));
        q.exec();
        while (q.next())
            m_vorgangBetreffe.insert(q.value(0).toInt(), q.value(1).toString());
    }
    // Tasks, calls, mails and appointments pile up over the years: the first
    // screen shows at once, the rest joins the groups on the event loop.
    m_liste.setFetchInPages(kErsteZeilen);
    m_liste.open();
    m_gl->setGruppiert(m_gruppieren->isChecked());
    m_gl->gruppierenNach(QStringLiteral("VORGANG_ID"));

    // The filter lists show the filters in force.
    const bool bereit = m_crm.ListenBereit;
    m_crm.ListenBereit = false;
    CrmFilterSeite::firmenListeAbgleichen(m_filter[2]);
    const int werte[] = {v.CRMFilterONR, v.CRMFilterMitarbeiterID, v.CRMFilterFirmaKNR};
    for (int n = 0; n < 3; ++n) {
        QList<int> tags;
        for (int r = 0; r < m_filter[n]->count(); ++r)
            tags << m_filter[n]->item(r)->data(kRolleTag).toInt();
        m_filter[n]->setCurrentRow(Tcrm_DM::FilterAuswahlIndex(tags, werte[n]));
    }
    captionsSetzen();
    m_crm.ListenBereit = bereit;
    anzeigen(focusId, focusTyp, focusZeile);
}

void TcrmFrameUeberblick::captionsSetzen()
{
    const QListWidgetItem* m = m_filter[1]->currentItem();
    m_filterTitel[1]->setText(m ? QStringLiteral("Mitarbeiter: ") + m->text() : QStringLiteral("Mitarbeiter:"));
    const int o = m_filter[0]->currentRow();
    m_filterTitel[0]->setText(o > 0 ? QStringLiteral("Objekt: ") + m_filter[0]->item(o)->text().left(3) : QStringLiteral("Objekte: [alle]"));
    const QListWidgetItem* f = m_filter[2]->currentItem();
    m_filterTitel[2]->setText(f ? QStringLiteral("Firma: ") + f->text() : QStringLiteral("Firmen:"));
}

QString TcrmFrameUeberblick::zellText(int zeile, const QString& feld) const
{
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
    const bool erledigt = m_liste.value(zeile, QStringLiteral("STATUS")).toInt() == CrmVars::kErledigt;
    if (rolle == Qt::ForegroundRole) {
        if (erledigt)
            return feld == QLatin1String("TYP") || feld == QLatin1String("KATEGORIE_ID") ? QVariant() : QVariant(QColor(125, 125, 125));
        if (feld == QLatin1String("DATUM")) {
            const QVariant d = m_liste.value(zeile, feld);
            if (d.isNull())
                return {};
            const CrmVars& v = crmVars();
            if (const int ampel = v.DateTrafficLight(QDateTime(d.toDateTime().date(), QTime(0, 0))))
                return farbeAusBgr(v.AmpelFarben[size_t(ampel)]);
        }
        return {};
    }
    if (rolle == Qt::FontRole && feld == QLatin1String("BETREFF") && !erledigt
        && m_liste.value(zeile, QStringLiteral("PRIORITAET")).toInt() == 1) {
        QFont f = m_baum->font();
        f.setBold(true);
        return f;
    }
    return {};
}

void TcrmFrameUeberblick::anzeigen(int focusId, int focusTyp, int focusZeile)
{
    m_gl->zeigenIn(m_baum);
    m_baum->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_baum->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    // The remembered row, else the row at the same place, else the first item.
    bool gefunden = focusId > 0 && fokusSetzen(focusId, focusTyp);
    while (!gefunden && m_liste.isFetching() && focusZeile >= m_liste.recordCount())
        m_liste.fetchMore({});
    if (!gefunden && focusZeile >= 0 && focusZeile < m_liste.recordCount()) {
        m_baum->setCurrentIndex(m_gl->indexVonZeile(focusZeile));
        gefunden = true;
    }
    if (!gefunden && m_liste.recordCount() > 0)
        m_baum->setCurrentIndex(m_gl->indexVonZeile(0));
    if (m_crm.isVisible() && m_crm.aktiveSeite() == TcrmFormMain::Ueberblick && m_seiten->currentIndex() == 1)
        m_baum->setFocus();
}

void TcrmFrameUeberblick::EintragLoeschen()
{
    CrmListenAktionen::ListeEintragLoeschen(crmListe());
}

}
