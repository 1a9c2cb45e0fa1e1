#include "specialproperty/ui/TSEVDatenDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "masterdata/ui/TBankEdDlg.h"
#include "masterdata/ui/TBankListDlg.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/TVerwListDlg.h"
#include "masterdata/ui/THausAuswDlg.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/SEVRegeln.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace domv {

namespace {

const QString kBitteAuswaehlen = QStringLiteral("Bitte auswählen...");

QString datumText(const QVariant& v)
{
    return SEVRegeln::datumText(v);
}

QDate datumLesen(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

}

TSEVDatenDlg::TSEVDatenDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_daten(db)
{
    setObjectName(QStringLiteral("SEVDatenDlg"));
    setWindowTitle(QStringLiteral("SEV - Vertragsdaten"));

    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    m_drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBitBtn"), QStringLiteral("&Drucken"));
    m_voriger = Fensterteile::barButton(bar, this, QStringLiteral("BackBitBtn"), QStringLiteral("Voriger Vertrag"));
    m_naechster = Fensterteile::barButton(bar, this, QStringLiteral("VorBitBtn"), QStringLiteral("Nächster Vertrag"));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    m_baum = new QTreeWidget(this);
    m_baum->setObjectName(QStringLiteral("TreeView1"));
    m_baum->setHeaderHidden(true);
    m_baum->setFixedWidth(190);
    auto knoten = [this](QTreeWidgetItem* eltern, const QString& text, int code) {
        auto* i = eltern ? new QTreeWidgetItem(eltern, {text}) : new QTreeWidgetItem(m_baum, {text});
        i->setData(0, Qt::UserRole, code);
        return i;
    };
    knoten(nullptr, QStringLiteral("Vertrag"), 0);
    auto* verarbeitung = knoten(nullptr, QStringLiteral("Verarbeitung (mtl.)"), 1);
    knoten(verarbeitung, QStringLiteral("Mietgutschrift"), 10);
    knoten(verarbeitung, QStringLiteral("Verwaltervergütung"), 11);
    knoten(verarbeitung, QStringLiteral("Hausgeld"), 12);
    knoten(verarbeitung, QStringLiteral("Sonderrücklage"), 13);
    knoten(nullptr, QStringLiteral("Konten"), 2);
    knoten(nullptr, QStringLiteral("Bankverbindungen"), 3);
    m_baum->expandAll();

    m_titel = new QLabel(this);
    m_titel->setObjectName(QStringLiteral("LabelAuswahl"));
    QFont f = m_titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_titel->setFont(f);
    m_titel->setStyleSheet(QStringLiteral("color: navy;"));

    m_seiten = new QStackedWidget(this);
    m_seiten->addWidget(seiteVertrag());
    m_seiten->addWidget(seiteVerarbeitung());
    m_seiten->addWidget(seiteKonten());
    m_seiten->addWidget(seiteBanken());

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_titel);
    rechts->addWidget(m_seiten, 1);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(m_baum);
    mitte->addLayout(rechts, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(mitte, 1);
    resize(900, 600);
    TVars::ApplyVistaLook(this);
    m_baum->setCurrentItem(m_baum->topLevelItem(0));
    // Enter moves on in the date fields and the choices, as everywhere in the program.
    m_von->installEventFilter(this);
    m_bis->installEventFilter(this);
    for (QComboBox* c : findChildren<QComboBox*>())
        c->installEventFilter(this);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] {
        m_daten.verwerfen();
        QDialog::reject();
    });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(472); });
    connect(m_voriger, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { blaettern(-1); }));
    connect(m_naechster, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { blaettern(1); }));
    connect(m_drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { PrintBitBtnClick(); }));
    connect(m_baum, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) { TreeView1Change(i); });
    connect(m_hausKnopf, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { HausSpeedButtonClick(); }));
    connect(m_wohnungKnopf, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WohnungSpeedButtonClick(); }));
    connect(m_eigKnopf, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { EigSpeedButtonClick(); }));
}

TSEVDatenDlg::~TSEVDatenDlg() = default;

QLineEdit* TSEVDatenDlg::zahl(QWidget* parent, const QString& objectName, const QString& feld)
{
    QLineEdit* e = Fensterteile::edit(parent, objectName, 20);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(120);
    e->setProperty("feld", feld);
    connect(e, &QLineEdit::editingFinished, this, [this, e, feld] {
        if (!m_bereit || !m_daten.vertrag.isEditing())
            return;
        const auto v = parseNumberText(e->text());
        if (e->text().trimmed().isEmpty())
            m_daten.vertrag.setValue(feld, QVariant());
        else if (v)
            m_daten.vertrag.setValue(feld, *v);
        else {
            MsgDlg(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(e->text()), MsgKind::Information);
            e->setFocus();
        }
    });
    return e;
}

QComboBox* TSEVDatenDlg::auswahl(QWidget* parent, const QString& objectName, const QStringList& eintraege, const QString& feld)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->addItems(eintraege);
    connect(c, &QComboBox::currentIndexChanged, this, [this, feld](int i) {
        if (!m_bereit || !m_daten.vertrag.isEditing())
            return;
        m_daten.vertrag.setValue(feld, i);
        sichtbarkeiten();
    });
    return c;
}

