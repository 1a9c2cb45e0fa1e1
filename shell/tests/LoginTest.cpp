/*
 * Runs the log-in and password dialogs against a test database and checks what they return, report
 * and store. Login() and Abfrage() block while their dialog is open, so a test first arms
 * wennGezeigt() with the input to make and then starts the dialog; the results are checked once
 * the call is back. The fixture empties the tables of administrators and staff before each test.
 * Tests also depend on the global Vars and on DOMV.INI in the folder UserDatenPfad names, where
 * the last administrator is kept.
 */
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Login.h"
#include "core/Passwords.h"
#include "core/tests/GlobalStateFixture.h"
#include "core/ui/TLogInDlg.h"
#include "core/ui/TPasswordDlg.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <thread>

namespace domv {
namespace {

// Runs `aktion` on the dialog once it is shown modally.
void wennGezeigt(const QString& name, std::function<void(QWidget*)> aktion)
{
    // On the heap and without a parent, because this function returns long before the dialog
    // appears. The timer removes itself once it has found its dialog.
    auto* t = new QTimer;
    t->setInterval(5);
    // Name and action are captured by value, as the parameters are gone when the timer fires. The
    // tests' actions refer to local variables, which is fine while the test waits inside the
    // dialog call.
    QObject::connect(t, &QTimer::timeout, [t, name, aktion] {
        QWidget* m = QApplication::activeModalWidget();
        // Comparing the name keeps the input from going to some other modal window that happens to
        // be open.
        if (m && m->objectName() == name) {
            // Stopped before the action runs: if the action opens an event loop of its own,
            // another tick would start it a second time. deleteLater() is used because the timer
            // is still sending its signal.
            t->stop();
            t->deleteLater();
            aktion(m);
        }
    });
    t->start();
}

class LoginDbTest : public test::GlobalStateTest {
protected:
    test::MessageRecorder rec;
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        // Ends in "/" because file names are appended to it directly.
        UserDatenPfad = dir.path() + u'/';
        // The links between staff and administrators go first, as they refer to the rows of the
        // other two tables.
        db().execute(QStringLiteral("delete from verw_mitarbeiter"));
        db().execute(QStringLiteral("delete from mitarbeiter"));
        db().execute(QStringLiteral("delete from verwalter"));
        db().commitRetaining();
    }
    // An empty pw stores NULL, which stands for "no password", and not the protected form of an
    // empty text. The log-in name is cut to 8 characters.
    void verwalter(int nr, const QString& name, const QString& pw)
    {
        db().execute(QStringLiteral("insert into verwalter (NR, VERWNAME, LOGINNAME, CPPW) values (:NR, :N, :L, :PW)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("N"), name}, {QStringLiteral("L"), name.left(8)},
                      {QStringLiteral("PW"), pw.isEmpty() ? QVariant() : QVariant(Kennwort::schuetzen(pw))}});
    }
    // The name serves as log-in name too. Each number in verwaltungen becomes one row linking the
    // staff member to that administrator.
    void mitarbeiter(int id, const QString& name, const QString& pw, const QList<int>& verwaltungen)
    {
        db().execute(QStringLiteral("insert into mitarbeiter (ID, NAME, VORNAME, LOGINNAME, CPPW) values (:ID, :N, 'V', :N, :PW)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("N"), name},
                      {QStringLiteral("PW"), pw.isEmpty() ? QVariant() : QVariant(Kennwort::schuetzen(pw))}});
        for (int v : verwaltungen)
            db().execute(QStringLiteral("insert into verw_mitarbeiter (VERW_ID, MITARBEITER_ID) values (:V, :M)"),
                         {{QStringLiteral("V"), v}, {QStringLiteral("M"), id}});
    }
};

TEST_F(LoginDbTest, OneAdministratorWithoutPasswordLogsInWithoutDialog)
{
    verwalter(3, QStringLiteral("Allein"), {});
    Vars->IstMitarbeiter = false;
    TLogInDlg dlg(db());
    // No action is armed, so a dialog that did open would keep this call from returning. The
    // result is the administrator's number.
    EXPECT_EQ(dlg.Login(false), 3);
    EXPECT_EQ(Vars->AktVerwNr, 3);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(LoginDbTest, FiveWrongPasswordsEndTheLogInAnotherEntryGivesFiveMore)
{
    verwalter(1, QStringLiteral("Anna"), QStringLiteral("geheim1"));
    verwalter(2, QStringLiteral("Bernd"), QStringLiteral("geheim2"));
    Vars->IstMitarbeiter = false;
    TLogInDlg dlg(db());
    // The work beside the first check runs once, until the check is done.
    int laeufe = 0;
    bool bisZumEnde = false;
    // The work waits until the dialog raises the flag, so bisZumEnde becomes true only if the
    // dialog really signals the end. The count shows that the later attempts do not start it
    // again.
    dlg.setNebenher([&](const std::atomic<bool>& genug) {
        ++laeufe;
        while (!genug)
            std::this_thread::yield();
        bisZumEnde = true;
    });
    wennGezeigt(QStringLiteral("LogInDlg"), [&](QWidget*) {
        // Two wrong tries on the first entry. If they still counted after the change, the log-in
        // would end at Bernd's third try and not at his fifth.
        for (int i = 0; i < 2; ++i) {
            test::control<QLineEdit>(dlg, QStringLiteral("cxEditPassWort"))->setText(QStringLiteral("falsch"));
            test::control<QPushButton>(dlg, QStringLiteral("BtnAnmelden"))->click();
        }
        test::control<QComboBox>(dlg, QStringLiteral("CBoxVerwalter"))->setCurrentIndex(1); // Bernd
        for (int i = 0; i < 5; ++i) {
            // The right password in capitals has to be refused: letter case matters.
            test::control<QLineEdit>(dlg, QStringLiteral("cxEditPassWort"))->setText(QStringLiteral("GEHEIM2"));
            test::control<QPushButton>(dlg, QStringLiteral("BtnAnmelden"))->click();
        }
    });
    EXPECT_EQ(dlg.Login(false), -1);
    EXPECT_TRUE(dlg.FuenfMalFalsch);
    QStringList t = rec.texts();
    // Seven wrong tries give six of these messages: two for Anna and four for Bernd. His fifth
    // brings the closing message instead.
    EXPECT_EQ(t.count(Login::kMsgFalschesKennwort), 6);
    EXPECT_EQ(t.count(Login::kMsgFuenfMalFalsch), 1);
    EXPECT_EQ(laeufe, 1);
    EXPECT_TRUE(bisZumEnde);
}

TEST_F(LoginDbTest, RightPasswordLogsInAndIsRemembered)
{
    verwalter(1, QStringLiteral("Anna"), QStringLiteral("geheim1"));
    verwalter(2, QStringLiteral("Bernd"), QStringLiteral("geheim2"));
    Vars->IstMitarbeiter = false;
    {
        TLogInDlg dlg(db());
        wennGezeigt(QStringLiteral("LogInDlg"), [&](QWidget*) {
            test::control<QComboBox>(dlg, QStringLiteral("CBoxVerwalter"))->setCurrentIndex(1);
            test::control<QLineEdit>(dlg, QStringLiteral("cxEditPassWort"))->setText(QStringLiteral("geheim2"));
            test::control<QPushButton>(dlg, QStringLiteral("BtnAnmelden"))->click();
        });
        EXPECT_EQ(dlg.Login(false), 2);
    }
    // A successful log-in leaves the administrator's number in this file, and the next dialog
    // takes its selection from it.
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("AKTVERWALTER")), 2);
    // The next log-in preselects Bernd.
    TLogInDlg dlg(db());
    wennGezeigt(QStringLiteral("LogInDlg"), [&](QWidget*) {
        // The entry's data holds the administrator's number, so this does not depend on its
        // position in the list.
        EXPECT_EQ(test::control<QComboBox>(dlg, QStringLiteral("CBoxVerwalter"))->currentData().toInt(), 2);
        test::control<QPushButton>(dlg, QStringLiteral("BtnAbbrechen"))->click();
    });
    EXPECT_EQ(dlg.Login(false), -1);
    // Cancelling resets the number as well; the 2 of the earlier log-in does not stay.
    EXPECT_EQ(Vars->AktVerwNr, -1);
}

