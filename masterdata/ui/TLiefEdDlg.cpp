#include "masterdata/ui/TLiefEdDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Kontakte.h"
#include "masterdata/Kreditoren.h"
#include "masterdata/ui/Bankfelder.h"
#include "masterdata/ui/CommitAfterEditor.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcLiefEd, "domv.stammdaten.kontakt")

namespace domv {

namespace {
const QString kBankFehlt = QStringLiteral(
    "Die Bankverbindung ist unvollständig. %1 fehlen (falls Sie später Überweisungen für diesen Lieferanten erstellen möchten). "
    "Bankverbindung vervollständigen?");
}

TLiefEdDlg::TLiefEdDlg(Dataset& kontakte, QWidget* parent)
    : QDialog(parent)
    , m_ds(kontakte)
    , m_db(kontakte.database())
    , m_hausLinks(std::make_unique<Dataset>(m_db, QStringLiteral("KontaktONRIBQuery"), Kontakte::kHausLinks))
    , m_kontoLinks(std::make_unique<Dataset>(m_db, QStringLiteral("LiefONRKNRIBQuery"), Kontakte::kKontoLinks))
{
    setObjectName(QStringLiteral("LiefEdDlg"));
    setWindowTitle(QStringLiteral("Kontakt"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_brief = Fensterteile::barButton(bar, this, QStringLiteral("BriefBtn"), QStringLiteral("&Brief"), QKeySequence(QStringLiteral("Ctrl+B")));
    m_email = Fensterteile::barButton(bar, this, QStringLiteral("EMailBtn"), QStringLiteral("&E-Mail"), QKeySequence(QStringLiteral("Ctrl+E")));
    m_fax = Fensterteile::barButton(bar, this, QStringLiteral("FaxBtn"), QStringLiteral("&Fax"), QKeySequence(QStringLiteral("Ctrl+F")));
    m_kontakt = Fensterteile::kontaktKnopf(this, QStringLiteral("KontaktBtn"), QStringLiteral("Kontakt"), QToolButton::MenuButtonPopup);
    bar->addWidget(m_kontakt);
    m_termine = Fensterteile::barButton(bar, this, QStringLiteral("TermineBtn"), QStringLiteral("&Termine"), QKeySequence(QStringLiteral("Ctrl+T")));
    m_nachweise = Fensterteile::barButton(bar, this, QStringLiteral("NachweiseBtn"), QStringLiteral("Dok./&Nachw."),
                                          QKeySequence(QStringLiteral("Ctrl+N")));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    m_pages = Fensterteile::editorSeiten(this, bar);
    m_pages->addTab(seiteAnschrift(), QStringLiteral("Anschrift"));
    m_pages->addTab(seiteBank(), QStringLiteral("Bankverbindung"));
    m_pages->addTab(seiteSonstiges(), QStringLiteral("Sonstiges"));

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AbbruchBtnClick(); }));
    connect(m_brief, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BriefBtnClick(); }));
    connect(m_fax, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BriefBtnClick(); }));
    connect(m_email, &QPushButton::clicked, this, [this] { Kontaktaktionen::waehlenOderOeffnen(m_emailFeld->text().trimmed(), name()); });
    connect(m_kontakt, &QToolButton::clicked, this, [this] { Kontaktaktionen::waehlenOderOeffnen(m_tel1->text().trimmed(), name()); });
    connect(m_termine, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        Kontaktaktionen::termine({{QStringLiteral("ONR"), Vars ? Vars->AktONR : 0}, {QStringLiteral("KontaktNr"), knr()}});
    }));
    connect(m_nachweise, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NachweiseClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(287); });
    Kontaktaktionen::menueVerbinden(
        m_kontakt->menu(),
        [this] {
            return Kontaktaktionen::Eintraege{{QStringLiteral("Tel. : "), m_tel1->text().trimmed()},
                                              {QStringLiteral("Tel. : "), m_tel2->text().trimmed()},
                                              {QStringLiteral("Mobil: "), m_mobil->text().trimmed()},
                                              {QStringLiteral("eMail: "), m_emailFeld->text().trimmed()},
                                              {QStringLiteral("Internet: "), m_internet->text().trimmed()}};
        },
        [this] { return name(); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { beschriftungen(); });
    TVars::ApplyVistaLook(this);
}

