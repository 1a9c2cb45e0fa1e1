#include "receivables/ui/TNKGUTNzDlg.h"

#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace domv {

namespace {

using G = GuthabenNachzahlungen;

QString geldText(double wert)
{
    return formatFloat(QStringLiteral("#,##0.00 "), wert) + (Vars ? Vars->Geldsymbol : QString());
}

// A failed posting command has undone all of its work.
void fehlerMelden(const QString& was, const QString& text)
{
    TaskMsgDlg(QStringLiteral("Ein Fehler ist aufgetreten."), was + QStringLiteral(" wurden nicht sollgestellt; es wurde nichts gespeichert.\r\r") + text,
               TaskOK, MsgKind::Error, QStringLiteral("Informationen"));
}

const QString kNZText = QStringLiteral("Nachz. aus Abr.");
const QString kGHText = QStringLiteral("Guth. aus Abr.");

}

TNKGUTNzDlg::TNKGUTNzDlg(Database& db, TDM_2& dm2, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_dm2(dm2)
    , m_regeln(db, *Vars)
{
    buildUi();
    TVars::ApplyVistaLook(this);
}

void TNKGUTNzDlg::Befehl(QWidget* parent, const CommandCall& call, bool kostenInklRuecklagen)
{
    if (!Main_DM || !DM_2 || !Vars)
        return;
    TNKGUTNzDlg dlg(Main_DM->mainDatabase, *DM_2, parent);
    dlg.HausNr = call.onr > 0 ? call.onr : Vars->AktONR;
    dlg.KostenInklRuecklagen = kostenInklRuecklagen;
    dlg.Execute();
}

TNKGUTNzDlg::~TNKGUTNzDlg()
{
    schliessen();
}

QWidget* TNKGUTNzDlg::seite(bool guthaben)
{
    const int i = guthaben ? 1 : 0;
    auto* w = new QWidget(m_seiten);
    w->setObjectName(guthaben ? QStringLiteral("cxTabSheetGuthaben") : QStringLiteral("cxTabSheetNachzahlungen"));
    Dataset& ds = guthaben ? m_dm2.NKGuthIBDataSet : m_dm2.NKNachzIBDataSet;
    m_grid[size_t(i)] = Fensterteile::grid(w, guthaben ? QStringLiteral("cxGridGuthaben") : QStringLiteral("cxGridNachzahlungen"), ds);
    Fensterteile::zeileVerbinden(m_grid[size_t(i)], ds);
    m_zeitraum[size_t(i)] = new QLabel(w);
    m_zeitraum[size_t(i)]->setObjectName(guthaben ? QStringLiteral("LabelAbrGuth") : QStringLiteral("LabelAbrNachz"));
    m_datum[size_t(i)] = new QDateEdit(w);
    m_datum[size_t(i)]->setObjectName(guthaben ? QStringLiteral("cxDateEdit2") : QStringLiteral("cxDateEdit1"));
    m_datum[size_t(i)]->setCalendarPopup(true);
    m_datum[size_t(i)]->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum[size_t(i)]->installEventFilter(this);
    m_text[size_t(i)] = new QLineEdit(w);
    m_text[size_t(i)]->setObjectName(guthaben ? QStringLiteral("GuthTextEnterEdit") : QStringLiteral("NZTextEnterEdit"));
    m_text[size_t(i)]->setMaxLength(50);
    m_nachz[size_t(i)] = new QLabel(w);
    m_nachz[size_t(i)]->setObjectName(guthaben ? QStringLiteral("NachzLabel2") : QStringLiteral("NachzLabel1"));
    m_guth[size_t(i)] = new QLabel(w);
    m_guth[size_t(i)]->setObjectName(guthaben ? QStringLiteral("GuthLabel2") : QStringLiteral("GuthLabel1"));
    m_gesamt[size_t(i)] = new QLabel(w);
    m_gesamt[size_t(i)]->setObjectName(guthaben ? QStringLiteral("GesamtLabel2") : QStringLiteral("GesamtLabel1"));
    for (QLabel* l : {m_nachz[size_t(i)], m_guth[size_t(i)], m_gesamt[size_t(i)]})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* soll = new QPushButton(guthaben ? QStringLiteral("&Guthaben sollstellen und Überweisungen erzeugen")
                                          : QStringLiteral("&Nachzahlungen sollstellen und Lastschriften erzeugen"),
                                 w);
    soll->setObjectName(guthaben ? QStringLiteral("UebButton") : QStringLiteral("SollBitBtn"));
    soll->setMenu(sollMenue(guthaben));
    auto* loeschen = new QPushButton(guthaben ? QStringLiteral("Löschen") : QStringLiteral("L&öschen"), w);
    loeschen->setObjectName(guthaben ? QStringLiteral("DelGSButton") : QStringLiteral("NDelSButton"));
    loeschen->setMenu(loeschMenue(guthaben));

    auto* kopf = new QGridLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Datum:"), w), 0, 0);
    kopf->addWidget(m_datum[size_t(i)], 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Sollstellung-Text:"), w), 0, 2);
    kopf->addWidget(m_text[size_t(i)], 0, 3);
    kopf->addWidget(soll, 1, 0, 1, 3);
    kopf->addWidget(loeschen, 1, 3, Qt::AlignLeft);
    kopf->setColumnStretch(3, 1);
    auto* summen = new QGridLayout;
    summen->addWidget(new QLabel(QStringLiteral("Nachzahlungen:"), w), 0, 0);
    summen->addWidget(m_nachz[size_t(i)], 0, 1);
    summen->addWidget(new QLabel(QStringLiteral("Guthaben:"), w), 1, 0);
    summen->addWidget(m_guth[size_t(i)], 1, 1);
    summen->addWidget(new QLabel(QStringLiteral("Gesamt:"), w), 2, 0);
    summen->addWidget(m_gesamt[size_t(i)], 2, 1);
    summen->setColumnStretch(2, 1);
    auto* v = new QVBoxLayout(w);
    v->addLayout(kopf);
    v->addWidget(m_zeitraum[size_t(i)]);
    v->addWidget(m_grid[size_t(i)], 1);
    v->addLayout(summen);
    return w;
}

QMenu* TNKGUTNzDlg::sollMenue(bool guthaben)
{
    auto* m = new QMenu(this);
    const int bisSoll = guthaben ? 5 : 2;
    const std::tuple<const char*, int, int> eintraege[] = {
        {"Nicht Sollgestellte", -1, 0}, {"Sollgestellte", 1, bisSoll}, {"Alle", -1, bisSoll}};
    for (const auto& [text, von, bis] : eintraege) {
        QAction* a = m->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, Fensterteile::geschuetzt(this, [this, guthaben, v = von, b = bis] {
                    if (guthaben)
                        GuthabenSollstellen(v, b);
                    else
                        NachzahlungenSollstellen(v, b);
                }));
    }
    return m;
}

QMenu* TNKGUTNzDlg::loeschMenue(bool guthaben)
{
    using L = G::Loeschen;
    auto* m = new QMenu(this);
    const std::pair<const char*, L> eintraege[] = {{"Markierte Auswahl", L::Markierte}, {"Nicht Sollgestellte", L::NichtSollgestellte},
                                                   {"Sollgestellte", L::Sollgestellte},   {"Bewohner", L::Bewohner},
                                                   {"Eigentümer", L::Eigentuemer},        {"Alle", L::Alle}};
    for (const auto& [text, was] : eintraege) {
        QAction* a = m->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, Fensterteile::geschuetzt(this, [this, guthaben, w = was] { Loeschen(guthaben, w); }));
    }
    return m;
}

