#include "shell/ui/TServiceWebInfoDlg.h"
#include "core/AppStyles.h"
#include "core/DateProc.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TServiceWebInfoDlg::TServiceWebInfoDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ServiceWebInfoDlg"));
    setWindowTitle(QStringLiteral("Eine neue Programmversion (Servicedatei)  ist verfügbar"));
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appStyle(AnwendungsStil).dialogBackground);
    setPalette(p);
    setAutoFillBackground(true);

    auto* lay = new QVBoxLayout(this);
    auto* erste = new QLabel(QStringLiteral("Es gibt eine neuere Servicedatei vom "), this);
    erste->setObjectName(QStringLiteral("Label1"));
    m_datum = new QLabel(Vars ? DateProc::DateToStr(Vars->WebDatum) : QString(), this);
    m_datum->setObjectName(QStringLiteral("LabelDatum"));
    QFont fett = m_datum->font();
    fett.setBold(true);
    m_datum->setFont(fett);
    auto* text = new QLabel(QStringLiteral("auf unserer Internetseite ") + TVars::WebAdresse()
                                + QStringLiteral(".\n\nDie Domvira 2011 Download-Seite kann nun in Ihrem Browser aufgerufen "
                                                 "werden und Sie können hier die neue Servicedatei laden und installieren. "
                                                 "Hier sind auch die aktuellsten Änderungen dokumentiert.\n\n"
                                                 "Wollen Sie jetzt die Domvira 2011 Download-Seite im Browser starten?"),
                            this);
    text->setObjectName(QStringLiteral("LabelText"));
    text->setWordWrap(true);
    text->setMinimumWidth(420);
    lay->addWidget(erste);
    lay->addWidget(m_datum);
    lay->addWidget(text);
    m_ja = new QPushButton(QStringLiteral("Ja"), this);
    m_ja->setObjectName(QStringLiteral("BtnJa"));
    m_nein = new QPushButton(QStringLiteral("Nein"), this);
    m_nein->setObjectName(QStringLiteral("BtnNein"));
    m_ja->setDefault(true);
    lay->addLayout(DialogParts::buttonRow(m_ja, m_nein));
    connect(m_ja, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(m_nein, &QPushButton::clicked, this, [this] { done(mrNo); });
    DialogParts::helpKey(this, 509);
    TVars::ApplyVistaLook(this);
}

}
