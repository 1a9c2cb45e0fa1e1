// The mail store's message files, ids, sizes, CRM headers, appended index lines and folder tree.
#include "core/MailStore.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace domv {
namespace {

QByteArray lesenDatei(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MailStore, IndexTextsSizesAndIds)
{
    // GROESSE: KB rounded to the nearest, halves to even.
    const struct {
        qint64 bytes;
        qint64 kb;
    } groessen[] = {{0, 0}, {511, 0}, {512, 0}, {513, 1}, {1536, 2}, {2048, 2}, {2560, 2}, {2561, 3}, {3584, 4}, {1048576, 1024}};
    for (const auto& g : groessen)
        EXPECT_EQ(MailStore::groesseKB(g.bytes), g.kb) << g.bytes;

    const struct {
        const char* messageId;
        const char* datei; // empty: no usable file name, the fetch takes a hash id
    } ids[] = {
        {"<a/b:c*d@x?>", "abcd@x?"},
        {"<1234@local.machine.example>", "1234@local.machine.example"},
        {"<\"q|u\\\\o\">", "quo"},
        {"", ""},
        {"<>", ""},
        {"<..>", ""},
        {"<a\x01" "b@x>", ""},
    };
    for (const auto& i : ids)
        EXPECT_EQ(MailStore::MsgIdToFileName(QString::fromLatin1(i.messageId)), QString::fromLatin1(i.datei)) << i.messageId;
    EXPECT_EQ(MailStore::MsgIdToFileName(u'<' + QString(201, u'x') + u'>'), QString());
    EXPECT_EQ(MailStore::MsgIdToFileName(u'<' + QString(200, u'x') + u'>'), QString(200, u'x'));

    // The hash id depends on the header block only, and differs between messages.
    const QByteArray a = "From: a@x.de\r\nSubject: eins\r\n\r\nText\r\n";
    const QByteArray b = "From: a@x.de\r\nSubject: zwei\r\n\r\nText\r\n";
    EXPECT_EQ(MailStore::ersatzId(a), MailStore::ersatzId(a + "mehr Text\r\n"));
    EXPECT_NE(MailStore::ersatzId(a), MailStore::ersatzId(b));
    EXPECT_EQ(MailStore::MsgIdToFileName(MailStore::ersatzId(a)), MailStore::ersatzId(a));

    // Date-times: seconds, without them, a bare date; midnight is written without time.
    EXPECT_EQ(MailStore::datumText(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3))), QStringLiteral("05.03.2026 09:07:03"));
    EXPECT_EQ(MailStore::datumText(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), QStringLiteral("05.03.2026"));
    EXPECT_EQ(MailStore::datumLesen(QStringLiteral("05.03.2026 09:07")), QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
    EXPECT_EQ(MailStore::datumLesen(QStringLiteral("5.3.2026")), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_EQ(MailStore::datumLesen(QStringLiteral("05.03.2026 09:07:03")), QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)));

    // A line: TAB becomes a blank, 300 characters are cut to 255, "€" is kept in WIN1252.
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("email_index.dbi"));
    QStringList werte(MailStore::Index::spalten().size());
    werte[2] = QStringLiteral("Miete\t€ März") + QString(300, u'x');
    werte[15] = QStringLiteral("id1");
    const QString zeile = MailStore::indexZeile(werte);
    ASSERT_TRUE(MailStore::IndexZeilenAnfuegen(datei, {zeile}));
    // The same line in other case is not added twice.
    ASSERT_TRUE(MailStore::IndexZeilenAnfuegen(datei, {zeile.toUpper(), MailStore::indexZeile({{}, {}, QStringLiteral("b")})}));
    MailStore::Index index;
    index.laden(datei);
    ASSERT_EQ(index.anzahl(), 2);
    EXPECT_EQ(index.wert(0, QStringLiteral("BETREFF")).size(), 255);
    EXPECT_TRUE(index.wert(0, QStringLiteral("BETREFF")).startsWith(QStringLiteral("Miete € März")));
    EXPECT_EQ(index.wert(0, QStringLiteral("MSG_ID")), QStringLiteral("id1"));
    EXPECT_TRUE(lesenDatei(datei).contains("Miete \x80 M\xe4rz"));
    EXPECT_EQ(QFileInfo(datei).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST(MailStore, SentMailLineIsFiledAndReadBack)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("email_index.dbi"));
    const QDateTime jetzt(QDate(2026, 5, 20), QTime(14, 3, 59));
    const struct {
        int vorgang;
        const char* erwartet;
    } faelle[] = {{-1, ""}, {815, "815"}};
    for (const auto& f : faelle) {
        const QString zeile = MailStore::gesendetZeile(QStringLiteral("Abrechnung\t2025"), QStringLiteral("Büro <buero@x.de>"),
                                                       {QStringLiteral("a@x.de"), QStringLiteral("b@y.de")}, 12, 2,
                                                       QStringLiteral("id-%1").arg(f.vorgang), 3, f.vorgang, jetzt);
        EXPECT_EQ(zeile.count(u'\t'), 17);
        ASSERT_TRUE(MailStore::IndexZeilenAnfuegen(datei, {zeile}));
    }
    MailStore::Index index;
    index.laden(datei);
    ASSERT_EQ(index.anzahl(), 2);
    EXPECT_EQ(MailStore::datumLesen(index.wert(0, QStringLiteral("DATUM"))), QDateTime(QDate(2026, 5, 20), QTime(14, 3)));
    EXPECT_EQ(index.wert(0, QStringLiteral("STATUS")), QStringLiteral("1"));
    EXPECT_EQ(index.wert(0, QStringLiteral("PRIORITAET")), QStringLiteral("1"));
    EXPECT_EQ(index.wert(0, QStringLiteral("BETREFF")), QStringLiteral("Abrechnung 2025"));
    EXPECT_EQ(index.wert(0, QStringLiteral("AN")), QStringLiteral("a@x.de, b@y.de"));
    EXPECT_EQ(index.wert(0, QStringLiteral("ANHANG_ANZ")), QStringLiteral("2"));
    EXPECT_EQ(index.wert(0, QStringLiteral("ID_MITARBEITER")), QStringLiteral("3"));
    EXPECT_EQ(index.wert(0, QStringLiteral("KATEGORIE_ID")), QStringLiteral("0"));
    for (int z = 0; z < 2; ++z)
        EXPECT_EQ(index.wert(z, QStringLiteral("VORGANG_ID")), QString::fromLatin1(faelle[z].erwartet));
    // A loaded row gives its line back as the file holds it.
    EXPECT_EQ(MailStore::Index::kopfzeile() + u'\n' + index.zeilenText(1),
              MailStore::Index::kopfzeile() + u'\n' + MailStore::gesendetZeile(QStringLiteral("Abrechnung 2025"), QStringLiteral("Büro <buero@x.de>"),
                                                                              {QStringLiteral("a@x.de"), QStringLiteral("b@y.de")}, 12, 2,
                                                                              QStringLiteral("id-815"), 3, 815, jetzt));
}

