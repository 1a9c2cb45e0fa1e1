#include "accounting/ui/TBuchenDlg.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/Brennstoffmengeneingabe.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/Banksperren.h"
#include "core/db/Dataset.h"
#include "core/CommandRegistry.h"
#include "core/ui/EntryCombo.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace domv {

TBuchenDlg* BuchenDlg = nullptr;

namespace {

const QString kCaptionBuchen = QStringLiteral(" Buchen (Anzeige der zuletzt eingegebenen Buchungen in der Liste oben)");
const QString kCaptionSollst =
    QStringLiteral(" Sollstellungen (OP) buchen (Anzeige der zuletzt eingegebenen Buchungen in der Liste oben)");
// The background of the fields the online-banking window fills ($FFFBF0).
const QString kOnlineFarbe = QStringLiteral("background-color: rgb(240, 251, 255);");

QString kurzDatum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

}

TBuchenDlg::TBuchenDlg(TMain_DM& mainDm, TDM_2& dm2, QWidget* parent)
    : QDialog(parent)
    , m_main(mainDm)
    , m_dm2(dm2)
    , m_daten(mainDm.mainDatabase)
{
    setObjectName(QStringLiteral("BuchenDlg"));
    setWindowTitle(QStringLiteral("Buchen"));
    kontoPicker = [](TKtoAuswDlg& picker, int seite) { return picker.Auswahl(seite); };
    buildUi();
    OnCreate();
    verbinden();
    letzteVerbinden();
    aendernVerbinden();
}

TBuchenDlg::~TBuchenDlg()
{
    // The companions are children of the dialog and go with it.
    if (BuchenDlg == this)
        BuchenDlg = nullptr;
    // A dialog that goes without closing still gives its bank free (the lock's holder does it).
}

QDialog* TBuchenDlg::begleiter(const QString& name) const
{
    return m_begleiter.value(name).data();
}

void TBuchenDlg::OnCreate()
{
    Z.OnlineModus = buchungswerte().OnlineModus;
    TVars::ApplyVistaLook(this);
    Z.BankWechselAktiv = false;
    Z.BuchListeAlle.clear();
    Z.BuchListeHaus.clear();

    for (const QString& name : Begleitdialoge::reihenfolge())
        if (QDialog* d = Begleitdialoge::instance().erzeugen(name, this))
            m_begleiter.insert(name, d);
    // A posting on a fuel account asks its quantity through the companion; a changed
    // posting shows its stored quantity, a new one the quantity typed last.
    if (dynamic_cast<Brennstoffmengeneingabe*>(begleiter(QStringLiteral("TBrennMDlg"))))
        brennstoffFrage = [this](const QString& einheit, const QString& betrag, std::optional<double> vorgabe) -> std::optional<double> {
            auto* frage = dynamic_cast<Brennstoffmengeneingabe*>(begleiter(QStringLiteral("TBrennMDlg")));
            if (!frage)
                return std::nullopt;
            return frage->brennstoffmengeErfassen(einheit, betrag, vorgabe);
        };
    Z.TextlisteAktiv = true;

    m_waehrung->setText(waehrungsText());

    Z.StapelLaeuft = false;
    Z.Aktualisierung = true;
    m_opSicht->setCurrentIndex(0);
    m_tabSet->addTab(QStringLiteral(" Buchen "));
    m_tabSet->addTab(QStringLiteral(" Sollstellungen buchen "));
    m_notebook1->setCurrentIndex(0);
    m_tabSet->setCurrentIndex(0);

    m_zeit->addItems(BuchenRegeln::Zeitraeume(ZeitraumListe));

    const IniFile ini(TVars::DomvIniFileName());
    const Voreinstellungen& v = voreinstellungen();
    Z.OhneLieferanten = v.Lieferanten;
    buchungswerte().LetztDatum = ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("Letzt Datum"),
                                                kurzDatum(QDate::currentDate()));
    m_zeitItem = ini.readInteger(QStringLiteral("SOLLZ"), QStringLiteral("ZINDEX"), 7);
    m_zeit->setCurrentIndex(m_zeitItem >= 0 && m_zeitItem < m_zeit->count() ? m_zeitItem : m_zeit->count() - 1);
    Z.HeuteAlsDatum = !v.BuchDatum;
    buchungswerte().KAuszugNrAktiv = v.KauszugNr;
    m_sortierung = ini.readInteger(QStringLiteral("SOLLZ"), QStringLiteral("SOLLBUSORT"), 1);
    (m_sortierung == 2 ? m_sortHaus : m_sortierung == 3 ? m_sortBetrag : m_sortDatum)->setChecked(true);

    m_ansicht->addItems({QStringLiteral("Bank buchen"), QStringLiteral("Doppelte Buchführung")});
    m_statusHinweis->setVisible(!Z.OnlineModus);
    m_ansicht->setCurrentIndex(Z.OnlineModus || !Vars || Vars->BuchAnsicht == 0 ? 0 : 1);
    Z.Ansicht = m_ansicht->currentIndex();

    for (int slot = 1; slot <= 8; ++slot)
        m_mwst->addItem(BuchenRegeln::SatzText(BuchenRegeln::SlotSatz(slot, Vars ? Vars->MwStSatz : std::array<double, 9>{})));
    m_mwst->setCurrentIndex(0);
    // The VAT combos and net switches of the household-services dialog are its own.

    opZeitraumSetzen();
    m_dm2.GetOPKontoIBQuery.setSelectSql(
        QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_KONTO (:IONR, :IKNR, :ISSOLL,:BANKNR)"));

    historieBeschriften(Z.Ansicht);
    if (Z.OnlineModus) {
        m_tabSet->hide();
        m_notebookHistory->setCurrentIndex(1);
        m_panelHistory->setFixedHeight(90);
        for (QLineEdit* e : {m_datum, static_cast<QLineEdit*>(m_betrag), m_zahlDatum}) {
            e->setReadOnly(true);
            e->setStyleSheet(kOnlineFarbe);
        }
        for (QWidget* w : {static_cast<QWidget*>(m_vorlageLabel), static_cast<QWidget*>(m_vorlageWaehlen),
                           static_cast<QWidget*>(m_vorlageHinzu), static_cast<QWidget*>(m_hausSuche)})
            w->hide();
        m_bank->setStyleSheet(kOnlineFarbe);
        m_sBank->setFixedWidth(512);
        for (QWidget* w : {static_cast<QWidget*>(m_suchGruppe), static_cast<QWidget*>(m_sBankBtn),
                           static_cast<QWidget*>(m_opNameLabel), static_cast<QWidget*>(m_verrechnen),
                           static_cast<QWidget*>(m_opLoeschen), static_cast<QWidget*>(m_drucken),
                           static_cast<QWidget*>(m_manuell), static_cast<QWidget*>(m_sBankSaldo),
                           static_cast<QWidget*>(m_sBankSaldoLabel)})
            w->hide();
        m_zahlDatumAuf->setEnabled(false);
        m_zahlDatumAb->setEnabled(false);
        m_stapel->setText(QStringLiteral("&Buchen"));
    } else {
        m_notebookHistory->setCurrentIndex(0);
    }
    m_notebookRO->setCurrentIndex(1);
    Z.Aktualisierung = false;
}

