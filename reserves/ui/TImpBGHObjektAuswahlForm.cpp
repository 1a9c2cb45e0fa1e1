#include "reserves/ui/TImpBGHObjektAuswahlForm.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "reserves/ui/TImportBGHForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

TImpBGHObjektAuswahlForm::TImpBGHObjektAuswahlForm(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_trennung(db, *Vars, *Main_DM)
{
    setObjectName(QStringLiteral("TImpBGHObjektAuswahlForm"));
    setWindowTitle(QStringLiteral("Hausgeld in Hausgeld und Rücklagen trennen (BGH Urteil)"));
    auto* haupt = new QVBoxLayout(this);
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("cxGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Objekt"), QStringLiteral("Jahr"), QStringLiteral("Status")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Year and status on one line each, as wide as their texts ("nicht umgestellt").
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_grid->setWordWrap(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMinimumSize(620, 300);
    haupt->addWidget(m_grid);
    auto* unten = new QHBoxLayout;
    m_aktuell = new QPushButton(QStringLiteral("Umstellen"), this);
    m_aktuell->setObjectName(QStringLiteral("btnAktuell"));
    m_alt = new QPushButton(QStringLiteral("Früheres Jahr umstellen"), this);
    m_alt->setObjectName(QStringLiteral("btnAlt"));
    m_info = new QPushButton(QStringLiteral("Wichtige Informationen"), this);
    m_info->setObjectName(QStringLiteral("btnInfo"));
    unten->addWidget(m_aktuell);
    unten->addWidget(m_alt);
    unten->addStretch();
    unten->addWidget(m_info);
    haupt->addLayout(unten);
    setFixedSize(sizeHint());

    connect(m_aktuell, &QPushButton::clicked, this, [this] { btnAktuellClick(); });
    connect(m_alt, &QPushButton::clicked, this, [this] { btnAltClick(); });
    connect(m_info, &QPushButton::clicked, this, [] { showHelp(514); });
    Laden();
}

void TImpBGHObjektAuswahlForm::Laden()
{
    const int vorher = m_grid->currentRow();
    m_zeilen = m_trennung.Umstellungen(Heute.year());
    m_grid->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const auto& z = m_zeilen[r];
        m_grid->setItem(r, 0, new QTableWidgetItem(z.haus));
        m_grid->setItem(r, 1, new QTableWidgetItem(z.JAHR));
        m_grid->setItem(r, 2, new QTableWidgetItem(Hausgeldtrennung::statusText(z.STATUS)));
    }
    if (!m_zeilen.isEmpty())
        m_grid->selectRow(std::clamp(vorher, 0, int(m_zeilen.size()) - 1));
}

void TImpBGHObjektAuswahlForm::btnAktuellClick()
{
    Umstellen(true);
}

void TImpBGHObjektAuswahlForm::btnAltClick()
{
    Umstellen(false);
}

void TImpBGHObjektAuswahlForm::Umstellen(bool aktuell)
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_zeilen.size())
        return;
    const Hausgeldtrennung::Umstellung zeile = m_zeilen[r];
    int jahr = zeile.JAHR.toInt();
    if (!aktuell) {
        QString text;
        for (;;) {
            QInputDialog frage(this);
            frage.setObjectName(QStringLiteral("JahrEingabe"));
            frage.setWindowTitle(QStringLiteral("Objekt %1").arg(zeile.ONR));
            frage.setLabelText(QStringLiteral("Jahr: "));
            frage.setTextValue(text);
            if (frage.exec() != QDialog::Accepted)
                return;
            text = frage.textValue();
            if (const auto j = Hausgeldtrennung::JahrLesen(text)) {
                jahr = *j;
                break;
            }
            MsgDlg(Hausgeldtrennung::msgKeinJahr(text), MsgKind::Warning);
        }
    }
    QString fehler;
    const auto umstellung = m_trennung.ZeileFuer(zeile.ONR, jahr, !aktuell, fehler);
    if (!umstellung) {
        MsgDlg(fehler, MsgKind::Warning);
        Laden();
        return;
    }
    const bool aktuellesJahr = jahr == Heute.year();
    MsgDlg(Hausgeldtrennung::kMsgAssistent, MsgKind::Information);
    std::array<double, 8> geplant = umstellung->RL;
    int status = umstellung->STATUS;
    TImportBGHForm form(m_db, this);
    form.Heute = Heute;
    // The status and the planned allocations are written with the apply itself.
    form.Ausfuehren(zeile.ONR, jahr, geplant, status, aktuellesJahr);
    Laden();
}

}
