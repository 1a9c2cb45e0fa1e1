// Mail passwords at rest, the mail store's index files, the folder routines and
// the loading of the logged-in administration and staff member.
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/MailKennwort.h"
#include "core/MailStore.h"
#include "core/TVars.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/Win1252.h"
#include "core/tests/GlobalStateFixture.h"
#include "core/tests/SchemaFixture.h"
#include "core/testing/SmtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

// Covers the round trip and the ways it ends without a password. A wrong key and a changed text
// both give an empty result with ok set to false, which tells them apart from a password that is
// really empty.
TEST(MailKennwort, ProtectedFormOpensOnlyWithItsKeyAndNeverHoldsThePassword)
{
    const QString pw = QStringLiteral("Pässwort!123");
    const QString a = MailKennwort::schuetzen(pw, QStringLiteral("masterkey"));
    const QString b = MailKennwort::schuetzen(pw, QStringLiteral("masterkey"));
    EXPECT_NE(a, b); // a fresh salt and nonce each time
    EXPECT_TRUE(MailKennwort::istGeschuetzt(a));
    EXPECT_FALSE(a.contains(pw));
    EXPECT_LE(a.size(), 255);
    EXPECT_EQ(MailKennwort::lesen(a, QStringLiteral("masterkey")), pw);
    // Preset to true, so the check below passes only if lesen() clears it.
    bool ok = true;
    EXPECT_TRUE(MailKennwort::lesen(a, QStringLiteral("anderer"), &ok).isEmpty());
    EXPECT_FALSE(ok);
    QString verfaelscht = a;
    // Swaps one character near the end for a different one: "A" becomes "B", anything else becomes
    // "A". The text therefore differs in every case, and the change has to be noticed with the
    // right key as well.
    verfaelscht[verfaelscht.size() - 3] = verfaelscht[verfaelscht.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_TRUE(MailKennwort::lesen(verfaelscht, QStringLiteral("masterkey"), &ok).isEmpty());
    EXPECT_FALSE(ok);
    // A plain value of an earlier version is used as it is; nothing stays nothing.
    EXPECT_EQ(MailKennwort::lesen(QStringLiteral("alt"), QStringLiteral("x"), &ok), QStringLiteral("alt"));
    EXPECT_TRUE(ok);
    // An empty password stays empty and gets no protected form, so an empty column still means
    // that no password is stored.
    EXPECT_TRUE(MailKennwort::schuetzen(QString(), QStringLiteral("x")).isEmpty());
    // The longest password fits the columns; a longer one is refused.
    const QString lang(MailKennwort::kMaxBytes, u'x');
    EXPECT_LE(MailKennwort::schuetzen(lang, QStringLiteral("k")).size(), 255);
    // One character beyond kMaxBytes throws instead of being cut, since a shortened password would
    // be stored without anyone noticing.
    EXPECT_THROW(MailKennwort::schuetzen(lang + u'x', QStringLiteral("k")), std::invalid_argument);
}

// A round trip would still pass if schuetzen() and lesen() changed together. This value is fixed,
// so a change to the key derivation or to the layout of the stored text shows up here, before
// existing databases become unreadable.
TEST(MailKennwort, StoredValuesOfEarlierBuildsStillOpenAndKeepTheirMarks)
{
    // Made outside the program (standard PBKDF2-HMAC-SHA256, AES-256-GCM, HMAC-SHA256)
    // with fixed salt and nonce: the stored form is a file format.
    const QString gespeichert = QStringLiteral("aes256gcm$AAECAwQFBgcICQoLDA0ODw==$ZGVmZ2hpamtsbW5v$5tkpISyw0A5TFCOJgDbGbU13K76KaLJm");
    bool ok = false;
    EXPECT_EQ(MailKennwort::lesen(gespeichert, QStringLiteral("masterkey"), &ok), QStringLiteral("Grüße!"));
    EXPECT_TRUE(ok);
    // schuetzen() gives a new text on each call, but the mark must come out the same for the same
    // stored text and key; otherwise it could not be compared with a fixed value.
    EXPECT_EQ(MailKennwort::pruefMarke(gespeichert, QStringLiteral("masterkey")),
              QStringLiteral("35a12e994bc634fff34d0c6752ab166be8ba6ed35c2a0b8b3c8f1fa0c7ded35e"));
}

TEST(MailStore, IndexReadsAnyColumnOrderAndWritesTheOneForm)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(MailStore::kIndexDatei);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header has its columns out of order, one in lower case and one that is unknown, and the
    // second data line ends after its first field.
    f.write(win1252::encode(QStringLiteral("MSG_ID\tUNBEKANNT\tvon\tBETREFF\r\n"
                                           "a1\tx\tMax <max@x.de>\tGrüße\r\n"
                                           "a2\r\n")));
    // Closing writes the buffered bytes to disk before laden() opens the same path.
    f.close();
    MailStore::Index index;
    index.laden(datei);
    ASSERT_EQ(index.anzahl(), 2);
    // The header says "von" and the lookup "VON": column names are matched without regard to case.
    EXPECT_EQ(index.wert(0, QStringLiteral("VON")), QStringLiteral("Max <max@x.de>"));
    EXPECT_EQ(index.wert(0, QStringLiteral("BETREFF")), QStringLiteral("Grüße"));
    EXPECT_TRUE(index.wert(1, QStringLiteral("VON")).isEmpty()); // a short line leaves the rest empty
    // A tab separates columns in the file, so one inside a value is turned into a blank. The value
    // is also cut to 255 characters; 303 are passed in here.
    index.setzen(1, QStringLiteral("BETREFF"), QStringLiteral("a\tb") + QString(300, u'z'));
    EXPECT_EQ(index.wert(1, QStringLiteral("BETREFF")).size(), 255);
    EXPECT_TRUE(index.wert(1, QStringLiteral("BETREFF")).startsWith(QStringLiteral("a b")));
    ASSERT_TRUE(index.speichern(datei));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    // Lines end in CR LF, so splitting at the line feed leaves the "\r" at the end. The header
    // written is the fixed list from spalten(), whatever header was read.
    EXPECT_EQ(zeilen[0], MailStore::Index::spalten().join(u'\t').toLatin1() + "\r");
    // 17 tabs make 18 fields: columns the loaded file did not have are written too, but empty.
    EXPECT_EQ(zeilen[1].count('\t'), 17);
    // The literal is split because "e" is a hex digit and would otherwise be taken into the escape
    // before it.
    EXPECT_TRUE(zeilen[1].contains("Gr\xfc\xdf" "e")); // WIN1252
}