void TBuchenDlg::verbinden()
{
    auto geschuetzt = [this](auto f) { return [this, f] { fehlerbehandelt(f); }; };
    connect(m_haus, &QComboBox::currentIndexChanged, this, geschuetzt([this] { HausCBoxOnChange(); }));
    connect(m_bank, &QComboBox::currentIndexChanged, this, geschuetzt([this] { BankCBoxOnChange(); }));
    connect(m_sBank, &QComboBox::currentIndexChanged, this, geschuetzt([this] { SBankCBoxChange(); }));
    connect(m_zeit, &QComboBox::currentIndexChanged, this, geschuetzt([this] { OnZeitCBoxChange(); }));
    connect(m_opSicht, &QComboBox::currentIndexChanged, this, geschuetzt([this] { OPSichtCBoxChange(); }));
    connect(m_ansicht, &QComboBox::currentIndexChanged, this, geschuetzt([this] { BuchEinfDoppCBoxChange(); }));
    connect(m_mwst, &QComboBox::currentIndexChanged, this, [this] { MwstCBoxOnChange(); });
    connect(m_tabSet, &QTabBar::currentChanged, this, [this](int tab) { fehlerbehandelt([this, tab] { TabSet1Click(tab); }); });
    connect(m_notebook1, &QStackedWidget::currentChanged, this, geschuetzt([this] { Notebook1PageChanged(); }));
    for (QRadioButton* r : {m_sortDatum, m_sortHaus, m_sortBetrag})
        connect(r, &QRadioButton::toggled, this, [this, r](bool an) {
            if (!an)
                return;
            m_sortierung = r == m_sortHaus ? 2 : r == m_sortBetrag ? 3 : 1;
            if (!Z.Aktualisierung)
                fehlerbehandelt([this] { OffeneSollstellungenLaden(); });
        });
    connect(m_ausgabe, &QRadioButton::toggled, this, [this](bool an) {
        Z.Einnahme = !an;
        if (an)
            fehlerbehandelt([this] { AusgEinClick(false); });
    });
    connect(m_einnahme, &QRadioButton::toggled, this, [this](bool an) {
        Z.Einnahme = an;
        if (an)
            fehlerbehandelt([this] { AusgEinClick(true); });
    });
    connect(m_split, &QCheckBox::toggled, this, [this](bool an) {
        Z.Split = an;
        // A click decides itself; a split the program clears gives its amount free at once.
        if (!an) {
            m_splitGrid->setRowCount(0);
            m_betrag->setEnabled(true);
            SplitAnsichtSetzen();
        }
    });
    connect(m_split, &QCheckBox::clicked, this, geschuetzt([this] { SplitCheckBoxClick(); }));
    connect(m_ktoSAusw, &QPushButton::clicked, this, geschuetzt([this] { KontoAuswaehlen(true); }));
    connect(m_ktoHAusw, &QPushButton::clicked, this, geschuetzt([this] { KontoAuswaehlen(false); }));
    connect(m_wertDatumBtn, &QPushButton::clicked, this, geschuetzt([this] { WertDatumBitBtnClick(); }));
    connect(m_vorlageWaehlen, &QPushButton::clicked, this, geschuetzt([this] {
        QDialog* d = begleiter(QStringLiteral("TBuVorlagDlg"));
        if (!d) {
            spaeter(QStringLiteral("Vorlage wählen"));
            return;
        }
        d->setProperty("Einnahme", Z.Einnahme);
        d->setProperty("Doppelt", Z.Ansicht == 1);
        d->setProperty("Haus", Z.AktHausNr);
        if (d->exec() != QDialog::Accepted)
            return;
        Buchungsvorlage v;
        v.NR = d->property("NR").toInt();
        v.KontoStr = d->property("KontoStr").toString();
        v.KontoStrH = d->property("KontoStrH").toString();
        v.Betrag = d->property("Betrag").toDouble();
        v.BetragHD = d->property("BetragHD").toDouble();
        v.Mwst = d->property("Mwst").toDouble();
        v.Text = d->property("Text").toString();
        VorlageUebernehmen(v);
    }));
    connect(m_vorlageHinzu, &QPushButton::clicked, this, geschuetzt([this] { HinzBitBtnClick(); }));
    connect(m_hausSuche, &QToolButton::clicked, this, geschuetzt([this] { HausSpeedButtonClick(); }));
    connect(m_sBankBtn, &QToolButton::clicked, this, geschuetzt([this] { SpeedButton9Click(); }));
    connect(m_hd, &QPushButton::clicked, this, geschuetzt([this] { HDBitBtnClick(); }));
    connect(m_ok, &QPushButton::clicked, this, geschuetzt([this] { OKBtnClick(); }));
    connect(m_kontoOPGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            geschuetzt([this] { OPStatusAnzeigen(); }));
    connect(m_kontoOPGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& neu, const QItemSelection& alt) { KontoOPMarkieren(neu, alt); });
    connect(m_abbruch, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(m_hilfe, &QPushButton::clicked, this, [this] { showHelp(hilfe()); });
    connect(m_belegNr, &QLineEdit::editingFinished, this, [this] { belegNrVerlassen(); });
    connect(m_kauszugNr, &QLineEdit::editingFinished, this, [this] { kauszugVerlassen(true); });
    connect(m_kauszugBlatt, &QLineEdit::editingFinished, this, [this] { kauszugVerlassen(false); });
    connect(m_betrag, &QLineEdit::editingFinished, this, geschuetzt([this] { BetragNumberEditExit(); }));
    auto tagSchritt = [this](int tage) {
        const QDate d = BuchenRegeln::DatumLesen(m_zahlDatum->text());
        if (d.isValid())
            m_zahlDatum->setText(kurzDatum(d.addDays(tage)));
    };
    connect(m_zahlDatumAuf, &QToolButton::clicked, this, [tagSchritt] { tagSchritt(1); });
    connect(m_zahlDatumAb, &QToolButton::clicked, this, [tagSchritt] { tagSchritt(-1); });

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f5, &QShortcut::activated, this, geschuetzt([this] { FormShortCut(Qt::Key_F5); }));
    connect(f6, &QShortcut::activated, this, geschuetzt([this] { FormShortCut(Qt::Key_F6); }));
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { showHelp(hilfe()); });

    QAction* belNr = m_popup->addAction(QStringLiteral("&Laufende Beleg-Nr."));
    belNr->setObjectName(QStringLiteral("LaufendeBelegNr1"));
    connect(belNr, &QAction::triggered, this, geschuetzt([this] { LaufendeBelegNr1Click(); }));
    QAction* texte = m_popup->addAction(QStringLiteral("&Allgemeine Buchungstexte"));
    texte->setObjectName(QStringLiteral("Buchungstexte1"));
    connect(texte, &QAction::triggered, this, geschuetzt([this] { Buchungstexte1Click(); }));
    connect(this, &QWidget::customContextMenuRequested, this, [this, texte](const QPoint& p) {
        texte->setVisible(seite() != 1);
        m_popup->popup(mapToGlobal(p));
    });

    for (QWidget* w : {static_cast<QWidget*>(m_haus), static_cast<QWidget*>(m_ansicht), static_cast<QWidget*>(m_bank),
                       static_cast<QWidget*>(m_sBank), static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_text->lineEdit()),
                       static_cast<QWidget*>(m_mwst), static_cast<QWidget*>(m_ausgabe), static_cast<QWidget*>(m_einnahme),
                       static_cast<QWidget*>(m_ktoS), static_cast<QWidget*>(m_ktoH), static_cast<QWidget*>(m_ueberweisung),
                       static_cast<QWidget*>(m_datum), static_cast<QWidget*>(m_zahlDatum), static_cast<QWidget*>(m_suchDatum)})
        w->installEventFilter(this);
}

