// The census window: its two grid views, the checks and the export of the selected houses.
#include "core/IniFile.h"
#include "core/TVarsRoutines.h"
#include "masterdata/tests/ZensusFixture.h"
#include "masterdata/ui/TZensusBestandDlg.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace domv::test {
namespace {

class ZensusFenster : public ZensusBasis {
protected:
    void SetUp() override
    {
        ZensusBasis::SetUp();
        haus(3, 0, 1, QStringLiteral("Haus"), QStringLiteral("Am Markt 5"), QStringLiteral("12000 Stadt"));
        haus(7, 2, 1, QStringLiteral("Haus"), QStringLiteral("Ringstraße 12a-14b"), QStringLiteral("80331 München"));
        einheit(3, 1, 2001, 4001);
        einheit(7, 1, 2001, 4001);
        einheit(7, 2, 2002, 4002);
        schluessel(false, 7, 1, 1, QStringLiteral("Wohnfläche"), QStringLiteral("m²"));
        schluessel(false, 7, 2, 2, QStringLiteral("Personen"), QStringLiteral("Pers"));
        db().commitRetaining();
    }
    static QTableWidget* grid(QWidget& w) { return w.findChild<QTableWidget*>(); }
    static void waehlen(QTableWidget* g, std::initializer_list<int> zeilen)
    {
        for (int r : zeilen)
            g->selectionModel()->select(g->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static QPushButton* knopf(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QString::fromLatin1(name)); }
    bool gibt(const QString& datei) const { return QFile::exists(userDir.path() + u'/' + datei); }
};

TEST_F(ZensusFenster, BestandslisteDerGewaehltenHaeuser)
{
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("ZENSUS2011"), QStringLiteral("B_ID"), QStringLiteral("alt"));
    TZensusBestandDlg dlg(db(), 1);
    screenshot(dlg, QStringLiteral("zensus_bestandsliste"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Zensus 2011 - Bestandsliste"));
    auto* id = dlg.findChild<QLineEdit*>(QStringLiteral("edID"));
    ASSERT_TRUE(id);
    EXPECT_EQ(id->text(), QStringLiteral("alt"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lblAnzahl"))->text(), QStringLiteral("Anzahl: 2"));
    QTableWidget* g = grid(dlg);
    ASSERT_EQ(g->objectName(), QStringLiteral("cxGridZensusBestandTableView1"));
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->isColumnHidden(8)); // "Art"
    EXPECT_TRUE(g->isColumnHidden(9));
    EXPECT_EQ(g->item(1, 3)->text(), QStringLiteral("Ringstraße"));
    EXPECT_EQ(g->item(1, 6)->text(), QStringLiteral("a"));

    // A corrected cell goes into the file, never into the data.
    g->item(0, 2)->setText(QStringLiteral("Neustadt"));
    waehlen(g, {0, 1});
    id->clear();
    QTest::keyClicks(id, QStringLiteral(" 1234567890"));
    knopf(dlg, "ExportBtn")->click();
    const QByteArray bytes = datei(QStringLiteral("ZENSUS_BESTANDSLISTE.CSV"));
    const QList<QByteArray> zeilen = bytes.split('\n');
    ASSERT_EQ(zeilen.size(), 4) << bytes.constData();
    EXPECT_EQ(zeilen.at(0), "\"1234567890\";\"S\"\r");
    EXPECT_TRUE(zeilen.at(1).startsWith("\"1\";\"1234567890\";\"7\";")); // the last selected first
    EXPECT_TRUE(zeilen.at(2).contains("\"Neustadt\""));
    EXPECT_TRUE(said(QStringLiteral("Die Bestandsliste zum Zensus 2011 wurde erfolgreich in das Verzeichnis \"") + UserDatenPfad
                     + QStringLiteral("ZENSUS_BESTANDSLISTE.CSV\" gesichert!")));
    EXPECT_EQ(value(QStringLiteral("select OPLZORT from OBJEKTE where ONR=3")).toString(), QStringLiteral("12000 Stadt"));

    // Closed without "&Zurück": the setting stays.
    dlg.reject();
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("ZENSUS2011"), QStringLiteral("B_ID")), QStringLiteral("alt"));
    TZensusBestandDlg wieder(db(), 3);
    wieder.laden();
    wieder.findChild<QLineEdit*>(QStringLiteral("edID"))->setText(QStringLiteral("1234567890"));
    knopf(wieder, "ZurueckBtn")->click();
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("ZENSUS2011"), QStringLiteral("B_ID")), QStringLiteral("1234567890"));
}

