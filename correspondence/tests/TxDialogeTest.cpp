/*
 * Operates the text program's dialogs and colour controllers directly, calling their click
 * handlers instead of running a modal loop, and then checks what reached the TX document, the
 * dictionary file or the controller. Where a refusal has to show a message, a MessageRecorder is
 * created first and searched afterwards. Dialogs that would ask the user something are answered
 * through replaceable callbacks such as wortFragen and farbDialog. Along the way the windows and
 * menus are saved as pictures in outputDir(), which no test compares with anything.
 */
#include "core/Messages.h"
#include "core/testing/TestSupport.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/Farbgalerie.h"
#include "correspondence/ui/TColorPickerController.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TtxHyperlinkDlg.h"
#include "correspondence/ui/TtxInsertTabDlg.h"
#include "correspondence/ui/TtxPageSetupDlg.h"
#include "correspondence/ui/TtxWoerterbuchDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QMenu>
#include <gtest/gtest.h>

using namespace domv;
using namespace domv::test;

namespace {

// The folder is created first because saving a pixmap does not create missing directories.
void bild(QWidget& w, const QString& name)
{
    QDir().mkpath(outputDir());
    w.grab().save(outputDir() + u'/' + name + QStringLiteral(".png"));
}

}

TEST(TxDialoge, PageSetupAcceptsOnlyPagesWithinTheLimits)
{
    // The unit is shared state, not part of a dialog, and it decides how twips turn into field
    // text, so it is set before the first dialog is built.
    TxRoutinen::TxDlgUnit() = 2;
    TX tx;
    int papier = 0;
    {
        TtxPageSetupDlg d(tx, papier);
        d.show();
        bild(d, QStringLiteral("TtxPageSetupDlg"));
        EXPECT_EQ(d.papier()->currentText(), QStringLiteral("A4"));
        EXPECT_TRUE(d.okKnopf()->isEnabled());
        // Field 0 is tested on both sides of its limit, 16383 and 16384, while field 1 still
        // accepts 32767. Field 2 must not be 0.
        const struct {
            int feld;
            int twips;
            bool ok;
        } faelle[] = {{0, 16383, true}, {0, 16384, false}, {0, 11906, true}, {1, 32767, true}, {2, 0, false}};
        for (const auto& f : faelle) {
            d.feld(f.feld)->setText(f.twips ? TxRoutinen::Twips2DlgString(f.twips) : QStringLiteral("0"));
            EXPECT_EQ(d.okKnopf()->isEnabled(), f.ok) << f.feld << " " << f.twips;
            // Puts a valid value back, 11906 by 16837 for the page and 1134 otherwise, so that the
            // next case is judged on its own field alone.
            d.feld(f.feld)->setText(TxRoutinen::Twips2DlgString(f.feld == 1 ? 16837 : (f.feld == 0 ? 11906 : 1134)));
        }
        d.papier()->setCurrentIndex(d.papier()->findText(QStringLiteral("A5")));
        d.OKBtnClick();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    }
    // The dialog writes the chosen paper back into the caller's variable: 0 stood for A4, 1 now
    // stands for A5. The second dialog below starts from it.
    EXPECT_EQ(papier, 1);
    // The sizes as the dialog shows them in centimetres.
    auto gezeigt = [](int twips) { return TxRoutinen::DlgString2Twips(TxRoutinen::Twips2DlgString(twips)); };
    // Page sizes pass through the field text, which can round them, so the expected value takes
    // the same way there and back instead of being the bare 8418.
    EXPECT_EQ(tx.dokument().pageWidth, gezeigt(8418));
    EXPECT_EQ(tx.dokument().pageHeight, gezeigt(11906));
    TtxPageSetupDlg wieder(tx, papier);
    EXPECT_EQ(wieder.papier()->currentText(), QStringLiteral("A5"));
}

TEST(TxDialoge, LinksAreCheckedInsertedAndEditedInPlace)
{
    MessageRecorder m;
    TX tx;
    tx.tippen(QStringLiteral("Siehe "));
    {
        TtxHyperlinkDlg d(tx);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Neuer Link"));
        EXPECT_EQ(d.linkEdit()->text(), QStringLiteral("www."));
        EXPECT_FALSE(d.OKBtnClick());
        EXPECT_TRUE(m.contains(QStringLiteral("Bitte einen Text eingeben.")));
        d.textEdit()->setText(QStringLiteral("Portal"));
        d.linkEdit()->setText(QStringLiteral("http://www.x.de"));
        EXPECT_FALSE(d.OKBtnClick());
        d.linkEdit()->setText(QStringLiteral("www.x.de"));
        d.show();
        bild(d, QStringLiteral("TtxHyperlinkDlg"));
        EXPECT_TRUE(d.OKBtnClick());
    }
    QList<TxDokument::Feld> f = tx.Fields();
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].typ, 1);
    EXPECT_EQ(f[0].ziel, QStringLiteral("www.x.de"));
    // "Siehe " has six characters, so the link begins at position 6.
    const int start = tx.FieldStart(f[0].id);
    EXPECT_EQ(start, 6);
    // Inside the link the dialog edits it: text and target change, the place stays.
    tx.setSelStart(start + 2);
    // A bare caret at position 8 is enough. It must be placed before the dialog is built, because
    // the title already shows the edit mode right after construction.
    tx.setSelLength(0);
    {
        TtxHyperlinkDlg d(tx);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Link bearbeiten"));
        EXPECT_EQ(d.textEdit()->text(), QStringLiteral("Portal"));
        d.textEdit()->setText(QStringLiteral("Mieterportal"));
        d.linkEdit()->setText(QStringLiteral("www.y.de"));
        EXPECT_TRUE(d.OKBtnClick());
    }
    // The list is fetched again because the earlier one was a copy. Its size of 1 shows that the
    // link was replaced and no second one added.
    f = tx.Fields();
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].text, QStringLiteral("Mieterportal"));
    EXPECT_EQ(f[0].ziel, QStringLiteral("www.y.de"));
    EXPECT_EQ(tx.FieldStart(f[0].id), start);
}

