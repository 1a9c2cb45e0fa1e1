#include "correspondence/TxFormate.h"
#include "correspondence/TxKonverter.h"
#include "correspondence/TxSeiten.h"
#include "core/testing/TestSupport.h"
#include "correspondence/tests/TxFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace domv::test {
namespace {

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// Runs a tool; its output, or nothing when it is not installed.
std::optional<QString> werkzeug(const QString& programm, const QStringList& args)
{
    if (QStandardPaths::findExecutable(programm).isEmpty() && !QFile::exists(programm))
        return std::nullopt;
    // in a folder of its own: unrtf writes the pictures it meets beside itself
    static QTemporaryDir arbeitsordner;
    QProcess p;
    p.setWorkingDirectory(arbeitsordner.path());
    p.start(programm, args);
    if (!p.waitForFinished(180'000))
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

QString textdaten(const QString& name)
{
    return testdataDir() + QStringLiteral("/textverarbeitung/") + name;
}

TEST(TxFormate, OwnFormatKeepsEveryFeature)
{
    TxDokument doc;
    jedesMerkmal(doc);
    TxDokument wieder;
    TxFormate::laden(wieder, TxFormate::eigenformatSchreiben(doc), TxFormat::Eigen);
    EXPECT_EQ(dump(wieder), dump(doc));
    // the fixture has what it claims
    const QString d = dump(doc);
    for (const char* teil : {"feld0:247", "feld1:www.example.de", "TABLE 3x2", "list=bullet level=1", "list=num level=1",
                             "{img 24x16}", "pb=1", "lh=150", "sup", "sub", "#c00000", "Liberation Serif", "PAGE 8418x11906",
                             "HF 7", "Kopf der ersten Seite", "Hausverwaltung Fuß"})
        EXPECT_TRUE(d.contains(QString::fromUtf8(teil))) << teil;
}

// DOCX and RTF read back by our readers: text, bold, table, list level, fields,
// headers and page size are kept.
TEST(TxFormate, DocxAndRtfReadBackByOurReaders)
{
    TxDokument doc;
    jedesMerkmal(doc);
    for (int format : {TxFormat::Docx, TxFormat::Rtf}) {
        SCOPED_TRACE(format);
        TxDokument wieder;
        TxFormate::laden(wieder, TxFormate::speichern(doc, format), format);
        EXPECT_EQ(dump(wieder, false), dump(doc, false));
        const QString d = dump(wieder);
        for (const char* teil : {"al=4", "lh=150", "pb=1", "sup", "sub", "#c00000", "Liberation Serif", "{img 24x16}",
                                 "MARGINS 1134 1417 850 1134"})
            EXPECT_TRUE(d.contains(QString::fromLatin1(teil))) << teil << "\n" << d.toStdString();
    }
}

// Markup characters, umlauts and characters beyond the basic plane come back as
// they were typed.
TEST(TxFormate, DocxKeepsMarkupCharactersAndUnicode)
{
    TxDokument doc;
    const QString text = QStringLiteral("Miete < 500 € & \"Nebenkosten\" > 0\tGrüße 🏠 Ende");
    QTextCursor(doc.haupttext()).insertText(text);
    TxDokument wieder;
    TxFormate::laden(wieder, TxFormate::speichern(doc, TxFormat::Docx), TxFormat::Docx);
    EXPECT_EQ(wieder.haupttext()->toPlainText(), text);
}

TEST(TxFormate, PythonDocxReadsParagraphsBoldCellHeaderAndWidth)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3"))
        || QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import docx")}) != 0)
        GTEST_SKIP() << "python3-docx is not installed";
    TxDokument doc;
    jedesMerkmal(doc);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("brief.docx"));
    schreiben(datei, TxFormate::speichern(doc, TxFormat::Docx));
    const QString skript = QStringLiteral(
        "import docx,sys\n"
        "d=docx.Document(sys.argv[1])\n"
        "print('P:'+'|'.join(p.text for p in d.paragraphs))\n"
        "print('B:'+'|'.join(r.text for p in d.paragraphs for r in p.runs if r.bold))\n"
        "print('C:'+d.tables[0].cell(1,0).text)\n"
        "s=d.sections[0]\n"
        "print('H:'+s.header.paragraphs[0].text)\n"
        "print('F:'+s.first_page_header.paragraphs[0].text)\n"
        "print('W:'+str(s.page_width.twips))\n");
    const auto aus = werkzeug(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), skript, datei});
    ASSERT_TRUE(aus);
    EXPECT_TRUE(aus->contains(QStringLiteral("P:Mieterhöhung|Sehr geehrte(r) «Anrede», die Miete"))) << aus->toStdString();
    EXPECT_TRUE(aus->contains(QStringLiteral("B:Mieterhöhung\n"))) << aus->toStdString();
    EXPECT_TRUE(aus->contains(QStringLiteral("C:Grundmiete"))) << aus->toStdString();
    EXPECT_TRUE(aus->contains(QStringLiteral("H:Kopf der Folgeseiten"))) << aus->toStdString();
    EXPECT_TRUE(aus->contains(QStringLiteral("F:Kopf der ersten Seite"))) << aus->toStdString();
    EXPECT_TRUE(aus->contains(QStringLiteral("W:8418"))) << aus->toStdString();
}

