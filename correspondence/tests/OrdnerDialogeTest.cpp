#include "correspondence/Ordnerbefehle.h"
#include "correspondence/SerienbrFortschritt.h"
#include "correspondence/OrdnerbaumModell.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/OrdnerDialogeFenster.h"
#include "correspondence/ui/TNachweisExpDlg.h"
#include "correspondence/ui/TTree_AuswahlDlg.h"
#include "correspondence/ui/TTree_NeuDlg.h"
#include "correspondence/ui/TTree_RenameDlg.h"
#include "correspondence/ui/TTree_VerschiebenDlg.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/testing/TestSupport.h"
#include "core/tests/GlobalStateFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace domv::test {
namespace {

using Art = Ordnerbaum::Art;

void bild(QWidget& w, const char* name)
{
    w.grab().save(QDir(outputDir()).filePath(QStringLiteral("correspondence_%1.png").arg(QLatin1String(name))));
}

// Runs `schritte` on the modal dialog of type T that the call opens; a dialog
// that did not appear or stayed open is closed so that the test cannot hang.
template <class T>
void imDialog(const std::function<void(T&)>& schritte, bool* gefunden = nullptr)
{
    QTimer::singleShot(0, [schritte, gefunden] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (gefunden)
            *gefunden = d != nullptr;
        if (!d) {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        schritte(*d);
        if (d->isVisible() && d->result() == 0)
            d->reject();
    });
}

class OrdnerDialogeTest : public GlobalStateTest {
protected:
    std::unique_ptr<MessageRecorder> meldungen;
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        meldungen = std::make_unique<MessageRecorder>();
    }
    void TearDown() override
    {
        meldungen.reset();
        GlobalStateTest::TearDown();
    }
    QString name(int nr) { return Ordnerbaum(db(), Art::Archiv).name(nr); }
};

// As a user would: a new main group with its first folder, then renamed.
TEST_F(OrdnerDialogeTest, NewGroupTypedInTheDialogAndRenamed)
{
    OrdnerbaumModell modell;
    modell.laden(Ordnerbaum(db(), Art::Archiv).zeilen(), true);
    OrdnerDialogeFenster fenster(db(), nullptr);
    Ordnerbefehle befehle(db(), modell, fenster);

    bool gefunden = false;
    imDialog<TTree_NeuDlg>(
        [](TTree_NeuDlg& d) {
            EXPECT_TRUE(control<QWidget>(d, "GroupBoxHauptgruppe")->isVisible());
            EXPECT_FALSE(control<QWidget>(d, "GroupBoxOrdner")->isVisible());
            EXPECT_EQ(d.focusWidget(), control<QLineEdit>(d, "EditNeueHauptgruppe"));
            // Only the group name: refused, the focus on the empty field.
            QTest::keyClicks(control<QLineEdit>(d, "EditNeueHauptgruppe"), QStringLiteral("Verwaltung"));
            control<QPushButton>(d, "AnlegenHauptgruppeBtn")->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), control<QLineEdit>(d, "EditNeuerOrdner"));
            QTest::keyClicks(control<QLineEdit>(d, "EditNeuerOrdner"), QStringLiteral("Protokolle"));
            bild(d, "TTree_NeuDlg");
            control<QPushButton>(d, "AnlegenHauptgruppeBtn")->click();
        },
        &gefunden);
    EXPECT_EQ(befehle.neueHauptgruppe(10001), 60001);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(meldungen->texts(), QStringList{"Bitte einen euen Namen eingeben."});
    EXPECT_EQ(name(60000), "Verwaltung");
    EXPECT_EQ(name(60001), "Protokolle");

    meldungen->messages.clear();
    imDialog<TTree_RenameDlg>([&](TTree_RenameDlg& d) {
        EXPECT_EQ(d.gewaehlt(), 60001);
        EXPECT_EQ(control<QLabel>(d, "LabelAktuell")->text(), "Protokolle");
        control<QPushButton>(d, "UmbenennenBtn")->click();
        EXPECT_EQ(meldungen->texts(), QStringList{"Bitte einen euen Namen eingeben."});
        QTest::keyClicks(control<QLineEdit>(d, "EditUmbenennen"), QStringLiteral("Sitzungsprotokolle"));
        bild(d, "TTree_RenameDlg");
        control<QPushButton>(d, "UmbenennenBtn")->click();
        EXPECT_EQ(control<QLabel>(d, "LabelAktuell")->text(), "Sitzungsprotokolle");
        EXPECT_TRUE(control<QLineEdit>(d, "EditUmbenennen")->text().isEmpty());
        EXPECT_TRUE(d.isVisible()); // stays open for further renaming
        control<QPushButton>(d, "ZurueckBtn")->click();
    });
    EXPECT_TRUE(befehle.umbenennen(60001));
    EXPECT_EQ(name(60001), "Sitzungsprotokolle");
    EXPECT_EQ(modell.name(60001), "Sitzungsprotokolle");
}

