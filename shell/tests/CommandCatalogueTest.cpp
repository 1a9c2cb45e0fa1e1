#include "shell/CommandCatalogue.h"
#include "shell/ShellCommands.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace domv::test {

namespace {

TEST(CommandCatalogue, DispatcherCodes)
{
    const std::vector<std::pair<int, QStringList>> faelle = {
        {1, {"NormaleVorauszahlung1Click"}},
        {7, {"NormaleVorauszahlung1Click"}},
        {2, {"Kontoauszug1Click"}},
        {8, {"Kontoauszug1Click"}},
        {3, {"dxBarButtonKontenblattClick"}},
        {9, {"dxBarButtonKontenblattClick"}},
        {4, {"MieteinnahmenClick"}},
        {10, {"MieteinnahmenClick"}},
        {5, {"Mahnliste1Click"}},
        {11, {"Mahnliste1Click"}},
        {12, {"Textverarbeitung1Click"}},
        {13, {"AktNamenSuchenClick"}},
        {14, {"WStammdatenClick"}},
        {15, {"WStammdatenClick"}},
        {16, {"Journal1Click"}},
        {17, {"BankkontoListClick"}},
        {18, {"KontenClick"}},
        {19, {"Umlageschlssel1Click"}},
        {20, {"Textverarbeitung1Click", "WStammdatenClick"}},
        {22, {"Textverarbeitung1Click", "WStammdatenClick"}},
        {30, {"OffenePostenbersicht2Click"}},
        {31, {"Saldenliste1Click"}},
        {32, {"ESaldenlisteClick"}},
        {33, {"Zahlungsbersicht1Click"}},
        {34, {"Einzelkontoauszug1Click"}},
        {35, {"EEinzelkontoauszugClick"}},
    };
    for (const auto& [code, erwartet] : faelle)
        EXPECT_EQ(CommandCatalogue::kontextAktion(code), erwartet) << code;
    for (int code : {6, 23, 24, 25, 26, 27, 28, 29, -1, 0, 8888})
        EXPECT_TRUE(CommandCatalogue::kontextAktion(code).isEmpty()) << code;
    EXPECT_TRUE(CommandCatalogue::fruehererPerson(100101));
    EXPECT_TRUE(CommandCatalogue::fruehererPerson(200399));
    EXPECT_FALSE(CommandCatalogue::fruehererPerson(100100));
    EXPECT_FALSE(CommandCatalogue::fruehererPerson(-1));
}

TEST(CommandCatalogue, ShellCommandTexts)
{
    EXPECT_EQ(neustartText(QStringLiteral("Domvira 2011")),
              "Ein Neustart von Domvira 2011 ist erforderlich. Domvira 2011 wird deshalb jetzt beendet. Bitte starten Sie Domvira 2011 "
              "anschließend neu.");
    EXPECT_EQ(hausanteileText(7), "Hausanteile für das aktuell ausgewählte Haus 7 wurden aktualisiert.");
    EXPECT_TRUE(ustAssistentVerweigertText(3).startsWith(QStringLiteral("Es sind noch 2 Benutzer an die Domvira Datenbank angeschlossen.")));
    EXPECT_EQ(fruehereVerweigert(true, 4, 1), "Haus 4 ist ein WEG-Haus. Keine ausgezogene Bewohner. Bitte \"Frühere Eigentümer\" klicken.");
    EXPECT_EQ(fruehereVerweigert(false, 2, 0), "Haus 2 ist ein Mietshaus. Bitte \"Ausgezogene Bewohner\" klicken.");
    EXPECT_TRUE(fruehereVerweigert(true, 7, 2).isEmpty());
    EXPECT_TRUE(fruehereVerweigert(false, 7, 2).isEmpty());
}

}
}
