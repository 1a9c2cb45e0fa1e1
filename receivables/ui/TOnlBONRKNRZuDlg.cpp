#include "receivables/ui/TOnlBONRKNRZuDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/BankIdent.h"
#include "core/db/Database.h"
#include "receivables/Lerndatei.h"
#include "receivables/Suchlauf.h"
#include "receivables/ui/TOnlLiefKNRDlg.h"
#include "receivables/ui/TOnlbKBSpeichernDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

QPushButton* knopf(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

template <class T>
T* benannt(T* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

QTableWidget* tabelle(const QStringList& spalten, const QString& name, QWidget* parent)
{
    auto* t = benannt(new QTableWidget(0, spalten.size(), parent), name);
    t->setHorizontalHeaderLabels(spalten);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void zelle(QTableWidget* t, int row, int col, const QString& text, const QVariant& daten = {})
{
    auto* i = new QTableWidgetItem(text);
    if (daten.isValid())
        i->setData(Qt::UserRole, daten);
    t->setItem(row, col, i);
}

}

TOnlBONRKNRZuDlg::TOnlBONRKNRZuDlg(Database& db, QList<LernEintrag>* lerntexte, Suchlauf* such, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_regeln(db)
    , m_lerndatei(std::make_unique<Lerndatei>(db, lerntexte))
    , m_such(such)
{
    setObjectName(QStringLiteral("OnlBONRKNRZuDlg"));
    setWindowTitle(QStringLiteral("Zuordnung"));
    m_kopf = benannt(new QLabel(this), QStringLiteral("UmsatzLabel"));
    m_kopf->setWordWrap(true);
    m_seiten = benannt(new QStackedWidget(this), QStringLiteral("Notebook1"));

    // ---- page 0 "Zuordnen"
    auto* zuordnen = benannt(new QWidget(m_seiten), QStringLiteral("Zuordnen"));
    m_haus = benannt(new QComboBox(zuordnen), QStringLiteral("HausCBox"));
    m_aus = benannt(new QRadioButton(QStringLiteral("Sachkonto/Lieferantenkonto"), zuordnen), QStringLiteral("AusRButton"));
    m_ktoAus = benannt(new QLineEdit(zuordnen), QStringLiteral("KtoMaskEdit"));
    m_ktoAusWahl = knopf(QStringLiteral("&K"), QStringLiteral("KtoAusBitBtn"), zuordnen);
    m_kbezAus = benannt(new QLabel(zuordnen), QStringLiteral("KBezLabel"));
    m_ein = benannt(new QRadioButton(QStringLiteral("Bewohner/Eigentümer Konto:"), zuordnen), QStringLiteral("EinRButton"));
    m_ktoEin = benannt(new QLineEdit(zuordnen), QStringLiteral("BEKtoMaskEdit"));
    m_ktoEinWahl = knopf(QStringLiteral("K"), QStringLiteral("KtoEinBitBtn"), zuordnen);
    m_kbezEin = benannt(new QLabel(zuordnen), QStringLiteral("BEKBezLabel"));
    m_rueck = benannt(new QRadioButton(QStringLiteral("Rücklagenkonto"), zuordnen), QStringLiteral("RueckRButton"));
    m_rueckKonto = benannt(new QComboBox(zuordnen), QStringLiteral("RueckKontoCBox"));
    m_bestand = benannt(new QRadioButton(QStringLiteral("Andere Bestandskonten (z.B. Darlehen, Zinsen)"), zuordnen),
                        QStringLiteral("BestandskontenRButton"));
    m_aus->setChecked(true);
    m_liefLern = benannt(new QGroupBox(QStringLiteral(" Lernen: "), zuordnen), QStringLiteral("PanelLiefLern"));
    m_liefZu = benannt(new QCheckBox(QStringLiteral(" Zuordnen zu"), m_liefLern), QStringLiteral("LiefZuCheckBox"));
    m_lief = benannt(new QComboBox(m_liefLern), QStringLiteral("Lief1CBox"));
    m_liefNeu = knopf(QStringLiteral("&Neu anlegen"), QStringLiteral("LiefNeuButton"), m_liefLern);
    m_liefNeu->setToolTip(QStringLiteral("Kontakt/Lieferant neu anlegen und zuordnen, damit zukünftige Umsätze automatisch "
                                         "zugeordnet werden"));
    auto* ll = new QHBoxLayout(m_liefLern);
    ll->addWidget(m_liefZu);
    ll->addWidget(m_lief, 1);
    ll->addWidget(m_liefNeu);
    auto* g0 = new QGridLayout(zuordnen);
    g0->addWidget(new QLabel(QStringLiteral("Haus:"), zuordnen), 0, 0);
    g0->addWidget(m_haus, 0, 1, 1, 3);
    g0->addWidget(m_aus, 1, 0);
    g0->addWidget(m_ktoAus, 1, 1);
    g0->addWidget(m_ktoAusWahl, 1, 2);
    g0->addWidget(m_kbezAus, 1, 3);
    g0->addWidget(m_liefLern, 2, 0, 1, 4);
    g0->addWidget(m_ein, 3, 0);
    g0->addWidget(m_ktoEin, 3, 1);
    g0->addWidget(m_ktoEinWahl, 3, 2);
    g0->addWidget(m_kbezEin, 3, 3);
    g0->addWidget(m_rueck, 4, 0);
    g0->addWidget(m_rueckKonto, 4, 1, 1, 3);
    g0->addWidget(m_bestand, 5, 0, 1, 4);
    g0->setColumnStretch(3, 1);
    g0->setRowStretch(6, 1);

    // ---- page 1 "Lernprog"
    auto* lernen = benannt(new QWidget(m_seiten), QStringLiteral("Lernprog"));
    m_lernKonto = benannt(new QLabel(lernen), QStringLiteral("LernKontoLabel"));
    m_zweck = benannt(new QPlainTextEdit(lernen), QStringLiteral("DBMemo1"));
    m_zweck->setReadOnly(true);
    m_lernText = benannt(new QPlainTextEdit(lernen), QStringLiteral("Memo1"));
    m_nameLernen = benannt(new QCheckBox(QStringLiteral("Name bei der Suche mit einbeziehen:"), lernen), QStringLiteral("NameLernCBox"));
    m_buchungstext = benannt(new QComboBox(lernen), QStringLiteral("cBoxBuchungstextLernen"));
    m_buchungstext->setEditable(true);
    m_buchungstext->lineEdit()->setMaxLength(70);
    auto* l1 = new QVBoxLayout(lernen);
    l1->addWidget(m_lernKonto);
    l1->addWidget(new QLabel(QStringLiteral("Verwendungszweck Umsatz (markieren Sie mit der Maus den Lerntext):"), lernen));
    l1->addWidget(m_zweck, 1);
    l1->addWidget(new QLabel(QStringLiteral("Lerntext:"), lernen));
    l1->addWidget(m_lernText, 1);
    l1->addWidget(m_nameLernen);
    l1->addWidget(new QLabel(QStringLiteral("Buchungstext:"), lernen));
    l1->addWidget(m_buchungstext);
    m_zweck->viewport()->installEventFilter(this);

    // ---- page 2 "MehrereK"
    auto* mehrere = benannt(new QWidget(m_seiten), QStringLiteral("MehrereK"));
    m_haus2 = benannt(new QComboBox(mehrere), QStringLiteral("Haus2CBox"));
    m_bePanel = benannt(new QWidget(mehrere), QStringLiteral("PanelBE"));
    m_beMehrere = benannt(new QRadioButton(QStringLiteral("Bewohner/Eigentümerkonto:"), m_bePanel), QStringLiteral("BEMehrereRButton"));
    m_kandidaten = tabelle({QStringLiteral("Haus"), QStringLiteral("Konto"), QStringLiteral("Name")},
                           QStringLiteral("cxGridOnlonrknrzuGrid1"), m_bePanel);
    auto* bl = new QVBoxLayout(m_bePanel);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(m_beMehrere);
    bl->addWidget(m_kandidaten, 1);
    m_liefPanel = benannt(new QWidget(mehrere), QStringLiteral("PanelLief"));
    m_liefMehrere = benannt(new QRadioButton(QStringLiteral("Lieferant"), m_liefPanel), QStringLiteral("LiefMehrereRButton"));
    m_liefMehrereBox = benannt(new QComboBox(m_liefPanel), QStringLiteral("LiefMehrereCBox"));
    m_liefKonto = benannt(new QComboBox(m_liefPanel), QStringLiteral("LiefKontoCBox"));
    m_kto2Wahl = knopf(QStringLiteral("K"), QStringLiteral("Kto2BitBtn"), m_liefPanel);
    m_kbez2 = benannt(new QLabel(m_liefPanel), QStringLiteral("KBez2Label"));
    auto* lg = new QGridLayout(m_liefPanel);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(m_liefMehrere, 0, 0);
    lg->addWidget(m_liefMehrereBox, 0, 1, 1, 3);
    lg->addWidget(new QLabel(QStringLiteral("Konto:"), m_liefPanel), 1, 0);
    lg->addWidget(m_liefKonto, 1, 1);
    lg->addWidget(m_kto2Wahl, 1, 2);
    lg->addWidget(m_kbez2, 1, 3);
    lg->setColumnStretch(3, 1);
    auto* l2 = new QVBoxLayout(mehrere);
    auto* hz = new QHBoxLayout;
    hz->addWidget(new QLabel(QStringLiteral("Haus:"), mehrere));
    hz->addWidget(m_haus2, 1);
    l2->addLayout(hz);
    l2->addWidget(new QLabel(QStringLiteral("Die übermittelte Bankverbindung wurde mehreren Konten zugeordnet. "
                                            "Wählen Sie bitte das Konto aus:"),
                             mehrere));
    l2->addWidget(m_bePanel, 1);
    l2->addWidget(m_liefPanel);
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(m_beMehrere);
    gruppe->addButton(m_liefMehrere);

    // ---- page 3 "Mehrere_SUEB"
    auto* sammler = benannt(new QWidget(m_seiten), QStringLiteral("Mehrere_SUEB"));
    m_sammler = tabelle({QStringLiteral("Text"), QStringLiteral("Betrag")}, QStringLiteral("cxGridOnlonrknrzuGrid2"), sammler);
    m_sevAuswahl = benannt(new QCheckBox(QStringLiteral("Sammler aus der Sondereigentumsverwaltung Buchhaltung auswählen"), sammler),
                           QStringLiteral("CheckBoxSEVUebAuswahl"));
    m_sevSammler = tabelle({QStringLiteral("Datum"), QStringLiteral("Text"), QStringLiteral("Betrag")},
                           QStringLiteral("cxGridSEVSammler"), sammler);
    auto* l3 = new QVBoxLayout(sammler);
    l3->addWidget(new QLabel(QStringLiteral("Wählen Sie bitte die Sammelüberweisung aus:"), sammler));
    l3->addWidget(m_sammler, 1);
    l3->addWidget(m_sevAuswahl);
    l3->addWidget(m_sevSammler, 1);

    m_seiten->addWidget(zuordnen);
    m_seiten->addWidget(lernen);
    m_seiten->addWidget(mehrere);
    m_seiten->addWidget(sammler);

    m_ok = knopf(QStringLiteral("&Weiter"), QStringLiteral("OKBtn"), this);
    m_ok->setDefault(true);
    m_abbruch = knopf(QStringLiteral("&Abbruch"), QStringLiteral("CancelBtn"), this);
    m_hilfe = knopf(QStringLiteral("&Hilfe"), QStringLiteral("HelpBtn"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(m_abbruch);
    knoepfe->addWidget(m_hilfe);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_kopf);
    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    l->addWidget(linie);
    l->addWidget(m_seiten, 1);
    l->addLayout(knoepfe);
    resize(640, 460);

    for (QLineEdit* e : {m_ktoAus, m_ktoEin})
        e->installEventFilter(this);
    for (QPushButton* b : {m_ktoAusWahl, m_ktoEinWahl, m_kto2Wahl})
        b->setFixedWidth(32);
    for (QComboBox* c : {m_haus, m_rueckKonto, m_lief, m_haus2, m_liefMehrereBox, m_liefKonto})
        c->installEventFilter(this);

    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [this] { showHelp(seite() == MehrereK ? 365 : seite() == MehrereSUEB ? 367 : 360); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] {
        if (m_gezeigt)
            HausCBoxChange();
    });
    connect(m_haus2, &QComboBox::currentIndexChanged, this, [this] {
        if (m_gezeigt)
            Haus2CBoxChange();
    });
    // typing in an account field chooses its kind; the text is checked on leaving or at OK
    connect(m_ktoAus, &QLineEdit::textEdited, this, [this] {
        m_kontoAus = {};
        m_aus->setChecked(true);
    });
    connect(m_ktoEin, &QLineEdit::textEdited, this, [this] {
        m_kontoEin = {};
        m_ein->setChecked(true);
    });
    connect(m_ktoAusWahl, &QPushButton::clicked, this, [this] { KtoAusBitBtnClick(); });
    connect(m_ktoEinWahl, &QPushButton::clicked, this, [this] { KtoEinBitBtnClick(); });
    connect(m_kto2Wahl, &QPushButton::clicked, this, [this] { Kto2BitBtnClick(); });
    connect(m_rueckKonto, &QComboBox::activated, this, [this] { m_rueck->setChecked(true); });
    connect(m_liefZu, &QCheckBox::clicked, this, [this] { LiefZuCheckBoxClick(); });
    connect(m_lief, &QComboBox::activated, this, [this] { lieferantKontoVorschlagen(); });
    connect(m_liefNeu, &QPushButton::clicked, this, [this] { LiefNeuButtonClick(); });
    connect(m_liefMehrereBox, &QComboBox::activated, this, [this] { lieferantKontenLaden(); });
    connect(m_liefKonto, &QComboBox::activated, this, [this] {
        m_kbez2->setText(TVars::GetKontoBez(haus(), m_liefKonto->currentText().toInt(), m_db));
        m_liefMehrere->setChecked(true);
    });
    connect(m_kandidaten, &QTableWidget::itemSelectionChanged, this, [this] { m_beMehrere->setChecked(true); });
    setSeite(Zuordnen);
}

TOnlBONRKNRZuDlg::~TOnlBONRKNRZuDlg() = default;

void TOnlBONRKNRZuDlg::setZeile(const Zeile& z)
{
    m_zeile = z;
    m_kopf->setText(z.datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("   ") + formatFloat(QStringLiteral("#,##0.00"), z.betrag)
                    + u' ' + z.sh + QStringLiteral("   ") + z.nameKunde.trimmed() + QStringLiteral("   ") + z.umsinfo.trimmed()
                    + u'\n' + z.vzweck.trimmed());
    m_zweck->setPlainText(z.vzweck);
}

void TOnlBONRKNRZuDlg::setHaeuser(const QList<QPair<int, QString>>& haeuser, int haus)
{
    const bool alt = m_gezeigt;
    m_gezeigt = false;
    for (QComboBox* c : {m_haus, m_haus2}) {
        c->clear();
        for (const auto& h : haeuser) {
            c->addItem(h.second, h.first);
            if (h.first == haus)
                c->setCurrentIndex(c->count() - 1);
        }
    }
    m_gezeigt = alt;
}

void TOnlBONRKNRZuDlg::setSeite(Seite s)
{
    m_seiten->setCurrentIndex(s);
    static const char* ok[] = {"&Weiter", "&Lernen", "&Weiter", "A&uswahl"};
    static const char* abbruch[] = {"&Abbruch", "&Nicht lernen", "&Abbruch", "&Abbruch"};
    m_ok->setText(QString::fromUtf8(ok[s]));
    m_abbruch->setText(QString::fromUtf8(abbruch[s]));
}

int TOnlBONRKNRZuDlg::seite() const
{
    return m_seiten->currentIndex();
}

int TOnlBONRKNRZuDlg::haus() const
{
    const QComboBox* c = seite() == MehrereK ? m_haus2 : m_haus;
    if (c->currentIndex() < 0)
        return ONR;
    return c->currentData().toInt();
}

int TOnlBONRKNRZuDlg::Auswahl() const
{
    return m_ein->isChecked() ? 1 : m_rueck->isChecked() ? 2 : m_bestand->isChecked() ? 3 : 0;
}

bool TOnlBONRKNRZuDlg::lieferantZugeordnet() const
{
    return m_liefZu->isChecked();
}

void TOnlBONRKNRZuDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TOnlBONRKNRZuDlg::done(int r)
{
    m_gezeigt = false;
    QDialog::done(r);
}

void TOnlBONRKNRZuDlg::FormShow()
{
    m_gezeigt = false;
    switch (seite()) {
    case Zuordnen:
        LernenNachBuchung = false;
        m_kontaktNeu = false;
        m_lieferantText.clear();
        m_liefLern->hide();
        m_liefZu->setChecked(false);
        m_lief->setEnabled(false);
        m_liefNeu->setEnabled(false);
        m_ktoAus->clear();
        m_ktoEin->clear();
        m_kbezAus->clear();
        m_kbezEin->clear();
        m_kontoAus = m_kontoEin = {};
        HausCBoxChange();
        if (m_lief->count() == 0) {
            m_lieferanten.clear();
            for (const auto& l : m_regeln.lieferanten()) {
                m_lief->addItem(l.text);
                m_lieferanten << l.knr;
            }
            m_lief->setCurrentIndex(m_lief->count() > 0 ? 0 : -1);
        }
        KNR = -1;
        m_ktoAus->setFocus();
        break;
    case Lernprog: {
        m_lernText->clear();
        TVars::FillBuchungstexte(m_buchungstext, m_zeile.onr, m_zeile.knr, m_db);
        m_buchungstext->setCurrentText(QString());
        if (m_zeile.kbez.isEmpty()) {
            const bool name = !m_zeile.nameKunde.trimmed().isEmpty();
            m_nameLernen->setEnabled(name);
            m_nameLernen->setChecked(name);
            if (const auto k = m_regeln.KontoSuchen(m_zeile.onr, KNR)) {
                m_zeile.knrstr = k->knrstr;
                m_zeile.kbez = k->kbez;
                m_db.execute(QStringLiteral("update BAUSZUG940 set KNRSTR = :S, KBEZ = :B where NR = :NR"),
                             {{QStringLiteral("S"), k->knrstr}, {QStringLiteral("B"), k->kbez.left(40)}, {QStringLiteral("NR"), m_zeile.nr}});
            }
        }
        m_lernKonto->setText(QStringLiteral("Haus: %1   Konto: %2   %3").arg(m_zeile.onr).arg(m_zeile.knrstr, m_zeile.kbez));
        m_lernText->setFocus();
        break;
    }
    case MehrereK:
        break;
    case MehrereSUEB: {
        m_sevAuswahl->setChecked(false);
        m_sammler->setRowCount(0);
        Query q(m_db, Zuordnung::kSqlSammler);
        q.bind({{QStringLiteral("RB1"), m_zeile.betrag - 0.0105}, {QStringLiteral("RB2"), m_zeile.betrag + 0.0105},
                {QStringLiteral("GKONTO"), m_zeile.bank}});
        q.exec();
        while (q.next()) {
            const int r = m_sammler->rowCount();
            m_sammler->insertRow(r);
            zelle(m_sammler, r, 0, q.value(QStringLiteral("TEXT")).toString().trimmed(), q.value(QStringLiteral("LBNR")));
            zelle(m_sammler, r, 1, formatFloat(QStringLiteral("#,##0.00"), q.value(QStringLiteral("BETRAG")).toDouble()));
        }
        m_sevSammler->setRowCount(0);
        if (m_db.tableExists(QStringLiteral("SEVMIETEN"))) {
            Query s(m_db, Zuordnung::kSqlSevSammler);
            s.bind(QStringLiteral("SB"), m_zeile.betrag);
            s.exec();
            while (s.next()) {
                const int r = m_sevSammler->rowCount();
                m_sevSammler->insertRow(r);
                zelle(m_sevSammler, r, 0, s.value(1).toDate().toString(QStringLiteral("dd.MM.yyyy")), s.value(0));
                zelle(m_sevSammler, r, 1, s.value(2).toString());
                zelle(m_sevSammler, r, 2, formatFloat(QStringLiteral("#,##0.00"), s.value(3).toDouble()));
            }
        }
        for (QTableWidget* t : {m_sammler, m_sevSammler})
            if (t->rowCount() > 0)
                t->selectRow(0);
        break;
    }
    }
    m_gezeigt = true;
}

void TOnlBONRKNRZuDlg::HausCBoxChange()
{
    const int h = haus();
    m_ktoAus->clear();
    m_kbezAus->clear();
    m_rueckKonto->clear();
    m_ruecklagen.clear();
    const bool mitRuecklage = TVars::GetObjektArt(h, m_db) != 0;
    m_rueck->setEnabled(mitRuecklage);
    m_rueckKonto->setEnabled(mitRuecklage);
    if (!mitRuecklage) {
        m_aus->setChecked(true);
        return;
    }
    for (const auto& r : m_regeln.ruecklagen(h)) {
        m_rueckKonto->addItem(r.text);
        m_ruecklagen << r.nr;
    }
    m_rueckKonto->setCurrentIndex(-1);
}

bool TOnlBONRKNRZuDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_zweck->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const bool r = QDialog::eventFilter(o, e);
        DBMemo1MouseUp();
        return r;
    }
    if (e->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(o))
        return TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this);
    if (e->type() == QEvent::FocusOut && (o == m_ktoAus || o == m_ktoEin) && m_gezeigt) {
        auto* edit = static_cast<QLineEdit*>(o);
        QWidget* ziel = QApplication::focusWidget();
        const bool wegKnopf = ziel == m_abbruch || ziel == m_ktoAusWahl || ziel == m_ktoEinWahl || ziel == m_kto2Wahl;
        if (!wegKnopf || edit->text().trimmed().isEmpty())
            KontoEingabePruefen(o == m_ktoAus ? Zuordnung::AusgabeFeld : Zuordnung::EinnahmeFeld);
    }
    return QDialog::eventFilter(o, e);
}