// The table runs with the second argument true, which suppresses the message; the last case runs
// without it. Both ways return the same kind of verdict, and only the message differs.
TEST(MailAddress, SyntaxCheckFollowsTheAddressGrammar)
{
    const struct {
        const char* adresse;
        bool gueltig;
    } faelle[] = {
        {"max@example.org", true},
        {"max.muster@mail.example.org", true},
        {"\"Max Muster\"@example.org", true},    // quoted local part with a blank
        {"\"a\\\"b\"@example.org", true},       // quoted pair inside the quotes
        {"max@-example.org", true},               // a label may begin with "-"
        {"max@ex--ample.org", true},
        {"m\xe4x@example.org", true},              // characters 128..255 are atom characters
        {"max@localhost", false},                 // a one-part domain
        {"max.@example.org", false},              // dot before "@"
        {".max@example.org", false},
        {"max@example-.org", false},              // a label ending in "-"
        {"max@example.org-", false},
        {"max@example..org", false},
        {"max@example.org.", false},
        {"ma..x@example.org", false},
        {"max@ex_ample.org", false},
        {"max muster@example.org", false},
        {"max@@example.org", false},
        {"\"max@example.org", false},             // unterminated quote
        {"", false},
    };
    test::MessageRecorder messages;
    // fromLatin1 turns the byte E4 of the table into the single character "ä", which is what the
    // case for characters above 127 needs.
    for (const auto& f : faelle)
        EXPECT_EQ(TVars::ValidEMail(QString::fromLatin1(f.adresse), true), f.gueltig) << f.adresse;
    // Still empty after all the invalid addresses above, so the silent form reports through its
    // return value alone.
    EXPECT_TRUE(messages.messages.empty());

    EXPECT_FALSE(TVars::ValidEMail(QStringLiteral("max@localhost")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("\"max@localhost\" ist keine gültige E-Mail. Bitte berichtigen.")});
}

