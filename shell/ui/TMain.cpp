#include "shell/ui/TMain.h"
#include "core/AppPaths.h"
#include "core/AppStyles.h"
#include "core/DatabaseLocation.h"
#include "core/DisplayFormat.h"
#include "core/Telephony.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Telephony.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/TNetzIniDlg.h"
#include "core/ui/TVarsLook.h"
#include "shell/BookingView.h"
#include "core/CommandRegistry.h"
#include "shell/CurrentHouse.h"
#include "shell/StatusCounters.h"
#include "shell/ui/MainPages.h"
#include "core/ui/PageRegistry.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/TOberflaecheNeuAltForm.h"
#include "shell/ui/TSkinAuswahlDlg.h"

#include <QAction>
#include <QActionGroup>
#include <QRadioButton>
#include <QToolBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace domv {

namespace {

struct TabDef {
    const char* name;
    const char* caption;
    const char* keyTip;
    const char* page;  // registered page form; nullptr: the settlements page
    const char* icon;
};
const TabDef kTabs[] = {
    {"dxRibbon1TabVerwaltung", "Verwaltung", "F5", "TStammdatenForm", "go-home"},
    {"dxRibbonMainTabBuchhaltung", "Buchhaltung", "F6", "TBuchhaltungForm", "accessories-calculator"},
    {"dxRibbonMainTabListen", "Listen", "F7", "TListenForm", "x-office-spreadsheet"},
    {"dxRibbonMainTabAbrechnungen", "Abrechnungen", "F8", nullptr, "x-office-document"},
    {"dxRibbonMainTabSonstiges", "Sonstiges", "", "TSonstigesForm", "preferences-system"},
    {"dxRibbonMainTabHilfe", "Hilfe", "", "THilfeForm", "help-browser"},
};

QString L(const char* s) { return QString::fromUtf8(s); }

}

TMain::TMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(ProgrammTitel.isEmpty() ? QStringLiteral("Domvira") : ProgrammTitel);
    setWindowIcon(themeIcon(QStringLiteral("go-home")));

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("TopArea"));
    auto* tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(0);
    setMenuWidget(top);

    buildQuickAccess();
    buildRibbon();
    buildClassic();
    tv->addWidget(PanelMenuIconsStileOld);
    tv->addWidget(dxBarRibbonQuickAccess);
    tv->addWidget(dxRibbonMain);
    buildNotebook();
    buildStatusBar();
    buildOwnHandlers();

    TVars::ApplySizeRules(this, QSize(990, 720));
    resize(1280, 800);
    StilSetzen(AnwendungsStil);
    kindCaptionsSetzen();
    hausAnzeigeAktualisieren();
    OberflaecheAnwenden();
}

TMain::~TMain()
{
    if (U2_DM)
        U2_DM->AktObjektAnzeigen = nullptr;
    for (int i = 0; i < 6; ++i)
        delete m_pages[i];
}

CurrentHouse& TMain::current()
{
    if (!m_current)
        m_current = std::make_unique<CurrentHouse>(Main_DM->IBDatabase1, *Vars);
    return *m_current;
}

// ============================================================================
// Building the window

QAction* TMain::action(const QString& name, const QString& caption, const QString& icon, const QKeySequence& key)
{
    if (QAction* a = m_actions.value(name))
        return a;
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!icon.isEmpty())
        a->setIcon(themeIcon(icon));
    if (!key.isEmpty())
        a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, name, a] { BefehlAusfuehren(name, a->text()); });
    m_actions.insert(name, a);
    m_items[name].append(a);
    return a;
}

QToolButton* TMain::ribbonButton(QToolButton* b)
{
    const QString name = b->objectName();
    m_items[name].append(b);
    connect(b, &QToolButton::clicked, this, [this, b, name] {
        if (!b->menu() || b->popupMode() == QToolButton::MenuButtonPopup)
            BefehlAusfuehren(name, b->text());
    });
    return b;
}

QList<QObject*> TMain::befehlsElemente(const QString& name) const
{
    QList<QObject*> r;
    for (const auto& p : m_items.value(name))
        if (p)
            r << p.data();
    return r;
}

// entries: {name, caption, icon} or {"-"} for a separator or {">", caption, sub-entries by ';'}.
QMenu* TMain::menuFrom(const QString& name, const QList<QStringList>& entries, QWidget* parent)
{
    auto* m = new QMenu(parent);
    m->setObjectName(name);
    for (const QStringList& e : entries) {
        if (e.value(0) == QLatin1String("-"))
            m->addSeparator();
        else
            m->addAction(action(e.value(0), e.value(1), e.value(2)));
    }
    return m;
}

void TMain::buildQuickAccess()
{
    dxBarRibbonQuickAccess = new QWidget(this);
    dxBarRibbonQuickAccess->setObjectName(QStringLiteral("dxBarRibbonQuickAccess"));
    auto* h = new QHBoxLayout(dxBarRibbonQuickAccess);
    h->setContentsMargins(4, 2, 8, 2);
    h->setSpacing(2);

    auto* appMenu = menuFrom(QStringLiteral("dxBarApplicationMenu"),
                             {{QStringLiteral("Textverarbeitung1Click"), QStringLiteral("Textverarbeitung starten"), QStringLiteral("accessories-text-editor")},
                              {QStringLiteral("Nachweise1Click"), QStringLiteral("Dokumente und Nachweise"), QStringLiteral("folder")},
                              {QStringLiteral("ZahlLabelClick"), QStringLiteral("Zahlungstermine"), QStringLiteral("x-office-calendar")},
                              {QStringLiteral("dxBarButtonDatensicherungClick"), QStringLiteral("Datensicherung"), QStringLiteral("media-floppy")},
                              {QStringLiteral("-")},
                              {QStringLiteral("dxBarButtonAppMenuCloseClick"), QStringLiteral("Domvira schließen"), QStringLiteral("system-log-out")}},
                             this);
    auto* app = new QToolButton(dxBarRibbonQuickAccess);
    app->setObjectName(QStringLiteral("dxBarApplicationButton"));
    app->setText(QStringLiteral("Domvira"));
    app->setIcon(themeIcon(QStringLiteral("go-home")));
    app->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    app->setMenu(appMenu);
    app->setPopupMode(QToolButton::InstantPopup);
    app->setAutoRaise(true);
    h->addWidget(app);
    h->addSpacing(6);

    const QList<QStringList> quick = {
        {QStringLiteral("Textverarbeitung1Click"), QStringLiteral("Textverarbeitung"), QStringLiteral("accessories-text-editor"), QStringLiteral("F2")},
        {QStringLiteral("Nachweise1Click"), QStringLiteral("Dokumente && Nachweise"), QStringLiteral("folder"), QStringLiteral("Ctrl+N")},
        {QStringLiteral("dxBarButtonQuickBuchenClick"), QStringLiteral("Buchen"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("dxBarButtonQuickAutomatischeSollstellungClick"), QStringLiteral("Automatische Sollstellung"), QStringLiteral("view-refresh")},
        {QStringLiteral("dxBarButtonQuickSollstellungenBuchenClick"), QStringLiteral("Sollstellungen buchen"), QStringLiteral("document-save")},
        {QStringLiteral("dxBarButtonQuickMahnen"), QStringLiteral("Mahnungen"), QStringLiteral("dialog-warning")},
        {QStringLiteral("BankingModul1Click"), QStringLiteral("Bankingmodul"), QStringLiteral("network-transmit-receive")},
        {QStringLiteral("dxBarButtonDatensicherungClick"), QStringLiteral("Datensicherung starten"), QStringLiteral("media-floppy")},
        {QStringLiteral("dxBarButtonInternetPortalClick"),
         QStringLiteral("Zur Veröffenlichung im Internet freigegebene Dokumente auf das Internet-Portal übertragen"), QStringLiteral("internet-web-browser")},
    };
    for (const QStringList& q : quick) {
        QAction* a = action(q[0], q[1], q[2], QKeySequence(q.value(3)));
        auto* b = new QToolButton(dxBarRibbonQuickAccess);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        b->setToolTip(QString(q[1]).replace(QStringLiteral("&&"), QStringLiteral("&")));
        h->addWidget(b);
    }
    h->addStretch(1);
    auto bold = [](QLabel* l) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    };
    auto* hl = new QLabel(QStringLiteral("Haus:"), dxBarRibbonQuickAccess);
    h->addWidget(hl);
    cxBarHausName = new QLabel(dxBarRibbonQuickAccess);
    cxBarHausName->setObjectName(QStringLiteral("cxBarHausName"));
    bold(cxBarHausName);
    h->addWidget(cxBarHausName);
    h->addSpacing(12);
    h->addWidget(new QLabel(QStringLiteral("Wohnung:"), dxBarRibbonQuickAccess));
    cxBarWhgName = new QLabel(dxBarRibbonQuickAccess);
    cxBarWhgName->setObjectName(QStringLiteral("cxBarWhgName"));
    bold(cxBarWhgName);
    h->addWidget(cxBarWhgName);
}