bool TBuchenDlg::eventFilter(QObject* o, QEvent* e)
{
    // A click into the date selects its first character, ready to type over.
    if (e->type() == QEvent::MouseButtonRelease && o == m_datum && !m_datum->hasSelectedText()) {
        m_datum->setSelection(0, 1);
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier)
            return TVars::EnterToTab(qobject_cast<QWidget*>(o), k, this);
        return false;
    }
    if (e->type() == QEvent::FocusIn && (o == m_ktoS || o == m_ktoH)) {
        auto* edit = static_cast<QLineEdit*>(o);
        if (!edit->isReadOnly())
            edit->setText(BuchenRegeln::KontoZumBearbeiten(edit->text()));
        return false;
    }
    if (e->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
    // Leaving for another window (a message, the picker, a popup) is no exit.
    if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
        return false;
    if (o == m_ktoS || o == m_ktoH) {
        const bool soll = o == m_ktoS;
        QMetaObject::invokeMethod(
            this,
            [this, soll] {
                // Cancelling the dialog asks for no account.
                if (!isVisible() || QApplication::focusWidget() == m_abbruch)
                    return;
                fehlerbehandelt([this, soll] { soll ? KtoSMaskEditOnExit() : KtoHMaskEditExit(); });
            },
            Qt::QueuedConnection);
    } else if (o == m_mwst && grund != Qt::MouseFocusReason) {
        // BMwstCBoxExit: on to "Überweisung erstellen" or "&Buchen".
        QMetaObject::invokeMethod(
            this,
            [this] {
                QWidget* ziel = QApplication::focusWidget();
                if (!isVisible() || ziel == m_vorlageHinzu || ziel == m_ok || ziel == m_vorlageWaehlen)
                    return;
                (m_ueberweisung->isVisible() ? static_cast<QWidget*>(m_ueberweisung) : m_ok)->setFocus();
            },
            Qt::QueuedConnection);
    } else if (o == m_datum) {
        QMetaObject::invokeMethod(this, [this] { if (isVisible()) fehlerbehandelt([this] { DatumBuchEditExit(); }); }, Qt::QueuedConnection);
    } else if (o == m_zahlDatum) {
        QMetaObject::invokeMethod(this, [this] { if (isVisible()) DatumMaskEditExit(); }, Qt::QueuedConnection);
    } else if (o == m_suchDatum) {
        QMetaObject::invokeMethod(this, [this] { if (isVisible()) DatumMEditExit(); }, Qt::QueuedConnection);
    }
    return false;
}

