#include "shell/ui/Willsave.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "shell/ui/DialogBar.h"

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
    ButtonSichern = addBarButton(bar, this, QStringLiteral("ButtonSichern"), QStringLiteral("Datensicherung"));
    ButtonSichern->setToolTip(QStringLiteral("Eine Datensicherung jetzt durchführen"));
    ButtonBeenden = addBarButton(bar, this, QStringLiteral("ButtonBeenden"), QStringLiteral("Beenden"));
    ButtonBeenden->setToolTip(QStringLiteral("Beenden, keine Sicherung durchführen"));
    ButtonZurueck = addBarButton(bar, this, QStringLiteral("ButtonZurueck"), QStringLiteral("Zurück zu Domvira"));
    bar->addSpacing(16);
    auto* tageLabel = new QLabel(QStringLiteral("Erneut erinnern in:"), this);
    cxBarEditItemTage = new QSpinBox(this);
    cxBarEditItemTage->setObjectName(QStringLiteral("cxBarEditItemTage"));
    cxBarEditItemTage->setRange(-9999, 9999);
    tageLabel->setBuddy(cxBarEditItemTage);
    bar->addWidget(tageLabel);
    bar->addWidget(cxBarEditItemTage);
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
    LabelDatum = new QLabel(this);
    LabelDatum->setObjectName(QStringLiteral("LabelDatum"));
    QFont bold = LabelDatum->font();
    bold.setBold(true);
    LabelDatum->setFont(bold);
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
    texts->addWidget(LabelDatum);
    texts->addWidget(hinweis);
    body->addLayout(texts);
    lay->addLayout(body);

    m_tageBeimErzeugen = Vars ? Vars->BackupTage : 0;
    cxBarEditItemTage->setValue(m_tageBeimErzeugen);
    connect(ButtonSichern, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonBeenden, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ButtonZurueck, &QPushButton::clicked, this, [this] { done(mrAbort); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TWillSaveDlg::done(int r)
{
    // The close box answers as "Beenden".
    if (r == QDialog::Rejected)
        r = mrCancel;
    cxBarEditItemTage->interpretText();
    const int tage = backupTageAusEingabe(cxBarEditItemTage->value());
    if (Vars)
        Vars->BackupTage = tage;
    if (tage != m_tageBeimErzeugen) {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("BackupTage"), tage);
    }
    QDialog::done(r);
}

}
