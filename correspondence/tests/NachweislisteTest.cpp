// The evidence list's rules on a small firm: its filters, the deletes with their
// portal questions, the copies for resubmission, the preview's choices and the
// export; and the evidence editor's checks and portal marks.
#include "correspondence/Nachweisauswahl.h"
#include "correspondence/Nachweisliste.h"
#include "correspondence/Nachweisportal.h"
#include "correspondence/tests/SerienbriefFixture.h"
#include "core/Messages.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace domv::test {
namespace {

namespace L = Nachweisliste;
namespace P = Nachweisportal;

// Gives each test a small firm: two houses, a unit in house 1, two persons and contact 5. Tests
// add evidence records with satz, run the list or editor on the shared dataset, and read the
// outcome with zeile straight from the table, so what they compare is what was really stored.
class Nachweise : public Serienbrief {
protected:
    // The one dataset that both L::oeffnen and the save test use. Opening it again replaces the
    // rows an earlier step listed, so a step must open it before relying on its contents or
    // position.
    Dataset& ds() { return dm2->NWIBDataSet; }
    void SetUp() override
    {
        Serienbrief::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // rows below would be inserted into a fixture that is not ready.
        if (HasFatalFailure())
            return;
        haus(1, 2);
        haus(2, 2);
        einheit(1, 1);
        person(1, QStringLiteral("Adler"), QStringLiteral("Anna"));
        person(2, QStringLiteral("Bauer"), QStringLiteral("Bernd"));
        kontakt(5, QStringLiteral("Dachdecker Ost"));
        // Commits the base rows but keeps the transaction going, so a rollback during a test
        // cannot take them away.
        db().commitRetaining();
    }
    // A record of 1 May 2013 with the given assignments "COL=value, ...".
    int satz(const QString& betreff, const QString& mehr = {})
    {
        // Counts up before use, so a test's first record is 1001. The number is returned because
        // it is the only handle the tests have on the record later.
        const int nr = ++m_nr;
        sql(QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, ERLEDIGT) values (:N, '2013-05-01', '10:00', :B, 'N')"),
            {{"N", nr}, {"B", betreff}});
        // The assignments go into the statement as SQL, so texts need their own quotes, inner
        // quotes are doubled, and subqueries work. As this runs after the insert, it can also
        // replace a default, such as DATUM for a record in June.
        if (!mehr.isEmpty())
            sql(QStringLiteral("update NACHWEIS set ") + mehr + QStringLiteral(" where NR=:N"), {{"N", nr}});
        return nr;
    }
    QStringList gelistet(const L::Filter& f)
    {
        L::oeffnen(*dm2, f);
        // The loop below reads by row number up to recordCount, so all rows are fetched first.
        ds().fetchAll();
        QStringList out;
        for (int r = 0; r < ds().recordCount(); ++r)
            out << ds().value(r, QStringLiteral("BETREFF")).toString();
        // Sorting makes the comparison independent of the list's own order. Expected lists must
        // therefore be written in sorted order, and these tests say nothing about how the list is
        // ordered on screen.
        out.sort();
        return out;
    }
    // Reads columns of one record as a single text joined with " | ". The column list becomes part
    // of the statement, so expressions like coalesce(EIG,-1) are possible; callers use them to
    // make a null visible.
    QString zeile(int nr, const char* spalten)
    {
        const auto z = zeilenAlsText(db(), QStringLiteral("select %1 from NACHWEIS where NR=:N").arg(QLatin1String(spalten)), {{"N", nr}});
        // A missing record gives "<fehlt>" instead of an empty text, which lets the delete tests
        // tell a removed record from one with empty columns.
        return z.empty() ? QStringLiteral("<fehlt>") : QString::fromStdString(z.front());
    }
    int m_nr = 1000; // the generator's numbers stay below
};

