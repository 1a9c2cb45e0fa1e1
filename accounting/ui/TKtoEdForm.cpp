/*
 * Creates or edits one account row in a dataset that the caller owns. Neu and Bearbeiten prepare
 * the row and run the form modally; its first show calls zeigen, which moves the row into the
 * widgets and then sets m_initialisiert, the flag that lets the change handlers work. From then on
 * cost group, heating choice and tenant box act on each other through their handlers. Speichern
 * gathers the entries with eingaben, has the rule functions check and write them, posts the row
 * and sets m_ergebnis. Klasse, BewohnerSeite, ObjektArt and Land must be set before Neu or
 * Bearbeiten, since they decide which panels appear.
 */
#include "accounting/ui/TKtoEdForm.h"
#include "accounting/ui/TDKtoLisDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "accounting/ui/DialogLeiste.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace R = KontoEditorRegeln;

namespace {
// The value that means yes in the flag columns of the row; "N" is written for no.
const QString J = QStringLiteral("J");
// Key of the allocation key dialog in the WindowRegistry; UmlageFelderAktivieren asks for it with
// has() and schluesselDialog opens it.
const QString kUschlu = QStringLiteral("TUschluDlg");

// Shows at most two decimals and none for a whole number, so 50 appears as "50".
QString prozentText(double v)
{
    return formatFloat(QStringLiteral("0.##"), v);
}
}

// Keeps a reference to the dataset, not a copy, so the dataset has to outlive the form. No row is
// read here; that waits for the first show.
TKtoEdForm::TKtoEdForm(Dataset& konten, QWidget* parent)
    : QDialog(parent)
    , ReservierteNummern(R::reservierteNummern())
    , m_konten(konten)
{
    setObjectName(QStringLiteral("KtoEdForm"));
    setWindowTitle(QStringLiteral("Kontendaten"));
    buildUi();
    TVars::ApplyVistaLook(this);
}

TKtoEdForm::~TKtoEdForm() = default;

