// The recipients dialog, the e-mail and fax dialogs and the sends through them,
// as a user works with them; sends go to a local mail server.
#include "correspondence/EMailVorlagen.h"
#include "correspondence/TxDokument.h"
#include "correspondence/tests/SerienbriefFixture.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TFaxDatenDlg.h"
#include "correspondence/ui/TX.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/SmtpVersand.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/testing/SmtpTestServer.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TPreviewForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTimer>

namespace domv::test {
namespace {

void bildSpeichern(QWidget& w, const char* name)
{
    w.grab().save(QDir(outputDir()).filePath(QStringLiteral("correspondence_%1.png").arg(QLatin1String(name))));
}

class Empfaengerdialog : public Serienbrief {
protected:
    SmtpTestServer server;
    QTemporaryDir ablage;

    void SetUp() override
    {
        Serienbrief::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 0);
        haus(2, 0);
        for (int e = 1; e <= 3; ++e)
            einheit(1, e);
        einheit(2, 1);
        mieter(1, 100100, "Müller", "BBRIEFAN='Sehr geehrte Frau Müller', BEMAIL='mueller@example.org', EMAIL_JA='J', BFAX='0221 11', FAX_JA='J'");
        mieter(1, 100200, "Schmidt", "BBRIEFAN='Sehr geehrter Herr Schmidt', BEMAIL='schmidt@example.org', EMAIL_JA='J', BFAX='0221 22', FAX_JA='J'");
        mieter(1, 100300, "Wagner", "BBRIEFAN='Hallo Familie Wagner', BEMAIL='wagner@example.org', EMAIL_JA='J', BFAX='0221 33', FAX_JA='J'");
        mieter(2, 100100, "Ohne", "EMAIL_JA='N'");
        sql("delete from ARCHIV_TREE");
        for (auto [nr, bez] : {std::pair{10000, "Mieter"}, std::pair{10001, "Post"}, std::pair{10002, "Zahlungen"}})
            sql("insert into ARCHIV_TREE (NR, BEZ) values (:N, :B)", {{"N", nr}, {"B", QString::fromUtf8(bez)}});
        db().commitRetaining();
        Vars->VerwName = QStringLiteral("Hausverwaltung Berger");
        Vars->VerwFirma = QStringLiteral("GmbH");
        Vars->VerwMail = QStringLiteral("verwaltung@example.org");
        Vars->FaxServer = QStringLiteral("fax.example.de");
        Vars->EMailMoeglich = true;
        Vars->FaxMoeglich = true;
        Vars->AktONR = 1;
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = true;
        Land = 1;
    }
    void TearDown() override
    {
        report::correspondenceHooks() = report::CorrespondenceHooks();
        Serienbrief::TearDown();
    }
    void mieter(int onr, int knr, const QString& name, const QString& mehr)
    {
        bewohner(onr, knr, QStringLiteral("BNAME='%1', ").arg(name) + mehr);
        sql("update KONTEN set KBEZ=:N where ONR=:O and KNR=:K", {{"N", name}, {"O", onr}, {"K", knr}});
    }
    bool mailserver(const QStringList& ablehnen = {})
    {
        return klartextServerStarten(server, ablehnen);
    }
    QString datei(const QString& name)
    {
        const QString pfad = ablage.filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4\n%%EOF\n");
        return pfad;
    }
    int nachweise() { return db().scalar("select count(*) from NACHWEIS").toInt(); }
    // A dialog whose merge form is the fixture's (the dialog takes the global one).
    std::unique_ptr<TAnWenDlg> dialog(int art, int ausgabe)
    {
        SerienBrForm = form.get();
        auto d = std::make_unique<TAnWenDlg>(*dm);
        d->kontext().empfaengerArt = art;
        d->kontext().ausgabeArt = ausgabe;
        return d;
    }
    void TearDownForm() { SerienBrForm = nullptr; }
};

TEST_F(Empfaengerdialog, OkWithoutRecipientsSaysWhyAndStaysOpen)
{
    struct Fall {
        int ausgabe;
        int meldungen;
    };
    for (const Fall f : {Fall{18, 2}, Fall{44, 2}, Fall{3, 1}}) {
        auto d = dialog(1, f.ausgabe);
        d->kontext().hausNr = 2; // its only tenant has no consent
        d->kontext().einzelEmpfaenger = true;
        d->kontext().bewKnr = 999999;
        d->PrepareLists();
        if (f.ausgabe == 3)
            d->BExcAllBtnClick();
        messages->messages.clear();
        d->OKBtnClick();
        ASSERT_EQ(int(messages->messages.size()), f.meldungen) << f.ausgabe;
        EXPECT_EQ(messages->messages[0].text, "Funktion nicht möglich. Es sind keine Empfänger in der rechten Auswahlliste vorhanden.");
        if (f.ausgabe == 18)
            EXPECT_EQ(messages->messages[1].text,
                      "Prüfen Sie bitte die Stammdaten der Empfänger, ob eine gültige E-Mail Adresse eingegeben ist.");
        EXPECT_NE(d->result(), QDialog::Accepted);
    }
    SerienBrForm = nullptr;
}

TEST_F(Empfaengerdialog, ADunningRunOverAllHousesChoosesEveryDunnedAccount)
{
    mahntabelle({{1, 100200, 80.0, 2, "x"}, {2, 100100, 40.0, 1, "y"}});
    auto d = dialog(1, 3);
    d->kontext().hausNr = 1;
    d->kontext().mahnAlleHaeuser = true;
    d->kontext().mahnstufe = 2;
    d->PrepareLists();
    d->show();
    EXPECT_EQ(control<QComboBox>(*d, "HausCBox")->currentText(), "<alle>");
    EXPECT_EQ(d->kontext().hausNr, -1);
    EXPECT_EQ(d->ausgewaehlt(), (QStringList{"H001 B.002.00 Schmidt", "H002 B.001.00 Ohne"}));
    EXPECT_TRUE(d->verfuegbar().isEmpty());
    EXPECT_TRUE(control<QComboBox>(*d, "StatusCBox")->isHidden());
    EXPECT_FALSE(control<QComboBox>(*d, "HausCBox")->isEnabled());
    EXPECT_FALSE(control<QWidget>(*d, "PanelMahnung")->isHidden());
    EXPECT_EQ(control<QLabel>(*d, "LabelMahnstufe")->text(), "Mahnstufe 2");
    EXPECT_EQ(control<QPushButton>(*d, "OKBtn")->text(), "&Drucken");
    bildSpeichern(*d, "TAnWenDlg");
    // OK builds one merge row per chosen entry and keeps the level for the fees.
    d->OKBtnClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(form->rowCount(), 2);
    EXPECT_EQ(zelle(3, 1), "Ohne");
    EXPECT_EQ(d->StandardMahnstufe, 1);
    d.reset();
    SerienBrForm = nullptr;
}

TEST_F(Empfaengerdialog, MovingAndSearchingMoveEntriesBetweenTheLists)
{
    auto d = dialog(1, 3);
    d->kontext().hausNr = 1;
    d->PrepareLists();
    ASSERT_EQ(d->ausgewaehlt().size(), 3);
    d->BExcAllBtnClick();
    EXPECT_EQ(d->verfuegbar(), (QStringList{"H001 B.001.00 Müller", "H001 B.002.00 Schmidt", "H001 B.003.00 Wagner"}));
    auto* src = control<QListWidget>(*d, "BSrcList");
    src->item(0)->setSelected(true);
    src->item(2)->setSelected(true);
    d->BIncludeBtnClick();
    // The selected ones from the last to the first; the former first position selected.
    EXPECT_EQ(d->ausgewaehlt(), (QStringList{"H001 B.003.00 Wagner", "H001 B.001.00 Müller"}));
    EXPECT_EQ(src->currentRow(), 0);
    EXPECT_FALSE(control<QPushButton>(*d, "BExcludeBtn")->isEnabled() == false);
    // Owners of a rental house: the list says so.
    control<QComboBox>(*d, "EmpfCBox")->setCurrentIndex(1);
    EXPECT_EQ(control<QLabel>(*d, "SrcLabel")->text(), "Eigentümer:  (Miethaus, bitte Empfänger: Bewohner einstellen)");
    control<QComboBox>(*d, "EmpfCBox")->setCurrentIndex(0);
    EXPECT_EQ(control<QLabel>(*d, "SrcLabel")->text(), "Bewohner:");
    d->BExcAllBtnClick();
    src->item(0)->setSelected(true);
    src->item(2)->setSelected(true);
    d->BIncludeBtnClick();
    d->ApplySearch("schMIDT");
    EXPECT_TRUE(d->verfuegbar().isEmpty());
    EXPECT_EQ(d->ausgewaehlt().last(), "H001 B.002.00 Schmidt");
    EXPECT_FALSE(control<QPushButton>(*d, "BIncludeBtn")->isEnabled());
    d.reset();
    SerienBrForm = nullptr;
}

TEST_F(Empfaengerdialog, AListWindowsPeopleArePreselectedAndNothingElseIsLoaded)
{
    // As a person list hands them over: the dialog shows them chosen and loads nothing.
    for (const QStringList& eintraege : {QStringList{"H001 B.003.00 Wagner", "H001 B.001.00 Müller"}, QStringList{}}) {
        SCOPED_TRACE(eintraege.join(u'|').toStdString());
        auto d = dialog(1, 3);
        d->kontext() = Briefkontext::ausFeldern(
            {{"ONR", -1}, {"EmpfaengerArt", 1}, {"BewKNR", 100100}, {"ListenVorgegeben", eintraege}});
        d->PrepareLists();
        EXPECT_TRUE(d->ListenVorgegeben);
        EXPECT_EQ(d->ausgewaehlt(), eintraege);
        EXPECT_TRUE(d->verfuegbar().isEmpty());
        if (!eintraege.isEmpty())
            bildSpeichern(*d, "Empfaenger_Listenvorgabe");
        d.reset();
        SerienBrForm = nullptr;
    }
}

// ---- The e-mail dialog ----

TEST_F(Empfaengerdialog, TheEMailDialogOpensTheKindsLastTemplateAndStoresTemplatesByName)
{
    auto vorlage = [this](int nr, const QString& name, const QString& betreff, int art, const QString& text) {
        TxDokument doc;
        QTextCursor(doc.haupttext()).insertText(text);
        EMailVorlagen::speichern(db(), art, name, betreff, doc);
        sql("update EMAILVORLAGEN set NR=:NR where NAME=:N", {{"NR", nr}, {"N", name}});
    };
    vorlage(1, "Mieterbrief", "An die Mieter", 0, "Liebe Mieter");
    vorlage(2, "Eignerbrief", "An die Eigentümer", 1, "Liebe Eigentümer");
    sql("alter sequence EMAILVORLAGEN_NR_GEN restart with 9");
    db().commitRetaining();
    EMailVorlagen::setZuletzt(0, 1);
    EMailVorlagen::setZuletzt(1, 2);
    {
        TEMailDatenDlg d(db());
        d.setEmpfaengerArt(5); // owner persons use the owners' templates
        d.Anhaenge = {datei("brief.pdf")};
        d.show();
        EXPECT_EQ(d.betreff(), "An die Eigentümer");
        EXPECT_EQ(d.tx().Text(), "Liebe Eigentümer");
        ASSERT_EQ(d.vorlagen().size(), 1);
        EXPECT_EQ(d.gewaehlteVorlage(), 0);
        // Saving under the existing name overwrites it.
        d.setBetreff("Neuer Betreff");
        d.nameFragen = [](QString& name) { return name == "Eignerbrief"; };
        d.vorlageSpeichern();
        EXPECT_EQ(db().scalar("select count(*) from EMAILVORLAGEN").toInt(), 2);
        EXPECT_EQ(db().scalar("select BETREFF from EMAILVORLAGEN where NR=2").toString(), "Neuer Betreff");
        // A new name gets the next number and becomes the kind's last template.
        d.nameFragen = [](QString& name) {
            name = "Zweiter";
            return true;
        };
        d.vorlageSpeichern();
        EXPECT_EQ(db().scalar("select ART from EMAILVORLAGEN where NR=10").toInt(), 1);
        EXPECT_EQ(EMailVorlagen::zuletzt(1), 10);
        EXPECT_EQ(d.vorlagen().size(), 2);
        // A cancelled name prompt: the next dialog opens without template.
        d.nameFragen = [](QString&) { return false; };
        d.vorlageSpeichern();
        EXPECT_EQ(EMailVorlagen::zuletzt(1), 0);
        EXPECT_EQ(EMailVorlagen::zuletzt(0), 1);
        EXPECT_EQ(db().scalar("select count(*) from EMAILVORLAGEN").toInt(), 3);
    }
    TEMailDatenDlg d(db());
    d.setEmpfaengerArt(2);
    d.show();
    EXPECT_EQ(d.betreff(), "");
    EXPECT_EQ(d.tx().Text(), "");
}

TEST_F(Empfaengerdialog, TheEMailDialogGuardsItsAttachmentsPlaceholdersAndAddresses)
{
    TEMailDatenDlg d(db());
    d.setEmpfaengerArt(1);
    d.Anhaenge = {datei("brief.pdf")};
    d.show();
    d.anhangHinzufuegen(datei("anlage.pdf"));
    d.anhangHinzufuegen(ablage.filePath("anlage.pdf"));
    EXPECT_TRUE(messages->contains("anlage.pdf wurde bereits angefügt."));
    // The first attachment stays, whoever added it.
    auto* anhang = control<QComboBox>(d, "cxComboBoxAnhang");
    anhang->setCurrentIndex(0);
    d.anhangEntfernen();
    EXPECT_TRUE(messages->contains("Der automatisch generierte Anhang (z.B. Brief oder Abrechnung kann nicht gelöscht werden."));
    anhang->setCurrentIndex(1);
    d.anhangEntfernen();
    EXPECT_EQ(d.Anhaenge.size(), 1);

    // A selection holding a placeholder is not deleted.
    d.tx().tippen("Guten Tag ");
    d.PlatzhalterEinfuegen(TEMailDatenDlg::Platzhalter::Briefanrede);
    d.tx().tippen("und so weiter");
    const QList<TxDokument::Feld> felder = d.tx().Fields();
    ASSERT_EQ(felder.size(), 1);
    EXPECT_EQ(felder[0].daten, 6);
    EXPECT_EQ(felder[0].text, "«Briefanrede»");
    d.allesMarkieren();
    messages->messages.clear();
    d.loeschenClick();
    EXPECT_TRUE(messages->contains("Ein Platzhalter befindet sich innerhalb des markierten Texts."));
    EXPECT_EQ(d.tx().Fields().size(), 1);
    EXPECT_TRUE(d.tx().Text().startsWith("Guten Tag "));
    d.setBetreff("Ihre Abrechnung");
    bildSpeichern(d, "TEMailDatenDlg");

    // Addresses: the one in angle brackets, or the entry whole; none refuses the send.
    d.setEmpfaenger({"Müller <m@x.de>", "s@x.de"});
    d.SendenClick();
    EXPECT_EQ(d.EmailAdressen, (QStringList{"m@x.de", "s@x.de"}));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.setResult(0);
    d.EmailAdressen.clear();
    messages->messages.clear();
    d.setEmpfaenger({"Müller <m@x.de>", "H001 B.002.00 Schmidt <>"});
    d.SendenClick();
    EXPECT_TRUE(messages->contains("\"H001 B.002.00 Schmidt <>\" hat keine gültige E-Mail Adresse"));
    EXPECT_TRUE(d.EmailAdressen.isEmpty());
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// "In Archiv" comes back with the folder chosen last, also when a folder was
// added before it meanwhile; in both compose dialogs.
TEST_F(Empfaengerdialog, TheArchiveFolderChosenLastComesBackAsChosen)
{
    for (const bool fax : {false, true}) {
        SCOPED_TRACE(fax);
        const auto dialog = [&]() -> std::unique_ptr<TVersandDlg> {
            if (fax)
                return std::make_unique<TFaxDatenDlg>(db());
            return std::make_unique<TEMailDatenDlg>(db());
        };
        {
            auto d = dialog();
            auto* ordner = control<QComboBox>(*d, "cxComboBoxArchiv");
            ordner->setCurrentIndex(ordner->findText("Zahlungen"));
        }
        sql(QStringLiteral("insert into ARCHIV_TREE (NR, BEZ) values (%1, 'Archiv alt')").arg(fax ? 10004 : 10003));
        db().commitRetaining();
        auto d = dialog();
        EXPECT_EQ(control<QComboBox>(*d, "cxComboBoxArchiv")->currentText(), "Zahlungen");
    }
    // The settings of the user's file stay as the other tests expect them.
    IniFile ini(TVarsRoutines::DomvIniFileName());
    ini.writeInteger("Voreinstellungen", "EMAILSEND_ARCHIV_NR", -1);
    ini.writeInteger("Voreintellungen", "FAXARCHIV_NR", -1);
}

TEST_F(Empfaengerdialog, TheFaxDialogBuildsTheAddressesAndRefusesAnEntryWithoutNumber)
{
    IniFile(TVarsRoutines::DomvIniFileName()).writeInteger("Voreintellungen", "FAXARCHIV", 7);
    TFaxDatenDlg d(db());
    EXPECT_EQ(control<QComboBox>(d, "cxComboBoxArchiv")->currentIndex(), 0); // beyond the folders: ignored
    d.Anhaenge = {datei("dokument.pdf")};
    d.setNachweisSichtbar(true);
    d.setEmpfaenger({"H001 B.001.00 Müller <Fax: 0221/123-45>", "H001 B.002.00 Schmidt <Fax: 0049 221 12345>"});
    d.show();
    EXPECT_EQ(control<QComboBox>(d, "cxComboBoxAbsender")->currentText(),
              "Hausverwaltung Berger GmbH (über <verwaltung@example.org> an Fax-Server @fax.example.de)");
    d.anhangEntfernen();
    EXPECT_TRUE(messages->contains("Es muss mindestens ein Anhang vorhanden sein. Anhang kann nicht entfernt werden."));
    control<QCheckBox>(d, "CheckBoxNachweis")->setChecked(true);
    d.SendenClick();
    EXPECT_TRUE(messages->contains("Sie haben \"Nachweis automatisch erzeugen\" angeklickt. Bitte einen Ordner auswählen."));
    control<QComboBox>(d, "cxComboBoxArchiv")->setCurrentIndex(2);
    bildSpeichern(d, "TFaxDatenDlg");
    d.SendenClick();
    EXPECT_EQ(d.FaxAdressen, (QStringList{"004922112345@fax.example.de", "004922112345@fax.example.de"}));
    EXPECT_EQ(d.AbsenderAdresse, "verwaltung@example.org");
    EXPECT_EQ(d.ArchivOrdner, 10002); // "Zahlungen" after "Post", sorted by name
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // An entry without a usable number is named before anything goes out.
    d.setResult(0);
    messages->messages.clear();
    d.setEmpfaenger({"H001 B.001.00 Müller <Fax: 0221 1>", "H001 B.003.00 Wagner <Fax: >"});
    d.SendenClick();
    EXPECT_TRUE(messages->contains("\"H001 B.003.00 Wagner <Fax: >\" hat keine gültige Fax-Nr."));
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// ---- The send loops ----

TEST_F(Empfaengerdialog, SendingADocumentKeepsOrRemovesTheFileAsTheCallerSays)
{
    ASSERT_TRUE(mailserver()) << server.fehler().toStdString();
    for (bool behalten : {true, false}) {
        const QString pdf = datei("liste.pdf");
        auto d = dialog(1, 18);
        d->zeigen = [](QDialog& w) {
            if (auto* mail = qobject_cast<TEMailDatenDlg*>(&w)) {
                mail->setBetreff("Liste");
                mail->SendenClick();
                return mail->result();
            }
            static_cast<TAnWenDlg&>(w).OKBtnClick();
            return w.result();
        };
        EXPECT_TRUE(d->SendToRecipients(1, -1, -1, -1, -1, -1, pdf, behalten));
        EXPECT_EQ(QFile::exists(pdf), behalten);
        d.reset();
        SerienBrForm = nullptr;
    }
    EXPECT_EQ(server.nachrichten().size(), 6);
}

TEST_F(Empfaengerdialog, AFaxRunOfThreeStopsAtTheRefusedSecond)
{
    ASSERT_TRUE(mailserver({"004922122@fax.example.de"})) << server.fehler().toStdString();
    const QString pdf = datei("dokument.pdf");
    auto d = dialog(1, 44);
    const int vorher = nachweise();
    d->zeigen = [](QDialog& w) {
        if (auto* fax = qobject_cast<TFaxDatenDlg*>(&w)) {
            control<QCheckBox>(*fax, "CheckBoxNachweis")->setChecked(true);
            control<QComboBox>(*fax, "cxComboBoxArchiv")->setCurrentIndex(1);
            fax->SendenClick();
            return fax->result();
        }
        static_cast<TAnWenDlg&>(w).OKBtnClick();
        return w.result();
    };
    d->faxDlg().setNachweisSichtbar(true);
    EXPECT_FALSE(d->SendToRecipients(1, -1, -1, -1, -1, -1, pdf, true));
    ASSERT_EQ(server.nachrichten().size(), 1);
    EXPECT_EQ(server.umschlag(server.nachrichten()[0]).value("to").toArray().at(0).toString(), "004922111@fax.example.de");
    EXPECT_EQ(nachweise(), vorher + 1);
    EXPECT_EQ(db().scalar("select KNR from NACHWEIS where ARCHIV_TREE_NR=10001").toInt(), 100100);
    ASSERT_EQ(messages->messages.size(), 1u);
    EXPECT_TRUE(messages->messages[0].text.startsWith("004922122@fax.example.de"));
    EXPECT_TRUE(messages->messages[0].text.contains("von Ihrem E-Mail Server verweigert."));
    d.reset();
    SerienBrForm = nullptr;
}

// The settlements' send as their distribution window hands it over: one file per
// recipient, the evidence panel hidden (the window files its own evidence).
TEST_F(Empfaengerdialog, ASettlementEMailRunSendsEachRecipientItsOwnFile)
{
    ASSERT_TRUE(mailserver()) << server.fehler().toStdString();
    const QStringList dateien = {datei("Abrechnung Müller.pdf"), datei("Abrechnung Wagner.pdf")};
    const int vorher = nachweise();
    report::AbrechnungsVersand v;
    v.channel = 18;
    v.onr = 1;
    v.empfaenger = QStringList{"B.001.00 Müller <mueller@example.org>", "B.003.00 Wagner <wagner@example.org>"};
    v.anhaenge = dateien;
    v.titel = "E-Mail Betriebskostenabrechnung";
    // The compose dialog as the user fills it: subject and both placeholders.
    QTimer::singleShot(0, [] {
        auto* mail = qobject_cast<TEMailDatenDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(mail);
        EXPECT_EQ(mail->windowTitle(), "E-Mail Betriebskostenabrechnung");
        EXPECT_TRUE(control<QWidget>(*mail, "PanelNachweisErzeugen")->isHidden());
        // without a template the mail starts with the settlement's subject and a covering text
        EXPECT_EQ(mail->betreff(), "Betriebskostenabrechnung");
        mail->setBetreff("Ihre Abrechnung");
        mail->PlatzhalterEinfuegen(TEMailDatenDlg::Platzhalter::Briefanrede);
        mail->tx().tippen(",\n");
        mail->PlatzhalterEinfuegen(TEMailDatenDlg::Platzhalter::Name);
        control<QPushButton>(*mail, "dxOKBtn")->click();
    });
    int gesendet = -1;
    EXPECT_TRUE(sendAbrechnungenOeffnen(nullptr, v, gesendet));
    EXPECT_EQ(gesendet, 2);
    ASSERT_EQ(server.nachrichten().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject m = server.lesen(server.nachrichten()[i]);
        EXPECT_EQ(m.value("anhaenge").toArray().size(), 1);
        EXPECT_EQ(m.value("anhaenge").toArray().at(0).toObject().value("name").toString(), QFileInfo(dateien[i]).fileName());
        EXPECT_EQ(m.value("subject").toString(), "Ihre Abrechnung");
    }
    const QJsonObject erste = server.lesen(server.nachrichten()[0]);
    // The comma typed after the placeholder follows it directly.
    EXPECT_TRUE(erste.value("body").toString().contains("Sehr geehrte Frau Müller,\n")) << erste.value("body").toString().toStdString();
    EXPECT_TRUE(erste.value("body").toString().contains("anbei erhalten Sie Ihre Betriebskostenabrechnung als PDF-Datei."))
        << erste.value("body").toString().toStdString();
    EXPECT_EQ(server.umschlag(server.nachrichten()[1]).value("to").toArray().at(0).toString(), "wagner@example.org");
    EXPECT_EQ(nachweise(), vorher) << "no record of its own beside the window's evidence step";
}

// From the preview of a report as a user sends it: "E-Mail", two tenants moved
// with ">", a subject with placeholders, "&Senden".
TEST_F(Empfaengerdialog, ThePreviewsEMailSendsToTheTwoTenantsMoved)
{
    ASSERT_TRUE(mailserver()) << server.fehler().toStdString();
    registerCorrespondence(nullptr);
    SerienbrFortschritt::setFabrik([this] { return std::make_unique<ProtokollFortschritt>(fortschritt); });
    NachweisPfad = ablage.path();
    auto doc = std::make_shared<report::ReportDocument>();
    doc->pages.emplace_back();
    auto* p = new TPreviewForm(doc);
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->layoutName = QStringLiteral("Mieterliste (Stil 1)");
    p->show();
    const int vorher = nachweise();
    int schritt = 0;
    QTimer fahrer;
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<TAnWenDlg*>(w); d && schritt == 0) {
            schritt = 1;
            EXPECT_EQ(control<QPushButton>(*d, "OKBtn")->text(), "&Mailen");
            EXPECT_EQ(d->ausgewaehlt().size(), 3);
            control<QPushButton>(*d, "BExcAllBtn")->click();
            auto* src = control<QListWidget>(*d, "BSrcList");
            src->clearSelection();
            src->item(0)->setSelected(true);
            src->item(1)->setSelected(true);
            control<QPushButton>(*d, "BIncludeBtn")->click();
            control<QPushButton>(*d, "OKBtn")->click();
        } else if (auto* m = qobject_cast<TEMailDatenDlg*>(w); m && schritt == 1) {
            schritt = 2;
            EXPECT_EQ(m->empfaenger().size(), 2);
            m->setBetreff("Die Mieterliste");
            m->tx().tippen("Guten Tag ");
            m->PlatzhalterEinfuegen(TEMailDatenDlg::Platzhalter::Briefanrede);
            m->tx().tippen(" "); // a placeholder brings no blank of its own
            m->PlatzhalterEinfuegen(TEMailDatenDlg::Platzhalter::Name);
            control<QCheckBox>(*m, "CheckBoxNachweis")->setChecked(true);
            control<QComboBox>(*m, "cxComboBoxArchiv")->setCurrentIndex(1);
            control<QPushButton>(*m, "dxOKBtn")->click();
        }
    });
    fahrer.start(20);
    p->findChild<QAction*>(QStringLiteral("dxBarLargeButtonEMail"))->trigger();
    fahrer.stop();
    EXPECT_EQ(schritt, 2);
    ASSERT_EQ(server.nachrichten().size(), 2);
    QStringList an, texte;
    for (const QString& eml : server.nachrichten()) {
        an << server.umschlag(eml).value("to").toArray().at(0).toString();
        const QJsonObject m = server.lesen(eml);
        texte << m.value("body").toString().trimmed();
        EXPECT_EQ(m.value("subject").toString(), "Die Mieterliste");
        EXPECT_EQ(m.value("anhaenge").toArray().at(0).toObject().value("name").toString(), "Mieterliste.pdf");
    }
    // ">" takes the selected from the last to the first.
    EXPECT_EQ(an, (QStringList{"schmidt@example.org", "mueller@example.org"}));
    EXPECT_EQ(texte, (QStringList{"Guten Tag Sehr geehrter Herr Schmidt Schmidt", "Guten Tag Sehr geehrte Frau Müller Müller"}));
    EXPECT_EQ(nachweise(), vorher + 2);
    EXPECT_EQ(db().scalar("select count(*) from NACHWEIS where OBJEKT=1 and KNR in (100100, 100200) and ARCHIV_TREE_NR=10001").toInt(), 2);
    // With evidence records the PDF stays: they name it.
    EXPECT_TRUE(QFile::exists(QDir(ablage.path()).filePath("Mieterliste.pdf")));
    p->close();
    NachweisPfad.clear();
    SerienBrForm = nullptr;
}


