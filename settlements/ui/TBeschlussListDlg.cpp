#include "settlements/ui/TBeschlussListDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/ui/EntryCombo.h"
#include "core/ui/GridSetupMenu.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "settlements/ui/TBeschlussDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace domv {

namespace {
const QString kAlle = QStringLiteral("<alle>");
const QString kListeLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
// The key of the period choice in DOMV.INI [Zeit_Auswahl], shared with the other lists.
const QString kZeitSchluessel = QStringLiteral("1");
const QString kFormular = QStringLiteral("BeschlussListDlg");
}

TBeschlussListDlg::TBeschlussListDlg(Database& db, int onr, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("BeschlussListDlg"));
    setWindowTitle(QStringLiteral("Beschlusssammlung: Beschlüsse und Regelungen"));
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    QPushButton* drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    QPushButton* bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("EditBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    QPushButton* neu = Fensterteile::barButton(bar, this, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    QPushButton* kopie = Fensterteile::barButton(bar, this, QStringLiteral("KopieBtn"), QStringLiteral("&Kopieren"), QKeySequence(QStringLiteral("Ctrl+K")));
    QPushButton* loeschen = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonDel"), QStringLiteral("&Löschen"));
    QPushButton* export_ = Fensterteile::barButton(bar, this, QStringLiteral("ExportBtn"), QStringLiteral("&Export"), QKeySequence(QStringLiteral("Ctrl+E")));
    export_->setToolTip(QStringLiteral("Datenexport der Liste in das CSV-Format (kann z.B. nach Outlook oder Excel importiert werden)"));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(300);
    QPushButton* hausSuche = Fensterteile::hausSucheKnopf(this);
    m_art = new QComboBox(this);
    m_art->setObjectName(QStringLiteral("ArtCBox"));
    m_art->addItem(kAlle);
    for (int i = 0; i < Beschluesse::kArten; ++i)
        m_art->addItem(Beschluesse::artLang(i));
    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    m_zeit->addItems(ZeitraumListe.mid(0, kGesamterZeitraum + 1));
    m_zeit->addItems({QStringLiteral("Heute"), QStringLiteral("Morgen")});
    m_zeit->setMaxVisibleItems(16);
    m_zeit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_zeit->setMinimumContentsLength(19);
    m_zeit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Until Ausfuehren reads the remembered choice the list holds every entry.
    m_zeit->setCurrentIndex(kGesamterZeitraum);
    m_von = new Datumsfeld(this);
    m_von->setObjectName(QStringLiteral("VonMEdit"));
    m_bis = new Datumsfeld(this);
    m_bis->setObjectName(QStringLiteral("BisMEdit"));
    m_bearbeiter = new QComboBox(this);
    m_bearbeiter->setObjectName(QStringLiteral("BearbCBox"));
    m_bearbeiter->addItem(kAlle);
    if (Vars) {
        QStringList namen;
        Vars->LoadStatusMemo(namen, QStringLiteral("TERMBEAR"), m_db);
        m_bearbeiter->addItems(namen);
    }
    m_stichwort = new QComboBox(this);
    m_stichwort->setObjectName(QStringLiteral("StichwortCBox"));
    m_stichwort->addItem(kAlle);
    m_stichwort->addItems(Beschluesse::stichwoerter(m_db));
    m_suche = Fensterteile::edit(this, QStringLiteral("SuchEdit"), 100);
    QPushButton* finde = Fensterteile::knopf(this, QStringLiteral("SuchBtn"), QStringLiteral("&Finde"),
                                             QStringLiteral("Suchen im Feld \"Wortlaut\" und \"Thema\""));
    QPushButton* alle = Fensterteile::knopf(this, QStringLiteral("AlleBtn"), QStringLiteral("&Alle"), QStringLiteral("Suche rückgängig machen"));

    auto* filter = new QGridLayout;
    filter->addWidget(new QLabel(QStringLiteral("Objekt:"), this), 0, 0);
    auto* haus = new QHBoxLayout;
    haus->addWidget(m_haus, 1);
    haus->addWidget(hausSuche);
    filter->addLayout(haus, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("Art:"), this), 0, 2);
    filter->addWidget(m_art, 0, 3);
    filter->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this), 1, 0);
    auto* zeit = new QHBoxLayout;
    zeit->addWidget(m_zeit);
    zeit->addWidget(m_von);
    m_bisText = new QLabel(QStringLiteral("bis"), this);
    zeit->addWidget(m_bisText);
    zeit->addWidget(m_bis);
    zeit->addStretch();
    filter->addLayout(zeit, 1, 1);
    filter->addWidget(new QLabel(QStringLiteral("Bearbeiter:"), this), 1, 2);
    filter->addWidget(m_bearbeiter, 1, 3);
    filter->addWidget(new QLabel(QStringLiteral("Suchen:"), this), 2, 0);
    auto* suche = new QHBoxLayout;
    suche->addWidget(m_suche, 1);
    suche->addWidget(finde);
    suche->addWidget(alle);
    filter->addLayout(suche, 2, 1);
    filter->addWidget(new QLabel(QStringLiteral("Stichwort:"), this), 2, 2);
    filter->addWidget(m_stichwort, 2, 3);
    filter->setColumnStretch(1, 3); // the period choice and both dates fit beside each other
    filter->setColumnStretch(3, 2);
    // The long kind texts and names take the room that is left; they never squeeze
    // the period choice, whose entries stay readable at the window's smallest size.
    for (QComboBox* c : {m_art, m_bearbeiter, m_stichwort}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(16);
    }

    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName(QStringLiteral("cxGridBeschluss"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Lfd. Nr."), QStringLiteral("Datum"), QStringLiteral("Thema"), QStringLiteral("Stichwort"),
                                       QStringLiteral("Art"), QStringLiteral("Vermerk")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    Fensterteile::gridSetupVerbinden(m_grid);
    QToolButton* gridSetup = Fensterteile::gridEinstellungen(this, m_grid);
    gridSetup->setObjectName(QStringLiteral("ImageGridSetup"));
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("StatusBar"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(filter);
    auto* liste = new QHBoxLayout;
    liste->addStretch();
    liste->addWidget(gridSetup);
    lay->addLayout(liste);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_anzahl);
    const QSize schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize() : QSize(2048, 2048);
    setMinimumSize(std::min(1010, schirm.width() - 40), std::min(702, schirm.height() - 60));
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(kFormular, this);
    m_editor = new TBeschlussDlg(m_db, this);

    {
        QSignalBlocker b(m_haus);
        if (DM_2) {
            EntryList haeuser;
            // resolutions belong to owners' associations (and houses of both kinds)
            const int index = DM_2->FillHausListTyp(haeuser, onr, 1);
            FillEntryCombo(*m_haus, haeuser, std::max(index, haeuser.empty() ? -1 : 0));
        }
    }

    connect(zurueck, &QPushButton::clicked, this, [this] { accept(); });
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    connect(drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { PrintBtnClick(); }));
    connect(export_, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ExportBtnClick(); }));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(444); });
    connect(bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { EditBtnClick(); }));
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, Fensterteile::geschuetzt(this, [this] { EditBtnClick(); }));
    connect(neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuBtnClick(); }));
    connect(kopie, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KopieBtnClick(); }));
    connect(loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { dxBarButtonDelClick(); }));
    connect(finde, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { SuchBtnClick(); }));
    connect(alle, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AlleBtnClick(); }));
    connect(hausSuche, &QPushButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    for (QComboBox* c : {m_art, m_bearbeiter, m_stichwort})
        connect(c, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
                    if (m_bereit)
                        ListeFuellen();
                }));
    // Another house has another settlement period: the dates follow it.
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
                if (m_bereit)
                    ZeitCBoxChange();
            }));
    connect(m_zeit, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
                if (m_bereit)
                    ZeitCBoxChange();
            }));
    for (Datumsfeld* d : {m_von, m_bis})
        connect(d, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] {
                    if (m_bereit)
                        DatumGeaendert();
                }));
    // F4 puts the cursor into the search text.
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, this, [this] {
        if (!(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier))
            m_suche->setFocus();
    });
    zeitraumDaten();
    m_bereit = true;
    ListeFuellen();
    TVars::LoadGridOptions(m_grid);
    m_spaltenGesetzt = true;
}