// Runs once from the constructor, before any setter can touch a widget. What depends on the row or
// the account class is filled in later by zeigen, so several combos are still empty afterwards.
void TKtoEdForm::buildUi()
{
    auto* main = new QVBoxLayout(this);
    const DialogLeiste leiste = dialogLeiste(main, this, QStringLiteral("SpeichernBtn"), QStringLiteral("&Speichern"),
                                             QKeySequence(QStringLiteral("Ctrl+S")), 99, false);
    m_speichern = leiste.aktion;
    m_abbruch = leiste.abbruch;
    connect(m_speichern, &QPushButton::clicked, this, [this] { Speichern(); });
    // The cancel button drops the changes and closes at once. It calls the base class reject on
    // purpose: the form's own reject would first ask whether to save.
    connect(m_abbruch, &QPushButton::clicked, this, [this] {
        m_konten.cancel();
        QDialog::reject();
    });

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    main->addWidget(m_pages);

    // Page "Konto".
    auto* konto = new QWidget(m_pages);
    konto->setObjectName(QStringLiteral("KontoSheet"));
    auto* kv = new QVBoxLayout(konto);
    auto* kopf = new QGridLayout;
    m_nummer = new QLineEdit(konto);
    m_nummer->setObjectName(QStringLiteral("KNrEdit"));
    m_nummer->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), m_nummer));
    m_nummer->setMaximumWidth(90);
    m_kontostand = new QLabel(konto);
    m_kontostand->setObjectName(QStringLiteral("KontostandLabel"));
    m_name = new QLineEdit(konto);
    m_name->setObjectName(QStringLiteral("KBezEdit"));
    m_name->setMaxLength(88);
    m_datevLabel = new QLabel(QStringLiteral("DATEV-Konto:"), konto);
    m_datev = new QLineEdit(konto);
    m_datev->setObjectName(QStringLiteral("DatevEdit"));
    m_datev->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), m_datev));
    m_datev->setMaximumWidth(90);
    m_datevBtn = new QPushButton(QStringLiteral("DATEV-Konto zuordnen"), konto);
    m_datevBtn->setObjectName(QStringLiteral("DatevBtn"));
    // The DATEV chart in choice mode, filtered by the account's class.
    connect(m_datevBtn, &QPushButton::clicked, this, [this] {
        // The list gets -1 as its preset when the field is empty. The field changes only if the
        // list was confirmed with a number above 0, so leaving the list keeps the old entry.
        TDKtoLisDlg liste(m_konten.database(), this);
        liste.Klasse = Klasse;
        liste.Vorgabe = m_datev->text().trimmed().isEmpty() ? -1 : m_datev->text().toInt();
        liste.Auswahlmodus = true;
        if (liste.Execute() && liste.Gewaehlt > 0)
            m_datev->setText(QString::number(liste.Gewaehlt));
    });
    m_inaktiv = new QCheckBox(QStringLiteral("Konto inaktiv (beim Buchen im Kontenauswahlfenster nicht anzeigen)"), konto);
    m_inaktiv->setObjectName(QStringLiteral("InaktivCheckBox"));
    kopf->addWidget(new QLabel(QStringLiteral("Konto-Nr.:"), konto), 0, 0);
    kopf->addWidget(m_nummer, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Kontostand:"), konto), 0, 2);
    kopf->addWidget(m_kontostand, 0, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), konto), 1, 0);
    kopf->addWidget(m_name, 1, 1, 1, 3);
    kopf->addWidget(m_datevLabel, 2, 0);
    kopf->addWidget(m_datev, 2, 1);
    kopf->addWidget(m_datevBtn, 2, 2);
    kopf->addWidget(m_inaktiv, 3, 0, 1, 4);
    kopf->setColumnStretch(3, 1);
    kv->addLayout(kopf);

    m_ustPanel = new QGroupBox(konto);
    m_ustPanel->setObjectName(QStringLiteral("UstPanel"));
    auto* ug = new QGridLayout(m_ustPanel);
    m_ustAnteil = new QComboBox(m_ustPanel);
    m_ustAnteil->setObjectName(QStringLiteral("UstAnteilCBox"));
    m_ustAnteil->addItems(R::ustAnteile());
    m_ust = new QComboBox(m_ustPanel);
    m_ust->setObjectName(QStringLiteral("UstCBox"));
    ug->addWidget(new QLabel(QStringLiteral("Kontoart:"), m_ustPanel), 0, 0);
    ug->addWidget(m_ustAnteil, 0, 1, 1, 2);
    ug->addWidget(new QLabel(QStringLiteral("Ust. vorbelegen:"), m_ustPanel), 1, 0);
    ug->addWidget(m_ust, 1, 1);
    ug->addWidget(new QLabel(QStringLiteral("%  (wenn Konto gebucht wird)"), m_ustPanel), 1, 2);
    ug->setColumnStretch(2, 1);
    kv->addWidget(m_ustPanel);

    m_umlagePanel = new QGroupBox(konto);
    m_umlagePanel->setObjectName(QStringLiteral("UmlagePanel"));
    auto* g = new QGridLayout(m_umlagePanel);
    m_kostenkreis = new QComboBox(m_umlagePanel);
    m_kostenkreis->setObjectName(QStringLiteral("KostenkreisCBox"));
    m_umlageMieter = new QCheckBox(QStringLiteral(" Umlage auf Mieter"), m_umlagePanel);
    m_umlageMieter->setObjectName(QStringLiteral("UmlageMieterCheckBox"));
    g->addWidget(new QLabel(QStringLiteral("Umlagefähig:"), m_umlagePanel), 0, 0);
    g->addWidget(m_kostenkreis, 0, 1, 1, 2);
    g->addWidget(m_umlageMieter, 0, 3, 1, 4);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        m_schluesselLabel[i] = new QLabel(i == 0 ? QStringLiteral("Verteilung:") : QString(), m_umlagePanel);
        m_schluessel[i] = new QComboBox(m_umlagePanel);
        m_schluessel[i]->setObjectName(QStringLiteral("Uschl%1CBox").arg(n));
        m_schluessel[i]->setMinimumWidth(260);
        m_anteil[i] = new QLineEdit(m_umlagePanel);
        m_anteil[i]->setObjectName(QStringLiteral("Proz%1Edit").arg(n));
        m_anteil[i]->setMaximumWidth(60);
        m_anteil[i]->setAlignment(Qt::AlignRight);
        // Lets through an optional minus, up to four digits and up to two decimals after a comma
        // or point. That limits the form of the text, not its range: "250" can be typed and is
        // judged by R::anteilPruefen when the field is left.
        m_anteil[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,4}([,.]\\d{0,2})?")), m_anteil[i]));
        // The filter sees the loss of focus, which is when a share is checked and the other one is
        // set to the remainder.
        m_anteil[i]->installEventFilter(this);
        m_anteilLabel[i] = new QLabel(QStringLiteral("% der Kosten"), m_umlagePanel);
        m_auf[i] = new QToolButton(m_umlagePanel);
        m_auf[i]->setObjectName(QStringLiteral("Proz%1Auf").arg(n));
        m_auf[i]->setArrowType(Qt::UpArrow);
        m_ab[i] = new QToolButton(m_umlagePanel);
        m_ab[i]->setObjectName(QStringLiteral("Proz%1Ab").arg(n));
        m_ab[i]->setArrowType(Qt::DownArrow);
        m_waehlen[i] = new QPushButton(QStringLiteral("Umlageschlüssel bearbeiten"), m_umlagePanel);
        m_waehlen[i]->setObjectName(QStringLiteral("Uschl%1Btn").arg(n));
        m_loeschenBtn[i] = new QPushButton(QStringLiteral("x"), m_umlagePanel);
        m_loeschenBtn[i]->setObjectName(QStringLiteral("Uschl%1LoeschenBtn").arg(n));
        m_loeschenBtn[i]->setToolTip(QStringLiteral("Auswahl rückgängig"));
        m_loeschenBtn[i]->setMaximumWidth(28);
        g->addWidget(m_schluesselLabel[i], 1 + i, 0);
        g->addWidget(m_schluessel[i], 1 + i, 1, 1, 2);
        g->addWidget(m_anteil[i], 1 + i, 3);
        g->addWidget(m_auf[i], 1 + i, 4);
        g->addWidget(m_ab[i], 1 + i, 5);
        g->addWidget(m_anteilLabel[i], 1 + i, 6);
        g->addWidget(m_waehlen[i], 1 + i, 7);
        g->addWidget(m_loeschenBtn[i], 1 + i, 8);
        // The arrows move a share by ten points; anteilPfeil adjusts the other share along with
        // it.
        connect(m_auf[i], &QToolButton::clicked, this, [this, i] { anteilPfeil(i, 10); });
        connect(m_ab[i], &QToolButton::clicked, this, [this, i] { anteilPfeil(i, -10); });
        connect(m_loeschenBtn[i], &QPushButton::clicked, this, [this, i] { schluesselLoeschen(i); });
        connect(m_waehlen[i], &QPushButton::clicked, this, [this, i] { schluesselDialog(i); });
    }
    m_hd = new QCheckBox(QStringLiteral("§35a Buchungen auf diesem Konto möglich"), m_umlagePanel);
    m_hd->setObjectName(QStringLiteral("HDCheckBox"));
    g->addWidget(m_hd, 3, 0, 1, 9);
    g->setColumnStretch(9, 1);
    kv->addWidget(m_umlagePanel);

    m_brennstoff = new QLabel(QStringLiteral("Konto für Brennstoffkosten. Siehe Register Abrechnung Heizkostenabrechnung"), konto);
    m_brennstoff->setObjectName(QStringLiteral("BrennstoffPanel"));
    m_brennstoff->setVisible(false);
    kv->addWidget(m_brennstoff);

    m_heizPanel = new QGroupBox(konto);
    m_heizPanel->setObjectName(QStringLiteral("HeizPanel"));
    auto* hg = new QGridLayout(m_heizPanel);
    m_heizLabel = new QLabel(m_heizPanel);
    m_heizLabel->setObjectName(QStringLiteral("HeizLabel"));
    m_heiz = new QComboBox(m_heizPanel);
    m_heiz->setObjectName(QStringLiteral("HeizCBox"));
    m_heiz->setMinimumWidth(220);
    m_heizHinweis = new QLabel(m_heizPanel);
    m_heizHinweis->setObjectName(QStringLiteral("HeizHinweisLabel"));
    hg->addWidget(m_heizLabel, 0, 0);
    hg->addWidget(m_heiz, 0, 1);
    hg->addWidget(m_heizHinweis, 1, 0, 1, 3);
    hg->setColumnStretch(2, 1);
    kv->addWidget(m_heizPanel);

    m_aktivPassivPanel = new QGroupBox(konto);
    m_aktivPassivPanel->setObjectName(QStringLiteral("AktivPassivPanel"));
    auto* ag = new QGridLayout(m_aktivPassivPanel);
    m_aktivRadio = new QRadioButton(QStringLiteral("Aktiv"), m_aktivPassivPanel);
    m_aktivRadio->setObjectName(QStringLiteral("AktivRButton"));
    m_passivRadio = new QRadioButton(QStringLiteral("Passiv"), m_aktivPassivPanel);
    m_passivRadio->setObjectName(QStringLiteral("PassivRButton"));
    m_bkArtLabel = new QLabel(QStringLiteral("Art:"), m_aktivPassivPanel);
    m_bkArt = new QComboBox(m_aktivPassivPanel);
    m_bkArt->setObjectName(QStringLiteral("BKArtCBox"));
    m_bemerkungLabel = new QLabel(QStringLiteral("Bemerkung:"), m_aktivPassivPanel);
    m_bemerkung = new QComboBox(m_aktivPassivPanel);
    m_bemerkung->setObjectName(QStringLiteral("BKBemerkungCBox"));
    m_bemerkung->setEditable(true);
    m_bemerkung->addItems(R::bemerkungen());
    m_bemerkung->lineEdit()->setMaxLength(120);
    ag->addWidget(m_aktivRadio, 0, 0);
    ag->addWidget(m_passivRadio, 0, 1);
    ag->addWidget(m_bkArtLabel, 1, 0);
    ag->addWidget(m_bkArt, 1, 1, 1, 2);
    ag->addWidget(m_bemerkungLabel, 2, 0);
    ag->addWidget(m_bemerkung, 2, 1, 1, 2);
    ag->setColumnStretch(2, 1);
    kv->addWidget(m_aktivPassivPanel);
    kv->addStretch(1);
    // The balance sheet groups differ between the two sides, so the list is rebuilt on every
    // change. The previous text stays chosen if the new list has it; otherwise findText gives -1
    // and max turns that into the first entry.
    connect(m_aktivRadio, &QRadioButton::toggled, this, [this](bool aktiv) {
        const QString alt = m_bkArt->currentText();
        m_bkArt->clear();
        m_bkArt->addItems(R::bilanzgruppen(aktiv));
        m_bkArt->setCurrentIndex(std::max(0, m_bkArt->findText(alt)));
    });
    m_pages->addTab(konto, QStringLiteral("Konto"));

    // Page "Buchungstexte".
    auto* texte = new QWidget(m_pages);
    texte->setObjectName(QStringLiteral("TexteSheet"));
    auto* tv = new QVBoxLayout(texte);
    m_textNummer = new QLabel(texte);
    m_textNummer->setObjectName(QStringLiteral("TextKontoLabel"));
    tv->addWidget(m_textNummer);
    tv->addWidget(new QLabel(QStringLiteral("Buchungstexte, die Sie für dieses Konto am häufigsten verwenden: "), texte));
    for (int i = 0; i < 5; ++i) {
        m_butext[i] = new QLineEdit(texte);
        m_butext[i]->setObjectName(QStringLiteral("ButText%1Edit").arg(i + 1));
        m_butext[i]->setMaxLength(70);
        tv->addWidget(m_butext[i]);
    }
    tv->addStretch(1);
    m_pages->addTab(texte, QStringLiteral("Buchungstexte"));

    // This handler and the two after it stay silent until zeigen is done. Otherwise filling the
    // combos would count as user input and change the row while it is still being read.
    connect(m_kostenkreis, &QComboBox::currentIndexChanged, this, [this] {
        if (m_initialisiert)
            KostenkreisGeaendert();
    });
    connect(m_heiz, &QComboBox::currentIndexChanged, this, [this] {
        if (m_initialisiert)
            heizungGeaendert();
    });
    connect(m_umlageMieter, &QCheckBox::toggled, this, [this] {
        if (m_initialisiert)
            umlageAufMieterGeaendert();
    });
    // These fields need the filter for the Enter key; the two share fields got it when they were
    // created.
    for (QComboBox* c : {m_kostenkreis, m_ust, m_ustAnteil, m_heiz, m_schluessel[0], m_schluessel[1], m_bkArt})
        c->installEventFilter(this);
    for (QLineEdit* e : {m_nummer, m_name, m_datev})
        e->installEventFilter(this);
    // The window takes the size its layout asks for, so it grows and shrinks as panels are shown
    // and hidden, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TKtoEdForm::setAktivErlaubt(bool on)
{
    m_aktivRadio->setEnabled(on);
}

