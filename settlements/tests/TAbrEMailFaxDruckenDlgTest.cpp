// The distribution window of a run's settlements: its captions and counts, the
// layout and archive choices, printing, sending and filing evidence.
#include "core/IniFile.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"
#include "settlements/Abrechnungsdruck.h"
#include "settlements/Heizkostenschnittstelle.h"
#include "settlements/tests/VersandFixture.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"
#include "core/ui/TLaufBForm.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "core/report/ReportChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QTimer>

namespace domv::test {
namespace {

class TAbrEMailFaxDruckenDlgTest : public VersandTest {
protected:
    void SetUp() override
    {
        VersandTest::SetUp();
        if (HasFatalFailure())
            return;
        ergebnis(200500, "E.005.00", "Kunz, Eva", "", "");
        ergebnis(200600, "E.006.00", "Roth, Max", "", "");
        // A small tree of its own: two main groups and three folders.
        db().execute(QStringLiteral("delete from ARCHIV_TREE"));
        for (const auto& [nr, bez] : std::initializer_list<std::pair<int, const char*>>{
                 {10000, "Hausverwaltung"}, {10001, "Abrechnungen"}, {10002, "Belege"}, {20000, "Verträge"}, {20003, "Zähler"}})
            db().execute(QStringLiteral("insert into ARCHIV_TREE (NR, BEZ) values (:NR, :BEZ)"),
                         {{QStringLiteral("NR"), nr}, {QStringLiteral("BEZ"), QString::fromUtf8(bez)}});
        db().commitRetaining();
    }
    // The settlement dialog after a run of kind 3, its target list taken from the
    // results with " Senden an:  " item `sendenAn` (3: e-mail, else fax, else print).
    std::unique_ptr<TAbrAuswDlg> abrechnung(int sendenAn = 3)
    {
        auto d = std::make_unique<TAbrAuswDlg>(db());
        {
            MessageRecorder stumm;
            d->show();
        }
        d->AbrTitel = QStringLiteral("WEG-Abrechnung 2013");
        control<QComboBox>(*d, QStringLiteral("dxBarComboSendenAn"))->setCurrentIndex(sendenAn);
        d->FillTargetListFromNKMaster();
        d->druckAusgabe = [this](const report::ReportDocument& doc) {
            ++gedruckt;
            return doc.pageCount() > 0;
        };
        return d;
    }
    // Shows the distribution window, runs `schritte` on it and closes it with "&Fertig".
    void verteilen(TAbrAuswDlg& d, const std::function<void(TAbrEMailFaxDruckenDlg&)>& schritte, const QString& typ = QStringLiteral("TEigAbrPr"))
    {
        d.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            s.show();
            schritte(s);
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
            return s.result();
        };
        d.EMailFaxDruckenZeigen(typ);
    }
    QStringList dateien() { return QDir(ablage.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
    static QString text(const QWidget& w, const char* name) { return control<QWidget>(w, QLatin1String(name))->property("text").toString(); }
    int gedruckt = 0;
};

// As a new user would: after the run, a folder chosen, "Nachweise erstellen (6)".
TEST_F(TAbrEMailFaxDruckenDlgTest, EvidenceForEverySettlementIntoTheChosenFolder)
{
    auto d = abrechnung();
    ASSERT_EQ(d->zielZeilen().size(), 6);
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Abrechnung per EMail oder Fax senden, restliche Drucken"));
        EXPECT_EQ(text(s, "cxButtonNachweise"), QStringLiteral("Nachweise erstellen (6)"));
        EXPECT_EQ(text(s, "cxButtonDruck"), QStringLiteral("Abrechnung drucken (3)"));
        EXPECT_EQ(text(s, "cxButtonEmail"), QStringLiteral("Abrechnung per E-Mail senden (2)"));
        EXPECT_EQ(text(s, "cxButtonFax"), QStringLiteral("Abrechnung per Fax senden (1)"));
        EXPECT_EQ(text(s, "PanelEMail"), QStringLiteral(" E-Mail: 2"));
        EXPECT_EQ(text(s, "PanelFax"), QStringLiteral(" Fax: 1"));
        EXPECT_EQ(text(s, "PanelDruck"), QStringLiteral(" Druck: 3"));
        EXPECT_EQ(text(s, "NKLabel"), QStringLiteral("WEG-Abrechnung 2013"));
        EXPECT_FALSE(s.layoutName().isEmpty()) << "the shipped layout of the type";
        auto* archiv = control<QComboBox>(s, QStringLiteral("cxComboBoxArchiv"));
        archiv->setCurrentIndex(archiv->findText(QStringLiteral("Abrechnungen")));
        control<QPushButton>(s, QStringLiteral("cxButtonNachweise"))->click();
        EXPECT_EQ(text(s, "cxLabelNachweise"), QStringLiteral("Status: 6 Nachweis(e) erstellt"));
        QDir().mkpath(outputDir());
        s.grab().save(outputDir() + QStringLiteral("/abr_email_fax_drucken.png"));

        control<QPushButton>(s, QStringLiteral("cxButtonDruck"))->click();
        EXPECT_EQ(text(s, "cxLabelStatusDruck"), QStringLiteral("Status: 3 gedruckt."));
    });
    EXPECT_EQ(dateien().size(), 6);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NACHWEIS where ARCHIV_TREE_NR=10001")).toInt(), 6);
    EXPECT_EQ(gedruckt, 3);
}

// Shown modally as the program shows it: the window stays open through a step
// until "&Fertig".
TEST_F(TAbrEMailFaxDruckenDlgTest, TheModalWindowStaysOpenThroughItsSteps)
{
    auto d = abrechnung();
    bool offenNachDemSchritt = false;
    QString status;
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<TAbrEMailFaxDruckenDlg*>(QApplication::activeModalWidget());
        if (!s)
            return;
        auto* archiv = control<QComboBox>(*s, QStringLiteral("cxComboBoxArchiv"));
        archiv->setCurrentIndex(1);
        control<QPushButton>(*s, QStringLiteral("cxButtonNachweise"))->click();
        offenNachDemSchritt = s->isVisible() && QApplication::activeModalWidget() == s;
        status = text(*s, "cxLabelNachweise");
        control<QPushButton>(*s, QStringLiteral("OKBtn"))->click();
    });
    d->EMailFaxDruckenZeigen(QStringLiteral("TEigAbrPr"));
    EXPECT_TRUE(offenNachDemSchritt);
    EXPECT_EQ(status, QStringLiteral("Status: 6 Nachweis(e) erstellt"));
    EXPECT_EQ(dateien().size(), 6);
}

