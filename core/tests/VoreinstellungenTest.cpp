// The options of this workstation that the settings dialog edits and other windows read.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace domv;

namespace {

// Every field of the object as text, to compare two of them.
QStringList felder(const Voreinstellungen& v)
{
    auto b = [](bool x) { return x ? QStringLiteral("1") : QStringLiteral("0"); };
    auto z = [](const ExportZiel& e) { return e.Ordner + u'|' + e.Programm + u'|' + (e.Start ? u'1' : u'0'); };
    return {b(v.ZahlscheinQR), b(v.ZahlscheinOrange), b(v.ZahlscheinBetrag), b(v.ZahlscheinLOC), b(v.Lieferanten),
            b(v.LiefObj), b(v.Terminfenster), b(v.TermineOutlook), b(v.BuchAutoBel), b(v.MahnungAlt), b(v.BuchText),
            b(v.BuchDatum), b(v.KauszugNr), v.BSollText, v.ESollText, QString::number(v.LastschKey),
            b(v.ClearBuchMask), b(v.BuchWarnDatum), QString::number(v.BackupTage), b(v.BarEinAus), b(v.BelegSUEB),
            QString::number(v.SuchMonateIndex), QString::number(v.Druckrand), QString::number(v.DruckrandLinks),
            QString::number(v.MAW), z(v.Html), z(v.Csv), z(v.Ascii), z(v.Qif), v.CsvTrennz, b(v.TextvIntern),
            v.TextvPfad};
}

class VoreinstellungenTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString datei() const { return dir.path() + QStringLiteral("/DOMV.INI"); }
};

}

TEST_F(VoreinstellungenTest, AnEmptyFileGivesTheDefaultsAndSavingWritesEveryKeyWithThem)
{
    TVars vars;
    vars.TAPITreiber = 1;
    Voreinstellungen v;
    v.laden(IniFile(datei()), QStringLiteral("/prog/"));
    Voreinstellungen standard;
    for (ExportZiel* z : {&standard.Html, &standard.Csv, &standard.Ascii, &standard.Qif})
        z->Ordner = QStringLiteral("/prog/Export/");
    EXPECT_EQ(felder(v), felder(standard));

    IniFile ini(datei());
    v.speichern(ini, vars, QStringLiteral("/nachweise/"));
    struct Schluessel {
        const char* section;
        const char* key;
        const char* wert;
    };
    // The keys of the save with the defaults, in the order written.
    const Schluessel erwartet[] = {
        {"Voreinstellungen", "ZahlscheinQR", "1"}, {"Voreinstellungen", "ZahlscheinOrange", "1"},
        {"Voreinstellungen", "Lieferanten", "0"},
        {"Voreinstellungen", "LiefObj", "0"}, {"Voreinstellungen", "ZahlscheinBetrag", "1"},
        {"Voreinstellungen", "ZahlscheinLOC", "0"}, {"Voreinstellungen", "Terminfenster", "0"},
        {"Voreinstellungen", "TermineOutlook", "0"}, {"Voreinstellungen", "Buch-Auto-BEL", "1"},
        {"Voreinstellungen", "MahnungAlt", "0"}, {"Voreinstellungen", "Buch-Text", "0"},
        {"Voreinstellungen", "Buch-Datum", "0"}, {"Voreinstellungen", "KauszugNr", "0"},
        {"Voreinstellungen", "BSOLLTEXT", "Miete"}, {"Voreinstellungen", "ESOLLTEXT", "Hausgeld"},
        {"Voreinstellungen", "SUCHMONATE", "2"}, {"Voreinstellungen", "BuchWarnDatum", "1"},
        {"Voreinstellungen", "ClearBuchMask", "0"}, {"Voreinstellungen", "Druckrand", "0"},
        {"Voreinstellungen", "DruckrandLinks", "0"}, {"Voreinstellungen", "CheckBoxBarEinAus", "0"},
        {"Voreinstellungen", "CheckBoxBelegSUEB", "0"}, {"Voreinstellungen", "TAPITelefonie", "0"},
        {"Voreinstellungen", "TAPIAmtsvorwahl", "0"}, {"Voreinstellungen", "TAPIAmtsvorwahlNR", "0"},
        {"Voreinstellungen", "TAPITreiber", "1"}, {"Voreinstellungen", "TAPITelefon", "0"},
        {"Voreinstellungen", "TAPISteuerport", "4444"},
        {"MAWagnis", "MAW", "2"}, {"Voreinstellungen", "LASTSCHKEY", "1"},
        {"HTML-Export", "Ordner", "/prog/Export/"}, {"HTML-Export", "Programm", ""}, {"HTML-Export", "Start", "0"},
        {"CSV-Export", "Ordner", "/prog/Export/"}, {"CSV-Export", "Programm", ""}, {"CSV-Export", "Start", "0"},
        {"CSV-Export", "Trennz", ";"},
        {"ASCII-Export", "Ordner", "/prog/Export/"}, {"ASCII-Export", "Programm", ""}, {"ASCII-Export", "Start", "0"},
        {"QIF-Export", "Ordner", "/prog/Export/"}, {"QIF-Export", "Programm", ""}, {"QIF-Export", "Start", "0"},
        {"TEXTV", "INTERN", "1"}, {"TEXTV", "PFAD", ""},
        {"Voreinstellungen", "NACHWEISPFAD", "/nachweise/"}, {"Voreinstellungen", "BackupTage", "3"},
    };
    for (const Schluessel& s : erwartet) {
        const QString sec = QString::fromLatin1(s.section);
        const QString key = QString::fromLatin1(s.key);
        EXPECT_TRUE(ini.valueExists(sec, key)) << s.section << " " << s.key;
        EXPECT_EQ(ini.readString(sec, key), QString::fromUtf8(s.wert)) << s.section << " " << s.key;
    }
    EXPECT_EQ(ini.keys(QStringLiteral("Voreinstellungen")).size(), 31); // nothing written beyond the list
}

