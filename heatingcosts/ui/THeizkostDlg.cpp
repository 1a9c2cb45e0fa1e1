#include "heatingcosts/ui/THeizkostDlg.h"
#include "heatingcosts/ui/TMainForm.h"
#include "heatingcosts/ui/Heizkostenberichte.h"

#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/ui/DialogBar.h"
#include "core/ui/EntryCombo.h"
#include "core/Money.h"
#include "core/report/ReportTexts.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TPreviewForm.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "heatingcosts/Verbrauchsanalyse.h"
#include "heatingcosts/ui/TVerbrAnalyseGesDataDlg.h"
#include "heatingcosts/ui/TVerbrauchsanalyseForm.h"
#include "heatingcosts/Heizkosten.h"
#include "heatingcosts/Heizkostenanlage.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/UnitOfWork.h"
#include <QApplication>
#include "masterdata/ui/Fensterteile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace domv {

namespace {

const QString kInfoExtern = QStringLiteral(
    "Buchen Sie die Heizkosten des Fremdabrechners vollständig auf ein Konto mit dem Umlageschlüssel für externe "
    "Heizkosten. Die Kosten je Einheit tragen Sie bei den Anteilen der Einheit ein. Hier sind keine weiteren Eingaben "
    "nötig.");
const QString kInfoIntern = QStringLiteral(
    "Wählen Sie die Brennstoffart aus und klicken Sie anschließend auf \"Weiter\".");
const QString kInfoNebenkosten = QStringLiteral(
    "Heiznebenkosten sind die Kosten der gesamten Heizanlage: Betriebsstrom, Wartung, Reinigung, Schornsteinfeger und "
    "Verbrauchserfassung. Die Konten dafür werden im Kontenplan als Heiznebenkosten gekennzeichnet.");
// The factor of the §9 formula is the one the computation uses for both kinds of unit.
const QString kInfoFormel = QStringLiteral(
    "Berechnung nach §9 der Heizkostenverordnung:\n"
    "Brennstoffeinheiten: B = 2,5 × V × (tw − 10) / Hu\n"
    "Wärmemenge in kWh: Q = 2,5 × V × (tw − 10)\n"
    "V = Warmwasserverbrauch in m³, tw = Warmwassertemperatur in °C, Hu = Heizwert (Liste oder Lieferant).");
const QString kInfoEnergie = QStringLiteral(
    "Nach dem 31.12.2013 sind Wärmezähler vorgeschrieben; der Rechnerknopf summiert die Wärmezähler aller Einheiten.");
const QString kInfoZusatz = QStringLiteral(
    "Zusatzkosten Heizung entstehen nur für die Heizung (z. B. Verbrauchserfassung der Heizkörper), Zusatzkosten "
    "Warmwasser nur für das Warmwasser (z. B. Warmwasserzähler). Konten für Kalt- und Abwasser werden im Kontenplan "
    "als Kalt- und Abwasserkosten gekennzeichnet.");
const QString kInfoErgebnis = QStringLiteral(
    "Die Heizkostenabrechnung wird als Anlage zur Nebenkostenabrechnung gedruckt.");

// A static note in the information colour.
QLabel* info(QWidget* parent, const QString& text)
{
    auto* m = new QLabel(text, parent);
    m->setWordWrap(true);
    m->setMargin(4);
    m->setAutoFillBackground(true);
    QPalette p = m->palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
    m->setPalette(p);
    return m;
}

QLabel* ueberschrift(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    l->setFont(f);
    return l;
}

QRadioButton* radio(QWidget* parent, const QString& name, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

// The window whose settlement the send dialog is putting out.
QPointer<THeizkostDlg> g_druckend;

QComboBox* liste(QWidget* parent, const QString& name, bool editierbar = false)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editierbar);
    if (editierbar)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

}

THeizkostDlg::THeizkostDlg(Database& db, TDM_2& dm2, Dataset& objekte, QWidget* parent)
    : QDialog(parent)
    , m_haus(db, objekte)
    , m_db(db)
    , m_dm2(dm2)
{
    setObjectName(QStringLiteral("HeizkostDlg"));
    setWindowTitle(QStringLiteral("Heizkostenabrechnung"));
    resize(776, 558);
    aufbauen();
    // Enter in a list or in the purchase grid moves on to the next control.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->installEventFilter(this);
        if (c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }
    findChild<QTableView*>(QStringLiteral("BrennstGrid"))->installEventFilter(this);
}

bool THeizkostDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

THeizkostDlg::~THeizkostDlg()
{
    // The controls lose their focus while they are destroyed: no handler may run then.
    for (QObject* c : findChildren<QObject*>())
        c->disconnect(this);
}

// ---- Building ------------------------------------------------------------------

QLineEdit* THeizkostDlg::feld(QWidget* parent, const QString& spalte, bool nurLesen, const QString& format)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(spalte);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(80);
    e->setMaximumWidth(120);
    if (nurLesen)
        Fensterteile::nurLesen(e);
    else
        connect(e, &QLineEdit::editingFinished, this, [this, e] { feldVerlassen(e); });
    m_felder << qMakePair(e, spalte.toUpper());
    m_formate.insert(e, format.isEmpty() ? QStringLiteral("0.##") : format);
    return e;
}

QTableView* THeizkostDlg::kostenGrid(QWidget* parent, const QString& name, Dataset& ds)
{
    // The dataset selects the four columns "Haus", "Konto", "Bezeichnung" and "Kosten".
    return Fensterteile::grid(parent, name, ds);
}

void THeizkostDlg::aufbauen()
{
    auto* bar = new QHBoxLayout;
    m_zurueck = addBarButton(bar, this, QStringLiteral("ZButton"), QStringLiteral("&Zurück"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_weiter = addBarButton(bar, this, QStringLiteral("wButton"), QStringLiteral("&Weiter"), QKeySequence(Qt::CTRL | Qt::Key_W));
    m_schliessen = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Schliessen"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    connect(m_zurueck, &QPushButton::clicked, this, [this] { seiteWechseln(-1); });
    connect(m_weiter, &QPushButton::clicked, this, [this] { seiteWechseln(1); });
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(59); });

    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("Notebook1"));
    // Each page scrolls when the window is smaller than its content.
    for (QWidget* seite : {seiteAbrechnungsart(), seiteBrennstoffkosten(), seiteWarmwasser(), seiteZusatzkosten(), seiteErgebnis()}) {
        auto* rahmen = new QScrollArea(m_seiten);
        rahmen->setFrameShape(QFrame::NoFrame);
        rahmen->setWidgetResizable(true);
        rahmen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rahmen->setWidget(seite);
        m_seiten->addWidget(rahmen);
    }

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_seiten, 1);
}

QWidget* THeizkostDlg::seiteAbrechnungsart()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Abrechnungsart"));
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(ueberschrift(s, QStringLiteral("1. Abrechnungsart")));

    m_intern = radio(s, QStringLiteral("HeizDOMVRButton"),
                     QStringLiteral("Heizkostenabrechnung mit Domvira durchführen (§9 Heizkostenverordnung oder prozentuale Verteilung)"));
    m_extern = radio(s, QStringLiteral("HeizExternRButton"), QStringLiteral("Heizkostenabrechnung über Fremdabrechner (ISTA, Brunata, Techem...)"));
    auto* art = new QButtonGroup(s);
    art->addButton(m_intern);
    art->addButton(m_extern);
    m_intern->setChecked(true);
    connect(m_intern, &QRadioButton::clicked, this, &THeizkostDlg::internGewaehlt);
    connect(m_extern, &QRadioButton::clicked, this, &THeizkostDlg::externGewaehlt);

    auto* intern = new QGroupBox(s);
    auto* ig = new QGridLayout(intern);
    ig->addWidget(m_intern, 0, 0, 1, 4);
    m_mitTank = radio(intern, QStringLiteral("BrennstoffArtRButton"), QStringLiteral("Brennstoffart:"));
    m_ohneTank = radio(intern, QStringLiteral("BrennstoffArt2RButton"), QStringLiteral("Brennstoffart"));
    m_fernwaerme = radio(intern, QStringLiteral("FernwaermeRButton"), QStringLiteral("Fernwärme"));
    auto* v = new QButtonGroup(intern);
    for (QRadioButton* r : {m_mitTank, m_ohneTank, m_fernwaerme}) {
        v->addButton(r);
        connect(r, &QRadioButton::clicked, this, &THeizkostDlg::versorgungGewaehlt);
    }
    m_brennstoff = liste(intern, QStringLiteral("BrennstoffCBox"));
    m_brennstoff->addItems(Heizkosten::brennstoffListe());
    m_brennstoff->setMaxVisibleItems(16);
    m_brennstoff->setMinimumWidth(160);
    connect(m_brennstoff, &QComboBox::currentIndexChanged, this, [this] {
        if (Bereit && !m_fuellen)
            BrennstoffEinheitAnzeigen(true);
    });
    m_einheit = liste(intern, QStringLiteral("FernWEinhCBox"), true);
    m_einheit->lineEdit()->setMaxLength(10);
    m_einheit->addItems(Haeuser::heizEinheiten());
    connect(m_einheit, &QComboBox::currentTextChanged, this, &THeizkostDlg::einheitGeaendert);
    connect(m_einheit->lineEdit(), &QLineEdit::editingFinished, this, &THeizkostDlg::einheitVerlassen);
    m_einheitLabel = Fensterteile::label(intern, QStringLiteral("Einheit:"), m_einheit);
    ig->addWidget(m_mitTank, 1, 0);
    ig->addWidget(m_brennstoff, 1, 1);
    ig->addWidget(new QLabel(QStringLiteral(" Mit Tank und Anfangs-/Endbestand"), intern), 1, 3);
    ig->addWidget(m_ohneTank, 2, 0);
    ig->addWidget(new QLabel(QStringLiteral(" Ohne Tank (kein Anfangs-/Endbestand)"), intern), 2, 3);
    ig->addWidget(m_fernwaerme, 3, 0);
    ig->addWidget(new QLabel(QStringLiteral(" Fernwärme = Kein Tank und Anfangsbestand."), intern), 3, 3);
    m_einheitZeile = new QHBoxLayout;
    m_einheitZeile->addWidget(m_einheitLabel);
    m_einheitZeile->addWidget(m_einheit);
    ig->addLayout(m_einheitZeile, 1, 2);
    m_versorgungGitter = ig;
    ig->addWidget(info(intern, kInfoIntern), 4, 0, 1, 4);
    ig->setColumnStretch(3, 1);

    auto* extern_ = new QGroupBox(s);
    auto* eg = new QGridLayout(extern_);
    eg->addWidget(m_extern, 0, 0, 1, 3);
    eg->addWidget(info(extern_, kInfoExtern), 1, 0, 1, 3);
    m_extBrennstoff = liste(extern_, QStringLiteral("cbHeizExtBrenn"));
    for (const Haeuser::ExterneBrennstoffart& b : Haeuser::externeBrennstoffe())
        m_extBrennstoff->addItem(b.text, b.code);
    m_extBrennstoff->setCurrentIndex(-1);
    m_extBrennstoff->setMinimumWidth(240);
    m_extLabel = Fensterteile::label(extern_, QStringLiteral("Brennstoffart:"), m_extBrennstoff);
    m_modul = Fensterteile::knopf(extern_, QStringLiteral("btnDVEXIM"), QStringLiteral("Domvira Export/Import Modul starten"));
    m_info = Fensterteile::knopf(extern_, QStringLiteral("btnInfo"), QStringLiteral(" Info"));
    connect(m_modul, &QPushButton::clicked, this, &THeizkostDlg::moduleStarten);
    connect(m_info, &QPushButton::clicked, this, [] { showHelp(323); });
    eg->addWidget(m_extLabel, 2, 0);
    eg->addWidget(m_extBrennstoff, 2, 1);
    eg->addWidget(m_modul, 3, 0, 1, 2, Qt::AlignLeft);
    eg->addWidget(m_info, 3, 2, Qt::AlignLeft);
    eg->setColumnStretch(2, 1);

    lay->addWidget(intern);
    lay->addWidget(extern_);
    lay->addStretch();
    return s;
}

