#include "heatingcosts/ui/TVXHKZeitForm.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/DialogParts.h"
#include "heatingcosts/Exportdaten.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TVXHKZeitForm::TVXHKZeitForm(const QString& hausText, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VXHKZeitForm"));
    setWindowTitle(QStringLiteral("Heizkostenzeitraum"));
    DialogParts::helpKey(this, 7);
    auto* lay = new QVBoxLayout(this);
    for (const QString& t : {QStringLiteral("In Ihrer DOMVIRA Version konnten keine Angeben über"),
                             QStringLiteral("den Abrechnungszeitraum von Objekt:"), hausText,
                             QStringLiteral("gefunden werden."), QStringLiteral("Bitte geben Sie einen Abrechnungszeitraum an.")})
        lay->addWidget(new QLabel(t, this));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("von:"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("bis:"), this), 1, 0);
    m_von = new QDateEdit(QDate::currentDate(), this);
    m_von->setObjectName(QStringLiteral("DTP_Von"));
    m_bis = new QDateEdit(QDate::currentDate().addDays(1), this);
    m_bis->setObjectName(QStringLiteral("DTP_Bis"));
    for (QDateEdit* d : {m_von, m_bis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    g->addWidget(m_von, 0, 1);
    g->addWidget(m_bis, 1, 1);
    lay->addLayout(g);
    auto* k = new QHBoxLayout;
    k->addStretch();
    m_zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    m_zurueck->setObjectName(QStringLiteral("Btn_Zurueck"));
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("Btn_Abbruch"));
    k->addWidget(m_zurueck);
    k->addWidget(m_abbruch);
    lay->addLayout(k);
    connect(m_zurueck, &QPushButton::clicked, this, &TVXHKZeitForm::Btn_ZurueckClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    TVars::ApplyVistaLook(this);
}

void TVXHKZeitForm::Btn_ZurueckClick()
{
    if (m_bis->date() < m_von->date()) {
        MsgDlg(Exportdaten::kMsgZeitraumFolge, MsgKind::Information, MsgButton::OK, 7);
        return;
    }
    m_gewaehltVon = m_von->date();
    m_gewaehltBis = m_bis->date();
    accept();
    m_uebernehmen = MsgDlg(QStringLiteral("Wollen Sie die Daten in DOMVIRA übernehmen ?"), MsgKind::Confirmation,
                           MsgButton::Yes | MsgButton::No, 7)
        == mrYes;
}

}
