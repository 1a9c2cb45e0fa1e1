// The word processor's output run: a letter with a merge field printed or
// e-mailed to every chosen recipient, with records and copies; sends go to a
// local mail server, prints to a PDF file.
#include "correspondence/tests/SerienbriefFixture.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "correspondence/TxDokument.h"
#include "correspondence/TxRoutinen.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/testing/SmtpTestServer.h"
#include "core/testing/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QPrinter>
#include <QStandardPaths>

namespace domv::test {
namespace {

// The text of the first page of a PDF.
QString pdfText(const QByteArray& bytes)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&puffer);
    return pdf.pageCount() > 0 ? pdf.getAllText(0).text() : QString();
}

// The bytes of the first attachment of a stored message (base64 after the
// attachment's header block).
QByteArray ersterAnhang(const QString& eml)
{
    QFile f(eml);
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromLatin1(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qsizetype teil = text.indexOf(QStringLiteral("Content-Disposition: attachment"));
    if (teil < 0)
        return {};
    const qsizetype start = text.indexOf(QStringLiteral("\n\n"), teil);
    const qsizetype ende = text.indexOf(QStringLiteral("\n--"), start);
    return QByteArray::fromBase64(text.mid(start + 2, ende - start - 2).remove(u'\n').toLatin1());
}

class Serienlauf : public Serienbrief {
protected:
    SmtpTestServer server;
    QTemporaryDir nachweisOrdner;
    std::unique_ptr<TtxTvDlg> w;

    void SetUp() override
    {
        Serienbrief::SetUp();
        if (HasFatalFailure())
            return;
        dreiMieterMitAblage(true);
        Vars->VerwName = QStringLiteral("Hausverwaltung Berger");
        Vars->VerwMail = QStringLiteral("verwaltung@example.org");
        Vars->EMailMoeglich = true;
        Vars->AlleObjekte = true;
        NachweisPfad = nachweisOrdner.path();
        SerienBrForm = form.get();
        form->kontext.hausNr = 1;
        form->kontext.empfaengerArt = 1;
        w = std::make_unique<TtxTvDlg>(*dm, *u2);
        // The letter: a greeting with the tenant's name field.
        w->tx().tippen("Guten Tag ");
        w->tx().FieldInsert(QStringLiteral("«B-Name1»"), 4);
    }
    void TearDown() override
    {
        w.reset();
        SerienBrForm = nullptr;
        NachweisPfad.clear();
        WindowRegistry::instance().remove(QStringLiteral("TNachweisExpDlg"));
        Serienbrief::TearDown();
    }
    int nachweise() { return db().scalar("select count(*) from NACHWEIS").toInt(); }
};

TEST_F(Serienlauf, AnEMailRunStopsAtTheRefusedSecondAndRecordsTheFirstWithItsCopy)
{
    ASSERT_TRUE(server.starten({SmtpTestServer::Modus::Klartext, false, {"schmidt@example.org"}})) << server.fehler().toStdString();
    Vars->SmtpHost = QStringLiteral("127.0.0.1");
    Vars->SmtpPort = server.port();
    Vars->SmtpTLS = 0;
    const int vorher = nachweise();
    w->empfaengerDialog().zeigen = [](QDialog& d) {
        if (auto* mail = qobject_cast<TEMailDatenDlg*>(&d)) {
            mail->setBetreff("Ihr Brief");
            mail->PlatzhalterEinfuegen(TEMailDatenDlg::Platzhalter::Name);
            control<QCheckBox>(*mail, "CheckBoxNachweis")->setChecked(true);
            control<QComboBox>(*mail, "cxComboBoxArchiv")->setCurrentIndex(1);
            mail->SendenClick();
            return mail->result();
        }
        static_cast<TAnWenDlg&>(d).OKBtnClick();
        return d.result();
    };
    w->StartSeriendruck(Briefkontext::kEMail);
    // The first went out with its letter as PDF, the third never.
    ASSERT_EQ(server.nachrichten().size(), 1);
    const QJsonObject m = server.lesen(server.nachrichten()[0]);
    EXPECT_EQ(m.value("to").toString(), "muller@example.org");
    EXPECT_EQ(m.value("subject").toString(), "Ihr Brief");
    EXPECT_TRUE(m.value("body").toString().contains("Müller"));
    EXPECT_EQ(m.value("anhaenge").toArray().at(0).toObject().value("name").toString(), "dokument_H001100100.pdf");
    EXPECT_TRUE(messages->contains("Fehler beim Senden von "));
    EXPECT_TRUE(messages->contains("schmidt@example.org"));
    // Progress: the e-mail prefix with the count.
    EXPECT_EQ(fortschritt.status.value(0), "E-Mail an Empfänger 1 von 3");
    // One record, with a copy of the first letter when the converter is there.
    ASSERT_EQ(nachweise(), vorher + 1);
    Query q(db(), "select OBJEKT, KNR, BETREFF, DOKUMENT, ARCHIV_TREE_NR from NACHWEIS order by NR desc");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 100100);
    EXPECT_EQ(q.value(2).toString(), "Ihr Brief");
    EXPECT_EQ(q.value(4).toInt(), 10001);
    const QString kopie = q.value(3).toString();
    if (!QStandardPaths::findExecutable("soffice").isEmpty()) {
        ASSERT_FALSE(kopie.isEmpty());
        EXPECT_TRUE(QFileInfo(kopie).fileName().startsWith("dokument_H001100100_")) << kopie.toStdString();
        EXPECT_TRUE(kopie.endsWith(".doc"));
        ASSERT_TRUE(QFile::exists(kopie));
        // The copy holds this recipient's letter with the values.
        TX gelesen;
        QString fehler;
        ASSERT_TRUE(gelesen.LoadFile(kopie, TxFormat::Doc, &fehler)) << fehler.toStdString();
        EXPECT_TRUE(gelesen.Text().contains("Guten Tag Müller")) << gelesen.Text().toStdString();
    }

    // The current recipient is where it was, the values as they were.
    EXPECT_EQ(form->focusedRow(), 0);
    EXPECT_FALSE(w->werteZeigen());
}

