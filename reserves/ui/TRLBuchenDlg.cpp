#include "reserves/ui/TRLBuchenDlg.h"
#include "accounting/ui/DialogLeiste.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "reserves/ui/TRueckBKtoDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace domv {

namespace {
const QString kKeinKonto = QStringLiteral("Noch kein Konto ausgewählt...");
const QString kZufuehren = QStringLiteral("Dem Rücklagekonto zuführen");
const QString kEntnehmen = QStringLiteral("Dem Rücklagekonto entnehmen");
const QString kUebertragZuf = QStringLiteral(
    "Vom Girokonto (B-Konto) auf Festgeldkonto/Sparbuch (Rücklagen-Bestandskonto RLB-Konto) übertragen");
const QString kUebertragEntn = QStringLiteral(
    "Vom Festgeldkonto/Sparbuch (Rücklagen-Bestandskonto RLB-Konto) auf Girokonto (B-Konto) übertragen");
const QString kAusgabe = QStringLiteral("Rechnung vom Girokonto (B-Konto) auf das Kostenkonto buchen");

QString datumLang(const QDate& d) { return QLocale(QLocale::German).toString(d, QStringLiteral("dd.MM.yyyy")); }
QString datumKurz(const QDate& d) { return QLocale(QLocale::German).toString(d, QStringLiteral("dd.MM.yy")); }

QDateEdit* datumsfeld(QWidget* parent, const QString& name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QSpinBox* zaehler(QWidget* parent, const QString& name)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // Stepping down from 1 stays at 1.
    s->setRange(1, 999999);
    return s;
}

QLabel* label(QWidget* parent, const QString& name, bool rechts = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    if (rechts)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
}

TRLBuchenDlg::TRLBuchenDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , zeigen([](QDialog& d) { return d.exec(); })
    , m_db(db)
    , m_regeln(db, *Vars)
{
    setObjectName(QStringLiteral("RLBuchenDlg"));
    setWindowTitle(QStringLiteral("Buchungsassistent"));
    auto* main = new QVBoxLayout(this);
    const DialogLeiste leiste = dialogLeiste(main, this, QStringLiteral("OKBtn"), QStringLiteral("&Buchen"),
                                             QKeySequence(QStringLiteral("Ctrl+B")), 404, false);
    m_ok = leiste.aktion;
    m_abbruch = leiste.abbruch;
    m_abbruch->setObjectName(QStringLiteral("cxButtonAbbruchEd"));

    auto* titel = new QLabel(QStringLiteral("Zuführungen oder Entnahmen Rücklagen buchen"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    titel->setFont(f);
    main->addWidget(titel);

    auto* kopf = new QHBoxLayout;
    m_position = new QComboBox(this);
    m_position->setObjectName(QStringLiteral("RCBox"));
    m_position->setMinimumWidth(220);
    m_zuf = new QRadioButton(QStringLiteral("&Zuführung"), this);
    m_zuf->setObjectName(QStringLiteral("ZufRButton"));
    m_entn = new QRadioButton(QStringLiteral("&Entnahme"), this);
    m_entn->setObjectName(QStringLiteral("EntnRButton"));
    auto* richtung = new QButtonGroup(this);
    richtung->addButton(m_zuf);
    richtung->addButton(m_entn);
    kopf->addWidget(new QLabel(QStringLiteral("Rücklagenposition:"), this));
    kopf->addWidget(m_position);
    kopf->addSpacing(16);
    kopf->addWidget(m_zuf);
    kopf->addWidget(m_entn);
    kopf->addStretch();
    main->addLayout(kopf);

    // Posting 1: the reserve posting.
    auto* teil1 = new QGroupBox(this);
    teil1->setObjectName(QStringLiteral("Buchung1GroupBox"));
    m_buch1 = new QCheckBox(kZufuehren, teil1);
    m_buch1->setObjectName(QStringLiteral("Buch1CBox"));
    m_datum = datumsfeld(teil1, QStringLiteral("DatumDateTimePicker"));
    m_belegNr = zaehler(teil1, QStringLiteral("BelegNrEdit"));
    m_text = new QComboBox(teil1);
    m_text->setObjectName(QStringLiteral("TextCBox"));
    m_text->setEditable(true);
    m_text->lineEdit()->setMaxLength(70);
    m_text->setMinimumWidth(300);
    m_betrag = new TNumberEdit(teil1);
    m_betrag->setObjectName(QStringLiteral("BetragEdit"));
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_betrag->setMaximumWidth(120);
    m_wBtn = new QPushButton(QStringLiteral("&W"), teil1);
    m_wBtn->setObjectName(QStringLiteral("WertDatumBitBtn"));
    m_wBtn->setToolTip(QStringLiteral("Wertstellungsdatum"));
    m_wBtn->setMaximumWidth(32);
    m_wdatumLabel = label(teil1, QStringLiteral("WDatumLabel"));
    auto* g1 = new QGridLayout;
    g1->addWidget(new QLabel(QStringLiteral("Datum:"), teil1), 0, 0);
    auto* z1 = new QHBoxLayout;
    z1->addWidget(m_datum);
    z1->addSpacing(12);
    z1->addWidget(new QLabel(QStringLiteral("Bel.-Nr.:"), teil1));
    z1->addWidget(m_belegNr);
    z1->addSpacing(12);
    z1->addWidget(m_wBtn);
    z1->addWidget(m_wdatumLabel);
    z1->addStretch();
    g1->addLayout(z1, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("Text:"), teil1), 1, 0);
    g1->addWidget(m_text, 1, 1);
    g1->addWidget(new QLabel(QStringLiteral("Betrag:"), teil1), 2, 0);
    auto* z2 = new QHBoxLayout;
    z2->addWidget(m_betrag);
    z2->addWidget(new QLabel(Vars ? Vars->Geldsymbol : QStringLiteral("EUR"), teil1));
    z2->addStretch();
    g1->addLayout(z2, 2, 1);
    auto kontoBox = [teil1](const QString& name, QLabel*& konto, QLabel*& saldo) {
        auto* b = new QGroupBox(teil1);
        b->setObjectName(name);
        konto = label(b, name + QStringLiteral("Konto"));
        konto->setMinimumWidth(220);
        saldo = label(b, name + QStringLiteral("Saldo"), true);
        auto* l = new QVBoxLayout(b);
        l->addWidget(konto);
        l->addWidget(saldo);
        return b;
    };
    m_box1 = kontoBox(QStringLiteral("KontoBox1"), m_konto1, m_saldo1);
    m_box2 = kontoBox(QStringLiteral("KontoBox2"), m_konto2, m_saldo2);
    auto* boxen = new QHBoxLayout;
    boxen->addWidget(m_box1);
    boxen->addWidget(new QLabel(QStringLiteral("→"), teil1));
    boxen->addWidget(m_box2);
    m_info = new QGroupBox(QStringLiteral("Info Rücklagen-VZ und Zuführung"), teil1);
    m_info->setObjectName(QStringLiteral("InfoGroupBox"));
    m_wj = label(m_info, QStringLiteral("WJLabel"));
    m_zugefuehrt = label(m_info, QStringLiteral("ZugefuehrtLabel"), true);
    m_vz = label(m_info, QStringLiteral("RLVZLabel"), true);
    m_restText = label(m_info, QStringLiteral("RestTextLabel"));
    m_rest = label(m_info, QStringLiteral("RestLabel"), true);
    auto* gi = new QGridLayout(m_info);
    gi->addWidget(m_wj, 0, 0, 1, 2);
    gi->addWidget(new QLabel(QStringLiteral("Bisher zugeführt:"), m_info), 1, 0);
    gi->addWidget(m_zugefuehrt, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Rücklagen-VZ:"), m_info), 2, 0);
    gi->addWidget(m_vz, 2, 1);
    gi->addWidget(m_restText, 3, 0);
    gi->addWidget(m_rest, 3, 1);
    boxen->addWidget(m_info);
    auto* l1 = new QVBoxLayout(teil1);
    l1->addWidget(m_buch1);
    l1->addLayout(g1);
    l1->addLayout(boxen);
    main->addWidget(teil1);

    // Posting 2: the money transfer.
    auto* teil2 = new QGroupBox(this);
    teil2->setObjectName(QStringLiteral("Buchung2GroupBox"));
    // Until a direction is chosen the box carries the form's own caption.
    m_buch2 = new QCheckBox(QStringLiteral("Vom Girokonto (B-Konto) auf Festgeldkonto/Sparbuch (Rücklagen-Bestandskonto RLB) übertragen"),
                            teil2);
    m_buch2->setObjectName(QStringLiteral("Buch2CBox"));
    m_onlineHinweis = new QLabel(QStringLiteral("Hinweis: Nur Anklicken, wenn Buchung auf Rücklage-Konto noch nicht durchgeführt wurde!"),
                                 teil1);
    m_onlineHinweis->setObjectName(QStringLiteral("OnlineHinweisLabel"));
    l1->insertWidget(1, m_onlineHinweis);
    m_bankDatum = datumsfeld(teil2, QStringLiteral("BDatumDateTimePicker"));
    m_bankBetrag = new TNumberEdit(teil2);
    m_bankBetrag->setObjectName(QStringLiteral("BBetragEdit"));
    m_bankBetrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_bankBetrag->setMaximumWidth(120);
    auto* g2 = new QHBoxLayout;
    g2->addWidget(new QLabel(QStringLiteral("Datum:"), teil2));
    g2->addWidget(m_bankDatum);
    g2->addSpacing(12);
    g2->addWidget(new QLabel(QStringLiteral("Betrag:"), teil2));
    g2->addWidget(m_bankBetrag);
    g2->addWidget(new QLabel(Vars ? Vars->Geldsymbol : QStringLiteral("EUR"), teil2));
    g2->addStretch();
    m_bankZeile = new QWidget(teil2);
    m_bank = new QComboBox(m_bankZeile);
    m_bank->setObjectName(QStringLiteral("BankCBox"));
    m_bank->setMinimumWidth(220);
    m_bankStand = label(m_bankZeile, QStringLiteral("BankStandLabel"), true);
    m_bankMarke = label(m_bankZeile, QStringLiteral("BankMarkeLabel"));
    auto* bz = new QHBoxLayout(m_bankZeile);
    bz->setContentsMargins(0, 0, 0, 0);
    auto* bl = new QLabel(QStringLiteral("B-Konto:"), m_bankZeile);
    bl->setMinimumWidth(80);
    bz->addWidget(bl);
    bz->addWidget(m_bank);
    bz->addWidget(m_bankStand, 1);
    bz->addWidget(m_bankMarke);
    m_rlbZeile = new QWidget(teil2);
    m_rlb = label(m_rlbZeile, QStringLiteral("RLBKontoLabel"));
    m_rlb->setMinimumWidth(220);
    m_rlbSaldo = label(m_rlbZeile, QStringLiteral("RLBSaldoLabel"), true);
    m_kBtn = new QPushButton(QStringLiteral("&K"), m_rlbZeile);
    m_kBtn->setObjectName(QStringLiteral("KtoAuswBitBtn"));
    m_kBtn->setToolTip(QStringLiteral("Konto auswählen"));
    m_kBtn->setMaximumWidth(32);
    m_rlbMarke = label(m_rlbZeile, QStringLiteral("RLBMarkeLabel"));
    auto* rz = new QHBoxLayout(m_rlbZeile);
    rz->setContentsMargins(0, 0, 0, 0);
    auto* rl = new QLabel(QStringLiteral("RLB-Konto:"), m_rlbZeile);
    rl->setObjectName(QStringLiteral("RLBLabel"));
    m_rlbTitel = rl;
    rl->setMinimumWidth(80);
    rz->addWidget(rl);
    rz->addWidget(m_rlb);
    rz->addWidget(m_kBtn);
    rz->addWidget(m_rlbSaldo, 1);
    rz->addWidget(m_rlbMarke);
    m_kauszug = new QWidget(teil2);
    m_kauszugNr = zaehler(m_kauszug, QStringLiteral("KAuszugNrEdit"));
    m_blatt = zaehler(m_kauszug, QStringLiteral("KAuszugBlattEdit"));
    auto* kz = new QHBoxLayout(m_kauszug);
    kz->setContentsMargins(0, 0, 0, 0);
    kz->addWidget(new QLabel(QStringLiteral("K-Auszugs-Nr.:"), m_kauszug));
    kz->addWidget(m_kauszugNr);
    kz->addWidget(new QLabel(QStringLiteral("Blatt:"), m_kauszug));
    kz->addWidget(m_blatt);
    kz->addStretch();
    m_transfer = new QVBoxLayout;
    m_transfer->addWidget(m_rlbZeile);
    m_transfer->addWidget(m_bankZeile);
    auto* l2 = new QVBoxLayout(teil2);
    l2->addWidget(m_buch2);
    l2->addLayout(g2);
    l2->addLayout(m_transfer);
    l2->addWidget(m_kauszug);
    main->addWidget(teil2);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    wertdatumFrage = [this](const QDate& buchungsdatum, const QDate& wertdatum) -> std::optional<QDate> {
        std::unique_ptr<TWDatumDlg> eigener;
        TWDatumDlg* d = WDatumDlg;
        if (!d) {
            eigener = std::make_unique<TWDatumDlg>(m_db, this);
            d = eigener.get();
        }
        d->HausNr = Werte.Haus;
        d->WertDatum = wertdatum;
        d->setDatumLabel(datumLang(buchungsdatum));
        if (zeigen(*d) != QDialog::Accepted)
            return std::nullopt;
        return d->WertDatum;
    };

    kostenkontoWaehlen = [this](int onr, int aktuell) -> std::optional<int> {
        if (!DM_2)
            return std::nullopt;
        TKtoAuswDlg dlg(*DM_2, this);
        dlg.Auswahlart = 1;
        dlg.AktONR = onr;
        dlg.AktKNR = aktuell;
        dlg.ObjektFest = true;
        if (!dlg.Auswahl(2))
            return std::nullopt;
        const int knr = dlg.konten().value(QStringLiteral("KNR")).toInt();
        return knr > 0 ? std::optional<int>(knr) : std::nullopt;
    };

    connect(m_zuf, &QRadioButton::clicked, this, [this] { ZufRButtonClick(); });
    connect(m_entn, &QRadioButton::clicked, this, [this] { EntnRButtonClick(); });
    connect(m_position, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { RCBoxChange(); }));
    connect(m_bank, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { BankCBoxChange(); }));
    connect(m_kBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KtoAuswBitBtnClick(); }));
    connect(m_wBtn, &QPushButton::clicked, this, [this] { WertDatumBitBtnClick(); });
    connect(m_buch1, &QCheckBox::clicked, this, [this] { Buch1CBoxClick(); });
    connect(m_buch2, &QCheckBox::clicked, this, [this] { Buch2CBoxClick(); });
    connect(m_datum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_wdatumGesetzt || m_laden)
            return;
        m_wdatum = d;
        m_wdatumLabel->setText(QStringLiteral("W-Datum = ") + datumLang(d));
    });
    connect(m_kauszugNr, &QSpinBox::valueChanged, this, [this] {
        if (m_aktiv)
            m_blatt->setValue(1);
    });
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves on to the next field.
    for (QWidget* w : {static_cast<QWidget*>(m_datum), static_cast<QWidget*>(m_belegNr), static_cast<QWidget*>(m_text->lineEdit()),
                       static_cast<QWidget*>(m_betrag), static_cast<QWidget*>(m_bankDatum), static_cast<QWidget*>(m_bankBetrag),
                       static_cast<QWidget*>(m_kauszugNr), static_cast<QWidget*>(m_blatt)})
        w->installEventFilter(this);
    TVars::ApplyVistaLook(this);
}