void TMain::buildRibbon()
{
    dxRibbonMain = new Ribbon(this);
    for (const TabDef& t : kTabs)
        dxRibbonMain->addTab(L(t.name), L(t.caption), L(t.keyTip));
    Ribbon* r = dxRibbonMain;

    // Menus of the drop-down buttons.
    QMenu* weitere = menuFrom(QStringLiteral("dxRibbonPopupMenuHaus"),
                              {{QStringLiteral("Mieterhhung1Click"), QStringLiteral("Erhöhungen (Miete, Hausgeld, BK, HK)"), QStringLiteral("go-up")},
                               {QStringLiteral("dxBarButtonIndexMietErhoehungClick"), QStringLiteral("Anpassungen (Indexmieten)")},
                               {QStringLiteral("KautionslisteAbrechnung1Click"), QStringLiteral("Kautionsverwaltung")},
                               {QStringLiteral("dxBarButtonVersicherungenClick"), QStringLiteral("Versicherungen")},
                               {QStringLiteral("LetzteBelNr1Click"), QStringLiteral("Laufende Beleg-Nr.")},
                               {QStringLiteral("Zhlernamen1Click"), QStringLiteral("Zählernamen")},
                               {QStringLiteral("dxBarButton17Click"), QStringLiteral("Dokumente/&Nachweise"), QStringLiteral("folder")},
                               {QStringLiteral("dxBarButton18Click"), QStringLiteral("Termine"), QStringLiteral("x-office-calendar")},
                               {QStringLiteral("-")},
                               {QStringLiteral("dxRibbonBarButtonSonderumlage"), QStringLiteral("Sonderumlage (WEG)")},
                               {QStringLiteral("dxBarButtonBeschlusssammlung"), QStringLiteral("Beschlusssammlung (WEG)")},
                               {QStringLiteral("dxBarButtonBeiratListe"), QStringLiteral("Liste der Verwaltungsbeiräte")},
                               {QStringLiteral("-")},
                               {QStringLiteral("dxBarButtonSEVClick"), QStringLiteral("Sondereigentumsverwaltung")},
                               {QStringLiteral("Gerteverwaltung1Click"), QStringLiteral("&Geräteverwaltung")},
                               {QStringLiteral("AnteileZhlerstndespeichern1Click"), QStringLiteral("Anteile und Zählerstände speichern")},
                               {QStringLiteral("AnteileuZhlerstndeladen1Click"), QStringLiteral("Anteile und Zählerstände laden")},
                               {QStringLiteral("dxBarButtonHausgeldBGHTrennenClick"), QStringLiteral("Hausgeld in Hausgeld und Rücklagen trennen (BGH Urteil)")},
                               {QStringLiteral("btnServiceNeuClick"), QStringLiteral("Service-Datei erneut aktualisieren")}},
                              this);
    m_actions.value(QStringLiteral("dxBarButtonSEVClick"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    m_actions.value(QStringLiteral("Gerteverwaltung1Click"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    QMenu* zensus = weitere->addMenu(QStringLiteral("Zensus 2011"));
    zensus->addAction(action(QStringLiteral("btnZen11BestandClick"), QStringLiteral("Bestandsliste exportieren")));
    zensus->addAction(action(QStringLiteral("btnZen11ErhebungClick"), QStringLiteral("Erhebungsdaten exportieren")));
    zensus->addAction(action(QStringLiteral("btnZen11EigentuemerClick"), QStringLiteral("Eigentümerliste exportieren")));

    QMenu* konten = menuFrom(QStringLiteral("dxRibbonPopupMenuKonten"),
                             {{QStringLiteral("KontenClick"), QStringLiteral("Konten"), QStringLiteral("x-office-address-book")},
                              {QStringLiteral("Umlageschlssel1Click"), QStringLiteral("Umlageschlüssel")},
                              {QStringLiteral("BankkontenClick"), QStringLiteral("Bestandskonten (Banken, Kassen)")},
                              {QStringLiteral("Rcklagenkonten1Click"), QStringLiteral("Rücklagekonten")},
                              {QStringLiteral("SpezielleKontenzuordnen1Click"), QStringLiteral("Spezielle Konten zuordnen")},
                              {QStringLiteral("AnfangsbestandSaldovortrag1Click"), QStringLiteral("Anfangsbestand (EB-Wert)")},
                              {QStringLiteral("-")},
                              {QStringLiteral("Kontostndeaktualisieren1Click"), QStringLiteral("Kontostände aktualisieren")},
                              {QStringLiteral("Gesamtanteileaddieren1Click"), QStringLiteral("Hausanteile aktualisieren")},
                              {QStringLiteral("Jahresabschlu1Click"), QStringLiteral("Alte Buchungen löschen")}},
                             this);

    // Verwaltung.
    RibbonGroup* g = r->addGroup(SeiteVerwaltung, QStringLiteral("Haus"));
    ribbonButton(g->addLarge(QStringLiteral("HStammdatenClick"), QStringLiteral("Daten"), QStringLiteral("go-home"), weitere));
    ribbonButton(g->addSmall(QStringLiteral("HNeuClick"), QStringLiteral("Haus neu anlegen"), QStringLiteral("document-new")));
    ribbonButton(g->addSmall(QStringLiteral("Kopieren1Click"), QStringLiteral("Haus Kopieren"), QStringLiteral("edit-copy")));
    ribbonButton(g->addSmall(QStringLiteral("HLoeschenClick"), QStringLiteral("Haus löschen"), QStringLiteral("edit-delete")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonWeitereFunktionenClick"), QStringLiteral("Weitere Funktionen"), QStringLiteral("list-add"), weitere));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonKontenClick"), QStringLiteral("Konten"), QStringLiteral("x-office-address-book"), konten))
        ->setPopupMode(QToolButton::InstantPopup);
    g = r->addGroup(SeiteVerwaltung, QStringLiteral("Wohnung"));
    ribbonButton(g->addLarge(QStringLiteral("WStammdatenClick"), QStringLiteral("Daten"), QStringLiteral("user-home")));
    ribbonButton(g->addSmall(QStringLiteral("WNeuanlegenClick"), QStringLiteral("Wohnung neu anlegen"), QStringLiteral("document-new")));
    ribbonButton(g->addSmall(QStringLiteral("WLschenClick"), QStringLiteral("Wohnung löschen"), QStringLiteral("edit-delete")));
    ribbonButton(g->addSmall(QStringLiteral("AlterBewohner1"), QStringLiteral("Ausgezogene Bew."), QStringLiteral("go-previous")));
    ribbonButton(g->addSmall(QStringLiteral("AlterEigentmer1"), QStringLiteral("Frühere Eig."), QStringLiteral("go-previous")));
    g = r->addGroup(SeiteVerwaltung, QStringLiteral("Adressen"));
    ribbonButton(g->addLarge(QStringLiteral("Eigentmer2Click"), QStringLiteral("Eigentümer"), QStringLiteral("system-users")));
    ribbonButton(g->addLarge(QStringLiteral("VerwalterClick"), QStringLiteral("Verwalter"), QStringLiteral("contact-new")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarButtonKontakteClick"), QStringLiteral("Kontakte && \nLieferanten "), QStringLiteral("x-office-address-book")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    ribbonButton(g->addSmall(QStringLiteral("Stammkonten1Click"), QStringLiteral("Musterkonten"), QStringLiteral("x-office-document-template")));
    g = r->addGroup(SeiteVerwaltung, QStringLiteral("Voreinstellungen"));
    ribbonButton(g->addLarge(QStringLiteral("Voreinstellungen2Click"), QStringLiteral("Einstellungen"), QStringLiteral("preferences-system")));
    r->finishTab(SeiteVerwaltung);

    // Buchhaltung.
    QMenu* lastschr = menuFrom(QStringLiteral("dxLastschrMenu"),
                               {{QStringLiteral("LastDTADisketteClick"), QStringLiteral("BLZ-DTAUS (eine Datei pro BLZ)")},
                                {QStringLiteral("DTADiskette1DisketteproKonto1Click"), QStringLiteral("Konto-DTAUS (eine Datei pro Konto)")},
                                {QStringLiteral("LastDINA4FormularClick"), QStringLiteral("DIN A4 Formular")},
                                {QStringLiteral("ExportOnlineBankingQIFFormat1Click"), QStringLiteral("Export im QIF-Format")}},
                               this);
    QMenu* ueb = menuFrom(QStringLiteral("dxUebMenu"),
                          {{QStringLiteral("UebDTADisketteClick"), QStringLiteral("BLZ-DTAUS (eine Datei pro BLZ)")},
                           {QStringLiteral("DTADiskette1DisketteproKonto2Click"), QStringLiteral("Konto-DTAUS (eine Datei pro Konto)")},
                           {QStringLiteral("UebDINA4FormularClick"), QStringLiteral("DIN A4 Formular")},
                           {QStringLiteral("ExportfrOnlineBankingQIFFormat1Click"), QStringLiteral("Export im QIF-Format")}},
                          this);
    g = r->addGroup(SeiteBuchhaltung, QStringLiteral("Buchen"));
    ribbonButton(g->addLarge(QStringLiteral("BEinAusClick"), QStringLiteral("&Buchen"), QStringLiteral("accessories-calculator")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    g = r->addGroup(SeiteBuchhaltung, QStringLiteral("Sollstellungen"));
    ribbonButton(g->addLarge(QStringLiteral("AutomatischeSollstellungClick"), QStringLiteral("&Automatische \nSollstellung"), QStringLiteral("view-refresh")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    ribbonButton(g->addSmall(QStringLiteral("NormaleVorauszahlung1Click"), QStringLiteral("Manuell oder G/N"), QStringLiteral("document-properties")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarLargeButtonSollstVerwVergClick"), QStringLiteral("Verwaltervergütung"), QStringLiteral("contact-new")));
    ribbonButton(g->addSmall(QStringLiteral("ASollstBuchenClick"), QStringLiteral("&Sollstellungen buchen"), QStringLiteral("document-save")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    g = r->addGroup(SeiteBuchhaltung, QStringLiteral("Zahlungsverkehr"));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonLastschriftenClick"), QStringLiteral("Lastschriften"), QStringLiteral("go-previous"), lastschr));
    ribbonButton(g->addLarge(QStringLiteral("UebDTADisketteClick"), QStringLiteral("Überw."), QStringLiteral("go-next"), ueb));
    g = r->addGroup(SeiteBuchhaltung, QStringLiteral("Mahnliste"));
    ribbonButton(g->addLarge(QStringLiteral("dxMahnlisteBtnClick"), QStringLiteral("&Mahnen"), QStringLiteral("dialog-warning")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    g = r->addGroup(SeiteBuchhaltung, QStringLiteral("Modul"));
    ribbonButton(g->addLarge(QStringLiteral("BankingModul1Click"), QStringLiteral("Bankingm&odul"), QStringLiteral("network-transmit-receive")));
    g = r->addGroup(SeiteBuchhaltung, QStringLiteral("Zahlungsplaner"));
    ribbonButton(g->addLarge(QStringLiteral("Zahlungstermine1Click"), QStringLiteral("&Zahlungstermin"), QStringLiteral("x-office-calendar")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    g = r->addGroup(SeiteBuchhaltung, QStringLiteral(" Konten"));
    QMenu* konten2 = menuFrom(QStringLiteral("dxRibbonPopupMenuKonten2"),
                              {{QStringLiteral("KontenClick"), QStringLiteral("Konten")},
                               {QStringLiteral("Umlageschlssel1Click"), QStringLiteral("Umlageschlüssel")},
                               {QStringLiteral("Zhlernamen1Click"), QStringLiteral("Zählernamen")},
                               {QStringLiteral("BankkontenClick"), QStringLiteral("Bestandskonten (Banken, Kassen)")},
                               {QStringLiteral("Rcklagenkonten1Click"), QStringLiteral("Rücklagekonten")},
                               {QStringLiteral("SpezielleKontenzuordnen1Click"), QStringLiteral("Spezielle Konten zuordnen")},
                               {QStringLiteral("AnfangsbestandSaldovortrag1Click"), QStringLiteral("Anfangsbestand (EB-Wert)")},
                               {QStringLiteral("Kontostndeaktualisieren1Click"), QStringLiteral("Kontostände aktualisieren")},
                               {QStringLiteral("Gesamtanteileaddieren1Click"), QStringLiteral("Hausanteile aktualisieren")}},
                              this);
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonKonten2Click"), QStringLiteral("Konten"), QStringLiteral("x-office-address-book"), konten2))
        ->setPopupMode(QToolButton::InstantPopup);
    ribbonButton(g->addLarge(QStringLiteral("DATEVSchnittstelle1Click"), QStringLiteral("DATEV"), QStringLiteral("document-save-as")));
    r->finishTab(SeiteBuchhaltung);

    // Listen.
    g = r->addGroup(SeiteListen, QStringLiteral("Liste"));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonListenDruckenClick"), QStringLiteral("&Drucken"), QStringLiteral("document-print")));
    g = r->addGroup(SeiteListen, QStringLiteral("Kontenbereich auswählen"));
    auto combo = [this](const char* name, int width) {
        auto* c = new QComboBox(this);
        c->setObjectName(L(name));
        c->setMinimumWidth(width);
        c->setMaximumWidth(width + 60);
        return c;
    };
    dxCBoxListenKontenklassen = combo("dxCBoxListenKontenklassen", 170);
    dxCBoxListenKontoVon = combo("dxCBoxListenKontoVon", 170);
    dxCBoxListenKontoBis = combo("dxCBoxListenKontoBis", 170);
    dxCBoxListenBanken = combo("dxCBoxListenBanken", 170);
    g->addControl(QStringLiteral("Klasse:"), dxCBoxListenKontenklassen);
    g->addControl(QStringLiteral("Konto:"), dxCBoxListenKontoVon);
    g->addControl(QStringLiteral("bis"), dxCBoxListenKontoBis);
    g->addControl(QStringLiteral("Bank:"), dxCBoxListenBanken);
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonListenAuswahlClick"), QStringLiteral("Auswahl"), QStringLiteral("edit-find")));
    g = r->addGroup(SeiteListen, QStringLiteral("Zeitraum der Auswertung"));
    ZeitCBox = combo("ZeitCBox", 170);
    cxBardtVon = new QDateEdit(this);
    cxBardtVon->setObjectName(QStringLiteral("cxBardtVon"));
    cxBardtBis = new QDateEdit(this);
    cxBardtBis->setObjectName(QStringLiteral("cxBardtBis"));
    for (QDateEdit* d : {cxBardtVon, cxBardtBis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setDate(QDate::currentDate());
    }
    g->addControl(QString(), ZeitCBox);
    g->addControl(QStringLiteral("von"), cxBardtVon);
    g->addControl(QStringLiteral("bis"), cxBardtBis);
    g = r->addGroup(SeiteListen, QStringLiteral("Objekt"));
    dxBarCBoxListenHausAuswahl = combo("dxBarCBoxListenHausAuswahl", 230);
    cxBarCBoxListenAlleObjekte = new QCheckBox(QStringLiteral("Alle Objekte:"), this);
    cxBarCBoxListenAlleObjekte->setObjectName(QStringLiteral("cxBarCBoxListenAlleObjekte"));
    cxBarCBoxListenAlleObjekte->setLayoutDirection(Qt::RightToLeft);
    g->addControl(QString(), dxBarCBoxListenHausAuswahl);
    g->addControl(QString(), cxBarCBoxListenAlleObjekte);
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHausAuswClick"), QStringLiteral("Ein Haus aus erweiterter Liste auswählen"), QStringLiteral("edit-find")));
    r->finishTab(SeiteListen);

    // Abrechnungen.
    g = r->addGroup(SeiteAbrechnungen, QStringLiteral("Aktuelles Objekt"));
    dxComboHausBoxAbr = combo("dxComboHausBoxAbr", 230);
    g->addControl(QStringLiteral("Objekt:"), dxComboHausBoxAbr);
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonAbrHausWechselnClick"), QStringLiteral("Haus wechseln"), QStringLiteral("go-jump")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    ribbonButton(g->addLarge(QStringLiteral("HStammdatenClick"), QStringLiteral("Daten"), QStringLiteral("go-home")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButton6Click"), QStringLiteral("Anteile"), QStringLiteral("x-office-spreadsheet")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButton5Click"), QStringLiteral("Zählerstände"), QStringLiteral("utilities-system-monitor")));
    ribbonButton(g->addLarge(QStringLiteral("Bilanz1Click"), QStringLiteral("Bilanz \n(Schweiz)"), QStringLiteral("x-office-presentation")));
    g = r->addGroup(SeiteAbrechnungen, QStringLiteral("WEG"));
    dxBarManager1Bar8 = g;
    ribbonButton(g->addLarge(QStringLiteral("WEGVersammlung1Click"), QStringLiteral("Versammlung"), QStringLiteral("system-users")));
    g = r->addGroup(SeiteAbrechnungen, QStringLiteral("Hilfe"));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonHilfeClick"), QStringLiteral("Hilfe"), QStringLiteral("help-browser")));
    r->finishTab(SeiteAbrechnungen);

    // Sonstiges.
    g = r->addGroup(SeiteSonstiges, QStringLiteral("Datenbank Einstellungen"));
    ribbonButton(g->addLarge(QStringLiteral("Kennwortndern1Click"), QStringLiteral("Administrator\nkennwort"), QStringLiteral("system-lock-screen")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarButtonDatenbankReorgClick"), QStringLiteral("Datenbank\nreorganisation"), QStringLiteral("drive-harddisk")));
    g = r->addGroup(SeiteSonstiges, QStringLiteral("Datenimport"));
    ribbonButton(g->addLarge(QStringLiteral("DatenimportausfrherenVersionen1Click"), QStringLiteral("Aus früheren \nDomvira Versionen"), QStringLiteral("document-open")));
    ribbonButton(g->addLarge(QStringLiteral("DAtenimportindieEigentmerliste1Click"), QStringLiteral("Aus \nFremddaten"), QStringLiteral("x-office-spreadsheet")));
    r->finishTab(SeiteSonstiges);

    // Hilfe.
    g = r->addGroup(SeiteHilfe, QStringLiteral("Online Hilfe"));
    ribbonButton(g->addLarge(QStringLiteral("Inhalt1Click"), QStringLiteral("Hilfe"), QStringLiteral("help-browser")))->setShortcut(QKeySequence(Qt::Key_F1));
    ribbonButton(g->addLarge(QStringLiteral("bersichtDomvira1Click"), QStringLiteral("Übersicht \nDomvira"), QStringLiteral("x-office-document")));
    ribbonButton(g->addLarge(QStringLiteral("HilfezudenDomviraModulen1Click"), QStringLiteral("Module \nHilfe"), QStringLiteral("x-office-document-template")));
    g = r->addGroup(SeiteHilfe, QStringLiteral("Links"));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonNewsletterClick"), QStringLiteral("Service"), QStringLiteral("internet-web-browser")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonHilfeSchulungsangebotClick"), QStringLiteral("Schulungs\ntermine"), QStringLiteral("x-office-calendar")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonHilfeShopClick"), QStringLiteral("Onlineshop"), QStringLiteral("emblem-favorite")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeTippsClick"), QStringLiteral("Tipps && Tricks"), QStringLiteral("dialog-information")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeLinkFAQClick"), QStringLiteral("FAQ"), QStringLiteral("help-browser")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeLinkNeuigkeitenClick"), QStringLiteral("Neuigkeiten"), QStringLiteral("software-update-available")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeLinkKundenmeinungenClick"), QStringLiteral("Kundenmeinungen"), QStringLiteral("face-smile")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeLinkNewsletterClick"), QStringLiteral("Newsletter"), QStringLiteral("mail-message-new")));
    r->finishTab(SeiteHilfe);

    connect(r, &Ribbon::tabChanging, this, [this](int neu, int alt) {
        // Tab change: only once the start-up has marked the ribbon ready.
        if (!m_ribbonBereit || KlassischeMenues)
            return;
        DatumEditAktiv = false;
        RegisterSeiteAnzeigen(neu < 0 || neu > 5 ? int(KeineSeite) : neu, alt);
    });
}

void TMain::buildClassic()
{
    PanelMenuIconsStileOld = new QWidget(this);
    PanelMenuIconsStileOld->setObjectName(QStringLiteral("PanelMenuIconsStileOld"));
    auto* v = new QVBoxLayout(PanelMenuIconsStileOld);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    ClassicMenuBar = new QMenuBar(PanelMenuIconsStileOld);
    ClassicMenuBar->setObjectName(QStringLiteral("MainMenu1"));
    v->addWidget(ClassicMenuBar);
    QMenuBar* mb = ClassicMenuBar;
    auto add = [this](QMenu* m, const char* name, const char* caption, const char* icon = "", const char* key = "") {
        QAction* a = action(L(name), L(caption), L(icon), QKeySequence(L(key)));
        m->addAction(a);
        return a;
    };

    QMenu* m = mb->addMenu(QStringLiteral("&Stammdaten"));
    add(m, "Kontakte1Click", "&Kontakte", "x-office-address-book", "Ctrl+K");
    add(m, "LieferantenKreditoren1Click", "&Lieferanten (Kreditoren)", "", "Ctrl+L");
    add(m, "Eigentmer2Click", "Eigentümer", "system-users");
    add(m, "VerwalterClick", "Verwalter", "contact-new");
    add(m, "Stammkonten1Click", "Musterkonten");
    add(m, "Termine1Click", "&Termine", "x-office-calendar", "Ctrl+T");
    m->addSeparator();
    add(m, "Voreinstellungen2Click", "Einstellungen", "preferences-system");
    add(m, "Druckereinrichten1Click", "&Drucker einrichten", "printer");
    m->addSeparator();
    add(m, "Beenden1Click", "&Beenden", "system-log-out");

    m = mb->addMenu(QStringLiteral("&Haus"));
    add(m, "HNeuClick", "Haus neu anlegen", "document-new");
    add(m, "HStammdatenClick", "Daten", "go-home");
    add(m, "Kopieren1Click", "Haus Kopieren", "edit-copy");
    add(m, "HLoeschenClick", "Haus löschen", "edit-delete");
    m->addSeparator();
    add(m, "WNeuanlegenClick", "Wohnung neu anlegen", "document-new");
    add(m, "WStammdatenClick", "Wohnung Daten", "user-home");
    add(m, "WLschenClick", "Wohnung löschen", "edit-delete");
    add(m, "AlterBewohner1", "Ausgezogene &Bewohner");
    add(m, "AlterEigentmer1", "Frühere &Eigentümer");
    m->addSeparator();
    add(m, "KontenClick", "Konten", "x-office-address-book");
    add(m, "Umlageschlssel1Click", "Umlageschlüssel");
    add(m, "BankkontenClick", "Bestandskonten (Banken, Kassen)");
    add(m, "Rcklagenkonten1", "&Rücklagekonten");
    add(m, "SpezielleKontenzuordnen1Click", "Spezielle Konten zuordnen");
    m->addSeparator();
    add(m, "Mieterhhung1", "&Erhöhungen (z.B. Miete)", "go-up");
    add(m, "KautionslisteAbrechnung1", "Kautionsverwaltung");
    add(m, "SonderumlageWEG1", "Sonderumlage (&WEG)");
    add(m, "Beschlusssammlung1", "Beschlusssammlung");
    add(m, "dxBarButtonVersicherungenClick", "Versicherungen");
    add(m, "Gerteverwaltung1Click", "&Geräteverwaltung");

    m = mb->addMenu(QStringLiteral("&Buchhaltung"));
    add(m, "BEinAusClick", "&Buchen", "accessories-calculator", "Ctrl+B");
    add(m, "AutomatischeSollstellungClick", "&Automatische Sollstellung", "view-refresh", "Ctrl+A");
    QMenu* sub = m->addMenu(QStringLiteral("Manuelle &Sollstellung"));
    add(sub, "NormaleVorauszahlung1Click", "&Sondersollstellung für Einmalzahlungen");
    add(sub, "GuthabenNachzahlung1Click", "&Guthaben/Nachzahlung aus Fremdabrechnungen");
    add(m, "ASollstBuchenClick", "&Sollstellungen buchen", "document-save", "Ctrl+S");
    m->addSeparator();
    add(m, "LetzteBelNr1Click", "Laufende &Bel.-Nr.");
    add(m, "AnfangsbestandSaldovortrag1Click", "&Anfangsbestand (EB-Wert)");
    m->addSeparator();
    sub = m->addMenu(QStringLiteral("Lastschriften"));
    add(sub, "LastDTADisketteClick", "BLZ-DTAUS (eine Datei pro BLZ)");
    add(sub, "DTADiskette1DisketteproKonto1Click", "Konto-DTAUS (eine Datei pro Konto)");
    add(sub, "LastDINA4FormularClick", "DIN A4 Formular");
    add(sub, "ExportOnlineBankingQIFFormat1Click", "Export im QIF-Format");
    sub = m->addMenu(QStringLiteral("Überweisungen"));
    add(sub, "UebDTADisketteClick", "BLZ-DTAUS (eine Datei pro BLZ)");
    add(sub, "DTADiskette1DisketteproKonto2Click", "Konto-DTAUS (eine Datei pro Konto)");
    add(sub, "UebDINA4FormularClick", "DIN A4 Formular");
    add(sub, "ExportfrOnlineBankingQIFFormat1Click", "Export im QIF-Format");
    sub = m->addMenu(QStringLiteral("Bankeinzahlungsschein (BESR) drucken"));
    add(sub, "DINA4Formular2Click", "DIN &A4 Formular");
    m->addSeparator();
    add(m, "dxMahnlisteBtnClick", "&Mahnen", "dialog-warning", "Ctrl+M");
    add(m, "Zahlungstermine1Click", "&Zahlungstermin", "x-office-calendar", "Ctrl+Z");

    m = mb->addMenu(QStringLiteral("B&rief"));
    add(m, "Textverarbeitung1Click", "&Textverarbeitung starten ", "accessories-text-editor");

    m = mb->addMenu(QStringLiteral("&Listen"));
    add(m, "BankkontoListClick", "&Übersicht Bankkonto");
    add(m, "Kontoauszug1Click", "&Kontoauszug");
    add(m, "Journal1Click", "&Journal (alle Kontenklassen)");
    add(m, "BuchungsbersichtnachKonten1Click", "Buchungsübersicht nach Konten");
    add(m, "JournalEinAus1Click", "Journal Einnahmen und Ausgaben (Ist-Buchhaltung)");
    sub = m->addMenu(QStringLiteral("Offene Posten Übersicht"));
    add(sub, "OffenePostenbersicht2Click", "Offene Posten Übersicht");
    add(sub, "OffenePostenbersichtnachKonten1Click", "Offene Posten Übersicht nach Konten");
    add(m, "Finanzstatus1Click", "Finanzstatus");
    add(m, "Zahlungsbersicht1Click", "&Zahlungsübersicht");
    add(m, "dxBarButtonKontenblattClick", "K&ontenblatt");
    add(m, "Mieteinnahmen", "&Mieteinnahmen");
    add(m, "Mahnliste1Click", "M&ahnliste");
    QMenu* bew = m->addMenu(QStringLiteral("&Bewohner"));
    bew->menuAction()->setObjectName(QStringLiteral("Mieten1"));
    m_items[QStringLiteral("Mieten1")].append(bew->menuAction());
    for (const auto& [n, c] : QList<std::pair<const char*, const char*>>{
             {"Saldenliste1Click", "&Saldenliste"}, {"Mietkontrolle1Click", "Monatliche Mietkontrolle"},
             {"Einzelkontoauszug1Click", "&Einzelkontoauszug"}, {"DMm1Click", "&DM/m² Liste"},
             {"Unterschriftenliste2Click", "&Unterschriftenliste"}, {"Bankverbindungen3Click", "&Bankverbindungen"},
             {"AdresslisteTeluBankverbindungen1Click", "&Adressliste (Tel. u. Bankverbindungen)"},
             {"ListederVorauszahlungen1Click", "&Liste der vereinbarten Zahlungen"}, {"BelegungslisteBewohnerClick", "Bele&gungsliste"},
             {"PxTListe1Click", "&PxT Liste"}, {"ListederZhlerstnde1Click", "Liste der &Zählerstände"},
             {"ListedergekndigtenWohnungen1Click", "Liste der gekündigten Wohnungen"},
             {"dxBarButtonGeburtstagslisteBewClick", "Geburtstagsliste"}})
        add(bew, n, c);
    QMenu* eig = m->addMenu(QStringLiteral("&Eigentümer"));
    eig->menuAction()->setObjectName(QStringLiteral("Eigentmer1"));
    m_items[QStringLiteral("Eigentmer1")].append(eig->menuAction());
    for (const auto& [n, c] : QList<std::pair<const char*, const char*>>{
             {"ESaldenlisteClick", "&Saldenliste"}, {"EEinzelkontoauszugClick", "&Einzelkontoauszug"},
             {"Unterschriftenliste3Click", "&Unterschriftenliste"}, {"Bankverbindungen2Click", "&Bankverbindungen"},
             {"AdresslisteTeluBankverbindungen2Click", "&Adressliste (Tel. u. Bankverbindungen)"},
             {"ListederVorauszahlungen2Click", "&Liste der vereinbarten Hausgeldzahlungen"},
             {"BelegungslisteEigentuemerClick", "Bele&gungsliste"}, {"PxTListe2Click", "&PxT Liste"},
             {"ListederZhlerstnde2Click", "Liste der &Zählerstände"}, {"EinundAuszugsliste2Click", "Ein- und Auszugsliste"},
             {"ListederFestbetrgeAnteile2Click", "Liste der Festbeträge/Anteile"},
             {"dxBarButtonGeburtstagslisteEigClick", "Geburtstagsliste"}})
        add(eig, n, c);

    m = mb->addMenu(QStringLiteral("&Abrechnungen"));
    add(m, "Hausabechnung1Click", "&Hausabrechnung");
    add(m, "Einnahmeberschurechnung1Click", "&Einnahme/Überschußrechnung");
    add(m, "USTListe1Click", "&UST-Liste");
    sub = m->addMenu(QStringLiteral("&Sammelabrechnungen"));
    add(sub, "SammelHausabrechnung1Click", "Hausabrechnung");
    add(sub, "SammelEinnahmeberschurechnung1Click", "Einnahme/Überschußrechnung");
    add(sub, "SammelUSTListe1Click", "UST-Liste");
    m->addSeparator();
    add(m, "NKAbrechnungBewohner", "&Nebenkostenabrechnung Bewohner");
    add(m, "WEGAbrechnunggetrennt", "WEG-Abrechnung (E/B getrennt)");
    add(m, "WIPLgetrennt", "W&irtschaftsplan (Eigentümer)");
    add(m, "WEGAbrechnungEBgemeinsam", "WEG-Abrechnung (E/B gemeinsam)");
    add(m, "WIPLgemeinsam", "Wir&tschaftsplan (E/B gemeinsam)");
    m->addSeparator();
    add(m, "NeueVorauszahlungen1", "Neue &Vorauszahlungen");
    add(m, "Rcklagen1", "&Rücklagen");
    add(m, "Heizkostenabrechnung1Click", "Heizkostenabrechnung");
    add(m, "GuthabenNachzahlungen1Click", "&Guthaben/Nachzahlungen");
    add(m, "KontrollListen1Click", "&Kontroll-Listen");
    add(m, "Zhlerstndevortragen1Click", "Zählerstände vortragen");
    add(m, "WEGVersammlung1", "WEG - Versammlung");
    add(m, "Bilanz1Click", "Bilanz");

    m = mb->addMenu(QStringLiteral("&Module"));
    add(m, "DATEVSchnittstelle1Click", "DATEV-Modul");
    add(m, "dxBarButtonPortalRegClick", "Dokumente im Internet veröffentlichen", "internet-web-browser");
    add(m, "SEVerwaltungSondereigentumsverwaltung1Click", "SE-Verwaltung (Sondereigentumsverwaltung)", "", "Ctrl+Alt+E");
    add(m, "BankingModul1Click", "&Banking-Modul", "network-transmit-receive", "Ctrl+O");

    m = mb->addMenu(QStringLiteral("S&onstiges"));
    add(m, "AktNamenSuchenClick", "&Namen suchen", "edit-find", "Ctrl+F");
    add(m, "Datensicherung1Click", "&Datensicherung", "media-floppy");
    add(m, "Wiederherstellung1Click", "&Wiederherstellung");
    add(m, "Berichtesichern1Click", "&Berichte sichern");
    add(m, "Berichtewiederherstellen1Click", "Be&richte wiederherstellen");
    m->addSeparator();
    add(m, "DatenimportausfrherenVersionen1Click", "Daten einer älteren &Version laden");
    sub = m->addMenu(QStringLiteral("Datenimport aus Fremddatenbanken"));
    add(sub, "DAtenimportindieEigentmerliste1Click", "in die Eigentümerliste");
    add(sub, "DatenimportindieKontaktliste1Click", "in die Kontaktliste");
    add(m, "dxBarButtonDatenbankReorgClick", "Datenbank Reorganisation");
    sub = m->addMenu(QStringLiteral("&Einstellungen"));
    add(sub, "Netzwerk1Click", "&Netzwerk");
    add(m, "Kennwortndern1Click", "Administratorkennwort");
    add(m, "Sammlerpruefen1Click", "Sammler prüfen (nach Import aus Domvira 6)");
    add(m, "Buchhaltungpruefen1Click", "Buchhaltung prüfen (nach Import aus Domvira 6)");
    add(m, "btnServiceNeuClick", "Service-Datei erneut aktualisieren");
    sub = m->addMenu(QStringLiteral("Für Kunden früherer Versionen"));
    add(sub, "dxBarButtonHausgeldBGHTrennenClick", "Hausgeld in Hausgeld und Rücklagen trennen (BGH Urteil)");

    m = mb->addMenu(QStringLiteral("&Hilfe"));
    add(m, "Inhalt1Click", "Hilfe", "help-browser");
    add(m, "bersichtDomvira1Click", "Übersicht Domvira");
    add(m, "HilfezudenDomviraModulen1Click", "Module Hilfe");
    m->addSeparator();
    add(m, "ServiceInfo1Click", "     Aktuelle Service-Datei und aktuelle Informationen");
    add(m, "Newsletter1Click", "     Kostenloser EMail Newsletter");
    add(m, "Wasistneu1Click", "     Was ist neu?");
    m->addSeparator();
    add(m, "Info1Click", "&Info...", "dialog-information");

    // The two icon bars.
    auto bar = [this](const char* name) {
        auto* tb = new QToolBar(PanelMenuIconsStileOld);
        tb->setObjectName(L(name));
        tb->setIconSize(QSize(24, 24));
        tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tb->setMovable(false);
        return tb;
    };
    ToolBarOben = bar("ToolBarOben");
    ToolBarUnten = bar("ToolBarUnten");
    auto tool = [this](QToolBar* tb, const char* name, const char* caption, const char* icon) {
        QAction* a = action(L(name), L(caption), L(icon));
        auto* b = new QToolButton(tb);
        b->setObjectName(L(name) + QStringLiteral("Tool"));
        b->setText(L(caption));
        b->setIcon(themeIcon(L(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setMinimumWidth(62);
        b->setToolTip(a->text().remove(u'&'));
        connect(b, &QToolButton::clicked, a, &QAction::trigger);
        tb->addWidget(b);
    };
    tool(ToolBarOben, "HStammdatenClick", "Haus", "go-home");
    tool(ToolBarOben, "WStammdatenClick", "Wohnung", "user-home");
    tool(ToolBarOben, "BEinAusClick", "Buchen", "accessories-calculator");
    tool(ToolBarOben, "AutomatischeSollstellungClick", "Sollstellen", "view-refresh");
    tool(ToolBarOben, "ASollstBuchenClick", "Soll.Buchen", "document-save");
    tool(ToolBarOben, "LastDTADisketteClick", "Lastschrift", "go-previous");
    tool(ToolBarOben, "UebDTADisketteClick", "Überweisung", "go-next");
    tool(ToolBarOben, "Datensicherung1Click", "Sichern", "media-floppy");
    tool(ToolBarOben, "AktNamenSuchenClick", "Suchen", "edit-find");
    tool(ToolBarOben, "Textverarbeitung1Click", "Brief", "accessories-text-editor");
    tool(ToolBarOben, "ServiceInfo1Click", "Internet", "internet-web-browser");
    tool(ToolBarUnten, "KontenClick", "Konten", "x-office-address-book");
    tool(ToolBarUnten, "Kontoauszug1Click", "Kontoauszug", "x-office-document");
    tool(ToolBarUnten, "Zahlungsbersicht1Click", "Z-Übersicht", "x-office-spreadsheet");
    tool(ToolBarUnten, "Journal1Click", "Journal", "text-x-generic");
    tool(ToolBarUnten, "BankkontoListClick", "Bank", "network-server");
    tool(ToolBarUnten, "Finanzstatus1Click", "Finanzstatus", "x-office-presentation");
    tool(ToolBarUnten, "Nachweise1Click", "Dokumente", "folder");
    tool(ToolBarUnten, "Zahlungstermine1Click", "Zahl-Planer", "x-office-calendar");
    tool(ToolBarUnten, "dxMahnlisteBtnClick", "Mahnung", "dialog-warning");
    tool(ToolBarUnten, "BankingModul1Click", "Bankingmodul", "network-transmit-receive");
    tool(ToolBarUnten, "Beenden1Click", "Beenden", "system-log-out");
    auto* bars = new QHBoxLayout;
    bars->setSpacing(0);
    bars->addWidget(ToolBarOben);
    bars->addStretch(1);
    v->addLayout(bars);
    auto* bars2 = new QHBoxLayout;
    bars2->addWidget(ToolBarUnten);
    bars2->addStretch(1);
    v->addLayout(bars2);

    // House and unit fields.
    auto* fields = new QWidget(PanelMenuIconsStileOld);
    fields->setObjectName(QStringLiteral("PanelHausWhg"));
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    auto row = [&](int r, const char* btnName, const char* btnCaption, QLineEdit*& edit, QComboBox*& box, QMenu*& sortMenu,
                   const QStringList& sortEntries, const char* printName, const char* printTip) {
        auto* b = new QToolButton(fields);
        b->setObjectName(L(btnName) + QStringLiteral("Obj"));
        b->setText(L(btnCaption));
        b->setMinimumWidth(80);
        connect(b, &QToolButton::clicked, m_actions.value(L(btnName)), &QAction::trigger);
        grid->addWidget(b, r, 0);
        edit = new QLineEdit(fields);
        edit->setReadOnly(true);
        edit->setText(QStringLiteral("Liste wird geladen..."));
        grid->addWidget(edit, r, 1);
        box = new LookupBox(fields);
        box->setFixedWidth(22);
        box->view()->setMinimumWidth(600);
        grid->addWidget(box, r, 2);
        auto* sortBtn = new QToolButton(fields);
        sortBtn->setText(QStringLiteral("A..Z"));
        sortBtn->setObjectName(QStringLiteral("SortButton%1").arg(r));
        sortMenu = new QMenu(sortBtn);
        auto* group = new QActionGroup(sortMenu);
        for (int i = 0; i < sortEntries.size(); ++i) {
            QAction* a = sortMenu->addAction(sortEntries[i]);
            if (sortEntries[i] != QLatin1String("Aktualisieren")) {
                a->setCheckable(true);
                group->addAction(a);
            }
            a->setData(i);
        }
        connect(sortBtn, &QToolButton::clicked, this, [sortBtn, sortMenu] { sortMenu->popup(sortBtn->mapToGlobal(QPoint(0, 22))); });
        grid->addWidget(sortBtn, r, 3);
        auto* pb = new QToolButton(fields);
        pb->setObjectName(L(printName));
        pb->setIcon(themeIcon(QStringLiteral("document-print")));
        pb->setToolTip(L(printTip));
        grid->addWidget(pb, r, 4);
        return pb;
    };
    QToolButton* hausPrint = row(0, "HStammdatenClick", "Objekt:", HausMainEdit, HausCPBox, OSortPopupMenu,
                                 {QStringLiteral("Sortiere nach Objektnummer"), QStringLiteral("Sortiere nach Bezeichnung"),
                                  QStringLiteral("Sortiere nach Strasse"), QStringLiteral("Sortiere nach PLZ")},
                                 "HauslisteDrucken", "Hausliste drucken");
    QToolButton* whgPrint = row(1, "WStammdatenClick", "Wohnung:", WhgMainEdit, EinhCPBox, ESortPopupMenu,
                                {QStringLiteral("Sortiere nach Wohnungsnummer"), QStringLiteral("Sortiere nach Bezeichnung"),
                                 QStringLiteral("Sortiere nach Name"), QStringLiteral("Aktualisieren")},
                                "BewEigListenDrucken", "Bewohner oder Eigentümerlisten drucken");
    HausMainEdit->setObjectName(QStringLiteral("HausMainEdit"));
    WhgMainEdit->setObjectName(QStringLiteral("WhgMainEdit"));
    HausCPBox->setObjectName(QStringLiteral("HausCPBox"));
    EinhCPBox->setObjectName(QStringLiteral("EinhCPBox"));
    OSortPopupMenu->setObjectName(QStringLiteral("OSortPopupMenu"));
    ESortPopupMenu->setObjectName(QStringLiteral("ESortPopupMenu"));
    connect(hausPrint, &QToolButton::clicked, this, [this] { BefehlAusfuehren(QStringLiteral("HauslisteDrucken"), QStringLiteral("Hausliste drucken")); });
    auto* listPopup = new QMenu(whgPrint);
    listPopup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* pBew = listPopup->addAction(QStringLiteral("&Bewohner"));
    pBew->setObjectName(QStringLiteral("Bewohner1"));
    pBew->setMenu(bew);
    m_items[QStringLiteral("Bewohner1")].append(pBew);
    QAction* pEig = listPopup->addAction(QStringLiteral("&Eigentümer"));
    pEig->setObjectName(QStringLiteral("Eigentmer3"));
    pEig->setMenu(eig);
    m_items[QStringLiteral("Eigentmer3")].append(pEig);
    connect(whgPrint, &QToolButton::clicked, this, [whgPrint, listPopup] { listPopup->popup(whgPrint->mapToGlobal(QPoint(-74, 22))); });
    grid->setColumnStretch(1, 1);
    v->addWidget(fields);

    connect(OSortPopupMenu, &QMenu::triggered, this, [this](QAction* a) { HausSortierungWaehlen(a->data().toInt()); });
    connect(ESortPopupMenu, &QMenu::triggered, this, [this](QAction* a) { WohnungSortierungWaehlen(a->data().toInt()); });
    HausMainEdit->installEventFilter(this);
    WhgMainEdit->installEventFilter(this);
}

void TMain::buildNotebook()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    NotebookMain = new QStackedWidget(central);
    NotebookMain->setObjectName(QStringLiteral("NotebookMain"));
    v->addWidget(NotebookMain, 1);
    setCentralWidget(central);

    StartSeite = new StartPage(NotebookMain);
    NotebookMain->addWidget(StartSeite);
    BuchAnsicht = new BuchAnsichtPage(NotebookMain);
    NotebookMain->addWidget(BuchAnsicht);
    auto* newStyle = new QWidget(NotebookMain);
    newStyle->setObjectName(QStringLiteral("NewStyle"));
    auto* nv = new QVBoxLayout(newStyle);
    nv->setContentsMargins(0, 0, 0, 0);
    nv->setSpacing(0);
    PanelMDIClient = new QWidget(newStyle);
    PanelMDIClient->setObjectName(QStringLiteral("PanelMDIClient"));
    auto* pl = new QVBoxLayout(PanelMDIClient);
    pl->setContentsMargins(0, 0, 0, 0);
    nv->addWidget(PanelMDIClient, 1);
    PanelUnten = new QWidget(newStyle);
    PanelUnten->setObjectName(QStringLiteral("PanelUnten"));
    PanelUnten->setFixedHeight(4);
    nv->addWidget(PanelUnten);
    NotebookMain->addWidget(newStyle);
    Abrechnungen = new AbrechnungenPage([this](const QString& n, const QString& c) { BefehlAusfuehren(n, c); }, NotebookMain);
    NotebookMain->addWidget(Abrechnungen);
    connect(Abrechnungen->cxPageControlAbr, &QTabWidget::currentChanged, this, [this](int i) {
        Abrechnungen->AbrTitelLabel->setText(i == 0 ? AbrTitelNK : i == 1 ? AbrTitelWEG : QStringLiteral("Wirtschaftsplan"));
    });
    buchAnsichtEinrichten();
}

void TMain::buildStatusBar()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    auto button = [this, sb](const char* name, const QString& caption, const char* icon, const char* command) {
        auto* b = new QToolButton(sb);
        b->setObjectName(L(name));
        b->setText(caption);
        b->setIcon(themeIcon(L(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        if (command) {
            const QString cmd = L(command);
            connect(b, &QToolButton::clicked, this, [this, b, cmd] { BefehlAusfuehren(cmd, b->text()); });
            m_items[cmd].append(b);
        }
        return b;
    };
    dxBarButtonVerwalterLogin = button("dxBarButtonVerwalterLogin", QStringLiteral("Verwalter"), "contact-new", "dxBarButtonVerwalterLoginClick");
    sb->addWidget(dxBarButtonVerwalterLogin);
    dxBarButtonTermineHeute = button("dxBarButtonTermineHeute", QStringLiteral("Keine Termine heute"), "x-office-calendar", "dxBarButtonTermineHeuteClick");
    sb->addWidget(dxBarButtonTermineHeute);
    dxBarButtonFaelligeZahlungen = button("dxBarButtonFaelligeZahlungen", QStringLiteral("Keine fällige Zahlung"), "appointment", "ZahlLabelClick");
    sb->addWidget(dxBarButtonFaelligeZahlungen);
    dxStatusBarButtonAnsicht = button("dxStatusBarButtonAnsicht", QStringLiteral("F3"), "view-refresh", "AnsichtMainSButtonClick");
    sb->addWidget(dxStatusBarButtonAnsicht);
    cxStatusBarLabelAnsicht = new QLabel(QStringLiteral("Buchansicht aus"), sb);
    cxStatusBarLabelAnsicht->setObjectName(QStringLiteral("cxStatusBarLabelAnsicht"));
    sb->addWidget(cxStatusBarLabelAnsicht);

    auto* stilMenu = new QMenu(this);
    stilMenu->setObjectName(QStringLiteral("StilMenu"));
    stilMenu->addAction(action(QStringLiteral("dxBarButtonStilBlauClick"), QStringLiteral("Anderen Stil wählen (Farbe und Layout)"), QStringLiteral("preferences-desktop-theme")));
    stilMenu->addAction(action(QStringLiteral("dxBarButtonOberflaecheAltNeuClick"), QStringLiteral("Zwischen neuer und klassischer Oberfläche umschalten"),
                               QStringLiteral("preferences-system-windows")));
    dxBarButtonStil = button("dxBarButtonStil", QStringLiteral("Stil"), "preferences-desktop-theme", "dxBarButtonStilBlauClick");
    dxBarButtonStil->setMenu(stilMenu);
    dxBarButtonStil->setPopupMode(QToolButton::MenuButtonPopup);
    sb->addPermanentWidget(dxBarButtonStil);
    StatusGeldsymbol = new QLabel(sb);
    StatusGeldsymbol->setObjectName(QStringLiteral("StatusGeldsymbol"));
    StatusGeldsymbol->setMinimumWidth(40);
    StatusGeldsymbol->setAlignment(Qt::AlignCenter);
    sb->addPermanentWidget(StatusGeldsymbol);

    auto* f3 = new QAction(this);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    connect(f3, &QAction::triggered, this, [this] {
        if (KlassischeMenues)
            BefehlAusfuehren(QStringLiteral("AnsichtMainSButtonClick"), QStringLiteral("F3"));
    });
    addAction(f3);
}

void TMain::buildOwnHandlers()
{
    m_own.insert(QStringLiteral("BEinAusClick"), [this] { BEinAusClick(); });
    m_own.insert(QStringLiteral("dxBarButtonQuickBuchenClick"), [this] {
        const QDate von = Vars->DatumVon;
        const QDate bis = Vars->DatumBis;
        BEinAusClick();
        Vars->DatumVon = von;
        Vars->DatumBis = bis;
        if (!KlassischeMenues && AktRegisterSeite == SeiteListen)
            listenSeiteAufrufen("RefreshKeepPosition");
    });
    // The quick-access debit commands reload the embedded lists page afterwards.
    for (const auto& [quick, command, caption] : {std::tuple{"dxBarButtonQuickSollstellungenBuchenClick", "ASollstBuchenClick", "Sollstellungen buchen"},
                                                  std::tuple{"dxBarButtonQuickAutomatischeSollstellungClick", "AutomatischeSollstellungClick",
                                                             "Automatische Sollstellung"}}) {
        const QString cmd = L(command);
        const QString cap = L(caption);
        m_own.insert(L(quick), [this, cmd, cap] {
            BefehlAusfuehren(cmd, cap);
            if (!KlassischeMenues && AktRegisterSeite == SeiteListen)
                listenSeiteAufrufen("RefreshKeepPosition");
        });
    }
    m_own.insert(QStringLiteral("dxBarButtonQuickMahnen"), [this] { BefehlAusfuehren(QStringLiteral("Mahnliste1Click"), QStringLiteral("Mahnungen")); });
    m_own.insert(QStringLiteral("dxBarButtonStilBlauClick"), [this] { stilWaehlen(); });
    m_own.insert(QStringLiteral("dxBarButtonOberflaecheAltNeuClick"), [this] { oberflaecheWaehlen(); });
    m_own.insert(QStringLiteral("Beenden1Click"), [this] { close(); });
    m_own.insert(QStringLiteral("Kennwortndern1Click"), [this] { Kennwortndern1Click(); });
    m_own.insert(QStringLiteral("dxBarButtonAppMenuCloseClick"), [this] { close(); });
    m_own.insert(QStringLiteral("AnsichtMainSButtonClick"), [this] {
        BuchAnsichtAn = !BuchAnsichtAn;
        HauptansichtUmschalten();
    });
    m_own.insert(QStringLiteral("dxBarButtonWeitereFunktionenClick"), [this] {
        if (QMenu* m = findChild<QMenu*>(QStringLiteral("dxRibbonPopupMenuHaus")))
            m->popup(QCursor::pos());
    });
    m_own.insert(QStringLiteral("dxBarButtonDatensicherungClick"), [this] {
        if (!KlassischeMenues)
            dxRibbonMain->setCurrentIndex(SeiteSonstiges);
        else
            CommandRegistry::instance().run(QStringLiteral("Datensicherung1Click"), QStringLiteral("Datensicherung"));
    });
    m_own.insert(QStringLiteral("HStammdatenClick"), [this] {
        if (Vars->AnzHaeuser <= 0)
            return;
        Vars->LoadVZArten(Vars->AktONR);
        if (CommandRegistry::instance().run(QStringLiteral("HStammdatenClick"), QStringLiteral("Daten")))
            AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
    });
    m_own.insert(QStringLiteral("HNeuClick"), [this] {
        if (CommandRegistry::instance().run(QStringLiteral("HNeuClick"), QStringLiteral("Haus neu anlegen")))
            AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
    });
    m_own.insert(QStringLiteral("MietNeueVZButtonClick"), [this] {
        if (Vars->AnzHaeuser < 1) {
            TaskMsgDlg(kKeinHaus, QStringLiteral("Legen Sie zuerst ein neues Haus unter Register Verwaltung -> Gruppe Haus -> Schalter Neu an."),
                       TaskOK, MsgKind::Information);
            return;
        }
        CommandRegistry::instance().run(QStringLiteral("MietNeueVZButtonClick"), QStringLiteral("Liste der neuen Vorauszahlungen"));
    });
    auto zertifikat = [this](bool mieter) {
        Database& db = Main_DM->IBDatabase1;
        Query q(db, mieter ? QStringLiteral("select ABRVON, ABRBIS from nkmaster where ONR=:ONR and KNR<200000")
                           : QStringLiteral("select ABRVON, ABRBIS from nkmaster where ONR=:ONR and KNR>200000"));
        q.bind(QStringLiteral("ONR"), Vars->AktONR);
        q.exec();
        if (!q.next()) {
            MsgDlg(mieter ? QStringLiteral("Bitte zuerst \"1. Nebenkostenabrechnung\" durchführen. Bescheinigung kann nicht erstellt werden.")
                          : QStringLiteral("Bitte zuerst \"1. WEG-Abrechnung\" durchführen. Bescheinigung kann nicht erstellt werden."),
                   MsgKind::Information);
            return;
        }
        Vars->AbrAuswArt = 60;
        Abrechnungen->cxPageControlAbr->hide();
        Abrechnungen->dxNavBarListen->hide();
        CommandRegistry::instance().run(mieter ? QStringLiteral("cxButtonHDBewClick") : QStringLiteral("cxButtonHDClick"),
                                        QStringLiteral("Bescheinigung §35a"));
        Abrechnungen->cxPageControlAbr->show();
        Abrechnungen->dxNavBarListen->show();
    };
    m_own.insert(QStringLiteral("cxButtonHDBewClick"), [zertifikat] { zertifikat(true); });
    m_own.insert(QStringLiteral("cxButtonHDClick"), [zertifikat] { zertifikat(false); });

    connect(dxComboHausBoxAbr, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!AnsichtBereit || i < 0)
            return;
        Vars->AktONR = dxComboHausBoxAbr->itemText(i).left(3).toInt();
        HausDatenLaden();
        AbrechnungenAnzeigen();
        Vars->LoadUmlageschluessel(Vars->AktONR, false);
    });
    connect(dxBarCBoxListenHausAuswahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!AnsichtBereit || i < 0 || !m_pages[SeiteListen])
            return;
        const int onr = dxBarCBoxListenHausAuswahl->itemText(i).left(3).toInt();
        QMetaObject::invokeMethod(m_pages[SeiteListen], "HouseChanged", Q_ARG(int, onr));
    });
    connect(cxBarCBoxListenAlleObjekte, &QCheckBox::toggled, this, [this](bool on) {
        if (!AnsichtBereit || !m_pages[SeiteListen])
            return;
        QMetaObject::invokeMethod(m_pages[SeiteListen], "AllHousesChanged", Q_ARG(bool, on));
    });
    connect(ZeitCBox, &QComboBox::currentIndexChanged, this, [this](int choice) {
        if (m_zeitCBoxAktiv || !ZeitraumBereit)
            return;
        m_zeitCBoxAktiv = true;
        const bool edits = TVars::PeriodEditsVisible(choice);
        cxBardtVon->setEnabled(edits);
        cxBardtBis->setEnabled(edits);
        QString von, bis;
        TVars::PeriodToDates(choice, 8, Vars->AktONR, von, bis, Vars->DatumVon, Vars->DatumBis, Vars->FreiVon, Vars->FreiBis,
                             &Main_DM->IBDatabase1);
        const bool alt = ZeitraumBereit;
        ZeitraumBereit = false;
        cxBardtVon->setDate(Vars->DatumVon);
        cxBardtBis->setDate(Vars->DatumBis);
        ZeitraumBereit = alt;
        listenSeiteAufrufen("RefreshList");
        m_zeitCBoxAktiv = false;
    });
    auto datum = [this](bool von) {
        return [this, von](const QDate& d) {
            if (!ZeitraumBereit)
                return;
            ZeitraumBereit = false;
            ZeitCBox->setCurrentIndex(7);
            ZeitraumBereit = true;
            if (von)
                Vars->DatumVon = Vars->FreiVon = d;
            else
                Vars->DatumBis = Vars->FreiBis = d;
            listenSeiteAufrufen("RefreshList");
        };
    };
    connect(cxBardtVon, &QDateEdit::dateChanged, this, datum(true));
    connect(cxBardtBis, &QDateEdit::dateChanged, this, datum(false));
    cxBardtVon->installEventFilter(this);
    cxBardtBis->installEventFilter(this);

    auto* hausBox = static_cast<LookupBox*>(HausCPBox);
    connect(hausBox, &LookupBox::initPopup, this, [this] { hausCPBoxOeffnen(); });
    connect(hausBox, &QComboBox::activated, this, [this](int i) { HausCPBoxPropertiesEditValueChanged(HausCPBox->itemData(i).toInt()); });
    connect(hausBox, &LookupBox::closeUp, this, [this] {
        // The chosen entry is reported after the list closes; load the house after it.
        QTimer::singleShot(0, this, [this] { HausCPBoxPropertiesCloseUp(); });
    });
    auto* einhBox = static_cast<LookupBox*>(EinhCPBox);
    connect(einhBox, &LookupBox::initPopup, this, [this] { einhCPBoxOeffnen(); });
    connect(einhBox, &QComboBox::activated, this, [this](int i) { EinhCPBoxPropertiesEditValueChanged(EinhCPBox->itemData(i).toInt()); });

    IniFile ini(TVars::DomvIniFileName());
    HausSortierung = std::clamp(ini.readInteger(QStringLiteral("SORTMAIN"), QStringLiteral("OSORT"), 0), 0, 3);
    WohnungSortierung = std::clamp(ini.readInteger(QStringLiteral("SORTMAIN"), QStringLiteral("ESORT"), 0), 0, 2);
    OSortPopupMenu->actions().value(HausSortierung)->setChecked(true);
    ESortPopupMenu->actions().value(WohnungSortierung)->setChecked(true);
}

// ============================================================================
// Commands

namespace {
// Commands that need a house ("Noch kein Haus angelegt." otherwise).
const char* const kBrauchtHaus[] = {
    "LetzteBelNr1Click", "AnfangsbestandSaldovortrag1Click", "AutomatischeSollstellungClick", "NeueVorauszahlungen1",
    "Heizkostenabrechnung1Click", "WStammdatenClick", "WNeuanlegenClick",
    "HLoeschenClick", "Kopieren1Click",
};
}

void TMain::BefehlAusfuehren(const QString& name, const QString& caption)
{
    CommandRegistry& registry = CommandRegistry::instance();
    if (const auto it = m_own.constFind(name); it != m_own.constEnd()) {
        registry.runGuarded(name, caption, *it);
        return;
    }
    for (const char* n : kBrauchtHaus)
        if (name == QLatin1String(n) && Vars->AnzHaeuser < 1) {
            MsgDlg(kKeinHaus, MsgKind::Information);
            return;
        }
    registry.run(name, caption);
}

void TMain::listenSeiteAufrufen(const char* method)
{
    if (QWidget* p = m_pages[SeiteListen])
        if (p->metaObject()->indexOfMethod(QMetaObject::normalizedSignature((QByteArray(method) + "()").constData())) >= 0)
            QMetaObject::invokeMethod(p, method);
}

bool TMain::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto toggle = [](QComboBox* box) {
            auto* lb = static_cast<LookupBox*>(box);
            if (lb->popupOffen())
                lb->hidePopup();
            else
                lb->showPopup();
        };
        if (o == HausMainEdit && AnsichtBereit && Vars->AnzHaeuser > 0) {
            toggle(HausCPBox);
            return true;
        }
        if (o == WhgMainEdit && AnsichtBereit && Vars->AnzHaeuser > 0) {
            toggle(EinhCPBox);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && (o == cxBardtVon || o == cxBardtBis)) {
        DatumEditAktiv = true;
    } else if (e->type() == QEvent::FocusOut && (o == cxBardtVon || o == cxBardtBis)) {
        DatumEditAktiv = false;
    }
    return QMainWindow::eventFilter(o, e);
}

// ============================================================================
// Current house and unit

namespace {
bool datenbankOffen() { return Main_DM && Main_DM->IBDatabase1.isConnected(); }
}

int TMain::NachbarNummer(int Nr, bool Haus)
{
    return current().NachbarNummer(Nr, Haus);
}

void TMain::VerwalterDatenLaden(int VerwNr)
{
    current().VerwalterDatenLaden(VerwNr);
    dxBarButtonVerwalterLogin->setText(Vars->VerwName.isEmpty() ? QStringLiteral("Verwalter") : Vars->VerwName);
}

void TMain::HausDatenLaden()
{
    current().HausDatenLaden();
    dxBarButtonVerwalterLogin->setText(Vars->VerwName.isEmpty() ? QStringLiteral("Verwalter") : Vars->VerwName);
    kindCaptionsSetzen();
    hausAnzeigeAktualisieren();
}

void TMain::kindCaptionsSetzen()
{
    for (const KindDependentItem& item : CurrentHouse::kindItems(AktObjektArt)) {
        for (QObject* o : befehlsElemente(item.name)) {
            if (auto* a = qobject_cast<QAction*>(o)) {
                a->setVisible(item.visible);
                a->setEnabled(item.enabled);
                if (!item.caption.isEmpty())
                    a->setText(item.caption);
            } else if (auto* w = qobject_cast<QWidget*>(o)) {
                w->setVisible(item.visible);
                w->setEnabled(item.enabled);
            }
        }
    }
}

void TMain::hausAnzeigeAktualisieren()
{
    StartSeite->HausLabel->setText(Vars && Vars->AnzHaeuser > 0 ? HausMainEdit->text() : kKeinHaus);
    StartSeite->WhgLabel->setText(WhgMainEdit->text());
}

void TMain::AktWohnungAnzeigen(int /*ONR*/, int ENR, QString& Text)
{
    Text = current().AktWohnungAnzeigen(*U2_DM, ENR);
    WhgMainEdit->setText(Text);
    hausAnzeigeAktualisieren();
}

void TMain::AktObjektSetzen(int ONR, int ENR, bool Erzwingen)
{
    if (KlassischeMenues) {
        if (Vars->AnzHaeuser < 1) {
            HausMainEdit->setText(kKeinHaus);
            WhgMainEdit->setText(kKeineWohnung);
            hausAnzeigeAktualisieren();
            return;
        }
        const bool geaendert = ONR != Vars->AktONR || Erzwingen;
        if (geaendert) {
            const QString text = current().hausFeldText(ONR);
            HausMainEdit->setText(text);
            Vars->AktHausText = text;
            Vars->AktONR = ONR;
            HausDatenLaden();
            const int anz = current().anzahlWohnungen(Vars->AktONR);
            if (anz > 0) {
                Vars->AktENR = current().ersteWohnung(Vars->AktONR);
                Vars->AnzWohnungen = anz;
                QString t;
                AktWohnungAnzeigen(Vars->AktONR, Vars->AktENR, t);
            } else {
                Vars->AktENR = 0;
                Vars->AnzWohnungen = 0;
                WhgMainEdit->setText(kKeineWohnung);
            }
        }
        hausAnzeigeAktualisieren();
        return;
    }

    Vars->AktONR = ONR;
    Dataset& haeuser = U2_DM->ObjekteIBQuery;
    Dataset& einheiten = U2_DM->EinhIBQuery;
    // The lists' controls stay disabled while they open and move.
    U2_DM->AktObjektAnzeigen = nullptr;
    haeuser.close();
    einheiten.close();
    haeuser.setParam(QStringLiteral("VERWNR"), Vars->AlleObjekte ? 0 : Vars->AktVerwNr);
    haeuser.setParam(QStringLiteral("VERWNR1"), Vars->AlleObjekte ? 100000 : Vars->AktVerwNr);
    einheiten.setParam(QStringLiteral("ONR"), Vars->AktONR);
    haeuser.open();
    einheiten.open();
    if (!haeuser.locate(QStringLiteral("ONR"), Vars->AktONR) && !haeuser.isEmpty())
        haeuser.first();
    AktObjektAnzeigen(true);
    if (einheiten.locate(QStringLiteral("ENR"), ENR))
        AktObjektAnzeigen(false);
    U2_DM->AktObjektAnzeigen = [this](bool haus) { AktObjektAnzeigen(haus); };

    if (AktRegisterSeite == SeiteBuchhaltung && m_pages[SeiteBuchhaltung]) {
        Vars->LoadVZArten(Vars->AktONR);
        Vars->AktHausText = CurrentHouse::hausFeldText(Vars->AktONR, haeuser.value(QStringLiteral("OBEZ")).toString().trimmed(),
                                                       haeuser.value(QStringLiteral("OSTRASSE")).toString().trimmed(),
                                                       haeuser.value(QStringLiteral("OPLZORT")).toString().trimmed());
        QMetaObject::invokeMethod(m_pages[SeiteBuchhaltung], "HouseChanged", Q_ARG(int, Vars->AktONR));
    }
    if (AktRegisterSeite == SeiteAbrechnungen) {
        HausDatenLaden();
        AbrechnungenAnzeigen();
    }
}

void TMain::AktObjektAnzeigen(bool Haus)
{
    Dataset& haeuser = U2_DM->ObjekteIBQuery;
    Dataset& einheiten = U2_DM->EinhIBQuery;
    if (Haus) {
        if (!haeuser.isOpen() || haeuser.isEmpty()) {
            cxBarHausName->setText(kKeinHaus);
            cxBarWhgName->setText(kKeineWohnung);
            Vars->AktONR = 0;
            return;
        }
        const int onr = haeuser.value(QStringLiteral("ONR")).toInt();
        cxBarHausName->setText(CurrentHouse::ribbonHausText(onr, haeuser.value(QStringLiteral("OSTRASSE")).toString().trimmed()));
        Vars->AktONR = onr;
        HausDatenLaden();
        HausMainEdit->setText(CurrentHouse::hausFeldText(onr, haeuser.value(QStringLiteral("OBEZ")).toString().trimmed(),
                                                         haeuser.value(QStringLiteral("OSTRASSE")).toString().trimmed(),
                                                         haeuser.value(QStringLiteral("OPLZORT")).toString().trimmed()));
        Vars->LoadUmlageschluessel(Vars->AktONR, false);
        QString text;
        AktWohnungAnzeigen(Vars->AktONR, 0, text);
        // The unit list follows the house (the master-data page's duty while it stands in).
        if (einheiten.param(QStringLiteral("ONR")).toInt() != onr || !einheiten.isOpen()) {
            auto hook = std::move(U2_DM->AktObjektAnzeigen);
            U2_DM->AktObjektAnzeigen = nullptr;
            einheiten.close();
            einheiten.setParam(QStringLiteral("ONR"), onr);
            einheiten.open();
            U2_DM->AktObjektAnzeigen = std::move(hook);
        }
        if (einheiten.isOpen() && !einheiten.isEmpty() && einheiten.value(QStringLiteral("ENR")).toInt() == Vars->AktENR)
            AktObjektAnzeigen(false);
        else
            cxBarWhgName->setText(text == kKeineWohnung ? kKeineWohnung : text);
        return;
    }
    const bool zeile = einheiten.isOpen() && !einheiten.isEmpty();
    if (zeile && (einheiten.value(QStringLiteral("ONR")).toInt() == Vars->AktONR || Vars->AnzWohnungen > 0)) {
        const int enr = einheiten.value(QStringLiteral("ENR")).toInt();
        cxBarWhgName->setText(CurrentHouse::ribbonWhgText(enr, einheiten.value(QStringLiteral("EBEZ")).toString().trimmed(),
                                                          einheiten.text(QStringLiteral("BNAME")), einheiten.text(QStringLiteral("ENAME"))));
        if (enr != Vars->AktENR) {
            QString text;
            AktWohnungAnzeigen(Vars->AktONR, enr, text);
        }
        Vars->AktENR = enr;
    } else {
        cxBarWhgName->setText(kKeineWohnung);
        Vars->AktENR = 0;
    }
}

void TMain::hausCPBoxOeffnen()
{
    Dataset& ds = U2_DM->HausListMainFormIBQuery;
    static const char* const kOrder[] = {"order by ONR", "order by OBEZ", "order by OSTRASSE, ONR", "order by OPLZORT,ONR"};
    QString sql = QStringLiteral("select ONR, OBEZ, OStrasse, ART, HMName, HMTel, OPLZOrt from objekte where ONr>0");
    ds.close();
    ds.clearParams();
    if (!Vars->AlleObjekte) {
        sql += QStringLiteral(" and VERWNR=:VERWNR");
        ds.setParam(QStringLiteral("VERWNR"), Vars->AktVerwNr);
    }
    ds.setSelectSql(sql + u'\n' + L(kOrder[std::clamp(HausSortierung, 0, 3)]));
    ds.open();
    const bool alt = AnsichtBereit;
    AnsichtBereit = false;
    HausCPBox->clear();
    for (int r = 0; r < ds.recordCount(); ++r) {
        const int onr = ds.value(r, QStringLiteral("ONR")).toInt();
        HausCPBox->addItem(CurrentHouse::hausFeldText(onr, ds.value(r, QStringLiteral("OBEZ")).toString().trimmed(),
                                                      ds.value(r, QStringLiteral("OSTRASSE")).toString().trimmed(),
                                                      ds.value(r, QStringLiteral("OPLZORT")).toString().trimmed()),
                           onr);
        if (onr == Vars->AktONR)
            HausCPBox->setCurrentIndex(r);
    }
    HausCPBox->view()->setMinimumWidth(std::max(400, width() - 197));
    AnsichtBereit = alt;
}

void TMain::HausCPBoxPropertiesEditValueChanged(int ONR)
{
    if (!AnsichtBereit || Vars->AnzHaeuser <= 0)
        return;
    Vars->AktONR = ONR;
    const QString text = current().hausFeldText(ONR);
    HausMainEdit->setText(text);
    Vars->AktHausText = text;
    QString t;
    AktWohnungAnzeigen(Vars->AktONR, 0, t);
}

void TMain::HausCPBoxPropertiesCloseUp()
{
    U2_DM->HausListMainFormIBQuery.close();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    HausDatenLaden();
    Vars->LoadUmlageschluessel(Vars->AktONR, false);
    if (Vars->BuchAnsichtEinHaus)
        BuchungsansichtLaden(NotebookMain->currentIndex());
    QApplication::restoreOverrideCursor();
}

void TMain::einhCPBoxOeffnen()
{
    Dataset& ds = U2_DM->WhgListMainFormIBQuery;
    ds.close();
    QString sql = ds.selectSql();
    // The order is the last line of the select text.
    const int nl = int(sql.lastIndexOf(u'\n'));
    if (nl >= 0)
        sql.truncate(nl);
    const char* order = WohnungSortierung == 1 ? "order by w.EBEZ"
                        : WohnungSortierung == 2 ? (AktObjektArt == 1 ? "order by a.ENAME" : "order by b.BNAME")
                                                 : "order by w.ENR";
    ds.setSelectSql(sql + u'\n' + L(order));
    ds.setParam(QStringLiteral("IONR"), Vars->AktONR);
    ds.setParam(QStringLiteral("IENR"), -1);
    ds.open();
    const bool alt = AnsichtBereit;
    AnsichtBereit = false;
    EinhCPBox->clear();
    for (int r = 0; r < ds.recordCount(); ++r) {
        const int enr = ds.value(r, QStringLiteral("ENR")).toInt();
        EinhCPBox->addItem(ds.text(r, QStringLiteral("BEZEICHNUNG")) + QStringLiteral(", ") + ds.text(r, QStringLiteral("NAME")), enr);
        if (enr == Vars->AktENR)
            EinhCPBox->setCurrentIndex(r);
    }
    EinhCPBox->view()->setMinimumWidth(std::max(400, width() - 197));
    AnsichtBereit = alt;
    ds.close();
}

void TMain::EinhCPBoxPropertiesEditValueChanged(int ENR)
{
    if (!AnsichtBereit || Vars->AnzHaeuser <= 0)
        return;
    Vars->AktENR = ENR;
    QString t;
    AktWohnungAnzeigen(Vars->AktONR, ENR, t);
}

void TMain::HausSortierungWaehlen(int Eintrag)
{
    HausSortierung = std::clamp(Eintrag, 0, 3);
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("SORTMAIN"), QStringLiteral("OSORT"), HausSortierung);
}

void TMain::WohnungSortierungWaehlen(int Eintrag)
{
    if (Eintrag == 3) {
        // "Aktualisieren": the owner numbers are repaired by its subsystem, then the list refills.
        CommandRegistry::instance().run(QStringLiteral("ESortAktualisierenClick"), QStringLiteral("Aktualisieren"));
        einhCPBoxOeffnen();
        return;
    }
    WohnungSortierung = std::clamp(Eintrag, 0, 2);
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("SORTMAIN"), QStringLiteral("ESORT"), WohnungSortierung);
}

// ============================================================================
// Ribbon tabs, pages and layouts

void TMain::RibbonBereitSetzen(bool bereit)
{
    m_ribbonBereit = bereit;
}

QWidget* TMain::Seitenformular(int seite) const
{
    return seite >= 0 && seite < 6 ? m_pages[seite].data() : nullptr;
}

void TMain::listenHausComboFuellen(QComboBox* box)
{
    // Entries begin with the three-digit house number (GET_HAUSLIST display).
    box->clear();
    if (!datenbankOffen())
        return;
    Query q(Main_DM->IBDatabase1, Vars->AlleObjekte
                                      ? QStringLiteral("select ONR, OBEZ, OSTRASSE from objekte where ONR>0 order by ONR")
                                      : QStringLiteral("select ONR, OBEZ, OSTRASSE from objekte where ONR>0 and VERWNR=:VERWNR order by ONR"));
    if (!Vars->AlleObjekte)
        q.bind(QStringLiteral("VERWNR"), Vars->AktVerwNr);
    q.exec();
    while (q.next())
        box->addItem(formatFloat(QStringLiteral("000"), q.value(0).toInt()) + u' ' + q.value(1).toString().trimmed() + QStringLiteral(", ")
                     + q.value(2).toString().trimmed());
}

void TMain::hausComboAufAktuell(QComboBox* box)
{
    const QString key = formatFloat(QStringLiteral("000"), Vars->AktONR);
    int found = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).left(3) == key)
            found = i;
    box->setCurrentIndex(found);
}

void TMain::RegisterSeiteAnzeigen(int Neu, int Alt)
{
    NotebookMain->setCurrentIndex(2);
    RegisterSeiteFreigeben(Alt);
    AktRegisterSeite = Neu;
    if (PanelSuche)
        PanelSuche->setVisible(Neu == SeiteVerwaltung || Neu == SeiteBuchhaltung || Neu == SeiteAbrechnungen);

    QWidget* form = nullptr;
    if (Neu == SeiteAbrechnungen) {
        NotebookMain->setCurrentIndex(3);
        AnsichtBereit = false;
        listenHausComboFuellen(dxComboHausBoxAbr);
        hausComboAufAktuell(dxComboHausBoxAbr);
        dxBarManager1Bar8->setVisible(datenbankOffen() && TVars::GetObjektArt(Vars->AktONR, &Main_DM->IBDatabase1) > 0);
        AnsichtBereit = true;
        AbrechnungenAnzeigen();
        return;
    }
    if (Neu < 0 || Neu > 5)
        return;
    form = PageRegistry::instance().create(L(kTabs[Neu].page), this, PanelMDIClient);
    if (!form) {
        // The page's subsystem has not registered it yet.
        if (Neu == SeiteVerwaltung && U2_DM)
            form = new HausListenPage(U2_DM->ObjekteIBQuery, U2_DM->EinhIBQuery, PanelMDIClient);
        else
            form = new PlaceholderPage(QString::fromUtf8(kTabs[Neu].caption), L(kTabs[Neu].icon), PanelMDIClient);
        embedInto(form, PanelMDIClient);
    }
    form->setObjectName(form->objectName().isEmpty() ? L(kTabs[Neu].page) : form->objectName());
    m_pages[Neu] = form;
    if (Neu == SeiteBuchhaltung) {
        QMetaObject::invokeMethod(form, "HouseChanged", Q_ARG(int, Vars->AktONR));
    } else if (Neu == SeiteListen) {
        ZeitraumBereit = false;
        QDate von = Vars->DatumVon, bis = Vars->DatumBis;
        const int choice = TVars::LoadPeriodChoice(QStringLiteral("1"), von, bis, Vars->FreiVon, Vars->FreiBis);
        AnsichtBereit = false;
        ZeitCBox->setCurrentIndex(choice);
        listenHausComboFuellen(dxBarCBoxListenHausAuswahl);
        hausComboAufAktuell(dxBarCBoxListenHausAuswahl);
        AnsichtBereit = true;
        ZeitraumBereit = true;
    }
    form->show();
}

void TMain::RegisterSeiteFreigeben(int Seite)
{
    if (Seite < 0 || Seite > 5 || Seite == SeiteAbrechnungen)
        return;
    if (Seite == SeiteListen) {
        TVars::SavePeriodChoice(QStringLiteral("1"), ZeitCBox->currentIndex(), Vars->DatumVon, Vars->DatumBis);
        ZeitraumBereit = false;
    }
    delete m_pages[Seite];
    m_pages[Seite] = nullptr;
}

void TMain::HauptansichtUmschalten()
{
    if (KlassischeMenues) {
        if (BuchAnsichtAn) {
            NotebookMain->setCurrentIndex(1);
            BuchungsansichtLaden(1);
            dxStatusBarButtonAnsicht->setText(QStringLiteral("F3"));
            cxStatusBarLabelAnsicht->setText(QStringLiteral("Buchansicht aus"));
        } else {
            NotebookMain->setCurrentIndex(0);
            cxStatusBarLabelAnsicht->setText(QStringLiteral("Buchansicht an"));
        }
        return;
    }
    if (dxRibbonMain->currentIndex() == SeiteAbrechnungen) {
        NotebookMain->setCurrentIndex(3);
        AbrechnungenAnzeigen();
    } else {
        NotebookMain->setCurrentIndex(2);
    }
}

void TMain::OberflaecheAnwenden()
{
    const bool klassisch = KlassischeMenues;
    dxRibbonMain->setGroupsVisible(!klassisch);
    dxRibbonMain->setVisible(!klassisch);
    PanelMenuIconsStileOld->setVisible(klassisch);
    dxBarRibbonQuickAccess->setVisible(!klassisch);
    if (klassisch) {
        RegisterSeiteFreigeben(AktRegisterSeite);
        if (datenbankOffen())
            AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
        NotebookMain->setCurrentIndex(BuchAnsichtAn ? 1 : 0);
        if (BuchAnsichtAn && datenbankOffen())
            BuchungsansichtLaden(1);
        cxStatusBarLabelAnsicht->setText(BuchAnsichtAn ? QStringLiteral("Buchansicht aus") : QStringLiteral("Buchansicht an"));
        dxStatusBarButtonAnsicht->show();
        cxStatusBarLabelAnsicht->show();
        AktRegisterSeite = -1;
        if (PanelSuche)
            PanelSuche->show();
    } else {
        if (m_ribbonBereit)
            RegisterSeiteAnzeigen(dxRibbonMain->currentIndex(), -1);
        HauptansichtUmschalten();
        dxStatusBarButtonAnsicht->hide();
        cxStatusBarLabelAnsicht->hide();
    }
}

void TMain::OberflaecheUmschalten()
{
    // The layout is rebuilt at once; the choice is stored for the next start as well.
    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("CLASSICSTYLE"), KlassischeMenues);
    OberflaecheAnwenden();
    if (KlassischeMenues && datenbankOffen()) {
        BuchungsansichtLaden(NotebookMain->currentIndex());
        HausDatenLaden();
    }
}

void TMain::AbrechnungenAnzeigen()
{
    if (!datenbankOffen())
        return;
    Database& db = Main_DM->IBDatabase1;
    dxBarManager1Bar8->setVisible(TVars::GetObjektArt(Vars->AktONR, &db) > 0);
    const int art = AktObjektArt;
    QTabWidget* pc = Abrechnungen->cxPageControlAbr;
    const QSignalBlocker block(pc);
    pc->setTabVisible(0, art != 1);
    pc->setTabVisible(1, art != 0);
    pc->setTabVisible(2, art != 0);
    pc->setCurrentIndex(art == 0 ? 0 : 1);

    Query q(db, QStringLiteral("select BKVON, BKBIS, HKVON, HKBIS, HEIZEXTERN from objekte where ONR=:IONR"));
    q.bind(QStringLiteral("IONR"), Vars->AktONR);
    q.exec();
    QString heizExtern;
    if (q.next()) {
        AbrBKVon = q.value(QStringLiteral("BKVON")).toDate();
        AbrBKBis = q.value(QStringLiteral("BKBIS")).toDate();
        heizExtern = q.value(QStringLiteral("HEIZEXTERN")).toString().trimmed();
    } else {
        AbrBKVon = AbrBKBis = QDate();
    }
    AbrBKBisPlusEins = AbrBKBis.isValid() ? AbrBKBis.addDays(1) : QDate();
    const QString von = AbrBKVon.toString(QStringLiteral("dd.MM.yyyy"));
    const QString bis = AbrBKBis.toString(QStringLiteral("dd.MM.yyyy"));
    AbrZeitraumText = von + QStringLiteral(" bis ") + bis;
    AbrTitelNK = QStringLiteral("Nebenkostenabrechnung ") + AbrZeitraumText;
    AbrTitelWEG = QStringLiteral("WEG-Abrechnung ") + AbrZeitraumText;
    AbrTitelWIPL = QStringLiteral("Wirtschaftsplan");
    const int sheet = pc->currentIndex();
    Abrechnungen->AbrTitelLabel->setText(sheet == 0 ? AbrTitelNK : sheet == 1 ? AbrTitelWEG : AbrTitelWIPL);

    const bool intern = heizExtern == QLatin1String("N");
    Abrechnungen->cxButton2a->setVisible(intern);
    Abrechnungen->Label2a->setVisible(intern);
    for (QRadioButton* w : {Abrechnungen->WiplEigRadioButton, Abrechnungen->WiplBewRadioButton, Abrechnungen->WEG_EBGemeinsamRadioButton,
                            Abrechnungen->WEG_EBgetrenntRadioButton})
        w->setVisible(art == 2);
    if (art > 0) {
        if (Wiplzeitraum < 0)
            Wiplzeitraum = QDate::currentDate().year();
        // Until the budget-period dialog is there, the budget year is the calendar year.
        const QDate start(Wiplzeitraum, 1, 1);
        Abrechnungen->WiplLabel1->setText(QStringLiteral("Jahr eingeben, eingestellt ist ") + start.toString(QStringLiteral("dd.MM.yyyy"))
                                          + QStringLiteral(" bis ") + QDate(Wiplzeitraum, 12, 31).toString(QStringLiteral("dd.MM.yyyy")));
    }
}

void TMain::KontoVonAuswaehlen(const QString& Kontonummer)
{
    const QString nr = Kontonummer.trimmed().rightJustified(5, u'0');
    for (int i = 0; i < dxCBoxListenKontoVon->count(); ++i) {
        if (dxCBoxListenKontoVon->itemText(i).startsWith(nr)) {
            const bool alt = AnsichtBereit;
            AnsichtBereit = false;
            dxCBoxListenKontoVon->setCurrentIndex(i);
            AnsichtBereit = alt;
            return;
        }
    }
}

// ============================================================================
// Styles and counters

void TMain::StilSetzen(int Nr)
{
    applyApplicationStyle(Nr);
    const AppStyle& s = appStyle(AnwendungsStil);
    dxRibbonMain->setColourScheme(s);
    const QString back = s.dialogBackground.name();
    const QString border = s.dialogBackground.darker(120).name();
    dxBarRibbonQuickAccess->setStyleSheet(QStringLiteral("#dxBarRibbonQuickAccess { background: %1; border-bottom: 1px solid %2; }").arg(back, border));
    PanelMenuIconsStileOld->setStyleSheet(QStringLiteral("#PanelMenuIconsStileOld { background: %1; }").arg(back));
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { background: %1; border-top: 1px solid %2; }").arg(back, border));
    BuchAnsicht->StatusBuchPanel->setStyleSheet(QStringLiteral("#StatusBuchPanel { background: %1; border-bottom: 1px solid %2; }").arg(back, border));
    const QString heading = s.headingFont.name();
    Abrechnungen->AbrTitelLabel->setStyleSheet(QStringLiteral("color: %1;").arg(heading == QLatin1String("#000000") ? s.dialogBackground.darker(250).name() : heading));
    StartSeite->setStyleSheet(QStringLiteral("#PanelSuchBG { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %1, stop:1 %2); }"
                                             "#StartCard { background: white; border: 1px solid %3; border-radius: 4px; }")
                                  .arg(s.oddRow.name(), back, border));
    TVars::ApplyVistaLook(this);
}

void TMain::StatusZaehlerAktualisieren(bool Termine, bool Zahlungen)
{
    if (!datenbankOffen())
        return;
    Database& db = Main_DM->IBDatabase1;
    const QDate heute = QDate::currentDate();
    if (Termine) {
        const int n = (CRMAktiv || Vars->TermineOutlook) ? 0 : termineHeute(db, heute);
        dxBarButtonTermineHeute->setText(termineCaption(CRMAktiv, Vars->TermineOutlook, n));
    }
    if (Zahlungen)
        dxBarButtonFaelligeZahlungen->setText(faelligeZahlungenCaption(faelligeZahlungen(db, heute, Vars->AlleObjekte ? -1 : Vars->AktVerwNr)));
}

void TMain::stilWaehlen()
{
    const bool maximiert = isMaximized();
    TSkinAuswahlDlg dlg(this);
    dlg.setSkinIndex(AnwendungsStil);
    dlg.setImageIndex(0);
    if (dlg.exec() == QDialog::Accepted)
        StilSetzen(dlg.skinIndex());
    if (maximiert)
        showMaximized();
    else
        showNormal();
    dxRibbonMain->setEnabled(false);
    dxRibbonMain->setEnabled(true);
}

void TMain::oberflaecheWaehlen()
{
    TOberflaecheNeuAltForm dlg(this);
    dlg.setAusMenue(true);
    const bool vorher = KlassischeMenues;
    if (dlg.exec() == QDialog::Accepted && KlassischeMenues != vorher)
        OberflaecheUmschalten();
}

// ============================================================================
// Booking view

void TMain::buchAnsichtEinrichten()
{
    BuchAnsichtPage* p = BuchAnsicht;
    QMenu* m = p->BuchAnsichtPopupMenu;
    auto add = [this, m](const QString& caption, const QKeySequence& key, int entry) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QStringLiteral("BuchAnsichtPopup%1").arg(entry));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [this, entry] { buchAnsichtAktion(entry); });
        BuchAnsicht->AktBuchDBGrid->addAction(a);
        return a;
    };
    add(QStringLiteral("Neue Buchung"), QKeySequence(Qt::Key_Insert), 0);
    add(QStringLiteral("Buchung ändern"), QKeySequence(Qt::SHIFT | Qt::Key_Insert), 1);
    add(QStringLiteral("Buchung löschen"), QKeySequence(Qt::Key_Delete), 2);
    m->addSeparator();
    add(QStringLiteral("Kontoauszug Konto:"), {}, 4);
    add(QStringLiteral("Kontoauszug Gegenkonto:"), {}, 5);
    m->addSeparator();
    add(QStringLiteral("Offene Posten Übersicht"), {}, 7);
    m->addSeparator();
    add(QStringLiteral("Zahlungsübersicht"), {}, 9);

    connect(p->AktBuchDBGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        BuchAnsichtPopupMenuPopup();
        BuchAnsicht->BuchAnsichtPopupMenu->popup(BuchAnsicht->AktBuchDBGrid->viewport()->mapToGlobal(pos));
    });
    connect(p->AktBuchDBGrid, &QAbstractItemView::doubleClicked, this, [this] { buchAnsichtAktion(1); });
    auto combo = [this](int) {
        Vars->BuchungsArtIndex = BuchAnsicht->BuchAnsichtComboBox->currentIndex() == 0 ? 0 : 1;
        if (AnsichtBereit)
            BuchungsansichtLaden(NotebookMain->currentIndex());
    };
    connect(p->BuchAnsichtComboBox, &QComboBox::currentIndexChanged, this, combo);
    connect(p->AnzTageBuchCBox, &QComboBox::currentIndexChanged, this, combo);
    connect(p->AktHausSpeedButton, &QToolButton::clicked, this, [this] {
        if (!AnsichtBereit)
            return;
        Vars->BuchAnsichtEinHaus = true;
        BuchungsansichtLaden(NotebookMain->currentIndex());
    });
    connect(p->AlleHausSpeedButton, &QToolButton::clicked, this, [this] {
        if (!AnsichtBereit)
            return;
        Vars->BuchAnsichtEinHaus = false;
        BuchungsansichtLaden(NotebookMain->currentIndex());
    });
    connect(p->BuchAnsichtSpeedButton, &QToolButton::clicked, this, [this] {
        BuchAnsichtAn = false;
        HauptansichtUmschalten();
    });
}

void TMain::BuchungsansichtLaden(int Seite)
{
    if (!DM_2 || !datenbankOffen())
        return;
    Dataset& ds = DM_2->AktBuchIBQuery;
    QTableView* grid = BuchAnsicht->AktBuchDBGrid;
    grid->setUpdatesEnabled(false);
    int merkBnr = -1;
    if (ds.isOpen()) {
        if (!ds.isEmpty())
            merkBnr = ds.value(QStringLiteral("BNR")).toInt();
        ds.close();
    }
    BookingViewChoice c;
    c.einHaus = Vars->BuchAnsichtEinHaus;
    c.aktONR = Vars->AktONR;
    c.anzeige = BuchAnsicht->BuchAnsichtComboBox->currentIndex();
    c.zeitraum = BuchAnsicht->AnzTageBuchCBox->currentIndex();
    applyBookingViewParams(ds, bookingViewParams(c, buchLetzt20FileName(), QDate::currentDate()));
    const int anzeige = std::max(0, c.anzeige);
    if (!KlassischeMenues)
        Seite = 1;
    if (Seite == 1 || !KlassischeMenues) {
        BuchAnsicht->AktBuchStatusLabel->show();
        const bool cursor = !QApplication::overrideCursor();
        if (cursor)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            ds.close();
            ds.open();
            if (merkBnr != -1)
                ds.locate(QStringLiteral("BNR"), merkBnr);
        } catch (const DbError& e) {
            // A view that cannot be read stays empty; the user can choose again.
            qCWarning(lcCommand).noquote() << "booking view not loaded:" << e.message();
        } catch (const std::exception& e) {
            qCWarning(lcCommand).noquote() << "booking view not loaded:" << e.what();
        }
        BuchAnsicht->AktBuchStatusLabel->hide();
        if (cursor)
            QApplication::restoreOverrideCursor();
    }
    // Captions and columns of the grid.
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"DATUM", "Datum"}, {"WDATUM", "W-Datum"}, {"ONR", "Haus"}, {"BELEGNR", "Bel.-Nr."}, {"TEXT", "Text"},
        {"BETRAG", "Betrag"}, {"MWST", "Ust."}, {"BEMERKUNG", "Bemerkung"}};
    for (const auto& [f, cap] : kCaptions)
        ds.setCaption(L(f), L(cap));
    ds.setCaption(QStringLiteral("KSOLLSTR"), kontoCaption(anzeige, false));
    ds.setCaption(QStringLiteral("KHABENSTR"), kontoCaption(anzeige, true));
    ds.setDisplayFormat(QStringLiteral("DATUM"), QStringLiteral("dd.mm.yyyy"));
    ds.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral("#,##0.00 ") + Vars->Geldsymbol);
    if (grid->model() != &ds)
        grid->setModel(&ds);
    static const char* const kShown[] = {"ONR", "DATUM", "KSOLLSTR", "KHABENSTR", "BELEGNR", "BEMERKUNG", "TEXT", "MWST", "BETRAG"};
    QHeaderView* h = grid->horizontalHeader();
    for (int col = 0; col < ds.columnCount(); ++col)
        grid->setColumnHidden(col, true);
    for (int i = 0; i < int(std::size(kShown)); ++i) {
        const int col = ds.fieldIndex(L(kShown[i]));
        if (col < 0)
            continue;
        grid->setColumnHidden(col, false);
        h->moveSection(h->visualIndex(col), i);
    }
    static const int kWidths[] = {50, 84, 190, 190, 70, 80, 260, 60, 110};
    for (int i = 0; i < int(std::size(kShown)); ++i)
        if (const int col = ds.fieldIndex(L(kShown[i])); col >= 0)
            grid->setColumnWidth(col, kWidths[i]);
    h->setStretchLastSection(true);
    BuchAnsicht->LeerLabel->setVisible(!ds.isOpen() || ds.isEmpty());
    if (ds.isOpen() && !ds.isEmpty())
        grid->selectRow(std::max(0, ds.currentRow()));
    grid->setUpdatesEnabled(true);
}

