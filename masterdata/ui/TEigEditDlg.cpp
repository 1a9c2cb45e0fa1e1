#include "masterdata/ui/TEigEditDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Eigentuemer.h"
#include "masterdata/ui/Bankfelder.h"
#include "masterdata/ui/CommitAfterEditor.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcEigEdit, "domv.stammdaten.eigentuemer")

namespace domv {

namespace {
const QStringList kMandatArten = {QStringLiteral("erste der wiederkehr. Lastschr."), QStringLiteral("wiederkehrende Lastschrift"),
                                  QStringLiteral("letzte der wiederkehr. Lastschr."), QStringLiteral("einmalige Lastschrift")};


QString text(const QComboBox* c)
{
    return c->currentText().trimmed();
}

void setzenText(QComboBox* c, const QString& t)
{
    c->setEditText(t);
}
}

TEigEditDlg::TEigEditDlg(Dataset& eigAdr, QWidget* parent)
    : QDialog(parent)
    , m_ds(eigAdr)
    , m_db(eigAdr.database())
{
    setObjectName(QStringLiteral("EigEditDlg"));
    setWindowTitle(QStringLiteral("Stammdaten Eigentümer"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_brief = Fensterteile::barButton(bar, this, QStringLiteral("BriefBtn"), QStringLiteral("Brief"));
    m_kontaktieren = Fensterteile::kontaktKnopf(this, QStringLiteral("KontaktierenBtn"), QStringLiteral("Kontaktieren"), QToolButton::InstantPopup);
    m_kontaktieren->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(m_kontaktieren);
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    m_pages = Fensterteile::editorSeiten(this, bar);
    m_pages->addTab(seiteEigentuemer(), QStringLiteral("Eigentümer"));
    m_pages->addTab(seiteBank(), QStringLiteral("Bankverbindung"));
    m_pages->addTab(seiteNotizen(), QStringLiteral("Notizen"));

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AbbruchBtnClick(); }));
    connect(m_brief, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BriefBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(254); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int i) {
        if (i > 0)
            KopfzeileAnzeigen();
    });
    Kontaktaktionen::menueVerbinden(
        m_kontaktieren->menu(),
        [this] {
            return Kontaktaktionen::Eintraege{{QStringLiteral("Tel. : "), m_tel1->text().trimmed()},
                                              {QStringLiteral("Tel. : "), m_tel2->text().trimmed()},
                                              {QStringLiteral("Mobil: "), m_handy->text().trimmed()},
                                              {QStringLiteral("eMail: "), m_email->text().trimmed()},
                                              {QStringLiteral("Internet: "), m_internet->text().trimmed()}};
        },
        [this] { return personName(); });
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    TVars::ApplyVistaLook(this);
}

TEigEditDlg::~TEigEditDlg() = default;

