#include "receivables/ui/TMahnListDlg.h"
#include "core/CommandRegistry.h"
#include "core/ListEntry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Mahnbriefe.h"
#include "receivables/Mahnliste.h"
#include "receivables/ui/TMahnAenDlg.h"
#include "receivables/ui/TMahnlistAktDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace domv {

namespace {

constexpr int kRolleOPNR = Qt::UserRole;
constexpr int kRolleZeile = Qt::UserRole + 1;
// The rows of the first screen; the rest of the list follows in the background.
constexpr int kErsteZeilen = 60;
// Reading the rest of the list broke off: what the grid holds is not the whole list.
const QString kMsgUnvollstaendig = QStringLiteral(
    "Die Mahnliste konnte nicht vollständig gelesen werden.\rAnzahl und Summe werden deshalb nicht angezeigt; "
    "bitte öffnen Sie die Liste erneut.");

QString feld(const Dataset& ds, int row, const char* name)
{
    return ds.text(row, QString::fromLatin1(name)).trimmed();
}

QLabel* notiz(QWidget* parent, const QString& name, const QStringList& zeilen)
{
    auto* m = new QLabel(zeilen.join(u'\n'), parent);
    m->setObjectName(name);
    m->setAutoFillBackground(true);
    m->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; padding: 4px; }"));
    m->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m->setContextMenuPolicy(Qt::CustomContextMenu);
    return m;
}

void fett(QTreeWidgetItem* item, int spalten)
{
    for (int c = 0; c < spalten; ++c) {
        QFont f = item->font(c);
        f.setBold(true);
        item->setFont(c, f);
    }
}

}

