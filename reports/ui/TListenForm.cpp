#include "reports/ui/TListenForm.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/ui/PageRegistry.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/TBankListDlg.h"
#include "reports/Hausauswahl.h"
#include "reports/Kontenauswahl.h"
#include "reports/Listendaten.h"
#include "reports/Listendruck.h"
#include "reports/Listenkatalog.h"
#include "reports/ui/Ereignissperre.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/Personenkontenlisten.h"
#include "reports/ui/TEKontenAuswDlg.h"
#include "reports/ui/THausExtAuswDlg.h"
#include "reports/ui/ZweiListenAuswahl.h"
#include "shell/ui/RibbonGroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

QPointer<TListenForm> g_aktuell;

QString ini() { return TVars::DomvIniFileName(); }

// Replaces the entries of a combo and selects one, without signals.
void fuellen(QComboBox* c, const QStringList& eintraege, int index)
{
    if (!c)
        return;
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(eintraege);
    c->setCurrentIndex(eintraege.isEmpty() ? -1 : std::clamp(index, 0, int(eintraege.size()) - 1));
}

QStringList texte(const EntryList& l)
{
    QStringList r;
    for (const ListEntry& e : l)
        r << e.Text;
    return r;
}

QStringList eintraege(const QComboBox* c)
{
    QStringList r;
    for (int i = 0; c && i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QComboBox* comboBox(QWidget* parent, const char* name, int breite = 0)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    if (breite > 0)
        c->setMinimumWidth(breite);
    return c;
}

// A group's button of the navigation: bold, its caption at the left. Drawn by the
// style itself: a style sheet would give each button a style of its own, polished
// anew whenever the page is made.
class GruppenKnopf : public QPushButton {
public:
    GruppenKnopf(const QString& text, QWidget* parent)
        : QPushButton(text, parent)
    {
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        const QString text = o.text;
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        const QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this).adjusted(4, 0, -4, 0);
        p.drawItemText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, o.palette, isEnabled(), text, QPalette::ButtonText);
    }
};

// The stack takes the size of the page it shows, not of the largest: its pages are
// made as lists first need them, and the controls beside it stay where each list puts them.
void aktuelleSeiteZeigen(QStackedWidget* stapel, int nr)
{
    for (int i = 0; i < stapel->count(); ++i) {
        const QSizePolicy::Policy art = i == nr ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        stapel->widget(i)->setSizePolicy(art, art);
    }
    stapel->setCurrentIndex(nr);
    // A page shown anew tells the stack's own layout only, not the layout the stack stands in.
    stapel->updateGeometry();
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    if (*name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

}

// ============================================================================
// Construction

TListenForm* TListenForm::Create(Database& db, QWidget* owner)
{
    return new TListenForm(db, owner, nullptr, false);
}

TListenForm* TListenForm::CreateEmbedded(Database& db, QWidget* owner, QWidget* host)
{
    return new TListenForm(db, owner, host, true);
}

TListenForm* TListenForm::aktuell()
{
    return g_aktuell.data();
}

TListenForm::TListenForm(Database& db, QWidget* owner, QWidget* host, bool embedded)
    : QDialog(embedded ? host : owner)
    , m_db(db)
    , m_daten(std::make_unique<Listendaten>(db))
    , m_owner(owner)
    , m_host(host)
{
    Embedded = embedded;
    ShowSuppressed = !embedded;
    setObjectName(QStringLiteral("TListenForm"));
    setWindowTitle(QStringLiteral("Listen"));
    build();

    // Loaded: where the window lives.
    if (Embedded) {
        embedInto(this, m_host);
        m_st = ListenSteuerung::suchen(m_owner);
    } else {
        setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        setSizeGripEnabled(true);
        m_st = ListenSteuerung::suchen(this);
        connectOwnControls();
        resize(1100, 700);
        TVars::LoadFormSize(QStringLiteral("TListenForm"), this);
    }
    ListType = 0;
    knoepfeMerken(this);

    // Creation.
    EventsOn = false;
    m_notebook->setCurrentIndex(0);
    DatumFinanzstatus = QDate::currentDate();
    HouseNr = Vars ? Vars->AktONR : 0;
    SelectionResetOn = true;
    DateEventsOn = false;
    TVars::ApplyVistaLook(this);
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    berichtAusfuehren = [](const QString& typ, const report::ReportBinder* binder) {
        if (!QRDPrWasDlg) {
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
            return int(mrCancel);
        }
        return QRDPrWasDlg->ExecuteBerichtTyp(typ, binder);
    };
    berichtAusgeben = [](const report::ReportBinder& binder, bool vorschau) {
        if (!QRDPrWasDlg)
            return;
        if (vorschau)
            QRDPrWasDlg->previewCurrent(binder);
        else
            QRDPrWasDlg->printCurrent(binder);
    };
    m_vorher = g_aktuell;
    g_aktuell = this;
}

TListenForm::~TListenForm()
{
    // The grouped list lets go of its dataset before the datasets go.
    m_gruppierung->setQuelle(nullptr, {});
    m_daten->closeAll();
    if (m_gezeigt)
        einstellungenSchreiben();
    if (!Embedded && m_gezeigt)
        TVars::SaveFormPos(QStringLiteral("TListenForm"), this);
    // A stand-alone window gives the reference back to the page it stood over.
    if (g_aktuell == this)
        g_aktuell = m_vorher;
}

void TListenForm::build()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (!Embedded)
        v->addWidget(buildRibbon());
    auto* h = new QHBoxLayout;
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(buildNavigation());
    auto* rechts = new QVBoxLayout;
    m_listenName = label(this, "LabelListenName", {});
    QFont f = m_listenName->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    m_listenName->setFont(f);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_listenName, 1);
    auto* hilfe = new QToolButton(this);
    hilfe->setObjectName(QStringLiteral("cxButtonHelp"));
    hilfe->setText(QStringLiteral("?"));
    hilfe->setToolTip(QStringLiteral("Hilfe"));
    connect(hilfe, &QToolButton::clicked, this, [this] { showHelp(property("hilfeKontext").toInt()); });
    kopf->addWidget(hilfe);
    rechts->addLayout(kopf);
    rechts->addWidget(buildSeiten(), 1);
    h->addLayout(rechts, 1);
    v->addLayout(h, 1);
}

QWidget* TListenForm::buildRibbon()
{
    m_ribbon = new QWidget(this);
    m_ribbon->setObjectName(QStringLiteral("dxRibbon1"));
    auto* h = new QHBoxLayout(m_ribbon);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(2);

    auto* funktion = new RibbonGroup(QStringLiteral("Funktion"), m_ribbon);
    funktion->setObjectName(QStringLiteral("dxBarManager1BarFunktion"));
    QToolButton* zurueck = funktion->addLarge(QStringLiteral("dxBarLargeButton1"), QStringLiteral("Zurück"), QStringLiteral("go-previous"));
    QToolButton* drucken =
        funktion->addLarge(QStringLiteral("dxBarLargeButtonDrucken"), QStringLiteral("&Drucken"), QStringLiteral("document-print"));
    connect(zurueck, &QToolButton::clicked, this, &TListenForm::accept);
    connect(drucken, &QToolButton::clicked, this, &TListenForm::PrintList);
    h->addWidget(funktion);

    auto* haus = new RibbonGroup(QStringLiteral("Objekt auswählen"), m_ribbon);
    haus->setObjectName(QStringLiteral("dxBarListenHausAuswahl"));
    haus->addControl({}, comboBox(haus, "dxBarCBoxListenHausAuswahl", 230));
    auto* alle = checkBox(haus, "cxBarCBoxListenAlleObjekte", QStringLiteral("Alle Objekte:"));
    alle->setLayoutDirection(Qt::RightToLeft);
    haus->addControl({}, alle);
    h->addWidget(haus);

    auto* zeit = new RibbonGroup(QStringLiteral("Zeitraum der Auswertung"), m_ribbon);
    zeit->setObjectName(QStringLiteral("dxBarZeitraum"));
    auto* zeitCBox = comboBox(zeit, "ZeitCBox", 170);
    zeitCBox->addItems(ZeitraumListe);
    zeit->addControl({}, zeitCBox);
    for (const char* name : {"cxBardtVon", "cxBardtBis"}) {
        auto* d = new QDateEdit(zeit);
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setDate(QDate::currentDate());
        zeit->addControl(name[7] == 'V' ? QStringLiteral("von") : QStringLiteral("bis"), d);
    }
    h->addWidget(zeit);

    auto* konten = new RibbonGroup(QStringLiteral("Konto auswählen"), m_ribbon);
    konten->setObjectName(QStringLiteral("dxBarManager1BarListen1"));
    konten->addControl(QStringLiteral("Klasse:"), comboBox(konten, "dxCBoxListenKontenklassen", 170));
    konten->addControl(QStringLiteral("Ansicht:"), comboBox(konten, "dxCBoxListenAnsicht", 170));
    konten->addControl(QStringLiteral("Konto:"), comboBox(konten, "dxCBoxListenKontoVon", 220));
    konten->addControl(QStringLiteral("bis"), comboBox(konten, "dxCBoxListenKontoBis", 220));
    konten->addControl(QStringLiteral("Bank:"), comboBox(konten, "dxCBoxListenBanken", 260));
    QToolButton* auswahl = konten->addSmall(QStringLiteral("dxBarButtonListenAuswahl"), QStringLiteral("Auswählen"), QStringLiteral("edit-find"));
    auswahl->setToolTip(QStringLiteral("Aus neuem Fenster auswählen"));
    h->addWidget(konten);
    h->addStretch(1);
    return m_ribbon;
}

QWidget* TListenForm::buildNavigation()
{
    auto* nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("dxnavbarListen"));
    nav->setFixedWidth(220);
    auto* v = new QVBoxLayout(nav);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    m_navigation = new QStackedWidget(nav);
    auto* knoepfe = new QButtonGroup(nav);
    for (int g = 0; g < Listenkatalog::kGruppen; ++g) {
        auto* k = new GruppenKnopf(Listenkatalog::gruppenName(g), nav);
        k->setObjectName(QStringLiteral("dxnavbarListenGroup%1").arg(g));
        k->setCheckable(true);
        knoepfe->addButton(k, g);
        m_gruppenKnopf[g] = k;
        connect(k, &QPushButton::clicked, this, [this, g] { gruppeGewaehlt(g); });
    }
    m_gruppenKnopf[0]->setChecked(true);
    navigationZeigen();
    return nav;
}

QListWidget* TListenForm::gruppenListe(int g)
{
    // A group's list is made when the group is first shown.
    if (m_gruppenListe[g])
        return m_gruppenListe[g];
    auto* l = new QListWidget(m_navigation);
    l->setObjectName(QStringLiteral("dxnavbarListenItems%1").arg(g));
    for (const Listentyp* t : Listenkatalog::gruppe(g)) {
        auto* item = new QListWidgetItem(Listenkatalog::caption(*t), l);
        item->setToolTip(Listenkatalog::hint(*t));
    }
    {
        const QSignalBlocker b(l);
        l->setCurrentRow(0);
    }
    m_gruppenListe[g] = l;
    m_navigation->addWidget(l);
    connect(l, &QListWidget::itemClicked, this, [this, l] {
        if (!EventsOn)
            return;
        ListType = l->currentRow();
        SelectList();
    });
    return l;
}

void TListenForm::navigationZeigen()
{
    // The group buttons stand above the item list of the active group, the
    // others below it.
    QWidget* nav = m_navigation->parentWidget();
    auto* v = static_cast<QVBoxLayout*>(nav->layout());
    while (v->count() > 0)
        v->takeAt(0);
    m_navigation->setCurrentWidget(gruppenListe(m_aktiveGruppe));
    for (int g = 0; g < Listenkatalog::kGruppen; ++g) {
        v->addWidget(m_gruppenKnopf[g]);
        if (g == m_aktiveGruppe)
            v->addWidget(m_navigation, 1);
    }
    // Laid out by the event loop before it paints, with the rest of the page.
}

