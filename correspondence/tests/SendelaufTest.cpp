// The send loop: one message per recipient through the local mail server, a
// record per message sent, the stop at the first refusal, and the texts after it.
#include "correspondence/Faxregeln.h"
#include "correspondence/Sendelauf.h"
#include "correspondence/TxDokument.h"
#include "correspondence/tests/SerienbriefFixture.h"
#include "core/SmtpVersand.h"
#include "core/testing/SmtpTestServer.h"

#include <QJsonArray>

namespace domv::test {
namespace {

TEST(Sendelauf, AccountAndHouseAreReadFromBothEntryForms)
{
    struct Fall {
        const char* eintrag;
        int konto, haus;
    };
    const Fall faelle[] = {
        {"H001 B.001.00 Müller <m@x.de>", 100100, 1},
        {"H012 E.003.01 Berger\t\t57", 200301, 12},
        {"B.002.00 Schmidt <s@x.de>", 100200, 0},
        {"E.010.00 Eigner", 201000, 0},
        {"Müller <m@x.de>", 0, 0},
        {"", 0, 0},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Sendelauf::kontoAusEintrag(QString::fromUtf8(f.eintrag)), f.konto) << f.eintrag;
        EXPECT_EQ(Sendelauf::hausAusEintrag(QString::fromUtf8(f.eintrag)), f.haus) << f.eintrag;
    }
}

TEST(Sendelauf, PlaceholdersShowTheirValuesInThePlainText)
{
    TxDokument doc;
    QTextCursor c(doc.haupttext());
    c.insertText(QStringLiteral("Hallo "));
    doc.feldEinfuegen(c, 6, QStringLiteral("«Briefanrede»"));
    c.insertText(QStringLiteral(" "));
    doc.feldEinfuegen(c, 4, QStringLiteral("«Name»"));
    c.insertText(QStringLiteral(","));
    c.insertBlock();
    c.insertText(QStringLiteral("anbei die Abrechnung."));
    const QString text = Sendelauf::textMitFeldern(doc, [](int n) { return n == 6 ? QStringLiteral("Frau") : QStringLiteral("Müller"); });
    EXPECT_EQ(text, "Hallo Frau Müller,\nanbei die Abrechnung.");
    // Placeholders carry merge position + 1; number 77 reads cell 77.
    EXPECT_EQ(Sendelauf::platzhalterPosition(4), 3);
    EXPECT_EQ(Sendelauf::platzhalterPosition(259), 258);
    EXPECT_EQ(Sendelauf::platzhalterPosition(77), 77);
}

TEST(Sendelauf, TheFaxSuccessNamesOnlyTheRecipientsSent)
{
    const QString t = Sendelauf::faxErfolgText({"H001 B.001.00 Anders <Fax: 1>", "H001 B.002.00 Berg <Fax: 2>\t\t5"}, "v@x.de");
    EXPECT_EQ(t, "Dokument erfolgreich an folgende Empfänger gefaxt:\r\rH001 B.001.00 Anders <Fax: 1>\rH001 B.002.00 Berg <Fax: 2>\r"
                 "\rPrüfen Sie das Posteingangsfach für v@x.de. Sie erhalten hier eine Bestätigung vom Fax-Server.");
}

class Versand : public Serienbrief {
protected:
    SmtpTestServer server;
    QTemporaryDir ablage;