TLiefEdDlg::~TLiefEdDlg() = default;

QWidget* TLiefEdDlg::seiteAnschrift()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetAnschrift"));
    auto feld = [this](QWidget* parent, const QString& spalte, int laenge) {
        QLineEdit* e = Fensterteile::edit(parent, spalte + QStringLiteral("DBEdit"), laenge);
        m_texte << qMakePair(spalte, e);
        return e;
    };

    // "Daten"
    auto* daten = new QGroupBox(QStringLiteral("Daten"), s);
    daten->setObjectName(QStringLiteral("GroupBoxDaten"));
    auto* dg = new QGridLayout(daten);
    m_anrede = Fensterteile::auswahlliste(daten, QStringLiteral("ANREDEDBComboBox"), 10);
    m_titel = Fensterteile::auswahlliste(daten, QStringLiteral("TITELDBComboBox"), 10);
    m_name = feld(daten, QStringLiteral("NAME"), 50);
    m_vorname = feld(daten, QStringLiteral("VORNAME"), 30);
    m_zusatz = feld(daten, QStringLiteral("ZUSATZ"), 30);
    m_kategorie = new QComboBox(daten);
    m_kategorie->setObjectName(QStringLiteral("BRANCHEDBComboBox"));
    m_kategorien = Fensterteile::knopf(daten, QStringLiteral("KategorienBtn"), QStringLiteral("&K"));
    m_kategorien->setToolTip(QStringLiteral("Kategorien bearbeiten"));
    m_kategorien->setFixedWidth(32);
    m_zwischenablage = Fensterteile::knopf(daten, QStringLiteral("ZwischenablageBtn"), QStringLiteral("Adresse kopieren"));
    m_zwischenablage->setToolTip(QStringLiteral("Adresse in die Zwischenablage kopieren. Kann in andere Programme wie z.B. MS-Word mit "
                                                "Strg-V eingefügt werden."));
    int r = 0;
    for (const auto& [t, w] : {qMakePair(QStringLiteral("Anrede:"), static_cast<QWidget*>(m_anrede)),
                               qMakePair(QStringLiteral("Titel:"), static_cast<QWidget*>(m_titel)),
                               qMakePair(QStringLiteral("Name:"), static_cast<QWidget*>(m_name)),
                               qMakePair(QStringLiteral("Vorname:"), static_cast<QWidget*>(m_vorname)),
                               qMakePair(QStringLiteral("Zusatz:"), static_cast<QWidget*>(m_zusatz))}) {
        dg->addWidget(Fensterteile::label(daten, t, w), r, 0);
        dg->addWidget(w, r++, 1);
    }
    auto* katZeile = new QHBoxLayout;
    katZeile->addWidget(m_kategorie, 1);
    katZeile->addWidget(m_kategorien);
    dg->addWidget(Fensterteile::label(daten, QStringLiteral("Kategorie:"), m_kategorie), r, 0);
    dg->addLayout(katZeile, r++, 1);
    dg->addWidget(m_zwischenablage, r, 1);
    dg->setColumnMinimumWidth(1, 260);

    // "Buchhaltung" (suppliers)
    m_buchhaltung = new QGroupBox(QStringLiteral("Buchhaltung"), s);
    m_buchhaltung->setObjectName(QStringLiteral("GroupBoxBuchhaltung"));
    auto* bg = new QGridLayout(m_buchhaltung);
    m_kontoNr = Fensterteile::edit(m_buchhaltung, QStringLiteral("LIEFKNRDBEdit"), 5);
    m_kontoNr->setValidator(new QIntValidator(0, 99999, m_kontoNr));
    m_kontoNr->setFixedWidth(80);
    auto* nrZeile = new QHBoxLayout;
    nrZeile->addWidget(m_kontoNr);
    nrZeile->addWidget(new QLabel(QStringLiteral("(Kreditoren Konto)"), m_buchhaltung));
    nrZeile->addStretch();
    m_kontoauszug = Fensterteile::knopf(m_buchhaltung, QStringLiteral("KontoauszugBtn"), QStringLiteral("Kontoauszug"));
    nrZeile->addWidget(m_kontoauszug);
    bg->addWidget(Fensterteile::label(m_buchhaltung, QStringLiteral("Konto-Nr.:"), m_kontoNr), 0, 0);
    bg->addLayout(nrZeile, 0, 1);
    auto* kontoLabel = new QLabel(QStringLiteral("Zuordnen zu Kostenkonto (Bankingmodul, wenn kein OP):"), m_buchhaltung);
    m_kontoGrid = Fensterteile::grid(m_buchhaltung, QStringLiteral("cxGridKontenzuordnung"), *m_kontoLinks);
    m_kontoGrid->setMinimumHeight(90);
    m_kontoAdd = Fensterteile::knopf(m_buchhaltung, QStringLiteral("KontoHinzufuegenBtn"), QStringLiteral("Hinzufügen"));
    m_kontoDel = Fensterteile::knopf(m_buchhaltung, QStringLiteral("KontoLoeschenBtn"), QStringLiteral("Löschen"));
    auto* kontoKnoepfe = new QVBoxLayout;
    kontoKnoepfe->addWidget(m_kontoAdd);
    kontoKnoepfe->addWidget(m_kontoDel);
    kontoKnoepfe->addStretch();
    bg->addWidget(kontoLabel, 1, 0, 1, 2);
    auto* kontoZeile = new QHBoxLayout;
    kontoZeile->addWidget(m_kontoGrid, 1);
    kontoZeile->addLayout(kontoKnoepfe);
    bg->addLayout(kontoZeile, 2, 0, 1, 2);
    m_kontenzuordnung = {kontoLabel, m_kontoGrid, m_kontoAdd, m_kontoDel};
    Fensterteile::zeileVerbinden(m_kontoGrid, *m_kontoLinks);

    // "Anschrift"
    auto* anschrift = new QGroupBox(QStringLiteral("Anschrift"), s);
    anschrift->setObjectName(QStringLiteral("GroupBoxAnschrift"));
    auto* ag = new QGridLayout(anschrift);
    m_strasse = feld(anschrift, QStringLiteral("STRASSE"), 30);
    m_plz = feld(anschrift, QStringLiteral("PLZ"), 10);
    m_ort = feld(anschrift, QStringLiteral("ORT"), 30);
    m_tel1 = feld(anschrift, QStringLiteral("TEL1"), 20);
    m_tel2 = feld(anschrift, QStringLiteral("TEL2"), 20);
    m_telefax = feld(anschrift, QStringLiteral("FAX"), 20);
    m_emailFeld = feld(anschrift, QStringLiteral("EMAIL"), 80);
    m_mobil = feld(anschrift, QStringLiteral("MOBIL"), 20);
    m_internet = feld(anschrift, QStringLiteral("INTERNET"), 40);
    m_ansprech = feld(anschrift, QStringLiteral("ANSPRECH"), 25);
    m_briefan = Fensterteile::auswahlliste(anschrift, QStringLiteral("BRIEFANDBComboBox"), 50);
    m_karte = Fensterteile::karteKnopf(anschrift);
    auto* ortZeile = new QHBoxLayout;
    ortZeile->addWidget(m_plz);
    ortZeile->addWidget(m_ort, 1);
    ortZeile->addWidget(m_karte);
    m_plz->setFixedWidth(70);
    ag->addWidget(Fensterteile::label(anschrift, QStringLiteral("Straße:"), m_strasse), 0, 0);
    ag->addWidget(m_strasse, 0, 1);
    ag->addWidget(Fensterteile::label(anschrift, QStringLiteral("PLZ:"), m_plz), 1, 0);
    ag->addLayout(ortZeile, 1, 1);
    r = 2;
    for (const auto& [t, w] : {qMakePair(QStringLiteral("Tel. (priv):"), static_cast<QWidget*>(m_tel1)),
                               qMakePair(QStringLiteral("Tel. (ge):"), static_cast<QWidget*>(m_tel2)),
                               qMakePair(QStringLiteral("Telefax:"), static_cast<QWidget*>(m_telefax)),
                               qMakePair(QStringLiteral("E-Mail:"), static_cast<QWidget*>(m_emailFeld)),
                               qMakePair(QStringLiteral("Mobiltel:"), static_cast<QWidget*>(m_mobil)),
                               qMakePair(QStringLiteral("Internet:"), static_cast<QWidget*>(m_internet)),
                               qMakePair(QStringLiteral("Ansprechp.:"), static_cast<QWidget*>(m_ansprech)),
                               qMakePair(QStringLiteral("Briefanrede:"), static_cast<QWidget*>(m_briefan))}) {
        ag->addWidget(Fensterteile::label(anschrift, t, w), r, 0);
        ag->addWidget(w, r++, 1);
    }
    ag->setColumnMinimumWidth(1, 260);

    // "Zuordnen zu" (contacts)
    m_zuordnen = new QGroupBox(QStringLiteral("Zuordnen zu"), s);
    m_zuordnen->setObjectName(QStringLiteral("GroupBoxZuordnen"));
    auto* zg = new QGridLayout(m_zuordnen);
    m_hausGrid = Fensterteile::grid(m_zuordnen, QStringLiteral("cxGridHaeuser"), *m_hausLinks);
    m_hausGrid->setMinimumHeight(90);
    m_hausLeer = new QLabel(QStringLiteral("<Kontakt noch keinem Objekt zugeordnet>"), m_zuordnen);
    m_hausLeer->setObjectName(QStringLiteral("LabelKeinObjekt"));
    m_hausAdd = Fensterteile::knopf(m_zuordnen, QStringLiteral("HausHinzufuegenBtn"), QStringLiteral("Hinzufügen"));
    m_hausDel = Fensterteile::knopf(m_zuordnen, QStringLiteral("HausLoeschenBtn"), QStringLiteral("Löschen"));
    zg->addWidget(new QLabel(QStringLiteral("Kontakt einem oder mehreren Objekten zuordnen:"), m_zuordnen), 0, 0, 1, 2);
    auto* hausKnoepfe = new QVBoxLayout;
    hausKnoepfe->addWidget(m_hausAdd);
    hausKnoepfe->addWidget(m_hausDel);
    hausKnoepfe->addStretch();
    auto* hausListe = new QVBoxLayout;
    hausListe->addWidget(m_hausGrid, 1);
    hausListe->addWidget(m_hausLeer);
    zg->addLayout(hausListe, 1, 0);
    zg->addLayout(hausKnoepfe, 1, 1);
    Fensterteile::zeileVerbinden(m_hausGrid, *m_hausLinks);

    auto* links = new QVBoxLayout;
    links->addWidget(daten);
    links->addWidget(m_buchhaltung);
    links->addWidget(m_zuordnen);
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(anschrift);
    rechts->addStretch();
    auto* lay = new QHBoxLayout(s);
    lay->addLayout(links);
    lay->addLayout(rechts);

    for (QComboBox* c : {m_anrede, m_titel, m_briefan}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    m_kategorie->installEventFilter(this);
    connect(m_kategorien, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KategorienClick(); }));
    connect(m_zwischenablage, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(Kontakte::adresse(m_anrede->currentText(), m_titel->currentText(), m_vorname->text(),
                                                             m_name->text(), m_zusatz->text(), m_strasse->text(), m_plz->text(),
                                                             m_ort->text()));
    });
    connect(m_karte, &QPushButton::clicked, this, [this] {
        Kontaktaktionen::karte(m_strasse->text(), m_plz->text().trimmed() + u' ' + m_ort->text().trimmed());
    });
    connect(m_hausAdd, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { HausHinzufuegenClick(); }));
    connect(m_hausDel, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { HausLoeschenClick(); }));
    connect(m_kontoAdd, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KontoHinzufuegenClick(); }));
    connect(m_kontoDel, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KontoLoeschenClick(); }));
    connect(m_kontoauszug, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KontoauszugClick(); }));
    return s;
}