TEST(MailAddress, AddressOfADisplayTextWithMissingBrackets)
{
    const struct {
        const char* text;
        const char* adresse;
    } faelle[] = {
        {"Kaputt <a@x.de", "a@x.de"},       // "<" without ">": the rest
        {"b@y.de> Rest", "b@y.de"},         // only ">": the part before
        {"\t<c@z.de>\x01", "c@z.de"},
        {"Name <\x01" "d@z.de\x02>", "d@z.de"}, // control characters trimmed too
    };
    // The address starts after "<", or at the beginning if there is none, and ends before ">", or
    // at the end of the text. Blanks and control characters around it are then removed.
    for (const auto& f : faelle)
        EXPECT_EQ(TVars::MailAddrOnly(QString::fromLatin1(f.text)), QString::fromLatin1(f.adresse)) << f.text;
}

// Walks through the folder helpers in one temporary directory. The steps build on each other:
// "sub" is first missing, then created and chosen, and finally moved to the recycle bin.
TEST(FolderRoutines, MailAddressCountsCheckAndChoice)
{
    const struct {
        const char* text;
        const char* adresse;
    } faelle[] = {
        {"Max Muster <max@x.de>", "max@x.de"},
        {" max@x.de ", "max@x.de"},
        {"<a@x.de>, <b@y.de>", "a@x.de"},
        {"a@x.de, b@y.de", "a@x.de, b@y.de"},
        {"Kaputt <a@x.de", "a@x.de"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TVars::MailAddrOnly(QString::fromLatin1(f.text)), QString::fromLatin1(f.adresse));

    QTemporaryDir dir;
    // Opening for writing creates each file, and the temporary QFile closes it at once. Two of the
    // three names end in .msg.
    for (const char* n : {"1.msg", "2.msg", "x.txt"})
        QFile(dir.filePath(QString::fromLatin1(n))).open(QIODevice::WriteOnly);
    EXPECT_EQ(TVars::CountMsgFiles(dir.path()), 2);
    // A folder that does not exist counts as 0 files and is not treated as an error.
    EXPECT_EQ(TVars::CountMsgFiles(dir.filePath(QStringLiteral("fehlt"))), 0);

    test::MessageRecorder messages;
    EXPECT_TRUE(TVars::CheckMailFolder(dir.path() + u'/'));
    EXPECT_TRUE(messages.messages.empty());
    // The check must not leave its own trial file behind in the mail folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("TEST.INI"))));
    // The second argument true keeps the check quiet: the result is still false, but no message
    // appears. The same call without it reports the missing folder.
    EXPECT_FALSE(TVars::CheckMailFolder(dir.filePath(QStringLiteral("fehlt")), true));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(TVars::CheckMailFolder(dir.filePath(QStringLiteral("fehlt"))));
    EXPECT_TRUE(messages.contains(QStringLiteral("wurde verschoben oder entfernt.")));

    // A user's own TEST.INI is never overwritten or removed by the write test.
    QFile eigene(dir.filePath(QStringLiteral("TEST.INI")));
    ASSERT_TRUE(eigene.open(QIODevice::WriteOnly));
    eigene.write("[Eigene]\r\nWert=1\r\n");
    eigene.close();
    EXPECT_TRUE(TVars::FolderWritable(dir.path()));
    ASSERT_TRUE(eigene.open(QIODevice::ReadOnly));
    EXPECT_EQ(eigene.readAll(), QByteArray("[Eigene]\r\nWert=1\r\n"));
    eigene.close();

    QString gewaehlt = QStringLiteral("unverändert");
    QString antwort = dir.filePath(QStringLiteral("sub"));
    // Takes the place of the folder dialog. The lambda holds antwort by reference, so assigning to
    // it later changes what the next call "chooses".
    TVars::setFolderChooser([&](const QString& titel, const QString&) {
        EXPECT_EQ(titel, QStringLiteral("Verzeichnis auswählen"));
        return antwort;
    });
    // The chosen folder does not exist yet, so it cannot be written to. The call reports that and
    // leaves gewaehlt as it was.
    EXPECT_FALSE(TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), dir.path(), true, gewaehlt));
    EXPECT_TRUE(messages.contains(QStringLiteral("Sie haben keine Schreibrechte für den Datenordner:")));
    EXPECT_EQ(gewaehlt, QStringLiteral("unverändert"));
    QDir().mkpath(antwort);
    EXPECT_TRUE(TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), dir.path(), true, gewaehlt));
    // The path is handed back with a closing slash, although the chooser returned it without one.
    EXPECT_EQ(gewaehlt, antwort + u'/');
    antwort.clear(); // cancelled
    EXPECT_FALSE(TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), dir.path(), false, gewaehlt));
    // The chooser refers to local variables and must be taken out before they go out of scope.
    TVars::setFolderChooser({});

    QDir().mkpath(dir.filePath(QStringLiteral("xdg/Trash/files")));
    // Directs the recycle bin into the temporary directory, so the test does not fill the one of
    // the user running it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("xdg"))));
    EXPECT_TRUE(TVars::DeleteToRecycleBin(dir.filePath(QStringLiteral("sub"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("sub"))));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("xdg/Trash/files/sub"))).isDir());
    // The folder has been moved away by the first call, so a second one finds nothing and returns
    // false.
    EXPECT_FALSE(TVars::DeleteToRecycleBin(dir.filePath(QStringLiteral("sub"))));
}

