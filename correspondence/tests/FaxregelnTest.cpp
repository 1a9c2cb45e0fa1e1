// The fax address a recipients entry gets, and the sender's address.
#include "correspondence/Faxregeln.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

using namespace Faxregeln;

TEST(Faxregeln, TheAddressIsTheInternationalNumberAtTheServer)
{
    struct Fall {
        const char* eintrag;
        const char* server;
        int land;
        const char* adresse;
    };
    const Fall faelle[] = {
        {"H001 B.001.00 Müller <Fax: 0221/123-45>", "fax.example.de", 1, "004922112345@fax.example.de"},
        {"H001 B.001.00 Müller <Fax: 0221/123-45>", "fax.example.de", 3, "004122112345@fax.example.de"},
        {"H001 B.001.00 Müller <Fax: 0221/123-45>", "fax.example.de", 2, "004322112345@fax.example.de"},
        {"H001 B.001.00 Müller <Fax: 0049 221 12345>", "fax.example.de", 1, "004922112345@fax.example.de"},
        {"H001 B.001.00 Müller <Fax: 0221 12345>", "@fax.example.de", 1, "004922112345@fax.example.de"},
        {"H001 B.001.00 Müller <Fax: 221 12345>", "fax.example.de", 1, "22112345@fax.example.de"},
        // Digits after the fax part do not count; no number, no address.
        {"H001 B.001.00 Müller <Fax: 0221-1> 99", "fax.example.de", 1, "00492211@fax.example.de"},
        {"H001 B.001.00 Müller <Fax: >", "fax.example.de", 1, ""},
        {"H001 B.001.00 Müller <m@x.de>", "fax.example.de", 1, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(faxAdresse(QString::fromUtf8(f.eintrag), f.server, f.land), f.adresse) << f.eintrag << " " << f.land;
}

TEST(Faxregeln, TheSenderAddressStandsInAngleBrackets)
{
    const QString eintrag = absenderEintrag("Hausverwaltung Berger", "GmbH", "post@berger.de", "fax.example.de");
    EXPECT_EQ(eintrag, "Hausverwaltung Berger GmbH (über <post@berger.de> an Fax-Server @fax.example.de)");
    EXPECT_EQ(adresseAusAbsender(eintrag), "post@berger.de");
    EXPECT_EQ(absenderEintrag("Berger", " ", "a@b.de", "f.de"), "Berger (über <a@b.de> an Fax-Server @f.de)");
    EXPECT_EQ(adresseAusAbsender("ohne Adresse"), "");
}

}
}
