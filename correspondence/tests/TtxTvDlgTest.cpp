// The word processor window as a user works with it: letters from the library,
// saving, the merge fields and their panel, the library dialog, the save-as
// dialog and both previews.
#include "correspondence/Serienfelder.h"
#include "correspondence/Serienvorschau.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/Vorlagenbibliothek.h"
#include "correspondence/tests/SerienbriefFixture.h"
#include "correspondence/ui/TDocPreview.h"
#include "correspondence/ui/TDocSaveAsDlg.h"
#include "correspondence/ui/TOpenDocDlg.h"
#include "correspondence/ui/TTxPreviewDlg.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TtxAbsatzDlg.h"
#include "correspondence/ui/TtxInsertTabDlg.h"
#include "correspondence/ui/TtxSchriftDlg.h"
#include "correspondence/ui/TtxSuchenDlg.h"
#include "correspondence/ui/TtxTabelleDlg.h"
#include "correspondence/ui/TtxListeDlg.h"
#include <QSpinBox>
#include "correspondence/ui/TtxTabulatorDlg.h"
#include "correspondence/ui/TTXRuler.h"
#include <QStatusBar>
#include <QPainter>
#include <QFontInfo>
#include <QTextCursor>
#include <QTextList>
#include <QScrollBar>
#include <QTabWidget>
#include <QCheckBox>
#include <QFontComboBox>
#include <QSignalBlocker>
#include <QTextFrame>
#include <QTextTable>
#include "correspondence/ui/TtxPageSetupDlg.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "correspondence/Serienfelder.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/testing/TestSupport.h"

#include <QApplication>
#include <QAction>
#include <QMenu>
#include "correspondence/ui/TColorPickerController.h"
#include <QTimer>
#include <QTemporaryDir>
#include <QFile>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>
#include <QFontInfo>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>

namespace domv::test {
namespace {

void bildSpeichern(QWidget& w, const char* name)
{
    w.grab().save(QDir(outputDir()).filePath(QStringLiteral("correspondence_%1.png").arg(QLatin1String(name))));
}

class Textverarbeitung : public Serienbrief {
protected:
    QList<ZuletztDokument> zuletzt;
    std::unique_ptr<TtxTvDlg> w;

    void SetUp() override
    {
        Serienbrief::SetUp();
        if (HasFatalFailure())
            return;
        HauptfensterDienste& d = hauptfensterDienste();
        d.zuletztDokumente = [this] { return zuletzt; };
        d.zuletztDokumenteSetzen = [this](const QList<ZuletztDokument>& l) { zuletzt = l; };
        // House 1 with two tenants; folders of the library; templates in them.
        haus(1, 0);
        einheit(1, 1);
        einheit(1, 2);
        bewohner(1, 100100, "BNAME='Müller', BVNAME='Anna', BANREDE='Frau'");
        bewohner(1, 100200, "BNAME='Schmidt', BVNAME='Bernd', BANREDE='Herr'");
        sql("delete from DOKUMENT_TREE where NR<>1");
        for (auto [nr, bez] : {std::pair{10000, "Mieter"}, std::pair{10001, "Briefe"}, std::pair{10002, "Mahnungen"}})
            sql("insert into DOKUMENT_TREE (NR, BEZ) values (:N, :B)", {{"N", nr}, {"B", QString::fromUtf8(bez)}});
        vorlage(1, "Anschreiben", 10001, "Sehr geehrte Damen und Herren,");
        vorlage(2, "Mahnung O'Brien", 10002, "Bitte zahlen Sie.");
        sql("alter sequence DOKUMENTVORLAGEN_GEN restart with 100");
        db().commit();
        w = std::make_unique<TtxTvDlg>(*dm, *u2);
    }
    void TearDown() override
    {
        w.reset();
        hauptfensterDienste().zuletztDokumente = {};
        hauptfensterDienste().zuletztDokumenteSetzen = {};
        Serienbrief::TearDown();
    }
    void vorlage(int nr, const QString& name, int ordner, const QString& text)
    {
        TxDokument doc;
        QTextCursor(doc.haupttext()).insertText(text);
        sql("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, TREE_IDX, DATUMZEIT, DATEI) values (:N, :B, :T, :D, :F)",
            {{"N", nr}, {"B", name}, {"T", ordner}, {"D", QDateTime(QDate(2020, 1, nr), QTime(8, 0))},
             {"F", TxRoutinen::gespeichert(doc)}});
    }
    Briefkontext brief(int vorlageNr = -1) { return mieterbriefkontext(vorlageNr); }
    // The library answers by choosing the template `nr` (0: "&Neu", -1: "&Abbruch").
    void bibliothekWaehlt(int nr)
    {
        w->bibliothekZeigen = [this, nr](TOpenDocDlg& d) {
            if (nr < 0)
                return int(mrCancel);
            if (nr == 0) {
                d.neuClick();
                return d.result();
            }
            d.knotenWaehlen(Vorlagenbibliothek::kAlle);
            auto* liste = d.findChild<QTreeWidget*>("cxGridVorlagen");
            for (int r = 0; r < liste->topLevelItemCount(); ++r)
                if (u2->DokumentVorlagenIBDataSet.value(r, "NR").toInt() == nr)
                    d.zeileWaehlen(r);
            d.oeffnenClick();
            return d.result();
        };
    }
    int vorlagenAnzahl() { return db().scalar("select count(*) from DOKUMENTVORLAGEN").toInt(); }
    QStringList feldTexte()
    {
        QStringList l;
        for (const TxDokument::Feld& f : w->tx().Fields())
            l << f.text;
        return l;
    }
    QToolButton* knopf(const char* name) { return w->findChild<QToolButton*>(name); }
};

TEST_F(Textverarbeitung, CancellingTheLibraryShowsAndLoadsNothing)
{
    bibliothekWaehlt(-1);
    EXPECT_FALSE(w->briefVorbereiten(brief()));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->dokumentName().isEmpty());
    EXPECT_TRUE(w->tx().Text().isEmpty());
    EXPECT_TRUE(zuletzt.isEmpty());
}

TEST_F(Textverarbeitung, ADeletedTemplateNumberIsTold)
{
    EXPECT_FALSE(w->briefVorbereiten(brief(77)));
    EXPECT_TRUE(messages->contains("Dokument wurde gelöscht und kann nicht geladen werden."));
    EXPECT_TRUE(w->dokumentName().isEmpty());

    // A template given by number opens without the library.
    EXPECT_TRUE(w->briefVorbereiten(brief(2)));
    EXPECT_EQ(w->dokumentName(), "Mahnung O'Brien");
    EXPECT_EQ(w->windowTitle(), "Dokument <Mahnung O'Brien>");
    EXPECT_EQ(zuletzt.first().ref, "000002");
}

TEST_F(Textverarbeitung, ANewDocumentThenOpenLoadsTheTemplate)
{
    bibliothekWaehlt(0);
    ASSERT_TRUE(w->briefVorbereiten(brief()));
    EXPECT_EQ(w->windowTitle(), "Dokument <Neu>");
    EXPECT_TRUE(w->dokumentName().isEmpty());

    bibliothekWaehlt(1);
    w->oeffnenClick();
    EXPECT_EQ(w->dokumentName(), "Anschreiben");
    EXPECT_EQ(w->windowTitle(), "Dokumentvorlage Anschreiben");
    EXPECT_EQ(w->tx().Text(), "Sehr geehrte Damen und Herren,");
    EXPECT_FALSE(w->geaendert());
    EXPECT_EQ(zuletzt, (QList<ZuletztDokument>{{"000001", "Anschreiben"}}));

    // A recent entry whose template is gone is told, the document stays.
    zuletzt.prepend({"000055", "Verschwunden"});
    w->zuletztClick(0);
    EXPECT_TRUE(messages->contains("Dokument Verschwunden wurde verschoben oder gelöscht und kann nicht geladen werden."));
    EXPECT_EQ(w->dokumentName(), "Anschreiben");
}

TEST_F(Textverarbeitung, CancelledSaveAsLeavesItUnnamedAndClosingAsksAgain)
{
    bibliothekWaehlt(0);
    ASSERT_TRUE(w->briefVorbereiten(brief()));
    w->tx().tippen("Entwurf");
    EXPECT_TRUE(w->geaendert());
    int gezeigt = 0;
    w->speichernUnterZeigen = [&](TDocSaveAsDlg& d) {
        ++gezeigt;
        d.vorbereiten();
        EXPECT_EQ(d.bezeichnung(), "unbenannt");
        return int(mrCancel);
    };
    EXPECT_FALSE(w->SaveDocument(false));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(w->dokumentName().isEmpty());
    EXPECT_TRUE(w->geaendert());

    messages->answers = {mrNo};
    w->show();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages->contains("Änderungen in <unbenannt> speichern?"));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(vorlagenAnzahl(), 2);
}

TEST_F(Textverarbeitung, SavingANamedTemplateAsksAndWritesBlobAndTime)
{
    ASSERT_TRUE(w->briefVorbereiten(brief(1)));
    w->tx().tippen("Neu: ");
    messages->answers = {mrNo};
    EXPECT_FALSE(w->SaveDocument(true));
    EXPECT_TRUE(messages->contains("Änderungen in Anschreiben speichern?"));
    EXPECT_TRUE(w->geaendert());

    EXPECT_TRUE(w->SaveDocument(false));
    EXPECT_FALSE(w->geaendert());
    const QVariant zeit = db().scalar("select DATUMZEIT from DOKUMENTVORLAGEN where NR=1");
    EXPECT_GT(zeit.toDateTime(), QDateTime(QDate(2020, 1, 1), QTime(8, 0)));

    // "Speichern als neue Dokumentvorlage..." of the application menu appends a copy
    // in the chosen folder.
    bool gezeigt = false;
    w->speichernUnterZeigen = [&gezeigt](TDocSaveAsDlg& d) {
        gezeigt = true;
        d.vorbereiten();
        EXPECT_EQ(d.bezeichnung(), "Kopie von Anschreiben");
        d.findChild<QLineEdit*>("EnterEditbezeichnung")->setText("Zweitbrief");
        d.speichernClick();
        return d.result();
    };
    auto* menue = control<QMenu>(*w, "dxBarApplicationMenu1");
    QAction* alsVorlage = control<QAction>(*menue, "SpeichernAlsVorlage");
    EXPECT_EQ(alsVorlage->text(), "Speichern als neue Dokumentvorlage...");
    alsVorlage->trigger();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(w->dokumentName(), "Zweitbrief");
    EXPECT_EQ(vorlagenAnzahl(), 3);
    EXPECT_EQ(db().scalar("select TREE_IDX from DOKUMENTVORLAGEN where BEZEICHNUNG='Zweitbrief'").toInt(), 10001);
    EXPECT_EQ(zuletzt.first().titel, "Zweitbrief");
}