TEST_F(LoginDbTest, StaffMemberWithOneAdministrationAndNoPasswordSkipsTheDialogTwoShowBoth)
{
    verwalter(1, QStringLiteral("Anna"), {});
    verwalter(2, QStringLiteral("Bernd"), {});
    mitarbeiter(7, QStringLiteral("Maier"), {}, {2});
    Vars->IstMitarbeiter = true;
    {
        TLogInDlg dlg(db());
        // In staff mode the result is the staff member's ID, 7, while the administration, 2, goes
        // to Vars->AktVerwNr.
        EXPECT_EQ(dlg.Login(false), 7);
        EXPECT_EQ(Vars->AktVerwNr, 2);
    }
    // With a second administration there is a choice to make, so the dialog appears although there
    // is still no password.
    db().execute(QStringLiteral("insert into verw_mitarbeiter (VERW_ID, MITARBEITER_ID) values (1, 7)"));
    TLogInDlg dlg(db());
    // Starts at 0, so the check at the end also fails if the dialog never came up and the action
    // did not run.
    int eintraege = 0;
    wennGezeigt(QStringLiteral("LogInDlg"), [&](QWidget*) {
        eintraege = test::control<QComboBox>(dlg, QStringLiteral("CBoxVerwalter"))->count();
        test::control<QPushButton>(dlg, QStringLiteral("BtnAnmelden"))->click(); // no password: accepted
    });
    EXPECT_EQ(dlg.Login(false), 7);
    EXPECT_EQ(eintraege, 2);
}

