// Removing a staff member's e-mail account clears its messages from the local mail store.
#include "core/MailKennwort.h"
#include "core/MailStore.h"
#include "core/SmtpVersand.h"
#include "core/TVars.h"
#include "core/testing/SmtpTestServer.h"
#include "masterdata/EMailKonten.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "masterdata/ui/TMitarbeiterEdDlg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace domv {
namespace {

using test::control;

class EMailKonto : public test::Stammdaten {
protected:
    QString root;

    void SetUp() override
    {
        Stammdaten::SetUp();
        root = userDir.path() + QStringLiteral("/EMail/1/");
    }
    // One folder of the store with its messages: id, sender, recipients; with a file unless noted.
    void ordner(const QString& rel, const QList<std::tuple<QString, QString, QString, bool>>& nachrichten)
    {
        QDir().mkpath(root + rel);
        MailStore::Index index;
        for (const auto& [id, von, an, datei] : nachrichten) {
            const int z = index.anfuegen();
            index.setzen(z, QStringLiteral("MSG_ID"), id);
            index.setzen(z, QStringLiteral("VON"), von);
            index.setzen(z, QStringLiteral("AN"), an);
            if (datei)
                QFile(root + rel + u'/' + id + QStringLiteral(".msg")).open(QIODevice::WriteOnly);
        }
        ASSERT_TRUE(index.speichern(root + rel + QStringLiteral("/email_index.dbi")));
    }
    QStringList ids(const QString& rel)
    {
        MailStore::Index index;
        index.laden(root + rel + QStringLiteral("/email_index.dbi"));
        QStringList out;
        for (int i = 0; i < index.anzahl(); ++i)
            out << index.wert(i, QStringLiteral("MSG_ID"));
        return out;
    }
    // Staff member 1 in edit mode, as the list hands it to the editor.
    bool ersterMitarbeiterInBearbeitung()
    {
        Dataset& ds = mitarbeiterDm->MitarbeiterIBDataSet;
        ds.open();
        if (!ds.locate(QStringLiteral("ID"), 1))
            return false;
        ds.edit();
        return true;
    }
    bool datei(const QString& rel, const QString& id) { return QFileInfo::exists(root + rel + u'/' + id + QStringLiteral(".msg")); }
};

TEST_F(EMailKonto, RemovingAnAccountDeletesOnlyItsMessagesAndTheirFetchedIds)
{
    const QString konto = QStringLiteral("konto@verwaltung.de");
    ordner(QStringLiteral("Posteingang"),
           {{"m1", "Max <Konto@Verwaltung.de>", "ich@x.de", true},
            {"m2", "andere@x.de", konto, true},
            {"m3", "x@y.de", "a@b.de, konto@verwaltung.de", true},            // a list without brackets never matches
            {"m4", "<fremd@x.de>, <konto@verwaltung.de>", "ich@x.de", true}}); // only the first address counts
    ordner(QStringLiteral("Posteingang/Mieter"), {{"m5", konto, "ich@x.de", true}});
    ordner(QStringLiteral("Gesendet"), {{"m6", "ich@x.de", "Konto <KONTO@verwaltung.de>", false}});
    ASSERT_TRUE(MailStore::gesIndexSpeichern(root + QStringLiteral("Posteingang/email_gesindex.dbi"),
                                             {"m1", "m2", "m3", "M5", "m4", "alt"}));
    db().execute(QStringLiteral("update MITARBEITER set EMAILPFAD=:P where ID=1"), {{QStringLiteral("P"), root}});
    db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, NAME) values (3, 1, :E, 'Büro')"),
                 {{QStringLiteral("E"), konto}});
    db().commitRetaining();

    ASSERT_TRUE(ersterMitarbeiterInBearbeitung());
    TMitarbeiterEdDlg ed(*mitarbeiterDm);
    ed.show();
    control<QTabWidget>(ed, QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
    screenshot(ed, QStringLiteral("mitarbeiter_konten"));
    answer({mrYes});
    control<QPushButton>(ed, QStringLiteral("cxButtonEMailKontoEntfernen"))->click();
    EXPECT_TRUE(said(QStringLiteral("Möchten Sie das E-Mails Konto wirklich entfernen?")));
    db().rollbackRetaining(); // the removal was committed
    EXPECT_EQ(count(QStringLiteral("select count(*) from EMAIL_KONTEN where ID=3")), 0);

    EXPECT_EQ(ids(QStringLiteral("Posteingang")), (QStringList{"m3", "m4"}));
    EXPECT_EQ(ids(QStringLiteral("Posteingang/Mieter")), QStringList{});
    EXPECT_EQ(ids(QStringLiteral("Gesendet")), QStringList{});
    for (const char* weg : {"m1", "m2"})
        EXPECT_FALSE(datei(QStringLiteral("Posteingang"), QString::fromLatin1(weg))) << weg;
    EXPECT_FALSE(datei(QStringLiteral("Posteingang/Mieter"), QStringLiteral("m5")));
    EXPECT_TRUE(datei(QStringLiteral("Posteingang"), QStringLiteral("m3")));
    EXPECT_TRUE(datei(QStringLiteral("Posteingang"), QStringLiteral("m4")));
    EXPECT_EQ(MailStore::gesIndexLaden(root + QStringLiteral("Posteingang/email_gesindex.dbi")), (QStringList{"m3", "m4", "alt"}));
    ed.reject();
}

