// The contacts import: vCards read as they come from phones and mail programs,
// and a real CardDAV address book (radicale on loopback, TLS).
#include "core/DavBibliothek.h"
#include "core/testing/RadicaleTestServer.h"
#include "crm/DavKlient.h"
#include "crm/KontakteImport.h"
#include "crm/tests/CrmFixture.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace domv {
namespace {

using KI = KontakteImport;

TEST(KontakteImport, CardsAreReadAndMappedAsTheContactEditorKeepsThem)
{
    const QByteArray vcf =
        // vCard 4 with folding, escapes, a group, a home and a work address
        "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\n"
        "N:Müller;Hans;;Herr;\r\nFN:Hans Müller\r\nORG:Hausverwaltung Nord\\, GmbH;Technik\r\n"
        "ADR;TYPE=work:;;Industriestr. 4;Hamburg;;20095;DE\r\n"
        "item1.ADR;TYPE=home:;;Lange\r\n  Reihe 7;München;;80331;DE\r\n"
        "TEL;TYPE=work,voice:040 111\r\nTEL;TYPE=home:089 222\r\nTEL;TYPE=cell:0170 333\r\nTEL;TYPE=fax,work:040 112\r\n"
        "EMAIL:hans@example.org\r\nEMAIL;PREF=1:h.mueller@example.org\r\nURL;TYPE=home:https://mueller.example.org\r\n"
        "CATEGORIES:Handwerker\r\nNOTE:Zeile 1\\nZeile 2\r\nEND:VCARD\r\n"
        // vCard 2.1 as a mail program exports it: bare types, quoted-printable in Windows-1252
        "BEGIN:VCARD\nVERSION:2.1\nN:;Ilse\nORG:Stadtwerke\nADR;WORK;ENCODING=QUOTED-PRINTABLE;CHARSET=Windows-1252:;;Gro=DF=\n"
        "e Gasse 1;K=F6ln;;50667;\nTEL;WORK;VOICE:0221 5\nEND:VCARD\n";
    const QList<KI::Karte> karten = KI::kartenLesen(vcf);
    ASSERT_EQ(karten.size(), 2);

    const KI::Zeile a = KI::zeile(karten[0]);
    EXPECT_EQ(a.name, QStringLiteral("Müller"));
    EXPECT_EQ(a.vorname, QStringLiteral("Hans"));
    EXPECT_EQ(a.anrede, QStringLiteral("Herr"));
    EXPECT_EQ(a.firma, QStringLiteral("Hausverwaltung Nord, GmbH"));
    EXPECT_EQ(a.zusatz, QStringLiteral("Hausverwaltung Nord, GmbH"));
    // the home address before the business one
    EXPECT_EQ(a.strasse, QStringLiteral("Lange Reihe 7"));
    EXPECT_EQ(a.plz, QStringLiteral("80331"));
    EXPECT_EQ(a.ort, QStringLiteral("München"));
    EXPECT_EQ(a.land, QStringLiteral("DE"));
    EXPECT_EQ(a.tel1, QStringLiteral("089 222"));
    EXPECT_EQ(a.tel2, QStringLiteral("040 111"));
    EXPECT_EQ(a.mobil, QStringLiteral("0170 333"));
    EXPECT_EQ(a.fax, QStringLiteral("040 112"));
    EXPECT_EQ(a.email, QStringLiteral("h.mueller@example.org"));
    EXPECT_EQ(a.internet, QStringLiteral("https://mueller.example.org")); // only a personal page
    EXPECT_EQ(a.kategorie, QStringLiteral("Handwerker"));
    EXPECT_EQ(a.entryId, int(0xe1eff6b1u));

    const KI::Zeile b = KI::zeile(karten[1]);
    EXPECT_TRUE(b.name.isEmpty());
    EXPECT_EQ(b.vorname, QStringLiteral("Ilse"));
    EXPECT_EQ(b.strasse, QStringLiteral("Große Gasse 1"));
    EXPECT_EQ(b.ort, QStringLiteral("Köln"));
    EXPECT_EQ(b.tel2, QStringLiteral("0221 5"));
    EXPECT_EQ(b.kategorie, QStringLiteral("Nicht zugeordnet"));
    EXPECT_NE(b.entryId, 0); // no UID: known by name and company

    // The number of a UID: its last eight hex digits; two such UIDs are one contact.
    EXPECT_EQ(KI::HexToInt(QStringLiteral("0000ff0a")), 0xff0a);
    EXPECT_EQ(KI::HexToInt(QStringLiteral("12G4")), 0);
    EXPECT_EQ(KI::entryId(QStringLiteral("aaaa-0000002a")), KI::entryId(QStringLiteral("bbbb-0000002a")));
    EXPECT_NE(KI::entryId(QStringLiteral("kontakt-1@telefon")), KI::entryId(QStringLiteral("kontakt-2@telefon")));
    EXPECT_NE(KI::entryId(QStringLiteral("kontakt-1@telefon")), 0);
}

class Adressbuch : public test::CrmFixture {
protected:
    test::RadicaleTestServer server;

