#include "receivables/ui/TLastSchrDlg.h"
#include "core/DisplayFormat.h"
#include "core/FormGeometry.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/ListEntry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Lastschriftformulare.h"
#include "receivables/SEPAXML.h"
#include "receivables/Ueberweisungsformulare.h"
#include "receivables/ui/TLastLiFragForm.h"
#include "receivables/ui/SofortDrucken.h"
#include "receivables/ui/TQIFStatDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <set>
#include <stdexcept>

namespace domv {

namespace {

const QString kV = QStringLiteral("Voreinstellungen");
const QString kDTA = QStringLiteral("DTA");
const QString kSektion = QStringLiteral("LastSchrDlg");

QString mitSchraegstrich(QString ordner)
{
    if (!ordner.isEmpty() && !ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner;
}

QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

QTableView* liste(QWidget* parent, const QString& name, QStandardItemModel*& modell)
{
    modell = new QStandardItemModel(0, 8, parent);
    modell->setHorizontalHeaderLabels({QStringLiteral("Sollst."), QStringLiteral("Obj."), QStringLiteral("Einh."),
                                       QStringLiteral("Konto"), QStringLiteral("Text"), QStringLiteral("Betrag"),
                                       QStringLiteral("Erstellt"), QStringLiteral("BNR")});
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(modell);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setColumnHidden(7, true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    return grid;
}

QPushButton* kleinerKnopf(QWidget* parent, const QString& name, const QString& text, const QString& hinweis)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hinweis);
    b->setAutoDefault(false);
    b->setFixedWidth(b->sizeHint().height() + 8);
    return b;
}

}

TLastSchrDlg::TLastSchrDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("LastSchrDlg"));
    setWindowTitle(QStringLiteral("Lastschriften"));

    auto* bar = new QHBoxLayout;
    m_lauf = Fensterteile::barButton(bar, this, QStringLiteral("AlleLastErzBtn"), QStringLiteral("&Lastschriften drucken"),
                                     QKeySequence(QStringLiteral("Ctrl+A")));
    m_drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("Liste &drucken"),
                                        QKeySequence(QStringLiteral("Ctrl+D")));
    m_ziel = Fensterteile::barButton(bar, this, QStringLiteral("ZielWaehlBtn"), QStringLiteral("Ziel &wählen"),
                                     QKeySequence(QStringLiteral("Ctrl+W")));
    auto* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"),
                                            QKeySequence(QStringLiteral("Ctrl+Z")));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    m_bankTitel = new QLabel(QStringLiteral("Lastschriften (LS) für :"), this);
    m_bank = new QComboBox(this);
    m_bank->setObjectName(QStringLiteral("BLZCBox"));
    m_bank->setMinimumContentsLength(50);
    m_bank->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_bankTitel);
    kopf->addWidget(m_bank, 1);

    // Upper list: not collected now.
    m_obenTitel = new QLabel(QStringLiteral("Diese Lastschriften jetzt nicht erzeugen:"), this);
    auto* obenAlle = kleinerKnopf(this, QStringLiteral("SpeedButton1"), QStringLiteral("A"), QStringLiteral("Alle markieren"));
    auto* obenKeine = kleinerKnopf(this, QStringLiteral("SpeedButton2"), QStringLiteral("K"), QStringLiteral("Keine markieren"));
    m_oben = liste(this, QStringLiteral("cxGridLastSchr2"), m_obenModell);
    auto* obenKopf = new QHBoxLayout;
    obenKopf->addWidget(m_obenTitel);
    obenKopf->addStretch(1);
    obenKopf->addWidget(obenAlle);
    obenKopf->addWidget(obenKeine);

    // Between the lists: moves, created ones, earlier months.
    m_exclude = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Markierte"), this);
    m_exclude->setObjectName(QStringLiteral("ExcludeBtn"));
    m_include = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Markierte"), this);
    m_include->setObjectName(QStringLiteral("IncludeBtn"));
    m_erstellte = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Erstellte"), this);
    m_erstellte->setObjectName(QStringLiteral("ErstellteBitBtn"));
    m_vorDem = new Datumsfeld(this);
    m_vorDem->setObjectName(QStringLiteral("VorDemMaskEdit"));
    const QDate heute = QDate::currentDate();
    m_vorDem->setDatum(QDate(heute.year(), heute.month(), 1));
    m_vorDatum = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), this);
    m_vorDatum->setObjectName(QStringLiteral("VorDatumSButton"));
    m_vorDatum->setToolTip(QStringLiteral("Lastschriften vor diesem Datum nicht erzeugen"));
    for (QPushButton* b : {m_exclude, m_include, m_erstellte, m_vorDatum})
        b->setAutoDefault(false);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(m_exclude);
    mitte->addWidget(m_include);
    mitte->addWidget(m_erstellte);
    mitte->addSpacing(24);
    mitte->addWidget(new QLabel(QStringLiteral("Vor dem:"), this));
    mitte->addWidget(m_vorDem);
    mitte->addWidget(m_vorDatum);
    mitte->addStretch(1);

    // Lower list: collected by the next run.
    m_untenTitel = new QLabel(QStringLiteral("Liste der zu erstellenden Lastschriften:"), this);
    auto* untenAlle = kleinerKnopf(this, QStringLiteral("UalleSButton"), QStringLiteral("A"), QStringLiteral("Alle markieren"));
    auto* untenKeine = kleinerKnopf(this, QStringLiteral("UKeineSButton"), QStringLiteral("K"), QStringLiteral("Keine markieren"));
    m_untenGrid = liste(this, QStringLiteral("cxGridLastSchr1"), m_untenModell);
    auto* untenKopf = new QHBoxLayout;
    untenKopf->addWidget(m_untenTitel);
    untenKopf->addStretch(1);
    untenKopf->addWidget(untenAlle);
    untenKopf->addWidget(untenKeine);

    auto* obenTeil = new QWidget(this);
    auto* obenLay = new QVBoxLayout(obenTeil);
    obenLay->setContentsMargins(0, 0, 0, 0);
    obenLay->addLayout(obenKopf);
    obenLay->addWidget(m_oben, 1);
    obenLay->addLayout(mitte);
    auto* untenTeil = new QWidget(this);
    auto* untenLay = new QVBoxLayout(untenTeil);
    untenLay->setContentsMargins(0, 0, 0, 0);
    untenLay->addLayout(untenKopf);
    untenLay->addWidget(m_untenGrid, 1);
    auto* teiler = new QSplitter(Qt::Vertical, this);
    teiler->setObjectName(QStringLiteral("cxSplitter1"));
    teiler->addWidget(obenTeil);
    teiler->addWidget(untenTeil);

    m_datum = new Datumsfeld(this);
    m_datum->setObjectName(QStringLiteral("DatumMaskEdit"));
    m_ortLabel = new QLabel(QStringLiteral("Ausstellungsort:"), this);
    m_ort = new QLineEdit(this);
    m_ort->setObjectName(QStringLiteral("OrtEdit"));
    m_zettel = new QCheckBox(QStringLiteral("Begleitzettel drucken"), this);
    m_zettel->setObjectName(QStringLiteral("BegleitCheckBox"));
    m_summe = new QLabel(this);
    m_summe->setObjectName(QStringLiteral("SummeLabel"));
    m_summe->setMinimumWidth(140);
    m_summe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(new QLabel(QStringLiteral("Datum:"), this));
    fuss->addWidget(m_datum);
    fuss->addWidget(m_ortLabel);
    fuss->addWidget(m_ort);
    fuss->addWidget(m_zettel);
    fuss->addStretch(1);
    fuss->addWidget(new QLabel(QStringLiteral("Summe:"), this));
    fuss->addWidget(m_summe);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(kopf);
    lay->addWidget(teiler, 1);
    lay->addLayout(fuss);
    lay->addWidget(m_status);
    setMinimumSize(812, 650);
    setMaximumSize(kMaxFormWidth, kMaxFormHeight);
    resize(900, 680);

    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    sofortDrucken = [](const QString& typ, const report::ReportBinder& binder) { domv::sofortDrucken(typ, binder); };
    listeFragen = [this] {
        TLastLiFragForm f(this);
        f.setObjectName(QStringLiteral("LastLiFragForm"));
        // A page per bank account only where the list holds several.
        if (auto* vorschub = f.findChild<QCheckBox*>(QStringLiteral("CheckBox1")))
            vorschub->setVisible(NachBLZ);
        return f.Execute(false);
    };
    qifZeigen = [this](const QString& ordner, const QStringList& dateien) {
        TQIFStatDlg d(this);
        d.setDateien(ordner, dateien);
        d.exec();
    };

    auto g = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(m_lauf, &QPushButton::clicked, this, g([this] { AlleLastErzBtnClick(); }));
    connect(m_drucken, &QPushButton::clicked, this, g([this] { ListeDrucken(); }));
    connect(m_ziel, &QPushButton::clicked, this, [this] { ZielWaehlBtnClick(); });
    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [this] { showHelp(Modus == 2 ? 186 : 33); });
    connect(m_bank, &QComboBox::currentIndexChanged, this, g([this] { BLZCBoxChange(); }));
    connect(obenAlle, &QPushButton::clicked, this, [this] { alleWaehlen(m_oben, true); });
    connect(obenKeine, &QPushButton::clicked, this, [this] { alleWaehlen(m_oben, false); });
    connect(untenAlle, &QPushButton::clicked, this, [this] { alleWaehlen(m_untenGrid, true); });
    connect(untenKeine, &QPushButton::clicked, this, [this] { alleWaehlen(m_untenGrid, false); });
    connect(m_exclude, &QPushButton::clicked, this, [this] { verschieben(true); });
    connect(m_include, &QPushButton::clicked, this, [this] { verschieben(false); });
    connect(m_erstellte, &QPushButton::clicked, this, [this] { ErstellteBitBtnClick(); });
    connect(m_vorDatum, &QPushButton::clicked, this, [this] { VorDatumSButtonClick(); });
    connect(m_oben->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_include->setEnabled(m_oben->selectionModel()->hasSelection()); });
    connect(m_untenGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_exclude->setEnabled(m_untenGrid->selectionModel()->hasSelection()); });

    // Enter moves on from the bank choice and the date.
    m_bank->installEventFilter(this);
    m_datum->installEventFilter(this);

    TVars::LoadFormSize(kSektion, this);
    TVars::ApplyVistaLook(this);
}