QWidget* TLiefEdDlg::seiteBank()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetBank"));
    m_bankBox = new QGroupBox(s);
    m_bankBox->setObjectName(QStringLiteral("GroupBoxBank"));
    auto* g = new QGridLayout(m_bankBox);
    m_bank = new Bankfelder(m_bankBox, m_db,
                            {QStringLiteral("BLZ"), QStringLiteral("BANK"), QStringLiteral("KONTO"), QStringLiteral("KONTOINH"),
                             QStringLiteral("BIC"), QStringLiteral("IBAN")},
                            50, 25, false);
    g->addWidget(Fensterteile::label(m_bankBox, QStringLiteral("Kreditinstitut:"), m_bank->bank), 0, 0);
    g->addWidget(m_bank->bank, 0, 1);
    g->addWidget(Fensterteile::label(m_bankBox, QStringLiteral("Konto-Nr.:"), m_bank->konto), 1, 0);
    g->addWidget(m_bank->konto, 1, 1);
    g->addWidget(Fensterteile::label(m_bankBox, QStringLiteral("BLZ:"), m_bank->blz), 2, 0);
    g->addLayout(m_bank->blzZeile(), 2, 1);
    int r = 3;
    for (const auto& [t, e] : {qMakePair(QStringLiteral("Kontoinhaber:"), m_bank->inhaber), qMakePair(QStringLiteral("BIC:"), m_bank->bic),
                               qMakePair(QStringLiteral("IBAN:"), m_bank->iban)}) {
        g->addWidget(Fensterteile::label(m_bankBox, t, e), r, 0);
        g->addWidget(e, r++, 1);
    }
    g->setColumnMinimumWidth(1, 320);
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_bankBox);
    lay->addStretch();
    return s;
}