void TListenForm::buildBuchhaltungSeite()
{
    auto* seite = new QWidget(m_notebook);
    seite->setObjectName(QStringLiteral("Buchhaltung"));
    // The first page shows as it is added: added before it is filled, its layout
    // is worked out once, when the form shows, instead of also now.
    m_notebook->addWidget(seite);
    auto* v = new QVBoxLayout(seite);
    v->setContentsMargins(0, 0, 0, 0);

    m_optionenOben = new QWidget(seite);
    m_optionenOben->setObjectName(QStringLiteral("PanelOptionenTop"));
    auto* oben = new QHBoxLayout(m_optionenOben);
    oben->setContentsMargins(0, 0, 0, 0);
    m_optionen = new QStackedWidget(m_optionenOben);
    m_optionen->setObjectName(QStringLiteral("NotebookOptionen"));
    // 0 WDATUM
    auto* wdatum = new QWidget(m_optionen);
    wdatum->setObjectName(QStringLiteral("WDATUM"));
    auto* wl = new QHBoxLayout(wdatum);
    wl->setContentsMargins(0, 0, 0, 0);
    auto* panelWDatum = new QWidget(wdatum);
    panelWDatum->setObjectName(QStringLiteral("PanelWDatum"));
    auto* pw = new QHBoxLayout(panelWDatum);
    pw->setContentsMargins(0, 0, 0, 0);
    auto* sollst = checkBox(panelWDatum, "SollstAnzeigenCBox", QStringLiteral(" &Sollstellungen (OP) anzeigen"));
    m_wDatum = checkBox(panelWDatum, "WCheckBox", QStringLiteral(" &W-Datum"));
    auto* wb = checkBox(panelWDatum, "WBCheckBox", QStringLiteral(" W-Datum<>B-Datum"));
    pw->addWidget(sollst);
    pw->addWidget(m_wDatum);
    pw->addWidget(wb);
    for (QCheckBox* c : {sollst, m_wDatum, wb})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (EventsOn)
                RefreshList();
        });
    wl->addWidget(panelWDatum);
    wl->addStretch(1);
    m_optionen->addWidget(wdatum);
    // 1 ZUEBERSICHT
    auto* zue = new QWidget(m_optionen);
    zue->setObjectName(QStringLiteral("ZUEBERSICHT"));
    auto* zl = new QHBoxLayout(zue);
    zl->setContentsMargins(0, 0, 0, 0);
    auto* datumZahlung = new QRadioButton(QStringLiteral("Datum Zahlung"), zue);
    datumZahlung->setObjectName(QStringLiteral("cRButtonDatumZahlung"));
    m_datumZahlung = datumZahlung;
    auto* datumSoll = new QRadioButton(QStringLiteral("Datum Sollstellung"), zue);
    datumSoll->setObjectName(QStringLiteral("cRButtonDatumSollstellung"));
    datumSoll->setChecked(true);
    m_negZeitraum = checkBox(zue, "NegZeitraumCBox", QStringLiteral("Zeitraum seit Saldo negativ"));
    auto* monate = checkBox(zue, "cxCheckBoxZUebersichtMonate", QStringLiteral("Gruppiert nach Monaten"));
    zl->addWidget(datumZahlung);
    zl->addWidget(datumSoll);
    zl->addWidget(m_negZeitraum);
    zl->addWidget(monate);
    zl->addStretch(1);
    m_optionen->addWidget(zue);
    connect(monate, &QCheckBox::toggled, this, [this] {
        if (EventsOn)
            RefreshList();
    });
    connect(datumZahlung, &QRadioButton::toggled, this, [this](bool zahlung) {
        {
            Ereignissperre s(*this);
            if (!zahlung)
                m_negZeitraum->setChecked(false);
            m_negZeitraum->setVisible(zahlung);
            m_optionen->updateGeometry();
        }
        if (EventsOn)
            RefreshList();
    });
    // 2 OPLISTE
    auto* op = new QWidget(m_optionen);
    op->setObjectName(QStringLiteral("OPLISTE"));
    auto* ol = new QHBoxLayout(op);
    ol->setContentsMargins(0, 0, 0, 0);
    m_opNachKonten = checkBox(op, "CheckBoxOPListeNachKonten", QStringLiteral("Gruppieren nach Konten"));
    ol->addWidget(m_opNachKonten);
    auto* opKleiner = checkBox(op, "CheckBoxOPKLEINERALS", QStringLiteral("OP´s kleiner"));
    auto* opBetrag = new QLineEdit(QStringLiteral("10,00"), op);
    m_opBetrag = opBetrag;
    opBetrag->setObjectName(QStringLiteral("NumberEditOPKleinerAls"));
    opBetrag->setMaximumWidth(80);
    opBetrag->setAlignment(Qt::AlignRight);
    ol->addWidget(opKleiner);
    ol->addWidget(opBetrag);
    ol->addWidget(label(op, "", QStringLiteral("EUR ausblenden")));
    connect(opKleiner, &QCheckBox::toggled, this, [this] {
        if (EventsOn)
            RefreshList();
    });
    connect(opBetrag, &QLineEdit::editingFinished, this, [this, opKleiner] {
        if (EventsOn && opKleiner->isChecked())
            RefreshList();
    });
    ol->addStretch(1);
    m_optionen->addWidget(op);
    connect(m_opNachKonten, &QCheckBox::toggled, this, [this] {
        if (EventsOn)
            RefreshList();
    });
    // 3 FINANZSTATUS: built when the financial status first shows it (finanzstatusBauen)
    {
        auto* fin = new QWidget(m_optionen);
        fin->setObjectName(QStringLiteral("FINANZSTATUS"));
        m_optionen->addWidget(fin);
    }
    // 4 BELISTEN: "Stammdaten" and "Serienbrief" of the person lists
    auto* be = new QWidget(m_optionen);
    be->setObjectName(QStringLiteral("BELISTEN"));
    {
        auto* bl = new QHBoxLayout(be);
        bl->setContentsMargins(0, 0, 0, 0);
        auto* stammdaten = new QPushButton(QStringLiteral("Stammdaten"), be);
        stammdaten->setObjectName(QStringLiteral("cxButtonBEStammdaten"));
        auto* serienbrief = new QPushButton(QStringLiteral("Serienbrief"), be);
        serienbrief->setObjectName(QStringLiteral("cxButtonSerienbrief"));
        bl->addWidget(stammdaten);
        bl->addWidget(serienbrief);
        bl->addStretch(1);
        connect(stammdaten, &QPushButton::clicked, this, &TListenForm::BEStammdaten);
        connect(serienbrief, &QPushButton::clicked, this, &TListenForm::Serienbrief);
    }
    m_optionen->addWidget(be);
    oben->addWidget(m_optionen);
    m_saldoAltAuswerten = checkBox(m_optionenOben, "SaldoAltAuswertenCBox", QStringLiteral("Saldo alt nicht auswerten"));
    oben->addWidget(m_saldoAltAuswerten);
    connect(m_saldoAltAuswerten, &QCheckBox::toggled, this, [this](bool an) {
        if (!EventsOn)
            return;
        SaldoAltOff = an;
        RefreshList();
    });
    m_einAuszug = comboBox(m_optionenOben, "cbEinAuszug");
    m_einAuszug->addItems({QStringLiteral("Ein- und Auszug"), QStringLiteral("Einzug"), QStringLiteral("Auszug")});
    oben->addWidget(m_einAuszug);
    connect(m_einAuszug, &QComboBox::currentIndexChanged, this, [this] {
        if (EventsOn)
            RefreshList();
    });
    m_expandAll = new QToolButton(m_optionenOben);
    m_expandAll->setObjectName(QStringLiteral("cxButtonExpandAll"));
    m_expandAll->setText(QStringLiteral("Alle aufklappen"));
    m_expandAll->setToolTip(QStringLiteral("Alle Konten aufklappen"));
    m_collapseAll = new QToolButton(m_optionenOben);
    m_collapseAll->setObjectName(QStringLiteral("cxButtonCollapseAll"));
    m_collapseAll->setText(QStringLiteral("Alle zuklappen"));
    m_collapseAll->setToolTip(QStringLiteral("Alle Konten zusammenklappen"));
    oben->addWidget(m_expandAll);
    oben->addWidget(m_collapseAll);
    oben->addStretch(1);
    v->addWidget(m_optionenOben);

    m_grid = new QTableView(seite);
    m_grid->setObjectName(QStringLiteral("cxGridListen"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    v->addWidget(m_grid, 1);
    m_seitenLayout = v;
    m_gruppierung = new GruppierteListe(this);
    // Rows read later rebuild the groups; they stay open.
    connect(m_gruppierung, &QAbstractItemModel::modelReset, this, [this] {
        if (m_gruppenBaum && m_gruppenBaum->model() == m_gruppierung)
            m_gruppierung->zeigenIn(m_gruppenBaum);
    }, Qt::QueuedConnection);
    // A double click on a booking list changes the booking of the row.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && ListGroup == 0)
            BuchungBearbeiten();
    });
    connect(m_expandAll, &QToolButton::clicked, this, [this] {
        if (m_gruppenBaum)
            m_gruppenBaum->expandAll();
    });
    connect(m_collapseAll, &QToolButton::clicked, this, [this] {
        if (m_gruppenBaum)
            m_gruppenBaum->collapseAll();
    });

    auto* unten = new QHBoxLayout;
    m_buchungsKnoepfe = new QWidget(seite);
    m_buchungsKnoepfe->setObjectName(QStringLiteral("PanelBuchungBearbeiten"));
    unten->addWidget(m_buchungsKnoepfe);
    m_saldo = new QStackedWidget(seite);
    m_saldo->setObjectName(QStringLiteral("NotebookSaldo"));
    for (const char* name : {"UebersichtBankkonto", "Kontoauszug", "Journal", "OPLISTE"}) {
        auto* p = new QWidget(m_saldo);
        p->setObjectName(QString::fromLatin1(name));
        m_saldo->addWidget(p);
    }
    {
        // The account statement's legend; the other pages' sums are made when a list first shows them.
        auto* ub = new QHBoxLayout(m_saldo->widget(0));
        ub->setContentsMargins(0, 0, 0, 0);
        auto* legende = label(m_saldo->widget(0), "LabelNichtUmlegen", QStringLiteral("* = Betrag nicht       umlegen"));
        legende->hide();
        ub->addWidget(legende);
        ub->addStretch(1);
    }
    {
        // "Buchung:" ändern, löschen, suchen.
        auto* bl = new QHBoxLayout(m_buchungsKnoepfe);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(label(m_buchungsKnoepfe, "LabelBuchung", QStringLiteral("Buchung:")));
        const std::pair<const char*, const char*> knoepfe[3] = {{"cxButtonBuchungBearbeiten", "&Ändern"},
                                                                {"cxButtonBuchungLoeschen", "&Löschen"},
                                                                {"cxButtonBuchungSuchen", "&Suchen"}};
        for (int i = 0; i < 3; ++i) {
            auto* b = new QPushButton(QString::fromUtf8(knoepfe[i].second), m_buchungsKnoepfe);
            b->setObjectName(QString::fromLatin1(knoepfe[i].first));
            bl->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, i] {
                if (i == 0)
                    BuchungBearbeiten();
                else if (i == 1)
                    BuchungLoeschen();
                else
                    BuchungSuchen();
            });
        }
    }
    // The balance labels stand beside the notebook's pages; the loaders fill them.
    auto* werte = new QWidget(seite);
    werte->setMinimumWidth(260);
    auto* wv = new QGridLayout(werte);
    wv->setContentsMargins(0, 0, 0, 0);
    m_labelSaldoAlt = label(werte, "LabelSaldoAlt", QStringLiteral("Saldo alt:"));
    m_saldoAlt = label(werte, "SaldoAltLabel", {});
    m_labelUmsaetze = label(werte, "LabelUmsaetze", QStringLiteral("Umsätze:"));
    m_umsBetrag = label(werte, "UmsBetragLabel", {});
    m_labelSummeSaldo = label(werte, "LabelSummeSaldo", QStringLiteral("Neuer Saldo:"));
    m_summeSaldo = label(werte, "LabelNeuerSaldo", {});
    wv->addWidget(m_labelSaldoAlt, 0, 0);
    wv->addWidget(m_saldoAlt, 0, 1);
    wv->addWidget(m_labelUmsaetze, 1, 0);
    wv->addWidget(m_umsBetrag, 1, 1);
    wv->addWidget(m_labelSummeSaldo, 2, 0);
    wv->addWidget(m_summeSaldo, 2, 1);
    unten->addWidget(m_saldo);
    unten->addStretch(1);
    unten->addWidget(werte);
    v->addLayout(unten);
}

void TListenForm::saldoSeiteBauen(int nr)
{
    QWidget* seite = m_saldo->widget(nr);
    if (nr < 1 || nr > 3 || seite->layout())
        return;
    switch (nr) {
    case 1: {
        // The payment overview's sums.
        auto* ka = new QGridLayout(seite);
        ka->setContentsMargins(0, 0, 0, 0);
        ka->addWidget(label(seite, "", QStringLiteral("Summe Soll/Zahlung:")), 0, 0);
        ka->addWidget(label(seite, "LabelKAuszugSummeSoll", {}), 0, 1);
        ka->addWidget(label(seite, "LabelKAuszugSummeHaben", {}), 0, 2);
        ka->addWidget(label(seite, "", QStringLiteral("Neuer Saldo:")), 1, 0);
        ka->addWidget(label(seite, "LabelKauszugSaldo", {}), 1, 2);
        auto* ausgeglichen = label(seite, "LabelKauszugSaldoAusgeglichen", QStringLiteral("Saldo ist ausgeglichen."));
        ausgeglichen->hide();
        ka->addWidget(ausgeglichen, 2, 0, 1, 3);
        break;
    }
    case 3: {
        // The open items' sums.
        auto* op = new QHBoxLayout(seite);
        op->setContentsMargins(0, 0, 0, 0);
        op->addWidget(label(seite, "", QStringLiteral("Summe:")));
        for (const char* n : {"SumOPLabel", "SumZahlungLabel", "SumRestOPLabel"}) {
            auto* l = label(seite, n, {});
            l->setMinimumWidth(110);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            op->addWidget(l);
        }
        op->addStretch(1);
        break;
    }
    case 2: {
        // The journal's footer: sums of the debit and credit side and the balance.
        auto* jl = new QHBoxLayout(seite);
        jl->setContentsMargins(0, 0, 0, 0);
        auto* panel = new QWidget(seite);
        panel->setObjectName(QStringLiteral("PanelSaldoJournal"));
        auto* jg = new QGridLayout(panel);
        jg->setContentsMargins(0, 0, 0, 0);
        jg->setHorizontalSpacing(12);
        const std::pair<const char*, const char*> spalten[3] = {
            {"LabelSUMSCaption", "Summe (S)"}, {"LabelSumHCaption", "Summe (H)"}, {"LabelSaldoCaption", "Saldo"}};
        for (int c = 0; c < 3; ++c) {
            auto* k = label(panel, spalten[c].first, QString::fromUtf8(spalten[c].second));
            k->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            jg->addWidget(k, 0, c + 1);
        }
        const std::pair<const char*, const char*> zeilen[3] = {
            {"LabelNettoCaption", "Netto:"}, {"LabelUstCaption", "Ust.:"}, {"LabelBruttoCaption", "Brutto:"}};
        const char* zellen[3][3] = {{"SumSLabel", "SumHLabel", "SaldoNettoLabel"},
                                    {"SumSMwstLabel", "SumHMwstLabel", "SaldoUstLabel"},
                                    {"SumSBruttoLabel", "SumHBruttoLabel", "SaldoBruttoLabel"}};
        for (int r = 0; r < 3; ++r) {
            jg->addWidget(label(panel, zeilen[r].first, QString::fromUtf8(zeilen[r].second)), r + 1, 0);
            for (int c = 0; c < 3; ++c) {
                auto* w = label(panel, zellen[r][c], {});
                w->setMinimumWidth(110);
                w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                jg->addWidget(w, r + 1, c + 1);
            }
        }
        jl->addWidget(panel);
        jl->addStretch(1);
        break;
    }
    }
}