TEST_F(ZensusFenster, PruefungenSchreibenKeineDatei)
{
    {
        TZensusBestandDlg dlg(db(), 1);
        dlg.laden();
        waehlen(grid(dlg), {0});
        dlg.findChild<QLineEdit*>(QStringLiteral("edID"))->setText(QStringLiteral("123456789"));
        EXPECT_FALSE(dlg.exportieren());
        EXPECT_TRUE(said(QStringLiteral("Bitte geben Sie Ihre 10-stellige Berichtspflichtigen-ID ein!")));
        EXPECT_FALSE(gibt(QStringLiteral("ZENSUS_BESTANDSLISTE.CSV")));
    }
    TZensusBestandDlg dlg(db(), 2);
    screenshot(dlg, QStringLiteral("zensus_erhebungsdaten"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Zensus 2011 - Erhebungsdaten"));
    QTableWidget* g = grid(dlg);
    EXPECT_EQ(g->objectName(), QStringLiteral("cxGridZensusBestandTableView2"));
    EXPECT_FALSE(g->isColumnHidden(8));
    EXPECT_FALSE(g->isColumnHidden(9));
    EXPECT_TRUE(g->isColumnHidden(11)); // "ENR"
    dlg.findChild<QLineEdit*>(QStringLiteral("edID"))->setText(QStringLiteral("1234567890"));
    waehlen(g, {1});
    for (const QString& zelle : {QString(), QStringLiteral("xx"), QStringLiteral("05 - fremd (m²)")}) {
        messages->messages.clear();
        g->item(1, 9)->setText(QStringLiteral("01 - Wohnfläche (m²)"));
        g->item(1, 10)->setText(zelle);
        EXPECT_FALSE(dlg.exportieren());
        EXPECT_TRUE(said(QStringLiteral("Bitte überprüfen Sie bei den ausgewählten Objekten, ob ein Umlageschlüssel für die Wohnfläche "
                                        "und die Personenzahl angegeben ist!")))
            << zelle.toStdString();
    }
    EXPECT_FALSE(gibt(QStringLiteral("ZENSUS_ERHEBUNGSDATEN.CSV")));
    g->item(1, 10)->setText(QStringLiteral("02 - Personen (Pers)"));
    EXPECT_TRUE(dlg.exportieren());
    EXPECT_TRUE(gibt(QStringLiteral("ZENSUS_ERHEBUNGSDATEN.CSV")));
}

TEST_F(ZensusFenster, SchluesselAuswahlDesHauses)
{
    TZensusBestandDlg dlg(db(), 2);
    dlg.show();
    QTableWidget* g = grid(dlg);
    const struct {
        int zeile, spalte;
        QStringList eintraege;
    } faelle[] = {
        {1, 9, {QStringLiteral("01 - Wohnfläche (m²)")}},
        {1, 10, {QStringLiteral("02 - Personen (Pers)")}},
        {0, 9, {}}, // house 3 has no keys
    };
    for (const auto& f : faelle) {
        g->setCurrentCell(f.zeile, f.spalte);
        g->editItem(g->item(f.zeile, f.spalte));
        auto* box = g->findChild<QComboBox*>();
        ASSERT_TRUE(box) << f.zeile << "/" << f.spalte;
        QStringList eintraege;
        for (int i = 0; i < box->count(); ++i)
            eintraege << box->itemText(i);
        EXPECT_EQ(eintraege, f.eintraege);
        QTest::keyClick(box, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(g->findChild<QComboBox*>());
    }
}

}
}
