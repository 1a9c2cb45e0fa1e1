/*
 * Drives the online-banking window against a test database: each test inserts statement lines into
 * BAUSZUG940, opens the window on bank 11, and then books or follows up lines and reads the tables
 * back by SQL. Lines go in before the window is shown, because the list is read at that point.
 * Modal dialogs are answered by zero-delay timers that must be queued before the call that opens
 * the dialog. The booking dialog, booking values, settings and variables are process-wide state,
 * so the fixture sets them before each test and clears or restores them afterwards.
 */
#include "accounting/Buchungsroutinen.h"
#include "accounting/OffenePosten.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/Ruecklagenbuchungseingabe.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/Banksperren.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Voreinstellungen.h"
#include "receivables/OnlineBanking.h"
#include "receivables/Umsatzbuchung.h"
#include "receivables/Zuordnung.h"
#include "receivables/tests/SuchlaufFixture.h"
#include "receivables/ui/OnlineBuchungsmodus.h"
#include "receivables/ui/TBASollEinzDlg.h"
#include "receivables/ui/TFragUEZSplitDlg.h"
#include "receivables/ui/TOnlBONRKNRZuDlg.h"
#include "receivables/ui/TOnlineBDlg.h"
#include "receivables/tests/Bankfenster.h"
#include "receivables/ui/TRueckLastDlg.h"
#include "receivables/ui/Zahlungsdialoge.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace domv::test {

namespace {

// The online-banking window on bank 11 with the booking dialog of the banking command.
class UmsatzbuchungFenster : public SuchlaufTest {
protected:
    std::unique_ptr<TOnlineBDlg> dlg;
    // The settings as they were before SetUp changed them; a full copy, so TearDown can put every
    // value back at once.
    Voreinstellungen alt;

    void SetUp() override
    {
        SuchlaufTest::SetUp();
        ob.reset();
        alt = voreinstellungen();
        voreinstellungen().BuchAutoBel = true;
        // Starts from empty booking values, since whatever an earlier test left in this shared
        // object would leak into the bookings here.
        buchungswerte() = Buchungswerte{};
        buchungswerte().OnlineModus = true;
        Vars->AktVerwNr = 1;
        Vars->AktONR = 1;
        Vars->BasisPfad = userDir.path() + u'/';
        IniFile ini(TVars::DomvIniFileName());
        // Writes the fixture's folder to the ini file before a window exists, so that a window
        // made later finds it there.
        ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("Verzeichnis"), ordner.path());
        // The global booking dialog belongs to the fixture during a test. A test that registers
        // further dialogs deletes it and makes a new one, and TearDown deletes whichever is
        // current.
        BuchenDlg = new TBuchenDlg(*dm, *dm2);
        BuchenDlg->Z.BelegNrHausNr = -1;
    }
    // Takes things down in reverse order: the window first, while the booking dialog still exists,
    // then that dialog, then the registered payment dialogs and the shared values. The base
    // fixture was set up first and so goes last.
    void TearDown() override
    {
        test::bankfensterSchliessen(dlg);
        delete BuchenDlg;
        BuchenDlg = nullptr;
        if (m_zahlungsdialoge)
            test::zahlungsdialogeEntfernen();
        buchungswerte() = Buchungswerte{};
        voreinstellungen() = alt;
        SuchlaufTest::TearDown();
    }
    // Inserts one unbooked line of bank 11, dated 3 June 2024, with the purpose "Zweck" plus its
    // number. BETRAGOPC starts equal to the amount. Tests use extra to give a default column
    // another value, such as a null KNR or a different GVC, or to fill columns not named here,
    // such as OPBNR.
    void umsatz(int nr, int status, double betrag, const QString& sh, int onr, int knr, const SqlParams& extra = {})
    {
        einfuegen(QStringLiteral("BAUSZUG940"),
                  mit({{QStringLiteral("NR"), nr}, {QStringLiteral("STATUS"), status}, {QStringLiteral("DATUM"), QDate(2024, 6, 3)},
                       {QStringLiteral("BETRAG"), betrag}, {QStringLiteral("SH"), sh}, {QStringLiteral("GVC"), 51},
                       {QStringLiteral("VZWECK1"), QStringLiteral("Zweck %1").arg(nr)}, {QStringLiteral("NAMEKUNDE"), QStringLiteral("Zahler")},
                       {QStringLiteral("UMSINFO"), QStringLiteral("GUTSCHRIFT")}, {QStringLiteral("GEBUCHT"), QStringLiteral("N")},
                       {QStringLiteral("BKONTOC"), 11}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr},
                       {QStringLiteral("BETRAGOPC"), betrag}},
                      extra));
    }
    // Opens the window on the lines that are in the table now. Rows changed later by plain SQL
    // show up in the list after a refresh() of the dataset.
    void zeigen()
    {
        dlg = test::bankfensterZeigen(db(), *DM_2);
    }
    // The payment dialogs of the receivables as the program registers them, and a
    // booking dialog made with them; TearDown removes them again.
    void zahlungsdialoge()
    {
        registerZahlungsdialoge();
        m_zahlungsdialoge = true;
        delete BuchenDlg;
        BuchenDlg = new TBuchenDlg(*dm, *dm2);
    }
    // Set by zahlungsdialoge(), so that TearDown takes out the payment dialogs just in the tests
    // that registered them.
    bool m_zahlungsdialoge = false;
    // The dataset behind the upper list. Its cursor decides which line ZeileBuchen and
    // UmsatzBuchen work on.
    Dataset& oben() { return DM_2->MT940IBDataSet; }
    // Reads a column from the table itself and not from the list, so a check sees what was
    // written. The column name is pasted into the SQL text and must be a plain column name; a null
    // comes back as an empty string.
    QString spalte(int nr, const char* col)
    {
        return value(QStringLiteral("select %1 from BAUSZUG940 where NR = :N").arg(QLatin1String(col)), {{QStringLiteral("N"), nr}}).toString();
    }
    // Moves the list's cursor to the line and returns false if the list does not hold it. Tests
    // assert the result, as a booking would otherwise run on whatever line the cursor stands on.
    bool aufZeile(int nr) { return oben().locate(QStringLiteral("NR"), nr); }
};

TEST_F(UmsatzbuchungFenster, BatchBooksGreenLinesOfItsStatusesOnlyAndGoesOnAfterARefusal)
{
    umsatz(1, 1, 500.0, QStringLiteral("H"), 1, 100100);
    umsatz(2, 4, 50.0, QStringLiteral("H"), 1, 1000);
    umsatz(3, 7, 10.0, QStringLiteral("H"), 1, 100300);
    umsatz(4, 111, 20.0, QStringLiteral("H"), 1, 100100);
    umsatz(5, 8, 120.0, QStringLiteral("S"), 1, 4000);
    umsatz(6, 1, 70.0, QStringLiteral("H"), 1, 100200); // Schulz owes nothing: refused
    zeigen();
    dlg->StapBuBitBtnClick();
    QStringList gebucht;
    for (int nr = 1; nr <= 6; ++nr)
        gebucht << spalte(nr, "GEBUCHT");
    EXPECT_EQ(gebucht, (QStringList{"J", "N", "N", "N", "J", "N"}));
    EXPECT_TRUE(messages.contains(Umsatzbuchung::kMsgOPGebucht(QStringLiteral("Zweck 6")))) << messages.texts().join(u'|').toStdString();
    // The total nets credits against debits: 500 in less 120 out gives 380, for two lines.
    EXPECT_EQ(messages.texts().last(), Umsatzbuchung::stapelMeldung(2, 380.0, QStringLiteral("€")));
    // The same message written out. Comparing with stapelMeldung alone would still pass if the
    // wording or the number format in it changed.
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Es wurden insgesamt\r\r2 Umsätze ( 380,00 €)\r\rim Stapel gebucht."));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), opMaier}}).toDouble(), 0.0);
    // The debit line is posted from account 4000 to 1811, the account on the bank's side of these
    // bookings.
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 4000 and KHABEN = 1811 and BETRAG = 120")).toInt(), 1);
    // The stored text is the payer's name followed by the purpose.
    EXPECT_EQ(spalte(5, "TEXT"), QStringLiteral("Zahler Zweck 5"));
    EXPECT_EQ(spalte(1, "GKTOAKT"), QStringLiteral("11"));
    EXPECT_FALSE(spalte(1, "BNR").isEmpty());
    // the lower list holds the two booked lines
    EXPECT_EQ(DM_2->OnlAktBuchIBDataSet.recordCount(), 2);
    // the bank's balance as the bookings left it
    ASSERT_NE(dlg->banking().bank(11), nullptr);
    EXPECT_DOUBLE_EQ(dlg->banking().bank(11)->kstand, value(QStringLiteral("select KSTAND from BANKEN where NR = 11")).toDouble());
}