void TListenForm::finanzstatusBauen()
{
    if (m_finanzGruppiert)
        return;
    QWidget* fin = m_optionen->widget(3);
    auto* fl = new QHBoxLayout(fin);
    fl->setContentsMargins(0, 0, 0, 0);
    auto* finDatum = new QDateEdit(DatumFinanzstatus, fin);
    finDatum->setObjectName(QStringLiteral("DatumFinanzstatus"));
    finDatum->setCalendarPopup(true);
    finDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto* finGruppiert = comboBox(fin, "ComboBoxFinanzstatusGruppiert");
    m_finanzGruppiert = finGruppiert;
    finGruppiert->addItems({QStringLiteral("Objekt"), QStringLiteral("BLZ"), QStringLiteral("Ungruppiert")});
    fl->addWidget(label(fin, "", QStringLiteral("Kontostand am")));
    fl->addWidget(finDatum);
    fl->addWidget(label(fin, "LabelFinanzstatusGruppiert", QStringLiteral("Gruppiert nach")));
    fl->addWidget(finGruppiert);
    // "&A" chooses every row, "&K" none (the balance label follows the choice).
    auto* alle = new QPushButton(QStringLiteral("&A"), fin);
    alle->setObjectName(QStringLiteral("FinanzstatusUalleSButton"));
    alle->setToolTip(QStringLiteral("Alle Konten markieren"));
    auto* keine = new QPushButton(QStringLiteral("&K"), fin);
    keine->setObjectName(QStringLiteral("FinanzstatusUKeineSButton"));
    keine->setToolTip(QStringLiteral("Markierung aufheben"));
    fl->addWidget(alle);
    fl->addWidget(keine);
    connect(alle, &QPushButton::clicked, this, [this] { m_grid->selectAll(); });
    connect(keine, &QPushButton::clicked, this, [this] { m_grid->clearSelection(); });
    fl->addStretch(1);
    connect(finDatum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        DatumFinanzstatus = d;
        if (EventsOn)
            RefreshList();
    });
    connect(finGruppiert, &QComboBox::currentIndexChanged, this, [this] {
        if (EventsOn)
            RefreshList();
    });
    knoepfeMerken(fin);
}

int TListenForm::finanzGruppierung() const
{
    // Unbuilt, the box would stand on its first entry.
    return m_finanzGruppiert ? m_finanzGruppiert->currentIndex() : 0;
}

QWidget* TListenForm::buildSeiten()
{
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("NotebookListenMain"));
    buildBuchhaltungSeite();
    // The other pages stay empty until a list first shows them: a switch to the
    // lists page builds and lays out the page it shows, not the ones behind it.
    for (int nr = Listenkatalog::SeiteBewEig; nr <= Listenkatalog::SeitePxT; ++nr) {
        auto* p = new QWidget(m_notebook);
        p->setObjectName(Listenkatalog::seitenName(nr));
        m_notebook->addWidget(p);
    }
    return m_notebook;
}

