// The word processor window as a user works with it: letters from the library,
// saving, the merge fields and their panel, the library dialog, the save-as
// dialog and both previews.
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
#include <QCheckBox>
#include <QFontComboBox>
#include <QSignalBlocker>
#include <QTextFrame>
#include <QTextTable>
#include "correspondence/ui/TtxPageSetupDlg.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/testing/TestSupport.h"

#include <QApplication>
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
    Briefkontext brief(int vorlageNr = -1)
    {
        Briefkontext k;
        k.hausNr = 1;
        k.whgNr = 1;
        k.bewKnr = 100100;
        k.eigKnr = 200100;
        k.empfaengerArt = 1;
        k.vorlage = vorlageNr;
        return k;
    }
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
    EXPECT_TRUE(messages->contains("Dokument Verschwunden wurde verschoben oder gelöscht und kenn nicht geladen werden."));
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

    // "Speichern unter..." appends a copy in the chosen folder.
    w->speichernUnterZeigen = [](TDocSaveAsDlg& d) {
        d.vorbereiten();
        EXPECT_EQ(d.bezeichnung(), "Kopie von Anschreiben");
        d.findChild<QLineEdit*>("EnterEditbezeichnung")->setText("Zweitbrief");
        d.speichernClick();
        return d.result();
    };
    EXPECT_TRUE(w->SaveAsNewTemplate());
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
    for (const auto& [vorher, nachher] : {std::pair{5, 1}, std::pair{7, 3}}) {
        tx.setHeaderFooter(vorher);
        messages->answers = {mrYes};
        fussWeg->click();
        EXPECT_EQ(tx.HeaderFooter(), nachher) << vorher;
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

}
}