TBeschlussListDlg::~TBeschlussListDlg()
{
    TVars::SaveGridOptions(m_grid);
}

int TBeschlussListDlg::Ausfuehren()
{
    m_grid->setFocus();
    zeitraumLaden();
    ListeFuellen();
    return exec();
}

void TBeschlussListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    AktGrid = m_grid;
}

void TBeschlussListDlg::done(int r)
{
    // The key is shared with lists that know only the entries up to "Gesamter
    // Zeitraum": "Heute" and "Morgen" are kept as the entered date of that day.
    const int wahl = m_zeit->currentIndex() > kGesamterZeitraum ? kEingegebenesDatum : m_zeit->currentIndex();
    TVars::SavePeriodChoice(kZeitSchluessel, wahl, m_von->datum(), m_bis->datum());
    TVars::SaveFormPos(kFormular, this);
    QDialog::done(r);
}

// The remembered period choice of the lists (entry 1 when none) with its dates;
// "Eingegebenes Datum" brings the free period along.
void TBeschlussListDlg::zeitraumLaden()
{
    QDate von, bis, freiVon, freiBis;
    int wahl = TVars::LoadPeriodChoice(kZeitSchluessel, von, bis, freiVon, freiBis);
    if (wahl < 0 || wahl >= m_zeit->count())
        wahl = 1;
    if (Vars && wahl == kEingegebenesDatum) {
        Vars->FreiVon = freiVon;
        Vars->FreiBis = freiBis;
    }
    const bool bereit = m_bereit;
    m_bereit = false;
    m_zeit->setCurrentIndex(wahl);
    zeitraumDaten();
    m_bereit = bereit;
}