    void SetUp() override
    {
        CrmFixture::SetUp();
        ASSERT_TRUE(server.starten()) << server.fehler().toStdString();
        davBibliothek().setZertifikatsdatei(server.zertifikat());
    }
    void TearDown() override
    {
        davBibliothek().setZertifikatsdatei({});
        CrmFixture::TearDown();
    }
    static QByteArray karte(int i)
    {
        return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1-karte\r\nN:Nachname%2;Vorname%2;;;\r\nFN:Vorname%2 Nachname%2\r\n"
                              "TEL;TYPE=WORK:030 %2\r\nEMAIL:k%2@example.org\r\nEND:VCARD\r\n")
            .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
            .arg(i)
            .toUtf8();
    }
    void ablegen(DavKlient& k, int i) { k.anlegen(QStringLiteral("karte%1.vcf").arg(i), karte(i), "text/vcard"); }
    QStringList kontakte()
    {
        QStringList r;
        Query q(db(), QStringLiteral("select KNR, ENTRYID, NAME, VORNAME, TEL2, EMAIL, BRANCHE from LIEFERAN "
                                     "where ENTRYID is not null order by KNR"));
        q.exec();
        while (q.next()) {
            QStringList z;
            for (int i = 0; i < 7; ++i)
                z << q.value(i).toString();
            r << z.join(u'|');
        }
        return r;
    }
    QList<KI::Zeile> lesen(DavKlient& k)
    {
        QList<KI::Karte> karten;
        for (const DavKlient::Eintrag& e : k.karten())
            karten << KI::kartenLesen(e.daten);
        return KI::laden(db(), karten);
    }
};

TEST_F(Adressbuch, FiftyCardsOnceThenOnlyTheNewOne)
{
    DavKlient buch(server.adressbuch(), QStringLiteral("benutzer"), QStringLiteral("geheim"));
    for (int i = 1; i <= 50; ++i)
        ablegen(buch, i);
    QList<KI::Zeile> zeilen = lesen(buch);
    ASSERT_EQ(zeilen.size(), 50);
    EXPECT_TRUE(std::all_of(zeilen.cbegin(), zeilen.cend(), [](const KI::Zeile& z) { return z.status == 1; }));
    EXPECT_EQ(KI::importieren(db(), zeilen, false), 50);
    const QStringList einmal = kontakte();
    ASSERT_EQ(einmal.size(), 50);
    EXPECT_TRUE(einmal.filter(QStringLiteral("|Nachname7|Vorname7|030 7|k7@example.org|Nicht zugeordnet")).size() == 1);

    // Imported again: nothing changes, no contact is added.
    zeilen = lesen(buch);
    EXPECT_TRUE(std::none_of(zeilen.cbegin(), zeilen.cend(), [](const KI::Zeile& z) { return z.status == 1; }));
    KI::importieren(db(), zeilen, false);
    EXPECT_EQ(kontakte(), einmal);

    // A new card in the address book: "Neue" takes it alone.
    ablegen(buch, 51);
    zeilen = lesen(buch);
    QList<KI::Zeile> neue;
    for (const KI::Zeile& z : zeilen)
        if (z.status == 1)
            neue << z;
    ASSERT_EQ(neue.size(), 1);
    EXPECT_EQ(neue.first().name, QStringLiteral("Nachname51"));
    EXPECT_EQ(KI::importieren(db(), neue, false), 1);
    const QStringList danach = kontakte();
    ASSERT_EQ(danach.size(), 51);
    EXPECT_EQ(danach.mid(0, 50), einmal);

    // A card without a last name becomes "k.A.".
    KI::Zeile ohne;
    ohne.vorname = QStringLiteral("Ohne");
    ohne.entryId = 4242;
    KI::importieren(db(), {ohne}, false);
    EXPECT_EQ(db().scalar(QStringLiteral("select NAME from LIEFERAN where ENTRYID = 4242")).toString(), QStringLiteral("k.A."));

    // A wrong password reads nothing and adds nothing.
    DavKlient falsch(server.adressbuch(), QStringLiteral("benutzer"), QStringLiteral("falsch"));
    try {
        lesen(falsch);
        ADD_FAILURE() << "read with a wrong password";
    } catch (const DavFehler& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Der Server hat die Anmeldung abgelehnt: Benutzername oder Kennwort sind falsch."));
    }
    EXPECT_EQ(kontakte().size(), 52);
}

}
}
