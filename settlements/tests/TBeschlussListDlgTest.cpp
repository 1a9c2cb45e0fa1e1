// The resolutions collection and its editor as a user meets them.
#include "settlements/tests/Versammlungshaus.h"
#include "settlements/ui/TBeschlussDlg.h"
#include "settlements/ui/TBeschlussListDlg.h"
#include "settlements/ui/TBeschlussVermerkDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Eingaben.h"

#include <QApplication>
#include <QComboBox>
#include <optional>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {
namespace {

class TBeschlussListDlgTest : public VersammlungTest {
protected:
    void SetUp() override
    {
        VersammlungTest::SetUp();
        if (HasFatalFailure())
            return;
        db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, THEMA, TEXT, THEMA_INDEX, OEFFNUNGSKLAUSEL) values "
                                    "(1, 3, '2024-03-01', 0, 0, 'Dachsanierung', 'Das Dach wird 2025 saniert.', 'Bau', 'N')"));
        db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, THEMA, TEXT, OEFFNUNGSKLAUSEL) values "
                                    "(1, 5, null, 6, 0, 'Hausordnung', 'Ruhezeiten von 22 bis 6 Uhr', 'N')"));
        db().commitRetaining();
    }
    static QStringList nummern(TBeschlussListDlg& d)
    {
        QStringList l;
        for (int r = 0; r < d.grid()->rowCount(); ++r)
            l << d.grid()->item(r, 0)->text();
        return l;
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    MessageRecorder meldungen;
};

TEST_F(TBeschlussListDlgTest, TheListFiltersSearchesAndDeletes)
{
    TBeschlussListDlg d(db(), 1);
    EXPECT_EQ(d.hausNr(), 1);
    EXPECT_EQ(nummern(d), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    EXPECT_EQ(control<QLabel>(d, QStringLiteral("StatusBar"))->text(), QStringLiteral(" Anzahl: 2"));
    EXPECT_EQ(d.grid()->item(1, 4)->text(), QStringLiteral("Umlauf"));
    control<QLineEdit>(d, QStringLiteral("SuchEdit"))->setText(QStringLiteral("ruhezeit"));
    klick(d, "SuchBtn");
    EXPECT_EQ(nummern(d), QStringList{QStringLiteral("5")});
    klick(d, "AlleBtn");
    EXPECT_EQ(nummern(d).size(), 2);
    control<QComboBox>(d, QStringLiteral("ArtCBox"))->setCurrentIndex(1);
    EXPECT_EQ(nummern(d), QStringList{QStringLiteral("3")}) << "kind o. EV";
    control<QComboBox>(d, QStringLiteral("ArtCBox"))->setCurrentIndex(0);
    auto* von = control<QLineEdit>(d, QStringLiteral("VonMEdit"));
    auto* bis = control<QLineEdit>(d, QStringLiteral("BisMEdit"));
    von->setText(QStringLiteral("01.01.2024"));
    bis->setText(QStringLiteral("31.12.2024"));
    emit bis->editingFinished();
    EXPECT_EQ(nummern(d), QStringList{QStringLiteral("3")}) << "an undated entry is outside every period";
    von->setText(QStringLiteral("01.01.2025"));
    emit von->editingFinished();
    ASSERT_FALSE(meldungen.messages.empty());
    EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("\"Datum von\" ist größer als \"Datum bis\". Bitte Eingabe ändern."));
    EXPECT_EQ(nummern(d), QStringList{QStringLiteral("3")}) << "the list stays";
    von->clear();
    bis->clear();
    emit bis->editingFinished();
    bild(d, QStringLiteral("TBeschlussListDlg"));
    // At the window's smallest size the period choice keeps the width of its longest entry.
    d.resize(d.minimumSize());
    bild(d, QStringLiteral("TBeschlussListDlg_klein"));
    auto* zeit = control<QComboBox>(d, QStringLiteral("ZeitCBox"));
    EXPECT_GE(zeit->width(), zeit->sizeHint().width());
    EXPECT_EQ(control<QPushButton>(d, QStringLiteral("ExportBtn"))->toolTip(),
              QStringLiteral("Datenexport der Liste in das CSV-Format (kann z.B. nach Outlook oder Excel importiert werden)"));

    d.grid()->setCurrentCell(1, 0);
    meldungen.answers = {mrNo};
    klick(d, "dxBarButtonDel");
    EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("Möchten Sie den Beschluss Hausordnung wirklich löschen?"));
    EXPECT_EQ(nummern(d).size(), 2);
    klick(d, "dxBarButtonDel");
    EXPECT_EQ(nummern(d), QStringList{QStringLiteral("3")});
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESCHLUSS where ONR = 1")).toInt(), 1);
}