QWidget* TLiefEdDlg::seiteSonstiges()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetSonstiges"));
    m_notizLabel = new QLabel(s);
    m_notizLabel->setObjectName(QStringLiteral("LabelNotizen"));
    m_notiz = new QPlainTextEdit(s);
    m_notiz->setObjectName(QStringLiteral("NOTIZDBMemo"));
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_notizLabel);
    lay->addWidget(m_notiz, 1);
    return s;
}

int TLiefEdDlg::knr() const
{
    return m_ds.value(QStringLiteral("KNR")).toInt();
}

QString TLiefEdDlg::name() const
{
    return m_name->text().trimmed();
}

void TLiefEdDlg::beschriftungen()
{
    const QString n = (m_name->text().trimmed() + u' ' + m_vorname->text().trimmed()).trimmed();
    m_bankBox->setTitle(n);
    m_notizLabel->setText(QStringLiteral("Notizen ") + n);
}

void TLiefEdDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    for (QWidget* w : m_kontenzuordnung)
        w->setVisible(!OhneKontenzuordnung);
    setWindowTitle(Lieferant ? QStringLiteral("Lieferant") : QStringLiteral("Kontakt"));
    m_buchhaltung->setVisible(Lieferant);
    m_zuordnen->setVisible(!Lieferant);
    m_kontoNr->setReadOnly(false);
    m_kontoNr->setPalette(QPalette());
    m_kontoauszug->setEnabled(true);
    laden();
    if (Lieferant) {
        if (m_ds.state() == Dataset::State::Insert) {
            m_kontoauszug->setEnabled(false);
            m_akzeptiert = Kreditoren::vorschlag(m_db);
            if (m_akzeptiert == 0)
                MsgDlg(Kreditoren::kMsgKeineFrei, MsgKind::Information);
            else
                m_ds.setValue(QStringLiteral("LIEFKNR"), m_akzeptiert);
            m_kontoNr->setText(m_akzeptiert ? QString::number(m_akzeptiert) : QString());
        } else {
            m_akzeptiert = m_ds.value(QStringLiteral("LIEFKNR")).toInt();
            if (m_akzeptiert > 0 && Kreditoren::hatBuchungen(m_db, m_akzeptiert)) {
                m_kontoNr->setReadOnly(true);
                QPalette p = m_kontoNr->palette();
                p.setColor(QPalette::Base, palette().color(QPalette::Window));
                p.setColor(QPalette::Text, Qt::gray);
                m_kontoNr->setPalette(p);
            }
        }
    }
    linksOeffnen();
    m_pages->setCurrentIndex(0);
    m_name->setFocus();
}

