#include "core/MailStore.h"
#include "crm/MailReorganisation.h"
#include "crm/tests/MailTestNachricht.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

using MailStore::Index;

class MailReorganisationTest : public ::testing::Test {
protected:
    QTemporaryDir wurzel;

    void SetUp() override { MailStore::standardOrdnerAnlegen(wurzel.path()); }
    QString ordner(const QString& rel) const { return MailStore::ordnerPfad(wurzel.path(), rel); }
    void datei(const QString& rel, const QString& id, const QList<std::pair<QString, int>>& crm = {})
    {
        test::TestNachricht t;
        t.betreff = QStringLiteral("Betreff ") + id;
        QByteArray roh = t.roh();
        for (const auto& [name, wert] : crm)
            MailStore::crmHeaderSetzen(roh, name, wert);
        ASSERT_TRUE(MailStore::nachrichtSpeichern(ordner(rel) + id + QStringLiteral(".msg"), roh));
    }
    Index index(const QString& rel) const
    {
        Index i;
        i.laden(ordner(rel) + MailStore::kIndexDatei);
        return i;
    }
};

TEST_F(MailReorganisationTest, RowsFollowTheMessageFilesAndKeptRowsStayAsTheyWere)
{
    const QString eingang = MailStore::kPosteingang;
    datei(eingang, QStringLiteral("behalten"), {{QStringLiteral("STATUS"), 2}});
    datei(eingang, QStringLiteral("ohneZeile"));
    Index i;
    int z = i.anfuegen();
    i.setzen(z, QStringLiteral("MSG_ID"), QStringLiteral("weg"));
    z = i.anfuegen();
    i.setzen(z, QStringLiteral("MSG_ID"), QStringLiteral("behalten"));
    i.setzen(z, QStringLiteral("STATUS"), QStringLiteral("3"));
    i.setzen(z, QStringLiteral("BETREFF"), QStringLiteral("von Hand"));
    // Same id in another case is another message.
    z = i.anfuegen();
    i.setzen(z, QStringLiteral("MSG_ID"), QStringLiteral("OHNEZEILE"));
    ASSERT_TRUE(i.speichern(ordner(eingang) + MailStore::kIndexDatei));

    const MailReorganisation::Ergebnis e = MailReorganisation::ordnerReorganisieren(ordner(eingang), 7);
    EXPECT_EQ(e.angefuegt, 1);
    EXPECT_EQ(e.entfernt, 2);
    EXPECT_TRUE(e.fehler.isEmpty());

    const Index neu = index(eingang);
    ASSERT_EQ(neu.anzahl(), 2);
    EXPECT_EQ(neu.wert(0, QStringLiteral("MSG_ID")), QStringLiteral("behalten"));
    EXPECT_EQ(neu.wert(0, QStringLiteral("STATUS")), QStringLiteral("3"));
    EXPECT_EQ(neu.wert(0, QStringLiteral("BETREFF")), QStringLiteral("von Hand"));
    EXPECT_EQ(neu.wert(1, QStringLiteral("MSG_ID")), QStringLiteral("ohneZeile"));
    EXPECT_EQ(neu.wert(1, QStringLiteral("BETREFF")), QStringLiteral("Betreff ohneZeile"));
    EXPECT_EQ(neu.wert(1, QStringLiteral("ID_MITARBEITER")), QStringLiteral("7"));
    EXPECT_EQ(neu.wert(1, QStringLiteral("AN")), QStringLiteral("ich@example.org"));
    EXPECT_EQ(neu.wert(1, QStringLiteral("DATUM")), QStringLiteral("10.05.2011 09:15:00"));

    // A second run finds nothing to do.
    const MailReorganisation::Ergebnis zweiter = MailReorganisation::ordnerReorganisieren(ordner(eingang), 7);
    EXPECT_EQ(zweiter.angefuegt, 0);
    EXPECT_EQ(zweiter.entfernt, 0);
    EXPECT_EQ(index(eingang).anzahl(), 2);
}

