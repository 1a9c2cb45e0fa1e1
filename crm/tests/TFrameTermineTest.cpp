#include "core/testing/TestSupport.h"
#include "crm/tests/CrmFixture.h"
#include "core/HauptfensterDienste.h"
#include "core/TVars.h"
#include "core/ui/GruppierteListe.h"
#include "crm/ui/DatumsNavigator.h"
#include "crm/ui/TFrameScheduler.h"
#include "crm/ui/Seitenlistenbereich.h"
#include "crm/ui/TFrameTermine.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "crm/ui/TerminPlaner.h"
#include "crm/ui/TerminSerienWahl.h"
#include "crm/ui/TcrmMyEditTerminForm.h"
#include "crm/tests/ImFenster.h"
#include "crm/TerminKalenderRegeln.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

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
    // An appointment with its label colour, "Anzeigen als", location and staff.
    void termin(int nr, const QDateTime& beginn, const QDateTime& ende, const QString& betreff, int label, int state,
                const QVariant& idm1 = {}, const QString& ort = {}, const QVariant& serie = {})
    {
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, STATUS, BETREFF, BEGINNT_AM, ENDET_AM, RECURRENCEINFO, ISVORLAGE, "
                                    "STATE, LABELCOLOR, IDM1, ORT) values (:NR, 0, :B, :VON, :BIS, :R, 0, :S, :L, :M, :O)"),
                     {{QStringLiteral("NR"), nr},
                      {QStringLiteral("B"), betreff},
                      {QStringLiteral("VON"), beginn},
                      {QStringLiteral("BIS"), ende},
                      {QStringLiteral("R"), serie},
                      {QStringLiteral("S"), state},
                      {QStringLiteral("L"), label < 0 ? QVariant() : QVariant(Tcrm_DM::LabelFarben()[size_t(label)])},
                      {QStringLiteral("M"), idm1},
                      {QStringLiteral("O"), ort}});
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
        {TerminKalenderRegeln::Woche, "TFrameTermine_Serien_Woche.png",
         {QStringLiteral("16.05.2011 08:30 Jour fixe"), QStringLiteral("17.05.2011 14:00 Alte Serie"),
          QStringLiteral("18.05.2011 09:00 Begehung Hauptstr. 5")}},
        {TerminKalenderRegeln::Monat, "TFrameTermine_Serien_Monat.png",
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

namespace domv {
namespace {

// A week in May 2011 with appointments of several colours and kinds, and the
// staff for the planning rows.
class TerminKalender : public TermineSeite {
protected:
    const QDate mi{2011, 5, 18};
    int kollege = 0;

    void SetUp() override
    {
        TermineSeite::SetUp();
        kollege = staff(QStringLiteral("Kollege"), {1});
        listen();
        const QDate mo(2011, 5, 16);
        termin(1, QDateTime(mi, QTime(9, 0)), QDateTime(mi, QTime(10, 30)), QStringLiteral("Begehung Hauptstr. 5"), 1, 2, ich,
               QStringLiteral("Hauptstr. 5"));
        termin(2, QDateTime(mi, QTime(9, 30)), QDateTime(mi, QTime(11, 0)), QStringLiteral("Heizung Wartung"), 2, 1, kollege);
        termin(3, QDateTime(mi, QTime(14, 0)), QDateTime(mi, QTime(15, 0)), QStringLiteral("Eigentümerversammlung"), 5, 3, ich);
        termin(4, QDateTime(mo, QTime(8, 30)), QDateTime(mo, QTime(9, 0)), QStringLiteral("Jour fixe"), 4, 2, ich, {},
               QStringLiteral("RRULE:FREQ=WEEKLY;BYDAY=MO"));
        termin(5, QDateTime(mo.addDays(3), QTime(0, 0)), QDateTime(mo.addDays(5), QTime(0, 0)), QStringLiteral("Urlaub Kollege"), 13, 3,
               kollege);
        termin(6, QDateTime(mi.addDays(1), QTime(11, 0)), QDateTime(mi.addDays(1), QTime(12, 0)), QString(), -1, 0);
        // New appointments get their NR after these.
        db().execute(QStringLiteral("set generator TERMINE_CRM_ID_GEN to 100"));
    }
    // The index of the occurrence of NR nr starting at beginn among the planner's.
    static int index(const TerminPlaner* p, int nr, const QDateTime& beginn)
    {
        for (int i = 0; i < p->termine().size(); ++i)
            if (p->termine()[i].nr == nr && p->termine()[i].beginn.date() == beginn.date() &&
                p->termine()[i].beginn.time() == beginn.time())
                return i;
        return -1;
    }
    void bild(TFrameTermine& f, const char* datei)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(datei))));
    }
    // The page on a sheet around Wednesday, the day and week views from 08:00.
    static TerminPlaner* zeigen(TFrameTermine& f, int seite, const QDate& tag)
    {
        f.resize(1200, 700);
        f.show();
        f.setSeite(seite);
        f.zeigeDatum(tag);
        TerminPlaner* p = f.scheduler()->planer();
        p->setErsteStunde(8);
        return p;
    }
    // Answers the question of an occurrence with the radio button knopf once it
    // shows (after vorher, which may await the window that follows), and keeps
    // its title and choices.
    struct Frage {
        QString titel;
        QStringList wahl;
    } frage;
    void serienWahl(const char* knopf, const std::function<void()>& vorher = {})
    {
        using test::control;
        test::imFenster<TerminSerienWahl>([this, knopf, vorher](TerminSerienWahl& d) {
            frage = {d.windowTitle(),
                     {control<QRadioButton>(d, QStringLiteral("rbOccurrence"))->text(), control<QRadioButton>(d, QStringLiteral("rbSeries"))->text()}};
            if (vorher)
                vorher();
            control<QRadioButton>(d, QString::fromLatin1(knopf))->click();
            control<QPushButton>(d, QStringLiteral("btnOk"))->click();
        });
    }
    // A drag with the left button from one point to another.
    static void ziehen(TerminPlaner* p, const QPoint& von, const QPoint& nach)
    {
        QTest::mousePress(p, Qt::LeftButton, {}, von);
        for (const QPoint& q : {von + (nach - von) / 2, nach}) {
            QMouseEvent move(QEvent::MouseMove, q, p->mapToGlobal(q), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(p, &move);
        }
        QTest::mouseRelease(p, Qt::LeftButton, {}, nach);
    }
    // The first point from `von` on, stepping by `schritt`, that stands for the day.
    static QPoint punktAm(const TerminPlaner* p, QPoint von, const QPoint& schritt, const QDate& tag)
    {
        for (int n = 0; n < 2000 && p->rect().contains(von); ++n, von += schritt)
            if (p->zeitBei(von).date() == tag)
                return von;
        ADD_FAILURE() << tag.toString().toStdString();
        return {};
    }
    QVariant wert(const char* spalte, int nr)
    {
        return db().scalar(QStringLiteral("select %1 from TERMINE_CRM where NR = :N").arg(QString::fromLatin1(spalte)),
                           {{QStringLiteral("N"), nr}});
    }
    // The NR of the appointment with that subject and start, 0 when there is none.
    int nrVon(const QString& betreff, const QDateTime& beginn)
    {
        return db().scalar(QStringLiteral("select NR from TERMINE_CRM where BETREFF = :B and BEGINNT_AM = :T"),
                           {{QStringLiteral("B"), betreff}, {QStringLiteral("T"), beginn}})
            .toInt();
    }
};