// The folder the user selected is renamed by its number, whatever position the
// caller's sorted tree gives it.
TEST_F(OrdnerDialogeTest, RenameActsOnTheNumberAfterTheListSortedNames)
{
    OrdnerbaumModell aufrufer;
    aufrufer.laden(Ordnerbaum(db(), Art::Archiv).zeilen(), true);
    Ordnerbaum(db(), Art::Archiv).einfuegen(10004, QStringLiteral("Aktennotizen"));
    aufrufer.ordnerHinzufuegen(10004, QStringLiteral("Aktennotizen")); // now first of its group
    TTree_RenameDlg d(db(), Art::Archiv, 10001, &aufrufer);
    d.show();
    d.waehlen(10002);
    QTest::keyClicks(control<QLineEdit>(d, "EditUmbenennen"), QStringLiteral("E-Mail"));
    control<QPushButton>(d, "UmbenennenBtn")->click();
    EXPECT_EQ(name(10002), "E-Mail");
    EXPECT_EQ(name(10001), "Briefpost");
    EXPECT_EQ(name(10004), "Aktennotizen");
    EXPECT_EQ(aufrufer.name(10002), "E-Mail");
    EXPECT_EQ(aufrufer.knoten(10000)->child(0)->text(), "Aktennotizen");

    // A name equal to the current one does nothing; a main group may be renamed.
    d.waehlen(10000);
    QTest::keyClicks(control<QLineEdit>(d, "EditUmbenennen"), QStringLiteral("Korrespondenz"));
    control<QPushButton>(d, "UmbenennenBtn")->click();
    EXPECT_EQ(name(10000), "Korrespondenz");

    // The template tree (kind 2) renames in DOKUMENT_TREE.
    TTree_RenameDlg v(db(), Art::Vorlagen, 30002, nullptr);
    v.show();
    control<QLineEdit>(v, "EditUmbenennen")->setText(QStringLiteral("Kündigungen"));
    control<QPushButton>(v, "UmbenennenBtn")->click();
    EXPECT_EQ(Ordnerbaum(db(), Art::Vorlagen).name(30002), "Kündigungen");
    EXPECT_EQ(name(30002), "Grundriss");
}

TEST_F(OrdnerDialogeTest, MoveDialogRefusesTheSameFolderAndSelectsAGroupsFirstFolder)
{
    TTree_VerschiebenDlg d(db(), Art::Archiv, 10001);
    d.show();
    EXPECT_GE(d.width(), 682);
    EXPECT_GE(d.height(), 537);
    EXPECT_EQ(control<QLabel>(d, "LabelVon")->text(), "Briefpost");
    EXPECT_TRUE(control<QLabel>(d, "LabelIn")->text().isEmpty());
    d.waehlen(10001);
    control<QPushButton>(d, "VerschiebenBtn")->click();
    EXPECT_EQ(meldungen->texts(),
              QStringList{"\"Von Ordner\" und \"In Ordner\" sind gleich. Bitte im Baum links einen anderen Zielordner anklicken."});
    EXPECT_TRUE(d.isVisible());
    d.waehlen(20000);
    EXPECT_EQ(OrdnerbaumModell::nummer(control<QTreeView>(d, "TreeView1")->currentIndex()), 20001);
    EXPECT_EQ(control<QLabel>(d, "LabelIn")->text(), "Wartungsverträge");
    bild(d, "TTree_VerschiebenDlg");
    control<QPushButton>(d, "VerschiebenBtn")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ziel(), (OrdnerZeile{20001, QStringLiteral("Wartungsverträge")}));
}

