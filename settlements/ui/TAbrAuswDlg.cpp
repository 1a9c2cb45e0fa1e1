#include "settlements/ui/TAbrAuswDlg.h"

#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TLaufBForm.h"
#include "core/ui/TPreviewForm.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "settlements/Heizkostenschnittstelle.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"
#include "settlements/ui/TEinAusZeitDlg.h"
#include "core/DateProc.h"
#include "masterdata/ui/Fensterteile.h"
#include "reserves/IstVorauszahlungen.h"
#include "reserves/ui/THinweisRLDlg.h"
#include "settlements/Abrechnungsberechnung.h"
#include "settlements/Abrechnungsdurchlauf.h"
#include "settlements/Abrechnungslauf.h"
#include "settlements/Abrechnungstabellen.h"
#include "settlements/Personenanteile.h"
#include "settlements/ui/TFestBEdDlg.h"

#include <QApplication>
#include <QPrinter>
#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace domv {

QPointer<TAbrAuswDlg> AbrAuswDlg;

namespace {

const QString kSektion = QStringLiteral("ABRAUSW");
const QString kAbrechnung = QStringLiteral("Abrechnung");

const char* const kTextSpalten[8] = {"ABRNKEINLTEXT", "ABRNKABSCHLTEXTNACHZ", "ABRNKABSCHLTEXTGUTH", "ABRWEGEINLTEXT",
                                     "ABRWEGABSCHLTEXTNACHZ", "ABRWEGABSCHLTEXTGUTH", "WIPLEINLTEXT", "WIPLABSCHLTEXT"};
const char* const kTextNamen[8] = {"BEinlMemo", "BNachzMemo", "BGuthMemo", "EEinlMemo", "ENachzMemo", "EGuthMemo", "WEinlMemo", "WEndeMemo"};

const QStringList& bghStandard()
{
    static const QStringList t{
        QStringLiteral("Durch ein Urteil des Bundesgerichtshofes vom 17.02.2012 (VZR 251/10) müssen die verbrauchsabhängigen "),
        QStringLiteral("Heizkosten in der Abrechnung ausgewiesen werden. Zusätzlich soll auch die Differenz zu den "),
        QStringLiteral("tatsächlichen Kosten erklärt werden.")};
    return t;
}

QString datum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

bool sichtbar(const QWidget* w)
{
    return !w->isHidden();
}

}

TAbrAuswDlg::TAbrAuswDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_auswahl(db)
    , m_ergebnisse(db, QStringLiteral("NKMasterIBDataSet"))
{
    setObjectName(QStringLiteral("AbrAuswDlg"));
    setWindowTitle(QStringLiteral("Auswahl-Dialog"));
    bauen();
    TVars::ApplyVistaLook(this);
    TVars::ApplySizeRules(this, QSize(990, 720));
    m_seiten->setCurrentIndex(0);
    // LoadAbrAuswOptions: the firm-wide choices; a house's own values read at showing win.
    const IniFile ini(TVars::DomvIniFileName());
    const int vz = ini.readInteger(kAbrechnung, QStringLiteral("VZ-ART"), 1);
    m_istVZ->setChecked(vz == 1);
    m_istSollVZ->setChecked(vz == 2);
    m_null->setChecked(ini.readBool(kAbrechnung, QStringLiteral("Nullwerte"), false));
    if (Vars)
        Vars->AbrAuswOffen = true;
}

TAbrAuswDlg::~TAbrAuswDlg()
{
    if (Vars)
        Vars->AbrAuswOffen = false;
}