QWidget* TSEVDatenDlg::seiteVertrag()
{
    m_vertragTabs = new QTabWidget(this);
    m_vertragTabs->setObjectName(QStringLiteral("Vertrag"));
    auto* tab = new QWidget;
    auto* form = new QGridLayout(tab);
    auto zeile = [&](int r, const QString& text, QLabel*& label, QPushButton*& knopf, const QString& lName, const QString& kName) {
        label = new QLabel(tab);
        label->setObjectName(lName);
        knopf = Fensterteile::knopf(tab, kName, QStringLiteral("..."));
        form->addWidget(new QLabel(text, tab), r, 0);
        form->addWidget(label, r, 1);
        form->addWidget(knopf, r, 2);
    };
    zeile(0, QStringLiteral("Objekt:"), m_haus, m_hausKnopf, QStringLiteral("ObjLabel"), QStringLiteral("HausSpeedButton"));
    zeile(1, QStringLiteral("Wohnung:"), m_wohnung, m_wohnungKnopf, QStringLiteral("WohnungLabel"), QStringLiteral("WohnungSpeedButton"));
    zeile(2, QStringLiteral("Eigentümer:"), m_eigentuemer, m_eigKnopf, QStringLiteral("EigentuemerLabel"), QStringLiteral("EigSpeedButton"));
    m_von = Fensterteile::edit(tab, QStringLiteral("DatumVonEdit"), 10);
    m_bis = Fensterteile::edit(tab, QStringLiteral("DatumBisEdit"), 10);
    m_belegNr = zahl(tab, QStringLiteral("DBEdit14"), QStringLiteral("BELEGNR"));
    form->addWidget(new QLabel(QStringLiteral("Beginn:"), tab), 3, 0);
    form->addWidget(m_von, 3, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("Ende:"), tab), 4, 0);
    form->addWidget(m_bis, 4, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("Letzte Beleg-Nr.:"), tab), 5, 0);
    form->addWidget(m_belegNr, 5, 1, Qt::AlignLeft);
    form->setColumnStretch(1, 1);
    form->setRowStretch(6, 1);
    m_vertragTabs->addTab(tab, QStringLiteral("Vertrag"));
    for (auto [edit, feld] : {std::pair{m_von, QStringLiteral("DATUMVON")}, std::pair{m_bis, QStringLiteral("DATUMBIS")}}) {
        QLineEdit* e = edit;
        const QString fld = feld;
        connect(e, &QLineEdit::editingFinished, this, [this, e, fld] {
            if (!m_bereit || !m_daten.vertrag.isEditing())
                return;
            if (e->text().trimmed().isEmpty()) {
                m_daten.vertrag.setValue(fld, QVariant());
                return;
            }
            const QDate d = datumLesen(e->text());
            if (!d.isValid()) {
                MsgDlg(QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJJJ\" ein."), MsgKind::Information);
                e->setFocus();
                return;
            }
            if (d < QDate(1882, 1, 2) || d > QDate(2100, 1, 2)) {
                MsgDlg(QStringLiteral("Das Datum ") + e->text() + QStringLiteral(" ist kein gültiges Datum. Bitte ein gültiges Datum eingeben."),
                       MsgKind::Information);
                e->setFocus();
                return;
            }
            m_daten.vertrag.setValue(fld, d);
        });
    }

    auto* texte = new QWidget;
    auto* tl = new QVBoxLayout(texte);
    m_textVor = new QPlainTextEdit(texte);
    m_textVor->setObjectName(QStringLiteral("DBMemo1"));
    m_textNach = new QPlainTextEdit(texte);
    m_textNach->setObjectName(QStringLiteral("DBMemo2"));
    tl->addWidget(m_textVor);
    tl->addWidget(m_textNach);
    m_vertragTabs->addTab(texte, QStringLiteral("Abrechnungstexte"));
    connect(m_textVor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_bereit && m_daten.vertrag.isEditing())
            m_daten.vertrag.setValue(QStringLiteral("ABRTEXTVOR"), m_textVor->toPlainText());
    });
    connect(m_textNach, &QPlainTextEdit::textChanged, this, [this] {
        if (m_bereit && m_daten.vertrag.isEditing())
            m_daten.vertrag.setValue(QStringLiteral("ABRTEXTNACH"), m_textNach->toPlainText());
    });
    return m_vertragTabs;
}