void TOnlBONRKNRZuDlg::DBMemo1MouseUp()
{
    const QString markiert = m_zweck->textCursor().selectedText();
    if (!markiert.isEmpty())
        m_lernText->setPlainText(markiert);
}

void TOnlBONRKNRZuDlg::kontoZeigen(Zuordnung::Feld feld, const Zuordnung::Konto& k)
{
    if (feld == Zuordnung::AusgabeFeld) {
        m_kontoAus = k;
        m_ktoAus->setText(k.knrstr);
        m_kbezAus->setText(k.kbez);
        m_aus->setChecked(true);
        m_liefLern->setVisible(k.kklasse != 71);
        m_liefZu->setChecked(false);
        m_lief->setEnabled(false);
        m_liefNeu->setEnabled(false);
    } else {
        m_kontoEin = k;
        m_ktoEin->setText(k.knrstr);
        m_kbezEin->setText(k.kbez);
        m_ein->setChecked(true);
    }
}

bool TOnlBONRKNRZuDlg::KontoEingabePruefen(Zuordnung::Feld feld)
{
    QLineEdit* edit = feld == Zuordnung::AusgabeFeld ? m_ktoAus : m_ktoEin;
    QLabel* label = feld == Zuordnung::AusgabeFeld ? m_kbezAus : m_kbezEin;
    Zuordnung::Konto& konto = feld == Zuordnung::AusgabeFeld ? m_kontoAus : m_kontoEin;
    if (edit->text().trimmed().isEmpty()) {
        label->clear();
        konto = {};
        KNR = -1;
        (feld == Zuordnung::AusgabeFeld ? m_ktoAusWahl : m_ktoEinWahl)->setFocus();
        return false;
    }
    const auto p = m_regeln.KontoEingabePruefen(edit->text(), feld, haus());
    if (!p.ok) {
        const bool alt = m_gezeigt;
        m_gezeigt = false; // the message takes the focus
        MsgDlg(p.meldung, MsgKind::Information);
        m_gezeigt = alt;
        label->clear();
        konto = {};
        KNR = -1;
        edit->setFocus();
        return false;
    }
    const bool alt = m_gezeigt;
    m_gezeigt = false;
    kontoZeigen(feld, p.konto);
    m_ok->setFocus();
    m_gezeigt = alt;
    return true;
}

