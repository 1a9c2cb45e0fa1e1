#include "core/testing/TestSupport.h"
#include "crm/tests/CrmFixture.h"
#include "crm/ui/TFrameTermine.h"

#include <QDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace domv {
namespace {

class TermineSeite : public test::CrmFixture {
protected:
    void termin(int nr, const QDateTime& beginn, int minuten, const QString& betreff, const QVariant& serie = {},
                int vorlage = 0)
    {
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, STATUS, BETREFF, BEGINNT_AM, ENDET_AM, "
                                    "RECURRENCEINFO, ISVORLAGE, STATE) values (:NR, 0, :B, :VON, :BIS, :R, :V, 2)"),
                     {{QStringLiteral("NR"), nr},
                      {QStringLiteral("B"), betreff},
                      {QStringLiteral("VON"), beginn},
                      {QStringLiteral("BIS"), beginn.addSecs(60 * minuten)},
                      {QStringLiteral("R"), serie},
                      {QStringLiteral("V"), vorlage}});
    }
    static QStringList zeilen(const TFrameTermine& f)
    {
        QStringList r;
        for (int i = 0; i < f.liste()->topLevelItemCount(); ++i) {
            const auto* it = f.liste()->topLevelItem(i);
            r << it->text(0).right(10) + u' ' + it->text(1) + u' ' + it->text(3);
        }
        return r;
    }
};

TEST_F(TermineSeite, SeitenZeigenDieTermineIhrerTageMitSerien)
{
    termin(1, QDateTime(QDate(2011, 5, 18), QTime(9, 0)), 60, QStringLiteral("Begehung Hauptstr. 5"));
    termin(2, QDateTime(QDate(2011, 5, 2), QTime(8, 30)), 30, QStringLiteral("Jour fixe"),
           QStringLiteral("RRULE:FREQ=WEEKLY;BYDAY=MO\nEXDATE:20110509T083000"));
    termin(3, QDateTime(QDate(2011, 5, 17), QTime(14, 0)), 90, QStringLiteral("Alte Serie"),
           QStringLiteral("<Serie Version=1/>"));
    termin(4, QDateTime(QDate(2011, 5, 18), QTime(11, 0)), 60, QStringLiteral("Vorlage"), {}, 1);

    TFrameTermine f(db());
    f.resize(1000, 600);
    f.zeigeDatum(QDate(2011, 5, 18));
    EXPECT_EQ(zeilen(f), QStringList{QStringLiteral("18.05.2011 09:00 Begehung Hauptstr. 5")});

    struct Fall {
        int seite;
        const char* datei;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {TerminKalenderRegeln::Woche, "TFrameTermine_Woche.png",
         {QStringLiteral("16.05.2011 08:30 Jour fixe"), QStringLiteral("17.05.2011 14:00 Alte Serie"),
          QStringLiteral("18.05.2011 09:00 Begehung Hauptstr. 5")}},
        {TerminKalenderRegeln::Monat, "TFrameTermine_Monat.png",
         {QStringLiteral("02.05.2011 08:30 Jour fixe"), QStringLiteral("16.05.2011 08:30 Jour fixe"),
          QStringLiteral("17.05.2011 14:00 Alte Serie"), QStringLiteral("18.05.2011 09:00 Begehung Hauptstr. 5"),
          QStringLiteral("23.05.2011 08:30 Jour fixe"), QStringLiteral("30.05.2011 08:30 Jour fixe")}},
    };
    for (const auto& fall : faelle) {
        f.setSeite(fall.seite);
        f.zeigeDatum(QDate(2011, 5, 18));
        EXPECT_EQ(zeilen(f), fall.erwartet) << fall.datei;
        f.show();
        EXPECT_TRUE(f.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(fall.datei))));
    }
    // The year sheet reaches the Monday meetings to the year's end.
    f.setSeite(TerminKalenderRegeln::Jahr);
    f.zeigeDatum(QDate(2011, 5, 18));
    EXPECT_EQ(zeilen(f).last(), QStringLiteral("26.12.2011 08:30 Jour fixe"));
}

}
}
