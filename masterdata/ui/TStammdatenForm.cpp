#include "masterdata/ui/TStammdatenForm.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/GridSetupMenu.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace domv {

namespace {
const QString kSektion = QStringLiteral("VOREINSTELLUNEN");
const QString kAuszugTage = QStringLiteral("ERINNERUNGAUSZUGTAGE");
const QString kStaffelTage = QStringLiteral("ERINNERUNGAUSZUGSTAFFEL");
const QString kAlle = QStringLiteral("<alle>");
constexpr int kNrRolle = Qt::UserRole + 1;   // house: ONR, unit: ENR
constexpr int kArtRolle = Qt::UserRole + 2;  // 0 house, 1 unit, 2 caption row of the units
constexpr int kBsonstRolle = Qt::UserRole + 3;
constexpr int kNameRolle = Qt::UserRole + 4; // unit: stored BNAME and ENAME
constexpr int kGeladenRolle = Qt::UserRole + 5; // house: its units are read

QLabel* ueberschrift(const QString& text, QWidget* parent, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    return l;
}

QLabel* link(const QString& text, const QString& hint, QWidget* parent, const char* name)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setToolTip(hint);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

QToolButton* werkzeug(const QString& icon, const QString& text, const QString& hint, QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon::fromTheme(icon));
    b->setText(text);
    b->setToolTip(hint);
    // Without text, a theme lacking the icon shows the hint instead.
    if (text.isEmpty())
        b->setText(hint);
    b->setToolButtonStyle(icon.isEmpty() ? Qt::ToolButtonTextOnly : text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

QString t(const QVariant& v)
{
    return v.toString().trimmed();
}

// A house's number as the grid shows it, "007 ": at least three digits and a
// space. Written digit by digit: QString::arg for every row is a visible share
// of filling a long house list.
QString nummer(int onr)
{
    if (onr < 0)
        return formatFloat(QStringLiteral("000"), onr) + u' ';
    char16_t ziffern[12];
    int n = 0;
    for (unsigned v = unsigned(onr); v || n < 3; v /= 10)
        ziffern[n++] = char16_t(u'0' + v % 10);
    QString s(n + 1, Qt::Uninitialized);
    QChar* p = s.data();
    for (int i = 0; i < n; ++i)
        p[i] = QChar(ziffern[n - 1 - i]);
    p[n] = u' ';
    return s;
}
}

TStammdatenForm::TStammdatenForm(Database& db, QWidget* owner, QWidget* host)
    : QWidget(host ? host : owner, host ? Qt::Widget : Qt::Window)
    , heute(QDate::currentDate())
    , m_db(db)
    , m_owner(owner)
    , m_einheiten(db, QStringLiteral("EinhStammIBQuery"), U2_DM ? U2_DM->EinhIBQuery.selectSql() : QString())
{
    Eingebettet = host != nullptr;
    setObjectName(QStringLiteral("TStammdatenForm"));
    setWindowTitle(QStringLiteral("Stammdaten"));
    if (U2_DM)
        U2_DM->EinheitenTexte(m_einheiten);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControlStammdaten"));
    seiteObjekte();
    m_heute = new QWidget(this);
    m_heute->setObjectName(QStringLiteral("Heute"));
    m_seiten->addWidget(m_heute);
    m_beenden = new QWidget(this);
    m_beenden->setObjectName(QStringLiteral("Beenden"));
    m_seiten->addWidget(m_beenden);
    v->addWidget(m_seiten);
    if (!Eingebettet) {
        resize(1000, 650);
        if (owner)
            move(owner->geometry().center() - rect().center());
    }
}

TStammdatenForm::~TStammdatenForm()
{
    if (m_seiten->currentIndex() == SeiteHeute)
        suchfelderZeigen(true);
}

// ---- Page 0: houses and units -------------------------------------------------------

void TStammdatenForm::seiteObjekte()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("ObjekteUndWohnungen"));
    // The first page shows as it is added: added before it is filled, its layout
    // is worked out once, when the form shows, instead of also now.
    m_seiten->addWidget(s);
    auto* v = new QVBoxLayout(s);
    m_kopf = new QWidget(s);
    m_kopf->setObjectName(QStringLiteral("PanelKopf"));
    auto* h = new QHBoxLayout(m_kopf);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(ueberschrift(QStringLiteral("Objekte und Wohnungen"), m_kopf, "LabelUeberschrift"));
    auto* auf = werkzeug(QStringLiteral("list-add"), QString(), QStringLiteral("Alle aufklappen"), m_kopf, "SpeedButtonAufklappen");
    auto* zu = werkzeug(QStringLiteral("list-remove"), QString(), QStringLiteral("Alle zusammenklappen"), m_kopf, "SpeedButtonZuklappen");
    h->addWidget(auf);
    h->addWidget(zu);
    m_termineLink = link(QStringLiteral("[Termine]"), QStringLiteral("Zahlungstermine und Termine anzeigen"), m_kopf, "cxLabelTermine");
    h->addWidget(m_termineLink);
    h->addStretch();
    auto* drucken = werkzeug(QStringLiteral("document-print"), QStringLiteral("Drucken"), QStringLiteral("Objektliste drucken"), m_kopf,
                             "dxBarButtonDrucken");
    auto* optionen = werkzeug(QStringLiteral("preferences-system"), QStringLiteral("Anzeigeoptionen"), QString(), m_kopf,
                              "dxBarButtonAnzeigeoptionen");
    h->addWidget(drucken);
    h->addWidget(optionen);
    v->addWidget(m_kopf);

    m_modell = new QStandardItemModel(this);
    m_modell->setHorizontalHeaderLabels({QStringLiteral("Obj."), QStringLiteral("Bezeichnung"), QStringLiteral("Strasse"),
                                         QStringLiteral("PLZ Ort"), QStringLiteral("Art"), QStringLiteral("Hausmeister"),
                                         QStringLiteral("Tel. Hausmeister")});
    m_haeuser = new QTreeView(s);
    m_haeuser->setObjectName(QStringLiteral("cxGridObjekte"));
    m_haeuser->setModel(m_modell);
    m_haeuser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_haeuser->setAlternatingRowColors(true);
    m_haeuser->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_haeuser->setUniformRowHeights(true);
    m_haeuser->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(m_haeuser, 1);
    auto* leer = new QLabel(QStringLiteral("< Keine Daten >"), m_haeuser->viewport());
    leer->setObjectName(QStringLiteral("LabelKeineDaten"));
    leer->move(12, 12);
    leer->hide();

    connect(auf, &QToolButton::clicked, this, [this] { AlleAufklappen(true); });
    connect(zu, &QToolButton::clicked, this, [this] { AlleAufklappen(false); });
    connect(m_termineLink, &QLabel::linkActivated, this, [this] { TermineClick(); });
    connect(drucken, &QToolButton::clicked, this, [] {
        // The house list's print, in the mode the main window's own button gives it.
        CommandCall call;
        call.modus = 20;
        call.onr = Vars->AktONR;
        CommandRegistry::instance().run(QStringLiteral("HauslisteDrucken"), QStringLiteral("Drucken"), call);
    });
    connect(optionen, &QToolButton::clicked, this, [optionen] {
        AktGrid = nullptr;
        gridSetupMenu()->popup(optionen->mapToGlobal(QPoint(0, optionen->height())));
    });
    connect(m_haeuser, &QTreeView::expanded, this, [this](const QModelIndex& i) {
        if (!i.parent().isValid())
            einheitenLaden(i.row());
    });
    connect(m_haeuser, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { doppelklick(i); });
    // The grid's focus is the main window's current house and unit.
    connect(m_haeuser->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (Geladen && i.isValid() && i.siblingAtColumn(0).data(kArtRolle).toInt() != 2)
            zeileGewaehlt(i);
    });
    connect(m_haeuser, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = m_haeuser->indexAt(p);
        if (i.isValid())
            zeileGewaehlt(i);
        kontextmenueVorbereiten();
        m_popup->popup(m_haeuser->viewport()->mapToGlobal(p));
    });
}

