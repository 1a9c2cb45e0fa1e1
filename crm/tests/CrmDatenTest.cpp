#include "core/MailKennwort.h"
#include "crm/tests/CrmFixture.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

using Crm = test::CrmFixture;

// ---- Property context ---------------------------------------------------------------

TEST_F(Crm, PropertyContextByKindOfHouse)
{
    const int landlord = eigentuemer(QStringLiteral("Vermieter"), QStringLiteral("Karl"));
    const int mueller = eigentuemer(QStringLiteral("Müller"), QStringLiteral("Hans"));
    haus(5, 0, 1, QStringLiteral("Miethaus"), QStringLiteral("Ringstr. 5"));
    db().execute(QStringLiteral("update OBJEKTE set EIGNR = :E where ONR = 5"), {{QStringLiteral("E"), landlord}});
    einheit(5, 1, QStringLiteral("EG links"), QStringLiteral("Klein"), mueller);
    haus(6, 1, 1, QStringLiteral("WEG"), QStringLiteral("Bergweg 6"));
    einheit(6, 1, QStringLiteral("OG"), QStringLiteral("Gross"), mueller);
    haus(7, 2, 1, QStringLiteral("Beides"), QStringLiteral("Hauptstr. 1"));
    einheit(7, 1, QStringLiteral("EG"), QStringLiteral("Schmidt"), mueller);

    TOBEInfo info;
    // house 0: nothing
    EXPECT_EQ(crm->LoadOBEInfo(0, -1, info, -1, 0, 0), QString());
    EXPECT_TRUE(info.ObjektText.isEmpty());
    EXPECT_TRUE(info.BewName.isEmpty());
    EXPECT_TRUE(info.EigName.isEmpty());

    // rented: the owner is the landlord even with an owner account
    EXPECT_EQ(crm->LoadOBEInfo(5, 1, info, -1, 200100, 100100), QStringLiteral("005 Ringstr. 5, Vermieter/Klein"));
    EXPECT_EQ(info.EigName, QStringLiteral("Vermieter Karl"));
    EXPECT_EQ(info.EigNr, landlord);
    EXPECT_EQ(info.BewName, QStringLiteral("Klein Eva"));
    EXPECT_TRUE(info.IstBewohner);
    EXPECT_EQ(info.ObjektText, QStringLiteral("Miethaus, Ringstr. 5"));
    EXPECT_EQ(info.WohnungText, QStringLiteral("001 EG links"));

    // owners' association: no tenant
    EXPECT_EQ(crm->LoadOBEInfo(6, 1, info, -1, 200100, 100100), QStringLiteral("006 Bergweg 6, Müller"));
    EXPECT_TRUE(info.BewName.isEmpty());
    EXPECT_FALSE(info.IstBewohner);
    EXPECT_EQ(info.EigNr, mueller);

    // both kinds: owner and tenant
    EXPECT_EQ(crm->LoadOBEInfo(7, 1, info, -1, 200100, 100100), QStringLiteral("007 Hauptstr. 1, Müller/Schmidt"));
    EXPECT_EQ(Tcrm_DM::OBEInfoText(info),
              QStringLiteral("Beides, Hauptstr. 1\rWhg. 001 EG\rBew.: Schmidt Eva\rEig.  : Müller Hans"));

    // through a case: its house, unit and persons, its subject first
    const int fall = vorgang(7, QStringLiteral("Heizung"));
    db().execute(QStringLiteral("update VORGANG set ENR = 1, BKNR = 100100, EKNR = 200100 where ID = :I"), {{QStringLiteral("I"), fall}});
    EXPECT_EQ(crm->LoadOBEInfo(0, -1, info, fall, 0, 0), QStringLiteral("007 Hauptstr. 1, Müller/Schmidt"));
    EXPECT_EQ(info.Betreff, QStringLiteral("Heizung"));
    EXPECT_EQ(info.ObjektText, QStringLiteral("007 Beides, Hauptstr. 1"));
    EXPECT_EQ(Tcrm_DM::OBEInfoText(info),
              QStringLiteral("Heizung\r007 Beides, Hauptstr. 1, Whg. 001 EG\rBew.: Schmidt Eva\rEig.  : Müller Hans"));

    // the editor's choices show the owner in a house of both kinds; the switch shows
    const Tcrm_DM::KontaktAuswahl k = Tcrm_DM::FillKontaktCombos(info);
    EXPECT_TRUE(k.umschaltenSichtbar);
    EXPECT_EQ(k.umschaltenText, QStringLiteral("Eig."));
    EXPECT_EQ(k.telefone, QStringList{QStringLiteral("Kein Tel.")});
    EXPECT_FALSE(k.telefonSichtbar);
    TOBEInfo bew = info;
    bew.IstBewohner = true;
    const Tcrm_DM::KontaktAuswahl kb = Tcrm_DM::FillKontaktCombos(bew);
    EXPECT_EQ(kb.telefone, QStringList{QStringLiteral("0711 1")});
    EXPECT_EQ(kb.emails, QStringList{QStringLiteral("m@example.org")});
    EXPECT_TRUE(kb.mailSichtbar);
    EXPECT_EQ(kb.umschaltenText, QStringLiteral("Bew."));
}