TMahnListDlg::TMahnListDlg(Database& db, Dataset& liste, Dataset& empfaenger, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_ds(liste)
    , m_empfaenger(empfaenger)
{
    setObjectName(QStringLiteral("MahnListDlg"));
    setWindowTitle(QStringLiteral("Mahnliste"));

    // The bar.
    auto* bar = new QHBoxLayout;
    m_zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    m_mahnen = Fensterteile::barButton(bar, this, QStringLiteral("BewBriefBtn"), QStringLiteral(" &Mahnen"),
                                       QKeySequence(QStringLiteral("Ctrl+M")));
    m_drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral(" &Liste drucken"),
                                        QKeySequence(QStringLiteral("Ctrl+L")));
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Gruppiert nach"), this));
    m_gruppiere = new QComboBox(this);
    m_gruppiere->setObjectName(QStringLiteral("cxBarEditItemGruppiere"));
    m_gruppiere->addItems(Mahnliste::gruppierungTexte());
    bar->addWidget(m_gruppiere);
    m_slev = new QCheckBox(QStringLiteral("SLEV anzeigen"), this);
    m_slev->setObjectName(QStringLiteral("cbSLEV"));
    m_slev->setToolTip(QStringLiteral("Positionen die einem Sammler zugeordnet sind anzeigen"));
    m_slev->setChecked(true);
    bar->addWidget(m_slev);
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    // The top panel.
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMaxVisibleItems(30);
    m_haus->setMinimumWidth(320);
    m_hausSuche = Fensterteile::hausSucheKnopf(this);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    m_alle = new QCheckBox(QStringLiteral("Alle Häuser"), this);
    m_alle->setObjectName(QStringLiteral("AlleHausCheckBox"));
    m_anzeigen = new QComboBox(this);
    m_anzeigen->setObjectName(QStringLiteral("cxComboBoxAnzeigen"));
    m_anzeigen->addItems(Mahnliste::anzeigenTexte());
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Haus:"), this));
    oben->addWidget(m_haus);
    oben->addWidget(m_hausSuche);
    oben->addWidget(m_alle);
    oben->addSpacing(16);
    oben->addWidget(new QLabel(QStringLiteral("Anzeigen:"), this));
    oben->addWidget(m_anzeigen);
    oben->addStretch(1);

    // The grid.
    m_grid = new QTreeWidget(this);
    m_grid->setObjectName(QStringLiteral("cxGridMahnlist"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setUniformRowHeights(true);
    m_grid->setIndentation(16);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);

    m_summeLabel = new QLabel(this);
    m_summeLabel->setObjectName(QStringLiteral("SummeLabel"));
    QFont f = m_summeLabel->font();
    f.setBold(true);
    m_summeLabel->setFont(f);
    m_memo1 = notiz(this, QStringLiteral("Memo1"),
                    {QStringLiteral("Hinweis: Wenn Sie auf Mahnbriefe klicken, können Sie "),
                     QStringLiteral("              auch automatisch Mahngebühren verbuchen.")});
    m_memo3 = notiz(this, QStringLiteral("Memo3"),
                    {QStringLiteral("Tipp: Rechte Maustaste in der Liste zeigt Details und erlaubt, "),
                     QStringLiteral("         den Mahnstatus (Stufe und Fälligkeit) zu ändern.")});
    auto* notizen = new QHBoxLayout;
    notizen->addWidget(m_memo1, 1);
    notizen->addWidget(m_memo3, 1);
    notizen->addWidget(m_summeLabel, 0, Qt::AlignRight | Qt::AlignTop);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setFrameShape(QFrame::StyledPanel);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(oben);
    lay->addWidget(m_grid, 1);
    lay->addLayout(notizen);
    lay->addWidget(m_status);

    // The context menus.
    m_detailMenu = new QMenu(this);
    m_detailMenu->setObjectName(QStringLiteral("DetailPopupMenu"));
    const char* const stufen[] = {"1. Mahnstufe setzen", "2. Mahnstufe setzen", "3. Mahnstufe setzen",
                                  "Auf Rechtsanwalt (RA) setzen"};
    for (int tag = 1; tag <= 4; ++tag) {
        QAction* a = m_detailMenu->addAction(QString::fromUtf8(stufen[tag - 1]));
        a->setObjectName(QStringLiteral("MahnstufeAendern%1").arg(tag));
        connect(a, &QAction::triggered, this, Fensterteile::geschuetzt(this, [this, tag] { mMahnstufeAendern(tag); }));
    }
    m_detailMenu->addSeparator();
    auto aktion = [this](QMenu* menu, const QString& name, const QString& text, std::function<void()> f) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, Fensterteile::geschuetzt(this, std::move(f)));
    };
    aktion(m_detailMenu, QStringLiteral("Allendern1"), QStringLiteral("Alle Mahnstufen ändern"), [this] { Allendern1Click(); });
    aktion(m_detailMenu, QStringLiteral("Zahlungszielndern1"), QStringLiteral("Zahlungsziel ändern (Fällig)"),
           [this] { Zahlungszielndern1Click(); });
    m_detailMenu->addSeparator();
    aktion(m_detailMenu, QStringLiteral("ZahlungsuebersichtMenuItem"), QStringLiteral("Zahlungsübersicht"),
           [this] { ZahlungsuebersichtMenuItemClick(); });

    m_sprungMenu = new QMenu(this);
    m_sprungMenu->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<const char*, const char*> spruenge[] = {
        {"Stammdaten1", "&Stammdaten"},         {"ManuelleSollstellung1", "&Manuelle Sollstellung"},
        {"Kontoauszug1", "&Kontoauszug"},       {"Kontenblatt1", "K&ontenblatt"},
        {"Mieteinnahmen1", "M&iet-/Hausgeldeinnahmen"}, {"bersichtBankkonto1", "&Übersicht Bankkonto"},
    };
    const int codes[] = {14, 1, 2, 3, 4, 17};
    for (size_t i = 0; i < std::size(codes); ++i) {
        const int code = codes[i];
        aktion(m_sprungMenu, QString::fromLatin1(spruenge[i].first), QString::fromUtf8(spruenge[i].second),
               [this, code] { KontextSprung(code); });
    }

    setMinimumSize(860, 640);
    setMaximumSize(2048, 2048);
    resize(980, 680);
    TVars::ApplyVistaLook(this);
    TVars::LoadFormSize(QStringLiteral("MahnListDlg"), this);

    m_aenDlg = new TMahnAenDlg(this);
    Mahnliste::anzeigeEinrichten(m_ds, Vars ? Vars->Geldsymbol : QStringLiteral("€"));
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };

    connect(m_zurueck, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_mahnen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BewBriefBtnClick(); }));
    connect(m_drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { PrintBtnClick(); }));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(45); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { HausCBoxChange(); }));
    connect(m_hausSuche, &QPushButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    connect(m_anzeigen, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (!m_bereit)
            return;
        // The house comes from the box again unless all are shown.
        if (!m_alle->isChecked())
            m_onr = gewaehlterHaus();
        ListeLaden(-1);
    }));
    connect(m_alle, &QCheckBox::toggled, this, Fensterteile::geschuetzt(this, [this] { auswahlGeaendert(); }));
    connect(m_slev, &QCheckBox::toggled, this, Fensterteile::geschuetzt(this, [this] { auswahlGeaendert(); }));
    connect(m_gruppiere, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (m_bereit)
            ListeLaden(aktuelleOPNR());
    }));
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QTreeWidgetItem* item = m_grid->itemAt(p))
            m_grid->setCurrentItem(item);
        m_detailMenu->exec(m_grid->viewport()->mapToGlobal(p));
    });
    for (QLabel* m : {m_memo1, m_memo3})
        connect(m, &QWidget::customContextMenuRequested, this,
                [this, m](const QPoint& p) { m_sprungMenu->exec(m->mapToGlobal(p)); });
    connect(&m_ds, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (m_aufbau.aktiv)
            zeilenAnfuegen(first, last);
    });
    connect(&m_ds, &Dataset::fetchFinished, this, [this] {
        if (m_aufbau.aktiv)
            listeAbschliessen();
    });
}