void TListenForm::seiteBauen(int nr)
{
    if (nr <= Listenkatalog::SeiteBewEig || nr > Listenkatalog::SeitePxT || m_seiteGebaut[size_t(nr)])
        return;
    m_seiteGebaut[size_t(nr)] = true;
    QWidget* p = m_notebook->widget(nr);
    Ereignissperre sperre(*this);
    const bool istJournalEvents = IstJournalEventsOn;
    IstJournalEventsOn = false;
    switch (nr) {
    // 2 JOURNAL_IST_BUCHH: the choices and the status; the rows are printed.
    case Listenkatalog::SeiteJournalIst: {
        auto* v = new QVBoxLayout(p);
        auto* box = new QGroupBox(p);
        box->setObjectName(QStringLiteral("cxGroupBoxJournalISTBUCHH"));
        auto* g = new QGridLayout(box);
        const char* namen[4] = {"EVonKontoCBox", "EBisKontoCBox", "AVonKontoCBox", "ABisKontoCBox"};
        g->addWidget(new QLabel(QStringLiteral("Einnahmen:"), box), 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Ausgaben:"), box), 1, 0);
        for (int i = 0; i < 4; ++i) {
            m_istJournal[i] = comboBox(box, namen[i], 260);
            g->addWidget(m_istJournal[i], i / 2, 1 + (i % 2) * 2);
            connect(m_istJournal[i], &QComboBox::currentIndexChanged, this, [this] {
                if (IstJournalEventsOn)
                    RefreshList();
            });
        }
        g->addWidget(new QLabel(QStringLiteral("bis"), box), 0, 2);
        g->addWidget(new QLabel(QStringLiteral("bis"), box), 1, 2);
        v->addWidget(box);

        auto* druck = new QGroupBox(QStringLiteral("Drucken/Vorschau (Schalter oben)"), p);
        druck->setObjectName(QStringLiteral("cxGroupBoxIstDrucken"));
        auto* dl = new QGridLayout(druck);
        auto radio = [this](QWidget* eltern, const char* name, const QString& text) {
            auto* r = new QRadioButton(text, eltern);
            r->setObjectName(QString::fromLatin1(name));
            connect(r, &QRadioButton::toggled, this, [this](bool an) {
                if (an && IstJournalEventsOn)
                    RefreshList();
            });
            return r;
        };
        auto* art = new QWidget(druck);
        auto* al = new QVBoxLayout(art);
        al->setContentsMargins(0, 0, 0, 0);
        al->addWidget(radio(art, "RadioButtonJournal", QStringLiteral("Journal")));
        al->addWidget(radio(art, "RadioButtonNachKonten", QStringLiteral("Buchungsübersicht nach Konten")));
        art->findChild<QRadioButton*>(QStringLiteral("RadioButtonJournal"))->setChecked(true);
        auto* seite = new QWidget(druck);
        auto* sl = new QVBoxLayout(seite);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->addWidget(radio(seite, "RadioButtonEin", QStringLiteral("Einnahmen")));
        sl->addWidget(radio(seite, "RadioButtonAus", QStringLiteral("Ausgaben")));
        sl->addWidget(radio(seite, "RadioButtonEinAus", QStringLiteral("Einnahmen && Ausgaben")));
        seite->findChild<QRadioButton*>(QStringLiteral("RadioButtonEinAus"))->setChecked(true);
        auto* sort = comboBox(druck, "SortCBox", 140);
        sort->addItems({QStringLiteral("Datum"), QStringLiteral("Bel.-Nr."), QStringLiteral("Betrag")});
        sort->setCurrentIndex(0);
        connect(sort, &QComboBox::currentIndexChanged, this, [this] {
            if (IstJournalEventsOn)
                RefreshList();
        });
        dl->addWidget(art, 0, 0);
        dl->addWidget(seite, 0, 1);
        auto* sortBox = new QHBoxLayout;
        sortBox->addWidget(new QLabel(QStringLiteral("Sortiert nach:"), druck));
        sortBox->addWidget(sort);
        sortBox->addStretch(1);
        dl->addLayout(sortBox, 1, 0, 1, 2);
        v->addWidget(druck);

        auto* status = new QGroupBox(QStringLiteral("Status"), p);
        status->setObjectName(QStringLiteral("cxGroupBoxIstStatus"));
        auto* st = new QGridLayout(status);
        const QStringList spalten{QStringLiteral("Netto"), QStringLiteral("Ust."), QStringLiteral("Brutto")};
        const QStringList zeilen{QStringLiteral("Einnahmen:"), QStringLiteral("Ausgaben:"), QStringLiteral("Saldo:")};
        const char* werte[9] = {"LabelEinNetto", "LabelEinUst", "LabelEinBrutto", "LabelAusNetto", "LabelAusUst",
                                "LabelAusBrutto", "LabelSaldoNetto", "LabelSaldoUst", "LabelSaldoBrutto"};
        for (int c = 0; c < 3; ++c) {
            auto* k = new QLabel(spalten[c], status);
            k->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            st->addWidget(k, 0, c + 1);
        }
        for (int r = 0; r < 3; ++r) {
            st->addWidget(new QLabel(zeilen[r], status), r + 1, 0);
            for (int c = 0; c < 3; ++c) {
                auto* w = label(status, werte[r * 3 + c], {});
                w->setMinimumWidth(120);
                w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                st->addWidget(w, r + 1, c + 1);
            }
        }
        v->addWidget(status);
        auto* warten = label(p, "LabelWarten", QStringLiteral("Auswertung läuft. Bitte warten..."));
        warten->hide();
        v->addWidget(warten);
        v->addStretch(1);
        break;
    }
    // 3 KONTENBLATT
    case Listenkatalog::SeiteKontenblatt: {
        auto* v = new QVBoxLayout(p);
        auto* kopf = label(p, "BewEigLabel", {});
        QFont fett = kopf->font();
        fett.setBold(true);
        kopf->setFont(fett);
        v->addWidget(kopf);
        auto* oben = new QHBoxLayout;
        m_jahre = comboBox(p, "JahreCBox");
        oben->addWidget(new QLabel(QStringLiteral("Jahr:"), p));
        oben->addWidget(m_jahre);
        auto* keinSaldo = checkBox(p, "CheckBoxKontenBlattKeinSaldo", QStringLiteral("&Kein Saldo"));
        m_nurAktuelle = checkBox(p, "CheckBoxKontenblattNurAktuelle", QStringLiteral("Nur aktuelle und "));
        auto* wDatum = checkBox(p, "CheckBoxKontenBlattWDatum", QStringLiteral("W-Datum"));
        oben->addWidget(keinSaldo);
        oben->addWidget(m_nurAktuelle);
        oben->addWidget(new QLabel(QStringLiteral("kein Leerstand"), p));
        oben->addWidget(wDatum);
        auto* zurueck = new QPushButton(QStringLiteral("Konto"), p);
        zurueck->setObjectName(QStringLiteral("WBackBitBtn"));
        zurueck->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
        zurueck->setToolTip(QStringLiteral("Vorheriges Konto"));
        auto* vor = new QPushButton(QStringLiteral("Konto"), p);
        vor->setObjectName(QStringLiteral("WVorBitBtn1"));
        vor->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
        vor->setLayoutDirection(Qt::RightToLeft);
        vor->setToolTip(QStringLiteral("Nächstes Konto"));
        oben->addWidget(zurueck);
        oben->addWidget(vor);
        oben->addStretch(1);
        v->addLayout(oben);
        m_kontenblatt = new QTableWidget(12, 4, p);
        m_kontenblatt->setObjectName(QStringLiteral("cxGridKontenblattTableViewKontenblatt"));
        m_kontenblatt->setHorizontalHeaderLabels({QStringLiteral("Monat"), QStringLiteral("Soll"), QStringLiteral("Bezahlt"),
                                                  QStringLiteral("Saldo")});
        m_kontenblatt->verticalHeader()->hide();
        m_kontenblatt->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_kontenblatt->setSelectionBehavior(QAbstractItemView::SelectRows);
        const QStringList monate = Listenwahl::monate();
        for (int i = 0; i < 12; ++i) {
            m_kontenblatt->setItem(i, 0, new QTableWidgetItem(monate[i]));
            for (int c = 1; c < 4; ++c) {
                auto* z = new QTableWidgetItem;
                z->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_kontenblatt->setItem(i, c, z);
            }
        }
        for (int c = 0; c < 4; ++c)
            m_kontenblatt->setColumnWidth(c, 140);
        v->addWidget(m_kontenblatt, 1);
        auto* summen = new QGridLayout;
        const char* const namen[2][3] = {{"vBewSollLabel", "vBewZahlLabel", "vBewGesLabel"},
                                         {"BewSollLabel", "BewZahlLabel", "BewGesLabel"}};
        summen->addWidget(label(p, "LabelSaldoAltKontenblatt", QStringLiteral("Saldo alt:")), 0, 0);
        summen->addWidget(new QLabel(QStringLiteral("Gesamt:"), p), 1, 0);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                auto* l = label(p, namen[r][c], {});
                l->setMinimumWidth(136);
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->setAutoFillBackground(true);
                summen->addWidget(l, r, c + 1);
            }
        summen->setColumnStretch(4, 1);
        v->addLayout(summen);
        for (QCheckBox* c : {keinSaldo, m_nurAktuelle, wDatum})
            connect(c, &QCheckBox::toggled, this, [this] {
                if (EventsOn)
                    RefreshList();
            });
        connect(m_jahre, &QComboBox::currentIndexChanged, this, [this] {
            if (EventsOn)
                RefreshList();
        });
        connect(zurueck, &QPushButton::clicked, this, &TListenForm::WBackBitBtnClick);
        connect(vor, &QPushButton::clicked, this, &TListenForm::WVorBitBtn1Click);
        m_jahre->addItems(Listenwahl::jahre(QDate::currentDate().year()));
        m_jahre->setCurrentIndex(20);
        break;
    }
    // 4 EINNAHMEN
    case Listenkatalog::SeiteEinnahmen: {
        auto* v = new QVBoxLayout(p);
        m_einnahmen = new QTabWidget(p);
        m_einnahmen->setObjectName(QStringLiteral("cxPageControlEinnahmen"));
        auto* art = new QButtonGroup(p);
        for (int seite = 0; seite < 2; ++seite) {
            const bool eig = seite == 1;
            auto* tab = new QWidget(m_einnahmen);
            tab->setObjectName(eig ? QStringLiteral("TabEinnahmenEig") : QStringLiteral("TabEinnahmenBew"));
            // added before it is filled: the first tab shows as it is added
            m_einnahmen->addTab(tab, eig ? QStringLiteral("Eigentümer") : QStringLiteral("Bewohner"));
            auto* tv = new QVBoxLayout(tab);
            tv->addWidget(label(tab, eig ? "EigLabel" : "BewLabel", {}));
            if (!eig) {
                auto* r = new QHBoxLayout;
                const char* const namen[3] = {"AlleRButton", "GewerblichRButton", "NichtGewerblichRButton"};
                const QString artTexte[3] = {QStringLiteral("Alle"), QStringLiteral("Gewerbliche (mit Mwst.)"),
                                             QStringLiteral("Nicht gewerbliche (ohne Mwst.)")};
                for (int i = 0; i < 3; ++i) {
                    auto* b = new QRadioButton(artTexte[i], tab);
                    b->setObjectName(QString::fromLatin1(namen[i]));
                    b->setChecked(i == 0);
                    art->addButton(b, i);
                    r->addWidget(b);
                }
                r->addStretch(1);
                tv->addLayout(r);
            }
            auto* grid = new QTableView(tab);
            grid->setObjectName(eig ? QStringLiteral("cxGridEinnahmenEigDBTableView") : QStringLiteral("cxGridEinnahmenBewDBTableView1"));
            grid->setSelectionBehavior(QAbstractItemView::SelectRows);
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            grid->setAlternatingRowColors(true);
            grid->verticalHeader()->hide();
            // A click on a column sorts the query by it (the print keeps that order).
            grid->horizontalHeader()->setSectionsClickable(true);
            grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
            grid->horizontalHeader()->setSortIndicatorShown(true);
            connect(grid->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
                if (EventsOn)
                    einnahmenSortieren(*this);
            });
            tv->addWidget(grid, 1);
            auto* s = new QGridLayout;
            auto summe = [tab](const QString& name) {
                auto* l = new QLabel(tab);
                l->setObjectName(name);
                l->setMinimumWidth(110);
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                return l;
            };
            const QString vor = eig ? QStringLiteral("EigVZ") : QStringLiteral("VZ");
            for (int i = 1; i <= 8; ++i) {
                auto* n = new QLabel(tab);
                n->setObjectName(vor + QString::number(i) + QStringLiteral("Label"));
                s->addWidget(n, (i - 1) % 4, ((i - 1) / 4) * 2);
                s->addWidget(summe(vor + QStringLiteral("Sum") + QString::number(i) + QStringLiteral("Label")), (i - 1) % 4,
                             ((i - 1) / 4) * 2 + 1);
            }
            if (eig) {
                s->addWidget(label(tab, "EigSonLabel", QStringLiteral("Sonderumlage:")), 0, 4);
                s->addWidget(summe(QStringLiteral("EigSonUmlSumLabel")), 0, 5);
                s->addWidget(new QLabel(QStringLiteral("Guth./Nachz. (-):"), tab), 1, 4);
                s->addWidget(summe(QStringLiteral("EigGNSumLabel")), 1, 5);
                s->addWidget(new QLabel(QStringLiteral("GESAMT:"), tab), 4, 0);
                s->addWidget(summe(QStringLiteral("lblBetragNetto")), 4, 1);
                s->addWidget(summe(QStringLiteral("lblBetragBrutto")), 4, 2);
                s->addWidget(summe(QStringLiteral("lblOPBetrag")), 4, 3);
            } else {
                s->addWidget(new QLabel(QStringLiteral("Guth./Nachz. (-):"), tab), 0, 4);
                s->addWidget(summe(QStringLiteral("GNSumLabel")), 0, 5);
                s->addWidget(new QLabel(QStringLiteral("Miete"), tab), 1, 4);
                s->addWidget(summe(QStringLiteral("MieteSumLabel")), 1, 5);
                s->addWidget(new QLabel(QStringLiteral("Betriebskosten"), tab), 2, 4);
                s->addWidget(summe(QStringLiteral("BKSumLabel")), 2, 5);
                s->addWidget(new QLabel(QStringLiteral("Heizkosten"), tab), 3, 4);
                s->addWidget(summe(QStringLiteral("HKSumLabel")), 3, 5);
                s->addWidget(new QLabel(QStringLiteral("GESAMT:"), tab), 4, 0);
                s->addWidget(summe(QStringLiteral("SGesamtNettoLabel")), 4, 1);
                s->addWidget(summe(QStringLiteral("SGesamtLabel")), 4, 2);
                s->addWidget(summe(QStringLiteral("SOPBetragLabel")), 4, 3);
            }
            s->setColumnStretch(6, 1);
            tv->addLayout(s);
        }
        auto* buchhaltung = new QButtonGroup(p);
        auto* soll = new QRadioButton(QStringLiteral("Soll-Buchhaltung (Einnahmen aufgrund der Sollstellungen)"), p);
        soll->setObjectName(QStringLiteral("SollBuRButton"));
        auto* ist = new QRadioButton(QStringLiteral("Ist-Buchhaltung (Einnahmen aufgrund der Zahlungen)"), p);
        ist->setObjectName(QStringLiteral("IstBuRButton"));
        ist->setChecked(true);
        buchhaltung->addButton(soll, 0);
        buchhaltung->addButton(ist, 1);
        auto* bu = new QHBoxLayout;
        bu->addWidget(soll);
        bu->addWidget(ist);
        bu->addStretch(1);
        v->addLayout(bu);
        v->addWidget(m_einnahmen, 1);
        v->addWidget(new QLabel(QStringLiteral("F5: Einnahmen mehrerer Mietobjekte drucken"), p));
        connect(m_einnahmen, &QTabWidget::currentChanged, this, [this] {
            if (EventsOn)
                RefreshList();
        });
        for (QButtonGroup* g : {art, buchhaltung})
            connect(g, &QButtonGroup::idToggled, this, [this](int, bool an) {
                if (an && EventsOn)
                    RefreshList();
            });
        break;
    }
    // 5 SALDENLISTE
    case Listenkatalog::SeiteSaldenliste: {
        auto* v = new QVBoxLayout(p);
        auto* oben = new QHBoxLayout;
        m_saldenlisteBewEig = comboBox(p, "ComboBoxSaldenlisteBewEig");
        m_saldenlisteBewEig->addItems({QStringLiteral("Bewohner"), QStringLiteral("Eigentümer")});
        auto* auswahl = new QPushButton(QStringLiteral("Auswahl"), p);
        auswahl->setObjectName(QStringLiteral("btnSaldenlisteAuswahl"));
        oben->addWidget(m_saldenlisteBewEig);
        oben->addWidget(auswahl);
        auto* null = checkBox(p, "NullCheckBox", QStringLiteral("Keine Nullwerte"));
        auto* alt = checkBox(p, "AltCBox", QStringLiteral("Kein Vortrag"));
        m_split = checkBox(p, "SplitCheckBox", QStringLiteral("Keine Splits"));
        auto* netto = checkBox(p, "BNCheckBox", QStringLiteral("Miete Netto drucken"));
        auto* wDatum = checkBox(p, "CheckBox1", QStringLiteral("W-Datum auswerten"));
        for (QWidget* w : std::initializer_list<QWidget*>{null, alt, m_split, netto, wDatum})
            oben->addWidget(w);
        auto* aufklappen = new QToolButton(p);
        aufklappen->setObjectName(QStringLiteral("cxButtonSaldenlisteExpandAll"));
        aufklappen->setText(QStringLiteral("Alle aufklappen"));
        aufklappen->setToolTip(QStringLiteral("Alle Konten aufklappen"));
        aufklappen->setCheckable(true);
        auto* zuklappen = new QToolButton(p);
        zuklappen->setObjectName(QStringLiteral("cxButtonSaldenlisteCollapseAll"));
        zuklappen->setText(QStringLiteral("Alle zuklappen"));
        zuklappen->setToolTip(QStringLiteral("Alle Konten zusammenklappen"));
        zuklappen->setCheckable(true);
        auto* klappen = new QButtonGroup(p);
        klappen->setExclusive(true);
        klappen->addButton(aufklappen);
        klappen->addButton(zuklappen);
        aufklappen->setChecked(true);
        oben->addWidget(aufklappen);
        oben->addWidget(zuklappen);
        oben->addStretch(1);
        v->addLayout(oben);
        m_saldenliste = new QTreeView(p);
        m_saldenliste->setObjectName(QStringLiteral("cxGridSaldenliste"));
        m_saldenliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_saldenliste->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_saldenliste->setAlternatingRowColors(true);
        v->addWidget(m_saldenliste, 1);
        connect(auswahl, &QPushButton::clicked, this, &TListenForm::SaldenlisteAuswahl);
        connect(m_saldenlisteBewEig, &QComboBox::currentIndexChanged, this, [this] {
            if (EventsOn)
                RefreshList();
        });
        for (QCheckBox* c : {null, netto, wDatum})
            connect(c, &QCheckBox::toggled, this, [this] {
                if (EventsOn)
                    RefreshList();
            });
        connect(alt, &QCheckBox::toggled, this, &TListenForm::AltCBoxClick);
        connect(m_split, &QCheckBox::toggled, this, &TListenForm::SplitCheckBoxClick);
        connect(aufklappen, &QToolButton::clicked, this, [this] {
            m_saldenliste->expandAll();
            const QSignalBlocker b(m_split);
            m_split->setChecked(false);
        });
        connect(zuklappen, &QToolButton::clicked, this, [this] {
            m_saldenliste->collapseAll();
            const QSignalBlocker b(m_split);
            m_split->setChecked(true);
        });
        break;
    }
    // 6 EINZELKONTOAUSZUG
    case Listenkatalog::SeiteEinzelkontoauszug: {
        auto* v = new QVBoxLayout(p);
        auto* oben = new QHBoxLayout;
        m_einzelBewEig = comboBox(p, "cxComboBoxBewEigEinzelkontoauszug");
        m_einzelBewEig->addItems({QStringLiteral("Bewohner"), QStringLiteral("Eigentümer")});
        m_wEK = checkBox(p, "WEKCheckBox", QStringLiteral("W-Datum"));
        m_altEK = checkBox(p, "AltEKCBox", QStringLiteral("Kein Vortrag"));
        m_keineSollst = checkBox(p, "CheckBoxKeineSollst", QStringLiteral("Keine Sollstellungen"));
        m_ekMitGN = comboBox(p, "cxComboBoxEKMitGN");
        m_ekMitGN->addItems({QStringLiteral("Mit G/N"), QStringLiteral("Ohne G/N"), QStringLiteral("Nur G/N")});
        for (QWidget* w : std::initializer_list<QWidget*>{m_einzelBewEig, m_wEK, m_altEK, m_keineSollst, m_ekMitGN})
            oben->addWidget(w);
        oben->addStretch(1);
        v->addLayout(oben);
        auto* grid = new QTableView(p);
        grid->setObjectName(QStringLiteral("cxGridEinzkausDBTableView"));
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setAlternatingRowColors(true);
        grid->verticalHeader()->hide();
        v->addWidget(grid, 1);
        auto* unten = new QGridLayout;
        auto* vortrag = new QWidget(p);
        vortrag->setObjectName(QStringLiteral("PanelEKVortragRechts"));
        auto* vl = new QHBoxLayout(vortrag);
        vl->setContentsMargins(0, 0, 0, 0);
        vl->addWidget(new QLabel(QStringLiteral("Saldovortrag:"), vortrag));
        for (const char* n : {"DBTextEKVortragMiete", "DBTextEKVortragBK", "DBTextEKVortragHK", "DBTextEKVortragGN",
                              "DBTextEKVortragSaldo"}) {
            auto* l = label(vortrag, n, {});
            l->setMinimumWidth(100);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            vl->addWidget(l);
        }
        vl->addStretch(1);
        v->addWidget(vortrag);
        const char* const kopf[5] = {"LabelEKMiete", "LabelEKBK", "LabelEKHK", "LabelEKGN", "LabelEKSumme"};
        for (int c = 0; c < 5; ++c) {
            auto* l = label(p, kopf[c], {});
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            unten->addWidget(l, 0, c + 1);
        }
        const char* const zeilen[3] = {"Label38", "LabelEK17", "LabelEK23"};
        const QString zeilenTexte[3] = {QStringLiteral("Soll:"), QStringLiteral("Bezahlt:"), QStringLiteral("Saldo:")};
        for (int r = 0; r < 3; ++r) {
            unten->addWidget(label(p, zeilen[r], zeilenTexte[r]), r + 1, 0);
            for (int c = 0; c < 5; ++c) {
                const QByteArray name = "LabelEK" + QByteArray::number(12 + r * 6 + c);
                auto* l = label(p, name.constData(), {});
                l->setMinimumWidth(110);
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                unten->addWidget(l, r + 1, c + 1);
            }
        }
        unten->setColumnStretch(6, 1);
        v->addLayout(unten);
        connect(m_einzelBewEig, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (!EventsOn)
                return;
            {
                Ereignissperre s(*this);
                EntryList l;
                const int index = DM_2 ? DM_2->FillKontenList(i == 1 ? 1 : 0, -1, HouseNr, l) : 0;
                fuellen(m_st.kontoVon, texte(l), index);
            }
            RefreshList();
        });
        for (QCheckBox* c : {m_wEK, m_altEK, m_keineSollst})
            connect(c, &QCheckBox::toggled, this, [this] {
                if (EventsOn)
                    RefreshList();
            });
        connect(m_ekMitGN, &QComboBox::currentIndexChanged, this, [this] {
            if (EventsOn)
                RefreshList();
        });
        break;
    }
    // 7 EURQMLISTE
    case Listenkatalog::SeiteEURQM: {
        auto* v = new QVBoxLayout(p);
        m_schluesselHinweis = label(p, "LabelUschlAusHinweis", {});
        v->addWidget(m_schluesselHinweis);
        m_schluessel = comboBox(p, "USchlCBox", 320);
        v->addWidget(m_schluessel);
        m_altPers = checkBox(p, "cbAltPers", QStringLiteral("nur aktuelle Bewohner/Eigentümer anzeigen"));
        m_vzAlle = checkBox(p, "cbVZAlle", QStringLiteral("alle Vorauszahlungen (Miete + BK + HK)"));
        v->addWidget(m_altPers);
        v->addWidget(m_vzAlle);
        m_unterschriftOptionen = new QWidget(p);
        auto* u = new QHBoxLayout(m_unterschriftOptionen);
        u->setContentsMargins(0, 0, 0, 0);
        u->addWidget(checkBox(m_unterschriftOptionen, "cbDatumUschl", QStringLiteral("Ausdruckdatum anzeigen")));
        auto* datum = new QDateEdit(QDate::currentDate(), m_unterschriftOptionen);
        datum->setObjectName(QStringLiteral("meDatum"));
        datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        u->addWidget(datum);
        u->addWidget(new QLabel(QStringLiteral("Liste sortieren nach:"), m_unterschriftOptionen));
        auto* name = new QRadioButton(QStringLiteral("&Name"), m_unterschriftOptionen);
        name->setObjectName(QStringLiteral("rbSortName"));
        auto* whg = new QRadioButton(QStringLiteral("W&ohnungs-Nr."), m_unterschriftOptionen);
        whg->setObjectName(QStringLiteral("rbSortWhg"));
        name->setChecked(IniFile(ini()).readBool(QStringLiteral("Unterschriftenliste"), QStringLiteral("Sort"), true));
        whg->setChecked(!name->isChecked());
        u->addWidget(name);
        u->addWidget(whg);
        u->addStretch(1);
        v->addWidget(m_unterschriftOptionen);
        v->addStretch(1);
        connect(m_schluessel, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (!EventsOn || i < 0)
                return;
            // The chosen entry per list; the fixed-amount lists share it by index.
            if (ListGroup == 1 && ListType == 0)
                KeyQM = i;
            else if (ListGroup == 1)
                KeyBew = i;
            else
                KeyEig = i;
            if ((ListGroup == 1 && ListType == 10) || (ListGroup == 2 && ListType == 8)) {
                const int nr = size_t(i) < m_schluesselNummern.size() ? m_schluesselNummern[size_t(i)] : 0;
                const bool anteilig = Vars && nr > 0 && Listenwahl::schluesselArt(Vars->Schluessel, nr) == 1;
                m_altPers->setChecked(anteilig);
                m_altPers->setEnabled(!anteilig);
            }
        });
        break;
    }
    // 8 BELISTE: the print selection of tenants and owners
    case Listenkatalog::SeiteBEListe: {
        auto* v = new QVBoxLayout(p);
        auto* oben = new QHBoxLayout;
        m_auswCBox = comboBox(p, "AuswCBox", 200);
        m_sortBECBox = comboBox(p, "SortBECBox", 200);
        auto* auswLabel = new QLabel(QStringLiteral("A&uswahl:"), p);
        auswLabel->setBuddy(m_auswCBox);
        m_sortLabel = new QLabel(QStringLiteral("&Sortiere:"), p);
        m_sortLabel->setBuddy(m_sortBECBox);
        m_mitBewohner = checkBox(p, "cbMitBewohner", QStringLiteral("mit Bewohner"));
        m_lblZeitraum = label(p, "lblZeitraum", {});
        for (QWidget* w : std::initializer_list<QWidget*>{auswLabel, m_auswCBox, m_sortLabel, m_sortBECBox, m_mitBewohner, m_lblZeitraum})
            oben->addWidget(w);
        oben->addStretch(1);
        v->addLayout(oben);
        m_druckauswahl = new ZweiListenAuswahl(QStringLiteral("Diese Einträge nicht drucken:"), QStringLiteral("Diese Einträge drucken:"), p);
        m_druckauswahl->setObjectName(QStringLiteral("BELISTE_Auswahl"));
        v->addWidget(m_druckauswahl, 1);
        connect(m_auswCBox, &QComboBox::currentIndexChanged, this, &TListenForm::SortBECBoxPropertiesChange);
        connect(m_sortBECBox, &QComboBox::currentIndexChanged, this, &TListenForm::SortBECBoxPropertiesChange);
        connect(m_mitBewohner, &QCheckBox::toggled, this, &TListenForm::SortBECBoxPropertiesChange);
        break;
    }
    // 9 PxT
    case Listenkatalog::SeitePxT: {
        auto* v = new QVBoxLayout(p);
        m_pxtHaus = label(p, "LabelHausName", {});
        v->addWidget(m_pxtHaus);
        auto* g = new QGridLayout;
        m_pxtZeitraum = comboBox(p, "ComboBoxPxtAbrZeitraum", 360);
        m_pxtSchluessel = comboBox(p, "ComboBoxPxtSchluessel", 360);
        g->addWidget(new QLabel(QStringLiteral("Abrechnungszeitraum:"), p), 0, 0);
        g->addWidget(m_pxtZeitraum, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Schlüssel:"), p), 1, 0);
        g->addWidget(m_pxtSchluessel, 1, 1);
        v->addLayout(g);
        v->addStretch(1);
        break;
    }
    default:
        break;
    }
    IstJournalEventsOn = istJournalEvents;
    knoepfeMerken(p);
    seiteFuellen(nr);
}

