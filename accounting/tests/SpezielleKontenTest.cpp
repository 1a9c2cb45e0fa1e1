#include "accounting/SpezielleKonten.h"
#include "accounting/tests/AccountingFixture.h"
#include "core/IniFile.h"

using namespace domv;
using S = SpezielleKonten;

namespace {

// House 1 of kind 2 with expense accounts of every case: not allocable (cost
// circle 3), allocable with a plain first key, with a fixed-amount first key on
// both sides, and without a first key.
class SpezielleKontenTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        haus(1, QStringLiteral("Parkhaus"), 2);
        schluessel(1, 1, QStringLiteral("Wohnfläche"), QStringLiteral("qm"));
        schluessel(1, 3, QStringLiteral("Festbetrag"), QStringLiteral("EUR"));
        db().execute(QStringLiteral("update BUSCHLU set ART=3 where ONR=1 and NR=3"));
        for (int nr : {1, 3})
            db().execute(QStringLiteral("insert into EUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART) values (:L, :NR, 1, 'E', 'x', :A)"),
                         {{QStringLiteral("L"), 500 + nr}, {QStringLiteral("NR"), nr}, {QStringLiteral("A"), nr == 3 ? 3 : 1}});
        const auto aufwand = [this](int knr, const QString& bez, int kkst, QVariant schl) {
            konto(1, knr, bez, 1, {{QStringLiteral("KKSTNR"), kkst}, {QStringLiteral("KUSCHLNR1"), schl}});
        };
        aufwand(4500, QStringLiteral("Gebühren n.u."), 3, QVariant(QMetaType(QMetaType::Int)));
        aufwand(4510, QStringLiteral("Gebühren n.u. 2"), 3, QVariant(QMetaType(QMetaType::Int)));
        aufwand(4600, QStringLiteral("Gebühren Fläche"), 1, 1);
        aufwand(4700, QStringLiteral("Gebühren Festbetrag"), 1, 3);
        aufwand(4710, QStringLiteral("Gebühren Festbetrag 2"), 2, 3);
        aufwand(4800, QStringLiteral("Gebühren ohne Schlüssel"), 1, QVariant(QMetaType(QMetaType::Int)));
        db().commitRetaining();
    }
    S::Zuordnung z(int bsonst, int br, int bm, int er, int em) { return {bsonst, {br, bm, er, em}}; }
};

// The close checks in their order: the first failure decides text and tab; a
// side the house lacks is not tested.
TEST_F(SpezielleKontenTest, CloseChecksInTheirOrder)
{
    const QString nichtUmlage = QStringLiteral("Bitte wählen Sie für \"4600 Gebühren Fläche\" ein nicht umlagefähiges Konto aus bzw. "
                                               "ändern Sie das Konto auf \"Nicht umlagefähig\".");
    struct Fall {
        const char* name;
        S::Zuordnung z;
        S::Einstellungen e;
        bool ok;
        int seite;
        QString meldung;
    };
    const std::vector<Fall> faelle{
        {"equal tenant accounts", z(2, 4500, 4500, 4500, 4500), {true, true}, false, 0, S::kMsgUnterschiedlich},
        {"equal owner accounts", z(2, 4500, 4510, 4700, 4700), {true, false}, false, 1, S::kMsgUnterschiedlich},
        {"rental house: owner side not tested", z(0, 4500, 4510, 4600, 4600), {true, true}, true, 0, {}},
        {"owners only: tenant side not tested", z(1, 4600, 4600, 4700, 4710), {true, false}, true, 0, {}},
        {"ticked box, not allocable", z(2, 4500, 4510, 4500, 0), {true, true}, true, 0, {}},
        {"ticked box, allocable account", z(2, 4500, 4600, 0, 0), {true, true}, false, 0, nichtUmlage},
        {"ticked box, allocable owner account", z(2, 4500, 0, 4600, 0), {true, true}, false, 1, nichtUmlage},
        {"empty box, fixed-amount keys", z(2, 4700, 4710, 4700, 4710), {false, false}, true, 0, {}},
        {"empty box, first key by area", z(2, 4600, 0, 0, 0), {false, false}, false, 0,
         QStringLiteral("Bitte wählen Sie für 4600 Gebühren Fläche ein Konto mit einem Festbetrags-Umlageschlüssel aus.")},
        {"empty box, no first key", z(2, 0, 4800, 0, 0), {false, false}, false, 0,
         QStringLiteral("Bitte wählen Sie für 4800 Gebühren ohne Schlüssel ein Konto mit einem Festbetrags-Umlageschlüssel aus.")},
        {"empty owner box, not allocable account", z(2, 4700, 0, 4500, 0), {false, false}, false, 1,
         QStringLiteral("Bitte wählen Sie für 4500 Gebühren n.u. ein Konto mit einem Festbetrags-Umlageschlüssel aus.")},
        {"tenant side fails first", z(2, 4700, 0, 4600, 0), {true, false}, false, 0,
         QStringLiteral("Bitte wählen Sie für \"4700 Gebühren Festbetrag\" ein nicht umlagefähiges Konto aus bzw. ändern Sie das "
                        "Konto auf \"Nicht umlagefähig\".")},
        {"nothing assigned", z(2, 0, 0, 0, 0), {false, true}, true, 0, {}},
    };
    S regeln(db());
    for (const Fall& f : faelle) {
        const S::Pruefung p = regeln.pruefen(1, f.z, f.e);
        EXPECT_EQ(p.ok, f.ok) << f.name;
        EXPECT_EQ(p.meldung, f.meldung) << f.name;
        if (!f.ok)
            EXPECT_EQ(p.seite, f.seite) << f.name;
    }
}

// An assignment and a removal are each committed at once; the text shows the
// account or "Noch nicht zugeordnet...".
TEST_F(SpezielleKontenTest, AssignmentsAreCommittedAtOnce)
{
    S regeln(db());
    regeln.setzen(1, S::BewMahn, 4500);
    regeln.setzen(1, S::EigRuecklast, 4700);
    db().rollbackRetaining();
    S::Zuordnung z = regeln.lesen(1);
    EXPECT_EQ(z.bsonst, 2);
    EXPECT_EQ(z.konto, (std::array<int, 4>{0, 4500, 4700, 0}));
    EXPECT_EQ(regeln.kontoText(1, z.konto[S::BewMahn]), QStringLiteral("4500 Gebühren n.u."));
    EXPECT_EQ(regeln.kontoText(1, 0), S::kNichtZugeordnet);
    regeln.setzen(1, S::BewMahn, 0);
    db().rollbackRetaining();
    EXPECT_TRUE(value(QStringLiteral("select BKTOMAHN from OBJEKTE where ONR=1")).isNull());
    EXPECT_EQ(regeln.lesen(1).konto[S::EigRuecklast], 4700);
}

// A missing setting is "no", as the fee bookings read it; what is saved is read back.
TEST_F(SpezielleKontenTest, SettingsDefaultToNoAndRoundTrip)
{
    IniFile ini(dir.path() + QStringLiteral("/DOMV.INI"));
    S::Einstellungen e = S::Einstellungen::laden(ini);
    EXPECT_FALSE(e.nichtBewUmlage);
    EXPECT_FALSE(e.nichtEigUmlage);
    S::Einstellungen{true, false}.speichern(ini);
    e = S::Einstellungen::laden(IniFile(dir.path() + QStringLiteral("/DOMV.INI")));
    EXPECT_TRUE(e.nichtBewUmlage);
    EXPECT_FALSE(e.nichtEigUmlage);
}

}
