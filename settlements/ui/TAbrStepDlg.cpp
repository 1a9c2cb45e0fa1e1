#include "settlements/ui/TAbrStepDlg.h"
#include "settlements/ui/Assistentenschritt.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Database.h"
#include "masterdata/ui/Fensterteile.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "shell/CurrentHouse.h"
#include "shell/ui/Sammellistendruck.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace domv {

namespace {

const QString kZeitLabel = QStringLiteral("ZeitLabel");

void befehl(const char* id, const QString& caption, int modus = -1)
{
    CommandCall call;
    call.modus = modus;
    call.onr = Vars ? Vars->AktONR : 0;
    CommandRegistry::instance().run(QString::fromLatin1(id), caption, call);
}

}

TAbrStepDlg::TAbrStepDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("AbrStepDlg"));
    setWindowTitle(QStringLiteral("Abrechnungsassistent"));
    // The settlement dialog lives as long as the assistant.
    if (!AbrAuswDlg) {
        AbrAuswDlg = new TAbrAuswDlg(db, this);
        m_eigenerLauf = true;
    }
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    v->addLayout(bar);
    m_zeit = Assistentenschritt::zeitraumLabel(this, kZeitLabel);
    v->addWidget(m_zeit);

    const QString hinweis = QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"1. Nebenkosten\" ausführen");
    auto* g = new QGridLayout;
    const std::pair<const char*, void (TAbrStepDlg::*)()> schritte[] = {
        {"Nebenkostenabrechnungen für Bewohner", &TAbrStepDlg::Button1Click},
        {"Nebenkostenabrechnung als Sammelliste", &TAbrStepDlg::Button2Click},
        {"Umlagekontroll - Liste", &TAbrStepDlg::Button3Click},
        {"Liste der Guthaben/Nachzahlungen und andere Kontrolllisten", &TAbrStepDlg::Button4Click},
        {"Guthaben/Nachzahlungen sollstellen", &TAbrStepDlg::Button5Click},
        {"Liste der neuen Vorauszahlungen", &TAbrStepDlg::Button6Click},
        {"Anteile und Zählerstände speichern, neues Wirtschaftsjahr eingeben", &TAbrStepDlg::Button7Click}};
    int zeile = 0;
    for (int i = 0; i < 7; ++i) {
        const int nr = i + 1;
        QPushButton* b = schritt(g, zeile, QStringLiteral("&%1.").arg(nr), QStringLiteral("Button%1").arg(nr), QString::fromUtf8(schritte[i].first),
                                 nr == 2 || nr == 4 ? hinweis : QString());
        zeile += nr == 2 || nr == 4 ? 2 : 1;
        connect(b, &QPushButton::clicked, this, schritte[i].second);
    }
    v->addLayout(g);
    v->addStretch();
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(52); });

    // At least 513 by 430, or the screen less 40 and 60 when it is smaller; the size stays.
    QSize s(513, 430);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize frei = screen->availableSize();
        s = s.boundedTo(QSize(frei.width() - 40, frei.height() - 60));
    }
    s = s.expandedTo(sizeHint()).boundedTo(QSize(2048, 2048));
    setFixedSize(s);
}

TAbrStepDlg::~TAbrStepDlg()
{
    if (m_eigenerLauf)
        delete AbrAuswDlg.data();
}

QPushButton* TAbrStepDlg::schritt(QGridLayout* g, int row, const QString& nr, const QString& name, const QString& text, const QString& hinweis)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QStringLiteral("Label") + name.mid(6));
    return Assistentenschritt::zeile(this, g, row, nr, name, l, hinweis, QStringLiteral("Hinweis") + name.mid(6));
}

void TAbrStepDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Read once: hiding and showing around a step keeps the period.
    if (m_zeit->text() == kZeitLabel)
        zeitraumLesen();
}

void TAbrStepDlg::zeitraumLesen()
{
    const TVarsRoutines::Zeitraum z = TVarsRoutines::HausAbrechnungszeitraum(Vars ? Vars->AktONR : 0, m_db);
    m_bkVon = z.von;
    m_bkBis = z.bis;
    m_zeit->setText(Abrechnungsschritte::zeitraumText(m_bkVon, m_bkBis));
}

void TAbrStepDlg::Button1Click()
{
    if (!AbrAuswDlg)
        AbrAuswDlg = new TAbrAuswDlg(m_db, this);
    AbrAuswDlg->AbrTitel = QStringLiteral("Nebenkostenabrechnung ") + m_zeit->text();
    AbrAuswDlg->RunSettlement();
}

void TAbrStepDlg::Button2Click()
{
    const int onr = Vars ? Vars->AktONR : 0;
    Abrechnungsschritte::Sammelliste l;
    bool gelesen = false;
    Fensterteile::ausfuehren(this, [&] {
        l = Abrechnungsschritte::mieterSammelliste(m_db, onr, m_bkVon, m_bkBis);
        gelesen = true;
    });
    if (gelesen)
        (listeDrucken ? listeDrucken : Sammellistendruck::drucken)(l);
}

void TAbrStepDlg::Button3Click()
{
    befehl("TUmKonWasForm", QStringLiteral("Umlagekontroll - Liste"));
}

void TAbrStepDlg::Button4Click()
{
    befehl("TKontrollDlg", QStringLiteral("Liste der Guthaben/Nachzahlungen und andere Kontrolllisten"), 3);
}

void TAbrStepDlg::Button5Click()
{
    befehl("MietGNButtonClick", QStringLiteral("Guthaben/Nachzahlungen sollstellen"));
}

void TAbrStepDlg::Button6Click()
{
    if (!Vars || Vars->AnzHaeuser <= 0) {
        TaskMsgDlg(kKeinHaus, QStringLiteral("Legen Sie zuerst ein neues Haus unter Register Verwaltung -> Gruppe Haus -> Schalter Neu an."), TaskOK,
                   MsgKind::Information);
        return;
    }
    befehl("TGeldAnpDlg", QStringLiteral("Liste der neuen Vorauszahlungen"), 1);
}

void TAbrStepDlg::Button7Click()
{
    // The snapshot first, as the settlements page's step: the new year changes the readings.
    const QString caption = QStringLiteral("Anteile und Zählerstände speichern, neues Wirtschaftsjahr eingeben");
    CommandCall call;
    call.onr = Vars ? Vars->AktONR : 0;
    if (!CommandRegistry::instance().run(QStringLiteral("AnteileZaehlerstaendeSpeichern"), caption, call) || call.ergebnis != mrOk)
        return;
    QVariantMap f;
    WindowRegistry::instance().open(QStringLiteral("TNeuesWSDLG"), f, caption);
    // The new year moves the period.
    zeitraumLesen();
}

}