void TMain::BuchAnsichtPopupMenuPopup()
{
    Dataset& ds = DM_2->AktBuchIBQuery;
    const QList<QAction*> acts = BuchAnsicht->BuchAnsichtPopupMenu->actions();
    const bool zeile = ds.isOpen() && !ds.isEmpty();
    if (zeile) {
        const int row = BuchAnsicht->AktBuchDBGrid->currentIndex().row();
        if (row >= 0 && row != ds.currentRow())
            ds.setCurrentRow(row);
    }
    const BookingPopupCaptions c =
        bookingPopupCaptions(zeile ? ds.value(QStringLiteral("KSOLLSTR")).toString() : QString(),
                             zeile ? ds.value(QStringLiteral("KHABENSTR")).toString() : QString(),
                             zeile ? ds.value(QStringLiteral("BEMERKUNG")).toString() : QString());
    acts[1]->setText(c.aendern);
    acts[2]->setText(c.loeschen);
    acts[4]->setText(c.konto);
    acts[5]->setText(c.gegenkonto);
    acts[7]->setText(c.offenePosten);
    acts[9]->setText(c.zahlungen);
}

void TMain::buchAnsichtAktion(int entry)
{
    if (entry == 0) {
        BEinAusClick();
        return;
    }
    Dataset& ds = DM_2->AktBuchIBQuery;
    const bool zeile = ds.isOpen() && !ds.isEmpty();
    if (zeile) {
        const int row = BuchAnsicht->AktBuchDBGrid->currentIndex().row();
        if (row >= 0 && row != ds.currentRow())
            ds.setCurrentRow(row);
    }
    BuchAnsichtBNR = zeile ? ds.value(QStringLiteral("BNR")).toInt() : -1;
    BuchAnsichtLBNR = zeile ? ds.value(QStringLiteral("LBNR")).toInt() : 0;
    const bool sammler = zeile && ds.value(QStringLiteral("BEMERKUNG")).toString().trimmed() == QLatin1String("SLE");
    if (entry == 1) {
        if (!zeile)
            return;
        CommandRegistry::instance().run(sammler ? QStringLiteral("TSLEVZeigForm") : QStringLiteral("BuchAnsichtBuchAndernClick"),
                                        sammler ? QStringLiteral("Sammler anzeigen") : QStringLiteral("Buchung ändern"));
        return;
    }
    if (entry == 2) {
        if (!zeile) {
            MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
            return;
        }
        CommandRegistry::instance().run(QStringLiteral("BuchAnsichtBuchungLoeschenClick"),
                                        sammler ? QStringLiteral("Sammler löschen") : QStringLiteral("Buchung löschen"));
        return;
    }
    if (!zeile)
        return;
    const QString spalte = entry == 4 ? ds.value(QStringLiteral("KSOLLSTR")).toString()
                         : entry == 5 ? ds.value(QStringLiteral("KHABENSTR")).toString()
                                      : QString();
    const BookingAction a = bookingAccountAction(Main_DM->IBDatabase1, BuchAnsichtBNR, entry, spalte, sammler);
    if (a.code == 0) {
        CommandRegistry::instance().run(QStringLiteral("TSLEVZeigForm"), QStringLiteral("Sammler anzeigen"));
        return;
    }
    Vars->AktionsCode = a.code;
    Vars->GewaehltKNR = a.knr;
    CommandRegistry::instance().run(QStringLiteral("KontextAktion"), BuchAnsicht->BuchAnsichtPopupMenu->actions()[entry]->text());
}

