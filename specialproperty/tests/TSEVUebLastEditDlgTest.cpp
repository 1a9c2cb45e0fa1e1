// The item dialog of a payment list and the collector dialog.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportTexts.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/TSEVDlg.h"
#include "specialproperty/ui/TSEVSammlerDlg.h"
#include "specialproperty/ui/TSEVUebLastEditDlg.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace domv::test {

class TSEVUebLastEditDlgTest : public SEVTest {
protected:
    int sevknr = 0;
    std::unique_ptr<TSEVDlg> fenster;
    void SetUp() override
    {
        SEVTest::SetUp();
        hausMitEigentuemer(2);
        bank(7, 1, 1100, 0, QStringLiteral("SEV-Konto"));
        db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG='Sparkasse Nord', BLZ='37050198', KONTO='700100', "
                                    "INHABER='Hausverwaltung Bär' where NR=7"));
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, KONTO, BLZ, BANK) values "
                                    "(70001, 70001, 'Elektro Blitz', '111', '10010010', 'Postbank')"));
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, KONTO, BLZ, BANK) values "
                                    "(70002, 70002, 'Sanitär Nass', '222', '20020020', 'Volksbank')"));
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, KONTO, BLZ, BANK) values "
                                    "(80001, null, 'Garant AG', '333', '30030030', 'HVB')"));
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, KONTO, BLZ, BANK) values "
                                    "(80002, null, 'Bürgschaft GmbH', '444', '40040040', 'Commerzbank')"));
        sevknr = vertrag(1, 1, 7);
        db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=7, GARANTIEGEBER_NR=80001"));
        db().commitRetaining();
        fenster = std::make_unique<TSEVDlg>(db());
        WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [this](QVariantMap& f) {
            auswahl = f;
            f.insert(QStringLiteral("LiefKNR"), f.value(QStringLiteral("LiefKNR")).toInt() > 0 ? 70002 : 0);
            f.insert(QStringLiteral("KNR"), f.value(QStringLiteral("LiefKNR")).toInt() > 0 ? 70002 : 80002);
            return true;
        });
    }
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TLiefListDlg"));
        fenster.reset();
        SEVTest::TearDown();
    }
    QVariantMap auswahl;

    // The list of one item, standing on it.
    Dataset& liste(int bnr)
    {
        Dataset& ds = fenster->daten().SEVUebIBDataSet;
        ds.close();
        ds.setSelectSql(QStringLiteral("select * from SEVMIETEN where BNR=:BNR"));
        ds.setParam(QStringLiteral("BNR"), bnr);
        ds.open();
        return ds;
    }
    int item(int knr, double betrag, const QVariant& liefknr = {})
    {
        const int bnr = posten(1, sevknr, knr, betrag);
        db().execute(QStringLiteral("update SEVMIETEN set SEVBANKNR=7, TEXT='Rechnung 17', LIEFKNR=:L where BNR=:B"),
                     {{QStringLiteral("L"), liefknr}, {QStringLiteral("B"), bnr}});
        db().commitRetaining();
        return bnr;
    }
    // Runs the dialog with `schritte` in place of the user; the dialog's result.
    void bearbeiten(bool ueberweisung, int bnr, const std::function<void(TSEVUebLastEditDlg&)>& schritte)
    {
        fenster->dialogZeigen = [&](QDialog& d) {
            auto& dlg = static_cast<TSEVUebLastEditDlg&>(d);
            dlg.show();
            schritte(dlg);
            return dlg.result();
        };
        fenster->UebLastBearbeiten(ueberweisung, liste(bnr));
    }
    static void betragEingeben(TSEVUebLastEditDlg& d, const QString& text)
    {
        control<QLineEdit>(d, QStringLiteral("BetragEdit"))->setText(text);
    }
};

