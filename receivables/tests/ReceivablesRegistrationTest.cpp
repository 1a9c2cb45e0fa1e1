#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "receivables/Bankverzeichnis.h"
#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/ui/ReceivablesRegistration.h"

namespace domv::test {

namespace {

// The commands of the bank directory as the program registers them.
class BankverzeichnisBefehle : public ReceivablesTest {
protected:
    int zeilen() { return value(QStringLiteral("select count(*) from ONLBBLZ")).toInt(); }
};

TEST_F(BankverzeichnisBefehle, CommandsOfTheBankDirectory)
{
    registerReceivables(nullptr);
    CommandRegistry& c = CommandRegistry::instance();
    haus(1, QStringLiteral("Parkhaus"));
    bewohner(1, 100100, {{QStringLiteral("BBLZ"), QStringLiteral("37040044")}, {QStringLiteral("BKONTO"), QStringLiteral("532013000")}});
    db().commitRetaining();

    // An empty directory is not current: the settings button only says so.
    c.run(QStringLiteral("cxButtonBICIBANClick"), QStringLiteral("BIC und IBAN aus BLZ und Konto-Nr. vorbelegen"));
    EXPECT_EQ(messages.texts(), QStringList{Bankverzeichnis::kMsgNichtAktuell});

    // After a new program file the opening sequence runs the load of the per-user file.
    verzeichnisDatei();
    c.run(QStringLiteral("ImportBankDirectory"), QStringLiteral("BLZ-Verzeichnis aktualisieren"));
    EXPECT_EQ(zeilen(), 42);
    QFile::remove(UserDatenPfad + Bankverzeichnis::kDateiName);
    db().execute(QStringLiteral("delete from ONLBBLZ"));
    c.run(QStringLiteral("ImportBankDirectory"), QStringLiteral("BLZ-Verzeichnis aktualisieren"));
    const int mitgeliefert = zeilen();
    EXPECT_GT(mitgeliefert, 3000) << "without the per-user file: the directory that ships with the program";
    // The first start of a firm fills an empty table, and only an empty one.
    verzeichnisDatei();
    c.run(QStringLiteral("BankverzeichnisErststart"), QStringLiteral("BLZ-Verzeichnis laden"));
    EXPECT_EQ(zeilen(), mitgeliefert);
    db().execute(QStringLiteral("delete from ONLBBLZ"));
    c.run(QStringLiteral("BankverzeichnisErststart"), QStringLiteral("BLZ-Verzeichnis laden"));
    EXPECT_EQ(zeilen(), 42) << "a service file in the per-user data folder comes first";

    // Current now: "Nein" changes nothing, "Ja" completes and says so.
    messages.messages.clear();
    messages.answers = {mrNo};
    c.run(QStringLiteral("cxButtonBICIBANClick"), QStringLiteral("BIC und IBAN aus BLZ und Konto-Nr. vorbelegen"));
    EXPECT_TRUE(value(QStringLiteral("select BBIC from BEWOHNER where KNR=100100")).isNull());
    messages.answers = {mrYes, mrOk};
    c.run(QStringLiteral("cxButtonBICIBANClick"), QStringLiteral("BIC und IBAN aus BLZ und Konto-Nr. vorbelegen"));
    EXPECT_EQ(value(QStringLiteral("select BBIC from BEWOHNER where KNR=100100")).toString(), QStringLiteral("COBADEFF370"));
    EXPECT_EQ(messages.texts(), (QStringList{Bankverzeichnis::kFrageErgaenzen, Bankverzeichnis::kFrageErgaenzen,
                                             Bankverzeichnis::kMsgErgaenzt}));
    for (const char* id : {"ImportBankDirectory", "cxButtonBICIBANClick", "BankverzeichnisErststart"})
        c.remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TUebDlg"));
}

}
}