QWidget* THeizkostDlg::seiteBrennstoffkosten()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Brennstoffkosten"));
    auto* lay = new QVBoxLayout(s);
    m_zeitraum = ueberschrift(s, QStringLiteral("2. Gesamtheizkosten ("));
    m_zeitraum->setObjectName(QStringLiteral("ZeitraumLabel"));
    lay->addWidget(m_zeitraum);
    auto* tabs = new QTabWidget(s);
    lay->addWidget(tabs, 1);

    auto* b = new QWidget(tabs);
    auto* bl = new QGridLayout(b);
    m_konten = liste(b, QStringLiteral("KontenCBox"));
    m_konten->setMinimumWidth(260);
    connect(m_konten, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fuellen)
            BrennstoffBuchungenLaden();
    });
    m_mwst = liste(b, QStringLiteral("MwstCBox"), true);
    connect(m_mwst, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (Bereit && !m_fuellen) {
            IniFile ini(TVars::DomvIniFileName());
            m_haus.mwstSpeichern(ini, text);
        }
    });
    bl->addWidget(Fensterteile::label(b, QStringLiteral("Brennstoffkosten Konto:"), m_konten), 0, 0);
    bl->addWidget(m_konten, 0, 1, 1, 2);
    bl->addWidget(Fensterteile::label(b, QStringLiteral("enthaltene MWSt. in %:"), m_mwst), 0, 3);
    bl->addWidget(m_mwst, 0, 4);
    QTableView* grid = Fensterteile::grid(b, QStringLiteral("BrennstGrid"), m_haus.BuchBrennstIBQuery);
    bl->addWidget(grid, 1, 0, 1, 6);
    bl->addWidget(new QLabel(QStringLiteral("Auswertung nach W-Datum"), b), 2, 0, 1, 2);

    m_anfStand = new QWidget(b);
    m_anfStand->setObjectName(QStringLiteral("AnfStandPanel"));
    auto* al = new QHBoxLayout(m_anfStand);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(new QLabel(QStringLiteral("Anfangsbestand:"), m_anfStand));
    QLineEdit* menge = feld(m_anfStand, QStringLiteral("HeizAnfMenge"));
    auto* mengeEinheit = new QLabel(m_anfStand);
    m_einheitLabels << mengeEinheit;
    QLineEdit* betrag = feld(m_anfStand, QStringLiteral("HeizAnfBetrag"), false, QStringLiteral(",0.00"));
    auto* betragGeld = new QLabel(m_anfStand);
    m_geldLabels << betragGeld;
    QLineEdit* preis = feld(m_anfStand, QStringLiteral("HeizAnfPreisEinh"), false, QStringLiteral("0.0000"));
    m_preisEinheit = new QLabel(m_anfStand);
    for (QWidget* w : {static_cast<QWidget*>(menge), static_cast<QWidget*>(mengeEinheit), static_cast<QWidget*>(betrag),
                       static_cast<QWidget*>(betragGeld), static_cast<QWidget*>(preis), static_cast<QWidget*>(m_preisEinheit)})
        al->addWidget(w);
    al->addStretch();
    bl->addWidget(m_anfStand, 3, 0, 1, 6);

    bl->addWidget(new QLabel(QStringLiteral("Zwischensumme:"), b), 4, 0);
    bl->addWidget(feld(b, QStringLiteral("ZwiMenge"), true), 4, 1);
    bl->addWidget(feld(b, QStringLiteral("ZwiBetrag"), true, QStringLiteral(",0.00")), 4, 2);

    m_zwiStand = new QWidget(b);
    m_zwiStand->setObjectName(QStringLiteral("ZwiStandPanel"));
    auto* zl = new QHBoxLayout(m_zwiStand);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->addWidget(new QLabel(QStringLiteral("abzgl. Restbestand:"), m_zwiStand));
    zl->addWidget(feld(m_zwiStand, QStringLiteral("HeizRestMenge")));
    auto* restEinheit = new QLabel(m_zwiStand);
    m_einheitLabels << restEinheit;
    zl->addWidget(restEinheit);
    zl->addWidget(feld(m_zwiStand, QStringLiteral("RestWert"), true, QStringLiteral(",0.00")));
    zl->addStretch();
    bl->addWidget(m_zwiStand, 5, 0, 1, 6);

    bl->addWidget(new QLabel(QStringLiteral("Verbrauch:"), b), 6, 0);
    bl->addWidget(feld(b, QStringLiteral("HeizVerbrMenge"), true), 6, 1);
    auto* verbrEinheit = new QLabel(b);
    m_einheitLabels << verbrEinheit;
    bl->addWidget(verbrEinheit, 6, 2);
    bl->addWidget(feld(b, QStringLiteral("HeizBrennK"), true, QStringLiteral(",0.00")), 6, 3);
    m_fifoHinweis = new QLabel(b);
    m_fifoHinweis->setObjectName(QStringLiteral("Label17"));
    bl->addWidget(m_fifoHinweis, 7, 0, 1, 6);
    m_mengeHinweis = new QLabel(b);
    m_mengeHinweis->setObjectName(QStringLiteral("MengeHinweisLabel"));
    m_mengeHinweis->setWordWrap(true);
    m_mengeHinweis->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_mengeHinweis->hide();
    bl->addWidget(m_mengeHinweis, 8, 0, 1, 6);
    tabs->addTab(b, QStringLiteral("Brennstoffkosten"));

    auto* n = new QWidget(tabs);
    auto* nl = new QGridLayout(n);
    nl->addWidget(info(n, kInfoNebenkosten), 0, 0, 1, 2);
    nl->addWidget(kostenGrid(n, QStringLiteral("HeizNkGrid"), m_haus.HeizNkIBQuery), 1, 0, 1, 2);
    int r = 2;
    for (const auto& [text, spalte] : {qMakePair(QStringLiteral("Summe Heiznebenkosten:"), QStringLiteral("HeizNebenK")),
                                       qMakePair(QStringLiteral("Brennstoffkosten Übertrag:"), QStringLiteral("HeizBrennK")),
                                       qMakePair(QStringLiteral("Gesamtkosten Heizanlage:"), QStringLiteral("GesHeizAnlK"))}) {
        nl->addWidget(new QLabel(text, n), r, 0);
        QLineEdit* e = feld(n, spalte, true, QStringLiteral(",0.00"));
        if (r == 3)
            e->setObjectName(QStringLiteral("HeizBrennKUebertrag"));
        nl->addWidget(e, r++, 1);
    }
    tabs->addTab(n, QStringLiteral("Heiznebenkosten"));
    return s;
}