TEST_F(OrdnerDialogeTest, FolderChoiceForAnAppointment)
{
    TTree_AuswahlDlg d(db());
    d.vorbereiten(QStringLiteral("Begehung Lindenhof"));
    d.show();
    auto* liste = control<QListWidget>(d, "ListBoxOrdner");
    EXPECT_EQ(liste->item(0)->text(), "< bitte auswählen>");
    EXPECT_EQ(liste->item(1)->text(), "Bankkontoauszug"); // folders by name, no groups
    EXPECT_EQ(liste->count(), 14);
    control<QPushButton>(d, "SpeichernBtn")->click();
    EXPECT_EQ(meldungen->texts(), QStringList{"Bitte einen Ordner auswählen."});
    EXPECT_TRUE(d.isVisible());
    liste->setCurrentRow(1);
    control<QCheckBox>(d, "CheckBoxLoeschen")->setChecked(true);
    bild(d, "TTree_AuswahlDlg");
    control<QPushButton>(d, "SpeichernBtn")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ordnerNr(), 40002);
    EXPECT_TRUE(d.terminLoeschen());
}

class NachweisExpDlgTest : public OrdnerDialogeTest {
protected:
    void SetUp() override
    {
        OrdnerDialogeTest::SetUp();
        Vars->SaveStatusMemo({"Berger", "Schulze"}, QStringLiteral("TERMBEAR"), db());
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("NWEXP_BEARB"), QStringLiteral("Schulze"));
        ini.writeInteger(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("NWEXP_IDX"), 999);
    }
};

TEST_F(NachweisExpDlgTest, RunDialogChecksAndGivesTheSharedValues)
{
    TNachweisExpDlg dlg(db());
    bool gefunden = false;
    imDialog<TNachweisExpDlg>(
        [&](TNachweisExpDlg& d) {
            EXPECT_EQ(control<QLabel>(d, "LabelKopf")->text(), "Nachweis für 3 ausgewählte Empfänger automatisch erzeugen");
            EXPECT_EQ(control<QComboBox>(d, "BearbCBox")->currentText(), "Schulze");
            EXPECT_EQ(d.focusWidget(), control<QLineEdit>(d, "BetreffEdit"));
            // Enter moves on and does not close the dialog.
            control<QComboBox>(d, "BearbCBox")->setFocus();
            QTest::keyClick(control<QComboBox>(d, "BearbCBox"), Qt::Key_Return);
            EXPECT_EQ(d.focusWidget(), control<QLineEdit>(d, "BetreffEdit"));
            EXPECT_TRUE(d.isVisible());
            auto* ordner = control<QComboBox>(d, "OrdnerCBox");
            EXPECT_EQ(ordner->currentText(), "< bitte auswählen>"); // stored position beyond the list
            EXPECT_EQ(control<QComboBox>(d, "DateiformatCBox")->currentText(), ".DOC");
            EXPECT_FALSE(control<QCheckBox>(d, "CheckBoxInternet")->isVisible());
            auto* betreff = control<QLineEdit>(d, "BetreffEdit");
            EXPECT_EQ(betreff->text(), "Mahnung");
            EXPECT_EQ(control<QPlainTextEdit>(d, "BemerkungMemo")->toPlainText(), "Stufe 3");
            betreff->clear();
            control<QPushButton>(d, "WeiterBtn")->click();
            EXPECT_EQ(meldungen->texts().value(0), "Bitte Betreff eingeben.");
            QTest::keyClicks(betreff, QStringLiteral("Mahnung 3/2011."));
            control<QPushButton>(d, "WeiterBtn")->click();
            EXPECT_EQ(meldungen->texts().value(1), "Bitte einen Ordner auswählen.");
            EXPECT_EQ(d.focusWidget(), ordner);
            EXPECT_TRUE(d.isVisible());
            control<QDateEdit>(d, "DatumEdit")->setDate(QDate(2011, 8, 3));
            EXPECT_EQ(control<QLabel>(d, "LabelWotag")->text(), "Mi");
            ordner->setCurrentIndex(ordner->findText(QStringLiteral("Briefpost")));
            control<QComboBox>(d, "DateiformatCBox")->setCurrentText(QStringLiteral(".PDF"));
            bild(d, "TNachweisExpDlg");
            control<QPushButton>(d, "WeiterBtn")->click();
        },
        &gefunden);
    ASSERT_TRUE(dlg.Execute(QStringLiteral("Mahnung"), QStringLiteral("Stufe 3"), 3));
    EXPECT_TRUE(gefunden);
    const NachweisExpWerte& w = dlg.werte();
    EXPECT_EQ(w.datum, QDate(2011, 8, 3));
    EXPECT_EQ(w.wotag, "Mi");
    EXPECT_EQ(w.bearbeiter, "Schulze");
    EXPECT_EQ(w.betreff, "Mahnung 3/2011.");
    EXPECT_EQ(w.bemerkung, "Stufe 3");
    EXPECT_EQ(w.ordnerNr, 10001);
    EXPECT_EQ(w.dateiname, "Mahnung 32011.PDF");
    EXPECT_EQ(w.endung, ".PDF");
    EXPECT_EQ(w.format, 12);
    EXPECT_FALSE(w.internet);

    // Kept for the next run: the values entered last are offered again.
    imDialog<TNachweisExpDlg>([](TNachweisExpDlg& d) {
        EXPECT_EQ(control<QComboBox>(d, "OrdnerCBox")->currentText(), "Briefpost");
        control<QPushButton>(d, "AbbruchBtn")->click();
    });
    EXPECT_FALSE(dlg.Execute(QStringLiteral("Brief"), {}, 1));
}

