// The agenda editor as a user meets it, and a whole meeting as a new user records
// it: list, meeting data, agenda and ballots.
#include "settlements/tests/Versammlungshaus.h"
#include "settlements/ui/TVerAuswertungDlg.h"
#include "settlements/ui/TVerListeDlg.h"
#include "settlements/ui/TVersDatDlg.h"
#include "settlements/ui/Einzugslineal.h"
#include "settlements/ui/TVersThemenDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/WindowRegistry.h"
#include "masterdata/ui/Datumsfeld.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QTreeWidget>

namespace domv::test {
namespace {

class TVersThemenDlgTest : public VersammlungTest {
protected:
    void SetUp() override
    {
        VersammlungTest::SetUp();
        if (HasFatalFailure())
            return;
        AktuelleVersammlung& a = AktuelleVersammlung::instanz();
        a = {};
        a.onr = 1;
        a.vernr = 1;
        a.titelzeile = Versammlungen::titelzeile(Versammlungen::lesen(db(), 1, 1));
    }
    static QStringList baum(TVersThemenDlg& d)
    {
        QStringList l;
        for (QTreeWidgetItemIterator it(d.baum()); *it; ++it)
            l << (*it)->text(0);
        return l;
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    MessageRecorder meldungen;
};

TEST_F(TVersThemenDlgTest, AnEmptyAgendaShowsTheFirstItemsAndNewMainItemsComeWithASubItem)
{
    db().execute(QStringLiteral("delete from VERTHEMEN where ONR = 1 and VERNR = 1"));
    db().commitRetaining();
    TVersThemenDlg d(db());
    EXPECT_EQ(baum(d), (QStringList{QStringLiteral("1. Tagesordnungspunkt 1"), QStringLiteral("1.1 Tagesordnungsunterpunkt 1")}));
    EXPECT_EQ(control<QLabel>(d, QStringLiteral("KopfLabel"))->text(), AktuelleVersammlung::instanz().titelzeile);
    EXPECT_EQ(d.markiertesThema(), themaId(1, 0));
    EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("SpeedButton1"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("SpeedButton2"))->isEnabled());
    klick(d, "sbThHzf");
    EXPECT_EQ(baum(d).mid(2), (QStringList{QStringLiteral("2. Neuer Tagesordnungspunkt"), QStringLiteral("2.1 Neuer Tagesordnungsunterpunkt")}));
    d.markieren(themaId(2, 1));
    klick(d, "sbUThhzf");
    EXPECT_EQ(baum(d).last(), QStringLiteral("2.2 Neuer Tagesordnungsunterpunkt"));
    EXPECT_EQ(d.markiertesThema(), themaId(2, 2));
    // the only other main item moves up with its sub-items
    d.markieren(themaId(2, 0));
    EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("SpeedButton1"))->isEnabled());
    klick(d, "SpeedButton1");
    EXPECT_EQ(baum(d).first(), QStringLiteral("1. Neuer Tagesordnungspunkt"));
    // deleting the main item of two leaves one, which cannot go
    klick(d, "spLoeschen");
    d.markieren(themaId(1, 0));
    klick(d, "spLoeschen");
    ASSERT_FALSE(meldungen.messages.empty());
    EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("Der Tagesordnungspunkt kann nicht gelöscht werden. Zu der Versammlung "
                                                             "MUSS mindestens ein Thema vorhanden sein."));
    EXPECT_EQ(baum(d).first(), QStringLiteral("1. Tagesordnungspunkt 1"));
}