TRLBuchenDlg::~TRLBuchenDlg() = default;

QString TRLBuchenDlg::geld(double betrag) const { return formatFloat(QStringLiteral("#,##0.00 ") + Werte.Geldsymbol, betrag); }

bool TRLBuchenDlg::ruecklagenBuchen(Ruecklagenbuchungswerte& w)
{
    Werte = w;
    const bool ok = Execute();
    w = Werte;
    return ok;
}

bool TRLBuchenDlg::Execute()
{
    Werte.BNR = -1;
    m_aktiv = false;
    m_laden = true;
    const bool online = Werte.Online;
    m_konto = Werte.Konto;
    m_rlbKnr = -1;
    m_datum->setDate(Werte.Datum.isValid() ? Werte.Datum : QDate::currentDate());
    m_bankDatum->setDate(m_datum->date());
    m_wdatum = Werte.WDatum.isValid() ? Werte.WDatum : m_datum->date();
    m_belegNr->setValue(std::max(1, Werte.BelegNr));
    m_betrag->setValue(Werte.Betrag);
    m_bankBetrag->setValue(Werte.Betrag);
    m_bank->clear();
    m_bank->addItems(Werte.Banken);
    m_bank->setCurrentIndex(std::clamp(Werte.BankIndex, 0, std::max(0, int(Werte.Banken.size()) - 1)));
    m_bankNr = Werte.BankNrn.value(m_bank->currentIndex(), -1);
    m_bankKnr = m_bankNr > 0 ? m_regeln.bankKonto(Werte.Haus, m_bankNr) : 0;
    m_kauszug->setVisible(Werte.KAuszugSichtbar);
    if (Werte.KAuszugNr > 0)
        m_kauszugNr->setValue(Werte.KAuszugNr);
    if (Werte.KAuszugBlatt > 0)
        m_blatt->setValue(Werte.KAuszugBlatt);
    (Werte.Zufuehrung ? m_zuf : m_entn)->setChecked(true);
    m_zuf->setEnabled(!online || Werte.Zufuehrung);
    m_entn->setEnabled(!online || !Werte.Zufuehrung);
    // An expense paid from the reserve is the withdrawal itself: posting 1 is wanted.
    m_buch1->setChecked(online ? Werte.Ausgabe : Werte.Buchung1);
    m_buch2->setChecked(online ? true : Werte.Buchung2);
    m_onlineHinweis->setVisible(online);
    m_bankDatum->setEnabled(!online);
    m_bankBetrag->setReadOnly(online);
    m_bank->setEnabled(!online);
    m_bankBetrag->setStyleSheet(online ? QStringLiteral("background: #f0f0f0;") : QString());
    m_laden = false;

    PositionenLaden();

    // What the window does when it is shown.
    m_wdatumGesetzt = false;
    m_wj->setText(QStringLiteral("Akt. WJ: ") + datumKurz(Werte.WJVon) + QStringLiteral(" bis ") + datumKurz(Werte.WJBis));
    setWindowTitle(QStringLiteral("Buchungsassistent Haus ") + Werte.HausText);
    freigeben();
    if (m_rlbKnr < 0 && m_pos.NR >= 0 && !Werte.Ausgabe) {
        const QList<Ruecklagenbuchung::Bestandskonto> konten = m_regeln.bestandskonten(Werte.Haus, m_pos.NR);
        if (konten.size() == 1) {
            const Ruecklagenbuchung::Konto k = m_regeln.konto(Werte.Haus, konten.first().KNR, false);
            rlbAnzeigen(konten.first().KNR, k.text, k.saldo);
        } else if (konten.size() > 1) {
            m_rlbSaldo->clear();
        }
    }
    m_wdatumLabel->setText(QStringLiteral("W-Datum = ") + datumLang(m_wdatum));
    m_aktiv = true;
    const int r = zeigen(*this);
    m_aktiv = false;
    return r == QDialog::Accepted;
}