QWidget* TSEVDatenDlg::seiteVerarbeitung()
{
    m_verarbeitungTabs = new QTabWidget(this);
    m_verarbeitungTabs->setObjectName(QStringLiteral("Verarbeitung"));
    auto standardKnopf = [this](QWidget* tab, QBoxLayout* l, int n) {
        auto* k = Fensterteile::knopf(tab, QStringLiteral("BitBtnStandard%1").arg(n), QStringLiteral("Als Standard speichern"));
        connect(k, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BitBtnStandard5Click(); }));
        l->addWidget(k, 0, Qt::AlignLeft);
    };
    auto boxen = [this](QWidget* tab, std::array<QCheckBox*, 8>& boxes, const QString& name, const QString& titel, const QString& feld) {
        auto* panel = new QWidget(tab);
        auto* pl = new QVBoxLayout(panel);
        pl->addWidget(new QLabel(titel, panel));
        for (int i = 0; i < 8; ++i) {
            boxes[size_t(i)] = new QCheckBox(panel);
            boxes[size_t(i)]->setObjectName(name.arg(i + 1));
            pl->addWidget(boxes[size_t(i)]);
            connect(boxes[size_t(i)], &QCheckBox::toggled, this, [this, &boxes, feld] {
                if (!m_bereit || !m_daten.vertrag.isEditing())
                    return;
                int maske = 0;
                for (int b = 0; b < 8; ++b)
                    if (boxes[size_t(b)]->isChecked())
                        maske |= 1 << b;
                m_daten.vertrag.setValue(feld, maske);
            });
        }
        return panel;
    };

    // Mietgutschrift
    auto* miete = new QWidget;
    auto* ml = new QVBoxLayout(miete);
    m_miete = auswahl(miete, QStringLiteral("MietgutschriftCBox"),
                      {QStringLiteral("Ist-Miete (bezahlte Miete)"), QStringLiteral("Soll-Miete (sollgestellte Miete)"),
                       QStringLiteral("Festbetrag"), QStringLiteral("Keine Verarbeitung")},
                      QStringLiteral("MIETBERECHNUNG"));
    ml->addWidget(m_miete);
    m_mietFest = zahl(miete, QStringLiteral("MietFestbetragDBEdit"), QStringLiteral("MIETFESTBETRAG"));
    ml->addWidget(m_mietFest);
    m_vzPanel = boxen(miete, m_vz, QStringLiteral("VZ%1CheckBox"),
                      QStringLiteral("Mietgutschrift berechnen aus folgenden Zahlungsarten des Mieters:"), QStringLiteral("MIETVZARTEN"));
    ml->addWidget(m_vzPanel);
    m_garantie = auswahl(miete, QStringLiteral("GarantieMieteCBox"),
                         {QStringLiteral("Keine Garantiemiete"), QStringLiteral("Garantiemiete"), QStringLiteral("Mindestmietgarantie")},
                         QStringLiteral("MIETGARANTIEART"));
    ml->addWidget(m_garantie);
    m_garantiePanel = new QWidget(miete);
    auto* gp = new QHBoxLayout(m_garantiePanel);
    gp->addWidget(new QLabel(QStringLiteral("Garantiemiete:"), m_garantiePanel));
    m_mieteQm = zahl(m_garantiePanel, QStringLiteral("DBEdit1"), QStringLiteral("MIETEQM"));
    gp->addWidget(m_mieteQm);
    m_geldQm = new QLabel(m_garantiePanel);
    m_geldQm->setObjectName(QStringLiteral("GeldLabel"));
    gp->addWidget(m_geldQm);
    auto* label18 = new QLabel(QStringLiteral("Fläche holen aus:"), m_garantiePanel);
    label18->setObjectName(QStringLiteral("Label18"));
    gp->addWidget(label18);
    m_uschl = auswahl(m_garantiePanel, QStringLiteral("UschlCBox"), {}, QStringLiteral("USCHLQM"));
    gp->addWidget(m_uschl, 1);
    ml->addWidget(m_garantiePanel);
    m_garantiegeberZeile = new QWidget(miete);
    auto* gg = new QHBoxLayout(m_garantiegeberZeile);
    gg->addWidget(new QLabel(QStringLiteral("Garantiegeber:"), m_garantiegeberZeile));
    m_garantiegeber = new QLabel(m_garantiegeberZeile);
    m_garantiegeber->setObjectName(QStringLiteral("LabelGarantiegeber"));
    gg->addWidget(m_garantiegeber, 1);
    auto* ggKnopf = Fensterteile::knopf(m_garantiegeberZeile, QStringLiteral("SpeedButtonGarantiegeber"), QStringLiteral("..."));
    gg->addWidget(ggKnopf);
    connect(ggKnopf, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { SpeedButtonGarantiegeberClick(); }));
    ml->addWidget(m_garantiegeberZeile);
    standardKnopf(miete, ml, 1);
    ml->addStretch(1);
    m_verarbeitungTabs->addTab(miete, QStringLiteral("Mietgutschrift"));

    // Verwaltervergütung
    auto* verw = new QWidget;
    auto* vl = new QVBoxLayout(verw);
    m_verw = auswahl(verw, QStringLiteral("VerwBerechnungCBox"),
                     {QStringLiteral("Prozent der Soll-Miete (sollgestellte Miete)"), QStringLiteral("Prozent der Ist-Miete (bezahlte Miete)"),
                      QStringLiteral("Festbetrag")},
                     QStringLiteral("VERWPROZART"));
    vl->addWidget(m_verw);
    auto prozentPanel = [this](QWidget* p, const QStringList& namen, const QStringList& felder) {
        auto* w = new QWidget(p);
        auto* l = new QHBoxLayout(w);
        const QStringList texte = {QStringLiteral("Prozent:"), QStringLiteral("Mindestbetrag:"), QStringLiteral("Höchstbetrag:")};
        for (int i = 0; i < 3; ++i) {
            l->addWidget(new QLabel(texte[i], w));
            l->addWidget(zahl(w, namen[i], felder[i]));
        }
        l->addStretch(1);
        return w;
    };
    auto festPanel = [this](QWidget* p, const QString& name, const QString& feld) {
        auto* w = new QWidget(p);
        auto* l = new QHBoxLayout(w);
        l->addWidget(new QLabel(QStringLiteral("Festbetrag:"), w));
        l->addWidget(zahl(w, name, feld));
        l->addStretch(1);
        return w;
    };
    m_verwProzent = prozentPanel(verw, {QStringLiteral("DBEdit2"), QStringLiteral("DBEdit4"), QStringLiteral("DBEdit5")},
                                 {QStringLiteral("VERWPROZDERMETE"), QStringLiteral("VERWPROZMINBETRAG"), QStringLiteral("VERWPROZMAXBETRAG")});
    m_verwFest = festPanel(verw, QStringLiteral("DBEdit3"), QStringLiteral("VERWFESTBETRAG"));
    vl->addWidget(m_verwProzent);
    vl->addWidget(m_verwFest);
    m_verwLs = auswahl(verw, QStringLiteral("VerwBerechnungLeerstandCBox"),
                       {QStringLiteral("Prozent der Sollmiete (lt. Stammdaten Bewohner)"), QStringLiteral("Festbetrag")},
                       QStringLiteral("VERWPROZARTLS"));
    vl->addWidget(m_verwLs);
    m_verwLsProzent = prozentPanel(verw, {QStringLiteral("DBEdit6"), QStringLiteral("DBEdit8"), QStringLiteral("DBEdit9")},
                                   {QStringLiteral("VERWPROZMIETELS"), QStringLiteral("VERWPROZMINLS"), QStringLiteral("VERWPROZMAXLS")});
    m_verwLsFest = festPanel(verw, QStringLiteral("DBEdit7"), QStringLiteral("VERWFESTBETRAGLS"));
    vl->addWidget(m_verwLsProzent);
    vl->addWidget(m_verwLsFest);
    auto* mw = new QHBoxLayout;
    m_mwst = new QCheckBox(QStringLiteral(" MwSt. auf Verwaltervergütung berechnen"), verw);
    m_mwst->setObjectName(QStringLiteral("MwstCheckBox"));
    m_mwstSatz = new QComboBox(verw);
    m_mwstSatz->setObjectName(QStringLiteral("MwstCBox"));
    for (int i = 1; i <= 8; ++i)
        m_mwstSatz->addItem(QString::number(Vars ? Vars->MwStSatz[i] * 100 : 0, 'f', 2).replace(u'.', u','));
    mw->addWidget(m_mwst);
    mw->addWidget(m_mwstSatz);
    mw->addStretch(1);
    vl->addLayout(mw);
    auto mwstSchreiben = [this] {
        if (m_bereit && m_daten.vertrag.isEditing())
            m_daten.vertrag.setValue(QStringLiteral("VERWMWSTSATZ"), m_mwst->isChecked() ? m_mwstSatz->currentIndex() + 1 : -1);
    };
    connect(m_mwst, &QCheckBox::toggled, this, mwstSchreiben);
    connect(m_mwstSatz, &QComboBox::currentIndexChanged, this, mwstSchreiben);
    vl->addWidget(boxen(verw, m_vw, QStringLiteral("VWCheckBox%1"),
                        QStringLiteral("Verwaltervergütung berechnen aus folgenden Zahlungsarten des Mieters:"), QStringLiteral("VERWVZARTEN")));
    m_verwalter = new QLabel(verw);
    m_verwalter->setObjectName(QStringLiteral("VerwLabel"));
    auto* vwz = new QHBoxLayout;
    vwz->addWidget(new QLabel(QStringLiteral("Verwalter:"), verw));
    vwz->addWidget(m_verwalter, 1);
    vl->addLayout(vwz);
    standardKnopf(verw, vl, 2);
    vl->addStretch(1);
    m_verarbeitungTabs->addTab(verw, QStringLiteral("Verwaltervergütung"));

    // Hausgeld
    auto* hg = new QWidget;
    auto* hl = new QFormLayout(hg);
    m_hgArt = new QComboBox(hg);
    m_hgArt->setObjectName(QStringLiteral("HausgeldArtCBox"));
    m_hgArt->addItems({QStringLiteral("Sollsaldo des Eigentümers in der WEG"), QStringLiteral("Festbetrag (externe WEG)")});
    hl->addRow(QStringLiteral("Berechnung:"), m_hgArt);
    m_hgFest = new QWidget(hg);
    auto* hf = new QHBoxLayout(m_hgFest);
    hf->setContentsMargins(0, 0, 0, 0);
    hf->addWidget(new QLabel(QStringLiteral("Hausgeld:"), m_hgFest));
    m_hgBetrag = zahl(m_hgFest, QStringLiteral("DBEdit10"), QStringLiteral("HGBETRAG"));
    hf->addWidget(m_hgBetrag);
    hf->addWidget(new QLabel(QStringLiteral("Zahlung:"), m_hgFest));
    m_hgIntervall = new QComboBox(m_hgFest);
    m_hgIntervall->setObjectName(QStringLiteral("HausgeldIntervallCBox"));
    m_hgIntervall->addItems({QStringLiteral("monatlich"), QStringLiteral("vierteljährlich"), QStringLiteral("halbjährlich"),
                             QStringLiteral("jährlich"), QStringLiteral("zweimonatlich")});
    hf->addWidget(m_hgIntervall);
    m_hgMonatLabel = new QLabel(QStringLiteral("im Monat"), m_hgFest);
    hf->addWidget(m_hgMonatLabel);
    m_hgMonat = new QComboBox(m_hgFest);
    m_hgMonat->setObjectName(QStringLiteral("HausgeldImMonatCBox"));
    hf->addWidget(m_hgMonat);
    hf->addStretch(1);
    hl->addRow(m_hgFest);
    m_hgAktion = new QComboBox(hg);
    m_hgAktion->setObjectName(QStringLiteral("HausGeldAktionCBox"));
    m_hgAktion->addItems({QStringLiteral("Hausgeld an WEG überweisen und per LEV vom Eigentümer einziehen"),
                          QStringLiteral("Hausgeld nicht an die WEG überweisen"), QStringLiteral("Hausgeld aus Sonderrücklage überweisen ")});
    hl->addRow(QStringLiteral("Bei Unterdeckung:"), m_hgAktion);
    auto* hgStd = new QVBoxLayout;
    standardKnopf(hg, hgStd, 3);
    hl->addRow(hgStd);
    m_verarbeitungTabs->addTab(hg, QStringLiteral("Hausgeld"));
    connect(m_hgArt, &QComboBox::currentIndexChanged, this, [this] { HausgeldArtCBoxChange(); });
    connect(m_hgAktion, &QComboBox::currentIndexChanged, this, [this] { HausgeldArtCBoxChange(); });
    connect(m_hgIntervall, &QComboBox::currentIndexChanged, this, [this] { HausgeldIntervallCBoxChange(); });
    connect(m_hgMonat, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_bereit && m_daten.vertrag.isEditing() && i >= 0)
            m_daten.vertrag.setValue(QStringLiteral("HGMONAT"), i);
    });

    // Sonderrücklage
    auto* srl = new QWidget;
    auto* sl = new QVBoxLayout(srl);
    m_srl = auswahl(srl, QStringLiteral("SRLartCBox"),
                    {QStringLiteral("Sonderrücklage in % der Mietgutschrift"), QStringLiteral("Sonderrücklage Festbetrag (mtl.)"),
                     QStringLiteral("Keine Sonderrücklage bilden")},
                    QStringLiteral("SRLART"));
    sl->addWidget(m_srl);
    m_srlProzent = new QWidget(srl);
    auto* sp = new QHBoxLayout(m_srlProzent);
    sp->addWidget(new QLabel(QStringLiteral("Prozent:"), m_srlProzent));
    sp->addWidget(zahl(m_srlProzent, QStringLiteral("DBEdit11"), QStringLiteral("SRLPROZ")));
    sp->addWidget(new QLabel(QStringLiteral("der Mietgutschrift bis max."), m_srlProzent));
    sp->addWidget(zahl(m_srlProzent, QStringLiteral("DBEdit13"), QStringLiteral("SRLPROZMAXBETRAG")));
    sp->addStretch(1);
    sl->addWidget(m_srlProzent);
    m_srlFest = festPanel(srl, QStringLiteral("DBEdit12"), QStringLiteral("SRLFESTBETRAG"));
    sl->addWidget(m_srlFest);
    standardKnopf(srl, sl, 4);
    sl->addStretch(1);
    m_verarbeitungTabs->addTab(srl, QStringLiteral("Sonderrücklage"));
    return m_verarbeitungTabs;
}

