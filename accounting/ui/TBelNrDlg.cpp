#include "accounting/ui/TBelNrDlg.h"
#include "accounting/Belegzaehler.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "core/ui/TNumberEdit.h"
#include "accounting/ui/DialogLeiste.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TBelNrDlg::TBelNrDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("BelNrDlg"));
    setWindowTitle(QStringLiteral("Neue laufende Beleg-Nr."));
    auto* main = new QVBoxLayout(this);
    const DialogLeiste leiste = dialogLeiste(main, this, QStringLiteral("SpeichernBtn"), QStringLiteral("&Speichern"),
                                             QKeySequence(QStringLiteral("Ctrl+S")), 22);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Nächste laufende Beleg-Nr.:"), this));
    m_nummer = new TNumberEdit(this);
    m_nummer->setObjectName(QStringLiteral("BelNrEdit"));
    m_nummer->setEntryRequired(TNumberEditType::longintvalue);
    m_nummer->setDisplayFormat(QStringLiteral(",0"));
    m_nummer->setMaximumWidth(130);
    zeile->addWidget(m_nummer);
    zeile->addStretch(1);
    main->addLayout(zeile);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameShape(QFrame::StyledPanel);
    main->addWidget(m_status);
    connect(leiste.aktion, &QPushButton::clicked, this, &TBelNrDlg::speichernClick);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

bool TBelNrDlg::Execute()
{
    const Belegzaehler::Stand s = Belegzaehler(m_db).lesen(HausNr);
    m_status->setText(Belegzaehler::statusText(HausNr, s.obez));
    m_nummer->setText(formatFloat(QStringLiteral(",0"), s.belnr));
    m_nummer->ParseText();
    m_nummer->setFocus();
    return exec() == QDialog::Accepted;
}

void TBelNrDlg::speichernClick()
{
    m_nummer->ParseText();
    try {
        NeueBelNr = Belegzaehler(m_db).speichern(HausNr, m_nummer->Value());
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Laufende Beleg-Nr."), ex.message()), MsgKind::Error);
        return;
    }
    accept();
}

}