bool TLastSchrDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == m_bank || o == m_datum)
        && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

TLastSchrDlg::~TLastSchrDlg() = default;

void TLastSchrDlg::setModusWert(int wert)
{
    NachBLZ = wert == 11;
    Modus = wert == 11 ? 1 : (wert >= 0 && wert <= 2 ? wert : 0);
}

void TLastSchrDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_vorbereitet)
        Fensterteile::ausfuehren(this, [this] { vorbereiten(); });
}

// However the window ends ("&Zurück", Escape, the title bar's button).
void TLastSchrDlg::done(int r)
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeString(kV, QStringLiteral("LASTSCHORT"), m_ort->text());
    ini.writeBool(kDTA, QStringLiteral("LASTBEGLEITZETTEL"), m_zettel->isChecked());
    TVars::SaveFormPos(kSektion, this);
    m_leser.reset();
    QDialog::done(r);
}

void TLastSchrDlg::vorbereiten()
{
    m_vorbereitet = true;
    const bool schweiz = Land == 3;
    m_exclude->setEnabled(false);
    m_include->setEnabled(false);
    if (Modus == 1)
        setWindowTitle(SEPAFormat ? QStringLiteral("Lastschriften (SEPA %1)").arg(SEPAXML::nachricht(false, SEPAXML::version(m_db)))
                                  : QStringLiteral("Lastschriften (DTAUS)"));
    else if (Modus == 2)
        setWindowTitle(QStringLiteral("Lastschriften exportieren in QIF-Datei für Online Banking"));
    else
        setWindowTitle(schweiz ? QStringLiteral("Bankeinzahlungsschein auf DIN A4 Formular")
                               : QStringLiteral("Lastschriften auf DIN A4 Formular"));
    m_erstellte->setVisible(Modus != 1);
    m_ziel->setVisible(Modus == 1);
    m_datum->setDatum(QDate::currentDate());
    IniFile ini(TVars::DomvIniFileName());
    m_ort->setText(ini.readString(kV, QStringLiteral("LASTSCHORT")));
    m_zettel->setChecked(ini.readBool(kDTA, QStringLiteral("LASTBEGLEITZETTEL"), false));
    m_ort->setVisible(Modus == 1);
    m_ortLabel->setVisible(Modus == 1);
    m_zettel->setVisible(Modus == 1 && !SEPAFormat);
    if (schweiz) {
        m_obenTitel->setText(QStringLiteral("Diese BESR jetzt nicht erzeugen:"));
        m_untenTitel->setText(QStringLiteral("Liste der zu erstellenden BESR:"));
        m_bankTitel->setText(QStringLiteral("Bankeinzahlungsscheine (BESR) für :"));
        m_lauf->setText(QStringLiteral("&Alle BESR erzeugen"));
    } else {
        m_lauf->setText(Modus == 2   ? QStringLiteral("&QIF Datei erstellen")
                        : Modus == 1 ? (SEPAFormat ? QStringLiteral("&SEPA Datei erstellen")
                                                   : QStringLiteral("&DTAUS Datei erstellen"))
                                     : QStringLiteral("&Lastschriften drucken"));
    }
    m_lauf->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    if (Vars && Vars->AktONR > 0) {
        const QVariant lev = m_db.scalar(QStringLiteral("select LEVBANKNR from OBJEKTE where ONR=:ONR"),
                                         {{QStringLiteral("ONR"), Vars->AktONR}});
        m_bankNr = lev.isNull() ? -1 : lev.toInt();
    }
    BankAuswahlFuellen();
    // The hint comes after the show, over the window as it stands: a question
    // asked inside the show would keep the window from its own event loop, and a
    // window closed meanwhile would leave the program waiting in a hidden one.
    if (Modus == 1 && SEPAFormat)
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && voreinstellungenDienste().sepaHinweis)
                Fensterteile::ausfuehren(this, [] { voreinstellungenDienste().sepaHinweis(QStringLiteral("SEPA_LASTSCHR_FENSTER")); });
        });
}

