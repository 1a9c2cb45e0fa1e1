#include "correspondence/tests/SerienbriefFixture.h"
#include "core/db/Win1252.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <unistd.h>

namespace domv::test {
namespace {

class Datenquelle : public Serienbrief {
protected:
    // Two rows: names, a quote, a text of two lines and a date in the first,
    // nothing but empty cells in the second.
    void zweiZeilen()
    {
        form->clearRows();
        form->appendRow();
        form->setCell(0, 3, QStringLiteral("Bär"));
        form->setCell(0, 4, QStringLiteral("Sagt \"Hallo\""));
        form->setCell(0, 25, QStringLiteral("Zeile 1\r\nZeile 2"));
        form->setCell(0, 94, QDate(2012, 4, 1));
        form->setCell(0, 282, QStringLiteral("Ende"));
        form->nullZellenLeeren(0);
        form->appendRow();
        form->nullZellenLeeren(1);
    }
    QString datei() const { return UserDatenPfad + QStringLiteral("serienbr.doc"); }
};

TEST_F(Datenquelle, HeadingAndOneQuotedLinePerRowInWindows1252WithCrLf)
{
    zweiZeilen();
    ASSERT_TRUE(form->WriteDatenquelle());
    QFile f(datei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());

    const QByteArray kopf = win1252::encode(form->slFelderName.join(u';')) + "\r\n";
    EXPECT_TRUE(b.startsWith(kopf));
    EXPECT_TRUE(b.startsWith(QByteArray("\xAB" "B-Anrede1\xBB;\xAB" "B-Titel1\xBB;")));
    QByteArray zeile1 = "\"\";\"\";\"\";\"B\xE4r\";\"Sagt  Hallo \"";
    EXPECT_TRUE(b.mid(kopf.size()).startsWith(zeile1));
    EXPECT_TRUE(b.contains("\"Zeile 1\r\nZeile 2\""));
    EXPECT_TRUE(b.contains(";\"01.04.2012\";"));
    QByteArray leer;
    for (int p = 0; p < Serienfelder::kAnzahl; ++p)
        leer += p ? ";\"\"" : "\"\"";
    EXPECT_TRUE(b.endsWith("\"Ende\"\r\n" + leer + "\r\n"));
    EXPECT_EQ(b.count("\xAB" "Mahngeb\xFChr\xBB"), 2);
}

TEST_F(Datenquelle, ReadBackByACsvReaderGivesTheCells)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3";
    zweiZeilen();
    ASSERT_TRUE(form->WriteDatenquelle());
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import csv,json,sys\n"
                                    "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                    "    rows = list(csv.reader(f, delimiter=';'))\n"
                                    "print(json.dumps(rows))\n"),
                     datei()});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), 3);
    for (const QJsonValue& r : rows)
        EXPECT_EQ(r.toArray().size(), 283);
    EXPECT_EQ(rows[0].toArray()[24].toString(), QStringLiteral("«Mahngebühr»"));
    EXPECT_EQ(rows[0].toArray()[126].toString(), QStringLiteral("«Mahngebühr»"));
    const QJsonArray eins = rows[1].toArray();
    EXPECT_EQ(eins[3].toString(), QStringLiteral("Bär"));
    EXPECT_EQ(eins[4].toString(), QStringLiteral("Sagt  Hallo "));
    EXPECT_EQ(eins[25].toString(), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(eins[94].toString(), QStringLiteral("01.04.2012"));
    EXPECT_EQ(eins[282].toString(), QStringLiteral("Ende"));
    for (const QJsonValue& v : rows[2].toArray())
        EXPECT_EQ(v.toString(), QString());
}

TEST_F(Datenquelle, AFolderThatCannotBeWrittenIsNamedAndTheResultIsFalse)
{
    zweiZeilen();
    // A folder below a plain file cannot be made, not even by an administrator.
    const QString datei = userDir.path() + QStringLiteral("/datei");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString ordner = datei + QStringLiteral("/daten/");
    EXPECT_FALSE(form->WriteDatenquelle(ordner));
    ASSERT_EQ(messages->messages.size(), 1u);
    EXPECT_EQ(messages->messages[0].text,
              QStringLiteral("Datenquelle ") + ordner
                  + QStringLiteral("serienbr.doc konnte nicht erstellt werden. Bitte stellen Sie sicher, dass Sie Schreibrechte in den angegebenen Ordner haben."));
    EXPECT_EQ(messages->messages[0].kind, MsgKind::Information);

    // A read-only folder (an administrator may write anyway).
    if (geteuid() != 0) {
        QFile::setPermissions(userDir.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(form->WriteDatenquelle());
        QFile::setPermissions(userDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(messages->messages.size(), 2u);
    }
}

TEST_F(Datenquelle, AnExistingFileIsReplaced)
{
    {
        QFile f(datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
    }
    zweiZeilen();
    ASSERT_TRUE(form->WriteDatenquelle());
    QFile f(datei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), form->Datenquelle());
}

TEST_F(Datenquelle, TheFormHoldsTheVocabularyLineByLine)
{
    ASSERT_EQ(form->slFelderName.size(), 283);
    ASSERT_EQ(form->slFelderSerienFeldNr.size(), 283);
    ASSERT_EQ(form->slFelderInfo.size(), 283);
    EXPECT_EQ(form->FeldPosition(1), 0);
    EXPECT_EQ(form->FeldPosition(247), 18);
    EXPECT_EQ(form->slFelderName[18], QStringLiteral("«B-Strasse2»"));
    EXPECT_EQ(form->FeldPosition(283), 146);
    EXPECT_EQ(form->slFelderName[146], QStringLiteral("«E-UST-ID»"));
    EXPECT_EQ(form->FeldPosition(0), -1);
    EXPECT_EQ(form->FeldPosition(284), -1);
    EXPECT_EQ(form->slFelderInfo[26], QStringLiteral("Miete Bewohner (Position 1)"));
}

}
}