// The width a grid text needs, as the sum of its characters' advances, each
// measured once. Shaping every cell of a long house list costs more than filling
// it; without kerning the sum errs by a pixel or two to the wide side, which the
// cell's margin takes. Texts beyond the Latin scripts are shaped as they are.
struct TStammdatenForm::Zeichenbreiten {
    struct Schrift {
        QFontMetrics fm;
        std::array<int, 0x300> breite;
        explicit Schrift(const QFont& f)
            : fm(f)
        {
            breite.fill(-1);
        }
        int text(const QString& s)
        {
            int summe = 0;
            for (const QChar c : s) {
                if (c.unicode() >= breite.size())
                    return fm.horizontalAdvance(s);
                int& b = breite[c.unicode()];
                if (b < 0)
                    b = fm.horizontalAdvance(c);
                summe += b;
            }
            return summe;
        }
    };
    Schrift normal, fett;
    explicit Zeichenbreiten(const QFont& f)
        : normal(f)
        , fett([&f] {
            QFont b = f;
            b.setBold(true);
            return b;
        }())
    {
    }
};

void TStammdatenForm::haeuserFuellen()
{
    m_modell->removeRows(0, m_modell->rowCount());
    const QStringList titel{QStringLiteral("Obj."), QStringLiteral("Bezeichnung"), QStringLiteral("Strasse"), QStringLiteral("PLZ Ort"),
                            QStringLiteral("Art"), QStringLiteral("Hausmeister"), QStringLiteral("Tel. Hausmeister")};
    for (int c = 0; c < titel.size(); ++c)
        m_haeuser->setColumnWidth(c, m_haeuser->fontMetrics().horizontalAdvance(titel[c]) + 24);
    if (!U2_DM)
        return;
    Dataset& ds = U2_DM->ObjekteIBQuery;
    const int n = ds.isOpen() ? ds.recordCount() : 0;
    m_haeuser->setUpdatesEnabled(false);
    // The columns are looked up once, not per cell of a long list.
    const auto spalte = [&ds](const char* f) { return ds.fieldIndex(QString::fromLatin1(f)); };
    const auto wert = [&ds](int r, int spalte) { return spalte >= 0 ? ds.value(r, spalte) : QVariant(); };
    const int nr = spalte("ONR"), bsonst = spalte("BSONST");
    const std::array<int, 6> texte{spalte("OBEZ"), spalte("OSTRASSE"), spalte("OPLZORT"), spalte("ART"), spalte("HMNAME"), spalte("HMTEL")};
    // The columns' widths grow with the rows and are set once at the end.
    if (!m_breiten)
        m_breiten = std::make_unique<Zeichenbreiten>(m_haeuser->font());
    std::array<int, 1 + texte.size()> breiten{};
    for (size_t c = 0; c < breiten.size(); ++c)
        breiten[c] = m_haeuser->columnWidth(int(c));
    const auto neu = [&breiten, this](size_t c, const QString& text) {
        breiten[c] = std::max(breiten[c], m_breiten->normal.text(text) + 16);
        return new QStandardItem(text);
    };
    for (int r = 0; r < n; ++r) {
        const int onr = wert(r, nr).toInt();
        QList<QStandardItem*> zeile;
        zeile.reserve(1 + int(texte.size()));
        zeile << neu(0, nummer(onr));
        for (size_t i = 0; i < texte.size(); ++i)
            zeile << neu(1 + i, t(wert(r, texte[i])));
        zeile[0]->setData(onr, kNrRolle);
        // A house row carries no kind (0) and no zero mark: the readers take a missing one for 0.
        if (const int b = wert(r, bsonst).toInt())
            zeile[0]->setData(b, kBsonstRolle);
        // Units are read when the house opens.
        zeile[0]->appendRow(new QStandardItem());
        m_modell->appendRow(zeile);
    }
    for (size_t c = 0; c < breiten.size(); ++c)
        if (breiten[c] > m_haeuser->columnWidth(int(c)))
            m_haeuser->setColumnWidth(int(c), breiten[c]);
    m_haeuser->setUpdatesEnabled(true);
    m_haeuser->viewport()->findChild<QLabel*>(QStringLiteral("LabelKeineDaten"))->setVisible(n == 0);
}


