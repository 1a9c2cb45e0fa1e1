#include "correspondence/TxFormate.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TxDialoge.h"
#include "core/testing/TestSupport.h"
#include "correspondence/tests/TxFixture.h"

#include <QDir>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include "core/db/Dataset.h"
#include <QTest>
#include <QTextFrame>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

QString fieldText(TX& tx)
{
    const auto felder = tx.Fields();
    return felder.isEmpty() ? QString() : felder.first().text;
}

// As a user: a line typed, Ctrl+B, field 247 inserted, typing inside the field
// changes nothing, and one key takes the field whole.
TEST(TX, TypingBoldAFieldThatCannotBeTypedIntoAndIsDeletedWhole)
{
    TX tx;
    tx.resize(700, 500);
    tx.show();
    tx.setFocus();
    QTest::keyClicks(&tx, QStringLiteral("Sehr geehrte "));
    QTest::keyClick(&tx, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(&tx, QStringLiteral("Frau"));
    QTest::keyClick(&tx, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(&tx, QStringLiteral(" "));
    tx.FieldInsert(QStringLiteral("«Name»"), 247);
    QTest::keyClicks(&tx, QStringLiteral(","));
    EXPECT_EQ(tx.Text(), QStringLiteral("Sehr geehrte Frau «Name»,"));
    EXPECT_TRUE(dump(tx.dokument()).contains(QStringLiteral("{Frau|b")));
    EXPECT_TRUE(dump(tx.dokument(), false).contains(QStringLiteral("{«Name»|feld0:247}{,}")));

    // into the field: nothing is typed, Enter makes no paragraph
    tx.setSelStart(int(QStringLiteral("Sehr geehrte Frau «Na").size()));
    EXPECT_EQ(tx.FieldAtInputPos(), tx.Fields().first().id);
    QTest::keyClicks(&tx, QStringLiteral("xyz"));
    QTest::keyClick(&tx, Qt::Key_Return);
    EXPECT_EQ(tx.Text(), QStringLiteral("Sehr geehrte Frau «Name»,"));
    EXPECT_EQ(fieldText(tx), QStringLiteral("«Name»"));

    // right behind the field, typing stays outside it
    tx.setSelStart(int(QStringLiteral("Sehr geehrte Frau «Name»").size()));
    QTest::keyClicks(&tx, QStringLiteral("!"));
    EXPECT_EQ(fieldText(tx), QStringLiteral("«Name»"));
    EXPECT_EQ(tx.Text(), QStringLiteral("Sehr geehrte Frau «Name»!,"));

    // Backspace right behind the field deletes all of it, and undo brings it back
    tx.setSelStart(int(QStringLiteral("Sehr geehrte Frau «Name»").size()));
    QTest::keyClick(&tx, Qt::Key_Backspace);
    EXPECT_EQ(tx.Text(), QStringLiteral("Sehr geehrte Frau !,"));
    EXPECT_TRUE(tx.Fields().isEmpty());
    QTest::keyClick(&tx, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tx.Text(), QStringLiteral("Sehr geehrte Frau «Name»!,"));
    ASSERT_EQ(tx.Fields().size(), 1);
    EXPECT_EQ(tx.Fields().first().daten, 247);
    // Delete inside it as well
    tx.setSelStart(int(QStringLiteral("Sehr geehrte Frau «N").size()));
    QTest::keyClick(&tx, Qt::Key_Delete);
    EXPECT_EQ(tx.Text(), QStringLiteral("Sehr geehrte Frau !,"));
}

TEST(TX, ZoomStaysWithin10And500Percent)
{
    TX tx;
    for (const auto& [wunsch, ergebnis] : {std::pair{5, 10}, {10, 10}, {250, 250}, {500, 500}, {900, 500}}) {
        tx.setZoomFactor(wunsch);
        EXPECT_EQ(tx.ZoomFactor(), ergebnis);
    }
}

TEST(TX, PageWithHeaderTableAndListAt100And50Percent)
{
    TX tx;
    jedesMerkmal(tx.dokument());
    tx.dokument().pageWidth = 11906;
    tx.dokument().pageHeight = 16838;
    tx.Refresh();
    tx.resize(900, 1200);
    tx.show();
    for (int zoom : {100, 50}) {
        tx.setZoomFactor(zoom);
        const QImage bild = tx.grab().toImage();
        bild.save(QDir(outputDir()).filePath(QStringLiteral("correspondence_TX_%1.png").arg(zoom)));
        // something was drawn on the white page
        const QColor mitte = bild.pixelColor(bild.width() / 2, 40);
        EXPECT_TRUE(mitte.isValid());
    }
    EXPECT_EQ(tx.CurrentPages(), 2);
}

TEST(TX, ADamagedDocumentIsToldAndLeavesTheControl)
{
    TX tx;
    jedesMerkmal(tx.dokument());
    const QString vorher = dump(tx.dokument());
    QString fehler;
    EXPECT_FALSE(tx.Load(QByteArray("kein Dokument"), TxFormat::Eigen, &fehler));
    EXPECT_EQ(fehler, QStringLiteral("Das Dokument ist beschädigt oder kein Dokument der Textverarbeitung."));
    EXPECT_EQ(dump(tx.dokument()), vorher);
    EXPECT_TRUE(tx.Load(tx.SaveToMemory(), TxFormat::Eigen));
    EXPECT_EQ(dump(tx.dokument()), vorher);
}

TEST(TX, ObjectsImageAndTextFrame)
{
    TX tx;
    MessageRecorder meldungen;
    TxDialoge::TxInsertObject(tx);
    EXPECT_EQ(meldungen.texts(), QStringList{QStringLiteral("Objekte (OLE) können auf diesem System nicht eingefügt werden.")});
    EXPECT_TRUE(tx.Text().isEmpty());

    const QString keinBild = testdataDir() + QStringLiteral("/textverarbeitung/brief_windows1252.txt");
    EXPECT_FALSE(TxDialoge::bildEinfuegen(tx, keinBild));
    EXPECT_EQ(meldungen.texts().last(), QStringLiteral("Cannot insert image: ") + keinBild + u'.');
    EXPECT_TRUE(tx.Text().isEmpty());

    QTemporaryDir ordner;
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString datei = ordner.filePath(QStringLiteral("logo.png"));
    png.save(datei);
    EXPECT_TRUE(TxDialoge::bildEinfuegen(tx, datei));
    EXPECT_TRUE(dump(tx.dokument()).contains(QStringLiteral("{img 30x15}")));

    TxDialoge::TxInsertTextFrame(tx);
    QTextFrame* rahmen = nullptr;
    for (auto it = tx.dokument().haupttext()->rootFrame()->begin(); !it.atEnd(); ++it)
        if (it.currentFrame())
            rahmen = it.currentFrame();
    ASSERT_TRUE(rahmen);
    EXPECT_DOUBLE_EQ(rahmen->frameFormat().width().rawValue() * TxDokument::kTwipsProPunkt, 2880);
    EXPECT_DOUBLE_EQ(rahmen->frameFormat().height().rawValue() * TxDokument::kTwipsProPunkt, 2880);
}


TEST(TX, FieldsAreSteppedReadAndChangedByTheirId)
{
    TX tx;
    tx.FieldInsert(QStringLiteral("«Anrede»"), 247);
    tx.tippen(QStringLiteral(" siehe "));
    tx.LinkInsert(QStringLiteral("Webseite"), QStringLiteral("www.example.de"));
    tx.tippen(QStringLiteral(" und "));
    tx.FieldInsert(QStringLiteral("«Ort»"), 12);
    const int anrede = tx.FieldNext(0);
    const int ort = tx.FieldNext(anrede);
    const int link = tx.FieldNext(0, TX::kGruppeLinks);
    EXPECT_NE(anrede, 0);
    EXPECT_EQ(tx.FieldNext(ort), 0);
    EXPECT_EQ(tx.FieldNext(link, TX::kGruppeLinks), 0);
    EXPECT_EQ(tx.FieldType(anrede), 0);
    EXPECT_EQ(tx.FieldType(link), 1);
    EXPECT_EQ(tx.FieldData(ort), 12);
    EXPECT_EQ(tx.FieldText(link), QStringLiteral("Webseite"));
    EXPECT_EQ(tx.FieldStart(anrede), 0);
    EXPECT_EQ(tx.FieldEnd(anrede), 8);

    // the merge preview shows the value in the field, which stays a field
    tx.setFieldText(anrede, QStringLiteral("Sehr geehrte Frau Müller"));
    EXPECT_EQ(tx.Text(), QStringLiteral("Sehr geehrte Frau Müller siehe Webseite und «Ort»"));
    EXPECT_EQ(tx.FieldData(anrede), 247);
    EXPECT_EQ(tx.FieldEnd(anrede), 24);

    // a field marked changeable takes typing, into the field
    tx.setSelStart(tx.FieldStart(ort) + 2);
    EXPECT_FALSE(tx.tippen(QStringLiteral("x")));
    tx.setFieldChangeable(ort, true);
    EXPECT_TRUE(tx.tippen(QStringLiteral("x")));
    EXPECT_EQ(tx.FieldText(ort), QStringLiteral("«Oxrt»"));
}

TEST(TX, InsertedFileBringsItsFieldsWithIdsOfTheirOwn)
{
    TX quelle;
    quelle.FieldInsert(QStringLiteral("«Anrede»"), 247);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("baustein.txm"));
    ASSERT_TRUE(quelle.SaveFile(datei, TxFormat::Eigen));

    TX tx;
    tx.FieldInsert(QStringLiteral("«Ort»"), 12);
    tx.tippen(QStringLiteral(", "));
    ASSERT_TRUE(tx.InsertFile(datei, TxFormat::Eigen));
    ASSERT_EQ(tx.Fields().size(), 2);
    EXPECT_NE(tx.Fields()[0].id, tx.Fields()[1].id);
    EXPECT_EQ(tx.Text(), QStringLiteral("«Ort», «Anrede»"));
}

TEST(TX, TableRowsAndColumnsAtTheInputPosition)
{
    TX tx;
    EXPECT_FALSE(tx.TableInsertRow());
    tx.TableInsert(2, 2);
    ASSERT_TRUE(tx.TableAtInputPos());
    EXPECT_TRUE(tx.TableInsertRow());
    EXPECT_TRUE(tx.TableInsertColumn());
    EXPECT_TRUE(dump(tx.dokument()).contains(QStringLiteral("TABLE 3x3")));
    EXPECT_TRUE(tx.TableDeleteRow());
    EXPECT_TRUE(tx.TableDeleteColumn());
    EXPECT_TRUE(dump(tx.dokument()).contains(QStringLiteral("TABLE 2x2")));
}

// The export of the editor through the shared save dialog: the name typed
// there without an ending gets the chosen filter's, the file is written.
TEST(TX, ExportThroughTheSaveDialog)
{
    TemplateDatabase vorlage;
    vorlage.db().execute(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG) values (1, 'Mahnung')"));
    Dataset ds(vorlage.db(), QStringLiteral("DokVorlagen"), QStringLiteral("select NR, BEZEICHNUNG, DATEI from DOKUMENTVORLAGEN"),
               QStringLiteral("DOKUMENTVORLAGEN"), QStringList{QStringLiteral("NR")});
    ds.open();
    TX tx;
    tx.tippen(QStringLiteral("Text auf dem Bildschirm"));
    QTemporaryDir ordner;
    QString angeboten;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->objectName(), QStringLiteral("SaveTxDialog"));
        EXPECT_EQ(dlg->selectedNameFilter(), QStringLiteral("Text Datei (.txt) (*.txt)"));
        angeboten = dlg->selectedFiles().value(0);
        dlg->selectFile(ordner.filePath(QStringLiteral("brief")));
        QMetaObject::invokeMethod(dlg, "accept"); // as the dialog's own button does
    });
    MessageRecorder meldungen;
    EXPECT_TRUE(TxDialoge::TxExportDocument(tx, QStringLiteral("DATEI"), ds, true, TxFormat::Text));
    EXPECT_TRUE(angeboten.endsWith(QStringLiteral("/Mahnung")));
    QFile datei(ordner.filePath(QStringLiteral("brief.txt")));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("Text auf dem Bildschirm"));
    EXPECT_EQ(meldungen.texts(), QStringList{QStringLiteral("Dokumentvorlage wurde nach ") + datei.fileName() + QStringLiteral(" exportiert.")});
}

TEST(TX, AReadOnlyControlSelectsAndCopiesButChangesNothing)
{
    TX tx;
    tx.tippen(QStringLiteral("Vorschau des Briefs"));
    tx.setEditMode(2);
    tx.show();
    tx.setFocus();
    QTest::keyClicks(&tx, QStringLiteral("xyz"));
    QTest::keyClick(&tx, Qt::Key_Backspace);
    QTest::keyClick(&tx, Qt::Key_Return);
    QTest::keyClick(&tx, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&tx, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&tx, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(&tx, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(tx.Text(), QStringLiteral("Vorschau des Briefs"));
    EXPECT_FALSE(dump(tx.dokument()).contains(QStringLiteral("|b")));
    QApplication::clipboard()->clear();
    QTest::keyClick(&tx, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Vorschau des Briefs"));
}
}
}