using LoggedIn = test::GlobalStateTest;

// The member has two accounts, and the load must pick the one that belongs to the member's own
// address. It must also create the mail folders and return the login name.
TEST_F(LoggedIn, LoadVerwalterTakesTheStaffMembersMailSettingsWithTheOpenedPassword)
{
    QTemporaryDir mail;
    const QString pfad = mail.path() + QStringLiteral("/1/");
    QDir().mkpath(pfad);
    db().execute(QStringLiteral("update VERWALTER set VERWNAME='Hausverwaltung', VERWFIRMA='GmbH', ALLEOBJEKTEZEIGEN=0, "
                                "FAXSERVER='fax.de' where NR=1"));
    // The address is written in capitals here and in small letters in account 2, so the match must
    // ignore case.
    db().execute(QStringLiteral("update MITARBEITER set NAME='Muster', VORNAME='Max', LOGINNAME='mm', ZUGRIFF=1, "
                                "EMAIL='MAX@x.de', EMAILPFAD=:P, MAILOUTLOOK='N' where ID=1"),
                 {{QStringLiteral("P"), pfad}});
    for (const auto& [id, email, pass] : {std::tuple{1, "erst@x.de", "eins"}, std::tuple{2, "max@x.de", "zwei"}})
        db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, SMTP, SMTP_PORT, USERNAME, PASS) "
                                    "values (:ID, 1, :E, 'smtp.x.de', 587, 'max', :P)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("E"), QString::fromLatin1(email)},
                      {QStringLiteral("P"), MailKennwort::schuetzen(QString::fromLatin1(pass))}});
    // Set before the load, as in the other tests that load a staff member.
    Vars->IstMitarbeiter = true;
    EXPECT_EQ(Vars->LoadVerwalter(1, 1, db()), QStringLiteral("mm"));
    EXPECT_EQ(Vars->VerwName, QStringLiteral("Hausverwaltung"));
    EXPECT_EQ(Vars->FaxServer, QStringLiteral("fax.de"));
    EXPECT_EQ(Vars->AlleObjekte, 0);
    EXPECT_EQ(Vars->MitarbeiterZugriff, 1);
    // Put together from VORNAME and NAME. The next test has no first name and expects "Muster"
    // without a leading blank.
    EXPECT_EQ(MitarbeiterName, QStringLiteral("Max Muster"));
    EXPECT_EQ(EMailPfad, pfad);
    EXPECT_TRUE(Vars->EMailMoeglich);
    EXPECT_EQ(Vars->AnzEMailKonten, 2);
    // The account the member sends from; its password kept protected until it is sent with.
    EXPECT_TRUE(MailKennwort::istGeschuetzt(Vars->SmtpPasswort));
    // "zwei" belongs to account 2; taking simply the first account would give "eins".
    EXPECT_EQ(MailKennwort::lesen(Vars->SmtpPasswort), QStringLiteral("zwei"));
    EXPECT_EQ(Vars->SmtpPort, 587);
    // The test creates only pfad itself; the three folders below it come from the load.
    for (const char* ordner : {"Posteingang", "Gesendet", "Papierkorb"})
        EXPECT_TRUE(QFileInfo(pfad + QLatin1String(ordner)).isDir()) << ordner;
}