// Column widths from the texts as they are added; asking the view to measure every
// row costs more than filling a long house list.
void TStammdatenForm::spaltenbreiten(const QList<QStandardItem*>& zeile, int einzug, bool fett)
{
    if (!m_breiten)
        m_breiten = std::make_unique<Zeichenbreiten>(m_haeuser->font());
    for (int c = 0; c < zeile.size(); ++c) {
        const QString text = zeile[c]->text();
        const int w = (fett ? m_breiten->fett : m_breiten->normal).text(text) + 16 + (c == 0 ? einzug : 0);
        if (w > m_haeuser->columnWidth(c))
            m_haeuser->setColumnWidth(c, w);
    }
}

void TStammdatenForm::einheitenLaden(int hausZeile)
{
    QStandardItem* haus = m_modell->item(hausZeile, 0);
    if (!haus || haus->data(kGeladenRolle).toBool())
        return;
    haus->setData(true, kGeladenRolle);
    haus->removeRows(0, haus->rowCount());
    const int onr = haus->data(kNrRolle).toInt();
    m_einheiten.close();
    m_einheiten.setParam(QStringLiteral("ONR"), onr);
    m_einheiten.open();
    QList<QStandardItem*> kopf;
    for (const QString& c : {QStringLiteral("Whg.Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Name Bewohner"),
                             QStringLiteral("Name Eigentümer"), QStringLiteral("Art"), QStringLiteral("Tel. Bewohner"),
                             QStringLiteral("Tel. Eigentümer")}) {
        auto* i = new QStandardItem(c);
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
        i->setSelectable(false);
        i->setData(2, kArtRolle);
        kopf << i;
    }
    haus->appendRow(kopf);
    for (int r = 0; r < m_einheiten.recordCount(); ++r) {
        QList<QStandardItem*> zeile;
        zeile << new QStandardItem(m_einheiten.value(r, QStringLiteral("ENR")).toString());
        zeile << new QStandardItem(t(m_einheiten.value(r, QStringLiteral("EBEZ"))));
        zeile << new QStandardItem(m_einheiten.text(r, QStringLiteral("BNAME")));
        zeile << new QStandardItem(m_einheiten.text(r, QStringLiteral("ENAME")));
        zeile << new QStandardItem(t(m_einheiten.value(r, QStringLiteral("ART"))));
        zeile << new QStandardItem(m_einheiten.text(r, QStringLiteral("BTEL")));
        zeile << new QStandardItem(m_einheiten.text(r, QStringLiteral("ETEL1")));
        zeile[0]->setData(m_einheiten.value(r, QStringLiteral("ENR")).toInt(), kNrRolle);
        zeile[0]->setData(1, kArtRolle);
        zeile[0]->setData(QStringList{t(m_einheiten.value(r, QStringLiteral("BNAME"))), t(m_einheiten.value(r, QStringLiteral("ENAME")))},
                          kNameRolle);
        haus->appendRow(zeile);
        spaltenbreiten(zeile, 2 * m_haeuser->indentation());
    }
    m_einheiten.close();
    spaltenbreiten(kopf, 2 * m_haeuser->indentation(), true);
}

void TStammdatenForm::AlleAufklappen(bool auf)
{
    if (auf)
        m_haeuser->expandAll();
    else
        m_haeuser->collapseAll();
}