// "Abbrechen" in the progress window after the second of six evidence PDFs.
TEST_F(TAbrEMailFaxDruckenDlgTest, AbbrechenInTheProgressWindowUndoesTheEvidenceRecords)
{
    auto d = abrechnung();
    int zeitAbfragen = 0;
    d->uhr = [&] {
        // Each evidence PDF asks the clock for its name and for its record.
        if (++zeitAbfragen == 4)
            if (auto* lauf = d->findChild<TLaufBForm*>())
                control<QPushButton>(*lauf, QStringLiteral("btnAbbrechen"))->click();
        return QDateTime(QDate(2014, 3, 5), QTime(9, 7));
    };
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        control<QComboBox>(s, QStringLiteral("cxComboBoxArchiv"))->setCurrentIndex(1);
        control<QPushButton>(s, QStringLiteral("cxButtonNachweise"))->click();
        EXPECT_EQ(text(s, "cxLabelNachweise"), QStringLiteral("Status: Noch keine Nachweise erstellt"));
    });
    EXPECT_EQ(dateien().size(), 2);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NACHWEIS")).toInt(), 0);
    db().rollbackRetaining();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NACHWEIS")).toInt(), 0);
    EXPECT_TRUE(d->letzteAusgabe().empfaenger.isEmpty());
    EXPECT_TRUE(d->letzteAusgabe().abgebrochen);
}

TEST_F(TAbrEMailFaxDruckenDlgTest, WithoutEMailRecipientsTheEMailStepIsOff)
{
    auto d = abrechnung(0);
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        auto* email = control<QPushButton>(s, QStringLiteral("cxButtonEmail"));
        EXPECT_FALSE(email->isEnabled());
        EXPECT_EQ(email->text(), QStringLiteral("Abrechnung per E-Mail senden (0)"));
        EXPECT_FALSE(control<QPushButton>(s, QStringLiteral("cxButtonFax"))->isEnabled());
        EXPECT_TRUE(control<QPushButton>(s, QStringLiteral("cxButtonDruck"))->isEnabled());
        EXPECT_EQ(text(s, "cxButtonNachweise"), QStringLiteral("Nachweise erstellen (6)"));
    });
}

