#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/WindowRegistry.h"
#include "core/testing/TestSupport.h"
#include "crm/CrmEintragRegeln.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/tests/CrmFixture.h"
#include "crm/tests/ImFenster.h"
#include "crm/ui/TFrameTermine.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmMyEditTerminForm.h"
#include "crm/ui/TcrmVorgangEditForm.h"
#include "crm/ui/TerminSerieEditor.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace domv {
namespace {

using test::imFenster;

using test::control;

QDateTime am(int tag, int stunde, int minute = 0)
{
    return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute));
}

// The CRM with a house of both kinds (unit 7 with tenant and owner), a contact,
// seven staff members and the clock at 8 May 2026 14:00.
class TerminEditor : public test::CrmFixture {
protected:
    int huber = 0;
    QList<int> kollegen;

    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1, 2, 1, QStringLiteral("Lindenhof"), QStringLiteral("Lindenstraße 1"));
        einheit(1, 7, QStringLiteral("DG rechts"), QStringLiteral("Mieter"), eigentuemer(QStringLiteral("Eigner"), QStringLiteral("Otto")));
        huber = kontakt(QStringLiteral("Huber Sanitär"));
        for (const char* n : {"Adam", "Berger", "Claus", "Dorn", "Eck", "Fink", "Gross"})
            kollegen << staff(QString::fromLatin1(n), {1});
        db().commitRetaining();
        listen();
        CrmEintragRegeln::setUhr([] { return am(8, 14); });
    }
    void TearDown() override
    {
        CrmEintragRegeln::setUhr({});
        TVarsMessages::setHausPicker({});
        crmVars().VorgangEditOffen = false;
        TcrmVorgangEditForm::OffeneVorgangID = -1;
        TcrmVorgangEditForm::OffeneVorlage = false;
        CrmFixture::TearDown();
    }
    QVariant wert(const QString& sql, int nr)
    {
        return db().scalar(sql + QStringLiteral(" where NR = :N"), {{QStringLiteral("N"), nr}});
    }
    static void bild(QWidget& w, const char* name)
    {
        EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(name))));
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    static void betreff(QWidget& e, const char* text)
    {
        QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff")), QString::fromUtf8(text));
    }
    static void menue(QWidget& e, const char* text)
    {
        for (QAction* a : control<QToolButton>(e, QStringLiteral("cxButtonVAusw"))->menu()->actions())
            if (a->text() == QString::fromUtf8(text))
                return a->trigger();
        ADD_FAILURE() << text;
    }
    // A new appointment through the editor; its NR.
    int neu(std::function<void(TcrmMyEditTerminForm&)> f, int kknr = -1, int onr = -1)
    {
        imFenster<TcrmMyEditTerminForm>(f);
        return TcrmMyEditTerminForm::NeuerTermin({}, {}, {}, -1, onr, -1, -1, -1, kknr);
    }
};

