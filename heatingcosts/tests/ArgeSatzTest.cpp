#include "heatingcosts/ArgeDatei.h"
#include "heatingcosts/ArgeSatz.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/testing/EigeneVars.h"
#include "core/testing/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace domv::test {
namespace {

// ---- Field rules ---------------------------------------------------------------------------

TEST(ArgeSatzFelder, TableOfFieldsAsTheCompanyReadsThem)
{
    struct Fall {
        const char* was;
        QString ist;
        QString soll;
    };
    const Fall faelle[] = {
        {"amount of 9", ArgeSatz::betrag(123.45, 9), QStringLiteral("000012345")},
        {"signed 3.02 amount", ArgeSatz::betragMitVorzeichen(-123.45), QStringLiteral("-000012345")},
        {"positive 3.02 amount", ArgeSatz::betragMitVorzeichen(123.45), QStringLiteral("0000012345")},
        {"quantity of 11", ArgeSatz::menge(1234.5678, 11), QStringLiteral("00001234568")},
        {"zero amount", ArgeSatz::betrag(0, 9), QStringLiteral("000000000")},
        {"zero quantity", ArgeSatz::menge(0, 11), QStringLiteral("00000000000")},
        {"zero signed", ArgeSatz::betragMitVorzeichen(0), QStringLiteral("0000000000")},
        {"never cut", ArgeSatz::betrag(1234567890.12, 9), QStringLiteral("123456789012")},
        {"half away from zero", ArgeSatz::betrag(0.125, 9), QStringLiteral("000000013")},
        {"negative half", ArgeSatz::betragMitVorzeichen(-0.125), QStringLiteral("-000000013")},
        {"unsigned field holds magnitude", ArgeSatz::betrag(-119.00, 9), QStringLiteral("000011900")},
        {"area", ArgeSatz::flaeche(75.5, 7), QStringLiteral("0007550")},
        {"2.1 sign of negative", ArgeSatz::vorzeichen21(-119.00), QStringLiteral("A")},
        {"2.1 sign of positive", ArgeSatz::vorzeichen21(119.00), QStringLiteral(" ")},
        {"date", ArgeSatz::datum(QDate(2024, 3, 5)), QStringLiteral("050324")},
        {"no date", ArgeSatz::datum(QDate()), QStringLiteral("      ")},
        {"period", ArgeSatz::zeitraum(QDate(2023, 1, 1), QDate(2023, 12, 31)), QStringLiteral("010123311223")},
        {"customer 2.1", ArgeSatz::kundenNr(QStringLiteral("1234"), false), QStringLiteral("0001234")},
        {"customer 3.02", ArgeSatz::kundenNr(QStringLiteral("1234"), true), QStringLiteral("0000001234")},
        {"house 2.1", ArgeSatz::liegenschaft(QStringLiteral("123456789"), false), QStringLiteral("123456789")},
        {"house 3.02", ArgeSatz::liegenschaft(QStringLiteral("123456789"), true), QStringLiteral("1234567890000")},
        {"text filled", ArgeSatz::text(QStringLiteral("Müller"), 8), QStringLiteral("Müller  ")},
        {"text cut", ArgeSatz::text(QStringLiteral("Müller-Lüdenscheidt"), 6), QStringLiteral("Müller")},
        {"text not cut", ArgeSatz::text(QStringLiteral("Müllers"), 6, false), QStringLiteral("Müllers")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.ist, f.soll) << f.was;
}

TEST(ArgeSatzFelder, FrameOfBothEditions)
{
    ArgeSatz b1 = ArgeSatz::ausgabe21(u'B', QStringLiteral("B1"));
    b1.setze(2, ArgeSatz::liegenschaft(QStringLiteral("123456789"), false));
    const QString z1 = b1.zeile();
    ASSERT_EQ(z1.size(), 128);
    EXPECT_TRUE(z1.startsWith(QStringLiteral("B123456789 ")));
    EXPECT_TRUE(z1.endsWith(QStringLiteral(" B1")));

    ArgeSatz b2 = ArgeSatz::ausgabe21(u'B', QStringLiteral("B2"), false);
    EXPECT_TRUE(b2.zeile().startsWith(u' '));
    EXPECT_TRUE(b2.zeile().endsWith(QStringLiteral("B2")));

    ArgeSatz k = ArgeSatz::ausgabe21(u'K');
    k.setze(85, ArgeSatz::vorzeichen21(-1));
    EXPECT_EQ(k.zeile().size(), 128);
    EXPECT_EQ(k.zeile().mid(84, 1), QStringLiteral("A"));
    EXPECT_EQ(k.zeile().right(2), QStringLiteral("  "));

    ArgeSatz k302 = ArgeSatz::ausgabe302(u'K', ArgeSatz::kLaengeHaus302, QStringLiteral("1234"),
                                         ArgeSatz::liegenschaft(QStringLiteral("123456789"), true));
    k302.setze(78, ArgeSatz::betragMitVorzeichen(-123.45));
    const QString z = k302.zeile();
    ASSERT_EQ(z.size(), 1024);
    EXPECT_EQ(z.left(31), QStringLiteral("K03.020000001234  1234567890000"));
    EXPECT_EQ(z.mid(77, 10), QStringLiteral("-000012345"));
    EXPECT_EQ(z.back(), u'K');
    EXPECT_EQ(z.mid(87, 1024 - 88).trimmed(), QString());

    // A record whose fields run into the end mark is not written.
    ArgeSatz m = ArgeSatz::ausgabe302(u'M', ArgeSatz::kLaengeNutzer302, QStringLiteral("1"), QStringLiteral("x"));
    m.setze(2040, QStringLiteral("123456789"));
    EXPECT_FALSE(m.passt());
    EXPECT_TRUE(m.zeile().isEmpty());
}

TEST(ArgeSatzFelder, FileIsWindows1252WithCrLfAfterEveryLine)
{
    const QByteArray b = ArgeDatei::inhalt({QStringLiteral("Müller"), QStringLiteral("K")});
    EXPECT_EQ(b, QByteArray("M\xFCller\r\nK\r\n"));
}

// ---- File names and writing ----------------------------------------------------------------

class ArgeDateiTest : public test::EigeneVarsTest {
protected:
    QDateTime jetzt{QDate(2024, 3, 5), QTime(14, 7, 42)};
    ArgeDatei datei{[this] { return jetzt; }};
};

TEST_F(ArgeDateiTest, NamesFollowTheEditionAtTheMomentOfAsking)
{
    Vars->DveximNeuStd = true;
    EXPECT_EQ(datei.nameBK(), QStringLiteral("DTK302_202403051407.DAT"));
    EXPECT_EQ(datei.nameML(), QStringLiteral("DTM302_202403051407.DAT"));
    EXPECT_EQ(ArgeDatei::aSaetzeOeffnen().filter, QStringLiteral("A-Satz (DTA302_*.DAT)"));
    Vars->DveximNeuStd = false;
    EXPECT_EQ(datei.nameBK(), QStringLiteral("ZAVORO"));
    EXPECT_EQ(datei.nameML(), QStringLiteral("DTTECE"));
    EXPECT_EQ(ArgeDatei::aSaetzeOeffnen().titel, QStringLiteral("2. A-Sätze einlesen :"));
    EXPECT_EQ(ArgeDatei::dSaetzeOeffnen().filter, QStringLiteral("DTTECD (DTTECD)"));
    // The stamp is taken at each call.
    Vars->DveximNeuStd = true;
    jetzt = jetzt.addSecs(60);
    EXPECT_EQ(datei.nameML(), QStringLiteral("DTM302_202403051408.DAT"));
}

TEST_F(ArgeDateiTest, SecondExportInTheSameMinuteAsksBeforeReplacing)
{
    Vars->DveximNeuStd = true;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath(datei.nameBK());
    MessageRecorder rec;

    ASSERT_EQ(ArgeDatei::schreiben(pfad, {QStringLiteral("erste")}), ArgeDatei::Ergebnis::Geschrieben);
    EXPECT_TRUE(rec.messages.empty());

    // Same minute, same name: the question comes; "Nein" and "Abbrechen" write nothing.
    EXPECT_EQ(dir.filePath(datei.nameBK()), pfad);
    for (int antwort : {int(mrNo), int(mrCancel)}) {
        rec.answers = {antwort};
        EXPECT_EQ(ArgeDatei::schreiben(pfad, {QStringLiteral("zweite")}), ArgeDatei::Ergebnis::NichtErsetzt);
    }
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].text, ArgeDatei::kMsgErsetzen);
    EXPECT_EQ(rec.messages[0].buttons, MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("erste\r\n"));
    f.close();

    rec.answers = {mrYes};
    EXPECT_EQ(ArgeDatei::schreiben(pfad, {QStringLiteral("zweite")}), ArgeDatei::Ergebnis::Geschrieben);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("zweite\r\n"));
}

TEST_F(ArgeDateiTest, FailedWriteReportsAndLeavesNoFile)
{
    QString fehler;
    const QString pfad = QStringLiteral("/nonexistent-folder-of-test/ZAVORO");
    EXPECT_EQ(ArgeDatei::schreiben(pfad, {QStringLiteral("x")}, &fehler), ArgeDatei::Ergebnis::Fehler);
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(QFile::exists(pfad));
}

}
}