TEST_F(TAbrEMailFaxDruckenDlgTest, EvidenceNeedsAFolderAndTheComboListsFoldersOnly)
{
    auto d = abrechnung();
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        auto* archiv = control<QComboBox>(s, QStringLiteral("cxComboBoxArchiv"));
        QStringList eintraege;
        for (int i = 0; i < archiv->count(); ++i)
            eintraege << archiv->itemText(i);
        EXPECT_EQ(eintraege, (QStringList{QStringLiteral("<bitte auswählen>"), QStringLiteral("Abrechnungen"), QStringLiteral("Belege"),
                                          QStringLiteral("Zähler")}));
        EXPECT_EQ(s.archivNummern(), (QList<int>{0, 10001, 10002, 20003}));
        EXPECT_EQ(archiv->currentIndex(), 0);
        MessageRecorder m;
        control<QPushButton>(s, QStringLiteral("cxButtonNachweise"))->click();
        EXPECT_TRUE(m.contains(QStringLiteral("Bitte zuerst ein Ordner auswählen.")));
        EXPECT_EQ(text(s, "cxLabelNachweise"), QStringLiteral("Status: Noch keine Nachweise erstellt"));
        archiv->setCurrentIndex(2);
    });
    EXPECT_TRUE(dateien().isEmpty());
    // Reopened for the same type: the folder used last.
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        EXPECT_EQ(control<QComboBox>(s, QStringLiteral("cxComboBoxArchiv"))->currentText(), QStringLiteral("Belege"));
    });
    // Another type keeps its own.
    verteilen(
        *d, [&](TAbrEMailFaxDruckenDlg& s) { EXPECT_EQ(control<QComboBox>(s, QStringLiteral("cxComboBoxArchiv"))->currentIndex(), 0); },
        QStringLiteral("TEBGemeinsam"));
}

TEST_F(TAbrEMailFaxDruckenDlgTest, ATypeWithoutLayoutAsksForTheLayoutChoiceFirst)
{
    auto d = abrechnung();
    verteilen(
        *d,
        [&](TAbrEMailFaxDruckenDlg& s) {
            EXPECT_EQ(s.layoutName(), QString());
            EXPECT_EQ(s.layoutNr(), 0);
            bool gezeigt = false;
            s.vorschau = [&](int, const QString&) { gezeigt = true; };
            MessageRecorder m;
            control<QPushButton>(s, QStringLiteral("cxButtonVorschau"))->click();
            EXPECT_TRUE(m.contains(QStringLiteral("Bitte zuerst \"Bericht auswählen\" klicken."))) << m.texts().join(u'|').toStdString();
            EXPECT_FALSE(gezeigt);
        },
        QStringLiteral("TKeinBericht"));
    // A preset layout of the user wins over the first of the type.
    IniFile ini(TVars::DomvIniFileName());
    report::ReportStore::writeDefault(ini, QStringLiteral("TEigAbrPr"), 205);
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) { EXPECT_EQ(s.layoutNr(), 205); });
}