TEigEditDlg::Person TEigEditDlg::personFelder(QWidget* parent, int nr)
{
    const QString s = nr == 1 ? QString() : QString::number(nr);
    Person p;
    p.anrede = Fensterteile::auswahlliste(parent, QStringLiteral("EANREDE%1DBComboBox").arg(s), 20);
    p.titel = Fensterteile::auswahlliste(parent, QStringLiteral("ETITEL%1DBComboBox").arg(s), 20);
    p.vorname = Fensterteile::edit(parent, QStringLiteral("EVNAME%1DBEdit").arg(s), 30);
    p.name = Fensterteile::edit(parent, QStringLiteral("ENAME%1DBEdit").arg(s), 30);
    p.zusatz = Fensterteile::edit(parent, QStringLiteral("EZUSATZ%1DBEdit").arg(s), 30);
    p.briefan = Fensterteile::auswahlliste(parent, QStringLiteral("EBRIEFAN%1DBComboBox").arg(s), 40);
    p.zwischenablage = new QPushButton(QStringLiteral("Adresse kopieren"), parent);
    p.zwischenablage->setObjectName(QStringLiteral("ZwischenablageBtn%1").arg(nr));
    p.zwischenablage->setToolTip(QStringLiteral("Adresse in die Zwischenablage"));
    p.zwischenablage->setAutoDefault(false);
    m_texte << qMakePair(QStringLiteral("EVNAME") + s, p.vorname) << qMakePair(QStringLiteral("ENAME") + s, p.name)
            << qMakePair(QStringLiteral("EZUSATZ") + s, p.zusatz);
    for (QComboBox* c : {p.anrede, p.titel, p.briefan}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    connect(p.zwischenablage, &QPushButton::clicked, this, [this, nr] { zwischenablage(nr == 1 ? m_p1 : m_p2); });
    return p;
}

QWidget* TEigEditDlg::seiteEigentuemer()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetEigentuemer"));
    auto* personen = new QGroupBox(s);
    auto* pg = new QGridLayout(personen);
    m_p1 = personFelder(personen, 1);
    m_p2 = personFelder(personen, 2);
    int r = 0;
    for (const char* t : {"Anrede:", "Titel:", "Vorname:", "Name:", "Zusatz:", "Briefanr."}) {
        pg->addWidget(new QLabel(QString::fromUtf8(t), personen), r, 0);
        pg->addWidget(new QLabel(QString::fromUtf8(t), personen), r, 3);
        ++r;
    }
    const auto setzeSpalte = [pg](const Person& p, int spalte) {
        QWidget* w[] = {p.anrede, p.titel, p.vorname, p.name, p.zusatz, p.briefan};
        for (int i = 0; i < 6; ++i)
            pg->addWidget(w[i], i, spalte);
        pg->addWidget(p.zwischenablage, 6, spalte);
    };
    setzeSpalte(m_p1, 1);
    setzeSpalte(m_p2, 4);
    pg->setColumnMinimumWidth(2, 16);
    for (int c : {1, 4})
        pg->setColumnMinimumWidth(c, 200);

    auto* adresse = new QGroupBox(s);
    auto* ag = new QGridLayout(adresse);
    auto feld = [this, adresse](const QString& spalte, int laenge) {
        QLineEdit* e = Fensterteile::edit(adresse, spalte + QStringLiteral("DBEdit"), laenge);
        m_texte << qMakePair(spalte, e);
        return e;
    };
    m_strasse = feld(QStringLiteral("ESTR"), 30);
    m_plzOrt = feld(QStringLiteral("EPLZORT"), 30);
    m_karte = Fensterteile::karteKnopf(adresse);
    m_tel1 = feld(QStringLiteral("ETEL1"), 20);
    m_tel2 = feld(QStringLiteral("ETEL2"), 20);
    m_fax = feld(QStringLiteral("EFAX"), 20);
    m_email = feld(QStringLiteral("EEMAIL"), 80);
    m_handy = feld(QStringLiteral("EHANDY"), 20);
    m_internet = feld(QStringLiteral("INTERNET"), 40);
    m_faxJa = new QCheckBox(QStringLiteral("erlaubt"), adresse);
    m_faxJa->setObjectName(QStringLiteral("FaxJaCheckBox"));
    m_faxJa->setToolTip(QStringLiteral("Empfänger wünscht Fax Empfang"));
    m_emailJa = new QCheckBox(QStringLiteral("erlaubt"), adresse);
    m_emailJa->setObjectName(QStringLiteral("EMailJaCheckBox"));
    m_emailJa->setToolTip(QStringLiteral("Empfänger wünscht EMail Empfang"));
    ag->addWidget(Fensterteile::label(adresse, QStringLiteral("Straße:"), m_strasse), 0, 0);
    ag->addWidget(m_strasse, 0, 1);
    ag->addWidget(Fensterteile::label(adresse, QStringLiteral("PLZ Ort:"), m_plzOrt), 1, 0);
    ag->addWidget(m_plzOrt, 1, 1);
    ag->addWidget(m_karte, 1, 2);
    ag->addWidget(Fensterteile::label(adresse, QStringLiteral("Tel. (p):"), m_tel1), 2, 0);
    ag->addWidget(m_tel1, 2, 1);
    ag->addWidget(Fensterteile::label(adresse, QStringLiteral("Tel. (d):"), m_tel2), 3, 0);
    ag->addWidget(m_tel2, 3, 1);
    ag->addWidget(Fensterteile::label(adresse, QStringLiteral("Fax:"), m_fax), 0, 3);
    ag->addWidget(m_fax, 0, 4);
    ag->addWidget(m_faxJa, 0, 5);
    ag->addWidget(Fensterteile::label(adresse, QStringLiteral("E-Mail:"), m_email), 1, 3);
    ag->addWidget(m_email, 1, 4);
    ag->addWidget(m_emailJa, 1, 5);
    ag->addWidget(Fensterteile::label(adresse, QStringLiteral("Mobiltel.:"), m_handy), 2, 3);
    ag->addWidget(m_handy, 2, 4);
    ag->addWidget(Fensterteile::label(adresse, QStringLiteral("Internet:"), m_internet), 3, 3);
    ag->addWidget(m_internet, 3, 4);
    ag->setColumnMinimumWidth(1, 200);
    ag->setColumnMinimumWidth(4, 200);

    auto* geburt = new QHBoxLayout;
    m_geb1 = new QCheckBox(QStringLiteral("Geburtstag Eigentümer"), s);
    m_geb1->setObjectName(QStringLiteral("Geburtstag1CheckBox"));
    m_geb1Datum = new Datumsfeld(s);
    m_geb1Datum->setObjectName(QStringLiteral("GEBURTSDATUMDBDateEdit"));
    m_geb2 = new QCheckBox(QStringLiteral("Geburtstag Eigentümer 2"), s);
    m_geb2->setObjectName(QStringLiteral("Geburtstag2CheckBox"));
    m_geb2Datum = new Datumsfeld(s);
    m_geb2Datum->setObjectName(QStringLiteral("GEBURTSDATUM2DBDateEdit"));
    geburt->addWidget(m_geb1);
    geburt->addWidget(m_geb1Datum);
    geburt->addSpacing(24);
    geburt->addWidget(m_geb2);
    geburt->addWidget(m_geb2Datum);
    geburt->addStretch();
    connect(m_geb1, &QCheckBox::toggled, m_geb1Datum, &QWidget::setVisible);
    connect(m_geb2, &QCheckBox::toggled, m_geb2Datum, &QWidget::setVisible);

    auto* lay = new QVBoxLayout(s);
    lay->addWidget(personen);
    lay->addWidget(adresse);
    lay->addLayout(geburt);
    lay->addStretch();

    connect(m_p1.name, &QLineEdit::editingFinished, this, [this] { nameVerlassen(); });
    connect(m_karte, &QPushButton::clicked, this, [this] { Kontaktaktionen::karte(m_strasse->text(), m_plzOrt->text()); });
    return s;
}

