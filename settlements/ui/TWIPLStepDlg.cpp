#include "settlements/ui/TWIPLStepDlg.h"
#include "settlements/ui/Assistentenschritt.h"

#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Database.h"
#include "masterdata/ui/Fensterteile.h"
#include "settlements/ui/TEWiplGesDlg.h"
#include "settlements/ui/TGesWiplPrForm.h"
#include "settlements/ui/TWiplZeitDlg.h"
#include "shell/Abrechnungsschritte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {

const QString kGeswipl = QStringLiteral("GESWIPL");

Abrechnungsschritte::WiplZeitraum zeitraum(TWiplZeitDlg* z)
{
    Abrechnungsschritte::WiplZeitraum w;
    if (!z)
        return w;
    w.neuVon = z->datumText(0);
    w.neuBis = z->datumText(1);
    w.altVon = z->datumText(2);
    w.altBis = z->datumText(3);
    w.monate = z->spitzeMonateIndex() + 1;
    w.spitze = z->spitze();
    return w;
}

}

TWIPLStepDlg::TWIPLStepDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("WIPLStepDlg"));
    setWindowTitle(QStringLiteral("Wirtschaftsplan erstellen"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    bar->addStretch();
    v->addLayout(bar);
    m_titel = new QLabel(this);
    m_titel->setObjectName(QStringLiteral("TitelLabel"));
    QFont f = m_titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_titel->setFont(f);
    v->addWidget(m_titel);

    auto* g = new QGridLayout;
    const auto text = [this](const QString& t, const QString& name) {
        auto* l = new QLabel(t, this);
        l->setObjectName(name);
        return l;
    };
    m_jahr = text(QStringLiteral("Jahr eingeben"), QStringLiteral("JahrLabel"));
    QPushButton* b1 = schritt(g, 0, QStringLiteral("&1."), QStringLiteral("JahrEinButton"), m_jahr);
    QPushButton* b2 = schritt(g, 1, QStringLiteral("&2."), QStringLiteral("PlanButton"),
                              text(QStringLiteral("Geplante Kosten für das neue Wirtschaftsjahr eingeben."), QStringLiteral("Label2")));
    m_heizText = text(QStringLiteral("Geplante Heizkosten eingeben (interne Heizkostenabrechnung)."), QStringLiteral("Label2a"));
    m_heizKnopf = schritt(g, 2, QStringLiteral("&2a."), QStringLiteral("Button2"), m_heizText);
    QPushButton* b3 = schritt(g, 3, QStringLiteral("&3."), QStringLiteral("GesWiplButton"),
                              text(QStringLiteral("Gesamtwirtschaftsplan Haus erstellen."), QStringLiteral("Label3")));
    auto* optionen = new QGridLayout;
    m_nullWerte = new QCheckBox(QStringLiteral("Nullwerte unterdrücken"), this);
    m_nullWerte->setObjectName(QStringLiteral("NullWCheckBox"));
    m_nullWG = new QCheckBox(QStringLiteral("nur Positionen unterdrücken, deren alte und neue Plankosten 0 sind"), this);
    m_nullWG->setObjectName(QStringLiteral("cbNullWGKosten"));
    m_umlZuerst = new QCheckBox(QStringLiteral("Konten zur Umlage auf evtl. Mieter zuerst"), this);
    m_umlZuerst->setObjectName(QStringLiteral("NichtUmlZuerstCheckBox"));
    m_sortierung = new QComboBox(this);
    m_sortierung->setObjectName(QStringLiteral("SortCBox"));
    m_sortierung->addItems({QStringLiteral("Konto-Nr."), QStringLiteral("Konto-Bezeichnung")});
    optionen->addWidget(m_nullWerte, 0, 0);
    optionen->addWidget(m_nullWG, 1, 0, 1, 3);
    optionen->addWidget(m_umlZuerst, 2, 0);
    optionen->addWidget(new QLabel(QStringLiteral("Sortiert nach:"), this), 0, 1);
    optionen->addWidget(m_sortierung, 0, 2);
    g->addLayout(optionen, 4, 1);
    QPushButton* b4 = schritt(g, 5, QStringLiteral("&4."), QStringLiteral("EinzWPButton"),
                              text(QStringLiteral("Einzelwirtschaftspläne für Eigentümer erstellen. Aufgrund der Planvorgaben\n"
                                                  "erfolgt die Neuberechnung des Hausgeldes."),
                                   QStringLiteral("Label4")));
    g->addWidget(text(QStringLiteral("Hausgeld rückwirkend sollstellen (Abrechnungsspitze). "), QStringLiteral("LabelSpitze")), 6, 1);
    QPushButton* b5 = schritt(g, 7, QStringLiteral("&5."), QStringLiteral("Button1"),
                              text(QStringLiteral("Neue Hausgelder aufgrund der Einzelwirtschaftspläne  automatisch in die \n"
                                                  "Stammdaten der Eigentümer übernehmen."),
                                   QStringLiteral("Label5")));
    v->addLayout(g);
    v->addWidget(text(QStringLiteral("Klicken Sie die Schalter 1 bis 5, um den Wirtschaftsplan zu erstellen "), QStringLiteral("FussLabel")));

    // The options of step 3 as the user left them.
    const IniFile ini(TVars::DomvIniFileName());
    m_sortierung->setCurrentIndex(std::clamp(ini.readInteger(kGeswipl, QStringLiteral("Sortiere"), 0), 0, 1));
    m_nullWerte->setChecked(ini.readBool(kGeswipl, QStringLiteral("NULLW"), false));
    m_umlZuerst->setChecked(ini.readBool(kGeswipl, QStringLiteral("UMLZUERST"), false));

    connect(b1, &QPushButton::clicked, this, &TWIPLStepDlg::JahrEinButtonClick);
    connect(b2, &QPushButton::clicked, this, &TWIPLStepDlg::PlanButtonClick);
    connect(m_heizKnopf, &QPushButton::clicked, this, &TWIPLStepDlg::Button2Click);
    connect(b3, &QPushButton::clicked, this, &TWIPLStepDlg::GesWiplButtonClick);
    connect(b4, &QPushButton::clicked, this, &TWIPLStepDlg::EinzWPButtonClick);
    connect(b5, &QPushButton::clicked, this, &TWIPLStepDlg::Button1Click);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(Vars && Vars->AbrAuswArt == 4 ? 199 : 57); });
    // The two ways of suppressing rows exclude each other.
    connect(m_nullWerte, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            m_nullWG->setChecked(false);
    });
    connect(m_nullWG, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            m_nullWerte->setChecked(false);
    });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TWIPLStepDlg::~TWIPLStepDlg()
{
    IniFile ini(TVars::DomvIniFileName());
    IniFile::Stapel stapel(ini);
    ini.writeInteger(kGeswipl, QStringLiteral("Sortiere"), m_sortierung->currentIndex());
    ini.writeBool(kGeswipl, QStringLiteral("NULLW"), m_nullWerte->isChecked());
    ini.writeBool(kGeswipl, QStringLiteral("UMLZUERST"), m_umlZuerst->isChecked());
    try {
        stapel.schreiben();
    } catch (const std::exception&) {
        // the options stay as they were; nothing else depends on them
    }
}

