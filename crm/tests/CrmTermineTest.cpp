#include "crm/TerminSpeicher.h"
#include "crm/tests/CrmFixture.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

using CrmTermine = test::CrmFixture;

QDateTime am(int tag, int stunde = 0, int minute = 0)
{
    return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute));
}

TEST_F(CrmTermine, BeforePostFillsKeySubjectCategoryAndSeries)
{
    listen();
    Dataset& t = crm->TermineIBDataSet;
    t.open();
    t.append();
    t.setValue(QStringLiteral("NR"), 4711); // replaced: an insert always draws its number
    t.setValue(QStringLiteral("BEGINNT_AM"), am(12, 9));
    t.setValue(QStringLiteral("ENDET_AM"), am(12, 10));
    t.setValue(QStringLiteral("LABELCOLOR"), 10658279);
    t.setValue(QStringLiteral("EVENTTYPE"), 1);
    t.post();
    const int nr = t.value(QStringLiteral("NR")).toInt();
    EXPECT_NE(nr, 4711);
    EXPECT_EQ(crmVars().NeueTerminNR, nr);
    EXPECT_TRUE(crmVars().UeberblickNeuLaden);
    EXPECT_EQ(value(QStringLiteral("select BETREFF from TERMINE_CRM where NR = :N"), {{QStringLiteral("N"), nr}}).toString(),
              QStringLiteral("Kein Betreff"));
    EXPECT_EQ(t.value(QStringLiteral("KATEGORIE_ID")).toInt(), 1);
    EXPECT_EQ(t.value(QStringLiteral("SERIE")).toInt(), 1);
    for (const char* f : {"STATUS", "ISVORLAGE", "PRIORITAET"})
        EXPECT_EQ(t.value(QString::fromLatin1(f)).toInt(), 0) << f;
    EXPECT_TRUE(t.isNull(QStringLiteral("IDM1")));

    // an unknown colour keeps the category; a plain event has no series
    t.edit();
    t.setValue(QStringLiteral("BETREFF"), QStringLiteral("Begehung"));
    t.setValue(QStringLiteral("LABELCOLOR"), 0x123456);
    t.setValue(QStringLiteral("EVENTTYPE"), 0);
    t.post();
    EXPECT_EQ(t.value(QStringLiteral("NR")).toInt(), nr);
    EXPECT_EQ(t.value(QStringLiteral("KATEGORIE_ID")).toInt(), 1);
    EXPECT_TRUE(t.isNull(QStringLiteral("SERIE")));
    EXPECT_EQ(t.value(QStringLiteral("BETREFF")).toString(), QStringLiteral("Begehung"));
    // no colour: no category
    t.edit();
    t.setValue(QStringLiteral("LABELCOLOR"), QVariant());
    t.post();
    EXPECT_EQ(t.value(QStringLiteral("KATEGORIE_ID")).toInt(), 0);

    // taken over from Outlook: the logged-in staff member
    crm->OutlookImportAktiv = true;
    t.append();
    t.setValue(QStringLiteral("BETREFF"), QStringLiteral("Outlook"));
    t.setValue(QStringLiteral("BEGINNT_AM"), am(13, 9));
    t.setValue(QStringLiteral("ENDET_AM"), am(13, 10));
    t.post();
    EXPECT_EQ(t.value(QStringLiteral("IDM1")).toInt(), ich);
    EXPECT_GT(t.value(QStringLiteral("NR")).toInt(), nr);
}

TEST_F(CrmTermine, LabelColoursAreStoredRedInTheLowestByte)
{
    const auto& f = Tcrm_DM::LabelFarben();
    EXPECT_EQ(f[0], 0xFFFFFF);
    EXPECT_EQ(f[1], 10658279);
    EXPECT_EQ(f[25], 94 | (62 << 8) | (163 << 16));
    EXPECT_EQ(Tcrm_DM::LabelIndex(10658279), 1);
    EXPECT_EQ(Tcrm_DM::LabelIndex(0x123456), -1);
}