TEST_F(Nachweise, FiltersOfTheListOnAFixture)
{
    // Six of the seven records lie on 1 May and differ in owner, contact, house, folder, staff
    // member or document, so that a filter on one of these leaves a recognisable subset. The June
    // record may only appear once the period is open.
    satz(QStringLiteral("Adler Brief"), QStringLiteral("EIG=1, OBJEKT=1"));
    satz(QStringLiteral("Bauer Brief"), QStringLiteral("EIG=2"));
    satz(QStringLiteral("Dach Haus 1"), QStringLiteral("LIEF=5, OBJEKT=1, ARCHIV_TREE_NR=10001"));
    satz(QStringLiteral("Dach Haus 2"), QStringLiteral("LIEF=5, OBJEKT=2, BEARBEITER='Meier'"));
    satz(QStringLiteral("Ohne Haus"), QStringLiteral("BEMERKUNG='Rückfrage bei O''Neill', DOKUMENT='/tmp/x.pdf', BEWEIG=2"));
    satz(QStringLiteral("Einheit"), QStringLiteral("OBJEKT=1, KNR=100100, GNR=7, DOKUMENT='/tmp/y.pdf'"));
    satz(QStringLiteral("Im Juni"), QStringLiteral("OBJEKT=1, DATUM='2013-06-15'"));
    verwalter(2, QStringLiteral("Zweite Verwaltung"));
    // House 2 moves to administrator 2. In the list of administrator 1 "Dach Haus 2" must then
    // drop out, besides "Bauer Brief" and "Ohne Haus", which have no house at all.
    sql("update OBJEKTE set VERWNR=2 where ONR=2");

    const QDate mai1(2013, 5, 1), mai31(2013, 5, 31);
    // The period is May 2013. The records lie on its first day, so every match also shows that the
    // start date belongs to the period.
    auto filter = [&] {
        L::Filter f;
        f.von = mai1;
        f.bis = mai31;
        return f;
    };
    struct Fall {
        const char* was;
        // Changes a fresh May filter, so a case holds only the fields it is about and inherits
        // nothing from the case before it.
        std::function<void(L::Filter&)> setzen;
        // Must be in sorted order, because gelistet sorts what it returns.
        QStringList erwartet;
    } faelle[] = {
        {"the first owner person filters like any other",
         [](L::Filter& f) { f.eigVorgabe = 0; f.zuordnung = L::Zuordnung::Eigentuemer; f.eigNr = 1; },
         {"Adler Brief"}},
        {"owners without one chosen: every record with an owner person",
         [](L::Filter& f) { f.eigVorgabe = 0; f.zuordnung = L::Zuordnung::Eigentuemer; },
         {"Adler Brief", "Bauer Brief"}},
        {"a contact's records of all houses, the house choice playing no part",
         [](L::Filter& f) { f.kontaktVorgabe = 0; f.zuordnung = L::Zuordnung::Kontakt; f.kontaktNr = 5; f.onr = 1; },
         {"Dach Haus 1", "Dach Haus 2"}},
        {"<alle> for an administrator hides records without house and other administrators' houses",
         [](L::Filter& f) { f.alleVerwalter = false; f.verwNr = 1; },
         {"Adler Brief", "Dach Haus 1", "Einheit"}},
        {"<alle> for all administrators lists everything of the period",
         [](L::Filter&) {},
         {"Adler Brief", "Bauer Brief", "Dach Haus 1", "Dach Haus 2", "Einheit", "Ohne Haus"}},
        {"a house and a unit", [](L::Filter& f) { f.onr = 1; f.knr = 100100; }, {"Einheit"}},
        {"a search with a single quote finds its record", [](L::Filter& f) { f.suche = QStringLiteral("O'Neill"); }, {"Ohne Haus"}},
        {"the search ignores the subject's letter case", [](L::Filter& f) { f.suche = QStringLiteral("dach haus"); },
         {"Dach Haus 1", "Dach Haus 2"}},
        {"a folder", [](L::Filter& f) { f.ordnerNr = 10001; }, {"Dach Haus 1"}},
        {"a staff member", [](L::Filter& f) { f.bearbeiter = QStringLiteral("Meier"); }, {"Dach Haus 2"}},
        {"an equipment item", [](L::Filter& f) { f.gnr = 7; }, {"Einheit"}},
        {"only with document", [](L::Filter& f) { f.nurMitDokument = true; }, {"Einheit", "Ohne Haus"}},
        {"only published", [](L::Filter& f) { f.nurMitDokument = true; f.nurFreigabe = true; }, {"Ohne Haus"}},
        {"open ends", [](L::Filter& f) { f.von = QDate(); f.bis = QDate(); f.onr = 1; f.knr = -1; },
         {"Adler Brief", "Dach Haus 1", "Einheit", "Im Juni"}},
    };
    for (const Fall& fall : faelle) {
        L::Filter f = filter();
        fall.setzen(f);
        EXPECT_EQ(gelistet(f), fall.erwartet) << fall.was;
    }
    // The search text and the staff name are parameters, never statement text.
    L::Filter f = filter();
    // If this text were pasted into the statement, its quote would end the literal and the "or
    // 1=1" would let every record through. As a parameter it is just a text that no record
    // contains, so the list must come back empty.
    f.suche = QStringLiteral("x' or 1=1 --");
    f.bearbeiter = QStringLiteral("Meier'");
    const L::Abfrage a = L::abfrage(f);
    EXPECT_FALSE(a.bedingung.contains(QStringLiteral("O'Neill")));
    // Both values contain a quote, so a condition without any quote shows that neither of them was
    // written into it.
    EXPECT_FALSE(a.bedingung.contains(u'\''));
    EXPECT_TRUE(gelistet(f).isEmpty());
    EXPECT_EQ(L::datumFehler(QDate(2013, 6, 1), QDate(2013, 5, 1)),
              QStringLiteral("\"Datum von\" ist größer als \"Datum bis\". Bitte Eingabe ändern."));
    // A period of one day is valid, and one with an open end cannot be in the wrong order, so
    // neither gives a message.
    EXPECT_TRUE(L::datumFehler(QDate(2013, 5, 1), QDate(2013, 5, 1)).isEmpty());
    EXPECT_TRUE(L::datumFehler(QDate(2013, 6, 1), QDate()).isEmpty());
}

