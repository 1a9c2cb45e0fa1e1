#include "receivables/ui/TLastLiFragForm.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kSektion = QStringLiteral("LastSV");
const QString kSchluessel = QStringLiteral("SV");
}

TLastLiFragForm::TLastLiFragForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LastLiFragForm"));
    setWindowTitle(QStringLiteral("Bestätigen"));
    auto* symbol = new QLabel(this);
    symbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    m_zeile2 = new QLabel(this);
    m_zeile2->setObjectName(QStringLiteral("Label2"));
    m_zeile1 = new QLabel(this);
    m_zeile1->setObjectName(QStringLiteral("Label1"));
    auto* zeile3 = new QLabel(QStringLiteral("drucken. Liste drucken?"), this);
    zeile3->setObjectName(QStringLiteral("Label3"));
    m_vorschub = new QCheckBox(QStringLiteral("Seitenvorschub nach neuem Bankkonto"), this);
    m_vorschub->setObjectName(QStringLiteral("CheckBox1"));
    auto* texte = new QVBoxLayout;
    texte->addWidget(m_zeile2);
    texte->addSpacing(6);
    texte->addWidget(m_zeile1);
    texte->addWidget(zeile3);
    texte->addSpacing(6);
    texte->addWidget(m_vorschub);
    auto* oben = new QHBoxLayout;
    oben->addWidget(symbol, 0, Qt::AlignTop);
    oben->addLayout(texte, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* ja = Fensterteile::barButton(knoepfe, this, QStringLiteral("JaBtn"), QStringLiteral("&Ja"));
    auto* nein = Fensterteile::barButton(knoepfe, this, QStringLiteral("NeinBtn"), QStringLiteral("&Nein"));
    ja->setDefault(true);
    knoepfe->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(oben);
    lay->addLayout(knoepfe);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    connect(ja, &QPushButton::clicked, this, &QDialog::accept);
    connect(nein, &QPushButton::clicked, this, &QDialog::reject);
    TVars::ApplyVistaLook(this);
}

bool TLastLiFragForm::Execute(bool Ueberweisungen)
{
    const QString was = Ueberweisungen ? QStringLiteral("Überweisungen") : QStringLiteral("Lastschriften");
    m_zeile1->setText(QStringLiteral("Sie können jetzt eine Liste der erstellten ") + was);
    m_zeile2->setText(was + QStringLiteral(" wurden erstellt."));
    m_vorschub->setChecked(IniFile(TVars::DomvIniFileName()).readBool(kSektion, kSchluessel, false));
    return exec() == QDialog::Accepted;
}

bool TLastLiFragForm::seitenvorschub() const
{
    return m_vorschub->isChecked();
}

void TLastLiFragForm::vorschubSpeichern()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(kSektion, kSchluessel, m_vorschub->isChecked());
}

void TLastLiFragForm::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        vorschubSpeichern();
}

void TLastLiFragForm::done(int r)
{
    vorschubSpeichern();
    QDialog::done(r);
}

}