TEST_F(Textverarbeitung, EditFileRefusesWhatItCannotSaveAndSavesTheOthersInTheirFormat)
{
    QTemporaryDir dir;
    EXPECT_FALSE(w->dateiVorbereiten(dir.filePath("seite.htm")));
    EXPECT_TRUE(messages->contains("kann mit der internen Textverarbeitung nicht bearbeitet werden"));

    const QString datei = dir.filePath("brief.RTF");
    {
        TX quelle;
        quelle.tippen("Original");
        ASSERT_TRUE(quelle.SaveFile(datei, TxFormat::Rtf));
    }
    ASSERT_TRUE(w->dateiVorbereiten(datei));
    EXPECT_EQ(w->windowTitle(), "Datei brief.RTF bearbeiten");
    EXPECT_FALSE(knopf("dxBarButtonNeu")->isEnabled());
    EXPECT_TRUE(w->findChild<QWidget*>("dxBarSerienbrief")->isHidden());
    w->tx().setSelStart(w->tx().Text().size());
    w->tx().tippen(" geändert");
    EXPECT_TRUE(w->SaveDocument(false));
    TX gelesen;
    ASSERT_TRUE(gelesen.LoadFile(datei, TxFormat::Rtf));
    EXPECT_EQ(gelesen.Text(), "Original geändert");
}

TEST_F(Textverarbeitung, LinksOpenOnlyAsWebAddresses)
{
    QList<QUrl> geoeffnet;
    w->linkOeffnen = [&](const QUrl& u) { geoeffnet << u; };
    w->linkGeklickt("www.example.de");
    w->linkGeklickt("file:///etc/passwd");
    w->linkGeklickt("/usr/bin/xterm");
    EXPECT_EQ(geoeffnet, QList<QUrl>{QUrl("http://www.example.de")});
    EXPECT_EQ(messages->messages.size(), 2u);
}

// Headers and footers as the buttons set them: the question about a separate
// first page decides between 3 and 1 (4 and 7 or 5 with a footer); deleting asks
// only when there is something to delete.
TEST_F(Textverarbeitung, HeaderAndFooterButtonsSetTheParts)
{
    auto knopf = [this](const char* name) {
        auto* b = w->findChild<QToolButton*>(QString::fromUtf8(name));
        EXPECT_TRUE(b) << name;
        return b;
    };
    QToolButton* kopf = knopf("dxBarButtonKopfzeileeinfügen");
    QToolButton* fuss = knopf("dxBarButtonFußzeileeinfügen");
    QToolButton* kopfWeg = knopf("dxBarButtonKopfzeilelöschen");
    QToolButton* fussWeg = knopf("dxBarButtonFußzeilelöschen");
    ASSERT_TRUE(kopf && fuss && kopfWeg && fussWeg);
    TX& tx = w->tx();
    const struct {
        int vorher;
        int antwort;
        int nachher;
    } kopfFaelle[] = {{0, mrYes, 3}, {0, mrNo, 1}, {4, mrYes, 7}, {4, mrNo, 5}};
    for (const auto& f : kopfFaelle) {
        tx.setHeaderFooter(f.vorher);
        messages->messages.clear();
        messages->answers = {f.antwort, mrOk};
        kopf->click();
        EXPECT_EQ(tx.HeaderFooter(), f.nachher) << f.vorher << " " << f.antwort;
        EXPECT_TRUE(messages->contains(QStringLiteral("unterschiedliche Kopfzeile")));
        EXPECT_EQ(messages->contains(QStringLiteral("Die Kopfzeile für die erste Seite wird jetzt eingefügt.")), f.antwort == mrYes);
        kopf->click(); // released: back to the main text
        EXPECT_EQ(tx.aktiverTeil(), TxTeil::Haupttext);
    }
    for (const auto& [vorher, nachher] : {std::pair{0, 4}, std::pair{1, 5}, std::pair{3, 7}}) {
        tx.setHeaderFooter(vorher);
        fuss->click();
        EXPECT_EQ(tx.HeaderFooter(), nachher) << vorher;
        EXPECT_EQ(tx.aktiverTeil(), TxTeil::Fusszeile);
        fuss->click();
    }
    tx.setHeaderFooter(4);
    messages->messages.clear();
    kopfWeg->click();
    EXPECT_TRUE(messages->messages.empty()) << "nothing to delete, nothing asked";
    EXPECT_EQ(tx.HeaderFooter(), 4);
    for (const auto& [vorher, nachher] : {std::pair{5, 4}, std::pair{7, 4}}) {
        tx.setHeaderFooter(vorher);
        messages->answers = {mrYes};
        kopfWeg->click();
        EXPECT_EQ(tx.HeaderFooter(), nachher) << vorher;
    }
    for (const auto& [vorher, nachher] : {std::pair{5, 1}, std::pair{7, 3}, std::pair{4, 0}}) {
        tx.setHeaderFooter(vorher);
        messages->messages.clear();
        messages->answers = {mrYes};
        fussWeg->click();
        EXPECT_EQ(tx.HeaderFooter(), nachher) << vorher;
        EXPECT_TRUE(messages->contains(vorher == 4 ? QStringLiteral("Fußzeile und Inhalt der Fußfzeile wirklich löschen?")
                                                   : QStringLiteral("Fußzeile und Inhalt der Fußzeile wirklich löschen?")))
            << vorher;
    }
    // With a first page header: on page 1 that one opens, on page 2 the header of the other pages.
    tx.setHeaderFooter(3);
    tx.tippen(QStringLiteral("Seite eins"));
    tx.PageBreakInsert();
    tx.tippen(QStringLiteral("Seite zwei"));
    for (const auto& [position, teil] : {std::pair{int(tx.Text().size()), TxTeil::Kopfzeile}, std::pair{1, TxTeil::ErsteKopfzeile}}) {
        tx.setSelStart(position);
        messages->messages.clear();
        kopf->click();
        EXPECT_TRUE(messages->messages.empty());
        EXPECT_EQ(tx.aktiverTeil(), teil) << position;
        kopf->click();
    }
}

// ---- Merge fields ----

class Felder : public Textverarbeitung {
protected:
    void SetUp() override
    {
        Textverarbeitung::SetUp();
        if (HasFatalFailure())
            return;
        bibliothekWaehlt(0);
        ASSERT_TRUE(w->briefVorbereiten(brief()));
        // The recipients dialog's choice: both tenants.
        ASSERT_TRUE(w->form().FillRows({"H001 B.001.00 Müller", "H001 B.002.00 Schmidt"}));
        w->form().setFocusedRow(0);
    }
    int position(QChar gruppe, int nummer) { return w->form().FeldPosition(nummer) - Serienvorschau::gruppe(gruppe)->von; }
};

TEST_F(Felder, AFieldShowsNameOrValueOfItsNumbersPosition)
{
    w->tx().FieldInsert("x", 247);
    w->tx().FieldInsert("y", 0);
    w->RefreshFelder();
    EXPECT_EQ(feldTexte(), (QStringList{"«B-Strasse2»", "<fehlerhaftes Feld>"}));
    w->form().setCell(0, 18, "Hofweg 2");
    w->werteUmschalten();
    EXPECT_EQ(feldTexte(), (QStringList{"Hofweg 2", "<fehlerhaftes Feld>"}));
    const int id = w->tx().Fields().first().id;
    EXPECT_EQ(w->feldMenueText(id), "Feld: «B-Strasse2»");
    w->werteUmschalten();
    EXPECT_EQ(w->feldMenueText(id), "Inhalt: Hofweg 2");
    w->feldLoeschen(id);
    EXPECT_EQ(feldTexte(), QStringList{"<fehlerhaftes Feld>"});
}

// A field from the panel brings no blank of its own: what the user types after
// it follows it directly. The dunned items' table comes in a fixed-pitch font.
TEST_F(Felder, APanelFieldBringsNoBlankAndTheItemTableIsFixedPitch)
{
    w->gruppeWaehlen(u'B');
    w->tx().tippen("Sehr geehrte Frau ");
    w->feldEinfuegen(position(u'B', 4));
    w->tx().tippen(",");
    const QTextDocument* t = w->tx().dokument().haupttext();
    EXPECT_EQ(t->findBlockByNumber(0).text(), "Sehr geehrte Frau «B-Name1»,");

    int liste = 0;
    for (const Serienfeld& f : Serienfelder::alle())
        if (QString::fromUtf16(f.name) == u"«B-Mahnliste»")
            liste = f.nummer;
    ASSERT_TRUE(Serienfelder::festeBreite(liste));
    EXPECT_FALSE(Serienfelder::festeBreite(4));
    w->tx().tippen("\n");
    const QString schrift = w->tx().FontName();
    w->feldEinfuegen(position(u'B', liste));
    const int id = w->tx().Fields().last().id;
    QTextCursor c(const_cast<QTextDocument*>(t));
    c.setPosition(w->tx().FieldStart(id) + 1);
    EXPECT_TRUE(QFontInfo(c.charFormat().font()).fixedPitch()) << c.charFormat().font().family().toStdString();
    // What follows has the letter's font again.
    EXPECT_EQ(w->tx().FontName(), schrift);
}

TEST_F(Felder, InAHeaderOnlyHouseFieldsGoInAndFieldsShowValues)
{
    w->tx().HeaderFooterActivate(TxTeil::Kopfzeile);
    w->gruppeWaehlen(u'B');
    w->feldEinfuegen(position(u'B', 4));
    EXPECT_TRUE(messages->contains(
        "In Kopf/Fusszeilen können nur Haus- und Verwalter-Seriendruckfelder eingefügt werden. Bitte \"H\" klicken."));
    EXPECT_TRUE(w->tx().Fields().isEmpty());

    w->gruppeWaehlen(u'H');
    const int hPos = 163;
    w->feldEinfuegen(0);
    ASSERT_EQ(w->tx().Fields().size(), 1);
    EXPECT_EQ(w->tx().Fields().first().text, Serienvorschau::sichtbar(w->form().cellText(0, hPos)));

    // An emptied field shows the value of field 1 in a header.
    w->tx().setFieldData(w->tx().Fields().first().id, 0);
    w->FillFieldValues();
    EXPECT_EQ(feldTexte(), QStringList{"Frau"});
    // «abc» cannot be switched while a header is edited.
    w->werteUmschalten();
    EXPECT_FALSE(w->werteZeigen());
    w->tx().HeaderFooterActivate(TxTeil::Haupttext);
}

