#include "receivables/ui/TASollstDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Sollstellungslauf.h"
#include "receivables/Verwalterverguetung.h"
#include "receivables/ui/TSSollStateDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

// The month images: posted, not posted, partly posted.
QPixmap monatsBild(int status)
{
    QPixmap p(11, 11);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(status == Sollstellungslauf::Gebucht ? QColor(0x2e, 0x9e, 0x3c)
               : status == Sollstellungslauf::Teilweise ? QColor(0xe8, 0xa3, 0x17)
                                                         : QColor(0xc8, 0x2c, 0x2c));
    g.drawEllipse(QRectF(0.5, 0.5, 10, 10));
    return p;
}

}

TASollstDlg::TASollstDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_lauf(std::make_unique<Sollstellungslauf>(db, *Vars, *Main_DM, *U1_DM, U1_DM->ASollMemData))
    , m_verwVerg(std::make_unique<Verwalterverguetung>(db, *Vars, *Main_DM, U1_DM->ASollMemData))
    , m_verwVergListe(std::make_unique<Dataset>(db, QStringLiteral("VerwVergListe")))
{
    setObjectName(QStringLiteral("ASollstDlg"));
    setWindowTitle(QStringLiteral("Automatische Sollstellung der vereinbarten Zahlungen"));

    m_kopf = new QLabel(QStringLiteral("Bewohner und Eigentümer automatisch sollstellen"), this);
    QLabel* kopf = m_kopf;
    kopf->setObjectName(QStringLiteral("Label1"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);

    // House choice (PanelHaus).
    m_panelHaus = new QWidget(this);
    QWidget* panelHaus = m_panelHaus;
    panelHaus->setObjectName(QStringLiteral("PanelHaus"));
    m_nurHaus = new QRadioButton(QStringLiteral("&Nur Haus "), panelHaus);
    m_nurHaus->setObjectName(QStringLiteral("NurHRButton"));
    m_nurHaus->setChecked(true);
    m_haus = new QComboBox(panelHaus);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(320);
    m_hausSuche = Fensterteile::hausSucheKnopf(panelHaus);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    m_alle = new QRadioButton(QStringLiteral("Alle H&äuser"), panelHaus);
    m_alle->setObjectName(QStringLiteral("AlleORButton"));
    auto* hausZeile = new QHBoxLayout(panelHaus);
    hausZeile->setContentsMargins(0, 0, 0, 0);
    hausZeile->addWidget(m_nurHaus);
    hausZeile->addWidget(m_haus);
    hausZeile->addWidget(m_hausSuche);
    hausZeile->addSpacing(16);
    hausZeile->addWidget(m_alle);
    hausZeile->addStretch(1);

    // Input page.
    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));
    m_eingabe = new QWidget(m_seiten);
    m_eingabe->setObjectName(QStringLiteral("cxTabSheet1"));
    m_eingabeTitel = new QLabel(m_eingabe);
    m_eingabeTitel->setObjectName(QStringLiteral("Label4"));
    m_monat = new QComboBox(m_eingabe);
    m_monat->setObjectName(QStringLiteral("MonatCBox"));
    for (int m = 1; m <= 12; ++m)
        m_monat->addItem(Sollstellungslauf::MonatsName(m));
    m_jahr = new QComboBox(m_eingabe);
    m_jahr->setObjectName(QStringLiteral("JahrCBox"));
    m_tagStamm = new QRadioButton(QStringLiteral("Fälligkeitstag wie in den Stammdaten der B/E"), m_eingabe);
    m_tagStamm->setObjectName(QStringLiteral("RadioButtonTagStamm"));
    m_tagStamm->setChecked(true);
    m_mitDatum = new QRadioButton(QStringLiteral("Datum"), m_eingabe);
    m_mitDatum->setObjectName(QStringLiteral("RadioButtonDatum"));
    m_datum = new QLineEdit(m_eingabe);
    m_datum->setObjectName(QStringLiteral("MaskEdit1"));
    m_datum->setInputMask(QStringLiteral("99.99.9999"));
    m_datum->setMaximumWidth(100);
    m_datumLabel = new QLabel(QStringLiteral("Datum der Sollbuchungen:"), m_eingabe);
    m_datumLabel->hide();
    m_hinweis = new QLabel(m_eingabe);
    m_hinweis->setObjectName(QStringLiteral("Label3"));
    m_hinweis->hide();
    m_berechnen = new QPushButton(QStringLiteral("Verwaltervergütung berechnen"), m_eingabe);
    m_berechnen->setObjectName(QStringLiteral("cxButtonVerwVergBerechnen"));
    m_berechnen->setMinimumHeight(36);
    m_berechnen->setAutoDefault(false);
    m_berechnen->hide();
    m_sollstellen = new QPushButton(m_eingabe);
    m_sollstellen->setObjectName(QStringLiteral("BitBtnSollstellen"));
    m_sollstellen->setToolTip(QStringLiteral("Sollstellung für den ausgewählten Monat jetzt durchführen (Alt-S)"));
    m_sollstellen->setMinimumHeight(36);
    m_sollstellen->setAutoDefault(false);

    auto* panel1 = new QGroupBox(QStringLiteral("Bereits sollgestellt:"), m_eingabe);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* monate = new QGridLayout(panel1);
    for (int m = 0; m < 12; ++m) {
        const int spalte = (m % 6) * 3, zeile = m / 6;
        monate->addWidget(new QLabel(Sollstellungslauf::MonatsName(m + 1), panel1), zeile, spalte);
        m_bilder[size_t(m)] = new QLabel(panel1);
        m_bilder[size_t(m)]->setObjectName(QStringLiteral("Image%1").arg(m + 1));
        monate->addWidget(m_bilder[size_t(m)], zeile, spalte + 1);
        m_fragen[size_t(m)] = new QToolButton(panel1);
        m_fragen[size_t(m)]->setObjectName(QStringLiteral("SpeedButton%1").arg(m + 1));
        m_fragen[size_t(m)]->setText(QStringLiteral("?"));
        m_fragen[size_t(m)]->setFixedSize(18, 18);
        monate->addWidget(m_fragen[size_t(m)], zeile, spalte + 2);
        connect(m_fragen[size_t(m)], &QToolButton::clicked, this, [this, m] { statusZeigen(m + 1); });
    }

    auto* eingabe = new QGridLayout(m_eingabe);
    eingabe->addWidget(m_eingabeTitel, 0, 0, 1, 4);
    eingabe->addWidget(new QLabel(QStringLiteral("Monat:"), m_eingabe), 1, 0);
    eingabe->addWidget(m_monat, 1, 1);
    eingabe->addWidget(new QLabel(QStringLiteral("Jahr:"), m_eingabe), 1, 2);
    eingabe->addWidget(m_jahr, 1, 3);
    eingabe->addWidget(m_tagStamm, 2, 0, 1, 4);
    auto* datumZeile = new QHBoxLayout;
    datumZeile->addWidget(m_mitDatum);
    datumZeile->addWidget(m_datumLabel);
    datumZeile->addWidget(m_datum);
    datumZeile->addStretch(1);
    eingabe->addLayout(datumZeile, 3, 0, 1, 4);
    eingabe->addWidget(m_sollstellen, 4, 0, 1, 4);
    eingabe->addWidget(m_berechnen, 4, 0, 1, 4);
    eingabe->addWidget(m_hinweis, 5, 0, 1, 5);
    eingabe->addWidget(panel1, 6, 0, 1, 5);
    eingabe->setColumnStretch(4, 1);
    eingabe->setRowStretch(7, 1);
    m_seiten->addWidget(m_eingabe);

    // Result page.
    auto* ergebnis = new QWidget(m_seiten);
    auto* panelTop = new QWidget(ergebnis);
    panelTop->setObjectName(QStringLiteral("PanelGridClientTop"));
    m_statusText = new QLabel(panelTop);
    m_statusText->setObjectName(QStringLiteral("StatusLabel"));
    auto* top = new QHBoxLayout(panelTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_statusText);
    m_grid = Fensterteile::grid(ergebnis, QStringLiteral("cxGridASollst"), U1_DM->ASollMemData);
    auto* ergebnisLay = new QVBoxLayout(ergebnis);
    ergebnisLay->setContentsMargins(0, 0, 0, 0);
    ergebnisLay->addWidget(panelTop);
    ergebnisLay->addWidget(m_grid, 1);
    m_seiten->addWidget(ergebnis);

    // The calculated fees (fee mode, second tab).
    m_verguetungSeite = new QWidget(m_seiten);
    m_verguetungSeite->setObjectName(QStringLiteral("cxTabSheet2"));
    m_berechnungInfo = new QLabel(m_verguetungSeite);
    m_berechnungInfo->setObjectName(QStringLiteral("LabelVerwVergBerechnungInfo"));
    m_berechnungInfo->setWordWrap(true);
    m_verwVergListe->defineFields({QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("LIEFKNR"),
                                   QStringLiteral("BEZEICHNUNG"), QStringLiteral("INFO_BUCHEN"), QStringLiteral("UEBERW"),
                                   QStringLiteral("BETRAG_BUCHEN")});
    m_verwVergListe->open();
    m_verwVergListe->setCaption(QStringLiteral("ONR"), QStringLiteral("Haus"));
    m_verwVergListe->setCaption(QStringLiteral("KNR"), QStringLiteral("Konto"));
    m_verwVergListe->setCaption(QStringLiteral("LIEFKNR"), QStringLiteral("Verw.-Kto."));
    m_verwVergListe->setCaption(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Position"));
    m_verwVergListe->setCaption(QStringLiteral("INFO_BUCHEN"), QStringLiteral("Info"));
    m_verwVergListe->setCaption(QStringLiteral("UEBERW"), QStringLiteral("Überw."));
    m_verwVergListe->setCaption(QStringLiteral("BETRAG_BUCHEN"), QStringLiteral("Betrag (brutto)"));
    m_verwVergGrid = Fensterteile::grid(m_verguetungSeite, QStringLiteral("cxGridVerwVerg"), *m_verwVergListe);
    auto* verguetungLay = new QVBoxLayout(m_verguetungSeite);
    verguetungLay->setContentsMargins(0, 0, 0, 0);
    verguetungLay->addWidget(m_berechnungInfo);
    verguetungLay->addWidget(m_verwVergGrid, 1);
    m_seiten->addWidget(m_verguetungSeite);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("cxPageControl1Tabs"));
    m_tabs->addTab(QStringLiteral("Sollstellung"));
    m_tabs->addTab(QStringLiteral("Berechnete Verwaltervergütung"));
    m_tabs->setExpanding(false);
    m_tabs->hide();

    // Bar.
    auto* bar = new QHBoxLayout;
    m_zurueck = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_weitere = Fensterteile::barButton(bar, this, QStringLiteral("dxBarLargeButtonWeitere"), QStringLiteral("&Weitere Sollstellungen"));
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Sollstellen"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_drucken = Fensterteile::barButton(bar, this, QStringLiteral("btnDrucken"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(kopf);
    lay->addWidget(panelHaus);
    lay->addWidget(m_tabs);
    lay->addWidget(m_seiten, 1);
    setFixedSize(720, 480);
    m_ok->hide();
    m_weitere->hide();
    m_drucken->hide();

    auto g = [this](auto fn) { return Fensterteile::geschuetzt(this, fn); };
    connect(m_sollstellen, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_weitere, &QPushButton::clicked, this, g([this] { eingabeSeite(); }));
    connect(m_drucken, &QPushButton::clicked, this, g([this] { druckenClick(); }));
    connect(m_berechnen, &QPushButton::clicked, this, g([this] { seiteWechseln(1); }));
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { Fensterteile::ausfuehren(this, [this, tab] { seiteWechseln(tab); }); });
    connect(m_zurueck, &QPushButton::clicked, this, [this] {
        U1_DM->ASollMemData.close();
        done(mrOk);
    });
    connect(hilfe, &QPushButton::clicked, this, [this] { showHelp(Verwaltergebuehr ? 519 : 29); });
    connect(m_monat, &QComboBox::currentIndexChanged, this, [this] { beschriften(); });
    connect(m_jahr, &QComboBox::currentIndexChanged, this, g([this] {
                beschriften();
                if (m_gezeigt)
                    MonatsStatusLaden();
            }));
    connect(m_haus, &QComboBox::currentIndexChanged, this, g([this] {
                if (!m_vorbereitet)
                    return;
                m_nurHaus->setChecked(true);
                eingabeSeite();
            }));
    connect(m_nurHaus, &QRadioButton::clicked, this, g([this] { eingabeSeite(); }));
    connect(m_alle, &QRadioButton::clicked, this, g([this] { eingabeSeite(); }));
    connect(m_hausSuche, &QPushButton::clicked, this, g([this] {
                if (TVars::HausComboSelect(m_haus)) {
                    m_nurHaus->setChecked(true);
                    eingabeSeite();
                }
            }));
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    for (QWidget* w : {static_cast<QWidget*>(m_haus), static_cast<QWidget*>(m_monat), static_cast<QWidget*>(m_jahr),
                       static_cast<QWidget*>(m_datum)})
        w->installEventFilter(this);
    TVars::ApplyVistaLook(this);
}