QWidget* THeizkostDlg::seiteWarmwasser()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Warmwasserkosten"));
    auto* lay = new QGridLayout(s);
    lay->addWidget(ueberschrift(s, QStringLiteral("3. Warmwasserkosten")), 0, 0, 1, 6);
    m_para9 = radio(s, QStringLiteral("HeizPara9RButton"), QStringLiteral("Kostenberechnung nach §9 der Heizkostenverordnung"));
    m_prozent = radio(s, QStringLiteral("HeizProzRButton"), QStringLiteral("Prozentuale Aufteilung zwischen Warmwasser und Heizkosten"));
    m_energie = radio(s, QStringLiteral("rbEnergieWarmwasser"), QStringLiteral("Abgelesener Energieverbauch für Warmwasser:"));
    auto* g = new QButtonGroup(s);
    for (QRadioButton* r : {m_para9, m_prozent, m_energie}) {
        g->addButton(r);
        connect(r, &QRadioButton::clicked, this, &THeizkostDlg::methodeGewaehlt);
    }
    m_para9->setChecked(true);

    // Left the three methods one below the other, right the note on the formulas.
    lay->addWidget(m_para9, 1, 0, 1, 5);
    lay->addWidget(new QLabel(QStringLiteral("Warmwassertemperatur:"), s), 2, 0);
    lay->addWidget(feld(s, QStringLiteral("WarmWassTemp")), 2, 1);
    lay->addWidget(new QLabel(QStringLiteral("°C"), s), 2, 2);
    auto* hwLabel = new QLabel(QStringLiteral("Heizwert:"), s);
    QLineEdit* heizwert = feld(s, QStringLiteral("Heizwert"));
    auto* kwh = new QLabel(QStringLiteral("kWh"), s);
    m_heizwertListe = liste(s, QStringLiteral("cbHeizwert"));
    for (const Haeuser::Heizwertvorgabe& h : Haeuser::heizwerte())
        m_heizwertListe->addItem(h.text);
    connect(m_heizwertListe, &QComboBox::currentIndexChanged, this, [this] {
        if (Bereit && !m_fuellen) {
            BrennstoffEinheitAnzeigen(false);
            HeizkostenBerechnen();
        }
    });
    m_heizwertTeile = {hwLabel, heizwert, kwh, m_heizwertListe};
    lay->addWidget(hwLabel, 3, 0);
    lay->addWidget(heizwert, 3, 1);
    lay->addWidget(kwh, 3, 2);
    lay->addWidget(m_heizwertListe, 3, 3, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Warmwasserverbrauch:"), s), 4, 0);
    lay->addWidget(feld(s, QStringLiteral("WarmWassVerbr")), 4, 1);
    lay->addWidget(new QLabel(QStringLiteral("m³"), s), 4, 2);
    QPushButton* ww = Fensterteile::knopf(s, QStringLiteral("cxButtonWWHausBerechnen"), QStringLiteral("="),
                                          QStringLiteral("Verbrauch aus Summe Warmwasserzähler des Hauses berechnen"));
    connect(ww, &QPushButton::clicked, this, &THeizkostDlg::cxButtonWWHausBerechnenClick);
    lay->addWidget(ww, 4, 3);
    m_mal111 = new QCheckBox(QStringLiteral("Mit 1,11 multiplizieren (bei brennwertbezogener Abrechnung von Erdgas)"), s);
    m_mal111->setObjectName(QStringLiteral("CheckBox111"));
    connect(m_mal111, &QCheckBox::clicked, this, [this] {
        if (Bereit)
            HeizkostenBerechnen();
    });
    lay->addWidget(m_mal111, 5, 0, 1, 5);
    lay->addWidget(new QLabel(QStringLiteral("Verbrauchte Einheiten für Warmwasser:"), s), 6, 0);
    lay->addWidget(feld(s, QStringLiteral("WWEinheiten"), true), 6, 1);
    auto* wwEinheit = new QLabel(s);
    m_einheitLabels << wwEinheit;
    lay->addWidget(wwEinheit, 6, 2);
    lay->addWidget(new QLabel(QStringLiteral("Entspricht:"), s), 7, 0);
    lay->addWidget(feld(s, QStringLiteral("WWProzentAnteil"), true), 7, 1);
    lay->addWidget(new QLabel(QStringLiteral("% der Brennstoffkosten (s. 2.)"), s), 7, 2, 1, 3);
    // The notes wrap beside the methods; the page fits the window's width.
    QLabel* formel = info(s, kInfoFormel);
    formel->setMinimumWidth(160);
    lay->addWidget(formel, 1, 5, 7, 1, Qt::AlignTop);

    lay->addWidget(m_prozent, 8, 0, 1, 5);
    lay->addWidget(new QLabel(QStringLiteral("Warmwasser:"), s), 9, 0);
    m_wwFest = feld(s, QStringLiteral("WWFest"));
    lay->addWidget(m_wwFest, 9, 1);
    lay->addWidget(new QLabel(QStringLiteral("%"), s), 9, 2);
    auto* heizZeile = new QHBoxLayout;
    heizZeile->addWidget(new QLabel(QStringLiteral("Heizung:"), s));
    m_heizProz = feld(s, QStringLiteral("HeizBrennKProz"));
    heizZeile->addWidget(m_heizProz);
    heizZeile->addWidget(new QLabel(QStringLiteral("%"), s));
    heizZeile->addStretch();
    lay->addLayout(heizZeile, 9, 3, 1, 2);
    auto* hinweis = new QLabel(QStringLiteral("Nur für Häuser ohne Warmwasserzähler; seit 1.1.2009 nicht mehr zulässig."), s);
    hinweis->setWordWrap(true);
    lay->addWidget(hinweis, 8, 5, 2, 1);

    lay->addWidget(m_energie, 10, 0, 1, 5);
    lay->addWidget(new QLabel(QStringLiteral("Energieverbauch WW:"), s), 11, 0);
    lay->addWidget(feld(s, QStringLiteral("ENERGWW")), 11, 1);
    lay->addWidget(new QLabel(QStringLiteral("kWh"), s), 11, 2);
    lay->addWidget(new QLabel(QStringLiteral("Energieverbrauch Heizung:"), s), 12, 0);
    lay->addWidget(feld(s, QStringLiteral("ENERGHEIZ")), 12, 1);
    lay->addWidget(new QLabel(QStringLiteral("kWh"), s), 12, 2);
    QPushButton* heiz = Fensterteile::knopf(s, QStringLiteral("cxButtonHeizHausBerech"), QStringLiteral("="));
    connect(heiz, &QPushButton::clicked, this, &THeizkostDlg::cxButtonHeizHausBerechClick);
    lay->addWidget(heiz, 12, 3);
    lay->addWidget(info(s, kInfoEnergie), 10, 5, 4, 1, Qt::AlignTop);
    lay->addWidget(new QLabel(QStringLiteral("Gesamtverbrauch:"), s), 13, 0);
    lay->addWidget(feld(s, QStringLiteral("lblGesamtmenge"), true), 13, 1);
    lay->addWidget(new QLabel(QStringLiteral("kWh"), s), 13, 2);

    lay->addWidget(new QLabel(QStringLiteral("Zwischenergebnis vor Heiz- und Warmwasserzusatzkosten"), s), 14, 0, 1, 5);
    lay->addWidget(new QLabel(QStringLiteral("Heizkosten:"), s), 15, 0);
    lay->addWidget(feld(s, QStringLiteral("HeizK"), true, QStringLiteral(",0.00")), 15, 1);
    // The result lines: "(82,00 % der Gesamtheizkosten von 1.234,56 EUR)".
    m_heizZeile = new QLabel(s);
    m_heizZeile->setObjectName(QStringLiteral("Label65"));
    lay->addWidget(m_heizZeile, 16, 0, 1, 3);
    auto* wwZeile = new QHBoxLayout;
    wwZeile->addWidget(new QLabel(QStringLiteral("Warmwasser:"), s));
    wwZeile->addWidget(feld(s, QStringLiteral("WWK"), true, QStringLiteral(",0.00")));
    wwZeile->addStretch();
    lay->addLayout(wwZeile, 15, 3, 1, 2);
    m_wwZeile = new QLabel(s);
    m_wwZeile->setObjectName(QStringLiteral("Label66"));
    lay->addWidget(m_wwZeile, 16, 3, 1, 3);
    m_mengeHinweisWW = new QLabel(s);
    m_mengeHinweisWW->setObjectName(QStringLiteral("MengeHinweisWWLabel"));
    m_mengeHinweisWW->setWordWrap(true);
    m_mengeHinweisWW->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_mengeHinweisWW->hide();
    lay->addWidget(m_mengeHinweisWW, 17, 0, 1, 6);
    lay->setColumnStretch(5, 1);
    lay->setRowStretch(18, 1);
    lay->setVerticalSpacing(3);
    return s;
}

QWidget* THeizkostDlg::seiteZusatzkosten()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Zusatzkosten"));
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(ueberschrift(s, QStringLiteral("4. Zusatzkosten für Heizung und Warmwasser, Kaltwasser")));
    lay->addWidget(info(s, kInfoZusatz));
    auto* tabs = new QTabWidget(s);
    lay->addWidget(tabs, 1);
    auto tab = [&](const QString& titel, const QString& gridName, Dataset& ds,
                   const QList<QPair<QString, QString>>& summen) {
        auto* w = new QWidget(tabs);
        auto* g = new QGridLayout(w);
        g->addWidget(kostenGrid(w, gridName, ds), 0, 0, 1, 2);
        int r = 1;
        for (const auto& [text, spalte] : summen) {
            g->addWidget(new QLabel(text, w), r, 0);
            g->addWidget(feld(w, spalte, true, QStringLiteral(",0.00")), r++, 1);
        }
        tabs->addTab(w, titel);
        return g;
    };
    tab(QStringLiteral("Zusatzkosten Warmwasser"), QStringLiteral("WWZusatzGrid"), m_haus.WWZUsatzIBQuery,
        {{QStringLiteral("Summe Zusatzkosten:"), QStringLiteral("WWZusatzK")},
         {QStringLiteral("Warmwasserkosten Übertrag:"), QStringLiteral("WWK")},
         {QStringLiteral("Gesamtkosten Warmwasser:"), QStringLiteral("GesWWK")}});
    tab(QStringLiteral("Zusatzkosten Heizung"), QStringLiteral("HeizZusatzGrid"), m_haus.HeizZusatzIBQuery,
        {{QStringLiteral("Summe Zusatzkosten:"), QStringLiteral("HeizZusatzK")},
         {QStringLiteral("Heizkosten Übertrag:"), QStringLiteral("HeizK")},
         {QStringLiteral("Gesamtkosten Heizung:"), QStringLiteral("GesHeizk")}});
    QGridLayout* kw = tab(QStringLiteral("Kalt- und Abwasserkosten"), QStringLiteral("KaltWasserGrid"), m_haus.KaltWasserIBQuery, {});
    auto* kwl = new QLabel(s);
    kwl->setObjectName(QStringLiteral("KaltWasserLabel"));
    kw->addWidget(new QLabel(QStringLiteral("Summe Kalt- und Abwasserkosten:"), s), 1, 0);
    kw->addWidget(kwl, 1, 1);
    m_kaltwasser = liste(s, QStringLiteral("KaltWasserCBox"));
    kw->addWidget(new QLabel(QStringLiteral("Kalt- und Abwasser verteilen nach:"), s), 2, 0);
    kw->addWidget(m_kaltwasser, 2, 1);
    return s;
}