void TNKGUTNzDlg::buildUi()
{
    setObjectName(QStringLiteral("NKGUTNzDlg"));
    setWindowTitle(QStringLiteral("Nachzahlungen/Guthaben"));
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(360);
    m_haus->installEventFilter(this);
    m_hausSuche = new QToolButton(this);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    m_hausSuche->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    m_hausSuche->setText(QStringLiteral("…"));
    m_istvz = new QCheckBox(this);
    m_istvz->setObjectName(QStringLiteral("cbAbrISTVZ"));
    m_istvz->hide();

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));
    m_seiten->addTab(seite(false), QStringLiteral("Nachzahlungen"));
    m_seiten->addTab(seite(true), QStringLiteral("Guthaben"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("dxStatusBar1"));

    auto* bar = new QHBoxLayout;
    m_zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m_drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    auto* hausZeile = new QHBoxLayout;
    hausZeile->addWidget(new QLabel(QStringLiteral("Haus:"), this));
    hausZeile->addWidget(m_haus);
    hausZeile->addWidget(m_hausSuche);
    hausZeile->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(bar);
    l->addLayout(hausZeile);
    l->addWidget(m_istvz);
    l->addWidget(m_seiten, 1);
    l->addWidget(m_status);
    setMinimumSize(990, 720);
    setMaximumSize(2048, 2048);

    auto g = [this](auto fn) { return Fensterteile::geschuetzt(this, fn); };
    connect(m_haus, &QComboBox::currentIndexChanged, this, g([this] { HausCBoxChange(); }));
    connect(m_hausSuche, &QToolButton::clicked, this, g([this] { TVars::HausComboSelect(m_haus); }));
    for (int i = 0; i < 2; ++i)
        connect(m_datum[size_t(i)], &QDateEdit::editingFinished, this, [this, i] {
            // The two posting dates stay equal.
            const QSignalBlocker b(m_datum[size_t(1 - i)]);
            m_datum[size_t(1 - i)]->setDate(m_datum[size_t(i)]->date());
        });
    connect(m_drucken, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(m_zurueck, &QPushButton::clicked, this, [this] { accept(); });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(60); });
}