bool TOnlBONRKNRZuDlg::kontoWaehlen(int auswahlart, const QString& titel, Zuordnung::Konto& k)
{
    QVariantMap f{{QStringLiteral("Auswahlart"), auswahlart}, {QStringLiteral("AktONR"), haus()}, {QStringLiteral("AktKNR"), -1},
                  {QStringLiteral("ObjektFest"), true}, {QStringLiteral("Seite"), TVars::GetObjektArt(haus(), m_db)}};
    if (!WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, titel))
        return false;
    k.onr = f.value(QStringLiteral("AktONR")).toInt();
    k.knr = f.value(QStringLiteral("AktKNR")).toInt();
    k.knrstr = f.value(QStringLiteral("KontoNrStr")).toString();
    k.kbez = f.value(QStringLiteral("KontoBez")).toString();
    return true;
}

void TOnlBONRKNRZuDlg::KtoAusBitBtnClick()
{
    Zuordnung::Konto k;
    if (!kontoWaehlen(29, QStringLiteral("Konto auswählen"), k))
        return;
    k.kklasse = TVars::GetKontoKlasseDef(k.onr, k.knr, m_db);
    if (k.kklasse == 71)
        k.onr = 0;
    kontoZeigen(Zuordnung::AusgabeFeld, k);
}