void TBuchenDlg::fehlerbehandelt(const std::function<void()>& aktion)
{
    Fensterteile::ausfuehren(this, aktion);
}

void TBuchenDlg::spaeter(const QString& caption)
{
    QString c = caption;
    c.remove(u'&');
    MsgDlg(funktionNichtVerfuegbarText(c.trimmed()), MsgKind::Information);
}

QString TBuchenDlg::waehrungsText() const
{
    return Land == 1 || Land == 2 ? QStringLiteral("€") : (Vars ? Vars->Geldsymbol : QString());
}

int TBuchenDlg::hilfe() const
{
    return seite() == 1 ? 30 : 28;
}

int TBuchenDlg::ansicht() const
{
    return m_ansicht->currentIndex();
}

int TBuchenDlg::seite() const
{
    return m_notebook1->currentIndex();
}

void TBuchenDlg::captionSetzen(const QString& caption)
{
    setWindowTitle(caption);
}

int TBuchenDlg::bankDesItems(int item) const
{
    return item >= 0 && item < int(Z.BankNrListe.size()) ? Z.BankNrListe[size_t(item)] : -1;
}

int TBuchenDlg::sBankDesItems(int item) const
{
    return item >= 0 && item < int(Z.SBankNrListe.size()) ? Z.SBankNrListe[size_t(item)] : -1;
}