void TAbrAuswDlg::bauen()
{
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_weiter = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Weiter"));
    m_abbruch = addBarButton(bar, this, QStringLiteral("BtnCancel"), QStringLiteral("&Abbruch"));
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral(" Senden an:  "), this));
    m_sendenAn = new QComboBox(this);
    m_sendenAn->setObjectName(QStringLiteral("dxBarComboSendenAn"));
    m_sendenAn->addItems({QStringLiteral("Drucker"), QStringLiteral("E-Mail, Drucker"), QStringLiteral("Fax, Drucker"),
                          QStringLiteral("E-Mail, Fax, Drucker"), QStringLiteral("Fax, E-Mail, Drucker")});
    bar->addWidget(m_sendenAn);
    m_auswahlLabel = new QLabel(QStringLiteral(" Auswahl: "), this);
    bar->addWidget(m_auswahlLabel);
    m_auswahlCombo = new QComboBox(this);
    m_auswahlCombo->setObjectName(QStringLiteral("dxBarComboAuswahl"));
    m_auswahlCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bar->addWidget(m_auswahlCombo);
    m_hinweis35a = addBarButton(bar, this, QStringLiteral("dxBarLargeButtonHinweis35a"), QStringLiteral(" Hinweis zu § 35 a"));
    bar->addStretch(1);
    m_hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    v->addLayout(bar);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));
    v->addWidget(m_seiten, 1);

    // Page 0: the persons.
    auto* p0 = new QWidget;
    auto* g0 = new QGridLayout(p0);
    m_quellLabel = new QLabel(QStringLiteral("Bewohner"), p0);
    m_quellLabel->setObjectName(QStringLiteral("SrcLabel"));
    m_zielLabel = new QLabel(QStringLiteral("Ausgewählte Bewohner"), p0);
    m_zielLabel->setObjectName(QStringLiteral("DstLabel"));
    m_quelle = new QListWidget(p0);
    m_quelle->setObjectName(QStringLiteral("SrcList"));
    m_ziel = new QListWidget(p0);
    m_ziel->setObjectName(QStringLiteral("DstList"));
    for (QListWidget* l : {m_quelle, m_ziel}) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setFont(font());
    }
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addStretch(1);
    auto knopf = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, p0);
        b->setObjectName(name);
        b->setFixedWidth(40);
        knoepfe->addWidget(b);
        return b;
    };
    m_include = knopf(QStringLiteral("IncludeBtn"), QStringLiteral(">"));
    m_incAll = knopf(QStringLiteral("IncAllBtn"), QStringLiteral(">>"));
    m_exclude = knopf(QStringLiteral("ExcludeBtn"), QStringLiteral("<"));
    m_exAll = knopf(QStringLiteral("ExAllBtn"), QStringLiteral("<<"));
    knoepfe->addStretch(1);
    g0->addWidget(m_quellLabel, 0, 0);
    g0->addWidget(m_zielLabel, 0, 2);
    g0->addWidget(m_quelle, 1, 0);
    g0->addLayout(knoepfe, 1, 1);
    g0->addWidget(m_ziel, 1, 2);
    m_hdBescheinigung = new QCheckBox(QStringLiteral("Bescheinigung nach § 35 a EStG \"Haushaltsnahe Dienstleistungen\" drucken"), p0);
    m_hdBescheinigung->setObjectName(QStringLiteral("HDBescheinigungCBox"));
    g0->addWidget(m_hdBescheinigung, 2, 0, 1, 3);
    m_seiten->addTab(p0, QStringLiteral("Abrechnen für ..."));

    // Page 1: the options.
    auto* p1 = new QWidget;
    auto* g1 = new QGridLayout(p1);
    int r = 0;
    m_ort = new QLineEdit(p1);
    m_ort->setObjectName(QStringLiteral("OrtEdit"));
    m_heute = new QLineEdit(p1);
    m_heute->setObjectName(QStringLiteral("HeuteMEdit"));
    g1->addWidget(new QLabel(QStringLiteral("Ausstellungsort:"), p1), r, 0);
    g1->addWidget(m_ort, r++, 1);
    g1->addWidget(new QLabel(QStringLiteral("Abrechn. erstellt am:"), p1), r, 0);
    g1->addWidget(m_heute, r++, 1);

    auto* zeiten = new QGridLayout;
    m_bkZeitTitel = new QLabel(QStringLiteral("Betriebskosten-Abrechnungszeitraum:"), p1);
    m_hkZeitTitel = new QLabel(QStringLiteral("Heizkosten-Abrechnungszeitraum:"), p1);
    m_wegZeitTitel = new QLabel(QStringLiteral("WEG-Abrechnungszeitraum:"), p1);
    m_bkZeit = new QLabel(p1);
    m_bkZeit->setObjectName(QStringLiteral("BKZeitLabel"));
    m_hkZeit = new QLabel(p1);
    m_hkZeit->setObjectName(QStringLiteral("HKZeitLabel"));
    m_wegZeit = new QLabel(p1);
    m_wegZeit->setObjectName(QStringLiteral("WEGZeitLabel"));
    zeiten->addWidget(m_bkZeitTitel, 0, 0);
    zeiten->addWidget(m_bkZeit, 0, 1);
    zeiten->addWidget(m_hkZeitTitel, 1, 0);
    zeiten->addWidget(m_hkZeit, 1, 1);
    zeiten->addWidget(m_wegZeitTitel, 2, 0);
    zeiten->addWidget(m_wegZeit, 2, 1);
    g1->addLayout(zeiten, r++, 0, 1, 2);

    m_kostenGruppe = new QGroupBox(QStringLiteral("Abrechnung:"), p1);
    auto* kg = new QVBoxLayout(m_kostenGruppe);
    m_bkhk = new QRadioButton(QStringLiteral("Betriebs- u. Heizkosten"), m_kostenGruppe);
    m_bkhk->setObjectName(QStringLiteral("BKHKRButton"));
    m_bk = new QRadioButton(QStringLiteral("Nur Betriebskosten"), m_kostenGruppe);
    m_bk->setObjectName(QStringLiteral("BKRButton"));
    m_hk = new QRadioButton(QStringLiteral("Nur Heizkosten"), m_kostenGruppe);
    m_hk->setObjectName(QStringLiteral("HKRButton"));
    for (QRadioButton* b : {m_bkhk, m_bk, m_hk})
        kg->addWidget(b);
    m_bkhk->setChecked(true);
    g1->addWidget(m_kostenGruppe, r, 0);

    m_vzGruppe = new QGroupBox(QStringLiteral("Vorauszahlungen:"), p1);
    auto* vg = new QVBoxLayout(m_vzGruppe);
    m_istVZ = new QRadioButton(QStringLiteral("Ist VZ"), m_vzGruppe);
    m_istVZ->setObjectName(QStringLiteral("IstVZRadioButton"));
    m_istVZ->setToolTip(QStringLiteral("Geleistete Zahlungen (lt. Wertstellungsdatum) abrechnen"));
    m_istSollVZ = new QRadioButton(QStringLiteral("Ist VZ und OP"), m_vzGruppe);
    m_istSollVZ->setObjectName(QStringLiteral("IstSollVZRadioButton"));
    m_istSollVZ->setToolTip(QStringLiteral("Geleistete Zahlungen (lt. Wertstellungsdatum) und noch offene Vorauszahlungen abrechnen"));
    vg->addWidget(m_istVZ);
    vg->addWidget(m_istSollVZ);
    g1->addWidget(m_vzGruppe, r++, 1);

    m_rundenGruppe = new QGroupBox(QStringLiteral("VZ runden auf:"), p1);
    auto* rg = new QHBoxLayout(m_rundenGruppe);
    const char* rundenNamen[4] = {"RadioButton3", "RadioButton2", "RadioButton1", "RadioButton4"};
    for (int i = 0; i < 4; ++i) {
        m_runden[i] = new QRadioButton(m_rundenGruppe);
        m_runden[i]->setObjectName(QString::fromLatin1(rundenNamen[i]));
        rg->addWidget(m_runden[i]);
    }
    m_runden[3]->setText(QStringLiteral(" nicht runden"));
    g1->addWidget(m_rundenGruppe, r++, 0, 1, 2);

    auto check = [&](QWidget* parent, const QString& name, const QString& text) {
        auto* c = new QCheckBox(text, parent);
        c->setObjectName(name);
        return c;
    };
    m_null = check(p1, QStringLiteral("NullCheckBox"), QStringLiteral("Nullwerte unterdrücken"));
    m_gesSum = check(p1, QStringLiteral("GesSumCheckBox"), QStringLiteral("Gesamtsumme Haus drucken"));
    m_nullWG = check(p1, QStringLiteral("cbNullWGKosten"), QStringLiteral("Positionen unterdrücken deren Gesamtkosten und Anteil 0 sind"));
    m_ust = check(p1, QStringLiteral("UstAuswCheckBox"), QStringLiteral("Ust. ausweisen"));
    m_hgbvz = check(p1, QStringLiteral("HGBVZCheckBox"), QStringLiteral("Hausgeld und Bewohner-VZ addieren"));
    m_gn = check(p1, QStringLiteral("GNCheckBox"), QStringLiteral("Offene Guthaben/Nachzahlungen verrechnen"));
    m_umlZuerst = check(p1, QStringLiteral("NichtUmlZuerstCheckBox"), QStringLiteral("Konten zur Umlage auf evtl. Mieter zuerst"));
    m_eigBew = check(p1, QStringLiteral("EigBewCheckBox"), QStringLiteral("Abrechnung f. Bew. im Auftrag des Eigenümers"));
    m_banken = check(p1, QStringLiteral("cbBanken"), QStringLiteral("Bankkonten in der Abrechnung anzeigen"));
    m_rechNr = check(p1, QStringLiteral("RechNrCheckBox"), QStringLiteral("Rechnungs-Nr. in die Abrechnung übernehmen. "));
    m_rechNrLabel = new QLabel(p1);
    m_rechNrLabel->setObjectName(QStringLiteral("RechNrLabel"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_null, m_gesSum, m_nullWG, m_ust, m_hgbvz, m_gn, m_umlZuerst, m_eigBew, m_banken, m_rechNr,
                                                      m_rechNrLabel})
        g1->addWidget(w, r++, 0, 1, 2);
    g1->setRowStretch(r, 1);
    g1->setColumnStretch(1, 1);
    m_seiten->addTab(p1, QStringLiteral("Abrechnungsdaten"));

    // Pages 2 to 4: the letter texts.
    const QString einl = QStringLiteral("Einleitender Text (max. 3 Zeilen):");
    const QString nachz = QStringLiteral("Abschließender Text wenn sich eine Nachzahlung ergibt (max. 3 Zeilen):");
    const QString guth = QStringLiteral("Abschließender Text wenn sich ein Guthaben ergibt (max. 3 Zeilen):");
    const QString labels[8] = {einl, nachz, guth, einl, nachz, guth, QStringLiteral("Einleitender Text für den Wirtschaftsplan (max. 3 Zeilen):"),
                               QStringLiteral("Abschließender Text für den Wirtschaftsplan (max. 3 Zeilen):")};
    const QString seitenNamen[3] = {QStringLiteral("Text für Bewohner"), QStringLiteral("Text für Eigentümer"), QStringLiteral("Text WIPL")};
    int t = 0;
    for (int s = 0; s < 3; ++s) {
        auto* p = new QWidget;
        auto* l = new QVBoxLayout(p);
        const int anzahl = s < 2 ? 3 : 2;
        for (int i = 0; i < anzahl; ++i, ++t) {
            l->addWidget(new QLabel(labels[t], p));
            m_texte[t] = new QPlainTextEdit(p);
            m_texte[t]->setObjectName(QString::fromLatin1(kTextNamen[t]));
            m_texte[t]->installEventFilter(this);
            l->addWidget(m_texte[t]);
        }
        if (s == 0) {
            m_neuVZ = check(p, QStringLiteral("CheckBox1"), QStringLiteral(" Neue Vorauszahlungen in der Abrechnung der aktuellen Bewohner ausweisen"));
            l->addWidget(m_neuVZ);
        }
        l->addStretch(1);
        m_seiten->addTab(p, seitenNamen[s]);
    }

    // Page 5: the occupancy gaps.
    auto* p5 = new QWidget;
    auto* l5 = new QVBoxLayout(p5);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Abrechnungszeitraum:"), p5));
    m_problemeZeit = new QLabel(p5);
    m_problemeZeit->setObjectName(QStringLiteral("ProblemeZeitLabel"));
    kopf->addWidget(m_problemeZeit);
    kopf->addStretch(1);
    m_bearbeiten = new QPushButton(QStringLiteral("Bearbeiten"), p5);
    m_bearbeiten->setObjectName(QStringLiteral("BitBtn1"));
    kopf->addWidget(m_bearbeiten);
    l5->addLayout(kopf);
    m_probleme = new QListWidget(p5);
    m_probleme->setObjectName(QStringLiteral("ProblemeListBox"));
    l5->addWidget(m_probleme, 1);
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("PopupMenuProbleme"));
    QAction* zeitraum = menue->addAction(QStringLiteral("Zeitraum ändern"));
    zeitraum->setObjectName(QStringLiteral("ZeitraumEdMenuItem"));
    QAction* vergessen = menue->addAction(QStringLiteral("Vergessenen Wechsel einfügen"));
    vergessen->setObjectName(QStringLiteral("VergessenMenuItem"));
    connect(zeitraum, &QAction::triggered, this, &TAbrAuswDlg::ZeitraumEdMenuItemClick);
    connect(vergessen, &QAction::triggered, this, &TAbrAuswDlg::VergessenMenuItemClick);
    connect(m_bearbeiten, &QPushButton::clicked, this, [this, menue] { menue->popup(m_bearbeiten->mapToGlobal(QPoint(0, m_bearbeiten->height()))); });
    m_seiten->addTab(p5, QStringLiteral(" Problem(e) "));

    // Page 6: the court ruling on heating costs.
    auto* p6 = new QWidget;
    auto* l6 = new QVBoxLayout(p6);
    auto* erklaerung = new QPlainTextEdit(p6);
    erklaerung->setObjectName(QStringLiteral("memBGHInfo"));
    erklaerung->setReadOnly(true);
    erklaerung->setPlainText(QStringLiteral(
        "Nach dem Urteil des Bundesgerichtshofes vom 17.02.2012 (VZR 251/10) sind in der Abrechnung die verbrauchsabhängigen "
        "Heizkosten so auszuweisen, wie sie nach der Heizkostenverordnung verteilt wurden. Weichen sie von den tatsächlich im "
        "Abrechnungszeitraum bezahlten Kosten ab, ist der Unterschied in der Abrechnung zu erläutern. Mit der folgenden Option "
        "werden diese Angaben und der unten stehende Text in die Abrechnung übernommen."));
    erklaerung->setMaximumHeight(110);
    l6->addWidget(erklaerung);
    m_bghHeiz = check(p6, QStringLiteral("cbBGHHeiz"),
                      QStringLiteral("Zusätzliche Informationen zu den Heizkosten in der Abrechnung gemäß BGH-Urteil vom 17.02.2012 (VZR 251/10) ausweisen"));
    l6->addWidget(m_bghHeiz);
    l6->addWidget(new QLabel(QStringLiteral("Ergänzungen zum Ausweis in der Abrechnung"), p6));
    m_bghText = new QPlainTextEdit(p6);
    m_bghText->setObjectName(QStringLiteral("memBGHHeizk_Text"));
    l6->addWidget(m_bghText, 1);
    m_seiten->addTab(p6, QStringLiteral("BGH-Urteil vom 17.02.2012 (VZR 251/10)"));

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("dxStatusBar1"));
    status->setSizeGripEnabled(false);
    m_drucken = new QLabel(this);
    m_drucken->setObjectName(QStringLiteral("StatusDrucken"));
    m_email = new QLabel(this);
    m_email->setObjectName(QStringLiteral("StatusEMail"));
    m_fax = new QLabel(this);
    m_fax->setObjectName(QStringLiteral("StatusFax"));
    status->addWidget(m_drucken);
    status->addWidget(m_email);
    status->addWidget(m_fax);
    v->addWidget(status);

    connect(m_weiter, &QPushButton::clicked, this, &TAbrAuswDlg::OKBtnClick);
    connect(m_abbruch, &QPushButton::clicked, this, &TAbrAuswDlg::BtnCancelClick);
    connect(m_hilfe, &QPushButton::clicked, this, [this] {
        static const QHash<int, int> kontexte{{1, 52}, {2, 54}, {3, 56}, {4, 199}, {5, 57}, {10, 59}};
        const int c = kontexte.value(Vars ? Vars->AbrAuswArt : 0);
        if (c > 0)
            showHelp(c);
    });
    connect(m_hinweis35a, &QPushButton::clicked, this, &TAbrAuswDlg::dxBarLargeButtonHinweis35aClick);
    connect(m_include, &QPushButton::clicked, this, &TAbrAuswDlg::IncludeBtnClick);
    connect(m_incAll, &QPushButton::clicked, this, &TAbrAuswDlg::IncAllBtnClick);
    connect(m_exclude, &QPushButton::clicked, this, &TAbrAuswDlg::ExcludeBtnClick);
    connect(m_exAll, &QPushButton::clicked, this, &TAbrAuswDlg::ExAllBtnClick);
    connect(m_null, &QCheckBox::clicked, this, &TAbrAuswDlg::NullCheckBoxClick);
    connect(m_nullWG, &QCheckBox::clicked, this, &TAbrAuswDlg::cbNullWGKostenClick);
    connect(m_eigBew, &QCheckBox::toggled, this, &TAbrAuswDlg::EigBewCheckBoxClick);
    for (QRadioButton* b : {m_bkhk, m_bk, m_hk})
        connect(b, &QRadioButton::clicked, this, &TAbrAuswDlg::kostenartGewaehlt);
    connect(m_auswahlCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!ListenBereit)
            return;
        m_hinweis35a->setVisible(Vars->AbrAuswArt == 3 && m_objektArt == 2 && m_auswahlCombo->currentIndex() != 1);
        FillPersonLists();
    });
    // The recipients chosen stay chosen; only their send suffixes follow the new item.
    connect(m_sendenAn, &QComboBox::currentIndexChanged, this, [this] {
        if (!ListenBereit)
            return;
        const QStringList vorher = zielZeilen();
        if (FillPersonLists()) {
            QStringList quelle = quellZeilen();
            QStringList ziel = zielZeilen();
            Abrechnungsauswahl::auswahlBehalten(quelle, ziel, vorher);
            m_quelle->clear();
            m_quelle->addItems(quelle);
            m_ziel->clear();
            m_ziel->addItems(ziel);
            zaehlen();
        }
        SetButtons();
    });
    // A page shown with 17 blanks cannot be chosen.
    connect(m_seiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_seiten->tabText(i) == verborgen())
            m_seiten->setCurrentIndex(0);
    });
    m_sendenAn->installEventFilter(this);
    m_auswahlCombo->installEventFilter(this);
    SetButtons();
    zaehlen();
}