TEST_F(Nachweise, DeletesAskAboutThePortal)
{
    // One record on the portal: both questions answered Yes marks it for the upload program.
    const int web = satz(QStringLiteral("Im Portal"), QStringLiteral("IMWEB=1, BEWEIG=2, PORTALSTATUS=0, SYNC=0"));
    const int ohne = satz(QStringLiteral("Normal"));
    db().commitRetaining();
    L::oeffnen(*dm2, L::Filter());
    // The delete works on the dataset's current row, so the test has to stand on the portal record
    // before calling it.
    ASSERT_TRUE(ds().locate(QStringLiteral("NR"), web));
    // Queued answers, used up in the order the questions come: first whether to delete the entry,
    // then the question about the portal.
    messages->answers = {mrYes, mrYes};
    EXPECT_TRUE(L::eintragLoeschen(db(), ds()));
    // The row is still there after a confirmed delete. It only carries status 4 and SYNC 1, since
    // the portal's copy has to go as well.
    EXPECT_EQ(zeile(web, "PORTALSTATUS, SYNC"), "4 | 1");
    EXPECT_TRUE(messages->contains(QStringLiteral("Möchten Sie den Eintrag Im Portal wirklich löschen?")));
    EXPECT_TRUE(messages->contains(QStringLiteral("steht im Internetportal und muss auch gelöscht werden")));
    // The other is deleted after the first question.
    L::oeffnen(*dm2, L::Filter(), ohne);
    // No locate is needed, because the number given to oeffnen selects the record. One answer is
    // enough, as a record that is not on the portal raises no second question.
    messages->answers = {mrYes};
    EXPECT_TRUE(L::eintragLoeschen(db(), ds()));
    EXPECT_EQ(zeile(ohne, "NR"), "<fehlt>");

    // All listed with two on the portal: No deletes nothing at all.
    const int a = satz(QStringLiteral("A"), QStringLiteral("IMWEB=1, BEWEIG=1"));
    const int b = satz(QStringLiteral("B"), QStringLiteral("IMWEB=1, BEWEIG=2"));
    // IMWEB 0 here and a null IMWEB in the next record must both count as not being on the portal.
    const int c = satz(QStringLiteral("C"), QStringLiteral("IMWEB=0"));
    const int d = satz(QStringLiteral("D"));
    db().commitRetaining();
    L::oeffnen(*dm2, L::Filter());
    // Drops the messages of the single deletes, so the text looked for below can only come from
    // this run.
    messages->messages.clear();
    messages->answers = {mrOk, mrNo};
    EXPECT_FALSE(L::alleLoeschen(db(), ds()));
    // Five records are left: A to D and "Im Portal", which the first delete only marked. "Normal"
    // is already gone.
    EXPECT_EQ(zeilenAlsText(db(), "select count(*) from NACHWEIS").front(), "5");
    // The three are A, B and "Im Portal". A record already marked for deletion still counts while
    // its IMWEB is 1.
    EXPECT_TRUE(messages->contains(QStringLiteral("(Anz: 3 stehen noch im Internetportal")));
    // Yes marks those on the portal and deletes the others.
    L::oeffnen(*dm2, L::Filter());
    messages->answers = {mrOk, mrYes};
    EXPECT_TRUE(L::alleLoeschen(db(), ds()));
    for (int nr : {a, b, web})
        EXPECT_EQ(zeile(nr, "PORTALSTATUS, SYNC"), "4 | 1") << nr;
    for (int nr : {c, d})
        EXPECT_EQ(zeile(nr, "NR"), "<fehlt>") << nr;

    // Only the portal's copy: on the portal SYNC 1 and status 3, otherwise the columns emptied.
    const int p1 = satz(QStringLiteral("P1"), QStringLiteral("IMWEB=1, BEWEIG=2, PORTALKATEGORIE='Bescheide', PORTALDOKUMENT='a.pdf', SYNC=0"));
    // Has publication data and SYNC 1 but no IMWEB, so it is waiting and has not reached the
    // portal. Its columns can be emptied at once, while p1 has to keep its own.
    const int p2 = satz(QStringLiteral("P2"), QStringLiteral("BEWEIG=1, PORTALKATEGORIE='Formulare', PORTALDOKUMENT='b.pdf', "
                                                           "PORTALSTATUS=1, SYNC=1, ENR=1, BEWEIG_ID=9, PC_NAME='pc'"));
    const int p3 = satz(QStringLiteral("P3"));
    // The result counts the records that were changed. P3 was never published, so it is passed
    // over and the count is 2, not 3.
    EXPECT_EQ(L::nurPortalLoeschen(db(), {p1, p2, p3}), 2);
    EXPECT_EQ(zeile(p1, "SYNC, PORTALSTATUS, BEWEIG, PORTALDOKUMENT"), "1 | 3 | 2 | a.pdf");
    // The columns must become null, not 0 or an empty text: coalesce yields -1 or "-" only for a
    // null.
    EXPECT_EQ(zeile(p2, "coalesce(PORTALSTATUS,-1), coalesce(BEWEIG,-1), coalesce(SYNC,-1), coalesce(PORTALKATEGORIE,'-'), "
                        "coalesce(PORTALDOKUMENT,'-'), coalesce(ENR,-1), coalesce(BEWEIG_ID,-1), coalesce(PC_NAME,'-')"),
              "-1 | -1 | -1 | - | - | -1 | -1 | -");
}