void TListenForm::connectOwnControls()
{
    connect(m_st.haus, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!EventsOn || i < 0)
            return;
        const int onr = Listenwahl::hausAusEintrag(m_st.haus->itemText(i));
        if (onr >= 0)
            HouseChanged(onr);
    });
    connect(m_st.alleObjekte, &QCheckBox::toggled, this, &TListenForm::AllHousesChanged);
    connect(m_st.kontenklassen, &QComboBox::currentIndexChanged, this, &TListenForm::AccountClassChanged);
    connect(m_st.ansicht, &QComboBox::currentIndexChanged, this, &TListenForm::AnsichtChanged);
    for (QComboBox* c : {m_st.kontoVon, m_st.kontoBis, m_st.banken})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (EventsOn)
                RefreshList();
        });
    connect(m_st.zeitraum, &QComboBox::currentIndexChanged, this, [this](int c) {
        if (DateEventsOn)
            zeitraumGeaendert(c);
    });
    connect(m_st.von, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (DateEventsOn)
            datumGeaendert(true, d);
    });
    connect(m_st.bis, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (DateEventsOn)
            datumGeaendert(false, d);
    });
    if (m_st.auswaehlen)
        connect(m_st.auswaehlen, &QAbstractButton::clicked, this, &TListenForm::Auswaehlen);
}

// ============================================================================
// Main window's flags

bool TListenForm::hauptEventsOn() const
{
    if (!Embedded || !m_owner)
        return true;
    QObject* p = m_owner->findChild<QObject*>(QStringLiteral("RibbonPages"), Qt::FindDirectChildrenOnly);
    return p ? p->property("ListenEventsOn").toBool() : true;
}

void TListenForm::setHauptEventsOn(bool on)
{
    if (!Embedded || !m_owner)
        return;
    if (QObject* p = m_owner->findChild<QObject*>(QStringLiteral("RibbonPages"), Qt::FindDirectChildrenOnly))
        p->setProperty("ListenEventsOn", on);
}

int TListenForm::zeitraumWahl() const
{
    return m_st.zeitraum ? m_st.zeitraum->currentIndex() : 8;
}

// ============================================================================
// Show, close, settings

void TListenForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (ShowSuppressed || m_gezeigt)
        return;
    m_gezeigt = true;
    // The account preset before the first show is the opener's: the range lists
    // show that account alone. One the lists take later never narrows a range.
    if (!Embedded && VorgabeKonto < 0)
        VorgabeKonto = AccountNr;
    FormShow();
}

void TListenForm::FormShow()
{
    EventsOn = false;
    setHauptEventsOn(false);
    ApplyHouseKind();
    if (m_saldenlisteBewEig) {
        m_saldenlisteBewEig->setEnabled(HouseKind == 2);
        m_saldenlisteBewEig->setCurrentIndex(HouseKind == 2 ? 0 : HouseKind);
    }
    einstellungenLesen();
    klappknoepfeZeigen();
    PresetBank = VorgabeBank;

    if (Embedded) {
        WholePeriod = zeitraumWahl() == 8;
    } else {
        const int choice = TVars::LoadPeriodChoice(QStringLiteral("1"));
        {
            const QSignalBlocker b1(m_st.zeitraum), b2(m_st.von), b3(m_st.bis);
            m_st.zeitraum->setCurrentIndex(choice);
        }
        zeitraumGeaendert(choice);
    }
    bankenFuellen();
    kontenklassenFuellen(m_kklasseHausTyp);
    hausListeFuellen();

    m_wDatum->setChecked(true);
    SetListSelection(ListGroup, ListType);
    setHauptEventsOn(true);
    EventsOn = true;
    DateEventsOn = true;
    SelectList();
}

namespace {
// The check boxes of the option pages kept in DOMV.INI: section, key, control, default.
struct Schalter {
    const char* section;
    const char* key;
    const char* control;
    bool vorgabe;
};
constexpr Schalter kSchalter[] = {
    {"KBlatt", "Uebertrag", "CheckBoxKontenBlattKeinSaldo", false},
    {"KBlatt", "NurAktuelle", "CheckBoxKontenblattNurAktuelle", false},
    {"KBlatt", "WDatum", "CheckBoxKontenBlattWDatum", false},
    {"Vortrag", "Mit", "AltCBox", true},
    {"Vortrag", "Nullwerte", "NullCheckBox", false},
    {"Vortrag", "WDatum", "WCheckBox", false},
    {"Vortrag", "Split", "SplitCheckBox", false},
    {"Vortrag", "KeineSollstellungen", "CheckBoxKeineSollst", false},
    {"ZAHLUEBERSICHT", "SOLLSORT", "cRButtonDatumSollstellung", true},
    {"ZAHLUEBERSICHT", "Gruppiert", "cxCheckBoxZUebersichtMonate", false},
    {"OPUebersicht", "CheckAusblend", "CheckBoxOPKLEINERALS", false},
};
}