// Title, switches and a formatted description are stored and come back; the
// ballot rows take the new title, an item no longer voted loses its double qualification.
TEST_F(TVersThemenDlgTest, AnItemIsStoredWithItsTitleSwitchesAndFormattedDescription)
{
    {
        Versammlungen::Thema t = Versammlungen::thema(db(), themaId(1, 1));
        t.abstimmung = true;
        t.doppqual = true;
        Versammlungen::themaSpeichern(db(), t);
        teilnehmen(1, 1, {200100});
        Versammlungen::stimmzettelAbgleichen(db(), 1, 1);
    }
    {
        TVersThemenDlg d(db());
        d.markieren(themaId(1, 1));
        EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("DBCheckBox3"))->isChecked());
        auto* titel = control<QLineEdit>(d, QStringLiteral("DBEdit1"));
        titel->setText(QStringLiteral("Dachsanierung d'Ecke"));
        emit titel->editingFinished();
        EXPECT_EQ(d.baum()->currentItem()->text(0), QStringLiteral("1.1 Dachsanierung d'Ecke"));
        control<QCheckBox>(d, QStringLiteral("DBCheckBox1"))->click();
        EXPECT_FALSE(control<QCheckBox>(d, QStringLiteral("DBCheckBox3"))->isChecked());
        EXPECT_FALSE(control<QCheckBox>(d, QStringLiteral("DBCheckBox3"))->isEnabled());
        control<QCheckBox>(d, QStringLiteral("DBCheckBox2"))->click();

        // a bold heading, a centred line and two bullets, typed and formatted with the bar
        QTextEdit* e = d.beschreibung();
        e->setFocus();
        QTextCursor c = e->textCursor();
        c.insertText(QStringLiteral("Angebot"));
        c.insertBlock();
        c.insertText(QStringLiteral("Mitte"));
        c.insertBlock();
        c.insertText(QStringLiteral("Erstens"));
        c.insertBlock();
        c.insertText(QStringLiteral("Zweitens"));
        e->setTextCursor(c);
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
        control<QToolButton>(d, QStringLiteral("BoldButton"))->click();
        c.movePosition(QTextCursor::NextBlock);
        e->setTextCursor(c);
        control<QToolButton>(d, QStringLiteral("CenterAlign"))->click();
        c.movePosition(QTextCursor::NextBlock);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
        control<QToolButton>(d, QStringLiteral("BulletsButton"))->click();
        EXPECT_TRUE(control<QLabel>(d, QStringLiteral("StatusZeile"))->text().startsWith(QStringLiteral(" Zeile:   4")));
        // The ruler shows the indents of the paragraph at the caret, points as pixels (× 4/3).
        QTextBlockFormat einzug;
        einzug.setLeftMargin(36);
        einzug.setTextIndent(18);
        einzug.setRightMargin(9);
        c.movePosition(QTextCursor::Start);
        c.mergeBlockFormat(einzug);
        e->setTextCursor(c);
        const auto* lineal = d.findChild<Einzugslineal*>(QStringLiteral("Ruler"));
        ASSERT_NE(lineal, nullptr);
        EXPECT_EQ(lineal->links(), 48);
        EXPECT_EQ(lineal->ersteZeile(), 72);
        EXPECT_EQ(lineal->rechts(), 12);
        bild(d, QStringLiteral("TVersThemenDlg"));
        // moving to another item stores this one
        d.markieren(themaId(1, 0));
    }
    const Versammlungen::Thema t = Versammlungen::thema(db(), themaId(1, 1));
    EXPECT_EQ(t.kurzbez, QStringLiteral("Dachsanierung d'Ecke"));
    EXPECT_FALSE(t.abstimmung);
    EXPECT_FALSE(t.doppqual);
    EXPECT_TRUE(t.impbeschl);
    EXPECT_TRUE(t.text.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_EQ(wert(QStringLiteral("select NAME from VERERG where THEMAID = :T"), {{QStringLiteral("T"), t.id}}).toString(),
              QStringLiteral("Dachsanierung d'Ecke"));

    TVersThemenDlg d(db());
    d.markieren(t.id);
    const QTextDocument* doc = d.beschreibung()->document();
    ASSERT_EQ(doc->blockCount(), 4) << doc->toPlainText().toStdString();
    const QTextBlock b1 = doc->begin();
    EXPECT_EQ(b1.text(), QStringLiteral("Angebot"));
    EXPECT_GE(b1.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    const QTextBlock b2 = b1.next();
    EXPECT_TRUE(b2.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_LT(b2.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    const QTextBlock b3 = b2.next();
    ASSERT_TRUE(b3.textList());
    EXPECT_EQ(b3.textList()->format().style(), QTextListFormat::ListDisc);
    ASSERT_TRUE(b3.next().textList());
    EXPECT_EQ(b3.next().text(), QStringLiteral("Zweitens"));
    EXPECT_FALSE(b2.textList());

    // "Beschreibungstext leeren" stores NULL
    control<QToolButton>(d, QStringLiteral("ToolButton5"))->click();
    EXPECT_TRUE(wert(QStringLiteral("select TEXT from VERTHEMEN where ID = :T"), {{QStringLiteral("T"), t.id}}).isNull());
}

// A new user records a whole meeting: a new meeting 1 of house 2 with two
// participants, an item typed and voted on, both ballots entered.
TEST_F(TVersThemenDlgTest, ANewUserRecordsAMeetingFromListToBallots)
{
    AktuelleVersammlung::instanz() = {};
    eigentuemer(200100, 11, QStringLiteral("Adler"), 600, 0, 2);
    eigentuemer(200200, 12, QStringLiteral("Busch"), 400, 0, 2);
    db().execute(QStringLiteral("update OBJEKTE set GA52 = 1000 where ONR = 2"));
    db().execute(QStringLiteral("delete from VERSAMMLUNG where ONR = 2"));
    db().commitRetaining();
    WindowRegistry::instance().add(QStringLiteral("TBEListeDlg"), [](QVariantMap& f) {
        f.insert(QStringLiteral("Auswahl"), QStringList{QStringLiteral("2_200100"), QStringLiteral("2_200200")});
        return true;
    });
    aktuellesHaus(2);
    {
        TVerListeDlg liste(db());
        ASSERT_EQ(liste.hausNr(), 2);
        EXPECT_FALSE(control<QPushButton>(liste, QStringLiteral("btnBearbeiten"))->isEnabled());
        liste.versammlungsdaten = [this](int onr, int vernr) {
            TVersDatDlg d(db(), onr, vernr);
            control<QLineEdit>(d, QStringLiteral("VERNR"))->setText(QStringLiteral("1"));
            control<QLineEdit>(d, QStringLiteral("VERART"))->setText(QStringLiteral("ordentliche"));
            control<QLineEdit>(d, QStringLiteral("VERSTR"))->setText(QStringLiteral("Rathaus, Saal 2"));
            control<QLineEdit>(d, QStringLiteral("VERPLZORT"))->setText(QStringLiteral("80331 München"));
            control<Datumsfeld>(d, QStringLiteral("cxDBDateEdit1"))->setDatum(QDate(2025, 6, 3));
            control<QLineEdit>(d, QStringLiteral("VERZEIT"))->setText(QStringLiteral("18:00"));
            control<QLineEdit>(d, QStringLiteral("VLNAME"))->setText(QStringLiteral("Hausverwaltung Sommer"));
            klick(d, "TeilnehmerBtn");
            klick(d, "OKBtn");
            return d.result() == QDialog::Accepted;
        };
        klick(liste, "btnNeu");
        EXPECT_EQ(control<QTableWidget>(liste, QStringLiteral("cxGridVerListe"))->rowCount(), 1);
        EXPECT_TRUE(control<QPushButton>(liste, QStringLiteral("btnBearbeiten"))->isEnabled());
        bild(liste, QStringLiteral("TVerListeDlg"));
        klick(liste, "OKBtn");
        EXPECT_EQ(liste.result(), QDialog::Accepted);
    }
    const AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    EXPECT_EQ(a.onr, 2);
    EXPECT_EQ(a.vernr, 1);
    EXPECT_EQ(a.titelzeile, QStringLiteral("1. ordentliche, Rathaus, Saal 2, 80331 München, am 03.06.2025 um 18:00"));
    {
        TVersThemenDlg themen(db());
        themen.markieren(themaId(1, 1, 2, 1));
        control<QLineEdit>(themen, QStringLiteral("DBEdit1"))->setText(QStringLiteral("Wahl des Beirats"));
        control<QCheckBox>(themen, QStringLiteral("DBCheckBox1"))->click();
        klick(themen, "OKBtn");
        klick(themen, "CancelBtn");
    }
    {
        TVerAuswertungDlg stimmen(db());
        ASSERT_EQ(stimmen.teilnehmer()->count(), 2);
        ASSERT_EQ(stimmen.panelAnzahl(), 1);
        stimmen.feld(0, 0)->click(); // Adler: Ja
        stimmen.teilnehmer()->setCurrentRow(1);
        stimmen.feld(0, 2)->click(); // Busch: Enthaltung
        klick(stimmen, "BitBtn1");
    }
    EXPECT_EQ(wert(QStringLiteral("select KURZBEZ || ': ' || JA_KOEPFE || '/' || NEIN_KOEPFE || '/' || ENTHALTUNG_KOEPFE || ' ' || ERGEBNIS "
                                  "from VERSAMMLUNG_ERG(2, 1) where UTP = 1"))
                  .toString(),
              QStringLiteral("Wahl des Beirats: 1/0/1 angenommen"));
    WindowRegistry::instance().remove(QStringLiteral("TBEListeDlg"));
}

}
}
