/*
 * Checks the message box from the flags in a Message to its captions, results and drawn text, and
 * beside it the German Qt texts, the locale and the colours of an application style. Some tests
 * build a TMessageDialog themselves and show it without blocking. Those that go through MsgDlg()
 * call installMessageDialogs() first and queue a timer that deals with the box, because the call
 * returns only when the box has closed. Message handler, help handler and style outlive a single
 * test, so the tests that set them put them back at their end.
 */
#include "core/TVars.h"
#include "core/AppStyles.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TMessageDialog.h"
#include "core/ui/TVarsMessages_Look.h"
#include "core/Gebietsschema.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QDialog>
#include <QTimer>
#include <QCalendarWidget>
#include <QDateEdit>
#include <gtest/gtest.h>

using namespace domv;

namespace {
Message msg(MsgButtons b, MsgKind k = MsgKind::Confirmation)
{
    Message m;
    m.text = QStringLiteral("Wollen Sie fortfahren?");
    m.kind = k;
    m.buttons = b;
    return m;
}
}

TEST(MessageDialog, GermanButtonsInOrderAndTheirResults)
{
    TMessageDialog dlg(msg(MsgButton::Yes | MsgButton::No | MsgButton::Cancel | MsgButton::Help));
    QStringList captions;
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        captions << b->text();
    // The flags are a set without an order, so the sequence Yes, No, Cancel, Help comes from the
    // dialog. The "&" marks the access key and is part of the text; "Abbrechen" has none.
    EXPECT_EQ(captions, (QStringList{"&Ja", "&Nein", "Abbrechen", "&Hilfe"}));
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("No")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), mrNo);
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("Yes"))->isDefault());
}

// Escape takes the first of Cancel, No and OK that the box has: Yes|No|Cancel gives mrCancel,
// Yes|No gives mrNo, a lone OK gives mrOk. A box with only Yes has nothing to cancel with and
// ignores the key.
TEST(MessageDialog, EscapeAnswersAsTheCancelButton)
{
    const struct {
        MsgButtons buttons;
        int result; // -1: the box stays open
    } cases[] = {
        {MsgButton::Yes | MsgButton::No | MsgButton::Cancel, mrCancel},
        {MsgButton::Yes | MsgButton::No, mrNo},
        {MsgButton::OK, mrOk},
        {MsgButton::Yes, -1},
    };
    for (const auto& c : cases) {
        TMessageDialog dlg(msg(c.buttons));
        // A fresh QDialog already has the result 0, so a mark that none of the expected answers
        // uses is set first. If it is still there after the key, no button answered.
        dlg.setResult(-1);
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_EQ(dlg.result(), c.result);
        EXPECT_EQ(dlg.isVisible(), c.result == -1);
    }
}

TEST(MessageDialog, HelpButtonOpensTheTopicAndStaysOpen)
{
    int opened = 0;
    setHelpHandler([&](int ctx) { opened = ctx; });
    Message m = msg(MsgButton::Yes | MsgButton::No | MsgButton::Help, MsgKind::Warning);
    // The number is handed to the help handler unchanged; the 67 must arrive there as ctx.
    m.helpContext = 67;
    TMessageDialog dlg(m);
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Help")), Qt::LeftButton);
    EXPECT_EQ(opened, 67);
    EXPECT_TRUE(dlg.isVisible());
    // The handler holds a reference to the local variable opened, so it has to be removed before
    // the test returns.
    setHelpHandler({});
}

