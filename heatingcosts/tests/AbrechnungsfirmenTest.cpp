#include "heatingcosts/Abrechnungsfirmen.h"
#include "heatingcosts/ui/TForm_AbrFirma_bearb.h"
#include "heatingcosts/ui/TForm_Abr_Adresse.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/testing/DataModulesFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

class AbrechnungsfirmenTest : public DataModulesFixture {
protected:
    Abrechnungsfirma firma(const QString& name, const QString& str = QStringLiteral("Hauptstr. 1"))
    {
        Abrechnungsfirma f;
        f.firma = name;
        f.str = str;
        f.ort = QStringLiteral("12345 Musterstadt");
        f.kundenNr = QStringLiteral("1234");
        return f;
    }
    QString standardVon(int id)
    {
        return db().scalar(QStringLiteral("select STANDARD from ABRFIRM where ID = :ID"), {{QStringLiteral("ID"), id}})
            .toString();
    }
    int anzahl() { return db().scalar(QStringLiteral("select count(*) from ABRFIRM")).toInt(); }
    static QLineEdit* feld(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(QString::fromLatin1(name)); }
};

TEST_F(AbrechnungsfirmenTest, OneDefaultAtATimeAndNewCompaniesHaveNone)
{
    Abrechnungsfirmen f(db());
    f.oeffnen();
    const int a = f.speichern(firma(QStringLiteral("Wärmemess GmbH")));
    const int b = f.speichern(firma(QStringLiteral("Heizabrechnung AG")));
    EXPECT_NE(a, b);
    EXPECT_EQ(f.firmen().recordCount(), 2);
    EXPECT_EQ(standardVon(a), QString());
    EXPECT_FALSE(f.standardFirma());
    EXPECT_TRUE(f.standard().isEmpty());

    f.alsStandard(a);
    f.alsStandard(b);
    EXPECT_EQ(standardVon(a), QStringLiteral("N"));
    EXPECT_EQ(standardVon(b), QStringLiteral("J"));
    // Choosing the default again keeps exactly one.
    f.alsStandard(b);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ABRFIRM where STANDARD = 'J'")).toInt(), 1);
    ASSERT_EQ(f.standard().recordCount(), 1);
    EXPECT_EQ(f.standard().value(QStringLiteral("ID")).toInt(), b);

    // A company added later has no mark.
    const int c = f.speichern(firma(QStringLiteral("Dritte KG")));
    EXPECT_EQ(standardVon(c), QString());

    // Editing keeps the number and the mark.
    Abrechnungsfirma geaendert = *f.laden(b);
    geaendert.ort = QStringLiteral("54321 Anderswo");
    EXPECT_EQ(f.speichern(geaendert), b);
    EXPECT_EQ(f.laden(b)->ort, QStringLiteral("54321 Anderswo"));
    EXPECT_EQ(standardVon(b), QStringLiteral("J"));
    EXPECT_EQ(anzahl(), 3);

    f.loeschen(c);
    EXPECT_EQ(anzahl(), 2);
    EXPECT_FALSE(f.laden(c));
}

TEST_F(AbrechnungsfirmenTest, AnIncompleteAddressIsRefusedAndNothingWritten)
{
    Abrechnungsfirmen f(db());
    for (const Abrechnungsfirma& fall : {firma(QStringLiteral("A"), QString()), firma(QString()),
                                         firma(QStringLiteral("A"), QStringLiteral("   "))})
        EXPECT_THROW(f.speichern(fall), std::runtime_error);
    EXPECT_EQ(anzahl(), 0);
}