bool TAbrAuswDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        for (QPlainTextEdit* t : m_texte)
            if (o == t)
                TexteGeaendert = true;
    // Enter in the two combos of the bar goes on to the next control.
    if (e->type() == QEvent::KeyPress && (o == m_sendenAn || o == m_auswahlCombo)
        && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TAbrAuswDlg::seiteSetzen(int index, const QString& caption)
{
    m_seiten->setTabText(index, caption);
    m_seiten->setTabVisible(index, caption != verborgen());
}

void TAbrAuswDlg::SetPageCaptions(bool bewohner, bool eigentuemer, bool wipl)
{
    const int art = Vars->AbrAuswArt;
    if (art == 10 || art == 11) {
        for (int i : {1, 2, 3, 4, 6})
            seiteSetzen(i, verborgen());
        if (art == 11) {
            seiteSetzen(0, QStringLiteral("Auswerten"));
            seiteSetzen(5, verborgen());
        }
        return;
    }
    seiteSetzen(1, QStringLiteral("Abrechnungsdaten"));
    seiteSetzen(6, verborgen());
    seiteSetzen(2, bewohner ? QStringLiteral("Text für Bewohner") : verborgen());
    seiteSetzen(3, eigentuemer ? QStringLiteral("Text für Eigentümer") : verborgen());
    if (eigentuemer && Land == 1)
        seiteSetzen(6, QStringLiteral("BGH-Urteil vom 17.02.2012 (VZR 251/10)"));
    seiteSetzen(4, wipl ? QStringLiteral("Text WIPL") : verborgen());
}

int TAbrAuswDlg::kostenart() const
{
    return m_bkhk->isChecked() ? 1 : m_bk->isChecked() ? 2 : 3;
}

void TAbrAuswDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_gezeigt) {
        m_gezeigt = true;
        FormShow();
    }
}