QWidget* TEigEditDlg::seiteBank()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetBank"));
    m_kopfBank = new QLabel(s);
    m_kopfBank->setObjectName(QStringLiteral("KopfzeileBank"));
    QFont f = m_kopfBank->font();
    f.setBold(true);
    m_kopfBank->setFont(f);

    auto* box = new QGroupBox(s);
    auto* g = new QGridLayout(box);
    m_bank = new Bankfelder(box, m_db,
                            {QStringLiteral("EBLZ"), QStringLiteral("EBANK"), QStringLiteral("EKONTO"), QStringLiteral("EKONTOINH"),
                             QStringLiteral("EBIC"), QStringLiteral("EIBAN")},
                            27, 27, true);
    g->addWidget(Fensterteile::label(box, QStringLiteral("BLZ:"), m_bank->blz), 0, 0);
    g->addLayout(m_bank->blzZeile(), 0, 1);
    int r = 1;
    for (const auto& [t, e] : {qMakePair(QStringLiteral("Kreditinstitut:"), m_bank->bank), qMakePair(QStringLiteral("Konto-Nr.:"), m_bank->konto),
                               qMakePair(QStringLiteral("Kontoinhaber:"), m_bank->inhaber), qMakePair(QStringLiteral("BIC:"), m_bank->bic),
                               qMakePair(QStringLiteral("IBAN:"), m_bank->iban)}) {
        g->addWidget(Fensterteile::label(box, t, e), r, 0);
        g->addWidget(e, r++, 1);
    }
    g->setColumnMinimumWidth(1, 300);

    m_sepa = new QGroupBox(QStringLiteral("Angaben zum SEPA-Lastschriftmandat:"), s);
    m_sepa->setObjectName(QStringLiteral("SEPAPanel"));
    auto* sg = new QGridLayout(m_sepa);
    m_mandatDatum = new Datumsfeld(m_sepa);
    m_mandatDatum->setObjectName(QStringLiteral("SEPA_MAN_DATDBDateEdit"));
    m_mandatNr = Fensterteile::edit(m_sepa, QStringLiteral("SEPA_MAN_NRDBEdit"), 35);
    m_mandatStd = new QPushButton(QStringLiteral("..."), m_sepa);
    m_mandatStd->setObjectName(QStringLiteral("MandatStdBtn"));
    m_mandatStd->setToolTip(QStringLiteral("Muster-Referenznr. aus Objektdaten übernehmen"));
    m_mandatStd->setAutoDefault(false);
    m_mandatStd->setFixedWidth(32);
    m_mandatArt = new QComboBox(m_sepa);
    m_mandatArt->setObjectName(QStringLiteral("SEPA_MAN_ARTComboBox"));
    m_mandatArt->addItems(kMandatArten);
    m_mandatDruck = new QPushButton(QStringLiteral("Vordruck Lastschrift-Mandat ausdrucken"), m_sepa);
    m_mandatDruck->setObjectName(QStringLiteral("MandatDruckBtn"));
    m_mandatDruck->setAutoDefault(false);
    sg->addWidget(Fensterteile::label(m_sepa, QStringLiteral("Datum:"), m_mandatDatum), 0, 0);
    sg->addWidget(m_mandatDatum, 0, 1);
    sg->addWidget(Fensterteile::label(m_sepa, QStringLiteral("Referenznr."), m_mandatNr), 1, 0);
    auto* nrZeile = new QHBoxLayout;
    nrZeile->addWidget(m_mandatNr, 1);
    nrZeile->addWidget(m_mandatStd);
    sg->addLayout(nrZeile, 1, 1);
    sg->addWidget(Fensterteile::label(m_sepa, QStringLiteral("Art:"), m_mandatArt), 2, 0);
    sg->addWidget(m_mandatArt, 2, 1);
    sg->addWidget(m_mandatDruck, 3, 1);
    sg->setColumnMinimumWidth(1, 300);

    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_kopfBank);
    lay->addWidget(box);
    lay->addWidget(m_sepa);
    lay->addStretch();
    connect(m_mandatStd, &QPushButton::clicked, this, [this] { MandatReferenzClick(); });
    connect(m_mandatDruck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { MandatVordruckClick(); }));
    return s;
}