void TKtoEdForm::setDatevSichtbar(bool on)
{
    m_datevLabel->setVisible(on);
    m_datev->setVisible(on);
    m_datevBtn->setVisible(on);
}

void TKtoEdForm::setBuchungstexteAktiv(bool on)
{
    for (QLineEdit* e : m_butext)
        e->setEnabled(on);
}

void TKtoEdForm::setPassivErlaubt(bool on)
{
    m_passivRadio->setEnabled(on);
}

// Checking one radio button unchecks the other. A passive choice made before the form is shown
// survives zeigen for classes 20 to 24, which preset active only if passive is not checked.
void TKtoEdForm::setPassiv(bool on)
{
    (on ? m_passivRadio : m_aktivRadio)->setChecked(true);
}

// Begins no new row itself, unlike Bearbeiten, which calls edit(): the values go into the row the
// dataset stands on, so the caller must have begun one.
bool TKtoEdForm::Neu()
{
    NeuModus = true;
    m_pages->setCurrentIndex(0);
    m_nummer->setEnabled(true);
    m_konten.setValue(QStringLiteral("ONR"), ONR);
    // The presets have to be in the row before exec, because zeigen reads them from there at the
    // first show.
    NeuesKontoVorbelegen();
    m_nummer->setFocus();
    // Reset before exec and set to true in Speichern after a successful post. This, not the return
    // value of exec, tells the caller whether the row was saved.
    m_ergebnis = false;
    exec();
    return m_ergebnis;
}

