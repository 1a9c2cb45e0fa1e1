// The "E-Mail" page as a staff member uses it, on a small mail store: reading,
// flagging, deleting into the trash and out of it, replies and forwards, the
// link button, the HTML view that loads nothing, printing and the folder commands.
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/WindowRegistry.h"
#include "core/MailStore.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/testing/TestSupport.h"
#include "crm/CrmVars.h"
#include "crm/MailHolen.h"
#include "crm/tests/CrmFixture.h"
#include "crm/tests/MailTestNachricht.h"
#include "crm/ui/TEMailShowForm.h"
#include "crm/ui/TFrameMail.h"
#include "crm/ui/TcrmEMailArchivForm.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmVorgangAuswahlForm.h"
#include "crm/ui/TcrmFrameUeberblick.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QApplication>
#include <QTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace domv::test {

// Receives the addresses the page hands to the desktop.
class SeitenLinks : public QObject {
    Q_OBJECT
public:
    SeitenLinks()
    {
        for (const char* s : {"file", "https", "http", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    ~SeitenLinks() override
    {
        for (const char* s : {"file", "https", "http", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {

class MailSeiteFenster : public CrmFixture {
protected:
    QTemporaryDir wurzel;
    std::unique_ptr<TcrmFormMain> crmFenster;
    std::unique_ptr<TFrameMail> seite;
    QString hinweis;
    TFrameMail::Verfassen verfassenVorher;

    void SetUp() override
    {
        CrmFixture::SetUp();
        listen();
        Vars->MitarbeiterZugriff = 2;
        MailStore::standardOrdnerAnlegen(wurzel.path());
        hauptfensterDienste().mailKnopfSetzen = [this](const QString& h, bool) { hinweis = h; };
        verfassenVorher = TFrameMail::verfassen();
    }
    void TearDown() override
    {
        seite.reset();
        crmFenster.reset();
        TFrameMail::verfassen() = verfassenVorher;
        hauptfensterDienste().mailKnopfSetzen = {};
        CrmFixture::TearDown();
    }
    QString pfad(const QString& ordner, const QString& id = {}) const
    {
        return MailStore::ordnerPfad(wurzel.path(), ordner) + (id.isEmpty() ? QString() : id + QStringLiteral(".msg"));
    }
    // A message of a folder with its index row; STATUS 0 is new.
    void nachricht(const QString& ordner, const QString& id, int status, const QDateTime& datum, const TestNachricht& n = {},
                   const QList<std::pair<const char*, QString>>& mehr = {})
    {
        ASSERT_TRUE(MailStore::nachrichtSpeichern(pfad(ordner, id), n.roh()));
        MailStore::Index i;
        const int z = i.anfuegen();
        i.setzen(z, QStringLiteral("MSG_ID"), id);
        i.setzen(z, QStringLiteral("BETREFF"), n.betreff + u' ' + id);
        i.setzen(z, QStringLiteral("VON"), n.von);
        i.setzen(z, QStringLiteral("AN"), n.an);
        i.setzen(z, QStringLiteral("STATUS"), QString::number(status));
        i.setzen(z, QStringLiteral("PRIORITAET"), status == 0 ? QStringLiteral("0") : QStringLiteral("1"));
        i.setzen(z, QStringLiteral("DATUM"), MailStore::datumText(datum));
        i.setzen(z, QStringLiteral("GROESSE"), QStringLiteral("2"));
        i.setzen(z, QStringLiteral("ANHANG_ANZ"), QString::number(n.anhaenge.size()));
        for (const auto& [spalte, wert] : mehr)
            i.setzen(z, QString::fromLatin1(spalte), wert);
        ASSERT_TRUE(MailStore::IndexZeilenAnfuegen(pfad(ordner) + MailStore::kIndexDatei, {i.zeilenText(z)}));
    }
    QDateTime am(int stunde) const { return QDateTime(QDate(2026, 5, 11), QTime(stunde, 0)); }
    void oeffnen()
    {
        crmFenster = std::make_unique<TcrmFormMain>(nullptr, false);
        crmFenster->ListenBereit = true;
        seite = std::make_unique<TFrameMail>(crmFenster.get(), db(), wurzel.path());
        seite->resize(1250, 720);
        seite->show();
        QCoreApplication::processEvents();
    }
    QByteArray datei(const QString& ordner, const QString& id) const
    {
        QFile f(pfad(ordner, id));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    MailStore::Index indexVon(const QString& ordner) const
    {
        MailStore::Index i;
        i.laden(pfad(ordner) + MailStore::kIndexDatei);
        return i;
    }
    QString wert(const MailStore::Index& i, const QString& id, const char* spalte) const
    {
        for (int z = 0; z < i.anzahl(); ++z)
            if (i.wert(z, QStringLiteral("MSG_ID")) == id)
                return i.wert(z, QString::fromLatin1(spalte));
        return QStringLiteral("<fehlt>");
    }
    // The list row of a message.
    int reihe(const QString& id) const
    {
        QTreeWidget* l = seite->liste();
        for (int r = 0; r < l->topLevelItemCount(); ++r)
            if (l->topLevelItem(r)->text(8) == id)
                return r;
        return -1;
    }
    void klick(const QString& id, int spalte = 2, Qt::KeyboardModifiers mod = {})
    {
        QTreeWidget* l = seite->liste();
        const int r = reihe(id);
        ASSERT_GE(r, 0) << id.toStdString();
        const QRect rect = l->visualRect(l->model()->index(r, spalte));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, mod, rect.center());
    }
    QAction* befehl(const char* name) const { return seite->findChild<QAction*>(QString::fromLatin1(name)); }
    QString knopfText() const { return crmFenster->findChild<QToolButton*>(QStringLiteral("dxBarLargeButtonEMail"))->text(); }
};

TEST_F(MailSeiteFenster, ReadingFlaggingAndDeletingIntoTheTrashAndOutOfIt)
{
    nachricht(MailStore::kPosteingang, QStringLiteral("n1"), 0, am(10));
    nachricht(MailStore::kPosteingang, QStringLiteral("n2"), 0, am(9));
    nachricht(MailStore::kPosteingang, QStringLiteral("n3"), 0, am(8));
    nachricht(MailStore::kPosteingang, QStringLiteral("r1"), 1, am(7));
    const QByteArray n2 = datei(MailStore::kPosteingang, QStringLiteral("n2"));
    oeffnen();
    // the newest is shown at once and so is read
    ASSERT_EQ(seite->liste()->topLevelItemCount(), 4);
    EXPECT_EQ(reihe(QStringLiteral("n1")), 0);
    EXPECT_EQ(seite->AnzUngelesen, 2);
    EXPECT_EQ(seite->ordnerBaum()->topLevelItem(0)->text(0), QStringLiteral("Posteingang (2)"));
    EXPECT_TRUE(seite->liste()->topLevelItem(reihe(QStringLiteral("n2")))->font(2).bold());

    klick(QStringLiteral("n2"));
    EXPECT_EQ(seite->AnzUngelesen, 1);
    EXPECT_EQ(seite->ordnerBaum()->topLevelItem(0)->text(0), QStringLiteral("Posteingang (1)"));
    EXPECT_EQ(knopfText(), QStringLiteral("&E-Mail (1)"));
    EXPECT_EQ(hinweis, QStringLiteral("Sie haben eine ungelesene Nachricht"));
    EXPECT_FALSE(seite->liste()->topLevelItem(reihe(QStringLiteral("n2")))->font(2).bold());
    MailStore::Index eingang = indexVon(MailStore::kPosteingang);
    EXPECT_EQ(wert(eingang, QStringLiteral("n2"), "STATUS"), QStringLiteral("1"));
    EXPECT_EQ(wert(eingang, QStringLiteral("n2"), "PRIORITAET"), QStringLiteral("1"));
    EXPECT_EQ(datei(MailStore::kPosteingang, QStringLiteral("n2")), n2);
    EXPECT_TRUE(seite->textAnsicht()->toPlainText().startsWith(QStringLiteral("Guten Tag,")));

    // the flag column: a read message 1 -> 2 without touching its file; a new one stays
    const QByteArray r1 = datei(MailStore::kPosteingang, QStringLiteral("r1"));
    klick(QStringLiteral("r1"), 0);
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("r1"), "PRIORITAET"), QStringLiteral("2"));
    EXPECT_FALSE(seite->liste()->topLevelItem(reihe(QStringLiteral("r1")))->text(0).isEmpty());
    EXPECT_EQ(datei(MailStore::kPosteingang, QStringLiteral("r1")), r1);
    seite->flagKlick(reihe(QStringLiteral("n3")));
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("n3"), "PRIORITAET"), QStringLiteral("0"));
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("n3"), "STATUS"), QStringLiteral("0"));

    // "&Löschen" on three, one of them new
    seite->liste()->clearSelection();
    for (const char* id : {"n2", "n3", "r1"})
        seite->liste()->topLevelItem(reihe(QString::fromLatin1(id)))->setSelected(true);
    befehl("dxBarButtonLoeschen")->trigger();
    EXPECT_EQ(seite->liste()->topLevelItemCount(), 1);
    EXPECT_EQ(seite->AnzUngelesen, 0);
    EXPECT_EQ(seite->ordnerBaum()->topLevelItem(0)->text(0), QStringLiteral("Posteingang"));
    EXPECT_EQ(knopfText(), QStringLiteral("&E-Mail"));
    EXPECT_EQ(hinweis, QStringLiteral("Keine neuen Nachrichten."));
    QTreeWidgetItem* papierkorb = seite->knoten(MailStore::kPapierkorb);
    ASSERT_TRUE(papierkorb);
    EXPECT_EQ(papierkorb->text(0), QStringLiteral("Papierkorb (3)"));
    EXPECT_EQ(indexVon(MailStore::kPosteingang).anzahl(), 1);
    const MailStore::Index imPapierkorb = indexVon(MailStore::kPapierkorb);
    EXPECT_EQ(imPapierkorb.anzahl(), 3);
    for (const char* id : {"n2", "n3", "r1"}) {
        EXPECT_FALSE(QFile::exists(pfad(MailStore::kPosteingang, QString::fromLatin1(id)))) << id;
        EXPECT_TRUE(QFile::exists(pfad(MailStore::kPapierkorb, QString::fromLatin1(id)))) << id;
    }
    EXPECT_EQ(datei(MailStore::kPapierkorb, QStringLiteral("n2")), n2);
    EXPECT_EQ(wert(imPapierkorb, QStringLiteral("n3"), "STATUS"), QStringLiteral("0"));

    // in the trash the files go for good and nothing is added anywhere
    seite->ordnerBaum()->setCurrentItem(papierkorb);
    ASSERT_EQ(seite->liste()->topLevelItemCount(), 3);
    EXPECT_TRUE(befehl("dxBarButtonPapierkorbDel")->isVisible());
    seite->liste()->clearSelection();
    seite->liste()->topLevelItem(reihe(QStringLiteral("n3")))->setSelected(true);
    befehl("dxBarButtonLoeschen")->trigger();
    EXPECT_FALSE(QFile::exists(pfad(MailStore::kPapierkorb, QStringLiteral("n3"))));
    EXPECT_EQ(indexVon(MailStore::kPapierkorb).anzahl(), 2);
    EXPECT_EQ(seite->knoten(MailStore::kPapierkorb)->text(0), QStringLiteral("Papierkorb (2)"));
    EXPECT_EQ(indexVon(MailStore::kPosteingang).anzahl(), 1);
    befehl("dxBarButtonPapierkorbDel")->trigger();
    EXPECT_EQ(seite->liste()->topLevelItemCount(), 0);
    EXPECT_EQ(indexVon(MailStore::kPapierkorb).anzahl(), 0);
    EXPECT_EQ(seite->knoten(MailStore::kPapierkorb)->text(0), QStringLiteral("Papierkorb"));
    EXPECT_FALSE(befehl("dxBarButtonEMAilAntworten")->isEnabled());
}

// A folder of thousands of messages: the list shows its first screen at once
// and makes the rest on the event loop, newest first throughout; the unread
// count is right at once, and a message further down is found and focused.
// Selecting all with the keyboard takes the rows still to come.
TEST_F(MailSeiteFenster, ALargeFolderShowsItsFirstScreenAndTheRestOnTheEventLoop)
{
    const QDateTime neueste(QDate(2026, 5, 11), QTime(12, 0));
    // written oldest first, so that only the sorting puts them in order
    for (int i = 250; i >= 1; --i)
        nachricht(MailStore::kPosteingang, QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0')), i % 5 == 0 ? 0 : 1,
                  neueste.addSecs(-60 * i));
    oeffnen();
    QTreeWidget* l = seite->liste();
    const auto zuEnde = [&] {
        for (int i = 0; i < 1000 && l->topLevelItemCount() < 250; ++i)
            QCoreApplication::processEvents();
    };
    zuEnde();
    // Shown anew (the page's own start may have let the rest arrive already).
    seite->RefreshMailListe();
    EXPECT_EQ(l->topLevelItemCount(), 100);
    EXPECT_EQ(seite->AnzUngelesen, 50); // every fifth, the oldest among them far down
    zuEnde();
    ASSERT_EQ(l->topLevelItemCount(), 250);
    for (int r = 0; r < 250; ++r)
        ASSERT_EQ(l->topLevelItem(r)->text(8), QStringLiteral("m%1").arg(r + 1, 3, 10, QLatin1Char('0'))) << r;
    EXPECT_EQ(reihe(QStringLiteral("m250")), 249);
    EXPECT_EQ(l->topLevelItem(249)->text(2), QStringLiteral("Ablesung m250"));

    // Shown anew: a message among the rows still to come is focused.
    seite->RefreshMailListe();
    ASSERT_LT(l->topLevelItemCount(), 250);
    ASSERT_TRUE(seite->fokussieren(QStringLiteral("m240")));
    EXPECT_EQ(l->currentItem()->text(8), QStringLiteral("m240"));

    seite->RefreshMailListe();
    ASSERT_LT(l->topLevelItemCount(), 250);
    l->setFocus();
    QTest::keyClick(l, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(l->topLevelItemCount(), 250);
    EXPECT_EQ(l->selectedItems().size(), 250);
}

TEST_F(MailSeiteFenster, MarksGoIntoTheIndexAndTheMessageFilesAndTheFiltersFollowThem)
{
    nachricht(MailStore::kPosteingang, QStringLiteral("k1"), 1, am(10));
    nachricht(MailStore::kPosteingang, QStringLiteral("k2"), 1, am(9));
    nachricht(MailStore::kPosteingang, QStringLiteral("k3"), 0, am(8));
    oeffnen();
    EXPECT_EQ(seite->AnzUngelesen, 1);
    const auto kopf = [&](const char* id, const char* name) {
        return MailStore::crmHeaderLesen(MailStore::nachrichtLaden(pfad(MailStore::kPosteingang, QString::fromLatin1(id))),
                                         QString::fromLatin1(name));
    };
    const auto waehlen = [&](const QStringList& ids) {
        seite->liste()->clearSelection();
        for (const QString& id : ids)
            seite->liste()->topLevelItem(reihe(id))->setSelected(true);
    };
    waehlen({QStringLiteral("k1"), QStringLiteral("k2")});
    befehl("dxBarButtonKennzeichnen")->trigger();
    MailStore::Index i = indexVon(MailStore::kPosteingang);
    EXPECT_EQ(wert(i, QStringLiteral("k1"), "PRIORITAET"), QStringLiteral("2"));
    EXPECT_EQ(wert(i, QStringLiteral("k2"), "PRIORITAET"), QStringLiteral("2"));
    EXPECT_EQ(kopf("k2", "PRIORITAET"), QStringLiteral("2"));
    EXPECT_EQ(kopf("k3", "PRIORITAET"), QString());

    // the action menu names the flag's command by the focused message
    seite->fokussieren(QStringLiteral("k2"));
    auto* aktion = seite->findChild<QToolButton*>(QStringLiteral("dxBarSubItemAktion"));
    ASSERT_TRUE(aktion && aktion->menu());
    emit aktion->menu()->aboutToShow();
    EXPECT_EQ(befehl("dxBarButtonKennzeichnen")->text(), QStringLiteral("Kennzeichen entfernen"));
    EXPECT_TRUE(befehl("dxBarButtonAlsUngelesenMarkieren")->isEnabled());

    // "Markierte" shows the flagged ones only; the focused message stays focused
    seite->fokussieren(QStringLiteral("k2"));
    befehl("dxBarButtonFilterMarkiert")->trigger();
    EXPECT_EQ(seite->liste()->topLevelItemCount(), 2);
    EXPECT_EQ(seite->liste()->currentItem()->text(8), QStringLiteral("k2"));
    befehl("dxBarButtonFilterNeu")->trigger(); // one filter at a time
    EXPECT_FALSE(befehl("dxBarButtonFilterMarkiert")->isChecked());
    EXPECT_EQ(seite->liste()->topLevelItemCount(), 1);
    befehl("dxBarButtonFilterNeu")->trigger();
    EXPECT_EQ(seite->liste()->topLevelItemCount(), 3);

    waehlen({QStringLiteral("k1")});
    befehl("dxBarButtonKennzeichnen")->trigger();
    befehl("dxBarButtonAlsUngelesenMarkieren")->trigger();
    seite->kategorisieren(5);
    i = indexVon(MailStore::kPosteingang);
    EXPECT_EQ(wert(i, QStringLiteral("k1"), "PRIORITAET"), QStringLiteral("1"));
    EXPECT_EQ(wert(i, QStringLiteral("k1"), "STATUS"), QStringLiteral("0"));
    EXPECT_EQ(wert(i, QStringLiteral("k1"), "KATEGORIE_ID"), QStringLiteral("5"));
    EXPECT_EQ(kopf("k1", "PRIORITAET"), QStringLiteral("1"));
    EXPECT_EQ(kopf("k1", "STATUS"), QStringLiteral("0"));
    EXPECT_EQ(kopf("k1", "KATEGORIE"), QStringLiteral("5"));
    // k3 was shown under "Neue" and so is read; k1 is new again
    EXPECT_EQ(wert(i, QStringLiteral("k3"), "STATUS"), QStringLiteral("1"));
    EXPECT_EQ(seite->AnzUngelesen, 1);
    EXPECT_EQ(seite->ordnerBaum()->topLevelItem(0)->text(0), QStringLiteral("Posteingang (1)"));
}

TEST_F(MailSeiteFenster, AMessageAssignedToACaseCarriesItInIndexAndFile)
{
    crm->EnsureDefaults();
    haus(1);
    const int fall = vorgang(1, QStringLiteral("Heizung"), QDateTime(QDate::currentDate(), QTime(9, 0)));
    db().commitRetaining();
    nachricht(MailStore::kPosteingang, QStringLiteral("v1"), 1, am(9));
    oeffnen();
    bool gewaehlt = false;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<TcrmVorgangAuswahlForm*>(QApplication::activeModalWidget())) {
            gewaehlt = w->liste().recordCount() > 0;
            w->cxButtonAuswahlClick();
        }
    });
    befehl("dxBarButtonZuVorgang")->trigger();
    TcrmVorgangAuswahlForm::freigeben();
    ASSERT_TRUE(gewaehlt);
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("v1"), "VORGANG_ID"), QString::number(fall));
    EXPECT_EQ(MailStore::crmHeaderLesen(MailStore::nachrichtLaden(pfad(MailStore::kPosteingang, QStringLiteral("v1"))),
                                        QStringLiteral("VORGANG_ID")),
              QString::number(fall));
}

