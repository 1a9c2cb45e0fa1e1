#include "specialproperty/ui/SEVPostenfelder.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace domv {

SEVPostenfelder::SEVPostenfelder(QWidget* parent)
    : QObject(parent)
    , m_parent(parent)
{
    beleg = new TNumberEdit(parent);
    beleg->setObjectName(QStringLiteral("BelegNrNumberEdit"));
    beleg->setEntryRequired(TNumberEditType::integervalue);
    beleg->setDisplayFormat(QStringLiteral("0;-0"));
    beleg->setFixedWidth(80);
    m_pfeile = new QWidget(parent);
    m_pfeile->setObjectName(QStringLiteral("UpDown2"));
    m_pfeile->setFixedSize(16, 22);
    auto* ud = new QVBoxLayout(m_pfeile);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    belegAuf = new QToolButton(m_pfeile);
    belegAuf->setArrowType(Qt::UpArrow);
    belegAb = new QToolButton(m_pfeile);
    belegAb->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {belegAuf, belegAb}) {
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        ud->addWidget(b);
    }
    // The column holds 70 characters.
    text = Fensterteile::edit(parent, QStringLiteral("TextEdit"), 70);
    srl = new QCheckBox(QStringLiteral("Aus Sonderrücklage entnehmen"), parent);
    srl->setObjectName(QStringLiteral("CheckBoxSRL"));
    betrag = new TNumberEdit(parent);
    betrag->setObjectName(QStringLiteral("BetragNumberEdit"));
    betrag->setEntryRequired(TNumberEditType::floatingpointvalue);
    betrag->setDisplayFormat(QStringLiteral(",0.00"));
    betrag->setFixedWidth(110);
    mwst = new QComboBox(parent);
    mwst->setObjectName(QStringLiteral("BMwstCBox"));
    mwstBetrag = new QLabel(QStringLiteral("0,00"), parent);
    mwstBetrag->setObjectName(QStringLiteral("MwstBetragLabel"));
    mwstBetrag->setMinimumWidth(90);
    connect(belegAuf, &QToolButton::clicked, this, [this] { belegSchritt(true); });
    connect(belegAb, &QToolButton::clicked, this, [this] { belegSchritt(false); });
}

QHBoxLayout* SEVPostenfelder::belegZeile() const
{
    auto* l = new QHBoxLayout;
    l->addWidget(beleg);
    l->addWidget(m_pfeile);
    l->addStretch(1);
    return l;
}

QHBoxLayout* SEVPostenfelder::betragZeile() const
{
    auto* l = new QHBoxLayout;
    l->addWidget(betrag);
    l->addWidget(new QLabel(QStringLiteral("€"), m_parent));
    l->addSpacing(16);
    l->addWidget(new QLabel(QStringLiteral("MwSt."), m_parent));
    l->addWidget(mwst);
    l->addWidget(new QLabel(QStringLiteral(" %"), m_parent));
    l->addWidget(mwstBetrag);
    l->addStretch(1);
    return l;
}

void SEVPostenfelder::mwstSaetzeSetzen(const std::function<bool(double prozent)>& gewaehlt)
{
    const QSignalBlocker b(mwst);
    mwst->clear();
    int wahl = -1;
    for (int i = 1; i <= 8; ++i) {
        const double satz = (Vars ? Vars->MwStSatz[size_t(i)] : 0.0) * 100.0;
        mwst->addItem(formatFloat(QStringLiteral("0.00"), satz), satz);
        if (wahl < 0 && gewaehlt(satz))
            wahl = i - 1;
    }
    mwst->setCurrentIndex(std::max(wahl, 0));
}

void SEVPostenfelder::mwstZeigen()
{
    betrag->ParseText();
    const double a = betrag->Value();
    const double r = mwst->currentData().toDouble();
    const double steuer = a != 0.0 ? a - a / (r / 100.0 + 1.0) : 0.0;
    const QString symbol = (Land == 1 || Land == 2) ? QStringLiteral("€") : (Vars ? Vars->Geldsymbol : QString());
    mwstBetrag->setText(u' ' + formatFloat(QStringLiteral(",0.00 "), steuer) + symbol);
}

void SEVPostenfelder::belegSchritt(bool auf)
{
    beleg->ParseText();
    int n = int(std::lround(beleg->Value())) + (auf ? 1 : -1);
    if (n == 0)
        n = 1;
    beleg->setValue(n);
}

}