bool TNKGUTNzDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TNKGUTNzDlg::Execute(bool nurDrucken)
{
    if (nurDrucken) {
        m_gezeigt = true;
        FormShow();
        PrintBtnClick();
        schliessen();
        return;
    }
    exec();
    schliessen();
}

void TNKGUTNzDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    Fensterteile::ausfuehren(this, [this] { FormShow(); });
}

void TNKGUTNzDlg::closeEvent(QCloseEvent* e)
{
    schliessen();
    QDialog::closeEvent(e);
}

void TNKGUTNzDlg::FormShow()
{
    TVars::LoadFormSize(QStringLiteral("NKGUTNzDlg"), this);
    if (HausNr <= 0 && Vars)
        HausNr = Vars->AktONR;
    for (QDateEdit* d : m_datum)
        d->setDate(QDate::currentDate());
    {
        const QSignalBlocker b(m_haus);
        int haus = HausNr;
        const int index = m_dm2.FillHausList(m_haeuser, haus, -1);
        m_haus->clear();
        for (const ListEntry& h : m_haeuser)
            m_haus->addItem(h.Text, h.Key);
        m_haus->setCurrentIndex(index);
    }
    const IniFile ini(TVars::DomvIniFileName());
    m_text[0]->setText(ini.readString(QStringLiteral("GUTNACH"), QStringLiteral("NZTEXT"), kNZText));
    m_text[1]->setText(ini.readString(QStringLiteral("GUTNACH"), QStringLiteral("GHTEXT"), kGHText));
    m_bsonst = m_db.scalar(QStringLiteral("select BSONST from OBJEKTE where ONR = :ONR"), {{QStringLiteral("ONR"), HausNr}}).toInt();
    istvzEinrichten();
    ListenLaden();
}

void TNKGUTNzDlg::istvzEinrichten()
{
    const IniFile ini(TVars::DomvIniFileName());
    m_istvz->setChecked(false);
    m_bkhk = ini.readInteger(QStringLiteral("ABRAUSW%1").arg(HausNr), QStringLiteral("BKHK"), 1);
    const bool angeboten = ini.readInteger(QStringLiteral("ABRAUSW"), QStringLiteral("ISTVZ%1").arg(HausNr), 1) == 1;
    const QString was = m_bsonst == 1 ? QStringLiteral("Hausgeld")
        : m_bkhk == 2                 ? QStringLiteral("Betriebskosten")
        : m_bkhk == 3                 ? QStringLiteral("Heizkosten")
                                      : QStringLiteral("Betriebs- und Heizkosten");
    m_istvz->setText(QStringLiteral("Abrechnung IST-VZ: OP für ") + was + QStringLiteral(" verrechnen, da als Guthaben/Nachzahlung sollgestellt"));
    m_istvz->setVisible(angeboten);
}

bool TNKGUTNzDlg::istvzGewaehlt() const
{
    return m_istvz->isVisibleTo(this) && m_istvz->isChecked();
}