TEST_F(Felder, AnOwnersAddressBlockShowsNamesThenValues)
{
    w->tx().tippen("Vorne");
    w->gruppeWaehlen(u'E');
    w->adressblockEinfuegen();
    EXPECT_EQ(feldTexte(), (QStringList{"«E-Anrede1»", "«E-Titel1»", "«E-Vorname1»", "«E-Name1»", "«E-Strasse»", "«E-PLZ-Ort»"}));
    // It started a paragraph of its own; blanks, line breaks and paragraphs between the fields.
    const QTextDocument* t = w->tx().dokument().haupttext();
    EXPECT_EQ(t->findBlockByNumber(0).text(), "Vorne");
    EXPECT_EQ(t->findBlockByNumber(1).text(), QStringLiteral("«E-Anrede1» «E-Titel1»\u2028«E-Vorname1» «E-Name1»\u2028«E-Strasse»"));
    EXPECT_EQ(t->findBlockByNumber(2).text(), "«E-PLZ-Ort»");
    w->form().setCell(0, 107, "Eigner");
    w->werteUmschalten();
    EXPECT_EQ(feldTexte()[3], "Eigner");

    w->gruppeWaehlen(u'H');
    w->adressblockEinfuegen();
    EXPECT_TRUE(messages->contains("Wählen Sie zuerst \"B\", \"E\" oder \"K\" aus"));
}

TEST_F(Felder, NavigationStopsAtTheEnds)
{
    w->RefreshFelder();
    EXPECT_FALSE(knopf("dxBarButtonErster")->isEnabled());
    EXPECT_TRUE(knopf("dxBarButtonNaechster")->isEnabled());
    w->navigieren(TtxTvDlg::Schritt::Letzter);
    EXPECT_EQ(w->findChild<QLineEdit*>("cxBarEditItemAktuell")->text(), "2");
    EXPECT_FALSE(knopf("dxBarButtonNaechster")->isEnabled());
    EXPECT_FALSE(knopf("dxBarButtonLetzter")->isEnabled());
    EXPECT_TRUE(knopf("dxBarButtonVoriger")->isEnabled());

    ASSERT_TRUE(w->form().FillRows({"H001 B.001.00 Müller"}));
    w->form().setFocusedRow(0);
    w->RefreshFelder();
    for (const char* n : {"dxBarButtonErster", "dxBarButtonVoriger", "dxBarButtonNaechster", "dxBarButtonLetzter"})
        EXPECT_FALSE(knopf(n)->isEnabled()) << n;
}

TEST_F(Felder, WithoutRecipientsARefreshChangesNothing)
{
    w->tx().FieldInsert("«B-Name1»", 4);
    w->form().clearRows();
    w->findChild<QLineEdit*>("cxBarEditItemAktuell")->setText("7");
    w->werteUmschalten();
    EXPECT_EQ(feldTexte(), QStringList{"«B-Name1»"});
    EXPECT_EQ(w->findChild<QLineEdit*>("cxBarEditItemAktuell")->text(), "7");
}

// ---- A user's letter ----

TEST_F(Textverarbeitung, AUserWritesALetterFromTheLibrary)
{
    bibliothekWaehlt(1);
    ASSERT_TRUE(w->briefVorbereiten(brief()));
    ASSERT_TRUE(w->form().FillRows({"H001 B.001.00 Müller", "H001 B.002.00 Schmidt"}));
    w->form().setFocusedRow(0);
    w->resize(1280, 800);
    w->show();
    w->tx().setSelStart(w->tx().Text().size());
    w->tx().tippen(" ");

    // The panel: «B-Name1» double-clicked.
    QTest::mouseClick(w->findChild<QToolButton*>("dxBarButtonFeldEinfuegen"), Qt::LeftButton);
    auto* liste = w->findChild<QListWidget*>("ListBoxFelder");
    ASSERT_TRUE(liste->isVisible());
    QListWidgetItem* name = liste->findItems("«B-Name1»", Qt::MatchExactly).value(0);
    ASSERT_TRUE(name);
    liste->setCurrentItem(name);
    emit liste->itemClicked(name);
    EXPECT_EQ(w->findChild<QLabel*>("LabelInfo")->text(), "Name Bewohner Person 1, z.B. Berger");
    emit liste->itemDoubleClicked(name);
    EXPECT_EQ(feldTexte(), QStringList{"«B-Name1»"});
    bildSpeichern(*w->findChild<QWidget*>("SerienbrPanel"), "TtxTvDlg_Panel");

    QTest::mouseClick(knopf("dxBarButtonABC"), Qt::LeftButton);
    EXPECT_EQ(feldTexte(), QStringList{"Müller"});
    QTest::mouseClick(knopf("dxBarButtonNaechster"), Qt::LeftButton);
    EXPECT_EQ(feldTexte(), QStringList{"Schmidt"});
    bildSpeichern(*w, "TtxTvDlg");

    EXPECT_TRUE(knopf("dxBarButtonSpeichern")->isEnabled());
    QTest::mouseClick(knopf("dxBarButtonSpeichern"), Qt::LeftButton);
    EXPECT_FALSE(w->geaendert());
    u2->DokumentVorlagenIBDataSet.close();
    u2->DokumentVorlagenIBDataSet.setSelectSql("select * from DOKUMENTVORLAGEN where NR=1");
    u2->DokumentVorlagenIBDataSet.open();
    TxDokument gespeichert;
    TxRoutinen::TxLoadFieldDocument(gespeichert, "DATEI", u2->DokumentVorlagenIBDataSet);
    const QList<TxDokument::Feld> felder = TxDokument::felder(gespeichert.haupttext());
    ASSERT_EQ(felder.size(), 1);
    EXPECT_EQ(felder.first().daten, 4);
    EXPECT_GT(u2->DokumentVorlagenIBDataSet.value("DATUMZEIT").toDateTime(), QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    w->hide();
}

// ---- The library and the save-as dialog ----

class Bibliotheksdialog : public Textverarbeitung {
protected:
    std::unique_ptr<TOpenDocDlg> d;
    void TearDown() override
    {
        d.reset();
        Textverarbeitung::TearDown();
    }
    void oeffnen()
    {
        bibliothekWaehlt(-1);
        w->briefVorbereiten(brief());
        d.reset();
        TOpenDocDlg::Wortprozessor wp;
        wp.listeLaden = [this] { w->LoadVorlagenListe(); };
        wp.speichernDlg = &w->speichernDlg();
        wp.speichernAls = [this](TDocSaveAsDlg& s) { return antwort(s); };
        wp.dokumentName = [this]() -> QString& { return name; };
        d = std::make_unique<TOpenDocDlg>(db(), u2->DokumentVorlagenIBDataSet, wp);
    }
    QString name;
    std::function<int(TDocSaveAsDlg&)> antwort = [](TDocSaveAsDlg& s) {
        s.vorbereiten();
        s.speichernClick();
        return s.result();
    };
    QStringList liste()
    {
        QStringList l;
        auto* t = d->findChild<QTreeWidget*>("cxGridVorlagen");
        for (int r = 0; r < t->topLevelItemCount(); ++r)
            l << t->topLevelItem(r)->text(0);
        return l;
    }
};

TEST_F(Bibliotheksdialog, TheStoredZoomAndTheZoomButtonsStayInRange)
{
    IniFile(TVars::DomvIniFileName()).writeInteger("Voreinstellungen", "OPENDOC_ZOOM", 30);
    oeffnen();
    EXPECT_EQ(d->zoom(), 100);
    for (int i = 0; i < 60; ++i)
        d->zoomKleiner();
    EXPECT_EQ(d->zoom(), 10);
    for (int i = 0; i < 60; ++i)
        d->zoomGroesser();
    EXPECT_EQ(d->zoom(), 500);
    d.reset();
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger("Voreinstellungen", "OPENDOC_ZOOM", 0), 500);
}

TEST_F(Bibliotheksdialog, TheSearchFindsAQuotedNameAndImportsAreNamedByTheirFile)
{
    bibliothekWaehlt(-1);
    QTemporaryDir dir;
    const QString docx = dir.filePath("X.DOCX");
    {
        TX quelle;
        quelle.tippen("Importiert");
        ASSERT_TRUE(quelle.SaveFile(docx, TxFormat::Docx));
    }
    TOpenDocDlg* bib = nullptr;
    w->bibliothekZeigen = [&](TOpenDocDlg& dlg) {
        bib = &dlg;
        dlg.suchen("o'brien");
        EXPECT_EQ(dlg.findChild<QGroupBox*>("GroupBoxOrdner")->title(), "Ordner <alle>");
        EXPECT_EQ(dlg.findChild<QTreeWidget*>("cxGridVorlagen")->topLevelItemCount(), 1);
        EXPECT_EQ(dlg.findChild<QTreeWidget*>("cxGridVorlagen")->topLevelItem(0)->text(0), "Mahnung O'Brien");
        dlg.sucheBeenden();
        dlg.knotenWaehlen(10001);
        EXPECT_EQ(dlg.findChild<QGroupBox*>("GroupBoxOrdner")->title(), "Ordner Briefe");
        bildSpeichern(dlg, "TOpenDocDlg");

        dlg.importieren(dir.filePath("brief.odt"));
        EXPECT_TRUE(messages->contains(dir.filePath("brief.odt") + " kann nicht als Dokumentvorlage importiert werden."));
        QString vorgeschlagen;
        w->speichernUnterZeigen = [&](TDocSaveAsDlg& s) {
            s.vorbereiten();
            vorgeschlagen = s.bezeichnung();
            bildSpeichern(s, "TDocSaveAsDlg");
            s.speichernClick();
            return s.result();
        };
        dlg.importieren(docx);
        EXPECT_EQ(vorgeschlagen, "X");
        return int(mrCancel);
    };
    EXPECT_FALSE(w->briefVorbereiten(brief()));
    ASSERT_TRUE(bib);
    EXPECT_EQ(db().scalar("select TREE_IDX from DOKUMENTVORLAGEN where BEZEICHNUNG='X'").toInt(), 10001);
    u2->DokumentVorlagenIBDataSet.close();
    u2->DokumentVorlagenIBDataSet.setSelectSql("select * from DOKUMENTVORLAGEN where BEZEICHNUNG='X'");
    u2->DokumentVorlagenIBDataSet.open();
    TxDokument doc;
    TxRoutinen::TxLoadFieldDocument(doc, "DATEI", u2->DokumentVorlagenIBDataSet);
    EXPECT_EQ(doc.haupttext()->toPlainText(), "Importiert");
}