TEST_F(TerminEditor, SevenStaffTickedAreSevenStoredAndTheReminderKeepsItsLeadTime)
{
    const int nr = neu([](TcrmMyEditTerminForm& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Termin"));
        auto* liste = control<QListWidget>(e, QStringLiteral("cxCheckListBoxMitarbeiter"));
        EXPECT_GE(liste->count(), 8);
        // A new appointment: only the logged-in member.
        EXPECT_EQ(liste->item(0)->checkState(), Qt::Checked);
        for (int i = 1; i < 7; ++i)
            liste->item(i)->setCheckState(Qt::Checked);
        betreff(e, "Eigentuemerversammlung");
        control<QDateEdit>(e, QStringLiteral("deStart"))->setDate(QDate(2026, 5, 20));
        control<QTimeEdit>(e, QStringLiteral("teStart"))->setTime(QTime(18, 0));
        control<QDateEdit>(e, QStringLiteral("deEnd"))->setDate(QDate(2026, 5, 20));
        control<QTimeEdit>(e, QStringLiteral("teEnd"))->setTime(QTime(20, 0));
        control<QComboBox>(e, QStringLiteral("icbShowTimeAs"))->setCurrentIndex(3);
        control<QLineEdit>(e, QStringLiteral("teLocation"))->setText(QStringLiteral("Gemeindesaal"));
        control<QCheckBox>(e, QStringLiteral("cxCheckBoxErinnerung"))->click();
        auto* vorlauf = control<QComboBox>(e, QStringLiteral("cxComboBoxErinnerung"));
        EXPECT_EQ(vorlauf->count(), 24);
        vorlauf->setCurrentIndex(vorlauf->findText(QStringLiteral("1 Tag")));
        auto* kategorie = control<QComboBox>(e, QStringLiteral("cxImageComboBoxKategorie"));
        kategorie->setCurrentIndex(kategorie->findText(QStringLiteral("Wartung")));
        bild(e, "TcrmMyEditTerminForm.png");
        klick(e, "dxBarLargeButtonOK");
    });
    ASSERT_GT(nr, 0);
    EXPECT_TRUE(messages->messages.empty()) << messages->texts().join(u'|').toStdString();
    const QString sel = QStringLiteral("select %1 from TERMINE_CRM");
    // Every ticked member is stored (the other editors keep twelve as well).
    EXPECT_EQ(wert(sel.arg(QStringLiteral("IDM1")), nr).toInt(), ich);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(wert(sel.arg(QStringLiteral("IDM%1").arg(i + 2)), nr).toInt(), kollegen[i]);
    for (int i = 8; i <= 12; ++i)
        EXPECT_TRUE(wert(sel.arg(QStringLiteral("IDM%1").arg(i)), nr).isNull()) << i;
    EXPECT_EQ(wert(sel.arg(QStringLiteral("BEGINNT_AM")), nr).toDateTime(), am(20, 18));
    EXPECT_EQ(wert(sel.arg(QStringLiteral("ENDET_AM")), nr).toDateTime(), am(20, 20));
    EXPECT_EQ(wert(sel.arg(QStringLiteral("ERINNERUNG")), nr).toDateTime(), am(19, 18));
    EXPECT_EQ(wert(sel.arg(QStringLiteral("ERINNERUNG_IN")), nr).toInt(), 16);
    EXPECT_EQ(wert(sel.arg(QStringLiteral("STATE")), nr).toInt(), 3);
    EXPECT_EQ(wert(sel.arg(QStringLiteral("ORT")), nr).toString(), QStringLiteral("Gemeindesaal"));
    EXPECT_EQ(wert(sel.arg(QStringLiteral("LABELCOLOR")), nr).toInt(), Tcrm_DM::LabelFarben()[2]);
    EXPECT_EQ(wert(sel.arg(QStringLiteral("KATEGORIE_ID")), nr).toInt(), 2);
    EXPECT_EQ(wert(sel.arg(QStringLiteral("ERFASST_ID")), nr).toInt(), ich);
    EXPECT_EQ(wert(sel.arg(QStringLiteral("ERFASST")), nr).toDateTime(), am(8, 14));
    EXPECT_TRUE(wert(sel.arg(QStringLiteral("VORGANG_ID")), nr).isNull());
    EXPECT_EQ(wert(sel.arg(QStringLiteral("ISVORLAGE")), nr).toInt(), 0);
    EXPECT_EQ(crmVars().MitarbeiterTerminAuswahl.count(QStringLiteral("J")), 7);

    // Unticking the reminder clears it and keeps the lead time; the change is recorded.
    imFenster<TcrmMyEditTerminForm>([](TcrmMyEditTerminForm& e) {
        auto* an = control<QCheckBox>(e, QStringLiteral("cxCheckBoxErinnerung"));
        EXPECT_TRUE(an->isChecked());
        EXPECT_EQ(control<QComboBox>(e, QStringLiteral("cxComboBoxErinnerung"))->currentText(), QStringLiteral("1 Tag"));
        an->click();
        klick(e, "dxBarLargeButtonOK");
    });
    EXPECT_TRUE(TcrmMyEditTerminForm::EditTermin(nr));
    EXPECT_TRUE(wert(sel.arg(QStringLiteral("ERINNERUNG")), nr).isNull());
    EXPECT_EQ(wert(sel.arg(QStringLiteral("ERINNERUNG_IN")), nr).toInt(), 16);
    EXPECT_EQ(wert(sel.arg(QStringLiteral("ZULETZT_ID")), nr).toInt(), ich);
    EXPECT_EQ(wert(sel.arg(QStringLiteral("IDM7")), nr).toInt(), kollegen[5]);
}