void TLastSchrDlg::BankAuswahlFuellen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const int verw = Vars && Vars->AlleObjekte != 1 ? Vars->AktVerwNr : -1;
    m_banken = Lastschriften::bankAuswahl(m_db, NachBLZ, Modus != 0, verw,
                                          [this](const QString& t) {
                                              m_status->setText(t);
                                              if (hauptfensterDienste().statusTextSetzen)
                                                  hauptfensterDienste().statusTextSetzen(t);
                                          });
    m_laedt = true;
    m_bank->clear();
    int wahl = 0;
    for (size_t i = 0; i < m_banken.size(); ++i) {
        m_bank->addItem(m_banken[i].text);
        if (!NachBLZ && m_banken[i].bankNr == m_bankNr)
            wahl = int(i);
    }
    if (m_banken.empty())
        m_bank->addItem(Lastschriften::kMsgKeine);
    m_laedt = false;
    m_bank->setCurrentIndex(wahl);
    BLZCBoxChange();
}

void TLastSchrDlg::BLZCBoxChange()
{
    if (m_laedt)
        return;
    const int i = m_bank->currentIndex();
    if (i < 0 || size_t(i) >= m_banken.size()) {
        m_blz.clear();
        m_bankNr = -1;
    } else if (NachBLZ) {
        m_blz = m_banken[size_t(i)].blz;
    } else {
        m_blz.clear();
        m_bankNr = m_banken[size_t(i)].bankNr;
    }
    LastschriftenLaden();
}