// Puts the current row into edit mode and locks the account number, so an existing account keeps
// its number here.
bool TKtoEdForm::Bearbeiten()
{
    NeuModus = false;
    m_nummer->setEnabled(false);
    m_pages->setCurrentIndex(0);
    m_konten.edit();
    // The number is filled in here because zeigen does not load this field.
    m_nummer->setText(m_konten.value(QStringLiteral("KNR")).toString());
    m_name->setFocus();
    m_ergebnis = false;
    exec();
    return m_ergebnis;
}

void TKtoEdForm::NeuesKontoVorbelegen()
{
    m_nummer->clear();
    R::neuesKontoVorbelegen(m_konten, Klasse, BewohnerSeite);
}

// Loads the row at the first show. Later shows find m_initialisiert set and leave the entries as
// they are.
void TKtoEdForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_initialisiert)
        zeigen();
}

// Moves the row into the widgets. The order matters: panels and lists come first, then the stored
// values, then the dependent states, and m_initialisiert last.
void TKtoEdForm::zeigen()
{
    Dataset& k = m_konten;
    // Classes 1 and 19 are the ones with allocation and VAT panels; eingaben and Speichern test
    // the same two classes.
    const bool ausgabeEinnahme = Klasse == 1 || Klasse == 19;
    m_inaktiv->setVisible(!StammKtoModus);
    m_umlagePanel->setVisible(ausgabeEinnahme);
    m_ustPanel->setVisible(ausgabeEinnahme);
    m_aktivPassivPanel->setVisible(AktivPassivZeigen || Klasse == 24 || Klasse == 27);
    // Classes 20 to 24 start as active unless setPassiv chose the other side before; class 27 is
    // passive in any case.
    if (Klasse >= 20 && Klasse <= 24 && !m_passivRadio->isChecked())
        m_aktivRadio->setChecked(true);
    else if (Klasse == 27)
        m_passivRadio->setChecked(true);
    {
        QSignalBlocker b(m_bkArt);
        // Fills the list again even if the radio handler just did, because now the group stored in
        // BKART has to be chosen. An unknown or empty group falls back to the first entry.
        m_bkArt->clear();
        m_bkArt->addItems(R::bilanzgruppen(!m_passivRadio->isChecked()));
        m_bkArt->setCurrentIndex(std::max(0, m_bkArt->findText(k.value(QStringLiteral("BKART")).toString())));
    }
    m_bemerkung->setCurrentText(k.value(QStringLiteral("BKBEMERKUNG")).toString());
    const bool schweiz = Land == 3;
    for (QWidget* w : {static_cast<QWidget*>(m_bkArtLabel), static_cast<QWidget*>(m_bkArt),
                       static_cast<QWidget*>(m_bemerkungLabel), static_cast<QWidget*>(m_bemerkung)})
        w->setVisible(schweiz);
    // Gives the flag a definite "N" when the row has none. This writes to the row during loading,
    // so the row must already be in edit or insert state here.
    if (k.value(QStringLiteral("BFREI1")).isNull())
        k.setValue(QStringLiteral("BFREI1"), QStringLiteral("N"));

    m_name->setText(k.value(QStringLiteral("KBEZ")).toString());
    const QVariant stand = k.value(QStringLiteral("KBRUTTOWJ"));
    m_kontostand->setText(formatFloat(QStringLiteral("#,##0.00 "), stand.toDouble()) + (Vars ? Vars->Geldsymbol : QString()));
    m_datev->setText(k.value(QStringLiteral("DATEVKNR")).isNull() ? QString() : k.value(QStringLiteral("DATEVKNR")).toString());
    m_inaktiv->setChecked(k.value(QStringLiteral("INAKTIV")).toString() == J);
    for (int i = 0; i < 5; ++i)
        m_butext[i]->setText(k.value(QStringLiteral("BUTEXT%1").arg(i + 1)).toString());
    m_textNummer->setText(k.value(QStringLiteral("KNR")).toString() + QStringLiteral("  ") + m_name->text());
    m_hd->setChecked(k.value(QStringLiteral("BFREI1")).toString() == J);

    if (ausgabeEinnahme) {
        const QVariant p1 = k.value(QStringLiteral("KUSCHLPROZ1"));
        const QVariant p2 = k.value(QStringLiteral("KUSCHLPROZ2"));
        // Shares are stored as hundredths of a percent: 3350 in KUSCHLPROZ1 is shown as 33.5. A
        // null reads as 0.
        setAnteil(0, p1.toDouble() / 100);
        setAnteil(1, p2.toDouble() / 100);
        {
            QSignalBlocker b(m_umlageMieter);
            // The tick comes from a different column depending on the house type: KVERTEILUNG for
            // type 1, KBEW for the others.
            if (ObjektArt == 1)
                m_umlageMieter->setChecked(k.value(QStringLiteral("KVERTEILUNG")).toString() == J);
            else
                m_umlageMieter->setChecked(k.value(QStringLiteral("KBEW")).toString() == J);
        }
        m_ust->clear();
        int slot = 0;
        // USTVOR holds a percentage while MwStSatz holds fractions, hence the factor 100 below.
        const double ustvor = k.value(QStringLiteral("USTVOR")).toDouble();
        for (int s = 1; s <= 8; ++s) {
            const double prozent = Vars ? Vars->MwStSatz[size_t(s)] * 100 : 0.0;
            m_ust->addItem(formatFloat(QStringLiteral("0.00"), prozent));
            // Compares with a tolerance, since 0.07 * 100 is not exactly 7 in floating point. The
            // first match wins if several slots hold the same rate. Slots count from 1 and combo
            // entries from 0, so slot 2 selects index 1; without a match the first rate is chosen.
            if (slot == 0 && std::abs(prozent - ustvor) < 0.0001)
                slot = s;
        }
        m_ust->setCurrentIndex(slot > 0 ? slot - 1 : 0);
        m_ustAnteil->setCurrentIndex(std::clamp(k.value(QStringLiteral("IFREI1")).toInt(), 0, 2));
        // The list must be filled before its index is set, and the call also records which side's
        // list is shown. KostenkreisGeaendert needs that to read the index correctly, so it comes
        // last.
        kostenkreiseFuellen(BewohnerSeite);
        m_kostenkreis->setCurrentIndex(R::kostenkreisIndex(BewohnerSeite, k.value(QStringLiteral("KKSTNR"))));
        UmlageschluesselLaden();
        KostenkreisGeaendert();
    }
    // Still runs before the flag is set. A cost group that allows no allocation then merely
    // disables the fields; with the flag set, UmlageFelderAktivieren would also clear the stored
    // keys in the row.
    HeizkostenAuswahlZeigen();
    m_initialisiert = true;
    layout()->activate();
}