// A new entry typed through the list: the next number, and its keyword offered at once.
TEST_F(TBeschlussListDlgTest, ANewEntryIsNumberedOnAndItsKeywordOffered)
{
    TBeschlussListDlg d(db(), 1);
    QTimer::singleShot(0, &d, [this] {
        auto* e = qobject_cast<TBeschlussDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(e);
        EXPECT_EQ(control<QLineEdit>(*e, QStringLiteral("LFDNR"))->text(), QStringLiteral("6"));
        control<QLineEdit>(*e, QStringLiteral("THEMA"))->setText(QStringLiteral("Wirtschaftsplan 2026"));
        control<QComboBox>(*e, QStringLiteral("THEMA_INDEX"))->setEditText(QStringLiteral("Finanzen"));
        control<QPlainTextEdit>(*e, QStringLiteral("TEXT"))->setPlainText(QStringLiteral("Beschlossen wie vorgelegt."));
        bild(*e, QStringLiteral("TBeschlussDlg"));
        control<QPushButton>(*e, QStringLiteral("OKBtn"))->click();
    });
    klick(d, "NeuBtn");
    EXPECT_EQ(nummern(d).last(), QStringLiteral("6"));
    EXPECT_GE(control<QComboBox>(d, QStringLiteral("StichwortCBox"))->findText(QStringLiteral("Finanzen")), 1);
    EXPECT_EQ(wert(QStringLiteral("select THEMA_INDEX || ' ' || ART || ' ' || STATUS from BESCHLUSS where ONR = 1 and LFDNR = 6")).toString(),
              QStringLiteral("Finanzen 0 0"));
}

