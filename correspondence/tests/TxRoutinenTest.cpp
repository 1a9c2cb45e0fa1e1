#include "correspondence/TxFormate.h"
#include "correspondence/TxRoutinen.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/testing/TestSupport.h"
#include "correspondence/tests/TxFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

struct EinheitZuruecksetzen {
    ~EinheitZuruecksetzen() { TxRoutinen::TxDlgUnit() = 2; }
};

TEST(TxSeitenmasse, TwipsAndDialogTexts)
{
    EinheitZuruecksetzen zurueck;
    const struct {
        int einheit;
        int twips;
        const char* text;
    } nachText[] = {{2, 11906, "21,00"}, {2, 16838, "29,70"}, {2, 0, "0,00"}, {1, 1440, "1,00"}, {1, 3600, "2,50"},
                     {2, 56700000, "100.000,0"}}; // thousands grouped, seven significant digits
    for (const auto& f : nachText) {
        TxRoutinen::TxDlgUnit() = f.einheit;
        EXPECT_EQ(TxRoutinen::Twips2DlgString(f.twips), QString::fromLatin1(f.text)) << f.twips;
    }
    const struct {
        int einheit;
        const char* text;
        int twips;
    } nachTwips[] = {{2, "29,7", 16840}, {2, "21", 11907}, {2, "x", 0}, {2, "", 0}, {2, "2,5cm", 1418},
                     {1, "1.5", 2160}, {2, "1,5", 850}, {2, "0,5", 284}}; // halves to even
    for (const auto& f : nachTwips) {
        TxRoutinen::TxDlgUnit() = f.einheit;
        EXPECT_EQ(TxRoutinen::DlgString2Twips(QString::fromLatin1(f.text)), f.twips) << f.text;
    }
}

TEST(TxSeitenmasse, AnUnknownUnitIsAnInternalError)
{
    EinheitZuruecksetzen zurueck;
    MessageRecorder meldungen;
    TxRoutinen::TxDlgUnit() = 3;
    EXPECT_EQ(TxRoutinen::Twips2DlgString(1440), QString());
    EXPECT_EQ(TxRoutinen::DlgString2Twips(QStringLiteral("1")), 0);
    EXPECT_EQ(meldungen.texts(), (QStringList{QStringLiteral("Internal Error in Twips2DlgString()"),
                                              QStringLiteral("Internal Error in DlgString2Twips()")}));
}

TEST(TxSeitenmasse, ValidFileName)
{
    EXPECT_EQ(TxRoutinen::ValidFileName(QStringLiteral("Mahnung 3/2011: Müller?")), QStringLiteral("Mahnung 32011 Müller"));
    EXPECT_EQ(TxRoutinen::ValidFileName(QStringLiteral("...")), QStringLiteral("unbenannt"));
}

class TxExport : public ::testing::Test {
protected:
    TemplateDatabase vorlage;
    QTemporaryDir ordner;
    std::unique_ptr<Dataset> ds;
    TxDokument doc;

    void SetUp() override
    {
        Database& db = vorlage.db();
        TxDokument gespeichert;
        jedesMerkmal(gespeichert);
        db.execute(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, DATEI) values (1, :B, :D)"),
                   {{QStringLiteral("B"), QStringLiteral("Mahnung 3/2011")},
                    {QStringLiteral("D"), TxRoutinen::gespeichert(gespeichert)}});
        db.commitRetaining();
        ds = std::make_unique<Dataset>(db, QStringLiteral("DokVorlagen"),
                                       QStringLiteral("select NR, BEZEICHNUNG, DATEI from DOKUMENTVORLAGEN"),
                                       QStringLiteral("DOKUMENTVORLAGEN"), QStringList{QStringLiteral("NR")});
        ds->open();
        QTextCursor(doc.haupttext()).insertText(QStringLiteral("Ungespeicherter Text im Editor"));
    }

    // The dialog answers with `name` in the test folder and `filter`; what it was offered is kept.
    TxRoutinen::SpeicherDialog dialog(const QString& name, int filter)
    {
        return [=, this](QString& datei, int& index) {
            angeboten = datei;
            angebotenerFilter = index;
            datei = name.isEmpty() ? QString() : ordner.filePath(name);
            index = filter;
            return !name.isEmpty();
        };
    }
    QString angeboten;
    int angebotenerFilter = 0;
};

TEST_F(TxExport, TheEndingChoosesTheFormatWhateverTheFilter)
{
    MessageRecorder meldungen;
    EXPECT_TRUE(TxRoutinen::TxExportDocument(doc, QStringLiteral("DATEI"), *ds, dialog(QStringLiteral("brief.docx"), 1), true, 9));
    EXPECT_EQ(angeboten, QStringLiteral("Mahnung 32011"));
    EXPECT_EQ(angebotenerFilter, 1);
    const QString datei = ordner.filePath(QStringLiteral("brief.docx"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TxDokument gelesen;
    TxFormate::laden(gelesen, f.readAll(), TxFormat::Docx);
    EXPECT_EQ(gelesen.haupttext()->toPlainText(), QStringLiteral("Ungespeicherter Text im Editor"));
    EXPECT_EQ(QFileInfo(datei).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(meldungen.texts(), QStringList{QStringLiteral("Dokumentvorlage wurde nach ") + datei + QStringLiteral(" exportiert.")});
}

TEST_F(TxExport, AnUnknownEndingIsRefusedAndNothingWritten)
{
    MessageRecorder meldungen;
    EXPECT_FALSE(TxRoutinen::TxExportDocument(doc, QStringLiteral("DATEI"), *ds, dialog(QStringLiteral("brief.html"), 6), true, 4));
    EXPECT_EQ(meldungen.texts(),
              QStringList{ordner.filePath(QStringLiteral("brief.html")) + QStringLiteral(" kann nicht exportiert werden. Unbekannte Dateiendung.")});
    EXPECT_TRUE(QDir(ordner.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(TxExport, ANameWithoutEndingGetsTheFiltersEnding)
{
    const struct {
        int filter;
        const char* datei;
        const char* anfang;
    } faelle[] = {{2, "brief.txt", "Ungespeichert"}, {5, "brief.pdf", "%PDF"}, {7, "brief.txm", "DOMVTXM"},
                  {3, "brief.rtf", "{\\rtf1"}, {4, "brief.docx", "PK"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        MessageRecorder meldungen;
        EXPECT_TRUE(TxRoutinen::TxExportDocument(doc, QStringLiteral("DATEI"), *ds, dialog(QStringLiteral("brief"), f.filter), true, 9));
        QFile datei(ordner.filePath(QString::fromLatin1(f.datei)));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_TRUE(datei.readAll().startsWith(f.anfang));
    }
}

TEST_F(TxExport, TheLibraryExportsTheStoredDocumentNotTheControls)
{
    MessageRecorder meldungen;
    EXPECT_TRUE(TxRoutinen::TxExportDocument(doc, QStringLiteral("DATEI"), *ds, dialog(QStringLiteral("vorlage.txt"), 1), false, 9));
    QFile f(ordner.filePath(QStringLiteral("vorlage.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("Mieterhöhung"));
}

TEST_F(TxExport, CancellingWritesNothing)
{
    MessageRecorder meldungen;
    EXPECT_FALSE(TxRoutinen::TxExportDocument(doc, QStringLiteral("DATEI"), *ds, dialog(QString(), 1), true, 13));
    EXPECT_EQ(angebotenerFilter, 4);
    EXPECT_TRUE(meldungen.texts().isEmpty());
    EXPECT_TRUE(QDir(ordner.path()).entryList(QDir::Files).isEmpty());
}

}
}