// ---- Staff and companies --------------------------------------------------------------

TEST_F(Crm, StaffTextPutsIchFirstAndSkipsVanishedIds)
{
    const int berger = staff(QStringLiteral("Berger"), {1});
    listen();
    EXPECT_EQ(crmVars().MitarbeiterNamen.first(), QStringLiteral("Ich"));
    EXPECT_EQ(crmVars().MitarbeiterIDs.first(), QString::number(ich));
    EXPECT_TRUE(crmVars().MitarbeiterNamen.contains(QStringLiteral("Berger V")));
    EXPECT_EQ(crmVars().MitarbeiterTerminAuswahl.size(), crmVars().MitarbeiterIDs.size());
    EXPECT_EQ(crmVars().CRMFilterMitarbeiterID, ich);

    EXPECT_EQ(crm->MitarbeiterText(QVariantList{berger, ich}), QStringLiteral("Ich, Berger V"));
    EXPECT_EQ(crm->MitarbeiterText(QVariantList{ich}), QStringLiteral("Ich"));
    EXPECT_EQ(crm->MitarbeiterText(QVariantList{berger, 9999, QVariant()}), QStringLiteral("Berger V"));
    EXPECT_EQ(crm->MitarbeiterText(QVariantList{9999}), QString());
}

TEST_F(Crm, StaffChecksStoreTheFirstTwelveTickedInListOrder)
{
    for (int i = 0; i < 13; ++i)
        staff(QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')), {1});
    listen();
    const QStringList ids = crmVars().MitarbeiterIDs;
    ASSERT_GE(ids.size(), 14);
    haus(1);
    Dataset& ds = crm->VorgangIBDataSet;
    ds.setSelectSql(QStringLiteral("select * from VORGANG where ID = :ID"));
    ds.setParam(QStringLiteral("ID"), vorgang(1));
    ds.open();
    ds.edit();
    ds.setValue(QStringLiteral("IDM12"), ids[0].toInt());
    QList<bool> ticks(ids.size(), false);
    for (int i = 0; i < 14; ++i)
        ticks[i] = true;
    crmVars().StoreMitarbeiterChecks(ticks, ds);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(ds.value(QStringLiteral("IDM%1").arg(n)).toString(), ids[n - 1]) << n;
    ds.post();
    const QList<bool> geladen = crmVars().LoadMitarbeiterChecks(ds);
    ASSERT_EQ(geladen.size(), ids.size());
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(geladen[i], i < 12) << i;

    // two ticked: the other slots are cleared
    ds.edit();
    QList<bool> zwei(ids.size(), false);
    zwei[3] = zwei[1] = true;
    crmVars().StoreMitarbeiterChecks(zwei, ds);
    EXPECT_EQ(ds.value(QStringLiteral("IDM1")).toString(), ids[1]);
    EXPECT_EQ(ds.value(QStringLiteral("IDM2")).toString(), ids[3]);
    EXPECT_TRUE(ds.isNull(QStringLiteral("IDM3")));
    EXPECT_TRUE(ds.isNull(QStringLiteral("IDM12")));
    ds.cancel();
}

TEST_F(Crm, ASixthCompanyIsRefusedAndALinkedOneIgnored)
{
    haus(1);
    QList<int> firmen;
    for (int i = 0; i < 6; ++i)
        firmen << kontakt(QStringLiteral("Firma %1").arg(i));
    const int fall = vorgang(1);
    Dataset& ds = crm->VorgangIBDataSet;
    ds.setSelectSql(QStringLiteral("select * from VORGANG where ID = :ID"));
    ds.setParam(QStringLiteral("ID"), fall);
    ds.open();
    ds.edit();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(crm->AddFirma(ds, firmen[i]));
    EXPECT_FALSE(crm->AddFirma(ds, firmen[2]));
    EXPECT_TRUE(messages->messages.empty());
    EXPECT_FALSE(crm->AddFirma(ds, firmen[5]));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Es können max. 5 Firmen zugeordnet werden.")});
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(ds.value(QStringLiteral("IDF%1").arg(n)).toInt(), firmen[n - 1]);
    ds.post();

    crm->LoadBeteiligteFirmen(ds, firmen[3]);
    EXPECT_EQ(crm->IBQueryBeteiligteFirmen.recordCount(), 5);
    EXPECT_EQ(crm->IBQueryBeteiligteFirmen.value(QStringLiteral("KNR")).toInt(), firmen[3]);
    ds.edit();
    crm->RemoveFirma(ds);
    EXPECT_TRUE(ds.isNull(QStringLiteral("IDF4")));
    EXPECT_EQ(ds.value(QStringLiteral("IDF5")).toInt(), firmen[4]);
    ds.post();
    listen();
    EXPECT_EQ(crm->FirmenText(ds), QStringLiteral("Firma 0, Firma 1, Firma 2, Firma 4"));
}

// ---- Defaults ----------------------------------------------------------------------------

TEST_F(Crm, DefaultsOnAnEmptyDatabase)
{
    db().execute(QStringLiteral("delete from KATEGORIE_CRM"));
    db().execute(QStringLiteral("delete from VORGANG"));
    db().execute(QStringLiteral("delete from OBJEKTE where ONR = 0"));
    crm->EnsureDefaults();
    EXPECT_EQ(count(QStringLiteral("select count(*) from KATEGORIE_CRM")), 26);
    const std::pair<int, const char*> namen[] = {{0, "Keine"}, {1, "Reparatur"}, {2, "Wartung"}, {3, "Privat"}, {4, ""}, {25, ""}};
    for (const auto& [id, name] : namen)
        EXPECT_EQ(value(QStringLiteral("select coalesce(BEZEICHNUNG, '') from KATEGORIE_CRM where ID = :I"), {{QStringLiteral("I"), id}})
                      .toString(),
                  QString::fromUtf8(name))
            << id;
    EXPECT_EQ(count(QStringLiteral("select count(*) from VORGANG where ID = -1 and ONR = 0 and BETREFF = ''")), 1);
    EXPECT_EQ(value(QStringLiteral("select STARTDATUM from VORGANG where ID = -1")).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(count(QStringLiteral("select count(*) from OBJEKTE where ONR = 0")), 1);

    // a second run adds nothing
    crm->EnsureDefaults();
    EXPECT_EQ(count(QStringLiteral("select count(*) from KATEGORIE_CRM")), 26);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VORGANG where ID = -1")), 1);
}

TEST_F(Crm, DefaultsWithCategoriesPresentAddOnlyCategoryZeroAndTheCase)
{
    db().execute(QStringLiteral("delete from KATEGORIE_CRM"));
    db().execute(QStringLiteral("delete from VORGANG"));
    db().execute(QStringLiteral("insert into KATEGORIE_CRM (ID, BEZEICHNUNG) values (1, 'Eigene')"));
    db().execute(QStringLiteral("insert into KATEGORIE_CRM (ID, BEZEICHNUNG) values (2, 'Zweite')"));
    crm->EnsureDefaults();
    EXPECT_EQ(count(QStringLiteral("select count(*) from KATEGORIE_CRM")), 3);
    EXPECT_EQ(value(QStringLiteral("select BEZEICHNUNG from KATEGORIE_CRM where ID = 0")).toString(), QStringLiteral("Keine"));
    EXPECT_EQ(value(QStringLiteral("select BEZEICHNUNG from KATEGORIE_CRM where ID = 1")).toString(), QStringLiteral("Eigene"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from VORGANG where ID = -1")), 1);
}

// ---- Deleting ----------------------------------------------------------------------------

TEST_F(Crm, DeletingACaseTakesItsItemsAndACategoryIsUnlinked)
{
    crm->EnsureDefaults();
    haus(1);
    const int fall = vorgang(1);
    const int anderer = vorgang(1);
    const QDateTime t(QDate(2026, 5, 1), QTime(9, 0));
    const SqlParams p = {{QStringLiteral("V"), fall}};
    for (int v : {fall, anderer}) {
        const SqlParams q = {{QStringLiteral("V"), v}, {QStringLiteral("T"), t}};
        db().execute(QStringLiteral("insert into AUFGABE (ID, VORGANG_ID, ONR, KATEGORIE_ID, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM) "
                                    "values (gen_id(AUFGABE_ID_GEN, 1), :V, 1, 2, 0, 0, 'A', :T, :T)"),
                     q);
        db().execute(QStringLiteral("insert into ANRUF (ID, VORGANG_ID, ONR, KATEGORIE_ID, STATUS, BETREFF, DATUM) "
                                    "values (gen_id(ANRUF_ID_GEN, 1), :V, 1, 2, 0, 'C', :T)"),
                     q);
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, VORGANG_ID, ONR, KATEGORIE_ID, STATUS, BETREFF, BEGINNT_AM, ENDET_AM) "
                                    "values (gen_id(TERMINE_CRM_ID_GEN, 1), :V, 1, 2, 0, 'T', :T, :T)"),
                     q);
    }
    db().execute(QStringLiteral("update VORGANG set KATEGORIE_ID = 2 where ID = :V"), p);

    db().execute(QStringLiteral("delete from VORGANG where ID = :V"), p);
    for (const char* t : {"AUFGABE", "ANRUF", "TERMINE_CRM"}) {
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where VORGANG_ID = :V").arg(QString::fromLatin1(t)), p), 0) << t;
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where VORGANG_ID = :V").arg(QString::fromLatin1(t)),
                        {{QStringLiteral("V"), anderer}}),
                  1)
            << t;
    }

    db().execute(QStringLiteral("update VORGANG set KATEGORIE_ID = 2 where ID = :V"), {{QStringLiteral("V"), anderer}});
    db().execute(QStringLiteral("delete from KATEGORIE_CRM where ID = 2"));
    for (const char* t : {"VORGANG", "AUFGABE", "ANRUF"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where KATEGORIE_ID is not null and ID <> -1").arg(QString::fromLatin1(t))), 0) << t;
    EXPECT_EQ(count(QStringLiteral("select count(*) from TERMINE_CRM where KATEGORIE_ID = 2")), 1);
}

// ---- Records ----------------------------------------------------------------------------

TEST_F(Crm, RecordExistsAsksOnlyTheCrmTables)
{
    haus(1);
    const int fall = vorgang(1);
    EXPECT_TRUE(crm->RecordExists(fall, QStringLiteral("VORGANG"), false, QStringLiteral("ID")));
    EXPECT_TRUE(messages->messages.empty());
    EXPECT_FALSE(crm->RecordExists(fall + 1, QStringLiteral("vorgang"), true, QStringLiteral("id")));
    EXPECT_TRUE(messages->messages.empty());
    EXPECT_FALSE(crm->RecordExists(fall + 1, QStringLiteral("VORGANG"), false, QStringLiteral("ID")));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Datensatz wurde bereits gelöscht.")});
    // names outside the fixed list are refused before any statement is built
    EXPECT_THROW(crm->RecordExists(1, QStringLiteral("VORGANG where 1=1 --"), true, QStringLiteral("ID")), std::invalid_argument);
    EXPECT_THROW(crm->RecordExists(1, QStringLiteral("VORGANG"), true, QStringLiteral("ONR")), std::invalid_argument);
    EXPECT_THROW(crm->RecordExists(1, QStringLiteral("BUCHUNG"), true, QStringLiteral("BNR")), std::invalid_argument);
}

}
}