void TStammdatenForm::zeileGewaehlt(const QModelIndex& index)
{
    if (!U2_DM || !index.isValid())
        return;
    const QModelIndex erste = index.siblingAtColumn(0);
    const int art = erste.data(kArtRolle).toInt();
    const QModelIndex hausIndex = art == 0 ? erste : erste.parent();
    const int onr = hausIndex.data(kNrRolle).toInt();
    Dataset& haeuser = U2_DM->ObjekteIBQuery;
    if (haeuser.isOpen() && haeuser.value(QStringLiteral("ONR")).toInt() != onr)
        haeuser.locate(QStringLiteral("ONR"), onr);
    if (art == 1) {
        Dataset& einheiten = U2_DM->EinhIBQuery;
        // The main window's unit list follows its house; alone the page does it.
        if (!einheiten.isOpen() || einheiten.param(QStringLiteral("ONR")).toInt() != onr) {
            einheiten.close();
            einheiten.setParam(QStringLiteral("ONR"), onr);
            einheiten.open();
        }
        const int enr = erste.data(kNrRolle).toInt();
        if (einheiten.isOpen() && einheiten.value(QStringLiteral("ENR")).toInt() != enr)
            einheiten.locate(QStringLiteral("ENR"), enr);
    }
}

void TStammdatenForm::doppelklick(const QModelIndex& index)
{
    const int art = index.siblingAtColumn(0).data(kArtRolle).toInt();
    if (art == 2)
        return;
    zeileGewaehlt(index);
    // The unit dialog opens on the current unit, not on an account a list chose before.
    Vars->GewaehltKNR = 0;
    if (art == 0)
        befehl(QStringLiteral("HStammdatenClick"), QStringLiteral("Stammdaten Objekt"));
    else
        befehl(QStringLiteral("WStammdatenClick"), QStringLiteral("Stammdaten Wohnung"));
}

// The grid's popup, made when first asked for: most openings of the page never show it.
void TStammdatenForm::popupBauen()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenuObjekte"));
    auto eintrag = [this](const char* name, std::function<void()> f) {
        QAction* a = m_popup->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(f));
        return a;
    };
    eintrag("StammdatenObjekt", [this] { befehl(QStringLiteral("HStammdatenClick"), QStringLiteral("Stammdaten Objekt")); });
    eintrag("StammdatenWohnung", [this] {
        Vars->GewaehltKNR = 0;
        befehl(QStringLiteral("WStammdatenClick"), QStringLiteral("Stammdaten Wohnung"));
    });
    m_popup->addSeparator();
    eintrag("KontoauszugBewohner", [this] { liste(0, 1, m_konten.bewohnerKnr); });
    eintrag("ZahlungsuebersichtBewohner", [this] { liste(0, 7, m_konten.bewohnerKnr); });
    eintrag("KontoauszugEigentuemer", [this] { liste(0, 1, m_konten.eigentuemerKnr); });
    eintrag("ZahlungsuebersichtEigentuemer", [this] { liste(0, 7, m_konten.eigentuemerKnr); });
    m_popup->addSeparator();
    eintrag("OffenePosten", [this] { liste(0, 5, -1); })->setText(QStringLiteral("Offene Posten"));
    eintrag("Mahnliste", [this] { befehl(QStringLiteral("Mahnliste1Click"), QStringLiteral("Mahnliste")); })->setText(QStringLiteral("Mahnliste"));
    eintrag("UebersichtBankkonto", [this] { liste(0, 0, -1); })->setText(QStringLiteral("Übersicht Bankkonto"));
}

void TStammdatenForm::kontextmenueVorbereiten()
{
    if (!m_popup)
        popupBauen();
    const QModelIndex i = m_haeuser->currentIndex().siblingAtColumn(0);
    const int art = i.data(kArtRolle).toInt();
    const QModelIndex haus = i.isValid() && art != 0 ? i.parent() : i;
    const int bsonst = haus.data(kBsonstRolle).toInt();
    int enr = Vars->AktENR;
    QString bname, ename;
    if (i.isValid() && art == 1) {
        enr = i.data(kNrRolle).toInt();
        const QStringList namen = i.data(kNameRolle).toStringList();
        bname = namen.value(0);
        ename = namen.value(1);
    } else if (U2_DM && U2_DM->EinhIBQuery.isOpen() && !U2_DM->EinhIBQuery.isEmpty()) {
        enr = U2_DM->EinhIBQuery.value(QStringLiteral("ENR")).toInt();
        bname = t(U2_DM->EinhIBQuery.value(QStringLiteral("BNAME")));
        ename = t(U2_DM->EinhIBQuery.value(QStringLiteral("ENAME")));
    }
    QString hausText, whgText;
    if (U2_DM && U2_DM->ObjekteIBQuery.isOpen() && !U2_DM->ObjekteIBQuery.isEmpty())
        hausText = formatFloat(QStringLiteral("000"), U2_DM->ObjekteIBQuery.value(QStringLiteral("ONR")).toInt()) + u' '
            + t(U2_DM->ObjekteIBQuery.value(QStringLiteral("OBEZ")));
    if (U2_DM && U2_DM->EinhIBQuery.isOpen() && !U2_DM->EinhIBQuery.isEmpty())
        whgText = formatFloat(QStringLiteral("000"), U2_DM->EinhIBQuery.value(QStringLiteral("ENR")).toInt()) + u' '
            + t(U2_DM->EinhIBQuery.value(QStringLiteral("EBEZ")));
    m_konten = Tagesuebersicht::kontoeintraege(bsonst, enr, bname, ename);
    const Tagesuebersicht::Kontoeintraege& k = m_konten;
    auto item = [this](const char* name) { return m_popup->findChild<QAction*>(QString::fromLatin1(name)); };
    item("StammdatenObjekt")->setText(QStringLiteral("Stammdaten Objekt ") + hausText);
    item("StammdatenWohnung")->setText(QStringLiteral("Stammdaten Wohnung ") + whgText);
    item("KontoauszugBewohner")->setText(k.bewohnerAuszug);
    item("ZahlungsuebersichtBewohner")->setText(k.bewohnerUebersicht);
    item("KontoauszugEigentuemer")->setText(k.eigentuemerAuszug);
    item("ZahlungsuebersichtEigentuemer")->setText(k.eigentuemerUebersicht);
    for (const char* n : {"KontoauszugBewohner", "ZahlungsuebersichtBewohner"})
        item(n)->setEnabled(k.bewohnerAktiv);
    for (const char* n : {"KontoauszugEigentuemer", "ZahlungsuebersichtEigentuemer"})
        item(n)->setEnabled(k.eigentuemerAktiv);
}