void TOnlBONRKNRZuDlg::KtoEinBitBtnClick()
{
    Zuordnung::Konto k;
    if (kontoWaehlen(9, QStringLiteral("Bewohner/Eigentümer auswählen"), k))
        kontoZeigen(Zuordnung::EinnahmeFeld, k);
}

void TOnlBONRKNRZuDlg::Kto2BitBtnClick()
{
    Zuordnung::Konto k;
    if (!kontoWaehlen(1, QStringLiteral("Konto auswählen"), k))
        return;
    const QString nr = QStringLiteral("%1").arg(k.knr, 5, 10, QLatin1Char('0'));
    int i = m_liefKonto->findText(nr);
    if (i < 0) {
        m_liefKonto->addItem(nr);
        i = m_liefKonto->count() - 1;
        m_kontoDazu = true;
    }
    m_liefKonto->setCurrentIndex(i);
    m_kbez2->setText(k.kbez);
    m_liefMehrere->setChecked(true);
}

void TOnlBONRKNRZuDlg::LiefZuCheckBoxClick()
{
    const bool an = m_liefZu->isChecked();
    m_lief->setEnabled(an);
    m_liefNeu->setEnabled(an);
    if (an)
        lieferantKontoVorschlagen();
}

void TOnlBONRKNRZuDlg::lieferantKontoVorschlagen()
{
    if (!m_ktoAus->text().trimmed().isEmpty() || m_lieferanten.isEmpty() || m_lief->currentIndex() < 0)
        return;
    const QList<int> konten = m_regeln.lieferantKonten(m_lieferanten.value(m_lief->currentIndex()), haus());
    int knr = -1;
    if (konten.size() == 1) {
        knr = konten.first();
    } else if (konten.size() > 1) {
        QStringList texte;
        for (int k : konten)
            texte << QString::number(k);
        TOnlLiefKNRDlg dlg(m_db, this);
        dlg.setLieferant(m_lief->currentText());
        dlg.ONR = haus();
        dlg.setKonten(texte);
        if (dlg.exec() != QDialog::Accepted)
            return;
        knr = dlg.gewaehlt().toInt();
    }
    if (knr < 0)
        return;
    m_ktoAus->setText(QString::number(knr));
    KontoEingabePruefen(Zuordnung::AusgabeFeld);
}