TASollstDlg::~TASollstDlg() = default;

void TASollstDlg::vorbereiten()
{
    if (m_vorbereitet)
        return;
    int haus = Vars->AktONR;
    const int index = DM_2->FillHausList(m_haeuser, haus, -1);
    {
        const QSignalBlocker b(m_haus);
        m_haus->clear();
        for (const ListEntry& e : m_haeuser)
            m_haus->addItem(e.Text, e.Key);
        m_haus->setCurrentIndex(index);
    }
    const int jahr = QDate::currentDate().year();
    if (m_jahr->count() == 0) {
        const QSignalBlocker b(m_jahr);
        for (int j = jahr - 20; j <= jahr + 20; ++j)
            m_jahr->addItem(QString::number(j));
        m_jahr->setCurrentIndex(20);
    }
    FormShow();
    m_vorbereitet = true;
    MonatsStatusLaden();
}

bool TASollstDlg::Execute()
{
    vorbereiten();
    return exec() == mrOk;
}

void TASollstDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_vorbereitet)
        vorbereiten();
    m_gezeigt = true;
}

bool TASollstDlg::eventFilter(QObject* o, QEvent* e)
{
    // Enter moves on in the house, month, year and date fields.
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TASollstDlg::FormShow()
{
    const IniFile ini(TVars::DomvIniFileName());
    m_lauf->BSollText = ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("BSOLLTEXT"), QStringLiteral("Miete"));
    m_lauf->ESollText = ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("ESOLLTEXT"), QStringLiteral("Hausgeld"));
    m_lauf->Verwaltergebuehr = Verwaltergebuehr;
    if (Vars->SollTag == 0)
        Vars->SollTag = 1;
    const QDate heute = QDate::currentDate();
    {
        const QSignalBlocker b(m_monat);
        m_monat->setCurrentIndex(heute.month() - 1);
    }
    const QDate vorschlag(m_jahr->currentText().toInt(), heute.month(), std::min(Vars->SollTag, 28));
    m_datum->setText(vorschlag.toString(QStringLiteral("dd.MM.yyyy")));
    if (Verwaltergebuehr) {
        m_berechnen->show();
        m_tabs->show();
        m_tagStamm->hide();
        m_mitDatum->hide();
        m_sollstellen->hide();
        m_datumLabel->show();
        m_hinweis->setText(QStringLiteral("Die Verwaltervergütung wird berechnet und sollgestellt."));
        m_hinweis->show();
        m_kopf->setText(QStringLiteral("Verwaltervergütung automatisch sollstellen"));
        m_ok->setText(QStringLiteral("&Sollstellen (Verwaltervergütung)"));
        m_verwVergListe->setDisplayFormat(QStringLiteral("BETRAG_BUCHEN"), QStringLiteral("#,##0.00 ") + Vars->Geldsymbol);
    }
    beschriften();
}