void TStammdatenForm::liste(int gruppe, int typ, int knr)
{
    CommandCall call;
    call.gruppe = gruppe;
    call.typ = typ;
    call.onr = Vars->AktONR;
    call.knr = knr;
    if (knr > 0)
        Vars->GewaehltKNR = knr;
    CommandRegistry::instance().run(QStringLiteral("ListeAnzeigen"), QStringLiteral("Listen"), call);
}

void TStammdatenForm::befehl(const QString& id, const QString& caption)
{
    CommandRegistry::instance().run(id, caption);
}

// ---- Page 1: today ------------------------------------------------------------------

void TStammdatenForm::seiteBauen(int seite)
{
    if (seite <= SeiteObjekte || seite > SeiteBeenden || m_gebaut[seite])
        return;
    m_gebaut[seite] = true;
    if (seite == SeiteHeute)
        seiteHeute();
    else
        seiteBeenden();
}

void TStammdatenForm::seiteHeute()
{
    QWidget* s = m_heute;
    auto* v = new QVBoxLayout(s);
    auto* haelften = new QHBoxLayout;
    auto* links = new QWidget(s);
    links->setObjectName(QStringLiteral("PanelZahlungstermine"));
    auto* lv = new QVBoxLayout(links);
    auto* lk = new QHBoxLayout;
    lk->addWidget(ueberschrift(QStringLiteral("Zahlungstermine"), links, "LabelZahlungstermine"));
    auto* zurueckLink = link(QStringLiteral("[zurück]"), QString(), links, "cxLabelZurueck");
    lk->addWidget(zurueckLink);
    lk->addStretch();
    lv->addLayout(lk);
    m_zahlungen = new QTreeWidget(links);
    m_zahlungen->setObjectName(QStringLiteral("cxGridZahlungstermine"));
    m_zahlungen->setColumnCount(4);
    m_zahlungen->setHeaderHidden(true);
    m_zahlungen->setRootIsDecorated(false);
    lv->addWidget(m_zahlungen, 1);
    auto* lb = new QHBoxLayout;
    auto* zurueck = new QPushButton(QStringLiteral("Zurück"), links);
    zurueck->setObjectName(QStringLiteral("cxButtonZurueck"));
    auto* bearbeiten = new QPushButton(QStringLiteral("Zahlungstermine bearbeiten/sollstellen"), links);
    bearbeiten->setObjectName(QStringLiteral("cxButtonZahlungstermine"));
    lb->addWidget(zurueck);
    lb->addStretch();
    lb->addWidget(bearbeiten);
    lv->addLayout(lb);
    haelften->addWidget(links, 1);

    // Appointments are worked on in the CRM window: this half stays hidden while
    // its list is still read.
    m_termineHaelfte = new QWidget(s);
    m_termineHaelfte->setObjectName(QStringLiteral("PanelTermine"));
    auto* rv = new QVBoxLayout(m_termineHaelfte);
    rv->addWidget(ueberschrift(QStringLiteral("Termine"), m_termineHaelfte, "LabelTermine"));
    m_termine = new QTreeWidget(m_termineHaelfte);
    m_termine->setObjectName(QStringLiteral("cxGridTermine"));
    m_termine->setColumnCount(4);
    m_termine->setHeaderHidden(true);
    m_termine->setRootIsDecorated(false);
    rv->addWidget(m_termine, 1);
    auto* rb = new QHBoxLayout;
    auto* termineBearbeiten = new QPushButton(QStringLiteral("Termine bearbeiten"), m_termineHaelfte);
    termineBearbeiten->setObjectName(QStringLiteral("cxButtonTermine"));
    rb->addWidget(termineBearbeiten);
    rb->addStretch();
    rb->addWidget(new QLabel(QStringLiteral("Anzeige für Bearbeiter:"), m_termineHaelfte));
    m_bearbeiter = new QComboBox(m_termineHaelfte);
    m_bearbeiter->setObjectName(QStringLiteral("cxComboBoxBearbeiter"));
    rb->addWidget(m_bearbeiter);
    rv->addLayout(rb);
    haelften->addWidget(m_termineHaelfte, 1);
    m_termineHaelfte->hide();
    v->addLayout(haelften, 1);

    auto* unten = new QWidget(s);
    unten->setObjectName(QStringLiteral("PanelErinnerungen"));
    auto* uh = new QHBoxLayout(unten);
    auto teil = [this, unten, uh](QLabel*& zaehler, QComboBox*& combo, QToolButton*& knopf, const QString& hint, const char* nameLabel,
                                  const char* nameCombo, const char* nameKnopf) {
        uh->addWidget(new QLabel(QStringLiteral("Fällig:"), unten));
        zaehler = new QLabel(unten);
        zaehler->setObjectName(QString::fromLatin1(nameLabel));
        uh->addWidget(zaehler);
        knopf = werkzeug(QStringLiteral("edit-find"), QString(), hint, unten, nameKnopf);
        uh->addWidget(knopf);
        uh->addWidget(new QLabel(QStringLiteral("In den nächsten:"), unten));
        combo = new QComboBox(unten);
        combo->setObjectName(QString::fromLatin1(nameCombo));
        combo->addItems(Tagesuebersicht::tageAuswahl());
        uh->addWidget(combo);
        uh->addWidget(new QLabel(QStringLiteral("Tag(en)"), unten));
        uh->addSpacing(30);
    };
    teil(m_auszugLabel, m_auszugTage, m_auszugKnopf, QStringLiteral("Auszugsliste aufrufen"), "cxLabelAuszug", "cxComboBoxAuszugTage",
         "cxButtonAuszugsliste");
    teil(m_staffelLabel, m_staffelTage, m_staffelKnopf, QStringLiteral("Staffelmietliste aufrufen"), "cxLabelStaffel",
         "cxComboBoxStaffelTage", "cxButtonStaffelliste");
    uh->addStretch();
    v->addWidget(unten);

    m_auszugMenue = new QMenu(this);
    m_auszugMenue->setObjectName(QStringLiteral("PopupMenuAuszug"));
    m_auszugBew = m_auszugMenue->addAction(Tagesuebersicht::auszugEintrag(0, true));
    m_auszugBew->setObjectName(QStringLiteral("AuszugBewohner"));
    m_auszugEig = m_auszugMenue->addAction(Tagesuebersicht::auszugEintrag(0, false));
    m_auszugEig->setObjectName(QStringLiteral("AuszugEigentuemer"));
    // Before the connections: what the show read is set, not stored again.
    if (m_angezeigt)
        heuteWerteSetzen();

    connect(zurueckLink, &QLabel::linkActivated, this, [this] { SeiteZeigen(SeiteObjekte); });
    connect(zurueck, &QPushButton::clicked, this, [this] { SeiteZeigen(SeiteObjekte); });
    auto planer = [this] {
        m_zahlungen->clear();
        // The payment planner with the filter code 0, as the main window opens it.
        CommandCall call;
        call.modus = 0;
        call.onr = Vars->AktONR;
        CommandRegistry::instance().run(QStringLiteral("TTermListDlg"), QStringLiteral("Zahlungstermine bearbeiten/sollstellen"), call);
        zahlungenLaden();
    };
    connect(bearbeiten, &QPushButton::clicked, this, planer);
    connect(m_zahlungen, &QTreeWidget::itemDoubleClicked, this, planer);
    auto termine = [this] {
        befehl(QStringLiteral("dxBarButtonTermineHeuteClick"), QStringLiteral("Termine bearbeiten"));
        termineLaden(Tagesuebersicht::terminEnde(heute));
    };
    connect(termineBearbeiten, &QPushButton::clicked, this, termine);
    connect(m_termine, &QTreeWidget::itemDoubleClicked, this, termine);
    connect(m_bearbeiter, &QComboBox::currentIndexChanged, this, [this] {
        if (Geladen && m_seiten->currentIndex() == SeiteHeute)
            termineLaden(Tagesuebersicht::terminEndeWoche(heute));
    });
    connect(m_auszugTage, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!Geladen)
            return;
        IniFile(TVars::DomvIniFileName()).writeInteger(kSektion, kAuszugTage, i);
        ErinnerungenZaehlen(0);
    });
    connect(m_staffelTage, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!Geladen)
            return;
        IniFile(TVars::DomvIniFileName()).writeInteger(kSektion, kStaffelTage, i);
        ErinnerungenZaehlen(1);
    });
    connect(m_auszugKnopf, &QToolButton::clicked, this,
            [this] { m_auszugMenue->popup(m_auszugKnopf->mapToGlobal(QPoint(0, m_auszugKnopf->height()))); });
    connect(m_auszugBew, &QAction::triggered, this, [this] { erinnerungsliste(1, 9, 0); });
    connect(m_auszugEig, &QAction::triggered, this, [this] { erinnerungsliste(2, 7, 0); });
    connect(m_staffelKnopf, &QToolButton::clicked, this, [this] { erinnerungsliste(1, 8, 1); });
}

