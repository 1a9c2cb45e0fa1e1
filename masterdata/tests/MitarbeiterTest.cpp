// Assigning and deleting staff members.
#include "core/db/DbError.h"
#include "masterdata/Mitarbeiter.h"
#include "masterdata/tests/StammdatenFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace domv {
namespace {

class MitarbeiterRegeln : public test::Stammdaten {
protected:
    // An appointment with the staff member in the given IDM columns.
    void termin(int nr, const QString& spalten, int id)
    {
        QString werte;
        for (int i = 0; i < spalten.count(u',') + 1; ++i)
            werte += QStringLiteral(", :ID");
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, STATUS, BETREFF, BEGINNT_AM, ENDET_AM, %1) "
                                    "values (:NR, 0, 'x', '2024-01-01', '2024-01-01'%2)").arg(spalten, werte),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("ID"), id}});
    }
};

TEST_F(MitarbeiterRegeln, AssignmentsKeepOneStaffMemberPerAdministration)
{
    const int zweite = administration(QStringLiteral("Zweite"));
    const int anna = staff(QStringLiteral("Anna"), {1, zweite});
    EXPECT_TRUE(Mitarbeiter::zuordnen(db(), zweite, 1));
    EXPECT_FALSE(Mitarbeiter::zuordnen(db(), zweite, 1)); // already assigned: nothing happens
    EXPECT_TRUE(Mitarbeiter::zuordnungAufheben(db(), zweite, anna));
    EXPECT_FALSE(Mitarbeiter::zuordnungAufheben(db(), zweite, 1)); // the last one
    EXPECT_EQ(count(QStringLiteral("select count(*) from MITARBEITER where ID=:I"), {{QStringLiteral("I"), anna}}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERW_MITARBEITER where MITARBEITER_ID=:I"), {{QStringLiteral("I"), anna}}), 1);
}

TEST_F(MitarbeiterRegeln, StaffDeletionRefusesTheLoggedInAndTheOnlyMemberAndClearsEveryLink)
{
    using P = Mitarbeiter::LoeschPruefung;
    EXPECT_EQ(Mitarbeiter::loeschenPruefen(db(), 1, 1).ergebnis, P::Angemeldet);
    const int zweite = administration(QStringLiteral("Zweite"));
    const int allein = staff(QStringLiteral("Allein"), {zweite});
    const P p = Mitarbeiter::loeschenPruefen(db(), allein, 1);
    EXPECT_EQ(p.ergebnis, P::EinzigerMitarbeiter);
    EXPECT_TRUE(Mitarbeiter::einzigerText(p).contains(QStringLiteral("\"Zweite GmbH\"")));

    // Member of two administrations that each have another member, linked twice in one appointment.
    const QString pfad = userDir.path() + QStringLiteral("/EMail/99/");
    QDir().mkpath(pfad + QStringLiteral("Posteingang"));
    QFile(pfad + QStringLiteral("Posteingang/a.msg")).open(QIODevice::WriteOnly);
    const int bert = staff(QStringLiteral("Bert"), {1, zweite}, pfad);
    termin(1, QStringLiteral("IDM2, IDM7"), bert);
    db().execute(QStringLiteral("insert into ANRUF (ID, STATUS, BETREFF, DATUM, IDM1, IDM3) values (1, 0, 'x', '2024-01-01', :B, 1)"),
                 {{QStringLiteral("B"), bert}});
    db().commitRetaining();
    const P q = Mitarbeiter::loeschenPruefen(db(), bert, 1);
    ASSERT_EQ(q.ergebnis, P::Erlaubt);
    EXPECT_EQ(q.nachrichten, 1);
    EXPECT_EQ(q.verweise, (std::array<int, 4>{1, 0, 0, 1})); // the appointment counts once
    EXPECT_TRUE(Mitarbeiter::postfachFrage(q).startsWith(QStringLiteral("Im Postfach des Mitarbeiters \"Bert V\"")));
    EXPECT_EQ(Mitarbeiter::verweiseFrage(q).left(40), QStringLiteral("Es sind noch Termine (1), Anrufe (1) für"));

    Mitarbeiter::loeschen(db(), bert, q.emailPfad);
    db().rollbackRetaining(); // committed already
    EXPECT_EQ(count(QStringLiteral("select count(*) from MITARBEITER where ID=:B"), {{QStringLiteral("B"), bert}}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERW_MITARBEITER where MITARBEITER_ID=:B"), {{QStringLiteral("B"), bert}}), 0);
    EXPECT_TRUE(value(QStringLiteral("select IDM2 from TERMINE_CRM where NR=1")).isNull());
    EXPECT_TRUE(value(QStringLiteral("select IDM7 from TERMINE_CRM where NR=1")).isNull());
    EXPECT_EQ(value(QStringLiteral("select IDM3 from ANRUF where ID=1")).toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(pfad));
    EXPECT_TRUE(QFileInfo::exists(trash() + QStringLiteral("/99/Posteingang/a.msg")));
}

TEST_F(MitarbeiterRegeln, FailedStaffDeletionKeepsLinksAndMailFolder)
{
    const QString pfad = userDir.path() + QStringLiteral("/EMail/77/");
    QDir().mkpath(pfad);
    const int carl = staff(QStringLiteral("Carl"), {1}, pfad);
    termin(1, QStringLiteral("IDM1"), carl);
    db().commitRetaining();
    // Another connection holds the row: the unit of work fails as a whole.
    Database andere;
    andere.open(path);
    andere.execute(QStringLiteral("update MITARBEITER set TEL='1' where ID=:C"), {{QStringLiteral("C"), carl}});
    EXPECT_THROW(Mitarbeiter::loeschen(db(), carl, pfad), DbError);
    andere.rollbackRetaining();
    andere.close();
    EXPECT_EQ(value(QStringLiteral("select IDM1 from TERMINE_CRM where NR=1")).toInt(), carl);
    EXPECT_TRUE(QFileInfo::exists(pfad));
}

}
}
