// The mail viewer: header heights, the HTML or plain text, attachments opened
// with their program, the commands' results, Esc and links.
#include "core/MailStore.h"
#include "core/SmtpVersand.h"
#include "core/testing/TestSupport.h"
#include "crm/ui/TEMailShowForm.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace domv::test {

// Receives what the program hands to the desktop.
class MailLinks : public QObject {
    Q_OBJECT
public:
    MailLinks()
    {
        for (const char* s : {"file", "https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    ~MailLinks() override
    {
        for (const char* s : {"file", "https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {

class MailAnsicht : public ::testing::Test {
protected:
    QTemporaryDir dir;
    MailLinks links;

    MailStore::Inhalt nachricht(const QStringList& cc, const QStringList& bcc, const QString& html)
    {
        SmtpNachricht n;
        n.absender = QStringLiteral("eva@example.org");
        n.an = {QStringLiteral("ich@example.org")};
        n.cc = cc;
        n.bcc = bcc;
        n.betreff = QStringLiteral("Ablesung");
        n.html = html;
        for (const char* name : {"plan.pdf", "foto.jpg"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(name) + " Inhalt");
            n.anhaenge << f.fileName();
        }
        QString fehler;
        const QByteArray roh = SmtpVersand::nachricht(n, true, &fehler);
        EXPECT_FALSE(roh.isEmpty()) << fehler.toStdString();
        return MailStore::inhaltLesen(roh);
    }
    QStringList geoeffnet()
    {
        QStringList l;
        for (const QUrl& u : links.urls)
            l << (u.isLocalFile() ? QFileInfo(u.toLocalFile()).fileName() : u.toString());
        return l;
    }
};

TEST_F(MailAnsicht, HeaderHeightByCcAndBccAndTheHtmlText)
{
    const struct {
        QStringList cc, bcc;
        int hoehe;
    } faelle[] = {
        {{}, {}, 68},
        {{QStringLiteral("k@example.org")}, {}, 84},
        {{}, {QStringLiteral("b@example.org")}, 84},
        {{QStringLiteral("k@example.org")}, {QStringLiteral("b@example.org")}, 105},
    };
    TEMailShowForm f;
    for (const auto& fall : faelle) {
        f.fuellen(nachricht(fall.cc, fall.bcc, QStringLiteral("<p>Zähler <b>1234</b></p>")));
        EXPECT_EQ(f.kopfHoehe(), fall.hoehe) << fall.cc.join(u',').toStdString() << '|' << fall.bcc.join(u',').toStdString();
    }
    EXPECT_TRUE(f.zeigtHtml());
    EXPECT_EQ(control<QLabel>(f, QStringLiteral("LabelBetreff"))->text(), QStringLiteral("Ablesung"));
    EXPECT_EQ(control<QLabel>(f, QStringLiteral("StatusAnhaenge"))->text(), QStringLiteral("Anhänge: 2"));
    EXPECT_TRUE(control<QTextBrowser>(f, QStringLiteral("webMail"))->toPlainText().contains(QStringLiteral("Zähler 1234")));
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QDir(outputDir()).filePath(QStringLiteral("crm_email_ansicht.png"))));
}

TEST_F(MailAnsicht, AttachmentsOpenTheSelectedOrTheFirstWithTheirProgram)
{
    TEMailShowForm f;
    f.fuellen(nachricht({}, {}, QStringLiteral("<p>x</p>")));
    auto* liste = control<QListWidget>(f, QStringLiteral("lvAnhaenge"));
    control<QAction>(f, QStringLiteral("AnhangOeffnen"))->trigger();
    EXPECT_EQ(geoeffnet(), QStringList{QStringLiteral("plan.pdf")});
    links.urls.clear();
    liste->selectAll();
    control<QAction>(f, QStringLiteral("AnhangOeffnen"))->trigger();
    EXPECT_EQ(geoeffnet(), (QStringList{QStringLiteral("plan.pdf"), QStringLiteral("foto.jpg")}));
    // the opened copy holds the attachment's bytes and is its owner's alone
    QFile kopie(links.urls.at(1).toLocalFile());
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("foto.jpg Inhalt"));
    EXPECT_EQ(kopie.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(MailAnsicht, CommandsSetTheActionEscCancelsAndALinkLeavesTheMessage)
{
    TEMailShowForm f;
    f.fuellen(nachricht({}, {}, QStringLiteral("<p>Siehe <a href=\"https://example.org/plan\">Plan</a></p>")));
    const struct {
        const char* befehl;
        int aktion;
    } faelle[] = {{"dxBarButtonAntworten", 1}, {"dxBarButtonNeu", 0}, {"dxBarButtonWeiterleiten", 3}, {"dxBarButtonLoeschen", 4}};
    for (const auto& fall : faelle) {
        f.Aktion = -1;
        QTimer::singleShot(0, &f, [&] { control<QAction>(f, QString::fromLatin1(fall.befehl))->trigger(); });
        EXPECT_EQ(f.exec(), QDialog::Accepted) << fall.befehl;
        EXPECT_EQ(f.Aktion, fall.aktion);
    }
    f.Aktion = -1;
    QTimer::singleShot(0, &f, [&] { QTest::keyClick(&f, Qt::Key_Escape); });
    EXPECT_EQ(f.exec(), QDialog::Rejected);
    EXPECT_EQ(f.Aktion, -1);

    auto* web = control<QTextBrowser>(f, QStringLiteral("webMail"));
    emit web->anchorClicked(QUrl(QStringLiteral("https://example.org/plan")));
    EXPECT_EQ(geoeffnet(), QStringList{QStringLiteral("https://example.org/plan")});
    EXPECT_TRUE(web->toPlainText().contains(QStringLiteral("Siehe Plan")));
    // a link to a file is not handed on
    emit web->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(links.urls.size(), 1);
}

}
}

#include "TEMailShowFormTest.moc"