void TLiefEdDlg::laden()
{
    m_laden = true;
    const QList<QPair<QComboBox*, const QStringList*>> listen = {{m_anrede, Vars ? &Vars->AnredeListe : nullptr},
                                                                 {m_titel, Vars ? &Vars->TitelListe : nullptr},
                                                                 {m_briefan, Vars ? &Vars->BAnredeListe : nullptr},
                                                                 {m_kategorie, Vars ? &Vars->KategorListe : nullptr}};
    for (const auto& [box, liste] : listen) {
        QSignalBlocker b(box);
        box->clear();
        if (liste)
            box->addItems(*liste);
    }
    m_anrede->setEditText(Fensterteile::feld(m_ds, QStringLiteral("ANREDE")));
    m_titel->setEditText(Fensterteile::feld(m_ds, QStringLiteral("TITEL")));
    m_briefan->setEditText(Fensterteile::feld(m_ds, QStringLiteral("BRIEFAN")));
    const QString kategorie = Fensterteile::feld(m_ds, QStringLiteral("BRANCHE"));
    if (!kategorie.isEmpty() && m_kategorie->findText(kategorie) < 0)
        m_kategorie->addItem(kategorie);
    m_kategorie->setCurrentIndex(m_kategorie->findText(kategorie));
    for (const auto& [spalte, e] : m_texte)
        e->setText(Fensterteile::feld(m_ds, spalte));
    m_kontoNr->setText(Fensterteile::feld(m_ds, QStringLiteral("LIEFKNR")));
    m_bank->laden(m_ds);
    m_notiz->setPlainText(m_ds.value(QStringLiteral("NOTIZ")).toString());
    beschriftungen();
    m_laden = false;
}

