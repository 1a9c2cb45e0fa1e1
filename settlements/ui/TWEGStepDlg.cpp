#include "settlements/ui/TWEGStepDlg.h"
#include "settlements/ui/Assistentenschritt.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "masterdata/ui/Fensterteile.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "shell/ui/Sammellistendruck.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {

const QString kZeitLabel = QStringLiteral("ZeitLabel");

void befehl(const char* id, const QString& caption)
{
    CommandCall call;
    call.onr = Vars ? Vars->AktONR : 0;
    CommandRegistry::instance().run(QString::fromLatin1(id), caption, call);
}

int aktHaus()
{
    return Vars ? Vars->AktONR : 0;
}

}

TWEGStepDlg::TWEGStepDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("WEGStepDlg"));
    setWindowTitle(QStringLiteral("WEG-Abrechnungen erstellen"));
    if (!AbrAuswDlg) {
        AbrAuswDlg = new TAbrAuswDlg(db, this);
        m_eigenerLauf = true;
    }
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    v->addLayout(bar);
    m_zeit = Assistentenschritt::zeitraumLabel(this, kZeitLabel);
    v->addWidget(m_zeit);

    const auto text = [this](const char* t, const QString& name) {
        auto* l = new QLabel(QString::fromUtf8(t), this);
        l->setObjectName(name);
        return l;
    };
    const QString nachAbr = QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"1. WEG-Abrechnung\" ausführen");
    const QString nachRL = QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"3. Rücklagen-Abrechnung\" ausführen");
    m_wegAbr = text("WEG-Abrechnung (Einzelabrechnung für Eigentümer)", QStringLiteral("WEGAbrLabel"));
    struct Schritt {
        const char* knopf;
        QLabel* text;
        QString hinweis;
        void (TWEGStepDlg::*aktion)();
    };
    const Schritt schritte[] = {
        {"WEGAbrButton", m_wegAbr, {}, &TWEGStepDlg::WEGAbrButtonClick},
        {"WEGSammelListButton", text("WEG-Abrechnung als Sammelliste", QStringLiteral("Label2")), nachAbr, &TWEGStepDlg::WEGSammelListButtonClick},
        {"WEGRuecklagenButton", text("Rücklagen-Abrechnung", QStringLiteral("Label3")), {}, &TWEGStepDlg::WEGRuecklagenButtonClick},
        {"WEGGeldButton", text("Veränderung des WEG-Geldbestandes, Entwicklung Bankkonten ", QStringLiteral("Label4")), nachRL,
         &TWEGStepDlg::WEGGeldButtonClick},
        {"WEGKontrollListButton", text("Kontroll-Listen und Liste der Guthaben/Nachzahlungen", QStringLiteral("Label5")), nachAbr,
         &TWEGStepDlg::WEGKontrollListButtonClick},
        {"WEGGNButton", text("Guthaben/Nachzahlungen sollstellen", QStringLiteral("Label6")), nachAbr, &TWEGStepDlg::WEGGNButtonClick},
        {"WEGAntZaehlerButton", text("Anteile und Zählerstände speichern", QStringLiteral("Label7")),
         QStringLiteral("Hinweis: Erst Speichern, wenn alle Anteile und Zähler richtig erfasst wurden"), &TWEGStepDlg::WEGAntZaehlerButtonClick},
        {"HDButton", text("Auswertung der haushaltsnahen Dienstleistungen", QStringLiteral("Label8")), nachAbr, &TWEGStepDlg::HDButtonClick},
        {"RLVermoegenButton", text("Abstimmung Rücklagen / Vermögen", QStringLiteral("Label9")), nachAbr, &TWEGStepDlg::RLVermoegenButtonClick},
    };
    auto* g = new QGridLayout;
    int zeile = 0;
    int nr = 1;
    for (const Schritt& s : schritte) {
        QPushButton* b = schritt(g, zeile, QStringLiteral("&%1.").arg(nr), QString::fromLatin1(s.knopf), s.text, s.hinweis);
        zeile += s.hinweis.isEmpty() ? 1 : 2;
        ++nr;
        connect(b, &QPushButton::clicked, this, s.aktion);
    }
    v->addLayout(g);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(376); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TWEGStepDlg::~TWEGStepDlg()
{
    if (m_eigenerLauf)
        delete AbrAuswDlg.data();
}

