#include "accounting/KontoEditorRegeln.h"
#include "accounting/tests/AccountingFixture.h"

using namespace domv;
namespace R = KontoEditorRegeln;

namespace {

class KontoEditorRegelnTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        haus(2, QStringLiteral("Nachbarhaus"));
        konto(2, 4711, QStringLiteral("Gartenpflege"), 1);
    }
    R::Eingaben neu(const QString& nummer)
    {
        R::Eingaben e;
        e.neu = true;
        e.onr = 1;
        e.klasse = 24;
        e.nummer = nummer;
        e.name = QStringLiteral("Neues Konto");
        return e;
    }
    QString pruefen(const R::Eingaben& e)
    {
        const auto b = R::eingabenPruefen(e, db());
        return b ? b->text : QString();
    }
};

TEST_F(KontoEditorRegelnTest, NumbersOfANewAccount)
{
    const QString reserviert = QStringLiteral("Die Kontonummern: ");
    const QString bereich = QStringLiteral("Kontonummer muß im Bereich 100 bis 99999 liegen.");
    const struct {
        const char* nummer;
        QString erwartet;
    } faelle[] = {
        {"60050", reserviert}, {"60150", reserviert}, {"98000", reserviert}, {"99990", reserviert},
        {"99", bereich},       {"100000", bereich},   {"", QStringLiteral("Keine Kontonummer eingegeben.")},
        {"100", {}},           {"99999", {}},         {"60200", {}},
        {"99989", {}},         {"4711", {}}, // an account of another house
        {"70001", QStringLiteral("Kontonummer 70001 ist bereits im Kontenrahmen vorhanden. Bitte eine andere Kontonummer eingeben.")},
        {"4000", QStringLiteral("Kontonummer 4000 ist bereits im Kontenrahmen vorhanden. Bitte eine andere Kontonummer eingeben.")},
    };
    for (const auto& f : faelle) {
        const QString m = pruefen(neu(QString::fromLatin1(f.nummer)));
        if (f.erwartet == reserviert)
            EXPECT_TRUE(m.startsWith(reserviert) && m.contains(QStringLiteral("\r60150\r")) && m.endsWith(QStringLiteral("eingeben.")))
                << f.nummer << " " << m.toStdString();
        else
            EXPECT_EQ(m, f.erwartet) << f.nummer;
    }
    R::Eingaben geaendert = neu(QStringLiteral("98000"));
    geaendert.neu = false;
    EXPECT_TRUE(pruefen(geaendert).isEmpty()) << "a changed account keeps its number";
    EXPECT_EQ(R::eingabenPruefen(neu(QStringLiteral("99")), db())->art, MsgKind::Error);
    EXPECT_EQ(R::eingabenPruefen(neu(QStringLiteral("4000")), db())->art, MsgKind::Warning);
}

TEST_F(KontoEditorRegelnTest, AllocationChecksInTheirOrder)
{
    R::Eingaben e = neu(QStringLiteral("4200"));
    e.klasse = 1;
    e.umlagePanel = true;
    e.kostenkreis = -1;
    EXPECT_EQ(pruefen(e), QStringLiteral("Bitte \"Umagefähig:\" auswählen."));
    e.kostenkreis = 0;
    e.umlageAktiv = true;
    e.name.clear();
    EXPECT_EQ(pruefen(e), QStringLiteral("Keine Kontobezeichnung eingegeben."));
    e.name = QStringLiteral("Aufzug");
    e.schluessel1 = 1;
    e.anteil1 = 70;
    e.anteil2 = 30;
    EXPECT_TRUE(pruefen(e).startsWith(QStringLiteral("Sie haben eine prozentuale Verteilung der Kosten auf einen 2.")));
    e.schluessel2 = 1;
    EXPECT_EQ(pruefen(e), QStringLiteral("Sie haben zwei gleiche Umlageschlüssel ausgewählt. Bitte ändern."));
    e.schluessel2 = 2;
    EXPECT_TRUE(pruefen(e).isEmpty());
    e.anteil2 = 0;
    e.anteil1 = 100;
    EXPECT_TRUE(pruefen(e).startsWith(QStringLiteral("Die Verteilung der Kosten ist Null für Umlageschlüssel 2.")));
    e.schluessel2 = 0;
    e.schluessel1 = 0;
    EXPECT_TRUE(pruefen(e).startsWith(QStringLiteral("Das Konto ist umlagefähig.")));
    e.umlageAktiv = false; // "Nicht umlagefähig": the allocation controls are off
    EXPECT_TRUE(pruefen(e).isEmpty());
}

TEST(KontoEditorListen, HeatingPositionsAndCostCircles)
{
    for (int p = 0; p <= 5; ++p)
        EXPECT_EQ(R::heizExternPosition(R::heizExternWert(p)), p);
    EXPECT_EQ(R::heizExternWert(3), 50);
    EXPECT_EQ(R::heizlisteExtern().at(3), QStringLiteral("Zusatzkosten Heizung"));
    EXPECT_EQ(R::heizExternPosition(QVariant()), 0);
    EXPECT_EQ(R::kostenkreisWert(true, 1), 2);
    EXPECT_EQ(R::kostenkreisWert(false, 1), 3);
    EXPECT_EQ(R::kostenkreisIndex(false, 2), 1);
    EXPECT_EQ(R::anteilPruefen(130), QStringLiteral("Bitte einen Wert zwischen 1 und 100 % eingeben."));
    EXPECT_TRUE(R::anteilPruefen(100).isEmpty());
}

}