TEST_F(EMailKonto, AStoreWithoutFetchedIdsGetsNoListAndNoAccountEditorSaysSo)
{
    ordner(QStringLiteral("Posteingang"), {{"m1", "a@x.de", "b@x.de", true}});
    EXPECT_EQ(EMailKonten::kontoMailsLoeschen(root, QStringLiteral("a@x.de")), 1);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Posteingang/email_gesindex.dbi")));

    // Until the CRM installs its account editor, a new account is not available and leaves no row.
    ASSERT_TRUE(ersterMitarbeiterInBearbeitung());
    TMitarbeiterEdDlg ed(*mitarbeiterDm);
    ed.show();
    control<QPushButton>(ed, QStringLiteral("cxButtonEMailKontoNeu"))->click();
    EXPECT_TRUE(said(QStringLiteral("steht in dieser Version noch nicht zur Verfügung")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from EMAIL_KONTEN")), 0);
    ed.reject();
}


TEST_F(EMailKonto, TestMailButtonDeliversAndShowsTheErrorsWhenTheServerIsDown)
{
    test::SmtpTestServer server;
    ASSERT_TRUE(server.starten({test::SmtpTestServer::Modus::StartTls, true, {}})) << server.fehler().toStdString();
    SmtpVersand::setZertifikatsdatei(server.zertifikat());
    db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, SMTP, SMTP_PORT, USERNAME, PASS, USETLS) "
                                "values (5, 1, 'mm@example.org', '127.0.0.1', :PORT, 'benutzer', :P, 3)"),
                 {{QStringLiteral("PORT"), server.port()}, {QStringLiteral("P"), MailKennwort::schuetzen(QStringLiteral("geheim"))}});
    db().commitRetaining();
    Vars->SmtpHost = QStringLiteral("eigener.example.org");
    ASSERT_TRUE(ersterMitarbeiterInBearbeitung());
    TMitarbeiterEdDlg ed(*mitarbeiterDm);
    ed.show();
    control<QTabWidget>(ed, QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
    auto* knopf = control<QPushButton>(ed, QStringLiteral("TestMailBtn"));
    ASSERT_TRUE(knopf);
    screenshot(ed, QStringLiteral("mitarbeiter_testmail"));
    knopf->click();
    EXPECT_TRUE(said(EMailKonten::kTestErfolg)) << texts().join(u'|').toStdString();
    ASSERT_EQ(server.nachrichten().size(), 1);
    const QJsonObject m = server.lesen(server.nachrichten()[0]);
    EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), EMailKonten::kTestBetreff);
    EXPECT_EQ(m.value(QStringLiteral("to")).toString(), QStringLiteral("mm@example.org"));
    // The logged-in user's own settings stay.
    EXPECT_EQ(Vars->SmtpHost, QStringLiteral("eigener.example.org"));

    server.anhalten();
    messages->messages.clear();
    knopf->click();
    EXPECT_TRUE(said(EMailKonten::kTestFehler)) << texts().join(u'|').toStdString();
    EXPECT_TRUE(said(QStringLiteral("mm@example.org: Keine Verbindung zum SMTP-Server.")));
    EXPECT_FALSE(said(QStringLiteral("geheim")));
    ed.reject();
    SmtpVersand::setZertifikatsdatei({});
}

}
}