// Fills the cost group list for one side and leaves nothing chosen; the caller selects an entry.
// The signals are blocked so that the empty intermediate state triggers no handler.
void TKtoEdForm::kostenkreiseFuellen(bool bewohner)
{
    QSignalBlocker b(m_kostenkreis);
    // Kept apart from BewohnerSeite because it describes the list now in the combo, and the
    // meaning of an index depends on that list.
    m_bewohnerListe = bewohner;
    m_kostenkreis->clear();
    m_kostenkreis->addItems(R::kostenkreise(bewohner));
    m_kostenkreis->setCurrentIndex(-1);
}

// Reloads the key names and refills both combos while keeping the choice. At first the choice
// comes from the row, later from the combos, because a key picked by the user is not in the row
// until saving.
void TKtoEdForm::UmlageschluesselLaden()
{
    const int alt1 = m_initialisiert ? schluesselNummer(0) : m_konten.value(QStringLiteral("KUSCHLNR1")).toInt();
    const int alt2 = m_initialisiert ? schluesselNummer(1) : m_konten.value(QStringLiteral("KUSCHLNR2")).toInt();
    if (Vars)
        Vars->LoadUmlageschluessel(ONR, StammKtoModus, m_konten.database());
    // Keys 1 to 49 belong to the tenant side and 50 to 99 to the owner side. Every number gets an
    // entry, even one without a name, so that an index can be converted to a key by adding the
    // first number.
    const int erster = BewohnerSeite ? 1 : 50;
    const int letzter = BewohnerSeite ? 49 : 99;
    for (int i = 0; i < 2; ++i) {
        QSignalBlocker b(m_schluessel[i]);
        m_schluessel[i]->clear();
        for (int n = erster; n <= letzter; ++n) {
            const TUmlageschluessel* s = Vars ? &Vars->Schluessel[size_t(n)] : nullptr;
            QString text = (n < 10 ? QStringLiteral(" ") : QString()) + QString::number(n) + QStringLiteral(" - ")
                + (s ? s->Bezeichnung : QString()) + QStringLiteral(" (") + (s ? s->Einheit : QString()) + QStringLiteral(") ")
                + (BewohnerSeite ? QStringLiteral("Bew.") : QStringLiteral("Eig."));
            m_schluessel[i]->addItem(text);
        }
    }
    schluesselAnzeigen(0, alt1);
    schluesselAnzeigen(1, alt2);
}

// Turns a key into a combo index: on the owner side 52 becomes index 2. A null or 0, or a key of
// the other side such as 7 (7 - 50 = -43), leaves the combo without a choice.
void TKtoEdForm::schluesselAnzeigen(int nr, const QVariant& key)
{
    const int k = key.toInt();
    const int index = k - (BewohnerSeite ? 1 : 50);
    QSignalBlocker b(m_schluessel[nr]);
    m_schluessel[nr]->setCurrentIndex(index >= 0 && index < m_schluessel[nr]->count() ? index : -1);
}

// The key of a combo item: index + 1 on the tenant side, + 50 on the owner side.
int TKtoEdForm::schluesselNummer(int nr) const
{
    // No choice gives 0, which is not a key on either side.
    const int i = m_schluessel[nr]->currentIndex();
    return i < 0 ? 0 : i + (BewohnerSeite ? 1 : 50);
}