void TRLBuchenDlg::positionUebernehmen(const Ruecklagenbuchung::Position& p)
{
    m_pos = p;
}

void TRLBuchenDlg::rlbLeeren()
{
    m_rlbKnr = -1;
    m_rlb->setText(kKeinKonto);
    m_rlbSaldo->setText(geld(0.0));
}

void TRLBuchenDlg::rlbAnzeigen(int knr, const QString& text, double saldo)
{
    m_rlbKnr = knr;
    m_rlb->setText(text);
    m_rlbSaldo->setText(geld(saldo));
}

void TRLBuchenDlg::BestandskontoLaden(int nr)
{
    const auto b = m_regeln.bestandskontoNr(nr);
    if (!b)
        return;
    rlbAnzeigen(b->KNR, b->BEZ + QStringLiteral(" ") + b->BEZ2, b->ENDSTAND);
    if (const auto p = m_regeln.position(b->RueckPos))
        positionUebernehmen(*p);
    m_konto = m_zuf->isChecked() ? m_pos.KZUF : m_pos.KENTN;
}

void TRLBuchenDlg::PositionenLaden()
{
    const bool warAktiv = m_aktiv;
    m_aktiv = false;
    const QSignalBlocker block(m_position);
    m_position->clear();
    m_pos = Ruecklagenbuchung::Position{};
    if (Werte.Online) {
        if (Werte.RueckPos < 0 && Werte.Bestandskonto >= 0) {
            BestandskontoLaden(Werte.Bestandskonto);
            m_kBtn->setVisible(false);
        } else {
            for (const Ruecklagenbuchung::Position& p : m_regeln.positionen(Werte.Haus))
                if (p.KZUF == m_konto || p.KENTN == m_konto || p.NR == Werte.RueckPos) {
                    positionUebernehmen(p);
                    break;
                }
            m_kBtn->setVisible(true);
            rlbLeeren();
            if (Werte.Ausgabe)
                if (const int k = m_regeln.kostenkontoVorschlag(Werte.Haus); k > 0) {
                    const Ruecklagenbuchung::Konto konto = m_regeln.konto(Werte.Haus, k, true);
                    rlbAnzeigen(k, konto.text, konto.saldo);
                }
        }
        if (m_pos.NR >= 0)
            m_position->addItem(m_pos.Name);
        m_konto = m_zuf->isChecked() ? m_pos.KZUF : m_pos.KENTN;
        postenAnzeigen();
        RichtungAnzeigen();
        m_ok->setFocus();
        m_aktiv = warAktiv;
        return;
    }

    rlbLeeren();
    m_kBtn->setVisible(true);
    m_positionen = m_regeln.positionen(Werte.Haus);
    for (const Ruecklagenbuchung::Position& p : m_positionen)
        m_position->addItem(p.Name);
    bool zuf = m_zuf->isChecked();
    std::optional<int> index = Ruecklagenbuchung::positionWaehlen(m_positionen, m_konto, zuf);
    if (index) {
        (zuf ? m_zuf : m_entn)->setChecked(true);
    } else if (Werte.Klasse == 22) {
        // A stock account chosen in the booking dialog brings its own position.
        if (const auto b = m_regeln.bestandskontoKnr(Werte.Haus, m_konto)) {
            for (int i = 0; i < m_positionen.size(); ++i)
                if (m_positionen.at(i).NR == b->RueckPos)
                    index = i;
            rlbAnzeigen(b->KNR, QString::number(b->KNR) + QStringLiteral(" ") + b->BEZ + QStringLiteral(" ") + b->BEZ2, b->ENDSTAND);
        }
    }
    if (!index && !m_positionen.isEmpty())
        index = 0;
    if (index) {
        positionUebernehmen(m_positionen.at(*index));
        m_position->setCurrentIndex(*index);
    }
    m_konto = m_zuf->isChecked() ? m_pos.KZUF : m_pos.KENTN;
    postenAnzeigen();
    RichtungAnzeigen();
    mSetBankKStand();
    infoAnzeigen();
    if (m_betrag->isEnabled() && m_buch1->isChecked())
        m_betrag->setFocus();
    else if (m_bankBetrag->isEnabled())
        m_bankBetrag->setFocus();
    m_aktiv = warAktiv;
}

