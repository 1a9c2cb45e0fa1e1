#include "shell/ui/TAntZuDlg.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace domv {

TAntZuDlg::TAntZuDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AntZuDlg"));
    setWindowTitle(QStringLiteral("Anteile zuordnen"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_speichern = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = addBarButton(bar, this, QStringLiteral("CancelBitBtn"), QStringLiteral("&Abbruch"));
    m_hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"));
    bar->addStretch();
    lay->addLayout(bar);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(10, 12, 10, 10);
    const QIcon del = style()->standardIcon(QStyle::SP_DialogDiscardButton);
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QStringLiteral("Anteil %1:").arg(i + 1), this);
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cxComboBox%1").arg(i + 1));
        combo->setMinimumWidth(260);
        combo->installEventFilter(this);
        label->setBuddy(combo);
        auto* button = new QPushButton(del, QString(), this);
        button->setObjectName(QStringLiteral("cxButton%1").arg(i + 1));
        button->setToolTip(QStringLiteral("Auswahl rückgängig machen"));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, combo, [combo] { combo->setCurrentIndex(-1); });
        grid->addWidget(label, i, 0);
        grid->addWidget(combo, i, 1);
        grid->addWidget(button, i, 2);
        m_schluessel[std::size_t(i)] = combo;
        m_leeren[std::size_t(i)] = button;
    }
    lay->addLayout(grid);
    connect(m_speichern, &QPushButton::clicked, this, &TAntZuDlg::save);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(290); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

QString TAntZuDlg::section() const
{
    return m_mieter ? QStringLiteral("BAntZu") : QStringLiteral("EAntZu");
}

void TAntZuDlg::fillKeys()
{
    QStringList entries;
    const int first = m_mieter ? 1 : 50;
    const int last = m_mieter ? 49 : 99;
    for (int k = first; k <= last; ++k) {
        const QString name = Vars ? Vars->Schluessel[std::size_t(k)].Bezeichnung : QString();
        entries << QStringLiteral("%1 - %2").arg(k, 2, 10, QLatin1Char('0')).arg(name);
    }
    const IniFile ini(TVars::DomvIniFileName());
    for (int i = 0; i < 5; ++i) {
        QComboBox* c = m_schluessel[std::size_t(i)];
        c->clear();
        c->addItems(entries);
        const int idx = ini.readInteger(section(), QString::number(i + 1), i);
        c->setCurrentIndex(idx >= 0 && idx < c->count() ? idx : -1);
    }
}

QString TAntZuDlg::schluessel(int i) const
{
    return i >= 0 && i < 5 ? m_schluessel[std::size_t(i)]->currentText() : QString();
}

void TAntZuDlg::save()
{
    IniFile ini(TVars::DomvIniFileName());
    for (int i = 0; i < 5; ++i)
        ini.writeInteger(section(), QString::number(i + 1), m_schluessel[std::size_t(i)]->currentIndex());
    accept();
}

void TAntZuDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    fillKeys();
}

bool TAntZuDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