void TLiefEdDlg::linksOeffnen()
{
    m_hausLinks->close();
    m_kontoLinks->close();
    if (m_ds.state() == Dataset::State::Insert) {
        // A row never stored has no links yet.
        m_hausLinks->setParam(QStringLiteral("KNR"), -1);
        m_kontoLinks->setParam(QStringLiteral("LNR"), -1);
    } else {
        m_hausLinks->setParam(QStringLiteral("KNR"), knr());
        m_kontoLinks->setParam(QStringLiteral("LNR"), knr());
    }
    if (Lieferant)
        m_kontoLinks->open();
    else
        m_hausLinks->open();
    Fensterteile::spaltenSetzen(m_hausGrid, *m_hausLinks,
                                {{QStringLiteral("ONR"), QStringLiteral("Haus")},
                                 {QStringLiteral("OBEZ"), QStringLiteral("Bezeichnung")},
                                 {QStringLiteral("OSTRASSE"), QStringLiteral("Strasse")}});
    Fensterteile::spaltenSetzen(m_kontoGrid, *m_kontoLinks,
                                {{QStringLiteral("ONR"), QStringLiteral("Haus")},
                                 {QStringLiteral("KNR"), QStringLiteral("Konto")},
                                 {QStringLiteral("KBEZ"), QStringLiteral("Kontoname")}});
    m_hausLeer->setVisible(!m_hausLinks->isOpen() || m_hausLinks->isEmpty());
}

bool TLiefEdDlg::eventFilter(QObject* o, QEvent* e)
{
    if (Fensterteile::auswahllistenEreignis(this, o, e, [this](QComboBox* box) {
            if (!m_laden && box != m_kategorie)
                auswahllisteVerlassen(box);
        }))
        return true;
    return QDialog::eventFilter(o, e);
}

void TLiefEdDlg::auswahllisteVerlassen(QComboBox* box)
{
    const QString t = box->currentText().trimmed();
    if (t.isEmpty() || box->findText(t) >= 0 || !Vars)
        return;
    QStringList& liste = box == m_anrede ? Vars->AnredeListe : box == m_titel ? Vars->TitelListe : Vars->BAnredeListe;
    if (!liste.contains(t))
        liste.append(t);
    QSignalBlocker b(box);
    box->addItem(t);
    box->setEditText(t);
}

void TLiefEdDlg::felderUebernehmen()
{
    for (const auto& [spalte, e] : m_texte)
        Fensterteile::uebernehmen(m_ds, spalte, e->text());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("ANREDE"), m_anrede->currentText());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("TITEL"), m_titel->currentText());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("BRIEFAN"), m_briefan->currentText());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("BRANCHE"), m_kategorie->currentText());
    m_bank->uebernehmen(m_ds);
    Fensterteile::notizUebernehmen(m_ds, QStringLiteral("NOTIZ"), m_notiz->toPlainText());
}