// The booking asks for its line at every step; what it gets is the line as it
// stands, also after a write, in the edit buffer, and after the list was read again.
TEST_F(UmsatzbuchungFenster, TheLineInHandFollowsItsChangesAndTheList)
{
    // Two lines that differ in number and status, so that mixing them up shows in the checks
    // below.
    umsatz(1, 1, 500.0, QStringLiteral("H"), 1, 100100);
    umsatz(2, 8, 120.0, QStringLiteral("S"), 1, 4000);
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    OnlineBuchungsmodus& modus = dlg->buchungsmodus();
    EXPECT_EQ(modus.zeile().NR, 1);
    oben().werteSchreiben({{QStringLiteral("TEXT"), QStringLiteral("Geschrieben")}});
    EXPECT_EQ(modus.zeile().TEXT.trimmed(), QStringLiteral("Geschrieben"));
    // Changes the line without posting it: the new text exists in the edit buffer alone, and the
    // booking must still see it.
    oben().edit();
    oben().setValue(QStringLiteral("TEXT"), QStringLiteral("Im Puffer"));
    EXPECT_EQ(modus.zeile().TEXT.trimmed(), QStringLiteral("Im Puffer"));
    // Dropping the buffer must bring back the text written before, not leave the unposted one in
    // hand.
    oben().cancel();
    EXPECT_EQ(modus.zeile().TEXT.trimmed(), QStringLiteral("Geschrieben"));
    // line 1 booked elsewhere: the list read again holds line 2 where line 1 was
    db().execute(QStringLiteral("update BAUSZUG940 set GEBUCHT = 'J' where NR = 1"));
    const int reihe = oben().currentRow();
    oben().refresh();
    ASSERT_EQ(oben().currentRow(), reihe);
    EXPECT_EQ(modus.zeile().NR, 2);
    EXPECT_EQ(modus.zeile().STATUS, 8);
}

TEST_F(UmsatzbuchungFenster, ACashPayoutInTheBatchGoesToTheRememberedCashAccount)
{
    // Makes bank 30 a cash box on account 1001 and stores it as the cash account of bank 11, where
    // the batch looks it up. The line itself has no account, as its KNR is null.
    bank(30, 1, 1001, 1, QStringLiteral("Kasse"));
    db().execute(QStringLiteral("update BANKEN set ONLKASSE = 30 where NR = 11"));
    umsatz(1, 5, 200.0, QStringLiteral("S"), 1, 0, {{QStringLiteral("KNR"), QVariant()}, {QStringLiteral("VZWECK1"), QStringLiteral("Bargeld")},
                                                    {QStringLiteral("UMSINFO"), QStringLiteral("083 Auszahlung")}});
    zeigen();
    dlg->StapBuBitBtnClick();
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J")) << messages.texts().join(u'|').toStdString();
    // the kind of turnover: the transaction text from its fifth character on
    EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("GVCLabel"))->text(), QStringLiteral("Auszahlung"));
    // The payout goes from the bank's account 1811 to the cash box's 1001.
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 1001 and KHABEN = 1811 and BETRAG = 200")).toInt(), 1);
    // A debit counts as negative, so a batch with this one line reports -200.
    EXPECT_EQ(messages.texts().last(), Umsatzbuchung::stapelMeldung(1, -200.0, QStringLiteral("€")));
}

TEST_F(UmsatzbuchungFenster, SeveralCollectiveTransfersOfTheAmountAreChosenInTheAssignmentDialog)
{
    // A creditor's open item and a collective transfer, number 77, that pays it. The statement
    // line below has the same amount but no OPBNR, so the transfer has to be picked in the dialog.
    const int r = offenerPosten(1, 4000, 70010, 1234.55);
    einfuegen(QStringLiteral("UEBDTA"), {{QStringLiteral("NR"), 2}, {QStringLiteral("GKONTO"), 11}, {QStringLiteral("BETRAG"), 1234.55},
                                         {QStringLiteral("LBNR"), 77}, {QStringLiteral("ART"), 1}, {QStringLiteral("OP"), r},
                                         {QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 70010}});
    umsatz(1, 333, 1234.55, QStringLiteral("S"), 0, 0);
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    // Stays -1 if the timer never meets the dialog, which the check on the page then reports.
    int seite = -1;
    // ZeileBuchen blocks in the dialog's own event loop, so the answer is queued first and runs
    // inside that loop. An ASSERT in the lambda leaves the lambda and not the test, which is why
    // results are carried out in local variables and checked after the call.
    QTimer::singleShot(0, [&] {
        auto* z = qobject_cast<TOnlBONRKNRZuDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(z);
        seite = z->seite();
        control<QPushButton>(*z, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(dlg->ZeileBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(seite, int(TOnlBONRKNRZuDlg::MehrereSUEB));
    // The transfer picked in the dialog is now noted on the line.
    EXPECT_EQ(spalte(1, "OPBNR"), QStringLiteral("77"));
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), r}}).toDouble(), 0.0);
    // Once the transfer is paid its rows are gone, so it cannot be offered for another line.
    EXPECT_EQ(value(QStringLiteral("select count(*) from UEBDTA where LBNR = 77")).toInt(), 0);
}

