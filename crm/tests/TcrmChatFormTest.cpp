/*
 * Lets chat windows talk over real TCP sockets on loopback addresses and checks the bytes sent,
 * the staff rows in MITARBEITER, the kept history and the page shown. Workstations share one port
 * and differ by address, because a received line is assigned to a colleague by the address it
 * comes from. Windows, servers and sockets run in one thread, so nothing arrives until the event
 * loop turns; the two waiting helpers do that. SetUp has to fix the folders, the port and the chat
 * names before a window is built. A line ends with CR LF, and one that contains "###crm_" is a
 * control line, not a message.
 */
#include "crm/ui/TcrmChatForm.h"

#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/testing/TestSupport.h"
#include "crm/tests/CrmFixture.h"
#include "crm/ui/TcrmEinstellungenForm.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace domv {
namespace {

const QHostAddress kA(QStringLiteral("127.0.0.1"));
// The second workstation. Linux answers on the whole 127 block; on other systems this address may
// have to be set up first.
const QHostAddress kB(QStringLiteral("127.0.0.2"));
const QString kZuLang = QStringLiteral("Bitte den Text für Kurznachrichten auf unter 1000 Zeichen beschränken.");

// Returns as soon as the condition holds, or after ms at the latest. The condition is asked many
// times and once more at the end, since the last round of events may have fulfilled it, so it must
// not change anything.
bool warten(const std::function<bool()>& bedingung, int ms = 5000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return bedingung();
}

// Runs the event loop for the full time without a condition. Needed where a test shows that
// something does not happen, as there is nothing to wait for.
void ereignisse(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A workstation that only listens: what a colleague's program receives.
struct Gegenstelle {
    QTcpServer server;
    // The bytes of all connections in order of arrival. It only grows, so the tests clear it
    // before a step whose output they compare.
    QByteArray empfangen;
    explicit Gegenstelle(const QHostAddress& adresse, int port)
    {
        // A failure is not reported here; the test asks isListening() itself.
        server.listen(adresse, quint16(port));
        // Several connections may be waiting at one signal, hence the loop. The sockets belong to
        // the server and end with it, so the captured this stays valid for them.
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { empfangen += s->readAll(); });
        });
    }
};

class ChatFenster : public test::CrmFixture {
protected:
    QTemporaryDir daten;
    int anna = 0;
    int bert = 0;

    // UserDatenPfad is a global that outlives the test, so its old value is kept here and put back
    // in TearDown.
    QString userDatenVorher;

