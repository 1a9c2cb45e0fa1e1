#include "shell/ui/TTip2Dlg.h"
#include "core/AppStyles.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/ui/ThemeIcon.h"
#include "shell/HilfeLinks.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TTip2Dlg::TTip2Dlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Tip2Dlg"));
    setWindowTitle(QStringLiteral("EMail Newsletter"));
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Kostenloser Domvira E-Mail Newsletter"), this);
    titel->setObjectName(QStringLiteral("LabelTitel"));
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titel->setFont(f);
    QPalette p = titel->palette();
    p.setColor(QPalette::WindowText, appStyle(AnwendungsStil).headingFont);
    titel->setPalette(p);
    auto* text = new QLabel(QStringLiteral("Mit dem kostenlosen E-Mail Newsletter erfahren Sie als Erste von neuen "
                                           "Service-Dateien, Tipps zur Arbeit mit Domvira, Schulungsterminen und Änderungen "
                                           "im Mietrecht und Wohnungseigentumsrecht, die Ihre Abrechnungen betreffen.\n\n"
                                           "Die Anmeldung auf unserer Internetseite dauert nur einen Augenblick und kann "
                                           "jederzeit widerrufen werden."),
                            this);
    text->setObjectName(QStringLiteral("LabelText"));
    text->setWordWrap(true);
    text->setMinimumWidth(440);
    lay->addWidget(titel);
    lay->addWidget(text);
    m_abonnieren = new QPushButton(themeIcon(QStringLiteral("mail-message-new")),
                                   QStringLiteral("&Domvira E-Mail Newsletter abonnieren"), this);
    m_abonnieren->setObjectName(QStringLiteral("BtnAbonnieren"));
    lay->addWidget(m_abonnieren, 0, Qt::AlignLeft);
    m_nichtMehr = new QCheckBox(QStringLiteral("Diesen Tipp nicht mehr automatisch anzeigen"), this);
    m_nichtMehr->setObjectName(QStringLiteral("CheckBox1"));
    lay->addWidget(m_nichtMehr);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    m_weiter->setObjectName(QStringLiteral("BtnWeiter"));
    m_schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    m_schliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    knoepfe->addWidget(m_weiter);
    knoepfe->addWidget(m_schliessen);
    lay->addLayout(knoepfe);
    connect(m_abonnieren, &QPushButton::clicked, this, [this] {
        HilfeLinks::seiteOeffnen(QStringLiteral("/unternehmen/newsletter.html"));
        accept();
    });
    connect(m_weiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::accept);
    TVars::ApplyVistaLook(this);
}

bool TTip2Dlg::nichtMehrZeigen() const
{
    return m_nichtMehr->isChecked();
}

void TTip2Dlg::setNichtMehrZeigen(bool an)
{
    m_nichtMehr->setChecked(an);
}

bool TTip2Dlg::Zeigen(QWidget* parent)
{
    IniFile ini(TVars::DomvIniFileName());
    TTip2Dlg dlg(parent);
    dlg.setNichtMehrZeigen(ini.readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("eMailNews"), false));
    dlg.exec();
    ini.writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("eMailNews"), dlg.nichtMehrZeigen());
    return dlg.nichtMehrZeigen();
}

}