TEST(TxFormate, UnrtfShowsTheText)
{
    TxDokument doc;
    jedesMerkmal(doc);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("brief.rtf"));
    schreiben(datei, TxFormate::speichern(doc, TxFormat::Rtf));
    const auto aus = werkzeug(QStringLiteral("unrtf"), {QStringLiteral("--text"), datei});
    if (!aus)
        GTEST_SKIP() << "unrtf is not installed";
    for (const char* teil : {"Mieterh", "die Miete steigt um", "Grundmiete", "Zweite Seite", "Erster Punkt"})
        EXPECT_TRUE(aus->contains(QString::fromLatin1(teil))) << teil << "\n" << aus->toStdString();
}

// Files that the office converter made from a small letter (testdata).
TEST(TxFormate, DocxAndRtfMadeByTheOfficeConverterLoad)
{
    for (const auto& [datei, format] : {std::pair{"brief_soffice.docx", TxFormat::Docx}, std::pair{"brief_soffice.rtf", TxFormat::Rtf}}) {
        SCOPED_TRACE(datei);
        TxDokument doc;
        TxFormate::laden(doc, lesen(textdaten(QString::fromLatin1(datei))), format);
        const QString d = dump(doc, false);
        EXPECT_TRUE(d.contains(QStringLiteral("Mahnung|b}"))) << d.toStdString();
        EXPECT_TRUE(d.contains(QStringLiteral("TABLE 2x2"))) << d.toStdString();
        EXPECT_TRUE(d.contains(QStringLiteral("Offener Betrag"))) << d.toStdString();
        EXPECT_TRUE(d.contains(QStringLiteral("Bitte zahlen Sie bis zum"))) << d.toStdString();
    }
}

TEST(TxFormate, DocThroughTheConverterShowsItsTextInAntiword)
{
    if (TxKonverter::programm().isEmpty())
        GTEST_SKIP() << "no office converter installed";
    TxDokument doc;
    jedesMerkmal(doc);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("brief.doc"));
    schreiben(datei, TxFormate::speichern(doc, TxFormat::Doc));
    const auto aus = werkzeug(QStringLiteral("antiword"), {datei});
    if (!aus)
        GTEST_SKIP() << "antiword is not installed";
    EXPECT_TRUE(aus->contains(QStringLiteral("die Miete steigt um"))) << aus->toStdString();
    EXPECT_TRUE(aus->contains(QStringLiteral("Grundmiete"))) << aus->toStdString();
    // and back: the DOC is read through the converter
    TxDokument wieder;
    TxFormate::laden(wieder, lesen(datei), TxFormat::Doc);
    EXPECT_TRUE(wieder.haupttext()->toPlainText().contains(QStringLiteral("Zweite Seite")));
}

TEST(TxFormate, WithoutTheConverterDocIsRefusedInGerman)
{
    const QByteArray pfad = qgetenv("PATH");
    QTemporaryDir leer;
    qputenv("PATH", leer.path().toLocal8Bit());
    TxDokument doc;
    jedesMerkmal(doc);
    QString text;
    try {
        TxFormate::speichern(doc, TxFormat::Doc);
    } catch (const TxFehler& e) {
        text = e.text();
    }
    qputenv("PATH", pfad);
    EXPECT_EQ(text, TxKonverter::fehlenderKonverterText());
}