void TRLBuchenDlg::kontoAnzeigen(int knr, QLabel* name, bool wj, QLabel* saldo)
{
    if (knr <= 0) {
        name->setText(QStringLiteral("(fehlt)"));
        saldo->setText(geld(0.0));
        return;
    }
    const Ruecklagenbuchung::Konto k = m_regeln.konto(Werte.Haus, knr, wj);
    name->setText(k.text);
    saldo->setText(geld(k.saldo));
}

void TRLBuchenDlg::postenAnzeigen()
{
    const bool zuf = m_zuf->isChecked();
    kontoAnzeigen(zuf ? m_pos.KZUF : m_pos.KNRP, m_konto1, true, m_saldo1);
    kontoAnzeigen(zuf ? m_pos.KNRP : m_pos.KENTN, m_konto2, true, m_saldo2);
}

void TRLBuchenDlg::RichtungAnzeigen()
{
    const bool zuf = m_zuf->isChecked();
    const bool ausgabe = Werte.Online && Werte.Ausgabe;
    m_buch1->setText(zuf ? kZufuehren : kEntnehmen);
    m_buch2->setText(ausgabe ? kAusgabe : zuf ? kUebertragZuf : kUebertragEntn);
    m_rlbTitel->setText(ausgabe ? QStringLiteral("Kostenkonto:") : QStringLiteral("RLB-Konto:"));
    m_box1->setTitle(zuf ? QStringLiteral("Konto: [Aufwand]") : QStringLiteral("Rücklage-Konto: [Abgang]"));
    m_box2->setTitle(zuf ? QStringLiteral("Rücklage-Konto: [Zugang]") : QStringLiteral("Konto: [Ertrag]"));
    m_rlbMarke->setText(ausgabe ? QStringLiteral("[Aufwand]") : zuf ? QStringLiteral("[Zugang]") : QStringLiteral("[Abgang]"));
    m_bankMarke->setText(zuf || ausgabe ? QStringLiteral("[Abgang]") : QStringLiteral("[Zugang]"));
    m_transfer->removeWidget(m_rlbZeile);
    m_transfer->removeWidget(m_bankZeile);
    m_transfer->addWidget(zuf || ausgabe ? m_rlbZeile : m_bankZeile);
    m_transfer->addWidget(zuf || ausgabe ? m_bankZeile : m_rlbZeile);
    if (layout())
        layout()->activate();
    m_konto = zuf ? m_pos.KZUF : m_pos.KENTN;
    postenAnzeigen();
    m_text->clear();
    m_text->addItem(zuf ? QStringLiteral("Zuführung Rücklagen") : QStringLiteral("Entnahme Rücklagen"));
    if (m_konto > 0)
        m_text->addItems(m_regeln.texte(Werte.Haus, m_konto));
    if (!Werte.Text.trimmed().isEmpty())
        m_text->setCurrentText(Werte.Text.trimmed());
    else
        m_text->setCurrentIndex(0);
    m_info->setVisible(zuf && !Werte.Online);
}