TEST_F(TerminEditor, AnEmptySubjectIsRefusedAndTheContactKeptThroughOpenAndSave)
{
    // From the contact editor's "Termine": the contact and the current house.
    QVariantMap kontext{{QStringLiteral("ONR"), 1}, {QStringLiteral("KontaktNr"), huber}};
    bool offen = false;
    imFenster<TcrmMyEditTerminForm>([&](TcrmMyEditTerminForm& e) {
        EXPECT_TRUE(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff"))->text().isEmpty());
        EXPECT_TRUE(control<QLineEdit>(e, QStringLiteral("cxTextEditKontakt"))->text().isEmpty());
        EXPECT_EQ(control<QLabel>(e, QStringLiteral("cxLabelOVCaption"))->text(), QStringLiteral("Betrifft Objekt:"));
        EXPECT_EQ(control<QLabel>(e, QStringLiteral("cxLabelVorgangID"))->text(), QStringLiteral("001"));
        klick(e, "dxBarLargeButtonOK");
        offen = e.isVisible();
        betreff(e, "Wasserzaehler tauschen");
        klick(e, "dxBarLargeButtonOK");
    });
    EXPECT_TRUE(TFrameTermine::AusStammdaten(kontext));
    EXPECT_TRUE(offen);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Bitte einen \"Betreff\" eingeben.")});
    const int nr = kontext.value(QStringLiteral("NR")).toInt();
    ASSERT_GT(nr, 0);
    EXPECT_EQ(wert(QStringLiteral("select KKNR from TERMINE_CRM"), nr).toInt(), huber);
    EXPECT_EQ(wert(QStringLiteral("select ONR from TERMINE_CRM"), nr).toInt(), 1);
    EXPECT_FALSE(wert(QStringLiteral("select OBJ_INFO from TERMINE_CRM"), nr).toString().isEmpty());

    imFenster<TcrmMyEditTerminForm>([](TcrmMyEditTerminForm& e) {
        control<QLineEdit>(e, QStringLiteral("teLocation"))->setText(QStringLiteral("Keller"));
        klick(e, "dxBarLargeButtonOK");
    });
    EXPECT_TRUE(TcrmMyEditTerminForm::EditTermin(nr));
    EXPECT_EQ(wert(QStringLiteral("select KKNR from TERMINE_CRM"), nr).toInt(), huber);
    EXPECT_EQ(wert(QStringLiteral("select ORT from TERMINE_CRM"), nr).toString(), QStringLiteral("Keller"));
}