QWidget* THeizkostDlg::seiteErgebnis()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("Ergebnis und Berechnung"));
    auto* lay = new QGridLayout(s);
    lay->addWidget(ueberschrift(s, QStringLiteral("5. Ergebnis, Berechnung, Drucken")), 0, 0, 1, 6);
    lay->addWidget(new QLabel(QStringLiteral("Ergebnis Heizkosten"), s), 1, 0);
    QLineEdit* gh = feld(s, QStringLiteral("GesHeizk"), true, QStringLiteral(",0.00"));
    gh->setObjectName(QStringLiteral("ErgebnisGesHeizk"));
    lay->addWidget(gh, 1, 1);
    lay->addWidget(new QLabel(QStringLiteral("Ergebnis Warmwasserkosten"), s), 2, 0);
    QLineEdit* gw = feld(s, QStringLiteral("GesWWK"), true, QStringLiteral(",0.00"));
    gw->setObjectName(QStringLiteral("ErgebnisGesWWK"));
    lay->addWidget(gw, 2, 1);
    lay->addWidget(new QLabel(QStringLiteral("Ergebnis Kalt- und Abwasser"), s), 3, 0);
    auto* kw = new QLabel(s);
    kw->setObjectName(QStringLiteral("KWLabel"));
    lay->addWidget(kw, 3, 1);

    lay->addWidget(new QLabel(QStringLiteral("Umlage auf die einzelnen Wohnungen:"), s), 4, 0, 1, 6);
    const char* listen[4] = {"BUSchlCBox", "BUschl2CBox", "WUschlCBox", "WUschl2CBox"};
    const char* prozente[4] = {"BUschlProz1", "BUschlProz2", "WUschlProz1", "WUschlProz2"};
    for (int i = 0; i < 4; ++i) {
        m_schluessel[i] = liste(s, QString::fromLatin1(listen[i]));
        m_schluessel[i]->setMinimumWidth(300);
        m_schluesselProz[i] = feld(s, QString::fromLatin1(prozente[i]), false, QStringLiteral("#.##"));
    }
    for (int i = 0; i < 4; ++i) {
        QLineEdit* e = m_schluesselProz[i];
        QLineEdit* partner = m_schluesselProz[i ^ 1];
        auto* pfeile = new QWidget(s);
        pfeile->setObjectName(QStringLiteral("UpDown%1").arg(i + 1));
        auto* pl = new QVBoxLayout(pfeile);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->setSpacing(0);
        for (bool hoch : {true, false}) {
            auto* t = new QToolButton(pfeile);
            t->setObjectName(hoch ? QStringLiteral("hoch") : QStringLiteral("runter"));
            t->setArrowType(hoch ? Qt::UpArrow : Qt::DownArrow);
            t->setFixedSize(18, 11);
            connect(t, &QToolButton::clicked, this, [this, e, partner, hoch] { pfeil(e, partner, hoch); });
            pl->addWidget(t);
        }
        const int r = 6 + i + (i >= 2 ? 1 : 0);
        lay->addWidget(m_schluessel[i], r, 1, 1, 2);
        lay->addWidget(e, r, 3);
        lay->addWidget(new QLabel(QStringLiteral("%"), s), r, 4);
        lay->addWidget(pfeile, r, 5, Qt::AlignLeft);
    }
    lay->addWidget(new QLabel(QStringLiteral("Heizkosten verteilt nach:"), s), 5, 1, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Warmwasserkosten verteilt nach:"), s), 8, 1, 1, 2);
    m_mwstAusweisen = new QCheckBox(QStringLiteral("Ust. in den Anlagen ausweisen"), s);
    m_mwstAusweisen->setObjectName(QStringLiteral("MwstCheckBox"));
    lay->addWidget(m_mwstAusweisen, 11, 1, 1, 4);
    int r = 12;
    for (const QString& text : {QStringLiteral("Heizkostenabrechnung drucken"), QStringLiteral("Anlage zur Heizkostenabrechnung drucken"),
                                QStringLiteral("Anlage zur Kaltwasserabrechnung drucken"),
                                QStringLiteral("Akt. Daten für Verbrauchsanalyse speichern"), QStringLiteral("Verbrauchsanalyse")}) {
        auto* k = new QPushButton(text, s);
        if (r == 12) {
            k->setObjectName(QStringLiteral("btnDruckHKAbr"));
            connect(k, &QPushButton::clicked, this, &THeizkostDlg::btnDruckHKAbrClick);
        } else if (r == 13) {
            k->setObjectName(QStringLiteral("btnDruckAnlHKAbr"));
            connect(k, &QPushButton::clicked, this, [this] { AnlageDrucken(true); });
        } else if (r == 14) {
            k->setObjectName(QStringLiteral("btnDruckAnlKWAbr"));
            connect(k, &QPushButton::clicked, this, [this] { AnlageDrucken(false); });
        } else if (r == 15) {
            k->setObjectName(QStringLiteral("cxButtonVerbrauchsanalyseDaten"));
            connect(k, &QPushButton::clicked, this, &THeizkostDlg::cxButtonVerbrauchsanalyseDatenClick);
        } else {
            k->setObjectName(QStringLiteral("cxButtonVerbrauchsanalyse"));
            connect(k, &QPushButton::clicked, this, &THeizkostDlg::cxButtonVerbrauchsanalyseClick);
        }
        lay->addWidget(k, r++, 1, 1, 3);
    }
    lay->addWidget(info(s, kInfoErgebnis), r, 0, 1, 6);
    lay->setColumnStretch(6, 1);
    lay->setRowStretch(r + 1, 1);
    return s;
}

// ---- Fields of the house row ----------------------------------------------------------

double THeizkostDlg::zahl(QLineEdit* e) const
{
    return parseNumberText(e->text()).value_or(0.0);
}

void THeizkostDlg::setzeZahl(const QString& spalte, const QVariant& v)
{
    m_haus.bearbeiten();
    m_haus.objekte().setValue(spalte, v);
}

void THeizkostDlg::anzeigen()
{
    Dataset& o = m_haus.objekte();
    if (!o.isOpen() || o.isEmpty())
        return;
    for (const auto& [e, spalte] : m_felder) {
        if (!o.hasField(spalte))
            continue;
        const QVariant v = o.value(spalte);
        e->setText(v.isNull() ? QString() : formatFloat(m_formate.value(e), v.toDouble()));
    }
}

void THeizkostDlg::feldVerlassen(QLineEdit* e)
{
    if (!m_geladen || !m_haus.objekte().isOpen())
        return;
    QString spalte;
    for (const auto& [f, s] : m_felder)
        if (f == e)
            spalte = s;
    const std::optional<double> v = parseNumberText(e->text());
    if (!v) {
        MsgDlg(QStringLiteral("\"") + e->text() + QStringLiteral("\" ist keine gültige Zahl."), MsgKind::Information);
        e->setFocus();
        return;
    }
    if (m_haus.objekte().hasField(spalte))
        setzeZahl(spalte, e->text().trimmed().isEmpty() ? QVariant() : QVariant(*v));

    if (e == m_wwFest)
        heizungProzentVerlassen(m_wwFest, m_heizProz);
    else if (e == m_heizProz)
        heizungProzentVerlassen(m_heizProz, m_wwFest);
    else if (spalte == u"HEIZANFMENGE" || spalte == u"HEIZANFBETRAG" || spalte == u"HEIZANFPREISEINH")
        anfangsbestandVerlassen(spalte);
    else {
        bool schluessel = false;
        for (int i = 0; i < 4; ++i)
            if (e == m_schluesselProz[i]) {
                schluesselProzentVerlassen(e, m_schluesselProz[i ^ 1], i == 3);
                schluessel = true;
            }
        if (!schluessel)
            HeizkostenBerechnen();
    }
}

void THeizkostDlg::heizungProzentVerlassen(QLineEdit* e, QLineEdit* partner)
{
    const double v = zahl(e);
    if (!Heizkosten::prozentGueltig(v)) {
        MsgDlg(Heizkosten::kMsgProzentHeizung, MsgKind::Information);
        e->setFocus();
        return;
    }
    QString partnerSpalte;
    for (const auto& [f, s] : m_felder)
        if (f == partner)
            partnerSpalte = s;
    setzeZahl(partnerSpalte, 100.0 - v);
    anzeigen();
}

void THeizkostDlg::schluesselProzentVerlassen(QLineEdit* e, QLineEdit* partner, bool gerundet)
{
    const double v = gerundet ? std::round(zahl(e)) : zahl(e);
    if (!Heizkosten::prozentGueltig(v)) {
        MsgDlg(Heizkosten::kMsgProzentSchluessel, MsgKind::Information);
        e->setFocus();
        return;
    }
    setzeZahl(partner->objectName().toUpper(), 100.0 - zahl(e));
    anzeigen();
    HeizkostenBerechnen();
}

void THeizkostDlg::pfeil(QLineEdit* e, QLineEdit* partner, bool hoch)
{
    const Heizkosten::Prozentpaar p = Heizkosten::pfeil(zahl(e), zahl(partner), hoch);
    setzeZahl(e->objectName().toUpper(), p.wert);
    setzeZahl(partner->objectName().toUpper(), p.partner);
    anzeigen();
    HeizkostenBerechnen();
}

void THeizkostDlg::anfangsbestandVerlassen(const QString& spalte)
{
    Dataset& o = m_haus.objekte();
    const double menge = o.value(QStringLiteral("HEIZANFMENGE")).toDouble();
    const double betrag = o.value(QStringLiteral("HEIZANFBETRAG")).toDouble();
    if (spalte == u"HEIZANFMENGE") {
        if (menge > 0)
            setzeZahl(QStringLiteral("HEIZANFPREISEINH"), betrag / menge);
        else {
            setzeZahl(QStringLiteral("HEIZANFPREISEINH"), 0.0);
            setzeZahl(QStringLiteral("HEIZANFMENGE"), 0.0);
        }
    } else if (spalte == u"HEIZANFBETRAG") {
        if (betrag > 0)
            setzeZahl(QStringLiteral("HEIZANFPREISEINH"), menge > 0 ? betrag / menge : 0.0);
        else {
            setzeZahl(QStringLiteral("HEIZANFPREISEINH"), 0.0);
            setzeZahl(QStringLiteral("HEIZANFBETRAG"), 0.0);
        }
    } else {
        setzeZahl(QStringLiteral("HEIZANFBETRAG"), o.value(QStringLiteral("HEIZANFPREISEINH")).toDouble() * menge);
    }
    anzeigen();
    HeizkostenBerechnen();
}

// ---- Loading -----------------------------------------------------------------------------

void THeizkostDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_geladen)
        Fensterteile::ausfuehren(this, [this] { laden(); });
}

