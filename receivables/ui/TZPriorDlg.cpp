/*
 * Asks for a payment that differs from the amount due and passes it, with the amount due and the
 * open amounts, to Prioritaetsaufteilung, which does the actual split. The public fields carry the
 * data: the caller sets Offen, Soll and Zahlung, SplitPayment runs the dialog unless it is called
 * silently, and OKBtnClick writes the typed payment back into Zahlung. The caller's amounts are
 * touched only after the dialog was accepted.
 */
#include "receivables/ui/TZPriorDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "receivables/Zahlungsartenregeln.h"
#include "core/ui/DialogBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TZPriorDlg::TZPriorDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZPriorDlg"));
    setWindowTitle(QStringLiteral("Abweichende Zahlung aufteilen"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Aufteilen"), QKeySequence(QStringLiteral("Ctrl+A")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"),
                                 QKeySequence(QStringLiteral("Ctrl+B")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    lay->addLayout(bar);

    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    m_haus = new QLabel(box);
    m_haus->setObjectName(QStringLiteral("HausLabel"));
    QFont fett = m_haus->font();
    fett.setBold(true);
    m_haus->setFont(fett);
    g->addWidget(m_haus, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Soll:"), box), 1, 0);
    m_soll = new QLabel(box);
    m_soll->setObjectName(QStringLiteral("SollLabel"));
    g->addWidget(m_soll, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Abweichende Zahlung:"), box), 2, 0);
    m_zahlung = new QLineEdit(box);
    m_zahlung->setObjectName(QStringLiteral("NumberEdit1"));
    m_zahlung->setAlignment(Qt::AlignRight);
    g->addWidget(m_zahlung, 2, 1);
    auto* hinweis = new QLabel(QStringLiteral("Hinweis: Die Priorität wird in Haus-Stammdaten-Zahlungen eingegeben"), box);
    hinweis->setObjectName(QStringLiteral("Label2"));
    g->addWidget(hinweis, 3, 0, 1, 2);
    lay->addWidget(box);

    connect(ok, &QPushButton::clicked, this, &TZPriorDlg::OKBtnClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(253); });
    // Leaving the edit rewrites a readable amount in the standard form. Unreadable text is left as
    // typed, so that OKBtnClick can reject it and the user can correct it.
    connect(m_zahlung, &QLineEdit::editingFinished, this, [this] {
        if (const auto b = Zahlungsartenregeln::BetragLesen(m_zahlung->text()))
            m_zahlung->setText(Zahlungsartenregeln::BetragText(*b));
    });
    // The size is taken after the layout is filled, because sizeHint depends on its contents; the
    // width is at least 430.
    setFixedSize(sizeHint().expandedTo(QSize(430, 0)));
}

void TZPriorDlg::setHausLabel(const QString& text)
{
    m_haus->setText(text);
}

void TZPriorDlg::setSollLabel(const QString& text)
{
    m_soll->setText(text);
}

void TZPriorDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_zahlung->setFocus();
    m_zahlung->selectAll();
}

// Zahlung changes only when the text is readable. Otherwise the dialog stays open with the focus
// back in the edit.
void TZPriorDlg::OKBtnClick()
{
    const auto b = Zahlungsartenregeln::BetragLesen(m_zahlung->text());
    if (!b) {
        MsgDlg(QStringLiteral("Der eingegebene Zahlenwert ist ungültig. Bitte Eingabe berichtigen"), MsgKind::Information);
        m_zahlung->setFocus();
        return;
    }
    Zahlung = *b;
    accept();
}

bool TZPriorDlg::SplitPayment(Prioritaetsaufteilung::Betraege& betraege, bool silent)
{
    if (!silent) {
        // The amount due is what the edit holds when the dialog comes up: the
        // caller's payment, the sum of the amounts passed in.
        m_zahlung->setText(Zahlungsartenregeln::BetragText(Zahlung));
        // Soll has to be taken before exec, since OKBtnClick overwrites Zahlung. With 500 passed
        // in and 450 typed, the split runs with Soll 500 and Zahlung 450.
        Soll = Zahlung;
        if (exec() != QDialog::Accepted)
            return false;
    }
    // Without Vars the priorities stay value-initialised and the split still runs.
    Prioritaetsaufteilung::Prioritaeten prior{};
    if (Vars)
        prior = Vars->VZAktiv.Prioritaet;
    Prioritaetsaufteilung::SplitPayment(betraege, Offen, prior, Soll, Zahlung);
    return true;
}

}
