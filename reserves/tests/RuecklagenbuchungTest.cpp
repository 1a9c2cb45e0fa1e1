// The reserve booking assistant: its checks and postings, the allocation still due
// against the owners' paid advances, and the window as the booking dialog and
// online banking open it.
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/Ruecklagenbuchungseingabe.h"
#include "core/CommandRegistry.h"
#include "core/Hooks.h"
#include "core/Messages.h"
#include "core/WindowRegistry.h"
#include "reserves/Ruecklagenbuchung.h"
#include "reserves/tests/ReservesFixture.h"
#include "reserves/ui/ReservesRegistration.h"
#include "reserves/ui/TRLBuchenDlg.h"
#include "reserves/ui/TRueckBKtoDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace domv::test {
namespace {

class RuecklagenbuchungTest : public ReservesTest {
protected:
    int pos2 = 0;
    void SetUp() override
    {
        ReservesTest::SetUp();
        Vars->Geldsymbol = QStringLiteral("EUR");
        pos2 = int(db().genId(QStringLiteral("RUECKPOS_NR_GEN")));
        db().execute(QStringLiteral("insert into RUECKPOS (NR, ONR, NAME, KZUF, KENTN, KNRP, KONTO_VZ) "
                                    "values (:N, 5, 'Dach', 30010, 30110, 841, 60120)"),
                     {{QStringLiteral("N"), pos2}});
        db().execute(QStringLiteral("update RUECKPOS set NAME = 'Allgemein' where NR = :N"), {{QStringLiteral("N"), pos1}});
        db().commitRetaining();
    }
    Ruecklagenbuchung::Eingabe eingabe(bool zuf, bool b1, bool b2)
    {
        Ruecklagenbuchung r(db(), *Vars);
        Ruecklagenbuchung::Eingabe e;
        e.Haus = kHaus;
        e.Zufuehrung = zuf;
        e.Buchung1 = b1;
        e.Buchung2 = b2;
        e.Pos = *r.position(pos1);
        e.Text = zuf ? QStringLiteral("Zuführung Rücklagen") : QStringLiteral("Entnahme Rücklagen");
        e.Betrag = 1200;
        e.BankBetrag = 1200;
        e.Datum = QDate(2010, 6, 1);
        e.BankDatum = QDate(2010, 6, 2);
        e.WDatum = QDate(2010, 5, 31);
        e.RlbKnr = 501;
        e.BankNr = 1;
        e.BankKnr = 1800;
        e.BelegNr = 17;
        return e;
    }
    QString zeile(const QString& bedingung)
    {
        return value(QStringLiteral("select KSOLL || '/' || ARTSOLL || '>' || KHABEN || '/' || ARTHABEN || ' ' || BETRAG || ' ' || "
                                    "coalesce(BANKNRSOLL, '-') || '/' || coalesce(BANKNRHABEN, '-') || ' ' || WDATUM || ' ' || BELEGNR "
                                    "from BUCHUNG where ")
                     + bedingung)
            .toString();
    }
    // Owners paid reserve advances of the first position in 2010; allocated so far.
    void vorauszahlungen(double bezahlt, double zugefuehrt)
    {
        konto(kHaus, 200100, QStringLiteral("Eigentümer Ernst"), 62);
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, EZBEGINN) values (5, 200100, '2005-01-01')"));
        const auto b = [&](int soll, int haben, double betrag, const QVariant& art) {
            db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, ARTOP, GN, TEXT) "
                                        "values (:B, 5, 5, :S, :H, '2010-03-01', '2010-03-01', :BT, :A, 0, 'x')"),
                         {{QStringLiteral("B"), int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")))},
                          {QStringLiteral("S"), soll},
                          {QStringLiteral("H"), haben},
                          {QStringLiteral("BT"), betrag},
                          {QStringLiteral("A"), art}});
        };
        b(1800, 200100, bezahlt, 110);
        b(1800, 200100, 999, 120); // the other position's advances do not count
        b(30000, 840, zugefuehrt, QVariant());
        db().commitRetaining();
    }
};