    void SetUp() override
    {
        CrmFixture::SetUp();
        // As at the program's start: the chat's folder is the one the settings write to.
        userDatenVorher = UserDatenPfad;
        UserDatenPfad = AppPaths::userDatenPfad();
        QDir().mkpath(UserDatenPfad);
        QDir().mkpath(daten.filePath(QStringLiteral("jpg")));
        // The page shows smileys as pictures, which are expected in a jpg folder below the data
        // path set next.
        for (const ChatRegeln::Emoticon& e : ChatRegeln::Emoticons())
            QFile::copy(test::sourceDir() + QStringLiteral("/crm/daten/jpg/") + QLatin1String(e.datei),
                        daten.filePath(QStringLiteral("jpg/")) + QLatin1String(e.datei));
        Vars->DatenPfad = daten.path() + QStringLiteral("/");
        // Port 0 lets the system pick a free one. The number has to be read before close(), which
        // resets it, and the port must be released before a chat window can listen on it.
        QTcpServer frei;
        frei.listen(kA, 0);
        Vars->ChatPort = frei.serverPort();
        frei.close();
        anna = ich;
        bert = staff(QStringLiteral("Bertmann"), {1});
        // Gets no chat name below and therefore does not count as a colleague.
        staff(QStringLiteral("Ohnename"), {1});
        nick(anna, QStringLiteral("anna"));
        nick(bert, QStringLiteral("bert"));
        db().commitRetaining();
    }
    void TearDown() override
    {
        UserDatenPfad = userDatenVorher;
        CrmFixture::TearDown();
    }
    void nick(int id, const QString& n)
    {
        db().execute(QStringLiteral("update MITARBEITER set NICKNAME = :N where ID = :ID"), {{QStringLiteral("N"), n}, {QStringLiteral("ID"), id}});
    }
    // Makes a colleague look signed in without a window running for him: an address and status 101
    // in his row. Committed at once so that other attachments see it too.
    void online(int id, const QString& adresse)
    {
        db().execute(QStringLiteral("update MITARBEITER set IP_ADRESSE = :IP, CHAT_STATUS = 101 where ID = :ID"),
                     {{QStringLiteral("IP"), adresse}, {QStringLiteral("ID"), id}});
        db().commitRetaining();
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text; the
    // callers pass fixed names. Only the ID is bound.
    QVariant spalte(const char* name, int id)
    {
        return value(QStringLiteral("select %1 from MITARBEITER where ID = :ID").arg(QLatin1String(name)), {{QStringLiteral("ID"), id}});
    }
    static void bild(QWidget& w, const char* name)
    {
        w.show();
        // Lets the window lay itself out and paint before the picture is taken.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(name))));
    }
};

TEST_F(ChatFenster, TwoWorkstationsAnnounceThemselvesTalkAndLeave)
{
    std::unique_ptr<TcrmChatForm> a(TcrmChatForm::Starten(db(), anna, nullptr, kA.toString(), kA.toString()));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->lauscht());
    // The start enters address and status in the own row, where a colleague starting later reads
    // them. Bert has no address yet and so stands at 104, offline.
    EXPECT_EQ(spalte("IP_ADRESSE", anna).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(spalte("CHAT_STATUS", anna).toInt(), 101);
    EXPECT_EQ(a->anzahlKollegen(), 1); // staff without a chat name take no part
    EXPECT_EQ(a->kollegenStatus(QStringLiteral("bert")), 104);

    // The second workstation has its own attachment, as in an office.
    Database zweite;
    zweite.open(db().path());
    std::unique_ptr<TcrmChatForm> b(TcrmChatForm::Starten(zweite, bert, nullptr, kB.toString(), kB.toString()));
    ASSERT_TRUE(b);
    // Bert's window finds Anna in the table at once. Anna's window was there first and learns of
    // Bert only by his line over the network, so that check has to wait.
    EXPECT_EQ(b->kollegenStatus(QStringLiteral("anna")), 101);
    ASSERT_TRUE(warten([&] { return a->kollegenStatus(QStringLiteral("bert")) == 101; }));

    b->MeinStatusSetzen(103);
    EXPECT_EQ(test::control<QComboBox>(*b, QStringLiteral("cxBarEditItemMeinStatus"))->currentText(), QStringLiteral("Beschäftigt"));
    ASSERT_TRUE(warten([&] { return a->kollegenStatus(QStringLiteral("bert")) == 103; }));
    EXPECT_EQ(test::control<QListWidget>(*a, QStringLiteral("cxCheckListBoxM"))->item(0)->toolTip(), QStringLiteral("Beschäftigt"));

    // Typed and sent as a user does; the first show chooses the first colleague.
    a->show();
    b->show();
    auto* editor = test::control<QTextEdit>(*a, QStringLiteral("HTMLEdit"));
    QTest::keyClicks(editor, QStringLiteral("Hallo Bert :-)"));
    QTest::mouseClick(test::control<QPushButton>(*a, QStringLiteral("btnSenden")), Qt::LeftButton);
    ASSERT_TRUE(warten([&] { return b->verlauf().size() == 1; }));
    ASSERT_EQ(a->verlauf().size(), 1);
    EXPECT_EQ(a->verlauf()[0].text, QStringLiteral("Hallo Bert :-)"));
    // mitarbeiterId is the other side of the talk, not the sender: Anna's entry names Bert and
    // Bert's names Anna. Who wrote it is told by ich.
    EXPECT_EQ(a->verlauf()[0].mitarbeiterId, bert);
    EXPECT_TRUE(a->verlauf()[0].ich);
    EXPECT_EQ(b->verlauf()[0].text, QStringLiteral("Hallo Bert :-)"));
    EXPECT_EQ(b->verlauf()[0].mitarbeiterId, anna);
    EXPECT_FALSE(b->verlauf()[0].ich);
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    EXPECT_TRUE(a->seite().contains(QStringLiteral("<b>Ich</b>")));
    EXPECT_TRUE(b->seite().contains(QStringLiteral("<b>anna</b>")));
    // The history keeps the typed characters ":-)"; they become a picture only when the page is
    // built.
    EXPECT_TRUE(b->seite().contains(QStringLiteral("emoticon_lachen.jpg")));
    EXPECT_TRUE(b->kollegeBlinkt(QStringLiteral("anna")));
    // Stays unsent for now. It is the text for the click after Anna has left, which is then
    // answered with a message.
    QTest::keyClicks(test::control<QTextEdit>(*b, QStringLiteral("HTMLEdit")), QStringLiteral("Bin gleich da ;-)"));
    bild(*a, "crm_TcrmChatForm.png");
    bild(*b, "crm_TcrmChatForm_Empfaenger.png");

    // Leaving: the own row offline, the colleague told.
    a->Beenden();
    EXPECT_TRUE(spalte("IP_ADRESSE", anna).isNull());
    EXPECT_EQ(spalte("CHAT_STATUS", anna).toInt(), 104);
    ASSERT_TRUE(warten([&] { return b->kollegenStatus(QStringLiteral("anna")) == 104; }));
    QTest::mouseClick(test::control<QPushButton>(*b, QStringLiteral("btnSenden")), Qt::LeftButton);
    EXPECT_TRUE(said(QStringLiteral("Der Mitarbeiter ist nicht angemeldet.")));
    b->Beenden();
    // The window works on the second attachment, so it has to go before that one is closed.
    b.reset();
    a.reset();
    zweite.close();
}

TEST_F(ChatFenster, WhatIsSentFollowsTheLimitsAndTheLineRules)
{
    // Has to listen before the window starts: a colleague marked online who cannot be reached is
    // set offline at the start.
    Gegenstelle berts(kB, Vars->ChatPort);
    ASSERT_TRUE(berts.server.isListening());
    online(bert, kB.toString());
    std::unique_ptr<TcrmChatForm> a(TcrmChatForm::Starten(db(), anna, nullptr, kA.toString(), kA.toString()));
    ASSERT_TRUE(a);
    // The whole greeting is one control line with the own staff ID, and nothing else is sent
    // before a message.
    ASSERT_TRUE(warten([&] { return berts.empfangen == QByteArray("###crm_connect:") + QByteArray::number(anna) + "\r\n"; }));
    berts.empfangen.clear();
    a->show();
    auto* editor = test::control<QTextEdit>(*a, QStringLiteral("HTMLEdit"));
    auto* senden = test::control<QPushButton>(*a, QStringLiteral("btnSenden"));

    // 999 characters are the longest text accepted and arrive as 1001 bytes with CR LF; one
    // character more is refused.
    editor->setPlainText(QString(999, QLatin1Char('x')));
    senden->click();
    ASSERT_TRUE(warten([&] { return berts.empfangen.size() == 1001; }));
    EXPECT_FALSE(said(kZuLang));
    berts.empfangen.clear();
    editor->setPlainText(QString(1000, QLatin1Char('x')));
    senden->click();
    EXPECT_TRUE(said(kZuLang));
    EXPECT_EQ(editor->toPlainText().size(), 1000); // the text stays for shortening

    // A text with the marker is a control line: sent, but neither shown nor kept.
    editor->setPlainText(QStringLiteral("siehe ###crm_ hier"));
    senden->click();
    ASSERT_TRUE(warten([&] { return berts.empfangen.endsWith("###crm_ hier\r\n"); }));
    // Still just the 999 characters: neither the refused text nor the control line was added.
    EXPECT_EQ(a->verlauf().size(), 1);
    EXPECT_FALSE(a->seite().contains(QStringLiteral("###crm_")));

    // A typed line break becomes "<br><br>", a final one is dropped.
    editor->clear();
    berts.empfangen.clear();
    QTest::keyClicks(editor, QStringLiteral("Hallo"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("<Welt> & mehr"));
    QTest::keyClick(editor, Qt::Key_Return);
    senden->click();
    ASSERT_TRUE(warten([&] { return berts.empfangen.endsWith("\r\n"); }));
    // Typed "<", ">" and "&" are escaped while the break tags are sent as tags. That is how the
    // other side can tell a line break from text that merely looks like HTML, and the page shows
    // "<Welt> & mehr" again.
    EXPECT_EQ(berts.empfangen, QByteArray("Hallo<br><br>&lt;Welt&gt; &amp; mehr\r\n"));
    EXPECT_TRUE(test::control<QTextBrowser>(*a, QStringLiteral("WebBrowser1"))->toPlainText().contains(QStringLiteral("<Welt> & mehr")));

    // With "Text senden wenn Enter-Taste gedrückt wird" Enter sends, Shift+Enter breaks the line.
    a.reset();
    IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")).writeBool(QStringLiteral("CRM"), QStringLiteral("CHATENTER"), true);
    a.reset(TcrmChatForm::Starten(db(), anna, nullptr, kA.toString(), kA.toString()));
    ASSERT_TRUE(a);
    a->show();
    // The earlier pointer led into the destroyed window.
    editor = test::control<QTextEdit>(*a, QStringLiteral("HTMLEdit"));
    berts.empfangen.clear();
    QTest::keyClicks(editor, QStringLiteral("eins"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("zwei"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Only the end is compared, because the greeting of the restarted window may still arrive
    // after the buffer was cleared.
    ASSERT_TRUE(warten([&] { return berts.empfangen.endsWith("zwei\r\n"); }));
    EXPECT_TRUE(berts.empfangen.endsWith("eins<br><br>zwei\r\n"));
    EXPECT_TRUE(editor->toPlainText().isEmpty());

    // One colleague marked online and one attachment: nobody else runs the
    // program, so leaving sends no offline line.
    berts.empfangen.clear();
    // In the first test a second attachment was open, and there the colleague was told.
    a->Beenden();
    ereignisse(200);
    EXPECT_TRUE(berts.empfangen.isEmpty());
    EXPECT_EQ(spalte("CHAT_STATUS", anna).toInt(), 104);
}

TEST_F(ChatFenster, ReceivedLinesAreKeptApartAndShownAsText)
{
    std::unique_ptr<TcrmChatForm> a(TcrmChatForm::Starten(db(), anna, nullptr, kA.toString(), kA.toString()));
    ASSERT_TRUE(a);
    a->show();
    // Counts connections. The received text further down names this server as the source of a
    // picture, so a page that loaded it would be noticed.
    QTcpServer http;
    ASSERT_TRUE(http.listen(kA, 0));
    int anfragen = 0;
    QObject::connect(&http, &QTcpServer::newConnection, [&] { ++anfragen; });

    // A plain socket in place of Bert's window. It is bound to his address because the receiver
    // goes by the sender's address.
    QTcpSocket bert_;
    ASSERT_TRUE(bert_.bind(kB));
    bert_.connectToHost(kA, quint16(Vars->ChatPort));
    ASSERT_TRUE(bert_.waitForConnected(3000));
    // three lines in one segment: the start, then two messages
    bert_.write(QByteArray("###crm_connect:") + QByteArray::number(bert) + "\r\nEins\r\nZwei\r\n");
    bert_.flush();
    // The greeting ties the address to Bert and must be handled first; otherwise the two messages
    // would come from an unknown address and be dropped.
    ASSERT_TRUE(warten([&] { return a->verlauf().size() == 2; }));
    EXPECT_EQ(a->verlauf()[0].text, QStringLiteral("Eins"));
    EXPECT_EQ(a->verlauf()[1].text, QStringLiteral("Zwei"));
    EXPECT_EQ(a->kollegenStatus(QStringLiteral("bert")), 101);
    // an unread message blinks until its colleague is chosen
    auto* blinken = a->findChild<QTimer*>(QStringLiteral("TimerBlinken"));
    ASSERT_TRUE(blinken);
    EXPECT_TRUE(blinken->isActive());
    EXPECT_TRUE(a->kollegeBlinkt(QStringLiteral("bert")));
    a->MitarbeiterAnzeigen(0);
    EXPECT_FALSE(a->kollegeBlinkt(QStringLiteral("bert")));
    // The timer need not stop at the moment of choosing, so it gets a little over a second to
    // notice that nothing blinks any more.
    ereignisse(1100);
    EXPECT_FALSE(blinken->isActive());

    const QString boese = QStringLiteral("<script>alert(1)</script><img src=\"http://127.0.0.1:%1/x.png\"><b>fett</b>").arg(http.serverPort());
    // Kodieren adds the line end itself, so the next write begins a new line. Of the three lines
    // just this one is a message; the other two contain the marker.
    bert_.write(ChatRegeln::Kodieren(boese));
    bert_.write("siehe ###crm_ x\r\n###crm_1x3\r\n");
    bert_.flush();
    ASSERT_TRUE(warten([&] { return a->verlauf().size() == 3; }));
    test::control<QListWidget>(*a, QStringLiteral("cxCheckListBoxM"))->setCurrentRow(0);
    a->MitarbeiterAnzeigen(0);
    // The third entry may be there before the two control lines are handled, and loading a picture
    // would take time too. Both get 300 ms before the checks that nothing came of them.
    ereignisse(300);
    const QString gezeigt = test::control<QTextBrowser>(*a, QStringLiteral("WebBrowser1"))->toPlainText();
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("<script>alert(1)</script><img src=")));
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("Zwei")));
    EXPECT_FALSE(gezeigt.contains(QStringLiteral("###crm_")));
    EXPECT_EQ(a->kollegenStatus(QStringLiteral("bert")), 101); // the malformed status line changes nothing
    EXPECT_EQ(anfragen, 0);
    bild(*a, "crm_TcrmChatForm_Empfangen.png");

    // Another colleague starts at the same workstation: messages from there are
    // his, the one before has left it.
    const int carl = staff(QStringLiteral("Carlsen"), {1});
    nick(carl, QStringLiteral("carl"));
    db().commitRetaining();
    // The lines are passed straight to Empfangen, since the first window still holds the port.
    // Traced: Bert's greeting sets him online at the address, Carl's greeting from there turns
    // Bert to 104 and Carl to 101, and the message is entered for Carl.
    std::unique_ptr<TcrmChatForm> a2(new TcrmChatForm(db(), anna, nullptr, kA.toString()));
    a2->Empfangen(kB.toString(), QStringLiteral("###crm_connect:%1").arg(bert));
    a2->Empfangen(kB.toString(), QStringLiteral("###crm_connect:%1").arg(carl));
    a2->Empfangen(kB.toString(), QStringLiteral("Ich bin Carl"));
    EXPECT_EQ(a2->kollegenStatus(QStringLiteral("bert")), 104);
    EXPECT_EQ(a2->kollegenStatus(QStringLiteral("carl")), 101);
    ASSERT_EQ(a2->verlauf().size(), 1);
    EXPECT_EQ(a2->verlauf()[0].mitarbeiterId, carl);

    // A line from an address not in the list is ignored.
    QTcpSocket fremd;
    ASSERT_TRUE(fremd.bind(QHostAddress(QStringLiteral("127.0.0.3"))));
    fremd.connectToHost(kA, quint16(Vars->ChatPort));
    ASSERT_TRUE(fremd.waitForConnected(3000));
    fremd.write("Wer bin ich\r\n");
    fremd.flush();
    ereignisse(200);
    // Unchanged: "Eins", "Zwei" and the text with the tags.
    EXPECT_EQ(a->verlauf().size(), 3);
}

// A colleague marked online whose workstation does not answer is set offline at
// the start; a message to it shows the red note.
TEST_F(ChatFenster, AnUnreachableColleagueIsSetOfflineAndTheMessageNotSent)
{
    // Nobody listens at this address, so the connection attempt at the start fails.
    online(bert, kB.toString());
    std::unique_ptr<TcrmChatForm> a(TcrmChatForm::Starten(db(), anna, nullptr, kA.toString(), kA.toString()));
    ASSERT_TRUE(a);
    EXPECT_TRUE(spalte("IP_ADRESSE", bert).isNull());
    EXPECT_EQ(spalte("CHAT_STATUS", bert).toInt(), 104);
    // this window still knows the address it read: the send fails
    a->show();
    a->MitarbeiterAnzeigen(0);
    auto* editor = test::control<QTextEdit>(*a, QStringLiteral("HTMLEdit"));
    QTest::keyClicks(editor, QStringLiteral("Bist du da?"));
    test::control<QPushButton>(*a, QStringLiteral("btnSenden"))->click();
    EXPECT_TRUE(a->seite().contains(QStringLiteral("<b>Hinweis!</b>")));
    EXPECT_TRUE(a->seite().contains(QStringLiteral("Nachricht konnte nicht gesendet werden.")));
    // A failed message is not entered in the history and its text stays in the editor, so the user
    // can send it again.
    EXPECT_TRUE(a->verlauf().isEmpty());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Bist du da?"));
    bild(*a, "crm_TcrmChatForm_NichtGesendet.png");
}

TEST_F(ChatFenster, TheHistoryKeepsTheChosenDays)
{
    const QString datei = UserDatenPfad + QStringLiteral("crmChatVerlauf.txt");
    const QDate heute = QDate::currentDate();
    QList<ChatRegeln::Eintrag> verlauf;
    // Oldest first, 4, 3 and 0 days back, at one minute past midnight.
    for (int tag : {4, 3, 0})
        verlauf.append({bert, QStringLiteral("vor %1 Tagen").arg(tag), QDateTime(heute.addDays(-tag), QTime(0, 1)), false});
    ASSERT_TRUE(ChatRegeln::VerlaufSchreiben(datei, verlauf));
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    // The value is a choice and not a number of days: with 1 the message of three days ago is kept
    // and that of four days ago is dropped.
    ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("CHATTAGE"), 1);
    {
        // All three entries are read and shown; the old ones are sorted out when the history is
        // written at the window's end. The block closes the window before the file is read again.
        TcrmChatForm a(db(), anna);
        EXPECT_EQ(a.verlauf().size(), 3);
        a.show();
        EXPECT_TRUE(a.seite().contains(QStringLiteral("vor 4 Tagen")));
    }
    const QList<ChatRegeln::Eintrag> behalten = ChatRegeln::VerlaufLesen(datei);
    ASSERT_EQ(behalten.size(), 2);
    EXPECT_EQ(behalten[0].text, QStringLiteral("vor 3 Tagen"));

