#include "core/db/Database.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"
#include "masterdata/tests/HausFixture.h"
#include "reports/Datenblattwahl.h"
#include "reports/ui/TPrWas3Dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

using namespace domv;
using namespace domv::test;

// The report database with the shipped layouts: the data sheets 418, 297-299
// (unit) and 419, 296 (house).
class TPrWas3DlgTest : public HausBasis {
protected:
    void SetUp() override
    {
        HausBasis::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString datei = m_dir.path() + QStringLiteral("/berichte.fdb");
        Database::create(datei);
        berichte.open(datei);
        schema::upgradeReportDatabase(berichte);
        report::ReportStore(berichte).installShipped();
        berichte.commitRetaining();
    }
    void TearDown() override
    {
        berichte.close();
        HausBasis::TearDown();
    }
    std::unique_ptr<TPrWas3Dlg> dialog(int art, int verwaltung)
    {
        auto d = std::make_unique<TPrWas3Dlg>(berichte);
        d->vorbereiten(art == 1 ? QStringLiteral("THStammDlg") : QStringLiteral("TEStammDlg"), art, verwaltung);
        d->show();
        return d;
    }
    // The number of the layout chosen in a row.
    static int gewaehlt(TPrWas3Dlg& d, int zeile) { return d.nummer(zeile, d.auswahl(zeile)->currentIndex()); }

    QTemporaryDir m_dir;
    Database berichte;
};

TEST_F(TPrWas3DlgTest, RowsByKindOfSheetAndManagement)
{
    struct Fall {
        int art, verwaltung;
        std::array<bool, 4> zeilen;
    };
    for (const Fall& f : {Fall{2, 0, {true, true, false, true}}, Fall{2, 1, {false, false, true, true}}, Fall{2, 2, {true, true, true, true}},
                          Fall{1, 0, {true, true, false, false}}}) {
        auto d = dialog(f.art, f.verwaltung);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(!d->haken(i)->isHidden(), f.zeilen[size_t(i)]) << f.art << "/" << f.verwaltung << " row " << i + 1;
            if (f.zeilen[size_t(i)])
                EXPECT_GT(d->auswahl(i)->count(), 0) << "layouts of row " << i + 1;
        }
    }
    auto d = dialog(2, 2);
    EXPECT_EQ(d->haken(2)->text(), QStringLiteral(" Eigentümer-Daten"));
    EXPECT_EQ(gewaehlt(*d, 0), 418);
    EXPECT_EQ(gewaehlt(*d, 3), 299);
    d->grab().save(outputDir() + QStringLiteral("/TPrWas3Dlg.png"));
}

TEST_F(TPrWas3DlgTest, NothingCheckedKeepsTheDialogOpen)
{
    auto d = dialog(2, 0);
    d->Bestaetigen(mrYes);
    EXPECT_TRUE(gesagt(QStringLiteral("Bitte einen Bericht auswählen.")));
    EXPECT_TRUE(d->isVisible());
    // A hidden row counts as unchecked.
    d->haken(2)->setChecked(true);
    d->Bestaetigen(mrYes);
    EXPECT_TRUE(d->isVisible());
    d->haken(1)->setChecked(true);
    d->Bestaetigen(mrOk);
    EXPECT_EQ(d->result(), int(mrOk));
    EXPECT_EQ(d->Nummern[1], QStringLiteral("297"));
    EXPECT_TRUE(d->Nummern[0].isEmpty());
}

TEST_F(TPrWas3DlgTest, ShippedLayoutsAreOnlyCopied)
{
    auto d = dialog(2, 2);
    int entworfen = 0;
    QString caption;
    d->gestalten = [&](const QByteArray& layout, const QString& c) {
        ++entworfen;
        caption = c;
        return std::optional<QByteArray>(layout);
    };
    d->anderesName = [](const QString&) { return std::optional<QString>(QStringLiteral("Anders")); };
    d->neuerName = [](int) { return std::optional<QString>(QStringLiteral("Mein Blatt")); };
    d->haken(0)->setChecked(true);
    messages->messages.clear();
    d->Bearbeiten(0);
    d->Umbenennen(0);
    d->Loeschen(0);
    int abgelehnt = 0;
    for (const Message& m : messages->messages)
        abgelehnt += m.text == Datenblattwahl::geschuetztText() ? 1 : 0;
    EXPECT_EQ(abgelehnt, 3);
    EXPECT_EQ(entworfen, 0);
    ASSERT_TRUE(report::ReportStore(berichte).entry(418).has_value());
    EXPECT_EQ(report::ReportStore(berichte).entry(418)->name, QStringLiteral("Bewohner-Daten (Blatt 1)"));

    d->Neu(0);
    const int kopie = gewaehlt(*d, 0);
    EXPECT_GE(kopie, 1000);
    EXPECT_EQ(d->auswahl(0)->currentIndex(), d->auswahl(0)->count() - 1);
    EXPECT_EQ(d->auswahl(0)->currentText(), QStringLiteral("Mein Blatt"));
    EXPECT_EQ(entworfen, 1);
    EXPECT_EQ(caption, QStringLiteral("TEStammDlg1   Bericht: %1").arg(kopie));
    // The copy may be renamed; an empty name is refused.
    d->Umbenennen(0);
    EXPECT_EQ(d->auswahl(0)->currentText(), QStringLiteral("Anders"));
    d->anderesName = [](const QString&) { return std::optional<QString>(QString()); };
    d->Umbenennen(0);
    EXPECT_TRUE(gesagt(QStringLiteral("Es wurde kein neuer Name eingegeben. Der Bericht wurde nicht umbenannt.")));
}

TEST_F(TPrWas3DlgTest, TheLastCheckedRowNamesTheLayoutAndDeletingTheLastSelectsTheNewLast)
{
    auto d = dialog(2, 2);
    d->neuerName = [](int) { return std::optional<QString>(QStringLiteral("Eigentümer kurz")); };
    QStringList captions;
    d->gestalten = [&](const QByteArray& layout, const QString& c) {
        captions << c;
        return std::optional<QByteArray>(layout);
    };
    d->haken(2)->setChecked(true);
    d->Neu(2);
    const int eigene = gewaehlt(*d, 2);
    ASSERT_GE(eigene, 1000);
    d->haken(0)->setChecked(true);
    captions.clear();
    // Rows 1 and 3 checked: the menu of row 1 edits the layout of row 3.
    d->Bearbeiten(0);
    EXPECT_EQ(captions, QStringList({QStringLiteral("TEStammDlg3   Bericht: %1").arg(eigene)}));

    d->haken(0)->setChecked(false);
    const int vorher = d->auswahl(2)->count();
    d->Loeschen(2);
    EXPECT_TRUE(gesagt(QStringLiteral("Wollen Sie den Bericht \"Eigentümer kurz\" wirklich löschen?")));
    EXPECT_EQ(d->auswahl(2)->count(), vorher - 1);
    EXPECT_EQ(d->auswahl(2)->currentIndex(), d->auswahl(2)->count() - 1);
    EXPECT_FALSE(report::ReportStore(berichte).entry(eigene).has_value());
}

TEST_F(TPrWas3DlgTest, NoLayoutFoundWithoutACheckedRow)
{
    auto d = dialog(1, 0);
    d->Neu(0);
    EXPECT_TRUE(gesagt(QStringLiteral("Die Berichtedatenbank ist beschädigt.")));
    d->Bearbeiten(0);
    EXPECT_TRUE(gesagt(QStringLiteral("Kein Bericht vorhanden bzw. ausgewählt.")));
}