TEST_F(VoreinstellungenTest, EveryValueRoundTripsAndReachesTheGlobalState)
{
    Voreinstellungen v;
    v.ZahlscheinQR = false;
    v.ZahlscheinOrange = false;
    v.ZahlscheinBetrag = false;
    v.ZahlscheinLOC = true;
    v.Lieferanten = true;
    v.LiefObj = true;
    v.Terminfenster = true;
    v.TermineOutlook = true;
    v.BuchAutoBel = false;
    v.MahnungAlt = true;
    v.BuchText = true;
    v.BuchDatum = true;
    v.KauszugNr = true;
    v.BSollText = QStringLiteral("Nutzungsentgelt");
    v.ESollText = QStringLiteral("Wohngeld");
    v.LastschKey = 0;
    v.ClearBuchMask = true;
    v.BuchWarnDatum = false;
    v.BackupTage = 14;
    v.BarEinAus = true;
    v.BelegSUEB = true;
    v.SuchMonateIndex = 7;
    v.Druckrand = -2.5;
    v.DruckrandLinks = 1.25;
    v.MAW = 3.5;
    v.Html = {QStringLiteral("/h/"), QStringLiteral("/usr/bin/firefox"), true};
    v.Csv = {QStringLiteral("/c/"), QStringLiteral("/usr/bin/localc"), true};
    v.Ascii = {QStringLiteral("/a/"), QString(), false};
    v.Qif = {QStringLiteral("/q/"), QStringLiteral("/opt/bank"), true};
    v.CsvTrennz = QStringLiteral(",");
    v.TextvIntern = false;
    v.TextvPfad = QStringLiteral("/usr/bin/lowriter");
    TVars vars;
    {
        IniFile ini(datei());
        v.speichern(ini, vars, QString());
    }
    Voreinstellungen gelesen;
    gelesen.laden(IniFile(datei()), QStringLiteral("/prog/"));
    EXPECT_EQ(felder(gelesen), felder(v));
    EXPECT_EQ(IniFile(datei()).readString(QStringLiteral("Voreinstellungen"), QStringLiteral("Druckrand")), QStringLiteral("-2,5"));

    gelesen.inGlobalenZustand(vars);
    EXPECT_EQ(vars.SuchMonate, 36);
    EXPECT_EQ(vars.BackupTage, 14);
    EXPECT_FALSE(vars.BuchWarnDatum);
    EXPECT_TRUE(vars.ClearBuchMask);
    EXPECT_FALSE(vars.TermineOutlook); // kept in DOMV.INI, read as off
    EXPECT_TRUE(vars.NurObjektLieferanten);
    EXPECT_FALSE(vars.TextvIntern);
}

