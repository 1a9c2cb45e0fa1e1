#include "shell/ui/TcpLogInDlg.h"
#include "core/AndereBenutzer.h"
#include "core/AppPaths.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TMain_DM.h"
#include "shell/HilfeLinks.h"
#include "shell/Portalstart.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace domv {

namespace {

// The portal's web site; a message when none is set up.
void portalOeffnen()
{
    const QString url = HilfeLinks::adresse(Portalstart::einstellungen().adresse, {});
    if (url.isEmpty()) {
        MsgDlg(QStringLiteral("Für das Portal ist keine Internetadresse eingerichtet."), MsgKind::Information);
        return;
    }
    QDesktopServices::openUrl(QUrl(url));
}

bool programmDa()
{
    const QFileInfo f(Portalstart::einstellungen().programm);
    return f.isFile() && f.isExecutable();
}

void programmFehlt()
{
    MsgDlg(Portalstart::kMsgProgrammFehlt, MsgKind::Information, MsgButton::OK | MsgButton::Help, Portalstart::kHilfeProgrammFehlt);
}

QPushButton* linkKnopf(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("text-align: left; color: #1a4f9c; text-decoration: underline;"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}

std::function<bool(const QString&, const QStringList&)>& portalStarter()
{
    static std::function<bool(const QString&, const QStringList&)> s = [](const QString& programm, const QStringList& argumente) {
        return QProcess::startDetached(programm, argumente);
    };
    return s;
}

TcpLogInDlg::TcpLogInDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cpLogInDlg"));
    setWindowTitle(QStringLiteral("Informationen  zum Portal ") + Portalstart::einstellungen().adresse);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    m_mitglied = new QPushButton(QStringLiteral("Ich bin bereits Mitglied und habe Zugangsdaten erhalten. Portalanwendung jetzt starten."), this);
    m_mitglied->setObjectName(QStringLiteral("cxButtonMitglied"));
    m_mitglied->setDefault(true);
    lay->addWidget(m_mitglied);
    auto* werden = linkKnopf(this, QStringLiteral("cxButtonMitgliedWerden"),
                             QStringLiteral("Ich möchte Mitglied werden und Neuigkeiten und Dokumente für meine Eigentümer und Mieter im "
                                            "Internet auf dem Portal veröffentlichen"));
    lay->addWidget(werden);
    const struct {
        const char* name;
        const char* text;
        const char* pfad;
    } links[] = {
        {"cxLabelVorteile", "Welche Vorteile bietet das Portal zum Veröffentlichen von Dokumenten in einem geschützten Bereich im Internet?", "/?id=343"},
        {"cxLabelIntegration", "Einfache Integration in das Dokumenten- und Nachweismanagement von Domvira", "/?id=385"},
        {"cxLabelSicherheit", "Sicherheit durch SSL und Benutzerverwaltung", "/?id=386"},
        {"cxLabelVideo", "Einführungsvideo: Dokumente veröffentlichen und Benutzerverwaltung", "/nicht-im-menue/video-galerie.html"},
    };
    for (const auto& l : links) {
        auto* b = linkKnopf(this, QString::fromLatin1(l.name), QString::fromUtf8(l.text));
        const QString pfad = QString::fromLatin1(l.pfad);
        connect(b, &QPushButton::clicked, this, [pfad] { HilfeLinks::seiteOeffnen(pfad); });
        lay->addWidget(b);
    }
    m_demo = new QLabel(QStringLiteral("Testzugang zum Portal für ein Musterobjekt aus der Sicht dessen Eigentümer und Bewohner."), this);
    m_demo->setObjectName(QStringLiteral("cxLabelDemo"));
    lay->addWidget(m_demo);
    auto* testen = linkKnopf(this, QStringLiteral("cxButtonTesten"), QStringLiteral("Jetzt testen"));
    lay->addWidget(testen);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    m_zurueck = new QPushButton(QStringLiteral("Zurück"), this);
    m_zurueck->setObjectName(QStringLiteral("cxButtonZurueck"));
    unten->addWidget(m_zurueck);
    lay->addLayout(unten);
    connect(m_mitglied, &QPushButton::clicked, this, &TcpLogInDlg::mitglied);
    connect(werden, &QPushButton::clicked, this, [] { PortalVertragOeffnen(); });
    connect(testen, &QPushButton::clicked, this, &TcpLogInDlg::testzugang);
    connect(m_zurueck, &QPushButton::clicked, this, &QDialog::reject);
    TVars::ApplyVistaLook(this);
}

bool TcpLogInDlg::Execute()
{
    return exec() == QDialog::Accepted;
}

void TcpLogInDlg::mitglied()
{
    if (!programmDa()) {
        programmFehlt();
        return;
    }
    accept();
}

void TcpLogInDlg::testzugang()
{
    TcpDemoInfoDlg dlg(this);
    if (dlg.exec() == QDialog::Accepted)
        portalOeffnen();
}

TcpDemoInfoDlg::TcpDemoInfoDlg(QWidget* parent)
    : QDialog(parent)
{
    const Portalstart::Einstellungen e = Portalstart::einstellungen();
    setObjectName(QStringLiteral("cpDemoInfoDlg"));
    setWindowTitle(QStringLiteral("Informationen zum Testzugang auf das Portal ") + e.adresse);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    auto* text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("cxMemoInfo"));
    text->setReadOnly(true);
    text->setFont(QFont(QStringLiteral("Tahoma")));
    text->setPlainText(QStringLiteral(
        "Auf dem Portal sind Musterdokumente des Musterobjekts 999 veröffentlicht. Für das Musterobjekt gibt es einen "
        "Testeigentümer und einen Testbewohner: Melden Sie sich mit ihren Zugangsdaten an und sehen Sie das Portal so, "
        "wie Ihre Eigentümer und Mieter es sehen werden."));
    text->setMinimumWidth(460);
    text->setFixedHeight(80);
    lay->addWidget(text);
    auto zugang = [this, lay](const QString& titel, const QString& name, const QString& kennwort, const QString& objekt) {
        lay->addWidget(new QLabel(titel, this));
        auto* form = new QFormLayout;
        auto* n = new QLineEdit(name, this);
        n->setObjectName(objekt + QStringLiteral("Name"));
        n->setReadOnly(true);
        auto* k = new QLineEdit(kennwort, this);
        k->setObjectName(objekt + QStringLiteral("Kennwort"));
        k->setReadOnly(true);
        form->addRow(QStringLiteral("Benutzername:"), n);
        form->addRow(QStringLiteral("Kennwort:"), k);
        form->addRow(QString(), new QLabel(QStringLiteral("(Groß/Kleinschreibung beachten)"), this));
        lay->addLayout(form);
    };
    zugang(QStringLiteral("Testzugangsdaten aus der Sicht eines Eigentümers:"), e.testEigentuemer, e.testEigentuemerKennwort,
           QStringLiteral("cxTextEigentuemer"));
    zugang(QStringLiteral("Testzugangsdaten aus der Sicht eines Bewohners:"), e.testBewohner, e.testBewohnerKennwort,
           QStringLiteral("cxTextBewohner"));
    auto* unten = new QHBoxLayout;
    auto* starten = new QPushButton(e.adresse.isEmpty() ? QStringLiteral("Portal starten") : e.adresse, this);
    starten->setObjectName(QStringLiteral("cxButtonStart"));
    auto* zurueck = new QPushButton(QStringLiteral("Zurück"), this);
    zurueck->setObjectName(QStringLiteral("cxButtonZurueck"));
    unten->addWidget(starten);
    unten->addStretch();
    unten->addWidget(zurueck);
    lay->addLayout(unten);
    connect(starten, &QPushButton::clicked, this, &QDialog::accept);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
    TVars::ApplyVistaLook(this);
}

