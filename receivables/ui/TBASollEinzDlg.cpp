#include "receivables/ui/TBASollEinzDlg.h"

#include "accounting/Buchungswerte.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "receivables/Zahlungsartenregeln.h"
#include "receivables/ui/TZPriorDlg.h"
#include "core/ui/DialogBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace domv {

namespace {

const QString kSektion = QStringLiteral("SOLLBU");

QString geldsymbol()
{
    return Vars ? Vars->Geldsymbol : QString();
}

QString zahl(double v)
{
    return formatFloat(QStringLiteral("#,##0.00"), v);
}

double lesen(const QLineEdit* e)
{
    return Zahlungsartenregeln::BetragLesen(e->text()).value_or(0.0);
}

QLineEdit* anzeigeFeld(QWidget* parent, const QString& name, bool nurLesen)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(nurLesen);
    if (nurLesen) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
        e->setPalette(p);
    }
    return e;
}

QTableWidget* opGrid(QWidget* parent, const QString& name)
{
    auto* g = new QTableWidget(0, 5, parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels({QStringLiteral("Haus"), QStringLiteral("Datum"), QStringLiteral("Konto"),
                                  QStringLiteral("Text"), QStringLiteral("Soll")});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::MultiSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    return g;
}

// Number edit with the up/down buttons of its control name.
QWidget* mitPfeilen(QWidget* parent, QLineEdit* edit, const QString& upDown, const std::function<void(int)>& schritt)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(edit);
    auto* pfeile = new QWidget(w);
    pfeile->setObjectName(upDown);
    auto* v = new QVBoxLayout(pfeile);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* auf = new QToolButton(pfeile);
    auf->setArrowType(Qt::UpArrow);
    auf->setObjectName(upDown + QStringLiteral("Auf"));
    auf->setFixedSize(16, 11);
    auto* ab = new QToolButton(pfeile);
    ab->setArrowType(Qt::DownArrow);
    ab->setObjectName(upDown + QStringLiteral("Ab"));
    ab->setFixedSize(16, 11);
    v->addWidget(auf);
    v->addWidget(ab);
    h->addWidget(pfeile);
    QObject::connect(auf, &QToolButton::clicked, w, [schritt] { schritt(1); });
    QObject::connect(ab, &QToolButton::clicked, w, [schritt] { schritt(-1); });
    return w;
}

}