int TBuchenDlg::hausDesItems(int item) const
{
    return item >= 0 ? m_haus->itemData(item).toInt() : Z.AktHausNr;
}

// ---- Init ----

void TBuchenDlg::Init()
{
    if (Z.StapelLaeuft)
        return;
    prepare();
    exec();
}

void TBuchenDlg::prepare()
{
    if (Z.StapelLaeuft)
        return;
    Database& db = m_main.mainDatabase;
    Z.OnlineModus = buchungswerte().OnlineModus;
    Z.AenderungAktiv = false;
    AnsichtSetzen(m_ansicht->currentIndex());

    Z.GesperrteBankNr = -1;
    Z.KontoSoll = BuchenZustand::kKeinKonto;
    Z.KontoHaben = BuchenZustand::kKeinKonto;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Zeiger {
        ~Zeiger() { QApplication::restoreOverrideCursor(); }
    } zeiger;
    if (hauptfensterDienste().statusTextSetzen)
        hauptfensterDienste().statusTextSetzen(
            Z.SollstModus ? QStringLiteral("Liste der Sollstellungen wird erstellt. Bitte einen Moment warten...")
                          : QStringLiteral("Buchungsstapel wird initialisiert..."));

    m_mwstBetrag->clear();
    m_suchCaption->setText(QStringLiteral("Alle Sollstellungen"));
    if (KtoAuswDlg)
        KtoAuswDlg->setBaumansicht(false);

    Z.AktHausNr = Vars ? Vars->AktONR : 0;
    Z.ListenHausNr = Z.AktHausNr;
    m_text->clear();

    HausDatenLaden();
    m_ruecklagen->setEnabled(Z.ObjektArt > 0);

    {
        const QSignalBlocker b(m_haus);
        EntryList haeuser;
        int haus = Z.AktHausNr;
        const int index = m_dm2.FillHausList(haeuser, haus, -1);
        FillEntryCombo(*m_haus, haeuser, index);
    }
    {
        const QSignalBlocker b1(m_bank);
        const QSignalBlocker b2(m_sBank);
        m_bank->clear();
        m_sBank->clear();
    }
    BankListeLaden(Z.AktHausNr);
    BankStandAnzeigen(1, Z.SollstModus ? 1 : 0);

    m_kauszugNr->setText(QString::number(buchungswerte().LfdKAuszugNr));
    m_kauszugNr->ParseText();
    m_kauszugBlatt->setText(QString::number(buchungswerte().LfdKAuszugBlatt));
    m_kauszugBlatt->ParseText();
    m_mwst->setCurrentIndex(0);

    QString& letzt = buchungswerte().LetztDatum;
    if (Z.HeuteAlsDatum || letzt.trimmed().isEmpty()) {
        Z.BuchDatum = QDate::currentDate();
    } else {
        Z.BuchDatum = BuchenRegeln::DatumLesen(letzt);
        if (!Z.BuchDatum.isValid()) {
            Z.BuchDatum = QDate::currentDate();
            letzt = kurzDatum(Z.BuchDatum);
        }
    }
    Z.WertDatum = Z.BuchDatum;
    m_datum->setText(kurzDatum(Z.BuchDatum));
    m_zahlDatum->setText(kurzDatum(Z.BuchDatum));
    m_ktoS->clear();

    if (Vars)
        Vars->LoadVZArten(Z.AktHausNr, db);
    Z.BankKontoNr = m_dm2.GetBankKontoKNR(Z.AktHausNr, Z.AktBankNr);
    SplitAnsichtSetzen();
    KontoLeeren(3);

    if (Z.SollstModus) {
        Z.ListenHausNr = -1;
        Z.Aktualisierung = true;
        m_notebook1->setCurrentIndex(1);
        m_tabSet->setCurrentIndex(1);
        Z.Aktualisierung = false;
        captionSetzen(kCaptionSollst);
        m_opGrid->setFocus();
    } else {
        m_notebook1->setCurrentIndex(0);
        {
            const QSignalBlocker b(m_tabSet);
            m_tabSet->setCurrentIndex(0);
        }
        captionSetzen(kCaptionBuchen);
        if (m_datum->isEnabled()) {
            m_datum->setFocus();
            m_datum->setSelection(0, 1);
        }
    }
}

