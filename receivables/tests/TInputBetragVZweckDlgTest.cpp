#include "accounting/tests/Bildschirmfoto.h"
#include "core/testing/TestSupport.h"
#include "receivables/ui/TInputBetragVZweckDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace domv::test {
namespace {

using D = TInputBetragVZweckDlg;

TEST(TInputBetragVZweckDlg, RefusalsByTheBoxesTicked)
{
    struct Fall {
        const char* name;
        D::Eingabe e;
        const char* fehler;
    };
    auto e = [](bool b, bool t, bool z, double wert, bool nurPositiv = false, const char* text = "", const char* z1 = "") {
        D::Eingabe x;
        x.betrag = b;
        x.text = t;
        x.zweck = z;
        x.wert = wert;
        x.nurPositiv = nurPositiv;
        x.buText = QString::fromUtf8(text);
        x.zweck1 = QString::fromUtf8(z1);
        return x;
    };
    const Fall faelle[] = {
        {"nothing ticked", e(false, false, false, 5.0), "Bitte mindestens eine zu ändernde Position anklicken."},
        {"negative with NonNegativeOnly", e(true, false, false, -1.0, true), "Geben Sie bitte einen Betrag grösser gleich Null ein."},
        {"negative allowed", e(true, false, false, -1.0), ""},
        {"zero amount", e(true, false, false, 0.0), "Geben Sie bitte einen Betrag ein."},
        {"with the amount only the amount is checked", e(true, true, true, 10.0), ""},
        {"empty text", e(false, true, false, 0.0), "Geben Sie bitte einen neuen Text ein."},
        {"empty purpose", e(false, false, true, 0.0, false, ""), "Geben Sie bitte einen neuen Verwendungszweck ein."},
        {"text and purpose given", e(false, true, true, 0.0, false, "Miete", "Juni"), ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(D::fehler(f.e), QString::fromUtf8(f.fehler));
    }
}

TEST(TInputBetragVZweckDlg, PurposeLinesTakeTwentySevenCharactersAndARefusalKeepsTheDialogOpen)
{
    MessageRecorder messages;
    D dlg;
    QTest::keyClicks(dlg.edVZweck1, QStringLiteral("123456789012345678901234567890"));
    EXPECT_EQ(dlg.edVZweck1->text(), QStringLiteral("123456789012345678901234567")) << "the 28th character is dropped";
    dlg.cbVZweckEdit->setChecked(true);
    double betrag = -5.0;
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        gezeigt = true;
        bild(dlg, QStringLiteral("TInputBetragVZweckDlg"));
        dlg.BetragCheckBox->setChecked(true);
        dlg.OKBtnClick(); // -5 with NonNegativeOnly
        EXPECT_TRUE(dlg.isVisible());
        dlg.BetragCheckBox->setChecked(false);
        dlg.OKBtnClick(); // the purpose alone
    });
    EXPECT_TRUE(dlg.Execute(betrag, true));
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Geben Sie bitte einen Betrag grösser gleich Null ein.")});
    EXPECT_DOUBLE_EQ(betrag, -5.0);
}

}
}
