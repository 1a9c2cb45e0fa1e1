#include "accounting/tests/AccountingFixture.h"
#include "reports/tests/Listenfenster.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "reports/Listendaten.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/Personenlistenlader.h"
#include "reports/ui/TListenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using namespace domv;
using namespace domv::test;

namespace {

void bild(QWidget* w, const QString& name)
{
    fensterbild(w, name, QSize(1200, 650));
}

}

// A house with tenants and owners: moves, a notice, a graduated rent and
// birthdays in this year's current month.
class PersonenlistenFensterTest : public Listenhaus {
protected:
    int jahr = QDate::currentDate().year();
    int monat = QDate::currentDate().month();
    void SetUp() override
    {
        Listenhaus::SetUp();
        db().execute(QStringLiteral("update OBJEKTE set BSONST = 2 where ONR = 1"));
        const QDate tag(jahr, monat, 1);
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, BNAME, BVNAME, VBEGINN, VENDE, GEKDATUM, GEBURTSDATUM, BTEL) "
                                    "values (1, 100100, 'Maier', 'Anna', :V, :E, :G, :B, '0711 1') matching (ONR, KNR)"),
                     {{QStringLiteral("V"), QDate(2020, 1, 1)}, {QStringLiteral("E"), tag.addDays(20)},
                      {QStringLiteral("G"), tag.addDays(2)}, {QStringLiteral("B"), QDate(1970, monat, 12)}});
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, GEBURTSDATUM) values (7, 'Ernst', 'Eva', :G)"),
                     {{QStringLiteral("G"), QDate(1955, monat, 3)}});
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, EIGNR, EZBEGINN) values (1, 200100, 7, :B) matching (ONR, KNR)"),
                     {{QStringLiteral("B"), tag.addDays(5)}});
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->DatumVon = QDate(jahr, 1, 1);
        Vars->DatumBis = QDate(jahr, 12, 31);
        personenlistenEinrichten();
    }
    void TearDown() override
    {
        for (const char* n : {"LoadStaffMietListe", "LoadEinAuszugListe", "LoadGeburtstagslisteBew", "LoadGeburtstagslisteEig"})
            Listenlader::instance().removeLader(QString::fromLatin1(n));
        Vars->ErinnerungsListe = false;
        Listenhaus::TearDown();
    }
    std::unique_ptr<TListenForm> oeffnen(int gruppe, int typ)
    {
        auto f = listenfenster(db(), gruppe, typ, 1);
        f->show();
        return f;
    }
    void zeitraum(TListenForm& f)
    {
        Vars->FreiVon = QDate(jahr, 1, 1);
        Vars->FreiBis = QDate(jahr, 12, 31);
        auto* z = control<QComboBox>(f, "ZeitCBox");
        z->setCurrentIndex(0);
        z->setCurrentIndex(7);
    }
};

TEST_F(PersonenlistenFensterTest, BildschirmfotosDerPersonenlisten)
{
    struct Fall {
        int gruppe, typ, zeilen;
        const char* name;
    };
    for (const Fall& fall : {Fall{1, 8, 0, "Liste_1_8_Staffelmieten"}, Fall{1, 9, 1, "Liste_1_9_EinAuszug"},
                             Fall{1, 11, 1, "Liste_1_11_Gekuendigte"}, Fall{1, 12, 1, "Liste_1_12_GeburtstageBewohner"},
                             Fall{2, 9, 1, "Liste_2_9_GeburtstageEigentuemer"}, Fall{2, 7, 1, "Liste_2_7_EinAuszug"}}) {
        SCOPED_TRACE(fall.name);
        auto f = oeffnen(fall.gruppe, fall.typ);
        zeitraum(*f);
        ASSERT_NE(f->grid()->model(), nullptr);
        EXPECT_EQ(f->grid()->model()->rowCount(), fall.zeilen);
        // No caption is cut ("Geburtstag am").
        const QHeaderView* h = f->grid()->horizontalHeader();
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c))
                EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << f->grid()->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        bild(f.get(), QString::fromLatin1(fall.name));
    }
}

TEST_F(PersonenlistenFensterTest, ErinnerungszeitraumEinmalGenutzt)
{
    Vars->ErinnerungsListe = true;
    Vars->ErinnerungVon = QDate(2001, 1, 1);
    Vars->ErinnerungBis = QDate(2001, 12, 31);
    auto f = oeffnen(1, 9);
    Dataset& ds = f->daten().BEAusEinzugQuery;
    ASSERT_TRUE(ds.isOpen());
    EXPECT_EQ(ds.param(QStringLiteral("IONR")).toInt(), -1);
    EXPECT_EQ(ds.param(QStringLiteral("DTVON")).toDate(), QDate(2001, 1, 1));
    EXPECT_FALSE(Vars->ErinnerungsListe);
    EXPECT_EQ(Vars->DatumVon, QDate(2001, 1, 1));
}