void TAbrAuswDlg::FormShow()
{
    m_gezeigt = true;
    const int art = Vars->AbrAuswArt;
    m_onr = Vars->AktONR;
    m_objektArt = TVars::GetObjektArt(m_onr, m_db);
    ListenBereit = false;
    m_hdBescheinigung->setVisible(art < 4);
    if (art == 11) {
        SetPageCaptions(false, false, false);
        ListenBereit = true;
        FillPersonLists();
        return;
    }
    Vars->LoadVZArten(m_onr, m_db);
    const IniFile ini(TVars::DomvIniFileName());
    const QString hausNr = QString::number(m_onr);

    // The house row.
    Query q(m_db, QStringLiteral("select * from objekte where ONR=:IONR"));
    q.bind(QStringLiteral("IONR"), m_onr);
    q.exec();
    const bool da = q.next();
    auto feld = [&](const char* n) { return da ? q.value(QString::fromLatin1(n)) : QVariant(); };

    if (art == 10) {
        HKVon = AbrVon;
        HKBis = AbrBis;
        SetPageCaptions(false, false, true);
        setWindowTitle(QStringLiteral("Heizkosten- und Warmwasserabrechnung"));
        m_hk->setChecked(true);
    } else {
        m_ust->setVisible((art >= 2 && art <= 5) || (art == 1 && Land == 2));
        m_vzGruppe->setVisible(art < 4);
        m_rundenGruppe->setVisible(art != 3);
        m_neuVZ->setVisible(art == 1 || art == 2);
        m_hgbvz->setVisible(art == 3 && m_objektArt == 2);
        m_gn->setVisible(false);
        m_umlZuerst->setVisible(art == 3 || art == 5 || (art == 4 && m_objektArt == 1));
        m_eigBew->setVisible((art == 1 || art == 2) && m_objektArt == 2);
        m_banken->setVisible(art == 3);
        m_rechNr->setVisible(art != 4 && art != 5);
        m_rechNrLabel->setVisible(art != 4 && art != 5);

        // The options: the house's own choices first, then the firm-wide ones.
        m_ort->setText(ini.readString(kSektion, QStringLiteral("ORT"), Vars->VerwOrt));
        if (sichtbar(m_vzGruppe)) {
            const int vz = ini.readInteger(kSektion, QStringLiteral("ISTVZ") + hausNr, m_istSollVZ->isChecked() ? 2 : 1);
            m_istVZ->setChecked(vz == 1);
            m_istSollVZ->setChecked(vz == 2);
        }
        const int runden = std::clamp(ini.readInteger(kSektion, QStringLiteral("RUNDEN"), 1), 1, 4);
        m_runden[runden - 1]->setChecked(true);
        m_null->setChecked(ini.readBool(kSektion, QStringLiteral("NULLW"), m_null->isChecked()));
        m_gesSum->setChecked(ini.readBool(kSektion, QStringLiteral("HAUSSUMN"), false));
        m_nullWG->setChecked(ini.readBool(kSektion, QStringLiteral("NULLW2"), false));
        if (m_nullWG->isChecked())
            m_null->setChecked(false);
        m_gesSum->setEnabled(m_null->isChecked());
        if (sichtbar(m_neuVZ))
            m_neuVZ->setChecked(ini.readBool(kSektion, QStringLiteral("NEUVZ"), true));
        m_hdBescheinigung->setChecked(sichtbar(m_hdBescheinigung) && art <= 3 && ini.readBool(kSektion, QStringLiteral("HDBESCHEINIGUNG"), false));
        m_ust->setChecked(sichtbar(m_ust) && ini.readBool(kSektion, QStringLiteral("WEGUST"), true));
        if (sichtbar(m_hgbvz))
            m_hgbvz->setChecked(ini.readBool(kSektion, QStringLiteral("HGBVZADD"), false));
        m_gn->setChecked(false);
        if (sichtbar(m_umlZuerst))
            m_umlZuerst->setChecked(ini.readBool(kSektion, QStringLiteral("UMLZUERST"), false));
        if (sichtbar(m_eigBew))
            m_eigBew->setChecked(ini.readBool(kSektion, QStringLiteral("EIGMITBEW") + hausNr, false));
        if (sichtbar(m_banken))
            m_banken->setChecked(ini.readBool(kSektion, QStringLiteral("WEGBANKEN"), false));
        if (sichtbar(m_rechNr))
            m_rechNr->setChecked(ini.readBool(kSektion, QStringLiteral("RECHNR"), false));
        {
            const QSignalBlocker b(m_sendenAn);
            m_sendenAn->setCurrentIndex(std::clamp(ini.readInteger(kSektion, QStringLiteral("EMAILFAXDRUCK"), 0), 0, 4));
        }
        const QString geld = Vars->Geldsymbol;
        m_runden[0]->setText(QStringLiteral(" 10 ") + geld);
        m_runden[1]->setText(QStringLiteral(" 5 ") + geld);
        m_runden[2]->setText(QStringLiteral(" 1 ") + geld);
        m_runden[3]->setText(QStringLiteral(" nicht runden"));

        const int bkhk = ini.readInteger(kSektion, QStringLiteral("BKHK") + hausNr, 1);
        (bkhk == 1 ? m_bkhk : bkhk == 2 ? m_bk : m_hk)->setChecked(true);

        SetPageCaptions(art == 1 || art == 2, art == 2 || art == 3, art == 4 || art == 5);

        // A postcode in front of the place is left out.
        QString ort = m_ort->text();
        while (!ort.isEmpty() && (ort.front().isDigit() || ort.front() == u' '))
            ort.remove(0, 1);
        m_ort->setText(ort);
        m_heute->setText(datum(QDate::currentDate()));

        m_quelle->clear();
        m_ziel->clear();
        {
            const QSignalBlocker b(m_auswahlCombo);
            m_auswahlCombo->clear();
            if (art == 2)
                m_auswahlCombo->addItems({QStringLiteral("Alle"), QStringLiteral("Keine Eigennutzer")});
            else if (art == 3)
                m_auswahlCombo->addItems({QStringLiteral("Alle"), QStringLiteral("Nur Eigennutzer")});
            m_auswahlCombo->setCurrentIndex(0);
        }
        m_auswahlLabel->setVisible(art == 2 || art == 3);
        m_auswahlCombo->setVisible(art == 2 || art == 3);
        switch (art) {
        case 1:
            setWindowTitle(QStringLiteral("NK-Abrechnung Bewohner"));
            break;
        case 2:
            setWindowTitle(QStringLiteral("WEG-Abrechnung (E/B getrennt)"));
            break;
        case 3:
            setWindowTitle(m_objektArt == 2 ? QStringLiteral("WEG-Abrechnung (E/B gemeinsam)") : QStringLiteral("WEG-Abrechnung"));
            break;
        case 4:
            setWindowTitle(QStringLiteral("Wirtschaftsplan (Eigentümer)"));
            break;
        case 5:
            setWindowTitle(m_objektArt == 1 ? QStringLiteral("Wirtschaftsplan (Eigentümer)") : QStringLiteral("Wirtschaftsplan (E/B gemeinsam)"));
            break;
        default:
            break;
        }
        const bool bew = art == 1;
        m_quellLabel->setText(bew ? QStringLiteral("Bewohner") : QStringLiteral("Eigentümer"));
        m_zielLabel->setText(bew ? QStringLiteral("Ausgewählte Bewohner") : QStringLiteral("Ausgewählte Eigentümer"));

        HeizIntern = feld("HEIZEXTERN").toString().trimmed() != QLatin1String("J");
        HeizGesamt = art < 4 ? TVars::Round2(feld("GESHEIZK").toDouble() + feld("GESWWK").toDouble()) : TVars::Round2(feld("WIPLHEIZK").toDouble());
        LevBankNr = feld("LEVBANKNR").toInt();
        LevBankNr2 = feld("LEVBANKNR2").toInt();
        ObjektArt = feld("ART").toString();
        ObjektText = ObjektArt + u' ' + feld("OSTRASSE").toString() + QStringLiteral(", ") + feld("OPLZORT").toString();
        if (art == 4 || art == 5) {
            BKVon = WiplVon;
            BKBis = WiplBis;
        } else {
            BKVon = feld("BKVON").toDate();
            BKBis = feld("BKBIS").toDate();
        }
        HKVon = feld("HKVON").toDate();
        HKBis = feld("HKBIS").toDate();
        for (int i = 0; i < 8; ++i)
            m_texte[i]->setPlainText(feld(kTextSpalten[i]).toString());
        TexteGeaendert = false;

        m_bkZeit->setText(datum(BKVon) + QStringLiteral(" bis ") + datum(BKBis));
        m_hkZeit->setText(datum(HKVon) + QStringLiteral(" bis ") + datum(HKBis));
        m_wegZeit->setText(m_bkZeit->text());
        if (BKVon != HKVon || BKBis != HKBis) {
            m_bkhk->setEnabled(false);
            if (m_bkhk->isChecked())
                m_bk->setChecked(true);
        } else {
            m_bkhk->setEnabled(true);
        }
        m_bkZeitTitel->setVisible(art == 1 || art == 2);
        m_bkZeit->setVisible(art == 1 || art == 2);
        m_hkZeitTitel->setVisible(art == 1 || art == 2);
        m_hkZeit->setVisible(art == 1 || art == 2);
        m_wegZeitTitel->setVisible(art == 2 || art == 3);
        m_wegZeit->setVisible(art == 2 || art == 3);

        const bool kostenWahl = art == 1 || art == 2;
        for (QRadioButton* b : {m_bkhk, m_bk, m_hk})
            b->setVisible(kostenWahl);
        if (!kostenWahl) {
            m_bkhk->setChecked(true);
            m_kostenGruppe->setTitle(QStringLiteral(" "));
        } else {
            m_kostenGruppe->setTitle(QStringLiteral("Abrechnung:"));
        }
        m_kostenGruppe->setVisible(kostenWahl);
        if (art == 4 || art == 5) {
            AbrVon = WiplVon;
            AbrBis = WiplBis;
        } else if (kostenart() == 3) {
            AbrVon = HKVon;
            AbrBis = HKBis;
        } else {
            AbrVon = BKVon;
            AbrBis = BKBis;
        }
        m_problemeZeit->setText(datum(AbrVon) + QStringLiteral(" bis ") + datum(AbrBis));
        m_hinweis35a->setVisible(art == 3 && m_objektArt == 2 && m_auswahlCombo->currentIndex() != 1);
        EigBewCheckBoxClick();
    }
    if (art != 3 && art != 2)
        m_hinweis35a->setVisible(false);

    ListenBereit = true;
    FillPersonLists();

    if (art == 10 && Main_DM) {
        Vars->LoadHeizKeys(m_onr, m_db);
        Main_DM->SumShares(m_onr, AbrBis);
    }
    if (m_seiten->isTabVisible(6)) {
        m_bghHeiz->setChecked(ini.readBool(kSektion, hausNr + QStringLiteral("_BGH_HEIZ"), false));
        const int anzahl = ini.readInteger(kSektion, hausNr + QStringLiteral("_BGH_HEIZ_TEXT_ANZ"), 3);
        QStringList zeilen;
        for (int i = 0; i < anzahl; ++i)
            zeilen << ini.readString(kSektion, hausNr + QStringLiteral("_BGH_HEIZ_TEXT") + QString::number(i), i < 3 ? bghStandard()[i] : QString());
        m_bghText->setPlainText(zeilen.join(u'\n'));
    }
}

bool TAbrAuswDlg::FillPersonLists()
{
    m_quelle->clear();
    m_ziel->clear();
    m_probleme->clear();
    m_problemListe.clear();
    const int art = Vars->AbrAuswArt;
    if (art == 11) {
        // The consumption analysis brings its own unit list with it.
        m_quelle->addItems(Abrechnungsauswahl::analyseZeilen(m_db, m_onr, m_objektArt == 1, AnalyseEinheiten, m_sendenAn->currentIndex()));
        zaehlen();
        return m_quelle->count() > 0;
    }
    Abrechnungsauswahl::Parameter p;
    p.art = art;
    p.objektArt = m_objektArt;
    p.abrVon = AbrVon;
    p.abrBis = AbrBis;
    p.altVon = AltVon;
    p.altBis = AltBis;
    p.sendenAn = m_sendenAn->currentIndex();
    p.auswahl = sichtbar(m_auswahlCombo) ? m_auswahlCombo->currentIndex() : -1;
    const bool jemand = m_auswahl.fuellen(m_onr, p);
    PersonenArt = m_auswahl.personenArt;
    if (!jemand) {
        seiteSetzen(5, verborgen());
        zaehlen();
        SetButtons();
        MsgDlg(QStringLiteral("Es sind keine Bewohner/Eigentümer im Abrechnugszeitraum vorhanden. Überprüfen Sie die Stammdaten der Wohnung "
                              "(Einzug: Beginn und Ende)."),
               MsgKind::Information);
        return false;
    }
    m_quelle->addItems(m_auswahl.quelle);
    m_ziel->addItems(m_auswahl.ziel);
    SetButtons();
    if (art == 4 || art == 5) {
        seiteSetzen(5, verborgen());
    } else {
        m_problemListe = m_auswahl.probleme;
        for (const auto& pr : m_problemListe)
            m_probleme->addItem(pr.zeile);
        if (m_problemListe.isEmpty()) {
            seiteSetzen(5, verborgen());
        } else {
            seiteSetzen(5, QString::number(m_problemListe.size()) + QStringLiteral(" Problem(e) "));
            m_probleme->setCurrentRow(0);
        }
    }
    zaehlen();
    return true;
}

