#include "receivables/ui/TFragUEZSplitDlg.h"

#include "core/TVars.h"
#include "receivables/Zahlungseingang.h"
#include "core/ui/DialogBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace domv {

TFragUEZSplitDlg::TFragUEZSplitDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FragUEZSplitDlg"));
    setWindowTitle(QStringLiteral("Überzahlung"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Buchen"), QKeySequence(QStringLiteral("Ctrl+B")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                                 QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch(1);
    lay->addLayout(bar);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Überzahlung:"), this), 0, 0);
    m_betrag = new QLabel(this);
    m_betrag->setObjectName(QStringLiteral("BetragLabel"));
    QFont fett = m_betrag->font();
    fett.setBold(true);
    m_betrag->setFont(fett);
    g->addWidget(m_betrag, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Buchen auf:"), this), 1, 0);
    m_arten = new QComboBox(this);
    m_arten->setObjectName(QStringLiteral("UezCBox"));
    m_arten->setEditable(false);
    g->addWidget(m_arten, 1, 1);
    g->setColumnStretch(1, 1);
    lay->addLayout(g);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(340, 130);
}

void TFragUEZSplitDlg::setzen(double ueberzahlung, const QStringList& arten)
{
    m_betrag->setText(Zahlungseingang::Betrag(std::abs(ueberzahlung), Vars ? Vars->Geldsymbol : QString()));
    m_arten->clear();
    m_arten->addItems(arten);
    m_arten->setCurrentIndex(arten.isEmpty() ? -1 : 0);
}

int TFragUEZSplitDlg::gewaehlt() const
{
    return m_arten->currentIndex();
}

}