bool TLiefEdDlg::KreditorenNrPruefen()
{
    const int nr = m_kontoNr->text().trimmed().toInt();
    switch (Kreditoren::pruefen(m_db, nr, m_akzeptiert)) {
    case Kreditoren::Pruefung::Bereich:
        MsgDlg(Kreditoren::kMsgBereich, MsgKind::Information);
        break;
    case Kreditoren::Pruefung::Vergeben:
        MsgDlg(Kreditoren::vergebenText(nr), MsgKind::Information);
        break;
    case Kreditoren::Pruefung::Ok:
        m_akzeptiert = nr;
        if (m_ds.value(QStringLiteral("LIEFKNR")).toInt() != nr)
            m_ds.setValue(QStringLiteral("LIEFKNR"), nr);
        return true;
    }
    m_pages->setCurrentIndex(0);
    m_kontoNr->setFocus();
    return false;
}

bool TLiefEdDlg::SpeichernVorab()
{
    if (Lieferant && !KreditorenNrPruefen())
        return false;
    if (m_ds.state() == Dataset::State::Insert) {
        felderUebernehmen();
        m_ds.post();
        m_ds.edit();
        m_kontoauszug->setEnabled(true);
    }
    return true;
}

bool TLiefEdDlg::BankverbindungPruefen()
{
    const bool vollstaendig = SEPAFormat ? !m_bank->bic->text().trimmed().isEmpty() && !m_bank->iban->text().trimmed().isEmpty()
                                         : !m_bank->blzText().trimmed().isEmpty() && !m_bank->konto->text().trimmed().isEmpty();
    if (vollstaendig)
        return true;
    const QString fehlt = SEPAFormat ? QStringLiteral("BIC oder IBAN für SEPA-ZV") : QStringLiteral("BLZ oder Konto-Nr. für DTAUS");
    if (MsgDlg(kBankFehlt.arg(fehlt), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return true;
    m_pages->setCurrentIndex(1);
    m_bank->blz->setFocus();
    return false;
}

void TLiefEdDlg::OKBtnClick()
{
    m_ok->setFocus();
    if (m_name->text().trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte Feld \"Name\" eingeben."), MsgKind::Information);
        m_pages->setCurrentIndex(0);
        m_name->setFocus();
        return;
    }
    if (m_kategorie->currentText().trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte eine Kategorie auswählen."), MsgKind::Information);
        m_pages->setCurrentIndex(0);
        m_kategorie->setFocus();
        return;
    }
    if (Lieferant) {
        if (!SpeichernVorab() || !BankverbindungPruefen())
            return;
    }
    if (!m_ds.isEditing())
        m_ds.edit();
    felderUebernehmen();
    m_ds.post();
    if (Vars && Vars->TapiAktiv)
        TVars::SavePhoneNumbers(knr(), QStringLiteral("LIEFID"), m_tel1->text(), m_tel2->text(), m_mobil->text(), m_db);
    m_db.commitRetaining();
    accept();
}

void TLiefEdDlg::AbbruchBtnClick()
{
    if (m_ds.state() == Dataset::State::Insert) {
        m_db.execute(QStringLiteral("delete from LIEFONRKNR where LNR = :K"), {{QStringLiteral("K"), knr()}});
        m_ds.cancel();
    } else if (m_ds.isEditing()) {
        m_ds.cancel();
    }
    reject();
}

void TLiefEdDlg::done(int r)
{
    if (m_ds.isEditing() && r != QDialog::Accepted)
        m_ds.cancel();
    m_hausLinks->close();
    m_kontoLinks->close();
    commitAfterEditor(m_db, lcLiefEd, "contact");
    QDialog::done(r);
}

void TLiefEdDlg::HausHinzufuegenClick()
{
    if (!SpeichernVorab())
        return;
    int onr = -1;
    if (!TVars::pickHaus(onr) || onr < 0)
        return;
    Kontakte::hausVerknuepfen(m_db, knr(), onr);
    linksOeffnen();
    m_hausLinks->locate(QStringLiteral("ONR"), onr);
}