TMahnListDlg::~TMahnListDlg() = default;

int TMahnListDlg::ShowList()
{
    m_drucken->setText(QStringLiteral("&Mahnliste drucken"));
    return exec();
}

void TMahnListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    FormShow();
}

void TMahnListDlg::FormShow()
{
    if (Vars)
        Vars->AktionsCode = -1;
    {
        const QSignalBlocker b(m_haus);
        m_haus->clear();
        if (DM_2) {
            EntryList haeuser;
            int haus = Vars ? Vars->AktONR : 0;
            const int index = DM_2->FillHausList(haeuser, haus, -1);
            for (const ListEntry& e : haeuser)
                m_haus->addItem(e.Text, e.Key);
            if (index >= 0)
                m_haus->setCurrentIndex(index);
        }
    }
    m_onr = m_alle->isChecked() ? -1 : gewaehlterHaus();
    ListeLaden(-1);
    m_bereit = true;
}

int TMahnListDlg::gewaehlterHaus() const
{
    // The number is the first three characters of the entry.
    return m_haus->currentText().left(3).toInt();
}

void TMahnListDlg::HausCBoxChange()
{
    if (!m_bereit)
        return;
    m_onr = gewaehlterHaus();
    {
        const QSignalBlocker b(m_alle);
        m_alle->setChecked(false);
    }
    ListeLaden(-1);
}

void TMahnListDlg::auswahlGeaendert()
{
    if (!m_bereit)
        return;
    m_onr = m_alle->isChecked() ? -1 : gewaehlterHaus();
    ListeLaden(-1);
}

void TMahnListDlg::ListeLaden(int opnr)
{
    m_aufbau.aktiv = false;
    m_ds.close();
    m_grid->setUpdatesEnabled(false);
    Mahnliste::Auswahl a;
    a.onr = m_onr;
    a.mahnstufe = std::max(0, m_anzeigen->currentIndex());
    a.slev = m_slev->isChecked();
    a.mahnAlt = voreinstellungen().MahnungAlt;
    a.verwNr = (!Vars || Vars->AlleObjekte) ? -1 : Vars->AktVerwNr;
    a.mahnenAb = Vars ? Vars->MahnenAb : 0.0;
    a.abDatum = QDate::currentDate();
    Mahnliste::parameterSetzen(m_ds, a);
    // The procedure gives the rows in the list's order, so the first screen is
    // shown while the rest is read; the item to stand on is looked for in the
    // whole list.
    m_ds.setFetchInPages(opnr == -1 ? kErsteZeilen : 0);
    try {
        m_ds.open();
    } catch (...) {
        m_ds.setFetchInPages(0);
        m_grid->clear();
        m_grid->setUpdatesEnabled(true);
        throw;
    }
    // The shared dataset reads whole again for its other users.
    m_ds.setFetchInPages(0);
    m_status->clear();
    m_summeLabel->clear();
    listeFuellen(opnr);
    m_grid->setUpdatesEnabled(true);
}