TEST_F(MailSeiteFenster, FetchedMessagesJoinTheShownInboxAndItsFile)
{
    nachricht(MailStore::kPosteingang, QStringLiteral("alt"), 1, am(8));
    oeffnen();
    MailHolen* holen = crmFenster->mailHolen();
    ASSERT_TRUE(holen->zeilenUebernehmen);
    const auto zeile = [](const QString& id) {
        QStringList z(MailStore::Index::spalten().size());
        z[MailStore::Index::spalten().indexOf(QStringLiteral("MSG_ID"))] = id;
        z[MailStore::Index::spalten().indexOf(QStringLiteral("STATUS"))] = QStringLiteral("0");
        z[MailStore::Index::spalten().indexOf(QStringLiteral("DATUM"))] = MailStore::datumText(QDateTime(QDate(2026, 5, 11), QTime(11, 0)));
        return z;
    };
    ASSERT_TRUE(MailStore::nachrichtSpeichern(pfad(MailStore::kPosteingang, QStringLiteral("neu1")), TestNachricht().roh()));
    EXPECT_TRUE(holen->zeilenUebernehmen({zeile(QStringLiteral("neu1"))}));
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("neu1"), "STATUS"), QStringLiteral("0"));
    emit holen->fertig(1, QString());
    EXPECT_EQ(seite->liste()->topLevelItemCount(), 2);
    EXPECT_EQ(seite->AnzUngelesen, 1);
    EXPECT_EQ(seite->ordnerBaum()->topLevelItem(0)->text(0), QStringLiteral("Posteingang (1)"));
    // with another folder shown the fetch writes the inbox's file itself
    seite->ordnerBaum()->setCurrentItem(seite->knoten(MailStore::kGesendet));
    EXPECT_FALSE(holen->zeilenUebernehmen({zeile(QStringLiteral("neu2"))}));
}