void TStammdatenForm::heuteWerteSetzen()
{
    m_bearbeiter->clear();
    m_bearbeiter->addItem(kAlle);
    m_bearbeiter->addItems(m_bearbeiterNamen);
    m_bearbeiter->setCurrentIndex(0);
    m_auszugTage->setCurrentIndex(m_tageGelesen[0]);
    m_staffelTage->setCurrentIndex(m_tageGelesen[1]);
}

void TStammdatenForm::seiteBeenden()
{
    QWidget* s = m_beenden;
    auto* v = new QVBoxLayout(s);
    auto* box = new QGroupBox(QStringLiteral("Domvira wird beendet..."), s);
    box->setObjectName(QStringLiteral("cxGroupBoxBeenden"));
    v->addStretch();
    v->addWidget(box);
    v->addStretch();
}

void TStammdatenForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_angezeigt)
        return;
    m_angezeigt = true;
    QStringList namen;
    Vars->LoadStatusMemo(namen, QStringLiteral("TERMBEAR"), m_db);
    for (const QString& n : namen)
        if (!n.trimmed().isEmpty())
            m_bearbeiterNamen.append(n.trimmed());
    haeuserFuellen();
    if (U2_DM && U2_DM->ObjekteIBQuery.isOpen() && !U2_DM->ObjekteIBQuery.isEmpty()) {
        Dataset& ds = U2_DM->ObjekteIBQuery;
        if (ds.value(QStringLiteral("ONR")).toInt() != Vars->AktONR)
            ds.locate(QStringLiteral("ONR"), Vars->AktONR);
        const int onr = ds.value(QStringLiteral("ONR")).toInt();
        for (int r = 0; r < m_modell->rowCount(); ++r)
            if (m_modell->item(r, 0)->data(kNrRolle).toInt() == onr) {
                const QModelIndex i = m_modell->index(r, 0);
                // Read before the house opens: rows put under an open house are laid out one by one.
                einheitenLaden(r);
                m_haeuser->setCurrentIndex(i);
                m_haeuser->expand(i);
                m_haeuser->scrollTo(i);
                break;
            }
    }
    const IniFile ini(TVars::DomvIniFileName());
    const int n = int(Tagesuebersicht::tageAuswahl().size());
    m_tageGelesen[0] = std::clamp(ini.readInteger(kSektion, kAuszugTage, 0), 0, n - 1);
    m_tageGelesen[1] = std::clamp(ini.readInteger(kSektion, kStaffelTage, 0), 0, n - 1);
    if (m_gebaut[SeiteHeute])
        heuteWerteSetzen();
    Geladen = true;
}

