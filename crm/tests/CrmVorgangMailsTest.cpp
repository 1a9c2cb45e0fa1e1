#include "crm/CrmVorgangMails.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

// A mail root with an inbox of three messages, two of them linked to case 17.
class CrmVorgangMailsTest : public ::testing::Test {
protected:
    QTemporaryDir wurzel;
    QString eingang, papierkorb;

    void SetUp() override
    {
        eingang = MailStore::ordnerPfad(wurzel.path(), MailStore::kPosteingang);
        papierkorb = MailStore::ordnerPfad(wurzel.path(), MailStore::kPapierkorb);
        QDir().mkpath(eingang);
        QDir().mkpath(papierkorb);
        MailStore::Index index;
        for (const auto& [id, vorgang] : {std::pair{"m1", "17"}, std::pair{"m2", "18"}, std::pair{"m3", "17"}}) {
            const int z = index.anfuegen();
            index.setzen(z, QStringLiteral("MSG_ID"), QString::fromLatin1(id));
            index.setzen(z, QStringLiteral("BETREFF"), QStringLiteral("Betreff ") + QString::fromLatin1(id));
            index.setzen(z, QStringLiteral("VORGANG_ID"), QString::fromLatin1(vorgang));
            index.setzen(z, QStringLiteral("STATUS"), QStringLiteral("1"));
            QByteArray n = "Subject: x\r\n\r\nText\r\n";
            MailStore::crmHeaderSetzen(n, QStringLiteral("VORGANG_ID"), QString::fromLatin1(vorgang).toInt());
            ASSERT_TRUE(MailStore::nachrichtSpeichern(eingang + QString::fromLatin1(id) + QStringLiteral(".msg"), n));
        }
        ASSERT_TRUE(index.speichern(eingang + MailStore::kIndexDatei));
    }
    static QStringList ids(const QString& ordner)
    {
        MailStore::Index index;
        index.laden(ordner + MailStore::kIndexDatei);
        QStringList l;
        for (int z = 0; z < index.anzahl(); ++z)
            l << index.wert(z, QStringLiteral("MSG_ID"));
        return l;
    }
};

TEST_F(CrmVorgangMailsTest, TheCaseListDeleteAndUnlink)
{
    MailStore::Index index;
    index.laden(eingang + MailStore::kIndexDatei);
    EXPECT_EQ(CrmVorgangMails::zeilenDesVorgangs(index, 17), (QList<int>{0, 2}));

    // a fetch appends a row after the list was loaded: it survives the rewrite
    const int z = index.anfuegen();
    index.setzen(z, QStringLiteral("MSG_ID"), QStringLiteral("m4"));
    ASSERT_TRUE(MailStore::IndexZeilenAnfuegen(eingang + MailStore::kIndexDatei, {index.zeilenText(z)}));

    // outside the trash: into the trash with its index line
    ASSERT_TRUE(CrmVorgangMails::loeschen(wurzel.path(), MailStore::kPosteingang, {QStringLiteral("m1")}));
    EXPECT_EQ(ids(eingang), (QStringList{QStringLiteral("m2"), QStringLiteral("m3"), QStringLiteral("m4")}));
    EXPECT_EQ(ids(papierkorb), QStringList{QStringLiteral("m1")});
    EXPECT_FALSE(QFile::exists(eingang + QStringLiteral("m1.msg")));
    EXPECT_TRUE(QFile::exists(papierkorb + QStringLiteral("m1.msg")));
    // in the trash: for good
    ASSERT_TRUE(CrmVorgangMails::loeschen(wurzel.path(), MailStore::kPapierkorb, {QStringLiteral("m1")}));
    EXPECT_TRUE(ids(papierkorb).isEmpty());
    EXPECT_FALSE(QFile::exists(papierkorb + QStringLiteral("m1.msg")));

    // unlinking: out of the case's list, still in its folder, the link cleared in index and file
    ASSERT_TRUE(CrmVorgangMails::verknuepfungEntfernen(wurzel.path(), MailStore::kPosteingang, {QStringLiteral("m3")}));
    MailStore::Index danach;
    danach.laden(eingang + MailStore::kIndexDatei);
    EXPECT_TRUE(CrmVorgangMails::zeilenDesVorgangs(danach, 17).isEmpty());
    EXPECT_EQ(ids(eingang), (QStringList{QStringLiteral("m2"), QStringLiteral("m3"), QStringLiteral("m4")}));
    const QByteArray datei = MailStore::nachrichtLaden(eingang + QStringLiteral("m3.msg"));
    EXPECT_EQ(MailStore::crmHeaderLesen(datei, QStringLiteral("VORGANG_ID")), QStringLiteral("-1"));
}

}
}
