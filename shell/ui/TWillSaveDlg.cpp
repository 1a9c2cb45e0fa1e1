#include "shell/ui/TWillSaveDlg.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace domv {

int backupTageAusEingabe(int value)
{
    if (value < 0)
        return 30;
    if (value == 0)
        return 1;
    return value;
}

TWillSaveDlg::TWillSaveDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WillSaveDlg"));
    setWindowTitle(QStringLiteral("Einnerung für Datensicherung. Wollen Sie die Daten sichern?"));
    auto* lay = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    m_sichern = addBarButton(bar, this, QStringLiteral("ButtonSichern"), QStringLiteral("Datensicherung"));
    m_sichern->setToolTip(QStringLiteral("Eine Datensicherung jetzt durchführen"));
    m_beenden = addBarButton(bar, this, QStringLiteral("ButtonBeenden"), QStringLiteral("Beenden"));
    m_beenden->setToolTip(QStringLiteral("Beenden, keine Sicherung durchführen"));
    m_zurueck = addBarButton(bar, this, QStringLiteral("ButtonZurueck"), QStringLiteral("Zurück zu Domvira"));
    bar->addSpacing(16);
    auto* tageLabel = new QLabel(QStringLiteral("Erneut erinnern in:"), this);
    m_tage = new QSpinBox(this);
    m_tage->setObjectName(QStringLiteral("cxBarEditItemTage"));
    m_tage->setRange(-9999, 9999);
    tageLabel->setBuddy(m_tage);
    bar->addWidget(tageLabel);
    bar->addWidget(m_tage);
    bar->addWidget(new QLabel(QStringLiteral("Tagen"), this));
    bar->addStretch();
    lay->addLayout(bar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(10, 12, 10, 10);
    body->setSpacing(14);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("ImageZoze"));
    image->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
    body->addWidget(image, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* seit = new QLabel(QStringLiteral("Sie haben Ihre Daten seit dem:"), this);
    m_datum = new QLabel(this);
    m_datum->setObjectName(QStringLiteral("LabelDatum"));
    QFont bold = m_datum->font();
    bold.setBold(true);
    m_datum->setFont(bold);
    auto* hinweis = new QLabel(
        QStringLiteral("nicht mehr gesichert. Wir empfehlen, Ihre Daten auf einen externen Datenträger (USB-Stick, "
                       "externe Festplatte) zu sichern.  Sie können auch auf die lokale Festplatte sichern und "
                       "anschließend die Datensicherungsdateien mit Ihrer Brennsoftware auf CD-ROM brennen. Dadurch "
                       "vermeiden Sie Datenverluste nach einem möglichen Hardwaredefekt, Virenbefall etc."),
        this);
    hinweis->setWordWrap(true);
    hinweis->setFixedWidth(460);
    hinweis->setMinimumHeight(hinweis->heightForWidth(460));
    texts->addWidget(seit);
    texts->addWidget(m_datum);
    texts->addWidget(hinweis);
    body->addLayout(texts);
    lay->addLayout(body);

    m_tageBeimErzeugen = Vars ? Vars->BackupTage : 0;
    m_tage->setValue(m_tageBeimErzeugen);
    connect(m_sichern, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(m_beenden, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(m_zurueck, &QPushButton::clicked, this, [this] { done(mrAbort); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TWillSaveDlg::setLetzteSicherung(const QString& datum)
{
    m_datum->setText(datum);
}

void TWillSaveDlg::done(int r)
{
    // The close box answers as "Beenden".
    if (r == QDialog::Rejected)
        r = mrCancel;
    m_tage->interpretText();
    const int tage = backupTageAusEingabe(m_tage->value());
    if (Vars)
        Vars->BackupTage = tage;
    if (tage != m_tageBeimErzeugen) {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("BackupTage"), tage);
    }
    QDialog::done(r);
}

}