TEST_F(LoginDbTest, DeletedAdministratorFallsBackToTheLowestUsedByAHouse)
{
    verwalter(4, QStringLiteral("Vier"), {});
    verwalter(9, QStringLiteral("Neun"), {});
    QStringList ga, zero;
    // Builds the column names GA1 to GA99 and as many zeros, so that the insert below gives each
    // of these columns a value.
    for (int i = 1; i <= 99; ++i) {
        ga << QStringLiteral("GA%1").arg(i);
        zero << QStringLiteral("0");
    }
    db().execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, VERWNR, %1) values (5, 'Haus', 9, %2)")
                     .arg(ga.join(u','), zero.join(u',')));
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    // No administrator has the number 77, as if the last one used had been deleted.
    ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("AKTVERWALTER"), 77);
    // Number 4 is lower, but no house belongs to it. House 5 names administrator 9, so 9 is
    // chosen, and it is also written back over the 77.
    EXPECT_EQ(Login::letzterVerwalter(db(), ini), 9);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("AKTVERWALTER")), 9);
}

TEST_F(LoginDbTest, PlainPasswordIsReplacedByItsProtectedFormAfterLogIn)
{
    // Written directly, because verwalter() would store the password in its protected form.
    db().execute(QStringLiteral("insert into verwalter (NR, VERWNAME, CPPW) values (1, 'Alt', 'klar12')"));
    verwalter(2, QStringLiteral("Zweiter"), QStringLiteral("geheim2"));
    Vars->IstMitarbeiter = false;
    TLogInDlg dlg(db());
    wennGezeigt(QStringLiteral("LogInDlg"), [&](QWidget*) {
        // Selected by the administrator's number, not by position, so the order of the list does
        // not matter.
        test::control<QComboBox>(dlg, QStringLiteral("CBoxVerwalter"))->setCurrentIndex(test::control<QComboBox>(dlg, QStringLiteral("CBoxVerwalter"))->findData(1));
        test::control<QLineEdit>(dlg, QStringLiteral("cxEditPassWort"))->setText(QStringLiteral("klar12"));
        test::control<QPushButton>(dlg, QStringLiteral("BtnAnmelden"))->click();
    });
    EXPECT_EQ(dlg.Login(false), 1);
    const QString stored = db().scalar(QStringLiteral("select CPPW from verwalter where NR=1")).toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("klar12")));
    // The protected form has to accept the same password, or the next log-in would fail.
    EXPECT_TRUE(Kennwort::stimmt(QStringLiteral("klar12"), stored));
}

TEST_F(LoginDbTest, AdministratorPasswordIsStoredProtectedAndPromptSkipsWhenEmpty)
{
    TPasswordDlg leer;
    // With no administrator password stored, the prompt answers true at once and is not shown.
    EXPECT_TRUE(leer.Abfrage(false, true, Login::adminKennwort(db())));
    EXPECT_FALSE(leer.isVisible());

    // The spaces around the password are dropped: "admin1" without them is accepted at the end of
    // this test.
    Login::adminKennwortSpeichern(db(), QStringLiteral("  admin1  "));
    const QString stored = Login::adminKennwort(db());
    EXPECT_FALSE(stored.contains(QStringLiteral("admin1")));

    TPasswordDlg dlg;
    wennGezeigt(QStringLiteral("PasswordDlg"), [&](QWidget*) {
        // The third wrong entry closes the prompt by itself; the action clicks nothing else.
        for (const char* pw : {"x", "y", "z"}) {
            test::control<QLineEdit>(dlg, QStringLiteral("EditKennwort"))->setText(QString::fromLatin1(pw));
            test::control<QPushButton>(dlg, QStringLiteral("BtnWeiter"))->click();
        }
    });
    EXPECT_FALSE(dlg.Abfrage(false, true, stored));
    EXPECT_TRUE(rec.contains(Login::kMsgDreiMalFalsch));

    TPasswordDlg ok;
    wennGezeigt(QStringLiteral("PasswordDlg"), [&](QWidget*) {
        test::control<QLineEdit>(ok, QStringLiteral("EditKennwort"))->setText(QStringLiteral("admin1"));
        test::control<QPushButton>(ok, QStringLiteral("BtnWeiter"))->click();
    });
    EXPECT_TRUE(ok.Abfrage(false, true, stored));
}

TEST_F(LoginDbTest, PlainAdministratorPasswordOfAnEarlierVersionIsProtectedOnceEnteredRight)
{
    // Puts the password into the status record as plain text, without adminKennwortSpeichern(),
    // which would protect it.
    status(QStringLiteral("CPPW='adm12'"));
    TMain main;
    // The dialog is created inside AdminKennwortPruefen(), so the test has no object for it and
    // finds the controls through the widget passed in.
    wennGezeigt(QStringLiteral("PasswordDlg"), [](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("EditKennwort"))->setText(QStringLiteral("adm12"));
        w->findChild<QPushButton*>(QStringLiteral("BtnWeiter"))->click();
    });
    EXPECT_TRUE(main.AdminKennwortPruefen());
    const QString stored = Login::adminKennwort(db());
    // The form has changed, and the next check makes sure that the password itself has not.
    EXPECT_TRUE(Kennwort::istGeschuetzt(stored));
    EXPECT_TRUE(Kennwort::stimmt(QStringLiteral("adm12"), stored));
}

}
}