TEST_F(TerminKalender, DayAndWeekDrawAppointmentsAtTheirTimesSideBySideWhereTheyOverlap)
{
    TFrameTermine f(db());
    f.resize(1200, 700);
    f.show();
    f.zeigeDatum(mi);
    TerminPlaner* p = f.scheduler()->planer();
    ASSERT_EQ(p->ansicht(), TerminPlaner::Tag);
    p->setErsteStunde(8);
    const int begehung = index(p, 1, QDateTime(mi, QTime(9, 0)));
    const int heizung = index(p, 2, QDateTime(mi, QTime(9, 30)));
    ASSERT_GE(begehung, 0);
    ASSERT_GE(heizung, 0);
    const QRect a = p->terminRechteck(begehung), b = p->terminRechteck(heizung);
    // each starts in its slot; the two overlap in time and so stand side by side
    EXPECT_EQ(p->zeitBei(a.topLeft() + QPoint(2, 2)), QDateTime(mi, QTime(9, 0)));
    EXPECT_EQ(p->zeitBei(b.topLeft() + QPoint(2, 2)), QDateTime(mi, QTime(9, 30)));
    EXPECT_FALSE(a.intersects(b));
    EXPECT_LT(a.right(), b.left());
    EXPECT_NEAR(a.height(), 3 * b.height() / 3, 2); // 90 minutes each
    EXPECT_EQ(p->termine()[begehung].farbe, QColor(231, 161, 162));
    bild(f, "TFrameTermine_Tag.png");

    // Double clicks: on an appointment its NR and start, on free time a new one
    // there; each opens the appointment editor (closed here with "Abbrechen").
    QSignalSpy offen(&f, &TFrameTermine::terminDoppelklick);
    QSignalSpy neu(&f, &TFrameTermine::neuerTermin);
    QString betreff;
    QTime beginn;
    auto editorSchliessen = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), QStringLiteral("TcrmMyEditTerminForm"));
            betreff = w->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditBetreff"))->text();
            beginn = w->findChild<QTimeEdit*>(QStringLiteral("teStart"))->time();
            qobject_cast<QDialog*>(w)->reject();
        });
    };
    editorSchliessen();
    QTest::mouseDClick(p, Qt::LeftButton, {}, a.center());
    ASSERT_EQ(offen.size(), 1);
    EXPECT_EQ(offen[0][0].toInt(), 1);
    EXPECT_EQ(offen[0][1].toDateTime(), QDateTime(mi, QTime(9, 0)));
    EXPECT_EQ(betreff, QStringLiteral("Begehung Hauptstr. 5"));
    const QRect drei = p->terminRechteck(index(p, 3, QDateTime(mi, QTime(14, 0))));
    editorSchliessen();
    QTest::mouseDClick(p, Qt::LeftButton, {}, QPoint(drei.center().x(), drei.bottom() + 10));
    ASSERT_EQ(neu.size(), 1);
    EXPECT_EQ(neu[0][0].toDateTime(), QDateTime(mi, QTime(15, 0)));
    EXPECT_EQ(beginn, QTime(15, 0));

    f.setSeite(TerminKalenderRegeln::Woche);
    f.zeigeDatum(mi);
    p->setErsteStunde(8);
    EXPECT_EQ(f.von(), QDate(2011, 5, 16));
    // the Monday meeting of the series on Monday, the holiday in the whole-day band above the slots
    const QRect jour = p->terminRechteck(index(p, 4, QDateTime(QDate(2011, 5, 16), QTime(8, 30))));
    EXPECT_EQ(p->zeitBei(jour.topLeft() + QPoint(2, 2)), QDateTime(QDate(2011, 5, 16), QTime(8, 30)));
    const QRect urlaub = p->terminRechteck(index(p, 5, QDateTime(QDate(2011, 5, 19), QTime(0, 0))));
    EXPECT_EQ(p->zeitBei(urlaub.topLeft() + QPoint(3, 3)), QDateTime(QDate(2011, 5, 19), QTime(0, 0)));
    EXPECT_EQ(p->zeitBei(urlaub.topRight() + QPoint(-3, 3)), QDateTime(QDate(2011, 5, 20), QTime(0, 0)));
    EXPECT_LT(urlaub.bottom(), jour.top());
    // the untitled one
    EXPECT_EQ(p->termine()[index(p, 6, QDateTime(QDate(2011, 5, 19), QTime(11, 0)))].betreff, QStringLiteral("Unbenannter Termin"));
    bild(f, "TFrameTermine_Woche.png");
}