TBASollEinzDlg::TBASollEinzDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("BASollEinzDlg"));
    setWindowTitle(QStringLiteral("Zahlung buchen"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Buchen"), QKeySequence(QStringLiteral("Ctrl+B")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                                 QKeySequence(QStringLiteral("Ctrl+A")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    lay->addLayout(bar);

    m_hausLabel = new QLabel(this);
    m_hausLabel->setObjectName(QStringLiteral("HausLabel"));
    QFont fett = m_hausLabel->font();
    fett.setBold(true);
    m_hausLabel->setFont(fett);
    lay->addWidget(m_hausLabel);

    // Top notebook: bank and numbers for payments, the credit for offsets.
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook1"));
    auto* vorgabe = new QWidget(m_notebook);
    vorgabe->setObjectName(QStringLiteral("Vorgabe"));
    auto* vg = new QHBoxLayout(vorgabe);
    vg->setContentsMargins(0, 0, 0, 0);
    vg->addWidget(new QLabel(QStringLiteral("Eingang auf:"), vorgabe));
    m_bank = new QComboBox(vorgabe);
    m_bank->setObjectName(QStringLiteral("BankCBox"));
    m_bank->setMinimumWidth(200);
    vg->addWidget(m_bank, 1);
    vg->addWidget(new QLabel(QStringLiteral("Beleg-Nr.:"), vorgabe));
    m_beleg = anzeigeFeld(vorgabe, QStringLiteral("EnterEdit1"), false);
    m_beleg->setMaximumWidth(80);
    vg->addWidget(mitPfeilen(vorgabe, m_beleg, QStringLiteral("UpDown1"), [this](int d) { UpDownClick(1, d); }));
    m_auszugFelder = new QWidget(vorgabe);
    auto* ag = new QHBoxLayout(m_auszugFelder);
    ag->setContentsMargins(0, 0, 0, 0);
    ag->addWidget(new QLabel(QStringLiteral("K-Auszugs-Nr.:"), m_auszugFelder));
    m_auszug = anzeigeFeld(m_auszugFelder, QStringLiteral("EnterEdit2"), false);
    m_auszug->setMaximumWidth(60);
    ag->addWidget(mitPfeilen(m_auszugFelder, m_auszug, QStringLiteral("UpDown2"), [this](int d) { UpDownClick(2, d); }));
    ag->addWidget(new QLabel(QStringLiteral("Blatt:"), m_auszugFelder));
    m_blatt = anzeigeFeld(m_auszugFelder, QStringLiteral("EnterEdit3"), false);
    m_blatt->setMaximumWidth(50);
    ag->addWidget(mitPfeilen(m_auszugFelder, m_blatt, QStringLiteral("UpDown3"), [this](int d) { UpDownClick(3, d); }));
    vg->addWidget(m_auszugFelder);
    m_auszugFelder->hide();
    auto* gn = new QWidget(m_notebook);
    gn->setObjectName(QStringLiteral("GN"));
    auto* gv = new QVBoxLayout(gn);
    gv->setContentsMargins(0, 0, 0, 0);
    m_guthabenTitel = new QLabel(gn);
    m_guthabenTitel->setObjectName(QStringLiteral("LabelGuthaben"));
    m_guthabenTitel->setFont(fett);
    m_guthabenZeile = new QLabel(gn);
    m_guthabenZeile->setObjectName(QStringLiteral("GNZeileLabel"));
    gv->addWidget(m_guthabenTitel);
    gv->addWidget(m_guthabenZeile);
    m_notebook->addWidget(vorgabe);
    m_notebook->addWidget(gn);
    m_notebook->setFixedHeight(m_notebook->sizeHint().height());
    lay->addWidget(m_notebook);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("PageControl1"));
    lay->addWidget(m_seiten, 1);

    // Page 0: one item over the payment kinds.
    auto* s1 = new QWidget;
    s1->setObjectName(QStringLiteral("cxTabSheet1"));
    auto* s1v = new QVBoxLayout(s1);
    auto* kopf = new QGridLayout;
    const QStringList spalten = {QStringLiteral("Art"), QStringLiteral("OP"), QStringLiteral("Neue Zahlung"),
                                 QStringLiteral("Rest-OP")};
    for (int c = 0; c < spalten.size(); ++c) {
        auto* l = new QLabel(spalten[c], s1);
        l->setFont(fett);
        l->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        kopf->addWidget(l, 0, c);
    }
    kopf->setColumnStretch(0, 2);
    for (int c = 1; c < 4; ++c)
        kopf->setColumnStretch(c, 1);
    s1v->addLayout(kopf);
    for (int k = 1; k <= 8; ++k) {
        auto* zeile = new QWidget(s1);
        zeile->setObjectName(QStringLiteral("PanelZ%1").arg(k));
        auto* g = new QGridLayout(zeile);
        g->setContentsMargins(0, 0, 0, 0);
        m_art[size_t(k)] = new QLabel(zeile);
        m_art[size_t(k)]->setObjectName(QStringLiteral("Z%1ArtLabel").arg(k));
        m_op[size_t(k)] = new QLabel(zeile);
        m_op[size_t(k)]->setObjectName(QStringLiteral("GOP%1Label").arg(k));
        m_op[size_t(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_z[size_t(k)] = anzeigeFeld(zeile, QStringLiteral("Z%1Edit").arg(k), false);
        m_rest[size_t(k)] = new QLabel(zeile);
        m_rest[size_t(k)]->setObjectName(QStringLiteral("RestOP%1Label").arg(k));
        m_rest[size_t(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(m_art[size_t(k)], 0, 0);
        g->addWidget(m_op[size_t(k)], 0, 1);
        g->addWidget(m_z[size_t(k)], 0, 2);
        g->addWidget(m_rest[size_t(k)], 0, 3);
        g->setColumnStretch(0, 2);
        for (int c = 1; c < 4; ++c)
            g->setColumnStretch(c, 1);
        s1v->addWidget(zeile);
        m_zeilen[size_t(k)] = zeile;
        connect(m_z[size_t(k)], &QLineEdit::editingFinished, this, [this, k] {
            QLineEdit* e = m_z[size_t(k)];
            const auto b = Zahlungsartenregeln::BetragLesen(e->text());
            if (!b) {
                MsgDlg(QStringLiteral("Der eingegebene Zahlenwert ist ungültig. Bitte Eingabe berichtigen"),
                       MsgKind::Information);
                e->setFocus();
                return;
            }
            e->setText(formatFloat(QStringLiteral("#,##0.00 "), *b).trimmed());
            SummenBerechnen();
        });
    }
    auto* sg = new QGridLayout;
    auto paar = [&](int r, const QString& text, QLabel*& ziel, const QString& name) {
        sg->addWidget(new QLabel(text, s1), r, 0);
        ziel = new QLabel(s1);
        ziel->setObjectName(name);
        ziel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ziel->setFont(fett);
        sg->addWidget(ziel, r, 1);
    };
    paar(0, QStringLiteral("Summe Zahlung:"), m_summe, QStringLiteral("SummeLabel"));
    paar(1, QStringLiteral("Soll:"), m_soll, QStringLiteral("SollLabel"));
    paar(2, QStringLiteral("Bleibt offen:"), m_bleibtLabel, QStringLiteral("BleibtLabel"));
    m_uez = new QLabel(s1);
    m_uez->setObjectName(QStringLiteral("UezLabel"));
    m_uez->setStyleSheet(QStringLiteral("color: red"));
    sg->addWidget(m_uez, 2, 2);
    m_onl = new QLabel(s1);
    m_onl->setObjectName(QStringLiteral("OnlLabel"));
    sg->addWidget(m_onl, 0, 2);
    sg->setColumnStretch(2, 1);
    s1v->addLayout(sg);
    m_textPanel = new QWidget(s1);
    m_textPanel->setObjectName(QStringLiteral("BuTextPanel"));
    auto* tp = new QHBoxLayout(m_textPanel);
    tp->setContentsMargins(0, 0, 0, 0);
    tp->addWidget(new QLabel(QStringLiteral("Text:"), m_textPanel));
    m_text = new QLineEdit(m_textPanel);
    m_text->setObjectName(QStringLiteral("BuTextEnterEdit"));
    m_text->setMaxLength(70);
    tp->addWidget(m_text, 1);
    s1v->addWidget(m_textPanel);
    m_prior = new QPushButton(QStringLiteral("&Unter-/Überzahlung automatisch lt. Priorität aufteilen"), s1);
    m_prior->setObjectName(QStringLiteral("PriorBitBtn"));
    s1v->addWidget(m_prior);
    s1v->addStretch(1);
    m_seiten->addTab(s1, QStringLiteral("Einzelne Sollstellung (OP)"));

    // Page 1: several items.
    for (int i = 1; i <= 7; ++i)
        m_num[size_t(i)] = anzeigeFeld(this, QStringLiteral("NumberEdit%1").arg(i), i != 1 && i != 4);
    auto* s2 = new QWidget;
    s2->setObjectName(QStringLiteral("cxTabSheet2"));
    auto* s2v = new QVBoxLayout(s2);
    auto* s2h = new QHBoxLayout;
    s2h->addWidget(new QLabel(QStringLiteral("Zahlung:"), s2));
    s2h->addWidget(m_num[1]);
    s2h->addWidget(new QLabel(QStringLiteral("OP:"), s2));
    s2h->addWidget(m_num[2]);
    m_label9 = new QLabel(QStringLiteral("Verbleiben:"), s2);
    m_label9->setObjectName(QStringLiteral("Label9"));
    // room for the longer of its two words
    m_label9->setMinimumWidth(m_label9->fontMetrics().horizontalAdvance(QStringLiteral("Überzahlung:")) + 4);
    s2h->addWidget(m_label9);
    s2h->addWidget(m_num[3]);
    s2v->addLayout(s2h);
    m_grid1 = opGrid(s2, QStringLiteral("cxGridBAsoEinzGrid1"));
    s2v->addWidget(m_grid1, 1);
    m_sammler = new QLabel(s2);
    m_sammler->setObjectName(QStringLiteral("LabelSammler"));
    m_sammler->setWordWrap(true);
    m_sammler->setVisible(false);
    s2v->addWidget(m_sammler);
    s2v->addWidget(new QLabel(QStringLiteral("Hinweis: Strg-Click in der ersten Spalte markiert mehrere Sollstellungen"), s2));
    m_alleEig = new QCheckBox(QStringLiteral("Sollstellungen für alle Wohnungen dieses Eigentümers anzeigen"), s2);
    m_alleEig->setObjectName(QStringLiteral("AlleEigCheckBox"));
    s2v->addWidget(m_alleEig);
    m_seiten->addTab(s2, QStringLiteral("Mehrere Sollstellungen (OP)"));

    // Page 2: offset a credit.
    auto* s3 = new QWidget;
    s3->setObjectName(QStringLiteral("cxTabSheet3"));
    auto* s3v = new QVBoxLayout(s3);
    auto* s3h = new QHBoxLayout;
    s3h->addWidget(new QLabel(QStringLiteral("Guthaben:"), s3));
    s3h->addWidget(m_num[4]);
    s3h->addWidget(new QLabel(QStringLiteral("Sollstellungen:"), s3));
    s3h->addWidget(m_num[5]);
    s3h->addWidget(new QLabel(QStringLiteral("Verbleiben:"), s3));
    s3h->addWidget(m_num[6]);
    s3v->addLayout(s3h);
    m_grid2 = opGrid(s3, QStringLiteral("cxGridBAsoEinzGrid2"));
    s3v->addWidget(m_grid2, 1);
    m_seiten->addTab(s3, QStringLiteral("Guthaben verrechnen"));

    // Page 3: turn credits into prepayments.
    auto* s4 = new QWidget;
    s4->setObjectName(QStringLiteral("cxTabSheet4"));
    auto* s4v = new QVBoxLayout(s4);
    auto* s4h = new QHBoxLayout;
    s4h->addWidget(new QLabel(QStringLiteral("Summe:"), s4));
    s4h->addWidget(m_num[7]);
    s4h->addStretch(1);
    s4v->addLayout(s4h);
    m_grid3 = opGrid(s4, QStringLiteral("cxGridBAsoEinzGrid3"));
    s4v->addWidget(m_grid3, 1);
    m_seiten->addTab(s4, QStringLiteral("Guthaben in Vorauszahlungen umwandeln"));

    if (!buchungswerte().OnlineModus)
        m_alleEig->setChecked(IniFile(TVars::DomvIniFileName()).readBool(kSektion, QStringLiteral("KEIGALLE"), false));

    connect(m_ok, &QPushButton::clicked, this, &TBASollEinzDlg::OKBtnClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [this] {
        showHelp(Modus == 2 ? 180 : Modus == 3 ? 181 : 252);
    });
    connect(m_prior, &QPushButton::clicked, this, &TBASollEinzDlg::PriorBitBtnClick);
    connect(m_bank, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_zeigt)
            BankCBoxChange();
    });
    connect(m_alleEig, &QCheckBox::clicked, this, &TBASollEinzDlg::AlleEigCheckBoxClick);
    connect(m_seiten, &QTabWidget::currentChanged, this, [this] {
        if (!m_zeigt)
            SollstellungenLaden();
    });
    for (int i = 1; i <= 7; ++i)
        connect(m_num[size_t(i)], &QLineEdit::editingFinished, this, &TBASollEinzDlg::NumberEditExit);
    connect(m_grid1, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_fuellt)
            grid1Auswahl();
    });
    connect(m_grid2, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_zeigt && !m_fuellt)
            grid2Auswahl();
    });
    connect(m_grid3, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_fuellt)
            grid3Auswahl();
    });
    setFixedSize(720, 560);
}

