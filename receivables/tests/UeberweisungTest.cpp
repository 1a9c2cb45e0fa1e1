#include "core/TVars.h"
#include "receivables/Ueberweisung.h"

#include <gtest/gtest.h>

namespace domv::test {

namespace {

TEST(UeberweisungsPruefung, RefusesIncompleteOrders)
{
    using namespace Ueberweisung;
    const Daten sepa{QStringLiteral("Maier"), QString(), QString(), QString(), QStringLiteral("COBADEFFXXX"),
                     QStringLiteral("DE89 3704 0044 0532 0130 00"), 10.0};
    const Daten dtaus{QStringLiteral("Maier"), QStringLiteral("Commerzbank"), QStringLiteral("370 400 44"),
                      QStringLiteral("532013000"), QString(), QString(), 10.0};
    struct Fall {
        const char* was;
        Daten d;
        bool sepa;
        Pruefung erwartet;
    };
    auto mit = [](Daten d, auto aendern) {
        aendern(d);
        return d;
    };
    const Fall faelle[] = {
        {"SEPA complete", sepa, true, Pruefung::Ok},
        {"SEPA needs no account", mit(sepa, [](Daten& d) { d.empfKonto.clear(); }), true, Pruefung::Ok},
        {"SEPA without IBAN", mit(sepa, [](Daten& d) { d.empfIban.clear(); }), true, Pruefung::Unvollstaendig},
        {"SEPA without BIC", mit(sepa, [](Daten& d) { d.empfBic.clear(); }), true, Pruefung::Unvollstaendig},
        {"SEPA wrong check digits", mit(sepa, [](Daten& d) { d.empfIban = QStringLiteral("DE89370400440532013001"); }), true,
         Pruefung::IBANUngueltig},
        {"SEPA zero", mit(sepa, [](Daten& d) { d.betrag = 0; }), true, Pruefung::Unvollstaendig},
        {"SEPA negative", mit(sepa, [](Daten& d) { d.betrag = -5; }), true, Pruefung::Unvollstaendig},
        {"DTAUS complete", dtaus, false, Pruefung::Ok},
        {"DTAUS without bank", mit(dtaus, [](Daten& d) { d.empfBank.clear(); }), false, Pruefung::Unvollstaendig},
        {"DTAUS without payee", mit(dtaus, [](Daten& d) { d.empf.clear(); }), false, Pruefung::Unvollstaendig},
        {"DTAUS ignores IBAN", mit(dtaus, [](Daten& d) { d.empfIban = QStringLiteral("kaputt"); }), false, Pruefung::Ok},
        {"DTAUS negative", mit(dtaus, [](Daten& d) { d.betrag = -0.01; }), false, Pruefung::Unvollstaendig},
    };
    for (const Fall& f : faelle) {
        const Ergebnis e = pruefen(f.d, f.sepa);
        EXPECT_EQ(e.art, f.erwartet) << f.was;
        if (e.art == Pruefung::Unvollstaendig) {
            EXPECT_EQ(e.meldung, f.sepa ? kMsgUnvollstaendigSEPA : kMsgUnvollstaendig) << f.was;
        }
    }
}

TEST(UeberweisungsPraefix, ForTenantAndOwnerAccountsOfAUnit)
{
    struct Fall {
        int onr, knr;
        const char* praefix;
    };
    const Fall faelle[] = {
        {12, 100100, "O12W1 "}, {12, 200300, "O12W3 "}, {3, 100101, "O3W1 "}, {12, 100000, ""},
        {12, 70001, ""},        {0, 100100, ""},        {12, 300100, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TVars::UeberweisungsPraefix(f.onr, f.knr), QString::fromLatin1(f.praefix)) << f.onr << ' ' << f.knr;
}

}
}