// The mail settings a staff member's rows give: accounts, stored choice,
// quick texts, fax server and the stored Outlook choice.
TEST_F(LoggedIn, MailSettingsFollowTheAccountsTheStoredChoiceAndTheFaxServer)
{
    QTemporaryDir mail;
    db().execute(QStringLiteral("update MITARBEITER set NAME='Muster', VORNAME='', LOGINNAME='mm', EMAIL='mm@x.de', "
                                "EMAILPFAD=:P, MAILOUTLOOK='J', QUICKTEXT=:Q where ID=1"),
                 {{QStringLiteral("P"), mail.path() + u'/'},
                  {QStringLiteral("Q"), QStringLiteral("1Guten Tag\r\n2Rückruf\r\nxyz\r\n")}});
    // The fax server is there from the start, so the missing fax in the first stage is due to the
    // missing accounts.
    db().execute(QStringLiteral("update VERWALTER set FAXSERVER='fax.example.org' where NR=1"));
    IniFile ini(TVars::DomvIniFileName());
    const QString schluessel = QStringLiteral("CRM_MAIL_KONTO_1");
    // No account has this ID, so the test starts without a usable stored choice.
    ini.writeString(QStringLiteral("Voreinstellungen"), schluessel, QStringLiteral("-1"));
    Vars->IstMitarbeiter = true;

    // Without accounts: no e-mail, no fax, even with Outlook chosen.
    Vars->LoadVerwalter(1, 1, db());
    EXPECT_EQ(MitarbeiterName, QStringLiteral("Muster"));
    EXPECT_EQ(Vars->AnzEMailKonten, 0);
    EXPECT_FALSE(Vars->EMailMoeglich);
    EXPECT_FALSE(Vars->FaxMoeglich);
    // The first character of a line selects the list and is removed: "1Guten Tag" goes to the
    // e-mail texts, "2Rückruf" to the call texts. "xyz" has no such digit and appears in none of
    // the three lists.
    EXPECT_EQ(Vars->QuickTexteEMail, QStringList{QStringLiteral("Guten Tag")});
    EXPECT_EQ(Vars->QuickTexteAnruf, QStringList{QStringLiteral("Rückruf")});
    EXPECT_TRUE(Vars->QuickTexteVorgang.isEmpty());
    // Emptied first, so that entry 0 is sure to come from the call below. SendEMail returns false
    // and leaves the reason in this list.
    Vars->MailFehlerListe.clear();
    EXPECT_FALSE(Vars->SendEMail(QStringLiteral("T"), QStringLiteral("T"), {QStringLiteral("a@x.de")}, {}, 1, 1));
    EXPECT_TRUE(Vars->MailFehlerListe.value(0).startsWith(QStringLiteral("Es ist kein E-Mail-Konto mit SMTP-Server eingerichtet.")));

    // Host, address and password differ between the accounts 7 and 9, so each check below shows
    // which one was taken.
    for (const auto& [id, host] : {std::pair{7, "smtp1.x.de"}, std::pair{9, "smtp2.x.de"}})
        db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, SMTP, SMTP_PORT, USERNAME, PASS, USETLS) "
                                    "values (:ID, 1, :E, :H, 587, 'mm', :P, 3)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("E"), QStringLiteral("k%1@x.de").arg(id)},
                      {QStringLiteral("H"), QString::fromLatin1(host)},
                      {QStringLiteral("P"), MailKennwort::schuetzen(QStringLiteral("pw%1").arg(id))}});
    // The stored account 9 is taken; Outlook stored as chosen sends through it.
    ini.writeString(QStringLiteral("Voreinstellungen"), schluessel, QStringLiteral("9"));
    // Not passed to LoadVerwalter, yet the load fills its account table, so it has to exist before
    // the call.
    TMitarbeiter_DM konten(db());
    Vars->LoadVerwalter(1, 1, db());
    ASSERT_EQ(konten.dxMemDataEmailKonten.recordCount(), 2);
    // Records count from 0, so record 1 is account 9. The table holds the password in its
    // protected form as well.
    EXPECT_TRUE(MailKennwort::istGeschuetzt(konten.dxMemDataEmailKonten.value(1, QStringLiteral("PASS")).toString()));
    EXPECT_EQ(MailKennwort::lesen(konten.dxMemDataEmailKonten.value(1, QStringLiteral("PASS")).toString()), QStringLiteral("pw9"));
    EXPECT_EQ(konten.dxMemDataEmailKonten.value(1, QStringLiteral("SMTP")).toString(), QStringLiteral("smtp2.x.de"));
    EXPECT_EQ(Vars->AnzEMailKonten, 2);
    EXPECT_EQ(Vars->SmtpHost, QStringLiteral("smtp2.x.de"));
    EXPECT_EQ(MailKennwort::lesen(Vars->SmtpPasswort), QStringLiteral("pw9"));
    EXPECT_EQ(Vars->SmtpTLS, 3);
    EXPECT_EQ(Vars->VerwMail, QStringLiteral("k9@x.de"));
    EXPECT_FALSE(Vars->MailOutlook); // a stored "J" counts as "N"
    EXPECT_TRUE(Vars->EMailMoeglich);
    EXPECT_TRUE(Vars->FaxMoeglich);

    // The stored account is gone: the first one, written back after an edit only.
    ini.writeString(QStringLiteral("Voreinstellungen"), schluessel, QStringLiteral("42"));
    Vars->LoadVerwalter(1, 1, db());
    EXPECT_EQ(Vars->SmtpHost, QStringLiteral("smtp1.x.de"));
    // Read through a new IniFile. Loading falls back to account 7 for this session but leaves the
    // stored 42 alone, so a plain login does not replace the member's choice.
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("Voreinstellungen"), schluessel), QStringLiteral("42"));
    Vars->LoadUserMailSettings(db());
    EXPECT_EQ(Vars->SmtpHost, QStringLiteral("smtp1.x.de"));
    // LoadUserMailSettings makes the same fallback and does write it back: 42 becomes 7.
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("Voreinstellungen"), schluessel), QStringLiteral("7"));

    // Without fax server: e-mail but no fax.
    db().execute(QStringLiteral("update VERWALTER set FAXSERVER='' where NR=1"));
    Vars->LoadVerwalter(1, 1, db());
    EXPECT_TRUE(Vars->EMailMoeglich);
    EXPECT_FALSE(Vars->FaxMoeglich);
    // Back to the value from the start, so that the 7 written above does not stay behind as the
    // stored choice.
    ini.writeString(QStringLiteral("Voreinstellungen"), schluessel, QStringLiteral("-1"));
}