TEST_F(TerminEditor, TheContactPickerSetsTenantOwnerOrContact)
{
    struct Fall {
        const char* name;
        Adressauswahl::Seite seite;
        int wert; // 0: the contact
        int bknr, eknr, onr;
    };
    const Fall faelle[] = {
        {"Mieter", Adressauswahl::Seite::Bewohner, 100700, 100700, -1, 1},
        {"Eigentuemer", Adressauswahl::Seite::Eigentuemer, 200700, -1, 200700, 1},
        {"Kontakt", Adressauswahl::Seite::Kontakte, 0, -1, -1, 0},
    };
    for (const Fall& f : faelle) {
        const int wert = f.wert ? f.wert : huber;
        const int kknr = f.wert ? -1 : huber;
        const int nr = neu([&](TcrmMyEditTerminForm& e) {
            betreff(e, f.name);
            imFenster<TAdresseAuswahlForm>([&](TAdresseAuswahlForm& p) {
                EXPECT_EQ(p.Modus, 2);
                p.seiteZeigen(f.seite);
                ASSERT_TRUE(p.liste(f.seite).locate(QStringLiteral("KNR"), wert)) << f.name;
                p.AuswahlClick();
            });
            klick(e, "cxButtonKontaktAuswahl");
            EXPECT_FALSE(control<QLineEdit>(e, QStringLiteral("cxTextEditKontakt"))->text().isEmpty()) << f.name;
            klick(e, "dxBarLargeButtonOK");
        }, -1, 1);
        ASSERT_GT(nr, 0) << f.name;
        const auto zahl = [&](const char* spalte) {
            return this->wert(QStringLiteral("select %1 from TERMINE_CRM").arg(QLatin1String(spalte)), nr).toInt();
        };
        EXPECT_EQ(zahl("BKNR"), f.bknr) << f.name;
        EXPECT_EQ(zahl("EKNR"), f.eknr) << f.name;
        EXPECT_EQ(zahl("KKNR"), kknr) << f.name;
        EXPECT_EQ(zahl("ONR"), f.onr) << f.name;
    }
}