void TOnlBONRKNRZuDlg::LiefNeuButtonClick()
{
    if (m_kontoAus.knr < 0 && !KontoEingabePruefen(Zuordnung::AusgabeFeld)) {
        MsgDlg(Zuordnung::kMsgKontoZuerst, MsgKind::Information);
        m_ktoAus->setFocus();
        return;
    }
    QString bic, bank;
    BankIdent::BICZuBLZ(m_zeile.kundeBlz, bic, bank, m_db);
    const QVariantMap vorgabe{{QStringLiteral("KONTO"), m_zeile.kundeKonto.trimmed()},
                              {QStringLiteral("BLZ"), Zuordnung::blzMitLeerzeichen(m_zeile.kundeBlz.trimmed())},
                              {QStringLiteral("NAME"), m_zeile.nameKunde.trimmed()},
                              {QStringLiteral("KONTOINH"), m_zeile.nameKunde.trimmed().left(25)},
                              {QStringLiteral("BANK"), bank}};
    QVariantMap f{{QStringLiteral("NeuerKontakt"), true}, {QStringLiteral("Lieferant"), true}, {QStringLiteral("Vorgabe"), vorgabe}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), f, QStringLiteral("Neuer Kontakt/Lieferant")))
        return;
    const int lnr = f.value(QStringLiteral("KNR")).toInt();
    LIEFKNR = f.value(QStringLiteral("LIEFKNR")).toInt();
    m_db.execute(QStringLiteral("insert into LIEFONRKNR (LNR, ONR, KNR, LIEFKNR) values (:ILNR, :IONR, :IKNR, :LIEFKNR)"),
                 {{QStringLiteral("ILNR"), lnr}, {QStringLiteral("IONR"), haus()}, {QStringLiteral("IKNR"), m_kontoAus.knr},
                  {QStringLiteral("LIEFKNR"), LIEFKNR}});
    Query q(m_db, QStringLiteral("select NAME, BRANCHE, ORT, KONTO, BLZ from LIEFERAN where KNR = :K"));
    q.bind(QStringLiteral("K"), lnr);
    q.exec();
    QString name;
    if (q.next()) {
        name = q.value(0).toString().trimmed();
        m_lief->addItem(Zuordnung::lieferantText(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                 q.value(3).toString(), q.value(4).toString()));
        m_lieferanten << lnr;
        m_lief->setCurrentIndex(m_lief->count() - 1);
    }
    m_kontaktNeu = true;
    MsgDlg(QStringLiteral("Kontakt/Lieferant \r\r") + name
               + QStringLiteral("\r\rwurde neu angelegt. Zukünftige Umsätze können automatisch zugeordnet werden.\r\r"
                                "Klicken Sie auf \"Weiter\", um diesen Umsatz zu buchen."),
           MsgKind::Information);
    m_ok->setFocus();
}