// The period choice of the lists: the remembered entry when the window opens,
// "Gesamter Zeitraum" with the undated entries and without date edits, "Heute",
// a typed date switching to "Eingegebenes Datum"; choice, typed dates, geometry
// and column widths are kept for the next opening.
TEST_F(TBeschlussListDlgTest, ThePeriodChoiceFiltersAndIsKeptWithTheWindowsLayout)
{
    const QDate heute = QDate::currentDate();
    TVars::SavePeriodChoice(QStringLiteral("1"), 3, {}, {}); // "Vorjahr"
    QSize groesse;
    {
        TBeschlussListDlg d(db(), 1);
        auto* zeit = control<QComboBox>(d, QStringLiteral("ZeitCBox"));
        ASSERT_EQ(zeit->count(), 11);
        EXPECT_EQ(zeit->itemText(8), QStringLiteral("Gesamter Zeitraum"));
        EXPECT_EQ(zeit->itemText(9), QStringLiteral("Heute"));
        EXPECT_EQ(zeit->itemText(10), QStringLiteral("Morgen"));
        auto* von = control<QLineEdit>(d, QStringLiteral("VonMEdit"));
        auto* bis = control<QLineEdit>(d, QStringLiteral("BisMEdit"));
        bool geprueft = false;
        QTimer::singleShot(0, &d, [&] {
            geprueft = true;
            EXPECT_EQ(zeit->currentIndex(), 3) << "the remembered choice";
            EXPECT_EQ(von->text(), QStringLiteral("01.01.%1").arg(heute.year() - 1));
            EXPECT_EQ(bis->text(), QStringLiteral("31.12.%1").arg(heute.year() - 1));
            EXPECT_TRUE(nummern(d).isEmpty());
            zeit->setCurrentIndex(8);
            EXPECT_EQ(nummern(d), (QStringList{QStringLiteral("3"), QStringLiteral("5")})) << "undated entries too";
            EXPECT_FALSE(von->isVisible());
            EXPECT_FALSE(bis->isVisible());
            zeit->setCurrentIndex(9);
            EXPECT_TRUE(von->isVisible());
            EXPECT_EQ(von->text(), heute.toString(QStringLiteral("dd.MM.yyyy")));
            EXPECT_TRUE(nummern(d).isEmpty());
            von->setText(QStringLiteral("01.01.2024"));
            emit von->editingFinished();
            EXPECT_EQ(zeit->currentIndex(), 7) << "a typed date";
            EXPECT_EQ(nummern(d), QStringList{QStringLiteral("3")}) << "no undated entry in a period";
            EXPECT_EQ(Vars->FreiVon, QDate(2024, 1, 1));
            EXPECT_EQ(Vars->FreiBis, heute);
            d.grid()->setColumnWidth(2, 333);
            d.resize(1050, 720);
            groesse = d.size();
            bild(d, QStringLiteral("TBeschlussListDlg_Zeitraum"));
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        });
        d.Ausfuehren();
        EXPECT_TRUE(geprueft);
    }
    QDate v, b, freiVon, freiBis;
    EXPECT_EQ(TVars::LoadPeriodChoice(QStringLiteral("1"), v, b, freiVon, freiBis), 7);
    EXPECT_EQ(freiVon, QDate(2024, 1, 1)) << "the typed dates are the free period of the next list";
    EXPECT_EQ(freiBis, heute);
    TBeschlussListDlg wieder(db(), 1);
    EXPECT_EQ(wieder.size(), groesse);
    EXPECT_EQ(wieder.grid()->columnWidth(2), 333);

    // "Morgen" is kept as the entered date of that day for the lists sharing the choice.
    QTimer::singleShot(0, &wieder, [&] {
        control<QComboBox>(wieder, QStringLiteral("ZeitCBox"))->setCurrentIndex(10);
        wieder.reject();
    });
    wieder.Ausfuehren();
    EXPECT_EQ(TVars::LoadPeriodChoice(QStringLiteral("1"), v, b, freiVon, freiBis), 7);
    EXPECT_EQ(freiVon, heute.addDays(1));
    EXPECT_EQ(freiBis, heute.addDays(1));
}

TEST_F(TBeschlussListDlgTest, TheEditorChecksTextsAndNumbersAndCancelsWithoutARow)
{
    TBeschlussDlg e(db());
    e.vorbereiten(Beschluesse::neu(db(), 1), 0, {});
    EXPECT_EQ(control<QLineEdit>(e, QStringLiteral("LFDNR"))->text(), QStringLiteral("6"));
    EXPECT_FALSE(e.Speichern());
    EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("Bitte einen Text eingeben."));
    control<QPlainTextEdit>(e, QStringLiteral("TEXT"))->setPlainText(QStringLiteral("Wortlaut"));
    EXPECT_FALSE(e.Speichern()) << "the topic is required";
    control<QLineEdit>(e, QStringLiteral("THEMA"))->setText(QStringLiteral("Thema"));
    control<QLineEdit>(e, QStringLiteral("LFDNR"))->setText(QStringLiteral("5"));
    EXPECT_FALSE(e.Speichern());
    EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("Die Lfd. 5 ist bereits vorhanden. Bitte ändern."));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESCHLUSS")).toInt(), 2) << "nothing written by refused saves";
    control<QLineEdit>(e, QStringLiteral("LFDNR"))->setText(QStringLiteral("6"));
    EXPECT_TRUE(e.Speichern());
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESCHLUSS")).toInt(), 3);

    // the close box after an edit asks; "Nein" keeps the stored entry as it was
    e.vorbereiten(Beschluesse::lesen(db(), 1, 3), 3, {});
    e.show();
    control<QLineEdit>(e, QStringLiteral("THEMA"))->setText(QStringLiteral("Geändert"));
    meldungen.messages.clear();
    meldungen.answers = {mrNo};
    e.close();
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(meldungen.messages[0].text, QStringLiteral("Änderungen speichern?"));
    EXPECT_EQ(Beschluesse::lesen(db(), 1, 3).thema, QStringLiteral("Dachsanierung"));
    // "Ja" saves
    e.vorbereiten(Beschluesse::lesen(db(), 1, 3), 3, {});
    e.show();
    control<QLineEdit>(e, QStringLiteral("THEMA"))->setText(QStringLiteral("Dach und Fassade"));
    meldungen.answers = {mrYes};
    e.close();
    EXPECT_EQ(Beschluesse::lesen(db(), 1, 3).thema, QStringLiteral("Dach und Fassade"));
    EXPECT_EQ(e.result(), QDialog::Accepted);
}

