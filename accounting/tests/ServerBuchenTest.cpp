#include "accounting/tests/BuchungsFixture.h"
#include "core/db/UnitOfWork.h"
#include "core/testing/TestSupport.h"

#include <QUuid>
#include <atomic>
#include <cmath>
#include <thread>

using namespace domv;
using namespace domv::test;

namespace {

// The posting house of BuchungsTest on the test process's Firebird server, as
// two workstations share it.
class ServerBuchenTest : public BuchungsTest {
protected:
    FirebirdServer* server = nullptr;
    QString url;

    void oeffnen() override
    {
        QString error;
        server = sharedServer(&error);
        if (!server)
            GTEST_FAIL() << "Firebird server did not start: " << error.toStdString();
        const QString name = QStringLiteral("buchen-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
        copyTemplate(server->folder(), name);
        url = server->url(name);
        db.open(url, server->options());
    }

    // A workstation of its own: its connection, its global values, its posting routines.
    struct Arbeitsplatz {
        Database db;
        TVars vars;
        std::unique_ptr<Buchungsroutinen> r;
        int abgewiesen = 0;
        QString fehler;
    };
};

// Two workstations post 1,000 bookings each into the same house at the same
// time: every posting updates the same account and bank rows through the
// balance triggers, so each waits for the other's commit instead of being
// refused; afterwards the kept balances are the recomputed ones.
TEST_F(ServerBuchenTest, TwoWorkstationsPostInOneHouseAtOnceWithoutRefusals)
{
    ASSERT_TRUE(db.isConnected());
    constexpr int kJe = 1000;
    Arbeitsplatz a, b;
    for (Arbeitsplatz* p : {&a, &b}) {
        p->db.open(url, server->options());
        p->vars.LoadStatus(p->db);
        p->r = std::make_unique<Buchungsroutinen>(p->db, p->vars);
    }
    std::atomic<int> bereit{0};
    auto buchen = [&](Arbeitsplatz& p, int erster) {
        ++bereit;
        while (bereit.load() < 2)
            std::this_thread::yield();
        for (int i = 0; i < kJe; ++i) {
            try {
                UnitOfWork uow(p.db);
                const double betrag = (erster + i % 97) / 100.0;
                Buchungszeile z{.ONR = kHaus, .KSoll = kAufwand, .KHaben = kBankKonto, .KlasseSoll = 1, .KlasseHaben = 20,
                                .BankNrHaben = kBank, .Datum = QDate(2024, 3, 1 + i % 28), .WDatum = QDate(2024, 3, 1),
                                .Betrag = betrag, .Text = QStringLiteral("Rechnung")};
                p.r->InsertBuchung(z);
                uow.commit();
            } catch (const DbError& e) {
                ++p.abgewiesen;
                p.fehler = e.message();
            }
        }
    };
    std::thread ta(buchen, std::ref(a), 100);
    std::thread tb(buchen, std::ref(b), 200);
    ta.join();
    tb.join();
    EXPECT_EQ(a.abgewiesen, 0) << a.fehler.toStdString();
    EXPECT_EQ(b.abgewiesen, 0) << b.fehler.toStdString();
    for (Arbeitsplatz* p : {&a, &b}) {
        p->r.reset();
        p->db.close();
    }

    db.commitRetaining();
    EXPECT_EQ(anzahl(), 2 * kJe);
    const double summe = wert(QStringLiteral("select sum(BETRAG) from BUCHUNG where ONRSOLL = 1")).toDouble();
    const auto gehalten = [&] {
        return std::array<double, 4>{
            wert(QStringLiteral("select KBRUTTO from KONTEN where ONR=1 and KNR=4000")).toDouble(),
            wert(QStringLiteral("select KBRUTTOWJ from KONTEN where ONR=1 and KNR=4000")).toDouble(),
            wert(QStringLiteral("select KBRUTTO from KONTEN where ONR=1 and KNR=1800")).toDouble(),
            wert(QStringLiteral("select KSTAND from BANKEN where NR=5")).toDouble()};
    };
    const std::array<double, 4> vorher = gehalten();
    EXPECT_NEAR(vorher[0], summe, 0.001);
    EXPECT_NEAR(vorher[3], -summe, 0.001);
    db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIERENOBJ(1)"));
    const std::array<double, 4> nachgerechnet = gehalten();
    for (size_t i = 0; i < vorher.size(); ++i)
        EXPECT_NEAR(vorher[i], nachgerechnet[i], 0.001) << "balance " << i;
}

// A row held by another workstation longer than the lock timeout still gives the
// lock conflict that the windows turn into their message.
TEST_F(ServerBuchenTest, ALockHeldLongerThanTheTimeoutIsStillAConflict)
{
    ASSERT_TRUE(db.isConnected());
    ConnectOptions kurz = server->options();
    kurz.lockTimeout = 1;
    Database anderer;
    anderer.open(url, kurz);
    db.execute(QStringLiteral("update BANKEN set KURZBEZ = 'gehalten' where NR = 5")); // not committed
    try {
        anderer.execute(QStringLiteral("update BANKEN set KURZBEZ = 'anderer' where NR = 5"));
        FAIL() << "the held row was written";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    }
    db.commitRetaining();
    anderer.execute(QStringLiteral("update BANKEN set KURZBEZ = 'anderer' where NR = 5"));
    anderer.commitRetaining();
    EXPECT_EQ(wert(QStringLiteral("select KURZBEZ from BANKEN where NR = 5")).toString(), QStringLiteral("anderer"));
}

}
