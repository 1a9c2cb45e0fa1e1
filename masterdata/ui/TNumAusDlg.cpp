#include "masterdata/ui/TNumAusDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "masterdata/FreieNummern.h"
#include "masterdata/ui/Fensterteile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TNumAusDlg::TNumAusDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("NumAusDlg"));
    setWindowTitle(QStringLiteral("Eine Nummer auswählen"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"), QKeySequence(QStringLiteral("Ctrl+B")));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    m_titel = new QLabel(this);
    m_titel->setObjectName(QStringLiteral("TitelLabel"));
    QFont f = m_titel->font();
    f.setBold(true);
    m_titel->setFont(f);
    m_liste = new QComboBox(this);
    m_liste->setObjectName(QStringLiteral("NumCBox"));
    m_liste->setMinimumWidth(120);
    m_liste->installEventFilter(this);
    auto* g = new QGridLayout;
    g->addWidget(m_titel, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie eine freie Nummer  aus der aufklappbaren Liste."), this), 1, 0, 1, 2);
    g->addWidget(Fensterteile::label(this, QStringLiteral("Freie Nummern:"), m_liste), 2, 0);
    g->addWidget(m_liste, 2, 1, Qt::AlignLeft);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(g);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_hilfe, &QPushButton::clicked, this, [this] { showHelp(m_hilfeThema); });
    TVars::ApplyVistaLook(this);
}

bool TNumAusDlg::Auswahl(bool haus, int& nr)
{
    m_hilfeThema = haus ? 14 : 24;
    setWindowTitle(haus ? QStringLiteral("Eine neue Hausnummer auswählen") : QStringLiteral("Eine neue Wohnugs-Nr. auswählen"));
    if (haus)
        m_titel->setText(QStringLiteral("Neues Haus für Verwalter ") + (Vars ? Vars->VerwName : QString()) + QStringLiteral(" <")
                         + (Vars ? Vars->LoginName : QString()) + u'>');
    else
        m_titel->setText(QStringLiteral("Neue Wohnung anlegen"));
    m_liste->clear();
    const int onr = Vars ? Vars->AktONR : 0;
    m_liste->addItems(FreieNummern::frei(FreieNummern::belegt(m_db, haus, onr),
                                         haus ? FreieNummern::kHoechsteHausNr : FreieNummern::kHoechsteWohnungsNr));
    const int vorschlag = Vorschlag > 0 ? m_liste->findText(QStringLiteral("%1").arg(Vorschlag, 3, 10, QLatin1Char('0'))) : -1;
    m_liste->setCurrentIndex(vorschlag >= 0 ? vorschlag : m_liste->count() > 0 ? 0 : -1);
    m_liste->setFocus();
    if (exec() != Accepted || m_liste->currentIndex() < 0)
        return false;
    nr = m_liste->currentText().toInt();
    return true;
}

void TNumAusDlg::OKBtnClick()
{
    if (m_liste->currentIndex() < 0) {
        reject();
        return;
    }
    accept();
}

bool TNumAusDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_liste && e->type() == QEvent::KeyPress && TVars::EnterToTab(m_liste, static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

}