// The date edits for the chosen period: hidden for "Gesamter Zeitraum", else set
// to its dates (the settlement period of the listed house).
void TBeschlussListDlg::zeitraumDaten()
{
    const int wahl = m_zeit->currentIndex();
    const bool sichtbar = TVars::PeriodEditsVisible(wahl);
    m_von->setVisible(sichtbar);
    m_bis->setVisible(sichtbar);
    m_bisText->setVisible(sichtbar);
    QDate von, bis;
    const QDate heute = QDate::currentDate();
    if (wahl == kHeute) {
        von = bis = heute;
    } else if (wahl == kMorgen) {
        von = bis = heute.addDays(1);
    } else if (wahl != kGesamterZeitraum) {
        QString vonText, bisText;
        const QDate freiVon = Vars ? Vars->FreiVon : QDate(), freiBis = Vars ? Vars->FreiBis : QDate();
        TVars::PeriodToDates(wahl, kGesamterZeitraum, hausNr(), vonText, bisText, von, bis, freiVon, freiBis, &m_db);
    }
    QSignalBlocker b1(m_von);
    QSignalBlocker b2(m_bis);
    m_von->setDatum(von);
    m_bis->setDatum(bis);
    m_gesetztVon = m_von->datum();
    m_gesetztBis = m_bis->datum();
}

void TBeschlussListDlg::ZeitCBoxChange()
{
    m_bereit = false;
    zeitraumDaten();
    m_bereit = true;
    ListeFuellen();
}

void TBeschlussListDlg::DatumGeaendert()
{
    const auto unveraendert = [](const Datumsfeld* d, const QDate& gesetzt) {
        return d->leer() ? !gesetzt.isValid() : d->datum().isValid() && d->datum() == gesetzt;
    };
    if (unveraendert(m_von, m_gesetztVon) && unveraendert(m_bis, m_gesetztBis))
        return; // left without a change
    if (m_zeit->currentIndex() != kEingegebenesDatum) {
        QSignalBlocker b(m_zeit);
        m_zeit->setCurrentIndex(kEingegebenesDatum);
        for (QWidget* w : std::initializer_list<QWidget*>{m_von, m_bis, m_bisText})
            w->setVisible(true);
    }
    m_gesetztVon = m_von->datum();
    m_gesetztBis = m_bis->datum();
    if (Vars) {
        Vars->FreiVon = m_gesetztVon;
        Vars->FreiBis = m_gesetztBis;
    }
    ListeFuellen();
}

int TBeschlussListDlg::hausNr() const { return m_haus->currentIndex() < 0 ? 0 : m_haus->currentData().toInt(); }

int TBeschlussListDlg::markierteNummer() const
{
    const int r = m_grid->currentRow();
    return r < 0 || r >= m_zeilen.size() ? 0 : m_zeilen[r].lfdnr;
}

void TBeschlussListDlg::ListeFuellen()
{
    for (Datumsfeld* d : {m_von, m_bis})
        if (!d->gueltig()) {
            MsgDlg(QStringLiteral("Ungültiges Datum. Bitte berichtigen."), MsgKind::Information);
            return;
        }
    const bool gesamt = m_zeit->currentIndex() == kGesamterZeitraum;
    if (!gesamt && m_von->datum().isValid() && m_bis->datum().isValid() && m_von->datum() > m_bis->datum()) {
        MsgDlg(QStringLiteral("\"Datum von\" ist größer als \"Datum bis\". Bitte Eingabe ändern."), MsgKind::Information);
        return;
    }
    Beschluesse::Filter f;
    f.onr = hausNr();
    f.art = m_art->currentIndex() - 1;
    if (!gesamt) {
        f.von = m_von->datum();
        f.bis = m_bis->datum();
    }
    f.bearbeiter = m_bearbeiter->currentIndex() > 0 ? m_bearbeiter->currentText() : QString();
    f.stichwort = m_stichwort->currentIndex() > 0 ? m_stichwort->currentText() : QString();
    f.suche = m_suche->text();
    const int vorher = markierteNummer();
    m_zeilen = Beschluesse::liste(m_db, f);
    QSignalBlocker b(m_grid);
    m_grid->setRowCount(0);
    int zeile = 0;
    for (const Beschluesse::Beschluss& e : m_zeilen) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        const QStringList t{QString::number(e.lfdnr), e.datum.toString(QStringLiteral("dd.MM.yyyy")), e.thema, e.stichwort,
                            Beschluesse::artKurz(e.art), e.vermerk.simplified()};
        for (int c = 0; c < t.size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(t[c]));
        if (e.lfdnr == vorher)
            zeile = r;
    }
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(zeile, 0);
    // The first list sizes the columns; afterwards they keep the user's widths.
    if (!m_spaltenGesetzt)
        m_grid->resizeColumnsToContents();
    m_anzahl->setText(QStringLiteral(" Anzahl: %1").arg(m_zeilen.size()));
}