QWidget* TSEVDatenDlg::seiteKonten()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("Konten"));
    auto* l = new QVBoxLayout(w);
    l->addWidget(new QLabel(QStringLiteral("Unterkonten des SE-Vertrags:"), w));
    l->addWidget(new QLabel(QStringLiteral("Einnahmen:"), w));
    for (int k = 60; k <= 64; ++k)
        l->addWidget(new QLabel(QStringLiteral("%1  ").arg(k) + SEVRegeln::artName(k), w));
    l->addWidget(new QLabel(QStringLiteral("Ausgaben:"), w));
    for (int k = 50; k <= 54; ++k)
        l->addWidget(new QLabel(QStringLiteral("%1  ").arg(k) + SEVRegeln::artName(k), w));
    m_kontoauszug = Fensterteile::knopf(w, QStringLiteral("BitBtnKAuszug"), QStringLiteral("&Kontoauszug"));
    l->addWidget(m_kontoauszug, 0, Qt::AlignLeft);
    l->addStretch(1);
    connect(m_kontoauszug, &QPushButton::clicked, this, [this] {
        QString text = m_daten.eigentuemerText();
        if (!text.isEmpty())
            text[0] = u'S';
        QVariantMap f{{QStringLiteral("AuszugONR"), m_daten.vertrag.value(QStringLiteral("ONR"))},
                      {QStringLiteral("AuszugSEVKNR"), m_daten.vertrag.value(QStringLiteral("SEVKNR"))},
                      {QStringLiteral("Titel"), QStringLiteral("Kontoauszug ") + text}};
        WindowRegistry::instance().open(QStringLiteral("TSEVKAuszugDlg"), f, QStringLiteral("Kontoauszug"));
    });
    return w;
}

