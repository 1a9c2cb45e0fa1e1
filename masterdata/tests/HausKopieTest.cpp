// Copying a house as a new user would: the command, the number, the house
// dialog; what the copy takes along and what it leaves; one unit of work.
#include "core/CommandRegistry.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/Einheiten.h"
#include "masterdata/HausKopie.h"
#include "masterdata/tests/AdressenFixture.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/TNumAusDlg.h"

#include <QComboBox>
#include <QPushButton>

namespace domv {
namespace {

using test::control;

TEST(HausKopieRegeln, TheCopysNameKeepsTheColumnsLength)
{
    EXPECT_EQ(HausKopie::kopieName(QStringLiteral("Lindenhof")), QStringLiteral("Kopie Lindenhof"));
    const QString lang = QStringLiteral("Wohnanlage am Lindenhof Süd"); // 27 characters
    ASSERT_EQ(lang.size(), 27);
    EXPECT_EQ(HausKopie::kopieName(lang), QStringLiteral("Kopie ") + lang.left(21));
}

class HausKopieTest : public test::Adressen {
protected:
    QList<int> aktualisiert;
    const QString name = QStringLiteral("Wohnanlage am Lindenhof Süd");

    void SetUp() override
    {
        Adressen::SetUp();
        StammdatenRegistrieren();
        WindowHooks::kontostaendeAktualisieren() = [this](Database&, int onr, QWidget*) { aktualisiert << onr; };
        haus(5, 2, 1, name);
        const int giro = bestandskonto(QStringLiteral("Giro5"));
        anhaengen(5, giro, 1200);
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=:B, LEVBANKNR2=:B, BKVON=:V, HKVON=:V, BKBIS=:E, HKBIS=:E, BELNR = 17 where ONR=5"),
                     {{QStringLiteral("B"), giro}, {QStringLiteral("V"), QDate(2024, 1, 1)}, {QStringLiteral("E"), QDate(2024, 12, 31)}});
        for (int enr : {1, 2})
            Einheiten::anlegen(db(), 5, enr);
        db().execute(QStringLiteral("update KONTEN set KBRUTTO = 80 where ONR = 5 and KNR in (60090, 100100)"));
        db().execute(QStringLiteral("insert into ANTBACK (BEZ, ONR, ID) select 'Stand 2023', ONR, ID from ANTEILE where ONR = 5"));
        db().execute(QStringLiteral("insert into WZAEHLBA (BEZ, ONR, KNR, ID) select 'Stand 2023', ONR, KNR, ID from WZAEHLER where ONR = 5"));
        db().execute(QStringLiteral("insert into RUECKBKT (NR, ONR, RUECKPOS, KNR, BEZ, ANFSTAND, ZUF, ENTN, ENDSTAND) "
                                    "select gen_id(RUECKBKT_NR_GEN, 1), 5, min(NR), 31000, 'Festgeld', 500, 20, 10, 510 from RUECKPOS where ONR = 5"));
        buchung(5, 100100);
        db().execute(QStringLiteral("insert into NACHWEIS (NR, OBJEKT, BETREFF) values (gen_id(NACHWEIS_NR_GEN, 1), 5, 'Plan')"));
        db().execute(QStringLiteral("insert into LIEGEN (NR, ONR, ENR, BEZEICHNUNG) values (gen_id(LIEGEN_ID_GEN, 1), 5, 0, 'Heizung')"));
        db().execute(QStringLiteral("insert into FOTOS (ID, ONR, BESCHR) values (gen_id(FOTOS_ID_GEN, 1), 5, 'Ansicht')"));
        const int versicherer = kontakt(QStringLiteral("Allgemeine"));
        db().execute(QStringLiteral("insert into VERSICHERUNG (ID, VERS_ONR, VERSBEZ, KONTAKT_NR, VERSBEITRAG) values (1, 5, 'Gebäude', :K, 100)"),
                     {{QStringLiteral("K"), versicherer}});
        db().execute(QStringLiteral("insert into VERWVERG (NR, ONR, BEZEICHNUNG, BERECHNUNG, SOLLSTELLEN, MWST_ART, MWST_SATZ, KNR, BANKNR, LIEFKNR) "
                                    "values (1, 5, 'Vergütung', 1, 0, 0, 0, 44000, :B, 70001)"),
                     {{QStringLiteral("B"), giro}});
        db().commitRetaining();
        Vars->AnzHaeuser = 1;
        Vars->AktONR = 5;
        Vars->AktHausText = QStringLiteral("005  ") + name;
    }
    void TearDown() override
    {
        WindowHooks::kontostaendeAktualisieren() = {};
        Adressen::TearDown();
    }
    // "Haus Kopieren", "Ja", number 006; speichern: the house dialog's button.
    void kopieren(const char* knopf)
    {
        test::beiDialog<TNumAusDlg>([knopf](TNumAusDlg& d) {
            auto* nummern = control<QComboBox>(d, QStringLiteral("NumCBox"));
            nummern->setCurrentIndex(nummern->findText(QStringLiteral("006"), Qt::MatchStartsWith));
            test::beiDialog<THStammDlg>([knopf](THStammDlg& h) {
                EXPECT_EQ(h.windowTitle(), QStringLiteral("Neues Haus 6"));
                control<QPushButton>(h, QString::fromLatin1(knopf))->click();
            });
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        });
        EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("Kopieren1Click"), QStringLiteral("Haus Kopieren")));
    }
    int zeilenVon6()
    {
        int n = 0;
        for (const char* t : {"OBJEKTE", "VORAUSZ", "KONTEN", "WOHNUNG", "BEWOHNER", "EIGENTUEMER", "ANTEILE", "WZAEHLER", "ANTBACK",
                              "WZAEHLBA", "RUECKPOS", "RUECKBKT", "OBJBANKEN", "BUSCHLU", "EUSCHLU", "FOTOS"})
            n += count(QStringLiteral("select count(*) from %1 where ONR = 6").arg(QString::fromLatin1(t)));
        return n;
    }
    int aktiveRegeln()
    {
        return count(QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_INACTIVE = 0 and RDB$TRIGGER_NAME in "
                                    "('OBJEKTE_AI', 'RUECKBKT_BI', 'WOHNUNG_BI', 'BEWOHNER_AI', 'EIGENTUEMER_AI')"));
    }
};

