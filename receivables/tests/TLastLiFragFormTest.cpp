#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/ui/TLastLiFragForm.h"
#include "receivables/ui/TQIFStatDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace domv::test {

namespace {

// The small windows around printed transfer lists and payment files.
class FormulareFenster : public ReceivablesTest {};

TEST_F(FormulareFenster, ListQuestionKeepsThePageBreakChoice)
{
    IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("LastSV"), QStringLiteral("SV"), true);
    TLastLiFragForm frage;
    QString zeile1, zeile2;
    bool vorschub = false;
    QTimer::singleShot(0, [&] {
        zeile1 = control<QLabel>(frage, QStringLiteral("Label1"))->text();
        zeile2 = control<QLabel>(frage, QStringLiteral("Label2"))->text();
        vorschub = control<QCheckBox>(frage, QStringLiteral("CheckBox1"))->isChecked();
        bild(frage, QStringLiteral("liste_drucken_frage"));
        control<QCheckBox>(frage, QStringLiteral("CheckBox1"))->click();
        control<QPushButton>(frage, QStringLiteral("JaBtn"))->click();
    });
    EXPECT_TRUE(frage.Execute(true));
    EXPECT_EQ(zeile1, QStringLiteral("Sie können jetzt eine Liste der erstellten Überweisungen"));
    EXPECT_EQ(zeile2, QStringLiteral("Überweisungen wurden erstellt."));
    EXPECT_TRUE(vorschub);
    EXPECT_FALSE(frage.seitenvorschub());
    EXPECT_FALSE(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("LastSV"), QStringLiteral("SV"), true));

    QTimer::singleShot(0, [&] { control<QPushButton>(frage, QStringLiteral("NeinBtn"))->click(); });
    EXPECT_FALSE(frage.Execute(false));
    EXPECT_EQ(zeile2, QStringLiteral("Überweisungen wurden erstellt."));
    EXPECT_EQ(control<QLabel>(frage, QStringLiteral("Label2"))->text(), QStringLiteral("Lastschriften wurden erstellt."));
}

TEST_F(FormulareFenster, QifFilesAreListed)
{
    TQIFStatDlg dlg;
    dlg.setDateien(QStringLiteral("/home/verwalter/export/"), {QStringLiteral("UEB_Commerzbank_532013000.QIF"),
                                                               QStringLiteral("UEB_Sparkasse_4711.QIF")});
    dlg.show();
    EXPECT_EQ(control<QListWidget>(dlg, QStringLiteral("ListBox1"))->count(), 2);
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("Label4"))->text(), QStringLiteral("/home/verwalter/export/"));
    bild(dlg, QStringLiteral("qif_export"));
}

}
}