// The line refers to an item with SEVKNR set and nothing left open, and its own tenant owes
// nothing either. Instead of a normal payment, the posting goes through the sevSollstellungBuchen
// hook, and the line's text gets the "[SEV]" mark.
TEST_F(UmsatzbuchungFenster, ALineWhoseItemIsASpecialPropertyPostingIsMarkedWithTheCollectorsText)
{
    const int sev = offenerPosten(1, 4000, 70010, 70.0);
    db().execute(QStringLiteral("update BUCHUNG set SEVKNR = 1, OPBETRAG = 0 where BNR = :B"), {{QStringLiteral("B"), sev}});
    umsatz(1, 1, 70.0, QStringLiteral("H"), 1, 100200, {{QStringLiteral("OPBNR"), sev}}); // Schulz owes nothing
    zeigen();
    int sammler = -1;
    QDate datum;
    // Replaces the hook so that nothing is posted; it records the item and the date and reports
    // success, which lets the line be marked.
    dlg->buchungsmodus().sevSollstellungBuchen = [&](int lbnr, int, const QDate& d) {
        sammler = lbnr;
        datum = d;
        return true;
    };
    ASSERT_TRUE(aufZeile(1));
    EXPECT_TRUE(dlg->ZeileBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(sammler, sev);
    EXPECT_TRUE(datum.isValid()) << "the collector is posted with the line's date";
    // The mark stands in front of the purpose alone; the payer's name is not part of this text.
    EXPECT_EQ(spalte(1, "TEXT"), QStringLiteral("[SEV] Zweck 1"));
    EXPECT_EQ(spalte(1, "KNRSTR"), QString()); // no single counter account
}

// A returned debit does not go to the booking dialog but to one of its own, filled from the line.
// The test looks at those values and then cancels, so the line has to stay unbooked.
TEST_F(UmsatzbuchungFenster, AReturnedDebitLineOpensItsDialogOnTheLine)
{
    umsatz(1, 223, 500.0, QStringLiteral("S"), 1, 100100, {{QStringLiteral("GVC"), 109}, {QStringLiteral("KNRSTR"), QStringLiteral("B.001.00")},
                                                          {QStringLiteral("KBEZ"), QStringLiteral("Mieter Maier")}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<TRueckLastDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(r);
        gezeigt = true;
        EXPECT_EQ(r->werte().KNR, 100100);
        // The account text joins KNRSTR and KBEZ of the line with a space.
        EXPECT_EQ(r->werte().KontoText, QStringLiteral("B.001.00 Mieter Maier"));
        EXPECT_DOUBLE_EQ(r->werte().OnlineBetrag, 500.0);
        EXPECT_DOUBLE_EQ(r->werte().Gebuehr, 3.0);
        EXPECT_EQ(r->werte().BankNr, 11);
        r->reject();
    });
    // Cancelling the dialog makes ZeileBuchen return false.
    EXPECT_FALSE(dlg->ZeileBuchen(false));
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("N"));
}

TEST_F(UmsatzbuchungFenster, ADatabaseErrorUndoesTheLineBeingBookedAndKeepsThoseBefore)
{
    // Makes the insert of one particular posting fail inside the database. Firebird carries out
    // such definitions at commit, so the exception is committed before the trigger that names it,
    // and the trigger before the first booking.
    db().execute(QStringLiteral("CREATE EXCEPTION E_UMSATZTEST 'Testfehler'"));
    db().commit();
    db().execute(QStringLiteral("CREATE TRIGGER T_UMSATZTEST FOR BUCHUNG BEFORE INSERT AS BEGIN "
                                "IF (NEW.TEXT CONTAINING 'Kaputt') THEN EXCEPTION E_UMSATZTEST; END"));
    db().commit();
    umsatz(1, 8, 120.0, QStringLiteral("S"), 1, 4000);
    // The purpose ends up in the posting's text, and the word in it sets off the trigger for this
    // line alone.
    umsatz(2, 8, 80.0, QStringLiteral("S"), 1, 4000, {{QStringLiteral("VZWECK1"), QStringLiteral("Kaputt")}});
    umsatz(3, 8, 30.0, QStringLiteral("S"), 1, 4000);
    zeigen();
    EXPECT_ANY_THROW(dlg->StapBuBitBtnClick());
    // The batch suspends the grid's display while it runs and has to switch it on again when it
    // ends with an exception too.
    EXPECT_FALSE(oben().anzeigeAusgesetzt()) << "the grid follows the cursor again";
    db().rollbackRetaining(); // what the error box leaves behind: nothing open
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J"));
    EXPECT_EQ(spalte(2, "GEBUCHT"), QStringLiteral("N"));
    EXPECT_EQ(spalte(3, "GEBUCHT"), QStringLiteral("N"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 4000 and KHABEN = 1811")).toInt(), 1);
}

// Another workstation batch-books the same statement: while it holds the bank
// this batch books nothing; a line it is booking right now gives the
// record-in-use text; a line it booked since this list was read is refused by
// name. No item is paid twice and no engine text reaches the user.
TEST_F(UmsatzbuchungFenster, TwoWorkstationsBatchBookingOneStatementPayEachItemOnce)
{
    umsatz(1, 1, 500.0, QStringLiteral("H"), 1, 100100);
    umsatz(2, 8, 120.0, QStringLiteral("S"), 1, 4000);
    zeigen();
    auto* stapel = control<QPushButton>(*dlg, QStringLiteral("StapelBtn"));
    // A second connection to the same database file plays the other workstation, with its own
    // transaction and locks.
    Database andere;
    andere.open(db().path());
    // Counts the payments posted against the tenant's item: they carry its number in OPNR and have
    // no open amount of their own.
    auto zahlungen = [&] {
        return value(QStringLiteral("select count(*) from BUCHUNG where OPNR = :B and OPBETRAG is null"),
                     {{QStringLiteral("B"), opMaier}})
            .toInt();
    };
    auto offen = [&] {
        return value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), opMaier}}).toDouble();
    };

    // 1. The other workstation's batch holds bank 11.
    {
        // The lock belongs to this block; the parts after it run without one.
        Banksperren sperre(andere);
        ASSERT_EQ(sperre.sperren({11}), Banksperren::Ergebnis::Gesperrt);
        // Clears the recorded messages before each attempt, so that a text from an earlier one
        // cannot satisfy the check.
        messages.messages.clear();
        stapel->click();
        EXPECT_TRUE(messages.contains(OnlineBanking::kMsgGesperrt)) << messages.texts().join(u'|').toStdString();
        // A single line as well.
        ASSERT_TRUE(aufZeile(1));
        messages.messages.clear();
        control<QPushButton>(*dlg, QStringLiteral("BuchenBtn"))->click();
        // Exactly one message: the single booking stops at the lock and asks or reports nothing
        // more.
        EXPECT_EQ(messages.texts(), QStringList{OnlineBanking::kMsgGesperrt});
        EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("N"));
        EXPECT_EQ(spalte(2, "GEBUCHT"), QStringLiteral("N"));
        EXPECT_DOUBLE_EQ(offen(), 500.0);
    }
    // 2. No lock (a row left behind does not count), but it is booking line 1 right now.
    andere.execute(QStringLiteral("update BAUSZUG940 set GEBUCHT = GEBUCHT where NR = 1"));
    messages.messages.clear();
    stapel->click();
    EXPECT_TRUE(messages.contains(kMsgDatensatzGesperrt)) << messages.texts().join(u'|').toStdString();
    db().rollbackRetaining();
    // The item was neither paid nor lowered, although the batch had begun with the line.
    EXPECT_EQ(zahlungen(), 0);
    EXPECT_DOUBLE_EQ(offen(), 500.0);
    andere.rollbackRetaining();
    // 3. It booked line 1 and paid the item since this window read its list.
    ASSERT_TRUE(aufZeile(1));
    // Read while the list still shows the line as unbooked, because the refusal text is built from
    // the line's data.
    const Umsatz zeile1 = Umsatz::lesen(oben(), oben().currentRow());
    andere.execute(QStringLiteral("update BUCHUNG set OPBETRAG = 0 where BNR = :B"), {{QStringLiteral("B"), opMaier}});
    andere.execute(QStringLiteral("update BAUSZUG940 set GEBUCHT = 'J' where NR = 1"));
    andere.commit();
    messages.messages.clear();
    stapel->click();
    db().rollbackRetaining();
    EXPECT_TRUE(messages.contains(Umsatzbuchung::bereitsGebuchtText(zeile1))) << messages.texts().join(u'|').toStdString();
    // The other side set the open amount directly and posted no payment, so any payment found here
    // would have come from this batch.
    EXPECT_EQ(zahlungen(), 0);
    EXPECT_DOUBLE_EQ(offen(), 0.0);
    // The messages of the last attempt must not contain wording of the database engine, in
    // whatever case it is written.
    for (const QString& t : messages.texts())
        for (const char* roh : {"deadlock", "lock conflict", "update conflicts", "concurrent"})
            EXPECT_FALSE(t.contains(QLatin1String(roh), Qt::CaseInsensitive)) << t.toStdString();
    andere.close();
}

