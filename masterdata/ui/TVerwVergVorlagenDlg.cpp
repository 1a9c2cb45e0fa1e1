#include "masterdata/ui/TVerwVergVorlagenDlg.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "masterdata/ui/Fensterteile.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TVerwVergVorlagenDlg::TVerwVergVorlagenDlg(Dataset& vorlagen, QWidget* parent)
    : QDialog(parent)
    , m_ds(vorlagen)
{
    setObjectName(QStringLiteral("VerwVergVorlagenDlg"));
    setWindowTitle(QStringLiteral("Verwaltervergütung Positionen - Vorlagen"));
    auto* bar = new QHBoxLayout;
    QPushButton* auswahl = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"), QKeySequence(QStringLiteral("Ctrl+W")));
    auswahl->setToolTip(QStringLiteral("Vorlage auswählen"));
    QPushButton* abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    QPushButton* loeschen = Fensterteile::barButton(bar, this, QStringLiteral("DelBtn"), QStringLiteral("Löschen"));
    bar->addStretch();
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridVorlagen"), m_ds);
    Fensterteile::zeileVerbinden(m_grid, m_ds);
    Fensterteile::spaltenSetzen(m_grid, m_ds,
                                {{QStringLiteral("BEZEICHNUNG"), QStringLiteral("Position")},
                                 {QStringLiteral("BERECHNUNG"), QStringLiteral("Berechnung")},
                                 {QStringLiteral("BETRAG_MIN"), QStringLiteral("Minimum")},
                                 {QStringLiteral("SOLLSTELLEN"), QStringLiteral("Sollstellen")},
                                 {QStringLiteral("UEBERW"), QStringLiteral("Überw.")}});
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_grid, 1);
    resize(760, 420);
    TVars::ApplyVistaLook(this);
    connect(auswahl, &QPushButton::clicked, this, [this] {
        if (m_ds.isEmpty()) {
            Fensterteile::listeLeer();
            return;
        }
        accept();
    });
    connect(abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (m_ds.isEmpty()) {
            Fensterteile::listeLeer();
            return;
        }
        m_ds.remove();
    }));
    connect(m_grid, &QTableView::doubleClicked, auswahl, &QPushButton::click);
}

}