// ---- Showing and closing ----

void TBuchenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        fehlerbehandelt([this] { FormShow(); });
}

void TBuchenDlg::FormShow()
{
    if (!Z.Aenderungsmodus && !Z.OnlineModus)
        Z.Buchungsart = 1;
    if (hauptfensterDienste().statusTextSetzen)
        hauptfensterDienste().statusTextSetzen({});
    Z.OPIstSoll = true;
    Z.OPHinweisGezeigt = false;
    Z.HDAnteilOffen = false;
    Z.HDAnteilGespeichert = true;
    m_hd->setVisible(Land == 1);
    Z.SplitSeite = -1;

    if (!Z.OnlineModus && !Z.Aenderungsmodus) {
        const bool einHaus = !Vars || Vars->BuchAnsichtEinHaus;
        m_histHaus->setChecked(einHaus);
        m_histAlle->setChecked(!einHaus);
        m_opHistHaus->setChecked(einHaus);
        m_opHistAlle->setChecked(!einHaus);
        Z.Letzte20HausNr = Z.AktHausNr;
        Letzte20Laden(Z.AktHausNr);
        Z.Letzte20Geaendert = false;
        Z.BuchListeAlle.clear();
        for (int bnr : TVarsRoutines::LoadBuchLetzt20(TVarsRoutines::BuchLetzt20IniFileName(), -1))
            if (bnr != -1)
                Z.BuchListeAlle << bnr;
        historieBeschriften(Z.Ansicht);
        Letzte20Anzeigen();
        if (Z.SollstModus)
            TVars::LoadFormSize(QStringLiteral("TBuchenDlg"), this);
    }
    Z.AenderungAktiv = true;
    Z.BankWechselAktiv = true;

    if (m_panelUst->isVisible() && m_mwst->isVisible() && m_mwst->count() == 0) {
        for (int slot = 1; slot <= 8; ++slot)
            m_mwst->addItem(BuchenRegeln::SatzText(BuchenRegeln::SlotSatz(slot, Vars->MwStSatz)));
        m_mwst->setCurrentIndex(0);
        MwstCBoxOnChange();
    }
}

void TBuchenDlg::done(int r)
{
    if (isVisible())
        fehlerbehandelt([this] { FormClose(); });
    QDialog::done(r);
}

void TBuchenDlg::CancelBtnClick()
{
    // A change that is cancelled returns no posting.
    done(Z.Aenderungsmodus ? QDialog::Rejected : QDialog::Accepted);
}

void TBuchenDlg::FormClose()
{
    if (!Z.OnlineModus && !Z.Aenderungsmodus) {
        m_nichtUmlegen->hide();
        Letzte20Speichern();
        BankStandAnzeigen(3, 0);
        if (Z.GesperrteBankNr != -1) {
            BankFreigeben();
            Z.GesperrteBankNr = -1;
        }
        IniFile ini(TVars::DomvIniFileName());
        buchungswerte().LetztDatum = kurzDatum(Z.BuchDatum);
        ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("Letzt Datum"), buchungswerte().LetztDatum);
        ini.writeInteger(QStringLiteral("SOLLZ"), QStringLiteral("ZINDEX"), m_zeit->currentIndex());
        ini.writeInteger(QStringLiteral("SOLLZ"), QStringLiteral("SOLLBUSORT"), m_sortierung);
        ini.writeInteger(QStringLiteral("Buchen"), QStringLiteral("BuchenEinfach"), m_ansicht->currentIndex());
        if (seite() == 0)
            SaveBelegNr(Z.AktHausNr);
        else if (Z.BelegNrHausNr != -1)
            SaveBelegNr(Z.BelegNrHausNr);
    }
    m_dm2.GetOPKontoIBQuery.close();
    Z.BankWechselAktiv = false;
    Z.AenderungAktiv = false;
}

// ---- House and bank ----