QTreeWidgetItem* TMahnListDlg::postenZeile(int row, bool mitHaus, bool mitKonto)
{
    QStringList t;
    if (mitHaus)
        t << feld(m_ds, row, "ONR");
    if (mitKonto)
        t << feld(m_ds, row, "KNRSTR");
    t << feld(m_ds, row, "DATUM") << feld(m_ds, row, "TEXT") << feld(m_ds, row, "ZZDATUM") << feld(m_ds, row, "STUFE")
      << feld(m_ds, row, "SPERRE") << feld(m_ds, row, "BETRAG");
    auto* item = new QTreeWidgetItem(t);
    const int n = int(t.size());
    item->setTextAlignment(n - 3, Qt::AlignCenter);
    item->setTextAlignment(n - 2, Qt::AlignCenter);
    item->setTextAlignment(n - 1, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(0, kRolleOPNR, m_ds.value(row, QStringLiteral("OPNR")).toInt());
    item->setData(0, kRolleZeile, row);
    return item;
}

void TMahnListDlg::listeFuellen(int opnr)
{
    m_grid->clear();
    const int gruppierung = std::max(0, m_gruppiere->currentIndex());
    const bool nachHaus = gruppierung != Mahnliste::Ungruppiert;
    const bool nachKonto = gruppierung == Mahnliste::ObjektKonto;
    QStringList kopf;
    if (!nachHaus)
        kopf << QStringLiteral("Haus");
    if (!nachKonto)
        kopf << QStringLiteral("Konto");
    kopf << QStringLiteral("Datum (OP)") << QStringLiteral("Text") << QStringLiteral("Fällig") << QStringLiteral("Stufe")
         << QStringLiteral("Sperre") << QStringLiteral("Betrag");
    const int spalten = int(kopf.size());
    m_grid->setColumnCount(spalten);
    m_grid->setHeaderLabels(kopf);
    m_grid->setRootIsDecorated(nachHaus);
    QHeaderView* h = m_grid->header();
    h->setStretchLastSection(false);
    for (int c = 0; c < spalten; ++c)
        h->setSectionResizeMode(c, QHeaderView::Interactive);
    const int text = spalten - 5;
    h->setSectionResizeMode(text, QHeaderView::Stretch);
    // The first column also carries the indentation of the groups.
    const int einzug = m_grid->indentation() * ((nachHaus ? 1 : 0) + (nachKonto ? 1 : 0));
    for (int c = 0; c < text; ++c)
        m_grid->setColumnWidth(c, (c == 0 ? einzug : 0)
                                      + (kopf[c] == QLatin1String("Konto") ? 200 : (kopf[c] == QLatin1String("Haus") ? 50 : 80)));
    m_grid->setColumnWidth(spalten - 4, 110);
    m_grid->setColumnWidth(spalten - 3, 60);
    m_grid->setColumnWidth(spalten - 2, 60);
    m_grid->setColumnWidth(spalten - 1, 120);
    m_aufbau = Aufbau{};
    m_aufbau.nachHaus = nachHaus;
    m_aufbau.nachKonto = nachKonto;
    m_aufbau.spalten = spalten;
    if (m_ds.isEmpty()) {
        auto* leer = new QTreeWidgetItem(m_grid, {Mahnliste::kLeer});
        leer->setFlags(Qt::ItemIsEnabled);
        leer->setFirstColumnSpanned(true);
        leer->setTextAlignment(0, Qt::AlignCenter);
        listeAbschliessen();
        return;
    }

    m_aufbau.aktiv = true;
    zeilenAnfuegen(0, m_ds.recordCount() - 1);
    QTreeWidgetItem* ziel = opnr == -1 ? nullptr : [&]() -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(m_grid); *it; ++it)
            if ((*it)->data(0, kRolleOPNR).isValid() && (*it)->data(0, kRolleOPNR).toInt() == opnr)
                return *it;
        return nullptr;
    }();
    if (ziel) {
        m_grid->setCurrentItem(ziel);
        m_grid->scrollToItem(ziel);
    }
    if (!m_ds.isFetching())
        listeAbschliessen();
}