// Documents are kept by path; a moved file and anything but a document or picture
// is refused when opened.
TEST_F(TBeschlussListDlgTest, DocumentsOpenOnlyWhenTheyExistAndAreDocuments)
{
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("Protokoll.pdf"));
    const QString skript = ordner.filePath(QStringLiteral("start.sh"));
    for (const QString& p : {pdf, skript}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString weg = ordner.filePath(QStringLiteral("verschoben.pdf"));
    TBeschlussDlg e(db());
    e.vorbereiten(Beschluesse::neu(db(), 1), 0, {});
    EXPECT_FALSE(control<QPushButton>(e, QStringLiteral("DokAddButton"))->isEnabled()) << "a new entry is saved first";

    auto& wahl = Eingaben::dateiWahl();
    const Eingaben::Dateiwahl vorher = wahl;
    QStringList angeboten{pdf, skript, weg};
    wahl = [&angeboten](QWidget*, const QString&, const QString&, const QString&) { return angeboten.takeFirst(); };
    QStringList geoeffnet;
    e.dokumentOeffnen = [&geoeffnet](const QString& p) {
        geoeffnet << p;
        return true;
    };
    e.vorbereiten(Beschluesse::lesen(db(), 1, 3), 3, {});
    for (int i = 0; i < 3; ++i)
        control<QPushButton>(e, QStringLiteral("DokAddButton"))->click();
    wahl = vorher;
    ASSERT_EQ(e.dokumentListe()->count(), 3);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESCHLUSS_ANH where ONR = 1 and LFDNR = 3")).toInt(), 3);

    const struct {
        int zeile;
        const char* knopf;
        QString meldung; // empty: opened
    } faelle[] = {
        {0, "DokEdButton", QString()},
        {1, "DokEdButton", QStringLiteral("Die Datei %1 ist kein Dokument und kein Bild und wird nicht geöffnet.").arg(skript)},
        {2, "DokEdButton", QStringLiteral("Das Dokument wurde verschoben oder entfernt. Bearbeiten nicht möglich.")},
        {2, "DokPreviewButton", QStringLiteral("Das Dokument wurde verschoben oder entfernt. Vorschau nicht möglich.")},
    };
    for (const auto& f : faelle) {
        meldungen.messages.clear();
        geoeffnet.clear();
        e.dokumentListe()->setCurrentRow(f.zeile);
        control<QPushButton>(e, QString::fromLatin1(f.knopf))->click();
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(geoeffnet, QStringList{pdf});
            EXPECT_TRUE(meldungen.messages.empty());
        } else {
            EXPECT_TRUE(geoeffnet.isEmpty()) << f.zeile;
            ASSERT_EQ(meldungen.messages.size(), 1u) << f.zeile;
            EXPECT_EQ(meldungen.messages[0].text, f.meldung);
        }
    }
    e.dokumentListe()->setCurrentRow(1);
    control<QPushButton>(e, QStringLiteral("DokDelButton"))->click();
    EXPECT_EQ(e.dokumentListe()->count(), 2);
    EXPECT_FALSE(wert(QStringLiteral("select 1 from BESCHLUSS_ANH where PFAD = :P"), {{QStringLiteral("P"), skript}}).isValid());
}