// Every row of the library carries its document: a library of many documents
// shows its first screen at once and takes the rest on the event loop, newest
// first throughout; a document far down the list is opened.
TEST_F(Bibliotheksdialog, ALargeLibraryShowsItsFirstScreenAndReadsTheRestOnTheEventLoop)
{
    for (int i = 1; i <= 150; ++i) {
        TxDokument doc;
        QTextCursor(doc.haupttext()).insertText(QStringLiteral("Text %1").arg(i));
        sql("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, TREE_IDX, DATUMZEIT, DATEI) values (:N, :B, 10001, :D, :F)",
            {{"N", 1000 + i}, {"B", QStringLiteral("Brief %1").arg(i, 3, 10, QLatin1Char('0'))},
             {"D", QDateTime(QDate(2024, 1, 1), QTime(12, 0)).addSecs(-60 * i)}, {"F", TxRoutinen::gespeichert(doc)}});
    }
    db().commit();
    Dataset& ds = u2->DokumentVorlagenIBDataSet;
    int ersteSeite = -1;
    bool lasNoch = false;
    QStringList zeilen;
    w->bibliothekZeigen = [&](TOpenDocDlg& dlg) {
        auto* liste = dlg.findChild<QTreeWidget*>("cxGridVorlagen");
        dlg.knotenWaehlen(Vorlagenbibliothek::kAlle);
        ersteSeite = liste->topLevelItemCount();
        lasNoch = ds.isFetching();
        for (int i = 0; i < 1000 && ds.isFetching(); ++i)
            QCoreApplication::processEvents();
        for (int r = 0; r < liste->topLevelItemCount(); ++r)
            zeilen << liste->topLevelItem(r)->text(0);
        dlg.zeileWaehlen(140);
        dlg.oeffnenClick();
        return dlg.result();
    };
    EXPECT_TRUE(w->briefVorbereiten(brief()));
    EXPECT_EQ(ersteSeite, 60);
    EXPECT_TRUE(lasNoch);
    ASSERT_EQ(zeilen.size(), 152);
    EXPECT_EQ(zeilen[0], QStringLiteral("Brief 001"));
    EXPECT_EQ(zeilen[149], QStringLiteral("Brief 150"));
    EXPECT_EQ(zeilen[151], QStringLiteral("Anschreiben"));
    EXPECT_EQ(w->dokumentName(), QStringLiteral("Brief 141"));
    EXPECT_EQ(w->tx().Text().trimmed(), QStringLiteral("Text 141"));
}

TEST_F(Bibliotheksdialog, DeletingTheOnlyFolderOfAGroupDeletesTheGroupAndItsTemplates)
{
    sql("insert into DOKUMENT_TREE (NR, BEZ) values (20000, 'Eigentümer')");
    sql("insert into DOKUMENT_TREE (NR, BEZ) values (20001, 'Einladungen')");
    vorlage(3, "Einladung", 20001, "Zur Versammlung");
    db().commit();
    oeffnen();
    d->knotenWaehlen(Vorlagenbibliothek::kAlle);
    d->ordnerLoeschen();
    EXPECT_TRUE(messages->contains("<alle> und <zuletzt verwendet> kann nicht gelöscht werden."));

    d->knotenWaehlen(20001);
    messages->answers = {mrYes};
    d->ordnerLoeschen();
    EXPECT_TRUE(messages->contains("1 Dokument(e) in Einladungen vorhanden\r\rDiese werden gelöscht!\r\rSind Sie sicher, dass Sie "
                                   "Einladungen löschen wollen?"));
    EXPECT_EQ(db().scalar("select count(*) from DOKUMENT_TREE where NR between 20000 and 29999").toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from DOKUMENTVORLAGEN where NR=3").toInt(), 0);
    EXPECT_EQ(vorlagenAnzahl(), 2);

    // The last folder of the last group stays.
    sql("delete from DOKUMENT_TREE where NR=10002");
    db().commit();
    oeffnen();
    d->knotenWaehlen(10001);
    d->ordnerLoeschen();
    EXPECT_TRUE(messages->contains("Mindestens eine Hauptgruppe mit einem Ordner ist erforderlich. Löschen nicht möglich."));
    EXPECT_EQ(db().scalar("select count(*) from DOKUMENT_TREE where NR=10001").toInt(), 1);
}

TEST_F(Bibliotheksdialog, TheSaveAsDialogRefusesANameWithAFullStop)
{
    TDocSaveAsDlg& s = w->speichernDlg();
    s.dokumentName = "Brief.txm";
    s.OrdnerNr = 10002;
    s.vorbereiten();
    EXPECT_EQ(s.bezeichnung(), "Brief");
    auto* edit = s.findChild<QLineEdit*>("EnterEditbezeichnung");
    edit->setText("Brief 2.0");
    s.speichernClick();
    EXPECT_NE(s.result(), int(mrOk));
    EXPECT_TRUE(messages->contains("sind unerlaubte Zeichen für einen Dateinamen. Bitte ändern."));
    edit->setText("Brief 2");
    s.speichernClick();
    EXPECT_EQ(s.result(), int(mrOk));
    EXPECT_EQ(s.bezeichnung(), "Brief 2.txm");
    EXPECT_EQ(TDocSaveAsDlg::OhneEndung(s.bezeichnung()), "Brief 2");
    EXPECT_EQ(s.OrdnerNr, 10002);
}

// ---- Previews ----

TEST_F(Textverarbeitung, TheDocumentPreviewShowsByEnding)
{
    QTemporaryDir dir;
    const QString docx = dir.filePath("Brief.docx");
    {
        TX quelle;
        quelle.tippen("Vorschautext");
        ASSERT_TRUE(quelle.SaveFile(docx, TxFormat::Docx));
    }
    TDocPreview p;
    p.Dokument = docx;
    p.laden();
    EXPECT_TRUE(p.aufTxSeite());
    EXPECT_EQ(p.tx().Text(), "Vorschautext");
    p.resize(700, 600);
    bildSpeichern(p, "TDocPreview");
    for (const char* name : {"a.PDF", "a.JPG", "a.odt"}) {
        p.Dokument = dir.filePath(name);
        p.laden();
        EXPECT_FALSE(p.aufTxSeite()) << name;
    }
    p.kopieren();
    EXPECT_TRUE(messages->contains("Bitte zuerst mit der Maus einen Text aus der Dokumentvorschau markieren."));
}

TEST_F(Textverarbeitung, ThePrintPreviewStepsAndPrintsEachCopysRange)
{
    TX quelle;
    quelle.tippen("Seite eins");
    TTxPreviewDlg eine;
    eine.vorbereiten(quelle);
    EXPECT_FALSE(eine.findChild<QPushButton*>("btnTwoPages")->isEnabled());
    EXPECT_FALSE(eine.findChild<QPushButton*>("btnNext")->isEnabled());

    for (int i = 0; i < 3; ++i)
        quelle.PageBreakInsert();
    ASSERT_EQ(quelle.CurrentPages(), 4);
    quelle.PrintZoom = 80;
    {
        TTxPreviewDlg vier;
        vier.vorbereiten(quelle);
        vier.zweiSeitenClick();
        vier.naechsteClick();
        vier.naechsteClick();
        EXPECT_EQ(vier.zustand().aktuell, 3);
        EXPECT_FALSE(vier.findChild<QPushButton*>("btnNext")->isEnabled());
        EXPECT_EQ(vier.windowTitle(), "Print Preview - Page 3 of 4");
        bildSpeichern(vier, "TTxPreviewDlg");

        QTemporaryDir dir;
        const QString pdf = dir.filePath("druck.pdf");
        {
            QPdfWriter schreiber(pdf);
            vier.drucken(schreiber, 2, 3, 2);
        }
        QPdfDocument gelesen;
        ASSERT_EQ(gelesen.load(pdf), QPdfDocument::Error::None);
        EXPECT_EQ(gelesen.pageCount(), 4);
        EXPECT_EQ(quelle.PrintZoom, 80);
    }
    EXPECT_EQ(quelle.PrintZoom, 80);
}

namespace {

// Runs `schritte` on the modal dialog of type T that the next click opens.
template <class T>
void imModalDialog(const std::function<void(T&)>& schritte)
{
    QTimer::singleShot(0, [schritte] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no dialog " << T::staticMetaObject.className();
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        schritte(*d);
        if (d->isVisible())
            d->reject();
    });
}

}

// As a user would: a word made bold, a bullet list one level down, a 3 × 2 table
// from the drop-down, "A5" in the page setup, one undo.
TEST_F(Textverarbeitung, FormattingCommandsAsAUserWould)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Hausgeld"));
    tx.setSelStart(0);
    tx.setSelLength(8);
    auto knopf = [this](const char* name) {
        auto* b = w->findChild<QToolButton*>(QString::fromUtf8(name));
        EXPECT_TRUE(b) << name;
        return b;
    };
    knopf("dxBarButtonFett")->click();
    EXPECT_TRUE(tx.FontBold());
    knopf("dxBarButtonAufzählung")->click();
    EXPECT_EQ(w->ListType, 2);
    knopf("dxBarButtonEbenetiefer")->click();
    EXPECT_EQ(w->Aufzaehlung.ebene, 1);
    EXPECT_EQ(w->Aufzaehlung.einzug, 300);
    EXPECT_EQ(w->Aufzaehlung.textPosition, 600);
    knopf("dxBarButtonEbenezurück")->click();
    EXPECT_EQ(w->Aufzaehlung.ebene, 0);
    EXPECT_EQ(w->Aufzaehlung.einzug, 0);
    EXPECT_EQ(w->Aufzaehlung.textPosition, 300);
    knopf("dxBarButtonEbenetiefer")->click();
    knopf("dxBarButtonHochgestellt")->click();
    EXPECT_EQ(w->BaseLine, 40);
    knopf("dxBarButtonHochgestellt")->click();
    EXPECT_EQ(w->BaseLine, 0);
    for (const auto& [name, code] : {std::pair{"dxBarButtonLinksbündig", 0}, std::pair{"dxBarButtonZentriert", 2},
                                     std::pair{"dxBarButtonRechtsbündig", 1}, std::pair{"dxBarButtonBlocksatz", 3}}) {
        knopf(name)->click();
        EXPECT_EQ(w->Ausrichtung, code) << name;
    }
    tx.setSelStart(8);
    tx.setSelLength(0);
    imModalDialog<TtxInsertTabDlg>([](TtxInsertTabDlg& d) {
        d.spalten()->setCurrentText(QStringLiteral("3"));
        d.zeilen()->setCurrentText(QStringLiteral("2"));
        d.grab().save(QDir(outputDir()).filePath(QStringLiteral("TtxInsertTabDlg_Tabelle.png")));
        d.OKBtnClick();
    });
    knopf("dxBarButtonTabelle")->click();
    EXPECT_TRUE(tx.TableAtInputPos());
    imModalDialog<TtxPageSetupDlg>([](TtxPageSetupDlg& d) {
        d.papier()->setCurrentIndex(d.papier()->findText(QStringLiteral("A5")));
        d.OKBtnClick();
    });
    knopf("dxBarButtonSeitenformat")->click();
    EXPECT_EQ(w->PapierIndex, 1);
    knopf("dxBarButtonRückgängig")->click();
    EXPECT_TRUE(tx.Text().contains(QStringLiteral("Hausgeld")));
    for (const char* tab : {"dxRibbon1TabStart", "dxRibbon1TabEinfuegen", "dxRibbon1TabEinstellungen"})
        if (QWidget* t = w->findChild<QWidget*>(QString::fromLatin1(tab)))
            t->grab().save(QDir(outputDir()).filePath(QStringLiteral("%1.png").arg(QString::fromLatin1(tab))));
}