TEST_F(Serienlauf, APrintRunWithEvidenceRecordsEachRecipientWithItsOwnCopy)
{
    WindowRegistry::instance().add(QStringLiteral("TNachweisExpDlg"), [](QVariantMap& f) {
        f.insert("Betreff", "Mahnung");
        f.insert("Bemerkung", "erste Stufe");
        f.insert("OrdnerNr", 10001);
        f.insert("Endung", ".PDF");
        f.insert("Format", int(TxFormat::Pdf));
        f.insert("Datum", QDate::currentDate());
        return true;
    });
    const QString druck = nachweisOrdner.filePath("druck.pdf");
    w->druckerVorbereiten = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(druck);
    };
    const int vorher = nachweise();
    w->empfaengerDialog().zeigen = [&](QDialog& d) {
        control<QCheckBox>(d, "CheckBoxNachweis")->setChecked(true);
        static_cast<TAnWenDlg&>(d).OKBtnClick();
        return d.result();
    };
    w->StartSeriendruck(Briefkontext::kDruck);
    EXPECT_TRUE(QFile::exists(druck));
    EXPECT_EQ(nachweise(), vorher + 3);
    Query q(db(), "select KNR, BETREFF, DOKUMENT, ARCHIV_TREE_NR, OBJEKT from NACHWEIS order by NR");
    q.exec();
    QStringList kopien;
    QList<int> konten;
    while (q.next()) {
        konten << q.value(0).toInt();
        EXPECT_EQ(q.value(1).toString(), "Mahnung");
        EXPECT_EQ(q.value(3).toInt(), 10001);
        EXPECT_EQ(q.value(4).toInt(), 1);
        kopien << q.value(2).toString();
    }
    EXPECT_EQ(konten, (QList<int>{100100, 100200, 100300}));
    // Each copy its own file, named by the account, none overwritten.
    kopien.removeDuplicates();
    ASSERT_EQ(kopien.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(QFile::exists(kopien[i]));
        EXPECT_TRUE(QFileInfo(kopien[i]).fileName().contains("_H001100" + QString::number(i + 1) + "00_")) << kopien[i].toStdString();
        QFile kopie(kopien[i]);
        ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
        const QString text = pdfText(kopie.readAll());
        EXPECT_TRUE(text.contains(QStringList{"Müller", "Schmidt", "Wagner"}[i])) << text.toStdString();
    }
    EXPECT_EQ(fortschritt.status, (QStringList{"Drucke Empfänger 1 von 3", "Drucke Empfänger 2 von 3", "Drucke Empfänger 3 von 3"}));
}