void THeizkostDlg::laden()
{
    m_fuellen = true;
    AbrechnungGedruckt = false;
    m_mwst->clear();
    for (int i = 1; i <= 8; ++i)
        m_mwst->addItem(Heizkosten::mwstText(Vars->MwStSatz[size_t(i)]));
    Bereit = false;

    const int onr = Vars->AktONR;
    const IniFile ini(TVars::DomvIniFileName());
    const HeizkostenHaus::Stand s = m_haus.laden(onr, ini);
    Dataset& o = m_haus.objekte();
    m_mal111->setChecked(s.mal111);
    m_mwst->setEditText(s.mwst);

    // A button checked here runs its click handler as a click by the user does.
    if (s.extern_) {
        m_extern->setChecked(true);
        externGewaehlt();
    } else {
        m_intern->setChecked(true);
        internGewaehlt();
    }

    m_zeitraum->setText(s.zeitraum);
    HKVonText = o.value(QStringLiteral("HKVON")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
    HKBisText = o.value(QStringLiteral("HKBIS")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
    Einheit = s.einheit;
    m_einheit->setEditText(Einheit);
    if (!s.extern_) {
        KostenkontenLaden();
        for (QWidget* w : {static_cast<QWidget*>(m_extLabel), static_cast<QWidget*>(m_extBrennstoff), static_cast<QWidget*>(m_modul),
                           static_cast<QWidget*>(m_info)})
            w->setEnabled(false);
    }
    if (s.externIndex >= 0)
        m_extBrennstoff->setCurrentIndex(s.externIndex);

    switch (s.versorgung) {
    case Haeuser::Versorgung::Fernwaerme: m_fernwaerme->setChecked(true); break;
    case Haeuser::Versorgung::OhneTank: m_ohneTank->setChecked(true); break;
    case Haeuser::Versorgung::MitTank: m_mitTank->setChecked(true); break;
    }
    m_anfStand->setVisible(s.versorgung == Haeuser::Versorgung::MitTank);
    m_zwiStand->setVisible(s.versorgung == Haeuser::Versorgung::MitTank);
    for (QWidget* w : m_heizwertTeile)
        w->setVisible(s.versorgung != Haeuser::Versorgung::Fernwaerme);
    m_brennstoff->setCurrentIndex(s.brennstoffIndex);
    BrennstoffEinheitAnzeigen(true);

    for (QWidget* w : {static_cast<QWidget*>(m_mitTank), static_cast<QWidget*>(m_fernwaerme), static_cast<QWidget*>(m_brennstoff)})
        w->setEnabled(!s.extern_);

    EntryList konten;
    const int pos = m_dm2.FillKontenList(3, s.brennKostKto, onr, konten);
    FillEntryCombo(*m_konten, konten, konten.empty() ? -1 : pos);

    Bewohnerseite = s.bewohnerseite;
    const QStringList zeilen = Heizkosten::schluesselZeilen(Vars->Schluessel, Bewohnerseite);
    QComboBox* boxen[5] = {m_schluessel[0], m_schluessel[1], m_schluessel[2], m_schluessel[3], m_kaltwasser};
    for (int i = 0; i < 5; ++i) {
        boxen[i]->clear();
        boxen[i]->addItems(zeilen);
        boxen[i]->setCurrentIndex(s.schluesselIndizes[size_t(i)] >= 0 && s.schluesselIndizes[size_t(i)] < zeilen.size()
                                      ? s.schluesselIndizes[size_t(i)]
                                      : -1);
    }

    BrennstoffBuchungenLaden();
    m_haus.kostenkontenOeffnen(!s.extern_);

    (s.methode == u'J' ? m_para9 : s.methode == u'N' ? m_prozent : m_energie)->setChecked(true);
    methodeGewaehlt();
    anzeigen();
    HeizkostenBerechnen();
    if (s.extern_) {
        m_zurueck->setEnabled(false);
        m_weiter->setEnabled(false);
        o.post();
    } else {
        navigation();
    }
    m_fuellen = false;
    m_geladen = true;
    Bereit = true;
}

// ---- Fuel and unit ---------------------------------------------------------------------------

Haeuser::Versorgung THeizkostDlg::versorgung() const
{
    if (m_fernwaerme->isChecked())
        return Haeuser::Versorgung::Fernwaerme;
    return m_mitTank->isChecked() ? Haeuser::Versorgung::MitTank : Haeuser::Versorgung::OhneTank;
}

void THeizkostDlg::BrennstoffEinheitAnzeigen(bool brennstoffFuehrt)
{
    const bool warFuellen = m_fuellen;
    m_fuellen = true;
    m_haus.bearbeiten();
    if (brennstoffFuehrt)
        m_heizwertListe->setCurrentIndex(m_brennstoff->currentIndex() < m_heizwertListe->count() ? m_brennstoff->currentIndex() : -1);
    else
        m_brennstoff->setCurrentIndex(m_heizwertListe->currentIndex());

    const Haeuser::Versorgung v = versorgung();
    const bool fern = v == Haeuser::Versorgung::Fernwaerme;
    m_brennstoff->setVisible(!fern && m_intern->isChecked());
    m_einheitLabel->setVisible(!fern && m_intern->isChecked());
    // District heat has no fuel list: the unit stands beside its button.
    if (fern)
        m_versorgungGitter->addWidget(m_einheit, 3, 1);
    else
        m_einheitZeile->addWidget(m_einheit);
    const QString vorher = m_einheit->currentText().trimmed();
    m_einheit->clear();
    m_einheit->addItems(Heizkosten::einheiten(v));
    int i = -1;
    for (int k = 0; k < m_einheit->count(); ++k)
        if (m_einheit->itemText(k).compare(vorher, Qt::CaseInsensitive) == 0)
            i = k;
    if (i >= 0)
        m_einheit->setCurrentIndex(i);
    else if (vorher.isEmpty())
        m_einheit->setCurrentIndex(0);
    else
        m_einheit->setEditText(vorher);
    if (v == Haeuser::Versorgung::MitTank && m_einheit->currentText().trimmed().toUpper() == u"MWH")
        m_einheit->setCurrentIndex(0);
    m_anfStand->setVisible(v == Haeuser::Versorgung::MitTank);
    m_zwiStand->setVisible(v == Haeuser::Versorgung::MitTank);
    m_haus.versorgungSetzen(v);

    Einheit = m_einheit->currentText().trimmed();
    for (QWidget* w : m_heizwertTeile)
        w->setVisible(Heizkosten::heizwertSichtbar(v, Einheit));
    m_haus.objekte().setValue(QStringLiteral("HEIZEINH"), Einheit.left(10));
    einheitenZeigen();

    if (m_haus.objekte().value(QStringLiteral("HEIZWERT")).toDouble() < 1)
        if (const std::optional<double> w = Heizkosten::heizwertVorgabe(m_brennstoff->currentIndex()))
            m_haus.objekte().setValue(QStringLiteral("HEIZWERT"), *w);
    anzeigen();
    m_fuellen = warFuellen;
}

void THeizkostDlg::einheitenZeigen()
{
    for (QLabel* l : m_einheitLabels)
        l->setText(Einheit);
    for (QLabel* l : m_geldLabels)
        l->setText(Vars->Geldsymbol);
    m_preisEinheit->setText(Vars->Geldsymbol + u'/' + Einheit);
}

void THeizkostDlg::einheitGeaendert()
{
    if (!Bereit || m_fuellen)
        return;
    if (Heizkosten::einheitZuruecksetzen(versorgung(), m_einheit->currentText(), m_brennstoff->currentIndex())) {
        MsgDlg(Haeuser::kMsgEinheit, MsgKind::Information);
        m_fuellen = true;
        m_einheit->setCurrentIndex(0);
        m_einheit->setEditText(m_einheit->itemText(0));
        m_fuellen = false;
    }
    Einheit = m_einheit->currentText().trimmed();
    einheitenZeigen();
    if (m_haus.objekte().isEditing())
        m_haus.objekte().setValue(QStringLiteral("HEIZEINH"), Einheit.left(10));
    HeizkostenBerechnen();
}

void THeizkostDlg::einheitVerlassen()
{
    if (!Bereit || m_fuellen)
        return;
    Einheit = m_einheit->currentText().trimmed();
    einheitenZeigen();
    m_haus.bearbeiten();
    m_haus.objekte().setValue(QStringLiteral("HEIZEINH"), Einheit.left(10));
    BrennstoffEinheitAnzeigen(true);
}

// ---- Settlement kind, method, navigation ----------------------------------------------------------

void THeizkostDlg::internGewaehlt()
{
    for (QWidget* w : {static_cast<QWidget*>(m_extLabel), static_cast<QWidget*>(m_extBrennstoff), static_cast<QWidget*>(m_modul),
                       static_cast<QWidget*>(m_info)})
        w->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(m_mitTank), static_cast<QWidget*>(m_ohneTank), static_cast<QWidget*>(m_fernwaerme),
                       static_cast<QWidget*>(m_zurueck), static_cast<QWidget*>(m_weiter)})
        w->setEnabled(true);
    m_einheit->setVisible(true);
    m_einheitLabel->setVisible(!m_fernwaerme->isChecked());
    m_brennstoff->setVisible(!m_fernwaerme->isChecked());
    m_brennstoff->setEnabled(true);
    KostenkontenLaden();
    navigation();
    m_haus.bearbeiten();
    if (Bereit)
        MsgDlg(Heizkosten::kMsgIntern, MsgKind::Information);
}

void THeizkostDlg::externGewaehlt()
{
    for (QWidget* w : {static_cast<QWidget*>(m_mitTank), static_cast<QWidget*>(m_ohneTank), static_cast<QWidget*>(m_fernwaerme),
                       static_cast<QWidget*>(m_zurueck), static_cast<QWidget*>(m_weiter)})
        w->setEnabled(false);
    m_brennstoff->setVisible(false);
    m_einheit->setVisible(false);
    m_einheitLabel->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(m_extLabel), static_cast<QWidget*>(m_extBrennstoff), static_cast<QWidget*>(m_modul),
                       static_cast<QWidget*>(m_info)})
        w->setEnabled(true);
    if (m_haus.objekte().isOpen() && m_haus.objekte().isEditing())
        Fensterteile::ausfuehren(this, [this] { m_haus.objekte().post(); });
}

void THeizkostDlg::versorgungGewaehlt()
{
    BrennstoffEinheitAnzeigen(true);
    BrennstoffBuchungenLaden();
    HeizkostenBerechnen();
}

void THeizkostDlg::methodeGewaehlt()
{
    const bool prozent = m_prozent->isChecked();
    m_wwFest->setEnabled(prozent);
    m_heizProz->setEnabled(prozent);
    if (Bereit)
        HeizkostenBerechnen();
    navigation();
}

void THeizkostDlg::navigation()
{
    const int s = m_seiten->currentIndex();
    m_zurueck->setEnabled(s > 0);
    m_weiter->setEnabled(s < m_seiten->count() - 1);
}

