#include "shell/ui/TWasIstNeuDlg.h"
#include "core/AppStyles.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "shell/HilfeLinks.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace domv {

namespace {

// A link of the dialog: a label that opens a page of the maker's web site.
QLabel* link(QWidget* parent, const QString& name, const QString& text, std::function<void()> oeffnen)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(l, &QLabel::linkActivated, parent, [oeffnen = std::move(oeffnen)] { oeffnen(); });
    return l;
}

QPointer<TWasIstNeuDlg>& gehalten()
{
    static QPointer<TWasIstNeuDlg> d;
    return d;
}

}

TWasIstNeuDlg::TWasIstNeuDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WasIstNeuDlg"));
    setWindowTitle(QStringLiteral("DOMVIRA Was ist neu?"));
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    auto* titel = new QLabel(QStringLiteral("Was ist neu in Domvira 2011?"), this);
    titel->setObjectName(QStringLiteral("LabelTitel"));
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titel->setFont(f);
    QPalette p = titel->palette();
    p.setColor(QPalette::WindowText, appStyle(AnwendungsStil).headingFont);
    titel->setPalette(p);
    lay->addWidget(titel);

    auto* stand = new QHBoxLayout;
    stand->addWidget(new QLabel(QStringLiteral("Ihr aktueller Programmversionsstand:"), this));
    auto* datum = new QLabel(Vars ? Vars->ProgrammDatum.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(), this);
    datum->setObjectName(QStringLiteral("LabelVersion"));
    QFont fd = datum->font();
    fd.setBold(true);
    datum->setFont(fd);
    stand->addWidget(datum);
    stand->addStretch();
    lay->addLayout(stand);

    lay->addWidget(link(this, QStringLiteral("LabelGeaendert"), QStringLiteral("Was wurde geändert?"),
                        [] { HilfeLinks::seiteOeffnen(QStringLiteral("/download/domvira/domvira-2011-service.html")); }));
    lay->addWidget(link(this, QStringLiteral("LabelCRM"), QStringLiteral("Eine ausführliche Beschreibung und Bildschirmfotos finden Sie hier..."),
                        [] { HilfeLinks::seiteOeffnen(QStringLiteral("/produkte/zusatzmodule/objekt-bueromanagement-crm-modul.html")); }));
    lay->addWidget(link(this, QStringLiteral("LabelVideo"), QStringLiteral("Bankingmodul live erleben als Video"),
                        [] { HilfeLinks::seiteOeffnen(QStringLiteral("/nicht-im-menue/video-galerie.html")); }));
    lay->addWidget(link(this, QStringLiteral("LabelWeitere"), QStringLiteral("Weitere Informationen unter ") + HilfeLinks::webAdresse(), [this] {
        if (MsgDlg(QStringLiteral("Ihr Browser wird gestartet. Fortfahren?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
            HilfeLinks::seiteOeffnen(QStringLiteral("/produkte/zusatzmodule.html"));
    }));

    // Without a web address of the installation the links lead nowhere: they are not offered.
    if (HilfeLinks::webAdresse().isEmpty())
        for (const char* n : {"LabelGeaendert", "LabelCRM", "LabelVideo", "LabelWeitere"})
            if (QWidget* w = findChild<QWidget*>(QLatin1String(n)))
                w->hide();

    m_warten = new QLabel(QStringLiteral("Bitte warten, Aktualisierung läuft..."), this);
    m_warten->setObjectName(QStringLiteral("LabelWarten"));
    m_warten->hide();
    lay->addWidget(m_warten);
    m_nichtMehr = new QCheckBox(QStringLiteral("Diesen Bildschirm nicht mehr automatisch anzeigen"), this);
    m_nichtMehr->setObjectName(QStringLiteral("CheckBox1"));
    lay->addWidget(m_nichtMehr);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    m_weiter->setObjectName(QStringLiteral("BtnWeiter"));
    knoepfe->addWidget(m_weiter);
    lay->addLayout(knoepfe);
    connect(m_weiter, &QPushButton::clicked, this, &QDialog::accept);
    TVars::ApplyVistaLook(this);
}

bool TWasIstNeuDlg::nichtMehrZeigen() const
{
    return m_nichtMehr->isChecked();
}

void TWasIstNeuDlg::setNichtMehrZeigen(bool an)
{
    m_nichtMehr->setChecked(an);
}

void TWasIstNeuDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Aktualisieren && aktualisierung && !m_laeuft)
        aktualisieren();
}

void TWasIstNeuDlg::aktualisieren()
{
    m_laeuft = true;
    m_weiter->setEnabled(false);
    m_nichtMehr->hide();
    m_warten->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    repaint();
    // The controls come back however the update ends; its error goes on to the caller.
    struct Zurueck {
        TWasIstNeuDlg* d;
        ~Zurueck()
        {
            QApplication::restoreOverrideCursor();
            d->m_warten->hide();
            d->m_nichtMehr->show();
            d->m_weiter->setEnabled(true);
            d->m_laeuft = false;
            d->repaint();
        }
    } zurueck{this};
    // Runs inside the show event, which no exception may leave: the error is shown here.
    try {
        aktualisierung();
    } catch (const std::exception& e) {
        MsgDlg(QString::fromLocal8Bit(e.what()), MsgKind::Error);
    }
}

TWasIstNeuDlg* TWasIstNeuDlg::instanz(QWidget* parent)
{
    if (!gehalten())
        gehalten() = new TWasIstNeuDlg(parent);
    return gehalten();
}

void TWasIstNeuDlg::Zeigen(IniFile& ini, QWidget* parent, bool aktualisieren, const std::function<void()>& aktualisierung)
{
    TWasIstNeuDlg* dlg = instanz(parent);
    dlg->Aktualisieren = dlg->Aktualisieren || aktualisieren;
    if (aktualisierung)
        dlg->aktualisierung = aktualisierung;
    dlg->setNichtMehrZeigen(ini.readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("WasIstNeu"), false));
    dlg->exec();
    ini.writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("WasIstNeu"), dlg->nichtMehrZeigen());
}

}