void TMahnListDlg::zeilenAnfuegen(int first, int last)
{
    Aufbau& a = m_aufbau;
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    const bool leer = m_grid->currentItem() == nullptr;
    QTreeWidgetItem* erste = nullptr;
    const bool sperren = m_grid->updatesEnabled();
    if (sperren)
        m_grid->setUpdatesEnabled(false);
    for (int r = std::max(first, a.zeilen); r <= last; ++r) {
        const int onr = m_ds.value(r, QStringLiteral("ONR")).toInt();
        const int knr = m_ds.value(r, QStringLiteral("KNR")).toInt();
        const double betrag = m_ds.value(r, QStringLiteral("BETRAG")).toDouble();
        if (a.nachHaus && onr != a.altHaus) {
            hausSchliessen();
            a.haus = new QTreeWidgetItem(m_grid);
            a.haus->setFirstColumnSpanned(true);
            a.haus->setExpanded(true);
            fett(a.haus, 1);
            a.hausText = QStringLiteral("Haus: ") + QString::number(onr);
            a.hausSumme = 0.0;
            a.altHaus = onr;
            a.altKonto = -1;
        }
        if (a.nachKonto && knr != a.altKonto) {
            kontoSchliessen();
            a.konto = new QTreeWidgetItem(a.haus);
            a.konto->setFirstColumnSpanned(true);
            a.konto->setExpanded(true);
            fett(a.konto, 1);
            a.kontoText = QStringLiteral("Konto: ") + feld(m_ds, r, "KNRSTR");
            a.kontoSumme = 0.0;
            a.altKonto = knr;
        }
        QTreeWidgetItem* item = postenZeile(r, !a.nachHaus, !a.nachKonto);
        if (a.konto)
            a.konto->addChild(item);
        else if (a.haus)
            a.haus->addChild(item);
        else
            m_grid->addTopLevelItem(item);
        a.hausSumme += betrag;
        a.kontoSumme += betrag;
        if (!erste)
            erste = item;
        a.zeilen = r + 1;
    }
    // The open groups show their sums so far; they are final when the group ends.
    if (a.konto)
        a.konto->setText(0, a.kontoText + QStringLiteral("    Summe: ") + Mahnliste::betragText(a.kontoSumme, geld));
    if (a.haus)
        a.haus->setText(0, a.hausText + QStringLiteral("    Summe: ") + Mahnliste::betragText(a.hausSumme, geld));
    if (leer && erste) {
        m_grid->setCurrentItem(erste);
        m_grid->scrollToItem(erste);
    }
    if (sperren)
        m_grid->setUpdatesEnabled(true);
}

void TMahnListDlg::kontoSchliessen()
{
    Aufbau& a = m_aufbau;
    if (!a.konto)
        return;
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    a.konto->setText(0, a.kontoText + QStringLiteral("    Summe: ") + Mahnliste::betragText(a.kontoSumme, geld));
    auto* fuss = new QTreeWidgetItem(a.konto);
    fuss->setText(a.spalten - 5, QStringLiteral("Summe Konto"));
    fuss->setText(a.spalten - 1, Mahnliste::betragText(a.kontoSumme, geld));
    fuss->setTextAlignment(a.spalten - 1, Qt::AlignRight | Qt::AlignVCenter);
    fett(fuss, a.spalten);
    a.konto = nullptr;
}