namespace {
// The rows read before the lists show: a screen and more. The rest follow on the
// window's event loop in slices short enough to keep it responsive.
constexpr int kErsteZeilen = 60;
constexpr qint64 kScheibeMs = 15;
}

void TLastSchrDlg::LastschriftenLaden()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    m_leser.reset();
    m_zeilen.clear();
    m_unten.clear();
    m_erstellt.clear();
    if (!m_banken.empty() && (!m_blz.isEmpty() || m_bankNr >= 0)) {
        const QDate datum = m_datum->datum().isValid() ? m_datum->datum() : QDate::currentDate();
        m_leser = std::make_unique<Lastschriften::Leser>(m_db, datum, m_blz, m_bankNr, Modus != 0);
        zeilenDazu(m_leser->weitere(kErsteZeilen));
        if (m_leser->fertig())
            m_leser.reset();
    }
    listenZeigen();
    if (m_leser)
        QTimer::singleShot(0, this, [this] { restScheibe(); });
    if (hauptfensterDienste().statusTextSetzen)
        hauptfensterDienste().statusTextSetzen(QString());
}

void TLastSchrDlg::zeilenDazu(std::vector<Lastschriften::Lastschrift> neu)
{
    const QDate heute = QDate::currentDate();
    for (Lastschriften::Lastschrift& l : neu) {
        m_unten.push_back(Lastschriften::zuErstellen(l, heute));
        m_erstellt.push_back(l.lastErzeugt == 1 ? QStringLiteral("Ja") : QString());
        m_zeilen.push_back(std::move(l));
    }
}