    bool starten(const QStringList& ablehnen)
    {
        if (!klartextServerStarten(server, ablehnen))
            return false;
        Vars->VerwMail = QStringLiteral("verwaltung@example.org");
        Vars->MailFehlerListe.clear();
        return true;
    }
    int nachweise() { return db().scalar("select count(*) from NACHWEIS").toInt(); }
};

TEST_F(Versand, AFaxRunStopsAtTheRefusedRecipientAndKeepsTheRecordsBefore)
{
    ASSERT_TRUE(starten({"004922122@fax.example.de"})) << server.fehler().toStdString();
    Vars->SmtpSignatur = QStringLiteral("Mit freundlichen Grüßen<br>Berger");
    const QString pdf = ablage.filePath("dokument.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n%%EOF\n");
    f.close();
    const QStringList eintraege = {"H001 B.001.00 Anders <Fax: 0221 11>", "H001 B.002.00 Berg <Fax: 0221 22>",
                                   "H001 B.003.00 Claus <Fax: 0221 33>"};
    const int vorher = nachweise();
    Sendelauf::Lauf lauf;
    lauf.ausgabeArt = Sendelauf::kFax;
    lauf.anzahl = 3;
    lauf.nachweis = true;
    lauf.posten = [&](int i) {
        Sendelauf::Posten p;
        p.eintrag = eintraege[i];
        p.adresse = Faxregeln::faxAdresse(eintraege[i], "fax.example.de", 1);
        p.anhaenge = {pdf};
        p.nachweis.dokument = pdf;
        p.nachweis.archivTreeNr = 7;
        Sendelauf::verknuepfen(p.nachweis, 1, p.eintrag, nullptr, i);
        return p;
    };
    const Sendelauf::Ergebnis e = Sendelauf::ausfuehren(db(), lauf);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.gesendet, 1);
    EXPECT_EQ(e.gesendete, QStringList{eintraege[0]});
    // The first went out, the third never.
    ASSERT_EQ(server.nachrichten().size(), 1);
    const QJsonObject umschlag = server.umschlag(server.nachrichten()[0]);
    EXPECT_EQ(umschlag.value("to").toArray().at(0).toString(), "004922111@fax.example.de");
    const QJsonObject msg = server.lesen(server.nachrichten()[0]);
    EXPECT_EQ(msg.value("subject").toString(), "");
    // A fax stays without text: no signature for the fax server.
    EXPECT_EQ(msg.value("body").toString().trimmed(), "");
    Vars->SmtpSignatur.clear();
    // Progress: the fax numbers count, up to the refused one.
    EXPECT_EQ(fortschritt.status, (QStringList{"Sende Empfänger 1 von 3", "Sende Empfänger 2 von 3"}));
    // One record, committed: another connection sees it.
    EXPECT_EQ(nachweise(), vorher + 1);
    db().rollbackRetaining();
    EXPECT_EQ(nachweise(), vorher + 1);
    Query q(db(), "select OBJEKT, KNR, DOKUMENT, ARCHIV_TREE_NR, ERLEDIGT from NACHWEIS order by NR desc");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 100100);
    EXPECT_EQ(q.value(2).toString(), pdf);
    EXPECT_EQ(q.value(3).toInt(), 7);
    // The error text names the refused address and the hint.
    const QString fehler = Sendelauf::fehlerText(Vars->MailFehlerListe);
    EXPECT_TRUE(fehler.startsWith("004922122@fax.example.de")) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains("Wichtiger Hinweis: Dieser Fehler wird nicht von Domvira verursacht."));
    Sendelauf::meldungZeigen(Sendelauf::kFax, e, "verwaltung@example.org");
    ASSERT_EQ(messages->messages.size(), 1u);
    EXPECT_EQ(messages->messages[0].kind, MsgKind::Error);
}

TEST_F(Versand, StoppingTheProgressEndsTheRunAfterTheCurrentRecipient)
{
    ASSERT_TRUE(starten({})) << server.fehler().toStdString();
    Vars->SmtpSignatur = QStringLiteral("Mit freundlichen Grüßen<br>Hausverwaltung Berger");
    fortschritt.abbruchNach = 2;
    Sendelauf::Lauf lauf;
    lauf.ausgabeArt = Sendelauf::kEMail;
    lauf.anzahl = 3;
    lauf.posten = [](int i) {
        Sendelauf::Posten p;
        p.eintrag = QStringLiteral("H001 B.00%1.00 X <x%1@example.org>").arg(i + 1);
        p.adresse = QStringLiteral("x%1@example.org").arg(i + 1);
        p.betreff = QStringLiteral("Betreff");
        p.text = QStringLiteral("Text %1").arg(i + 1);
        return p;
    };
    const int vorher = nachweise();
    const Sendelauf::Ergebnis e = Sendelauf::ausfuehren(db(), lauf);
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_EQ(e.gesendet, 2);
    EXPECT_EQ(server.nachrichten().size(), 2);
    // Each letter's mail ends with the account's signature.
    EXPECT_EQ(server.lesen(server.nachrichten()[1]).value("body").toString().trimmed(),
              "Text 2\n\nMit freundlichen Grüßen\nHausverwaltung Berger");
    Vars->SmtpSignatur.clear();
    EXPECT_EQ(fortschritt.status, (QStringList{"Sende Empfänger", "Sende Empfänger"}));
    // No evidence asked: no record.
    EXPECT_EQ(nachweise(), vorher);
    // A successful e-mail run shows nothing.
    Sendelauf::meldungZeigen(Sendelauf::kEMail, e, {});
    EXPECT_TRUE(messages->messages.empty());
}

}
}