void THeizkostDlg::seiteWechseln(int schritt)
{
    m_seiten->setCurrentIndex(std::clamp(m_seiten->currentIndex() + schritt, 0, m_seiten->count() - 1));
    navigation();
}

// ---- The cost chain ---------------------------------------------------------------------------------

Heizkostenrechnung::Methode THeizkostDlg::methode() const
{
    if (m_para9->isChecked())
        return Heizkostenrechnung::Methode::Para9;
    return m_prozent->isChecked() ? Heizkostenrechnung::Methode::Prozent : Heizkostenrechnung::Methode::Energie;
}

void THeizkostDlg::ergebnisFeld(const QString& name, const QString& text)
{
    if (auto* e = findChild<QLineEdit*>(name))
        e->setText(text);
}

void THeizkostDlg::BrennstoffBuchungenLaden()
{
    if (m_konten->count() == 0 || !m_haus.objekte().isOpen() || m_haus.objekte().isEmpty())
        return;
    GekaufteMenge = 0;
    GekaufterBetrag = 0;
    const int knr = m_konten->currentIndex() >= 0 ? m_konten->currentData().toInt() : 0;
    Fensterteile::ausfuehren(this, [&] { m_einkaeufe = m_haus.brennstoffBuchungenLaden(knr); });
    for (const Heizkostenrechnung::Posten& p : m_einkaeufe) {
        GekaufteMenge += p.menge;
        GekaufterBetrag += p.betrag;
    }
}

void THeizkostDlg::KostenkontenLaden()
{
    if (!m_haus.objekte().isOpen() || m_haus.objekte().isEmpty())
        return;
    bool ok = false;
    HeizkostenHaus::Kostensummen k;
    Fensterteile::ausfuehren(this, [&] {
        k = m_haus.kostenkontenLaden();
        ok = true;
    });
    if (!ok)
        return;
    NettoBetrag = k.nettoBetrag;
    KaltwasserNetto = k.kaltwasserNetto;
    Heiznebenkosten = k.heiznebenkosten;
    HeizZusatzkosten = k.heizZusatzkosten;
    WWZusatzkosten = k.wwZusatzkosten;
    Kaltwasserkosten = k.kaltwasserkosten;
    Fensterteile::ausfuehren(this, [this] { m_haus.kostenkontenOeffnen(true); });
    kaltwasserZeigen();
    anzeigen();
}

