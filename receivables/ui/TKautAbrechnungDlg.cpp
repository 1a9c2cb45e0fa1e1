/*
 * Asks which steps of a deposit settlement to carry out and passes the answer on. The constructor
 * keeps the house and account numbers, the amount and the print callback unchanged until the
 * button is pressed; cxButtonAbrechnenClick then turns the ticks into a Kaution::Abrechnungswahl
 * and calls Kaution::abrechnen. The dialog itself neither prints nor touches the database.
 */
#include "receivables/ui/TKautAbrechnungDlg.h"

#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Kaution.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

// The dialog keeps a reference to db, which must therefore outlive it, but owns its copy of the
// callback. The amount is fixed here: label and settlement use the same value, and the user cannot
// edit it.
TKautAbrechnungDlg::TKautAbrechnungDlg(Database& db, int onr, int knr, double betrag, std::function<void()> drucken,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_db(db)
    , m_onr(onr)
    , m_knr(knr)
    , m_betrag(betrag)
    , m_drucken(std::move(drucken))
{
    setObjectName(QStringLiteral("KautAbrechnungDlg"));
    setWindowTitle(QStringLiteral("Kaution abrechnen und rückzahlen"));
    // Vars may be null; the amount then appears without a currency symbol.
    m_betragLabel = new QLabel(QStringLiteral("Betrag: ") + Kaution::betragText(betrag, Vars ? Vars->Geldsymbol : QString()), this);
    m_betragLabel->setObjectName(QStringLiteral("cxLabelBetrag"));
    QFont f = m_betragLabel->font();
    f.setBold(true);
    m_betragLabel->setFont(f);
    auto* hinweis = new QLabel(QStringLiteral("Hinweis: Erst abrechnen, wenn evtl. einbehaltene Kaution (-) bereits eingetragen wurde."), this);
    hinweis->setObjectName(QStringLiteral("cxLabelHinweis"));
    hinweis->setWordWrap(true);
    m_drucken1 = new QCheckBox(QStringLiteral(" 1. Kautionsabrechnung für Bewohner drucken oder senden"), this);
    m_drucken1->setObjectName(QStringLiteral("cxCheckBox1"));
    m_ueberw2 = new QCheckBox(QStringLiteral(" 2. Überweisung an Bewohner erstellen"), this);
    m_ueberw2->setObjectName(QStringLiteral("cxCheckBox2"));
    m_eintrag3 = new QCheckBox(QStringLiteral(" 3. Rückzahlungsbetrag in die Liste einragen"), this);
    m_eintrag3->setObjectName(QStringLiteral("cxCheckBox3"));

    auto* abrechnen = new QPushButton(QStringLiteral("Kaution abrechnen"), this);
    abrechnen->setObjectName(QStringLiteral("cxButtonAbrechnen"));
    auto* abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("cxButtonAbbruch"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(abrechnen);
    knoepfe->addWidget(abbruch);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_betragLabel);
    l->addWidget(hinweis);
    l->addSpacing(8);
    l->addWidget(m_drucken1);
    l->addWidget(m_ueberw2);
    l->addWidget(m_eintrag3);
    l->addSpacing(8);
    l->addLayout(knoepfe);
    setMinimumWidth(480);
    connect(abrechnen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonAbrechnenClick(); }));
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
}

// The ticks are read at the moment of the click. No combination is refused here, not even one with
// no tick at all; that decision lies with Kaution::abrechnen.
void TKautAbrechnungDlg::cxButtonAbrechnenClick()
{
    Kaution::Abrechnungswahl w;
    w.drucken = m_drucken1->isChecked();
    w.ueberweisen = m_ueberw2->isChecked();
    w.eintragen = m_eintrag3->isChecked();
    // On false the dialog stays open with its ticks unchanged, so the user can correct the choice
    // or cancel.
    if (Kaution::abrechnen(m_db, m_onr, m_knr, m_betrag, w, m_drucken))
        accept();
}

}