QWidget* TEigEditDlg::seiteNotizen()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetNotizen"));
    m_kopfNotiz = new QLabel(s);
    m_kopfNotiz->setObjectName(QStringLiteral("KopfzeileNotizen"));
    QFont f = m_kopfNotiz->font();
    f.setBold(true);
    m_kopfNotiz->setFont(f);
    m_notiz = new QPlainTextEdit(s);
    m_notiz->setObjectName(QStringLiteral("ENOTIZDBMemo"));
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_kopfNotiz);
    lay->addWidget(m_notiz, 1);
    return s;
}

void TEigEditDlg::auswahllistenFuellen()
{
    if (!Vars)
        return;
    const QList<QPair<QComboBox*, const QStringList*>> listen = {
        {m_p1.anrede, &Vars->AnredeListe}, {m_p2.anrede, &Vars->AnredeListe},  {m_p1.titel, &Vars->TitelListe},
        {m_p2.titel, &Vars->TitelListe},   {m_p1.briefan, &Vars->BAnredeListe}, {m_p2.briefan, &Vars->BAnredeListe}};
    for (const auto& [box, liste] : listen) {
        const QString t = box->currentText();
        QSignalBlocker b(box);
        box->clear();
        box->addItems(*liste);
        box->setEditText(t);
    }
}

void TEigEditDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    laden();
    m_pages->setCurrentIndex(0);
    m_p1.anrede->setFocus();
}