void TMahnListDlg::hausSchliessen()
{
    kontoSchliessen();
    Aufbau& a = m_aufbau;
    if (a.haus)
        a.haus->setText(0, a.hausText + QStringLiteral("    Summe: ")
                               + Mahnliste::betragText(a.hausSumme, Vars ? Vars->Geldsymbol : QString()));
    a.haus = nullptr;
}

void TMahnListDlg::listeAbschliessen()
{
    if (m_ds.fetchFailed()) {
        // No sums that pretend to be complete: the open groups keep their names only.
        if (m_aufbau.konto)
            m_aufbau.konto->setText(0, m_aufbau.kontoText);
        if (m_aufbau.haus)
            m_aufbau.haus->setText(0, m_aufbau.hausText);
        m_aufbau = Aufbau{};
        m_summe = 0.0;
        m_status->setText(QStringLiteral(" Liste unvollständig"));
        m_summeLabel->clear();
        MsgDlg(kMsgUnvollstaendig, MsgKind::Error);
        return;
    }
    hausSchliessen();
    m_aufbau = Aufbau{};
    m_summe = Mahnliste::summe(m_ds);
    m_status->setText(QStringLiteral(" Anzahl: ") + QString::number(m_ds.recordCount()));
    m_summeLabel->setText(QStringLiteral("Summe: ") + Mahnliste::betragText(m_summe, Vars ? Vars->Geldsymbol : QString()));
}

bool TMahnListDlg::ganzeListe()
{
    if (m_ds.isFetching()) {
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Zurueck {
                ~Zurueck() { QApplication::restoreOverrideCursor(); }
            } zurueck;
            m_ds.fetchAll();
        }
        // A break-off was reported as the list ended.
        return !m_ds.fetchFailed();
    }
    if (m_ds.fetchFailed()) {
        MsgDlg(kMsgUnvollstaendig, MsgKind::Error);
        return false;
    }
    return true;
}

int TMahnListDlg::aktuelleOPNR() const
{
    const QTreeWidgetItem* item = m_grid->currentItem();
    if (!item || !item->data(0, kRolleOPNR).isValid())
        return -1;
    return item->data(0, kRolleOPNR).toInt();
}

bool TMahnListDlg::geheZu(int opnr)
{
    ganzeListe();
    for (QTreeWidgetItemIterator it(m_grid); *it; ++it)
        if ((*it)->data(0, kRolleOPNR).isValid() && (*it)->data(0, kRolleOPNR).toInt() == opnr) {
            m_grid->setCurrentItem(*it);
            return true;
        }
    return false;
}

bool TMahnListDlg::MahnungGewaehlt()
{
    if (!m_ds.isOpen() || m_ds.isEmpty()) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."),
               MsgKind::Information);
        return false;
    }
    const QTreeWidgetItem* item = m_grid->currentItem();
    if (!item || !item->data(0, kRolleZeile).isValid()) {
        MsgDlg(Mahnliste::kMsgGruppenzeile, MsgKind::Information);
        return false;
    }
    m_ds.setCurrentRow(item->data(0, kRolleZeile).toInt());
    return true;
}

void TMahnListDlg::mMahnstufeAendern(int stufe)
{
    if (!MahnungGewaehlt())
        return;
    const int opnr = aktuelleOPNR();
    Mahnliste::stufeSetzen(m_db, opnr, stufe);
    ListeLaden(opnr);
}