TEST_F(TAbrEMailFaxDruckenDlgTest, EMailWithoutSendingSetUpKeepsThePdfsAndASecondClickAfterSendingMakesThemAgain)
{
    auto d = abrechnung();
    auto& senden = report::correspondenceHooks().sendAbrechnungen;
    HookErsatz ohne(senden, {});
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        MessageRecorder m;
        control<QPushButton>(s, QStringLiteral("cxButtonEmail"))->click();
        EXPECT_TRUE(m.contains(QStringLiteral("Das Senden per E-Mail ist auf diesem System noch nicht eingerichtet."))) << m.texts().join(u'|').toStdString();
        EXPECT_EQ(dateien().size(), 2);
        EXPECT_EQ(text(s, "cxLabelStatusEMail"), QStringLiteral("Status: Noch keine EMail versendet"));
    });
    for (const QString& f : dateien())
        QFile::remove(ablage.filePath(f));

    QList<report::AbrechnungsVersand> auftraege;
    QList<int> vorhanden;
    HookErsatz mit(senden, [&](const report::AbrechnungsVersand& v, int& gesendet) {
        auftraege << v;
        int n = 0;
        for (const QString& f : v.anhaenge)
            n += QFileInfo::exists(f) ? 1 : 0;
        vorhanden << n;
        gesendet = v.empfaenger.size();
        return true;
    });
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        control<QPushButton>(s, QStringLiteral("cxButtonEmail"))->click();
        EXPECT_EQ(text(s, "cxLabelStatusEMail"), QStringLiteral("Status: 2 E-Mails gesendet."));
        EXPECT_TRUE(dateien().isEmpty()) << "the sent PDFs are deleted";
        control<QPushButton>(s, QStringLiteral("cxButtonEmail"))->click();
    });
    ASSERT_EQ(auftraege.size(), 2);
    EXPECT_EQ(auftraege[0].channel, 18);
    EXPECT_EQ(auftraege[0].empfaenger,
              (QStringList{QStringLiteral("E.001.00 Meier, Anna <a@b.de>"), QStringLiteral("E.002.00 Weber, Jan <w@x.de>")}));
    EXPECT_EQ(auftraege[0].anhaenge.size(), 2);
    EXPECT_EQ(auftraege[0].titel, QStringLiteral("E-Mail WEG-Abrechnung 2013"));
    EXPECT_EQ(vorhanden, (QList<int>{2, 2})) << "the second click sends newly made PDFs";
}

TEST_F(TAbrEMailFaxDruckenDlgTest, FaxWithoutFaxServerMakesNoPdf)
{
    auto d = abrechnung();
    HookErsatz kein(report::correspondenceHooks().faxAvailable, [] { return false; });
    int gesendet = 0;
    HookErsatz senden(report::correspondenceHooks().sendAbrechnungen, [&](const report::AbrechnungsVersand& v, int& n) {
        gesendet += int(v.empfaenger.size());
        n = int(v.empfaenger.size());
        return true;
    });
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        MessageRecorder m;
        control<QPushButton>(s, QStringLiteral("cxButtonFax"))->click();
        EXPECT_TRUE(m.contains(QStringLiteral("Faxen nicht möglich.")));
    });
    EXPECT_TRUE(dateien().isEmpty());
    EXPECT_EQ(gesendet, 0);
    HookErsatz da(report::correspondenceHooks().faxAvailable, [] { return true; });
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        control<QPushButton>(s, QStringLiteral("cxButtonFax"))->click();
        EXPECT_EQ(text(s, "cxLabelStatusFax"), QStringLiteral("Status: 1 Fax gesendet."));
    });
    EXPECT_EQ(gesendet, 1);
}

TEST_F(TAbrEMailFaxDruckenDlgTest, KindTwoLeavesTheResultsOnTheOwners)
{
    ergebnis(100100, "B.001.00", "Huber, Karl", "", "");
    db().commitRetaining();
    for (int art : {2, 3}) {
        SCOPED_TRACE(art);
        Vars->AbrAuswArt = art;
        auto d = abrechnung(0);
        const int nr = report::ReportStore(dm->reportDatabase).list(QStringLiteral("TEigAbrPr")).front().nr;
        EXPECT_EQ(d->PrintSettlements(3, nr, false, -1), art == 2 ? 6 : 7) << "kind 2 takes its target list from the owners' results";
        Dataset& e = d->ergebnisse();
        e.fetchAll();
        bool nurEigentuemer = true;
        for (int i = 0; i < e.recordCount(); ++i)
            nurEigentuemer = nurEigentuemer && e.value(i, QStringLiteral("KNR")).toInt() > 200000;
        EXPECT_EQ(nurEigentuemer, art == 2);
        EXPECT_EQ(e.recordCount(), art == 2 ? 6 : 7);
    }
}

}
}