void TEigEditDlg::laden()
{
    m_laden = true;
    auswahllistenFuellen();
    for (const auto& [spalte, e] : m_texte)
        e->setText(Fensterteile::feld(m_ds, spalte));
    const QList<QPair<QComboBox*, QString>> listen = {{m_p1.anrede, QStringLiteral("EANREDE")}, {m_p2.anrede, QStringLiteral("EANREDE2")},
                                                      {m_p1.titel, QStringLiteral("ETITEL")},   {m_p2.titel, QStringLiteral("ETITEL2")},
                                                      {m_p1.briefan, QStringLiteral("EBRIEFAN")}, {m_p2.briefan, QStringLiteral("EBRIEFAN2")}};
    for (const auto& [box, spalte] : listen)
        setzenText(box, Fensterteile::feld(m_ds, spalte));
    m_faxJa->setChecked(Fensterteile::feld(m_ds, QStringLiteral("FAX_JA")) == QLatin1String("J"));
    m_emailJa->setChecked(Fensterteile::feld(m_ds, QStringLiteral("EMAIL_JA")) == QLatin1String("J"));
    const QDate g1 = m_ds.value(QStringLiteral("GEBURTSDATUM")).toDate();
    const QDate g2 = m_ds.value(QStringLiteral("GEBURTSDATUM2")).toDate();
    m_geb1->setChecked(g1.isValid());
    m_geb1Datum->setDatum(g1);
    m_geb1Datum->setVisible(g1.isValid());
    m_geb2->setChecked(g2.isValid());
    m_geb2Datum->setDatum(g2);
    m_geb2Datum->setVisible(g2.isValid());
    m_bank->laden(m_ds);
    m_sepa->setVisible(SEPAFormat);
    m_mandatDatum->setDatum(m_ds.value(QStringLiteral("SEPA_MAN_DAT")).toDate());
    m_mandatNr->setText(Fensterteile::feld(m_ds, QStringLiteral("SEPA_MAN_NR")));
    const int art = m_ds.value(QStringLiteral("SEPA_MAN_ART")).toInt();
    m_mandatArt->setCurrentIndex(art >= 0 && art < kMandatArten.size() ? art : 0);
    m_notiz->setPlainText(m_ds.value(QStringLiteral("ENOTIZ")).toString());
    m_laden = false;
}

bool TEigEditDlg::eventFilter(QObject* o, QEvent* e)
{
    if (Fensterteile::auswahllistenEreignis(this, o, e, [this](QComboBox* box) {
            if (!m_laden)
                auswahllisteVerlassen(box);
        }))
        return true;
    return QDialog::eventFilter(o, e);
}

void TEigEditDlg::auswahllisteVerlassen(QComboBox* box)
{
    const QString t = text(box);
    if (t.isEmpty() || box->findText(t) >= 0 || !Vars)
        return;
    QStringList* liste = nullptr;
    QList<QComboBox*> boxen;
    if (box == m_p1.anrede || box == m_p2.anrede) {
        liste = &Vars->AnredeListe;
        boxen = {m_p1.anrede, m_p2.anrede};
    } else if (box == m_p1.titel || box == m_p2.titel) {
        liste = &Vars->TitelListe;
        boxen = {m_p1.titel, m_p2.titel};
    } else {
        liste = &Vars->BAnredeListe;
        boxen = {m_p1.briefan, m_p2.briefan};
    }
    if (!liste->contains(t))
        liste->append(t);
    for (QComboBox* b : boxen) {
        const QString alt = b->currentText();
        QSignalBlocker block(b);
        b->addItem(t);
        b->setEditText(alt);
    }
}

void TEigEditDlg::nameVerlassen()
{
    if (m_laden || !m_bank->inhaber->text().trimmed().isEmpty() || m_p1.name->text().trimmed().isEmpty())
        return;
    m_bank->inhaber->setText(Eigentuemer::kontoinhaber(m_p1.name->text(), m_p1.vorname->text()));
}

QString TEigEditDlg::personName() const
{
    return (m_p1.vorname->text().trimmed() + u' ' + m_p1.name->text().trimmed()).trimmed();
}

void TEigEditDlg::KopfzeileAnzeigen()
{
    const QString k = Eigentuemer::kopfzeile(m_p1.name->text(), m_p1.vorname->text(), m_strasse->text(), m_plzOrt->text());
    m_kopfBank->setText(k);
    m_kopfNotiz->setText(k);
}

void TEigEditDlg::zwischenablage(const Person& p)
{
    QApplication::clipboard()->setText(Eigentuemer::adresse(text(p.anrede), text(p.titel), p.vorname->text(), p.name->text(),
                                                            p.zusatz->text(), m_strasse->text(), m_plzOrt->text()));
}