void TNKGUTNzDlg::HausCBoxChange()
{
    HausNr = TVars::HausNrAusText(m_haus->currentText());
    m_bsonst = m_db.scalar(QStringLiteral("select BSONST from OBJEKTE where ONR = :ONR"), {{QStringLiteral("ONR"), HausNr}}).toInt();
    if (Vars)
        Vars->LoadVZArten(HausNr, m_db);
    istvzEinrichten();
    ListenLaden();
}

void TNKGUTNzDlg::ListenLaden()
{
    for (Dataset* ds : {&m_dm2.NKNachzIBDataSet, &m_dm2.NKGuthIBDataSet}) {
        ds->close();
        ds->setParam(QStringLiteral("IONR"), HausNr);
        ds->setDisplayFormat(QStringLiteral("GESERG"), QStringLiteral("#,##0.00 ") + (Vars ? Vars->Geldsymbol : QString()));
        ds->open();
        ds->fetchAll();
    }
    const Fensterteile::Spalten spalten[2] = {
        {{QStringLiteral("KNRSTR"), QStringLiteral("Konto")}, {QStringLiteral("KBEZ"), QStringLiteral("Name")},
         {QStringLiteral("ABRVON"), QStringLiteral("Von")}, {QStringLiteral("ABRBIS"), QStringLiteral("Bis")},
         {QStringLiteral("GESERG"), QStringLiteral("Nachzahlung")}, {QStringLiteral("STATUS"), QStringLiteral("Status")}},
        {{QStringLiteral("KNRSTR"), QStringLiteral("Konto")}, {QStringLiteral("KBEZ"), QStringLiteral("Name")},
         {QStringLiteral("ABRVON"), QStringLiteral("Von")}, {QStringLiteral("ABRBIS"), QStringLiteral("Bis")},
         {QStringLiteral("GESERG"), QStringLiteral("Guthaben")}, {QStringLiteral("STATUS"), QStringLiteral("Status")}}};
    for (int i = 0; i < 2; ++i) {
        Fensterteile::spaltenSetzen(m_grid[size_t(i)], i == 0 ? m_dm2.NKNachzIBDataSet : m_dm2.NKGuthIBDataSet, spalten[i]);
        m_grid[size_t(i)]->resizeColumnsToContents();
    }
    SummenAnzeigen();
    const int n = m_dm2.NKNachzIBDataSet.recordCount(), g = m_dm2.NKGuthIBDataSet.recordCount();
    m_status->setText(QStringLiteral(" Nachzahlungen: %1     Guthaben: %2").arg(n).arg(g));
    Query q(m_db, QStringLiteral("select min(ABRVON), max(ABRBIS) from NKGUTNA where ONR = :ONR"));
    q.bind(QStringLiteral("ONR"), HausNr);
    q.exec();
    QString zeitraum;
    if (q.next() && !q.value(0).isNull())
        zeitraum = QStringLiteral("Abrechnung vom ") + q.value(0).toDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
            + q.value(1).toDate().toString(QStringLiteral("dd.MM.yyyy"));
    q.close();
    if (n == 0 && g == 0) {
        MsgDlg(QStringLiteral("Für das ausgewählte Haus wurde keine Abrechnung durchgeführt. Es sind keine Guthaben/Nachzahlungen "
                              "vorhanden."),
               MsgKind::Information);
        return;
    }
    m_zeitraum[0]->setText(n > 0 ? zeitraum : QString());
    m_zeitraum[1]->setText(g > 0 ? zeitraum : QString());
}

void TNKGUTNzDlg::SummenAnzeigen()
{
    const G::Summen s = G::summen(m_db, HausNr);
    for (int i = 0; i < 2; ++i) {
        m_nachz[size_t(i)]->setText(geldText(s.nachzahlungen));
        m_guth[size_t(i)]->setText(geldText(s.guthaben));
        m_gesamt[size_t(i)]->setText(geldText(s.gesamt));
    }
}