TEST_F(RuecklagenbuchungTest, AnAllocationAndAWithdrawalPostTheReservePostingAndTheTransferWithOneValueDate)
{
    Ruecklagenbuchung r(db(), *Vars);
    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    const int bnr = r.buchen(eingabe(true, true, true));
    EXPECT_EQ(zeile(QStringLiteral("KSOLL = 30000")), QStringLiteral("30000/1>840/27 1200.00 -/- 2010-05-31 17"));
    EXPECT_EQ(zeile(QStringLiteral("BNR = ") + QString::number(bnr)), QStringLiteral("501/22>1800/20 1200.00 -/1 2010-05-31 17"));
    EXPECT_EQ(value(QStringLiteral("select DATUM from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}}).toDate(), QDate(2010, 6, 2));

    const int entn = r.buchen(eingabe(false, true, true));
    EXPECT_EQ(zeile(QStringLiteral("KHABEN = 30100")), QStringLiteral("840/27>30100/19 1200.00 -/- 2010-05-31 17"));
    EXPECT_EQ(zeile(QStringLiteral("BNR = ") + QString::number(entn)), QStringLiteral("1800/20>501/22 1200.00 1/- 2010-05-31 17"));

    // Posting 1 off: only the transfer; posting 2 off: only the reserve posting and -1.
    db().execute(QStringLiteral("delete from BUCHUNG"));
    EXPECT_GT(r.buchen(eingabe(true, false, true)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where KSOLL = 501")), 1);
    db().execute(QStringLiteral("delete from BUCHUNG"));
    EXPECT_EQ(r.buchen(eingabe(true, true, false)), -1);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where KSOLL = 30000")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG")), 1);
}

TEST_F(RuecklagenbuchungTest, TheChecksOfABookingComeInTheirOrder)
{
    using F = Ruecklagenbuchung::Feld;
    struct Fall {
        const char* name;
        std::function<void(Ruecklagenbuchung::Eingabe&)> aendern;
        F feld;
        QString meldung;
    } faelle[] = {
        {"online without transfer", [](auto& e) { e.Online = true; e.Buchung2 = false; e.Buchung2Text = QStringLiteral("Vom Girokonto"); },
         F::Buchung2, QStringLiteral("Bitte \"Vom Girokonto\" anklicken.")},
        {"no text", [](auto& e) { e.Text = QStringLiteral(" "); }, F::Text, QStringLiteral("Bitte geben Sie einen Buchungstext ein.")},
        {"no amount", [](auto& e) { e.Betrag = 0; }, F::Betrag, QStringLiteral("Bitte geben Sie einen Betrag ein.")},
        {"no bank amount", [](auto& e) { e.BankBetrag = 0; }, F::BankBetrag, QStringLiteral("Bitte geben Sie einen Betrag ein.")},
        {"no bank amount needed without transfer", [](auto& e) { e.BankBetrag = 0; e.Buchung2 = false; e.Zufuehrung = false; },
         F::Keins, QString()},
        {"no stock account", [](auto& e) { e.RlbKnr = -1; }, F::Rlb, QStringLiteral("Bitte wählen Sie ein RLB-Konto aus.")},
        {"nothing ticked", [](auto& e) { e.Buchung1 = false; e.Buchung2 = false; }, F::Keine,
         QStringLiteral("Bitte klicken Sie an, welche Buchung(en) Sie durchführen möchten.")},
        {"allocation without transfer", [](auto& e) { e.Buchung2 = false; }, F::Anlagefrage, Ruecklagenbuchung::kAnlagefrage},
        {"position without liability account", [](auto& e) { e.Pos.KNRP = 0; }, F::Konten,
         QStringLiteral("Es kann nicht gebucht werden: Bei der Rücklagenposition \"Allgemein\" fehlt das Rücklagen-Passivkonto. "
                        "Bitte ergänzen Sie es unter \"Rücklagekonten\".")},
        {"everything there", [](auto&) {}, F::Keins, QString()},
    };
    for (const Fall& f : faelle) {
        Ruecklagenbuchung::Eingabe e = eingabe(true, true, true);
        f.aendern(e);
        const Ruecklagenbuchung::Pruefung p = Ruecklagenbuchung::pruefen(e);
        EXPECT_EQ(p.feld, f.feld) << f.name;
        EXPECT_EQ(p.meldung, f.meldung) << f.name;
    }
}

TEST_F(RuecklagenbuchungTest, TheInfoBoxComparesThePaidReserveAdvancesWithTheAllocations)
{
    Ruecklagenbuchung r(db(), *Vars);
    vorauszahlungen(1500, 1000);
    Ruecklagenbuchung::Info i = r.info(kHaus, *r.position(pos1), QDate(2010, 1, 1), QDate(2010, 12, 31));
    EXPECT_EQ(i.vorauszahlungen, 1500.0);
    EXPECT_EQ(i.zugefuehrt, 1000.0);
    EXPECT_EQ(i.differenz, 500.0);
    EXPECT_TRUE(i.nochZufuehren);
    db().execute(QStringLiteral("update BUCHUNG set BETRAG = 1500 where KSOLL = 30000"));
    i = r.info(kHaus, *r.position(pos1), QDate(2010, 1, 1), QDate(2010, 12, 31));
    EXPECT_EQ(i.differenz, 0.0);
    EXPECT_FALSE(i.nochZufuehren);
}

TEST_F(RuecklagenbuchungTest, ThePositionFollowsTheAccountBeingBooked)
{
    Ruecklagenbuchung r(db(), *Vars);
    const QList<Ruecklagenbuchung::Position> liste = r.positionen(kHaus);
    ASSERT_EQ(liste.size(), 2);
    struct Fall {
        int konto;
        std::optional<int> index;
        bool zuf;
    } faelle[] = {{30000, 0, true}, {30110, 1, false}, {-1, 1, true}, {-2, 1, false}, {501, std::nullopt, true}};
    for (const Fall& f : faelle) {
        bool zuf = true;
        EXPECT_EQ(Ruecklagenbuchung::positionWaehlen(liste, f.konto, zuf), f.index) << f.konto;
        EXPECT_EQ(zuf, f.zuf) << f.konto;
    }
}

// The window, driven as a user does.
class AssistentFensterTest : public RuecklagenbuchungTest {
protected:
    Ruecklagenbuchungswerte normal()
    {
        Ruecklagenbuchungswerte w;
        w.Haus = kHaus;
        w.HausText = Vars->AktHausText;
        w.Konto = 30000;
        w.BelegNr = 17;
        w.Betrag = 0;
        w.Datum = QDate(2010, 6, 1);
        w.WDatum = QDate(2010, 6, 1);
        w.Banken << QStringLiteral("Girokonto");
        w.BankNrn << 1;
        w.KAuszugSichtbar = true;
        w.WJVon = QDate(2010, 1, 1);
        w.WJBis = QDate(2010, 12, 31);
        return w;
    }
};

TEST_F(AssistentFensterTest, ANewUserAllocatesTwelveHundredToTheReserveAndMovesItToTheFixedDeposit)
{
    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    bestandskonto(pos1, 502, QStringLiteral("Sparbuch"));
    vorauszahlungen(1500, 1000);
    TRLBuchenDlg dlg(db());
    Ruecklagenbuchungswerte w = normal();
    QString rest, restText, rlbVorher;
    bool infoSichtbar = false;
    int gewaehlt = -1;
    dlg.zeigen = [&](QDialog& d) {
        if (auto* liste = dynamic_cast<TRueckBKtoDlg*>(&d))
            return bedienen(d, [&] {
                EXPECT_EQ(liste->windowTitle(), QStringLiteral("Rücklagen-Bestandskonten Haus 5 (Allgemein)"));
                control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
                gewaehlt = liste->KNR;
            });
        return bedienen(d, [&] {
            EXPECT_TRUE(control<QRadioButton>(d, QStringLiteral("ZufRButton"))->isChecked());
            infoSichtbar = control<QGroupBox>(d, QStringLiteral("InfoGroupBox"))->isVisible();
            rest = control<QLabel>(d, QStringLiteral("RestLabel"))->text();
            restText = control<QLabel>(d, QStringLiteral("RestTextLabel"))->text();
            rlbVorher = control<QLabel>(d, QStringLiteral("RLBKontoLabel"))->text();
            auto* betrag = control<QLineEdit>(d, QStringLiteral("BetragEdit"));
            betrag->setText(QStringLiteral("1.200,00"));
            auto* bankBetrag = control<QLineEdit>(d, QStringLiteral("BBetragEdit"));
            bankBetrag->setText(QStringLiteral("1.200,00"));
            // Two stock accounts: the user must choose one.
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
            EXPECT_TRUE(messages.contains(QStringLiteral("Bitte wählen Sie ein RLB-Konto aus.")));
            EXPECT_TRUE(d.isVisible());
            control<QPushButton>(d, QStringLiteral("KtoAuswBitBtn"))->click();
            bild(d, QStringLiteral("TRLBuchenDlg_Zufuehrung"));
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        });
    };
    ASSERT_TRUE(dlg.ruecklagenBuchen(w));
    EXPECT_TRUE(infoSichtbar);
    EXPECT_EQ(restText, QStringLiteral("Noch zuführen:"));
    EXPECT_EQ(rest, QStringLiteral("500,00 EUR"));
    EXPECT_EQ(rlbVorher, QStringLiteral("Noch kein Konto ausgewählt..."));
    ASSERT_GT(gewaehlt, 0);
    EXPECT_EQ(w.RlbKnr, gewaehlt);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where KSOLL = 30000 and KHABEN = 840 and BETRAG = 1200")), 1);
    EXPECT_EQ(w.BNR, value(QStringLiteral("select BNR from BUCHUNG where KHABEN = 1800")).toInt());
    EXPECT_EQ(value(QStringLiteral("select KSOLL from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), w.BNR}}).toInt(), gewaehlt);
    EXPECT_EQ(w.TextAus, QStringLiteral("Zuführung Rücklagen"));
}

TEST_F(AssistentFensterTest, TheWithdrawalHidesTheInfoBoxAndEqualAmountsShowTooMuchInRed)
{
    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    vorauszahlungen(1500, 1500);
    TRLBuchenDlg dlg(db());
    Ruecklagenbuchungswerte w = normal();
    QString rest, restText, farbe, rlb, wdatum, buch1;
    bool infoNachEntnahme = true;
    int beleg = 0;
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            restText = control<QLabel>(d, QStringLiteral("RestTextLabel"))->text();
            rest = control<QLabel>(d, QStringLiteral("RestLabel"))->text();
            farbe = control<QLabel>(d, QStringLiteral("RestLabel"))->styleSheet();
            // The only stock account is taken at once.
            rlb = control<QLabel>(d, QStringLiteral("RLBKontoLabel"))->text();
            // The voucher number does not go below 1.
            auto* belegNr = control<QSpinBox>(d, QStringLiteral("BelegNrEdit"));
            belegNr->setValue(1);
            belegNr->stepDown();
            beleg = belegNr->value();
            // A value date set with "&W" stays when the posting date changes.
            dlg.wertdatumFrage = [](const QDate&, const QDate&) { return std::optional<QDate>(QDate(2010, 12, 31)); };
            control<QPushButton>(d, QStringLiteral("WertDatumBitBtn"))->click();
            control<QDateEdit>(d, QStringLiteral("DatumDateTimePicker"))->setDate(QDate(2011, 1, 3));
            wdatum = control<QLabel>(d, QStringLiteral("WDatumLabel"))->text();
            control<QRadioButton>(d, QStringLiteral("EntnRButton"))->click();
            infoNachEntnahme = control<QGroupBox>(d, QStringLiteral("InfoGroupBox"))->isVisible();
            buch1 = control<QCheckBox>(d, QStringLiteral("Buch1CBox"))->text();
            QApplication::processEvents();
            bild(d, QStringLiteral("TRLBuchenDlg_Entnahme"));
        });
    };
    EXPECT_FALSE(dlg.ruecklagenBuchen(w));
    EXPECT_EQ(restText, QStringLiteral("Zuviel zugeführt:"));
    EXPECT_EQ(rest, QStringLiteral("0,00 EUR"));
    EXPECT_TRUE(farbe.contains(QStringLiteral("red")));
    EXPECT_EQ(rlb, QStringLiteral("501  Festgeld"));
    EXPECT_EQ(beleg, 1);
    EXPECT_EQ(wdatum, QStringLiteral("W-Datum = 31.12.2010"));
    EXPECT_FALSE(infoNachEntnahme);
    EXPECT_EQ(buch1, QStringLiteral("Dem Rücklagekonto entnehmen"));
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where KHABEN = 1800 or KSOLL = 1800")), 2); // only the fixture's
}

TEST_F(AssistentFensterTest, AStockAccountOfTheSecondPositionChosenInTheBookingDialogLoadsThatPosition)
{
    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    bestandskonto(pos2, 503, QStringLiteral("Dachkonto"));
    TRLBuchenDlg dlg(db());
    Ruecklagenbuchungswerte w = normal();
    w.Konto = 503;
    w.Klasse = 22;
    w.Buchung1 = false;
    QString position, rlb, konto2;
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            position = control<QComboBox>(d, QStringLiteral("RCBox"))->currentText();
            rlb = control<QLabel>(d, QStringLiteral("RLBKontoLabel"))->text();
            konto2 = control<QLabel>(d, QStringLiteral("KontoBox2Konto"))->text();
        });
    };
    dlg.ruecklagenBuchen(w);
    EXPECT_EQ(position, QStringLiteral("Dach"));
    EXPECT_EQ(rlb, QStringLiteral("503 Dachkonto "));
    EXPECT_TRUE(konto2.endsWith(QStringLiteral("Rücklage Dach"))) << konto2.toStdString();
}

