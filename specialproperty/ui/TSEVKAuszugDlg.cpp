#include "specialproperty/ui/TSEVKAuszugDlg.h"
#include "accounting/Buchungsroutinen.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Fensterteile.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/SEVDaten.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/SEVSollBuchung.h"
#include "specialproperty/SEVZahlungsdruck.h"
#include "specialproperty/ui/SEVListen.h"
#include "specialproperty/ui/TSEVAuswDlg.h"
#include "specialproperty/ui/TSEVSollBuchenDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace domv {

namespace {
constexpr int kEingegeben = 7;
constexpr int kGesamt = 8;
const QString kPeriodenSchluessel = QStringLiteral("1");
const QString kGeometrie = QStringLiteral("SEVKauszugDlg");

QLineEdit* datumsfeld(QWidget* parent, const QString& name)
{
    QLineEdit* e = Fensterteile::edit(parent, name);
    e->setInputMask(QStringLiteral("99.99.9999"));
    e->setFixedWidth(100);
    return e;
}
}

TSEVKAuszugDlg::TSEVKAuszugDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_daten(std::make_unique<SEVDaten>(db))
{
    setObjectName(QStringLiteral("SEVKAuszugDlg"));
    setWindowTitle(QStringLiteral("Kontoauszug SE-Vertrag"));
    if (Vars && DM_2)
        m_regeln = std::make_unique<SEVSollBuchung>(db, *Vars, *DM_2);

    m_titel = new QLabel(this);
    m_titel->setObjectName(QStringLiteral("LabelAuswahl"));
    QFont f = m_titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_titel->setFont(f);
    m_titel->setStyleSheet(QStringLiteral("color: navy;"));

    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    m_zeit->addItems(ZeitraumListe);
    m_von = datumsfeld(this, QStringLiteral("VonMEdit"));
    m_bis = datumsfeld(this, QStringLiteral("BisMEdit"));
    m_vonLabel = new QLabel(QStringLiteral("von"), this);
    m_bisLabel = new QLabel(QStringLiteral("bis"), this);
    m_klasse = new QComboBox(this);
    m_klasse->setObjectName(QStringLiteral("KKlasseCBox"));
    m_klasse->addItems({QStringLiteral("Alle"), QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben")});
    m_vonKonto = new QComboBox(this);
    m_vonKonto->setObjectName(QStringLiteral("VonKontoCBox"));
    m_bisKonto = new QComboBox(this);
    m_bisKonto->setObjectName(QStringLiteral("BisKontoCBox"));
    m_keinSaldo = new QCheckBox(QStringLiteral("Kein Saldovortrag"), this);
    m_keinSaldo->setObjectName(QStringLiteral("CheckBoxKeinSaldoVortrag"));
    m_saldoVortrag = new QLabel(this);
    m_saldoVortrag->setObjectName(QStringLiteral("LabelSaldoVortrag"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_zeit, m_von, m_bis, m_klasse, m_vonKonto, m_bisKonto})
        w->installEventFilter(this);

    Dataset& ds = m_daten->SEVKAuszugIBDataSet;
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridSEVKauszug"), ds);
    Fensterteile::zeileVerbinden(m_grid, ds);
    ds.setTextHandler(QStringLiteral("MWST"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() || v.toDouble() == 0.0 ? QString() : formatFloat(QStringLiteral("#.##"), v.toDouble()) + u'%';
    });
    ds.setTextHandler(QStringLiteral("BUCHDATUM"), [](Dataset&, int, const QVariant& v) { return SEVRegeln::datumText(v); });

    m_aendern = Fensterteile::knopf(this, QStringLiteral("EditBitBtn"), QStringLiteral("&Ändern"));
    m_loeschen = Fensterteile::knopf(this, QStringLiteral("DelBitBtn"), QStringLiteral("&Löschen"));
    m_ein = new QLabel(this);
    m_ein->setObjectName(QStringLiteral("LabelEin"));
    m_aus = new QLabel(this);
    m_aus->setObjectName(QStringLiteral("LabelAus"));
    m_saldo = new QLabel(this);
    m_saldo->setObjectName(QStringLiteral("LabelSaldo"));
    QFont fett = m_saldo->font();
    fett.setBold(true);
    m_saldo->setFont(fett);
    for (QLabel* l : {m_ein, m_aus, m_saldo, m_saldoVortrag}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(140);
    }

    auto* bar = new QHBoxLayout;
    m_zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    m_drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBitBtn"), QStringLiteral("&Drucken"));
    m_vertrag = Fensterteile::barButton(bar, this, QStringLiteral("BitBtnVertragWechseln"), QStringLiteral("&Vertrag"));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hil&fe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    auto* wahl = new QGridLayout;
    wahl->addWidget(Fensterteile::label(this, QStringLiteral("Zeitraum:"), m_zeit), 0, 0);
    wahl->addWidget(m_zeit, 0, 1);
    wahl->addWidget(m_vonLabel, 0, 2);
    wahl->addWidget(m_von, 0, 3);
    wahl->addWidget(m_bisLabel, 0, 4);
    wahl->addWidget(m_bis, 0, 5);
    wahl->addWidget(Fensterteile::label(this, QStringLiteral("Konten:"), m_klasse), 1, 0);
    wahl->addWidget(m_klasse, 1, 1);
    wahl->addWidget(new QLabel(QStringLiteral("von"), this), 1, 2);
    wahl->addWidget(m_vonKonto, 1, 3);
    wahl->addWidget(new QLabel(QStringLiteral("bis"), this), 1, 4);
    wahl->addWidget(m_bisKonto, 1, 5);
    wahl->setColumnStretch(6, 1);
    auto* vortrag = new QHBoxLayout;
    vortrag->addWidget(m_keinSaldo);
    vortrag->addStretch(1);
    vortrag->addWidget(new QLabel(QStringLiteral("Saldovortrag:"), this));
    vortrag->addWidget(m_saldoVortrag);
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(new QLabel(QStringLiteral("Buchung:"), this));
    fuss->addWidget(m_aendern);
    fuss->addWidget(m_loeschen);
    fuss->addStretch(1);
    auto* summen = new QGridLayout;
    summen->addWidget(new QLabel(QStringLiteral("Einnahmen:"), this), 0, 0);
    summen->addWidget(m_ein, 0, 1);
    summen->addWidget(new QLabel(QStringLiteral("Ausgaben:"), this), 1, 0);
    summen->addWidget(m_aus, 1, 1);
    summen->addWidget(new QLabel(QStringLiteral("Neuer Saldo:"), this), 2, 0);
    summen->addWidget(m_saldo, 2, 1);
    fuss->addLayout(summen);
    auto* l = new QVBoxLayout(this);
    l->addLayout(bar);
    l->addWidget(m_titel);
    l->addLayout(wahl);
    l->addLayout(vortrag);
    l->addWidget(m_grid, 1);
    l->addLayout(fuss);

    resize(864, 648);
    TVars::ApplySizeRules(this, QSize(864, 648));
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(kGeometrie, this);

    // The remembered period, "Alle" accounts from the first to the last.
    {
        const QSignalBlocker b(m_zeit);
        const int wahlIndex = TVars::LoadPeriodChoice(kPeriodenSchluessel);
        m_zeit->setCurrentIndex(wahlIndex >= 0 && wahlIndex < m_zeit->count() ? wahlIndex : 1);
    }
    KontenFuellen(SEVKontoauszug::Alle);

    dialogZeigen = [](QDialog& d) { return d.exec(); };
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };

    auto g = [this](auto fn) { return Fensterteile::geschuetzt(this, fn); };
    connect(m_zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(448); });
    connect(m_zeit, &QComboBox::currentIndexChanged, this, g([this] { ZeitCBoxChange(); }));
    connect(m_von, &QLineEdit::editingFinished, this, g([this] { VonMEditPropertiesEditValueChanged(); }));
    connect(m_bis, &QLineEdit::editingFinished, this, g([this] { VonMEditPropertiesEditValueChanged(); }));
    connect(m_klasse, &QComboBox::currentIndexChanged, this, g([this] { KKlasseCBoxChange(); }));
    connect(m_vonKonto, &QComboBox::currentIndexChanged, this, g([this] {
        if (m_bereit)
            AuszugLaden(-1);
    }));
    connect(m_bisKonto, &QComboBox::currentIndexChanged, this, g([this] {
        if (m_bereit)
            AuszugLaden(-1);
    }));
    connect(m_keinSaldo, &QCheckBox::clicked, this, g([this] { CheckBoxKeinSaldoVortragClick(); }));
    connect(m_aendern, &QPushButton::clicked, this, g([this] { EditBitBtnClick(); }));
    connect(m_grid, &QTableView::doubleClicked, this, g([this] { EditBitBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, g([this] { DelBitBtnClick(); }));
    connect(m_drucken, &QPushButton::clicked, this, g([this] { PrintBitBtnClick(); }));
    connect(m_vertrag, &QPushButton::clicked, this, g([this] { BitBtnVertragWechselnClick(); }));
}

TSEVKAuszugDlg::~TSEVKAuszugDlg() { m_daten->SEVKAuszugIBDataSet.close(); }

Dataset& TSEVKAuszugDlg::zeilen() { return m_daten->SEVKAuszugIBDataSet; }

void TSEVKAuszugDlg::KontenFuellen(SEVKontoauszug::Kontenart art)
{
    m_konten = SEVKontoauszug::konten(art, Vars ? Vars->SEVAusgabeArten : QStringList(), Vars ? Vars->SEVEinnahmeArten : QStringList());
    const QSignalBlocker a(m_vonKonto);
    const QSignalBlocker b(m_bisKonto);
    m_vonKonto->clear();
    m_bisKonto->clear();
    for (const SEVKontoauszug::Konto& k : m_konten) {
        m_vonKonto->addItem(k.text);
        m_bisKonto->addItem(k.text);
    }
    m_vonKonto->setCurrentIndex(0);
    m_bisKonto->setCurrentIndex(m_bisKonto->count() - 1);
}

void TSEVKAuszugDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Fensterteile::ausfuehren(this, [this] {
        zeitraumSetzen();
        m_bereit = true;
        VertragAnzeigen();
        AuszugLaden(-1);
    });
}

void TSEVKAuszugDlg::done(int r)
{
    m_daten->SEVKAuszugIBDataSet.close();
    TVars::SavePeriodChoice(kPeriodenSchluessel, m_zeit->currentIndex());
    TVars::SaveFormPos(kGeometrie, this);
    QDialog::done(r);
}

bool TSEVKAuszugDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

// The period of the choice into TVars and the two edits (choice 4: the contract's house).
void TSEVKAuszugDlg::zeitraumSetzen()
{
    const int wahl = m_zeit->currentIndex();
    const bool sichtbar = TVars::PeriodEditsVisible(wahl);
    for (QWidget* w : std::initializer_list<QWidget*>{m_von, m_bis, m_vonLabel, m_bisLabel})
        w->setVisible(sichtbar);
    if (!Vars)
        return;
    QString von = m_von->text(), bis = m_bis->text();
    TVars::PeriodToDates(wahl, kGesamt, AuszugONR, von, bis, &m_db);
    m_von->setText(Vars->DatumVon.toString(QStringLiteral("dd.MM.yyyy")));
    m_bis->setText(Vars->DatumBis.toString(QStringLiteral("dd.MM.yyyy")));
}

void TSEVKAuszugDlg::ZeitCBoxChange()
{
    if (!m_bereit)
        return;
    zeitraumSetzen();
    AuszugLaden(-1);
}

void TSEVKAuszugDlg::VonMEditPropertiesEditValueChanged()
{
    if (!m_bereit || !Vars)
        return;
    const QDate von = QDate::fromString(m_von->text(), QStringLiteral("dd.MM.yyyy"));
    const QDate bis = QDate::fromString(m_bis->text(), QStringLiteral("dd.MM.yyyy"));
    if (!von.isValid() || !bis.isValid())
        return;
    if (von == Vars->DatumVon && bis == Vars->DatumBis)
        return;
    {
        const QSignalBlocker b(m_zeit);
        m_zeit->setCurrentIndex(kEingegeben);
    }
    Vars->DatumVon = Vars->FreiVon = von;
    Vars->DatumBis = Vars->FreiBis = bis;
    AuszugLaden(-1);
}

void TSEVKAuszugDlg::KKlasseCBoxChange()
{
    if (!m_bereit)
        return;
    KontenFuellen(SEVKontoauszug::Kontenart(m_klasse->currentIndex()));
    AuszugLaden(-1);
}

void TSEVKAuszugDlg::CheckBoxKeinSaldoVortragClick()
{
    SaldoVortrag = SaldoVortragBerechnen(!m_keinSaldo->isChecked(), Vars ? Vars->DatumVon : QDate());
    SummenAnzeigen();
}

double TSEVKAuszugDlg::SaldoVortragBerechnen(bool mitSaldovortrag, const QDate& datum)
{
    return SEVKontoauszug::saldoVortrag(m_db, AuszugONR, AuszugSEVKNR, m_konten, m_vonKonto->currentIndex(), m_bisKonto->currentIndex(),
                                        datum, !mitSaldovortrag);
}

void TSEVKAuszugDlg::AuszugLaden(int bnr)
{
    const SEVKontoauszug::Bereich b = SEVKontoauszug::bereich(m_konten, m_vonKonto->currentIndex(), m_bisKonto->currentIndex());
    KNRVon = b.von;
    KNRBis = b.bis;
    const QDate von = Vars ? Vars->DatumVon : QDate();
    const QDate bis = Vars ? Vars->DatumBis : QDate();
    SaldoVortrag = SaldoVortragBerechnen(!m_keinSaldo->isChecked(), von);
    Dataset& ds = m_daten->SEVKAuszugIBDataSet;
    SEVKontoauszug::listeSetzen(ds, AuszugONR, AuszugSEVKNR, b, von, bis);
    ds.open();
    ds.fetchAll();
    const SEVKontoauszug::Summen s = SEVKontoauszug::summen(ds);
    Einnahmen = s.einnahmen;
    Ausgaben = s.ausgaben;
    SummenAnzeigen();
    Fensterteile::spaltenSetzen(m_grid, ds,
                                {{QStringLiteral("BUCHDATUM"), QStringLiteral("Datum")},
                                 {QStringLiteral("ONR"), QStringLiteral("Obj.")},
                                 {QStringLiteral("KNR"), QStringLiteral("Konto")},
                                 {QStringLiteral("BELEGNR"), QStringLiteral("Bel-Nr.")},
                                 {QStringLiteral("TEXT"), QStringLiteral("Text")},
                                 {QStringLiteral("MWST"), QStringLiteral("Ust.")},
                                 {QStringLiteral("BETRAG"), QStringLiteral("Betrag")},
                                 {QStringLiteral("STATUS"), QStringLiteral("+/-")}});
    linksbuendig(m_grid, ds, {QStringLiteral("KNR"), QStringLiteral("BELEGNR")});
    m_grid->resizeColumnsToContents();
    if (ds.recordCount() == 0)
        return;
    if (bnr < 1 || !ds.locate(QStringLiteral("BNR"), bnr)) {
        if (bnr < 1)
            ds.first();
        else
            ds.setCurrentRow(ds.recordCount() - 1);
    }
}

QString TSEVKAuszugDlg::betragText(double betrag) const
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + (Vars ? Vars->Geldsymbol : QString());
}