TEST(TxFormate, PdfHasTheFirstPageHeaderOnPage1TheOtherOnPage2AndTheFooter)
{
    TxDokument doc;
    jedesMerkmal(doc);
    EXPECT_EQ(doc.seitenzahl(), 2);
    const QString datei = outputDir() + QStringLiteral("/textverarbeitung_jedes_merkmal.pdf");
    schreiben(datei, TxFormate::speichern(doc, TxFormat::Pdf));
    const auto seite = [&](int n) {
        return werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                                      QString::number(n), datei, QStringLiteral("-")});
    };
    const auto eins = seite(1);
    if (!eins)
        GTEST_SKIP() << "pdftotext is not installed";
    const auto zwei = seite(2);
    EXPECT_TRUE(eins->contains(QStringLiteral("Kopf der ersten Seite"))) << eins->toStdString();
    EXPECT_FALSE(eins->contains(QStringLiteral("Kopf der Folgeseiten")));
    EXPECT_TRUE(eins->contains(QStringLiteral("Hausverwaltung Fuß")));
    EXPECT_TRUE(eins->contains(QStringLiteral("Grundmiete")));
    EXPECT_TRUE(zwei->contains(QStringLiteral("Kopf der Folgeseiten"))) << zwei->toStdString();
    EXPECT_TRUE(zwei->contains(QStringLiteral("Zweite Seite")));
    EXPECT_TRUE(zwei->contains(QStringLiteral("Hausverwaltung Fuß")));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {datei});
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains(QStringLiteral("(A5)"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+2\n")))) << info->toStdString();
}

TEST(TxFormate, PlainTextIsWrittenUtf8AndReadAsUtf8OrWindows1252)
{
    TxDokument doc;
    jedesMerkmal(doc);
    const QByteArray text = TxFormate::speichern(doc, TxFormat::Text);
    EXPECT_TRUE(text.startsWith("Mieterhöhung\n"));
    TxDokument wieder;
    TxFormate::laden(wieder, text, TxFormat::Text);
    EXPECT_EQ(wieder.haupttext()->toPlainText(), doc.haupttext()->toPlainText());

    TxDokument ansi;
    TxFormate::laden(ansi, lesen(textdaten(QStringLiteral("brief_windows1252.txt"))), TxFormat::Text);
    EXPECT_EQ(ansi.haupttext()->toPlainText(), QStringLiteral("Herrn Jürgen Müller\nGroße Straße 5\nMiete: 512,00 €"));
}

TEST(TxFormate, HtmlKeepsTextAndBold)
{
    TxDokument doc;
    jedesMerkmal(doc);
    TxDokument wieder;
    TxFormate::laden(wieder, TxFormate::speichern(doc, TxFormat::Html), TxFormat::Html);
    // Qt's HTML gives the block after a table a line of its own
    const auto zeilen = [](const TxDokument& d) { return d.haupttext()->toPlainText().split(u'\n', Qt::SkipEmptyParts); };
    EXPECT_EQ(zeilen(wieder), zeilen(doc));
    EXPECT_TRUE(dump(wieder).contains(QStringLiteral("{Mieterhöhung|b")));
}

TEST(TxFormate, AFileThatIsNotOfItsFormatThrowsAndLeavesTheDocument)
{
    const struct {
        int format;
        QByteArray daten;
    } faelle[] = {
        {TxFormat::Docx, "PK\x03\x04 kein Archiv"},
        {TxFormat::Docx, QByteArray()},
        {TxFormat::Rtf, "Kein RTF"},
        {TxFormat::Eigen, "<html>fremd</html>"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.format);
        TxDokument doc;
        jedesMerkmal(doc);
        const QString vorher = dump(doc);
        EXPECT_THROW(TxFormate::laden(doc, f.daten, f.format), TxFehler);
        EXPECT_EQ(dump(doc), vorher);
    }
}

// A DOCX whose picture lies outside the package (".." and absolute names, a
// linked address) loads its text and takes none of them.
TEST(TxFormate, DocxEntriesOutsideThePackageAndLinkedPicturesAreIgnored)
{
    TxDokument doc;
    QTextCursor c(doc.haupttext());
    c.insertText(QStringLiteral("Text mit Bild "));
    QTextImageFormat bild;
    bild.setName(kleinesBildDaten());
    c.insertImage(bild);
    const QByteArray docx = TxFormate::speichern(doc, TxFormat::Docx);

    QTemporaryDir ordner;
    for (const char* ziel : {"../../bild.png", "/word/media/image1.png\" TargetMode=\"External", "http://example.de/bild.png"}) {
        SCOPED_TRACE(ziel);
        const QString pfad = ordner.filePath(QStringLiteral("boese.docx"));
        QFile::remove(pfad);
        schreiben(pfad, docx);
        int fehler = 0;
        zip_t* z = zip_open(QFile::encodeName(pfad).constData(), 0, &fehler);
        ASSERT_TRUE(z);
        // the picture's relationship points elsewhere
        QByteArray rels = QByteArray(
            "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
            "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"")
            + ziel + (QByteArray(ziel).startsWith("http") ? "\" TargetMode=\"External\"/>" : "\"/>") + "</Relationships>";
        zip_source_t* q = zip_source_buffer(z, rels.constData(), zip_uint64_t(rels.size()), 0);
        ASSERT_GE(zip_file_add(z, "word/_rels/document.xml.rels", q, ZIP_FL_OVERWRITE), 0);
        QByteArray draussen("not read");
        zip_source_t* q2 = zip_source_buffer(z, draussen.constData(), zip_uint64_t(draussen.size()), 0);
        zip_file_add(z, "../bild.png", q2, ZIP_FL_OVERWRITE);
        ASSERT_EQ(zip_close(z), 0);

        TxDokument gelesen;
        TxFormate::laden(gelesen, lesen(pfad), TxFormat::Docx);
        EXPECT_EQ(gelesen.haupttext()->toPlainText(), QStringLiteral("Text mit Bild "));
    }
}


// Cut or damaged files of every format that is read either load or are refused
// with TxFehler; none of them brings the reader down.
TEST(TxFormate, CutAndDamagedFilesLoadOrAreRefused)
{
    TxDokument doc;
    jedesMerkmal(doc);
    for (int format : {TxFormat::Eigen, TxFormat::Rtf, TxFormat::Docx, TxFormat::Html, TxFormat::Text}) {
        SCOPED_TRACE(format);
        const QByteArray ganz = TxFormate::speichern(doc, format);
        const qsizetype schritt = std::max<qsizetype>(1, ganz.size() / 60);
        for (qsizetype laenge = 0; laenge < ganz.size(); laenge += schritt) {
            QByteArray kaputt = ganz.left(laenge);
            if (laenge % 2 && !kaputt.isEmpty())
                kaputt[laenge / 2] = char(kaputt[laenge / 2] ^ 0x5A);
            TxDokument ziel;
            try {
                TxFormate::laden(ziel, kaputt, format);
            } catch (const TxFehler&) {
            }
        }
    }
    SUCCEED();
}

// RTF as other programs write it: a header whose paragraph ends with the
// group, \'hh characters of the code page, \u with its substitute, a font table
// without groups, and a field whose instruction lies in nested groups.
TEST(TxFormate, RtfOfOtherWriters)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times;}"
        "{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\header \\pard\\plain Kopf M\\'fcller}"
        "\\pard\\plain\\f1 Stra\\'dfe \\u8364?10 {\\b\\cf1 fett}\\par "
        "{\\field{\\*\\fldinst {MERGEFIELD Feld12}}{\\fldrslt {\\f0 \\'abOrt\\'bb}}} Ende}";
    TxDokument doc;
    TxFormate::laden(doc, rtf, TxFormat::Rtf);
    EXPECT_EQ(doc.haupttext()->toPlainText(), QStringLiteral("Straße €10 fett\n«Ort» Ende"));
    EXPECT_EQ(doc.headerFooter(), 1);
    EXPECT_EQ(doc.teil(TxTeil::Kopfzeile)->toPlainText(), QStringLiteral("Kopf Müller"));
    const QString d = dump(doc);
    EXPECT_TRUE(d.contains(QStringLiteral("{fett|b,Times,#ff0000}"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("{«Ort»|feld0:12,Arial}"))) << d.toStdString();
}

TEST(TxFormate, ListPositionsInTwipsAreKept)
{
    TxDokument doc;
    QTextCursor c(doc.haupttext());
    c.insertText(QStringLiteral("Vorab"));
    c.insertBlock();
    c.insertText(QStringLiteral("Punkt auf Ebene 2"));
    c.createList(TxAufbau::listenformat(1, true));
    TxDokument::setzeListenPosition(c, 1000, 1500);
    for (int format : {TxFormat::Eigen, TxFormat::Docx, TxFormat::Rtf}) {
        SCOPED_TRACE(format);
        TxDokument wieder;
        TxFormate::laden(wieder, TxFormate::speichern(doc, format), format);
        const QTextBlock b = wieder.haupttext()->lastBlock();
        ASSERT_TRUE(b.textList());
        EXPECT_EQ(b.textList()->format().indent(), 2);
        int einzug = 0, text = 0;
        TxDokument::listenPosition(b, einzug, text);
        EXPECT_EQ(einzug, 1000);
        EXPECT_EQ(text, 1500);
        // the text stands at 1500 twips: 75 points, two list levels of 36 and 3 of margin
        EXPECT_DOUBLE_EQ(b.blockFormat().leftMargin(), 3.0);
    }
}

// The files of an output run go through the converter in one call.
TEST(TxFormate, TheConverterTakesARunsFilesInOneCall)
{
    if (TxKonverter::programm().isEmpty())
        GTEST_SKIP() << "no office converter installed";
    QTemporaryDir ordner;
    QStringList dateien;
    for (const char* name : {"brief 1.docx", "brief 2.docx"}) {
        TxDokument doc;
        QTextCursor(doc.haupttext()).insertText(QString::fromLatin1(name));
        dateien << ordner.filePath(QString::fromLatin1(name));
        schreiben(dateien.last(), TxFormate::speichern(doc, TxFormat::Docx));
    }
    const QString aus = ordner.filePath(QStringLiteral("aus"));
    QDir().mkpath(aus);
    QString fehler;
    ASSERT_TRUE(TxKonverter::umwandeln(dateien, QStringLiteral("doc"), aus, &fehler)) << fehler.toStdString();
    EXPECT_EQ(QDir(aus).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("brief 1.doc"), QStringLiteral("brief 2.doc")}));
}
}
}