int TStammdatenForm::seite() const
{
    return m_seiten->currentIndex();
}

QWidget* TStammdatenForm::hauptfensterTeil(const char* name) const
{
    return m_owner ? m_owner->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

void TStammdatenForm::TermineClick()
{
    QWidget* suche = hauptfensterTeil("cxGroupBoxSuchen");
    if (suche && suche->isVisible()) {
        TVars::MsgDlg(QStringLiteral("Bitte zuerst die Suche beenden."), MsgKind::Information);
        return;
    }
    SeiteZeigen(SeiteHeute);
}

void TStammdatenForm::SeiteZeigen(int seite)
{
    const int vorher = m_seiten->currentIndex();
    if (seite == vorher)
        return;
    seiteBauen(seite);
    m_seiten->setCurrentIndex(seite);
    if (seite == SeiteHeute) {
        HeuteLaden(true, 3);
        ErinnerungenZaehlen(0);
        ErinnerungenZaehlen(1);
    } else if (vorher == SeiteHeute) {
        HeuteLaden(false, 3);
    }
}

void TStammdatenForm::HauslisteZeigen()
{
    if (m_seiten->currentIndex() == SeiteHeute)
        SeiteZeigen(SeiteObjekte);
}

void TStammdatenForm::BeendenZeigen()
{
    show();
    SeiteZeigen(SeiteBeenden);
    m_kopf->hide();
}

void TStammdatenForm::suchfelderZeigen(bool an)
{
    if (an) {
        // Held by guarded pointers: the main window may be closing around the page.
        for (const auto& [w, sichtbar] : m_suchfelder)
            if (w)
                w->setVisible(sichtbar);
        m_suchfelder.clear();
        return;
    }
    if (!m_suchfelder.isEmpty())
        return;
    for (const char* n : {"SuchF4Edit", "LabelSuchInfo", "ImageNebenSuchEdit"})
        if (QWidget* w = hauptfensterTeil(n)) {
            m_suchfelder.append({QPointer<QWidget>(w), w->isVisibleTo(w->parentWidget())});
            w->hide();
        }
}

void TStammdatenForm::HeuteLaden(bool anzeigen, int was)
{
    if (!anzeigen) {
        m_kopf->show();
        suchfelderZeigen(true);
        m_zahlungen->clear();
        m_termine->clear();
        return;
    }
    m_kopf->hide();
    suchfelderZeigen(false);
    if (was == 1 || was == 3)
        zahlungenLaden();
    if (was == 0 || was == 3)
        termineLaden(Tagesuebersicht::terminEnde(heute));
}

void TStammdatenForm::zahlungenLaden()
{
    m_zahlungen->clear();
    const auto zeilen = Tagesuebersicht::zahlungstermine(m_db, heute, Vars->AlleObjekte != 0, Vars->AktVerwNr);
    if (zeilen.isEmpty()) {
        auto* i = new QTreeWidgetItem(m_zahlungen, {Tagesuebersicht::kKeineZahlungen, QString(), QString(), QString()});
        i->setData(0, Qt::UserRole, -1);
        return;
    }
    const QList<GridDatumsbereich::Art> bereiche{GridDatumsbereich::Letzten14Tage, GridDatumsbereich::Heute,
                                                 GridDatumsbereich::Naechsten14Tage};
    QHash<int, QTreeWidgetItem*> gruppen;
    for (const auto& z : zeilen) {
        const auto g = GridDatumsbereich::Gruppe(bereiche, z.faellig, heute);
        const int key = g ? int(*g) : -1;
        QTreeWidgetItem*& kopf = gruppen[key];
        if (!kopf) {
            kopf = new QTreeWidgetItem(m_zahlungen, {g ? GridDatumsbereich::GetDisplayText(*g) : z.faellig.toString(QStringLiteral("dd.MM.yyyy"))});
            kopf->setFirstColumnSpanned(true);
            QFont f = kopf->font(0);
            f.setBold(true);
            kopf->setFont(0, f);
        }
        auto* i = new QTreeWidgetItem(kopf, {z.gegenkonto.trimmed(), z.text.trimmed(), QStringLiteral("Haus %1").arg(z.haus),
                                             Tagesuebersicht::betragText(z.betrag, Vars->Geldsymbol)});
        i->setData(0, Qt::UserRole, z.ztnr);
        i->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_zahlungen->expandAll();
    for (int c = 0; c < 4; ++c)
        m_zahlungen->resizeColumnToContents(c);
}

void TStammdatenForm::termineLaden(const QDate& bis)
{
    m_termine->clear();
    const QString bearbeiter = m_bearbeiter->currentIndex() > 0 ? m_bearbeiter->currentText() : QString();
    const auto zeilen = Tagesuebersicht::termine(m_db, heute, bis, bearbeiter);
    if (zeilen.isEmpty()) {
        new QTreeWidgetItem(m_termine, {QString(), QString(), QString(), Tagesuebersicht::kKeineTermine});
        return;
    }
    const QList<GridDatumsbereich::Art> bereiche{GridDatumsbereich::Heute, GridDatumsbereich::Morgen, GridDatumsbereich::RestDerWoche};
    QHash<int, QTreeWidgetItem*> gruppen;
    for (const auto& z : zeilen) {
        const auto g = GridDatumsbereich::Gruppe(bereiche, z.datum, heute);
        const int key = g ? int(*g) : -1;
        QTreeWidgetItem*& kopf = gruppen[key];
        if (!kopf) {
            kopf = new QTreeWidgetItem(m_termine, {g ? GridDatumsbereich::GetDisplayText(*g) : z.datum.toString(QStringLiteral("dd.MM.yyyy"))});
            kopf->setFirstColumnSpanned(true);
        }
        new QTreeWidgetItem(kopf, {z.wotag, z.datum.toString(QStringLiteral("dd.MM.")), z.zeit.toString(QStringLiteral("hh:mm")), z.betreff});
    }
    m_termine->expandAll();
}

void TStammdatenForm::ErinnerungenZaehlen(int art)
{
    if (m_seiten->currentIndex() != SeiteHeute)
        return;
    QComboBox* combo = art == 0 ? m_auszugTage : m_staffelTage;
    if (combo->currentIndex() < 0)
        combo->setCurrentIndex(0);
    const int tage = Tagesuebersicht::tage(combo->currentIndex());
    m_erinnerungVon[art] = heute;
    m_erinnerungBis[art] = heute.addDays(tage);
    if (art == 0) {
        AnzAuszugBew = 0;
        AnzAuszugEig = 0;
        const Tagesuebersicht::Auszuege a = Tagesuebersicht::auszuegeZaehlen(m_db, heute, tage);
        AnzAuszugBew = a.bewohner;
        AnzAuszugEig = a.eigentuemer;
        m_auszugLabel->setText(Tagesuebersicht::auszugLabel(a));
        m_auszugBew->setText(Tagesuebersicht::auszugEintrag(a.bewohner, true));
        m_auszugEig->setText(Tagesuebersicht::auszugEintrag(a.eigentuemer, false));
    } else {
        m_staffelLabel->setText(Tagesuebersicht::staffelLabel(Tagesuebersicht::staffelnZaehlen(m_db, heute, tage)));
    }
}

void TStammdatenForm::erinnerungsliste(int gruppe, int typ, int art)
{
    Vars->ErinnerungVon = m_erinnerungVon[art].isValid() ? m_erinnerungVon[art] : heute;
    Vars->ErinnerungBis = m_erinnerungBis[art].isValid() ? m_erinnerungBis[art] : heute;
    Vars->ErinnerungsListe = true;
    CommandCall call;
    call.gruppe = gruppe;
    call.typ = typ;
    call.onr = Vars->AktONR;
    CommandRegistry::instance().run(QStringLiteral("ListeAnzeigen"), QStringLiteral("Listen"), call);
    Vars->ErinnerungsListe = false;
}

}