    // "Aktuellen Verlauf löschen" empties the running window too, so its exit
    // does not write the messages back; "Einstellungen" shows only the chat page
    // and takes the stored choices.
    {
        TcrmChatForm a(db(), anna);
        // Registers this window as the running one, so that deleting the history in the settings
        // can reach it.
        TcrmChatForm::fenster() = &a;
        a.show();
        ASSERT_FALSE(a.verlauf().isEmpty());
        bool gesehen = false;
        // The click below does not return until the settings are closed. The timer is therefore
        // set beforehand and fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<TcrmEinstellungenForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            // A failed ASSERT in here leaves just this function, so the flag shows the test that
            // the steps were really reached.
            gesehen = true;
            EXPECT_FALSE(dlg->findChild<QTreeWidget*>(QStringLiteral("cxTreeViewBereich"))->isVisible());
            EXPECT_TRUE(dlg->chatTage()->isVisible());
            dlg->chatEnter()->setChecked(true);
            dlg->verlaufLoeschen();
            // The dialog is closed with reject(), yet the ticked choice is stored, as the read
            // after the click shows.
            dlg->reject();
        });
        a.findChild<QToolButton*>(QStringLiteral("dxBarButtonEinstellungen"))->click();
        EXPECT_TRUE(gesehen);
        EXPECT_TRUE(a.verlauf().isEmpty());
        EXPECT_FALSE(a.seite().contains(QStringLiteral("vor 3 Tagen")));
        EXPECT_TRUE(ini.readBool(QStringLiteral("CRM"), QStringLiteral("CHATENTER"), false));
    }
    EXPECT_TRUE(ChatRegeln::VerlaufLesen(datei).isEmpty());

    // "Verlauf nicht speichern" keeps nothing.
    ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("CHATTAGE"), 0);
    {
        // Building and destroying the window is enough, without showing it: the destructor deals
        // with the file.
        TcrmChatForm a(db(), anna);
    }
    EXPECT_FALSE(QFile::exists(datei));
}

}
}
