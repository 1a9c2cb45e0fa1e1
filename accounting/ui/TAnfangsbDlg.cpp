#include "accounting/ui/TAnfangsbDlg.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/ui/TNumberEdit.h"
#include "accounting/ui/DialogLeiste.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TAnfangsbDlg::TAnfangsbDlg(Dataset& konten, QWidget* parent)
    : TAnfangsbDlg(konten, Buchungsschnittstelle::fuer(konten.database()), parent)
{
}

TAnfangsbDlg::TAnfangsbDlg(Dataset& konten, Buchungsschnittstelle buchungen, QWidget* parent)
    : QDialog(parent)
    , m_konten(konten)
    , m_regeln(konten.database(), std::move(buchungen))
{
    setObjectName(QStringLiteral("AnfangsbDlg"));
    setWindowTitle(QStringLiteral("Anfangsbestand/Saldovortrag"));
    auto* main = new QVBoxLayout(this);
    m_buchen = dialogLeiste(main, this, QStringLiteral("BuchenBtn"), QStringLiteral("&Buchen"),
                            QKeySequence(QStringLiteral("Ctrl+B")), 389)
                   .aktion;
    auto* g = new QGridLayout;
    m_kontoNr = new QLabel(this);
    m_kontoNr->setObjectName(QStringLiteral("KNrDBText"));
    m_kontoBez = new QLabel(this);
    m_kontoBez->setObjectName(QStringLiteral("KBezDBText"));
    m_betrag = new TNumberEdit(this);
    m_betrag->setObjectName(QStringLiteral("BetragEdit"));
    m_betrag->setEntryRequired(TNumberEditType::floatingpointvalue);
    m_betrag->setMaximumWidth(130);
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("DatumEdit"));
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum->setCalendarPopup(true);
    g->addWidget(new QLabel(QStringLiteral("Konto:"), this), 0, 0);
    g->addWidget(m_kontoNr, 0, 1);
    g->addWidget(m_kontoBez, 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Betrag:"), this), 1, 0);
    g->addWidget(m_betrag, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("am"), this), 1, 2);
    g->addWidget(m_datum, 1, 3);
    main->addLayout(g);
    connect(m_buchen, &QPushButton::clicked, this, &TAnfangsbDlg::buchenClick);
    m_betrag->installEventFilter(this);
    m_datum->installEventFilter(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TAnfangsbDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Anfangsbestand::Konto k;
    k.onr = m_konten.value(QStringLiteral("ONR")).toInt();
    k.knr = m_konten.value(QStringLiteral("KNR")).toInt();
    k.klasse = m_konten.value(QStringLiteral("KKLASSE")).toInt();
    k.bankNr = m_konten.value(QStringLiteral("BANKNR")).isNull() ? -1 : m_konten.value(QStringLiteral("BANKNR")).toInt();
    m_kontoNr->setText(m_konten.text(QStringLiteral("KNRSTR")));
    m_kontoBez->setText(m_konten.value(QStringLiteral("KBEZ")).toString());
    m_regeln.laden(k);
    m_betrag->setText(formatFloat(QStringLiteral(",0.00"), m_regeln.betrag()));
    m_betrag->ParseText();
    m_datum->setDate(m_regeln.datum());
    m_betrag->setFocus();
}

void TAnfangsbDlg::buchenClick()
{
    m_betrag->ParseText(); // a value being typed counts
    try {
        const auto ergebnis = m_regeln.buchen(m_betrag->Value(), m_datum->date(), [](const QString& frage) {
            return MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
        });
        if (ergebnis == Anfangsbestand::Ergebnis::NichtGebucht)
            return;
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Anfangsbestand"), ex.message()), MsgKind::Error);
        return;
    }
    accept();
}

bool TAnfangsbDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