void TBeschlussListDlg::AlleBtnClick()
{
    m_suche->clear();
    ListeFuellen();
}

QStringList TBeschlussListDlg::stichwortListe() const
{
    QStringList l;
    for (int i = 1; i < m_stichwort->count(); ++i)
        l << m_stichwort->itemText(i);
    return l;
}

void TBeschlussListDlg::stichwortAufnehmen(const QString& wort)
{
    const QString w = wort.trimmed();
    if (!w.isEmpty() && m_stichwort->findText(w) < 0) {
        QSignalBlocker b(m_stichwort);
        m_stichwort->addItem(w);
    }
}

void TBeschlussListDlg::editorVorbereiten()
{
    m_editor->setWindowTitle(QStringLiteral("Beschluss oder Regelung für Objekt ") + m_haus->currentText());
}

void TBeschlussListDlg::EditBtnClick()
{
    const int n = markierteNummer();
    if (n == 0) {
        MsgDlg(kListeLeer, MsgKind::Information);
        return;
    }
    editorVorbereiten();
    if (m_editor->Bearbeiten(hausNr(), n, stichwortListe())) {
        stichwortAufnehmen(m_editor->beschluss().stichwort);
        ListeFuellen();
    }
}

void TBeschlussListDlg::NeuBtnClick()
{
    if (hausNr() <= 0)
        return;
    editorVorbereiten();
    if (m_editor->Neu(hausNr(), stichwortListe())) {
        stichwortAufnehmen(m_editor->beschluss().stichwort);
        ListeFuellen();
    }
}

void TBeschlussListDlg::KopieBtnClick()
{
    const int n = markierteNummer();
    if (n == 0) {
        MsgDlg(kListeLeer, MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Sie erzeugen einen neuen Beschluss mit den Daten des ausgewählten Beschlusses. Sie können anschliessend die "
                              "Daten des neuen Beschlusses ändern. Fortfahren?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    editorVorbereiten();
    if (m_editor->NeuZugehoerig(hausNr(), n, stichwortListe())) {
        stichwortAufnehmen(m_editor->beschluss().stichwort);
        ListeFuellen();
    }
}

void TBeschlussListDlg::dxBarButtonDelClick()
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_zeilen.size()) {
        MsgDlg(kListeLeer, MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Möchten Sie den Beschluss %1 wirklich löschen?").arg(m_zeilen[r].thema), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    Beschluesse::loeschen(m_db, hausNr(), m_zeilen[r].lfdnr);
    ListeFuellen();
}

void TBeschlussListDlg::PrintBtnClick()
{
    // the listed rows in their order, read once so that the print matches the list
    auto rows = std::make_shared<report::ReportRows>(Beschluesse::berichtZeilen(m_zeilen));
    const QString haus = m_haus->currentText();
    berichtDrucken(Beschluesse::kBerichtTyp, [rows, haus](report::Report& r) {
        r.setDataSource(Beschluesse::kQuelle, rows.get());
        r.setVariable(QStringLiteral("Haus"), haus);
        Beschluesse::bandregel(r);
    });
}

void TBeschlussListDlg::ExportBtnClick()
{
    const QString frage = QStringLiteral(
        "Wählen Sie bitte im nachfolgenden Fenster einen Bericht und danach Schalter \"Vorschau\".\n"
        "Im Vorschaufenster klicken Sie \"Exportieren\", um die Beschlusssammlung z.B. als PDF-Datei\n"
        "abzuspeichern. Die PDF-Datei kann z.B. ins Internet zum download gestellt oder an Eigentümer per EMail\n"
        "versendet werden. Fortfahren?");
    if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
        PrintBtnClick();
}

}