TEST_F(TerminKalender, MonthYearAndPlanningSheets)
{
    TFrameTermine f(db());
    f.resize(1200, 700);
    f.show();
    f.setSeite(TerminKalenderRegeln::Monat);
    f.zeigeDatum(mi);
    TerminPlaner* p = f.scheduler()->planer();
    ASSERT_EQ(p->ansicht(), TerminPlaner::Monat);
    // the series' Mondays each stand in their day's cell
    for (int tag : {16, 23, 30}) {
        const QDateTime am(QDate(2011, 5, tag), QTime(8, 30));
        const int i = index(p, 4, am);
        ASSERT_GE(i, 0) << tag;
        EXPECT_EQ(p->zeitBei(p->terminRechteck(i).center()).date(), am.date()) << tag;
    }
    // the holiday stands on both its days
    const QRect urlaub = p->terminRechteck(index(p, 5, QDateTime(QDate(2011, 5, 19), QTime(0, 0))));
    EXPECT_EQ(p->zeitBei(urlaub.center()).date(), QDate(2011, 5, 19));
    bild(f, "TFrameTermine_Monat.png");

    f.setSeite(TerminKalenderRegeln::Jahr);
    f.zeigeDatum(mi);
    EXPECT_EQ(p->ansicht(), TerminPlaner::Jahr);
    const QRect jahr = p->terminRechteck(index(p, 1, QDateTime(mi, QTime(9, 0))));
    EXPECT_EQ(p->zeitBei(jahr.center()).date(), mi);
    EXPECT_EQ(p->zeitBei(p->terminRechteck(index(p, 4, QDateTime(QDate(2011, 12, 26), QTime(8, 30)))).center()).date(),
              QDate(2011, 12, 26));
    bild(f, "TFrameTermine_Jahr.png");

    f.setSeite(TerminKalenderRegeln::Planung);
    f.zeigeDatum(QDate(2011, 5, 16));
    EXPECT_EQ(f.bis(), QDate(2011, 5, 29));
    // staff rows: mine above the colleague's, the one without staff in the last row
    const QRect meins = p->terminRechteck(index(p, 1, QDateTime(mi, QTime(9, 0))));
    const QRect seins = p->terminRechteck(index(p, 2, QDateTime(mi, QTime(9, 30))));
    const QRect keins = p->terminRechteck(index(p, 6, QDateTime(QDate(2011, 5, 19), QTime(11, 0))));
    EXPECT_LT(meins.bottom(), seins.top());
    EXPECT_LT(seins.bottom(), keins.top());
    EXPECT_EQ(p->zeitBei(meins.center()).date(), mi);
    bild(f, "TFrameTermine_Planung.png");
}