TEST_F(MailSeiteFenster, ASentReplyMarksTheMessageACancelledOneChangesNothing)
{
    nachricht(MailStore::kPosteingang, QStringLiteral("a1"), 1, am(9));
    oeffnen();
    const QByteArray vorher = datei(MailStore::kPosteingang, QStringLiteral("a1"));
    MailSeite::Zitat bekommen;
    TFrameMail::verfassen() = [&](const MailSeite::Zitat& z, const QString&) {
        bekommen = z;
        return false;
    };
    befehl("dxBarButtonEMAilAntworten")->trigger();
    EXPECT_EQ(bekommen.betreff, QStringLiteral("AW: Ablesung"));
    EXPECT_EQ(bekommen.kopf, QStringLiteral("Am 10.05.2011 09:15 schrieb Hans Meier:"));
    EXPECT_EQ(datei(MailStore::kPosteingang, QStringLiteral("a1")), vorher);
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("a1"), "STATUS"), QStringLiteral("1"));

    TFrameMail::verfassen() = [](const MailSeite::Zitat&, const QString&) { return true; };
    befehl("dxBarButtonEMAilAntworten")->trigger();
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("a1"), "STATUS"), QStringLiteral("2"));
    EXPECT_EQ(MailStore::crmHeaderLesen(MailStore::nachrichtLaden(pfad(MailStore::kPosteingang, QStringLiteral("a1"))), QStringLiteral("STATUS")),
              QStringLiteral("2"));
    befehl("dxBarButtonWeiterleiten")->trigger();
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("a1"), "STATUS"), QStringLiteral("3"));
}