void TSEVKAuszugDlg::SummenAnzeigen()
{
    const double neu = Money::Round2(SaldoVortrag + Einnahmen - Ausgaben);
    m_ein->setText(betragText(Einnahmen));
    m_aus->setText(betragText(Ausgaben));
    m_saldo->setText(betragText(neu));
    m_saldoVortrag->setText(betragText(SaldoVortrag));
    m_saldo->setStyleSheet(neu >= 0 ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
    m_saldoVortrag->setStyleSheet(SaldoVortrag >= 0 ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
}

void TSEVKAuszugDlg::VertragAnzeigen()
{
    m_titel->setText(TU1_DM::SEVKontoBezeichnung(m_db, AuszugSEVKNR, AuszugONR));
}

bool TSEVKAuszugDlg::VertragWechseln()
{
    if (!m_auswahl) {
        m_auswahl = std::make_unique<TSEVAuswDlg>(*m_daten, this);
        EntryList haeuser;
        if (DM_2)
            DM_2->FillHausListTyp(haeuser, AuszugONR, 0);
        m_auswahl->setHaeuser(haeuser);
    }
    m_auswahl->AuswONR = AuszugONR;
    m_auswahl->AuswSEVKNR = AuszugSEVKNR;
    if (dialogZeigen(*m_auswahl) != QDialog::Accepted)
        return false;
    AuszugONR = m_auswahl->AuswONR;
    AuszugSEVKNR = m_auswahl->AuswSEVKNR;
    VertragAnzeigen();
    AuszugLaden(-1);
    return true;
}

void TSEVKAuszugDlg::BitBtnVertragWechselnClick() { VertragWechseln(); }

void TSEVKAuszugDlg::EditBitBtnClick()
{
    Dataset& ds = m_daten->SEVKAuszugIBDataSet;
    if (!ds.isOpen() || ds.isEmpty() || !m_regeln)
        return;
    const int bnr = ds.value(QStringLiteral("BNR")).toInt();
    const QVariant lbnr = ds.value(QStringLiteral("LBNR"));
    if (!lbnr.isNull()) {
        QVariantMap f{{QStringLiteral("LBNR"), lbnr.toInt()}, {QStringLiteral("OPNR"), -1}};
        WindowRegistry::instance().open(QStringLiteral("TSLEVZeigForm"), f, QStringLiteral("Sammler"));
        AuszugLaden(-1);
        return;
    }
    TSEVSollBuchenDlg dlg(m_db, *m_regeln, this);
    dlg.setBeschriftung(QStringLiteral("Buchung ändern"), QStringLiteral("&Speichern"), QStringLiteral("Buchung:"));
    dlg.BNR = bnr;
    dlg.Datum = ds.value(QStringLiteral("BUCHDATUM")).toDate();
    if (dialogZeigen(dlg) != QDialog::Accepted)
        return;
    SEVKontoauszug::ZeileAendern(m_db, *m_regeln, bnr, dlg.eingabe());
    AuszugLaden(bnr);
}

void TSEVKAuszugDlg::DelBitBtnClick()
{
    Dataset& ds = m_daten->SEVKAuszugIBDataSet;
    if (!ds.isOpen() || ds.isEmpty()) {
        TaskMsgDlg(QStringLiteral("Informationen"), Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."),
                   TaskOK, MsgKind::Information);
        return;
    }
    const int zeile = ds.currentRow();
    const int bnr = ds.value(QStringLiteral("BNR")).toInt();
    const int knr = ds.value(QStringLiteral("KNR")).toInt();
    const QVariant lbnr = ds.value(QStringLiteral("LBNR"));
    const QVariant buchnr = ds.value(QStringLiteral("BUCHNR"));
    if (!lbnr.isNull()) {
        const int naechste = zeile + 1 < ds.recordCount() ? ds.value(zeile + 1, QStringLiteral("BNR")).toInt()
                                                          : ds.value(ds.recordCount() - 1, QStringLiteral("BNR")).toInt();
        UnitOfWork uow(m_db);
        Buchungsroutinen routinen(m_db, *Vars);
        // The items of every contract in the collective go with it: the question names how many.
        routinen.SammlerLoeschenBestaetigen = [this](int nr) {
            return !m_regeln
                || MsgDlg(m_regeln->sammlerLoeschFrage(nr), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
        };
        if (!routinen.BuchungLoeschen(lbnr.toInt(), true, 0.0, false, false))
            return;
        SEVKontoauszug::NachBuchungLoeschen(m_db, bnr, lbnr.toInt());
        uow.commit();
        AuszugLaden(naechste);
        return;
    }
    if (knr == SEVRegeln::Mietgutschrift || buchnr.isNull()) {
        if (MsgDlg(SEVKontoauszug::loeschFrage(ds.value(QStringLiteral("ONR")).toInt(), knr, ds.value(QStringLiteral("TEXT")).toString(),
                                               ds.text(QStringLiteral("BETRAG"))),
                   MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
            != mrYes)
            return;
        SEVKontoauszug::PostenLoeschen(m_db, bnr);
    } else {
        // The posting and its item go together or not at all.
        UnitOfWork uow(m_db);
        Buchungsroutinen routinen(m_db, *Vars);
        if (!routinen.BuchungLoeschen(buchnr.toInt(), false, ds.value(QStringLiteral("BETRAG")).toDouble(), false, false))
            return;
        SEVKontoauszug::NachBuchungLoeschen(m_db, bnr, -1);
        uow.commit();
    }
    AuszugLaden(-1);
}

namespace {
// The lines as the statement's print reads them: the account with its name, the amount without sign and the sign.
std::shared_ptr<report::ReportRows> druckZeilen(const Dataset& ds)
{
    auto rows = std::make_shared<report::ReportRows>(
        QStringList{QStringLiteral("BNR"), QStringLiteral("BUCHDATUM"), QStringLiteral("ONR"), QStringLiteral("SEVKNR"), QStringLiteral("KNR"),
                    QStringLiteral("KONTO"), QStringLiteral("BELEGNR"), QStringLiteral("TEXT"), QStringLiteral("MWST"), QStringLiteral("BETRAG"),
                    QStringLiteral("VZ")});
    for (int r = 0; r < ds.recordCount(); ++r) {
        const QVariant knr = ds.value(r, QStringLiteral("KNR"));
        const double betrag = ds.value(r, QStringLiteral("BETRAG")).toDouble();
        rows->append({ds.value(r, QStringLiteral("BNR")), ds.value(r, QStringLiteral("BUCHDATUM")), ds.value(r, QStringLiteral("ONR")),
                      ds.value(r, QStringLiteral("SEVKNR")), knr, SEVRegeln::kontoText(knr), ds.value(r, QStringLiteral("BELEGNR")),
                      ds.value(r, QStringLiteral("TEXT")), ds.value(r, QStringLiteral("MWST")), std::fabs(betrag),
                      SEVRegeln::vorzeichenText(knr, betrag)});
    }
    return rows;
}
}

void TSEVKAuszugDlg::PrintBitBtnClick()
{
    Dataset& ds = m_daten->SEVKAuszugIBDataSet;
    if (!ds.isOpen() || ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    report::ReportTexts& t = report::Berichtstexte;
    t.BerichtTitel = QStringLiteral("Kontoauszug für ") + m_titel->text();
    t.BerichtZeitraum = m_zeit->currentIndex() == kGesamt
        ? QStringLiteral("Zeitraum: Gesamter Zeitraum")
        : QStringLiteral("Zeitraum: ") + m_zeit->currentText() + QStringLiteral(" von ") + m_von->text() + QStringLiteral(" bis ")
            + m_bis->text();
    t.BerichtHaus = QStringLiteral("Von Konto ") + m_vonKonto->currentText() + QStringLiteral(" bis Konto ") + m_bisKonto->currentText();
    t.BerichtErg1 = m_saldoVortrag->text();
    t.BerichtErg2 = m_ein->text();
    t.BerichtErg3 = m_aus->text();
    t.BerichtErg4 = m_saldo->text();
    sevDruckStand().AltSaldoDrucken = !m_keinSaldo->isChecked();
    berichtDrucken(QStringLiteral("TSEVKAuszugDlg"), SEVZahlungsdruck::listenBinder(druckZeilen(ds)));
}

}
