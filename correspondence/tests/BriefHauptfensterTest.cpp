// The main window's "Textverarbeitung" as a user meets it with the built-in word
// processor: the template library first, then the letter under its caption.
#include "shell/tests/MainFixture.h"

#include "correspondence/Briefkontext.h"
#include "correspondence/SerienbrFortschritt.h"
#include "correspondence/TxDokument.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/Vorlagenbibliothek.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/TOpenDocDlg.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportPrinter.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace domv::test {
namespace {

class BriefHauptfenster : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, QStringLiteral("Lindenhof"), 0);
        wohnung(1, 1, QStringLiteral("EG links"), QStringLiteral("Müller"));
        db().execute(QStringLiteral("delete from DOKUMENT_TREE where NR<>1"));
        db().execute(QStringLiteral("insert into DOKUMENT_TREE (NR, BEZ) values (10000, 'Mieter')"));
        db().execute(QStringLiteral("insert into DOKUMENT_TREE (NR, BEZ) values (10001, 'Briefe')"));
        TxDokument doc;
        QTextCursor(doc.haupttext()).insertText(QStringLiteral("Sehr geehrte Damen und Herren,"));
        db().execute(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, TREE_IDX, DATUMZEIT, DATEI) values (5, 'Hausordnung', "
                                    "10001, :D, :F)"),
                     {{QStringLiteral("D"), QDateTime(QDate(2020, 1, 5), QTime(8, 0))}, {QStringLiteral("F"), TxRoutinen::gespeichert(doc)}});
        db().commitRetaining();
        IniFile(TVarsRoutines::DomvIniFileName()).writeBool(QStringLiteral("TEXTV"), QStringLiteral("INTERN"), true);
        Vars->AktONR = 1;
        Vars->AktENR = 1;
    }
    void TearDown() override
    {
        for (const char* name : {"TtxTvDlg", "TTVWasDlg", "TextverarbeitungStarten", "SendAbrechnungen", "TNachweisExpDlg"})
            WindowRegistry::instance().remove(QLatin1String(name));
        CommandRegistry::instance().remove(QStringLiteral("Textverarbeitung1Click"));
        CommandRegistry::instance().remove(QStringLiteral("ErhoehungRundschreiben"));
        SerienbrFortschritt::setFabrik({});
        report::correspondenceHooks() = report::CorrespondenceHooks();
        MainFixture::TearDown();
    }
    // Runs `schritt` once on the next modal window of type T.
    template <class T>
    static void beiModal(std::function<void(T&)> schritt)
    {
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, schritt] {
            if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                schritt(*w);
            }
        });
        timer->start();
    }
};

TEST_F(BriefHauptfenster, TextverarbeitungShowsTheLibraryAndTheChosenTemplatesLetter)
{
    MessageRecorder msgs;
    msgs.answers = {mrNo, mrNo};
    TMain w;
    w.resize(1400, 850);
    registerCorrespondence(&w);
    w.AnsichtStarten();
    w.show();
    QToolButton* knopf = nullptr;
    for (QToolButton* b : w.findChildren<QToolButton*>(QStringLiteral("Textverarbeitung1Click")))
        if (b->isVisible())
            knopf = b;
    ASSERT_TRUE(knopf);

    bool bibliothek = false;
    QString titel;
    beiModal<TOpenDocDlg>([&](TOpenDocDlg& d) {
        bibliothek = true;
        d.knotenWaehlen(Vorlagenbibliothek::kAlle);
        d.zeileWaehlen(0);
        beiModal<TtxTvDlg>([&](TtxTvDlg& t) {
            titel = t.windowTitle();
            t.grab().save(outputDir() + QStringLiteral("/correspondence_Hauptfenster_Brief.png"));
            static_cast<QDialog&>(t).reject();
        });
        d.oeffnenClick();
    });
    knopf->click();
    EXPECT_TRUE(bibliothek);
    EXPECT_EQ(titel, QStringLiteral("Dokument <Hausordnung>"));
}
// The circular letter of the rent increase and the index rents opens the user's
// word processor on the house, the current unit and the line's account, with the
// recipients dialog in its increase mode and the index month; the VAT assistant's
// letter goes to the recipients dialog of the current unit's tenants.
TEST_F(BriefHauptfenster, CircularLettersOfIncreasesOpenTheLetterWithTheirContext)
{
    registerCorrespondence(nullptr);
    QList<Briefkontext> briefe;
    WindowRegistry::instance().add(QStringLiteral("TtxTvDlg"), [&](QVariantMap& f) {
        briefe << Briefkontext::ausFeldern(f);
        return true;
    });
    Vars->AktENR = 1;
    struct Fall {
        int modus;
        QString titel;
        int bew, eig, art;
    };
    for (const Fall& fall : {Fall{0, QStringLiteral("Dezember 2022"), 100100, -1, 1}, Fall{1, QString(), -1, 200100, 2}}) {
        CommandCall c;
        c.onr = 1;
        c.knr = fall.modus == 1 ? 200100 : 100100;
        c.modus = fall.modus;
        c.titel = fall.titel;
        EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("ErhoehungRundschreiben"), QStringLiteral("Rundschreiben"), c));
        ASSERT_EQ(briefe.size(), 1);
        const Briefkontext& k = briefe.takeFirst();
        EXPECT_TRUE(k.erhoehung);
        EXPECT_FALSE(k.einzelEmpfaenger);
        EXPECT_EQ(k.hausNr, 1);
        EXPECT_EQ(k.whgNr, 1);
        EXPECT_EQ(k.bewKnr, fall.bew);
        EXPECT_EQ(k.eigKnr, fall.eig);
        EXPECT_EQ(k.empfaengerArt, fall.art);
        EXPECT_EQ(k.indexDatumText, fall.titel);
    }
    QVariantMap ust{{QStringLiteral("ONR"), 1}, {QStringLiteral("ENR"), 1}, {QStringLiteral("EmpfaengerArt"), 1},
                    {QStringLiteral("EinzelEmpfaenger"), false}};
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TextverarbeitungStarten"), ust, QStringLiteral("Rundschreiben")));
    ASSERT_EQ(briefe.size(), 1);
    EXPECT_FALSE(briefe[0].einzelEmpfaenger);
    EXPECT_FALSE(briefe[0].erhoehung);
    EXPECT_EQ(briefe[0].bewKnr, -1);
    EXPECT_EQ(briefe[0].empfaengerArt, 1);
}

}
}