TBASollEinzDlg::~TBASollEinzDlg()
{
    einstellungenSchreiben();
}

void TBASollEinzDlg::einstellungenSchreiben()
{
    if (Modus >= 2 || !m_seiteGesetzt)
        return;
    try {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(kSektion, QStringLiteral("PAGEINDEX"), m_seiten->currentIndex() == 0 ? 0 : 1);
        ini.writeBool(kSektion, QStringLiteral("KEIGALLE"), m_alleEig->isChecked());
    } catch (const std::exception& e) {
        qWarning("DOMV.INI [SOLLBU] not written: %s", e.what());
    }
}

void TBASollEinzDlg::setBanken(const QStringList& namen, const QList<int>& nummern)
{
    m_zeigt = true;
    m_bank->clear();
    m_bank->addItems(namen);
    m_bankNummern = nummern;
    m_zeigt = false;
}

int TBASollEinzDlg::Seite() const
{
    return m_seiten->currentIndex();
}

int TBASollEinzDlg::bankDerAuswahl() const
{
    return m_bankNummern.value(m_bank->currentIndex(), BankNr);
}

QString TBASollEinzDlg::kindName(int k) const
{
    QString name = Vars ? Vars->VZAktiv.Bezeichnung[size_t(k)].trimmed() : QString();
    const Buchungswerte& w = buchungswerte();
    if (Vars && w.OPTeilKonto[size_t(k)] != 0)
        Vars->VZClassText(w.OPTeilHaus[size_t(k)] > 0 ? w.OPTeilHaus[size_t(k)] : Haus, w.OPTeilKonto[size_t(k)], name, m_db);
    return name.isEmpty() ? QStringLiteral("Zahlungsart %1").arg(k) : name;
}