TEST(TxDialoge, OwnDictionaryWritesOnlyWhatChanged)
{
    MessageRecorder m;
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/EIGENES_WOERTERBUCH.DCT");
    {
        TtxWoerterbuchDlg d(datei);
        EXPECT_EQ(d.anzahl()->text(), QStringLiteral("Anzahl: 0"));
        // Accepting an untouched, empty list must not create the file.
        d.accept();
    }
    EXPECT_FALSE(QFile::exists(datei));
    {
        // The inner scope closes the file, so both words are on disk before the dialog reads them.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Hausgeld\r\nSondereigentum\r\n");
    }
    TtxWoerterbuchDlg d(datei);
    EXPECT_EQ(d.anzahl()->text(), QStringLiteral("Anzahl: 2"));
    d.show();
    bild(d, QStringLiteral("TtxWoerterbuchDlg"));
    // Answers the word prompt with a single character, one short of the minimum, so the first
    // entry has to stay as it was.
    d.wortFragen = [](const QString&) { return std::optional<QString>(QStringLiteral("H")); };
    d.Bearbeiten();
    EXPECT_TRUE(m.contains(QStringLiteral("Bitte ein Wort mit mindestens 2 Zeichen Länge eingeben.")));
    EXPECT_EQ(d.liste()->item(0)->text(), QStringLiteral("Hausgeld"));
    d.liste()->setCurrentRow(1);
    d.Loeschen();
    EXPECT_EQ(d.anzahl()->text(), QStringLiteral("Anzahl: 1"));
    d.accept();
    QFile f(datei);
    // Opened without text mode, so the CRLF line end is compared byte for byte.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Hausgeld\r\n"));
}

TEST(TxDialoge, InsertTableTakesItsCountsFromTheLists)
{
    MessageRecorder m;
    TX tx;
    TtxInsertTabDlg d(tx);
    EXPECT_EQ(d.spalten()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(d.zeilen()->count(), 100);
    d.show();
    bild(d, QStringLiteral("TtxInsertTabDlg"));
    // A word instead of a number must bring up a message and leave the document without a table.
    // The same dialog then succeeds with 3.
    d.spalten()->setCurrentText(QStringLiteral("drei"));
    d.OKBtnClick();
    EXPECT_FALSE(m.texts().isEmpty());
    EXPECT_FALSE(tx.TableAtInputPos());
    d.spalten()->setCurrentText(QStringLiteral("3"));
    d.OKBtnClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(tx.TableAtInputPos());
}

TEST(TxDialoge, ColourGalleriesFollowTheThemeAndKeepOwnColours)
{
    // The buttons are declared before the controllers that hold pointers to them, so they are
    // destroyed after them.
    QToolButton schrift, grund;
    TColorPickerController s(0, &schrift), g(1, &grund);
    EXPECT_FALSE(s.farbe().has_value());
    // A copy of the theme row, taken before setThema(), to compare with later.
    const std::array<QColor, 10> vorher = g.themenZeile();
    int meldungen = 0;
    QObject::connect(&g, &TColorPickerController::farbeGeaendert, [&meldungen] { ++meldungen; });
    g.farbDialog = [](const QColor&) { return std::optional<QColor>(QColor(12, 34, 56)); };
    g.weitereFarben();
    EXPECT_TRUE(g.eigeneSichtbar());
    EXPECT_EQ(g.farbe(), std::optional<QColor>(QColor(12, 34, 56)));
    EXPECT_EQ(meldungen, 1);
    g.setThema(3);
    EXPECT_EQ(g.themenZeile()[2], QColor(QStringLiteral("#323232")));
    EXPECT_NE(g.themenZeile()[2], vorher[2]);
    // The shades in column 2 are derived from the theme colour in column 2, so they have to change
    // along with it.
    EXPECT_EQ(g.abstufungen()[0][2], Farbgalerie::abstufungen(QColor(QStringLiteral("#323232")))[0]);
    EXPECT_EQ(g.eigeneFarben(), std::vector<QColor>{QColor(12, 34, 56)});
    // Black counts as automatic: white background, black text.
    g.waehlen(QColor(0, 0, 0));
    // No stored colour means automatic. wirksameFarbe() then supplies the colour that applies,
    // which differs between the two controllers.
    EXPECT_FALSE(g.farbe().has_value());
    EXPECT_EQ(g.wirksameFarbe(), QColor(255, 255, 255));
    s.waehlen(QColor(0, 0, 0));
    EXPECT_EQ(s.wirksameFarbe(), QColor(0, 0, 0));
    // The same colour again changes nothing.
    meldungen = 0;
    g.waehlen(QColor(0, 0, 0));
    EXPECT_EQ(meldungen, 0);
    for (auto* c : {&s, &g}) {
        // popup() returns at once, unlike exec(), so the open menu can be grabbed and closed here.
        c->menu()->popup(QPoint(0, 0));
        c->menu()->grab().save(outputDir() + (c == &s ? QStringLiteral("/TColorPicker_Schrift.png") : QStringLiteral("/TColorPicker_Hintergrund.png")));
        c->menu()->close();
    }
}
