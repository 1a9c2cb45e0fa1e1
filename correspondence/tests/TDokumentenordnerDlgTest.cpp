// The evidence list's appointment and document-folder commands as a user works
// with them: a record taken into the appointments twice with the last date and
// time offered again, and a folder's documents moved to another folder.
#include "correspondence/tests/SerienbriefFixture.h"
#include "correspondence/ui/TDokumentenordnerDlg.h"
#include "correspondence/ui/TNachweisInTerminDlg.h"
#include "correspondence/ui/TNwListDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

namespace domv::test {
namespace {

void bild(QWidget& w, const char* name)
{
    w.grab().save(QDir(outputDir()).filePath(QStringLiteral("correspondence_%1.png").arg(QLatin1String(name))));
}

class Nachweisbefehle : public Dokumentenplatte {
protected:
    void SetUp() override
    {
        Dokumentenplatte::SetUp();
        if (HasFatalFailure())
            return;
        NachweisPfad = platte.path() + u'/';
        Vars->AlleObjekte = true;
        Vars->AktMitarbeiterID = 4;
        Vars->AktONR = 3;
    }
    void TearDown() override
    {
        TVars::setFolderChooser({});
        NachweisPfad.clear();
        Dokumentenplatte::TearDown();
    }
    QString datei(const QString& relativ) { return plattenDatei(relativ, "x"); }
};

TEST_F(Nachweisbefehle, TheRecordBecomesAnAppointmentAndTheDialogKeepsItsDateAndTime)
{
    sql("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, KNR, OBJEKT, BEMERKUNG, ERLEDIGT, ARCHIV_TREE_NR) values "
        "(1, current_date, '10:00', 'Heizung prüfen', 100200, 3, 'Hausmeister fragen', 'N', 10001)");
    db().commitRetaining();
    TNwListDlg liste(db(), *dm2);
    int gezeigt = 0;
    const QDateTime termin(QDate(2030, 2, 4), QTime(14, 15));
    liste.terminDlgAusfuehren = [&](TNachweisInTerminDlg& d) {
        ++gezeigt;
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("BetreffLabel"))->text(), "Heizung prüfen");
        if (gezeigt == 1) {
            d.findChild<QDateEdit*>(QStringLiteral("DatumEdit"))->setDate(termin.date());
            d.findChild<QTimeEdit*>(QStringLiteral("ZeitEdit"))->setTime(termin.time());
            bild(d, "nachweis_in_termin");
        } else {
            EXPECT_EQ(d.beginn(), termin) << "the last date and time are offered again";
        }
        return int(QDialog::Accepted);
    };
    QTimer::singleShot(0, &liste, [&] {
        liste.findChild<QAction*>(QStringLiteral("TerminBtn"))->trigger();
        liste.findChild<QAction*>(QStringLiteral("TerminBtn"))->trigger();
        // Fax without a fax server: the message and no dialog.
        Vars->FaxMoeglich = false;
        messages->messages.clear();
        liste.findChild<QAction*>(QStringLiteral("FaxBtn"))->trigger();
        EXPECT_EQ(messages->texts(),
                  QStringList{"Faxen nicht möglich. In den Verwalter-Stammdaten wurde noch kein Fax-Server konfiguriert."});
        EXPECT_EQ(QApplication::activeModalWidget(), &liste);
        liste.reject();
    });
    liste.ShowNachweisliste();
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(zeilenAlsText(db(), "select BETREFF, BKNR, ONR, IDM1, BEGINNT_AM, ENDET_AM from TERMINE_CRM"),
              (std::vector<std::string>(2, "Heizung prüfen | 100200 | 3 | 4 | 2030-02-04T14:15:00.000 | 2030-02-04T15:15:00.000")));
}

TEST_F(Nachweisbefehle, AFolderIsMovedAndTheListShowsTheNewPaths)
{
    const QString a = datei(QStringLiteral("Alt/Brief.doc"));
    const QString b = datei(QStringLiteral("Alt/Mahnung.doc"));
    sql("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, ERLEDIGT, DOKUMENT, OBJEKT, ARCHIV_TREE_NR) values "
        "(1, current_date, '10:00', 'Brief', 'N', :D, 3, 10001)",
        {{"D", a}});
    sql("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, ERLEDIGT, DOKUMENT, OBJEKT, ARCHIV_TREE_NR) values "
        "(2, current_date, '11:00', 'Mahnung', 'N', :D, 3, 10001)",
        {{"D", b}});
    db().commitRetaining();
    const QString ziel = QDir(platte.path()).filePath(QStringLiteral("Neu")) + u'/';
    QDir().mkpath(ziel);
    TVars::setFolderChooser([&](const QString& titel, const QString&) {
        EXPECT_EQ(titel, "Verzeichnis auswählen");
        return ziel;
    });
    TNwListDlg liste(db(), *dm2);
    liste.dateiordnerAusfuehren = [&](TDokumentenordnerDlg& d) {
        d.show();
        auto* ordner = d.findChild<QListWidget*>(QStringLiteral("OrdnerListe"));
        ASSERT_EQ(ordner->count(), 1);
        EXPECT_EQ(ordner->currentItem()->text(), (platte.path() + QStringLiteral("/Alt/")).toLower());
        d.findChild<QPushButton*>(QStringLiteral("ZielBtn"))->click();
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("ZielLabel"))->text(), ziel);
        bild(d, "dokumentenordner");
        messages->answers = {mrYes};
        d.findChild<QPushButton*>(QStringLiteral("VerschiebenBtn"))->click();
        EXPECT_TRUE(messages->contains(QStringLiteral("Möchten Sie 2 Dokument(e) ")));
        EXPECT_TRUE(messages->contains(QStringLiteral("Es wurden 2 Dokument(e) verschoben.")));
        EXPECT_EQ(ordner->currentItem()->text(), ziel.toLower());
        d.accept();
    };
    QStringList pfade;
    int aktuell = 0, vorher = -1;
    QTimer::singleShot(0, &liste, [&] {
        vorher = dm2->NWIBDataSet.value(QStringLiteral("NR")).toInt();
        liste.findChild<QAction*>(QStringLiteral("DateiordnerBtn"))->trigger();
        Dataset& ds = dm2->NWIBDataSet;
        ds.fetchAll();
        aktuell = ds.value(QStringLiteral("NR")).toInt();
        for (int r = 0; r < ds.recordCount(); ++r)
            pfade << ds.value(r, QStringLiteral("DOKUMENT")).toString();
        liste.reject();
    });
    liste.ShowNachweisliste();
    EXPECT_TRUE(QFileInfo::exists(ziel + "Brief.doc"));
    EXPECT_TRUE(QFileInfo::exists(ziel + "Mahnung.doc"));
    EXPECT_FALSE(QFileInfo::exists(a));
    pfade.sort();
    EXPECT_EQ(pfade, (QStringList{ziel + "Brief.doc", ziel + "Mahnung.doc"}));
    EXPECT_EQ(aktuell, vorher) << "the list stays on its record";
}

}
}