void TASollstDlg::beschriften()
{
    const QString monat = m_monat->currentText() + u' ' + m_jahr->currentText();
    m_eingabeTitel->setText(QStringLiteral("Monat: ") + monat + u' ');
    m_sollstellen->setText(QStringLiteral("&Sollstellen (") + monat + u')');
}

void TASollstDlg::auswahlUebernehmen()
{
    m_lauf->Monat = m_monat->currentIndex() + 1;
    m_lauf->Jahr = m_jahr->currentText().toInt();
    m_lauf->AlleHaeuser = m_alle->isChecked();
    m_lauf->HausNr = m_haus->currentData().toInt();
    m_lauf->HausListe.clear();
    for (const ListEntry& e : m_haeuser)
        m_lauf->HausListe.append(e.Key);
    m_lauf->MitDatum = m_mitDatum->isChecked();
}

void TASollstDlg::MonatsStatusLaden()
{
    auswahlUebernehmen();
    m_status = m_lauf->MonatsStatusLaden();
    for (size_t m = 0; m < 12; ++m) {
        m_bilder[m]->setPixmap(monatsBild(m_status[m]));
        m_fragen[m]->setVisible(m_status[m] == Sollstellungslauf::Teilweise);
    }
}

void TASollstDlg::eingabeSeite()
{
    m_seiten->setCurrentIndex(0);
    if (Verwaltergebuehr) {
        const QSignalBlocker b(m_tabs);
        m_tabs->setCurrentIndex(0);
        m_tabs->show();
        m_ok->hide();
    }
    m_panelHaus->show();
    m_weitere->hide();
    m_drucken->hide();
    MonatsStatusLaden();
    setResult(mrNone);
}

