#include "accounting/ui/TDatevExDlg.h"
#include "accounting/ui/Zeitraumdaten.h"
#include "accounting/DatevExport.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TLaufBForm.h"
#include "core/ui/TQRDPrWasDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace domv {

namespace {
constexpr int kHilfe = 314;
constexpr int kGesamt = 8;
constexpr int kEingegeben = 7;
const QString kDatum = QStringLiteral("dd.MM.yyyy");
}

TDatevExDlg::TDatevExDlg(Database& db, int mandantNr, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_mandant(DatevMandant::lesen(db, mandantNr))
    , m_journal(db)
{
    setObjectName(QStringLiteral("DatevExDlg"));
    setWindowTitle(QStringLiteral("Primanota und DATEV-Export Mandant ") + m_mandant.name + QStringLiteral(" für Steuerberater ")
                   + m_mandant.steuerberater);
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* zurueck = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    auto* datev = addBarButton(bar, this, QStringLiteral("DatevExportBtn"), QStringLiteral("&Datev Export"), QKeySequence(QStringLiteral("Ctrl+D")));
    auto* drucken = addBarButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Primanota drucken"), QKeySequence(QStringLiteral("Ctrl+P")));
    auto* csv = addBarButton(bar, this, QStringLiteral("dxBarButton1"), QStringLiteral("CSV-Export"));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    auto* info = addBarButton(bar, this, QStringLiteral("dxBarButtonInfo"), QStringLiteral("Info"));
    bar->addStretch(1);
    main->addLayout(bar);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    m_zeit->addItems(ZeitraumListe);
    zeile->addWidget(m_zeit);
    m_von = new QDateEdit(this);
    m_von->setObjectName(QStringLiteral("VonMEdit"));
    m_bis = new QDateEdit(this);
    m_bis->setObjectName(QStringLiteral("BisMEdit"));
    for (QDateEdit* d : {m_von, m_bis}) {
        d->setDisplayFormat(kDatum);
        d->setCalendarPopup(true);
    }
    zeile->addWidget(new QLabel(QStringLiteral("von"), this));
    zeile->addWidget(m_von);
    zeile->addWidget(new QLabel(QStringLiteral("bis"), this));
    zeile->addWidget(m_bis);
    m_zehnTage = new QCheckBox(QStringLiteral("10 Tage Regelung berücksichtigen (Ist-Buchhaltung)"), this);
    m_zehnTage->setObjectName(QStringLiteral("cxBarEditItem10Tage"));
    zeile->addSpacing(12);
    zeile->addWidget(m_zehnTage);
    zeile->addStretch(1);
    main->addLayout(zeile);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("cxGridDatevEx"));
    const QStringList spalten = DatevJournal::spalten();
    m_grid->setColumnCount(int(spalten.size()));
    m_grid->setHorizontalHeaderLabels(spalten);
    const int breiten[] = {80, 74, 87, 74, 308, 25, 93, 40};
    for (int i = 0; i < 8; ++i)
        m_grid->setColumnWidth(i, breiten[i]);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setAlternatingRowColors(true);
    main->addWidget(m_grid, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_status->setFrameShape(QFrame::StyledPanel);
    main->addWidget(m_status);

    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(datev, &QPushButton::clicked, this, &TDatevExDlg::DatevExportBtnClick);
    connect(drucken, &QPushButton::clicked, this, &TDatevExDlg::PrintBtnClick);
    connect(csv, &QPushButton::clicked, this, &TDatevExDlg::CsvExportClick);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    connect(info, &QPushButton::clicked, this, &TDatevExDlg::InfoClick);
    connect(m_zeit, &QComboBox::currentIndexChanged, this, &TDatevExDlg::zeitGewaehlt);
    connect(m_von, &QDateEdit::dateChanged, this, &TDatevExDlg::datumGeaendert);
    connect(m_bis, &QDateEdit::dateChanged, this, &TDatevExDlg::datumGeaendert);
    connect(m_zehnTage, &QCheckBox::toggled, this, &TDatevExDlg::PrimanotaLaden);
    for (QWidget* w : std::initializer_list<QWidget*>{m_zeit, m_von, m_bis})
        w->installEventFilter(this);
    TVars::ApplyVistaLook(this);
    TVarsMessages::ApplySizeRules(this, QSize(815, 554));

    const QList<int> haeuser = m_mandant.haeuser();
    m_ersterHaus = haeuser.isEmpty() ? 0 : haeuser.first();
    QDate von, bis, fv, fb;
    m_schutz = true;
    m_zeit->setCurrentIndex(std::clamp(TVarsRoutines::LoadPeriodChoice(QStringLiteral("1"), von, bis, fv, fb), 0, kGesamt));
    m_schutz = false;
}

TDatevExDlg::~TDatevExDlg()
{
    TVarsRoutines::SavePeriodChoice(QStringLiteral("1"), m_zeit->currentIndex(), m_von->date(), m_bis->date());
}

void TDatevExDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bereit)
        return;
    zeitGewaehlt();
    m_grid->setFocus();
    m_bereit = true;
    PrimanotaLaden();
}

