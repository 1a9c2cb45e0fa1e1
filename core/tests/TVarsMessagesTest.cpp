#include "core/TVars.h"
#include "core/testing/TestSupport.h"

#include <gtest/gtest.h>
#include <iterator>

using namespace domv;

TEST(TaskMsgDlg, TitleByKindAndOwnTitle)
{
    test::MessageRecorder rec;
    ProgrammTitel = QStringLiteral("Domvira 2011");
    const struct {
        MsgKind kind;
        QString own;
        QString title;
    } cases[] = {
        {MsgKind::Warning, {}, QStringLiteral("Warnung")},
        {MsgKind::Error, {}, QStringLiteral("Fehler")},
        {MsgKind::Information, {}, QStringLiteral("Informationen")},
        {MsgKind::Confirmation, {}, QStringLiteral("Bestätigung")},
        {MsgKind::Custom, {}, QStringLiteral("Domvira 2011")},
        {MsgKind::Information, QStringLiteral("Umbuchung"), QStringLiteral("Umbuchung")},
    };
    for (const auto& c : cases)
        TVars::TaskMsgDlg(QStringLiteral("Anweisung"), QStringLiteral("Inhalt"), TaskOK, c.kind, c.own);
    ASSERT_EQ(rec.messages.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(rec.messages[i].title, cases[i].title);
        EXPECT_TRUE(rec.messages[i].taskDialog);
        EXPECT_EQ(rec.messages[i].instruction, QStringLiteral("Anweisung"));
        EXPECT_EQ(rec.messages[i].text, QStringLiteral("Inhalt"));
    }
}

TEST(TaskMsgDlg, CancelIsAbortOnlyWithFlag16)
{
    test::MessageRecorder rec;
    rec.answers = {mrCancel, mrCancel, mrOk, mrRetry};
    EXPECT_EQ(TVars::TaskMsgDlg({}, QStringLiteral("x"), TaskOK | TaskCancelAsAbort, MsgKind::Warning), mrAbort);
    EXPECT_EQ(TVars::TaskMsgDlg({}, QStringLiteral("x"), TaskOK | TaskCancel, MsgKind::Warning), mrCancel);
    EXPECT_EQ(TVars::TaskMsgDlg({}, QStringLiteral("x"), TaskOK | TaskCancelAsAbort, MsgKind::Warning), mrOk);
    EXPECT_EQ(TVars::TaskMsgDlg({}, QStringLiteral("x"), TaskRetry | TaskCancel, MsgKind::Error), mrRetry);
    EXPECT_EQ(rec.messages[0].buttons, MsgButtons(MsgButton::OK | MsgButton::Cancel));
    EXPECT_EQ(rec.messages[3].buttons, MsgButtons(MsgButton::Retry | MsgButton::Cancel));
}

TEST(MsgDlg, BothArgumentOrdersReachTheRoutine)
{
    test::MessageRecorder rec;
    rec.answers = {mrNo};
    EXPECT_EQ(TVars::MsgDlg(QStringLiteral("Wählen Sie bitte zuerst einen Eintrag aus der Liste."),
                            MsgKind::Confirmation, 12, MsgButton::Yes | MsgButton::No),
              mrNo);
    EXPECT_EQ(TVars::MsgDlg(QStringLiteral("Kein Eintrag"), MsgKind::Information), mrOk);
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].helpContext, 12);
    EXPECT_EQ(rec.messages[0].text, QStringLiteral("Wählen Sie bitte zuerst einen Eintrag aus der Liste."));
}
