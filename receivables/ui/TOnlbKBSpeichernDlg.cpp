#include "receivables/ui/TOnlbKBSpeichernDlg.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {
QLabel* label(const QString& name, QWidget* parent, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
}

TOnlbKBSpeichernDlg::TOnlbKBSpeichernDlg(Database& db, bool sepa, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_db(db)
    , m_regeln(db, sepa)
{
    setObjectName(QStringLiteral("OnlbKBSpeichernDlg"));
    setWindowTitle(QStringLiteral("Übermittelte Online-Bankverbindung in Stammdaten übernehmen"));
    auto* alt = new QGroupBox(QStringLiteral("Bisher gespeicherte Bankverbindung in den Stammdaten:"), this);
    m_art = label(QStringLiteral("Label2"), alt);
    m_name = label(QStringLiteral("Label3"), alt);
    m_bank = label(QStringLiteral("Label7"), alt);
    m_kontoText = label(QStringLiteral("Label5"), alt);
    m_konto = label(QStringLiteral("Label8"), alt);
    m_codeText = label(QStringLiteral("Label6"), alt);
    m_code = label(QStringLiteral("Label9"), alt);
    auto* ga = new QGridLayout(alt);
    ga->addWidget(m_art, 0, 0);
    ga->addWidget(m_name, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Bank:"), alt), 1, 0);
    ga->addWidget(m_bank, 1, 1);
    ga->addWidget(m_kontoText, 2, 0);
    ga->addWidget(m_konto, 2, 1);
    ga->addWidget(m_codeText, 3, 0);
    ga->addWidget(m_code, 3, 1);
    ga->setColumnStretch(1, 1);
    auto* neu = new QGroupBox(QStringLiteral("Neu übermittelte Online-Bankverbindung:"), this);
    m_neuBank = label(QStringLiteral("Label14"), neu);
    m_neuKontoText = label(QStringLiteral("Label12"), neu);
    m_neuKonto = label(QStringLiteral("Label15"), neu);
    m_neuCodeText = label(QStringLiteral("Label13"), neu);
    m_neuCode = label(QStringLiteral("Label16"), neu);
    auto* gn = new QGridLayout(neu);
    gn->addWidget(new QLabel(QStringLiteral("Bank:"), neu), 0, 0);
    gn->addWidget(m_neuBank, 0, 1);
    gn->addWidget(m_neuKontoText, 1, 0);
    gn->addWidget(m_neuKonto, 1, 1);
    gn->addWidget(m_neuCodeText, 2, 0);
    gn->addWidget(m_neuCode, 2, 1);
    gn->setColumnStretch(1, 1);
    m_ok = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_ok->setDefault(true);
    m_nein = new QPushButton(QStringLiteral("&Nicht übernehmen"), this);
    m_nein->setObjectName(QStringLiteral("CancelBtn"));
    m_hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("HelpBtn"));
    auto* k = new QHBoxLayout;
    k->addStretch(1);
    k->addWidget(m_ok);
    k->addWidget(m_nein);
    k->addWidget(m_hilfe);
    auto* l = new QVBoxLayout(this);
    l->addWidget(alt);
    l->addWidget(neu);
    l->addLayout(k);
    l->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(480);

    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Escape and "&Nicht übernehmen" both decline
    connect(m_nein, &QPushButton::clicked, this, [this] { done(7); });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(361); });
}

BankdatenUebernahme::Anzeige TOnlbKBSpeichernDlg::vorbereiten(QChar modus, int lnr, int onr, int knr, const QString& konto,
                                                             const QString& code)
{
    const auto a = m_regeln.laden(modus, lnr, onr, knr, konto, code);
    m_art->setText(a.art);
    m_name->setText(a.name);
    m_bank->setText(a.bank);
    m_kontoText->setText(a.kontoLabel + u':');
    m_codeText->setText(a.codeLabel + u':');
    m_neuKontoText->setText(a.kontoLabel + u':');
    m_neuCodeText->setText(a.codeLabel + u':');
    m_konto->setText(a.konto);
    m_code->setText(a.code);
    m_neuBank->setText(a.neuBank);
    m_neuKonto->setText(a.neuKonto);
    m_neuCode->setText(a.neuCode);
    return a;
}

int TOnlbKBSpeichernDlg::Execute(QChar modus, int lnr, int onr, int knr, const QString& konto, const QString& code)
{
    const auto a = vorbereiten(modus, lnr, onr, knr, konto, code);
    if (!a.gefunden) {
        MsgDlg(BankdatenUebernahme::kMsgNichtGefunden, MsgKind::Information);
        return 2;
    }
    if (a.gleich)
        return 1;
    m_geschlossen = false;
    const int r = exec();
    if (r == QDialog::Rejected)
        return m_geschlossen ? 2 : 7; // Escape declines
    return r;
}

void TOnlbKBSpeichernDlg::closeEvent(QCloseEvent* e)
{
    m_geschlossen = true;
    QDialog::closeEvent(e);
}

void TOnlbKBSpeichernDlg::OKBtnClick()
{
    {
        UnitOfWork uow(m_db);
        m_regeln.uebernehmen();
        uow.commit();
    }
    done(6);
}

}
