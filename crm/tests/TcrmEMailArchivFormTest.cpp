/*
 * Checks the dialog for archiving old e-mails, first by itself and then through the complete
 * command that moves the mails into an archive file. The tests work on a temporary mail tree and a
 * temporary target, while the chosen date and folder are kept in the settings file under CRM.
 * SetUp empties both keys, or the choice of one test would become the default of the next. The
 * command blocks while its dialog is open, so a zero timer set beforehand operates it.
 */
#include "core/IniFile.h"
#include "core/MailStore.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "crm/MailArchiv.h"
#include "crm/ui/TcrmEMailArchivForm.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace domv {
namespace {

class TcrmEMailArchivFormTest : public ::testing::Test {
protected:
    QTemporaryDir wurzel;
    QTemporaryDir ziel;
    void SetUp() override
    {
        MailStore::standardOrdnerAnlegen(wurzel.path());
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("CRM"), QStringLiteral("E-MAIL_ARCHIV_DATUM"), QString());
        ini.writeString(QStringLiteral("CRM"), QStringLiteral("E-MAIL_ARCHIV_PFAD"), QString());
    }
    // Opens the settings file anew at each call and so reads what the dialog has written, not an
    // older state.
    static QString ini(const char* key)
    {
        return IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("CRM"), QString::fromLatin1(key));
    }
};

TEST_F(TcrmEMailArchivFormTest, TheDateIsCheckedAndTheChoiceKept)
{
    TcrmEMailArchivForm d(wurzel.path());
    // With nothing stored the dialog offers a date 365 days back and the mail folder itself,
    // always with a closing slash.
    EXPECT_EQ(d.datum(), QDate::currentDate().addDays(-365));
    EXPECT_EQ(d.ordner(), wurzel.path() + u'/');
    d.show();
    EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_email_archiv.png"))));

    test::MessageRecorder m;
    // Today is not in the past, so the click ends with the first message and the question does not
    // come up.
    d.setDatum(QDate::currentDate());
    d.cxButtonOKClick();
    d.setDatum(QDate::currentDate().addDays(-10));
    m.answers = {mrOk, mrNo};
    d.cxButtonOKClick();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Bitte ein Datum in der Vergangenheit eingeben."),
                                      QStringLiteral("Sind Sie sicher, dass Sie alle E-Mails älter als 10 Tage archivieren möchten?")}));
    // The question was not answered with yes: the dialog stays open and nothing is written, as the
    // settings change only with an accepted choice.
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(ini("E-MAIL_ARCHIV_DATUM").isEmpty());

    // A folder chosen that is gone by the time of the click.
    QString gewaehlt = ziel.path() + QStringLiteral("/weg");
    QDir().mkpath(gewaehlt);
    TVars::setFolderChooser([&](const QString&, const QString&) { return gewaehlt; });
    d.DirButtonClick();
    // The function refers to a local variable of this test and must not stay installed after it.
    TVars::setFolderChooser({});
    EXPECT_EQ(d.ordner(), gewaehlt + u'/');
    // The folder is tested at the click and not when it is chosen. Its message is the second one,
    // after the question about the date.
    QDir(gewaehlt).removeRecursively();
    m.messages.clear();
    m.answers = {mrYes, mrOk};
    d.cxButtonOKClick();
    EXPECT_EQ(m.texts().value(1), QStringLiteral("Der Ordner ist nicht vorhanden. Bitte einen anderen Ordner wählen."));
    EXPECT_NE(d.result(), QDialog::Accepted);

    QDir().mkpath(gewaehlt);
    d.setDatum(QDate(2024, 3, 1));
    d.cxButtonOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini("E-MAIL_ARCHIV_DATUM"), QStringLiteral("01.03.2024"));
    EXPECT_EQ(ini("E-MAIL_ARCHIV_PFAD"), gewaehlt + u'/');
    // A new dialog takes the stored date and folder in place of the defaults.
    TcrmEMailArchivForm wieder(wurzel.path());
    EXPECT_EQ(wieder.datum(), QDate(2024, 3, 1));
    EXPECT_EQ(wieder.ordner(), gewaehlt + u'/');
}

// The whole command as the settings start it: dialog, run, messages.
TEST_F(TcrmEMailArchivFormTest, TheCommandArchivesAndAnnouncesTheReorganisation)
{
    // Becomes part of the archive's file name, so the expected name below is built with the same
    // one.
    MitarbeiterName = QStringLiteral("Eva Klein");
    const QString pfad = MailStore::ordnerPfad(wurzel.path(), MailStore::kPosteingang) + QStringLiteral("alt.msg");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Subject: alt\r\n\r\nText\r\n");
        // The text has to be on disk before the time is set; bytes written later, on closing,
        // would make the file new again.
        f.flush();
        // The mail has no Date header, so the file time is what makes it old: 01.01.2020 lies
        // before the limit 01.01.2021.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
    }
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("CRM"), QStringLiteral("E-MAIL_ARCHIV_PFAD"), ziel.path());
    const auto bestaetigen = [](const QDate& datum) {
        // datum is copied because the timer fires after this function has returned.
        QTimer::singleShot(0, [datum] {
            auto* d = qobject_cast<TcrmEMailArchivForm*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->setDatum(datum);
            d->cxButtonOKClick();
        });
    };
    test::MessageRecorder m;
    bestaetigen(QDate(2021, 1, 1));
    EXPECT_TRUE(TcrmEMailArchivForm::ArchiviereMails(wurzel.path()));
    const QString archiv = MailArchiv::archivDatei(ziel.path(), QDate(2021, 1, 1), QStringLiteral("Eva Klein"));
    // The question "Sind Sie sicher" is not among the texts: it came for a date 10 days back but
    // not for one years ago.
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Es wurden insgesamt 1 E-Mails in\n\n") + QDir::toNativeSeparators(archiv)
                                          + QStringLiteral("\n\narchiviert."),
                                      QStringLiteral("Wichtiger Hinweis: Nach der Archivierung ist eine Index-Reorganisation erforderlich. "
                                                     "Die Index-Reorganisation wird jetzt gestartet und darf nicht abgebrochen werden.")}));
    EXPECT_TRUE(QFile::exists(archiv));
    // The mail is moved and not copied, which is why the second run finds nothing before the same
    // date and returns false.
    EXPECT_FALSE(QFile::exists(pfad));

    m.messages.clear();
    bestaetigen(QDate(2021, 1, 1));
    EXPECT_FALSE(TcrmEMailArchivForm::ArchiviereMails(wurzel.path()));
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Es sind keine Nachrichten vor dem 01.01.2021 vorhanden. Keine Archivierung möglich.")});

    // "Abbruch".
    m.messages.clear();
    // Closing the dialog counts as cancelling: the command returns false and says nothing.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(TcrmEMailArchivForm::ArchiviereMails(wurzel.path()));
    EXPECT_TRUE(m.texts().isEmpty());
}

}
}