void PortalVertragOeffnen()
{
    const QString datei = Vars ? Vars->DatenPfad + QStringLiteral("portal_mitgliedschaft_und_hosting_vertrag.pdf") : QString();
    if (!datei.isEmpty() && QFileInfo(datei).isFile()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
        return;
    }
    HilfeLinks::seiteOeffnen(QStringLiteral("/fileadmin/user_upload/download/bestellscheine/portal_mitgliedschaft_und_hosting_vertrag.pdf"));
}

bool StartPortal(QWidget* parent)
{
    if (!TVarsRoutines::InternetConnected())
        return false;
    bool pruefen = false;
    if (PortalKennung.isEmpty()) {
        MsgDlg(Portalstart::kMsgErstmalig, MsgKind::Information);
        TcpLogInDlg dlg(parent);
        dlg.cxLabelDemo()->hide();
        if (!dlg.Execute())
            return false;
        pruefen = true;
    }
    const Portalstart::Einstellungen e = Portalstart::einstellungen();
    Portalstart::Werte w;
    w.nachweisPfad = NachweisPfad;
    w.verbindung = Main_DM->mainDatabase.path();
    w.stil = AnwendungsStil;
    w.verwNr = Vars->AktVerwNr;
    w.alleObjekte = Vars->AlleObjekte != 0;
    w.land = Land;
    w.zugangPruefen = pruefen;
    switch (Portalstart::starten(Main_DM->mainDatabase, e.programm, Portalstart::argumente(w), AndereBenutzer::zaehlen(Main_DM->mainDatabase) + 1, portalStarter())) {
    case Portalstart::Ergebnis::Gestartet:
        return true;
    case Portalstart::Ergebnis::ProgrammFehlt:
        programmFehlt();
        return false;
    case Portalstart::Ergebnis::BereitsGestartet:
        MsgDlg(Portalstart::kMsgBereitsGestartet, MsgKind::Information);
        return false;
    case Portalstart::Ergebnis::StartFehlgeschlagen:
        MsgDlg(QStringLiteral("Die Portalanwendung \"%1\" konnte nicht gestartet werden.").arg(e.programm), MsgKind::Error);
        return false;
    }
    return false;
}

}