void TMain::BEinAusClick()
{
    if (Vars->AnzHaeuser < 1) {
        MsgDlg(kKeinHaus, MsgKind::Information);
        return;
    }
    if (BuchenAktiv)
        return;
    BuchenAktiv = true;
    Vars->AktionsCode = 0;
    try {
        CommandRegistry::instance().run(QStringLiteral("TBuchenDlg"), QStringLiteral("Buchen"));
    } catch (...) {
        BuchenAktiv = false;
        throw;
    }
    BuchenAktiv = false;
    BuchAnsicht->AktHausSpeedButton->setChecked(Vars->BuchAnsichtEinHaus);
    BuchAnsicht->AlleHausSpeedButton->setChecked(!Vars->BuchAnsichtEinHaus);
    BuchungsansichtLaden(NotebookMain->currentIndex());
}

// ============================================================================
// Window events and the database steps of the first show

void TMain::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        Maximiert = isMaximized();
        // Minimising the main window minimises the whole program.
        if (isMinimized())
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != this && w->isVisible() && !w->isMinimized() && !w->inherits("QMenu"))
                    w->showMinimized();
    }
    QMainWindow::changeEvent(e);
}

void TMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (KlassischeMenues && width() > 640) {
        HausCPBox->view()->setMinimumWidth(width() - 197);
        EinhCPBox->view()->setMinimumWidth(width() - 197);
        HausCPBox->setMaxVisibleItems(std::max(5, height() / 30));
        EinhCPBox->setMaxVisibleItems(std::max(5, height() / 35));
    }
}

