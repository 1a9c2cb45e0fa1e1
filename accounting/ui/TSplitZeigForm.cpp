#include "accounting/ui/TSplitZeigForm.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

TSplitZeigForm::TSplitZeigForm(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("SplitZeigForm"));
    setWindowTitle(QStringLiteral("Splitbuchung anzeigen"));
    TVars::ApplyVistaLook(this);
    auto* v = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto* zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    zurueck->setObjectName(QStringLiteral("ZurueckButton"));
    auto* abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("AbbruchButton"));
    auto* hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("HilfeButton"));
    for (QPushButton* b : {zurueck, abbruch, hilfe}) {
        b->setAutoDefault(false);
        leiste->addWidget(b);
    }
    leiste->addStretch(1);
    v->addLayout(leiste);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this), &QShortcut::activated, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(335); });

    v->addWidget(new QLabel(QStringLiteral("Diese Buchung ist eine Splitbuchung auf mehrere Konten. Darin enthaltene Buchungen:"), this));
    m_grid = new QTableWidget(0, 9, this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Haus"), QStringLiteral("Konto"), QStringLiteral("G-Konto"),
                                       QStringLiteral("Bel.Nr."), QStringLiteral("Text"), QStringLiteral("MwSt."),
                                       QStringLiteral("Betrag"), QStringLiteral("BNR")});
    m_grid->setColumnHidden(8, true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    const int breiten[] = {70, 45, 80, 80, 60, 200, 60, 90};
    for (int i = 0; i < 8; ++i)
        m_grid->setColumnWidth(i, breiten[i]);
    v->addWidget(m_grid, 1);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { EditButtonClick(); });

    auto* unten = new QHBoxLayout;
    auto* aendern = new QPushButton(QStringLiteral("&Ändern"), this);
    aendern->setObjectName(QStringLiteral("EditButton"));
    aendern->setAutoDefault(false);
    connect(aendern, &QPushButton::clicked, this, [this] { EditButtonClick(); });
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("AnzahlLabel"));
    m_summe = new QLabel(this);
    m_summe->setObjectName(QStringLiteral("SummeLabel"));
    unten->addWidget(aendern);
    unten->addStretch(1);
    unten->addWidget(m_anzahl);
    unten->addSpacing(20);
    unten->addWidget(m_summe);
    v->addLayout(unten);
    setFixedSize(720, 360);
}

void TSplitZeigForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        SplitTeileZeigen(-1);
}

void TSplitZeigForm::SplitTeileZeigen(int position)
{
    m_teile = Splitteile::laden(m_db, SplitBNR);
    m_grid->setRowCount(0);
    int ziel = m_teile.isEmpty() ? -1 : 0;
    for (const Splitteile::Teil& t : m_teile) {
        const int zeile = m_grid->rowCount();
        m_grid->insertRow(zeile);
        const QStringList werte{t.Datum.toString(QStringLiteral("dd.MM.yy")), QString::number(t.Haus), t.Konto, t.GKonto,
                                t.BelegNr ? QString::number(t.BelegNr) : QString(), t.Text, Splitteile::mwstText(t.Mwst),
                                formatFloat(QStringLiteral("#,##0.00"), t.Betrag), QString::number(t.BNR)};
        for (int s = 0; s < werte.size(); ++s) {
            auto* item = new QTableWidgetItem(werte[s]);
            if (s == 6 || s == 7)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(zeile, s, item);
        }
        if (position != -1 && t.BNR == position)
            ziel = zeile;
    }
    if (ziel >= 0)
        m_grid->selectRow(ziel);
    m_summe->setText(formatFloat(QStringLiteral("#,##0.00 "), Splitteile::summe(m_teile)) + (Vars ? Vars->Geldsymbol : QString()));
    m_anzahl->setText(Splitteile::anzahlText(m_teile));
}

void TSplitZeigForm::EditButtonClick()
{
    const int zeile = m_grid->currentRow();
    if (m_teile.isEmpty() || !Main_DM || !DM_2) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    const int bnr = m_teile.value(zeile >= 0 ? zeile : 0).BNR;
    const bool eigener = !BuchenDlg;
    if (eigener)
        BuchenDlg = new TBuchenDlg(*Main_DM, *DM_2, this);
    BuchenDlg->SplitTeilSperre = true;
    const int neu = BuchenDlg->BuchungBearbeiten(bnr);
    if (eigener) {
        delete BuchenDlg;
        BuchenDlg = nullptr;
    } else {
        BuchenDlg->SplitTeilSperre = false;
    }
    if (neu != -1)
        SplitTeileZeigen(neu);
}

bool TSplitZeigForm::DeleteSplitParts()
{
    if (!Vars)
        return false;
    Buchungsroutinen r(m_db, *Vars);
    return Splitteile::loeschen(m_db, r, SplitBNR);
}

}
