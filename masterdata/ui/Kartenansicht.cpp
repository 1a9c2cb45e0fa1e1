#include "masterdata/ui/Kartenansicht.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibrary>
#include <QStringList>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace domv {

namespace {

Q_LOGGING_CATEGORY(lcKarte, "domv.karte")

// The web view comes from its own library (see masterdata/plugin) beside the
// program; tests, which run elsewhere, name it in DOMVIRA_KARTENBROWSER. Null,
// and the reason, when it cannot be loaded.
QWidget* browserErzeugen(QWidget* parent, QString* fehler)
{
    using Erzeugen = QWidget* (*)(QWidget*);
    static QString grund;
    static const Erzeugen erzeugen = [] () -> Erzeugen {
        QStringList orte{QCoreApplication::applicationDirPath() + QStringLiteral("/domv_kartenbrowser")};
        if (qEnvironmentVariableIsSet("DOMVIRA_KARTENBROWSER"))
            orte << qEnvironmentVariable("DOMVIRA_KARTENBROWSER");
        for (const QString& pfad : orte) {
            QLibrary lib(pfad);
            if (auto f = reinterpret_cast<Erzeugen>(lib.resolve("domvKartenbrowserErzeugen")))
                return f;
            grund = lib.errorString();
        }
        qCWarning(lcKarte).noquote() << "map browser library:" << grund;
        return nullptr;
    }();
    if (!erzeugen) {
        *fehler = grund;
        return nullptr;
    }
    return erzeugen(parent);
}

}

Kartenansicht::Kartenansicht(bool hausDialog, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Kartenansicht"));
    auto* h = new QHBoxLayout(this);
    auto* links = new QWidget(this);
    links->setObjectName(QStringLiteral("PanelAdressen"));
    links->setFixedWidth(260);
    auto* lv = new QVBoxLayout(links);
    lv->setContentsMargins(0, 0, 0, 0);
    auto gruppe = [links, lv](const QString& titel, const char* strasse, const char* ort, QLineEdit*& s, QLineEdit*& o) {
        auto* g = new QGroupBox(titel, links);
        auto* f = new QFormLayout(g);
        s = Fensterteile::edit(g, QString::fromLatin1(strasse), 60);
        o = Fensterteile::edit(g, QString::fromLatin1(ort), 60);
        f->addRow(QStringLiteral("Straße:"), s);
        f->addRow(QStringLiteral("PLZ Ort:"), o);
        lv->addWidget(g);
        return g;
    };
    QGroupBox* ziel = gruppe(QStringLiteral("Adresse"), "cxTextEditStrasse", "cxTextEditOrt", m_zielStrasse, m_zielOrt);
    auto* karte = new QPushButton(hausDialog ? QStringLiteral("Anzeigen") : QStringLiteral("Karte anzeigen"), ziel);
    karte->setObjectName(QStringLiteral("cxButtonKarte"));
    static_cast<QFormLayout*>(ziel->layout())->addRow(karte);
    QGroupBox* start = gruppe(QStringLiteral("Route von:"), "cxTextEditStartStrasse", "cxTextEditStartOrt", m_startStrasse, m_startOrt);
    auto* route = new QPushButton(hausDialog ? QStringLiteral("Anzeigen") : QStringLiteral("Route anzeigen"), start);
    route->setObjectName(QStringLiteral("cxButtonRoute"));
    static_cast<QFormLayout*>(start->layout())->addRow(route);
    lv->addStretch();
    h->addWidget(links);

    m_rechts = new QStackedWidget(this);
    m_hinweis = new QLabel(QStringLiteral("Bitte Schalter \"Karte anzeigen\" oder \"Route anzeigen\" im rechten Fensterbereich anklicken"),
                           m_rechts);
    m_hinweis->setObjectName(QStringLiteral("LabelHinweis"));
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setWordWrap(true);
    // The web view starts its helper processes when made: it is made for the first page.
    m_platz = new QWidget(m_rechts);
    m_platz->setObjectName(QStringLiteral("PanelBrowser"));
    new QVBoxLayout(m_platz);
    m_platz->layout()->setContentsMargins(0, 0, 0, 0);
    m_rechts->addWidget(m_hinweis);
    m_rechts->addWidget(m_platz);
    m_rechts->setCurrentIndex(hausDialog ? 1 : 0);
    h->addWidget(m_rechts, 1);

    connect(karte, &QPushButton::clicked, this, [this] { KarteErstellen(false); });
    connect(route, &QPushButton::clicked, this, [this] { KarteErstellen(true); });
}

void Kartenansicht::setAdressen(const Kartenseite::Adressen& a)
{
    m_zielStrasse->setText(a.zielStrasse);
    m_zielOrt->setText(a.zielOrt);
    m_startStrasse->setText(a.startStrasse);
    m_startOrt->setText(a.startOrt);
}

Kartenseite::Adressen Kartenansicht::adressen() const
{
    return {m_zielStrasse->text(), m_zielOrt->text(), m_startStrasse->text(), m_startOrt->text()};
}

QSize Kartenansicht::ansichtsGroesse() const
{
    return m_rechts->size();
}

QString Kartenansicht::KarteErstellen(bool route)
{
    const Kartenseite::Adressen a = Kartenseite::ohneSz(adressen());
    setAdressen(a);
    m_rechts->setCurrentIndex(1);
    QString pfad;
    try {
        pfad = Kartenseite::erstellen(Vars->DatenPfad, route, ansichtsGroesse(), a, Kartenseite::land(Land));
    } catch (const std::exception& e) {
        TVars::MsgDlg(QString::fromUtf8(e.what()), MsgKind::Error);
        return {};
    }
    if (!m_browser) {
        QString fehler;
        m_browser = browserErzeugen(m_platz, &fehler);
        if (!m_browser) {
            TVars::MsgDlg(QStringLiteral("Die Karte kann nicht angezeigt werden, weil der Browser nicht geladen werden "
                                         "konnte:\r\r%1").arg(fehler),
                          MsgKind::Error);
            return {};
        }
        m_browser->setObjectName(QStringLiteral("WebBrowser1"));
        m_platz->layout()->addWidget(m_browser);
        connect(m_browser, SIGNAL(loadStarted()), this, SLOT(ladenBegonnen()));
        connect(m_browser, SIGNAL(loadFinished(bool)), this, SLOT(ladenFertig()));
    }
    // The view's url property loads the page.
    m_browser->setProperty("url", QUrl::fromLocalFile(pfad));
    return pfad;
}

void Kartenansicht::ladenBegonnen()
{
    emit statusText(QStringLiteral("Lädt..."));
}

void Kartenansicht::ladenFertig()
{
    emit statusText(QStringLiteral("Fertig"));
}

}