QStringList TAbrAuswDlg::quellZeilen() const
{
    QStringList r;
    for (int i = 0; i < m_quelle->count(); ++i)
        r << m_quelle->item(i)->text();
    return r;
}

QStringList TAbrAuswDlg::zielZeilen() const
{
    QStringList r;
    for (int i = 0; i < m_ziel->count(); ++i)
        r << m_ziel->item(i)->text();
    return r;
}

void TAbrAuswDlg::zaehlen()
{
    const auto z = Abrechnungsauswahl::zaehlen(zielZeilen());
    AnzDrucken = z.drucken;
    AnzEMail = z.email;
    AnzFax = z.fax;
    m_drucken->setText(QStringLiteral(" Drucken: ") + QString::number(AnzDrucken));
    m_email->setText(QStringLiteral(" EMail: ") + QString::number(AnzEMail));
    m_fax->setText(QStringLiteral(" Fax: ") + QString::number(AnzFax));
}

void TAbrAuswDlg::SetButtons()
{
    const bool quelleVoll = m_quelle->count() > 0;
    const bool zielVoll = m_ziel->count() > 0;
    m_include->setEnabled(quelleVoll);
    m_incAll->setEnabled(quelleVoll);
    m_exclude->setEnabled(zielVoll);
    m_exAll->setEnabled(zielVoll);
}

void TAbrAuswDlg::MoveSelected(QListWidget* von, QListWidget* nach, bool alle)
{
    int erste = -1;
    for (int i = 0; i < von->count(); ++i)
        if (alle || von->item(i)->isSelected()) {
            erste = i;
            break;
        }
    for (int i = 0; i < von->count();) {
        if (alle || von->item(i)->isSelected())
            nach->addItem(von->takeItem(i));
        else
            ++i;
    }
    von->setFocus();
    if (von->count() > 0)
        von->setCurrentRow(erste >= 0 && erste < von->count() ? erste : von->count() - 1);
    SetButtons();
    zaehlen();
}

void TAbrAuswDlg::IncludeBtnClick()
{
    MoveSelected(m_quelle, m_ziel, false);
}
void TAbrAuswDlg::IncAllBtnClick()
{
    MoveSelected(m_quelle, m_ziel, true);
}
void TAbrAuswDlg::ExcludeBtnClick()
{
    MoveSelected(m_ziel, m_quelle, false);
}
void TAbrAuswDlg::ExAllBtnClick()
{
    MoveSelected(m_ziel, m_quelle, true);
}

void TAbrAuswDlg::kostenartGewaehlt()
{
    if (!ListenBereit)
        return;
    const QDate von = kostenart() == 3 ? HKVon : BKVon;
    const QDate bis = kostenart() == 3 ? HKBis : BKBis;
    if (von == AbrVon && bis == AbrBis)
        return;
    AbrVon = von;
    AbrBis = bis;
    m_problemeZeit->setText(datum(AbrVon) + QStringLiteral(" bis ") + datum(AbrBis));
    FillPersonLists();
}

void TAbrAuswDlg::NullCheckBoxClick()
{
    m_gesSum->setEnabled(m_null->isChecked());
    if (m_null->isChecked())
        m_nullWG->setChecked(false);
}

void TAbrAuswDlg::cbNullWGKostenClick()
{
    if (m_nullWG->isChecked()) {
        m_null->setChecked(false);
        m_gesSum->setEnabled(false);
    }
}

void TAbrAuswDlg::EigBewCheckBoxClick()
{
    if (m_eigBew->isChecked()) {
        m_rechNrLabel->setText(QStringLiteral("Letzte R.-Nr. der Eig. s. Wohnung-Stammdaten-Eigentümer-Zahlungen"));
        return;
    }
    const int nr = m_db.scalar(QStringLiteral("select RECHNR from objekte where ONR=:IONR"), {{QStringLiteral("IONR"), m_onr}}).toInt();
    m_rechNrLabel->setText(QStringLiteral("Letzte Rechnungs.-Nr.: ") + QString::number(nr) + QStringLiteral("  (siehe Register Verwaltung-Haus-Daten-Verwalter)"));
}

void TAbrAuswDlg::dxBarLargeButtonHinweis35aClick()
{
    MsgDlg(QStringLiteral("HINWEIS: Wenn Sie die Bescheinigung lt. §35a EStg. für Bewohner ausdrucken wollen (für die Wohnungen, deren Eigentümer "
                          "nicht Eigennutzer ist), müssen Sie zuerst die Nebenkostenabrechnung für Bewohner durchführen und die Bescheinigung "
                          "für die Bewohner erstellen. Erst dann sollte die WEG-Abrechnung durchgeführt und die Bescheinigung für die "
                          "Eigentümer erstellt werden."),
           MsgKind::Information);
}

void TAbrAuswDlg::OKBtnClick()
{
    if (m_ziel->count() == 0) {
        TaskMsgDlg(QStringLiteral("Drucken der Abrechnung nicht möglich."),
                   QStringLiteral("Es sind keine Bewohner/Eigentümer zum Drucken einer Abrechnung ausgewählt."), TaskOK, MsgKind::Information);
        return;
    }
    if (!m_problemListe.isEmpty()) {
        const int a = TaskMsgDlg(QStringLiteral("Es wurden Lücken im Abrechnungszeitraum gefunden. Möchten Sie dennoch mit der Abrechnung fortfahren?"),
                                 QStringLiteral("Die Lücken im Abrechnungszeitraum können Fehler bei der Umlage verursachen. Sie können die "
                                                "Fehler im Register \"Probleme\" beheben."),
                                 TaskYes | TaskNo, MsgKind::Confirmation);
        if (a != mrYes) {
            m_seiten->setCurrentIndex(5);
            return;
        }
    }
    accept();
}

void TAbrAuswDlg::BtnCancelClick()
{
    reject();
}

void TAbrAuswDlg::done(int r)
{
    if (m_gezeigt)
        FormClose();
    QDialog::done(r);
}

void TAbrAuswDlg::FormClose()
{
    if (TexteGeaendert) {
        QString sql = QStringLiteral("update objekte set ");
        SqlParams p{{QStringLiteral("IONR"), m_onr}};
        for (int i = 0; i < 8; ++i) {
            sql += (i ? QStringLiteral(", ") : QString()) + QString::fromLatin1(kTextSpalten[i]) + QStringLiteral("=:T") + QString::number(i);
            p.insert(QStringLiteral("T") + QString::number(i), m_texte[i]->toPlainText());
        }
        UnitOfWork uow(m_db);
        m_db.execute(sql + QStringLiteral(" where ONR=:IONR"), p);
        uow.commit();
        TexteGeaendert = false;
    }
    IniFile ini(TVars::DomvIniFileName());
    const QString hausNr = QString::number(m_onr);
    auto schreiben = [&](QCheckBox* c, const QString& key) {
        if (sichtbar(c))
            ini.writeBool(kSektion, key, c->isChecked());
    };
    schreiben(m_hdBescheinigung, QStringLiteral("HDBESCHEINIGUNG"));
    schreiben(m_ust, QStringLiteral("WEGUST"));
    if (sichtbar(m_gn))
        ini.writeBool(kSektion, QStringLiteral("OPGN"), m_gn->isChecked());
    schreiben(m_umlZuerst, QStringLiteral("UMLZUERST"));
    schreiben(m_eigBew, QStringLiteral("EIGMITBEW") + hausNr);
    schreiben(m_rechNr, QStringLiteral("RECHNR"));
    schreiben(m_hgbvz, QStringLiteral("HGBVZADD"));
    schreiben(m_banken, QStringLiteral("WEGBANKEN"));
    ini.writeInteger(kSektion, QStringLiteral("EMAILFAXDRUCK"), m_sendenAn->currentIndex());
    if (m_seiten->isTabVisible(6)) {
        ini.writeBool(kSektion, hausNr + QStringLiteral("_BGH_HEIZ"), m_bghHeiz->isChecked());
        const QStringList zeilen = m_bghText->toPlainText().split(u'\n');
        for (int i = 0; i < zeilen.size(); ++i)
            ini.writeString(kSektion, hausNr + QStringLiteral("_BGH_HEIZ_TEXT") + QString::number(i), zeilen[i]);
        ini.writeInteger(kSektion, hausNr + QStringLiteral("_BGH_HEIZ_TEXT_ANZ"), int(zeilen.size()));
    }
}

void TAbrAuswDlg::SaveRunOptions()
{
    IniFile ini(TVars::DomvIniFileName());
    const QString hausNr = QString::number(m_onr);
    ini.writeString(kSektion, QStringLiteral("ORT"), m_ort->text());
    ini.writeInteger(kSektion, QStringLiteral("BKHK") + hausNr, kostenart());
    ini.writeInteger(kSektion, QStringLiteral("ISTVZ") + hausNr, !sichtbar(m_vzGruppe) || m_istVZ->isChecked() ? 1 : m_istSollVZ->isChecked() ? 2 : 3);
    for (int i = 0; i < 4; ++i)
        if (m_runden[i]->isChecked())
            ini.writeInteger(kSektion, QStringLiteral("RUNDEN"), i + 1);
    ini.writeBool(kSektion, QStringLiteral("NULLW"), m_null->isChecked());
    ini.writeBool(kSektion, QStringLiteral("NULLW2"), m_nullWG->isChecked());
    ini.writeBool(kSektion, QStringLiteral("HAUSSUMN"), m_gesSum->isChecked());
    ini.writeBool(kSektion, QStringLiteral("NEUVZ"), m_neuVZ->isChecked());
}

