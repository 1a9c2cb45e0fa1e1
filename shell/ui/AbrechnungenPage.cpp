#include "shell/ui/AbrechnungenPage.h"
#include "core/AppStyles.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "shell/Abrechnungsschritte.h"
#include "shell/ui/CommandLabel.h"
#include "shell/ui/Ribbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

AbrechnungenPage::AbrechnungenPage(CommandSink sink, QWidget* parent)
    : QWidget(parent)
    , m_sink(std::move(sink))
{
    setObjectName(QStringLiteral("PanelAbrechnungenAllClient"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 6, 6, 6);

    m_navigation = new QToolBox(this);
    m_navigation->setObjectName(QStringLiteral("dxNavBarListen"));
    m_navigation->setFixedWidth(250);
    auto navGroup = [this](const QString& title, const QList<std::pair<QString, QString>>& items) {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(8, 6, 4, 6);
        for (const auto& [caption, command] : items) {
            auto* b = new QToolButton(w);
            b->setObjectName(command);
            b->setText(caption);
            b->setIcon(themeIcon(QStringLiteral("x-office-spreadsheet")));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setAutoRaise(true);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            const QString cap = caption;
            const QString cmd = command;
            connect(b, &QToolButton::clicked, this, [this, cmd, cap] { m_sink(cmd, cap); });
            v->addWidget(b);
        }
        v->addStretch(1);
        m_navigation->addItem(w, themeIcon(QStringLiteral("folder")), title);
    };
    navGroup(QStringLiteral("Einzelnes Objekt"), {{QStringLiteral("Hausabrechnung"), QStringLiteral("Hausabechnung1Click")},
                                                  {QStringLiteral("Einnahme/Überschußrechnung"), QStringLiteral("Einnahmeberschurechnung1Click")},
                                                  {QStringLiteral("USt.-Liste"), QStringLiteral("USTListe1Click")}});
    navGroup(QStringLiteral("Sammelabrechnung"), {{QStringLiteral("Hausabrechnung"), QStringLiteral("SammelHausabrechnung1Click")},
                                                  {QStringLiteral("Einnahme/Überschußrechnung"), QStringLiteral("SammelEinnahmeberschurechnung1Click")},
                                                  {QStringLiteral("UST-Liste"), QStringLiteral("SammelUSTListe1Click")}});
    navGroup(QStringLiteral("Heizkosten"), {{QStringLiteral("Heizkostenabrechnung"), QStringLiteral("Heizkostenabrechnung1Click")}});
    auto* navBox = new QVBoxLayout;
    auto* navTitle = new QLabel(QStringLiteral("Hausabrechnungen"), this);
    navTitle->setObjectName(QStringLiteral("NavTitle"));
    QFont nf = navTitle->font();
    nf.setBold(true);
    navTitle->setFont(nf);
    navBox->addWidget(navTitle);
    navBox->addWidget(m_navigation, 1);
    h->addLayout(navBox);

    auto* right = new QVBoxLayout;
    m_titel = new QLabel(this);
    m_titel->setObjectName(QStringLiteral("AbrTitelLabel"));
    QFont tf = m_titel->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.5);
    tf.setBold(true);
    m_titel->setFont(tf);
    right->addWidget(m_titel);
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControlAbr"));
    right->addWidget(m_seiten, 1);
    h->addLayout(right, 1);

    QGridLayout* g = nullptr;
    int r = 0;
    const QString hinweisNK = QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"1. Nebenkostenabrechnung\" ausführen");
    const QString hinweisNK1 = QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"1. Nebenkosten\" ausführen");
    m_nkSeite = sheet(QStringLiteral("cxTabSheetNK"), g);
    m_seiten->addTab(m_nkSeite, QStringLiteral("Nebenkostenabrechnung"));
    step(g, r, QStringLiteral("&1."), QStringLiteral("Nebenkostenabrechnungen für Bewohner"), QStringLiteral("MietNKButtonClick"), true);
    step(g, r, QStringLiteral("&2."), QStringLiteral("Nebenkostenabrechnung als Sammelliste"), QStringLiteral("MietNKSammelClick"), false, hinweisNK1);
    step(g, r, QStringLiteral("&3."), QStringLiteral("Umlagekontroll - Liste"), QStringLiteral("MietUmlKontrollButtonClick"), false, hinweisNK);
    step(g, r, QStringLiteral("&4."), QStringLiteral("Liste der Guthaben/Nachzahlungen und andere Kontrolllisten"), QStringLiteral("MietKontrollButtonClick"), false, hinweisNK1);
    step(g, r, QStringLiteral("&5."), QStringLiteral("Guthaben/Nachzahlungen sollstellen"), QStringLiteral("MietGNButtonClick"), false, hinweisNK);
    step(g, r, QStringLiteral("&6."), QStringLiteral("Liste der neuen Vorauszahlungen"), QStringLiteral("MietNeueVZButtonClick"), false);
    step(g, r, QStringLiteral("&7."), QStringLiteral("Anteile und Zählerstände speichern, neues Wirtschaftsjahr eingeben"), QStringLiteral("MietAnzZaehlerstaendeSpeichernButtonClick"), false);
    step(g, r, QStringLiteral("&8."), QStringLiteral("Bescheinigung §35a"), QStringLiteral("cxButtonHDBewClick"), false, QStringLiteral(" \"1. Nebenkostenabrechnung\" bereits erstellt!"));
    g->setRowStretch(r + 1, 1);

    r = 0;
    const QString hinweisWEG = QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"1. WEG-Abrechnung\" ausführen");
    m_wegSeite = sheet(QStringLiteral("cxTabSheetWG"), g);
    m_seiten->addTab(m_wegSeite, QStringLiteral("WEG-Abrechnung"));
    m_wegGemeinsam = new QRadioButton(QStringLiteral("E/B gemeinsam"), m_wegSeite);
    m_wegGemeinsam->setObjectName(QStringLiteral("WEG_EBGemeinsamRadioButton"));
    m_wegGemeinsam->setChecked(true);
    m_wegGetrennt = new QRadioButton(QStringLiteral("E/B getrennt"), m_wegSeite);
    m_wegGetrennt->setObjectName(QStringLiteral("WEG_EBgetrenntRadioButton"));
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_wegGemeinsam);
    radios->addWidget(m_wegGetrennt);
    radios->addStretch(1);
    g->addLayout(radios, r++, 1, 1, 2);
    step(g, r, QStringLiteral("&1."), QStringLiteral("WEG-Abrechnung (Einzelabrechnung)"), QStringLiteral("WEGAbrButtonClick"), true);
    step(g, r, QStringLiteral("&2."), QStringLiteral("Rücklagen-Abrechnung"), QStringLiteral("WEGRuecklagenButtonClick"), true, QStringLiteral("Teil der WEG-Abrechnung (Einzelabrechnung)"));
    step(g, r, QStringLiteral("&3."), QStringLiteral("Veränderung des WEG-Geldbestandes, Entwicklung Bankkonten "), QStringLiteral("WEGGeldButtonClick"), false,
         QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"2. Rücklagen-Abrechnung\" ausführen"));
    step(g, r, QStringLiteral("&4."), QStringLiteral("WEG-Abrechnung als Sammelliste"), QStringLiteral("WEGSammelListButtonClick"), false, hinweisWEG);
    step(g, r, QStringLiteral("&5."), QStringLiteral("Kontroll-Listen, Ust.-Liste und Liste der Guthaben/Nachzahlungen"), QStringLiteral("WEGKontrollListButtonClick"), false, hinweisWEG);
    step(g, r, QStringLiteral("&6."), QStringLiteral("Guthaben/Nachzahlungen sollstellen"), QStringLiteral("WEGGNButtonClick"), false, hinweisWEG);
    step(g, r, QStringLiteral("&7."), QStringLiteral("Anteile und Zählerstände speichern"), QStringLiteral("WEGAntZaehlerstaendeSpeichernClick"), false,
         QStringLiteral("Hinweis: Erst Speichern, wenn alle Anteile und Zähler richtig erfasst wurden"));
    step(g, r, QStringLiteral("&8."), QStringLiteral("Bescheinigung §35a"), QStringLiteral("cxButtonHDClick"), false, QStringLiteral(" \"1. WEG-Abrechnung\" bereits erstellt."));
    step(g, r, QStringLiteral("&9."), QStringLiteral("Abstimmung Rücklagen/Vermögen"), QStringLiteral("cxButtonRLVermoegenClick"), false,
         QStringLiteral(" \"2. Rücklagen Abrechnung\" bereits erstellt.  Rechnungsabgrenzungsposten gebucht  Mieten an Eigentümer ausbezahlt (SEV)"));
    g->setRowStretch(r + 1, 1);

    r = 0;
    m_wiplSeite = sheet(QStringLiteral("cxTabSheetWIPL"), g);
    m_seiten->addTab(m_wiplSeite, QStringLiteral("Wirtschaftsplan"));
    m_wiplEigentuemer = new QRadioButton(QStringLiteral("Eigentümer"), m_wiplSeite);
    m_wiplEigentuemer->setObjectName(QStringLiteral("WiplEigRadioButton"));
    m_wiplEigentuemer->setChecked(true);
    m_wiplGemeinsam = new QRadioButton(QStringLiteral("Eigentümer und Bewohner gemeinsam"), m_wiplSeite);
    m_wiplGemeinsam->setObjectName(QStringLiteral("WiplBewRadioButton"));
    auto* wr = new QHBoxLayout;
    wr->addWidget(m_wiplEigentuemer);
    wr->addWidget(m_wiplGemeinsam);
    wr->addStretch(1);
    g->addLayout(wr, r++, 1, 1, 2);
    step(g, r, QStringLiteral("&1."), QStringLiteral("Jahr eingeben"), QStringLiteral("WiplNeuesJahrButtonClick"), false, {}, nullptr, &m_wiplJahr);
    step(g, r, QStringLiteral("&2."), QStringLiteral("Geplante Kosten für das neue Wirtschaftsjahr eingeben."), QStringLiteral("WiplGelanteKostenButtonClick"), false);
    step(g, r, QStringLiteral("&2a."), QStringLiteral("Geplante Heizkosten eingeben (interne Heizkostenabrechnung)."), QStringLiteral("cxButton2aClick"), false, {}, &m_heizkostenKnopf, &m_heizkostenText);
    step(g, r, QStringLiteral("&3."), QStringLiteral("Gesamtwirtschaftsplan Haus erstellen."), QStringLiteral("WiplGesButtonClick"), false);
    m_nullwerte = new QCheckBox(QStringLiteral("Nullwerte unterdrücken"), m_wiplSeite);
    m_nullwerte->setObjectName(QStringLiteral("NullWCheckBox"));
    m_nichtUmlZuerst = new QCheckBox(QStringLiteral("Konten zur Umlage auf evtl. Mieter zuerst"), m_wiplSeite);
    m_nichtUmlZuerst->setObjectName(QStringLiteral("NichtUmlZuerstCheckBox"));
    m_nullKosten = new QCheckBox(QStringLiteral("nur Positionen unterdrücken, deren alte und neue Plankosten 0 sind"), m_wiplSeite);
    m_nullKosten->setObjectName(QStringLiteral("cbNullWGKosten"));
    m_sortierung = new QComboBox(m_wiplSeite);
    m_sortierung->setObjectName(QStringLiteral("SortCBox"));
    m_sortierung->addItems({QStringLiteral("Konto-Nr."), QStringLiteral("Kontenbezeichnung")});
    auto* opts = new QGridLayout;
    opts->addWidget(m_nullwerte, 0, 0);
    opts->addWidget(m_nichtUmlZuerst, 0, 1);
    opts->addWidget(m_nullKosten, 1, 0, 1, 2);
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(QStringLiteral("Sortierung:"), m_wiplSeite));
    sortRow->addWidget(m_sortierung);
    sortRow->addStretch(1);
    opts->addLayout(sortRow, 2, 0, 1, 2);
    g->addLayout(opts, r++, 1, 1, 2);
    step(g, r, QStringLiteral("&4."), QStringLiteral("Einzelwirtschaftspläne für Eigentümer erstellen. "), QStringLiteral("WiplEinzelnButtonClick"), true,
         QStringLiteral("Aufgrund der Planvorgaben erfolgt die Neuberechnung des Hausgeldes."));
    step(g, r, QStringLiteral("&5."), QStringLiteral("Neue Hausgelder aufgrund der Einzelwirtschaftspläne  automatisch in die \nStammdaten der Eigentümer übernehmen."),
         QStringLiteral("WiplNeuHausgeldButtonClick"), false, QStringLiteral("Hausgeld rückwirkend sollstellen (Abrechnungsspitze). "));
    g->setRowStretch(r + 1, 1);

    // At most one of the two zero-value options is ticked.
    connect(m_nullKosten, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_nullwerte->setChecked(false);
    });
    connect(m_nullwerte, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_nullKosten->setChecked(false);
    });
    connect(m_seiten, &QTabWidget::currentChanged, this, [this](int i) {
        m_titel->setText(i == 0 ? m_titelNK : i == 1 ? m_titelWEG : QStringLiteral("Wirtschaftsplan"));
    });
}

