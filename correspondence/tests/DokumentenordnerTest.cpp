// An evidence record taken over as an appointment, and the move of a folder's
// documents with their records, on a small firm and a temporary disk.
#include "correspondence/Dokumentenordner.h"
#include "correspondence/NachweisTermin.h"
#include "correspondence/Nachweisversand.h"
#include "correspondence/tests/SerienbriefFixture.h"
#include "core/ShellUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace domv::test {
namespace {

namespace D = Dokumentenordner;

class Dokumentenordner : public Dokumentenplatte {
protected:
    QString datei(const QString& relativ) { return plattenDatei(relativ, relativ.toUtf8()); }
    int satz(const QString& dokument)
    {
        const int nr = ++m_nr;
        sql(QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, ERLEDIGT, DOKUMENT) values "
                           "(:N, '2013-05-01', '10:00', 'Brief', 'N', :D)"),
            {{"N", nr}, {"D", dokument}});
        db().commitRetaining();
        return nr;
    }
    QString pfad(int nr)
    {
        return db().scalar(QStringLiteral("select DOKUMENT from NACHWEIS where NR=:N"), {{QStringLiteral("N"), nr}}).toString();
    }
    int m_nr = 1000;
};

TEST_F(Dokumentenordner, AnEvidenceRecordBecomesAnAppointmentByItsAccount)
{
    sql("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, KNR, OBJEKT, BEMERKUNG, ERLEDIGT) values "
        "(1, '2013-05-01', '10:00', 'Zählerablesung', 100200, 3, 'Schlüssel beim Hausmeister', 'N')");
    db().commitRetaining();
    const auto vorher = zeilenAlsText(db(), "select * from NACHWEIS");
    struct Fall {
        int knr;
        int onr;
        const char* erwartet; // KKNR | BKNR | EKNR | ONR
    };
    const Fall faelle[] = {
        {100200, 3, "<null> | 100200 | <null> | 3"},
        {200100, 3, "<null> | <null> | 200100 | 3"},
        {70001, 3, "70001 | <null> | <null> | 3"},
        {100200, 0, "<null> | 100200 | <null> | <null>"},
    };
    for (const Fall& f : faelle) {
        NachweisTermin t;
        t.beginn = QDateTime(QDate(2013, 6, 3), QTime(9, 30));
        t.betreff = QStringLiteral("Zählerablesung");
        t.knr = f.knr;
        t.onr = f.onr;
        t.notiz = QStringLiteral("Schlüssel beim Hausmeister");
        t.mitarbeiterId = 7;
        t.erfasst = QDateTime(QDate(2013, 5, 28), QTime(16, 45));
        const int nr = nachweisAlsTermin(db(), t);
        ASSERT_GT(nr, 0);
        db().rollbackRetaining();
        EXPECT_EQ(zeilenAlsText(db(), QStringLiteral("select KKNR, BKNR, EKNR, ONR from TERMINE_CRM where NR=%1").arg(nr)),
                  std::vector<std::string>{f.erwartet})
            << f.knr;
        EXPECT_EQ(zeilenAlsText(db(), QStringLiteral("select BEGINNT_AM, ENDET_AM, BETREFF, STATUS, PRIORITAET, NOTIZ, "
                                                     "IDM1, ERFASST_ID, ERFASST from TERMINE_CRM where NR=%1")
                                          .arg(nr)),
                  std::vector<std::string>{"2013-06-03T09:30:00.000 | 2013-06-03T10:30:00.000 | Zählerablesung | 0 | 0 | "
                                           "Schlüssel beim Hausmeister | 7 | 7 | 2013-05-28T16:45:00.000"});
    }
    EXPECT_EQ(zeilenAlsText(db(), "select * from NACHWEIS"), vorher);
}

TEST_F(Dokumentenordner, TheFolderListHoldsEachFolderOnceInLowerCase)
{
    satz(datei(QStringLiteral("Briefe/A.doc")));
    satz(datei(QStringLiteral("Briefe/B.doc")));
    satz(datei(QStringLiteral("Scans/C.pdf")));
    const QString p = platte.path().toLower();
    EXPECT_EQ(D::ordnerListe(db()), (QStringList{p + "/briefe/", p + "/scans/"}));
}

TEST_F(Dokumentenordner, RefusalsBeforeTheQuestion)
{
    QString q, z;
    EXPECT_EQ(D::pruefen(false, q, z), D::kMsgKeineOrdner);
    EXPECT_EQ(D::pruefen(true, q, z), D::kMsgKeineQuelle);
    q = QStringLiteral("/daten/briefe/");
    EXPECT_EQ(D::pruefen(true, q, z), D::kMsgKeinZiel);
    z = QStringLiteral("/Daten/Briefe");
    EXPECT_EQ(D::pruefen(true, q, z), "Quell- und Zielordner sind identisch. Verschieben nicht möglich.");
    z = QStringLiteral("/daten/neu");
    EXPECT_EQ(D::pruefen(true, q, z), QString());
    EXPECT_EQ(z, "/daten/neu/");
    EXPECT_EQ(D::frage(2, q, z), "Möchten Sie 2 Dokument(e) \r\rvon:  /daten/briefe/\r\rnach: /daten/neu/\r\rverschieben?");
}