void TRLBuchenDlg::infoAnzeigen()
{
    if (Werte.Online || m_pos.NR < 0 || !Werte.WJVon.isValid() || !Werte.WJBis.isValid())
        return;
    const Ruecklagenbuchung::Info i = m_regeln.info(Werte.Haus, m_pos, Werte.WJVon, Werte.WJBis);
    m_zugefuehrt->setText(geld(i.zugefuehrt));
    m_vz->setText(geld(i.vorauszahlungen));
    m_rest->setText(geld(i.differenz));
    m_restText->setText(i.nochZufuehren ? QStringLiteral("Noch zuführen:") : QStringLiteral("Zuviel zugeführt:"));
    const QString farbe = i.nochZufuehren ? QString() : QStringLiteral("color: red;");
    m_restText->setStyleSheet(farbe);
    m_rest->setStyleSheet(farbe);
}

void TRLBuchenDlg::mSetBankKStand()
{
    if (m_bankNr < 0) {
        m_bankStand->clear();
        return;
    }
    const Ruecklagenbuchung::Bank b = m_regeln.bank(m_bankNr);
    m_bankStand->setText(geld(b.KSTAND));
    if (Werte.Online)
        return;
    const bool warAktiv = m_aktiv;
    m_aktiv = false;
    m_kauszugNr->setValue(std::max(1, b.KAUSZUGNR));
    m_blatt->setValue(std::max(1, b.KAUSZUGBLATT));
    m_aktiv = warAktiv;
}