TEST(MessageDialog, InstalledHandlerShowsTheDialog)
{
    installMessageDialogs();
    QString seenTitle;
    QString seenText;
    // Queued before MsgDlg() is called, because that call blocks. The timer fires inside the event
    // loop of the box, when the box is the active modal widget, and its click on No lets MsgDlg()
    // return.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TMessageDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        seenTitle = dlg->windowTitle();
        seenText = dlg->findChild<QLabel*>(QStringLiteral("Message"))->text();
        QTest::mouseClick(dlg->button(MsgButton::No), Qt::LeftButton);
    });
    // The text separates its lines with "\r"; the label must get "\n" instead, which is what
    // seenText is compared with. The title is not passed either: it follows from the kind, here
    // Confirmation.
    const int r = MsgDlg(QStringLiteral("Zeile 1\rZeile 2"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
    setMessageHandler({});
    EXPECT_EQ(r, mrNo);
    EXPECT_EQ(seenTitle, QStringLiteral("Bestätigung"));
    EXPECT_EQ(seenText, QStringLiteral("Zeile 1\nZeile 2"));
}

// A question stands over a window that the program closes while it is open (a
// window that asks while it opens, closed meanwhile): the question goes with
// it, answered as by its cancel button, and nobody waits for it any longer.
TEST(MessageDialog, AQuestionGoesWithTheWindowItStandsOver)
{
    installMessageDialogs();
    QDialog fenster;
    fenster.setModal(true);
    fenster.show();
    // The window is hidden from within the question's own event loop, after 50 ms, so that the
    // question is already open by then. The check before it makes sure of that.
    QTimer::singleShot(50, &fenster, [&] {
        ASSERT_TRUE(qobject_cast<TMessageDialog*>(QApplication::activeModalWidget()));
        fenster.hide();
    });
    bool offen = false;
    // a last resort, so that a failure does not hang the test
    QTimer::singleShot(5000, [&] {
        if (auto* dlg = qobject_cast<TMessageDialog*>(QApplication::activeModalWidget())) {
            offen = true;
            dlg->done(mrYes);
        }
    });
    const int r = MsgDlg(QStringLiteral("Soll der Hinweis gezeigt werden?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
    setMessageHandler({});
    EXPECT_FALSE(offen);
    // With Yes and No the cancel button is No, so the closed question answers mrNo, just as Escape
    // would.
    EXPECT_EQ(r, mrNo);
}

TEST(MessageDialog, GermanQtTextsLoad)
{
    EXPECT_TRUE(installGermanQtTranslations());
    // "QPlatformTheme" is the context in which Qt looks up the captions of its standard buttons,
    // so this lookup shows that Qt's own catalogue is in use and not just the program's texts.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

TEST(Gebietsschema, EveryDateWidgetSpeaksGermanWhateverTheSystem)
{
    // Has to come before the widgets are made: a widget takes over the default locale when it is
    // constructed.
    deutschesGebietsschemaSetzen();
    QCalendarWidget kalender;
    EXPECT_EQ(kalender.locale().language(), QLocale::German);
    EXPECT_EQ(kalender.locale().standaloneMonthName(3), QStringLiteral("März"));
    QDateEdit datum(QDate(2026, 5, 4));
    datum.setDisplayFormat(QStringLiteral("dddd, d. MMMM yyyy"));
    EXPECT_EQ(datum.text(), QStringLiteral("Montag, 4. Mai 2026"));
}

TEST(MessageDialog, Screenshots)
{
    Message plain;
    plain.text = QStringLiteral(
        "Der Datenimport aus einer früheren Version ersetzt Ihre aktuellen Daten.\r\rWollen Sie fortfahren? "
        "Dieser Text ist absichtlich so lang, dass er über mehrere Zeilen umbrechen muss.");
    plain.kind = MsgKind::Warning;
    plain.buttons = MsgButton::Yes | MsgButton::No | MsgButton::Help;
    Message task;
    task.taskDialog = true;
    task.kind = MsgKind::Information;
    task.title = messageTitle(MsgKind::Information);
    task.instruction = QStringLiteral("Umbuchung nicht möglich.");
    task.text = QStringLiteral("Konten für Zuführungen- oder Entnahmen aus Rücklagen können nicht umgebucht werden. "
                               "Konto: 27000");
    task.buttons = MsgButton::OK | MsgButton::Cancel;
    // Two styles with two messages each give four pictures, from msgdlg_style16.png to
    // taskdlg_style1.png.
    for (int style : {16, 1}) {
        applyApplicationStyle(style);
        for (const auto& [m, name] : {std::pair{plain, "msgdlg"}, std::pair{task, "taskdlg"}}) {
            TMessageDialog dlg(m);
            dlg.show();
            // Lets the pending layout and paint events run, so that the picture and the label
            // height below are those of the finished box.
            QApplication::processEvents();
            const QString file = test::outputDir() + QStringLiteral("/%1_style%2.png").arg(QLatin1String(name)).arg(style);
            EXPECT_TRUE(dlg.grab().save(file));
            const QLabel* text = dlg.findChild<QLabel*>(QStringLiteral("Message"));
            ASSERT_TRUE(text);
            // Every line of the text fits its label.
            EXPECT_GE(text->height(), text->fontMetrics().boundingRect(QRect(0, 0, text->width(), 10000),
                                                                       Qt::TextWordWrap, text->text()).height());
        }
    }
    // The style belongs to the whole application; without this the tests that run later would
    // start in style 1.
    applyApplicationStyle(kDefaultStyle);
}

// A window gets the look's colours; a page put into it shows them without a
// palette of its own, and every one of them shows the colours of a new look.
TEST(Messages, TheLookColoursAWindowAndThePagesInIt)
{
    QWidget fenster;
    TVars::ApplyVistaLook(&fenster);
    auto* seite = new QWidget(&fenster);
    TVars::ApplyVistaLook(seite);
    // A parent with a red palette of its own. A child would normally inherit the red, so the page
    // inside it shows whether the look still wins there.
    auto* fremd = new QWidget(&fenster);
    QPalette p = fremd->palette();
    p.setColor(QPalette::Window, Qt::red);
    fremd->setPalette(p);
    auto* inFremd = new QWidget(fremd);
    TVars::ApplyVistaLook(inFremd);
    // Qt sets this attribute on a widget that was given its own palette. The page must stay
    // without it and get its colours from the window.
    EXPECT_FALSE(seite->testAttribute(Qt::WA_SetPalette));
    for (int style : {1, 7, kDefaultStyle}) {
        applyApplicationStyle(style);
        const AppStyle& s = appStyle(style);
        // The look was applied once, before the loop. Each new style has to reach all three
        // widgets without another call to ApplyVistaLook().
        for (QWidget* w : {&fenster, seite, inFremd}) {
            EXPECT_EQ(w->palette().color(QPalette::Window), s.dialogBackground) << style;
            EXPECT_EQ(w->palette().color(QPalette::AlternateBase), s.oddRow) << style;
            EXPECT_TRUE(w->autoFillBackground());
        }
    }
}
