#include "accounting/ui/TBilanzSchweizDlg.h"
#include "accounting/ui/TKtoEdForm.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TQRDPrWasDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

TBilanzSchweizDlg::TBilanzSchweizDlg(Database& db, TDM_2& dm2, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_dm2(dm2)
    , m_zeilen(std::make_shared<report::ReportRows>())
{
    setObjectName(QStringLiteral("BilanzSchweizDlg"));
    setWindowTitle(QStringLiteral("Bilanz"));
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* zurueck = addBarButton(bar, this, QStringLiteral("ZurueckBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    auto* drucken = addBarButton(bar, this, QStringLiteral("DruckenBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    auto* bearbeiten =
        addBarButton(bar, this, QStringLiteral("BearbeitenBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    bar->addStretch(1);
    main->addLayout(bar);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(drucken, &QPushButton::clicked, this, &TBilanzSchweizDlg::druckenClick);
    connect(bearbeiten, &QPushButton::clicked, this, &TBilanzSchweizDlg::bearbeitenClick);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Haus"), this));
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausListCBox"));
    m_haus->setMinimumWidth(320);
    m_haus->installEventFilter(this);
    kopf->addWidget(m_haus);
    auto* erweitert = new QPushButton(QStringLiteral("Erweiterte Haus-Auswahl"), this);
    erweitert->setObjectName(QStringLiteral("HausAuswahlBtn"));
    kopf->addWidget(erweitert);
    kopf->addSpacing(20);
    kopf->addWidget(new QLabel(QStringLiteral("Datum:"), this));
    m_datum = new QDateEdit(QDate::currentDate(), this);
    m_datum->setObjectName(QStringLiteral("DatumMEdit"));
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum->setCalendarPopup(true);
    m_datum->installEventFilter(this);
    kopf->addWidget(m_datum);
    kopf->addStretch(1);
    main->addLayout(kopf);

    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName(QStringLiteral("cxGridBilanz"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral("Bezeichnung"), QStringLiteral("Klasse"),
                                       QStringLiteral("Art"), QStringLiteral("Bemerkung"), QStringLiteral("Stand")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setColumnWidth(0, 70);
    m_grid->setColumnWidth(2, 70);
    m_grid->setColumnWidth(3, 120);
    m_grid->setColumnWidth(4, 160);
    m_grid->setColumnWidth(5, 100);
    main->addWidget(m_grid, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setFrameShape(QFrame::StyledPanel);
    main->addWidget(m_status);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TBilanzSchweizDlg::bearbeitenClick);

    // The houses with "<Alle Häuser>" on top, the current one chosen.
    int aktuell = Vars ? Vars->AktONR : 0;
    EntryList l;
    const int index = m_dm2.FillHausList(l, aktuell, -1);
    m_haus->addItem(BilanzSchweiz::kAlleHaeuser, 0);
    for (const ListEntry& e : l)
        m_haus->addItem(e.Text, e.Key);
    m_haus->setCurrentIndex(index >= 0 ? index + 1 : 0);
    m_status->setText(QStringLiteral("Summe in ") + (Vars ? Vars->Geldsymbol : QStringLiteral("€")) + QStringLiteral(":      "));

    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] {
        if (m_gezeigt)
            Aktualisieren(-1);
    });
    connect(m_datum, &QDateEdit::dateChanged, this, [this] {
        if (m_gezeigt)
            Aktualisieren(aktuellesKonto());
    });
    connect(erweitert, &QPushButton::clicked, this, [this] {
        m_schutz = true;
        const bool ok = TVarsMessages::HausComboSelect(m_haus);
        m_schutz = false;
        if (ok)
            Aktualisieren(-1);
    });
    resize(900, 560);
    setFixedSize(size());
}

void TBilanzSchweizDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    Aktualisieren(-1);
}

bool TBilanzSchweizDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

int TBilanzSchweizDlg::aktuellesKonto() const
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_zeilen->rowCount())
        return -1;
    return m_zeilen->value(r, QStringLiteral("KNR")).toInt();
}

void TBilanzSchweizDlg::Aktualisieren(int konto)
{
    if (m_schutz)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    BilanzHaus = BilanzSchweiz::haus(m_haus->currentText());
    m_zeilen = std::make_shared<report::ReportRows>(BilanzSchweiz::zeilen(m_db, BilanzHaus, m_datum->date()));
    m_summen = BilanzSchweiz::summen(*m_zeilen);
    m_grid->setRowCount(m_zeilen->rowCount());
    int ziel = 0;
    for (int r = 0; r < m_zeilen->rowCount(); ++r) {
        auto text = [&](const char* f) { return m_zeilen->value(r, QString::fromLatin1(f)).toString().trimmed(); };
        const int knr = m_zeilen->value(r, QStringLiteral("KNR")).toInt();
        if (knr == konto)
            ziel = r;
        const QStringList zellen{TVars::KNRToStr(knr), text("BEZEICHNUNG"), text("KLASSE"), text("ART"), text("BEMERKUNG"),
                                 formatFloat(QStringLiteral("#,##0.00"), m_zeilen->value(r, QStringLiteral("STAND")).toDouble())};
        for (int c = 0; c < zellen.size(); ++c) {
            auto* it = new QTableWidgetItem(zellen[c]);
            if (c == 5)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, it);
        }
    }
    if (m_zeilen->rowCount() > 0)
        m_grid->selectRow(ziel);
    const QString g = Vars ? Vars->Geldsymbol : QStringLiteral("€");
    m_status->setText(BilanzSchweiz::statusText(m_summen, g));
}

void TBilanzSchweizDlg::bearbeitenClick()
{
    const int knr = aktuellesKonto();
    if (knr < 0) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    Dataset& ds = m_dm2.KontenIBDataSet;
    const QString vorher = ds.selectSql();
    struct Zurueck {
        Dataset& ds;
        QString sql;
        ~Zurueck()
        {
            ds.close();
            ds.clearParams();
            ds.setSelectSql(sql);
        }
    } zurueck{ds, vorher};
    ds.close();
    ds.clearParams();
    ds.setSelectSql(QStringLiteral("select * from Konten where onr=:ONR and knr=:KNR"));
    ds.setParam(QStringLiteral("ONR"), BilanzHaus);
    ds.setParam(QStringLiteral("KNR"), knr);
    ds.open();
    if (ds.rowCount() == 0) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    TKtoEdForm editor(ds, this);
    editor.ONR = BilanzHaus;
    editor.Klasse = ds.value(QStringLiteral("KKLASSE")).toInt();
    editor.AktivPassivZeigen = true;
    editor.StammKtoModus = false;
    editor.setDatevSichtbar(false);
    editor.setAktivErlaubt(false);
    editor.setPassivErlaubt(false);
    editor.setBuchungstexteAktiv(false);
    const bool gespeichert = kontoBearbeiten ? kontoBearbeiten(editor) : editor.Bearbeiten();
    if (!gespeichert)
        return;
    m_db.commitRetaining();
    Aktualisieren(knr);
}

void TBilanzSchweizDlg::druckenClick()
{
    report::Berichtstexte.BerichtHaus = m_haus->currentText();
    report::Berichtstexte.BerichtErg1 = m_status->text();
    auto zeilen = m_zeilen;
    const report::ReportBinder binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("BilanzIBQuery"), zeilen.get()); };
    if (berichtDrucken) {
        berichtDrucken(QStringLiteral("BilanzSchwDlg"), binder);
        return;
    }
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    QRDPrWasDlg->SetBerichtTyp(QStringLiteral("BilanzSchwDlg"), binder);
    QRDPrWasDlg->exec();
}

}
