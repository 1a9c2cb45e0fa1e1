// libical and Hunspell come with their modules when the first series or
// dictionary is read: plain appointments and a mail window that checks nothing
// load neither.
#include "crm/DavKlient.h"
#include "crm/KalenderBibliothek.h"
#include "crm/Rechtschreibung.h"
#include "crm/TerminKalenderRegeln.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace domv {
namespace {

bool geladen(const char* bibliothek)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(bibliothek);
}

TEST(CrmBibliotheken, LibicalKommtMitDerErstenSerie)
{
    if (geladen("libical"))
        GTEST_SKIP() << "an earlier test of this process read a series";
    const QDateTime montag(QDate(2026, 3, 2), QTime(9, 0));
    const QDate von(2026, 3, 1), bis(2026, 3, 31);
    EXPECT_EQ(TerminKalenderRegeln::vorkommen(montag, 3600, QString(), von, bis), QList<QDateTime>{montag});
    EXPECT_FALSE(TerminKalenderRegeln::istSerie(QStringLiteral(" \n")));
    EXPECT_FALSE(geladen("libical"));
    EXPECT_EQ(TerminKalenderRegeln::vorkommen(montag, 3600, QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=3"), von, bis),
              (QList<QDateTime>{montag, montag.addDays(7), montag.addDays(14)}));
    EXPECT_TRUE(geladen("libical"));
}

// Without the module the calendar shows each appointment once, and reading or
// writing an event stops the synchronisation with the reason before it writes.
TEST(CrmBibliotheken, OhneKalenderModulStehtJederTerminEinmalUndDerAbgleichNenntDenGrund)
{
    KalenderBibliothek& b = kalenderBibliothekAus(QStringLiteral("libdomv_fehlt.so"));
    const QString regel = QStringLiteral("RRULE:FREQ=DAILY;COUNT=2");
    const QDateTime beginn(QDate(2026, 3, 2), QTime(9, 0));
    EXPECT_FALSE(b.istSerie(regel));
    EXPECT_FALSE(b.vorkommen(beginn, 60, regel, beginn.date(), beginn.date().addDays(3)).has_value());
    EXPECT_FALSE(b.serieGueltig(TerminSerie{}, beginn));
    EXPECT_EQ(b.ausnahmeHinzufuegen(regel, beginn), regel);
    const std::pair<const char*, std::function<void()>> faelle[] = {
        {"ereignisLesen", [&] { b.ereignisLesen("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"); }},
        {"ereignisSchreiben", [&] { b.ereignisSchreiben(KalenderEreignis{}, {}, beginn); }},
        {"aufgabenLesen", [&] { b.aufgabenLesen({}); }},
        {"aufgabeSchreiben", [&] { b.aufgabeSchreiben(KalenderAufgabe{}, beginn); }},
    };
    for (const auto& [name, arbeit] : faelle) {
        SCOPED_TRACE(name);
        try {
            arbeit();
            ADD_FAILURE() << "no error";
        } catch (const DavFehler& e) {
            EXPECT_TRUE(e.text().startsWith(
                QStringLiteral("Die Bibliothek der Terminserien und iCalendar-Daten kann nicht geladen werden: ")))
                << e.text().toStdString();
        }
    }
}

TEST(CrmBibliotheken, HunspellKommtMitDemErstenWoerterbuch)
{
    if (geladen("libhunspell"))
        GTEST_SKIP() << "an earlier test of this process read a dictionary";
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    for (const auto& [name, inhalt] : {std::pair{"/de_DE.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n"},
                                       std::pair{"/de_DE.dic", "2\nHaus\nHeizung\n"}}) {
        QFile f(ordner.path() + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    const QString bisher = Rechtschreibung::woerterbuchOrdner();
    Rechtschreibung::woerterbuchOrdner() = ordner.path() + u'/';
    Rechtschreibung r;
    EXPECT_TRUE(Rechtschreibung::woerterbuchVorhanden());
    EXPECT_FALSE(geladen("libhunspell"));
    ASSERT_TRUE(r.laden(QString()));
    EXPECT_TRUE(geladen("libhunspell"));
    EXPECT_TRUE(r.korrekt(QStringLiteral("Heizung")));
    EXPECT_FALSE(r.korrekt(QStringLiteral("Hauss")));
    EXPECT_TRUE(r.vorschlaege(QStringLiteral("Hauss")).contains(QStringLiteral("Haus")));
    Rechtschreibung::woerterbuchOrdner() = bisher;
}

}
}