TEST_F(MailReorganisationTest, NewRowsTakeStateFlagCategoryAndCaseFromTheCrmHeaders)
{
    struct Fall {
        const char* id;
        QList<std::pair<QString, int>> kopf;
        const char *status, *prioritaet, *kategorie, *vorgang;
    };
    const QList<Fall> faelle = {
        {"mitKopf", {{QStringLiteral("STATUS"), 2}, {QStringLiteral("KATEGORIE"), 5}}, "2", "1", "5", ""},
        {"ohneKopf", {}, "1", "1", "", ""},
        {"alles", {{QStringLiteral("STATUS"), 0}, {QStringLiteral("PRIORITAET"), 2}, {QStringLiteral("VORGANG_ID"), 41}}, "0", "2", "", "41"},
    };
    for (const Fall& f : faelle)
        datei(MailStore::kGesendet, QString::fromLatin1(f.id), f.kopf);
    // A header that is no number counts as missing.
    {
        test::TestNachricht t;
        QByteArray roh = t.roh();
        roh.replace("Subject:", "X-DOMVIRA-CRM-STATUS: zwei\r\nSubject:");
        ASSERT_TRUE(MailStore::nachrichtSpeichern(ordner(MailStore::kGesendet) + QStringLiteral("keineZahl.msg"), roh));
    }
    EXPECT_EQ(MailReorganisation::ordnerReorganisieren(ordner(MailStore::kGesendet), 3).angefuegt, 4);

    const Index i = index(MailStore::kGesendet);
    const auto zeile = [&](const QString& id) {
        for (int z = 0; z < i.anzahl(); ++z)
            if (i.wert(z, QStringLiteral("MSG_ID")) == id)
                return z;
        return -1;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id);
        const int z = zeile(QString::fromLatin1(f.id));
        ASSERT_GE(z, 0);
        EXPECT_EQ(i.wert(z, QStringLiteral("STATUS")), QString::fromLatin1(f.status));
        EXPECT_EQ(i.wert(z, QStringLiteral("PRIORITAET")), QString::fromLatin1(f.prioritaet));
        EXPECT_EQ(i.wert(z, QStringLiteral("KATEGORIE_ID")), QString::fromLatin1(f.kategorie));
        EXPECT_EQ(i.wert(z, QStringLiteral("VORGANG_ID")), QString::fromLatin1(f.vorgang));
    }
    const int z = zeile(QStringLiteral("keineZahl"));
    ASSERT_GE(z, 0);
    EXPECT_EQ(i.wert(z, QStringLiteral("STATUS")), QStringLiteral("1"));
}

TEST_F(MailReorganisationTest, EveryFolderOfTheTreeIsRebuiltWithItsProgressText)
{
    ASSERT_TRUE(QDir(ordner(MailStore::kPosteingang)).mkdir(QStringLiteral("Mieter")));
    datei(QStringLiteral("Posteingang/Mieter"), QStringLiteral("unten"));
    datei(MailStore::kPapierkorb, QStringLiteral("geloescht"));
    // A file without a message is left without row.
    QFile leer(ordner(MailStore::kPosteingang) + QStringLiteral("kaputt.msg"));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();

    QStringList texte;
    int maximum = 0;
    const MailReorganisation::Ergebnis e = MailReorganisation::ReorganisiereOrdner(
        wurzel.path(), 1, [&](int position, int max, const QString& text) {
            texte << QString::number(position) + QLatin1Char(' ') + text;
            maximum = max;
        });
    EXPECT_EQ(e.angefuegt, 2);
    EXPECT_EQ(maximum, 4);
    EXPECT_EQ(texte, (QStringList{QStringLiteral("1 Reorganisiere Ordner Posteingang..."),
                                  QStringLiteral("2 Reorganisiere Ordner Mieter..."),
                                  QStringLiteral("3 Reorganisiere Ordner Gesendet..."),
                                  QStringLiteral("4 Reorganisiere Ordner Papierkorb...")}));
    EXPECT_EQ(index(QStringLiteral("Posteingang/Mieter")).anzahl(), 1);
    EXPECT_EQ(index(MailStore::kPapierkorb).anzahl(), 1);
    EXPECT_EQ(index(MailStore::kPosteingang).anzahl(), 0);
}

}
}
