#include "settlements/ui/TEWiplGesDlg.h"

#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Database.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

enum Spalte { Konto, Bezeichnung, WiplAlt, KostenVorjahr, WiplNeu, Spalten };
const QString kBetrag = QStringLiteral("#,##0.00 EUR");
const QString kVerborgen(17, u' ');

QString betragText(const std::optional<double>& b)
{
    return b ? formatFloat(kBetrag, *b) : QString();
}

}

TEWiplGesDlg::TEWiplGesDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_regeln(db)
{
    setObjectName(QStringLiteral("EWiplGesDlg"));
    setWindowTitle(QStringLiteral("Geplante Beträge"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_fertig = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Fertig"));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    v->addLayout(bar);
    m_haus = new QLabel(this);
    m_haus->setObjectName(QStringLiteral("HausLabel"));
    QFont f = m_haus->font();
    f.setBold(true);
    m_haus->setFont(f);
    v->addWidget(m_haus);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));
    m_seiten->addTab(tabBauen(0, QStringLiteral("Klicken Sie in die Spalte \"WIPL (neu)\" und geben Sie die neuen geplanten Beträge ein "
                                                "(Einnahmen mit Minus):")),
                     QStringLiteral("Eigentümer"));
    m_seiten->addTab(tabBauen(1, QStringLiteral("Klicken Sie in die Spalte \"WIPL neu\" und geben Sie die neuen geplanten Beträge ein:")),
                     QStringLiteral("Bewohner"));
    v->addWidget(m_seiten, 1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->showMessage(QStringLiteral("Geplante Gesamtkosten für das neue Wirtschaftsjahr eingeben."));
    status->setSizeGripEnabled(false);
    v->addWidget(status);

    connect(m_fertig, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(198); });
    // A tab with a blank caption cannot be entered.
    connect(m_seiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_seiten->tabText(i) == kVerborgen)
            m_seiten->setCurrentIndex(0);
    });
    resize(731, 546);
    TVarsMessages::ApplySizeRules(this, QSize(731, 546));
    TVarsMessages::LoadFormPos(QStringLiteral("TEWiplGesDlg"), this);
}

TEWiplGesDlg::~TEWiplGesDlg()
{
    TVarsMessages::SaveFormPos(QStringLiteral("TEWiplGesDlg"), this);
}

QWidget* TEWiplGesDlg::tabBauen(int nr, const QString& hinweis)
{
    auto* w = new QWidget(this);
    w->setObjectName(nr == 0 ? QStringLiteral("cxTabSheetEig") : QStringLiteral("cxTabSheetBew"));
    auto* v = new QVBoxLayout(w);
    v->addWidget(new QLabel(hinweis, w));
    Tab& t = m_tab[nr];
    t.grid = new QTableWidget(0, Spalten, w);
    t.grid->setObjectName(nr == 0 ? QStringLiteral("EWiplGrid") : QStringLiteral("BWiplGrid"));
    t.grid->setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral("Bezeichnung"), QStringLiteral("WIPL (alt)"),
                                       QStringLiteral("Kosten Vorjahr"), QStringLiteral("WIPL (neu)")});
    t.grid->verticalHeader()->setVisible(false);
    t.grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t.grid->horizontalHeader()->setSectionResizeMode(Bezeichnung, QHeaderView::Stretch);
    t.grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    t.grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    Fensterteile::enterNaechsteZeile(t.grid);
    v->addWidget(t.grid, 1);

    auto* panel = new QGroupBox(w);
    panel->setObjectName(nr == 0 ? QStringLiteral("ErhoehenPanelEig") : QStringLiteral("ErhoehenPanelBew"));
    auto* p = new QHBoxLayout(panel);
    p->addWidget(new QLabel(QStringLiteral("Erhöhen um:"), panel));
    t.prozent = new TNumberEdit(panel);
    t.prozent->setObjectName(nr == 0 ? QStringLiteral("ProzentEditEig") : QStringLiteral("ProzentEditBew"));
    t.prozent->setDisplayFormat(QStringLiteral("0.00"));
    t.prozent->setValue(3.0);
    p->addWidget(t.prozent);
    p->addWidget(new QLabel(QStringLiteral("%"), panel));
    t.markierte = new QRadioButton(QStringLiteral("Markierte Posten"), panel);
    t.markierte->setObjectName(nr == 0 ? QStringLiteral("MarkiertRadioEig") : QStringLiteral("MarkiertRadioBew"));
    t.markierte->setChecked(true);
    t.alle = new QRadioButton(QStringLiteral("Alle Posten"), panel);
    t.alle->setObjectName(nr == 0 ? QStringLiteral("AlleRadioEig") : QStringLiteral("AlleRadioBew"));
    p->addWidget(t.markierte);
    p->addWidget(t.alle);
    t.erhoehen = new QPushButton(QStringLiteral("&Erhöhen"), panel);
    t.erhoehen->setObjectName(nr == 0 ? QStringLiteral("ErhoehenBtnEig") : QStringLiteral("ErhoehenBtnBew"));
    t.erhoehen->setAutoDefault(false);
    p->addWidget(t.erhoehen);
    p->addStretch();
    v->addWidget(panel);

    connect(t.erhoehen, &QPushButton::clicked, this, [this, nr] { Erhoehen(nr, m_tab[nr].alle->isChecked()); });
    connect(t.grid, &QTableWidget::cellChanged, this, [this, nr](int row, int column) { zelleGeaendert(nr, row, column); });
    return w;
}