void TLastSchrDlg::restScheibe()
{
    if (!m_leser)
        return;
    QElapsedTimer uhr;
    uhr.start();
    const size_t von = m_zeilen.size();
    while (!m_leser->fertig() && uhr.elapsed() < kScheibeMs)
        zeilenDazu(m_leser->weitere(50));
    zeilenZeigen(von);
    if (m_leser->fertig()) {
        m_leser.reset();
        SummeAnzeigen();
    } else {
        QTimer::singleShot(0, this, [this] { restScheibe(); });
    }
}

void TLastSchrDlg::restLaden()
{
    if (!m_leser)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const size_t von = m_zeilen.size();
    zeilenDazu(m_leser->weitere(0));
    m_leser.reset();
    zeilenZeigen(von);
    SummeAnzeigen();
    QApplication::restoreOverrideCursor();
}

bool TLastSchrDlg::laedtNoch() const
{
    return m_leser != nullptr;
}

void TLastSchrDlg::listenZeigen()
{
    for (QStandardItemModel* m : {m_obenModell, m_untenModell})
        m->removeRows(0, m->rowCount());
    zeilenZeigen(0);
    m_exclude->setEnabled(false);
    m_include->setEnabled(false);
    SummeAnzeigen();
}

void TLastSchrDlg::zeilenZeigen(size_t von)
{
    const QString g = geld();
    for (size_t i = von; i < m_zeilen.size(); ++i) {
        const Lastschriften::Lastschrift& l = m_zeilen[i];
        QList<QStandardItem*> zeile;
        zeile << new QStandardItem(l.datum.toString(QStringLiteral("dd.MM.yy")))
              << new QStandardItem(QString::number(l.onr)) << new QStandardItem(l.kstrHaben)
              << new QStandardItem(l.ageberKonto)
              << new QStandardItem(Lastschriften::VZweckPraefix(l.onr, l.kstrHaben) + l.vzweck1)
              << new QStandardItem(formatFloat(QStringLiteral("#,##0.00 "), l.betrag) + g)
              << new QStandardItem(m_erstellt[i]) << new QStandardItem(QString::number(l.bnr));
        zeile[5]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (m_unten[i] ? m_untenModell : m_obenModell)->appendRow(zeile);
    }
}