QWidget* AbrechnungenPage::sheet(const QString& name, QGridLayout*& grid)
{
    auto* w = new QWidget(m_seiten);
    w->setObjectName(name);
    grid = new QGridLayout(w);
    grid->setContentsMargins(16, 14, 16, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(2, 1);
    return w;
}

void AbrechnungenPage::step(QGridLayout* g, int& row, const QString& nr, const QString& text, const QString& command, bool bold,
                            const QString& hint, QPushButton** button, QLabel** label)
{
    QWidget* parent = g->parentWidget();
    auto* b = new QPushButton(nr, parent);
    b->setObjectName(command + QStringLiteral("Button"));
    b->setFixedWidth(44);
    auto* l = new CommandLabel(text, bold, parent);
    l->setObjectName(command + QStringLiteral("Label"));
    QString caption = text;
    caption.replace(u'\n', u' ');
    connect(b, &QPushButton::clicked, this, [this, command, caption] { m_sink(command, caption); });
    connect(l, &CommandLabel::clicked, this, [this, command, caption] { m_sink(command, caption); });
    g->addWidget(b, row, 0, Qt::AlignTop);
    g->addWidget(l, row, 1, 1, 2);
    ++row;
    if (!hint.isEmpty()) {
        auto* hl = new QLabel(hint, parent);
        hl->setObjectName(command + QStringLiteral("Hint"));
        QFont f = hl->font();
        f.setItalic(true);
        f.setPointSizeF(f.pointSizeF() * 0.9);
        hl->setFont(f);
        hl->setStyleSheet(QStringLiteral("color: #6a6a6a;"));
        g->addWidget(hl, row++, 1, 1, 2);
    }
    g->setRowMinimumHeight(row, 6);
    ++row;
    if (button)
        *button = b;
    if (label)
        *label = l;
}

void AbrechnungenPage::showTitle(int sheet)
{
    m_titel->setText(sheet == 0 ? m_titelNK : sheet == 1 ? m_titelWEG : m_titelWIPL);
}

void AbrechnungenPage::refresh()
{
    if (!Main_DM || !Main_DM->mainDatabase.isConnected())
        return;
    Database& db = Main_DM->mainDatabase;
    // Kept prepared: the page is shown anew at every switch to its tab. The house's
    // kind comes with its periods.
    Query& q = db.prepared(QStringLiteral("select BKVON, BKBIS, HKVON, HKBIS, HEIZEXTERN, BSONST from objekte where ONR=:IONR"));
    q.bind(QStringLiteral("IONR"), Vars->AktONR);
    q.exec();
    QString heizExtern;
    int objektArt = 0;
    if (q.next()) {
        m_bkVon = q.value(QStringLiteral("BKVON")).toDate();
        m_bkBis = q.value(QStringLiteral("BKBIS")).toDate();
        heizExtern = q.value(QStringLiteral("HEIZEXTERN")).toString().trimmed();
        objektArt = q.value(QStringLiteral("BSONST")).toInt();
    } else {
        m_bkVon = m_bkBis = QDate();
    }
    q.close();
    if (m_wegGruppe)
        m_wegGruppe->setVisible(objektArt > 0);
    const int art = AktObjektArt;
    {
        const QSignalBlocker block(m_seiten);
        m_seiten->setTabVisible(0, art != 1);
        m_seiten->setTabVisible(1, art != 0);
        m_seiten->setTabVisible(2, art != 0);
        m_seiten->setCurrentIndex(art == 0 ? 0 : 1);
    }

    m_bkBisPlusEins = m_bkBis.isValid() ? m_bkBis.addDays(1) : QDate();
    const QString von = m_bkVon.toString(QStringLiteral("dd.MM.yyyy"));
    const QString bis = m_bkBis.toString(QStringLiteral("dd.MM.yyyy"));
    m_zeitraumText = von + QStringLiteral(" bis ") + bis;
    m_titelNK = QStringLiteral("Nebenkostenabrechnung ") + m_zeitraumText;
    m_titelWEG = QStringLiteral("WEG-Abrechnung ") + m_zeitraumText;
    m_titelWIPL = QStringLiteral("Wirtschaftsplan");
    showTitle(m_seiten->currentIndex());

    m_heizIntern = heizExtern == QLatin1String("N");
    m_heizkostenKnopf->setVisible(m_heizIntern);
    m_heizkostenText->setVisible(m_heizIntern);
    for (QRadioButton* w : {m_wiplEigentuemer, m_wiplGemeinsam, m_wegGemeinsam, m_wegGetrennt})
        w->setVisible(art == 2);
    if (art > 0) {
        if (m_wiplzeitraum < 0)
            m_wiplzeitraum = QDate::currentDate().year();
        const Abrechnungsschritte::WiplZeitraum z = wiplZeitraum();
        m_wiplJahr->setText(QStringLiteral("Jahr eingeben, eingestellt ist ") + z.neuVon + QStringLiteral(" bis ") + z.neuBis);
    }
}

OpeningSequence::WiplOptionen AbrechnungenPage::wiplOptionen() const
{
    return {m_wiplGemeinsam->isChecked(), m_nullwerte->isChecked(), m_nichtUmlZuerst->isChecked(), m_nullKosten->isChecked()};
}

OpeningSequence::WiplOptionen AbrechnungenPage::wieAngezeigt(OpeningSequence::WiplOptionen o)
{
    if (o.nullWGKosten)
        o.nullw = false;
    return o;
}

void AbrechnungenPage::setWiplOptionen(const OpeningSequence::WiplOptionen& o)
{
    (o.gemeinsam ? m_wiplGemeinsam : m_wiplEigentuemer)->setChecked(true);
    m_nichtUmlZuerst->setChecked(o.numlZuerst);
    // At most one of the two zero-value options; the narrower one wins.
    m_nullwerte->setChecked(o.nullw);
    m_nullKosten->setChecked(o.nullWGKosten);
}

void AbrechnungenPage::bescheinigung(bool mieter)
{
    Database& db = Main_DM->mainDatabase;
    Query q(db, mieter ? QStringLiteral("select ABRVON, ABRBIS from nkmaster where ONR=:ONR and KNR<200000")
                       : QStringLiteral("select ABRVON, ABRBIS from nkmaster where ONR=:ONR and KNR>200000"));
    q.bind(QStringLiteral("ONR"), Vars->AktONR);
    q.exec();
    if (!q.next()) {
        MsgDlg(mieter ? QStringLiteral("Bitte zuerst \"1. Nebenkostenabrechnung\" durchführen. Bescheinigung kann nicht erstellt werden.")
                      : QStringLiteral("Bitte zuerst \"1. WEG-Abrechnung\" durchführen. Bescheinigung kann nicht erstellt werden."),
               MsgKind::Information);
        return;
    }
    Vars->AbrAuswArt = 60;
    verborgenAusfuehren([mieter] {
        CommandRegistry::instance().run(mieter ? QStringLiteral("cxButtonHDBewClick") : QStringLiteral("cxButtonHDClick"),
                                        QStringLiteral("Bescheinigung §35a"));
    });
}

void AbrechnungenPage::abrechnungStarten(bool weg)
{
    if (!weg) {
        abrechnungslauf(1, m_titelNK, QStringLiteral("Nebenkostenabrechnungen für Bewohner"));
        return;
    }
    abrechnungslauf(Abrechnungsschritte::wegArt(AktObjektArt, wegGemeinsam()), m_titelWEG, QStringLiteral("WEG-Abrechnung (Einzelabrechnung)"));
}

bool AbrechnungenPage::abrechnungslauf(int art, const QString& titel, const QString& caption, QVariantMap werte)
{
    Vars->AbrAuswArt = art;
    werte.insert(QStringLiteral("AbrAuswArt"), art);
    werte.insert(QStringLiteral("AbrTitel"), titel);
    bool ok = false;
    verborgenAusfuehren([&] { ok = WindowRegistry::instance().open(QStringLiteral("TAbrAuswDlg"), werte, caption); });
    return ok;
}

void AbrechnungenPage::verborgenAusfuehren(const std::function<void()>& arbeit)
{
    m_seiten->hide();
    m_navigation->hide();
    // Shown again also when the work ends in an error.
    struct Zeigen {
        AbrechnungenPage* page;
        ~Zeigen()
        {
            page->m_seiten->show();
            page->m_navigation->show();
        }
    } zeigen{this};
    arbeit();
}

bool AbrechnungenPage::wegGemeinsam() const
{
    return m_wegGemeinsam->isChecked();
}

bool AbrechnungenPage::wiplGemeinsam() const
{
    return m_wiplGemeinsam->isChecked();
}

int AbrechnungenPage::sortierung() const
{
    return m_sortierung->currentIndex();
}

int AbrechnungenPage::wiplJahr() const
{
    return m_wiplzeitraum > 0 ? m_wiplzeitraum : QDate::currentDate().year();
}

Abrechnungsschritte::WiplZeitraum AbrechnungenPage::wiplZeitraum() const
{
    const QString fenster = QStringLiteral("TWiplZeitDlg");
    if (!WindowRegistry::instance().has(fenster))
        return Abrechnungsschritte::kalenderjahr(wiplJahr());
    QVariantMap f{{QStringLiteral("Modus"), 0}};
    WindowRegistry::instance().open(fenster, f, QStringLiteral("Zeitraum des neuen Wirtschaftsjahres"));
    Abrechnungsschritte::WiplZeitraum z;
    z.neuVon = f.value(QStringLiteral("cxDateEdit1")).toString();
    z.neuBis = f.value(QStringLiteral("cxDateEdit2")).toString();
    z.altVon = f.value(QStringLiteral("cxDateEdit3")).toString();
    z.altBis = f.value(QStringLiteral("cxDateEdit4")).toString();
    z.monate = f.value(QStringLiteral("WiplSpitzeMonateCBox"), 0).toInt() + 1;
    z.spitze = f.value(QStringLiteral("WiplSpitzeCheckBox")).toBool();
    return z;
}

void AbrechnungenPage::setWiplJahrText(const QString& text)
{
    m_wiplJahr->setText(text);
}

void AbrechnungenPage::applyStyle(const AppStyle& s)
{
    const QString heading = s.headingFont.name();
    m_titel->setStyleSheet(QStringLiteral("color: %1;").arg(heading == QLatin1String("#000000") ? s.dialogBackground.darker(250).name() : heading));
}

}
