#include "core/ui/HinweisMitCheckbox.h"
#include "core/TVars.h"
#include "core/ui/FrageWaechter.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace domv {

bool HinweisMitCheckbox(const QString& text, const QString& caption, bool& nichtMehrAnzeigen, QWidget* parent)
{
    QDialog box(parent, Qt::Dialog | Qt::WindowStaysOnTopHint);
    box.setObjectName(QStringLiteral("HinweisMitCheckbox"));
    box.setWindowTitle(caption);
    auto* bild = new QLabel(&box);
    const int groesse = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    bild->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(groesse, groesse));
    bild->setAlignment(Qt::AlignTop);
    auto* hinweis = new QLabel(QString(text).replace(u'\r', u'\n'), &box);
    hinweis->setObjectName(QStringLiteral("Label1"));
    hinweis->setWordWrap(true);
    hinweis->setMinimumWidth(380);
    auto* ja = new QPushButton(QStringLiteral("&Ja"), &box);
    ja->setObjectName(QStringLiteral("JaBtn"));
    ja->setDefault(true);
    auto* nein = new QPushButton(QStringLiteral("&Nein"), &box);
    nein->setObjectName(QStringLiteral("NeinBtn"));
    auto* haken = new QCheckBox(QStringLiteral("Diesen Hinweis nicht mehr anzeigen."), &box);
    haken->setObjectName(QStringLiteral("CheckBox1"));

    auto* oben = new QHBoxLayout;
    oben->addWidget(bild);
    oben->addWidget(hinweis, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ja);
    knoepfe->addWidget(nein);
    auto* lay = new QVBoxLayout(&box);
    lay->addLayout(oben);
    lay->addLayout(knoepfe);
    lay->addWidget(haken);
    QObject::connect(ja, &QPushButton::clicked, &box, &QDialog::accept);
    QObject::connect(nein, &QPushButton::clicked, &box, &QDialog::reject);
    TVars::ApplyVistaLook(&box);
    // The hint goes with the window it stands over: closed meanwhile, the hint
    // is answered "Nein" instead of keeping the program waiting in it.
    FrageWaechter waechter(parent, &box);
    const bool antwort = box.exec() == QDialog::Accepted;
    nichtMehrAnzeigen = haken->isChecked();
    return antwort;
}

}