TEST_F(TSEVUebLastEditDlgTest, AnIncomeKeepsItsSignAndBadEntriesAreRefused)
{
    const int bnr = item(64, -120.0);
    bearbeiten(true, bnr, [this](TSEVUebLastEditDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Überweisung"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("BetragEdit"))->text(), QStringLiteral("120,00"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKunde"))->text(), QStringLiteral("Empfänger ( = Eigentümer)"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKundeName"))->text(), QStringLiteral("Müller Hans"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelAgeber"))->text(),
                  QStringLiteral("Sparkasse Nord, BLZ 37050198, Kto. 700100, Hausverwaltung Bär"));
        bild(d, QStringLiteral("TSEVUebLastEditDlg"));
        // 0 is refused, so is an empty purpose; the dialog stays open with the entries.
        betragEingeben(d, QStringLiteral("0"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(messages.contains(QStringLiteral("Bitte einen Betrag grösser Null eingeben")));
        EXPECT_TRUE(d.isVisible());
        betragEingeben(d, QStringLiteral("130"));
        control<QLineEdit>(d, QStringLiteral("VZweckEdit"))->setText(QString());
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(messages.contains(QStringLiteral("Bitte einen Verwendungszweck eingeben")));
        EXPECT_TRUE(d.isVisible());
        control<QLineEdit>(d, QStringLiteral("VZweckEdit"))->setText(QString(56, u'x'));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), bnr}}).toDouble(), -130.0);
    EXPECT_EQ(value(QStringLiteral("select TEXT from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), bnr}}).toString(), QString(56, u'x'));

    // "&Abbruch" changes nothing.
    bearbeiten(false, bnr, [](TSEVUebLastEditDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lastschrift"));
        control<QLineEdit>(d, QStringLiteral("BetragEdit"))->setText(QStringLiteral("5"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), bnr}}).toDouble(), -130.0);
}

TEST_F(TSEVUebLastEditDlgTest, MasterDataChangeTheSupplierButOnlyShowTheGuarantor)
{
    const int lief = item(54, 80.0, 70001);
    bearbeiten(true, lief, [this](TSEVUebLastEditDlg& d) {
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKundeName"))->text(), QStringLiteral("Elektro Blitz"));
        control<QToolButton>(d, QStringLiteral("AuswahlSpeedButton"))->click();
        EXPECT_EQ(auswahl.value(QStringLiteral("LiefKNR")).toInt(), 70001) << "the list starts on the item's supplier";
        EXPECT_EQ(auswahl.value(QStringLiteral("OKCaption")).toString(), QStringLiteral("&Auswahl"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKundeName"))->text(), QStringLiteral("Sanitär Nass"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKundeBLZ"))->text(), QStringLiteral("20020020"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_EQ(value(QStringLiteral("select LIEFKNR from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), lief}}).toInt(), 70002);

    const int garant = item(63, 50.0);
    bearbeiten(false, garant, [this](TSEVUebLastEditDlg& d) {
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKunde"))->text(), QStringLiteral("Zahlungspflichtiger ( = Garantiegeber)"));
        control<QToolButton>(d, QStringLiteral("AuswahlSpeedButton"))->click();
        EXPECT_EQ(auswahl.value(QStringLiteral("KNR")).toInt(), 80001);
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKundeName"))->text(), QStringLiteral("Bürgschaft GmbH"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(value(QStringLiteral("select LIEFKNR from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), garant}}).isNull());
    EXPECT_EQ(value(QStringLiteral("select GARANTIEGEBER_NR from SEVERTRAG")).toInt(), 80001) << "the guarantor comes from the contract";

    // An empty list shows the list message and no dialog.
    Dataset& leer = liste(-1);
    bool gezeigt = false;
    fenster->dialogZeigen = [&](QDialog&) {
        gezeigt = true;
        return 0;
    };
    fenster->UebLastBearbeiten(true, leer);
    EXPECT_FALSE(gezeigt);
    EXPECT_TRUE(messages.contains(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")));
}

TEST_F(TSEVUebLastEditDlgTest, StammdatenOpensTheEditorOfEachCounterparty)
{
    bank(8, 1, 1200, 0, QStringLiteral("WEG-Konto"));
    db().execute(QStringLiteral("update BANKEN set INHABER='WEG Nordstraße', BLZ='10020030', KONTO='800800' where NR=8"));
    db().execute(QStringLiteral("update VERWALTER set VERWNAME='Bär', VERWFIRMA='Hausverwaltung', KONTOINH=null, BLZ='60050101', "
                                "KONTO='100200', BANK='BW-Bank' where NR=1"));
    db().execute(QStringLiteral("update SEVERTRAG set VERWNR=1, HGBANKNR=8"));
    db().commitRetaining();
    // What the master-data windows do when saved: a new account holder.
    QStringList geoeffnet;
    auto editor = [&](const char* name, const QStringList& schluessel, const QString& sql) {
        WindowRegistry::instance().add(QString::fromLatin1(name), [&geoeffnet, name, schluessel, sql, this](QVariantMap& f) {
            QStringList werte;
            for (const QString& s : schluessel)
                werte << f.value(s).toString();
            geoeffnet << QString::fromLatin1(name) + u':' + werte.join(u'/');
            if (sql.isEmpty())
                return false;
            db().execute(sql);
            return true;
        });
    };
    editor("TcrmVerwDatenDlg", {QStringLiteral("NR")}, QStringLiteral("update VERWALTER set KONTOINH='Bär Verwaltungs GmbH' where NR=1"));
    editor("TEigEditDlg", {QStringLiteral("EIGNR")}, QStringLiteral("update EIGADR set EKONTOINH='Hans und Eva Müller' where EIGNR=7"));
    editor("TLiefListDlg", {QStringLiteral("LiefKNR"), QStringLiteral("KNR")}, {});
    // The bank editor is the master data's dialog itself: it is seen and closed.
    QTimer bankEditor;
    QObject::connect(&bankEditor, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && !qobject_cast<TSEVUebLastEditDlg*>(m)) {
            geoeffnet << QString::fromLatin1(m->metaObject()->className());
            static_cast<QDialog*>(m)->reject();
        }
    });
    struct Fall {
        int knr;
        QVariant liefknr;
        QString kunde, vorher, geoeffnet, nachher;
    } faelle[] = {
        {50, {}, QStringLiteral("Empfänger ( = Verwalter)"), QStringLiteral("Bär Hausverwaltung"), QStringLiteral("TcrmVerwDatenDlg:1"),
         QStringLiteral("Bär Verwaltungs GmbH")},
        {51, {}, QStringLiteral("Empfänger (WEG)"), QStringLiteral("WEG Nordstraße"), QStringLiteral("domv::TBankEdDlg"),
         QStringLiteral("WEG Nordstraße")},
        {54, 70001, QStringLiteral("Empfänger ( = Lieferant)"), QStringLiteral("Elektro Blitz"), QStringLiteral("TLiefListDlg:70001/-1"),
         QStringLiteral("Elektro Blitz")},
        {63, {}, QStringLiteral("Empfänger ( = Garantiegeber)"), QStringLiteral("Garant AG"), QStringLiteral("TLiefListDlg:-1/80001"),
         QStringLiteral("Garant AG")},
        {64, {}, QStringLiteral("Empfänger ( = Eigentümer)"), QStringLiteral("Müller Hans"), QStringLiteral("TEigEditDlg:7"),
         QStringLiteral("Hans und Eva Müller")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knr);
        geoeffnet.clear();
        messages.messages.clear();
        const int bnr = item(f.knr, 100.0, f.liefknr);
        bearbeiten(true, bnr, [&](TSEVUebLastEditDlg& d) {
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKunde"))->text(), f.kunde);
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKundeName"))->text(), f.vorher);
            bankEditor.start(10);
            control<QToolButton>(d, QStringLiteral("AuswahlSpeedButton"))->click();
            bankEditor.stop();
            EXPECT_EQ(geoeffnet, QStringList{f.geoeffnet});
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("LabelKundeName"))->text(), f.nachher);
            control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
        });
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
    WindowRegistry::instance().remove(QStringLiteral("TcrmVerwDatenDlg"));
    WindowRegistry::instance().remove(QStringLiteral("TEigEditDlg"));
}

TEST_F(TSEVUebLastEditDlgTest, TheCollectorShowsItsSumAndCount)
{
    Vars->Geldsymbol = QStringLiteral("EUR");
    for (double b : {100.0, 50.0, -20.0})
        posten(1, sevknr, b < 0 ? 54 : 64, b, 4711, 2);
    posten(1, sevknr, 64, 999.0, 4712, 2);
    db().commitRetaining();
    TSEVSammlerDlg dlg(fenster->daten().SEVSammlerIBQuery);
    dlg.LBNR = 4711;
    QString typ;
    dlg.berichtDrucken = [&](const QString& t, const report::ReportBinder&) { typ = t; };
    dlg.show();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("SumLabel"))->text(), QStringLiteral("130,00 EUR"));
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("AnzLabel"))->text(), QStringLiteral("Anzahl: 3"));
    EXPECT_DOUBLE_EQ(dlg.Summe, 130.0);
    bild(dlg, QStringLiteral("TSEVSammlerDlg"));
    control<QPushButton>(dlg, QStringLiteral("PrintBitBtn"))->click();
    EXPECT_EQ(typ, QStringLiteral("TSEVSammlerDlg"));
}


