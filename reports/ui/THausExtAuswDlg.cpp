#include "reports/ui/THausExtAuswDlg.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"
#include "reports/Hausauswahl.h"
#include "reports/ui/ZweiListenAuswahl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

THausExtAuswDlg::THausExtAuswDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_listen(new ZweiListenAuswahl(QStringLiteral("Objekte:"), QStringLiteral("Ausgewählte Objekte:"), this))
{
    setObjectName(QStringLiteral("THausExtAuswDlg"));
    setWindowTitle(QStringLiteral("Objekte auswählen (Mietobjekte)"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Wählen Sie die gewünschten Objekte aus."), this));
    v->addWidget(m_listen, 1);
    const Schlussknoepfe k = schlussknoepfe(this, QStringLiteral("&Weiter"));
    k.ok->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    k.abbruch->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    v->addLayout(k.zeile);
    connect(k.ok, &QPushButton::clicked, this, &THausExtAuswDlg::accept);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

QStringList THausExtAuswDlg::gewaehlt() const
{
    return m_listen->rechts();
}

void THausExtAuswDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gefuellt)
        return;
    m_gefuellt = true;
    const QStringList haeuser = Hausauswahl::mietobjekte(m_db, Vars ? Vars->AktVerwNr : 0, !Vars || Vars->AlleObjekte);
    m_angeboten = int(haeuser.size());
    m_listen->setListen(haeuser, {});
}

void THausExtAuswDlg::accept()
{
    if (m_listen->rechts().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte mindestens ein Objekt auswählen."), MsgKind::Information);
        return;
    }
    QDialog::accept();
}

}