TEST_F(MailSeiteFenster, ForwardingHandsPrivateCopiesOfTheAttachmentsAndRemovesThemSentOrNot)
{
    TestNachricht n;
    n.anhaenge = {{QStringLiteral("plan.pdf"), QByteArray("PDF")}, {QStringLiteral("foto.jpg"), QByteArray("JPG")}};
    nachricht(MailStore::kPosteingang, QStringLiteral("w1"), 1, am(9), n);
    oeffnen();
    EXPECT_EQ(seite->anhaenge()->count(), 2);
    for (const bool gesendet : {false, true}) {
        QStringList dateien;
        TFrameMail::verfassen() = [&](const MailSeite::Zitat& z, const QString&) {
            dateien = z.anhaenge;
            for (const QString& d : z.anhaenge) {
                EXPECT_TRUE(QFile::exists(d)) << d.toStdString();
                EXPECT_EQ(QFile(d).permissions() & 0x0077, 0) << d.toStdString();
                EXPECT_EQ(QFile(QFileInfo(d).path()).permissions() & 0x0077, 0) << d.toStdString();
            }
            return gesendet;
        };
        befehl("dxBarButtonWeiterleiten")->trigger();
        ASSERT_EQ(dateien.size(), 2);
        EXPECT_EQ(QFileInfo(dateien.at(0)).fileName(), QStringLiteral("plan.pdf"));
        for (const QString& d : dateien)
            EXPECT_FALSE(QFile::exists(d)) << d.toStdString();
    }
}