// Clears key and share both in the row and on screen and gives the other share the full 100.
// Called for 0 and then for 1, as UmlageFelderAktivieren does, it ends with 100 in the first field
// and 0 in the second.
void TKtoEdForm::schluesselLoeschen(int nr)
{
    QSignalBlocker b(m_schluessel[nr]);
    m_schluessel[nr]->setCurrentIndex(-1);
    m_konten.setValue(nr == 0 ? QStringLiteral("KUSCHLNR1") : QStringLiteral("KUSCHLNR2"), QVariant());
    m_konten.setValue(nr == 0 ? QStringLiteral("KUSCHLPROZ1") : QStringLiteral("KUSCHLPROZ2"), QVariant());
    setAnteil(nr, 0);
    setAnteil(1 - nr, 100);
}

void TKtoEdForm::schluesselDialog(int nr)
{
    // The map carries the settings into the dialog and brings the chosen key back under AktNr.
    QVariantMap f{{QStringLiteral("AusKontoEditor"), true},
                  {QStringLiteral("Seite"), BewohnerSeite ? J : QStringLiteral("N")},
                  {QStringLiteral("AktNr"), schluesselNummer(nr) > 0 ? schluesselNummer(nr) : 1},
                  {QStringLiteral("Nummer"), ONR},
                  {QStringLiteral("Vorlage"), StammKtoModus},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")}};
    // The house type is held over the dialog and put back, so that the visibility rules go on
    // working with the value this form was opened with.
    const int art = ObjektArt;
    const bool ok = WindowRegistry::instance().open(kUschlu, f, QStringLiteral("Umlageschlüssel bearbeiten"));
    ObjektArt = art;
    UmlageschluesselLaden(); // the keys may have been renamed in the dialog
    // Selected after the reload, because the reload rebuilds the lists and restores the earlier
    // choice. After a cancel that earlier choice stays.
    if (ok)
        schluesselAnzeigen(nr, f.value(QStringLiteral("AktNr")));
}

// Reads the share with either decimal sign: "33,5" becomes 33.5. An empty field gives 0.
double TKtoEdForm::anteil(int nr) const
{
    QString t = m_anteil[nr]->text().trimmed();
    t.replace(u',', u'.');
    return t.toDouble();
}

void TKtoEdForm::setAnteil(int nr, double v)
{
    m_anteil[nr]->setText(prozentText(v));
}

// Checks a share when its field is left. A bad value brings a message and the focus back, and the
// other share stays untouched; a good one sets the other to the remainder, so 33.5 gives 66.5.
void TKtoEdForm::anteilVerlassen(int nr)
{
    const double v = anteil(nr);
    const QString fehler = R::anteilPruefen(v);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        m_anteil[nr]->setFocus();
        return;
    }
    setAnteil(1 - nr, 100 - v);
    UmlageFelderAktivieren(true);
}

void TKtoEdForm::anteilPfeil(int nr, int delta)
{
    const double v = anteil(nr);
    // Does nothing if the step would leave 0 to 100: from 90 up leads to 100, but 95 up and 5 down
    // are ignored.
    if ((delta < 0 && v < 10) || (delta > 0 && v > 90))
        return;
    setAnteil(nr, v + delta);
    setAnteil(1 - nr, 100 - (v + delta));
}

// Asks for visibility relative to the form, so the answer does not depend on the form itself being
// on screen.
bool TKtoEdForm::umlageFelderSichtbar() const
{
    return m_umlagePanel->isVisibleTo(const_cast<TKtoEdForm*>(this));
}

// Switches the allocation fields according to the chosen cost group.
void TKtoEdForm::KostenkreisGeaendert()
{
    UmlageFelderAktivieren(!R::nichtUmlagefaehig(m_bewohnerListe, m_kostenkreis->currentIndex()));
    // While a heating entry other than the first is chosen, the cost group is locked, because
    // heizungGeaendert has set it to the last entry.
    if (m_heizPanel->isVisibleTo(this))
        m_kostenkreis->setEnabled(m_heiz->currentIndex() <= 0 || m_heiz->count() == 0);
}

// Enables or disables everything that belongs to the allocation keys. Once the form is loaded,
// switching off also deletes both keys from the row, and switching on again does not bring them
// back.
void TKtoEdForm::UmlageFelderAktivieren(bool on)
{
    if (!on && m_initialisiert) {
        schluesselLoeschen(0);
        schluesselLoeschen(1);
    }
    const bool dialog = WindowRegistry::instance().has(kUschlu);
    for (int i = 0; i < 2; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(m_schluessel[i]), static_cast<QWidget*>(m_schluesselLabel[i]),
                           static_cast<QWidget*>(m_anteil[i]), static_cast<QWidget*>(m_anteilLabel[i]),
                           static_cast<QWidget*>(m_auf[i]), static_cast<QWidget*>(m_ab[i])})
            w->setEnabled(on);
        // The button appears only if the key dialog is registered, since schluesselDialog would
        // otherwise have nothing to open.
        m_waehlen[i]->setVisible(on && dialog);
        m_loeschenBtn[i]->setVisible(on);
    }
    m_umlageMieter->setEnabled(on);
    m_hd->setVisible(on && Land == 1);
    // The tenant box is hidden for house type 0, and for type 2 while a new account is being
    // entered.
    m_umlageMieter->setVisible(on && ObjektArt != 0 && !(ObjektArt == 2 && NeuModus));
}