void TASollstDlg::ergebnisSeite()
{
    m_seiten->setCurrentIndex(1);
    m_panelHaus->hide();
    m_tabs->hide();
    m_grid->setVisible(false);
    m_drucken->hide();
    m_weitere->setVisible(!Verwaltergebuehr);
}

void TASollstDlg::OKBtnClick()
{
    if (Verwaltergebuehr && m_seiten->currentIndex() == 2) {
        verguetungSollstellen();
        return;
    }
    if (m_seiten->currentIndex() == 1) {
        if (MsgDlg(QStringLiteral("Möchten Sie weitere automatische Sollstellungen erzeugen?"), MsgKind::Confirmation,
                   MsgButton::Yes | MsgButton::No)
            == mrYes)
            eingabeSeite();
        else
            done(mrOk);
        return;
    }
    auswahlUebernehmen();
    m_lauf->Fortschritt = [this](const QString& text) {
        if (m_seiten->currentIndex() != 1)
            ergebnisSeite();
        m_statusText->setText(text);
        m_statusText->repaint();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Sollstellungslauf::Ausgang ausgang;
    try {
        ausgang = m_lauf->Sollstellen(m_datum->text());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    switch (ausgang) {
    case Sollstellungslauf::Ausgang::Erstellt:
        ergebnisSeite();
        m_statusText->setText(Sollstellungslauf::kMsgErstellt);
        m_grid->setVisible(true);
        m_grid->resizeColumnsToContents();
        m_drucken->show();
        break;
    case Sollstellungslauf::Ausgang::KeineZahlungen:
        eingabeSeite();
        break;
    default:
        // A failed house stops the run; what the houses before posted is kept and shown.
        if (U1_DM->ASollMemData.isOpen() && U1_DM->ASollMemData.recordCount() > 0) {
            ergebnisSeite();
            m_statusText->setText(Sollstellungslauf::kMsgErstellt);
            m_grid->setVisible(true);
        } else if (m_seiten->currentIndex() == 1) {
            eingabeSeite();
        }
    }
}

bool TASollstDlg::VerwVergBerechnen()
{
    auswahlUebernehmen();
    Verwalterverguetung& v = *m_verwVerg;
    v.Monat = m_lauf->Monat;
    v.Jahr = m_lauf->Jahr;
    v.AlleHaeuser = m_lauf->AlleHaeuser;
    v.HausNr = m_lauf->HausNr;
    v.HausListe = m_lauf->HausListe;
    m_drucken->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    try {
        ok = v.VerwVergBerechnen();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MsgDlg(Verwalterverguetung::kMsgKeinePositionen, MsgKind::Information);
        return false;
    }
    Dataset& l = *m_verwVergListe;
    l.close();
    l.open();
    const QList<VerwVergPosition> faellige = v.Faellige();
    for (const VerwVergPosition& p : faellige) {
        l.append();
        l.setValue(QStringLiteral("ONR"), p.ONR);
        l.setValue(QStringLiteral("KNR"), TVarsRoutines::KNRToStr(p.KNR));
        l.setValue(QStringLiteral("LIEFKNR"), TVarsRoutines::KNRToStr(p.LIEFKNR));
        l.setValue(QStringLiteral("BEZEICHNUNG"), p.Bezeichnung);
        l.setValue(QStringLiteral("INFO_BUCHEN"), p.Info);
        l.setValue(QStringLiteral("UEBERW"), p.Ueberw);
        l.setValue(QStringLiteral("BETRAG_BUCHEN"), p.Betrag);
        l.post();
    }
    if (!faellige.isEmpty())
        l.first();
    m_verwVergGrid->resizeColumnsToContents();
    // A long explanation must not push the amount out of sight.
    const int info = m_verwVergListe->fieldIndex(QStringLiteral("INFO_BUCHEN"));
    if (m_verwVergGrid->columnWidth(info) > 240)
        m_verwVergGrid->setColumnWidth(info, 240);
    m_berechnungInfo->setText(Verwalterverguetung::BerechnungsInfo(faellige.isEmpty(), v.Monat, v.Jahr));
    return true;
}

void TASollstDlg::seiteWechseln(int tab)
{
    // The tab follows only a calculation that succeeded.
    {
        const QSignalBlocker b(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    m_ok->hide();
    if (tab == 0) {
        m_seiten->setCurrentIndex(0);
        return;
    }
    if (!m_gezeigt || !VerwVergBerechnen())
        return;
    {
        const QSignalBlocker b(m_tabs);
        m_tabs->setCurrentIndex(1);
    }
    m_seiten->setCurrentIndex(2);
    m_ok->show();
}

void TASollstDlg::verguetungSollstellen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Verwalterverguetung::Ausgang ausgang;
    try {
        ausgang = m_verwVerg->Sollstellen(m_datum->text());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    switch (ausgang) {
    case Verwalterverguetung::Ausgang::Erstellt:
        m_ok->hide();
        ergebnisSeite();
        m_statusText->setText(Sollstellungslauf::kMsgErstellt);
        m_grid->setVisible(true);
        m_grid->resizeColumnsToContents();
        m_drucken->show();
        m_ok->hide();
        break;
    case Verwalterverguetung::Ausgang::KeineVerguetung:
        if (m_verwVerg->Faellige().isEmpty()) {
            ergebnisSeite();
            m_statusText->setText(QStringLiteral("Keine Verwaltervergütungen definiert."));
            m_grid->setVisible(true);
            m_ok->hide();
        } else {
            eingabeSeite();
        }
        break;
    default:
        break;
    }
}

void TASollstDlg::statusZeigen(int monat)
{
    TSSollStateDlg dlg(m_db, this);
    dlg.ShowMonth(m_jahr->currentText().toInt(), monat, Verwaltergebuehr, m_haus->currentData().toInt());
}

void TASollstDlg::druckenClick()
{
    Dataset& ds = U1_DM->ASollMemData;
    const QStringList felder{QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("DATUM"), QStringLiteral("TEXT"),
                             QStringLiteral("LS"), QStringLiteral("BETRAG")};
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    for (int r = 0; ds.isOpen() && r < ds.recordCount(); ++r) {
        QVariantList z;
        for (const QString& f : felder)
            z << ds.value(r, f);
        zeilen->append(z);
    }
    const QString haus = m_alle->isChecked() ? QStringLiteral("Alle Häuser") : QStringLiteral("Haus: ") + m_haus->currentText();
    report::Berichtstexte.BerichtTitel = QStringLiteral("Liste der erstellten Sollstellungen");
    report::Berichtstexte.BerichtHaus = haus;
    berichtDrucken(QStringLiteral("TASollstDlg"), [zeilen, haus](report::Report& r) {
        r.setDataSource(QStringLiteral("ASOLL"), zeilen.get());
        if (report::ReportElement* e = r.layout().element(QStringLiteral("Haus")))
            e->text = haus;
    });
}

}