void TMahnListDlg::Allendern1Click()
{
    if (!m_ds.isOpen() || m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    m_aenDlg->seiteZeigen(TMahnAenDlg::Vorgabe, QStringLiteral("Mahnstufe ändern"));
    if (m_aenDlg->exec() != QDialog::Accepted)
        return;
    if (!ganzeListe())
        return;
    const int opnr = aktuelleOPNR();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Mahnliste::alleStufenAendern(m_db, Mahnliste::posten(m_ds), m_aenDlg->erhoehen(), m_aenDlg->stufe());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    ListeLaden(opnr);
}

void TMahnListDlg::Zahlungszielndern1Click()
{
    if (!MahnungGewaehlt())
        return;
    const int opnr = aktuelleOPNR();
    m_aenDlg->seiteZeigen(TMahnAenDlg::Ziel, QStringLiteral("Fälligkeitsdatum ändern"));
    m_aenDlg->setAktuellesZiel(m_ds.value(QStringLiteral("ZZDATUM")).toDate());
    if (m_aenDlg->exec() != QDialog::Accepted)
        return;
    Mahnliste::zahlungszielSetzen(m_db, opnr, m_aenDlg->neuesZiel());
    ListeLaden(opnr);
}

void TMahnListDlg::ZahlungsuebersichtMenuItemClick()
{
    if (!MahnungGewaehlt())
        return;
    CommandCall call;
    call.gruppe = 0;
    call.typ = 7;
    call.onr = m_ds.value(QStringLiteral("ONR")).toInt();
    call.knr = m_ds.value(QStringLiteral("KNR")).toInt();
    call.bankNr = -1;
    const int aktuell = Vars ? Vars->AktONR : 0;
    if (Vars)
        Vars->AktONR = call.onr;
    CommandRegistry::instance().run(QStringLiteral("ListeAnzeigen"), QStringLiteral("Zahlungsübersicht"), call);
    if (Vars)
        Vars->AktONR = aktuell;
}

void TMahnListDlg::KontextSprung(int code)
{
    if (!MahnungGewaehlt() || !Vars)
        return;
    const Mahnliste::Sprung s =
        Mahnliste::sprung(m_db, code, m_ds.value(QStringLiteral("ONR")).toInt(), m_ds.value(QStringLiteral("KNR")).toInt());
    Vars->GewaehltKNR = s.knr;
    Vars->AktionsCode = s.code;
    Vars->AktionsONR = s.onr;
    Vars->AktionsENR = s.enr;
    accept();
}

void TMahnListDlg::PrintBtnClick()
{
    if (!ganzeListe())
        return;
    auto zeilen = std::make_shared<report::ReportRows>(
        QStringList{QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("KNRSTR"), QStringLiteral("DATUM"),
                    QStringLiteral("ZZDATUM"), QStringLiteral("FAELLIG"), QStringLiteral("STUFE"), QStringLiteral("STUFETEXT"),
                    QStringLiteral("TEXT"), QStringLiteral("SPERRE"), QStringLiteral("OPNR"), QStringLiteral("BETRAG")});
    for (int r = 0; m_ds.isOpen() && r < m_ds.recordCount(); ++r)
        zeilen->append({m_ds.value(r, QStringLiteral("ONR")), m_ds.value(r, QStringLiteral("KNR")),
                        m_ds.value(r, QStringLiteral("KNRSTR")).toString().trimmed(), m_ds.value(r, QStringLiteral("DATUM")),
                        m_ds.value(r, QStringLiteral("ZZDATUM")), feld(m_ds, r, "ZZDATUM"), m_ds.value(r, QStringLiteral("STUFE")),
                        feld(m_ds, r, "STUFE"), m_ds.value(r, QStringLiteral("TEXT")).toString().trimmed(),
                        feld(m_ds, r, "SPERRE"), m_ds.value(r, QStringLiteral("OPNR")), m_ds.value(r, QStringLiteral("BETRAG"))});
    const QString haus = m_alle->isChecked() ? QStringLiteral("Alle Häuser") : m_haus->currentText();
    report::Berichtstexte.BerichtTitel = QStringLiteral("Mahnliste");
    report::Berichtstexte.BerichtHaus = haus;
    berichtDrucken(QStringLiteral("TMahnlistDlg"), [zeilen, haus](report::Report& r) {
        r.setDataSource(QStringLiteral("MAHNLISTE"), zeilen.get());
        if (report::ReportElement* e = r.layout().element(QStringLiteral("Haus")))
            e->text = haus;
        // Bands of the letters' layouts that a list print leaves out.
        for (const char* band : {"MAHNDETAILBAND", "MAHNKNRHEADERBAND"})
            if (report::ReportBand* b = r.layout().band(QString::fromLatin1(band)))
                b->visible = false;
    });
}

void TMahnListDlg::BewBriefBtnClick()
{
    if (!m_ds.isOpen() || m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (!ganzeListe())
        return;
    const int opnr = aktuelleOPNR();
    int onr = 0, knr = 0;
    if (const QTreeWidgetItem* item = m_grid->currentItem(); item && item->data(0, kRolleZeile).isValid()) {
        const int row = item->data(0, kRolleZeile).toInt();
        onr = m_ds.value(row, QStringLiteral("ONR")).toInt();
        knr = m_ds.value(row, QStringLiteral("KNR")).toInt();
    }
    Mahnbriefe::Gebuehren gebuehren;
    if (Vars)
        gebuehren.je = {0.0, Vars->MahnGeb1, Vars->MahnGeb2, Vars->MahnGeb3};
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    const std::vector<Mahnbriefe::Empfaenger> empfaenger = Mahnbriefe::empfaengerBilden(
        Mahnliste::posten(m_ds), Vars ? Vars->MahnenAb : 0.0, gebuehren, QDate::currentDate(), geld);
    Mahnbriefe::tabelleFuellen(m_empfaenger, empfaenger);
    struct Schliessen {
        Dataset& t;
        ~Schliessen() { t.close(); }
    } schliessen{m_empfaenger};

    if (!empfaenger.empty()) {
        const int start = Mahnbriefe::startEmpfaenger(empfaenger, onr, knr);
        m_empfaenger.setCurrentRow(start);
        const Mahnbriefe::Empfaenger& e = empfaenger[size_t(start)];
        const Mahnbriefe::Briefkontext k = Mahnbriefe::briefkontext(e.onr, e.knr);
        bool intern = true;
        QString programm;
        TVars::GetTextProcessor(intern, programm);
        report::Berichtstexte.EmpfaengerArt = k.empfaengerArt;
        QVariantMap kontext{{QStringLiteral("ONR"), k.onr},
                            {QStringLiteral("ENR"), k.enr},
                            {QStringLiteral("Vorlage"), -1},
                            {QStringLiteral("EigKNR"), k.eigKnr},
                            {QStringLiteral("BewKNR"), k.bewKnr},
                            {QStringLiteral("EmpfaengerArt"), k.empfaengerArt},
                            {QStringLiteral("Briefkontext"), 12},
                            {QStringLiteral("Mahnmodus"), true},
                            {QStringLiteral("Mahnstufe"), m_anzeigen->currentText()},
                            {QStringLiteral("Mahnstufenfilter"), m_anzeigen->currentIndex() + 1},
                            {QStringLiteral("AlleHaeuser"), m_alle->isChecked()}};
        if (intern) {
            WindowRegistry::instance().open(QStringLiteral("TtxTvDlg"), kontext, QStringLiteral("Mahnbriefe"));
        } else {
            // The external word processor reads the current house from the global state.
            kontext.insert(QStringLiteral("Programm"), programm);
            const int altHaus = Vars ? Vars->AktONR : 0;
            const int altArt = AktObjektArt;
            if (Vars)
                Vars->AktONR = k.onr;
            AktObjektArt = TVars::GetObjektArt(k.onr, m_db);
            struct Zurueck {
                int haus, art;
                ~Zurueck()
                {
                    if (Vars)
                        Vars->AktONR = haus;
                    AktObjektArt = art;
                }
            } zurueck{altHaus, altArt};
            WindowRegistry::instance().open(QStringLiteral("TTVWasDlg"), kontext, QStringLiteral("Mahnbriefe"));
        }
    }
    ListeLaden(opnr);
}

void TMahnListDlg::MahnlisteAktualisieren()
{
    TMahnlistAktDlg dlg(m_db, this);
    dlg.exec();
    ListeLaden(-1);
}

void TMahnListDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        Fensterteile::ausfuehren(this, [this] { MahnlisteAktualisieren(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

void TMahnListDlg::done(int r)
{
    m_ds.close();
    TVars::SaveFormPos(QStringLiteral("MahnListDlg"), this);
    QDialog::done(r);
}

}
