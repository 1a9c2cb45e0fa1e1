#pragma once
#include "correspondence/Briefkontext.h"
#include "correspondence/Empfaengerlisten.h"
#include "correspondence/SerienbrFortschritt.h"
#include "correspondence/TSerienBrForm.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/testing/SmtpTestServer.h"
#include "core/testing/TestSupport.h"
#include "core/tests/GlobalStateFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// A progress that records what the merge loops show; cancels after `abbruchNach` steps.
struct Fortschrittsprotokoll {
    int gestartet = 0;
    int gesamt = -1;
    QString ueberschrift;
    QStringList status;
    int weiter = 0;
    int abbruchNach = -1;
};

class ProtokollFortschritt : public SerienbrFortschritt {
public:
    explicit ProtokollFortschritt(Fortschrittsprotokoll& p) : m_p(p) {}
    void starten(int gesamt, const QString& ueberschrift) override
    {
        ++m_p.gestartet;
        m_p.gesamt = gesamt;
        m_p.ueberschrift = ueberschrift;
    }
    void schritt(const QString& status, bool weiter) override
    {
        m_p.status << status;
        m_p.weiter += weiter ? 1 : 0;
    }
    bool abgebrochen() override { return m_p.abbruchNach >= 0 && m_p.status.size() >= m_p.abbruchNach; }

private:
    Fortschrittsprotokoll& m_p;
};

// The global state on a copy of the schema template, a per-user folder of the
// test's own, the currency "EUR", and a merge form on the main connection.
class Serienbrief : public GlobalStateTest {
protected:
    QTemporaryDir userDir;
    std::unique_ptr<TSerienBrForm> form;
    Empfaengerlisten listen;
    Fortschrittsprotokoll fortschritt;
    std::unique_ptr<MessageRecorder> messages;

    void SetUp() override
    {
        GlobalStateTest::SetUp();
        if (HasFatalFailure())
            return;
        messages = std::make_unique<MessageRecorder>();
        UserDatenPfad = userDir.path() + u'/';
        Vars->Geldsymbol = QStringLiteral("EUR");
        SerienbrFortschritt::setFabrik([this] { return std::make_unique<ProtokollFortschritt>(fortschritt); });
        neuesFormular();
    }
    void TearDown() override
    {
        form.reset();
        SerienbrFortschritt::setFabrik({});
        UserDatenPfad.clear();
        messages.reset();
        GlobalStateTest::TearDown();
    }
    // A new form (it reads the dunning texts of the settings row when made).
    void neuesFormular()
    {
        form = std::make_unique<TSerienBrForm>(*dm);
        form->empfaengerlisten = &listen;
        form->setHeute(QDate(2013, 12, 25));
    }
    void sql(const QString& text, const SqlParams& p = {}) { db().execute(text, p); }