TEST_F(Serienlauf, ThePageRangeOfThePrintMenuHoldsForTheNextRun)
{
    // A letter of three pages.
    w->tx().PageBreakInsert();
    w->tx().tippen("Seite zwei");
    w->tx().PageBreakInsert();
    w->tx().tippen("Seite drei");
    ASSERT_EQ(w->tx().CurrentPages(), 3);
    const QString druck = nachweisOrdner.filePath("druck.pdf");
    w->druckerVorbereiten = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(druck);
    };
    auto seiten = [&] {
        QPdfDocument pdf;
        pdf.load(druck);
        return pdf.pageCount();
    };
    w->druckDialogZeigen = [](QPrinter& p) {
        p.setFromTo(2, 3);
        return true;
    };
    messages->answers = {mrNo};
    w->druckenMitMenueClick();
    EXPECT_TRUE(messages->contains("Eingestellte Druckereinstellungen gelten auch für den \"Seriendruck\"."));
    EXPECT_FALSE(QFile::exists(druck));
    w->empfaengerDialog().zeigen = [](QDialog& d) {
        static_cast<TAnWenDlg&>(d).OKBtnClick();
        return d.result();
    };
    w->StartSeriendruck(Briefkontext::kDruck);
    // Each letter printed pages 2 to 3; the file holds the last one's.
    EXPECT_EQ(seiten(), 2);
    EXPECT_EQ(fortschritt.status.size(), 3);
    // A plain print after the menu keeps the range too.
    QFile::remove(druck);
    w->druckenClick();
    EXPECT_EQ(seiten(), 2);
}

