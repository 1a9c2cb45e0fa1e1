#include "crm/CrmEinstellungenRegeln.h"
#include "crm/CrmVars.h"
#include "crm/tests/CrmFixture.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(CrmEinstellungenRegeln, TrafficLightDaysMustRise)
{
    struct Fall {
        int rot, gelb, gruen;
        const char* meldung;
    } const faelle[] = {{-3, 0, 3, ""},
                        {-3, 0, 5, ""},
                        {-3, -3, 3, "\"Überfällig\" muss kleiner sein als \"Fällig\". Bitte ändern."},
                        {-3, 3, 3, "\"Fällig\" muss kleiner sein als \"Bald fällig\". Bitte ändern."}};
    for (const Fall& c : faelle)
        EXPECT_EQ(CrmEinstellungenRegeln::ampelPruefen(c.rot, c.gelb, c.gruen), QString::fromUtf8(c.meldung)) << c.rot << c.gelb << c.gruen;

    // -3/0/+3 and dates without time, as the lists pass them
    CrmVars v;
    v.TageRot = -3;
    v.TageGelb = 0;
    v.TageGruen = 3;
    const QDate heute(2026, 5, 10);
    v.AmpelDatenSetzen(heute);
    const struct {
        int tage, klasse;
    } klassen[] = {{-4, 1}, {-3, 1}, {-1, 2}, {0, 2}, {2, 3}, {3, 3}, {4, 0}};
    for (const auto& k : klassen)
        EXPECT_EQ(v.DateTrafficLight(QDateTime(heute.addDays(k.tage), QTime(0, 0))), k.klasse) << k.tage;
}

TEST(CrmEinstellungenRegeln, FetchIntervalAndQuickTexts)
{
    EXPECT_EQ(CrmEinstellungenRegeln::minutenPruefen(true, 1),
              QStringLiteral("Bitte einen Wert für Minuten größer als 1 eingeben. 10 Minuten empfohlen."));
    EXPECT_TRUE(CrmEinstellungenRegeln::minutenPruefen(true, 2).isEmpty());
    EXPECT_TRUE(CrmEinstellungenRegeln::minutenPruefen(false, 1).isEmpty());

    const QString e = CrmEinstellungenRegeln::quickTextEintrag(QStringLiteral("Miete"), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(e, QStringLiteral("Miete     Zeile 1<br>Zeile 2"));
    EXPECT_EQ(CrmEinstellungenRegeln::quickTextTitel(e), QStringLiteral("Miete"));
    EXPECT_EQ(CrmEinstellungenRegeln::quickTextText(e), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(CrmEinstellungenRegeln::quickTextZeilen({e, QStringLiteral(" ")}, {}, {CrmEinstellungenRegeln::quickTextEintrag(QStringLiteral("Gruss"), QStringLiteral("Hallo"))}),
              (QStringList{QStringLiteral("1Miete     Zeile 1<br>Zeile 2"), QStringLiteral("3Gruss     Hallo")}));
    struct Fall {
        const char* titel;
        const char* text;
        const char* meldung;
    } const faelle[] = {{"", "x", "Bitte einen Titel eingeben."},
                        {"Elf Zeichen", "x",
                         "Der Titel stellt ein Kürzel für die Auswahl des einzufügenden Textes dar und kann max. 10 Zeichen betragen. Bitte Titel kürzen."},
                        {"Miete", "", "Bitte einen Text eingeben."},
                        {"Zehn Zeich", "x", ""}};
    for (const Fall& c : faelle)
        EXPECT_EQ(CrmEinstellungenRegeln::quickTextPruefen(QString::fromUtf8(c.titel), QString::fromUtf8(c.text)), QString::fromUtf8(c.meldung))
            << c.titel;
}

class CrmKategorieVerwendung : public test::CrmFixture {};

TEST_F(CrmKategorieVerwendung, UsesAreCountedPerTable)
{
    crm->EnsureDefaults();
    haus(1);
    EXPECT_TRUE(CrmEinstellungenRegeln::kategorieVerwendung(db(), 5).isEmpty());
    kategorieVergeben(5);
    EXPECT_EQ(CrmEinstellungenRegeln::kategorieVerwendung(db(), 5),
              QStringLiteral("Die Kategorie ist noch vergeben in: \nVorgänge (2x)\nAnrufe (1x)\n\nund kann deshalb nicht deaktiviert werden."));
}

}
}