void TEigEditDlg::fehlerZeigen(QWidget* feld, int seite)
{
    m_pages->setCurrentIndex(seite);
    feld->setFocus();
}

bool TEigEditDlg::VersandErlaubnisPruefen()
{
    Eigentuemer::Eingaben e;
    e.faxErlaubt = m_faxJa->isChecked();
    e.fax = m_fax->text();
    e.emailErlaubt = m_emailJa->isChecked();
    e.email = m_email->text();
    e.name = QStringLiteral("-");
    if (const auto f = Eigentuemer::speichernPruefen(e)) {
        MsgDlg(f->text, MsgKind::Information);
        fehlerZeigen(f->feld == Eigentuemer::Fehler::Fax ? m_fax : m_email, 0);
        return false;
    }
    return true;
}

void TEigEditDlg::OKBtnClick()
{
    // A pending entry reaches its field first.
    m_ok->setFocus();
    if (!VersandErlaubnisPruefen())
        return;
    Eigentuemer::Eingaben e;
    e.geburtstag1 = m_geb1->isChecked();
    e.datum1 = m_geb1Datum->datum();
    e.geburtstag2 = m_geb2->isChecked();
    e.datum2 = m_geb2Datum->datum();
    e.name = m_p1.name->text();
    if (const auto f = Eigentuemer::speichernPruefen(e)) {
        MsgDlg(f->text, MsgKind::Information);
        fehlerZeigen(f->feld == Eigentuemer::Fehler::Geburtstag1   ? static_cast<QWidget*>(m_geb1Datum)
                         : f->feld == Eigentuemer::Fehler::Geburtstag2 ? static_cast<QWidget*>(m_geb2Datum)
                                                                       : m_p1.name,
                     0);
        return;
    }
    if (NeuAnlage) {
        const QString name = m_p1.name->text().trimmed(), vorname = m_p1.vorname->text().trimmed();
        if (Eigentuemer::duplikatVorhanden(m_db, name, vorname, m_ds.value(QStringLiteral("EIGNR")).toInt())
            && MsgDlg(Eigentuemer::duplikatFrage(vorname, name), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
            fehlerZeigen(m_p1.name, 0);
            return;
        }
    }
    speichern();
    if (Vars && Vars->TapiAktiv)
        TVars::SavePhoneNumbers(m_ds.value(QStringLiteral("EIGNR")).toInt(), QStringLiteral("EID"), m_tel1->text(), m_tel2->text(),
                                m_handy->text(), m_db);
    accept();
}

// The fields into the edit buffer and the row stored; the unit of work stays open.
void TEigEditDlg::speichern()
{
    if (!m_ds.isEditing())
        m_ds.edit();
    for (const auto& [spalte, e] : m_texte)
        Fensterteile::uebernehmen(m_ds, spalte, e->text());
    const QList<QPair<QComboBox*, QString>> listen = {{m_p1.anrede, QStringLiteral("EANREDE")}, {m_p2.anrede, QStringLiteral("EANREDE2")},
                                                      {m_p1.titel, QStringLiteral("ETITEL")},   {m_p2.titel, QStringLiteral("ETITEL2")},
                                                      {m_p1.briefan, QStringLiteral("EBRIEFAN")}, {m_p2.briefan, QStringLiteral("EBRIEFAN2")}};
    for (const auto& [box, spalte] : listen)
        Fensterteile::uebernehmen(m_ds, spalte, box->currentText());
    m_ds.setValue(QStringLiteral("FAX_JA"), m_faxJa->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    m_ds.setValue(QStringLiteral("EMAIL_JA"), m_emailJa->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    // A birthday whose box is not ticked is cleared.
    m_ds.setValue(QStringLiteral("GEBURTSDATUM"), m_geb1->isChecked() ? QVariant(m_geb1Datum->datum()) : QVariant());
    m_ds.setValue(QStringLiteral("GEBURTSDATUM2"), m_geb2->isChecked() ? QVariant(m_geb2Datum->datum()) : QVariant());
    m_bank->uebernehmen(m_ds);
    const QDate mandat = m_mandatDatum->datum();
    m_ds.setValue(QStringLiteral("SEPA_MAN_DAT"), mandat.isValid() ? QVariant(mandat) : QVariant());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("SEPA_MAN_NR"), m_mandatNr->text());
    if (SEPAFormat)
        m_ds.setValue(QStringLiteral("SEPA_MAN_ART"), m_mandatArt->currentIndex());
    Fensterteile::notizUebernehmen(m_ds, QStringLiteral("ENOTIZ"), m_notiz->toPlainText());
    m_ds.post();
}

void TEigEditDlg::AbbruchBtnClick()
{
    if (m_ds.isEditing())
        m_ds.cancel();
    reject();
}

void TEigEditDlg::done(int r)
{
    if (m_ds.isEditing() && r != QDialog::Accepted)
        m_ds.cancel();
    if (!OhneCommit)
        commitAfterEditor(m_db, lcEigEdit, "owner");
    QDialog::done(r);
}

void TEigEditDlg::BriefBtnClick()
{
    // The letter reads the row as it stands, without the checks of saving.
    speichern();
    const int eignr = m_ds.value(QStringLiteral("EIGNR")).toInt();
    QVariantMap k{{QStringLiteral("ONR"), Vars ? Vars->AktONR : 0},
                  {QStringLiteral("ENR"), Vars ? Vars->AktENR : 0},
                  {QStringLiteral("Vorlage"), -1},
                  {QStringLiteral("EigNr"), eignr},
                  {QStringLiteral("EinzelEmpfaenger"), true}};
    Kontaktaktionen::brief(report::kEmpfEigentuemerliste, k, QStringLiteral("Brief"));
    if (!m_ds.isEditing())
        m_ds.edit();
}

void TEigEditDlg::MandatReferenzClick()
{
    const QString muster = Vars ? Vars->HausSEPAMandatStd.trimmed() : QString();
    if (muster.isEmpty()) {
        MsgDlg(Eigentuemer::kMsgKeineMandatsreferenz, MsgKind::Information);
        return;
    }
    m_mandatNr->setText(muster);
}

void TEigEditDlg::MandatVordruckClick()
{
    // The form prints the owner as the editor shows it, with the creditor of the current house.
    QStringList felder = m_ds.fieldNames();
    QVariantList zeile;
    for (const QString& f : felder)
        zeile << m_ds.value(f);
    const auto wert = [&](const QString& f, const QVariant& v) {
        const int i = felder.indexOf(f);
        if (i >= 0)
            zeile[i] = v;
    };
    for (const auto& [spalte, e] : m_texte)
        wert(spalte, e->text().trimmed());
    wert(QStringLiteral("EANREDE"), text(m_p1.anrede));
    wert(QStringLiteral("ETITEL"), text(m_p1.titel));
    wert(QStringLiteral("EBANK"), m_bank->bank->text().trimmed());
    wert(QStringLiteral("EKONTOINH"), m_bank->inhaber->text().trimmed());
    wert(QStringLiteral("EBIC"), m_bank->bic->text().trimmed());
    wert(QStringLiteral("EIBAN"), m_bank->iban->text().trimmed());
    wert(QStringLiteral("SEPA_MAN_NR"), m_mandatNr->text().trimmed());
    wert(QStringLiteral("SEPA_MAN_DAT"), m_mandatDatum->datum());
    felder << QStringLiteral("MANDATSART") << QStringLiteral("GLAEUBIGER") << QStringLiteral("GLAEUBIGERSTR")
           << QStringLiteral("GLAEUBIGERORT") << QStringLiteral("GLAEUBIGERID");
    zeile << m_mandatArt->currentText() << (Vars ? (Vars->VerwName + u' ' + Vars->VerwFirma).trimmed() : QString())
          << (Vars ? Vars->VerwStr : QString()) << (Vars ? Vars->VerwOrt : QString()) << (Vars ? Vars->HausSEPACI : QString());
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    zeilen->append(zeile);
    report::Berichtstexte.BerichtTitel = QStringLiteral("SEPA-Lastschriftmandat");
    report::Berichtstexte.BerichtHaus = Vars ? Vars->AktHausText : QString();
    berichtDrucken(QStringLiteral("TSEPALastManEig"), [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("EIGADR"), zeilen.get()); });
    if (voreinstellungenDienste().sepaHinweis)
        voreinstellungenDienste().sepaHinweis(QStringLiteral("SEPA_VORDRUCK"));
}

}