void TLastSchrDlg::SummeAnzeigen()
{
    double summe = 0.0;
    int n = 0;
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (m_unten[i]) {
            summe += m_zeilen[i].betrag;
            ++n;
        }
    // Sum and count are of the whole list: while its rest is read they are not shown.
    if (laedtNoch()) {
        m_summe->setText(QString());
        m_status->setText(QStringLiteral("Lastschriften werden geladen..."));
        return;
    }
    m_summe->setText(formatFloat(QStringLiteral(",0.00"), std::abs(summe)) + u' ' + geld());
    m_status->setText(QStringLiteral("Anzahl zu erstellen: ") + QString::number(n));
}

QList<int> TLastSchrDlg::oben()
{
    restLaden();
    QList<int> out;
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (!m_unten[i])
            out << m_zeilen[i].bnr;
    return out;
}

QList<int> TLastSchrDlg::unten()
{
    restLaden();
    QList<int> out;
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (m_unten[i])
            out << m_zeilen[i].bnr;
    return out;
}

void TLastSchrDlg::alleWaehlen(QTableView* grid, bool alle)
{
    if (alle)
        grid->selectAll();
    else
        grid->clearSelection();
}

void TLastSchrDlg::verschieben(bool nachOben)
{
    QTableView* grid = nachOben ? m_untenGrid : m_oben;
    std::set<int> bnr;
    for (const QModelIndex& i : grid->selectionModel()->selectedRows(7))
        bnr.insert(i.data().toInt());
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (bnr.count(m_zeilen[i].bnr))
            m_unten[i] = !nachOben;
    listenZeigen();
}

void TLastSchrDlg::ErstellteBitBtnClick()
{
    restLaden();
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (m_unten[i] && m_erstellt[i] == QLatin1String("Erstellt"))
            m_unten[i] = false;
    listenZeigen();
}

void TLastSchrDlg::VorDatumSButtonClick()
{
    restLaden();
    const QDate vor = m_vorDem->datum();
    if (!vor.isValid())
        return;
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (m_unten[i] && m_zeilen[i].datum < vor)
            m_unten[i] = false;
    listenZeigen();
}

void TLastSchrDlg::ZielWaehlBtnClick()
{
    IniFile ini(TVars::DomvIniFileName());
    QString start = ini.readString(kDTA, QStringLiteral("Pfad"));
    if (start.isEmpty())
        start = QDir::rootPath();
    QString ordner;
    if (!TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), start, true, ordner))
        return;
    Zielordner = mitSchraegstrich(ordner);
    ini.writeString(kDTA, QStringLiteral("Pfad"), Zielordner);
}

std::vector<Lastschriften::Lastschrift> TLastSchrDlg::teilnehmende() const
{
    std::vector<Lastschriften::Lastschrift> out;
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (m_unten[i])
            out.push_back(m_zeilen[i]);
    return out;
}

report::ReportBinder TLastSchrDlg::listenBinder() const
{
    const auto rows = Lastschriftformulare::zeilen(teilnehmende());
    const QString bank = m_bank->currentText();
    const QString datum = m_datum->text();
    return [rows, bank, datum](report::Report& r) {
        r.setDataSource(Lastschriftformulare::kQuelle, rows.get());
        auto setzen = [&r](const QString& name, const QString& text) {
            if (report::ReportElement* e = r.layout().element(name))
                e->text = text;
        };
        setzen(QStringLiteral("Titel"), QStringLiteral("Liste der Lastschriften erstellt am ") + datum);
        setzen(QStringLiteral("Titel_2"), bank);
        setzen(QStringLiteral("Erg1"), bank);
    };
}

void TLastSchrDlg::ListeDrucken()
{
    restLaden();
    berichtDrucken(QStringLiteral("TLastListe"), listenBinder());
}