TEST_F(HausKopieTest, ASavedCopyTakesTheHouseWithNewIdsAndZeroBalances)
{
    kopieren("OKBtn");
    EXPECT_TRUE(said(QStringLiteral("Sind Sie sicher, daß Sie ein neues Haus mit den Daten des Hauses 005  ") + name));
    EXPECT_EQ(Vars->AktONR, 6);
    EXPECT_EQ(Vars->AnzHaeuser, 2);
    EXPECT_EQ(aktualisiert, QList<int>{6});
    EXPECT_EQ(value(QStringLiteral("select OBEZ from OBJEKTE where ONR = 6")).toString(), QStringLiteral("Kopie ") + name.left(21));
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR = 6")).toInt(), 0);
    // tenants and owners with new IDs; every share, meter and snapshot row points to a copied row
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEWOHNER where ONR = 6")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEWOHNER b join BEWOHNER a on a.ID = b.ID where b.ONR = 6 and a.ONR = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from EIGENTUEMER e join EIGENTUEMER a on a.ID = e.ID where e.ONR = 6 and a.ONR = 5")), 0);
    for (const char* t : {"ANTEILE", "WZAEHLER", "ANTBACK", "WZAEHLBA"}) {
        const QString tab = QString::fromLatin1(t);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where ONR = 6").arg(tab)), count(QStringLiteral("select count(*) from %1 where ONR = 5").arg(tab)))
            << t;
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 x where x.ONR = 6 and not exists (select 1 from BEWOHNER b where b.ONR = 6 and b.ID = x.ID) "
                                       "and not exists (select 1 from EIGENTUEMER e where e.ONR = 6 and e.ID = x.ID)")
                            .arg(tab)),
                  0)
            << t;
    }
    // the payment kinds' accounts come from the payment kinds; 60090 and 60190 are copied, at zero
    EXPECT_GT(count(QStringLiteral("select count(*) from VORAUSZ where ONR = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VORAUSZ where ONR = 6")), count(QStringLiteral("select count(*) from VORAUSZ where ONR = 5")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN where ONR = 6 and KNR in (60090, 60190)")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN where ONR = 6 and KNR = 60180")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN k where k.ONR = 6 and k.KKLASSE in (10, 11, 12, 15, 16, 17, 110, 120, 130, 140, 150, 160, 170) "
                                   "and not exists (select 1 from VORAUSZ v where v.ONR = 6 and v.KNR = k.KNR)")),
              0);
    EXPECT_EQ(value(QStringLiteral("select sum(abs(coalesce(KBRUTTO, 0))) from KONTEN where ONR = 6")).toDouble(), 0.0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN where ONR = 6 and KNR = 100100")), 1);
    // reserve accounts with 0 stocks, pointing to the copied position
    EXPECT_EQ(value(QStringLiteral("select ANFSTAND + ZUF + ENTN + ENDSTAND from RUECKBKT where ONR = 6")).toDouble(), 0.0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from RUECKBKT b join RUECKPOS p on p.NR = b.RUECKPOS where b.ONR = 6 and p.ONR = 6")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from OBJBANKEN where ONR = 6")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FOTOS where ONR = 6")), 1);
    // bookings, documents, equipment are not copied
    EXPECT_EQ(count(QStringLiteral("select count(*) from BUCHUNG where ONRSOLL = 6 or ONRHABEN = 6")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from NACHWEIS where OBJEKT = 6")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEGEN where ONR = 6")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERSICHERUNG where VERS_ONR = 6")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERWVERG where ONR = 6")), 0);
    // the source is untouched
    EXPECT_EQ(value(QStringLiteral("select KBRUTTO from KONTEN where ONR = 5 and KNR = 60090")).toDouble(), 80.0);
}