QWidget* TSEVDatenDlg::seiteBanken()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("Bankverbindungen"));
    auto* l = new QVBoxLayout(w);
    const QStringList titel = {QStringLiteral("Eigentümer (Empfänger Mietüberschuß):"), QStringLiteral("Verwalter (Empfänger Verwaltervergütung):"),
                               QStringLiteral("WEG (Empfänger Hausgeld)"),
                               QStringLiteral("SEV Bankkonto (Zahlung des Mieters und alle Zahlungen im Zusammenhang des SEV-Vertrags):")};
    const QStringList namen = {QStringLiteral("LabelBankEigentuemer"), QStringLiteral("LabelBankVerwalter"), QStringLiteral("LabelBankWEG"),
                               QStringLiteral("LabelBankSEV")};
    const QStringList knoepfe = {QStringLiteral("EigBankSpeedButton"), QStringLiteral("VerwalterBankSpeedButton"),
                                 QStringLiteral("WEGBankSpeedButton"), QStringLiteral("SEVBAnkSpeedButton")};
    for (int i = 0; i < 4; ++i) {
        auto* t = new QLabel(titel[i], w);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        l->addWidget(t);
        if (i == 2) {
            m_wegHinweis = new QLabel(QStringLiteral("Siehe Menü - Haus - Daten - Bankverbindungen - Zahlungen der Eigentümer"), w);
            l->addWidget(m_wegHinweis);
        }
        auto* z = new QHBoxLayout;
        m_banken[size_t(i)] = new QLabel(w);
        m_banken[size_t(i)]->setObjectName(namen[i]);
        m_unvollstaendig[size_t(i)] = new QLabel(QStringLiteral("Unvollständig"), w);
        m_unvollstaendig[size_t(i)]->setStyleSheet(QStringLiteral("color: red;"));
        auto* k = Fensterteile::knopf(w, knoepfe[i], QStringLiteral("..."));
        z->addWidget(m_banken[size_t(i)], 1);
        z->addWidget(m_unvollstaendig[size_t(i)]);
        z->addWidget(k);
        l->addLayout(z);
        if (i == 0)
            connect(k, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
                if (m_daten.vertrag.isNull(QStringLiteral("EIGNR"))) {
                    MsgDlg(QStringLiteral("Bitte zuerst einen Eigentümer auswählen (Auswahl: Vertrag)."), MsgKind::Information);
                    return;
                }
                QVariantMap f{{QStringLiteral("EIGNR"), m_daten.vertrag.value(QStringLiteral("EIGNR"))}};
                if (WindowRegistry::instance().open(QStringLiteral("TEigEditDlg"), f, QStringLiteral("Eigentümer")))
                    zeilen();
            }));
        else if (i == 1)
            connect(k, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { VerwalterBankSpeedButtonClick(); }));
        else if (i == 2)
            connect(k, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WEGBankSpeedButtonClick(); }));
        else
            connect(k, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { SEVBAnkSpeedButtonClick(); }));
    }
    l->addStretch(1);
    return w;
}

void TSEVDatenDlg::neuVorbereiten(int onr)
{
    m_bereit = false;
    m_daten.neuAnlegen(onr);
    m_gespeichert = false;
    fuellen();
}

bool TSEVDatenDlg::bearbeitenVorbereiten(int onr, int sevknr)
{
    m_bereit = false;
    m_gespeichert = false;
    if (!m_daten.bearbeiten(onr, sevknr))
        return false;
    fuellen();
    return true;
}

bool TSEVDatenDlg::ExecuteNew(int onr)
{
    neuVorbereiten(onr);
    exec();
    return m_gespeichert;
}

bool TSEVDatenDlg::ExecuteEdit(int onr, int sevknr)
{
    if (!bearbeitenVorbereiten(onr, sevknr))
        return false;
    exec();
    return m_gespeichert;
}