TEST_F(Empfaengerdialog, TheEMailEditorWritesArial10CutAndCopyNeedASelectionAndTheRecipientsKeepTheStoredHeight)
{
    struct Fall {
        int gespeichert; // EMAILSEND_SPLITTER, -1 none
        int fensterHoehe;
        int erwartet; // height of the recipients' box, -1 not the stored one
    };
    const Fall faelle[] = {{-1, 700, 200}, {150, 700, 150}, {650, 700, -1}};
    for (const Fall& f : faelle) {
        IniFile ini(TVarsRoutines::DomvIniFileName());
        if (f.gespeichert < 0)
            ini.deleteKey("Voreinstellungen", "EMAILSEND_SPLITTER");
        else
            ini.writeInteger("Voreinstellungen", "EMAILSEND_SPLITTER", f.gespeichert);
        auto d = dialog(1, 18);
        TEMailDatenDlg& e = d->emailDlg();
        e.resize(900, f.fensterHoehe);
        e.show();
        auto* splitter = control<QSplitter>(e, "SplitterEmpfaenger");
        if (f.erwartet >= 0)
            EXPECT_EQ(splitter->sizes().value(1), f.erwartet) << f.gespeichert;
        else
            EXPECT_LT(splitter->sizes().value(1), f.gespeichert) << f.gespeichert;
        // The setting is only read.
        EXPECT_EQ(IniFile(TVarsRoutines::DomvIniFileName()).valueExists("Voreinstellungen", "EMAILSEND_SPLITTER"), f.gespeichert >= 0);

        TX* tx = control<TX>(e, "TXEMail");
        auto* cut = control<QToolButton>(e, "dxBarButtonCut");
        auto* copy = control<QToolButton>(e, "dxBarButtonCopy");
        EXPECT_FALSE(cut->isEnabled());
        EXPECT_FALSE(copy->isEnabled());
        tx->tippen("Guten Tag");
        EXPECT_EQ(tx->FontName(), "Arial");
        EXPECT_EQ(tx->FontSize(), 10.0);
        e.allesMarkieren();
        EXPECT_TRUE(cut->isEnabled());
        EXPECT_TRUE(copy->isEnabled());
        tx->setSelStart(3);
        EXPECT_FALSE(cut->isEnabled());
        EXPECT_FALSE(copy->isEnabled());
        e.hide();
        d.reset();
    }
    IniFile(TVarsRoutines::DomvIniFileName()).deleteKey("Voreinstellungen", "EMAILSEND_SPLITTER");
    SerienBrForm = nullptr;
}

}
}