TEST_F(TerminKalender, TheDeleteKeyLeavesOutOneOccurrenceOrTheSeriesAndASingleAppointmentAsksFirst)
{
    TFrameTermine f(db());
    TerminPlaner* p = zeigen(f, TerminKalenderRegeln::Woche, mi);
    const auto loeschen = [p](int nr, const QDateTime& am) {
        const int i = index(p, nr, am);
        ASSERT_GE(i, 0);
        QTest::mouseClick(p, Qt::LeftButton, {}, p->terminRechteck(i).center());
        EXPECT_EQ(p->gewaehlt(), i);
        QTest::keyClick(p, Qt::Key_Delete);
    };

    // this Monday's meeting only: the next one stays
    const QDateTime montag(QDate(2011, 5, 16), QTime(8, 30));
    serienWahl("rbOccurrence");
    loeschen(4, montag);
    EXPECT_EQ(frage.titel, QStringLiteral("Löschen bestätigen"));
    EXPECT_EQ(frage.wahl, (QStringList{QStringLiteral("Nur diesen Termin löschen"), QStringLiteral("Serie löschen")}));
    EXPECT_LT(index(p, 4, montag), 0);
    EXPECT_TRUE(wert("RECURRENCEINFO", 4).toString().contains(QStringLiteral("EXDATE:20110516T083000")));
    f.zeigeDatum(mi.addDays(7));
    ASSERT_GE(index(p, 4, montag.addDays(7)), 0);

    // the series
    serienWahl("rbSeries");
    loeschen(4, montag.addDays(7));
    EXPECT_TRUE(wert("NR", 4).isNull());
    EXPECT_LT(index(p, 4, montag.addDays(7)), 0);

    // a single appointment after its question: "Nein" keeps it
    f.zeigeDatum(mi);
    const QDateTime begehung(mi, QTime(9, 0));
    answer({mrNo, mrYes});
    loeschen(1, begehung);
    EXPECT_GE(index(p, 1, begehung), 0);
    loeschen(1, begehung);
    EXPECT_LT(index(p, 1, begehung), 0);
    EXPECT_TRUE(wert("NR", 1).isNull());
    const QString text = QStringLiteral("Termin \"Begehung Hauptstr. 5\" wirklich löschen?");
    EXPECT_EQ(messages->texts(), (QStringList{text, text}));
}