TEST_F(Serienlauf, ADunningRunChargesFeesFirstAndRaisesTheLevelsAfterTheLetters)
{
    haus(2, 0);
    einheit(2, 1);
    bewohner(2, 100100, "BNAME='Zweithaus'");
    haus(3, 0);
    einheit(3, 1);
    bewohner(3, 100100, "BNAME='Dritthaus'");
    mahntabelle({{1, 100100, 50.0, 1, "a"}, {1, 100300, 70.0, 2, "b"}, {2, 100100, 20.0, 1, "c"}, {3, 100100, 10.0, 1, "d"}});
    form->kontext.mahnstufe = 2;
    form->kontext.hausNr = -1;
    // Only house 1 has its tenants' fee account.
    sql("update OBJEKTE set BKTOMAHN=4711 where ONR=1");
    const QString druck = nachweisOrdner.filePath("mahnung.pdf");
    w->druckerVorbereiten = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(druck);
    };
    QStringList schritte;
    QVariantList gebuehrKonten, erhoehtKonten;
    int antwort = 0; // 0 cancel, 1 fees without fixed amount, 2 fixed amounts
    WindowRegistry::instance().add(QStringLiteral("TMahnGebStatusDlg"), [&](QVariantMap& f) {
        if (f.value("NurDialog").toBool()) {
            schritte << "Gebührendialog";
            f.insert("Keine", false);
            f.insert("Festbetrag", antwort == 2);
            return antwort > 0;
        }
        schritte << (f.value("Vorgegeben").toBool() ? "Gebühren gebucht" : "Gebühren ohne Vorgabe");
        gebuehrKonten = f.value("Konten").toList();
        return true;
    });
    WindowRegistry::instance().add(QStringLiteral("MahnstufeErhoehen"), [&](QVariantMap& f) {
        schritte << "Stufe";
        erhoehtKonten = f.value("Konten").toList();
        return true;
    });
    w->empfaengerDialog().zeigen = [&](QDialog& d) {
        schritte << "Empfänger";
        static_cast<TAnWenDlg&>(d).OKBtnClick();
        return d.result();
    };
    // Cancelled fee dialog: no letter.
    w->StartSeriendruck(Briefkontext::kDruck);
    EXPECT_EQ(schritte, (QStringList{"Empfänger", "Gebührendialog"}));
    EXPECT_FALSE(QFile::exists(druck));

    // Fixed amounts: every house without fee account is named, nothing posted or printed.
    schritte.clear();
    antwort = 2;
    w->StartSeriendruck(Briefkontext::kDruck);
    EXPECT_EQ(schritte, (QStringList{"Empfänger", "Gebührendialog"}));
    const QString text = "Sie haben \"Bewohner/Eigentümer mit der Mahngebühr als Festbetrag belasten\" angeklickt. Sie müssen zuerst "
                         "dem Objekt %1 ein Konto für Mahngebühren unter Register Verwaltung -> Gruppe Haus -> Schalter Konten -> "
                         "Spezielle Konten zuordnen.";
    EXPECT_EQ(messages->texts(), (QStringList{text.arg(2), text.arg(3)}));
    EXPECT_FALSE(QFile::exists(druck));

    // Fees without fixed amounts need no account: posted, printed, levels raised.
    schritte.clear();
    antwort = 1;
    w->StartSeriendruck(Briefkontext::kDruck);
    EXPECT_EQ(schritte, (QStringList{"Empfänger", "Gebührendialog", "Gebühren gebucht", "Stufe"}));
    EXPECT_TRUE(QFile::exists(druck));
    const QVariantList erwartet{QVariant(QVariantList{1, 100100}), QVariant(QVariantList{1, 100300}), QVariant(QVariantList{2, 100100}),
                                QVariant(QVariantList{3, 100100})};
    EXPECT_EQ(gebuehrKonten, erwartet);
    EXPECT_EQ(erhoehtKonten, erwartet);
    EXPECT_EQ(fortschritt.status.mid(fortschritt.status.size() - 1), QStringList{"Drucke Empfänger 4 von 4"});
    WindowRegistry::instance().remove(QStringLiteral("TMahnGebStatusDlg"));
    WindowRegistry::instance().remove(QStringLiteral("MahnstufeErhoehen"));
}

TEST_F(Serienlauf, WithPaymentOverviewsTheLayoutIsChosenOnceAndEachLetterIsFollowedByItsAccountsOverview)
{
    mahntabelle({{1, 100100, 50.0, 1, "a"}, {1, 100300, 70.0, 2, "b"}});
    form->kontext.mahnstufe = 2;
    voreinstellungen().MahnungAlt = true;
    w->druckerVorbereiten = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(nachweisOrdner.filePath("mahnung.pdf"));
    };
    WindowRegistry::instance().add(QStringLiteral("TMahnGebStatusDlg"), [](QVariantMap& f) {
        f.insert("Keine", true);
        return true;
    });
    WindowRegistry::instance().add(QStringLiteral("MahnstufeErhoehen"), [](QVariantMap&) { return true; });
    QStringList schritte;
    int antwort = mrCancel;
    TAnWenDlg& a = w->empfaengerDialog();
    a.zeigen = [&](QDialog& d) {
        auto& dlg = static_cast<TAnWenDlg&>(d);
        control<QCheckBox>(dlg, "CheckBoxZahlungsuebersicht")->setChecked(true);
        control<QComboBox>(dlg, "MahnTageCBox")->setCurrentText("Letzten 60 Tage");
        dlg.OKBtnClick();
        return dlg.result();
    };
    a.uebersichtWaehlen = [&] {
        schritte << "Layout";
        return antwort;
    };
    a.uebersichtDrucken = [&](int onr, int knr, int tage, const QDate& von) {
        schritte << QStringLiteral("%1 → Übersicht %2/%3 über %4 Tage").arg(fortschritt.status.value(fortschritt.status.size() - 1)).arg(onr).arg(knr).arg(tage);
        EXPECT_EQ(von, QDate::currentDate().addDays(-60));
        return true;
    };
    // The chooser cancelled: no letter.
    w->StartSeriendruck(Briefkontext::kDruck);
    EXPECT_EQ(schritte, QStringList{"Layout"});
    EXPECT_FALSE(QFile::exists(nachweisOrdner.filePath("mahnung.pdf")));

    schritte.clear();
    antwort = mrYes;
    w->StartSeriendruck(Briefkontext::kDruck);
    EXPECT_EQ(schritte, (QStringList{"Layout", "Drucke Empfänger 1 von 2 → Übersicht 1/100100 über 60 Tage",
                                     "Drucke Empfänger 2 von 2 → Übersicht 1/100300 über 60 Tage"}));
    EXPECT_TRUE(QFile::exists(nachweisOrdner.filePath("mahnung.pdf")));
    WindowRegistry::instance().remove(QStringLiteral("TMahnGebStatusDlg"));
    WindowRegistry::instance().remove(QStringLiteral("MahnstufeErhoehen"));
    voreinstellungen().MahnungAlt = false;
}

