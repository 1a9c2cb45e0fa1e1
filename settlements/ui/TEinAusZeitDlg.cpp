#include "settlements/ui/TEinAusZeitDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"
#include "masterdata/ui/Datumsfeld.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TEinAusZeitDlg::TEinAusZeitDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EinAusZeitDlg"));
    setWindowTitle(QStringLiteral("Zeitraum ändern"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch(1);
    v->addLayout(bar);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Aktuell gespeicherter Zeitraum:"), this), 0, 0, 1, 4);
    m_altVon = new QLabel(this);
    m_altVon->setObjectName(QStringLiteral("Label5"));
    m_altBis = new QLabel(this);
    m_altBis->setObjectName(QStringLiteral("Label6"));
    g->addWidget(new QLabel(QStringLiteral("Von:"), this), 1, 0);
    g->addWidget(m_altVon, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Bis:"), this), 1, 2);
    g->addWidget(m_altBis, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Zeitraum ändern:"), this), 2, 0, 1, 4);
    m_von = new Datumsfeld(this);
    m_von->setObjectName(QStringLiteral("DateTimePicker1"));
    m_bis = new Datumsfeld(this);
    m_bis->setObjectName(QStringLiteral("DateTimePicker2"));
    g->addWidget(new QLabel(QStringLiteral("Von:"), this), 3, 0);
    g->addWidget(m_von, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Bis:"), this), 3, 2);
    g->addWidget(m_bis, 3, 3);
    g->setColumnStretch(4, 1);
    v->addLayout(g);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setWordWrap(true);
    v->addWidget(m_status);
    m_von->installEventFilter(this);
    m_bis->installEventFilter(this);

    connect(m_ok, &QPushButton::clicked, this, &TEinAusZeitDlg::OKBtnClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    TVars::ApplyVistaLook(this);
    setFixedSize(460, 220);
}

void TEinAusZeitDlg::setzen(const QDate& von, const QDate& bis, const QString& status)
{
    m_altVon->setText(von.toString(QStringLiteral("dd.MM.yyyy")));
    m_altBis->setText(bis.toString(QStringLiteral("dd.MM.yyyy")));
    m_von->setDatum(von);
    m_bis->setDatum(bis);
    m_status->setText(status);
}

QDate TEinAusZeitDlg::von() const
{
    return m_von->datum();
}

QDate TEinAusZeitDlg::bis() const
{
    return m_bis->datum();
}

void TEinAusZeitDlg::OKBtnClick()
{
    // A move-in is needed; a move-out may stay empty but must not lie before it.
    if (!m_von->datum().isValid() || !m_bis->gueltig()) {
        MsgDlg(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."), MsgKind::Information);
        return;
    }
    if (m_bis->datum().isValid() && m_bis->datum() < m_von->datum()) {
        MsgDlg(QStringLiteral("Das Datum \"Bis\" muß nach dem Datum \"Von\" liegen."), MsgKind::Information);
        return;
    }
    accept();
}

bool TEinAusZeitDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}
