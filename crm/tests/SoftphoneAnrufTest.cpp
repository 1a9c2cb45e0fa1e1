// Telephony end to end on two real softphones: the tenant's phone calls the
// office, whose softphone is the program's line.
#include "core/CommandRegistry.h"
#include "core/SoftphoneLeitung.h"
#include "core/testing/TestSoftphone.h"
#include "core/testing/TestSupport.h"
#include "crm/tests/TelefonieFixture.h"
#include "crm/ui/TAnrufForm.h"
#include "crm/ui/TAnrufListeForm.h"
#include "crm/ui/TTAPILASTCALLForm.h"
#include "crm/ui/TelefonieRegistrierung.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace domv {
namespace {

class SoftphoneAnruf : public test::TelefonieFixture {
protected:
    SoftphoneAnruf()
        : TelefonieFixture(QStringLiteral("030 1234567"))
    {
    }
    test::TestSoftphone buero{QStringLiteral("0309998877")};
    test::TestSoftphone mieterTelefon{QStringLiteral("0301234567")};
    SoftphoneLeitung mieter; // the tenant's hands on his phone
    QList<Anrufereignis> beimMieter;
    std::unique_ptr<TelefonLeitung> vorher;

    void SetUp() override
    {
        TelefonieFixture::SetUp();
        db().commitRetaining();

        ASSERT_TRUE(buero.starten(mieterTelefon.sipPort())) << buero.fehler().toStdString();
        ASSERT_TRUE(mieterTelefon.starten(buero.sipPort())) << mieterTelefon.fehler().toStdString();
        mieter.setSteuerport(mieterTelefon.steuerport());
        QString fehler;
        ASSERT_EQ(mieter.initialisieren({}, [this](const Anrufereignis& e) { beimMieter << e; }, &fehler), 1)
            << fehler.toStdString();
        ASSERT_TRUE(mieter.oeffnen(0, &fehler));

        // The program's start with telephony on its softphone's first account.
        vorher = setTelefonLeitung(telefonLeitungErzeugen());
        Vars->TapiAktiv = true;
        Vars->TAPITreiber = 0;
        Vars->TAPISteuerport = buero.steuerport();
        ASSERT_TRUE(Vars->TapiRestart(false, &fehler)) << fehler.toStdString();
        EXPECT_EQ(Vars->TapiGeraeteNamen(), QStringList{buero.konto()});
        ASSERT_TRUE(Vars->TapiLeitungOeffnen(&fehler)) << fehler.toStdString();
        telefonieRegistrieren(nullptr);
        TelefonieHooks::telefonieStarten()(nullptr);
    }
    void TearDown() override
    {
        telefonieBeenden();
        setTelefonLeitung(std::move(vorher));
        OffeneTapiLeitung = -1;
        TelefonieFixture::TearDown();
    }
    void mieterBefiehlt(const char* kommando, const QString& parameter = {})
    {
        QString fehler;
        ASSERT_TRUE(mieter.steuern(QString::fromLatin1(kommando), parameter, &fehler)) << fehler.toStdString();
    }
};

TEST_F(SoftphoneAnruf, TheTenantsCallIsRecognisedNotedMissedAndCalledBack)
{
    TAnrufForm* fenster = anrufFenster();
    ASSERT_NE(fenster, nullptr);

    // He calls: the window names him by the number his phone sends.
    mieterBefiehlt("dial", buero.adresse());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->isVisible(); }, 10000)) << buero.protokoll().toStdString();
    EXPECT_EQ(test::control<QLabel>(*fenster, QStringLiteral("LabelNummer"))->text(), QStringLiteral("0301234567"));
    EXPECT_EQ(fenster->AnruferName(), QStringLiteral("Müller, Hans"));
    EXPECT_EQ(fenster->Kategorie(), QStringLiteral("Bewohner"));
    EXPECT_EQ(fenster->feld(QStringLiteral("BNAME")), QStringLiteral("Müller"));
    EXPECT_TRUE(fenster->grab().save(QDir(test::outputDir()).filePath(QStringLiteral("TAnrufForm_Softphone.png"))));

    // "Annehmen" answers on the softphone and starts the note among the own calls.
    test::control<QPushButton>(*fenster, QStringLiteral("btnAnnehmen"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return buero.protokoll().contains(QStringLiteral("Call established")); }, 10000))
        << buero.protokoll().toStdString();
    TAnrufListeForm* eigene = anrufListeFenster();
    ASSERT_NE(eigene, nullptr);
    EXPECT_TRUE(eigene->isVisible());
    const int id = eigene->aktuelleId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select TEL || '|' || NAME || '|' || BKNR || '|' || TYP from ANRUF where ID = :I"),
                          {{QStringLiteral("I"), id}})
                  .toString(),
              QStringLiteral("0301234567|Müller Hans|100100|0"));
    mieterBefiehlt("hangup");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster->AnrufAktiv(); }, 10000));
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(verpasste().isEmpty());

    // He calls again and gives up before anyone answers: a missed call.
    mieterBefiehlt("dial", buero.adresse());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->isVisible(); }, 10000));
    mieterBefiehlt("hangup");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !verpasste().isEmpty(); }, 10000));
    EXPECT_EQ(verpasste().size(), 1);
    EXPECT_EQ(verpasste().first().telnr, QStringLiteral("0301234567"));
    EXPECT_EQ(verpasste().first().name, QStringLiteral("Müller, Hans"));
    EXPECT_EQ(verpasste().first().kategorie, QStringLiteral("Bewohner"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ANRUF")).toInt(), 1);

    // "Zurückrufen" in the missed calls dials out on the office's softphone: his phone rings.
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("TTAPILASTCALLForm"), QStringLiteral("Verpasster Anruf")));
    TTAPILASTCALLForm* verpasstFenster = verpassteAnrufeFenster();
    ASSERT_NE(verpasstFenster, nullptr);
    test::control<QTableWidget>(*verpasstFenster, QStringLiteral("cxGridLastCall"))->setCurrentCell(0, 0);
    beimMieter.clear();
    test::control<QPushButton>(*verpasstFenster, QStringLiteral("btnZurueckrufen"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !beimMieter.isEmpty(); }, 10000)) << buero.protokoll().toStdString();
    EXPECT_EQ(beimMieter.first().zustand, Anrufereignis::Anbieten);
    EXPECT_EQ(beimMieter.first().nummer, QStringLiteral("0309998877"));
    mieterBefiehlt("hangup");
    // A call made from the office is neither offered nor missed there.
    QTest::qWait(200);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(verpasste().size(), 1);
    EXPECT_TRUE(meldungen->messages.empty()) << meldungen->texts().join(u'\n').toStdString();
}

}
}