TEST_F(Textverarbeitung, DeletingLeavesAMergeFieldInASelectionAndRemovesItWhenClicked)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Hallo "));
    tx.FieldInsert(QStringLiteral("Name"), 247);
    tx.tippen(QStringLiteral(" Ende"));
    ASSERT_EQ(tx.Fields().size(), 1);
    auto* loeschen = w->findChild<QToolButton*>(QStringLiteral("dxBarButtonLöschen"));
    ASSERT_TRUE(loeschen);
    tx.setSelStart(0);
    tx.setSelLength(int(tx.Text().size()));
    messages->messages.clear();
    loeschen->click();
    EXPECT_TRUE(messages->contains(QStringLiteral("Ein Objekt (z.B. Seriendruckfeld) befindet sich innerhalb des markierten Texts.")))
        << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(tx.Fields().size(), 1);
    const int feld = tx.Fields().first().id;
    tx.setSelStart(tx.FieldStart(feld) + 1);
    tx.setSelLength(0);
    loeschen->click();
    EXPECT_TRUE(tx.Fields().isEmpty());
}

TEST_F(Textverarbeitung, TextFromAFileByItsEnding)
{
    QTemporaryDir dir;
    auto datei = [&dir](const char* name, const QByteArray& inhalt) {
        const QString pfad = dir.path() + u'/' + QString::fromLatin1(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    };
    TX& tx = w->tx();
    QString gewaehlt;
    w->textDateiWaehlen = [&gewaehlt] { return gewaehlt; };
    auto* knopf = w->findChild<QToolButton*>(QStringLiteral("dxBarButtonTextausDatei"));
    ASSERT_TRUE(knopf);
    gewaehlt = datei("brief.rtf", "{\\rtf1\\ansi {\\b Fett} normal}");
    knopf->click();
    EXPECT_EQ(tx.Text().count(QStringLiteral("Fett normal")), 1) << tx.Text().toStdString();
    EXPECT_FALSE(tx.Text().contains(QStringLiteral("rtf1")));
    gewaehlt = datei("seite.html", "<html><body><b>Kopf</b></body></html>");
    knopf->click();
    EXPECT_TRUE(tx.Text().contains(QStringLiteral("Kopf")));
    EXPECT_FALSE(tx.Text().contains(QStringLiteral("<b>")));
    gewaehlt = datei("roh.txt", "<b>roh</b>");
    knopf->click();
    EXPECT_TRUE(tx.Text().contains(QStringLiteral("<b>roh</b>")));
    const QString vorher = tx.Text();
    messages->messages.clear();
    gewaehlt = dir.path() + QStringLiteral("/fehlt.rtf");
    knopf->click();
    EXPECT_TRUE(messages->contains(QStringLiteral("Datei kann nicht importiert werden: ") + gewaehlt));
    EXPECT_EQ(tx.Text(), vorher);
}

// One theme choice feeds both colour galleries.
TEST_F(Textverarbeitung, ThemeChoiceFeedsBothGalleries)
{
    auto* schema = w->findChild<QMenu*>(QStringLiteral("rgiColorTheme"));
    ASSERT_TRUE(schema);
    for (QAction* a : schema->actions())
        if (a->text() == QStringLiteral("Theme3"))
            a->trigger();
    EXPECT_EQ(w->schriftfarbe()->thema(), 3);
    EXPECT_EQ(w->hintergrundfarbe()->thema(), 3);
    EXPECT_EQ(w->hintergrundfarbe()->themenZeile()[2], QColor(QStringLiteral("#323232")));
}

// Paragraph commands and the buttons that show the text at the input position.
TEST_F(Textverarbeitung, ParagraphCommandsAndPressedButtons)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Absatz"));
    auto knopf = [this](const char* name) { return w->findChild<QToolButton*>(QString::fromUtf8(name)); };
    const int einzug = tx.IndentL();
    knopf("dxBarButtonEinzugvergrößern")->click();
    EXPECT_EQ(tx.IndentL(), einzug + 142);
    knopf("dxBarButtonEinzugverkleinern")->click();
    EXPECT_EQ(tx.IndentL(), einzug);
    const int vor = tx.IndentT();
    knopf("dxBarButtonAbstandvorAbsatzvergrössern")->click();
    EXPECT_EQ(tx.IndentT(), vor + 120);
    auto* abstand = w->findChild<QMenu*>(QStringLiteral("ZeilenabstandMenu"));
    ASSERT_TRUE(abstand);
    for (QAction* a : abstand->actions())
        if (a->text() == QStringLiteral("1,5"))
            a->trigger();
    EXPECT_EQ(tx.LineSpacing(), 150);
    knopf("dxBarButtonZentriert")->click();
    w->FormatZeigen();
    EXPECT_TRUE(knopf("dxBarButtonZentriert")->isChecked());
    EXPECT_FALSE(knopf("dxBarButtonLinksbündig")->isChecked());
    tx.setSelStart(0);
    tx.setSelLength(6);
    knopf("dxBarButtonKursiv")->click();
    w->FormatZeigen();
    EXPECT_TRUE(knopf("dxBarButtonKursiv")->isChecked());
    knopf("dxBarButtonKursiv")->click();
    w->FormatZeigen();
    EXPECT_FALSE(knopf("dxBarButtonKursiv")->isChecked());
}


// The size combo takes whole numbers only and otherwise shows the size again; the
// combos follow the text at the input position.
TEST_F(Textverarbeitung, FontCombosSetAndShowTheTextsFont)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Miete"));
    tx.setSelStart(0);
    tx.setSelLength(5);
    QComboBox* groesse = w->schriftGroesse();
    ASSERT_TRUE(groesse);
    w->SchriftgroesseEingabe(QStringLiteral("14"));
    EXPECT_EQ(tx.FontSize(), 14);
    struct Fall {
        const char* eingabe;
        int groesse; // the size afterwards, also shown in the combo
    };
    for (const Fall& f : {Fall{"18", 18}, Fall{"abc", 18}, Fall{"12,5", 18}, Fall{"", 18}, Fall{"0", 18}, Fall{" 9 ", 9}}) {
        groesse->setCurrentText(QString::fromUtf8(f.eingabe));
        w->SchriftgroesseEingabe(QString::fromUtf8(f.eingabe));
        EXPECT_EQ(tx.FontSize(), f.groesse) << f.eingabe;
        EXPECT_EQ(groesse->currentText(), QString::number(f.groesse)) << f.eingabe;
    }
    const QString familie = w->schriftName()->itemText(w->schriftName()->count() - 1);
    w->schriftName()->setCurrentFont(QFont(familie));
    EXPECT_EQ(tx.FontName(), w->schriftName()->currentFont().family());
    // The refresh shows the text's size again without setting it.
    {
        const QSignalBlocker b(groesse);
        groesse->setCurrentText(QStringLiteral("72"));
    }
    w->FormatZeigen();
    EXPECT_EQ(groesse->currentText(), QStringLiteral("9"));
    EXPECT_EQ(tx.FontSize(), 9);
}

TEST_F(Textverarbeitung, FindAndReplaceLeaveMergeFieldsAlone)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Miete und miete "));
    tx.FieldInsert(QStringLiteral("Miete"), 247);
    tx.tippen(QStringLiteral(" Miete"));
    ASSERT_EQ(tx.Fields().size(), 1);
    ASSERT_EQ(tx.FieldText(tx.Fields()[0].id), QStringLiteral("Miete"));
    tx.setSelStart(0);
    tx.setSelLength(0);
    {
        TtxSuchenDlg d(tx, false, w.get());
        d.suchbegriff()->setText(QStringLiteral("miete"));
        d.grossKlein()->setChecked(true);
        EXPECT_TRUE(d.WeitersuchenClick());
        EXPECT_EQ(tx.SelStart(), 10);
        EXPECT_EQ(tx.SelText(), QStringLiteral("miete"));
        // Again: from the end round to the beginning, the same single place.
        EXPECT_TRUE(d.WeitersuchenClick());
        EXPECT_EQ(tx.SelStart(), 10);
        messages->messages.clear();
        d.suchbegriff()->setText(QStringLiteral("Pacht"));
        EXPECT_FALSE(d.WeitersuchenClick());
        EXPECT_TRUE(messages->contains(QStringLiteral("\"Pacht\" wurde nicht gefunden.")));
        d.suchbegriff()->clear();
        EXPECT_FALSE(d.WeitersuchenClick());
        EXPECT_TRUE(messages->contains(QStringLiteral("Bitte einen Suchbegriff eingeben.")));
    }
    {
        TtxSuchenDlg d(tx, true, w.get());
        d.suchbegriff()->setText(QStringLiteral("Miete"));
        d.ersatz()->setText(QStringLiteral("Hausgeld (Miete)"));
        messages->messages.clear();
        // Three places in the text; the one inside the merge field stays.
        EXPECT_EQ(d.AlleErsetzenClick(), 3);
        EXPECT_TRUE(messages->contains(QStringLiteral("3 Stelle(n) ersetzt.")));
        ASSERT_EQ(tx.Fields().size(), 1);
        EXPECT_TRUE(tx.Text().startsWith(QStringLiteral("Hausgeld (Miete) und Hausgeld (Miete) ")));
        EXPECT_TRUE(tx.Text().endsWith(QStringLiteral(" Hausgeld (Miete)")));
        d.suchbegriff()->setText(QStringLiteral(" und"));
        d.ersatz()->clear();
        tx.setSelStart(0);
        tx.setSelLength(0);
        d.ErsetzenClick(); // finds the place first
        d.ErsetzenClick(); // then replaces it by nothing
        EXPECT_TRUE(tx.Text().startsWith(QStringLiteral("Hausgeld (Miete) Hausgeld (Miete) ")));
        d.grab().save(QDir(outputDir()).filePath(QStringLiteral("TtxSuchenDlg_Ersetzen.png")));
    }
    imModalDialog<TtxSuchenDlg>([](TtxSuchenDlg& d) { EXPECT_FALSE(d.ersatz()); });
    w->findChild<QToolButton*>(QStringLiteral("dxBarButtonSuchen"))->click();
}