TEST_F(CrmTermine, OlderAppointmentsAreTakenOver)
{
    haus(3);
    const int berger = staff(QStringLiteral("Berger"), {1});
    const SqlParams p = {{QStringLiteral("D"), QDate(2026, 5, 4)}, {QStringLiteral("Z"), QTime(14, 30)}};
    db().execute(QStringLiteral("insert into TERMINE (NR, DATUM, ZEIT, BETREFF, KNR, OBJEKT, LIEF, BEMERKUNG, WOTAG) "
                                "values (1, :D, :Z, 'Eigentümer', 200101, 3, 0, 'Notiz', 'Mo')"),
                 p);
    db().execute(QStringLiteral("insert into TERMINE (NR, DATUM, ZEIT, BETREFF, KNR, OBJEKT, LIEF) values (2, :D, :Z, 'Mieter', 100101, 0, 17)"), p);
    db().execute(QStringLiteral("insert into TERMINE (NR, DATUM, ZEIT, BETREFF, KNR, OBJEKT) values (3, :D, :Z, '', 0, 99)"), p);
    db().execute(QStringLiteral("insert into TERMINE (NR, BETREFF) values (4, 'ohne Datum')"));
    EXPECT_EQ(crm->ConvertTermine(), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TERMINE")), 4);

    Query q(db(), QStringLiteral("select BETREFF, EKNR, BKNR, ONR, KKNR, BEGINNT_AM, ENDET_AM, NOTIZ, IDM1, IDM2, KATEGORIE_ID "
                                 "from TERMINE_CRM order by NR"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Eigentümer"));
    EXPECT_EQ(q.value(1).toInt(), 200101);
    EXPECT_TRUE(q.isNull(2));
    EXPECT_EQ(q.value(3).toInt(), 3);
    EXPECT_TRUE(q.isNull(4));
    EXPECT_EQ(q.value(5).toDateTime(), am(4, 14, 30));
    EXPECT_EQ(q.value(6).toDateTime(), am(4, 14, 30));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("Notiz"));
    EXPECT_FALSE(q.isNull(8));
    EXPECT_EQ(q.value(10).toInt(), 0);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toInt(), 100101);
    EXPECT_TRUE(q.isNull(1));
    EXPECT_TRUE(q.isNull(3)); // house 0: none
    EXPECT_EQ(q.value(4).toInt(), 17);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Kein Betreff"));
    EXPECT_TRUE(q.isNull(3)); // a house that is gone: none
    EXPECT_FALSE(q.next());

    // every staff member (up to twelve) is linked to each appointment
    const int staffZahl = count(QStringLiteral("select count(*) from MITARBEITER"));
    ASSERT_LE(staffZahl, 12);
    QString links;
    for (int n = 1; n <= 12; ++n)
        links += QStringLiteral("%1 IDM%2 = :M").arg(n > 1 ? QStringLiteral(" or") : QString()).arg(n);
    for (int id : {ich, berger})
        EXPECT_EQ(count(QStringLiteral("select count(*) from TERMINE_CRM where ") + links, {{QStringLiteral("M"), id}}), 3) << id;
    EXPECT_EQ(count(QStringLiteral("select count(*) from TERMINE_CRM where IDM%1 is not null").arg(staffZahl)), 3);
}

TEST_F(CrmTermine, CallsAndTasksGetTheirListColumns)
{
    const int berger = staff(QStringLiteral("Berger"), {1});
    const int firma = kontakt(QStringLiteral("Dach GmbH"));
    haus(1);
    listen();
    const int fall = vorgang(1, QStringLiteral("Dach undicht"));
    db().execute(QStringLiteral("insert into ANRUF (ID, VORGANG_ID, ONR, STATUS, TYP, BETREFF, DATUM, IDM1, IDM2, ERINNERUNG, OBJ_INFO) "
                                "values (1, :V, 1, 0, 1, 'Rückruf', :D, :B, :I, :D, '001 Weg 1')"),
                 {{QStringLiteral("V"), fall}, {QStringLiteral("D"), am(9, 14, 5)}, {QStringLiteral("B"), berger},
                  {QStringLiteral("I"), ich}});
    db().execute(QStringLiteral("insert into ANRUF (ID, ONR, STATUS, TYP, BETREFF, DATUM, IDM1) values (2, 1, 4, 0, 'Erledigt', :D, :B)"),
                 {{QStringLiteral("D"), am(8, 10)}, {QStringLiteral("B"), berger}});
    Dataset& a = crm->AnrufeIBDataSet;
    a.setSelectSql(QStringLiteral("select * from ANRUF order by ID"));
    a.open();
    ASSERT_EQ(a.recordCount(), 2);
    EXPECT_EQ(a.text(QStringLiteral("ZEIT")), QStringLiteral("14:05"));
    EXPECT_EQ(a.text(QStringLiteral("DATUM_ZEIT")), QStringLiteral("09.05.2026 - 14:05"));
    EXPECT_EQ(a.text(QStringLiteral("TYP")), QStringLiteral("Ausgehender Anruf"));
    EXPECT_EQ(a.value(QStringLiteral("VORGANG_BETREFF")).toString(), QStringLiteral("Dach undicht"));
    EXPECT_EQ(a.value(QStringLiteral("MITARBEITER")).toString(), QStringLiteral("Ich, Berger V"));
    const std::pair<const char*, int> offen[] = {{"STATUS_ICON", 5}, {"TYP_ICON", 1}, {"TEL_ICON", 1}, {"ALARM", 1},
                                                 {"MITARBEITER_ICON", 1}, {"OBJEKT_ICON", 1}};
    for (const auto& [f, w] : offen)
        EXPECT_EQ(a.value(QString::fromLatin1(f)).toInt(), w) << f;
    a.next();
    EXPECT_EQ(a.text(QStringLiteral("TYP")), QStringLiteral("Eingehender Anruf"));
    const std::pair<const char*, int> erledigt[] = {{"STATUS_ICON", 4}, {"TYP_ICON", 2}, {"TEL_ICON", 0}, {"ALARM", 0},
                                                    {"MITARBEITER_ICON", 4}};
    for (const auto& [f, w] : erledigt)
        EXPECT_EQ(a.value(QString::fromLatin1(f)).toInt(), w) << f;
    EXPECT_EQ(CrmVars::CRMStatusText(a.value(QStringLiteral("STATUS")).toInt(), CrmVars::Anruf), QStringLiteral(" Erledigt"));

    // a task of the case: last changed by another staff member, one company, a reminder
    db().execute(QStringLiteral("insert into AUFGABE (ID, VORGANG_ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, "
                                "IDF1, ERINNERUNG, ZULETZT_ID, OBJ_INFO) values (1, :V, 1, 0, 0, 'Dach', :D, :D, :I, :F, :D, :B, 'x')"),
                 {{QStringLiteral("V"), fall}, {QStringLiteral("D"), am(12, 9)}, {QStringLiteral("I"), ich},
                  {QStringLiteral("F"), firma}, {QStringLiteral("B"), berger}});
    listen();
    Dataset& t = crm->AufgabeIBDataSet;
    t.open();
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.value(QStringLiteral("TYP")).toInt(), 1);
    EXPECT_EQ(t.value(QStringLiteral("MITARBEITER_ID")).toString(), QStringLiteral("Ich"));
    EXPECT_EQ(t.value(QStringLiteral("FIRMEN_ID")).toString(), QStringLiteral("Dach GmbH"));
    const std::pair<const char*, int> aufgabe[] = {{"AMPEL_ICON", 6}, {"ERINNERUNG_ICON", 1}, {"MITARBEITER_ICON", 1},
                                                   {"KONTAKT_ICON", 1}, {"OBJEKT_ICON", 1}};
    for (const auto& [f, w] : aufgabe)
        EXPECT_EQ(t.value(QString::fromLatin1(f)).toInt(), w) << f;
    EXPECT_TRUE(t.isNull(QStringLiteral("SERIE_ICON")));

    // the items of the case, found again by ID and kind
    Dataset& d = crm->IBQueryListeDetailInVorgangEdit;
    d.setParam(QStringLiteral("VORGANG_ID"), fall);
    d.open();
    ASSERT_EQ(d.recordCount(), 2);
    EXPECT_EQ(d.value(QStringLiteral("TYP")).toInt(), 4); // by date: the call first
    ASSERT_TRUE(d.locate(QStringLiteral("ID;TYP"), QVariantList{1, 1}));
    EXPECT_EQ(d.value(QStringLiteral("BETREFF")).toString(), QStringLiteral("Dach"));
    EXPECT_EQ(d.value(QStringLiteral("FIRMEN_ID")).toString(), QStringLiteral("Dach GmbH"));
    ASSERT_TRUE(d.locate(QStringLiteral("ID;TYP"), QVariantList{1, 4}));
    EXPECT_EQ(d.value(QStringLiteral("BETREFF")).toString(), QStringLiteral("Rückruf"));
    EXPECT_EQ(d.value(QStringLiteral("MITARBEITER_ID")).toString(), QStringLiteral("Ich, Berger V"));
}