namespace domv {
namespace {

TEST_F(Crm, TheAccountsOfTheStaffMemberAreHeldWithOpenedPasswords)
{
    const int andere = staff(QStringLiteral("Andere"), {1});
    const auto konto = [this](int id, int ma, const QString& mail, const QString& pass) {
        db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, PASS, HOST) values (:I, :M, :E, :P, 'pop.example.org')"),
                     {{QStringLiteral("I"), id}, {QStringLiteral("M"), ma}, {QStringLiteral("E"), mail}, {QStringLiteral("P"), pass}});
    };
    konto(901, ich, QStringLiteral("ich@example.org"), MailKennwort::schuetzen(QStringLiteral("geheim")));
    konto(902, ich, QStringLiteral("zwei@example.org"), QStringLiteral("alt")); // plain, as an earlier version stored it
    konto(903, andere, QStringLiteral("andere@example.org"), QStringLiteral("x"));
    EXPECT_NE(value(QStringLiteral("select PASS from EMAIL_KONTEN where ID = 901")).toString(), QStringLiteral("geheim"));

    EXPECT_EQ(crm->LoadEmailKonten(ich), 2);
    Dataset& k = crm->dxMemDataEmailKonten;
    EXPECT_EQ(k.value(QStringLiteral("EMAIL")).toString(), QStringLiteral("ich@example.org"));
    // Kept protected in memory; opened only to connect.
    EXPECT_TRUE(MailKennwort::istGeschuetzt(k.value(QStringLiteral("PASS")).toString()));
    EXPECT_EQ(MailKennwort::lesen(k.value(QStringLiteral("PASS")).toString()), QStringLiteral("geheim"));
    EXPECT_EQ(k.value(QStringLiteral("PORT")).toInt(), 110);
    k.next();
    EXPECT_EQ(k.value(QStringLiteral("PASS")).toString(), QStringLiteral("alt"));
    EXPECT_EQ(crm->LoadEmailKonten(9999), 0);
    EXPECT_TRUE(k.isEmpty());
}

}
}