void THeizkostDlg::kaltwasserZeigen()
{
    const QString text = formatFloat(QStringLiteral("#,##0.00"), Kaltwasserkosten) + u' ' + Vars->Geldsymbol;
    for (const char* name : {"KaltWasserLabel", "KWLabel"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
            l->setText(text);
}

void THeizkostDlg::HeizkostenBerechnen()
{
    Dataset& o = m_haus.objekte();
    if (!o.isOpen() || o.isEmpty())
        return;
    auto zahlWert = [&o](const char* spalte) { return o.value(QString::fromLatin1(spalte)).toDouble(); };
    Heizkostenrechnung::Eingaben e;
    e.versorgung = versorgung();
    e.einheit = Einheit;
    e.anfMenge = zahlWert("HEIZANFMENGE");
    e.anfBetrag = zahlWert("HEIZANFBETRAG");
    e.anfPreisEinh = zahlWert("HEIZANFPREISEINH");
    e.restMenge = zahlWert("HEIZRESTMENGE");
    e.einkaeufe = m_einkaeufe;
    e.heiznebenkosten = Heiznebenkosten;
    e.heizZusatzkosten = HeizZusatzkosten;
    e.wwZusatzkosten = WWZusatzkosten;
    e.kaltwasserkosten = Kaltwasserkosten;
    e.nettoBetrag = NettoBetrag;
    e.kaltwasserNetto = KaltwasserNetto;
    e.methode = methode();
    e.wwFest = zahlWert("WWFEST");
    e.energieWW = zahlWert("ENERGWW");
    e.energieHeizung = zahlWert("ENERGHEIZ");
    e.warmWassVerbr = zahlWert("WARMWASSVERBR");
    e.warmWassTemp = zahlWert("WARMWASSTEMP");
    e.heizwert = zahlWert("HEIZWERT");
    e.mal111 = m_mal111->isChecked();
    e.mwstText = m_mwst->currentText();
    e.geldsymbol = Vars->Geldsymbol;
    const Heizkostenrechnung::Ergebnis r = Heizkostenrechnung::berechnen(e);

    GekaufteMenge = r.gekaufteMenge;
    GekaufterBetrag = r.gekaufterBetrag;
    Brennstoffkosten = r.brennstoffkosten;
    Warmwasserkosten = r.warmwasserkosten;
    WWProzent = r.wwProzent;
    m_haus.bearbeiten();
    const auto setzen = [&o](const char* spalte, const QVariant& v) { o.setValue(QString::fromLatin1(spalte), v); };
    setzen("HEIZVERBRMENGE", r.verbrMenge);
    setzen("HEIZBRENNK", r.brennstoffkosten);
    setzen("HEIZNEBENK", Heiznebenkosten);
    setzen("GESHEIZANLK", r.gesHeizAnlK);
    if (e.methode == Heizkostenrechnung::Methode::Energie) {
        setzen("WWFEST", r.wwFest);
        setzen("HEIZBRENNKPROZ", r.heizBrennKProz);
    }
    setzen("HEIZK", r.heizK);
    setzen("WWK", r.wwK);
    setzen("HEIZZUSATZK", HeizZusatzkosten);
    setzen("GESHEIZK", r.gesHeizk);
    setzen("WWZUSATZK", WWZusatzkosten);
    setzen("GESWWK", r.gesWWK);
    setzen("GESKWKOSTEN", Kaltwasserkosten);
    setzen("GESKWNETTO", KaltwasserNetto);
    // A VAT text that is no number leaves the stored net as it was.
    if (r.gesHeizkNetto)
        setzen("GESHEIZKNETTO", *r.gesHeizkNetto);

    const QString menge = QStringLiteral("#,##0.00");
    ergebnisFeld(QStringLiteral("ZwiMenge"), formatFloat(menge, r.zwischenMenge));
    ergebnisFeld(QStringLiteral("ZwiBetrag"), formatFloat(menge, r.zwischenBetrag));
    ergebnisFeld(QStringLiteral("RestWert"), formatFloat(menge, r.restWert));
    ergebnisFeld(QStringLiteral("WWEinheiten"), formatFloat(menge, r.wwEinheiten));
    ergebnisFeld(QStringLiteral("WWProzentAnteil"), formatFloat(menge, r.wwProzent));
    ergebnisFeld(QStringLiteral("lblGesamtmenge"), r.gesamtverbrauch ? formatFloat(menge, *r.gesamtverbrauch) : QStringLiteral("0"));
    m_fifoHinweis->setText(r.hinweis);
    m_fifoHinweis->setVisible(!r.hinweis.isEmpty());
    for (QLabel* l : {m_mengeHinweis, m_mengeHinweisWW}) {
        l->setText(r.mengeHinweis);
        l->setVisible(!r.mengeHinweis.isEmpty());
    }
    m_heizZeile->setText(r.heizZeile);
    m_wwZeile->setText(r.wwZeile);
    kaltwasserZeigen();
    anzeigen();

    for (const QString& m : r.meldungen) {
        MsgDlg(m, MsgKind::Information);
        if (m == Heizkostenrechnung::kMsgMwst) {
            m_seiten->setCurrentIndex(1);
            navigation();
            m_mwst->setFocus();
            m_weiter->setEnabled(true);
        }
    }
}

bool THeizkostDlg::NettoBerechnen(bool heizung)
{
    const std::optional<double> prozent = Heizkostenrechnung::mwstProzent(m_mwst->currentText());
    if (!prozent) {
        MsgDlg(Heizkostenrechnung::kMsgMwst, MsgKind::Information);
        m_seiten->setCurrentIndex(1);
        navigation();
        m_mwst->setFocus();
        m_weiter->setEnabled(true);
        return false;
    }
    Dataset& o = m_haus.objekte();
    if (heizung) {
        NettoBetrag += Heizkostenrechnung::netto(Brennstoffkosten, *prozent);
        const double brutto = o.value(QStringLiteral("GESHEIZK")).toDouble() + o.value(QStringLiteral("GESWWK")).toDouble();
        UstProzent = Heizkostenrechnung::ustProzent(brutto, NettoBetrag);
    } else {
        NettoBetrag = KaltwasserNetto;
        UstProzent = Heizkostenrechnung::ustProzent(Kaltwasserkosten, NettoBetrag);
    }
    return true;
}

void THeizkostDlg::AnlageDrucken(bool heizung)
{
    if (!heizung && Kaltwasserkosten == 0) {
        MsgDlg(Heizkostenrechnung::kMsgKeinKaltwasser, MsgKind::Information);
        return;
    }
    // The fuel's net joins NettoBetrag only for the print.
    const double nettoVorher = NettoBetrag;
    const auto zurueck = qScopeGuard([this, nettoVorher] { NettoBetrag = nettoVorher; });
    HeizkostenAnlage = heizung;
    const bool mwst = m_mwstAusweisen->isChecked();
    if (mwst && !NettoBerechnen(heizung))
        return;
    Dataset& o = m_haus.objekte();
    std::shared_ptr<report::ReportRows> zeilen;
    Fensterteile::ausfuehren(this, [&] {
        m_haus.bearbeiten();
        const double p = m_para9->isChecked() ? WWProzent : o.value(QStringLiteral("WWFEST")).toDouble();
        o.setValue(QStringLiteral("HEIZWARMWPROZ"), Money::Round2(p));
        o.post();
        zeilen = std::make_shared<report::ReportRows>(m_haus.anlagenzeilen(heizung, versorgung() == Haeuser::Versorgung::MitTank));
        m_haus.bearbeiten();
    });
    if (!zeilen)
        return;
    report::Berichtstexte.BerichtTitel =
        heizung ? QStringLiteral("Anlage zur Heizkostenabrechnung") : QStringLiteral("Anlage zur Kaltwasserabrechnung");
    report::Berichtstexte.BerichtHaus = Vars->AktHausText;
    report::Berichtstexte.BerichtZeitraum = HKVonText + QStringLiteral(" bis ") + HKBisText;
    Heizkostenanlage::Werte w = druckKomponenten();
    w.mwstAusweisen = mwst;
    const report::ReportBinder binder = Heizkostenanlage::binder(zeilen, w);
    if (berichtDrucken)
        berichtDrucken(Heizkostenanlage::kBerichtTyp, binder);
    else
        berichtWaehlen(Heizkostenanlage::kBerichtTyp, binder, this);
}

void THeizkostDlg::nichtVerfuegbar(const QString& caption)
{
    MsgDlg(funktionNichtVerfuegbarText(caption), MsgKind::Information);
}

// ---- Exchange module ---------------------------------------------------------------------------------

void THeizkostDlg::moduleStarten()
{
    if (Vars->Geldsymbol.trimmed().isEmpty()) {
        MsgDlg(Heizkosten::kMsgKeinGeldsymbol, MsgKind::Information);
        return;
    }
    // The module reads and writes the house row itself: what was typed is written
    // first, and the row is read again afterwards.
    bool frei = false;
    Fensterteile::ausfuehren(this, [&] {
        Dataset& o = m_haus.objekte();
        if (o.isOpen() && o.isEditing())
            o.post();
        o.close();
        frei = true;
    });
    if (!frei)
        return;
    m_modul->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The module's forms live for this one run; the window resets the cursor when it shows.
        TMainForm modul(m_db, this);
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        modul.exec();
    }
    m_modul->setEnabled(true);
    Fensterteile::ausfuehren(this, [this] { m_haus.neuOeffnen(); });
    anzeigen();
}

// ---- Saving --------------------------------------------------------------------------------------------

bool THeizkostDlg::speichern()
{
    HeizkostenHaus::Eingaben e;
    e.extern_ = m_extern->isChecked();
    e.externIndex = m_extBrennstoff->currentIndex();
    e.versorgung = versorgung();
    e.brennstoffIndex = m_mitTank->isChecked() || m_ohneTank->isChecked() ? m_brennstoff->currentIndex() : -1;
    e.methode = m_para9->isChecked() ? u'J' : m_prozent->isChecked() ? u'N' : u'E';
    QComboBox* boxen[5] = {m_schluessel[0], m_schluessel[1], m_schluessel[2], m_schluessel[3], m_kaltwasser};
    for (int i = 0; i < 5; ++i)
        e.schluesselIndizes[size_t(i)] = boxen[i]->currentIndex();
    e.einheit = Einheit;
    e.brennKostKto = m_konten->currentIndex() >= 0 ? m_konten->currentData().toInt() : 0;
    bool ok = false;
    Fensterteile::ausfuehren(this, [&] {
        m_haus.speichern(e);
        ok = true;
    });
    if (!ok)
        return false;
    m_haus.schliessen();
    if (!e.extern_) {
        IniFile ini(TVars::DomvIniFileName());
        m_haus.einstellungenSpeichern(ini, m_mwst->currentText(), m_mal111->isChecked());
    }
    return true;
}

void THeizkostDlg::done(int r)
{
    if (m_geladen) {
        // The value typed last counts, as when the field was left.
        auto* e = qobject_cast<QLineEdit*>(focusWidget());
        if (e && m_formate.contains(e) && !e->isReadOnly())
            feldVerlassen(e);
        if (!speichern())
            return;
        m_geladen = false;
        Bereit = false;
    }
    QDialog::done(r);
}

QComboBox* THeizkostDlg::schluesselBox(int box) const
{
    return box < 4 ? m_schluessel[box] : m_kaltwasser;
}

Heizkostenverteilung::Schluessel THeizkostDlg::gewaehlterSchluessel(int box) const
{
    Heizkostenverteilung::Schluessel k;
    const int index = schluesselBox(box)->currentIndex();
    if (index < 0)
        return k;
    const int nr = Heizkosten::schluesselNr(index, Bewohnerseite);
    if (nr < 1 || nr > 99)
        return k;
    k.nr = nr;
    k.art = Vars->Schluessel[size_t(nr)].Art;
    k.gesamt = Vars->Schluessel[size_t(nr)].Gesamt;
    return k;
}

void THeizkostDlg::cxButtonHeizHausBerechClick()
{
    verbrauchVorbelegen(true);
}

void THeizkostDlg::cxButtonWWHausBerechnenClick()
{
    verbrauchVorbelegen(false);
}

void THeizkostDlg::verbrauchVorbelegen(bool heizung)
{
    Dataset& o = m_haus.objekte();
    if (!Heizkostenverteilung::zeitraumGueltig(o.value(QStringLiteral("HKVON")).toDate(), o.value(QStringLiteral("HKBIS")).toDate())) {
        MsgDlg(Heizkostenverteilung::kMsgKeinZeitraum, MsgKind::Information);
        return;
    }
    bool markiert = false;
    Fensterteile::ausfuehren(this, [&] {
        std::array<int, 5> gewaehlt{};
        for (int i = 0; i < 5; ++i)
            gewaehlt[size_t(i)] = gewaehlterSchluessel(i).nr;
        UnitOfWork uow(m_db);
        Heizkostenverteilung::AbrechnungsKontenMarkieren(*Main_DM, m_haus.onr(), Bewohnerseite, o.value(QStringLiteral("HKVON")).toDate(),
                                                         o.value(QStringLiteral("HKBIS")).toDate(), gewaehlt);
        uow.commit();
        markiert = true;
    });
    if (!markiert)
        return;
    const int verbrauch = heizung ? 1 : 3, basis = heizung ? 0 : 2;
    const Heizkostenverteilung::Vorbelegung v = Heizkostenverteilung::verbrauchAusSchluesseln(
        heizung, gewaehlterSchluessel(verbrauch), schluesselBox(verbrauch)->currentText(), gewaehlterSchluessel(basis),
        schluesselBox(basis)->currentText());
    // Without a usable key the previous value stays.
    if (v.wert) {
        setzeZahl(heizung ? QStringLiteral("ENERGHEIZ") : QStringLiteral("WARMWASSVERBR"), *v.wert);
        anzeigen();
    }
    MsgDlg(v.meldung, MsgKind::Information);
    // The hot-water figures follow at the next recalculation.
    if (heizung)
        HeizkostenBerechnen();
}

std::vector<Heizkostenverteilung::Heizanteile> THeizkostDlg::HeizkostenVerteilen(int lauf)
{
    Dataset& o = m_haus.objekte();
    if (!Heizkostenverteilung::zeitraumGueltig(o.value(QStringLiteral("HKVON")).toDate(), o.value(QStringLiteral("HKBIS")).toDate())) {
        MsgDlg(Heizkostenverteilung::kMsgKeinZeitraum, MsgKind::Information);
        return {};
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    m_haus.bearbeiten();
    const char* const spalten[5] = {"BUSCHL1", "BUSCHL2", "WUSCHL1", "WUSCHL2", "KWUSCHL"};
    Heizkostenverteilung::Abrechnung a;
    for (int i = 0; i < 5; ++i) {
        a.schluessel[size_t(i)] = gewaehlterSchluessel(i);
        if (a.schluessel[size_t(i)].gewaehlt())
            o.setValue(QString::fromLatin1(spalten[i]), a.schluessel[size_t(i)].nr);
    }
    const double p = m_para9->isChecked() ? WWProzent : o.value(QStringLiteral("WWFEST")).toDouble();
    o.setValue(QStringLiteral("HEIZWARMWPROZ"), Money::Round2(p));
    o.post();

    auto zahlWert = [&](const char* spalte) { return o.value(QString::fromLatin1(spalte)).toDouble(); };
    a.kosten = Heizkostenverteilung::kostenanteile(zahlWert("GESHEIZK"), zahlWert("BUSCHLPROZ1"), zahlWert("BUSCHLPROZ2"),
                                                   zahlWert("WUSCHLPROZ1"), zahlWert("WUSCHLPROZ2"), Warmwasserkosten, WWZusatzkosten,
                                                   Kaltwasserkosten);
    GrundanteilHeizung = a.kosten.grundanteilHeizung;
    VerbrauchsanteilHeizung = a.kosten.verbrauchsanteilHeizung;
    GrundanteilWarmwasser = a.kosten.grundanteilWarmwasser;
    VerbrauchsanteilWarmwasser = a.kosten.verbrauchsanteilWarmwasser;
    KaltwasserGesamt = a.kosten.kaltwasserGesamt;
    a.onr = m_haus.onr();
    a.von = o.value(QStringLiteral("HKVON")).toDate();
    a.bis = o.value(QStringLiteral("HKBIS")).toDate();
    a.bewohnerseite = Bewohnerseite;
    a.lauf = lauf;
    return Heizkostenverteilung::HeizkostenVerteilen(m_db, a);
}

double THeizkostDlg::HeizflaecheErmitteln(int onr)
{
    return Heizkostenverteilung::HeizflaecheErmitteln(m_db, onr, Bewohnerseite,
                                                      {m_schluessel[0]->currentIndex(), m_schluessel[0]->currentText()},
                                                      {m_schluessel[1]->currentIndex(), m_schluessel[1]->currentText()});
}

// ---- Consumption analysis ------------------------------------------------------------------

int THeizkostDlg::verbrauchsanalyseMethode() const
{
    switch (methode()) {
    case Heizkostenrechnung::Methode::Para9:
        return m_fernwaerme->isChecked() ? Verbrauchsanalyse::MitHeizwertFernwaerme : Verbrauchsanalyse::MitHeizwert;
    case Heizkostenrechnung::Methode::Prozent:
        return Verbrauchsanalyse::Prozentual;
    case Heizkostenrechnung::Methode::Energie:
        break;
    }
    return Verbrauchsanalyse::Direkt;
}

QString THeizkostDlg::brennstoffEinheitText() const
{
    return m_einheit->currentText();
}

QString THeizkostDlg::brennstoffText() const
{
    return m_brennstoff->currentText();
}

void THeizkostDlg::cxButtonVerbrauchsanalyseDatenClick()
{
    if (MsgDlg(Verbrauchsanalyse::kMsgSpeichernHinweis, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const int onr = m_haus.onr();
    // The period's figures are read from the house row: the window's entries go there first.
    bool gelesen = false;
    Verbrauchsanalyse::Hauszeile z;
    bool bestehend = false;
    Verbrauchsanalyse::Wohnungsvorgabe w;
    Fensterteile::ausfuehren(this, [&] {
        if (m_haus.objekte().isEditing())
            m_haus.objekte().post();
        const IniFile ini(TVars::DomvIniFileName());
        z = Verbrauchsanalyse::ausHeizkostenabrechnung(m_db, ini, onr, verbrauchsanalyseMethode(), brennstoffEinheitText(), brennstoffText(),
                                                      HeizflaecheErmitteln(onr), bestehend, w);
        gelesen = true;
    });
    if (gelesen) {
        TVerbrAnalyseGesDataDlg dlg(m_db, this);
        dlg.MitWohnungen = true;
        dlg.ObjektNr = onr;
        dlg.Bewohnerseite = Bewohnerseite;
        dlg.HeizkostenGesamt = w.heizkostenGesamt;
        dlg.WarmwasserkostenGesamt = w.warmwasserkostenGesamt;
        dlg.setZeile(z, bestehend);
        dlg.exec();
    }
    m_haus.bearbeiten();
}

void THeizkostDlg::cxButtonVerbrauchsanalyseClick()
{
    TVerbrauchsanalyseForm f(m_db, *this, this);
    f.AnalyseObjekt = m_haus.onr();
    f.exec();
}

// ---- Printing the settlement per account ----------------------------------------------------

THeizkostDlg* THeizkostDlg::druckendesFenster()
{
    return g_druckend;
}

Heizkostendruck::Komponenten THeizkostDlg::druckKomponenten()
{
    Heizkostendruck::Komponenten k;
    Dataset& o = m_haus.objekte();
    const bool zeile = o.isOpen() && !o.isEmpty();
    auto wert = [&](const char* spalte) { return zeile ? o.value(QString::fromLatin1(spalte)) : QVariant(); };
    k.fernwaerme = m_fernwaerme->isChecked();
    k.ohneTank = m_ohneTank->isChecked();
    k.mitTank = m_mitTank->isChecked();
    k.brennstoff = m_brennstoff->currentText();
    k.einheitText = m_einheit->currentText();
    k.einheit = Einheit;
    k.mal111 = m_mal111->isChecked();
    k.mwstAusweisen = m_mwstAusweisen->isChecked();
    k.para9 = m_para9->isChecked();
    k.warmWassVerbr = wert("WARMWASSVERBR").toDouble();
    k.warmWassTemp = wert("WARMWASSTEMP").toDouble();
    k.heizwert = wert("HEIZWERT").toDouble();
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("WWEinheiten")))
        k.wwEinheitenText = e->text();
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("RestWert"))) {
        k.restWertText = e->text();
        k.restWert = zahl(e);
    }
    k.kaltwasserkosten = Kaltwasserkosten;
    if (auto* l = findChild<QLabel*>(QStringLiteral("KaltWasserLabel")))
        k.kaltwasserText = l->text();
    k.netto = NettoBetrag;
    k.ustProzent = UstProzent;
    k.geldsymbol = Vars->Geldsymbol;
    k.nachkommastellen = Vars->AbrNachkommastellen;
    const char* const spalten[5] = {"BUSCHL1", "BUSCHL2", "WUSCHL1", "WUSCHL2", "KWUSCHL"};
    for (int i = 0; i < 5; ++i) {
        Heizkostendruck::Schluessel& s = k.schluessel[size_t(i)];
        s.nr = wert(spalten[i]).toInt();
        if (s.nr < 1 || s.nr > 99)
            continue;
        const TUmlageschluessel& u = Vars->Schluessel[size_t(s.nr)];
        s.name = u.Bezeichnung;
        s.einheit = u.Einheit;
        s.gesamt = u.Gesamt;
    }
    return k;
}