TEST_F(TerminEditor, AHouseOfBothKindsWithTheTenantOfUnitSevenAndACaseTemplate)
{
    TVarsMessages::setHausPicker([](int& onr) {
        onr = 1;
        return true;
    });
    const int nr = neu([this](TcrmMyEditTerminForm& e) {
        betreff(e, "Schluesseluebergabe");
        imFenster<TAdresseAuswahlForm>([](TAdresseAuswahlForm& p) {
            EXPECT_EQ(p.Modus, 7);
            p.seiteZeigen(Adressauswahl::Seite::Bewohner);
            ASSERT_TRUE(p.liste(Adressauswahl::Seite::Bewohner).locate(QStringLiteral("KNR"), 100700));
            p.AuswahlClick();
        });
        menue(e, "Zu einem Objekt zuordnen");
        EXPECT_EQ(control<QLabel>(e, QStringLiteral("cxLabelOVCaption"))->text(), QStringLiteral("Betrifft Objekt:"));
        klick(e, "dxBarLargeButtonOK");
    });
    ASSERT_GT(nr, 0);
    EXPECT_EQ(wert(QStringLiteral("select BKNR from TERMINE_CRM"), nr).toInt(), 100700);
    EXPECT_EQ(wert(QStringLiteral("select ENR from TERMINE_CRM"), nr).toInt(), 7);
    EXPECT_EQ(wert(QStringLiteral("select EKNR from TERMINE_CRM"), nr).toInt(), 200700);
    EXPECT_EQ(wert(QStringLiteral("select ONR from TERMINE_CRM"), nr).toInt(), 1);

    // A new appointment while a case template is open is a template of it.
    const int vorlage = vorgang(1, QStringLiteral("Vorlage Wohnungsabnahme"));
    db().execute(QStringLiteral("update VORGANG set ISVORLAGE = 1 where ID = :ID"), {{QStringLiteral("ID"), vorlage}});
    crmVars().VorgangEditOffen = true;
    TcrmVorgangEditForm::OffeneVorgangID = vorlage;
    TcrmVorgangEditForm::OffeneVorlage = true;
    const int t = neu([](TcrmMyEditTerminForm& e) {
        EXPECT_EQ(control<QLabel>(e, QStringLiteral("cxLabelVorgangID"))->text(), QStringLiteral("Vorlage"));
        EXPECT_EQ(control<QLabel>(e, QStringLiteral("cxLabelOVCaption"))->text(), QStringLiteral("Betrifft Vorgang:"));
        EXPECT_FALSE(control<QListWidget>(e, QStringLiteral("cxCheckListBoxMitarbeiter"))->isVisible());
        EXPECT_FALSE(control<QToolButton>(e, QStringLiteral("cxButtonVAusw"))->isVisible());
        betreff(e, "Abnahme");
        klick(e, "dxBarLargeButtonOK");
    });
    ASSERT_GT(t, 0);
    EXPECT_EQ(wert(QStringLiteral("select ISVORLAGE from TERMINE_CRM"), t).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select VORGANG_ID from TERMINE_CRM"), t).toInt(), vorlage);
    EXPECT_TRUE(wert(QStringLiteral("select IDM1 from TERMINE_CRM"), t).isNull());
}

// Times over another appointment's say so below them and still save; an end
// before the start is refused, and closing a changed appointment asks.
TEST_F(TerminEditor, AConflictShowsBelowTheTimesAnEndBeforeTheStartIsRefusedAndClosingAsks)
{
    db().execute(QStringLiteral("insert into TERMINE_CRM (NR, STATUS, BETREFF, BEGINNT_AM, ENDET_AM, ISVORLAGE, STATE) "
                                "values (900, 0, 'Begehung', :A, :B, 0, 2)"),
                 {{QStringLiteral("A"), am(12, 10)}, {QStringLiteral("B"), am(12, 11)}});
    db().commitRetaining();
    const auto zeiten = [](TcrmMyEditTerminForm& e, int von, int vonMinute, int bis, int bisMinute) {
        control<QDateEdit>(e, QStringLiteral("deStart"))->setDate(QDate(2026, 5, 12));
        control<QTimeEdit>(e, QStringLiteral("teStart"))->setTime(QTime(von, vonMinute));
        control<QDateEdit>(e, QStringLiteral("deEnd"))->setDate(QDate(2026, 5, 12));
        control<QTimeEdit>(e, QStringLiteral("teEnd"))->setTime(QTime(bis, bisMinute));
    };
    const int nr = neu([&](TcrmMyEditTerminForm& e) {
        betreff(e, "Heizung ablesen");
        QLabel* hinweis = e.konfliktHinweis();
        EXPECT_FALSE(hinweis->isVisible());
        zeiten(e, 10, 30, 11, 30);
        EXPECT_TRUE(hinweis->isVisible());
        EXPECT_EQ(hinweis->text(), QStringLiteral("Konflikt mit einem anderen Termin."));
        bild(e, "TcrmMyEditTerminForm_Konflikt.png");
        zeiten(e, 11, 0, 12, 0); // from the other's end on
        EXPECT_FALSE(hinweis->isVisible());
        zeiten(e, 11, 0, 10, 45);
        klick(e, "dxBarLargeButtonOK");
        EXPECT_TRUE(e.isVisible());
        answer({mrCancel});
        e.close();
        EXPECT_TRUE(e.isVisible());
        zeiten(e, 10, 0, 12, 0);
        EXPECT_TRUE(hinweis->isVisible());
        klick(e, "dxBarLargeButtonOK"); // a conflict does not hold the save up
    });
    ASSERT_GT(nr, 0);
    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("Das Enddatum liegt vor dem Startdatum."),
                                              QStringLiteral("Möchten Sie die Änderungen speichern?")}));
    EXPECT_EQ(wert(QStringLiteral("select BEGINNT_AM from TERMINE_CRM"), nr).toDateTime(), am(12, 10));
    EXPECT_EQ(wert(QStringLiteral("select ENDET_AM from TERMINE_CRM"), nr).toDateTime(), am(12, 12));
}