void TSEVDatenDlg::fuellen()
{
    m_bereit = false;
    const Dataset& v = m_daten.vertrag;
    const bool neu = m_daten.Neu;
    m_hausKnopf->setToolTip(neu ? QStringLiteral("Objekt auswählen") : QStringLiteral("Objekt Stammdaten"));
    m_wohnungKnopf->setToolTip(neu ? QStringLiteral("Wohnung auswählen") : QStringLiteral("Wohnung Stammdaten"));
    m_eigKnopf->setToolTip(neu ? QStringLiteral("Eigentümer auswählen") : QStringLiteral("Eigentümer Stammdaten"));
    m_von->setText(datumText(v.value(QStringLiteral("DATUMVON"))));
    m_bis->setText(datumText(v.value(QStringLiteral("DATUMBIS"))));
    m_textVor->setPlainText(v.value(QStringLiteral("ABRTEXTVOR")).toString());
    m_textNach->setPlainText(v.value(QStringLiteral("ABRTEXTNACH")).toString());
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        const QString feld = e->property("feld").toString();
        if (!feld.isEmpty())
            e->setText(v.isNull(feld) ? QString() : QString::number(v.value(feld).toDouble(), 'f', feld == QLatin1String("BELEGNR") ? 0 : 2).replace(u'.', u','));
    }
    m_miete->setCurrentIndex(v.value(QStringLiteral("MIETBERECHNUNG")).toInt());
    const int onr = v.value(QStringLiteral("ONR")).toInt();
    if (Vars && onr > 0)
        Vars->LoadVZArten(onr, m_db);
    const int mietMaske = v.value(QStringLiteral("MIETVZARTEN")).toInt();
    const int verwMaske = v.value(QStringLiteral("VERWVZARTEN")).toInt();
    for (int i = 0; i < 8; ++i) {
        const bool belegt = Vars && onr > 0 && Vars->VZMieter.Belegt[size_t(i + 1)] != 0;
        const QString text = belegt ? Vars->VZMieter.Bezeichnung[size_t(i + 1)] + QStringLiteral(" (Konto ")
                + QString::number(Vars->VZMieter.Konto[size_t(i + 1)]) + u')'
                                    : QString();
        m_vz[size_t(i)]->setText(text);
        m_vw[size_t(i)]->setText(text);
        m_vz[size_t(i)]->setVisible(belegt);
        m_vw[size_t(i)]->setVisible(belegt);
        m_vz[size_t(i)]->setChecked(belegt && (mietMaske & (1 << i)));
        m_vw[size_t(i)]->setChecked(belegt && (verwMaske & (1 << i)));
    }
    m_garantie->setCurrentIndex(v.value(QStringLiteral("MIETGARANTIEART")).toInt());
    m_uschl->clear();
    if (onr > 0) {
        Query q(m_db, QStringLiteral("select NR, BEZ, EINHEIT from BUSCHLU where ONR=:ONR order by NR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        while (q.next())
            m_uschl->addItem(QStringLiteral("%1 ").arg(q.value(0).toInt(), 2, 10, QLatin1Char('0')) + q.value(1).toString()
                             + QStringLiteral(" (") + q.value(2).toString() + u')');
    }
    m_uschl->setCurrentIndex(v.value(QStringLiteral("USCHLQM")).toInt());
    m_geldQm->setText((Vars ? Vars->Geldsymbol : QStringLiteral("€")) + QStringLiteral("/m²"));
    m_verw->setCurrentIndex(v.value(QStringLiteral("VERWPROZART")).toInt());
    m_verwLs->setCurrentIndex(v.value(QStringLiteral("VERWPROZARTLS")).toInt());
    const QVariant satz = v.value(QStringLiteral("VERWMWSTSATZ"));
    m_mwst->setChecked(!satz.isNull() && satz.toInt() >= 0);
    m_mwstSatz->setCurrentIndex((satz.isNull() || satz.toInt() < 1 ? SEVVertragsdaten::standardMwstPosition() : satz.toInt()) - 1);
    m_hgArt->setCurrentIndex(v.value(QStringLiteral("HGWEG")).toInt());
    m_hgAktion->setCurrentIndex(v.value(QStringLiteral("HGAKTION")).toInt());
    m_hgIntervall->setCurrentIndex(v.value(QStringLiteral("HGSOLL")).toInt());
    HausgeldIntervallCBoxChange();
    m_hgMonat->setCurrentIndex(v.value(QStringLiteral("HGMONAT")).toInt());
    m_srl->setCurrentIndex(v.value(QStringLiteral("SRLART")).toInt());
    m_kontoauszug->setVisible(!neu);
    m_voriger->setVisible(!neu);
    m_naechster->setVisible(!neu);
    zeilen();
    sichtbarkeiten();
    m_stand = zeileLesen();
    m_bereit = true;
}

QVariantMap TSEVDatenDlg::zeileLesen() const
{
    QVariantMap r;
    for (const QString& f : m_daten.vertrag.fieldNames())
        r.insert(f, m_daten.vertrag.value(f));
    return r;
}

void TSEVDatenDlg::zeilen()
{
    m_haus->setText(m_daten.hausZeile());
    m_wohnung->setText(m_daten.einheitZeile());
    m_eigentuemer->setText(m_daten.eigentuemerZeile());
    m_titel->setText(m_daten.titel());
    m_verwalter->setText(m_daten.verwalterZeile());
    m_garantiegeber->setText(m_daten.garantiegeberZeile());
    const std::array<SEVVertragsdaten::Bankzeile, 4> b = {m_daten.eigentuemerBank(), m_daten.verwalterBank(), m_daten.wegBank(),
                                                         m_daten.sevBank()};
    for (size_t i = 0; i < 4; ++i) {
        m_banken[i]->setText(b[i].text);
        m_unvollstaendig[i]->setVisible(b[i].unvollstaendig);
    }
    m_wegHinweis->setVisible(m_daten.ObjektArt != 0);
}

void TSEVDatenDlg::sichtbarkeiten()
{
    const int miete = m_miete->currentIndex();
    m_mietFest->setVisible(miete == 2);
    m_vzPanel->setVisible(miete == 0 || miete == 1);
    m_garantiePanel->setVisible(m_garantie->currentIndex() > 0);
    m_garantiegeberZeile->setVisible(m_garantie->currentIndex() == 2);
    m_verwProzent->setVisible(m_verw->currentIndex() != 2);
    m_verwFest->setVisible(m_verw->currentIndex() == 2);
    m_verwLsProzent->setVisible(m_verwLs->currentIndex() == 0);
    m_verwLsFest->setVisible(m_verwLs->currentIndex() == 1);
    m_hgFest->setVisible(m_hgArt->currentIndex() == 1);
    m_srlProzent->setVisible(m_srl->currentIndex() == 0);
    m_srlFest->setVisible(m_srl->currentIndex() == 1);
}

void TSEVDatenDlg::HausgeldArtCBoxChange()
{
    if (!m_bereit || !m_daten.vertrag.isEditing())
        return;
    if (m_daten.ObjektArt == 0 && m_hgArt->currentIndex() != 1) {
        MsgDlg(SEVVertragsdaten::kMsgMietshaus, MsgKind::Information);
        const QSignalBlocker b(m_hgArt);
        m_hgArt->setCurrentIndex(1);
    }
    m_daten.vertrag.setValue(QStringLiteral("HGWEG"), m_hgArt->currentIndex());
    m_daten.vertrag.setValue(QStringLiteral("HGAKTION"), m_hgAktion->currentIndex());
    sichtbarkeiten();
}

void TSEVDatenDlg::HausgeldIntervallCBoxChange()
{
    static const int monate[] = {1, 3, 6, 12, 2};
    const int i = std::clamp(m_hgIntervall->currentIndex(), 0, 4);
    {
        const QSignalBlocker b(m_hgMonat);
        m_hgMonat->clear();
        for (int m = 1; m <= monate[i]; ++m)
            m_hgMonat->addItem(QString::number(m));
        m_hgMonat->setCurrentIndex(0);
    }
    m_hgMonat->setVisible(monate[i] > 1);
    m_hgMonatLabel->setVisible(monate[i] > 1);
    if (m_bereit && m_daten.vertrag.isEditing()) {
        m_daten.vertrag.setValue(QStringLiteral("HGSOLL"), i);
        m_daten.vertrag.setValue(QStringLiteral("HGMONAT"), 0);
    }
}

bool TSEVDatenDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && o->isWidgetType()
        && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TSEVDatenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_garantiegeberZeile->setVisible(m_garantie->currentIndex() == 2);
}

int TSEVDatenDlg::seite() const
{
    return m_seiten->currentIndex();
}

void TSEVDatenDlg::knotenWaehlen(int position)
{
    QTreeWidgetItemIterator it(m_baum);
    for (int i = 0; *it; ++it, ++i)
        if (i == position) {
            m_baum->setCurrentItem(*it);
            return;
        }
}

void TSEVDatenDlg::TreeView1Change(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int code = item->data(0, Qt::UserRole).toInt();
    if (m_bereit && m_daten.Neu && code != 0
        && (m_daten.vertrag.isNull(QStringLiteral("ONR")) || m_daten.vertrag.isNull(QStringLiteral("EIGNR")))) {
        MsgDlg(SEVVertragsdaten::kMsgZuerstAuswaehlen, MsgKind::Information);
        const QSignalBlocker b(m_baum);
        m_baum->setCurrentItem(m_baum->topLevelItem(0));
        m_seiten->setCurrentIndex(0);
        return;
    }
    if (code < 10) {
        m_seiten->setCurrentIndex(code);
    } else {
        m_seiten->setCurrentIndex(1);
        m_verarbeitungTabs->setCurrentIndex(code - 10);
    }
}

void TSEVDatenDlg::HausSpeedButtonClick()
{
    if (!m_daten.Neu) {
        hausStammdaten();
        return;
    }
    THausAuswDlg dlg(m_db, this);
    dlg.ONR = m_daten.vertrag.isNull(QStringLiteral("ONR")) ? -1 : m_daten.vertrag.value(QStringLiteral("ONR")).toInt();
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QString fehler = m_daten.hausWaehlen(dlg.ONR);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    fuellen();
}