void TLastSchrDlg::AlleLastErzBtnClick()
{
    restLaden();
    const int schluessel = voreinstellungen().LastschKey;
    if (schluessel == 0) {
        const QString frage =
            QStringLiteral("Sie haben folgenden Textschlüssel für Lastschriften (im Register Verwaltung - Einstellungen - "
                           "Lastschriften) eingestellt: \r\r")
            + QStringLiteral("04 (Abbuchungsauftrag)") + QStringLiteral("\r\r")
            + QStringLiteral("Sind Sie sicher das Sie diesen Schlüssel verwenden wollen?");
        if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
            MsgDlg(QStringLiteral("Klicken Sie bitte \"Zurück\" und ändern Sie den Textschlüssel für Lastschriften im "
                                  "Register Verwaltung - Einstellungen - Lastschriften."),
                   MsgKind::Information);
            return;
        }
    }
    if (unten().isEmpty()) {
        MsgDlg(Lastschriften::kMsgKeine, MsgKind::Information);
        return;
    }
    try {
        ausfuehren();
    } catch (const std::exception& e) {
        // The run's unit of work has been rolled back by its guard.
        qWarning("direct-debit run failed: %s", e.what());
        MsgDlg(Lastschriften::kMsgFehler, MsgKind::Information);
        reject();
    }
}

void TLastSchrDlg::ausfuehren()
{
    restLaden();
    if (Modus == 1)
        dateiLauf();
    else if (Modus == 2)
        qifLauf();
    else
        formulareDrucken();
}

void TLastSchrDlg::formulareDrucken()
{
    if (Land == 3) {
        const Voreinstellungen& v = voreinstellungen();
        if (v.ZahlscheinQR) {
            // Every bill is checked before the printer is asked for: a refusal prints none.
            std::shared_ptr<report::ReportRows> zeilen;
            try {
                zeilen = Lastschriftformulare::qrZeilen(m_db, teilnehmende(), v.ZahlscheinBetrag);
            } catch (const std::invalid_argument& e) {
                MsgDlg(QString::fromStdString(e.what()), MsgKind::Information);
                return;
            }
            if (MsgDlg(QStringLiteral("Bitte legen Sie A4-Papier für die QR-Rechnungen in Ihren Drucker ein. Der Ausdruck wird "
                                      "gestartet."),
                       MsgKind::Information, MsgButton::OK | MsgButton::Cancel)
                != mrOk)
                return;
            sofortDrucken(Lastschriftformulare::kQRForm, Lastschriftformulare::qrBinder(zeilen));
            return;
        }
        if (MsgDlg(QStringLiteral("Bitte legen Sie die Bankeinzahlungsscheinformulare in Ihren Drucker ein. Der Ausdruck "
                                  "wird gestartet."),
                   MsgKind::Information, MsgButton::OK | MsgButton::Cancel)
            != mrOk)
            return;
        const Lastschriftformulare::Zahlschein z{v.ZahlscheinOrange, v.ZahlscheinBetrag, v.ZahlscheinLOC};
        sofortDrucken(Lastschriftformulare::kBESRForm,
                      Lastschriftformulare::slipBinder(Lastschriftformulare::slipZeilen(teilnehmende(), z)));
        return;
    }
    if (MsgDlg(QStringLiteral("Bitte legen Sie die Lastschriftformulare in Ihren Drucker ein. Der Ausdruck wird gestartet."),
               MsgKind::Information, MsgButton::OK | MsgButton::Cancel)
        != mrOk)
        return;
    const auto raender = Ueberweisungsformulare::druckraender(IniFile(TVars::DomvIniFileName()));
    const int schluessel = voreinstellungen().LastschKey;
    sofortDrucken(Lastschriftformulare::kLastForm,
                  Lastschriftformulare::lastFormBinder(Lastschriftformulare::zeilen(teilnehmende()), raender.oben, raender.links,
                                                       schluessel == 0   ? QStringLiteral("04")
                                                       : schluessel == 1 ? QStringLiteral("05")
                                                                         : QString()));
    if (listeFragen && listeFragen())
        ListeDrucken();
    UnitOfWork uow(m_db);
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (m_unten[i]) {
            Lastschriften::markieren(m_db, m_zeilen[i]);
            m_erstellt[i] = QStringLiteral("Erstellt");
        }
    uow.commit();
    listenZeigen();
}

