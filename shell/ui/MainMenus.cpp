#include "shell/ui/MainMenus.h"
#include "core/AppStyles.h"
#include "shell/CurrentHouse.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
QString L(const char* s) { return QString::fromUtf8(s); }
}

MainMenus::MainMenus(QMainWindow* window, Runner run)
    : QObject(window)
    , m_window(window)
    , m_run(std::move(run))
{
}

QAction* MainMenus::action(const QString& name, const QString& caption, const QString& icon, const QKeySequence& key)
{
    if (QAction* a = m_actions.value(name))
        return a;
    auto* a = new QAction(caption, m_window);
    a->setObjectName(name);
    if (!icon.isEmpty())
        a->setIcon(themeIcon(icon));
    if (!key.isEmpty())
        a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, name, a] { m_run(name, a->text()); });
    m_actions.insert(name, a);
    m_items[name].append(a);
    return a;
}

QToolButton* MainMenus::ribbonButton(QToolButton* b)
{
    const QString name = b->objectName();
    m_items[name].append(b);
    connect(b, &QToolButton::clicked, this, [this, b, name] {
        if (!b->menu() || b->popupMode() == QToolButton::MenuButtonPopup)
            m_run(name, b->text());
    });
    return b;
}

void MainMenus::addItem(const QString& id, QObject* item)
{
    m_items[id].append(item);
}

QList<QObject*> MainMenus::items(const QString& name) const
{
    QList<QObject*> r;
    for (const auto& p : m_items.value(name))
        if (p)
            r << p.data();
    return r;
}

// entries: {id, caption, icon} or {"-"} for a separator.
QMenu* MainMenus::menuFrom(const QString& name, const QList<QStringList>& entries, QWidget* parent)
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

QWidget* MainMenus::buildQuickAccess(QLabel* hausName, QLabel* whgName)
{
    m_quickAccess = new QWidget(m_window);
    m_quickAccess->setObjectName(QStringLiteral("dxBarRibbonQuickAccess"));
    auto* h = new QHBoxLayout(m_quickAccess);
    h->setContentsMargins(4, 2, 8, 2);
    h->setSpacing(2);

    auto* appMenu = menuFrom(QStringLiteral("ApplicationMenu"),
                             {{QStringLiteral("Textverarbeitung1Click"), QStringLiteral("Textverarbeitung starten"), QStringLiteral("accessories-text-editor")},
                              {QStringLiteral("Nachweise1Click"), QStringLiteral("Dokumente und Nachweise"), QStringLiteral("folder")},
                              {QStringLiteral("ZahlLabelClick"), QStringLiteral("Zahlungstermine"), QStringLiteral("x-office-calendar")},
                              {QStringLiteral("dxBarButtonDatensicherungClick"), QStringLiteral("Datensicherung"), QStringLiteral("media-floppy")},
                              {QStringLiteral("-")},
                              {QStringLiteral("dxBarButtonAppMenuCloseClick"), QStringLiteral("Domvira schließen"), QStringLiteral("system-log-out")}},
                             m_window);
    auto* app = new QToolButton(m_quickAccess);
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
        auto* b = new QToolButton(m_quickAccess);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        b->setToolTip(QString(q[1]).replace(QStringLiteral("&&"), QStringLiteral("&")));
        h->addWidget(b);
    }
    h->addStretch(1);
    h->addWidget(new QLabel(QStringLiteral("Haus:"), m_quickAccess));
    h->addWidget(hausName);
    h->addSpacing(12);
    h->addWidget(new QLabel(QStringLiteral("Wohnung:"), m_quickAccess));
    h->addWidget(whgName);
    return m_quickAccess;
}

