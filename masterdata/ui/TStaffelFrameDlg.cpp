#include "masterdata/ui/TStaffelFrameDlg.h"
#include "masterdata/ui/Fensterteile.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/NumberText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace domv {

namespace {
const QString kDatumFormat = QStringLiteral("dd.MM.yyyy");

using Fensterteile::datumAusText;
}

TStaffelFrameDlg::TStaffelFrameDlg(Database& db, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("StaffelFrameDlg"));
    m_vzArt = new QLabel(this);
    m_vzArt->setObjectName(QStringLiteral("cxLabelVZArt"));
    QFont f = m_vzArt->font();
    f.setBold(true);
    m_vzArt->setFont(f);

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("StaffelcxGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Betrag")});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setMinimumHeight(150);
    m_leer = new QLabel(QStringLiteral("<Noch keine Zahlung eingegeben>"), m_grid->viewport());
    m_leer->setObjectName(QStringLiteral("StaffelcxGridLeer"));
    m_leer->move(8, 8);
    m_leer->adjustSize();

    auto knopf = [this](const QString& name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    m_einfuegen = knopf(QStringLiteral("dxBarDBNavInsert1"), QStringLiteral("+"), QStringLiteral("Einfügen"));
    m_loeschen = knopf(QStringLiteral("dxBarDBNavDelete1"), QStringLiteral("-"), QStringLiteral("Löschen"));
    m_bearbeiten = knopf(QStringLiteral("dxBarDBNavEdit1"), QStringLiteral("Bearbeiten"), QStringLiteral("Bearbeiten"));
    m_speichern = knopf(QStringLiteral("dxBarDBNavPost1"), QStringLiteral("Speichern"), QStringLiteral("Speichern"));
    m_abbruch = knopf(QStringLiteral("dxBarDBNavCancel1"), QStringLiteral("Abbruch"), QStringLiteral("Abbruch"));
    auto* leiste = new QHBoxLayout;
    for (QPushButton* b : {m_einfuegen, m_loeschen, m_bearbeiten, m_speichern, m_abbruch})
        leiste->addWidget(b);
    leiste->addStretch();
    connect(m_einfuegen, &QPushButton::clicked, this, &TStaffelFrameDlg::Einfuegen);
    connect(m_loeschen, &QPushButton::clicked, this, &TStaffelFrameDlg::Loeschen);
    connect(m_bearbeiten, &QPushButton::clicked, this, &TStaffelFrameDlg::Bearbeiten);
    connect(m_speichern, &QPushButton::clicked, this, &TStaffelFrameDlg::Speichern);
    connect(m_abbruch, &QPushButton::clicked, this, &TStaffelFrameDlg::Abbrechen);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        m_zeile = row;
        m_vorher.clear();
        if (row >= 0)
            for (int c = 0; c < 2; ++c)
                m_vorher << (m_grid->item(row, c) ? m_grid->item(row, c)->text() : QString());
    });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_vzArt);
    lay->addLayout(leiste);
    lay->addWidget(m_grid, 1);
}

void TStaffelFrameDlg::setVZArt(const QString& name)
{
    m_vzArt->setText(name);
}

void TStaffelFrameDlg::Init(int onr, int knr, int zpos)
{
    HausNr = onr;
    KontoNr = knr;
    Position = zpos;
    LoadStaffel();
}

void TStaffelFrameDlg::zeileSetzen(int row, const Staffeln::Stufe& s)
{
    m_grid->setItem(row, 0, new QTableWidgetItem(s.datum.isValid() ? s.datum.toString(kDatumFormat) : QString()));
    auto* betrag = new QTableWidgetItem(s.betrag ? formatFloat(QStringLiteral("#,##0.00"), *s.betrag) : QString());
    betrag->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setItem(row, 1, betrag);
}

void TStaffelFrameDlg::LoadStaffel()
{
    QList<Staffeln::Stufe> stufen = Staffeln::laden(m_db, HausNr, KontoNr, Position);
    std::stable_sort(stufen.begin(), stufen.end(), [](const Staffeln::Stufe& a, const Staffeln::Stufe& b) { return a.datum < b.datum; });
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(stufen.size()));
    for (int r = 0; r < stufen.size(); ++r)
        zeileSetzen(r, stufen[r]);
    // As many as ten steps: "+" is offered only while fewer were loaded.
    m_einfuegen->setEnabled(stufen.size() < Staffeln::kMaxStufen);
    m_offen = true;
    leerHinweis();
}

void TStaffelFrameDlg::leerHinweis()
{
    m_leer->setVisible(m_grid->rowCount() == 0);
}

QList<Staffeln::Stufe> TStaffelFrameDlg::Zeilen() const
{
    QList<Staffeln::Stufe> out;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QString d = m_grid->item(r, 0) ? m_grid->item(r, 0)->text().trimmed() : QString();
        const QString b = m_grid->item(r, 1) ? m_grid->item(r, 1)->text().trimmed() : QString();
        Staffeln::Stufe s;
        s.datum = datumAusText(d);
        if (!b.isEmpty())
            s.betrag = parseNumberText(b);
        // A typed date that is no date counts as a date without its value.
        if (!d.isEmpty() && !s.datum.isValid() && !s.betrag)
            s.betrag = 0.0;
        out << s;
    }
    return out;
}

bool TStaffelFrameDlg::Pruefen()
{
    Speichern();
    QList<Staffeln::Stufe> stufen = Zeilen();
    if (const auto fehler = Staffeln::pruefen(stufen)) {
        MsgDlg(*fehler, MsgKind::Information);
        return false;
    }
    return true;
}

bool TStaffelFrameDlg::SaveStaffel(const QDate& /*start*/)
{
    if (!Pruefen())
        return false;
    QList<Staffeln::Stufe> stufen = Zeilen();
    Staffeln::pruefen(stufen);
    Staffeln::speichern(m_db, HausNr, KontoNr, Position, stufen);
    return true;
}

void TStaffelFrameDlg::Schliessen()
{
    m_grid->setRowCount(0);
    m_offen = false;
    leerHinweis();
}

void TStaffelFrameDlg::Einfuegen()
{
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    zeileSetzen(r, {});
    m_grid->setCurrentCell(r, 0);
    leerHinweis();
    m_grid->setFocus();
}

void TStaffelFrameDlg::Loeschen()
{
    const int r = m_grid->currentRow();
    if (r < 0)
        return;
    m_grid->removeRow(r);
    leerHinweis();
}

void TStaffelFrameDlg::Bearbeiten()
{
    if (m_grid->currentRow() < 0 && m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
    if (m_grid->currentItem())
        m_grid->editItem(m_grid->currentItem());
}

void TStaffelFrameDlg::Speichern()
{
    // An open cell editor hands its text to the grid when the focus leaves it.
    if (QWidget* w = m_grid->focusWidget(); w && w != m_grid && m_grid->isAncestorOf(w))
        m_grid->setFocus();
    m_grid->setCurrentCell(m_grid->currentRow(), m_grid->currentColumn());
}

void TStaffelFrameDlg::Abbrechen()
{
    const int r = m_grid->currentRow();
    if (r < 0 || r != m_zeile)
        return;
    for (int c = 0; c < 2 && c < m_vorher.size(); ++c)
        if (m_grid->item(r, c))
            m_grid->item(r, c)->setText(m_vorher[c]);
}

}