QPushButton* TWIPLStepDlg::schritt(QGridLayout* g, int row, const QString& nr, const QString& name, QLabel* text)
{
    return Assistentenschritt::zeile(this, g, row, nr, name, text);
}

TWiplZeitDlg* TWIPLStepDlg::zeitDlg()
{
    TWiplZeitDlg* z = TWiplZeitDlg::instanz();
    if (z)
        z->setDatabase(m_db);
    return z;
}

void TWIPLStepDlg::vorbereiten()
{
    m_onr = Vars ? Vars->AktONR : 0;
    const bool heizIntern = m_db.scalar(QStringLiteral("select HEIZEXTERN from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), m_onr}})
                                .toString()
                                .trimmed()
        != QLatin1String("J");
    m_heizKnopf->setVisible(heizIntern);
    m_heizText->setVisible(heizIntern);
    if (TWiplZeitDlg* z = zeitDlg())
        Fensterteile::ausfuehren(this, [z] { z->Execute(false); });
    const QString obez = m_db.scalar(QStringLiteral("select OBEZ from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), m_onr}}).toString().trimmed();
    setWindowTitle(QStringLiteral("Haus ") + obez);
    const Abrechnungsschritte::WiplZeitraum w = zeitraum(zeitDlg());
    m_jahr->setText(QStringLiteral("Jahr eingeben, eingestellt ist ") + w.neuVon + QStringLiteral(" bis ") + w.neuBis);
    const bool gemeinsam = Vars && Vars->AbrAuswArt == 5 && TVars::GetObjektArt(m_onr, m_db) != 1;
    m_titel->setText(gemeinsam ? QStringLiteral("Wirtschaftsplan (Eigentümer/Bewohner gemeinsam)") : QStringLiteral("Wirtschaftsplan (Eigentümer)"));
}

void TWIPLStepDlg::JahrEinButtonClick()
{
    TWiplZeitDlg* z = zeitDlg();
    if (!z)
        return;
    if (z->Execute(true))
        m_jahr->setText(QStringLiteral("Jahr eingeben, eingestellt ist ") + z->datumText(0) + QStringLiteral(" - ") + z->datumText(1));
}

void TWIPLStepDlg::PlanButtonClick()
{
    TWiplZeitDlg* z = zeitDlg();
    if (!z)
        return;
    TEWiplGesDlg dlg(m_db, this);
    dlg.NeuVon = z->datumText(0);
    dlg.NeuBis = z->datumText(1);
    dlg.AltVon = z->datum(2);
    dlg.AltBis = z->datum(3);
    dlg.Wertstellung = !z->buchungsdatum();
    dlg.NurEigentuemer = Vars && Vars->AbrAuswArt == 4;
    dlg.Execute();
}

void TWIPLStepDlg::Button2Click()
{
    CommandCall call;
    call.onr = m_onr;
    CommandRegistry::instance().run(QStringLiteral("TWiplHeizDlg"), QStringLiteral("Geplante Heizkosten eingeben"), call);
}

void TWIPLStepDlg::GesWiplButtonClick()
{
    TWiplZeitDlg* z = zeitDlg();
    if (!z)
        return;
    TGesWiplPrForm form(m_db);
    bool gedruckt = false;
    Fensterteile::ausfuehren(this, [&] {
        form.WiDatenAlt = Abrechnungsschritte::altePlanzahlen(m_db, m_onr);
        form.WiplVon = z->datumText(0);
        form.WiplBis = z->datumText(1);
        form.AltVon = z->datumText(2);
        form.AltBis = z->datumText(3);
        form.HeizIntern = !m_heizKnopf->isHidden();
        form.NurEigentuemer = Vars && Vars->AbrAuswArt == 4;
        form.Wertstellung = !z->buchungsdatum();
        form.PrintPlan(m_nullWerte->isChecked(), m_umlZuerst->isChecked(), m_sortierung->currentIndex(), m_nullWG->isChecked());
        gedruckt = true;
    });
    // After a failed print there is no new plan to take over.
    if (gedruckt && MsgDlg(QString::fromUtf8(Abrechnungsschritte::kPlanzahlenFrage), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
        Fensterteile::ausfuehren(this, [this] { Abrechnungsschritte::planzahlenUebernehmen(m_db, m_onr); });
}

void TWIPLStepDlg::EinzWPButtonClick()
{
    const Abrechnungsschritte::WiplZeitraum w = zeitraum(zeitDlg());
    const QString fehler = Abrechnungsschritte::wiplZeitraumFehler(w);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    QVariantMap f = Abrechnungsschritte::wiplUebergabe(w, w.neuVon.mid(6, 4).toInt());
    f.insert(QStringLiteral("AbrAuswArt"), Vars ? Vars->AbrAuswArt : 4);
    f.insert(QStringLiteral("AbrTitel"), m_titel->text());
    WindowRegistry::instance().open(QStringLiteral("TAbrAuswDlg"), f, QStringLiteral("Einzelwirtschaftspläne für Eigentümer erstellen."));
}

void TWIPLStepDlg::Button1Click()
{
    if (MsgDlg(QStringLiteral("Sie sollten die Hausgelder erst dann automatisch anpassen, wenn der Wirtschaftsplan genehmigt wurde. Fortfahren?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    CommandCall call;
    call.modus = 3;
    call.onr = m_onr;
    CommandRegistry::instance().run(QStringLiteral("TGeldAnpDlg"), QStringLiteral("Hausgeld in den Stammdaten aufgrund des Wirtschaftsplans anpassen"),
                                    call);
}

}