void THeizkostDlg::btnDruckHKAbrClick()
{
    Dataset& o = m_haus.objekte();
    if (!o.isOpen() || o.isEmpty())
        return;
    const QDate von = o.value(QStringLiteral("HKVON")).toDate(), bis = o.value(QStringLiteral("HKBIS")).toDate();
    if (!Heizkostenverteilung::zeitraumGueltig(von, bis)) {
        MsgDlg(Heizkostenverteilung::kMsgKeinZeitraum, MsgKind::Information);
        return;
    }
    HeizkostenAnlage = false;
    Vars->AbrAuswArt = 10;
    // The fuel's net joins NettoBetrag only for the print; a VAT text that is no
    // number is said before anything is computed.
    const double nettoVorher = NettoBetrag;
    const auto nettoZurueck = qScopeGuard([this, nettoVorher] { NettoBetrag = nettoVorher; });
    if (m_mwstAusweisen->isChecked() && !NettoBerechnen(true))
        return;

    const Heizkostenberichte::Abrechnungsdialog dlg(m_db, this, von, bis);

    // The window's entries are saved with the house row before the run reads it.
    bool gespeichert = false;
    Fensterteile::ausfuehren(this, [&] {
        if (o.isEditing())
            o.post();
        o.close();
        gespeichert = true;
    });
    if (!gespeichert)
        return;
    dlg->AbrTitel = windowTitle();
    if (abrechnungsdialogVorbereiten)
        abrechnungsdialogVorbereiten(*dlg);

    bool bestaetigt = false;
    Fensterteile::ausfuehren(this, [&] { bestaetigt = dlg && dlg->RunSettlement(); });
    Fensterteile::ausfuehren(this, [this] { m_haus.neuOeffnen(); });
    if (!bestaetigt || !dlg)
        return;

    // From here on the run's shares exist: they are removed again however the print ends.
    const int lauf = dlg->LaufNr;
    const auto laufEntfernen = qScopeGuard([this, lauf] {
        Fensterteile::ausfuehren(this, [this, lauf] {
            UnitOfWork uow(m_db);
            m_db.execute(QStringLiteral("delete from abranteile where ID=:PID"), {{QStringLiteral("PID"), lauf}});
            uow.commit();
            if (!m_haus.objekte().isOpen())
                m_haus.neuOeffnen();
            m_haus.bearbeiten();
        });
    });

    bool verteilt = false;
    Fensterteile::ausfuehren(this, [&] {
        UnitOfWork uow(m_db);
        HeizkostenVerteilen(lauf);
        uow.commit();
        verteilt = true;
    });
    if (!verteilt)
        return;

    std::array<int, 5> schluessel{};
    const char* const spalten[5] = {"BUSCHL1", "BUSCHL2", "WUSCHL1", "WUSCHL2", "KWUSCHL"};
    for (int i = 0; i < 5; ++i)
        schluessel[size_t(i)] = o.value(QString::fromLatin1(spalten[i])).toInt();
    QStringList anteilSpalten = Heizkostendruck::anteilSpalten(schluessel);
    for (int k : schluessel)
        if (k < 0 || k > 99)
            anteilSpalten << QStringLiteral("S0");
    if (anteilSpalten.contains(QStringLiteral("S0"))) {
        MsgDlg(Heizkostendruck::kMsgUngueltigeSchluessel, MsgKind::Information);
        return;
    }

    bool bereit = false;
    Fensterteile::ausfuehren(this, [&] {
        Druck d;
        d.auswahl.onr = m_haus.onr();
        d.auswahl.bewohnerseite = Bewohnerseite;
        d.auswahl.lauf = lauf;
        d.auswahl.spalten = anteilSpalten;
        d.komponenten = druckKomponenten();
        d.zeilen = std::make_shared<report::ReportRows>(Heizkostendruck::druckdaten(m_db, d.auswahl));
        d.haus = std::make_shared<report::ReportRows>(Heizkostendruck::hauszeile(m_db, m_haus.onr()));
        d.texte = report::Berichtstexte;
        d.texte.BerichtTitel = windowTitle();
        d.texte.BerichtHaus = Vars->AktHausText;
        d.texte.BerichtZeitraum = von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ") + bis.toString(QStringLiteral("dd.MM.yyyy"));
        m_druck = std::move(d);
        bereit = true;
    });
    if (!bereit)
        return;
    const auto druckEnde = qScopeGuard([this] {
        m_druck.reset();
        g_druckend = nullptr;
    });
    g_druckend = this;
    report::Berichtstexte = m_druck->texte;
    Fensterteile::ausfuehren(this, [&] { dlg->EMailFaxDruckenZeigen(Heizkostendruck::kBerichtTyp); });
}

report::ReportBinder THeizkostDlg::druckBinder(std::shared_ptr<report::ReportRows> zeilen) const
{
    return Heizkostendruck::binder(std::move(zeilen), m_druck ? m_druck->haus : nullptr,
                                   m_druck ? m_druck->komponenten : Heizkostendruck::Komponenten{});
}

QVariantMap THeizkostDlg::HeizkostenErgebnis(int knr)
{
    if (!m_druck)
        return {};
    Heizkostendruck::Auswahl a = m_druck->auswahl;
    a.knr = knr;
    return Heizkostendruck::ergebnis(Heizkostendruck::druckdaten(m_db, a), knr);
}

report::ReportDocument THeizkostDlg::HeizkostenDokument(int layoutNr, int knr)
{
    if (!m_druck)
        throw std::runtime_error("Es wird gerade keine Heizkostenabrechnung gedruckt.");
    QByteArray layout;
    if (Main_DM && Main_DM->berichte().isConnected() && layoutNr > 0)
        layout = report::ReportStore(Main_DM->berichte()).layoutText(layoutNr);
    if (layout.isEmpty())
        throw std::runtime_error("Bitte zuerst \"Bericht auswählen\" klicken.");
    // Read again for the account: a co-owner's own settlement names him.
    Heizkostendruck::Auswahl a = m_druck->auswahl;
    a.knr = knr;
    auto zeilen = std::make_shared<report::ReportRows>(Heizkostendruck::druckdaten(m_db, a));
    if (zeilen->rowCount() == 0)
        throw std::runtime_error(
            (QStringLiteral("Für das Konto ") + TVars::KNRToStr(knr) + QStringLiteral(" liegt keine Heizkostenabrechnung vor.")).toStdString());
    return report::prepareReport(layout, druckBinder(zeilen), m_druck->texte, aktuelleBerichtsumgebung());
}

bool THeizkostDlg::BerichtWaehlen(int& layoutNr, QString& name)
{
    if (!m_druck)
        return false;
    report::Berichtstexte = m_druck->texte;
    return Heizkostenberichte::berichtWaehlen(this, Heizkostendruck::kBerichtTyp, druckBinder(m_druck->zeilen), layoutNr, name);
}

void THeizkostDlg::ReportVorschau(int layoutNr)
{
    if (!m_druck)
        return;
    report::Berichtstexte = m_druck->texte;
    Heizkostenberichte::vorschauZeigen(layoutNr, druckBinder(m_druck->zeilen), m_druck->texte, QStringLiteral("HeizkostenVorschau"));
}

}