void TLiefEdDlg::HausLoeschenClick()
{
    if (!m_hausLinks->isOpen() || m_hausLinks->isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    Kontakte::hausLoesen(m_db, knr(), m_hausLinks->value(QStringLiteral("ONR")).toInt());
    linksOeffnen();
}

void TLiefEdDlg::KontoHinzufuegenClick()
{
    if (!SpeichernVorab())
        return;
    int onr = -1;
    if (!TVars::pickHaus(onr) || onr < 0)
        return;
    QVariantMap f{{QStringLiteral("AktONR"), onr},
                  {QStringLiteral("ObjektFest"), true},
                  {QStringLiteral("Seite"), TVars::GetObjektArt(onr, m_db)}};
    if (!WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Konto auswählen")))
        return;
    const int konto = f.value(QStringLiteral("AktKNR")).toInt();
    const int haus = f.value(QStringLiteral("AktONR"), onr).toInt();
    Kontakte::kontoVerknuepfen(m_db, knr(), haus, konto, m_akzeptiert);
    linksOeffnen();
    for (int i = 0; i < m_kontoLinks->recordCount(); ++i)
        if (m_kontoLinks->value(i, QStringLiteral("ONR")).toInt() == haus && m_kontoLinks->value(i, QStringLiteral("KNR")).toInt() == konto)
            m_kontoLinks->setCurrentRow(i);
}

void TLiefEdDlg::KontoLoeschenClick()
{
    if (!m_kontoLinks->isOpen() || m_kontoLinks->isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int onr = m_kontoLinks->value(QStringLiteral("ONR")).toInt();
    const int konto = m_kontoLinks->value(QStringLiteral("KNR")).toInt();
    if (MsgDlg(Kontakte::kontoLoesenFrage(onr, konto, m_kontoLinks->value(QStringLiteral("KBEZ")).toString()), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    Kontakte::kontoLoesen(m_db, knr(), onr, konto);
    linksOeffnen();
}

void TLiefEdDlg::KontoauszugClick()
{
    CommandCall call;
    call.gruppe = 0;
    call.typ = 1;
    call.onr = Vars ? Vars->AktONR : 0;
    call.knr = m_akzeptiert;
    CommandRegistry::instance().run(QStringLiteral("ListeAnzeigen"), QStringLiteral("Kontoauszug"), call);
}

void TLiefEdDlg::KategorienClick()
{
    QVariantMap f{{QStringLiteral("Seite"), QStringLiteral("Kategorien")}};
    if (!WindowRegistry::instance().open(QStringLiteral("TListenEdDlg"), f, QStringLiteral("Kategorien bearbeiten")))
        return;
    const QString gewaehlt = f.value(QStringLiteral("Kategorie")).toString();
    QSignalBlocker b(m_kategorie);
    m_kategorie->clear();
    if (Vars)
        m_kategorie->addItems(Vars->KategorListe);
    m_kategorie->setCurrentIndex(m_kategorie->findText(gewaehlt));
}

void TLiefEdDlg::BriefBtnClick()
{
    if (!SpeichernVorab())
        return;
    const int enr = Vars ? Vars->AktENR : 0;
    QVariantMap k{{QStringLiteral("ONR"), Vars ? Vars->AktONR : 0},
                  {QStringLiteral("ENR"), enr},
                  {QStringLiteral("Vorlage"), -1},
                  {QStringLiteral("KontaktNr"), knr()},
                  {QStringLiteral("EigKNR"), 200000 + enr * 100},
                  {QStringLiteral("BewKNR"), 100000 + enr * 100},
                  {QStringLiteral("AusKontakteditor"), true}};
    Kontaktaktionen::brief(report::kEmpfKontakt, k, QStringLiteral("Brief"));
    if (!m_ds.isEditing())
        m_ds.edit();
}

void TLiefEdDlg::NachweiseClick()
{
    if (!SpeichernVorab())
        return;
    Kontaktaktionen::nachweise({{QStringLiteral("ONR"), -1},
                                {QStringLiteral("KNR"), -1},
                                {QStringLiteral("EigNr"), -1},
                                {QStringLiteral("KontaktNr"), knr()}});
}

}