TEST_F(Dokumentenordner, MovesWithFreeNamesAndLeavesMissingAndSubfolderFilesAlone)
{
    const QString quelle = QDir(platte.path()).filePath(QStringLiteral("Alt/"));
    const QString ziel = QDir(platte.path()).filePath(QStringLiteral("Neu/"));
    const int brief = satz(datei(QStringLiteral("Alt/Brief.doc")));
    const int weg = satz(QDir(platte.path()).filePath(QStringLiteral("Alt/Weg.doc")));
    const int unten = satz(datei(QStringLiteral("Alt/Unter/Tief.doc")));
    datei(QStringLiteral("Neu/Brief.doc"));
    datei(QStringLiteral("Neu/Brief(1).doc"));

    const auto liste = D::kandidaten(db(), quelle.toLower());
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.front().nr, brief);
    const D::Ergebnis e = D::verschieben(db(), liste, ziel);
    EXPECT_EQ(e.verschoben, 1);
    EXPECT_TRUE(e.fehler.isEmpty());
    db().rollbackRetaining(); // what was committed stays
    EXPECT_EQ(pfad(brief), ziel + "Brief(2).doc");
    EXPECT_TRUE(QFileInfo::exists(ziel + "Brief(2).doc"));
    EXPECT_FALSE(QFileInfo::exists(quelle + "Brief.doc"));
    EXPECT_EQ(pfad(weg), quelle + "Weg.doc");
    EXPECT_EQ(pfad(unten), quelle + "Unter/Tief.doc");
    EXPECT_TRUE(QFileInfo::exists(quelle + "Unter/Tief.doc"));
    EXPECT_EQ(D::ergebnisText(1, 1), "Es wurden 1 Dokument(e) verschoben.");
}

TEST_F(Dokumentenordner, ACopyFailingAtTheThirdOfFiveStopsTheRun)
{
    const QString quelle = QDir(platte.path()).filePath(QStringLiteral("Alt/"));
    const QString ziel = QDir(platte.path()).filePath(QStringLiteral("Neu/"));
    QDir().mkpath(ziel);
    QList<int> nrn;
    for (int i = 1; i <= 5; ++i)
        nrn << satz(datei(QStringLiteral("Alt/D%1.doc").arg(i)));
    const auto liste = D::kandidaten(db(), quelle);
    ASSERT_EQ(liste.size(), 5);
    int kopien = 0;
    const D::Ergebnis e = D::verschieben(db(), liste, ziel, [&](const QString& q, const QString& z) {
        if (++kopien == 3)
            throw DateiFehler(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(z));
        CopyFileTo(q, z);
    });
    EXPECT_EQ(e.verschoben, 2);
    EXPECT_EQ(e.fehler, "Datei " + ziel + "D3.doc kann nicht erstellt werden");
    db().rollbackRetaining();
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("D%1.doc").arg(i + 1);
        const bool bewegt = i < 2;
        EXPECT_EQ(pfad(nrn[i]), (bewegt ? ziel : quelle) + name) << i;
        EXPECT_EQ(QFileInfo::exists(quelle + name), !bewegt) << i;
        EXPECT_EQ(QFileInfo::exists(ziel + name), bewegt) << i;
    }
    EXPECT_EQ(D::ergebnisText(5, 2), "Es wurden 2 Dokument(e) verschoben. 3 Dokumente konnten nicht verschoben werden, "
                                     "da zugeordnete Datei nicht mehr vorhanden.");
}

TEST_F(Dokumentenordner, SendingPresetsByTheListsMainAssignment)
{
    haus(4, 1); // owners' association only
    using Z = Nachweisliste::Zuordnung;
    const NachweisVersandAktuell akt{7, 3, 100300, 200300};
    struct Fall {
        Z z;
        NachweisVersandSatz satz;
        const char* erwartet; // haus whg bew eig eigNr kontakt art vorausgewählt
    };
    const Fall faelle[] = {
        {Z::ObjektEinheit, {100200, 3, 0, 0}, "3 2 100200 200200 -1 -1 1 1"},
        {Z::ObjektEinheit, {200500, 3, 0, 0}, "3 5 100500 200500 -1 -1 2 1"},
        {Z::ObjektEinheit, {0, 4, 0, 0}, "4 -1 -1 -1 -1 -1 2 0"},
        {Z::ObjektEinheit, {0, 3, 0, 0}, "3 -1 -1 -1 -1 -1 1 0"},
        {Z::Eigentuemer, {0, 3, 0, 12}, "7 3 100300 200300 12 -1 5 1"},
        {Z::Kontakt, {0, 3, 9, 0}, "7 3 100300 200300 -1 9 4 1"},
        {Z::Kontakt, {0, 3, 0, 0}, "7 3 100300 200300 -1 0 4 0"},
    };
    for (const Fall& f : faelle) {
        const NachweisVersand v = nachweisVersandVorgaben(db(), f.z, f.satz, akt);
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                      .arg(v.hausNr).arg(v.whgNr).arg(v.bewKnr).arg(v.eigKnr).arg(v.eigNr).arg(v.kontaktNr)
                      .arg(v.empfaengerArt).arg(int(v.vorausgewaehlt)),
                  QString::fromLatin1(f.erwartet))
            << int(f.z) << " " << f.satz.knr;
    }
}

}
}