void TRLBuchenDlg::freigeben()
{
    const bool e1 = m_buch1->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_datum), static_cast<QWidget*>(m_betrag), static_cast<QWidget*>(m_box1),
                       static_cast<QWidget*>(m_box2)})
        w->setEnabled(e1);
    const bool e2 = m_buch2->isChecked();
    m_bankDatum->setEnabled(e2 && !Werte.Online);
    m_bankBetrag->setEnabled(e2);
    m_rlbZeile->setEnabled(e2);
    m_bankZeile->setEnabled(e2);
    m_bank->setEnabled(e2 && !Werte.Online);
    m_kauszug->setEnabled(e2);
}

void TRLBuchenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    freigeben();
}

void TRLBuchenDlg::ZufRButtonClick()
{
    m_konto = m_pos.KZUF;
    RichtungAnzeigen();
    infoAnzeigen();
}

void TRLBuchenDlg::EntnRButtonClick()
{
    m_konto = m_pos.KENTN;
    RichtungAnzeigen();
}

void TRLBuchenDlg::RCBoxChange()
{
    if (!m_aktiv || Werte.Online)
        return;
    const int i = m_position->currentIndex();
    if (i < 0 || i >= m_positionen.size())
        return;
    const Ruecklagenbuchung::Position& p = m_positionen.at(i);
    m_konto = m_zuf->isChecked() ? p.KZUF : p.KENTN;
    PositionenLaden();
    // The new position's only stock account is taken as when the window opened.
    const QList<Ruecklagenbuchung::Bestandskonto> konten = m_regeln.bestandskonten(Werte.Haus, m_pos.NR);
    if (konten.size() == 1) {
        const Ruecklagenbuchung::Konto k = m_regeln.konto(Werte.Haus, konten.first().KNR, false);
        rlbAnzeigen(konten.first().KNR, k.text, k.saldo);
    }
}