// Decides whether the heating choice applies and loads its list. It needs class 1, no template
// mode and, for house type 2, the tenant box ticked. The position is read from the row, not from
// the combo.
void TKtoEdForm::HeizkostenAuswahlZeigen()
{
    const bool zeigen = Klasse == 1 && !StammKtoModus && (ObjektArt != 2 || m_umlageMieter->isChecked());
    m_heizPanel->setVisible(zeigen);
    m_brennstoff->setVisible(false);
    // Shows the panel again, because an earlier pass may have hidden it for a fuel account below.
    if (Klasse == 1 || Klasse == 19)
        m_umlagePanel->setVisible(true);
    if (!zeigen)
        return;
    m_heizExtern = R::heizExtern(m_konten.database(), ONR);
    QSignalBlocker b(m_heiz);
    m_heiz->clear();
    int position = 0;
    if (m_heizExtern) {
        m_heizLabel->setText(QStringLiteral("Externe Heizkostenabrechnung:"));
        m_heiz->addItems(R::heizlisteExtern());
        position = R::heizExternPosition(m_konten.value(QStringLiteral("IHEIZEXT")));
    } else {
        m_heizLabel->setText(QStringLiteral("Interne Heizkostenabrechnung:"));
        m_heiz->addItems(R::heizlisteIntern());
        position = std::clamp(m_konten.value(QStringLiteral("IHEIZK")).toInt(), 0, 5);
        // An account marked as fuel shows a note in place of the allocation panel; eingaben then
        // reports that panel as not visible.
        if (m_konten.value(QStringLiteral("BHEIZ")).toString() == J) {
            m_brennstoff->setVisible(true);
            m_umlagePanel->setVisible(false);
        }
    }
    m_heiz->setCurrentIndex(position);
    m_heizHinweis->setText(R::heizHinweis(BewohnerSeite, position));
    m_heizHinweis->setVisible(!m_heizExtern && position > 0);
    // The cost group lock depends on the heating position just set, so it is worked out again. The
    // signals of the combo are blocked here and would not do it.
    if (m_umlagePanel->isVisibleTo(this))
        KostenkreisGeaendert();
}

// A heating entry above the first excludes normal allocation, so the cost group moves to its last
// entry, which clears the keys through KostenkreisGeaendert. Going back to the first entry unlocks
// the group but leaves it where it is.
void TKtoEdForm::heizungGeaendert()
{
    const int position = m_heiz->currentIndex();
    if (position > 0) {
        m_kostenkreis->setCurrentIndex(m_kostenkreis->count() - 1); // "Nicht umlagefähig"
        m_heizHinweis->setText(R::heizHinweis(BewohnerSeite, position));
    }
    m_heizHinweis->setVisible(!m_heizExtern && position > 0);
    // Called directly as well, because the combo sends no signal if the last entry was already
    // chosen, and the lock must still follow the heating choice.
    KostenkreisGeaendert();
}

// For house type 2 the box moves the whole account between tenant and owner side, so cost group
// and keys of the old side lose their meaning and are emptied. For other types only the heating
// choice is refreshed.
void TKtoEdForm::umlageAufMieterGeaendert()
{
    if (ObjektArt == 2) {
        const bool mieter = m_umlageMieter->isChecked();
        for (const char* f : {"KUSCHLNR1", "KUSCHLNR2", "KKSTNR"})
            m_konten.setValue(QLatin1String(f), QVariant());
        // Must change before the lists are filled, because the key range and the labels depend on
        // it.
        BewohnerSeite = mieter;
        kostenkreiseFuellen(mieter);
        if (mieter)
            m_kostenkreis->setCurrentIndex(0);
        UmlageschluesselLaden();
        // Needed after the reload: it reads the old index with the new side, so tenant key 4
        // (index 3) would come back as owner key 53. Passing 0 leaves both combos empty.
        schluesselAnzeigen(0, 0);
        schluesselAnzeigen(1, 0);
        KostenkreisGeaendert();
        MsgDlg(mieter ? QStringLiteral("Sie haben das Konto auf \"Umlage auf Mieter\" geändert. Bitte wählen Sie "
                                       "\"Umlagefähig\" und \"Umlageschlüssel\" für den Bewohner neu aus.")
                      : QStringLiteral("Sie haben \"Umlage auf Mieter\" deaktiviert. Bitte wählen Sie \"Umlagefähig\" und "
                                       "\"Umlageschlüssel\" für den Eigentümer neu aus."),
               MsgKind::Information);
    }
    // For house type 2 the heating panel is tied to this box, so it has to be shown or hidden
    // anew.
    HeizkostenAuswahlZeigen();
}

// Takes a snapshot of the entries for the checks and for writing, without changing the row. The
// house number of the row goes before the one set by the caller.
KontoEditorRegeln::Eingaben TKtoEdForm::eingaben() const
{
    R::Eingaben e;
    e.neu = NeuModus;
    e.stammKto = StammKtoModus;
    e.onr = m_konten.value(QStringLiteral("ONR")).isNull() ? ONR : m_konten.value(QStringLiteral("ONR")).toInt();
    e.klasse = Klasse;
    e.objektArt = ObjektArt;
    e.bewohnerSeite = BewohnerSeite;
    e.nummer = m_nummer->text();
    e.name = m_name->text();
    e.umlagePanel = (Klasse == 1 || Klasse == 19) && umlageFelderSichtbar();
    // The first key combo stands for the whole group, since UmlageFelderAktivieren switches all
    // these fields together.
    e.umlageAktiv = e.umlagePanel && m_schluessel[0]->isEnabled();
    e.kostenkreis = m_kostenkreis->currentIndex();
    e.anteil1 = anteil(0);
    e.anteil2 = anteil(1);
    e.schluessel1 = schluesselNummer(0);
    e.schluessel2 = schluesselNummer(1);
    e.ustPanel = m_ustPanel->isVisibleTo(const_cast<TKtoEdForm*>(this));
    // Index 0 belongs to slot 1 of the rates. The result is a percentage, the same unit zeigen
    // compares with USTVOR.
    if (e.ustPanel && m_ust->currentIndex() >= 0 && Vars)
        e.ustProzent = Vars->MwStSatz[size_t(m_ust->currentIndex() + 1)] * 100;
    e.ustAnteil = m_ustAnteil->currentIndex();
    e.umlageAufMieter = m_umlageMieter->isChecked();
    e.heizSichtbar = m_heizPanel->isVisibleTo(const_cast<TKtoEdForm*>(this));
    e.heizExtern = m_heizExtern;
    e.heizPosition = std::max(0, m_heiz->currentIndex());
    e.aktiv = m_aktivRadio->isChecked();
    return e;
}

