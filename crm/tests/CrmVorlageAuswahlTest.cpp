#include "core/Messages.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "crm/tests/CrmFixture.h"
#include "crm/tests/ImFenster.h"
#include "crm/ui/CrmListe.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmVorgangEditForm.h"
#include "crm/ui/TcrmVorlageAuswahlForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace domv {
namespace {

using test::imFenster;

// The template "Auszug" with a task ending 3 days and 2 hours after its start and
// a document; the CRM window of the logged-in member.
class CrmVorlageAuswahlTest : public test::CrmNachweisFixture {
protected:
    const QDateTime start{QDate(2021, 4, 6), QTime(9, 0)};

    void SetUp() override
    {
        CrmNachweisFixture::SetUp();
        haus(1);
        db().execute(QStringLiteral("insert into VORGANG (ID, ONR, STATUS, STARTDATUM, ENDDATUM, ENDET, PRIORITAET, BETREFF, NOTIZ, ISVORLAGE, "
                                    "ANZ_DOC, KATEGORIE_ID) values (500, 1, 0, :S, :S, 'J', 0, 'Auszug', 'Wohnungsabnahme mit Protokoll', 1, 1, 0)"),
                     {{QStringLiteral("S"), start}});
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, ENDET, VORGANG_ID, ISVORLAGE) "
                                    "values (900, 1, 0, 0, 'Zähler ablesen', :A, :E, 'J', 500, 1)"),
                     {{QStringLiteral("A"), start}, {QStringLiteral("E"), start.addDays(3).addSecs(2 * 3600)}});
        db().commitRetaining();
        listen();
        Vars->AnzEMailKonten = 0;
        Vars->IstServerPC = false;
        QDir().mkpath(ordner(500));
        QFile f(ordner(500) + QStringLiteral("/Protokoll.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString ordner(int id) const { return NachweisPfad + QStringLiteral("Dokumente_Vorgaenge/%1").arg(id, 8, 10, QLatin1Char('0')); }
    int zahl(const QString& sql) { return db().scalar(sql).toInt(); }
    static void bild(QWidget& w, const char* name)
    {
        EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(name))));
    }
    // "Vorgang" in the CRM window, the template chosen, then the case editor.
    void neuerVorgang(TcrmFormMain& f, const std::function<void(TcrmVorgangEditForm&)>& editor)
    {
        imFenster<TcrmVorlageAuswahlForm>([editor](TcrmVorlageAuswahlForm& w) {
            EXPECT_TRUE(w.mitVorlage()->isChecked());
            EXPECT_TRUE(w.vorlageWaehlen(QStringLiteral("Auszug")));
            bild(w, "crm_vorlage_auswahl.png");
            imFenster<TcrmVorgangEditForm>(editor);
            test::control<QPushButton>(w, QStringLiteral("dxBarLargeButtonAuswahl"))->click();
        });
        f.findChild<QAction*>(QStringLiteral("dxBarButtonVorgangNeu"))->trigger();
    }
};

TEST_F(CrmVorlageAuswahlTest, ACaseFromTheTemplateAsANewUserWould)
{
    TcrmFormMain f(nullptr, false);
    f.resize(1200, 800);
    f.show();
    QCoreApplication::processEvents();
    const QDateTime heute(QDate::currentDate(), QTime(0, 0));
    int neu = -1;
    neuerVorgang(f, [&](TcrmVorgangEditForm& e) {
        neu = e.dataset().value(QStringLiteral("ID")).toInt();
        const CrmListe l = e.crmListe();
        ASSERT_EQ(l.ds->recordCount(), 1);
        EXPECT_EQ(l.ds->value(0, QStringLiteral("BETREFF")).toString(), QStringLiteral("Zähler ablesen"));
        EXPECT_EQ(e.seiten()->tabText(e.seiten()->indexOf(e.dokumente()->parentWidget())), QStringLiteral("Dokumente (1)"));
        bild(e, "crm_vorgang_aus_vorlage.png");
        test::control<QPushButton>(e, QStringLiteral("dxBarButtonSpeichern"))->click();
    });
    ASSERT_GT(neu, 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from VORGANG where ID = %1 and ISVORLAGE = 0 and BETREFF = 'Auszug' and STATUS = 0 and ONR = 0 "
                                  "and IDM1 = %2")
                       .arg(neu)
                       .arg(ich)),
              1);
    EXPECT_EQ(db().scalar(QStringLiteral("select ENDET_AM from AUFGABE where VORGANG_ID = %1").arg(neu)).toDateTime(),
              heute.addDays(3).addSecs(2 * 3600));
    EXPECT_TRUE(QFileInfo::exists(ordner(neu) + QStringLiteral("/Protokoll.txt")));

    // cancelled: no row, no activity, no folder
    int abgebrochen = -1;
    {
        test::MessageRecorder m;
        m.answers = {mrNo, mrNo};
        neuerVorgang(f, [&](TcrmVorgangEditForm& e) {
            abgebrochen = e.dataset().value(QStringLiteral("ID")).toInt();
            test::control<QPushButton>(e, QStringLiteral("dxBarButtonAbbruch"))->click();
        });
    }
    ASSERT_GT(abgebrochen, neu);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from VORGANG where ID = %1").arg(abgebrochen)), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from AUFGABE where VORGANG_ID = %1").arg(abgebrochen)), 0);
    EXPECT_FALSE(QDir(ordner(abgebrochen)).exists());
}

TEST_F(CrmVorlageAuswahlTest, DeletingATemplateAsksAndTakesItsActivitiesAndFolder)
{
    TcrmVorlageAuswahlForm w(db());
    w.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.liste().recordCount(), 1);
    ASSERT_TRUE(w.vorlageWaehlen(QStringLiteral("Auszug")));
    test::MessageRecorder m;
    m.answers = {mrYes};
    w.loeschen();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Vorlage \"Auszug\" (inkl. zugeordneter Dokumente) wirklich löschen?")});
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from VORGANG where ID = 500")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from AUFGABE where VORGANG_ID = 500")), 0);
    EXPECT_FALSE(QDir(ordner(500)).exists());
    EXPECT_EQ(w.liste().recordCount(), 0);
    // "&Weiter" with a template asked for but none there
    w.mitVorlage()->setChecked(true);
    w.weiter();
    EXPECT_EQ(m.texts().value(1), QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."));
    EXPECT_TRUE(w.isVisible());
}

}
}
