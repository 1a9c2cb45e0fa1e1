#include "correspondence/TxFormate.h"
#include "correspondence/TxRoutinen.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/testing/TestSupport.h"
#include "correspondence/tests/TxFixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

namespace domv::test {
namespace {

QByteArray deflateAuf(const QByteArray& daten, int stufe)
{
    uLongf laenge = compressBound(uLong(daten.size()));
    QByteArray aus(qsizetype(laenge), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(aus.data()), &laenge, reinterpret_cast<const Bytef*>(daten.constData()),
              uLong(daten.size()), stufe);
    aus.resize(qsizetype(laenge));
    return aus;
}

TEST(TxSpeicher, StoreLoadStoreGivesTheSameBytesInALevel9Stream)
{
    TxDokument doc;
    jedesMerkmal(doc);
    const QByteArray erst = TxRoutinen::gespeichert(doc);
    ASSERT_GE(erst.size(), 2);
    EXPECT_EQ(uchar(erst[0]), 0x78);
    EXPECT_EQ(uchar(erst[1]), 0xDA);

    TxDokument wieder;
    TxRoutinen::ausGespeichertem(wieder, erst);
    EXPECT_EQ(dump(wieder), dump(doc));
    EXPECT_EQ(TxRoutinen::gespeichert(wieder), erst);
}

TEST(TxSpeicher, ABlobDeflatedAtLevel1ByPythonLoads)
{
    QFile f(testdataDir() + QStringLiteral("/textverarbeitung/brief_level1.zlib"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray blob = f.readAll();
    EXPECT_EQ(uchar(blob[1]), 0x01); // the header of level 1
    TxDokument doc;
    TxRoutinen::ausGespeichertem(doc, blob);
    EXPECT_EQ(doc.haupttext()->toPlainText(), QStringLiteral("Sehr geehrte Damen und Herren,\n«Anrede»"));
    const auto felder = TxDokument::felder(doc.haupttext());
    ASSERT_EQ(felder.size(), 1);
    EXPECT_EQ(felder[0].daten, 247);
}

TEST(TxSpeicher, AnyZlibLevelReadsBackUnchanged)
{
    TxDokument doc;
    jedesMerkmal(doc);
    const QByteArray eigen = TxFormate::eigenformatSchreiben(doc);
    for (int stufe : {0, 1, 6, 9}) {
        SCOPED_TRACE(stufe);
        EXPECT_EQ(TxSpeicher::TxDecompressStream(deflateAuf(eigen, stufe)), eigen);
    }
}

TEST(TxSpeicher, EmptyOrNullGivesAnEmptyDocument)
{
    TxDokument doc;
    jedesMerkmal(doc);
    TxRoutinen::ausGespeichertem(doc, QByteArray());
    EXPECT_TRUE(doc.haupttext()->toPlainText().isEmpty());
    EXPECT_EQ(doc.headerFooter(), 0);
}

TEST(TxSpeicher, ADamagedOrForeignBlobThrowsAndLeavesTheDocument)
{
    TxDokument probe;
    jedesMerkmal(probe);
    const QByteArray gut = TxRoutinen::gespeichert(probe);
    QByteArray neuereVersion = TxFormate::eigenformatSchreiben(probe);
    neuereVersion[11] = 9; // the version behind the mark
    const struct {
        const char* fall;
        QByteArray blob;
    } faelle[] = {
        {"no zlib stream", QByteArray("PK\x03\x04 not a stream at all")},
        {"cut off", gut.left(gut.size() / 2)},
        {"checksum wrong", gut.left(gut.size() - 1) + char(gut.back() ^ 0x55)},
        {"zlib of foreign bytes", deflateAuf("{\\rtf1 kein eigenes Format}", 9)},
        {"newer version", deflateAuf(neuereVersion, 9)},
        {"own mark, then garbage", deflateAuf(QByteArray("DOMVTXM\n\x00\x00\x00\x01\xff\xff", 14), 9)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        TxDokument doc;
        jedesMerkmal(doc);
        const QString vorher = dump(doc);
        EXPECT_THROW(TxRoutinen::ausGespeichertem(doc, f.blob), TxFehler);
        EXPECT_EQ(dump(doc), vorher);
    }
}

TEST(TxSpeicher, InflatedSizeIsCapped)
{
    const QByteArray bombe = deflateAuf(QByteArray(1024 * 1024, '\0'), 9);
    EXPECT_LT(bombe.size(), 2000);
    try {
        TxSpeicher::TxDecompressStream(bombe, 100'000);
        FAIL() << "no refusal";
    } catch (const TxFehler& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Das Dokument ist zu groß oder beschädigt."));
    }
}

class TxBlobFeld : public ::testing::Test {
protected:
    TemplateDatabase vorlage;
    Database& db() { return vorlage.db(); }
    std::unique_ptr<Dataset> vorlagen()
    {
        auto ds = std::make_unique<Dataset>(db(), QStringLiteral("DokVorlagen"),
                                            QStringLiteral("select NR, BEZEICHNUNG, DATEI from DOKUMENTVORLAGEN order by NR"),
                                            QStringLiteral("DOKUMENTVORLAGEN"), QStringList{QStringLiteral("NR")});
        ds->open();
        return ds;
    }
    void SetUp() override
    {
        db().execute(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, DATEI) values (1, 'Mahnung', null)"));
        db().commitRetaining();
    }
};

TEST_F(TxBlobFeld, StoredInTheDatabaseAndLoadedAgain)
{
    TxDokument doc;
    jedesMerkmal(doc);
    {
        auto ds = vorlagen();
        TxRoutinen::TxSaveFieldDocument(&doc, QStringLiteral("DATEI"), *ds);
        db().commitRetaining();
    }
    auto ds = vorlagen();
    const QByteArray blob = ds->value(QStringLiteral("DATEI")).toByteArray();
    EXPECT_EQ(blob, TxRoutinen::gespeichert(doc));
    TxDokument geladen;
    TxRoutinen::TxLoadFieldDocument(geladen, QStringLiteral("DATEI"), *ds);
    EXPECT_EQ(dump(geladen), dump(doc));
}

TEST_F(TxBlobFeld, NullLoadsEmptyAndNoDocumentLeavesTheBlob)
{
    auto ds = vorlagen();
    TxDokument doc;
    jedesMerkmal(doc);
    TxRoutinen::TxLoadFieldDocument(doc, QStringLiteral("DATEI"), *ds);
    EXPECT_TRUE(doc.haupttext()->toPlainText().isEmpty());

    jedesMerkmal(doc);
    TxRoutinen::TxSaveFieldDocument(&doc, QStringLiteral("DATEI"), *ds);
    const QByteArray gespeichert = ds->value(QStringLiteral("DATEI")).toByteArray();
    TxRoutinen::TxSaveFieldDocument(nullptr, QStringLiteral("DATEI"), *ds);
    db().commitRetaining();
    EXPECT_EQ(vorlagen()->value(QStringLiteral("DATEI")).toByteArray(), gespeichert);
}

}
}
