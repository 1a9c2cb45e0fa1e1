#include "shell/ui/Zeitraum.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace domv {

TZeitraumDlg::TZeitraumDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZeitraumDlg"));
    setWindowTitle(QStringLiteral("Auswahl Zeitraum"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(8);
    auto* zl = new QLabel(QStringLiteral("Zeitraum:"), this);
    ZeitCBox = new QComboBox(this);
    ZeitCBox->setObjectName(QStringLiteral("ZeitCBox"));
    ZeitCBox->setMinimumWidth(190);
    zl->setBuddy(ZeitCBox);
    VonLabel = new QLabel(QStringLiteral("von"), this);
    VonLabel->setObjectName(QStringLiteral("VonLabel"));
    VonMEdit = new QLineEdit(this);
    VonMEdit->setObjectName(QStringLiteral("VonMEdit"));
    BisLabel = new QLabel(QStringLiteral("bis"), this);
    BisLabel->setObjectName(QStringLiteral("BisLabel"));
    BisMEdit = new QLineEdit(this);
    BisMEdit->setObjectName(QStringLiteral("BisMEdit"));
    for (QLineEdit* e : {VonMEdit, BisMEdit})
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    OKBtn = new QPushButton(QStringLiteral("Weiter"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(false);
    OKBtn->setAutoDefault(false);
    grid->addWidget(zl, 0, 0);
    grid->addWidget(ZeitCBox, 0, 1, 1, 3);
    grid->addWidget(VonLabel, 1, 0);
    grid->addWidget(VonMEdit, 1, 1);
    grid->addWidget(BisLabel, 1, 2);
    grid->addWidget(BisMEdit, 1, 3);
    grid->addWidget(OKBtn, 2, 3);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ZeitCBox, &QComboBox::currentIndexChanged, this, &TZeitraumDlg::ZeitCBoxChange);
    for (QWidget* w : {static_cast<QWidget*>(ZeitCBox), static_cast<QWidget*>(VonMEdit), static_cast<QWidget*>(BisMEdit)})
        w->installEventFilter(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TZeitraumDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QSignalBlocker block(ZeitCBox);
    ZeitCBox->clear();
    ZeitCBox->addItems(ZeitraumListe);
    QDate von, bis, freiVon, freiBis;
    const int choice = TVars::LoadPeriodChoice(QStringLiteral("1"), von, bis, freiVon, freiBis);
    if (Vars && choice == 7) {
        Vars->FreiVon = freiVon;
        Vars->FreiBis = freiBis;
    }
    ZeitCBox->setCurrentIndex(choice >= 0 && choice < ZeitCBox->count() ? choice : 1);
    block.unblock();
    ZeitCBoxChange();
}

void TZeitraumDlg::ZeitCBoxChange()
{
    const int choice = ZeitCBox->currentIndex();
    const bool visible = TVars::PeriodEditsVisible(choice);
    for (QWidget* w : {static_cast<QWidget*>(VonMEdit), static_cast<QWidget*>(BisMEdit),
                       static_cast<QWidget*>(VonLabel), static_cast<QWidget*>(BisLabel)})
        w->setVisible(visible);
    QString von = VonMEdit->text();
    QString bis = BisMEdit->text();
    QDate datumVon, datumBis;
    const QDate freiVon = Vars ? Vars->FreiVon : QDate();
    const QDate freiBis = Vars ? Vars->FreiBis : QDate();
    try {
        TVars::PeriodToDates(choice, 8, Haus, von, bis, datumVon, datumBis, freiVon, freiBis,
                             Main_DM ? &Main_DM->mainDatabase : nullptr);
    } catch (const std::exception& ex) {
        MsgDlg(QString::fromUtf8(ex.what()), MsgKind::Error);
        return;
    }
    if (Vars) {
        Vars->DatumVon = datumVon;
        Vars->DatumBis = datumBis;
    }
    VonMEdit->setText(von);
    BisMEdit->setText(bis);
}

bool TZeitraumDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