TEST_F(TSEVUebLastEditDlgTest, TheWindowRunsAFileIntoItsFolderAndPrintsSheetAndList)
{
    QTemporaryDir ziel;
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("DTA"), QStringLiteral("SEVPfad"), ziel.path());
    fenster = std::make_unique<TSEVDlg>(db());
    db().execute(QStringLiteral("update EIGADR set EKONTO='4711', EBLZ='50010517', EBANK='ING' where EIGNR=7"));
    item(64, 100.0);
    item(64, 50.0);
    QStringList gedruckt;
    fenster->sofortDrucken = [&](const QString& typ, const report::ReportBinder&) { gedruckt << typ; };
    fenster->berichtDrucken = [&](const QString& typ, const report::ReportBinder&) {
        gedruckt << typ + u':' + report::Berichtstexte.BerichtErg1;
    };
    fenster->listeFragen = [](bool ueberweisung) { return !ueberweisung; };
    fenster->BankUebLastText = QStringLiteral("Sparkasse Nord (37050198)");
    Dataset& ds = fenster->daten().SEVLastIBDataSet;
    ds.setSelectSql(QStringLiteral("select * from SEVMIETEN where STATUS < 2 order by BNR"));
    ds.open();
    messages.answers = {mrYes};
    ASSERT_TRUE(fenster->DTADateiErstellen(ds, false, QStringLiteral("LASTSCHR_"), QDate(2024, 3, 31)));
    const QString name = QStringLiteral("DTAUS1_LASTSCHR_") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"));
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{name});
    EXPECT_EQ(gedruckt, (QStringList{QStringLiteral("TDTABForm"), QStringLiteral("TSEVLastListe:Sparkasse Nord (37050198)")}));
    EXPECT_EQ(fenster->HausONR, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where STATUS=2 and LBNR is not null")), 2);

    // The forms: printed at once, then marked on "Ja".
    db().execute(QStringLiteral("update SEVMIETEN set STATUS=0, LBNR=null"));
    db().commitRetaining();
    ds.refresh();
    gedruckt.clear();
    messages.answers = {mrOk, mrYes};
    EXPECT_FALSE(fenster->FormulareDrucken(ds, true, QStringLiteral("31.03.2024")));
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("TSEVUebPrForm2")}) << "the list question said no";
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where STATUS=2 and LBNR is null")), 2);
}

}
