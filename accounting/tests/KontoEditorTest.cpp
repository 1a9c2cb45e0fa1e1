/*
 * Drives the account edit form and the account picker like a user and then reads the stored row
 * back from KONTEN by SQL. The helpers open the dataset for one house, set up the form and queue a
 * callback on a zero timer, which runs once the form's modal loop is processing events. The
 * callback types, picks and clicks; what it reads from the form goes into locals of the test,
 * because the form is gone when the helper returns. Message texts are collected in messages and
 * compared afterwards.
 */
#include "accounting/tests/AccountingFixture.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TKtoEdForm.h"
#include "accounting/ui/TKtoEinAusDlg.h"
#include "core/db/Dataset.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace domv;
using test::control;

namespace {

class KontoEditorTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        // The third argument is the value the tests later pass as ObjektArt for the same house: 0
        // for house 3, 2 for house 4.
        haus(3, QStringLiteral("Fernwärmehaus"), 0, QStringLiteral("J"));
        haus(4, QStringLiteral("Mischhaus"), 2);
        // Starts as a tenant account with both flags on J and key 2 at 10000, which is 100 % in
        // the stored hundredths. The mixed-house test turns both flags to N.
        konto(4, 4000, QStringLiteral("Hausreinigung"), 1,
              {{QStringLiteral("KBEW"), QStringLiteral("J")}, {QStringLiteral("KKSTNR"), 1}, {QStringLiteral("KUSCHLNR1"), 2},
               {QStringLiteral("KUSCHLPROZ1"), 10000}, {QStringLiteral("KUSCHLPROZ2"), 0}, {QStringLiteral("KVERTEILUNG"), QStringLiteral("J")}});
        schluessel(3, 1, QStringLiteral("Wohnfläche"), QStringLiteral("qm"));
        db().commitRetaining();
    }
    Dataset& ds() { return dm2->KontenIBDataSet; }
    void oeffnen(int onr)
    {
        // The dataset is closed before its table and SQL are swapped, and ONR is bound before
        // open() because the select needs it.
        ds().close();
        ds().setTable(QStringLiteral("KONTEN"));
        ds().setSelectSql(QStringLiteral("select * from KONTEN where ONR=:ONR order by KNR"));
        ds().setParam(QStringLiteral("ONR"), onr);
        ds().open();
    }
    // A new class 1 account of the house, edited by f while the editor is open.
    bool neu(int onr, int objektArt, const std::function<void(TKtoEdForm&)>& f, int klasse = 1)
    {
        // The dataset has to be open before the form is built on it, and append() has to create
        // the new record before Neu() edits it. The result is that of Neu(): true after a save,
        // false after a cancel.
        oeffnen(onr);
        TKtoEdForm ed(ds());
        ed.ONR = onr;
        ed.Klasse = klasse;
        ed.ObjektArt = objektArt;
        ed.BewohnerSeite = true;
        ds().append();
        // Nothing runs here yet: a zero timer fires when an event loop next gets control, which is
        // the form's loop inside Neu(). Capturing by reference works because ed and f live until
        // that call has returned.
        QTimer::singleShot(0, [&] {
            aktivieren(ed);
            f(ed);
        });
        return ed.Neu();
    }
    // Same pattern as neu() for an existing account. Class and side are taken from the stored row,
    // so a test passes just the account number and ObjektArt.
    bool aendern(int onr, int knr, int objektArt, const std::function<void(TKtoEdForm&)>& f)
    {
        oeffnen(onr);
        // A failed locate is recorded as a test failure but does not stop the helper.
        EXPECT_TRUE(ds().locate(QStringLiteral("KNR"), knr));
        TKtoEdForm ed(ds());
        ed.ONR = onr;
        ed.Klasse = ds().value(QStringLiteral("KKLASSE")).toInt();
        ed.ObjektArt = objektArt;
        ed.BewohnerSeite = ds().value(QStringLiteral("KBEW")).toString() == QLatin1String("J");
        QTimer::singleShot(0, [&] {
            aktivieren(ed);
            f(ed);
        });
        return ed.Bearbeiten();
    }
    // Focus changes need the window to be the active one.
    static void aktivieren(QWidget& w)
    {
        w.activateWindow();
        // The line above merely requests activation; it arrives through the event loop, so without
        // the wait setFocus() and hasFocus() could act on an inactive window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Replaces the whole content with real key events, so validators and edit signals take part,
    // which setText() would bypass. Taking the focus also makes the previous field lose it and so
    // triggers its check on leaving.
    static void tippen(TKtoEdForm& ed, const char* name, const QString& text)
    {
        auto* e = control<QLineEdit>(ed, QString::fromLatin1(name));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void waehlen(TKtoEdForm& ed, const char* name, int index)
    {
        auto* c = control<QComboBox>(ed, QString::fromLatin1(name));
        c->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so it is emitted by hand.
        emit c->activated(index);
    }
    static void speichern(TKtoEdForm& ed) { control<QPushButton>(ed, QStringLiteral("SpeichernBtn"))->click(); }
    QVariant spalte(int onr, int knr, const char* col)
    {
        // A column name cannot be a bound parameter, so it is put into the text; the two key
        // values are bound.
        return value(QStringLiteral("select %1 from KONTEN where ONR=:O and KNR=:K").arg(QLatin1String(col)),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
    }
};

TEST_F(KontoEditorTest, SharesAreStoredTimes100AndAShareOver100IsRefusedOnLeaving)
{
    bool zurueck = false;
    EXPECT_TRUE(neu(1, 0, [&](TKtoEdForm& ed) {
        tippen(ed, "KNrEdit", QStringLiteral("4300"));
        tippen(ed, "KBezEdit", QStringLiteral("Aufzug"));
        waehlen(ed, "Uschl1CBox", 0);
        waehlen(ed, "Uschl2CBox", 1);
        tippen(ed, "Proz1Edit", QStringLiteral("130"));
        // Moving to another field is what starts the range check on 130. The next line records
        // whether the focus was sent back.
        control<QLineEdit>(ed, QStringLiteral("KBezEdit"))->setFocus();
        zurueck = control<QLineEdit>(ed, QStringLiteral("Proz1Edit"))->hasFocus();
        tippen(ed, "Proz1Edit", QStringLiteral("70"));
        speichern(ed);
    }));
    EXPECT_TRUE(zurueck);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte einen Wert zwischen 1 und 100 % eingeben.")});
    // 70 typed is stored as 70 * 100 = 7000. The second share was not typed: it is the rest, 10000
    // - 7000 = 3000.
    EXPECT_EQ(spalte(1, 4300, "KUSCHLPROZ1").toInt(), 7000);
    EXPECT_EQ(spalte(1, 4300, "KUSCHLPROZ2").toInt(), 3000);
    EXPECT_EQ(spalte(1, 4300, "KUSCHLNR2").toInt(), 2);
    EXPECT_EQ(spalte(1, 4300, "USTVOR").toDouble(), 0.0) << "a new account proposes the first rate of 0 %";

    EXPECT_TRUE(neu(1, 0, [&](TKtoEdForm& ed) {
        tippen(ed, "KNrEdit", QStringLiteral("4310"));
        tippen(ed, "KBezEdit", QStringLiteral("Strom"));
        waehlen(ed, "Uschl1CBox", 1);
        waehlen(ed, "UstCBox", 0);
        speichern(ed);
    }));
    EXPECT_EQ(spalte(1, 4310, "USTVOR").toDouble(), 19.0);
    // Without a second key the column stays null, unlike the -1 that a non-allocable account gets.
    EXPECT_TRUE(spalte(1, 4310, "KUSCHLNR2").isNull());
    EXPECT_EQ(spalte(1, 4310, "KUSCHLNR1").toInt(), 2);
    EXPECT_EQ(spalte(1, 4310, "KKSTNR").toInt(), 1);
}

TEST_F(KontoEditorTest, NotAllocableStoresCostCircle3AndNoKeys)
{
    EXPECT_TRUE(aendern(1, 4000, 0, [&](TKtoEdForm& ed) {
        auto* kreis = control<QComboBox>(ed, QStringLiteral("KostenkreisCBox"));
        EXPECT_EQ(kreis->currentText(), QStringLiteral("Betriebskostenabrechnung"));
        // The index is set without activated(), so disabling the key box must follow from the
        // change of index alone. Index 2 is stored as cost circle 3.
        kreis->setCurrentIndex(2);
        EXPECT_FALSE(control<QComboBox>(ed, QStringLiteral("Uschl1CBox"))->isEnabled());
        speichern(ed);
    }));
    EXPECT_EQ(spalte(1, 4000, "KKSTNR").toInt(), 3);
    EXPECT_EQ(spalte(1, 4000, "KUSCHLNR1").toInt(), -1);
    EXPECT_EQ(spalte(1, 4000, "KUSCHLNR2").toInt(), -1);
}

TEST_F(KontoEditorTest, ExternalHeatingPositionStoresItsCode)
{
    QString liste;
    EXPECT_TRUE(neu(3, 0, [&](TKtoEdForm& ed) {
        tippen(ed, "KNrEdit", QStringLiteral("4500"));
        tippen(ed, "KBezEdit", QStringLiteral("Wartung Heizung"));
        waehlen(ed, "Uschl1CBox", 0);
        auto* heiz = control<QComboBox>(ed, QStringLiteral("HeizCBox"));
        liste = heiz->itemText(1);
        heiz->setCurrentIndex(3);
        // Choosing the heating position has moved the cost circle by itself, which is why KKSTNR
        // ends as 3 although a key was picked before.
        EXPECT_EQ(control<QComboBox>(ed, QStringLiteral("KostenkreisCBox"))->currentText(), QStringLiteral("Nicht umlagefähig"));
        test::bild(ed, QStringLiteral("kontendaten_heizung"));
        speichern(ed);
    }));
    EXPECT_EQ(liste, QStringLiteral("Brennstoffkosten"));
    EXPECT_EQ(spalte(3, 4500, "IHEIZEXT").toInt(), 50);
    EXPECT_EQ(spalte(3, 4500, "IHEIZK").toInt(), 3);
    EXPECT_EQ(spalte(3, 4500, "KKSTNR").toInt(), 3);
}

TEST_F(KontoEditorTest, UntickingTenantAllocationInAMixedHouseMakesAnOwnerAccount)
{
    EXPECT_TRUE(aendern(4, 4000, 2, [&](TKtoEdForm& ed) {
        auto* mieter = control<QCheckBox>(ed, QStringLiteral("UmlageMieterCheckBox"));
        EXPECT_TRUE(mieter->isChecked());
        // Unticking has three effects checked here: a message appears, the first cost circle
        // becomes the owner one, and the chosen key is cleared to index -1, so both must be picked
        // again before saving.
        mieter->setChecked(false);
        auto* kreis = control<QComboBox>(ed, QStringLiteral("KostenkreisCBox"));
        EXPECT_EQ(kreis->itemText(0), QStringLiteral("Hausgeldabrechnung"));
        EXPECT_EQ(control<QComboBox>(ed, QStringLiteral("Uschl1CBox"))->currentIndex(), -1);
        kreis->setCurrentIndex(0);
        waehlen(ed, "Uschl1CBox", 2);
        speichern(ed);
    }));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Sie haben \"Umlage auf Mieter\" deaktiviert.")));
    EXPECT_EQ(spalte(4, 4000, "KBEW").toString(), QStringLiteral("N"));
    EXPECT_EQ(spalte(4, 4000, "KVERTEILUNG").toString(), QStringLiteral("N"));
    // Index 2 of the owner's key list stores 52, so the list position is not the key number.
    EXPECT_EQ(spalte(4, 4000, "KUSCHLNR1").toInt(), 52);
    EXPECT_EQ(spalte(4, 4000, "KKSTNR").toInt(), 1);
}

