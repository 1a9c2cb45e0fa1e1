#include "masterdata/ui/TWechsInfDlg.h"
#include "masterdata/ui/Fensterteile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TWechsInfDlg::TWechsInfDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WechsInfDlg"));
    setWindowTitle(QStringLiteral("Informationen zum Bewohnerwechsel"));
    auto* gruppe = new QGroupBox(this);
    auto* gl = new QVBoxLayout(gruppe);
    for (const QString& zeile : {QStringLiteral("Bevor Sie einen Bewohnerwechsel durchführen können,"),
                                 QStringLiteral("ist folgende Eingabe zwingend erforderlich:"),
                                 QStringLiteral("Im Register \"Vertrag\" unter \"Vertragsdaten\" muß  "),
                                 QStringLiteral("das Ein- und Auszugsdatum (Beginn und Ende) "), QStringLiteral("eingegeben werden."),
                                 QStringLiteral("Wenn die Wohnung Zähler besitzt, wird empfohlen, unter"),
                                 QStringLiteral("\"Zählerstände\" die abgelesenen Zählerstände vor dem Wohnungs-"),
                                 QStringLiteral("wechsel einzugeben. Die Endstände werden dann automatisch"),
                                 QStringLiteral("als Anfangsstände für den neuen Bewohner übernommen.")})
        gl->addWidget(new QLabel(zeile, gruppe));
    auto* leiste = new QHBoxLayout;
    leiste->addStretch();
    QPushButton* weiter = Fensterteile::barButton(leiste, this, QStringLiteral("WeiterBtn"), QStringLiteral("&Weiter"),
                                                  QKeySequence(Qt::CTRL | Qt::Key_W));
    QPushButton* abbruch = Fensterteile::barButton(leiste, this, QStringLiteral("AbbruchBtn"), QStringLiteral("&Abbruch"),
                                                   QKeySequence(Qt::CTRL | Qt::Key_A));
    weiter->setDefault(true);
    connect(weiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(gruppe);
    lay->addLayout(leiste);
    resize(393, 257);
    setFixedSize(sizeHint().expandedTo(QSize(393, 257)));
}

}