namespace domv {
namespace {

TEST_F(Crm, CategoriesOfTheListsByNameAndId)
{
    crm->EnsureDefaults();
    db().execute(QStringLiteral("update KATEGORIE_CRM set BEZEICHNUNG = 'Begehung' where ID = 5"));
    listen();
    QStringList namen;
    for (const CrmVars::Kategorie& k : crmVars().CRMKategorien)
        namen << QStringLiteral("%1:%2:%3").arg(k.ID).arg(k.BEZEICHNUNG).arg(k.LabelIndex);
    EXPECT_EQ(namen, (QStringList{QStringLiteral("0:Keine:0"), QStringLiteral("1:Reparatur:1"), QStringLiteral("2:Wartung:2"),
                                  QStringLiteral("3:Privat:3"), QStringLiteral("5:Begehung:5")}));
    EXPECT_EQ(crmVars().KategorieBezeichnung(2), QStringLiteral("Wartung"));
    EXPECT_EQ(crmVars().KategorieBezeichnung(4), QString());
    EXPECT_EQ(crmVars().KategorieID(QStringLiteral("Privat")), 3);
    EXPECT_EQ(crmVars().KategorieID(QStringLiteral("privat")), 0);
}

TEST_F(Crm, CompaniesOfAnItemWithTheirPhoneAndMail)
{
    haus(1);
    const int dach = kontakt(QStringLiteral("Dach"));
    const int heiz = kontakt(QStringLiteral("Heizung"));
    db().execute(QStringLiteral("update LIEFERAN set TEL1 = '0711 1', MOBIL = '0170 2', EMAIL = 'dach@example.org' where KNR = :K"),
                 {{QStringLiteral("K"), dach}});
    const int fall = vorgang(1);
    db().execute(QStringLiteral("update VORGANG set IDF1 = :A, IDF3 = :B where ID = :I"),
                 {{QStringLiteral("A"), heiz}, {QStringLiteral("B"), dach}, {QStringLiteral("I"), fall}});
    Dataset& ds = crm->VorgangIBDataSet;
    ds.setSelectSql(QStringLiteral("select * from VORGANG where ID = :ID"));
    ds.setParam(QStringLiteral("ID"), fall);
    ds.open();
    crm->LoadBeteiligteFirmen(ds, -1);
    Dataset& f = crm->IBQueryBeteiligteFirmen;
    ASSERT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.value(QStringLiteral("NAME")).toString(), QStringLiteral("Dach")); // by name
    EXPECT_EQ(f.text(QStringLiteral("TEL1")), QStringLiteral("p: 0711 1 m: 0170 2"));
    Tcrm_DM::FirmaKontakt k = Tcrm_DM::GetFirmaEMail(f);
    EXPECT_TRUE(k.firmaVorhanden);
    EXPECT_EQ(k.telefone, (QStringList{QStringLiteral("0711 1"), QStringLiteral("0170 2")}));
    EXPECT_EQ(k.emails, QStringList{QStringLiteral("dach@example.org")});
    f.next();
    k = Tcrm_DM::GetFirmaEMail(f);
    EXPECT_TRUE(k.telefone.isEmpty());
    EXPECT_TRUE(k.emails.isEmpty());

