#include "masterdata/ui/TZNamenDlg.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "masterdata/ui/Fensterteile.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

TZNamenDlg::TZNamenDlg(Dataset& ds, QWidget* parent) : QDialog(parent), m_ds(ds)
{
    setObjectName(QStringLiteral("ZNamenDlg"));
    setWindowTitle(QStringLiteral("Name und Einheit der Zähler"));
    auto* l = new QVBoxLayout(this);
    auto* mitte = new QHBoxLayout;
    auto* g = new QGridLayout;
    mitte->addLayout(g);
    m_perioden = new QWidget(this);
    m_perioden->setObjectName(QStringLiteral("PanelAblesen"));
    auto* pg = new QGridLayout(m_perioden);
    pg->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(m_perioden);
    for (int n = 1; n <= 16; ++n) {
        g->addWidget(new QLabel(QStringLiteral("Zähler %1:").arg(n), this), n, 0);
        m_name[n] = Fensterteile::edit(this, QStringLiteral("ZAEHLNAM%1").arg(n), 30);
        g->addWidget(m_name[n], n, 1);
        g->addWidget(new QLabel(QStringLiteral("Einheit:"), this), n, 2);
        m_einheit[n] = Fensterteile::edit(this, QStringLiteral("ZAEHLEINH%1").arg(n), 5);
        g->addWidget(m_einheit[n], n, 3);
        pg->addWidget(new QLabel(QStringLiteral("Ablesen:"), m_perioden), n, 0);
        auto* gruppe = new QButtonGroup(this);
        m_bk[n] = new QRadioButton(QStringLiteral("BK-Zeitraum"), m_perioden);
        m_bk[n]->setObjectName(QStringLiteral("BK%1").arg(n));
        m_hk[n] = new QRadioButton(QStringLiteral("HK-Zeitraum"), m_perioden);
        m_hk[n]->setObjectName(QStringLiteral("HK%1").arg(n));
        gruppe->addButton(m_bk[n]);
        gruppe->addButton(m_hk[n]);
        pg->addWidget(m_bk[n], n, 1);
        pg->addWidget(m_hk[n], n, 2);
    }
    l->addLayout(mitte);
    Fensterteile::Leiste bar = Fensterteile::editorLeiste(this, 21);
    QPushButton* import = Fensterteile::barButton(bar.layout, this, QStringLiteral("HAusBitBtn"), QStringLiteral("&Import aus Haus..."),
                                                  QKeySequence(QStringLiteral("Ctrl+I")));
    import->setToolTip(QStringLiteral("Zählernamen aus einem anderen Haus importieren"));
    l->addLayout(bar.layout);
    connect(bar.ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(bar.abbruch, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(import, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { HAusBitBtnClick(); }));
    setSizeGripEnabled(false);
    TVars::ApplyVistaLook(this);
}

void TZNamenDlg::felderLaden()
{
    for (int n = 1; n <= 16; ++n) {
        m_name[n]->setText(Fensterteile::feld(m_ds, QStringLiteral("ZAEHLNAM%1").arg(n)));
        m_einheit[n]->setText(Fensterteile::feld(m_ds, QStringLiteral("ZAEHLEINH%1").arg(n)));
    }
    mSetButtons();
}

void TZNamenDlg::mSetButtons()
{
    for (int n = 1; n <= 16; ++n) {
        const bool bk = m_ds.value(QStringLiteral("ZAEHLBK%1").arg(n)).toString().trimmed() == u"J";
        (bk ? m_bk[n] : m_hk[n])->setChecked(true);
    }
}

bool TZNamenDlg::Bearbeiten()
{
    felderLaden();
    m_perioden->setVisible(AktObjektArt != 1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    return exec() == Accepted;
}

void TZNamenDlg::OKBtnClick()
{
    for (int n = 1; n <= 16; ++n) {
        Fensterteile::uebernehmen(m_ds, QStringLiteral("ZAEHLNAM%1").arg(n), m_name[n]->text());
        Fensterteile::uebernehmen(m_ds, QStringLiteral("ZAEHLEINH%1").arg(n), m_einheit[n]->text());
        m_ds.setValue(QStringLiteral("ZAEHLBK%1").arg(n), m_bk[n]->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    }
    m_ds.post();
    accept();
}

void TZNamenDlg::CancelBtnClick()
{
    if (m_ds.isEditing())
        m_ds.cancel();
    reject();
}

void TZNamenDlg::HAusBitBtnClick()
{
    int onr = Vars->AktONR;
    if (!TVars::pickHaus(onr) || onr == Vars->AktONR)
        return;
    Query q(m_ds.database(), QStringLiteral("select * from OBJEKTE where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return;
    for (int n = 1; n <= 16; ++n) {
        m_ds.setValue(QStringLiteral("ZAEHLNAM%1").arg(n), q.value(QStringLiteral("ZAEHLNAM%1").arg(n)));
        m_ds.setValue(QStringLiteral("ZAEHLEINH%1").arg(n), q.value(QStringLiteral("ZAEHLEINH%1").arg(n)));
        m_ds.setValue(QStringLiteral("ZAEHLBK%1").arg(n),
                      q.value(QStringLiteral("ZAEHLBK%1").arg(n)).toString().trimmed() == u"J" ? QStringLiteral("J") : QStringLiteral("N"));
    }
    felderLaden();
}

}