TEST_F(MailSeiteFenster, AttachmentsOpenFromAPrivateFolderAndProgramsAskFirst)
{
    TestNachricht n;
    n.anhaenge = {{QStringLiteral("plan.pdf"), QByteArray("PDF")}, {QStringLiteral("../start.desktop"), QByteArray("[Desktop Entry]")}};
    nachricht(MailStore::kPosteingang, QStringLiteral("o1"), 1, am(9), n);
    SeitenLinks links;
    oeffnen();
    ASSERT_EQ(seite->anhaenge()->count(), 2);
    MessageRecorder m;
    m.answers = {mrNo, mrYes};
    for (int i = 0; i < 2; ++i) {
        seite->anhaenge()->selectAll();
        seite->anhangOeffnen();
    }
    // the program asked twice: refused once, opened once
    EXPECT_EQ(m.texts().size(), 2);
    EXPECT_TRUE(m.texts().value(0).startsWith(QStringLiteral("Der Anhang \"start.desktop\" kann ein Programm enthalten")));
    ASSERT_EQ(links.urls.size(), 3);
    const QString pdf = links.urls.at(0).toLocalFile();
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("plan.pdf"));
    EXPECT_EQ(QFileInfo(links.urls.at(2).toLocalFile()).fileName(), QStringLiteral("start.desktop"));
    EXPECT_EQ(QFile(pdf).permissions() & 0x0077, 0);
    EXPECT_FALSE(QFileInfo(links.urls.at(2).toLocalFile()).isExecutable());
    EXPECT_EQ(QFile(QFileInfo(pdf).path()).permissions() & 0x0077, 0);
}