void TListenForm::einstellungenLesen()
{
    IniFile f(ini());
    // Read for every page at the show; a page built later takes them as they were then.
    m_schalter.clear();
    for (const Schalter& k : kSchalter)
        m_schalter.push_back(f.readBool(QString::fromLatin1(k.section), QString::fromLatin1(k.key), k.vorgabe));
    schalterSetzen(this);
    if (Embedded) {
        ListGroup = 0;
        ListType = std::clamp(f.readInteger(QStringLiteral("LISTENFORM"), QStringLiteral("INDEX"), 0), 0,
                              Listenkatalog::anzahl(0) - 1);
    }
    SaldoAltOff = f.readBool(QStringLiteral("KAUSZUG"), QStringLiteral("SALDOALT"), false);
    m_opBetrag->setText(formatFloat(QStringLiteral("0.00"), f.readFloat(QStringLiteral("OPUebersicht"), QStringLiteral("EdAusblend"), 10.0)));
    m_kklasseHausTyp = f.readInteger(QStringLiteral("Kauszug"), QStringLiteral("KKlasseHausTyp"), -1);
    KeyBew = f.readInteger(QStringLiteral("Unterschriftenliste"), QStringLiteral("Bew"), 0);
    KeyEig = f.readInteger(QStringLiteral("Unterschriftenliste"), QStringLiteral("Eig"), 3);
    KeyQM = f.readInteger(QStringLiteral("DM-QM"), QStringLiteral("Bew"), 0);
    SortBew = f.readInteger(QStringLiteral("BESORT"), QStringLiteral("BEW"), 0);
    SortEig = f.readInteger(QStringLiteral("BESORT"), QStringLiteral("EIG"), 0);
    SortBewAll = f.readInteger(QStringLiteral("BESORT"), QStringLiteral("BEW_ALLEHAUS"), 0);
    SortEigAll = f.readInteger(QStringLiteral("BESORT"), QStringLiteral("EIG_ALLEHAUS"), 0);
}

void TListenForm::knoepfeMerken(QWidget* wurzel)
{
    static_assert(std::size(kSchalter) == std::tuple_size_v<decltype(m_schalterKnopf)>);
    // One walk over what was just built, instead of a search of the whole window per box.
    for (QAbstractButton* b : wurzel->findChildren<QAbstractButton*>()) {
        // Enter in a choice never presses a button of the window.
        if (auto* p = qobject_cast<QPushButton*>(b))
            p->setAutoDefault(false);
        const QString& name = b->objectName();
        for (size_t i = 0; i < std::size(kSchalter); ++i)
            if (!m_schalterKnopf[i] && name == QLatin1String(kSchalter[i].control))
                m_schalterKnopf[i] = b;
    }
}

void TListenForm::schalterSetzen(QWidget* wurzel)
{
    for (size_t i = 0; i < m_schalter.size(); ++i)
        if (QAbstractButton* b = m_schalterKnopf[i]; b && (wurzel == this || wurzel->isAncestorOf(b))) {
            b->setChecked(m_schalter[i]);
            if (!m_schalter[i] && qobject_cast<QRadioButton*>(b))
                m_datumZahlung->setChecked(true);
        }
}

void TListenForm::klappknoepfeZeigen()
{
    // The balance list's expand and collapse buttons show the state of "Keine Splits".
    if (m_split)
        findChild<QToolButton*>(m_split->isChecked() ? QStringLiteral("cxButtonSaldenlisteCollapseAll")
                                                     : QStringLiteral("cxButtonSaldenlisteExpandAll"))
            ->setChecked(true);
}

void TListenForm::seiteFuellen(int nr)
{
    // What the show and a change of house set on the page, had it been there.
    if (m_hausartGelesen) {
        if (nr == Listenkatalog::SeiteJournalIst)
            FillIstJournalKonten();
        else if (nr == Listenkatalog::SeiteEinnahmen)
            einnahmenHausart();
        else if (nr == Listenkatalog::SeiteSaldenliste) {
            m_saldenlisteBewEig->setEnabled(HouseKind == 2);
            m_saldenlisteBewEig->setCurrentIndex(HouseKind == 1 ? 1 : 0);
        }
    }
    if (!m_schalter.empty()) {
        schalterSetzen(m_notebook->widget(nr));
        if (nr == Listenkatalog::SeiteSaldenliste)
            klappknoepfeZeigen();
    }
}

void TListenForm::einstellungenSchreiben()
{
    IniFile f(ini());
    for (size_t i = 0; i < std::size(kSchalter); ++i) {
        const Schalter& k = kSchalter[i];
        // A page never built still holds what was read at the show.
        const QAbstractButton* b = m_schalterKnopf[i];
        if (b || i < m_schalter.size())
            f.writeBool(QString::fromLatin1(k.section), QString::fromLatin1(k.key), b ? b->isChecked() : m_schalter[i]);
    }
    f.writeInteger(QStringLiteral("LISTENFORM"), QStringLiteral("INDEX"), std::max(0, gruppenListe(0)->currentRow()));
    f.writeBool(QStringLiteral("KAUSZUG"), QStringLiteral("SALDOALT"), SaldoAltOff);
    {
        // A text that is no amount keeps the amount saved before.
        QString t = m_opBetrag->text().trimmed();
        t.remove(u'.');
        t.replace(u',', u'.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok && v >= 0)
            f.writeString(QStringLiteral("OPUebersicht"), QStringLiteral("EdAusblend"), QString::number(v, 'f', 2));
    }
    if (m_st.kontenklassen) {
        f.writeInteger(QStringLiteral("Kauszug"), QStringLiteral("KKlasse"), std::max(0, m_st.kontenklassen->currentIndex()));
        f.writeInteger(QStringLiteral("Kauszug"), QStringLiteral("KKlasseHausTyp"), HouseKind);
    }
    f.writeInteger(QStringLiteral("Unterschriftenliste"), QStringLiteral("Bew"), KeyBew);
    f.writeInteger(QStringLiteral("Unterschriftenliste"), QStringLiteral("Eig"), KeyEig);
    f.writeInteger(QStringLiteral("DM-QM"), QStringLiteral("Bew"), KeyQM);
    f.writeInteger(QStringLiteral("BESORT"), QStringLiteral("BEW"), SortBew);
    f.writeInteger(QStringLiteral("BESORT"), QStringLiteral("EIG"), SortEig);
    f.writeInteger(QStringLiteral("BESORT"), QStringLiteral("BEW_ALLEHAUS"), SortBewAll);
    f.writeInteger(QStringLiteral("BESORT"), QStringLiteral("EIG_ALLEHAUS"), SortEigAll);
    if (!Embedded && m_st.zeitraum)
        TVars::SavePeriodChoice(QStringLiteral("1"), m_st.zeitraum->currentIndex());
}

void TListenForm::closeEvent(QCloseEvent* e)
{
    m_daten->closeAll();
    QDialog::closeEvent(e);
}

bool TListenForm::FormShortCut(int key)
{
    if (key != Qt::Key_F5 || ListGroup != 0 || ListType != 9)
        return false;
    EinnahmenMehrererHaeuser();
    return true;
}

void TListenForm::keyPressEvent(QKeyEvent* e)
{
    if (FormShortCut(e->key()))
        return;
    if (Embedded && e->key() == Qt::Key_Escape)
        return; // the page is not a dialog that Escape closes
    QDialog::keyPressEvent(e);
}

// ============================================================================
// Navigation and list switching

void TListenForm::gruppeGewaehlt(int gruppe)
{
    if (gruppe == ListGroup && m_aktiveGruppe == gruppe) {
        m_gruppenKnopf[gruppe]->setChecked(true);
        return;
    }
    if (!Listenwahl::gruppeErlaubt(gruppe, HouseKind)) {
        m_gruppenKnopf[m_aktiveGruppe]->setChecked(true);
        MsgDlg(Listenwahl::gruppeAbgelehntText(gruppe), MsgKind::Information);
        return;
    }
    m_aktiveGruppe = gruppe;
    navigationZeigen();
    if (!EventsOn)
        return;
    ListGroup = gruppe;
    ListType = std::max(0, gruppenListe(gruppe)->currentRow());
    SelectList();
}

void TListenForm::SetListSelection(int gruppe, int typ)
{
    gruppe = std::clamp(gruppe, 0, Listenkatalog::kGruppen - 1);
    typ = std::clamp(typ, 0, Listenkatalog::anzahl(gruppe) - 1);
    ListGroup = gruppe;
    ListType = typ;
    m_aktiveGruppe = gruppe;
    m_gruppenKnopf[gruppe]->setChecked(true);
    navigationZeigen();
    const QSignalBlocker b(gruppenListe(gruppe));
    gruppenListe(gruppe)->setCurrentRow(typ);
}

void TListenForm::SelectList()
{
    if (StapelDruck)
        return;
    const Listentyp* t = Listenkatalog::eintrag(ListGroup, ListType);
    if (!t)
        return;
    const QStringList opEintraege{QStringLiteral("Forderungen"), QStringLiteral("Verbindlichkeiten")};
    Listenkontext k{HouseNr, HouseKind, AccountNr, 0, AccountNr > 0 && AccountNr == VorgabeKonto};
    if (m_st.ansicht && eintraege(m_st.ansicht) == opEintraege)
        k.opAnsichtIndex = std::max(0, m_st.ansicht->currentIndex());
    const Listenansicht a = Listenwahl::ansicht(ListGroup, ListType, k);
    {
        Ereignissperre sperre(*this);
        m_listenName->setText(Listenkatalog::caption(*t));
        setProperty("hilfeKontext", a.hilfe);
        m_negZeitraum->hide();
        m_saldoAltAuswerten->hide();
        m_saldoAltAuswerten->setChecked(false);
        m_opNachKonten->hide();
        m_einAuszug->hide();
        m_expandAll->hide();
        m_collapseAll->hide();
        m_labelSummeSaldo->show();

        seiteBauen(a.seite);
        m_notebook->setCurrentIndex(a.seite);
        m_gridAnsicht = a.gridAnsicht;
        m_grid->setProperty("ansicht", a.gridAnsicht);
        m_optionen->setVisible(a.optionenSeite >= 0);
        if (a.optionenSeite == 3)
            finanzstatusBauen();
        if (a.optionenSeite >= 0)
            aktuelleSeiteZeigen(m_optionen, a.optionenSeite);
        saldoSeiteBauen(a.saldoSeite);
        m_saldo->setVisible(a.saldoSeite >= 0);
        if (a.saldoSeite >= 0)
            aktuelleSeiteZeigen(m_saldo, a.saldoSeite);
        m_optionenOben->setVisible(a.optionenOben || a.optionenSeite == 4);
        m_buchungsKnoepfe->setVisible(a.buchungsKnoepfe);
        const bool saldoLabels = ListGroup == 0 && (ListType == 0 || ListType == 1 || ListType == 7);
        m_labelSaldoAlt->setVisible(saldoLabels);
        m_saldoAlt->setVisible(saldoLabels);
        const bool umsaetze = ListGroup == 0 && (ListType == 0 || ListType == 1 || ListType == 6);
        m_labelUmsaetze->setVisible(umsaetze);
        m_umsBetrag->setVisible(umsaetze);
        if (!a.summeSaldoText.isEmpty())
            m_labelSummeSaldo->setText(a.summeSaldoText);
        // The journals and the open items have their sums on their balance page:
        // no new balance beside them.
        const bool neuerSaldo = ListGroup == 0 && ListType != 2 && ListType != 3 && ListType != 5 && ListType != 6;
        m_labelSummeSaldo->setVisible(neuerSaldo);
        m_summeSaldo->setVisible(neuerSaldo);

        // The list controls.
        steuerungZeigen(m_st.hausBar, a.hausBar);
        steuerungZeigen(m_st.zeitraumBar, a.zeitraumBar);
        steuerungZeigen(m_st.kontenBar, a.kontenBar);
        steuerungZeigen(m_st.kontenklassen, a.klasse);
        steuerungZeigen(m_st.kontoVon, a.kontoVon);
        steuerungZeigen(m_st.kontoBis, a.kontoBis);
        steuerungZeigen(m_st.banken, a.bank);
        steuerungZeigen(m_st.auswaehlen, a.auswaehlen);
        steuerungZeigen(m_st.ansicht, a.ansicht);
        if (a.ansicht && eintraege(m_st.ansicht) != a.ansichtEintraege)
            fuellen(m_st.ansicht, a.ansichtEintraege, 0);
        if (a.ansicht && a.ansichtIndex >= 0) {
            const QSignalBlocker b(m_st.ansicht);
            m_st.ansicht->setCurrentIndex(a.ansichtIndex);
        }
        if (!a.kontenBarCaption.isEmpty())
            gruppenCaption(m_st.kontenBar, a.kontenBarCaption);
        if (a.klasseDrittletzte && m_st.kontenklassen && m_st.kontenklassen->count() >= 3) {
            const QSignalBlocker b(m_st.kontenklassen);
            m_st.kontenklassen->setCurrentIndex(m_st.kontenklassen->count() - 3);
        }
        bool alle = a.alleObjekte;
        if (a.alleObjekteNurLieferant)
            alle = m_st.kontenklassen && m_st.kontenklassen->currentText().startsWith(QStringLiteral("Lieferant"));
        steuerungZeigen(m_st.alleObjekte, alle);
        if (a.bewEigIndex >= 0 && m_einzelBewEig) {
            const QSignalBlocker b(m_einzelBewEig);
            m_einzelBewEig->setCurrentIndex(a.bewEigIndex);
        }
        if (m_einzelBewEig)
            m_einzelBewEig->setVisible(ListGroup == 0 && ListType == 11 && HouseKind == 2);
        if (ListGroup == 0 && ListType == 11) {
            m_wEK->setChecked(true);
            m_altEK->setChecked(true);
            m_keineSollst->setChecked(false);
        }
        if (ListGroup == 0 && (ListType == 1 || ListType == 7)) {
            m_saldoAltAuswerten->show();
            m_saldoAltAuswerten->setChecked(SaldoAltOff);
        }
        // "Zeitraum seit Saldo negativ" belongs to the payment overview by payment date.
        if (ListGroup == 0 && ListType == 7)
            m_negZeitraum->setVisible(findChild<QRadioButton*>(QStringLiteral("cRButtonDatumZahlung"))->isChecked());
        if (ListGroup == 0 && ListType == 10) {
            findChild<QCheckBox*>(QStringLiteral("AltCBox"))->setChecked(true);
            findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
            m_saldenliste->setColumnWidth(1, 282);
        }
        if (ListGroup == 0 && ListType == 1)
            m_wDatum->setChecked(true);
        if (ListGroup == 0 && ListType == 5) {
            m_opNachKonten->show();
            if (OpNachKonten)
                m_opNachKonten->setChecked(true);
        }
        if (ListGroup == 0 && ListType == 3) {
            m_expandAll->show();
            m_collapseAll->show();
        }
        if (ListGroup == 0 && ListType == 4 && m_istJournal[0]->count() == 0)
            FillIstJournalKonten();
        if (ListGroup == 0 && ListType == 9) {
            if (HouseKind == 0)
                m_einnahmen->setCurrentIndex(0);
            else if (HouseKind == 1)
                m_einnahmen->setCurrentIndex(1);
        }
        kontenFuellen(a);
        // The account sheet starts on a current account when only those are asked for.
        if (ListGroup == 0 && ListType == 8)
            StepAccount(m_st.kontoVon, 0);

        // Tenant and owner lists.
        if (ListGroup != 0) {
            const bool bewegung = (ListGroup == 1 && ListType == 9) || (ListGroup == 2 && ListType == 7);
            m_einAuszug->setVisible(bewegung);
            if (a.seite == Listenkatalog::SeiteEURQM) {
                const bool qm = ListGroup == 1 && ListType == 0;
                const bool festb = (ListGroup == 1 && ListType == 10) || (ListGroup == 2 && ListType == 8);
                static const std::array<TUmlageschluessel, 100> keine{};
                const QStringList schl = Listenwahl::schluesselEintraege(ListGroup, ListType, Vars ? Vars->Schluessel : keine, &m_schluesselNummern);
                const int index = qm ? KeyQM : (ListGroup == 1 ? KeyBew : KeyEig);
                fuellen(m_schluessel, schl, index);
                m_altPers->setVisible(festb);
                m_vzAlle->setVisible(qm);
                m_unterschriftOptionen->setVisible(!qm && !festb);
                m_schluesselHinweis->setText(qm ? QStringLiteral("In der Liste sollen folgende m²-Anteile verwenden:")
                                                : QStringLiteral("In der Liste sollen folgende Anteile ausgewiesen verwenden:"));
                if (festb && m_schluessel->currentIndex() >= 0) {
                    const int nr = m_schluesselNummern[size_t(m_schluessel->currentIndex())];
                    const bool anteilig = Vars && Listenwahl::schluesselArt(Vars->Schluessel, nr) == 1;
                    m_altPers->setChecked(anteilig);
                    m_altPers->setEnabled(!anteilig);
                }
            } else if (a.seite == Listenkatalog::SeitePxT) {
                FillPxTPage();
            } else if (a.seite == Listenkatalog::SeiteBEListe) {
                PrepareSelection();
            }
        }
        // Options shown or hidden above change the room their page needs.
        if (!m_optionen->isHidden())
            m_optionen->updateGeometry();
    }
    if (a.laden)
        RefreshList();
}

void TListenForm::kontenFuellen(const Listenansicht& a)
{
    if (a.fuellung == Kontenfuellung::Keine || !DM_2)
        return;
    EntryList l;
    int index = 0;
    if (a.fuellung == Kontenfuellung::Combo)
        index = DM_2->FillKontenCombo(l, m_st.kontenklassen ? m_st.kontenklassen->currentIndex() : 0, HouseKind, HouseNr, AccountNr);
    else
        index = DM_2->FillKontenList(a.kontenArt, AccountNr, a.kontenHaus, l);
    const QStringList t = texte(l);
    fuellen(m_st.kontoVon, t, a.vonErster ? 0 : index);
    if (a.kontoBis)
        fuellen(m_st.kontoBis, t, a.bisGleichVon ? index : int(t.size()) - 1);
}

void TListenForm::bankenFuellen()
{
    if (!DM_2 || !m_st.banken)
        return;
    EntryList l;
    const int index = DM_2->FillBankList(l, HouseNr, nullptr, PresetBank, true, -1);
    BankNrs.clear();
    for (const ListEntry& e : l)
        BankNrs.push_back(e.Key);
    fuellen(m_st.banken, texte(l), index);
}

void TListenForm::kontenklassenFuellen(int alteGruppe)
{
    if (!m_st.kontenklassen)
        return;
    QStringList items = eintraege(m_st.kontenklassen);
    const int alterIndex =
        m_st.kontenklassen->count() > 0 && alteGruppe != -1
            ? m_st.kontenklassen->currentIndex()
            : IniFile(ini()).readInteger(QStringLiteral("Kauszug"), QStringLiteral("KKlasse"), 0);
    const int index = TVars::FillKontenklassenList(HouseKind, alteGruppe, AccountNr, HouseNr, alterIndex, items, &m_db);
    fuellen(m_st.kontenklassen, items, index);
}

void TListenForm::hausListeFuellen()
{
    if (!DM_2 || !m_st.haus)
        return;
    EntryList l;
    int haus = HouseNr;
    int index = DM_2->FillHausList(l, haus, -1);
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].Key == HouseNr)
            index = int(i);
    fuellen(m_st.haus, texte(l), index);
}