void TDatevExDlg::zeitGewaehlt()
{
    if (m_schutz)
        return;
    const int wahl = m_zeit->currentIndex();
    QString vonText, bisText;
    QDate dv = m_von->date(), db = m_bis->date();
    TVarsRoutines::PeriodToDates(wahl, kGesamt, m_ersterHaus, vonText, bisText, dv, db, Vars ? Vars->FreiVon : dv,
                                 Vars ? Vars->FreiBis : db, &m_db);
    if (wahl == kGesamt) {
        dv = QDate(1900, 1, 1);
        db = QDate(9998, 12, 31);
    }
    zeitraumdaten::zeigen(*m_von, *m_bis, m_schutz, dv, db);
    m_von->setVisible(TVarsRoutines::PeriodEditsVisible(wahl));
    m_bis->setVisible(TVarsRoutines::PeriodEditsVisible(wahl));
    PrimanotaLaden();
}

void TDatevExDlg::datumGeaendert()
{
    if (zeitraumdaten::eingegeben(*m_zeit, kEingegeben, *m_von, *m_bis, m_schutz))
        PrimanotaLaden();
}

void TDatevExDlg::PrimanotaLaden()
{
    if (!m_bereit)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    try {
        ok = m_journal.laden(m_mandant, m_von->date(), m_bis->date(), m_zehnTage->isChecked());
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgDlg(QString::fromUtf8(e.what()), MsgKind::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
    m_grid->setRowCount(0);
    if (!ok) {
        statusZeigen(0, 0);
        MsgDlg(DatevJournal::kMsgKeineKonten, MsgKind::Information);
        return;
    }
    // Shown by date; the table keeps the order house by house for the files.
    std::vector<const DatevJournalZeile*> sortiert;
    for (const auto& z : m_journal.zeilen())
        sortiert.push_back(&z);
    std::stable_sort(sortiert.begin(), sortiert.end(), [](auto* a, auto* b) { return a->datum < b->datum; });
    const QString geld = Vars ? Vars->Geldsymbol : QStringLiteral("€");
    m_grid->setRowCount(int(sortiert.size()));
    for (int r = 0; r < int(sortiert.size()); ++r) {
        const QStringList werte = DatevJournal::anzeige(*sortiert[r], geld);
        for (int c = 0; c < werte.size(); ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            if (c == 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    statusZeigen(int(m_journal.zeilen().size()), m_journal.mandantensumme());
    if (!m_journal.konflikte().isEmpty())
        MsgDlg(DatevJournal::konfliktMeldung(m_journal.konflikte()), MsgKind::Warning);
}

void TDatevExDlg::statusZeigen(int anzahl, double summe)
{
    m_status->setText(DatevJournal::statusText(anzahl, summe, Vars ? Vars->Geldsymbol : QStringLiteral("€")));
}

QString TDatevExDlg::status() const
{
    return m_status->text();
}

void TDatevExDlg::DatevExportBtnClick()
{
    TLaufBForm* lauf = nullptr;
    auto fortschritt = [this, &lauf](int i, int n) {
        if (!lauf) {
            lauf = new TLaufBForm(this);
            lauf->setText(QStringLiteral("DATEV-Export läuft..."));
            lauf->setPosition(0);
            lauf->show();
        }
        lauf->setPosition(100.0 * i / std::max(1, n));
    };
    DatevExport::Ergebnis e;
    try {
        e = DatevExport::ausfuehren(
            m_db, m_journal, m_mandant,
            [](const QString& frage) { return MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes; },
            fortschritt);
    } catch (const std::exception& x) {
        delete lauf;
        MsgDlg(QString::fromUtf8(x.what()), MsgKind::Error);
        return;
    }
    delete lauf;
    if (e.geschrieben)
        statusZeigen(e.satzanzahl, e.mandantensumme);
    if (!e.meldung.isEmpty())
        MsgDlg(e.meldung, MsgKind::Information);
}

void TDatevExDlg::CsvExportClick()
{
    QString ordner;
    if (!TVarsRoutines::SelectFolder(QStringLiteral("Verzeichnis auswählen"), UserDatenPfad, true, ordner))
        return;
    if (!ordner.endsWith(u'/'))
        ordner += u'/';
    const QString fehler = DatevJournal::csvSchreiben(ordner, m_journal.zeilen(), Vars ? Vars->Geldsymbol : QStringLiteral("€"));
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Error);
        return;
    }
    MsgDlg(QStringLiteral("Die Liste der Buchungen wurde erfolgreich in die Datei \"") + ordner
               + QStringLiteral("DATEV_EXPORT.CSV\" exportiert."),
           MsgKind::Warning);
}

void TDatevExDlg::InfoClick()
{
    MsgDlg(QStringLiteral("Regelmäßige Zahlungen (z.B. Mieten), die im Folgejahr sollgestellt wurden (z.B. Miete Jan. 2012) und "
                          "bereits ab dem 22. Dez. 2011 bezahlt wurden,\ndürfen nicht in in die Einnahme-Überschussrechnung für "
                          "2011 einfliessen. Klicken Sie die \"10 Tage Regelung\" an, wenn Sie Ist-Buchhaltung exportieren (nur "
                          "Bankbuchungen)"),
           MsgKind::Information);
}

void TDatevExDlg::PrintBtnClick()
{
    report::ReportTexts& t = report::Berichtstexte;
    const bool alle = m_zeit->currentIndex() == kGesamt;
    t.BerichtTitel = QStringLiteral("Primanota");
    t.BerichtHaus = windowTitle();
    t.BerichtErg1 = alle ? QStringLiteral("<alle>") : m_von->date().toString(kDatum);
    t.BerichtErg2 = alle ? QStringLiteral("<alle>") : m_bis->date().toString(kDatum);
    t.BerichtErg3 = m_status->text().trimmed();
    auto zeilen = std::make_shared<report::ReportRows>(
        QStringList{QStringLiteral("DATUM"), QStringLiteral("KONTO"), QStringLiteral("BELEGFELD_1"), QStringLiteral("GEGENKONTO"),
                    QStringLiteral("TEXT_EXP"), QStringLiteral("VORZEICHEN"), QStringLiteral("UMSATZ"), QStringLiteral("STSATZ"),
                    QStringLiteral("TEXT"), QStringLiteral("BNR")});
    std::vector<const DatevJournalZeile*> sortiert;
    for (const auto& z : m_journal.zeilen())
        sortiert.push_back(&z);
    std::stable_sort(sortiert.begin(), sortiert.end(), [](auto* a, auto* b) { return a->datum < b->datum; });
    for (const DatevJournalZeile* z : sortiert)
        zeilen->append({z->datum, z->konto, z->belegfeld1, z->gegenkonto, z->textExp, z->vorzeichen, z->umsatz, z->stSatz,
                        z->text, z->bnr});
    const report::ReportBinder binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("DATEV"), zeilen.get()); };
    if (berichtDrucken) {
        berichtDrucken(QStringLiteral("TDatevExDlg"), binder);
        return;
    }
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    QRDPrWasDlg->SetBerichtTyp(QStringLiteral("TDatevExDlg"), binder);
    QRDPrWasDlg->exec();
}

// Enter in an entry field moves on to the next control.
bool TDatevExDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

}