TEST_F(MailSeiteFenster, AllAttachmentsSavedIntoTheChosenFolderWhichIsRemembered)
{
    TestNachricht n;
    n.anhaenge = {{QStringLiteral("plan.pdf"), QByteArray("PDF")}, {QStringLiteral("C:/Scans/foto.jpg"), QByteArray("JPG")}};
    nachricht(MailStore::kPosteingang, QStringLiteral("s1"), 1, am(9), n);
    oeffnen();
    QTemporaryDir ziel;
    QString start;
    TVarsRoutines::setFolderChooser([&](const QString&, const QString& s) {
        start = s;
        return ziel.path();
    });
    seite->AnhaengeSpeichern(true);
    TVarsRoutines::setFolderChooser({});
    EXPECT_EQ(start, UserDatenPfad);
    for (const auto& [name, inhalt] : {std::pair{"plan.pdf", "PDF"}, std::pair{"foto.jpg", "JPG"}}) {
        QFile f(QDir(ziel.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(f.readAll(), QByteArray(inhalt)) << name;
    }
    EXPECT_EQ(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")).readString(QStringLiteral("MAIL"), QStringLiteral("BrowseForFolder")),
              ziel.path() + u'/');
}

TEST_F(MailSeiteFenster, TheLinkButtonFollowsTheMessagesLinks)
{
    nachricht(MailStore::kPosteingang, QStringLiteral("l1"), 1, am(10), {},
              {{"ONR", QStringLiteral("997")}, {"BKNR", QStringLiteral("100100")}});
    nachricht(MailStore::kPosteingang, QStringLiteral("l2"), 1, am(9), {}, {{"KKNR", QStringLiteral("4711")}});
    nachricht(MailStore::kPosteingang, QStringLiteral("l3"), 1, am(8));
    oeffnen();
    const struct {
        const char* id;
        const char* text;
        const char* hinweis;
        bool sichtbar;
    } faelle[] = {{"l1", "997 - B.001.00", "Stammdaten Bewohner", true},
                  {"l2", "Im Adressbuch", "Stammdaten Adresse", true},
                  {"l3", "Zuordnen", "E-Mail zu einer Adresse zuordnen", false}};
    for (const auto& f : faelle) {
        klick(QString::fromLatin1(f.id));
        EXPECT_EQ(seite->linkKnopf()->text(), QString::fromUtf8(f.text)) << f.id;
        EXPECT_EQ(seite->linkKnopf()->toolTip(), QString::fromUtf8(f.hinweis)) << f.id;
        EXPECT_EQ(seite->linkKnopf()->isVisible(), f.sichtbar) << f.id;
    }
    EXPECT_EQ(seite->kopf()->maximumHeight(), 73);
}

TEST_F(MailSeiteFenster, AClickOnTheLinkButtonOpensTheLinkedTenantOwnerOrContact)
{
    haus(1);
    const int eigner = eigentuemer(QStringLiteral("Eigner"), QStringLiteral("Otto"));
    einheit(1, 3, QStringLiteral("EG links"), QStringLiteral("Mieter"), eigner);
    const int person = eigentuemer(QStringLiteral("Privat"), QStringLiteral("Paula"));
    db().commitRetaining();
    QStringList geoeffnet;
    CommandRegistry::instance().add(QStringLiteral("WStammdatenClick"), [&geoeffnet](CommandCall& c) {
        geoeffnet << QStringLiteral("Bewohner %1 %2").arg(c.onr).arg(c.knr);
    });
    WindowRegistry::instance().add(QStringLiteral("TEigEditDlg"), [&geoeffnet](QVariantMap& f) {
        geoeffnet << QStringLiteral("Eigentümer %1").arg(f.value(QStringLiteral("EIGNR")).toInt());
        return false;
    });
    WindowRegistry::instance().add(QStringLiteral("TLiefEdDlg"), [&geoeffnet](QVariantMap& f) {
        geoeffnet << QStringLiteral("Kontakt %1").arg(f.value(QStringLiteral("KNR")).toInt());
        return false;
    });
    nachricht(MailStore::kPosteingang, QStringLiteral("b"), 1, am(10), {}, {{"ONR", QStringLiteral("1")}, {"BKNR", QStringLiteral("100300")}});
    nachricht(MailStore::kPosteingang, QStringLiteral("e"), 1, am(9), {}, {{"ONR", QStringLiteral("1")}, {"EKNR", QStringLiteral("200300")}});
    nachricht(MailStore::kPosteingang, QStringLiteral("k"), 1, am(8), {}, {{"KKNR", QStringLiteral("4711")}});
    nachricht(MailStore::kPosteingang, QStringLiteral("p"), 1, am(7), {}, {{"EKNR", QString::number(person)}});
    oeffnen();
    const struct {
        const char* id;
        QString editor;
    } faelle[] = {{"b", QStringLiteral("Bewohner 1 100300")},
                  {"e", QStringLiteral("Eigentümer %1").arg(eigner)},
                  {"k", QStringLiteral("Kontakt 4711")},
                  {"p", QStringLiteral("Eigentümer %1").arg(person)}};
    for (const auto& f : faelle) {
        geoeffnet.clear();
        klick(QString::fromLatin1(f.id));
        seite->linkKnopf()->click();
        EXPECT_EQ(geoeffnet, QStringList{f.editor}) << f.id;
    }
    EXPECT_TRUE(messages->messages.empty()) << messages->texts().join(u'|').toStdString();
    CommandRegistry::instance().remove(QStringLiteral("WStammdatenClick"));
    WindowRegistry::instance().remove(QStringLiteral("TEigEditDlg"));
    WindowRegistry::instance().remove(QStringLiteral("TLiefEdDlg"));
}

TEST_F(MailSeiteFenster, AnHtmlMailLoadsNothingAndHandsOnlyWebAndMailLinksOn)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int anfragen = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] { ++anfragen; });
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    TestNachricht n;
    n.cc = QStringLiteral("cc@example.org");
    n.html = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1s.css\"><script>fetch('%1js')</script></head><body>"
                            "<p>Hallo</p><img src=\"%1bild.png\"><a href=\"https://example.org/info\">Info</a></body></html>")
                 .arg(url);
    nachricht(MailStore::kPosteingang, QStringLiteral("h1"), 1, am(9), n);
    SeitenLinks links;
    oeffnen();
    ASSERT_TRUE(seite->zeigtHtml());
    EXPECT_EQ(seite->kopf()->maximumHeight(), 95);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(anfragen, 0);
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_TRUE(seite->htmlAnsicht()->toPlainText().contains(QStringLiteral("Hallo")));
    for (const char* u : {"https://example.org/info", "mailto:eva@example.org", "file:///etc/passwd"})
        emit seite->htmlAnsicht()->anchorClicked(QUrl(QString::fromLatin1(u)));
    EXPECT_EQ(links.urls, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/info")), QUrl(QStringLiteral("mailto:eva@example.org"))}));
    EXPECT_TRUE(seite->htmlAnsicht()->toPlainText().contains(QStringLiteral("Hallo")));
}

