#include "shell/ui/TZeitraumDlg.h"
#include "core/TVars.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace domv {

TZeitraumDlg::TZeitraumDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZeitraumDlg"));
    setWindowTitle(QStringLiteral("Auswahl Zeitraum"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(8);
    auto* zl = new QLabel(QStringLiteral("Zeitraum:"), this);
    m_zeitraum = new QComboBox(this);
    m_zeitraum->setObjectName(QStringLiteral("ZeitCBox"));
    m_zeitraum->setMinimumWidth(190);
    zl->setBuddy(m_zeitraum);
    m_vonLabel = new QLabel(QStringLiteral("von"), this);
    m_vonLabel->setObjectName(QStringLiteral("VonLabel"));
    m_von = new QLineEdit(this);
    m_von->setObjectName(QStringLiteral("VonMEdit"));
    m_bisLabel = new QLabel(QStringLiteral("bis"), this);
    m_bisLabel->setObjectName(QStringLiteral("BisLabel"));
    m_bis = new QLineEdit(this);
    m_bis->setObjectName(QStringLiteral("BisMEdit"));
    for (QLineEdit* e : {m_von, m_bis})
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    m_ok = new QPushButton(QStringLiteral("Weiter"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_ok->setDefault(false);
    m_ok->setAutoDefault(false);
    grid->addWidget(zl, 0, 0);
    grid->addWidget(m_zeitraum, 0, 1, 1, 3);
    grid->addWidget(m_vonLabel, 1, 0);
    grid->addWidget(m_von, 1, 1);
    grid->addWidget(m_bisLabel, 1, 2);
    grid->addWidget(m_bis, 1, 3);
    grid->addWidget(m_ok, 2, 3);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_zeitraum, &QComboBox::currentIndexChanged, this, &TZeitraumDlg::periodChanged);
    for (QWidget* w : {static_cast<QWidget*>(m_zeitraum), static_cast<QWidget*>(m_von), static_cast<QWidget*>(m_bis)})
        w->installEventFilter(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

int TZeitraumDlg::zeitraum() const
{
    return m_zeitraum->currentIndex();
}

QString TZeitraumDlg::zeitraumText() const
{
    return m_zeitraum->currentText();
}

QString TZeitraumDlg::von() const
{
    return m_von->text();
}

QString TZeitraumDlg::bis() const
{
    return m_bis->text();
}

void TZeitraumDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QSignalBlocker block(m_zeitraum);
    m_zeitraum->clear();
    m_zeitraum->addItems(ZeitraumListe);
    QDate von, bis, freiVon, freiBis;
    const int choice = TVars::LoadPeriodChoice(QStringLiteral("1"), von, bis, freiVon, freiBis);
    if (Vars && choice == 7) {
        Vars->FreiVon = freiVon;
        Vars->FreiBis = freiBis;
    }
    m_zeitraum->setCurrentIndex(choice >= 0 && choice < m_zeitraum->count() ? choice : 1);
    block.unblock();
    periodChanged();
}

void TZeitraumDlg::periodChanged()
{
    const int choice = m_zeitraum->currentIndex();
    const bool visible = TVars::PeriodEditsVisible(choice);
    for (QWidget* w : {static_cast<QWidget*>(m_von), static_cast<QWidget*>(m_bis),
                       static_cast<QWidget*>(m_vonLabel), static_cast<QWidget*>(m_bisLabel)})
        w->setVisible(visible);
    QString von = m_von->text();
    QString bis = m_bis->text();
    QDate datumVon, datumBis;
    const QDate freiVon = Vars ? Vars->FreiVon : QDate();
    const QDate freiBis = Vars ? Vars->FreiBis : QDate();
    try {
        TVars::PeriodToDates(choice, 8, m_haus, von, bis, datumVon, datumBis, freiVon, freiBis);
    } catch (const std::exception& ex) {
        MsgDlg(QString::fromUtf8(ex.what()), MsgKind::Error);
        return;
    }
    if (Vars) {
        Vars->DatumVon = datumVon;
        Vars->DatumBis = datumBis;
    }
    m_von->setText(von);
    m_bis->setText(bis);
}

bool TZeitraumDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