TEST_F(TerminKalender, DraggingMovesAnAppointmentOrItsEndStoresItAndWarnsOfAConflict)
{
    TFrameTermine f(db());
    TerminPlaner* p = zeigen(f, TerminKalenderRegeln::Tag, mi);
    const auto kasten = [p](int nr, const QDateTime& am) {
        const int i = index(p, nr, am);
        EXPECT_GE(i, 0) << nr;
        return p->terminRechteck(i);
    };
    const auto zeiten = [this](int nr) {
        return wert("BEGINNT_AM", nr).toDateTime().toString(QStringLiteral("dd.MM. hh:mm")) + u'-' +
               wert("ENDET_AM", nr).toDateTime().toString(QStringLiteral("dd.MM. hh:mm"));
    };
    const int slot = 20; // pixels of half an hour

    // the owners' meeting two hours earlier, then its lower edge half an hour down:
    // free of the others, stored with its change stamp
    const QRect v = kasten(3, QDateTime(mi, QTime(14, 0)));
    ziehen(p, v.center(), v.center() - QPoint(0, 4 * slot));
    EXPECT_EQ(zeiten(3), QStringLiteral("18.05. 12:00-18.05. 13:00"));
    EXPECT_EQ(wert("ZULETZT_ID", 3).toInt(), ich);
    const QRect w = kasten(3, QDateTime(mi, QTime(12, 0)));
    EXPECT_EQ(p->gewaehlt(), index(p, 3, QDateTime(mi, QTime(12, 0))));
    ziehen(p, QPoint(w.center().x(), w.bottom() - 1), QPoint(w.center().x(), w.bottom() - 1 + slot));
    EXPECT_EQ(zeiten(3), QStringLiteral("18.05. 12:00-18.05. 13:30"));
    EXPECT_TRUE(messages->messages.empty()) << messages->texts().join(u'|').toStdString();

    // over the inspection's time: moved all the same, and said
    ziehen(p, w.center(), w.center() - QPoint(0, 4 * slot));
    EXPECT_EQ(zeiten(3), QStringLiteral("18.05. 10:00-18.05. 11:30"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Konflikt mit einem anderen Termin.")});
    bild(f, "TFrameTermine_Gezogen.png");

    // a Monday of the series to Tuesday: that day's appointment of its own
    zeigen(f, TerminKalenderRegeln::Woche, mi);
    const QDateTime montag(QDate(2011, 5, 16), QTime(8, 30));
    const QPoint m = kasten(4, montag).center();
    ziehen(p, m, punktAm(p, m, QPoint(4, 0), montag.date().addDays(1)));
    const int einzeln = nrVon(QStringLiteral("Jour fixe"), montag.addDays(1));
    ASSERT_GT(einzeln, 0);
    EXPECT_NE(einzeln, 4);
    EXPECT_TRUE(wert("RECURRENCEINFO", einzeln).isNull());
    EXPECT_EQ(zeiten(einzeln), QStringLiteral("17.05. 08:30-17.05. 09:00"));
    EXPECT_TRUE(wert("RECURRENCEINFO", 4).toString().contains(QStringLiteral("EXDATE:20110516T083000")));
    EXPECT_LT(index(p, 4, montag), 0);
    EXPECT_GE(index(p, einzeln, montag.addDays(1)), 0);

    // the month moves by days and keeps the time
    f.setSeite(TerminKalenderRegeln::Monat);
    f.zeigeDatum(mi);
    const QPoint b = kasten(1, QDateTime(mi, QTime(9, 0))).center();
    ziehen(p, b, punktAm(p, b, QPoint(0, 4), mi.addDays(7)));
    EXPECT_EQ(zeiten(1), QStringLiteral("25.05. 09:00-25.05. 10:30"));
}

TEST_F(TerminKalender, AnOccurrenceOpensAloneOrAsItsSeriesAndAMonthDaysNumberShowsThatDay)
{
    using test::control;
    TFrameTermine f(db());
    TerminPlaner* p = zeigen(f, TerminKalenderRegeln::Woche, mi);
    const QDateTime montag(QDate(2011, 5, 16), QTime(8, 30));
    const auto oeffnen = [&](const QDateTime& am, const char* knopf, std::function<void(TcrmMyEditTerminForm&)> editor) {
        serienWahl(knopf, [editor] { test::imFenster<TcrmMyEditTerminForm>(editor); });
        QTest::mouseDClick(p, Qt::LeftButton, {}, p->terminRechteck(index(p, 4, am)).center());
        EXPECT_EQ(frage.titel, QStringLiteral("Serientermin öffnen"));
        EXPECT_EQ(frage.wahl, (QStringList{QStringLiteral("Diesen Termin öffnen"), QStringLiteral("Serie öffnen")}));
    };

    // this occurrence: its day and time, no series of its own; saved it stands apart
    oeffnen(montag, "rbOccurrence", [](TcrmMyEditTerminForm& e) {
        EXPECT_EQ(control<QDateEdit>(e, QStringLiteral("deStart"))->date(), QDate(2011, 5, 16));
        EXPECT_EQ(control<QTimeEdit>(e, QStringLiteral("teStart"))->time(), QTime(8, 30));
        EXPECT_FALSE(control<QPushButton>(e, QStringLiteral("dxBarButtonRecurrence"))->isEnabled());
        auto* b = control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff"));
        b->setText(QStringLiteral("Jour fixe mit Beirat"));
        emit b->textEdited(b->text());
        control<QPushButton>(e, QStringLiteral("dxBarLargeButtonOK"))->click();
    });
    const int einzeln = nrVon(QStringLiteral("Jour fixe mit Beirat"), montag);
    ASSERT_GT(einzeln, 0);
    EXPECT_GE(index(p, einzeln, montag), 0);
    EXPECT_LT(index(p, 4, montag), 0);
    EXPECT_EQ(wert("IDM1", einzeln).toInt(), ich);
    EXPECT_EQ(wert("BETREFF", 4).toString(), QStringLiteral("Jour fixe"));

    // the series: its own start; changed, "Löschen" asks first
    f.zeigeDatum(mi.addDays(7));
    QDate start;
    bool nochOffen = false;
    answer({mrNo});
    oeffnen(montag.addDays(7), "rbSeries", [&](TcrmMyEditTerminForm& e) {
        start = control<QDateEdit>(e, QStringLiteral("deStart"))->date();
        auto* b = control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff"));
        emit b->textEdited(b->text() + u'!');
        control<QPushButton>(e, QStringLiteral("dxBarButtonLoeschen"))->click();
        nochOffen = e.isVisible();
        e.reject();
    });
    EXPECT_EQ(start, QDate(2011, 5, 16));
    EXPECT_TRUE(nochOffen);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Wirklich löschen?")});
    EXPECT_FALSE(wert("NR", 4).isNull());

    // a day's number in the month: the day sheet on that day
    f.setSeite(TerminKalenderRegeln::Monat);
    f.zeigeDatum(mi);
    const QDate tag(2011, 5, 25);
    const QPoint zelle = punktAm(p, punktAm(p, QPoint(2, 30), QPoint(0, 2), QDate(2011, 5, 23)), QPoint(2, 0), tag);
    QTest::mouseClick(p, Qt::LeftButton, {}, zelle + QPoint(10, 6));
    EXPECT_EQ(f.seite(), TerminKalenderRegeln::Tag);
    EXPECT_EQ(f.von(), tag);
}

TEST_F(TerminKalender, TheNavigatorSwitchesSheetsByTheNumberOfChosenDays)
{
    TFrameTermine f(db());
    f.resize(1200, 700);
    f.show();
    f.setSeite(TerminKalenderRegeln::Woche);
    f.zeigeDatum(mi);
    DatumsNavigator* nav = f.scheduler()->navigator();
    const auto ziehen = [nav](const QDate& von, const QDate& bis) {
        QTest::mousePress(nav, Qt::LeftButton, {}, nav->tagRechteck(von).center());
        QMouseEvent move(QEvent::MouseMove, nav->tagRechteck(bis).center(), nav->mapToGlobal(nav->tagRechteck(bis).center()),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(nav, &move);
        QTest::mouseRelease(nav, Qt::LeftButton, {}, nav->tagRechteck(bis).center());
    };
    // two days on the week sheet: the month sheet
    ziehen(QDate(2011, 5, 10), QDate(2011, 5, 11));
    EXPECT_EQ(f.seite(), TerminKalenderRegeln::Monat);
    EXPECT_EQ(f.datum(), QDate(2011, 5, 10));
    EXPECT_EQ(f.von(), QDate(2011, 4, 25));
    // one day on the month sheet: the day sheet on that day
    QTest::mouseClick(nav, Qt::LeftButton, {}, nav->tagRechteck(QDate(2011, 5, 24)).center());
    EXPECT_EQ(f.seite(), TerminKalenderRegeln::Tag);
    EXPECT_EQ(f.von(), QDate(2011, 5, 24));
    EXPECT_EQ(nav->auswahl(), QList<QDate>{QDate(2011, 5, 24)});
    // Ctrl adds single days: several days again give the month sheet
    QTest::mouseClick(nav, Qt::LeftButton, Qt::ControlModifier, nav->tagRechteck(QDate(2011, 5, 27)).center());
    EXPECT_EQ(f.seite(), TerminKalenderRegeln::Monat);
    // on the planning sheet the sheet stays, whatever is chosen
    f.setSeite(TerminKalenderRegeln::Planung);
    ziehen(QDate(2011, 5, 2), QDate(2011, 5, 4));
    EXPECT_EQ(f.seite(), TerminKalenderRegeln::Planung);
    QTest::mouseClick(nav, Qt::LeftButton, {}, nav->tagRechteck(QDate(2011, 5, 9)).center());
    EXPECT_EQ(f.seite(), TerminKalenderRegeln::Planung);
    EXPECT_EQ(f.von(), QDate(2011, 5, 9));
    // the arrow shows the next months
    const QDate erster = nav->ersterMonat();
    QTest::mouseClick(nav, Qt::LeftButton, {}, nav->weiterRechteck().center());
    EXPECT_EQ(nav->ersterMonat(), erster.addMonths(1));
}

TEST_F(TerminKalender, NothingSwitchesOrReloadsWhileTheCrmWindowRebuildsItsLists)
{
    haus(1);
    Vars->AnzEMailKonten = 0;
    Vars->IstServerPC = false;
    hauptfensterDienste().crmUebersichtNeuLaden = false;
    TcrmFormMain crm(nullptr, false);
    crm.ListenBereit = false;
    auto* f = new TFrameTermine(db(), &crm);
    f->resize(1200, 700);
    f->setSeite(TerminKalenderRegeln::Woche);
    f->zeigeDatum(mi);
    TFrameScheduler* s = f->scheduler();
    EXPECT_FALSE(s->seitenliste().IBQuerySchedulerListe.isOpen());
    DatumsNavigator* nav = s->navigator();
    QTest::mouseClick(nav, Qt::LeftButton, {}, nav->tagRechteck(QDate(2011, 5, 24)).center());
    EXPECT_EQ(f->seite(), TerminKalenderRegeln::Woche);
    s->mitarbeiterAuswahl()->setCurrentIndex(1);
    EXPECT_FALSE(s->seitenliste().IBQuerySchedulerListe.isOpen());

    crm.ListenBereit = true;
    QTest::mouseClick(nav, Qt::LeftButton, {}, nav->tagRechteck(QDate(2011, 5, 24)).center());
    EXPECT_EQ(f->seite(), TerminKalenderRegeln::Tag);
    EXPECT_TRUE(s->seitenliste().IBQuerySchedulerListe.isOpen());
}

// The open cases, tasks and calls beside the calendar, around a fixed today.
class TerminSeitenliste : public TermineSeite {
protected:
    const QDate heute{2026, 5, 10};
    int kollege = 0;

    void SetUp() override
    {
        TermineSeite::SetUp();
        crm->EnsureDefaults();
        haus(1);
        kollege = staff(QStringLiteral("Kollege"), {1});
        listen();
    }
    void aufgabe(const QString& betreff, const QDateTime& faellig, const QVariant& idm1, int vorlage = 0)
    {
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, ISVORLAGE) "
                                    "values (gen_id(AUFGABE_ID_GEN, 1), 1, 0, 0, :B, :T, :T, :M, -1, :V)"),
                     {{QStringLiteral("B"), betreff}, {QStringLiteral("T"), faellig}, {QStringLiteral("M"), idm1},
                      {QStringLiteral("V"), vorlage}});
    }
    // The groups with their subjects, as the list shows them.
    static QStringList gezeigt(TFrameScheduler* s)
    {
        QStringList r;
        const GruppierteListe* m = s->seitenModell();
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex gi = m->index(g, 0);
            QStringList betreffe;
            for (int z = 0; z < m->rowCount(gi); ++z)
                betreffe << m->index(z, 0, gi).data().toString();
            r << gi.data().toString() + u':' + betreffe.join(u',');
        }
        return r;
    }
};

