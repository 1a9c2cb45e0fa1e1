#include "masterdata/ui/TLiefListDlg.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/GridSetupMenu.h"
#include "masterdata/Kontakte.h"
#include "masterdata/Kreditoren.h"
#include "masterdata/Listendruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"
#include "masterdata/ui/TLiefEdDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kZurueck = QStringLiteral("&Zurück");
const QString kAuswahl = QStringLiteral("&Auswahl");
const QString kAlleKategorien = QStringLiteral("Alle Kategorien");
const QString kAlleHaeuser = QStringLiteral("Alle Häuser");

// One card of the card view: the contact's lines under their captions.
class Karteikarte : public QStyledItemDelegate {
public:
    explicit Karteikarte(Dataset& ds, QObject* parent) : QStyledItemDelegate(parent), m_ds(ds) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(300, option.fontMetrics.height() * 11 + 16);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int r = index.row();
        const auto t = [&](const char* f) { return m_ds.value(r, QString::fromLatin1(f)).toString().trimmed(); };
        const QList<QPair<QString, QString>> zeilen = {
            {QStringLiteral("Name"), t("NAME")},
            {QStringLiteral("Vorname"), t("VORNAME")},
            {QStringLiteral("Zusatz"), t("ZUSATZ")},
            {QStringLiteral("Ansprech"), t("ANSPRECH")},
            {QStringLiteral("Kategorie"), t("BRANCHE")},
            {QStringLiteral("Strasse"), t("STRASSE")},
            {QStringLiteral("Ort"), (t("PLZ") + u' ' + t("ORT")).trimmed()},
            {QStringLiteral("Tel. (p)"), t("TEL1")},
            {QStringLiteral("Tel. (d)"), t("TEL2")},
            {QStringLiteral("Handy"), t("MOBIL")},
            {QStringLiteral("Fax"), t("FAX")},
            {QStringLiteral("EMail"), t("EMAIL")},
        };
        p->save();
        const QRect karte = option.rect.adjusted(4, 4, -4, -4);
        const bool markiert = option.state & QStyle::State_Selected;
        p->setPen(option.palette.color(QPalette::Mid));
        p->setBrush(markiert ? option.palette.color(QPalette::Highlight).lighter(170) : option.palette.color(QPalette::Base));
        p->drawRoundedRect(karte, 4, 4);
        const int h = option.fontMetrics.height() - 1;
        int y = karte.top() + 4;
        for (const auto& [titel, wert] : zeilen) {
            QFont f = option.font;
            f.setBold(true);
            p->setFont(f);
            p->setPen(option.palette.color(QPalette::Text));
            p->drawText(QRect(karte.left() + 6, y, 80, h), Qt::AlignLeft | Qt::AlignVCenter, titel + u':');
            p->setFont(option.font);
            p->drawText(QRect(karte.left() + 90, y, karte.width() - 96, h), Qt::AlignLeft | Qt::AlignVCenter,
                        option.fontMetrics.elidedText(wert, Qt::ElideRight, karte.width() - 96));
            y += h;
        }
        p->restore();
    }

private:
    Dataset& m_ds;
};

QString iniDatei()
{
    return TVars::DomvIniFileName();
}
}