QString TMain::ServerVerbindungsDatei() const
{
    return AppPaths::userDatenPfad() + kServerVerbindungsDatei;
}

bool TMain::DatenbankLokal() const
{
    return QFileInfo::exists(Vars->DatenPfad + kHauptDatenbank);
}
bool TMain::DatenbankPfadSetzen()
{
    const DatabaseSettings settings = DatabaseSettings::load();
    DatenbankOrt ort = datenbankOrtBestimmen(Vars->DatenPfad, ServerVerbindungsDatei(), settings);
    if (ort.quelle == DatenbankOrt::Unbekannt) {
        // A fresh installation: this PC gets its own database unless it is a workstation.
        const int answer = MsgDlg(QStringLiteral("Auf diesem PC wurde keine Domvira-Datenbank gefunden.\r\r"
                                                 "Ja: eine neue Datenbank auf diesem PC anlegen.\r"
                                                 "Nein: die Verbindung zu einem Domvira Server-PC einrichten."),
                                  MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
        if (answer == mrYes) {
            try {
                lokaleDatenbankenAnlegen(Vars->DatenPfad, settings);
            } catch (const DbError& e) {
                MsgDlg(QStringLiteral("Die Datenbank kann nicht angelegt werden.\r\r") + e.message(), MsgKind::Error);
                return false;
            }
            ort = datenbankOrtBestimmen(Vars->DatenPfad, ServerVerbindungsDatei(), settings);
        } else {
            TNetzIniDlg dlg(*Main_DM, ServerVerbindungsDatei(), settings, this);
            if (dlg.Execute() == mrNo)
                return false;
            ort.datenbankPfad = dlg.DatenbankPfad;
            ort.gbakDateiName = dlg.GbakDateiName;
            // The dialog's connection is reopened by the opening sequence with the stored path.
            Main_DM->IBDatabaseBerichte.close();
            Main_DM->IBDatabase1.close();
        }
    }
    Vars->DatenbankPfad = ort.datenbankPfad;
    Vars->GbakDateiName = ort.gbakDateiName;
    return true;
}

bool TMain::DatenbankOeffnen()
{
    const DatabaseSettings settings = DatabaseSettings::load();
    for (;;) {
        if (connectDatabase(*Main_DM, Vars->DatenbankPfad, settings) == 1)
            return true;
        if (DatenbankLokal())
            return false;
        // A workstation whose stored server cannot be reached is offered the dialog again.
        TNetzIniDlg dlg(*Main_DM, ServerVerbindungsDatei(), settings, this);
        if (dlg.Execute() == mrNo)
            return false;
        Main_DM->IBDatabaseBerichte.close();
        Main_DM->IBDatabase1.close();
        Vars->DatenbankPfad = dlg.DatenbankPfad;
        Vars->GbakDateiName = dlg.GbakDateiName;
    }
}

void TMain::AnsichtStarten()
{
    if (!datenbankOffen() || !U2_DM || !DM_2)
        return;
    U2_DM->AktObjektAnzeigen = [this](bool haus) { AktObjektAnzeigen(haus); };
    // Lists that the global state fills when it is created (after this window).
    if (ZeitCBox->count() == 0) {
        const QSignalBlocker b1(ZeitCBox);
        const QSignalBlocker b2(dxCBoxListenKontenklassen);
        ZeitCBox->addItems(ZeitraumListe);
        dxCBoxListenKontenklassen->addItems(Vars->KKlassenTexteGemischt);
    }
    HaeuserZaehlen();
    AnsichtBereit = true;
    // The tab last used (one of the first four) is active before the ribbon is ready.
    dxRibbonMain->setCurrentIndex(AktiverTab >= 0 && AktiverTab <= 3 ? AktiverTab : 0);
    m_ribbonBereit = true;
    OberflaecheAnwenden();
    AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
    StatusZaehlerAktualisieren(true, true);
    StatusGeldsymbol->setText(Vars->Geldsymbol);
}

void TMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_opened)
        return;
    m_opened = true;
    if (m_ribbonBereit)
        return; // the view was started already (tests)
    // Nothing reads the database before the window is first shown.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

}
