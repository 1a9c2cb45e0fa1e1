#include "crm/TerminKalenderRegeln.h"

#include <functional>

#include <gtest/gtest.h>

namespace domv {
namespace {

using R = TerminKalenderRegeln;

QDate t(const char* s)
{
    return QDate::fromString(QString::fromLatin1(s), QStringLiteral("dd.MM.yyyy"));
}

QString tage(const QList<QDateTime>& l)
{
    QStringList r;
    for (const QDateTime& d : l)
        r << d.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    return r.join(QStringLiteral(", "));
}

struct SerienFall {
    const char* name;
    const char* beginn; // dd.MM.yyyy, 09:00, one hour
    const char* regel;
    const char* von;
    const char* bis;
    const char* erwartet; // days at 09:00
};

TEST(TerminKalenderRegeln, SerienWerdenImGezeigtenZeitraumAufgeloest)
{
    const SerienFall faelle[] = {
        {"alle 2 Wochen Mo und Mi, 5 Mal", "02.05.2011", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;COUNT=5",
         "01.01.2011", "31.12.2011", "02.05.2011, 04.05.2011, 16.05.2011, 18.05.2011, 30.05.2011"},
        {"geloeschtes Vorkommen fehlt, die Anzahl bleibt", "02.05.2011",
         "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;COUNT=5\nEXDATE:20110516T090000", "01.01.2011", "31.12.2011",
         "02.05.2011, 04.05.2011, 18.05.2011, 30.05.2011"},
        {"zweiter Dienstag jedes Monats", "10.05.2011", "RRULE:FREQ=MONTHLY;BYDAY=2TU", "01.05.2011", "31.08.2011",
         "10.05.2011, 14.06.2011, 12.07.2011, 09.08.2011"},
        {"letzter Freitag jedes Monats", "27.05.2011", "RRULE:FREQ=MONTHLY;BYDAY=-1FR", "01.05.2011",
         "31.07.2011", "27.05.2011, 24.06.2011, 29.07.2011"},
        {"ohne Enddatum nur im gezeigten Zeitraum", "06.05.2011", "RRULE:FREQ=WEEKLY;BYDAY=FR", "01.06.2011",
         "15.06.2011", "03.06.2011, 10.06.2011"},
        {"ohne Enddatum weit nach dem Beginn", "06.05.2011", "RRULE:FREQ=DAILY", "31.12.2030", "31.12.2030",
         "31.12.2030"},
        {"jeden dritten Tag bis einschliesslich", "01.03.2011", "RRULE:FREQ=DAILY;INTERVAL=3;UNTIL=20110310T090000",
         "01.01.2011", "31.12.2011", "01.03.2011, 04.03.2011, 07.03.2011, 10.03.2011"},
        {"am 31. ueberspringt kuerzere Monate", "31.01.2011", "RRULE:FREQ=MONTHLY;COUNT=3", "01.01.2011",
         "31.12.2011", "31.01.2011, 31.03.2011, 31.05.2011"},
        {"letzter Tag des Monats", "31.01.2012", "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=3", "01.01.2012",
         "31.12.2012", "31.01.2012, 29.02.2012, 31.03.2012"},
        {"29. Februar nur in Schaltjahren", "29.02.2012", "RRULE:FREQ=YEARLY;COUNT=2", "01.01.2012", "31.12.2020",
         "29.02.2012, 29.02.2016"},
        {"werktags", "06.05.2011", "RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=3", "01.05.2011", "31.05.2011",
         "06.05.2011, 09.05.2011, 10.05.2011"},
        {"fremder Wert zeigt den Termin einmal", "06.05.2011", "<Serie Version=1 Typ=3/>", "01.05.2011",
         "31.05.2011", "06.05.2011"},
        {"fremder Wert ausserhalb des Zeitraums", "06.05.2011", "FREQ=WEEKLY;BYSETPOS=1", "07.05.2011",
         "31.05.2011", ""},
        {"Einzeltermin", "06.05.2011", "", "06.05.2011", "06.05.2011", "06.05.2011"},
    };
    for (const auto& f : faelle) {
        const QDateTime beginn(t(f.beginn), QTime(9, 0));
        QStringList erwartet;
        for (const QString& d : QString::fromLatin1(f.erwartet).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            erwartet << d + QStringLiteral(" 09:00");
        EXPECT_EQ(tage(R::vorkommen(beginn, 3600, QString::fromLatin1(f.regel), t(f.von), t(f.bis))),
                  erwartet.join(QStringLiteral(", ")))
            << f.name;
    }
}

TEST(TerminKalenderRegeln, MehrtaegigerTerminReichtInDenZeitraum)
{
    const QDateTime beginn(t("30.05.2011"), QTime(22, 0));
    EXPECT_EQ(R::vorkommen(beginn, 4 * 3600, QString(), t("31.05.2011"), t("31.05.2011")).size(), 1);
    EXPECT_TRUE(R::vorkommen(beginn, 3600, QString(), t("31.05.2011"), t("31.05.2011")).isEmpty());
    // An occurrence of a counted series that starts six days before the shown day still reaches into it.
    const QString woechentlich = QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=10");
    EXPECT_EQ(tage(R::vorkommen(QDateTime(t("01.05.2011"), QTime(9, 0)), 6 * 86400, woechentlich, t("04.06.2011"), t("04.06.2011"))),
              QStringLiteral("29.05.2011 09:00"));
}

TEST(TerminKalenderRegeln, RegelBleibtBeimSchreibenErhalten)
{
    const QString regel = QStringLiteral("RRULE:FREQ=MONTHLY;COUNT=4;INTERVAL=2;BYDAY=2TU,-1FR;BYMONTH=1,3;WKST=SU"
                                         "\nEXDATE:20110510T090000");
    TerminSerie s;
    ASSERT_TRUE(R::serieLesen(regel, s));
    EXPECT_EQ(R::serieSchreiben(s), regel);

    // "Nur diesen Termin löschen" adds one deleted occurrence; the others stay.
    const QString ohne = R::ausnahmeHinzufuegen(QStringLiteral("RRULE:FREQ=WEEKLY;BYDAY=FR"),
                                                QDateTime(t("13.05.2011"), QTime(9, 0)));
    EXPECT_EQ(tage(R::vorkommen(QDateTime(t("06.05.2011"), QTime(9, 0)), 3600, ohne, t("01.05.2011"),
                                t("20.05.2011"))),
              QStringLiteral("06.05.2011 09:00, 20.05.2011 09:00"));

    // A value of an earlier version is never rewritten.
    const QString fremd = QStringLiteral("<Serie Version=1 Typ=3/>");
    EXPECT_FALSE(R::serieLesen(fremd, s));
    EXPECT_FALSE(R::istSerie(fremd));
    EXPECT_EQ(R::ausnahmeHinzufuegen(fremd, QDateTime(t("13.05.2011"), QTime(9, 0))), fremd);

    // A rule with parts the series editor does not offer is still expanded, and a
    // deleted occurrence leaves its text as it was plus one line.
    const QString letzterWerktag = QStringLiteral("RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1");
    EXPECT_FALSE(R::serieLesen(letzterWerktag, s));
    EXPECT_TRUE(R::istSerie(letzterWerktag));
    const QString ohneMai = R::ausnahmeHinzufuegen(letzterWerktag, QDateTime(t("31.05.2011"), QTime(9, 0)));
    EXPECT_EQ(ohneMai, letzterWerktag + QStringLiteral("\nEXDATE:20110531T090000"));
    EXPECT_EQ(tage(R::vorkommen(QDateTime(t("29.04.2011"), QTime(9, 0)), 3600, ohneMai, t("01.04.2011"),
                                t("31.07.2011"))),
              QStringLiteral("29.04.2011 09:00, 30.06.2011 09:00, 29.07.2011 09:00"));
    // A deleted day (EXDATE without a time) and a second deletion of the same occurrence.
    const QString ganzerTag = QStringLiteral("RRULE:FREQ=DAILY;COUNT=3\nEXDATE;VALUE=DATE:20110507");
    EXPECT_EQ(tage(R::vorkommen(QDateTime(t("06.05.2011"), QTime(9, 0)), 3600, ganzerTag, t("01.05.2011"),
                                t("31.05.2011"))),
              QStringLiteral("06.05.2011 09:00, 08.05.2011 09:00"));
    EXPECT_EQ(R::ausnahmeHinzufuegen(ganzerTag, QDateTime(t("07.05.2011"), QTime(9, 0))), ganzerTag);
    // Broken values are no rule: a second RRULE, a bad date, an hourly rule, unknown parts.
    for (const char* kaputt : {"RRULE:FREQ=DAILY\nRRULE:FREQ=WEEKLY", "RRULE:FREQ=DAILY\nEXDATE:gestern",
                               "RRULE:FREQ=HOURLY", "RRULE:FREQ=WEEKLY;FOO=1", "RRULE:FREQ=WEEKLY;INTERVAL=0",
                               "FREQ=DAILY"})
        EXPECT_FALSE(R::istSerie(QString::fromLatin1(kaputt))) << kaputt;
}

TEST(TerminKalenderRegeln, AnsichtenZeigenIhrenZeitraum)
{
    struct Fall {
        R::Seite seite;
        const char* datum;
        const char* von;
        const char* bis;
    };
    const Fall faelle[] = {
        {R::Tag, "18.05.2011", "18.05.2011", "18.05.2011"},
        {R::Woche, "18.05.2011", "16.05.2011", "22.05.2011"},
        {R::Woche, "22.05.2011", "16.05.2011", "22.05.2011"},
        {R::Monat, "18.05.2011", "25.04.2011", "05.06.2011"},
        {R::Monat, "01.08.2011", "01.08.2011", "04.09.2011"},
        {R::Jahr, "18.05.2011", "01.01.2011", "31.12.2011"},
        {R::Planung, "18.05.2011", "18.05.2011", "31.05.2011"},
    };
    for (const auto& f : faelle) {
        QDate von, bis;
        R::zeitraum(f.seite, t(f.datum), von, bis);
        EXPECT_EQ(von, t(f.von)) << f.seite << ' ' << f.datum;
        EXPECT_EQ(bis, t(f.bis)) << f.seite << ' ' << f.datum;
    }
}

TEST(TerminKalenderRegeln, NavigatorWechseltDieSeite)
{
    struct Fall {
        int aktiv;
        int tage;
        int erwartet;
    };
    const Fall faelle[] = {
        {R::Woche, 2, R::Monat}, {R::Monat, 1, R::Tag}, {R::Woche, 1, R::Tag}, {R::Tag, 1, -1},
        {R::Tag, 5, R::Monat},   {R::Planung, 1, -1},   {R::Planung, 2, -1},   {R::Jahr, 0, -1},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(R::navigatorSeite(f.aktiv, f.tage), f.erwartet) << f.aktiv << ' ' << f.tage;
}

TEST(TerminKalenderRegeln, SeitenlisteReichtBisMorgenAbend)
{
    QDateTime von, bis;
    R::seitenlisteZeitraum(t("18.05.2011"), von, bis);
    const auto drin = [&](const QDateTime& d) { return d >= von && d <= bis; };
    EXPECT_TRUE(drin(QDateTime(t("04.05.2011"), QTime(9, 0))));   // 14 days ago
    EXPECT_FALSE(drin(QDateTime(t("03.05.2011"), QTime(23, 59)))); // 15 days ago
    EXPECT_TRUE(drin(QDateTime(t("19.05.2011"), QTime(23, 59))));  // tomorrow evening
    EXPECT_FALSE(drin(QDateTime(t("20.05.2011"), QTime(10, 0))));  // the day after tomorrow
}

TEST(TerminKalenderRegeln, KonflikteMitAnderenTerminen)
{
    const auto termin = [](int nr, const char* tag, int vonStunde, int bisStunde, int anzeigenAls = 2,
                           const char* serie = "") {
        KalenderTermin k;
        k.nr = nr;
        k.beginn = QDateTime(t(tag), QTime(vonStunde, 0));
        k.ende = QDateTime(t(tag), QTime(bisStunde, 0));
        k.anzeigenAls = anzeigenAls;
        k.serie = QString::fromLatin1(serie);
        return k;
    };
    const QList<KalenderTermin> andere = {
        termin(1, "18.05.2011", 9, 10),                              // overlaps
        termin(2, "18.05.2011", 11, 12),                             // starts when the new one ends
        termin(3, "18.05.2011", 10, 11, 0),                          // "Frei"
        termin(4, "02.05.2011", 10, 11, 2, "RRULE:FREQ=WEEKLY;BYDAY=WE"), // a series meeting it
        termin(5, "02.05.2011", 10, 11, 2, "RRULE:FREQ=WEEKLY;BYDAY=TH"), // a series missing it
        termin(6, "18.05.2011", 9, 12, 1),                           // "Mit Vorbehalt" counts
    };
    EXPECT_EQ(R::konflikte(termin(0, "18.05.2011", 9, 11), andere), (QList<int>{1, 4, 6}));
    // Opening an existing appointment never finds itself.
    EXPECT_EQ(R::konflikte(termin(1, "18.05.2011", 9, 11), andere), (QList<int>{4, 6}));
    // A weekly new appointment on a Thursday meets the Thursday series only.
    EXPECT_EQ(R::konflikte(termin(0, "19.05.2011", 10, 11, 2, "RRULE:FREQ=WEEKLY;COUNT=2"), andere),
              (QList<int>{5}));
    EXPECT_TRUE(R::konflikte(termin(0, "18.05.2011", 9, 11, 0), andere).isEmpty());
}


TEST(TerminKalenderRegeln, APatternWithoutAnOccurrenceFromTheStartIsInvalid)
{
    const QDateTime beginn(t("18.05.2011"), QTime(9, 0));
    const auto serie = [](TerminSerie::Frequenz f, std::function<void(TerminSerie&)> setzen) {
        TerminSerie s;
        s.frequenz = f;
        setzen(s);
        return s;
    };
    struct Fall {
        const char* was;
        TerminSerie serie;
        bool gueltig;
    };
    const Fall faelle[] = {
        {"weekly on Wednesdays", serie(TerminSerie::Woechentlich, [](TerminSerie& s) { s.tage = {{3, 0}}; }), true},
        {"ten times", serie(TerminSerie::Taeglich, [](TerminSerie& s) { s.anzahl = 10; }), true},
        {"ending before the start", serie(TerminSerie::Taeglich, [](TerminSerie& s) { s.bis = QDateTime(t("17.05.2011"), QTime(23, 59)); }),
         false},
        {"ending on the start's day", serie(TerminSerie::Taeglich, [](TerminSerie& s) { s.bis = QDateTime(t("18.05.2011"), QTime(23, 59)); }),
         true},
        {"every 30 February", serie(TerminSerie::Jaehrlich, [](TerminSerie& s) { s.monate = {2}; s.monatsTage = {30}; }), false},
        {"every 29 February", serie(TerminSerie::Jaehrlich, [](TerminSerie& s) { s.monate = {2}; s.monatsTage = {29}; }), true},
        {"the 31st of every month", serie(TerminSerie::Monatlich, [](TerminSerie& s) { s.monatsTage = {31}; }), true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(R::serieGueltig(f.serie, beginn), f.gueltig) << f.was;
    EXPECT_EQ(R::kMsgSerieUngueltig, QStringLiteral("Die Seriendaten sind ungültig."));
}

}
}