QPushButton* TWEGStepDlg::schritt(QGridLayout* g, int row, const QString& nr, const QString& name, QLabel* text, const QString& hinweis)
{
    return Assistentenschritt::zeile(this, g, row, nr, name, text, hinweis, QStringLiteral("Hinweis") + QString::number(row));
}

void TWEGStepDlg::setWEGAbrText(const QString& text)
{
    // The menu caption without its accelerator mark.
    if (!text.isEmpty())
        m_wegAbr->setText(QString(text).remove(u'&'));
}

int TWEGStepDlg::sammelArt(int abrAuswArt, int objektArt)
{
    if (abrAuswArt == 2)
        return 2;
    return objektArt == 1 ? 1 : 3;
}

void TWEGStepDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Read once: hiding and showing around steps 1 and 3 keeps the period.
    if (m_zeit->text() != kZeitLabel)
        return;
    const TVarsRoutines::Zeitraum z = TVarsRoutines::HausAbrechnungszeitraum(aktHaus(), m_db);
    m_bkVon = z.von;
    m_bkBis = z.bis;
    m_bkBisPlusEins = m_bkBis.isValid() ? m_bkBis.addDays(1) : QDate();
    m_zeit->setText(Abrechnungsschritte::zeitraumText(m_bkVon, m_bkBis));
}

void TWEGStepDlg::verborgen(const std::function<void()>& aktion)
{
    hide();
    struct Zeigen {
        TWEGStepDlg* d;
        ~Zeigen() { d->show(); }
    } zeigen{this};
    aktion();
}

void TWEGStepDlg::WEGAbrButtonClick()
{
    verborgen([this] {
        if (!AbrAuswDlg)
            AbrAuswDlg = new TAbrAuswDlg(m_db, this);
        AbrAuswDlg->AbrTitel = QStringLiteral("WEG-Abrechnung ") + m_zeit->text();
        AbrAuswDlg->RunSettlement();
    });
}

void TWEGStepDlg::WEGSammelListButtonClick()
{
    const int iart = sammelArt(Vars ? Vars->AbrAuswArt : 3, TVars::GetObjektArt(aktHaus(), m_db));
    Abrechnungsschritte::Sammelliste l;
    bool gelesen = false;
    Fensterteile::ausfuehren(this, [&] {
        l = Abrechnungsschritte::wegSammelliste(m_db, aktHaus(), iart, m_bkVon, m_bkBis);
        gelesen = true;
    });
    if (gelesen)
        (listeDrucken ? listeDrucken : Sammellistendruck::drucken)(l);
}

void TWEGStepDlg::WEGRuecklagenButtonClick()
{
    verborgen([] { befehl("TRueckLDlg", QStringLiteral("Rücklagen-Abrechnung")); });
}

void TWEGStepDlg::WEGGeldButtonClick()
{
    Abrechnungsschritte::Sammelliste l;
    bool gelesen = false;
    Fensterteile::ausfuehren(this, [&] {
        l = Abrechnungsschritte::bankkontenEntwicklung(m_db, aktHaus(), m_bkVon, m_bkBis, Vars ? Vars->AktHausText : QString());
        gelesen = true;
    });
    if (gelesen)
        (listeDrucken ? listeDrucken : Sammellistendruck::drucken)(l);
}

void TWEGStepDlg::WEGKontrollListButtonClick()
{
    befehl("TKontrollDlg", QStringLiteral("Kontroll-Listen und Liste der Guthaben/Nachzahlungen"));
}

void TWEGStepDlg::WEGGNButtonClick()
{
    befehl("WEGGNButtonClick", QStringLiteral("Guthaben/Nachzahlungen sollstellen"));
}

void TWEGStepDlg::WEGAntZaehlerButtonClick()
{
    befehl("AnteileZaehlerstaendeSpeichern", QStringLiteral("Anteile und Zählerstände speichern"));
}

void TWEGStepDlg::HDButtonClick()
{
    befehl("cxButtonHDClick", QStringLiteral("Auswertung der haushaltsnahen Dienstleistungen"));
}

void TWEGStepDlg::RLVermoegenButtonClick()
{
    befehl("TWEGAbstimmungDlg", QStringLiteral("Abstimmung Rücklagen / Vermögen"));
}

}