TEST_F(MailSeiteFenster, PrintingPutsTheHeaderLinesAboveTheText)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext fehlt";
    TestNachricht html;
    html.html = QStringLiteral("<p>Der HTML-Text</p>");
    nachricht(MailStore::kPosteingang, QStringLiteral("p1"), 1, am(10), html);
    nachricht(MailStore::kPosteingang, QStringLiteral("p2"), 1, am(9));
    oeffnen();
    QTemporaryDir aus;
    for (const char* id : {"p1", "p2"}) {
        klick(QString::fromLatin1(id));
        const QString pdf = aus.filePath(QString::fromLatin1(id) + QStringLiteral(".pdf"));
        TFrameMail::druckDialog() = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        befehl("dxBarButtonEMailPrint")->trigger();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished());
        // pdftotext gives ligatures ("ff") as one character
        const QString t = QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        for (const char* zeile : {"Betreff: Ablesung", "Von: Hans Meier <hans@example.org>", "An: ich@example.org", "Datum: 11.05.2026"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(zeile))) << id << ": " << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromLatin1(id) == u"p1" ? QStringLiteral("Der HTML-Text") : QStringLiteral("E-Mail-Text:")))
            << t.toStdString();
    }
    TFrameMail::druckDialog() = [](QPrinter&) { return false; };
}

TEST_F(MailSeiteFenster, FolderCommandsWithTheirTexts)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Posteingang/Mieter/2025"))));
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Entwürfe"))));
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Ablage"))));
    for (const char* id : {"t1", "t2", "t3"})
        nachricht(MailStore::kPapierkorb, QString::fromLatin1(id), 1, am(8));
    oeffnen();
    QTreeWidget* baum = seite->ordnerBaum();
    ASSERT_TRUE(seite->knoten(QStringLiteral("Posteingang/Mieter/2025")));
    EXPECT_EQ(seite->knoten(MailStore::kPapierkorb)->text(0), QStringLiteral("Papierkorb (3)"));
    auto vorher = TFrameMail::eingabe();
    QString antwort;
    TFrameMail::eingabe() = [&](const QString&, const QString&, QString& text) {
        text = antwort;
        return true;
    };
    {
        MessageRecorder m;
        // a new folder named after the trash, or one that is there
        baum->setCurrentItem(seite->knoten(MailStore::kPosteingang));
        antwort = QStringLiteral("papierkorb-alt");
        seite->neuerOrdner();
        antwort = QStringLiteral("Mieter");
        seite->neuerOrdner();
        // the inbox is neither deleted nor renamed
        seite->ordnerLoeschen();
        seite->ordnerUmbenennen();
        // a folder dropped onto a level-2 folder
        seite->ordnerZiehen(seite->knoten(QStringLiteral("Ablage")), seite->knoten(QStringLiteral("Posteingang/Mieter/2025")));
        QStringList texte;
        for (const QString& t : m.texts())
            if (!t.startsWith(QStringLiteral("Möchten Sie den neuen Ordner unter \"Posteingang\" anlegen?")))
                texte << t;
        EXPECT_EQ(texte, (QStringList{QStringLiteral("\"Papierkorb\" darf nicht im Ordnernamen enthalten sein. Bitt einen anderen Namen eingeben."),
                                      QStringLiteral("Der Ordner ist bereits vorhanden."),
                                      QStringLiteral("Der Ordner \"Posteingang\" kann nicht gelöscht werden, da es sich um ein "
                                                     "Standard-Ordner handelt!"),
                                      QStringLiteral("Der Ordner \"Posteingang\" kann nicht umbenannt werden, da es sich um ein "
                                                     "Standard-Ordner handelt."),
                                      QStringLiteral("Das Verschieben des Ordners wurde abgebrochen. Es sind maximal 3 Ebenen erlaubt!")}));
        EXPECT_EQ(m.texts().size(), 7) << "each new folder asks where it goes";
        EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("Ablage"))).isDir());
    }
    // a level-2 folder is renamed inside its parent
    baum->setCurrentItem(seite->knoten(QStringLiteral("Posteingang/Mieter/2025")));
    antwort = QStringLiteral("2025 alt");
    seite->ordnerUmbenennen();
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("Posteingang/Mieter/2025 alt"))).isDir());
    EXPECT_EQ(baum->currentItem()->text(0), QStringLiteral("2025 alt"));
    ASSERT_TRUE(seite->knoten(QStringLiteral("Posteingang/Mieter/2025 alt")));
    {
        // "Entwürfe" goes into the trash
        MessageRecorder m;
        baum->setCurrentItem(seite->knoten(QStringLiteral("Entwürfe")));
        seite->ordnerLoeschen();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Möchten Sie den Ordner \"Entwürfe\" wirklich in den Papierkorb verschieben?")});
        EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("Papierkorb/Entwürfe"))).isDir());
        EXPECT_TRUE(seite->knoten(QStringLiteral("Papierkorb/Entwürfe")));
        EXPECT_FALSE(seite->knoten(QStringLiteral("Entwürfe")));
    }
    {
        // the trash with its count asks to be emptied
        MessageRecorder m;
        baum->setCurrentItem(seite->knoten(MailStore::kPapierkorb));
        seite->ordnerLoeschen();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Der Ordner \"Papierkorb\" kann nicht gelöscht werden. Wollen Sie den Papierkorb leeren?")});
        EXPECT_TRUE(QFileInfo(pfad(MailStore::kPapierkorb)).isDir());
        EXPECT_EQ(QDir(pfad(MailStore::kPapierkorb)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
        EXPECT_EQ(seite->knoten(MailStore::kPapierkorb)->text(0), QStringLiteral("Papierkorb"));
    }
    TFrameMail::eingabe() = vorher;
}