TEST_F(AssistentFensterTest, OnlineTheTransferIsTheStatementLineAndCannotBeSwitchedOff)
{
    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    const int nr = value(QStringLiteral("select NR from RUECKBKT where KNR = 501")).toInt();
    TRLBuchenDlg dlg(db());
    Ruecklagenbuchungswerte w = normal();
    w.Online = true;
    w.Zufuehrung = true; // a debit line
    w.Bestandskonto = nr;
    w.Betrag = 250;
    w.Text = QStringLiteral("Umbuchung Festgeld");
    bool buch1 = true, entnahmeFrei = true, kSichtbar = true;
    QString position;
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            buch1 = control<QCheckBox>(d, QStringLiteral("Buch1CBox"))->isChecked();
            entnahmeFrei = control<QRadioButton>(d, QStringLiteral("EntnRButton"))->isEnabled();
            kSichtbar = control<QPushButton>(d, QStringLiteral("KtoAuswBitBtn"))->isVisible();
            position = control<QComboBox>(d, QStringLiteral("RCBox"))->currentText();
            control<QCheckBox>(d, QStringLiteral("Buch2CBox"))->click();
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
            EXPECT_TRUE(messages.contains(QStringLiteral("Bitte \"Vom Girokonto (B-Konto) auf Festgeldkonto/Sparbuch "
                                                         "(Rücklagen-Bestandskonto RLB-Konto) übertragen\" anklicken.")));
            control<QCheckBox>(d, QStringLiteral("Buch2CBox"))->click();
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        });
    };
    ASSERT_TRUE(dlg.ruecklagenBuchen(w));
    EXPECT_FALSE(buch1);
    EXPECT_FALSE(entnahmeFrei);
    EXPECT_FALSE(kSichtbar);
    EXPECT_EQ(position, QStringLiteral("Allgemein"));
    EXPECT_EQ(zeile(QStringLiteral("BNR = ") + QString::number(w.BNR)), QStringLiteral("501/22>1800/20 250.00 -/1 2010-06-01 17"));
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where KSOLL = 30000")), 0);
}