TEST_F(VoreinstellungenTest, StoredValuesOutsideTheirChoicesFallBack)
{
    // SUCHMONATE 7 is "36"; values the choices do not have take the default.
    {
        IniFile ini(datei());
        ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("SUCHMONATE"), QStringLiteral("7"));
        ini.writeString(QStringLiteral("CSV-Export"), QStringLiteral("Trennz"), QStringLiteral("|"));
        ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("LASTSCHKEY"), QStringLiteral("5"));
        ini.writeString(QStringLiteral("MAWagnis"), QStringLiteral("MAW"), QStringLiteral("2,75"));
    }
    Voreinstellungen v;
    v.laden(IniFile(datei()), QString());
    EXPECT_EQ(v.SuchMonateIndex, 7);
    EXPECT_EQ(Voreinstellungen::suchMonateListe().value(v.SuchMonateIndex), QStringLiteral("36"));
    EXPECT_EQ(Voreinstellungen::suchMonate(v.SuchMonateIndex), 36);
    EXPECT_EQ(v.CsvTrennz, QStringLiteral(","));
    EXPECT_EQ(v.LastschKey, 1);
    EXPECT_DOUBLE_EQ(v.MAW, 2.75);

    IniFile(datei()).writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("SUCHMONATE"), QStringLiteral("8"));
    v.laden(IniFile(datei()), QString());
    EXPECT_EQ(v.SuchMonateIndex, 2);
    EXPECT_EQ(Voreinstellungen::suchMonate(v.SuchMonateIndex), 3);
}

TEST_F(VoreinstellungenTest, AFileThatCannotBeWrittenThrows)
{
    // A folder where the file should be: no user can write it.
    QDir().mkpath(datei());
    IniFile ini(datei());
    TVars vars;
    EXPECT_THROW(Voreinstellungen{}.speichern(ini, vars, QString()), std::runtime_error);
}

TEST(VoreinstellungenBearbeitenTest, OpensTheRegisteredDialogOnAPageOrSaysItIsMissing)
{
    test::MessageRecorder rec;
    CommandRegistry& r = CommandRegistry::instance();
    r.remove(QStringLiteral("Voreinstellungen2Click"));
    EXPECT_FALSE(VoreinstellungenBearbeiten(VoreinstellungenSeite::Kategorien));
    EXPECT_EQ(rec.texts(), QStringList{funktionNichtVerfuegbarText(QStringLiteral("Einstellungen"))});

    CommandCall erhalten;
    r.add(QStringLiteral("Voreinstellungen2Click"), [&](CommandCall& call) {
        erhalten = call;
        call.ergebnis = 1;
    });
    EXPECT_TRUE(VoreinstellungenBearbeiten(VoreinstellungenSeite::Buchhaltung, VoreinstellungenSeite::TabBuchungstexte));
    EXPECT_EQ(erhalten.modus, 4);
    EXPECT_EQ(erhalten.typ, 2);
    r.remove(QStringLiteral("Voreinstellungen2Click"));
}
