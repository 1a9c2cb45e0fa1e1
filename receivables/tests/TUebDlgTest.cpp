#include "receivables/tests/ReceivablesFixture.h"
#include "core/ui/TNumberEdit.h"
#include "receivables/Ueberweisung.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TUebDlg.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace domv::test {

namespace {

void sobaldOffen(std::function<void()> f)
{
    QTimer::singleShot(0, std::move(f));
}

class UeberweisungTest : public ReceivablesTest {
protected:
    std::unique_ptr<TUebDlg> dlg;

    void SetUp() override
    {
        ReceivablesTest::SetUp();
        haus(12, QStringLiteral("Parkhaus"));
        konto(12, 100100, QStringLiteral("Mieter Maier"), 60);
        konto(12, 200300, QStringLiteral("Eigentümer Ernst"), 62);
        konto(12, 4000, QStringLiteral("Hausmeister"), 1);
        konto(12, 4100, QStringLiteral("Reparaturen"), 1);
        zahlerBank(5, QStringLiteral("WEG Parkhaus"), QStringLiteral("Commerzbank Köln"), QStringLiteral("370 400 44"),
                   QStringLiteral("532013000"), QStringLiteral("COBADEFFXXX"), QStringLiteral("DE89 3704 0044 0532 0130 00"));
        zahlerBank(6, QStringLiteral("WEG Parkhaus Rücklage"), QStringLiteral("Commerzbank Köln"), QStringLiteral("370 400 44"),
                   QStringLiteral("532013001"));
        db().commitRetaining();
        Vars->AktBankNr = 5;
        auftraege().open();
        dlg = std::make_unique<TUebDlg>(auftraege());
    }
    void TearDown() override
    {
        dlg.reset();
        auftraege().close();
        ReceivablesTest::TearDown();
    }
    Dataset& auftraege() { return dm2->AuftrIBDataSet; }
    template <class T>
    T* c(const char* name) { return control<T>(*dlg, QString::fromLatin1(name)); }
    void tippen(const char* name, const QString& text)
    {
        auto* e = c<QLineEdit>(name);
        e->clear();
        QTest::keyClicks(e, text);
        emit e->editingFinished();
    }
    void betrag(const QString& text)
    {
        auto* e = c<TNumberEdit>("DBEdit5");
        e->clear();
        QTest::keyClicks(e, text);
        e->ParseText();
    }
    void speichern() { c<QPushButton>("OKBtn")->click(); }
    // The last step of a test dialog: save, and close it should the save be refused.
    void speichernZuletzt()
    {
        speichern();
        if (dlg->isVisible())
            dlg->reject();
    }
    QVariant auftragsfeld(int anr, const char* feld)
    {
        return value(QStringLiteral("select %1 from AUFTRAG where ANR=:A").arg(QLatin1String(feld)), {{QStringLiteral("A"), anr}});
    }
};

TEST_F(UeberweisungTest, NewSepaOrderTypedAsANewUserWould)
{
    SEPAFormat = true;
    dlg->Modus = 1;
    bool bicSeite = false;
    QString zweck, zahler;
    sobaldOffen([&] {
        bicSeite = c<QStackedWidget>("NotebookBLZBIC")->currentWidget()->objectName() == u"BIC";
        zahler = c<QLabel>("Label1")->text();
        tippen("DBEdit1", QStringLiteral("Hans Maier"));
        tippen("DBEditIBAN", QStringLiteral("DE89370400440532013000"));
        EXPECT_EQ(c<QLineEdit>("DBEditIBAN")->text(), QStringLiteral("DE89 3704 0044 0532 0130 00"));
        tippen("DBEdit7", QStringLiteral("COBADEFFXXX"));
        betrag(QStringLiteral("123,45"));
        QTest::keyClicks(c<QComboBox>("DBVZweck1CBox")->lineEdit(), QStringLiteral("Rechnung 4711 vom 3. Mai 2010 Rest"));
        zweck = c<QComboBox>("DBVZweck1CBox")->currentText();
        bild(*dlg, QStringLiteral("ueberweisung_bic"));
        speichernZuletzt();
    });
    ASSERT_TRUE(dlg->ExecuteNew());
    EXPECT_TRUE(bicSeite);
    EXPECT_EQ(zahler, QStringLiteral("WEG Parkhaus, Commerzbank Köln, Konto 532013000"));
    EXPECT_EQ(zweck.size(), 27) << "the 28th character cannot be typed";
    EXPECT_TRUE(messages.messages.empty()) << messages.texts().join(u'|').toStdString();

    db().rollbackRetaining(); // the save committed
    const int anr = dlg->GespeicherteANR;
    ASSERT_GT(anr, 0);
    EXPECT_EQ(auftragsfeld(anr, "EMPF").toString(), QStringLiteral("Hans Maier"));
    EXPECT_EQ(auftragsfeld(anr, "EMPFIBAN").toString(), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(auftragsfeld(anr, "EMPFBIC").toString(), QStringLiteral("COBADEFFXXX"));
    EXPECT_DOUBLE_EQ(auftragsfeld(anr, "BETRAG").toDouble(), 123.45);
    EXPECT_EQ(auftragsfeld(anr, "DRUCKEN").toString(), QStringLiteral("J"));
    EXPECT_EQ(auftragsfeld(anr, "AART").toInt(), 1);
    EXPECT_EQ(auftragsfeld(anr, "WSYMBOL").toString(), QStringLiteral("€"));
    EXPECT_EQ(auftragsfeld(anr, "DATUM").toDate(), QDate::currentDate());
    EXPECT_EQ(auftragsfeld(anr, "VZWECK1").toString(), QStringLiteral("Rechnung 4711 vom 3. Mai 20"));
    EXPECT_EQ(auftragsfeld(anr, "BANKNR").toInt(), 5);
    EXPECT_EQ(auftragsfeld(anr, "AGEBERIBAN").toString(), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(auftragsfeld(anr, "AGEBERORT").toString(), QStringLiteral("50667 Köln"));
}

TEST_F(UeberweisungTest, RefusalsKeepTheDialogOpenAndCancelStoresNothing)
{
    SEPAFormat = true;
    dlg->Modus = 2;
    QStringList texte;
    bool offen = false;
    sobaldOffen([&] {
        tippen("DBEdit1", QStringLiteral("Hans Maier"));
        tippen("DBEdit7", QStringLiteral("COBADEFFXXX"));
        betrag(QStringLiteral("10"));
        speichern();
        tippen("DBEditIBAN", QStringLiteral("DE89370400440532013001"));
        speichern();
        texte = messages.texts();
        offen = dlg->isVisible();
        c<QPushButton>("CancelBtn")->click();
    });
    EXPECT_FALSE(dlg->ExecuteNew());
    EXPECT_TRUE(offen);
    // Leaving the invalid IBAN and saving both say so.
    EXPECT_EQ(texte, (QStringList{Ueberweisung::kMsgUnvollstaendigSEPA, Ueberweisung::kMsgIBANUngueltig,
                                  Ueberweisung::kMsgIBANUngueltig}));
    EXPECT_EQ(dlg->GespeicherteANR, -1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 0);
    EXPECT_EQ(auftraege().recordCount(), 0);
}

TEST_F(UeberweisungTest, FormModeSavesWithoutChecksAndWithoutPayer)
{
    dlg->Modus = 0;
    bool blzSeite = false, kastenSichtbar = false, titelSichtbar = true;
    QString zahlerNachher;
    sobaldOffen([&] {
        blzSeite = c<QStackedWidget>("NotebookBLZBIC")->currentWidget()->objectName() == u"BLZ";
        kastenSichtbar = c<QCheckBox>("CheckBox1")->isVisible();
        titelSichtbar = c<QLabel>("Label11")->isVisible();
        bild(*dlg, QStringLiteral("ueberweisung_blz"));
        c<QCheckBox>("CheckBox1")->click();
        zahlerNachher = c<QLabel>("Label1")->text();
        speichernZuletzt();
    });
    ASSERT_TRUE(dlg->ExecuteNew());
    EXPECT_TRUE(blzSeite);
    EXPECT_TRUE(kastenSichtbar);
    EXPECT_FALSE(titelSichtbar);
    EXPECT_EQ(zahlerNachher, QString());
    const int anr = dlg->GespeicherteANR;
    EXPECT_TRUE(auftragsfeld(anr, "EMPF").isNull());
    EXPECT_TRUE(auftragsfeld(anr, "AGEBERKONTO").isNull());
    EXPECT_DOUBLE_EQ(auftragsfeld(anr, "BETRAG").toDouble(), 0.0);
    EXPECT_EQ(auftragsfeld(anr, "DRUCKEN").toString(), QStringLiteral("J"));
}

TEST_F(UeberweisungTest, BankCodeCompletesBicAndBankName)
{
    db().execute(QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (1, '37040044', 'COBADEFFXXX', 'Commerzbank')"));
    dlg->Modus = 0;
    QString bank;
    sobaldOffen([&] {
        tippen("DBEdit3", QStringLiteral("37040044"));
        bank = c<QLineEdit>("DBEdit4")->text();
        dlg->reject();
    });
    dlg->ExecuteNew();
    EXPECT_EQ(bank, QStringLiteral("Commerzbank"));
}

TEST_F(UeberweisungTest, PayeeFromATenantOrAContact)
{
    bewohner(12, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Maier")}, {QStringLiteral("BVNAME"), QStringLiteral("Hans")},
                          {QStringLiteral("BKONTO"), QStringLiteral("532013000")}, {QStringLiteral("BBLZ"), QStringLiteral("370 400 44")},
                          {QStringLiteral("BBANK"), QStringLiteral("Commerzbank")}});
    kontakt(3, 70001, QStringLiteral("Elektro Blitz"), {{QStringLiteral("BANK"), QStringLiteral("Sparkasse")}});
    kontakt(4, 70002, QStringLiteral("Dachdecker Hoch"));
    db().execute(QStringLiteral("insert into LIEFONRKNR (LNR, ONR, KNR, LIEFKNR) values (3, 12, 4000, 70001)"));
    db().commitRetaining();
    TVars::setHausPicker([](int& onr) {
        onr = 12;
        return true;
    });
    QVariantMap kontoWahl;
    WindowRegistry::instance().add(QStringLiteral("TKtoAuswDlg"), [&](QVariantMap& f) {
        kontoWahl = f;
        f.insert(QStringLiteral("AktKNR"), 100100);
        return true;
    });
    int kontakt = 3;
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        f.insert(QStringLiteral("KNR"), kontakt);
        return true;
    });
    bool editorOk = true;
    WindowRegistry::instance().add(QStringLiteral("TLiefEdDlg"), [&](QVariantMap& f) {
        EXPECT_EQ(f.value(QStringLiteral("KNR")).toInt(), 4);
        EXPECT_EQ(f.value(QStringLiteral("OKCaption")).toString(), QStringLiteral("A&uswahl"));
        f.insert(QStringLiteral("ZuordnungONR"), 12);
        f.insert(QStringLiteral("ZuordnungKNR"), 4100);
        return editorOk;
    });

    dlg->Modus = 0;
    QString person, zuordnungPerson, zuordnungKontakt, empfKontakt;
    QStringList texteKontakt;
    sobaldOffen([&] {
        c<QPushButton>("BESpeedButton")->click();
        person = c<QLineEdit>("DBEdit1")->text();
        zuordnungPerson = c<QLabel>("LiefLabel")->text();
        c<QPushButton>("LiefSpeedButton")->click();
        empfKontakt = c<QLineEdit>("DBEdit1")->text();
        zuordnungKontakt = c<QLabel>("LiefLabel")->text();
        texteKontakt = messages.texts();
        // No assignment: the message, then the editor; a cancelled editor changes nothing.
        kontakt = 4;
        editorOk = false;
        c<QPushButton>("LiefSpeedButton")->click();
        editorOk = true;
        c<QPushButton>("LiefSpeedButton")->click();
        speichernZuletzt();
    });
    ASSERT_TRUE(dlg->ExecuteNew());
    EXPECT_EQ(kontoWahl.value(QStringLiteral("Auswahlart")).toInt(), 9);
    EXPECT_EQ(kontoWahl.value(QStringLiteral("AktONR")).toInt(), 12);
    EXPECT_EQ(person, QStringLiteral("Maier Hans"));
    EXPECT_EQ(zuordnungPerson, QStringLiteral("Haus 012 - B.001.00 Mieter Maier"));
    EXPECT_EQ(empfKontakt, QStringLiteral("Elektro Blitz"));
    EXPECT_EQ(zuordnungKontakt, QStringLiteral("Haus 012 - 4000 Hausmeister"));
    EXPECT_TRUE(texteKontakt.isEmpty()) << "one assignment is taken silently";
    EXPECT_EQ(messages.texts().count(Ueberweisung::kMsgLieferantOhneKonto), 2);
    const int anr = dlg->GespeicherteANR;
    EXPECT_EQ(auftragsfeld(anr, "EMPF").toString(), QStringLiteral("Dachdecker Hoch"));
    EXPECT_TRUE(auftragsfeld(anr, "EMPFBANK").isNull());
    EXPECT_EQ(auftragsfeld(anr, "ONR").toInt(), 12);
    EXPECT_EQ(auftragsfeld(anr, "KNR").toInt(), 4100);
}

TEST_F(UeberweisungTest, PurposeShownWithThePrefixAndStoredWithout)
{
    const int anr = auftrag(QStringLiteral("Maier"), 50, {{QStringLiteral("ONR"), 12}, {QStringLiteral("KNR"), 100100},
                                                         {QStringLiteral("VZWECK1"), QStringLiteral("Guthaben 2009")}});
    auftrag(QStringLiteral("Blitz"), 70, {{QStringLiteral("ONR"), 12}, {QStringLiteral("KNR"), 4000},
                                          {QStringLiteral("VZWECK1"), QStringLiteral("Rechnung 12")}});
    auftraege().refresh();
    ASSERT_EQ(auftraege().recordCount(), 2);
    EXPECT_EQ(auftraege().text(0, QStringLiteral("VZWECK1")), QStringLiteral("O12W1 Guthaben 2009"));
    EXPECT_EQ(auftraege().text(1, QStringLiteral("VZWECK1")), QStringLiteral("Rechnung 12"));

    // Edited: the stored purpose keeps no prefix; amount and pickers stay fixed.
    ASSERT_TRUE(auftraege().locate(QStringLiteral("ANR"), anr));
    dlg->Modus = 1;
    bool betragGesperrt = false, personGesperrt = false;
    QString zweck;
    sobaldOffen([&] {
        betragGesperrt = !c<TNumberEdit>("DBEdit5")->isEnabled();
        personGesperrt = !c<QPushButton>("BESpeedButton")->isEnabled();
        zweck = c<QComboBox>("DBVZweck1CBox")->currentText();
        tippen("DBEdit2", QStringLiteral("532013000"));
        tippen("DBEdit4", QStringLiteral("Commerzbank"));
        c<QLineEdit>("DBEdit3")->setText(QStringLiteral("37040044"));
        speichernZuletzt();
    });
    ASSERT_TRUE(dlg->ExecuteEdit());
    EXPECT_TRUE(betragGesperrt);
    EXPECT_TRUE(personGesperrt);
    EXPECT_EQ(zweck, QStringLiteral("Guthaben 2009"));
    EXPECT_EQ(auftragsfeld(anr, "VZWECK1").toString(), QStringLiteral("Guthaben 2009"));
    EXPECT_EQ(auftragsfeld(anr, "EMPFBLZ").toString(), QStringLiteral("370 400 44"));
    EXPECT_EQ(auftragsfeld(anr, "ANR").toInt(), anr);
}

TEST_F(UeberweisungTest, EditedOrderKeepsItsPayerUntilTheBankAccountIsChanged)
{
    const int anr = auftrag(QStringLiteral("Maier"), 50,
                            {{QStringLiteral("AGEBER"), QStringLiteral("Alte Bank")}, {QStringLiteral("AGEBERKONTO"), QStringLiteral("1")},
                             {QStringLiteral("BANKNR"), 6}, {QStringLiteral("EMPFBIC"), QStringLiteral("COBADEFFXXX")},
                             {QStringLiteral("EMPFIBAN"), QStringLiteral("DE89 3704 0044 0532 0130 00")}});
    auftraege().refresh();
    ASSERT_TRUE(auftraege().locate(QStringLiteral("ANR"), anr));
    SEPAFormat = true;
    dlg->Modus = 3;
    dlg->setBankListe({QStringLiteral("Commerzbank 532013000"), QStringLiteral("Commerzbank 532013001")}, {5, 6},
                      QStringLiteral("370 400 44"));
    QString vorher, nachher;
    int gewaehlt = -1;
    sobaldOffen([&] {
        gewaehlt = c<QComboBox>("ComboBox1")->currentIndex();
        vorher = c<QLabel>("Label1")->text();
        c<QComboBox>("ComboBox1")->setCurrentIndex(0);
        nachher = c<QLabel>("Label1")->text();
        bild(*dlg, QStringLiteral("ueberweisung_bankwahl"));
        speichernZuletzt();
    });
    ASSERT_TRUE(dlg->ExecuteEdit());
    EXPECT_EQ(gewaehlt, 1) << "the entry of the order's bank";
    EXPECT_EQ(vorher, QStringLiteral("Alte Bank, , Konto 1"));
    EXPECT_EQ(nachher, QStringLiteral("WEG Parkhaus, Commerzbank Köln, Konto 532013000"));
    EXPECT_EQ(auftragsfeld(anr, "BANKNR").toInt(), 5);
    EXPECT_EQ(Vars->AktBankNr, 5);
}

TEST_F(UeberweisungTest, OtherWindowsOpenTheEditorOnARowTheyFilled)
{
    registerReceivables(nullptr);
    QVariantMap f{{QStringLiteral("Modus"), 4},
                  {QStringLiteral("BankNr"), 5},
                  {QStringLiteral("Werte"), QVariantMap{{QStringLiteral("ONR"), 12},
                                                        {QStringLiteral("KNR"), 100100},
                                                        {QStringLiteral("BETRAG"), 80.5},
                                                        {QStringLiteral("VZWECK1"), QStringLiteral("Guthaben 2009 aus der Abrechnung")},
                                                        {QStringLiteral("EMPF"), QStringLiteral("Maier")},
                                                        {QStringLiteral("EMPFBANK"), QStringLiteral("Commerzbank")},
                                                        {QStringLiteral("EMPFKONTO"), QStringLiteral("532013000")},
                                                        {QStringLiteral("EMPFBLZ"), QStringLiteral("370 400 44")}}}};
    bool personSichtbar = true, zuordnungSichtbar = true;
    sobaldOffen([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TUebDlg*>(w); d && d->isVisible()) {
                personSichtbar = control<QPushButton>(*d, QStringLiteral("BESpeedButton"))->isVisible();
                zuordnungSichtbar = control<QWidget>(*d, QStringLiteral("GroupBox4"))->isVisible();
                control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
            }
    });
    const QString vorher = auftraege().selectSql();
    ASSERT_TRUE(WindowRegistry::instance().open(QStringLiteral("TUebDlg"), f, QStringLiteral("Überweisung")));
    EXPECT_FALSE(personSichtbar);
    EXPECT_FALSE(zuordnungSichtbar);
    const int anr = f.value(QStringLiteral("GespeicherteANR")).toInt();
    ASSERT_GT(anr, 0);
    EXPECT_EQ(auftragsfeld(anr, "VZWECK1").toString(), QStringLiteral("Guthaben 2009 aus der Abrec"));
    EXPECT_EQ(auftragsfeld(anr, "AGEBER").toString(), QStringLiteral("WEG Parkhaus"));
    EXPECT_EQ(auftragsfeld(anr, "KNR").toInt(), 100100);
    EXPECT_EQ(auftraege().selectSql(), vorher);
    for (const char* id : {"ImportBankDirectory", "cxButtonBICIBANClick"})
        CommandRegistry::instance().remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TUebDlg"));
}