// A stored Outlook choice sends through the staff member's SMTP account.
TEST_F(LoggedIn, OutlookStoredAsChosenSendsThroughTheAccount)
{
    test::SmtpTestServer server;
    // The server must run before the account is inserted, because its port goes into the row.
    ASSERT_TRUE(server.starten({})) << server.fehler().toStdString();
    db().execute(QStringLiteral("update MITARBEITER set LOGINNAME='mm', EMAIL='mm@x.de', MAILOUTLOOK='J' where ID=1"));
    db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, SMTP, SMTP_PORT, USETLS) "
                                "values (3, 1, 'konto@x.de', '127.0.0.1', :PORT, 0)"),
                 {{QStringLiteral("PORT"), server.port()}});
    Vars->IstMitarbeiter = true;
    Vars->LoadVerwalter(1, 1, db());
    // The row says "J", but the load turns it off; the mail below therefore goes to the test
    // server.
    EXPECT_FALSE(Vars->MailOutlook);
    Vars->MailFehlerListe.clear();
    EXPECT_TRUE(Vars->SendEMail(QStringLiteral("Abrechnung"), QStringLiteral("Anbei"), {QStringLiteral("a@x.de")}, {}, 1, 1))
        << Vars->MailFehlerListe.join(u'\n').toStdString();
    ASSERT_EQ(server.nachrichten().size(), 1);
    EXPECT_EQ(server.umschlag(server.nachrichten()[0]).value(QStringLiteral("from")).toString(), QStringLiteral("konto@x.de"));
}

