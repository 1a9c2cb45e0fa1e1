#include "masterdata/ui/TVersicherungenListDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/ui/EntryCombo.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Versicherungsliste.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TVersicherungenListDlg::TVersicherungenListDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("VersicherungenListDlg"));
    setWindowTitle(QStringLiteral("Versicherungen"));
    m_liste = new Versicherungsliste(db, [this] { return haus(); }, true, this);
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    bar->addLayout(m_liste->leiste());
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausComboBox"));
    m_haus->setMinimumWidth(300);
    QPushButton* suche = Fensterteile::hausSucheKnopf(this);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Für Objekt:"), this));
    filter->addWidget(m_haus);
    filter->addWidget(suche);
    filter->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(filter);
    lay->addWidget(m_liste, 1);
    resize(1003, 700);
    TVars::LoadFormPos(QStringLiteral("TVersicherungenListDlg"), this);
    TVars::ApplySizeRules(this, QSize(1003, 700));
    TVars::ApplyVistaLook(this);
    connect(zurueck, &QPushButton::clicked, this, [this] { accept(); });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(523); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (m_bereit)
            m_liste->ListeLaden();
    }));
    connect(suche, &QPushButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
}

TVersicherungenListDlg::~TVersicherungenListDlg() = default;

int TVersicherungenListDlg::haus() const
{
    return m_haus->currentIndex() <= 0 ? -1 : m_haus->currentData().toInt();
}

void TVersicherungenListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    {
        QSignalBlocker b(m_haus);
        EntryList haeuser;
        int h = -1;
        if (DM_2)
            DM_2->FillHausList(haeuser, h, -1);
        haeuser.insert(haeuser.begin(), ListEntry{-1, QStringLiteral("<alle>")});
        FillEntryCombo(*m_haus, haeuser, 0);
        const int aktuell = Vars ? Vars->AktONR : -1;
        for (int i = 1; i < m_haus->count(); ++i)
            if (m_haus->itemData(i).toInt() == aktuell)
                m_haus->setCurrentIndex(i);
    }
    m_bereit = true;
    m_liste->ListeLaden();
}

void TVersicherungenListDlg::done(int r)
{
    TVars::SaveFormPos(QStringLiteral("TVersicherungenListDlg"), this);
    m_bereit = false;
    QDialog::done(r);
}

}