// The attachment carries the name of the document the window holds (a later
// row of the template list never renames it), with each recipient's name part.
TEST_F(Serienlauf, TheAttachmentIsNamedAfterItsOwnDocumentAndRecipient)
{
    QTemporaryDir lauf;
    EXPECT_EQ(w->anhangPfad(lauf.path()), lauf.filePath("dokument.pdf"));
    EXPECT_EQ(w->anhangPfad(lauf.path(), "H001 B.001.00 Müller", 0), lauf.filePath("dokument_H001100100.pdf"));
    for (const auto& [bezeichnung, datei] : {std::pair{" Mahnung Bewohner (alle Mahnstufen)", "Mahnung Bewohner (alle Mahnstufen)_H001100200.pdf"},
                                            std::pair{"Kontostand/Mieter ", "KontostandMieter_H001100200.pdf"}}) {
        SCOPED_TRACE(bezeichnung);
        sql("delete from DOKUMENTVORLAGEN where NR in (7, 8)");
        TxDokument doc;
        QTextCursor(doc.haupttext()).insertText("Brief");
        for (const auto& [nr, name] : {std::pair{7, QString::fromUtf8(bezeichnung)}, std::pair{8, QStringLiteral("Kontostand Mieter")}})
            sql(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, TREE_IDX, DATEI) values (:N, :B, 1, :F)"),
                {{QStringLiteral("N"), nr}, {QStringLiteral("B"), name}, {QStringLiteral("F"), TxRoutinen::gespeichert(doc)}});
        Briefkontext k = form->kontext;
        k.vorlage = 7;
        ASSERT_TRUE(w->briefVorbereiten(k));
        // The template list moved on to another row meanwhile.
        Dataset& vorlagen = u2->DokumentVorlagenIBDataSet;
        const QString bisher = vorlagen.selectSql();
        vorlagen.close();
        vorlagen.setSelectSql("select * from DOKUMENTVORLAGEN where NR=8");
        vorlagen.open();
        EXPECT_EQ(w->anhangPfad(lauf.path(), "H001 B.002.00 Schmidt <schmidt@example.org>", 1), lauf.filePath(QString::fromUtf8(datei)));
        vorlagen.close();
        vorlagen.setSelectSql(bisher);
    }
}