TEST_F(MailSeiteFenster, MessagesDroppedOntoAFolderAndTheScreenshot)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Posteingang/Mieter"))));
    TestNachricht n;
    n.anhaenge = {{QStringLiteral("plan.pdf"), QByteArray("PDF")}};
    nachricht(MailStore::kPosteingang, QStringLiteral("d1"), 0, am(10), n, {{"ONR", QStringLiteral("1")}, {"BKNR", QStringLiteral("100100")}});
    nachricht(MailStore::kPosteingang, QStringLiteral("d2"), 1, am(9));
    nachricht(MailStore::kPosteingang, QStringLiteral("d3"), 0, QDateTime(QDate::currentDate(), QTime(7, 30)));
    haus(1);
    crm->EnsureDefaults();
    db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, ISVORLAGE) "
                                "values (gen_id(AUFGABE_ID_GEN, 1), 1, 0, 1, 'Zähler ablesen', :T, :T, :M, -1, 0)"),
                 {{QStringLiteral("T"), QDateTime(QDate::currentDate(), QTime(0, 0))}, {QStringLiteral("M"), ich}});
    db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, ISVORLAGE) "
                                "values (gen_id(AUFGABE_ID_GEN, 1), 1, 0, 0, 'Ohne Mitarbeiter', :T, :T, null, -1, 0)"),
                 {{QStringLiteral("T"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    oeffnen();
    seite->RefreshTerminListe(ich);
    EXPECT_EQ(seite->seitenliste().IBQuerySchedulerListe.recordCount(), 1);
    // "[alle]" below the side list: every open item, also those without staff
    seite->mitarbeiterAuswahl()->setCurrentIndex(1);
    EXPECT_EQ(seite->seitenliste().IBQuerySchedulerListe.recordCount(), 2);
    seite->mitarbeiterAuswahl()->setCurrentIndex(0);
    EXPECT_EQ(seite->seitenliste().IBQuerySchedulerListe.recordCount(), 1);
    seite->liste()->clearSelection();
    seite->liste()->topLevelItem(reihe(QStringLiteral("d2")))->setSelected(true);
    seite->nachrichtenZiehen(seite->knoten(MailStore::kPosteingang)); // its own folder: nothing
    EXPECT_EQ(seite->liste()->topLevelItemCount(), 3);
    seite->nachrichtenZiehen(seite->knoten(QStringLiteral("Posteingang/Mieter")));
    EXPECT_EQ(seite->liste()->topLevelItemCount(), 2);
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("Posteingang/Mieter"), QStringLiteral("d2"))));
    EXPECT_EQ(wert(indexVon(QStringLiteral("Posteingang/Mieter")), QStringLiteral("d2"), "STATUS"), QStringLiteral("1"));
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("d2"), "STATUS"), QStringLiteral("<fehlt>"));
    klick(QStringLiteral("d1"));
    EXPECT_TRUE(seite->liste()->topLevelItem(reihe(QStringLiteral("d3")))->text(6).startsWith(QStringLiteral(" 07:30")));
    EXPECT_TRUE(seite->grab().save(QDir(outputDir()).filePath(QStringLiteral("crm_email_seite.png"))));
}

// The archive from the e-mail page: the old message goes into the zip, the
// reorganisation follows and the page shows the rebuilt inbox.
TEST_F(MailSeiteFenster, ArchivingTakesTheOldMessagesOutOfTheShownList)
{
    nachricht(MailStore::kPosteingang, QStringLiteral("alt"), 1, am(8));
    nachricht(MailStore::kPosteingang, QStringLiteral("neu"), 1, am(9));
    {
        QFile f(pfad(MailStore::kPosteingang, QStringLiteral("alt")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
    }
    QTemporaryDir ziel;
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("CRM"), QStringLiteral("E-MAIL_ARCHIV_PFAD"), ziel.path());
    MitarbeiterName = QStringLiteral("Eva Klein");
    oeffnen();
    ASSERT_EQ(seite->liste()->topLevelItemCount(), 2);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TcrmEMailArchivForm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->setDatum(QDate(2021, 1, 1));
        d->cxButtonOKClick();
    });
    messages->messages.clear();
    seite->ArchiviereMails();
    EXPECT_EQ(messages->texts().value(2), QStringLiteral("E-Mail Ordner wurden reorganisiert.")) << messages->texts().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(ziel.path() + QStringLiteral("/e-mail_archiv_domvira_crm_vor_dem_01_01_2021_von_Eva Klein_.zip")));
    EXPECT_FALSE(QFile::exists(pfad(MailStore::kPosteingang, QStringLiteral("alt"))));
    EXPECT_EQ(wert(indexVon(MailStore::kPosteingang), QStringLiteral("alt"), "MSG_ID"), QStringLiteral("<fehlt>"));
    ASSERT_EQ(seite->liste()->topLevelItemCount(), 1);
    EXPECT_EQ(reihe(QStringLiteral("neu")), 0);
}

TEST(MailAnsichtZuordnen, TheViewersAssignmentIsThePagesWhileItShowsItsMessage)
{
    TEMailShowForm ansicht;
    QAction* zuordnen = ansicht.findChild<QAction*>(QStringLiteral("dxBarButtonZuordnen"));
    ASSERT_TRUE(zuordnen);
    int aufrufe = 0;
    ansicht.setZuordnen([&] { ++aufrufe; });
    zuordnen->trigger();
    EXPECT_EQ(aufrufe, 1);
    ansicht.setZuordnen({});
    MessageRecorder m;
    zuordnen->trigger();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_TRUE(m.texts().value(0).contains(QStringLiteral("steht in dieser Version noch nicht zur Verfügung"))) << m.texts().join(u'|').toStdString();
}

}
}

#include "TFrameMailTest.moc"