TEST_F(Textverarbeitung, FontAndParagraphDialogsApplyOrRefuse)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Abrechnung"));
    tx.setSelStart(0);
    tx.setSelLength(10);
    imModalDialog<TtxSchriftDlg>([](TtxSchriftDlg& d) {
        d.groesse()->setCurrentText(QStringLiteral("groß"));
        d.OKBtnClick(); // refused, the dialog stays
        EXPECT_TRUE(d.isVisible());
        d.groesse()->setCurrentText(QStringLiteral("20"));
        d.stil(0)->setChecked(true);
        d.stil(3)->setChecked(true);
        d.grab().save(QDir(outputDir()).filePath(QStringLiteral("TtxSchriftDlg.png")));
        d.OKBtnClick();
    });
    w->findChild<QToolButton*>(QStringLiteral("dxBarButtonSchriftart"))->click();
    EXPECT_TRUE(messages->contains(QStringLiteral("Bitte eine ganze Schriftgröße von 1 bis 1638 eingeben.")));
    EXPECT_EQ(tx.FontSize(), 20);
    EXPECT_TRUE(tx.FontBold());
    EXPECT_TRUE(tx.FontStrikethru());
    EXPECT_FALSE(tx.FontItalic());
    EXPECT_EQ(w->schriftGroesse()->currentText(), QStringLiteral("20"));

    TxRoutinen::TxDlgUnit() = 2;
    struct Fall {
        const char* einzug;
        const char* vor;
        const char* abstand;
        const char* meldung; // nullptr: accepted
    };
    for (const Fall& f : {Fall{"1,x", "0", "100", "Bitte Einzug und Abstand als Zahl eingeben."},
                          Fall{"1", "-0,5", "100", "Der Abstand vor dem Absatz darf nicht negativ sein."},
                          Fall{"1", "0", "40", "Bitte einen Zeilenabstand von 50 bis 500 % eingeben."},
                          Fall{"1", "0", "eins", "Bitte einen Zeilenabstand von 50 bis 500 % eingeben."}}) {
        TtxAbsatzDlg d(tx, w.get());
        d.einzug()->setText(QString::fromUtf8(f.einzug));
        d.abstandVor()->setText(QString::fromUtf8(f.vor));
        d.zeilenabstand()->setCurrentText(QString::fromUtf8(f.abstand));
        messages->messages.clear();
        const int vorher = tx.IndentL();
        d.OKBtnClick();
        EXPECT_TRUE(messages->contains(QString::fromUtf8(f.meldung))) << f.einzug << f.vor << f.abstand;
        EXPECT_EQ(tx.IndentL(), vorher);
    }
    imModalDialog<TtxAbsatzDlg>([](TtxAbsatzDlg& d) {
        d.einzug()->setText(QStringLiteral("1,5"));
        d.abstandVor()->setText(QStringLiteral("0,5"));
        d.zeilenabstand()->setCurrentText(QStringLiteral("150"));
        d.ausrichtung()->setCurrentIndex(3);
        d.grab().save(QDir(outputDir()).filePath(QStringLiteral("TtxAbsatzDlg.png")));
        d.OKBtnClick();
    });
    w->findChild<QToolButton*>(QStringLiteral("dxBarButtonAbsatz"))->click();
    EXPECT_EQ(tx.IndentL(), 850); // 1,5 cm, the half to even
    EXPECT_EQ(tx.IndentT(), 284);
    EXPECT_EQ(tx.LineSpacing(), 150);
    EXPECT_TRUE(tx.Alignment() & Qt::AlignJustify);
    EXPECT_TRUE(w->findChild<QToolButton*>(QStringLiteral("dxBarButtonSpeichern"))->isEnabled());
}


// The row and column commands of the table drop-down act only inside a table.
TEST_F(Textverarbeitung, TableDropDownRowsAndColumns)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Vor"));
    auto* menue = w->findChild<QMenu*>(QStringLiteral("TabelleMenu"));
    ASSERT_TRUE(menue);
    auto aktion = [menue](const QString& untermenue, const QString& text) -> QAction* {
        for (QAction* a : menue->actions())
            if (a->menu() && a->text() == untermenue)
                for (QAction* b : a->menu()->actions())
                    if (b->text() == text)
                        return b;
        return nullptr;
    };
    emit menue->aboutToShow();
    ASSERT_TRUE(aktion(QStringLiteral("Zeilen"), QStringLiteral("Einfügen (unten)")));
    EXPECT_FALSE(aktion(QStringLiteral("Zeilen"), QStringLiteral("Einfügen (unten)"))->isEnabled());
    tx.TableInsert(2, 3);
    ASSERT_TRUE(tx.TableAtInputPos());
    emit menue->aboutToShow();
    struct Fall {
        const char* untermenue;
        const char* text;
        int zeilen, spalten; // of the table afterwards
    };
    auto tabelle = [&tx]() -> QTextTable* {
        for (QTextFrame* f : tx.dokument().teil(tx.aktiverTeil())->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f))
                return t;
        return nullptr;
    };
    ASSERT_TRUE(tabelle());
    for (const Fall& f : {Fall{"Zeilen", "Einfügen (unten)", 3, 3}, Fall{"Zeilen", "Einfügen (oben)", 4, 3},
                          Fall{"Spalten", "Einfügen (rechts)", 4, 4}, Fall{"Spalten", "Löschen", 4, 3},
                          Fall{"Zeilen", "Löschen", 3, 3}}) {
        QAction* a = aktion(QString::fromUtf8(f.untermenue), QString::fromUtf8(f.text));
        ASSERT_TRUE(a) << f.text;
        EXPECT_TRUE(a->isEnabled()) << f.text;
        a->trigger();
        ASSERT_TRUE(tabelle());
        EXPECT_EQ(tabelle()->rows(), f.zeilen) << f.untermenue << " " << f.text;
        EXPECT_EQ(tabelle()->columns(), f.spalten) << f.untermenue << " " << f.text;
    }
}


// "Grafik", "Textfeld" and "Objekt (OLE)" of the insert tab as a user clicks them.
TEST_F(Textverarbeitung, PictureTextFrameAndObjectFromTheInsertTab)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Briefkopf "));
    QTemporaryDir dir;
    QImage png(120, 60, QImage::Format_RGB32);
    png.fill(QColor(0x20, 0x60, 0xA0));
    const QString bild = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(png.save(bild));
    const QString keinBild = dir.filePath(QStringLiteral("notiz.png"));
    {
        QFile f(keinBild);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Bild");
    }
    QString gewaehlt;
    w->grafikDateiWaehlen = [&gewaehlt] { return gewaehlt; };
    auto bilder = [&tx] { return tx.Text().count(QChar::ObjectReplacementCharacter); };
    QToolButton* grafik = knopf("dxBarButtonGrafik");
    ASSERT_TRUE(grafik);
    grafik->click(); // the dialog cancelled
    EXPECT_EQ(bilder(), 0);
    gewaehlt = keinBild;
    messages->messages.clear();
    grafik->click();
    EXPECT_TRUE(messages->contains(QStringLiteral("Cannot insert image: ") + keinBild + u'.'));
    EXPECT_EQ(tx.Text(), QStringLiteral("Briefkopf "));
    gewaehlt = bild;
    grafik->click();
    EXPECT_EQ(bilder(), 1);

    knopf("dxBarButtonTextfeld")->click();
    const QList<QTextFrame*> rahmen = tx.dokument().haupttext()->rootFrame()->childFrames();
    ASSERT_EQ(rahmen.size(), 1);
    EXPECT_EQ(qRound(rahmen[0]->frameFormat().width().rawValue() * TxDokument::kTwipsProPunkt), 2880);
    tx.tippen(QStringLiteral("Im Rahmen"));
    EXPECT_TRUE(tx.Text().contains(QStringLiteral("Im Rahmen")));

    messages->messages.clear();
    knopf("dxBarButtonObjekt(OLE)")->click();
    EXPECT_TRUE(messages->contains(QStringLiteral("Objekte (OLE) können auf diesem System nicht eingefügt werden.")));

    // Both stay in the stored document.
    TX wieder;
    ASSERT_TRUE(wieder.Load(tx.SaveToMemory(), TxFormat::Eigen));
    EXPECT_EQ(wieder.Text().count(QChar::ObjectReplacementCharacter), 1);
    EXPECT_EQ(wieder.dokument().haupttext()->rootFrame()->childFrames().size(), 1);
    w->resize(1100, 760);
    w->show();
    QApplication::processEvents();
    tx.verticalScrollBar()->setValue(0);
    w->findChild<QTabWidget*>(QStringLiteral("dxRibbon1"))->setCurrentIndex(1);
    bildSpeichern(*w, "TtxTvDlg_GrafikTextfeld");
    w->hide();
}

// "Lineal": hidden when the window opens, shown by the button; it stands on the
// page's text width, sets and removes tab stops by click and moves the left indent.
TEST_F(Textverarbeitung, RulerShowsTheTextWidthAndSetsTabsAndIndent)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Miete\tHausgeld\tSumme"));
    w->resize(1100, 760);
    w->show();
    QApplication::processEvents();
    auto* lineal = qobject_cast<TTXRuler*>(w->lineal());
    ASSERT_TRUE(lineal);
    EXPECT_FALSE(lineal->isVisible());
    QToolButton* knopfLineal = knopf("dxBarButtonLineal");
    knopfLineal->click();
    QApplication::processEvents();
    EXPECT_TRUE(lineal->isVisible());
    EXPECT_TRUE(knopfLineal->isChecked());
    // 0 at the left margin: the ruler's x of it is the page's margin in the control
    const double rand = tx.viewport()->mapTo(w.get(), QPoint(0, 0)).x() + tx.seiteLinksPx()
        + tx.dokument().pageMarginL * tx.pixelProTwip() - lineal->mapTo(w.get(), QPoint(0, 0)).x();
    EXPECT_NEAR(lineal->xVon(0), rand, 0.5);
    EXPECT_NEAR(lineal->twipsBei(lineal->xVon(2835)), 2835, 20);

    const int y = lineal->height() / 2;
    QTest::mouseClick(lineal, Qt::LeftButton, {}, QPoint(qRound(lineal->xVon(2835)), y));
    ASSERT_EQ(tx.TabPositions().size(), 1);
    EXPECT_NEAR(tx.TabPositions()[0], 2835, 20);
    QTest::mouseClick(lineal, Qt::LeftButton, {}, QPoint(qRound(lineal->xVon(5670)), y));
    EXPECT_EQ(tx.TabPositions().size(), 2);
    // the text after the first tab stands at the stop (points from the margin)
    const QTextLine zeile = tx.dokument().haupttext()->begin().layout()->lineAt(0);
    EXPECT_NEAR(zeile.cursorToX(6), tx.TabPositions()[0] / double(TxDokument::kTwipsProPunkt), 1);
    lineal->grab().save(QDir(outputDir()).filePath(QStringLiteral("TXRuler1.png")));
    bildSpeichern(*w, "TtxTvDlg_Lineal");
    // a click on a stop takes it away; left of the margin nothing is set
    QTest::mouseClick(lineal, Qt::LeftButton, {}, QPoint(qRound(lineal->xVon(tx.TabPositions()[0])) + 1, y));
    EXPECT_EQ(tx.TabPositions().size(), 1);
    QTest::mouseClick(lineal, Qt::LeftButton, {}, QPoint(qRound(lineal->xVon(-300)), y));
    EXPECT_EQ(tx.TabPositions().size(), 1);
    // dragging the indent mark
    const int unten = lineal->height() - 4;
    QTest::mousePress(lineal, Qt::LeftButton, {}, QPoint(qRound(lineal->xVon(0)), unten));
    QMouseEvent ziehen(QEvent::MouseMove, QPointF(lineal->xVon(1134), unten), lineal->mapToGlobal(QPointF(lineal->xVon(1134), unten)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lineal, &ziehen);
    QTest::mouseRelease(lineal, Qt::LeftButton, {}, QPoint(qRound(lineal->xVon(1134)), unten));
    EXPECT_NEAR(tx.IndentL(), 1134, 20);
    // the stops stay in the stored document
    TX wieder;
    ASSERT_TRUE(wieder.Load(tx.SaveToMemory(), TxFormat::Eigen));
    EXPECT_EQ(wieder.TabPositions(), tx.TabPositions());
    knopfLineal->click();
    EXPECT_FALSE(lineal->isVisible());
    w->hide();
}