bool TEWiplGesDlg::Execute()
{
    m_onr = Vars ? Vars->AktONR : 0;
    bool ok = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        Fensterteile::ausfuehren(this, [&] {
            m_regeln.neuBerechnen(m_onr, AltVon, AltBis, Wertstellung);
            ok = true;
        });
    }
    if (!ok)
        return false;
    laden(0);
    laden(1);
    setWindowTitle(QStringLiteral("Geplante Ausgaben für das neue Wirtschaftsjahr ") + NeuVon + QStringLiteral(" bis ") + NeuBis);
    m_haus->setText(m_db.scalar(QStringLiteral("select OBEZ from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), m_onr}}).toString().trimmed());
    const bool nurEig = NurEigentuemer || (Vars && TVars::GetObjektArt(m_onr, m_db) == 1);
    m_seiten->setTabText(1, nurEig ? kVerborgen : QStringLiteral("Bewohner"));
    m_seiten->setTabEnabled(1, !nurEig);
    m_seiten->setCurrentIndex(0);
    return exec() == QDialog::Accepted;
}

void TEWiplGesDlg::laden(int nr)
{
    Tab& t = m_tab[nr];
    Fensterteile::ausfuehren(this, [&] { t.zeilen = m_regeln.zeilen(m_onr, nr == 0); });
    m_fuellen = true;
    t.grid->setRowCount(int(t.zeilen.size()));
    for (int r = 0; r < t.zeilen.size(); ++r) {
        const Planbetraege::Zeile& z = t.zeilen[r];
        const auto zelle = [&](int spalte, const QString& text, bool zahl, bool aenderbar) {
            auto* item = new QTableWidgetItem(text);
            if (zahl)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!aenderbar)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            t.grid->setItem(r, spalte, item);
        };
        zelle(Konto, z.knrStr, false, false);
        zelle(Bezeichnung, z.kbez, false, false);
        zelle(WiplAlt, betragText(z.wiplAlt), true, false);
        zelle(KostenVorjahr, formatFloat(kBetrag, z.kostenVorjahr), true, false);
        zelle(WiplNeu, betragText(z.wiplNeu), true, true);
    }
    m_fuellen = false;
}

void TEWiplGesDlg::zelleGeaendert(int nr, int row, int column)
{
    Tab& t = m_tab[nr];
    if (m_fuellen || column != WiplNeu || row < 0 || row >= t.zeilen.size())
        return;
    QString text = t.grid->item(row, column)->text().trimmed();
    text.remove(QStringLiteral("EUR"));
    text = text.trimmed();
    std::optional<double> wert;
    if (!text.isEmpty()) {
        // Digits, thousands points, the decimal comma and a sign; a text with
        // letters is refused rather than read as 0.
        static const QRegularExpression zahl(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
        if (zahl.match(text).hasMatch())
            wert = parseNumberText(text);
        if (!wert) {
            MsgDlg(QStringLiteral("\"%1\" ist kein gültiger Betrag. Bitte geben Sie für das Konto %2 einen Betrag ein.")
                       .arg(text, t.zeilen[row].knrStr),
                   MsgKind::Information);
            m_fuellen = true;
            t.grid->item(row, column)->setText(betragText(t.zeilen[row].wiplNeu));
            m_fuellen = false;
            return;
        }
    }
    bool ok = false;
    Fensterteile::ausfuehren(this, [&] {
        m_regeln.setzen(m_onr, t.zeilen[row].knr, wert);
        ok = true;
    });
    if (ok)
        t.zeilen[row].wiplNeu = wert;
    m_fuellen = true;
    t.grid->item(row, column)->setText(betragText(t.zeilen[row].wiplNeu));
    m_fuellen = false;
}

void TEWiplGesDlg::Erhoehen(int nr, bool alle)
{
    Tab& t = m_tab[nr];
    if (t.zeilen.isEmpty())
        return;
    const double p = t.prozent->Value();
    QList<int> knrs;
    if (alle) {
        if (MsgDlg(QStringLiteral("Möchten Sie alle aktuellen Beträge in der Spalte \"WIPL neu\" um ") + formatFloat(QStringLiteral("#,##0.00%"), p)
                       + QStringLiteral(" erhöhen?"),
                   MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
            != mrYes)
            return;
        for (const Planbetraege::Zeile& z : t.zeilen)
            knrs << z.knr;
    } else {
        for (const QModelIndex& i : t.grid->selectionModel()->selectedRows())
            knrs << t.zeilen[i.row()].knr;
    }
    const int aktuell = t.grid->currentRow();
    const QString aktuellKnr = aktuell >= 0 && aktuell < t.zeilen.size() ? t.zeilen[aktuell].knrStr : QString();
    Fensterteile::ausfuehren(this, [&] { m_regeln.erhoehen(m_onr, knrs, p); });
    laden(nr);
    for (int r = 0; r < t.zeilen.size(); ++r)
        if (t.zeilen[r].knrStr == aktuellKnr)
            t.grid->setCurrentCell(r, WiplNeu, QItemSelectionModel::NoUpdate);
}

}