// ============================================================================
// House, account class, period

void TListenForm::ApplyHouseKind()
{
    // The house's row is read once: its kind comes with its name.
    HouseName = TVars::ObjektText(HouseNr, false, m_db, &HouseKind);
    m_gruppenKnopf[1]->setVisible(HouseKind != 1);
    m_gruppenKnopf[2]->setVisible(HouseKind != 0);
    report::Berichtstexte.BerichtHaus = HouseName;
    m_hausartGelesen = true;
    if (m_istJournal[0])
        FillIstJournalKonten();
    if (Vars)
        Vars->LoadVZArten(HouseNr, m_db, HouseKind);
    if (m_einnahmen)
        einnahmenHausart();
    int g = ListGroup, t = ListType;
    Listenwahl::hausartAnpassen(g, t, HouseKind);
    if (g != ListGroup || t != ListType)
        SetListSelection(g, t);
}

void TListenForm::einnahmenHausart()
{
    m_einnahmen->setTabEnabled(0, HouseKind != 1);
    m_einnahmen->setTabEnabled(1, HouseKind != 0);
    const QSignalBlocker b(m_einnahmen);
    if (HouseKind == 0)
        m_einnahmen->setCurrentIndex(0);
    else if (HouseKind == 1)
        m_einnahmen->setCurrentIndex(1);
}

void TListenForm::FillIstJournalKonten()
{
    if (!m_istJournal[0])
        return; // the page fills them when it is built
    IstJournalEventsOn = false;
    m_istJournal[0]->parentWidget()->setProperty("title", HouseName);
    if (DM_2) {
        // income (advances and their accounts) and expense accounts in one read
        std::vector<EntryList> listen;
        DM_2->FillKontenListen({7, 3}, HouseNr, HouseKind, listen);
        for (int seite = 0; seite < 2; ++seite) {
            const QStringList t = texte(listen[size_t(seite)]);
            fuellen(m_istJournal[seite * 2], t, 0);
            fuellen(m_istJournal[seite * 2 + 1], t, int(t.size()) - 1);
        }
    }
    IstJournalEventsOn = true;
}

void TListenForm::HouseChanged(int onr)
{
    if (StapelDruck)
        return;
    if (onr > 0)
        HouseNr = onr;
    SaldenlisteKonten.clear();
    {
        Ereignissperre sperre(*this);
        if (zeitraumWahl() == 4) {
            if (Embedded) {
                QString von, bis;
                TVars::PeriodToDates(4, 8, HouseNr, von, bis, &m_db);
                QObject* p = m_owner ? m_owner->findChild<QObject*>(QStringLiteral("RibbonPages"), Qt::FindDirectChildrenOnly) : nullptr;
                const bool alt = p ? p->property("ListenPeriodEventsOn").toBool() : false;
                if (p)
                    p->setProperty("ListenPeriodEventsOn", false);
                if (Vars) {
                    m_st.von->setDate(Vars->DatumVon);
                    m_st.bis->setDate(Vars->DatumBis);
                }
                if (p)
                    p->setProperty("ListenPeriodEventsOn", alt);
            } else {
                const bool alt = DateEventsOn;
                DateEventsOn = false;
                zeitraumGeaendert(4);
                DateEventsOn = alt;
            }
        }
        const int alteArt = HouseKind;
        ApplyHouseKind();
        if (m_saldenlisteBewEig) {
            m_saldenlisteBewEig->setEnabled(HouseKind == 2);
            const QSignalBlocker b(m_saldenlisteBewEig);
            m_saldenlisteBewEig->setCurrentIndex(HouseKind == 1 ? 1 : 0);
        }
        kontenklassenFuellen(Embedded && alteArt >= 0 && alteArt <= 2 ? alteArt : -1);
        if (DM_2) {
            EntryList l;
            const int index = DM_2->FillKontenCombo(l, m_st.kontenklassen ? m_st.kontenklassen->currentIndex() : 0, HouseKind, HouseNr, AccountNr);
            const QStringList t = texte(l);
            fuellen(m_st.kontoVon, t, index);
            fuellen(m_st.kontoBis, t, int(t.size()) - 1);
        }
        const QVariant lev = m_db.scalar(QStringLiteral("select LEVBANKNR from objekte where ONR=:ONR"), {{QStringLiteral("ONR"), HouseNr}});
        PresetBank = lev.isNull() ? -1 : lev.toInt();
        for (size_t i = 0; i < BankNrs.size(); ++i)
            if (BankNrs[i] == PresetBank && m_st.banken) {
                const QSignalBlocker b(m_st.banken);
                m_st.banken->setCurrentIndex(int(i));
            }
    }
    SelectList();
}

void TListenForm::AllHousesChanged(bool on)
{
    if (StapelDruck)
        return;
    if (!EventsOn)
        return;
    AllHouses = on;
    if (ListGroup == 0)
        RefreshList();
    else
        SelectList();
}

void TListenForm::AccountClassChanged()
{
    if (StapelDruck)
        return;
    if (!EventsOn)
        return;
    {
        Ereignissperre sperre(*this);
        steuerungZeigen(m_st.hausBar, true);
        steuerungZeigen(m_st.alleObjekte, m_st.kontenklassen->currentText().startsWith(QStringLiteral("Lieferant")));
        if (DM_2) {
            EntryList l;
            const int index = DM_2->FillKontenCombo(l, m_st.kontenklassen->currentIndex(), HouseKind, HouseNr, AccountNr);
            const QStringList t = texte(l);
            // A journal's range starts at the class's first account unless the
            // window was opened for an account.
            const bool bereich = ListGroup == 0 && (ListType == 2 || ListType == 3);
            fuellen(m_st.kontoVon, t, bereich && !(AccountNr > 0 && AccountNr == VorgabeKonto) ? 0 : index);
            fuellen(m_st.kontoBis, t, int(t.size()) - 1);
        }
    }
    RefreshList();
}

void TListenForm::AnsichtChanged()
{
    if (StapelDruck)
        return;
    if (!EventsOn)
        return;
    if (ListGroup == 0 && ListType == 5 && DM_2) {
        Ereignissperre sperre(*this);
        const bool verbindlichkeiten = m_st.ansicht->currentIndex() == 1;
        EntryList l;
        DM_2->FillKontenList(verbindlichkeiten ? 9 : 2, AccountNr, verbindlichkeiten ? 0 : HouseNr, l);
        const QStringList t = texte(l);
        fuellen(m_st.kontoVon, t, 0);
        fuellen(m_st.kontoBis, t, int(t.size()) - 1);
    }
    RefreshList();
}

void TListenForm::zeitraumGeaendert(int choice)
{
    const bool edits = TVars::PeriodEditsVisible(choice);
    steuerungZeigen(m_st.von, edits);
    steuerungZeigen(m_st.bis, edits);
    QString von, bis;
    TVars::PeriodToDates(choice, 8, HouseNr, von, bis, &m_db);
    const bool alt = DateEventsOn;
    DateEventsOn = false;
    if (Vars) {
        m_st.von->setDate(Vars->DatumVon);
        m_st.bis->setDate(Vars->DatumBis);
    }
    DateEventsOn = alt;
    WholePeriod = choice == 8;
    if (alt)
        RefreshList();
}

void TListenForm::datumGeaendert(bool von, const QDate& d)
{
    {
        const QSignalBlocker b(m_st.zeitraum);
        m_st.zeitraum->setCurrentIndex(7);
    }
    WholePeriod = false;
    if (Vars) {
        if (von)
            Vars->DatumVon = Vars->FreiVon = d;
        else
            Vars->DatumBis = Vars->FreiBis = d;
    }
    RefreshList();
}

// ============================================================================
// Loading and printing

