// The rules of the settings dialog without its window: the checks of the save and
// the actions that change data at once.
#include "shell/tests/MitU1Modul.h"

#include "core/IniFile.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/DbError.h"
#include "shell/SettingsRules.h"

#include <QDir>
#include <QFile>

namespace domv::test {
namespace {
namespace R = SettingsRules;

QStringList acht(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << QString::fromUtf8(s);
    while (out.size() < 8)
        out << QStringLiteral("0,00");
    return out;
}

TEST(SettingsRules, VatRatesAreCheckedRateByRate)
{
    struct Fall {
        QStringList prozent;
        bool mwst19;
        int ungueltig;
        bool ohne19;
    };
    const Fall faelle[] = {
        {acht({}), false, 0, false},                               // eight rates of 0 %
        {acht({"19,00", "7,00", "100,01"}), false, 3, false},      // above 100 %
        {acht({"19,00", "7,00", "100"}), false, 0, false},         // 100 % is allowed
        {acht({"19", "-0,01"}), false, 2, false},                  // below 0 %
        {acht({"19", "7", "abc", "200"}), false, 3, false},        // the first bad rate counts
        {acht({"", "7"}), false, 0, false},                        // an empty rate is 0 %
        {acht({"19,00", "7,00"}), true, 0, false},                 // exactly one 19 %
        {acht({"19,00", "19"}), true, 0, true},                    // two of them
        {acht({"16,00", "7,00"}), true, 0, true},                  // none
        {acht({"19,00", "19"}), false, 0, false},                  // only checked when asked
    };
    for (const Fall& f : faelle) {
        const R::MwstPruefung p = R::mwstSaetzePruefen(f.prozent, f.mwst19);
        EXPECT_EQ(p.ungueltig, f.ungueltig) << f.prozent.join(u' ').toStdString();
        EXPECT_EQ(p.ohne19, f.ohne19) << f.prozent.join(u' ').toStdString();
    }
    const R::MwstPruefung p = R::mwstSaetzePruefen(acht({"19,00", "7", "100", "12,345"}), false);
    EXPECT_DOUBLE_EQ(p.saetze[1], 0.19);
    EXPECT_DOUBLE_EQ(p.saetze[3], 1.0);
    EXPECT_DOUBLE_EQ(p.saetze[4], 0.1235); // the column keeps four decimals
    EXPECT_EQ(R::mwstUngueltigText(3), QStringLiteral("Mwst. Satz 3 ungültig. Der gültige Bereich liegt zwischen 0 und 100%"));
    EXPECT_EQ(R::mwstText(0.19), QStringLiteral("19,00"));
    EXPECT_EQ(R::mwstText(1.0), QStringLiteral("100,00"));
}

TEST(SettingsRules, NumbersAsTypedAndStoredSwitches)
{
    double d = 0.0;
    EXPECT_TRUE(R::zahlLesen(QStringLiteral(" -2,5 "), d));
    EXPECT_DOUBLE_EQ(d, -2.5);
    EXPECT_TRUE(R::zahlLesen(QStringLiteral("1.5"), d));
    EXPECT_DOUBLE_EQ(d, 1.5);
    for (const char* schlecht : {"abc", "", "1,2,3", "1.000,5", "2mm"})
        EXPECT_FALSE(R::zahlLesen(QString::fromLatin1(schlecht), d)) << schlecht;
    int n = 0;
    EXPECT_TRUE(R::ganzzahlLesen(QStringLiteral("0"), n));
    EXPECT_FALSE(R::ganzzahlLesen(QStringLiteral("x"), n));
    EXPECT_FALSE(R::ganzzahlLesen(QStringLiteral("1,5"), n));

    // VERWTEL2: only "3" is SKR 03.
    EXPECT_EQ(R::datevKontenrahmen(QStringLiteral("3")), QStringLiteral("SKR 03"));
    for (const QVariant& v : {QVariant(QStringLiteral("4")), QVariant(QString()), QVariant(QStringLiteral("x")), QVariant()})
        EXPECT_EQ(R::datevKontenrahmen(v), QStringLiteral("SKR 04")) << v.toString().toStdString();
    EXPECT_EQ(R::abrNachkommastellen(2), 2);
    EXPECT_EQ(R::abrNachkommastellen(3), 3);
    EXPECT_EQ(R::abrNachkommastellen(QVariant()), 4);
    EXPECT_EQ(R::abrNachkommastellen(7), 4);

    EXPECT_EQ(R::landWechselFrage(QStringLiteral("Schweiz"), 3, QStringLiteral("EUR")),
              QStringLiteral("Die Umstellung auf \"Schweiz\" ändert:\r\r- Das Währungssymbol in sFr\r"
                             "- Alle Währungssymbole in den Berichten von EUR in sFr\r\rFortfahren?"));
    EXPECT_EQ(R::mwstHinweisText(QStringLiteral("Österreich")),
              QStringLiteral("Hinweis: Klicken Sie in der linken Baumansicht auf \"Mwst.-Sätze\" und überprüfen Sie die "
                             "Mwst.-Sätze für Österreich"));
}

TEST(SettingsRules, ShareFieldsOfTenantsAndOwners)
{
    QStringList felder;
    for (int i = 1; i <= 120; ++i)
        felder << QStringLiteral("%1;Feld%1;;Feld %1").arg(i);
    const QStringList bewohner = R::anteileZuordnen(felder, true,
                                                     {QStringLiteral("01 - Wohnfläche"), QStringLiteral("02 - Personen"),
                                                      QString(), QStringLiteral("04 - Einheiten"), QString()});
    EXPECT_EQ(bewohner[68], QStringLiteral("166;B-Anteil1;01 - Wohnfläche;Anteil1")); // line 69
    EXPECT_EQ(bewohner[70], QStringLiteral("168;B-Anteil3;Keine Zuordnung, Schalter Anteile drücken")); // line 71
    EXPECT_EQ(bewohner[72], QStringLiteral("170;B-Anteil5;Keine Zuordnung, Schalter Anteile drücken")); // line 73
    EXPECT_EQ(bewohner[67], felder[67]);
    EXPECT_EQ(bewohner[73], felder[73]);

    const QStringList eigentuemer = R::anteileZuordnen(felder, false, {QString(), QString(), QString(), QString(),
                                                                       QStringLiteral("55 - MEA")});
    EXPECT_EQ(eigentuemer[108], QStringLiteral("171;E-Anteil1;Keine Zuordnung, Schalter Anteile drücken")); // line 109
    EXPECT_EQ(eigentuemer[112], QStringLiteral("175;E-Anteil5;55 - MEA;Anteil5"));                          // line 113
    EXPECT_EQ(eigentuemer.mid(0, 108), felder.mid(0, 108));

    // Too short a list takes nothing.
    EXPECT_THROW(R::anteileZuordnen(felder.mid(0, 72), true, {}), std::runtime_error);
    EXPECT_NO_THROW(R::anteileZuordnen(felder.mid(0, 73), true, {}));
    EXPECT_THROW(R::anteileZuordnen(felder.mid(0, 112), false, {}), std::runtime_error);
}

class SettingsRulesDb : public MitU1Modul {
protected:
    void kontakt(int knr, const QString& name, const QString& branche, const QString& tel1 = {}, const QString& mobil = {})
    {
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, BRANCHE, TEL1, MOBIL) values (:K, :N, :B, :T, :M)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("N"), name}, {QStringLiteral("B"), branche},
                      {QStringLiteral("T"), tel1.isEmpty() ? QVariant() : QVariant(tel1)},
                      {QStringLiteral("M"), mobil.isEmpty() ? QVariant() : QVariant(mobil)}});
    }
    void kontenrahmen(const QString& tabelle, std::initializer_list<std::pair<int, const char*>> zeilen)
    {
        for (const auto& [knr, konto] : zeilen)
            db().execute(QStringLiteral("insert into ") + tabelle
                             + QStringLiteral(" (KNR, KONTO, ART, FINANZ, STEXP) values (:K, :T, 'A', 'J', 'U19')"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("T"), QString::fromUtf8(konto)}});
    }
    QList<int> datevKonten()
    {
        QList<int> out;
        Query q(db(), QStringLiteral("select KNR from DATEVS04 order by KNR"));
        q.exec();
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

TEST_F(SettingsRulesDb, ACategoryIsInUseByItsFirst30Characters)
{
    const QString lang = QStringLiteral("Garten- und Landschaftsbau GmbH"); // 31 characters
    ASSERT_EQ(lang.size(), 31);
    kontakt(70001, QStringLiteral("Grün"), lang.left(30));
    EXPECT_TRUE(R::kategorieVerwendet(db(), lang));
    EXPECT_TRUE(R::kategorieVerwendet(db(), lang.left(30)));
    EXPECT_FALSE(R::kategorieVerwendet(db(), QStringLiteral("Handwerker")));
}

TEST_F(SettingsRulesDb, DatevChartIsSwitchedInOneUnitOfWork)
{
    kontenrahmen(QStringLiteral("SKR03"), {{1000, "Kasse"}, {1200, "Bank"}, {4100, "Löhne"}});
    kontenrahmen(QStringLiteral("SKR04"), {{1600, "Kasse"}, {1800, "Bank"}});
    haus(1, QStringLiteral("Rosenhof"));
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, DATEVKNR, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 40000, 'Hauswart', 1600, 0, 0, 0)"));
    db().commitRetaining();
    EXPECT_EQ(R::datevZuordnungen(db()), 1);

    QStringList fortschritt;
    R::datevKontenrahmenWechseln(db(), DM_2->DatevIBDataSet, true, false, [&](const QString& t) { fortschritt << t; });
    EXPECT_EQ(datevKonten(), (QList<int>{1000, 1200, 4100}));
    EXPECT_EQ(fortschritt.first(), QStringLiteral("Importiere: 1000 Kasse"));
    EXPECT_EQ(db().scalar(QStringLiteral("select FINANZ from DATEVS04 where KNR=4100")).toString(), QStringLiteral("J"));
    EXPECT_EQ(R::datevZuordnungen(db()), 1); // assignments kept unless asked

    // A failure half-way leaves the former chart and the assignments.
    int zeilen = 0;
    DM_2->DatevIBDataSet.beforePost = [&](Dataset&) {
        if (++zeilen == 2)
            throw DbError(QStringLiteral("Schreibfehler"));
    };
    EXPECT_THROW(R::datevKontenrahmenWechseln(db(), DM_2->DatevIBDataSet, false, true), DbError);
    DM_2->DatevIBDataSet.beforePost = {};
    EXPECT_EQ(datevKonten(), (QList<int>{1000, 1200, 4100}));
    EXPECT_EQ(R::datevZuordnungen(db()), 1);

    R::datevKontenrahmenWechseln(db(), DM_2->DatevIBDataSet, false, true);
    db().rollbackRetaining(); // committed by the routine
    EXPECT_EQ(datevKonten(), (QList<int>{1600, 1800}));
    EXPECT_EQ(R::datevZuordnungen(db()), 0);
}