void TBASollEinzDlg::vorbereiten()
{
    m_zeigt = true;
    m_geladen = false;
    m_offenStart = Offen;
    for (QTableWidget* g : {m_grid1, m_grid2, m_grid3})
        g->setRowCount(0);
    if (!Online) {
        const int i = m_bankNummern.indexOf(BankNr);
        if (i >= 0)
            m_bank->setCurrentIndex(i);
    }
    if (DM_2 && BankNr >= 0)
        BankKNR = DM_2->GetBankKontoKNR(Haus, BankNr);

    m_textPanel->setVisible(!Aendern);
    m_text->setText(ItemText.trimmed());
    for (int i = 4; i <= 6; ++i)
        m_num[size_t(i)]->clear();
    m_notebook->setCurrentIndex(0);
    // A payment being changed keeps its bank and numbers: only the caption line stays.
    m_notebook->setVisible(!Aendern);
    if (Aendern) {
        m_ok->setText(QStringLiteral("&Zurück"));
    } else if (Modus == 2 || Modus == 3) {
        m_notebook->setCurrentIndex(1);
        m_ok->setText(Modus == 2 ? QStringLiteral("&Verrechnen") : QStringLiteral("&Umwandeln"));
        m_guthabenTitel->setText(Modus == 2 ? QStringLiteral("Guthaben (-) mit einer oder mehreren Sollstellungen verrechnen")
                                            : QStringLiteral("Guthaben in geleistete Vorauszahlung umwandeln"));
    } else {
        m_ok->setText(QStringLiteral("&Buchen"));
    }

    bool einzel = false;
    bool mehrere = false;
    if (OPArt == 1) {
        einzel = Modus <= 1;
        mehrere = Modus <= 1 && Zahlung > 0.0 && !Aendern;
    } else if (Aendern) {
        einzel = true;
    } else {
        einzel = Modus <= 1 && SplitNr > 0;
        mehrere = Modus <= 1 && !einzel;
    }
    if (Online && OPArt == 1 && Modus <= 1) {
        mehrere = OnlineAnzahl > 1;
        einzel = !mehrere;
    }
    m_seiten->setTabVisible(0, einzel);
    m_seiten->setTabVisible(1, mehrere);
    m_seiten->setTabVisible(2, Modus == 2);
    m_seiten->setTabVisible(3, Modus == 3);
    m_alleEig->setVisible(Konto >= 200000 && !Online);

    if (Modus == 2 || Modus == 3) {
        setWindowTitle(Modus == 2 ? QStringLiteral("Verrechnen") : QStringLiteral("Umwandeln"));
        m_seiten->setCurrentIndex(Modus);
    } else {
        setWindowTitle(Aendern ? QStringLiteral("Zahlung ändern") : QStringLiteral("Zahlung buchen"));
        int seite = einzel ? 0 : 1;
        if (OPArt == 1 && einzel && mehrere && !m_seiteGesetzt && !Online)
            seite = IniFile(TVars::DomvIniFileName()).readInteger(kSektion, QStringLiteral("PAGEINDEX"), 1) == 0 ? 0 : 1;
        m_seiteGesetzt = true;
        if (!m_seiten->isTabVisible(seite))
            seite = 1 - seite;
        m_seiten->setCurrentIndex(seite);
    }
    if (Online)
        m_prior->hide();

    m_hausLabel->setText(QStringLiteral("Haus ") + QString::number(Haus) + u' ' + KontoText);
    const int bank = Online ? BankNr : bankDerAuswahl();
    if (bank != m_letzteBank) {
        BankNr = bank;
        KAuszugLaden();
        KAuszugFelderZeigen();
        m_letzteBank = bank;
    }
    const Buchungswerte& w = buchungswerte();
    m_beleg->setText(QString::number(w.LfdBelegNr));
    if (m_kAuszug) {
        m_auszug->setText(QString::number(w.LfdKAuszugNr));
        m_blatt->setText(QString::number(w.LfdKAuszugBlatt));
    }

    if (m_seiten->isTabVisible(0)) {
        ZahlungsartZeilenSetzen(Aendern ? Offen : Betraege);
        for (int k = 1; k <= 8; ++k)
            m_op[size_t(k)]->setText(formatFloat(QStringLiteral("#,##0.00 "), Offen[size_t(k)]).trimmed());
        Zahlungseingang::Betraege felder = Betraege;
        if (std::abs(Zahlung) - std::abs(OPBetrag) >= 0.00001 && !Online && !Aendern) {
            Zahlung = OPBetrag;
            felder.fill(0.0);
            felder[1] = OPBetrag;
        }
        for (int k = 1; k <= 8; ++k)
            m_z[size_t(k)]->setText(formatFloat(QStringLiteral("#,##0.00 "), felder[size_t(k)]).trimmed());
        m_soll->setText(Zahlungseingang::Betrag(OPBetrag, geldsymbol()));
        SummenBerechnen();
    }
    m_onl->setVisible(Online);
    m_onl->setText(QStringLiteral("Online: ") + Zahlungseingang::Betrag(OnlineBetrag, geldsymbol()));
    if (Modus > 0)
        SollstellungenLaden();
    if (OPArt == 2)
        m_prior->hide();
    m_zeigt = false;
}