using MailUpgrade = test::SchemaFixture;

// Starts from a database as it may look before the upgrade: passwords in plain text, and a house
// whose administrator does not exist. UpgradeSchema has to repair both.
TEST_F(MailUpgrade, PlainMailPasswordsAreProtectedAndOrphanHousesGetAnAdministrator)
{
    // With the foreign key in place, the database would refuse the house that points to the
    // missing administrator 77.
    run(QStringLiteral(R"(
        ALTER TABLE OBJEKTE DROP CONSTRAINT FK_OBJEKTE_VERWNR;
        UPDATE VERWALTER SET MAILPASSWORT = 'klartext' WHERE NR = 1;
        INSERT INTO EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, PASS) VALUES (1, 1, 'a@x.de', 'auch klar');
    )"));
    insertHouse(3, 1);
    db.execute(QStringLiteral("update OBJEKTE set VERWNR = 77 where ONR = 3"));
    // Commits the prepared rows before the upgrade starts.
    db.commitRetaining();
    dm.UpgradeSchema();
    EXPECT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    const QString v = value(QStringLiteral("select MAILPASSWORT from VERWALTER where NR = 1")).toString();
    EXPECT_TRUE(MailKennwort::istGeschuetzt(v));
    EXPECT_EQ(MailKennwort::lesen(v), QStringLiteral("klartext"));
    EXPECT_EQ(MailKennwort::lesen(value(QStringLiteral("select PASS from EMAIL_KONTEN where ID = 1")).toString()),
              QStringLiteral("auch klar"));
    // The protected form is longer than the password, so the column must hold the 255 characters
    // that schuetzen() may produce.
    EXPECT_EQ(dm.FieldLength(QStringLiteral("VERWALTER"), QStringLiteral("MAILPASSWORT")), 255);
    // House 3 pointed to 77, which does not exist, and now belongs to administrator 1.
    EXPECT_EQ(value(QStringLiteral("select VERWNR from OBJEKTE where ONR = 3")).toInt(), 1);
    // Shows that the foreign key is back: administrator 1 is in use by house 3, so the database
    // refuses to delete it.
    EXPECT_THROW(db.execute(QStringLiteral("delete from VERWALTER where NR = 1")), DbError);
}