TEST_F(TBeschlussListDlgTest, NotesAreAddedEditedAndRemovedOnAStoredEntry)
{
    TBeschlussDlg e(db());
    e.vorbereiten(Beschluesse::neu(db(), 1), 0, {});
    EXPECT_FALSE(control<QPushButton>(e, QStringLiteral("ButtonVermerkNeu"))->isEnabled()) << "a new entry is saved first";
    QStringList texte{QStringLiteral("Klage eingereicht"), QStringLiteral("Klage zurückgenommen")};
    e.vermerkDialog = [&texte](int lfdnr, const QString& thema, Beschluesse::Vermerk& v) {
        EXPECT_EQ(lfdnr, 3);
        EXPECT_EQ(thema, QStringLiteral("Dachsanierung"));
        v.text = texte.takeFirst();
        v.datum = QDate(2025, 2, 1);
        return true;
    };
    e.vorbereiten(Beschluesse::lesen(db(), 1, 3), 3, {});
    control<QPushButton>(e, QStringLiteral("ButtonVermerkNeu"))->click();
    ASSERT_EQ(e.vermerkListe()->rowCount(), 1);
    EXPECT_EQ(e.vermerkListe()->item(0, 1)->text(), QStringLiteral("Klage eingereicht"));
    control<QPushButton>(e, QStringLiteral("ButtonVermerkBearbeiten"))->click();
    EXPECT_EQ(e.vermerkListe()->rowCount(), 1);
    EXPECT_EQ(e.vermerkListe()->item(0, 1)->text(), QStringLiteral("Klage zurückgenommen"));
    EXPECT_EQ(wert(QStringLiteral("select VERMERK || ' ' || DATUM from BESCHLUSS_V where ONR = 1 and LFDNR = 3")).toString(),
              QStringLiteral("Klage zurückgenommen 2025-02-01"));
    meldungen.answers = {mrNo};
    control<QPushButton>(e, QStringLiteral("ButtonVermerkLoeschen"))->click();
    EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("Markierten Vermerk wirklich Löschen?"));
    EXPECT_EQ(e.vermerkListe()->rowCount(), 1);
    control<QPushButton>(e, QStringLiteral("ButtonVermerkLoeschen"))->click();
    EXPECT_EQ(e.vermerkListe()->rowCount(), 0);
    meldungen.messages.clear();
    control<QPushButton>(e, QStringLiteral("ButtonVermerkBearbeiten"))->click();
    EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."));

    // the note dialog refuses an empty note
    TBeschlussVermerkDlg v({QStringLiteral("Sommer")});
    v.setzen(3, QStringLiteral("Dachsanierung"), {});
    v.OKBtnClick();
    EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("Bitte einen Text eingeben."));
    EXPECT_NE(v.result(), QDialog::Accepted);
}

