#include "receivables/ui/TManSollDlg.h"

#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/ui/TManSollBDlg.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace domv {

namespace {

QString geld() { return Vars ? Vars->Geldsymbol : QString(); }

void fehlerMelden(const QString& text)
{
    TaskMsgDlg(QStringLiteral("Ein Fehler ist aufgetreten."), ManuelleSollstellung::kMsgNichtGebucht + QStringLiteral("\r\r") + text,
               TaskOK, MsgKind::Error, QStringLiteral("Informationen"));
}

}

TManSollDlg::TManSollDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_db(db)
    , m_regeln(db, *Vars)
{
    buildUi();
    TVars::ApplyVistaLook(this);
}

TManSollDlg::~TManSollDlg() = default;

void TManSollDlg::buildUi()
{
    setObjectName(QStringLiteral("ManSollDlg"));
    setWindowTitle(QStringLiteral("Manuelle Sollstellung"));

    m_hausListe = new QComboBox(this);
    m_hausListe->setObjectName(QStringLiteral("HausListCBox"));
    m_hausListe->setMinimumWidth(360);
    m_hausSuche = new QToolButton(this);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    m_hausSuche->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    m_hausSuche->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    m_hausSuche->setText(QStringLiteral("…"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("cxPageControl1"));
    m_seite = new QWidget(m_tabs);
    m_seite->setObjectName(QStringLiteral("cxTabSheet1"));
    m_tabs->addTab(m_seite, ManuelleSollstellung::tabTitel(false));

    m_regulaer = new QRadioButton(QStringLiteral("Manuelle Sollstellung für reguläre Zahlungen"), m_seite);
    m_regulaer->setObjectName(QStringLiteral("RadioButtonManSoll"));
    m_regulaer->setChecked(true);
    m_gnKnopf = new QRadioButton(QStringLiteral("Guthaben(-)/Nachzahlung aus älterer Fremdabrechnung"), m_seite);
    m_gnKnopf->setObjectName(QStringLiteral("RadioButtonGN"));

    m_kontoLabel = new QLabel(m_seite);
    m_kontoLabel->setObjectName(QStringLiteral("KontoLabel"));
    QFont fett = m_kontoLabel->font();
    fett.setBold(true);
    m_kontoLabel->setFont(fett);
    m_kontoLabel->setMinimumWidth(260);
    m_kontoWahl = new QPushButton(QStringLiteral("&K"), m_seite);
    m_kontoWahl->setObjectName(QStringLiteral("BESButton"));
    m_kontoWahl->setToolTip(QStringLiteral("Konto Bewohner/Eigentümer"));
    m_kontoWahl->setFixedWidth(32);
    m_kontoWahl->setAutoDefault(false);
    m_seVertrag = new QLabel(QStringLiteral("SE-Vertrag"), m_seite);
    m_seVertrag->setObjectName(QStringLiteral("LabelSEVertrag"));
    m_seVertrag->setFont(fett);
    m_seVertrag->setStyleSheet(QStringLiteral("color: green;"));
    m_seVertrag->hide();

    m_datum = new QDateEdit(m_seite);
    m_datum->setObjectName(QStringLiteral("DateTimePicker1"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));

    m_betragTitel = new QLabel(m_seite);
    m_betragTitel->setObjectName(QStringLiteral("Label2"));
    m_betragWahl = new QPushButton(QStringLiteral("&Betrag eingeben"), m_seite);
    m_betragWahl->setObjectName(QStringLiteral("BetragBitBtn"));
    m_betragWahl->setAutoDefault(false);
    m_betragLabel = new QLabel(m_seite);
    m_betragLabel->setObjectName(QStringLiteral("BetragLabel"));
    m_betragLabel->setFont(fett);
    m_betragEdit = new TNumberEdit(m_seite);
    m_betragEdit->setObjectName(QStringLiteral("BetragNumberEdit"));
    m_betragEdit->setDisplayFormat(QStringLiteral(",0.00"));
    m_waehrung = new QLabel(m_seite);
    m_waehrung->setObjectName(QStringLiteral("Label5"));

    m_text = new QLineEdit(m_seite);
    m_text->setObjectName(QStringLiteral("EnterEdit1"));
    m_text->setMaxLength(37);

    m_ueb = new QPushButton(QStringLiteral("&Überweisung erstellen"), m_seite);
    m_ueb->setObjectName(QStringLiteral("UebBitBtn"));
    m_ueb->setToolTip(QStringLiteral("Wenn Guthaben (-) Überweisung an B/E erstellen"));
    m_ueb->setEnabled(false);
    m_ueb->setAutoDefault(false);

    auto* g = new QGridLayout(m_seite);
    int r = 0;
    g->addWidget(m_regulaer, r++, 0, 1, 4);
    g->addWidget(m_gnKnopf, r++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Sollstellung für:"), m_seite), r, 0);
    auto* kh = new QHBoxLayout;
    kh->addWidget(m_kontoLabel, 1);
    kh->addWidget(m_kontoWahl);
    kh->addWidget(m_seVertrag);
    g->addLayout(kh, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Datum der Sollbuchung:"), m_seite), r, 0);
    g->addWidget(m_datum, r++, 1);
    g->addWidget(m_betragTitel, r, 0);
    auto* bh = new QHBoxLayout;
    bh->addWidget(m_betragWahl);
    bh->addWidget(m_betragLabel, 1);
    bh->addWidget(m_betragEdit, 1);
    bh->addWidget(m_waehrung);
    g->addLayout(bh, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Buchungstext:"), m_seite), r, 0);
    g->addWidget(m_text, r++, 1, 1, 3);
    g->addWidget(m_ueb, r++, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(r, 1);

    m_sollstellen = new QPushButton(QStringLiteral("&Sollstellen"), this);
    m_sollstellen->setObjectName(QStringLiteral("BitBtnSollstellen"));
    m_sollstellen->setToolTip(QStringLiteral("Sollstellung durchführen"));
    m_sollstellen->setAutoDefault(false);
    m_abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("cxButtonAbbruch"));
    m_abbruch->setAutoDefault(false);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("HelpBtn"));
    hilfe->setAutoDefault(false);

    auto* hausZeile = new QHBoxLayout;
    hausZeile->addWidget(new QLabel(QStringLiteral("Haus:"), this));
    hausZeile->addWidget(m_hausListe, 1);
    hausZeile->addWidget(m_hausSuche);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(m_sollstellen);
    knoepfe->addWidget(m_abbruch);
    knoepfe->addWidget(hilfe);
    auto* l = new QVBoxLayout(this);
    l->addLayout(hausZeile);
    l->addWidget(m_tabs, 1);
    l->addLayout(knoepfe);
    l->setSizeConstraint(QLayout::SetFixedSize);

    m_menue = new QMenu(this);
    m_menue->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<const char*, int> eintraege[] = {
        {"&Stammdaten", 14}, {"&Kontoauszug", 2}, {"Konten&blatt", 3}, {"&Mieteinnahmen/Hausgeld", 4}, {"Mahn&liste", 5}, {"&Brief", 12}};
    for (const auto& [text, code] : eintraege) {
        QAction* a = m_menue->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, [this, c = code] { Folgeansicht(c); });
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { m_menue->popup(mapToGlobal(p)); });

    for (QWidget* w : {static_cast<QWidget*>(m_hausListe), static_cast<QWidget*>(m_regulaer), static_cast<QWidget*>(m_gnKnopf),
                       static_cast<QWidget*>(m_datum)})
        w->installEventFilter(this);

    auto sicher = [this](auto fn) { return Fensterteile::geschuetzt(this, fn); };
    connect(m_hausListe, &QComboBox::currentIndexChanged, this, sicher([this] { HausListCBoxChange(); }));
    connect(m_hausSuche, &QToolButton::clicked, this, sicher([this] { TVars::HausComboSelect(m_hausListe); }));
    connect(m_kontoWahl, &QPushButton::clicked, this, sicher([this] { BESButtonClick(); }));
    connect(m_regulaer, &QRadioButton::clicked, this, [this] { ModusClick(); });
    connect(m_gnKnopf, &QRadioButton::clicked, this, [this] { ModusClick(); });
    connect(m_betragWahl, &QPushButton::clicked, this, sicher([this] { BetragBitBtnClick(); }));
    connect(m_betragEdit, &QLineEdit::editingFinished, this, [this] { BetragNumberEditExit(); });
    connect(m_text, &QLineEdit::textChanged, this, [this] {
        if (!m_textIntern)
            m_textGetippt = true;
    });
    connect(m_datum, &QDateEdit::dateChanged, this, sicher([this] {
                if (m_gezeigt)
                    m_seVertrag->setVisible(TU1_DM::SEVKontoZuEigentuemer(m_db, m_haus, m_konto, m_datum->date()) > 300000);
            }));
    connect(m_sollstellen, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_ueb, &QPushButton::clicked, this, sicher([this] { UebBitBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(176); });
}

void TManSollDlg::Befehl(QWidget* parent, CommandCall& call)
{
    if (!Main_DM || !Vars)
        return;
    TManSollDlg dlg(Main_DM->mainDatabase, parent);
    dlg.Vorgabekonto = call.knr;
    dlg.GNModus = call.modus == 1;
    call.ergebnis = dlg.exec();
    call.buchungNr = dlg.BuchungNr;
}

bool TManSollDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TManSollDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    Fensterteile::ausfuehren(this, [this] { FormShow(); });
    m_gezeigt = true;
}

int TManSollDlg::hausArt(int onr)
{
    return m_db.scalar(QStringLiteral("select BSONST from OBJEKTE where ONR = :ONR"), {{QStringLiteral("ONR"), onr}}).toInt();
}

void TManSollDlg::FormShow()
{
    {
        const QSignalBlocker b1(m_regulaer), b2(m_gnKnopf);
        m_gnKnopf->setChecked(GNModus);
        m_regulaer->setChecked(!GNModus);
    }
    m_gn = GNModus;
    BuchungNr = -1;
    m_auftrag = -1;
    m_haus = Vars->AktONR;
    m_bsonst = hausArt(m_haus);
    m_waehrung->setText(geld());
    if (!m_split)
        m_split = new TManSollBDlg(m_db, this);
    m_betraege.fill(0.0);
    VZBetraege.fill(0.0);
    m_splitSumme = 0.0;
    Vars->AktionsCode = -1;
    m_kontoLabel->clear();
    m_konto = -1;
    {
        const QSignalBlocker b(m_hausListe);
        int haus = m_haus;
        const int index = DM_2 ? DM_2->FillHausList(m_haeuser, haus, -1) : -1;
        m_hausListe->clear();
        for (const ListEntry& h : m_haeuser)
            m_hausListe->addItem(h.Text, h.Key);
        m_hausListe->setCurrentIndex(index);
    }
    {
        const QSignalBlocker b(m_datum);
        m_datum->setDate(ManuelleSollstellung::vorschlagsDatum(Vars->SollTag, QDate::currentDate()));
    }
    if (Vorgabekonto >= 0) {
        Query q(m_db, QStringLiteral("select KNRSTR, KBEZ from KONTEN where ONR = :ONR and KNR = :KNR"));
        q.bind(QStringLiteral("ONR"), m_haus);
        q.bind(QStringLiteral("KNR"), Vorgabekonto);
        q.exec();
        if (q.next()) {
            m_konto = Vorgabekonto;
            m_kontoLabel->setText(q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed());
        }
    }
    modusAnwenden();
    betragAnzeigen();
    m_text->setFocus();
}

void TManSollDlg::modusAnwenden()
{
    m_praefixe = ManuelleSollstellung::Praefixe::laden(IniFile(TVars::DomvIniFileName()), m_gn);
    m_tabs->setTabText(0, ManuelleSollstellung::tabTitel(m_gn));
    const QString& praefix =
        ManuelleSollstellung::eigentuemerText(m_konto, m_bsonst) ? m_praefixe.eigentuemer : m_praefixe.bewohner;
    textSetzen(ManuelleSollstellung::buchungstext(praefix, m_kontoLabel->text()));
    m_betragTitel->setText(ManuelleSollstellung::betragTitel(m_gn, geld()));
    const bool direkt = ManuelleSollstellung::betragDirekt(m_gn, m_konto);
    m_betragEdit->setVisible(direkt);
    m_waehrung->setVisible(direkt);
    m_betragWahl->setVisible(!direkt);
    m_betragLabel->setVisible(!direkt);
    m_seVertrag->setVisible(TU1_DM::SEVKontoZuEigentuemer(m_db, m_haus, m_konto, m_datum->date()) > 300000);
}

void TManSollDlg::textSetzen(const QString& text)
{
    m_textIntern = true;
    m_text->setText(text);
    m_textIntern = false;
}

void TManSollDlg::betragAnzeigen()
{
    m_betragLabel->setText(m_splitSumme != 0.0 ? formatFloat(QStringLiteral("#,##0.00 "), m_splitSumme) : QString());
}

void TManSollDlg::kontoLeeren()
{
    m_konto = -1;
    m_betraege.fill(0.0);
    VZBetraege.fill(0.0);
    m_splitSumme = 0.0;
    m_kontoLabel->clear();
    m_betragLabel->clear();
    m_betragEdit->setValue(0.0);
    m_betragEdit->clear();
    m_seVertrag->hide();
    m_ueb->setEnabled(false);
}

void TManSollDlg::HausListCBoxChange()
{
    if (!m_gezeigt)
        return;
    m_haus = TVars::HausNrAusText(m_hausListe->currentText());
    m_bsonst = hausArt(m_haus);
    kontoLeeren();
    modusAnwenden();
}

void TManSollDlg::ModusClick()
{
    m_gn = m_gnKnopf->isChecked();
    modusAnwenden();
}

bool TManSollDlg::personWaehlen(int& knr, QString& text)
{
    bool ok = false;
    if (kontoPicker) {
        ok = kontoPicker(m_haus, knr, text);
    } else {
        QVariantMap f{{QStringLiteral("Auswahlart"), 9},
                      {QStringLiteral("AktONR"), m_haus},
                      {QStringLiteral("AktKNR"), -1},
                      {QStringLiteral("ObjektFest"), true},
                      {QStringLiteral("Baumansicht"), false},
                      {QStringLiteral("Seite"), TVars::GetObjektArt(m_haus, m_db)}};
        ok = WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Bewohner/Eigentümer auswählen"));
        knr = f.value(QStringLiteral("AktKNR"), -1).toInt();
        text = f.value(QStringLiteral("KontoText")).toString();
    }
    return ok && knr >= 0;
}

void TManSollDlg::BESButtonClick()
{
    int knr = -1;
    QString text;
    if (!personWaehlen(knr, text))
        return;
    if ((knr >= 200000) != (m_konto >= 200000)) {
        // The amounts of the other side's kinds no longer fit.
        m_betraege.fill(0.0);
        m_splitSumme = 0.0;
        betragAnzeigen();
    }
    m_kontoLabel->setText(text);
    m_konto = knr;
    // The mode captions set the posting text of the account's side and show
    // "SE-Vertrag" for an owner under a special-property contract.
    modusAnwenden();
    m_textGetippt = false;
}

bool TManSollDlg::splitVorbereiten()
{
    TManSollBDlg& d = *m_split;
    d.setHausKtoLabel(QStringLiteral("Haus: ") + m_hausListe->currentText() + QStringLiteral("    Konto: ") + m_kontoLabel->text());
    d.Haus = m_haus;
    d.Konto = m_konto;
    // The kinds of the house and the account's side, read anew each time.
    d.NeuLaden = true;
    d.PrefillDatum = m_datum->date();
    d.NullErlaubt = false;
    d.OnlinePruefen = false;
    d.setGuthabenSichtbar(false);
    d.setPanel1Sichtbar(false);
    d.setBetraege(m_betraege);
    d.vorbereiten();
    return splitDialog ? splitDialog(d) : d.exec() == QDialog::Accepted;
}

void TManSollDlg::BetragBitBtnClick()
{
    if (m_konto < 0) {
        MsgDlg(ManuelleSollstellung::kMsgKontoZuerst, MsgKind::Information);
        int knr = -1;
        QString text;
        if (!personWaehlen(knr, text))
            return;
        m_konto = knr;
        m_kontoLabel->setText(text);
        m_seVertrag->setVisible(TU1_DM::SEVKontoZuEigentuemer(m_db, m_haus, knr, m_datum->date()) > 300000);
        if (!m_textGetippt)
            textSetzen(ManuelleSollstellung::buchungstext(knr >= 200000 ? m_praefixe.eigentuemer : m_praefixe.bewohner, text));
    }
    if (!splitVorbereiten())
        return;
    m_betraege = m_split->Betraege();
    m_splitSumme = m_split->Summe();
    betragAnzeigen();
    m_ueb->setEnabled(m_splitSumme < 0.0);
    m_sollstellen->setFocus();
}

void TManSollDlg::BetragNumberEditExit()
{
    m_betragEdit->ParseText();
    m_ueb->setEnabled(m_betragEdit->Value() < 0.0);
}

double TManSollDlg::Betrag() const
{
    if (ManuelleSollstellung::betragDirekt(m_gn, m_konto)) {
        m_betragEdit->ParseText();
        return m_betragEdit->Value();
    }
    return m_splitSumme;
}

void TManSollDlg::OKBtnClick()
{
    m_text->setFocus();
    const double betrag = Betrag();
    const QString nein = ManuelleSollstellung::buchenPruefen(m_konto, betrag);
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        return;
    }
    ManuelleSollstellung::Eingabe e;
    e.onr = m_haus;
    e.knr = m_konto;
    e.gn = m_gn;
    e.betraege = m_betraege;
    e.betrag = betrag;
    e.text = m_text->text();
    e.datum = m_datum->date();
    e.auftrag = m_auftrag;
    try {
        // An owner under a special-property contract at the posting date posts with
        // its special-property account, however the account was chosen.
        e.sevknr = TU1_DM::SEVKontoZuEigentuemer(m_db, m_haus, m_konto, e.datum);
        BuchungNr = m_regeln.buchen(e);
    } catch (const DbError& f) {
        fehlerMelden(f.isLockConflict() ? kMsgDatensatzGesperrt : f.message());
        return;
    } catch (const std::exception& f) {
        fehlerMelden(QString::fromStdString(f.what()));
        return;
    }
    m_auftrag = -1;
    if (MsgDlg(ManuelleSollstellung::kFrageWeitere, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
        kontoLeeren();
        m_text->setFocus();
        return;
    }
    accept();
}

void TManSollDlg::UebBitBtnClick()
{
    const double betrag = Betrag();
    const QString nein = ManuelleSollstellung::ueberweisungPruefen(m_konto, betrag);
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        return;
    }
    QVariantMap f{
        {QStringLiteral("Modus"), 4},
        {QStringLiteral("Neu"), true},
        {QStringLiteral("BankNr"), ManuelleSollstellung::zahlerBank(m_db, m_haus, m_konto)},
        {QStringLiteral("AuswahlVerborgen"), true},
        {QStringLiteral("Werte"), ManuelleSollstellung::auftragWerte(m_haus, m_konto, betrag, m_text->text())},
        {QStringLiteral("Empfaenger"),
         QVariantMap{{QStringLiteral("Art"), ManuelleSollstellung::empfaengerArt(m_konto)},
                     {QStringLiteral("ONR"), m_haus},
                     {QStringLiteral("Nummer"), m_konto}}},
    };
    // The transfer editor pays from the bank passed, for the time of the call.
    const int alteBank = Vars->AktBankNr;
    const bool ok = ueberweisungEditor
        ? ueberweisungEditor(f)
        : WindowRegistry::instance().open(QStringLiteral("TUebDlg"), f, QStringLiteral("Überweisung"));
    Vars->AktBankNr = alteBank;
    const int anr = f.value(QStringLiteral("GespeicherteANR"), -1).toInt();
    m_auftrag = ok && anr > 0 ? anr : -1;
}

void TManSollDlg::Folgeansicht(int code)
{
    const int knr = ManuelleSollstellung::folgeKonto(m_konto, m_bsonst, Vars->AktENR);
    Vars->GewaehltKNR = knr;
    Vars->AktionsCode = code;
    Vars->AktionsONR = m_haus;
    Vars->AktionsENR = ManuelleSollstellung::wohnung(knr);
    accept();
}

}