TEST_F(PersonenlistenFensterTest, GeburtstagslisteAusserhalbDesJahres)
{
    auto f = oeffnen(1, 12);
    auto* z = control<QComboBox>(*f, "ZeitCBox");
    messages.messages.clear();
    z->setCurrentIndex(8); // "Gesamter Zeitraum"
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Geburtstagsliste ist nur für das aktuelle Jahr ") + QString::number(jahr)));
    EXPECT_EQ(f->daten().IBQueryGeburtstagsListe.recordCount(), 0);
}

TEST_F(PersonenlistenFensterTest, StammdatenDerZeileUndLeereListe)
{
    struct Aufruf {
        int code, knr, onr;
    };
    QList<Aufruf> aufrufe;
    CommandRegistry::instance().add(QStringLiteral("KontextAktion"), [&](CommandCall&) {
        aufrufe << Aufruf{Vars->AktionsCode, Vars->GewaehltKNR, Vars->AktONR};
        Vars->GewaehltKNR = 0;
    });
    auto f = oeffnen(1, 9);
    zeitraum(*f);
    Vars->AktONR = 3;
    control<QPushButton>(*f, "cxButtonBEStammdaten")->click();
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe[0].code, 14);
    EXPECT_EQ(aufrufe[0].knr, 100100);
    EXPECT_EQ(aufrufe[0].onr, 1);
    EXPECT_EQ(Vars->AktONR, 3);
    // The graduated-rent list is empty here.
    auto g = oeffnen(1, 8);
    zeitraum(*g);
    messages.messages.clear();
    control<QPushButton>(*g, "cxButtonBEStammdaten")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")));
    EXPECT_EQ(aufrufe.size(), 1);
    CommandRegistry::instance().remove(QStringLiteral("KontextAktion"));
    Vars->AktONR = 1;
}

TEST_F(PersonenlistenFensterTest, SerienbriefUebergibtDieLeuteDerListe)
{
    QList<QVariantMap> briefe;
    WindowRegistry::instance().add(QStringLiteral("TtxTvDlg"), [&](QVariantMap& f) {
        briefe << f;
        return true;
    });
    // The moves of all houses, only the move-outs: the one tenant leaving this month.
    auto f = oeffnen(1, 9);
    zeitraum(*f);
    control<QCheckBox>(*f, "cxBarCBoxListenAlleObjekte")->setChecked(true);
    control<QComboBox>(*f, "cbEinAuszug")->setCurrentIndex(2);
    ASSERT_EQ(f->daten().BEAusEinzugQuery.recordCount(), 1);
    control<QPushButton>(*f, "cxButtonSerienbrief")->click();
    ASSERT_EQ(briefe.size(), 1);
    EXPECT_EQ(briefe[0].value(QStringLiteral("ListenVorgegeben")).toStringList(), QStringList{QStringLiteral("H001 B.001.00 Anna Maier")});
    EXPECT_EQ(briefe[0].value(QStringLiteral("ONR")).toInt(), -1);
    EXPECT_EQ(briefe[0].value(QStringLiteral("BewKNR")).toInt(), 100100);
    EXPECT_EQ(briefe[0].value(QStringLiteral("EmpfaengerArt")).toInt(), 1);
    // The terminated units: a letter with an empty choice.
    auto g = oeffnen(1, 11);
    zeitraum(*g);
    control<QPushButton>(*g, "cxButtonSerienbrief")->click();
    ASSERT_EQ(briefe.size(), 2);
    EXPECT_TRUE(briefe[1].contains(QStringLiteral("ListenVorgegeben")));
    EXPECT_TRUE(briefe[1].value(QStringLiteral("ListenVorgegeben")).toStringList().isEmpty());
    // The owners' birthday letter: every owner person marked, as owner persons.
    auto h = oeffnen(2, 9);
    zeitraum(*h);
    control<QPushButton>(*h, "cxButtonSerienbrief")->click();
    ASSERT_EQ(briefe.size(), 3);
    EXPECT_EQ(briefe[2].value(QStringLiteral("EmpfaengerArt")).toInt(), 5);
    EXPECT_EQ(briefe[2].value(QStringLiteral("EigNr")).toInt(), 7);
    EXPECT_EQ(briefe[2].value(QStringLiteral("Empfaenger")).toList(), QVariantList{7});
    WindowRegistry::instance().remove(QStringLiteral("TtxTvDlg"));
}