TEST_F(AssistentFensterTest, RegistrationMakesTheAssistantTheBookingDialogsCompanionAndTheBankingHook)
{
    registerReserves(nullptr);
    EXPECT_TRUE(Begleitdialoge::instance().has(QStringLiteral("TRLBuchenDlg")));
    std::unique_ptr<QDialog> d(Begleitdialoge::instance().erzeugen(QStringLiteral("TRLBuchenDlg"), nullptr));
    EXPECT_NE(dynamic_cast<Ruecklagenbuchungseingabe*>(d.get()), nullptr);
    EXPECT_TRUE(ruecklagenAssistentHook().installiert());
    EXPECT_FALSE(HookRegistry::instance().istNochNichtGebaut(QStringLiteral("ruecklagenAssistent")));
    ruecklagenAssistentHook() = nullptr;
    for (const char* n : {"TRLBuchenDlg", "TRueckBKtoDlg"})
        Begleitdialoge::instance().remove(QLatin1String(n));
    for (const char* c : {"Rcklagenkonten1Click", "BestandskontenfrRcklagen1Click"})
        CommandRegistry::instance().remove(QLatin1String(c));
    WindowRegistry::instance().remove(QStringLiteral("TRueckBKtoDlg"));
}


// A statement line that pays a repair from the reserve: the withdrawal and the
// invoice on its cost account, proposed among the maintenance accounts.
TEST_F(AssistentFensterTest, OnlineARepairPaidFromTheReserveWithdrawsAndBooksTheInvoiceOnItsCostAccount)
{
    konto(kHaus, 4600, QStringLiteral("Verwaltervergütung"), 1);
    konto(kHaus, 4610, QStringLiteral("Instandhaltung Gemeinschaftseigentum"), 1);
    TRLBuchenDlg dlg(db());
    Ruecklagenbuchungswerte w = normal();
    w.Online = true;
    w.Ausgabe = true;
    w.Zufuehrung = false;
    w.Konto = 30100;
    w.Betrag = 2000;
    w.Text = QStringLiteral("Dachreparatur");
    bool entnahme = false, zufuehrungFrei = true, buch1 = false;
    QString titel, kosten, buch2;
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            entnahme = control<QRadioButton>(d, QStringLiteral("EntnRButton"))->isChecked();
            zufuehrungFrei = control<QRadioButton>(d, QStringLiteral("ZufRButton"))->isEnabled();
            buch1 = control<QCheckBox>(d, QStringLiteral("Buch1CBox"))->isChecked();
            buch2 = control<QCheckBox>(d, QStringLiteral("Buch2CBox"))->text();
            titel = control<QLabel>(d, QStringLiteral("RLBLabel"))->text();
            kosten = control<QLabel>(d, QStringLiteral("RLBKontoLabel"))->text();
            bild(d, QStringLiteral("TRLBuchenDlg_Ausgabe_aus_Ruecklage"));
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        });
    };
    ASSERT_TRUE(dlg.ruecklagenBuchen(w)) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(entnahme);
    EXPECT_FALSE(zufuehrungFrei);
    EXPECT_TRUE(buch1);
    EXPECT_EQ(buch2, QStringLiteral("Rechnung vom Girokonto (B-Konto) auf das Kostenkonto buchen"));
    EXPECT_EQ(titel, QStringLiteral("Kostenkonto:"));
    EXPECT_TRUE(kosten.startsWith(QStringLiteral("4610"))) << kosten.toStdString();
    EXPECT_EQ(zeile(QStringLiteral("KSOLL = 840 and KHABEN = 30100")), QStringLiteral("840/27>30100/19 2000.00 -/- 2010-06-01 17"));
    EXPECT_EQ(zeile(QStringLiteral("BNR = ") + QString::number(w.BNR)), QStringLiteral("4610/1>1800/20 2000.00 -/1 2010-06-01 17"));
    EXPECT_EQ(w.RlbKnr, 4610);
}

}
}