void TBASollEinzDlg::ZahlungsartZeilenSetzen(const Zahlungseingang::Betraege& zeilen)
{
    const bool mieter = Konto < 200000;
    for (int k = 1; k <= 8; ++k) {
        const double b = zeilen[size_t(k)];
        bool sichtbar = b != 0.0;
        QString text = kindName(k);
        if (IstGN && mieter) {
            sichtbar = k == 1;
            text = b > 0.0 ? QStringLiteral("Nachzahlung: ") : QStringLiteral("Guthaben: ");
        } else if (IstGN) {
            text = (b > 0.0 ? QStringLiteral("Nachz. ") : QStringLiteral("Guth. ")) + text;
        }
        m_zeilen[size_t(k)]->setVisible(sichtbar);
        m_art[size_t(k)]->setText(text);
    }
    if (IstGN && mieter) {
        m_prior->hide();
        return;
    }
    if (Online) {
        if (std::abs(std::abs(OnlineBetrag) - std::abs(OPBetrag)) > 0.01) {
            TZPriorDlg prior(this);
            prior.Offen = Offen;
            prior.Soll = OPBetrag;
            prior.Zahlung = OnlineBetrag;
            prior.Haus = Haus;
            m_autoSplit = Betraege;
            prior.SplitPayment(m_autoSplit, true);
            Betraege = m_autoSplit;
        }
        m_prior->hide();
        return;
    }
    m_prior->setVisible(OPBetrag - Zahlung >= 0.0);
}