// Index files as other writers leave them: columns found by name in any order
// and case, unknown columns and short or long lines, LF or CR LF, WIN1252.
TEST(MailStore, IndexFileIsReadByColumnNameAndWrittenInFileOrder)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray datei;
        int zeilen;
        // column, row, value expected; every other value is empty
        QList<std::tuple<const char*, int, QString>> werte;
    } faelle[] = {
        {"other order, lower case, unknown column", "msg_id\tX_FREMD\t betreff \r\nid1\tegal\tHallo\r\n", 1,
         {{"MSG_ID", 0, QStringLiteral("id1")}, {"BETREFF", 0, QStringLiteral("Hallo")}}},
        {"short line leaves the rest empty, long line's extra values dropped",
         "DATUM\tSTATUS\tBETREFF\r\n01.01.2026\r\n02.01.2026\t1\tA\tzuviel\tnoch\r\n", 2,
         {{"DATUM", 0, QStringLiteral("01.01.2026")}, {"DATUM", 1, QStringLiteral("02.01.2026")},
          {"STATUS", 1, QStringLiteral("1")}, {"BETREFF", 1, QStringLiteral("A")}}},
        {"LF only, no end after the last line", "MSG_ID\tVON\nid1\ta@x.de\nid2\tb@x.de", 2,
         {{"MSG_ID", 0, QStringLiteral("id1")}, {"VON", 0, QStringLiteral("a@x.de")},
          {"MSG_ID", 1, QStringLiteral("id2")}, {"VON", 1, QStringLiteral("b@x.de")}}},
        {"empty lines at the end are no rows", "MSG_ID\r\nid1\r\n\r\n\r\n", 1, {{"MSG_ID", 0, QStringLiteral("id1")}}},
        {"WIN1252 bytes and empty values between TABs", "BETREFF\tVON\tAN\r\nMiete \x80 M\xe4rz\t\tc@x.de\r\n", 1,
         {{"BETREFF", 0, QStringLiteral("Miete € März")}, {"AN", 0, QStringLiteral("c@x.de")}}},
        {"header only", "DATUM\tMSG_ID\r\n", 0, {}},
        {"empty file", "", 0, {}},
    };
    for (const auto& f : faelle) {
        const QString datei = dir.filePath(QStringLiteral("email_index.dbi"));
        QFile out(datei);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(f.datei);
        out.close();
        MailStore::Index index;
        index.laden(datei);
        ASSERT_EQ(index.anzahl(), f.zeilen) << f.name;
        auto erwartet = [&](const QString& spalte, int z) {
            for (const auto& [s, zeile, wert] : f.werte)
                if (zeile == z && spalte == QLatin1String(s))
                    return wert;
            return QString();
        };
        for (int z = 0; z < index.anzahl(); ++z)
            for (const QString& spalte : MailStore::Index::spalten())
                EXPECT_EQ(index.wert(z, spalte), erwartet(spalte, z)) << f.name << " " << spalte.toStdString() << " " << z;

        // Written back: the header in the store's column order, CR LF, WIN1252,
        // owner-only; read again it gives the same rows.
        const QString kopie = dir.filePath(QStringLiteral("kopie.dbi"));
        ASSERT_TRUE(index.speichern(kopie)) << f.name;
        QByteArray soll = MailStore::Index::kopfzeile().toLatin1() + "\r\n";
        for (int z = 0; z < index.anzahl(); ++z) {
            QStringList zeile;
            for (const QString& spalte : MailStore::Index::spalten())
                zeile << erwartet(spalte, z);
            soll += zeile.join(u'\t').replace(QStringLiteral("€"), QStringLiteral("\u0080")).toLatin1() + "\r\n";
        }
        EXPECT_EQ(lesenDatei(kopie), soll) << f.name;
        EXPECT_EQ(QFileInfo(kopie).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther | QFile::WriteGroup),
                  QFile::Permissions()) << f.name;
        MailStore::Index wieder;
        wieder.laden(kopie);
        ASSERT_EQ(wieder.anzahl(), index.anzahl()) << f.name;
        for (int z = 0; z < index.anzahl(); ++z)
            EXPECT_EQ(wieder.zeilenText(z), index.zeilenText(z)) << f.name;
    }

    // A missing file is an empty index; a file that cannot be written gives false.
    MailStore::Index leer;
    leer.laden(dir.filePath(QStringLiteral("fehlt.dbi")));
    EXPECT_EQ(leer.anzahl(), 0);
    EXPECT_FALSE(leer.speichern(dir.filePath(QStringLiteral("fehlt/email_index.dbi"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
}

TEST(MailStore, MessageFilesKeepDotsLineEndsAndLoadOlderFiles)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("x.msg"));
    const QByteArray nachricht = "From: a@x.de\nSubject: Punkte\n\n.\n..zwei\n.eins\nEnde\n";
    ASSERT_TRUE(MailStore::nachrichtSpeichern(datei, nachricht));
    // Lines starting with "." are doubled; CR LF; a final "." line.
    EXPECT_EQ(lesenDatei(datei), QByteArray("From: a@x.de\r\nSubject: Punkte\r\n\r\n..\r\n...zwei\r\n..eins\r\nEnde\r\n.\r\n"));
    bool ok = false;
    EXPECT_EQ(MailStore::nachrichtLaden(datei, &ok), QByteArray("From: a@x.de\r\nSubject: Punkte\r\n\r\n.\r\n..zwei\r\n.eins\r\nEnde\r\n"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(QFileInfo(datei).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // A file without the end line is taken as it is.
    QFile alt(dir.filePath(QStringLiteral("alt.msg")));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("From: a@x.de\r\n\r\n..so\r\n");
    alt.close();
    EXPECT_EQ(MailStore::nachrichtLaden(alt.fileName()), QByteArray("From: a@x.de\r\n\r\n..so\r\n"));
    MailStore::nachrichtLaden(dir.filePath(QStringLiteral("fehlt.msg")), &ok);
    EXPECT_FALSE(ok);
}

TEST(MailStore, StandardMessagesSurviveStoreAndLoad)
{
    const struct {
        const char* datei;
        const char* betreff;
        const char* vonAdresse;
        const char* an;
        const char* messageId;
        qint64 datum; // seconds since the epoch
    } faelle[] = {
        {"rfc5322_a1_1.eml", "Saying Hello", "jdoe@machine.example", "mary@example.net", "1234@local.machine.example", 880127706},
        {"rfc5322_a1_2.eml", "", "john.q.public@example.com", "mary@x.test, jdoe@example.org, one@y.test",
         "5678.21-Nov-1997@example.com", 1057049557},
        {"rfc5322_a1_3.eml", "", "pete@silly.example", "c@a.test, joe@where.test, jdoe@one.test", "testabcd.1234@silly.example", -27723426},
        {"rfc5322_a2.eml", "Re: Saying Hello", "mary@example.net", "jdoe@machine.example", "3456@example.net", 880128070},
        {"rfc5322_a5.eml", "", "pete@silly.test", "c@public.example, joe@example.org, jdoe@one.test", "testabcd.1234@silly.test", -27723480}, // no seconds
        {"rfc2047_beispiel.eml", "If you can read this you understand the example.", "moore@cs.utk.edu", "keld@dkuug.dk",
         "rfc2047@example.net", 880127706},
    };
    QTemporaryDir dir;
    for (const auto& f : faelle) {
        const QByteArray roh = lesenDatei(test::testdataDir() + QStringLiteral("/mail/") + QString::fromLatin1(f.datei));
        ASSERT_FALSE(roh.isEmpty()) << f.datei;
        const QString datei = dir.filePath(QString::fromLatin1(f.datei) + QStringLiteral(".msg"));
        ASSERT_TRUE(MailStore::nachrichtSpeichern(datei, roh));
        const QByteArray geladen = MailStore::nachrichtLaden(datei);
        EXPECT_EQ(geladen, roh) << f.datei;
        const MailStore::Kopf k = MailStore::kopfLesen(geladen);
        ASSERT_TRUE(k.gelesen) << f.datei;
        EXPECT_EQ(k.betreff, QString::fromUtf8(f.betreff)) << f.datei;
        EXPECT_EQ(k.vonAdresse, QString::fromLatin1(f.vonAdresse)) << f.datei;
        EXPECT_EQ(k.an, QString::fromLatin1(f.an)) << f.datei;
        EXPECT_EQ(k.messageId, QString::fromLatin1(f.messageId)) << f.datei;
        EXPECT_EQ(k.datum.toSecsSinceEpoch(), f.datum) << f.datei;
    }
    const MailStore::Kopf k = MailStore::kopfLesen(lesenDatei(test::testdataDir() + QStringLiteral("/mail/rfc2047_beispiel.eml")));
    EXPECT_EQ(k.von, QStringLiteral("Keith Moore <moore@cs.utk.edu>"));
}

TEST(MailStore, AttachmentsAreCounted)
{
    const QByteArray m = "From: a@x.de\r\nTo: b@y.de\r\nSubject: Belege\r\nMIME-Version: 1.0\r\n"
                         "Content-Type: multipart/mixed; boundary=\"g\"\r\n\r\n"
                         "--g\r\nContent-Type: text/plain\r\n\r\nAnbei.\r\n"
                         "--g\r\nContent-Type: application/pdf; name=\"a.pdf\"\r\nContent-Disposition: attachment; filename=\"a.pdf\"\r\n"
                         "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0=\r\n"
                         "--g\r\nContent-Type: image/png\r\nContent-Disposition: inline; filename=\"b.png\"\r\n"
                         "Content-Transfer-Encoding: base64\r\n\r\niVBORw==\r\n--g--\r\n";
    const MailStore::Kopf k = MailStore::kopfLesen(m);
    ASSERT_TRUE(k.gelesen);
    EXPECT_EQ(k.anhaenge, 2);
    EXPECT_EQ(MailStore::kopfLesen("From: a@x.de\r\n\r\nText\r\n").anhaenge, 0);
}

TEST(MailStore, CrmHeadersAreSetOnceReadAndRemoved)
{
    QByteArray m = "From: a@x.de\r\nx-domvira-crm-status:\r\nSubject: s\r\n\r\nX-DOMVIRA-CRM-STATUS: 9\r\n";
    MailStore::crmHeaderSetzen(m, QStringLiteral("STATUS"), 1);
    MailStore::crmHeaderSetzen(m, QStringLiteral("status"), 2);
    MailStore::crmHeaderSetzen(m, QStringLiteral("KKNR"), 70001);
    EXPECT_EQ(m.count("CRM-STATUS"), 2) << m.constData(); // one in the header, the body's line stays
    EXPECT_TRUE(m.contains("X-DOMVIRA-CRM-STATUS: 2\r\n"));
    EXPECT_TRUE(m.contains("X-DOMVIRA-CRM-KKNR:70001\r\n\r\n"));
    EXPECT_EQ(MailStore::crmHeaderLesen(m, QStringLiteral("Status")), QStringLiteral("2"));
    EXPECT_EQ(MailStore::crmHeaderLesen(m, QStringLiteral("VORGANG_ID")), QString());

    // A forged header of an incoming message, folded over two lines, goes entirely.
    QByteArray fremd = "From: a@x.de\r\nX-Domvira-CRM-Vorgang_ID: 5\r\n 6\r\nSubject: s\r\n\r\nText\r\n";
    MailStore::crmHeaderEntfernen(fremd);
    EXPECT_EQ(fremd, QByteArray("From: a@x.de\r\nSubject: s\r\n\r\nText\r\n"));
}

TEST(MailStore, FolderTreePathsAndLevels)
{
    QTemporaryDir dir;
    const QString wurzel = dir.path() + QStringLiteral("/EMail\\"); // stored with a final backslash
    QDir().mkpath(dir.path() + QStringLiteral("/EMail"));
    MailStore::standardOrdnerAnlegen(MailStore::ordnerPfad(wurzel));
    for (const char* d : {"Zeta", "Archiv/2025/Q1/tief", "Posteingang/Mieter", "Postausgang"})
        QDir().mkpath(dir.path() + QStringLiteral("/EMail/") + QString::fromLatin1(d));
    QStringList baum;
    for (const MailStore::Ordner& o : MailStore::ordnerBaum(wurzel))
        baum << QStringLiteral("%1:%2").arg(o.ebene).arg(o.pfad);
    EXPECT_EQ(baum, (QStringList{"0:Posteingang", "1:Posteingang/Mieter", "0:Gesendet", "0:Papierkorb", "0:Postausgang",
                                 "0:Archiv", "1:Archiv/2025", "2:Archiv/2025/Q1", "0:Zeta"}));
    EXPECT_EQ(MailStore::ordnerPfad(wurzel, QStringLiteral("Posteingang\\Mieter")), dir.path() + QStringLiteral("/EMail/Posteingang/Mieter/"));
    EXPECT_EQ(MailStore::ordnerName(QStringLiteral("Posteingang (3)"), 0), QStringLiteral("Posteingang"));
    EXPECT_EQ(MailStore::ordnerName(QStringLiteral("Papierkorb (12)"), 0), QStringLiteral("Papierkorb"));
    EXPECT_EQ(MailStore::ordnerName(QStringLiteral("Posteingang (3)"), 1), QStringLiteral("Posteingang (3)"));
    EXPECT_EQ(MailStore::ordnerName(QStringLiteral("Gesendet"), 0), QStringLiteral("Gesendet"));
    EXPECT_EQ(QFileInfo(dir.path() + QStringLiteral("/EMail/Gesendet")).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther),
              QFile::Permissions());
}

}
}