TEST_F(AbrechnungsfirmenTest, EditorAsksForTheFullAddressAndKeepsTheNumber)
{
    Abrechnungsfirmen f(db());
    f.oeffnen();
    MessageRecorder rec;
    TForm_AbrFirma_bearb ed(f);
    ed.setFirmaId(-1);
    ed.show();
    QApplication::processEvents();
    feld(ed, "FIRMA")->setText(QStringLiteral("Müller Wärmedienst"));
    feld(ed, "ORT")->setText(QStringLiteral("12345 Musterstadt"));
    feld(ed, "KUNDENNR")->setText(QStringLiteral("1234"));
    bild(ed, QStringLiteral("TForm_AbrFirma_bearb"));

    // "Strasse:" empty: the message, the editor stays open, nothing written.
    ed.findChild<QPushButton*>(QStringLiteral("Btn_Speichern"))->click();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, QStringLiteral("Bitte geben Sie die vollständige Adresse an.\r( Name, Strasse, PLZ Ort )"));
    EXPECT_EQ(rec.messages[0].helpContext, 1);
    EXPECT_TRUE(ed.isVisible());
    EXPECT_EQ(anzahl(), 0);

    feld(ed, "STR")->setText(QStringLiteral("Hauptstr. 1"));
    ed.findChild<QPushButton*>(QStringLiteral("Btn_Speichern"))->click();
    EXPECT_FALSE(ed.isVisible());
    EXPECT_EQ(ed.result(), QDialog::Accepted);
    ASSERT_EQ(anzahl(), 1);
    const int id = ed.firmaId();
    EXPECT_EQ(f.laden(id)->firma, QStringLiteral("Müller Wärmedienst"));
    EXPECT_EQ(standardVon(id), QString());

    // Editing: the fields come filled, the number stays.
    ed.setFirmaId(qint16(id));
    ed.show();
    QApplication::processEvents();
    EXPECT_EQ(feld(ed, "STR")->text(), QStringLiteral("Hauptstr. 1"));
    feld(ed, "TEL")->setText(QStringLiteral("0123 4567"));
    feld(ed, "TEL")->setModified(true);
    // Closing with a change asks; "Ja" stores.
    rec.answers = {mrYes};
    ed.reject();
    EXPECT_TRUE(rec.contains(QStringLiteral("Änderungen speichern?")));
    EXPECT_FALSE(ed.isVisible());
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(f.laden(id)->tel, QStringLiteral("0123 4567"));
    EXPECT_EQ(ed.firmaId(), id);

    // "&Abbruch" writes nothing.
    ed.show();
    QApplication::processEvents();
    feld(ed, "TEL")->setText(QStringLiteral("999"));
    ed.findChild<QPushButton*>(QStringLiteral("Btn_Abbrechen"))->click();
    EXPECT_EQ(f.laden(id)->tel, QStringLiteral("0123 4567"));
}

TEST_F(AbrechnungsfirmenTest, ChooserOpensOnTheDefaultAndHandsTheCompanyOver)
{
    Abrechnungsfirmen f(db());
    const int a = f.speichern(firma(QStringLiteral("Erste")));
    const int b = f.speichern(firma(QStringLiteral("Zweite")));
    {
        TForm_Abr_Adresse w(f);
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(f.firmen().value(QStringLiteral("ID")).toInt(), a); // no default: the first row
        w.close();
    }
    f.alsStandard(b);
    TForm_Abr_Adresse w(f);
    w.setBrief(TForm_Abr_Adresse::Brief::ASatz);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(f.firmen().value(QStringLiteral("ID")).toInt(), b);
    bild(w, QStringLiteral("TForm_Abr_Adresse"));
    w.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    ASSERT_TRUE(w.gewaehlt());
    EXPECT_EQ(w.gewaehlt()->firma, QStringLiteral("Zweite"));
    EXPECT_EQ(w.gewaehlt()->kundenNr, QStringLiteral("1234"));
    EXPECT_EQ(w.result(), int(mrOk));

    Vars->DveximNeuStd = true;
    EXPECT_TRUE(TForm_Abr_Adresse::betreffASatz().endsWith(QStringLiteral("(ARGE-Standard 3.0)")));
    Vars->DveximNeuStd = false;
    EXPECT_TRUE(TForm_Abr_Adresse::betreffASatz().endsWith(QStringLiteral("(ARGE-Standard 2.1)")));
}

}
}
