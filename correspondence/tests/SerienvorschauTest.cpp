// What merge fields show: by their number's position, names or values, in
// headers always values, and the navigation over the recipients.
#include "correspondence/Serienvorschau.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/tests/SerienbriefFixture.h"

namespace domv::test {
namespace {

using namespace Serienvorschau;

class Merkvorschau : public Serienbrief {
protected:
    // Two recipients whose cells hold "<row>:<position>".
    void zweiZeilen()
    {
        for (int r = 0; r < 2; ++r) {
            form->appendRow();
            for (int p = 0; p < Serienfelder::kAnzahl; ++p)
                form->setCell(r, p, QStringLiteral("%1:%2").arg(r).arg(p));
        }
        form->setFocusedRow(0);
    }
};

TEST_F(Merkvorschau, AFieldShowsByItsNumbersPositionNotByTheNumber)
{
    zweiZeilen();
    // Number 247 stands at position 18.
    EXPECT_EQ(form->FeldPosition(247), 18);
    EXPECT_EQ(feldText(*form, 247, false), "«B-Strasse2»");
    EXPECT_EQ(feldText(*form, 247, true), "0:18");
    form->setFocusedRow(1);
    EXPECT_EQ(feldText(*form, 247, true), "1:18");
    EXPECT_EQ(menueText(*form, 247, true), "Feld: «B-Strasse2»");
    EXPECT_EQ(menueText(*form, 247, false), "Inhalt: 1:18");
}

TEST_F(Merkvorschau, AnEmptiedNumberIsFaultyInTheTextButField1InAHeader)
{
    zweiZeilen();
    const int p1 = form->FeldPosition(1);
    for (int nummer : {0, 284, -3}) {
        EXPECT_EQ(feldText(*form, nummer, true), kFehlerhaftesFeld) << nummer;
        EXPECT_EQ(feldText(*form, nummer, false), kFehlerhaftesFeld) << nummer;
        EXPECT_EQ(menueText(*form, nummer, true), "Feld: <defekt>") << nummer;
    }
    EXPECT_EQ(kopfFeldText(*form, 0), QStringLiteral("0:%1").arg(p1));
    EXPECT_EQ(kopfFeldText(*form, 284), kFehlerhaftesFeld);
    // An empty value keeps the field in the text without showing anything.
    form->setCell(0, p1, QString());
    EXPECT_EQ(feldText(*form, 1, true), QString(QChar(0x200B)));
}

TEST_F(Merkvorschau, NavigationByRecipient)
{
    EXPECT_FALSE(navigation(*form).has_value()); // no recipients: nothing changes

    struct Fall {
        int zeilen, fokus;
        int aktuell;
        bool erster, voriger, naechster, letzter;
    };
    const Fall faelle[] = {{1, 0, 1, false, false, false, false},
                           {3, 0, 1, false, false, true, true},
                           {3, 1, 2, true, true, true, true},
                           {3, 2, 3, true, true, false, false}};
    for (const Fall& f : faelle) {
        form->clearRows();
        for (int r = 0; r < f.zeilen; ++r)
            form->appendRow();
        form->setFocusedRow(f.fokus);
        const auto nav = navigation(*form);
        ASSERT_TRUE(nav.has_value());
        EXPECT_EQ(nav->aktuell, f.aktuell);
        EXPECT_EQ(nav->erster, f.erster) << f.zeilen << "/" << f.fokus;
        EXPECT_EQ(nav->voriger, f.voriger) << f.zeilen << "/" << f.fokus;
        EXPECT_EQ(nav->naechster, f.naechster) << f.zeilen << "/" << f.fokus;
        EXPECT_EQ(nav->letzter, f.letzter) << f.zeilen << "/" << f.fokus;
    }
}

TEST_F(Merkvorschau, GroupsAndAddressBlocksNameTheirFields)
{
    ASSERT_EQ(gruppen().size(), 5);
    EXPECT_EQ(gruppe(u'H')->von, 163);
    EXPECT_EQ(gruppe(u'K')->bis, 282);
    EXPECT_EQ(gruppe(u'X'), nullptr);

    QStringList namen;
    for (const Adressteil& t : adressblock(u'E'))
        namen << feldText(*form, t.nummer, false);
    EXPECT_EQ(namen, (QStringList{"«E-Anrede1»", "«E-Titel1»", "«E-Vorname1»", "«E-Name1»", "«E-Strasse»", "«E-PLZ-Ort»"}));
    namen.clear();
    for (const Adressteil& t : adressblock(u'K'))
        namen << feldText(*form, t.nummer, false);
    EXPECT_EQ(namen.first(), "«Anrede»");
    EXPECT_TRUE(adressblock(u'H').isEmpty());
}

}
}