void TRLBuchenDlg::BankCBoxChange()
{
    if (!m_aktiv)
        return;
    m_bankNr = Werte.BankNrn.value(m_bank->currentIndex(), -1);
    m_bankKnr = m_bankNr > 0 ? m_regeln.bankKonto(Werte.Haus, m_bankNr) : 0;
    mSetBankKStand();
}

void TRLBuchenDlg::KtoAuswBitBtnClick()
{
    if (Werte.Online && Werte.Ausgabe) {
        // The cost account of the invoice, among the house's expense accounts.
        if (!kostenkontoWaehlen)
            return;
        if (const std::optional<int> k = kostenkontoWaehlen(Werte.Haus, m_rlbKnr)) {
            const Ruecklagenbuchung::Konto konto = m_regeln.konto(Werte.Haus, *k, true);
            rlbAnzeigen(*k, konto.text, konto.saldo);
        }
        return;
    }
    TRueckBKtoDlg dlg(m_db, this);
    dlg.AuswahlModus = true;
    dlg.ONR = Werte.Haus;
    dlg.RueckPos = m_pos.NR;
    dlg.setWindowTitle(QStringLiteral("Rücklagen-Bestandskonten Haus ") + QString::number(Werte.Haus) + QStringLiteral(" (")
                       + m_pos.Name + QStringLiteral(")"));
    if (zeigen(dlg) != QDialog::Accepted || dlg.KNR < 0)
        return;
    const Ruecklagenbuchung::Konto k = m_regeln.konto(Werte.Haus, dlg.KNR, false);
    rlbAnzeigen(dlg.KNR, k.text, k.saldo);
}