bool TOnlBONRKNRZuDlg::bankdatenUebernehmen(QChar modus, int lnr, int onr, int knr)
{
    if (m_zeile.kundeKonto.trimmed().isEmpty())
        return true;
    TOnlbKBSpeichernDlg dlg(m_db, SEPAFormat, this);
    const int r = dlg.Execute(modus, lnr, onr, knr, m_zeile.kundeKonto, m_zeile.kundeBlz);
    if (r == 2)
        return false;
    if (r == 6) {
        IndexNeuLaden = true;
        if (m_such)
            m_such->neuLaden();
        LernenNachBuchung = false;
    }
    return true;
}

void TOnlBONRKNRZuDlg::OKBtnClick()
{
    bool ok = false;
    switch (seite()) {
    case Zuordnen:
        ok = okZuordnen();
        break;
    case Lernprog:
        ok = okLernen();
        break;
    case MehrereK:
        ok = okMehrere();
        break;
    case MehrereSUEB:
        ok = okSammler();
        break;
    }
    if (ok)
        accept();
}

bool TOnlBONRKNRZuDlg::okZuordnen()
{
    RueckBank = -1;
    LernenNachBuchung = !m_kontaktNeu;
    ONR = haus();
    if (m_aus->isChecked()) {
        if (m_kontoAus.knr < 0 && (m_ktoAus->text().trimmed().isEmpty() || !KontoEingabePruefen(Zuordnung::AusgabeFeld))) {
            if (m_ktoAus->text().trimmed().isEmpty())
                MsgDlg(Zuordnung::kMsgKontonummer, MsgKind::Information);
            m_ktoAus->setFocus();
            return false;
        }
        KNR = m_kontoAus.knr;
        KKLASSE = m_kontoAus.kklasse;
        KBEZ = m_kbezAus->text();
        KNRSTR = m_ktoAus->text();
        if (KKLASSE == 71) {
            LIEFKNR = KNR;
            ONR = 0;
            LernenNachBuchung = false;
            const QVariant lnr = m_db.scalar(QStringLiteral("select KNR from LIEFERAN where LIEFKNR = :IL"), {{QStringLiteral("IL"), KNR}});
            if (!lnr.isNull() && !bankdatenUebernehmen(u'L', lnr.toInt(), 0, 0))
                return false;
            return true;
        }
        if (!m_kontaktNeu && m_liefZu->isChecked() && !m_lieferanten.isEmpty() && m_lief->currentIndex() >= 0) {
            const int lnr = m_lieferanten.value(m_lief->currentIndex());
            if (!bankdatenUebernehmen(u'L', lnr, 0, 0))
                return false;
            LIEFKNR = m_regeln.LieferantKontoZuordnen(lnr, ONR, KNR);
        }
        return true;
    }
    if (m_ein->isChecked()) {
        if (m_kontoEin.knr < 0 && (m_ktoEin->text().trimmed().isEmpty() || !KontoEingabePruefen(Zuordnung::EinnahmeFeld))) {
            if (m_ktoEin->text().trimmed().isEmpty())
                MsgDlg(Zuordnung::kMsgKontonummer, MsgKind::Information);
            m_ktoEin->setFocus();
            return false;
        }
        KNR = m_kontoEin.knr;
        KKLASSE = m_kontoEin.kklasse;
        KBEZ = m_kbezEin->text();
        KNRSTR = m_ktoEin->text();
        if (KNR > 100000 && KNR <= 299999 && !bankdatenUebernehmen(u'B', 0, ONR, KNR))
            return false;
        return true;
    }
    if (m_rueck->isChecked()) {
        const int i = m_rueckKonto->currentIndex();
        if (i < 0) {
            MsgDlg(m_rueckKonto->count() > 0 ? Zuordnung::kMsgKontoWaehlen : Zuordnung::kMsgKeineRuecklage, MsgKind::Information);
            m_rueckKonto->setFocus();
            return false;
        }
        QString nummer, name;
        KNR = TVars::ParseKNRInput(m_rueckKonto->currentText(), nummer, name);
        KNRSTR = nummer;
        KBEZ = name;
        RueckBank = m_ruecklagen.value(i, -1);
        return true;
    }
    LernenNachBuchung = false;
    return true;
}