// Turns to the first page before setting the focus, because the fields named here are on it and
// could not be seen from the page with the booking texts.
void TKtoEdForm::fokus(KontoEditorRegeln::Feld feld)
{
    m_pages->setCurrentIndex(0);
    switch (feld) {
    case R::Feld::Kostenkreis: m_kostenkreis->setFocus(); break;
    case R::Feld::Nummer: m_nummer->setFocus(); break;
    case R::Feld::Name: m_name->setFocus(); break;
    case R::Feld::Schluessel1: m_schluessel[0]->setFocus(); break;
    case R::Feld::Schluessel2: m_schluessel[1]->setFocus(); break;
    case R::Feld::Anteil1: m_anteil[0]->setFocus(); break;
    case R::Feld::Keines: break;
    }
}

// Checks first, then copies the remaining fields into the row and posts it. Returns false and
// keeps the form open when a check or the post fails.
bool TKtoEdForm::Speichern()
{
    // A share being typed counts as left.
    for (int i = 0; i < 2; ++i)
        if (m_anteil[i]->hasFocus()) {
            // Ctrl+S saves without moving the focus, so the check done on leaving has not run yet.
            // A bad share ends the save after its message; a good one updates the other share
            // before eingaben reads both.
            if (!R::anteilPruefen(anteil(i)).isEmpty()) {
                anteilVerlassen(i);
                return false;
            }
            anteilVerlassen(i);
        }
    Database& db = m_konten.database();
    const QString datev = R::datevPruefen(db, m_datev->text());
    if (!datev.isEmpty()) {
        MsgDlg(datev, MsgKind::Information);
        m_datev->setFocus();
        return false;
    }
    const R::Eingaben e = eingaben();
    // An empty result means the entries passed; otherwise it carries the message, its kind and the
    // field that gets the focus.
    if (const auto befund = R::eingabenPruefen(e, db)) {
        MsgDlg(befund->text, befund->art);
        fokus(befund->feld);
        return false;
    }
    Dataset& k = m_konten;
    // Left alone for template accounts, where the check box is hidden.
    if (!StammKtoModus)
        k.setValue(QStringLiteral("INAKTIV"), m_inaktiv->isChecked() ? J : QStringLiteral("N"));
    // An empty field is stored as null rather than 0, so zeigen shows it empty again; the booking
    // texts follow the same rule.
    k.setValue(QStringLiteral("DATEVKNR"), m_datev->text().trimmed().isEmpty() ? QVariant() : QVariant(m_datev->text().toInt()));
    for (int i = 0; i < 5; ++i)
        k.setValue(QStringLiteral("BUTEXT%1").arg(i + 1), m_butext[i]->text().trimmed().isEmpty() ? QVariant() : QVariant(m_butext[i]->text()));
    if (Klasse == 1 || Klasse == 19)
        k.setValue(QStringLiteral("BFREI1"), m_hd->isChecked() ? J : QStringLiteral("N"));
    if (m_aktivPassivPanel->isVisibleTo(this) && Land == 3) {
        k.setValue(QStringLiteral("BKART"), m_bkArt->currentText());
        k.setValue(QStringLiteral("BKBEMERKUNG"), m_bemerkung->currentText().trimmed().isEmpty() ? QVariant() : QVariant(m_bemerkung->currentText()));
    }
    // Writes the values gathered in the snapshot, after the fields that are copied directly above.
    R::schreiben(k, e);
    // If the database refuses the row, the user sees the reason and can correct the entries;
    // m_ergebnis stays false.
    try {
        k.post();
    } catch (const DbError& ex) {
        MsgDlg(ex.message(), MsgKind::Error);
        return false;
    }
    m_ergebnis = true;
    QDialog::accept();
    return true;
}

bool TKtoEdForm::bearbeitet() const
{
    return m_konten.isEditing();
}

// Asks about saving while the row is in edit state, whether or not anything was typed. Answering
// no discards the row and closes.
void TKtoEdForm::reject()
{
    if (bearbeitet()
        && MsgDlg(QStringLiteral("Änderungen speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
        Speichern(); // closes the form when the row was saved, else it stays open
        return;
    }
    m_konten.cancel();
    QDialog::reject();
}

// Hands closing over to reject: the event is ignored so that the window does not vanish before the
// user has answered or when saving fails.
void TKtoEdForm::closeEvent(QCloseEvent* e)
{
    e->ignore();
    reject();
}

bool TKtoEdForm::eventFilter(QObject* o, QEvent* e)
{
    // The message and the return of the focus inside anteilVerlassen can cause further focus
    // events; m_imVerlassen keeps them from starting the check again. A disabled share field is
    // passed over, since leaving it would turn the allocation fields back on.
    if (e->type() == QEvent::FocusOut && m_initialisiert && !m_imVerlassen)
        for (int i = 0; i < 2; ++i)
            if (o == m_anteil[i] && m_anteil[i]->isEnabled() && isVisible()) {
                m_imVerlassen = true;
                anteilVerlassen(i);
                m_imVerlassen = false;
                break;
            }
    // Enter is offered to TVars::EnterToTab; if that returns true the key is used up and the field
    // does not see it.
    if (e->type() == QEvent::KeyPress && !qobject_cast<QPushButton*>(o))
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