TEST_F(KontoEditorTest, RefusedSaveKeepsTheFormAndClosingWithNoLeavesNothing)
{
    bool offen = false;
    EXPECT_FALSE(neu(1, 0, [&](TKtoEdForm& ed) {
        tippen(ed, "KNrEdit", QStringLiteral("4100"));
        tippen(ed, "KBezEdit", QStringLiteral("Doppelt"));
        waehlen(ed, "Uschl1CBox", 0);
        // 4100 already exists in house 1, so this save is refused and the form must still be
        // visible for the cancel that follows.
        speichern(ed);
        offen = ed.isVisible();
        control<QPushButton>(ed, QStringLiteral("AbbruchBtn"))->click();
    }));
    EXPECT_TRUE(offen);
    EXPECT_EQ(messages.texts().value(0),
              QStringLiteral("Kontonummer 4100 ist bereits im Kontenrahmen vorhanden. Bitte eine andere Kontonummer eingeben."));
    // The record added by append() must be discarded; a dataset still in edit state would carry it
    // into the next use.
    EXPECT_FALSE(ds().isEditing());

    // Emptied so that the later comparison with the complete list sees the messages of the second
    // part alone.
    messages.messages.clear();
    // Answers the question about saving that Escape raises because the name was changed.
    messages.answers = {mrNo};
    EXPECT_FALSE(aendern(1, 4000, 0, [&](TKtoEdForm& ed) {
        tippen(ed, "KBezEdit", QStringLiteral("Anders"));
        QTest::keyClick(&ed, Qt::Key_Escape);
    }));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Änderungen speichern?")});
    EXPECT_EQ(spalte(1, 4000, "KBEZ").toString(), QStringLiteral("Hausmeister"));
    EXPECT_FALSE(ds().isEditing());
}