void TSEVDatenDlg::WohnungSpeedButtonClick()
{
    if (!m_daten.Neu) {
        einheitStammdaten();
        return;
    }
    if (m_daten.vertrag.isNull(QStringLiteral("ONR"))) {
        MsgDlg(QStringLiteral("Bitte zuerst ein Objekt auswählen."), MsgKind::Information);
        return;
    }
    QVariantMap f{{QStringLiteral("Auswahlart"), m_daten.kontoAuswahlart()},
                  {QStringLiteral("AktONR"), m_daten.vertrag.value(QStringLiteral("ONR"))},
                  {QStringLiteral("ObjektFest"), true},
                  {QStringLiteral("Baumansicht"), false}};
    if (!WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Wohnung")))
        return;
    const QString fehler = m_daten.einheitWaehlen(f.value(QStringLiteral("AktKNR")).toInt());
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    zeilen();
}

// The program's current house is the contract's while its master data are open.
void TSEVDatenDlg::hausStammdaten()
{
    if (!Main_DM || !Vars)
        return;
    const int vorher = Vars->AktONR;
    Vars->AktONR = m_daten.vertrag.value(QStringLiteral("ONR")).toInt();
    bool gespeichert = false, artGeaendert = false;
    {
        THStammDlg dlg(*Main_DM, this);
        dlg.Bearbeiten(gespeichert, artGeaendert);
    }
    Vars->AktONR = vorher;
    if (gespeichert)
        zeilen();
}

void TSEVDatenDlg::einheitStammdaten()
{
    if (!Main_DM || !Vars)
        return;
    const int vorher = Vars->AktONR;
    Vars->AktONR = m_daten.vertrag.value(QStringLiteral("ONR")).toInt();
    bool gespeichert = false;
    {
        TEStammDlg dlg(*Main_DM, this);
        dlg.Modus = m_daten.ObjektArt;
        dlg.Einheit = m_daten.ENR;
        dlg.EigKonto = m_daten.vertrag.value(QStringLiteral("EIGKNR")).toInt();
        dlg.BewKonto = dlg.EigKonto - 100000;
        // What changes the unit's parties or leaves it belongs to the unit window, not here.
        QTimer::singleShot(0, &dlg, [&dlg] {
            for (const char* name : {"NeuMieterBtn", "EigWechselBtn", "KontaktBtn", "dxBarLargeButtonBrief", "TermineBtn", "DokNwBtn",
                                     "GruppeNavigation", "GruppeInformationen", "GroupBoxBeiVerkauf", "GroupBoxBeiAuszug"})
                if (auto* w = dlg.findChild<QWidget*>(QLatin1String(name)))
                    w->hide();
        });
        dlg.Bearbeiten(gespeichert);
    }
    Vars->AktONR = vorher;
    zeilen();
}

void TSEVDatenDlg::EigSpeedButtonClick()
{
    if (m_daten.Neu && m_daten.vertrag.isNull(QStringLiteral("ONR"))) {
        MsgDlg(QStringLiteral("Bitte zuerst ein Objekt auswählen."), MsgKind::Information);
        return;
    }
    if (m_daten.Neu && m_daten.vertrag.isNull(QStringLiteral("SEVKNR"))) {
        MsgDlg(QStringLiteral("Bitte zuerst ein Wohnung auswählen."), MsgKind::Information);
        return;
    }
    if (m_daten.ObjektArt != 0) {
        QVariantMap f{{QStringLiteral("EIGNR"), m_daten.vertrag.value(QStringLiteral("EIGNR"))}};
        if (WindowRegistry::instance().open(QStringLiteral("TEigEditDlg"), f, QStringLiteral("Eigentümer")))
            zeilen();
        return;
    }
    QVariantMap f{{QStringLiteral("AuswahlEigNr"), m_daten.vertrag.isNull(QStringLiteral("EIGNR")) ? QVariant(-1) : m_daten.vertrag.value(QStringLiteral("EIGNR"))},
                  {QStringLiteral("ONR"), m_daten.vertrag.value(QStringLiteral("ONR"))},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")}};
    if (!WindowRegistry::instance().open(QStringLiteral("TEigListDlg"), f, QStringLiteral("Eigentümer")))
        return;
    m_daten.eigentuemerPersonSetzen(f.value(QStringLiteral("AuswahlEigNr")).toInt());
    zeilen();
}

void TSEVDatenDlg::VerwalterBankSpeedButtonClick()
{
    if (!m_daten.vertrag.isEditing())
        return;
    if (!Main_DM || !Mitarbeiter_DM) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Verwalter")), MsgKind::Information);
        return;
    }
    TVerwListDlg liste(Main_DM->VerwalterIBDataSet, *Mitarbeiter_DM, this);
    liste.setBestaetigen(QStringLiteral("&Auswahl"), true);
    if (liste.exec() != QDialog::Accepted || liste.VerwNr < 0)
        return;
    m_daten.vertrag.setValue(QStringLiteral("VERWNR"), liste.VerwNr);
    zeilen();
}

void TSEVDatenDlg::SpeedButtonGarantiegeberClick()
{
    if (!m_daten.vertrag.isEditing())
        return;
    QVariantMap f{{QStringLiteral("VorgabeONR"), m_daten.vertrag.value(QStringLiteral("ONR"))},
                  {QStringLiteral("KNR"), m_daten.vertrag.isNull(QStringLiteral("GARANTIEGEBER_NR")) ? QVariant(-1)
                                                                                                     : m_daten.vertrag.value(QStringLiteral("GARANTIEGEBER_NR"))},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Garantiegeber")))
        return;
    m_daten.vertrag.setValue(QStringLiteral("GARANTIEGEBER_NR"), f.value(QStringLiteral("KNR")));
    zeilen();
}

namespace {

// The bank list in choice mode; -1 when nothing was chosen.
int bankWaehlen(Database& db, const QVariant& vorgabe, QWidget* parent)
{
    Dataset banken(db, QStringLiteral("BankIBDataSet"), QStringLiteral("select * from BANKEN"), QStringLiteral("BANKEN"));
    TBankListDlg liste(banken, parent);
    liste.setBestaetigen(QStringLiteral("&Auswahl"), true);
    liste.BankNr = vorgabe.isNull() ? -1 : vorgabe.toInt();
    // Only bank accounts pay or collect.
    if (auto* art = liste.findChild<QComboBox*>(QStringLiteral("ArtComboBox"))) {
        art->setCurrentIndex(0);
        art->setEnabled(false);
    }
    if (liste.exec() != QDialog::Accepted)
        return -1;
    return liste.BankNr;
}

}

void TSEVDatenDlg::WEGBankSpeedButtonClick()
{
    // In a house with owners the association's account is the house's own: it is edited, not chosen.
    if (m_daten.ObjektArt != 0 && !m_daten.vertrag.isNull(QStringLiteral("HGBANKNR"))) {
        Dataset bank(m_db, QStringLiteral("BankIBDataSet"), QStringLiteral("select * from BANKEN where NR=:NR"), QStringLiteral("BANKEN"));
        bank.setParam(QStringLiteral("NR"), m_daten.vertrag.value(QStringLiteral("HGBANKNR")));
        bank.open();
        if (bank.isEmpty())
            return;
        TBankEdDlg dlg(bank, this);
        if (dlg.Bearbeiten())
            zeilen();
        return;
    }
    const int nr = bankWaehlen(m_db, m_daten.vertrag.value(QStringLiteral("HGBANKNR")), this);
    if (nr < 0 || !m_daten.vertrag.isEditing())
        return;
    m_daten.vertrag.setValue(QStringLiteral("HGBANKNR"), nr);
    zeilen();
}

void TSEVDatenDlg::SEVBAnkSpeedButtonClick()
{
    const int nr = bankWaehlen(m_db, m_daten.vertrag.value(QStringLiteral("SEVBANKNR")), this);
    if (nr < 0 || !m_daten.vertrag.isEditing())
        return;
    m_daten.vertrag.setValue(QStringLiteral("SEVBANKNR"), nr);
    zeilen();
}

void TSEVDatenDlg::blaettern(int schritt)
{
    if (m_daten.Neu || !VertragSpeichern())
        return;
    const QPair<int, int> jetzt{m_daten.vertrag.value(QStringLiteral("ONR")).toInt(), m_daten.vertrag.value(QStringLiteral("SEVKNR")).toInt()};
    const int pos = int(Vertragsliste.indexOf(jetzt));
    const int ziel = pos + schritt;
    if (pos < 0 || ziel < 0 || ziel >= Vertragsliste.size()) {
        MsgDlg(schritt < 0 ? QStringLiteral("Erster Vertrag in der Liste erreicht.") : QStringLiteral("Letzter Vertrag in der Liste erreicht."),
               MsgKind::Information);
        bearbeitenVorbereiten(jetzt.first, jetzt.second);
        return;
    }
    if (!bearbeitenVorbereiten(Vertragsliste[ziel].first, Vertragsliste[ziel].second))
        bearbeitenVorbereiten(jetzt.first, jetzt.second);
}

void TSEVDatenDlg::BitBtnStandard5Click()
{
    m_daten.alsStandardSpeichern();
    MsgDlg(SEVVertragsdaten::kMsgStandard, MsgKind::Information);
}

bool TSEVDatenDlg::VertragSpeichern()
{
    const SEVVertragsdaten::Pruefung p = m_daten.pruefen();
    if (!p.ok()) {
        if (!p.frage) {
            MsgDlg(p.meldung, MsgKind::Information);
            knotenWaehlen(p.knoten);
            return false;
        }
        if (MsgDlg(p.meldung, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
            knotenWaehlen(p.knoten);
            return false;
        }
    }
    const QString fehler = m_daten.speichern();
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return false;
    }
    m_gespeichert = true;
    return true;
}

void TSEVDatenDlg::OKBtnClick()
{
    if (VertragSpeichern())
        accept();
}

bool TSEVDatenDlg::schliessenFragen()
{
    if (!m_daten.vertrag.isEditing())
        return true;
    if (!m_daten.Neu && zeileLesen() == m_stand) {
        m_daten.verwerfen();
        return true;
    }
    if (MsgDlg(QStringLiteral("Änderungen speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
        return VertragSpeichern();
    m_daten.verwerfen();
    return true;
}

void TSEVDatenDlg::reject()
{
    if (schliessenFragen())
        QDialog::reject();
}

void TSEVDatenDlg::closeEvent(QCloseEvent* e)
{
    if (!schliessenFragen())
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void TSEVDatenDlg::druckStandFuellen(SEVDruckStand& s) const
{
    s.LblObjektText = QStringLiteral("Objekt: ") + m_haus->text();
    s.LblWohnungText = QStringLiteral("Wohnung: ") + m_wohnung->text();
    s.LblEigentuemerText = QStringLiteral("Eigentümer: ") + m_eigentuemer->text();
    s.Mietgutschrift = m_miete->currentIndex();
    for (size_t i = 0; i < 8; ++i) {
        s.MietZahlungsarten[i] = {!m_vz[i]->isHidden(), m_vz[i]->isChecked(), m_vz[i]->text()};
        s.VerwZahlungsarten[i] = {!m_vw[i]->isHidden(), m_vw[i]->isChecked(), m_vw[i]->text()};
    }
    s.GarantieArt = m_garantie->currentIndex();
    s.MieteQm = m_mieteQm->text();
    s.GeldLabel = m_geldQm->text();
    s.Umlageschluessel = m_uschl->currentText();
    s.Garantiegeber = m_garantiegeber->text();
    s.Verwalter = m_verwalter->text();
    s.MwstBerechnen = m_mwst->isChecked();
    s.MwstSatz = m_mwstSatz->currentText();
    s.Unterdeckung = m_hgAktion->currentText();
    s.BankEigentuemer = m_banken[0]->text();
    s.BankVerwalter = m_banken[1]->text();
    s.BankWEG = m_banken[2]->text();
    s.BankSEV = m_banken[3]->text();
}

report::ReportRows TSEVDatenDlg::druckZeile() const
{
    const Dataset& v = m_daten.vertrag;
    report::ReportRows zeile(v.fieldNames());
    QVariantList werte;
    for (const QString& f : v.fieldNames()) {
        QVariant w = v.value(f);
        // The open start and end print blank, as the editor shows them.
        if ((f == QLatin1String("DATUMVON") || f == QLatin1String("DATUMBIS")) && SEVRegeln::datumText(w).isEmpty())
            w = QVariant();
        werte << w;
    }
    zeile.append(werte);
    return zeile;
}

void TSEVDatenDlg::PrintBitBtnClick()
{
    SEVDruckStand& s = sevDruckStand();
    druckStandFuellen(s);
    report::Berichtstexte.BerichtTitel = QStringLiteral("Vertragsdaten: ") + m_titel->text();
    auto zeile = std::make_shared<report::ReportRows>(druckZeile());
    berichtWaehlen(QStringLiteral("SEVVertragsdaten"), sevBerichtBinder(s, [zeile](report::Report& r) {
                       r.setDataSource(QStringLiteral("SEVERTRAG"), zeile.get());
                   }),
                   this);
}

}