// The reserves' form of the dialog through the window registry: the portal box,
// subject and remark fixed, no format choice; the choices are stored at the end.
TEST_F(NachweisExpDlgTest, ReservesOpenItThroughTheRegistry)
{
    std::unique_ptr<QWidget> haupt = std::make_unique<QWidget>();
    registerCorrespondence(haupt.get());
    ASSERT_TRUE(WindowRegistry::instance().has(QStringLiteral("TNachweisExpDlg")));
    imDialog<TNachweisExpDlg>([](TNachweisExpDlg& d) {
        EXPECT_TRUE(control<QCheckBox>(d, "CheckBoxInternet")->isVisible());
        EXPECT_FALSE(control<QWidget>(d, "PanelDateiformat")->isVisible());
        EXPECT_TRUE(control<QLineEdit>(d, "BetreffEdit")->isReadOnly());
        control<QCheckBox>(d, "CheckBoxInternet")->setChecked(true);
        control<QComboBox>(d, "BearbCBox")->setCurrentText(QStringLiteral("Berger"));
        auto* ordner = control<QComboBox>(d, "OrdnerCBox");
        ordner->setCurrentIndex(ordner->findText(QStringLiteral("Hausabrechnung")));
        bild(d, "TNachweisExpDlg_Ruecklagen");
        control<QPushButton>(d, "WeiterBtn")->click();
    });
    QVariantMap f{{"Betreff", "Wird automatisch erzeugt!"}, {"Bemerkung", "Wird automatisch erzeugt!"}, {"Anzahl", 12},
                  {"Dateiformat", false}, {"Internet", true}, {"NurLesen", true}};
    ASSERT_TRUE(WindowRegistry::instance().open(QStringLiteral("TNachweisExpDlg"), f, QStringLiteral("Nachweis")));
    EXPECT_EQ(f.value("OrdnerNr").toInt(), 50004);
    EXPECT_TRUE(f.value("Internet").toBool());
    EXPECT_EQ(f.value("Bearbeiter").toString(), "Berger");
    EXPECT_EQ(f.value("Dateiname").toString(), "Wird automatisch erzeugt!.DOC");
    ASSERT_NE(NachweisExpDlg, nullptr);
    const int position = control<QComboBox>(*NachweisExpDlg, "OrdnerCBox")->currentIndex();
    haupt.reset(); // releases the dialog with its window
    EXPECT_EQ(NachweisExpDlg, nullptr);
    WindowRegistry::instance().remove(QStringLiteral("TNachweisExpDlg"));
    SerienbrFortschritt::setFabrik({});
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("NWEXP_BEARB")), "Berger");
    EXPECT_EQ(ini.readInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("NWEXP_IDX")), position);
}

}
}