TEST_F(TerminSeitenliste, DueItemsOfTheLastTwoWeeksToTheEndOfTomorrowByStaff)
{
    const int fall = vorgang(1, QStringLiteral("Fall gestern"), QDateTime(heute.addDays(-1), QTime(16, 0)));
    db().execute(QStringLiteral("update VORGANG set IDM1 = :M where ID = :ID"), {{QStringLiteral("M"), ich}, {QStringLiteral("ID"), fall}});
    const int vorlage = vorgang(1, QStringLiteral("Vorlagefall"), QDateTime(heute, QTime(9, 0)));
    db().execute(QStringLiteral("update VORGANG set ISVORLAGE = 1, IDM1 = :M where ID = :ID"),
                 {{QStringLiteral("M"), ich}, {QStringLiteral("ID"), vorlage}});
    aufgabe(QStringLiteral("übermorgen"), QDateTime(heute.addDays(2), QTime(10, 0)), ich);
    aufgabe(QStringLiteral("vor 15 Tagen"), QDateTime(heute.addDays(-15), QTime(9, 0)), ich);
    aufgabe(QStringLiteral("vor 14 Tagen"), QDateTime(heute.addDays(-14), QTime(9, 0)), ich);
    aufgabe(QStringLiteral("morgen spät"), QDateTime(heute.addDays(1), QTime(23, 30)), ich);
    aufgabe(QStringLiteral("Vorlageaufgabe"), QDateTime(heute, QTime(8, 0)), ich, 1);
    aufgabe(QStringLiteral("ohne Mitarbeiter"), QDateTime(heute, QTime(10, 0)), QVariant());
    aufgabe(QStringLiteral("des Kollegen"), QDateTime(heute, QTime(11, 0)), kollege);

    TFrameTermine f(db());
    f.scheduler()->heute = heute;
    f.resize(1200, 700);
    f.show();
    f.zeigeDatum(heute);
    TFrameScheduler* s = f.scheduler();
    QComboBox* wahl = s->mitarbeiterAuswahl();
    ASSERT_GE(wahl->count(), 3);
    EXPECT_EQ(wahl->itemText(0), QStringLiteral("Meine"));
    EXPECT_EQ(wahl->itemText(1), QStringLiteral("[alle]"));
    EXPECT_EQ(wahl->currentIndex(), 0);
    // latest first, as the list sorts by due date
    EXPECT_EQ(gezeigt(s).join(u'|'), QStringLiteral("Morgen:morgen spät|Gestern:Fall gestern|In den letzten 14 Tagen:vor 14 Tagen"));

    wahl->setCurrentIndex(1);
    const QStringList alle = gezeigt(s);
    EXPECT_TRUE(alle.contains(QStringLiteral("Heute:ohne Mitarbeiter,des Kollegen")) ||
                alle.contains(QStringLiteral("Heute:des Kollegen,ohne Mitarbeiter")))
        << alle.join(u'|').toStdString();
    EXPECT_FALSE(alle.join(u'|').contains(QStringLiteral("Vorlage")));

    wahl->setCurrentIndex(wahl->findText(crmVars().MitarbeiterNamen[crmVars().MitarbeiterIDs.indexOf(QString::number(kollege))]));
    EXPECT_EQ(gezeigt(s).join(u'|'), QStringLiteral("Heute:des Kollegen"));
    wahl->setCurrentIndex(1);
    EXPECT_TRUE(f.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("TFrameTermine_Seitenliste.png"))));
}