TEST_F(KontoEditorTest, StockAccountSwitchesBetweenAssetAndLiability)
{
    EXPECT_TRUE(aendern(1, 2400, 0, [&](TKtoEdForm& ed) {
        EXPECT_TRUE(control<QRadioButton>(ed, QStringLiteral("AktivRButton"))->isChecked());
        // The switch must change two columns together, the class to 27 and EA to 3.
        control<QRadioButton>(ed, QStringLiteral("PassivRButton"))->setChecked(true);
        speichern(ed);
    }));
    EXPECT_EQ(spalte(1, 2400, "KKLASSE").toInt(), 27);
    EXPECT_EQ(spalte(1, 2400, "EA").toInt(), 3);
}

// In a house managed both ways the picker asks for the side of a new expense account.
TEST_F(KontoEditorTest, NewAccountInAMixedHouseAsksForTheSide)
{
    TKtoAuswDlg picker(*dm2);
    picker.AktONR = 4;
    picker.setOKCaption(QStringLiteral("&Zurück"));
    picker.setBaumansicht(true);
    QString ersterKreis;
    const int vorher = value(QStringLiteral("select count(*) from KONTEN where ONR=4")).toInt();
    // Each timer is queued before the click that leads to the next modal window. The click on
    // NeuBtn returns only after the nested dialogs are closed, so code placed behind it would come
    // too late to operate them.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* frage = qobject_cast<TKtoEinAusDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(frage);
            test::bild(*frage, QStringLiteral("neues_konto_seite"));
            QTimer::singleShot(0, [&] {
                auto* ed = qobject_cast<TKtoEdForm*>(QApplication::activeModalWidget());
                ASSERT_TRUE(ed);
                // The first cost circle shows which side the editor was opened for: this text is
                // the owner's, as in the unticking test.
                ersterKreis = control<QComboBox>(*ed, QStringLiteral("KostenkreisCBox"))->itemText(0);
                control<QPushButton>(*ed, QStringLiteral("AbbruchBtn"))->click();
            });
            control<QRadioButton>(*frage, QStringLiteral("EigentuemerRButton"))->setChecked(true);
            control<QPushButton>(*frage, QStringLiteral("WeiterBtn"))->click();
        });
        control<QPushButton>(picker, QStringLiteral("NeuBtn"))->click();
        picker.accept();
    });
    picker.Auswahl(2);
    EXPECT_EQ(ersterKreis, QStringLiteral("Hausgeldabrechnung"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from KONTEN where ONR=4")).toInt(), vorher) << "nothing added";
}

}