TLiefListDlg::TLiefListDlg(Dataset& kontakte, QWidget* parent)
    : QDialog(parent)
    , m_ds(kontakte)
    , m_db(kontakte.database())
{
    setObjectName(QStringLiteral("LiefListDlg"));
    connect(&m_ds, &Dataset::fetchFinished, this, [this] { anzahlZeigen(); });
    setWindowTitle(QStringLiteral("Kontakte"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // Ribbon "Bearbeiten".
    const Fensterteile::Ribbon ribbon = Fensterteile::ribbon(this);
    QWidget* seite = ribbon.seite;
    QGroupBox* funktion = Fensterteile::ribbonGruppe(QStringLiteral("Funktion"), seite, QStringLiteral("dxRibbonGroupFunktion"));
    m_ok = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("OKBtn"), kZurueck, QKeySequence(QStringLiteral("Ctrl+Z")));
    m_ok->setToolTip(QStringLiteral("Fenster schließen, zum Haupfenster zurückkehren (Strg-Z oder Alt-F4)"));
    m_abbruch = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_drucken = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("DruckenBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    m_drucken->setToolTip(QStringLiteral("Liste drucken"));
    m_gruppeKontakt = Fensterteile::ribbonGruppe(QStringLiteral("Kontakt"), seite, QStringLiteral("dxRibbonGroupKontakt"));
    m_neu = Fensterteile::ribbonKnopf(m_gruppeKontakt, this, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    m_neu->setToolTip(QStringLiteral("Eine neue Adresse eingeben"));
    m_bearbeiten = Fensterteile::ribbonKnopf(m_gruppeKontakt, this, QStringLiteral("BearbeitenBtn"), QStringLiteral("&Bearbeiten"),
                                           QKeySequence(QStringLiteral("Ctrl+B")));
    m_bearbeiten->setToolTip(QStringLiteral("Eine Adresse bearbeiten"));
    m_loeschen = Fensterteile::ribbonKnopf(m_gruppeKontakt, this, QStringLiteral("LoeschenBtn"), QStringLiteral("&Löschen"),
                                         QKeySequence(QStringLiteral("Ctrl+L")));
    m_loeschen->setToolTip(QStringLiteral("Eine Adresse löschen"));
    QGroupBox* kommunikation = Fensterteile::ribbonGruppe(QStringLiteral("Kommunikation"), seite, QStringLiteral("dxRibbonGroupKommunikation"));
    m_serienbrief = Fensterteile::ribbonKnopf(kommunikation, this, QStringLiteral("SerienbriefBtn"), QStringLiteral("&Serienbrief"),
                                            QKeySequence(QStringLiteral("Ctrl+S")));
    m_fax = Fensterteile::ribbonKnopf(kommunikation, this, QStringLiteral("FaxBtn"), QStringLiteral("&Fax"), QKeySequence(QStringLiteral("Ctrl+F")));
    m_kontakt = Fensterteile::kontaktKnopf(this, QStringLiteral("KontaktBtn"), QStringLiteral("Kontakt"), QToolButton::MenuButtonPopup);
    kommunikation->layout()->addWidget(m_kontakt);
    QGroupBox* termine = Fensterteile::ribbonGruppe(QStringLiteral("Termine und Nachweise"), seite, QStringLiteral("dxRibbonGroupTermine"));
    m_termine = Fensterteile::ribbonKnopf(termine, this, QStringLiteral("TermineBtn"), QStringLiteral("&Termine"), QKeySequence(QStringLiteral("Ctrl+T")));
    m_nachweise = Fensterteile::ribbonKnopf(termine, this, QStringLiteral("NachweiseBtn"), QStringLiteral("Dok./Nach&w."),
                                          QKeySequence(QStringLiteral("Ctrl+W")));
    QGroupBox* daten = Fensterteile::ribbonGruppe(QStringLiteral("Daten"), seite, QStringLiteral("dxRibbonGroupDaten"));
    m_export = Fensterteile::ribbonKnopf(daten, this, QStringLiteral("ExportBtn"), QStringLiteral("E&xport"), QKeySequence(QStringLiteral("Ctrl+E")));
    m_export->setToolTip(QStringLiteral("Liste in verschiedene Dateiformate exportieren"));
    m_import = Fensterteile::ribbonKnopf(daten, this, QStringLiteral("ImportBtn"), QStringLiteral("&Import"), QKeySequence(QStringLiteral("Ctrl+I")));
    m_import->setToolTip(QStringLiteral("Adressen aus einer externen Datei importieren"));
    m_umwandeln = Fensterteile::ribbonKnopf(daten, this, QStringLiteral("UmwandelnBtn"), QStringLiteral("Umwandeln"), QKeySequence(QStringLiteral("Ctrl+P")));
    m_umwandeln->setToolTip(QStringLiteral("Aktuell markierten Datensatz in Kontakt oder Lieferant umwandeln"));
    m_kontoauszug = Fensterteile::ribbonKnopf(daten, this, QStringLiteral("KontoauszugBtn"), QStringLiteral("&Kontoauszug"),
                                            QKeySequence(QStringLiteral("Ctrl+K")));
    m_kontoauszug->setToolTip(QStringLiteral("Kontoauszug des ausgewählten Lieferanten aufrufen"));
    QGroupBox* hilfe = Fensterteile::ribbonGruppe(QStringLiteral("Hilfe"), seite, QStringLiteral("dxRibbonGroupHilfe"));
    m_hilfe = Fensterteile::ribbonKnopf(hilfe, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    m_gruppen = {m_gruppeKontakt, kommunikation, termine, daten};
    Fensterteile::ribbonFuellen(ribbon, {funktion, m_gruppeKontakt, kommunikation, termine, daten, hilfe});

    // Filters above the grid.
    auto* filter = new QHBoxLayout;
    m_karte = Fensterteile::karteKnopf(this);
    m_ansicht = new QComboBox(this);
    m_ansicht->setObjectName(QStringLiteral("cxComboBoxAnsicht"));
    m_ansicht->addItems({QStringLiteral("Kontakte"), QStringLiteral("Lieferanten"), QStringLiteral("Kontakte & Lieferanten")});
    m_kategorie = new QComboBox(this);
    m_kategorie->setObjectName(QStringLiteral("cxComboBoxKategorie"));
    m_kategorie->setMinimumWidth(160);
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("cxComboBoxHaus"));
    m_haus->setMinimumWidth(240);
    m_hausSuche = Fensterteile::hausSucheKnopf(this);
    m_alle = Fensterteile::knopf(this, QStringLiteral("AlleMarkierenBtn"), QStringLiteral("A"), QStringLiteral("Alle markieren"));
    m_alle->setFixedWidth(28);
    m_keine = Fensterteile::knopf(this, QStringLiteral("KeineMarkierenBtn"), QStringLiteral("K"), QStringLiteral("Keine markieren"));
    m_keine->setFixedWidth(28);
    filter->addWidget(m_karte);
    filter->addWidget(Fensterteile::label(this, QStringLiteral("Ansicht:"), m_ansicht));
    filter->addWidget(m_ansicht);
    filter->addWidget(Fensterteile::label(this, QStringLiteral("Kategorie:"), m_kategorie));
    filter->addWidget(m_kategorie);
    filter->addWidget(Fensterteile::label(this, QStringLiteral("Haus:"), m_haus));
    filter->addWidget(m_haus);
    filter->addWidget(m_hausSuche);
    filter->addWidget(new QLabel(QStringLiteral("Markiere:"), this));
    filter->addWidget(m_alle);
    filter->addWidget(m_keine);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("cxGridKontakte"));
    m_grid = Fensterteile::grid(m_tabs, QStringLiteral("cxGridKontakteTabelle"), m_ds);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Fensterteile::gridSetupVerbinden(m_grid);
    TVars::ConnectGridSort(m_grid);
    m_karten = new QListView(m_tabs);
    m_karten->setObjectName(QStringLiteral("cxGridKontakteKarten"));
    m_karten->setModel(&m_ds);
    m_karten->setViewMode(QListView::IconMode);
    m_karten->setFlow(QListView::LeftToRight);
    m_karten->setWrapping(true);
    m_karten->setResizeMode(QListView::Adjust);
    m_karten->setUniformItemSizes(true);
    m_karten->setMovement(QListView::Static);
    m_karten->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_karten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_karten->setItemDelegate(new Karteikarte(m_ds, m_karten));
    filter->addStretch();
    filter->addWidget(Fensterteile::gridEinstellungen(this, m_grid));
    m_tabs->addTab(m_grid, QStringLiteral("Liste"));
    m_tabs->addTab(m_karten, QStringLiteral("Karteikarte"));

    m_suche = new Fensterteile::Suchfeld(this, QStringLiteral("Bitte Suchbegriff eingeben. Suche mit <Eingabe> oder <Tab> starten."));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(ribbon.tabs);
    l->addLayout(filter);
    l->addWidget(m_tabs, 1);
    l->addLayout(m_suche->zeile());
    l->addWidget(m_status);

    TVars::LoadFormSize(QStringLiteral("TLiefListDlg"), this);
    TVars::ApplySizeRules(this, QSize(1003, 700));
    TVars::LoadGridOptions(m_grid);
    TVars::ApplyVistaLook(this);
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };

    const auto geschuetzt = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(m_ok, &QPushButton::clicked, this, geschuetzt([this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_drucken, &QPushButton::clicked, this, geschuetzt([this] { DruckenBtnClick(); }));
    connect(m_neu, &QPushButton::clicked, this, geschuetzt([this] { NeuBtnClick(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, geschuetzt([this] { BearbeitenBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, geschuetzt([this] { LoeschenBtnClick(); }));
    connect(m_serienbrief, &QPushButton::clicked, this, geschuetzt([this] { SerienbriefBtnClick(); }));
    connect(m_fax, &QPushButton::clicked, this, geschuetzt([this] { SerienbriefBtnClick(); }));
    connect(m_export, &QPushButton::clicked, this, geschuetzt([this] { ExportBtnClick(); }));
    connect(m_import, &QPushButton::clicked, this, geschuetzt([this] { ImportBtnClick(); }));
    connect(m_umwandeln, &QPushButton::clicked, this, geschuetzt([this] { UmwandelnBtnClick(); }));
    connect(m_kontoauszug, &QPushButton::clicked, this, geschuetzt([this] { KontoauszugBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(7); });
    connect(m_termine, &QPushButton::clicked, this, geschuetzt([] {
        Kontaktaktionen::termine({{QStringLiteral("ONR"), Vars ? Vars->AktONR : 0}, {QStringLiteral("KontaktNr"), -1}});
    }));
    connect(m_nachweise, &QPushButton::clicked, this, geschuetzt([this] {
        if (leer()) {
            Fensterteile::listeLeer();
            return;
        }
        Kontaktaktionen::nachweise({{QStringLiteral("ONR"), -1},
                                    {QStringLiteral("KNR"), -1},
                                    {QStringLiteral("EigNr"), -1},
                                    {QStringLiteral("KontaktNr"), m_ds.value(QStringLiteral("KNR"))}});
    }));
    connect(m_karte, &QPushButton::clicked, this, [this] {
        if (leer()) {
            Fensterteile::listeLeer();
            return;
        }
        Kontaktaktionen::karte(Fensterteile::feld(m_ds, QStringLiteral("STRASSE")),
                               Fensterteile::feld(m_ds, QStringLiteral("PLZ")) + u' ' + Fensterteile::feld(m_ds, QStringLiteral("ORT")));
    });
    const auto name = [this] { return Fensterteile::feld(m_ds, QStringLiteral("NAME")); };
    connect(m_kontakt, &QToolButton::clicked, this, [this, name] {
        Kontaktaktionen::waehlenOderOeffnen(Fensterteile::feld(m_ds, QStringLiteral("TEL1")), name());
    });
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+R")), this), &QShortcut::activated, m_kontakt, [this] {
        if (m_kontakt->isVisible())
            m_kontakt->click();
    });
    Kontaktaktionen::menueVerbinden(
        m_kontakt->menu(),
        [this] {
            const auto f = [this](const char* s) { return Fensterteile::feld(m_ds, QString::fromLatin1(s)); };
            return Kontaktaktionen::Eintraege{{QStringLiteral("Tel. : "), f("TEL1")},
                                              {QStringLiteral("Tel. : "), f("TEL2")},
                                              {QStringLiteral("Mobil: "), f("MOBIL")},
                                              {QStringLiteral("EMail: "), f("EMAIL")},
                                              {QStringLiteral("Internet: "), f("INTERNET")}};
        },
        name);
    connect(m_alle, &QPushButton::clicked, this, [this] { markieren(true); });
    connect(m_keine, &QPushButton::clicked, this, [this] { markieren(false); });
    const auto doppelklick = geschuetzt([this] {
        if (m_ok->text() == kAuswahl)
            OKBtnClick();
        else
            BearbeitenBtnClick();
    });
    connect(m_grid, &QTableView::doubleClicked, this, doppelklick);
    connect(m_karten, &QListView::doubleClicked, this, doppelklick);
    Fensterteile::zeileVerbinden(m_grid, m_ds);
    connect(m_karten->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.row() != m_ds.currentRow() && !m_ds.isEditing())
            m_ds.setCurrentRow(i.row());
    });
    connect(m_ansicht, &QComboBox::currentIndexChanged, this, geschuetzt([this] {
        if (!m_geladen)
            return;
        ansichtAnwenden();
        ListeLaden();
    }));
    for (QComboBox* c : {m_kategorie, m_haus})
        connect(c, &QComboBox::currentIndexChanged, this, geschuetzt([this] {
            if (m_geladen)
                ListeLaden();
        }));
    connect(m_hausSuche, &QPushButton::clicked, this, geschuetzt([this] {
        if (TVars::HausComboSelect(m_haus))
            ListeLaden();
    }));
    connect(m_suche->edit, &QLineEdit::editingFinished, this, geschuetzt([this] { suchen(); }));
    connect(m_suche->beenden, &QPushButton::clicked, this, geschuetzt([this] { sucheBeenden(); }));
}

TLiefListDlg::~TLiefListDlg()
{
    TVars::SaveGridOptions(m_grid);
}

void TLiefListDlg::setOKCaption(const QString& caption)
{
    m_ok->setText(caption);
    Fensterteile::knopfbreite(m_ok);
}

QString TLiefListDlg::okCaption() const
{
    return m_ok->text();
}

void TLiefListDlg::setGruppenSichtbar(bool sichtbar)
{
    for (QGroupBox* g : m_gruppen)
        g->setVisible(sichtbar);
}

int TLiefListDlg::ansicht() const
{
    return m_ansicht->currentIndex();
}

int TLiefListDlg::hausNr() const
{
    return m_haus->currentIndex() <= 0 ? -1 : TVars::HausNrAusText(m_haus->currentText());
}

bool TLiefListDlg::leer() const
{
    return !m_ds.isOpen() || m_ds.isEmpty();
}

void TLiefListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_geladen = false;
    AktGrid = m_grid;
    const IniFile ini(iniDatei());
    {
        QSignalBlocker b1(m_kategorie), b2(m_haus), b3(m_ansicht);
        m_kategorie->clear();
        m_kategorie->addItem(kAlleKategorien);
        if (Vars)
            m_kategorie->addItems(Vars->KategorListe);
        const int kat = ini.readInteger(QStringLiteral("Kontakte"), QStringLiteral("Kategorie"), 0);
        m_kategorie->setCurrentIndex(kat >= 0 && kat < m_kategorie->count() ? kat : 0);
        m_haus->clear();
        m_haus->addItem(kAlleHaeuser);
        if (DM_2) {
            EntryList haeuser;
            int h = -1;
            DM_2->FillHausList(haeuser, h, -1);
            for (const ListEntry& le : haeuser)
                m_haus->addItem(le.Text, le.Key);
        }
        int index = 0;
        if (VorgabeONR == -1) {
            index = ini.readInteger(QStringLiteral("Kontakte"), QStringLiteral("Haus"), 0);
        } else {
            for (int i = 1; i < m_haus->count(); ++i)
                if (m_haus->itemData(i).toInt() == VorgabeONR)
                    index = i;
        }
        m_haus->setCurrentIndex(index >= 0 && index < m_haus->count() ? index : 0);
        m_ansicht->setCurrentIndex(NurLieferanten ? Kontakte::Lieferanten : std::clamp(Ansicht, 0, 2));
    }
    m_tabs->setCurrentIndex(ini.readInteger(QStringLiteral("Kontakte"), QStringLiteral("VIEW"), 0) == 1 ? 1 : 0);
    m_ansicht->setEnabled(!NurLieferanten);
    ansichtAnwenden();
    m_geladen = true;
    ListeLaden();
    positionieren(KNR, LiefKNR);
    m_abbruch->setVisible(m_ok->text() != kZurueck);
    (m_tabs->currentIndex() == 1 ? static_cast<QWidget*>(m_karten) : m_grid)->setFocus();
}

void TLiefListDlg::ansichtAnwenden()
{
    const int a = ansicht();
    setWindowTitle(Kontakte::fensterTitel(a));
    m_gruppeKontakt->setTitle(Kontakte::gruppenTitel(a));
    m_kontoauszug->setEnabled(a == Kontakte::Lieferanten);
    spaltenSetzen();
}

void TLiefListDlg::spaltenSetzen()
{
    const int a = ansicht();
    Fensterteile::Spalten s;
    if (a != Kontakte::Lieferanten)
        s << qMakePair(QStringLiteral("KNR"), QStringLiteral("Nr."));
    if (a != Kontakte::NurKontakte)
        s << qMakePair(QStringLiteral("LIEFKNR"), QStringLiteral("Konto-Nr."));
    s << qMakePair(QStringLiteral("NAME"), QStringLiteral("Name")) << qMakePair(QStringLiteral("VORNAME"), QStringLiteral("Vorname"))
      << qMakePair(QStringLiteral("ZUSATZ"), QStringLiteral("Zusatz")) << qMakePair(QStringLiteral("ANSPRECH"), QStringLiteral("Ansprechpartner"))
      << qMakePair(QStringLiteral("BRANCHE"), QStringLiteral("Kategorie")) << qMakePair(QStringLiteral("TEL1"), QStringLiteral("Tel. (p)"))
      << qMakePair(QStringLiteral("TEL2"), QStringLiteral("Tel. (d)")) << qMakePair(QStringLiteral("FAX"), QStringLiteral("Fax"))
      << qMakePair(QStringLiteral("STRASSE"), QStringLiteral("Strasse")) << qMakePair(QStringLiteral("PLZ"), QStringLiteral("PLZ"))
      << qMakePair(QStringLiteral("ORT"), QStringLiteral("Ort")) << qMakePair(QStringLiteral("MOBIL"), QStringLiteral("Handy"))
      << qMakePair(QStringLiteral("EMAIL"), QStringLiteral("EMail"));
    if (m_ds.isOpen())
        Fensterteile::spaltenSetzen(m_grid, m_ds, s);
}

void TLiefListDlg::ListeLaden()
{
    if (!m_geladen)
        return;
    Kontakte::Filter f;
    f.ansicht = ansicht();
    f.kategorie = m_kategorie->currentIndex() > 0 ? m_kategorie->currentText() : QString();
    f.onr = hausNr();
    f.suche = m_suche->text();
    Fensterteile::listeOeffnen(m_ds, Kontakte::select(f), Kontakte::parameter(f), kErsteZeilen);
    spaltenSetzen();
    anzahlZeigen();
}

void TLiefListDlg::anzahlZeigen()
{
    m_status->setText(Fensterteile::anzahlText(QStringLiteral(" Kontakte: "), m_ds));
}

void TLiefListDlg::positionieren(int knr, int liefknr)
{
    if (leer())
        return;
    if (knr >= 1 && m_ds.locate(QStringLiteral("KNR"), knr))
        return;
    if (knr < 1 && liefknr >= 1 && m_ds.locate(QStringLiteral("LIEFKNR"), liefknr))
        return;
    m_ds.first();
}

void TLiefListDlg::suchen()
{
    if (!m_geladen)
        return;
    if (m_suche->zeigtPrompt()) {
        m_suche->edit->setFocus();
        return;
    }
    if (!m_suche->text().isEmpty()) {
        QSignalBlocker b1(m_kategorie), b2(m_haus);
        m_kategorie->setCurrentIndex(0);
        m_haus->setCurrentIndex(0);
    }
    ListeLaden();
}

void TLiefListDlg::sucheBeenden()
{
    m_suche->prompt();
    ListeLaden();
    m_grid->setFocus();
}

void TLiefListDlg::markieren(bool alle)
{
    QAbstractItemView* v = m_tabs->currentIndex() == 1 ? static_cast<QAbstractItemView*>(m_karten) : m_grid;
    if (alle)
        v->selectAll();
    else
        v->clearSelection();
}

QVariantList TLiefListDlg::empfaenger() const
{
    const QAbstractItemView* v = m_tabs->currentIndex() == 1 ? static_cast<const QAbstractItemView*>(m_karten) : m_grid;
    QVariantList nr;
    const QModelIndexList markiert = v->selectionModel() ? v->selectionModel()->selectedRows() : QModelIndexList();
    if (markiert.size() > 1) {
        for (const QModelIndex& i : markiert)
            nr << m_ds.value(i.row(), QStringLiteral("KNR"));
    } else {
        m_ds.fetchAll();
        for (int r = 0; r < m_ds.recordCount(); ++r)
            nr << m_ds.value(r, QStringLiteral("KNR"));
    }
    return nr;
}

void TLiefListDlg::OKBtnClick()
{
    if (m_ok->text() == kAuswahl && leer()) {
        MsgDlg(QStringLiteral("Kein Datensatz vorhanden. Auswahl nicht möglich. \"Neu\" oder \"Abbruch\" klicken."), MsgKind::Information);
        return;
    }
    if (!leer()) {
        KNR = m_ds.value(QStringLiteral("KNR")).toInt();
        LiefKNR = m_ds.value(QStringLiteral("LIEFKNR")).toInt();
        AuswahlTexte = Kontakte::auswahlTexte(m_ds);
    } else {
        KNR = -1;
        LiefKNR = 0;
        AuswahlTexte.clear();
    }
    accept();
}

void TLiefListDlg::NeuBtnClick()
{
    bool lieferant = ansicht() == Kontakte::Lieferanten;
    if (ansicht() == Kontakte::KontakteUndLieferanten)
        lieferant = MsgDlg(QStringLiteral("Möchten Sie einen neuen Kontakt anlegen? (Kontakt = Ja, Lieferant=Nein)"), MsgKind::Confirmation,
                           MsgButton::Yes | MsgButton::No)
            == mrNo;
    const int nr = int(m_db.genId(QStringLiteral("LIEFERAN_KNR_GEN")));
    if (!m_ds.isOpen())
        m_ds.open();
    m_ds.append();
    m_ds.setValue(QStringLiteral("KNR"), nr);
    TLiefEdDlg editor(m_ds, this);
    editor.Lieferant = lieferant;
    editor.exec();
    if (m_ds.isEditing())
        m_ds.cancel();
    anzahlZeigen();
}

void TLiefListDlg::BearbeitenBtnClick()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    TLiefEdDlg editor(m_ds, this);
    editor.Lieferant = !m_ds.isNull(QStringLiteral("LIEFKNR"));
    m_ds.edit();
    editor.exec();
    if (m_ds.isEditing())
        m_ds.cancel();
}

void TLiefListDlg::LoeschenBtnClick()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(Kontakte::loeschFrage(Fensterteile::feld(m_ds, QStringLiteral("NAME"))), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    const int knr = m_ds.value(QStringLiteral("KNR")).toInt();
    try {
        if (!Kontakte::loeschen(m_db, knr)) {
            MsgDlg(Kontakte::kMsgLieferantMitBuchungen, MsgKind::Information);
            return;
        }
    } catch (const DbError&) {
        if (!NurLieferanten)
            throw;
        MsgDlg(Kontakte::kMsgLieferantMitBuchungen, MsgKind::Information);
        return;
    }
    Fensterteile::nachLoeschenNeuLesen(m_ds);
    anzahlZeigen();
}

void TLiefListDlg::UmwandelnBtnClick()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    const int knr = m_ds.value(QStringLiteral("KNR")).toInt();
    const QString name = Fensterteile::feld(m_ds, QStringLiteral("NAME"));
    if (m_ds.isNull(QStringLiteral("LIEFKNR"))) {
        if (MsgDlg(Kontakte::lieferantFrage(name), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return;
        const int nr = Kontakte::zuLieferant(m_db, knr);
        if (nr == 0) {
            MsgDlg(Kreditoren::kMsgKeineFrei, MsgKind::Information);
            return;
        }
        MsgDlg(Kontakte::lieferantAngelegt(name, nr), MsgKind::Information);
    } else {
        const int liefknr = m_ds.value(QStringLiteral("LIEFKNR")).toInt();
        if (Kreditoren::hatBuchungen(m_db, liefknr)) {
            MsgDlg(Kontakte::kontaktBuchungen(liefknr), MsgKind::Information);
            return;
        }
        if (MsgDlg(Kontakte::kontaktFrage(liefknr, name), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return;
        const int onr = hausNr();
        Kontakte::zuKontakt(m_db, knr, onr);
        MsgDlg(Kontakte::kontaktAngelegt(name, onr < 0 ? QString() : m_haus->currentText()), MsgKind::Information);
    }
    ListeLaden();
    positionieren(knr, -1);
}

void TLiefListDlg::DruckenBtnClick()
{
    TVars::GridSortToOrderBy(m_grid);
    report::Berichtstexte.BerichtTitel = QStringLiteral("Liste der ") + windowTitle();
    m_ds.fetchAll();
    report::Berichtstexte.BerichtHaus =
        QStringLiteral("Kategorie: ") + m_kategorie->currentText() + QStringLiteral("   Haus: ") + m_haus->currentText();
    auto zeilen = std::make_shared<report::ReportRows>(listenZeilen(m_ds));
    berichtDrucken(QStringLiteral("TLiefListDlg"), [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("LIEFERAN"), zeilen.get()); });
}

void TLiefListDlg::SerienbriefBtnClick()
{
    if (leer()) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    const int enr = Vars ? Vars->AktENR : 0;
    const QVariant aktuell = m_ds.value(QStringLiteral("KNR"));
    QVariantMap k{{QStringLiteral("ONR"), Vars ? Vars->AktONR : 0},
                  {QStringLiteral("ENR"), enr},
                  {QStringLiteral("Vorlage"), -1},
                  {QStringLiteral("KontaktNr"), aktuell},
                  {QStringLiteral("EigKNR"), 200000 + enr * 100},
                  {QStringLiteral("BewKNR"), 100000 + enr * 100},
                  {QStringLiteral("Empfaenger"), empfaenger()}};
    Kontaktaktionen::brief(NurLieferanten ? report::kEmpfLieferant : report::kEmpfKontakt, k, QStringLiteral("Serienbrief"));
    m_ds.locate(QStringLiteral("KNR"), aktuell);
}

void TLiefListDlg::ExportBtnClick()
{
    m_ds.fetchAll();
    Kontakte::csvUeberschriftenSetzen(m_ds);
    TVars::ExportListCSV(m_ds, Kontakte::kCsvDatei, Kontakte::csvFelder(ansicht()));
    spaltenSetzen();
}

void TLiefListDlg::ImportBtnClick()
{
    // The wizard's category: the list's, the first one when the list shows all.
    CommandCall call;
    call.modus = 0;
    call.onr = hausNr();
    call.typ = std::max(0, m_kategorie->currentIndex() - 1);
    CommandRegistry::instance().run(QStringLiteral("TDataImport"), QStringLiteral("Import"), call);
    ListeLaden();
}

void TLiefListDlg::KontoauszugBtnClick()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    CommandCall call;
    call.gruppe = 0;
    call.typ = 1;
    call.onr = Vars ? Vars->AktONR : 0;
    call.knr = m_ds.value(QStringLiteral("LIEFKNR")).toInt();
    CommandRegistry::instance().run(QStringLiteral("ListeAnzeigen"), QStringLiteral("Kontoauszug"), call);
}

void TLiefListDlg::done(int r)
{
    Fensterteile::listeZuruecksetzen(m_ds, Kontakte::kSelectAlle);
    IniFile ini(iniDatei());
    ini.writeInteger(QStringLiteral("Kontakte"), QStringLiteral("Kategorie"), m_kategorie->currentIndex());
    ini.writeInteger(QStringLiteral("Kontakte"), QStringLiteral("Haus"), m_haus->currentIndex());
    ini.writeInteger(QStringLiteral("Kontakte"), QStringLiteral("VIEW"), m_tabs->currentIndex() == 1 ? 1 : 0);
    TVars::SaveFormPos(QStringLiteral("TLiefListDlg"), this);
    m_geladen = false;
    QDialog::done(r);
}

namespace {
QPointer<TLiefListDlg>& instanz()
{
    static QPointer<TLiefListDlg> p;
    return p;
}
}

TLiefListDlg* LiefListDlg(QWidget* parent)
{
    QPointer<TLiefListDlg>& p = instanz();
    // A list of a connection that is gone (data modules made anew) is replaced.
    if (p && DM_2 && &p->kontakte() != &DM_2->KontakteIBDataSet) {
        delete p.data();
        p = nullptr;
    }
    if (!p && DM_2) {
        p = new TLiefListDlg(DM_2->KontakteIBDataSet, parent ? parent : Fensterteile::hauptfenster());
        // The list goes with the data module whose dataset it shows.
        QObject::connect(&DM_2->KontakteIBDataSet, &QObject::destroyed, [] { delete instanz().data(); });
    }
    return p.data();
}

}