void TBuchenDlg::BankListeLaden(int haus)
{
    EntryList banken;
    int gewaehlt = -1;
    m_dm2.FillBankList(banken, haus, nullptr, gewaehlt, false, 3);
    Z.BankNrListe.clear();
    for (const ListEntry& e : banken)
        if (int(Z.BankNrListe.size()) < BuchenZustand::kMaxBanken)
            Z.BankNrListe.push_back(e.Key);
    {
        const QSignalBlocker b1(m_bank);
        const QSignalBlocker b2(m_uebBank);
        FillEntryCombo(*m_bank, banken, banken.empty() ? -1 : 0);
        FillEntryCombo(*m_uebBank, banken, banken.empty() ? -1 : 0);
    }
    if (m_sBank->count() == 0) {
        EntryList alle;
        int vorgabe = -1;
        const int index = m_dm2.FillBankList(alle, haus, nullptr, vorgabe, true, 3);
        Z.SBankNrListe.clear();
        for (const ListEntry& e : alle)
            if (int(Z.SBankNrListe.size()) < BuchenZustand::kMaxBanken)
                Z.SBankNrListe.push_back(e.Key);
        const QSignalBlocker b(m_sBank);
        FillEntryCombo(*m_sBank, alle, index);
    }
    Z.AktBankNr = Z.SollstModus ? sBankDesItems(m_sBank->currentIndex()) : bankDesItems(m_bank->currentIndex());
}

void TBuchenDlg::HausCBoxOnChange()
{
    if (!Z.AenderungAktiv || Z.Aktualisierung)
        return;
    Database& db = m_main.mainDatabase;
    const int neu = hausDesItems(m_haus->currentIndex());
    int splitBank = -1;
    if (Z.Split && m_splitGrid->rowCount() > 0) {
        const QList<int> haeuser = m_daten.haeuserDerBank(Z.AktBankNr);
        if (!haeuser.contains(neu)) {
            MsgDlg(BuchenRegeln::HausNichtWaehlbar(neu, haeuser, Z.Ansicht), MsgKind::Information);
            const QSignalBlocker b(m_haus);
            m_haus->setCurrentIndex(m_haus->findData(Z.AktHausNr));
            return;
        }
        splitBank = Z.AktBankNr;
    }
    const QString text = m_text->currentText();
    SaveBelegNr(Z.AktHausNr);
    if (Z.Letzte20Geaendert && !Z.OnlineModus && !Z.Aenderungsmodus) {
        Letzte20Speichern();
        Z.Letzte20Geaendert = false;
    }
    Z.AktHausNr = neu;
    Z.Letzte20HausNr = neu;
    if (Z.OnlineModus) {
        HausDatenLaden();
        KontoLeeren(Z.Ansicht == 1 && Z.KlasseSoll == 20 ? 2 : 1);
    } else {
        Z.AenderungAktiv = false;
        {
            const QSignalBlocker b(m_bank);
            m_bank->clear();
        }
        HausDatenLaden();
        m_ruecklagen->setEnabled(Z.ObjektArt > 0);
        if (Z.Split) {
            Z.AktBankNr = splitBank;
            if (Z.Ansicht == 1)
                KontoLeeren(m_ktoSAusw->isEnabled() ? 1 : 2);
            else
                KontoLeeren(3);
        } else {
            KontoLeeren(3);
        }
        BankListeLaden(Z.AktHausNr);
        if (Z.Split && splitBank != -1) {
            // The split stays on its bank.
            const int item = BuchenRegeln::BankItem(Z.BankNrListe, splitBank);
            if (item >= 0) {
                const QSignalBlocker b(m_bank);
                m_bank->setCurrentIndex(item);
                Z.AktBankNr = splitBank;
            }
        }
        Z.AenderungAktiv = true;
        BankStandAnzeigen(2, 0);
        Letzte20Laden(Z.AktHausNr);
        if (m_histHaus->isChecked())
            Letzte20Anzeigen();
        m_text->setEditText(text);
    }
    m_hd->setVisible(Land == 1);
    Z.ListenHausNr = Z.AktHausNr;
    if (Vars)
        Vars->LoadVZArten(Z.AktHausNr, db);
    Z.BankKontoNr = m_dm2.GetBankKontoKNR(Z.AktHausNr, Z.AktBankNr);
}

void TBuchenDlg::BankCBoxOnChange()
{
    if (Z.OnlineModus || !Z.AenderungAktiv || Z.Aktualisierung)
        return;
    BankStandAnzeigen(3, 0);
    Z.AktBankNr = bankDesItems(m_bank->currentIndex());
    Z.BankKontoNr = m_dm2.GetBankKontoKNR(Z.AktHausNr, Z.AktBankNr);
    if (!Z.Einnahme) {
        Z.KontoHaben = Z.BankKontoNr;
        Z.BankNrHaben = Z.AktBankNr;
    } else {
        Z.KontoSoll = Z.BankKontoNr;
        Z.BankNrSoll = Z.AktBankNr;
    }
    BankStandAnzeigen(1, 0);
}

