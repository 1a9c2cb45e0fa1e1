// Without the network library every network call fails with the loader's
// reason in German; nothing connects, listens or counts as fetched.
#include "core/NetzBibliothek.h"

#include <gtest/gtest.h>

using namespace domv;

TEST(NetzBibliothek, WithoutTheModuleEveryCallFailsWithTheReason)
{
    const QString grund = QStringLiteral("libdomv_netz.so: cannot open shared object file");
    const QString text = QStringLiteral("Die Netzwerk-Bibliothek kann nicht geladen werden: ") + grund;
    const std::unique_ptr<NetzBibliothek> netz = ohneNetzBibliothek(grund);

    QString fehler;
    EXPECT_FALSE(netz->abrufen(QUrl(QStringLiteral("http://127.0.0.1/")), 1000, true, fehler));
    EXPECT_EQ(fehler, text);
    EXPECT_FALSE(netz->erreichbarkeit());
    EXPECT_TRUE(netz->eigeneIPv4Adresse().isEmpty());

    const std::unique_ptr<TcpLauscher> lauscher = netz->tcpLauscher();
    EXPECT_FALSE(lauscher->lauschen({}, 0));
    EXPECT_FALSE(lauscher->lauscht());
    EXPECT_EQ(lauscher->fehlerText(), text);

    const std::unique_ptr<TcpVerbindung> verbindung = netz->tcpVerbindung();
    verbindung->verbinden(QStringLiteral("127.0.0.1"), 4524);
    EXPECT_EQ(verbindung->zustand(), TcpVerbindung::Zustand::Getrennt);
    // -1 tells a failed write from one that took 0 bytes; verbinden() before it left the
    // connection in Getrennt.
    EXPECT_EQ(verbindung->schreiben("x\r\n"), -1);
}