// "Tabulatoren": stops in the page dialog's unit, refused outside the text width.
TEST_F(Textverarbeitung, TabDialogSetsStopsWithinTheTextWidth)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Name\tBetrag"));
    TxRoutinen::TxDlgUnit() = 2;
    TtxTabulatorDlg d(tx, w.get());
    struct Fall {
        const char* eingabe;
        bool gesetzt;
    };
    for (const Fall& f : {Fall{"abc", false}, Fall{"0", false}, Fall{"-1", false}, Fall{"17,5", false}, Fall{"4,5", true},
                          Fall{"2,5", true}, Fall{"2,5", true}}) {
        d.position()->setText(QString::fromUtf8(f.eingabe));
        messages->messages.clear();
        EXPECT_EQ(d.SetzenClick(), f.gesetzt) << f.eingabe;
        EXPECT_EQ(messages->contains(QStringLiteral("Bitte eine Position größer 0 und bis 17,00 (Textbreite) eingeben.")), !f.gesetzt)
            << f.eingabe << messages->texts().join(u'|').toStdString();
    }
    EXPECT_EQ(d.stopps(), (QList<int>{1418, 2552}));
    d.liste()->setCurrentRow(1);
    d.LoeschenClick();
    EXPECT_EQ(d.stopps(), QList<int>{1418});
    d.grab().save(QDir(outputDir()).filePath(QStringLiteral("TtxTabulatorDlg.png")));
    d.OKBtnClick();
    EXPECT_EQ(tx.TabPositions(), QList<int>{1418});
    imModalDialog<TtxTabulatorDlg>([](TtxTabulatorDlg& d) {
        d.AlleLoeschenClick();
        d.OKBtnClick();
    });
    knopf("dxBarButtonTabulatoren")->click();
    EXPECT_TRUE(tx.TabPositions().isEmpty());
    EXPECT_TRUE(knopf("dxBarButtonSpeichern")->isEnabled());
}

// The table drop-down's "Löschen", "Gitterlinien anzeigen" and "Eigenschaften":
// only for a selection within one table.
TEST_F(Textverarbeitung, TableDeleteGridLinesAndPropertiesOnlyWithinOneTable)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Vor"));
    tx.TableInsert(2, 2);
    tx.tippen(QStringLiteral("A1"));
    auto* menue = w->findChild<QMenu*>(QStringLiteral("TabelleMenu"));
    ASSERT_TRUE(menue);
    auto aktion = [menue](const QString& text) -> QAction* {
        QAction* gefunden = nullptr;
        for (QAction* a : menue->actions())
            if (a->text() == text && !a->menu())
                gefunden = a; // the table's "Löschen" is the last one of the menu itself
        return gefunden;
    };
    QAction* loeschen = aktion(QStringLiteral("Löschen"));
    QAction* gitter = aktion(QStringLiteral("Gitterlinien anzeigen"));
    QAction* eigenschaften = aktion(QStringLiteral("Eigenschaften"));
    QAction* einfuegen = aktion(QStringLiteral("Einfügen"));
    ASSERT_TRUE(loeschen && gitter && eigenschaften && einfuegen);
    struct Fall {
        const char* was;
        int start, laenge; // the selection
        bool eine;         // within one table
    };
    const int zelle = tx.SelStart();
    for (const Fall& f : {Fall{"in a cell", zelle, 0, true}, Fall{"over cells", zelle - 2, 4, true},
                          Fall{"text and table", 1, zelle, false}, Fall{"before the table", 1, 0, false}}) {
        tx.setSelStart(f.start);
        tx.setSelLength(f.laenge);
        emit menue->aboutToShow();
        EXPECT_EQ(loeschen->isEnabled(), f.eine) << f.was;
        EXPECT_EQ(gitter->isEnabled(), f.eine) << f.was;
        EXPECT_EQ(eigenschaften->isEnabled(), f.eine) << f.was;
    }
    tx.setSelStart(zelle);
    tx.setSelLength(0);
    emit menue->aboutToShow();
    EXPECT_FALSE(einfuegen->isEnabled()); // no table in a table
    messages->messages.clear();
    w->TabelleClick();
    EXPECT_EQ(messages->messages.size(), 1);

    // Properties: refused entries leave the table as it was.
    struct Eingabe {
        const char* rahmen;
        const char* abstand;
        const char* breite;
        const char* meldung;
    };
    TxRoutinen::TxDlgUnit() = 2;
    for (const Eingabe& e : {Eingabe{"11", "0,1", "100", "Bitte eine Rahmenbreite von 0 bis 10 pt eingeben."},
                             Eingabe{"x", "0,1", "100", "Bitte eine Rahmenbreite von 0 bis 10 pt eingeben."},
                             Eingabe{"1", "-0,1", "100", "Bitte den Zellenabstand als Zahl ab 0 eingeben."},
                             Eingabe{"1", "0,1", "5", "Bitte eine Breite von 10 bis 100 % eingeben."}}) {
        TtxTabelleDlg d(tx, w.get());
        d.rahmen()->setCurrentText(QString::fromUtf8(e.rahmen));
        d.abstand()->setText(QString::fromUtf8(e.abstand));
        d.breite()->setText(QString::fromUtf8(e.breite));
        messages->messages.clear();
        d.OKBtnClick();
        EXPECT_TRUE(messages->contains(QString::fromUtf8(e.meldung))) << e.rahmen << e.abstand << e.breite;
        EXPECT_DOUBLE_EQ(tx.TableFormat().border(), 1);
    }
    imModalDialog<TtxTabelleDlg>([](TtxTabelleDlg& d) {
        d.rahmen()->setCurrentText(QStringLiteral("0"));
        d.abstand()->setText(QStringLiteral("0,2"));
        d.breite()->setText(QStringLiteral("80"));
        d.grab().save(QDir(outputDir()).filePath(QStringLiteral("TtxTabelleDlg.png")));
        d.OKBtnClick();
    });
    eigenschaften->trigger();
    EXPECT_DOUBLE_EQ(tx.TableFormat().border(), 0);
    EXPECT_EQ(qRound(tx.TableFormat().cellPadding() * TxDokument::kTwipsProPunkt), 113);
    EXPECT_EQ(tx.TableFormat().width().rawValue(), 80);

    // Grid lines: on at first, toggled, shown checked on opening.
    EXPECT_TRUE(tx.TableGridLines());
    w->resize(1100, 760);
    w->show();
    QApplication::processEvents();
    tx.verticalScrollBar()->setValue(0);
    bildSpeichern(*w, "TtxTvDlg_Gitterlinien");
    gitter->trigger();
    EXPECT_FALSE(tx.TableGridLines());
    emit menue->aboutToShow();
    EXPECT_FALSE(gitter->isChecked());
    w->hide();

    loeschen->trigger();
    EXPECT_FALSE(tx.TableAtInputPos());
    EXPECT_EQ(tx.dokument().haupttext()->rootFrame()->childFrames().size(), 0);
    EXPECT_EQ(tx.Text().trimmed(), QStringLiteral("Vor"));
}

// After each move of the input position: page/line/column, the list and base
// line buttons and the clipboard and undo buttons.
TEST_F(Textverarbeitung, TheRefreshShowsPositionListsAndWhatCanBeDone)
{
    TX& tx = w->tx();
    auto* status = w->findChild<QStatusBar*>(QStringLiteral("dxStatusBar"));
    ASSERT_TRUE(status);
    auto statusText = [status] {
        QStringList l;
        for (QLabel* x : status->findChildren<QLabel*>())
            l << x->text();
        return l.join(u'|');
    };
    EXPECT_FALSE(knopf("dxBarButtonRückgängig")->isEnabled());
    tx.tippen(QStringLiteral("Erste Zeile"));
    EXPECT_TRUE(knopf("dxBarButtonRückgängig")->isEnabled());
    EXPECT_FALSE(knopf("dxBarButtonWiederholen")->isEnabled());
    EXPECT_FALSE(knopf("dxBarButtonKopieren")->isEnabled());
    EXPECT_FALSE(knopf("dxBarButtonAusschneiden")->isEnabled());
    tx.PageBreakInsert();
    tx.tippen(QStringLiteral("Zweite"));
    EXPECT_TRUE(statusText().contains(QStringLiteral("Seite 2/2"))) << statusText().toStdString();
    EXPECT_TRUE(statusText().contains(QStringLiteral("Zeile 2|Spalte 7"))) << statusText().toStdString();
    tx.setSelStart(6);
    EXPECT_TRUE(statusText().contains(QStringLiteral("Seite 1/2|Zeile 1|Spalte 7"))) << statusText().toStdString();
    tx.setSelLength(5);
    EXPECT_TRUE(knopf("dxBarButtonKopieren")->isEnabled());
    EXPECT_TRUE(knopf("dxBarButtonAusschneiden")->isEnabled());
    knopf("dxBarButtonRückgängig")->click();
    EXPECT_TRUE(knopf("dxBarButtonWiederholen")->isEnabled());
    knopf("dxBarButtonWiederholen")->click();

    // Lists: the buttons and the window's list follow the paragraph.
    tx.setSelStart(0);
    knopf("dxBarButtonNummerierung")->click();
    EXPECT_TRUE(knopf("dxBarButtonNummerierung")->isChecked());
    EXPECT_FALSE(knopf("dxBarButtonAufzählung")->isChecked());
    knopf("dxBarButtonEbenetiefer")->click();
    EXPECT_EQ(w->Nummerierung.ebene, 1);
    EXPECT_EQ(w->Nummerierung.textPosition, 600);
    tx.setSelStart(int(tx.Text().size()));
    EXPECT_EQ(w->ListType, 1);
    EXPECT_FALSE(knopf("dxBarButtonNummerierung")->isChecked());
    knopf("dxBarButtonAufzählung")->click(); // a plain paragraph gets bullets, not "off"
    EXPECT_EQ(tx.ListType(), 2);
    EXPECT_TRUE(knopf("dxBarButtonAufzählung")->isChecked());
    tx.setSelStart(0);
    EXPECT_EQ(w->ListType, 4);
    EXPECT_EQ(w->Nummerierung.ebene, 1);
    knopf("dxBarButtonEbenezurück")->click();
    EXPECT_EQ(tx.ListLevel(), 0);
    EXPECT_EQ(w->Nummerierung.textPosition, 300);

    // Base line.
    tx.setSelStart(0);
    tx.setSelLength(5);
    knopf("dxBarButtonHochgestellt")->click();
    EXPECT_TRUE(knopf("dxBarButtonHochgestellt")->isChecked());
    EXPECT_EQ(w->BaseLine, 40);
    knopf("dxBarButtonTiefgestellt")->click();
    EXPECT_FALSE(knopf("dxBarButtonHochgestellt")->isChecked());
    EXPECT_TRUE(knopf("dxBarButtonTiefgestellt")->isChecked());
    tx.setSelStart(8);
    EXPECT_EQ(w->BaseLine, 0);
    EXPECT_FALSE(knopf("dxBarButtonTiefgestellt")->isChecked());
}