void TBASollEinzDlg::SummenBerechnen()
{
    for (int k = 1; k <= 8; ++k)
        Betraege[size_t(k)] = lesen(m_z[size_t(k)]);
    const auto s = Zahlungseingang::SummenBerechnen(Betraege, m_offenStart, OPBetrag);
    Zahlung = s.zahlung;
    m_bleibt = s.bleibt;
    m_summe->setText(Zahlungseingang::Betrag(s.zahlung, geldsymbol()));
    m_bleibtLabel->setText(Zahlungseingang::Betrag(s.bleibt, geldsymbol()));
    m_bleibtLabel->setStyleSheet(s.rot ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    m_uez->setText(s.ueberzahlung ? QStringLiteral("OP Überzahlung") : QString());
    for (int k = 1; k <= 8; ++k)
        m_rest[size_t(k)]->setText(formatFloat(QStringLiteral("#,##0.00 "), s.restOP[size_t(k)]).trimmed());
    if (OPArt == 1 && !IstGN && !Online)
        m_prior->setVisible(s.bleibt >= 0.0);
}

void TBASollEinzDlg::gridFuellen(QTableWidget* grid, const QList<Zahlungseingang::OPZeile>& zeilen)
{
    m_fuellt = true;
    grid->clearSelection();
    grid->setRowCount(0);
    m_zeilenBNR.clear();
    m_zeilenBetrag.clear();
    for (const auto& z : zeilen) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        QString konto = z.KNRSTR.trimmed();
        // The display text of a person account already ends with its name.
        const QString name = TVars::GetKontoBez(z.ONR, z.KNR, m_db).trimmed();
        if (!konto.contains(name))
            konto += u' ' + name;
        const QStringList zellen = {QStringLiteral("%1").arg(z.ONR, 3, 10, QLatin1Char('0')),
                                    z.DATUM.toString(QStringLiteral("dd.MM.yyyy")), konto.trimmed(), z.TEXT.trimmed(),
                                    zahl(z.OPBETRAG)};
        for (int c = 0; c < zellen.size(); ++c) {
            auto* item = new QTableWidgetItem(zellen[c]);
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
        m_zeilenBNR << z.BNR;
        m_zeilenBetrag << z.OPBETRAG;
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_fuellt = false;
}

void TBASollEinzDlg::SollstellungenLaden()
{
    if (m_geladen)
        return;
    m_geladen = true;
    for (int i = 3; i <= 6; ++i)
        m_num[size_t(i)]->setText(zahl(0.0));
    Zahlungseingang::Konten konten;
    if (Konto >= 200000 && m_alleEig->isChecked() && !Online)
        konten = Zahlungseingang::EigentuemerKontenLaden(m_db, Haus, Konto, Online ? BankNr : LastBank);
    else
        konten = {{Haus, Konto}};
    // Credits are what the conversion lists.
    const bool negativ = (Modus == 1 && OPBetrag < 0.0) || Modus == 3;
    const auto alle = Zahlungseingang::OffeneSollstellungen(m_db, konten, OPArt, negativ, BankNr);
    const auto zeilen = Zahlungseingang::ZeilenFuerModus(alle, Modus, OPBetrag, Online, OPArt, AktBNR);
    if (Modus == 1) {
        gridFuellen(m_grid1, zeilen);
        m_fuellt = true;
        const int r = m_zeilenBNR.indexOf(AktBNR);
        const bool onlineMehrere = Online && m_seiten->currentIndex() == 1 && OnlineBetrag > 0.0;
        if (onlineMehrere) {
            for (int z : Zahlungseingang::ZahlungVorauswahl(m_zeilenBetrag, r, OnlineBetrag))
                m_grid1->selectRow(z);
        } else if (r >= 0) {
            m_grid1->selectRow(r);
        }
        m_fuellt = false;
        m_num[2]->setText(zahl(onlineMehrere ? markiertSumme(m_grid1) : OPBetrag));
        m_seiten->setTabText(1, QStringLiteral("Sollstellungen (%1 OP)").arg(zeilen.size()));
        // Items a collector holds are not listed: the window says where they are paid.
        m_sammlerHinweis = negativ ? QString()
                                   : Zahlungseingang::SammlerHinweis(m_db, konten, OPArt, BankNr, geldsymbol());
        m_sammler->setText(m_sammlerHinweis);
        m_sammler->setVisible(!m_sammlerHinweis.isEmpty());
        if (Online && m_seiten->currentIndex() == 1) {
            m_num[1]->setText(zahl(OnlineBetrag));
            m_num[1]->setReadOnly(true);
            Zahlung = OnlineBetrag;
        } else {
            m_num[1]->setText(zahl(Zahlung));
        }
        nummer3Zeigen();
    } else if (Modus == 2) {
        gridFuellen(m_grid2, zeilen);
        m_fuellt = true;
        for (int r : Zahlungseingang::VerrechnungVorauswahl(m_zeilenBetrag, OPBetrag))
            m_grid2->selectRow(r);
        m_fuellt = false;
        const double summe = markiertSumme(m_grid2);
        m_num[4]->setText(zahl(OPBetrag));
        m_num[5]->setText(zahl(summe));
        m_num[6]->setText(zahl(OPBetrag + summe));
        m_guthabenZeile->setText(QStringLiteral("%1   %2   %3   %4").arg(Haus, 3, 10, QLatin1Char('0')).arg(KontoText.trimmed())
                                     .arg(ItemText.trimmed(), Zahlungseingang::Betrag(OPBetrag, geldsymbol())));
    } else if (Modus == 3) {
        gridFuellen(m_grid3, zeilen);
    }
}

void TBASollEinzDlg::nummer3Zeigen()
{
    const double v = lesen(m_num[2]) - lesen(m_num[1]);
    // an overpayment is shown by its word, as a positive amount
    m_num[3]->setText(zahl(std::abs(v)));
    m_label9->setText(v >= 0.0 ? QStringLiteral("Verbleiben:") : QStringLiteral("Überzahlung:"));
}

QList<int> TBASollEinzDlg::markierteZeilen(QTableWidget* grid) const
{
    QList<int> r;
    for (const QModelIndex& i : grid->selectionModel()->selectedRows())
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

double TBASollEinzDlg::markiertSumme(QTableWidget* grid) const
{
    double summe = 0.0;
    for (int r : markierteZeilen(grid))
        summe += Zahlungsartenregeln::BetragLesen(grid->item(r, 4)->text()).value_or(0.0);
    return summe;
}

void TBASollEinzDlg::grid1Auswahl()
{
    m_num[2]->setText(zahl(markiertSumme(m_grid1)));
    nummer3Zeigen();
}

void TBASollEinzDlg::grid2Auswahl()
{
    const double summe = markiertSumme(m_grid2);
    m_num[5]->setText(zahl(summe));
    m_num[6]->setText(zahl(summe + OPBetrag));
}

void TBASollEinzDlg::grid3Auswahl()
{
    m_num[7]->setText(zahl(markiertSumme(m_grid3)));
}

QTableWidget* TBASollEinzDlg::gridDesModus() const
{
    return Modus == 2 ? m_grid2 : Modus == 3 ? m_grid3 : m_grid1;
}

void TBASollEinzDlg::NumberEditExit()
{
    for (int i = 1; i <= 7; ++i)
        if (const auto b = Zahlungsartenregeln::BetragLesen(m_num[size_t(i)]->text()))
            m_num[size_t(i)]->setText(zahl(*b));
    const int seite = m_seiten->currentIndex();
    if (seite <= 1) {
        nummer3Zeigen();
    } else if (seite == 2) {
        if (m_grid2->rowCount() == 0) {
            MsgDlg(QStringLiteral("Es gibt keine Sollstellungen (OP) die verrechnet werden können."), MsgKind::Information);
            return;
        }
        const double guthaben = Zahlung;
        m_num[4]->setText(zahl(guthaben));
        m_fuellt = true;
        m_grid2->clearSelection();
        double summe = 0.0;
        for (int r : Zahlungseingang::VerrechnungNeuWaehlen(m_zeilenBetrag, guthaben)) {
            m_grid2->selectRow(r);
            summe += m_zeilenBetrag[r];
        }
        m_fuellt = false;
        m_num[5]->setText(zahl(summe));
        m_num[6]->setText(zahl(guthaben + summe));
    } else {
        double summe = 0.0;
        for (double b : m_zeilenBetrag)
            summe += b;
        m_num[7]->setText(zahl(summe));
    }
}

void TBASollEinzDlg::UpDownClick(int feld, int delta)
{
    QLineEdit* e = feld == 1 ? m_beleg : feld == 2 ? m_auszug : m_blatt;
    const int wert = Zahlungseingang::NummerLesen(e->text()).value_or(0);
    e->setText(QString::number(Zahlungseingang::Schritt(wert, delta)));
}

void TBASollEinzDlg::AlleEigCheckBoxClick()
{
    m_grid1->setRowCount(0);
    m_geladen = false;
    SollstellungenLaden();
}

void TBASollEinzDlg::PriorBitBtnClick()
{
    if (Online) {
        for (int k = 1; k <= 8; ++k)
            m_z[size_t(k)]->setText(formatFloat(QStringLiteral("#,##0.00 "), m_autoSplit[size_t(k)]).trimmed());
        SummenBerechnen();
        return;
    }
    TZPriorDlg prior(this);
    prior.setHausLabel(m_hausLabel->text());
    prior.setSollLabel(m_soll->text());
    prior.Offen = m_offenStart;
    prior.Zahlung = Zahlung;
    prior.Haus = Haus;
    Zahlungseingang::Betraege b = Betraege;
    if (!prior.SplitPayment(b, false))
        return;
    for (int k = 1; k <= 8; ++k)
        m_z[size_t(k)]->setText(formatFloat(QStringLiteral("#,##0.00 "), b[size_t(k)]).trimmed());
    SummenBerechnen();
    m_seiten->setFocus();
}

void TBASollEinzDlg::KAuszugFelderZeigen()
{
    m_kAuszug = buchungswerte().KAuszugNrAktiv && !Online;
    m_auszugFelder->setVisible(m_kAuszug);
}

void TBASollEinzDlg::KAuszugLaden()
{
    if (!(buchungswerte().KAuszugNrAktiv && !Online) || BankNr < 0)
        return;
    const auto [nr, blatt] = Zahlungseingang::KAuszugLaden(m_db, BankNr);
    Buchungswerte& w = buchungswerte();
    w.LfdKAuszugNr = nr;
    w.LfdKAuszugBlatt = blatt;
    m_auszug->setText(QString::number(nr));
    m_blatt->setText(QString::number(blatt));
}

void TBASollEinzDlg::KAuszugSpeichern()
{
    if (!m_kAuszug || BankNr < 0)
        return;
    Zahlungseingang::KAuszugSpeichern(m_db, BankNr, Zahlungseingang::NummerLesen(m_auszug->text()).value_or(0),
                                      Zahlungseingang::NummerLesen(m_blatt->text()).value_or(0));
}

void TBASollEinzDlg::BankCBoxChange()
{
    KAuszugSpeichern();
    BankNr = bankDerAuswahl();
    m_letzteBank = BankNr;
    if (DM_2 && BankNr >= 0)
        BankKNR = DM_2->GetBankKontoKNR(Haus, BankNr);
    KAuszugLaden();
    KAuszugFelderZeigen();
}

void TBASollEinzDlg::OKBtnClick()
{
    const int seite = m_seiten->currentIndex();
    if (seite == 0)
        SummenBerechnen();
    else if (seite == 1)
        Zahlung = lesen(m_num[1]);
    if (Online && std::abs(Zahlung - OnlineBetrag) > 0.001) {
        MsgDlg(QStringLiteral("Sie verbuchen einen Online-Umsatz. Die Summe \"Zahlung\" muss gleich dem Online-Betrag von ")
                   + Zahlungseingang::Betrag(OnlineBetrag, geldsymbol()) + QStringLiteral(" sein."),
               MsgKind::Information);
        return;
    }
    if (seite == 1) {
        if (markierteZeilen(m_grid1).isEmpty()) {
            if (m_grid1->rowCount() == 0 && !m_sammlerHinweis.isEmpty())
                MsgDlg(m_sammlerHinweis, MsgKind::Information);
            else
                MsgDlg(QStringLiteral("Bitte markieren Sie mindestens eine Sollstellung (Offenen Posten)."), MsgKind::Information);
            return;
        }
        const double zahlung = lesen(m_num[1]);
        const double markiert = markiertSumme(m_grid1);
        if ((zahlung < 0.0 && markiert > 0.0) || (zahlung > 0.0 && markiert < 0.0)) {
            MsgDlg(QStringLiteral("Buchung nicht möglich. Bitte Vorzeichen der Zahlung korrigieren."), MsgKind::Information);
            return;
        }
        Zahlung = zahlung;
        OPBetrag = markiert;
    } else if (seite == 2) {
        if (lesen(m_num[5]) == 0.0 || lesen(m_num[4]) == 0.0) {
            MsgDlg(QStringLiteral("Es können keine Überzahlungen verrechnet werden. Klicken Sie mindestens eine Überzahlung "
                                  "und Sollstellung an."),
                   MsgKind::Information);
            return;
        }
    } else if (seite == 3) {
        if (lesen(m_num[7]) == 0.0) {
            MsgDlg(QStringLiteral("Bitte mindestens ein Guthaben anklicken."), MsgKind::Information);
            return;
        }
    }
    if (seite >= 1) {
        AuswahlBNR.clear();
        AuswahlBetraege.clear();
        for (int r : markierteZeilen(gridDesModus())) {
            AuswahlBNR << m_zeilenBNR.value(r);
            AuswahlBetraege << m_zeilenBetrag.value(r);
        }
        if (Modus == 2)
            Zahlung = lesen(m_num[6]);
    }
    if (seite == 0) {
        Zahlungseingang::Namen namen;
        for (int k = 1; k <= 8; ++k)
            namen[size_t(k)] = kindName(k);
        const auto p = Zahlungseingang::UeberzahlungPruefen(Betraege, m_offenStart, namen, OPBetrag, IstGN, geldsymbol());
        if (p.art == Zahlungseingang::Pruefung::Abgelehnt) {
            MsgDlg(p.text, MsgKind::Information);
            return;
        }
        if (p.art == Zahlungseingang::Pruefung::Bestaetigen
            && MsgDlg(p.text, MsgKind::Confirmation, MsgButton::OK | MsgButton::Cancel) != mrOk)
            return;
    }
    if (!Online)
        BankNr = bankDerAuswahl();
    const auto beleg = Zahlungseingang::NummerLesen(m_beleg->text());
    if (!beleg) {
        MsgDlg(QStringLiteral("Die Bel.-Nr. ist ungültig."), MsgKind::Information);
        m_beleg->setFocus();
        return;
    }
    std::optional<int> auszug = 0;
    std::optional<int> blatt = 0;
    if (m_kAuszug) {
        auszug = Zahlungseingang::NummerLesen(m_auszug->text());
        if (!auszug) {
            MsgDlg(QStringLiteral("Die K-Auszugs-Nr. ist ungültig."), MsgKind::Information);
            m_auszug->setFocus();
            return;
        }
        blatt = Zahlungseingang::NummerLesen(m_blatt->text());
        if (!blatt) {
            MsgDlg(QStringLiteral("Die Blatt-Nr. ist ungültig."), MsgKind::Information);
            m_blatt->setFocus();
            return;
        }
    }
    Buchungswerte& w = buchungswerte();
    w.LfdBelegNr = *beleg;
    if (m_kAuszug) {
        w.LfdKAuszugNr = *auszug;
        w.LfdKAuszugBlatt = *blatt;
    }
    if (DM_2 && BankNr >= 0)
        BankKNR = DM_2->GetBankKontoKNR(Haus, BankNr);
    if (seite == 2)
        Restbetrag = lesen(m_num[6]);
    if (seite == 0)
        BuchText = m_textPanel->isVisible() ? m_text->text() : ItemText.trimmed();
    accept();
}

bool TBASollEinzDlg::zahlungErfassen(Zahlungswerte& w)
{
    Haus = w.Haus;
    Konto = w.KNR;
    Modus = w.Funktion;
    OPArt = w.Modus;
    IstGN = w.Abrechnung;
    Zahlung = w.Zahlung;
    OPBetrag = w.OPBetrag;
    KontoText = w.Titel;
    ItemText = w.Text;
    AktBNR = w.BNR;
    SplitNr = w.SplitNr;
    LastBank = w.LastBank;
    Aendern = w.Aendern;
    Online = w.Online;
    OnlineBetrag = w.OnlineBetrag;
    OnlineAnzahl = w.OnlineAnzahl;
    setBanken(w.Banken, w.BankNummern);
    BankNr = w.BankNummern.value(w.BankItem, -1);
    Betraege = w.VZBetraege;
    bool teile = false;
    for (int k = 1; k <= 8; ++k)
        teile = teile || w.OPTeilBetrag[size_t(k)] != 0.0;
    Offen = teile ? w.OPTeilBetrag : w.VZBetraege;
    vorbereiten();
    if (exec() != QDialog::Accepted)
        return false;
    w.Seite = Seite();
    w.ZahlungGesamt = Zahlung;
    w.VZBetraege = Betraege;
    if (w.Seite == 0)
        w.Text = BuchText;
    w.BankItemGewaehlt = m_bank->currentIndex();
    w.BankKontoGewaehlt = BankKNR;
    w.Markiert = AuswahlBNR;
    w.MarkiertBetraege = AuswahlBetraege;
    w.OPBetragMarkiert = OPBetrag;
    w.Verbleiben = OPBetrag - Zahlung;
    w.GuthabenBNR = AktBNR;
    return true;
}

}