TEST_F(CrmTermine, CaseDatesShowOnlyWithAnEnd)
{
    haus(1);
    const int fall = vorgang(1, QStringLiteral("Fall"), am(1, 9, 15));
    Dataset& v = crm->VorgangIBDataSet;
    v.setSelectSql(QStringLiteral("select * from VORGANG where ID = :ID"));
    v.setParam(QStringLiteral("ID"), fall);
    v.open();
    EXPECT_EQ(v.text(QStringLiteral("ID")), QStringLiteral("%1").arg(fall, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(v.text(QStringLiteral("STARTDATUM")), QStringLiteral("01.05.2026 - 09:15"));
    EXPECT_EQ(v.text(QStringLiteral("ENDDATUM")), QString());
    EXPECT_EQ(v.value(QStringLiteral("TYP")).toInt(), 32);
    v.edit();
    v.setValue(QStringLiteral("ENDET"), QStringLiteral("J"));
    v.post();
    EXPECT_EQ(v.text(QStringLiteral("ENDDATUM")), QStringLiteral("01.05.2026 - 09:15"));
}

TEST_F(CrmTermine, EffortPerUnitOfAHouse)
{
    Dataset& m = crm->dxMemDataAufwand;
    m.open();
    m.append();
    m.setValue(QStringLiteral("ONR"), 1);
    m.setValue(QStringLiteral("WE"), 4);
    m.setValue(QStringLiteral("ANZ_VORGANG"), 1);
    m.setValue(QStringLiteral("ANZ_AUFGABE"), 2);
    m.setValue(QStringLiteral("ANZ_ANRUF"), 3);
    m.setValue(QStringLiteral("ANZ_TERMIN"), 4);
    m.post();
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("ANZ_PRO_WE")).toDouble(), 2.5);
    m.append();
    m.setValue(QStringLiteral("ONR"), 2);
    m.setValue(QStringLiteral("WE"), 0);
    m.setValue(QStringLiteral("ANZ_AUFGABE"), 2);
    m.post();
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("ANZ_PRO_WE")).toDouble(), 0.0);
}