    // A house of the management kind (0 rental, 1 owners' association, 2 both);
    // `mehr` further assignments "COL=value, ...".
    void haus(int onr, int art, const QString& mehr = {})
    {
        QString cols, vals;
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        sql(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, BSONST, VERWNR%1) values (:ONR, 'Lindenhof', 'Lindenweg 4', "
                           "'80331 München', :ART, 1%2)")
                .arg(cols, vals),
            {{"ONR", onr}, {"ART", art}});
        if (!mehr.isEmpty())
            sql(QStringLiteral("update OBJEKTE set ") + mehr + QStringLiteral(" where ONR=:ONR"), {{"ONR", onr}});
    }
    // A unit with its tenant and owner rows and accounts.
    void einheit(int onr, int enr) { sql(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (:O, :E, 'EG links', 'Wohnung')"), {{"O", onr}, {"E", enr}}); }
    void bewohner(int onr, int knr, const QString& zuweisungen)
    {
        sql(QStringLiteral("update BEWOHNER set ") + zuweisungen + QStringLiteral(" where ONR=:O and KNR=:K"), {{"O", onr}, {"K", knr}});
    }
    // House 1 with units 1 to 3 and their tenants Müller, Schmidt and Wagner (their account
    // names too), with e-mail addresses they take mail at if asked, and the letters'
    // folders "Mieter" and "Briefe".
    void dreiMieterMitAblage(bool mitEMail)
    {
        haus(1, 0);
        for (int e = 1; e <= 3; ++e)
            einheit(1, e);
        const char* namen[] = {"Müller", "Schmidt", "Wagner"};
        for (int e = 1; e <= 3; ++e) {
            const QString name = QString::fromUtf8(namen[e - 1]);
            bewohner(1, 100000 + e * 100,
                     mitEMail ? QStringLiteral("BNAME='%1', BEMAIL='%2@example.org', EMAIL_JA='J'").arg(name, name.toLower().replace(u'ü', u'u'))
                              : QStringLiteral("BNAME='%1'").arg(name));
            sql("update KONTEN set KBEZ=:N where ONR=1 and KNR=:K", {{"N", name}, {"K", 100000 + e * 100}});
        }
        sql("delete from ARCHIV_TREE");
        sql("insert into ARCHIV_TREE (NR, BEZ) values (10000, 'Mieter')");
        sql("insert into ARCHIV_TREE (NR, BEZ) values (10001, 'Briefe')");
        db().commitRetaining();
    }
    void eigentuemer(int onr, int knr, const QString& zuweisungen)
    {
        sql(QStringLiteral("update EIGENTUEMER set ") + zuweisungen + QStringLiteral(" where ONR=:O and KNR=:K"), {{"O", onr}, {"K", knr}});
    }
    void person(int eignr, const QString& name, const QString& vorname, const QString& email = {}, const QString& mehr = {})
    {
        sql(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, ESTR, EPLZORT, EEMAIL) values (:N, :NAME, :VN, 'Weg 1', '80331 München', :M)"),
            {{"N", eignr}, {"NAME", name}, {"VN", vorname}, {"M", email.isEmpty() ? QVariant() : QVariant(email)}});
        if (!mehr.isEmpty())
            sql(QStringLiteral("update EIGADR set ") + mehr + QStringLiteral(" where EIGNR=:N"), {{"N", eignr}});
    }
    void kontakt(int knr, const QString& name, const QString& mehr = {})
    {
        sql(QStringLiteral("insert into LIEFERAN (KNR, NAME) values (:K, :N)"), {{"K", knr}, {"N", name}});
        if (!mehr.isEmpty())
            sql(QStringLiteral("update LIEFERAN set ") + mehr + QStringLiteral(" where KNR=:K"), {{"K", knr}});
    }
    // A bank account (ART 0 bank, 1 cash) attached to the house.
    void bank(int onr, int nr, int art, const QString& name)
    {
        sql(QStringLiteral("insert into BANKEN (NR, ART, BEZEICHNUNG, KONTO, BLZ, BIC, IBAN, INHABER) values (:NR, :ART, :B, :K, '70150000', "
                           "'SSKMDEMMXXX', :IBAN, 'WEG')"),
            {{"NR", nr}, {"ART", art}, {"B", name}, {"K", QString::number(1000 + nr)}, {"IBAN", QStringLiteral("DE%1").arg(nr)}});
        const int knr = 1800 + nr % 100;
        sql(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, KBRUTTO, OPBETRAG, RFREI1, BANKNR, "
                           "KKSTNR, BHEIZ, IHEIZK, IHEIZEXT) values (:O, :K, :S, 'Bank', 20, 0, 0, 0, 0, :N, 1, 'N', -1, -1) matching (ONR, KNR)"),
            {{"O", onr}, {"K", knr}, {"S", QString::number(knr).rightJustified(5, u'0')}, {"N", nr}});
        sql(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, :N, :K)"), {{"O", onr}, {"N", nr}, {"K", knr}});
    }
    // The dunning table of a run, as the dunning list leaves it.
    struct Gemahnt {
        int onr, knr;
        double betrag;
        int stufe;
        QString opliste;
    };
    Dataset& mahntabelle(const std::vector<Gemahnt>& zeilen)
    {
        Dataset& t = u2->dxMemDataMahnBewEig;
        t.close();
        t.defineFields({"ONR", "KNR", "BETRAG", "OPLISTE", "MAXMAHNSTUFE", "KNRSTR"});
        t.open();
        for (const Gemahnt& g : zeilen) {
            t.append();
            t.setValue("ONR", g.onr);
            t.setValue("KNR", g.knr);
            t.setValue("BETRAG", g.betrag);
            t.setValue("OPLISTE", g.opliste);
            t.setValue("MAXMAHNSTUFE", g.stufe);
            t.setValue("KNRSTR", TVars::KNRToStr(g.knr));
            t.post();
        }
        form->kontext.mahnlauf = true;
        form->kontext.mahnTabelle = &t;
        return t;
    }
    QString zelle(int position, int row = -1) const { return form->cellText(row < 0 ? form->rowCount() - 1 : row, position); }
    // The cells from..to of the last row.
    QStringList zellen(int von, int bis, int row = -1) const
    {
        QStringList l;
        for (int p = von; p <= bis; ++p)
            l << zelle(p, row);
        return l;
    }
};

// A letter to the tenant of unit 1 in house 1 (accounts 100100 and 200100), on a template.
inline Briefkontext mieterbriefkontext(int vorlageNr = -1)
{
    Briefkontext k;
    k.hausNr = 1;
    k.whgNr = 1;
    k.bewKnr = 100100;
    k.eigKnr = 200100;
    k.empfaengerArt = 1;
    k.vorlage = vorlageNr;
    return k;
}

// The mail settings on a plain-text test server that refuses the given recipients;
// false when the server did not start.
inline bool klartextServerStarten(SmtpTestServer& server, const QStringList& ablehnen)
{
    if (!server.starten({SmtpTestServer::Modus::Klartext, false, ablehnen}))
        return false;
    Vars->SmtpHost = QStringLiteral("127.0.0.1");
    Vars->SmtpPort = server.port();
    Vars->SmtpTLS = 0;
    Vars->SmtpAnmeldung = false;
    return true;
}

// House 3 of both kinds committed and a disk of the test's own for documents.
class Dokumentenplatte : public Serienbrief {
protected:
    QTemporaryDir platte;
    void SetUp() override
    {
        Serienbrief::SetUp();
        if (HasFatalFailure())
            return;
        haus(3, 2);
        db().commitRetaining();
    }
    // A file below the disk with its folders; its path.
    QString plattenDatei(const QString& relativ, const QByteArray& inhalt)
    {
        const QString p = QDir(platte.path()).filePath(relativ);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return p;
    }
};

}