void TAbrAuswDlg::SaveAbrAuswOptions()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kAbrechnung, QStringLiteral("VZ-ART"), m_istVZ->isChecked() ? 1 : m_istSollVZ->isChecked() ? 2 : 3);
    ini.writeBool(kAbrechnung, QStringLiteral("Nullwerte"), m_null->isChecked());
}

int TAbrAuswDlg::problemZeile() const
{
    const int i = m_probleme->currentRow();
    if (i < 0 || i >= m_problemListe.size() || !m_probleme->currentItem() || !m_probleme->currentItem()->isSelected()) {
        TaskMsgDlg(QStringLiteral("Keinen Eintrag gewählt."), QStringLiteral("Um diese Funktion auszuführen müssen Sie einen Eintrag in der Liste auswählen."),
                   TaskOK, MsgKind::Information);
        return -1;
    }
    return i;
}

void TAbrAuswDlg::nachKorrektur()
{
    FillPersonLists();
    if (m_problemListe.isEmpty())
        m_seiten->setCurrentIndex(0);
}

void TAbrAuswDlg::ZeitraumEdMenuItemClick()
{
    const int i = problemZeile();
    if (i < 0)
        return;
    const auto& pr = m_problemListe[i];
    const int knr = Abrechnungsauswahl::kontoDerZeile(pr.personText);
    // The stored period, not the one clipped for this run: saving an unchanged
    // dialog then changes nothing, and an open move-out stays open.
    const auto [von, bis] = Abrechnungsauswahl::gespeicherterZeitraum(m_db, m_onr, knr);
    TEinAusZeitDlg dlg(this);
    dlg.setzen(von, bis, pr.zeile);
    const bool ok = zeitraumDialog ? zeitraumDialog(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return;
    Abrechnungsauswahl::zeitraumSpeichern(m_db, m_onr, knr, dlg.von(), dlg.bis());
    nachKorrektur();
}

void TAbrAuswDlg::VergessenMenuItemClick()
{
    const int i = problemZeile();
    if (i < 0)
        return;
    const Abrechnungsauswahl::Problem pr = m_problemListe[i];
    const int knr = Abrechnungsauswahl::kontoDerZeile(pr.personText);
    const QString rolle = knr > 199999 ? QStringLiteral("Eigentümer") : QStringLiteral("Bewohner");
    const QString anweisung = QStringLiteral("Vergessenen ") + rolle + QStringLiteral("wechsel einfügen.");
    const QDate ende = m_db.scalar(QStringLiteral("select IHRABRBIS from konten where ONR=:IONR and KNR=:KNR"),
                                   {{QStringLiteral("IONR"), m_onr}, {QStringLiteral("KNR"), knr}})
                           .toDate();
    if (knr % 100 == 0 && ende.isValid() && ende < AbrBis) {
        TaskMsgDlg(anweisung,
                   pr.personText + QStringLiteral("\r\rIst ein aktueller ") + rolle + QStringLiteral("! Um das Problem zu beheben:\r\r")
                       + QStringLiteral("Gehen Sie in den Register Verwaltung - Wohnung - Daten. Führen Sie einen ") + rolle
                       + QStringLiteral("wechsel am ") + datum(ende) + QStringLiteral(" durch!"),
                   TaskOK, MsgKind::Information);
        return;
    }
    if (TaskMsgDlg(anweisung,
                   QStringLiteral("Fügt einen ") + rolle + QStringLiteral("wechsel für den Zeitraum \r\r") + datum(pr.von) + QStringLiteral(" - ")
                       + datum(pr.bis) + QStringLiteral("\rein."),
                   TaskYes | TaskNo, MsgKind::Confirmation)
        != mrYes)
        return;
    QString text;
    try {
        text = CreateVacancyAccounts(m_db, m_onr, knr, pr.von, pr.bis);
    } catch (const DbError& e) {
        if (e.message() != kMsgKeineFreieKontonummer)
            throw;
        MsgDlg(e.message(), MsgKind::Information);
        return;
    }
    TaskMsgDlg(QStringLiteral("Vergessenen ") + rolle + QStringLiteral("wechsel als Leerstand eingefügt."),
               QStringLiteral("Haus ") + QStringLiteral("%1").arg(m_onr, 3, 10, QLatin1Char('0')) + u' ' + text + QStringLiteral(" Leerstand ")
                   + datum(pr.von) + QStringLiteral(" - ") + datum(pr.bis)
                   + QStringLiteral("\r\rWichtiger Hinweis: Wenn es sich nicht um einen Leerstand handelt, geben Sie die Daten im Register "
                                    "Verwaltung - Wohnung - Ausgezogener ")
                   + rolle + QStringLiteral(" nachträglich ein!"),
               TaskOK, MsgKind::Information);
    nachKorrektur();
}

bool TAbrAuswDlg::RunSettlement()
{
    if (Vars->AbrAuswArt == 60)
        return HDBescheinigungslauf();
    if (exec() != QDialog::Accepted)
        return false;
    const int art = Vars->AbrAuswArt;
    if (art == 10) {
        HeizkostenlaufVorbereiten();
        return true;
    }
    if (art == 11)
        return true;
    if (art < 1 || art > 5) {
        MsgDlg(funktionNichtVerfuegbarText(windowTitle()), MsgKind::Information);
        return false;
    }
    Fensterteile::ausfuehren(this, [this] { AbrechnungAusfuehren(); });
    return false;
}

void TAbrAuswDlg::HeizkostenlaufVorbereiten()
{
    QList<int> konten;
    for (const QString& zeile : zielZeilen())
        konten << TVars::KNRStrToDigits(zeile.left(8)).toInt();
    // One unit of work: a failure leaves the house's last results and marks as they were.
    UnitOfWork uow(m_db);
    const SqlParams haus{{QStringLiteral("IONR"), m_onr}};
    m_db.execute(QStringLiteral("delete from nkmaster where ONR=:IONR"), haus);
    m_db.execute(QStringLiteral("delete from nkdetail where ONR=:IONR"), haus);
    m_db.execute(QStringLiteral("delete from abranteile where ONR=:IONR"), haus);
    PersonenArt = m_objektArt == 1 ? 8 : 7;
    Abrechnungsdurchlauf::MarkSelected(m_db, m_onr, konten, PersonenArt, 10);
    LaufNr = int(m_db.genId(QStringLiteral("DOMV_GEN")));
    Personenanteile(m_db, *Vars).RecalcPersonShares(LaufNr, PersonenArt, AbrVon, AbrBis);
    uow.commit();
}

bool TAbrAuswDlg::AbrechnungAusfuehren()
{
    const int art = Vars->AbrAuswArt;
    const bool wipl = art == 4 || art == 5;
    if (wipl) {
        const QString hindernis = Abrechnungsdurchlauf::WirtschaftsplanHindernis(m_db, m_onr);
        if (!hindernis.isEmpty()) {
            MsgDlg(hindernis, MsgKind::Warning);
            return false;
        }
    }
    // The advances of the period; the reserve check books its difference and the run
    // goes on, or the run stops at the user's word and says so.
    IstVorauszahlungen vz(m_db, *Vars);
    THinweisRLDlg hinweis(this);
    vz.pruefDialog = [&hinweis](const IstVorauszahlungen::Pruefung& p) { return hinweis.Check(p); };
    vz.oeffnen();
    if (!vz.LoadIstVorauszahlungen(m_istVZ->isChecked(), AbrVon, AbrBis)) {
        MsgDlg(IstVorauszahlungen::abbruchText(vz.letztePruefung()), MsgKind::Information);
        return false;
    }
    SaveAbrAuswOptions();

    Abrechnungslauf lauf;
    lauf.vorauszahlungenUebernehmen(vz.summen());
    Abrechnungsberechnung::Parameter p;
    {
        Query q(m_db, QStringLiteral("select ART, OSTRASSE, OPLZORT from OBJEKTE where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), m_onr);
        q.exec();
        if (q.next()) {
            ObjektArt = q.value(0).toString().trimmed();
            ObjektText = ObjektArt + QStringLiteral(" ") + q.value(1).toString().trimmed() + QStringLiteral(", ") + q.value(2).toString().trimmed();
        }
    }
    p.ObjektText = ObjektText;
    p.BankText1 = Abrechnungsdurchlauf::BankText(m_db, LevBankNr);
    p.BankText2 = Abrechnungsdurchlauf::BankText(m_db, LevBankNr2);
    p.ZahlweiseMonate = Abrechnungsdurchlauf::ZahlweiseMonate(m_db, m_onr);

    // Key totals over the persons of the period, then the fixed amounts: "&Abbruch"
    // there leaves the last run's results as they are.
    Vars->LoadUmlageschluessel(m_onr, false, m_db);
    Vars->LoadHeizKeys(m_onr, m_db);
    if (Main_DM)
        Main_DM->SumShares(m_onr, wipl ? AltBis : AbrBis);
    {
        TFestBEdDlg fest(m_db, *Vars, this);
        if (!fest.Prepare(PersonenArt, AbrVon, AbrBis)) {
            SaveRunOptions();
            return false;
        }
    }
    QStringList hinweise;
    {
        // The hourglass while the run computes, the normal cursor again however it ends.
        struct Sanduhr {
            Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~Sanduhr() { QApplication::restoreOverrideCursor(); }
        } sanduhr;

        QList<int> konten;
        for (const QString& zeile : zielZeilen())
            konten << TVars::KNRStrToDigits(zeile.left(8)).toInt();
        // From clearing the work tables to the last result one unit of work: a failure
        // leaves the last run's results.
        UnitOfWork uow(m_db);
        Abrechnungstabellen(m_db).vorDemLaufLeeren(m_onr, AbrVon, AbrBis, art);
        Abrechnungsdurchlauf::MarkSelected(m_db, m_onr, konten, PersonenArt, art);
        const int laufNr = int(m_db.genId(QStringLiteral("DOMV_GEN")));
        Personenanteile(m_db, *Vars).RecalcPersonShares(laufNr, PersonenArt, wipl ? AltVon : AbrVon, wipl ? AltBis : AbrBis);

        p.PersonenArt = PersonenArt;
        p.KostenArt = Abrechnungsdurchlauf::Kostenart(art, kostenart());
        const int schritte[4] = {10, 5, 1, 0};
        for (int i = 0; i < 4; ++i)
            if (m_runden[i]->isChecked())
                p.Runden = schritte[i];
        auto an = [](QCheckBox* c) { return sichtbar(c) && c->isChecked(); };
        p.NullwerteUnterdruecken = m_null->isChecked();
        p.NullPositionenUnterdruecken = m_nullWG->isChecked();
        p.IstVZ = m_istVZ->isChecked();
        p.HGBVZAddieren = an(m_hgbvz);
        p.UstAusweisen = an(m_ust);
        p.OPGNVerrechnen = false; // the option is never offered
        p.AbrVon = AbrVon;
        p.AbrBis = AbrBis;
        p.Ort = m_ort->text().trimmed();
        p.Datum = DateProc::StrToDate(m_heute->text().trimmed());
        if (!p.Datum.isValid())
            p.Datum = QDate::currentDate();
        auto zeilen = [this](int i) { return m_texte[i]->toPlainText().split(u'\n'); };
        p.BEinl = zeilen(0);
        p.BNachz = zeilen(1);
        p.BGuth = zeilen(2);
        p.EEinl = zeilen(3);
        p.ENachz = zeilen(4);
        p.EGuth = zeilen(5);
        p.WEinl = zeilen(6);
        p.WEnde = zeilen(7);
        p.EigBew = an(m_eigBew);
        p.RechNr = an(m_rechNr);
        p.AltBis = AltBis;
        p.WiplSpitze = WiplSpitze == QStringLiteral("J");
        p.RueckwirkendMonate = RueckwirkendMonate;
        p.UmlageKontenZuerst = an(m_umlZuerst);

        if (p.RechNr) {
            // The invoice numbers go on from the house's last one.
            Query q(m_db, QStringLiteral("select RECHNR, RECHNRSTR from OBJEKTE where ONR=:IONR"));
            q.bind(QStringLiteral("IONR"), m_onr);
            q.exec();
            if (q.next()) {
                Vars->RechNr = q.value(0).toInt();
                Vars->RechNrStr = q.value(1).toString().trimmed();
            }
        }
        if (!Main_DM)
            throw std::logic_error("the settlement needs the main data module");
        Abrechnungsberechnung berechnung(m_db, *Vars, *Main_DM, lauf, vz);
        berechnung.AbrechnungDurchfuehren(p);
        uow.commit();
        hinweise = berechnung.hinweise();
    }
    vz.schliessen();
    if (sichtbar(m_rechNr) && m_rechNr->isChecked())
        RechnungsnummerUebernehmen();
    SaveRunOptions();
    if (!hinweise.isEmpty())
        MsgDlg(hinweise.join(QStringLiteral("\r\r")), MsgKind::Information);
    m_atUstBK = lauf.ATUstBKGewerblich;
    m_atUstHK = lauf.ATUstHKGewerblich;
    AbrechnungDrucken(art);
    if (art <= 3 && sichtbar(m_hdBescheinigung) && m_hdBescheinigung->isChecked())
        PrintHDCertificates();
    return true;
}

void TAbrAuswDlg::AbrechnungDrucken(int art)
{
    using Seite = Abrechnungsdruck::Optionen::Seite;
    for (const QString& typ : Abrechnungsdurchlauf::Berichtstypen(art, m_objektArt)) {
        Seite seite = Seite::Alle;
        if (art == 2 && typ == QLatin1String("TBewAbrPr")) {
            if (TaskMsgDlg(QStringLiteral("Wollen Sie jetzt die Abrechnung für die Bewohner erstellen?"), QString(), TaskYes | TaskNo,
                           MsgKind::Confirmation)
                != mrYes)
                continue;
            seite = Seite::Bewohner;
        } else if (art == 2) {
            seite = Seite::Eigentuemer;
        }
        if (Abrechnungsdruck::gebauteTypen().contains(typ))
            ShowSendDialog(typ, seite);
        else
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken der Abrechnung (") + typ + QStringLiteral(")")), MsgKind::Information);
    }
}

Abrechnungsdruck::Optionen TAbrAuswDlg::DruckOptionen() const
{
    Abrechnungsdruck::Optionen o;
    o.onr = m_onr;
    o.art = Vars->AbrAuswArt;
    o.objektArt = m_objektArt;
    o.kostenArt = Abrechnungsdurchlauf::Kostenart(o.art, kostenart());
    o.istVZ = m_istVZ->isChecked();
    o.nichtRunden = m_runden[3]->isChecked();
    o.nullwerteUnterdruecken = m_null->isChecked();
    o.gesamtsummeHaus = m_gesSum->isChecked();
    o.neueVZAusweisen = m_neuVZ->isChecked();
    o.imAuftragEig = sichtbar(m_eigBew) && m_eigBew->isChecked();
    o.bankkontenAnzeigen = sichtbar(m_banken) && m_banken->isChecked();
    o.bghSeite = m_bghHeiz->parentWidget() && sichtbar(m_bghHeiz->parentWidget());
    o.bghAn = m_bghHeiz->isChecked();
    o.bghText = m_bghText->toPlainText().split(u'\n');
    o.umlageKontenZuerst = sichtbar(m_umlZuerst) && m_umlZuerst->isChecked();
    o.zahlweiseMonate = Abrechnungsdurchlauf::ZahlweiseMonate(m_db, m_onr);
    o.wiplSpitze = WiplSpitze == QLatin1String("J");
    o.widatenAlt = m_db.scalar(QStringLiteral("select WIDATENALT from OBJEKTE where ONR=:IONR"), {{QStringLiteral("IONR"), m_onr}}).toString().trimmed()
                   == QLatin1String("J");
    o.objektArtText = ObjektArt;
    o.bankText1 = Abrechnungsdurchlauf::BankText(m_db, LevBankNr);
    o.bankText2 = Abrechnungsdurchlauf::BankText(m_db, LevBankNr2);
    o.land = Land;
    o.sepa = SEPAFormat;
    o.nachkommastellen = Vars->AbrNachkommastellen;
    if (!Vars->Geldsymbol.isEmpty())
        o.geldsymbol = Vars->Geldsymbol;
    o.atUstBK = m_atUstBK;
    o.atUstHK = m_atUstHK;
    if (o.art == 200) {
        // The certificates print as their base kind with the household-services lines.
        o.art = m_hdAbrArt;
        o.hdRegel = m_hdRegel;
        o.hdFuerBewohner = m_hdFuerBewohner;
    }
    if (Main_DM) {
        const QDate stichtag = AltBis;
        o.altesHausgeld = [stichtag](int onr, int knr) {
            TMain_DM::VZArray betraege{};
            TMain_DM::VZDatumArray daten{};
            Main_DM->GetVZAmounts(onr, knr, betraege, daten, stichtag);
            return betraege[0];
        };
    }
    return o;
}

void TAbrAuswDlg::ShowSendDialog(const QString& typ, Abrechnungsdruck::Optionen::Seite seite)
{
    m_seite = seite;
    EMailFaxDruckenZeigen(typ);
    m_seite = Abrechnungsdruck::Optionen::Seite::Alle;
}

void TAbrAuswDlg::EMailFaxDruckenZeigen(const QString& typ)
{
    if (!berichtsDatenbank().isConnected()) {
        // Without the report database there is no layout to print or send.
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken der Abrechnung (") + typ + QStringLiteral(")")), MsgKind::Information);
        return;
    }
    if (!m_sendeDialog)
        m_sendeDialog = new TAbrEMailFaxDruckenDlg(*this, m_db, this);
    TAbrEMailFaxDruckenDlg& d = *m_sendeDialog;
    d.HausLabel = QStringLiteral("Haus ") + (Vars ? Vars->AktHausText : QString());
    d.NKLabel = AbrTitel;
    d.Berichtstyp = typ;
    const auto z = Abrechnungsauswahl::zaehlen(seitenZeilen());
    d.AnzDrucken = z.drucken;
    d.AnzEMail = z.email;
    d.AnzFax = z.fax;
    m_letzteAusgabe = {};
    if (sendeDialogAusfuehren)
        sendeDialogAusfuehren(d);
    else
        d.exec();
}

QStringList TAbrAuswDlg::seitenZeilen() const
{
    // The lines of the side being sent: an owners' layout does not go to tenants.
    using Seite = Abrechnungsdruck::Optionen::Seite;
    QStringList r;
    for (const QString& z : zielZeilen()) {
        const int knr = Abrechnungsauswahl::kontoDerZeile(z);
        if ((m_seite == Seite::Eigentuemer && knr < 200000) || (m_seite == Seite::Bewohner && knr >= 200000))
            continue;
        r << z;
    }
    return r;
}

Database& TAbrAuswDlg::berichtsDatenbank() const
{
    return Main_DM ? Main_DM->berichte() : m_db;
}

report::ReportBinder TAbrAuswDlg::druckBinder(int knr) const
{
    Abrechnungsdruck::Optionen o = DruckOptionen();
    o.seite = m_seite;
    o.knr = knr;
    return Abrechnungsdruck(m_db, o).binder();
}

int TAbrAuswDlg::PrintSettlements(int kanal, int layoutNr, bool portal, int archiv)
{
    m_letzteAusgabe = {};
    QByteArray layout;
    if (berichtsDatenbank().isConnected() && layoutNr > 0)
        layout = report::ReportStore(berichtsDatenbank()).layoutText(layoutNr);
    if (layout.isEmpty()) {
        MsgDlg(QStringLiteral("Bitte zuerst \"Bericht auswählen\" klicken."), MsgKind::Information);
        return 0;
    }
    Abrechnungsdruck::Optionen basis = DruckOptionen();
    basis.seite = m_seite;
    auto dokument = Abrechnungsdruck::einzeln(m_db, basis, layout, report::Berichtstexte, aktuelleBerichtsumgebung());
    Abrechnungsausgabe aus(m_db, Abrechnungsausgabe::nkmasterQuelle(m_db, m_onr, dokument));
    const int art = Vars ? Vars->AbrAuswArt : 1;
    const int n = ausgeben(aus, kanal, art, portal, archiv, false);
    // The results stand on the house again (kind 2: its owners).
    m_ergebnisse.close();
    m_ergebnisse.setSelectSql(Abrechnungsausgabe::ergebnisSql(art));
    m_ergebnisse.setParam(QStringLiteral("IONR"), m_onr);
    m_ergebnisse.open();
    return n;
}

int TAbrAuswDlg::PrintHeatingSettlements(int kanal, int layoutNr, bool portal, int archiv)
{
    m_letzteAusgabe = {};
    if (!Heizkostenschnittstelle::ergebnis().verfuegbar() || !Heizkostenschnittstelle::dokument().verfuegbar())
        return 0;
    const int onr = m_onr;
    Database& db = m_db;
    Abrechnungsausgabe::Quelle q;
    q.zeile = [onr](int knr) { return Heizkostenschnittstelle::ergebnis()(onr, knr); };
    q.dokument = [onr, layoutNr](int knr) { return Heizkostenschnittstelle::dokument()(layoutNr, onr, knr); };
    // A co-owner's own settlement: the owner holding names him while it is made.
    auto frueher = std::make_shared<QMap<int, QVariant>>();
    q.vorher = [&db, onr, frueher](int knr, int eignr) {
        const SqlParams k{{QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), knr}};
        frueher->insert(knr, db.scalar(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=:IONR and KNR=:IKNR"), k));
        SqlParams p = k;
        p.insert(QStringLiteral("E"), eignr);
        db.execute(QStringLiteral("update EIGENTUEMER set EIGNR=:E where ONR=:IONR and KNR=:IKNR"), p);
    };
    q.nachher = [&db, onr, frueher](int knr, int) {
        if (!frueher->contains(knr))
            return;
        db.execute(QStringLiteral("update EIGENTUEMER set EIGNR=:E where ONR=:IONR and KNR=:IKNR"),
                   {{QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), knr}, {QStringLiteral("E"), frueher->take(knr)}});
    };
    Abrechnungsausgabe aus(m_db, q);
    return ausgeben(aus, kanal, 10, portal, archiv, true);
}

int TAbrAuswDlg::ausgeben(Abrechnungsausgabe& aus, int kanal, int art, bool portal, int archiv, bool heizkosten)
{
    const bool pdf = kanal != Abrechnungsausgabe::Druck;
    if (pdf && NachweisPfad.trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Es ist kein Nachweispfad eingerichtet. Die PDF-Dateien können nicht erstellt werden."), MsgKind::Information);
        return 0;
    }
    aus.drucken = druckAusgabe ? druckAusgabe : [](const report::ReportDocument& doc) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setDocName(doc.title);
        return doc.paint(printer);
    };
    if (uhr)
        aus.uhr = uhr;
    TLaufBForm lauf(this);
    lauf.setAbbrechenMoeglich(true);
    QString ueberschrift;
    int maximum = 0, position = 0;
    aus.fortschritt.start = [&](const QString& text, int max) {
        ueberschrift = text;
        maximum = max;
        lauf.setText(text);
        lauf.setPosition(0);
        lauf.setStep(max > 0 ? 100.0 / max : 0.0);
        lauf.show();
        QApplication::processEvents();
    };
    aus.fortschritt.status = [&](const QString& zeile) {
        lauf.setText(ueberschrift + u'\n' + zeile + QStringLiteral("\n") + QString::number(position + 1) + QStringLiteral(" von ")
                     + QString::number(maximum));
    };
    aus.fortschritt.weiter = [&] {
        ++position;
        lauf.StepIt();
        QApplication::processEvents();
    };
    aus.fortschritt.abgebrochen = [&] { return lauf.abgebrochen(); };
    aus.fortschritt.ende = [&] { lauf.hide(); };

    Abrechnungsausgabe::Auftrag a;
    a.kanal = kanal;
    a.onr = m_onr;
    a.art = art;
    a.ziel = seitenZeilen();
    a.nachweisPfad = NachweisPfad;
    a.portal = portal;
    a.archiv = archiv;
    a.abrVon = AbrVon;
    a.heizkosten = heizkosten;
    m_letzteAusgabe = aus.ausgeben(a);
    if (!m_letzteAusgabe.fehler.isEmpty())
        MsgDlg(m_letzteAusgabe.fehler, MsgKind::Error);
    return m_letzteAusgabe.anzahl;
}

void TAbrAuswDlg::FillTargetListFromNKMaster()
{
    const int art = Vars ? Vars->AbrAuswArt : 1;
    if (!m_ergebnisse.isOpen()) {
        m_ergebnisse.setSelectSql(Abrechnungsausgabe::ergebnisSql(art));
        m_ergebnisse.setParam(QStringLiteral("IONR"), m_onr);
        m_ergebnisse.open();
    }
    m_ergebnisse.fetchAll();
    QList<QVariantMap> zeilen;
    for (int i = 0; i < m_ergebnisse.recordCount(); ++i) {
        QVariantMap m;
        for (const char* f : {"KNRSTR", "KBEZ", "EMAIL", "FAX"})
            m.insert(QLatin1String(f), m_ergebnisse.value(i, QLatin1String(f)));
        zeilen << m;
    }
    m_ziel->clear();
    m_ziel->addItems(Abrechnungsausgabe::zielListeAusErgebnissen(zeilen, m_sendenAn->currentIndex()));
    zaehlen();
    if (m_ergebnisse.recordCount() > 0)
        m_ergebnisse.first();
}

void TAbrAuswDlg::Vorschau(int layoutNr, const QString& name)
{
    const QByteArray layout = report::ReportStore(berichtsDatenbank()).layoutText(layoutNr);
    std::unique_ptr<report::Report> report;
    try {
        report = report::loadReport(layout, druckBinder(), report::Berichtstexte, aktuelleBerichtsumgebung());
    } catch (const std::exception& e) {
        MsgDlg(QString::fromUtf8(e.what()), MsgKind::Error);
        return;
    }
    auto* preview = new TPreviewForm(nullptr);
    preview->layoutName = name;
    preview->show();
    if (preview->prepare(*report))
        preview->zoomToWidth();
}

bool TAbrAuswDlg::BerichtWaehlen(const QString& typ, int& layoutNr, QString& name)
{
    if (BerichtWaehlen(typ) == mrCancel || !QRDPrWasDlg)
        return false;
    layoutNr = QRDPrWasDlg->BerichtNr();
    name = QRDPrWasDlg->BerichtName();
    return true;
}

int TAbrAuswDlg::BerichtWaehlen(const QString& typ)
{
    const Abrechnungsdruck druck(m_db, DruckOptionen());
    const report::ReportBinder binder = druck.binder();
    if (berichtDialog)
        return berichtDialog(typ, binder, true);
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken der Abrechnung (") + typ + QStringLiteral(")")), MsgKind::Information);
        return mrCancel;
    }
    return QRDPrWasDlg->ExecuteAuswahl(typ, &binder, false);
}

void TAbrAuswDlg::RechnungsnummerUebernehmen()
{
    const SqlParams haus{{QStringLiteral("IONR"), m_onr}};
    if (TaskMsgDlg(QStringLiteral("Neue letzte Rechnungsnummer in die Stammdaten übernehmen?"), QString(), TaskYes | TaskNo, MsgKind::Confirmation) != mrYes) {
        // The numbers of this run are not kept: the counter is the stored one again.
        Vars->RechNr = m_db.scalar(QStringLiteral("select RECHNR from OBJEKTE where ONR=:IONR"), haus).toInt();
        return;
    }
    UnitOfWork uow(m_db);
    if (m_eigBew->isChecked())
        m_db.execute(QStringLiteral("update EIGENTUEMER set RECHNR=coalesce(RECHNR, 0)+1 where ONR=:IONR "
                                    "and KNR in (select KNR from KONTEN where ONR=:IONR and KABRECHNEN=2)"),
                     haus);
    SqlParams p = haus;
    p.insert(QStringLiteral("IR"), Vars->RechNr);
    m_db.execute(QStringLiteral("update OBJEKTE set RECHNR=:IR where ONR=:IONR"), p);
    uow.commit();
    EigBewCheckBoxClick();
}

}