// Every column of a row as the database holds it.
QVariantMap terminZeile(Database& db, int nr)
{
    Query q(db, QStringLiteral("select * from TERMINE_CRM where NR = :N"));
    q.bind(QStringLiteral("N"), nr);
    q.exec();
    QVariantMap r;
    if (q.next())
        for (int c = 0; c < q.columnCount(); ++c)
            r.insert(q.columnName(c), q.value(c));
    return r;
}

TEST_F(CrmTermine, EveryColumnGoesThroughTheStoreUnchanged)
{
    listen();
    haus(3);
    const int fall = vorgang(3);
    // An earlier version's series text (no RRULE) and every other column set.
    const QString fremd = QStringLiteral("<Serie Version=1 Typ=3 Tage=\"Mo;Mi\"/>\r\n\tÄnderung ß");
    QString idm, idmWerte;
    for (int i = 1; i <= 12; ++i) {
        idm += QStringLiteral(", IDM%1").arg(i);
        idmWerte += QStringLiteral(", %1").arg(100 + i);
    }
    db().execute(QStringLiteral("insert into TERMINE_CRM (NR, VORGANG_ID, ONR, ENR, BKNR, EKNR, KATEGORIE_ID, STATUS, PRIORITAET, "
                                "BETREFF, NOTIZ, ERINNERUNG, ERINNERUNG_IN, ERFASST, ERFASST_ID, ZULETZT, ZULETZT_ID%1, OBJ_INFO, "
                                "ISVORLAGE, BEGINNT_AM, ENDET_AM, ORT, KKNR, KONTAKT, EVENTTYPE, OPTIONS, RECURRENCEINDEX, "
                                "RECURRENCEINFO, LABELCOLOR, STATE, SERIE, SYNCID) values (77, :V, 3, 2, 100200, 200200, 1, 1, 1, "
                                "'Begehung', 'Dach ansehen', :E, 4, :A, 5, :Z, 6%2, '003 Weg, Eigner/Mieter', 0, :B, :F, 'Keller', "
                                "9, 'Herr Huber', 1, 3, -1, :R, 10658279, 3, 1, '00000000A1B2C3D4E5F6')")
                     .arg(idm, idmWerte),
                 {{QStringLiteral("V"), fall},
                  {QStringLiteral("E"), am(11, 8)},
                  {QStringLiteral("A"), am(1, 7)},
                  {QStringLiteral("Z"), am(2, 7, 30)},
                  {QStringLiteral("B"), am(12, 9)},
                  {QStringLiteral("F"), am(12, 10, 15)},
                  {QStringLiteral("R"), fremd}});
    db().commitRetaining();
    const QVariantMap vorher = terminZeile(db(), 77);
    ASSERT_EQ(vorher.size(), 44);

    TerminSpeicher speicher(*crm);
    std::optional<TerminEreignis> e = speicher.laden(77);
    ASSERT_TRUE(e);
    // The event carries every column the scheduler maps, custom fields included.
    for (const QString& spalte : TerminSpeicher::Spalten())
        EXPECT_EQ(e->wert(spalte), vorher.value(spalte)) << qPrintable(spalte);
    crmVars().UeberblickNeuLaden = crmVars().SeitenlisteNeuLaden = false;
    EXPECT_EQ(speicher.speichern(*e), 77);
    EXPECT_EQ(terminZeile(db(), 77), vorher);
    EXPECT_TRUE(crmVars().UeberblickNeuLaden);
    EXPECT_TRUE(crmVars().SeitenlisteNeuLaden);

    // Another field saved: the foreign series text stays byte for byte.
    e->setWert(QStringLiteral("BETREFF"), QStringLiteral("Begehung mit Gutachter"));
    speicher.speichern(*e);
    QVariantMap nachher = terminZeile(db(), 77);
    EXPECT_EQ(nachher.take(QStringLiteral("BETREFF")).toString(), QStringLiteral("Begehung mit Gutachter"));
    QVariantMap erwartet = vorher;
    erwartet.remove(QStringLiteral("BETREFF"));
    EXPECT_EQ(nachher, erwartet);
    EXPECT_EQ(db().scalar(QStringLiteral("select RECURRENCEINFO from TERMINE_CRM where NR = 77")).toString(), fremd);

    // NULLs stay NULL; a new event is inserted with its number and the defaults.
    TerminEreignis neu = TerminSpeicher::neu();
    neu.setWert(QStringLiteral("BEGINNT_AM"), am(13, 9));
    neu.setWert(QStringLiteral("ENDET_AM"), am(13, 10));
    const int nr = speicher.speichern(neu);
    EXPECT_GT(nr, 0);
    EXPECT_EQ(neu.nr(), nr);
    EXPECT_EQ(crmVars().NeueTerminNR, nr);
    const QVariantMap zeile = terminZeile(db(), nr);
    EXPECT_EQ(zeile.value(QStringLiteral("BETREFF")).toString(), QStringLiteral("Kein Betreff"));
    for (const char* f : {"SYNCID", "OBJ_INFO", "IDM1", "IDM12", "RECURRENCEINFO", "VORGANG_ID", "ERINNERUNG"})
        EXPECT_TRUE(zeile.value(QString::fromLatin1(f)).isNull()) << f;

    // A deleted occurrence of a series; a foreign text cannot lose one and stays.
    db().execute(QStringLiteral("update TERMINE_CRM set RECURRENCEINFO = 'RRULE:FREQ=WEEKLY;COUNT=3' where NR = :N"),
                 {{QStringLiteral("N"), nr}});
    EXPECT_TRUE(speicher.vorkommenLoeschen(nr, am(20, 9)));
    EXPECT_EQ(db().scalar(QStringLiteral("select RECURRENCEINFO from TERMINE_CRM where NR = :N"), {{QStringLiteral("N"), nr}}).toString(),
              QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=3\nEXDATE:20260520T090000"));
    EXPECT_FALSE(speicher.vorkommenLoeschen(77, am(19, 9)));
    EXPECT_EQ(db().scalar(QStringLiteral("select RECURRENCEINFO from TERMINE_CRM where NR = 77")).toString(), fremd);

    // Deleting, also of a template the list's dataset does not hold.
    db().execute(QStringLiteral("update TERMINE_CRM set ISVORLAGE = 1 where NR = 77"));
    ASSERT_TRUE(speicher.laden(77));
    crmVars().UeberblickNeuLaden = false;
    speicher.loeschen(77);
    EXPECT_FALSE(speicher.laden(77));
    EXPECT_TRUE(crmVars().UeberblickNeuLaden);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TERMINE_CRM")).toInt(), 1);
}

}
}
