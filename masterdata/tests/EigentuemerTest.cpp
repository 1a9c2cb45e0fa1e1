// Owner persons: the editor's checks and texts, the owner list's filters and
// the delete guard.
#include "core/db/DbError.h"
#include "masterdata/Adresskopie.h"
#include "masterdata/Eigentuemer.h"
#include "masterdata/EigentuemerListe.h"
#include "masterdata/tests/EigentuemerFixture.h"

namespace domv {
namespace {

class EigentuemerDB : public test::EigentuemerDaten {};

TEST(EigentuemerRegeln, SaveChecksComeInTheirOrder)
{
    using E = Eigentuemer::Eingaben;
    using F = Eigentuemer::Fehler;
    const QDate tag(1960, 5, 1);
    struct Fall {
        const char* was;
        E e;
        std::optional<F::Feld> feld;
    };
    const Fall faelle[] = {
        {"nothing allowed, nothing checked", {false, {}, false, {}, false, {}, false, {}, QStringLiteral("Maier")}, std::nullopt},
        {"fax before e-mail", {true, {}, true, QStringLiteral("maier.de"), false, {}, false, {}, QStringLiteral("Maier")}, F::Fax},
        {"e-mail without at sign", {false, {}, true, QStringLiteral("maier.de"), false, {}, false, {}, QStringLiteral("Maier")}, F::EMail},
        {"e-mail empty", {false, {}, true, {}, false, {}, false, {}, QStringLiteral("Maier")}, F::EMail},
        {"consent given", {true, QStringLiteral("0711"), true, QStringLiteral("a@b.de"), false, {}, false, {}, QStringLiteral("Maier")}, std::nullopt},
        {"ticked birthday without date", {false, {}, false, {}, true, {}, false, {}, QStringLiteral("Maier")}, F::Geburtstag1},
        {"second birthday", {false, {}, false, {}, true, tag, true, {}, QStringLiteral("Maier")}, F::Geburtstag2},
        {"unticked birthday is no check", {false, {}, false, {}, false, {}, false, {}, QStringLiteral("Maier")}, std::nullopt},
        {"name last", {false, {}, false, {}, true, {}, false, {}, QString()}, F::Geburtstag1},
        {"name", {false, {}, false, {}, true, tag, false, {}, QStringLiteral("  ")}, F::Name},
    };
    for (const Fall& f : faelle) {
        const auto r = Eigentuemer::speichernPruefen(f.e);
        ASSERT_EQ(r.has_value(), f.feld.has_value()) << f.was;
        if (r) {
            EXPECT_EQ(r->feld, *f.feld) << f.was;
        }
    }
    EXPECT_EQ(Eigentuemer::speichernPruefen(faelle[1].e)->text, Eigentuemer::kMsgFaxNr);
    EXPECT_TRUE(Eigentuemer::kMsgEMail.startsWith(QStringLiteral("E-Mail senden erlaubt. Geben Sie bitte eine gültige E-Mail (z.B. ")));
    EXPECT_TRUE(Eigentuemer::kMsgEMail.endsWith(QStringLiteral(") ein.")));
}

TEST(EigentuemerRegeln, NamesAddressesAndBankCodes)
{
    EXPECT_EQ(Eigentuemer::anzeigeName(QStringLiteral(" Maier "), QStringLiteral(" Eva ")), QStringLiteral("Maier, Eva"));
    EXPECT_EQ(Eigentuemer::anzeigeName(QStringLiteral("Maier"), QString()), QStringLiteral("Maier"));
    EXPECT_EQ(Eigentuemer::anzeigeName(QString(), QStringLiteral("Eva")), QStringLiteral("Eva"));
    EXPECT_EQ(Eigentuemer::anzeigeName(QString(), QString()), QStringLiteral("Unbelegt"));
    EXPECT_EQ(Eigentuemer::kopfzeile(QStringLiteral("Maier"), QStringLiteral("Eva"), QString(), QStringLiteral("70173 Stuttgart")),
              QStringLiteral("Maier Eva, 70173 Stuttgart"));
    EXPECT_EQ(Eigentuemer::adresse(QStringLiteral("Frau"), QStringLiteral("Dr."), QStringLiteral("Eva"), QStringLiteral("Maier"), QString(),
                                   QStringLiteral("Weg 1"), QStringLiteral("70173 Stuttgart")),
              QStringList({"Frau Dr.", "Eva Maier", "", "Weg 1", "70173 Stuttgart"}).join(Adresskopie::zeilenende()));
    EXPECT_EQ(Eigentuemer::kontoinhaber(QStringLiteral("Maier"), QStringLiteral("Eva")), QStringLiteral("Maier Eva"));
    EXPECT_TRUE(Eigentuemer::blzUnvollstaendig(QStringLiteral("370 400 4"), 1));
    EXPECT_FALSE(Eigentuemer::blzUnvollstaendig(QStringLiteral("370 400 44"), 1));
    EXPECT_FALSE(Eigentuemer::blzUnvollstaendig(QString(), 1));
    EXPECT_FALSE(Eigentuemer::blzUnvollstaendig(QStringLiteral("12"), 2)); // Austria: free text
}

TEST_F(EigentuemerDB, ListFiltersByHouseKindHoldingAndSearch)
{
    haus(5, 1); // owners' association
    haus(6, 0); // rental house
    const int aktuell = eigentuemer(QStringLiteral("Aktuell"));
    const int frueher = eigentuemer(QStringLiteral("Früher"));
    const int weiterer = eigentuemer(QStringLiteral("O'Brien"), QStringLiteral("Sean"));
    const int vermieter = eigentuemer(QStringLiteral("Vermieter"), {}, QStringLiteral("50% Anteil"));
    const int ohne = eigentuemer(QStringLiteral("Ohne"));
    haltung(5, 200100, aktuell, weiterer);
    haltung(5, 200101, frueher);
    db().execute(QStringLiteral("update OBJEKTE set EIGNR = :E where ONR = 6"), {{QStringLiteral("E"), vermieter}});

    const auto L = [](int auswahl, int onr = 0, int art = 0, int zeitraum = 0, const QString& suche = {}) {
        return EigentuemerListe::Filter{auswahl, onr, art, zeitraum, suche};
    };
    const auto sortiert = [](QList<int> l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    EXPECT_EQ(liste(L(EigentuemerListe::Objekt, 6, 0)), QList<int>{vermieter});
    EXPECT_EQ(liste(L(EigentuemerListe::Objekt, 5, 1, EigentuemerListe::Fruehere)), QList<int>{frueher});
    EXPECT_EQ(sortiert(liste(L(EigentuemerListe::Objekt, 5, 1, EigentuemerListe::Aktuelle))), sortiert({aktuell, weiterer}));
    EXPECT_EQ(liste(L(EigentuemerListe::Objekt, 5, 1, EigentuemerListe::AktUndFruehere)).size(), 3);
    // A further owner is also "without house": that box looks at the first owner alone.
    EXPECT_EQ(sortiert(liste(L(EigentuemerListe::OhneObjekt))), sortiert({weiterer, vermieter, ohne}));
    EXPECT_EQ(liste(L(EigentuemerListe::Alle)).size(), 5); // never the placeholder -1
    EXPECT_EQ(liste(L(EigentuemerListe::Alle, 0, 0, 0, QStringLiteral("o'brien"))), QList<int>{weiterer});
    EXPECT_EQ(liste(L(EigentuemerListe::Alle, 0, 0, 0, QStringLiteral("50%"))), QList<int>{vermieter});
    EXPECT_TRUE(liste(L(EigentuemerListe::Alle, 0, 0, 0, QStringLiteral("5_%"))).isEmpty());
}

TEST_F(EigentuemerDB, DeleteIsRefusedWhileAHoldingOrAHouseNamesTheOwner)
{
    haus(5, 1);
    haus(6, 0);
    const int erster = eigentuemer(QStringLiteral("Erster"));
    const int weiterer = eigentuemer(QStringLiteral("Weiterer"));
    const int vermieter = eigentuemer(QStringLiteral("Vermieter"));
    const int beirat = eigentuemer(QStringLiteral("Beirat"));
    haltung(5, 200100, erster);
    haltung(5, 200300, eigentuemer(QStringLiteral("X")), weiterer);
    db().execute(QStringLiteral("update OBJEKTE set EIGNR = :V where ONR = 6"), {{QStringLiteral("V"), vermieter}});
    db().execute(QStringLiteral("update OBJEKTE set VBR_NR1 = :B, VBR_NR3 = :B where ONR = 5"), {{QStringLiteral("B"), beirat}});
    db().execute(QStringLiteral("update OBJEKTE set VBR_NR2 = :B where ONR = 6"), {{QStringLiteral("B"), beirat}});
    db().commitRetaining();

    EXPECT_EQ(EigentuemerListe::loeschSperre(db(), erster),
              QStringLiteral("Eigentümer kann nicht gelöscht werden, da er noch dem Haus 5, Wohnung E.001.00 zugeordnet ist."));
    EXPECT_EQ(EigentuemerListe::loeschSperre(db(), weiterer),
              QStringLiteral("Eigentümer kann nicht gelöscht werden, da er noch dem Haus 5, Wohnung E.003.00 zugeordnet ist."));
    EXPECT_EQ(EigentuemerListe::loeschSperre(db(), vermieter), EigentuemerListe::kMsgNochZugeordnet);
    EXPECT_TRUE(EigentuemerListe::loeschSperre(db(), beirat).isEmpty());

    EigentuemerListe::loeschen(db(), beirat);
    db().rollbackRetaining(); // committed already
    EXPECT_EQ(count(QStringLiteral("select count(*) from EIGADR where EIGNR = :B"), {{QStringLiteral("B"), beirat}}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from OBJEKTE where VBR_NR1 is null and VBR_NR2 is null and VBR_NR3 is null")), 2);

    // A refusal of the database (a special-property contract names the owner) undoes the emptied seats as well.
    const int vertrag = eigentuemer(QStringLiteral("Vertrag"));
    db().execute(QStringLiteral("update OBJEKTE set VBR_NR1 = :B where ONR = 5"), {{QStringLiteral("B"), vertrag}});
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGNR) values (5, 300100, :B)"), {{QStringLiteral("B"), vertrag}});
    db().commitRetaining();
    EXPECT_TRUE(EigentuemerListe::loeschSperre(db(), vertrag).isEmpty());
    EXPECT_THROW(EigentuemerListe::loeschen(db(), vertrag), DbError);
    EXPECT_EQ(value(QStringLiteral("select VBR_NR1 from OBJEKTE where ONR = 5")).toInt(), vertrag);
}

TEST_F(EigentuemerDB, ADuplicateNameWithAnApostropheIsFound)
{
    eigentuemer(QStringLiteral("O'Brien"), QStringLiteral("Sean"));
    EXPECT_TRUE(Eigentuemer::duplikatVorhanden(db(), QStringLiteral("O'Brien"), QStringLiteral("Sean")));
    EXPECT_FALSE(Eigentuemer::duplikatVorhanden(db(), QStringLiteral("O'Brien"), QStringLiteral("Seán")));
    eigentuemer(QStringLiteral("Ohne"));
    EXPECT_TRUE(Eigentuemer::duplikatVorhanden(db(), QStringLiteral("Ohne"), QString()));
}

}
}