// The print of the listed entries: a repealed entry's topic struck out and its wording plain, a deleted
// entry's both, an opening clause's topic bold and underlined; the export asks first.
TEST_F(TBeschlussListDlgTest, ThePrintStrikesOutRepealedAndDeletedEntries)
{
    db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, THEMA, TEXT, OEFFNUNGSKLAUSEL) values "
                                "(1, 7, '2024-05-02', 0, 3, 'Balkonpflege', 'Die Balkone pflegt der Eigentümer.', 'N')"));
    db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, THEMA, TEXT, OEFFNUNGSKLAUSEL) values "
                                "(1, 8, '2024-05-02', 0, 4, 'Gartennutzung', 'Der Garten steht allen offen.', 'N')"));
    db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, THEMA, TEXT, OEFFNUNGSKLAUSEL) values "
                                "(1, 9, '2024-05-02', 0, 0, 'Kostenverteilung', 'Aufzugskosten nach Wohnfläche.', 'J')"));
    db().commitRetaining();
    TBeschlussListDlg d(db(), 1);
    ASSERT_EQ(nummern(d).size(), 5);
    report::ReportDocument doc;
    QString typ;
    int drucke = 0;
    d.berichtDrucken = [&](const QString& t, const report::ReportBinder& binder) {
        ++drucke;
        typ = t;
        QByteArray layout;
        for (const auto& l : report::ReportStore::shippedLayouts())
            if (l.entry.typ == t)
                layout = l.text;
        ASSERT_FALSE(layout.isEmpty());
        doc = report::prepareReport(layout, binder, report::Berichtstexte, {});
    };
    klick(d, "PrintBtn");
    EXPECT_EQ(typ, QStringLiteral("TBeschlussDlg"));
    ASSERT_GT(doc.pageCount(), 0);

    struct Fall {
        QString text;
        bool struck, bold, underline;
    };
    const Fall faelle[] = {
        {QStringLiteral("Dachsanierung"), false, false, false},
        {QStringLiteral("Das Dach wird 2025 saniert."), false, false, false},
        {QStringLiteral("Balkonpflege"), true, false, false},
        {QStringLiteral("Die Balkone pflegt der Eigentümer."), false, false, false},
        {QStringLiteral("Gartennutzung"), true, false, false},
        {QStringLiteral("Der Garten steht allen offen."), true, false, false},
        {QStringLiteral("Kostenverteilung"), false, true, true},
        {QStringLiteral("Aufzugskosten nach Wohnfläche."), false, false, false},
    };
    for (const Fall& f : faelle) {
        std::optional<report::ElementFont> gefunden;
        for (const auto& p : doc.pages)
            for (const auto& i : p.items)
                if (i.text == f.text)
                    gefunden = doc.style(i).font;
        ASSERT_TRUE(gefunden) << f.text.toStdString();
        const report::ElementFont font = *gefunden;
        EXPECT_EQ(font.strikeOut, f.struck) << f.text.toStdString();
        EXPECT_EQ(font.bold, f.bold) << f.text.toStdString();
        EXPECT_EQ(font.underline, f.underline) << f.text.toStdString();
    }

    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + QStringLiteral("/TBeschlussDlg.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* wort : {"Beschlusssammlung: Beschlüsse und Regelungen", "Gartennutzung", "Aufgehoben", "Gelöscht", "Hausordnung",
                             "Ruhezeiten von 22 bis 6 Uhr", "Umlauf", "02.05.2024"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(wort))) << wort << "\n" << text.toStdString();
    // the listed entries in the list's order
    EXPECT_LT(text.indexOf(QStringLiteral("Dachsanierung")), text.indexOf(QStringLiteral("Hausordnung")));
    EXPECT_LT(text.indexOf(QStringLiteral("Hausordnung")), text.indexOf(QStringLiteral("Kostenverteilung")));

    // only what the list shows is printed
    control<QLineEdit>(d, QStringLiteral("SuchEdit"))->setText(QStringLiteral("garten"));
    klick(d, "SuchBtn");
    klick(d, "PrintBtn");
    int zeilen = 0;
    for (const auto& pg : doc.pages)
        for (const auto& i : pg.items)
            zeilen += i.text == QStringLiteral("Gartennutzung") || i.text == QStringLiteral("Dachsanierung");
    EXPECT_EQ(zeilen, 1);

    meldungen.answers = {mrNo, mrYes};
    drucke = 0;
    klick(d, "ExportBtn");
    EXPECT_EQ(drucke, 0);
    EXPECT_TRUE(meldungen.messages.back().text.startsWith(
        QStringLiteral("Wählen Sie bitte im nachfolgenden Fenster einen Bericht und danach Schalter \"Vorschau\".\n")));
    EXPECT_TRUE(meldungen.messages.back().text.endsWith(QStringLiteral("versendet werden. Fortfahren?")));
    klick(d, "ExportBtn");
    EXPECT_EQ(drucke, 1);
}

}
}