TEST_F(UmsatzbuchungFenster, FollowUpLowersTheOtherLinesOpenTotal)
{
    umsatz(1, 1, 500.0, QStringLiteral("H"), 1, 100100);
    umsatz(2, 1, 500.0, QStringLiteral("H"), 1, 100100);
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    ASSERT_TRUE(dlg->ZeileBuchen(true));
    EXPECT_EQ(spalte(2, "STATUS"), QStringLiteral("111"));
    EXPECT_TRUE(value(QStringLiteral("select BETRAGOPC from BAUSZUG940 where NR = 2")).isNull());
}

// The follow-up keeps its rows by account between bookings: a line given the
// item's account since, or taken from it, counts as it stands now.
TEST_F(UmsatzbuchungFenster, FollowUpSeesLinesAssignedSinceTheLastOne)
{
    umsatz(1, 1, 100.0, QStringLiteral("H"), 1, 100100);
    umsatz(2, 1, 500.0, QStringLiteral("H"), 1, 100100);
    umsatz(3, 8888, 300.0, QStringLiteral("H"), 0, 0);
    zeigen();
    // One object for all three calls: the rows it keeps by account from one call to the next are
    // what is tested, and a new object would file them afresh.
    Umsatzbuchung regeln(db(), *Vars);
    // The booked line is put together by hand, so the amounts can be chosen freely. Each follow-up
    // gives the other lines of account 100100 its BETRAGOPC less its BETRAG.
    Umsatz g;
    g.NR = 1;
    g.STATUS = 1;
    g.ONR = 1;
    g.KNR = 100100;
    g.SH = QStringLiteral("H");
    g.BETRAG = 100.0;
    g.BETRAGOPC = 500.0;
    regeln.UmsaetzeNachfuehren(oben(), g);
    EXPECT_EQ(value(QStringLiteral("select BETRAGOPC from BAUSZUG940 where NR = 2")).toDouble(), 400.0);
    // Assigns a line through the dataset, as the window would, so the list is aware of the change.
    // Plain SQL would change the table behind its back.
    auto zuordnen = [&](int nr, int onr, int knr) {
        ASSERT_TRUE(aufZeile(nr));
        oben().edit();
        oben().setValue(QStringLiteral("ONR"), onr);
        oben().setValue(QStringLiteral("KNR"), knr);
        oben().post();
    };
    zuordnen(3, 1, 100100);
    zuordnen(2, 1, 100200);
    g.BETRAGOPC = 450.0;
    regeln.UmsaetzeNachfuehren(oben(), g);
    EXPECT_EQ(value(QStringLiteral("select BETRAGOPC from BAUSZUG940 where NR = 3")).toDouble(), 350.0);
    EXPECT_EQ(value(QStringLiteral("select BETRAGOPC from BAUSZUG940 where NR = 2")).toDouble(), 400.0);
    // a list read again is filed again
    db().execute(QStringLiteral("update BAUSZUG940 set KNR = 100100 where NR = 2"));
    oben().refresh();
    g.BETRAGOPC = 300.0;
    regeln.UmsaetzeNachfuehren(oben(), g);
    // Both lines are on the account again and get 300 - 100 = 200.
    for (int nr : {2, 3})
        EXPECT_EQ(value(QStringLiteral("select BETRAGOPC from BAUSZUG940 where NR = :N"), {{QStringLiteral("N"), nr}}).toDouble(), 200.0) << nr;
}

TEST_F(UmsatzbuchungFenster, ACollectiveDebitLineInTheBatchPaysItsMembers)
{
    // Together with the tenant's 500 this item makes up the 900 of the line. Both items are put
    // under collective 88.
    const int zweiter = offenerPosten(1, 100200, 60000, 400.0);
    db().execute(QStringLiteral("update BUCHUNG set LBNR = 88 where BNR in (:A, :B)"), {{QStringLiteral("A"), opMaier}, {QStringLiteral("B"), zweiter}});
    // With status 2 the OPBNR holds the number of the collective and not that of a single item.
    umsatz(1, 2, 900.0, QStringLiteral("H"), 0, 0, {{QStringLiteral("OPBNR"), 88}});
    zeigen();
    dlg->StapBuBitBtnClick();
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J")) << messages.texts().join(u'|').toStdString();
    // The collective and its members are kept in separate tables, and the payment has to settle
    // both.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = 88")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(OPBETRAG) from BUCHUNG where BNR in (:A, :B)"),
                           {{QStringLiteral("A"), opMaier}, {QStringLiteral("B"), zweiter}})
                         .toDouble(),
                     0.0);
}

TEST_F(UmsatzbuchungFenster, FollowUpOfACollectiveDebitGivesTheOthersTheOneLeft)
{
    // A second collective of the same amount, so that one is still open when 88 is paid.
    einfuegen(QStringLiteral("SLEVBUCH"), {{QStringLiteral("LBNR"), 89}, {QStringLiteral("BANKNR"), 11}, {QStringLiteral("BETRAG"), 900.0},
                                           {QStringLiteral("OPBETRAG"), 900.0}, {QStringLiteral("ONR"), 1}});
    umsatz(1, 2, 900.0, QStringLiteral("H"), 0, 0, {{QStringLiteral("OPBNR"), 88}});
    umsatz(2, 222, 900.0, QStringLiteral("H"), 0, 0);
    umsatz(3, 2, 900.0, QStringLiteral("H"), 0, 0, {{QStringLiteral("OPBNR"), 88}});
    zeigen();
    // collective 88 is paid by line 1
    db().execute(QStringLiteral("update SLEVBUCH set OPBETRAG = 0 where LBNR = 88"));
    ASSERT_TRUE(aufZeile(1));
    // The rules are called directly, without booking in the window; the payment of the collective
    // is put into the table by hand.
    Umsatzbuchung regeln(db(), *Vars);
    regeln.UmsaetzeNachfuehren(oben(), Umsatz::lesen(oben(), oben().currentRow()));
    for (int nr : {2, 3}) {
        EXPECT_EQ(spalte(nr, "STATUS"), QStringLiteral("2")) << nr;
        EXPECT_EQ(spalte(nr, "OPBNR"), QStringLiteral("89")) << nr;
    }
    // none left after a status-2 booking: 2222
    db().execute(QStringLiteral("update SLEVBUCH set OPBETRAG = 0 where LBNR = 89"));
    // The same line followed up again, now with no open collective of that amount.
    regeln.UmsaetzeNachfuehren(oben(), Umsatz::lesen(oben(), oben().currentRow()));
    EXPECT_EQ(spalte(2, "STATUS"), QStringLiteral("2222"));
    EXPECT_EQ(spalte(3, "STATUS"), QStringLiteral("2222"));
}

