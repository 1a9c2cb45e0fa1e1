#include "correspondence/ui/TNachweisInTerminDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace domv {

TNachweisInTerminDlg::TNachweisInTerminDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TNachweisInTerminDlg"));
    setWindowTitle(QStringLiteral("Nachweis als neuen Termin übernehmen"));
    TVars::ApplySizeRules(this, QSize(551, 377));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Sie möchten folgenden Nachweis als Termin  speichern:"), this));
    m_betreff = new QLabel(this);
    m_betreff->setObjectName(QStringLiteral("BetreffLabel"));
    QFont f = m_betreff->font();
    f.setBold(true);
    m_betreff->setFont(f);
    m_betreff->setWordWrap(true);
    l->addWidget(m_betreff);
    l->addSpacing(20);
    l->addWidget(new QLabel(QStringLiteral("Bitte geben Sie Datum und Uhrzeit des neuen Termins ein:"), this));
    auto* zeile = new QHBoxLayout;
    const QDateTime jetzt = QDateTime::currentDateTime();
    m_datum = new QDateEdit(jetzt.date(), this);
    m_datum->setObjectName(QStringLiteral("DatumEdit"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_zeit = new QTimeEdit(QTime(jetzt.time().hour(), jetzt.time().minute()), this);
    m_zeit->setObjectName(QStringLiteral("ZeitEdit"));
    m_zeit->setDisplayFormat(QStringLiteral("HH:mm"));
    zeile->addWidget(m_datum);
    zeile->addWidget(m_zeit);
    zeile->addStretch();
    l->addLayout(zeile);
    l->addStretch();
    auto* knoepfe = new QHBoxLayout;
    auto* speichern = new QPushButton(QStringLiteral("&Speichern"), this);
    speichern->setObjectName(QStringLiteral("SpeichernBtn"));
    auto* abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("AbbruchBtn"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("HilfeBtn"));
    knoepfe->addStretch();
    knoepfe->addWidget(speichern);
    knoepfe->addWidget(abbruch);
    knoepfe->addWidget(hilfe);
    l->addLayout(knoepfe);
    connect(speichern, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(495); });
}

void TNachweisInTerminDlg::setBetreff(const QString& betreff)
{
    m_betreff->setText(betreff);
}

QDateTime TNachweisInTerminDlg::beginn() const
{
    return QDateTime(m_datum->date(), m_zeit->time());
}

void TNachweisInTerminDlg::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next field instead of closing.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() != nullptr
        && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

}