TEST_F(UeberweisungTest, ThePayeeOfAnOpenerComesFromTheMasterData)
{
    registerReceivables(nullptr);
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME, BKONTOINH, BBANK, BBLZ, BKONTO, BBIC, BIBAN) values "
                                "(12, 100100, 'Maier', 'Eva Maier', 'Sparkasse', '370 501 98', '4711', 'COLSDE33XXX', "
                                "'DE02 3705 0198 0000 0047 11')"));
    QVariantMap f{{QStringLiteral("Modus"), 4},
                  {QStringLiteral("BankNr"), 5},
                  {QStringLiteral("Werte"), QVariantMap{{QStringLiteral("ONR"), 12},
                                                        {QStringLiteral("KNR"), 100100},
                                                        {QStringLiteral("BETRAG"), 12.0},
                                                        {QStringLiteral("VZWECK1"), QStringLiteral("Guthaben")}}},
                  {QStringLiteral("Empfaenger"), QVariantMap{{QStringLiteral("Art"), 3},
                                                             {QStringLiteral("ONR"), 12},
                                                             {QStringLiteral("Nummer"), 100100}}}};
    sobaldOffen([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TUebDlg*>(w); d && d->isVisible())
                control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    });
    ASSERT_TRUE(WindowRegistry::instance().open(QStringLiteral("TUebDlg"), f, QStringLiteral("Überweisung")));
    const int anr = f.value(QStringLiteral("GespeicherteANR")).toInt();
    EXPECT_EQ(auftragsfeld(anr, "EMPF").toString(), QStringLiteral("Eva Maier"));
    EXPECT_EQ(auftragsfeld(anr, "EMPFBANK").toString(), QStringLiteral("Sparkasse"));
    EXPECT_EQ(auftragsfeld(anr, "EMPFKONTO").toString(), QStringLiteral("4711"));
    EXPECT_EQ(auftragsfeld(anr, "EMPFIBAN").toString(), QStringLiteral("DE02 3705 0198 0000 0047 11"));
    for (const char* id : {"ImportBankDirectory", "cxButtonBICIBANClick"})
        CommandRegistry::instance().remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TUebDlg"));
}

}
}