// As a user would: the letter with «B-Name1», "EMail" on the merge bar, the two
// tenants chosen, a subject, "&Senden": two messages whose PDFs show each name.
TEST_F(Serienlauf, TheMergeBarsEMailSendsEachTenantTheLetterWithHisName)
{
    ASSERT_TRUE(server.starten({})) << server.fehler().toStdString();
    Vars->SmtpHost = QStringLiteral("127.0.0.1");
    Vars->SmtpPort = server.port();
    Vars->SmtpTLS = 0;
    sql("update BEWOHNER set EMAIL_JA='N' where ONR=1 and KNR=100300");
    int schritt = 0;
    QTimer fahrer;
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (auto* a = qobject_cast<TAnWenDlg*>(d); a && schritt == 0) {
            schritt = 1;
            EXPECT_EQ(a->ausgewaehlt().size(), 2);
            control<QPushButton>(*a, "OKBtn")->click();
        } else if (auto* m = qobject_cast<TEMailDatenDlg*>(d); m && schritt == 1) {
            schritt = 2;
            m->setBetreff("Ihr Schreiben");
            m->tx().tippen("Anbei Ihr Brief.");
            control<QPushButton>(*m, "dxOKBtn")->click();
        }
    });
    fahrer.start(20);
    control<QToolButton>(*w, "dxBarButtonEMail")->click();
    fahrer.stop();
    EXPECT_EQ(schritt, 2);
    const QStringList mails = server.nachrichten();
    ASSERT_EQ(mails.size(), 2);
    const QStringList namen = {"Müller", "Schmidt"};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject m = server.lesen(mails[i]);
        EXPECT_EQ(m.value("subject").toString(), "Ihr Schreiben");
        // Each recipient's letter under its own name.
        EXPECT_EQ(m.value("anhaenge").toArray().at(0).toObject().value("name").toString(),
                  QStringLiteral("dokument_H0011%1.pdf").arg((i + 1) * 100, 5, 10, QLatin1Char('0')));
        const QString text = pdfText(ersterAnhang(mails[i]));
        EXPECT_TRUE(text.contains("Guten Tag " + namen[i])) << text.toStdString();
        EXPECT_FALSE(text.contains(namen[1 - i]));
    }
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(Serienlauf, OtherRecipientsThenARunOfOneLeavesTheCurrentRecipient)
{
    const QString druck = nachweisOrdner.filePath("brief.pdf");
    w->druckerVorbereiten = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(druck);
    };
    // "Empfänger" only chooses: Wagner alone.
    w->empfaengerDialog().zeigen = [](QDialog& d) {
        auto& a = static_cast<TAnWenDlg&>(d);
        a.show();
        EXPECT_EQ(control<QPushButton>(a, "OKBtn")->text(), "&Auswahl");
        EXPECT_TRUE(control<QWidget>(a, "PanelNachweis")->isHidden());
        a.BExcAllBtnClick();
        control<QListWidget>(a, "BSrcList")->item(2)->setSelected(true);
        a.BIncludeBtnClick();
        a.OKBtnClick();
        return a.result();
    };
    auto* empfaenger = control<QToolButton>(*w, "dxBarButtonEmpfaenger");
    EXPECT_EQ(empfaenger->toolTip(), "Andere Empfänger auswählen");
    empfaenger->click();
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_EQ(zelle(3, 0), "Wagner");
    w->werteUmschalten();
    EXPECT_TRUE(w->tx().Text().contains("Guten Tag Wagner"));
    w->werteUmschalten();
    const QString vorher = control<QLineEdit>(*w, "cxBarEditItemAktuell")->text();

    w->empfaengerDialog().zeigen = [](QDialog& d) {
        static_cast<TAnWenDlg&>(d).OKBtnClick();
        return d.result();
    };
    w->StartSeriendruck(Briefkontext::kDruck);
    EXPECT_EQ(fortschritt.status.value(fortschritt.status.size() - 1), "Drucke Empfänger 1 von 1");
    EXPECT_TRUE(pdfText([&] {
                    QFile f(druck);
                    f.open(QIODevice::ReadOnly);
                    return f.readAll();
                }())
                    .contains("Guten Tag Wagner"));
    EXPECT_EQ(control<QLineEdit>(*w, "cxBarEditItemAktuell")->text(), vorher);
    EXPECT_FALSE(w->werteZeigen());
}

}
}