TEST_F(Nachweise, CopiesForResubmission)
{
    // The counter goes before the first dot, so "Akte.2013.pdf" becomes "Akte(1).2013.pdf". An
    // existing counter is raised as a number, 9 to 10. Brackets without a number are ordinary
    // text, and the new counter is put in front of them.
    const struct {
        const char* aus;
        const char* wird;
    } namen[] = {{"", "(1)"},
                 {"Mahnung", "Mahnung(1)"},
                 {"Brief.doc", "Brief(1).doc"},
                 {"Brief(1).doc", "Brief(2).doc"},
                 {"Brief(9).doc", "Brief(10).doc"},
                 {"Akte.2013.pdf", "Akte(1).2013.pdf"},
                 {"Plan (alt).pdf", "Plan (1)(alt).pdf"}};
    for (const auto& n : namen)
        EXPECT_EQ(L::naechsterKopiename(QString::fromUtf8(n.aus)), QString::fromUtf8(n.wird)) << n.aus;

    // The record copy: today, the next copy name, links, remark and folder; not published.
    QTemporaryDir ordner;
    const QString brief = QDir(ordner.path()).filePath(QStringLiteral("Brief.doc"));
    {
        // The inner block closes the file at its end, so the content is written out before
        // anything copies it.
        QFile f(brief);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Original");
    }
    const int nr = satz(QStringLiteral("Brief an Adler"),
                        QStringLiteral("OBJEKT=1, KNR=100100, EIG=0, BEMERKUNG='bitte prüfen', ARCHIV_TREE_NR=10001, GNR=7, "
                                       "BEWEIG=2, PORTALSTATUS=1, SYNC=1, KATEGORIE='Post', DOKUMENT='") + brief + u'\'');
    // A fixed time makes the copy's date, time and weekday predictable: 3 February 2014 was a
    // Monday, hence "Mo" below.
    const QDateTime jetzt(QDate(2014, 2, 3), QTime(9, 30));
    const int kopie1 = L::satzMitDokumentKopieren(db(), nr, jetzt);
    // Copies the same original a second time. "Brief(1).doc" is already in the folder by then, so
    // the document name has to move on to "Brief(2).doc" and must not overwrite the first copy.
    const int kopie2 = L::satzMitDokumentKopieren(db(), nr, jetzt);
    ASSERT_GT(kopie1, 0);
    ASSERT_GT(kopie2, kopie1);
    // Four values are not carried over and show as -1: the owner number 0, which becomes null, the
    // equipment item, and the two publication columns. BEWEIG and PORTALSTATUS have to be null, or
    // the copy would count as published.
    EXPECT_EQ(zeile(kopie1, "DATUM, ZEIT, WOTAG, BETREFF, OBJEKT, KNR, coalesce(EIG,-1), BEMERKUNG, ARCHIV_TREE_NR, KATEGORIE, "
                            "ERLEDIGT, coalesce(GNR,-1), coalesce(BEWEIG,-1), coalesce(PORTALSTATUS,-1)"),
              "2014-02-03 | 09:30:00.000 | Mo | Brief an Adler(1) | 1 | 100100 | -1 | bitte prüfen | 10001 | Post | N | -1 | -1 | -1");
    EXPECT_EQ(zeile(kopie1, "DOKUMENT"), QDir(ordner.path()).filePath(QStringLiteral("Brief(1).doc")));
    EXPECT_EQ(zeile(kopie2, "DOKUMENT"), QDir(ordner.path()).filePath(QStringLiteral("Brief(2).doc")));
    // The original must survive unchanged, and both copies must hold its full content.
    for (const char* datei : {"Brief.doc", "Brief(1).doc", "Brief(2).doc"}) {
        QFile f(QDir(ordner.path()).filePath(QString::fromLatin1(datei)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datei;
        EXPECT_EQ(f.readAll(), QByteArray("Original")) << datei;
    }
    // A document that cannot be copied leaves no record copy.
    const int weg = satz(QStringLiteral("Weg"), QStringLiteral("DOKUMENT='") + ordner.path() + QStringLiteral("/fehlt.doc'"));
    // Counted before and after the failed copy, so a record inserted first and left behind would
    // be noticed.
    const QString vorher = QString::fromStdString(zeilenAlsText(db(), "select count(*) from NACHWEIS").front());
    EXPECT_EQ(L::satzMitDokumentKopieren(db(), weg, jetzt), 0);
    EXPECT_EQ(QString::fromStdString(zeilenAlsText(db(), "select count(*) from NACHWEIS").front()), vorher);
    EXPECT_TRUE(messages->contains(L::kMsgVerschoben));
    // Without a document the plain copy keeps the record's path.
    const int plain = L::satzKopieren(db(), nr, jetzt);
    // satzKopieren leaves the file alone, so both records now point to the same document.
    EXPECT_EQ(zeile(plain, "DOKUMENT"), brief);
}

TEST_F(Nachweise, PreviewChoicesZoomAndWhatMayBeStarted)
{
    // The ending decides, in any letter case. A path without an ending does not go to the text
    // page.
    for (const char* p : {"a.TXM", "b.doc", "c.Docx", "d.rtf", "e.txt"})
        EXPECT_TRUE(L::aufTextSeite(QString::fromLatin1(p))) << p;
    for (const char* p : {"a.pdf", "b.jpg", "c.html", "d"})
        EXPECT_FALSE(L::aufTextSeite(QString::fromLatin1(p))) << p;
    // A setting out of range falls back to 100, not to the nearest limit: 600 gives 100 and not
    // 400. The values 10 and 400 are still accepted as they are.
    EXPECT_EQ(L::zoomAusEinstellung(600), 100);
    EXPECT_EQ(L::zoomAusEinstellung(5), 100);
    EXPECT_EQ(L::zoomAusEinstellung(400), 400);
    EXPECT_EQ(L::zoomAusEinstellung(10), 10);

    QTemporaryDir ordner;
    // Writes a file into the temporary folder and returns its path. The owner's execute bit is set
    // only on request, so a case can be refused for its name or content alone.
    auto datei = [&](const char* name, const QByteArray& inhalt, bool ausfuehrbar = false) {
        const QString p = QDir(ordner.path()).filePath(QString::fromLatin1(name));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        f.close();
        if (ausfuehrbar)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return p;
    };
    // No path at all and a path to a missing file are separate cases with separate messages.
    EXPECT_EQ(L::oeffnenFehler(QString()), L::kMsgKeinDokument);
    EXPECT_EQ(L::oeffnenFehler(ordner.path() + QStringLiteral("/weg.pdf")), L::kMsgVerschoben);
    EXPECT_TRUE(L::oeffnenFehler(datei("brief.pdf", "%PDF-1.4")).isEmpty());
    // These three are refused although they lack the execute bit, and the upper-case ".EXE" shows
    // that letter case does not matter.
    EXPECT_EQ(L::oeffnenFehler(datei("start.desktop", "[Desktop Entry]")), L::kMsgProgramm);
    EXPECT_EQ(L::oeffnenFehler(datei("run.sh", "echo")), L::kMsgProgramm);
    EXPECT_EQ(L::oeffnenFehler(datei("SETUP.EXE", "MZ")), L::kMsgProgramm);
    // The literal is split because "E" is a hex digit: in one piece, "\x7fE" would be read as a
    // single escape.
    EXPECT_EQ(L::oeffnenFehler(datei("tool", "\x7f" "ELF", true)), L::kMsgProgramm);
    // Here there is neither a program's ending nor the execute bit; only the "#!" at the start
    // tells that this is a script.
    EXPECT_EQ(L::oeffnenFehler(datei("skript", "#!/bin/sh\n")), L::kMsgProgramm);
}

TEST_F(Nachweise, ExportOfTheVisibleFields)
{
    satz(QStringLiteral("Brief \"Adler\""), QStringLiteral("OBJEKT=1, KNR=100100, BEMERKUNG='Geändert', GEAENDERT='2013-04-30'"));
    L::oeffnen(*dm2, L::Filter());
    QTemporaryDir ordner;
    ASSERT_TRUE(L::exportieren(ds(), ordner.path() + u'/'));
    QFile f(ordner.path() + QStringLiteral("/NACHWEISE.CSV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    // Splitting at the line feed leaves the carriage return at the end of each line, which the
    // check below uses to prove CRLF line ends.
    const QList<QByteArray> zeilen = inhalt.split('\n');
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].endsWith('\r'));
    // Latin-1 is enough to read the header, because "ä" has the same byte there as in
    // Windows-1252. Trimming removes the carriage return, which would otherwise stick to the last
    // field name.
    const QString kopf = QString::fromLatin1(zeilen[0]).trimmed();
    EXPECT_TRUE(kopf.startsWith(QStringLiteral("Datum;Zeit;Tag;Betreff;Kategorie;Erl.;Obj.;Einh.;ENR;Eig.;Lief.;Bearbeiter;"
                                                "Bemerkung;Geändert;Geändert von;Dokument;BEWEIG;")))
        << kopf.toStdString();
    // Hidden fields stay out.
    for (const char* feld : {"NR", "GNR", "ARCHIV_TREE_NR", "DATEI", "BLOBFILE_TYPE"})
        EXPECT_FALSE(kopf.split(u';').contains(QString::fromLatin1(feld))) << feld;
    // Windows-1252 ("ä" one byte), values quoted, the quotes of a text turned into blanks.
    EXPECT_TRUE(zeilen[0].contains("Ge\xe4ndert"));
    // Each quote becomes exactly one blank, so two blanks stand before Adler, one of them the
    // original space, and one after it.
    EXPECT_TRUE(zeilen[1].contains("\"Brief  Adler \""));
    EXPECT_TRUE(zeilen[1].contains("\"Ge\xe4ndert\""));
    EXPECT_TRUE(messages->contains(QStringLiteral("exportiert und kann mit anderen Programmen (z.B. Outlook, Excel) weiterverarbeitet werden.")));
}

// ---- The editor's rules -------------------------------------------------------------

TEST_F(Nachweise, EditorChecksBeforeSaving)
{
    // One input with the messages expected in their order; an empty list means it can be saved.
    // The portal name is compared too, because the check may rewrite it.
    struct Fall {
        const char* was;
        P::Eingabe e;
        QStringList meldungen;
        QString portalname; // after the check
    };
    // Builds an input that publishes to audience 2, the owners, for a whole house unless a case
    // says otherwise. Each case then only has to spoil the value it is about.
    auto eingabe = [](QString dok, int onr, QString name, QString kat = QStringLiteral("Bescheide"), int knr = -1, int pub = 2) {
        P::Eingabe e;
        e.veroeffentlichen = true;
        e.kategorie = kat;
        e.dokument = dok;
        e.onr = onr;
        e.knr = knr;
        e.publikum = pub;
        e.portalname = name;
        e.datum = QDate(2013, 5, 1);
        return e;
    };
    // A name without the document's ending gets it, "Protokoll" becoming "Protokoll.pdf", even
    // when the input is refused for another reason, as in the last case. A blank name stays blank.
    // The resident case expects two messages, so a missing name must not end the check before the
    // unit is looked at.
    std::vector<Fall> faelle = {
        {"a .docx publication is refused and the portal name emptied", eingabe("/d/brief.docx", 1, "brief.docx"),
         {P::kMsgDokumenttyp}, ""},
        {"the document's ending is appended", eingabe("/d/x.pdf", 1, "Protokoll"), {}, "Protokoll.pdf"},
        {"a .JPG name stays", eingabe("/d/plan.jpg", 1, "Plan.JPG"), {}, "Plan.JPG"},
        {"<alle> with publishing cannot be saved", eingabe("/d/x.pdf", -1, "x.pdf"), {P::kMsgOhneObjekt}, "x.pdf"},
        {"no document", eingabe("", 1, ""), {P::kMsgOhneDokument}, ""},
        {"no category", eingabe("/d/x.pdf", 1, "x.pdf", ""),
         {"Sie möchten das Dokument im Internet veröffentlichen. Bitte eine Kategorie auswählen."}, "x.pdf"},
        {"no portal name", eingabe("/d/x.pdf", 1, " "), {"Geben Sie eine Bezeichnung für das Dokument im Internet ein."}, " "},
        {"forbidden characters", eingabe("/d/x.pdf", 1, "a/b"),
         {"Die Zeichen: \r\r\\ / : * \" < > | \r\rsind unerlaubte Zeichen für einen Dateinamen (Bezeichnung des Dokuments im "
          "Internet). Bitte ändern."},
         "a/b"},
        {"an owner account for residents, after an earlier failure as well", eingabe("/d/x.pdf", 1, " ", "Bescheide", 200100, 1),
         {"Geben Sie eine Bezeichnung für das Dokument im Internet ein.",
          "Sie möchten ein Dokument im Portal für einen Bewohner veröffentlichen. Wählen Sie bitte bei \"Einheit:\" einen "
          "Bewohner aus."},
         " "},
        {"a tenant account for owners", eingabe("/d/x.pdf", 1, "x", "Bescheide", 100100, 2),
         {"Sie möchten ein Dokument im Portal für einen Eigentümer veröffentlichen. Wählen Sie bitte bei \"Einheit:\" einen "
          "Eigentümer aus."},
         "x.pdf"},
    };
    // Not const, because pruefen changes the input it is given.
    for (Fall& f : faelle) {
        const P::Pruefung p = P::pruefen(f.e);
        EXPECT_EQ(p.meldungen, f.meldungen) << f.was;
        EXPECT_EQ(f.e.portalname, f.portalname) << f.was;
    }
    P::Eingabe ordner;
    ordner.ordnerSichtbar = true;
    ordner.datum = QDate(2013, 5, 1);
    EXPECT_EQ(P::pruefen(ordner).meldungen, QStringList{"Bitte einen Ordner auswählen."});
    // Nothing is published here, so the portal checks stay silent and only the missing date is
    // reported.
    P::Eingabe ohneDatum;
    const P::Pruefung p = P::pruefen(ohneDatum);
    EXPECT_EQ(p.meldungen, QStringList{"Bitte ein Datum eingeben!"});
    EXPECT_TRUE(p.fehlerArt);
    // The first argument is the house's kind, the second the audience chosen so far. Kinds 0 and 1
    // force residents or owners whatever was chosen. Kind 2 allows both and keeps the choice, with
    // owners as the default when it is 0.
    EXPECT_EQ(P::publikumFuerHaus(0, 2), P::kBewohner);
    EXPECT_EQ(P::publikumFuerHaus(1, 1), P::kEigentuemer);
    EXPECT_EQ(P::publikumFuerHaus(2, 1), P::kBewohner);
    EXPECT_EQ(P::publikumFuerHaus(2, 0), P::kEigentuemer);
    // Residents and owners have separate lists, and even the first entries are spelled
    // differently. The chosen text itself is stored in PORTALKATEGORIE, so the spelling matters.
    EXPECT_EQ(P::kategorien(1).size(), 20);
    EXPECT_EQ(P::kategorien(2).size(), 32);
    EXPECT_EQ(P::kategorien(1).first(), "Adressen u. Tel.Nr.");
    EXPECT_EQ(P::kategorien(2).first(), "Adressen u. Tel.-Nr.");
}

TEST_F(Nachweise, EditorPortalMarksOfASave)
{
    // A publication already dealt with, at status 0 and SYNC 0. It lacks IMWEB, which the cases
    // add when the document is to be on the portal. The owner's ID is looked up by a subquery, as
    // the test does not know it beforehand.
    const QString veroeffentlicht = QStringLiteral(
        "OBJEKT=1, KNR=200100, ENR=1, BEWEIG=2, PORTALKATEGORIE='Bescheide', PORTALDOKUMENT='Plan.pdf', DOKUMENT='/d/plan.pdf', "
        "BEWEIG_ID=(select ID from EIGENTUEMER where ONR=1 and KNR=200100), PORTALSTATUS=0, SYNC=0");
    // Plays one save in the editor: open the record, take its stored state, change the choices,
    // mark, post. The result tells whether the save touched the portal columns.
    auto speichern = [&](int nr, const std::function<void(P::Auswahl&)>& aendern) {
        dm2->NWTabelleSetzen(TDM_2::NWTabelle::Nachweis, QStringLiteral(" where NR=:INR"));
        ds().setParam(QStringLiteral("INR"), nr);
        ds().open();
        ds().edit();
        // Has to be read before markieren, which writes into the same dataset row; afterwards the
        // old values could no longer be compared or kept.
        const P::Publikation s = P::gespeichert(ds());
        // The choices start out equal to the stored state, so a case that changes nothing is a
        // real save without changes. The values are given by position and must follow the order of
        // the fields in Auswahl.
        P::Auswahl c{s.beweig, s.kategorie, s.portalDokument, s.onr, s.knr, s.dokument};
        aendern(c);
        // The workstation name is passed with blanks around it, and PC_NAME is expected without
        // them.
        const bool markiert = P::markieren(ds(), s, c, db(), QStringLiteral(" arbeitsplatz "));
        ds().post();
        return markiert;
    };
    const QString spalten = QStringLiteral(
        "coalesce(PORTALSTATUS,-1), coalesce(SYNC,-1), coalesce(BEWEIG,-1), coalesce(PORTALKATEGORIE,'-'), "
        "coalesce(PORTALDOKUMENT,'-'), coalesce(PC_NAME,'-'), coalesce(PORTALKATEGORIE_ALT,'-'), coalesce(BEWEIG_ALT,-1)");
    auto lesen = [&](int nr) { return zeile(nr, spalten.toLatin1().constData()); };

    // Unchanged: nothing marked.
    const int gleich = satz(QStringLiteral("gleich"), veroeffentlicht + QStringLiteral(", IMWEB=1"));
    EXPECT_FALSE(speichern(gleich, [](P::Auswahl&) {}));
    EXPECT_EQ(lesen(gleich), "0 | 0 | 2 | Bescheide | Plan.pdf | - | - | -1");
    // Only the category changed on the portal: the old values kept, status 2.
    EXPECT_TRUE(speichern(gleich, [](P::Auswahl& c) { c.kategorie = QStringLiteral("Gutachten"); }));
    EXPECT_EQ(lesen(gleich), "2 | 1 | 2 | Gutachten | Plan.pdf | arbeitsplatz | Bescheide | 2");
    // All old values are kept, not just the changed category, so the former publication can still
    // be identified as a whole.
    EXPECT_EQ(zeile(gleich, "OBJEKT_ALT, KNR_ALT, ENR_ALT, DOKUMENT_ALT, PORTALDOKUMENT_ALT"), "1 | 200100 | 1 | /d/plan.pdf | Plan.pdf");
    // Changed but not on the portal: status 1, no old values.
    const int neuNichtImWeb = satz(QStringLiteral("geändert"), veroeffentlicht);
    EXPECT_TRUE(speichern(neuNichtImWeb, [](P::Auswahl& c) { c.portalname = QStringLiteral("Neu.pdf"); }));
    EXPECT_EQ(lesen(neuNichtImWeb), "1 | 1 | 2 | Bescheide | Neu.pdf | arbeitsplatz | - | -1");
    // Withdrawn while on the portal: the columns stay, status 3.
    const int zurueck = satz(QStringLiteral("zurück"), veroeffentlicht + QStringLiteral(", IMWEB=1"));
    EXPECT_TRUE(speichern(zurueck, [](P::Auswahl& c) { c.publikum = 0; }));
    // BEWEIG stays 2 although audience 0 was chosen: while the document is on the portal, the
    // withdrawal shows only in status 3 and SYNC 1.
    EXPECT_EQ(lesen(zurueck), "3 | 1 | 2 | Bescheide | Plan.pdf | arbeitsplatz | - | -1");
    // Withdrawn before it reached the portal: the columns emptied.
    const int nie = satz(QStringLiteral("nie"), veroeffentlicht);
    // Also reports true: emptying the columns counts as a change, even though no status is left
    // behind.
    EXPECT_TRUE(speichern(nie, [](P::Auswahl& c) { c.publikum = 0; }));
    EXPECT_EQ(lesen(nie), "-1 | -1 | -1 | - | - | - | - | -1");
    EXPECT_EQ(zeile(nie, "coalesce(ENR,-1), coalesce(BEWEIG_ID,-1)"), "-1 | -1");
    // A new publication: status 1 with the unit and the person's row.
    const int neu = satz(QStringLiteral("neu"), QStringLiteral("OBJEKT=1, DOKUMENT='/d/x.pdf'"));
    EXPECT_TRUE(speichern(neu, [](P::Auswahl& c) {
        c.publikum = 1;
        c.kategorie = QStringLiteral("Bescheide");
        c.portalname = QStringLiteral("x.pdf");
        c.onr = 1;
        c.knr = 100100;
    }));
    EXPECT_EQ(lesen(neu), "1 | 1 | 1 | Bescheide | x.pdf | arbeitsplatz | - | -1");
    // For audience 1 the ID comes from BEWOHNER, whereas the owner publications above take theirs
    // from EIGENTUEMER. The same column thus refers to different tables, depending on BEWEIG.
    EXPECT_EQ(zeile(neu, "KNR, ENR, BEWEIG_ID"),
              QStringLiteral("100100 | 1 | ") + QString::fromStdString(zeilenAlsText(db(), "select ID from BEWOHNER where ONR=1 and KNR=100100").front()));
}


// The choices the list and the editor share.
TEST_F(Nachweise, ChoicesOfHousesUnitsContactsAndOwners)
{
    kontakt(6, QStringLiteral("Aufzugsdienst"), QStringLiteral("ONR=1, BRANCHE='Aufzug', ORT='Köln', TEL2='0221 5'"));
    kontakt(7, QStringLiteral("Gärtner Zwei"), QStringLiteral("ONR=2"));
    kontakt(8, QStringLiteral("Unterkontakt"), QStringLiteral("LIEFKNR=70001"));
    // Belongs to house 2 but is linked to house 1 by the two rows that follow. It has to appear in
    // the list of house 1, and only once despite both links.
    kontakt(9, QStringLiteral("Verbunden"), QStringLiteral("ONR=2"));
    sql("insert into LIEFONRKNR (LNR, ONR, KNR) values (9, 1, 0)");
    sql("insert into LIEFONRKNR (LNR, ONR, KNR) values (9, 1, 1)");
    // Reduces an entry to its key and the text before the first comma, so that trade and telephone
    // number do not matter in the comparisons.
    auto namen = [](const EntryList& l) {
        QStringList n;
        for (const ListEntry& e : l)
            n << QString::number(e.Key) + u' ' + e.Text.section(u',', 0, 0);
        return n;
    };
    // A house: its own and the houseless contacts that are not sub-contacts, then the linked ones, each once.
    EXPECT_EQ(namen(Nachweisauswahl::kontakte(db(), 1)),
              (QStringList{"6 Aufzugsdienst", "5 Dachdecker Ost", "9 Verbunden"}));
    EXPECT_EQ(Nachweisauswahl::kontakte(db(), 1).front().Text, "Aufzugsdienst, Aufzug Köln, Tel. 0221 5");
    // Without a house there is no restriction: contacts of all houses and the sub-contact are
    // listed too.
    EXPECT_EQ(namen(Nachweisauswahl::kontakte(db(), -1)),
              (QStringList{"6 Aufzugsdienst", "5 Dachdecker Ost", "7 Gärtner Zwei", "8 Unterkontakt", "9 Verbunden"}));
    EXPECT_EQ(namen(Nachweisauswahl::eigentuemer(db())), (QStringList{"1 Adler Anna", "2 Bauer Bernd"}));
    // Units by the house's kind: both kinds, rental only, owners' association only.
    int art = -1;
    // The single unit of the fixture yields two entries, the tenant account 100100 and the owner
    // account 200100, because the house is of both kinds.
    EXPECT_EQ(namen(Nachweisauswahl::einheiten(db(), 1, &art)).size(), 2);
    EXPECT_EQ(art, 2);
    sql("update OBJEKTE set BSONST=0 where ONR=1");
    const EntryList miete = Nachweisauswahl::einheiten(db(), 1, &art);
    // Stops the test here if the list is empty, since front() on an empty list is undefined.
    ASSERT_EQ(miete.size(), 1u);
    EXPECT_EQ(miete.front().Key, 100100);
    EXPECT_EQ(art, 0);
    sql("update OBJEKTE set BSONST=1 where ONR=1");
    const EntryList weg = Nachweisauswahl::einheiten(db(), 1, &art);
    ASSERT_EQ(weg.size(), 1u);
    EXPECT_EQ(weg.front().Key, 200100);
    EXPECT_TRUE(Nachweisauswahl::einheiten(db(), -1).empty());
    // Positions with "<alle>" first.
    EXPECT_EQ(Nachweisauswahl::nummer(weg, 0), -1);
    // Position 0 belongs to "<alle>" and stands for -1, so an entry at index i of the list is
    // found at position i + 1: 200100, the first entry, is at position 1.
    EXPECT_EQ(Nachweisauswahl::nummer(weg, 1), 200100);
    EXPECT_EQ(Nachweisauswahl::index(weg, 200100), 1);
    // A number that is not in the list falls back to position 0, which is "<alle>".
    EXPECT_EQ(Nachweisauswahl::index(weg, 4711), 0);
}

}
}