TEST_F(UmsatzbuchungFenster, ACollectiveTransferLineGetsTheRunningVoucherLessOne)
{
    // A collective transfer with a single member, so one voucher number is used up.
    const int r = offenerPosten(1, 4000, 70010, 150.0);
    einfuegen(QStringLiteral("UEBDTA"), {{QStringLiteral("NR"), 30}, {QStringLiteral("GKONTO"), 11}, {QStringLiteral("BETRAG"), 150.0},
                                         {QStringLiteral("LBNR"), 66}, {QStringLiteral("ART"), 1}, {QStringLiteral("OP"), r},
                                         {QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 70010}});
    umsatz(1, 3, 150.0, QStringLiteral("S"), 0, 0, {{QStringLiteral("OPBNR"), 66}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    ASSERT_TRUE(dlg->ZeileBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J"));
    // The counter already points to the next free voucher when the line is written. It stands at
    // 18 and the line gets 17.
    EXPECT_EQ(spalte(1, "BELNR").toInt(), buchungswerte().LfdBelegNr - 1);
    EXPECT_EQ(spalte(1, "BELNR").toInt(), 17);
    // The text names the range from the first to the last voucher; with one member both ends are
    // 17.
    EXPECT_TRUE(spalte(1, "TEXT").endsWith(QStringLiteral(" Bel.Nr. 17-17"))) << spalte(1, "TEXT").toStdString();
}

// A fee line that was assigned by hand is booked, and the question whether to keep its account is
// answered with yes. The account is then stored with the bank, and a later line of the same kind
// is recognised without help.
TEST_F(UmsatzbuchungFenster, AFeeLineAssignedByHandAsksToKeepTheAccount)
{
    umsatz(1, 6666, 5.0, QStringLiteral("S"), 1, 4000, {{QStringLiteral("GVC"), 808}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    // Called for its effect alone; the result is not used. It comes before the flag below is set
    // on the booking dialog.
    dlg->buchungsmodus();
    BuchenDlg->Z.OnlineLernen = true; // as the assignment dialog leaves it
    // The answer is laid out beforehand, as the question comes up in the middle of the booking.
    messages.answers = {mrYes};
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(b);
        control<QPushButton>(*b, QStringLiteral("OKBtn"))->click();
    });
    // UmsatzBuchen is called directly, since the test starts at the point where the assignment is
    // already done.
    ASSERT_TRUE(dlg->UmsatzBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.contains(Umsatzbuchung::kFrageGebuehrenkonto(QStringLiteral("4000"))))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select ONLGEBKNR from BANKEN where NR = 11")).toInt(), 4000);
    EXPECT_EQ(value(QStringLiteral("select ONLGEBONR from BANKEN where NR = 11")).toInt(), 1);
    // Sets the bank again after the booking, so that the check runs on the account just stored. A
    // 5,00 debit with code 808 then comes out as status 6.
    such->bankSetzen(11, -1);
    EXPECT_EQ(such->pruefen(zeile(5.0, QStringLiteral("S"), 808)).status, 6);
}

TEST_F(UmsatzbuchungFenster, AnUnassignedPaymentToACreditorIsAssignedAndPaysTheInvoice)
{
    zahlungsdialoge();
    // The invoice is already in the test data, so its number is looked up.
    const int rechnung = value(QStringLiteral("select BNR from BUCHUNG where KHABEN = 70010")).toInt();
    umsatz(1, 8888, 300.0, QStringLiteral("S"), 1, 0, {{QStringLiteral("KNR"), QVariant()}, {QStringLiteral("BETRAGOPC"), QVariant()}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    bool zugeordnet = false, opSeite = false;
    // Three dialogs follow one another: assignment, booking, payment. Each answer queues the next
    // one before it clicks, because the click leads straight on to the next dialog and the code
    // behind it would run too late.
    QTimer::singleShot(0, [&] {
        auto* z = qobject_cast<TOnlBONRKNRZuDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(z);
        QTest::keyClicks(control<QLineEdit>(*z, QStringLiteral("KtoMaskEdit")), QStringLiteral("70010"));
        zugeordnet = true;
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(b);
            // True if the list offers exactly one item and that item is the invoice.
            opSeite = b->opListe().size() == 1 && b->opListe().first().BNR == rechnung;
            QTimer::singleShot(0, [&] {
                auto* p = qobject_cast<TBASollEinzDlg*>(QApplication::activeModalWidget());
                ASSERT_TRUE(p);
                control<QPushButton>(*p, QStringLiteral("OKBtn"))->click();
            });
            control<QPushButton>(*b, QStringLiteral("StapelBitBtn"))->click();
        });
        control<QPushButton>(*z, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(dlg->ZeileBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(zugeordnet);
    EXPECT_TRUE(opSeite);
    // The assignment has turned 8888 into 111, and the booking keeps that status.
    EXPECT_EQ(spalte(1, "STATUS"), QStringLiteral("111"));
    EXPECT_EQ(spalte(1, "KNR"), QStringLiteral("70010"));
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), rechnung}}).toDouble(), 0.0);
}

TEST_F(UmsatzbuchungFenster, APartPaymentIsBookedAtTheStatementAmount)
{
    zahlungsdialoge();
    // The tenant owes 500 and pays 450.
    umsatz(1, 111, 450.0, QStringLiteral("H"), 1, 100100, {{QStringLiteral("BETRAGOPC"), 500.0}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    QString online;
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(b);
        EXPECT_DOUBLE_EQ(b->Z.OnlineBetrag, 450.0);
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<TBASollEinzDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(p);
            // The label is read before the click, while the payment dialog still exists.
            online = control<QLabel>(*p, QStringLiteral("OnlLabel"))->text();
            control<QPushButton>(*p, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(*b, QStringLiteral("StapelBitBtn"))->click();
    });
    EXPECT_TRUE(dlg->ZeileBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(online, QStringLiteral("Online: 450,00 €"));
    // The amount of the statement line is booked and not that of the item: 500 - 450 leaves 50
    // open.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), opMaier}}).toDouble(), 50.0);
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J"));
}

// The line is assigned to account 4000, which has no open item in play, and the booking is then
// cancelled. Status and account have to go back to what they were, so that the line is offered for
// assignment again.
TEST_F(UmsatzbuchungFenster, AnAssignedLineThatIsNotBookedFallsBackToUnassigned)
{
    umsatz(1, 8888, 45.0, QStringLiteral("S"), 1, 0, {{QStringLiteral("KNR"), QVariant()}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    QTimer::singleShot(0, [&] {
        auto* z = qobject_cast<TOnlBONRKNRZuDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(z);
        QTest::keyClicks(control<QLineEdit>(*z, QStringLiteral("KtoMaskEdit")), QStringLiteral("4000"));
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(b);
            b->reject();
        });
        control<QPushButton>(*z, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_FALSE(dlg->ZeileBuchen(false));
    EXPECT_EQ(spalte(1, "STATUS"), QStringLiteral("8888"));
    // The account is cleared again and does not keep the 4000 typed in the dialog.
    EXPECT_TRUE(spalte(1, "KNR").isEmpty());
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("N"));
}

// The counterpart to the fallback above: the assignment leads to a tenant with open items.
// Cancelling then leaves the line unbooked but assigned, changed from 888 to 111.
TEST_F(UmsatzbuchungFenster, ACandidateLineKeepsItsAssignmentWhenItsPaymentIsCancelled)
{
    umsatz(1, 888, 45.0, QStringLiteral("H"), 1, 0, {{QStringLiteral("KNR"), QVariant()}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    bool opSeite = false;
    QTimer::singleShot(0, [&] {
        auto* z = qobject_cast<TOnlBONRKNRZuDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(z);
        // The account is typed in its short form, which comes out as 100100 on the line.
        QTest::keyClicks(control<QLineEdit>(*z, QStringLiteral("BEKtoMaskEdit")), QStringLiteral("b00100"));
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
            // If some other dialog is up it is closed first, so that its event loop ends and the
            // test can fail instead of waiting for ever.
            if (!b) {
                if (auto* offen = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    offen->reject();
                FAIL() << "no booking dialog";
            }
            opSeite = !b->opListe().isEmpty();
            b->reject();
        });
        control<QPushButton>(*z, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_FALSE(dlg->ZeileBuchen(false));
    EXPECT_TRUE(opSeite);
    // booked against open items: a cancelled payment keeps the assignment
    EXPECT_EQ(spalte(1, "STATUS"), QStringLiteral("111"));
    EXPECT_EQ(spalte(1, "KNR"), QStringLiteral("100100"));
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("N"));
}

// A line with status 9999 has no account to book on, so the dialog opens in the double-entry view
// with the line's text filled in. It is cancelled, as the presets are what matters here.
TEST_F(UmsatzbuchungFenster, StockAccountLineOpensDoubleEntryAndFreePostingShowsTheLine)
{
    umsatz(1, 9999, 75.0, QStringLiteral("S"), 1, 0, {{QStringLiteral("KNR"), QVariant()}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    QString ansicht, text;
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(b);
        ansicht = control<QComboBox>(*b, QStringLiteral("BuchEinfDoppCBox"))->currentText();
        text = control<QComboBox>(*b, QStringLiteral("BTextCBox"))->currentText();
        bild(*b, QStringLiteral("TBuchenDlg_OnlineFreieBuchung"));
        b->reject();
    });
    EXPECT_FALSE(dlg->UmsatzBuchen(false));
    EXPECT_EQ(ansicht, QStringLiteral("Doppelte Buchführung"));
    EXPECT_EQ(text, QStringLiteral("Zahler Zweck 1"));
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("N"));
}

TEST_F(UmsatzbuchungFenster, DoubleClickOnAGreenLineBooksItOnItsOpenItem)
{
    zahlungsdialoge();
    umsatz(1, 1, 500.0, QStringLiteral("H"), 1, 100100);
    umsatz(2, 0, 12.0, QStringLiteral("H"), 1, 100200);
    zeigen();
    // The grid has to be on the visible page, otherwise its cells have no place on the screen that
    // a click could hit.
    control<QStackedWidget>(*dlg, QStringLiteral("Notebook1"))->setCurrentIndex(1); // the booking page
    // Lets the page change and its layout happen before cell positions are asked for.
    QApplication::processEvents();
    auto* oberesGrid = control<QTableView>(*dlg, QStringLiteral("cxGrid1DBBandedTableView1"));
    ASSERT_TRUE(oberesGrid);
    ASSERT_TRUE(aufZeile(1));
    int opZeilen = -1;
    bool zahlungGezeigt = false;
    // Queued before the mouse events, as the double click does not return until the dialogs it
    // opens are closed.
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(b);
        opZeilen = int(b->opListe().size());
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Sollstellungen (OP) buchen"));
        bild(*b, QStringLiteral("TBuchenDlg_OnlineOffenePosten"));
        QTimer::singleShot(0, [&] {
            auto* z = qobject_cast<TBASollEinzDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(z);
            zahlungGezeigt = true;
            control<QPushButton>(*z, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(*b, QStringLiteral("StapelBitBtn"))->click();
    });
    const QModelIndex i = oberesGrid->model()->index(0, 1);
    oberesGrid->scrollTo(i);
    ASSERT_EQ(oberesGrid->model()->rowCount(), 2);
    ASSERT_TRUE(oberesGrid->isVisible());
    ASSERT_TRUE(oberesGrid->visualRect(i).isValid()) << oberesGrid->visualRect(i).width();
    // A plain click first makes the row current; the double click then falls on the same cell.
    QTest::mouseClick(oberesGrid->viewport(), Qt::LeftButton, {}, oberesGrid->visualRect(i).center());
    QTest::mouseDClick(oberesGrid->viewport(), Qt::LeftButton, {}, oberesGrid->visualRect(i).center());
    EXPECT_EQ(opZeilen, 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(zahlungGezeigt);
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J")) << messages.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), opMaier}}).toDouble(), 0.0);
    Dataset& unten = DM_2->OnlAktBuchIBDataSet;
    // The booked line has moved to the lower list, and nothing else is in it.
    ASSERT_EQ(unten.recordCount(), 1);
    EXPECT_EQ(unten.value(0, QStringLiteral("NR")).toInt(), 1);
    // a line not yet searched is searched, not booked
    ASSERT_TRUE(aufZeile(2));
    EXPECT_FALSE(dlg->ZeileBuchen(false));
    EXPECT_TRUE(messages.contains(Umsatzbuchung::kMsgKeinSuchlauf));
    // The search has given the line a status, so the next attempt can go by it.
    EXPECT_NE(spalte(2, "STATUS"), QStringLiteral("0"));
    EXPECT_EQ(spalte(2, "GEBUCHT"), QStringLiteral("N"));
}

// One tenant's statement line matched to his own item of a collective direct debit pays
// that item alone: the other member and the collective stay open, one posting of the
// line's amount, and the window's balance is the bank's balance in the books.
TEST_F(UmsatzbuchungFenster, AStatementLineOfOneMemberOfACollectivePaysThatMemberAlone)
{
    const int zweiter = offenerPosten(1, 100200, 60000, 400.0);
    db().execute(QStringLiteral("update BUCHUNG set LBNR = 88 where BNR in (:A, :B)"), {{QStringLiteral("A"), opMaier}, {QStringLiteral("B"), zweiter}});
    // Status 1 with the item's own number in OPBNR. This is what tells it from a line for the
    // whole collective, which has status 2 and the collective's number.
    umsatz(1, 1, 500.0, QStringLiteral("H"), 1, 100100, {{QStringLiteral("OPBNR"), opMaier}});
    // Balance and number of postings are taken before the booking, so the checks measure what this
    // line alone has added.
    const double vorher = value(QStringLiteral("select KSTAND from BANKEN where NR = 11")).toDouble();
    const int buchungen = value(QStringLiteral("select count(*) from BUCHUNG")).toInt();
    zeigen();
    dlg->StapBuBitBtnClick();
    ASSERT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J")) << messages.texts().join(u'|').toStdString();
    auto opBetrag = [this](int bnr) {
        return value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}}).toDouble();
    };
    EXPECT_DOUBLE_EQ(opBetrag(opMaier), 0.0);
    EXPECT_DOUBLE_EQ(opBetrag(zweiter), 400.0) << "the other member is not touched";
    // The collective keeps its full 900, although one member of 500 is paid.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = 88")).toDouble(), 900.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), buchungen + 1) << "one posting for the line";
    const double nachher = value(QStringLiteral("select KSTAND from BANKEN where NR = 11")).toDouble();
    EXPECT_DOUBLE_EQ(nachher, vorher + 500.0);
    // Built with the same number format as the label and from the balance in the table, so an
    // outdated balance in the window shows up as a difference.
    EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("KStandDomvLabel"))->text(), formatFloat(QStringLiteral("#,##0.00 ") + Vars->Geldsymbol, nachher))
        << "the window shows the books' balance";
}

// The voucher counter of the house moves on with every booked line, in the line's unit of
// work: after the last line of the statement is booked and the window closed, a restart
// proposes the next number, not one handed out already. The count follows the list.
TEST_F(UmsatzbuchungFenster, TheVoucherCounterMovesOnWithEveryBookedLine)
{
    const int zweiter = offenerPosten(1, 100200, 60000, 300.0);
    umsatz(1, 1, 500.0, QStringLiteral("H"), 1, 100100, {{QStringLiteral("OPBNR"), opMaier}});
    umsatz(2, 1, 300.0, QStringLiteral("H"), 1, 100200, {{QStringLiteral("OPBNR"), zweiter}});
    // The house's next voucher number before anything is booked; the first voucher handed out may
    // not lie below it.
    const int start = value(QStringLiteral("select BELNR from OBJEKTE where ONR = 1")).toInt();
    zeigen();
    auto* anzahl = dlg->findChild<QLabel*>(QStringLiteral("AnzUmsLabel"));
    dlg->StapBuBitBtnClick();
    ASSERT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J")) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(spalte(2, "GEBUCHT"), QStringLiteral("J")) << messages.texts().join(u'|').toStdString();
    const int erster = spalte(1, "BELNR").toInt();
    EXPECT_EQ(spalte(2, "BELNR").toInt(), erster + 1);
    // With n for the first line and n + 1 for the second, the house must stand at n + 2.
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR = 1")).toInt(), erster + 2)
        << "written with the lines, the window still open";
    // Both lines have left the upper list. A count made before the refresh would still include
    // them.
    EXPECT_EQ(anzahl->text(), QStringLiteral("0 Umsätze")) << "counted after the list was refreshed";
    dlg->accept();
    // Closing the window must not write an older number back over the counter.
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR = 1")).toInt(), erster + 2);
    EXPECT_GE(erster, start);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where BELEGNR = :N"), {{QStringLiteral("N"), erster + 2}}).toInt(), 0)
        << "the next number is still free";
}

}

TEST_F(UmsatzbuchungFenster, AReserveLineGoesToTheReserveAssistantWithTheLineAsItsPresets)
{
    umsatz(1, 1, 750.0, QStringLiteral("S"), 1, 30200, {{QStringLiteral("RUECKBKTO"), 77}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    // The replaced assistant books nothing itself, so the posting it reports has to exist
    // beforehand.
    const int transfer = buchung(1, 30200, 1, 1800, 750.0, QDate(2024, 6, 3), QStringLiteral("Zweck 1"));
    Ruecklagenbuchungswerte gesehen;
    // The hook is static and so shared by all windows; the replacement is tied to a local object.
    // It keeps the presets for the checks below and returns the prepared posting as if it had just
    // been made.
    HookErsatz ersatz(OnlineBuchungsmodus::ruecklagenAssistentStandard(), [&](Ruecklagenbuchungswerte& w) {
        gesehen = w;
        w.BNR = transfer;
        w.TextAus = w.Text;
        return true;
    });
    EXPECT_TRUE(dlg->ZeileBuchen(false));
    EXPECT_TRUE(gesehen.Online);
    EXPECT_EQ(gesehen.Haus, 1);
    // The stock account comes from the line's RUECKBKTO.
    EXPECT_EQ(gesehen.Bestandskonto, 77);
    EXPECT_EQ(gesehen.RueckPos, -1);
    // A debit line moves money to the reserve.
    EXPECT_TRUE(gesehen.Zufuehrung);
    EXPECT_FALSE(gesehen.Buchung1);
    EXPECT_TRUE(gesehen.Buchung2);
    EXPECT_DOUBLE_EQ(gesehen.Betrag, 750.0);
    EXPECT_EQ(gesehen.Datum, QDate(2024, 6, 3));
    EXPECT_EQ(gesehen.Text, QStringLiteral("Zweck 1"));
    // The bank of the window is the one bank offered.
    EXPECT_EQ(gesehen.BankNrn, QList<int>{11});
}

// Stands in for the reserve assistant of the reserves.
class RuecklagenAttrappe : public QDialog, public Ruecklagenbuchungseingabe {
public:
    using QDialog::QDialog;
    // Static because the registry creates the dialog and the test has no pointer to it. The values
    // are overwritten by the next call and outlive the dialog.
    static inline Ruecklagenbuchungswerte gesehen;
    // The posting to report. A test sets it to an existing one before it books.
    static inline int bnr = -1;
    // Keeps the presets and reports the prepared posting as booked, with voucher number and text
    // taken over unchanged.
    bool ruecklagenBuchen(Ruecklagenbuchungswerte& w) override
    {
        gesehen = w;
        w.BNR = bnr;
        w.BelegNrAus = w.BelegNr;
        w.TextAus = w.Text;
        return true;
    }
};

TEST_F(UmsatzbuchungFenster, AReserveAccountTypedForAFreeLineSwitchesToTheAssistantAfterTheQuestion)
{
    konto(1, 30000, QStringLiteral("Zuführung Rücklagen"), 1, {{QStringLiteral("RLPOS"), 1}});
    Begleitdialoge::instance().add(QStringLiteral("TRLBuchenDlg"), [](QWidget* p) { return new RuecklagenAttrappe(p); });
    delete BuchenDlg;
    BuchenDlg = new TBuchenDlg(*dm, *dm2);
    BuchenDlg->Z.BelegNrHausNr = -1;
    RuecklagenAttrappe::bnr = buchung(1, 30000, 1, 2750, 75.0, QDate(2024, 6, 3), QStringLiteral("Zuführung"));
    umsatz(1, 9999, 75.0, QStringLiteral("S"), 1, 0, {{QStringLiteral("KNR"), QVariant()}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(b);
        control<QLineEdit>(*b, QStringLiteral("KtoSMaskEdit"))->setText(QStringLiteral("30000"));
        // Setting the text from code does not count as leaving the field, so the handler for that
        // is called by hand.
        b->KtoSMaskEditOnExit();
        control<QPushButton>(*b, QStringLiteral("OKBtn"))->click();
        // If the dialog is still open after the click it is closed, as UmsatzBuchen would
        // otherwise not return.
        if (b->isVisible())
            b->reject();
    });
    dlg->UmsatzBuchen(false);
    EXPECT_TRUE(messages.contains(QStringLiteral("Es wird in den Assistenten zum Buchen/Umbuchen von Rücklagen gewechselt.")));
    const Ruecklagenbuchungswerte& w = RuecklagenAttrappe::gesehen;
    EXPECT_TRUE(w.Online);
    EXPECT_EQ(w.Konto, 30000);
    EXPECT_TRUE(w.Zufuehrung);
    EXPECT_DOUBLE_EQ(w.Betrag, 75.0);
    EXPECT_EQ(w.Datum, QDate(2024, 6, 3));
    EXPECT_EQ(BuchenDlg->Z.LetzteBNR, RuecklagenAttrappe::bnr);
    Begleitdialoge::instance().remove(QStringLiteral("TRLBuchenDlg"));
}


// A payment is booked whole or not at all. The tenant owes 370,00 from June
// and 870,00 for July, both split into rent and service charges; his statement
// line is booked against his open items from the banking window.
TEST_F(UmsatzbuchungFenster, AStatementLineIsBookedWholeOrNotAtAll)
{
    zahlungsdialoge();
    struct Fall {
        const char* was;
        double betrag;
        // Empty where the payment leaves nothing over and the question must not come up; otherwise
        // true clicks OK and false clicks Cancel.
        std::optional<bool> ueberzahlungBuchen; // the overpayment question and its answer
        int vorausgewaehlt;                     // items the payment dialog marks
        bool gebucht;
        double offen;                           // the tenant's open items afterwards (a credit negative)
    };
    // The debt is 370 + 870 = 1240. A payment of 870 settles the 370 and puts 500 on July, leaving
    // 370. One of 1300 is 60 too much: it leaves a credit of 60, or the full 1240 if the question
    // is cancelled.
    const std::vector<Fall> faelle{
        {"more than the first item pays the next", 870.0, std::nullopt, 2, true, 370.0},
        {"more than both items, the overpayment on the rent", 1300.0, true, 2, true, -60.0},
        {"the overpayment question cancelled", 1300.0, false, 2, false, 1240.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Clears what the previous case left behind, so that each one starts from the same debt.
        db().execute(QStringLiteral("delete from BUCHUNG where KSOLL = 100100 or KHABEN = 100100"));
        db().execute(QStringLiteral("delete from BAUSZUG940"));
        // Loads the cost types of the house and of this account; the postings below take them from
        // Vars->VZAktiv.
        Vars->LoadVZArten(1, db());
        Vars->CopyVZArrays(100100);
        Buchungsroutinen routinen(db(), *Vars);
        for (const auto& [datum, miete, nk] : {std::tuple{QDate(2024, 6, 1), 300.0, 70.0}, std::tuple{QDate(2024, 7, 1), 700.0, 170.0}}) {
            Sollstellung s{.ONR = 1, .KNR = 100100, .Datum = datum, .Total = miete + nk, .Text = QStringLiteral("Miete"),
                           .VZArten = Vars->VZAktiv};
            // Index 1 takes the rent and index 3 the service charges, and together they make up
            // Total.
            s.Betraege[1] = miete;
            s.Betraege[3] = nk;
            routinen.SollstellungBuchen(s);
        }
        umsatz(1, 111, f.betrag, QStringLiteral("H"), 1, 100100, {{QStringLiteral("BETRAGOPC"), 1240.0}});
        // Adds up the tenant's open amounts over both values of the procedure's sign parameter, so
        // that a credit lowers the sum. Rounding to cents removes the remainders of adding
        // doubles.
        const auto offen = [&] {
            double summe = 0.0;
            for (const char* vorzeichen : {"J", "N"}) {
                Query q(db(), QStringLiteral("select OPBETRAG from OFFENE_SOLLSTELLUNGEN_KONTO(1, 100100, :S, -1)"));
                q.bind(QStringLiteral("S"), QLatin1String(vorzeichen));
                q.exec();
                while (q.next())
                    summe += q.value(0).toDouble();
            }
            return Money::Round2(summe);
        };
        ASSERT_DOUBLE_EQ(offen(), 1240.0);
        const double ledgerVorher = value(QStringLiteral("select KSTAND from BANKEN where NR = 11")).toDouble();
        zeigen();
        ASSERT_TRUE(aufZeile(1));
        int markiert = -1;
        bool gefragt = false;
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(b);
            QTimer::singleShot(0, [&] {
                auto* p = qobject_cast<TBASollEinzDlg*>(QApplication::activeModalWidget());
                ASSERT_TRUE(p);
                // The marked rows are counted before the click, as the payment dialog is gone
                // afterwards.
                markiert = int(control<QTableWidget>(*p, QStringLiteral("cxGridBAsoEinzGrid1"))->selectionModel()->selectedRows().size());
                QTimer::singleShot(0, [&] {
                    // The question appears in the overpayment cases. In the first case this timer
                    // finds no such dialog and leaves whatever is active alone.
                    auto* frage = qobject_cast<TFragUEZSplitDlg*>(QApplication::activeModalWidget());
                    if (!frage)
                        return;
                    gefragt = true;
                    control<QPushButton>(*frage, *f.ueberzahlungBuchen ? QStringLiteral("OKBtn") : QStringLiteral("CancelBtn"))->click();
                });
                control<QPushButton>(*p, QStringLiteral("OKBtn"))->click();
            });
            control<QPushButton>(*b, QStringLiteral("StapelBitBtn"))->click();
            // A cancelled payment can leave the booking dialog open; closing it here lets
            // ZeileBuchen return.
            if (b->isVisible())
                b->reject();
        });
        EXPECT_EQ(dlg->ZeileBuchen(false), f.gebucht) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(markiert, f.vorausgewaehlt);
        EXPECT_EQ(gefragt, f.ueberzahlungBuchen.has_value());
        // statement line, tenant's account and bank ledger agree
        EXPECT_EQ(spalte(1, "GEBUCHT"), f.gebucht ? QStringLiteral("J") : QStringLiteral("N"));
        EXPECT_DOUBLE_EQ(offen(), f.offen);
        const double ledger = value(QStringLiteral("select KSTAND from BANKEN where NR = 11")).toDouble();
        // The bank's balance and, in the next check, the tenant's debt must move by the full
        // payment or not at all. A payment booked in part would show as a difference in one of the
        // two.
        EXPECT_DOUBLE_EQ(Money::Round2(ledger - ledgerVorher), f.gebucht ? f.betrag : 0.0);
        EXPECT_DOUBLE_EQ(Money::Round2(1240.0 - f.offen), f.gebucht ? f.betrag : 0.0);
        // the window's "Kontostand Domvira" is the ledger's balance
        if (f.gebucht)
            EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("KStandDomvLabel"))->text(), dlg->banking().betragText(ledger));
        // Comparing with false does not match an empty optional, so the first case is left out
        // here.
        if (f.ueberzahlungBuchen == false)
            EXPECT_TRUE(messages.contains(kMsgUeberzahlungOhneZiel(QStringLiteral("60,00 €")))) << messages.texts().join(u'|').toStdString();
        // Each case gets a new window, since the next one deletes the lines this window shows.
        dlg->reject();
        dlg.reset();
    }
}


// A repair paid from the reserve, as it leaves the bank: the statement line is
// assigned to the reserve's withdrawal account and goes to the reserve assistant
// as an expense paid from the reserve.
TEST_F(UmsatzbuchungFenster, ARepairPaidFromTheReserveIsAssignedToTheWithdrawalAccountAndGoesToTheAssistant)
{
    konto(1, 30100, QStringLiteral("Entnahme Rücklagen"), 19, {{QStringLiteral("RLPOS"), 1}});
    Begleitdialoge::instance().add(QStringLiteral("TRLBuchenDlg"), [](QWidget* p) { return new RuecklagenAttrappe(p); });
    // Made anew after the registration, as in the test with the typed reserve account.
    delete BuchenDlg;
    BuchenDlg = new TBuchenDlg(*dm, *dm2);
    BuchenDlg->Z.BelegNrHausNr = -1;
    RuecklagenAttrappe::bnr = buchung(1, 4000, 1, 1811, 2000.0, QDate(2024, 6, 3), QStringLiteral("Dachreparatur"));
    umsatz(1, 8888, 2000.0, QStringLiteral("S"), 1, 0, {{QStringLiteral("KNR"), QVariant()}, {QStringLiteral("BETRAGOPC"), QVariant()}});
    zeigen();
    ASSERT_TRUE(aufZeile(1));
    QString abgelehnt;
    QTimer::singleShot(0, [&] {
        auto* z = qobject_cast<TOnlBONRKNRZuDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(z);
        auto* feld = control<QLineEdit>(*z, QStringLiteral("KtoMaskEdit"));
        QTest::keyClicks(feld, QStringLiteral("30100"));
        // Typed keys alone do not finish the input, so the signal is sent by hand to run the
        // account check before OK is clicked.
        emit feld->editingFinished();
        // Noted inside the dialog and judged after the booking; an empty text means the account
        // was accepted.
        abgelehnt = messages.contains(Zuordnung::kMsgKeinAusgabeKonto) ? QStringLiteral("abgelehnt") : QString();
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(b);
            // after the booking the learning page is offered: declined
            QTimer::singleShot(0, [] {
                // The page is closed if it is there; if it does not come, the timer does nothing.
                if (auto* lernen = qobject_cast<TOnlBONRKNRZuDlg*>(QApplication::activeModalWidget()))
                    lernen->reject();
            });
            control<QPushButton>(*b, QStringLiteral("OKBtn"))->click();
            if (b->isVisible())
                b->reject();
        });
        control<QPushButton>(*z, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(dlg->ZeileBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(abgelehnt.isEmpty()) << "the withdrawal account is an account an expense may be paid from";
    const Ruecklagenbuchungswerte& w = RuecklagenAttrappe::gesehen;
    EXPECT_TRUE(w.Online);
    // A withdrawal account with a debit line means an expense paid from the reserve, whereas the
    // same kind of line on account 30000 counted as a payment into it.
    EXPECT_TRUE(w.Ausgabe);
    EXPECT_FALSE(w.Zufuehrung);
    EXPECT_EQ(w.Konto, 30100);
    EXPECT_DOUBLE_EQ(w.Betrag, 2000.0);
    EXPECT_EQ(spalte(1, "GEBUCHT"), QStringLiteral("J"));
    Begleitdialoge::instance().remove(QStringLiteral("TRLBuchenDlg"));
}

}