bool TOnlBONRKNRZuDlg::okLernen()
{
    const QString markiert = m_lernText->toPlainText();
    const auto r = m_lerndatei->lernen(markiert, m_zeile.nameKunde, m_nameLernen->isChecked(), m_zeile.onr, m_zeile.knr,
                                       m_buchungstext->currentText());
    switch (r.art) {
    case Lerndatei::Lernen::ZuKurz:
        MsgDlg(Lerndatei::kMsgMarkieren, MsgKind::Information);
        m_lernText->setFocus();
        return false;
    case Lerndatei::Lernen::Frage:
        if (MsgDlg(r.frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return false;
        m_lerndatei->LernEintragSpeichern(r.nr, m_zeile.onr, m_zeile.knr, r.lernText, m_buchungstext->currentText());
        return true;
    default:
        return true;
    }
}

bool TOnlBONRKNRZuDlg::Execute(const QString& bankdaten, bool& alleEigentuemer)
{
    Kandidaten.clear();
    m_ruecklagen.clear();
    m_lieferanten2.clear();
    m_kontoDazu = false;
    m_kandidaten->setRowCount(0);
    m_liefMehrereBox->clear();
    m_liefKonto->clear();
    m_kbez2->clear();
    QList<int> haeuser;
    for (int i = 0; i < m_haus2->count(); ++i)
        haeuser << m_haus2->itemData(i).toInt();
    // The index is read when a line is first looked up here, not for every booking of the window.
    if (m_such && !m_such->geladen())
        m_such->BankverbindungenLaden();
    const auto k = Zuordnung::kandidaten(m_such ? m_such->BankverbindungSuchen(bankdaten) : QStringList(), haeuser, ONR);
    Kandidaten = k.konten;
    alleEigentuemer = k.alleEigentuemer;
    for (int liefknr : k.lieferanten) {
        Query q(m_db, QStringLiteral("select KNR, NAME, BRANCHE, ORT, KONTO, BLZ from LIEFERAN where LIEFKNR = :L"));
        q.bind(QStringLiteral("L"), liefknr);
        q.exec();
        while (q.next()) {
            m_liefMehrereBox->addItem(QString::number(liefknr) + QStringLiteral(" - ")
                                      + Zuordnung::lieferantText(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                                 q.value(4).toString(), q.value(5).toString()));
            m_lieferanten2 << q.value(0).toInt();
        }
    }
    if (!m_lieferanten2.isEmpty()) {
        ONR = m_haus2->currentData().toInt();
        m_liefMehrereBox->setCurrentIndex(0);
        lieferantKontenLaden();
    }
    for (const QString& t : std::as_const(Kandidaten)) {
        const int onr = t.section(u'/', 0, 0).toInt(), knr = t.section(u'/', 1).toInt();
        Query q(m_db, QStringLiteral("select ONR, KNR, KNRSTR, KBEZ, KKLASSE from KONTEN where ONR = :O and KNR = :K"));
        q.bind(QStringLiteral("O"), onr);
        q.bind(QStringLiteral("K"), knr);
        q.exec();
        if (!q.next())
            continue;
        const int r = m_kandidaten->rowCount();
        m_kandidaten->insertRow(r);
        zelle(m_kandidaten, r, 0, QString::number(onr), knr);
        zelle(m_kandidaten, r, 1, q.value(2).toString().trimmed(), q.value(4));
        zelle(m_kandidaten, r, 2, q.value(3).toString().trimmed());
    }
    const bool lief = !m_lieferanten2.isEmpty(), be = m_kandidaten->rowCount() > 0;
    m_liefPanel->setVisible(lief);
    m_bePanel->setVisible(be);
    m_beMehrere->setEnabled(be);
    if (be) {
        m_kandidaten->selectRow(0);
        m_beMehrere->setChecked(true);
    }
    if (lief)
        m_liefMehrere->setChecked(true);
    return lief || be;
}

void TOnlBONRKNRZuDlg::lieferantKontenLaden()
{
    m_liefKonto->clear();
    m_kbez2->clear();
    const int i = m_liefMehrereBox->currentIndex();
    if (i < 0)
        return;
    const int h = m_haus2->currentData().toInt();
    for (int k : m_regeln.lieferantKonten(m_lieferanten2.value(i), h))
        m_liefKonto->addItem(QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0')));
    if (m_liefKonto->count() > 0) {
        m_liefKonto->setCurrentIndex(0);
        m_kbez2->setText(TVars::GetKontoBez(h, m_liefKonto->currentText().toInt(), m_db));
    }
}

void TOnlBONRKNRZuDlg::Haus2CBoxChange()
{
    ONR = m_haus2->currentData().toInt();
    lieferantKontenLaden();
}

bool TOnlBONRKNRZuDlg::okMehrere()
{
    if (m_beMehrere->isChecked() && m_bePanel->isVisibleTo(this)) {
        const int r = m_kandidaten->currentRow();
        if (r < 0)
            return false;
        ONR = m_kandidaten->item(r, 0)->text().toInt();
        KNR = m_kandidaten->item(r, 0)->data(Qt::UserRole).toInt();
        KKLASSE = m_kandidaten->item(r, 1)->data(Qt::UserRole).toInt();
        KNRSTR = m_kandidaten->item(r, 1)->text();
        KBEZ = m_kandidaten->item(r, 2)->text();
        return true;
    }
    if (m_liefKonto->currentText().trimmed().isEmpty()) {
        MsgDlg(Zuordnung::kMsgKontoAuswaehlen, MsgKind::Information);
        m_liefKonto->setFocus();
        return false;
    }
    ONR = m_haus2->currentData().toInt();
    KNR = m_liefKonto->currentText().toInt();
    KKLASSE = 71;
    KBEZ = m_kbez2->text();
    KNRSTR = QString::number(KNR);
    m_lieferantText = m_liefMehrereBox->currentText();
    if (m_kontoDazu)
        for (int i = 0; i < m_liefKonto->count(); ++i)
            LIEFKNR = m_regeln.LieferantKontoZuordnen(m_lieferanten2.value(m_liefMehrereBox->currentIndex()), ONR,
                                                      m_liefKonto->itemText(i).toInt());
    return true;
}

bool TOnlBONRKNRZuDlg::okSammler()
{
    QTableWidget* t = m_sevAuswahl->isChecked() ? m_sevSammler : m_sammler;
    if (t->rowCount() == 0 || t->currentRow() < 0) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return false;
    }
    LBNR = t->item(t->currentRow(), 0)->data(Qt::UserRole).toInt();
    return true;
}

}