namespace domv::test {
namespace {

// The heating-cost settlements (kind 10) come from the heating costs' result and
// layout; here a stand-in serves them.
TEST_F(TAbrEMailFaxDruckenDlgTest, HeatingSettlementsAreFiledWithTheirOwnWordAndPortalNames)
{
    Vars->AbrAuswArt = 10;
    auto d = abrechnung(0);
    QByteArray text;
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == QLatin1String("TEigAbrPr"))
            text = s.text;
    QList<int> gefragt;
    HookErsatz ergebnis(Heizkostenschnittstelle::ergebnis(), [&](int onr, int knr) {
        return QVariantMap{{QStringLiteral("KNRSTR"), TVars::KNRToStr(knr)},
                           {QStringLiteral("NAME"), QStringLiteral("Heiz %1").arg(knr)},
                           {QStringLiteral("IHRABRVON"), QDate(2013, 1, 1)},
                           {QStringLiteral("IHRABRBIS"), QDate(2013, 12, 31)},
                           {QStringLiteral("ONR"), onr}};
    });
    HookErsatz dokument(Heizkostenschnittstelle::dokument(), [&](int, int, int knr) {
        gefragt << knr;
        Abrechnungsdruck::Optionen o;
        o.onr = 1;
        o.art = 3;
        o.knr = knr;
        return report::prepareReport(text, Abrechnungsdruck(db(), o).binder(), {}, {});
    });
    EXPECT_EQ(d->PrintHeatingSettlements(99, 0, true, 10001), 6);
    EXPECT_EQ(gefragt.size(), 6);
    for (const QString& f : dateien())
        EXPECT_TRUE(f.startsWith(QLatin1String("Heizkostenabrechnung_E00"))) << f.toStdString();
    Query q(db(), QStringLiteral("select BETREFF, PORTALKATEGORIE, PORTALDOKUMENT, DOKUMENT, BEWEIG from NACHWEIS where KNR=200100"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Heizkostenabrechnung 2013 E.001.00 Heiz 200100"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Heizkostenabrechnung"));
    EXPECT_EQ(q.value(2).toString(), QFileInfo(q.value(3).toString()).fileName());
    EXPECT_EQ(q.value(4).toInt(), 2);
}

TEST_F(TAbrEMailFaxDruckenDlgTest, HeatingSettlementsWithoutTheHeatingCostsSayTheyAreNotAvailable)
{
    Vars->AbrAuswArt = 10;
    auto d = abrechnung(0);
    HookErsatz ohne(Heizkostenschnittstelle::ergebnis(), {});
    MessageRecorder m;
    EXPECT_EQ(d->PrintHeatingSettlements(99, 0, false, 10001), 0);
    EXPECT_TRUE(m.contains(QStringLiteral("steht in dieser Version noch nicht zur Verfügung"))) << m.texts().join(u'|').toStdString();
    EXPECT_TRUE(dateien().isEmpty());
}

}
}

namespace domv::test {
namespace {

// "Bericht auswählen": the layout chosen in the report chooser serves every later
// step; cancelling the chooser keeps the one before.
TEST_F(TAbrEMailFaxDruckenDlgTest, TheChosenLayoutServesTheSteps)
{
    const int eigene = report::ReportStore(dm->reportDatabase).createCopy(205, QStringLiteral("TEigAbrPr"), QStringLiteral("Meine Abrechnung"));
    IniFile vorgaben(dir.path() + QStringLiteral("/berichte.ini"));
    TQRDPrWasDlg chooser(dm->reportDatabase, vorgaben);
    QRDPrWasDlg = &chooser;
    int antwort = mrYes;
    chooser.modalRunner = [&]() -> int {
        chooser.chooser().locate(eigene);
        return antwort;
    };
    auto d = abrechnung();
    verteilen(*d, [&](TAbrEMailFaxDruckenDlg& s) {
        EXPECT_EQ(s.layoutNr(), 205);
        control<QPushButton>(s, QStringLiteral("cxButtonBerichtWaehlen"))->click();
        EXPECT_EQ(s.layoutNr(), eigene);
        EXPECT_EQ(text(s, "cxLabelBericht"), QStringLiteral("Meine Abrechnung"));
        antwort = mrCancel;
        control<QPushButton>(s, QStringLiteral("cxButtonBerichtWaehlen"))->click();
        EXPECT_EQ(s.layoutNr(), eigene);
        int gezeigt = 0;
        s.vorschau = [&](int nr, const QString& name) {
            gezeigt = nr;
            EXPECT_EQ(name, QStringLiteral("Meine Abrechnung"));
        };
        control<QPushButton>(s, QStringLiteral("cxButtonVorschau"))->click();
        EXPECT_EQ(gezeigt, eigene);
    });
    QRDPrWasDlg = nullptr;
}

}
}
