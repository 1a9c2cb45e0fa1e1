// The address picker and the map window as windows: pages by mode, the choice
// handed back, the stored house filter, and the map page built for the view.
#include "core/IniFile.h"
#include "core/TVars.h"
#include "masterdata/tests/AdressenFixture.h"
#include "masterdata/ui/Kartenansicht.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"
#include "masterdata/ui/TFormKarte.h"

#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTableView>

namespace domv {
namespace {

using Adressauswahl::Seite;
using test::control;

class AdressenFenster : public test::Adressen {
protected:
    void SetUp() override
    {
        Adressen::SetUp();
        haus(1, 2, 1, QStringLiteral("Haus Eins"));
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME, BEMAIL, BTEL, BSTR) "
                                    "values (1, 100300, 3, 'Meier', 'Anna', 'anna@example.org', '0711 1', 'Weg 3') matching (ONR, KNR)"));
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME) values (1, 100400, 4, 'Stumm') matching (ONR, KNR)"));
        haltung(1, 200300, eigentuemer(QStringLiteral("Eigner"), QStringLiteral("Erna")));
        kontakt(QStringLiteral("Dachdecker"));
        staff(QStringLiteral("Kollegin"), {1});
    }
};

TEST_F(AdressenFenster, EmailModeChoosesATenantAndShowsEveryPage)
{
    TAdresseAuswahlForm form(db());
    form.Modus = 1;
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.aktiveSeite(), Seite::Bewohner);
    EXPECT_EQ(form.liste(Seite::Bewohner).recordCount(), 1) << "the tenant without e-mail is left out";
    const char* namen[4] = {"Bewohner", "Eigentuemer", "Kontakte", "Mitarbeiter"};
    for (int i = 3; i >= 0; --i) {
        form.seiteZeigen(Seite(i));
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.liste(Seite(i)).isOpen()) << namen[i];
        screenshot(form, QStringLiteral("TAdresseAuswahlForm_") + QString::fromLatin1(namen[i]));
    }
    EXPECT_EQ(form.liste(Seite::Kontakte).recordCount(), 0) << "no contact has an e-mail address";
    EXPECT_GE(form.liste(Seite::Mitarbeiter).recordCount(), 1) << "staff are listed without one";
    form.seiteZeigen(Seite::Bewohner);
    form.AuswahlClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.EMailAdresse, QStringLiteral("Meier <anna@example.org>"));
    EXPECT_EQ(form.ONR, 1);
    EXPECT_EQ(form.BewKNR, 100300);
    EXPECT_EQ(form.ENR, 3);
    EXPECT_EQ(form.EigKNR, -1);
    EXPECT_EQ(form.Telefon, QStringLiteral("0711 1"));
    EXPECT_EQ(form.Info, QStringLiteral("001 B.003.00 Meier Anna"));
}

TEST_F(AdressenFenster, TheNextDisplayOpensOnTheLastChosenTenant)
{
    db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BEMAIL) values (1, 100500, 5, 'Anders', 'a@example.org') "
                                "matching (ONR, KNR)"));
    TAdresseAuswahlForm form(db());
    form.Modus = 1;
    form.show();
    form.liste(Seite::Bewohner).locate(QStringLiteral("KNR"), 100500);
    form.AuswahlClick();
    ASSERT_EQ(form.BewKNR, 100500);
    form.hide();
    form.seiteZeigen(Seite::Mitarbeiter);
    form.show();
    EXPECT_EQ(form.aktiveSeite(), Seite::Bewohner);
    EXPECT_EQ(form.liste(Seite::Bewohner).value(QStringLiteral("KNR")).toInt(), 100500);
}

TEST_F(AdressenFenster, AGivenHouseShowsOnlyItsOwnersWithoutTheHouseChoice)
{
    haus(2, 1, 1, QStringLiteral("Anderes"));
    haltung(2, 200100, eigentuemer(QStringLiteral("Fremd")));
    TAdresseAuswahlForm form(db());
    form.Modus = 6;
    form.ONR = 1;
    form.show();
    EXPECT_EQ(form.aktiveSeite(), Seite::Eigentuemer);
    EXPECT_FALSE(form.hausCombo()->isVisible());
    ASSERT_EQ(form.liste(Seite::Eigentuemer).recordCount(), 1);
    form.AuswahlClick();
    EXPECT_EQ(form.EigKNR, 200300);
    EXPECT_EQ(form.ENR, 3);
    EXPECT_EQ(form.BewKNR, -1);
}

TEST_F(AdressenFenster, AnEmptyListRefusesTheChoice)
{
    TAdresseAuswahlForm form(db());
    form.Modus = 4;
    form.show();
    form.sucheSetzen(QStringLiteral("nichtda"));
    form.AuswahlClick();
    EXPECT_TRUE(said(QStringLiteral("Liste ist leer. Auswahl nicht möglich.")));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(AdressenFenster, AStoredHouseNoLongerListedLeavesAll)
{
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("CRM"), QStringLiteral("ADRESSEN_ONR"), 55);
    {
        TAdresseAuswahlForm form(db());
        form.show();
        EXPECT_EQ(form.hausCombo()->currentText(), QStringLiteral("[alle]"));
        form.hausCombo()->setCurrentIndex(1);
    }
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("CRM"), QStringLiteral("ADRESSEN_ONR"), 0), 1);
    TAdresseAuswahlForm wieder(db());
    wieder.show();
    EXPECT_EQ(TVars::HausNrAusText(wieder.hausCombo()->currentText()), 1);
}

// The map browser library of this build; the program finds it beside itself.
[[maybe_unused]] const bool kKartenbrowser = qputenv("DOMVIRA_KARTENBROWSER", DOMV_KARTENBROWSER);

TEST_F(AdressenFenster, TheMapWindowBuildsItsPageForTheBrowsersSize)
{
    // The browser's helper processes refuse to start as root inside their sandbox.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir daten;
    Vars->DatenPfad = daten.path() + u'/';
    Land = 2;
    TFormKarte karte;
    karte.zeigen({QStringLiteral("Schloßallee 1"), QStringLiteral("80331 München"), QStringLiteral("Büroweg 2"), QStringLiteral("10115 Berlin")});
    QCoreApplication::processEvents();
    EXPECT_EQ(karte.Land, QStringLiteral("Austria"));
    screenshot(karte, QStringLiteral("TFormKarte"));
    const QString pfad = karte.KarteErstellen(false);
    ASSERT_FALSE(pfad.isEmpty());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QSize s = karte.ansicht()->ansichtsGroesse();
    EXPECT_TRUE(text.contains(QStringLiteral("width:%1px; height:%2px;").arg(s.width() - 40).arg(s.height() - 40)));
    EXPECT_TRUE(text.contains(QStringLiteral("StartGeocoding(\"Schlossallee 1, 80331 München, Austria\")")));
    EXPECT_EQ(control<QLineEdit>(karte, QStringLiteral("cxTextEditStrasse"))->text(), QStringLiteral("Schlossallee 1"));
    Land = 1;
}

}
}