    // no company: empty choices, the company buttons off
    db().execute(QStringLiteral("update VORGANG set IDF1 = null, IDF3 = null where ID = :I"), {{QStringLiteral("I"), fall}});
    ds.refresh();
    crm->LoadBeteiligteFirmen(ds, -1);
    EXPECT_TRUE(f.isEmpty());
    EXPECT_FALSE(Tcrm_DM::GetFirmaEMail(f).firmaVorhanden);
}

TEST_F(Crm, RemindersAndKnownAddressesAreFound)
{
    crm->EnsureDefaults();
    haus(1);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Klein"));
    const int eig = eigentuemer(QStringLiteral("Müller"));
    db().execute(QStringLiteral("update EIGADR set EEMAIL = 'mueller@example.org' where EIGNR = :E"), {{QStringLiteral("E"), eig}});
    const int firma = kontakt(QStringLiteral("Dach"));
    db().execute(QStringLiteral("update LIEFERAN set EMAIL = 'dach@example.org' where KNR = :K"), {{QStringLiteral("K"), firma}});

    Dataset& m = crm->IBQueryEMailZuordnen;
    m.open();
    ASSERT_TRUE(m.locate(QStringLiteral("EMAIL"), QStringLiteral("m@example.org")));
    EXPECT_EQ(m.value(QStringLiteral("TYP")).toInt(), 1);
    EXPECT_EQ(m.value(QStringLiteral("KNR")).toInt(), 100100);
    ASSERT_TRUE(m.locate(QStringLiteral("EMAIL"), QStringLiteral("dach@example.org")));
    EXPECT_EQ(m.value(QStringLiteral("TYP")).toInt(), 3);
    EXPECT_EQ(m.value(QStringLiteral("ID")).toInt(), firma);
    ASSERT_TRUE(m.locate(QStringLiteral("EMAIL"), QStringLiteral("mueller@example.org")));
    EXPECT_EQ(m.value(QStringLiteral("TYP")).toInt(), 4);
    EXPECT_EQ(m.value(QStringLiteral("ID")).toInt(), eig);

    const QDateTime jetzt(QDate(2026, 5, 10), QTime(12, 0));
    const QDateTime frueher = jetzt.addSecs(-3600);
    const auto aufgabe = [&](int id, const QDateTime& erinnerung, int status, int vorlage, const QVariant& idm2) {
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, ERINNERUNG, "
                                    "ISVORLAGE, IDM1, IDM2) values (:ID, 1, :S, 0, 'A', :T, :T, :E, :V, 9999, :M)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("S"), status}, {QStringLiteral("T"), jetzt}, {QStringLiteral("E"), erinnerung},
                      {QStringLiteral("V"), vorlage}, {QStringLiteral("M"), idm2}});
    };
    aufgabe(1, frueher, 0, 0, ich);
    aufgabe(2, jetzt.addSecs(60), 0, 0, ich); // not yet
    aufgabe(3, frueher, 4, 0, ich);           // done
    aufgabe(4, frueher, 0, 1, ich);           // a template still reminds
    aufgabe(5, frueher, 0, 0, QVariant());    // someone else's
    db().execute(QStringLiteral("update VORGANG set ERINNERUNG = :E, IDM1 = :M where ID = -1"),
                 {{QStringLiteral("E"), frueher}, {QStringLiteral("M"), ich}});
    Dataset& e = crm->IBQueryErinnerung;
    e.setParam(QStringLiteral("TD"), jetzt);
    e.setParam(QStringLiteral("IDM"), ich);
    e.open();
    QList<int> ids;
    for (int r = 0; r < e.recordCount(); ++r)
        ids << e.value(r, QStringLiteral("ID")).toInt() * 100 + e.value(r, QStringLiteral("TYP")).toInt();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{101, 401}));
}

