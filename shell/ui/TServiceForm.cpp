#include "shell/ui/TServiceForm.h"
#include "core/AppStyles.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/DialogParts.h"
#include "core/ui/ThemeIcon.h"
#include "shell/HilfeLinks.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TServiceForm::TServiceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ServiceForm"));
    setWindowTitle(QStringLiteral("Domvira Programmaktualisierungs Service"));
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));
    QIcon bild = themeIcon(QStringLiteral("software-update-available"));
    if (bild.isNull())
        bild = QApplication::windowIcon();
    if (bild.isNull())
        logo->hide();
    else
        logo->setPixmap(bild.pixmap(48, 48));
    kopf->addWidget(logo);
    auto* titel = new QLabel(QStringLiteral("Domvira Internet Service-Center"), this);
    titel->setObjectName(QStringLiteral("LabelTitel"));
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titel->setFont(f);
    QPalette p = titel->palette();
    p.setColor(QPalette::WindowText, appStyle(AnwendungsStil).headingFont);
    titel->setPalette(p);
    kopf->addWidget(titel, 1);
    lay->addLayout(kopf);
    auto* text = new QLabel(QStringLiteral("Auf unserer Internetseite finden Sie die aktuellste Service-Datei für Domvira "
                                           "und die Beschreibung der Änderungen.\n\n"
                                           "Nach dem Laden wird Domvira beendet, damit Sie die Service-Datei installieren "
                                           "können. Beenden Sie Domvira vor der Installation auch auf allen anderen "
                                           "Arbeitsplätzen."),
                            this);
    text->setObjectName(QStringLiteral("LabelText"));
    text->setWordWrap(true);
    text->setMinimumWidth(440);
    lay->addWidget(text);
    m_download = new QPushButton(themeIcon(QStringLiteral("go-down")),
                                 QStringLiteral("Aktuellste Domvira Service-Datei aus dem Internet laden"), this);
    m_download->setObjectName(QStringLiteral("BtnDownload"));
    lay->addWidget(m_download);
    m_hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("HelpBtn"));
    m_zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    m_zurueck->setObjectName(QStringLiteral("BtnZurueck"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_hilfe);
    knoepfe->addWidget(m_zurueck);
    lay->addLayout(knoepfe);
    connect(m_download, &QPushButton::clicked, this, [this] {
        // Without the maker's address the page cannot open; the program stays.
        if (HilfeLinks::seiteOeffnen(QStringLiteral("/")))
            done(mrYes);
    });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(347); });
    connect(m_zurueck, &QPushButton::clicked, this, [this] { done(mrOk); });
    DialogParts::helpKey(this, 347);
    setFixedSize(sizeHint());
    TVars::ApplyVistaLook(this);
    m_download->setFocus();
}

}
