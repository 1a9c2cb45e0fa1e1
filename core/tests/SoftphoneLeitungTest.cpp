// The telephony line on a real softphone: what its control module reports and
// what the program asks of it, on two phones that call each other on loopback.
#include "core/SoftphoneLeitung.h"
#include "core/testing/TestSoftphone.h"

#include <QTest>

#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(SoftphoneLeitung, ReadsNumbersAccountsAndFrames)
{
    const std::pair<const char*, const char*> nummern[] = {
        {"sip:0301234567@127.0.0.1", "0301234567"},
        {"\"Müller\" <sip:+4989123@sip.example.de;transport=tcp>", "+4989123"},
        {"sips:%2B49301@host:5061", "+49301"},
        {"sip:089123;phone-context=+49@gw;user=phone", "089123"},
        {"tel:+49-30-1234;ext=5", "+49-30-1234"},
        {"sip:anonymous@anonymous.invalid", "anonymous"},
        {"", ""},
    };
    for (const auto& [adresse, nummer] : nummern)
        EXPECT_EQ(SoftphoneLeitung::nummerAusAdresse(QString::fromUtf8(adresse)), QString::fromUtf8(nummer)) << adresse;

    EXPECT_EQ(SoftphoneLeitung::kontenAusListe(QStringLiteral("\n--- User Agents (2) ---\n  sip:1@a.de     OK\n"
                                                              "> sip:2@b.de   zzz\nno account\n\n")),
              (QStringList{QStringLiteral("sip:1@a.de"), QStringLiteral("sip:2@b.de")}));
    EXPECT_TRUE(SoftphoneLeitung::kontenAusListe(QStringLiteral("\n--- User Agents (0) ---\n")).isEmpty());

    // Frames arrive in pieces and several at once; a frame out of step drops what was read.
    QByteArray puffer = SoftphoneLeitung::netstring("{\"a\":1}") + SoftphoneLeitung::netstring("xy").left(2);
    EXPECT_EQ(SoftphoneLeitung::netstringsLesen(puffer), QList<QByteArray>{"{\"a\":1}"});
    puffer += "xy,0:,";
    EXPECT_EQ(SoftphoneLeitung::netstringsLesen(puffer), (QList<QByteArray>{"xy", ""}));
    EXPECT_TRUE(puffer.isEmpty());
    puffer = "3:abc;5:hello,";
    EXPECT_TRUE(SoftphoneLeitung::netstringsLesen(puffer).isEmpty());
    EXPECT_TRUE(puffer.isEmpty());
}

struct Telefon {
    test::TestSoftphone softphone;
    SoftphoneLeitung leitung;
    QList<Anrufereignis> ereignisse;
    explicit Telefon(const char* nummer)
        : softphone(QString::fromLatin1(nummer))
    {
    }
    void starten(int gegenstelle)
    {
        ASSERT_TRUE(softphone.starten(gegenstelle)) << softphone.fehler().toStdString();
        leitung.setSteuerport(softphone.steuerport());
        QString fehler;
        ASSERT_EQ(leitung.initialisieren(QStringLiteral("Domvira"), [this](const Anrufereignis& e) { ereignisse << e; },
                                         &fehler),
                  1)
            << fehler.toStdString();
        ASSERT_TRUE(leitung.oeffnen(0, &fehler)) << fehler.toStdString();
    }
    bool zustand(int z, qsizetype ab = 0)
    {
        return QTest::qWaitFor([&] {
            for (qsizetype i = ab; i < ereignisse.size(); ++i)
                if (ereignisse[i].zustand == z)
                    return true;
            return false;
        }, 10000);
    }
    QList<int> zustaende() const
    {
        QList<int> r;
        for (const Anrufereignis& e : ereignisse)
            r << e.zustand;
        return r;
    }
};

TEST(SoftphoneLeitung, ReportsTheIncomingCallsOfItsAccountAndDialsOut)
{
    Telefon buero("0309998877"), mieter("0301234567");
    buero.starten(mieter.softphone.sipPort());
    mieter.starten(buero.softphone.sipPort());
    EXPECT_EQ(buero.leitung.geraetName(0), buero.softphone.konto());
    EXPECT_TRUE(buero.leitung.geraetName(1).isEmpty());
    QString fehler;
    EXPECT_FALSE(buero.leitung.oeffnen(1, &fehler));
    EXPECT_EQ(fehler, QStringLiteral("Das Softphone hat kein Konto Nr. 2 (es hat 1)."));

    // The tenant calls; answered from the program, then he hangs up.
    ASSERT_TRUE(mieter.leitung.steuern(QStringLiteral("dial"), buero.softphone.adresse(), &fehler)) << fehler.toStdString();
    ASSERT_TRUE(buero.zustand(Anrufereignis::Anbieten));
    EXPECT_EQ(buero.ereignisse.first().nummer, QStringLiteral("0301234567"));
    EXPECT_NE(buero.ereignisse.first().anruf, 0u);
    ASSERT_TRUE(buero.leitung.annehmen(buero.ereignisse.first().anruf, &fehler)) << fehler.toStdString();
    ASSERT_TRUE(buero.zustand(Anrufereignis::Verbunden));
    ASSERT_TRUE(mieter.leitung.steuern(QStringLiteral("hangup"), {}, &fehler)) << fehler.toStdString();
    ASSERT_TRUE(buero.zustand(Anrufereignis::Frei));
    EXPECT_EQ(buero.zustaende(), (QList<int>{Anrufereignis::Anbieten, Anrufereignis::Verbunden, Anrufereignis::Getrennt,
                                             Anrufereignis::Frei}));
    // The tenant's phone saw its own call go out, not as one that came in.
    EXPECT_FALSE(mieter.zustaende().contains(Anrufereignis::Anbieten));

    // Dialled from the program: the tenant's phone rings with the office's number;
    // the office's line reports nothing of its own outgoing call.
    const qsizetype vorher = buero.ereignisse.size();
    ASSERT_TRUE(buero.leitung.waehlen(0, QStringLiteral("0301234567"), &fehler)) << fehler.toStdString();
    ASSERT_TRUE(mieter.zustand(Anrufereignis::Anbieten));
    EXPECT_EQ(mieter.ereignisse.last().nummer, QStringLiteral("0309998877"));
    ASSERT_TRUE(buero.leitung.steuern(QStringLiteral("hangup"), {}, &fehler)) << fehler.toStdString();
    ASSERT_TRUE(mieter.zustand(Anrufereignis::Frei));
    QTest::qWait(100);
    EXPECT_EQ(buero.ereignisse.size(), vorher);
    EXPECT_FALSE(buero.leitung.waehlen(1, QStringLiteral("0301234567"), &fehler));

    // The softphone gone: the line says so, and comes back once it runs again.
    mieter.softphone.anhalten();
    EXPECT_FALSE(mieter.leitung.steuern(QStringLiteral("reginfo"), {}, &fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Das Softphone ist nicht erreichbar"))) << fehler.toStdString();
}

}
}