// A mail password stored under the key of an earlier version (the database
// account's password) gets the installation's key at the next start. Then the
// database alone, as another installation without the secret finds it, does
// not reveal it; with the secret it opens.
TEST_F(MailUpgrade, MailPasswordsNeedTheInstallationsSecretBesideTheDatabase)
{
    // Protected with the database account's password, so the upgrade finds a value that is
    // protected already, but under the old key.
    const QString alt = MailKennwort::schuetzen(QStringLiteral("geheim"), db.options().password);
    db.execute(QStringLiteral("update VERWALTER set MAILPASSWORT = :P where NR = 1"), {{QStringLiteral("P"), alt}});
    db.commitRetaining();
    dm.UpgradeSchema();
    ASSERT_TRUE(dm.SchemaUpgradeFehler.isEmpty()) << dm.SchemaUpgradeFehler.toStdString();
    const QString v = value(QStringLiteral("select MAILPASSWORT from VERWALTER where NR = 1")).toString();
    EXPECT_NE(v, alt);
    bool ok = true;
    EXPECT_TRUE(MailKennwort::lesen(v, db.options().password, &ok).isEmpty());
    EXPECT_FALSE(ok) << "the database account's password still opens it";
    // Called without a key, lesen() uses the installation's own.
    EXPECT_EQ(MailKennwort::lesen(v, &ok), QStringLiteral("geheim"));
    EXPECT_TRUE(ok);
    // the secret is the installation's, kept owner-only outside the database
    const QString ini = AppPaths::installationIni();
    // The mask leaves the read and write bits for group and others, and none of them may be set.
    EXPECT_EQ(QFile::permissions(ini) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                         | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    const QString schluessel = MailKennwort::installationsSchluessel();
    // Counts the rows that contain the key itself; it must not lie next to the values it opens.
    EXPECT_FALSE(value(QStringLiteral("select count(*) from VERWALTER where MAILPASSWORT containing :S"),
                       {{QStringLiteral("S"), schluessel}})
                     .toInt());
    // a second start changes nothing
    dm.UpgradeSchema();
    // Protecting again would use a new salt and change the text, so an equal value shows that the
    // second run left it alone.
    EXPECT_EQ(value(QStringLiteral("select MAILPASSWORT from VERWALTER where NR = 1")).toString(), v);

    // the database copied to another installation, without the secret
    const QByteArray home = qgetenv("DOMVIRA_HOME");
    QTemporaryDir andere;
    // Simulates the other installation by pointing the program's home to an empty directory. The
    // key is then looked for there, while v stays the value from the database.
    qputenv("DOMVIRA_HOME", (andere.path() + QStringLiteral("/program")).toLocal8Bit());
    QDir().mkpath(andere.path() + QStringLiteral("/program"));
    ok = true;
    EXPECT_TRUE(MailKennwort::lesen(v, &ok).isEmpty());
    EXPECT_FALSE(ok);
    // The new home gets a key of its own, which is why v cannot be opened until the first one is
    // carried over.
    EXPECT_NE(MailKennwort::installationsSchluessel(), schluessel);
    // with the secret carried over (as the network settings carry it), it opens
    MailKennwort::installationsSchluesselSetzen(schluessel);
    EXPECT_EQ(MailKennwort::lesen(v, &ok), QStringLiteral("geheim"));
    EXPECT_TRUE(ok);
    // Puts the former home back, because the environment is shared by the tests that run after
    // this one in the same process.
    qputenv("DOMVIRA_HOME", home);
}

}
}