bool TNKGUTNzDlg::istvzHinweis()
{
    if (!istvzGewaehlt())
        return true;
    return MsgDlg(QStringLiteral("Hinweis: Sie haben \"Abrechnung IST-VZ: OP für Nebenkosten/Hausgeld verrechnen, da als "
                                 "Guthaben/Nachzahlung sollgestellt\" angeklickt.\r\rOffene BK/HK/HG werden automatisch verrechnet "
                                 "(Nullstellung)!\r\rSie sollten die Nachzahlungen/Guthaben erst in die Sollstellung übernehmen, "
                                 "wenn die Abrechnung bereits endgültig erstellt wurde. Fortfahren?"),
                  MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        == mrYes;
}

GuthabenNachzahlungen::Auftrag TNKGUTNzDlg::auftrag(bool guthaben, int von, int bis) const
{
    G::Auftrag a;
    a.von = von;
    a.bis = bis;
    a.datum = m_datum[guthaben ? 1 : 0]->date();
    a.text = m_text[guthaben ? 1 : 0]->text().trimmed();
    a.istvz = istvzGewaehlt();
    a.bkhk = m_bkhk;
    return a;
}

bool TNKGUTNzDlg::sollstellen(const QString& was, const std::function<void()>& buchen)
{
    try {
        buchen();
    } catch (const DbError& f) {
        fehlerMelden(was, f.isLockConflict() ? kMsgDatensatzGesperrt : f.message());
        ListenLaden();
        return false;
    } catch (const std::exception& f) {
        fehlerMelden(was, QString::fromStdString(f.what()));
        ListenLaden();
        return false;
    }
    ListenLaden();
    return true;
}

void TNKGUTNzDlg::NachzahlungenSollstellen(int von, int bis)
{
    Dataset& ds = m_dm2.NKNachzIBDataSet;
    if (!ds.isOpen() || ds.isEmpty()) {
        MsgDlg(G::kMsgNachzLeer, MsgKind::Information);
        return;
    }
    const int aktStatus = ds.value(QStringLiteral("STATUS")).toInt();
    if (bis > 0 && aktStatus > 0
        && MsgDlg(G::kFrageErneutNachz, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    if (MsgDlg(QStringLiteral("Warnung! Sie sollten die Nachzahlungen erst dann sollstellen, wenn Sie alle Kosten des "
                              "Wirtschaftsjahres erfaßt\rund die endgültige Abrechnung ausgedruckt haben. Nachzahlungen jetzt sollstellen?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
            != mrYes
        || !istvzHinweis())
        return;
    int anzahl = 0;
    if (!sollstellen(QStringLiteral("Die Nachzahlungen"),
                     [&] { anzahl = m_regeln.NachzahlungenSollstellen(HausNr, auftrag(false, von, bis)); }))
        return;
    MsgDlg(anzahl == 0 ? G::kMsgKeineNachz : G::erledigtNachz(anzahl), MsgKind::Information);
}

void TNKGUTNzDlg::GuthabenSollstellen(int von, int bis)
{
    Dataset& ds = m_dm2.NKGuthIBDataSet;
    if (!ds.isOpen() || ds.isEmpty()) {
        MsgDlg(G::kMsgGuthLeer, MsgKind::Information);
        return;
    }
    // Posting credits again would make a second item and a second payout order.
    if (G::bereitsGebucht(m_db, HausNr, true, von, bis)
        && MsgDlg(G::kFrageErneutGuth, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    if (MsgDlg(QStringLiteral("Warnung! Sie sollten die Guthaben erst dann sollstellen, wenn Sie alle Kosten des Wirtschaftsjahres "
                              "erfaßt und die endgültige Abrechnung ausgedruckt haben. Guthaben jetzt sollstellen?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
            != mrYes
        || !istvzHinweis())
        return;
    if (!sollstellen(QStringLiteral("Die Guthaben"), [&] { m_regeln.GuthabenSollstellen(HausNr, auftrag(true, von, bis)); }))
        return;
    MsgDlg(G::kErledigtGuth, MsgKind::Information);
}

void TNKGUTNzDlg::Loeschen(bool guthaben, G::Loeschen was)
{
    Dataset& ds = guthaben ? m_dm2.NKGuthIBDataSet : m_dm2.NKNachzIBDataSet;
    if (!ds.isOpen() || ds.isEmpty()) {
        MsgDlg(guthaben ? (was == G::Loeschen::Markierte ? QStringLiteral("Die Liste Guthaben ist leer.") : G::kMsgGuthLeer)
                        : G::kMsgNachzLeer,
               MsgKind::Information);
        return;
    }
    const QString name = ds.value(QStringLiteral("KBEZ")).toString().trimmed();
    if (MsgDlg(G::loeschenFrage(was, guthaben, name), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    G::loeschen(m_db, HausNr, guthaben, was, ds.value(QStringLiteral("KNR")).toInt());
    ListenLaden();
}

void TNKGUTNzDlg::PrintBtnClick()
{
    // The arrears list holds all rows of the house while the print is prepared.
    Dataset& ds = m_dm2.NKNachzIBDataSet;
    struct Zurueck {
        Dataset& ds;
        QTableView* grid;
        QString sql;
        bool offen;
        ~Zurueck()
        {
            ds.close();
            ds.setSelectSql(sql);
            if (offen) {
                ds.open();
                ds.fetchAll();
            }
            grid->show();
        }
    } zurueck{ds, m_grid[0], ds.selectSql(), ds.isOpen()};
    m_grid[0]->hide();
    ds.close();
    ds.setSelectSql(QStringLiteral("select *  from NKGUTNA where ONR =:IONR order by KNR"));
    ds.setParam(QStringLiteral("IONR"), HausNr);
    ds.open();
    ds.fetchAll();
    const QStringList felder{QStringLiteral("KNRSTR"), QStringLiteral("KBEZ"), QStringLiteral("ABRVON"), QStringLiteral("ABRBIS"),
                             QStringLiteral("KOSTEN"), QStringLiteral("VZ"),     QStringLiteral("GESERG")};
    auto zeilen = std::make_shared<report::ReportRows>(felder + QStringList{QStringLiteral("STATUSTEXT")});
    for (int r = 0; r < ds.recordCount(); ++r) {
        QVariantList z;
        for (const QString& f : felder)
            z << (f == QLatin1String("KNRSTR") || f == QLatin1String("KBEZ") ? QVariant(ds.value(r, f).toString().trimmed()) : ds.value(r, f));
        z << ds.text(r, QStringLiteral("STATUS"));
        zeilen->append(z);
    }
    const G::Summen s = G::summen(m_db, HausNr);
    const QString haus = m_haus->currentText();
    const QString zeitraum = m_zeitraum[0]->text().isEmpty() ? m_zeitraum[1]->text() : m_zeitraum[0]->text();
    const QString kosten = KostenInklRuecklagen ? QStringLiteral("Kosten (inkl. Rückl.)") : QStringLiteral("Kosten");
    report::Berichtstexte.BerichtTitel = QStringLiteral("Nachzahlungen/Guthaben");
    report::Berichtstexte.BerichtHaus = haus;
    const auto drucken = berichtDrucken ? berichtDrucken
                                        : [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    drucken(QStringLiteral("TNKGutNzDlg"), [zeilen, haus, zeitraum, kosten, s](report::Report& r) {
        r.setDataSource(QStringLiteral("NKGUTNA"), zeilen.get());
        const std::pair<const char*, QString> texte[] = {{"Haus", haus},
                                                         {"Zeitraum", zeitraum},
                                                         {"lblKOSTEN", kosten},
                                                         {"SummeNachz", geldText(s.nachzahlungen)},
                                                         {"SummeGuth", geldText(s.guthaben)},
                                                         {"SummeGesamt", geldText(s.gesamt)}};
        for (const auto& [name, text] : texte)
            if (report::ReportElement* e = r.layout().element(QLatin1String(name)))
                e->text = text;
    });
}

void TNKGUTNzDlg::schliessen()
{
    if (m_geschlossen || !m_gezeigt)
        return;
    m_geschlossen = true;
    TVars::SaveFormPos(QStringLiteral("NKGUTNzDlg"), this);
    m_dm2.NKNachzIBDataSet.close();
    m_dm2.NKGuthIBDataSet.close();
    IniFile ini(TVars::DomvIniFileName());
    ini.writeString(QStringLiteral("GUTNACH"), QStringLiteral("NZTEXT"), m_text[0]->text());
    ini.writeString(QStringLiteral("GUTNACH"), QStringLiteral("GHTEXT"), m_text[1]->text());
}

}