// The zoom of the status bar: "-" and "+" in steps of ten, the middle button
// shows the percent and applies the entry of its drop-down that is checked.
TEST_F(Textverarbeitung, TheZoomButtonShowsAndAppliesItsEntry)
{
    TX& tx = w->tx();
    QToolButton* mitte = knopf("ZoomProzent");
    auto* menue = w->findChild<QMenu*>(QStringLiteral("ZoomMenu"));
    ASSERT_TRUE(mitte && menue);
    auto eintrag = [menue](const QString& text) -> QAction* {
        for (QAction* a : menue->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    eintrag(QStringLiteral("150 %"))->trigger();
    EXPECT_EQ(tx.ZoomFactor(), 150);
    EXPECT_EQ(mitte->text(), QStringLiteral("150%"));
    knopf("ZoomPlus")->click();
    EXPECT_EQ(mitte->text(), QStringLiteral("160%"));
    emit menue->aboutToShow(); // no entry is 160 %
    for (QAction* a : menue->actions())
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
    mitte->click();
    EXPECT_EQ(tx.ZoomFactor(), 100);
    knopf("ZoomMinus")->click();
    knopf("ZoomMinus")->click();
    knopf("ZoomMinus")->click();
    EXPECT_EQ(tx.ZoomFactor(), 70);
    emit menue->aboutToShow();
    EXPECT_TRUE(eintrag(QStringLiteral("70 %"))->isChecked());
    knopf("ZoomPlus")->click();
    mitte->click(); // the entry checked on opening
    EXPECT_EQ(tx.ZoomFactor(), 70);
    EXPECT_EQ(mitte->text(), QStringLiteral("70%"));
}


// Key tips: Alt and the tab's letter, then the letters of a command of that tab;
// the letters type nothing into the text.
TEST_F(Textverarbeitung, KeyTipsRunTheCommandsOfTheirTab)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Hausgeld"));
    w->resize(1100, 760);
    w->show();
    QApplication::setActiveWindow(w.get());
    tx.setFocus();
    auto* ribbon = w->findChild<QTabWidget*>(QStringLiteral("dxRibbon1"));
    auto* status = w->findChild<QStatusBar*>(QStringLiteral("dxStatusBar"));
    ribbon->setCurrentIndex(1);
    QTest::keyClick(&tx, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(ribbon->currentIndex(), 0);
    EXPECT_TRUE(w->zugriffAktiv());
    EXPECT_TRUE(status->currentMessage().startsWith(QStringLiteral("Zugriffstasten: FN Schriftarten, FF Schriftart")))
        << status->currentMessage().toStdString();
    QApplication::processEvents();
    bildSpeichern(*w, "TtxTvDlg_Zugriffstasten");
    QTest::keyClick(&tx, Qt::Key_E);
    EXPECT_TRUE(w->zugriffAktiv()); // "E" starts "EA"
    QTest::keyClick(&tx, Qt::Key_A);
    EXPECT_FALSE(w->zugriffAktiv());
    EXPECT_EQ(tx.SelLength(), 8);
    w->zugriffStarten(u'S');
    QTest::keyClick(&tx, Qt::Key_1);
    EXPECT_TRUE(tx.FontBold());
    w->zugriffStarten(u'S');
    QTest::keyClick(&tx, Qt::Key_A);
    QTest::keyClick(&tx, Qt::Key_C);
    EXPECT_TRUE(tx.Alignment() & Qt::AlignHCenter);
    w->zugriffStarten(u'S');
    QTest::keyClick(&tx, Qt::Key_F);
    QTest::keyClick(&tx, Qt::Key_S);
    EXPECT_TRUE(w->schriftGroesse()->hasFocus() || w->schriftGroesse()->lineEdit()->hasFocus());
    // a letter no command starts with, and Escape, end the key tips and type nothing
    for (Qt::Key taste : {Qt::Key_Q, Qt::Key_Escape}) {
        tx.setFocus();
        w->zugriffStarten(u'S');
        QTest::keyClick(&tx, taste);
        EXPECT_FALSE(w->zugriffAktiv());
        EXPECT_TRUE(status->currentMessage().isEmpty());
    }
    EXPECT_EQ(tx.Text(), QStringLiteral("Hausgeld"));
    QTest::keyClick(&tx, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(ribbon->currentIndex(), 2);
    EXPECT_FALSE(w->zugriffAktiv());
    QTest::keyClick(&tx, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(ribbon->currentIndex(), 3);
    w->hide();
}


// The numbering drop-down: a chosen number format, kept over level changes and
// in the stored document; the level entries only for the active list.
TEST_F(Textverarbeitung, NumberingChoiceSetsTheFormatAndTheLevelsKeepIt)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Punkt"));
    auto* nummern = w->findChild<QMenu*>(QStringLiteral("NummerierungMenu"));
    auto* punkte = w->findChild<QMenu*>(QStringLiteral("AufzaehlungMenu"));
    ASSERT_TRUE(nummern && punkte);
    auto eintrag = [](QMenu* m, const QString& text) -> QAction* {
        for (QAction* a : m->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    auto marke = [&tx] {
        const QTextBlock b = tx.dokument().haupttext()->begin();
        return b.textList() ? b.textList()->itemText(b) : QString();
    };
    emit nummern->aboutToShow();
    EXPECT_FALSE(eintrag(nummern, QStringLiteral("Ebene tiefer"))->isEnabled());
    for (QAction* a : nummern->actions())
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
    eintrag(nummern, QStringLiteral("a,b,c..."))->trigger();
    EXPECT_EQ(tx.NumberFormat(), 4);
    EXPECT_EQ(marke(), QStringLiteral("a."));
    EXPECT_EQ(w->ListType, 4);
    EXPECT_TRUE(knopf("dxBarButtonNummerierung")->isChecked());
    emit nummern->aboutToShow();
    EXPECT_TRUE(eintrag(nummern, QStringLiteral("a,b,c..."))->isChecked());
    EXPECT_TRUE(eintrag(nummern, QStringLiteral("Ebene tiefer"))->isEnabled());
    emit punkte->aboutToShow();
    EXPECT_FALSE(eintrag(punkte, QStringLiteral("Ebene tiefer"))->isEnabled());
    eintrag(nummern, QStringLiteral("Ebene tiefer"))->trigger();
    EXPECT_EQ(tx.ListLevel(), 1);
    EXPECT_EQ(tx.NumberFormat(), 4);
    EXPECT_EQ(w->Nummerierung.textPosition, 600);
    eintrag(nummern, QStringLiteral("I, II, III, IV..."))->trigger();
    EXPECT_EQ(marke(), QStringLiteral("I."));
    EXPECT_EQ(tx.ListLevel(), 1);
    TX wieder;
    ASSERT_TRUE(wieder.Load(tx.SaveToMemory(), TxFormat::Eigen));
    EXPECT_EQ(wieder.NumberFormat(), 6);
    EXPECT_EQ(wieder.ListLevel(), 1);
    // "Weitere Eigenschaften...": refused entries, then level 3 with its own positions
    TxRoutinen::TxDlgUnit() = 2;
    struct Fall {
        const char* einzug;
        const char* text;
        const char* meldung;
    };
    for (const Fall& f : {Fall{"x", "1", "Bitte Einzug und Textposition als Zahl eingeben."},
                          Fall{"-1", "1", "Der Einzug darf nicht negativ sein."},
                          Fall{"2", "1,5", "Die Textposition muss rechts vom Einzug des Zeichens liegen."}}) {
        TtxListeDlg d(4, 6, w->Nummerierung, w.get());
        d.einzug()->setText(QString::fromUtf8(f.einzug));
        d.textPosition()->setText(QString::fromUtf8(f.text));
        messages->messages.clear();
        d.OKBtnClick();
        EXPECT_TRUE(messages->contains(QString::fromUtf8(f.meldung))) << f.einzug << " " << f.text;
        EXPECT_EQ(d.result(), 0);
    }
    imModalDialog<TtxListeDlg>([](TtxListeDlg& d) {
        EXPECT_EQ(d.format()->currentText(), QStringLiteral("I, II, III, IV..."));
        EXPECT_EQ(d.ebene()->value(), 2);
        d.format()->setCurrentIndex(2);
        d.ebene()->setValue(3);
        d.einzug()->setText(QStringLiteral("1"));
        d.textPosition()->setText(QStringLiteral("2"));
        d.grab().save(QDir(outputDir()).filePath(QStringLiteral("TtxListeDlg.png")));
        d.OKBtnClick();
    });
    eintrag(nummern, QStringLiteral("Weitere Eigenschaften..."))->trigger();
    EXPECT_EQ(tx.ListLevel(), 2);
    EXPECT_EQ(tx.NumberFormat(), 5);
    EXPECT_EQ(marke(), QStringLiteral("A."));
    int einzug = 0, textPosition = 0;
    tx.ListPosition(einzug, textPosition);
    EXPECT_EQ(einzug, 567);
    EXPECT_EQ(textPosition, 1134);
    // switched off and on by the button: the chosen format again
    knopf("dxBarButtonNummerierung")->click();
    EXPECT_EQ(tx.ListType(), 1);
    knopf("dxBarButtonNummerierung")->click();
    EXPECT_EQ(tx.NumberFormat(), 5);
}


// "Kontrollzeichen sichtbar" marks spaces, tabs and paragraph ends on screen only:
// the printed page stays the same.
TEST_F(Textverarbeitung, ControlCharsShowOnScreenAndNeverOnPaper)
{
    TX& tx = w->tx();
    tx.tippen(QStringLiteral("Miete und\tNebenkosten"));
    auto seite = [&tx] {
        QImage bild(300, 420, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        tx.PrintPage(p, 0, 0.5);
        return bild;
    };
    const QImage vorher = seite();
    QToolButton* zeichen = knopf("dxBarButtonKontrollzeichen");
    ASSERT_TRUE(zeichen);
    w->resize(1100, 760);
    w->show();
    QApplication::processEvents();
    const QImage ohne = tx.viewport()->grab().toImage();
    zeichen->click();
    EXPECT_TRUE(tx.ControlChars());
    const QImage mit = tx.viewport()->grab().toImage();
    EXPECT_NE(ohne, mit);
    EXPECT_EQ(seite(), vorher);
    bildSpeichern(*w, "TtxTvDlg_Kontrollzeichen");
    zeichen->click();
    EXPECT_FALSE(tx.ControlChars());
    EXPECT_EQ(tx.viewport()->grab().toImage(), ohne);
    w->hide();
}

}
}