// The columns read for one copy are kept; a table changed since is read anew.
TEST_F(HausKopieTest, AColumnAddedSinceTheLastCopyIsCopiedToo)
{
    HausKopie::kopieren(db(), 5, 6);
    db().execute(QStringLiteral("alter table WOHNUNG add NACHTRAG varchar(10)"));
    db().commitRetaining();
    db().execute(QStringLiteral("update WOHNUNG set NACHTRAG = 'neu' where ONR = 5"));
    HausKopie::kopieren(db(), 5, 8);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WOHNUNG where ONR = 8 and NACHTRAG = 'neu'")), 2);
}

TEST_F(HausKopieTest, ACancelledDialogLeavesNoRowOfTheNewNumber)
{
    kopieren("CancelBtn");
    EXPECT_EQ(zeilenVon6(), 0);
    EXPECT_EQ(Vars->AktONR, 5);
    EXPECT_EQ(Vars->AnzHaeuser, 1);
}

TEST_F(HausKopieTest, AFailureInTheMiddleLeavesNoRowAndNoSchemaChange)
{
    db().execute(QStringLiteral("create exception TESTFEHLER 'Testfehler beim Kopieren'"));
    db().commitRetaining();
    db().execute(QStringLiteral("create trigger TEST_WZAEHLER_BI for WZAEHLER before insert as begin if (new.ONR = 6) then exception TESTFEHLER; end"));
    db().commitRetaining();
    const int vorher = aktiveRegeln();
    test::beiDialog<TNumAusDlg>([](TNumAusDlg& d) {
        auto* nummern = control<QComboBox>(d, QStringLiteral("NumCBox"));
        nummern->setCurrentIndex(nummern->findText(QStringLiteral("006"), Qt::MatchStartsWith));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    CommandRegistry::instance().run(QStringLiteral("Kopieren1Click"), QStringLiteral("Haus Kopieren"));
    EXPECT_TRUE(said(QStringLiteral("Testfehler beim Kopieren"))) << texts().join(u'|').toStdString();
    EXPECT_EQ(zeilenVon6(), 0);
    EXPECT_EQ(aktiveRegeln(), vorher);
    EXPECT_EQ(vorher, 5);
    // the rules work again for the next new house of this connection
    haus(7, 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from VORAUSZ where ONR = 7")), 0);
}

}
}
