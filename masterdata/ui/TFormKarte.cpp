/*
 * Keeps one map window behind a guarded pointer and hands it to callers. instanz makes it on
 * demand, zeigen puts addresses into the embedded Kartenansicht and brings the window to the
 * front, and KarteErstellen passes the drawing request on to that view. The position is loaded in
 * the constructor and saved in the destructor, so hiding does not store it.
 */
#include "masterdata/ui/TFormKarte.h"
#include "core/FormGeometry.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kartenansicht.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace domv {

namespace {
QPointer<TFormKarte>& einzige()
{
    // QPointer turns null by itself when the window is deleted, by freigeben or by its parent, so
    // the next instanz call makes a new one.
    static QPointer<TFormKarte> w;
    return w;
}
}

TFormKarte::TFormKarte(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormKarte"));
    setWindowTitle(QStringLiteral("Karte"));
    setMinimumSize(990, 720);
    setMaximumSize(2048, 2048);
    auto* v = new QVBoxLayout(this);
    m_ansicht = new Kartenansicht(false, this);
    v->addWidget(m_ansicht, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("dxStatusBar1"));
    v->addWidget(m_status);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    QPushButton* schliessen = Fensterteile::barButton(bar, this, QStringLiteral("SchliessenBtn"), QStringLiteral("&Schließen"));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    v->addLayout(bar);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::hide);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(492); });
    connect(m_ansicht, &Kartenansicht::statusText, m_status, [this](const QString& t) { m_status->showMessage(t); });
    TVars::LoadFormPos(QStringLiteral("FormKarte"), this);
}

TFormKarte::~TFormKarte()
{
    TVars::SaveFormPos(QStringLiteral("FormKarte"), this);
}

TFormKarte* TFormKarte::instanz()
{
    if (!einzige())
        einzige() = new TFormKarte(QApplication::activeWindow());
    return einzige();
}

void TFormKarte::freigeben()
{
    // Deleting a null pointer does nothing, so a call without a window is allowed.
    delete einzige().data();
}

void TFormKarte::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Inside the class Land means the member, so the namespace variable needs the domv:: prefix.
    Land = Kartenseite::land(domv::Land);
}

void TFormKarte::zeigen(const Kartenseite::Adressen& a)
{
    m_ansicht->setAdressen(a);
    show();
    raise();
    activateWindow();
}

QString TFormKarte::KarteErstellen(bool route)
{
    return m_ansicht->KarteErstellen(route);
}

}