Ribbon* MainMenus::buildRibbon(const RibbonControls& c)
{
    m_ribbon = new Ribbon(m_window);
    for (int i = 0; i < RibbonPages::kTabCount; ++i) {
        const RibbonPages::Tab& t = RibbonPages::tab(i);
        m_ribbon->addTab(L(t.name), L(t.caption), L(t.keyTip));
    }
    Ribbon* r = m_ribbon;

    // Menus of the drop-down buttons.
    m_hausMenu = menuFrom(QStringLiteral("dxRibbonPopupMenuHaus"),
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
                              m_window);
    m_actions.value(QStringLiteral("dxBarButtonSEVClick"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    m_actions.value(QStringLiteral("Gerteverwaltung1Click"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    QMenu* zensus = m_hausMenu->addMenu(QStringLiteral("Zensus 2011"));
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
                             m_window);

    // Verwaltung.
    RibbonGroup* g = r->addGroup(RibbonPages::SeiteVerwaltung, QStringLiteral("Haus"));
    ribbonButton(g->addLarge(QStringLiteral("HStammdatenClick"), QStringLiteral("Daten"), QStringLiteral("go-home"), m_hausMenu));
    ribbonButton(g->addSmall(QStringLiteral("HNeuClick"), QStringLiteral("Haus neu anlegen"), QStringLiteral("document-new")));
    ribbonButton(g->addSmall(QStringLiteral("Kopieren1Click"), QStringLiteral("Haus Kopieren"), QStringLiteral("edit-copy")));
    ribbonButton(g->addSmall(QStringLiteral("HLoeschenClick"), QStringLiteral("Haus löschen"), QStringLiteral("edit-delete")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonWeitereFunktionenClick"), QStringLiteral("Weitere Funktionen"), QStringLiteral("list-add"), m_hausMenu));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonKontenClick"), QStringLiteral("Konten"), QStringLiteral("x-office-address-book"), konten))
        ->setPopupMode(QToolButton::InstantPopup);
    g = r->addGroup(RibbonPages::SeiteVerwaltung, QStringLiteral("Wohnung"));
    ribbonButton(g->addLarge(QStringLiteral("WStammdatenClick"), QStringLiteral("Daten"), QStringLiteral("user-home")));
    ribbonButton(g->addSmall(QStringLiteral("WNeuanlegenClick"), QStringLiteral("Wohnung neu anlegen"), QStringLiteral("document-new")));
    ribbonButton(g->addSmall(QStringLiteral("WLschenClick"), QStringLiteral("Wohnung löschen"), QStringLiteral("edit-delete")));
    ribbonButton(g->addSmall(QStringLiteral("AlterBewohner1"), QStringLiteral("Ausgezogene Bew."), QStringLiteral("go-previous")));
    ribbonButton(g->addSmall(QStringLiteral("AlterEigentmer1"), QStringLiteral("Frühere Eig."), QStringLiteral("go-previous")));
    g = r->addGroup(RibbonPages::SeiteVerwaltung, QStringLiteral("Adressen"));
    ribbonButton(g->addLarge(QStringLiteral("Eigentmer2Click"), QStringLiteral("Eigentümer"), QStringLiteral("system-users")));
    ribbonButton(g->addLarge(QStringLiteral("VerwalterClick"), QStringLiteral("Verwalter"), QStringLiteral("contact-new")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarButtonKontakteClick"), QStringLiteral("Kontakte && \nLieferanten "), QStringLiteral("x-office-address-book")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    ribbonButton(g->addSmall(QStringLiteral("Stammkonten1Click"), QStringLiteral("Musterkonten"), QStringLiteral("x-office-document-template")));
    g = r->addGroup(RibbonPages::SeiteVerwaltung, QStringLiteral("Voreinstellungen"));
    ribbonButton(g->addLarge(QStringLiteral("Voreinstellungen2Click"), QStringLiteral("Einstellungen"), QStringLiteral("preferences-system")));
    r->finishTab(RibbonPages::SeiteVerwaltung);

    // Buchhaltung.
    QMenu* lastschr = menuFrom(QStringLiteral("dxLastschrMenu"),
                               {{QStringLiteral("LastDTADisketteClick"), QStringLiteral("BLZ-DTAUS (eine Datei pro BLZ)")},
                                {QStringLiteral("DTADiskette1DisketteproKonto1Click"), QStringLiteral("Konto-DTAUS (eine Datei pro Konto)")},
                                {QStringLiteral("LastDINA4FormularClick"), QStringLiteral("DIN A4 Formular")},
                                {QStringLiteral("ExportOnlineBankingQIFFormat1Click"), QStringLiteral("Export im QIF-Format")}},
                               m_window);
    QMenu* ueb = menuFrom(QStringLiteral("dxUebMenu"),
                          {{QStringLiteral("UebDTADisketteClick"), QStringLiteral("BLZ-DTAUS (eine Datei pro BLZ)")},
                           {QStringLiteral("DTADiskette1DisketteproKonto2Click"), QStringLiteral("Konto-DTAUS (eine Datei pro Konto)")},
                           {QStringLiteral("UebDINA4FormularClick"), QStringLiteral("DIN A4 Formular")},
                           {QStringLiteral("ExportfrOnlineBankingQIFFormat1Click"), QStringLiteral("Export im QIF-Format")}},
                          m_window);
    g = r->addGroup(RibbonPages::SeiteBuchhaltung, QStringLiteral("Buchen"));
    ribbonButton(g->addLarge(QStringLiteral("BEinAusClick"), QStringLiteral("&Buchen"), QStringLiteral("accessories-calculator")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    g = r->addGroup(RibbonPages::SeiteBuchhaltung, QStringLiteral("Sollstellungen"));
    ribbonButton(g->addLarge(QStringLiteral("AutomatischeSollstellungClick"), QStringLiteral("&Automatische \nSollstellung"), QStringLiteral("view-refresh")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    ribbonButton(g->addSmall(QStringLiteral("NormaleVorauszahlung1Click"), QStringLiteral("Manuell oder G/N"), QStringLiteral("document-properties")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarLargeButtonSollstVerwVergClick"), QStringLiteral("Verwaltervergütung"), QStringLiteral("contact-new")));
    ribbonButton(g->addSmall(QStringLiteral("ASollstBuchenClick"), QStringLiteral("&Sollstellungen buchen"), QStringLiteral("document-save")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    g = r->addGroup(RibbonPages::SeiteBuchhaltung, QStringLiteral("Zahlungsverkehr"));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonLastschriftenClick"), QStringLiteral("Lastschriften"), QStringLiteral("go-previous"), lastschr));
    ribbonButton(g->addLarge(QStringLiteral("UebDTADisketteClick"), QStringLiteral("Überw."), QStringLiteral("go-next"), ueb));
    g = r->addGroup(RibbonPages::SeiteBuchhaltung, QStringLiteral("Mahnliste"));
    ribbonButton(g->addLarge(QStringLiteral("dxMahnlisteBtnClick"), QStringLiteral("&Mahnen"), QStringLiteral("dialog-warning")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    g = r->addGroup(RibbonPages::SeiteBuchhaltung, QStringLiteral("Modul"));
    ribbonButton(g->addLarge(QStringLiteral("BankingModul1Click"), QStringLiteral("Bankingm&odul"), QStringLiteral("network-transmit-receive")));
    g = r->addGroup(RibbonPages::SeiteBuchhaltung, QStringLiteral("Zahlungsplaner"));
    ribbonButton(g->addLarge(QStringLiteral("Zahlungstermine1Click"), QStringLiteral("&Zahlungstermin"), QStringLiteral("x-office-calendar")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    g = r->addGroup(RibbonPages::SeiteBuchhaltung, QStringLiteral(" Konten"));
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
                              m_window);
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonKonten2Click"), QStringLiteral("Konten"), QStringLiteral("x-office-address-book"), konten2))
        ->setPopupMode(QToolButton::InstantPopup);
    ribbonButton(g->addLarge(QStringLiteral("DATEVSchnittstelle1Click"), QStringLiteral("DATEV"), QStringLiteral("document-save-as")));
    r->finishTab(RibbonPages::SeiteBuchhaltung);

    // Listen.
    g = r->addGroup(RibbonPages::SeiteListen, QStringLiteral("Liste"));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonListenDruckenClick"), QStringLiteral("&Drucken"), QStringLiteral("document-print")));
    g = r->addGroup(RibbonPages::SeiteListen, QStringLiteral("Kontenbereich auswählen"));
    g->addControl(QStringLiteral("Klasse:"), c.kontenklassen);
    g->addControl(QStringLiteral("Konto:"), c.kontoVon);
    g->addControl(QStringLiteral("bis"), c.kontoBis);
    g->addControl(QStringLiteral("Bank:"), c.banken);
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonListenAuswahlClick"), QStringLiteral("Auswahl"), QStringLiteral("edit-find")));
    g = r->addGroup(RibbonPages::SeiteListen, QStringLiteral("Zeitraum der Auswertung"));
    g->addControl(QString(), c.zeitraum);
    g->addControl(QStringLiteral("von"), c.von);
    g->addControl(QStringLiteral("bis"), c.bis);
    g = r->addGroup(RibbonPages::SeiteListen, QStringLiteral("Objekt"));
    g->addControl(QString(), c.hausAuswahl);
    g->addControl(QString(), c.alleObjekte);
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHausAuswClick"), QStringLiteral("Ein Haus aus erweiterter Liste auswählen"), QStringLiteral("edit-find")));
    r->finishTab(RibbonPages::SeiteListen);

    // Abrechnungen.
    g = r->addGroup(RibbonPages::SeiteAbrechnungen, QStringLiteral("Aktuelles Objekt"));
    g->addControl(QStringLiteral("Objekt:"), c.hausAbrechnung);
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonAbrHausWechselnClick"), QStringLiteral("Haus wechseln"), QStringLiteral("go-jump")))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    ribbonButton(g->addLarge(QStringLiteral("HStammdatenClick"), QStringLiteral("Daten"), QStringLiteral("go-home")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButton6Click"), QStringLiteral("Anteile"), QStringLiteral("x-office-spreadsheet")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButton5Click"), QStringLiteral("Zählerstände"), QStringLiteral("utilities-system-monitor")));
    ribbonButton(g->addLarge(QStringLiteral("Bilanz1Click"), QStringLiteral("Bilanz \n(Schweiz)"), QStringLiteral("x-office-presentation")));
    g = r->addGroup(RibbonPages::SeiteAbrechnungen, QStringLiteral("WEG"));
    m_wegGruppe = g;
    g->setObjectName(QStringLiteral("dxBarManager1Bar8"));
    ribbonButton(g->addLarge(QStringLiteral("WEGVersammlung1Click"), QStringLiteral("Versammlung"), QStringLiteral("system-users")));
    g = r->addGroup(RibbonPages::SeiteAbrechnungen, QStringLiteral("Hilfe"));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonHilfeClick"), QStringLiteral("Hilfe"), QStringLiteral("help-browser")));
    r->finishTab(RibbonPages::SeiteAbrechnungen);

    // Sonstiges.
    g = r->addGroup(RibbonPages::SeiteSonstiges, QStringLiteral("Datenbank Einstellungen"));
    ribbonButton(g->addLarge(QStringLiteral("Kennwortndern1Click"), QStringLiteral("Administrator\nkennwort"), QStringLiteral("system-lock-screen")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarButtonDatenbankReorgClick"), QStringLiteral("Datenbank\nreorganisation"), QStringLiteral("drive-harddisk")));
    g = r->addGroup(RibbonPages::SeiteSonstiges, QStringLiteral("Datenimport"));
    ribbonButton(g->addLarge(QStringLiteral("DatenimportausfrherenVersionen1Click"), QStringLiteral("Aus früheren \nDomvira Versionen"), QStringLiteral("document-open")));
    ribbonButton(g->addLarge(QStringLiteral("DAtenimportindieEigentmerliste1Click"), QStringLiteral("Aus \nFremddaten"), QStringLiteral("x-office-spreadsheet")));
    r->finishTab(RibbonPages::SeiteSonstiges);

    // Hilfe.
    g = r->addGroup(RibbonPages::SeiteHilfe, QStringLiteral("Online Hilfe"));
    ribbonButton(g->addLarge(QStringLiteral("Inhalt1Click"), QStringLiteral("Hilfe"), QStringLiteral("help-browser")))->setShortcut(QKeySequence(Qt::Key_F1));
    ribbonButton(g->addLarge(QStringLiteral("bersichtDomvira1Click"), QStringLiteral("Übersicht \nDomvira"), QStringLiteral("x-office-document")));
    ribbonButton(g->addLarge(QStringLiteral("HilfezudenDomviraModulen1Click"), QStringLiteral("Module \nHilfe"), QStringLiteral("x-office-document-template")));
    g = r->addGroup(RibbonPages::SeiteHilfe, QStringLiteral("Links"));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonNewsletterClick"), QStringLiteral("Service"), QStringLiteral("internet-web-browser")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonHilfeSchulungsangebotClick"), QStringLiteral("Schulungs\ntermine"), QStringLiteral("x-office-calendar")));
    ribbonButton(g->addLarge(QStringLiteral("dxBarLargeButtonHilfeShopClick"), QStringLiteral("Onlineshop"), QStringLiteral("emblem-favorite")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeTippsClick"), QStringLiteral("Tipps && Tricks"), QStringLiteral("dialog-information")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeLinkFAQClick"), QStringLiteral("FAQ"), QStringLiteral("help-browser")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeLinkNeuigkeitenClick"), QStringLiteral("Neuigkeiten"), QStringLiteral("software-update-available")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeLinkKundenmeinungenClick"), QStringLiteral("Kundenmeinungen"), QStringLiteral("face-smile")));
    ribbonButton(g->addSmall(QStringLiteral("dxBarButtonHilfeLinkNewsletterClick"), QStringLiteral("Newsletter"), QStringLiteral("mail-message-new")));
    r->finishTab(RibbonPages::SeiteHilfe);

    return m_ribbon;
}

QWidget* MainMenus::buildClassic()
{
    m_classic = new QWidget(m_window);
    m_classic->setObjectName(QStringLiteral("PanelMenuIconsStileOld"));
    auto* v = new QVBoxLayout(m_classic);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_menuBar = new QMenuBar(m_classic);
    m_menuBar->setObjectName(QStringLiteral("dxBarMainMenu"));
    v->addWidget(m_menuBar);
    QMenuBar* mb = m_menuBar;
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
    m_bewohner = m->addMenu(QStringLiteral("&Bewohner"));
    m_bewohner->menuAction()->setObjectName(QStringLiteral("Mieten1"));
    m_items[QStringLiteral("Mieten1")].append(m_bewohner->menuAction());
    for (const auto& [n, c] : QList<std::pair<const char*, const char*>>{
             {"Saldenliste1Click", "&Saldenliste"}, {"Mietkontrolle1Click", "Monatliche Mietkontrolle"},
             {"Einzelkontoauszug1Click", "&Einzelkontoauszug"}, {"DMm1Click", "&DM/m² Liste"},
             {"Unterschriftenliste2Click", "&Unterschriftenliste"}, {"Bankverbindungen3Click", "&Bankverbindungen"},
             {"AdresslisteTeluBankverbindungen1Click", "&Adressliste (Tel. u. Bankverbindungen)"},
             {"ListederVorauszahlungen1Click", "&Liste der vereinbarten Zahlungen"}, {"BelegungslisteBewohnerClick", "Bele&gungsliste"},
             {"PxTListe1Click", "&PxT Liste"}, {"ListederZhlerstnde1Click", "Liste der &Zählerstände"},
             {"ListedergekndigtenWohnungen1Click", "Liste der gekündigten Wohnungen"},
             {"dxBarButtonGeburtstagslisteBewClick", "Geburtstagsliste"}})
        add(m_bewohner, n, c);
    m_eigentuemer = m->addMenu(QStringLiteral("&Eigentümer"));
    m_eigentuemer->menuAction()->setObjectName(QStringLiteral("Eigentmer1"));
    m_items[QStringLiteral("Eigentmer1")].append(m_eigentuemer->menuAction());
    for (const auto& [n, c] : QList<std::pair<const char*, const char*>>{
             {"ESaldenlisteClick", "&Saldenliste"}, {"EEinzelkontoauszugClick", "&Einzelkontoauszug"},
             {"Unterschriftenliste3Click", "&Unterschriftenliste"}, {"Bankverbindungen2Click", "&Bankverbindungen"},
             {"AdresslisteTeluBankverbindungen2Click", "&Adressliste (Tel. u. Bankverbindungen)"},
             {"ListederVorauszahlungen2Click", "&Liste der vereinbarten Hausgeldzahlungen"},
             {"BelegungslisteEigentuemerClick", "Bele&gungsliste"}, {"PxTListe2Click", "&PxT Liste"},
             {"ListederZhlerstnde2Click", "Liste der &Zählerstände"}, {"EinundAuszugsliste2Click", "Ein- und Auszugsliste"},
             {"ListederFestbetrgeAnteile2Click", "Liste der Festbeträge/Anteile"},
             {"dxBarButtonGeburtstagslisteEigClick", "Geburtstagsliste"}})
        add(m_eigentuemer, n, c);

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
        auto* tb = new QToolBar(m_classic);
        tb->setObjectName(L(name));
        tb->setIconSize(QSize(24, 24));
        tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tb->setMovable(false);
        return tb;
    };
    m_iconsOben = bar("dxBarClassicIconsOben");
    m_iconsUnten = bar("dxBarClassicIconsUnten");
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
    tool(m_iconsOben, "HStammdatenClick", "Haus", "go-home");
    tool(m_iconsOben, "WStammdatenClick", "Wohnung", "user-home");
    tool(m_iconsOben, "BEinAusClick", "Buchen", "accessories-calculator");
    tool(m_iconsOben, "AutomatischeSollstellungClick", "Sollstellen", "view-refresh");
    tool(m_iconsOben, "ASollstBuchenClick", "Soll.Buchen", "document-save");
    tool(m_iconsOben, "LastDTADisketteClick", "Lastschrift", "go-previous");
    tool(m_iconsOben, "UebDTADisketteClick", "Überweisung", "go-next");
    tool(m_iconsOben, "Datensicherung1Click", "Sichern", "media-floppy");
    tool(m_iconsOben, "AktNamenSuchenClick", "Suchen", "edit-find");
    tool(m_iconsOben, "Textverarbeitung1Click", "Brief", "accessories-text-editor");
    tool(m_iconsOben, "ServiceInfo1Click", "Internet", "internet-web-browser");
    tool(m_iconsUnten, "KontenClick", "Konten", "x-office-address-book");
    tool(m_iconsUnten, "Kontoauszug1Click", "Kontoauszug", "x-office-document");
    tool(m_iconsUnten, "Zahlungsbersicht1Click", "Z-Übersicht", "x-office-spreadsheet");
    tool(m_iconsUnten, "Journal1Click", "Journal", "text-x-generic");
    tool(m_iconsUnten, "BankkontoListClick", "Bank", "network-server");
    tool(m_iconsUnten, "Finanzstatus1Click", "Finanzstatus", "x-office-presentation");
    tool(m_iconsUnten, "Nachweise1Click", "Dokumente", "folder");
    tool(m_iconsUnten, "Zahlungstermine1Click", "Zahl-Planer", "x-office-calendar");
    tool(m_iconsUnten, "dxMahnlisteBtnClick", "Mahnung", "dialog-warning");
    tool(m_iconsUnten, "BankingModul1Click", "Bankingmodul", "network-transmit-receive");
    tool(m_iconsUnten, "Beenden1Click", "Beenden", "system-log-out");
    auto* bars = new QHBoxLayout;
    bars->setSpacing(0);
    bars->addWidget(m_iconsOben);
    bars->addStretch(1);
    v->addLayout(bars);
    auto* bars2 = new QHBoxLayout;
    bars2->addWidget(m_iconsUnten);
    bars2->addStretch(1);
    v->addLayout(bars2);

    return m_classic;
}

QMenu* MainMenus::buildStyleMenu(QWidget* parent)
{
    auto* stilMenu = new QMenu(parent);
    stilMenu->setObjectName(QStringLiteral("StilMenu"));
    stilMenu->addAction(action(QStringLiteral("dxBarButtonStilBlauClick"), QStringLiteral("Anderen Stil wählen (Farbe und Layout)"), QStringLiteral("preferences-desktop-theme")));
    stilMenu->addAction(action(QStringLiteral("dxBarButtonOberflaecheAltNeuClick"), QStringLiteral("Zwischen neuer und klassischer Oberfläche umschalten"),
                               QStringLiteral("preferences-system-windows")));
    return stilMenu;
}

void MainMenus::applyKind(int objektArt)
{
    for (const KindDependentItem& item : CurrentHouse::kindItems(objektArt)) {
        for (QObject* o : items(item.name)) {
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

void MainMenus::applyStyle(const AppStyle& s)
{
    m_ribbon->setColourScheme(s);
    const QString back = s.dialogBackground.name();
    const QString border = s.dialogBackground.darker(120).name();
    m_quickAccess->setStyleSheet(QStringLiteral("#dxBarRibbonQuickAccess { background: %1; border-bottom: 1px solid %2; }").arg(back, border));
    m_classic->setStyleSheet(QStringLiteral("#PanelMenuIconsStileOld { background: %1; }").arg(back));
}

}
