#include "accounting/ui/TDManListDlg.h"
#include "accounting/DatevMandanten.h"
#include "accounting/ui/TDManEdDlg.h"
#include "accounting/ui/TDatevExDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/ui/DialogBar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe = 310;
void listeLeer()
{
    MsgDlg(Vars ? Vars->MsgListeLeer : QString(), MsgKind::Information);
}
}

TDManListDlg::TDManListDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("DManListDlg"));
    setWindowTitle(QStringLiteral("DATEV - Liste der Mandanten"));
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* zurueck = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    auto* neu = addBarButton(bar, this, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    auto* bearbeiten = addBarButton(bar, this, QStringLiteral("BearbeitenBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    auto* loeschen = addBarButton(bar, this, QStringLiteral("DelBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    auto* export_ = addBarButton(bar, this, QStringLiteral("PDExportBtn"), QStringLiteral("&Primanota und DATEV-Export"),
                                 QKeySequence(QStringLiteral("Ctrl+P")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    main->addLayout(bar);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("cxGridDManList"));
    m_grid->setColumnCount(7);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Strasse"), QStringLiteral("PLZ Ort"), QStringLiteral("Tel."),
                                       QStringLiteral("Berater-Nr."), QStringLiteral("Mandanten-Nr."), QStringLiteral("Sachbearbeiter")});
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    main->addWidget(m_grid, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameShape(QFrame::StyledPanel);
    main->addWidget(m_status);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(neu, &QPushButton::clicked, this, &TDManListDlg::NeuBtnClick);
    connect(bearbeiten, &QPushButton::clicked, this, &TDManListDlg::BearbeitenBtnClick);
    connect(loeschen, &QPushButton::clicked, this, &TDManListDlg::DelBtnClick);
    connect(export_, &QPushButton::clicked, this, &TDManListDlg::PDExportBtnClick);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TDManListDlg::BearbeitenBtnClick);
    TVars::ApplyVistaLook(this);
    TVarsMessages::ApplySizeRules(this, QSize(800, 600));
    ListeLaden(-1);
}

void TDManListDlg::ListeLaden(int nr)
{
    const int ziel = nr == -1 ? aktuell() : nr;
    Query q(m_db, QStringLiteral("select NR, NAME, STR, PLZORT, TEL, BERATERNR, MANDANTENNR, SACHBEARB from DATEVMAN order by NAME"));
    q.exec();
    m_grid->setRowCount(0);
    int zeile = 0;
    while (q.next()) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(q.isNull(c + 1) ? QString() : q.value(c + 1).toString());
            if (c == 0)
                item->setData(Qt::UserRole, q.value(0).toInt());
            m_grid->setItem(r, c, item);
        }
        if (q.value(0).toInt() == ziel)
            zeile = r;
    }
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(zeile);
    m_status->setText(QStringLiteral(" Anzahl: ") + QString::number(m_grid->rowCount()));
}

int TDManListDlg::anzahl() const
{
    return m_grid->rowCount();
}

int TDManListDlg::aktuell() const
{
    if (m_grid->rowCount() == 0)
        return -1;
    const int r = m_grid->currentRow() >= 0 ? m_grid->currentRow() : 0;
    return m_grid->item(r, 0)->data(Qt::UserRole).toInt();
}

void TDManListDlg::NeuBtnClick()
{
    TDManEdDlg editor(m_db, this);
    int nr = -1;
    if (editor.Neu(nr))
        ListeLaden(nr);
}

void TDManListDlg::BearbeitenBtnClick()
{
    if (anzahl() == 0) {
        listeLeer();
        return;
    }
    const int nr = aktuell();
    TDManEdDlg editor(m_db, this);
    editor.Bearbeiten(nr);
    ListeLaden(nr);
}

void TDManListDlg::DelBtnClick()
{
    if (anzahl() == 0) {
        listeLeer();
        return;
    }
    const int nr = aktuell();
    const QString name = m_grid->item(m_grid->currentRow() >= 0 ? m_grid->currentRow() : 0, 0)->text();
    if (MsgDlg(QStringLiteral("Mandant \"") + name + QStringLiteral("\" wirklich löschen?"), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    try {
        DatevMandanten::loeschen(m_db, nr);
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
    }
    ListeLaden(-1);
}

void TDManListDlg::PDExportBtnClick()
{
    if (anzahl() == 0) {
        listeLeer();
        return;
    }
    const int nr = aktuell();
    if (DatevMandanten::lesen(m_db, nr).objekte.trimmed().isEmpty()) {
        MsgDlg(DatevMandanten::kMsgKeinObjekt, MsgKind::Information);
        return;
    }
    TDatevExDlg dlg(m_db, nr, this);
    dlg.exec();
}

}