TEST_F(TerminSeitenliste, BothSideListsColourAnItemByItsDueDayNotItsTime)
{
    // The traffic light of 10 May with the default days: today is due (yellow), tomorrow soon due (green).
    const QColor gelb(0xFF, 0x99, 0x3A), gruen(0x3A, 0xAD, 0x66);
    const struct {
        const char* betreff;
        QDateTime faellig;
        QColor farbe;
    } faelle[] = {
        {"gestern 10 Uhr", QDateTime(heute.addDays(-1), QTime(10, 0)), gelb},
        {"heute 0:30", QDateTime(heute, QTime(0, 30)), gelb},
        {"heute 23 Uhr", QDateTime(heute, QTime(23, 0)), gelb},
        {"morgen", QDateTime(heute.addDays(1), QTime(9, 0)), gruen},
    };
    for (const auto& f : faelle)
        aufgabe(QString::fromUtf8(f.betreff), f.faellig, ich);
    for (const bool kalender : {true, false}) {
        Seitenlistenbereich liste(db(), kalender, nullptr);
        liste.heute = heute;
        liste.RefreshListe(ich);
        const GruppierteListe* m = liste.modell();
        for (const auto& f : faelle) {
            const QModelIndex i = m->suchen(QStringLiteral("BETREFF"), {QString::fromUtf8(f.betreff)});
            ASSERT_TRUE(i.isValid()) << f.betreff;
            EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), f.farbe) << f.betreff << (kalender ? " (Kalender)" : " (E-Mail)");
        }
    }
}

}
}