void TBuchenDlg::SBankCBoxChange()
{
    if (Z.OnlineModus || !Z.BankWechselAktiv)
        return;
    Z.Aktualisierung = true;
    struct Ende {
        BuchenZustand& z;
        ~Ende() { z.Aktualisierung = false; }
    } ende{Z};
    BankStandAnzeigen(3, 1);
    Z.AktBankNr = sBankDesItems(m_sBank->currentIndex());
    BankStandAnzeigen(1, 1);
    const int haus = m_daten.hausDerBank(Z.AktBankNr);
    if (haus != Z.Letzte20HausNr && haus != -1) {
        if (Z.Letzte20Geaendert) {
            Letzte20Speichern();
            Z.Letzte20Geaendert = false;
        }
        Z.Letzte20HausNr = haus;
        Letzte20Laden(haus);
        if (m_histHaus->isChecked())
            Letzte20Anzeigen();
    }
    Z.Aktualisierung = false;
    OffeneSollstellungenLaden();
}

void TBuchenDlg::opZeitraumSetzen()
{
    QString von, bis;
    QDate datumVon, datumBis;
    TVarsRoutines::PeriodToDates(m_zeit->currentIndex(), 7, Z.AktHausNr, von, bis, datumVon, datumBis,
                                 Vars ? Vars->FreiVon : QDate(), Vars ? Vars->FreiBis : QDate(), &m_main.mainDatabase);
    Z.OPVon = datumVon;
    Z.OPBis = datumBis;
}

void TBuchenDlg::OnZeitCBoxChange()
{
    if (!Z.AenderungAktiv)
        return;
    opZeitraumSetzen();
    OffeneSollstellungenLaden();
}

void TBuchenDlg::OPSichtCBoxChange()
{
    if (!Z.Aktualisierung)
        OffeneSollstellungenLaden();
    QPalette p = m_opSicht->palette();
    p.setColor(QPalette::Text, m_opSicht->currentIndex() == 2 ? Qt::red : Qt::black);
    p.setColor(QPalette::ButtonText, m_opSicht->currentIndex() == 2 ? Qt::red : Qt::black);
    m_opSicht->setPalette(p);
    m_verrechnen->setVisible(m_opSicht->currentIndex() == 0);
}

void TBuchenDlg::TabSet1Click(int tab)
{
    if (Z.Aktualisierung || Z.Aenderungsmodus) {
        const QSignalBlocker b(m_tabSet);
        m_tabSet->setCurrentIndex(seite());
        if (Z.Aenderungsmodus && !Z.Aktualisierung)
            MsgDlg(QStringLiteral("Sollstellung (OP) buchen nicht möglich. Sie sind im Modus \"Buchung ändern\"."),
                   MsgKind::Information);
        return;
    }
    SeitenGroesseSetzen(tab);
    m_notebook1->setCurrentIndex(tab);
}

void TBuchenDlg::FormShortCut(int taste)
{
    if (!m_ansicht->isEnabled() || Z.OnlineModus)
        return;
    {
        const QSignalBlocker b(m_ansicht);
        m_ansicht->setCurrentIndex(taste == Qt::Key_F6 ? 1 : 0);
    }
    if (AnsichtSetzen(m_ansicht->currentIndex())) {
        m_split->setChecked(false);
    } else {
        const QSignalBlocker b(m_ansicht);
        m_ansicht->setCurrentIndex(0);
    }
}

void TBuchenDlg::BuchEinfDoppCBoxChange()
{
    if (!Z.AenderungAktiv)
        return;
    AnsichtSetzen(m_ansicht->currentIndex());
    if (m_split->isChecked())
        m_split->setChecked(false);
    if (Z.OnlineModus && m_ansicht->currentIndex() == 1)
        m_split->hide();
}

void TBuchenDlg::WertDatumBitBtnClick()
{
    if (!WDatumDlg) {
        spaeter(QStringLiteral("Wertstellungsdatum"));
        return;
    }
    WDatumDlg->HausNr = Z.AktHausNr;
    WDatumDlg->WertDatum = Z.WertDatum;
    WDatumDlg->setDatumLabel(m_datum->text());
    if (WDatumDlg->exec() == QDialog::Accepted)
        Z.WertDatum = WDatumDlg->WertDatum;
}

// ---- Later work: what stands here keeps the dialog usable until it is built ----

void TBuchenDlg::HDSperren()
{
    m_hd->setEnabled(false);
}

void TBuchenDlg::Letzte20Laden(int haus)
{
    Z.BuchListeHaus.clear();
    for (int bnr : TVarsRoutines::LoadBuchLetzt20(TVarsRoutines::BuchLetzt20IniFileName(), haus))
        if (bnr != -1)
            Z.BuchListeHaus << bnr;
}


}
