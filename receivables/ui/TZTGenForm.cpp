/*
 * Collects a list of payment dates with amounts in a modal dialog and hands it to the caller. A
 * rule entered at the top (interval, day, month, amount, last year) is turned into dates by
 * Zahlungsterminserie and appended to the table, where rows can then be edited or deleted. The
 * table is the only store: there is no parallel list, and termine() parses the cell texts back
 * into values. Callers run exec() first and read termine() after it returns Accepted; a cancelled
 * dialog keeps its rows until the next exec() clears them.
 */
#include "receivables/ui/TZTGenForm.h"

#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Zahlungsterminserie.h"
#include "receivables/ui/TDatBetrDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace domv {

namespace {
// Used both to write and to parse the date cells, so the two directions have to stay in step; the
// four-digit year keeps the century through that round trip.
const QString kDatum = QStringLiteral("dd.MM.yyyy");
}

// Builds the widgets and connects the signals last, so filling the interval box does not yet
// trigger ZComboBoxChange(). Values that depend on the current date are set in exec() instead,
// because the dialog object can be shown more than once.
TZTGenForm::TZTGenForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ZTGenForm"));
    setWindowTitle(QStringLiteral("Zahlungstermine generieren"));
    auto* gruppe = new QGroupBox(QStringLiteral("Regelmäßige Zahlungstermine"), this);
    m_intervall = new QComboBox(gruppe);
    m_intervall->setObjectName(QStringLiteral("ZComboBox"));
    m_intervall->addItems(Zahlungsterminserie::kIntervalle);
    m_tag = new QComboBox(gruppe);
    m_tag->setObjectName(QStringLiteral("TagCBox"));
    // The index is the day minus one, which Add1ButtonClick() relies on. All 31 days are offered
    // whatever the month.
    for (int i = 1; i <= 31; ++i)
        m_tag->addItem(QString::number(i) + u'.');
    m_monatLabel = new QLabel(QStringLiteral("Monat"), gruppe);
    m_monat = new QComboBox(gruppe);
    m_monat->setObjectName(QStringLiteral("MonatCBox"));
    m_betrag = new TNumberEdit(gruppe);
    m_betrag->setObjectName(QStringLiteral("NumberEdit2"));
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_jahr = new QComboBox(gruppe);
    m_jahr->setObjectName(QStringLiteral("JahrCBox"));
    m_hinzu = Fensterteile::knopf(gruppe, QStringLiteral("Add1Button"), QStringLiteral("Hi&nzufügen"));
    auto* g = new QGridLayout(gruppe);
    g->addWidget(new QLabel(QStringLiteral("Zahlung:"), gruppe), 0, 0);
    g->addWidget(m_intervall, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("am"), gruppe), 0, 2);
    g->addWidget(m_tag, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Tag"), gruppe), 0, 4);
    g->addWidget(m_monat, 0, 5);
    g->addWidget(m_monatLabel, 0, 6);
    g->addWidget(new QLabel(QStringLiteral("Betrag:"), gruppe), 1, 0);
    g->addWidget(m_betrag, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Bis:"), gruppe), 1, 2);
    g->addWidget(m_jahr, 1, 3, 1, 2);
    g->addWidget(m_hinzu, 1, 5, 1, 2);

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("cxGridZtGen"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Fällig am"), QStringLiteral("Betrag")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(260);
    m_aendern = Fensterteile::knopf(this, QStringLiteral("AendernButton"), QStringLiteral("&Ändern"));
    m_loeschen = Fensterteile::knopf(this, QStringLiteral("LoeschenButton"), QStringLiteral("&Löschen"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_aendern);
    unten->addWidget(m_loeschen);
    unten->addStretch();

    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 183);
    auto* l = new QVBoxLayout(this);
    l->addLayout(leiste.layout);
    l->addWidget(gruppe);
    l->addWidget(m_grid);
    l->addLayout(unten);
    l->setSizeConstraint(QLayout::SetFixedSize);

    m_datBetr = new TDatBetrDlg(this);
    connect(m_intervall, &QComboBox::currentIndexChanged, this, [this] { ZComboBoxChange(); });
    connect(m_hinzu, &QPushButton::clicked, this, [this] { Add1ButtonClick(); });
    connect(m_aendern, &QPushButton::clicked, this, [this] { AendernClick(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { AendernClick(); });
    connect(m_loeschen, &QPushButton::clicked, this, [this] { LoeschenClick(); });
    connect(leiste.ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(leiste.abbruch, &QPushButton::clicked, this, &QDialog::reject);
    TVars::ApplyVistaLook(this);
}

// Resets the form on every opening, so termine() afterwards holds rows of this run only. Heute
// takes precedence over the system date when it is valid.
int TZTGenForm::exec()
{
    const QDate heute = Heute.isValid() ? Heute : QDate::currentDate();
    m_grid->setRowCount(0);
    m_jahr->clear();
    // Offers 50 years including the current one: starting in 2024, the list runs from 2024 to
    // 2073.
    for (int j = heute.year(); j < heute.year() + 50; ++j)
        m_jahr->addItem(QString::number(j));
    m_jahr->setCurrentIndex(0);
    m_intervall->setCurrentIndex(1);
    // Called explicitly because setCurrentIndex(1) emits nothing when the index is already 1, as
    // it can be on a second opening.
    ZComboBoxChange();
    m_tag->setCurrentIndex(0);
    m_betrag->setValue(0);
    m_betrag->ShowValue();
    knoepfe();
    return QDialog::exec();
}

// Refills the month list to suit the interval. The first interval needs no month choice, so the
// box and its label are hidden for it.
void TZTGenForm::ZComboBoxChange()
{
    const int i = m_intervall->currentIndex();
    m_monat->clear();
    m_monat->addItems(Zahlungsterminserie::monate(i));
    m_monat->setCurrentIndex(0);
    m_monat->setVisible(i != 0);
    m_monatLabel->setVisible(i != 0);
}

// Serves new and edited rows alike, since setItem() takes ownership of the item and deletes the
// one it replaces. The row must already exist.
void TZTGenForm::zeileSetzen(int row, const QDate& d, double betrag)
{
    m_grid->setItem(row, 0, new QTableWidgetItem(d.toString(kDatum)));
    // The formatted text is also the stored value: an amount of 33.333 is kept as 33.33, and
    // termine() returns that.
    auto* b = new QTableWidgetItem(formatFloat(QStringLiteral("#,##0.00"), betrag));
    b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setItem(row, 1, b);
}

void TZTGenForm::knoepfe()
{
    m_aendern->setEnabled(m_grid->rowCount() > 0);
    m_loeschen->setEnabled(m_grid->rowCount() > 0);
}

// Appends to the rows already there, so several series can be combined. Nothing is sorted or
// merged; adding the same rule twice lists its dates twice.
void TZTGenForm::Add1ButtonClick()
{
    m_betrag->ParseText();
    m_betrag->ShowValue();
    const double betrag = m_betrag->Value();
    // Only exactly zero is refused; a negative amount passes this check.
    if (betrag == 0.0) {
        MsgDlg(Zahlungsterminserie::kMsgBetragNull, MsgKind::Information);
        m_betrag->setFocus();
        return;
    }
    Zahlungsterminserie::Vorgabe v;
    // Any answer other than Yes leaves abHeute false.
    v.abHeute = MsgDlg(Zahlungsterminserie::kFrageAbHeute, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
    v.intervall = m_intervall->currentIndex();
    v.tag = m_tag->currentIndex() + 1;
    // This is the position in the list currently shown, which depends on the interval, plus one.
    v.monat = m_monat->currentIndex() + 1;
    v.bisJahr = m_jahr->currentText().toInt();
    for (const QDate& d : Zahlungsterminserie::termine(v, Heute.isValid() ? Heute : QDate::currentDate())) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        zeileSetzen(row, d, betrag);
    }
    knoepfe();
}

QList<QPair<QDate, double>> TZTGenForm::termine() const
{
    QList<QPair<QDate, double>> l;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        l << qMakePair(QDate::fromString(m_grid->item(r, 0)->text(), kDatum),
                       TVars::StrToAmount(m_grid->item(r, 1)->text()));
    return l;
}

void TZTGenForm::AendernClick()
{
    if (m_grid->rowCount() == 0) {
        Fensterteile::listeLeer();
        return;
    }
    const QModelIndexList sel = m_grid->selectionModel()->selectedRows();
    // With several rows selected the first one reported is edited; with none, the current row.
    // currentRow() is -1 when there is no current cell, which max() turns into row 0.
    const int row = sel.isEmpty() ? std::max(0, m_grid->currentRow()) : sel.first().row();
    m_datBetr->Datum = QDate::fromString(m_grid->item(row, 0)->text(), kDatum);
    m_datBetr->Betrag = TVars::StrToAmount(m_grid->item(row, 1)->text());
    if (m_datBetr->exec() != QDialog::Accepted)
        return;
    zeileSetzen(row, m_datBetr->Datum, m_datBetr->Betrag);
}

void TZTGenForm::LoeschenClick()
{
    if (m_grid->rowCount() == 0) {
        Fensterteile::listeLeer();
        return;
    }
    // A single row is deleted even if it is not selected. With more rows, an empty selection
    // deletes nothing.
    if (m_grid->rowCount() == 1) {
        m_grid->setRowCount(0);
    } else {
        QList<int> rows;
        for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
            rows << i.row();
        // Deletes from the bottom up, because removing a row shifts those below it: for rows 1 and
        // 3, removing 1 first would move 3 to 2, and the wrong row would go next.
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        for (int r : rows)
            m_grid->removeRow(r);
    }
    knoepfe();
}

// Refuses an empty table, so a caller that sees Accepted gets at least one entry from termine().
void TZTGenForm::OKBtnClick()
{
    if (m_grid->rowCount() == 0) {
        MsgDlg(Zahlungsterminserie::kMsgKeinTermin, MsgKind::Information);
        return;
    }
    accept();
}

}