TEST_F(SettingsRulesDb, PhoneIndexIsRebuiltAndMissedCallsReplaced)
{
    haus(1, QStringLiteral("Rosenhof"));
    wohnung(1, 1, QStringLiteral("EG links"), QStringLiteral("Huber"), QStringLiteral("Maier"));
    wohnung(1, 2, QStringLiteral("EG rechts"), QStringLiteral("Stein"));
    db().execute(QStringLiteral("update BEWOHNER set ID=11, BTEL='+49 (89) 123-45', BHANDY='0171 99 88' where ENR=1"));
    db().execute(QStringLiteral("update BEWOHNER set ID=12 where ENR=2")); // no phone: not listed
    db().execute(QStringLiteral("update EIGADR set ETEL2='089/777' where EIGNR=1001"));
    kontakt(70001, QStringLiteral("Elektro Blitz"), QString(), QStringLiteral("kein Anschluss"), QStringLiteral("0049 170 1"));

    for (int lauf = 0; lauf < 2; ++lauf) {
        EXPECT_EQ(R::telefonIndexAufbauen(db()), 3);
        db().rollbackRetaining(); // committed by the routine
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TAPITEL")).toInt(), 3);
    }
    Query q(db(), QStringLiteral("select BID, EID, LIEFID, TEL1, TEL2, TEL3 from TAPITEL order by TID"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 11);
    EXPECT_EQ(q.value(3).toLongLong(), 498912345LL); // "+49 (89) 123-45": 00 49 89 12345
    EXPECT_EQ(q.value(4).toLongLong(), 0);
    EXPECT_EQ(q.value(5).toLongLong(), 1719988LL);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 1001);
    EXPECT_EQ(q.value(4).toLongLong(), 89777LL);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toInt(), 70001);
    EXPECT_EQ(q.value(3).toLongLong(), 0); // no digits
    EXPECT_EQ(q.value(5).toLongLong(), 491701LL);

    R::telefonIndexLeeren(db());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TAPITEL")).toInt(), 0);

    IniFile ini(TVars::DomvIniFileName());
    ini.writeString(QStringLiteral("TAPITEL1"), QStringLiteral("TELNR"), QStringLiteral("08912345"));
    ini.writeString(QStringLiteral("TAPITEL1"), QStringLiteral("NAME"), QStringLiteral("Huber"));
    ini.writeString(QStringLiteral("TAPITEL1"), QStringLiteral("DATUM"), QStringLiteral("03.02.2011 14:05:09"));
    ini.writeString(QStringLiteral("TAPITEL1"), QStringLiteral("KATEGORIE"), QStringLiteral("Bewohner"));
    Dataset& mem = U1_DM->TAPILetzt20MemData;
    R::verpassteAnrufeLaden(mem, ini);
    R::verpassteAnrufeLaden(mem, ini);
    ASSERT_EQ(mem.recordCount(), 20);
    EXPECT_EQ(mem.value(0, QStringLiteral("TELNR")).toString(), QStringLiteral("08912345"));
    EXPECT_EQ(mem.value(0, QStringLiteral("NAME")).toString(), QStringLiteral("Huber"));
    EXPECT_EQ(mem.value(0, QStringLiteral("DATZEIT")).toDateTime(), QDateTime(QDate(2011, 2, 3), QTime(14, 5, 9)));
    EXPECT_EQ(mem.value(0, QStringLiteral("KATEGORIE")).toString(), QStringLiteral("Bewohner"));
    EXPECT_EQ(mem.value(19, QStringLiteral("TELNR")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(mem.value(19, QStringLiteral("NAME")).toString().isEmpty());
    EXPECT_EQ(mem.value(19, QStringLiteral("DATZEIT")).toDateTime(), QDateTime(QDate(2008, 1, 1), QTime(0, 0)));
    EXPECT_EQ(mem.value(19, QStringLiteral("KATEGORIE")).toString(), QStringLiteral("Unbekannt"));
    QFile::remove(TVars::DomvIniFileName());
}

TEST_F(SettingsRulesDb, MergeFieldListFromTheProgramFolderAndThePortalFlag)
{
    QTemporaryDir programm;
    const QString ordner = programm.path() + u'/';
    EXPECT_FALSE(R::feldzuordnungVorhanden(ordner));
    EXPECT_FALSE(R::feldzuordnungAktualisieren(db(), ordner));
    QFile f(ordner + QStringLiteral("hefelder_.lst"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1;Anrede;;Anrede\r\n2;Gr\xfc\xdf" "e;;Gr\xfc\xdf" "e\r\n"); // WIN1252
    f.close();
    EXPECT_TRUE(R::feldzuordnungVorhanden(ordner));
    EXPECT_TRUE(R::feldzuordnungAktualisieren(db(), ordner));
    EXPECT_FALSE(f.exists());
    db().rollbackRetaining(); // committed by the routine
    QStringList felder;
    Vars->LoadStatusMemo(felder, QStringLiteral("HEFELDER"), db());
    EXPECT_EQ(felder, (QStringList{QStringLiteral("1;Anrede;;Anrede"), QStringLiteral("2;Grüße;;Grüße")}));

    db().execute(QStringLiteral("update STATUS set PORTALGESTARTET=1"));
    R::portalKennungZuruecksetzen(db());
    db().rollbackRetaining();
    EXPECT_EQ(db().scalar(QStringLiteral("select PORTALGESTARTET from STATUS")).toInt(), 0);
}

}
}