void TRLBuchenDlg::WertDatumBitBtnClick()
{
    if (!wertdatumFrage)
        return;
    if (const auto w = wertdatumFrage(m_datum->date(), m_wdatum)) {
        m_wdatum = *w;
        m_wdatumGesetzt = true;
        m_wdatumLabel->setText(QStringLiteral("W-Datum = ") + datumLang(*w));
    }
}

void TRLBuchenDlg::Buch1CBoxClick() { freigeben(); }
void TRLBuchenDlg::Buch2CBoxClick() { freigeben(); }

Ruecklagenbuchung::Eingabe TRLBuchenDlg::eingabe()
{
    m_betrag->ParseText();
    m_bankBetrag->ParseText();
    Ruecklagenbuchung::Eingabe e;
    e.Haus = Werte.Haus;
    e.Online = Werte.Online;
    e.Zufuehrung = m_zuf->isChecked();
    e.Buchung1 = m_buch1->isChecked();
    e.Buchung2 = m_buch2->isChecked();
    e.Ausgabe = Werte.Online && Werte.Ausgabe;
    e.Buchung2Text = m_buch2->text();
    e.Pos = m_pos;
    e.Text = m_text->currentText().trimmed();
    e.Betrag = m_betrag->Value();
    e.Datum = m_datum->date();
    e.BankBetrag = m_bankBetrag->Value();
    e.BankDatum = m_bankDatum->date();
    e.WDatum = m_wdatum;
    e.RlbKnr = m_rlbKnr;
    e.BankNr = m_bankNr;
    e.BankKnr = m_bankKnr;
    e.BelegNr = m_belegNr->value();
    e.KAuszugAktiv = Werte.KAuszugSichtbar;
    if (Werte.KAuszugSichtbar) {
        e.KAuszugNr = m_kauszugNr->value();
        e.KAuszugBlatt = m_blatt->value();
    }
    return e;
}

void TRLBuchenDlg::OKBtnClick()
{
    const Ruecklagenbuchung::Eingabe e = eingabe();
    const Ruecklagenbuchung::Pruefung p = Ruecklagenbuchung::pruefen(e);
    using F = Ruecklagenbuchung::Feld;
    if (p.feld == F::Anlagefrage) {
        if (MsgDlg(p.meldung, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return;
    } else if (p.feld != F::Keins) {
        MsgDlg(p.meldung, MsgKind::Information);
        switch (p.feld) {
        case F::Text: m_text->setFocus(); break;
        case F::Betrag: m_betrag->setFocus(); break;
        case F::BankBetrag: m_bankBetrag->setFocus(); break;
        case F::Rlb: m_kBtn->setFocus(); break;
        default: break;
        }
        return;
    }
    Werte.BNR = m_regeln.buchen(e);
    Werte.RlbKnr = m_rlbKnr;
    Werte.BelegNrAus = e.BelegNr;
    Werte.TextAus = e.Text;
    if (Werte.KAuszugSichtbar) {
        Werte.KAuszugNr = e.KAuszugNr;
        Werte.KAuszugBlatt = e.KAuszugBlatt;
    }
    accept();
}

void TRLBuchenDlg::done(int r)
{
    m_aktiv = false;
    QDialog::done(r);
    m_betrag->setValue(0.0);
    m_bankBetrag->setValue(0.0);
}

bool TRLBuchenDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