void TListenForm::RefreshList()
{
    WholePeriod = zeitraumWahl() == 8;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const QString name = Listenkatalog::lader(ListGroup, ListType);
    if (name.isEmpty())
        return;
    ungruppiertZeigen();
    if (const Listenlader::Routine* r = Listenlader::instance().lader(name))
        (*r)(*this);
    // The sums the loader wrote may need more room than the page had: a change inside
    // a page of the stack does not reach the layout the stack stands in.
    if (!m_saldo->isHidden())
        m_saldo->updateGeometry();
}

QTreeView* TListenForm::gruppenBaum()
{
    if (m_gruppenBaum)
        return m_gruppenBaum;
    // Beneath the grid, in its place while a list shows grouped.
    QWidget* seite = m_grid->parentWidget();
    m_gruppenBaum = new QTreeView(seite);
    m_gruppenBaum->setObjectName(QStringLiteral("cxGridListenGruppiert"));
    m_gruppenBaum->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gruppenBaum->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_gruppenBaum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gruppenBaum->setAlternatingRowColors(true);
    m_gruppenBaum->hide();
    m_seitenLayout->insertWidget(m_seitenLayout->indexOf(m_grid) + 1, m_gruppenBaum, 1);
    connect(m_gruppenBaum, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_gruppierung->zeile(i) >= 0 && ListGroup == 0)
            BuchungBearbeiten();
    });
    return m_gruppenBaum;
}

bool TListenForm::baumGezeigt() const
{
    return m_gruppenBaum && !m_gruppenBaum->isHidden();
}

GruppierteListe* TListenForm::gruppiertZeigen(Dataset& ds, const QList<GruppierteListe::Spalte>& spalten, const QString& feld,
                                              std::function<QString(const QVariant& wert, int ersteZeile)> gruppenText)
{
    m_gruppierung->gruppenText = std::move(gruppenText);
    m_gruppierung->setQuelle(&ds, spalten);
    m_gruppierung->gruppierenNach(feld);
    m_gruppierung->zeigenIn(gruppenBaum());
    // The rows sit one step in from the captions: the columns take their texts' width.
    for (int c = 0; c < m_gruppierung->columnCount(); ++c)
        m_gruppenBaum->resizeColumnToContents(c);
    m_grid->hide();
    m_gruppenBaum->show();
    return m_gruppierung;
}

void TListenForm::ungruppiertZeigen()
{
    if (!baumGezeigt() && !m_gruppierung->quelle())
        return;
    m_gruppierung->setQuelle(nullptr, {});
    if (m_gruppenBaum)
        m_gruppenBaum->hide();
    m_grid->show();
}

void TListenForm::PrintList()
{
    // The single statements of several accounts print one after the other
    // for the account shown; nothing else may change it meanwhile.
    if (StapelDruck)
        return;
    report::Berichtstexte.BerichtHaus = HouseName;
    WholePeriod = zeitraumWahl() == 8;
    report::Berichtstexte.BerichtZeitraum = Listendruck::zeitraum(WholePeriod, m_st.zeitraum ? m_st.zeitraum->currentText() : QString(),
                                              Vars ? Vars->DatumVon : QDate(), Vars ? Vars->DatumBis : QDate());
    if (const Listenlader::Routine* r = Listenlader::instance().druck(ListGroup, ListType)) {
        (*r)(*this);
        return;
    }
    const Listentyp* t = Listenkatalog::eintrag(ListGroup, ListType);
    MsgDlg(funktionNichtVerfuegbarText(t ? Listenkatalog::hint(*t) + QStringLiteral(" drucken") : QStringLiteral("Drucken")),
           MsgKind::Information);
}

double TListenForm::ShowSaldoAlt(int house, int account, bool valueDate, bool debitPositions, const QDate& date)
{
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    const bool auswerten = Listenwahl::saldoAltAuswerten(WholePeriod, m_saldoAltAuswerten->isChecked(), !m_negZeitraum->isHidden(),
                                                         m_negZeitraum->isChecked());
    double saldo = 0.0;
    if (auswerten && DM_2)
        saldo = DM_2->GetKontoSaldoAlt(house, account, date, debitPositions, valueDate);
    m_saldoAlt->setText(auswerten ? Listenwahl::saldoAltText(saldo, ListGroup == 0 && ListType == 7, geld)
                                  : Listenwahl::betragText(0.0, geld));
    m_saldoAlt->setStyleSheet(saldo < 0 ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    return saldo;
}

void TListenForm::FillPxTPage()
{
    seiteBauen(Listenkatalog::SeitePxT);
    const int altZeitraum = m_pxtZeitraum->currentIndex();
    const int altSchluessel = m_pxtSchluessel->currentIndex();
    m_pxtHaus->setText(QStringLiteral("Haus ") + HouseName);
    Query q(m_db, QStringLiteral("select ONR,BKVON,BKBIS,HKVON,HKBIS from objekte where ONR=:IONR"));
    q.bind(QStringLiteral("IONR"), HouseNr);
    q.exec();
    if (q.next()) {
        BKVon = q.value(1).toDate();
        BKBis = q.value(2).toDate();
        HKVon = q.value(3).toDate();
        HKBis = q.value(4).toDate();
    }
    q.close();
    fuellen(m_pxtZeitraum, Listenwahl::pxtZeitraeume(ListGroup, BKVon, BKBis, HKVon, HKBis), std::max(0, altZeitraum));
    static const std::array<TUmlageschluessel, 100> keine{};
    fuellen(m_pxtSchluessel, Listenwahl::pxtSchluessel(ListGroup, Vars ? Vars->Schluessel : keine), std::max(0, altSchluessel));
}

// ============================================================================
// Pickers

bool TListenForm::FindKontoEntry(const QString& nummerText)
{
    const int i = Listenwahl::findKontoEntry(eintraege(m_st.kontoVon), nummerText);
    if (i < 0)
        return false;
    const QSignalBlocker b(m_st.kontoVon);
    m_st.kontoVon->setCurrentIndex(i);
    return true;
}

void TListenForm::Auswaehlen()
{
    if (StapelDruck)
        return;
    if (ListGroup != 0)
        return;
    if (ListType == 0) {
        if (!DM_2)
            return;
        TBankListDlg dlg(DM_2->BankIBDataSet, this);
        const int idx = m_st.banken->currentIndex();
        dlg.BankNr = idx >= 0 && size_t(idx) < BankNrs.size() ? BankNrs[size_t(idx)] : -1;
        dlg.setBestaetigen(QStringLiteral("&Auswahl"), true);
        if (dlg.exec() != QDialog::Accepted)
            return;
        for (size_t i = 0; i < BankNrs.size(); ++i) {
            if (BankNrs[i] == dlg.BankNr) {
                {
                    Ereignissperre sperre(*this);
                    m_st.banken->setCurrentIndex(int(i));
                }
                RefreshList();
                return;
            }
        }
        MsgDlg(QStringLiteral("Die ausgewählte Bank ist noch keinem Haus zugeordnet und kann nicht eingestellt werden."),
               MsgKind::Information);
        return;
    }
    if (ListType != 1 && ListType != 7 && ListType != 11)
        return;
    QVariantMap f{{QStringLiteral("Auswahlart"), ListType == 1 ? TVars::KontenklasseAusText(m_st.kontenklassen->currentText()) : 9},
                  {QStringLiteral("AktONR"), HouseNr},
                  {QStringLiteral("AktKNR"), AccountNr},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")},
                  {QStringLiteral("Baumansicht"), false},
                  {QStringLiteral("Seite"), HouseKind}};
    if (!WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Auswählen")))
        return;
    AccountNr = f.value(QStringLiteral("AktKNR")).toInt();
    {
        Ereignissperre sperre(*this);
        FindKontoEntry(f.value(QStringLiteral("KontoNrStr")).toString());
    }
    RefreshList();
}

void TListenForm::SaldenlisteAuswahl()
{
    seiteBauen(Listenkatalog::SeiteSaldenliste);
    TEKontenAuswDlg dlg(m_db, this);
    dlg.setWindowTitle(QStringLiteral("Auswahl Saldenliste"));
    const bool bewohner = m_saldenlisteBewEig->currentIndex() != 1;
    dlg.Bewohner = bewohner;
    dlg.Haus = HouseNr;
    dlg.Von = Vars ? Vars->DatumVon : QDate();
    dlg.Bis = Vars ? Vars->DatumBis : QDate();
    fuellen(dlg.auswahl(), Kontenauswahl::kriterien(bewohner), 0);
    if (DM_2) {
        EntryList l;
        const int index = DM_2->FillKontenList(bewohner ? 0 : 1, -1, HouseNr, l);
        fuellen(dlg.kandidaten(), texte(l), index);
    }
    dlg.zeitraumLabel()->setText(
        WholePeriod ? QStringLiteral("Zeitraum: Gesamter Zeitraum")
                    : QStringLiteral("Zeitraum: ") + (m_st.zeitraum ? m_st.zeitraum->currentText() : QString()) + QStringLiteral(" von ")
                + dlg.Von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ") + dlg.Bis.toString(QStringLiteral("dd.MM.yyyy")));
    if (dlg.exec() != QDialog::Accepted) {
        SaldenlisteKonten.clear();
        return;
    }
    SaldenlisteKonten = Kontenauswahl::kontenListe(dlg.gewaehlt());
    RefreshList();
}

// ============================================================================
// Account sheet: previous and next account; balance list: carry-forward and splits

void TListenForm::WBackBitBtnClick()
{
    QComboBox* c = m_st.kontoVon;
    if (!c || c->count() == 0)
        return;
    if (c->currentIndex() > 0)
        StepAccount(c, -1);
    else
        MsgDlg(QStringLiteral("Erstes Konto wird angezeigt."), MsgKind::Information);
}

void TListenForm::WVorBitBtn1Click()
{
    QComboBox* c = m_st.kontoVon;
    if (c && c->count() != c->currentIndex() + 1)
        StepAccount(c, +1);
    else
        MsgDlg(QStringLiteral("Letztes Konto wird angezeigt."), MsgKind::Information);
}

void TListenForm::StepAccount(QComboBox* combo, int delta)
{
    if (!combo || combo->count() == 0)
        return;
    const int von = combo->currentIndex();
    if (!m_nurAktuelle || !m_nurAktuelle->isChecked()) {
        combo->setCurrentIndex(std::clamp(von + delta, 0, combo->count() - 1));
        return;
    }
    const int schritt = delta < 0 ? -1 : 1;
    for (int i = von + delta; i >= 0 && i < combo->count(); i += schritt)
        if (IsCurrentAccountEntry(i) == i) {
            combo->setCurrentIndex(i);
            return;
        }
    MsgDlg(QStringLiteral("Letztes aktuelles Konto wird angezeigt."), MsgKind::Information);
}

int TListenForm::IsCurrentAccountEntry(int index)
{
    const QComboBox* c = m_st.kontoVon;
    if (!c || index < 0 || index >= c->count())
        return -1;
    bool ok = false;
    const int knr = TVars::KNRStrToDigits(c->itemText(index).left(8)).toInt(&ok);
    // Former tenants and owners end in 01 to 99.
    if (!ok || knr % 100 != 0)
        return -1;
    if (knr >= 200000)
        return index;
    const QVariant status = m_db.scalar(QStringLiteral("select BEWSTATUS from bewohner where ONR=:ONR and KNR=:KNR"),
                                        {{QStringLiteral("ONR"), HouseNr}, {QStringLiteral("KNR"), knr}});
    return status.toInt() == 0 ? index : -1;
}

void TListenForm::AltCBoxClick()
{
    if (!EventsOn)
        return;
    seiteBauen(Listenkatalog::SeiteSaldenliste);
    const auto* alt = findChild<QCheckBox*>(QStringLiteral("AltCBox"));
    m_saldenliste->setColumnWidth(1, alt && alt->isChecked() ? 282 : 380);
    RefreshList();
}

void TListenForm::SplitCheckBoxClick()
{
    if (!EventsOn)
        return;
    seiteBauen(Listenkatalog::SeiteSaldenliste);
    EventsOn = false;
    auto* auf = findChild<QToolButton*>(QStringLiteral("cxButtonSaldenlisteExpandAll"));
    auto* zu = findChild<QToolButton*>(QStringLiteral("cxButtonSaldenlisteCollapseAll"));
    if (m_split->isChecked()) {
        m_saldenliste->collapseAll();
        zu->setChecked(true);
    } else {
        m_saldenliste->expandAll();
        auf->setChecked(true);
    }
    EventsOn = true;
}

void TListenForm::EinnahmenMehrererHaeuser()
{
    THausExtAuswDlg dlg(m_db, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const std::optional<Hausauswahl::Abfrage> a = Hausauswahl::einnahmenAbfrage(dlg.gewaehlt(), dlg.angeboten());
    if (!a) {
        MsgDlg(QStringLiteral("Bitte mindestens ein Objekt auswählen."), MsgKind::Information);
        return;
    }
    const QDate von = Vars ? Vars->DatumVon : QDate();
    const QDate bis = Vars ? Vars->DatumBis : QDate();
    std::shared_ptr<const report::ReportRows> zeilen = Hausauswahl::einnahmenLesen(m_db, *a, von, bis);
    report::Berichtstexte.BerichtZeitraum = Hausauswahl::zeitraumText(zeitraumWahl() == 8, von, bis);
    berichtDrucken(QString::fromLatin1(Hausauswahl::kBerichtTyp), Hausauswahl::einnahmenBinder(zeilen));
}

}