TEST_F(TerminEditor, TheSeriesEditorStoresTheRuleAndRemovesIt)
{
    const int nr = neu([this](TcrmMyEditTerminForm& e) {
        betreff(e, "Jour fixe");
        control<QDateEdit>(e, QStringLiteral("deStart"))->setDate(QDate(2011, 5, 2));
        control<QTimeEdit>(e, QStringLiteral("teStart"))->setTime(QTime(9, 0));
        control<QDateEdit>(e, QStringLiteral("deEnd"))->setDate(QDate(2011, 5, 2));
        control<QTimeEdit>(e, QStringLiteral("teEnd"))->setTime(QTime(10, 0));
        imFenster<TerminSerieEditor>([](TerminSerieEditor& s) {
            EXPECT_EQ(s.windowTitle(), QStringLiteral("Terminserie"));
            EXPECT_FALSE(control<QPushButton>(s, QStringLiteral("btnRemove"))->isVisible());
            control<QRadioButton>(s, QStringLiteral("rbWeekly"))->click();
            // a series ending before its start is refused and the dialog stays
            control<QRadioButton>(s, QStringLiteral("rbEndBy"))->click();
            control<QDateEdit>(s, QStringLiteral("deEndBy"))->setDate(QDate(2011, 5, 1));
            klick(s, "btnOk");
            EXPECT_TRUE(s.isVisible());
            control<QSpinBox>(s, QStringLiteral("meNumOfWeek"))->setValue(2);
            control<QCheckBox>(s, QStringLiteral("cbWeekday3"))->setChecked(true);
            control<QRadioButton>(s, QStringLiteral("rbEndAfter"))->click();
            control<QSpinBox>(s, QStringLiteral("meEndAfter"))->setValue(5);
            bild(s, "TcxSchedulerMyRecurrenceEventEditorForm.png");
            klick(s, "btnOk");
        });
        klick(e, "dxBarButtonRecurrence");
        EXPECT_EQ(control<QLabel>(e, QStringLiteral("lbRecurrencePattern"))->text(), TcrmMyEditTerminForm::kMsgSerie);
        klick(e, "dxBarLargeButtonOK");
    });
    ASSERT_GT(nr, 0);
    EXPECT_EQ(messages->texts(), QStringList{TerminKalenderRegeln::kMsgSerieUngueltig});
    const QString regel = wert(QStringLiteral("select RECURRENCEINFO from TERMINE_CRM"), nr).toString();
    EXPECT_EQ(regel, QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=5;INTERVAL=2;BYDAY=MO,WE"));
    EXPECT_EQ(wert(QStringLiteral("select EVENTTYPE from TERMINE_CRM"), nr).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select SERIE from TERMINE_CRM"), nr).toInt(), 1);
    EXPECT_EQ(TerminKalenderRegeln::vorkommen(QDateTime(QDate(2011, 5, 2), QTime(9, 0)), 3600, regel, QDate(2011, 5, 1),
                                              QDate(2011, 12, 31))
                  .size(),
              5);

    // Opened again the pattern shows; "Serie entfernen" makes it a single appointment.
    imFenster<TcrmMyEditTerminForm>([this](TcrmMyEditTerminForm& e) {
        imFenster<TerminSerieEditor>([](TerminSerieEditor& s) {
            EXPECT_TRUE(control<QRadioButton>(s, QStringLiteral("rbWeekly"))->isChecked());
            EXPECT_EQ(control<QSpinBox>(s, QStringLiteral("meNumOfWeek"))->value(), 2);
            EXPECT_TRUE(control<QCheckBox>(s, QStringLiteral("cbWeekday1"))->isChecked());
            EXPECT_TRUE(control<QCheckBox>(s, QStringLiteral("cbWeekday3"))->isChecked());
            EXPECT_EQ(control<QSpinBox>(s, QStringLiteral("meEndAfter"))->value(), 5);
            klick(s, "btnRemove");
        });
        klick(e, "dxBarButtonRecurrence");
        klick(e, "dxBarLargeButtonOK");
    });
    EXPECT_TRUE(TcrmMyEditTerminForm::EditTermin(nr));
    EXPECT_TRUE(wert(QStringLiteral("select RECURRENCEINFO from TERMINE_CRM"), nr).isNull());
    EXPECT_TRUE(wert(QStringLiteral("select SERIE from TERMINE_CRM"), nr).isNull());
}

// As a new user would: "Termin" in the CRM window, a subject, a house, "Speichern";
// the appointment then stands on the appointments page at its day.
TEST_F(TerminEditor, ANewUserAddsAnAppointmentFromTheCrmWindowAndFindsItOnThePage)
{
    TcrmFormMain::seiteRegistrieren(TcrmFormMain::Termine,
                                    {[this](TcrmFormMain&, QWidget* seite) { return new TFrameTermine(db(), seite); },
                                     {},
                                     {}});
    TVarsMessages::setHausPicker([](int& onr) {
        onr = 1;
        return true;
    });
    {
        TcrmFormMain crmFenster(nullptr, false);
        crmFenster.InitCRM();
        crmFenster.show();
        QApplication::processEvents();
        imFenster<TcrmMyEditTerminForm>([this](TcrmMyEditTerminForm& e) {
            betreff(e, "Heizungswartung");
            control<QDateEdit>(e, QStringLiteral("deStart"))->setDate(QDate(2026, 5, 12));
            control<QTimeEdit>(e, QStringLiteral("teStart"))->setTime(QTime(10, 0));
            control<QDateEdit>(e, QStringLiteral("deEnd"))->setDate(QDate(2026, 5, 12));
            control<QTimeEdit>(e, QStringLiteral("teEnd"))->setTime(QTime(11, 30));
            // The house only: the address picker is closed without a person.
            imFenster<TAdresseAuswahlForm>([](TAdresseAuswahlForm& p) { p.reject(); });
            menue(e, "Zu einem Objekt zuordnen");
            klick(e, "dxBarLargeButtonOK");
        });
        crmFenster.findChild<QAction*>(QStringLiteral("dxBarButtonAddTermin"))->trigger();
        EXPECT_TRUE(messages->messages.empty()) << messages->texts().join(u'|').toStdString();
        ASSERT_EQ(db().scalar(QStringLiteral("select count(*) from TERMINE_CRM")).toInt(), 1);
        const int nr = db().scalar(QStringLiteral("select NR from TERMINE_CRM")).toInt();
        EXPECT_EQ(crmVars().NeueTerminNR, nr);
        EXPECT_TRUE(crmVars().SeitenlisteNeuLaden);
        EXPECT_EQ(wert(QStringLiteral("select ONR from TERMINE_CRM"), nr).toInt(), 1);

        crmFenster.ShowTermineAm(QDate(2026, 5, 12));
        auto* seite = qobject_cast<TFrameTermine*>(crmFenster.seitenFrame(TcrmFormMain::Termine));
        ASSERT_NE(seite, nullptr);
        QStringList gezeigt;
        for (int i = 0; i < seite->liste()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* z = seite->liste()->topLevelItem(i);
            gezeigt << z->text(0).right(10) + u' ' + z->text(1) + u' ' + z->text(3);
        }
        EXPECT_EQ(gezeigt, QStringList{QStringLiteral("12.05.2026 10:00 Heizungswartung")});

        // ShowTermin opens it; "Löschen" deletes it.
        imFenster<TcrmMyEditTerminForm>([](TcrmMyEditTerminForm& e) {
            EXPECT_EQ(control<QLineEdit>(e, QStringLiteral("cxDBTextEditBetreff"))->text(), QStringLiteral("Heizungswartung"));
            klick(e, "dxBarButtonLoeschen");
        });
        crmFenster.ShowTermin(nr);
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TERMINE_CRM")).toInt(), 0);
    }
    TcrmFormMain::seiteEntfernen(TcrmFormMain::Termine);
}

}
}
