#include "shell/CommandCatalogue.h"
#include "shell/ShellCommands.h"
#include "shell/tests/Befehlsplaetze.h"

#include <QKeySequence>
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace domv::test {

namespace {

TEST(CommandCatalogue, EveryPlaceHasItsCommandAndEveryCommandItsPlace)
{
    QSet<QString> befehle;
    for (const Befehl& b : CommandCatalogue::befehle()) {
        const QString id = L(b.id);
        EXPECT_FALSE(befehle.contains(id)) << "twice: " << b.id;
        befehle.insert(id);
        EXPECT_FALSE(CommandCatalogue::alteNamen().contains(id)) << b.id;
        EXPECT_FALSE(CommandCatalogue::alteNamen().contains(CommandCatalogue::fenster(b))) << b.fenster;
    }
    QSet<QString> mitPlatz;
    QSet<QString> behaelter = {QStringLiteral("dxBarMainMenu")};
    for (const Platz& p : CommandCatalogue::plaetze()) {
        const QString ort = L(p.ort);
        if (p.form == Form::Gruppe || p.form == Form::Menue) {
            behaelter.insert(ort + u'>' + L(p.caption));
            continue;
        }
        // A container is declared before its places (ribbon groups, sub-menus); top-level menus by their first place.
        if (ort.contains(u'>')) {
            EXPECT_TRUE(behaelter.contains(ort)) << p.ort;
        }
        if (p.form == Form::Steuer || p.form == Form::Trenner || !*p.befehl)
            continue;
        EXPECT_TRUE(befehle.contains(L(p.befehl))) << "no command row: " << p.befehl;
        EXPECT_FALSE(CommandCatalogue::alteNamen().contains(L(p.befehl))) << p.befehl;
        mitPlatz.insert(L(p.befehl));
    }
    for (const QString& id : befehle)
        EXPECT_TRUE(mitPlatz.contains(id)) << "no place: " << id.toStdString();
}

// The CRM window has an entry in a menu of each layout, not only the status bar's buttons.
TEST(CommandCatalogue, TheCrmIsInAMenuOfBothLayouts)
{
    bool ribbon = false, klassisch = false;
    for (const Platz& p : CommandCatalogue::plaetze()) {
        const QString ort = L(p.ort);
        if (p.form != Form::Eintrag || L(p.befehl) != u"dxBarButtonTermineHeuteClick")
            continue;
        ribbon = ribbon || ort == u"ApplicationMenu";
        klassisch = klassisch || ort.startsWith(QStringLiteral("dxBarMainMenu>"));
    }
    EXPECT_TRUE(ribbon);
    EXPECT_TRUE(klassisch);
}

TEST(CommandCatalogue, NoKeyRunsTwoCommandsInOneLayout)
{
    std::map<std::pair<QString, int>, QString> belegt;
    for (const Platz& p : CommandCatalogue::plaetze()) {
        if (!*p.taste)
            continue;
        const Oberflaeche o = CommandCatalogue::oberflaeche(p);
        for (int layout : {0, 1}) {
            if (o != Oberflaeche::Beide && int(o == Oberflaeche::Klassisch) != layout)
                continue;
            const auto key = std::make_pair(QKeySequence(L(p.taste)).toString(), layout);
            const auto [it, neu] = belegt.emplace(key, L(p.befehl));
            EXPECT_TRUE(neu || it->second == L(p.befehl)) << p.taste << " " << p.befehl << " and " << it->second.toStdString();
        }
    }
}

TEST(CommandCatalogue, CaptionsAndVisibilityFollowTheManagementKind)
{
    auto find = [](const char* name) {
        const Platz* p = platzNamens(name);
        EXPECT_TRUE(p) << name;
        return p ? *p : Platz{"", Form::Eintrag, "", ""};
    };
    auto sichtbar = [&](int art, const char* name) { return CommandCatalogue::passt(find(name).sichtbar, art); };
    auto aktiv = [&](int art, const char* name) { return CommandCatalogue::passt(find(name).aktiv, art); };
    auto caption = [&](int art, const char* name) { return CommandCatalogue::captionFuer(find(name), art); };
    EXPECT_EQ(caption(1, "Mieterhhung1"), "&Erhöhung (z.B. Hausgeld)");
    EXPECT_EQ(caption(0, "Mieterhhung1"), "&Erhöhungen (z.B. Miete)");
    EXPECT_EQ(caption(2, "Mieteinnahmen"), "&Einnahmen");
    EXPECT_FALSE(sichtbar(1, "KautionslisteAbrechnung1"));
    EXPECT_FALSE(sichtbar(1, "NKAbrechnungBewohner"));
    EXPECT_FALSE(sichtbar(1, "AlterBewohner1"));
    EXPECT_FALSE(sichtbar(0, "AlterEigentmer1"));
    EXPECT_FALSE(aktiv(1, "Bewohner1"));
    EXPECT_FALSE(aktiv(0, "Eigentmer3"));
    EXPECT_TRUE(sichtbar(0, "Bewohner1"));
    EXPECT_FALSE(sichtbar(0, "dxBarButtonBeiratListe"));
    EXPECT_FALSE(sichtbar(0, "dxRibbonBarButtonSonderumlage"));
    EXPECT_FALSE(sichtbar(1, "WEGAbrechnunggetrennt"));
    EXPECT_TRUE(sichtbar(2, "WEGAbrechnunggetrennt"));
    EXPECT_FALSE(sichtbar(0, "Rcklagenkonten1"));
    EXPECT_FALSE(sichtbar(1, "Mieten1"));
    EXPECT_EQ(caption(2, "WEGAbrechnungEBgemeinsam"), "&WEG-Abrechnung (E/B gemeinsam)");
    EXPECT_EQ(caption(1, "WIPLgemeinsam"), "&Wirtschaftsplan");
    EXPECT_FALSE(sichtbar(0, "WIPLgemeinsam"));
}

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