TEST(CrmFilter, TheRememberedEntryOrTheFirst)
{
    EXPECT_EQ(Tcrm_DM::FilterAuswahlIndex({-1, 5, 7}, 7), 2);
    EXPECT_EQ(Tcrm_DM::FilterAuswahlIndex({-1, 5, 7}, 8), 0);
    EXPECT_EQ(Tcrm_DM::FilterAuswahlIndex({}, 8), -1);
}

}
}

namespace domv {
namespace {

TEST_F(Crm, CompanyFilterKeepsAlleFirstAndEachNameOnce)
{
    CrmVars& v = crmVars();
    ASSERT_EQ(v.FirmenFilter.size(), 1);
    EXPECT_EQ(v.FirmenFilter[0].name, QStringLiteral("[alle]"));
    EXPECT_EQ(v.FirmaFilterHinzufuegen(QStringLiteral("Dach"), 70001), 1);
    EXPECT_EQ(v.FirmaFilterHinzufuegen(QStringLiteral("Heizung"), 70002), 2);
    EXPECT_EQ(v.FirmaFilterHinzufuegen(QStringLiteral("Dach"), 70001), 1); // selected, not added again
    EXPECT_EQ(v.FirmenFilter.size(), 3);

    EXPECT_FALSE(v.RemoveFilterItem(-1));
    EXPECT_FALSE(v.RemoveFilterItem(0));
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Bitte markieren Sie zuerst den gewünschten Eintrag."),
                                    QStringLiteral("[alle] kann nicht entfernt werden.")}));
    EXPECT_TRUE(v.RemoveFilterItem(1));
    ASSERT_EQ(v.FirmenFilter.size(), 2);
    EXPECT_EQ(v.FirmenFilter[1].knr, 70002);
    v.FirmenFilter.clear();
    EXPECT_FALSE(v.RemoveFilterItem(0));
    EXPECT_EQ(texts().size(), 2); // an empty list says nothing
}

}
}