void TLastSchrDlg::dateiLauf()
{
    if (Zielordner.isEmpty()) {
        Zielordner = mitSchraegstrich(IniFile(TVars::DomvIniFileName()).readString(kDTA, QStringLiteral("Pfad")));
        if (Zielordner.isEmpty()) {
            Zielordner = UserDatenPfad + QStringLiteral("Export/");
            QDir().mkpath(Zielordner);
        }
    }
    const auto zeilen = teilnehmende();
    const QDate datum = m_datum->datum();
    if (SEPAFormat) {
        const Lastschriften::Lauf lauf = Lastschriften::SEPALauf(m_db, zeilen, Zielordner, datum, m_datum->text());
        if (lauf.ergebnis == Lastschriften::Ergebnis::DatumFehlt) {
            m_datum->setFocus();
            return;
        }
        if (lauf.ergebnis == Lastschriften::Ergebnis::Erstellt)
            LastschriftenLaden();
        return;
    }
    if (!datum.isValid()) {
        MsgDlg(Ueberweisungslauf::kMsgDTAUSOhneDatum, MsgKind::Information);
        m_datum->setFocus();
        return;
    }
    std::array<double, 9> saetze{};
    if (Vars)
        saetze = Vars->MwStSatz;
    const QString g = geld();
    const Lastschriften::Lauf lauf = Lastschriften::DTAUSLauf(
        m_db, zeilen, Zielordner, datum, m_datum->text(), Lastschriften::textschluessel(voreinstellungen().LastschKey),
        saetze, g, m_zettel->isChecked(), [this, g](const Ueberweisungsformulare::Begleitzettel& b) {
            sofortDrucken(Ueberweisungsformulare::kBegleitzettel, Ueberweisungsformulare::begleitzettelBinder(b, g));
        });
    if (lauf.ergebnis != Lastschriften::Ergebnis::Erstellt)
        return;
    if (listeFragen && listeFragen())
        ListeDrucken();
    MsgDlg(QStringLiteral("Ausgewählte Lastschriften wurden erstellt in:\r\r") + lauf.dateien.value(0), MsgKind::Information);
    nachLauf(true);
}

void TLastSchrDlg::qifLauf()
{
    const ExportZiel& ziel = voreinstellungen().Qif;
    QString ordner = ziel.Ordner.isEmpty() ? QDir::rootPath() : mitSchraegstrich(ziel.Ordner);
    QDir().mkpath(ordner);
    const Lastschriften::Lauf lauf = Lastschriften::QIFLauf(m_db, teilnehmende(), ordner,
                                                            m_datum->datum().isValid() ? m_datum->datum() : QDate::currentDate());
    if (lauf.ergebnis != Lastschriften::Ergebnis::Erstellt)
        return;
    QStringList namen;
    for (const QString& d : lauf.dateien)
        namen << QFileInfo(d).fileName();
    if (qifZeigen)
        qifZeigen(ordner, namen);
    nachLauf(true);
    // The banking program starts on its own, without a shell.
    if (ziel.Start && !ziel.Programm.trimmed().isEmpty() && !QProcess::startDetached(ziel.Programm.trimmed(), {}))
        MsgDlg(QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden.").arg(ziel.Programm.trimmed()),
               MsgKind::Information);
}

void TLastSchrDlg::nachLauf(bool alleNachOben)
{
    LastschriftenLaden();
    if (!alleNachOben)
        return;
    std::fill(m_unten.begin(), m_unten.end(), false);
    listenZeigen();
}

}
