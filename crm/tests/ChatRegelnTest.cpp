#include "crm/ChatRegeln.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace domv {
namespace {

using CR = ChatRegeln;

TEST(ChatZeilen, ControlLinesAreKeptApartFromMessages)
{
    EXPECT_EQ(CR::Steuerzeile(CR::kStart, 7), QStringLiteral("###crm_connect:7"));
    EXPECT_EQ(CR::Steuerzeile(CR::kBeschaeftigt, 7), QStringLiteral("###crm_103"));
    struct Fall {
        const char* zeile;
        CR::Zeile::Art art;
        int wert;
    } faelle[] = {
        {"Hallo", CR::Zeile::Nachricht, 0},
        {"###crm_connect:12", CR::Zeile::Verbinden, 12},
        {"###crm_103", CR::Zeile::Status, 103},
        {"###crm_104", CR::Zeile::Status, 104},
        // a message mentioning the marker is never shown nor stored
        {"siehe ###crm_ im Text", CR::Zeile::Ungueltig, 0},
        {"###crm_connect:", CR::Zeile::Ungueltig, 0},
        {"###crm_connect:12x", CR::Zeile::Ungueltig, 0},
        {"###crm_connect:-3", CR::Zeile::Ungueltig, 0},
        {"###crm_1a3", CR::Zeile::Ungueltig, 0},
        {"###crm_999", CR::Zeile::Ungueltig, 0},
        {"###crm_1031", CR::Zeile::Ungueltig, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const CR::Zeile z = CR::Lesen(QString::fromUtf8(f.zeile));
        EXPECT_EQ(z.art, f.art);
        EXPECT_EQ(z.wert, f.wert);
    }
}

TEST(ChatZeilen, EveryLineEndsWithCrLfAndAReadIsSplitThere)
{
    EXPECT_EQ(CR::Kodieren(QStringLiteral("Grüße")), QByteArray("Gr\xfc\xdf" "e\r\n"));
    EXPECT_EQ(CR::Zerlegen(CR::Kodieren(QStringLiteral("eins")) + CR::Kodieren(QStringLiteral("###crm_102"))),
              (QStringList{QStringLiteral("eins"), QStringLiteral("###crm_102")}));
    // an older sender writes no terminator: the whole read is one line
    EXPECT_EQ(CR::Zerlegen(QByteArray("Gr\xfc\xdf" "e")), QStringList{QStringLiteral("Grüße")});
    EXPECT_TRUE(CR::Zerlegen(QByteArray("\r\n")).isEmpty());
}

TEST(ChatSenden, TheEditorsHtmlIsReducedToTheMessage)
{
    struct Fall {
        const char* html;
        const char* text;
    } faelle[] = {
        {"<body>\r\n <p>Hallo</p>\r\n</body>", "Hallo"},
        {"Hallo\r\nWelt\r\n", "Hallo<br><br>Welt"},
        {"<font face=\"Calibri\">fett <b>ja</b></font> &nbsp;", "fett <b>ja</b>"},
        {"Gut <img src=\"/daten/jpg/Emoticon_Lachen.jpg\"> so", "Gut :-) so"},
        {"Gut <img src=\"file:///daten/jpg/emoticon_weinen.jpg\">", "Gut :'-("},
        {"<img src=\"/tmp/urlaub.jpg\">", "<img src=\"/tmp/urlaub.jpg\">"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.html);
        EXPECT_EQ(CR::Reduzieren(QString::fromUtf8(f.html)), QString::fromUtf8(f.text));
    }
    EXPECT_TRUE(CR::Pruefen(QString(999, QLatin1Char('x'))).isEmpty());
    EXPECT_EQ(CR::Pruefen(QString(1000, QLatin1Char('x'))),
              QStringLiteral("Bitte den Text für Kurznachrichten auf unter 1000 Zeichen beschränken."));
}

TEST(ChatAnzeige, ReceivedHtmlShowsOnlyTheKeptFormatting)
{
    const QString bilder = QStringLiteral("/daten/jpg");
    struct Fall {
        const char* text;
        const char* html;
    } faelle[] = {
        {"<b>fett</b><br><br><I>schräg</I> <u>x</u>", "<b>fett</b><br><br><I>schräg</I> <u>x</u>"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<img src=\"http://127.0.0.1:8080/x.png\">", "&lt;img src=&quot;http://127.0.0.1:8080/x.png&quot;&gt;"},
        {"<a href=\"file:///etc/passwd\">hier</a>", "&lt;a href=&quot;file:///etc/passwd&quot;&gt;hier&lt;/a&gt;"},
        {"<b onclick=\"x\">", "&lt;b onclick=&quot;x&quot;&gt;"},
        {"A & B :-) &-)", "A &amp; B <img src=\"file:///daten/jpg/emoticon_lachen.jpg\"> "
                          "<img src=\"file:///daten/jpg/emoticon_cool.jpg\">"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(CR::AnzeigeHtml(QString::fromUtf8(f.text), bilder), QString::fromUtf8(f.html));
    }
    EXPECT_EQ(CR::AnzeigeHtml(QStringLiteral(":-)"), QString()), QStringLiteral(":-)"));
}

TEST(ChatVerlauf, PrunedByTheChosenDaysAndReadBack)
{
    const QDate heute(2026, 5, 2);
    QList<CR::Eintrag> verlauf;
    for (int tag = 10; tag >= 0; --tag)
        verlauf.append({3, QStringLiteral("vor %1 Tagen").arg(tag), QDateTime(heute.addDays(-tag), QTime(23, 59)), tag % 2 == 0});
    const QList<CR::Eintrag> drei = CR::VerlaufKuerzen(verlauf, 1, heute);
    ASSERT_EQ(drei.size(), 4);
    EXPECT_EQ(drei.first().datumZeit.date(), QDate(2026, 4, 29)); // across the month boundary
    EXPECT_EQ(CR::VerlaufKuerzen(verlauf, 2, heute).size(), 8);
    EXPECT_TRUE(CR::VerlaufKuerzen(verlauf, 0, heute).isEmpty());

    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("crmChatVerlauf.txt"));
    EXPECT_TRUE(CR::VerlaufLesen(datei).isEmpty());
    ASSERT_TRUE(CR::VerlaufSchreiben(datei, drei));
    EXPECT_EQ(CR::VerlaufLesen(datei), drei);
    EXPECT_EQ(QFile(datei).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QFile kaputt(datei);
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Verlauf");
    kaputt.close();
    EXPECT_TRUE(CR::VerlaufLesen(datei).isEmpty());
}

TEST(ChatVerlassen, OfflineLinesOnlyWhenTheAttachmentsCoverTheColleaguesOnline)
{
    EXPECT_TRUE(CR::OfflineSenden(3, 2));
    EXPECT_TRUE(CR::OfflineSenden(1, 0));
    EXPECT_FALSE(CR::OfflineSenden(2, 2));
    EXPECT_FALSE(CR::OfflineSenden(1, 1));
}

}
}
